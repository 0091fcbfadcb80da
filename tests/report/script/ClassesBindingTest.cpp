// Scripts against the lists, string lists, streams and XML documents they make themselves: one
// behaviour per row, then the members given hostile arguments, and what a script may free.

#include "platform/classes/Collection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "report/script/sc_ihostclasses.h"
#include "report/script/sc_iobjects.h"
#include "tests/report/script/RunFixture.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace scripttest {
namespace {

// Runs short scripts that make, fill, read and free lists, streams and XML documents, and checks
// what each leaves in a variable or which message it raises. Rows that should succeed go through
// ExpectRuns; rows that should fail go through ExpectRunErrors, which hands each program to
// RunError to compile and execute. Tests that touch files work in a scratch folder and splice its
// path into the program text. Two tests work below that level: they put C++ objects at addresses
// the object table already knows and check that the newer object is the one found.
const char* const ListsLanguage = "ZododuVudizu";

class ClassesBinding : public RunTest {
protected:
    // The message the program's run raises, or "(none)".
    std::string RunError(const std::string& text)
    {
        // The "compile: " prefix keeps a program that never ran from passing as one that ran: such
        // a row fails showing the compiler's text and place, and it can equal neither a run
        // message nor "(none)".
        if (!Compile(ListsLanguage, text))
            return "compile: " + script->ErrorText() + " at " + script->ErrorPlace();
        return RaisedMessage([&] { script->Execute(); });
    }

    // A program and the whole message its run must raise; the comparison is for equality, so a
    // changed index or class name in the message fails the row.
    struct Failing {
        std::string text;
        std::string message;
    };

    void ExpectRunErrors(const std::vector<Failing>& rows)
    {
        for (const Failing& row : rows) {
            // Every row fails at the same source line, so the program text is attached to tell
            // which one it was. The check below does not stop the loop, and later rows still run.
            SCOPED_TRACE(row.text);
            EXPECT_EQ(RunError(row.text), row.message);
        }
    }
};

// Several rows pack two or three results into one string, so one comparison checks them all.
TEST_F(ClassesBinding, StringListsMadeByAScriptAreStringLists)
{
    // The shared head declares all variables and makes the list; each row adds its own statements,
    // the Free and the closing "end.".
    const std::string made = "var l: TStringList; i: Integer; f: Boolean; r: String; begin l := TStringList.Create; ";
    // With c, a, b added to a sorted list the order is a, b, c, so Find('c') gives 2 and True.
    // With only a and c, Find('b') gives False and 1, the place where b would go. In the Move row,
    // a,b becomes c,a,b by Insert, a,b,c by Move(0, 2), and b,c by Delete(0). IndexOfName finds
    // 'k=v' under 'K', so names match without regard to case.
    ExpectRuns(ListsLanguage, {
        {made + "r := l.ClassName; l.Free end.", "r", "TStringList"},
        {made + "l.Add('b'); l.Add('a'); l.Sort; r := l[0] + l.Strings[1]; l.Free end.", "r", "ab"},
        {made + "l.Add('first'); r := l[0]; l.Free end.", "r", "first"},
        {made + "l.Sorted := True; l.Add('c'); l.Add('a'); l.Add('b'); f := l.Find('c', i); "
                "r := IntToStr(i); if f then r := r + 'True' else r := r + 'False'; l.Free end.", "r", "2True"},
        {made + "l.Sorted := True; l.Add('c'); l.Add('a'); f := l.Find('b', i); "
                "r := IntToStr(i); if f then r := r + 'True' else r := r + 'False'; l.Free end.", "r", "1False"},
        {made + "l.Values['b'] := '2'; l.Values['a'] := '1'; r := l.Values['b'] + l.Text; l.Free end.", "r",
         "2b=2\r\na=1\r\n"},
        {made + "l.Add('x=1'); l.Add('y=2'); r := l.Names[1]; l.Free end.", "r", "y"},
        {made + "l.CommaText := 'a,\"b c\",d'; r := IntToStr(l.Count) + '|' + l[1] + '|' + l.CommaText; l.Free end.",
         "r", "3|b c|a,\"b c\",d"},
        {made + "l.Text := 'one'#13#10'two'; r := l[1] + IntToStr(l.Count); l.Free end.", "r", "two2"},
        {made + "l.AddObject('self', l); r := l.Objects[0].ClassName + IntToStr(l.IndexOfObject(l)); l.Free end.",
         "r", "TStringList0"},
        {made + "l.Add('a'); l.Add('b'); l.Insert(0, 'c'); l.Move(0, 2); l.Delete(0); r := l.CommaText; l.Free end.",
         "r", "b,c"},
        {made + "l.Add('k=v'); r := IntToStr(l.IndexOfName('K')) + IntToStr(l.IndexOf('nothing')); l.Free end.", "r",
         "0-1"},
        {made + "l.Duplicates := dupError; i := l.Duplicates; l.Free end.", "i", "2"},
    });
}

TEST_F(ClassesBinding, ListsHoldObjects)
{
    // The list goes from [s, nil] to [s, s, nil] by Insert and to [s, nil] by Delete(1). Count is
    // then 2, IndexOf(s) is 0 and Remove(s) answers the index it removed, 0. Remove stands last in
    // the sum because it changes the list the other calls read.
    ExpectRuns(ListsLanguage, {
        {"var l: TList; s: TStringList; r: String; begin l := TList.Create; s := TStringList.Create; "
         "l.Add(s); l.Add(nil); l.Insert(0, s); l.Delete(1); "
         "r := l[0].ClassName + IntToStr(l.Count) + IntToStr(l.IndexOf(s)) + IntToStr(l.Remove(s)); "
         "s.Free; l.Free end.", "r", "TStringList200"},
    });
}

TEST_F(ClassesBinding, StreamsReadBackWhatWasWritten)
{
    testsupport::ScratchFolder folder;
    // The path ends up inside a quoted script literal, so it must hold no apostrophe.
    const std::string file = folder.Path("data.bin");
    const std::string memory = "var m, c: TMemoryStream; s: String; n: Integer; begin m := TMemoryStream.Create; ";
    // n * 10 + Read(...) keeps both counts in one number: 5 written and 5 read give 55. Seek(-3,
    // soFromEnd) on five bytes lands on 2, so two bytes read are "ll". CopyFrom with count 0
    // copies the whole source, although the write left m's position at its end; with count 3 it
    // starts at the current position, and from 1 gives "ell". A one-line list saves as x plus CR
    // LF, hence size 3.
    ExpectRuns(ListsLanguage, {
        {memory + "n := m.Write('hello', 5); m.Seek(0, soFromBeginning); n := n * 10 + m.Read(s, 5); "
                  "s := s + IntToStr(n); m.Free end.", "s", "hello55"},
        {memory + "m.Write('hello', 5); m.Seek(-3, soFromEnd); m.Read(s, 2); m.Free end.", "s", "ll"},
        {memory + "m.Write('hello', 5); m.Position := 1; m.Seek(1, soFromCurrent); m.Read(s, 10); m.Free end.", "s",
         "llo"},
        // The count of a write is cut to the text, and nothing past the written text comes back.
        {memory + "n := m.Write('abc', 10); m.Position := 0; n := n * 10 + m.Read(s, 10); m.Free end.", "n", "33"},
        {memory + "m.Write('hello', 5); c := TMemoryStream.Create; n := c.CopyFrom(m, 0); c.Position := 0; "
                  "c.Read(s, 5); s := s + IntToStr(n) + IntToStr(c.Size); c.Free; m.Free end.", "s", "hello55"},
        // A stream saved into itself appends a copy of what it held.
        {memory + "m.Write('hello', 5); m.SaveToStream(m); m.Position := 0; m.Read(s, 20); m.Free end.", "s",
         "hellohello"},
        {memory + "m.Write('hello', 5); m.Position := 1; c := TMemoryStream.Create; c.CopyFrom(m, 3); "
                  "c.Position := 0; c.Read(s, 9); c.Free; m.Free end.", "s", "ell"},
        {"var f: TFileStream; s: String; begin f := TFileStream.Create('" + file + "', fmCreate); "
         "f.Write('on disk', 7); f.Free; f := TFileStream.Create('" + file + "', fmOpenRead); "
         "f.Read(s, 100); s := s + IntToStr(f.Position); f.Free end.", "s", "on disk7"},
        {"var l: TStringList; m: TMemoryStream; s: String; begin l := TStringList.Create; l.Add('x'); "
         "m := TMemoryStream.Create; l.SaveToStream(m); l.Clear; m.Position := 0; l.LoadFromStream(m); "
         "l.SaveToFile('" + folder.Path("lines.txt") + "'); m.LoadFromFile('" + folder.Path("lines.txt") + "'); "
         "s := l[0] + IntToStr(m.Size); m.Free; l.Free end.", "s", "x3"},
    });
}

TEST_F(ClassesBinding, StreamPositionsAndSizesAre64Bit)
{
    // The variables are Variants so that they keep the type the member answers. Seeking by 0 from
    // the current place reads the position without moving it.
    ASSERT_TRUE(Compile(ListsLanguage, "var m: TMemoryStream; size, position: Variant; begin m := TMemoryStream.Create; "
                                "m.Write('abcd', 4); size := m.Size; position := m.Seek(0, soFromCurrent); m.Free end."));
    script->Execute();
    // The value 4 would fit a 32-bit integer as well, so only the type shows that the size was not
    // narrowed on its way to the script.
    EXPECT_EQ(rtl::VarType(Value("size")), rtl::varInt64);
    EXPECT_EQ(Value("size").ToInt64(), 4);
    EXPECT_EQ(rtl::VarType(Value("position")), rtl::varInt64);
}

TEST_F(ClassesBinding, HostileCountsStayWithinTheStream)
{
    // s starts as 'kept' to tell a read that leaves the variable alone from one that empties it.
    const std::string memory = "var m: TMemoryStream; s: String; n: Integer; begin m := TMemoryStream.Create; "
                               "m.Write('abc', 3); m.Position := 0; s := 'kept'; ";
    // A negative count does nothing and answers 0, so s stays 'kept' and the size stays 3. A read
    // from position 10 in a three-byte stream also answers 0, but it does set s, to the empty
    // text.
    ExpectRuns(ListsLanguage, {
        // A buffer of this count would not fit in memory: it is sized to the three bytes the stream holds.
        {memory + "n := m.Read(s, 2147483647); s := s + IntToStr(n); m.Free end.", "s", "abc3"},
        {memory + "n := m.Read(s, -5); s := s + IntToStr(n); m.Free end.", "s", "kept0"},
        {memory + "n := m.Write('xyz', -1); s := IntToStr(n) + IntToStr(m.Size); m.Free end.", "s", "03"},
        {memory + "m.Position := 10; n := m.Read(s, 5); s := s + IntToStr(n); m.Free end.", "s", "0"},
        {memory + "n := m.CopyFrom(m, -1); s := IntToStr(n) + IntToStr(m.Size); m.Free end.", "s", "03"},
    });
}

TEST_F(ClassesBinding, BadArgumentsRaiseThePlatformsErrors)
{
    testsupport::ScratchFolder folder;
    const std::string missing = folder.Path("missing.bin");
    // The finally part frees the list when the bad call raises, and the message must still reach
    // the caller unchanged after it.
    const std::string list = "var l: TStringList; s: String; begin l := TStringList.Create; try ";
    const std::string done = " finally l.Free end end.";
    ExpectRunErrors({
        {list + "s := l[5]" + done, "List index out of bounds (5)"},
        {list + "l[-1] := 'x'" + done, "List index out of bounds (-1)"},
        {list + "l.Delete(0)" + done, "List index out of bounds (0)"},
        {list + "s := l.Names[0]" + done, "List index out of bounds (0)"},
        {"var l: TList; o: TObject; begin l := TList.Create; try o := l[2] finally l.Free end end.",
         "List index out of bounds (2)"},
        {"var m: TMemoryStream; begin m := TMemoryStream.Create; try m.Seek(0, 7) finally m.Free end end.",
         "Invalid seek origin (7)"},
    });
    const std::string opened = RunError("var f: TFileStream; begin f := TFileStream.Create('" + missing +
                                        "', fmOpenRead) end.");
    // Only the path is looked for, as the rest of the message is not fixed by this test.
    EXPECT_NE(opened.find(missing), std::string::npos) << opened;
    // Opening for reading must not leave an empty file behind.
    EXPECT_EQ(folder.EntryCount(), 0u);
}

TEST_F(ClassesBinding, FileMembersNameTheFileTheyFailOn)
{
    testsupport::ScratchFolder folder;
    // The folder "none" does not exist, so saving fails just as loading does.
    const std::string missing = folder.Path("none/missing.txt");
    const std::string made = "var l: TStringList; m: TMemoryStream; d: TscXMLDocument; begin l := TStringList.Create; "
                             "m := TMemoryStream.Create; d := TscXMLDocument.Create; try ";
    const std::string done = " finally d.Free; m.Free; l.Free end end.";
    for (const std::string& call : {"l.LoadFromFile('" + missing + "')", "l.SaveToFile('" + missing + "')",
                                    "m.LoadFromFile('" + missing + "')", "m.SaveToFile('" + missing + "')",
                                    "d.LoadFromFile('" + missing + "')", "d.SaveToFile('" + missing + "')"}) {
        SCOPED_TRACE(call);
        const std::string message = RunError(made + call + done);
        EXPECT_NE(message.find(missing), std::string::npos) << message;
    }
    // A failed save must create neither the file nor its folder.
    EXPECT_EQ(folder.EntryCount(), 0u);
    // Either separator names the folder.
    std::string backslashed = folder.Path("written.txt");
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    EXPECT_EQ(RunError("var f: TFileStream; begin f := TFileStream.Create('" + backslashed +
                       "', fmCreate); f.Write('x', 1); f.Free end."), "(none)");
    // Reading by the plain name shows that the backslashed path reached this folder, and did not
    // make a file with backslashes in its name.
    EXPECT_EQ(folder.ReadFile("written.txt"), "x");
}

TEST_F(ClassesBinding, ScriptsFreeOnlyWhatTheyMade)
{
    // The row with TMemoryStream(s) must compile, or its message would start with "compile: ". The
    // mismatch is therefore caught at run time, by what the object is and not by the type it was
    // cast to.
    ExpectRunErrors({
        {"var l: TStringList; begin l := TStringList.Create; l.Free; l.Free end.", "Invalid object reference"},
        {"var d: TscXMLDocument; begin d := TscXMLDocument.Create; try d.Root.Free finally d.Free end end.",
         "Invalid object reference"},
        {"var d: TscXMLDocument; i: TscXMLItem; begin d := TscXMLDocument.Create; i := d.Root.Add; try i.Free "
         "finally d.Free end end.", "Invalid object reference"},
        // The items of a freed document go with it.
        {"var d: TscXMLDocument; i: TscXMLItem; begin d := TscXMLDocument.Create; i := d.Root.Add; d.Free; "
         "i.Name := 'gone' end.", "Invalid object reference"},
        // A document's root belongs to it and cannot be moved into another tree.
        {"var d: TscXMLDocument; i: TscXMLItem; begin d := TscXMLDocument.Create; i := TscXMLItem.Create; "
         "try i.AddItem(d.Root) finally i.Free; d.Free end end.", "Invalid object reference"},
        {"var s: TStringList; m: TMemoryStream; begin s := TStringList.Create; m := TMemoryStream(s); "
         "try m.Clear finally s.Free end end.", "Invalid object reference"},
        {"var s: TStrings; begin s := TStrings.Create end.", "Cannot create an instance of TStrings"},
    });
}

TEST_F(ClassesBinding, AMadeObjectTakesItsOwnClassAtAnAddressTheTableStillHeld)
{
    // An object freed without the table hearing of it leaves its entry; a new object made at that address
    // is the new object, not the old one.
    auto list = std::make_unique<rtl::TStringList>();
    rtl::TStrings* lines = list.get();
    // Two stale entries are laid at the list's address, one with an unrelated class and one as a
    // part, before the list is recorded as made by a script. The last record must win over both.
    script::RecordObject(lines, script::XMLItemClass());
    script::RecordPart(lines, classes::StringsClass(), nullptr);
    const script::TscInstance made = script::InstanceOf(script::RecordMadeObject(lines, script::StringListClass()));
    EXPECT_EQ(made.scriptClass, &script::StringListClass());
    EXPECT_TRUE(script::MadeByScript(lines));
    // The entry goes while the list is still alive; otherwise this test would itself leave a stale
    // one behind when the list is destroyed.
    script::ForgetObject(lines);
}

// A report gives its script objects that are no components (its engine, its outline): freed with the
// report, they leave their entries behind, and an object the next report gives may lie at such an address.
// It is that object, of its own class.
TEST_F(ClassesBinding, AnObjectTheHostGivesIsItselfAtAnAddressWhereAnotherWentUnseen)
{
    // One block serves both objects, since the heap would not promise the same address twice. It
    // is counted in max_align_t units to be aligned for either; the division rounds down, so one
    // unit is added. With 32-byte units, a 40-byte object gets 1 + 1 units, 64 bytes.
    auto storage = std::make_unique<std::max_align_t[]>(
        std::max(sizeof(classes::TPersistent), sizeof(classes::TCollection)) / sizeof(std::max_align_t) + 1);
    auto* old = new (storage.get()) classes::TPersistent;
    script->AddObject("Engine", old);
    // The destructor is called by hand, which ends the object but keeps its memory for the next
    // one.
    old->~TPersistent();
    auto* items = new (storage.get()) classes::TCollection(classes::TCollectionItem::StaticClass());
    // Clear comes after the new object is in place, so the script drops its old state while
    // another object already lies at the old address.
    script->Clear();
    script->AddObject("Items", items);
    script->SetSyntaxType(ListsLanguage);
    // An empty collection counts 0; adding 1 makes the expected value one that a run which never
    // set n would not show as 0.
    script->Lines().SetText("var n: Integer; begin n := Items.Count + 1 end.");
    ASSERT_TRUE(script->Compile()) << script->ErrorText() << " at " << script->ErrorPlace();
    EXPECT_EQ(RaisedMessage([&] { script->Execute(); }), "(none)");
    EXPECT_EQ(Value("n").ToInteger(), 1);
    script::ForgetObject(items);
    // The array frees only raw memory, so the collection must be destroyed by hand, after its
    // entry is forgotten.
    items->~TCollection();
}

TEST_F(ClassesBinding, XMLDocumentsAreBuiltSavedAndLoaded)
{
    testsupport::ScratchFolder folder;
    const std::string file = folder.Path("doc.xml");
    // The two items enter the tree in different ways: Root.Add makes one in place, while the other
    // is created alone and handed over by AddItem. From then on it belongs to d, which is why the
    // rows free only d and e.
    const std::string build = "var d, e: TscXMLDocument; i, j: TscXMLItem; m: TMemoryStream; r: String; "
                              "begin d := TscXMLDocument.Create; d.Root.Name := 'root'; i := d.Root.Add; "
                              "i.Name := 'first'; i.Prop['name'] := 'x y'; j := TscXMLItem.Create; j.Name := 'second'; "
                              "d.Root.AddItem(j); e := TscXMLDocument.Create; ";
    // In the last row, InsertItem(0, j) puts 'zero' ahead of 'first', and j.Root.Name is read
    // before Root.Clear, which takes the items away.
    ExpectRuns(ListsLanguage, {
        {build + "m := TMemoryStream.Create; d.SaveToStream(m); m.Position := 0; e.LoadFromStream(m); m.Free; "
                 "r := e.Root.Name + IntToStr(e.Root.Count) + e.Root.Items[0].Prop['name'] + e.Root[1].Name; "
                 "d.Free; e.Free end.", "r", "root2x ysecond"},
        {build + "d.SaveToFile('" + file + "'); e.LoadFromFile('" + file + "'); "
                 "r := e.Root.FindItem('second').Parent.Name + IntToStr(e.Root.Find('second')); d.Free; e.Free end.",
         "r", "root1"},
        {build + "j := TscXMLItem.Create; j.Name := 'zero'; d.Root.InsertItem(0, j); j.Data := 7; "
                 "r := d.Root[0].Name + IntToStr(d.Root[0].Data) + j.Root.Name; d.Root.Clear; "
                 "r := r + IntToStr(d.Root.Count); d.Free; e.Free end.", "r", "zero7root0"},
    });
}

}  // namespace
}  // namespace scripttest

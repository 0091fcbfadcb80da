// Scripts against INI files in a scratch folder: every read and write member, the binary values, the
// section values without their names, and the whole INI text through a stream.

#include "platform/rtl/Dates.h"
#include "platform/rtl/StringList.h"
#include "tests/report/script/RunFixture.h"
#include "tests/support/ScratchFolder.h"

#include <string>

namespace scripttest {
namespace {

// Runs script programs that write to and read from INI files, then compares the script's results
// with expected text and, in places, with the file on disk. Each test has a scratch folder of its
// own, but the programs within one test share its file, so what an earlier row wrote is still
// there for the later ones. The rows give a program, the variable to look at and its expected
// value as text. Texts that use Opened must declare a variable named ini and free it themselves.
const char* const IniLanguage = "ZododuVudizu";

class IniBinding : public RunTest {
protected:
    // Gives the statement that opens the fixture's file, ready to be pasted after a begin. The
    // path goes between single quotes unescaped, so it must not contain one.
    std::string Opened() const { return "ini := TIniFile.Create('" + file + "'); "; }

    // Declared before file, whose initial value is taken from it.
    testsupport::ScratchFolder folder;
    std::string file = folder.Path("plant.ini");
};

TEST_F(IniBinding, ValuesReadBackAsTheyWereWritten)
{
    const std::string begin = "var ini: TIniFile; r: String; ok: Boolean; begin ";
    const std::string end = " ini.Free end.";
    // The rows run in order on one file, and some rely on it: section B must not exist yet when
    // SectionExists('B') is tested, and a later row writes and erases it. The row of defaults
    // joins 7, 1.5, 3, 0.25 and dflt into 71.530.25dflt, which shows each reader falling back to
    // the default it was given.
    ExpectRuns(IniLanguage, {
        {begin + Opened() + "ini.WriteString('Pump', 'Name', 'P-101'); r := ini.ReadString('Pump', 'Name', '?');" + end,
         "r", "P-101"},
        {begin + Opened() + "ini.WriteInteger('Pump', 'Count', 42); r := IntToStr(ini.ReadInteger('Pump', 'Count', 0));"
                 + end, "r", "42"},
        {begin + Opened() + "ini.WriteBool('Pump', 'On', True); ok := ini.ReadBool('Pump', 'On', False);" + end, "ok",
         "True"},
        {begin + Opened() + "ini.WriteFloat('Pump', 'Ratio', 2.5); ok := ini.ReadFloat('Pump', 'Ratio', 0) = 2.5;" + end,
         "ok", "True"},
        {begin + Opened() + "ini.WriteDate('Pump', 'Day', EncodeDate(2008, 2, 29)); "
                            "ok := ini.ReadDate('Pump', 'Day', 0) = EncodeDate(2008, 2, 29);" + end, "ok", "True"},
        {begin + Opened() + "ini.WriteTime('Pump', 'At', EncodeTime(13, 45, 10, 0)); "
                            "ok := ini.ReadTime('Pump', 'At', 0) = EncodeTime(13, 45, 10, 0);" + end, "ok", "True"},
        {begin + Opened() + "ini.WriteDateTime('Pump', 'Stamp', EncodeDate(2008, 2, 29) + EncodeTime(6, 0, 0, 0)); "
                            "ok := ini.ReadDateTime('Pump', 'Stamp', 0) = EncodeDate(2008, 2, 29) + EncodeTime(6, 0, 0, 0);"
                 + end, "ok", "True"},
        // Missing values and values that are no number, date or time give the default.
        {begin + Opened() + "ini.WriteString('Pump', 'Bad', 'abc'); r := IntToStr(ini.ReadInteger('Pump', 'Bad', 7)) + "
                            "FloatToStr(ini.ReadFloat('Pump', 'Bad', 1.5)) + FloatToStr(ini.ReadDate('Pump', 'Bad', 3)) + "
                            "FloatToStr(ini.ReadTime('None', 'x', 0.25)) + ini.ReadString('None', 'x', 'dflt');" + end,
         "r", "71.530.25dflt"},
        {begin + Opened() + "ini.WriteString('A', 'k', 'v'); ok := ini.SectionExists('A') and ini.ValueExists('A', 'k') "
                            "and not ini.ValueExists('A', 'z') and not ini.SectionExists('B');" + end, "ok", "True"},
        {begin + Opened() + "ini.WriteString('A', 'k', 'v'); ini.WriteString('A', 'j', 'w'); ini.DeleteKey('A', 'k'); "
                            "ini.WriteString('B', 'x', '1'); ini.EraseSection('B'); "
                            "ok := not ini.ValueExists('A', 'k') and ini.ValueExists('A', 'j') and not ini.SectionExists('B');"
                 + end, "ok", "True"},
        {begin + Opened() + "r := ini.FileName;" + end, "r", file},
    });
    // Read after the last program has freed its INI object, so these checks see what reached the
    // disk from all the rows together.
    const std::string text = folder.ReadFile("plant.ini");
    // On=1 shows how a Boolean is stored, and j=w shows that deleting k left its neighbour in the
    // section alone.
    for (const char* line : {"Name=P-101", "Count=42", "On=1", "j=w"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The expected text is made with the same library routine rather than spelled out, so the
    // check does not depend on one date format.
    EXPECT_NE(text.find("Day=" + rtl::DateToStr(rtl::EncodeDate(2008, 2, 29))), std::string::npos) << text;
}

TEST_F(IniBinding, SectionsAreListedIntoStringLists)
{
    // The file is written directly, so the lists below do not depend on the script's own write
    // members.
    folder.WriteFile("plant.ini", "[S]\r\na=1\r\nb=2\r\n[T]\r\nc=3\r\n");
    const std::string begin = "var ini: TIniFile; l: TStringList; r: String; begin l := TStringList.Create; ";
    const std::string end = " r := l.CommaText; l.Free; ini.Free end.";
    // ReadSectionValuesEx adds the bare values after what the list already holds, so the x put in
    // first stays in front: x,1,2. ReadSectionValues keeps the names, ReadSection gives only the
    // names, and ReadSections gives the section headings. The last row repeats the first kind on a
    // memory INI.
    ExpectRuns(IniLanguage, {
        {begin + Opened() + "l.Add('x'); ini.ReadSectionValuesEx('S', l);" + end, "r", "x,1,2"},
        {begin + Opened() + "ini.ReadSectionValues('S', l);" + end, "r", "a=1,b=2"},
        {begin + Opened() + "ini.ReadSection('S', l);" + end, "r", "a,b"},
        {begin + Opened() + "ini.ReadSections(l);" + end, "r", "S,T"},
        {"var mem: TMemIniFile; l: TStringList; r: String; begin l := TStringList.Create; mem := TMemIniFile.Create('" +
         file + "'); l.Add('x'); mem.ReadSectionValuesEx('T', l); r := l.CommaText; l.Free; mem.Free end.", "r", "x,3"},
    });
}

TEST_F(IniBinding, BinaryValuesAreHexadecimalPairs)
{
    // Writing starts at the stream's position, not at its beginning. With AZ and a carriage return
    // in the stream and Position at 1, only Z and the return are stored, as 5A0D, and reading
    // gives 2 bytes even though 9 are asked for. In the second row 41 is one good pair and G2 is
    // none, so the count is 1, the size is 1 and the missing key gives 0, which joins to 110.
    ExpectRuns(IniLanguage, {
        {"var ini: TIniFile; m, back: TMemoryStream; r: String; n: Integer; begin " + Opened() +
         "m := TMemoryStream.Create; m.Write('AZ'#13, 3); m.Position := 1; ini.WriteBinaryStream('B', 'v', m); "
         "back := TMemoryStream.Create; n := ini.ReadBinaryStream('B', 'v', back); back.Position := 0; back.Read(r, 9); "
         "r := ini.ReadString('B', 'v', '') + '|' + IntToStr(n) + '|' + r; back.Free; m.Free; ini.Free end.",
         "r", "5A0D|2|Z\r"},
        // The pairs end at the first that is none.
        {"var ini: TIniFile; back: TMemoryStream; r: String; n: Integer; begin " + Opened() +
         "ini.WriteString('B', 'w', '41G2'); back := TMemoryStream.Create; n := ini.ReadBinaryStream('B', 'w', back); "
         "r := IntToStr(n) + IntToStr(back.Size) + IntToStr(ini.ReadBinaryStream('B', 'none', back)); back.Free; "
         "ini.Free end.", "r", "110"},
    });
}

TEST_F(IniBinding, TheWholeTextGoesThroughStreams)
{
    // A second file, so that its contents can come only from the stream loaded into it.
    const std::string other = folder.Path("copy.ini");
    // Every stream is set back to position 0 before it is read, since saving leaves it at the end.
    // In the first row b=2 has index 2, after [S] and a=1. In the second, v is the value that
    // arrived in the file and 0 the number of lines left after mem.Clear. The calls with nil come
    // last and must pass without an error.
    ExpectRuns(IniLanguage, {
        // Saved from the file and loaded into a memory INI: the same lines.
        {"var ini: TIniFile; mem: TMemIniFile; m: TMemoryStream; saved, held: TStringList; same: Boolean; begin " +
         Opened() + "ini.WriteString('S', 'a', '1'); ini.WriteString('S', 'b', '2'); ini.WriteString('T', 'c', '3'); "
         "mem := TMemIniFile.Create(''); m := TMemoryStream.Create; ini.SaveIniFileToStream(m); "
         "m.Position := 0; saved := TStringList.Create; saved.LoadFromStream(m); m.Position := 0; "
         "mem.LoadIniFileFromStream(m); held := TStringList.Create; mem.GetStrings(held); "
         "same := (saved.Text = held.Text) and (saved.IndexOf('b=2') = 2) and (mem.ReadString('T', 'c', '') = '3'); "
         "held.Free; saved.Free; m.Free; mem.Free; ini.Free end.", "same", "True"},
        // A memory INI saves its lines; a file INI takes them into its file.
        {"var ini: TIniFile; mem: TMemIniFile; m: TMemoryStream; l: TStringList; r: String; begin "
         "mem := TMemIniFile.Create(''); l := TStringList.Create; l.Text := '[X]'#13#10'k=v'; mem.SetStrings(l); "
         "m := TMemoryStream.Create; mem.SaveIniFileToStream(m); m.Position := 0; ini := TIniFile.Create('" + other +
         "'); ini.LoadIniFileFromStream(m); r := ini.ReadString('X', 'k', '?'); mem.Clear; l.Clear; mem.GetStrings(l); "
         "r := r + IntToStr(l.Count); ini.LoadIniFileFromStream(nil); mem.SaveIniFileToStream(nil); "
         "l.Free; m.Free; mem.Free; ini.Free end.", "r", "v0"},
    });
    // The section stands at the very start of the file, and loading from nil afterwards did not
    // empty it.
    EXPECT_EQ(folder.ReadFile("copy.ini").find("[X]"), 0u);
}

TEST_F(IniBinding, FileErrorsNameTheFile)
{
    // The folder named missing is never created, so the file cannot be written.
    const std::string blocked = folder.Path("missing/plant.ini");
    ASSERT_TRUE(Compile(IniLanguage, "var ini: TIniFile; begin ini := TIniFile.Create('" + blocked +
                                    "'); try ini.WriteString('S', 'k', 'v') finally ini.Free end end."));
    const std::string message = RaisedMessage([&] { script->Execute(); });
    // Only the path is looked for, which leaves the rest of the message free to change.
    EXPECT_NE(message.find(blocked), std::string::npos) << message;
    ASSERT_TRUE(Compile(IniLanguage, "var ini: TCustomIniFile; begin ini := TCustomIniFile.Create('x') end."));
    // The abstract base is refused at its constructor, so the file name x does not matter.
    EXPECT_EQ(RaisedMessage([&] { script->Execute(); }), "Cannot create an instance of TCustomIniFile");
}

}  // namespace
}  // namespace scripttest

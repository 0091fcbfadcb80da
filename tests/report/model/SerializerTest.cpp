/*
 * Checks how a report tree is read from template XML and how objects are written back as attribute
 * text. The reading tests mostly pass an XML fragment to Read, which loads it into a silent
 * report, and then look at two results: the lines gathered in Errors() and the objects found by
 * name. Later tests drive TrptXMLSerializer directly, setting its Owner before they read or write
 * single objects. The last ones copy objects with Assign and CopyTree and compare the copy with
 * its source.
 */
#include "report/model/rptXMLSerializer.h"

#include "platform/classes/Fixups.h"
#include "platform/rtl/Streams.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptPage.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptMemoView.h"
#include "tests/report/ReportFixture.h"
#include "tests/report/TemplateSupport.h"
#include "tests/support/UsingCodePage.h"

#include <gtest/gtest.h>

namespace {

using report::TrptReport;
using report_test::LoadTemplate;
using report_test::TrptKindsView;

class SerializerTest : public report_test::ReportTest {
protected:
    // gtest builds a new fixture for each test, so the classes are registered before any template
    // that names them, such as one with TrptKindsView elements, is read.
    SerializerTest() { report_test::RegisterTemplateClasses(); }

    // The report read from a template whose report element holds body.
    std::unique_ptr<TrptReport> Read(const std::string& body)
    {
        // Problems in the template are to end up in Errors() as text the tests can compare, so the
        // report has to be a silent one.
        auto report = report_test::SilentReport();
        LoadTemplate(*report, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TrptReport>" + body + "</TrptReport>");
        return report;
    }

    static TrptKindsView* Kinds(TrptReport& report, const char* name)
    {
        // The result is null both when no object has the name and when the object is of another
        // class, so callers assert on it before they use it.
        return dynamic_cast<TrptKindsView*>(report.FindObject(name));
    }
};

TEST_F(SerializerTest, UnknownClassesSkipTheirWholeSubtree)
{
    // Three elements the reader refuses stand ahead of a good one, and each has a child of a known
    // class. That shows the children go with their parent and are not attached to the page
    // instead.
    auto report = Read("<TrptDataPage Name=\"Data\">"
                       "<TrptNoSuchView Name=\"Strange\"><TrptKindsView Name=\"Inner\"/></TrptNoSuchView>"
                       "<TSampleForm Name=\"Window\"><TrptKindsView Name=\"Inner2\"/></TSampleForm>"
                       "<TrptReport Name=\"Nested\"><TrptKindsView Name=\"Inner3\"/></TrptReport>"
                       "<TrptKindsView Name=\"After\"/></TrptDataPage>");
    // The lines come sorted without regard to case, not in document order: TSampleForm is read
    // before the nested TrptReport but is listed after it. A byte-wise sort would put TSampleForm
    // first, since a capital S is less than a small r.
    EXPECT_EQ(report->Errors().Text(), "Cannot find class TrptNoSuchView\r\nCannot find class TrptReport\r\n"
                                       "Cannot find class TSampleForm\r\n");
    for (const char* name : {"Strange", "Inner", "Window", "Inner2", "Nested", "Inner3"})
        EXPECT_EQ(report->FindObject(name), nullptr) << name;
    // Skipping must end exactly at the close of the refused element, or this sibling would be lost
    // too.
    EXPECT_NE(Kinds(*report, "After"), nullptr);
    // The two are the data page and After. The count also catches a skipped object that was
    // created but left without its name.
    EXPECT_EQ(report->AllObjects().size(), 2u);
}

// A dotted name that leads into nothing is ignored; so is a property that does not exist.
TEST_F(SerializerTest, PathsIntoNothingAreIgnored)
{
    // The paths break at different depths: at the first part, in the middle, at the last part, and
    // through Link, which is not set here. Count comes last, so its value shows that the scan goes
    // on after each ignored name.
    auto report = Read("<TrptKindsView Name=\"K\" Frame.Nothing.Color=\"5\" Nothing.Color=\"5\" Missing=\"5\" "
                       "Frame.LeftLine.Nothing=\"5\" Link.Name=\"X\" Count=\"3\"/>");
    EXPECT_EQ(report->Errors().Text(), "");
    ASSERT_NE(Kinds(*report, "K"), nullptr);
    EXPECT_EQ(Kinds(*report, "K")->Count, 3);
    // Frame.Nothing.Color must not fall back to the last part that was found, which would colour
    // the frame itself.
    EXPECT_EQ(Kinds(*report, "K")->Frame()->Color(), gui::clBlack);
}

// A reference to an object defined later is set; one to an object that is nowhere is reported, and the
// rest of the template is read.
TEST_F(SerializerTest, ReferencesResolveAfterTheRead)
{
    // A names B before B exists, which only works if links are set after all elements are read. B
    // names its target as a small a, so the lookup has to ignore case.
    auto report = Read("<TrptKindsView Name=\"A\" Link=\"B\"/><TrptKindsView Name=\"C\" Link=\"Ghost\" Count=\"1\"/>"
                       "<TrptKindsView Name=\"B\" Link=\"a\"/><TrptKindsView Name=\"D\" Link=\"\"/>");
    // Only Ghost is reported. The empty Link of D means no reference and is no error.
    EXPECT_EQ(report->Errors().Text(), "Missing Ghost\r\n");
    ASSERT_NE(Kinds(*report, "D"), nullptr);
    EXPECT_EQ(Kinds(*report, "A")->Link(), report->FindObject("B"));
    EXPECT_EQ(Kinds(*report, "B")->Link(), report->FindObject("A"));
    EXPECT_EQ(Kinds(*report, "C")->Link(), nullptr);
    // Count follows the unresolved Link in the same element, so the missing object did not stop
    // the attributes after it.
    EXPECT_EQ(Kinds(*report, "C")->Count, 1);
    EXPECT_EQ(Kinds(*report, "D")->Link(), nullptr);
}

// Another tool may write any character as a reference: it reads as that character, as the same character
// written out in the attribute's own encoding does (UTF-8 for a memo's Text, the code page for every
// other text), in each form a memo's text is stored in and in 8-bit, wide and list properties.
TEST_F(SerializerTest, ReferencedCharactersReadAsTheCharactersWrittenOut)
{
    // The bytes E9 and 80 in the table below stand for é and € only in code page 1252, so it has
    // to be in force for the whole test, whatever the machine's own setting.
    const testsupport::UsingCodePage westernEuropean(1252);
    struct Case {
        const char* what;
        std::string referenced;
        std::string written;
    };
    // The 5 stands in a literal of its own because a hex escape takes in every hex digit that
    // follows: \xAC5 would be one escape, not the byte AC and a 5. Text and u are written out in
    // UTF-8, Memo.Text and x in the code page.
    const Case memos[] = {
        {"Text", "Text=\"caf&#233; &#x20AC;5\"", "Text=\"caf\xC3\xA9 \xE2\x82\xAC" "5\""},
        {"Memo.Text", "Memo.Text=\"caf&#233; &#8364;5\"", "Memo.Text=\"caf\xE9 \x80" "5\""},
        {"u", "u=\"caf&#233; &#8364;5\"", "u=\"caf\xC3\xA9 \xE2\x82\xAC" "5\""},
        {"x", "x=\"caf&#233; &#8364;5\"", "x=\"caf\xE9 \x80" "5\""},
    };
    for (const Case& c : memos) {
        SCOPED_TRACE(c.what);
        auto report = Read("<TrptReportPage Name=\"Page1\"><TrptMasterData Name=\"Band\">"
                           "<TrptMemoView Name=\"Referenced\" " + c.referenced + "/>"
                           "<TrptMemoView Name=\"Written\" " + c.written + "/></TrptMasterData></TrptReportPage>");
        EXPECT_EQ(report->Errors().Text(), "");
        auto* referenced = dynamic_cast<report::TrptCustomMemoView*>(report->FindObject("Referenced"));
        auto* written = dynamic_cast<report::TrptCustomMemoView*>(report->FindObject("Written"));
        ASSERT_NE(referenced, nullptr);
        ASSERT_NE(written, nullptr);
        // The text is held as lines, so a value without a line break comes back with CR LF after
        // it.
        EXPECT_EQ(referenced->Text(), u"caf\u00E9 \u20AC" "5\r\n");
        // Comparing the two objects as well shows that the reference and the written character
        // take the same form once read.
        EXPECT_EQ(referenced->Text(), written->Text());
    }
    // A memo's text and a wide property hold characters the code page has not.
    auto report = Read("<TrptReportPage Name=\"Page1\"><TrptMasterData Name=\"Band\">"
                       "<TrptMemoView Name=\"Smile\" Text=\"&#128512;\"/><TrptMemoView Name=\"Han\" "
                       "Memo.Text=\"&#x4E2D;\"/></TrptMasterData></TrptReportPage>"
                       "<TrptKindsView Name=\"K\" Caption=\"caf&#233; &#8364;5\" WideCaption=\"&#x4E2D;&#233;\" "
                       "Lines.Text=\"caf&#233;&#13;&#10;&#8364;5\"/>");
    EXPECT_EQ(report->Errors().Text(), "");
    auto* smile = dynamic_cast<report::TrptCustomMemoView*>(report->FindObject("Smile"));
    auto* han = dynamic_cast<report::TrptCustomMemoView*>(report->FindObject("Han"));
    ASSERT_NE(smile, nullptr);
    ASSERT_NE(han, nullptr);
    // The character lies above U+FFFF, so the UTF-16 text holds it as two units, a surrogate pair.
    // A reader that cut the reference to 16 bits would fail here.
    EXPECT_EQ(smile->Text(), u"\U0001F600\r\n");
    EXPECT_EQ(han->Text(), u"\u4E2D\r\n");
    ASSERT_NE(Kinds(*report, "K"), nullptr);
    // Caption is 8-bit, so the reference 8364 has to be turned into the code page's byte 80 and
    // not cut to its low byte.
    EXPECT_EQ(Kinds(*report, "K")->Caption, "caf\xE9 \x80" "5");
    EXPECT_EQ(Kinds(*report, "K")->WideCaption, u"\u4E2D\u00E9");
    // The references 13 and 10 act as a real line break: the list gets two lines, and its text
    // closes each of them with CR LF.
    EXPECT_EQ(Kinds(*report, "K")->Lines()->Text(), "caf\xE9\r\n\x80" "5\r\n");
    // A report's name is an 8-bit property of its options.
    auto named = report_test::SilentReport();
    // The attribute belongs to the report element itself. Read only fills that element's body, so
    // the template is spelled out here.
    LoadTemplate(*named, "<?xml version=\"1.0\" encoding=\"utf-8\"?><TrptReport ReportOptions.Name=\"caf&#233;\"/>");
    EXPECT_EQ(named->ReportOptions()->Name, "caf\xE9");
}

// A bad value is one line naming the object and the property; the other values of the element are set.
TEST_F(SerializerTest, BadValuesAreOneLineEach)
{
    struct Case {
        const char* attribute;
        const char* line;
    };
    // Several values lie just past a limit: 256 is one more than a Byte holds, and 2147483648 is
    // one more than the largest Integer. Sides 16 is bit 4 alone, so a set without a fifth element
    // refuses it. The last row is a good font name with a reference to nothing: Count is a
    // property of K, not an object, so it is missing.
    const Case cases[] = {
        {"Ratio=\"1.2.3\"", "K.Ratio: '1.2.3' is not a valid floating point value"},
        {"Scale=\"\"", "K.Scale: '' is not a valid floating point value"},
        {"Shade=\"tsPurple\"", "K.Shade: 'tsPurple' is no value of TTestShade"},
        {"Shade=\"3\"", "K.Shade: '3' is no value of TTestShade"},
        {"Active=\"Yes\"", "K.Active: 'Yes' is no value of Boolean"},
        {"Level=\"256\"", "K.Level: 256 is outside the range of Byte"},
        {"Count=\"2147483648\"", "K.Count: 2147483648 is outside the range of Integer"},
        {"Count=\"12x\"", "K.Count: '12x' is not a valid integer value"},
        {"Letter=\"-1\"", "K.Letter: -1 is outside the range of Char"},
        {"Sides=\"16\"", "K.Sides: 16 holds elements that TTestSides does not have"},
        {"Frame.Typ=\"-1\"", "K.Frame.Typ: -1 holds elements that TrptFrameTyp does not have"},
        {"Big=\"99999999999999999999\"", "K.Big: '99999999999999999999' is not a valid integer value"},
        {"Name=\"1x\"", "K.Name: '1x' is not a valid component name"},
        {"Name=\"Data\"", "K.Name: prDupl"},
        {"PropData=\"ABC\"", "K.PropData: PropData of odd length"},
        {"PropData=\"0G\"", "K.PropData: 'G' at position 2 is not a hexadecimal digit"},
        {"PropData=\"0102\"", "K.PropData: Property \x02 does not exist"},
        {"Font.Name=\"Tahoma\" Link=\"Count\"", "Missing Count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Data comes first so that its name is already taken when the Name="Data" row is read. The
        // bad attribute stands between good ones, so the values checked below can only be right if
        // the scan carries on after it.
        auto report = Read(std::string("<TrptDataPage Name=\"Data\"/><TrptKindsView Name=\"K\" Count=\"4\" ")
                           + c.attribute + " Level=\"9\" Active=\"True\" Shade=\"2\"/>");
        EXPECT_EQ(report->Errors().Text(), std::string(c.line) + "\r\n");
        // Finding K by its name also proves that the rows with a bad Name leave the name set
        // before them in place.
        TrptKindsView* kinds = Kinds(*report, "K");
        ASSERT_NE(kinds, nullptr);
        EXPECT_EQ(kinds->Level, 9);
        EXPECT_TRUE(kinds->Active);
        // A number is accepted for an enumeration when it is in range: 2 gives tsClear, while 3 is
        // refused in the table above.
        EXPECT_EQ(kinds->Shade, report_test::tsClear);
    }
}

// Two bad values of one kind are two lines.
TEST_F(SerializerTest, EveryBadPropertyHasItsLine)
{
    auto report = Read("<TrptKindsView Name=\"K\" Ratio=\"x\" Scale=\"x\" Price=\"x\"/>");
    EXPECT_EQ(report->Errors().Count(), 3);
}

TEST_F(SerializerTest, AnUnclosedValueEndsTheScan)
{
    // The quotation mark opened at Level is never closed, so what looks like Active=True is part
    // of that value and is not seen as an attribute.
    auto report = Read("<TrptKindsView Name=\"K\" Count=\"5\" Level=\"3 Active=True/>");
    ASSERT_NE(Kinds(*report, "K"), nullptr);
    // Attributes completed before the damage keep their effect, and the object itself stays in the
    // report.
    EXPECT_EQ(Kinds(*report, "K")->Count, 5);
    EXPECT_EQ(Kinds(*report, "K")->Level, 0);
    EXPECT_FALSE(Kinds(*report, "K")->Active);
    EXPECT_EQ(report->Errors().Text(), "K.Level: the value has no closing quotation mark\r\n");
}

// Two elements of one name are one object: the second finds the first.
TEST_F(SerializerTest, TwoElementsOfOneNameAreOneObject)
{
    // The second element spells the name with a small k, so the match ignores case. It also has a
    // child, which shows where the content of a repeated element goes.
    auto report = Read("<TrptDataPage Name=\"Data\"><TrptKindsView Name=\"K\" Count=\"1\"/>"
                       "<TrptKindsView Name=\"k\" Level=\"2\"><TrptKindsView Name=\"Child\"/></TrptKindsView>"
                       "</TrptDataPage>");
    EXPECT_EQ(report->Errors().Text(), "");
    // Data, K and Child: the repeated element adds no object of its own.
    EXPECT_EQ(report->AllObjects().size(), 3u);
    TrptKindsView* kinds = Kinds(*report, "K");
    ASSERT_NE(kinds, nullptr);
    // The second element sets Level without putting Count back to its default, so the two elements
    // add up.
    EXPECT_EQ(kinds->Count, 1);
    EXPECT_EQ(kinds->Level, 2);
    EXPECT_EQ(report->FindObject("Child")->Parent(), kinds);
}

// An object's own stored data that is no component stream is read up to the first definition it
// refuses.
TEST_F(SerializerTest, DefinitionsAreReadUpToTheFirstBadOne)
{
    // pLeft 60, then a damaged pTop (an Int8 marker without its byte).
    auto report = Read("<TrptDataPage Name=\"Data\"><TrptUserDataSet Name=\"U\" PropData=\"05704C656674023C0470546F7002\"/>"
                       "</TrptDataPage>");
    // The object must outlive the failure in its data, so it is looked up before its values are
    // checked.
    report::TrptComponent* users = report->FindObject("U");
    ASSERT_NE(users, nullptr);
    // What was read before the damaged definition stays. Top keeps its 0, and the error names the
    // object, the attribute and the definition that failed.
    EXPECT_EQ(users->Left(), 60);
    EXPECT_EQ(users->Top(), 0);
    EXPECT_EQ(report->Errors().Text(), "U.PropData: Error reading pTop: Stream read error\r\n");
}

// The attribute text of one object, alone and against an ancestor: only what differs, "nil" for a
// reference the object dropped, nothing for equal definitions.
TEST_F(SerializerTest, AgainstAnAncestorOnlyDifferencesAreWritten)
{
    TrptReport report(nullptr);
    auto* page = new report::TrptDataPage(&report);
    page->SetName("Data");
    auto* ancestor = new TrptKindsView(page);
    ancestor->SetName("A");
    auto* object = new TrptKindsView(page);
    object->SetName("B");
    ancestor->SetLink(page);
    ancestor->Ratio = 1.0;
    // The difference from the ancestor's 1.0 is one part in ten million. No Ratio appears in the
    // first expected text, so differences this small count as none.
    object->Ratio = 1.0000001;
    object->Count = 4;
    report::TrptXMLSerializer serializer(nullptr);
    serializer.Owner = &report;
    // The names A and B differ too, yet no Name is written: the caller has to add it where it is
    // needed.
    EXPECT_EQ(serializer.ObjToXML(object, "", ancestor), " Count=\"4\" Link=\"nil\"");
    object->Ratio = 2;
    object->Lines()->Add("x");
    object->SetLink(page);
    // The prefix goes before every attribute name. Link is gone from the text because both objects
    // now refer to the page, and the list's text is written without its closing line break.
    EXPECT_EQ(serializer.ObjToXML(object, "P.", ancestor), " P.Count=\"4\" P.Ratio=\"2\" P.Lines.Text=\"x\"");
    serializer.SerializeDefaultValues = true;
    // Shade was set on neither object, so it equals the ancestor's and is written only because of
    // the flag. It is written by name, not by number.
    EXPECT_NE(serializer.ObjToXML(object, "", ancestor).find(" Shade=\"tsLight\""), std::string::npos);
}

TEST_F(SerializerTest, SingleObjectsAsText)
{
    TrptReport report(nullptr);
    auto* page = new report::TrptDataPage(&report);
    page->SetName("Data");
    report::TrptXMLSerializer serializer(nullptr);
    // The serializer is made without a report, so it has to be told who owns the objects it
    // creates and where the names in references are looked up.
    serializer.Owner = &report;
    serializer.NameScopeRoot = &report;
    // The text is the inside of a tag: the class name, then the attributes, with no angle
    // brackets.
    classes::TComponent* made = serializer.ReadObjectFromString(page, "TrptKindsView Name=\"Made\" Count=\"12\" Link=\"Data\"");
    // References are resolved in a step of their own here, so it has to run after the read and
    // before Link is used.
    serializer.FixupReferences();
    auto* kinds = dynamic_cast<TrptKindsView*>(made);
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->Parent(), page);
    EXPECT_EQ(kinds->Owner(), &report);
    EXPECT_EQ(kinds->Count, 12);
    EXPECT_EQ(kinds->Link(), page);
    // The 38 characters end just before the value of the width, so the check does not depend on
    // the default size. Left and Top are written though they are 0.
    EXPECT_EQ(serializer.GetObjectXML(kinds).substr(0, 38), "TrptKindsView Left=\"0\" Top=\"0\" Width=\"");
    // Empty text is no error and gives null. An unknown class throws here, whereas a template read
    // notes a line and goes on, so callers of this method have to be ready for both.
    EXPECT_EQ(serializer.ReadObjectFromString(page, ""), nullptr);
    EXPECT_THROW(serializer.ReadObjectFromString(page, "TNoSuchClass Count=\"1\""), classes::EClassNotFound);

    kinds->Count = 3;
    const std::string full = kinds->FullAttributes(nullptr);
    // Unlike ObjToXML, this text begins without a space, so callers have to add their own
    // separator.
    EXPECT_EQ(full.substr(0, 8), "Left=\"0\"");
    EXPECT_NE(full.find(" Count=\"3\" "), std::string::npos);
    EXPECT_EQ(full.back(), '"');
    auto* original = new TrptKindsView(page);
    // Only the top differs from that of kinds, 5 against 0, so exactly one short attribute is
    // expected after the full text.
    original->SetBounds(0, 5, 0, 0);
    // An original adds its differences to the full list and does not shorten it. The two spaces
    // before t are part of the expected text.
    EXPECT_EQ(kinds->FullAttributes(original), full + "  t=\"0\"");
}

// Assign copies an object's properties but not its name or children; CopyTree brings the children.
TEST_F(SerializerTest, AssignAndCopyTree)
{
    TrptReport report(nullptr);
    auto* page = new report::TrptDataPage(&report);
    auto* source = new TrptKindsView(page);
    source->SetName("Source");
    source->Count = 5;
    source->Lines()->SetText("a\r\nb");
    auto* child = new TrptKindsView(source);
    child->SetName("Child");
    child->Level = 7;
    TrptReport other(nullptr);
    auto* target = new TrptKindsView(&other);
    target->SetName("Target");
    // This child exists only to be removed: it shows that Assign empties the target although it
    // brings no children of the source.
    new TrptKindsView(target);
    target->Assign(source);
    EXPECT_EQ(target->Name(), "Target");
    EXPECT_EQ(target->Count, 5);
    EXPECT_EQ(target->Lines()->Text(), "a\r\nb\r\n");
    EXPECT_TRUE(target->Objects().empty());
    // The target lies in another report, so the child arriving below must be a new object made
    // there under the same name.
    target->CopyTree(source);
    ASSERT_EQ(target->Objects().size(), 1u);
    EXPECT_EQ(target->Objects()[0]->Name(), "Child");
    EXPECT_EQ(dynamic_cast<TrptKindsView*>(target->Objects()[0])->Level, 7);
    target->Assign(&report);  // another kind of object: nothing happens
    EXPECT_EQ(target->Count, 5);
}

// A copy holds what its source holds: written again, it gives the source's text, escapes and all.
TEST_F(SerializerTest, AnAssignedMemoWritesAsItsSource)
{
    TrptReport report(nullptr);
    auto* page = new report::TrptReportPage(&report);
    auto* source = new report::TrptMemoView(page);
    source->SetName("Source");
    source->SetBounds(12.5, 30, 200.25, 40);
    // The text mixes what escaping can spoil: quotation marks, a bare ampersand, a tag, an &amp;
    // that is meant literally, leading spaces and characters beyond ASCII. Decoding once too often
    // would turn &amp; into &.
    source->SetText(u"\"Quoted\" & <tagged> &amp;\r\n  second line \u00e9\u20ac\r\n");
    source->Frame()->Typ = 15;
    auto* target = new report::TrptMemoView(page);
    target->SetName("Target");
    target->Assign(source);
    const auto written = [](report::TrptComponent& object) {
        rtl::TStringStream stream;
        object.SaveToStream(stream, false, true);
        return stream.DataString();
    };
    // The texts are equal although the objects have different names, so saving with these
    // arguments leaves the name out.
    EXPECT_EQ(written(*target), written(*source));
    EXPECT_EQ(target->Text(), source->Text());
    EXPECT_EQ(target->Name(), "Target");
}

}  // namespace

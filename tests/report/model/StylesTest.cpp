/*
 * Checks style sheets and the frames inside styles: naming rules, defaults, saving and loading as
 * XML, and what happens with damaged input or a save that fails. Sheet turns a whole style list
 * into text, so a test can compare it with a literal or with another list. The frame tests use the
 * XML serializer for the same purpose, since its output shows the frame's values and those lines
 * that differ from it. A style list may belong to a report or stand alone, and this decides where
 * loading problems go.
 */
#include "report/model/rptStyles.h"

#include "platform/gui/graphics/Font.h"
#include "report/model/rptReport.h"
#include "report/model/rptXMLSerializer.h"
#include "report/model/views/rptFrame.h"
#include "tests/report/ReportFixture.h"
#include "tests/report/TemplateSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using report::TrptFrame;
using report::TrptStyleItem;
using report::TrptStyles;

class StylesTest : public report_test::ReportTest {};

// Each style gives one line with name, colour, font name, size and style, then the frame's Typ and
// colour. An unnamed style gives a line that starts with a space, which the expected texts below
// depend on.
std::string Sheet(const TrptStyles& styles)
{
    std::string text = "sheet " + styles.Name + "\n";
    for (int i = 0; i < styles.Count(); ++i) {
        TrptStyleItem* style = styles.Items(i);
        text += style->Name() + " " + std::to_string(style->Color) + " " + style->Font()->Name() + " "
              + std::to_string(style->Font()->Size()) + " " + std::to_string(style->Font()->Style()) + " "
              + std::to_string(style->Frame()->Typ) + " " + std::to_string(style->Frame()->Color()) + "\n";
    }
    return text;
}

TEST_F(StylesTest, NewStylesAndTheirNames)
{
    TrptStyles styles(nullptr);
    TrptStyleItem* first = styles.Add();
    EXPECT_EQ(first->Color, gui::clNone);
    EXPECT_EQ(first->Font()->Name(), "Arial");
    EXPECT_EQ(first->Font()->Size(), 10);
    EXPECT_EQ(first->Font()->Charset(), 1);
    EXPECT_EQ(first->Frame()->Typ, 0);
    first->SetName("Title");
    TrptStyleItem* second = styles.Add();
    try {
        // Names are compared without regard to case, so "TITLE" collides with "Title". The refused
        // style keeps its former empty name.
        second->SetName("TITLE");
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Duplicate name");
    }
    EXPECT_EQ(second->Name(), "");
    // Changing only the case of a style's own name is allowed, because a style does not count as a
    // duplicate of itself.
    first->SetName("title");
    second->SetName("Body");
    EXPECT_EQ(styles.Find("BODY"), second);
    EXPECT_EQ(styles.Find("none"), nullptr);
    rtl::TStringList names;
    // The stale entry shows that GetList replaces the contents of the list it is given and does
    // not append to them.
    names.Add("stale");
    styles.GetList(names);
    EXPECT_EQ(names.Text(), "title\r\nBody\r\n");
    second->Color = gui::clRed;
    second->Frame()->Typ = 3;
    second->Font()->SetSize(12);
    // Assign copies the name too and does not apply the duplicate check, so both lines of the
    // expected text read "Body".
    first->Assign(second);
    EXPECT_EQ(Sheet(styles), "sheet \nBody 255 Arial 12 0 3 0\nBody 255 Arial 12 0 3 0\n");
}

// A sheet written and read back is the same sheet: root "style" with its name, one "item" per style
// with the style's attributes.
TEST_F(StylesTest, SheetsReadBack)
{
    testsupport::ScratchFolder folder;
    TrptStyles styles(nullptr);
    styles.Name = "Company";
    TrptStyleItem* title = styles.Add();
    title->SetName("Title");
    title->Color = gui::clYellow;
    title->Font()->SetName("Tahoma");
    title->Font()->SetSize(16);
    title->Font()->SetStyle(1);
    title->Frame()->Typ = 1 << report::ftBottom;
    title->Frame()->SetColor(gui::clBlue);
    styles.Add()->SetName("Plain");
    styles.SaveToFile(folder.Path("sheet.xml"));
    const std::string text = folder.ReadFile("sheet.xml");
    // 64 is the length of the expected start: 38 characters of declaration, 22 of root tag and two
    // line ends of two characters each.
    EXPECT_EQ(text.substr(0, 64), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<style Name=\"Company\">\r\n");
    // The font size is written only as a height: 16 points at 96 dots per inch is 16 * 96 / 72 =
    // 21.33, hence -21. Colours keep red in the low byte, so yellow is 65535 and blue 16711680.
    EXPECT_NE(text.find("  <item Name=\"Title\" Color=\"65535\" Font.Charset=\"1\" Font.Color=\"-16777208\" Font.Height=\"-21\" "
                        "Font.Name=\"Tahoma\" Font.Style=\"1\" Frame.Color=\"16711680\" Frame.DropShadow=\"False\" "
                        "Frame.ShadowColor=\"0\" Frame.Style=\"fsSolid\" Frame.Typ=\"8\"/>\r\n"),
              std::string::npos)
        << text;
    TrptStyles read(nullptr);
    // Loading has to drop this style, or the two sheets would differ by one line.
    read.Add()->SetName("stale");
    read.LoadFromFile(folder.Path("sheet.xml"));
    EXPECT_EQ(Sheet(read), Sheet(styles));

    // A sheet written by hand may give the font's size.
    rtl::TStringStream hand("<?xml version=\"1.0\"?><style Name=\"Hand\"><item Name=\"A\" Font.Size=\"12\"/></style>");
    read.LoadFromStream(hand);
    EXPECT_EQ(Sheet(read), "sheet Hand\nA 536870911 Arial 12 0 0 0\n");
}

TEST_F(StylesTest, OtherRootsLeaveTheSheetEmpty)
{
    TrptStyles styles(nullptr);
    styles.Add()->SetName("stale");
    rtl::TStringStream other("<?xml version=\"1.0\"?><styles Name=\"X\"><item Name=\"A\"/></styles>");
    // The root must be exactly "style". Another root still clears the list and leaves the name
    // empty, and it raises nothing even though this list has no report to collect errors.
    styles.LoadFromStream(other);
    EXPECT_EQ(Sheet(styles), "sheet \n");
}

// A bad sheet is read as far as it goes; its problems go to the report's errors, reported as the report
// says (without a report they are raised).
TEST_F(StylesTest, BadSheetsAreReadAsFarAsTheyGo)
{
    // Three problems in one sheet: a colour that is no number, a name that differs from an earlier
    // one only in case, and a last item cut off before its tag ends.
    const std::string bad = "<?xml version=\"1.0\"?><style Name=\"S\"><item Name=\"A\" Color=\"red\"/>"
                            "<item Name=\"a\"/><item Name=\"C\"/><item Name=\"D\"";
    auto report = report_test::SilentReport();
    rtl::TStringStream stream(bad);
    report->Styles()->LoadFromStream(stream);
    // The bad colour leaves the default, the refused name leaves an unnamed style, and D is
    // missing because its tag never closed.
    EXPECT_EQ(Sheet(*report->Styles()), "sheet S\nA 536870911 Arial 10 0 0 0\n 536870911 Arial 10 0 0 0\n"
                                        "C 536870911 Arial 10 0 0 0\n");
    // The messages stand in alphabetical order, not in reading order: the duplicate name is met
    // before the cut.
    EXPECT_EQ(report->Errors().Text(), "A.Color: 'red' is not a valid integer value\r\nInvalid file format\r\n"
                                       "Name: Duplicate name\r\n");
    TrptStyles alone(nullptr);
    rtl::TStringStream again(bad);
    EXPECT_THROW(alone.LoadFromStream(again), rtl::Exception);
    // The first problem is in the first item, yet all three complete items are present, so the
    // exception comes only after reading has gone as far as it can.
    EXPECT_EQ(alone.Count(), 3);
}

TEST_F(StylesTest, FailedSaveKeepsTheOldSheet)
{
    testsupport::ScratchFolder folder;
    folder.WriteFile("sheet.xml", "old");
    TrptStyles styles(nullptr);
    rtl::AtomicWriteOptions options;
    // The hook runs before the new file takes the old one's place, so throwing here stands for a
    // failure at the last moment.
    options.beforeReplace = [] { throw rtl::EWriteError("stopped"); };
    EXPECT_THROW(styles.SaveToFile(folder.Path("sheet.xml"), options), rtl::EWriteError);
    EXPECT_EQ(folder.ReadFile("sheet.xml"), "old");
}

TEST_F(StylesTest, FramesPassTheirLookToTheirLines)
{
    TrptFrame frame;
    EXPECT_EQ(frame.Color(), gui::clBlack);
    EXPECT_EQ(frame.ShadowWidth, 4);
    EXPECT_EQ(frame.Width(), 1);
    EXPECT_EQ(frame.Style(), report::fsSolid);
    frame.SetColor(gui::clRed);
    frame.SetStyle(report::fsDot);
    frame.SetWidth(3);
    // Setting a value on the frame overwrites it on all four lines, so a line's own value has to
    // be set after the frame's.
    for (report::TrptFrameLine* line : {frame.LeftLine(), frame.TopLine(), frame.RightLine(), frame.BottomLine()}) {
        EXPECT_EQ(line->Color, gui::clRed);
        EXPECT_EQ(line->Style, report::fsDot);
        EXPECT_EQ(line->Width, 3);
    }
    report::TrptFrameLine given(frame);
    given.Color = gui::clGreen;
    frame.SetTopLine(&given);
    EXPECT_EQ(frame.TopLine()->Color, gui::clGreen);
    // SetTopLine copies the values into the frame's own line and does not keep the pointer, so the
    // local object may go out of scope.
    EXPECT_NE(frame.TopLine(), &given);
    frame.DropShadow = true;
    TrptFrame copy;
    copy.Assign(&frame);
    report::TrptXMLSerializer serializer(nullptr);
    EXPECT_EQ(serializer.ObjToXML(&copy), serializer.ObjToXML(&frame));
}

// Frame values are stored as the frame's table says; a line only where it differs from its frame.
TEST_F(StylesTest, FramesStoreWhatDiffers)
{
    report::TrptXMLSerializer serializer(nullptr);
    TrptFrame frame;
    // ShadowWidth 4, Width 1 and Typ 0 are the values of a new frame and are left out, while
    // colour and style are written even when unchanged.
    EXPECT_EQ(serializer.ObjToXML(&frame), " Color=\"0\" DropShadow=\"False\" ShadowColor=\"0\" Style=\"fsSolid\"");
    frame.ShadowWidth = 2;
    frame.Typ = 15;
    // SetWidth passes 0.5 on to the four lines, so no line differs in width. The right line's
    // style is set on the line alone and is therefore the one line value written.
    frame.SetWidth(0.5);
    frame.RightLine()->Style = report::fsDouble;
    EXPECT_EQ(serializer.ObjToXML(&frame), " Color=\"0\" DropShadow=\"False\" ShadowColor=\"0\" ShadowWidth=\"2\" "
                                           "Style=\"fsSolid\" Typ=\"15\" Width=\"0.5\" RightLine.Style=\"fsDouble\"");
}

}  // namespace

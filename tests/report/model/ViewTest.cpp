// What a view does besides drawing: its [expressions] before a print, the state a print changes and
// gives back, its data binding, and the difference text prepared pages store it by.

#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptReport.h"
#include "report/model/views/rptView.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

using report::TrptView;

// Gives each test a report with one view, and a fake script that answers from a fixed table of
// expressions.
class ViewTest : public report_test::ReportTest {
protected:
    ViewTest()
    {
        // The key "a[b]" holds a bracket pair itself, so it is found only if the outer brackets
        // are matched and the inner text is passed on whole.
        fakes.script->values = {{"1+1", rtl::Variant(2)}, {"Name", rtl::Variant("Pump")}, {"a[b]", rtl::Variant("x")}};
        view = new TrptView(&report);
        view->SetName("View1");
    }

    // Declared before the report, so the fakes are built first and destroyed after it.
    report_test::Fakes fakes;
    report::TrptReport report{nullptr};
    TrptView* view;
};

// Text outside brackets is kept, and an opening bracket without its partner stays as it is, along
// with what follows it. Pairs before it are still replaced.
TEST_F(ViewTest, BracketsAreReplacedByTheirValues)
{
    struct Case {
        const char* text;
        const char* expanded;
    };
    const Case cases[] = {
        {"no brackets", "no brackets"},
        {"[1+1]", "2"},
        {"Sum [1+1], fan [Name]!", "Sum 2, fan Pump!"},
        {"[a[b]] nested", "x nested"},
        {"open [1+1 stays", "open [1+1 stays"},
        {"[Name] then [unclosed", "Pump then [unclosed"},
        {"value [Name][Name]", "value PumpPump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        view->ExpandBrackets(text);
        EXPECT_EQ(text, c.expanded);
    }
    std::string bad = "[missing]";
    // An expression the script does not know raises instead of being left in the text.
    EXPECT_THROW(view->ExpandBrackets(bad), rtl::Exception);
}

TEST_F(ViewTest, APrintFillsTagAndLinkAndRestoreGivesThemBack)
{
    view->SetTagStr("[Name]");
    view->SetURL("http://host/[1+1]");
    view->SetBounds(1, 2, 3, 4);
    // The state must be saved before FetchData, which overwrites the tag and link with their
    // expanded texts. Restoring brings back the expressions for the next print, and the bounds as
    // well.
    view->SaveState();
    view->FetchData();
    EXPECT_EQ(view->TagStr(), "Pump");
    EXPECT_EQ(view->URL(), "http://host/2");
    view->SetBounds(5, 6, 7, 8);
    view->RestoreState();
    EXPECT_EQ(view->TagStr(), "[Name]");
    EXPECT_EQ(view->URL(), "http://host/[1+1]");
    EXPECT_EQ(view->Left(), 1);
    EXPECT_EQ(view->Height(), 4);
}

// The data set is freed while the view still refers to it. The view must drop the pointer but keep
// the name, and with no data set the field alone no longer counts as a binding.
TEST_F(ViewTest, AFreedDataSetLeavesItsNameButNotTheBinding)
{
    auto* dataSet = new report::TrptUserDataSet(nullptr);
    dataSet->SetUserName("Orders");
    view->SetDataSet(dataSet);
    view->SetDataField("Amount");
    EXPECT_EQ(view->DataSetName(), "Orders");
    EXPECT_TRUE(view->IsDataField());
    delete dataSet;
    EXPECT_EQ(view->DataSet(), nullptr);
    EXPECT_EQ(view->DataSetName(), "Orders");
    EXPECT_FALSE(view->IsDataField());
}

TEST_F(ViewTest, DifferencesNameWhatChanged)
{
    TrptView original(nullptr);
    // Two untouched views give an empty difference, although one has a name and a report.
    EXPECT_EQ(view->DiffToXML(original), "");

    view->SetColor(gui::clRed);
    view->SetBrushStyle(gui::bsCross);
    view->SetPrintable(false);
    view->SetTagStr("a<b");
    // Each side is one bit: left is 1 and bottom is 8, together the 9 expected below.
    view->Frame()->Typ = 1 << report::ftLeft | 1 << report::ftBottom;
    view->Frame()->DropShadow = true;
    EXPECT_EQ(view->DiffToXML(original), " BrushStyle=\"6\" Color=\"255\" Frame.DropShadow=\"1\" Frame.Typ=\"9\""
                                         " Printable=\"0\" TagStr=\"a&#60;b\"");
}

// A line's value is written against its frame when the frame itself changed, else against the
// template's line: a line that follows its changed frame writes nothing of its own.
TEST_F(ViewTest, FrameLinesAreWrittenOnlyWhereTheyDifferFromWhatTheyFollow)
{
    TrptView original(nullptr);
    struct Case {
        const char* name;
        void (*change)(report::TrptFrame&);
        const char* diff;
    };
    const Case cases[] = {
        {"frame colour, lines follow", [](report::TrptFrame& f) { f.SetColor(gui::clRed); }, " Frame.Color=\"255\""},
        {"frame colour, one line keeps black",
         [](report::TrptFrame& f) {
             f.SetColor(gui::clRed);
             // Black is also the template's colour, but the frame is now red, so the line differs
             // from what it follows and is written as 0.
             f.TopLine()->Color = gui::clBlack;
         },
         " Frame.Color=\"255\" Frame.TopLine.Color=\"0\""},
        {"one line's width", [](report::TrptFrame& f) { f.RightLine()->Width = 2.5; },
         " Frame.RightLine.Width=\"2.5\""},
        {"frame style, bottom line dotted",
         [](report::TrptFrame& f) {
             f.SetStyle(report::fsDash);
             f.BottomLine()->Style = report::fsDot;
         },
         " Frame.Style=\"1\" Frame.BottomLine.Style=\"2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view for each case keeps one change from showing up in the next difference.
        TrptView changed(nullptr);
        c.change(*changed.Frame());
        EXPECT_EQ(changed.DiffToXML(original), c.diff);
    }
}

}  // namespace

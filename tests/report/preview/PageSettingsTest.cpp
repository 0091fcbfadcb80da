// The page settings window: sizes and margins in the designer's units, the paper list, a custom size
// turned with the page, what OK gives the page and in which order, and fields OK does not take.

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/ControlTypes.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/preview/rptPreviewPageSettings.h"
#include "tests/report/ReportWindows.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using report::TrptPageSettingsForm;
using report_test::A4;
using report_test::A5;
using report_test::Letter;

// These tests open the page settings window on a one-page report, work it through keys and clicks,
// and check both its fields and what reaches the page. Units come from an ini file the fixture
// writes, so they have to be set before the window opens. The usual path is Open, then Choose,
// Type or ClickOn, then OK or Cancel, and EndWith to close the window. The page keeps millimetres
// throughout, while the fields show the chosen unit.
class PageSettingsTest : public report_test::ReportWindowTest {
protected:
    PageSettingsTest() : PageSettingsTest({win::MemoryPrintBackend::MakePrinter("Office", {300, 300}, {A4(), A5(), Letter()})})
    {
    }
    explicit PageSettingsTest(std::vector<win::MemoryPrintBackend::Printer> printers)
        : ReportWindowTest(std::move(printers))
    {
        report = std::make_unique<report::TrptReport>(nullptr);
        page = new report::TrptReportPage(report.get());
        page->SetParent(report.get());
        // Margins of 10 mm on every side are the baseline that later checks compare against.
        page->SetMargins(10, 10, 10, 10);
        UseUnits(0);
    }
    // The form holds plain pointers to the page and the report, so it goes first, before the
    // members are destroyed. Deleting it is harmless when no window was opened.
    ~PageSettingsTest() override { delete form; }

    void UseUnits(int units)
    {
        scratch.WriteFile("designer.ini", "[Form.TrptDesignerForm]\nUnits=" + std::to_string(units) + "\n");
        report->SetIniFile(scratch.Path("designer.ini"));
    }
    // The page and report must be assigned before Show. The form pointer is simply overwritten, so
    // a test that opens a second window deletes the first one itself.
    TrptPageSettingsForm& Open()
    {
        form = new TrptPageSettingsForm(gui::Application());
        form->SettingsPage = page;
        form->SettingsReport = report.get();
        form->Show();
        driver.Pump();
        return *form;
    }
    // Walks the list with arrow keys so the form gets the changes a user would cause. A missing
    // text fails here, but the assertion leaves only this helper and the calling test goes on.
    void Choose(gui::TComboBox& list, const std::string& text)
    {
        const int index = list.Items()->IndexOf(text);
        ASSERT_GE(index, 0) << text;
        list.SetFocus();
        driver.Pump();
        while (list.ItemIndex() < index)
            Press(win::VK_DOWN);
        while (list.ItemIndex() > index)
            Press(win::VK_UP);
    }
    void Type(gui::TEdit& edit, const std::string& text)
    {
        edit.SetFocus();
        // Selecting everything makes the typed text replace the old value instead of being
        // inserted into it.
        edit.SelectAll();
        driver.TypeText(text);
        driver.Pump();
    }
    // The window is shown with Show and has no modal loop to end it, so the result is set and the
    // window hidden by hand.
    void EndWith(gui::TModalResult result)
    {
        form->SetModalResult(result);
        form->Hide();
        driver.Pump();
    }

    testsupport::ScratchFolder scratch;
    std::unique_ptr<report::TrptReport> report;
    report::TrptReportPage* page = nullptr;
    TrptPageSettingsForm* form = nullptr;
};

TEST_F(PageSettingsTest, SizesShowInTheDesignersUnits)
{
    struct Case {
        int units;
        const char* width;
        const char* height;
        const char* margin;
        const char* unit;
    };
    // A4 is 210 by 297 mm. In inches 210 / 25.4 gives 8.27 and the 10 mm margin 0.39. Whole values
    // show without decimals, others with two. Unit 2 reads like 0, and 7 yields zeros with an
    // empty unit caption.
    const Case cases[] = {
        {0, "21", "29.70", "1", "cm"},
        {1, "8.27", "11.69", "0.39", "in"},
        {2, "21", "29.70", "1", "cm"},
        {7, "0", "0", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        UseUnits(c.units);
        delete form;
        TrptPageSettingsForm& f = Open();
        EXPECT_EQ(f.WidthE->Text(), c.width);
        EXPECT_EQ(f.HeightE->Text(), c.height);
        EXPECT_EQ(f.MarginLeftE->Text(), c.margin);
        EXPECT_EQ(f.UnitL[0]->Caption(), c.unit);
        EXPECT_EQ(f.UnitL[5]->Caption(), c.unit);
        EXPECT_EQ(f.SizeCB->Text(), "A4");
        EXPECT_TRUE(f.PortraitRB->Checked());
        EXPECT_TRUE(f.PortraitImg->Visible());
        EXPECT_FALSE(f.LandscapeImg->Visible());
        form->Hide();
    }
}

TEST_F(PageSettingsTest, ACustomSizeTurnsWithThePage)
{
    page->SetPaperWidth(100);
    page->SetPaperHeight(50);
    TrptPageSettingsForm& f = Open();
    // Code 256 is the user-defined paper size, chosen because 100 by 50 mm matches none of the
    // printer's papers.
    EXPECT_EQ(f.SizeCB->ItemIndex(), report::PrinterItems().CurrentPrinter()->PaperIndexByCode(256));
    EXPECT_EQ(f.WidthE->Text(), "10");
    EXPECT_EQ(f.HeightE->Text(), "5");
    // Turning swaps the two sides even though this sheet was already wider than high in portrait.
    ClickOn(*f.LandscapeRB);
    EXPECT_EQ(f.WidthE->Text(), "5");
    EXPECT_EQ(f.HeightE->Text(), "10");
    EXPECT_TRUE(f.LandscapeImg->Visible());
    EXPECT_FALSE(f.PortraitImg->Visible());
}

TEST_F(PageSettingsTest, ATablePaperShowsItsSizeAndTypingASizeMakesItCustom)
{
    TrptPageSettingsForm& f = Open();
    Choose(*f.SizeCB, "A5");
    EXPECT_EQ(f.WidthE->Text(), "14.80");
    EXPECT_EQ(f.HeightE->Text(), "21");
    Type(*f.WidthE, "12");
    EXPECT_EQ(f.SizeCB->ItemIndex(), 0) << "the custom entry";
}

TEST_F(PageSettingsTest, OkGivesThePageItsSettingsTablePaperLast)
{
    TrptPageSettingsForm& f = Open();
    Choose(*f.SizeCB, "A5");
    ClickOn(*f.LandscapeRB);
    Type(*f.MarginLeftE, "1.5");
    // A decimal comma is accepted like a point: 2,5 cm becomes 25 mm, just as 1.5 becomes 15.
    Type(*f.MarginBottomE, "2,5");
    ClickOn(*f.ApplyToAllRB);
    ClickOn(*f.OKB);
    EXPECT_EQ(f.ModalResult(), gui::mrOk);
    EndWith(gui::mrOk);
    EXPECT_TRUE(f.ApplyToAllPages());
    EXPECT_EQ(page->Orientation(), gui::poLandscape);
    EXPECT_EQ(page->PaperSize(), 11) << "the paper code after the sizes, so the table paper stays";
    // A5 is 148 by 210 mm, and landscape exchanges the sides.
    EXPECT_DOUBLE_EQ(page->PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(page->PaperHeight(), 148);
    EXPECT_DOUBLE_EQ(page->LeftMargin(), 15);
    EXPECT_DOUBLE_EQ(page->BottomMargin(), 25);
    EXPECT_DOUBLE_EQ(page->TopMargin(), 10);
    // The page's width in pixels is 210 * 3.77953 = 793.70, rounded to 794.
    EXPECT_EQ(page->Width(), double(std::llround(210 * 3.77953)));
}

TEST_F(PageSettingsTest, ACustomSizeIsKeptAsTyped)
{
    UseUnits(1);
    TrptPageSettingsForm& f = Open();
    Type(*f.WidthE, "5");
    Type(*f.HeightE, "4");
    ClickOn(*f.OKB);
    EndWith(gui::mrOk);
    EXPECT_FALSE(f.ApplyToAllPages());
    EXPECT_EQ(page->PaperSize(), 256);
    // Typed inches are stored as millimetres: 5 * 25.4 = 127 and 4 * 25.4 = 101.6.
    EXPECT_DOUBLE_EQ(page->PaperWidth(), 127);
    EXPECT_DOUBLE_EQ(page->PaperHeight(), 101.6);
}

TEST_F(PageSettingsTest, CancelLeavesThePageAlone)
{
    TrptPageSettingsForm& f = Open();
    Choose(*f.SizeCB, "Letter");
    Type(*f.MarginTopE, "3");
    ClickOn(*f.CancelB);
    EndWith(gui::mrCancel);
    // Code 9 is A4, the paper the page had before Letter was picked in the window.
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_DOUBLE_EQ(page->TopMargin(), 10);
}

// With no printer installed the virtual printer's papers fill the list: each by its name, so the page keeps
// its paper through OK and a chosen paper brings its own size (a list of nameless rows gave Letter for all).
class PageSettingsWithoutPrinterTest : public PageSettingsTest {
protected:
    // The typed empty vector selects the constructor that takes printers, not the default one that
    // installs Office.
    PageSettingsWithoutPrinterTest() : PageSettingsTest(std::vector<win::MemoryPrintBackend::Printer>{}) {}
};

TEST_F(PageSettingsWithoutPrinterTest, ThePapersAreNamedAndChosenByTheirNames)
{
    ASSERT_FALSE(report::PrinterItems().PrintersPresent());
    TrptPageSettingsForm& f = Open();
    EXPECT_EQ(f.SizeCB->Text(), "A4");
    // Only a margin is changed, so the paper code and size checked below must come through OK
    // untouched.
    Type(*f.MarginTopE, "2");
    ClickOn(*f.OKB);
    EndWith(gui::mrOk);
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_DOUBLE_EQ(page->PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(page->PaperHeight(), 297);
    EXPECT_DOUBLE_EQ(page->TopMargin(), 20);

    delete form;
    TrptPageSettingsForm& again = Open();
    Choose(*again.SizeCB, "A5");
    EXPECT_EQ(again.WidthE->Text(), "14.80");
    EXPECT_EQ(again.HeightE->Text(), "21");
    ClickOn(*again.OKB);
    EndWith(gui::mrOk);
    EXPECT_EQ(page->PaperSize(), 11);
    EXPECT_DOUBLE_EQ(page->PaperWidth(), 148);
}

TEST_F(PageSettingsTest, OkDoesNotTakeASizeOrMarginThatCannotBeLaidOut)
{
    struct Case {
        const char* width;
        const char* left;
        const char* right;
        const char* field;
        const char* message;
    };
    const char* size = "Width\r\nEnter a paper size above 0 that a printer can take (at most 3276.7 mm).";
    // Fields are in centimetres, so 400 means 4000 mm, above the limit of 3276.7. In the last row
    // each margin fits alone, but 11 + 10 uses up the whole width of 21, and the right margin is
    // the one reported.
    const Case cases[] = {
        {"0", "1", "1", "WidthE", size},
        {"abc", "1", "1", "WidthE", size},
        {"-3", "1", "1", "WidthE", size},
        {"400", "1", "1", "WidthE", size},
        {"21", "-1", "1", "MarginLeftE", "Left\r\nEnter a number of 0 or more that leaves room to print."},
        {"21", "1", "x", "MarginRightE", "Right\r\nEnter a number of 0 or more that leaves room to print."},
        {"21", "11", "10", "MarginRightE", "Right\r\nEnter a number of 0 or more that leaves room to print."},
    };
    TrptPageSettingsForm& f = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " " + c.left + " " + c.right);
        // The count before the click shows that each refusal asks exactly once.
        const std::size_t asked = dialogs.Asked().size();
        // All three fields are written for every row, because the same window stays open and would
        // keep the last row's bad value.
        f.WidthE->SetText(c.width);
        f.MarginLeftE->SetText(c.left);
        f.MarginRightE->SetText(c.right);
        ClickOn(*f.OKB);
        EXPECT_EQ(f.ModalResult(), gui::mrNone) << "the window stays open";
        ASSERT_EQ(dialogs.Asked().size(), asked + 1);
        EXPECT_EQ(dialogs.Asked().back().text, c.message);
        ASSERT_NE(f.ActiveControl(), nullptr);
        // The focus must land on the field that was refused, so the user can correct it directly.
        EXPECT_EQ(f.ActiveControl()->Name(), c.field);
    }
    // After seven refusals the page still has its first paper and margin, so no part of a rejected
    // entry was stored.
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_DOUBLE_EQ(page->LeftMargin(), 10);
}

}  // namespace

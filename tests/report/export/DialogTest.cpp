/*
 * Opens the PDF export's settings window for real and works it with clicks and keys while the call
 * that shows it is still waiting. Each test first queues its steps on a virtual clock and its
 * answer to the save dialog, then calls the filter, whose modal loop runs the steps; a step has to
 * press OK or Cancel for that call to return. What the window showed is copied into locals during
 * the steps and compared afterwards, together with what the filter stored. A recursive check of
 * the layout also looks for controls that overlap or stick out of their parent.
 */
#include "report/export/rptExportPDF.h"
#include "report/export/rptExportPDFDialog.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/PageControl.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/rtl/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/win/Input.h"
#include "platform/win/testing/TestDriver.h"
#include "report/model/rptPreviewOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptUtils.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/RecordingHelp.h"
#include "tests/report/export/TreeOutline.h"
#include "tests/support/ControlClicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using exporting::TrptPDFExport;
using exporting::TrptPDFExportDialog;

using export_test::RecordingHelp;

// The settings window shown by the filter, driven by clicks and keys while it is modal.
class PdfDialogTest : public ::testing::Test {
protected:
    PdfDialogTest() : report_(nullptr), filter_(nullptr)
    {
        // The modal window takes its messages through this loop; the driver needs it to deliver
        // the queued steps while the window is open.
        driver_.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        filter_.Report = &report_;
        report_.ReportOptions()->Name = "Fan savings";
        // The backslash counts as a separator too: the name proposed for the export is expected to
        // be savings.pdf, without the folder and the old extension.
        report_.FileName = "/reports/fan\\savings.fr3";
    }

    // Queues a step 100 ms after the later of the clock and the step before it: with the clock at
    // 10000, two calls in a row give 10100 and 10200. The window does not exist yet at this point,
    // so the step looks it up when it runs. Locals captured by reference must live until
    // ShowSettingsDialog returns.
    void Then(std::function<void(TrptPDFExportDialog&)> step)
    {
        nextStep_ = std::max(nextStep_, clock_.TickCount64()) + 100;
        driver_.At(nextStep_, [step = std::move(step)] { step(*exporting::rptPDFExportDialog()); });
    }
    void ClickOn(gui::TControl& control)
    {
        testsupport::ClickOn(driver_, control);
    }
    // The report's prepared pages hold an outline of one entry.
    static void GiveOutlineEntry(report::TrptReport& report)
    {
        // The cast throws if the report's pages are not the fake ones, so the fakes must be in
        // place before the report is made.
        auto& pages = dynamic_cast<report_test::FakePages&>(*report.PreviewPages());
        pages.GiveOutline(std::make_unique<export_test::TreeOutline>(
            pages, std::vector<export_test::OutlineItem>{{"Savings", 1, 0, {}}}));
    }
    // The messages are pumped so that the page has its size before a click is aimed at one of its
    // controls.
    void ShowSheet(TrptPDFExportDialog& dialog, gui::TTabSheet& sheet)
    {
        dialog.PageControl1->SetActivePage(&sheet);
        driver_.Pump();
    }

    // The order is needed: the recorded help before the library that registers it, the scripted
    // dialogs before their service, the clock before the driver, the fakes before the report.
    // Destruction runs backwards, so report and filter go while all of these still stand.
    RecordingHelp help_;
    export_test::ExportLibrary library_{&RecordingHelp::Register};
    win::ScriptedDialogs dialogs_;
    win::ScopedDialogService dialogService_{dialogs_};
    rtl::VirtualClock clock_{0.0, 10000};
    rtl::ScopedClock installedClock_{clock_};
    win::TestDriver driver_{clock_};
    report_test::Fakes fakes_;
    report::TrptReport report_;
    TrptPDFExport filter_;

private:
    // Time of the last queued step; it keeps steps queued before the window opens in their order.
    std::uint64_t nextStep_ = 0;
};

TEST_F(PdfDialogTest, CaptionsComeFromTheStringTable)
{
    std::vector<std::string> captions;
    // Starts as the opposite of what is expected, so a step that never ran fails the test.
    bool openShown = true;
    Then([&](TrptPDFExportDialog& dialog) {
        for (gui::TControl* control :
             std::initializer_list<gui::TControl*>{dialog.ExportPage, dialog.InfoPage, dialog.SecurityPage,
                                                   dialog.ViewerPage, dialog.GroupPageRange, dialog.PageNumbersRB,
                                                   dialog.PrintOptCB, dialog.SecGB, dialog.AnnotCB,
                                                   dialog.PrintScalingCB, dialog.OkB, dialog.CancelB})
            captions.push_back(control->Caption());
        captions.push_back(dialog.Caption());
        openShown = dialog.OpenCB->Visible();
        ClickOn(*dialog.CancelB);
    });
    // An unattended export still shows its settings here, but the window must not offer to open
    // the file afterwards.
    filter_.Unattended = true;
    // 2 is the result of Cancel, 1 that of OK; after Cancel no save dialog may have been asked
    // for.
    EXPECT_EQ(filter_.ShowSettingsDialog(), 2);
    EXPECT_EQ(captions, (std::vector<std::string>{"Export", "Information", "Security", "Viewer", "Page range",
                                                  "Pages:", "Print optimized", "Authentification",
                                                  "Add or modify text annotations", "Print scaling", "OK", "Cancel",
                                                  "Export to PDF"}));
    EXPECT_FALSE(openShown);
    EXPECT_TRUE(dialogs_.Asked<win::FileRequest>().empty());
}

// The key is sent while an edit field has the focus, so the request for help has to get from there
// to the window. The list must hold exactly one path, which also rules out a second opening.
TEST_F(PdfDialogTest, F1ShowsTheHelpFile)
{
    Then([&](TrptPDFExportDialog& dialog) {
        dialog.PageNumbersE->SetFocus();
        driver_.Pump();
        driver_.PressKey(win::VK_F1);
        driver_.Pump();
        ClickOn(*dialog.CancelB);
    });
    EXPECT_EQ(filter_.ShowSettingsDialog(), 2);
    EXPECT_EQ(export_test::HelpPaths(), std::vector<std::string>{report::rptGetAppPath() + "DUVoze.chm"});
}

// Follows values both ways: the title and producer set outside must show in the window, and what
// is typed and clicked must be in the filter after OK.
TEST_F(PdfDialogTest, ChoicesAreStoredAndTheSaveDialogNamesTheFile)
{
    filter_.SetDefaultPath("/exports");
    filter_.Producer = u"Plant";
    report_.PreviewOptions()->OutlineVisible = true;
    GiveOutlineEntry(report_);
    std::string typed, title, author, producer;
    bool pagesChosen = false, outlineEnabled = false;
    Then([&](TrptPDFExportDialog& dialog) {
        dialog.PageNumbersE->SetFocus();
        driver_.Pump();
        // A letter never reaches the page list; a digit chooses "Pages:".
        driver_.TypeText("x");
        driver_.Pump();
        // Read between the refused letter and the first digit; later the digits would have chosen
        // the pages already.
        pagesChosen = dialog.PageNumbersRB->Checked();
        driver_.TypeText("1,3-5");
        driver_.Pump();
        typed = dialog.PageNumbersE->Text();
        outlineEnabled = dialog.OutlineCB->Enabled();
        ClickOn(*dialog.EmbeddedCB);
        ShowSheet(dialog, *dialog.InfoPage);
        title = dialog.TitleE->Text();
        author = dialog.AuthorE->Text();
        producer = dialog.ProducerE->Text();
        dialog.KeywordsE->SetText("pump, vfd");
        ShowSheet(dialog, *dialog.SecurityPage);
        dialog.UserPassE->SetText("user");
        ClickOn(*dialog.PrintCB);
        ShowSheet(dialog, *dialog.ViewerPage);
        ClickOn(*dialog.FitWindowCB);
        ClickOn(*dialog.OkB);
    });
    // Queued before the window opens and used when OK asks for the file. The callback plays the
    // user and overwrites the proposed name, so the filter must end with fan.pdf and not
    // savings.pdf.
    dialogs_.Answer<win::FileRequest>(win::IDOK, [](win::FileRequest& request) { request.fileName = "/exports/fan.pdf"; });
    EXPECT_EQ(filter_.ShowSettingsDialog(), 1);
    EXPECT_FALSE(pagesChosen);
    EXPECT_EQ(typed, "1,3-5");
    EXPECT_TRUE(outlineEnabled);
    EXPECT_EQ(title, "Fan savings");
    EXPECT_EQ(author, "RoreZoveda");
    EXPECT_EQ(producer, "Plant");
    EXPECT_EQ(filter_.PageNumbers, "1,3-5");
    EXPECT_FALSE(filter_.CurrentPageOnly);
    EXPECT_TRUE(filter_.EmbeddedFonts);
    EXPECT_TRUE(filter_.Outline);
    EXPECT_TRUE(filter_.FitWindow);
    EXPECT_EQ(filter_.Keywords, u"pump, vfd");
    EXPECT_EQ(filter_.UserPassword, "user");
    // One click on the print box takes away just that permission's bit; the others stay set.
    EXPECT_EQ(filter_.ProtectionFlags, exporting::kAllPDFPermissions & ~(1 << exporting::ePrint));
    EXPECT_EQ(filter_.FileName(), "/exports/fan.pdf");
    ASSERT_EQ(dialogs_.Asked<win::FileRequest>().size(), 1u);
    const win::FileRequest& asked = dialogs_.Asked<win::FileRequest>()[0];
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.initialDir, "/exports");
    EXPECT_EQ(asked.fileName, "savings.pdf");
    EXPECT_EQ(asked.defaultExt, ".pdf");
}

// The save dialog comes after OK, so cancelling it has to turn the whole result into 2 and leave
// the old name alone. A name the filter already has is proposed as it is, instead of one made from
// the report's.
TEST_F(PdfDialogTest, CancelledSaveDialogCancelsTheExport)
{
    filter_.SetFileName("/kept/name.pdf");
    Then([&](TrptPDFExportDialog& dialog) { ClickOn(*dialog.OkB); });
    dialogs_.Answer<win::FileRequest>(win::IDCANCEL);
    EXPECT_EQ(filter_.ShowSettingsDialog(), 2);
    EXPECT_EQ(filter_.FileName(), "/kept/name.pdf");
    ASSERT_EQ(dialogs_.Asked<win::FileRequest>().size(), 1u);
    EXPECT_EQ(dialogs_.Asked<win::FileRequest>()[0].fileName, "/kept/name.pdf");
}

// A page list left from before preselects the page choice, and picking the current page empties
// that list. The outline choice is off because this report was given no outline entry.
TEST_F(PdfDialogTest, CurrentPageChoiceAndOutlineWithoutThePreviewOption)
{
    filter_.PageNumbers = "2";
    bool pagesChosen = false, outlineEnabled = true;
    Then([&](TrptPDFExportDialog& dialog) {
        pagesChosen = dialog.PageNumbersRB->Checked();
        outlineEnabled = dialog.OutlineCB->Enabled();
        ClickOn(*dialog.CurPageRB);
        ClickOn(*dialog.OkB);
    });
    dialogs_.Answer<win::FileRequest>(win::IDOK, [](win::FileRequest& request) { request.fileName = "/x/a.pdf"; });
    EXPECT_EQ(filter_.ShowSettingsDialog(), 1);
    EXPECT_TRUE(pagesChosen);
    EXPECT_FALSE(outlineEnabled);
    EXPECT_TRUE(filter_.CurrentPageOnly);
    EXPECT_EQ(filter_.PageNumbers, "");
    EXPECT_FALSE(filter_.Outline);
}

// The outline choice is there for a report that made outline entries, set as the report's preview shows
// its outline; a report that made none says so beside the choice it leaves off.
TEST_F(PdfDialogTest, TheOutlineChoiceFollowsTheReportsOutlineEntries)
{
    // Without a report there is nothing to ask for entries, so the last row expects the choice to
    // be offered and ticked.
    const struct {
        const char* what;
        bool entries;
        bool outlineVisible;
        bool enabled;
        bool checked;
        const char* caption;
        bool withReport = true;
    } cases[] = {
        {"entries, outline shown", true, true, true, true, "Outline"},
        {"entries, outline hidden", true, false, true, false, "Outline"},
        {"no entries", false, true, false, false, "Outline (this report has none)"},
        {"no report", false, false, true, true, "Outline", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        report::TrptReport report(nullptr);
        filter_.Report = c.withReport ? &report : nullptr;
        report.PreviewOptions()->OutlineVisible = c.outlineVisible;
        if (c.entries)
            GiveOutlineEntry(report);
        // Both start as the opposite of the row's expectation, so a step that did not run cannot
        // pass.
        bool enabled = !c.enabled;
        bool checked = !c.checked;
        std::string caption;
        Then([&](TrptPDFExportDialog& dialog) {
            enabled = dialog.OutlineCB->Enabled();
            checked = dialog.OutlineCB->Checked();
            caption = dialog.OutlineCB->Caption();
            ClickOn(*dialog.OkB);
        });
        dialogs_.Answer<win::FileRequest>(win::IDOK, [](win::FileRequest& request) { request.fileName = "/x/a.pdf"; });
        EXPECT_EQ(filter_.ShowSettingsDialog(), 1);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(caption, c.caption);
        // The filter is shared by the rows and still holds the last row's choice; OK must
        // overwrite it even when the box is disabled.
        EXPECT_EQ(filter_.Outline, c.checked);
        // The row's report dies at the end of this pass, so the filter must not keep pointing to
        // it.
        filter_.Report = &report_;
    }
}

// Overlapping controls hide each other's captions: no two shown controls of one group or page share pixels,
// and each lies inside its shown parent (a page not shown has not been given its size).
void ExpectControlsApart(gui::TWinControl& parent, std::set<std::string>& faults)
{
    const win::RECT client = parent.ClientRect();
    // The sheets of a page control all lie in the same place, so they are not compared with each
    // other or with the control; their contents still are.
    const bool pages = dynamic_cast<gui::TPageControl*>(&parent) != nullptr;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        gui::TControl& control = *parent.Controls(i);
        const win::RECT a = control.BoundsRect();
        if (!pages && parent.Visible() && control.Visible() && (a.left < 0 || a.top < 0 || a.right > client.right || a.bottom > client.bottom))
            faults.insert(control.Name() + " reaches out of " + parent.Name());
        // Starting behind i compares each pair once.
        for (int j = i + 1; j < parent.ControlCount() && !pages; ++j) {
            gui::TControl& other = *parent.Controls(j);
            const win::RECT b = other.BoundsRect();
            // The comparisons are strict, so controls that merely touch pass: one from 10 to 50
            // and one from 50 to 80 share no pixel.
            if (control.Visible() && other.Visible() && a.left < b.right && b.left < a.right && a.top < b.bottom &&
                b.top < a.bottom)
                faults.insert(control.Name() + " overlaps " + other.Name());
        }
        // Goes into hidden parents as well; there only overlaps count, as the bounds check above
        // needs a shown parent.
        if (auto* inner = dynamic_cast<gui::TWinControl*>(&control))
            ExpectControlsApart(*inner, faults);
    }
}

// Each sheet has to be shown in turn to get its size. The whole window is walked every time, and
// the set keeps a fault found on several walks to one entry.
TEST_F(PdfDialogTest, NoControlCoversAnother)
{
    std::set<std::string> faults;
    Then([&](TrptPDFExportDialog& dialog) {
        for (gui::TTabSheet* sheet : {dialog.ExportPage, dialog.InfoPage, dialog.SecurityPage, dialog.ViewerPage}) {
            ShowSheet(dialog, *sheet);
            ExpectControlsApart(dialog, faults);
        }
        ClickOn(*dialog.CancelB);
    });
    filter_.Unattended = true;
    EXPECT_EQ(filter_.ShowSettingsDialog(), 2);
    EXPECT_EQ(faults, std::set<std::string>{});
}

}  // namespace

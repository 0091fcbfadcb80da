/*
 * Each test queues a step on a virtual clock, then calls ShowSettingsDialog, which blocks in its
 * modal loop until that step runs and closes the window. Steps act on the live dialog and copy
 * what they see into locals, which are checked once the call has returned, along with the settings
 * left in the filter. Answers to the save dialog are scripted beforehand too, so nothing waits for
 * a user.
 */
#include "report/export/rptExportHTML.h"
#include "report/export/rptExportHTMLDialog.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Streams.h"
#include "platform/services/DialogService.h"
#include "platform/win/Input.h"
#include "platform/win/testing/TestDriver.h"
#include "report/model/rptReport.h"
#include "report/model/rptUtils.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/RecordingHelp.h"
#include "tests/support/ControlClicks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using exporting::TrptHTMLExport;
using exporting::TrptHTMLExportDialog;

// The settings window shown by the filter, driven by clicks and keys while it is modal.
class HtmlDialogTest : public ::testing::Test {
protected:
    // The driver's pump is tied to the application's own message handling, so its clicks and keys
    // pass through the normal dispatch.
    HtmlDialogTest()
    {
        driver_.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        // The name mixes both separators on purpose: the save dialog must propose "savings.html",
        // so the backslash has to count as a folder separator too.
        report_.FileName = "/reports/fan\\savings.fr3";
        filter_.Report = &report_;
    }

    // Call this before ShowSettingsDialog, since that call blocks. The dialog is looked up when
    // the step runs, 100 ticks later, because it need not exist at the time of queuing. The step
    // has to end the modal loop itself, by OK or Cancel.
    void Then(std::function<void(TrptHTMLExportDialog&)> step)
    {
        driver_.At(clock_.TickCount64() + 100, [step = std::move(step)] { step(*exporting::rptHTMLExportDialog()); });
    }
    void ClickOn(gui::TControl& control)
    {
        testsupport::ClickOn(driver_, control);
    }

    // Declaration order matters: the scoped installers and the driver refer to the dialogs and
    // clock declared above them, and members are destroyed in reverse, so the filter goes before
    // the report it points at.
    export_test::RecordingHelp help_;
    export_test::ExportLibrary library_{&export_test::RecordingHelp::Register};
    win::ScriptedDialogs dialogs_;
    win::ScopedDialogService dialogService_{dialogs_};
    rtl::VirtualClock clock_{0.0, 10000};
    rtl::ScopedClock installedClock_{clock_};
    win::TestDriver driver_{clock_};
    report_test::Fakes fakes_;
    report::TrptReport report_{nullptr};
    TrptHTMLExport filter_{nullptr};
};

// Captions from the string table; on behalf of another component the settings that component needs are
// forced and their boxes disabled, and the opening box hidden.
TEST_F(HtmlDialogTest, CaptionsAndTheUnattendedSettings)
{
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    std::vector<bool> checked;
    // This and the style start at values opposite to the expected ones, so a step that never ran
    // fails the test.
    bool openShown = true;
    gui::TComboBoxStyle style = gui::csDropDown;
    Then([&](TrptHTMLExportDialog& dialog) {
        for (gui::TControl* control : std::initializer_list<gui::TControl*>{
                 dialog.GroupPageRange, dialog.GroupQuality, dialog.StylesCB, dialog.PicsSameCB, dialog.FixWidthCB,
                 dialog.NavigatorCB, dialog.MultipageCB, dialog.BackgrCB, dialog.PicturesL, dialog.OpenAfterCB,
                 dialog.OkB, dialog.CancelB})
            texts.push_back(control->Caption());
        // The four format entries follow the twelve control captions, and the window's caption
        // comes last, which gives the order of the expected list.
        for (int i = 0; i < dialog.PFormatCB->Items()->Count(); ++i)
            texts.push_back(dialog.PFormatCB->Items()->Strings(i));
        texts.push_back(dialog.Caption());
        for (gui::TCheckBox* box : {dialog.NavigatorCB, dialog.MultipageCB, dialog.BackgrCB, dialog.PicsSameCB}) {
            enabled.push_back(box->Enabled());
            checked.push_back(box->Checked());
        }
        openShown = dialog.OpenAfterCB->Visible();
        style = dialog.PFormatCB->Style();
        dialog.CancelB->Click();
    });
    filter_.Unattended = true;
    // Every setting starts opposite to its forced value, so the checks below prove a change.
    filter_.OpenAfterExport = filter_.Navigator = filter_.Multipage = filter_.Background = true;
    filter_.ExportPictures = false;
    EXPECT_EQ(filter_.ShowSettingsDialog(), gui::mrCancel);
    EXPECT_EQ(texts, (std::vector<std::string>{"Page range", "Export settings", "Styles", "All in one folder",
                                               "Fixed width", "Page navigator", "Multipage", "Background",
                                               "Pictures", "Open after export", "OK", "Cancel", "None", "JPEG",
                                               "BMP", "GIF", "Export to HTML table"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(checked, (std::vector<bool>{false, false, false, true}));
    EXPECT_FALSE(openShown);
    EXPECT_EQ(style, gui::csDropDownList);
    // The window was cancelled, yet the forced values are in the filter: they do not depend on OK.
    EXPECT_FALSE(filter_.OpenAfterExport || filter_.Navigator || filter_.Multipage || filter_.Background);
    EXPECT_TRUE(filter_.ExportPictures && filter_.PicsInSameFolder);
}

// Each picture format entry, and the boxes, reach the filter; the save dialog proposes the report's name
// and names the file.
TEST_F(HtmlDialogTest, ChoicesAreStoredAndTheSaveDialogNamesTheFile)
{
    struct Case {
        int format;
        bool pictures, jpeg, gif;
    };
    // Entry 0 only turns pictures off and leaves the JPEG choice as it was; entry 2, BMP, is the
    // state with neither JPEG nor GIF set.
    const Case cases[] = {{0, false, true, false}, {1, true, true, false}, {2, true, false, false},
                          {3, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The filter is shared by all cases, so each starts from the same settings. A page list
        // left from the previous case would open with "Pages:" already chosen and spoil the letter
        // check.
        filter_.PageNumbers.clear();
        filter_.SetFileName("");
        filter_.ExportStyles = true;
        filter_.Multipage = filter_.Navigator = false;
        filter_.ExportPictures = true;
        filter_.SetUseJpeg(true);
        int shownFormat = -1;
        bool pagesChosen = true;
        Then([&](TrptHTMLExportDialog& dialog) {
            shownFormat = dialog.PFormatCB->ItemIndex();
            dialog.PageNumbersE->SetFocus();
            // Pumping lets the focus change take effect before keys are typed, and the later pumps
            // let the typed keys be handled before the state is read.
            driver_.Pump();
            // A letter never reaches the page list; a digit chooses "Pages:".
            driver_.TypeText("x");
            driver_.Pump();
            pagesChosen = dialog.PageNumbersRB->Checked();
            driver_.TypeText("2,4-5");
            driver_.Pump();
            // Clicks toggle: styles go from on to off, multipage and navigator from off to on.
            ClickOn(*dialog.StylesCB);
            ClickOn(*dialog.MultipageCB);
            ClickOn(*dialog.NavigatorCB);
            dialog.PFormatCB->SetItemIndex(c.format);
            ClickOn(*dialog.OkB);
        });
        std::string proposed;
        // Queued before the window opens, because OK leads straight to the save dialog. The
        // proposal is copied before the answer overwrites it.
        dialogs_.Answer<win::FileRequest>(win::IDOK, [&](win::FileRequest& request) {
            proposed = request.fileName;
            request.fileName = "/exports/fan.html";
        });
        EXPECT_EQ(filter_.ShowSettingsDialog(), gui::mrOk);
        // JPEG with pictures on is entry 1, whatever entry the case picks afterwards.
        EXPECT_EQ(shownFormat, 1);
        EXPECT_FALSE(pagesChosen);
        EXPECT_EQ(filter_.PageNumbers, "2,4-5");
        EXPECT_FALSE(filter_.ExportStyles);
        EXPECT_TRUE(filter_.Multipage && filter_.Navigator);
        EXPECT_EQ(filter_.ExportPictures, c.pictures);
        EXPECT_EQ(filter_.UseJpeg(), c.jpeg);
        EXPECT_EQ(filter_.UseGif(), c.gif);
        EXPECT_EQ(proposed, "savings.html");
        EXPECT_EQ(filter_.FileName(), "/exports/fan.html");
    }
}

// A page list the filter holds is shown chosen; F1 shows the help file.
TEST_F(HtmlDialogTest, PageListShownAndF1ShowsTheHelpFile)
{
    filter_.PageNumbers = "2";
    bool pagesShown = false;
    Then([&](TrptHTMLExportDialog& dialog) {
        pagesShown = dialog.PageNumbersRB->Checked() && dialog.PageNumbersE->Text() == "2";
        // Focus sits on an ordinary check box, so F1 is tried away from the page list.
        dialog.StylesCB->SetFocus();
        driver_.Pump();
        driver_.PressKey(win::VK_F1);
        driver_.Pump();
        ClickOn(*dialog.CancelB);
    });
    EXPECT_EQ(filter_.ShowSettingsDialog(), gui::mrCancel);
    EXPECT_TRUE(pagesShown);
    EXPECT_EQ(export_test::HelpPaths(), std::vector<std::string>{report::rptGetAppPath() + "DUVoze.chm"});
}

// With an output stream set, the call returns OK at once; without one, OK in the window still
// yields Cancel if the save dialog is cancelled.
TEST_F(HtmlDialogTest, AStreamShowsNoWindowAndACancelledSaveDialogCancels)
{
    // No step is queued for this half, so a window shown here would have nothing to close it.
    rtl::TStringStream out;
    filter_.OutputStream = &out;
    EXPECT_EQ(filter_.ShowSettingsDialog(), gui::mrOk);
    // Clearing the stream brings the window back for the second half.
    filter_.OutputStream = nullptr;

    Then([](TrptHTMLExportDialog& dialog) { dialog.OkB->Click(); });
    dialogs_.Answer<win::FileRequest>(win::IDCANCEL);
    EXPECT_EQ(filter_.ShowSettingsDialog(), gui::mrCancel);
    // The count covers both halves: the stream asked for no file, and the cancelled dialog was not
    // shown again.
    EXPECT_EQ(dialogs_.Asked<win::FileRequest>().size(), 1u);
    EXPECT_EQ(filter_.FileName(), "");
}

}  // namespace

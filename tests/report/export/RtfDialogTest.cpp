/*
 * Runs the RTF export's settings window without a user and checks what it leaves in the filter.
 * Then queues a step on the virtual clock; ShowSettingsDialog opens the window and returns once
 * the step has clicked OK or Cancel. Steps and save dialog answers must therefore be set up before
 * that call, and results are compared after it.
 */
#include "report/export/rptExportRTF.h"
#include "report/export/rptExportRTFDialog.h"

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
#include "platform/win/testing/TestDriver.h"
#include "report/model/rptReport.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using exporting::TrptRTFExport;
using exporting::TrptRTFExportDialog;

class RtfDialogTest : public export_test::ExportTest {
protected:
    RtfDialogTest()
    {
        driver_.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        report_.FileName = "/reports/fan\\savings.fr3";
        filter_.Report = &report_;
    }

    // The step is due 100 ticks after the present virtual time. It asks for the dialog when it
    // runs and not when it is queued, as the window opens only later. Locals it captures by
    // reference must live until ShowSettingsDialog returns.
    void Then(std::function<void(TrptRTFExportDialog&)> step)
    {
        driver_.At(clock_.TickCount64() + 100, [step = std::move(step)] { step(*exporting::rptRTFExportDialog()); });
    }

    // The order matters: the scripted dialogs come before the service that takes them and the
    // clock before the driver, so that each outlives its user.
    win::ScriptedDialogs dialogs_;
    win::ScopedDialogService dialogService_{dialogs_};
    rtl::VirtualClock clock_{0.0, 10000};
    rtl::ScopedClock installedClock_{clock_};
    win::TestDriver driver_{clock_};
    report_test::Fakes fakes_;
    report::TrptReport report_{nullptr};
    TrptRTFExport filter_{nullptr};
};

TEST_F(RtfDialogTest, CaptionsComeFromTheStringTableAndTheModeListIsReadOnly)
{
    std::vector<std::string> texts;
    // Both start at a value the test does not expect, so it fails if the step never ran.
    bool openShown = true;
    gui::TComboBoxStyle style = gui::csDropDown;
    Then([&](TrptRTFExportDialog& dialog) {
        for (gui::TControl* control : std::initializer_list<gui::TControl*>{
                 dialog.GroupPageRange, dialog.GroupQuality, dialog.PicturesCB, dialog.WCB, dialog.PageBreaksCB,
                 dialog.ContinuousCB, dialog.HeadFootL, dialog.OpenCB, dialog.OkB, dialog.CancelB})
            texts.push_back(control->Caption());
        for (int i = 0; i < dialog.PColontitulCB->Items()->Count(); ++i)
            texts.push_back(dialog.PColontitulCB->Items()->Strings(i));
        texts.push_back(dialog.Caption());
        openShown = dialog.OpenCB->Visible();
        style = dialog.PColontitulCB->Style();
        dialog.CancelB->Click();
    });
    // An unattended filter hides the open box and loses OpenAfterExport, even though the window is
    // cancelled.
    filter_.Unattended = true;
    filter_.OpenAfterExport = true;
    EXPECT_EQ(filter_.ShowSettingsDialog(), gui::mrCancel);
    EXPECT_EQ(texts, (std::vector<std::string>{"Page range", "Export settings", "Pictures", "WYSIWYG", "Page breaks",
                                               "Continuous", "Page Header/Footer", "Open after export", "OK", "Cancel",
                                               "Text", "Header/Footer", "None", "Export to RTF"}));
    EXPECT_FALSE(openShown);
    EXPECT_FALSE(filter_.OpenAfterExport);
    EXPECT_EQ(style, gui::csDropDownList);
}

// The choices reach the filter; "Header/Footer" also leaves the page headers and footers to the first and
// last page; the save dialog proposes the report's name and names the file.
TEST_F(RtfDialogTest, ChoicesAreStoredAndTheSaveDialogNamesTheFile)
{
    filter_.PageNumbers = "2";
    bool pagesShown = false;
    Then([&](TrptRTFExportDialog& dialog) {
        pagesShown = dialog.PageNumbersRB->Checked() && dialog.PageNumbersE->Text() == "2";
        dialog.PicturesCB->SetChecked(false);
        // Item 1 is Header/Footer, after Text at 0; OK turns it into hfPrint and sets the suppress
        // flag.
        dialog.PColontitulCB->SetItemIndex(1);
        dialog.OkB->Click();
    });
    std::string proposed;
    dialogs_.Answer<win::FileRequest>(win::IDOK, [&](win::FileRequest& request) {
        proposed = request.fileName;
        request.fileName = "/exports/fan.rtf";
    });
    EXPECT_EQ(filter_.ShowSettingsDialog(), gui::mrOk);
    EXPECT_TRUE(pagesShown);
    EXPECT_EQ(filter_.PageNumbers, "2");
    EXPECT_FALSE(filter_.ExportPictures);
    EXPECT_EQ(filter_.HeaderFooterMode, exporting::hfPrint);
    EXPECT_TRUE(filter_.SuppressPageHeadersFooters);
    // A backslash separates folders as a slash does: /reports/fan\savings.fr3 is cut to savings
    // and gets the extension rtf.
    EXPECT_EQ(proposed, "savings.rtf");
    EXPECT_EQ(filter_.FileName(), "/exports/fan.rtf");
}

TEST_F(RtfDialogTest, AStreamShowsNoWindowAndACancelledSaveDialogCancels)
{
    rtl::TStringStream out;
    filter_.OutputStream = &out;
    // No step or answer is queued: with a stream to write to, the call returns OK without a
    // window.
    EXPECT_EQ(filter_.ShowSettingsDialog(), gui::mrOk);
    filter_.OutputStream = nullptr;

    Then([](TrptRTFExportDialog& dialog) { dialog.OkB->Click(); });
    // Cancelling here makes the whole call return mrCancel, although OK was clicked in the
    // settings window.
    dialogs_.Answer<win::FileRequest>(win::IDCANCEL);
    EXPECT_EQ(filter_.ShowSettingsDialog(), gui::mrCancel);
    // One request over both calls, so the one with the stream asked for no file.
    EXPECT_EQ(dialogs_.Asked<win::FileRequest>().size(), 1u);
}

}  // namespace

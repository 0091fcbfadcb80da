/*
 * Opens the image export's modal settings window and checks what it offers, what it stores in the
 * filter and how it refuses bad numbers. A test queues its step with Then before calling
 * ShowSettingsDialog, because that call returns only once the window has closed. The step runs on
 * the virtual clock while the window is modal, so it has to click OK or Cancel itself. What it
 * sees goes into locals captured by reference, which the test checks after the call. Save dialogs
 * and error messages go to a scripted service whose records the tests read.
 */
#include "report/export/rptExportImage.h"
#include "report/export/rptExportImageDialog.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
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
#include "tests/support/ControlClicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using exporting::TrptCustomImageExport;
using exporting::TrptIMGExportDialog;

// The settings window the picture filters show, driven by clicks and keys while it is modal.
class ImageDialogTest : public export_test::ExportTest {
protected:
    ImageDialogTest()
    {
        driver_.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        // Both kinds of separator stand before the name: the proposal "savings.jpg" expected
        // further down shows the path cut at the backslash and the extension replaced.
        report_.FileName = "/reports/fan\\savings.fr3";
    }

    void Then(std::function<void(TrptIMGExportDialog&)> step)
    {
        // Steps are 100 ticks apart, counted from the last queued step or from now, whichever is
        // later. At tick 10000 the first is due at 10100 and a second queued straight after it at
        // 10200.
        nextStep_ = std::max(nextStep_, clock_.TickCount64()) + 100;
        // The window is looked up when the step runs, not when it is queued, since it does not
        // exist yet at that point.
        driver_.At(nextStep_, [step = std::move(step)] { step(*exporting::rptIMGExportDialog()); });
    }
    void ClickOn(gui::TControl& control)
    {
        testsupport::ClickOn(driver_, control);
    }

    // The order matters: each scoped installer and the driver come after the object they refer to,
    // so they are destroyed before it.
    win::ScriptedDialogs dialogs_;
    win::ScopedDialogService dialogService_{dialogs_};
    rtl::VirtualClock clock_{0.0, 10000};
    rtl::ScopedClock installedClock_{clock_};
    win::TestDriver driver_{clock_};
    report_test::Fakes fakes_;
    report::TrptReport report_{nullptr};

private:
    std::uint64_t nextStep_ = 0;
};

// What each format offers: monochrome except GIF, quality only for JPEG; an export run for another
// component neither offers separate files nor asks for a file name.
TEST_F(ImageDialogTest, EachFormatOffersItsSettings)
{
    exporting::TrptBMPExport bmp(nullptr);
    exporting::TrptJPEGExport jpeg(nullptr);
    exporting::TrptTIFFExport tiff(nullptr);
    exporting::TrptGIFExport gif(nullptr);
    struct Case {
        TrptCustomImageExport* filter;
        bool mono;
        bool quality;
    };
    for (const Case& c : {Case{&bmp, true, false}, Case{&jpeg, true, true}, Case{&tiff, true, false},
                          Case{&gif, false, false}}) {
        SCOPED_TRACE(c.filter->ClassName());
        // The separate-files flags start as the opposite of what is expected and the captions
        // start empty, so a step that did not run cannot pass.
        bool mono = false, quality = false, separateShown = true, separateChecked = true;
        std::vector<std::string> captions;
        Then([&](TrptIMGExportDialog& dialog) {
            mono = dialog.Mono->Enabled();
            quality = dialog.Quality->Enabled();
            separateShown = dialog.SeparateCB->Visible();
            separateChecked = dialog.SeparateCB->Checked();
            // The expected list below follows this order, with the window's own caption last.
            for (gui::TControl* control : std::initializer_list<gui::TControl*>{
                     dialog.GroupPageRange, dialog.PageNumbersRB, dialog.GroupBox1, dialog.SeparateCB, dialog.Mono,
                     dialog.CropPage, dialog.Label2, dialog.Label1, dialog.OK, dialog.Cancel})
                captions.push_back(control->Caption());
            captions.push_back(dialog.Caption());
            ClickOn(*dialog.Cancel);
        });
        c.filter->Report = &report_;
        c.filter->Unattended = true;
        EXPECT_EQ(c.filter->ShowSettingsDialog(), gui::mrCancel);
        EXPECT_EQ(mono, c.mono);
        EXPECT_EQ(quality, c.quality);
        EXPECT_FALSE(separateShown);
        EXPECT_FALSE(separateChecked);
        EXPECT_EQ(captions, (std::vector<std::string>{"Page range", "Pages:", "Image settings", "Separate files",
                                                      "Monochrome", "Crop pages", "JPEG quality", "Resolution (dpi)",
                                                      "OK", "Cancel", "Export Settings"}));
    }
    EXPECT_TRUE(dialogs_.Asked<win::FileRequest>().empty());
}

TEST_F(ImageDialogTest, ChoicesAreStoredAndTheSaveDialogNamesTheFile)
{
    exporting::TrptJPEGExport filter(nullptr);
    filter.Report = &report_;
    filter.SetDefaultPath("/exports");
    std::string typed;
    // Starts true so that the false expected below can only come from the step.
    bool pagesChosen = true;
    Then([&](TrptIMGExportDialog& dialog) {
        dialog.PageNumbersE->SetFocus();
        driver_.Pump();
        // A letter never reaches the page list; a digit chooses "Pages:".
        driver_.TypeText("x");
        driver_.Pump();
        // Read between the two inputs: the button is still unchecked after the letter, and the
        // text ends as "2-3", not "x2-3".
        pagesChosen = dialog.PageNumbersRB->Checked();
        driver_.TypeText("2-3");
        driver_.Pump();
        typed = dialog.PageNumbersE->Text();
        ClickOn(*dialog.CropPage);
        // The box starts checked here, so one click clears it and SeparateFiles ends false.
        ClickOn(*dialog.SeparateCB);
        dialog.Quality->SetText("55");
        dialog.Resolution->SetText("192");
        ClickOn(*dialog.OK);
    });
    std::string proposed, initialDir;
    // Scripted beforehand, because the request arrives while ShowSettingsDialog is still running.
    // The proposal is copied before fileName is overwritten with the answer.
    dialogs_.Answer<win::FileRequest>(win::IDOK, [&](win::FileRequest& request) {
        proposed = request.fileName;
        initialDir = request.initialDir;
        request.fileName = "/exports/fan.jpg";
    });
    EXPECT_EQ(filter.ShowSettingsDialog(), gui::mrOk);
    EXPECT_FALSE(pagesChosen);
    EXPECT_EQ(typed, "2-3");
    EXPECT_EQ(filter.PageNumbers, "2-3");
    EXPECT_FALSE(filter.CurrentPageOnly);
    EXPECT_TRUE(filter.CropImages());
    EXPECT_FALSE(filter.SeparateFiles);
    EXPECT_EQ(filter.JPEGQuality(), 55);
    EXPECT_EQ(filter.ImageDpi, 192);
    EXPECT_EQ(proposed, "savings.jpg");
    // The folder comes from the default path, not from the report's own "/reports".
    EXPECT_EQ(initialDir, "/exports");
    EXPECT_EQ(filter.FileName(), "/exports/fan.jpg");
}

// The window is shown also when the picture goes to a stream, which needs no file name.
TEST_F(ImageDialogTest, AStreamNeedsNoFileName)
{
    exporting::TrptTIFFExport filter(nullptr);
    rtl::TStringStream out;
    filter.OutputStream = &out;
    bool shown = false;
    Then([&](TrptIMGExportDialog& dialog) {
        shown = dialog.Visible();
        ClickOn(*dialog.OK);
    });
    EXPECT_EQ(filter.ShowSettingsDialog(), gui::mrOk);
    EXPECT_TRUE(shown);
    // OK was clicked, not Cancel, so the missing request is due to the stream.
    EXPECT_TRUE(dialogs_.Asked<win::FileRequest>().empty());
}

// A resolution or quality that is no number, or a resolution out of range, is shown as an error and the
// window stays until the values are right; cancelling the save dialog cancels the export.
TEST_F(ImageDialogTest, WrongNumbersKeepTheWindowOpen)
{
    exporting::TrptBMPExport filter(nullptr);
    std::vector<bool> stillOpen;
    Then([&](TrptIMGExportDialog& dialog) {
        // One step can try all four values because a refused one leaves the window open; only 150
        // closes it.
        for (const char* resolution : {"abc", "0", "7000", "150"}) {
            dialog.Resolution->SetText(resolution);
            ClickOn(*dialog.OK);
            // The window pointer is tested first, so that ModalResult is not asked of a window
            // that is gone.
            stillOpen.push_back(exporting::rptIMGExportDialog() && dialog.ModalResult() == gui::mrNone);
        }
    });
    // Reached only after 150 is accepted; it turns the clicked OK into mrCancel.
    dialogs_.Answer<win::FileRequest>(win::IDCANCEL);
    EXPECT_EQ(filter.ShowSettingsDialog(), gui::mrCancel);
    EXPECT_EQ(stillOpen, (std::vector<bool>{true, true, true, false}));
    // One message for each refused value; the save request is not counted here. It is an ASSERT
    // because the lines below index these entries.
    ASSERT_EQ(dialogs_.Asked().size(), 3u);
    EXPECT_NE(dialogs_.Asked()[0].text.find("abc"), std::string::npos) << dialogs_.Asked()[0].text;
    EXPECT_NE(dialogs_.Asked()[1].text.find("Resolution 0 dpi"), std::string::npos);
    EXPECT_NE(dialogs_.Asked()[2].text.find("Resolution 7000 dpi"), std::string::npos);
    // The filter holds the accepted value even though the save dialog was cancelled.
    EXPECT_EQ(filter.ImageDpi, 150);
}

}  // namespace

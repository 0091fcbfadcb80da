// Picture exports driven by the report's prepared pages, as the program runs them.

#include "platform/gui/controls/Button.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/win/testing/TestDriver.h"
#include "report/export/Exporting.h"
#include "report/export/rptExportImage.h"
#include "report/export/rptExportImageDialog.h"
#include "tests/report/PreparedPages.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// Runs a prepared three-page report through its own Export call with a JPEG filter, and judges the
// result by the files left in a scratch folder. The constructor turns off the filter's windows and
// sets the target name, so a test can export at once; the dialog test turns the settings window
// back on and scripts the answers. The fixture shares one filter and one folder within a test, so
// a test that exports repeatedly must empty the folder between runs.
class ImageExportRunTest : public report_test::PreparedPagesTest {
protected:
    ImageExportRunTest()
    {
        exporting::initialize();
        Prepare(3);
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        filter.SetFileName(folder.Path("/r.jpg"));
    }
    // Runs before the members are destroyed, so the filter still exists during finalize, just as
    // it already existed when the constructor called initialize.
    ~ImageExportRunTest() override { exporting::finalize(); }

    testsupport::ScratchFolder folder;
    exporting::TrptJPEGExport filter{nullptr};
};

TEST_F(ImageExportRunTest, ThePageRangeGivesFilesNumberedByThePagesBegun)
{
    struct Case {
        const char* pageNumbers;
        int files;
    };
    // Numbers count exported pages, not report pages: "2-3" must give r.1.jpg and r.2.jpg, and "3"
    // only r.1.jpg.
    for (const Case& c : {Case{"", 3}, Case{"2-3", 2}, Case{"3", 1}}) {
        SCOPED_TRACE(c.pageNumbers);
        // Files from the previous range would otherwise satisfy or break the existence checks
        // below.
        std::filesystem::remove_all(folder.Folder());
        std::filesystem::create_directory(folder.Folder());
        filter.PageNumbers = c.pageNumbers;
        ASSERT_TRUE(report->Export(&filter));
        const std::string size = std::to_string(std::lround(page->Width())) + " " + std::to_string(std::lround(page->Height()));
        // All three names are checked each time, so a surplus file fails as well as a missing one.
        for (int n = 1; n <= 3; ++n) {
            const std::string name = folder.Path("/r." + std::to_string(n) + ".jpg");
            ASSERT_EQ(std::filesystem::exists(name), n <= c.files) << name;
            if (n <= c.files) {
                EXPECT_EQ(testsupport::RunTool({"identify", "-format", "%m %w %h", name}).output, "JPEG " + size);
            }
        }
    }
}

}  // namespace

namespace {

// With its settings window: a save dialog cancelled after OK exports nothing.
TEST_F(ImageExportRunTest, ACancelledSaveDialogExportsNothing)
{
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService service{dialogs};
    rtl::VirtualClock clock{0.0, 10000};
    rtl::ScopedClock installed{clock};
    win::TestDriver driver{clock};
    driver.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
    // Scheduled ahead of Export because the window is up only during that call; the lambda looks
    // the dialog up when it fires.
    driver.At(100, [] { exporting::rptIMGExportDialog()->OK->Click(); });
    dialogs.Answer<win::FileRequest>(win::IDCANCEL);
    filter.SetShowDialog(true);
    EXPECT_FALSE(report->Export(&filter));
    // Shows that OK did reach the save dialog, so the false result comes from its cancellation.
    EXPECT_EQ(dialogs.Asked<win::FileRequest>().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Folder()));
}

}  // namespace

// A report whose script never ends, prepared on a real screen: a private Xvfb, the progress window's
// Cancel clicked by xdotool while the script loops. The click has to get through to the window and stop
// the script, so that preparing returns.

#include "platform/gui/core/Screen.h"
#include "platform/rtl/Streams.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "tests/report/ReportOnScreen.h"
#include "tests/report/ScriptedReport.h"
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

class ScriptCancelOnScreenTest : public report_test::ReportOnScreenTest {
protected:
    ScriptCancelOnScreenTest() : ReportOnScreenTest({"xdotool"}) {}
    void ReleaseReports() override { report_.reset(); }

    std::unique_ptr<report::TrptReport> report_;
};

TEST_F(ScriptCancelOnScreenTest, CancelInTheProgressWindowStopsALoopingScript)
{
    struct Case {
        const char* language;
        const char* script;
    };
    const Case cases[] = {
        {"ZododuVudizu", "begin while True do ; end."},
        {"ZododuVudizu", "var i: Integer; begin for i := 0 to 2000000000 do i := i - 1 end."},
        {"JScript", "while (1) { }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        report_ = std::make_unique<report::TrptReport>(nullptr);
        rtl::TStringStream stream(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><TrptReport Version=\"4.6.5\">"
            + report_test::PageXml("Page1", report_test::TitleXml("Title1", "Memo1", "Looping")) + "</TrptReport>");
        report_->LoadFromStream(stream);
        ASSERT_EQ(report_->Errors().Count(), 0) << report_->Errors().Text();
        report_->EngineOptions()->NewSilentMode = report::simSilent;
        report_->SetOldStyleProgress(true);
        report_->SetShowProgress(true);
        report_->SetScriptLanguage(c.language);
        report_->ScriptText()->SetText(c.script);

        // The borderless box is centred on the screen; its Cancel lies at (100, 64), 75 x 25.
        const int x = (gui::Screen()->Width() - 271) / 2 + 100 + 37;
        const int y = (gui::Screen()->Height() - 101) / 2 + 64 + 12;
        std::atomic<bool> prepared{false};
        std::thread clicker([&] {
            // Clicks until preparing has returned: clicks before the box shows land on the empty screen.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!prepared && std::chrono::steady_clock::now() < deadline)
                testsupport::RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
        });
        report_->PrepareReport();
        prepared = true;
        clicker.join();
        EXPECT_TRUE(report_->Terminated());
        report_.reset();
    }
}

}  // namespace

// The preview window of a three-page report on a real screen: a private Xvfb, keys and the wheel sent by
// xdotool. The window is found by its title; End shows the last page in the status bar, and Ctrl with a
// wheel step changes the zoom box.

#include "report/preview/rptPreviewForm.h"

#include "platform/gui/controls/StatusBar.h"
#include "platform/gui/core/Application.h"
#include "report/preview/rptCtrls.h"
#include "tests/report/FlowReport.h"
#include "tests/report/ReportOnScreen.h"
#include "tests/support/OnScreenGui.h"
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

class PreviewOnScreenTest : public report_test::ReportOnScreenTest {
protected:
    PreviewOnScreenTest() : ReportOnScreenTest({"xdotool", "xwininfo"}) {}
    void ReleaseReports() override
    {
        if (flow_)
            delete dynamic_cast<report::TrptPreviewForm*>(flow_->report->PreviewForm());
        flow_.reset();
    }

    static bool PumpUntil(const std::function<bool()>& done) { return testsupport::OnScreenGui::PumpUntil(done); }

    std::unique_ptr<report_test::FlowReport> flow_;
};

TEST_F(PreviewOnScreenTest, TheLastPageAndTheWheelZoomReachTheWindow)
{
    // Two full pages and a short third.
    flow_ = std::make_unique<report_test::FlowReport>(2 * 48 + 10);
    report::TrptReport& report = *flow_->report;
    ASSERT_TRUE(flow_->loaded);
    report.PreviewOptions()->Modal = false;
    report.PreviewOptions()->Maximized = false;
    report.ShowReport();
    auto* window = dynamic_cast<report::TrptPreviewForm*>(report.PreviewForm());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return window->PreviewControl()->PageCount() == 3 && !window->PreviewControl()->Running(); }));

    const auto found = testsupport::RunTool({"xwininfo", "-name", "Preview"});
    EXPECT_EQ(found.exitCode, 0) << found.output;
    EXPECT_NE(found.output.find("\"Preview\""), std::string::npos) << found.output;

    const auto search = testsupport::RunTool({"xdotool", "search", "--name", "^Preview$"});
    ASSERT_EQ(search.exitCode, 0) << search.output;
    const std::string xid = search.output.substr(0, search.output.find('\n'));
    testsupport::RunTool({"xdotool", "windowfocus", "--sync", xid});
    testsupport::RunTool({"xdotool", "key", "--window", xid, "End"});
    EXPECT_TRUE(PumpUntil([&] { return window->StatusBar->Panel(0)->Text() == "Page 3 of 3"; }))
        << window->StatusBar->Panel(0)->Text();

    const std::string zoom = window->ZoomCB->Text();
    testsupport::RunTool({"xdotool", "mousemove", "--window", xid, "300", "200"});
    testsupport::RunTool({"xdotool", "keydown", "ctrl", "click", "4", "keyup", "ctrl"});
    EXPECT_TRUE(PumpUntil([&] { return window->ZoomCB->Text() != zoom; })) << zoom;
}

}  // namespace

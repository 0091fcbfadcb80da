// A click on a view in the preview: the view's own script procedure gets the view, the button, the
// keys and the modified flag it may set, then the report's handler of that kind of click.

#include "report/model/views/rptMemoView.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Clicks are fired straight at the report, without a window. A fake script engine plays the view's
// procedure and a recorder plays the application's handler; both work on one modified flag, so the
// cases show whose value survives.
class PreviewClickTest : public report_test::ReportTest {
protected:
    report_test::Fakes fakes;
};

// Click overwrites the flag with modify, while DblClick leaves it as it came; the expected results
// rest on that difference.
struct Handlers {
    std::vector<std::string> calls;
    bool modify = false;
    void Click(report::TrptView* view, gui::TMouseButton button, gui::TShiftState shift, bool& modified)
    {
        // The flag is written down before it is overwritten, so the text shows what the script
        // left in it.
        calls.push_back("click " + view->Name() + " " + std::to_string(button) + " " + std::to_string(shift) + " "
                        + std::to_string(modified));
        modified = modify;
    }
    void DblClick(report::TrptView* view, gui::TMouseButton, gui::TShiftState, bool&)
    {
        calls.push_back("double " + view->Name());
    }
};

TEST_F(PreviewClickTest, TheViewsProcedureRunsBeforeTheReportsHandler)
{
    report::TrptReport report(nullptr);
    auto* view = new report::TrptMemoView(&report);
    view->SetName("Total");
    view->OnPreviewClick = "TotalClick";
    view->OnPreviewDblClick = "TotalDblClick";
    Handlers handlers;
    report.OnClickObject = rtl::MethodOf<&Handlers::Click>(&handlers);
    report.OnDblClickObject = rtl::MethodOf<&Handlers::DblClick>(&handlers);

    // The procedure sees the view, the button and the keys, and may mark the view modified.
    std::vector<std::string> passed;
    bool scriptModifies = false;
    // The lambda captures by reference, so the loop below changes its answer by assigning
    // scriptModifies before each click.
    fakes.script->call = [&](const std::string&, rtl::Variant* given) {
        if (!given)
            return;
        rtl::Variant& params = *given;
        // The view travels as an integer holding its address; comparing it here gives a plain 1,
        // so the expected text does not depend on the address.
        passed.push_back(std::to_string(params.GetElement({0}).ToInt64() == std::int64_t(std::intptr_t(view))) + " "
                         + std::to_string(params.GetElement({1}).ToInt64()) + " "
                         + std::to_string(params.GetElement({2}).ToInt64()) + " "
                         + std::to_string(params.GetElement({3}).ToBoolean()));
        params.SetElement({3}, rtl::Variant(scriptModifies));
    };
    // In the second row the script sets the flag, the handler sees 1 and overwrites it with false.
    // In the fourth the script sets it and DblClick does not touch it, so true remains.
    const struct {
        bool doubleClick;
        bool scriptModifies;
        bool handlerModifies;
        const char* procedure;
        const char* handler;
        bool modified;
    } cases[] = {
        {false, false, false, "Script.CallParams TotalClick", "click Total 1 3 0", false},
        {false, true, false, "Script.CallParams TotalClick", "click Total 1 3 1", false},
        {false, false, true, "Script.CallParams TotalClick", "click Total 1 3 0", true},
        {true, true, false, "Script.CallParams TotalDblClick", "double Total", true},
    };
    for (const auto& c : cases) {
        fakes.log.calls.clear();
        handlers.calls.clear();
        passed.clear();
        scriptModifies = c.scriptModifies;
        handlers.modify = c.handlerModifies;
        bool modified = false;
        // Shift counts 1 and Alt 2, hence the 3 in both records; the right button is written as 1.
        report.FirePreviewClick(view, gui::mbRight, gui::With(gui::With(0, gui::ssShift), gui::ssAlt), modified,
                                c.doubleClick);
        EXPECT_EQ(fakes.log.calls, std::vector<std::string>{c.procedure});
        EXPECT_EQ(handlers.calls, std::vector<std::string>{c.handler});
        EXPECT_EQ(passed, std::vector<std::string>{"1 1 3 0"});
        EXPECT_EQ(modified, c.modified);
    }
    EXPECT_EQ(report::rptShiftToInteger(gui::With(gui::With(0, gui::ssCtrl), gui::ssDouble)), 4 + 64);
}

}  // namespace

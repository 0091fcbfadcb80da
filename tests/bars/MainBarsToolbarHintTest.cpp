// Hints of the main window's toolbar buttons: a button the mouse rests on shows its short hint and shortcut
// after the hint delay, 20 pixels below the cursor; a disabled one only while the manager shows hints of
// disabled items; one without a hint, or one the mouse left before the delay, shows none; one that does an
// action's work shows the hint the action's handler leaves.

#include "tests/bars/support/MainBarsFixture.h"

#include "bars/controls/uxBarHintWindow.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/gui/core/Action.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace barstest {
namespace {

class MainBarsToolbarHintTest : public MainBarsFixture {
protected:
    void SetUp() override
    {
        MainBarsFixture::SetUp();
        open = ToolbarLink("OpenProject");
        ASSERT_NE(open, nullptr);
        toolbar = manager->Bars()->GetBarAt(1)->GetBarControl();
        open->Item()->SetHint("Open Project|Opens a saved estimate");
        open->Item()->SetShortCut(gui::scCtrl | 'O');
        manager->SetShowShortCutInHint(true);
    }

    bars::TuxBarHintWindow* hintWindow() const { return bars::uxBarHintWindow(); }
    bool Shown() const { return hintWindow() && hintWindow()->IsHintShowing(); }
    std::string ShownText() const
    {
        auto* info = Shown() ? dynamic_cast<bars::TuxBarHintViewInfo*>(hintWindow()->ViewInfo()) : nullptr;
        return info ? info->Text() : std::string("<none>");
    }
    // Rests the mouse on the middle of the button; answers the cursor's screen position.
    win::POINT HoverOpen()
    {
        const win::RECT item = open->ItemRect();
        win::POINT point{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        driver.MouseMove(toolbar->Handle(), point.x, point.y);
        driver.Pump();
        win::ClientToScreen(toolbar->Handle(), &point);
        return point;
    }

    bars::TuxBarItemLink* open = nullptr;
    bars::TCustomuxBarControl* toolbar = nullptr;
};

TEST_F(MainBarsToolbarHintTest, AButtonTheMouseRestsOnShowsItsShortHintBelowTheCursorAfterTheDelay)
{
    const win::POINT cursor = HoverOpen();
    ASSERT_EQ(toolbar->GetSelectedControl(), open->Control());
    ASSERT_NE(hintWindow(), nullptr);
    const int pause = hintWindow()->HintPause();
    driver.AdvanceBy(std::uint64_t(pause - 1));
    EXPECT_FALSE(Shown()) << "not before the delay";
    driver.AdvanceBy(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(ShownText(), "Open Project" + bars::uxBarShortCutSuffix(gui::scCtrl | 'O'));
    EXPECT_EQ(hintWindow()->Left(), cursor.x);
    EXPECT_EQ(hintWindow()->Top(), cursor.y + 20);
}

TEST_F(MainBarsToolbarHintTest, ADisabledButtonShowsItsHintOnlyWhenTheManagerSaysSoAndNoneWithoutAHintOrLeftEarly)
{
    const std::string full = "Open Project" + bars::uxBarShortCutSuffix(gui::scCtrl | 'O');
    struct Case {
        const char* what;
        const char* hint;
        bool enabled;
        bool hintsForDisabled;
        bool leaves;
        std::string shown;
    };
    const Case cases[] = {
        {"disabled, hints for disabled items on", "Open Project", false, true, false, full},
        {"disabled, hints for disabled items off", "Open Project", false, false, false, "<none>"},
        {"without a hint, though it has a shortcut", "", true, true, false, "<none>"},
        {"left before the delay", "Open Project", true, true, true, "<none>"},
    };
    for (const Case& c : cases) {
        open->Item()->SetHint(c.hint);
        open->Item()->SetEnabled(c.enabled);
        manager->SetShowHintForDisabledItems(c.hintsForDisabled);
        HoverOpen();
        driver.AdvanceBy(std::uint64_t(hintWindow()->HintPause() / 2));
        if (c.leaves) {
            driver.MouseMove(window->Handle(), 5, window->ClientHeight() - 5);
            driver.Pump();
        }
        driver.AdvanceBy(std::uint64_t(hintWindow()->HintPause()));
        EXPECT_EQ(ShownText(), c.shown) << c.what;
        // Away from the bar and past any hint before the next case, so the button is entered anew.
        driver.MouseMove(window->Handle(), 5, window->ClientHeight() - 5);
        driver.Pump();
        manager->CancelHint();
    }
}

// An action's hint handler: it may put its own text in place of the hint or refuse it.
struct HintHandler {
    void Hint(std::string& text, bool& canShow)
    {
        if (!replacement.empty()) {
            text = replacement;
        }
        canShow = allow;
    }
    std::string replacement;
    bool allow = true;
};

// A button that does its action's work shows the action's hint, as its handler leaves it.
TEST_F(MainBarsToolbarHintTest, AButtonOfAnActionShowsTheActionsHintAsItsHandlerLeavesIt)
{
    auto* action = new gui::TAction(window.get());
    action->SetCaption("Open Project");
    action->SetHint("Open a saved project|Reads a project file");
    HintHandler handler;
    action->OnHint = gui::THintEvent::Of<&HintHandler::Hint>(&handler);
    open->Item()->SetAction(action);
    open->Item()->SetShortCut(0);
    struct Case {
        const char* what;
        std::string replacement;
        bool allow;
        std::string shown;
    };
    const Case cases[] = {
        {"the handler lets it be", "", true, "Open a saved project"},
        {"the handler puts its own text", "Opens the last estimate", true, "Opens the last estimate"},
        {"the handler refuses it", "", false, "<none>"},
    };
    for (const Case& c : cases) {
        handler.replacement = c.replacement;
        handler.allow = c.allow;
        HoverOpen();
        driver.AdvanceBy(std::uint64_t(hintWindow()->HintPause()));
        EXPECT_EQ(ShownText(), c.shown) << c.what;
        // Away from the bar, and the bar notices it, before the button is entered anew.
        driver.MouseMove(window->Handle(), 5, window->ClientHeight() - 5);
        driver.AdvanceBy(std::uint64_t(hintWindow()->HintPause()));
        manager->CancelHint();
    }
}

}  // namespace
}  // namespace barstest

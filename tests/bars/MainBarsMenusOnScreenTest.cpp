// The main window's "&File" menu on a real screen, driven by xdotool: a click on the title shows the menu
// as an X window of its own just below the title and Escape takes it off the screen; Down opens it again
// and Return runs the first command's handler and closes it.

#include "tests/bars/support/MainBarsOnScreen.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

using MainBarsMenusOnScreenTest = MainBarsOnScreenTest;

TEST_F(MainBarsMenusOnScreenTest, TheFileMenuIsAWindowBelowItsTitleThatGoesOnEscapeAndRunsACommandOnReturn)
{
    ASSERT_NO_FATAL_FAILURE(ShowMainWindow());
    const win::RECT title = mainMenu->ItemLinks()->At(0)->ItemRect();
    win::POINT below{title.left, title.bottom};
    win::ClientToScreen(mainMenu->Handle(), &below);

    ClickAt(mainMenu->Handle(), Middle(title));
    ASSERT_TRUE(PumpUntil([&] { return OpenFileMenu() != nullptr; })) << "the menu never opened";
    const win::RECT bounds = ScreenRect(OpenFileMenu()->Handle());
    EXPECT_EQ(bounds.left, below.x);
    EXPECT_EQ(bounds.top, below.y);
    EXPECT_TRUE(PumpUntil([&] { return RootHasChildAt(bounds); })) << "no window of the screen's root has the menu's place";

    testsupport::RunTool({"xdotool", "key", "Escape"});
    EXPECT_TRUE(PumpUntil([&] { return OpenFileMenu() == nullptr; })) << "Escape left the menu open";
    EXPECT_TRUE(PumpUntil([&] { return !RootHasChildAt(bounds); })) << "the menu's window stayed on the screen";

    // The title stays selected: Down opens its menu again with the first command selected.
    testsupport::RunTool({"xdotool", "key", "Down"});
    ASSERT_TRUE(PumpUntil([&] { return OpenFileMenu() != nullptr; })) << "Down did not open the menu again";
    const win::RECT again = ScreenRect(OpenFileMenu()->Handle());
    EXPECT_TRUE(PumpUntil([&] { return RootHasChildAt(again); }));
    testsupport::RunTool({"xdotool", "key", "Return"});
    EXPECT_TRUE(PumpUntil([&] { return window->clicks == std::vector<std::string>{"NewProjectClick"}; }))
        << window->clicks.size() << " handlers ran";
    EXPECT_TRUE(PumpUntil([&] { return OpenFileMenu() == nullptr && !RootHasChildAt(again); }))
        << "the command leaves the menu on the screen";
}

}  // namespace
}  // namespace barstest

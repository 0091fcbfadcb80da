#pragma once
// The main window's bars on a real screen: the window read from tests/fixtures/bars/main-bars.form, shown
// and mapped by the X server, its manager, its main menu bar and the "&File" title.

#include "tests/bars/support/MainBarsForm.h"
#include "tests/bars/support/OnScreenBars.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace barstest {

class MainBarsOnScreenTest : public OnScreenBarTest {
protected:
    void SetUp() override
    {
        OnScreenBarTest::SetUp();
        if (!IsSkipped() && !testsupport::FindProgram("xwininfo")) {
            GTEST_SKIP() << "xwininfo is not installed";
        }
    }
    void TearDown() override
    {
        window.reset();
        reader.reset();
        OnScreenBarTest::TearDown();
    }

    // Reads the window and shows it; fails the test when it never reaches the screen.
    void ShowMainWindow()
    {
        reader = std::make_unique<MainBarsReader>();
        window = reader->Read();
        ASSERT_TRUE(ShowOnScreen(window.get())) << "the main window never reached the screen";
        manager = bars::uxBarManagerOwnedBy(window.get());
        ASSERT_NE(manager, nullptr);
        mainMenu = manager->Bars()->GetBarAt(0)->GetBarControl();
        file = dynamic_cast<bars::TuxBarSubItem*>(window->FindComponent("uxBarSubItem1"));
        ASSERT_NE(file, nullptr);
    }
    // The "&File" menu when it is open on the screen; null otherwise.
    bars::TuxBarSubMenuControl* OpenFileMenu() const
    {
        auto* menu = dynamic_cast<bars::TuxBarSubMenuControl*>(file->ItemLinks()->BarControl());
        return menu && menu->HandleAllocated() && win::IsWindowVisible(menu->Handle()) ? menu : nullptr;
    }

    std::unique_ptr<MainBarsReader> reader;
    std::unique_ptr<TMainBarsForm> window;
    bars::TuxBarManager* manager = nullptr;
    bars::TCustomuxBarControl* mainMenu = nullptr;
    bars::TuxBarSubItem* file = nullptr;
};

}  // namespace barstest

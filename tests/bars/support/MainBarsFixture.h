#pragma once
// The main window's bars on the virtual clock: the window read from tests/fixtures/bars/main-bars.form and
// shown, its manager, and the main menu bar's control.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/MainBarsForm.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {

class MainBarsFixture : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        window = reader.Read();
        window->Show();
        driver.Pump();
        manager = bars::uxBarManagerOwnedBy(window.get());
        ASSERT_NE(manager, nullptr);
        mainMenu = manager->Bars()->GetBarAt(0)->GetBarControl();
        ASSERT_NE(mainMenu, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        BarsTest::TearDown();
    }
    // The main menu's title of that name.
    bars::TuxBarSubItem* Title(const char* name) const
    {
        return dynamic_cast<bars::TuxBarSubItem*>(window->FindComponent(name));
    }
    // The title's link on the main menu bar.
    bars::TuxBarItemLink* TitleLink(const char* name) const
    {
        bars::TuxBarItemLinks* links = mainMenu->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            if (links->At(i)->Item() == Title(name)) {
                return links->At(i);
            }
        }
        return nullptr;
    }
    // The "Menubar" toolbar's link of the item of that name.
    bars::TuxBarItemLink* ToolbarLink(const char* name) const
    {
        bars::TuxBarItemLinks* links = manager->Bars()->GetBarAt(1)->GetBarControl()->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            if (links->At(i)->Item() == window->FindComponent(name)) {
                return links->At(i);
            }
        }
        return nullptr;
    }

    // A toolbar of the named items floating at (200, 300).
    bars::TuxBar* AddFloatingToolbar(const std::string& caption, const std::vector<std::string>& names)
    {
        bars::TuxBar* bar = manager->Bars()->AddBar();
        bar->SetCaption(caption);
        for (const std::string& name : names) {
            bar->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent(name)));
        }
        bar->SetDockingStyle(bars::dsNone);
        bar->SetFloatLeft(200);
        bar->SetFloatTop(300);
        bar->SetVisible(true);
        driver.Pump();
        return bar;
    }

    MainBarsReader reader;
    std::unique_ptr<TMainBarsForm> window;
    bars::TuxBarManager* manager = nullptr;
    bars::TCustomuxBarControl* mainMenu = nullptr;
};

}  // namespace barstest

// The quick popup at a toolbar's mark: a toolbar whose links all fit offers only "&Add or Remove Buttons",
// whose menu lists every link of the toolbar checked while it shows; a click shows or hides the link at
// once and leaves the menu open; "&Customize..." comes last, for a manager that may be customised.

#include "tests/bars/support/CustomizingWindowStub.h"
#include "tests/bars/support/MainBarsFixture.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/uxBarButtonItems.h"
#include "bars/model/uxBarItemLinks.h"
#include "bars/model/uxBarManager.h"
#include "bars/model/uxBarSubItems.h"
#include "bars/model/uxBars.h"

#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

class BarQuickCustomizingTest : public MainBarsFixture {
protected:
    void SetUp() override
    {
        MainBarsFixture::SetUp();
        installed = std::make_unique<ScopedCustomizingWindow>(&customizingWindow);
        bar = AddFloatingToolbar("Custom 1", {"btnHomePage", "BtnCalc"});
        toolbar = dynamic_cast<bars::TuxBarControl*>(bar->GetBarControl());
    }
    void TearDown() override
    {
        if (toolbar && bars::uxBarControlExists(toolbar)) {
            toolbar->SetMarkState(0);
        }
        driver.Pump();
        installed.reset();
        MainBarsFixture::TearDown();
    }

    // The entries of the links, "-" before one that begins a group, "[x]" before a checked one and
    // "(off)" after a disabled one.
    static std::vector<std::string> Entries(bars::TuxBarItemLinks* links)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < links->Count(); ++i) {
            bars::TuxBarItem* item = links->At(i)->Item();
            auto* button = dynamic_cast<bars::TuxBarButton*>(item);
            entries.push_back(std::string(links->At(i)->OwnBeginGroup() && i ? "-" : "")
                              + (button && button->Down() ? "[x]" : "") + item->Caption()
                              + (item->Enabled() ? "" : " (off)"));
        }
        return entries;
    }
    bars::TuxBarControl* OpenQuickPopup()
    {
        toolbar->SetMarkState(2);
        driver.Pump();
        return toolbar->QuickPopup();
    }
    void ClickOn(bars::TuxBarItemLink* link)
    {
        bars::TuxBarItemControl* control = link->Control();
        ASSERT_NE(control, nullptr) << link->Item()->Caption() << " is not shown";
        const win::RECT rect = link->ItemRect();
        const win::HWND handle = control->ParentBarControl()->Handle();
        driver.Click(handle, win::TestDriver::Button::Left, (rect.left + rect.right) / 2,
                     (rect.top + rect.bottom) / 2);
        driver.Pump();
    }

    CustomizingWindowStub customizingWindow;
    std::unique_ptr<ScopedCustomizingWindow> installed;
    bars::TuxBar* bar = nullptr;
    bars::TuxBarControl* toolbar = nullptr;
};

TEST_F(BarQuickCustomizingTest, AddOrRemoveButtonsListsTheLinksCheckedAndShowsOrHidesOneWithTheMenuOpen)
{
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->IsMarkVisible());
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(win::IsWindowVisible(popup->Handle()));
    ASSERT_EQ(Entries(popup->ItemLinks()), (std::vector<std::string>{"&Add or Remove Buttons"}))
        << "every link fits: none is offered again";
    auto* entry = dynamic_cast<bars::TuxBarSubItem*>(popup->ItemLinks()->At(0)->Item());
    ASSERT_NE(entry, nullptr);
    // Not predefined: no "&Reset Toolbar".
    EXPECT_EQ(Entries(entry->ItemLinks()),
              (std::vector<std::string>{"[x]Visit us on the web", "[x]Calculator", "-&Customize..."}));

    ClickOn(popup->ItemLinks()->At(0));
    bars::TuxBarItemLink* calculator = entry->ItemLinks()->At(1);
    ClickOn(calculator);
    EXPECT_FALSE(bar->ItemLinks()->At(1)->Visible()) << "unchecking hides the link at once";
    EXPECT_EQ(bar->ItemLinks()->ShownLinkCount(), 1);
    ASSERT_NE(calculator->Control(), nullptr) << "the menu stays open";
    EXPECT_TRUE(win::IsWindowVisible(calculator->Control()->ParentBarControl()->Handle()));
    EXPECT_EQ(Entries(entry->ItemLinks())[1], "Calculator");

    ClickOn(calculator);
    EXPECT_TRUE(bar->ItemLinks()->At(1)->Visible()) << "checking shows it again";
    EXPECT_EQ(Entries(entry->ItemLinks())[1], "[x]Calculator");

    toolbar->SetMarkState(0);
    driver.Pump();
    EXPECT_EQ(toolbar->QuickPopup(), nullptr);
    EXPECT_FALSE(bars::uxBarControlExists(popup));
}

TEST_F(BarQuickCustomizingTest, CustomizeIsOfferedOnlyForAManagerThatMayBeCustomised)
{
    ASSERT_NE(toolbar, nullptr);
    const struct {
        const char* what;
        bool canCustomize;
        std::vector<std::string> entries;
    } cases[] = {
        {"offered", true, {"[x]Visit us on the web", "[x]Calculator", "-&Customize..."}},
        {"not customisable", false, {"[x]Visit us on the web", "[x]Calculator"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SetCanCustomize(c.canCustomize);
        bars::TuxBarControl* popup = OpenQuickPopup();
        ASSERT_NE(popup, nullptr);
        auto* entry = dynamic_cast<bars::TuxBarSubItem*>(popup->ItemLinks()->At(0)->Item());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(Entries(entry->ItemLinks()), c.entries);
        toolbar->SetMarkState(0);
        driver.Pump();
    }
}

// A command of the popup closes the menus and the popup with them (the toolbar's mark lets go of it on
// the way) before it runs.
TEST_F(BarQuickCustomizingTest, CustomizeClosesThePopupAndOpensTheCustomisingWindow)
{
    ASSERT_NE(toolbar, nullptr);
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    auto* entry = dynamic_cast<bars::TuxBarSubItem*>(popup->ItemLinks()->At(0)->Item());
    ASSERT_NE(entry, nullptr);
    ClickOn(popup->ItemLinks()->At(0));
    ClickOn(entry->ItemLinks()->At(entry->ItemLinks()->Count() - 1));
    EXPECT_EQ(toolbar->QuickPopup(), nullptr);
    EXPECT_EQ(toolbar->GetMarkState(), 0);
    EXPECT_EQ(customizingWindow.shown, (std::vector<bars::TuxBarManager*>{manager}));
    manager->SetCustomizing(false);
}

}  // namespace
}  // namespace barstest

// The mouse on the bars while the customising window is open: the bars' form is disabled then, and what
// the mouse does on its bars still reaches them, the customising window coming to the front on a press.

#include "tests/bars/support/MainBarsFixture.h"

#include "bars/controls/uxBarControl.h"
#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarCustomizingPopups.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

class BarCustomizingMouseTest : public MainBarsFixture {
protected:
    void TearDown() override
    {
        if (bars::TCustomuxBarControl* popup = bars::uxBarCustomizingPopups()->ShownPopup()) {
            popup->CloseControl();
        }
        manager->SetCustomizing(false);
        driver.Pump();
        MainBarsFixture::TearDown();
    }
    std::vector<std::string> PopupEntries() const
    {
        std::vector<std::string> entries;
        bars::TCustomuxBarControl* popup = bars::uxBarCustomizingPopups()->ShownPopup();
        for (int i = 0; popup && i < popup->ItemLinks()->Count(); ++i) {
            entries.push_back(popup->ItemLinks()->At(i)->Item()->Caption());
        }
        return entries;
    }
};

// A right press and release on a toolbar button of the disabled form opens the button's customizing
// popup and brings the customising window to the front; a mere move changes neither.
TEST_F(BarCustomizingMouseTest, APressOnABarOfTheDisabledFormReachesTheBarAndRaisesTheWindow)
{
    manager->SetCustomizing(true);
    driver.Pump();
    bars::TuxBarCustomizingForm* form = bars::uxBarActiveCustomizingForm();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(win::IsWindowEnabled(window->Handle()));
    bars::TuxBar* bar = manager->Bars()->GetBarAt(1);
    const win::RECT rect = bar->ItemLinks()->At(0)->ItemRect();
    const win::HWND handle = bar->GetBarControl()->Handle();
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + rect.bottom) / 2;

    win::SetForegroundWindow(window->Handle());
    driver.MouseMove(handle, x, y);
    driver.Pump();
    EXPECT_NE(win::GetForegroundWindow(), form->Handle()) << "a move raises nothing";
    EXPECT_TRUE(PopupEntries().empty());

    driver.MouseDown(handle, win::TestDriver::Button::Right, x, y);
    driver.MouseUp(handle, win::TestDriver::Button::Right, x, y);
    driver.Pump();
    EXPECT_EQ(win::GetForegroundWindow(), form->Handle());
    ASSERT_FALSE(PopupEntries().empty()) << "the press reached the bar";
    EXPECT_EQ(PopupEntries().front(), "&Reset");
}

// While customising, an empty menu stands for the entry that opened it: a right click in it offers that
// entry's popup.
TEST_F(BarCustomizingMouseTest, ARightClickInAnEmptyMenuOffersItsEntrysPopup)
{
    auto* tools = new bars::TuxBarSubItem(window.get());
    tools->SetName("ToolsMenu");
    tools->SetCaption("Tools");
    bars::TuxBar* bar = AddFloatingToolbar("Custom 1", {"ToolsMenu"});
    manager->SetCustomizing(true);
    driver.Pump();
    const win::RECT entry = bar->ItemLinks()->At(0)->ItemRect();
    UserClick(bar->GetBarControl()->Handle(), {(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2});
    bars::TCustomuxBarControl* menu = tools->ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr) << "the empty menu is open";
    ASSERT_TRUE(PopupEntries().empty());
    UserClick(menu->Handle(), {4, 4}, win::TestDriver::Button::Right);
    ASSERT_FALSE(PopupEntries().empty());
    EXPECT_EQ(PopupEntries().front(), "&Reset");
    EXPECT_EQ(bars::uxBarDesignControllerInstance()->CustomizingLink(), bar->ItemLinks()->At(0));
}

// While customising, the focus given to an open menu goes on to the customising window, the menu staying
// above it.
TEST_F(BarCustomizingMouseTest, TheFocusGivenToAMenuGoesToTheCustomisingWindow)
{
    manager->SetCustomizing(true);
    driver.Pump();
    bars::TuxBarCustomizingForm* form = bars::uxBarActiveCustomizingForm();
    ASSERT_NE(form, nullptr);
    const win::RECT title = TitleLink("uxBarSubItem1")->ItemRect();
    UserClick(mainMenu->Handle(), {(title.left + title.right) / 2, (title.top + title.bottom) / 2});
    bars::TCustomuxBarControl* menu = Title("uxBarSubItem1")->ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr) << "File's menu is open";
    win::SetFocus(menu->Handle());
    driver.Pump();
    const win::HWND focus = win::GetFocus();
    EXPECT_TRUE(focus == form->Handle() || win::IsChild(form->Handle(), focus));
    bool menuAbove = false;
    for (win::HWND wnd = win::GetWindow(form->Handle(), win::GW_HWNDPREV); wnd; wnd = win::GetWindow(wnd, win::GW_HWNDPREV)) {
        menuAbove = menuAbove || wnd == menu->Handle();
    }
    EXPECT_TRUE(menuAbove);
}

}  // namespace
}  // namespace barstest

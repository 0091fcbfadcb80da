// The mouse on the bars while the customising window is open: the bars' form is disabled then, and what
// the mouse does on its bars still reaches them, the customising window coming to the front on a press.

#include "tests/bars/support/MainBarsFixture.h"

#include "bars/controls/uxBarControl.h"
#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarCustomizingPopups.h"
#include "bars/model/uxBarControllers.h"
#include "bars/model/uxBarItemLinks.h"
#include "bars/model/uxBarManager.h"
#include "bars/model/uxBars.h"

#include "platform/win/Activation.h"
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

}  // namespace
}  // namespace barstest

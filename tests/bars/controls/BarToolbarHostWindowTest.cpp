// A docked toolbar on forms of every border style the program's windows have: a press on it while
// customising brings its form to the front. Only a toolbar inside an editor's popup window leaves that to
// the window; a borderless or dialog form is no such window.

#include "tests/bars/support/DockedBarsFixture.h"

#include "bars/controls/uxBarControl.h"

#include "platform/gui/core/Form.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace barstest {
namespace {

class ToolbarHostWindowTest : public DockedBarsTest, public testing::WithParamInterface<gui::TFormBorderStyle> {
protected:
    ToolbarHostWindowTest() { formBorderStyle = GetParam(); }

    // A toolbar of buttons docked at the top of the form.
    bars::TuxBarControl* ShowToolbar() { return Control(AddBars({{0, 0, 2}})[0]); }
    void ClickLink(bars::TuxBarControl* toolbar, int index)
    {
        const win::RECT rect = toolbar->ItemLinks()->At(index)->ItemRect();
        driver.Click(toolbar->Handle(), win::TestDriver::Button::Left, (rect.left + rect.right) / 2,
                     (rect.top + rect.bottom) / 2);
        driver.Pump();
    }
    // The window lies above the other one in the Z order.
    static bool Above(win::HWND window, win::HWND other)
    {
        for (win::HWND below = win::GetWindow(window, win::GW_HWNDNEXT); below;
             below = win::GetWindow(below, win::GW_HWNDNEXT)) {
            if (below == other) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(ToolbarHostWindowTest, APressOnAToolbarWhileCustomisingBringsItsFormToTheFront)
{
    bars::TuxBarControl* toolbar = ShowToolbar();
    // Another window over the lower part of the form, clear of the toolbar.
    auto cover = std::make_unique<gui::TForm>(nullptr);
    cover->SetBounds(form->Left(), form->Top() + 150, form->Width(), form->Height());
    cover->Show();
    driver.Pump();
    ASSERT_TRUE(Above(cover->Handle(), form->Handle()));
    manager->SetCustomizing(true);
    driver.Pump();

    ClickLink(toolbar, 0);
    EXPECT_TRUE(Above(form->Handle(), cover->Handle()));
    manager->SetCustomizing(false);
    driver.Pump();
}

std::string StyleName(const testing::TestParamInfo<gui::TFormBorderStyle>& info)
{
    static const char* const names[] = {"None", "Single", "Sizeable", "Dialog", "ToolWindow", "SizeToolWin"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(BorderStyles, ToolbarHostWindowTest,
                         testing::Values(gui::bsSizeable, gui::bsSingle, gui::bsDialog, gui::bsNone), StyleName);

}  // namespace
}  // namespace barstest

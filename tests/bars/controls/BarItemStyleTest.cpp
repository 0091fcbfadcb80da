// An item's style seen by the controls that show the item: a colour the style gains, or changes, after the
// controls exist reaches their style brush.

#include "tests/bars/support/BrushColor.h"
#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarItemControl.h"
#include "editors/container/clStyles.h"

#include <gtest/gtest.h>

namespace barstest {
namespace {

using ItemStyleTest = SubMenuTest;

TEST_F(ItemStyleTest, TheStyleBrushFollowsTheColourOfTheItemsStyle)
{
    AddButtons({"New"});
    auto* style = new editors::TclStyle(form);
    buttons[0]->SetStyle(style);
    bars::TuxBarSubMenuControl* menu = ShowMenu();
    bars::TuxBarItemControl* control = subItem->ItemLinks()->At(0)->Control();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->HasStyleBrush()) << "a style without a colour";
    for (gui::TColor color : {gui::clRed, gui::clBlue}) {
        style->SetColor(color);
        ASSERT_TRUE(control->HasStyleBrush()) << color;
        EXPECT_EQ(BrushColor(control->StyleBrush()), gui::ColorToRGB(color));
    }
    delete menu;
}

}  // namespace
}  // namespace barstest

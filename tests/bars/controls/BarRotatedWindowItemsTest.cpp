// Edits and combos on toolbars docked at a side: a bar that turns its captions shows them as buttons, as no
// text box can be turned on its side; an upright bar keeps their own controls.

#include "tests/bars/support/DockedBarsFixture.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarWindowItems.h"

#include <gtest/gtest.h>

namespace barstest {
namespace {

using RotatedWindowItemsTest = DockedBarsTest;

enum Shown { kButton, kOwnControl };

// What the link's control is: a button, or the edit's or combo's own control.
Shown ShownAs(bars::TuxBarItemLink* link)
{
    bars::TuxBarItemControl* control = link->Control();
    if (dynamic_cast<bars::TuxBarButtonControl*>(control)) {
        return kButton;
    }
    const bool own = dynamic_cast<bars::TuxBarEditControl*>(control) || dynamic_cast<bars::TuxBarComboControl*>(control);
    EXPECT_TRUE(own) << "an edit or combo shows as a button or as its own control";
    return kOwnControl;
}

TEST_F(RotatedWindowItemsTest, AnEditOrComboShowsAsAButtonExactlyWhileItsToolbarTurnsItsCaptions)
{
    const struct {
        bars::TuxBarDockingStyle style;
        bool rotateWhenVertical;
        Shown shown;
    } cases[] = {
        {bars::dsLeft, true, kButton},       {bars::dsRight, true, kButton}, {bars::dsLeft, false, kOwnControl},
        {bars::dsTop, true, kOwnControl},    {bars::dsBottom, true, kOwnControl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "docking style " << int(c.style) << ", turning " << c.rotateWhenVertical);
        bars::TuxBar* bar = AddBar({.row = 0, .dockedLeft = 0, .buttons = 0, .style = c.style}, "Sizes");
        bar->SetRotateWhenVertical(c.rotateWhenVertical);
        auto* edit = new bars::TuxBarEdit(form);
        edit->SetText("1450");
        auto* combo = new bars::TuxBarCombo(form);
        combo->Items()->Add("50 Hz");
        bars::TuxBarItemLink* editLink = bar->ItemLinks()->AddItemLink(edit);
        bars::TuxBarItemLink* comboLink = bar->ItemLinks()->AddItemLink(combo);
        driver.Pump();
        ASSERT_EQ(Control(bar)->RotatesText(), c.shown == kButton);
        EXPECT_EQ(ShownAs(editLink), c.shown);
        EXPECT_EQ(ShownAs(comboLink), c.shown);

        // Turning the bar's captions the other way while it shows gives the items the other controls.
        bar->SetRotateWhenVertical(!c.rotateWhenVertical);
        driver.Pump();
        const bool turns = Control(bar)->RotatesText();
        EXPECT_EQ(ShownAs(editLink), turns ? kButton : kOwnControl);
        EXPECT_EQ(ShownAs(comboLink), turns ? kButton : kOwnControl);
    }
}

}  // namespace
}  // namespace barstest

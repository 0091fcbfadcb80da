// Buttons: checkable buttons of one group act as radio buttons, the style and the group index keep to
// what a button may be, a direct click toggles a checkable button, and a drop-down menu may not contain
// the button it drops down from, at any depth.

#include "bars/model/items/uxBarButtonItems.h"
#include "tests/bars/ItemTestSupport.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// Checks the state rules of bar buttons: which of a group is down, which style and group index go
// together, what a direct click does, and which drop-down menus are refused. Buttons are made on
// the fixture's form with a name, style and group, and the tests then change them through their
// setters and read the state back. Several tests run as a sequence in which a step starts from the
// state the one before it left, so reordering steps changes the expected results.
class BarButtonTest : public ItemTest {
protected:
    bars::TuxBarButton* AddButton(const char* name, bars::TuxBarButtonStyle style, int group)
    {
        auto* button = new bars::TuxBarButton(form);
        button->SetName(name);
        button->SetCategory(0);
        // The style must come before the group index, because the style decides whether an index
        // is kept: a bsDefault button given group 3 stays at 0.
        button->SetButtonStyle(style);
        button->SetGroupIndex(group);
        return button;
    }
    // Joins the names of the down buttons in the order of the vector. Two buttons down at once
    // would give "ab", so comparing with a single letter also proves that the others are up.
    std::string DownOnes(const std::vector<bars::TuxBarButton*>& buttons) const
    {
        std::string down;
        for (bars::TuxBarButton* button : buttons) {
            down += button->Down() ? button->Name() : "";
        }
        return down;
    }
};

TEST_F(BarButtonTest, ButtonsOfAGroupActAsRadioButtons)
{
    const std::vector<bars::TuxBarButton*> group = {AddButton("a", bars::bsChecked, 1),
                                                     AddButton("b", bars::bsChecked, 1),
                                                     AddButton("c", bars::bsCheckedDropDown, 1)};
    bars::TuxBarButton* outsider = AddButton("x", bars::bsChecked, 2);
    // Down before the steps begin, so that the later check shows group 1 leaving group 2 alone.
    outsider->SetDown(true);
    const struct {
        int button;
        bool down;
        const char* downAfter;
    } steps[] = {
        {0, true, "a"},
        {1, true, "b"},
        {2, true, "c"},
        // The only down button of a group without AllowAllUp stays down.
        {2, false, "c"},
        {0, false, "c"},
        {0, true, "a"},
    };
    for (const auto& step : steps) {
        group[std::size_t(step.button)]->SetDown(step.down);
        EXPECT_EQ(DownOnes(group), step.downAfter) << step.button << " " << step.down;
    }
    EXPECT_TRUE(outsider->Down());
    // Set on one member, the option spreads to the whole group but not to the outsider. It is what
    // lets the last down button go up afterwards.
    group[1]->SetAllowAllUp(true);
    EXPECT_TRUE(group[0]->AllowAllUp() && group[2]->AllowAllUp());
    EXPECT_FALSE(outsider->AllowAllUp());
    group[0]->SetDown(false);
    EXPECT_EQ(DownOnes(group), "");
}

TEST_F(BarButtonTest, StyleAndGroupKeepToWhatAButtonMayBe)
{
    bars::TuxBarButton* plain = AddButton("plain", bars::bsDefault, 3);
    EXPECT_EQ(plain->GroupIndex(), 0);
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());

    bars::TuxBarButton* checked = AddButton("checked", bars::bsChecked, 3);
    EXPECT_EQ(checked->GroupIndex(), 3);
    checked->SetDown(true);
    checked->SetButtonStyle(bars::bsCheckedDropDown);
    // Changing the style clears the down state even though the new style is checkable too.
    EXPECT_FALSE(checked->Down());
    EXPECT_TRUE(checked->IsCheckable() && checked->IsDropDown());
    // A style that is not checkable cannot stay in a group, so the index falls from 3 back to 0.
    checked->SetButtonStyle(bars::bsDropDown);
    EXPECT_EQ(checked->GroupIndex(), 0);
}

TEST_F(BarButtonTest, ADirectClickTogglesACheckableButtonBeforeItsClick)
{
    std::vector<bool> downAtClick;
    // Records the down state as the click handler sees it, which tells whether the toggle comes
    // before or after the event.
    struct Probe {
        std::vector<bool>* seen;
        bars::TuxBarButton* button;
        void Clicked(classes::TObject*) { seen->push_back(button->Down()); }
    };
    bars::TuxBarButton* button = AddButton("toggle", bars::bsChecked, 0);
    Probe probe{&downAtClick, button};
    button->OnClick = classes::TNotifyEvent::Of<&Probe::Clicked>(&probe);
    button->DirectClick();
    button->DirectClick();
    // The third click comes while the button is disabled. It neither toggles nor raises the event,
    // which is why two values are expected and not three.
    button->SetEnabled(false);
    button->DirectClick();
    EXPECT_EQ(downAtClick, (std::vector<bool>{true, false}));
    EXPECT_FALSE(button->Down());
}

TEST_F(BarButtonTest, ADropDownMenuMayNotReachItsOwnButton)
{
    bars::TuxBarButton* button = AddButton("save", bars::bsDropDown, 0);
    bars::TuxBarButton* other = AddButton("other", bars::bsDropDown, 0);
    auto* harmless = new TestPopupMenu(form);
    harmless->links.Add(other);
    auto* direct = new TestPopupMenu(form);
    direct->links.Add(other);
    direct->links.Add(button);
    // Through another button's drop-down menu.
    auto* nested = new TestPopupMenu(form);
    auto* inner = new TestPopupMenu(form);
    inner->links.Add(button);
    // Builds the chain nested, via, inner, button: the menu tried below does not hold the button
    // itself, so a check of its direct links alone would miss the loop.
    auto* via = AddButton("via", bars::bsDropDown, 0);
    via->SetDropDownMenu(inner);
    nested->links.Add(via);

    button->SetDropDownMenu(harmless);
    for (TestPopupMenu* menu : {direct, nested}) {
        try {
            button->SetDropDownMenu(menu);
            ADD_FAILURE() << "accepted a recursive menu";
        } catch (const rtl::Exception& error) {
            EXPECT_STREQ(error.what(), "You cannot create recursive menus");
        }
        // A refused menu must leave the earlier assignment in place, so the check has to come
        // before the button's menu is replaced.
        EXPECT_EQ(button->DropDownMenu(), harmless);
    }
    EXPECT_EQ(button->OwnedItemLinks(), &harmless->links);
    button->DropDown(nullptr, 10, 20, true);
    EXPECT_EQ(harmless->poppedAt.size(), 1u);
    // Deleting the menu must clear the button's pointer to it, or the button would go on handing
    // out links of a freed object.
    delete harmless;
    EXPECT_EQ(button->DropDownMenu(), nullptr);
    EXPECT_EQ(button->OwnedItemLinks(), nullptr);
}

}  // namespace
}  // namespace barstest

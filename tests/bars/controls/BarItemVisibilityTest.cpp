// An item hidden or shown again tells the controls of its links before a hidden one's control goes and after
// a shown one's control is made.

#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/model/items/uxBarItemClassRegistry.h"

#include <gtest/gtest.h>

namespace barstest {
namespace {

// A button whose control counts the visibility changes it hears.
class CountedButton : public bars::TuxBarButton {
public:
    using TuxBarButton::TuxBarButton;
    // The function-local static is built on the first call and handed out by reference, so the two
    // registrations in SetUp and their removal in TearDown all work with the same TClassInfo
    // object.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TCountedButton", &TuxBarButton::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<CountedButton>{c}; });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class CountingControl : public bars::TuxBarButtonControl {
public:
    using TuxBarButtonControl::TuxBarButtonControl;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TCountingControl", &TuxBarButtonControl::StaticClass());
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void VisibleChanged() override
    {
        // The count is kept in a static because the control that hears of the hiding is gone by
        // the time the test reads it.
        ++heard;
        TuxBarButtonControl::VisibleChanged();
    }
    static inline int heard = 0;
};

class ItemVisibilityTest : public SubMenuTest {
protected:
    void SetUp() override
    {
        SubMenuTest::SetUp();
        // The first call ties the item class to its control class, and the second supplies the
        // function that builds a CountingControl for a link. Both must come before a menu is
        // shown, since the test expects its link to have such a control.
        bars::RegisterBarItemClass(CountedButton::StaticClass(), CountingControl::StaticClass(), false);
        bars::uxBarRegisterItemControlClass(CountingControl::StaticClass(), [](bars::TuxBarItemLink* link) {
            return static_cast<bars::TuxBarItemControl*>(new CountingControl(link));
        });
        // The counter outlives each test, so it starts from zero here.
        CountingControl::heard = 0;
    }
    void TearDown() override
    {
        // The base teardown runs while both classes are still registered, and the registrations
        // then go in the reverse of the order in which they were made.
        SubMenuTest::TearDown();
        bars::uxBarUnregisterItemControlClass(CountingControl::StaticClass());
        bars::UnregisterBarItemClass(CountedButton::StaticClass());
    }
};

TEST_F(ItemVisibilityTest, TheControlsOfTheLinksHearOfTheItemsVisibility)
{
    AddButtons({"New"});
    auto* counted = new CountedButton(form);
    counted->SetCaption("Open");
    subItem->ItemLinks()->AddItemLink(counted);
    bars::TuxBarSubMenuControl* menu = ShowMenu();
    // The plain button took index 0, so the counted one is link 1. Its control is fetched through
    // the link at each check and not kept in a variable, because hiding the item ends that control
    // and showing it makes another.
    ASSERT_NE(dynamic_cast<CountingControl*>(subItem->ItemLinks()->At(1)->Control()), nullptr);
    counted->SetVisible(bars::ivNever);
    EXPECT_EQ(CountingControl::heard, 1) << "before the control goes";
    EXPECT_EQ(subItem->ItemLinks()->At(1)->Control(), nullptr);
    counted->SetVisible(bars::ivAlways);
    EXPECT_EQ(CountingControl::heard, 2) << "once the new control is made";
    EXPECT_NE(dynamic_cast<CountingControl*>(subItem->ItemLinks()->At(1)->Control()), nullptr);
    delete menu;
}

}  // namespace
}  // namespace barstest

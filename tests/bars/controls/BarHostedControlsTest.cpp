// Controls of the form that items host on their links: a toolbar hides the hosted control of a link it
// cannot show, and a menu tells every shown link's control whether its display list holds it.

#include "tests/bars/support/DockedBarsFixture.h"
#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"

#include "platform/classes/Reflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// A button that says it hosts a control and remembers what it was told to do with it.
class HostingButton : public bars::TuxBarButton {
public:
    using TuxBarButton::TuxBarButton;
    // The class information is built on the first call and kept for good, so its address can
    // identify the kind. Naming the button's as the parent keeps the kind within the button's
    // family.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("THostingButton", &TuxBarButton::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<HostingButton>{c}; });
        return info;
    }
    // Without this override an item would report itself as a plain button and miss the control
    // registered for its own kind.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    bool HostsControl() const override { return true; }
    // The order is only written down and not carried out. Each entry is one call, so the tests can
    // tell one hiding from two.
    void SetPlaceFormVisible(bool visible) override { told.push_back(visible); }

    std::vector<bool> told;
};

// A button control that remembers whether its menu's display list held it.
class ViewControl : public bars::TuxBarButtonControl {
public:
    using TuxBarButtonControl::TuxBarButtonControl;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TViewControl", &TuxBarButtonControl::StaticClass());
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Appending instead of overwriting shows how often the control was told as well as what.
    void UpdateVisibleInView(bool visible) override { heard.push_back(visible); }

    std::vector<bool> heard;
};

// Registers the two kinds for a test.
class HostedKinds {
public:
    // Two registrations are needed: the first pairs the item kind with the control kind, the
    // second says how a control of that kind is made for a link.
    HostedKinds()
    {
        bars::RegisterBarItemClass(HostingButton::StaticClass(), ViewControl::StaticClass(), false);
        bars::uxBarRegisterItemControlClass(ViewControl::StaticClass(), [](bars::TuxBarItemLink* link) {
            return static_cast<bars::TuxBarItemControl*>(new ViewControl(link));
        });
    }
    // The registrations are undone in the opposite order. Since the tests hold this object as a
    // local, that happens even when an assertion ends them early.
    ~HostedKinds()
    {
        bars::uxBarUnregisterItemControlClass(ViewControl::StaticClass());
        bars::UnregisterBarItemClass(HostingButton::StaticClass());
    }
};

class HostedOnToolbarTest : public DockedBarsTest {
protected:
    // The form is made small on purpose, so that fourteen captioned buttons cannot all fit on its
    // toolbar.
    HostedOnToolbarTest() : DockedBarsTest(200, 150) {}
};

TEST_F(HostedOnToolbarTest, AToolbarHidesTheHostedControlOfALinkItCannotShow)
{
    HostedKinds kinds;
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 0}});
    bars::TuxBarItemLinks* links = bars[0]->ItemLinks();
    std::vector<HostingButton*> items;
    for (int i = 0; i < 14; ++i) {
        items.push_back(new HostingButton(form));
        items.back()->SetCaption("Hosting " + std::to_string(i));
        links->AddItemLink(items.back());
    }
    driver.Pump();
    bars::TuxBarControl* toolbar = Control(bars[0]);
    // A link the toolbar has no room for has a negative shown index.
    auto shown = [&](int i) { return links->At(i)->ShownIndex() >= 0; };
    // Clearing the records first means that they hold the orders of this one repaint and nothing
    // from the layout before it.
    auto repaint = [&] {
        for (HostingButton* item : items) {
            item->told.clear();
        }
        toolbar->Invalidate();
        driver.Pump();
    };
    repaint();
    int hidden = 0;
    for (int i = 0; i < 14; ++i) {
        hidden += shown(i) ? 0 : 1;
        // A hidden link's item is told false exactly once per repaint. A shown link's item hears
        // nothing from the toolbar, not even true.
        EXPECT_EQ(items[std::size_t(i)]->told, shown(i) ? std::vector<bool>{} : std::vector<bool>{false}) << i;
    }
    // Both sorts of link must be present, or the loop above would have proved only one half of the
    // rule.
    ASSERT_GT(hidden, 0) << "the form is too narrow for every link";
    ASSERT_LT(hidden, 14);

    // The same links are still out of room, yet at design time even their hosted controls are left
    // alone.
    manager->SetDesigning(true);
    repaint();
    for (int i = 0; i < 14; ++i) {
        EXPECT_TRUE(items[std::size_t(i)]->told.empty()) << "at design time " << i;
    }
}

using HostedInMenuTest = SubMenuTest;

TEST_F(HostedInMenuTest, AMenuTellsEveryShownControlWhetherItsDisplayListHoldsIt)
{
    HostedKinds kinds;
    AddButtons({"New"});
    subItem->ItemLinks()->AddItemLink(new HostingButton(form));
    bars::TuxBarSubMenuControl* menu = ShowMenu();
    // The plain button New is link 0, so the hosting one is link 1. The cast also proves that the
    // registered control kind was made for it.
    auto* control = dynamic_cast<ViewControl*>(subItem->ItemLinks()->At(1)->Control());
    ASSERT_NE(control, nullptr);
    // Showing the menu may already have told the control something, so only the repaint that
    // follows is counted.
    control->heard.clear();
    menu->Invalidate();
    driver.Pump();
    EXPECT_EQ(control->heard, std::vector<bool>{true});
    delete menu;
}

}  // namespace
}  // namespace barstest

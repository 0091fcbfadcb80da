// An open menu and the user: scrolling a menu taller than the work area while the mouse rests on a scroll
// button, keeping a keyboard selection in view, expanding a personalised menu, and right-button presses
// in a menu opened at a point.

#include "tests/bars/support/ClickCounter.h"
#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/items/uxBarWindowItems.h"

#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// Scroll buttons across the top and the bottom of the items area, one text line high; with reserve they
// take room of their own.
class ScrollPainter : public bars::TuxBarPainter {
public:
    // The choice is fixed per painter, so a test picks between two painters instead of switching
    // one while a menu uses it.
    explicit ScrollPainter(bool reserve) : reserve_(reserve) {}
    bool ScrollButtonsReserveSpace() const override { return reserve_; }
    // Starts from the whole items area and pulls one edge in, so the button keeps the full width.
    // With an area from 0 to 180 and a height of 13, the top button covers 0 to 13 and the bottom
    // one 167 to 180.
    void CalcScrollButtonRect(bars::TuxBarSubMenuControl* subMenu, bool bottom, win::RECT& rect) const override
    {
        rect = subMenu->ItemsRect();
        const int height = ScrollButtonHeight(subMenu);
        if (bottom) {
            rect.top = rect.bottom - height;
        } else {
            rect.bottom = rect.top + height;
        }
    }

private:
    bool reserve_;
};

// A menu that counts its layouts.
class CountingMenu : public bars::TuxBarSubMenuControl {
public:
    using TuxBarSubMenuControl::TuxBarSubMenuControl;
    // Counts on entry and then hands on to the real layout, so a layout that starts another one is
    // counted twice.
    void RecalculateLayout() override
    {
        ++layouts;
        TuxBarSubMenuControl::RecalculateLayout();
    }
    // Runs on from the menu's creation; a test sets it back to zero just before the step it
    // measures.
    int layouts = 0;
};

// Halves with integer division, so edges 10 and 31 give 20. The point is in the same coordinates
// as the rectangle, which is why callers can pair it with the menu's own window handle.
win::POINT Center(const win::RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// Adds to the menu fixture a parked mouse, a menu too tall for its work area and the two scroll
// painters.
class SubMenuInteractionTest : public SubMenuTest {
protected:
    void SetUp() override
    {
        SubMenuTest::SetUp();
        // Parks the mouse well to the right of menus opened at (10, 10) or (100, 100), so that
        // none of them appears under the pointer and reacts before the test moves it.
        win::SetCursorPos(1000, 900);
    }

    // A menu of forty entries in a work area that holds a few of them.
    bars::TuxBarSubMenuControl* ShowTallMenu(bars::TuxBarPainter* painter)
    {
        // The work area has to be small before the menu is shown, because showing is what places
        // and shortens the window.
        SetWorkArea({0, 0, 300, 200});
        std::vector<std::string> captions;
        for (int i = 0; i < 40; ++i) {
            captions.push_back("Entry " + std::to_string(i));
        }
        AddButtons(captions);
        bars::TuxBarSubMenuControl* menu = MakeMenu({10, 10});
        // The painter goes in before Show, so the first layout already reckons with its scroll
        // buttons, whether they lie over the entries or take room.
        menu->SetPainter(painter);
        menu->Show();
        driver.Pump();
        return menu;
    }

    // Asks the painter the menu holds, so the same call serves both scroll painters. The answer
    // follows the current items area; ask again after anything that may have laid the menu out
    // anew.
    win::RECT ScrollButton(bars::TuxBarSubMenuControl* menu, bool bottom)
    {
        win::RECT rect{};
        menu->GetPainter()->CalcScrollButtonRect(menu, bottom, rect);
        return rect;
    }

    // The fixture's menus outlive a test's locals until its end.
    ScrollPainter overlaid{false};
    ScrollPainter reserving{true};

    // No selection gives an empty caption, so a comparison with a real entry fails as an ordinary
    // expectation instead of reading through a null control.
    static std::string SelectedCaption(bars::TuxBarSubMenuControl* menu)
    {
        bars::TuxBarItemControl* selected = menu->GetSelectedControl();
        return selected ? selected->GetItem()->Caption() : "";
    }
};

// Forty entries cannot fit into 200 pixels, so the window must end inside 0 to 200 and leave the
// rest to scrolling. It opens at the first entry, hence only downwards.
TEST_F(SubMenuInteractionTest, AMenuTallerThanTheWorkAreaIsShortenedToIt)
{
    bars::TuxBarSubMenuControl* menu = ShowTallMenu(&overlaid);
    const win::RECT window = WindowRect(menu);
    EXPECT_GE(window.top, 0);
    EXPECT_LE(window.bottom, 200);
    EXPECT_TRUE(menu->CanScrollDown());
    EXPECT_FALSE(menu->CanScrollUp());
}

// A dragged link may not be dropped while the menu scrolls: a point on a scroll button starts it.
TEST_F(SubMenuInteractionTest, ADropIsRefusedOnAScrollButtonAndAllowedOnTheEntries)
{
    bars::TuxBarSubMenuControl* menu = ShowTallMenu(&overlaid);
    // The middle of the entries is asked first, since the question about the button has a side
    // effect: it starts the scroll timer checked below.
    EXPECT_TRUE(menu->AllowsDrop(Center(menu->ItemsRect())));
    EXPECT_FALSE(menu->AllowsDrop(Center(ScrollButton(menu, true))));
    EXPECT_NE(menu->ScrollTimer(), 0u);
}

// The two passes differ in the painter and with it in the tick: 80 milliseconds when the buttons
// lie over the entries, 200 when they reserve room.
TEST_F(SubMenuInteractionTest, RestingOnTheBottomButtonScrollsOneEntryPerTickUntilTheLastShows)
{
    struct Case {
        bool reserve;
        unsigned interval;
    };
    for (const Case& c : {Case{false, 80}, Case{true, 200}}) {
        SCOPED_TRACE(c.interval);
        // The fixture's list of buttons starts each pass empty, in step with the links cleared at
        // the end of the pass before.
        buttons.clear();
        bars::TuxBarSubMenuControl* menu = ShowTallMenu(c.reserve ? &reserving : &overlaid);
        const win::POINT bottom = Center(ScrollButton(menu, true));
        driver.MouseMove(menu->Handle(), bottom.x, bottom.y);
        driver.Pump();
        ASSERT_NE(menu->ScrollTimer(), 0u);
        // Stops one millisecond short of the first tick, at 79 or 199, to show that arriving on
        // the button does not scroll by itself.
        driver.AdvanceBy(c.interval - 1);
        EXPECT_EQ(menu->TopIndex(), 0);
        int ticks = 0;
        // The clock stands one millisecond before a tick, so each step of a whole interval holds
        // exactly one: with 80, the steps end at 159, 239 and so on, past the ticks at 80 and 160.
        // The limit of 100 ends the loop should the timer never stop; forty entries need fewer.
        while (menu->ScrollTimer() && ticks < 100) {
            const int before = menu->TopIndex();
            driver.AdvanceBy(c.interval);
            ++ticks;
            // The tick that reaches the end also stops the timer, so how far that last one moved
            // is not checked here.
            if (menu->ScrollTimer()) {
                EXPECT_EQ(menu->TopIndex(), before + 1) << "one entry per tick";
            }
        }
        EXPECT_EQ(menu->ScrollTimer(), 0u);
        EXPECT_FALSE(menu->CanScrollDown());
        // Either of the last two entries is accepted as the last visible one; the end of the
        // scrolling itself is judged by CanScrollDown.
        EXPECT_LE(menu->LastVisibleIndex(), 39);
        EXPECT_GE(menu->LastVisibleIndex(), 38);

        // Back on the top button, then off it: the scrolling stops at once.
        const win::POINT top = Center(ScrollButton(menu, false));
        driver.MouseMove(menu->Handle(), top.x, top.y);
        driver.Pump();
        // Three intervals give the top button time to scroll up; the index reached is then the one
        // that must hold still.
        driver.AdvanceBy(3 * c.interval);
        const int stopped = menu->TopIndex();
        EXPECT_LT(stopped, 40);
        // The middle of the items area lies on neither scroll button, so moving there ends the
        // scrolling; a further whole interval shows that no late tick moves the menu.
        const win::POINT middle = Center(menu->ItemsRect());
        driver.MouseMove(menu->Handle(), middle.x, middle.y);
        driver.Pump();
        driver.AdvanceBy(c.interval);
        EXPECT_EQ(menu->ScrollTimer(), 0u);
        EXPECT_EQ(menu->TopIndex(), stopped);
        // The menu goes before its links are cleared, as it still shows them. Without the
        // clearing, the next pass would add its forty entries to the old ones.
        delete menu;
        subItem->ItemLinks()->Clear();
    }
}

// Selecting a control directly stands in for the keys. The selections run to the end, back above
// the view, within the view and to the start, and each relies on the scroll position the one
// before left.
TEST_F(SubMenuInteractionTest, AKeyboardSelectionBeyondTheVisiblePartScrollsJustFarEnough)
{
    bars::TuxBarSubMenuControl* menu = ShowTallMenu(&overlaid);
    bars::TuxBarItemLinks* links = subItem->ItemLinks();
    menu->SetSelectedControl(links->At(39)->Control());
    EXPECT_FALSE(menu->CanScrollDown());
    EXPECT_EQ(menu->LastVisibleIndex(), 39);
    const int top = menu->TopIndex();
    // Entry 20 now lies above the visible part, so the menu scrolls up only until it is the first
    // shown.
    menu->SetSelectedControl(links->At(20)->Control());
    EXPECT_EQ(menu->FirstVisibleIndex(), 20) << "from below, the entry becomes the first shown";
    EXPECT_LT(menu->TopIndex(), top);
    // With entry 20 at the top, this needs room for at least six entries; a smaller work area
    // would put entry 25 out of view and make the menu scroll.
    menu->SetSelectedControl(links->At(25)->Control());
    EXPECT_EQ(menu->FirstVisibleIndex(), 20) << "an entry in view does not scroll";
    menu->SetSelectedControl(links->At(0)->Control());
    EXPECT_EQ(menu->TopIndex(), 0);
}

// A press on an edit entry that the bottom of a long menu cuts scrolls the menu until the whole box shows.
TEST_F(SubMenuInteractionTest, APressOnACutEditEntryScrollsItIntoView)
{
    SetWorkArea({0, 0, 300, 200});
    for (int i = 0; i < 20; ++i) {
        auto* edit = new bars::TuxBarEdit(form);
        edit->SetCaption("Speed " + std::to_string(i));
        edit->SetShowCaption(true);
        subItem->ItemLinks()->AddItemLink(edit);
    }
    bars::TuxBarSubMenuControl* menu = MakeMenu({10, 10});
    // This painter's buttons take room of their own, so the edge of the bottom button is where the
    // entries stop being visible.
    menu->SetPainter(&reserving);
    menu->Show();
    driver.Pump();
    ASSERT_TRUE(menu->CanScrollDown());
    const win::RECT bottomButton = ScrollButton(menu, true);
    bars::TuxBarItemLinks* links = subItem->ItemLinks();
    int cut = -1;
    for (int i = 0; i < links->Count() && cut < 0; ++i) {
        const win::RECT rect = links->At(i)->ItemRect();
        // The entry must reach below the button's top edge and still show more than two pixels
        // above it, so that the press lands on the entry and not on the button. With the button at
        // 180, an entry from 170 to 190 qualifies, while one from 179 to 199 does not.
        if (rect.bottom > bottomButton.top && rect.top + 2 < bottomButton.top) {
            cut = i;
        }
    }
    ASSERT_GE(cut, 0) << "an entry the scroll button cuts";
    const win::RECT rect = links->At(cut)->ItemRect();
    // One pixel below the entry's top edge, inside the strip that the search above made sure is
    // visible.
    const win::POINT at{(rect.left + rect.right) / 2, rect.top + 1};
    UserClick(menu->Handle(), at);
    // Read again after the click, because scrolling moves the entry's rectangle; the one taken
    // before only served to aim.
    const win::RECT shown = links->At(cut)->ItemRect();
    EXPECT_LE(shown.bottom, ScrollButton(menu, true).top) << "the box clears the bottom scroll button";
    EXPECT_GE(shown.top, ScrollButton(menu, false).bottom);
}

// A button in a menu opens its drop-down menu once the mouse has rested on it for the delay. Escape closes
// the drop-down alone; the mouse moved to another entry closes it once the delay has passed; a click on
// that entry then runs it and closes the menus, and the keys that follow find no menu left.
TEST_F(SubMenuInteractionTest, ADropDownInAMenuOpensAndClosesAfterTheMouseRestedAndByEscape)
{
    auto* dropped = new bars::TuxBarPopupMenu(form);
    auto* entry = new bars::TuxBarButton(form);
    entry->SetCaption("Pump curve");
    dropped->ItemLinks()->AddItemLink(entry);
    auto* button = new bars::TuxBarButton(form);
    button->SetCaption("Curves");
    button->SetButtonStyle(bars::bsDropDown);
    button->SetDropDownMenu(dropped);
    // Added before "Other", so the button with the drop-down is link 0 and the plain entry is link
    // 1; the indexes passed to the helpers below depend on this.
    subItem->ItemLinks()->AddItemLink(button);
    AddButtons({"Other"});
    ClickCounter other;
    buttons.back()->OnClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&other);
    bars::TuxBarSubMenuControl* menu = ShowMenu();
    bars::TuxBarItemLinks* links = subItem->ItemLinks();
    auto* control = dynamic_cast<bars::TuxBarButtonControl*>(links->At(0)->Control());
    ASSERT_NE(control, nullptr);
    // Looks the entry's rectangle up at each call and does not let time pass, so the tests of the
    // delay can move the clock on their own.
    const auto moveOnto = [&](int index) {
        const win::POINT at = Center(links->At(index)->ItemRect());
        driver.MouseMove(menu->Handle(), at.x, at.y);
        driver.Pump();
    };
    const auto restOn = [&](int index) {
        moveOnto(index);
        driver.AdvanceBy(bars::uxBarMenuDelayTime);
        driver.Pump();
    };
    // The drop-down as the user sees it: its window on the screen.
    const auto droppedShown = [&] {
        // No bar control, or one without a window yet, counts as not shown. The order matters: the
        // handle is asked for only once it is known to exist.
        bars::TCustomuxBarControl* shown = dropped->ItemLinks()->BarControl();
        return shown && shown->HandleAllocated() && win::IsWindowVisible(shown->Handle());
    };

    moveOnto(0);
    // The delay is split into all but one millisecond and the last one, which pins the opening to
    // the exact moment.
    driver.AdvanceBy(bars::uxBarMenuDelayTime - 1);
    driver.Pump();
    EXPECT_FALSE(droppedShown()) << "the drop-down waits for the delay";
    driver.AdvanceBy(1);
    driver.Pump();
    ASSERT_TRUE(droppedShown()) << "and opens";
    ASSERT_TRUE(control->DroppedDown());
    driver.PressKey(win::VK_ESCAPE);
    driver.Pump();
    EXPECT_FALSE(droppedShown()) << "Escape closes the drop-down";
    EXPECT_TRUE(win::IsWindowVisible(menu->Handle())) << "and leaves the menu";

    // The mouse still lies on the button after Escape, so it has to rest elsewhere first; coming
    // back then counts as a fresh rest.
    restOn(1);
    restOn(0);
    ASSERT_TRUE(droppedShown()) << "resting on the button again opens it again";
    moveOnto(1);
    driver.AdvanceBy(bars::uxBarMenuDelayTime - 1);
    driver.Pump();
    EXPECT_TRUE(droppedShown()) << "not before the delay";
    driver.AdvanceBy(1);
    driver.Pump();
    EXPECT_FALSE(droppedShown()) << "the mouse resting elsewhere closes it";
    EXPECT_FALSE(control->DroppedDown());
    EXPECT_EQ(menu->GetSelectedControl(), links->At(1)->Control());
    // With the drop-down closed, the menu that holds the button is the active one again and will
    // receive the click.
    EXPECT_EQ(bars::uxBarActiveBarControl(), menu);

    UserClick(menu->Handle(), Center(links->At(1)->ItemRect()));
    EXPECT_EQ(other.count, 1);
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr) << "the menus close";
    EXPECT_EQ(subItem->ItemLinks()->BarControl(), nullptr);
    // A key sent after the menus have closed must not bring one back or reach a control that is
    // gone.
    driver.PressKey(win::VK_DOWN);
    driver.Pump();
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
}

// GetShownLink counts only the entries on show, unlike At, which counts hidden ones too: shown
// links 0 and 1 are "Two" and "Four".
TEST_F(SubMenuInteractionTest, ACollapsedMenuShowsItsRecentEntriesAndTheExpandButton)
{
    bars::TuxBarSubMenuControl* menu = ShowPersonalisedMenu(true, false);
    bars::TuxBarItemLinks* links = subItem->ItemLinks();
    EXPECT_EQ(links->ShownLinkCount(), 2);
    EXPECT_EQ(links->GetShownLink(0)->Item()->Caption(), "Two");
    EXPECT_EQ(links->GetShownLink(1)->Item()->Caption(), "Four");
    EXPECT_TRUE(menu->IsMarkVisible());
}

// A hidden entry chosen in a collapsed menu expands it, except when its unique access key chose it and the
// entry acts on Enter itself (a sub-item); a shown entry never expands it.
TEST_F(SubMenuInteractionTest, ChoosingAHiddenEntryExpandsTheMenuUnlessTheEntryTakesEnterItself)
{
    // Each button or sub-item is chosen through ClickItemControl with the flag that says whether
    // its access key was shared. The sub-item changes its outcome with that flag; the hidden
    // button expands the menu either way.
    const struct {
        const char* what;
        const char* caption;
        bool notUnique;
        bool expands;
    } cases[] = {
        {"hidden button, unique key", "One", false, true},
        {"hidden button, one of several", "One", true, true},
        {"hidden sub-item, unique key", "Nested", false, false},
        {"hidden sub-item, one of several", "Nested", true, true},
        {"shown button", "Two", true, false},
    };
    // One sub-item serves all passes; each pass adds a new link to it.
    auto* nested = new bars::TuxBarSubItem(form);
    nested->SetCaption("Nested");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Called for the links it sets up. Its menu is deleted at once, so that the nested entry
        // can join the links before the menu under test is shown.
        delete ShowPersonalisedMenu(true, false);
        bars::TuxBarItemLink* hidden = subItem->ItemLinks()->AddItemLink(nested);
        // Both the recent mark and the use count are reset to make the entry a hidden one; the
        // count of two shown links below confirms it.
        hidden->SetMostRecentlyUsed(false);
        hidden->SetUseCount(0);
        bars::TuxBarSubMenuControl* menu = ShowMenu();
        ASSERT_EQ(subItem->ItemLinks()->ShownLinkCount(), 2);
        bars::TuxBarItemLink* link = nullptr;
        // Searches all links, not just the shown ones, as most of the wanted entries are hidden.
        for (int i = 0; i < subItem->ItemLinks()->Count(); ++i) {
            if (subItem->ItemLinks()->At(i)->Item()->Caption() == c.caption) {
                link = subItem->ItemLinks()->At(i);
            }
        }
        ASSERT_NE(link, nullptr);
        ASSERT_NE(link->Control(), nullptr);
        menu->ClickItemControl(link->Control(), c.notUnique);
        driver.Pump();
        EXPECT_EQ(bars::uxBarMenusFullyShown(), c.expands);
        // Choosing an entry may close and free the menu, so it is deleted only if it still exists.
        if (bars::uxBarControlExists(menu)) {
            delete menu;
        }
    }
}

// Left alone, the menu expands after four seconds; with the mouse resting on the expand button,
// the hint window's pause decides instead.
TEST_F(SubMenuInteractionTest, WithFullMenusAfterADelayTheMenuExpandsByItselfOrSoonerOnTheButton)
{
    for (bool onButton : {false, true}) {
        SCOPED_TRACE(onButton ? "resting on the button" : "left alone");
        bars::TuxBarSubMenuControl* menu = ShowPersonalisedMenu(true, true);
        unsigned delay = 4000;
        if (onButton) {
            win::RECT mark{};
            menu->GetMarkRect(mark);
            const win::POINT center = Center(mark);
            driver.MouseMove(menu->Handle(), center.x, center.y);
            driver.Pump();
            ASSERT_EQ(menu->GetMarkState(), 1);
            // Read after the mouse has moved, when a hint window may have come into being; without
            // one the four seconds stay.
            delay = bars::uxBarHintWindow() ? unsigned(bars::uxBarHintWindow()->HintPause()) : 4000;
        }
        // One millisecond before the time the two recent entries still stand alone, and the next
        // one brings all five.
        driver.AdvanceBy(delay - 1);
        EXPECT_EQ(subItem->ItemLinks()->ShownLinkCount(), 2);
        driver.AdvanceBy(1);
        EXPECT_EQ(subItem->ItemLinks()->ShownLinkCount(), 5);
        EXPECT_TRUE(bars::uxBarMenusFullyShown());
        // The expansion must keep the same menu object, which the checks and the delete below go
        // on using.
        ASSERT_TRUE(bars::uxBarControlExists(menu));
        EXPECT_FALSE(menu->IsMarkVisible());
        delete menu;
    }
}

TEST_F(SubMenuInteractionTest, WithoutTheDelayRestingOnTheButtonShowsTheExpandHint)
{
    bars::TuxBarSubMenuControl* menu = ShowPersonalisedMenu(true, false);
    win::RECT mark{};
    menu->GetMarkRect(mark);
    const win::POINT center = Center(mark);
    driver.MouseMove(menu->Handle(), center.x, center.y);
    driver.Pump();
    EXPECT_EQ(manager->HintObject(), menu);
    // Longer than the four seconds after which the delay option would have expanded the menu, so
    // the unchanged count shows that only the hint appeared.
    driver.AdvanceBy(5000);
    EXPECT_EQ(subItem->ItemLinks()->ShownLinkCount(), 2) << "no expansion without the delay option";
    ASSERT_NE(bars::uxBarHintWindow(), nullptr);
    ASSERT_TRUE(bars::uxBarHintWindow()->IsHintShowing());
    auto* look = dynamic_cast<bars::TuxBarHintViewInfo*>(bars::uxBarHintWindow()->ViewInfo());
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->Text(), "Expand (Ctrl-Down)");
}

// From "Four", the last one shown, Down has nowhere to go among the recent entries, so it expands
// the menu and lands on "Five". Ctrl+Down expands from any place, here "Two", and leaves the
// selection alone.
TEST_F(SubMenuInteractionTest, DownPastTheLastRecentEntryExpandsAndMovesOnCtrlDownOnlyExpands)
{
    struct Case {
        const char* what;
        const char* selected;
        bool ctrl;
        const char* after;
    };
    for (const Case& c : {Case{"Down on the last recent entry", "Four", false, "Five"},
                          Case{"Ctrl+Down", "Two", true, "Two"}}) {
        SCOPED_TRACE(c.what);
        bars::TuxBarSubMenuControl* menu = ShowPersonalisedMenu(true, false);
        bars::TuxBarItemLinks* links = subItem->ItemLinks();
        for (int i = 0; i < links->ShownLinkCount(); ++i) {
            if (links->GetShownLink(i)->Item()->Caption() == c.selected) {
                menu->SetSelectedControl(links->GetShownLink(i)->Control());
            }
        }
        ASSERT_EQ(SelectedCaption(menu), c.selected);
        if (c.ctrl) {
            // The key message carries no state of Ctrl, so the key is really held down while Down
            // is handled and let go afterwards.
            driver.KeyDown(win::VK_CONTROL);
            driver.Pump();
        }
        win::SendMessage(menu->Handle(), win::WM_KEYDOWN, win::VK_DOWN, 1);
        if (c.ctrl) {
            driver.KeyUp(win::VK_CONTROL);
            driver.Pump();
        }
        // Checked first, since the selection below is read from the menu itself.
        ASSERT_TRUE(bars::uxBarControlExists(menu));
        EXPECT_EQ(links->ShownLinkCount(), 5);
        EXPECT_EQ(SelectedCaption(menu), c.after);
        delete menu;
    }
}

// The height of the opener tells the two kinds apart: 20 stands for a menu below a title, 0 for
// one opened at a point. The same right click runs the entry only in the second.
TEST_F(SubMenuInteractionTest, RightPressesActAsLeftOnesOnlyInAMenuOpenedAtAPoint)
{
    ClickCounter clicks;
    AddButtons({"Fan", "Pump"});
    buttons[0]->OnClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&clicks);
    struct Case {
        const char* what;
        int ownerHeight;
        int clicks;
    };
    for (const Case& c : {Case{"beside a title", 20, 0}, Case{"at a point", 0, 1}}) {
        SCOPED_TRACE(c.what);
        clicks.count = 0;
        bars::TuxBarSubMenuControl* menu = MakeMenu({100, 100}, 0, c.ownerHeight);
        menu->SetPainter(&basePainter);
        menu->Show();
        driver.Pump();
        EXPECT_EQ(menu->AcceptsRightButton(), c.ownerHeight == 0);
        const win::POINT entry = Center(subItem->ItemLinks()->At(0)->ItemRect());
        driver.MouseMove(menu->Handle(), entry.x, entry.y);
        driver.MouseDown(menu->Handle(), win::TestDriver::Button::Right, entry.x, entry.y);
        driver.MouseUp(menu->Handle(), win::TestDriver::Button::Right, entry.x, entry.y);
        driver.Pump();
        EXPECT_EQ(clicks.count, c.clicks);
        // A click that ran the entry may have closed and freed the menu already.
        if (bars::uxBarControlExists(menu)) {
            delete menu;
        }
    }
}

TEST_F(SubMenuInteractionTest, AMenuOfFiveThousandLinksGoesToItsEndsInAFewLayouts)
{
    std::vector<std::string> captions;
    for (int i = 0; i < 5000; ++i) {
        captions.push_back("Entry " + std::to_string(i));
    }
    AddButtons(captions);
    // Built by hand to get the counting class, so the links and the menu must be tied in both
    // directions here before it is shown.
    auto* menu = new CountingMenu(manager);
    menu->SetItemLinks(subItem->ItemLinks());
    subItem->ItemLinks()->SetBarControl(menu);
    menu->SetPainter(&overlaid);
    menu->SetBounds(10, 10, 0, 0);
    menu->Show();
    driver.Pump();
    ASSERT_TRUE(menu->CanScrollDown());
    struct Case {
        win::UINT key;
        const char* selected;
    };
    for (const Case& c : {Case{win::VK_END, "Entry 4999"}, Case{win::VK_HOME, "Entry 0"}}) {
        SCOPED_TRACE(c.selected);
        // Drops the layouts made by showing the menu or by the key before, leaving only those of
        // this key.
        menu->layouts = 0;
        win::SendMessage(menu->Handle(), win::WM_KEYDOWN, c.key, 1);
        EXPECT_EQ(SelectedCaption(menu), c.selected);
        // Far below the 4999 links passed, so a layout for each step would fail at once, while a
        // few extra ones do not matter.
        EXPECT_LT(menu->layouts, 40) << "not one layout per link passed";
    }
    EXPECT_EQ(menu->TopIndex(), 0);
    // The Home key has left the menu at its top, so this jump covers the whole length in one
    // selection, without a key.
    menu->SetSelectedControl(subItem->ItemLinks()->At(4999)->Control());
    EXPECT_EQ(menu->LastVisibleIndex(), 4999) << "just far enough";
    EXPECT_FALSE(menu->CanScrollDown());
    delete menu;
}

TEST_F(SubMenuInteractionTest, AWindowFreedWithItsMenuOpenEndsMenuMode)
{
    AddButtons({"Fan", "Pump"});
    bars::TuxBarSubMenuControl* menu = MakeMenu({100, 100});
    menu->Show();
    driver.Pump();
    ASSERT_EQ(bars::uxBarActiveBarControl(), menu);
    // The manager goes with the form and frees the menu it owns after letting go of it.
    delete form;
    // The form is a member of the fixture and has just been freed; clearing it keeps later code
    // from using it again.
    form = nullptr;
    // Lets any messages still queued run with the menu gone, before checking that no bar control
    // is active.
    driver.Pump();
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
}

}  // namespace
}  // namespace barstest

// Button controls on test bars with real buttons: clicks on the main and the arrow part, checkable
// buttons, the drop-down delays in menus on the virtual clock, the arrow part's width, and the look
// flags the painter draws from in each state.

#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/TestSubMenu.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/services/Sound.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace barstest {
namespace {

// Each entry records the state found while the click handler runs, not after it, so the tests can
// tell what happened before the click. Button and control may be left null, and their part of the
// entry is then omitted.
struct ButtonClickLog {
    std::vector<std::string> entries;
    bars::TuxBarButton* button = nullptr;
    bars::TuxBarButtonControl* control = nullptr;
    void Clicked(classes::TObject*)
    {
        std::string entry = "click";
        if (button && button->IsCheckable()) {
            entry += button->Down() ? " down" : " up";
        }
        if (control && control->DroppedDown()) {
            entry += " while dropped down";
        }
        // The handler is bound to the log's address, so the log has to outlive the clicks it
        // records.
        entries.push_back(entry);
    }
};

class ButtonControlTest : public BarControlTest {
protected:
    void SetUp() override
    {
        // The order matters: the base fixture comes first, then the form, and only then the menu,
        // which is constructed with that form.
        BarControlTest::SetUp();
        MakeManagedForm(500, 300);
        menu = new TestPopupMenu(form);
    }

    // Links of new buttons of the styles, shown by button controls.
    TestItemLinks* MakeButtonLinks(const std::vector<bars::TuxBarButtonStyle>& styles)
    {
        TestItemLinks* made = MakeLinks(manager, {});
        for (bars::TuxBarButtonStyle style : styles) {
            auto* button = new bars::TuxBarButton(form);
            button->SetCaption("Button");
            button->SetButtonStyle(style);
            // All the buttons share the fixture's one menu, so its poppedAt list counts openings
            // whichever button caused them.
            button->SetDropDownMenu(menu);
            // The class is set on the link before the links are handed to a bar or menu, so that
            // the control made for it is a button control and the cast in Button succeeds.
            made->Add(button, 0, 0)->controlClass = &bars::TuxBarButtonControl::StaticClass();
        }
        return made;
    }
    TestBarControl* MakeButtonBar(const std::vector<bars::TuxBarButtonStyle>& styles, bars::TuxBarPainter* painter)
    {
        // The links and bar fields are replaced on each call, so Item and Button refer to the bar
        // made last.
        links = MakeButtonLinks(styles);
        bar = MakeBar(links, {0, 0, 480, 40}, painter);
        return bar;
    }
    // A shown menu of buttons of the styles.
    TestSubMenu* MakeButtonMenu(const std::vector<bars::TuxBarButtonStyle>& styles)
    {
        // Item and Button now refer to this menu's links, while the bar field keeps its former
        // value. The menu is left to the caller, and the tests that use it delete it.
        links = MakeButtonLinks(styles);
        auto* subMenu = new TestSubMenu(manager, links, nullptr);
        subMenu->SetPainter(&recording);
        subMenu->SetParent(form);
        subMenu->SetBoundsRect({10, 10, 200, 80});
        subMenu->SetVisible(true);
        driver.Pump();
        return subMenu;
    }
    bars::TuxBarButtonControl* Button(int index) const
    {
        // The result is null if the link has no control or one of another class.
        return dynamic_cast<bars::TuxBarButtonControl*>(links->Link(index)->Control());
    }
    bars::TuxBarButton* Item(int index) const { return dynamic_cast<bars::TuxBarButton*>(links->Link(index)->Item()); }
    // The mouse over a point of a control's part.
    void Hover(bars::TuxBarItemControl* control, int part)
    {
        // The parts are calculated anew because the rectangles are read right after. Part 0 is the
        // main part and part 1 the arrow; asking for a part the control does not have throws from
        // at().
        control->CalcParts();
        const win::RECT rect = control->PartRects().at(std::size_t(part));
        control->MouseMove(rect.left + 1, rect.top + 1);
    }

    TestPopupMenu* menu = nullptr;
    TestItemLinks* links = nullptr;
    TestBarControl* bar = nullptr;
};

TEST_F(ButtonControlTest, TheArrowPartOpensTheMenuAndTheMainPartClicksAfterClosingIt)
{
    MakeButtonBar({bars::bsDropDown}, &recording);
    ButtonClickLog log{{}, Item(0), Button(0)};
    Item(0)->OnClick = classes::TNotifyEvent::Of<&ButtonClickLog::Clicked>(&log);
    bar->SetDowned(true);
    Hover(Button(0), 1);
    ASSERT_EQ(Button(0)->PartRects().size(), 2u);
    EXPECT_EQ(Button(0)->TrackedPart(), 1);
    Button(0)->Press(true, 0);
    EXPECT_TRUE(Button(0)->DroppedDown());
    EXPECT_EQ(menu->poppedAt.size(), 1u);
    // A click while the arrow part is tracked belongs to the menu, so the button's own handler
    // stays silent.
    Button(0)->Click(true);
    EXPECT_TRUE(log.entries.empty());

    Hover(Button(0), 0);
    Button(0)->Click(true);
    // The entry would read "click while dropped down" if the handler ran before the menu was
    // closed.
    EXPECT_EQ(log.entries, std::vector<std::string>{"click"});
    EXPECT_FALSE(Button(0)->DroppedDown());
}

TEST_F(ButtonControlTest, TheDropDownOpensBelowOnAToolbarAndBesideInAMenuOrOnAVerticalBar)
{
    enum Place { toolbar, verticalToolbar, inMenu };
    for (Place place : {toolbar, verticalToolbar, inMenu}) {
        bars::TCustomuxBarControl* shownOn = nullptr;
        if (place == inMenu) {
            shownOn = MakeButtonMenu({bars::bsDropDown});
        } else {
            TestBarControl* made = MakeButtonBar({bars::bsDropDown}, &recording);
            made->vertical = place == verticalToolbar;
            shownOn = made;
        }
        // The same menu serves all three rounds, so the openings of the previous one are dropped.
        menu->poppedAt.clear();
        Button(0)->ShowDropDown(false);
        ASSERT_EQ(menu->poppedAt.size(), 1u) << place;
        const win::RECT rect = links->Link(0)->ItemRect();
        // A horizontal toolbar opens the menu from the link's bottom-left corner; the other two
        // places open it from the top-right corner. In a menu the point is then raised by the
        // shift that the menu itself reports.
        win::POINT expected = place == toolbar ? win::POINT{rect.left, rect.bottom} : win::POINT{rect.right, rect.top};
        if (place == inMenu) {
            expected.y -= shownOn->ChildSubMenuTopShift();
        }
        // The menu records screen positions, while the link's rectangle is in the client
        // coordinates of the control showing it.
        win::ClientToScreen(shownOn->Handle(), &expected);
        EXPECT_EQ(menu->poppedAt[0].x, expected.x) << place;
        EXPECT_EQ(menu->poppedAt[0].y, expected.y) << place;
        EXPECT_TRUE(Button(0)->DroppedDown());
        Button(0)->ShowDropDown(false);
        EXPECT_EQ(menu->poppedAt.size(), 1u) << "already open";
        if (place == inMenu) {
            delete shownOn;
        }
    }
}

TEST_F(ButtonControlTest, ACheckableButtonTogglesDownBeforeItsClick)
{
    MakeButtonBar({bars::bsChecked}, &recording);
    // The control is left null because only the down state matters here. A button toggled after
    // its handler would log "click up" first.
    ButtonClickLog log{{}, Item(0), nullptr};
    Item(0)->OnClick = classes::TNotifyEvent::Of<&ButtonClickLog::Clicked>(&log);
    Hover(Button(0), 0);
    Button(0)->Click(true);
    Button(0)->Click(false);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"click down", "click up"}));
}

TEST_F(ButtonControlTest, InAMenuTheDropDownOpensAndClosesAfterTheDelay)
{
    TestSubMenu* subMenu = MakeButtonMenu({bars::bsDropDown, bars::bsDefault});
    // The open menu's window is the bar its links are shown in.
    TestItemLinks* droppedLinks = MakeLinks(manager, {});
    // This bar is made with MakeBar directly, not MakeButtonBar, so the links field still points
    // at the menu's buttons and Button(0) below finds the right control.
    TestBarControl* dropped = MakeBar(droppedLinks, {220, 10, 300, 80}, &recording);
    menu->links.SetBarControl(dropped);
    bars::TuxBarButtonControl* control = Button(0);
    ASSERT_NE(control, nullptr);

    control->Activate(false);
    // Stopping one unit short and then advancing by one pins the delay exactly, both for opening
    // here and for closing below.
    driver.AdvanceBy(bars::uxBarMenuDelayTime - 1);
    EXPECT_FALSE(control->DroppedDown());
    driver.AdvanceBy(1);
    EXPECT_TRUE(control->DroppedDown());

    control->Deactivate(false);
    driver.AdvanceBy(bars::uxBarMenuDelayTime - 1);
    EXPECT_TRUE(control->DroppedDown());
    driver.AdvanceBy(1);
    EXPECT_FALSE(control->DroppedDown());

    win::WORD key = win::VK_RIGHT;
    // The right arrow key opens the menu at once, with no advance of the clock. That is its second
    // opening, after the one by the timer.
    control->KeyDown(key, {});
    EXPECT_TRUE(control->DroppedDown());
    EXPECT_EQ(menu->poppedAt.size(), 2u);

    // Going before its delay ends, the control takes its timer with it.
    control->Deactivate(true);
    // This starts a new delay that is still running when the menu is deleted. A timer left behind
    // would fire during the advance below and make a third opening.
    control->Activate(false);
    menu->links.SetBarControl(nullptr);
    delete subMenu;
    driver.AdvanceBy(bars::uxBarMenuDelayTime);
    EXPECT_EQ(menu->poppedAt.size(), 2u);
}

TEST_F(ButtonControlTest, AButtonClickedInAMenuSoundsTheMenuCommand)
{
    for (bool inMenu : {false, true}) {
        TestSubMenu* subMenu = inMenu ? MakeButtonMenu({bars::bsDefault}) : nullptr;
        if (!inMenu) {
            MakeButtonBar({bars::bsDefault}, &recording);
        }
        // The log is emptied after the bar or menu is built, so that only sounds made by the click
        // are looked at.
        win::ClearSoundLog();
        Button(0)->Click(false);
        const auto log = win::SoundLog();
        const bool sounded = std::ranges::any_of(log, [](const auto& request) { return request.sound == "MenuCommand"; });
        EXPECT_EQ(sounded, inMenu);
        // The menu is deleted only if it still exists, because deleting one that the click had
        // already closed and freed would be an error. The toolbar round has no menu to delete.
        if (bars::uxBarControlExists(subMenu)) {
            delete subMenu;
        }
    }
}

TEST_F(ButtonControlTest, OnAToolbarOnlyAButtonShowingItsCaptionCanBeChosen)
{
    const struct {
        bars::TuxBarPaintStyle style;
        bool enabled;
        bool selectable;
    } cases[] = {{bars::psStandard, true, false}, {bars::psCaption, true, true},  {bars::psCaptionGlyph, true, true},
                 {bars::psCaptionInMenu, true, false}, {bars::psCaption, false, false}};
    bars::TuxBar* toolbar = manager->Bars()->AddBar();
    for (const auto& c : cases) {
        auto* button = new bars::TuxBarButton(form);
        button->SetCaption("Report");
        button->SetPaintStyle(c.style);
        button->SetEnabled(c.enabled);
        bars::TuxBarItemLink* link = toolbar->ItemLinks()->AddItemLink(button);
        // On the toolbar the button must be enabled and have the caption or the caption-and-glyph
        // style. The caption-in-menu style does not count there, since it shows no caption on a
        // toolbar.
        EXPECT_EQ(button->CanSelect(link), c.selectable) << c.style << c.enabled;
        // Elsewhere than on a toolbar the paint style does not matter.
        EXPECT_EQ(button->CanSelect(menu->links.Add(button)), c.enabled) << c.style;
    }
}

TEST_F(ButtonControlTest, TheArrowPartIsTheManagersArrowWidthDoubledForLargeIconsAndMadeOdd)
{
    const struct {
        int arrowWidth;
        bool largeIcons;
        // Doubling comes first and an even result then grows by one: 11 doubled is 22 and becomes
        // 23, 8 doubled is 16 and becomes 17, while 12 without doubling becomes 13. A plain 11 is
        // odd already and stays.
        int expected;
    } cases[] = {{11, false, 11}, {11, true, 23}, {12, false, 13}, {8, true, 17}};
    MakeButtonBar({bars::bsDropDown}, &recording);
    for (const auto& c : cases) {
        manager->SetButtonArrowWidth(c.arrowWidth);
        manager->SetLargeIcons(c.largeIcons);
        // The width is stored in the drawing parameters, so they must be recalculated after the
        // manager's settings change.
        Button(0)->CalcDrawParams(false);
        EXPECT_EQ(Button(0)->ButtonParams().ArrowSize.cx, c.expected) << c.arrowWidth << c.largeIcons;
    }
}

TEST_F(ButtonControlTest, TheLookFlagsFollowTheStateAndWhetherThePainterDrawsFlat)
{
    enum State { normal, hot, pressedByMouse, down, downAndHot, disabled };
    struct Expected {
        bool showSelected;
        bool showPressed;
        bool buttonDown;
        bool drawnDownWhenFlat;
    };
    // The last flag holds for a flat painter only. A button that is merely down is not drawn down
    // there; it has to be pressed, or be down and hot at once.
    const struct {
        State state;
        Expected expected;
    } cases[] = {
        {normal, {false, false, false, false}},     {hot, {true, false, false, false}},
        {pressedByMouse, {true, true, false, true}}, {down, {false, false, true, false}},
        {downAndHot, {true, false, true, true}},    {disabled, {false, false, false, false}},
    };
    for (bars::TuxBarPainter* painter : {static_cast<bars::TuxBarPainter*>(&recording), static_cast<bars::TuxBarPainter*>(&colors)}) {
        const bool flat = painter->DrawsFlat();
        for (const auto& c : cases) {
            MakeButtonBar({bars::bsChecked}, painter);
            bars::TuxBarButtonControl* control = Button(0);
            Item(0)->SetDown(c.state == down || c.state == downAndHot);
            Item(0)->SetEnabled(c.state != disabled);
            // The disabled button is selected by the mouse as well, so its row shows that being
            // disabled suppresses the selected look, not that the mouse was elsewhere.
            if (c.state != normal && c.state != down) {
                bar->SelectItemControl(control);
                control->SetSelectedByMouse(true);
            }
            control->SetPressedByMouse(c.state == pressedByMouse);
            control->CalcDrawParams(true);
            const bars::TuxBarButtonLikeControlDrawParams& params = control->ButtonParams();
            EXPECT_EQ(params.ShowSelected, c.expected.showSelected) << c.state << flat;
            EXPECT_EQ(params.ShowPressed, c.expected.showPressed) << c.state << flat;
            EXPECT_EQ(params.ButtonDown, c.expected.buttonDown) << c.state << flat;
            // A painter that does not draw flat never gets this flag, whatever the state, and the
            // text colour is kept exactly when the flag is off.
            EXPECT_EQ(params.DrawnDown, flat && c.expected.drawnDownWhenFlat) << c.state << flat;
            EXPECT_EQ(params.KeepTextColor, !params.DrawnDown) << c.state << flat;
            // The pressed state is taken back before the bar is deleted, and the next case starts
            // with a new bar, so no state carries over.
            control->SetPressedByMouse(false);
            delete bar;
        }
    }
}

}  // namespace
}  // namespace barstest

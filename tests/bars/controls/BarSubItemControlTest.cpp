// Sub-item controls on a test toolbar and in real menus: where their menus open, what a press does to an
// open one under each bar style, the first entry selected when opened from the keyboard, and the
// container item's caption.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/MainBarsFixture.h"
#include "tests/bars/support/SysColorsChange.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarSubItemControls.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/win/MessageQueue.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

class SubItemControlTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(500, 300);
        links = MakeLinks(manager, {});
        title = MakeSubItem("&File", {"&New", "&Open", "Recent"});
        nested = MakeSubItem("Recent", {"One", "Two"});
        // The third entry of the title's menu is the nested sub-item.
        title->ItemLinks()->At(2)->SetItem(nested);
        links->Add(title, 60, 20)->controlClass = &bars::TuxBarSubItemControl::StaticClass();
        bar = MakeBar(links, {0, 0, 480, 24}, &recording);
    }

    bars::TuxBarSubItem* MakeSubItem(const std::string& caption, const std::vector<std::string>& entries)
    {
        auto* subItem = new bars::TuxBarSubItem(form);
        subItem->SetCaption(caption);
        for (const std::string& entry : entries) {
            auto* button = new bars::TuxBarButton(form);
            button->SetCaption(entry);
            subItem->ItemLinks()->AddItemLink(button);
        }
        return subItem;
    }

    bars::TuxBarSubItemControl* Title() const
    {
        return dynamic_cast<bars::TuxBarSubItemControl*>(links->Link(0)->Control());
    }
    static bars::TuxBarSubMenuControl* MenuOf(bars::TuxBarSubItem* subItem)
    {
        return dynamic_cast<bars::TuxBarSubMenuControl*>(subItem->ItemLinks()->BarControl());
    }
    // A container "Windows" holding the button "Window 1" (through window when asked), linked as the title's
    // fourth entry, the items of after following it in the menu, and second on the toolbar.
    bars::TuxBarContainerItem* AddWindowsContainer(const std::vector<bars::TuxBarItem*>& after = {},
                                                   bars::TuxBarButton** window = nullptr)
    {
        auto* container = new bars::TuxBarContainerItem(form);
        container->SetCaption("Windows");
        auto* button = new bars::TuxBarButton(form);
        button->SetCaption("Window 1");
        container->ItemLinks()->AddItemLink(button);
        title->ItemLinks()->AddItemLink(container);
        for (bars::TuxBarItem* item : after)
            title->ItemLinks()->AddItemLink(item);
        links->Add(container, 60, 20)->controlClass = &bars::TuxBarContainerItemControl::StaticClass();
        if (window)
            *window = button;
        return container;
    }
    // The title's menu opened by a click, once the toolbar shows every link.
    bars::TuxBarSubMenuControl* OpenTitlesMenu()
    {
        bar->InvalidateAll();
        driver.Pump();
        PressTitle(true);
        return MenuOf(title);
    }

    // The title pressed as a click on the downed main bar presses it.
    void PressTitle(bool byMouse)
    {
        bar->SetDowned(true);
        bar->SetSelectedControl(Title());
        Title()->Press(byMouse, 0);
    }

    TestItemLinks* links = nullptr;
    bars::TuxBarSubItem* title = nullptr;
    bars::TuxBarSubItem* nested = nullptr;
    TestBarControl* bar = nullptr;
};

TEST_F(SubItemControlTest, ATitlesMenuOpensAtOnceBelowItAndAPressClosesItOnlyUnderTheStandardStyle)
{
    struct Case {
        bars::TuxBarManagerStyle style;
        bool closes;
    };
    for (const Case& c : {Case{bars::bmsStandard, true}, Case{bars::bmsFlat, false}, Case{bars::bmsXP, false}}) {
        SCOPED_TRACE(c.style);
        manager->SetStyle(c.style);
        PressTitle(true);
        bars::TuxBarSubMenuControl* menu = MenuOf(title);
        ASSERT_NE(menu, nullptr) << "opened without waiting for the menu delay";
        ASSERT_TRUE(menu->HandleAllocated());
        EXPECT_TRUE(win::IsWindowVisible(menu->Handle()));
        EXPECT_TRUE(Title()->IsDroppedDown());
        const win::RECT item = links->Link(0)->ItemRect();
        win::POINT expected{item.left, item.bottom};
        win::ClientToScreen(bar->Handle(), &expected);
        win::RECT window{};
        win::GetWindowRect(menu->Handle(), &window);
        EXPECT_EQ(window.left, expected.x);
        EXPECT_EQ(window.top, expected.y);
        EXPECT_EQ(menu->OwnerHeight(), item.bottom - item.top);
        EXPECT_EQ(menu->OwnerWidth(), 0);

        Title()->Press(true, 0);
        EXPECT_EQ(MenuOf(title) == nullptr, c.closes);
        if (MenuOf(title)) {
            Title()->Deactivate(true);
        }
        EXPECT_EQ(MenuOf(title), nullptr);
    }
}

TEST_F(SubItemControlTest, AMenuOpenedFromTheKeyboardStartsWithItsFirstEntrySelected)
{
    for (bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "by the mouse" : "by a key");
        PressTitle(byMouse);
        bars::TuxBarSubMenuControl* menu = MenuOf(title);
        ASSERT_NE(menu, nullptr);
        bars::TuxBarItemControl* selected = menu->GetSelectedControl();
        if (byMouse) {
            EXPECT_EQ(selected, nullptr);
        } else {
            ASSERT_NE(selected, nullptr);
            EXPECT_EQ(selected->GetItem()->Caption(), "&New");
        }
        Title()->Deactivate(true);
    }
}

TEST_F(SubItemControlTest, ANestedMenuOpensRightOfItsEntryRaisedByTheChildShift)
{
    PressTitle(false);
    bars::TuxBarSubMenuControl* menu = MenuOf(title);
    ASSERT_NE(menu, nullptr);
    auto* entry = dynamic_cast<bars::TuxBarSubItemControl*>(title->ItemLinks()->At(2)->Control());
    ASSERT_NE(entry, nullptr);
    menu->SetSelectedControl(entry);
    entry->Activate(true);
    bars::TuxBarSubMenuControl* inner = MenuOf(nested);
    ASSERT_NE(inner, nullptr);
    ASSERT_TRUE(inner->HandleAllocated());
    const win::RECT item = title->ItemLinks()->At(2)->ItemRect();
    win::POINT expected{item.right, item.top - menu->ChildSubMenuTopShift()};
    win::ClientToScreen(menu->Handle(), &expected);
    win::RECT window{};
    win::GetWindowRect(inner->Handle(), &window);
    EXPECT_EQ(window.left, expected.x);
    EXPECT_EQ(window.top, expected.y);
    EXPECT_EQ(inner->OwnerWidth(), item.right - item.left);
    EXPECT_EQ(inner->ParentBarControl(), menu);

    // Escape in the nested menu closes it alone.
    win::SendMessage(inner->Handle(), win::WM_KEYDOWN, win::VK_ESCAPE, 0);
    driver.Pump();
    EXPECT_EQ(MenuOf(nested), nullptr);
    EXPECT_EQ(MenuOf(title), menu);
    EXPECT_TRUE(win::IsWindowVisible(menu->Handle()));
    Title()->Deactivate(true);
}

TEST_F(SubItemControlTest, AContainerCaptionStandsInParenthesesInMenusWhereItsLinksFollowAsAGroup)
{
    auto* list = new bars::TuxBarListItem(form);
    list->SetCaption("Files");
    list->Items()->Add("a.txt");
    bars::TuxBarButton* window = nullptr;
    bars::TuxBarContainerItem* container = AddWindowsContainer({list}, &window);
    bars::TuxBarSubMenuControl* menu = OpenTitlesMenu();
    ASSERT_NE(menu, nullptr);
    // Outside customizing the content stands in the container's place; customizing shows the container.
    EXPECT_EQ(title->ItemLinks()->At(3)->Item(), window);
    manager->SetCustomizing(true);
    menu->InvalidateAll();
    ASSERT_EQ(title->ItemLinks()->At(3)->Item(), container);
    struct Case {
        const char* what;
        bars::TuxBarItemControl* control;
        std::string caption;
    };
    const std::vector<Case> cases = {
        {"container in a menu", title->ItemLinks()->At(3)->Control(), "(Windows)"},
        {"list in a menu", title->ItemLinks()->At(4)->Control(), "Files"},
        {"container on a toolbar", links->Link(1)->Control(), "Windows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(dynamic_cast<bars::TuxBarContainerItemControl*>(c.control), nullptr);
        EXPECT_EQ(c.control->GetCaption(), c.caption);
    }
    manager->SetCustomizing(false);
    Title()->Deactivate(true);
}

// Counts the two looks a container control may ask for.
class HeaderPainter : public bars::TuxBarPainter {
public:
    void DrawInPlaceSubItem(const bars::TuxBarItemControlDrawParams&, const win::RECT&) const override { ++headers; }
    void DrawButtonControl(const bars::TuxBarButtonLikeControlDrawParams&, const win::RECT&) const override { ++buttons; }
    mutable int headers = 0;
    mutable int buttons = 0;
};

TEST_F(SubItemControlTest, AContainerIsAHeaderInMenusAndAButtonOnToolbars)
{
    bars::TuxBarContainerItem* container = AddWindowsContainer();
    bars::TuxBarSubMenuControl* menu = OpenTitlesMenu();
    ASSERT_NE(menu, nullptr);
    manager->SetCustomizing(true);
    menu->InvalidateAll();
    ASSERT_EQ(title->ItemLinks()->At(3)->Item(), container);
    HeaderPainter painter;
    bar->SetPainter(&painter);
    ASSERT_EQ(menu->GetPainter(), &painter) << "the menu draws with its toolbar's painter";
    const struct {
        const char* what;
        bars::TuxBarItemControl* control;
        bars::ItemPaintKind paintKind;
        int headers;
        int buttons;
    } cases[] = {
        {"in a menu", title->ItemLinks()->At(3)->Control(), bars::ipkMenu, 1, 0},
        {"on a toolbar", links->Link(1)->Control(), bars::ipkToolbar, 0, 1},
        {"on a vertical toolbar", links->Link(1)->Control(), bars::ipkVerticalToolbar, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(dynamic_cast<bars::TuxBarContainerItemControl*>(c.control), nullptr);
        painter.headers = painter.buttons = 0;
        c.control->Draw({0, 0, 120, 20}, c.paintKind);
        EXPECT_EQ(painter.headers, c.headers);
        EXPECT_EQ(painter.buttons, c.buttons);
    }
    manager->SetCustomizing(false);
    bar->SetPainter(&recording);
    Title()->Deactivate(true);
}

// A painter whose drop-downs hang on their opener by themselves.
struct AttachingPainter : RecordingPainter {
    bool AttachesDropDownToOwner(bars::TCustomuxBarControl*) const override { return true; }
};

// The title's menu takes the title's place as its owner unless the painter hangs drop-downs on their
// opener itself.
TEST_F(SubItemControlTest, ATitlesMenuIsJoinedToTheTitleUnlessThePainterAttachesItItself)
{
    AttachingPainter attaching;
    const struct {
        const char* what;
        bars::TuxBarPainter* painter;
        bool joined;
    } cases[] = {{"plain", &recording, true}, {"attaching", &attaching, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar->SetPainter(c.painter);
        PressTitle(true);
        bars::TuxBarSubMenuControl* menu = MenuOf(title);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetOwnerControl() == bar, c.joined);
        Title()->Deactivate(true);
    }
    bar->SetPainter(&recording);
}

// In white high contrast a flat title under the mouse shows down until its menu opens, and its text keeps
// no colour of its own where the button-like look takes the highlight's.
TEST_F(SubItemControlTest, InWhiteHighContrastAFlatTitleShowsDownUntilItsMenuOpens)
{
    const SysColorsChange white(win::COLOR_BTNFACE, 0xFFFFFF);
    bar->SetPainter(&colors);
    bar->InvalidateAll();
    driver.Pump();
    const win::RECT rect = links->Link(0)->ItemRect();
    driver.MouseMove(bar->Handle(), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    driver.Pump();
    ASSERT_TRUE(Title()->IsHighlighted());
    EXPECT_TRUE(Title()->IsDrawnDown());
    EXPECT_FALSE(Title()->KeepsNormalTextColor());
    PressTitle(true);
    ASSERT_TRUE(Title()->IsDroppedDown());
    EXPECT_FALSE(Title()->IsDrawnDown());
    Title()->Deactivate(true);
    bar->SetPainter(&recording);
}

// A list of recent files on a floating toolbar of its own, its menu opened as the user opens it.
class ListOnToolbarTest : public MainBarsFixture {
protected:
    // The list "RecentList" of the files, alone on the toolbar "Custom 1".
    void ShowList(const std::vector<std::string>& files)
    {
        list = new bars::TuxBarListItem(window.get());
        list->SetName("RecentList");
        list->SetCaption("Recent");
        for (const std::string& file : files) {
            list->Items()->Add(file);
        }
        toolbar = AddFloatingToolbar("Custom 1", {"RecentList"});
    }
    // A click on the list's button.
    void ClickList()
    {
        const win::RECT rect = toolbar->ItemLinks()->At(0)->ItemRect();
        UserClick(toolbar->GetBarControl()->Handle(), {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    // The captions of the list's menu.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> captions;
        for (int i = 0; i < list->ItemLinks()->Count(); ++i) {
            captions.push_back(list->ItemLinks()->At(i)->Item()->Caption());
        }
        return captions;
    }

    bars::TuxBarListItem* list = nullptr;
    bars::TuxBar* toolbar = nullptr;
};

// A list's menu opened from its button on a toolbar: a change of the list rebuilds the toolbar, whose new
// button has no menu open, so the menu goes with the button that opened it rather than stay without one;
// opened again it shows the list as it now is.
TEST_F(ListOnToolbarTest, AListMenuOpenedAgainShowsTheChangedList)
{
    ShowList({"a.kvx", "b.kvx"});
    ClickList();
    ASSERT_NE(list->ItemLinks()->BarControl(), nullptr) << "the list's menu is open";
    ASSERT_EQ(Shown(), (std::vector<std::string>{"&1 a.kvx", "&2 b.kvx"}));
    list->Items()->Add("c.kvx");
    driver.Pump();
    EXPECT_EQ(list->ItemLinks()->BarControl(), nullptr) << "the menu went with its button";
    EXPECT_FALSE(toolbar->GetBarControl()->Active()) << "the toolbar left its menu mode";
    driver.AdvanceBy(1000);  // a press this late is no double click
    ClickList();
    ASSERT_NE(list->ItemLinks()->BarControl(), nullptr) << "the list's menu is open again";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"&1 a.kvx", "&2 b.kvx", "&3 c.kvx"}));
    driver.PressKey(win::VK_ESCAPE);
    driver.Pump();
    EXPECT_EQ(list->ItemLinks()->BarControl(), nullptr) << "Escape closes it";
}

// The main window goes while the menu a list opened from a toolbar is still open: the list item goes with
// the window before the menu does, and the menu, freed after it, leaves the item alone.
TEST_F(ListOnToolbarTest, TheWindowGoesWhileAListMenuIsOpen)
{
    ShowList({"a.kvx"});
    ClickList();
    const controls::TclObjectLinkHolder menu(list->ItemLinks()->BarControl());
    ASSERT_TRUE(menu) << "the list's menu is open";
    window.reset();
    driver.Pump();
    EXPECT_FALSE(menu) << "the menu went with the window";
}

}  // namespace
}  // namespace barstest

// The popups of customising on the main window's bars: the toolbars popup lists the toolbars a user may
// show or hide and the command that opens customising; a right click on a link while customising offers
// what its item and its bar allow; a blank name is refused.

#include "tests/bars/support/CustomizingWindowStub.h"
#include "tests/bars/support/MainBarsFixture.h"
#include "tests/bars/support/SelectionDesigner.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarShadow.h"
#include "bars/controls/uxBarSubMenu.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/customizing/uxBarCustomizingPopups.h"
#include "bars/customizing/uxBarDesignHelpers.h"
#include "bars/customizing/uxBarQuickCust.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/items/uxBarWindowItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gui/core/Form.h"
#include "platform/services/DialogService.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

class BarCustomizingPopupsTest : public MainBarsFixture {
protected:
    void SetUp() override
    {
        MainBarsFixture::SetUp();
        design = bars::uxBarDesignControllerInstance();
        popups = bars::uxBarCustomizingPopups();
        installed = std::make_unique<ScopedCustomizingWindow>(&customizingWindow);
    }
    void TearDown() override
    {
        ClosePopup();
        if (helperRemoved) {
            popups->DesignRegistry().RegisterDesignHelper(bars::TuxBarControl::StaticClass(), bars::TuxBarControlDesignHelper::StaticClass());
        }
        manager->SetDesigner(nullptr);
        manager->SetDesigning(false, false);
        manager->SetCustomizing(false);
        installed.reset();
        MainBarsFixture::TearDown();
    }

    // The shown popup's entries, "-" before one that begins a group, "(off)" after a disabled one.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> entries;
        bars::TCustomuxBarControl* popup = popups->ShownPopup();
        if (!popup) {
            return entries;
        }
        bars::TuxBarItemLinks* links = popup->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            bars::TuxBarItemLink* link = links->At(i);
            entries.push_back(std::string(link->OwnBeginGroup() && i ? "-" : "") + link->Item()->Caption()
                              + (link->Item()->Enabled() ? "" : " (off)"));
        }
        return entries;
    }
    bars::TuxBarItem* Entry(const std::string& caption) const
    {
        bars::TuxBarItemLinks* links = popups->ShownPopup()->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            if (links->At(i)->Item()->Caption() == caption) {
                return links->At(i)->Item();
            }
        }
        return nullptr;
    }
    // A click on the shown popup's entry of the caption, where the user sees it.
    void ClickEntry(const std::string& caption)
    {
        bars::TCustomuxBarControl* popup = popups->ShownPopup();
        ASSERT_NE(popup, nullptr);
        bars::TuxBarItemLinks* links = popup->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            if (links->At(i)->Item()->Caption() == caption) {
                const win::RECT rect = links->At(i)->ItemRect();
                UserClick(popup->Handle(), {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
                return;
            }
        }
        FAIL() << "no entry " << caption;
    }
    // Every entry of the shown popup and of its sub-menus, in order.
    std::vector<bars::TuxBarItem*> AllEntries() const
    {
        std::vector<bars::TuxBarItem*> entries;
        const auto collect = [&](const auto& self, bars::TuxBarItemLinks* links) -> void {
            for (int i = 0; i < links->Count(); ++i) {
                bars::TuxBarItem* item = links->At(i)->Item();
                entries.push_back(item);
                if (auto* sub = dynamic_cast<bars::TuxBarSubItem*>(item)) {
                    self(self, sub->ItemLinks());
                }
            }
        };
        if (bars::TCustomuxBarControl* popup = popups->ShownPopup()) {
            collect(collect, popup->ItemLinks());
        }
        return entries;
    }
    // The entry of the kind and value, wherever it is.
    bars::TuxBarItem* Tagged(int kind, int value) const
    {
        for (bars::TuxBarItem* item : AllEntries()) {
            if (item->Tag() == (kind << 16 | value) && !dynamic_cast<bars::TuxBarSubItem*>(item)) {
                return item;
            }
        }
        return nullptr;
    }
    // A link of a floating toolbar of three buttons at design time, its popup shown with no design helper for
    // toolbars, so that every entry is offered.
    bars::TuxBarItemLink* DesignPopupOnEveryEntry(bars::TuxBar*& bar, int index)
    {
        bar = AddFloatingToolbar("Custom 1", {"btnHomePage", "BtnCalc", "btnAboutUs"});
        manager->SetDesigning(true, false);
        for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
            bar->ItemLinks()->At(i)->Item()->SetDesigning(true, false);
        }
        popups->DesignRegistry().UnregisterDesignHelper(bars::TuxBarControl::StaticClass(), bars::TuxBarControlDesignHelper::StaticClass());
        helperRemoved = true;
        bars::TuxBarItemLink* link = bar->ItemLinks()->At(index);
        popups->ShowLinkCustomizingPopup(bar->GetBarControl(), link);
        return link;
    }
    // The first shown windows from the top down; a bar's shadow, which goes with its bar, left out.
    static std::vector<win::HWND> Stacked(std::size_t count)
    {
        std::vector<win::HWND> windows;
        for (win::HWND wnd = win::GetTopWindow(nullptr); wnd && windows.size() < count;
             wnd = win::GetWindow(wnd, win::GW_HWNDNEXT)) {
            if (win::IsWindowVisible(wnd) && !dynamic_cast<bars::TuxBarShadowPart*>(gui::FindControl(wnd))) {
                windows.push_back(wnd);
            }
        }
        return windows;
    }
    void ClosePopup()
    {
        if (bars::TCustomuxBarControl* popup = popups->ShownPopup()) {
            popup->CloseControl();
            driver.Pump();
        }
    }
    // A right click on the link.
    void RightClick(bars::TuxBar* bar, int index)
    {
        const win::RECT rect = bar->ItemLinks()->At(index)->ItemRect();
        UserClick(bar->GetBarControl()->Handle(), {rect.left + 4, rect.top + 4}, win::TestDriver::Button::Right);
    }

    bars::TuxBarDesignController* design = nullptr;
    bars::TuxBarCustomizingPopups* popups = nullptr;
    bool helperRemoved = false;
    SelectionDesigner designer;
    CustomizingWindowStub customizingWindow;
    std::unique_ptr<ScopedCustomizingWindow> installed;
};

// The main menu and the unclosable "Menubar" are not listed, nor hidden or merged bars.
TEST_F(BarCustomizingPopupsTest, TheToolbarsPopupListsTheToolbarsAUserMayShowOrHide)
{
    bars::TuxBar* custom = AddFloatingToolbar("Custom 1", {"btnHomePage"});
    AddFloatingToolbar("Hidden", {"BtnCalc"})->SetHidden(true);
    const struct {
        const char* what;
        bool canCustomize;
        bool customizing;
        bool windowInstalled;
        std::vector<std::string> entries;
    } cases[] = {
        {"plain", true, false, true, {"Custom 1", "-&Customize..."}},
        {"while customising", true, true, true, {"Custom 1", "-&Customize... (off)"}},
        {"may not be customised", false, false, true, {"Custom 1"}},
        // Customising could never be left: the main window would keep no shortcut and run no command.
        {"no customising window", true, false, false, {"Custom 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SetCanCustomize(c.canCustomize);
        manager->SetCustomizing(c.customizing);
        bars::uxBarSetCustomizingWindow(c.windowInstalled ? &customizingWindow : nullptr);
        popups->ShowToolbarsPopup(manager, nullptr);
        EXPECT_EQ(Entries(), c.entries);
        ClosePopup();
        manager->SetCustomizing(false);
    }
    manager->SetCanCustomize(true);
    bars::uxBarSetCustomizingWindow(&customizingWindow);

    // An entry shows whether its toolbar shows, and a click on it switches that.
    popups->ShowToolbarsPopup(manager, nullptr);
    ASSERT_NE(Entry("Custom 1"), nullptr);
    EXPECT_TRUE(static_cast<bars::TuxBarButton*>(Entry("Custom 1"))->Down());
    Entry("Custom 1")->Click();
    driver.Pump();
    EXPECT_FALSE(custom->Visible());
    ClosePopup();

    popups->ShowToolbarsPopup(manager, nullptr);
    Entry("&Customize...")->Click();
    driver.Pump();
    EXPECT_TRUE(manager->IsCustomizing()) << "the command opens customising";
}

// At run time a toolbar button offers its paint styles, a large button and a menu's link do not; the
// group line is disabled on the first link.
TEST_F(BarCustomizingPopupsTest, ARightClickWhileCustomisingOffersWhatTheLinkAllows)
{
    bars::TuxBar* custom = AddFloatingToolbar("Custom 1", {"btnHomePage", "BtnCalc"});
    manager->SetCustomizing(true);
    driver.Pump();
    const std::vector<std::string> styles = {"-Defa&ult style", "&Text Only (Always)", "Text &Only (in Menus)",
                                             "Image &and Text"};
    auto with = [](std::vector<std::string> head, const std::vector<std::string>& middle, std::string tail) {
        head.insert(head.end(), middle.begin(), middle.end());
        head.push_back(tail);
        return head;
    };
    const struct {
        const char* what;
        bars::TuxBar* bar;
        int index;
        std::vector<std::string> entries;
    } cases[] = {
        {"first button", custom, 0, with({"&Reset", "&Delete", "-&Name:"}, styles, "-Begin a &Group (off)")},
        {"second button", custom, 1, with({"&Reset", "&Delete", "-&Name:"}, styles, "-Begin a &Group")},
        {"large button", manager->Bars()->GetBarAt(1), 2, {"&Reset", "&Delete", "-&Name:", "-Begin a &Group"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RightClick(c.bar, c.index);
        EXPECT_EQ(Entries(), c.entries);
        ClosePopup();
    }
}

// A link's popup closes when customising ends and when another link's popup opens: left open, it stayed on
// screen acting on nothing, and one more stayed at every right click, until their manager went.
TEST_F(BarCustomizingPopupsTest, ALinksPopupClosesWhenCustomisingEndsOrAnotherOpens)
{
    bars::TuxBar* custom = AddFloatingToolbar("Custom 1", {"btnHomePage", "BtnCalc"});
    const auto popupsOfManager = [this] {
        int count = 0;
        for (int i = 0; i < manager->ComponentCount(); ++i) {
            count += dynamic_cast<bars::TuxBarCustomizingPopup*>(manager->Components(i)) != nullptr;
        }
        return count;
    };
    const struct {
        const char* what;
        bool endCustomizing;
        bool linkGone;
        int popupsLeft;
    } cases[] = {
        {"customising ends", true, false, 0},
        {"another link's popup opens", false, false, 1},
        {"customising ends after the link went", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SetCustomizing(true);
        driver.Pump();
        popups->ShowLinkCustomizingPopup(custom->GetBarControl(), custom->ItemLinks()->At(0));
        driver.Pump();
        ASSERT_EQ(popupsOfManager(), 1);
        if (c.linkGone) {
            delete custom->ItemLinks()->At(0);
            driver.Pump();
        }
        if (c.endCustomizing) {
            manager->SetCustomizing(false);
        } else {
            popups->ShowLinkCustomizingPopup(custom->GetBarControl(), custom->ItemLinks()->At(1));
            EXPECT_EQ(design->CustomizingLink(), custom->ItemLinks()->At(1));
        }
        driver.Pump();
        EXPECT_EQ(popupsOfManager(), c.popupsLeft);
        EXPECT_EQ(popups->ShownPopup() != nullptr, c.popupsLeft > 0);
        ClosePopup();
        manager->SetCustomizing(false);
    }
}

TEST_F(BarCustomizingPopupsTest, TheNameEntryRenamesTheLinkAndRefusesABlankName)
{
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService installed{dialogs};
    bars::TuxBar* custom = AddFloatingToolbar("Custom 1", {"btnHomePage"});
    manager->SetCustomizing(true);
    driver.Pump();
    bars::TuxBarItemLink* link = custom->ItemLinks()->At(0);

    RightClick(custom, 0);
    auto* name = dynamic_cast<bars::TuxBarEdit*>(Entry("&Name:"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), link->EffectiveCaption());
    name->SetText("Home");
    EXPECT_EQ(link->UserCaption(), "Home");
    EXPECT_EQ(link->Item()->Caption(), "Visit us on the web") << "the item keeps its own";

    name->SetText("");
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked().back().text, "A command name cannot be blank. Please enter a name.");
    EXPECT_EQ(link->UserCaption(), "Home");
    EXPECT_EQ(popups->ShownPopup(), nullptr) << "the popup closed first";
}

// The name entry shows its caption, "&Name:", the box after it: the box does not start at the entry's left
// edge, over the glyph column.
TEST_F(BarCustomizingPopupsTest, TheNameEntryShowsItsCaptionBeforeItsBox)
{
    bars::TuxBar* custom = AddFloatingToolbar("Custom 1", {"btnHomePage"});
    manager->SetCustomizing(true);
    driver.Pump();
    RightClick(custom, 0);
    bars::TCustomuxBarControl* popup = popups->ShownPopup();
    ASSERT_NE(popup, nullptr);
    bars::TuxBarItemLinks* links = popup->ItemLinks();
    bars::TuxBarItemLink* name = nullptr;
    for (int i = 0; i < links->Count(); ++i) {
        if (links->At(i)->Item()->Caption() == "&Name:") {
            name = links->At(i);
        }
    }
    ASSERT_NE(name, nullptr);
    ASSERT_NE(name->Control(), nullptr);
    driver.Pump();
    auto* edit = dynamic_cast<bars::TuxBarCustomEditControl*>(name->Control());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->DrawParams().ContentParts & bars::icpText) << "the caption shows";
    win::RECT box{};
    edit->GetEditAreaRectEx(box);
    EXPECT_GT(edit->CalcTextWidth(), 0) << "the caption takes room";
    EXPECT_GE(box.left, name->ItemRect().left + edit->CalcTextWidth()) << "the box comes after the caption";
    ClosePopup();
}

// A link's popup in an open menu: while it shows, it and the menu stand above every other window, the menu
// directly below it; once it closed, the menu, still open, stacks like any other window again.
TEST_F(BarCustomizingPopupsTest, ALinksPopupLiftsItsMenuAboveTheOtherWindowsWhileItShows)
{
    manager->SetCustomizing(true);
    driver.Pump();
    const win::RECT title = TitleLink("uxBarSubItem1")->ItemRect();
    driver.Click(mainMenu->Handle(), win::TestDriver::Button::Left, (title.left + title.right) / 2,
                 (title.top + title.bottom) / 2);
    driver.Pump();
    bars::TCustomuxBarControl* menu = Title("uxBarSubItem1")->ItemLinks()->BarControl();
    ASSERT_TRUE(menu && menu->HandleAllocated() && win::IsWindowVisible(menu->Handle())) << "File's menu is open";
    const auto topmost = [](win::HWND hwnd) {
        return (win::GetWindowLongPtr(hwnd, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST) != 0;
    };
    // Another window that stays on top, raised after the menu opened.
    gui::TForm other(nullptr);
    other.SetBounds(500, 300, 100, 100);
    other.Show();
    win::SetWindowPos(other.Handle(), win::HWND_TOPMOST, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    driver.Pump();

    const win::RECT rect = menu->ItemLinks()->At(1)->ItemRect();
    driver.MouseDown(menu->Handle(), win::TestDriver::Button::Right, rect.left + 4, rect.top + 4);
    driver.MouseUp(menu->Handle(), win::TestDriver::Button::Right, rect.left + 4, rect.top + 4);
    driver.Pump();
    bars::TCustomuxBarControl* popup = popups->ShownPopup();
    ASSERT_TRUE(popup && popup->HandleAllocated());
    EXPECT_TRUE(design->IsCustomizationPopupOpen());
    const std::vector<win::HWND> lifted{popup->Handle(), menu->Handle(), other.Handle()};
    EXPECT_EQ(Stacked(3), lifted) << "the popup first, its menu directly below";
    EXPECT_TRUE(topmost(popup->Handle()) && topmost(menu->Handle()));

    ClosePopup();
    EXPECT_FALSE(design->IsCustomizationPopupOpen());
    ASSERT_TRUE(menu->HandleAllocated() && win::IsWindowVisible(menu->Handle())) << "the menu stays open";
    EXPECT_FALSE(topmost(menu->Handle())) << "and no longer stays on top";
    EXPECT_TRUE(topmost(other.Handle())) << "the other window is left as it was";
}

// At design time a link's popup offers the designer's whole set for the link it was opened on (on a toolbar:
// no position, view levels, button group or recent-use entries); before any link popup an item offers only
// what the designer itself does.
TEST_F(BarCustomizingPopupsTest, AtDesignTimeALinkPopupOffersTheDesignEntries)
{
    bars::TuxBar* custom = AddFloatingToolbar("Custom 1", {"btnHomePage"});
    bars::TuxBarItemLink* link = custom->ItemLinks()->At(0);
    bars::TuxBarItem* item = link->Item();
    auto* sub = new bars::TuxBarSubItem(window.get());
    auto* separator = new bars::TuxBarSeparator(window.get());
    auto* plain = new bars::TuxBarLabel(window.get());
    manager->SetDesigning(true, false);
    for (bars::TuxBarItem* designed : {item, static_cast<bars::TuxBarItem*>(sub), static_cast<bars::TuxBarItem*>(separator),
                                       static_cast<bars::TuxBarItem*>(plain)}) {
        designed->SetDesigning(true, false);
    }
    popups->ShowToolbarsPopup(manager, nullptr);
    ClosePopup();
    ASSERT_FALSE(design->HasCustomizingLink());
    const struct {
        const char* what;
        bars::TuxBarItem* item;
        int before;
        int customised;
    } kinds[] = {
        {"button", item, 2 + 288, 3807 + 288},
        {"sub-item", sub, 2 + 256, 3807 + 256},
        {"separator", separator, 2, 3807 & ~2048},
        {"plain item", plain, 2, 3807},
    };
    for (const auto& k : kinds) {
        EXPECT_EQ(k.item->ImageKind(), k.before) << k.what;
    }

    popups->ShowLinkCustomizingPopup(custom->GetBarControl(), link);
    ASSERT_TRUE(design->HasCustomizingLink());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"&Reset", "-&Delete (off)", "Delete Item", "Delete Link", "-&Caption:",
                                                   "-Defa&ult style", "&Text Only (Always)", "Text &Only (in Menus)",
                                                   "Image &and Text", "-Begin a &Group (off)", "&Visible"}));
    for (const auto& k : kinds) {
        EXPECT_EQ(k.item->ImageKind(), k.customised) << k.what;
    }
    ClosePopup();
    manager->SetDesigning(false, false);
}

// The two deletions name the keys that delete the selection the same ways.
TEST_F(BarCustomizingPopupsTest, AtDesignTimeTheDeletionsShowTheirKeys)
{
    bars::TuxBar* custom = AddFloatingToolbar("Custom 1", {"btnHomePage"});
    manager->SetDesigner(&designer);
    manager->SetDesigning(true, false);
    custom->ItemLinks()->At(0)->Item()->SetDesigning(true, false);
    designer.selected = {custom->ItemLinks()->At(0)};
    RightClick(custom, 0);
    const auto shownKey = [this](const std::string& caption) {
        bars::TuxBarItem* entry = Entry(caption);
        bars::TuxBarItemLink* link = entry && entry->LinkCount() ? entry->GetLink(0) : nullptr;
        return link && link->Control() ? link->Control()->DrawParams().ShortCutText : std::string("(not shown)");
    };
    EXPECT_EQ(shownKey("&Delete"), "Del");
    EXPECT_EQ(shownKey("Delete Item"), "Ctrl+Del");
    EXPECT_EQ(shownKey("Delete Link"), "");
}

// A bar control whose class has no design helper leaves nothing out: a button's link at design time offers
// every entry, each tagged with its kind in the high word and its place within the entry in the low word.
TEST_F(BarCustomizingPopupsTest, WithoutADesignHelperEveryEntryIsOfferedTaggedByKindAndPlace)
{
    bars::TuxBar* bar = nullptr;
    DesignPopupOnEveryEntry(bar, 1);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"&Reset", "-&Delete (off)", "Delete Item", "Delete Link", "-&Caption:",
                                                   "-Defa&ult style", "&Text Only (Always)", "Text &Only (in Menus)",
                                                   "Image &and Text", "-&Position", "-View&Levels", "ButtonG&roup",
                                                   "-Begin a &Group", "&Visible", "&Most recently used"}));
    const struct {
        const char* caption;
        int kind;
        int value;
    } tags[] = {
        {"&Reset", 0, 0},
        {"Delete Link", 3, 0},
        {"Text &Only (in Menus)", 5, 2},
        {"ipContinuesRow", 6, 2},
        {"ivlSmallIconWithText", 7, 1},
        {"All", 7, 4},
        {"ivlLargeIconWithText ONLY", 7, 5},
        {"ivlControlOnly ONLY", 7, 8},
        {"bgpMember", 8, 2},
        {"Ungroup", 8, 4},
        {"&Most recently used", 11, 0},
    };
    for (const auto& t : tags) {
        bars::TuxBarItem* entry = Tagged(t.kind, t.value);
        ASSERT_NE(entry, nullptr) << t.caption;
        EXPECT_EQ(entry->Caption(), t.caption);
    }
}

// The level entries toggle one level, "All" sets every level and an " ONLY" entry exactly one; the level
// entries' check marks follow.
TEST_F(BarCustomizingPopupsTest, ViewLevelEntriesToggleSetAllOrSetOnlyOneLevel)
{
    const struct {
        const char* what;
        bars::TuxBarItemViewLevels start;
        int value;
        bars::TuxBarItemViewLevels levels;
    } cases[] = {
        {"toggle off", 0x0F, 1, 0x0D},
        {"toggle on", 0x05, 3, 0x0D},
        {"all", 0x02, 4, 0x0F},
        {"only the third", 0x0F, 7, 0x04},
        {"only the first", 0x08, 5, 0x01},
    };
    bars::TuxBar* bar = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bars::TuxBarItemLink* link = bar ? bar->ItemLinks()->At(1) : DesignPopupOnEveryEntry(bar, 1);
        ClosePopup();
        link->SetViewLevels(c.start);
        popups->ShowLinkCustomizingPopup(bar->GetBarControl(), link);
        bars::TuxBarItem* entry = Tagged(7, c.value);
        ASSERT_NE(entry, nullptr);
        entry->Click();
        EXPECT_EQ(link->ViewLevels(), c.levels);
        for (int level = 0; level < 4; ++level) {
            auto* check = dynamic_cast<bars::TuxBarButton*>(Tagged(7, level));
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->Down(), bool(c.levels & (1 << level))) << "level " << level;
        }
    }
}

// "Group" makes the toolbar's selected links one group, the first of them its start; "Ungroup" undoes it;
// a position entry sets the link's own position in the group.
TEST_F(BarCustomizingPopupsTest, ButtonGroupEntriesGroupTheSelectedLinks)
{
    manager->SetDesigner(&designer);
    bars::TuxBar* bar = nullptr;
    DesignPopupOnEveryEntry(bar, 1);
    bars::TuxBarItemLinks* links = bar->ItemLinks();
    designer.selected = {links->At(2), links->At(1)};
    const auto groups = [&] {
        std::vector<bars::TuxBarButtonGroupPosition> positions;
        for (int i = 0; i < links->Count(); ++i) {
            positions.push_back(links->At(i)->ButtonGroup());
        }
        return positions;
    };
    ASSERT_NE(Tagged(8, 3), nullptr);
    Tagged(8, 3)->Click();
    EXPECT_EQ(groups(), (std::vector<bars::TuxBarButtonGroupPosition>{bars::bgpNone, bars::bgpStart, bars::bgpMember}));
    Tagged(8, 4)->Click();
    EXPECT_EQ(groups(), (std::vector<bars::TuxBarButtonGroupPosition>{bars::bgpNone, bars::bgpNone, bars::bgpNone}));
    Tagged(8, 2)->Click();
    EXPECT_EQ(groups(), (std::vector<bars::TuxBarButtonGroupPosition>{bars::bgpNone, bars::bgpMember, bars::bgpMember}))
        << "the popup's link and the other selected one";
    Tagged(6, 1)->Click();
    EXPECT_EQ(links->At(1)->Position(), bars::ipBeginsNewColumn);
    EXPECT_EQ(links->At(2)->Position(), bars::ipBeginsNewColumn);
}

// At design time, with one object selected, a link's popup offers the kind of bar's "add" commands first:
// a button adds a new button right after the link, in the category "Default", which becomes the selection;
// "Add Item" lists every class offered for adding. A menu offers separators too.
TEST_F(BarCustomizingPopupsTest, AtDesignTimeTheAddCommandsComeFirstAndAddAnItemAfterTheLink)
{
    manager->SetDesigner(&designer);
    bars::TuxBar* bar = AddFloatingToolbar("Custom 1", {"btnHomePage", "BtnCalc"});
    manager->SetDesigning(true, false);
    bars::TuxBarItemLink* link = bar->ItemLinks()->At(0);
    designer.selected = {link};
    popups->ShowLinkCustomizingPopup(bar->GetBarControl(), link);
    std::vector<std::string> entries = Entries();
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 4),
              (std::vector<std::string>{"Add &SubItem", "Add &Button", "Add &Item", "-&Reset"}));
    auto* classes = dynamic_cast<bars::TuxBarSubItem*>(Entry("Add &Item"));
    ASSERT_NE(classes, nullptr);
    ASSERT_EQ(classes->ItemLinks()->Count(), bars::uxBarItemClassRegistry()->CountVisible());
    EXPECT_EQ(classes->ItemLinks()->At(0)->Item()->Caption(), bars::uxBarItemClassRegistry()->VisibleClassAt(0)->Name());

    const int count = manager->GetItemCount();
    const std::string name = manager->UniqueItemName(bars::TuxBarButton::StaticClass());
    Entry("Add &Button")->Click();
    ASSERT_EQ(bar->ItemLinks()->Count(), 3);
    bars::TuxBarItemLink* added = bar->ItemLinks()->At(1);
    auto* button = dynamic_cast<bars::TuxBarButton*>(added->Item());
    ASSERT_NE(button, nullptr) << "the new link stands right after the popup's";
    EXPECT_EQ(manager->GetItemCount(), count + 1);
    EXPECT_EQ(button->Caption(), button->DefaultCaption());
    EXPECT_EQ(button->Name(), name);
    EXPECT_EQ(button->Category(), std::max(manager->Categories()->IndexOf("Default"), 0));
    EXPECT_TRUE(designer.HasSelected(added)) << "the new link is the selection";
    ClosePopup();

    // In a menu the popup offers separators as well; a separator offered for a toolbar is refused there.
    auto* file = Title("uxBarSubItem1");
    ASSERT_NE(file, nullptr);
    file->SetDesigning(true, false);
    const win::RECT title = TitleLink("uxBarSubItem1")->ItemRect();
    driver.Click(mainMenu->Handle(), win::TestDriver::Button::Left, (title.left + title.right) / 2,
                 (title.top + title.bottom) / 2);
    driver.Pump();
    bars::TCustomuxBarControl* menu = file->ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr) << "File's menu is open";
    designer.selected = {file->ItemLinks()->At(0)};
    popups->ShowLinkCustomizingPopup(menu, file->ItemLinks()->At(0));
    entries = Entries();
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 4),
              (std::vector<std::string>{"Add &SubItem", "Add &Button", "Add &Item", "Add &Separator"}));
    ClosePopup();
    designer.selected = {link};
    popups->ShowLinkCustomizingPopup(bar->GetBarControl(), link);
    auto* separator = dynamic_cast<bars::TuxBarSubItem*>(Entry("Add &Item"));
    ASSERT_NE(separator, nullptr);
    bars::TuxBarItem* separatorClass = nullptr;
    for (int i = 0; i < separator->ItemLinks()->Count(); ++i) {
        if (separator->ItemLinks()->At(i)->Item()->Caption() == "TuxBarSeparator") {
            separatorClass = separator->ItemLinks()->At(i)->Item();
        }
    }
    ASSERT_NE(separatorClass, nullptr);
    separatorClass->Click();
    EXPECT_EQ(bar->ItemLinks()->Count(), 3) << "nothing added";
    EXPECT_EQ(manager->GetItemCount(), count + 1) << "nothing made";
}

// At design time a right click on a bar where no link lies offers what may be added to the bar; a command
// added so lands at the bar's end and is taken up as if clicked there.
TEST_F(BarCustomizingPopupsTest, AtDesignTimeARightClickBesideTheLinksOffersTheAddCommands)
{
    manager->SetDesigner(&designer);
    bars::TuxBar* bar = AddFloatingToolbar("Custom 1", {"btnHomePage", "BtnCalc"});
    manager->SetDesigning(true, false);
    bars::TCustomuxBarControl* control = bar->GetBarControl();
    win::RECT client{};
    win::GetClientRect(control->Handle(), &client);
    const win::RECT last = bar->ItemLinks()->At(1)->ItemRect();
    ASSERT_LT(last.right + 4, client.right) << "free space beside the links";
    UserClick(control->Handle(), {(last.right + client.right) / 2, (last.top + last.bottom) / 2},
              win::TestDriver::Button::Right);
    ASSERT_EQ(Entries(), (std::vector<std::string>{"Add &SubItem", "Add &Button", "Add &Item"}));
    ClickEntry("Add &Button");
    EXPECT_EQ(popups->ShownPopup(), nullptr) << "the popup closes";
    ASSERT_EQ(bar->ItemLinks()->Count(), 3);
    bars::TuxBarItemLink* added = bar->ItemLinks()->At(2);
    EXPECT_NE(dynamic_cast<bars::TuxBarButton*>(added->Item()), nullptr);
    EXPECT_EQ(designer.selected, (std::vector<classes::TPersistent*>{added})) << "the new link alone is selected";
    ASSERT_NE(added->Control(), nullptr);
    EXPECT_EQ(bar->GetBarControl()->GetSelectedControl(), added->Control()) << "and shows selected on its bar";
}

// A right click on a link already selected beside a container item's link selects that link alone.
TEST_F(BarCustomizingPopupsTest, AtDesignTimeARightClickBesideASelectedContainerSelectsTheLinkAlone)
{
    manager->SetDesigner(&designer);
    auto* container = new bars::TuxBarContainerItem(window.get());
    container->SetName("Gallery");
    bars::TuxBar* bar = AddFloatingToolbar("Custom 1", {"btnHomePage", "Gallery"});
    manager->SetDesigning(true, false);
    bars::TuxBarItemLinks* links = bar->ItemLinks();
    designer.selected = {links->At(0), links->At(1)};
    RightClick(bar, 0);
    EXPECT_EQ(designer.selected, (std::vector<classes::TPersistent*>{links->At(0)}));
}

// At design time a popup's entries act on the whole selection: it offers only what every selected object
// supports, no "add" commands beside another selected object, and a caption typed goes to every selected
// link's item.
TEST_F(BarCustomizingPopupsTest, AtDesignTimeThePopupActsOnTheWholeSelection)
{
    manager->SetDesigner(&designer);
    auto* sub = new bars::TuxBarSubItem(window.get());
    sub->SetName("ToolsMenu");
    bars::TuxBar* bar = AddFloatingToolbar("Custom 1", {"btnHomePage", "BtnCalc", "ToolsMenu"});
    manager->SetDesigning(true, false);
    bars::TuxBarItemLinks* links = bar->ItemLinks();
    designer.selected = {links->At(0), links->At(2)};
    popups->ShowLinkCustomizingPopup(bar->GetBarControl(), links->At(0));
    EXPECT_EQ(Entry("Add &Button"), nullptr) << "no add commands beside another selected object";
    EXPECT_EQ(Entry("Defa&ult style"), nullptr) << "the sub-item has no paint styles";
    ASSERT_NE(Entry("&Caption:"), nullptr);

    auto* edit = dynamic_cast<bars::TuxBarEdit*>(Entry("&Caption:"));
    ASSERT_NE(edit, nullptr);
    edit->SetText("Renamed");
    edit->OnChange(edit);
    EXPECT_EQ(links->At(0)->Item()->Caption(), "Renamed");
    EXPECT_EQ(links->At(2)->Item()->Caption(), "Renamed");
    EXPECT_NE(links->At(1)->Item()->Caption(), "Renamed") << "not selected";
}

// A link alone in the design selection shows the plain selection frame; inside a selected container, only
// the link the customizing popup was opened on does.
TEST_F(BarCustomizingPopupsTest, InASelectedContainerOnlyThePopupsLinkTakesThePlainFrame)
{
    manager->SetDesigner(&designer);
    auto* container = new bars::TuxBarContainerItem(window.get());
    container->SetName("Gallery");
    bars::TuxBar* bar = AddFloatingToolbar("Custom 1", {"btnHomePage", "Gallery"});
    manager->SetDesigning(true, false);
    bars::TuxBarItemLink* plain = bar->ItemLinks()->At(0);
    bars::TuxBarItemLink* complex = bar->ItemLinks()->At(1);
    designer.selected = {plain};
    EXPECT_TRUE(design->WantsDefaultSelection(plain));
    designer.selected = {complex};
    EXPECT_FALSE(design->WantsDefaultSelection(complex)) << "no popup on it";
    popups->ShowLinkCustomizingPopup(bar->GetBarControl(), complex);
    EXPECT_TRUE(design->WantsDefaultSelection(complex)) << "the popup's link";
}

// The entries of a popup are the controller's own items, which the next popup frees: a popup asked for on
// one of their links shows nothing, and nothing of the freed link is kept.
TEST_F(BarCustomizingPopupsTest, APopupAskedForOnAnEntryOfTheLastPopupShowsNothing)
{
    popups->ShowToolbarsPopup(manager, nullptr);
    bars::TCustomuxBarControl* popup = popups->ShownPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_GT(popup->ItemLinks()->Count(), 0);
    popups->ShowLinkCustomizingPopup(popup, popup->ItemLinks()->At(0));
    EXPECT_FALSE(design->HasCustomizingLink());
    EXPECT_EQ(popup->ItemLinks()->Count(), 0) << "the entries went";
}

// The most specific helper registered answers for a bar control's class, whatever the order of the
// registrations.
TEST_F(BarCustomizingPopupsTest, TheMostSpecificDesignHelperAnswersForABarControlClass)
{
    const struct {
        const classes::TClassInfo& barControl;
        const classes::TClassInfo& helper;
    } cases[] = {
        {bars::TuxBarControl::StaticClass(), bars::TuxBarControlDesignHelper::StaticClass()},
        {bars::TuxBarQuickControl::StaticClass(), bars::TuxBarControlDesignHelper::StaticClass()},
        {bars::TuxBarSubMenuControl::StaticClass(), bars::TuxBarSubMenuControlDesignHelper::StaticClass()},
        {bars::TuxBarApplicationMenuControl::StaticClass(), bars::TuxBarApplicationMenuControlDesignHelper::StaticClass()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(popups->DesignRegistry().DesignHelperClassFor(c.barControl), &c.helper) << c.barControl.Name();
    }
}

}  // namespace
}  // namespace barstest

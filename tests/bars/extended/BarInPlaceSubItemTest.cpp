// The in-place sub-item: in a menu its header expands its links below it and collapses them again by the
// mouse and the keys, keeping the highlight and, when asked, a group line after the expanded block; on a
// toolbar it is a container that opens a menu.

#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/extended/uxBarExtMiscInPlace.h"

#include "platform/win/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace barstest {
namespace {

// The fixture builds a menu with an in-place sub-item between two buttons, and the tests compare
// the captions the menu shows before and after the sub-item expands or collapses. One test acts on
// the header's control by mouse and keys, the other sets Expanded on the item. The menu brings its
// shown links up to date while messages are pumped, so each change is followed by a pump before
// anything is read. Links and controls are looked up anew each time and not kept across a change.
class InPlaceSubItemTest : public SubMenuTest {
protected:
    // "Open", the in-place sub-item "More" of three buttons, "Close".
    void SetUp() override
    {
        SubMenuTest::SetUp();
        AddButtons({"Open"});
        inPlace = new bars::TuxBarInPlaceSubItem(form);
        inPlace->SetCaption("More");
        for (const char* caption : {"Pump", "Fan", "Duct"}) {
            auto* button = new bars::TuxBarButton(form);
            button->SetCaption(caption);
            inPlace->ItemLinks()->AddItemLink(button);
        }
        // Added between the two AddButtons calls, which is what puts the header in the middle.
        subItem->ItemLinks()->AddItemLink(inPlace);
        AddButtons({"Close"});
    }

    // The captions of the menu's shown links, in order.
    std::vector<std::string> Shown() const
    {
        // This reads the shown links, not the links the menu owns: the three buttons belong to the
        // sub-item's own links, yet appear in this list while it is expanded.
        std::vector<std::string> captions;
        bars::TuxBarItemLinks* links = subItem->ItemLinks();
        for (int i = 0; i < links->ShownLinkCount(); ++i) {
            captions.push_back(links->GetShownLink(i)->Item()->Caption());
        }
        return captions;
    }
    // Finds the header by its item, and gives null while the menu does not show it.
    bars::TuxBarItemLink* HeaderLink() const
    {
        bars::TuxBarItemLinks* links = subItem->ItemLinks();
        for (int i = 0; i < links->ShownLinkCount(); ++i) {
            if (links->GetShownLink(i)->Item() == inPlace) {
                return links->GetShownLink(i);
            }
        }
        return nullptr;
    }
    bars::TuxBarInPlaceSubItemControl* Header() const
    {
        bars::TuxBarItemLink* link = HeaderLink();
        return link ? dynamic_cast<bars::TuxBarInPlaceSubItemControl*>(link->Control()) : nullptr;
    }
    // The first link with the caption wins, which is enough here because the captions differ.
    bars::TuxBarItemLink* ShownLinkOf(const std::string& caption) const
    {
        bars::TuxBarItemLinks* links = subItem->ItemLinks();
        for (int i = 0; i < links->ShownLinkCount(); ++i) {
            if (links->GetShownLink(i)->Item()->Caption() == caption) {
                return links->GetShownLink(i);
            }
        }
        return nullptr;
    }

    bars::TuxBarInPlaceSubItem* inPlace = nullptr;
};

// The two lists differ only by the block of three captions right after "More", so comparing them
// checks the place of the block as well as its presence.
const std::vector<std::string> kCollapsed{"Open", "More", "Close"};
const std::vector<std::string> kExpanded{"Open", "More", "Pump", "Fan", "Duct", "Close"};

TEST_F(InPlaceSubItemTest, TheHeaderTogglesItsLinksInTheMenuAndKeepsTheHighlight)
{
    bars::TuxBarSubMenuControl* menu = ShowMenu();
    ASSERT_NE(Header(), nullptr);
    EXPECT_EQ(Shown(), kCollapsed);
    // In a menu the header takes the in-place way and so must not also offer a submenu window of
    // its own.
    EXPECT_FALSE(Header()->CanOpenSubMenu());
    EXPECT_TRUE(Header()->ShowsLinksInPlace());

    const auto click = [&] {
        // The rectangle is read at each click, since a rebuild may move the header. The point lies
        // a few pixels inside its top left corner.
        const win::RECT rect = HeaderLink()->ItemRect();
        driver.MouseMove(menu->Handle(), rect.left + 5, rect.top + 3);
        driver.Click(menu->Handle(), win::TestDriver::Button::Left, rect.left + 5, rect.top + 3);
    };
    const auto key = [&](win::WORD vk) {
        // The key code is copied because the parameter is gone by the time the step runs. The
        // header is selected first so that the key reaches it.
        return [&, vk] {
            menu->DoSetSelectedControl(Header());
            driver.PressKey(vk);
        };
    };
    const auto doubleClick = [&] { Header()->DblClick(); };
    // Each step starts from the state the one before left. Click, Enter and double click toggle,
    // while Right only expands and Left only collapses, so repeating either of those changes
    // nothing.
    const struct {
        const char* how;
        std::function<void()> act;
        bool expanded;
    } steps[] = {
        {"click", click, true},
        {"click again", click, false},
        {"Enter", key(win::VK_RETURN), true},
        {"Enter again", key(win::VK_RETURN), false},
        {"double click", doubleClick, true},
        {"Right while expanded", key(win::VK_RIGHT), true},
        {"Left", key(win::VK_LEFT), false},
        {"Left while collapsed", key(win::VK_LEFT), false},
        {"Right", key(win::VK_RIGHT), true},
    };
    for (const auto& s : steps) {
        s.act();
        driver.Pump();
        EXPECT_EQ(inPlace->Expanded(), s.expanded) << s.how;
        EXPECT_EQ(Shown(), s.expanded ? kExpanded : kCollapsed) << s.how;
        ASSERT_NE(Header(), nullptr) << s.how;
    }
    // The header stays highlighted across the menu's rebuild.
    menu->DoSetSelectedControl(Header());
    // The last step left the header expanded, so this Enter collapses it, and the selection is
    // read from the header found after the pump.
    Header()->Press(false, win::VK_RETURN);
    driver.Pump();
    ASSERT_NE(Header(), nullptr);
    EXPECT_TRUE(Header()->IsSelected());
    delete menu;
}

TEST_F(InPlaceSubItemTest, TheEntryAfterTheBlockBeginsAGroupOnlyWhileExpandedWhenAsked)
{
    // Both rounds use the same sub-item. Each ends collapsed, so the second starts from the same
    // state with a new menu.
    for (const bool keep : {true, false}) {
        inPlace->SetKeepBeginGroupWhileExpanded(keep);
        bars::TuxBarSubMenuControl* menu = ShowMenu();
        inPlace->SetExpanded(true);
        driver.Pump();
        ASSERT_NE(ShownLinkOf("Close"), nullptr);
        // The group line follows the setting: with true "Close" begins a group while the block is
        // open, with false it does not.
        EXPECT_EQ(ShownLinkOf("Close")->BeginGroup(), keep) << keep;
        inPlace->SetExpanded(false);
        driver.Pump();
        ASSERT_NE(ShownLinkOf("Close"), nullptr);
        // The group start goes away with the block, so it is no lasting property of the link.
        EXPECT_FALSE(ShownLinkOf("Close")->BeginGroup()) << keep;
        delete menu;
    }
}

}  // namespace
}  // namespace barstest

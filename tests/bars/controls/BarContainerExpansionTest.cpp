// Container items in a menu: their generated links stand in place of the container's link, in order and
// grouped, while the menu's item controls exist; the menu follows changes of the content, and afterwards
// the menu's links are as they were.

#include "tests/bars/support/StoredLayout.h"
#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"

#include "platform/gui/core/Action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Opens a sub-item's menu around a container and compares two views of the same link collection:
// Shown reads the links the menu displays, LinkedItems reads all the links it holds. ShowMenu
// makes the menu control and with it the generated links; deleting or closing the menu takes them
// away and brings back the container's own link. What has to survive this, such as link pointers,
// recent positions or a stored layout, is therefore noted before the menu opens. The form owns the
// items the tests create, so only the menu, or a container freed on purpose, is deleted by hand.
class ContainerExpansionTest : public SubMenuTest {
protected:
    // The captions of the links the sub-item's menu shows, a group start marked by a leading "/".
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        bars::TuxBarItemLinks* links = subItem->ItemLinks();
        for (int i = 0; i < links->ShownLinkCount(); ++i) {
            bars::TuxBarItemLink* link = links->GetShownLink(i);
            // The mark is joined to the caption, so one comparison of strings checks the order,
            // the texts and the grouping together.
            shown.push_back((link->BeginGroup() ? "/" : "") + link->Item()->Caption());
        }
        return shown;
    }
    // The items the sub-item's links hold, in collection order.
    std::vector<bars::TuxBarItem*> LinkedItems() const
    {
        std::vector<bars::TuxBarItem*> items;
        bars::TuxBarItemLinks* links = subItem->ItemLinks();
        // Goes by Count, not ShownLinkCount, so a generated link left behind would turn up here
        // even if it were not shown.
        for (int i = 0; i < links->Count(); ++i) {
            items.push_back(links->At(i)->Item());
        }
        return items;
    }
    // One, the container, Two.
    void Surround(bars::TuxBarItem* container)
    {
        // On an empty sub-item this puts the container's link at index 1, where the tests look for
        // it.
        AddButtons({"One"});
        subItem->ItemLinks()->AddItemLink(container);
        AddButtons({"Two"});
    }
    // Both kinds of list are captioned "Recent". The plain one shows only its entries, while the
    // extra-pane one shows that caption as a line of its own above them.
    bars::TuxBarListItem* MakeList(const std::vector<std::string>& entries, bool extraPane = false)
    {
        bars::TuxBarListItem* list =
            extraPane ? new bars::TuxBarExtraPaneListItem(form) : new bars::TuxBarListItem(form);
        list->SetCaption("Recent");
        for (const std::string& entry : entries) {
            list->Items()->Add(entry);
        }
        return list;
    }
};

TEST_F(ContainerExpansionTest, TheGeneratedLinksStandInPlaceOfTheContainerInOrderAndGrouped)
{
    auto* container = new bars::TuxBarContainerItem(form);
    container->SetCaption("Windows");
    for (const char* caption : {"Window 1", "Window 2"}) {
        auto* window = new bars::TuxBarButton(form);
        window->SetCaption(caption);
        container->ItemLinks()->AddItemLink(window);
    }
    // The "-" in the first list makes no link and takes no number: b.kvx is still &2, but starts a
    // group. The extra-pane entry appears as "north", without folder or extension. In each case
    // Two, which follows the content, starts no group.
    const struct {
        const char* what;
        bars::TuxBarItem* container;
        std::vector<std::string> shown;
    } cases[] = {
        {"a list", MakeList({"a.kvx", "-", "b.kvx"}), {"One", "/&1 a.kvx", "/&2 b.kvx", "Two"}},
        {"an extra-pane list", MakeList({"C:\\Fans\\north.kvx"}, true), {"One", "Recent", "/&1 north", "Two"}},
        {"a container", container, {"One", "/Window 1", "Window 2", "Two"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one sub-item, so the links of the case before must go or the container
        // would not be at index 1.
        subItem->ItemLinks()->Clear();
        Surround(c.container);
        const std::vector<bars::TuxBarItem*> before = LinkedItems();
        // The pointer is kept to check later that this very link returns, since comparing items
        // alone would also accept a new link to the same container.
        bars::TuxBarItemLink* containerLink = subItem->ItemLinks()->At(1);
        const int recentBefore = containerLink->GetRecentIndex();

        bars::TuxBarSubMenuControl* menu = ShowMenu();
        EXPECT_EQ(Shown(), c.shown);
        for (int i = 0; i < subItem->ItemLinks()->ShownLinkCount(); ++i) {
            EXPECT_NE(subItem->ItemLinks()->GetShownLink(i)->Control(), nullptr) << "every shown link has its control";
        }

        // Deleting the menu control is what ends the expansion, so the collection is compared only
        // after it.
        delete menu;
        EXPECT_EQ(LinkedItems(), before) << "the container's link is back in its place, the generated ones gone";
        EXPECT_EQ(subItem->ItemLinks()->At(1), containerLink);
        EXPECT_EQ(containerLink->GetRecentIndex(), recentBefore) << "and in its place in the recent order";
    }
}

TEST_F(ContainerExpansionTest, AnOpenMenuFollowsTheContainersContent)
{
    bars::TuxBarListItem* list = MakeList({"a.kvx", "b.kvx"});
    auto* container = new bars::TuxBarContainerItem(form);
    auto* window = new bars::TuxBarButton(form);
    window->SetCaption("Window 1");
    container->ItemLinks()->AddItemLink(window);
    // The list sits between One and Two and the other container at the end, so a change in one can
    // be seen to leave the other's links and their order alone.
    Surround(list);
    subItem->ItemLinks()->AddItemLink(container);
    ShowMenu();
    // With no "-" among the entries only the first one starts a group, so b.kvx carries no mark.
    ASSERT_EQ(Shown(), (std::vector<std::string>{"One", "/&1 a.kvx", "&2 b.kvx", "Two", "/Window 1"}));

    // Two changes in a row with the menu open. The shown links are read right after them, without
    // pumping messages, so the menu has to follow at once.
    list->Items()->Clear();
    list->Items()->Add("c.kvx");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"One", "/&1 c.kvx", "Two", "/Window 1"}));

    auto* second = new bars::TuxBarButton(form);
    second->SetCaption("Window 2");
    // Added to the container's own links, not to the menu's; the new link must appear after Window
    // 1 and within its group.
    container->ItemLinks()->AddItemLink(second);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"One", "/&1 c.kvx", "Two", "/Window 1", "Window 2"}));
}

// Records the link an item's click is said to come from, and that link's item, while the click runs.
struct ClickLinkLog {
    void Click(classes::TObject* sender)
    {
        // Has to be read inside the handler, since the item names a link only while its click
        // runs. The cast relies on the handler being attached to bar items alone.
        link = static_cast<bars::TuxBarItem*>(sender)->ClickLink();
        // Noted while the link can still be followed, so the test need not go through the pointer
        // afterwards.
        item = link ? link->Item() : nullptr;
    }
    bars::TuxBarItemLink* link = nullptr;
    bars::TuxBarItem* item = nullptr;
};

TEST_F(ContainerExpansionTest, AClickOnGeneratedContentNamesTheLinkItWasMadeFrom)
{
    // The menu closes before the item's click runs, and with it the generated links; the container's own
    // link, which they were made from, stays.
    auto* container = new bars::TuxBarContainerItem(form);
    auto* window = new bars::TuxBarButton(form);
    window->SetCaption("Window 1");
    container->ItemLinks()->AddItemLink(window);
    Surround(container);
    bars::TuxBarItemLink* origin = subItem->ItemLinks()->At(1);
    ClickLinkLog log;
    window->OnClick = classes::TNotifyEvent::Of<&ClickLinkLog::Click>(&log);
    ShowMenu();
    ASSERT_EQ(Shown(), (std::vector<std::string>{"One", "/Window 1", "Two"}));
    bars::TuxBarItemLink* generated = subItem->ItemLinks()->GetShownLink(1);
    // Makes sure the clicked link is not the container's own, as the check on origin would
    // otherwise pass without any tracing back.
    ASSERT_NE(generated, origin);
    // The generated link is not used after this call, because it does not outlive the menu.
    generated->Control()->Click(false);
    EXPECT_EQ(log.link, origin);
    // The click runs on the window's button, but the link it names belongs to the container that
    // produced it.
    EXPECT_EQ(log.item, container);
    // Once the click is over the item names no link again, so none is left pointing into a closed
    // menu.
    EXPECT_EQ(window->ClickLink(), nullptr);
}

// Counts how often the action asks for its state.
struct ActionUpdates {
    void Updated(classes::TObject*) { ++count; }
    int count = 0;
};

// A container item's action is asked for its state again once the menu has let its content go.
TEST_F(ContainerExpansionTest, ClosingTheMenuUpdatesTheContainersAction)
{
    auto* action = new gui::TAction(form);
    action->SetCaption("Recent");
    ActionUpdates log;
    action->OnUpdate = classes::TNotifyEvent::Of<&ActionUpdates::Updated>(&log);
    bars::TuxBarListItem* list = MakeList({"a.kvx", "b.kvx"});
    list->SetAction(action);
    Surround(list);
    bars::TuxBarSubMenuControl* menu = ShowMenu();
    ASSERT_EQ(Shown().size(), 4u);
    ASSERT_TRUE(menu->HandleAllocated() && win::IsWindowVisible(menu->Handle()));
    // Taken with the menu open, so updates made while it was being shown do not count towards the
    // one expected from closing.
    const int whileOpen = log.count;
    driver.PressKey(win::VK_ESCAPE);
    driver.Pump();
    // Closing may free the control or only hide it. Whether it exists is asked first, so the
    // handle is not read from a freed control.
    ASSERT_FALSE(bars::uxBarControlExists(menu) && win::IsWindowVisible(menu->Handle())) << "Escape closes the menu";
    EXPECT_EQ(log.count, whileOpen + 1);
}

TEST_F(ContainerExpansionTest, AContainerFreedWhileItsContentShowsLeavesTheMenuSound)
{
    bars::TuxBarListItem* list = MakeList({"a.kvx", "b.kvx"});
    Surround(list);
    bars::TuxBarSubMenuControl* menu = ShowMenu();
    ASSERT_EQ(Shown().size(), 4u);

    // The list goes first, while the menu still shows links made from it, and the menu afterwards
    // has to take its content down without the container it came from.
    delete list;
    delete menu;
    std::vector<std::string> captions;
    for (bars::TuxBarItem* item : LinkedItems()) {
        captions.push_back(item->Caption());
    }
    // Only the ends and the absence of "Recent" are checked: One and Two must keep their places,
    // and the freed list's link must not be put back.
    EXPECT_EQ(captions.front(), "One");
    EXPECT_EQ(captions.back(), "Two");
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Recent"), 0) << "the freed container left no link behind";
}

TEST_F(ContainerExpansionTest, ALayoutStoredWhileTheMenuShowsHoldsTheDesignedLinks)
{
    // The layout refers to items by name, as the section and ItemName texts looked for below show,
    // so each designed item is given one.
    subItem->SetName("mnuWindow");
    AddButtons({"One", "Two"});
    buttons[0]->SetName("btnOne");
    buttons[1]->SetName("btnTwo");
    // Named content: its generated links would be stored if the layout took them for the menu's own.
    auto* container = new bars::TuxBarContainerItem(form);
    container->SetName("cntWindows");
    for (const char* name : {"btnWindow1", "btnWindow2"}) {
        auto* window = new bars::TuxBarButton(form);
        window->SetName(name);
        window->SetCaption(name);
        container->ItemLinks()->AddItemLink(window);
    }
    bars::TuxBarListItem* list = MakeList({"a.kvx", "b.kvx"});
    list->SetName("lstRecent");
    // Inserting at 1 puts the container between One and Two, and the list is added at the end, so
    // expansion happens both inside the collection and at its end.
    subItem->ItemLinks()->InsertLink(1)->SetItem(container);
    subItem->ItemLinks()->AddItemLink(list);
    // The list's first showing makes the items of its entries, which stay.
    delete ShowMenu();
    const std::string designed = StoredLayoutText(manager);
    // These two checks make sure the text really describes this sub-item and its container;
    // without them, two layouts that both left it out would compare equal.
    ASSERT_NE(designed.find("[Layout.SubItem_mnuWindow]"), std::string::npos) << designed;
    ASSERT_NE(designed.find("ItemName=cntWindows"), std::string::npos) << designed;

    ShowMenu();
    // One, two windows, Two and two list entries make six, against four links in the design. The
    // menu is thus expanded when the layout is stored the second time.
    ASSERT_EQ(Shown().size(), 6u) << "both containers expanded in place of their links";
    EXPECT_EQ(StoredLayoutText(manager), designed);
}

}  // namespace
}  // namespace barstest

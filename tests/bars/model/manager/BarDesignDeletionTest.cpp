// Deleting the customising selection: what goes with what (a link with its bar or its item), what is
// selected afterwards, design time against run time, and the Delete and Escape keys.

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarRunTimeSelection.h"
#include "bars/model/toolbars/uxBars.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/CustomizingWindowStub.h"
#include "tests/bars/support/SelectionDesigner.h"

#include "platform/services/DialogService.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace barstest {
namespace {

class BarDesignDeletionTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        customizing = std::make_unique<ScopedCustomizingWindow>(&customizingWindow);
        design = bars::uxBarDesignControllerInstance();
        first = AddBar("first", {"a", "b", "c", "d"});
        second = AddBar("second", {"e", "a"});
    }
    void TearDown() override
    {
        manager->SetDesigner(nullptr);
        customizing.reset();
        ItemTest::TearDown();
    }

    // A bar whose links show the named buttons, made on first mention.
    bars::TuxBar* AddBar(const std::string& caption, const std::vector<std::string>& names)
    {
        bars::TuxBar* bar = manager->Bars()->AddBar();
        bar->SetCaption(caption);
        for (const std::string& name : names) {
            bars::TuxBarItem*& item = items[name];
            if (!item) {
                item = new bars::TuxBarButton(form);
                item->SetName(name);
                item->SetCaption(name);
            }
            bar->ItemLinks()->AddItemLink(item);
        }
        return bar;
    }
    void Press(win::WORD key)
    {
        driver.PressKey(key);
        driver.Pump();
    }
    bars::TuxBarItemLink* Link(bars::TuxBar* bar, int index) const { return bar->ItemLinks()->At(index); }
    static std::string Captions(bars::TuxBar* bar)
    {
        std::string text;
        for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
            text += bar->ItemLinks()->At(i)->Item()->Caption();
        }
        return text;
    }
    // The selected object's name: a bar's caption, a link's item's name.
    static std::string NameOf(classes::TPersistent* object)
    {
        if (auto* bar = dynamic_cast<bars::TuxBar*>(object)) {
            return bar->Caption();
        }
        if (auto* link = dynamic_cast<bars::TuxBarItemLink*>(object)) {
            return "link " + link->Item()->Name();
        }
        return object ? "other" : "none";
    }

    bars::TuxBarDesignController* design = nullptr;
    std::map<std::string, bars::TuxBarItem*> items;
    bars::TuxBar* first = nullptr;
    bars::TuxBar* second = nullptr;
    // The test's own designers serve the selection: the customising window would attach one of its own.
    CustomizingWindowStub customizingWindow;
    std::unique_ptr<ScopedCustomizingWindow> customizing;
};

// A link belongs to the links' owner and to its item: it goes when either does.
TEST_F(BarDesignDeletionTest, AnObjectSurvivesOnlyWhenAllItsMastersSurvive)
{
    bars::TuxBarItemLink* b = Link(first, 1);
    const struct {
        const char* what;
        classes::TPersistent* object;
        std::vector<classes::TPersistent*> doomed;
        bool survives;
    } cases[] = {
        {"its bar goes", b, {first}, false},
        {"its item goes", b, {items["b"]}, false},
        {"a neighbour goes", b, {Link(first, 2), second}, true},
        {"another item goes", b, {items["a"]}, true},
        {"a bar whose link goes", first, {b}, true},
        {"not selectable", form, {first}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bars::uxBarMastersSurvive(c.object, c.doomed), c.survives);
    }
}

TEST_F(BarDesignDeletionTest, TheNextSelectionFollowsTheChainRoundToWhatSurvives)
{
    const struct {
        const char* what;
        std::vector<classes::TPersistent*> doomed;
        std::string next;
    } cases[] = {
        {"the next link", {Link(first, 1)}, "link c"},
        {"past deleted ones", {Link(first, 1), Link(first, 2)}, "link d"},
        {"round from the last", {Link(first, 3)}, "link a"},
        {"past links of a destroyed item", {Link(second, 0), items["a"]}, "second"},
        {"every link: the bar", {Link(first, 0), Link(first, 1), Link(first, 2), Link(first, 3)}, "first"},
        {"the next bar", {first}, "second"},
        {"round the bars", {second}, "first"},
        {"every bar", {first, second}, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bars::IuxBarSelectableItem* next = bars::uxBarNextSelectionAfterDelete(c.doomed);
        EXPECT_EQ(NameOf(next ? next->SelectableObject() : nullptr), c.next);
    }
}

// At design time the selection goes, each object once, and the next object is selected alone.
TEST_F(BarDesignDeletionTest, DeletingTheDesignSelectionFreesEachObjectOnce)
{
    SelectionDesigner designer;
    manager->SetDesigner(&designer);
    manager->SetDesigning(true, false);

    EXPECT_FALSE(design->HasDeletableSelection()) << "nothing selected";
    EXPECT_FALSE(design->RemoveSelected(false, false));

    // The bar's link goes with the bar, whichever comes first in the selection.
    designer.selected = {Link(first, 1), first};
    EXPECT_TRUE(design->HasDeletableSelection());
    EXPECT_TRUE(design->RemoveSelected(false, false));
    ASSERT_EQ(manager->Bars()->Count(), 1);
    EXPECT_EQ(manager->Bars()->GetBarAt(0), second);
    ASSERT_EQ(designer.selected.size(), 1u);
    EXPECT_EQ(designer.selected.front(), second) << "the next bar";
    EXPECT_EQ(items["b"]->LinkCount(), 0);

    // Destroying, two links of one item free the item once, with its other links.
    bars::TuxBar* third = AddBar("third", {"a", "f"});
    designer.selected = {Link(second, 1), Link(third, 0)};
    const int itemCount = manager->GetItemCount();
    EXPECT_TRUE(design->RemoveSelected(true, false));
    EXPECT_EQ(manager->GetItemCount(), itemCount - 1);
    EXPECT_EQ(form->FindComponent("a"), nullptr);
    EXPECT_EQ(Captions(second), "e");
    EXPECT_EQ(Captions(third), "f");
    ASSERT_EQ(designer.selected.size(), 1u);
    EXPECT_EQ(NameOf(designer.selected.front()), "link e");

    // Not destroying, the link alone goes.
    designer.selected = {Link(third, 0)};
    EXPECT_TRUE(design->RemoveSelected(false, false));
    EXPECT_EQ(Captions(third), "");
    EXPECT_NE(form->FindComponent("f"), nullptr);
    EXPECT_EQ(NameOf(designer.selected.front()), "third") << "the last link's bar";
}

// Deleting links of an item placed more than once asks first; only Yes deletes.
TEST_F(BarDesignDeletionTest, LinksOfAnItemPlacedSeveralTimesGoOnlyWhenTheUserAgrees)
{
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService installed{dialogs};
    SelectionDesigner designer;
    manager->SetDesigner(&designer);
    manager->SetDesigning(true, false);
    const struct {
        int answer;
        const char* after;
    } cases[] = {{win::IDNO, "abcd"}, {win::IDYES, "bcd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        designer.selected = {Link(first, 0), items["a"]};
        dialogs.Answer(c.answer);
        EXPECT_TRUE(design->RemoveSelected(false, false));
        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_EQ(dialogs.Asked().back().text,
                  "One of the selected objects is an item which has several links. Are you sure you want to delete "
                  "these links?");
        EXPECT_EQ(dialogs.Asked().back().type, unsigned(win::MB_YESNO));
        EXPECT_EQ(Captions(first), c.after);
    }
    EXPECT_NE(form->FindComponent("a"), nullptr) << "the item stays";
}

// At run time only the link last selected goes, and only while its manager customises: once the
// customising window has closed, Delete is the program's key again.
TEST_F(BarDesignDeletionTest, AtRunTimeOnlyACustomisingManagersSelectedLinkGoes)
{
    bars::TuxBarRunTimeSelectionController selection;
    manager->SetDesigner(&selection);
    design->SelectSelectableItem(Link(first, 1), 2);

    EXPECT_FALSE(design->RemoveSelected(false, false));
    EXPECT_EQ(Captions(first), "abcd") << "not customising";

    manager->SetCustomizing(true);
    EXPECT_FALSE(design->RemoveSelected(false, false)) << "the answer stays false at run time";
    EXPECT_EQ(Captions(first), "acd");
    EXPECT_EQ(design->LastSelected(), nullptr);

    design->SelectSelectableItem(Link(first, 1), 2);
    manager->SetCustomizing(false);
    EXPECT_EQ(design->LastSelected(), nullptr) << "forgotten when customising ends";
    manager->SetCustomizing(true);
    EXPECT_FALSE(design->RemoveSelected(false, false));
    EXPECT_EQ(Captions(first), "acd") << "nothing selected since";
    manager->SetCustomizing(false);
}

// The keys act only while the manager's owner window holds the focus.
TEST_F(BarDesignDeletionTest, DeleteAndEscapeActOnTheSelectionOfTheFocusedManager)
{
    bars::TuxBarRunTimeSelectionController selection;
    manager->SetDesigner(&selection);
    manager->SetCustomizing(true);

    auto* other = new gui::TForm(form);
    other->SetBounds(500, 100, 100, 100);
    other->Show();
    win::SetFocus(other->Handle());
    driver.Pump();
    design->SelectSelectableItem(Link(first, 1), 2);
    Press(win::VK_DELETE);
    Press(win::VK_ESCAPE);
    EXPECT_EQ(Captions(first), "abcd") << "another window has the focus";
    EXPECT_EQ(selection.Selection(), std::vector<classes::TPersistent*>{Link(first, 1)});

    win::SetFocus(form->Handle());
    driver.Pump();
    Press(win::VK_ESCAPE);
    EXPECT_EQ(std::ranges::count(selection.Selection(), first), 1) << "the link's bar";

    design->SelectSelectableItem(Link(first, 2), 2);
    Press(win::VK_DELETE);
    EXPECT_EQ(Captions(first), "abd");
    manager->SetCustomizing(false);
}

}  // namespace
}  // namespace barstest

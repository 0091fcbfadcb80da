// What the manager hears of its bars and links: a bar added, shown or hidden, docked elsewhere and freed;
// a link added, changed and deleted; and what a bar that goes undoes (its merges, the sub-items that
// detach to it, the main menu bar).

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/TestDocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Notes every bar and link event of a manager by name.
struct EventLog {
    std::vector<std::string> events;
    // The caption is read while the event fires, so a bar is noted under the name it has at that
    // moment: one that was just added and has no caption yet gives "add " with nothing after the
    // space.
    void Bar(const char* what, bars::TuxBar* bar) { events.push_back(std::string(what) + " " + bar->Caption()); }
    void Add(bars::TuxBarManager*, bars::TuxBar* bar) { Bar("add", bar); }
    void Delete(bars::TuxBarManager*, bars::TuxBar* bar) { Bar("delete", bar); }
    // The same event serves both directions, so the bar's state at the time of the call tells
    // which one it was.
    void Visible(bars::TuxBarManager*, bars::TuxBar* bar) { Bar(bar->Visible() ? "shown" : "hidden", bar); }
    void Docking(bars::TuxBarManager*, bars::TuxBar* bar) { Bar("docking", bar); }
    void Link(const char* what, bars::TuxBarItemLink* link)
    {
        // A link reports its addition before it has an item, and the dash stands for the missing
        // name; reading the name without this check would go through a null pointer.
        events.push_back(std::string(what) + " " + (link->Item() ? link->Item()->Name() : std::string("-")));
    }
    void LinkAdd(bars::TuxBarManager*, bars::TuxBarItemLink* link) { Link("link add", link); }
    void LinkChange(bars::TuxBarManager*, bars::TuxBarItemLink* link) { Link("link change", link); }
    void LinkDelete(bars::TuxBarManager*, bars::TuxBarItemLink* link) { Link("link delete", link); }
};

class BarEventsTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // The handlers hold the address of the fixture's log, so they may stay attached only as
        // long as the fixture lives.
        manager->OnBarAdd = bars::TuxBarEvent::Of<&EventLog::Add>(&log);
        manager->OnBarDelete = bars::TuxBarEvent::Of<&EventLog::Delete>(&log);
        manager->OnBarVisibleChange = bars::TuxBarVisibleChangeEvent::Of<&EventLog::Visible>(&log);
        manager->OnBarDockingStyleChange = bars::TuxBarEvent::Of<&EventLog::Docking>(&log);
        manager->OnItemLinkAdd = bars::TuxBarItemLinkEvent::Of<&EventLog::LinkAdd>(&log);
        manager->OnItemLinkChange = bars::TuxBarItemLinkEvent::Of<&EventLog::LinkChange>(&log);
        manager->OnItemLinkDelete = bars::TuxBarItemLinkEvent::Of<&EventLog::LinkDelete>(&log);
    }
    void TearDown() override
    {
        // The log belongs to this class and is destroyed before the ItemTest part of the fixture.
        // Detaching first also keeps the base teardown from reporting its own clean-up of bars and
        // links into it.
        manager->OnBarAdd = {};
        manager->OnBarDelete = {};
        manager->OnBarVisibleChange = {};
        manager->OnBarDockingStyleChange = {};
        manager->OnItemLinkAdd = {};
        manager->OnItemLinkChange = {};
        manager->OnItemLinkDelete = {};
        ItemTest::TearDown();
    }

    EventLog log;
};

TEST_F(BarEventsTest, TheManagerHearsOfItsBarsComingGoingShowingAndDocking)
{
    bars::TuxBar* bar = manager->Bars()->AddBar();
    // Comes after the bar was added, which is why the first noted event carries no caption;
    // setting the caption is itself no event.
    bar->SetCaption("tools");
    bar->SetVisible(true);
    bar->SetDockingStyle(bars::dsLeft);
    // The same side a second time must add nothing: the expected list has one docking entry,
    // preceded by the one hide and show of the real move.
    bar->SetDockingStyle(bars::dsLeft);
    // Hidden before it is freed, so the hiding and the deletion appear as two separate entries, in
    // that order.
    bar->SetVisible(false);
    delete bar;
    // A shown bar's toolbar moves to its new side by being hidden and shown again.
    EXPECT_EQ(log.events, (std::vector<std::string>{"add ", "shown tools", "hidden tools", "shown tools", "docking tools",
                                                    "hidden tools", "delete tools"}));
}

TEST_F(BarEventsTest, TheManagerHearsOfLinksAddedChangedAndDeleted)
{
    bars::TuxBar* bar = manager->Bars()->AddBar();
    bars::TuxBarItem* item = AddItem("open", 0);
    // Forgets the event of adding the bar, so the list below holds only what happens to the link.
    log.events.clear();
    bars::TuxBarItemLink* link = bar->ItemLinks()->AddItemLink(item);
    link->SetBeginGroup(true);
    // Setting the value it already has is no change, so a single "link change open" is expected
    // for both calls.
    link->SetBeginGroup(true);
    // The item outlives its link and is still attached when the deletion is reported, so the entry
    // can name it.
    delete link;
    // Linking the item inside the collection's own update is no change of its own.
    EXPECT_EQ(log.events, (std::vector<std::string>{"link add -", "link change open", "link delete open"}));
}

TEST_F(BarEventsTest, ABarThatGoesUndoesItsMergesItsDetachingSubItemsAndTheMainMenu)
{
    bars::TuxBar* target = manager->Bars()->AddBar();
    target->SetCaption("target");
    bars::TuxBar* merged = manager->Bars()->AddBar();
    merged->SetCaption("merged");
    bars::TuxBar* inner = manager->Bars()->AddBar();
    inner->SetCaption("inner");
    merged->ItemLinks()->AddItemLink(AddItem("zoom", 0));
    // Shown before the merge, so that there is an earlier visibility to give back once the target
    // goes.
    merged->SetVisible(true);
    target->MergeBar(merged);
    target->SetIsMainMenu(true);
    auto* sub = new bars::TuxBarSubItem(form);
    // The detaching bar is given as an index, and 0 is the target, the first bar added here.
    sub->SetDetachingBar(0);
    ASSERT_EQ(sub->DetachingBar(), 0);

    delete target;
    EXPECT_EQ(merged->MergedInto(), nullptr);
    EXPECT_TRUE(merged->Visible()) << "its visibility from before the merge";
    // Once the target is gone another bar takes index 0; the sub-item must be reset to -1 and not
    // silently detach to that bar.
    EXPECT_EQ(sub->DetachingBar(), -1);
    EXPECT_EQ(manager->FindMainMenuBar(), nullptr);

    // Now merged is the source and not the target. Its zoom link is shown in inner, which has no
    // links of its own, so a count of 0 after the deletion means that the borrowed link was
    // removed.
    inner->MergeBar(merged);
    delete merged;
    EXPECT_EQ(inner->ItemLinks()->Count(), 0) << "the links it brought go with it";
}

TEST_F(BarEventsTest, ACustomizingPopupCopiesOneValueOfItsLink)
{
    bars::TuxBar* bar = manager->Bars()->AddBar();
    bars::TuxBarItemLink* source = bar->ItemLinks()->AddItemLink(AddItem("source", 0));
    bars::TuxBarItemLink* target = bar->ItemLinks()->AddItemLink(AddItem("target", 0));
    // Each value set on the source from here on differs from what the target starts with;
    // otherwise the check before copying would already find it there.
    source->SetUserCaption("Mine");
    source->SetUserPaintStyle(bars::psCaptionGlyph);
    source->SetPosition(bars::ipContinuesRow);
    source->SetViewLevels(bars::ViewLevelBit(bars::ivlSmallIcon));
    source->SetButtonGroup(bars::bgpMember);
    source->SetVisible(false);
    source->SetMostRecentlyUsed(false);
    // Gives kind 0 something to clear: that kind takes no value from the source but removes the
    // target's own user settings.
    target->SetUserCaption("Kept");
    struct Case {
        int kind;
        std::function<bool()> copied;
    } cases[] = {
        {4, [&] { return target->Item()->Caption() == "Mine"; }},
        {5, [&] { return target->UserPaintStyle() == bars::psCaptionGlyph; }},
        {6, [&] { return target->Position() == bars::ipContinuesRow; }},
        {7, [&] { return target->ViewLevels() == bars::ViewLevelBit(bars::ivlSmallIcon); }},
        {8, [&] { return target->ButtonGroup() == bars::bgpMember; }},
        {10, [&] { return !target->Visible(); }},
        {11, [&] { return !target->MostRecentlyUsed(); }},
        {0, [&] { return target->UserDefine() == 0 && target->UserCaption().empty(); }},
    };
    // Each check runs twice, reading the target afresh through its reference: false before the
    // call shows that no earlier kind copied this value as well, true after it shows that this
    // kind did.
    for (const Case& c : cases) {
        EXPECT_FALSE(c.copied()) << c.kind;
        target->ApplyCustomizingProperty(c.kind, source);
        EXPECT_TRUE(c.copied()) << c.kind;
    }
}

}  // namespace
}  // namespace barstest

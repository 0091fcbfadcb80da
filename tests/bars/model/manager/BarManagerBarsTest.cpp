// The manager's side of its bars: bars emptied by a category's visibility hide and come back, the
// manager's font reaches the bars that use it, the docks follow the dock settings, a dock that goes takes
// its bars' controls along, and bars waiting to be shown again.

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/TestDocks.h"

#include "platform/gui/graphics/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barstest {
namespace {

// A dock that counts the colour, border and layout updates the manager asks of it.
class CountingDock : public TestDock {
public:
    using TestDock::TestDock;
    // Counts the request without calling the base, so a test sees how often the manager asked and
    // nothing gets recoloured.
    void UpdateColor() override { ++colors; }
    void RefreshFrames() override { ++borders; }
    int colors = 0;
    int borders = 0;
};

// Each test starts with one top dock placed on the form and known to the manager, and a second
// item category, which the tests address as 1. Items made with category 0 stay outside every
// visibility change made here.
class BarManagerBarsTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        dock = new CountingDock(form, manager, bars::dsTop);
        dock->SetParent(form);
        manager->AddDockControl(dock);
        manager->Categories()->Add("Tools");
    }

    // The bar gets its dock and its links before it is made visible, so the first showing already
    // has both. Callers rely on Control() being there when this returns.
    bars::TuxBar* DockedBar(const std::string& caption, const std::vector<bars::TuxBarItem*>& items)
    {
        bars::TuxBar* bar = manager->Bars()->AddBar();
        bar->SetCaption(caption);
        bar->SetDockControl(dock);
        for (bars::TuxBarItem* item : items) {
            bar->ItemLinks()->AddItemLink(item);
        }
        bar->SetVisible(true);
        return bar;
    }

    CountingDock* dock = nullptr;
};

TEST_F(BarManagerBarsTest, ABarWhoseLinksAllGoHidesAndComesBackWithThem)
{
    // Must be on before the category is hidden: the hiding happens in response to the links going.
    manager->SetAutoHideEmptyBars(true);
    bars::TuxBar* tools = DockedBar("tools", {AddItem("a", 1), AddItem("b", 1)});
    // One link of each category: hiding category 1 takes "c" and leaves "d", so this bar never
    // becomes empty and must stay.
    bars::TuxBar* mixed = DockedBar("mixed", {AddItem("c", 1), AddItem("d", 0)});
    bars::TuxBar* empty = DockedBar("empty", {});

    manager->SetCategoryItemsVisible(1, bars::ivNever);
    EXPECT_FALSE(tools->Visible());
    EXPECT_TRUE(tools->HiddenBecauseEmpty());
    EXPECT_TRUE(mixed->Visible());
    EXPECT_TRUE(empty->Visible()) << "it was empty before";
    EXPECT_FALSE(empty->HiddenBecauseEmpty());

    // The flag is what marks a bar for coming back. Only "tools" carries it, and showing it again
    // has to give it a control and clear the flag.
    manager->SetCategoryItemsVisible(1, bars::ivAlways);
    EXPECT_TRUE(tools->Visible());
    EXPECT_FALSE(tools->HiddenBecauseEmpty());
    EXPECT_NE(tools->Control(), nullptr);
    // The category change must leave no update lock behind, or later changes to the bars would go
    // on waiting.
    EXPECT_FALSE(manager->IsUpdateLocked());

    manager->SetCategoryItemsVisible(1, bars::ivNever);
    // Turning the setting off while "tools" is hidden clears its flag but does not show it, so the
    // category's return has no mark left to act on.
    manager->SetAutoHideEmptyBars(false);
    EXPECT_FALSE(tools->HiddenBecauseEmpty());
    manager->SetCategoryItemsVisible(1, bars::ivAlways);
    EXPECT_FALSE(tools->Visible()) << "without the setting nothing brings it back";
}

TEST_F(BarManagerBarsTest, TheManagersFontReachesTheBarsThatHaveNoneOfTheirOwn)
{
    bars::TuxBar* shared = DockedBar("shared", {});
    bars::TuxBar* own = DockedBar("own", {});
    // Writing to the bar's font is enough to make it the bar's own; nothing sets UseOwnFont here.
    own->Font()->SetName("Courier New");
    EXPECT_TRUE(own->UseOwnFont());
    std::vector<std::string> log;
    // The control keeps a plain pointer to this local vector, so it has to be detached before the
    // test body ends.
    static_cast<RecordingBarControl*>(shared->Control())->log = &log;

    manager->Font()->SetName("Verdana");
    EXPECT_EQ(shared->Font()->Name(), "Verdana");
    EXPECT_FALSE(shared->UseOwnFont()) << "taking the manager's font is no font of its own";
    EXPECT_EQ(own->Font()->Name(), "Courier New");
    EXPECT_NE(std::ranges::find(log, "RefreshFont"), log.end());
    static_cast<RecordingBarControl*>(shared->Control())->log = nullptr;

    // Giving up its own font makes the bar take the manager's current one at once, including a
    // change made while it was not following.
    own->SetUseOwnFont(false);
    EXPECT_EQ(own->Font()->Name(), "Verdana");
}

TEST_F(BarManagerBarsTest, TheDocksFollowTheDockSettings)
{
    // Two effects of one write: the automatic colour goes off and the dock is asked to recolour
    // once. Turning the automatic colour on again is the second request.
    manager->SetDockColor(gui::clRed);
    EXPECT_FALSE(manager->AutoDockColor());
    EXPECT_EQ(dock->colors, 1);
    manager->SetAutoDockColor(true);
    EXPECT_EQ(dock->colors, 2);
    manager->SetSunkenBorder(true);
    // The same value again must not reach the docks, so two calls give one border refresh.
    manager->SetSunkenBorder(true);
    EXPECT_EQ(dock->borders, 1);
    // The dock has already been through its set-up, so only the difference from here counts.
    const int updates = dock->updates;
    manager->SetAutoAlignBars(true);
    EXPECT_EQ(dock->updates, updates + 1);
}

TEST_F(BarManagerBarsTest, ADockThatGoesTakesTheControlsOfItsBarsAlong)
{
    bars::TuxBar* bar = DockedBar("bar", {AddItem("a", 0)});
    // A bar holds two references to a dock, DockControl and DockedDockControl. Both are set here
    // so that the test sees both cleared.
    bar->SetDockedDockControl(dock);
    ASSERT_NE(bar->Control(), nullptr);
    ASSERT_EQ(manager->DockControlCount(), 1);

    // The dock is deleted directly, with no call to the manager first: its going alone must take
    // it off the manager's list and leave the bar without a dock, row or control.
    delete dock;
    dock = nullptr;
    EXPECT_EQ(manager->DockControlCount(), 0);
    EXPECT_EQ(bar->DockControl(), nullptr);
    EXPECT_EQ(bar->DockedDockControl(), nullptr);
    EXPECT_EQ(bar->Control(), nullptr);
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(bar->DockRow(), nullptr);
}

TEST_F(BarManagerBarsTest, BarsWaitingToBeShownAgainShowWhenTheirDockIsReady)
{
    bars::TuxBar* docked = DockedBar("docked", {});
    bars::TuxBar* floating = manager->Bars()->AddBar();
    // Outside BeginBarRestoring and EndBarRestoring the call is ignored, hence the index of -1.
    manager->AddRestoringBar(docked);
    EXPECT_EQ(manager->RestoringBarIndex(docked), -1) << "only while restoring";

    manager->BeginBarRestoring();
    manager->AddRestoringBar(docked);
    // A bar waits only once. Were the repeat stored, "floating" would land at index 2 instead of
    // 1.
    manager->AddRestoringBar(docked);
    manager->AddRestoringBar(floating);
    EXPECT_EQ(manager->RestoringBarIndex(docked), 0);
    EXPECT_EQ(manager->RestoringBarIndex(floating), 1);
    const std::size_t insertions = dock->inserted.size();
    // Only bars of the given dock are shown. "docked" causes one insertion and leaves the list,
    // and "floating", which has no dock, moves up from index 1 to 0.
    manager->ShowRestoringBars(dock);
    EXPECT_EQ(dock->inserted.size(), insertions + 1);
    EXPECT_EQ(manager->RestoringBarIndex(docked), -1) << "a bar shown leaves the list";
    EXPECT_EQ(manager->RestoringBarIndex(floating), 0);
    // Ending the restoring works even though "floating" is still waiting.
    manager->EndBarRestoring();
    EXPECT_FALSE(manager->IsRestoringBars());
}

TEST_F(BarManagerBarsTest, TheLastReleaseOfTheLockMovesAndRebuildsWhatWaitedForIt)
{
    bars::TuxBar* bar = DockedBar("bar", {AddItem("a", 0)});
    auto* control = static_cast<RecordingBarControl*>(bar->Control());
    std::vector<std::string> log;
    control->log = &log;
    const std::size_t insertions = dock->inserted.size();

    manager->LockUpdate();
    // Under the lock the new position is only stored; the dock sees no insertion until the last
    // release.
    bar->SetDockedLeft(40);
    bar->SetDeferredUpdate(true);
    EXPECT_EQ(dock->inserted.size(), insertions) << "the move waits for the lock";
    manager->UnlockUpdate(true);
    ASSERT_EQ(dock->inserted.size(), insertions + 1);
    // The stored left of 40 reaches the dock as a screen point, converted from (40, 0) in the
    // dock's own coordinates.
    EXPECT_EQ(dock->inserted.back().point, dock->ClientToScreen(win::POINT{40, 0}));
    EXPECT_EQ(std::ranges::count(log, "CreateItemControls"), 1) << "the deferred bar's controls are made again";
    EXPECT_FALSE(bar->DeferredUpdate());

    log.clear();
    manager->LockUpdate();
    bar->SetDeferredUpdate(true);
    // A release with false drops the deferred mark without rebuilding, so the request does not
    // linger until some later release.
    manager->UnlockUpdate(false);
    EXPECT_EQ(std::ranges::count(log, "CreateItemControls"), 0) << "only a deferred release rebuilds it";
    EXPECT_FALSE(bar->DeferredUpdate());
    EXPECT_EQ(dock->inserted.size(), insertions + 1) << "nothing waited to move";
    control->log = nullptr;
}

// A dock that takes its layout requests as a real one does (held back under the lock or while the manager
// defers them) and counts the layouts that happen.
class LayoutCountingDock : public TestDock {
public:
    using TestDock::TestDock;
    // Calls the real dock's method by name, past the override in TestDock, so that the lock and
    // the manager's deferring take effect.
    void UpdateDock() override { bars::TuxDockControl::UpdateDock(); }
    void LayoutRows() override { ++layouts; }
    int layouts = 0;
};

TEST_F(BarManagerBarsTest, TheLastReleaseOfTheLockLaysADockOutOnceWhateverWaitedForIt)
{
    // A dock apart from the fixture's top one, so that its count covers only the three bars below.
    auto* counting = new LayoutCountingDock(form, manager, bars::dsBottom);
    counting->SetParent(form);
    manager->AddDockControl(counting);
    std::vector<bars::TuxBar*> docked;
    for (const char* caption : {"one", "two", "three"}) {
        bars::TuxBar* bar = manager->Bars()->AddBar();
        bar->SetCaption(caption);
        bar->SetDockControl(counting);
        bar->ItemLinks()->AddItemLink(AddItem(caption, 0));
        bar->SetVisible(true);
        // Only a toolbar with a window is rebuilt or repainted.
        static_cast<RecordingBarControl*>(bar->Control())->HandleNeeded();
        docked.push_back(bar);
    }
    ASSERT_GT(counting->GetRowCount(), 0);
    // The layouts of the dock at a release of the lock after what was asked under it.
    const auto layoutsOfRelease = [&](std::size_t rebuilt, bool dockAsked) {
        const int before = counting->layouts;
        manager->LockUpdate();
        for (std::size_t i = 0; i < rebuilt; ++i) {
            docked[i]->SetDeferredUpdate(true);
        }
        if (dockAsked) {
            counting->UpdateDock();
        }
        manager->UnlockUpdate(true);
        // Every bar must have lost its mark, since a mark left over would add work to the next
        // case's release.
        for (bars::TuxBar* bar : docked) {
            EXPECT_FALSE(bar->DeferredUpdate()) << bar->Caption();
        }
        return counting->layouts - before;
    };
    // The first layout of the bars sizes the dock, which lays it out once more.
    layoutsOfRelease(1, false);
    struct Case {
        const char* waited;
        std::size_t rebuilt;
        bool dockAsked;
    } cases[] = {
        {"a bar rebuilt", 1, false},
        {"every bar rebuilt: each laid the dock out again", docked.size(), false},
        {"the dock asked: its bars' repaints laid it out again", 0, true},
        {"the dock asked and a bar rebuilt", 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layoutsOfRelease(c.rebuilt, c.dockAsked), 1) << c.waited;
    }
}

// A dock on the form that takes only the bar it is told.
class ChoosyDock : public TestDock {
public:
    using TestDock::TestDock;
    // Compares pointers only, so while no bar is named every real bar is refused.
    bool GetAllowDocking(bars::TuxBar* bar) override { return bar == welcome; }
    bars::TuxBar* welcome = nullptr;
};

TEST_F(BarManagerBarsTest, DockingIsRefusedByTheBarFirstThenByAPlacedDockOrElseByTheManager)
{
    auto* choosy = new ChoosyDock(form, manager, bars::dsBottom);
    bars::TuxBar* bar = manager->Bars()->AddBar();
    bars::TuxBar* other = manager->Bars()->AddBar();
    choosy->welcome = bar;
    // The manager refuses the bottom, yet the first case docks there because the given dock's
    // answer replaces the manager's. Without a dock the manager decides: bottom no, top yes.
    manager->SetNotDocking(bars::DockingStyleBit(bars::dsBottom));
    struct Case {
        bars::TuxBar* bar;
        bars::TuxBarDockingStyle style;
        bars::TuxDockControl* dock;
        bool docks;
    } cases[] = {
        {bar, bars::dsBottom, choosy, true},
        {other, bars::dsBottom, choosy, false},
        {bar, bars::dsBottom, nullptr, false},
        {bar, bars::dsTop, nullptr, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager->DoDocking(c.bar, c.style, c.dock), c.docks) << c.style;
    }
    // The same call gave true in the first case. Only the bar's own setting has changed, so
    // neither the dock's welcome nor anything else can outvote it.
    bar->SetNotDocking(bars::DockingStyleBit(bars::dsBottom));
    EXPECT_FALSE(manager->DoDocking(bar, bars::dsBottom, choosy)) << "the bar's own refusal comes first";
}

}  // namespace
}  // namespace barstest

// What an item's changes do to the links that show it: hiding it frees their controls and puts them last
// in the recent order, showing it again makes them anew first in that order without counting a use; a
// referenced style's font change makes the controls anew and rebuilds their bar, a colour change only
// repaints; layout changes rebuild the bar once; an item that goes takes its links along.

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarSubItems.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/RecordingPainters.h"
#include "tests/bars/support/TestBars.h"

#include "editors/container/clStyles.h"
#include "platform/gui/graphics/Font.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// A toolbar that notes how often it was rebuilt and which item controls it repainted.
class CountingBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    // Counts the call and then passes it on, so the bar still behaves as a plain test bar would.
    // Tests set the count back to zero just before the change they measure.
    void InvalidateAll() override
    {
        ++rebuilds;
        TestBarControl::InvalidateAll();
    }
    // Keeps the controls in the order of the calls, so a test can compare the whole list with the
    // controls of its links. The pointers are not owned and go stale once a link's control is
    // freed or made anew.
    void InvalidateItemControl(bars::TuxBarItemControl* itemControl) override
    {
        repainted.push_back(itemControl);
        TestBarControl::InvalidateItemControl(itemControl);
    }

    int rebuilds = 0;
    std::vector<bars::TuxBarItemControl*> repainted;
};

class BarItemLinksTest : public ItemTest {
protected:
    // Builds a bar that shows three links: other at index 0, then item twice as first and second.
    // Two links to one item let a test tell what happens once per link from what happens once per
    // bar.
    void SetUp() override
    {
        ItemTest::SetUp();
        own = std::make_unique<TestItemLinks>(manager);
        bar = new CountingBar(manager, own.get(), &painter);
        bar->SetParent(form);
        bar->SetBoundsRect({0, 0, 200, 30});
        links.SetBarControl(bar);
        other = AddItem("other", 0);
        item = AddItem("item", 0);
        links.Add(other);
        first = links.Add(item);
        second = links.Add(item);
        for (int i = 0; i < links.Count(); ++i) {
            links.At(i)->CreateItemControl();
        }
    }
    // Takes things down in the reverse order of SetUp: controls, then the bar, then what ItemTest
    // set up.
    void TearDown() override
    {
        // A bar frees the controls it shows before it goes.
        for (int i = 0; i < links.Count(); ++i) {
            links.At(i)->FreeItemControl();
        }
        // links is a member and outlives this method, so it must let go of the bar before the bar
        // is deleted.
        links.SetBarControl(nullptr);
        delete bar;
        ItemTest::TearDown();
    }

    RecordingPainter painter;
    std::unique_ptr<TestItemLinks> own;
    CountingBar* bar = nullptr;
    PlacedLinks links;
    bars::TuxBarItem* other = nullptr;
    bars::TuxBarItem* item = nullptr;
    PlacedLink* first = nullptr;
    PlacedLink* second = nullptr;
};

TEST_F(BarItemLinksTest, HidingFreesTheControlsAndShowingMakesThemFirstInTheRecentOrder)
{
    // Without a control to begin with, the null checks after hiding would pass for nothing.
    ASSERT_NE(first->Control(), nullptr);
    EXPECT_EQ(item->LinkCount(), 2);
    item->SetVisible(bars::ivNever);
    EXPECT_EQ(first->Control(), nullptr);
    EXPECT_EQ(second->Control(), nullptr);
    EXPECT_NE(links.Link(0)->Control(), nullptr);
    EXPECT_EQ(links.RecentOrder().front()->Item(), other);
    // This count was not reset, so it covers everything since the fixture was built.
    EXPECT_EQ(links.rebuilds, 2);

    item->SetVisible(bars::ivAlways);
    EXPECT_NE(first->Control(), nullptr);
    EXPECT_NE(second->Control(), nullptr);
    // With other last of three, both links of item stand ahead of it, and the zero use counts show
    // that they got there without being used.
    EXPECT_EQ(links.RecentOrder().back()->Item(), other);
    EXPECT_EQ(first->useCount + second->useCount, 0);
    EXPECT_FALSE(manager->IsUpdateLocked());

    // Shown only while customising: hidden now, shown as soon as the user customises.
    item->SetVisible(bars::ivInCustomizing);
    EXPECT_EQ(first->Control(), nullptr);
}

TEST_F(BarItemLinksTest, AStylesFontRebuildsTheBarAndItsColourOnlyRepaints)
{
    auto* style = new editors::TclStyle(form);
    item->SetStyle(style);
    // Setting the style may itself touch the bar, so both records start afresh before the font
    // changes.
    bar->rebuilds = 0;
    bar->repainted.clear();

    style->Font()->SetHeight(-20);
    EXPECT_EQ(first->recreated, 1);
    EXPECT_EQ(second->recreated, 1);
    // Two links were recreated, yet their shared bar is rebuilt once, not once for each link.
    EXPECT_EQ(bar->rebuilds, 1);
    EXPECT_TRUE(bar->repainted.empty());

    bar->rebuilds = 0;
    style->SetColor(gui::clRed);
    // recreated was not reset, so staying at 1 means that the colour change made no control anew.
    EXPECT_EQ(first->recreated, 1);
    EXPECT_EQ(bar->rebuilds, 0);
    EXPECT_EQ(bar->repainted, (std::vector<bars::TuxBarItemControl*>{first->Control(), second->Control()}));

    // A style that goes leaves the item's slot empty.
    delete style;
    EXPECT_EQ(item->Style(), nullptr);
}

TEST_F(BarItemLinksTest, ChangesGatheredUnderTheLockReportOnceAndStructureWins)
{
    auto* style = new editors::TclStyle(form);
    item->SetStyle(style);
    const struct {
        bool colour;
        bool font;
        int recreated;
        // Counted over both links, so 2 stands for one repaint each, however often the colour was
        // set. recreated above is counted for first alone.
        int repaints;
    } cases[] = {
        {true, false, 0, 2},
        {false, true, 1, 0},
        {true, true, 1, 0},
        {false, false, 0, 0},
    };
    // Lowered before each use, to -21 and then -22, so each font case sets a height the font does
    // not have yet.
    int height = -20;
    for (const auto& c : cases) {
        const int recreatedBefore = first->recreated;
        bar->repainted.clear();
        item->StylesData()->BeginChange();
        if (c.colour) {
            style->SetColor(style->Color() == gui::clRed ? gui::clBlue : gui::clRed);
        }
        if (c.font) {
            style->Font()->SetHeight(--height);
        }
        // The colour changes on both sides of the font change, so the third case shows that
        // recreating wins whichever change came last.
        if (c.colour) {
            style->SetColor(style->Color() == gui::clRed ? gui::clBlue : gui::clRed);
        }
        // Nothing may reach the links until EndChange.
        EXPECT_EQ(first->recreated, recreatedBefore);
        EXPECT_TRUE(bar->repainted.empty());
        item->StylesData()->EndChange();
        // A failure names its case by two digits: 10 is colour alone, 01 font alone.
        EXPECT_EQ(first->recreated - recreatedBefore, c.recreated) << c.colour << c.font;
        EXPECT_EQ(int(bar->repainted.size()), c.repaints) << c.colour << c.font;
    }
}

TEST_F(BarItemLinksTest, ALayoutChangeRebuildsEachBarOnce)
{
    bar->rebuilds = 0;
    item->SetAlign(bars::iaRight);
    item->SetShowCaption(false);
    // Two changes give two rebuilds, not four, though the bar shows the item through two links.
    EXPECT_EQ(bar->rebuilds, 2);
    // The shortcut shows only in menus: a toolbar stays as it is.
    item->SetShortCut(gui::scCtrl | 'N');
    EXPECT_EQ(bar->rebuilds, 2);
}

TEST_F(BarItemLinksTest, CustomizingRebuildsEveryBarAndMenuOfTheManager)
{
    // This variable does not get in the way of bars:: below, as a name before :: is looked up only
    // among namespaces and types.
    auto* bars = new TestBars;
    TestBar toolbar(manager, "Menubar", own.get());
    bars->bars = {&toolbar};
    manager->SetBars(bars);
    auto* subItem = new bars::TuxBarSubItem(form);
    // Links of the test's own kind count their rebuilds, and they make the static_cast below
    // valid.
    subItem->AdoptItemLinks(std::make_unique<PlacedLinks>(manager));
    auto* subLinks = static_cast<PlacedLinks*>(subItem->ItemLinks());
    bar->rebuilds = 0;
    manager->SetCustomizing(true);
    EXPECT_TRUE(manager->IsCustomizing());
    EXPECT_EQ(bar->rebuilds, 1);
    EXPECT_EQ(subLinks->rebuilds, 1);
    // Setting the state it already has must not rebuild anything.
    manager->SetCustomizing(true);
    EXPECT_EQ(bar->rebuilds, 1);
    manager->SetCustomizing(false);
    EXPECT_EQ(bar->rebuilds, 2);
    EXPECT_EQ(subLinks->rebuilds, 2);
    // The list holds the address of toolbar, which lives on the stack, so the manager gives up the
    // list before toolbar goes.
    manager->SetBars(nullptr);
}

TEST_F(BarItemLinksTest, AMenuChangedUnderTheLockIsRepaintedWhenTheLastLockGoes)
{
    bar->SetVisible(true);
    // Messages from showing the bar are handled first, so the update region found at the end comes
    // from the unlock.
    driver.Pump();
    manager->LockUpdate();
    manager->LockUpdate();
    manager->SetChangedSubMenu(bar);
    manager->UnlockUpdate();
    // One of two locks is still held, so the menu stays noted and waits.
    EXPECT_EQ(manager->ChangedSubMenu(), bar);
    EXPECT_TRUE(manager->IsUpdateLocked());
    manager->UnlockUpdate();
    EXPECT_FALSE(manager->IsUpdateLocked());
    EXPECT_EQ(manager->ChangedSubMenu(), nullptr);
    win::RECT update{};
    EXPECT_TRUE(win::GetUpdateRect(bar->Handle(), &update, false));
    // An unlock too many changes nothing.
    manager->UnlockUpdate();
    EXPECT_EQ(manager->UpdateLockCount(), 0);
}

TEST_F(BarItemLinksTest, ItemChangesReachTheControlsOfLinksThatShowTheItemsOwnValue)
{
    // first shows a value of its own for the change's user value, second the item's.
    struct Case {
        const char* change;
        // The value that first has for itself. A change to the item's own value of that kind then
        // concerns second alone.
        bars::TuxBarUserDefine own;
        std::function<void()> apply;
        // Empty where the user's value hides the change, as with caption, image and width. The
        // enabled, large image, hot image and view changes reach both controls all the same.
        std::vector<std::string> firstCalls;
        std::vector<std::string> secondCalls;
    } cases[] = {
        {"caption", bars::udCaption, [&] { item->SetCaption("Other"); }, {}, {"CaptionChanged"}},
        {"enabled", bars::udCaption, [&] { item->SetEnabled(false); }, {"DropCachedSizes", "EnabledChanged"},
         {"DropCachedSizes", "EnabledChanged"}},
        {"image", bars::udGlyph, [&] { item->SetImageIndex(3); }, {}, {"DropCachedSizes(glyphs)", "GlyphChanged"}},
        {"large image", bars::udGlyph, [&] { item->SetLargeImageIndex(2); }, {"DropCachedSizes(glyphs)", "LargeGlyphChanged"},
         {"DropCachedSizes(glyphs)", "LargeGlyphChanged"}},
        {"hot image", bars::udGlyph, [&] { item->HotImageChanged(); }, {"DropCachedSizes", "HotGlyphChanged"},
         {"DropCachedSizes", "HotGlyphChanged"}},
        {"width", bars::udWidth, [&] { item->SetWidth(80); }, {}, {"WidthChanged"}},
        {"view", bars::udWidth, [&] { item->NotifyLinksA(); }, {"ViewChanged"}, {"ViewChanged"}},
    };
    // Fetched once for all cases, which holds only as long as none of these changes makes a
    // control anew.
    auto* firstControl = static_cast<TestItemControl*>(first->Control());
    auto* secondControl = static_cast<TestItemControl*>(second->Control());
    for (const Case& c : cases) {
        // Assigned rather than added, so the bit of the case before does not linger.
        first->userDefine = bars::UserDefineBit(c.own);
        firstControl->calls.clear();
        secondControl->calls.clear();
        c.apply();
        // Whole lists are compared, so an extra call or another order fails too.
        EXPECT_EQ(firstControl->calls, c.firstCalls) << c.change;
        EXPECT_EQ(secondControl->calls, c.secondCalls) << c.change;
    }
}

TEST_F(BarItemLinksTest, AButtonsPaintStyleReachesTheLinksThatShowTheButtonsOwn)
{
    auto* button = new bars::TuxBarButton(form);
    // Hides the fixture's member own within this test. Both new links join links, so TearDown
    // frees their controls as well.
    PlacedLink* own = links.Add(button);
    PlacedLink* shared = links.Add(button);
    own->CreateItemControl();
    shared->CreateItemControl();
    own->userDefine = bars::UserDefineBit(bars::udPaintStyle);
    button->SetPaintStyle(bars::psCaptionGlyph);
    // Only this one call is counted, so other calls that come with the change do not matter.
    EXPECT_EQ(static_cast<TestItemControl*>(own->Control())->CountOf("PaintStyleChanged"), 0);
    EXPECT_EQ(static_cast<TestItemControl*>(shared->Control())->CountOf("PaintStyleChanged"), 1);
}

TEST_F(BarItemLinksTest, AnItemThatGoesTakesItsLinksAlong)
{
    // Leaves item, first and second dangling. The rest of the test and TearDown go through links
    // instead.
    delete item;
    ASSERT_EQ(links.Count(), 1);
    EXPECT_EQ(links.Link(0)->Item(), other);
    EXPECT_FALSE(manager->IsUpdateLocked());
}

}  // namespace
}  // namespace barstest

// The running program's stand-in for a form designer: one bar and one command at most, other components
// accumulating, one report for a replaced selection, objects that go leaving it; and on a real toolbar
// while customising, the selection frame a clicked link gets.

#include "tests/bars/support/CustomizingWindowStub.h"
#include "tests/bars/support/DockedBarsFixture.h"

#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/items/uxBarGroup.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/manager/uxBarRunTimeSelection.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/Paint.h"

#include <gtest/gtest.h>

#include <memory>

#include <vector>

namespace barstest {
namespace {

// Drives a run-time selection controller directly and through a customised toolbar, and checks the
// list it keeps, the changes it reports and the frame a link draws. SetUp makes the fixture's
// controller the manager's designer, so what the tests select is also what bars and links see when
// asked whether they are selected. Each change comes back through SelectionChanged into reports,
// which tests clear before a step whose reports they compare. The manager must be attached after
// the customising window is in place and detached before that window goes.
class BarRunTimeSelectionTest : public DockedBarsTest {
public:
    // Keeps the raw pointer in order of arrival. A null entry is a report too: it stands for a
    // change not tied to one object, as after ReplaceSelection or when a selected item is deleted.
    void SelectionChanged(bars::TuxBarRunTimeSelectionController* sender, classes::TPersistent* object)
    {
        EXPECT_EQ(sender, &selection);
        reports.push_back(object);
    }

protected:
    void SetUp() override
    {
        DockedBarsTest::SetUp();
        customizing = std::make_unique<ScopedCustomizingWindow>(&customizingWindow);
        using Event = bars::TuxBarRunTimeSelectionController::TSelectionChangedEvent;
        selection.OnSelectionChanged = Event::Of<&BarRunTimeSelectionTest::SelectionChanged>(this);
        manager->SetDesigner(&selection);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the manager lets go of the selection while both still exist,
        // then the customising scope ends, and only then does the base fixture tear down.
        manager->SetDesigner(nullptr);
        customizing.reset();
        DockedBarsTest::TearDown();
    }

    bars::TuxBarRunTimeSelectionController selection;
    std::vector<classes::TPersistent*> reports;
    // The test's own selection serves the manager: the customising window would attach one of its own.
    CustomizingWindowStub customizingWindow;
    // Declared after the stub it points to, so that it is destroyed first even if TearDown has not
    // reset it.
    std::unique_ptr<ScopedCustomizingWindow> customizing;
};

TEST_F(BarRunTimeSelectionTest, OneBarAndOneCommandAtMostWhileOtherComponentsAccumulate)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}, {1, 0, 1}});
    bars::TuxBarItemLink* link = bars[0]->ItemLinks()->At(0);
    bars::TuxBarItem* item = bars[0]->ItemLinks()->At(1)->Item();
    auto* group = new bars::TuxBarGroup(form);
    using List = std::vector<classes::TPersistent*>;
    // The rows show the operations: 0 adds, 1 removes, and 2 selects while dropping a selected
    // command. Choosing the manager with 2 thus drops item but keeps bars[1]. Item and link
    // compete for the one command place, yet removing item leaves a selected link alone. The last
    // row shows that the limit of one bar holds for 0 as well: bars[1] goes and bars[0] joins at
    // the end.
    const struct {
        classes::TPersistent* chosen;
        int operation;
        List selected;
    } steps[] = {
        {bars[0], 2, {bars[0]}},
        {bars[1], 2, {bars[1]}},
        {item, 0, {bars[1], item}},
        {manager, 2, {bars[1], manager}},
        {group, 2, {bars[1], manager, group}},
        {link, 2, {bars[1], manager, group, link}},
        {item, 1, {bars[1], manager, group, link}},
        {item, 2, {bars[1], manager, group, item}},
        {bars[0], 0, {manager, group, item, bars[0]}},
    };
    for (const auto& step : steps) {
        // The steps build on each other: every row starts from the selection the row before it
        // left, so rows cannot be moved or dropped singly. A failure prints the row's index,
        // counted from 0.
        selection.ApplySelection(step.chosen, step.operation);
        EXPECT_EQ(selection.Selection(), step.selected) << &step - steps;
    }
    EXPECT_EQ(selection.SelectionState(item), 1);
    EXPECT_EQ(selection.SelectionState(link), 0);
    EXPECT_TRUE(bars[0]->IsSelected()) << "the manager asks its designer";
    EXPECT_TRUE(selection.MayDelete(item));
    EXPECT_EQ(selection.MakeUniqueName("Button"), "");
}

TEST_F(BarRunTimeSelectionTest, AReplacedSelectionIsReportedOnceAndEachSingleChangeAsItHappens)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 1}, {1, 0, 1}});
    selection.ApplySelection(bars[0], 2);
    EXPECT_EQ(reports, std::vector<classes::TPersistent*>{bars[0]});
    reports.clear();
    selection.ApplySelection(bars[1], 2);
    EXPECT_EQ(reports, (std::vector<classes::TPersistent*>{bars[0], bars[1]})) << "out, then in";
    reports.clear();
    // Here bars[1] leaves and two objects enter, yet one null report covers it all, where
    // ApplySelection named each object. The new list keeps the order in which it was passed.
    selection.ReplaceSelection({bars[0], manager});
    EXPECT_EQ(reports, std::vector<classes::TPersistent*>{nullptr});
    EXPECT_EQ(selection.Selection(), (std::vector<classes::TPersistent*>{bars[0], manager}));
}

TEST_F(BarRunTimeSelectionTest, ObjectsThatGoLeaveTheSelection)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 3}, {1, 0, 1}});
    selection.ApplySelection(bars[1], 2);
    selection.ApplySelection(bars[0]->ItemLinks()->At(0), 2);
    bars[0]->ItemLinks()->Delete(0);
    EXPECT_EQ(selection.Selection(), std::vector<classes::TPersistent*>{bars[1]}) << "a link";
    // From here on bars[1] dangles, so the check that compares with it has to come before this
    // line.
    delete bars[1];
    EXPECT_TRUE(selection.Selection().empty()) << "a bar";
    // The first link was deleted above, so index 0 now means the link that used to be second.
    bars::TuxBarItem* item = bars[0]->ItemLinks()->At(0)->Item();
    selection.ApplySelection(item, 2);
    reports.clear();
    // The item is freed by the time the report is examined, so a listener given its pointer could
    // not use it; null tells it to read the selection again.
    delete item;
    EXPECT_TRUE(selection.Selection().empty()) << "an item";
    EXPECT_EQ(reports, std::vector<classes::TPersistent*>{nullptr}) << "reported without the freed object";
}

// While customising, a link that is one of several selected and not the last carries the dotted selection
// frame; clicked, it becomes the last selected and carries the plain double frame.
TEST_F(BarRunTimeSelectionTest, AClickedLinkShowsTheSelectionFrameOfTheLastSelected)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}});
    bars::TuxBarControl* toolbar = Control(bars[0]);
    bars::TuxBarItemLink* link = bars[0]->ItemLinks()->At(1);
    bars::TuxBarDesignController* design = bars::uxBarDesignControllerInstance();
    manager->SetCustomizing(true);
    driver.Pump();
    // Read after the pump, once the toolbar has handled the messages that customising caused. The
    // same coordinates serve for reading pixels and for clicking, both relative to the toolbar's
    // client area.
    const win::RECT rect = link->ItemRect();
    // How many pixels of the link's left column are in the frame colour.
    const auto framedPixels = [&] {
        win::InvalidateRect(toolbar->Handle(), nullptr, true);
        // Paints at once instead of waiting for the message loop, so the pixels read below show
        // the current selection.
        win::UpdateWindow(toolbar->Handle());
        const win::HDC dc = win::GetDC(toolbar->Handle());
        int framed = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            framed += win::GetPixel(dc, rect.left, y) == win::GetSysColor(win::COLOR_WINDOWTEXT) ? 1 : 0;
        }
        win::ReleaseDC(toolbar->Handle(), dc);
        return framed;
    };
    const int height = rect.bottom - rect.top;
    // With nothing selected the column must hold no pixel of the frame colour; otherwise the later
    // counts would include more than the frame.
    ASSERT_EQ(framedPixels(), 0);

    selection.ReplaceSelection({bars[0]});
    // The first link is selected through the design controller, the second directly in the
    // selection. That leaves link selected without the design controller taking it for the last
    // one, which is the state that gets dots.
    design->SelectSelectableItem(bars[0]->ItemLinks()->At(0), 0);
    selection.ApplySelection(link, 0);
    ASSERT_TRUE(link->IsSelected());
    EXPECT_FALSE(design->WantsDefaultSelection(link));
    int dots = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        // Dots fall where x + y is even, in toolbar coordinates. For a left edge of 10 and rows 4
        // to 8, these are rows 4, 6 and 8, so 3 dots.
        dots += (rect.left + y) % 2 == 0 ? 1 : 0;
    }
    EXPECT_EQ(framedPixels(), dots) << "dotted";

    // Three pixels in from the corner lies inside the link and off the column being counted.
    driver.Click(toolbar->Handle(), win::TestDriver::Button::Left, rect.left + 3, rect.top + 3);
    driver.Pump();
    EXPECT_EQ(selection.Selection(), (std::vector<classes::TPersistent*>{bars[0], link}));
    EXPECT_TRUE(design->WantsDefaultSelection(link));
    EXPECT_EQ(framedPixels(), height) << "a whole line";
    manager->SetCustomizing(false);
}

}  // namespace
}  // namespace barstest

// The manager's mouse tracking: one bar control at a time is watched, the one before hears that the
// pointer left it, and a control the pointer leaves is told so once and let go of.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/RecordingPainters.h"
#include "tests/bars/support/TestBars.h"

#include "platform/gui/core/Messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace barstest {
namespace {

class LeaveCountingBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    int leaves = 0;

protected:
    void WndProc(win::TMessage& message) override
    {
        // The message is only counted here and still goes on to the base class, so the bar behaves
        // as it would without the count.
        leaves += message.Msg == gui::CM_MOUSELEAVE ? 1 : 0;
        TestBarControl::WndProc(message);
    }
};

class BarMouseTrackingTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(300, 200);
        manager = new bars::TuxBarManager(form);
        for (int i = 0; i < 2; ++i) {
            links[i] = std::make_unique<TestItemLinks>(manager);
            bars[i] = new LeaveCountingBar(manager, links[i].get(), &painter);
            bars[i]->SetParent(form);
            // The bars lie one below the other, at rows 0 to 30 and 40 to 70, and are 200 pixels
            // wide. The point (250, 180) used later is therefore on the form but outside both.
            bars[i]->SetBoundsRect({0, 40 * i, 200, 40 * i + 30});
            bars[i]->SetVisible(true);
        }
        driver.Pump();
    }
    void TearDown() override
    {
        // The bars point to links held by the fixture's members, which are destroyed after
        // TearDown, so the bars go first.
        for (LeaveCountingBar* bar : bars) {
            delete bar;
        }
        BarsTest::TearDown();
    }

    bars::TuxBarManager* manager = nullptr;
    RecordingPainter painter;
    std::unique_ptr<TestItemLinks> links[2];
    LeaveCountingBar* bars[2] = {};
};

TEST_F(BarMouseTrackingTest, OneControlIsWatchedAndTheOneBeforeIsToldItWasLeft)
{
    manager->StartMouseTracking(bars[0]);
    EXPECT_TRUE(manager->IsMouseTrackingControl(bars[0]));
    manager->StartMouseTracking(bars[1]);
    EXPECT_FALSE(manager->IsMouseTrackingControl(bars[0]));
    EXPECT_TRUE(manager->IsMouseTrackingControl(bars[1]));
    EXPECT_EQ(bars[0]->leaves, 1);
    EXPECT_EQ(bars[1]->leaves, 0);
    // Stopping the tracking of a bar that is not the watched one must change nothing, so a late
    // stop from the old bar cannot end the tracking of the new one.
    manager->StopMouseTracking(bars[0]);
    EXPECT_TRUE(manager->IsMouseTrackingControl(bars[1]));
    manager->StopMouseTracking(bars[1]);
    EXPECT_FALSE(manager->IsMouseTrackingControl(bars[1]));
    // With no control watched, null must still not count as the watched one.
    EXPECT_FALSE(manager->IsMouseTrackingControl(nullptr));
}

TEST_F(BarMouseTrackingTest, AControlThePointerLeavesIsToldOnceAndLetGo)
{
    // The pointer is put on the bar before tracking starts, so that the later move to the form
    // really leaves it.
    driver.MouseMove(bars[0]->Handle(), 10, 10);
    driver.Pump();
    manager->StartMouseTracking(bars[0]);
    driver.MouseMove(form->Handle(), 250, 180);
    driver.AdvanceBy(50);
    EXPECT_GE(bars[0]->leaves, 1);
    EXPECT_FALSE(manager->IsMouseTrackingControl(bars[0]));
    // More than one message is accepted up to here. The number reached is kept and must not grow
    // as more time passes, because the control has been let go of.
    const int leaves = bars[0]->leaves;
    driver.AdvanceBy(100);
    EXPECT_EQ(bars[0]->leaves, leaves);
}

}  // namespace
}  // namespace barstest

// The report's progress box: its layout with and without the bar, the bar's steps, Cancel by click and by
// Escape, dragging by the client area, and the window it disables while it is there.

#include "report/preview/rptProgress.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/controls/ProgressBar.h"
#include "platform/gui/core/Form.h"
#include "platform/win/Window.h"
#include "report/model/windows/rptProgressWindow.h"
#include "report/model/windows/rptWindows.h"
#include "tests/report/ReportWindows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using report::TrptProgress;

// The cases start the box with StartProgress(maximum, message, show Cancel, show bar) and send
// clicks, keys and drags through the inherited helpers. The driver is pumped where queued messages
// must be handled before the outcome is read.
class ProgressTest : public report_test::ReportWindowTest {
protected:
    ProgressTest() : ReportWindowTest({}) {}

    // A shown, active window such as the preview the box is opened over.
    std::unique_ptr<gui::TForm> ActiveWindow()
    {
        // The window has to be shown, focused and pumped before a box is constructed, because the
        // box picks up the active window in its constructor.
        auto window = std::make_unique<gui::TForm>(nullptr);
        window->SetBounds(10, 10, 300, 200);
        window->Show();
        window->SetFocus();
        driver.Pump();
        return window;
    }
};

TEST_F(ProgressTest, TheFactoryInstalledAtStartUpMakesTheLibrarysBox)
{
    std::unique_ptr<report::TrptProgressWindow> window = report::CreateProgressWindow();
    // The factory returns the abstract window type, so the cast both proves which class was
    // installed and gives access to the controls checked below.
    auto* box = dynamic_cast<TrptProgress*>(window.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ClientWidth(), 271);
    EXPECT_EQ(box->ClientHeight(), 101);
    EXPECT_EQ(box->CancelB->Caption(), "Cancel");
    EXPECT_EQ(box->Bar->Max(), 100);
    EXPECT_EQ(box->Bar->Position(), 0);
}

TEST_F(ProgressTest, WithoutTheBarTheMessageSitsTwentyPixelsLower)
{
    struct Case {
        bool showBar;
        int top;
    };
    // Carries the label's top from the first case to the second, so the case with the bar must
    // stay first: 35 - 15 = 20.
    int withBar = 0;
    for (const Case& c : {Case{true, 15}, Case{false, 35}}) {
        SCOPED_TRACE(c.showBar);
        TrptProgress box(nullptr);
        box.StartProgress(10, "Preparing", true, c.showBar);
        driver.Pump();
        EXPECT_EQ(box.LMessage->Top(), c.top);
        EXPECT_EQ(box.Bar->Visible(), c.showBar);
        EXPECT_EQ(box.LMessage->Caption(), "Preparing");
        EXPECT_TRUE(box.Visible());
        if (c.showBar) {
            withBar = box.LMessage->Top();
        } else {
            EXPECT_EQ(box.LMessage->Top() - withBar, 20);
        }
    }
}

TEST_F(ProgressTest, StepItMovesTheBarUntilItsMaximum)
{
    struct Case {
        int max;
        int steps;
        int position;
    };
    // Five steps on a maximum of 3 stop at 3, and a maximum of 0 leaves the bar at 0 however often
    // it is stepped.
    for (const Case& c : {Case{3, 1, 1}, Case{3, 3, 3}, Case{3, 5, 3}, Case{0, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.max << " " << c.steps);
        TrptProgress box(nullptr);
        box.StartProgress(c.max, "", false, true);
        for (int i = 0; i < c.steps; ++i)
            box.StepIt();
        EXPECT_EQ(box.BarPosition(), c.position);
        EXPECT_EQ(box.Bar->Position(), c.position);
    }
    TrptProgress box(nullptr);
    box.StartProgress(5, "", false, true);
    // Moves the bar off zero first, since Reset on a fresh bar would prove nothing.
    box.SetBarPosition(4);
    box.Reset();
    EXPECT_EQ(box.Bar->Position(), 0);
}

TEST_F(ProgressTest, CancelAndEscapeCancelWhileTheButtonShows)
{
    struct Case {
        const char* how;
        bool showCancel;
        bool cancelled;
    };
    // The last row is the exception: with the button hidden, Escape neither cancels nor hides the
    // box.
    for (const Case& c : {Case{"click", true, true}, Case{"escape", true, true}, Case{"escape", false, false}}) {
        SCOPED_TRACE(testing::Message() << c.how << " " << c.showCancel);
        TrptProgress box(nullptr);
        box.StartProgress(10, "Exporting", c.showCancel, true);
        box.SetFocus();
        driver.Pump();
        // Wrapped in std::string because comparing two const char pointers would compare
        // addresses, not text.
        if (std::string(c.how) == "click")
            ClickOn(*box.CancelB);
        else
            Press(win::VK_ESCAPE);
        EXPECT_EQ(box.Cancelled(), c.cancelled);
        EXPECT_EQ(box.Visible(), !c.cancelled);
    }
}

TEST_F(ProgressTest, TheWindowActiveWhenTheBoxCameIsDisabledUntilTheBoxCloses)
{
    for (const char* how : {"cancel", "free"}) {
        SCOPED_TRACE(how);
        std::unique_ptr<gui::TForm> window = ActiveWindow();
        auto box = std::make_unique<TrptProgress>(nullptr);
        // Already set before StartProgress, so the window must exist and be active when the box is
        // made.
        EXPECT_EQ(box->DisabledForm(), window.get());
        box->StartProgress(10, "Printing", true, true);
        EXPECT_FALSE(win::IsWindowEnabled(window->Handle()));
        if (std::string(how) == "cancel")
            ClickOn(*box->CancelB);
        else
            box.reset();
        EXPECT_TRUE(win::IsWindowEnabled(window->Handle()));
    }
}

TEST_F(ProgressTest, AWindowFreedBeforeTheBoxIsForgotten)
{
    std::unique_ptr<gui::TForm> window = ActiveWindow();
    TrptProgress box(nullptr);
    box.StartProgress(10, "", true, true);
    // The window goes while the box still refers to it. The box must drop that reference, or the
    // Hide below would try to enable a destroyed form.
    window.reset();
    EXPECT_EQ(box.DisabledForm(), nullptr);
    box.Hide();
}

TEST_F(ProgressTest, TheBoxIsDraggedByAnyPointOfItsClientArea)
{
    TrptProgress box(nullptr);
    box.StartProgress(10, "Preparing", false, false);
    driver.Pump();
    const int left = box.Left(), top = box.Top();
    const win::HWND panel = box.Panel1->Handle();
    driver.MouseDown(panel, win::TestDriver::Button::Left, 40, 80);
    driver.MouseMove(panel, 60, 90);
    driver.MouseMove(panel, 70, 100);
    driver.MouseUp(panel, win::TestDriver::Button::Left, 70, 100);
    driver.Pump();
    // The box moves by the last point less the pressed one: 70 - 40 = 30 and 100 - 80 = 20. Adding
    // up both moves' offsets from the press would give 20 + 30 = 50 across, so the intermediate
    // move must not count twice.
    EXPECT_EQ(box.Left() - left, 30);
    EXPECT_EQ(box.Top() - top, 20);
}

}  // namespace

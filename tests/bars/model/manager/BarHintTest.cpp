// Hints of bar items on the virtual clock: shown after the mouse rested, hidden after a while, at once when
// the mouse moves on soon after a visible hint; the rules for disabled items and shortcut texts; the one
// shared window with its two kinds; and a manager that goes while its hint is pending.

#include "bars/controls/uxBarHintWindow.h"
#include "bars/model/manager/uxBarHooks.h"
#include "tests/bars/ItemTestSupport.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/text/DrawText.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace barstest {
namespace {

// What an item control tells of its hint.
class HintSource : public classes::TNonRefCountedObject, public bars::IuxBarHintSource {
public:
    static const classes::TClassInfo& StaticClass()
    {
        // Built once, on the first call, as a local static. The lambda enters the hint interface
        // in the class info, so the class info names it beside the C++ inheritance.
        static const classes::TClassInfo info("TestHintSource", &TNonRefCountedObject::StaticClass(),
                                              [](classes::TClassInfo& c) {
            classes::ClassBuilder<HintSource>(c).Implements<bars::IuxBarHintSource>();
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::string GetHintText() override { return hint; }
    std::string GetShortCutText() override { return shortCut; }
    bool IsHintEnabled() override { return enabled; }
    // Null means the source has no view info of its own to offer. ShownText can read a text only
    // from a TuxBarHintViewInfo.
    bars::TuxBarCustomHintViewInfo* CreateHintViewInfo(const std::string&, const std::string&) override
    {
        return nullptr;
    }
    bool CalcHintPosition(win::POINT, int, win::POINT&) override { return false; }

    std::string hint = "Open";
    // The shortcut text brings its own leading blank and brackets, so "Open" and this text joined
    // as they are give the "Open (Ctrl+O)" of the table below.
    std::string shortCut = " (Ctrl+O)";
    bool enabled = true;
};

// The helpers ask for the shared hint window on each call and keep no pointer to it, because it
// goes with the manager: two tests here delete the manager and expect null afterwards.
class BarHintTest : public ItemTest {
protected:
    bars::TuxBarHintWindow* window() const { return bars::uxBarHintWindow(); }
    bool Shown() const { return window() && window()->IsHintShowing(); }
    std::string ShownText() const
    {
        auto* info = window() ? dynamic_cast<bars::TuxBarHintViewInfo*>(window()->ViewInfo()) : nullptr;
        return Shown() && info ? info->Text() : std::string("<none>");
    }
    // Shows a hint and waits until it is on screen.
    void ShowHint(const char* text)
    {
        manager->RequestHint(true, text, nullptr);
        driver.AdvanceBy(1000);
        // A fatal assertion in a helper returns from the helper alone. The calling test runs on
        // after a failure here.
        ASSERT_TRUE(Shown());
    }
};

// Both limits are checked one millisecond before and exactly at the time. The hint is hidden at
// 999 ms and shown at 1000, still shown at 10999 and gone at 11000, so the hide time counts from
// the showing and not from the request.
TEST_F(BarHintTest, AHintShowsAfterTheMouseRestedAndGoesAfterItsTime)
{
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->HintPause(), 1000);
    EXPECT_EQ(window()->HintHidePause(), 10000);
    manager->RequestHint(true, "Open", nullptr);
    driver.AdvanceBy(999);
    EXPECT_FALSE(Shown());
    driver.AdvanceBy(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(ShownText(), "Open");
    driver.AdvanceBy(9999);
    EXPECT_TRUE(Shown());
    driver.AdvanceBy(1);
    EXPECT_FALSE(Shown());
}

// Each case shows "Open", ends it in one of two ways, lets the pause pass and asks for "Save".
// After 399 ms "Save" is there without the clock moving; after 400 ms it needs the full 1000
// again. A plain cancel loses the shortcut even after 10 ms.
TEST_F(BarHintTest, TheNextHintFollowsAtOnceOnlySoonAfterAVisibleOne)
{
    const struct {
        const char* what;
        bool plainCancel;
        int pause;
        int waitsBeforeShown;
    } cases[] = {
        {"moved on within 400 ms", false, 399, 0},
        {"moved on after 400 ms", false, 400, 1000},
        {"moved on after a long pause", false, 5000, 1000},
        {"plain cancel", true, 10, 1000},
    };
    for (const auto& c : cases) {
        manager->CancelHint();
        // The case before left "Save" on screen. Cancelling it and waiting well past the 400 ms
        // keeps its nearness from shortening the wait of this case's first hint.
        driver.AdvanceBy(1000);
        ShowHint("Open");
        if (c.plainCancel) {
            manager->CancelHint();
        } else {
            // Over a separator: something without a hint.
            manager->RequestHint(true, "", nullptr);
        }
        EXPECT_FALSE(Shown()) << c.what;
        driver.AdvanceBy(std::uint64_t(c.pause));
        manager->RequestHint(true, "Save", nullptr);
        if (c.waitsBeforeShown > 0) {
            EXPECT_FALSE(Shown()) << c.what;
            // Stops one millisecond short of the wait, so that a hint coming too early fails here
            // and one coming too late fails at the text check below.
            driver.AdvanceBy(std::uint64_t(c.waitsBeforeShown - 1));
            EXPECT_FALSE(Shown()) << c.what;
            driver.AdvanceBy(1);
        }
        EXPECT_EQ(ShownText(), "Save") << c.what;
    }
}

// Either of the two shortcut settings is enough to add the shortcut text. The setting for disabled
// items matters to a disabled item alone: with it off, the fifth row shows nothing, while the
// enabled item of the last row keeps its hint.
TEST_F(BarHintTest, DisabledItemsAndShortcutTextsFollowTheSettings)
{
    const struct {
        bool enabled;
        bool forDisabled;
        bool shortCutInHint;
        bool applicationShortCuts;
        const char* shown;
    } cases[] = {
        {true, true, false, false, "Open"},
        {true, true, true, false, "Open (Ctrl+O)"},
        {true, true, false, true, "Open (Ctrl+O)"},
        {false, true, false, false, "Open"},
        {false, false, true, false, "<none>"},
        {true, false, true, false, "Open (Ctrl+O)"},
    };
    HintSource source;
    for (const auto& c : cases) {
        manager->CancelHint();
        source.enabled = c.enabled;
        manager->SetShowHintForDisabledItems(c.forDisabled);
        manager->SetShowShortCutInHint(c.shortCutInHint);
        gui::Application()->SetHintShortCuts(c.applicationShortCuts);
        // The text argument is empty, so the expected "Open" can come from the source alone.
        manager->RequestHint(true, "", &source);
        driver.AdvanceBy(1000);
        EXPECT_EQ(ShownText(), c.shown) << c.enabled << c.forDisabled << c.shortCutInHint << c.applicationShortCuts;
    }
    // The application object is shared beyond this test, so the setting is put back for the tests
    // that follow.
    gui::Application()->SetHintShortCuts(false);
    // The source is a local of this test. The cancel makes the manager let go of it before it is
    // destroyed, which the null HintObject confirms.
    manager->CancelHint();
    EXPECT_EQ(manager->HintObject(), nullptr);
}

TEST_F(BarHintTest, NoHintWhileCustomizingOrWithHintsOff)
{
    manager->SetCustomizing(true);
    manager->RequestHint(true, "Open", nullptr);
    // Twice the pause of 1000 ms, so a hint that was merely delayed would be on screen by now.
    driver.AdvanceBy(2000);
    EXPECT_FALSE(Shown());
    // Customizing ends first, so that the second half depends on the hint setting alone.
    manager->SetCustomizing(false);
    manager->SetShowHint(false);
    manager->RequestHint(true, "Open", nullptr);
    driver.AdvanceBy(2000);
    EXPECT_FALSE(Shown());
}

// At 500 ms the hint is still waiting, at 1000 ms it is on screen. In both states switching off
// must take effect without the clock moving, and neither later time nor switching on again may
// revive the request.
TEST_F(BarHintTest, SwitchingHintsOffWithdrawsAWaitingOrShownHint)
{
    for (int waited : {500, 1000}) {
        manager->RequestHint(true, "Open", nullptr);
        driver.AdvanceBy(waited);
        manager->SetShowHint(false);
        EXPECT_FALSE(Shown()) << waited;
        driver.AdvanceBy(2000);
        EXPECT_FALSE(Shown()) << waited;
        manager->SetShowHint(true);
        driver.AdvanceBy(2000);
        EXPECT_FALSE(Shown()) << waited << ": a withdrawn hint does not come back";
    }
}

TEST_F(BarHintTest, APlainHintIsItsTextInARaisedEdge)
{
    ShowHint("Open the project");
    const win::RECT bounds = window()->ViewInfo()->Bounds();
    // Measured as the hint measures it: in the manager's font, at most as wide as the work area.
    gui::TCanvas* canvas = window()->Canvas();
    // With DT_CALCRECT nothing is drawn: the call takes 1280 as the widest line and writes the
    // measured width and height back into the rectangle.
    win::RECT text{0, 0, 1280, 0};
    win::DrawTextA(canvas->Handle(), "Open the project", -1, &text, win::DT_NOPREFIX | win::DT_CALCRECT | win::DT_WORDBREAK);
    // The measurement above used the font selected in this canvas, so the sizes below mean
    // something only if it is the manager's font.
    EXPECT_EQ(canvas->Font()->Name(), manager->Font()->Name());
    EXPECT_EQ(bounds.right, text.right + 6);
    EXPECT_EQ(bounds.bottom, text.bottom + 6);
    EXPECT_EQ(window()->Width(), bounds.right);
    EXPECT_EQ(window()->Height(), bounds.bottom);
    // Lets the window paint before its pixels are read.
    driver.Pump();
    const win::HWND wnd = window()->Handle();
    const int w = bounds.right;
    const int h = bounds.bottom;
    // The left and top sides are light, the right and bottom dark. The other probes sit mid-side,
    // away from the corners where a light and a dark side meet.
    EXPECT_EQ(win::TestDriver::PixelAt(wnd, 0, 0), win::GetSysColor(win::COLOR_3DLIGHT));
    EXPECT_EQ(win::TestDriver::PixelAt(wnd, w / 2, 0), win::GetSysColor(win::COLOR_3DLIGHT));
    EXPECT_EQ(win::TestDriver::PixelAt(wnd, w - 1, h / 2), win::GetSysColor(win::COLOR_3DDKSHADOW));
    EXPECT_EQ(win::TestDriver::PixelAt(wnd, w / 2, h - 1), win::GetSysColor(win::COLOR_3DDKSHADOW));
    // One pixel in from the corner lies the background already, so the edge is a single pixel
    // wide. ColorToRGB turns a possible system colour into the value a pixel has.
    EXPECT_EQ(win::TestDriver::PixelAt(wnd, 1, 1), gui::ColorToRGB(gui::Application()->HintColor()));
}

TEST_F(BarHintTest, ALongHintWrapsAtTheWorkAreasWidth)
{
    std::string text;
    // 200 times five characters make 1000, far too wide for one line of 1280 pixels in an ordinary
    // font.
    for (int i = 0; i < 200; ++i) {
        text += "word ";
    }
    ShowHint(text.c_str());
    const win::RECT bounds = window()->ViewInfo()->Bounds();
    EXPECT_LE(bounds.right, 1280 + 6);
    EXPECT_GT(bounds.bottom, 2 * (window()->Canvas()->TextHeight("Wg")));
}

TEST_F(BarHintTest, TheWindowSwitchesKindByMakingItsWindowAgain)
{
    bars::TuxBarHintWindow* hintWindow = window();
    // The window handle must exist before the switch, or there would be no old one to compare
    // with.
    hintWindow->HandleNeeded();
    const win::HWND plain = hintWindow->Handle();
    hintWindow->SetScreenTipMode(true);
    EXPECT_NE(hintWindow->Handle(), plain);
    EXPECT_FALSE(win::IsWindow(plain));
    EXPECT_EQ(hintWindow->HintPause(), 900);
    EXPECT_EQ(hintWindow->HintHidePause(), 200000);
    hintWindow->SetBounds(10, 10, 40, 30);
    // GetWindowRgn copies into a region that exists already, so an empty one is made for it first.
    win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(win::GetWindowRgn(hintWindow->Handle(), region), win::ERROR);
    // The window's rounded rectangle, one pixel inside each corner of the ellipse's box.
    win::HRGN rounded = win::CreateRoundRectRgn(0, 0, 41, 31, 2, 2);
    EXPECT_TRUE(win::EqualRgn(region, rounded));
    win::RECT box{};
    win::GetRgnBox(region, &box);
    EXPECT_EQ(box.right, 40);
    EXPECT_EQ(box.bottom, 30);
    for (const win::POINT& corner : {win::POINT{0, 0}, win::POINT{39, 0}, win::POINT{0, 29}, win::POINT{39, 29}}) {
        EXPECT_FALSE(win::PtInRegion(region, corner.x, corner.y)) << "corner " << corner.x << "," << corner.y;
    }
    // The direct neighbours of two corners belong to the window, so no more than the corner pixel
    // is cut off there.
    EXPECT_TRUE(win::PtInRegion(region, 1, 0));
    EXPECT_TRUE(win::PtInRegion(region, 39, 1));
    // Both regions belong to the test. The one filled by GetWindowRgn is a copy, so deleting it
    // leaves the window's shape alone.
    win::DeleteObject(rounded);
    win::DeleteObject(region);
    hintWindow->SetScreenTipMode(false);
    EXPECT_EQ(hintWindow->HintPause(), 1000);
}

TEST_F(BarHintTest, AManagerThatGoesWithItsHintPendingLeavesNothingBehind)
{
    manager->RequestHint(true, "Open", nullptr);
    delete manager;
    // Cleared so that no later code uses the freed manager.
    manager = nullptr;
    EXPECT_EQ(window(), nullptr);
    // Runs past the 1000 ms pause and the 10000 ms hide time together. A timer left behind would
    // fire here and reach the freed manager.
    driver.AdvanceBy(20000);
}

TEST_F(BarHintTest, OnlyAManagerUsedAtRunTimeMakesTheHintWindow)
{
    // The fixture's manager is one used at run time and has made the window. It must go first for
    // the null checks to say anything about the other manager.
    delete manager;
    manager = nullptr;
    ASSERT_EQ(window(), nullptr);
    auto* designed = new gui::TForm(nullptr);
    // Set before the manager is made, so that its constructor already finds a form in design mode.
    designed->SetDesigning(true);
    auto* atDesignTime = new bars::TuxBarManager(designed);
    EXPECT_TRUE(atDesignTime->IsDesigning());
    EXPECT_EQ(window(), nullptr);
    // The keyboard hook is there at design time too; it is the hint window alone that is left out.
    EXPECT_NE(bars::uxBarKeyboardHookHandle(), nullptr);
    // The form owns the manager and frees it with itself.
    delete designed;
}

}  // namespace
}  // namespace barstest

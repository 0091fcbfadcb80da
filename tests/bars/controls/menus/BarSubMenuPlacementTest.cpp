// Where a menu window opens: beside its opener or its point, flipped to the side with more room, moved or
// shortened to stay in the work area of the anchor's monitor; its least size; and which opening
// animation a showing chooses.

#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarSubMenuControl.h"

#include "platform/rtl/Random.h"
#include "platform/win/Layered.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// What the menus asked of the platform's window animation, in order.
std::vector<std::string>& AnimationLog()
{
    // Created on first use and shared by all tests of the program, which is why SetUp has to empty
    // it.
    static std::vector<std::string> log;
    return log;
}

// Takes the place of the platform's AnimateWindow and reports success without animating. An entry
// is the time and the flags in decimal: a blend of 150 milliseconds reads "150 524288".
win::BOOL RecordAnimateWindow(win::HWND, win::DWORD time, win::DWORD flags)
{
    AnimationLog().push_back(std::to_string(time) + " " + std::to_string(flags));
    return win::TRUE;
}

class SubMenuPlacementTest : public SubMenuTest {
protected:
    // Starts from the platform's own table and replaces a single entry, so everything but the
    // window animation stays real.
    controls::TclEntryPoints EntryPoints() const override
    {
        controls::TclEntryPoints entries = controls::PlatformEntryPoints();
        entries.AnimateWindow = &RecordAnimateWindow;
        return entries;
    }
    void SetUp() override
    {
        SubMenuTest::SetUp();
        // Emptied after the base set-up, so that a test sees only what its own menus asked for.
        AnimationLog().clear();
    }
};

// Rectangles are compared as text, so a failure shows all four edges at once.
std::string Describe(const win::RECT& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right)
           + ", " + std::to_string(rect.bottom) + ")";
}

// A 200 x 300 menu: its content plus the base painter's borders (1 + 1) and indents (1 + 1).
constexpr win::SIZE kContent{196, 296};

TEST_F(SubMenuPlacementTest, MenusOpenBesideTheirOpenerInsideTheWorkArea)
{
    const win::RECT screen{0, 0, 1280, 994};
    struct Case {
        const char* what;
        win::RECT workArea;
        win::POINT anchor;
        int ownerWidth, ownerHeight;
        win::RECT expected;
        bool flippedX, flippedY;
        // Cases that leave it out keep 1; the last one sets 0 to open upwards.
        std::uint8_t vertical = 1;
    };
    // In the first case the right edge would be 1200 + 200 = 1400, past 1280, so the menu flips to
    // 1000 to 1200. Below the title at 800 the foot would be 1100, past 994, so it opens above the
    // 20 pixel title: 800 - 20 - 300 = 480. Beside the nested opener it flips to the left of 1150
    // - 150 = 1000.
    const std::vector<Case> cases = {
        {"popped up at a point near the right edge", screen, {1200, 100}, 0, 0, {1000, 100, 1200, 400}, true, false},
        {"below a title with more room above", screen, {1200, 800}, 0, 20, {1080, 480, 1280, 780}, false, true},
        {"below a title in a low work area", {0, 0, 1280, 250}, {100, 100}, 0, 20, {100, 100, 300, 250}, false, false},
        {"nested beyond the right edge", screen, {1150, 300}, 150, 0, {800, 300, 1000, 600}, true, false},
        {"below a title near the right edge", screen, {1200, 20}, 0, 20, {1080, 20, 1280, 320}, false, false},
        {"at a point off every monitor", screen, {3000, 100}, 0, 0, {1080, 100, 1280, 400}, true, false},
        {"at a point above a work area that starts lower", {0, 100, 1280, 994}, {500, 20}, 0, 0,
         {500, 100, 700, 400}, false, false},
        {"upwards from above the work area, past the foot of a tall opener", {0, 0, 1280, 200}, {100, -500}, 0, 400,
         {100, 0, 300, 200}, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWorkArea(c.workArea);
        SizedMenu* menu = MakeSizedMenu(kContent, c.anchor, c.ownerWidth, c.ownerHeight);
        menu->SetVerticalDirection(c.vertical);
        bool flippedX = false;
        bool flippedY = false;
        // Called directly first, because only this way are the two flips handed back for checking.
        menu->PlaceMenu({0, 0}, flippedX, flippedY);
        EXPECT_EQ(Describe(menu->BoundsRect()), Describe(c.expected));
        EXPECT_EQ(flippedX, c.flippedX);
        EXPECT_EQ(flippedY, c.flippedY);

        // Shown from the same anchor, the window stands where the placement put it, in screen terms.
        menu->SetBounds(c.anchor.x, c.anchor.y, 0, 0);
        // The placement above changed the menu's bounds; had the anchor not been put back, showing
        // would start from the placed corner.
        menu->Show();
        driver.Pump();
        EXPECT_EQ(Describe(WindowRect(menu)), Describe(c.expected));
        EXPECT_TRUE(win::IsWindowVisible(menu->Handle()));
        delete menu;
    }
}

// With no entries the width falls back to 100, and the painter's borders (1 + 1) and indents (1 +
// 1) make it 104.
TEST_F(SubMenuPlacementTest, AMenuWithoutContentWidthIsAHundredPixelsPlusItsFrame)
{
    bars::TuxBarSubMenuControl* menu = MakeMenu({100, 100});
    menu->SetPainter(&basePainter);
    bool flippedX = false;
    bool flippedY = false;
    menu->PlaceMenu({0, 0}, flippedX, flippedY);
    EXPECT_EQ(menu->Width(), 104);
}

// The draws sit on both sides of each boundary: up to 32 unfolds, 33 to 65 slides, and from 66 it
// fades.
TEST_F(SubMenuPlacementTest, TheRandomAnimationDrawsUnfoldSlideOrFade)
{
    manager->SetMenuAnimations(bars::maRandom);
    struct Case {
        int draw;
        bars::TuxBarMenuAnimations expected;
    };
    for (const Case& c : {Case{32, bars::maUnfold}, Case{33, bars::maSlide}, Case{65, bars::maSlide},
                          Case{66, bars::maFade}}) {
        SCOPED_TRACE(c.draw);
        // A seed whose first draw out of a hundred is the wanted one.
        std::uint32_t seed = 0;
        // Tries seeds from zero upwards until one gives the wanted draw.
        for (;; ++seed) {
            rtl::SetRandSeed(seed);
            if (rtl::Random(100) == c.draw) {
                break;
            }
        }
        // The search has used up the first draw, so the seed is set again. Nothing may draw
        // between here and the choice made in Show.
        rtl::SetRandSeed(seed);
        bars::TuxBarSubMenuControl* menu = MakeMenu({100, 100});
        menu->Show();
        EXPECT_EQ(menu->MenuAnimation(), c.expected);
        delete menu;
    }
}

// The fade is a single call for 150 milliseconds, finished when Show returns, so no animation is
// left running.
TEST_F(SubMenuPlacementTest, FadingBlendsTheWindowInWithoutAnAnimationThread)
{
    AddButtons({"One", "Two"});
    manager->SetMenuAnimations(bars::maFade);
    bars::TuxBarSubMenuControl* menu = MakeMenu({100, 100});
    menu->SetShowAnimation(true);
    menu->Show();
    EXPECT_EQ(AnimationLog(), std::vector<std::string>{"150 " + std::to_string(win::AW_BLEND)});
    EXPECT_FALSE(menu->AnimationRunning());
    // The request to animate holds for one showing; Show has cleared it.
    EXPECT_FALSE(menu->ShowAnimation());
}

}  // namespace
}  // namespace barstest

// Bar shadows: the strips a control casts with and without the element that opened it, their alpha
// ramps and corner fades, what the screen shows of them over a white window, the plain strips of a
// system without layered windows or with 256 colours, and that they let the mouse through and stay
// right behind their bar without taking activation.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/ShadowParts.h"

#include "bars/controls/uxBarShadow.h"
#include "bars/model/uxBarUnit.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gdi/detail/Surface.h"
#include "platform/win/Activation.h"
#include "platform/win/HitTest.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ScreenImage.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace barstest {
namespace {

// Takes the alpha from the top byte of a 32-bit pixel, with x and y counted from the part's own
// corner. The part must have an image, and a strip too small for its corner fades has none, so
// check Image() before calling this for a narrow one.
std::uint32_t AlphaAt(bars::TuxBarShadowPart* part, int x, int y)
{
    return static_cast<std::uint32_t*>(part->Image()->ScanLine(y))[x] >> 24;
}

class BarShadowTest : public BarsTest {
protected:
    // A white window, and over it the bar that casts the shadow.
    void SetUp() override
    {
        // The window under the shadow is white so that a pixel's darkening can be read straight
        // off as 255 minus the alpha.
        BarsTest::SetUp();
        MakeForm(400, 400);
        form->SetBounds(0, 0, 400, 400);
        form->SetColor(gui::clWhite);
        bar = new gui::TForm(form);
        bar->SetBorderStyle(gui::bsNone);
        bar->SetBoundsRect(kBar);
        bar->Show();
        driver.Pump();
    }

    // Screen coordinates. The form starts at 0,0 and reaches 400, so the bar and the strips on its
    // right and bottom lie wholly over white.
    static constexpr win::RECT kBar{100, 100, 200, 300};
    gui::TForm* bar = nullptr;
};

TEST_F(BarShadowTest, ThePartsFollowTheControlAndTheUncoveredPartOfItsOpener)
{
    const win::RECT control{100, 100, 200, 300};
    const win::RECT button{100, 80, 150, 100};
    // Strips are 4 pixels thick and start 4 pixels past the casting edge's corner. With no opener
    // the bottom one runs from 104 to 204 and so takes the lower right corner, while the right one
    // stops at 300. Under a wider button the control ends at 130 and the button at 150, which
    // leaves the strip 130 to 154 below the button. The control's right strip then starts at 100
    // instead of 104, because the button goes on above it.
    const struct {
        const char* what;
        win::RECT opener;
        win::RECT control;
        std::vector<win::RECT> parts;
    } cases[] = {
        {"no opener", {}, control, {{104, 300, 204, 304}, {200, 104, 204, 300}}},
        {"below a narrower button", button, control, {{150, 84, 154, 100}, {104, 300, 204, 304}, {200, 104, 204, 300}}},
        {"below a wider button",
         button,
         {100, 100, 130, 300},
         {{150, 84, 154, 100}, {104, 300, 134, 304}, {130, 100, 154, 104}, {130, 100, 134, 300}}},
        {"above its opener", {100, 300, 150, 320}, control,
         {{200, 104, 204, 300}, {104, 320, 154, 324}, {150, 300, 204, 304}, {150, 300, 154, 320}}},
        {"beside its opener", {50, 100, 100, 120}, {100, 90, 200, 300},
         {{200, 94, 204, 300}, {54, 120, 100, 124}, {104, 300, 204, 304}}},
        {"beside a taller opener", {50, 80, 100, 320}, {100, 100, 200, 300},
         {{200, 104, 204, 300}, {100, 84, 104, 100}, {54, 320, 104, 324}, {100, 300, 104, 320}, {100, 300, 204, 304}}},
    };
    for (const auto& c : cases) {
        bars::TuxBarShadow shadow(form);
        shadow.SetBounds(c.opener, c.control);
        // The vectors are compared in order, so each case also fixes the order in which the parts
        // are listed.
        EXPECT_EQ(PartRects(shadow), c.parts) << c.what;
    }
}

TEST_F(BarShadowTest, TheAlphaFallsAwayFromTheControlAndFadesAtTheCorners)
{
    bars::TuxBarShadow shadow(form);
    shadow.SetBounds({}, {100, 100, 200, 300});
    bars::TuxBarShadowPart* bottom = shadow.Part(0);
    bars::TuxBarShadowPart* right = shadow.Part(1);
    // The later checks rely on part 0 being the bottom strip and part 1 the right one, so a
    // changed order stops the test here.
    ASSERT_EQ(bottom->Kind(), bars::spkBottom);
    ASSERT_EQ(right->Kind(), bars::spkRight);
    for (int y = 0; y < 4; ++y) {
        // The alpha is 60, 45, 30 and 15 going outwards. Column 50 and row 100 are far enough from
        // the strip ends to be free of the corner fade.
        EXPECT_EQ(AlphaAt(bottom, 50, y), std::uint32_t(60 - 15 * y)) << "row " << y;
        EXPECT_EQ(AlphaAt(right, y, 100), std::uint32_t(60 - 15 * y)) << "column " << y;
    }
    const struct {
        int x;
        std::uint32_t alpha;
    } start[] = {{0, 12}, {1, 24}, {2, 36}, {3, 48}, {4, 60}};
    for (const auto& c : start) {
        EXPECT_EQ(AlphaAt(bottom, c.x, 0), c.alpha) << "from the start, column " << c.x;
        // The bottom strip is 100 pixels wide, from 104 to 204, so 99 is its last column and the
        // fade is mirrored there.
        EXPECT_EQ(AlphaAt(bottom, 99 - c.x, 0), c.alpha) << "from the end, column " << c.x;
        // The right strip is checked for a fade at its top. Its lower end meets the bottom strip
        // at 300.
        EXPECT_EQ(AlphaAt(right, 0, c.x), c.alpha) << "from the top, row " << c.x;
    }
    // Both falls multiply at a corner: the outermost row has 15, and the first column keeps a
    // fifth of it, which gives 3.
    EXPECT_EQ(AlphaAt(bottom, 0, 3), 15u * 1 / 5);

    bars::TuxBarShadow narrow(form);
    // A control 2 pixels wide leaves a bottom strip from 104 to 106, narrower than a single
    // five-pixel fade.
    narrow.SetBounds({}, {100, 100, 102, 300});
    ASSERT_EQ(narrow.Part(0)->Width(), 2);
    EXPECT_EQ(narrow.Part(0)->Image(), nullptr) << "too small for its corner fades";
}

TEST_F(BarShadowTest, TheScreenShowsEachShadowPixelDarkenedByItsAlpha)
{
    bars::TuxBarShadow shadow(bar);
    shadow.SetBounds({}, kBar);
    shadow.SetVisible(true);
    driver.Pump();
    win::detail::Surface screen(400, 400);
    win::ComposeScreen({0, 0, 400, 400}, screen);
    for (int i = 0; i < 2; ++i) {
        bars::TuxBarShadowPart* part = shadow.Part(i);
        // Blending by alpha needs a layered window, so the pixel checks make sense only once this
        // holds.
        ASSERT_NE(win::GetWindowLong(part->Handle(), win::GWL_EXSTYLE) & win::WS_EX_LAYERED, 0);
        // The steps sample the strips. On the bottom one they hit row 0 at every third column, on
        // the right one columns 0 and 3 at every seventh row.
        for (int y = 0; y < part->Height(); y += 7) {
            for (int x = 0; x < part->Width(); x += 3) {
                // A black shadow over white leaves 255 minus the alpha in each channel, so alpha
                // 60 gives 195. The comparison allows 1 for rounding in the blend.
                const int expected = 255 - int(AlphaAt(part, x, y));
                const std::uint32_t pixel = screen.Pixel(part->Left() + x, part->Top() + y);
                for (int shift : {0, 8, 16}) {
                    EXPECT_NEAR(int((pixel >> shift) & 0xFF), expected, 1) << i << ' ' << x << ',' << y;
                }
            }
        }
    }
    EXPECT_EQ(screen.Pixel(250, 150), 0xFFFFFFu) << "beside the shadow";
}

TEST_F(BarShadowTest, PartsLetTheMouseThroughAndStandRightBehindTheirBarWithoutActivation)
{
    // Read before the shadow exists, so that showing its parts can be seen to leave the active
    // window as it was.
    const win::HWND active = win::GetActiveWindow();
    bars::TuxBarShadow shadow(bar);
    shadow.SetBounds({}, bar->BoundsRect());
    shadow.SetVisible(true);
    driver.Pump();
    EXPECT_EQ(win::GetActiveWindow(), active);
    const std::vector<win::HWND> parts{shadow.Part(0)->Handle(), shadow.Part(1)->Handle()};
    for (win::HWND part : parts) {
        EXPECT_TRUE(win::IsWindowVisible(part));
        // Only the other part may stand between the bar and a part.
        win::HWND above = win::GetWindow(part, win::GW_HWNDPREV);
        // The parts are neighbours in the window order, so the one further back has the other
        // directly above it. One step over that part must reach the bar.
        if (above == parts[0] || above == parts[1]) {
            above = win::GetWindow(above, win::GW_HWNDPREV);
        }
        EXPECT_EQ(above, bar->Handle()) << "right behind the bar";
        win::RECT rect{};
        win::GetWindowRect(part, &rect);
        // One pixel in from the corner is inside even a thin strip. The point is in screen
        // coordinates, which both the hit test message and WindowFromPoint expect.
        const win::POINT inside{rect.left + 1, rect.top + 1};
        EXPECT_EQ(win::SendMessage(part, win::WM_NCHITTEST, 0, win::MAKELPARAM(inside.x, inside.y)),
                  win::LRESULT(win::HTTRANSPARENT));
        EXPECT_EQ(win::WindowFromPoint(inside), form->Handle()) << "a click reaches the window beneath";
    }
    shadow.SetVisible(false);
    // Hiding the shadow gives up the part's window handle, while the part object itself can still
    // be asked for.
    EXPECT_EQ(shadow.Part(0)->HandleAllocated(), false);
}

// A system without layered windows, and one whose screen shows 256 colours.
class PlainShadowTest : public BarShadowTest, public testing::WithParamInterface<bool> {
protected:
    // A false parameter stands for the system without layered windows, made by clearing the entry
    // point. A true one keeps the entry and lowers the colour depth in SetUp instead.
    controls::TclEntryPoints EntryPoints() const override
    {
        controls::TclEntryPoints entries = controls::PlatformEntryPoints();
        if (!GetParam()) {
            entries.UpdateLayeredWindow = nullptr;
        }
        return entries;
    }
    void SetUp() override
    {
        BarShadowTest::SetUp();
        if (GetParam()) {
            bars::detail::SetDisplayColorDepth(8);
        }
    }
};

TEST_P(PlainShadowTest, PartsAreTwoPixelsWideOpaqueAndButtonShadowColoured)
{
    bars::TuxBarShadow shadow(bar);
    EXPECT_FALSE(shadow.ReadTransparent());
    shadow.SetBounds({}, kBar);
    // Plain strips are 2 pixels thick and also start only 2 pixels past the corner, hence 102 to
    // 202 along the bottom.
    EXPECT_EQ(PartRects(shadow), (std::vector<win::RECT>{{102, 300, 202, 302}, {200, 102, 202, 300}}));
    shadow.SetVisible(true);
    driver.Pump();
    win::detail::Surface screen(400, 400);
    win::ComposeScreen({0, 0, 400, 400}, screen);
    // The system colour is converted to the surface's pixel form before the two are compared.
    const std::uint32_t shadowColor = win::detail::PixelFromColor(win::GetSysColor(win::COLOR_BTNSHADOW));
    for (int i = 0; i < 2; ++i) {
        bars::TuxBarShadowPart* part = shadow.Part(i);
        EXPECT_EQ(win::GetWindowLong(part->Handle(), win::GWL_EXSTYLE) & win::WS_EX_LAYERED, 0);
        EXPECT_EQ(screen.Pixel(part->Left() + 1, part->Top() + 1), shadowColor);
        const win::RECT bounds = part->BoundsRect();
        // The right and bottom of a rectangle lie just outside it, so the last pixel is one less.
        // It has the same colour as the pixel near the start, as an opaque strip has no ramp or
        // fade.
        EXPECT_EQ(screen.Pixel(bounds.right - 1, bounds.bottom - 1), shadowColor);
    }
}

INSTANTIATE_TEST_SUITE_P(WithoutLayeredWindowsOrAt256Colours, PlainShadowTest, testing::Bool());

}  // namespace
}  // namespace barstest

// The frame of resizable drop-downs: which corner takes the grip, how high the panel is for the system's
// metrics, where grip and close button lie and how they are drawn, also in windows too small for them.

#include "tests/bars/BarsFixture.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarDropDownFrame.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarStandardPainter.h"

#include "platform/gdi/Edges.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/wintypes/Messages.h"

#include <memory>

namespace barstest {
namespace {

// Draws the frame of a resizable drop-down onto real windows and memory surfaces, then compares
// the returned rectangles and the pixels with the system's metrics, colours and own grip drawing.
// The fixture keeps one window at a time in window_ and changes metrics that the whole session
// shares, so SetUp saves the two values SetMetrics overwrites and TearDown writes them back. Tests
// that depend on sizes call SetMetrics before they create or draw anything. Corners are numbered
// by bits: bit 0 set means right and bit 1 set means bottom, so 3 is bottom right and 0 top left.
class DropDownFrameTest : public BarsTest {
protected:
    void TearDown() override
    {
        if (window_) {
            win::DestroyWindow(window_);
        }
        SetMetrics(savedScrollHeight_, savedCaptionHeight_);
        BarsTest::TearDown();
    }
    void SetUp() override
    {
        BarsTest::SetUp();
        win::NONCLIENTMETRICS metrics{};
        win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        savedScrollHeight_ = metrics.iScrollHeight;
        savedCaptionHeight_ = metrics.iCaptionHeight;
    }
    // SM_CYHSCROLL (and SM_CXVSCROLL) and SM_CYSIZE.
    static void SetMetrics(int scrollHeight, int captionHeight)
    {
        // Reads the current metrics first because SPI_SETNONCLIENTMETRICS writes the whole
        // structure; starting from zeros would also wipe the fonts and the other sizes.
        win::NONCLIENTMETRICS metrics{};
        win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        metrics.iScrollHeight = scrollHeight;
        metrics.iCaptionHeight = captionHeight;
        // ASSERT_TRUE returns only from this helper, so after a failure the calling test still
        // goes on.
        ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    }
    // A shown bordered popup of the size, as a drop-down window is.
    win::HWND MakeDropDown(int width, int height, win::DWORD extraStyle = 0)
    {
        // Each call overwrites window_, so a test that needs a second window calls DestroyDropDown
        // first; otherwise TearDown could no longer reach the earlier one.
        window_ = win::CreateWindowEx(0, "STATIC", "", win::WS_POPUP | win::WS_BORDER | win::WS_VISIBLE | extraStyle,
                                      200, 150, width, height, nullptr, nullptr, nullptr, nullptr);
        driver.Pump();
        return window_;
    }
    void DestroyDropDown()
    {
        win::DestroyWindow(window_);
        window_ = nullptr;
    }
    // The window rectangle in window coordinates.
    win::RECT WindowBounds() const
    {
        win::RECT screen{};
        win::GetWindowRect(window_, &screen);
        return {0, 0, screen.right - screen.left, screen.bottom - screen.top};
    }
    // A window pixel read through the client coordinates of the window.
    win::COLORREF WindowPixel(int x, int y) const
    {
        win::RECT screen{};
        win::GetWindowRect(window_, &screen);
        win::POINT origin{0, 0};
        win::ClientToScreen(window_, &origin);
        // The client origin less the window's corner is the width of the border. With a one-pixel
        // border the client area starts at 1, 1 in the window, so window pixel 0, 0 is read as
        // client pixel -1, -1.
        return win::TestDriver::PixelAt(window_, x - (origin.x - screen.left), y - (origin.y - screen.top));
    }

private:
    win::HWND window_ = nullptr;
    int savedScrollHeight_ = 0;
    int savedCaptionHeight_ = 0;
};

TEST_F(DropDownFrameTest, TheGripTakesTheCornerAwayFromTheItem)
{
    // The drop-down stays fixed while the item moves round it. An item from 300 to 350 begins
    // where the drop-down ends, so the drop-down extends to the left and the grip goes to a left
    // corner. Identical rectangles show no direction; the table settles that case as top right.
    const win::RECT dropDown{100, 100, 300, 250};
    const struct {
        const char* where;
        win::RECT owner;
        bars::DropDownCorner corner;
        win::LRESULT hitTest;
    } cases[] = {
        {"below and right of its item", {100, 80, 150, 100}, 3, win::HTBOTTOMRIGHT},
        {"above its item", {100, 250, 150, 270}, 1, win::HTTOPRIGHT},
        {"below and left of its item", {300, 80, 350, 100}, 2, win::HTBOTTOMLEFT},
        {"above and left of its item", {300, 250, 350, 270}, 0, win::HTTOPLEFT},
        {"on its item's very rectangle", dropDown, 1, win::HTTOPRIGHT},
        {"round an item inside it", {150, 150, 200, 200}, 3, win::HTBOTTOMRIGHT},
        {"far from an item up and left", {-30000, -30000, -29000, -29000}, 3, win::HTBOTTOMRIGHT},
        {"far from an item down and right", {30000, 30000, 31000, 31000}, 0, win::HTTOPLEFT},
    };
    for (const auto& c : cases) {
        const bars::DropDownCorner corner = bars::CornerOfDropDown(c.owner, dropDown);
        EXPECT_EQ(int(corner), int(c.corner)) << c.where;
        EXPECT_EQ(bars::HitTestOfCorner(corner), c.hitTest) << c.where;
    }
}

TEST_F(DropDownFrameTest, ThePanelIsHighEnoughForTheCloseButton)
{
    // From a caption height of 19 on, the panel is one pixel higher than the caption: 19 gives 20,
    // 20 gives 21 and 22 gives 23. A caption of 18 would give 19, but with a scroll height of 17
    // the panel does not go below 20.
    const struct {
        int scrollHeight;
        int captionHeight;
        int panel;
    } cases[] = {{17, 18, 20}, {17, 22, 23}, {17, 19, 20}, {17, 20, 21}};
    for (const auto& c : cases) {
        SetMetrics(c.scrollHeight, c.captionHeight);
        EXPECT_EQ(bars::DropDownPanelHeight(), c.panel) << c.scrollHeight << ", " << c.captionHeight;
        EXPECT_EQ(bars::TuxBarStandardPainter().DropDownGripPanelHeight(), c.panel);
        EXPECT_EQ(bars::TuxBarFlatPainter().DropDownGripPanelHeight(), c.panel);
    }
}

TEST_F(DropDownFrameTest, BelowRightThePanelIsAtTheBottomWithTheGripRightAndTheCloseButtonLeft)
{
    SetMetrics(17, 18);
    const win::HWND dropDown = MakeDropDown(160, 120);
    win::RECT grip{};
    win::RECT close{};
    bars::TuxBarStandardPainter().DrawTreeViewNonClient(dropDown, true, 3, grip, close, false, false);
    const win::RECT bounds = WindowBounds();
    // The panel: 20 high above the bottom border.
    const int panelBottom = bounds.bottom - 1;
    // In a window 120 high panelBottom is 119 and panelTop 100. The panel's 20 rows are 99 to 118,
    // because the separating line at 99 counts as the first of them; hence the + 1.
    const int panelTop = panelBottom - 20 + 1;
    EXPECT_EQ(grip.bottom, panelBottom);
    EXPECT_GE(grip.top, panelTop);
    EXPECT_EQ(grip.right, bounds.right) << "the grip's square inflated by 2, within the window";
    EXPECT_LT(close.left, bounds.right / 2);
    EXPECT_GE(close.top, panelTop);
    EXPECT_LE(close.bottom, panelBottom);
    // The frame in the window-frame colour, the line above the panel too.
    EXPECT_EQ(WindowPixel(0, 0), win::GetSysColor(win::COLOR_WINDOWFRAME));
    EXPECT_EQ(WindowPixel(bounds.right / 2, panelTop - 1), win::GetSysColor(win::COLOR_WINDOWFRAME));
    // Between grip and close button the panel is the button face.
    EXPECT_EQ(WindowPixel(bounds.right / 2, panelTop + 1), win::GetSysColor(win::COLOR_BTNFACE));

    // Draws over the classic frame still on the window, so a flat painter that left the border
    // alone would be caught by the old colour at 0, 0.
    bars::TuxBarFlatPainter().DrawTreeViewNonClient(dropDown, true, 3, grip, close, false, false);
    EXPECT_EQ(WindowPixel(0, 0), win::GetSysColor(win::COLOR_BTNSHADOW)) << "the flat frame";
}

// The grip as the system draws it, pointing into the bottom-right corner.
std::unique_ptr<testsupport::Surface> ClassicGrip(int width, int height)
{
    // The surfaces under test start from the same fill colour, so a pixel that neither drawing
    // touches compares equal and one that only a single drawing touches stands out.
    auto surface = std::make_unique<testsupport::Surface>(width, height, win::RGB(1, 2, 3));
    win::RECT rect{0, 0, width, height};
    win::DrawFrameControl(surface->DC(), &rect, win::DFC_SCROLL, win::DFCS_SCROLLSIZEGRIP);
    return surface;
}

TEST_F(DropDownFrameTest, AGripAboveOrLeftIsTheClassicGripMirrored)
{
    SetMetrics(17, 18);
    const int side = win::GetSystemMetrics(win::SM_CXVSCROLL);
    const int height = win::GetSystemMetrics(win::SM_CYHSCROLL);
    // The grip proper leaves a two-pixel strip of face on its outer side and edge.
    const std::unique_ptr<testsupport::Surface> reference = ClassicGrip(side - 2, height - 2);
    // The reference points to the bottom right, so corner 3 needs no mirroring; a top corner flips
    // it vertically and a left corner horizontally.
    const struct {
        bars::DropDownCorner corner;
        bool mirrorX;
        bool mirrorY;
    } cases[] = {{3, false, false}, {1, false, true}, {2, true, false}, {0, true, true}};
    for (const auto& c : cases) {
        testsupport::Surface surface(80, 40, win::RGB(1, 2, 3));
        win::RECT panel{10, 10, 70, 30};
        // Goes in as the whole panel and comes back as the grip's own rectangle, strip included.
        win::RECT grip = panel;
        bars::DrawDropDownSizeGrip(surface.DC(), grip, c.corner);
        ASSERT_EQ(grip.right - grip.left, side) << int(c.corner);
        ASSERT_EQ(grip.bottom - grip.top, height) << int(c.corner);
        // For a left corner the strip comes before the grip's lines, so the comparison starts 2
        // pixels further in; for a top corner it starts 2 pixels lower.
        const int left = c.mirrorX ? grip.left + 2 : grip.left;
        const int top = c.mirrorY ? grip.top + 2 : grip.top;
        int differences = 0;
        for (int y = 0; y < height - 2; ++y) {
            for (int x = 0; x < side - 2; ++x) {
                // Mirroring swaps the ends of the compared width. With a side of 17 the reference
                // is 15 wide, so x = 0 reads its column 14 and x = 14 its column 0.
                const int fromX = c.mirrorX ? side - 3 - x : x;
                const int fromY = c.mirrorY ? height - 3 - y : y;
                differences += win::GetPixel(surface.DC(), left + x, top + y)
                               != win::GetPixel(reference->DC(), fromX, fromY);
            }
        }
        EXPECT_EQ(differences, 0) << "corner " << int(c.corner);
        // The strip at the outer side is face, whatever the grip's lines.
        const int stripX = c.mirrorX ? grip.left : grip.right - 1;
        EXPECT_EQ(win::GetPixel(surface.DC(), stripX, (grip.top + grip.bottom) / 2), win::GetSysColor(win::COLOR_BTNFACE));
    }
}

TEST_F(DropDownFrameTest, TheClassicCloseButtonIsRaisedWhenHotAndSunkenWhenPressed)
{
    SetMetrics(17, 18);
    // The checked pixel lies on the top left edge of the button's frame, where the highlight
    // colour makes it look raised and the shadow colour sunken. A flat button keeps the plain face
    // there even while highlighted and pressed.
    const struct {
        bool highlighted;
        bool flat;
        bool pressed;
        int topLeftColor;
    } cases[] = {
        {false, false, false, win::COLOR_BTNFACE},
        {true, false, false, win::COLOR_BTNHIGHLIGHT},
        {true, false, true, win::COLOR_BTNSHADOW},
        {true, true, true, win::COLOR_BTNFACE},
    };
    for (const auto& c : cases) {
        testsupport::Surface surface(80, 40, win::RGB(1, 2, 3));
        win::RECT button{0, 0, 80, 30};
        bars::DrawDropDownCloseButton(surface.DC(), button, c.highlighted, 3, c.flat, c.pressed);
        // The button is one pixel higher than wide. With a side of 18 in the panel of 30 the top
        // is (30 - 18 - 1) / 2 + 1 = 6 and the bottom 6 + 18 + 1 = 25.
        const int side = win::GetSystemMetrics(win::SM_CXSIZE);
        EXPECT_EQ(button.left, 0);
        EXPECT_EQ(button.right, side);
        EXPECT_EQ(button.top, (30 - side - 1) / 2 + 1) << "one pixel lower for a bottom corner";
        EXPECT_EQ(button.bottom, button.top + side + 1);
        // The frame starts 1 pixel in and 2 down.
        EXPECT_EQ(win::GetPixel(surface.DC(), button.left + 1, button.top + 2), win::GetSysColor(c.topLeftColor))
            << c.highlighted << c.flat << c.pressed;
    }
}

TEST_F(DropDownFrameTest, ADropDownThatCannotBeResizedHasNoGripNorCloseButton)
{
    const win::HWND dropDown = MakeDropDown(100, 80);
    // Neither rectangle starts out empty, so the test passes only if the painter clears them
    // itself.
    win::RECT grip{1, 1, 5, 5};
    win::RECT close{1, 1, 5, 5};
    bars::TuxBarFlatPainter().DrawTreeViewNonClient(dropDown, false, 3, grip, close, true, true);
    EXPECT_TRUE(win::IsRectEmpty(&grip));
    EXPECT_TRUE(win::IsRectEmpty(&close));
}

TEST_F(DropDownFrameTest, AWindowSmallerThanItsPanelKeepsGripAndCloseButtonInside)
{
    SetMetrics(17, 18);
    // The panel is 20 high with these metrics. The sizes are too small both ways, too low, too
    // narrow though high enough, and wide but only 3 high, borders included.
    const win::SIZE sizes[] = {{10, 8}, {30, 12}, {4, 40}, {200, 3}};
    for (const win::SIZE size : sizes) {
        const win::HWND dropDown = MakeDropDown(size.cx, size.cy);
        const win::RECT bounds = WindowBounds();
        for (bars::DropDownCorner corner = 0; corner < 4; ++corner) {
            for (const bars::TuxDropDownFrameKind kind : {bars::ddfClassic, bars::ddfFlat, bars::ddfThemed}) {
                win::RECT grip{};
                win::RECT close{};
                bars::DrawDropDownNonClient(dropDown, true, kind, corner, grip, close, true, false);
                for (const win::RECT& r : {grip, close}) {
                    // An empty rectangle is accepted, since a part may be left out for want of
                    // room. It must also skip the comparison, because IntersectRect returns all
                    // zeros for it, which need not equal its coordinates.
                    if (!win::IsRectEmpty(&r)) {
                        win::RECT inside{};
                        win::IntersectRect(&inside, &r, &bounds);
                        EXPECT_TRUE(win::EqualRect(&inside, &r))
                            << size.cx << "x" << size.cy << " corner " << int(corner) << " kind " << int(kind);
                    }
                }
            }
        }
        DestroyDropDown();
    }
}

}  // namespace
}  // namespace barstest

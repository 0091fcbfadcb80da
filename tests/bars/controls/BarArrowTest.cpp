// The bars' arrows, the disabled shade and the drop-down close button and size grip: where their pixels
// land and in which colours, and the painter's two arrow operations drawing through them.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/SysColorsChange.h"
#include "tests/bars/support/TestItemControl.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/model/uxBarRoutines.h"
#include "controls/graphics/clBitmaps.h"
#include "controls/graphics/clCanvas.h"

#include "platform/gdi/FrameControls.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"

#include <limits>
#include <set>
#include <utility>

namespace barstest {
namespace {


using ArrowTest = BarsTest;
using Pixel = std::pair<int, int>;

// The pixels of a triangle of the size: its widest row (2 x size - 1) at the base, one pixel less on each
// side per row towards the tip, the whole centred in the rectangle (halves rounded down).
std::set<Pixel> Triangle(const win::RECT& rect, bool right, int size)
{
    // The shape is worked out here apart from the drawing code, so the tests compare two separate
    // computations. For {0, 0, 20, 12} pointing down with size 4, the base covers x 6 to 12 at y 4
    // and the tip is the single pixel (9, 7).
    std::set<Pixel> pixels;
    const int across = 2 * size - 1;
    // Each direction uses its own pair of offsets: alongLeft with acrossTop for right, acrossLeft
    // with alongTop for down. The zero given to alongLeft for a downward arrow is therefore never
    // read.
    const int alongLeft = right ? rect.left + (rect.right - rect.left - size) / 2 : 0;
    // A triangle wider than its rectangle spills over both sides instead of being cut. In {2, 4,
    // 9, 9} with size 6, the 11 pixels across start at 2 + (7 - 11) / 2 = 0 and end at 10.
    const int acrossLeft = rect.left + (rect.right - rect.left - across) / 2;
    const int alongTop = rect.top + (rect.bottom - rect.top - size) / 2;
    const int acrossTop = rect.top + (rect.bottom - rect.top - across) / 2;
    for (int row = 0; row < size; ++row) {
        // Trimming both ends by the row number gives rows of 7, 5, 3 and 1 pixels for size 4. The
        // sum of these odd numbers is the size squared, which the count of untouched pixels in the
        // first test relies on.
        for (int k = row; k < across - row; ++k) {
            pixels.insert(right ? Pixel{alongLeft + row, acrossTop + k} : Pixel{acrossLeft + k, alongTop + row});
        }
    }
    return pixels;
}

// The colour must already be a plain RGB value, because it is compared with what GetPixel returns.
// Callers therefore pass a TColor through ColorToRGB, or take a system colour from GetSysColor.
std::set<Pixel> PixelsOf(const testsupport::Surface& surface, win::COLORREF color)
{
    std::set<Pixel> pixels;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (win::GetPixel(surface.DC(), x, y) == color) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

// This is the place of the etching's light copy: the arrow moved one pixel right and one pixel
// down.
std::set<Pixel> Shifted(const std::set<Pixel>& pixels)
{
    std::set<Pixel> shifted;
    for (const auto& [x, y] : pixels) {
        shifted.insert({x + 1, y + 1});
    }
    return shifted;
}

TEST_F(ArrowTest, ArrowIsATriangleOfItsSizeCentredAndPointingDownOrRight)
{
    struct Case {
        win::RECT rect;
        bool right;
        int size;
    };
    // The last rectangle is smaller than its arrow, which shows that drawing is not clipped to the
    // rectangle. The surface must hold every triangle whole, or the pixel counts below would not
    // add up.
    const Case cases[] = {
        {{0, 0, 20, 12}, false, 4}, {{3, 2, 18, 17}, false, 3}, {{1, 1, 12, 30}, true, 5},
        {{0, 0, 10, 10}, true, 1},  {{2, 4, 9, 9}, false, 6},
    };
    for (const Case& c : cases) {
        testsupport::Surface surface(32, 32, controlstest::kGround);
        bars::uxBarDrawArrow(surface.DC(), c.rect, c.right, gui::clRed, true, false, false, c.size);
        EXPECT_EQ(PixelsOf(surface, gui::ColorToRGB(gui::clRed)), Triangle(c.rect, c.right, c.size))
            << c.rect.left << ", " << c.rect.top << ", " << c.rect.right << ", " << c.rect.bottom << " right "
            << c.right << " size " << c.size;
        // A size-4 arrow leaves 1024 - 16 = 1008 pixels of ground. The comparison of red pixels
        // alone would miss stray pixels in some other colour.
        EXPECT_EQ(PixelsOf(surface, controlstest::kGround).size(), std::size_t(32 * 32 - c.size * c.size)) << "nothing else drawn";
    }
}

TEST_F(ArrowTest, DefaultColourFollowsTheStateAndADisabledArrowIsEtchedUnlessFlat)
{
    const win::RECT rect{0, 0, 20, 12};
    const std::set<Pixel> triangle = Triangle(rect, false, 4);
    struct Case {
        gui::TColor color;
        bool enabled, selected, flat, whiteHighContrast;
        gui::TColor expected;
        bool etched;
    };
    // A colour given explicitly is kept in every state, while clDefault is resolved from the
    // state. Being disabled and not flat adds the etching in either case, as the green rows show.
    // The white scheme changes the default only for a selected arrow, and then flat decides
    // between the highlight text and the button face.
    const Case cases[] = {
        {gui::clDefault, true, false, false, false, gui::clBtnText, false},
        {gui::clDefault, true, true, false, false, gui::clBtnText, false},
        {gui::clDefault, false, false, false, false, gui::clBtnShadow, true},
        {gui::clDefault, false, false, true, false, gui::clBtnShadow, false},
        {gui::clDefault, true, true, false, true, gui::clBtnFace, false},
        {gui::clDefault, true, true, true, true, gui::clHighlightText, false},
        {gui::clDefault, true, false, true, true, gui::clBtnText, false},
        {gui::clGreen, false, false, false, false, gui::clGreen, true},
        {gui::clGreen, true, true, true, true, gui::clGreen, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        // A white button face is what tells a white high-contrast scheme; the other colours are made
        // distinct so that each one found can be told apart.
        SysColorsChange face(win::COLOR_BTNFACE, c.whiteHighContrast ? win::RGB(255, 255, 255) : win::RGB(192, 192, 192));
        // Both colour changes must be made before the arrow is drawn and last until the pixels are
        // compared, since the expected colours are looked up again from the system afterwards.
        SysColorsChange highlight(win::COLOR_BTNHIGHLIGHT, win::RGB(250, 250, 240));
        testsupport::Surface surface(24, 16, controlstest::kGround);
        bars::uxBarDrawArrow(surface.DC(), rect, false, c.color, c.enabled, c.selected, c.flat, 4);
        EXPECT_EQ(PixelsOf(surface, gui::ColorToRGB(c.expected)), triangle);
        // The arrow covers the light copy where they overlap, so only the uncovered rim is
        // expected. For this size-4 arrow that leaves seven pixels: x 12 and 13 at y 5, 11 and 12
        // at y 6, 10 and 11 at y 7, and 10 at y 8.
        std::set<Pixel> etching;
        for (const Pixel& pixel : Shifted(triangle)) {
            if (!triangle.contains(pixel)) {
                etching.insert(pixel);
            }
        }
        const std::set<Pixel> highlighted = PixelsOf(surface, win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
        // An arrow that is not etched must leave no highlight pixel at all, hence the comparison
        // with an empty set.
        EXPECT_EQ(highlighted, c.etched ? etching : std::set<Pixel>{});
    }
}

TEST_F(ArrowTest, FittedSizeIsHalfOfWhatIsLeftAfterEightPixelsAtLeastThree)
{
    struct Case {
        win::RECT rect;
        bool right;
        int size;
    };
    // The width counts for a downward arrow and the height for one pointing right. A width of 30
    // gives (30 - 8) / 2 = 11, and 31 gives 11 as well because the half is rounded down. A width
    // of 13 would give 2 and an empty rectangle less than zero, so both are raised to 3.
    const Case cases[] = {
        {{0, 0, 30, 10}, false, 11}, {{0, 0, 31, 10}, false, 11}, {{0, 0, 13, 40}, false, 3},
        {{0, 0, 10, 30}, true, 11},  {{5, 5, 45, 20}, true, 3},   {{0, 0, 0, 0}, false, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bars::uxBarFittedArrowSize(c.rect, c.right), c.size)
            << c.rect.right - c.rect.left << " x " << c.rect.bottom - c.rect.top << " right " << c.right;
    }
}

TEST_F(ArrowTest, PainterArrowsPointRightOnlyForRightAndFitTheRectangleUnlessSized)
{
    const bars::TuxBarPainter painter;
    // The sides differ so that a mix-up of width and height shows: the 26 pixels across fit a
    // downward arrow of size 9, the 24 pixels down fit a right arrow of size 8.
    const win::RECT rect{2, 2, 28, 26};
    struct Case {
        bars::TuxBarArrowDirection direction;
        bool right;
    };
    const Case cases[] = {{bars::adUp, false}, {bars::adDown, false}, {bars::adLeft, false}, {bars::adRight, true}};
    for (const Case& c : cases) {
        testsupport::Surface fitted(30, 30, controlstest::kGround);
        painter.DrawArrowInRect(fitted.DC(), rect, gui::clDefault, false, false, false, c.direction);
        testsupport::Surface expected(30, 30, controlstest::kGround);
        bars::uxBarDrawArrow(expected.DC(), rect, c.right, gui::clDefault, false, false, false,
                             bars::uxBarFittedArrowSize(rect, c.right));
        EXPECT_EQ(fitted.Differences(expected), 0) << "fitted, direction " << int(c.direction);
        // Two blank surfaces would also be equal, so the painter must be seen to have drawn
        // something.
        EXPECT_GT(fitted.Differences(testsupport::Surface(30, 30, controlstest::kGround)), 0) << int(c.direction);

        testsupport::Surface sized(30, 30, controlstest::kGround);
        // Size 6 is neither of the two fitted sizes, so a painter that ignored the size it is
        // given would differ from the expected picture.
        painter.DrawArrowWithSize(sized.DC(), rect, gui::clRed, true, true, true, 6, c.direction);
        testsupport::Surface expectedSized(30, 30, controlstest::kGround);
        bars::uxBarDrawArrow(expectedSized.DC(), rect, c.right, gui::clRed, true, true, true, 6);
        EXPECT_EQ(sized.Differences(expectedSized), 0) << "sized, direction " << int(c.direction);
    }
}

// A painter that draws flat.
class FlatPainter : public bars::TuxBarPainter {
public:
    bool DrawsFlat() const override { return true; }
};

TEST_F(ArrowTest, ADisabledComboArrowTakesTheStateColourUnlessThePainterDrawsFlat)
{
    const bars::TuxBarPainter plain;
    const FlatPainter flat;
    const win::RECT rect{2, 2, 22, 14};
    struct Case {
        const bars::TuxBarPainter* painter;
        bool enabled;
        gui::TColor drawn;
        bool etched;
    };
    // Only the disabled arrow of the plain painter loses the colour asked for and gets the
    // etching. The flat painter keeps red whether enabled or not.
    const Case cases[] = {
        {&plain, true, gui::clRed, false},
        {&plain, false, gui::clBtnShadow, true},
        {&flat, true, gui::clRed, false},
        {&flat, false, gui::clRed, false},
    };
    for (const Case& c : cases) {
        // DrawComboArrow takes its target from the parameters as a TclCanvas, so a bitmap with
        // such a canvas over it stands in for the surface the other tests draw on. The ground is
        // filled first so that it cannot be taken for either colour being searched.
        gui::TBitmap bitmap;
        bitmap.SetPixelFormat(gui::pf32bit);
        bitmap.SetSize(24, 16);
        bitmap.Canvas()->Brush()->SetColor(gui::TColor(controlstest::kGround));
        bitmap.Canvas()->FillRect({0, 0, 24, 16});
        controls::TclCanvas canvas(bitmap.Canvas());
        TestItemControl control(nullptr, nullptr, 10, 10);
        bars::TuxBarItemControlDrawParams params(&control);
        params.TargetCanvas = &canvas;
        params.ShowEnabled = c.enabled;
        c.painter->DrawComboArrow(params, rect, gui::clRed, 3);
        // With size 3 the base runs from x 9 to 13 at y 6 and the tip is at (11, 8).
        const std::set<Pixel> triangle = Triangle(rect, false, 3);
        std::set<Pixel> drawn;
        std::set<Pixel> highlighted;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 24; ++x) {
                const win::COLORREF pixel = gui::ColorToRGB(bitmap.Canvas()->Pixels(x, y));
                if (pixel == gui::ColorToRGB(c.drawn)) {
                    drawn.insert({x, y});
                } else if (pixel == win::GetSysColor(win::COLOR_BTNHIGHLIGHT)) {
                    highlighted.insert({x, y});
                }
            }
        }
        EXPECT_EQ(drawn, triangle) << "flat " << (c.painter == &flat) << " enabled " << c.enabled;
        // It is enough here to tell whether there is an etching, as its exact pixels are checked
        // with uxBarDrawArrow itself.
        EXPECT_EQ(!highlighted.empty(), c.etched) << "flat " << (c.painter == &flat) << " enabled " << c.enabled;
    }
}

TEST_F(ArrowTest, ItemArrowsAreEnabledAndPointRightForKindOne)
{
    const win::RECT rect{0, 0, 26, 26};
    for (int kind : {0, 1}) {
        testsupport::Surface fitted(30, 30, controlstest::kGround);
        bars::uxBarPaintItemArrow(fitted.DC(), rect, kind, gui::clBlue);
        // In a square of 26 pixels both directions fit the same size, (26 - 8) / 2 = 9, so the two
        // kinds differ only in where they point.
        EXPECT_EQ(PixelsOf(fitted, gui::ColorToRGB(gui::clBlue)), Triangle(rect, kind == 1, 9)) << kind;
        testsupport::Surface sized(30, 30, controlstest::kGround);
        bars::uxBarPaintArrowOfSize(sized.DC(), rect, kind, 4, gui::clDefault);
        // The default colour coming out as the button text shows that the arrow is drawn as an
        // enabled one; a disabled arrow would take the button shadow.
        EXPECT_EQ(PixelsOf(sized, win::GetSysColor(win::COLOR_BTNTEXT)), Triangle(rect, kind == 1, 4)) << kind;
    }
}

TEST_F(ArrowTest, DisabledShadeHatchesTwoPixelSquaresOfTheButtonFaceStronglyAndFaintly)
{
    const win::RECT rect{3, 2, 15, 12};
    // The surface is larger than the rectangle on every side, so shade that ran over an edge would
    // be found on the ground.
    testsupport::Surface surface(18, 14, controlstest::kGround);
    bars::uxBarDrawDisabledShade(surface.DC(), rect);
    const controls::TclRGBQuad ground = controls::clColorToBGRA(gui::TColor(controlstest::kGround), 255);
    const controls::TclRGBQuad face = controls::clColorToBGRA(gui::clBtnFace, 255);
    const win::COLORREF strong = controls::clPixelRGB(controls::clBlendPixel(face, ground, 170));
    const win::COLORREF faint = controls::clPixelRGB(controls::clBlendPixel(face, ground, 20));
    // If the two blends came out alike, the loop below would pass without proving any pattern.
    ASSERT_NE(strong, faint);
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            // The squares are counted from the rectangle's corner: (3, 2) is in square 0 + 0 and
            // strong, (5, 2) in 1 + 0 and faint, (5, 4) in 1 + 1 and strong again.
            const bool odd = ((x - rect.left) / 2 + (y - rect.top) / 2) % 2 != 0;
            const win::COLORREF expected = !inside ? controlstest::kGround : odd ? faint : strong;
            ASSERT_EQ(win::GetPixel(surface.DC(), x, y), expected) << x << ", " << y;
        }
    }
}

TEST_F(ArrowTest, RectanglesAtTheEndsOfTheCoordinateSpaceAndHugeSizesDrawWithoutOverflow)
{
    // Device coordinates span 28 bits.
    constexpr int kFar = 1 << 27;
    // The first rectangle is 2 to the 28th pixels wide and high. The other two are only 5 and 3
    // pixels across, but lie at the far ends, where adding to a coordinate is the risk rather than
    // the extent.
    const win::RECT rects[] = {{-kFar, -kFar, kFar, kFar}, {kFar - 5, kFar - 5, kFar, kFar}, {-kFar, -kFar, 3 - kFar, 3 - kFar}};
    testsupport::Surface surface(20, 20, controlstest::kGround);
    for (const win::RECT& rect : rects) {
        // For the largest int, 2 x size - 1 no longer fits an int, so the Triangle helper cannot
        // be used here. The drawing calls have no picture to match; they have to get through these
        // values and return.
        for (int size : {1, 40000, std::numeric_limits<int>::max()}) {
            bars::uxBarDrawArrow(surface.DC(), rect, false, gui::clDefault, false, false, false, size);
            bars::uxBarDrawArrow(surface.DC(), rect, true, gui::clDefault, false, false, false, size);
        }
        // The fitted size is capped: half of the widest rectangle would be over 134 million, but
        // 32767 is returned. The rectangles 5 and 3 pixels wide get the minimum of 3.
        EXPECT_EQ(bars::uxBarFittedArrowSize(rect, false), rect.right - rect.left > 100 ? 32767 : 3);
        // Corners 0 and 3 put the button at opposite ends of the rectangle, and the grip in its
        // top-left and bottom-right corners, so positions are computed from all four edges.
        bars::uxBarDrawThemedCloseButton(surface.DC(), rect, false, 0, false);
        bars::uxBarDrawThemedCloseButton(surface.DC(), rect, false, 3, false);
        bars::uxBarDrawThemedSizeGrip(surface.DC(), rect, 0);
        bars::uxBarDrawThemedSizeGrip(surface.DC(), rect, 3);
    }
}

TEST_F(ArrowTest, AShadeOverAHugeRectangleWorksOnlyOnWhatShowsAndKeepsItsPattern)
{
    // Half a pattern off the surface's corner each way: the squares count from the rectangle's corner.
    const win::RECT huge{-6, -5, 32761, 32762};
    testsupport::Surface surface(20, 20, controlstest::kGround);
    // Finishing at all is part of the proof: a copy of the whole rectangle would be 4 GB.
    bars::uxBarDrawDisabledShade(surface.DC(), huge);
    const controls::TclRGBQuad ground = controls::clColorToBGRA(gui::TColor(controlstest::kGround), 255);
    const controls::TclRGBQuad face = controls::clColorToBGRA(gui::clBtnFace, 255);
    const win::COLORREF strong = controls::clPixelRGB(controls::clBlendPixel(face, ground, 170));
    const win::COLORREF faint = controls::clPixelRGB(controls::clBlendPixel(face, ground, 20));
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            // At (0, 0) the count is 6 / 2 + 5 / 2 = 3 + 2, which is odd and so faint. Squares
            // counted from the surface's corner would make that pixel strong.
            const bool odd = ((x - huge.left) / 2 + (y - huge.top) / 2) % 2 != 0;
            ASSERT_EQ(win::GetPixel(surface.DC(), x, y), odd ? faint : strong) << x << ", " << y;
        }
    }
}

TEST_F(ArrowTest, CloseButtonSitsVerticallyCentredAtTheEndAwayFromTheGrip)
{
    const win::SIZE size = bars::uxBarThemedCloseButtonSize();
    EXPECT_EQ(size.cx, win::GetSystemMetrics(win::SM_CXSMSIZE) - 2);
    EXPECT_EQ(size.cy, win::GetSystemMetrics(win::SM_CYSMSIZE) - 4);
    // The height leaves 9 pixels over the button's, an odd number, so the rounding is tested too:
    // 4 pixels go above the button and 5 below.
    const win::RECT rect{4, 3, 84, 3 + size.cy + 9};
    const int top = rect.top + (rect.bottom - rect.top - size.cy) / 2;
    struct Case {
        int corner;
        bool hot, pressed;
        int left;
        win::UINT state;
    };
    // Corners 0 and 2 have the grip on the left and so the button on the right; 1 and 3 are the
    // reverse. A button both hot and pressed is drawn as pressed only, without the hot flag.
    const Case cases[] = {
        {0, false, false, rect.right - size.cx, win::DFCS_CAPTIONCLOSE},
        {1, false, false, rect.left, win::DFCS_CAPTIONCLOSE},
        {2, true, false, rect.right - size.cx, win::DFCS_CAPTIONCLOSE | win::DFCS_HOT},
        {3, true, true, rect.left, win::DFCS_CAPTIONCLOSE | win::DFCS_PUSHED},
    };
    for (const Case& c : cases) {
        testsupport::Surface surface(90, rect.bottom + 4, controlstest::kGround);
        bars::uxBarDrawThemedCloseButton(surface.DC(), rect, c.hot, c.corner, c.pressed);
        testsupport::Surface expected(90, rect.bottom + 4, controlstest::kGround);
        // The whole rectangle is expected to be filled with the button face, not just the part
        // under the button, and the fill has to come first or it would cover the button.
        win::FillRect(expected.DC(), &rect, win::GetSysColorBrush(win::COLOR_BTNFACE));
        win::RECT button{c.left, top, c.left + size.cx, top + size.cy};
        win::DrawFrameControl(expected.DC(), &button, win::DFC_CAPTION, c.state);
        std::string where;
        EXPECT_EQ(surface.Differences(expected, &where), 0) << "corner " << c.corner << " at " << where;
    }
    testsupport::Surface normal(90, rect.bottom + 4, controlstest::kGround);
    bars::uxBarDrawThemedCloseButton(normal.DC(), rect, false, 0, false);
    testsupport::Surface pressed(90, rect.bottom + 4, controlstest::kGround);
    bars::uxBarDrawThemedCloseButton(pressed.DC(), rect, false, 0, true);
    // The expected pictures come from DrawFrameControl as well, so they could not reveal it if
    // both states looked the same.
    EXPECT_GT(normal.Differences(pressed), 0) << "a pressed button looks pressed";
}

TEST_F(ArrowTest, SizeGripTakesItsCornerWithItsLinesPointingIntoIt)
{
    const int width = win::GetSystemMetrics(win::SM_CXVSCROLL);
    const int height = win::GetSystemMetrics(win::SM_CYHSCROLL);
    const win::SIZE size = bars::uxBarThemedSizeGripSize();
    // The reported size is two pixels larger each way than the grip that is drawn, which has the
    // scroll bars' own measures.
    EXPECT_EQ(size.cx, width + 2);
    EXPECT_EQ(size.cy, height + 2);
    // The classic grip as drawn for the bottom-right corner.
    testsupport::Surface classic(width, height, controlstest::kGround);
    const win::RECT local{0, 0, width, height};
    win::FillRect(classic.DC(), &local, win::GetSysColorBrush(win::COLOR_BTNFACE));
    win::RECT gripRect = local;
    win::DrawFrameControl(classic.DC(), &gripRect, win::DFC_SCROLL, win::DFCS_SCROLLSIZEGRIP);
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);

    const win::RECT rect{3, 4, 3 + width + 10, 4 + height + 7};
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner chooses right over left and bit 1 bottom over top, so corner 3 is
        // the bottom-right one that the classic grip is drawn for.
        const bool left = corner == 0 || corner == 2;
        const bool top = corner == 0 || corner == 1;
        const int gripLeft = left ? rect.left : rect.right - width;
        const int gripTop = top ? rect.top : rect.bottom - height;
        testsupport::Surface surface(rect.right + 3, rect.bottom + 3, controlstest::kGround);
        bars::uxBarDrawThemedSizeGrip(surface.DC(), rect, corner);
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                win::COLORREF expected = controlstest::kGround;
                if (x >= gripLeft && x < gripLeft + width && y >= gripTop && y < gripTop + height) {
                    // At a left or top corner the classic picture is read mirrored. With a width
                    // of 17, the grip's first column takes column 16 of the classic one and its
                    // last takes column 0.
                    const int gx = left ? width - 1 - (x - gripLeft) : x - gripLeft;
                    const int gy = top ? height - 1 - (y - gripTop) : y - gripTop;
                    expected = win::GetPixel(classic.DC(), gx, gy);
                } else if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
                    // The rest of the rectangle around the grip is filled with the button face;
                    // only what lies outside the rectangle keeps the ground.
                    expected = face;
                }
                ASSERT_EQ(win::GetPixel(surface.DC(), x, y), expected) << "corner " << corner << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace barstest

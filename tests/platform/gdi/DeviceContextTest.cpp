/*
 * Exercises device contexts by drawing on small bitmaps and comparing the pixels as pictures of
 * letters: coordinate origins, clipping, saved states, block copies, region fills, palettes and
 * drawing modes. Most tests draw into the fixture's memory context and read it back through a
 * helper that steps around the clip and origins under test. One test draws straight onto a surface
 * instead, to see how a system clip and an application clip work together. Expected values mix two
 * coordinate systems: a device coordinate is the logical one minus the window origin plus the
 * viewport origin.
 */
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/Surface.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win;
using namespace win::detail;
using wintest::Red;
using wintest::Blue;
using wintest::White;
using wintest::Picture;


// Takes the rectangle by value so that callers can pass a temporary, and hands on FillRect's
// result, which is 0 for a deleted brush.
int Fill(HDC dc, RECT rect, HBRUSH brush)
{
    return FillRect(dc, &rect, brush);
}

// Maps a pixel to its picture letter. A colour outside the four known ones, CLR_INVALID included,
// becomes '?', a letter that no expected picture contains, so it shows up as a mismatch.
char Letter(COLORREF color)
{
    switch (color) {
    case RGB(0, 0, 0):
        return '.';
    case White:
        return '#';
    case Red:
        return 'r';
    case Blue:
        return 'b';
    default:
        return '?';
    }
}

// A memory device context over a black bitmap of 8 x 6 pixels, read back as a picture of letters.
class DeviceContextTest : public wintest::GdiLibraryTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so it spans the lifetime of each
        // object made here.
        GdiLibraryTest::SetUp();
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, Width, Height);
        SelectObject(dc_, bitmap_);
        red_ = CreateSolidBrush(Red);
        blue_ = CreateSolidBrush(Blue);
    }
    void TearDown() override
    {
        // The context goes first, so that neither the bitmap nor a brush is still selected when it
        // is deleted.
        DeleteDC(dc_);
        DeleteObject(bitmap_);
        DeleteObject(red_);
        DeleteObject(blue_);
        GdiLibraryTest::TearDown();
    }

    static Picture Read(HDC dc, int width = Width, int height = Height)
    {
        // Read through a state of its own without clip or origins.
        SaveDC(dc);
        // Each of these three calls overwrites state that a test may be checking; the SaveDC above
        // and the RestoreDC(-1) below keep that from reaching the caller. With both origins at 0,
        // logical and device coordinates are the same, so x and y address bitmap pixels.
        SelectClipRgn(dc, nullptr);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        Picture picture;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                row += Letter(GetPixel(dc, x, y));
            }
            picture.push_back(row);
        }
        RestoreDC(dc, -1);
        return picture;
    }

    // Writes a picture pixel by pixel from logical 0,0, subject to the context's origins and clip.
    // Letters other than r, b and # write black rather than being skipped, so a picture of full
    // size replaces what was there before.
    static void Draw(HDC dc, const Picture& picture)
    {
        for (int y = 0; y < static_cast<int>(picture.size()); ++y) {
            for (int x = 0; x < static_cast<int>(picture[static_cast<std::size_t>(y)].size()); ++x) {
                const char letter = picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                SetPixel(dc, x, y, letter == 'r' ? Red : letter == 'b' ? Blue : letter == '#' ? White : 0);
            }
        }
    }

    static constexpr int Width = 8;
    static constexpr int Height = 6;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HBRUSH red_ = nullptr;
    HBRUSH blue_ = nullptr;
};

TEST_F(DeviceContextTest, FillRectFollowsOriginsAndClip)
{
    struct Case {
        const char* name;
        // Runs after the bitmap has been blackened and before the fill; it changes only the
        // context's origins or clip.
        std::function<void(HDC)> setup;
        RECT rect;
        Picture expected;
    };
    const std::vector<Case> cases = {
        {"plain", [](HDC) {}, {1, 1, 4, 3}, {"........", ".rrr....", ".rrr....", "........", "........", "........"}},
        {"viewport origin moves right and down",
         [](HDC dc) { SetViewportOrgEx(dc, 2, 1, nullptr); },
         {0, 0, 2, 2},
         {"........", "..rr....", "..rr....", "........", "........", "........"}},
        {"window origin moves left and up",
         [](HDC dc) { SetWindowOrgEx(dc, 1, 1, nullptr); },
         {1, 1, 3, 3},
         {"rr......", "rr......", "........", "........", "........", "........"}},
        {"offsets add up",
         [](HDC dc) {
             OffsetViewportOrgEx(dc, 3, 0, nullptr);
             OffsetViewportOrgEx(dc, 1, 2, nullptr);
             // The viewport offsets sum to 4,2 and the window offset is 2,0, so logical 0,0 lands
             // on device 0 - 2 + 4 = 2 and 0 - 0 + 2 = 2.
             OffsetWindowOrgEx(dc, 2, 0, nullptr);
         },
         {0, 0, 1, 1},
         {"........", "........", "..r.....", "........", "........", "........"}},
        {"intersected clip",
         [](HDC dc) { IntersectClipRect(dc, 0, 0, 3, 8); },
         {0, 0, 8, 6},
         {"rrr.....", "rrr.....", "rrr.....", "rrr.....", "rrr.....", "rrr....."}},
        {"excluded clip",
         [](HDC dc) { ExcludeClipRect(dc, 2, 2, 4, 4); },
         {1, 1, 5, 5},
         {"........", ".rrrr...", ".r..r...", ".r..r...", ".rrrr...", "........"}},
        {"clip rectangles are logical when set and stay in place after",
         [](HDC dc) {
             SetWindowOrgEx(dc, -2, 0, nullptr);
             IntersectClipRect(dc, 0, 0, 2, 2);
             // The clip was converted to device columns 2 to 3 when it was set, so moving the
             // window origin back to 0 does not shift it.
             SetWindowOrgEx(dc, 0, 0, nullptr);
         },
         {0, 0, 8, 6},
         {"..rr....", "..rr....", "........", "........", "........", "........"}},
        {"reversed rectangle fills nothing", [](HDC) {}, {4, 4, 1, 1}, {"........", "........", "........", "........", "........", "........"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const int level = SaveDC(dc_);
        // Blackening comes before setup, while no clip or origin can keep it from covering the
        // whole bitmap.
        Fill(dc_, RECT{0, 0, Width, Height}, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        test.setup(dc_);
        // The result is 1 for every case, the reversed rectangle included: filling nothing still
        // counts as success.
        EXPECT_EQ(FillRect(dc_, &test.rect, red_), 1);
        EXPECT_EQ(Read(dc_), test.expected);
        // Going back to the recorded level drops the case's clip and origins, so the next case
        // starts from the same state.
        RestoreDC(dc_, level);
    }
}

TEST_F(DeviceContextTest, FillRectTakesSchemeColoursAndSkipsTheNullBrush)
{
    const int index = COLOR_WINDOW;
    const COLORREF blue = Blue;
    SetSysColors(1, &index, &blue);
    // A system colour passes as a brush handle of its index plus 1; the addition keeps index 0
    // apart from a null handle. This fill and the next must give the same blue, in columns 0 to 1
    // and 2 to 3.
    Fill(dc_, RECT{0, 0, 2, 1}, HandleFromValue<HBRUSH>(COLOR_WINDOW + 1));
    Fill(dc_, RECT{2, 0, 4, 1}, GetSysColorBrush(COLOR_WINDOW));
    // Covers the whole bitmap, so row 0 would lose its blue if the null brush painted anything.
    Fill(dc_, RECT{0, 0, 8, 6}, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(Read(dc_)[0], "bbbb....");
    HBRUSH gone = CreateSolidBrush(Red);
    DeleteObject(gone);
    EXPECT_EQ(Fill(dc_, RECT{0, 0, 8, 6}, gone), 0);
    // Row 1 has not been painted by any earlier fill, so red here would mean that the deleted
    // brush still drew.
    EXPECT_EQ(Read(dc_)[1], "........");
}

TEST_F(DeviceContextTest, SaveAndRestoreBringBackClipOriginsAndObjects)
{
    RECT box;
    EXPECT_EQ(GetClipBox(dc_, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, Width, Height})) << "a memory context shows its bitmap";

    // SaveDC returns the depth of the stack after the push, counted from 1. The three saves in
    // this test hold the initial state, then the simple clip with the red brush, then the clip
    // with a hole and the blue brush.
    EXPECT_EQ(SaveDC(dc_), 1);
    EXPECT_EQ(IntersectClipRect(dc_, 1, 1, 6, 5), SIMPLEREGION);
    SetWindowOrgEx(dc_, 1, 0, nullptr);
    SelectObject(dc_, red_);
    EXPECT_EQ(SaveDC(dc_), 2);
    // With the window origin at 1,0 this removes device pixel 2,2. It lies inside the clip, so the
    // region gets a hole and is no longer a single rectangle.
    EXPECT_EQ(ExcludeClipRect(dc_, 3, 2, 4, 3), COMPLEXREGION);
    SetViewportOrgEx(dc_, 0, 3, nullptr);
    SelectObject(dc_, blue_);
    EXPECT_EQ(SaveDC(dc_), 3);

    GetClipBox(dc_, &box);
    // The device box is 1,1 to 6,5. Going back to logical adds the window origin and subtracts the
    // viewport origin: x gains 1 and y loses 3.
    EXPECT_EQ(box, (RECT{2, -2, 7, 2})) << "the clip box is in logical coordinates";

    // Negative levels count back from the top: -1 would be the third save, -2 is the second. That
    // state has the window origin and the red brush, but neither the hole nor the viewport shift.
    EXPECT_TRUE(RestoreDC(dc_, -2));
    POINT origin;
    GetViewportOrgEx(dc_, &origin);
    EXPECT_EQ(origin, (POINT{0, 0}));
    GetWindowOrgEx(dc_, &origin);
    EXPECT_EQ(origin, (POINT{1, 0}));
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_BRUSH), red_);
    EXPECT_EQ(GetClipBox(dc_, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{2, 1, 7, 5}));
    EXPECT_EQ(SaveDC(dc_), 2) << "restoring dropped the states above";

    // A positive level names a save directly. Level 1 was taken before any change, so clip,
    // origins and brush are all back to their defaults, and the stack is empty afterwards.
    EXPECT_TRUE(RestoreDC(dc_, 1));
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc_, clip), 0) << "no clip region any more";
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(RestoreDC(dc_, 1)) << "nothing saved";
    EXPECT_FALSE(RestoreDC(dc_, -1));
    EXPECT_FALSE(RestoreDC(dc_, 0));
    DeleteObject(clip);
}

TEST_F(DeviceContextTest, ClipRegionsAreDeviceCoordinatesAndCombine)
{
    SetWindowOrgEx(dc_, 10, 10, nullptr);
    HRGN region = CreateRectRgn(2, 1, 5, 4);
    // For a region, SelectObject returns the kind of the resulting clip in place of a previous
    // handle, hence the conversion to a value.
    EXPECT_EQ(HandleValue(SelectObject(dc_, region)), SIMPLEREGION) << "a region selects as the clip";
    // Moving the region after it was selected shows whether the context still refers to it; the
    // clip read back below has not moved.
    OffsetRgn(region, 5, 5);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetClipRgn(dc_, copy), 1);
    RECT box;
    GetRgnBox(copy, &box);
    EXPECT_EQ(box, (RECT{2, 1, 5, 4})) << "the context keeps a copy, in device coordinates";
    GetClipBox(dc_, &box);
    // The clip box comes back in logical coordinates, so the window origin adds 10 to each edge of
    // 2,1 to 5,4.
    EXPECT_EQ(box, (RECT{12, 11, 15, 14}));

    struct Case {
        int mode;
        RECT with;
        // The OR case is complex because column 5 stays open between the two rectangles. XOR takes
        // away the shared top row and DIFF the left column, each leaving one rectangle. The COPY
        // rectangle lies wholly outside the 8 x 6 bitmap, so nothing remains visible.
        int kind;
        RECT box;  // device coordinates
    };
    const Case cases[] = {
        {RGN_OR, {6, 1, 8, 4}, COMPLEXREGION, {2, 1, 8, 4}},
        {RGN_AND, {0, 2, 8, 3}, SIMPLEREGION, {2, 2, 5, 3}},
        {RGN_XOR, {2, 1, 5, 2}, SIMPLEREGION, {2, 2, 5, 4}},
        {RGN_DIFF, {2, 1, 3, 4}, SIMPLEREGION, {3, 1, 5, 4}},
        {RGN_COPY, {20, 20, 30, 30}, NULLREGION, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mode);
        // Both the region and the clip are set anew each round, since the previous round's
        // combination is still the context's clip.
        SetRectRgn(region, 2, 1, 5, 4);
        SelectClipRgn(dc_, region);
        HRGN with = CreateRectRgnIndirect(&test.with);
        EXPECT_EQ(ExtSelectClipRgn(dc_, with, test.mode), test.kind);
        GetClipBox(dc_, &box);
        // An empty clip reports an all-zero box, not one shifted by the origin, so it must not be
        // moved back.
        if (test.kind != NULLREGION) {
            OffsetRect(&box, -10, -10);
        }
        EXPECT_EQ(box, test.box);
        DeleteObject(with);
    }

    // Without a clip the other modes start from the whole bitmap.
    SelectClipRgn(dc_, nullptr);
    SetRectRgn(region, 0, 0, 4, 6);
    EXPECT_EQ(ExtSelectClipRgn(dc_, region, RGN_DIFF), SIMPLEREGION);
    GetClipBox(dc_, &box);
    // The bitmap without its left four columns is device 4,0 to 8,6, plus 10 on each edge.
    EXPECT_EQ(box, (RECT{14, 10, 18, 16}));
    // A null region is accepted only with RGN_COPY, where it removes the clip; the other modes
    // need a region to combine with.
    EXPECT_EQ(ExtSelectClipRgn(dc_, nullptr, RGN_AND), ERROR);
    DeleteObject(region);
    DeleteObject(copy);
}

TEST_F(DeviceContextTest, VisibilityExcludesRightAndBottomEdges)
{
    SetViewportOrgEx(dc_, 1, 1, nullptr);
    IntersectClipRect(dc_, 0, 0, 3, 3);  // device 1,1 .. 4,4
    struct Probe {
        RECT rect;
        BOOL visible;
    };
    // The visible area is logical 0 to 2 on both axes. A rectangle starting at 3 only touches the
    // edge, and one ending at 0 stops short of pixel 0, while ending at 1 covers that pixel.
    for (const Probe& probe : {Probe{{2, 2, 5, 5}, TRUE}, Probe{{3, 0, 5, 5}, FALSE}, Probe{{0, 3, 5, 5}, FALSE},
                               Probe{{-5, -5, 0, 0}, FALSE}, Probe{{-5, -5, 1, 1}, TRUE}}) {
        EXPECT_EQ(RectVisible(dc_, &probe.rect), probe.visible) << probe.rect.left << "," << probe.rect.top;
    }
    EXPECT_TRUE(PtVisible(dc_, 0, 0));
    EXPECT_TRUE(PtVisible(dc_, 2, 2));
    EXPECT_FALSE(PtVisible(dc_, 3, 2));
    EXPECT_FALSE(PtVisible(dc_, 2, 3));
    // A pixel outside the clip is not written and the call reports CLR_INVALID; a written pixel
    // returns its colour.
    EXPECT_EQ(SetPixel(dc_, 3, 0, Red), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc_, 2, 0, Red), Red);
    EXPECT_EQ(GetPixel(dc_, 2, 0), Red);
    EXPECT_EQ(GetPixel(dc_, -2, 0), CLR_INVALID);
    // Logical 2,0 with the viewport origin at 1,1 is device 3,1.
    EXPECT_EQ(Read(dc_)[1], "...r....");
}

TEST_F(DeviceContextTest, BitBltCopiesBetweenContextsWithinTheClip)
{
    HDC source = CreateCompatibleDC(dc_);
    HBITMAP sourceBitmap = CreateCompatibleBitmap(source, 4, 3);
    HGDIOBJ original = SelectObject(source, sourceBitmap);
    Draw(source, {"rb#r", "#rbb", "bb#r"});

    EXPECT_TRUE(BitBlt(dc_, 1, 1, 4, 3, source, 0, 0, SRCCOPY));
    EXPECT_EQ(Read(dc_), (Picture{"........", ".rb#r...", ".#rbb...", ".bb#r...", "........", "........"}));

    // Source origins and the destination's clip apply; pixels the source lacks stay as they were.
    Fill(dc_, RECT{0, 0, 8, 6}, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetWindowOrgEx(source, 1, 0, nullptr);
    IntersectClipRect(dc_, 0, 0, 8, 2);
    // The source's window origin turns 2,1 into device 1,1. From there the 4 x 3 source has only
    // three columns and two rows left, so column 7 of the destination stays white.
    EXPECT_TRUE(BitBlt(dc_, 4, 0, 4, 3, source, 2, 1, SRCCOPY));
    EXPECT_EQ(Read(dc_), (Picture{"####rbb#", "####b#r#", "########", "########", "########", "########"}));

    // The bitmap is deselected before its context and the bitmap itself are deleted.
    SelectObject(source, original);
    DeleteDC(source);
    DeleteObject(sourceBitmap);
}

TEST_F(DeviceContextTest, BitBltWithinOneBitmapReadsThePixelsAsTheyWere)
{
    struct Case {
        const char* name;
        int x;
        int y;
        int sourceX;
        int sourceY;
        Picture expected;
    };
    // Source and destination overlap in each case. Moving right by 2, a plain left-to-right copy
    // would read columns 2 and 3 after overwriting them and end with "rbrbrb.." in row 0 instead
    // of "rbrb#r..".
    const Picture start = {"rb#r....", "#rbb....", "bb#r....", "........", "........", "........"};
    const std::vector<Case> cases = {
        {"right", 2, 0, 0, 0, {"rbrb#r..", "#r#rbb..", "bbbb#r..", "........", "........", "........"}},
        {"down", 0, 1, 0, 0, {"rb#r....", "rb#r....", "#rbb....", "bb#r....", "........", "........"}},
        {"up and left", 0, 0, 1, 1, {"rbb.....", "b#r.....", "........", "........", "........", "........"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Redraws all 48 pixels, black ones too, so no case sees the result of the one before.
        Draw(dc_, start);
        EXPECT_TRUE(BitBlt(dc_, test.x, test.y, 4, 3, dc_, test.sourceX, test.sourceY, SRCCOPY));
        EXPECT_EQ(Read(dc_), test.expected);
    }
}

TEST_F(DeviceContextTest, BitBltPatternAndConstantOperations)
{
    // PATCOPY paints with the selected brush. Like WHITENESS and BLACKNESS it reads no source, so
    // a null source context is accepted.
    SelectObject(dc_, blue_);
    EXPECT_TRUE(BitBlt(dc_, 0, 0, 2, 2, nullptr, 0, 0, PATCOPY));
    EXPECT_TRUE(BitBlt(dc_, 2, 0, 2, 2, nullptr, 0, 0, WHITENESS));
    // Blackens one pixel of the white block, which is why rows 0 and 1 differ in column 3.
    EXPECT_TRUE(BitBlt(dc_, 3, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(Read(dc_)[0], "bb#.....");
    EXPECT_EQ(Read(dc_)[1], "bb##....");
    EXPECT_FALSE(BitBlt(dc_, 0, 0, 8, 6, nullptr, 0, 0, SRCCOPY)) << "a copy needs a source";
    EXPECT_EQ(Read(dc_)[0], "bb#.....");
}

TEST_F(DeviceContextTest, FillRgnAndPaintRgnTakeLogicalRegions)
{
    SetViewportOrgEx(dc_, 2, 0, nullptr);
    const POINT triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    HRGN region = CreatePolygonRgn(triangle, 3, ALTERNATE);
    // The slanted edge runs along x + y = 4. A pixel counts when its centre is inside, that is
    // when x + y is below 3, so the rows are 3, 2, 1 and 0 pixels wide. The viewport origin then
    // moves them 2 to the right.
    EXPECT_TRUE(FillRgn(dc_, region, red_));
    SelectObject(dc_, blue_);
    // Moves the region itself, so the second triangle starts in row 4 and its third row falls
    // below the bitmap.
    OffsetRgn(region, 0, 4);
    EXPECT_TRUE(PaintRgn(dc_, region));
    EXPECT_EQ(Read(dc_), (Picture{"..rrr...", "..rr....", "..r.....", "........", "..bbb...", "..bb...."}));
    DeleteObject(region);
}

TEST_F(DeviceContextTest, SurfaceContextsDrawInsideTheSystemClip)
{
    Surface surface(10, 8);
    Region visible(RECT{0, 0, 5, 3});
    visible.Subtract(Region(RECT{1, 1, 2, 2}));
    // The visible region is measured from the context's origin, not from the surface: its 0,0 is
    // surface pixel 3,2, and the hole at 1,1 is surface pixel 4,3.
    HDC dc = CreateSurfaceDC(surface, POINT{3, 2}, visible);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), OBJ_DC);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(SelectObject(dc, bitmap_), nullptr) << "bitmaps go into memory contexts only";

    // Far larger than the visible region, so the system clip alone decides which pixels turn red.
    Fill(dc, RECT{-10, -10, 20, 20}, red_);
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, clip), 0) << "the system clip is not the application's";
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 5, 3}));

    // The application clip cuts the system clip further; a new system clip keeps it.
    IntersectClipRect(dc, 3, 0, 10, 10);
    HRGN larger = CreateRectRgn(0, 0, 7, 6);
    EXPECT_TRUE(SetSystemClip(dc, larger));
    // Blue covers logical 3,0 to 7,6, which is surface columns 6 to 9 and rows 2 to 7. It reaches
    // past the first system clip, so the application clip was stored without being cut to that
    // clip.
    Fill(dc, RECT{-10, -10, 20, 20}, blue_);
    EXPECT_TRUE(SetSystemClip(dc, nullptr));
    GetClipBox(dc, &box);
    // The surface ends at 10 - 3 = 7 and 8 - 2 = 6 when measured from the context's origin; the
    // left edge of 3 is still the application clip.
    EXPECT_EQ(box, (RECT{3, 0, 7, 6})) << "without a system clip the surface bounds apply";

    Picture picture;
    for (int y = 0; y < surface.Height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.Width(); ++x) {
            // Reads the surface directly, so pixels outside the context's origin and clip are
            // checked as well.
            row += Letter(ColorFromPixel(surface.Pixel(x, y)));
        }
        picture.push_back(row);
    }
    EXPECT_EQ(picture, (Picture{"..........", "..........", "...rrrbbbb", "...r.rbbbb", "...rrrbbbb",
                                "......bbbb", "......bbbb", "......bbbb"}));
    EXPECT_TRUE(DeleteDC(dc));
    for (HRGN region : {clip, larger}) {
        DeleteObject(region);
    }
}

// A palette selected, realized and the pixels remapped to it: at 32 bits every pixel keeps its colour.
TEST_F(DeviceContextTest, APaletteLeavesThePixelsAsDrawn)
{
    const Picture drawn{"rrrbbbbb", "r......b", "r.####.b", "r.####.b", "r......b", "rrrrbbbb"};
    Draw(dc_, drawn);
    LOGPALETTE entries{};
    entries.palVersion = 0x300;
    entries.palNumEntries = 1;
    // LOGPALETTE itself has room for one entry, so no extra memory is needed. The entry's colour
    // occurs nowhere in the drawing, so a remapping of pixels to the palette would show.
    entries.palPalEntry[0] = {10, 20, 30, 0};
    const HPALETTE palette = CreatePalette(&entries);
    ASSERT_NE(palette, nullptr);
    const HPALETTE previous = SelectPalette(dc_, palette, FALSE);
    // The result counts the entries that were mapped, and it is 0 here.
    EXPECT_EQ(RealizePalette(dc_), 0u);
    EXPECT_TRUE(UpdateColors(dc_));
    EXPECT_EQ(Read(dc_), drawn);
    // Puts the earlier palette back, so that the new one is no longer selected when it is deleted.
    SelectPalette(dc_, previous, FALSE);
    EXPECT_TRUE(UpdateColors(dc_));
    EXPECT_EQ(Read(dc_), drawn);
    EXPECT_FALSE(UpdateColors(nullptr));
    EXPECT_FALSE(UpdateColors(reinterpret_cast<HDC>(palette))) << "a palette is no device context";
    DeleteObject(palette);
}

TEST_F(DeviceContextTest, ColoursAndModesAreStateThatSaveDCKeeps)
{
    EXPECT_EQ(GetTextColor(dc_), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc_), White);
    EXPECT_EQ(GetBkMode(dc_), OPAQUE);
    EXPECT_EQ(GetROP2(dc_), R2_COPYPEN);
    EXPECT_EQ(GetMapMode(dc_), MM_TEXT);
    // Saves the defaults checked above. Each setter below returns the value it replaces, which
    // confirms the default a second time.
    SaveDC(dc_);
    EXPECT_EQ(SetTextColor(dc_, Red), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(dc_, Blue), White);
    EXPECT_EQ(SetBkMode(dc_, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetROP2(dc_, R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(SetStretchBltMode(dc_, COLORONCOLOR), BLACKONWHITE);
    EXPECT_TRUE(SetBrushOrgEx(dc_, 3, 4, nullptr));
    EXPECT_EQ(SetBkMode(dc_, 7), 0) << "unknown modes are refused";
    RestoreDC(dc_, -1);
    EXPECT_EQ(GetTextColor(dc_), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc_), White);
    EXPECT_EQ(GetBkMode(dc_), OPAQUE);
    EXPECT_EQ(GetROP2(dc_), R2_COPYPEN);
    EXPECT_EQ(GetStretchBltMode(dc_), BLACKONWHITE);
    // Starts from values that differ from the expected 0,0, so a call that wrote nothing would be
    // noticed.
    POINT origin{9, 9};
    GetBrushOrgEx(dc_, &origin);
    EXPECT_EQ(origin, (POINT{0, 0}));
    EXPECT_EQ(GetTextColor(nullptr), CLR_INVALID);
}

}  // namespace

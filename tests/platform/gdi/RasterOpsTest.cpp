// The raster operations, brushes, stretching and blending on pictures of random pixels, against
// references that follow the rules as the headers state them, pixel by pixel: every raster operation's
// truth table, each brush's pixel at each point, the source pixels under each destination pixel, and
// AlphaBlend's formula. Sizes are odd and clips ragged, so that loops over rows, runs and vector lanes
// meet their edges.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/Surface.h"
#include "tests/platform/gdi/GdiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace win;
using Pixel = std::uint32_t;

// The three colour bytes of a pixel, laid out 0x00RRGGBB. Expected values are masked with it where
// a drawing call is held to leave the top byte zero.
constexpr Pixel Colour = 0x00FFFFFF;

// A 32-bit DIB section in a memory context; rows top-down or bottom-up in memory.
class PixelGrid {
public:
    // A negative biHeight asks for rows running top-down in memory, a positive one for bottom-up.
    // At 32 bits a pixel the rows need no padding, so At can step from row to row by width_ alone.
    PixelGrid(int width, int height, bool topDown = true) : width_(width), height_(height), topDown_(topDown)
    {
        BITMAPINFO info;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = topDown ? -height : height;
        info.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        SelectObject(dc_, bitmap_);
    }
    // The context goes first: a bitmap can't be deleted while it is still selected into a device
    // context.
    ~PixelGrid()
    {
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    PixelGrid(const PixelGrid&) = delete;
    PixelGrid& operator=(const PixelGrid&) = delete;

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Coordinates count from the top left in both layouts. In a bottom-up grid 11 high, y = 0 is
    // memory row 10. Nothing is range-checked, so x and y must lie inside the grid.
    Pixel& At(int x, int y)
    {
        return static_cast<Pixel*>(bits_)[(topDown_ ? y : height_ - 1 - y) * width_ + x];
    }
    // Gives a copy, top row first whatever the memory order, so that grids of either layout can be
    // compared index by index.
    std::vector<Pixel> Pixels()
    {
        // GDI may batch drawing calls. The bits are read straight from memory below, so pending
        // drawing has to be finished first or stale pixels could be read.
        GdiFlush();
        std::vector<Pixel> pixels;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                pixels.push_back(At(x, y));
            }
        }
        return pixels;
    }
    // The top bytes are random too, which lets the tests see whether an operation keeps, clears or
    // copies them.
    void Fill(std::mt19937& random)
    {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                At(x, y) = static_cast<Pixel>(random());
            }
        }
    }
    // Expects at least width x height pixels in the order Pixels returns them. The tests use it to
    // put a target back to its starting picture before each case, so that no case builds on the
    // result of the one before.
    void Set(const std::vector<Pixel>& pixels)
    {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                At(x, y) = pixels[static_cast<std::size_t>(y * width_ + x)];
            }
        }
    }

private:
    int width_;
    int height_;
    bool topDown_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
};

// Bit i of a raster operation is its result for pattern bit i & 4, source bit i & 2, destination bit i & 1.
Pixel Rop3(BYTE code, Pixel p, Pixel s, Pixel d)
{
    Pixel result = 0;
    for (int bit = 0; bit < 32; ++bit) {
        // The three input bits form an index into the code: p = 1, s = 0, d = 1 gives 5, so bit 5
        // of the code is the result. Code 0xF0 has bits 4 to 7 set and so yields the pattern.
        const int index = (p >> bit & 1) << 2 | (s >> bit & 1) << 1 | (d >> bit & 1);
        result |= static_cast<Pixel>(code >> index & 1) << bit;
    }
    // A plain source copy (0xCC) is expected to carry the source's top byte along. Every other
    // code leaves the top byte zero, even 0xAA, whose colours are just the destination's.
    return code == 0xCC ? s : result & Colour;
}

// Bit i of a mix mode less one is its result for pen bit i & 2 and destination bit i & 1.
Pixel Rop2(int mode, Pixel pen, Pixel d)
{
    // Only 24 bits are worked out, so the top byte of the result is zero in every mode. For
    // example R2_COPYPEN is 13, and 12 is binary 1100: indices 2 and 3 give 1, which is the pen
    // bit. R2_NOT is 6, and 5 is 0101: the destination inverted.
    Pixel result = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const int index = (pen >> bit & 1) << 1 | (d >> bit & 1);
        result |= static_cast<Pixel>((mode - 1) >> index & 1) << bit;
    }
    return result;
}

// The remainder in C++ takes the sign of the dividend, so points left of or above a brush origin
// would give a negative index. Wrap(-2, 5) goes -2, then 3, then 3. The size must be positive.
int Wrap(int value, int size) { return ((value % size) + size) % size; }

// Where a test blit lands: the destination rectangle cut by a clip with a hole and a notch.
struct Clip {
    // Says of one pixel what Apply sets up in the context, so the two must change together. Right
    // and bottom edges are exclusive, as in GDI rectangles. The notch needs no outer bounds here
    // because the inside test already ends it at x = 30 and y = 1.
    bool Contains(int x, int y) const
    {
        const bool inside = x >= 1 && x < 30 && y >= 1 && y < 10;
        const bool hole = x >= 7 && x < 11 && y >= 3 && y < 6;
        const bool notch = x >= 25 && y < 4;
        return inside && !hole && !notch;
    }
    void Apply(HDC dc) const
    {
        IntersectClipRect(dc, 1, 1, 30, 10);
        ExcludeClipRect(dc, 7, 3, 11, 6);
        ExcludeClipRect(dc, 25, 0, 40, 4);
    }
};

class RasterOpsTest : public wintest::GdiLibraryTest {
protected:
    // The seed is fixed and each test gets a fresh fixture, so a test sees the same pixels on
    // every run and a failure can be repeated. Adding or moving a draw from the generator changes
    // all the pixels drawn after it in that test.
    std::mt19937 random_{20240501};
};

// A colour pattern brush of 5 x 3 pixels whose top bytes are set (a brush paints colours only), with its
// origin off the device origin.
struct PatternBrush {
    PatternBrush(std::mt19937& random)
    {
        for (Pixel& pixel : packed.bits) {
            pixel = static_cast<Pixel>(random());
        }
        // The negative height makes the first five entries of bits the top row, which is the order
        // At reads them in.
        packed.header.biWidth = 5;
        packed.header.biHeight = -3;
        packed.header.biBitCount = 32;
        brush = CreateDIBPatternBrushPt(&packed, DIB_RGB_COLORS);
    }
    ~PatternBrush() { DeleteObject(brush); }
    // With the origin at (2, 1), the device point (0, 0) falls in column Wrap(-2, 5) = 3 and row
    // Wrap(-1, 3) = 2, which is entry 13.
    Pixel At(int x, int y) const { return packed.bits[Wrap(y - origin.y, 3) * 5 + Wrap(x - origin.x, 5)] & Colour; }

    // A packed DIB: the pixels must follow the header directly, since the brush is made from one
    // pointer to both. At 32 bits a pixel no colour table comes between them.
    struct {
        BITMAPINFOHEADER header;
        Pixel bits[15];
    } packed;
    HBRUSH brush = nullptr;
    // The brush itself does not know this origin. A test has to hand it to the target with
    // SetBrushOrgEx, or At describes a shifted pattern.
    POINT origin{2, 1};
};

TEST_F(RasterOpsTest, EveryRasterOperationFollowsItsTruthTable)
{
    PixelGrid target(33, 11);
    // The source is stored bottom-up and the target top-down, so the blit has to walk the two in
    // opposite row orders.
    PixelGrid source(33, 11, false);
    source.Fill(random_);
    target.Fill(random_);
    const std::vector<Pixel> before = target.Pixels();
    const std::vector<Pixel> from = source.Pixels();
    PatternBrush pattern(random_);
    SelectObject(target.Dc(), pattern.brush);
    SetBrushOrgEx(target.Dc(), pattern.origin.x, pattern.origin.y, nullptr);
    const Clip clip;
    clip.Apply(target.Dc());
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        target.Set(before);
        // The operation's code sits in bits 16 to 23, and the low word is passed as zero. Reading
        // 31 columns from column 2 ends exactly at the source's right edge, 33.
        ASSERT_TRUE(BitBlt(target.Dc(), 0, 0, 31, 11, source.Dc(), 2, 0, DWORD(code) << 16));
        const std::vector<Pixel> after = target.Pixels();
        // Counts mismatches and ends the pixel loops at the third, so that a broken operation
        // reports a few pixels rather than hundreds. EXPECT is used below instead of ASSERT, so
        // the remaining codes still run.
        int wrong = 0;
        for (int y = 0; y < 11 && wrong < 3; ++y) {
            for (int x = 0; x < 33 && wrong < 3; ++x) {
                const std::size_t at = std::size_t(y * 33 + x);
                // The blit reaches column 30 but the clip stops before it, so that column has to
                // keep its old pixel.
                const bool drawn = clip.Contains(x, y) && x < 31 && x + 2 < 33;
                const Pixel expected =
                    drawn ? Rop3(BYTE(code), pattern.At(x, y), from[at + 2], before[at]) : before[at];
                EXPECT_EQ(after[at], expected) << "at " << x << ", " << y;
                wrong += after[at] == expected ? 0 : 1;
            }
        }
    }
}

TEST_F(RasterOpsTest, MaskBltTakesEachPixelsOperationFromItsMaskBit)
{
    PixelGrid target(19, 7);
    PixelGrid source(19, 7);
    source.Fill(random_);
    target.Fill(random_);
    const std::vector<Pixel> before = target.Pixels();
    const std::vector<Pixel> from = source.Pixels();
    BYTE maskBits[7][4];  // rows of 19 bits, padded to 32
    for (auto& row : maskBits) {
        for (BYTE& byte : row) {
            byte = static_cast<BYTE>(random_());
        }
    }
    HBITMAP mask = CreateBitmap(19, 7, 1, 1, maskBits);
    // The leftmost pixel is the highest bit of its byte: x = 10 is in byte 1, shifted down by 5.
    const auto bit = [&](int x, int y) { return (maskBits[y][x / 8] >> (7 - x % 8) & 1) != 0; };
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    SelectObject(target.Dc(), brush);
    struct Case {
        BYTE fore;
        BYTE back;
    };
    // The pairs join operations with different inputs: copying against leaving alone, in both
    // orders, source mixing against inverting, the brush alone against AND, and two codes that
    // depend on pattern, source and destination together.
    for (const Case test : {Case{0xCC, 0xAA}, Case{0x66, 0x55}, Case{0xF0, 0x88}, Case{0xAA, 0xCC}, Case{0xB8, 0x1D}}) {
        SCOPED_TRACE(testing::Message() << int(test.fore) << " / " << int(test.back));
        target.Set(before);
        ASSERT_TRUE(MaskBlt(target.Dc(), 1, 1, 17, 5, source.Dc(), 2, 2, mask, 1, 0,
                            MAKEROP4(DWORD(test.fore) << 16, DWORD(test.back) << 16)));
        const std::vector<Pixel> after = target.Pixels();
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 19; ++x) {
                const std::size_t at = std::size_t(y * 19 + x);
                Pixel expected = before[at];
                if (x >= 1 && x < 18 && y >= 1 && y < 6) {
                    // The rectangle starts at (1, 1) in the target, (1, 0) in the mask and (2, 2)
                    // in the source. Target pixel (1, 1) thus takes mask bit (1, 0) and source
                    // pixel (2, 2), index 2 * 19 + 2 = 40.
                    const BYTE code = bit(x - 1 + 1, y - 1) ? test.fore : test.back;
                    // RGB puts red in the lowest byte, but a 32-bit DIB pixel has it in bits 16 to
                    // 23, so the brush colour reads 0x123456 here. Where the code is 0xAA the
                    // colours stay, yet the top byte is still expected to be cleared.
                    expected = Rop3(code, 0x123456, from[std::size_t((y + 1) * 19 + x + 1)], before[at]);
                }
                ASSERT_EQ(after[at], expected) << "at " << x << ", " << y;
            }
        }
    }
    DeleteObject(brush);
    DeleteObject(mask);
}

// Every kind of brush, copied (FillRect) and mixed in every mode (PaintRgn), against the brush's pixel
// at each point; a transparent hatch leaves its gaps alone.
TEST_F(RasterOpsTest, BrushesPaintTheirPixelsInEveryMixMode)
{
    PixelGrid target(37, 13, false);
    target.Fill(random_);
    const std::vector<Pixel> before = target.Pixels();
    PatternBrush colourPattern(random_);
    const BYTE monoBits[] = {0xA0, 0, 0x40, 0, 0xE0, 0};  // 3 x 3: 101, 010, 111
    HBITMAP mono = CreateBitmap(3, 3, 1, 1, monoBits);
    HBRUSH monoPattern = CreatePatternBrush(mono);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(10, 20, 30));
    HBRUSH solid = CreateSolidBrush(RGB(90, 80, 70));
    // A monochrome pattern has no colours of its own and takes these two from the context. The
    // opaque hatch fills its gaps with the same background colour.
    SetTextColor(target.Dc(), RGB(1, 2, 3));
    SetBkColor(target.Dc(), RGB(200, 100, 50));
    const POINT origin = colourPattern.origin;
    SetBrushOrgEx(target.Dc(), origin.x, origin.y, nullptr);
    const Clip clip;
    clip.Apply(target.Dc());
    struct Brush {
        const char* name;
        HBRUSH handle;
        int background;  // OPAQUE or TRANSPARENT
        std::function<bool(int, int, Pixel&)> at;  // false for a gap
    };
    // The colours in these functions are written as DIB pixels, red highest: RGB(90, 80, 70) is
    // 0x5A5046 and RGB(200, 100, 50) is 0xC86432.
    const Brush brushes[] = {
        {"solid", solid, OPAQUE, [](int, int, Pixel& pixel) { return pixel = 0x5A5046, true; }},
        {"colour pattern", colourPattern.brush, OPAQUE,
         [&](int x, int y, Pixel& pixel) { return pixel = colourPattern.At(x, y), true; }},
        {"monochrome pattern", monoPattern, OPAQUE,
         [&](int x, int y, Pixel& pixel) {
             const int column = Wrap(x - origin.x, 3);
             // Each bitmap row is padded to 16 bits, hence the factor 2. At (0, 0) the row is 2
             // and the column 1, and 0xE0 has that bit set, so the background colour is expected.
             const bool one = monoBits[2 * Wrap(y - origin.y, 3)] >> (7 - column) & 1;
             pixel = one ? 0xC86432 : 0x010203;  // 1 bits the background colour, 0 bits the text colour
             return true;
         }},
        {"opaque hatch", hatch, OPAQUE,
         [&](int x, int y, Pixel& pixel) {
             // The cross repeats in cells of 8 x 8 whose first row and column are the lines. From
             // the origin (2, 1) the lines inside the clip are columns 2, 10, 18 and 26 and rows 1
             // and 9.
             pixel = Wrap(x - origin.x, 8) == 0 || Wrap(y - origin.y, 8) == 0 ? 0x0A141E : 0xC86432;
             return true;
         }},
        {"transparent hatch", hatch, TRANSPARENT,
         [&](int x, int y, Pixel& pixel) {
             pixel = 0x0A141E;
             return Wrap(x - origin.x, 8) == 0 || Wrap(y - origin.y, 8) == 0;
         }},
    };
    // The region and the rectangle overhang the target on all four sides, so that only the clip
    // and the bitmap's edges limit what is painted.
    HRGN everything = CreateRectRgn(-5, -5, 50, 50);
    const RECT all{-5, -5, 50, 50};
    for (const Brush& brush : brushes) {
        SetBkMode(target.Dc(), brush.background);
        SelectObject(target.Dc(), brush.handle);
        for (int mode = 0; mode <= R2_WHITE; ++mode) {
            SCOPED_TRACE(testing::Message() << brush.name << ", mode " << mode);
            target.Set(before);
            // From the second brush on, the context still holds R2_WHITE from the end of the
            // previous round. This also checks that FillRect copies whatever mix mode is set.
            if (mode == 0) {
                FillRect(target.Dc(), &all, brush.handle);  // mode 0 here: FillRect, which copies
            } else {
                SetROP2(target.Dc(), mode);
                PaintRgn(target.Dc(), everything);
            }
            const std::vector<Pixel> after = target.Pixels();
            for (int y = 0; y < 13; ++y) {
                for (int x = 0; x < 37; ++x) {
                    const std::size_t at = std::size_t(y * 37 + x);
                    Pixel pixel = 0;
                    const bool painted = clip.Contains(x, y) && brush.at(x, y, pixel);
                    // Painted pixels lose their top byte even under R2_NOP, while clipped pixels
                    // and hatch gaps must keep all 32 bits.
                    const Pixel expected = !painted ? before[at] : Rop2(mode == 0 ? R2_COPYPEN : mode, pixel, before[at]);
                    ASSERT_EQ(after[at], expected) << "at " << x << ", " << y;
                }
            }
        }
    }
    SetROP2(target.Dc(), R2_COPYPEN);
    DeleteObject(everything);
    DeleteObject(solid);
    DeleteObject(hatch);
    DeleteObject(monoPattern);
    DeleteObject(mono);
}

// The source pixels under one destination pixel along an axis, as Blit.h states the rules: the one
// under its centre, or every one it covers when a box mode shrinks.
std::pair<int, int> Covered(int destination, int count, int sourceCount, bool box)
{
    // Shrinking 38 pixels to 5, pixel 0 covers 0 to 6 and pixel 4 covers 30 to 37. Each span
    // starts where the one before ended, so no source pixel is skipped or used twice. The second
    // number is exclusive, and the max states that a span is not empty.
    if (box && sourceCount > count) {
        const int first = destination * sourceCount / count;
        return {first, std::max((destination + 1) * sourceCount / count, first + 1)};
    }
    // The centre of the destination pixel, scaled and rounded down. Growing 12 pixels to 35, pixel
    // 34 gives 69 * 12 / 70 = 11, the last one. With equal counts each pixel maps to itself.
    const int first = (2 * destination + 1) * sourceCount / (2 * count);
    return {first, first + 1};
}

// Both ranges exclude their second number and must not be empty, as the average divides by the
// area. For a single pixel AND, OR and average are all that pixel, so COLORONCOLOR needs no branch
// of its own.
Pixel Combined(const std::vector<Pixel>& pixels, int width, std::pair<int, int> columns, std::pair<int, int> rows, int mode)
{
    std::uint64_t sums[4] = {0, 0, 0, 0};
    // All ones for the AND and zero for the OR leave the first pixel unchanged.
    Pixel both = ~Pixel{0};
    Pixel either = 0;
    for (int y = rows.first; y < rows.second; ++y) {
        for (int x = columns.first; x < columns.second; ++x) {
            const Pixel pixel = pixels[std::size_t(y * width + x)];
            both &= pixel;
            either |= pixel;
            for (int channel = 0; channel < 4; ++channel) {
                sums[channel] += pixel >> (8 * channel) & 0xFF;
            }
        }
    }
    if (mode == BLACKONWHITE) {
        return both;
    }
    if (mode == WHITEONBLACK) {
        return either;
    }
    const std::uint64_t count = std::uint64_t(columns.second - columns.first) * std::uint64_t(rows.second - rows.first);
    Pixel average = 0;
    for (int channel = 0; channel < 4; ++channel) {
        // Adding half the count rounds to the nearest value, halves upwards: a sum of 5 over 2
        // pixels gives 3. The top byte is averaged like the colours.
        average |= Pixel((sums[channel] + count / 2) / count) << (8 * channel);
    }
    return average;
}

TEST_F(RasterOpsTest, StretchingTakesTheSourcePixelsEachDestinationPixelCovers)
{
    PixelGrid source(41, 29, false);
    source.Fill(random_);
    const std::vector<Pixel> from = source.Pixels();
    struct Case {
        int width, height;  // destination extents; negative ones mirror
        int sourceWidth, sourceHeight;  // from (3, 2)
    };
    // Same size, growing, shrinking by whole and by uneven ratios, and growing along one axis
    // while shrinking along the other. The largest source extents, 38 and 27, just reach the edges
    // of the 41 x 29 source from (3, 2).
    const Case cases[] = {
        {33, 23, 33, 23}, {-33, 23, 33, 23}, {33, -23, 33, 23}, {35, 25, 12, 9},  {-35, 25, 12, 9},
        {30, 20, 36, 26}, {17, 13, 34, 26}, {20, 14, 28, 19}, {11, 8, 34, 26},  {-11, 8, 34, 26},
        {5, 3, 38, 27},   {13, 25, 37, 5},  {33, 9, 7, 26},
    };
    PixelGrid target(40, 30);
    target.Fill(random_);
    const std::vector<Pixel> before = target.Pixels();
    for (const int mode : {COLORONCOLOR, HALFTONE, BLACKONWHITE, WHITEONBLACK}) {
        SetStretchBltMode(target.Dc(), mode);
        for (const Case& test : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ": " << test.width << " x " << test.height << " from "
                                            << test.sourceWidth << " x " << test.sourceHeight);
            target.Set(before);
            // Mirrored extents run from the far side, so that every case lands at (2, 1) too.
            const int width = std::abs(test.width);
            const int height = std::abs(test.height);
            ASSERT_TRUE(StretchBlt(target.Dc(), test.width < 0 ? 2 + width : 2, test.height < 0 ? 1 + height : 1,
                                   test.width, test.height, source.Dc(), 3, 2, test.sourceWidth, test.sourceHeight,
                                   SRCCOPY));
            const std::vector<Pixel> after = target.Pixels();
            const int left = 2;
            const int top = 1;
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 40; ++x) {
                    const std::size_t at = std::size_t(y * 40 + x);
                    Pixel expected = before[at];
                    if (x >= left && x < left + width && y >= top && y < top + height) {
                        // The distance from where the blit starts, counted against x when
                        // mirrored. At width -11 the blit starts from 13, so column 12 is step 0
                        // and column 2 is step 10.
                        const int i = test.width < 0 ? left + width - 1 - x : x - left;
                        const int j = test.height < 0 ? top + height - 1 - y : y - top;
                        // Each axis decides for itself: 33 x 9 from 7 x 26 takes single columns
                        // but averages or combines several rows.
                        auto columns = Covered(i, width, test.sourceWidth, mode != COLORONCOLOR);
                        auto rows = Covered(j, height, test.sourceHeight, mode != COLORONCOLOR);
                        columns = {columns.first + 3, columns.second + 3};
                        rows = {rows.first + 2, rows.second + 2};
                        expected = Combined(from, 41, columns, rows, mode);
                    }
                    ASSERT_EQ(after[at], expected) << "at " << x << ", " << y;
                }
            }
        }
    }
}

// Source rectangles at the ends of the int range draw nothing and leave the destination as it was (a
// metafile may ask for them).
TEST_F(RasterOpsTest, SourcesBeyondTheIntRangeLeaveTheDestinationAlone)
{
    PixelGrid source(9, 5);
    source.Fill(random_);
    PixelGrid target(9, 5);
    target.Fill(random_);
    const std::vector<Pixel> before = target.Pixels();
    constexpr int Least = std::numeric_limits<int>::min();
    constexpr int Most = std::numeric_limits<int>::max();
    struct Case {
        int x, width;  // of the source, across
        int destinationWidth;
    };
    for (const int mode : {COLORONCOLOR, HALFTONE}) {
        SetStretchBltMode(target.Dc(), mode);
        // The sources start at or near an end of the int range, and several have a far edge that
        // no int can hold, such as Most + 7. Adding start and width in int would overflow.
        for (const Case test : {Case{Least, 4, 8}, Case{Least + 2, -5, 8}, Case{Least, -1, -8}, Case{Most, 7, 8},
                                Case{Most - 3, 6, -8}, Case{Most, -Most, 3}}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", from " << test.x << " over " << test.width);
            const int x = test.destinationWidth < 0 ? 8 : 0;
            ASSERT_TRUE(StretchBlt(target.Dc(), x, 0, test.destinationWidth, 5, source.Dc(), test.x, 0, test.width, 5,
                                   SRCCOPY));
            // A width of -Most from Most runs back to column 0 and so crosses the real source.
            // That case may draw, and only the call's success is checked.
            if (test.width != -Most) {
                EXPECT_EQ(target.Pixels(), before);
            }
        }
    }
}

// Per channel, with the constant alpha k: without AC_SRC_ALPHA (s * k + d * (255 - k)) / 255; with
// it s' = s * k / 255 and a' = a * k / 255, then min(s' + d * (255 - a') / 255, 255); each rounded.
Pixel Blended(Pixel s, Pixel d, BYTE constant, bool perPixel)
{
    // Rounds to the nearest whole number: 127 gives 0 and 128 gives 1. As 255 is odd there are no
    // ties.
    const auto divide = [](unsigned value) { return (value + 127) / 255; };
    Pixel result = 0;
    const unsigned alpha = divide((s >> 24) * constant);
    for (int channel = 0; channel < 4; ++channel) {
        const unsigned sc = s >> (8 * channel) & 0xFF;
        const unsigned dc = d >> (8 * channel) & 0xFF;
        // With per-pixel alpha the two products are rounded separately and then added; with the
        // constant alone the sum is rounded once. For s = 10, d = 20 and k = 77 the latter is (770
        // + 3560) / 255, rounded to 17. The cap matters when a colour exceeds its alpha: 200 over
        // 200 with alpha 0 and k = 255 would be 400.
        const unsigned mixed = perPixel ? std::min(divide(sc * constant) + divide(dc * (255 - alpha)), 255u)
                                        : divide(sc * constant + dc * (255 - constant));
        result |= Pixel(mixed) << (8 * channel);
    }
    return result;
}

TEST_F(RasterOpsTest, AlphaBlendFollowsItsFormulaOnBitmapsAndWindows)
{
    PixelGrid source(31, 17, false);
    std::vector<Pixel> pixels;
    for (int k = 0; k < 31 * 17; ++k) {
        // Premultiplied mostly, some not (the sums saturate), some fully transparent or opaque.
        const Pixel alpha = k % 7 == 0 ? 0 : k % 5 == 0 ? 255 : random_() % 256;
        Pixel pixel = alpha << 24;
        for (int channel = 0; channel < 3; ++channel) {
            // The modulus alpha + 1 keeps a colour no larger than its alpha, as premultiplied
            // pixels need, and stays valid at alpha 0, where it gives 0. Every eleventh pixel
            // ignores the limit.
            pixel |= (k % 11 == 0 ? random_() % 256 : random_() % (alpha + 1)) << (8 * channel);
        }
        pixels.push_back(pixel);
    }
    source.Set(pixels);
    PixelGrid target(29, 15);
    target.Fill(random_);
    const std::vector<Pixel> before = target.Pixels();
    detail::Surface window(29, 15);
    HDC windowDc = detail::CreateSurfaceDC(window, POINT{0, 0}, std::nullopt);
    struct Case {
        BYTE constant;
        bool perPixel;
        int width, height;  // of the source rectangle from (1, 1), drawn on 27 x 13 at (1, 1)
    };
    // The source sizes cover a one-to-one copy, shrinking and growing. A constant of 0 with
    // per-pixel alpha makes both source terms zero, so the destination should come through
    // unchanged.
    for (const Case test : {Case{255, true, 27, 13}, Case{100, true, 27, 13}, Case{0, true, 27, 13},
                            Case{77, false, 27, 13}, Case{255, true, 30, 15}, Case{130, true, 11, 7},
                            Case{200, false, 30, 15}}) {
        SCOPED_TRACE(testing::Message() << int(test.constant) << (test.perPixel ? " per pixel, " : " constant, ")
                                        << test.width << " x " << test.height);
        BLENDFUNCTION blend;
        blend.SourceConstantAlpha = test.constant;
        blend.AlphaFormat = test.perPixel ? AC_SRC_ALPHA : 0;
        target.Set(before);
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 29; ++x) {
                // The surface starts from the same colours as the bitmap but with a zero top byte,
                // matching the starting value of onWindow below.
                window.SetPixel(x, y, before[std::size_t(y * 29 + x)] & Colour);
            }
        }
        ASSERT_TRUE(AlphaBlend(target.Dc(), 1, 1, 27, 13, source.Dc(), 1, 1, test.width, test.height, blend));
        ASSERT_TRUE(AlphaBlend(windowDc, 1, 1, 27, 13, source.Dc(), 1, 1, test.width, test.height, blend));
        const std::vector<Pixel> after = target.Pixels();
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 29; ++x) {
                const std::size_t at = std::size_t(y * 29 + x);
                Pixel onBitmap = before[at];
                Pixel onWindow = before[at] & Colour;
                if (x >= 1 && x < 28 && y >= 1 && y < 14) {
                    // Unlike the box modes of StretchBlt, blending is held to one source pixel
                    // under each centre even when it shrinks 30 columns to 27, so only the first
                    // number of the span is used.
                    const int column = 1 + Covered(x - 1, 27, test.width, false).first;
                    const int row = 1 + Covered(y - 1, 13, test.height, false).first;
                    const Pixel s = pixels[std::size_t(row * 31 + column)];
                    onBitmap = Blended(s, onBitmap, test.constant, test.perPixel);
                    onWindow = Blended(s, onWindow, test.constant, test.perPixel) & Colour;  // a window keeps no alpha
                }
                ASSERT_EQ(after[at], onBitmap) << "bitmap at " << x << ", " << y;
                ASSERT_EQ(window.Pixel(x, y), onWindow) << "window at " << x << ", " << y;
            }
        }
    }
    DeleteDC(windowDc);
}

}  // namespace

/*
 * Checks how hatch, monochrome and DIB pattern brushes tile, by painting a small canvas and
 * comparing its rows as strings of colour letters. The fixture fixes the canvas size and fills the
 * whole of it through one helper, so the tests differ in the brush and in the context state around
 * it: brush origin, background colour and mode, text colour. That state stays in the shared
 * context from one paint to the next, so the order of calls within a test matters.
 */
#include "platform/gdi/Brush.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace win;
using wintest::Red;
using wintest::Blue;

class BrushTest : public wintest::CanvasTest {
protected:
    // Set in the constructor because gtest runs it before SetUp.
    BrushTest() { width_ = 10; height_ = 3; }
    void Paint(HBRUSH brush)
    {
        const RECT all{0, 0, width_, height_};
        FillRect(dc_, &all, brush);
    }
};

TEST_F(BrushTest, HatchesAlignToTheBrushOrigin)
{
    HBRUSH vertical = CreateHatchBrush(HS_VERTICAL, Red);
    SetBkColor(dc_, Blue);
    Paint(vertical);
    // Lines repeat every 8 pixels from the origin, so 10 columns show two, at 0 and 8.
    EXPECT_EQ(Read()[0], "rbbbbbbbrb");
    SetBrushOrgEx(dc_, 3, 0, nullptr);
    Paint(vertical);
    EXPECT_EQ(Read()[0], "bbbrbbbbbb");
    SetBrushOrgEx(dc_, -6, 0, nullptr);
    Paint(vertical);
    // -6 + 8 = 2; the line after that falls on column 10, outside the canvas.
    EXPECT_EQ(Read()[0], "bbrbbbbbbb") << "negative origins wrap";

    SetBrushOrgEx(dc_, 0, 0, nullptr);
    HBRUSH diagonal = CreateHatchBrush(HS_FDIAGONAL, Red);
    // Black goes down first: transparent mode leaves the gaps as they are, and the earlier blue
    // would still show in them.
    Clear(RGB(0, 0, 0));
    SetBkMode(dc_, TRANSPARENT);
    Paint(diagonal);
    EXPECT_EQ(Read(), (wintest::Picture{"r.......r.", ".r.......r", "..r......."})) << "transparent gaps";
    LOGBRUSH record;
    ASSERT_EQ(GetObject(diagonal, sizeof(record), &record), static_cast<int>(sizeof(LOGBRUSH)));
    EXPECT_EQ(record.lbStyle, BS_HATCHED);
    EXPECT_EQ(record.lbHatch, static_cast<ULONG_PTR>(HS_FDIAGONAL));
    // The hatch styles run from 0 to 5, so 6 is the first value out of range.
    EXPECT_EQ(CreateHatchBrush(6, Red), nullptr);
    DeleteObject(vertical);
    DeleteObject(diagonal);
}

// A memory context that draws a picture for a finer device answers that resolution and draws hatches at
// its scale: at 300 dpi the lines stand 25 pixels apart and are 3 wide. A resolution below 1 or a handle
// that is no memory context is refused.
TEST_F(BrushTest, AMemoryContextForAFinerDeviceDrawsHatchesAtItsScale)
{
    HDC fine = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(fine, 60, 1);
    SelectObject(fine, bitmap);
    ASSERT_TRUE(SetMemoryDCResolution(fine, 300));
    EXPECT_EQ(GetDeviceCaps(fine, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(fine, LOGPIXELSY), 300);
    HBRUSH vertical = CreateHatchBrush(HS_VERTICAL, Red);
    SetBkColor(fine, Blue);
    const RECT all{0, 0, 60, 1};
    FillRect(fine, &all, vertical);
    // The period of 8 becomes 8 * 300 / 96 = 25, and a line of 1 becomes 3.125, drawn as 3. Two
    // periods, a third line and 7 gap pixels make up the 60 columns.
    const std::string period = "rrr" + std::string(22, 'b');
    EXPECT_EQ(wintest::ReadPicture(fine, 60, 1)[0], period + period + "rrr" + std::string(7, 'b'));

    for (const auto& [dc, dpi] : {std::pair{fine, 0}, std::pair{fine, -96}, std::pair{HDC(nullptr), 300}}) {
        // Cleared each round, or the code from the previous refusal would satisfy the check.
        SetLastError(0);
        EXPECT_FALSE(SetMemoryDCResolution(dc, dpi)) << dpi;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << dpi;
    }
    EXPECT_EQ(GetDeviceCaps(fine, LOGPIXELSX), 300);
    DeleteDC(fine);
    DeleteObject(bitmap);
    DeleteObject(vertical);
}

TEST_F(BrushTest, MonochromePatternsTakeTheTextAndBackgroundColours)
{
    const BYTE bits[] = {0x80, 0};  // 1 0
    HBITMAP pattern = CreateBitmap(2, 1, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);  // the brush keeps a copy
    SetTextColor(dc_, Red);
    SetBkColor(dc_, Blue);
    Paint(brush);
    // A 1 bit takes the background colour and a 0 bit the text colour, with the high bit leftmost.
    EXPECT_EQ(Read()[1], "brbrbrbrbr");
    SetBrushOrgEx(dc_, 1, 0, nullptr);
    Paint(brush);
    EXPECT_EQ(Read()[1], "rbrbrbrbrb");
    DeleteObject(brush);
}

TEST_F(BrushTest, DibPatternsKeepTheirRowOrder)
{
    // A 1 x 2 pattern, red above blue, stored bottom-up (positive height) and top-down (negative).
    struct PackedDib {
        BITMAPINFOHEADER header;
        // The pixels must follow the header directly, as 32-bit BI_RGB has no colour table between
        // them.
        std::uint32_t rows[2];
    };
    for (const bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        PackedDib dib{};
        dib.header.biSize = sizeof(BITMAPINFOHEADER);
        dib.header.biWidth = 1;
        dib.header.biHeight = topDown ? -2 : 2;
        dib.header.biPlanes = 1;
        dib.header.biBitCount = 32;
        dib.header.biCompression = BI_RGB;
        dib.rows[topDown ? 0 : 1] = 0xFF0000;  // red
        dib.rows[topDown ? 1 : 0] = 0x0000FF;  // blue
        HBRUSH brush = CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
        ASSERT_NE(brush, nullptr);
        Paint(brush);
        EXPECT_EQ(Read()[0], "rrrrrrrrrr");
        EXPECT_EQ(Read()[1], "bbbbbbbbbb");
        DeleteObject(brush);
    }
}

}  // namespace

// Enhanced metafiles: what the recorder writes plays back to the pixels of drawing directly, scaled
// playback matches drawing at scaled coordinates, enumeration shows the text records, and damaged files
// are refused.

#include "platform/metafile/EmfRecorder.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/metafile/EnhMetaFile.h"

#include "platform/rtl/CodePage.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/DrawText.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdiplus/GdiPlusBrush.h"
#include "platform/gdiplus/GdiPlusGraphics.h"
#include "platform/gdiplus/ImageList.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/Pen.h"
#include "platform/imaging/PictureFormat.h"
#include "platform/gdi/Shapes.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "platform/wintypes/LogFont.h"

#include "tests/platform/metafile/MetafileFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace win;

// The size of the picture in pixels. Record frames a picture to this size, so playing it into a
// rectangle of kWidth by kHeight is one to one, also on a smaller canvas, where the rest is cut
// off.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A memory context over a black 32-bit bitmap.
struct Canvas {
    Canvas(int width, int height) : width(width), height(height)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        // The context goes first, because the bitmap is still selected into it.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Row by row from the top, so pixel (x, y) is at y * width + x, which the tests use to pick
    // single pixels. Reading goes through the context, so a clip or an origin left set on it would
    // change what is read.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels.push_back(GetPixel(dc, x, y));
            }
        }
        return pixels;
    }
    int width;
    int height;
    HDC dc;
    HBITMAP bitmap;
};

// Where two pictures differ first, for a readable failure.
std::string FirstDifference(const std::vector<COLORREF>& expected, const std::vector<COLORREF>& actual, int width)
{
    // The second picture must have at least as many pixels as the first. With a width of 160,
    // index 165 is reported as (5, 1).
    for (std::size_t index = 0; index < expected.size(); ++index) {
        if (expected[index] != actual[index]) {
            return "first difference at (" + std::to_string(index % width) + ", " + std::to_string(index / width) + ")";
        }
    }
    return "same";
}

// The sources the scene blits from: a colour picture, a premultiplied one with alpha and a monochrome one.
struct Sources {
    // Builds the three pictures in turn: the colour canvas, the 6 by 6 bitmap with alpha and the
    // image list, which gets a copy of the colour picture.
    Sources() : colour(8, 8), alpha(CreateCompatibleDC(nullptr))
    {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Every third diagonal is magenta, the colour that TransparentBlt and the image
                // list leave out. The other pixels have blue 200, so none of them can be taken for
                // it.
                SetPixel(colour.dc, x, y, (x + y) % 3 == 0 ? RGB(255, 0, 255) : RGB(x * 30, y * 30, 200));
            }
        }
        BITMAPINFO info;
        info.bmiHeader.biWidth = 6;
        // A negative height puts the top row first in memory.
        info.bmiHeader.biHeight = -6;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        alphaBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* pixels = static_cast<std::uint32_t*>(bits);
        for (int index = 0; index < 36; ++index) {
            const std::uint32_t a = index % 2 ? 0xFF : 0x80;
            // Premultiplied means that no colour value may exceed its alpha. Index 2 has alpha
            // 128, red 128 * 14 / 255 = 7 and green 64; index 1 has alpha 255, red 7 and green
            // 127.
            pixels[index] = (a << 24) | ((a * (index * 7 % 256) / 255) << 16) | ((a / 2) << 8);
        }
        SelectObject(alpha, alphaBitmap);
        images = ImageList_Create(8, 8, ILC_COLOR32 | ILC_MASK, 1, 1);
        // A copy, because the colour bitmap itself stays selected into its canvas. The temporary
        // context is deleted before the copy is added, so the copy is selected nowhere by then.
        HBITMAP picture = CreateCompatibleBitmap(colour.dc, 8, 8);
        HDC copy = CreateCompatibleDC(nullptr);
        SelectObject(copy, picture);
        BitBlt(copy, 0, 0, 8, 8, colour.dc, 0, 0, SRCCOPY);
        DeleteDC(copy);
        ImageList_AddMasked(images, picture, RGB(255, 0, 255));
        DeleteObject(picture);
    }
    ~Sources()
    {
        // The alpha context is deleted before its bitmap; the colour canvas cleans up after itself
        // once this body has run.
        ImageList_Destroy(images);
        DeleteDC(alpha);
        DeleteObject(alphaBitmap);
    }
    Canvas colour;
    HDC alpha;
    HBITMAP alphaBitmap = nullptr;
    HIMAGELIST images = nullptr;
};

// A 1-bit bitmap of the check pattern of 8 x 8 cells, each k pixels square, rows word-aligned.
HBITMAP CheckMask(int k)
{
    const int size = 8 * k;
    // Rounds a row up to whole 16-bit words: 8 pixels give (8 + 15) / 16 = 1 word, 2 bytes, and 24
    // pixels give 2 words, 4 bytes.
    const int rowBytes = (size + 15) / 16 * 2;
    std::vector<std::uint8_t> bits(std::size_t(rowBytes * size), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Dividing by k first makes the k pixels of a cell share one value, so the pattern
            // grows without changing. The leftmost pixel is the highest bit of its byte: x 9 sets
            // 0x40 in the second byte.
            if ((x / k + 2 * (y / k)) % 3 != 0) {
                bits[std::size_t(y * rowBytes + x / 8)] |= std::uint8_t(0x80 >> (x % 8));
            }
        }
    }
    return CreateBitmap(size, size, 1, 1, bits.data());
}

// MaskBlt from the colour source and a check mask, both enlarged k times, from inside both.
void MaskedBlit(HDC dc, const Sources& sources, int k)
{
    // The source is enlarged too, because MaskBlt does not stretch: its origin in the source has
    // to scale with k as the target does.
    Canvas source(8 * k, 8 * k);
    StretchBlt(source.dc, 0, 0, 8 * k, 8 * k, sources.colour.dc, 0, 0, 8, 8, SRCCOPY);
    HBITMAP mask = CheckMask(k);
    // The mask is read from (k, 2k) for 7k by 6k pixels, which ends exactly at its edge of 8k both
    // ways. Where a mask bit is 1 the source is copied, where it is 0 the target is inverted.
    EXPECT_TRUE(MaskBlt(dc, 72 * k, 36 * k, 7 * k, 6 * k, source.dc, k, 0, mask, k, 2 * k, MAKEROP4(SRCCOPY, DSTINVERT)));
    DeleteObject(mask);
}

// Draws every kind of call the recorder records, every coordinate, width, height and advance times k.
// Calls whose pixels do not scale with their coordinates (single pixels, one-pixel edges and frames,
// natural text advances) only when exact is set.
void DrawScene(HDC dc, const Sources& sources, int k, bool exact)
{
    // The background mode is still opaque here, so the gaps of hatched brushes are filled with
    // this colour until the mode changes for the clipped text.
    SetBkColor(dc, RGB(0, 0, 128));
    struct PenCase {
        int style, width;
        COLORREF colour;
    };
    const PenCase pens[] = {{PS_SOLID, 1, RGB(255, 0, 0)},  {PS_DASH, 1, RGB(0, 255, 0)},       {PS_DOT, 0, RGB(0, 0, 255)},
                            {PS_SOLID, 3, RGB(255, 255, 0)}, {PS_INSIDEFRAME, 4, RGB(0, 255, 255)}};
    int row = 4;
    for (const PenCase& pen : pens) {
        // A width of 0 stays 0 at any k and means a line one pixel wide.
        HPEN handle = CreatePen(pen.style, pen.width * k, pen.colour);
        HGDIOBJ old = SelectObject(dc, handle);
        MoveToEx(dc, 4 * k, row * k, nullptr);
        LineTo(dc, 40 * k, (row + 3) * k);
        const POINT line[] = {{44 * k, row * k}, {60 * k, (row + 4) * k}, {70 * k, row * k}};
        Polyline(dc, line, 3);
        // The former pen goes back in before the new one is deleted, since a selected object must
        // not be deleted.
        SelectObject(dc, old);
        DeleteObject(handle);
        // Counted without k, which is applied where the row is used: the five pens start at 4, 10,
        // 16, 22 and 28, above the styled line at 36.
        row += 6;
    }
    const LOGBRUSH flat{BS_SOLID, RGB(255, 255, 255), 0};
    // The lengths of the dash and of the gap, in the unit of the pen's width, so they scale along
    // with it.
    const DWORD dashes[] = {DWORD(4 * k), DWORD(2 * k)};
    HPEN user = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, DWORD(2 * k), &flat, 2, dashes);
    SelectObject(dc, user);
    MoveToEx(dc, 4 * k, 36 * k, nullptr);
    const POINT to[] = {{30 * k, 36 * k}, {30 * k, 44 * k}};
    // Starts at the position set by MoveToEx, so two points give two lines.
    PolylineTo(dc, to, 2);

    // Brushes: solid, hatched and pattern, on every shape.
    HBRUSH solid = CreateSolidBrush(RGB(0, 128, 0));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(255, 128, 0));
    HBRUSH pattern = CreatePatternBrush(sources.colour.bitmap);
    HPEN outline = CreatePen(PS_SOLID, 2 * k, RGB(200, 200, 200));
    SelectObject(dc, outline);
    SelectObject(dc, solid);
    Rectangle(dc, 80 * k, 4 * k, 100 * k, 20 * k);
    SelectObject(dc, hatch);
    Ellipse(dc, 104 * k, 4 * k, 126 * k, 20 * k);
    SelectObject(dc, pattern);
    RoundRect(dc, 130 * k, 4 * k, 156 * k, 22 * k, 8 * k, 8 * k);
    SelectObject(dc, solid);
    Pie(dc, 80 * k, 24 * k, 100 * k, 44 * k, 100 * k, 24 * k, 80 * k, 44 * k);
    Chord(dc, 104 * k, 24 * k, 126 * k, 44 * k, 126 * k, 30 * k, 104 * k, 30 * k);
    Arc(dc, 130 * k, 24 * k, 156 * k, 44 * k, 156 * k, 34 * k, 130 * k, 24 * k);
    // The star crosses itself, so the two modes differ in its middle: ALTERNATE leaves it open and
    // WINDING fills it.
    for (const int mode : {ALTERNATE, WINDING}) {
        SetPolyFillMode(dc, mode);
        const int left = (mode == ALTERNATE ? 4 : 40) * k;
        const POINT star[] = {{left + 15 * k, 48 * k}, {left + 24 * k, 74 * k}, {left, 58 * k}, {left + 30 * k, 58 * k},
                              {left + 6 * k, 74 * k}};
        Polygon(dc, star, 5);
    }
    // As polygons these are two triangles. The polyline call below takes two points for each line,
    // so it uses the first four and leaves the last two.
    const POINT twice[] = {{80 * k, 50 * k}, {96 * k, 50 * k}, {88 * k, 62 * k}, {100 * k, 50 * k}, {116 * k, 50 * k},
                           {108 * k, 62 * k}};
    const int counts[] = {3, 3};
    PolyPolygon(dc, twice, counts, 2);
    const DWORD lineCounts[] = {2, 2};
    PolyPolyline(dc, twice, lineCounts, 2);
    // A monochrome pattern paints in the text and background colours of the moment.
    const WORD checks[] = {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33};
    // One word for each row of eight pixels, of which the first byte in memory holds the pixels.
    HBITMAP checkBits = CreateBitmap(8, 8, 1, 1, checks);
    HBRUSH checked = CreatePatternBrush(checkBits);
    DeleteObject(checkBits);
    // Restoring brings back both colours and the former brush in one step, which also frees the
    // patterned brush for deletion.
    SaveDC(dc);
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    SelectObject(dc, checked);
    Ellipse(dc, 80 * k, 64 * k, 118 * k, 78 * k);
    RestoreDC(dc, -1);
    DeleteObject(checked);

    // Regions: fill, frame and paint.
    HRGN region = CreateRectRgn(120 * k, 50 * k, 140 * k, 60 * k);
    HRGN more = CreateRectRgn(130 * k, 56 * k, 156 * k, 70 * k);
    // The two rectangles overlap, so the union is one shape with corners that a mere bounding box
    // would not have.
    CombineRgn(region, region, more, RGN_OR);
    FillRgn(dc, region, hatch);
    // The frame is 2k wide at the sides and k high at top and bottom, so exchanged values would
    // show.
    FrameRgn(dc, region, solid, 2 * k, 1 * k);
    // Moved down by 16k the shape still reaches into rows 66k to 70k of its first place, so the
    // XOR painting has drawn pixels to combine with as well as untouched ones.
    OffsetRgn(region, 0, 16 * k);
    SetROP2(dc, R2_XORPEN);
    PaintRgn(dc, region);
    // Put back, or the shapes that follow would be combined with the picture instead of covering
    // it.
    SetROP2(dc, R2_COPYPEN);

    // Blits.
    BitBlt(dc, 4 * k, 80 * k, 8 * k, 8 * k, nullptr, 0, 0, PATCOPY);
    // The two directions are enlarged by different factors, 2 and 1.5, so one factor used for both
    // would show.
    StretchBlt(dc, 16 * k, 80 * k, 16 * k, 12 * k, sources.colour.dc, 0, 0, 8, 8, SRCCOPY);
    StretchBlt(dc, 36 * k, 80 * k, 8 * k, 8 * k, sources.colour.dc, 0, 0, 8, 8, SRCINVERT);
    TransparentBlt(dc, 48 * k, 80 * k, 16 * k, 16 * k, sources.colour.dc, 0, 0, 8, 8, RGB(255, 0, 255));
    // The constant alpha of 200 applies on top of the alpha that each source pixel has.
    AlphaBlend(dc, 68 * k, 80 * k, 12 * k, 12 * k, sources.alpha, 0, 0, 6, 6, BLENDFUNCTION{AC_SRC_OVER, 0, 200, AC_SRC_ALPHA});
    BITMAPINFO info;
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 4;
    info.bmiHeader.biBitCount = 24;
    // Four pixels of three bytes make rows of 12 bytes, already a multiple of four, so no padding
    // is needed: 4 * 12 = 48.
    std::uint8_t bits[48];
    for (int index = 0; index < 48; ++index) {
        // The cast keeps the low byte: index 7 gives 259, stored as 3.
        bits[index] = static_cast<std::uint8_t>(index * 37);
    }
    StretchDIBits(dc, 84 * k, 80 * k, 12 * k, 8 * k, 0, 0, 4, 4, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    MaskedBlit(dc, sources, k);
    const TRIVERTEX corners[] = {{100 * k, 80 * k, 0xFF00, 0, 0, 0}, {120 * k, 90 * k, 0, 0, 0xFF00, 0}};
    const GRADIENT_RECT shade{0, 1};
    GradientFill(dc, corners, 2, &shade, 1, GRADIENT_FILL_RECT_H);

    // Text: opaque and clipped rectangles, an advance array, in a font whose height scales.
    LOGFONT logFont;
    logFont.lfHeight = -11 * k;
    logFont.lfFaceName = "Arial";
    HFONT font = CreateFontIndirect(&logFont);
    SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    const std::u16string text = u"Metafile";
    // With stated advances the eight characters take 8 * 7k = 56k pixels, whatever widths the font
    // gives them at that size.
    std::vector<int> dx(text.size(), 7 * k);
    const RECT opaque{100 * k, 94 * k, 150 * k, 108 * k};
    ExtTextOutW(dc, 102 * k, 95 * k, ETO_OPAQUE, &opaque, text.data(), UINT(text.size()), dx.data());
    // Ends at 30k, while the text starts at 4k and is 56k wide, so the clip cuts through the
    // string.
    const RECT clipped{4 * k, 100 * k, 30 * k, 110 * k};
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, 4 * k, 98 * k, ETO_CLIPPED, &clipped, text.data(), UINT(text.size()), dx.data());

    // Saved states, clip rectangles and origins.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, 40 * k, 96 * k, 70 * k, 118 * k);
    ExcludeClipRect(dc, 50 * k, 100 * k, 56 * k, 104 * k);
    // Logical (0, 0) now lies at (40k, 96k). The clip was set before and stays where it is, so the
    // rectangle below, from 36k to 80k across and 96k to 126k down, is cut at the left, at the
    // right and at the bottom.
    SetWindowOrgEx(dc, -40 * k, -96 * k, nullptr);
    SelectObject(dc, solid);
    Rectangle(dc, -4 * k, 0, 40 * k, 30 * k);
    // Goes back to the level that SaveDC returned: the clip, the window origin and the brush
    // change together.
    RestoreDC(dc, saved);
    SetViewportOrgEx(dc, 4 * k, 2 * k, nullptr);
    SetTextColor(dc, RGB(255, 0, 0));
    // The array has eight advances, of which a text of two characters uses the first two.
    ExtTextOutA(dc, 70 * k, 104 * k, 0, nullptr, "Ab", 2, dx.data());
    SetViewportOrgEx(dc, 0, 0, nullptr);

    // The coordinates in this block are not multiplied by k, so it belongs to a scene drawn with k
    // 1.
    if (exact) {
        SetPixel(dc, 158, 118, RGB(1, 2, 3));
        RECT edge{120, 110, 140, 118};
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        const RECT focus{142, 108, 158, 118};
        DrawFocusRect(dc, &focus);
        const RECT inverted{150, 40, 158, 48};
        InvertRect(dc, &inverted);
        RECT box{4, 112, 60, 120};
        SetTextColor(dc, RGB(0, 255, 0));
        DrawTextW(dc, u"&Draw", -1, &box, DT_SINGLELINE);
        TextOutW(dc, 110, 112, u"ab", 2);
        const int stops[] = {30};
        // A single tab stop is repeated, so the tabs go to multiples of 30 from the origin 20
        // passed last.
        TabbedTextOutW(dc, 20, 60, u"a\tb\tc", 5, 1, stops, 20);
        ImageList_Draw(sources.images, 0, dc, 140, 60, ILD_TRANSPARENT);
        RECT check{140, 74, 153, 87};
        DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
        RECT arrow{124, 74, 138, 88};
        DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLUP);
        gdiplus::GpGraphics* graphics = nullptr;
        gdiplus::GpSolidFill* fill = nullptr;
        gdiplus::GdipCreateFromHDC(dc, &graphics);
        // Alpha 0x80 makes the fill mix with the pixels below it, so its result depends on what
        // was drawn before.
        gdiplus::GdipCreateSolidFill(0x8000FF80, &fill);
        gdiplus::GdipFillRectangleI(graphics, fill, 60, 40, 14, 10);
        gdiplus::GdipDeleteBrush(fill);
        gdiplus::GdipDeleteGraphics(graphics);
    }
    // Stock objects replace the scene's own pen, brush and font, so that none of those is selected
    // when the loop deletes them.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (HGDIOBJ object : std::initializer_list<HGDIOBJ>{user, solid, hatch, pattern, outline, region, more, font}) {
        DeleteObject(object);
    }
}

// Starts GDI+ and the source pictures around each test and offers the steps that the tests share:
// recording a drawing and reading the bytes of a metafile.
class EnhMetaFileTest : public wintest::MetafileLibraryTest {
protected:
    // The frame of a picture of width x height pixels of the display, in 0.01 mm.
    static RECT FrameOf(int width, int height)
    {
        HDC screen = CreateCompatibleDC(nullptr);
        const auto toFrame = [&](int pixels, int size, int resolution) {
            // Millimetres times 100 over pixels gives the frame's unit for one pixel. On a display
            // of 320 mm and 1280 pixels, 160 pixels are 160 * 320 * 100 / 1280 = 4000.
            return LONG(std::llround(double(pixels) * size * 100 / resolution));
        };
        const RECT frame{0, 0, toFrame(width, GetDeviceCaps(screen, HORZSIZE), GetDeviceCaps(screen, HORZRES)),
                         toFrame(height, GetDeviceCaps(screen, VERTSIZE), GetDeviceCaps(screen, VERTRES))};
        DeleteDC(screen);
        return frame;
    }

    // Runs the drawing in a metafile context and closes it; the caller deletes the handle that
    // comes back. Without a file name the picture stays in memory, and with framed false the frame
    // follows from what was drawn.
    static HENHMETAFILE Record(const std::function<void(HDC)>& draw, const char* fileName = nullptr, bool framed = true)
    {
        const RECT frame = FrameOf(kWidth, kHeight);
        // The description is two strings that end with an empty one; the literal's own terminator
        // supplies the last zero.
        HDC dc = CreateEnhMetaFileA(nullptr, fileName, framed ? &frame : nullptr, "test\0scene\0");
        draw(dc);
        return CloseEnhMetaFile(dc);
    }

    static std::string BytesOf(HENHMETAFILE metafile)
    {
        // The first call has no buffer and answers the size, the second fills a string of that
        // size.
        std::string bytes(GetEnhMetaFileBits(metafile, 0, nullptr), '\0');
        GetEnhMetaFileBits(metafile, UINT(bytes.size()), reinterpret_cast<BYTE*>(bytes.data()));
        return bytes;
    }

    void SetUp() override
    {
        MetafileLibraryTest::SetUp();
        gdiplus::GdiplusStartupInput input;
        gdiplus::GdiplusStartup(&token_, &input, nullptr);
        // Made only now, as the pictures need the library running, and released in TearDown before
        // it stops.
        sources_.emplace();
    }
    void TearDown() override
    {
        sources_.reset();
        gdiplus::GdiplusShutdown(token_);
        MetafileLibraryTest::TearDown();
    }

    // Optional, so that the pictures live from SetUp to TearDown and not as long as the fixture
    // object.
    std::optional<Sources> sources_;
    ULONG_PTR token_ = 0;
};

TEST_F(EnhMetaFileTest, WrittenReadAndPlayedGivesThePixelsOfDrawingDirectly)
{
    Canvas direct(kWidth, kHeight);
    DrawScene(direct.dc, *sources_, 1, true);

    testsupport::ScratchFolder folder;
    // The name ends in WMF although the file holds an enhanced metafile, while the format check
    // below is given nothing but the bytes.
    const std::string path = folder.Path("QANTO_EE1.WMF");
    HENHMETAFILE recorded = Record([&](HDC dc) { DrawScene(dc, *sources_, 1, true); }, path.c_str());
    ASSERT_NE(recorded, nullptr);
    const std::string written = testsupport::ReadBytes(path);
    EXPECT_EQ(written, BytesOf(recorded));
    EXPECT_EQ(SniffPictureFormat(written), PictureFormat::Emf);
    // Let go before the file is read, so what is played comes from the file and not from the
    // recording in memory.
    DeleteEnhMetaFile(recorded);

    HENHMETAFILE read = GetEnhMetaFileA(path.c_str());
    ASSERT_NE(read, nullptr);
    Canvas played(kWidth, kHeight);
    const RECT all{0, 0, kWidth, kHeight};
    ASSERT_TRUE(PlayEnhMetaFile(played.dc, read, &all));
    const auto expected = direct.Pixels();
    const auto actual = played.Pixels();
    // At least a quarter of the picture, 4800 pixels, must be drawn on; two black pictures would
    // be equal as well.
    EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](COLORREF pixel) { return pixel != 0; }), kWidth * kHeight / 4);
    EXPECT_TRUE(expected == actual) << FirstDifference(expected, actual, kWidth);
    // The player leaves the target's state as it found it.
    EXPECT_EQ(GetTextColor(played.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetCurrentObject(played.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    DeleteEnhMetaFile(read);
}

// The scene is recorded once at its own size and stretched by the player; the picture to compare
// with is drawn with the coordinates doubled. The fixed-size block is left out, as its pixels
// would not double.
TEST_F(EnhMetaFileTest, PlayedIntoTwiceTheSizeMatchesDrawingEverythingDoubled)
{
    Canvas direct(2 * kWidth, 2 * kHeight);
    DrawScene(direct.dc, *sources_, 2, false);
    HENHMETAFILE recorded = Record([&](HDC dc) { DrawScene(dc, *sources_, 1, false); });
    Canvas played(2 * kWidth, 2 * kHeight);
    const RECT twice{0, 0, 2 * kWidth, 2 * kHeight};
    ASSERT_TRUE(PlayEnhMetaFile(played.dc, recorded, &twice));
    const auto expected = direct.Pixels();
    const auto actual = played.Pixels();
    EXPECT_TRUE(expected == actual) << FirstDifference(expected, actual, 2 * kWidth);
    DeleteEnhMetaFile(recorded);
}

// The result of the played record is also the answer to the enumeration, so a record that fails to
// play ends it.
int PlayEach(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM)
{
    return PlayEnhMetaFileRecord(dc, table, record, UINT(objects));
}

// The type is tested first, so the text record is not played, and the 0 it leads to stops the
// enumeration there.
int StopAtFirstText(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM)
{
    return record->iType != emf::EMR_EXTTEXTOUTW && PlayEnhMetaFileRecord(dc, table, record, UINT(objects));
}

TEST_F(EnhMetaFileTest, OneBitSourcesKeepTheirTwoColours)
{
    // A one-bit source whose 0 bits are not black: a recorded copy must still tell its two colours apart.
    struct {
        // A header with two colours directly behind it, the layout that a one-bit bitmap needs
        // when this is passed as a BITMAPINFO.
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 8;
    info.header.biHeight = -2;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.colours[0] = RGBQUAD{0, 0, 255, 0};  // red
    info.colours[1] = RGBQUAD{255, 0, 0, 0};  // blue
    void* bits = nullptr;
    HBITMAP oneBit = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(oneBit, nullptr);
    // Rows of a DIB are padded to four bytes, so the second row starts at byte 4 although eight
    // pixels fill only one.
    static_cast<BYTE*>(bits)[0] = 0xA5;
    static_cast<BYTE*>(bits)[4] = 0x3C;
    HDC source = CreateCompatibleDC(nullptr);
    SelectObject(source, oneBit);
    const auto draw = [&](HDC dc) { StretchBlt(dc, 2, 2, 16, 4, source, 0, 0, 8, 2, SRCCOPY); };
    Canvas direct(20, 8);
    draw(direct.dc);
    HENHMETAFILE recorded = Record(draw);
    Canvas played(20, 8);
    // The size of the recorded frame, not of the small canvas: a rectangle of 20 by 8 would shrink
    // the picture.
    const RECT all{0, 0, kWidth, kHeight};
    ASSERT_TRUE(PlayEnhMetaFile(played.dc, recorded, &all));
    const auto expected = direct.Pixels();
    // Copied into colour, the 0 bits take the text colour and the 1 bits the background colour.
    EXPECT_NE(std::count(expected.begin(), expected.end(), GetTextColor(direct.dc)), 0);
    EXPECT_NE(std::count(expected.begin(), expected.end(), GetBkColor(direct.dc)), 0);
    EXPECT_TRUE(expected == played.Pixels()) << FirstDifference(expected, played.Pixels(), 20);
    DeleteEnhMetaFile(recorded);
    DeleteDC(source);
    DeleteObject(oneBit);
}

TEST_F(EnhMetaFileTest, EnumeratingAndPlayingEachRecordPlaysTheWholeFile)
{
    HENHMETAFILE recorded = Record([&](HDC dc) { DrawScene(dc, *sources_, 1, true); });
    const RECT all{0, 0, kWidth, kHeight};
    Canvas whole(kWidth, kHeight);
    PlayEnhMetaFile(whole.dc, recorded, &all);
    Canvas each(kWidth, kHeight);
    // Must give the same pixels as playing the file in one call, since the callback plays whatever
    // record it is shown.
    EXPECT_TRUE(EnumEnhMetaFile(each.dc, recorded, PlayEach, 0, &all));
    EXPECT_TRUE(whole.Pixels() == each.Pixels());

    // A callback's 0 stops the enumeration, and what came before it stays drawn.
    Canvas stopped(kWidth, kHeight);
    EXPECT_FALSE(EnumEnhMetaFile(stopped.dc, recorded, StopAtFirstText, 0, &all));
    EXPECT_FALSE(stopped.Pixels() == each.Pixels());
    // (90, 10) lies within the first rectangle of the scene, which is drawn before any text, so it
    // must look the same in both pictures.
    EXPECT_EQ(stopped.Pixels()[std::size_t(10 * kWidth + 90)], each.Pixels()[std::size_t(10 * kWidth + 90)]);

    // Outside an enumeration there is no table to play into.
    const emf::EmrValue mode{{emf::EMR_SETBKMODE, 12}, TRANSPARENT};
    HANDLETABLE table{};
    EXPECT_FALSE(PlayEnhMetaFileRecord(each.dc, &table, reinterpret_cast<const ENHMETARECORD*>(&mode), 1));
    DeleteEnhMetaFile(recorded);
}

TEST_F(EnhMetaFileTest, PlayingKeepsWithinTheTargetsClip)
{
    HENHMETAFILE recorded = Record([](HDC dc) {
        HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        HRGN everything = CreateRectRgn(0, 0, kWidth, kHeight);
        SelectClipRgn(dc, everything);  // the file's clip may not widen the target's
        const RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, white);
        DeleteObject(everything);
    });
    Canvas played(kWidth, kHeight);
    // The target's own clip, 10 by 10 pixels, which must still hold when the file sets a clip of
    // the whole picture.
    IntersectClipRect(played.dc, 10, 10, 20, 20);
    const RECT all{0, 0, kWidth, kHeight};
    PlayEnhMetaFile(played.dc, recorded, &all);
    // Lifted before reading, because GetPixel answers CLR_INVALID outside the clip and the black
    // pixels there could not be checked.
    SelectClipRgn(played.dc, nullptr);
    EXPECT_EQ(GetPixel(played.dc, 15, 15), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(played.dc, 25, 15), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(played.dc, 5, 5), RGB(0, 0, 0));
    DeleteEnhMetaFile(recorded);
}

struct TextFound {
    std::u16string text;
    // Right and bottom name the last pixel inside, not the one after it, so a width is right + 1 -
    // left.
    RECT bounds;
    std::vector<int> advances;
};

// Collects text records into the vector whose address comes in data, and answers 1 to be shown the
// next record.
int CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    if (record->iType == emf::EMR_EXTTEXTOUTW) {
        emf::EmrText text;
        // Copies the fixed part of the record. The string and the advances follow at offsets that
        // count from the start of the record, not from the end of this part.
        std::memcpy(static_cast<void*>(&text), record, sizeof(text));
        TextFound found;
        found.text.resize(text.chars);
        const auto* bytes = reinterpret_cast<const char*>(record);
        // chars counts 16-bit units, so the text takes two bytes for each and the advances four.
        std::memcpy(found.text.data(), bytes + text.offString, text.chars * 2);
        found.advances.resize(text.chars);
        std::memcpy(found.advances.data(), bytes + text.offDx, text.chars * 4);
        found.bounds = RECT{text.bounds.left, text.bounds.top, text.bounds.right, text.bounds.bottom};
        reinterpret_cast<std::vector<TextFound>*>(data)->push_back(found);
    }
    return 1;
}

TEST_F(EnhMetaFileTest, EnumerationShowsTheTextRecordsWithBoundsCoveringTheText)
{
    LOGFONT logFont;
    logFont.lfHeight = -16;
    logFont.lfFaceName = "Arial";
    HFONT font = CreateFontIndirect(&logFont);
    SIZE extent{};
    SIZE spaced{};
    HENHMETAFILE recorded = Record([&](HDC dc) {
        SelectObject(dc, font);
        // Measured inside the recording, in order to compare it with the memory context further
        // down.
        GetTextExtentPoint32W(dc, u"Savings", 7, &extent);
        TextOutW(dc, 20, 30, u"Savings", 7);
        // Adds 3 pixels to each character, so the recorded advances of the second text must
        // contain them for their sum to match its extent.
        SetTextCharacterExtra(dc, 3);
        GetTextExtentPoint32W(dc, u"kWh", 3, &spaced);
        // The point given is now the lower right corner, so the text covers the rectangle from
        // (120 - width, 100 - height) to (120, 100).
        SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
        TextOutW(dc, 120, 100, u"kWh", 3);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
    });
    // The metafile measures as a memory context of its reference device does.
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, font);
    SIZE inMemory{};
    GetTextExtentPoint32W(memory, u"Savings", 7, &inMemory);
    DeleteDC(memory);
    EXPECT_EQ(extent.cx, inMemory.cx);
    EXPECT_EQ(extent.cy, inMemory.cy);
    std::vector<TextFound> found;
    // Without a target context the records are shown to the callback and nothing is drawn.
    ASSERT_TRUE(EnumEnhMetaFile(nullptr, recorded, CollectText, reinterpret_cast<LPARAM>(&found), nullptr));
    ASSERT_EQ(found.size(), 2u);
    struct Case {
        std::u16string text;
        RECT drawn;
    } cases[] = {{u"Savings", {20, 30, 20 + extent.cx, 30 + extent.cy}}, {u"kWh", {120 - spaced.cx, 100 - spaced.cy, 120, 100}}};
    for (std::size_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(found[index].text, cases[index].text);
        const RECT& bounds = found[index].bounds;
        const RECT& drawn = cases[index].drawn;
        EXPECT_LE(bounds.left, drawn.left);
        EXPECT_LE(bounds.top, drawn.top);
        // The recorded edge is the last pixel inside and the expected one is the pixel after it,
        // hence the 1.
        EXPECT_GE(bounds.right, drawn.right - 1);
        EXPECT_GE(bounds.bottom, drawn.bottom - 1);
        int total = 0;
        for (const int advance : found[index].advances) {
            total += advance;
        }
        // The advances alone must add up to the width, or a reader of the file would place the
        // characters differently.
        EXPECT_EQ(total, drawn.right - drawn.left);
    }
    DeleteEnhMetaFile(recorded);
    DeleteObject(font);
}

TEST_F(EnhMetaFileTest, RotatedTextHasBoundsCoveringItsInk)
{
    struct Case {
        // In tenths of a degree, counterclockwise: 900 turns the text upright and 2700 makes it
        // run downwards.
        int escapement;
        UINT align;
    } cases[] = {{900, TA_LEFT | TA_TOP},     {900, TA_RIGHT | TA_BASELINE}, {450, TA_LEFT | TA_TOP},
                 {450, TA_CENTER | TA_BOTTOM}, {2700, TA_LEFT | TA_BASELINE}, {1350, TA_RIGHT | TA_TOP}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.escapement << " align " << test.align);
        LOGFONT logFont;
        logFont.lfHeight = -16;
        logFont.lfEscapement = test.escapement;
        logFont.lfFaceName = "Arial";
        HFONT font = CreateFontIndirect(&logFont);
        const auto draw = [&](HDC dc) {
            SelectObject(dc, font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(255, 255, 255));
            SetTextAlign(dc, test.align);
            TextOutW(dc, 80, 60, u"Savings", 7);
            SelectObject(dc, GetStockObject(SYSTEM_FONT));
        };
        Canvas direct(kWidth, kHeight);
        draw(direct.dc);
        const auto ink = direct.Pixels();

        // With no frame given, the picture is the bounds: played at its size it keeps every pixel.
        HENHMETAFILE recorded = Record(draw, nullptr, false);
        std::vector<TextFound> found;
        EnumEnhMetaFile(nullptr, recorded, CollectText, reinterpret_cast<LPARAM>(&found), nullptr);
        ASSERT_EQ(found.size(), 1u);
        ENHMETAHEADER header;
        GetEnhMetaFileHeader(recorded, sizeof(header), &header);
        const RECT& bounds = found[0].bounds;
        // There is a single drawing call, so the bounds of the whole file are those of its text
        // record.
        EXPECT_EQ(header.rclBounds.left, bounds.left);
        EXPECT_EQ(header.rclBounds.bottom, bounds.bottom);
        // Starts inside out, so the first inked pixel sets the four sides and later ones can only
        // widen them.
        RECT inked{kWidth, kHeight, 0, 0};
        std::string outside;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (ink[std::size_t(y * kWidth + x)] != 0) {
                    inked = RECT{std::min<LONG>(inked.left, x), std::min<LONG>(inked.top, y), std::max<LONG>(inked.right, x),
                                 std::max<LONG>(inked.bottom, y)};
                    // The first pixel outside the bounds is kept for the message; the scan goes on
                    // to find the extent of the ink.
                    if (!(x >= bounds.left && x <= bounds.right && y >= bounds.top && y <= bounds.bottom) && outside.empty()) {
                        outside = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    }
                }
            }
        }
        EXPECT_EQ(outside, "") << "ink outside the bounds";
        // Not much more than the ink either: the cell turned about its corner, a pixel of rounding.
        EXPECT_LE(inked.left - bounds.left, 8);
        EXPECT_LE(inked.top - bounds.top, 8);
        EXPECT_LE(bounds.right - inked.right, 8);
        EXPECT_LE(bounds.bottom - inked.bottom, 8);
        // Both edges belong to the bounds: left 70 and right 89 are 20 pixels.
        const int width = bounds.right + 1 - bounds.left;
        const int height = bounds.bottom + 1 - bounds.top;
        Canvas played(width, height);
        const RECT picture{0, 0, width, height};
        ASSERT_TRUE(PlayEnhMetaFile(played.dc, recorded, &picture));
        std::vector<COLORREF> cut;
        for (int y = bounds.top; y <= bounds.bottom; ++y) {
            for (int x = bounds.left; x <= bounds.right; ++x) {
                // The bounds may reach past the canvas; the pixels there count as black, the
                // colour an untouched target has.
                cut.push_back(x >= 0 && y >= 0 && x < kWidth && y < kHeight ? ink[std::size_t(y * kWidth + x)] : 0);
            }
        }
        const auto shown = played.Pixels();
        EXPECT_TRUE(cut == shown) << FirstDifference(cut, shown, width);
        DeleteEnhMetaFile(recorded);
        DeleteObject(font);
    }
}

TEST_F(EnhMetaFileTest, TabbedTextPlaysAsDrawnWhateverItsAlignment)
{
    LOGFONT logFont;
    logFont.lfHeight = -13;
    logFont.lfFaceName = "Arial";
    HFONT font = CreateFontIndirect(&logFont);
    // Distances from the tab origin, which is the last argument of TabbedTextOutW: with origin 10
    // the stops are at 34 and 66.
    const int stops[] = {24, 56};
    struct Case {
        const char* name;
        std::function<void(HDC)> draw;
    } cases[] = {
        {"TabbedTextOut left", [&](HDC dc) { TabbedTextOutW(dc, 20, 20, u"\tab\tc", 6, 2, stops, 10); }},
        {"TabbedTextOut right", [&](HDC dc) {
             SetTextAlign(dc, TA_RIGHT);
             TabbedTextOutW(dc, 140, 20, u"\tab\tc", 6, 2, stops, 10);
         }},
        {"TabbedTextOut centred", [&](HDC dc) {
             SetTextAlign(dc, TA_CENTER | TA_BASELINE);
             TabbedTextOutW(dc, 80, 40, u"\t\tx", 3, 2, stops, 10);
         }},
        {"TabbedTextOut right, opaque", [&](HDC dc) {
             SetBkMode(dc, OPAQUE);
             SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
             TabbedTextOutW(dc, 150, 60, u"\tkWh", 4, 2, stops, 0);
         }},
        {"TabbedTextOut left, opaque", [&](HDC dc) {
             SetBkMode(dc, OPAQUE);
             TabbedTextOutW(dc, 10, 60, u"\tkWh\t1", 6, 2, stops, 0);
         }},
        {"TabbedTextOut of tabs only, opaque", [&](HDC dc) {
             SetBkMode(dc, OPAQUE);
             TabbedTextOutW(dc, 10, 40, u"\t\t", 2, 2, stops, 0);
             // Text after the tabs, to show that what follows them is recorded in its place.
             TextOutW(dc, 100, 40, u"kWh", 3);
         }},
        {"TabbedTextOut right, no leading tab", [&](HDC dc) {
             SetTextAlign(dc, TA_RIGHT);
             TabbedTextOutW(dc, 150, 80, u"a\tb", 3, 1, stops, 100);
         }},
        {"DrawText right", [&](HDC dc) {
             RECT box{10, 80, 150, 100};
             DrawTextW(dc, u"\tSavings\t12", -1, &box, DT_EXPANDTABS | DT_RIGHT | DT_SINGLELINE);
         }},
        {"DrawText centred", [&](HDC dc) {
             RECT box{10, 96, 150, 116};
             DrawTextW(dc, u"\tSavings", -1, &box, DT_EXPANDTABS | DT_CENTER | DT_SINGLELINE);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto draw = [&](HDC dc) {
            SelectObject(dc, font);
            SetBkMode(dc, TRANSPARENT);
            // Not black, so an opaque background that is missing or has the wrong width changes
            // the pixels. The cases that need it turn the mode to opaque themselves.
            SetBkColor(dc, RGB(0, 0, 160));
            SetTextColor(dc, RGB(255, 255, 255));
            test.draw(dc);
            SelectObject(dc, GetStockObject(SYSTEM_FONT));
        };
        Canvas direct(kWidth, kHeight);
        draw(direct.dc);
        HENHMETAFILE recorded = Record(draw);
        Canvas played(kWidth, kHeight);
        const RECT all{0, 0, kWidth, kHeight};
        ASSERT_TRUE(PlayEnhMetaFile(played.dc, recorded, &all));
        const auto expected = direct.Pixels();
        const auto actual = played.Pixels();
        // A picture of nearly nothing would match without proving anything.
        EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](COLORREF pixel) { return pixel != 0; }), 20);
        EXPECT_TRUE(expected == actual) << FirstDifference(expected, actual, kWidth);
        DeleteEnhMetaFile(recorded);
    }
    DeleteObject(font);
}

TEST_F(EnhMetaFileTest, MetafileContextAnswersAsAMetafileOverTheReferenceDevice)
{
    HDC screen = CreateCompatibleDC(nullptr);
    HDC dc = CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
    // The one answer here that belongs to the metafile itself; the sizes, the resolution and the
    // text metrics are those of the reference context.
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_METAFILE);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(screen, HORZRES));
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), GetDeviceCaps(screen, LOGPIXELSY));
    EXPECT_EQ(GetObjectType(dc), OBJ_ENHMETADC);
    TEXTMETRIC metafile{};
    TEXTMETRIC reference{};
    EXPECT_TRUE(GetTextMetricsW(dc, &metafile));
    GetTextMetricsW(screen, &reference);
    EXPECT_EQ(metafile.tmHeight, reference.tmHeight);
    SetTextColor(dc, RGB(1, 2, 3));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));

    // With no frame given the frame follows the bounds.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, pen);
    Rectangle(dc, 10, 20, 110, 70);
    // The pen is exchanged before it is deleted and deleted before the recording ends, which is
    // what the check for a delete record below looks for.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    HENHMETAFILE recorded = CloseEnhMetaFile(dc);
    ENHMETAHEADER header;
    ASSERT_EQ(GetEnhMetaFileHeader(recorded, sizeof(header), &header), sizeof(header));
    // The rectangle's own pixels run from 10 to 109, and the bounds have one more on both sides: 9
    // to 110.
    EXPECT_EQ(header.rclBounds.left, 9);
    EXPECT_EQ(header.rclBounds.right, 110);
    // Hundredths of a millimetre for one pixel, the unit of the frame.
    const double hmmPerPixel = header.szlMillimeters.cx * 100.0 / header.szlDevice.cx;
    EXPECT_NEAR(header.rclFrame.left, 9 * hmmPerPixel, 1);
    // The last pixel of the bounds is 110, so the frame ends where pixel 111 would begin.
    EXPECT_NEAR(header.rclFrame.right, 111 * hmmPerPixel, 1);
    // Entry 0 of the handle table stands for the metafile itself, so a single pen already makes
    // two.
    EXPECT_GE(header.nHandles, 2);

    // The pen deleted while recording was let go of in the file too.
    std::vector<DWORD> types;
    EnumEnhMetaFile(nullptr, recorded,
                    [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
                        reinterpret_cast<std::vector<DWORD>*>(data)->push_back(record->iType);
                        return 1;
                    },
                    reinterpret_cast<LPARAM>(&types), nullptr);
    EXPECT_EQ(types.front(), emf::EMR_HEADER);
    EXPECT_EQ(types.back(), emf::EMR_EOF);
    EXPECT_NE(std::find(types.begin(), types.end(), emf::EMR_DELETEOBJECT), types.end());

    HENHMETAFILE copy = CopyEnhMetaFileA(recorded, nullptr);
    // Equal to the last byte, the header included.
    EXPECT_EQ(BytesOf(copy), BytesOf(recorded));
    DeleteEnhMetaFile(copy);
    DeleteEnhMetaFile(recorded);
    DeleteDC(screen);
}

// Lists the record types in file order. The callback has no captures, as it must convert to a
// plain function pointer, so the vector travels as the LPARAM.
std::vector<DWORD> RecordTypes(HENHMETAFILE metafile)
{
    std::vector<DWORD> types;
    EnumEnhMetaFile(nullptr, metafile,
                    [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
                        reinterpret_cast<std::vector<DWORD>*>(data)->push_back(record->iType);
                        return 1;
                    },
                    reinterpret_cast<LPARAM>(&types), nullptr);
    return types;
}

TEST_F(EnhMetaFileTest, MaskBltRecordsItsMaskAndRefusesTheMasksADirectCallRefuses)
{
    HBITMAP mask = CheckMask(1);
    HBITMAP colourMask = CreateCompatibleBitmap(sources_->colour.dc, 8, 8);
    struct Case {
        const char* name;
        HBITMAP mask;
        // The blit is 6 pixels wide and the mask 8: from 0 it fits, while from 4 it would need 10.
        int maskX;
        BOOL done;
        DWORD recorded;
    } cases[] = {
        {"1-bit mask", mask, 0, TRUE, emf::EMR_MASKBLT},
        {"no mask: a BitBlt", nullptr, 0, TRUE, emf::EMR_BITBLT},
        {"mask of more bits", colourMask, 0, FALSE, 0},
        {"mask too small from its origin", mask, 4, FALSE, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Canvas direct(kWidth, kHeight);
        // The same call runs on a canvas and in a recording, which must agree on success as well.
        EXPECT_EQ(MaskBlt(direct.dc, 2, 2, 6, 6, sources_->colour.dc, 0, 0, test.mask, test.maskX, 0, MAKEROP4(SRCCOPY, DSTINVERT)),
                  test.done);
        BOOL recordedDone = FALSE;
        HENHMETAFILE recorded = Record([&](HDC dc) {
            recordedDone =
                MaskBlt(dc, 2, 2, 6, 6, sources_->colour.dc, 0, 0, test.mask, test.maskX, 0, MAKEROP4(SRCCOPY, DSTINVERT));
        });
        EXPECT_EQ(recordedDone, test.done);
        const std::vector<DWORD> types = RecordTypes(recorded);
        // Header and end record are there in any case, so a call that was done makes three
        // records, and a refused one must leave nothing behind.
        EXPECT_EQ(types.size(), test.done ? 3u : 2u);
        // Looks at the count again, because a failed EXPECT does not stop the test and the record
        // at index 1 must exist.
        if (test.done && types.size() == 3) {
            EXPECT_EQ(types[1], test.recorded);
        }
        DeleteEnhMetaFile(recorded);
    }
    DeleteObject(mask);
    DeleteObject(colourMask);
}

// Offsets of the records of a file, the header's first.
std::vector<std::size_t> RecordOffsets(const std::string& bytes)
{
    std::vector<std::size_t> offsets;
    // A record starts with its type and its size, four bytes each, and the size leads to the next
    // one. The bytes must be intact, since a stated size of 0 would keep the loop in place.
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
        offsets.push_back(at);
        std::uint32_t size;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        at += size;
    }
    return offsets;
}

// Finds the record of the given type after passing over skip others of that type. When there is
// none, the test fails and the answer is 0, the offset of the header.
std::size_t FindRecord(const std::string& bytes, std::uint32_t type, std::size_t skip = 0)
{
    for (const std::size_t at : RecordOffsets(bytes)) {
        std::uint32_t found;
        std::memcpy(&found, bytes.data() + at, 4);
        // The count goes down on a matching type alone, because the second half is not evaluated
        // otherwise.
        if (found == type && skip-- == 0) {
            return at;
        }
    }
    ADD_FAILURE() << "no record " << type;
    return 0;
}

// Overwrites four bytes in place, so the offsets of later records stay valid.
void Put(std::string& bytes, std::size_t at, std::uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// FillRect is kept as a pattern blit with its brush selected around it, not as a filled region (which
// some readers outline with the selected pen), and plays back as drawn directly; the brush selected
// before stays selected for what follows.
TEST_F(EnhMetaFileTest, FillRectIsKeptAsAPatternBlitOfItsBrush)
{
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 0));
    HBRUSH solid = CreateSolidBrush(RGB(0, 90, 0));
    const auto draw = [&](HDC dc) {
        SelectObject(dc, solid);
        const RECT box{10, 12, 70, 50};
        // The hatched brush is passed and not selected; the rectangle after it must still be
        // filled with the solid one.
        FillRect(dc, &box, hatch);
        Rectangle(dc, 80, 20, 120, 60);
    };
    Canvas direct(kWidth, kHeight);
    draw(direct.dc);
    HENHMETAFILE recorded = Record(draw);
    const std::string bytes = BytesOf(recorded);
    std::vector<std::uint32_t> types;
    for (const std::size_t at : RecordOffsets(bytes)) {
        std::uint32_t type;
        std::memcpy(&type, bytes.data() + at, 4);
        types.push_back(type);
    }
    EXPECT_EQ(std::count(types.begin(), types.end(), emf::EMR_FILLRGN), 0);
    const auto blitAt = std::find(types.begin(), types.end(), emf::EMR_BITBLT);
    ASSERT_NE(blitAt, types.end());
    // The records on both sides are looked at next, so they have to exist first.
    ASSERT_TRUE(blitAt != types.begin() && blitAt + 1 != types.end());
    // The selection before the blit brings in the brush of FillRect, and the one after it puts the
    // former brush back.
    EXPECT_EQ(*(blitAt - 1), emf::EMR_SELECTOBJECT);
    EXPECT_EQ(*(blitAt + 1), emf::EMR_SELECTOBJECT);
    emf::EmrBitBlt blit;
    std::memcpy(&blit, bytes.data() + FindRecord(bytes, emf::EMR_BITBLT), sizeof(blit));
    EXPECT_EQ(blit.rop, PATCOPY);
    // A pattern blit has no source, so the record carries no bitmap header.
    EXPECT_EQ(blit.cbBmi, 0u);
    // The record keeps a corner and a size: 70 - 10 = 60 and 50 - 12 = 38.
    EXPECT_EQ((std::vector<int>{blit.x, blit.y, blit.cx, blit.cy}), (std::vector<int>{10, 12, 60, 38}));

    Canvas played(kWidth, kHeight);
    const RECT all{0, 0, kWidth, kHeight};
    ASSERT_TRUE(PlayEnhMetaFile(played.dc, recorded, &all));
    const auto expected = direct.Pixels();
    const auto actual = played.Pixels();
    EXPECT_TRUE(expected == actual) << FirstDifference(expected, actual, kWidth);
    DeleteEnhMetaFile(recorded);
    DeleteObject(hatch);
    DeleteObject(solid);
}

TEST_F(EnhMetaFileTest, DamagedFilesAreRefused)
{
    HENHMETAFILE recorded = Record([&](HDC dc) { DrawScene(dc, *sources_, 1, true); });
    const std::string good = BytesOf(recorded);
    DeleteEnhMetaFile(recorded);
    // The undamaged bytes must be accepted first, or a refusal below would say nothing about the
    // damage.
    ASSERT_NE(ReadEnhMetaFile(good), nullptr);

    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        // A piece of the expected error text, which ties the refusal to this damage and not to
        // some other check.
        const char* message;
    };
    const std::size_t headerSize = FindRecord(good, emf::EMR_HEADER) + 4;
    // Offsets count from the start of a record, with the type at 0 and the size at 4. A background
    // colour record of 12 bytes that states 14 thus breaks the rule of multiples of four. In the
    // header, 40 is the signature, 48 the length of the file and 52 the number of records.
    const Case cases[] = {
        {"truncated in the header", [](std::string& b) { b.resize(60); }, "too short"},
        {"truncated after the header", [](std::string& b) { b.resize(200); }, "does not fit"},
        {"truncated in the middle", [](std::string& b) { b.resize(b.size() / 2); }, "does not fit"},
        {"truncated before EOF", [](std::string& b) { b.resize(b.size() - 4); }, "does not fit"},
        {"record size not a multiple of 4",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_SETBKCOLOR) + 4, 14); }, "bad size"},
        {"record size below its fixed part",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_RECTANGLE) + 4, 12); }, "bad size"},
        {"record size past the data", [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_LINETO) + 4, 0x7FFFFFF0); }, "bad size"},
        {"point count past the record",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_POLYLINE) + 24, 1000); }, "point count outside"},
        {"text past the record", [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_EXTTEXTOUTW) + 44, 5000); }, "text outside"},
        {"bitmap offset out of the record",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_STRETCHDIBITS) + 56, 0x10000); }, "bitmap bits outside"},
        {"huge stated bitmap",
         [&](std::string& b) {
             // The bitmap header follows the fixed part of the record, with the width at 4 and the
             // height at 8 in it. The offset is looked up once, before anything is changed.
             const std::size_t at = FindRecord(b, emf::EMR_STRETCHDIBITS);
             Put(b, at + sizeof(emf::EmrStretchDiBits) + 4, 1000000);
             Put(b, at + sizeof(emf::EmrStretchDiBits) + 8, 1000000);
         },
         "bitmap too large"},
        {"bitmap rows past its bits",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_STRETCHDIBITS) + sizeof(emf::EmrStretchDiBits) + 4, 40); },
         "bits shorter"},
        {"mask blit source bits out of the record",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_MASKBLT) + 92, 0x10000); }, "bitmap bits outside"},
        {"mask header out of the record",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_MASKBLT) + 116, 0x10000); }, "bitmap header outside"},
        {"mask bits out of the record",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_MASKBLT) + 124, 0x10000); }, "bitmap bits outside"},
        {"mask of four bits a pixel",
         [&](std::string& b) {
             const std::size_t at = FindRecord(b, emf::EMR_MASKBLT);
             std::uint32_t header;
             // The field at 112 says where the mask's bitmap header starts, counted from the
             // record.
             std::memcpy(&header, b.data() + at + 112, 4);
             // The bit count is a 16-bit field at 14 of the bitmap header. Writing four bytes sets
             // it to 4 and also puts 0 into the lower half of the compression field behind it,
             // which is 0 for plain rows anyway.
             Put(b, at + header + 14, 4);
         },
         "mask with more than one bit"},
        {"mask origin past the mask", [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_MASKBLT) + 100, 1); }, "mask smaller"},
        {"negative mask origin",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_MASKBLT) + 104, std::uint32_t(-1)); }, "negative"},
        {"mask blit wider than its source",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_MASKBLT) + 32, 100); }, "source smaller"},
        {"handle index out of range",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_CREATEPEN) + 8, 500); }, "out of range"},
        {"region count past the data",
         [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_FILLRGN) + 32 + 8, 1000); }, "bad region data"},
        {"unknown record type", [&](std::string& b) { Put(b, FindRecord(b, emf::EMR_SETBKMODE), 123); }, "Unknown metafile record 123"},
        {"missing EOF",
         [&](std::string& b) {
             b.resize(b.size() - sizeof(emf::EmrEof));
             // The stated length follows the cut, so the file is consistent apart from the missing
             // end record and is refused for that.
             Put(b, 48, std::uint32_t(b.size()));
         },
         "no EOF"},
        {"wrong record count", [](std::string& b) { Put(b, 52, 3); }, "records"},
        {"not a metafile", [](std::string& b) { b[40] = 'X'; }, "not an enhanced metafile"},
    };
    (void)headerSize;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh copy, so the damage of one case does not reach the next.
        std::string bytes = good;
        test.damage(bytes);
        // The same bytes go through both ways in: the Windows call answers null and sets the last
        // error, while ReadEnhMetaFile throws with the reason.
        EXPECT_EQ(SetEnhMetaFileBits(UINT(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data())), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
        try {
            ReadEnhMetaFile(bytes);
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidGraphic& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(EnhMetaFileTest, HugeGeometryIsDrawnWithinReach)
{
    // A well-formed file may still ask for shapes and pens of billions of pixels, or a font too large
    // to draw: the shapes are cut to reach, the font ends the playing with an error.
    LOGFONT logFont;
    logFont.lfHeight = -12;
    HFONT font = CreateFontIndirect(&logFont);
    HENHMETAFILE recorded = Record([&](HDC dc) {
        // Half of the pen, 500,000,000 pixels, lies inside the ellipse's edge at 1,000,000,000, so
        // the canvas near the centre still sees the white filling and no outline.
        HPEN wide = CreatePen(PS_SOLID, 1000000000, RGB(255, 0, 0));
        SelectObject(dc, wide);
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Ellipse(dc, -1000000000, -1000000000, 1000000000, 1000000000);
        SelectObject(dc, font);
        TextOutW(dc, 0, 0, u"W", 1);
        // The pen is replaced before it is deleted, and so is the font, which is deleted after the
        // recording.
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(wide);
    });
    Canvas played(kWidth, kHeight);
    const RECT all{0, 0, kWidth, kHeight};
    EXPECT_TRUE(PlayEnhMetaFile(played.dc, recorded, &all));
    EXPECT_EQ(GetPixel(played.dc, 80, 60), RGB(255, 255, 255));  // inside the ellipse, its outline far away

    std::string bytes = BytesOf(recorded);
    // The font description starts at byte 12 of the record, after type, size and handle index, and
    // its first field is the height.
    Put(bytes, FindRecord(bytes, emf::EMR_EXTCREATEFONTINDIRECTW) + 12, std::uint32_t(-1000000000));
    HENHMETAFILE hostile = ReadEnhMetaFile(bytes);
    // The record is well formed, so reading accepts it and the failure comes only when the font is
    // needed in playing.
    EXPECT_FALSE(PlayEnhMetaFile(played.dc, hostile, &all));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    // A failed playing must restore the target as well: the stock font is selected again.
    EXPECT_EQ(GetCurrentObject(played.dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    DeleteEnhMetaFile(hostile);
    DeleteEnhMetaFile(recorded);
    DeleteObject(font);
}

TEST_F(EnhMetaFileTest, FileErrorsAnswerNull)
{
    testsupport::ScratchFolder folder;
    EXPECT_EQ(GetEnhMetaFileA(folder.Path("missing.emf").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A FIFO answers at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(folder.Path("pipe.emf").c_str(), 0600), 0);
    EXPECT_EQ(GetEnhMetaFileA(folder.Path("pipe.emf").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    folder.WriteFile("text.emf", "not a metafile at all, but long enough to hold a header of eighty-eight bytes......");
    EXPECT_EQ(GetEnhMetaFileA(folder.Path("text.emf").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    HDC dc = CreateEnhMetaFileA(nullptr, folder.Path("no/such/folder.emf").c_str(), nullptr, nullptr);
    EXPECT_EQ(CloseEnhMetaFile(dc), nullptr);

    // A wide name the process code page cannot hold is refused, not turned into another file's name.
    rtl::SetAnsiCodePage(1252);
    const std::u16string folderName = rtl::AnsiToWide(folder.Path(""));
    const std::u16string cyrillic = folderName + u"\u0416.emf";
    // The name a lossy conversion would produce, with a question mark for the letter that the code
    // page lacks. The file exists, so opening it by mistake would succeed in finding it.
    folder.WriteFile("?.emf", "");
    EXPECT_EQ(CreateEnhMetaFileW(nullptr, cyrillic.c_str(), nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    EXPECT_EQ(GetEnhMetaFileW(cyrillic.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    HENHMETAFILE picture = Record([](HDC dc) { Rectangle(dc, 0, 0, 4, 4); });
    // Copying to a file has a name to convert too and must refuse it in the same way as creating
    // and reading.
    EXPECT_EQ(CopyEnhMetaFileW(picture, cyrillic.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    // Still empty, so none of the refused calls wrote to the file with the similar name.
    EXPECT_EQ(testsupport::ReadBytes(folder.Path("?.emf")), "");
    DeleteEnhMetaFile(picture);
}

}  // namespace

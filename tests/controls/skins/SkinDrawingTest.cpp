// Drawing skin elements: frames per state and image, the nine-part grid, borders, backgrounds,
// gradients, tiling, low-colour devices and the element cache. Every texture is made here of solid
// frames, so each expectation follows from the drawing rules alone.

#include "controls/painters/uxOffice11Colors.h"
#include "controls/skins/uxSkinsCanvas.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/controls/skins/SkinsFixture.h"
#include "tests/controls/skins/SkinFixtures.h"
#include "tests/support/DrawingSurface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace controls;
using controlstest::kGround;
using testsupport::At;
using testsupport::Surface;

constexpr win::COLORREF kRed = win::RGB(255, 0, 0);
constexpr win::COLORREF kGreen = win::RGB(0, 255, 0);
constexpr win::COLORREF kBlue = win::RGB(0, 0, 255);
constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);

class SkinDrawingTest : public skinstest::SkinsTest {
protected:
    // The skin goes before the library ends, as the skins of the program do.
    void TearDown() override
    {
        skin_.reset();
        SkinsTest::TearDown();
    }
    TuxSkinElement& NewElement() { return *skin_->AddGroup("G")->AddElement("E"); }

    // Columns of the surface row y: the colour of every x.
    static std::vector<win::COLORREF> Row(const Surface& surface, int y, int from, int to)
    {
        std::vector<win::COLORREF> row;
        for (int x = from; x < to; ++x) {
            row.push_back(At(surface, x, y));
        }
        return row;
    }

    std::unique_ptr<TuxSkin> skin_ = std::make_unique<TuxSkin>("Test");
};

// Six frames of one texture, 20 pixels each: three images of the states normal and pressed.
TEST_F(SkinDrawingTest, FramesFollowStatesAndImages)
{
    const std::vector<win::COLORREF> frames{win::RGB(10, 0, 0), win::RGB(20, 0, 0), win::RGB(30, 0, 0),
                                            win::RGB(40, 0, 0), win::RGB(50, 0, 0), win::RGB(60, 0, 0)};
    TuxSkinElement& element = NewElement();
    element.SetImageCount(3);
    element.Image().SetStates({esNormal, esPressed});
    skinstest::SetFrames(element.Image(), 20, 6, frames);
    EXPECT_EQ(element.GetSingleImageSize().cx, 20);
    EXPECT_EQ(element.GetSingleImageSize().cy, 6);
    EXPECT_TRUE(clRectEquals(element.Image().FrameRect(1, esPressed), win::RECT{60, 0, 80, 6}));
    struct Case {
        int image;
        TuxSkinElementState state;
        int frame;
    };
    for (const Case& c : {Case{0, esNormal, 0}, Case{0, esHot, 0}, Case{0, esPressed, 1}, Case{1, esNormal, 2},
                          Case{1, esPressed, 3}, Case{2, esDisabled, 4}, Case{2, esPressed, 5}}) {
        Surface surface(24, 10, kGround);
        element.DrawElement(surface.DC(), win::RECT{2, 2, 22, 8}, c.image, c.state);
        EXPECT_EQ(surface.Painted(kGround), 20 * 6);
        EXPECT_EQ(Row(surface, 4, 2, 22), std::vector<win::COLORREF>(20, frames[std::size_t(c.frame)]))
            << c.image << "/" << int(c.state);
    }
    // An image past the last, or more images than the texture is wide: nothing to draw.
    Surface surface(24, 10, kGround);
    element.DrawElement(surface.DC(), win::RECT{2, 2, 22, 8}, 3, esNormal);
    element.SetImageCount(200);
    element.DrawElement(surface.DC(), win::RECT{2, 2, 22, 8}, 0, esNormal);
    EXPECT_EQ(surface.Painted(kGround), 0);
}

TEST_F(SkinDrawingTest, MarginsThatDoNotFitShrinkInProportion)
{
    TuxSkinElement& element = NewElement();
    element.Image().SetStates({esNormal});
    element.Image().Margins().SetRect(win::RECT{10, 0, 10, 0});
    skinstest::SetFrames(element.Image(), 10, 4, {kRed, kGreen, kBlue});
    Surface surface(16, 6, kGround);
    element.DrawElement(surface.DC(), win::RECT{2, 1, 14, 5});
    std::vector<win::COLORREF> expected(6, kRed);
    expected.insert(expected.end(), 6, kBlue);
    for (int y = 1; y < 5; ++y) {
        EXPECT_EQ(Row(surface, y, 2, 14), expected) << y;
    }
    // Wide enough: corners at their own size, the middle stretched from its own columns only.
    Surface wide(40, 6, kGround);
    element.DrawElement(wide.DC(), win::RECT{0, 1, 40, 5});
    std::vector<win::COLORREF> full(10, kRed);
    full.insert(full.end(), 20, kGreen);
    full.insert(full.end(), 10, kBlue);
    for (int y = 1; y < 5; ++y) {
        EXPECT_EQ(Row(wide, y, 0, 40), full) << y;
    }
}

TEST_F(SkinDrawingTest, EmptyOrHiddenRectanglesDrawNothing)
{
    TuxSkinElement& element = NewElement();
    element.SetColor(gui::clRed);
    skinstest::SetFrames(element.Image(), 4, 4, {kGreen});
    for (const win::RECT& r : {win::RECT{2, 2, 10, 2}, win::RECT{2, 2, 2, 10}, win::RECT{8, 8, 2, 2}, win::RECT{40, 40, 50, 50},
                               win::RECT{-30, -30, -20, -20}}) {
        Surface surface(16, 16, kGround);
        element.DrawElement(surface.DC(), r);
        uxSkinEmptyElement()->DrawElement(surface.DC(), r);
        EXPECT_EQ(surface.Painted(kGround), 0) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(SkinDrawingTest, BordersBandTheRectangleWithoutAnImage)
{
    TuxSkinElement& element = NewElement();
    element.SetColor(gui::clRed);
    element.Borders().Left().SetColor(gui::clBlue);
    element.Borders().Left().SetThin(2);
    Surface surface(12, 6, kGround);
    element.DrawElement(surface.DC(), win::RECT{1, 1, 11, 5});
    std::vector<win::COLORREF> expected{kBlue, kBlue};
    expected.insert(expected.end(), 8, kRed);
    for (int y = 1; y < 5; ++y) {
        EXPECT_EQ(Row(surface, y, 1, 11), expected);
    }
    EXPECT_EQ(surface.Painted(kGround), 40);
    // With an image the borders are the image's business.
    skinstest::SetFrames(element.Image(), 10, 4, {kGreen});
    Surface withImage(12, 6, kGround);
    element.DrawElement(withImage.DC(), win::RECT{1, 1, 11, 5});
    EXPECT_EQ(Row(withImage, 2, 1, 11), std::vector<win::COLORREF>(10, kGreen));
}

TEST_F(SkinDrawingTest, TheCentreTakesTheGradientAndTheFrameKeepsTheTexture)
{
    TuxSkinElement& element = NewElement();
    element.Image().Margins().SetRect(win::RECT{2, 2, 2, 2});
    skinstest::SetTexture(element.Image(), 6, 6, [](int x, int y) {
        const bool edge = x < 2 || x >= 4 || y < 2 || y >= 4;
        return skinstest::Opaque(edge ? kRed : kGreen);
    });
    element.Image().SetGradientBeginColor(gui::clBlue);
    Surface surface(10, 10, kGround);
    element.DrawElement(surface.DC(), win::RECT{0, 0, 10, 10});
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool edge = x < 2 || x >= 8 || y < 2 || y >= 8;
            EXPECT_EQ(At(surface, x, y), edge ? kRed : kBlue) << x << "," << y;
        }
    }
    // A two-colour centre is the gradient fill of the same rectangle.
    struct Case {
        TuxSkinGradientMode mode;
        bool horizontal;
    };
    for (const Case& c : {Case{gmHorizontal, true}, Case{gmVertical, false}}) {
        element.Image().SetGradient(c.mode);
        element.Image().SetGradientEndColor(gui::clYellow);
        Surface drawn(10, 10, kGround);
        element.DrawElement(drawn.DC(), win::RECT{0, 0, 10, 10});
        Surface reference(10, 10, kGround);
        element.Image().SetGradientBeginColor(gui::clNone);
        element.DrawElement(reference.DC(), win::RECT{0, 0, 10, 10});
        uxFillRectGradient(reference.DC(), win::RECT{2, 2, 8, 8}, gui::clBlue, gui::clYellow, c.horizontal);
        element.Image().SetGradientBeginColor(gui::clBlue);
        std::string where;
        EXPECT_EQ(drawn.Differences(reference, &where), 0) << where;
    }
    // The diagonals run from one colour in one corner to the other in the opposite corner.
    element.Image().SetGradient(gmForwardDiagonal);
    element.Image().SetGradientEndColor(gui::clWhite);
    Surface diagonal(10, 10, kGround);
    element.DrawElement(diagonal.DC(), win::RECT{0, 0, 10, 10});
    EXPECT_LT(win::GetRValue(At(diagonal, 2, 2)), win::GetRValue(At(diagonal, 7, 7)));
    EXPECT_EQ(win::GetBValue(At(diagonal, 2, 2)), 255);
}

TEST_F(SkinDrawingTest, TilesRepeatSharplyAndStayWithinWhatIsVisible)
{
    TuxSkinElement& element = NewElement();
    element.Image().Margins().SetRect(win::RECT{1, 0, 1, 0});
    element.Image().SetStretch(smTile);
    const std::vector<win::COLORREF> columns{kWhite, kRed, kGreen, kBlue, kWhite};
    skinstest::SetTexture(element.Image(), 5, 2, [&](int x, int) { return skinstest::Opaque(columns[std::size_t(x)]); });
    Surface surface(12, 4, kGround);
    element.DrawElement(surface.DC(), win::RECT{1, 1, 11, 3});
    EXPECT_EQ(Row(surface, 1, 1, 11),
              (std::vector<win::COLORREF>{kWhite, kRed, kGreen, kBlue, kRed, kGreen, kBlue, kRed, kGreen, kWhite}));
    // A one-pixel tile over a rectangle far larger than the device: the work ends with the device.
    skinstest::SetTexture(element.Image(), 3, 1, [](int x, int) { return skinstest::Opaque(x == 1 ? kGreen : kRed); });
    Surface small(16, 16, kGround);
    element.DrawElement(small.DC(), win::RECT{-1000000, -1000000, 1000000, 1000000});
    EXPECT_EQ(small.Painted(kGreen), 0);
}

TEST_F(SkinDrawingTest, BackgroundShowsUnderTransparentOrUnstretchedTextures)
{
    TuxSkinElement& element = NewElement();
    element.SetColor(gui::clBlue);
    // Opaque and stretched: the texture covers the background, to its edges.
    skinstest::SetFrames(element.Image(), 2, 2, {kRed});
    Surface opaque(8, 8, kGround);
    element.DrawElement(opaque.DC(), win::RECT{1, 1, 7, 7});
    EXPECT_EQ(opaque.Painted(kGround), 36);
    EXPECT_EQ(opaque.Painted(kRed), 64 - 36);
    // Not resized: centred on the background.
    element.Image().SetStretch(smNoResize);
    Surface centred(6, 6, kGround);
    element.DrawElement(centred.DC(), win::RECT{0, 0, 6, 6});
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(At(centred, x, y), x >= 2 && x < 4 && y >= 2 && y < 4 ? kRed : kBlue) << x << "," << y;
        }
    }
    // Translucent: the background shows through.
    element.Image().SetStretch(smStretch);
    skinstest::SetTexture(element.Image(), 2, 2, [](int, int) { return 0x00000000u; });
    Surface clear(6, 6, kGround);
    element.DrawElement(clear.DC(), win::RECT{0, 0, 6, 6});
    EXPECT_EQ(clear.Painted(kBlue), 0);
}

TEST_F(SkinDrawingTest, TheEmptyElementIsWhiteInARedFrame)
{
    Surface surface(8, 8, kGround);
    uxSkinEmptyElement()->DrawElement(surface.DC(), win::RECT{1, 1, 7, 7});
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 7; ++x) {
            const bool frame = x == 1 || x == 6 || y == 1 || y == 6;
            EXPECT_EQ(At(surface, x, y), frame ? kRed : kWhite) << x << "," << y;
        }
    }
    EXPECT_EQ(surface.Painted(kGround), 36);
}

// An 8-bit device gets the element composed in true colour, then the palette's nearest colours, and
// nothing outside the rectangle changes.
TEST_F(SkinDrawingTest, LowColourDevicesGetTheComposedPicture)
{
    struct PaletteInfo {
        win::BITMAPINFOHEADER header;
        win::RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof(win::BITMAPINFOHEADER);
    info.header.biWidth = 8;
    info.header.biHeight = -6;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biClrUsed = 5;
    const win::COLORREF palette[5] = {win::RGB(0, 0, 0), kWhite, kRed, win::RGB(255, 128, 128), kBlue};
    for (int i = 0; i < 5; ++i) {
        info.colours[i] = win::RGBQUAD{win::GetBValue(palette[i]), win::GetGValue(palette[i]), win::GetRValue(palette[i]), 0};
    }
    void* bits = nullptr;
    const win::HBITMAP dib = win::CreateDIBSection(nullptr, reinterpret_cast<const win::BITMAPINFO*>(&info), win::DIB_RGB_COLORS, &bits,
                                                   nullptr, 0);
    ASSERT_NE(dib, nullptr);
    std::memset(bits, 1, 8 * 6);  // white
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    const win::HGDIOBJ old = win::SelectObject(dc, dib);
    ASSERT_TRUE(TuxSkinCanvas::IsLowColorDevice(dc));
    TuxSkinElement& element = NewElement();
    element.SetColor(gui::clRed);
    element.SetAlpha(128);
    element.DrawElement(dc, win::RECT{2, 1, 6, 5});
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 5;
            EXPECT_EQ(win::GetPixel(dc, x, y), inside ? win::RGB(255, 128, 128) : kWhite) << x << "," << y;
        }
    }
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
    win::DeleteObject(dib);
}

TEST_F(SkinDrawingTest, TheCacheRendersOncePerSizeStateAndImage)
{
    TuxSkinElement& element = NewElement();
    element.SetColor(gui::clRed);
    TuxSkinElementCache cache;
    Surface surface(20, 12, kGround);
    cache.CheckCacheState(&element, win::RECT{0, 0, 6, 4}, esNormal, 0);
    cache.DrawFromCache(surface.DC(), win::RECT{0, 0, 6, 4});
    EXPECT_EQ(At(surface, 5, 3), kRed);
    // The same size elsewhere: still the picture rendered before the colour changed.
    element.SetColor(gui::clBlue);
    cache.CheckCacheState(&element, win::RECT{10, 0, 16, 4}, esNormal, 0);
    cache.DrawFromCache(surface.DC(), win::RECT{10, 0, 16, 4});
    EXPECT_EQ(At(surface, 10, 0), kRed);
    EXPECT_EQ(surface.Painted(kGround), 48);
    // Another height renders anew.
    cache.CheckCacheState(&element, win::RECT{0, 6, 6, 11}, esNormal, 0);
    cache.DrawFromCache(surface.DC(), win::RECT{0, 6, 6, 11});
    EXPECT_EQ(At(surface, 0, 10), kBlue);
    // A translucent element blends with what is under it.
    element.SetAlpha(0);
    cache.CheckCacheState(&element, win::RECT{10, 6, 16, 10}, esNormal, 0);
    cache.DrawFromCache(surface.DC(), win::RECT{10, 6, 16, 10});
    EXPECT_EQ(At(surface, 12, 8), kGround);
}

}  // namespace

namespace {

// Values a stored skin or a caller may hold: coordinates at the ends of their range, offsets and
// thicknesses that would carry a sum past them. Nothing beyond any control's size is drawn, and what is
// drawn stays on the device.
TEST_F(SkinDrawingTest, ExtremeRectanglesAndOffsetsStayInRange)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    TuxSkinElement& element = NewElement();
    element.SetColor(gui::clRed);
    element.Borders().Left().SetColor(gui::clBlue);
    element.Borders().Left().SetThin(kMax);
    element.Borders().Bottom().SetColor(gui::clBlue);
    element.Borders().Bottom().SetThin(kMin);
    element.ContentOffset().SetRect(win::RECT{kMax, kMin, kMax, kMin});
    skinstest::SetFrames(element.Glyph(), 2, 2, {kGreen});
    for (const win::RECT& r : {win::RECT{kMin, kMin, kMax, kMax}, win::RECT{0, 0, kMax, 10}, win::RECT{-(1 << 24), 0, 1, 16}}) {
        Surface surface(16, 16, kGround);
        element.DrawElement(surface.DC(), r);
        TuxSkinElementCache cache;
        cache.CheckCacheState(&element, r, esNormal, 0);
        cache.DrawFromCache(surface.DC(), r);
        EXPECT_EQ(surface.Painted(kGround), 0) << r.left << "," << r.right;
    }
    // Within range the element draws, its borders cut to the rectangle.
    Surface surface(16, 16, kGround);
    element.DrawElement(surface.DC(), win::RECT{0, 0, 16, 16});
    EXPECT_EQ(At(surface, 8, 8), kBlue);
}

}  // namespace

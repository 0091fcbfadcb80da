// Item glyphs: the look a glyph is drawn in for the states a painter gives, the bottom-left pixel as the
// transparent colour, and the item control's glyph cache used only where it gives the same pixels.

#include "tests/bars/BarsFixture.h"
#include "tests/support/DrawingSurface.h"

#include "bars/model/drawing/uxBarImageOptions.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUnit.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/GdiObjects.h"

#include <functional>

namespace barstest {
namespace {

// Checks how bar item glyphs are drawn by reading pixels back from test surfaces. A look is first
// turned into a draw mode, and the drawing routine then gets that mode with the glyph, the
// rectangle and the background. The cache fixture draws the same glyph through a cache and again
// without one, so a picture kept from before shows up as a pixel difference. Within a test the
// draws share one glyph, options object and cache, so the order of repainting and drawing decides
// what a comparison proves.
constexpr gui::TColor kGlyphKey = gui::clFuchsia;

using GlyphTest = BarsTest;

// An 8 x 8 glyph of graded colours whose bottom row is the key colour.
void PaintGlyph(gui::TBitmap& glyph, int shade)
{
    glyph.SetPixelFormat(gui::pf24bit);
    glyph.SetSize(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Green grows with x and blue with y, so the upper seven rows hold 56 different
            // colours and a shifted or mirrored glyph cannot pass. Pixel (2, 1) at shade 90 is
            // RGB(90, 70, 50). Green is at least 30 there, so none of them equals the key colour.
            const gui::TColor color = y == 7 ? kGlyphKey : gui::TColor(win::RGB(shade, 30 + x * 20, 30 + y * 20));
            glyph.Canvas()->SetPixels(x, y, color);
        }
    }
}

TEST_F(GlyphTest, DrawModeByState)
{
    ASSERT_GT(bars::uxBarDisplayColorDepth(), 8);
    struct Case {
        bars::TuxBarGlyphLook look;
        bool grayScaleSwitch;
        controls::TclImageDrawMode mode;
    };
    using L = bars::TuxBarGlyphLook;
    // The rows fix which state wins. Disabled beats pressed and shadow, and stays even when
    // effects are off. Pressed with a hot shadow gives grayed, while the same without pressed
    // gives shadowed. Gray scaling needs the global switch and gives way to a selected item.
    const Case cases[] = {
        {L{}, true, controls::clidmNormal},
        {L{.Enabled = false}, true, controls::clidmDisabled},
        {L{.Enabled = false, .FadeDisabled = true}, true, controls::clidmFaded},
        {L{.Enabled = false, .Pressed = true, .ShadowHot = true}, true, controls::clidmDisabled},
        {L{.Pressed = true, .Selected = true, .ShadowHot = true}, true, controls::clidmGrayed},
        {L{.Selected = true, .ShadowHot = true}, true, controls::clidmShadowed},
        {L{.Selected = true}, true, controls::clidmNormal},
        {L{.GrayScaled = true}, true, controls::clidmLightened},
        {L{.GrayScaled = true}, false, controls::clidmNormal},
        {L{.Selected = true, .GrayScaled = true}, true, controls::clidmNormal},
        {L{.Pressed = true, .Selected = true, .ShadowHot = true, .GrayScaled = true, .AllowEffects = false}, true,
         controls::clidmNormal},
        {L{.Enabled = false, .AllowEffects = false}, true, controls::clidmDisabled},
    };
    int index = 0;
    for (const Case& c : cases) {
        bars::uxBarSetGrayScaleGlyphs(c.grayScaleSwitch);
        EXPECT_EQ(bars::uxBarGlyphDrawMode(c.look), c.mode) << "case " << index;
        ++index;
    }
    // The switch is set through a free function and not held by the fixture, so it is left on here
    // whatever value the last case used.
    bars::uxBarSetGrayScaleGlyphs(true);
}

TEST_F(GlyphTest, BottomLeftPixelGivesTheTransparentColourOfABitmapGlyph)
{
    gui::TBitmap glyph;
    PaintGlyph(glyph, 90);
    // Right and bottom are exclusive, so the rectangle is exactly 8 x 8: nothing is stretched and
    // glyph pixel (x, y) lands at (2 + x, 2 + y).
    const win::RECT rect{2, 2, 10, 10};
    testsupport::Surface surface(12, 12, controlstest::kGround);
    bars::uxBarDrawGlyphTransparent(surface.DC(), rect, {&glyph, nullptr, -1}, controls::clidmNormal, false, true,
                                    gui::clNone, nullptr);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const win::COLORREF expected = y == 7 ? controlstest::kGround : win::RGB(90, 30 + x * 20, 30 + y * 20);
            ASSERT_EQ(win::GetPixel(surface.DC(), 2 + x, 2 + y), expected) << x << ", " << y;
        }
    }
    testsupport::Surface opaque(12, 12, controlstest::kGround);
    bars::uxBarDrawGlyphTransparent(opaque.DC(), rect, {&glyph, nullptr, -1}, controls::clidmNormal, false, false,
                                    gui::clNone, nullptr);
    // Surface pixel (2, 9) is glyph pixel (0, 7), the bottom-left one whose colour was left out in
    // the transparent draw above.
    EXPECT_EQ(win::GetPixel(opaque.DC(), 2, 9), gui::ColorToRGB(kGlyphKey)) << "without the option the key colour shows";
    testsupport::Surface none(12, 12, controlstest::kGround);
    bars::uxBarDrawGlyphTransparent(none.DC(), rect, {}, controls::clidmNormal, false, true, gui::clNone, nullptr);
    EXPECT_EQ(none.Differences(testsupport::Surface(12, 12, controlstest::kGround)), 0) << "no glyph, nothing drawn";
}

class GlyphCacheTest : public GlyphTest {
protected:
    void SetUp() override
    {
        GlyphTest::SetUp();
        PaintGlyph(glyph, 90);
        brush = win::CreateSolidBrush(win::RGB(200, 220, 240));
    }
    void TearDown() override
    {
        win::DeleteObject(brush);
        GlyphTest::TearDown();
    }
    // The glyph drawn through the cache, and the same drawn afresh without one.
    int DrawAndCompare(win::HBRUSH background, const bars::TuxBarGlyphLook& look = {})
    {
        testsupport::Surface cached(14, 14, controlstest::kGround);
        bars::uxBarDrawItemGlyph(cached.DC(), rect, {&glyph, nullptr, -1}, look, options, &cache, background);
        testsupport::Surface fresh(14, 14, controlstest::kGround);
        // The reference takes its mode and settings from the same look and options as the cached
        // draw. The cache is then the one input that differs, and a result of 0 means it changed
        // nothing visible.
        bars::uxBarDrawGlyphTransparent(fresh.DC(), rect, {&glyph, nullptr, -1}, bars::uxBarGlyphDrawMode(look),
                                        options.SmoothGlyphs(), options.UseLeftBottomPixelAsTransparent(),
                                        options.ImageListBkColor(), background);
        return cached.Differences(fresh);
    }

    const win::RECT rect{3, 3, 11, 11};
    gui::TBitmap glyph;
    win::HBRUSH brush = nullptr;
    bars::TuxBarImageOptions options{nullptr};
    bars::TuxCachedImageOptions cache;
};

TEST_F(GlyphCacheTest, AGlyphOverASolidBrushIsKeptAndBlittedUntilWhatItWasDrawnFromChanges)
{
    EXPECT_EQ(DrawAndCompare(brush), 0);
    EXPECT_TRUE(cache.Valid);
    EXPECT_EQ(cache.LastGlyph, &glyph);
    EXPECT_EQ(cache.LastState, controls::clidmNormal);
    // The picture changes behind the cache's back: what shows is the kept one.
    PaintGlyph(glyph, 160);
    // The glyph object, look and brush are as before, so the picture of shade 90 is blitted again
    // while the reference shows shade 160. Code that edits a glyph in place cannot count on the
    // cache noticing.
    EXPECT_GT(DrawAndCompare(brush), 0);
    // Another look, another brush colour or another size draws afresh.
    EXPECT_EQ(DrawAndCompare(brush, {.Enabled = false}), 0);
    EXPECT_EQ(cache.LastState, controls::clidmDisabled);
    // Repainting first makes the next comparison telling: a blit of the kept disabled picture
    // would still show shade 160, so 0 differences can come just from a new drawing for the other
    // brush colour.
    PaintGlyph(glyph, 30);
    win::HBRUSH other = win::CreateSolidBrush(win::RGB(10, 220, 240));
    EXPECT_EQ(DrawAndCompare(other, {.Enabled = false}), 0);
    win::DeleteObject(other);
}

TEST_F(GlyphCacheTest, WhatCannotBeKeptIsDrawnAfreshEachTime)
{
    // The bitmap gets no initial bits, so its content is undefined. That does no harm, as both
    // draws of a comparison use the same brush.
    win::HBITMAP patternBitmap = win::CreateBitmap(8, 8, 1, 32, nullptr);
    win::HBRUSH pattern = win::CreatePatternBrush(patternBitmap);
    struct Case {
        const char* name;
        win::HBRUSH background;
        bars::TuxBarGlyphLook look;
        bool cacheGlyphs;
    };
    const Case cases[] = {
        {"caching off", brush, {}, false},
        {"shadowed", brush, {.Selected = true, .ShadowHot = true}, true},
        {"pattern brush", pattern, {}, true},
        {"over the DC", nullptr, {}, true},
    };
    for (const Case& c : cases) {
        options.SetCacheGlyphs(c.cacheGlyphs);
        // Cleared for each case, so that a Valid flag found after the draw could have been set by
        // that draw alone.
        cache.Valid = false;
        EXPECT_EQ(DrawAndCompare(c.background, c.look), 0) << c.name;
        EXPECT_FALSE(cache.Valid) << c.name;
        PaintGlyph(glyph, 150);
        EXPECT_EQ(DrawAndCompare(c.background, c.look), 0) << c.name << ": the changed picture shows";
        // Back to shade 90, so that the next case again starts from a picture that differs from
        // the 150 it is later changed to.
        PaintGlyph(glyph, 90);
    }
    win::DeleteObject(pattern);
    win::DeleteObject(patternBitmap);
}

// A glyph rectangle may reach far past the surface (a stretched glyph on a scrolled or clipped bar): only
// the part that shows is composed, and it must look as that part of the whole glyph does.
TEST_F(GlyphCacheTest, AGlyphShownInPartHasThePixelsOfThatPartOfTheWholeGlyph)
{
    struct Case {
        const char* name;
        bool smooth;
        bars::TuxBarGlyphLook look;
    };
    const Case cases[] = {
        {"plain", false, {}},
        {"smooth", true, {}},
        {"smooth, disabled", true, {.Enabled = false}},
        {"pressed", false, {.Pressed = true}},
    };
    // The glyph is stretched from 8 to 100 pixels a side and starts outside the 40 x 40 surface.
    // Moved by 50 it becomes {13, 27, 113, 127}, which fits wholly on the 160 x 160 surface used
    // as reference.
    const win::RECT inPart{-37, -23, 63, 77};
    const int shift = 50;
    const win::RECT whole{inPart.left + shift, inPart.top + shift, inPart.right + shift, inPart.bottom + shift};
    for (const Case& c : cases) {
        options.SetSmoothGlyphs(c.smooth);
        cache.Valid = false;
        testsupport::Surface part(40, 40, controlstest::kGround);
        bars::uxBarDrawItemGlyph(part.DC(), inPart, {&glyph, nullptr, -1}, c.look, options, &cache, brush);
        EXPECT_FALSE(cache.Valid) << c.name << ": a glyph that shows in part is not kept";
        testsupport::Surface full(160, 160, controlstest::kGround);
        bars::uxBarDrawItemGlyph(full.DC(), whole, {&glyph, nullptr, -1}, c.look, options, nullptr, brush);
        int differences = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                // The shift lines the two up: pixel (0, 0) of the part and pixel (50, 50) of the
                // whole both lie 37 across and 23 down inside the glyph rectangle.
                differences += win::GetPixel(part.DC(), x, y) != win::GetPixel(full.DC(), x + shift, y + shift);
            }
        }
        EXPECT_EQ(differences, 0) << c.name;
    }
}

TEST_F(GlyphCacheTest, AGlyphRectangleFarLargerThanTheSurfaceIsDrawnWithoutRaising)
{
    // Composing the whole rectangle would take 900 million pixels, about 3.6 GB at 32 bits each,
    // so the draw has to limit itself to the visible 64 x 64.
    const win::RECT huge{0, 0, 30000, 30000};
    for (const bool smooth : {false, true}) {
        options.SetSmoothGlyphs(smooth);
        testsupport::Surface surface(64, 64, controlstest::kGround);
        ASSERT_NO_THROW(bars::uxBarDrawItemGlyph(surface.DC(), huge, {&glyph, nullptr, -1}, {}, options, &cache, brush))
            << (smooth ? "smooth" : "plain");
        // Plain stretching makes one glyph pixel 30000 / 8 = 3750 wide, far more than the surface.
        // The smooth draw is checked just for not raising, since its exact colours are not fixed
        // here.
        if (!smooth) {
            // 8 pixels stretched to 30,000: the surface shows the glyph's top-left pixel alone.
            EXPECT_EQ(surface.Differences(testsupport::Surface(64, 64, win::RGB(90, 30, 30))), 0);
        }
    }
}

}  // namespace
}  // namespace barstest

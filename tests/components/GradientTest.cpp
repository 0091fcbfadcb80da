// The gradient's patterns, read back from the pixels of a bitmap it was painted on and from the shapes
// a metafile recorded, and the cache that spares repaints.

#include "components/iGradient.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/metafile/EmfRecorder.h"
#include "platform/metafile/EmfRecords.h"
#include "platform/metafile/EnhMetaFile.h"
#include "platform/win/Paint.h"

#include "tests/components/InstrumentFixture.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

using components::TinFillDirection;
using components::TinGradient;

// Each test gets a fresh gradient without an owner and can look at it in two ways: as the pixels
// it leaves on a bitmap, or as the drawing records it makes in a metafile.
class GradientTest : public components_test::LibraryFixture {
protected:
    // The gradient painted on a bitmap of its size that was red before.
    static std::unique_ptr<gui::TBitmap> Painted(TinGradient& gradient)
    {
        auto bitmap = std::make_unique<gui::TBitmap>();
        bitmap->SetSize(gradient.Width(), gradient.Height());
        // Red marks what the gradient leaves bare. Tests tell drawn pixels from untouched ones by
        // it, so they must not use red as a gradient colour.
        bitmap->Canvas()->Brush()->SetColor(gui::clRed);
        bitmap->Canvas()->FillRect({0, 0, gradient.Width(), gradient.Height()});
        gradient.PaintGradient(bitmap->Canvas(), gradient.Width(), gradient.Height());
        return bitmap;
    }

    // How many records of each type painting the gradient into a metafile makes.
    static std::map<win::DWORD, int> Recorded(TinGradient& gradient, int width, int height)
    {
        const win::HDC reference = win::GetDC(nullptr);
        const win::HDC dc = win::CreateEnhMetaFileA(reference, nullptr, nullptr, nullptr);
        win::ReleaseDC(nullptr, reference);
        {
            gui::TCanvas canvas;
            canvas.SetHandle(dc);
            gradient.PaintGradient(&canvas, width, height);
            // The canvas lets go of the handle before the metafile is closed, since
            // CloseEnhMetaFile ends the life of that device context.
            canvas.SetHandle(nullptr);
        }
        const win::HENHMETAFILE metafile = win::CloseEnhMetaFile(dc);
        // With no buffer given, the call returns the number of bytes needed, which sizes the
        // vector for the second call.
        std::vector<win::BYTE> bytes(win::GetEnhMetaFileBits(metafile, 0, nullptr));
        win::GetEnhMetaFileBits(metafile, win::UINT(bytes.size()), bytes.data());
        win::DeleteEnhMetaFile(metafile);
        std::map<win::DWORD, int> counts;
        // Every metafile record starts with its type and its size, four bytes each, and the size
        // covers the whole record. A record of 24 bytes at offset 100 therefore leads to the next
        // one at 124.
        for (std::size_t at = 0; at + 8 <= bytes.size();) {
            win::DWORD type = 0;
            win::DWORD size = 0;
            std::memcpy(&type, &bytes[at], 4);
            std::memcpy(&size, &bytes[at + 4], 4);
            // A size below 8 could not even cover the record's own header, and a size of 0 would
            // keep the loop in one place for ever.
            if (size < 8)
                break;
            ++counts[type];
            at += size;
        }
        return counts;
    }

    static int Shapes(const std::map<win::DWORD, int>& records)
    {
        int shapes = 0;
        for (auto type : {win::emf::EMR_LINETO, win::emf::EMR_RECTANGLE, win::emf::EMR_ELLIPSE})
            if (auto found = records.find(type); found != records.end())
                shapes += found->second;
        return shapes;
    }

    // Takes the red channel, the lowest byte, which stands for all three when the pixel is grey.
    static int Grey(gui::TColor pixel) { return pixel & 0xFF; }

    void SetUp() override
    {
        LibraryFixture::SetUp();
        gradient = std::make_unique<TinGradient>(nullptr);
    }
    void TearDown() override
    {
        // The gradient has to go before the base fixture tears down what it was created under.
        gradient.reset();
        LibraryFixture::TearDown();
    }

    std::unique_ptr<TinGradient> gradient;
};

TEST_F(GradientTest, LinearGradientsGiveEachRowItsLevel)
{
    struct Case {
        TinFillDirection direction;
        bool reversed;
    };
    for (const Case c : {Case{components::ifdTopBottom, false}, Case{components::ifdBottomTop, true}}) {
        SCOPED_TRACE(c.direction);
        gradient->SetDirection(c.direction);
        gradient->SetColorStart(gui::clBlack);
        gradient->SetColorStop(gui::clWhite);
        // With 256 rows from black to white each row is exactly one level apart, so no rounding
        // enters the expected values.
        gradient->SetBounds(0, 0, 7, 256);
        const auto bitmap = Painted(*gradient);
        for (int y = 0; y < 256; ++y) {
            // From top to bottom, row 16 has level 16 and colour 0x101010; from bottom to top the
            // same row has level 239.
            const int level = c.reversed ? 255 - y : y;
            for (int x : {0, 3, 6})
                ASSERT_EQ(bitmap->Canvas()->Pixels(x, y), gui::TColor(level * 0x010101)) << x << "," << y;
        }
        EXPECT_FALSE(gradient->GradientDirty());
    }
}

// On colours whose steps need no rounding the two rectangle patterns are each other's mirror: ring i of
// one has the colour ring i of the other lacks.
TEST_F(GradientTest, RectanglesOutAndInAreMirrorImages)
{
    gradient->SetColorStart(gui::clBlack);
    gradient->SetColorStop(gui::TColor(200 * 0x010101));
    gradient->SetBounds(0, 0, 61, 61);   // 20 steps of 10 levels
    gradient->SetDirection(components::ifdRectangleOut);
    const auto out = Painted(*gradient);
    gradient->SetDirection(components::ifdRectangleIn);
    const auto in = Painted(*gradient);
    int compared = 0;
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 61; ++x) {
            const gui::TColor a = out->Canvas()->Pixels(x, y);
            const gui::TColor b = in->Canvas()->Pixels(x, y);
            // Both patterns must leave the same pixels bare. Those are then skipped, because red
            // would read as level 255 and spoil the sum.
            ASSERT_EQ(a == gui::clRed, b == gui::clRed) << x << "," << y;
            if (a == gui::clRed)
                continue;
            // The levels of a ring add up to the full range: where one pattern has 30, the other
            // has 170.
            ASSERT_EQ(Grey(a) + Grey(b), 200) << x << "," << y;
            ++compared;
        }
    // More than 1860 of the 3721 pixels must have been compared, so the test cannot pass on
    // patterns that drew next to nothing.
    EXPECT_GT(compared, 61 * 61 / 2);
    EXPECT_EQ(out->Canvas()->Pixels(29, 29), gui::clBlack);
    EXPECT_EQ(in->Canvas()->Pixels(29, 29), gui::TColor(200 * 0x010101));
    // The outermost ring has the colour of the end.
    EXPECT_EQ(Grey(out->Canvas()->Pixels(0, 30)), 200);
    EXPECT_EQ(Grey(in->Canvas()->Pixels(0, 30)), 0);
}

TEST_F(GradientTest, TheMainWindowsBackgroundIsWhiteInTheMiddleAndSilverAtTheEdges)
{
    gradient->SetDirection(components::ifdCircleIn);
    gradient->SetColorStart(gui::clSilver);
    gradient->SetColorStop(gui::clWhite);
    gradient->SetBounds(0, 0, 998, 591);
    EXPECT_EQ(Recorded(*gradient, 998, 591)[win::emf::EMR_ELLIPSE], 125);
    const auto bitmap = Painted(*gradient);
    gui::TCanvas& canvas = *bitmap->Canvas();
    // Ring 0 is the white point in the middle; its box is empty, and the drawing layer draws no ellipse
    // there, so the middle shows ring 1, one level below white.
    EXPECT_GE(Grey(canvas.Pixels(499, 295)), 254);
    for (const auto& [x, y] : {std::pair{2, 2}, {995, 2}, {2, 588}, {995, 588}}) {
        const gui::TColor pixel = canvas.Pixels(x, y);
        // Goes through red, green and blue in turn. Silver is 192 in each, so values from 190 to
        // 194 pass.
        for (int shift : {0, 8, 16})
            EXPECT_LE(std::abs(int((pixel >> shift) & 0xFF) - 192), 2) << x << "," << y;
    }
    // Walks from the middle to the right edge along one row; the level may stay or fall from pixel
    // to pixel but must not rise again.
    int previous = 255;
    for (int x = 499; x < 998; ++x) {
        const int level = Grey(canvas.Pixels(x, 295));
        ASSERT_LE(level, previous) << x;
        previous = level;
    }
}

TEST_F(GradientTest, DegenerateSizesDrawNothingOrOneShape)
{
    struct Case {
        const char* what;
        TinFillDirection direction;
        int width;
        int height;
        int shapes;
        gui::TColor colour;   // of every pixel drawn
    };
    // No colours are set here, so a new gradient's blue start and black stop apply. Where there is
    // room for one shape, the expected colour tells which end the direction begins with: blue for
    // top to bottom and the outward patterns, black for bottom to top and the inward circle.
    const Case cases[] = {
        {"width 0", components::ifdLeftRight, 0, 10, 0, 0},
        {"height 0", components::ifdBottomTop, 10, 0, 0, 0},
        {"height 1", components::ifdTopBottom, 10, 1, 1, gui::clBlue},
        {"height 1 reversed", components::ifdBottomTop, 10, 1, 1, gui::clBlack},
        {"a ring of 8", components::ifdCircleIn, 8, 8, 1, gui::clBlack},
        {"a ring of 8 outwards", components::ifdCircleOut, 8, 8, 1, gui::clBlue},
        {"a rectangle of 3", components::ifdRectangleOut, 3, 3, 1, gui::clBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gradient->SetDirection(c.direction);
        gradient->SetBounds(0, 0, c.width, c.height);
        EXPECT_EQ(Shapes(Recorded(*gradient, c.width, c.height)), c.shapes);
        // An empty size has no pixels to look at, so the count of shapes is the whole check.
        if (c.width == 0 || c.height == 0)
            continue;
        const auto bitmap = Painted(*gradient);
        int drawn = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (const gui::TColor pixel = bitmap->Canvas()->Pixels(x, y); pixel != gui::clRed) {
                    EXPECT_EQ(pixel, c.colour) << x << "," << y;
                    ++drawn;
                }
        // The colour is checked just on pixels that are no longer red, so without this a pattern
        // that drew nothing would pass.
        EXPECT_GT(drawn, 0);
    }
}

// The gradient on a form: repaints of the window copy the cache, which is painted again only when the
// gradient changed.
class CachedGradient : public TinGradient {
public:
    using TinGradient::TinGradient;
    using TinGradient::CacheBitmap;
};

TEST_F(GradientTest, TheCacheServesRepaintsUntilAColourChanges)
{
    // The form owns the gradient placed on it, so deleting the form at the end frees both.
    auto* form = new gui::TForm(gui::Application());
    form->SetBounds(10, 10, 300, 200);
    auto* shown = new CachedGradient(form);
    shown->SetBounds(0, 0, 100, 80);
    shown->SetColorStart(gui::clBlack);
    shown->SetColorStop(gui::clWhite);
    shown->SetParent(form);
    form->Show();
    driver.Pump();
    EXPECT_FALSE(shown->GradientDirty());
    EXPECT_EQ(win::TestDriver::PixelAt(shown->Handle(), 5, 0), 0u);

    // The mark goes into the cache behind the gradient's back. It can reach the window just by
    // being copied, since painting the gradient afresh would cover it.
    shown->CacheBitmap()->Canvas()->SetPixels(5, 5, gui::clRed);
    win::InvalidateRect(shown->Handle(), nullptr, win::TRUE);
    driver.Pump();
    EXPECT_EQ(win::TestDriver::PixelAt(shown->Handle(), 5, 5), win::RGB(255, 0, 0));

    // Both ends are white now, so a fresh painting gives white at the marked pixel, while a copy
    // of the old cache would still give red.
    shown->SetColorStart(gui::clWhite);
    // Setting a colour marks the cache as out of date without painting; the painting waits until
    // the messages are pumped.
    EXPECT_TRUE(shown->GradientDirty());
    driver.Pump();
    EXPECT_FALSE(shown->GradientDirty());
    EXPECT_EQ(win::TestDriver::PixelAt(shown->Handle(), 5, 5), win::RGB(255, 255, 255));
    delete form;
}

// These are the values a gradient has before anything is set, and other tests here rely on them,
// such as the one for degenerate sizes, which sets no colours.
TEST_F(GradientTest, ANewGradientIsBlueToBlackFromTopToBottomAndHoldsControls)
{
    EXPECT_EQ(gradient->Width(), 96);
    EXPECT_EQ(gradient->Height(), 96);
    EXPECT_EQ(gradient->Direction(), components::ifdTopBottom);
    EXPECT_EQ(gradient->ColorStart(), gui::clBlue);
    EXPECT_EQ(gradient->ColorStop(), gui::clBlack);
    EXPECT_TRUE(gradient->CachedDrawing());
    EXPECT_TRUE(gradient->ControlStyle() & gui::csAcceptsControls);
    EXPECT_EQ(classes::GetClass("TinGradient"), &TinGradient::StaticClass());
}

}  // namespace

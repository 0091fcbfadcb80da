// GDI+ bound by name and the PNG picture drawn through it.

#include "controls/graphics/uxGdiPlus.h"
#include "controls/graphics/uxPNGImage.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/imaging/PngCodec.h"
#include "platform/services/Modules.h"
#include "tests/controls/skins/SkinsFixture.h"
#include "tests/controls/skins/SkinFixtures.h"
#include "tests/support/DrawingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace controls;

// Turns a list into the per-pixel callback the shared helper wants. Pixels are 0xAARRGGBB, row by
// row from the top: at width 3, x = 1, y = 1 reads index 4. The list must hold width * height
// values.
std::string PngFile(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    return skinstest::PngFile(width, height, [&](int x, int y) { return pixels[std::size_t(y * width + x)]; });
}

void LoadInto(TuxPNGImage& picture, const std::string& bytes)
{
    rtl::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    // Writing leaves the position at the end, where the picture would find nothing to read.
    stream.SetPosition(0);
    picture.LoadFromStream(stream);
}

// Does not check that loading worked: without GDI+ the caller gets a picture that is Empty, not
// null.
std::unique_ptr<TuxPNGImage> FromPixels(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    auto picture = std::make_unique<TuxPNGImage>();
    LoadInto(*picture, PngFile(width, height, pixels));
    return picture;
}

class GdiPlusBindingTest : public skinstest::SkinsTest {};

TEST_F(GdiPlusBindingTest, BindsTheLibraryAndRegistersThePngFormat)
{
    ASSERT_TRUE(GdiPlusAvailable());
    EXPECT_EQ(gui::GraphicClassOfExtension("PNG"), &TuxPNGImage::StaticClass());
    EXPECT_EQ(classes::GetClass("TuxPNGImage"), &TuxPNGImage::StaticClass());
    // Bound but never called by the program: it answers NotImplemented.
    EXPECT_EQ(uxGdiPlus().GdipDrawArcI(nullptr, nullptr, 0, 0, 4, 4, 0, 90), gp::NotImplemented);
    gp::CLSID clsid;
    // 0 means an encoder was found and 1 that none was. The MIME type is given in capitals to show
    // that case does not matter.
    EXPECT_EQ(GetEncoderClsid("IMAGE/PNG", clsid), 0);
    EXPECT_EQ(GetEncoderClsid("image/gif", clsid), 1);
}

// A system without GDI+, or with a GDI+ that lacks one entry point, starts without PNG pictures.
class MissingGdiPlusTest : public skinstest::SkinsTest, public ::testing::WithParamInterface<const char*> {
protected:
    void BeforeStart() override
    {
        // Starts from the full table and takes away one entry point, or the whole library when the
        // name is empty, before start-up binds it.
        std::vector<win::ModuleProc> procs = win::gdiplus::GdiPlusEntryPoints();
        const std::string missing = GetParam();
        if (missing.empty()) {
            win::UnregisterModule("gdiplus.dll");
            return;
        }
        // Binding is all or nothing: one absent name makes GDI+ count as unavailable, even if the
        // program could do without that function.
        std::erase_if(procs, [&](const win::ModuleProc& proc) { return proc.name == missing; });
        win::RegisterModule("gdiplus.dll", procs);
    }
};

TEST_P(MissingGdiPlusTest, PicturesLoadEmpty)
{
    EXPECT_FALSE(GdiPlusAvailable());
    EXPECT_EQ(gui::GraphicClassOfExtension("png"), nullptr);
    // Loading raises nothing here; the picture just stays empty.
    EXPECT_TRUE(FromPixels(2, 2, {0xFF000000, 0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00})->Empty());
    gp::CLSID clsid;
    EXPECT_EQ(GetEncoderClsid("image/png", clsid), 1);
}

INSTANTIATE_TEST_SUITE_P(Library, MissingGdiPlusTest, ::testing::Values("", "GdipCloneBitmapAreaI", "GdipAlloc"));

TEST_F(GdiPlusBindingTest, ShortOrForeignStreamsGiveEmptyPictures)
{
    const std::string png = PngFile(1, 1, {0xFF112233});
    // Thirteen bytes cover the 8-byte PNG signature, the 4-byte chunk length and one letter of the
    // chunk type, so the stream looks like a PNG and then breaks off. The last case is long enough
    // but has no known signature.
    for (const std::string& bytes : {png.substr(0, 13), std::string(), std::string(40, 'x')}) {
        TuxPNGImage picture;
        LoadInto(picture, bytes);
        EXPECT_TRUE(picture.Empty()) << bytes.size();
        EXPECT_EQ(picture.Width(), 0);
    }
}

TEST_F(GdiPlusBindingTest, WindowsBitmapStreamConvertsPixelForPixel)
{
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf24bit);
    // Three pixels of 24 bits take 9 bytes, which the BMP format pads to 12, so a converter that
    // ignored the padding would shift the second row.
    bitmap.SetSize(3, 2);
    const win::COLORREF colours[6] = {win::RGB(255, 0, 0), win::RGB(0, 255, 0), win::RGB(0, 0, 255),
                                      win::RGB(1, 2, 3), win::RGB(200, 100, 50), win::RGB(255, 255, 255)};
    for (int i = 0; i < 6; ++i) {
        win::SetPixel(bitmap.Canvas()->Handle(), i % 3, i / 3, colours[i]);
    }
    rtl::TMemoryStream stream;
    bitmap.SaveToStream(stream);
    stream.SetPosition(0);
    TuxPNGImage picture;
    // The picture class is handed a BMP, so it has to tell the format from the content.
    picture.LoadFromStream(stream);
    ASSERT_EQ(picture.Width(), 3);
    ASSERT_EQ(picture.Height(), 2);
    const std::vector<std::uint32_t> pixels = picture.Image()->Pixels();
    for (int i = 0; i < 6; ++i) {
        const win::COLORREF c = colours[i];
        // A COLORREF keeps red in its lowest byte, the pixels keep blue there, so the channels are
        // swapped and full alpha is added: RGB(200, 100, 50) becomes 0xFFC86432.
        EXPECT_EQ(pixels[std::size_t(i)], 0xFF000000u | win::GetRValue(c) << 16 | win::GetGValue(c) << 8 | win::GetBValue(c)) << i;
    }
    EXPECT_FALSE(picture.HasAlpha());
}

TEST_F(GdiPlusBindingTest, EqualityLooksAtEveryPixelAndAlpha)
{
    const std::vector<std::uint32_t> base{0xFF102030, 0x80405060, 0xFF000000, 0x00000000};
    std::vector<std::uint32_t> oneAlpha = base;
    // Same colour, alpha lower by one: the smallest difference a comparison of colours alone would
    // miss.
    oneAlpha[2] = 0xFE000000;
    const auto a = FromPixels(2, 2, base);
    TuxPNGImage empty1;
    TuxPNGImage empty2;
    EXPECT_TRUE(a->IsEqualTo(FromPixels(2, 2, base).get()));
    EXPECT_FALSE(a->IsEqualTo(FromPixels(2, 2, oneAlpha).get()));
    // The same four values in another shape, so the sizes have to be compared as well as the data.
    EXPECT_FALSE(a->IsEqualTo(FromPixels(4, 1, base).get()));
    EXPECT_FALSE(a->IsEqualTo(&empty1));
    EXPECT_TRUE(empty1.IsEqualTo(&empty2));
    EXPECT_TRUE(a->HasAlpha());
}

TEST_F(GdiPlusBindingTest, SavedPngReadsBackAndClonesKeepPixels)
{
    // 0x01020304 has an alpha of 1: multiplied by it, the colour would round to 0 and be lost, so
    // saving must keep the colours unmultiplied.
    const std::vector<std::uint32_t> pixels{0xFF102030, 0x80405060, 0x01020304, 0xFFFFFFFF, 0x7F000000, 0xFF0000FF};
    const auto picture = FromPixels(3, 2, pixels);
    rtl::TMemoryStream saved;
    picture->SaveToStream(saved);
    // Decoded with the codec rather than a second TuxPNGImage, so that an error shared by saving
    // and loading cannot cancel out.
    const win::Image decoded = win::ReadPng(std::string_view(saved.Memory(), std::size_t(saved.Size())));
    EXPECT_EQ(decoded.Pixels(), pixels);
    TuxPNGImage copy;
    copy.Assign(picture.get());
    EXPECT_TRUE(copy.IsEqualTo(picture.get()));
    const TuxGPImagePtr fromBits = TuxGPImage::CreateFromBits(3, 2, pixels.data(), false);
    ASSERT_NE(fromBits, nullptr);
    // The false above drops the alpha: 0x80405060 comes back opaque, with its colour unchanged.
    EXPECT_EQ(fromBits->Pixels()[1], 0xFF405060u);
    EXPECT_EQ(fromBits->CloneImage()->Pixels(), fromBits->Pixels());
}

TEST_F(GdiPlusBindingTest, GetAsBitmapGivesThePixelsOverBlack)
{
    const std::unique_ptr<gui::TBitmap> bitmap = FromPixels(2, 1, {0xFF336699, 0x00FFFFFF})->GetAsBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->PixelFormat(), gui::pf32bit);
    EXPECT_EQ(win::GetPixel(bitmap->Canvas()->Handle(), 0, 0), win::RGB(0x33, 0x66, 0x99));
    // The second pixel is white with alpha 0. Copying its colour bytes would give white; blending
    // over black gives black.
    EXPECT_EQ(win::GetPixel(bitmap->Canvas()->Handle(), 1, 0), win::RGB(0, 0, 0));
}

// A picture one pixel wide still draws when stretched: the narrowing that keeps the border out of a
// stretch applies only to sources wider than one pixel.
TEST_F(GdiPlusBindingTest, StretchedPicturesCoverTheirRectangle)
{
    struct Case {
        int width;
        int height;
        win::RECT dest;
    };
    // One source pixel stretched to ten across, then one to ten down, then a picture drawn at its
    // own size. The surface is larger than each rectangle, which leaves ground to check.
    for (const Case& c : {Case{1, 8, {2, 1, 12, 9}}, Case{8, 1, {0, 0, 8, 10}}, Case{4, 4, {3, 3, 7, 7}}}) {
        testsupport::Surface surface(14, 12, controlstest::kGround);
        FromPixels(c.width, c.height, std::vector<std::uint32_t>(std::size_t(c.width * c.height), 0xFFC00000))->PaintToDC(surface.DC(), c.dest);
        const int area = (c.dest.right - c.dest.left) * (c.dest.bottom - c.dest.top);
        // With the loop below, the count proves full cover: for the first case 10 * 8 = 80 pixels
        // are painted and none lies outside, so no pixel inside is missing.
        EXPECT_EQ(surface.Painted(controlstest::kGround), area) << c.width << "x" << c.height;
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                // Right and bottom are exclusive, as in Windows rectangles.
                const bool inside = x >= c.dest.left && x < c.dest.right && y >= c.dest.top && y < c.dest.bottom;
                if (!inside) {
                    EXPECT_EQ(testsupport::At(surface, x, y), controlstest::kGround) << x << "," << y;
                }
            }
        }
    }
}

TEST(UnitsLoader, StartsAtOnceOrWhenToldAndEndsInReverse)
{
    // Static, so that the lambdas can use it without a capture; it therefore outlives the test and
    // is cleared first.
    static std::vector<std::string> log;
    log.clear();
    const TuxUnitProc startA = [] { log.push_back("start A"); };
    const TuxUnitProc endA = [] { log.push_back("end A"); };
    const TuxUnitProc startB = [] { log.push_back("start B"); };
    const TuxUnitProc endB = [] { log.push_back("end B"); };
    {
        TuxUnitsLoader loader;
        loader.EnlistUnit(startA, endA);
        loader.EnlistUnit(startB, endB);
        loader.DelistUnit(endA);
        // Delisting runs the end procedure at once and forgets the unit, so this second call does
        // nothing and "end A" is logged once. B is ended by the loader's destructor.
        loader.DelistUnit(endA);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "start B", "end A", "end B"}));
    log.clear();
    {
        TuxUnitsLoader loader;
        // Must precede the enlisting, since a loader that is not deferred starts a unit as it is
        // enlisted.
        loader.SetDeferred(true);
        loader.EnlistUnit(startA, endA);
        loader.EnlistUnit(startB, endB);
        // Nothing has started, so nothing is ended, yet the units stay enlisted: StartUnits still
        // finds both.
        loader.FinishUnits();
        EXPECT_TRUE(log.empty());
        loader.StartUnits();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "start B", "end B", "end A"}));
}

// In a library that defers its units, GDI+ still loaded at the end means the library never finished them.
class DeferredUnitsTest : public skinstest::SkinsTest {
protected:
    // Set before start-up, so that the program's units are enlisted but not started.
    void BeforeStart() override { uxUnitsLoader().SetDeferred(true); }
};

TEST_F(DeferredUnitsTest, UnfinishedUnitsRaiseAtTheEnd)
{
    EXPECT_EQ(gui::GraphicClassOfExtension("png"), nullptr);
    // Loads GDI+ on demand although its unit has not started, which gives the ending below
    // something left over to complain about.
    ASSERT_TRUE(GdiPlusAvailable());
    try {
        detail::EndGdiPlusUnit();
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Need call uxFinalizeGDIPlus before free library!");
    }
    // The loader is shared by the whole program, so the flag has to be cleared even when the
    // ending raises, or later start-ups would be deferred too.
    EXPECT_FALSE(uxUnitsLoader().Deferred());
}

}  // namespace

namespace {

// A GDI+ whose start-up records what it was given and hands out a notification hook that counts its
// calls and answers as the test says.
struct StartupRecord {
    // A copy, because the caller's structure need not outlive the call.
    gp::GdiplusStartupInput input;
    int hooks = 0;
    int unhooks = 0;
    gp::Status hookAnswer = gp::Ok;
} record;

gp::Status RecordingHook(win::ULONG_PTR* token)
{
    ++record.hooks;
    *token = 7;
    return record.hookAnswer;
}

void RecordingUnhook(win::ULONG_PTR token)
{
    // Adds 1 only if the token handed out by RecordingHook comes back; with another token the
    // count stays 0 and the test fails.
    record.unhooks += token == 7;
}

gp::Status RecordingStartup(win::ULONG_PTR* token, const gp::GdiplusStartupInput* input, gp::GdiplusStartupOutput* output)
{
    record.input = *input;
    // GDI+ is really started, so the program can go on using it; then the output is overwritten to
    // put the recording hooks in place. The token stays the real one.
    const gp::Status status = gp::GdiplusStartup(token, input, output);
    *output = gp::GdiplusStartupOutput{RecordingHook, RecordingUnhook};
    return status;
}

class GdiPlusStartupTest : public skinstest::SkinsTest, public ::testing::WithParamInterface<gp::Status> {
protected:
    void BeforeStart() override
    {
        // The record is global and still holds the previous run's counts; it is reset before
        // start-up, which may already call the hook.
        record = StartupRecord{};
        record.hookAnswer = GetParam();
        std::vector<win::ModuleProc> procs = win::gdiplus::GdiPlusEntryPoints();
        for (win::ModuleProc& proc : procs) {
            if (proc.name == "GdiplusStartup") {
                // The cast drops the type, so RecordingStartup must keep the exact signature of
                // GdiplusStartup.
                proc.address = reinterpret_cast<win::FARPROC>(&RecordingStartup);
            }
        }
        win::RegisterModule("gdiplus.dll", procs);
    }
};

// Version 1, the background thread suppressed and the hook it returns called by the program; a hook
// that fails leaves GDI+ unusable.
TEST_P(GdiPlusStartupTest, StartsVersionOneAndCallsTheHook)
{
    const bool works = GetParam() == gp::Ok;
    EXPECT_EQ(GdiPlusAvailable(), works);
    EXPECT_EQ(record.input.GdiplusVersion, 1u);
    EXPECT_TRUE(record.input.SuppressBackgroundThread);
    // Loaded once and kept; a GDI+ that failed is tried again at every use.
    if (works) {
        EXPECT_EQ(record.hooks, 1);
    } else {
        EXPECT_GE(record.hooks, 1);
    }
    // The units end as at the program's end: the skins and pictures first, GDI+ last.
    uxUnitsLoader().FinishUnits();
    // A hook that failed must not be undone, even though RecordingHook filled in the token before
    // it failed.
    EXPECT_EQ(record.unhooks, works ? 1 : 0);
    // Holds for both answers: after a failed hook, the GDI+ already started has to be shut down as
    // well.
    EXPECT_FALSE(gp::GdiPlusStarted());
}

INSTANTIATE_TEST_SUITE_P(Hook, GdiPlusStartupTest, ::testing::Values(gp::Ok, gp::GenericError));

}  // namespace

namespace {

// GDI+'s allocator, counted.
int allocations = 0;
int frees = 0;

// Counts and forwards, so the memory is still GDI+'s own. The counters are globals because a plain
// function pointer carries no context.
void* CountingAlloc(std::size_t size)
{
    ++allocations;
    return gp::GdipAlloc(size);
}

void CountingFree(void* pointer)
{
    ++frees;
    gp::GdipFree(pointer);
}

class GdiPlusAllocatorTest : public skinstest::SkinsTest {
protected:
    void BeforeStart() override
    {
        std::vector<win::ModuleProc> procs = win::gdiplus::GdiPlusEntryPoints();
        for (win::ModuleProc& proc : procs) {
            if (proc.name == "GdipAlloc") {
                proc.address = reinterpret_cast<win::FARPROC>(&CountingAlloc);
            } else if (proc.name == "GdipFree") {
                // Replaced together with GdipAlloc, so that allocations and frees can be compared.
                proc.address = reinterpret_cast<win::FARPROC>(&CountingFree);
            }
        }
        win::RegisterModule("gdiplus.dll", procs);
    }
};

// Images live in GDI+'s memory; the stand-in used without GDI+ does not.
TEST_F(GdiPlusAllocatorTest, ImagesAreAllocatedThroughGdiPlus)
{
    const std::uint32_t pixels[4] = {0xFF000000, 0xFFFFFFFF, 0x80808080, 0};
    // Start-up may already have allocated, so counting begins here.
    allocations = 0;
    frees = 0;
    {
        // The inner block destroys the image before frees is read again.
        const TuxGPImagePtr image = TuxGPImage::CreateFromBits(2, 2, pixels, true);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(allocations, 1);
        EXPECT_EQ(frees, 0);
    }
    EXPECT_EQ(frees, 1);
    {
        const TuxGPImagePtr empty = TuxGPNullImage::Class().CreateFromBits(2, 2, pixels, true);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->Handle(), nullptr);
    }
    EXPECT_EQ(allocations, 1);
    EXPECT_EQ(frees, 1);
}

}  // namespace

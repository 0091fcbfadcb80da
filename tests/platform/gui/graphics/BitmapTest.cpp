#include "platform/classes/Resources.h"
#include "platform/gdi/Blit.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/rtl/FileUtils.h"

#include "tests/platform/gui/graphics/GraphicsHolder.h"
#include "tests/platform/gui/graphics/GuiFixture.h"
#include "tests/platform/gui/graphics/GuiTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <cstdio>
#include <vector>

namespace {

using guitest::Surface;

class BitmapTest : public guitest::GuiTest {};

std::unique_ptr<gui::TBitmap> LoadFixture(const std::string& name)
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->LoadFromFile(guitest::FixturePath("pictures/" + name));
    return bitmap;
}

// Every depth and header the files come in loads with the codec's pixels, and an unchanged bitmap writes
// back the very file it read.
TEST_F(BitmapTest, BitmapFilesLoadAsTheCodecReadsThemAndSaveBackUnchanged)
{
    struct Case {
        const char* file;
        gui::TPixelFormat format;
    };
    const Case cases[] = {
        {"bilevel.bmp", gui::pf1bit}, {"palette4.bmp", gui::pf4bit}, {"rle8.bmp", gui::pf8bit},
        {"core24.bmp", gui::pf24bit}, {"rgb24.bmp", gui::pf24bit},  {"rgb565.bmp", gui::pf24bit},
        {"rgba32.bmp", gui::pf32bit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = guitest::ReadFixture(std::string("pictures/") + c.file);
        const win::Image expected = win::ReadBmp(file);
        gui::TBitmap bitmap;
        bitmap.LoadFromFile(guitest::FixturePath(std::string("pictures/") + c.file));
        EXPECT_EQ(bitmap.PixelFormat(), c.format);
        ASSERT_EQ(bitmap.Width(), expected.Width());
        ASSERT_EQ(bitmap.Height(), expected.Height());
        for (int y = 0; y < expected.Height(); ++y) {
            for (int x = 0; x < expected.Width(); ++x) {
                const std::uint32_t argb = expected.Pixel(x, y);
                const auto rgb = win::RGB(std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb));
                ASSERT_EQ(static_cast<win::COLORREF>(bitmap.Canvas()->Pixels(x, y)), rgb) << x << ", " << y;
            }
        }
        EXPECT_EQ(guitest::SavedBytes(bitmap), file);
    }
}

// A changed bitmap is written at its own depth as a plain bitmap file, which outside tools read.
TEST_F(BitmapTest, AChangedBitmapIsWrittenAsABitmapFileOthersRead)
{
    testsupport::ScratchFolder folder;
    struct Case {
        const char* file;
        int bits;
    };
    for (const Case c : {Case{"palette4.bmp", 4}, Case{"rgb24.bmp", 24}, Case{"bilevel.bmp", 1}}) {
        SCOPED_TRACE(c.file);
        auto loaded = LoadFixture(c.file);
        gui::TBitmap& bitmap = *loaded;
        bitmap.Canvas()->SetPixels(0, 0, gui::clWhite);
        bitmap.Canvas()->SetPixels(1, 0, gui::clBlack);
        const std::string name = folder.Path(std::string("changed-") + c.file);
        bitmap.SaveToFile(name);
        const std::string command = "identify -format '%m %w %h %z' '" + name + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[256] = {};
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        const int status = pclose(pipe);
        ASSERT_TRUE(read);
        EXPECT_EQ(status, 0) << line;
        EXPECT_EQ(std::string(line).substr(0, 9), "BMP3 13 7") << line;
        gui::TBitmap reread;
        reread.LoadFromFile(name);
        EXPECT_EQ(reread.PixelFormat(), bitmap.PixelFormat());
        EXPECT_EQ(reread.Canvas()->Pixels(0, 0), gui::clWhite);
        EXPECT_EQ(reread.Canvas()->Pixels(1, 0), gui::clBlack);
        EXPECT_EQ(reread.Canvas()->Pixels(5, 5), bitmap.Canvas()->Pixels(5, 5));
    }
}

// The program's bitmaps are bitmap files among its resources, by name or number.
TEST_F(BitmapTest, ResourceBitmapsLoadByNameAndNumber)
{
    const std::string file = guitest::ReadFixture("pictures/palette4.bmp");
    const classes::TResourceEntry table[] = {
        {classes::RT_BITMAP, nullptr, 0, "GLYPH", file.data(), file.size()},
        {classes::RT_BITMAP, nullptr, 12, nullptr, file.data(), file.size()},
    };
    classes::RegisterResources(table, std::size(table));
    gui::TBitmap byName;
    byName.LoadFromResourceName(win::GetModuleHandle(nullptr), "glyph");
    EXPECT_EQ(guitest::SavedBytes(byName), file);
    gui::TBitmap byNumber;
    byNumber.LoadFromResourceID(win::GetModuleHandle(nullptr), 12);
    EXPECT_EQ(byNumber.PixelFormat(), gui::pf4bit);
    try {
        byNumber.LoadFromResourceName(win::GetModuleHandle(nullptr), "NOGLYPH");
        ADD_FAILURE() << "loaded";
    } catch (const classes::EResNotFound& e) {
        EXPECT_STREQ(e.what(), "Resource NOGLYPH not found");
    }
    EXPECT_EQ(guitest::SavedBytes(byNumber), file);
    classes::UnregisterResources(table);
}

TEST_F(BitmapTest, TransparentColourIsTheBottomLeftPixelUntilOneIsSet)
{
    gui::TBitmap bitmap;
    bitmap.SetSize(4, 3);
    bitmap.Canvas()->SetPixels(0, 2, gui::clTeal);
    EXPECT_EQ(bitmap.TransparentMode(), gui::tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), gui::clTeal);
    bitmap.SetTransparentColor(gui::clBtnFace);
    EXPECT_EQ(bitmap.TransparentMode(), gui::tmFixed);
    EXPECT_EQ(static_cast<win::COLORREF>(bitmap.TransparentColor()), gui::ColorToRGB(gui::clBtnFace));
    bitmap.SetTransparentMode(gui::tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), gui::clTeal);
}

// Transparent drawing is the masked blit of a mask made of the bottom-left colour: the destination
// stays where the bitmap has that colour.
TEST_F(BitmapTest, TransparentDrawIsAMaskedBlitWithTheBottomLeftColour)
{
    auto loaded = LoadFixture("rgb24.bmp");
    gui::TBitmap& bitmap = *loaded;
    bitmap.SetTransparent(true);
    constexpr win::COLORREF ground = win::RGB(0x12, 0x34, 0x56);
    Surface drawn(20, 12, ground);
    gui::TCanvas canvas;
    canvas.SetHandle(drawn.DC());
    canvas.Draw(3, 2, &bitmap);
    canvas.SetHandle(nullptr);

    // The reference: the file's pixels, and a mask built pixel by pixel from its bottom-left colour.
    const win::Image image = win::ReadBmp(guitest::ReadFixture("pictures/rgb24.bmp"));
    const std::uint32_t key = image.Pixel(0, image.Height() - 1) & 0x00FFFFFF;
    Surface source(image.Width(), image.Height(), ground);
    std::vector<win::BYTE> maskBits(std::size_t((image.Width() + 15) / 16 * 2) * std::size_t(image.Height()), 0);
    int transparent = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t pixel = image.Pixel(x, y) & 0x00FFFFFF;
            win::SetPixel(source.DC(), x, y, win::RGB(std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel)));
            if (pixel == key) {
                maskBits[std::size_t(y * ((image.Width() + 15) / 16 * 2) + x / 8)] |= win::BYTE(0x80 >> (x % 8));
                ++transparent;
            }
        }
    }
    ASSERT_GT(transparent, 0);
    ASSERT_LT(transparent, image.Width() * image.Height());
    win::HBITMAP mask = win::CreateBitmap(image.Width(), image.Height(), 1, 1, maskBits.data());
    Surface reference(20, 12, ground);
    win::MaskBlt(reference.DC(), 3, 2, image.Width(), image.Height(), source.DC(), 0, 0, mask, 0, 0,
                 win::MAKEROP4(0x00AA0029, win::SRCCOPY));
    win::DeleteObject(mask);

    std::string where;
    EXPECT_EQ(drawn.Differences(reference, &where), 0) << where;
    EXPECT_EQ(win::GetPixel(drawn.DC(), 3, 2 + image.Height() - 1), ground);
}

TEST_F(BitmapTest, ResizingKeepsThePictureAndWhitensWhatIsNew)
{
    gui::TBitmap bitmap;
    bitmap.SetSize(2, 2);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), gui::clWhite);
    bitmap.Canvas()->SetPixels(1, 1, gui::clRed);
    bitmap.SetSize(4, 3);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), gui::clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 2), gui::clWhite);
    bitmap.SetHeight(0);
    EXPECT_TRUE(bitmap.Empty());
}

// A dormant bitmap keeps only its file, and comes back from it; a scan line is a row of its pixels.
TEST_F(BitmapTest, DormantBitmapsComeBackFromTheirFileAndScanLinesAreRows)
{
    auto loaded = LoadFixture("rgb24.bmp");
    gui::TBitmap& bitmap = *loaded;
    const gui::TColor corner = bitmap.Canvas()->Pixels(12, 6);
    bitmap.Dormant();
    EXPECT_FALSE(bitmap.HandleAllocated());
    EXPECT_EQ(bitmap.Canvas()->Pixels(12, 6), corner);
    auto* row = static_cast<std::uint8_t*>(bitmap.ScanLine(6));
    EXPECT_EQ(win::RGB(row[12 * 3 + 2], row[12 * 3 + 1], row[12 * 3]), static_cast<win::COLORREF>(corner));
    row[0] = 0xFF;  // a scan line counts as a change: the file is no longer the original
    EXPECT_NE(guitest::SavedBytes(bitmap), guitest::ReadFixture("pictures/rgb24.bmp"));
    EXPECT_THROW(bitmap.ScanLine(7), gui::EInvalidGraphic);
}

// A copy of a bitmap read from a file shares the file and makes its own picture only when it is drawn or
// drawn on; a change to either bitmap, by any road, leaves the other as it was.
TEST_F(BitmapTest, CopiesShareTheFileUntilEitherChanges)
{
    const std::string file = guitest::ReadFixture("pictures/rgb24.bmp");
    struct Case {
        const char* name;
        bool changeTheCopy;
        void (*change)(gui::TBitmap&);
    };
    const auto paint = [](gui::TBitmap& bitmap) { bitmap.Canvas()->SetPixels(12, 6, gui::clFuchsia); };
    const auto scanLine = [](gui::TBitmap& bitmap) { static_cast<std::uint8_t*>(bitmap.ScanLine(6))[36] ^= 0xFF; };
    const auto resize = [](gui::TBitmap& bitmap) { bitmap.SetSize(bitmap.Width() + 1, bitmap.Height()); };
    const Case cases[] = {
        {"the copy painted", true, paint},        {"the original painted", false, paint},
        {"the copy's scan line", true, scanLine}, {"the original's scan line", false, scanLine},
        {"the copy resized", true, resize},       {"the original resized", false, resize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto original = LoadFixture("rgb24.bmp");
        const gui::TColor pixel = original->Canvas()->Pixels(12, 6);
        gui::TBitmap copy;
        copy.Assign(original.get());
        EXPECT_FALSE(copy.HandleAllocated());
        EXPECT_EQ(copy.Width(), original->Width());
        EXPECT_EQ(copy.Height(), original->Height());
        EXPECT_EQ(copy.PixelFormat(), gui::pf24bit);
        EXPECT_EQ(guitest::SavedBytes(copy), file);

        gui::TBitmap& changed = c.changeTheCopy ? copy : *original;
        gui::TBitmap& kept = c.changeTheCopy ? *original : copy;
        c.change(changed);
        EXPECT_NE(guitest::SavedBytes(changed), file);
        EXPECT_EQ(guitest::SavedBytes(kept), file);
        EXPECT_EQ(kept.Canvas()->Pixels(12, 6), pixel);
        EXPECT_EQ(kept.Width(), LoadFixture("rgb24.bmp")->Width());
    }
}

// Unchanged copies draw the one picture decoded from the shared file, opaque or transparent, without a
// handle of their own; a copy drawn on draws its own pixels and leaves the others as read.
TEST_F(BitmapTest, UnchangedCopiesDrawTheSharedPictureWithoutAHandleOfTheirOwn)
{
    const win::Image image = win::ReadBmp(guitest::ReadFixture("pictures/rgb24.bmp"));
    const auto fileColour = [&image](int x, int y) {
        const std::uint32_t pixel = image.Pixel(x, y);
        return win::RGB(std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel));
    };
    constexpr win::COLORREF ground = win::RGB(0x12, 0x34, 0x56);
    const auto drawn = [&](gui::TBitmap& bitmap, int x, int y) {
        Surface surface(image.Width(), image.Height(), ground);
        gui::TCanvas canvas;
        canvas.SetHandle(surface.DC());
        canvas.Draw(0, 0, &bitmap);
        canvas.SetHandle(nullptr);
        return win::GetPixel(surface.DC(), x, y);
    };
    auto original = LoadFixture("rgb24.bmp");
    gui::TBitmap copies[3];
    for (gui::TBitmap& copy : copies)
        copy.Assign(original.get());
    copies[0].Canvas()->SetPixels(12, 6, gui::clFuchsia);
    copies[2].SetTransparent(true);
    const int bottom = image.Height() - 1;
    ASSERT_NE(fileColour(12, 6), fileColour(0, bottom));
    ASSERT_NE(fileColour(12, 6), gui::ColorToRGB(gui::clFuchsia));

    EXPECT_EQ(drawn(copies[0], 12, 6), gui::ColorToRGB(gui::clFuchsia));
    EXPECT_EQ(drawn(copies[1], 12, 6), fileColour(12, 6));
    EXPECT_EQ(drawn(*original, 12, 6), fileColour(12, 6));
    EXPECT_EQ(drawn(copies[2], 0, bottom), ground) << "the bottom-left colour is transparent";
    EXPECT_EQ(drawn(copies[2], 12, 6), fileColour(12, 6));
    EXPECT_TRUE(copies[0].HandleAllocated());
    EXPECT_FALSE(copies[1].HandleAllocated());
    EXPECT_FALSE(copies[2].HandleAllocated());
    EXPECT_FALSE(original->HandleAllocated());
    EXPECT_TRUE(copies[1].HoldsFile());
    EXPECT_FALSE(copies[0].HoldsFile());

    // The original dropped, the copies still draw the shared picture.
    original.reset();
    EXPECT_EQ(drawn(copies[1], 12, 6), fileColour(12, 6));
}

// A copy of a bitmap drawn on (no file kept) has its pixels, and drawing on it again spares the original.
TEST_F(BitmapTest, CopiesOfChangedBitmapsHaveTheirPixels)
{
    gui::TBitmap original;
    original.SetPixelFormat(gui::pf24bit);
    original.SetSize(3, 2);
    original.Canvas()->SetPixels(1, 1, gui::clRed);
    gui::TBitmap copy;
    copy.Assign(&original);
    EXPECT_EQ(copy.Canvas()->Pixels(1, 1), gui::clRed);
    copy.Canvas()->SetPixels(1, 1, gui::clBlue);
    EXPECT_EQ(original.Canvas()->Pixels(1, 1), gui::clRed);
    EXPECT_EQ(copy.PixelFormat(), gui::pf24bit);
}

// What the canvas drew is in the scan line at once, at every depth that keeps its rows in memory.
TEST_F(BitmapTest, ScanLinesHoldWhatTheCanvasDrew)
{
    auto loaded = LoadFixture("rgb24.bmp");
    gui::TBitmap& bitmap = *loaded;
    bitmap.Canvas()->SetPixels(3, 2, gui::clBlue);
    const auto* row = static_cast<const std::uint8_t*>(bitmap.ScanLine(2));
    EXPECT_EQ(win::RGB(row[3 * 3 + 2], row[3 * 3 + 1], row[3 * 3]), static_cast<win::COLORREF>(gui::clBlue));
}

TEST_F(BitmapTest, PixelFormatConvertsThePicture)
{
    gui::TBitmap bitmap;
    bitmap.SetSize(3, 1);
    bitmap.Canvas()->SetPixels(0, 0, gui::clBlack);
    bitmap.Canvas()->SetPixels(2, 0, gui::clRed);
    bitmap.SetMonochrome(true);
    EXPECT_EQ(bitmap.PixelFormat(), gui::pf1bit);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), gui::clBlack);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), gui::clWhite);
    EXPECT_EQ(bitmap.TransparentColor(), gui::clWhite);
    bitmap.SetPixelFormat(gui::pf24bit);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), gui::clWhite);
}

// Stored data: a 32-bit length, then the file; a length past the end or a file that is no bitmap is
// refused with the component, the property and the fault named, and the property keeps its picture.
TEST_F(BitmapTest, DamagedStoredBitmapsAreRefusedAndTheGlyphKept)
{
    classes::RegisterClass(guitest::TGraphicsHolder::StaticClass());
    guitest::TGraphicsHolder holder(nullptr);
    holder.SetName("Holder");
    holder.Glyph()->LoadFromFile(guitest::FixturePath("pictures/rgb24.bmp"));
    const std::string original = guitest::SavedBytes(*holder.Glyph());
    const std::string text = guitest::TextOf(holder);
    const std::string stored = guitest::Hex(std::string("\x4E\x01\0\0", 4)) + guitest::Hex(original);
    ASSERT_NE(text.find("Glyph.Data = {"), std::string::npos) << text;

    std::string lying = original;
    lying[10] = char(0xF0);  // the pixels' offset lies past the file
    const std::string cut = original.substr(0, original.size() - 1);  // the last row one byte short
    const auto length = [](const std::string& file) {
        const auto bytes = std::uint32_t(file.size());
        return guitest::Hex(std::string(reinterpret_cast<const char*>(&bytes), 4));
    };
    struct Case {
        const char* name;
        std::string data;
        const char* message;
    };
    const Case cases[] = {
        {"length past the end", guitest::Hex(std::string("\x4F\x01\0\0", 4)) + guitest::Hex(original),
         "Error reading Holder.Glyph.Data: The stored bitmap's length (335 bytes) runs past the end of its data (334 "
         "bytes)"},
        {"no length", "0102", "Error reading Holder.Glyph.Data: The stored bitmap has no length"},
        {"header lying about the offset", guitest::Hex(std::string("\x4E\x01\0\0", 4)) + guitest::Hex(lying),
         "Error reading Holder.Glyph.Data: Bitmap image is not valid"},
        {"pixels cut short", length(cut) + guitest::Hex(cut), "Error reading Holder.Glyph.Data: Bitmap image is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string damaged = "object Holder: TGraphicsHolder\n  Glyph.Data = {\n    " + c.data + "}\nend\n";
        guitest::TGraphicsHolder target(nullptr);
        target.Glyph()->Assign(holder.Glyph());
        try {
            guitest::ReadText(damaged, &target);
            ADD_FAILURE() << "read";
        } catch (const rtl::EReadError& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_STREQ(e.ClassName(), "EReadError");
        }
        EXPECT_EQ(guitest::SavedBytes(*target.Glyph()), original);
    }
    classes::UnRegisterClass(guitest::TGraphicsHolder::StaticClass());
}

// A stored bitmap is read as far as its headers: its size and depth are those of the same file loaded,
// it draws the same picture, and it keeps its bytes. Damage the headers show is refused as it is read
// (above); damage in the pixels themselves shows when the bitmap is first drawn, as a clear error, and
// the stored bytes are kept as they were.
TEST_F(BitmapTest, AStoredBitmapIsDecodedWhenFirstDrawn)
{
    classes::RegisterClass(guitest::TGraphicsHolder::StaticClass());
    const auto stored = [](const std::string& file) {
        const auto length = std::uint32_t(file.size());
        return "object Holder: TGraphicsHolder\n  Glyph.Data = {\n    " +
               guitest::Hex(std::string(reinterpret_cast<const char*>(&length), 4)) + guitest::Hex(file) + "}\nend\n";
    };
    // The bitmap drawn at its size on a surface of its own.
    const auto drawn = [](gui::TBitmap& bitmap) {
        auto surface = std::make_unique<Surface>(bitmap.Width(), bitmap.Height(), win::RGB(1, 2, 3));
        gui::TCanvas canvas;
        canvas.SetHandle(surface->DC());
        try {
            canvas.Draw(0, 0, &bitmap);
        } catch (...) {
            canvas.SetHandle(nullptr);
            throw;
        }
        canvas.SetHandle(nullptr);
        return surface;
    };

    for (const char* name : {"bilevel.bmp", "palette4.bmp", "rle8.bmp", "core24.bmp", "rgb24.bmp", "rgb565.bmp",
                             "rgba32.bmp"}) {
        SCOPED_TRACE(name);
        const std::string file = guitest::ReadFixture(std::string("pictures/") + name);
        const std::unique_ptr<gui::TBitmap> loaded = LoadFixture(name);
        guitest::TGraphicsHolder read(nullptr);
        guitest::ReadText(stored(file), &read);
        gui::TBitmap& bitmap = *read.Glyph();
        EXPECT_EQ(bitmap.Width(), loaded->Width());
        EXPECT_EQ(bitmap.Height(), loaded->Height());
        EXPECT_EQ(bitmap.PixelFormat(), loaded->PixelFormat());
        EXPECT_FALSE(bitmap.Empty());
        std::string where;
        EXPECT_EQ(drawn(bitmap)->Differences(*drawn(*loaded), &where), 0) << where;
        EXPECT_EQ(guitest::SavedBytes(bitmap), file);
    }

    // The runs of a compressed bitmap that stop short, and colour indexes past a table cut to two colours.
    std::string shortRuns = guitest::ReadFixture("pictures/rle8.bmp");
    shortRuns.resize(std::size_t(std::uint8_t(shortRuns[10])) + 256 * std::uint8_t(shortRuns[11]) + 4);
    std::string fewColours = guitest::ReadFixture("pictures/palette4.bmp");
    fewColours[46] = 2;
    struct Damaged {
        const char* name;
        std::string file;
        gui::TPixelFormat format;
    };
    for (const Damaged& c : {Damaged{"runs stopping short", shortRuns, gui::pf8bit},
                             Damaged{"indexes past the table", fewColours, gui::pf4bit}}) {
        SCOPED_TRACE(c.name);
        guitest::TGraphicsHolder read(nullptr);
        guitest::ReadText(stored(c.file), &read);
        gui::TBitmap& bitmap = *read.Glyph();
        EXPECT_EQ(bitmap.Width(), 13);
        EXPECT_EQ(bitmap.Height(), 7);
        EXPECT_EQ(bitmap.PixelFormat(), c.format);
        try {
            drawn(bitmap);
            ADD_FAILURE() << "the damaged bitmap was drawn";
        } catch (const gui::EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), "Bitmap image is not valid");
        }
        EXPECT_EQ(guitest::SavedBytes(bitmap), c.file);
    }
    classes::UnRegisterClass(guitest::TGraphicsHolder::StaticClass());
}

}  // namespace

// The library's image list: strips cut into images and infos alike, copies from plain lists, drawing, and
// its stored window data (its own form, packed bitmaps in a text form, the framework's form, damaged data).

#include "controls/graphics/clImageLists.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/TextForm.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/controls/SurfaceCanvas.h"
#include "tests/support/DrawingSurface.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace controls;
using testsupport::Surface;

// Drives an image list through adding, assigning, drawing, storing and reading back, and judges
// the outcome mostly by pixels. The list keeps its images twice, as infos and in the platform list
// behind its handle, so the counts are checked in pairs and pixels are read in two ways: PixelOf
// from a bitmap, Drawn from what the handle paints. Ramp supplies pictures in which a cell cut
// from the wrong place shows. TextOf and ReadText carry a component through its binary and text
// forms, and some tests edit the text between the two.
class ImageListsTest : public controlstest::ControlsTest {};

// A 24-bit picture whose pixel (x, y) is RGB(x * 5, y * 5, 100): every cell of a strip differs.
std::unique_ptr<TclCustomBitmap> Ramp(int width, int height)
{
    auto bitmap = std::make_unique<TclCustomBitmap>(width, height);
    // The widest picture made here is 48 pixels, so x * 5 ends at 47 * 5 = 235 and stays within
    // one colour channel; from 52 on it would no longer fit and columns could repeat.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            win::SetPixel(bitmap->Canvas()->Handle(), x, y, win::RGB(x * 5, y * 5, 100));
    return bitmap;
}

win::COLORREF PixelOf(gui::TBitmap& bitmap, int x, int y)
{
    return win::GetPixel(bitmap.Canvas()->Handle(), x, y);
}

std::string TextOf(classes::TComponent* component)
{
    rtl::TMemoryStream binary;
    classes::TWriter(binary).WriteRootComponent(component);
    // The view borrows the stream's memory, so the conversion has to finish while the stream is
    // alive.
    return classes::ObjectBinaryToText(std::string_view(binary.Memory(), std::size_t(binary.Size())));
}

void ReadText(classes::TComponent* into, const std::string& text)
{
    // The text is read over the component as it stands, and an error of the reader passes on to
    // the caller, which the test of damaged data relies on.
    rtl::TStringStream stream(classes::ObjectTextToBinary(text));
    classes::TReader(stream).ReadRootComponent(into);
}

// The image drawn by the platform list, on a surface of the image's size.
std::vector<win::COLORREF> Drawn(win::HIMAGELIST list, int index, win::UINT style)
{
    int width = 0;
    int height = 0;
    win::ImageList_GetIconSize(list, &width, &height);
    // The ground has a colour no picture here contains, so places left transparent take part in
    // the comparison as well.
    Surface surface(width, height, win::RGB(1, 2, 3));
    win::ImageList_Draw(list, index, surface.DC(), 0, 0, style);
    return surface.Pixels();
}

TEST_F(ImageListsTest, AStripBecomesOneImageAndOneInfoPerCell)
{
    TclImageList list(16, 16);
    const auto strip = Ramp(48, 16);
    // The result is the index of the first image added: 0 in the empty list, and 3 for the next
    // strip once three images are there.
    EXPECT_EQ(list.AddImage(strip.get(), nullptr), 0);
    ASSERT_EQ(list.Count(), 3);
    ASSERT_EQ(list.ImageInfoCount(), 3);
    for (int i = 0; i < 3; ++i) {
        TclCustomBitmap image;
        TclCustomBitmap mask;
        // Starts as red so that the clNone expected below must have been written by the call.
        gui::TColor maskColor = gui::clRed;
        list.GetImageInfoAt(i, image, mask, maskColor);
        ASSERT_EQ(image.Width(), 16);
        ASSERT_EQ(image.Height(), 16);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{15, 15}, std::pair{7, 3}})
            EXPECT_EQ(PixelOf(image, x, y), PixelOf(*strip, i * 16 + x, y)) << i;
        EXPECT_TRUE(mask.Empty());
        EXPECT_EQ(maskColor, gui::clNone);
    }
    // A strip of two rows of two.
    EXPECT_EQ(list.AddImage(Ramp(32, 32).get(), nullptr), 3);
    // 32 x 32 cut into 16 x 16 gives 2 x 2 cells, so 3 + 4 = 7.
    EXPECT_EQ(list.Count(), 7);
    EXPECT_EQ(list.ImageInfoCount(), 7);

    TclCustomBitmap image;
    TclCustomBitmap mask;
    gui::TColor maskColor = gui::clRed;
    // With seven images the last index is 6. One past it empties both bitmaps and resets the
    // colour, so nothing is left over from an earlier call.
    list.GetImageInfoAt(7, image, mask, maskColor);
    EXPECT_TRUE(image.Empty());
    EXPECT_TRUE(mask.Empty());
    EXPECT_EQ(maskColor, gui::clNone);
    list.GetImageInfoAt(-1, image, mask, maskColor);
    EXPECT_TRUE(image.Empty());

    list.DeleteImage(1);
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.ImageInfoCount(), 6);
    // Index 1 now holds what was image 2, whose cell began at x = 2 * 16 = 32 of the strip.
    list.GetImageInfoAt(1, image, mask, maskColor);
    EXPECT_EQ(PixelOf(image, 0, 0), PixelOf(*strip, 32, 0)) << "the third cell moved up";
    // For deleting, -1 means the whole list, while for reading an info it is just an index out of
    // range.
    list.DeleteImage(-1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ImageInfoCount(), 0);
}

TEST_F(ImageListsTest, MasksAndMaskColoursReachThePlatformList)
{
    TclImageList list(8, 8);
    const auto picture = Ramp(8, 8);
    TclCustomBitmap mask(8, 8, gui::pf1bit);
    mask.ClCanvas().FillRectColor(mask.GetFullRect(), gui::clBlack);
    // White mask pixels are transparent and black ones opaque, so columns 0 to 3 let the ground
    // through and 4 to 7 show the picture.
    mask.ClCanvas().FillRectColor(win::RECT{0, 0, 4, 8}, gui::clWhite);
    list.AddImage(picture.get(), &mask);
    // Rows 0 and 1 turn lime after the first image was added. The pixel compared for that image
    // lies in row 2, where the picture still has its old value.
    picture->ClCanvas().FillRectColor(win::RECT{0, 0, 8, 2}, gui::clLime);
    list.AddImageMasked(picture.get(), gui::clLime);
    ASSERT_EQ(list.Count(), 2);
    ASSERT_EQ(list.ImageInfoCount(), 2);

    Surface masked(8, 8, win::RGB(1, 2, 3));
    win::ImageList_Draw(list.Handle(), 0, masked.DC(), 0, 0, win::ILD_NORMAL);
    EXPECT_EQ(win::GetPixel(masked.DC(), 2, 2), win::RGB(1, 2, 3));
    EXPECT_EQ(win::GetPixel(masked.DC(), 6, 2), PixelOf(*picture, 6, 2));

    Surface coloured(8, 8, win::RGB(1, 2, 3));
    win::ImageList_Draw(list.Handle(), 1, coloured.DC(), 0, 0, win::ILD_NORMAL);
    EXPECT_EQ(win::GetPixel(coloured.DC(), 3, 1), win::RGB(1, 2, 3));
    // Row 5 lies below the lime band, so the ramp's own colour RGB(15, 25, 100) is drawn.
    EXPECT_EQ(win::GetPixel(coloured.DC(), 3, 5), PixelOf(*picture, 3, 5));

    TclCustomBitmap image;
    TclCustomBitmap infoMask;
    gui::TColor maskColor = gui::clNone;
    list.GetImageInfoAt(1, image, infoMask, maskColor);
    EXPECT_EQ(maskColor, gui::clLime);
    EXPECT_EQ(PixelOf(image, 3, 1), gui::ColorToRGB(gui::clLime)) << "the info keeps the picture as it came";
}

TEST_F(ImageListsTest, AssignFromAPlainListKeepsEveryImageAndMask)
{
    gui::TImageList plain(nullptr);
    plain.SetWidth(8);
    plain.SetHeight(8);
    const auto picture = Ramp(24, 8);
    // The band crosses all three 8 x 8 cells, so each image has a transparent part that a copy
    // could lose.
    picture->ClCanvas().FillRectColor(win::RECT{0, 0, 24, 3}, gui::clFuchsia);
    plain.AddMasked(picture.get(), gui::clFuchsia);
    ASSERT_EQ(plain.Count(), 3);

    // Made with another size on purpose: Assign has to take over the source's 8 x 8 before it adds
    // images, or the cells would not match.
    TclImageList list(16, 16);
    list.Assign(&plain);
    EXPECT_EQ(list.Width(), 8);
    EXPECT_EQ(list.Height(), 8);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ImageInfoCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Drawn(list.Handle(), i, win::ILD_NORMAL), Drawn(plain.Handle(), i, win::ILD_NORMAL)) << i;
        // Drawing the mask by itself catches a copy whose colours are right but whose transparency
        // is not.
        EXPECT_EQ(Drawn(list.Handle(), i, win::ILD_MASK), Drawn(plain.Handle(), i, win::ILD_MASK)) << i;
    }

    // And from a library list, through its infos.
    TclImageList copy(nullptr);
    copy.Assign(&list);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_TRUE(clSameImageLists(&copy, &list));
    // The second copy is held against the plain list and not against the first copy, so a loss in
    // either step shows.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Drawn(copy.Handle(), i, win::ILD_NORMAL), Drawn(plain.Handle(), i, win::ILD_NORMAL)) << i;
}

TEST_F(ImageListsTest, DrawImageCentresUnlessStretched)
{
    TclImageList list(16, 16);
    TclCustomBitmap red(16, 16);
    red.ClCanvas().FillRectColor(red.GetFullRect(), gui::clRed);
    list.AddImage(&red, nullptr);
    const win::COLORREF white = win::RGB(255, 255, 255);
    for (const bool blending : {true, false}) {
        SCOPED_TRACE(blending ? "alpha blending" : "framework drawing");
        list.SetAlphaBlending(blending);
        Surface centred(40, 30, white);
        {
            // The canvas lives in this block alone and is gone before the surface's pixels are
            // read.
            controlstest::SurfaceCanvas on(centred);
            list.DrawImage(0, on.frame, win::RECT{0, 0, 40, 30});
        }
        // (40 - 16) / 2 = 12 and (30 - 16) / 2 = 7.
        EXPECT_EQ(win::GetPixel(centred.DC(), 12, 7), gui::ColorToRGB(gui::clRed));
        // The far corner of the centred image: 12 + 15 = 27 and 7 + 15 = 22. The three probes
        // after it lie one pixel outside its left, right and lower edges.
        EXPECT_EQ(win::GetPixel(centred.DC(), 27, 22), gui::ColorToRGB(gui::clRed));
        EXPECT_EQ(win::GetPixel(centred.DC(), 11, 7), white);
        EXPECT_EQ(win::GetPixel(centred.DC(), 28, 22), white);
        EXPECT_EQ(win::GetPixel(centred.DC(), 12, 23), white);

        Surface stretched(40, 30, white);
        {
            controlstest::SurfaceCanvas on(stretched);
            list.DrawImage(0, on.frame, win::RECT{0, 0, 40, 30}, true, false, true);
        }
        // All 1200 pixels have changed, so stretching leaves no border.
        EXPECT_EQ(stretched.Painted(white), 40 * 30);
    }
    // The framework's own drawing goes through the same road.
    list.SetAlphaBlending(true);
    Surface framework(20, 20, white);
    {
        controlstest::SurfaceCanvas on(framework);
        list.Draw(&on.frame, 2, 3, 0);
    }
    EXPECT_EQ(win::GetPixel(framework.DC(), 2, 3), gui::ColorToRGB(gui::clRed));
    EXPECT_EQ(win::GetPixel(framework.DC(), 1, 3), white);
    // Placed at (2, 3) the image ends at (17, 18), inside the 20 x 20 surface, so all 256 pixels
    // must be there and none beyond them.
    EXPECT_EQ(framework.Painted(white), 16 * 16);
}

// The bytes of the first "Image.Data" of a text form.
std::string FirstImageData(const std::string& text)
{
    const std::size_t start = text.find("Image.Data = {");
    // Without such a property the result is empty, and the caller's check of the size reports it.
    if (start == std::string::npos)
        return {};
    const std::size_t end = text.find('}', start);
    std::string hex;
    // The 14 skips the searched text itself. Line breaks and indentation between the digits are
    // dropped, so the digits pair up across lines.
    for (std::size_t i = start + 14; i < end; ++i)
        if (std::isxdigit(static_cast<unsigned char>(text[i])))
            hex += text[i];
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

TEST_F(ImageListsTest, StoredFormComesBackPixelForPixelPackedOrPlain)
{
    for (const bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "plain");
        TclImageList written(nullptr);
        written.SetName("Images");
        written.SetCompressData(packed);
        const auto strip = Ramp(32, 16);
        written.AddImage(strip.get(), nullptr);
        written.SetDesignInfo(0x00050007);
        const std::string text = TextOf(&written);
        EXPECT_NE(text.find("FormatVersion = 1"), std::string::npos) << text;
        EXPECT_EQ(text.find("Bitmap ="), std::string::npos) << "the images are stored once, as infos";

        const std::string data = FirstImageData(text);
        // Stops here if the data is too short for the ten bytes of head that are looked at next.
        ASSERT_GE(data.size(), 10u) << text;
        // Packed data has a length in its first four bytes and a six-byte tag after it. The tag
        // ends in a zero byte, so its length is given, since a plain C string would stop before
        // it.
        EXPECT_EQ(data.substr(4, 6) == std::string("XDBM\x01\x00", 6), packed);
        if (packed) {
            std::int32_t length = 0;
            std::memcpy(&length, data.data(), 4);
            // The length counts what follows the head: 100 bytes of data would have to say 90.
            EXPECT_EQ(std::size_t(length), data.size() - 10);
        }

        TclImageList read(nullptr);
        ReadText(&read, text);
        EXPECT_EQ(read.CompressData(), packed);
        EXPECT_EQ(read.DesignInfo(), 0x00050007);
        ASSERT_EQ(read.Count(), 2);
        EXPECT_TRUE(clSameImageLists(&read, &written));
        for (int i = 0; i < 2; ++i) {
            TclCustomBitmap image;
            TclCustomBitmap mask;
            gui::TColor maskColor = gui::clNone;
            read.GetImageInfoAt(i, image, mask, maskColor);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(PixelOf(image, x, y), PixelOf(*strip, i * 16 + x, y)) << i << ": " << x << ", " << y;
            // The infos can be right while the platform list built from them is not, so the drawn
            // images are compared too.
            EXPECT_EQ(Drawn(read.Handle(), i, win::ILD_NORMAL), Drawn(written.Handle(), i, win::ILD_NORMAL));
        }
    }
}

TEST_F(ImageListsTest, TheFrameworksOwnFormLoadsAndGainsInfos)
{
    gui::TImageList plain(nullptr);
    plain.SetName("Images");
    const auto strip = Ramp(32, 16);
    plain.Add(strip.get(), nullptr);
    std::string text = TextOf(&plain);
    ASSERT_NE(text.find("Bitmap = {"), std::string::npos) << text;
    // Only the class name in the text changes, ten characters for the old name, so the library's
    // list is handed data it did not write.
    text.replace(text.find("TImageList"), 10, "TclImageList");

    TclImageList list(nullptr);
    ReadText(&list, text);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ImageInfoCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Drawn(list.Handle(), i, win::ILD_NORMAL), Drawn(plain.Handle(), i, win::ILD_NORMAL)) << i;
    TclCustomBitmap image;
    TclCustomBitmap mask;
    gui::TColor maskColor = gui::clNone;
    list.GetImageInfoAt(1, image, mask, maskColor);
    // Column 3 of the second cell is column 16 + 3 = 19 of the strip.
    EXPECT_EQ(PixelOf(image, 3, 4), PixelOf(*strip, 19, 4));
}

TEST_F(ImageListsTest, DamagedStoredDataIsAnErrorOfItsPropertyAndChangesNothing)
{
    // A stored list of two 16 x 16 images, to be damaged.
    TclImageList source(nullptr);
    source.SetName("Images");
    source.AddImage(Ramp(32, 16).get(), nullptr);
    const std::string good = TextOf(&source);

    TclImageList wide(nullptr);
    wide.SetName("Images");
    wide.SetWidth(32);
    wide.AddImage(Ramp(32, 16).get(), nullptr);
    std::string tooWide = TextOf(&wide);
    // The erased line has 13 characters with its indentation and line break. Without it the
    // reading list keeps its default width of 16 and meets an image 32 wide.
    tooWide.erase(tooWide.find("  Width = 32\n"), 13);

    TclImageList masked(nullptr);
    masked.SetName("Images");
    TclCustomBitmap mask(16, 16, gui::pf1bit);
    masked.AddImage(Ramp(16, 16).get(), &mask);
    TclImageList smallMask(nullptr);
    smallMask.SetName("Images");
    smallMask.SetWidth(8);
    smallMask.SetHeight(8);
    TclCustomBitmap small(8, 8, gui::pf1bit);
    smallMask.AddImage(Ramp(8, 8).get(), &small);
    // The 16 x 16 list's first item with the 8 x 8 mask.
    const std::string maskedText = TextOf(&masked);
    const std::string smallText = TextOf(&smallMask);
    const auto maskData = [](const std::string& text) {
        const std::size_t start = text.find("Mask.Data = {");
        // The span ends before the closing brace, so the brace stays in place when one mask's data
        // replaces the other's, whatever their lengths.
        return text.substr(start, text.find('}', start) - start);
    };
    std::string otherMask = maskedText;
    otherMask.replace(otherMask.find("Mask.Data = {"), maskData(maskedText).size(), maskData(smallText));

    std::string notAList = good;
    const std::string frameworkBitmap = "  Bitmap = {\n    494C0101}\n";
    // Put in front of another property of the same object, at the same indentation, so the text
    // still parses and the four bytes reach the Bitmap property's own reader.
    notAList.insert(notAList.find("  FormatVersion"), frameworkBitmap);

    struct Case {
        const char* name;
        std::string text;
        const char* property;
    };
    const Case cases[] = {
        {"an image larger than the list's", tooWide, "ImageInfo"},
        {"a mask of another size", otherMask, "ImageInfo"},
        {"framework data that does not decode", notAList, "Bitmap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TclImageList list(nullptr);
        // The list starts with one image, so both a cleared list and a partly loaded one would
        // show in the counts after the error.
        list.AddImage(Ramp(16, 16).get(), nullptr);
        try {
            ReadText(&list, c.text);
            // Records the failure without leaving the test, so the counts and the remaining cases
            // are still checked.
            ADD_FAILURE() << "no error";
        } catch (const rtl::EReadError& e) {
            EXPECT_NE(e.Message().find(c.property), std::string::npos) << e.Message();
        }
        EXPECT_EQ(list.Count(), 1) << "the list as it was";
        EXPECT_EQ(list.ImageInfoCount(), 1);
    }

    // An unknown format version is remembered, not refused.
    std::string later = good;
    later.replace(later.find("FormatVersion = 1"), 17, "FormatVersion = 7");
    TclImageList list(nullptr);
    ReadText(&list, later);
    EXPECT_EQ(list.FormatVersion(), 7);
    EXPECT_EQ(list.Count(), 2);
}

}  // namespace

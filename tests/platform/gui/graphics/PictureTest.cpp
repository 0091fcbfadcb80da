/*
 * Tests the picture holder that chooses a graphic class by file extension or by a stored class
 * name. Files are loaded under chosen names from a scratch folder, and the tests check the class,
 * the size and the drawing that result. Stored data is built as component text by hand and read
 * into a holder, with good data first, so that after each refusal the earlier picture can be
 * looked for. Codecs called directly give the expected sizes, and saved bytes show whether a
 * picture was kept, copied or replaced.
 */
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/GifImage.h"
#include "platform/gui/graphics/Icon.h"
#include "platform/gui/graphics/JpegImage.h"
#include "platform/gui/graphics/Metafile.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/GifCodec.h"
#include "platform/imaging/JpegCodec.h"

#include "tests/platform/gui/graphics/GraphicsHolder.h"
#include "tests/platform/gui/graphics/GuiFixture.h"
#include "tests/platform/gui/graphics/GuiTestSupport.h"
#include "tests/support/ScratchFolder.h"

namespace {

using guitest::Surface;

class PictureTest : public guitest::GuiTest {};

// Every registered extension loads its class, at the size its codec reads.
TEST_F(PictureTest, EachRegisteredExtensionLoadsItsClass)
{
    testsupport::ScratchFolder folder;
    // A width of -1 means that the size is not compared, only that it is more than zero. The class
    // is held by reference because it is identified by its address.
    struct Case {
        const char* fixture;
        const char* name;
        const classes::TClassInfo& graphicClass;
        int width;
        int height;
    };
    // The expected sizes come from the codecs themselves, so the table holds no numbers that a
    // changed fixture would make wrong.
    const win::Image bmp = win::ReadBmp(guitest::ReadFixture("pictures/rgb24.bmp"));
    const win::Image jpeg = win::ReadJpeg(guitest::ReadFixture("pictures/colour.jpg"));
    const win::Image gif = win::ReadGif(guitest::ReadFixture("pictures/wide.gif"));
    // The same bitmap appears under a lower-case and an upper-case extension, so the lookup has to
    // ignore case.
    const Case cases[] = {
        {"pictures/rgb24.bmp", "a.bmp", gui::TBitmap::StaticClass(), bmp.Width(), bmp.Height()},
        {"pictures/rgb24.bmp", "UPPER.BMP", gui::TBitmap::StaticClass(), bmp.Width(), bmp.Height()},
        {"pictures/two-sizes.ico", "a.ico", gui::TIcon::StaticClass(), 32, 32},
        {"pictures/colour.jpg", "a.jpg", gui::TJPEGImage::StaticClass(), jpeg.Width(), jpeg.Height()},
        {"pictures/colour.jpg", "a.jpeg", gui::TJPEGImage::StaticClass(), jpeg.Width(), jpeg.Height()},
        {"pictures/wide.gif", "a.gif", gui::TGIFImage::StaticClass(), gif.Width(), gif.Height()},
        {"../fuzz/corpus/emf/shapes.emf", "a.emf", gui::TMetafile::StaticClass(), -1, -1},
        {"../fuzz/corpus/wmf/polygon-dib.wmf", "a.wmf", gui::TMetafile::StaticClass(), -1, -1},
        // The logo's picture may carry any of the extensions whatever it holds: the class reads its content.
        {"../fuzz/corpus/emf/shapes.emf", "QANTO_EE1.WMF", gui::TMetafile::StaticClass(), -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is copied under the name of the case, so the extension seen by the picture
        // can differ from the fixture's own.
        folder.WriteFile(c.name, guitest::ReadFixture(c.fixture));
        gui::TPicture picture;
        picture.LoadFromFile(folder.Path(c.name));
        ASSERT_NE(picture.Graphic(), nullptr);
        // Each class has a single class information object, so equal addresses mean exactly this
        // class and not one derived from it.
        EXPECT_EQ(&picture.Graphic()->ClassType(), &c.graphicClass);
        if (c.width >= 0) {
            EXPECT_EQ(picture.Width(), c.width);
            EXPECT_EQ(picture.Height(), c.height);
        } else {
            EXPECT_GT(picture.Width(), 0);
        }
        Surface drawn(40, 40, win::RGB(1, 2, 3));
        gui::TCanvas canvas;
        canvas.SetHandle(drawn.DC());
        canvas.StretchDraw(win::RECT{0, 0, 40, 40}, picture.Graphic());
        canvas.SetHandle(nullptr);
        // The picture is stretched over all 1600 pixels, of which more than 100 must differ from
        // the ground. That rules out a graphic that loads but draws nothing.
        EXPECT_GT(drawn.Painted(win::RGB(1, 2, 3)), 100);
    }
}

// A JPEG picture read is drawn in its colours, greyed while Grayscale is on and in colour again after:
// the picture decoded as it is read must not be the one drawn whatever the setting says.
TEST_F(PictureTest, AJpegPictureReadDrawsGreyOnlyWhileGrayscaleIsOn)
{
    testsupport::ScratchFolder folder;
    folder.WriteFile("a.jpg", guitest::ReadFixture("pictures/colour.jpg"));
    gui::TPicture picture;
    picture.LoadFromFile(folder.Path("a.jpg"));
    // The picture made the graphic and still owns it; the cast only reaches the setting that JPEG
    // pictures have.
    auto* jpeg = dynamic_cast<gui::TJPEGImage*>(picture.Graphic());
    ASSERT_NE(jpeg, nullptr);
    // How many of the drawn pixels are not grey.
    const auto coloured = [&] {
        // The ground is itself grey, so pixels the picture leaves alone add nothing to the count.
        Surface drawn(40, 40, win::RGB(128, 128, 128));
        gui::TCanvas canvas;
        canvas.SetHandle(drawn.DC());
        canvas.StretchDraw(win::RECT{0, 0, 40, 40}, jpeg);
        canvas.SetHandle(nullptr);
        int count = 0;
        // A pixel is grey when red, green and blue are equal, so each one with any difference adds
        // 1.
        for (const win::COLORREF pixel : drawn.Pixels())
            count += !(win::GetRValue(pixel) == win::GetGValue(pixel) && win::GetGValue(pixel) == win::GetBValue(pixel));
        return count;
    };
    // Drawing in colour first matters: it gives the graphic a decoded picture that the change of
    // setting must not leave in use. The third drawing checks the way back.
    EXPECT_GT(coloured(), 100);
    jpeg->SetGrayscale(true);
    EXPECT_EQ(coloured(), 0);
    jpeg->SetGrayscale(false);
    EXPECT_GT(coloured(), 100);
}

TEST_F(PictureTest, UnknownExtensionsAndUnreadableFilesLeaveThePictureAsItWas)
{
    testsupport::ScratchFolder folder;
    folder.WriteFile("logo.bmp", guitest::ReadFixture("pictures/rgb24.bmp"));
    // These are the bytes of a valid bitmap, so the refusal of "logo.xyz" and "noext" rests on the
    // name alone.
    folder.WriteFile("logo.xyz", guitest::ReadFixture("pictures/rgb24.bmp"));
    folder.WriteFile("broken.jpg", "not a JPEG picture");
    folder.WriteFile("noext", guitest::ReadFixture("pictures/rgb24.bmp"));
    gui::TPicture picture;
    picture.LoadFromFile(folder.Path("logo.bmp"));
    // Kept to compare addresses: a failed load must leave the same object in place, not an equal
    // copy.
    gui::TGraphic* before = picture.Graphic();
    struct Case {
        const char* name;
        const char* message;
    };
    // A name without an extension is reported as a lone dot.
    for (const Case& c : {Case{"logo.xyz", "Unknown picture file extension (.xyz)"},
                          Case{"noext", "Unknown picture file extension (.)"}}) {
        try {
            picture.LoadFromFile(folder.Path(c.name));
            ADD_FAILURE() << c.name;
        } catch (const gui::EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The extension is known here, so the failure comes from the content and is an invalid
    // graphic. The missing file below fails earlier, when it is opened, and raises a different
    // exception.
    EXPECT_THROW(picture.LoadFromFile(folder.Path("broken.jpg")), gui::EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(folder.Path("missing.bmp")), rtl::EFOpenError);
    EXPECT_EQ(picture.Graphic(), before);
    EXPECT_EQ(&picture.Graphic()->ClassType(), &gui::TBitmap::StaticClass());
}

// The filters of the open dialogs list the formats, the newest registration first.
TEST_F(PictureTest, GraphicFilterListsTheRegisteredFormats)
{
    // The first entry joins the masks of all formats, and the others follow in the same order.
    // JPEG is registered with two extensions and therefore has two entries of its own.
    EXPECT_EQ(gui::GraphicFilter(&gui::TGraphic::StaticClass()),
              "All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"
              "|GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg"
              "|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
    // Asking for a narrower class leaves only the formats of that class, and the joined entry
    // shrinks with them.
    EXPECT_EQ(gui::GraphicFilter(&gui::TMetafile::StaticClass()),
              "All (*.emf;*.wmf)|*.emf;*.wmf|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
    EXPECT_EQ(gui::GraphicFileMask(&gui::TJPEGImage::StaticClass()), "*.jpg;*.jpeg");
    EXPECT_EQ(gui::GraphicExtension(&gui::TBitmap::StaticClass()), "bmp");
}

// The Bitmap, Icon and Metafile accessors give the picture that class, and a picture copies what it is given.
TEST_F(PictureTest, AccessorsGiveThePictureTheirClass)
{
    gui::TPicture picture;
    picture.LoadFromFile(guitest::FixturePath("pictures/two-sizes.ico"));
    EXPECT_EQ(picture.Icon()->Width(), 32);
    // The picture holds an icon at this point. Asking for a bitmap does not convert it: the icon
    // is given up and an empty bitmap takes its place.
    gui::TBitmap* bitmap = picture.Bitmap();
    EXPECT_EQ(&picture.Graphic()->ClassType(), &gui::TBitmap::StaticClass());
    EXPECT_TRUE(bitmap->Empty());
    gui::TBitmap source;
    source.LoadFromFile(guitest::FixturePath("pictures/rgb24.bmp"));
    picture.SetGraphic(&source);
    // The graphic is a different object with the same saved bytes, so the source can be changed or
    // destroyed without touching the picture.
    EXPECT_NE(picture.Graphic(), &source);
    EXPECT_EQ(guitest::SavedBytes(*picture.Graphic()), guitest::SavedBytes(source));
    gui::TBitmap drawnIcon;
    gui::TIcon icon;
    icon.LoadFromFile(guitest::FixturePath("pictures/two-sizes.ico"));
    drawnIcon.Assign(&icon);  // a picture of another class is drawn on a bitmap of its size
    EXPECT_EQ(drawnIcon.Width(), 32);
    // The icon's corner is transparent, so the white of the new bitmap shows through.
    EXPECT_EQ(drawnIcon.Canvas()->Pixels(0, 0), gui::clWhite);
    picture.Assign(nullptr);
    EXPECT_EQ(picture.Graphic(), nullptr);
}

// A stored JPEG picture is read as far as its header: its size is known at once and what is no JPEG
// picture is refused as it is read, while damage further in shows when the picture is first drawn, as
// a clear error, and the stored bytes are kept as they were.
TEST_F(PictureTest, AStoredJpegPictureIsDecodedWhenFirstDrawn)
{
    classes::RegisterClass(guitest::TGraphicsHolder::StaticClass());
    const std::string jpeg = guitest::ReadFixture("pictures/colour.jpg");
    const win::Image image = win::ReadJpeg(jpeg);
    // FF DA is the marker that starts the compressed scan. The size stands in a header before it.
    const std::size_t scan = jpeg.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    // Sixteen bytes from the marker on are kept, so the headers are whole and almost all of the
    // pixel data is gone.
    const std::string cut = jpeg.substr(0, scan + 16);
    // Builds the component text by hand: a length byte of 0A for the ten letters of TJPEGImage,
    // the name, the length of the data in four bytes, and then the data.
    const auto stored = [](const std::string& bytes) {
        const auto length = std::uint32_t(bytes.size());
        return "object Holder: TGraphicsHolder\n  Picture.Data = {\n    " + guitest::Hex("\x0ATJPEGImage") +
               guitest::Hex(std::string(reinterpret_cast<const char*>(&length), 4)) + guitest::Hex(bytes) + "}\nend\n";
    };
    // How many pixels a drawing of the picture changed.
    const auto drawn = [](gui::TGraphic* graphic) {
        Surface surface(40, 40, win::RGB(1, 2, 3));
        gui::TCanvas canvas;
        canvas.SetHandle(surface.DC());
        try {
            canvas.StretchDraw(win::RECT{0, 0, 40, 40}, graphic);
        } catch (...) {
            // The canvas lets go of the DC on the failing path too, and the exception then goes on
            // to the caller, which expects it.
            canvas.SetHandle(nullptr);
            throw;
        }
        canvas.SetHandle(nullptr);
        return surface.Painted(win::RGB(1, 2, 3));
    };

    guitest::TGraphicsHolder read(nullptr);
    // The whole picture is read first and the cut one second, into the same holder, so the second
    // read also replaces a picture that has been drawn.
    for (const std::string& bytes : {jpeg, cut}) {
        SCOPED_TRACE(bytes.size());
        guitest::ReadText(stored(bytes), &read);
        gui::TGraphic* graphic = read.Picture()->Graphic();
        ASSERT_NE(graphic, nullptr);
        // The size is asked for before anything is drawn, and the cut picture must give the same
        // answer as the whole one.
        EXPECT_EQ(graphic->Width(), image.Width());
        EXPECT_EQ(graphic->Height(), image.Height());
        if (bytes == jpeg) {
            EXPECT_GT(drawn(graphic), 100);
        } else {
            try {
                // Reading the cut picture succeeded, so the error may appear only here, when the
                // pixels are needed.
                drawn(graphic);
                ADD_FAILURE() << "the damaged picture was drawn";
            } catch (const win::EInvalidGraphic& e) {
                EXPECT_TRUE(e.Message().starts_with("JPEG error #")) << e.Message();
            }
        }
        // Runs after the drawing, so the bytes must survive both a decoding that worked and one
        // that failed.
        EXPECT_EQ(guitest::SavedBytes(*graphic), bytes);
    }

    // The loop ended with the cut picture, so the whole one is read again to have a known picture
    // that the refusal must leave in place.
    guitest::ReadText(stored(jpeg), &read);
    try {
        guitest::ReadText(stored("not a JPEG picture"), &read);
        ADD_FAILURE() << "read";
    } catch (const rtl::Exception& e) {
        // The text is looked for anywhere in the message, because an error met while reading a
        // property may have the property's path in front.
        EXPECT_NE(e.Message().find("JPEG error #"), std::string::npos) << e.Message();
    }
    ASSERT_NE(read.Picture()->Graphic(), nullptr);
    EXPECT_EQ(guitest::SavedBytes(*read.Picture()->Graphic()), jpeg);
    classes::UnRegisterClass(guitest::TGraphicsHolder::StaticClass());
}

// A picture given an empty graphic holds an empty one of that class: the report reads a picture into
// such a graphic of the kind its bytes tell.
TEST_F(PictureTest, AnEmptyGraphicOfEachClassIsCopiedEmpty)
{
    const classes::TClassInfo* const classes[] = {&gui::TBitmap::StaticClass(), &gui::TIcon::StaticClass(),
                                                  &gui::TMetafile::StaticClass(), &gui::TJPEGImage::StaticClass(),
                                                  &gui::TGIFImage::StaticClass()};
    for (const classes::TClassInfo* graphicClass : classes) {
        SCOPED_TRACE(graphicClass->Name());
        const std::unique_ptr<gui::TGraphic> empty = gui::CreateGraphic(graphicClass);
        gui::TPicture picture;
        // The picture starts with a GIF that is not empty, so the empty graphic has something to
        // replace. In the GIF case the class stays the same and only the check for emptiness shows
        // the change.
        picture.LoadFromFile(guitest::FixturePath("pictures/wide.gif"));
        // The picture makes its own copy, as the temporary graphic is destroyed at the end of each
        // pass.
        ASSERT_NO_THROW(picture.SetGraphic(empty.get()));
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(&picture.Graphic()->ClassType(), graphicClass);
        EXPECT_TRUE(picture.Graphic()->Empty());
    }
}

// Stored data: the class name as a length byte and characters, then the class's data. A class no one
// registered is refused, and the picture kept.
TEST_F(PictureTest, StoredPicturesNameTheirClassAndUnknownClassesAreRefused)
{
    classes::RegisterClass(guitest::TGraphicsHolder::StaticClass());
    guitest::TGraphicsHolder holder(nullptr);
    holder.SetName("Holder");
    holder.Picture()->LoadFromFile(guitest::FixturePath("pictures/colour.jpg"));
    const std::string jpeg = guitest::ReadFixture("pictures/colour.jpg");
    const std::string text = guitest::TextOf(holder);
    const std::uint32_t length = std::uint32_t(jpeg.size());
    // The hex digits are the length byte 0A and the ten letters of TJPEGImage. The length after
    // them counts only the JPEG data, not its own four bytes as a stored metafile's does.
    EXPECT_NE(text.find("Picture.Data = {\n    0A544A504547496D616765" +
                        guitest::Hex(std::string(reinterpret_cast<const char*>(&length), 4))),
              std::string::npos)
        << text.substr(0, 200);

    guitest::TGraphicsHolder read(nullptr);
    guitest::ReadText(text, &read);
    EXPECT_EQ(guitest::SavedBytes(*read.Picture()->Graphic()), jpeg);

    struct Case {
        const char* name;
        std::string data;
        const char* message;
    };
    // The first two cases name a class that is not a registered graphic. The third announces 20
    // hex, or 32, characters and supplies five. The last gives a length of FF000000, which is 255
    // in little-endian order, with two bytes behind it.
    const Case cases[] = {
        {"unknown class", guitest::Hex("\x09TPNGThing") + "0000",
         "Error reading Holder.Picture.Data: The stored picture is of the unknown class TPNGThing"},
        {"a class that is no picture", guitest::Hex("\x05TFont") + "0000",
         "Error reading Holder.Picture.Data: The stored picture is of the unknown class TFont"},
        {"name past the end", guitest::Hex("\x20TBitm"),
         "Error reading Holder.Picture.Data: The stored picture's class name runs past the end of its data"},
        {"JPEG length past the end", guitest::Hex("\x0ATJPEGImage") + "FF000000FFD8",
         "Error reading Holder.Picture.Data: The stored JPEG picture's length (255 bytes) runs past the end of its "
         "data (2 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            guitest::ReadText("object Holder: TGraphicsHolder\n  Picture.Data = {\n    " + c.data + "}\nend\n", &read);
            ADD_FAILURE() << "read";
        } catch (const rtl::EReadError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // Checked after every case, so a refusal that dropped or changed the picture is reported
        // under the name of the case that did it.
        ASSERT_NE(read.Picture()->Graphic(), nullptr);
        EXPECT_EQ(guitest::SavedBytes(*read.Picture()->Graphic()), jpeg);
    }
    // A single zero byte is a class name of length zero. That is valid data for "no picture", so
    // it raises no error and clears the picture the refusals had left alone.
    guitest::ReadText("object Holder: TGraphicsHolder\n  Picture.Data = {\n    00}\nend\n", &read);
    EXPECT_EQ(read.Picture()->Graphic(), nullptr);
    classes::UnRegisterClass(guitest::TGraphicsHolder::StaticClass());
}

}  // namespace

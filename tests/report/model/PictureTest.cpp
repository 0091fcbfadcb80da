// Picture views: where a picture lands in its object (proportional, centred, natural size clipped), where
// it comes from before a print, and how a stream is recognised as a picture.

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Picture.h"
#include "report/model/views/rptPictureView.h"
#include "tests/report/Paper.h"
#include "tests/report/PictureFiles.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using report::TrptPictureView;
using report_test::BitmapFile;
using report_test::Differences;
using report_test::Mark;
using report_test::Paper;
using report_test::Pixels;


// Loads the file through the same stream call the tests check. A failed ASSERT returns from this
// helper alone, so the calling test records the failure and still runs on.
void SetPicture(TrptPictureView& view, const std::string& file)
{
    rtl::TStringStream stream(file);
    ASSERT_EQ(view.LoadPictureFromStream(stream, true), report::rptPictureLoaded);
}

class PictureTest : public report_test::ReportTest {
protected:
    // Left and top 10, width and height 100: the object covers device pixels 10 to 110 on both
    // axes at scale 1, which the expected rectangles below build on.
    PictureTest() { view.SetBounds(10, 10, 100, 100); }

    TrptPictureView view{nullptr};
};

TEST_F(PictureTest, PicturesLandWhereTheirModeSays)
{
    struct Case {
        const char* name;
        int pictureWidth, pictureHeight;
        bool stretched, center;
        double scale;
        int left, top, right, bottom;  // the red device rectangle, right and bottom excluded
    };
    // A 200 x 100 picture fitted into the 100 x 100 object shrinks to 100 x 50, so it ends at 60;
    // centred, the spare 50 is split and it runs from 35 to 85. At natural size a height of 200 is
    // cut at the object's edge, 110, or 220 at scale 2. A 50 x 40 picture centred leaves 25 and 30
    // before it: 35 and 40.
    const Case cases[] = {
        {"proportional at the top", 200, 100, true, false, 1, 10, 10, 110, 60},
        {"proportional, centred", 200, 100, true, true, 1, 10, 35, 110, 85},
        {"proportional, tall", 50, 100, true, false, 1, 10, 10, 60, 110},
        {"natural size, clipped", 50, 200, false, false, 1, 10, 10, 60, 110},
        {"natural size at scale 2", 50, 200, false, false, 2, 20, 20, 120, 220},
        {"natural size centred", 50, 40, false, true, 1, 35, 40, 85, 80},
    };
    // The view is shared by the cases, so each one sets the picture and both mode flags again and
    // none depends on the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPicture(view, BitmapFile(c.pictureWidth, c.pictureHeight, gui::clRed));
        view.SetStretched(c.stretched);
        view.SetCenter(c.center);
        // No background colour, so that the red of the picture is the one thing the comparison
        // expects.
        view.SetColor(gui::clNone);
        // A fresh sheet for each case, large enough for the furthest edge in the table, 220.
        Paper paper(240, 240);
        view.Draw(paper.Canvas(), c.scale, c.scale, 0, 0);
        Pixels expected;
        // Mark takes inclusive corners while the table excludes right and bottom, hence the 1
        // taken off: the first case marks 10 to 109 across and 10 to 59 down.
        Mark(expected, c.left, c.top, c.right - 1, c.bottom - 1, gui::clRed);
        EXPECT_EQ(Differences(paper, expected), "");
    }
}

// Smooth scaling (on screen when asked, and always for paper) fills the same rectangle.
TEST_F(PictureTest, SmoothScalingFillsTheSameRectangle)
{
    // One flat colour, because blending its neighbouring pixels gives the same colour again; a
    // patterned picture could differ inside the rectangle without being misplaced.
    SetPicture(view, BitmapFile(20, 10, gui::clBlue));
    view.SetColor(gui::clNone);
    Paper plain(240, 240);
    // The offsets 3 and 4 differ, so exchanging the two axes would move the picture.
    view.Draw(plain.Canvas(), 2, 2, 3, 4);
    view.SetHightQuality(true);
    Paper smooth(240, 240);
    view.Draw(smooth.Canvas(), 2, 2, 3, 4);
    EXPECT_EQ(Differences(smooth, plain), "");
    // Two blank sheets would be equal as well, so the comparison counts only once something was
    // painted.
    EXPECT_GT(smooth.Painted(), 0);
}

TEST_F(PictureTest, StreamsAreRecognisedByTheirFirstBytes)
{
    const std::string bitmap = BitmapFile(3, 2, gui::clBlue);
    // Puts an eight-byte header before the bitmap: 1, 0, 0, 1, then the length as four bytes,
    // lowest first. A length of 300 (0x12C) becomes 2C 01 00 00.
    auto wrapped = [&bitmap](std::uint32_t length) {
        // The braces build the string from four characters, zero bytes included; a plain literal
        // would be cut at the first zero.
        std::string header = {1, 0, 0, 1};
        for (int shift = 0; shift < 32; shift += 8)
            header += char(length >> shift & 0xFF);
        return header + bitmap;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::int32_t result;
        int width;
    };
    // A width of 0 stands for a view left without a graphic. The wrapped form is accepted when its
    // length equals the bytes that follow and refused when it claims one more.
    const Case cases[] = {
        {"empty", "", report::rptPictureUnknown, 0},
        {"one byte", "B", report::rptPictureUnknown, 0},
        {"text", "this is not a picture at all", report::rptPictureUnknown, 0},
        {"bitmap", bitmap, report::rptPictureLoaded, 3},
        {"wrapped bitmap", wrapped(std::uint32_t(bitmap.size())), report::rptPictureLoaded, 3},
        {"wrapped with a wrong length", wrapped(std::uint32_t(bitmap.size() + 1)), report::rptPictureUnknown, 0},
        {"GIF", testsupport::ReadBytes(RIVUVE_FIXTURES "/pictures/wide.gif"), report::rptPictureLoaded, 64},
        // No PNG picture class is registered here, which the program's controls library adds.
        {"PNG without its picture class", testsupport::ReadBytes(RIVUVE_FIXTURES "/pictures/rgb8.png"),
         report::rptPictureUnknown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a 5 pixel wide picture, a width no case expects, so a failed load
        // that kept the old picture would show.
        SetPicture(view, BitmapFile(5, 5, gui::clRed));
        rtl::TStringStream stream(c.bytes);
        EXPECT_EQ(view.LoadPictureFromStream(stream, true), c.result);
        gui::TGraphic* graphic = view.Picture()->Graphic();
        EXPECT_EQ(graphic ? graphic->Width() : 0, c.width);
    }
    // A known signature over a body its decoder rejects: the decoder's error, and no picture.
    rtl::TStringStream broken("BM" + std::string(40, '\x7F'));
    // Unrecognised bytes come back as a result code, but a recognised signature with a bad body
    // throws, so a caller has to be ready for both.
    EXPECT_THROW(view.LoadPictureFromStream(broken, true), rtl::Exception);
    EXPECT_EQ(view.Picture()->Graphic(), nullptr);
}

TEST_F(PictureTest, FileLinkLoadsTheNamedFileOrNothing)
{
    // Declared before the report, so the fakes are still there while the report is destroyed.
    report_test::Fakes fakes;
    report::TrptReport report(nullptr);
    testsupport::ScratchFolder folder;
    folder.WriteFile("graph2.bmp", BitmapFile(7, 4, gui::clGreen));
    // The script answers N with 2, which turns the link graph[N].bmp into graph2.bmp, the file
    // written above.
    fakes.script->values = {{"N", rtl::Variant(2)}};
    auto* linked = new TrptPictureView(&report);

    linked->SetFileLink(folder.Path("graph[N].bmp"));
    linked->FetchData();
    // ASSERT, because the next line goes through this pointer.
    ASSERT_NE(linked->Picture()->Graphic(), nullptr);
    EXPECT_EQ(linked->Picture()->Graphic()->Width(), 7);
    // Fetching evaluates the expression but leaves the link as written, so a later fetch can
    // evaluate it again with another value.
    EXPECT_EQ(linked->FileLink(), folder.Path("graph[N].bmp"));

    linked->SetFileLink(folder.Path("missing.bmp"));
    linked->FetchData();
    // A missing file clears the picture fetched before and raises nothing, so an old graph can't
    // be printed in place of the new one.
    EXPECT_EQ(linked->Picture()->Graphic(), nullptr);
}

// A copy of a view has its properties and the picture the view stores; a view that does not store its
// picture leaves the copy's own, as its template text would. The source stores its picture afterwards.
TEST_F(PictureTest, CopiesTakeTheStoredPicture)
{
    const std::string red = BitmapFile(30, 20, gui::clRed);
    const std::string blue = BitmapFile(10, 10, gui::clBlue);
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored" : "not stored");
        TrptPictureView source(nullptr);
        source.SetName("Source");
        SetPicture(source, red);
        source.SetStorage(stored, false);
        source.SetStretched(false);
        source.SetCenter(true);
        source.SetBounds(5, 6, 70, 80);
        TrptPictureView copy(nullptr);
        // The copy starts with a picture of its own; without it, a picture that was kept could not
        // be told from one that was never copied.
        SetPicture(copy, blue);
        copy.Assign(&source);
        EXPECT_EQ(report_test::SavedPicture(copy), stored ? red : blue);
        EXPECT_FALSE(copy.Stretched());
        EXPECT_TRUE(copy.Center());
        EXPECT_EQ(copy.Width(), 70);
        EXPECT_EQ(copy.Height(), 80);
        // Assigning must leave the source's picture alone, also when it was not stored and so not
        // copied.
        EXPECT_EQ(report_test::SavedPicture(source), red);
        rtl::TStringStream text;
        source.SaveToStream(text, false, true, false);
        // The picture's property is in the saved text exactly when storage is on, so this one
        // comparison covers both passes.
        EXPECT_EQ(text.DataString().find("Picture.PropData") != std::string::npos, stored);
    }
}

TEST_F(PictureTest, AutoSizeTakesThePicturesSize)
{
    // Set before the load, since it is the load that changes the size, here from the fixture's 100
    // x 100 to 30 x 20.
    view.SetAutoSize(true);
    SetPicture(view, BitmapFile(30, 20, gui::clRed));
    EXPECT_EQ(view.Width(), 30);
    EXPECT_EQ(view.Height(), 20);
    EXPECT_TRUE(view.PictureDirty());
    EXPECT_EQ(view.Color(), gui::clWhite);
    // The flags are a bit set indexed by the pf constants; equality also shows that no other bit
    // is on.
    EXPECT_EQ(view.PreparedFlags(), 1 << report::pfKeep);
}

}  // namespace

// Pictures of the report utilities: a bitmap drawn without its transparent colour, and strips of images
// cut into lists.

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/ImageList.h"
#include "report/model/views/rptGraphicUtils.h"
#include "tests/report/Paper.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

using report_test::Differences;
using report_test::Mark;
using report_test::Paper;
using report_test::Pixels;

class GraphicUtilsTest : public report_test::ReportTest {};

// Green all round (its bottom-left pixel, the transparent colour), red in the middle.
TEST_F(GraphicUtilsTest, TheTransparentColourIsLeftOut)
{
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf24bit);
    bitmap.SetSize(6, 5);
    bitmap.Canvas()->Brush()->SetColor(gui::clLime);
    bitmap.Canvas()->FillRect({0, 0, 6, 5});
    bitmap.Canvas()->Brush()->SetColor(gui::clRed);
    bitmap.Canvas()->FillRect({2, 1, 4, 3});
    Paper paper(20, 20);
    report::rptDrawTransparent(*paper.Canvas(), 5, 7, bitmap);
    Pixels expected;
    Mark(expected, 7, 8, 8, 9, gui::clRed);
    EXPECT_EQ(Differences(paper, expected), "");
}

// Three cells across and two down, each a colour of its own on a white ground; with a first list every
// second cell of a row is the partner of the one before it.
TEST_F(GraphicUtilsTest, StripsAreCutIntoCellsAndPartners)
{
    const gui::TColor colors[2][3] = {{gui::clRed, gui::clLime, gui::clBlue}, {gui::clYellow, gui::clAqua, gui::clFuchsia}};
    gui::TBitmap strip;
    strip.SetPixelFormat(gui::pf24bit);
    strip.SetSize(3 * 8, 2 * 6 + 3);
    strip.Canvas()->Brush()->SetColor(gui::clWhite);
    strip.Canvas()->FillRect({0, 0, strip.Width(), strip.Height()});
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            strip.Canvas()->Brush()->SetColor(colors[row][column]);
            strip.Canvas()->FillRect({column * 8 + 2, row * 6 + 1, column * 8 + 6, row * 6 + 4});
        }
    auto centre = [](gui::TCustomImageList& list, int index) {
        gui::TBitmap image;
        list.GetBitmap(index, &image);
        return image.Canvas()->Pixels(3, 2);
    };

    gui::TCustomImageList all(8, 6);
    report::rptSliceImageStrip(strip, 8, 6, nullptr, all);
    ASSERT_EQ(all.Count(), 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(centre(all, k), colors[k / 3][k % 3]) << k;

    gui::TCustomImageList partners(8, 6), cells(8, 6);
    report::rptSliceImageStrip(strip, 8, 6, &partners, cells);
    ASSERT_EQ(cells.Count(), 4);
    ASSERT_EQ(partners.Count(), 2);
    EXPECT_EQ(centre(cells, 0), gui::clRed);
    EXPECT_EQ(centre(partners, 0), gui::clLime);
    EXPECT_EQ(centre(cells, 1), gui::clBlue);
    EXPECT_EQ(centre(cells, 2), gui::clYellow);
    EXPECT_EQ(centre(partners, 1), gui::clAqua);
    EXPECT_EQ(centre(cells, 3), gui::clFuchsia);
}

}  // namespace

// The shared icon lists: the preview's buttons unpacked from the program's resource on first request,
// the others empty, and strips added to them.

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/ImageList.h"
#include "report/model/rptRes.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

using report::rptGetResources;

class IconsTest : public report_test::ReportTest {};

// Image of the list drawn on a white 16 x 16 bitmap.
gui::TColor PixelOf(gui::TImageList& list, int index, int x, int y)
{
    gui::TBitmap sheet;
    sheet.SetPixelFormat(gui::pf32bit);
    sheet.SetSize(16, 16);
    sheet.Canvas()->Brush()->SetColor(gui::clWhite);
    sheet.Canvas()->FillRect({0, 0, 16, 16});
    list.Draw(sheet.Canvas(), 0, 0, index);
    return sheet.Canvas()->Pixels(x, y);
}

TEST_F(IconsTest, ThePreviewButtonsComeFromTheProgramsResource)
{
    gui::TImageList& buttons = *rptGetResources().PreviewButtonIcons();
    ASSERT_EQ(buttons.Count(), 25);
    EXPECT_EQ(buttons.Width(), 16);
    EXPECT_EQ(buttons.Height(), 16);
    // The printer (image 2) leaves its corners to what lies below; its middle is drawn.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 15}, std::pair{15, 15}})
        EXPECT_EQ(PixelOf(buttons, 2, x, y), gui::clWhite) << x << "," << y;
    EXPECT_NE(PixelOf(buttons, 2, 8, 8), gui::clWhite);
    EXPECT_EQ(rptGetResources().PreviewButtonIcons()->Count(), 25) << "filled once";
}

TEST_F(IconsTest, TheOtherListsStartEmpty)
{
    report::TrptResources& resources = rptGetResources();
    EXPECT_EQ(resources.ObjectIcons()->Count(), 0) << "the program carries no object strip";
    EXPECT_EQ(resources.DisabledButtonIcons()->Count(), 0);
    EXPECT_EQ(resources.MainButtonIcons()->Count(), 0);
    EXPECT_EQ(resources.WizardIcons()->Count(), 0);
    EXPECT_EQ(resources.WizardIcons()->Width(), 32);
}

TEST_F(IconsTest, AStripIsCutIntoIconsAddedOrInPlaceOfTheOld)
{
    gui::TBitmap strip;
    strip.SetPixelFormat(gui::pf32bit);
    strip.SetSize(3 * 16 + 5, 16);
    report::TrptResources& resources = rptGetResources();
    resources.SetObjectIcons(strip, false);
    EXPECT_EQ(resources.ObjectIcons()->Count(), 3) << "only whole cells";
    resources.SetObjectIcons(strip, false);
    EXPECT_EQ(resources.ObjectIcons()->Count(), 6);
    resources.SetObjectIcons(strip, true);
    EXPECT_EQ(resources.ObjectIcons()->Count(), 3);
    resources.SetPreviewButtonIcons(strip, true);
    EXPECT_EQ(resources.PreviewButtonIcons()->Count(), 3);
}

}  // namespace

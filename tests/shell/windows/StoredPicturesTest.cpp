// The start windows' stored pictures decode at their sizes: the splash and the about box as colour
// photographs of the emblem and title (more than a few colours), the guide's emblem and the save
// prompt's icon as bitmaps.

#include "platform/gui/controls/Image.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Picture.h"
#include "shell/windows/About.h"
#include "shell/windows/Guide.h"
#include "shell/windows/Loadscr.h"
#include "shell/windows/SaveDialog.h"
#include "tests/shell/windows/StartWindowFixture.h"

#include <set>

namespace {

class StoredPicturesTest : public starttest::StartWindowTest {
protected:
    // The distinct colours of the picture drawn at its own size.
    static std::size_t Colours(gui::TGraphic& graphic)
    {
        gui::TBitmap drawn;
        drawn.SetSize(graphic.Width(), graphic.Height());
        drawn.Canvas()->Draw(0, 0, &graphic);
        std::set<gui::TColor> colours;
        for (int y = 0; y < graphic.Height(); ++y)
            for (int x = 0; x < graphic.Width(); ++x)
                colours.insert(drawn.Canvas()->Pixels(x, y));
        return colours.size();
    }
};

TEST_F(StoredPicturesTest, EachPictureDecodesAtItsSize)
{
    struct Case {
        const char* window;
        gui::TImage* image;
        const char* kind;
        int width;
        int height;
        std::size_t moreColoursThan;
    };
    const Case cases[] = {
        {"splash", Make<shell::TLOADING>()->Image1, "TJPEGImage", 570, 180, 16},
        {"about", Make<shell::TAboutBox>()->Image1, "TJPEGImage", 450, 400, 16},
        {"guide", Make<shell::TGuideIt>()->Image1, "TBitmap", 64, 64, 4},
        {"save prompt", Make<shell::TSaveDialogMsg>()->Image1, "TBitmap", 32, 32, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        gui::TGraphic* graphic = c.image->Picture()->Graphic();
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->ClassName(), c.kind);
        EXPECT_EQ(graphic->Width(), c.width);
        EXPECT_EQ(graphic->Height(), c.height);
        EXPECT_GT(Colours(*graphic), c.moreColoursThan);
    }
}

}  // namespace

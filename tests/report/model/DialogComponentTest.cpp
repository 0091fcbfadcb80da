// The design view of a report's dialog component: the raised square in the button face colour, the
// class's registry image inside it, the name centred below, and the size that stays 28 x 28.

#include "report/model/datasets/rptDialogComponent.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "report/model/rptRegistries.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

// A class of its own, so that registering and unregistering an image touches no entry of a real
// component.
class TTestDialogComponent : public report::TrptDialogComponent {
public:
    using TrptDialogComponent::TrptDialogComponent;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TTestDialogComponent", &TrptDialogComponent::StaticClass());
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class DialogComponentTest : public report_test::ReportTest {
protected:
    DialogComponentTest()
    {
        icon.SetSize(16, 16);
        icon.Canvas()->Brush()->SetColor(gui::clRed);
        icon.Canvas()->FillRect(win::RECT{0, 0, 16, 16});
        target.SetSize(120, 120);
        target.Canvas()->Brush()->SetColor(gui::clWhite);
        target.Canvas()->FillRect(win::RECT{0, 0, 120, 120});
    }
    // Runs before the icon member is destroyed, so the registry keeps no entry for an image that
    // is gone. After the unregistered case the class is already absent, and the call must bear
    // that.
    ~DialogComponentTest() override { report::ObjectRegistry().UnregisterObject(&TTestDialogComponent::StaticClass()); }

    gui::TColor At(int x, int y) { return target.Canvas()->Pixels(x, y); }
    // Text is smoothed: its pixels are dark rather than exactly black.
    bool Dark(int x, int y)
    {
        const win::COLORREF c = gui::ColorToRGB(At(x, y));
        // True when the three channels average below 128. Pure red sums to 255 and counts as dark
        // too, so use this only on rows clear of the icon.
        return win::GetRValue(c) + win::GetGValue(c) + win::GetBValue(c) < 3 * 128;
    }
    // Turns system colours such as the button face into the actual colour that a pixel reads back
    // as.
    static gui::TColor Rgb(gui::TColor colour) { return gui::TColor(gui::ColorToRGB(colour)); }

    gui::TBitmap icon;
    gui::TBitmap target;
};

TEST_F(DialogComponentTest, TheDesignViewShowsTheSquareTheRegistryImageAndTheName)
{
    struct Case {
        bool registered;
        gui::TColor inside;  // where the image goes
    };
    // Both cases draw on the same spot without clearing the target, so the second also shows that
    // the square paints over the red left by the first.
    for (const Case& c : {Case{true, gui::clRed}, Case{false, gui::clBtnFace}}) {
        SCOPED_TRACE(c.registered);
        if (c.registered)
            report::ObjectRegistry().RegisterObject(&TTestDialogComponent::StaticClass(), &icon, "", "", 0, -1,
                                                    report::ocDialog);
        else
            report::ObjectRegistry().UnregisterObject(&TTestDialogComponent::StaticClass());
        TTestDialogComponent component(nullptr);
        component.SetName("Query1");
        // The fractions round to 20 and 11, and the size asked for is ignored.
        component.SetBounds(20.4, 10.6, 50, 60);
        component.Draw(target.Canvas(), 1, 1, 0, 0);
        EXPECT_EQ(component.Width(), 28);
        EXPECT_EQ(component.Height(), 28);
        const int left = 20, top = 11;
        EXPECT_EQ(At(left - 1, top + 14), Rgb(gui::clWhite));
        EXPECT_EQ(At(left, top + 14), Rgb(gui::cl3DLight)) << "raised: light outside at the top left";
        EXPECT_EQ(At(left + 27, top + 14), Rgb(gui::cl3DDkShadow));
        EXPECT_EQ(At(left + 3, top + 3), Rgb(gui::clBtnFace));
        // A centred 16-pixel image covers offsets 6 to 21 of the 28, so 10 falls inside it while 3
        // and 24 fall outside.
        EXPECT_EQ(At(left + 10, top + 10), Rgb(c.inside));
        EXPECT_EQ(At(left + 24, top + 24), Rgb(gui::clBtnFace)) << "past the 16-pixel image";

        // The name below in dark text, centred on the square.
        gui::TBitmap measure;
        measure.Canvas()->Font()->SetName("Tahoma");
        measure.Canvas()->Font()->SetSize(8);
        const int width = measure.Canvas()->TextWidth("Query1");
        const int height = measure.Canvas()->TextHeight("Query1");
        // Impossible starting values: if no dark pixel turns up, rightmost stays -1 and the
        // assertion below stops the test.
        int leftmost = 1000, rightmost = -1;
        for (int y = top + 32; y < top + 32 + height; ++y)
            for (int x = 0; x < 120; ++x)
                if (Dark(x, y)) {
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
        ASSERT_GE(rightmost, 0);
        // A name wider than the square starts left of it: a width of 36 gives (28 - 36) / 2 = -4,
        // so column 16.
        const int textLeft = left + (28 - width) / 2;
        EXPECT_GE(leftmost, textLeft);
        EXPECT_LT(rightmost, textLeft + width);
        for (int x = 0; x < 120; ++x)
            EXPECT_FALSE(Dark(x, top + 29)) << "nothing between the square and the name";
    }
}

}  // namespace

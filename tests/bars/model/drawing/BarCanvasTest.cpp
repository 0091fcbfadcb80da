// The shared bar canvas: pointed at a device context and back, each push undone by its pop
// with the context's state as it was; a pop too many does nothing; made once, gone with the library.

#include "tests/bars/BarsFixture.h"

#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/uxBarUnit.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"

#include <gtest/gtest.h>

namespace barstest {
namespace {

using BarCanvasTest = BarsTest;

TEST_F(BarCanvasTest, PushesArePoppedBackToTheFirstTarget)
{
    bars::TuxBarCanvas* canvas = bars::uxBarCanvasInstance();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(bars::uxBarCanvasInstance(), canvas);
    canvas->PopTarget();
    EXPECT_EQ(canvas->Depth(), 0);

    gui::TBitmap first;
    first.SetSize(8, 8);
    gui::TBitmap second;
    second.SetSize(8, 8);
    const win::HDC firstDC = first.Canvas()->Handle();
    const win::HDC secondDC = second.Canvas()->Handle();
    const win::COLORREF textBefore = win::GetTextColor(firstDC);

    canvas->PushDC(firstDC);
    EXPECT_EQ(canvas->GetDCHandle(), firstDC);
    win::SetTextColor(firstDC, win::RGB(1, 2, 3));
    canvas->PushDC(secondDC);
    EXPECT_EQ(canvas->GetDCHandle(), secondDC);
    EXPECT_EQ(canvas->Depth(), 2);
    canvas->PopTarget();
    EXPECT_EQ(canvas->GetDCHandle(), firstDC);
    canvas->PopTarget();
    EXPECT_EQ(canvas->Depth(), 0);
    // The context's state as it was before the push.
    EXPECT_EQ(win::GetTextColor(firstDC), textBefore);
}

// A context pushed over another takes the font and brush set for it with its pop: the canvas draws on the
// first context again with the font and brush set for that one.
TEST_F(BarCanvasTest, ANestedTargetKeepsItsFontAndBrushToItself)
{
    bars::TuxBarCanvas* canvas = bars::uxBarCanvasInstance();
    gui::TBitmap outer;
    outer.SetSize(8, 8);
    gui::TBitmap inner;
    inner.SetSize(8, 8);
    const win::HDC outerDC = outer.Canvas()->Handle();
    const win::HDC innerDC = inner.Canvas()->Handle();

    canvas->PushDC(outerDC);
    canvas->GetCanvasFont()->SetName("Courier New");
    canvas->GetCanvasFont()->SetSize(14);
    canvas->GetCanvasBrush()->SetColor(gui::TColor(0x123456));
    canvas->PushDC(innerDC);
    canvas->GetCanvasFont()->SetName("Times New Roman");
    canvas->GetCanvasFont()->SetSize(30);
    canvas->GetCanvasBrush()->SetColor(gui::TColor(0x654321));
    canvas->PopTarget();

    EXPECT_EQ(canvas->GetDCHandle(), outerDC);
    EXPECT_EQ(canvas->GetCanvasFont()->Name(), "Courier New");
    EXPECT_EQ(canvas->GetCanvasFont()->Size(), 14);
    EXPECT_EQ(canvas->GetCanvasBrush()->Color(), gui::TColor(0x123456));
    // What the context draws with: the outer font and brush.
    win::LOGFONT font{};
    win::GetObject(win::GetCurrentObject(canvas->GetDCHandle(), win::OBJ_FONT), sizeof(font), &font);
    EXPECT_EQ(font.lfFaceName.Str(), "Courier New");
    EXPECT_EQ(font.lfHeight, canvas->GetCanvasFont()->Height());
    win::LOGBRUSH brush{};
    win::GetObject(win::GetCurrentObject(canvas->GetDCHandle(), win::OBJ_BRUSH), sizeof(brush), &brush);
    EXPECT_EQ(brush.lbColor, win::COLORREF(0x123456));
    canvas->PopTarget();
    EXPECT_EQ(canvas->Depth(), 0);
}

TEST_F(BarCanvasTest, TheCanvasGoesWithTheLibrary)
{
    ASSERT_NE(bars::uxBarCanvasInstance(), nullptr);
    bars::finalize();
    EXPECT_EQ(bars::uxBarCanvasInstance(), nullptr);
    bars::initialize();
    EXPECT_NE(bars::uxBarCanvasInstance(), nullptr);
}

}  // namespace
}  // namespace barstest

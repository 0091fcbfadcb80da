// The shared bar canvas: pointed at a device context or a canvas and back, each push undone by its pop
// with the context's state as it was; a pop too many does nothing; made once, gone with the library.

#include "tests/bars/BarsFixture.h"

#include "bars/model/uxBarImageOptions.h"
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
    canvas->PushCanvas(second.Canvas());
    EXPECT_EQ(canvas->GetDCHandle(), secondDC);
    EXPECT_EQ(canvas->Depth(), 2);
    canvas->PopTarget();
    EXPECT_EQ(canvas->GetDCHandle(), firstDC);
    canvas->PopTarget();
    EXPECT_EQ(canvas->Depth(), 0);
    // The context's state as it was before the push.
    EXPECT_EQ(win::GetTextColor(firstDC), textBefore);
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

// An edit item on a toolbar that asks for buffered painting, with a visual-styles library that records
// the buffered paints: the inner window paints through one buffer of its client area, and a colour
// request of the bar repaints it once more.

#include "tests/bars/support/EditItemFixture.h"

#include "controls/clEntryPoints.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "tests/support/ThemeEntryPoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

using controls::HRESULT;

// What the buffered paints asked for, in order; the buffer is a memory context on the target.
struct BufferedPaints {
    std::vector<std::string> calls;
    std::vector<win::RECT> rects;
    win::HDC buffer = nullptr;
};
BufferedPaints paints;

win::HANDLE Begin(win::HDC target, const win::RECT* rect, int format, const void*, win::HDC* paintDC)
{
    paints.calls.push_back("begin " + std::to_string(format));
    paints.rects.push_back(*rect);
    paints.buffer = win::CreateCompatibleDC(target);
    *paintDC = paints.buffer;
    return reinterpret_cast<win::HANDLE>(paints.buffer);
}

HRESULT SetAlpha(win::HANDLE, const win::RECT* rect, win::BYTE alpha)
{
    paints.calls.push_back(std::string(rect ? "alpha part " : "alpha ") + std::to_string(alpha));
    return controls::S_OK;
}

HRESULT End(win::HANDLE paint, win::BOOL update)
{
    paints.calls.push_back(update ? "end update" : "end");
    win::DeleteDC(reinterpret_cast<win::HDC>(paint));
    return controls::S_OK;
}

win::BOOL NoStyle() { return win::FALSE; }

class EditBufferedPaintTest : public EditItemTest {
protected:
    void SetUp() override
    {
        paints = BufferedPaints();
        library_.IsThemeActive = &NoStyle;
        library_.BeginBufferedPaint = &Begin;
        library_.BufferedPaintSetAlpha = &SetAlpha;
        library_.EndBufferedPaint = &End;
        EditItemTest::SetUp();
    }
    controls::TclEntryPoints EntryPoints() const override
    {
        return testsupport::EntryPointsWithTheme(&library_);
    }

    controls::TuxThemeLibrary library_;
};

TEST_F(EditBufferedPaintTest, TheEditPaintsThroughOneBufferAndAColourRequestRepaintsItOnce)
{
    bufferingBar = true;
    ShowOnToolbar({NewEdit("1450")});
    bars::TuxBarEditControl* control = EditAt(0);
    StartEditing(control);
    const win::HWND edit = control->InnerEditWindow();
    win::RECT client{};
    win::GetClientRect(edit, &client);
    const std::vector<std::string> round{"begin 2", "alpha 255", "end update"};
    ASSERT_GE(paints.calls.size(), round.size());
    EXPECT_EQ(std::vector<std::string>(paints.calls.begin(), paints.calls.begin() + 3), round);
    for (const win::RECT& rect : paints.rects) {
        EXPECT_TRUE(win::EqualRect(&rect, &client)) << "the whole client area";
    }

    // Two colour requests before the window repaints bring one repaint.
    paints = BufferedPaints();
    const win::HDC dc = win::GetDC(edit);
    for (int i = 0; i < 2; ++i) {
        win::SendMessage(bar->Handle(), win::WM_CTLCOLOREDIT, win::WPARAM(dc), win::LPARAM(edit));
    }
    win::ReleaseDC(edit, dc);
    EXPECT_TRUE(control->RepaintRequested());
    driver.Pump();
    EXPECT_EQ(paints.calls, round);
    EXPECT_FALSE(control->RepaintRequested()) << "the next colour request repaints again";
}

TEST_F(EditBufferedPaintTest, ABarThatDoesNotAskPaintsTheEditDirectly)
{
    ShowOnToolbar({NewEdit("1450")});
    StartEditing(EditAt(0));
    win::InvalidateRect(EditAt(0)->InnerEditWindow(), nullptr, true);
    driver.Pump();
    EXPECT_TRUE(paints.calls.empty());
}

}  // namespace
}  // namespace barstest

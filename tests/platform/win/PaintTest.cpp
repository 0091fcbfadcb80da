/*
 * Checks how windows get painted: how invalid areas are collected, what WM_PAINT, WM_NCPAINT and
 * WM_ERASEBKGND receive and in which order, and how clipping, scrolling and printing affect the
 * pixels. The painter window procedure fills with a colour from the window's user data and stores
 * what it was given in lists shared with the tests. A test first lets the initial paints run and
 * empties those lists, then changes something, pumps, and compares regions, messages and pixels.
 * Monitor enumeration with clips and device contexts is tested at the end.
 */
#include "WinFixture.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/HitTest.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/gdi/Region.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"

namespace wintest {
namespace {

using namespace win;

// The record owns the update region: PainterProc creates it and TearDown deletes it.
struct PaintRecord {
    HWND hwnd;
    HRGN update;  // the client update region as WM_PAINT found it
    RECT rcPaint;
    BOOL fErase;
};
// Kept outside the fixture because a window procedure is a plain function without access to it.
// SetUp empties both lists so that one test does not see the paints of another.
std::vector<PaintRecord> paints;
std::vector<std::pair<HWND, HRGN>> ncPaints;

// CombineRgn needs an existing region as its destination, hence the empty one made first. The
// caller owns the copy and must delete it.
HRGN CopyOf(HRGN region)
{
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(copy, region, nullptr, RGN_COPY);
    return copy;
}

// Paints its client area in the colour kept in its user data; WM_PRINTCLIENT likewise.
LRESULT PainterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto colour = static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWL_USERDATA));
    if (message == WM_PAINT) {
        // Logged by hand because this branch returns before RecorderProc is reached. Doing it
        // before BeginPaint also puts WM_PAINT ahead of the messages BeginPaint sends.
        Log().Add(Received{hwnd, message, wParam, lParam});
        HRGN update = CreateRectRgn(0, 0, 0, 0);
        // Must come before BeginPaint, which validates the window and would leave this region
        // empty.
        GetUpdateRgn(hwnd, update, FALSE);
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(colour);
        // Fills the whole bounding rectangle on purpose: what keeps pixels between the invalid
        // parts untouched is the clip of the device context from BeginPaint.
        FillRect(ps.hdc, &ps.rcPaint, brush);
        DeleteObject(brush);
        paints.push_back(PaintRecord{hwnd, update, ps.rcPaint, ps.fErase});
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_NCPAINT) {
        // The region is copied because the handle in wParam belongs to the sender and is not ours
        // to keep. The message then goes on to RecorderProc below.
        ncPaints.emplace_back(hwnd, CopyOf(reinterpret_cast<HRGN>(wParam)));
    }
    if (message == WM_PRINTCLIENT) {
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(colour);
        // The target is the device context passed in wParam, and the whole client area is filled,
        // since printing has no update region to go by.
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
        return 0;
    }
    return RecorderProc(hwnd, message, wParam, lParam);
}

class PaintTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        RegisterRecorderClass();
        WNDCLASSEX painter;
        painter.lpfnWndProc = PainterProc;
        painter.lpszClassName = "Painter";
        ASSERT_NE(RegisterClassEx(&painter), 0);
        // Unlike the painter class, this one has a background brush, so its windows can be erased
        // without painting code of their own.
        WNDCLASSEX filled;
        filled.lpfnWndProc = RecorderProc;
        filled.lpszClassName = "Filled";
        filled.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        ASSERT_NE(RegisterClassEx(&filled), 0);
        paints.clear();
        ncPaints.clear();
    }

    void TearDown() override
    {
        // Frees the regions held by the records that are listed when the test ends.
        for (const PaintRecord& record : paints) {
            DeleteObject(record.update);
        }
        for (const auto& [hwnd, region] : ncPaints) {
            DeleteObject(region);
        }
        WinTest::TearDown();
    }

    static HWND Make(const char* className, DWORD style, RECT rect, COLORREF colour, HWND parent = nullptr)
    {
        const HWND hwnd = CreateWindowEx(0, className, "", style, rect.left, rect.top, rect.right - rect.left,
                                         rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
        // The colour is stored after creation, so it is not there for messages sent during
        // CreateWindowEx. WM_PAINT comes later, when the messages are pumped, and finds it.
        SetWindowLongPtr(hwnd, GWL_USERDATA, static_cast<LONG_PTR>(colour));
        return hwnd;
    }

    // Lets the paints caused by creating or changing a window happen, then forgets them, so that
    // later counts such as paints.size() == 1 cover the test's own action alone.
    void Settle()
    {
        driver.Pump();
        paints.clear();
        ncPaints.clear();
        Log().Clear();
    }

    rtl::VirtualClock clock{0.0, 1000};
    rtl::ScopedClock installed{clock};
    TestDriver driver{clock};
};

TEST_F(PaintTest, InvalidationsMergeIntoOnePaintWhoseUpdateRegionIsTheirUnion)
{
    const HWND hwnd = Make("Painter", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, Blue);
    Settle();
    // The window is already painted blue, so red now marks exactly the pixels painted again.
    SetWindowLongPtr(hwnd, GWL_USERDATA, static_cast<LONG_PTR>(Red));
    const RECT first{10, 10, 30, 30};
    const RECT second{50, 20, 80, 40};
    const RECT third{20, 20, 40, 25};
    InvalidateRect(hwnd, &first, TRUE);
    InvalidateRect(hwnd, &second, FALSE);
    InvalidateRect(hwnd, &third, FALSE);
    EXPECT_NE(GetQueueStatus(QS_PAINT) & QS_PAINT, 0u);
    driver.Pump();

    ASSERT_EQ(paints.size(), 1u);
    HRGN expected = CreateRectRgnIndirect(&first);
    HRGN other = CreateRectRgnIndirect(&second);
    CombineRgn(expected, expected, other, RGN_OR);
    SetRectRgn(other, third.left, third.top, third.right, third.bottom);
    CombineRgn(expected, expected, other, RGN_OR);
    EXPECT_TRUE(EqualRgn(paints[0].update, expected));
    // The bounds take 10, 10 from the first rectangle and 80, 40 from the second. The third lies
    // within them and adds nothing.
    EXPECT_EQ(paints[0].rcPaint, (RECT{10, 10, 80, 40}));
    EXPECT_EQ(TestDriver::PixelAt(hwnd, 15, 15), Red);
    // The third rectangle ends at x = 40 and the second starts at 50, so x = 45 falls in the gap
    // between them.
    EXPECT_EQ(TestDriver::PixelAt(hwnd, 45, 15), Blue) << "inside the bounds but outside the union: not painted";
    EXPECT_EQ(TestDriver::PixelAt(hwnd, 79, 39), Red);
    RECT left;
    EXPECT_FALSE(GetUpdateRect(hwnd, &left, FALSE));
    EXPECT_EQ(GetQueueStatus(QS_PAINT) & QS_PAINT, 0u);
    DeleteObject(expected);
    DeleteObject(other);
}

TEST_F(PaintTest, NonClientPaintGetsTheUpdateRegionOnTheScreen)
{
    const HWND hwnd = Make("Painter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 400, 300}, Blue);
    Settle();
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const RECT crossing{-10, -10, 20, 20};  // client coordinates, reaching into the frame
    // RDW_FRAME is what includes the frame part of the rectangle. The plain InvalidateRect further
    // down has no such flag and causes no WM_NCPAINT.
    RedrawWindow(hwnd, &crossing, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    driver.Pump();
    ASSERT_EQ(ncPaints.size(), 1u);
    // The invalid rectangle on the screen, cut to the window rectangle (its left part lies outside).
    ASSERT_LT(origin.x - 10, 100);
    // In screen coordinates the rectangle would start at origin.x - 10, which is left of the
    // window's edge at 100, so 100 is the left side. The other three sides are the client values
    // moved by origin.
    HRGN expected = CreateRectRgn(100, origin.y - 10, origin.x + 20, origin.y + 20);
    EXPECT_TRUE(EqualRgn(ncPaints[0].second, expected));
    ASSERT_EQ(paints.size(), 1u);
    HRGN client = CreateRectRgn(0, 0, 20, 20);
    EXPECT_TRUE(EqualRgn(paints[0].update, client));
    // WM_PAINT comes first because BeginPaint sends the other two while WM_PAINT is being handled.
    const std::vector<std::pair<HWND, UINT>> order = {{hwnd, WM_PAINT}, {hwnd, WM_NCPAINT}, {hwnd, WM_ERASEBKGND}};
    EXPECT_EQ(Log().Only({WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}), order);
    EXPECT_TRUE(paints[0].fErase) << "no class brush: the background is still to be erased";

    Settle();
    const RECT inside{5, 5, 10, 10};
    InvalidateRect(hwnd, &inside, FALSE);
    driver.Pump();
    EXPECT_TRUE(ncPaints.empty()) << "a client invalidation leaves the frame alone";
    DeleteObject(expected);
    DeleteObject(client);
}

TEST_F(PaintTest, ScrollWindowExInvalidatesExactlyTheUncoveredStrip)
{
    const HWND hwnd = Make("Painter", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, Blue);
    Settle();
    const HDC dc = GetDC(hwnd);
    // A red band over the rows that are about to be scrolled out. If the pixels did not move, row
    // 0 would still be red afterwards.
    const RECT top{0, 0, 100, 10};
    HBRUSH red = CreateSolidBrush(Red);
    FillRect(dc, &top, red);
    DeleteObject(red);
    ReleaseDC(hwnd, dc);
    const RECT pending{10, 50, 20, 60};
    InvalidateRect(hwnd, &pending, FALSE);

    HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
    RECT bounds;
    // Moving everything up by 10 in a height of 100 leaves rows 90 to 99 without content. That is
    // a single rectangle, hence SIMPLEREGION.
    EXPECT_EQ(ScrollWindowEx(hwnd, 0, -10, nullptr, nullptr, uncovered, &bounds, SW_INVALIDATE), SIMPLEREGION);
    HRGN strip = CreateRectRgn(0, 90, 100, 100);
    EXPECT_TRUE(EqualRgn(uncovered, strip));
    EXPECT_EQ(bounds, (RECT{0, 90, 100, 100}));
    EXPECT_EQ(TestDriver::PixelAt(hwnd, 50, 0), Blue) << "the red band moved out at the top";
    EXPECT_EQ(TestDriver::PixelAt(hwnd, 50, 85), Blue);

    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, update, FALSE);
    // The area pending at rows 50 to 60 was not painted yet, so its stale pixels now sit at 40 to
    // 50 and the invalid mark has to follow them. Together with the strip it makes up the new
    // update region.
    HRGN expected = CreateRectRgn(10, 40, 20, 50);  // the pending part, moved with its pixels
    CombineRgn(expected, expected, strip, RGN_OR);
    EXPECT_TRUE(EqualRgn(update, expected));
    for (HRGN region : {uncovered, strip, update, expected}) {
        DeleteObject(region);
    }
}

TEST_F(PaintTest, AWindowRegionLimitsPaintingAndHitTesting)
{
    const HWND below = Make("Recorder", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200}, Blue);
    const HWND above = Make("Recorder", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, Red);
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // On success the window owns the region, so it is not deleted here and must not be used again
    // through this handle.
    ASSERT_TRUE(SetWindowRgn(above, CreateEllipticRgn(0, 0, 101, 101), TRUE));
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), above);
    // The centre is about 50, 50 with a radius of about 50. The point 3, 3 is roughly 66 away from
    // it and so outside, though still inside the window rectangle.
    EXPECT_EQ(WindowFromPoint(POINT{3, 3}), below) << "outside the ellipse the window below is hit";
    Fill(above, Red);
    EXPECT_EQ(TestDriver::PixelAt(above, 50, 50), Red);
    EXPECT_EQ(TestDriver::PixelAt(above, 3, 3), RGB(0, 0, 0)) << "outside the ellipse nothing is drawn";
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(above, copy), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(copy, 50, 50));
    // A window that was never given a region reports ERROR, not an empty region.
    EXPECT_EQ(GetWindowRgn(below, copy), ERROR);
    DeleteObject(copy);
}

TEST_F(PaintTest, DeviceContextsHonourClipChildrenAndClipSiblings)
{
    const HWND clipping = Make("Recorder", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 100, 100}, 0);
    Make("Recorder", WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, 0, clipping);
    const HWND plain = Make("Recorder", WS_POPUP | WS_VISIBLE, RECT{200, 0, 300, 100}, 0);
    // In the parent's coordinates this child covers 10 to 50 and the next one 30 to 70, so they
    // overlap from 30 to 50. WS_CLIPSIBLINGS on this one keeps its drawing out of the overlap when
    // the other is above it.
    const HWND lower = Make("Recorder", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{10, 10, 50, 50}, 0, plain);
    const HWND upper = Make("Recorder", WS_CHILD | WS_VISIBLE, RECT{30, 30, 70, 70}, 0, plain);
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Fill(clipping, Red);
    EXPECT_EQ(TestDriver::PixelAt(clipping, 5, 5), Red);
    EXPECT_NE(TestDriver::PixelAt(clipping, 20, 20), Red) << "the child is left out";
    // Must run before the fill of the lower child: the red it leaves over both children is what
    // the last pixel check finds where that child was clipped.
    Fill(plain, Red);
    EXPECT_EQ(TestDriver::PixelAt(plain, 20, 20), Red) << "without WS_CLIPCHILDREN the parent draws over children";
    Fill(lower, Green);
    EXPECT_EQ(TestDriver::PixelAt(lower, 5, 5), Green);
    // The child starts at 10, 10, so its 25, 25 is 35, 35 in the parent and lies under the upper
    // sibling. Its 5, 5 is 15, 15 there and lies in the open.
    EXPECT_EQ(TestDriver::PixelAt(lower, 25, 25), Red) << "the sibling above is left out";
    EXPECT_EQ(WindowFromDC(GetDC(upper)), upper);
}

TEST_F(PaintTest, ClassBackgroundErasesAndSetRedrawHoldsPaintingBack)
{
    const HWND hwnd = Make("Filled", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, 0);
    driver.Pump();
    EXPECT_EQ(TestDriver::PixelAt(hwnd, 10, 10), GetSysColor(COLOR_WINDOW));
    Log().Clear();
    SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    driver.Pump();
    EXPECT_TRUE(Log().Only({WM_PAINT}).empty());
    SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
    // Invalidates explicitly after redrawing is switched on again. RDW_UPDATENOW paints before the
    // call returns, which is why no Pump follows.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(Log().Only({WM_PAINT, WM_ERASEBKGND}),
              (std::vector<std::pair<HWND, UINT>>{{hwnd, WM_PAINT}, {hwnd, WM_ERASEBKGND}}));
}

TEST_F(PaintTest, AWindowGrowsFromNoWidthOrHeightAndPaints)
{
    // A pop-up made without a size before its owner knows how large it will be.
    for (const RECT start : {RECT{0, 0, 0, 30}, RECT{0, 0, 30, 0}, RECT{0, 0, 0, 0}}) {
        const HWND hwnd = Make("Filled", WS_POPUP | WS_VISIBLE, start, 0);
        driver.Pump();
        // Takes a device context while the window still has no area, so that this state is covered
        // before the window grows.
        const HDC dc = GetWindowDC(hwnd);
        ReleaseDC(hwnd, dc);
        SetWindowPos(hwnd, nullptr, 0, 0, 40, 20, SWP_NOMOVE | SWP_NOZORDER);
        driver.Pump();
        // None of the starting widths, 0 or 30, reaches x = 35, so this pixel is new in every case
        // and must have been erased after the resize.
        EXPECT_EQ(TestDriver::PixelAt(hwnd, 35, 15), GetSysColor(COLOR_WINDOW));
        DestroyWindow(hwnd);
    }
}

TEST_F(PaintTest, PrintDrawsTheWindowAndItsChildrenIntoAnyDeviceContext)
{
    // The parent lacks WS_VISIBLE and nothing is pumped, so the pixels checked come from WM_PRINT
    // and not from an earlier paint on the screen.
    const HWND parent = Make("Painter", WS_POPUP, RECT{0, 0, 100, 60}, Blue);
    Make("Painter", WS_CHILD | WS_VISIBLE, RECT{20, 10, 40, 30}, Green, parent);
    const HDC memory = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(memory, 100, 60);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessage(parent, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_CHILDREN);
    EXPECT_EQ(GetPixel(memory, 5, 5), Blue);
    EXPECT_EQ(GetPixel(memory, 25, 15), Green);
    // The child ends at x = 40, so 45 is parent colour again: the child was drawn at its own place
    // and size.
    EXPECT_EQ(GetPixel(memory, 45, 15), Blue);
    // Puts the former bitmap back first, because a bitmap that is still selected into a device
    // context cannot be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

}  // namespace
}  // namespace wintest

namespace wintest {
namespace {

using namespace win;

class MonitorEnumTest : public WinTest {};

// The list to fill travels as a pointer in data, so it has to outlive the enumeration. Returning
// TRUE asks for the next monitor; FALSE would stop after this one.
BOOL CollectMonitor(HMONITOR, HDC, RECT* rect, LPARAM data)
{
    reinterpret_cast<std::vector<RECT>*>(data)->push_back(*rect);
    return TRUE;
}

TEST_F(MonitorEnumTest, MonitorsAreListedWhereTheyMeetTheClipAndTheDeviceContext)
{
    // Two monitors side by side that meet at x = 1024. The second rectangle of the first one is 30
    // rows shorter, yet the enumeration below reports the full height of 768.
    SetMonitors({MonitorLayout{RECT{0, 0, 1024, 768}, RECT{0, 0, 1024, 738}},
                 MonitorLayout{RECT{1024, 0, 2048, 768}, RECT{1024, 0, 2048, 768}}});
    std::vector<RECT> met;
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&met)));
    EXPECT_EQ(met, (std::vector<RECT>{{0, 0, 1024, 768}, {1024, 0, 2048, 768}}));
    met.clear();
    // The clip crosses the border between the monitors, so it is reported in two pieces: 1000 to
    // 1024 on the left one and 1024 to 1100 on the right one.
    const RECT clip{1000, 10, 1100, 20};
    EnumDisplayMonitors(nullptr, &clip, CollectMonitor, reinterpret_cast<LPARAM>(&met));
    EXPECT_EQ(met, (std::vector<RECT>{{1000, 10, 1024, 20}, {1024, 10, 1100, 20}}));

    RegisterRecorderClass();
    const HWND hwnd = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 1000, 100, 100, 50, nullptr, nullptr,
                                     nullptr, nullptr);
    const HDC dc = GetDC(hwnd);
    met.clear();
    // The frameless window starts at screen x = 1000, so the border at 1024 becomes 24 in its
    // client area, and its 100 by 50 pixels split into 0 to 24 and 24 to 100.
    EnumDisplayMonitors(dc, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&met));
    EXPECT_EQ(met, (std::vector<RECT>{{0, 0, 24, 50}, {24, 0, 100, 50}})) << "in the window's client coordinates";
    ReleaseDC(hwnd, dc);
}

}  // namespace
}  // namespace wintest

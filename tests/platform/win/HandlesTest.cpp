// Typed handles: a handle of one kind used as another, or after its object is gone, fails as the API
// says; stock objects, system brushes and monitors keep their identities.

#include "WinFixture.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/gdiplus/ImageList.h"
#include "platform/win/Cursor.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/Hooks.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Waits.h"
#include "platform/win/Window.h"

#include <functional>
#include <set>

namespace wintest {
namespace {

using namespace win;

// Carries the raw value of a live handle over to another handle type by way of an integer. To is
// named by the caller and From is deduced, so As<HBRUSH>(hwnd) is the window's own value typed as
// a brush.
template <class To, class From>
To As(From handle)
{
    return HandleFromValue<To>(HandleValue(handle));
}

// Exists so that SetUp can obtain a real HHOOK. It returns 0 and does not call the next hook, as
// no test here looks at what it does.
LRESULT NoHook(int, WPARAM, LPARAM)
{
    return 0;
}

class HandlesTest : public WinTest {
protected:
    // Makes one live object of each kind, so the values passed under a wrong type belong to real
    // objects. That is a harder test than random numbers, which would fail merely for being
    // unknown.
    void SetUp() override
    {
        WinTest::SetUp();
        gdiplus::initialize();
        RegisterRecorderClass();
        hwnd = MakeWindow(WS_OVERLAPPED);
        brush = CreateSolidBrush(RGB(1, 2, 3));
        pen = CreatePen(PS_SOLID, 1, 0);
        dc = CreateCompatibleDC(nullptr);
        // Manual reset and initially unsignalled.
        event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        cursor = LoadCursor(nullptr, IDC_ARROW);
        // A moveable block is named by a handle and not by a plain pointer. Its 16 bytes are read
        // back later through GlobalSize to show that the block survived.
        memory = GlobalAlloc(GMEM_MOVEABLE, 16);
        // A null module is allowed because the hook is bound to the current thread and its
        // procedure lies in this program.
        hook = SetWindowsHookEx(WH_GETMESSAGE, NoHook, nullptr, GetCurrentThreadId());
        // The two last arguments are the initial capacity and the growth step, not a number of
        // images, so the list starts empty.
        images = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
        monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    }
    // Releases in the reverse order of SetUp, with the image list gone before GDI+ is shut down
    // and the base fixture torn down last. The arrow cursor and the monitor are shared system
    // objects, so they are not released.
    void TearDown() override
    {
        ImageList_Destroy(images);
        UnhookWindowsHookEx(hook);
        GlobalFree(memory);
        CloseHandle(event);
        DeleteDC(dc);
        DeleteObject(pen);
        DeleteObject(brush);
        gdiplus::finalize();
        WinTest::TearDown();
    }

    HWND hwnd = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HDC dc = nullptr;
    HANDLE event = nullptr;
    HCURSOR cursor = nullptr;
    HGLOBAL memory = nullptr;
    HHOOK hook = nullptr;
    HIMAGELIST images = nullptr;
    HMONITOR monitor = nullptr;
};

TEST_F(HandlesTest, AHandleOfOneKindUsedAsAnotherFailsAsTheApiSays)
{
    // One misuse: the predicate hides how each call reports failure, and the text names the row
    // when an expectation breaks.
    struct Case {
        const char* use;
        std::function<bool()> fails;  // true when the call answered its failure
        DWORD error;  // the error it sets, 0: none checked
    };
    const RECT box{0, 0, 4, 4};
    // The lambdas capture by reference and run only in the loop below. Failure looks different
    // from call to call: FillRect gives 0, SelectObject null, GetPixel CLR_INVALID, and GlobalFree
    // hands back the handle it was given. Rows that could have destroyed the real object also
    // check that it is still there, as CloseHandle on the window does with IsWindow.
    const Case cases[] = {
        {"a window as a brush: GetObjectType", [&] { return GetObjectType(As<HGDIOBJ>(hwnd)) == 0; }, ERROR_INVALID_HANDLE},
        {"a window as a brush: DeleteObject", [&] { return !DeleteObject(As<HGDIOBJ>(hwnd)); }, ERROR_INVALID_HANDLE},
        {"a window as a brush: FillRect", [&] { return FillRect(dc, &box, As<HBRUSH>(hwnd)) == 0; }, ERROR_INVALID_HANDLE},
        {"a window as a brush: SelectObject", [&] { return SelectObject(dc, As<HGDIOBJ>(hwnd)) == nullptr; }, ERROR_INVALID_HANDLE},
        {"a window as a device context", [&] { return GetPixel(As<HDC>(hwnd), 0, 0) == CLR_INVALID; }, ERROR_INVALID_HANDLE},
        {"a brush as a window: IsWindow", [&] { return !IsWindow(As<HWND>(brush)); }, 0},
        {"a brush as a window: SendMessage", [&] { return SendMessage(As<HWND>(brush), WM_USER, 0, 0) == 0; },
         ERROR_INVALID_WINDOW_HANDLE},
        {"a brush as a window: DestroyWindow", [&] { return !DestroyWindow(As<HWND>(brush)); }, ERROR_INVALID_WINDOW_HANDLE},
        {"a device context as a window", [&] { return !PostMessage(As<HWND>(dc), WM_USER, 0, 0); }, ERROR_INVALID_WINDOW_HANDLE},
        {"an event as a cursor: SetCursor", [&] { return SetCursor(As<HCURSOR>(event)) == nullptr && GetCursor() == cursor; },
         ERROR_INVALID_CURSOR_HANDLE},
        {"an event as a cursor: DestroyCursor", [&] { return !DestroyCursor(As<HCURSOR>(event)); }, ERROR_INVALID_CURSOR_HANDLE},
        {"a cursor as an event: SetEvent", [&] { return !SetEvent(As<HANDLE>(cursor)); }, ERROR_INVALID_HANDLE},
        {"a cursor as an event: the wait", [&] { return WaitForSingleObject(As<HANDLE>(cursor), 0) == WAIT_FAILED; },
         ERROR_INVALID_HANDLE},
        {"a window as an event: CloseHandle", [&] { return !CloseHandle(As<HANDLE>(hwnd)) && IsWindow(hwnd); },
         ERROR_INVALID_HANDLE},
        {"an event as global memory: GlobalLock", [&] { return GlobalLock(As<HGLOBAL>(event)) == nullptr; },
         ERROR_INVALID_HANDLE},
        {"an event as global memory: GlobalFree", [&] { return GlobalFree(As<HGLOBAL>(event)) == As<HGLOBAL>(event); },
         ERROR_INVALID_HANDLE},
        {"global memory as an event: CloseHandle", [&] { return !CloseHandle(As<HANDLE>(memory)) && GlobalSize(memory) == 16; },
         ERROR_INVALID_HANDLE},
        {"a window as a hook", [&] { return !UnhookWindowsHookEx(As<HHOOK>(hwnd)) && IsWindow(hwnd); },
         ERROR_INVALID_HOOK_HANDLE},
        {"a hook as a window", [&] { return !IsWindow(As<HWND>(hook)); }, 0},
        {"a brush as an image list", [&] { return ImageList_GetImageCount(As<HIMAGELIST>(brush)) == 0; }, ERROR_INVALID_HANDLE},
        {"an image list as a bitmap", [&] { return SelectObject(dc, As<HGDIOBJ>(images)) == nullptr; }, ERROR_INVALID_HANDLE},
        {"a window as a monitor", [&] {
             MONITORINFO info;
             return !GetMonitorInfo(As<HMONITOR>(hwnd), &info);
         }, ERROR_INVALID_PARAMETER},
        {"a monitor as a window", [&] { return !IsWindow(As<HWND>(monitor)); }, 0},
        {"a system brush as a window", [&] { return !IsWindow(As<HWND>(GetSysColorBrush(COLOR_WINDOW))); }, 0},
    };
    for (const Case& c : cases) {
        // Clears the code left by the row before. The first five rows all expect
        // ERROR_INVALID_HANDLE, so without this a call that set no error would pass on its
        // predecessor's.
        SetLastError(0);
        EXPECT_TRUE(c.fails()) << c.use;
        // The rows with 0 are the IsWindow ones, where the answer itself is the whole result.
        if (c.error != 0) {
            EXPECT_EQ(GetLastError(), c.error) << c.use;
        }
    }
    // Every object is still there for its own kind.
    EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH);
    // The window was passed to DeleteObject, CloseHandle and UnhookWindowsHookEx above, and none
    // of them may have ended it.
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(SetEvent(event));
    // Nothing was ever added to the list, so 0 is its true count.
    EXPECT_EQ(ImageList_GetImageCount(images), 0);
    EXPECT_NE(GlobalLock(memory), nullptr);
}

// Runs each kind through the same life: make, free, free again, then 500 later objects of that
// kind, none of which may receive the freed value.
TEST_F(HandlesTest, AFreedHandleFailsAndNeverReachesALaterObject)
{
    // Handles travel as integers so that one set of signatures serves all five kinds. Each lambda
    // turns the integer back into its own handle type.
    struct Case {
        const char* kind;
        std::function<std::intptr_t()> make;
        std::function<bool(std::intptr_t)> free;
        // Must be callable on a dead handle and answer false then, since it is used both before
        // and after the free.
        std::function<bool(std::intptr_t)> alive;
    };
    // Two rows read unlike the others. GlobalFree returns null on success, so the test there is
    // for nullptr. The event is never signalled, so a zero wait on a live one times out, and
    // anything but WAIT_FAILED counts as alive.
    const Case cases[] = {
        {"pen", [] { return HandleValue(CreatePen(PS_SOLID, 1, 0)); },
         [](std::intptr_t h) { return DeleteObject(HandleFromValue<HGDIOBJ>(h)) != FALSE; },
         [](std::intptr_t h) { return GetObjectType(HandleFromValue<HGDIOBJ>(h)) != 0; }},
        {"window", [] { return HandleValue(MakeWindow(WS_OVERLAPPED)); },
         [](std::intptr_t h) { return DestroyWindow(HandleFromValue<HWND>(h)) != FALSE; },
         [](std::intptr_t h) { return IsWindow(HandleFromValue<HWND>(h)) != FALSE; }},
        {"event", [] { return HandleValue(CreateEvent(nullptr, FALSE, FALSE, nullptr)); },
         [](std::intptr_t h) { return CloseHandle(HandleFromValue<HANDLE>(h)) != FALSE; },
         [](std::intptr_t h) { return WaitForSingleObject(HandleFromValue<HANDLE>(h), 0) != WAIT_FAILED; }},
        {"global memory", [] { return HandleValue(GlobalAlloc(GMEM_MOVEABLE, 4)); },
         [](std::intptr_t h) { return GlobalFree(HandleFromValue<HGLOBAL>(h)) == nullptr; },
         [](std::intptr_t h) { return GlobalSize(HandleFromValue<HGLOBAL>(h)) != 0; }},
        {"image list", [] { return HandleValue(ImageList_Create(4, 4, ILC_COLOR32, 1, 1)); },
         [](std::intptr_t h) { return ImageList_Destroy(HandleFromValue<HIMAGELIST>(h)) != FALSE; },
         [](std::intptr_t h) {
             int cx = 0;
             int cy = 0;
             return ImageList_GetIconSize(HandleFromValue<HIMAGELIST>(h), &cx, &cy) != FALSE;
         }},
    };
    for (const Case& c : cases) {
        const std::intptr_t freed = c.make();
        // Without this check a probe that always answered false would pass the expectations after
        // the free.
        ASSERT_TRUE(c.alive(freed)) << c.kind;
        ASSERT_TRUE(c.free(freed)) << c.kind;
        EXPECT_FALSE(c.alive(freed)) << c.kind << ": a freed handle is dead";
        EXPECT_FALSE(c.free(freed)) << c.kind << ": and cannot be freed twice";
        std::set<std::intptr_t> later;
        // Each object is freed before the next is made, so a table that handed out its latest
        // freed slot under an unchanged value would return the old handle in the first round.
        for (int k = 0; k < 500; ++k) {
            const std::intptr_t made = c.make();
            later.insert(made);
            c.free(made);
        }
        EXPECT_FALSE(later.contains(freed)) << c.kind << ": the handle came back for a later object";
        // Asked again after the 500 rounds, since a reused slot could have brought the old value
        // back to life.
        EXPECT_FALSE(c.alive(freed)) << c.kind;
    }
}

// Past the table's size every handle comes from a freed slot: freed slots are given out again oldest
// first, again and again round the table, each time under a value no earlier handle had.
TEST_F(HandlesTest, AHandleMadeAndFreedThriceTheTableSizeOverIsAlwaysNewAndAlive)
{
    // 0x10000 is 65536, so the loop makes 196608 pens. No more than one of them is alive at a
    // time, so the table never fills up.
    constexpr int kTableSize = 0x10000;
    // Keeps every value given out. insert().second is false for a value already present, which is
    // how a repeat shows up.
    std::set<std::intptr_t> seen;
    // Zero makes the first round probe a null handle, which has no object type either.
    std::intptr_t previous = 0;
    for (int k = 0; k < 3 * kTableSize; ++k) {
        const HPEN made = CreatePen(PS_SOLID, 1, 0);
        ASSERT_NE(made, nullptr) << "handle " << k;
        ASSERT_TRUE(seen.insert(HandleValue(made)).second) << "handle " << k << " repeats an earlier value";
        ASSERT_EQ(GetObjectType(made), OBJ_PEN) << "handle " << k;
        // The previous handle is probed while the new pen is alive, so a stale value that resolved
        // to the new object would be caught here.
        ASSERT_EQ(GetObjectType(HandleFromValue<HGDIOBJ>(previous)), 0) << "handle " << k - 1 << " is dead";
        ASSERT_TRUE(DeleteObject(made));
        previous = HandleValue(made);
    }
    // The brush dates from SetUp, so its slot was occupied during all the rounds and must have
    // been passed over each time.
    EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH) << "a handle held throughout stays alive";
}

// Shared objects belong to the system: asking twice gives the same handle, and an attempt to
// delete one leaves it in place.
TEST_F(HandlesTest, StockObjectsSystemBrushesAndMonitorsKeepTheirIdentities)
{
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), GetStockObject(WHITE_BRUSH));
    // The call reports success although the object stays, so the next line has to ask for its type
    // to prove it survived.
    EXPECT_TRUE(DeleteObject(GetStockObject(GRAY_BRUSH))) << "deleting a stock object does nothing";
    EXPECT_EQ(GetObjectType(GetStockObject(GRAY_BRUSH)), OBJ_BRUSH);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_BTNFACE)), OBJ_BRUSH);
    EXPECT_EQ(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), monitor);
    MONITORINFO info;
    EXPECT_TRUE(GetMonitorInfo(monitor, &info));
    // The origin of the virtual screen lies on the primary monitor, so this flag must be set, and
    // it must be the only one.
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), cursor);
    // Unlike DeleteObject on a stock brush, this call reports failure for a shared cursor.
    EXPECT_FALSE(DestroyCursor(cursor)) << "a system cursor stays";
}

}  // namespace
}  // namespace wintest

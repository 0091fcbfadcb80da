/*
 * Checks system-wide settings, monitor lookup, stock colours, version and sound calls, then window
 * classes and window properties. Each test runs on the window system that WinTest sets up afresh,
 * so the default values asserted first do not depend on what another test changed. The usual
 * pattern is to read a default, change it through one call and read it back, often through
 * another: a size set with SystemParametersInfo must show up in GetSystemMetrics. Tests that need
 * a window register the recorder class first, because both MakeWindow and the direct
 * CreateWindowEx calls use that class.
 */
#include "WinFixture.h"

#include "platform/services/Sound.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

#include <cstring>

namespace wintest {
namespace {

using namespace win;

class SystemInfoTest : public WinTest {};

TEST_F(SystemInfoTest, MetricsFollowTheNonClientSettings)
{
    // cbSize is not assigned, so the call relies on the size the structure is constructed with.
    // The tooSmall case below overrides it with 8 to be refused.
    NONCLIENTMETRICS metrics;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    EXPECT_EQ(std::string(metrics.lfMessageFont.lfFaceName), "Tahoma");
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    // The caption metric is one more than iCaptionHeight: a height of 24 set below gives
    // SM_CYCAPTION 25, while SM_CYSIZE stays the bare 24.
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), metrics.iCaptionHeight + 1);
    metrics.iScrollWidth = 20;
    metrics.iCaptionHeight = 24;
    ASSERT_TRUE(SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 20);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 25);
    EXPECT_EQ(GetSystemMetrics(SM_CYSIZE), 24);
    NONCLIENTMETRICS tooSmall;
    tooSmall.cbSize = 8;
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 8, &tooSmall, 0));
    // An unknown action has to fail rather than be silently accepted.
    EXPECT_FALSE(SystemParametersInfo(0x7777, 0, nullptr, 0));
}

TEST_F(SystemInfoTest, FlagsAndNumbersReadBackWhatWasSet)
{
    struct Case {
        UINT get;
        UINT set;
        UINT value;
        // True when the setter takes its value in the pointer argument, false when it takes it in
        // the second argument.
        bool inPointer;
    };
    for (const Case& c : {Case{SPI_GETWHEELSCROLLLINES, SPI_SETWHEELSCROLLLINES, 7, false},
                          Case{SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, 0, true},
                          Case{SPI_GETTOOLTIPFADE, SPI_SETTOOLTIPFADE, 0, true},
                          Case{SPI_GETMENUSHOWDELAY, SPI_SETMENUSHOWDELAY, 150, false}}) {
        // The odd start value shows whether the getter wrote anything. For a row whose value is 0,
        // an untouched after would still be 12345 and fail the last check.
        UINT before = 12345;
        ASSERT_TRUE(SystemParametersInfo(c.get, 0, &before, 0));
        // The default must differ from the value about to be set, or reading it back would prove
        // nothing.
        EXPECT_NE(before, c.value) << c.get;
        // The value itself travels as the pointer's bits and is not an address to read from, so a
        // value of 0 becomes a null pointer.
        void* pointer = c.inPointer ? reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.value)) : nullptr;
        ASSERT_TRUE(SystemParametersInfo(c.set, c.inPointer ? 0 : c.value, pointer, 0));
        UINT after = 12345;
        ASSERT_TRUE(SystemParametersInfo(c.get, 0, &after, 0));
        EXPECT_EQ(after, c.value) << c.get;
    }
    // The drag width has no getter row above; its effect is read through the metric instead.
    ASSERT_TRUE(SystemParametersInfo(SPI_SETDRAGWIDTH, 9, nullptr, 0));
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 9);
}

TEST_F(SystemInfoTest, WorkAreaIsSettableAndBroadcastWhenAsked)
{
    RegisterRecorderClass();
    // The only window in the test, so the broadcast has exactly one receiver to be logged.
    const HWND listener = MakeWindow(WS_POPUP);
    RECT work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work, (RECT{0, 0, 1280, 994}));
    RECT smaller{0, 40, 1280, 1024};
    // SPIF_SENDCHANGE asks for the broadcast. The new area starts at y 40 and is 984 high, so it
    // differs from the default in both top and bottom.
    ASSERT_TRUE(SystemParametersInfo(SPI_SETWORKAREA, 0, &smaller, SPIF_SENDCHANGE));
    EXPECT_EQ(Log().Only({WM_SETTINGCHANGE}), (std::vector<std::pair<HWND, UINT>>{{listener, WM_SETTINGCHANGE}}));
    MONITORINFO info;
    // The point (5, 5) lies above the new work area, which starts at y 40, yet it must still find
    // the monitor: lookup goes by the monitor's full rectangle.
    ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{5, 5}, MONITOR_DEFAULTTONULL), &info));
    EXPECT_EQ(info.rcWork, smaller);
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
}

TEST_F(SystemInfoTest, MonitorsAreFoundByPointAndRectangle)
{
    // Two monitors side by side, each 1024 wide. The first loses 28 rows to its work area (768 -
    // 740), and the second loses none.
    SetMonitors({MonitorLayout{RECT{0, 0, 1024, 768}, RECT{0, 0, 1024, 740}},
                 MonitorLayout{RECT{1024, 0, 2048, 768}, RECT{1024, 0, 2048, 768}}});
    const HMONITOR first = MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL);
    const HMONITOR second = MonitorFromPoint(POINT{1500, 10}, MONITOR_DEFAULTTONULL);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // x 5000 is beyond the right edge at 2048, so the three flags give three answers: none, the
    // closer second monitor, and the first one as primary.
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTONEAREST), second);
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTOPRIMARY), first);
    // The rectangle covers 124 columns of the first monitor (900 to 1024) and 276 of the second
    // (1024 to 1300), so the larger overlap picks the second.
    const RECT mostlyRight{900, 0, 1300, 100};
    EXPECT_EQ(MonitorFromRect(&mostlyRight, MONITOR_DEFAULTTONULL), second);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    // The virtual screen spans both monitors, 1024 + 1024 = 2048, while SM_CXSCREEN is the
    // primary's width alone.
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2048);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    MONITORINFOEX info;
    ASSERT_TRUE(GetMonitorInfo(second, &info));
    // Device names count from 1, so the second monitor is DISPLAY2.
    EXPECT_STREQ(info.szDevice, "\\\\.\\DISPLAY2");
}

TEST_F(SystemInfoTest, ClassicColoursVersionAndSounds)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(10, 36, 106));
    int index = -1;
    // A system colour brush can be traced back to the colour index it was made for. An index
    // outside the table, such as 99, gives no brush at all.
    ASSERT_TRUE(SysColorBrushIndex(GetSysColorBrush(COLOR_BTNSHADOW), index));
    EXPECT_EQ(index, COLOR_BTNSHADOW);
    EXPECT_EQ(GetSysColorBrush(99), nullptr);

    OSVERSIONINFO version;
    ASSERT_TRUE(GetVersionEx(&version));
    EXPECT_EQ(version.dwMajorVersion, 5u);
    EXPECT_EQ(version.dwMinorVersion, 1u);
    EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_WIN32_NT);
    OSVERSIONINFO wrong;
    // A wrong structure size makes the call fail, as with the metrics structure.
    wrong.dwOSVersionInfoSize = 3;
    EXPECT_FALSE(GetVersionEx(&wrong));

    MessageBeep(MB_ICONHAND);
    PlaySound("MenuPopup", nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT);
    // Beeps and named sounds go into one log in call order, so the beep is entry 0 and the sound
    // entry 1.
    const auto log = SoundLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].beepType, MB_ICONHAND);
    EXPECT_EQ(log[1].sound, "MenuPopup");
    // The flags are logged combined: SND_ASYNC 0x1, SND_NODEFAULT 0x2, SND_NOWAIT 0x2000 and
    // SND_ALIAS 0x10000 add up to 0x12003.
    EXPECT_EQ(log[1].flags, 0x12003u);
}

TEST_F(SystemInfoTest, ClassesMatchWithoutCaseAndKeepTheirLongs)
{
    RegisterRecorderClass(CS_DBLCLKS);
    WNDCLASSEX again;
    again.lpfnWndProc = RecorderProc;
    // Differs from the registered name only in case, so it must collide with it.
    again.lpszClassName = "RECORDER";
    EXPECT_EQ(RegisterClassEx(&again), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    const HWND hwnd = CreateWindowEx(0, "rEcOrDeR", "Caption", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // The answer has the spelling used at registration, not the one passed to CreateWindowEx.
    EXPECT_EQ(GetClassName(hwnd), "Recorder");
    EXPECT_EQ(GetClassLongPtr(hwnd, GCL_STYLE), CS_DBLCLKS);
    // A class cannot go while one of its windows exists. The same call succeeds at the end, after
    // DestroyWindow.
    EXPECT_FALSE(UnregisterClass("recorder", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);

    EXPECT_EQ(GetWindowText(hwnd), "Caption");
    EXPECT_EQ(GetWindowTextW(hwnd), u"Caption");
    SetWindowLongPtr(hwnd, GWL_USERDATA, 77);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWL_USERDATA), 77);
    EXPECT_TRUE(SetProp(hwnd, "Owner", reinterpret_cast<HANDLE>(5)));
    EXPECT_EQ(GetProp(hwnd, "OWNER"), reinterpret_cast<HANDLE>(5));
    // A property can be keyed by an atom instead of a string. It sits beside the named one, which
    // is still there to be removed with its own value 5.
    EXPECT_TRUE(SetProp(hwnd, MAKEINTATOM(0xC123), reinterpret_cast<HANDLE>(6)));
    EXPECT_EQ(GetProp(hwnd, MAKEINTATOM(0xC123)), reinterpret_cast<HANDLE>(6));
    EXPECT_EQ(RemoveProp(hwnd, "owner"), reinterpret_cast<HANDLE>(5));
    EXPECT_EQ(GetProp(hwnd, "Owner"), nullptr);
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass("recorder", nullptr));
}

TEST_F(SystemInfoTest, PropertiesMatchWholeNamesInTheCodePagesCase)
{
    struct Case {
        const char* set;
        const char* looked;
        // Whether looking up the second name must find the property set under the first.
        bool found;
    };
    // A prefix must not match in either direction, so comparing only up to the shorter length
    // would fail here. The bytes 0xE9 and 0xC9 must match as the two cases of one letter, which
    // folding ASCII alone would miss.
    const Case cases[] = {
        {"Owner", "oWnEr", true},
        {"Owner", "Own", false},
        {"Own", "Owner", false},
        {"Owner", "", false},
        {"", "", true},
        {"\xE9t\xE9", "\xC9T\xC9", true},
        {"Owner1", "Owner2", false},
    };
    RegisterRecorderClass(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " / " + c.looked);
        const HWND hwnd = CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(SetProp(hwnd, c.set, reinterpret_cast<HANDLE>(5)));
        EXPECT_EQ(GetProp(hwnd, c.looked), c.found ? reinterpret_cast<HANDLE>(5) : nullptr);
        // Setting under a name that matches replaces the value rather than adding a second property.
        ASSERT_TRUE(SetProp(hwnd, c.looked, reinterpret_cast<HANDLE>(6)));
        // If the names match, the second SetProp replaced 5 with 6, so this removes 6 and nothing
        // is left for the next line. If not, two properties exist and each removal returns its own
        // value, 5 and then 6.
        EXPECT_EQ(RemoveProp(hwnd, c.set), reinterpret_cast<HANDLE>(c.found ? 6 : 5));
        EXPECT_EQ(RemoveProp(hwnd, c.looked), c.found ? nullptr : reinterpret_cast<HANDLE>(6));
        DestroyWindow(hwnd);
    }
    // Succeeds only because each pass destroyed its window.
    EXPECT_TRUE(UnregisterClass("recorder", nullptr));
}

}  // namespace
}  // namespace wintest

// Menu handles and their items, and the popup menu loop driven by keys and the mouse on the virtual clock.

#include "WinFixture.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/win/Input.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"
#include "platform/win/testing/TestDriver.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wintest {
namespace {

using namespace win;

constexpr UINT IdOpen = 101;
constexpr UINT IdSave = 102;
constexpr UINT IdClose = 103;
constexpr UINT IdOne = 201;
constexpr UINT IdTwo = 202;

// What the owner of the menus received, and how it answers.
struct OwnerState {
    std::vector<Received> received;
    // Called after the message is recorded. A result of 0, like an empty function, passes the
    // message on to DefWindowProc, so an answer of 0 cannot be given from here.
    std::function<LRESULT(UINT, WPARAM, LPARAM)> answer;
};
// The window procedure is a plain function and reaches the fixture's state through this pointer.
// SetUp sets it, TearDown clears it, and while it is null nothing is recorded.
OwnerState* owner = nullptr;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (owner) {
        owner->received.push_back({hwnd, message, wParam, lParam});
        if (owner->answer) {
            if (const LRESULT result = owner->answer(message, wParam, lParam)) {
                return result;
            }
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MenuTest : public WinTest {
protected:
    // Creating the window, taking the focus and the first pump all send messages to the owner. The
    // pump gets them out of the way and the clear at the end drops them, so a test's log starts
    // with its own messages.
    void SetUp() override
    {
        WinTest::SetUp();
        owner = &state;
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = OwnerProc;
        windowClass.lpszClassName = "MenuOwner";
        ASSERT_NE(RegisterClass(&windowClass), 0);
        window = CreateWindowEx(0, "MenuOwner", "Owner", WS_OVERLAPPED | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
        SetFocus(window);
        driver.Pump();
        // Open / Save (disabled) / - / Recent > (One, Two) / Close
        recent = CreatePopupMenu();
        AppendMenu(recent, MF_STRING, IdOne, "&One");
        AppendMenu(recent, MF_STRING, IdTwo, "&Two");
        menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, IdOpen, "&Open\tCtrl+O");
        AppendMenu(menu, MF_STRING | MF_GRAYED, IdSave, "&Save");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        // With MF_POPUP the id argument carries the submenu's handle. From here on recent belongs
        // to menu and is destroyed with it.
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent");
        AppendMenu(menu, MF_STRING, IdClose, "&Close");
        state.received.clear();
    }
    void TearDown() override
    {
        // Detached before the base class cleans up, so a message sent during that no longer
        // reaches state, which dies with the fixture.
        owner = nullptr;
        WinTest::TearDown();
    }

    // Blocks until the menu loop ends, so input must be queued before the call or scheduled with
    // Later. With TPM_RETURNCMD the result is the chosen id, or 0 when nothing was chosen; without
    // it, only TRUE or FALSE.
    UINT Track(UINT flags = TPM_RETURNCMD, int x = 150, int y = 150)
    {
        return static_cast<UINT>(TrackPopupMenuEx(menu, flags, x, y, window, nullptr));
    }
    std::vector<UINT> Messages(std::initializer_list<UINT> wanted) const
    {
        std::vector<UINT> result;
        for (const Received& entry : state.received) {
            if (std::find(wanted.begin(), wanted.end(), entry.message) != wanted.end()) {
                result.push_back(entry.message);
            }
        }
        return result;
    }
    std::vector<Received> Of(UINT message) const
    {
        std::vector<Received> result;
        std::copy_if(state.received.begin(), state.received.end(), std::back_inserter(result),
                     [&](const Received& entry) { return entry.message == message; });
        return result;
    }
    // The menu windows, the first opened first.
    static std::vector<HWND> MenuWindows()
    {
        std::vector<HWND> windows;
        // FindWindowEx walks from the top of the stacking order down. A submenu opens above its
        // parent, so putting each find at the front turns the list into opening order.
        for (HWND hwnd = FindWindowEx(nullptr, nullptr, MenuWindowClass, nullptr); hwnd;
             hwnd = FindWindowEx(nullptr, hwnd, MenuWindowClass, nullptr)) {
            windows.insert(windows.begin(), hwnd);
        }
        return windows;
    }
    // The centre of item index of the root menu, in its client coordinates: text items share the
    // height left after the frame (3 pixels a side) and the 9-pixel separator.
    static POINT RootItemCentre(HWND hwnd, int index)
    {
        RECT rect;
        GetClientRect(hwnd, &rect);
        // A client height of 95 gives (95 - 15) / 4 = 20 and tops of 3, 23, 43, 52 and 72. Index 2
        // is the separator: half a text item is then more than its 9 pixels, so the point returned
        // for it would fall into the item below.
        const int itemHeight = (rect.bottom - 6 - 9) / 4;
        const int tops[] = {3, 3 + itemHeight, 3 + 2 * itemHeight, 3 + 2 * itemHeight + 9, 3 + 3 * itemHeight + 9};
        return {rect.right / 2, tops[index] + itemHeight / 2};
    }
    // Counts from the clock's present tick, not from zero. The actions run while Track is waiting,
    // so they may capture the test's locals by reference.
    void Later(std::uint64_t after, std::function<void()> action) { driver.At(clock.TickCount64() + after, std::move(action)); }

    // installed and driver hold on to clock, so it comes first and is destroyed last.
    rtl::VirtualClock clock{0.0, 5000};
    rtl::ScopedClock installed{clock};
    TestDriver driver{clock};
    OwnerState state;
    HWND window = nullptr;
    HMENU menu = nullptr;
    HMENU recent = nullptr;
};

TEST_F(MenuTest, ItemsAreFoundByPositionOrByCommandThroughSubmenus)
{
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    EXPECT_EQ(GetMenuItemID(menu, 0), IdOpen);
    EXPECT_EQ(GetMenuItemID(menu, 3), static_cast<UINT>(-1)) << "a submenu item has no id";
    EXPECT_EQ(GetSubMenu(menu, 3), recent);
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
    char text[32];
    // IdTwo lies in recent, so a search by command has to go down into submenus. The result counts
    // the characters without the terminator.
    EXPECT_EQ(GetMenuString(menu, IdTwo, text, sizeof(text), MF_BYCOMMAND), 4);
    EXPECT_STREQ(text, "&Two");
    // Six bytes hold five characters and the terminator, which cuts the text just before its tab.
    EXPECT_EQ(GetMenuString(menu, 0, text, 6, MF_BYPOSITION), 5) << "cut to the buffer";
    EXPECT_STREQ(text, "&Open");

    // CheckMenuItem and EnableMenuItem answer the state before the call, so the second call shows
    // that the first one worked.
    EXPECT_EQ(CheckMenuItem(menu, IdTwo, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(menu, IdTwo, MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(GetMenuState(recent, 1, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(menu, IdSave, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION), (2u << 8) | MF_POPUP) << "a submenu tells its item count";
    EXPECT_EQ(EnableMenuItem(menu, 999, MF_GRAYED), static_cast<UINT>(-1));

    MENUITEMINFO info;
    info.fMask = MIIM_STRING;
    ASSERT_TRUE(GetMenuItemInfo(menu, IdClose, FALSE, &info));
    EXPECT_EQ(info.cch, 6u) << "no buffer: the length";
    char small[8];
    // The filler shows where writing stops: four bytes take three characters and the terminator,
    // and small[4] must keep its filler.
    std::fill(std::begin(small), std::end(small), '#');
    info.fMask = MIIM_TYPE | MIIM_STRING;
    info.dwTypeData = small;
    info.cch = 4;
    ASSERT_TRUE(GetMenuItemInfo(menu, IdOpen, FALSE, &info));
    EXPECT_EQ(std::string(small, 4), std::string("&Op\0", 4)) << "cut to the buffer";
    EXPECT_EQ(small[4], '#') << "asked for twice, written once";
    EXPECT_EQ(info.cch, 3u);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_STRING;
    info.fType = MFT_RADIOCHECK;
    info.fState = MFS_CHECKED | MFS_DEFAULT;
    info.wID = 104;
    info.dwItemData = 77;
    info.dwTypeData = const_cast<char*>("E&xit");
    // The new item takes position 4 and Close moves to 5. MFS_DEFAULT in its state makes it the
    // default, which the later SetMenuDefaultItem takes away again.
    ASSERT_TRUE(InsertMenuItem(menu, IdClose, FALSE, &info)) << "before the item of the command";
    EXPECT_EQ(GetMenuItemID(menu, 4), 104u);
    EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 4u);
    MENUITEMINFO back;
    back.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA | MIIM_STRING;
    back.dwTypeData = text;
    back.cch = sizeof(text);
    ASSERT_TRUE(GetMenuItemInfo(menu, 4, TRUE, &back));
    EXPECT_EQ(back.fType, MFT_RADIOCHECK);
    EXPECT_EQ(back.fState, MFS_CHECKED | MFS_DEFAULT);
    EXPECT_EQ(back.dwItemData, 77u);
    EXPECT_STREQ(text, "E&xit");
    ASSERT_TRUE(SetMenuDefaultItem(menu, IdOpen, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), IdOpen) << "one default per menu";

    ASSERT_TRUE(CheckMenuRadioItem(recent, IdOne, IdTwo, IdOne, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(recent, IdOne, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(recent, IdTwo, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_FALSE(CheckMenuRadioItem(menu, IdOpen, IdClose, IdOne, MF_BYCOMMAND)) << "the item is outside the range";
}

TEST_F(MenuTest, SubmenusLiveAndDieWithTheirItems)
{
    HMENU other = CreatePopupMenu();
    // recent already hangs in menu, so adding menu to it would close a circle, and a walk down
    // through the submenus would not end.
    EXPECT_FALSE(AppendMenu(recent, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "Loop"))
        << "a menu cannot hold itself";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(window), "Bad"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE) << "a window handle is no menu";
    MENUITEMINFO nestedCircle;
    nestedCircle.fMask = MIIM_SUBMENU;
    nestedCircle.hSubMenu = recent;
    EXPECT_FALSE(SetMenuItemInfo(menu, IdTwo, FALSE, &nestedCircle)) << "Two lies in Recent: Recent cannot hold itself";
    // The same circle through two other calls. IdOne is looked up by command and found inside
    // recent, so recent would become its own child.
    EXPECT_FALSE(ModifyMenu(menu, IdOne, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Loop"));
    EXPECT_FALSE(InsertMenu(menu, IdOne, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Loop"));
    // The refused calls must leave nothing half done: recent still has its two items.
    EXPECT_EQ(GetMenuItemCount(recent), 2);
    ASSERT_TRUE(AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(other), "Other"));

    // Position 5 is Other, appended after the fixture's five items. Once removed it belongs to the
    // test again, which destroys it below.
    ASSERT_TRUE(RemoveMenu(menu, 5, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(other)) << "removed, not destroyed";
    ASSERT_TRUE(DeleteMenu(menu, 3, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(recent)) << "deleting the item destroys its submenu";
    EXPECT_EQ(GetMenuItemCount(menu), 4);

    HMENU nested = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(other, MF_POPUP, reinterpret_cast<UINT_PTR>(nested), "Nested"));
    ASSERT_TRUE(DestroyMenu(other));
    EXPECT_FALSE(IsMenu(nested));
    EXPECT_EQ(GetMenuItemCount(other), -1);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    EXPECT_FALSE(DestroyMenu(other));
    EXPECT_FALSE(TrackPopupMenuEx(other, TPM_RETURNCMD, 0, 0, window, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
}

TEST_F(MenuTest, AWindowWithASystemMenuStyleGetsOneUntilItOrTheWindowDropsIt)
{
    EXPECT_EQ(GetSystemMenu(window, FALSE), nullptr) << "no WS_SYSMENU";
    const HWND framed = CreateWindowEx(0, "MenuOwner", "Framed", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(framed, nullptr);
    const HMENU system = GetSystemMenu(framed, FALSE);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(GetSystemMenu(framed, FALSE), system) << "the same menu every time";
    // Close is the default item, so its state is MF_DEFAULT; the others have no flag set, which
    // MF_ENABLED, being 0, stands for.
    for (const WPARAM command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}) {
        EXPECT_EQ(GetMenuState(system, UINT(command), MF_BYCOMMAND), command == SC_CLOSE ? MF_DEFAULT : MF_ENABLED)
            << command;
    }
    // The change is made through one handle and read through a fresh GetSystemMenu, to show that
    // the window keeps its own menu.
    EnableMenuItem(system, UINT(SC_MINIMIZE), MF_BYCOMMAND | MF_GRAYED);
    EXPECT_EQ(GetMenuState(GetSystemMenu(framed, FALSE), UINT(SC_MINIMIZE), MF_BYCOMMAND), MF_GRAYED);

    // TRUE gives the menu back: the answer is null, the old handle dies, and the next request
    // builds a new menu without the greyed item.
    EXPECT_EQ(GetSystemMenu(framed, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(system)) << "reverting drops the window's copy";
    const HMENU again = GetSystemMenu(framed, FALSE);
    EXPECT_EQ(GetMenuState(again, UINT(SC_MINIMIZE), MF_BYCOMMAND), MF_ENABLED);
    ASSERT_TRUE(DestroyWindow(framed));
    EXPECT_FALSE(IsMenu(again)) << "the menu goes with its window";
    EXPECT_EQ(GetSystemMenu(framed, FALSE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(MenuTest, ASystemMenuCarriesTheWindowButtonGlyphsAndClosesByDefault)
{
    const HWND framed = CreateWindowEx(0, "MenuOwner", "Framed", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(framed, nullptr);
    const HMENU system = GetSystemMenu(framed, FALSE);
    const struct {
        WPARAM command;
        HBITMAP bitmap;
    } rows[] = {{SC_RESTORE, HBMMENU_POPUP_RESTORE}, {SC_MOVE, nullptr},
                {SC_SIZE, nullptr},                {SC_MINIMIZE, HBMMENU_POPUP_MINIMIZE},
                {SC_MAXIMIZE, HBMMENU_POPUP_MAXIMIZE}, {SC_CLOSE, HBMMENU_POPUP_CLOSE}};
    for (const auto& row : rows) {
        MENUITEMINFO info;
        info.fMask = MIIM_BITMAP;
        ASSERT_TRUE(GetMenuItemInfo(system, UINT(row.command), FALSE, &info)) << row.command;
        EXPECT_EQ(info.hbmpItem, row.bitmap) << row.command;
    }
    EXPECT_EQ(GetMenuDefaultItem(system, FALSE, 0), UINT(SC_CLOSE));
    char text[32] = {};
    GetMenuString(system, UINT(SC_CLOSE), text, sizeof(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Close\tAlt+F4") << "Ctrl+F4 is an MDI document's";
    DestroyWindow(framed);
}

// One key: a virtual key, or a character typed.
struct Key {
    UINT vk;
    char ch = 0;
};

struct KeyCase {
    const char* what;
    std::vector<Key> keys;
    UINT chosen;
};

TEST_F(MenuTest, KeysMoveOpenCloseAndChoose)
{
    // All keys of a case are queued before the menu opens, so each list must end with one that
    // closes the loop, or Track would wait on. That is why the cases with a disabled item finish
    // with Escape. In the separator case three Downs reach Open, Save and Recent, Right opens the
    // submenu at One, and the last Down moves to Two.
    const std::vector<KeyCase> cases = {
        {"down selects the first item", {{VK_DOWN}, {VK_RETURN}}, IdOpen},
        {"up from nothing selects the last", {{VK_UP}, {VK_RETURN}}, IdClose},
        {"home", {{VK_END}, {VK_HOME}, {VK_RETURN}}, IdOpen},
        {"the separator is skipped", {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, IdTwo},
        {"enter on a submenu opens it at its first item", {{VK_UP}, {VK_UP}, {VK_RETURN}, {VK_RETURN}}, IdOne},
        {"a disabled item is lit but not chosen", {{VK_DOWN}, {VK_DOWN}, {VK_RETURN}, {VK_ESCAPE}}, 0},
        {"escape closes one level at a time", {{VK_UP}, {VK_UP}, {VK_RIGHT}, {VK_ESCAPE}, {VK_ESCAPE}}, 0},
        {"left goes back to the parent", {{VK_UP}, {VK_UP}, {VK_RIGHT}, {VK_LEFT}, {VK_DOWN}, {VK_RETURN}}, IdClose},
        {"a mnemonic chooses", {{'C', 'c'}}, IdClose},
        {"a mnemonic opens a submenu, the next chooses there", {{'R', 'r'}, {'T', 't'}}, IdTwo},
        {"a disabled item's mnemonic does not choose", {{'S', 's'}, {VK_ESCAPE}}, 0},
        {"Alt leaves the menu from a submenu", {{VK_UP}, {VK_UP}, {VK_RIGHT}, {VK_MENU}}, 0},
    };
    for (const KeyCase& c : cases) {
        for (const Key& key : c.keys) {
            if (key.ch) {
                driver.TypeChar(key.ch, key.vk);
            } else {
                driver.PressKey(key.vk);
            }
        }
        EXPECT_EQ(Track(), c.chosen) << c.what;
        EXPECT_TRUE(MenuWindows().empty()) << c.what;
        EXPECT_EQ(GetCapture(), nullptr) << c.what;
    }
    EXPECT_TRUE(driver.Stalls().empty());
}

TEST_F(MenuTest, TheOwnerHearsTheLoopAndGetsTheCommandAfterIt)
{
    driver.PressKey(VK_UP);
    driver.PressKey(VK_UP);
    driver.PressKey(VK_RIGHT);
    driver.PressKey(VK_RETURN);
    // Without TPM_RETURNCMD the call reports only success, and the chosen id reaches the owner as
    // a posted WM_COMMAND.
    EXPECT_EQ(TrackPopupMenu(menu, 0, 150, 150, 0, window, nullptr), TRUE);
    // The first Up selects Close and the second Recent, one WM_MENUSELECT each. Right announces
    // the submenu and selects One in it. The last WM_MENUSELECT belongs to the loop's end, after
    // Enter.
    const std::vector<UINT> order = {WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUSELECT,
                                     WM_INITMENUPOPUP, WM_MENUSELECT,    WM_MENUSELECT, WM_EXITMENULOOP};
    EXPECT_EQ(Messages({WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP}), order);
    const auto inits = Of(WM_INITMENUPOPUP);
    EXPECT_EQ(inits[0].wParam, reinterpret_cast<WPARAM>(menu));
    EXPECT_EQ(inits[1].wParam, reinterpret_cast<WPARAM>(recent));
    EXPECT_EQ(LOWORD(static_cast<DWORD>(inits[1].lParam)), 3) << "the submenu's position in its parent";
    const auto selects = Of(WM_MENUSELECT);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(selects[0].wParam)), IdClose);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(selects[1].wParam)), 3u) << "a submenu item is named by position";
    EXPECT_NE(HIWORD(static_cast<DWORD>(selects[1].wParam)) & MF_POPUP, 0u);
    EXPECT_EQ(selects[2].lParam, reinterpret_cast<LPARAM>(recent));
    EXPECT_EQ(HIWORD(static_cast<DWORD>(selects[3].wParam)), 0xFFFFu) << "the loop's end";
    EXPECT_EQ(selects[3].lParam, 0);
    EXPECT_TRUE(Of(WM_COMMAND).empty()) << "posted: it comes after the loop";
    driver.Pump();
    const auto commands = Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, IdOne);

    // The log is emptied so that the messages of the first run do not count. Enter chooses Open
    // here, yet TPM_NONOTIFY holds back even its WM_COMMAND.
    state.received.clear();
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(Track(TPM_NONOTIFY), TRUE);
    driver.Pump();
    EXPECT_TRUE(Messages({WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP, WM_COMMAND}).empty())
        << "no notification at all";
}

TEST_F(MenuTest, AnUnmatchedLetterAsksTheOwner)
{
    // The owner's answer packs an item position into the low word and the action into the high
    // word: position 4 with MNC_EXECUTE chooses Close. Both answers are non-zero, so OwnerProc
    // returns them instead of calling DefWindowProc.
    const std::vector<std::pair<LRESULT, UINT>> answers = {
        {static_cast<LRESULT>(MAKELPARAM(4, MNC_EXECUTE)), IdClose},
        {static_cast<LRESULT>(MAKELPARAM(0, MNC_CLOSE)), 0},
    };
    for (const auto& [answer, chosen] : answers) {
        state.answer = [answer = answer](UINT message, WPARAM, LPARAM) -> LRESULT { return message == WM_MENUCHAR ? answer : 0; };
        driver.TypeChar('z', 'Z');
        EXPECT_EQ(Track(), chosen);
        // The log still holds the question of the round before, so the last one is looked at.
        const auto asked = Of(WM_MENUCHAR);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(LOWORD(static_cast<DWORD>(asked.back().wParam)), 'z');
        EXPECT_EQ(asked.back().lParam, reinterpret_cast<LPARAM>(menu));
    }
    // MNC_SELECT only moves the highlight to position 0 and keeps the loop running, so the queued
    // Enter has to finish it.
    state.answer = [](UINT message, WPARAM, LPARAM) -> LRESULT {
        return message == WM_MENUCHAR ? MAKELPARAM(0, MNC_SELECT) : 0;
    };
    driver.TypeChar('z', 'Z');
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(Track(), IdOpen) << "selected, then chosen by Enter";
}

TEST_F(MenuTest, HoverOpensASubmenuAfterTheDelayAndAReleaseChooses)
{
    UINT delay = 0;
    SystemParametersInfo(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
    // The second look comes 5 ticks before the delay runs out; a delay above 10 keeps it after the
    // mouse move at tick 10.
    ASSERT_GT(delay, 10u);
    std::vector<std::size_t> windowCounts;
    Later(10, [&] {
        const HWND root = MenuWindows().front();
        const POINT at = RootItemCentre(root, 3);
        driver.MouseMove(root, at.x, at.y);
        windowCounts.push_back(MenuWindows().size());
    });
    Later(10 + delay - 5, [&] { windowCounts.push_back(MenuWindows().size()); });
    Later(10 + delay + 5, [&] {
        windowCounts.push_back(MenuWindows().size());
        const std::vector<HWND> windows = MenuWindows();
        // Without the submenu the mouse events below have no target. Escape ends the loop, so that
        // the test fails on its counts instead of hanging.
        if (windows.size() != 2) {
            driver.PressKey(VK_ESCAPE);
            return;
        }
        RECT rootRect;
        RECT subRect;
        GetWindowRect(windows[0], &rootRect);
        GetWindowRect(windows[1], &subRect);
        EXPECT_GE(subRect.left, rootRect.right - 3) << "beside its parent";
        RECT client;
        GetClientRect(windows[1], &client);
        // The submenu has two text items and no separator. With a height of 46 each is 20 high,
        // and the centre of the second is at 3 + 20 + 10 = 33.
        const int itemHeight = (client.bottom - 6) / 2;
        driver.MouseMove(windows[1], client.right / 2, 3 + itemHeight + itemHeight / 2);
        driver.MouseUp(windows[1], TestDriver::Button::Left, client.right / 2, 3 + itemHeight + itemHeight / 2);
    });
    EXPECT_EQ(Track(), IdTwo);
    EXPECT_EQ(windowCounts, (std::vector<std::size_t>{1, 1, 2}));
}

TEST_F(MenuTest, APressOutsideClosesTheMenuAndReachesNoWindow)
{
    // The menu opens at (200, 150) while the press lands near the owner's top left corner at (100,
    // 100), so it is outside the menu yet on a window that would take it.
    Later(10, [&] { driver.MouseDown(window, TestDriver::Button::Left, 5, 5); });
    EXPECT_EQ(Track(TPM_RETURNCMD, 200, 150), 0u);
    driver.Pump();
    EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(MenuWindows().empty());

    // The right button chooses only with TPM_RIGHTBUTTON.
    for (const auto& [flags, chosen] : std::vector<std::pair<UINT, UINT>>{{TPM_RIGHTBUTTON, IdOpen}, {0, 0}}) {
        Later(10, [&, flags = flags] {
            const HWND root = MenuWindows().front();
            const POINT at = RootItemCentre(root, 0);
            driver.MouseMove(root, at.x, at.y);
            driver.MouseUp(root, TestDriver::Button::Right, at.x, at.y);
            // Without TPM_RIGHTBUTTON the release is ignored and the menu stays open, so a key has
            // to end the loop.
            if (!(flags & TPM_RIGHTBUTTON)) {
                driver.PressKey(VK_ESCAPE);
            }
        });
        EXPECT_EQ(Track(TPM_RETURNCMD | flags), chosen);
    }
}

TEST_F(MenuTest, EndMenuLeavesTheLoopAndASecondLoopIsRefused)
{
    Later(10, [&] {
        // Runs inside the first loop, where a second one must be refused without disturbing it.
        EXPECT_FALSE(TrackPopupMenuEx(recent, TPM_RETURNCMD, 0, 0, window, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_POPUP_ALREADY_ACTIVE);
        driver.PressKey(VK_DOWN);
        driver.Pump();
        // Down was pressed before this, but EndMenu chooses nothing, so Track gives 0.
        EXPECT_TRUE(EndMenu());
    });
    EXPECT_EQ(Track(), 0u);
    EXPECT_FALSE(EndMenu()) << "no loop runs";
}

TEST_F(MenuTest, TheMenuStaysOnTheWorkAreaAndClearOfTheExcludedRectangle)
{
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const RECT button{300, 200, 380, 222};
    // A 22-pixel button resting on the bottom edge of the work area leaves no room below, so the
    // menu must open above it.
    const RECT bottomButton{300, work.bottom - 22, 380, work.bottom};
    struct Placement {
        const char* what;
        UINT flags;
        POINT at;
        std::optional<RECT> exclude;
        // Expected corner from the menu's size.
        std::function<POINT(SIZE)> corner;
    };
    const std::vector<Placement> placements = {
        {"at the point", 0, {200, 150}, {}, [](SIZE) { return POINT{200, 150}; }},
        {"right-aligned", TPM_RIGHTALIGN, {400, 150}, {}, [](SIZE s) { return POINT{400 - s.cx, 150}; }},
        {"centred, bottom-aligned", TPM_CENTERALIGN | TPM_BOTTOMALIGN, {400, 300}, {},
         [](SIZE s) { return POINT{400 - s.cx / 2, 300 - s.cy}; }},
        {"past the bottom right it opens up and left of the point", 0, {work.right - 5, work.bottom - 5}, {},
         [&](SIZE s) { return POINT{work.right - 5 - s.cx, work.bottom - 5 - s.cy}; }},
        {"past the top left it is pushed inside", TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {work.left + 5, work.top + 5}, {},
         [&](SIZE) { return POINT{work.left, work.top}; }},
        {"below the button", TPM_VERTICAL, {300, 200}, button, [](SIZE) { return POINT{300, 222}; }},
        {"above a button at the bottom", TPM_VERTICAL, {300, bottomButton.top}, bottomButton,
         [&](SIZE s) { return POINT{300, bottomButton.top - s.cy}; }},
        {"right of the button", TPM_HORIZONTAL, {300, 200}, button, [](SIZE) { return POINT{380, 200}; }},
    };
    for (const Placement& p : placements) {
        RECT rect{};
        Later(10, [&] {
            // The rectangle can be read only while the menu is open, so the action measures it and
            // then closes the loop with Escape.
            GetWindowRect(MenuWindows().front(), &rect);
            driver.PressKey(VK_ESCAPE);
        });
        TPMPARAMS params;
        params.rcExclude = p.exclude.value_or(RECT{});
        TrackPopupMenuEx(menu, TPM_RETURNCMD | p.flags, p.at.x, p.at.y, window, p.exclude ? &params : nullptr);
        // The size is measured, not fixed, so the expected corner does not depend on the font. A
        // menu 120 wide, right-aligned at 400, starts at 280.
        const POINT expected = p.corner({rect.right - rect.left, rect.bottom - rect.top});
        EXPECT_EQ(rect.left, expected.x) << p.what;
        EXPECT_EQ(rect.top, expected.y) << p.what;
    }
}

TEST_F(MenuTest, BreaksStartNewColumns)
{
    // The two breaks give three columns: A and B, then C, then D.
    HMENU columns = CreatePopupMenu();
    AppendMenu(columns, MF_STRING, 1, "&A");
    AppendMenu(columns, MF_STRING, 2, "&B");
    AppendMenu(columns, MF_STRING | MF_MENUBREAK, 3, "&C");
    AppendMenu(columns, MF_STRING | MF_MENUBARBREAK, 4, "&D");
    int itemHeight = 0;
    // A first run of the fixture's menu measures the height of a text item, which the clicks on
    // the other menu then use.
    Later(10, [&] {
        RECT client;
        GetClientRect(MenuWindows().front(), &client);
        itemHeight = (client.bottom - 6 - 9) / 4;  // the fixture's menu: one column, four items and a separator
        driver.PressKey(VK_ESCAPE);
    });
    Track();
    const struct {
        bool fromRight;
        int row;
        UINT chosen;
    } clicks[] = {{false, 1, 2}, {true, 0, 4}};
    for (const auto& click : clicks) {
        RECT client{};
        Later(10, [&] {
            const HWND hwnd = MenuWindows().front();
            GetClientRect(hwnd, &client);
            // Six pixels in from either edge falls in the first or the last column. With items 20
            // high, row 1 is hit at y = 3 + 20 + 10 = 33, on B.
            const POINT at{click.fromRight ? client.right - 6 : 6, 3 + click.row * itemHeight + itemHeight / 2};
            driver.MouseMove(hwnd, at.x, at.y);
            driver.MouseUp(hwnd, TestDriver::Button::Left, at.x, at.y);
        });
        EXPECT_EQ(static_cast<UINT>(TrackPopupMenuEx(columns, TPM_RETURNCMD, 100, 100, window, nullptr)), click.chosen);
        EXPECT_EQ(client.bottom, 6 + 2 * itemHeight) << "the tallest column, two items";
    }
    DestroyMenu(columns);
}

TEST_F(MenuTest, TheLookShowsHighlightChecksAndEmbossedDisabledText)
{
    CheckMenuItem(menu, IdClose, MF_CHECKED);
    std::vector<COLORREF> highlightRow;
    bool checkSeen = false;
    bool embossSeen = false;
    Later(10, [&] {
        const HWND root = MenuWindows().front();
        RECT client;
        GetClientRect(root, &client);
        const POINT open = RootItemCentre(root, 0);
        // Samples every seventh pixel across the row of Open; its text covers some of them, so
        // only more than half must have the highlight colour.
        for (int x = 5; x < client.right - 5; x += 7) {
            highlightRow.push_back(TestDriver::PixelAt(root, x, open.y));
        }
        const POINT close = RootItemCentre(root, 4);
        // The check mark is looked for left of the text, in the columns 3 to 19, and within 6
        // pixels of the item's centre line.
        for (int x = 3; x < 20; ++x) {
            for (int y = close.y - 6; y <= close.y + 6; ++y) {
                checkSeen = checkSeen || TestDriver::PixelAt(root, x, y) == GetSysColor(COLOR_MENUTEXT);
            }
        }
        const POINT save = RootItemCentre(root, 1);
        for (int x = 20; x < client.right / 2; ++x) {
            for (int y = save.y - 6; y <= save.y + 6; ++y) {
                embossSeen = embossSeen || TestDriver::PixelAt(root, x, y) == GetSysColor(COLOR_3DHILIGHT);
            }
        }
        driver.PressKey(VK_ESCAPE);
    });
    // Queued before the loop starts, so Open is already selected when the action at tick 10 reads
    // the pixels.
    driver.PressKey(VK_DOWN);
    Track();
    ASSERT_FALSE(highlightRow.empty());
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const auto lit = std::count(highlightRow.begin(), highlightRow.end(), highlight);
    EXPECT_GT(lit, static_cast<long>(highlightRow.size()) / 2) << "the selected item lies on the highlight bar";
    EXPECT_TRUE(checkSeen) << "the check mark of a checked item";
    EXPECT_TRUE(embossSeen) << "disabled text is embossed";
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner)
{
    HMENU drawn = CreatePopupMenu();
    // With MF_OWNERDRAW the text argument is not a string but a value handed back as itemData in
    // the measure and draw messages.
    AppendMenu(drawn, MF_OWNERDRAW, 301, reinterpret_cast<const char*>(static_cast<std::uintptr_t>(1234)));
    AppendMenu(drawn, MF_OWNERDRAW, 302, reinterpret_cast<const char*>(static_cast<std::uintptr_t>(5678)));
    std::vector<DRAWITEMSTRUCT> draws;
    state.answer = [&](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        if (message == WM_MEASUREITEM) {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            EXPECT_EQ(measure->CtlType, ODT_MENU);
            measure->itemWidth = 120;
            measure->itemHeight = measure->itemData == 1234 ? 30 : 22;
            return TRUE;
        }
        if (message == WM_DRAWITEM) {
            // Copied, because the structure is valid only while the message is handled.
            draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return 0;
    };
    // This local hides the fixture's window, hence this->window for the owner below.
    RECT window{};
    Later(10, [&] {
        GetWindowRect(MenuWindows().front(), &window);
        driver.PressKey(VK_DOWN);
        driver.PressKey(VK_DOWN);
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(TrackPopupMenuEx(drawn, TPM_RETURNCMD, 50, 50, this->window, nullptr), 302);
    // The frame adds 3 pixels a side: 120 + 6 = 126 wide and 30 + 22 + 6 = 58 high.
    EXPECT_EQ(window.right - window.left, 120 + 6);
    EXPECT_EQ(window.bottom - window.top, 30 + 22 + 6);
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[0].itemID, 301u);
    EXPECT_EQ(draws[0].itemData, 1234u);
    EXPECT_EQ(draws[0].rcItem.bottom - draws[0].rcItem.top, 30);
    EXPECT_EQ(draws[1].rcItem.top, draws[0].rcItem.bottom);
    // The first round of drawing comes before the keys, with nothing selected; the second Down
    // then causes another WM_DRAWITEM for 302.
    EXPECT_EQ(draws[1].itemState & ODS_SELECTED, 0u);
    const auto selected = std::find_if(draws.begin(), draws.end(), [](const DRAWITEMSTRUCT& d) {
        return d.itemID == 302 && (d.itemState & ODS_SELECTED);
    });
    EXPECT_NE(selected, draws.end()) << "redrawn selected when the highlight reached it";
    DestroyMenu(drawn);
}

}  // namespace
}  // namespace wintest

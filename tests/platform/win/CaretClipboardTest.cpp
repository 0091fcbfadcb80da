/*
 * Exercises the caret, the clipboard and the cursors through one visible popup window that records
 * its messages. Caret tests read the state or the pixels, move a virtual clock by hand and read
 * again, so no real time passes. Clipboard tests follow the order the system asks for: open,
 * empty, set, close, then open again to read. Cursor tests compare handles, which stay the same
 * for a shared cursor.
 */
#include "WinFixture.h"

#include "platform/win/Caret.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Cursor.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/detail/Caret.h"
#include "platform/win/detail/Cursor.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/win/Window.h"
#include "tests/support/UsingCodePage.h"

#include <cstring>
#include <thread>

namespace wintest {
namespace {

using namespace win;
using namespace win::detail;

class CaretClipboardTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        RegisterRecorderClass();
        hwnd = MakeWindow(WS_POPUP | WS_VISIBLE);
    }

    bool Drawn()
    {
        CaretState state;
        return GetCaretState(state) && state.drawn;
    }

    // The order of these members matters: the clock is built first because the next two refer to
    // it, and it is destroyed last for the same reason.
    rtl::VirtualClock clock{0.0, 1000};
    rtl::ScopedClock installed{clock};
    TestDriver driver{clock};
    HWND hwnd = nullptr;
};

TEST_F(CaretClipboardTest, TheCaretBlinksOnTheClockAndAMoveShowsItAtOnce)
{
    SetCaretBlinkTime(500);
    ASSERT_TRUE(CreateCaret(hwnd, nullptr, 0, 14));
    EXPECT_FALSE(Drawn()) << "created hidden";
    ASSERT_TRUE(ShowCaret(hwnd));
    EXPECT_FALSE(ShowCaret(hwnd)) << "shown already";
    std::vector<bool> phases;
    for (int i = 0; i < 4; ++i) {
        // The phase is read before the clock moves, so the samples fall at 0, 500, 1000 and 1500
        // ms. After the loop the time is 2000 and the caret is on again.
        phases.push_back(Drawn());
        driver.AdvanceBy(500);
    }
    EXPECT_EQ(phases, (std::vector<bool>{true, false, true, false}));
    // Half a blink time in, so that a move which failed to restart the interval would show: the
    // caret would then go out after 250 ms more instead of 500.
    driver.AdvanceBy(250);
    SetCaretPos(7, 3);
    EXPECT_TRUE(Drawn());
    driver.AdvanceBy(499);
    EXPECT_TRUE(Drawn()) << "a move starts a whole blink time over";
    driver.AdvanceBy(1);
    EXPECT_FALSE(Drawn());
    CaretState state;
    ASSERT_TRUE(GetCaretState(state));
    // The width of 0 given at creation became one pixel, 7 to 8, and the height of 14 gives 3 + 14
    // = 17 as the bottom.
    EXPECT_EQ(state.rect, (RECT{7, 3, 8, 17}));
    // The caret was in its off phase here. Setting even the same position turns it on, which the
    // pixel checks below need.
    SetCaretPos(7, 3);
    const DWORD drawn = TestDriver::PixelAt(hwnd, 7, 3);
    // Row 16 is the caret's last one, as the bottom edge 17 is exclusive. Column 8 lies just
    // outside and so shows the plain background.
    EXPECT_EQ(drawn, TestDriver::PixelAt(hwnd, 7, 16));
    EXPECT_EQ(drawn ^ 0xFFFFFF, TestDriver::PixelAt(hwnd, 8, 3)) << "the caret inverts what is under it";
    driver.AdvanceBy(500);
    EXPECT_EQ(TestDriver::PixelAt(hwnd, 7, 3), TestDriver::PixelAt(hwnd, 8, 3)) << "and gives it back";
    HideCaret(hwnd);
    driver.AdvanceBy(2000);
    EXPECT_FALSE(Drawn());
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(GetCaretState(state));
    for (const Received& entry : Log().Entries()) {
        EXPECT_NE(entry.message, WM_TIMER) << "the blinking is the system's own";
    }
}

TEST_F(CaretClipboardTest, ClipboardTextComesBackInEveryTextFormat)
{
    ASSERT_TRUE(OpenClipboard(hwnd));
    ASSERT_TRUE(EmptyClipboard());
    const char text[] = "Savings 12%";
    // The size takes in the closing zero, 12 bytes for 11 characters, because readers of clipboard
    // text find its end by that zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    std::memcpy(GlobalLock(block), text, sizeof text);
    GlobalUnlock(block);
    // From here the clipboard owns the block, so the test must not free it. The emptying further
    // down does that.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    const UINT custom = RegisterClipboardFormat("Rivuve Rows");
    EXPECT_GE(custom, 0xC000u);
    HGLOBAL rows = GlobalAlloc(GMEM_MOVEABLE, 4);
    SetClipboardData(custom, rows);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_EQ(GetClipboardOwner(), hwnd);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // Two formats were set, and the one text block is offered in two more: the OEM and the UTF-16
    // form.
    EXPECT_EQ(CountClipboardFormats(), 4);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "closed";
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);

    ASSERT_TRUE(OpenClipboard(nullptr));
    std::vector<UINT> formats;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
        formats.push_back(format);
    }
    // Formats that were set come first, in the order they were set, and the converted text forms
    // follow.
    EXPECT_EQ(formats, (std::vector<UINT>{CF_TEXT, custom, CF_OEMTEXT, CF_UNICODETEXT}));
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(wide))), u"Savings 12%");
    GlobalUnlock(wide);

    std::thread other([] { EXPECT_FALSE(OpenClipboard(nullptr)) << "open on another thread"; });
    // Joined before anything else happens, so the clipboard is still open on this thread while the
    // other one tries.
    other.join();

    Log().Clear();
    const DWORD sequence = GetClipboardSequenceNumber();
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_GT(GetClipboardSequenceNumber(), sequence);
    // The message goes to the window that owned the old contents, although the clipboard was
    // opened this time with no window at all.
    EXPECT_EQ(Log().Only({WM_DESTROYCLIPBOARD}), (std::vector<std::pair<HWND, UINT>>{{hwnd, WM_DESTROYCLIPBOARD}}));
    EXPECT_EQ(GlobalSize(block), 0u) << "the clipboard freed the data it owned";
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
}

// Text set in one format is read in the others through that format's own code page: with ANSI 1252,
// CF_OEMTEXT is page 437, which holds box drawing and Greek letters that 1252 lacks.
TEST_F(CaretClipboardTest, TextFormatsConvertThroughTheirOwnCodePages)
{
    const testsupport::UsingCodePage page(1252);
    const std::string oem = "\xC4\xE9\xE7 \x82";  // "─Θτ é" in page 437
    const std::u16string wide = u"\u2500\u0398\u03C4 \u00E9";
    struct Case {
        const char* what;
        UINT setFormat;
        std::string setBytes;  // for CF_UNICODETEXT: UTF-16 units
        std::string text;      // read as CF_TEXT
        std::string oemText;   // read as CF_OEMTEXT
        std::u16string unicode;
    };
    // One unit more than the text's length is copied, for the terminator: (5 + 1) * 2 = 12 bytes.
    const std::string wideBytes(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(char16_t));
    // Characters a page lacks come out as question marks: the box line and the two Greek letters
    // have no place in 1252, while é is E9 there and 82 in page 437. The last case starts from
    // text both pages hold, so nothing is lost. The zero added to the byte strings is the
    // terminator.
    const Case cases[] = {
        {"set as UTF-16", CF_UNICODETEXT, wideBytes, "??? \xE9", oem, wide},
        {"set in the OEM page", CF_OEMTEXT, oem + '\0', "??? \xE9", oem, wide},
        {"set in the ANSI page", CF_TEXT, std::string("caf\xE9", 4) + '\0', "caf\xE9", "caf\x82", u"caf\u00E9"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenClipboard(hwnd));
        ASSERT_TRUE(EmptyClipboard());
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, c.setBytes.size());
        std::memcpy(GlobalLock(block), c.setBytes.data(), c.setBytes.size());
        GlobalUnlock(block);
        SetClipboardData(c.setFormat, block);
        const auto bytes = [](UINT format) {
            // Missing data yields "(none)", so that a failed conversion shows up as a readable
            // mismatch. The text is copied out before the block is unlocked.
            HANDLE data = GetClipboardData(format);
            std::string text = data ? static_cast<const char*>(GlobalLock(data)) : "(none)";
            GlobalUnlock(data);
            return text;
        };
        EXPECT_EQ(bytes(CF_TEXT), c.text) << c.what;
        EXPECT_EQ(bytes(CF_OEMTEXT), c.oemText) << c.what;
        HANDLE unicode = GetClipboardData(CF_UNICODETEXT);
        ASSERT_NE(unicode, nullptr) << c.what;
        EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(unicode))), c.unicode) << c.what;
        GlobalUnlock(unicode);
        CloseClipboard();
    }
}

TEST_F(CaretClipboardTest, SystemAndResourceCursors)
{
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(GetCursor(), arrow);
    const HINSTANCE module = HandleFromValue<HINSTANCE>(0x400000);
    EXPECT_EQ(LoadCursor(module, MAKEINTRESOURCE(5)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    // One bit a pixel: a row of 16 takes 2 bytes, and there are 16 rows.
    const BYTE masks[2 * 16] = {};
    const HCURSOR drag = CreateCursor(module, 1, 2, 16, 16, masks, masks);
    SetCursorResourceLoader([&](HINSTANCE instance, const char* name) {
        // An integer resource name is a number held in a pointer, not text, so it is compared as a
        // pointer and never read as a string.
        return instance == module && name == MAKEINTRESOURCE(5) ? drag : nullptr;
    });
    EXPECT_EQ(LoadCursor(module, MAKEINTRESOURCE(5)), drag);
    CursorShape shape;
    ASSERT_TRUE(GetCursorShape(drag, shape));
    EXPECT_EQ(shape.hotSpot, (POINT{1, 2}));
    EXPECT_FALSE(DestroyCursor(arrow)) << "system cursors stay";
    EXPECT_TRUE(DestroyCursor(drag));
    EXPECT_FALSE(GetCursorShape(drag, shape));
}

}  // namespace
}  // namespace wintest

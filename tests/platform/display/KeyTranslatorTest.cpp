/*
 * Checks how KeyTranslator turns the screen's key events and text into key messages. Tests feed it
 * events built by Press and Release, then Take the messages, with a Flush before that where a
 * press may still be open. The first group reads virtual keys and lParam bits straight from the
 * result. The KeyDeliveryTest group posts the messages to a focused recording window, so that
 * TranslateMessage makes characters of them, and reads the fixture's log; there, events pile up in
 * the translator until Deliver sends them in one go.
 */
#include "DisplayFixture.h"

#include "platform/display/detail/KeyTranslator.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "platform/wintypes/Messages.h"
#include "tests/support/UsingCodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace displaytest {
namespace {

using win::detail::KeyMessage;
using win::detail::KeyTranslator;
using win::detail::ScreenKeyEvent;
namespace Mod = win::detail::ScreenMod;

// Usage ids of the keys the tests press.
constexpr int UsageF = 9;
constexpr int UsageQ = 20;
// Letter names follow the US position: on a German layout the key at UsageY carries Z and the one
// at UsageZ carries Y.
constexpr int UsageY = 28;
constexpr int UsageZ = 29;
constexpr int UsageA = 4;
constexpr int UsageE = 8;
constexpr int UsageEqual = 46;  // the German layout's dead acute
constexpr int UsageF10 = 67;
constexpr int UsageRight = 79;
constexpr int UsageKeypadDivide = 84;
constexpr int UsageKeypadEnter = 88;
constexpr int UsageKeypad7 = 95;
constexpr int UsageLeftCtrl = 224;
constexpr int UsageLeftAlt = 226;
constexpr int UsageRightCtrl = 228;
constexpr int UsageRightAlt = 230;

// Leaves down at the default of ScreenKeyEvent, which has to mean pressed: Release builds on this
// and differs just in clearing it.
ScreenKeyEvent Press(int usage, std::uint32_t symbol = 0, unsigned modifiers = 0, bool repeat = false)
{
    ScreenKeyEvent event;
    event.scancode = usage;
    event.symbol = symbol;
    event.modifiers = modifiers;
    event.repeat = repeat;
    return event;
}

ScreenKeyEvent Release(int usage, std::uint32_t symbol = 0, unsigned modifiers = 0)
{
    ScreenKeyEvent event = Press(usage, symbol, modifiers);
    event.down = false;
    return event;
}

// Gives a value-initialized KeyMessage when the event produced nothing, because front() of an
// empty vector is undefined.
KeyMessage FirstDown(KeyTranslator& translator, const ScreenKeyEvent& event)
{
    translator.Key(event);
    translator.Flush();
    const auto messages = translator.Take();
    return messages.empty() ? KeyMessage{} : messages.front();
}

// For a letter the symbol decides the virtual key while the scan code stays with the position: the
// key at UsageY with symbol z gives 'Z' but 0x15. The other keys pass no symbol, and Num Lock
// chooses between the two meanings of keypad 7. Left and right Ctrl agree in virtual key and scan
// code, so the extended bit is what tells them apart.
TEST(KeyTranslatorTest, VirtualKeysFollowTheLayoutForLettersAndTheScanCodeElsewhere)
{
    struct Case {
        const char* what;
        int usage;
        std::uint32_t symbol;
        unsigned modifiers;
        win::UINT vk;
        win::UINT scan;
        bool extended;
    };
    const Case cases[] = {
        {"German Z key (US Y position)", UsageY, 'z', 0, 'Z', 0x15, false},
        {"German Y key (US Z position)", UsageZ, 'y', 0, 'Y', 0x2C, false},
        {"US A", UsageA, 'a', 0, 'A', 0x1E, false},
        {"keypad 7 with Num Lock", UsageKeypad7, 0, Mod::NumLock, win::VK_NUMPAD0 + 7, 0x47, false},
        {"keypad 7 without Num Lock", UsageKeypad7, 0, 0, win::VK_HOME, 0x47, false},
        {"right arrow", UsageRight, 0, 0, win::VK_RIGHT, 0x4D, true},
        {"left Ctrl", UsageLeftCtrl, 0, 0, win::VK_CONTROL, 0x1D, false},
        {"right Ctrl", UsageRightCtrl, 0, 0, win::VK_CONTROL, 0x1D, true},
        {"keypad Enter", UsageKeypadEnter, 0, 0, win::VK_RETURN, 0x1C, true},
        {"keypad Divide", UsageKeypadDivide, 0, 0, win::VK_DIVIDE, 0x35, true},
    };
    for (const Case& c : cases) {
        // A new translator for each case, since the keys are pressed and not released and would
        // otherwise still be held in the next one.
        KeyTranslator translator;
        const KeyMessage message = FirstDown(translator, Press(c.usage, c.symbol, c.modifiers));
        EXPECT_EQ(message.message, win::WM_KEYDOWN) << c.what;
        EXPECT_EQ(message.vk, c.vk) << c.what;
        // lParam holds the repeat count in bits 0 to 15, the scan code in 16 to 23 and the
        // extended flag in 24: the right arrow's first press is 0x014D0001.
        EXPECT_EQ((message.lParam >> 16) & 0xFF, c.scan) << c.what;
        EXPECT_EQ((message.lParam >> 24) & 1, c.extended ? 1u : 0u) << c.what;
        EXPECT_EQ(message.lParam & 0xFFFF, 1u) << c.what;
        // What is left are bit 30, the key was down before, and bit 31, it is going up; a first
        // press has neither.
        EXPECT_EQ(message.lParam >> 30, 0u) << c.what;
    }
}

TEST(KeyTranslatorTest, AutoRepeatSetsThePreviousStateAndReleaseTheTransition)
{
    KeyTranslator translator;
    translator.Key(Press(UsageA, 'a'));
    translator.Key(Press(UsageA, 'a', 0, true));
    translator.Key(Release(UsageA, 'a'));
    const auto messages = translator.Take();
    ASSERT_EQ(messages.size(), 3u);
    // Bits 30 and 31 read together: 0 for a first press, 1 for a repeat (down before), 3 for a
    // release (down before and now going up).
    EXPECT_EQ((messages[0].lParam >> 30) & 3, 0u);
    EXPECT_EQ((messages[1].lParam >> 30) & 3, 1u);
    EXPECT_EQ(messages[1].message, win::WM_KEYDOWN);
    EXPECT_EQ((messages[2].lParam >> 30) & 3, 3u);
    EXPECT_EQ(messages[2].message, win::WM_KEYUP);
}

TEST(KeyTranslatorTest, UnknownScanCodesAndReleasesWithoutPressAreDropped)
{
    KeyTranslator translator;
    translator.Key(Press(0));
    translator.Key(Press(300));
    translator.Key(Press(-4));
    // A is a known key, unlike the three scancodes above; its release is dropped because no press
    // came first, or a window would get a key up without its key down.
    translator.Key(Release(UsageA, 'a'));
    translator.Flush();
    EXPECT_TRUE(translator.Take().empty());
}

TEST(KeyTranslatorTest, ResynchronizingReleasesKeysNoLongerDown)
{
    KeyTranslator translator;
    translator.Key(Press(UsageLeftAlt));
    translator.Key(Press(UsageLeftCtrl));
    translator.Flush();
    // Takes the two presses out of the way, so that the messages counted below come from
    // Resynchronize alone.
    translator.Take();
    // The list names the keys still held: Ctrl is on it and gets no message, Alt is missing and
    // gets its release.
    translator.Resynchronize({UsageLeftCtrl}, 5);
    const auto messages = translator.Take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].vk, win::VK_MENU);
    EXPECT_FALSE(translator.IsDown(win::VK_MENU));
    EXPECT_TRUE(translator.IsDown(win::VK_CONTROL));
}

// A key already held when the window came to the front is first seen as a repeat; its release must still
// match a press, for AltGr (Ctrl and Alt at once) as for any other key.
TEST(KeyTranslatorTest, AKeyFirstSeenRepeatingIsReleasedAsItWasPressed)
{
    struct Case {
        const char* what;
        int usage;
        bool altGrLayout;
    };
    const Case cases[] = {
        {"AltGr", UsageRightAlt, true},
        {"right Alt", UsageRightAlt, false},
        {"letter", UsageA, true},
    };
    for (const Case& c : cases) {
        KeyTranslator translator(c.altGrLayout);
        translator.Key(Press(c.usage, 0, 0, true));
        translator.Key(Press(c.usage, 0, 0, true));
        translator.Resynchronize({}, 0);
        // Downs less ups for each virtual key. Repeats count as downs, so two downs and an up
        // leave 1: the array shows that no up comes before its down, and the IsDown checks after
        // the loop show that nothing stays held.
        int held[256] = {};
        for (const KeyMessage& message : translator.Take()) {
            const bool down = message.message == win::WM_KEYDOWN || message.message == win::WM_SYSKEYDOWN;
            EXPECT_TRUE(down || held[message.vk] > 0) << c.what << ": key " << message.vk << " released unpressed";
            held[message.vk] += down ? 1 : -1;
            if (down) {
                // Expected of the first message too, as the key was already down before this
                // translator saw it.
                EXPECT_EQ((message.lParam >> 30) & 1, 1u) << c.what << ": key " << message.vk << " was down before";
            }
        }
        EXPECT_FALSE(translator.IsDown(win::VK_MENU)) << c.what;
        EXPECT_FALSE(translator.IsDown(win::VK_CONTROL)) << c.what;
    }
}

// The translated keys delivered to a focused window, through TranslateMessage.
class KeyDeliveryTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        window_ = MakeWindow(win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 10, 10, 200, 100);
        win::SetFocus(window_);
        // Showing and focusing the window cause messages of their own; they are handled and
        // cleared here so that a test's log starts with its keys.
        Pump();
        ClearLog();
    }

    // Takes over what the translator has gathered so far, so a test can call it again with the
    // same translator and see just the later keys.
    void Deliver(KeyTranslator& translator)
    {
        translator.Flush();
        for (const KeyMessage& key : translator.Take()) {
            win::MSG msg;
            msg.hwnd = window_;
            // TranslateMessage is handed nothing but the MSG, so each field of the key goes into
            // it.
            msg.message = key.message;
            msg.wParam = key.vk;
            msg.lParam = static_cast<win::LPARAM>(key.lParam);
            msg.time = key.time;
            msg.lPrivate = key.lPrivate;
            // A failed ASSERT leaves Deliver but not the calling test, which then goes on without
            // the Pump below.
            ASSERT_TRUE(win::PostInputMessage(&msg));
        }
        Pump();
    }

    // The characters the window received by message.
    std::string Chars(win::UINT message)
    {
        std::string chars;
        for (const Received& entry : Only({message})) {
            // One byte of the code page for each message: an e acute in 1252 arrives as 0xE9.
            chars += static_cast<char>(entry.wParam);
        }
        return chars;
    }

    win::HWND window_ = nullptr;
};

TEST_F(KeyDeliveryTest, F10AndAltLetterAreSystemKeysAndAltLetterASystemCharacter)
{
    KeyTranslator translator;
    translator.Key(Press(UsageF10));
    translator.Key(Release(UsageF10));
    Deliver(translator);
    // F10 is a system key by itself, with no Alt held.
    ASSERT_EQ(Only({win::WM_SYSKEYDOWN}).size(), 1u);
    EXPECT_EQ(Only({win::WM_SYSKEYDOWN})[0].wParam, win::VK_F10);
    ClearLog();

    translator.Key(Press(UsageLeftAlt, 0, Mod::LeftAlt));
    translator.Key(Press(UsageF, 'f', Mod::LeftAlt));
    translator.Text("f", 0);  // the screen's text while Alt is held is not taken
    translator.Key(Release(UsageF, 'f', Mod::LeftAlt));
    translator.Key(Release(UsageLeftAlt));
    Deliver(translator);
    const auto downs = Only({win::WM_SYSKEYDOWN});
    // The first is Alt itself, the second F, whose bit 29 says that Alt was held when it went
    // down.
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[1].wParam, static_cast<win::WPARAM>('F'));
    EXPECT_EQ((downs[1].lParam >> 29) & 1, 1);
    EXPECT_EQ(Chars(win::WM_SYSCHAR), "f");
    EXPECT_EQ(Chars(win::WM_CHAR), "");
}

// With the AltGr layout set, right Alt turns into a Ctrl press followed by an extended Alt press,
// which with Q makes three downs. Since Ctrl is held as well, they are ordinary key messages and
// not system ones, so no menu opens.
TEST_F(KeyDeliveryTest, AltGrQOnAGermanLayoutTypesTheAtSignAndOpensNoMenu)
{
    testsupport::UsingCodePage page(1252);
    KeyTranslator translator(true);
    translator.Key(Press(UsageRightAlt, 0, Mod::RightAlt));
    translator.Key(Press(UsageQ, 'q', Mod::RightAlt));
    translator.Text("@", 0);
    translator.Key(Release(UsageQ, 'q', Mod::RightAlt));
    translator.Key(Release(UsageRightAlt));
    Deliver(translator);
    EXPECT_EQ(Chars(win::WM_CHAR), "@");
    EXPECT_TRUE(Only({win::WM_SYSKEYDOWN, win::WM_SYSKEYUP, win::WM_SYSCHAR, win::WM_SYSCOMMAND}).empty());
    const auto downs = Only({win::WM_KEYDOWN});
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].wParam, win::VK_CONTROL);
    EXPECT_EQ(downs[1].wParam, win::VK_MENU);
    EXPECT_EQ((downs[1].lParam >> 24) & 1, 1);
    // GetKeyState is negative for a key that is down; the Ctrl added for AltGr must have been
    // released along with it.
    EXPECT_FALSE(win::GetKeyState(static_cast<int>(win::VK_CONTROL)) < 0);
}

TEST_F(KeyDeliveryTest, TextGoesWithItsKeyInTheCodePageAndDeadKeysMakeNoCharacter)
{
    testsupport::UsingCodePage page(1252);
    KeyTranslator translator(true);
    // A dead acute (no text), then e, whose key brings the composed character.
    translator.Key(Press(UsageEqual, 0));
    translator.Key(Release(UsageEqual, 0));
    translator.Key(Press(UsageE, 'e'));
    translator.Text("\xC3\xA9", 0);
    translator.Key(Release(UsageE, 'e'));
    // A character outside the code page, invalid UTF-8, and an input method's commit with no key.
    translator.Key(Press(UsageA, 'a'));
    translator.Text("\xE2\x82\xAC\xC5\x81", 0);  // the Euro sign is in 1252, the L with stroke is not
    translator.Key(Release(UsageA, 'a'));
    translator.Key(Press(UsageA, 'a'));
    // The first byte of a two-byte sequence with its second missing: this press adds no character,
    // not even the a of its symbol.
    translator.Text("\xC3", 0);
    translator.Key(Release(UsageA, 'a'));
    // The literal is split before the e because a hex escape takes in every hex digit that follows
    // it; "\x9Fe" would be read as one number.
    translator.Text("Gr\xC3\xBC\xC3\x9F" "e", 0);
    Deliver(translator);
    // In order: 0xE9 from the dead key and e, 0x80 for the Euro sign, ? for the letter that 1252
    // lacks, nothing for the broken sequence, then the five characters committed without a key.
    EXPECT_EQ(Chars(win::WM_CHAR), "\xE9\x80?Gr\xFC\xDF" "e");
    EXPECT_TRUE(Only({win::WM_DEADCHAR}).empty());
}

TEST_F(KeyDeliveryTest, CtrlLetterMakesTheControlCharacterAndEnterItsOwn)
{
    KeyTranslator translator;
    translator.Key(Press(UsageLeftCtrl, 0, Mod::LeftCtrl));
    translator.Key(Press(UsageA, 'a', Mod::LeftCtrl));
    translator.Text("a", 0);
    translator.Key(Release(UsageA, 'a', Mod::LeftCtrl));
    translator.Key(Release(UsageLeftCtrl));
    translator.Key(Press(UsageKeypadEnter));
    translator.Key(Release(UsageKeypadEnter));
    Deliver(translator);
    // Ctrl+A gives 'A' less 0x40, which is 1, and the a passed as text is not used; Enter gives a
    // carriage return though no text came with it.
    EXPECT_EQ(Chars(win::WM_CHAR), "\x01\r");
}

}  // namespace
}  // namespace displaytest

// The bar routines every bar and item leans on: accelerators, shortcuts, view levels, menu sounds, the
// removal of typed characters and window transparency.

#include "tests/bars/BarsFixture.h"

#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUnit.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/Application.h"
#include "platform/services/DialogService.h"
#include "platform/services/Sound.h"
#include "platform/win/Cursor.h"
#include "platform/win/Icon.h"
#include "platform/win/Input.h"
#include "platform/win/Layered.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <array>

namespace barstest {
namespace {

using RoutinesTest = BarsTest;

// Exercises the bars' free helper functions one group at a time. The plain tests cover functions
// that work from their arguments alone; the fixture tests rely on the library being started, and
// some also on a form, simulated input, the message queue or a log of sounds. Some of the state
// they touch outlasts a single call, such as the key state, the menu sound switch and the screen's
// cursors. One derived fixture supplies entry points without the layered window function, to show
// the transparency call doing nothing.
TEST(BarAcceleratorTest, PositionOfTheLastSingleMarkerWithAndWithoutRemoving)
{
    struct Case {
        const char* caption;
        bool remove;
        int position;
        const char* after;
    };
    // Positions count from 1 and name the character after the marker; 0 means none. In A&&B&C the
    // pair is a literal ampersand and the marker stands at 5, giving 6. With removal the text
    // becomes A&BC and the same C is now at 4. An ampersand with nothing after it marks nothing,
    // and removing turns &&& into a single one.
    const Case cases[] = {
        {"&File", false, 2, "&File"},
        {"Save && Exit", false, 0, "Save && Exit"},
        {"A&&B&C", false, 6, "A&&B&C"},
        {"", false, 0, ""},
        {"&", false, 0, "&"},
        {"&&&", false, 0, "&&&"},
        {"E&xit", false, 3, "E&xit"},
        {"&a&b", false, 4, "&a&b"},
        {"&File", true, 1, "File"},
        {"A&&B&C", true, 4, "A&BC"},
        {"&&&", true, 0, "&"},
        {"No marker", true, 0, "No marker"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, since the function edits its argument in place.
        std::string caption = c.caption;
        EXPECT_EQ(bars::uxBarAcceleratorPos(caption, c.remove), c.position) << c.caption << " remove " << c.remove;
        EXPECT_EQ(caption, c.after) << c.caption << " remove " << c.remove;
    }
}

TEST(BarViewLevelTest, MostCompactIsTheHighestLevelOfTheSet)
{
    using bars::ViewLevelBit;
    // A set holds one bit per level. The empty set has no highest bit and gives 255 instead.
    const std::pair<bars::TuxBarItemViewLevels, int> cases[] = {
        {0, 255},
        {ViewLevelBit(bars::ivlLargeIconWithText), bars::ivlLargeIconWithText},
        {ViewLevelBit(bars::ivlLargeIconWithText) | ViewLevelBit(bars::ivlSmallIcon), bars::ivlSmallIcon},
        {ViewLevelBit(bars::ivlSmallIconWithText) | ViewLevelBit(bars::ivlControlOnly), bars::ivlControlOnly},
    };
    for (const auto& [levels, expected] : cases) {
        EXPECT_EQ(bars::uxBarMostCompactViewLevel(levels), expected) << int(levels);
    }
}

TEST_F(RoutinesTest, KeyToShortCutTakesShiftAndCtrlFromTheKeyStateAndAltFromTheContextBit)
{
    std::array<win::BYTE, 256> keys{};
    // The high bit of an entry means the key is down.
    keys[win::VK_SHIFT] = 0x80;
    keys[win::VK_CONTROL] = 0x80;
    ASSERT_TRUE(win::SetKeyboardState(keys.data()));
    // Bit 29 of a key message's parameter says Alt was held.
    constexpr win::LPARAM kAltContext = win::LPARAM(1) << 29;
    EXPECT_EQ(bars::uxBarKeyToShortCut(0, kAltContext), 0) << "key 0 is no shortcut whatever is held";
    EXPECT_EQ(bars::uxBarKeyToShortCut('O', 0), 'O' | gui::scShift | gui::scCtrl);
    EXPECT_EQ(bars::uxBarKeyToShortCut('O', kAltContext), 'O' | gui::scShift | gui::scCtrl | gui::scAlt);

    // Released again, so that F10 must come back with no modifier bits added.
    keys.fill(0);
    ASSERT_TRUE(win::SetKeyboardState(keys.data()));
    EXPECT_EQ(bars::uxBarKeyToShortCut(win::VK_F10, 0), win::VK_F10);
}

TEST(BarMessageTest, MouseDownsAreThePressesAndDoubleClicksOfEveryButtonInAndOutOfTheClientArea)
{
    const std::pair<win::UINT, bool> cases[] = {
        {win::WM_LBUTTONDOWN, true},    {win::WM_LBUTTONDBLCLK, true},   {win::WM_RBUTTONDOWN, true},
        {win::WM_RBUTTONDBLCLK, true},  {win::WM_MBUTTONDOWN, true},     {win::WM_MBUTTONDBLCLK, true},
        {win::WM_NCLBUTTONDOWN, true},  {win::WM_NCLBUTTONDBLCLK, true}, {win::WM_NCRBUTTONDOWN, true},
        {win::WM_NCRBUTTONDBLCLK, true}, {win::WM_NCMBUTTONDOWN, true},  {win::WM_NCMBUTTONDBLCLK, true},
        {win::WM_LBUTTONUP, false},     {win::WM_NCRBUTTONUP, false},    {win::WM_MOUSEMOVE, false},
        {win::WM_MOUSEWHEEL, false},    {win::WM_KEYDOWN, false},
    };
    for (const auto& [message, down] : cases) {
        EXPECT_EQ(bars::uxBarIsMouseDownMessage(message), down) << std::hex << message;
    }
}

TEST_F(RoutinesTest, ButtonStateIsTheStateAsInputArrived)
{
    MakeForm(100, 100);
    driver.MouseDown(form->Handle(), win::TestDriver::Button::Left, 10, 10);
    // The press is still in the queue here. A state that follows the fetched messages would not
    // show it yet, so the answer must come from the state at arrival.
    EXPECT_TRUE(bars::uxBarIsLeftMouseButtonDown()) << "before any loop fetched the press";
    EXPECT_FALSE(bars::uxBarIsRightMouseButtonDown());
    driver.MouseUp(form->Handle(), win::TestDriver::Button::Left, 10, 10);
    driver.Pump();
    EXPECT_FALSE(bars::uxBarIsLeftMouseButtonDown());
}

TEST_F(RoutinesTest, AppMessageBoxIsCaptionedWithTheApplicationsTitleAndAnswersTheChoice)
{
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService installed(dialogs);
    // The caption is not an argument of the call below, so it can only come from this title.
    gui::Application()->SetTitle("Fan Savings");
    dialogs.Answer(win::IDNO);
    const unsigned flags = win::MB_YESNO | win::MB_ICONWARNING | win::MB_DEFBUTTON2;
    EXPECT_EQ(bars::uxBarAppMessageBox("Reset the usage data?", flags), win::IDNO);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, "Reset the usage data?");
    EXPECT_EQ(dialogs.Asked()[0].caption, "Fan Savings");
    EXPECT_EQ(dialogs.Asked()[0].type, flags);
}

TEST_F(RoutinesTest, ShortCutSuffixOnlyForAShortCutWithText)
{
    // The suffix brings its own leading space, so it can be put straight behind a caption.
    EXPECT_EQ(bars::uxBarShortCutSuffix('O' | gui::scCtrl), " (Ctrl+O)");
    EXPECT_EQ(bars::uxBarShortCutSuffix(0), "");
}

TEST_F(RoutinesTest, ScalingByTheScreensNinetySixPixelsPerInchRoundsHalvesToEven)
{
    struct Case {
        int value;
        int baseDPI;
        int scaled;
    };
    // The result is the value times 96 divided by the base. 10 at 120 gives 8; 15 at 192 gives
    // 7.5, which goes up to the even 8; 5 at 192 gives 2.5, which goes down to the even 2.
    // Rounding halves up would give 3 there.
    const Case cases[] = {{10, 96, 10}, {10, 120, 8}, {15, 192, 8}, {5, 192, 2}, {-7, 96, -7}};
    for (const Case& c : cases) {
        EXPECT_EQ(bars::uxBarScaleByScreenDPI(c.value, c.baseDPI), c.scaled) << c.value << " at " << c.baseDPI;
    }
    int width = 40;
    bars::uxBarEnsureMinWidth(width, 50);
    EXPECT_EQ(width, 50);
    bars::uxBarEnsureMinWidth(width, 20);
    EXPECT_EQ(width, 50);
}

TEST_F(RoutinesTest, MenuSoundsPlayTheirAliasAsynchronouslyAndOnlyWhileSwitchedOn)
{
    constexpr win::DWORD kFlags = 0x12003;
    // The start-up stops whatever plays, once.
    {
        const auto log = win::SoundLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].kind, win::SoundRequest::Play);
        EXPECT_EQ(log[0].sound, "");
        EXPECT_EQ(log[0].flags, kFlags);
    }
    win::ClearSoundLog();
    bars::uxBarPlayMenuSound(bars::msMenuPopup);
    bars::uxBarPlayMenuSound(bars::msMenuCommand);
    const auto log = win::SoundLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].sound, "MenuPopup");
    EXPECT_EQ(log[0].flags, kFlags);
    EXPECT_EQ(log[1].sound, "MenuCommand");

    win::ClearSoundLog();
    bars::uxBarSetMenuSounds(false);
    bars::uxBarPlayMenuSound(bars::msMenuPopup);
    EXPECT_TRUE(win::SoundLog().empty());
}

TEST_F(RoutinesTest, FlushCharMessagesRemovesEveryTypedCharacterOfTheWindowOnly)
{
    MakeForm(100, 100);
    gui::TForm other(nullptr);
    // Messages are posted to a window handle, so this form needs its window made first.
    other.HandleNeeded();
    for (char ch : {'a', 'b'}) {
        win::PostMessage(form->Handle(), win::WM_CHAR, win::WPARAM(ch), 0);
    }
    win::PostMessage(other.Handle(), win::WM_CHAR, 'c', 0);
    win::PostMessage(form->Handle(), win::WM_KEYDOWN, 'D', 0);

    // The result says whether anything was removed. Both characters must go in the one call, or
    // the second would still find one.
    EXPECT_TRUE(bars::uxBarFlushCharMessages(form->Handle()));
    EXPECT_FALSE(bars::uxBarFlushCharMessages(form->Handle())) << "nothing left to remove";
    win::MSG msg;
    // Peeking with a range of one message finds each survivor: the other window's character and
    // this window's key press, which is no typed character.
    EXPECT_TRUE(win::PeekMessage(&msg, other.Handle(), win::WM_CHAR, win::WM_CHAR, win::PM_REMOVE));
    EXPECT_TRUE(win::PeekMessage(&msg, form->Handle(), win::WM_KEYDOWN, win::WM_KEYDOWN, win::PM_REMOVE));
}

TEST_F(RoutinesTest, WindowAlphaMakesTheWindowLayeredAndOpaqueAlphaPlainAgain)
{
    MakeForm(100, 100);
    const win::HWND wnd = form->Handle();
    const win::LONG plain = win::GetWindowLong(wnd, win::GWL_EXSTYLE);

    bars::uxBarSetWindowAlpha(wnd, 255);
    EXPECT_EQ(win::GetWindowLong(wnd, win::GWL_EXSTYLE), plain) << "an opaque plain window stays as it is";

    bars::uxBarSetWindowAlpha(wnd, 128);
    EXPECT_NE(win::GetWindowLong(wnd, win::GWL_EXSTYLE) & win::LONG(win::WS_EX_LAYERED), 0);
    win::BYTE alpha = 0;
    win::DWORD flags = 0;
    // The colour key is not asked for; the flags below show that alpha alone is in force.
    ASSERT_TRUE(win::GetLayeredWindowAttributes(wnd, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(flags, win::LWA_ALPHA);

    bars::uxBarSetWindowAlpha(wnd, 255);
    EXPECT_EQ(win::GetWindowLong(wnd, win::GWL_EXSTYLE), plain);
}

// A system without layered windows: transparency is never asked for.
class NoLayeredWindowsTest : public BarsTest {
protected:
    controls::TclEntryPoints EntryPoints() const override
    {
        controls::TclEntryPoints entries = controls::PlatformEntryPoints();
        // The rest of the table stays the platform's, so the missing function is the only
        // difference.
        entries.SetLayeredWindowAttributes = nullptr;
        return entries;
    }
};

TEST_F(NoLayeredWindowsTest, WindowAlphaDoesNothing)
{
    MakeForm(100, 100);
    const win::LONG plain = win::GetWindowLong(form->Handle(), win::GWL_EXSTYLE);
    // An alpha below 255 adds the layered style where the function exists; here the style must not
    // change.
    bars::uxBarSetWindowAlpha(form->Handle(), 100);
    EXPECT_EQ(win::GetWindowLong(form->Handle(), win::GWL_EXSTYLE), plain);
}

TEST_F(RoutinesTest, StartUpReadsTheSystemAsNTFiveWithTheNewMenuRecordAndBothSwitchesOn)
{
    EXPECT_FALSE(bars::uxBarIsWin9x());
    EXPECT_FALSE(bars::uxBarIsWin95());
    EXPECT_TRUE(bars::uxBarHasNewMenuInfo());
    EXPECT_EQ(bars::uxBarDisplayColorDepth(), 32);
    EXPECT_TRUE(bars::uxBarGrayScaleGlyphs());
    EXPECT_TRUE(bars::uxBarMenuSounds());
    // Switched off first, since the default is on and a restart that kept the old value would
    // otherwise pass too.
    bars::uxBarSetMenuSounds(false);
    bars::finalize();
    bars::initialize();
    EXPECT_TRUE(bars::uxBarMenuSounds()) << "a new start begins with the switch on";
}

TEST_F(RoutinesTest, StartUpPutsTheBarsOwnCursorsIntoTheirScreenSlots)
{
    struct Case {
        int slot;
        const char* name;
        win::DWORD hotX;
        win::DWORD hotY;
    };
    const Case cases[] = {
        {bars::cruxBarDrag, "UXBARDRAGCURSOR", 0, 0},
        {bars::cruxBarDragCopy, "UXBARDRAGCOPYCURSOR", 0, 0},
        {bars::cruxBarDragNoDrop, "UXBARDRAGNODROPCURSOR", 15, 15},
        {bars::cruxBarEditSizing, "UXBAREDITSIZINGCURSOR", 15, 15},
    };
    // Kept for comparison: a slot that fell back to the arrow would still hold a valid handle,
    // which a null check alone would miss.
    const win::HCURSOR arrow = win::LoadCursor(nullptr, win::IDC_ARROW);
    for (const Case& c : cases) {
        const win::HCURSOR cursor = gui::Screen()->Cursors(c.slot);
        ASSERT_NE(cursor, nullptr) << c.name;
        EXPECT_NE(cursor, arrow) << c.name << " fell back to the arrow";
        // Loading the same resource twice gives the same shared handle, so the handles can be
        // compared.
        EXPECT_EQ(cursor, win::LoadCursor(win::GetModuleHandle(nullptr), c.name)) << c.name;
        win::ICONINFO info;
        ASSERT_TRUE(win::GetIconInfo(cursor, &info)) << c.name;
        EXPECT_EQ(info.xHotspot, c.hotX) << c.name;
        EXPECT_EQ(info.yHotspot, c.hotY) << c.name;
        // The call above hands over copies of the bitmaps, which the caller must delete; a
        // monochrome cursor has no colour bitmap.
        win::DeleteObject(info.hbmMask);
        if (info.hbmColor) {
            win::DeleteObject(info.hbmColor);
        }
    }
}

}  // namespace
}  // namespace barstest

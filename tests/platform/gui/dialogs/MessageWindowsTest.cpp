// Message boxes and message dialogs as windows: their buttons, the focused one, and what Enter, Esc,
// the close box, mnemonics, Tab and the arrows answer; the layout; the owner disabled meanwhile.

#include "platform/gui/dialogs/MessageDialogs.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/Threads.h"
#include "platform/services/Sound.h"
#include "platform/win/Icon.h"

#include "tests/platform/gui/dialogs/DialogWindowsFixture.h"

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace guitest {
namespace {

// Shows message boxes, message dialogs and input boxes through WhileShowing, which runs the listed
// steps while the box is up and returns what the showing call returned. A step reads the window,
// with Look or directly, into captured locals and then presses a key or clicks; the comparisons
// follow when the box is gone. Where type, key and answer vary, a table of cases drives the same
// steps. A step that leaves the box open needs a later one that ends it, because the showing call
// waits for the answer.
constexpr win::UINT VK_N = 'N';
// The virtual-key code of a letter is the code of its capital, so the character itself serves as
// the key.
constexpr win::UINT VK_Y = 'Y';

class MessageWindows : public DialogWindowsTest {
protected:
    // What the dialog showed when the first step ran.
    struct Seen {
        std::string caption;
        std::vector<std::string> buttons;
        std::string focused;
        // Read from the focused window, so it tells that the focus and the default frame are on
        // the same button.
        bool defaultFrame = false;
        // True when the window's class has CS_NOCLOSE, which greys the close box.
        bool closeGreyed = false;
    };

    // Has to run before the step presses anything, since a key can move the focus or end the box.
    Seen Look()
    {
        Seen seen;
        const win::HWND dialog = Dialog();
        seen.caption = win::GetWindowText(dialog);
        seen.buttons = Texts(dialog, "TButton");
        // GetFocus answers for the calling thread, so the steps must run on the thread that shows
        // the box.
        const win::HWND focus = win::GetFocus();
        seen.focused = win::GetWindowText(focus);
        // The low four bits of a button's style hold its kind: 0 is a plain push button, 1 the
        // default one. A style of 0x50010001 masked with 0xF gives 1.
        seen.defaultFrame = (win::GetWindowLongPtr(focus, win::GWL_STYLE) & 0xF) == 1;  // BS_DEFPUSHBUTTON
        seen.closeGreyed = (win::GetClassLongPtr(dialog, win::GCL_STYLE) & win::CS_NOCLOSE) != 0;
        return seen;
    }

    // Sends the command a click on the close box would give. It reaches the window even when the
    // close box is greyed, so the box itself has to refuse it, as the Yes/No row with Close
    // expects.
    void CloseBox() { win::SendMessage(Dialog(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0); }
};

TEST_F(MessageWindows, ButtonsFocusAndKeysFollowTheType)
{
    // After the action the box has ended with an answer, or stays and Enter then answers.
    enum Action { Enter, Escape, Close, MnemonicN, AltY, Tab, Right };
    struct Case {
        unsigned type;
        std::vector<std::string> buttons;
        std::string focused;
        bool closeGreyed;
        Action action;
        // Tells whether the box is still up after the action. If so, the answer below is the one
        // the following Enter gives: Escape leaves the Yes/No box up, and Enter then answers with
        // the focused No.
        bool stays;
        int answer;
    };
    const unsigned warning = win::MB_YESNO | win::MB_ICONWARNING | win::MB_DEFBUTTON2;
    // One row traced: MB_YESNOCANCEL opens on Yes, Tab moves the focus to No, the box stays, and
    // Enter answers IDNO. Escape answers IDCANCEL where there is a Cancel button and IDOK where OK
    // stands alone; the Yes/No and Abort/Retry/Ignore boxes ignore it, and theirs are the rows
    // with a greyed close box.
    const Case cases[] = {
        {warning, {"&Yes", "&No"}, "&No", true, Enter, false, win::IDNO},
        {warning, {"&Yes", "&No"}, "&No", true, Escape, true, win::IDNO},
        {warning, {"&Yes", "&No"}, "&No", true, Close, true, win::IDNO},
        {win::MB_YESNO, {"&Yes", "&No"}, "&Yes", true, MnemonicN, false, win::IDNO},
        {win::MB_OK, {"OK"}, "OK", false, Escape, false, win::IDOK},
        {win::MB_OK | win::MB_ICONHAND, {"OK"}, "OK", false, Close, false, win::IDOK},
        {win::MB_YESNOCANCEL | win::MB_ICONQUESTION, {"&Yes", "&No", "Cancel"}, "&Yes", false, Escape, false, win::IDCANCEL},
        {win::MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}, "&Yes", false, Close, false, win::IDCANCEL},
        {win::MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}, "&Yes", false, Tab, true, win::IDNO},
        {win::MB_YESNOCANCEL | win::MB_DEFBUTTON3, {"&Yes", "&No", "Cancel"}, "Cancel", false, Enter, false, win::IDCANCEL},
        {win::MB_OKCANCEL | win::MB_DEFBUTTON2, {"OK", "Cancel"}, "Cancel", false, Enter, false, win::IDCANCEL},
        {win::MB_ABORTRETRYIGNORE | win::MB_DEFBUTTON2, {"&Abort", "&Retry", "&Ignore"}, "&Retry", true, Right, true, win::IDIGNORE},
        {win::MB_ABORTRETRYIGNORE, {"&Abort", "&Retry", "&Ignore"}, "&Abort", true, Escape, true, win::IDABORT},
        {win::MB_RETRYCANCEL, {"&Retry", "Cancel"}, "&Retry", false, Escape, false, win::IDCANCEL},
        // Last: the box ends at Y, so the release of Alt reaches no window and the key stays down.
        {win::MB_YESNO | win::MB_DEFBUTTON2, {"&Yes", "&No"}, "&No", true, AltY, false, win::IDYES},
    };
    for (const Case& c : cases) {
        Seen seen;
        bool stayed = false;
        // Kept from the first step, because the second has to ask about this very window,
        // whichever window is in front by then.
        win::HWND dialog = nullptr;
        const int answer = WhileShowing(
            {[&] {
                 dialog = Dialog();
                 seen = Look();
                 switch (c.action) {
                 case Enter: Press(win::VK_RETURN); break;
                 case Escape: Press(win::VK_ESCAPE); break;
                 case Close: CloseBox(); break;
                 case MnemonicN: Press(VK_N); break;
                 case AltY:
                     // Alt is held around the letter, so this row tries the mnemonic as Alt+Y,
                     // where MnemonicN presses the bare letter.
                     driver.KeyDown(win::VK_MENU);
                     Press(VK_Y);
                     driver.KeyUp(win::VK_MENU);
                     break;
                 case Tab: Press(win::VK_TAB); break;
                 case Right: Press(win::VK_RIGHT); break;
                 }
             },
             [&] {
                 // IsWindowVisible gives false for a destroyed window, so a box that has ended
                 // leaves stayed false and gets no second Enter.
                 stayed = win::IsWindowVisible(dialog);
                 if (stayed)
                     Press(win::VK_RETURN);
             }},
            [&] { return win::MessageBox("Reset every setting?", "Question", c.type); });
        // Names the failing row by its type and the position of its action in the enum: MB_YESNO
        // with MnemonicN reads 4/3.
        const std::string name = std::to_string(c.type) + "/" + std::to_string(c.action);
        EXPECT_EQ(seen.caption, "Question") << name;
        EXPECT_EQ(seen.buttons, c.buttons) << name;
        EXPECT_EQ(seen.focused, c.focused) << name;
        EXPECT_TRUE(seen.defaultFrame) << name;
        EXPECT_EQ(seen.closeGreyed, c.closeGreyed) << name;
        EXPECT_EQ(stayed, c.stays) << name;
        EXPECT_EQ(answer, c.answer) << name;
    }
}

TEST_F(MessageWindows, CaptionDefaultsToErrorAndTheIconBeeps)
{
    // Emptied first, so that the log read below holds just this box's sounds and the count of one
    // is exact.
    win::ClearSoundLog();
    std::string caption;
    WhileShowing({[&] {
                     caption = win::GetWindowText(Dialog());
                     Press(win::VK_RETURN);
                 }},
                 [&] { return win::MessageBox("Text", "", win::MB_OK | win::MB_ICONASTERISK); });
    EXPECT_EQ(caption, "Error");
    const std::vector<win::SoundRequest> sounds = win::SoundLog();
    ASSERT_EQ(sounds.size(), 1u);
    // The beep type is the icon flag itself, taken from the type the box was called with.
    EXPECT_EQ(sounds[0].beepType, unsigned(win::MB_ICONASTERISK));
}

// Ctrl+C copies the whole message, caption, text and buttons, and leaves the box open; C alone does not.
TEST_F(MessageWindows, CtrlCCopiesTheMessageAndKeepsTheBoxOpen)
{
    // A known text beforehand tells a clipboard left alone from one that was emptied or
    // overwritten.
    gui::Clipboard()->SetAsText("before");
    std::string afterC;
    std::string afterCtrlC;
    bool stayed = false;
    win::HWND dialog = nullptr;
    const int answer = WhileShowing({[&] {
                                         dialog = Dialog();
                                         // C is the mnemonic of neither Yes nor No, so the bare
                                         // letter must not answer the box either.
                                         Press('C');
                                     },
                                     [&] {
                                         // Read one step after the key press, so that the box has
                                         // had its chance to act on the key.
                                         afterC = gui::Clipboard()->AsText();
                                         driver.KeyDown(win::VK_CONTROL);
                                         Press('C');
                                         driver.KeyUp(win::VK_CONTROL);
                                     },
                                     [&] {
                                         afterCtrlC = gui::Clipboard()->AsText();
                                         stayed = win::IsWindowVisible(dialog);
                                         Press(VK_N);
                                     }},
                                     [&] {
                                         return win::MessageBox("Host Server unavailable.\r\n\r\nTry again.",
                                                                "Software update", win::MB_YESNO | win::MB_ICONERROR);
                                     });
    EXPECT_EQ(afterC, "before");
    // The buttons appear without the ampersands of their mnemonics, and three spaces follow each
    // of them, the last one included.
    EXPECT_EQ(afterCtrlC, "---------------------------\r\nSoftware update\r\n---------------------------\r\n"
                          "Host Server unavailable.\r\n\r\nTry again.\r\n---------------------------\r\n"
                          "Yes   No   \r\n---------------------------\r\n");
    EXPECT_TRUE(stayed);
    EXPECT_EQ(answer, win::IDNO);
}

// The owner is disabled while the box shows and active again after it.
TEST_F(MessageWindows, OwnerIsDisabledDuringTheBox)
{
    gui::TForm* owner = MakeForm(300, 200, "Owner");
    owner->Show();
    // MessageBox is given no owner, so the box takes the active form. If this form were not active
    // beforehand, the checks on the owner below would prove nothing.
    ASSERT_EQ(win::GetActiveWindow(), owner->Handle());
    // Starts with the value the test refutes, so a step that did not run makes the check fail.
    bool ownerEnabled = true;
    win::HWND boxOwner = nullptr;
    WhileShowing({[&] {
                     ownerEnabled = win::IsWindowEnabled(owner->Handle());
                     boxOwner = win::GetWindow(Dialog(), win::GW_OWNER);
                     Press(win::VK_RETURN);
                 }},
                 [&] { return win::MessageBox("Text", "Caption", win::MB_OK); });
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(boxOwner, owner->Handle());
    EXPECT_TRUE(win::IsWindowEnabled(owner->Handle()));
    EXPECT_EQ(win::GetActiveWindow(), owner->Handle());
}

// A box asked for on a worker thread shows on the GUI thread, owned by its active form; the worker
// waits and gets the answer given there.
TEST_F(MessageWindows, AWorkerThreadsBoxShowsOnTheGuiThread)
{
    gui::TForm* owner = MakeForm(300, 200, "Owner");
    owner->Show();
    // Shared with the worker, which outlives this test if the box never reaches this thread.
    struct Worker {
        // Zero stands for not yet run: it is no thread's id, and none of the box's buttons answers
        // with it.
        std::atomic<win::DWORD> thread{0};
        std::atomic<int> answer{0};
    };
    // The worker's lambda copies this pointer, and that copy keeps the state alive however the
    // test ends. The locals captured by reference belong to the steps, which run on this thread.
    auto worker = std::make_shared<Worker>();
    std::thread running;
    win::DWORD shownOn = 0;
    win::HWND boxOwner = nullptr;
    std::string caption;
    const bool ran = WhileShowing({[&] {
                                      // The id is that of the thread that created the window,
                                      // which decides where its messages are handled.
                                      shownOn = win::GetWindowThreadProcessId(Dialog(), nullptr);
                                      boxOwner = win::GetWindow(Dialog(), win::GW_OWNER);
                                      caption = win::GetWindowText(Dialog());
                                      Press(VK_N);
                                  }},
                                  [&] {
                                      // Started inside the showing call, so the steps are in place
                                      // before the worker can ask for its box.
                                      running = std::thread([worker] {
                                          worker->thread = win::GetCurrentThreadId();
                                          worker->answer = win::MessageBox("Stop the calculation?", "Worker",
                                                                           win::MB_YESNO | win::MB_ICONQUESTION);
                                      });
                                      // The worker's request is run here; the wait only bounds a failure.
                                      return rtl::CheckSynchronize(60000);
                                  });
    // Destroying a std::thread that is still joinable ends the program, and joining could wait for
    // ever on an unanswered box. Detaching lets the test fail and the others go on.
    if (!ran) {
        running.detach();
        FAIL() << "the worker's box never reached the GUI thread";
    }
    // Joined before the answer is read: the box has ended by now, but the worker may not yet have
    // stored what MessageBox returned.
    running.join();
    EXPECT_EQ(shownOn, win::GetCurrentThreadId());
    EXPECT_NE(shownOn, worker->thread.load());
    EXPECT_EQ(caption, "Worker");
    EXPECT_EQ(boxOwner, owner->Handle());
    EXPECT_EQ(worker->answer.load(), win::IDNO);
    EXPECT_EQ(windows.texts, std::vector<std::string>{"Stop the calculation?"});
    EXPECT_TRUE(win::IsWindowEnabled(owner->Handle()));
}

// A long text wraps at half the work area's width, and the buttons sit centred below it.
TEST_F(MessageWindows, LongTextWrapsAtHalfTheWorkAreaAndButtonsAreCentred)
{
    std::string text;
    // Both words are seven characters long with their space, so the text has 2100 characters, far
    // too many for one line, and a space to break at after each word.
    for (int i = 0; i < 300; ++i)
        text += (i % 7 == 0 ? "energy " : "saving ");
    const win::RECT work = gui::Screen()->WorkAreaRect();
    win::RECT client{};
    win::RECT frame{};
    std::vector<win::RECT> buttons;
    // Stays at -1 when no pixel differs from the face colour, which then fails the lower bound
    // below.
    int rightmostText = -1;
    win::POINT origin{0, 0};
    WhileShowing({[&] {
                     const win::HWND dialog = Dialog();
                     // Turns the client area's corner into screen coordinates. GetWindowRect gives
                     // the buttons in those, so the gaps beside them can be measured only against
                     // this point.
                     win::ClientToScreen(dialog, &origin);
                     win::GetClientRect(dialog, &client);
                     win::GetWindowRect(dialog, &frame);
                     // The buttons are expected to be the only child windows; the count of two
                     // below would fail if the text were a child of its own.
                     for (win::HWND child : Children(dialog)) {
                         win::RECT rect;
                         win::GetWindowRect(child, &rect);
                         buttons.push_back(rect);
                     }
                     // Has the pending painting done at once, as the pixels are read right after
                     // it.
                     win::UpdateWindow(dialog);
                     // A pixel by the corner, within the margin where no text is drawn, gives the
                     // background to compare with.
                     const win::DWORD face = win::TestDriver::PixelAt(dialog, 1, 1);
                     // Just the upper half is searched, so that the buttons at the bottom are not
                     // taken for text.
                     for (int y = 0; y < client.bottom / 2; ++y)
                         for (int x = 0; x < client.right; ++x)
                             if (win::TestDriver::PixelAt(dialog, x, y) != face)
                                 rightmostText = std::max(rightmostText, x);
                     Press(win::VK_RETURN);
                 }},
                 [&] { return win::MessageBox(text, "Long", win::MB_OKCANCEL); });
    ASSERT_EQ(buttons.size(), 2u);
    // On a work area 1920 wide half is 960, so the rightmost text pixel must lie from 721 to 1000.
    const int half = (work.right - work.left) / 2;
    EXPECT_GT(rightmostText, half * 3 / 4) << "the text fills its lines";
    EXPECT_LE(rightmostText, half + 40) << "no line is wider than half the work area (after the margins)";
    EXPECT_GT(client.bottom, 4 * 13) << "the text runs over several lines";
    // For a client area that starts at 500 and is 400 wide, with buttons from 610 to 790, the gaps
    // are 610 - 500 = 110 and 500 + 400 - 790 = 110. An odd remainder cannot be halved, hence the
    // tolerance of one pixel.
    const int leftGap = buttons[0].left - origin.x;
    const int rightGap = origin.x + client.right - buttons[1].right;
    EXPECT_LE(std::abs(leftGap - rightGap), 1) << leftGap << " " << rightGap;
    EXPECT_EQ(buttons[0].bottom, buttons[1].bottom);
    // Centred in the work area.
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
}

TEST_F(MessageWindows, MessageDialogsTakeTheirTypesCaptionIconAndButtons)
{
    struct Case {
        gui::TMsgDlgType type;
        gui::TMsgDlgButtons buttons;
        std::string caption;
        std::vector<std::string> texts;
        std::string focused;
        win::UINT key;
        int answer;
    };
    // Sets bit b for button b. The order in the list is lost that way, so the dialog settles the
    // order itself: mbOK and mbYes show as Yes, OK.
    const auto set = [](std::initializer_list<gui::TMsgDlgBtn> buttons) {
        gui::TMsgDlgButtons bits = 0;
        for (gui::TMsgDlgBtn b : buttons)
            bits |= 1u << b;
        return bits;
    };
    // A custom dialog shows the application's title as its caption, which the mtCustom row checks.
    gui::Application()->SetTitle("Rivuve");
    // The focus need not be on the first button: OK goes before Yes, and Retry before Abort.
    // Escape answers with Cancel if it is there, with No for Yes and No, and with OK for OK and
    // Yes.
    const Case cases[] = {
        {gui::mtWarning, set({gui::mbYes}), "Warning", {"&Yes"}, "&Yes", win::VK_RETURN, gui::mrYes},
        {gui::mtConfirmation, set({gui::mbYes, gui::mbNo, gui::mbCancel}), "Confirm", {"&Yes", "&No", "Cancel"}, "&Yes",
         win::VK_ESCAPE, 2},
        {gui::mtError, set({gui::mbAbort, gui::mbRetry, gui::mbIgnore}), "Error", {"&Abort", "&Retry", "&Ignore"},
         "&Retry", win::VK_RETURN, gui::mrRetry},
        {gui::mtInformation, set({gui::mbOK, gui::mbYes}), "Information", {"&Yes", "OK"}, "OK", win::VK_ESCAPE,
         gui::mrOk},
        {gui::mtCustom, set({gui::mbYes, gui::mbNo}), "Rivuve", {"&Yes", "&No"}, "&Yes", win::VK_ESCAPE, gui::mrNo},
        {gui::mtConfirmation, set({gui::mbAll, gui::mbNoToAll, gui::mbYesToAll}), "Confirm",
         {"&All", "N&o to All", "Yes to &All"}, "&All", win::VK_RETURN, gui::mrAll},
    };
    for (const Case& c : cases) {
        Seen seen;
        const int answer = WhileShowing({[&] {
                                            seen = Look();
                                            Press(c.key);
                                        }},
                                        [&] { return gui::MessageDlg("Go on?", c.type, c.buttons, 0); });
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.buttons, c.texts) << c.caption;
        EXPECT_EQ(seen.focused, c.focused) << c.caption;
        EXPECT_EQ(answer, c.answer) << c.caption;
    }
}

// The exclamation icon stands at the left of a warning; a custom dialog has none.
TEST_F(MessageWindows, WarningShowsTheExclamationIcon)
{
    win::HDC screen = win::GetDC(nullptr);
    win::HDC memory = win::CreateCompatibleDC(screen);
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, 32, 32);
    // The bitmap selected before is kept, to be put back at the end: a bitmap cannot be deleted
    // while it is selected into a device context.
    win::HGDIOBJ old = win::SelectObject(memory, bitmap);
    win::ReleaseDC(nullptr, screen);
    std::vector<std::vector<win::COLORREF>> shown;
    // The one step of both dialogs. It clears the rows of the previous dialog, reads the top left
    // 48 by 48 pixels so that shown[y][x] is a pixel, and closes the box with Return.
    const auto grab = [&] {
        shown.clear();
        const win::HWND dialog = Dialog();
        win::UpdateWindow(dialog);
        for (int y = 0; y < 48; ++y) {
            shown.emplace_back();
            for (int x = 0; x < 48; ++x)
                shown.back().push_back(win::TestDriver::PixelAt(dialog, x, y));
        }
        Press(win::VK_RETURN);
    };
    // The icon drawn over the dialog's face colour, as a reference.
    const auto contains = [&](win::COLORREF face) {
        win::HBRUSH brush = win::CreateSolidBrush(face);
        win::RECT all{0, 0, 32, 32};
        // The icon is transparent around its shape, so the dialog's colour has to lie under it for
        // the pixels to match. The fill also wipes out the icon of an earlier call.
        win::FillRect(memory, &all, brush);
        win::DeleteObject(brush);
        win::DrawIcon(memory, 0, 0, win::LoadIcon(nullptr, win::IDI_EXCLAMATION));
        // Tries the 32-pixel icon at each offset from 0 to 16 both ways, 17 * 17 = 289 places, so
        // the test does not depend on the exact margin.
        for (int top = 0; top + 32 <= 48; ++top)
            for (int left = 0; left + 32 <= 48; ++left) {
                bool same = true;
                for (int y = 0; y < 32 && same; ++y)
                    for (int x = 0; x < 32 && same; ++x)
                        same = shown[std::size_t(top + y)][std::size_t(left + x)] == win::GetPixel(memory, x, y);
                if (same)
                    return true;
            }
        return false;
    };
    WhileShowing({grab}, [&] { return gui::MessageDlg("Careful", gui::mtWarning, 1u << gui::mbYes, 0); });
    EXPECT_TRUE(contains(shown[0][0]));
    // The counter-check: a search that matched just anything would find the icon here too.
    WhileShowing({grab}, [&] { return gui::MessageDlg("Plain", gui::mtCustom, 1u << gui::mbOK, 0); });
    EXPECT_FALSE(contains(shown[0][0]));
    win::SelectObject(memory, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(memory);
}

struct HelpCalls {
    std::vector<std::pair<win::WORD, int>> calls;
    bool Help(win::WORD command, int data, bool& callHelp)
    {
        calls.emplace_back(command, data);
        // Tells the application not to go on and open the help itself, so the test just records
        // the request.
        callHelp = false;
        return true;
    }
};

TEST_F(MessageWindows, HelpButtonCallsTheHelpAndTheBoxStays)
{
    HelpCalls help;
    // The handler holds the address of a local, so it must be taken off before this function is
    // left.
    gui::Application()->OnHelp = gui::THelpEvent::Of<&HelpCalls::Help>(&help);
    bool stayed = false;
    const int answer = WhileShowing({[&] { ClickOn(Child(Dialog(), "&Help")); },
                                     [&] {
                                         // The caption is compared too, since a visible window
                                         // alone could be another one that the help brought up.
                                         stayed = win::IsWindowVisible(Dialog()) && win::GetWindowText(Dialog()) == "Confirm";
                                         ClickOn(Child(Dialog(), "&No"));
                                     }},
                                    [&] {
                                        return gui::MessageDlg("Go on?", gui::mtConfirmation,
                                                               1u << gui::mbYes | 1u << gui::mbNo | 1u << gui::mbHelp, 1200);
                                    });
    // Stands before the ASSERT below, which can leave the function and would leave the application
    // with a handler into a dead object.
    gui::Application()->OnHelp = {};
    EXPECT_TRUE(stayed);
    EXPECT_EQ(answer, gui::mrNo);
    ASSERT_EQ(help.calls.size(), 1u);
    EXPECT_EQ(help.calls[0], std::make_pair(gui::HELP_CONTEXT, 1200));
}

TEST_F(MessageWindows, InputBoxGivesTheTypedTextOrTheDefault)
{
    struct Case {
        std::string typed;
        win::UINT key;
        std::string result;
    };
    // The first row gives 4500 and not 14504500, so the default must open selected and be replaced
    // by typing. Escape drops what was typed, and Enter on the untouched edit gives the default
    // back.
    const Case cases[] = {
        {"4500", win::VK_RETURN, "4500"},
        {"4500", win::VK_ESCAPE, "1450"},
        {"", win::VK_RETURN, "1450"},
    };
    for (const Case& c : cases) {
        std::string caption;
        std::vector<std::string> buttons;
        const std::string result = WhileShowing(
            {[&] {
                 caption = win::GetWindowText(Dialog());
                 buttons = Texts(Dialog(), "TButton");
                 if (!c.typed.empty())
                     driver.TypeText(c.typed);
                 Press(c.key);
             }},
            [&] { return gui::InputBox("Speed", "Motor speed (rpm):", "1450"); });
        EXPECT_EQ(caption, "Speed");
        EXPECT_EQ(buttons, (std::vector<std::string>{"OK", "Cancel"}));
        EXPECT_EQ(result, c.result) << c.typed << " " << c.key;
    }
    // The x must be replaced, not added to: 300 letters are typed and exactly 255 of them are
    // left, without the x.
    std::string value = "x";
    const bool confirmed = WhileShowing({[&] {
                                            driver.TypeText(std::string(300, 'a'));
                                            Press(win::VK_RETURN);
                                        }},
                                        [&] { return gui::InputQuery("Name", "Name:", value); });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(value, std::string(255, 'a')) << "the edit takes 255 characters";
}

}  // namespace
}  // namespace guitest

// The application's loop: the main form, ending (by the user or asked from outside), exceptions of
// handlers, calls of worker threads, the messages offered to OnMessage, idle time and help.

#include "platform/gui/core/ActionList.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/Threads.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include "tests/platform/gui/core/ControlsFixture.h"

#include <thread>

namespace guitest {
namespace {

class ApplicationTest : public ControlsTest {
protected:
    // The main form of a loop, with a button.
    void MakeMainForm()
    {
        // CreateForm fills in the pointer it is given. The first form made this way becomes the
        // main form, so this call has to come before a test makes another one.
        gui::Application()->CreateForm(main);
        main->SetName("MainWindow");
        main->SetBounds(50, 50, 300, 200);
        // Tests that press keys rely on this button having the focus once the form is shown, and
        // assert it first.
        button = Make<TTestControl>(main, "Button", 10, 10);
    }

    gui::TForm* main = nullptr;
    TTestControl* button = nullptr;
};

// Its methods match the signatures of the events they are bound to. All but Failing add a line to
// seen, so one vector shows both what was called and in which order.
struct Recorder {
    std::vector<std::string> seen;
    void Failing(classes::TObject*) { throw rtl::EConvertError("'abc' is not a valid integer value"); }
    void Exception(classes::TObject* sender, const std::exception& error)
    {
        // The sender must be a component for this cast. Here it is the control whose handler
        // threw, which gives "Button: " in front of the error's text.
        seen.push_back(static_cast<classes::TComponent*>(sender)->Name() + ": " + error.what());
    }
    bool Help(win::WORD command, int data, bool& callHelp)
    {
        seen.push_back("help " + std::to_string(command) + " " + std::to_string(data));
        callHelp = false;
        return true;
    }
    void Idle(classes::TObject*, bool& done)
    {
        seen.push_back("idle");
        done = true;
    }
};

TEST_F(ApplicationTest, TheFirstFormMadeIsTheMainFormAndTheLoopEndsWhenItCloses)
{
    MakeMainForm();
    gui::TForm* second = nullptr;
    // Made second, so it must not replace the main form. It is also still owned by the application
    // after the loop has ended.
    gui::Application()->CreateForm(second);
    EXPECT_EQ(gui::Application()->MainForm(), main);
    EXPECT_EQ(main->Owner(), gui::Application());
    bool shownDuring = false;
    // Set up before Run, which does not return until the form closes. The visibility is read
    // before Close, as it would say nothing afterwards.
    driver.At(clock.TickCount64() + 100, [&] {
        shownDuring = win::IsWindowVisible(main->Handle()) != win::FALSE;
        main->Close();
    });
    gui::Application()->Run();
    EXPECT_TRUE(shownDuring) << "the loop shows the main form";
    EXPECT_TRUE(gui::Application()->Terminated());
    EXPECT_EQ(second->Owner(), gui::Application());
}

// WM_CLOSE to the application's window is the program asked to end from outside (a signal).
TEST_F(ApplicationTest, AskedToEndTheMainFormClosesAsTheUserWouldOrWithoutOneTheLoopEnds)
{
    MakeMainForm();
    main->Show();
    struct Asked {
        int times = 0;
        bool answer = false;
        void Query(classes::TObject*, bool& canClose)
        {
            ++times;
            canClose = answer;
        }
    } asked;
    main->OnCloseQuery = gui::TCloseQueryEvent::Of<&Asked::Query>(&asked);
    win::SendMessage(gui::Application()->Handle(), win::WM_CLOSE, 0, 0);
    // The queue is worked off before anything is checked, so the test holds whether the form is
    // asked during the send or from the loop.
    gui::Application()->ProcessMessages();
    EXPECT_EQ(asked.times, 1);
    EXPECT_FALSE(gui::Application()->Terminated()) << "the main form refused to close";
    // The same request again, now allowed: the count going from 1 to 2 shows that an earlier
    // refusal does not keep the form from being asked anew.
    asked.answer = true;
    win::SendMessage(gui::Application()->Handle(), win::WM_CLOSE, 0, 0);
    gui::Application()->ProcessMessages();
    EXPECT_EQ(asked.times, 2);
    EXPECT_TRUE(gui::Application()->Terminated());
}

TEST_F(ApplicationTest, AskedToEndWithoutAMainFormTheLoopEnds)
{
    // The fixture alone makes no main form. If one were there, the request would go to that form
    // and the test would prove something else.
    ASSERT_EQ(gui::Application()->MainForm(), nullptr);
    win::SendMessage(gui::Application()->Handle(), win::WM_CLOSE, 0, 0);
    gui::Application()->ProcessMessages();
    EXPECT_TRUE(gui::Application()->Terminated());
    EXPECT_TRUE(win::IsWindow(gui::Application()->Handle())) << "the application's window stays";
}

TEST_F(ApplicationTest, AnExceptionOfAClickHandlerReachesOnExceptionAndTheLoopGoesOn)
{
    MakeMainForm();
    Recorder recorder;
    button->OnClick = classes::TNotifyEvent::Of<&Recorder::Failing>(&recorder);
    gui::Application()->OnException = gui::TExceptionEvent::Of<&Recorder::Exception>(&recorder);
    const std::uint64_t start = clock.TickCount64();
    driver.At(start + 100, [&] { driver.Click(button->Handle(), win::TestDriver::Button::Left, 5, 5); });
    // The second click, 600 ms after the first, only arrives if the loop survived the first
    // exception. The close at 1000 ms then lets Run return.
    driver.At(start + 700, [&] { driver.Click(button->Handle(), win::TestDriver::Button::Left, 5, 5); });
    driver.At(start + 1000, [&] { main->Close(); });
    gui::Application()->Run();
    // Round brackets matter here: they make two equal strings, one for each click.
    const std::vector<std::string> expected(2, "Button: 'abc' is not a valid integer value");
    EXPECT_EQ(recorder.seen, expected);
    // The exception leaves the handler in the middle of handling the release, and the capture
    // taken by the press must be given up all the same.
    EXPECT_EQ(win::GetCapture(), nullptr) << "the capture of the press ended";
}

TEST_F(ApplicationTest, WithoutOnExceptionTheErrorIsShownInAMessageBox)
{
    MakeMainForm();
    Recorder recorder;
    button->OnClick = classes::TNotifyEvent::Of<&Recorder::Failing>(&recorder);
    gui::Application()->SetTitle("Estimator");
    main->Show();
    driver.Click(button->Handle(), win::TestDriver::Button::Left, 5, 5);
    driver.Pump();
    // With OnException unset the error goes to a message box, which the fixture records together
    // with its text, caption and type.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    // The box adds a full stop to the exception's text, while OnException gets the text without
    // one.
    EXPECT_EQ(dialogs.Asked()[0].text, "'abc' is not a valid integer value.");
    EXPECT_EQ(dialogs.Asked()[0].caption, "Estimator");
    EXPECT_EQ(dialogs.Asked()[0].type, unsigned(win::MB_OK | win::MB_ICONSTOP));
}

TEST_F(ApplicationTest, AWorkerThreadsSynchronizedCallRunsInTheLoop)
{
    MakeMainForm();
    std::thread::id ranOn;
    std::thread worker([&] {
        // Synchronize holds the worker until the loop has run the call. The thread may therefore
        // be joined only after Run: joining before it would leave both threads waiting for each
        // other.
        rtl::TThread::Synchronize([&] {
            ranOn = std::this_thread::get_id();
            main->Close();
        });
    });
    gui::Application()->Run();
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ApplicationTest, IdleTimeRunsOnIdleAndUpdatesTheActionsOfShownForms)
{
    MakeMainForm();
    auto* actions = new gui::TActionList(main);
    auto* action = new gui::TAction(main);
    action->SetActionList(actions);
    action->SetCaption("&Save");
    int updates = 0;
    struct Updater {
        int* count;
        bool enabled = false;
        void Update(classes::TObject* sender)
        {
            ++*count;
            static_cast<gui::TAction*>(sender)->SetEnabled(enabled);
        }
    } updater{&updates};
    action->OnUpdate = classes::TNotifyEvent::Of<&Updater::Update>(&updater);
    // Linking hands the action's present state to the button, here the caption set above. Later
    // changes follow through the link, which is how the button gets disabled from idle time.
    button->SetAction(action);
    EXPECT_EQ(button->Caption(), "&Save");
    Recorder recorder;
    gui::Application()->OnIdle = gui::TIdleEvent::Of<&Recorder::Idle>(&recorder);
    driver.At(clock.TickCount64() + 100, [&] { main->Close(); });
    gui::Application()->Run();
    // At least one, since the number of idle rounds before the close is not fixed.
    EXPECT_GE(updates, 1);
    EXPECT_FALSE(button->Enabled()) << "the action's update reached its control";
    EXPECT_FALSE(recorder.seen.empty());
}

TEST_F(ApplicationTest, OnMessageSeesEachMessageFirstAndMayKeepItFromItsWindow)
{
    MakeMainForm();
    main->Show();
    driver.Pump();
    ASSERT_EQ(win::GetFocus(), button->Handle());
    struct Filter {
        win::HWND handle;
        std::vector<win::UINT> seen;
        std::string typed;
        void Message(win::MSG& message, bool& handled)
        {
            // Messages are noted before the decision about handled, so the 'x' that is kept back
            // still appears in seen.
            if (message.hwnd == handle) {
                seen.push_back(message.message);
            }
            handled = message.message == win::WM_CHAR && message.wParam == 'x';
        }
        void Press(classes::TObject*, char& key) { typed += key; }
    } filter{button->Handle(), {}, {}};
    gui::Application()->OnMessage = gui::TMessageEvent::Of<&Filter::Message>(&filter);
    button->OnKeyPress = gui::TKeyPressEvent::Of<&Filter::Press>(&filter);
    // A key is named by its capital letter, but without Shift it types the small one. That is why
    // the filter compares with 'x' and the control receives "y".
    driver.PressKey('X');
    driver.PressKey('Y');
    gui::Application()->ProcessMessages();
    EXPECT_EQ(filter.typed, "y") << "the character OnMessage handled never reached the control";
    const std::vector<win::UINT> expected = {win::WM_KEYDOWN, win::WM_CHAR, win::WM_KEYUP,
                                             win::WM_KEYDOWN, win::WM_CHAR, win::WM_KEYUP};
    EXPECT_EQ(filter.seen, expected) << "the characters the keys make are offered too";
    win::MSG rest;
    // Looks without removing; nothing may be left in the queue.
    EXPECT_FALSE(win::PeekMessage(&rest, nullptr, 0, 0, win::PM_NOREMOVE)) << "ProcessMessages handles all that waits";
}

TEST_F(ApplicationTest, FOneAsksTheApplicationsHelpForTheNearestHelpContext)
{
    MakeMainForm();
    Recorder recorder;
    gui::Application()->OnHelp = gui::THelpEvent::Of<&Recorder::Help>(&recorder);
    main->SetHelpContext(100);
    // A context of 0 counts as none, so the first F1 goes on to the form and finds 100. Once the
    // button has 42 of its own, the second F1 stops there.
    button->SetHelpContext(0);
    main->Show();
    driver.Pump();
    ASSERT_EQ(win::GetFocus(), button->Handle());
    driver.PressKey(win::VK_F1);
    driver.Pump();
    button->SetHelpContext(42);
    driver.PressKey(win::VK_F1);
    driver.Pump();
    const std::vector<std::string> expected = {"help 1 100", "help 1 42"};
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(ApplicationTest, AShortcutOfAnActionRunsItFromAnyControlOfItsForm)
{
    MakeMainForm();
    auto* actions = new gui::TActionList(main);
    auto* action = new gui::TAction(main);
    action->SetActionList(actions);
    action->SetShortCut(gui::ShortCut('S', gui::With(0, gui::ssCtrl)));
    int runs = 0;
    // The action is linked to no control, only to the form's action list, so a run can only come
    // from the shortcut.
    struct Runner {
        int* count;
        void Run(classes::TObject*) { ++*count; }
    } runner{&runs};
    action->OnExecute = classes::TNotifyEvent::Of<&Runner::Run>(&runner);
    main->Show();
    driver.Pump();
    driver.KeyDown(win::VK_CONTROL);
    driver.PressKey('S');
    driver.KeyUp(win::VK_CONTROL);
    // The same key without Ctrl must not run the action, so the count stays at the 1 from the
    // press before.
    driver.PressKey('S');
    driver.Pump();
    EXPECT_EQ(runs, 1);
    action->SetEnabled(false);
    PressWith({win::VK_CONTROL}, 'S');
    EXPECT_EQ(runs, 1) << "a disabled action does not run";
}

}  // namespace
}  // namespace guitest

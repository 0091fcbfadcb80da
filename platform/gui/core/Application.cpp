/*
 * Drives the program from a single loop: each message is offered to handlers before its window
 * gets it, and an empty queue leads to idle work and then a wait. The hint code hangs off the same
 * loop. A mouse move arms a timer, its expiry shows the hint window, and a second timer hides it.
 * That cycle shares the hinted control, the active flag and one timer id, which CancelHint resets
 * together. Forms and controls are held as plain pointers, so they must be reported when they go
 * away. The main form has to exist before Run, which otherwise returns at once.
 */
#include "platform/gui/core/Application.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/ActionList.h"
#include "platform/gui/core/Drag.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/detail/Dispatching.h"
#include "platform/gui/graphics/Icon.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Threads.h"
#include "platform/services/DialogService.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Session.h"
#include "platform/win/Timers.h"
#include "platform/win/Waits.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

namespace gui {

namespace {

// Set by the first instance and cleared by that same instance's destructor; another one made in
// the meantime leaves it alone.
TApplication* application = nullptr;

// The control whose hint shows for control: itself or the nearest parent with ShowHint.
TControl* HintControlOf(TControl* control)
{
    while (control && !control->ShowHint()) {
        control = control->Parent();
    }
    // The design state is tested on the control found, not on the one passed in, and a null result
    // makes callers treat the spot as having no hint.
    if (control && control->HasState(classes::csDesigning)) {
        return nullptr;
    }
    return control;
}

// The hint text of a control: its own, or its parents'.
std::string HintOf(TControl* control)
{
    // The nearest text that is not empty wins: a button without a hint on a panel with the hint
    // "Tools" yields "Tools". ShowHint plays no part here.
    for (; control; control = control->Parent()) {
        if (!control->Hint().empty()) {
            return control->Hint();
        }
    }
    return {};
}

}  // namespace

TApplication* Application()
{
    return application;
}

TApplication::TApplication(classes::TComponent* owner) : TComponent(owner), icon_(std::make_unique<TIcon>())
{
    if (!application) {
        application = this;
    }
    // The callback captures this, so the window must not outlive the object; the destructor
    // deallocates it.
    handle_ = win::AllocateHWnd([this](win::TMessage& message) { WndProc(message); });
    // The window text is the only store of the title, which Title and SetTitle read and write. A
    // program file named edit.exe starts with the title "edit".
    win::SetWindowText(handle_, rtl::ChangeFileExt(rtl::ExtractFileName(ExeName()), "").c_str());
    rtl::SetWakeMainThread([this] { WakeMainThread(); });
    if (application == this) {
        win::SetSessionWindow(handle_);
    }
    // showHint_ starts as false, so this counts as a change and really creates the hint window.
    SetShowHint(true);
}

TApplication::~TApplication()
{
    CancelHint();
    SetShowHint(false);
    // The forms hear OnDestroy while they are whole, the last made first.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        if (auto* control = dynamic_cast<TControl*>(Components(i))) {
            control->BeforeDestruction();
        }
    }
    // Done here rather than left to the base class, whose destructor runs when the members of this
    // class are already gone. Here Notification and ControlDestroying still meet a whole object
    // with a live window.
    DestroyComponents();
    // The callback posts to handle_, so it is taken out before the window goes.
    rtl::SetWakeMainThread(nullptr);
    win::DeallocateHWnd(handle_);
    if (application == this) {
        win::SetSessionWindow(nullptr);
        application = nullptr;
    }
}

// The table is built on the first call and shared from then on. A property given a getter alone,
// such as ExeName, cannot be set through it.
const classes::TClassInfo& TApplication::StaticClass()
{
    static const classes::TClassInfo info("TApplication", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TApplication>(c)
            .Property("ExeName", &TApplication::ExeName)
            .Property("HelpFile", &TApplication::HelpFile, &TApplication::SetHelpFile)
            .Property("Hint", &TApplication::Hint, &TApplication::SetHint)
            .Property("HintColor", ColorType(), &TApplication::HintColor, &TApplication::SetHintColor)
            .Property("HintHidePause", &TApplication::HintHidePause, &TApplication::SetHintHidePause)
            .Property("HintPause", &TApplication::HintPause, &TApplication::SetHintPause)
            .Property("HintShortPause", &TApplication::HintShortPause, &TApplication::SetHintShortPause)
            .Property("ShowHint", &TApplication::ShowHint, &TApplication::SetShowHint)
            .Property("Title", &TApplication::Title, &TApplication::SetTitle)
            .Method<&TApplication::Minimize>("Minimize")
            .Method<&TApplication::ProcessMessages>("ProcessMessages")
            .Method<&TApplication::Restore>("Restore");
    });
    return info;
}

void TApplication::WakeMainThread()
{
    // Posting does not block the calling thread, and the message ends the wait in Idle. WndProc
    // answers it by running the synchronized calls, even when a loop other than Run dispatches it.
    win::PostMessage(handle_, win::WM_NULL, 0, 0);
}

void TApplication::WndProc(win::TMessage& message)
{
    // An exception must not travel out through the window system's dispatch, so it ends here.
    try {
        switch (message.Msg) {
        case win::WM_NULL:
            rtl::CheckSynchronize();
            return;
        case win::WM_ACTIVATEAPP:
            if (message.WParam) {
                if (OnActivate) {
                    OnActivate(this);
                }
            } else {
                CancelHint();
                if (OnDeactivate) {
                    OnDeactivate(this);
                }
            }
            return;
        case win::WM_CLOSE:
            // The program is asked to end (a signal): the main form closes as the user would close it.
            if (mainForm_) {
                mainForm_->Close();
            } else {
                Terminate();
            }
            return;
        case win::WM_SETTINGCHANGE:
            // Leaves the switch instead of returning, so the default window procedure sees the
            // change too.
            if (Screen()) {
                Screen()->ResetFonts();
            }
            break;
        default:
            break;
        }
        message.Result = win::DefWindowProc(handle_, message.Msg, message.WParam, message.LParam);
    } catch (...) {
        HandleException(this);
    }
}

void TApplication::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TComponent::Notification(component, operation);
    // Without this MainForm() would go on returning a form that no longer exists.
    if (operation == classes::TOperation::Remove && component == mainForm_) {
        mainForm_ = nullptr;
    }
}

void TApplication::FormCreated(TCustomForm* form)
{
    // CreateForm calls this after the constructor has returned. If the first form's constructor
    // itself creates a TForm through CreateForm, that inner form therefore becomes the main form.
    if (!mainForm_ && dynamic_cast<TForm*>(form)) {
        // The window is made before the form is recorded, so mainForm_ stays null if that throws.
        form->HandleNeeded();
        mainForm_ = form;
    }
}

// --- the loop ---

void TApplication::Run()
{
    running_ = true;
    const rtl::ScopeExit stop([this] { running_ = false; });
    if (!mainForm_) {
        return;
    }
    if (mainForm_->WindowState() == wsMinimized) {
        Minimize();
    } else {
        mainForm_->SetVisible(true);
    }
    win::ModalLoopScope loop("TApplication.Run");
    while (!terminated_) {
        // The try block stands inside the loop, so an exception costs one message and not the
        // whole run.
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
    }
}

void TApplication::Terminate()
{
    // terminated_ changes only when ProcessMessage takes the quit message, so Terminated() is
    // still false right after this call.
    win::PostQuitMessage(0);
}

void TApplication::HandleMessage()
{
    if (!ProcessMessage()) {
        Idle();
    }
}

void TApplication::ProcessMessages()
{
    // Neither waits nor does idle work. A quit message taken here is remembered in terminated_, so
    // Run still ends once the caller returns to it.
    while (ProcessMessage()) {
    }
}

bool TApplication::ProcessMessage()
{
    detail::DeleteFreedBeforeNextMessage();
    win::MSG msg;
    if (!win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        return false;
    }
    // Taken out before OnMessage, so a handler neither sees the quit message nor can swallow it.
    if (msg.message == win::WM_QUIT) {
        terminated_ = true;
        return true;
    }
    bool handled = false;
    if (OnMessage) {
        OnMessage(msg, handled);
    }
    // The order matters. IsHintMsg comes first so that a message OnMessage has handled can still
    // hide the hint. IsKeyMsg comes last because it sends the key to a control, which must not
    // happen for a handled message. A key the control takes skips TranslateMessage and so produces
    // no character message.
    if (!IsHintMsg(msg) && !handled && !IsKeyMsg(msg)) {
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
    }
    return true;
}

bool TApplication::IsKeyMsg(win::MSG& msg)
{
    if (msg.message < win::WM_KEYFIRST || msg.message > win::WM_KEYLAST) {
        return false;
    }
    // A captured mouse draws the keys to the capturing window. Otherwise the search climbs from
    // the message's window to the first one that belongs to a control, and falls back to the
    // message's own window when there is none.
    win::HWND target = win::GetCapture();
    if (!target) {
        target = msg.hwnd;
        while (target && !FindControl(target)) {
            target = win::GetParent(target);
        }
        if (!target) {
            target = msg.hwnd;
        }
    } else if (win::GetWindowThreadProcessId(target, nullptr) != win::GetCurrentThreadId()) {
        return false;
    }
    // The key arrives as a notification shifted by CN_BASE. A result other than zero means the
    // control took it; zero lets the normal dispatch go on.
    return target && win::SendMessage(target, CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

bool TApplication::IsHintMsg(const win::MSG& msg)
{
    if (hintWindow_ && hintWindow_->IsHintMsg(msg)) {
        CancelHint();
    }
    // The answer is false even when the hint was cancelled, so the click or key still reaches its
    // control.
    return false;
}

void TApplication::Idle()
{
    // OnIdle sets this to false to be called again without a wait, which also skips the action
    // updates for that pass. If synchronized calls ran, it becomes false as well, so the queue is
    // looked at again before the thread sleeps.
    bool done = true;
    try {
        if (OnIdle) {
            OnIdle(this, done);
        }
        if (done) {
            DoActionIdle();
        }
    } catch (...) {
        HandleException(this);
    }
    if (rtl::IsMainThread() && rtl::CheckSynchronize()) {
        done = false;
    }
    if (done) {
        win::WaitMessage();
    }
}

void TApplication::DoActionIdle()
{
    if (!Screen()) {
        return;
    }
    for (int i = 0; i < Screen()->CustomFormCount(); ++i) {
        TCustomForm* form = Screen()->CustomForms(i);
        // Forms that cannot be used now, such as those disabled behind a modal dialog, are skipped
        // to save their updates. HandleAllocated is tested first, as the other two tests need a
        // window.
        if (!form->HandleAllocated() || !win::IsWindowVisible(form->Handle()) || !win::IsWindowEnabled(form->Handle())) {
            continue;
        }
        for (int c = 0; c < form->ComponentCount(); ++c) {
            // Finds lists the form owns directly; it does not look inside the form's components.
            if (auto* list = dynamic_cast<TCustomActionList*>(form->Components(c))) {
                for (int a = 0; a < list->ActionCount(); ++a) {
                    list->Actions(a)->Update();
                }
            }
        }
    }
}

// --- errors ---

void TApplication::HandleException(TObject* sender)
{
    // What a handler was in the middle of ends first: the capture and a drag.
    if (win::HWND capture = win::GetCapture()) {
        win::SendMessage(capture, win::WM_CANCELMODE, 0, 0);
    }
    CancelDrag();
    try {
        // Raises the caller's current exception again to sort it by type, so this method must be
        // called from a catch block; with no exception in flight the bare throw ends the program.
        // EAbort is dropped silently, and its clause has to stand before the general one. What
        // OnException throws is not caught by the neighbouring clauses and leaves this method.
        throw;
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& error) {
        if (OnException) {
            OnException(sender, error);
        } else {
            ShowException(error);
        }
    } catch (...) {
        const rtl::Exception unknown("Unknown exception");
        if (OnException) {
            OnException(sender, unknown);
        } else {
            ShowException(unknown);
        }
    }
}

void TApplication::ShowException(const std::exception& error)
{
    std::string text = error.what();
    // Adds a full stop when the last byte sorts above '.', as letters and digits do: "File not
    // found" gets one, "Done." does not. The cast keeps bytes above 127 from comparing as negative
    // numbers.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    MessageBox(text, Title(), win::MB_OK | win::MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    return win::CurrentDialogService().MessageBox(text, caption, flags);
}

// --- the program ---

std::string TApplication::Title() const
{
    return win::GetWindowText(handle_);
}

void TApplication::SetTitle(const std::string& value)
{
    win::SetWindowText(handle_, value.c_str());
}

std::string TApplication::ExeName() const
{
    return rtl::ProgramFileName();
}

void TApplication::SetIcon(TIcon* value)
{
    // Copies into the application's own icon, so icon_ never points to the caller's object.
    icon_->Assign(value);
}

bool TApplication::HelpCommand(win::WORD command, int data)
{
    // The program's help router takes OnHelp; there is no help system behind the application itself.
    bool callHelp = true;
    return OnHelp ? OnHelp(command, data, callHelp) : false;
}

bool TApplication::HelpContext(int context)
{
    return HelpCommand(HELP_CONTEXT, context);
}

void TApplication::Minimize()
{
    if (mainForm_ && mainForm_->HandleAllocated()) {
        win::ShowWindow(mainForm_->Handle(), win::SW_MINIMIZE);
    }
    if (OnMinimize) {
        OnMinimize(this);
    }
}

void TApplication::Restore()
{
    // SW_RESTORE would also bring a maximized window back to normal size, hence the test for a
    // minimized one. OnRestore is called either way.
    if (mainForm_ && mainForm_->HandleAllocated() && win::IsIconic(mainForm_->Handle())) {
        win::ShowWindow(mainForm_->Handle(), win::SW_RESTORE);
    }
    if (OnRestore) {
        OnRestore(this);
    }
}

bool TApplication::ExecuteAction(TBasicAction* action)
{
    // Starts as false, so an action counts as unhandled when there is no handler or the handler
    // leaves the flag alone.
    bool handled = false;
    if (OnActionExecute) {
        OnActionExecute(action, handled);
    }
    return handled;
}

bool TApplication::UpdateAction(TBasicAction* action)
{
    bool handled = false;
    if (OnActionUpdate) {
        OnActionUpdate(action, handled);
    }
    return handled;
}

// --- hints ---

namespace {

// Offers the message to the visible controls in container, depth first, until one takes it.
bool OfferToVisibleControls(TWinControl* container, win::TMessage& message)
{
    // A control is offered the message before its children, and a hidden one is skipped with
    // everything inside it. The container itself is not asked.
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* control = container->Controls(i);
        if (!control->Visible()) {
            continue;
        }
        if (control->Perform(message.Msg, message.WParam, message.LParam) != 0) {
            return true;
        }
        if (auto* inner = dynamic_cast<TWinControl*>(control); inner && OfferToVisibleControls(inner, message)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void TApplication::SetHint(const std::string& value)
{
    // Mouse moves call this again and again with the same text; the test limits OnHint and the
    // broadcast to real changes.
    if (value == hint_) {
        return;
    }
    hint_ = value;
    if (OnHint) {
        OnHint(this);
        return;
    }
    // Without a handler of its own the hint goes to the controls of the active form, then of the main
    // form, where a status bar may show it.
    win::TMessage message{CM_APPLICATIONHINT, 0, reinterpret_cast<win::LPARAM>(&hint_), 0};
    TCustomForm* active = Screen() ? Screen()->ActiveCustomForm() : nullptr;
    // The main form is tried when there is no active form or nothing in it took the message, and
    // it is not asked twice when it is the active form itself.
    if (!(active && OfferToVisibleControls(active, message)) && MainForm() && MainForm() != active) {
        OfferToVisibleControls(MainForm(), message);
    }
}

void TApplication::SetBiDiMode(TBiDiMode value)
{
    if (value == biDiMode_)
        return;
    biDiMode_ = value;
    if (Screen())
        for (int i = 0; i < Screen()->CustomFormCount(); ++i)
            Screen()->CustomForms(i)->Perform(CM_PARENTBIDIMODECHANGED);
}

void TApplication::SetShowHint(bool value)
{
    if (value == showHint_) {
        return;
    }
    showHint_ = value;
    if (value) {
        const classes::TClassInfo* cls = HintWindowClass();
        hintWindow_ = dynamic_cast<THintWindow*>(cls->createComponent(this));
        if (hintWindow_) {
            hintWindow_->SetColor(hintColor_);
        }
    } else {
        CancelHint();
        THintWindow* window = hintWindow_;
        // Cleared before the delete, so code that runs during the destruction finds no hint
        // window.
        hintWindow_ = nullptr;
        delete window;
    }
}

void TApplication::SetHintColor(TColor value)
{
    hintColor_ = value;
    if (hintWindow_) {
        hintWindow_->SetColor(value);
    }
}

void TApplication::HintMouseMessage(TControl* control, const win::TMessage& message)
{
    win::POINT screen;
    try {
        screen = control->ClientToScreen(win::PointOf(message.LParam));
    } catch (const rtl::EInvalidOperation&) {
        return;  // a control outside any window
    }
    // Looked up from the screen position, because the control that got the message need not be the
    // one under the cursor, for instance while it holds the capture.
    TControl* target = FindDragTarget(screen, true);
    UpdateMouseControl(target);
    // Stands before the showHint_ test, so the long hint still reaches a status bar when pop-up
    // hints are off.
    SetHint(GetLongHint(HintOf(target)));
    if (!showHint_) {
        return;
    }
    TControl* hinted = HintControlOf(target);
    if (!hinted) {
        CancelHint();
        return;
    }
    // A move within the same control and inside the rectangle of the shown hint leaves the running
    // timer alone. Otherwise a new wait begins: 500 ms by default, or 50 ms when a hint was
    // already active, so that hints follow quickly from one control to the next.
    if (hinted != hintControl_ || !win::PointIn(hintCursorRect_, screen)) {
        const bool wasActive = hintActive_;
        int pause = wasActive ? hintShortPause_ : hintPause_;
        // The control may change the pause through the pointer, which is valid only during this
        // call.
        hinted->Perform(CM_HINTSHOWPAUSE, wasActive ? 1 : 0, reinterpret_cast<win::LPARAM>(&pause));
        CancelHint();
        // CancelHint has just cleared the flag. Putting it back keeps the short pause in force
        // until the next hint shows.
        hintActive_ = wasActive;
        hintControl_ = hinted;
        StartHintTimer(pause, HintTimer::Show);
    }
}

void TApplication::MouseLeftWindow(TWinControl*)
{
    win::POINT pt;
    win::GetCursorPos(&pt);
    TControl* target = FindDragTarget(pt, true);
    UpdateMouseControl(target);
    // When the cursor is over another control of the program the hint is left alone, and that
    // control's own mouse moves take over.
    if (!target) {
        SetHint({});
        CancelHint();
    }
}

void TApplication::UpdateMouseControl(TControl* control)
{
    if (control == mouseControl_) {
        return;
    }
    TControl* old = mouseControl_;
    // Updated before the messages go out, so a nested call from a handler already sees the new
    // control.
    mouseControl_ = control;
    if (old) {
        old->Perform(CM_MOUSELEAVE);
    }
    // The leave handler may have destroyed the new control or moved the mouse on.
    // ControlDestroying clears mouseControl_, so the comparison keeps CM_MOUSEENTER from going to
    // a control that is gone.
    if (control && control == mouseControl_) {
        control->Perform(CM_MOUSEENTER);
    }
}

void TApplication::CancelHint()
{
    if (hintControl_) {
        HideHint();
        hintControl_ = nullptr;
        hintActive_ = false;
        StopHintTimer();
    }
}

void TApplication::HideHint()
{
    if (hintWindow_ && hintWindow_->HandleAllocated() && win::IsWindowVisible(hintWindow_->Handle())) {
        win::ShowWindow(hintWindow_->Handle(), win::SW_HIDE);
    }
}

void TApplication::StartHintTimer(int milliseconds, HintTimer mode)
{
    StopHintTimer();
    // Without a window the system picks the timer id, which has to be kept for KillTimer. A
    // negative pause becomes 0, since the cast to unsigned would turn -1 into a wait of weeks.
    hintTimer_ = win::SetTimer(nullptr, 0, win::UINT(std::max(milliseconds, 0)), &TApplication::HintTimerProc);
    hintTimerMode_ = mode;
    if (!hintTimer_) {
        CancelHint();
    }
}

void TApplication::StopHintTimer()
{
    if (hintTimer_) {
        win::KillTimer(nullptr, hintTimer_);
        hintTimer_ = 0;
        hintTimerMode_ = HintTimer::None;
    }
}

void TApplication::HintTimerProc(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
{
    // The callback carries no object and goes through the global pointer, which is null after the
    // application's destructor.
    if (!application) {
        return;
    }
    try {
        application->HintTimerExpired();
    } catch (...) {
        application->HandleException(application);
    }
}

void TApplication::HintTimerExpired()
{
    // Read first, because StopHintTimer resets the mode. Stopping also makes the repeating system
    // timer fire just once.
    const HintTimer mode = hintTimerMode_;
    StopHintTimer();
    if (mode == HintTimer::Hide) {
        HideHint();
    } else if (mode == HintTimer::Show) {
        win::POINT pt;
        win::GetCursorPos(&pt);
        ActivateHint(pt);
    }
}

void TApplication::ActivateHint(win::POINT cursorPos)
{
    hintActive_ = false;
    THintInfo info;
    // The mouse may have moved on since the timer was set, so the hinted control is looked up
    // again and must still be the same.
    if (showHint_ && hintControl_ && FindDragTarget(cursorPos, true) &&
        HintControlOf(FindDragTarget(cursorPos, true)) == hintControl_) {
        info.HintControl = hintControl_;
        // Places the hint below the cursor: at (100, 200) with a cursor height of 32 it goes to
        // (100, 232).
        info.HintPos = {cursorPos.x, cursorPos.y + win::GetSystemMetrics(win::SM_CYCURSOR)};
        info.HintMaxWidth = Screen() ? Screen()->Width() : win::GetSystemMetrics(win::SM_CXSCREEN);
        info.HintColor = hintColor_;
        // The control's bounds, in its own client coordinates.
        const win::RECT bounds = hintControl_->BoundsRect();
        // Bounds from (40, 60) to (140, 85) become (0, 0) to (100, 25).
        info.CursorRect = win::Moved(bounds, -bounds.left, -bounds.top);
        if (auto* window = dynamic_cast<TWinControl*>(hintControl_); window && window->HandleAllocated()) {
            win::RECT frame;
            win::GetWindowRect(window->Handle(), &frame);
            const win::POINT origin = hintControl_->ClientOrigin();
            // A control with a window uses its whole frame, borders included. A frame starting at
            // (100, 100) with its client area at (102, 122) gives a left top corner of (-2, -22).
            info.CursorRect = win::Moved(frame, -origin.x, -origin.y);
        }
        info.CursorPos = hintControl_->ScreenToClient(cursorPos);
        info.HintStr = GetShortHint(HintOf(hintControl_));
        info.HideTimeout = hintHidePause_;
        info.HintWindowClass = HintWindowClass();
        // The control can edit info, or refuse the hint with a result other than zero.
        bool canShow = hintControl_->Perform(CM_HINTSHOW, 0, reinterpret_cast<win::LPARAM>(&info)) == 0;
        if (canShow && OnShowHint) {
            OnShowHint(info.HintStr, canShow, info);
        }
        // The handlers above may have destroyed the control or cancelled the hint, so the pointer
        // is tested again.
        hintActive_ = canShow && hintControl_;
        if (hintActive_ && !info.HintStr.empty()) {
            if (!info.HintWindowClass) {
                info.HintWindowClass = HintWindowClass();
            }
            if (!hintWindow_ || &hintWindow_->ClassType() != info.HintWindowClass) {
                THintWindow* old = hintWindow_;
                // The new window is stored before the old one is deleted, so ControlDestroying,
                // which compares with hintWindow_, does not clear the new pointer.
                hintWindow_ = dynamic_cast<THintWindow*>(info.HintWindowClass->createComponent(this));
                delete old;
            }
            if (hintWindow_) {
                hintWindow_->SetColor(info.HintColor);
                win::RECT rect = hintWindow_->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
                rect = win::Moved(rect, info.HintPos.x, info.HintPos.y);
                // Converted to screen coordinates because HintMouseMessage compares this rectangle
                // with a screen point.
                const win::POINT topLeft = hintControl_->ClientToScreen({info.CursorRect.left, info.CursorRect.top});
                const win::POINT bottomRight =
                    hintControl_->ClientToScreen({info.CursorRect.right, info.CursorRect.bottom});
                hintCursorRect_ = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
                hintWindow_->ActivateHintData(rect, info.HintStr, info.HintData);
                // A positive ReshowTimeout runs this method again, so the text can be refreshed
                // while the mouse rests; otherwise the timer hides the hint.
                if (info.ReshowTimeout > 0) {
                    StartHintTimer(info.ReshowTimeout, HintTimer::Show);
                } else {
                    StartHintTimer(info.HideTimeout, HintTimer::Hide);
                }
                return;
            }
        }
    }
    // Reached when no hint was shown. The control can still ask for another try; if not, the whole
    // hint state is reset.
    if (info.ReshowTimeout > 0) {
        StartHintTimer(info.ReshowTimeout, HintTimer::Show);
    } else {
        CancelHint();
    }
}

void TApplication::ControlDestroying(TControl* control)
{
    // The pointers are dropped without sending the dying control another message, so it gets no
    // CM_MOUSELEAVE.
    if (control == hintControl_) {
        hintControl_ = nullptr;
        hintActive_ = false;
        StopHintTimer();
        HideHint();
    }
    if (control == mouseControl_) {
        mouseControl_ = nullptr;
    }
    if (control == hintWindow_) {
        hintWindow_ = nullptr;
    }
    if (control == mainForm_) {
        mainForm_ = nullptr;
    }
}

}  // namespace gui

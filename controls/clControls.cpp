/*
 * Implements the base window control with its own scroll bars, drag and drop, popup menus and
 * middle-button scrolling, along with the helpers these use. Messages enter through WndProc, go on
 * to Dispatch and the mouse and key methods, and after a button press end in StartMouseAction.
 * Handlers may destroy the control, so methods hold a TclObjectLinkHolder and test it before
 * touching members again. Scroll bar changes are first computed into each bar's data and then
 * applied by RecalcScrollBars. InitializeControls loads the cursors, and FinalizeControls ends the
 * shared settings controller.
 */
#include "controls/clControls.h"

#include "controls/clEntryPoints.h"
#include "controls/clListeners.h"
#include "controls/clObjectLinkHolder.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Frame.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/PopupMenu.h"
#include "platform/win/Cursor.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Paint.h"
#include "platform/win/Timers.h"

#include <algorithm>
#include <cstdlib>

namespace controls {

namespace {

// The next message of a modal loop: false on an error and on WM_QUIT, which goes back to the queue for
// the program's own loop.
bool NextModalMessage(win::MSG& msg)
{
    // GetMessage answers -1 on an error, 0 on WM_QUIT and a positive value otherwise, so the
    // result is tested for being above zero, not for being nonzero.
    const win::BOOL got = win::GetMessage(&msg, nullptr, 0, 0);
    if (got == 0) {
        win::PostQuitMessage(int(msg.wParam));
    }
    return got > 0;
}

}  // namespace

// Answers {-1, -1} when the system gives no position, which callers cannot tell from a real point
// on a monitor left of or above the primary one.
win::POINT clGetCursorScreenPos()
{
    win::POINT point{};
    if (!win::GetCursorPos(&point)) {
        return {-1, -1};
    }
    return point;
}

// Prefers the monitor nearest to the point. When the monitor entry points are absent or the query
// fails, the primary monitor's work area is used, whatever the point is.
win::RECT clGetWorkAreaAtPoint(win::POINT point)
{
    const TclEntryPoints& entries = clEntryPoints();
    if (entries.MonitorFromPoint && entries.GetMonitorInfo) {
        win::MONITORINFO info;
        if (entries.GetMonitorInfo(entries.MonitorFromPoint(point, win::MONITOR_DEFAULTTONEAREST), &info)) {
            return info.rcWork;
        }
    }
    win::RECT work{};
    win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Waits, with the capture on the window, until a press turns into a drag or ends. The result is 1
// when the pointer leaves the square around the start point, 0 when a mouse button is released,
// and 2 on Esc, on lost capture or when the message loop ends. With a threshold of 5 and a start
// at (100, 100) the square runs from 95 to 105 both ways.
int clRunDragDetectLoop(win::HWND window)
{
    const int threshold = gui::Mouse()->DragThreshold();
    const win::POINT center = clGetCursorScreenPos();
    const win::RECT square{center.x - threshold, center.y - threshold, center.x + threshold, center.y + threshold};
    win::SetCapture(window);
    int result = 2;
    for (;;) {
        // Dispatching a message can hand the capture to another window. The test runs before each
        // wait, so a loss is noticed once the message in hand is done.
        if (win::GetCapture() != window) {
            break;
        }
        win::MSG msg{};
        if (!NextModalMessage(msg)) {
            break;
        }
        bool done = false;
        switch (msg.message) {
        case win::WM_MOUSEMOVE:
            if (msg.hwnd == window) {
                // The message carries signed client coordinates, while the square is in screen
                // coordinates, so the point is converted before the test.
                win::POINT p{win::GET_X_LPARAM(msg.lParam), win::GET_Y_LPARAM(msg.lParam)};
                win::ClientToScreen(window, &p);
                if (!clRectContainsPoint(square, p)) {
                    result = 1;
                    done = true;
                }
            }
            break;
        case win::WM_LBUTTONUP:
        case win::WM_RBUTTONUP:
        case win::WM_MBUTTONUP:
            result = 0;
            done = true;
            break;
        case win::WM_KEYDOWN:
        case win::WM_KEYUP:
            if (msg.wParam == win::VK_ESCAPE) {
                result = 2;
                done = true;
            }
            break;
        default: break;
        }
        // The message that ends the wait is the control's too: a release inside the square is its click.
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
        if (done) {
            break;
        }
    }
    // Only a capture that is still this window's is released; one taken over during dispatch
    // belongs to its new holder.
    if (win::GetCapture() == window) {
        win::ReleaseCapture();
    }
    return result;
}

// Both axes must stay strictly below the threshold: with 5, a move of 4 is still within it and a
// move of 5 on either axis is not.
bool clWithinDragThreshold(win::POINT pressPoint, win::POINT point)
{
    const int threshold = gui::Mouse()->DragThreshold();
    return std::abs(point.x - pressPoint.x) < threshold && std::abs(point.y - pressPoint.y) < threshold;
}

// The high bit of the state means "down" and makes the signed value negative. This reads the key
// as it is now, not as it was when the current message was queued.
bool clCtrlKeyDown() { return win::GetAsyncKeyState(win::VK_CONTROL) < 0; }

// Double-click messages count as presses because the system sends them in place of the second
// button-down. Presses on the frame count the same as those in the client area.
bool clIsMouseDownMessage(win::UINT message)
{
    switch (message) {
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONDBLCLK:
    case win::WM_NCLBUTTONDOWN:
    case win::WM_NCLBUTTONDBLCLK:
    case win::WM_NCRBUTTONDOWN:
    case win::WM_NCRBUTTONDBLCLK:
    case win::WM_NCMBUTTONDOWN:
    case win::WM_NCMBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

// A window counts as its own ancestor. GetParent answers the owner of an owned popup window, so
// the walk also climbs from a popup to the window that owns it, which the IsChild test in
// clIsSameOrChildWindow does not do.
bool clIsAncestorWindow(win::HWND owner, win::HWND window)
{
    if (!owner) {
        return false;
    }
    for (win::HWND w = window; w; w = win::GetParent(w)) {
        if (w == owner) {
            return true;
        }
    }
    return false;
}

bool clIsSameOrChildWindow(win::HWND parent, win::HWND window)
{
    return parent && (parent == window || win::IsChild(parent, window));
}

bool clHasChildStyle(win::HWND window) { return (win::GetWindowLong(window, win::GWL_STYLE) & win::WS_CHILD) != 0; }

// A null window handle stands for the screen, so this also converts between client and screen
// coordinates.
win::POINT clMapPointBetweenWindows(win::HWND from, win::HWND to, win::POINT point)
{
    win::MapWindowPoints(from, to, &point, 1);
    return point;
}

win::RECT clMapRectBetweenWindows(win::HWND from, win::HWND to, const win::RECT& rect)
{
    const win::POINT topLeft = clMapPointBetweenWindows(from, to, {rect.left, rect.top});
    const win::POINT bottomRight = clMapPointBetweenWindows(from, to, {rect.right, rect.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// "&File" becomes "File" and "A && B" becomes "A & B", since the character after an ampersand is
// copied unseen. A lone ampersand at the end has nothing after it: "Save&" gives "Save", or
// "Save_" with lastAsUnderscore.
std::string clStripHotkeyPrefixes(const std::string& text, bool lastAsUnderscore)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result += text[i];
        } else if (i + 1 < text.size()) {
            result += text[++i];
        } else if (lastAsUnderscore) {
            result += '_';
        }
    }
    return result;
}

// Only these five states have a flag here; others in the set are dropped.
unsigned clShiftToMouseKeyFlags(gui::TShiftState shift)
{
    unsigned flags = 0;
    if (gui::Has(shift, gui::ssShift)) {
        flags |= win::MK_SHIFT;
    }
    if (gui::Has(shift, gui::ssCtrl)) {
        flags |= win::MK_CONTROL;
    }
    if (gui::Has(shift, gui::ssLeft)) {
        flags |= win::MK_LBUTTON;
    }
    if (gui::Has(shift, gui::ssRight)) {
        flags |= win::MK_RBUTTON;
    }
    if (gui::Has(shift, gui::ssMiddle)) {
        flags |= win::MK_MBUTTON;
    }
    return flags;
}

// Tells whether asking for the handle could succeed, without creating one. The question climbs the
// parent chain until an ancestor has a window, has a ParentWindow or is being destroyed. At the
// top only a form or frame can answer yes, and only while the application has a window of its own.
bool clCanAllocateHandle(gui::TWinControl* control)
{
    if (control->HandleAllocated()) {
        return true;
    }
    if (control->HasState(classes::csDestroying)) {
        return false;
    }
    if (control->ParentWindow()) {
        return true;
    }
    if (control->Parent()) {
        return clCanAllocateHandle(control->Parent());
    }
    const bool formOrFrame = dynamic_cast<gui::TCustomForm*>(control) || dynamic_cast<gui::TCustomFrame*>(control);
    return formOrFrame && gui::Application() && gui::Application()->Handle();
}

unsigned clDoubleClickTime() { return win::GetDoubleClickTime(); }

}  // namespace controls

// ------------------------------------------------------------------------------------------------------------
// Popup components

namespace controls {

// The library's own popup interface is asked before the framework's. False means that no menu took
// the request, which includes a framework menu whose AutoPopup is off.
bool clShowPopupMenu(gui::TControl* control, classes::TComponent* component, int x, int y)
{
    if (auto* popup = classes::Supports<IclPopupMenuIntf>(component)) {
        return popup->Popup(x, y);
    }
    if (auto* menu = classes::Supports<gui::IPopupMenu>(component); menu && menu->AutoPopup()) {
        // Set before Popup, so that the menu's handlers can already see which control it was
        // opened for.
        menu->SetPopupComponent(control);
        menu->Popup(x, y);
        return true;
    }
    return false;
}

// Asks in the same order as clShowPopupMenu but does not look at AutoPopup, so the shortcuts of a
// menu that does not open by itself still work.
bool clPopupMenuShortCut(classes::TComponent* component, win::WORD key, gui::TShiftState shift)
{
    if (auto* popup = classes::Supports<IclPopupMenuIntf>(component)) {
        return popup->IsShortCutKey(key, shift);
    }
    if (auto* menu = classes::Supports<gui::IPopupMenu>(component)) {
        return menu->IsShortCut(key, shift);
    }
    return false;
}

// ------------------------------------------------------------------------------------------------------------
// Settings controller and the unit's shared state

namespace {

// State shared by the whole unit. Once ended is set, clGetSettingsController creates no controller
// any more, so a control destroyed late cannot bring it back.
struct ControlsUnit {
    bool ended = false;
    std::unique_ptr<TclSettingsController> settings;
};

// A function-local static is built on the first call, so the state is ready however early that
// call comes.
ControlsUnit& ControlsState()
{
    static ControlsUnit unit;
    return unit;
}

}  // namespace

TclSettingsController::~TclSettingsController()
{
    if (window_) {
        win::DeallocateHWnd(window_);
    }
}

// Adding a control twice has no effect. The hidden window exists only while at least one control
// is listed; the first one creates it and DropControl frees it with the last.
void TclSettingsController::AddControl(TclControl* control)
{
    if (std::find(controls_.begin(), controls_.end(), control) != controls_.end()) {
        return;
    }
    controls_.push_back(control);
    if (!window_) {
        // Exceptions are handled inside the callback because they must not pass through the system
        // code that calls a window procedure.
        window_ = win::AllocateHWnd(
            [this](win::TMessage& message) { gui::RunHandlingExceptions(this, [&] { ProcessMessage(message); }); });
    }
}

void TclSettingsController::DropControl(TclControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    if (controls_.empty() && window_) {
        win::DeallocateHWnd(window_);
        window_ = nullptr;
    }
}

// A change of the non-client metrics can change the system's scroll bar sizes, so each listed
// control that has a window is told to measure again. The message then gets its default handling
// as well.
void TclSettingsController::ProcessMessage(win::TMessage& message)
{
    if (message.Msg == win::WM_SETTINGCHANGE && message.WParam == win::SPI_SETNONCLIENTMETRICS) {
        clTellListeners(controls_, false, [](TclControl* control) {
            if (control->HandleAllocated()) {
                win::SendNotifyMessage(control->Handle(), CM_CLUPDATESCROLLBARSIZES, 0, 0);
            }
        });
    }
    message.Result = win::DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
}

// Creates the controller on first use and answers null after FinalizeControls, so callers must
// test the result.
TclSettingsController* clGetSettingsController()
{
    ControlsUnit& unit = ControlsState();
    if (unit.ended) {
        return nullptr;
    }
    if (!unit.settings) {
        unit.settings = std::make_unique<TclSettingsController>();
    }
    return unit.settings.get();
}

// ------------------------------------------------------------------------------------------------------------
// TclControlScrollBar and TclSizeGrip

TclControlScrollBar::TclControlScrollBar() : TclScrollBar(nullptr)
{
    // The bar has no component owner, because TclControl holds it in a unique_ptr. It starts
    // hidden and is shown by ApplyData once the computed data asks for it.
    SetColor(gui::clBtnFace);
    SetControlStyle((ControlStyle() & ~gui::csFramed) | gui::csNoDesignVisible);
    SetTabStop(false);
    SetVisible(false);
}

const classes::TClassInfo& TclControlScrollBar::StaticClass()
{
    static const classes::TClassInfo info("TclControlScrollBar", &TclScrollBar::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// Copies the computed data to the real bar. When SetScrollBarInfo finds the bar unneeded it leaves
// the range fields alone, so the values of the last needed state are applied again here.
void TclControlScrollBar::ApplyData()
{
    ApplyScrollParams(data_.Min, data_.Max, data_.Position, data_.PageSize, Visible());
    SetSmallChange(data_.SmallChange);
    SetLargeChange(data_.LargeChange);
    SetEnabled(data_.Enabled);
    // Visibility changes last, so the bar already has its new range when it appears. The message
    // is performed directly to have the showing change handled within this call.
    if (Visible() != data_.Visible) {
        SetVisible(data_.Visible);
        Perform(gui::CM_SHOWINGCHANGED, 0, 0);
    }
}

// A TclControl parent is focused only if it agrees through FocusOnScrollBarClick; another kind of
// parent just has to be able to take the focus.
void TclControlScrollBar::FocusParent()
{
    if (auto* control = dynamic_cast<TclControl*>(Parent())) {
        if (control->FocusOnScrollBarClick() && control->CanFocus()) {
            control->SetFocus();
        }
    } else if (Parent() && Parent()->CanFocus()) {
        Parent()->SetFocus();
    }
}

void TclControlScrollBar::Dispatch(win::TMessage& message)
{
    // A nonzero answer claims the mouse for the bar at design time, so that it can be scrolled
    // there too.
    if (message.Msg == gui::CM_DESIGNHITTEST) {
        message.Result = 1;
        return;
    }
    TclScrollBar::Dispatch(message);
}

void TclControlScrollBar::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    // Focusing the parent runs focus handlers, and these may destroy the parent together with this
    // bar.
    const TclObjectLinkHolder alive(this);
    if (button == gui::mbLeft) {
        FocusParent();
    }
    if (alive) {
        TclScrollBar::MouseDown(button, shift, x, y);
    }
}

TclSizeGrip::TclSizeGrip() : TCustomControl(nullptr)
{
    SetColor(gui::clBtnFace);
    SetControlStyle(ControlStyle() | gui::csNoDesignVisible);
    // The grip has its own look and feel, which CreateScrollBars later subordinates to the
    // control's, so it follows the control's painter.
    lookAndFeel_ = std::make_unique<TclLookAndFeel>(this);
    lookAndFeel_->OnChanged =
        rtl::Method<void(TclLookAndFeel*, TclLookAndFeelValues)>::Of<&TclSizeGrip::LookAndFeelChanged>(this);
}

TclSizeGrip::~TclSizeGrip() = default;

const classes::TClassInfo& TclSizeGrip::StaticClass()
{
    static const classes::TClassInfo info("TclSizeGrip", &TCustomControl::StaticClass(), [](classes::TClassInfo&) {});
    return info;
}

void TclSizeGrip::Dispatch(win::TMessage& message)
{
    // Paint fills the whole client area, so erasing first would only add flicker. The answer 1
    // says the background is done.
    if (message.Msg == win::WM_ERASEBKGND) {
        message.Result = 1;
        return;
    }
    TCustomControl::Dispatch(message);
}

void TclSizeGrip::Paint()
{
    Canvas()->Brush()->SetColor(lookAndFeel_->GetActivePainter()->WindowBackColor());
    Canvas()->FillRect(ClientRect());
}

// ------------------------------------------------------------------------------------------------------------
// TclControl

namespace {

// The default factory handed out by DragDropHandlerClass. The object belongs to the caller, which
// keeps it in dragAndDropObject_.
TclDragAndDropObject* MakeDragAndDropObject(TclControl* control) { return new TclDragAndDropObject(control); }

// The framework's left-button-down state while a press is dispatched past the framework's own drag start.
class LeftButtonDownScope {
public:
    // Keeps a reference to the holder, not a copy, so the holder must be declared before this
    // scope and outlive it, as in WndProc.
    LeftButtonDownScope(gui::TControl* control, const TclObjectLinkHolder& alive) : control_(control), alive_(alive)
    {
        control_->SetControlState(control_->ControlState() | gui::csLButtonDown);
    }
    ~LeftButtonDownScope()
    {
        // The dispatched press may have destroyed the control, in which case there is no state
        // left to clear.
        if (alive_) {
            control_->SetControlState(control_->ControlState() & ~gui::csLButtonDown);
        }
    }

private:
    gui::TControl* control_;
    const TclObjectLinkHolder& alive_;
};

}  // namespace

// What the descendant answers (its drag image, its scroll bars) is asked when the window is made.
TclControl::TclControl(classes::TComponent* owner, const TclControlParts& parts) : TCustomControl(owner), parts_(parts)
{
    clCanvas_ = std::make_unique<TclCanvas>(Canvas());
    // Remembered because MouseMove changes Cursor() with the pointer's position; this is the
    // cursor the control has apart from such changes.
    defaultCursor_ = Cursor();
    lookAndFeel_ = std::make_unique<TclLookAndFeel>(this);
    lookAndFeel_->OnChanged =
        rtl::Method<void(TclLookAndFeel*, TclLookAndFeelValues)>::Of<&TclControl::HandleOwnLookAndFeelChange>(this);
    SetTabStop(parts_.defaultTabStop);
    SetParentBackground(true);
}

TclControl::~TclControl()
{
    // A framework drag still running from this control is cancelled first, while the members its
    // handlers may use are still there.
    if (Dragging()) {
        EndDrag(false);
    }
    // The current drag object is dropped if this control is its source, so that a later WM_PAINT
    // elsewhere does not use it.
    if (clCurrentDragObject() && gui::DragControl() == this) {
        clSetCurrentDragObject(nullptr);
    }
    // Also takes the control off the settings controller's list, which holds plain pointers.
    DestroyScrollBars();
    fontListeners_.clear();
    dragAndDropObject_.reset();
    // The methods still on the call stack hold a TclObjectLinkHolder for this control and rely on
    // this step to learn that it is gone.
    clInvalidateObjectLinks(this);
}

const classes::TClassInfo& TclControl::StaticClass()
{
    static const classes::TClassInfo info("TclControl", &TCustomControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclControl>(c).Property("FocusOnClick", &TclControl::FocusOnClick,
                                                      &TclControl::SetFocusOnClick).Default(1);
    });
    return info;
}

// --- overridable operations ---

bool TclControl::ShowPopupMenuAt(classes::TComponent* component, int x, int y)
{
    return clShowPopupMenu(this, component, x, y);
}

void TclControl::NotifyDesignerModified()
{
    // Controls are designed nowhere in this system: no designer listens.
}

// Called from WndProc after the press has been handled. A left press becomes a framework drag only
// if automatic dragging is on, the handlers left the capture in place and the library's own drag
// and drop is not running.
void TclControl::StartMouseAction(gui::TMouseButton button, int x, int y)
{
    if (button == gui::mbLeft && DragMode() == gui::dmAutomatic && MouseCapture() &&
        (!InDesignMode() || DesignDragAllowedAt(x, y)) && NoDragAndDropRunning()) {
        const TclObjectLinkHolder guard(this);
        // The wait loop dispatches messages, so the control may be gone when it returns. The
        // pointer has already left the threshold square by then, so the drag is begun at once.
        if (clRunDragDetectLoop(Handle()) == 1 && guard) {
            BeginDrag(true, -1);
        }
    } else if (button == gui::mbMiddle) {
        RunMiddleButtonScroll();
    }
}

// The grip is raised last and so ends on top of the two bars. Parts that do not exist are passed
// over.
void TclControl::RaiseScrollBars()
{
    for (gui::TControl* part : {static_cast<gui::TControl*>(hScrollBar_.get()),
                                static_cast<gui::TControl*>(vScrollBar_.get()),
                                static_cast<gui::TControl*>(sizeGrip_.get())}) {
        if (part) {
            part->BringToFront();
        }
    }
}

// Ends a press on button release: a running drag and drop is finished as accepted, and then the
// capture object is let go.
void TclControl::FinishMouseActions()
{
    FinishDragAndDrop(true);
    SetMouseCaptureObject(nullptr);
}

bool TclControl::TakesFocusOnClick() { return !InDesignMode() && focusOnClick_ && DefaultTabStop() && CanFocus(); }

int TclControl::CurrentBorderWidth() { return borderStyle_ == 0 ? 0 : ActivePainter()->BorderWidth(); }

// An explicitly set rectangle wins. Otherwise the window's client area is used, or the control's
// size as long as there is no window, so layout can be computed before the handle exists.
win::RECT TclControl::ClientBoundsRect()
{
    if (!clRectIsZero(clientBounds_)) {
        return clientBounds_;
    }
    if (HandleAllocated()) {
        return ClientRect();
    }
    return {0, 0, Width(), Height()};
}

// What is left for the content inside the border and the visible bars. A 200 by 100 client with a
// border of 2 and bars 17 thick gives {2, 2, 181, 81}. While the bars are being computed the
// getters answer the trial visibility, so the result follows each pass.
win::RECT TclControl::InnerClientRect()
{
    const int border = CurrentBorderWidth();
    win::RECT r = clRectExpand(ClientBoundsRect(), -border, -border);
    if (GetHScrollBarVisible()) {
        r.bottom -= hScrollBar_->Height();
    }
    if (GetVScrollBarVisible()) {
        r.right -= vScrollBar_->Width();
    }
    return r;
}

// The wheel scrolls vertically, and only while the vertical bar shows; DoMouseWheel leaves the
// message unhandled otherwise.
TclWheelScrollKind TclControl::WheelScrollKind() { return GetVScrollBarVisible() ? wskVertical : wskNone; }

// Null is ruled out first, because the parts are null too while there are no bars and would
// compare equal.
bool TclControl::IsScrollPart(gui::TControl* control) const
{
    return control && (control == hScrollBar_.get() || control == vScrollBar_.get() || control == sizeGrip_.get());
}

// The inner rectangle already leaves out the visible bars, so this bar starts right at its bottom
// edge: with the inner area {2, 2, 181, 81} and a height of 17 it takes {2, 81, 181, 98}.
win::RECT TclControl::HScrollBarBounds()
{
    const win::RECT inner = InnerClientRect();
    return {inner.left, inner.bottom, inner.right, inner.bottom + hScrollBar_->Height()};
}

// Taken from where the two bars stand, not from the inner area, so both must be placed before this
// is asked.
win::RECT TclControl::SizeGripBounds()
{
    return {vScrollBar_->Left(), hScrollBar_->Top(), vScrollBar_->Left() + vScrollBar_->Width(),
            hScrollBar_->Top() + hScrollBar_->Height()};
}

win::RECT TclControl::VScrollBarBounds()
{
    const win::RECT inner = InnerClientRect();
    return {inner.right, inner.top, inner.right + vScrollBar_->Width(), inner.bottom};
}

// The three parts are created and destroyed together, so a null horizontal bar means there are
// none. The grip comes last because its place follows from the bars'.
void TclControl::LayoutScrollBars()
{
    if (!hScrollBar_) {
        return;
    }
    if (hScrollBar_->Visible()) {
        hScrollBar_->SetBoundsRect(HScrollBarBounds());
    }
    if (vScrollBar_->Visible()) {
        vScrollBar_->SetBoundsRect(VScrollBarBounds());
    }
    if (sizeGrip_->Visible()) {
        sizeGrip_->SetBoundsRect(SizeGripBounds());
    }
}

void TclControl::RefreshScrollBars()
{
    if (!hScrollBar_) {
        return;
    }
    for (gui::TControl* part : {static_cast<gui::TControl*>(hScrollBar_.get()),
                                static_cast<gui::TControl*>(vScrollBar_.get()),
                                static_cast<gui::TControl*>(sizeGrip_.get())}) {
        if (part->Visible()) {
            part->Invalidate();
        }
    }
}

TclDragAndDropObjectFactory TclControl::DragDropHandlerClass() { return &MakeDragAndDropObject; }

// Makes a new list, despite the name. The caller owns it; GetDragImages keeps it in
// dragImageList_.
gui::TDragImageList* TclControl::DragImageListClass() { return new TclDragImageList(nullptr); }

void TclControl::BuildDragImage(gui::TDragImageList* list)
{
    const win::POINT extent = DragImageExtent();
    list->SetWidth(extent.x);
    list->SetHeight(extent.y);
    // With an empty extent the list gets no image, and GetDragImages then answers null.
    if (extent.x == 0 || extent.y == 0) {
        return;
    }
    gui::TBitmap bitmap;
    bitmap.SetWidth(extent.x);
    bitmap.SetHeight(extent.y);
    TclCanvas canvas(bitmap.Canvas());
    PaintDragImage(canvas, {0, 0, extent.x, extent.y});
    // Pixels in the bitmap's transparent color are masked out, so PaintDragImage decides the
    // visible shape by what it leaves in that color.
    list->AddMasked(&bitmap, bitmap.TransparentColor());
}

// Being able to take the focus is not enough: the form around the control must be focusable,
// enabled and visible too. A control outside a form passes.
bool TclControl::FocusReachable()
{
    if (!CanFocus()) {
        return false;
    }
    gui::TCustomForm* form = gui::GetParentForm(this);
    return !form || (form->CanFocus() && form->Enabled() && form->Visible());
}

bool TclControl::DragStartAllowedAt(int x, int y)
{
    return DragMode() == gui::dmManual || InsideDragDetectArea({x, y});
}

// Ends the press without finishing a drag and drop; cancelling the mode and dropping to ddsNone
// outside FinishDragAndDrop both come here.
void TclControl::ReleaseMouseAction()
{
    mouseButtonPressed_ = false;
    SetMouseCaptureObject(nullptr);
}

void TclControl::NotifyFocusChanged()
{
    if (OnFocusChanged) {
        OnFocusChanged(this);
    }
}

void TclControl::BroadcastFontChange()
{
    // A listener may destroy the control, so the repaint is asked for only if it is still there.
    const TclObjectLinkHolder alive(this);
    clTellListeners(fontListeners_, false, [this](IclFontListener* listener) { listener->FontChanged(this, Font()); });
    if (alive) {
        Invalidate();
    }
}

gui::TDragControlObject* TclControl::DragControlObjectClass() { return new TclDragControlObject(this); }

void TclControl::NotifyMouseEnter(gui::TControl* control)
{
    if (OnMouseEnter) {
        OnMouseEnter(this, control);
    }
}

void TclControl::NotifyMouseLeave(gui::TControl* control)
{
    if (OnMouseLeave) {
        OnMouseLeave(this, control);
    }
}

// --- drag and drop ---

TclDragAndDropObject* TclControl::ActiveDragDropHandler()
{
    // Created on first use and kept through one drag and drop; FinishDragAndDrop frees it, so the
    // next one starts with a new object.
    if (!dragAndDropObject_) {
        dragAndDropObject_.reset(DragDropHandlerClass()(this));
    }
    return dragAndDropObject_.get();
}

// Going back to ddsNone also lets the press go, except inside FinishDragAndDrop, where
// CloseDragAndDrop frees the capture itself and a drag that was only starting keeps it.
void TclControl::SetDragAndDropState(TclDragAndDropState value)
{
    if (value == dragAndDropState_) {
        return;
    }
    dragAndDropState_ = value;
    if (value == ddsNone && !finishingDragAndDrop_) {
        ReleaseMouseAction();
    }
}

// Turns a pending or immediate start into a running drag and drop. The screen cursor is saved here
// for CloseDragAndDrop to restore, so the two must stay paired.
void TclControl::OpenDragAndDrop()
{
    ActiveDragDropHandler()->Init();
    SetMouseCapture(true);
    savedScreenCursor_ = gui::Screen()->Cursor();
    SetDragAndDropState(ddsInProcess);
}

void TclControl::TrackDragAndDrop(win::POINT point)
{
    bool accepted = false;
    ActiveDragDropHandler()->DoTrack(point, accepted);
}

void TclControl::CloseDragAndDrop(bool accepted)
{
    // The state is reset before the capture is released, so whatever the loss of capture sets off
    // already sees no drag and drop running. The object's DoFinish comes last, with cursor and
    // capture restored.
    SetDragAndDropState(ddsNone);
    gui::Screen()->SetCursor(savedScreenCursor_);
    SetMouseCapture(false);
    SetMouseCaptureObject(nullptr);
    ActiveDragDropHandler()->DoFinish(accepted);
}

// Ends a drag and drop in any state: a running one is closed with the accepted result, one that
// was only starting just drops its state. Either way the object is freed, and a new one is made
// when next asked for.
void TclControl::FinishDragAndDrop(bool accepted)
{
    // Closing releases the capture and calls out to the object, which can lead back here, for
    // instance through WM_CANCELMODE. The inner call does nothing, and the outer one completes the
    // work.
    if (finishingDragAndDrop_) {
        return;
    }
    finishingDragAndDrop_ = true;
    if (dragAndDropState_ == ddsInProcess) {
        CloseDragAndDrop(accepted);
    } else {
        SetDragAndDropState(ddsNone);
    }
    finishingDragAndDrop_ = false;
    dragAndDropObject_.reset();
}

gui::TDragImageList* TclControl::GetDragImages()
{
    // The image list is built once and reused until DoEndDrag drops it, so each drag gets a
    // picture of the current content. A list that stayed empty counts as no image.
    if (!ShowsDragImage()) {
        return nullptr;
    }
    if (!dragImageList_) {
        dragImageList_.reset(DragImageListClass());
        BuildDragImage(dragImageList_.get());
    }
    return dragImageList_->Count() > 0 ? dragImageList_.get() : nullptr;
}

void TclControl::DoStartDrag(gui::TDragObject*& dragObject)
{
    // Pending painting is done first, so the control is up to date on the screen before a drag
    // image covers it.
    Update();
    TCustomControl::DoStartDrag(dragObject);
    // A drag object supplied by the framework's handling is kept; the control makes its own only
    // when there is none.
    if (!dragObject) {
        dragObject = DragControlObjectClass();
    }
    // A refused object is freed here, and the caller's pointer is cleared so that the freed object
    // is not used.
    if (!KeepsDragObject(dragObject)) {
        delete dragObject;
        dragObject = nullptr;
        // However the drag was started, it does not start now.
        gui::CancelDrag();
    }
}

void TclControl::DoEndDrag(classes::TObject* target, int x, int y)
{
    TCustomControl::DoEndDrag(target, x, y);
    dragImageList_.reset();
}

void TclControl::DragOver(classes::TObject* source, int x, int y, gui::TDragState state, bool& accept)
{
    // Recorded before the handlers run, so that painting they cause can hide the drag image
    // through WM_PAINT. Leaving the control clears it.
    clSetCurrentDragObject(state == gui::dsDragLeave ? nullptr : gui::DragObject());
    TCustomControl::DragOver(source, x, y, state, accept);
}

// --- properties ---

void TclControl::SetBorderStyle(int value)
{
    if (value != borderStyle_) {
        borderStyle_ = value;
        // The border takes part in InnerClientRect, so a new style changes the room for content
        // and bars.
        BoundsChanged();
        Invalidate();
    }
}

void TclControl::SetScrollBars(TclScrollStyle value)
{
    if (value != scrollBars_) {
        scrollBars_ = value;
        RecalcScrollBars();
    }
}

bool TclControl::GetHScrollBarVisible() const
{
    // During a computation the answer is the trial visibility in the bar's data, not what the
    // screen shows. InnerClientRect depends on this to shrink as a pass finds a bar necessary.
    if (!hScrollBar_) {
        return false;
    }
    return scrollBarsCalculating_ ? hScrollBar_->ScrollData().Visible : hScrollBar_->Visible();
}

bool TclControl::GetVScrollBarVisible() const
{
    if (!vScrollBar_) {
        return false;
    }
    return scrollBarsCalculating_ ? vScrollBar_->ScrollData().Visible : vScrollBar_->Visible();
}

void TclControl::SetPopupMenu(classes::TComponent* value)
{
    // A component with neither popup interface is treated as null, so assigning one clears the
    // menu.
    if (value && !classes::Supports<gui::IPopupMenu>(value) && !classes::Supports<IclPopupMenuIntf>(value)) {
        value = nullptr;
    }
    if (value == popupComponent_) {
        return;
    }
    // The free notification moves with the pointer, so that Notification can clear popupComponent_
    // when the menu is destroyed first.
    if (popupComponent_) {
        popupComponent_->RemoveFreeNotification(this);
    }
    popupComponent_ = value;
    if (value) {
        value->FreeNotification(this);
    }
    // The framework pops up only a framework menu itself.
    TCustomControl::SetPopupMenu(classes::Supports<gui::IPopupMenu>(value) ? value : nullptr);
}

// Hands the mouse capture from one object to another. The old object is told of its loss while
// captureObject_ still points to it; then the window's capture is set or released to match the new
// value.
void TclControl::SetMouseCaptureObject(classes::TObject* value)
{
    if (value == captureObject_) {
        return;
    }
    const bool hadCapture = MouseCapture();
    if (auto* old = classes::Supports<IclCaptureObjectIntf>(captureObject_)) {
        old->CaptureLost();
    }
    captureObject_ = value;
    SetMouseCapture(value != nullptr);
    // Losing the capture while a drag and drop is only starting cancels it. Handling WM_CANCELMODE
    // calls this method again with null, which by then is the current value, so the nesting stops
    // there.
    if (hadCapture && !MouseCapture() && dragAndDropState_ == ddsStarting && HandleAllocated()) {
        Perform(win::WM_CANCELMODE, 0, 0);
    }
}

void TclControl::RemoveFontListener(IclFontListener* listener)
{
    fontListeners_.erase(std::remove(fontListeners_.begin(), fontListeners_.end(), listener), fontListeners_.end());
}

// Asks this control's menu first and then those of its ancestors, nearest first. Parents that are
// not TclControls are skipped, but the climb goes on past them.
bool TclControl::IsPopupMenuShortCut(win::WORD key, gui::TShiftState shift)
{
    if (InDesignMode()) {
        return false;
    }
    for (gui::TControl* control = this; control; control = control->Parent()) {
        if (auto* clControl = dynamic_cast<TclControl*>(control);
            clControl && clPopupMenuShortCut(clControl->PopupMenu(), key, shift)) {
            return true;
        }
    }
    return false;
}

// True means the key is used up and Dispatch must not pass it to the framework. Popup shortcuts
// are tried first, so they work even during a drag and drop.
bool TclControl::TakesKeyBeforeFramework(win::TMessage& message)
{
    if (message.Msg != gui::CN_KEYDOWN && message.Msg != gui::CN_SYSKEYDOWN) {
        return false;
    }
    if (IsPopupMenuShortCut(win::WORD(message.WParam), gui::KeyDataToShiftState(message.LParam))) {
        message.Result = 1;
        return true;
    }
    // System keys are not part of this: CN_SYSKEYDOWN goes on to the framework even while
    // dragging.
    if (message.Msg == gui::CN_KEYDOWN && !NoDragAndDropRunning()) {
        // Drag-and-drop swallows every key; Esc still reaches KeyDown and ends it.
        message.Result = 1;
        // Sent as a plain WM_KEYDOWN because the CN_KEYDOWN itself is reported as handled and so
        // would not reach KeyDown.
        if (message.WParam == win::VK_ESCAPE && HandleAllocated()) {
            win::SendMessage(Handle(), win::WM_KEYDOWN, message.WParam, message.LParam);
        }
        return true;
    }
    return false;
}

void TclControl::InvalidateArea(const win::RECT& rect)
{
    if (HandleAllocated()) {
        win::InvalidateRect(Handle(), &rect, win::TRUE);
    }
}

void TclControl::RepaintWithChildren()
{
    if (HandleAllocated()) {
        // Only marks the areas as invalid, without erasing; the painting comes with the next
        // WM_PAINT of each window.
        win::RedrawWindow(Handle(), nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_NOERASE | win::RDW_ALLCHILDREN);
    }
}

// --- scroll bars ---

void TclControl::CreateScrollBars()
{
    // Calling this again is harmless: existing bars are kept. All three parts are made together,
    // which lets the other methods test the horizontal bar alone.
    if (!UsesScrollBars() || hScrollBar_) {
        return;
    }
    hScrollBar_ = std::make_unique<TclControlScrollBar>();
    hScrollBar_->SetKind(gui::sbHorizontal);
    vScrollBar_ = std::make_unique<TclControlScrollBar>();
    vScrollBar_->SetKind(gui::sbVertical);
    sizeGrip_ = std::make_unique<TclSizeGrip>();
    sizeGrip_->SetVisible(false);
    for (TclControlScrollBar* bar : {hScrollBar_.get(), vScrollBar_.get()}) {
        // Both bars share one handler, and RelayScrollEvent tells them apart by the sender.
        bar->OnScroll = TclScrollEvent::Of<&TclControl::RelayScrollEvent>(this);
        // With the control's look and feel as master, a change of the control's style reaches the
        // bars as well.
        bar->LookAndFeel()->ChangeMaster(lookAndFeel_.get());
        bar->SetControlStyle(bar->ControlStyle() | gui::csReplicatable);
    }
    sizeGrip_->LookAndFeel()->ChangeMaster(lookAndFeel_.get());
    sizeGrip_->SetControlStyle(sizeGrip_->ControlStyle() | gui::csReplicatable);
    UpdateScrollBarSizes();
    // After the unit has ended there is no controller, and the bars then do without notice of
    // changed system metrics.
    if (TclSettingsController* settings = clGetSettingsController()) {
        settings->AddControl(this);
    }
}

void TclControl::DestroyScrollBars()
{
    if (!hScrollBar_) {
        return;
    }
    // The getter answers null once the unit has ended, so a controller that still exists at that
    // point is reached through the shared state instead.
    if (TclSettingsController* settings = clGetSettingsController()) {
        settings->DropControl(this);
    } else if (ControlsState().settings) {
        ControlsState().settings->DropControl(this);
    }
    sizeGrip_.reset();
    vScrollBar_.reset();
    hScrollBar_.reset();
}

// Brings the existence of the bars in line with what UsesScrollBars answers now. Attaching them
// needs a window, so without one it is left to CreateWnd.
void TclControl::UpdateScrollBarsPresence()
{
    if (UsesScrollBars()) {
        CreateScrollBars();
        if (HandleAllocated()) {
            AttachScrollBars();
        }
    } else {
        DestroyScrollBars();
    }
}

void TclControl::ParentScrollBars()
{
    if (!hScrollBar_) {
        return;
    }
    hScrollBar_->SetParent(this);
    vScrollBar_->SetParent(this);
    sizeGrip_->SetParent(this);
}

void TclControl::RelayScrollEvent(classes::TObject* sender, TclScrollCode code, int& position)
{
    // The position is passed on by reference, so a change HandleScroll makes to it gets back to
    // the bar.
    HandleScroll(sender == hScrollBar_.get() ? clHorzBar : clVertBar, code, position);
}

// Records what a bar should look like without touching the bar itself; RecalcScrollBars applies it
// later. The bar is unneeded if the page covers the whole range, the range is empty or the
// position lies below it. Then it is hidden, or shown disabled when hiding is not allowed.
void TclControl::SetScrollBarInfo(int kind, int min, int max, int step, int page, int position, bool allowShow,
                                  bool allowHide)
{
    TclControlScrollBar* bar = kind == clHorzBar ? hScrollBar_.get() : vScrollBar_.get();
    if (!bar) {
        return;
    }
    // A client smaller than the bars leaves no page rather than a negative one.
    page = std::max(page, 0);
    TclControlScrollBar::Data& data = bar->ScrollData();
    // The control's own scroll bar setting overrules the caller: a kind it does not include stays
    // hidden even with allowHide off.
    const bool kindShown = kind == clHorzBar ? (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth)
                                             : (scrollBars_ == ssVertical || scrollBars_ == ssBoth);
    data.AllowShow = allowShow && kindShown;
    data.AllowHide = allowHide;
    data.Visible = false;
    if (!data.AllowShow) {
        return;
    }
    // Max is inclusive, hence the + 1: for 0 to 99 a page of 100 fits and one of 99 needs the bar.
    // The sum is done in 64 bits because a range from 0 to the largest int would overflow an int.
    if (max < min || std::int64_t{page} >= std::int64_t{max} - min + 1 || position < min) {
        if (allowHide) {
            data.Visible = false;
        } else {
            data.Visible = true;
            data.Enabled = false;
        }
        return;
    }
    data.Min = min;
    data.Max = max;
    data.Position = position;
    data.PageSize = page;
    data.SmallChange = std::int16_t(step);
    data.LargeChange = std::int16_t(page);
    data.Visible = true;
    data.Enabled = true;
}

// Finds which bars are needed when each takes room from the other. Take a content of 95 by 90 in a
// 100 by 80 client, bars 17 thick and pages taken from InnerClientRect. Pass one needs only the
// vertical bar. Pass two has a width of 83 and needs the horizontal one too. Pass three changes
// nothing and ends the loop.
void TclControl::ComputeUntilStable()
{
    TclControlScrollBar::Data& h = hScrollBar_->ScrollData();
    TclControlScrollBar::Data& v = vScrollBar_->ScrollData();
    // From here until it is cleared below, the visibility getters answer the trial values that the
    // passes write.
    scrollBarsCalculating_ = true;
    h.Visible = false;
    v.Visible = false;
    for (;;) {
        const bool hBefore = h.Visible;
        const bool vBefore = v.Visible;
        ComputeScrollBarParams();
        // The loop has no other way out, so ComputeScrollBarParams must settle for a given size.
        if (h.Visible == hBefore && v.Visible == vBefore) {
            break;
        }
    }
    // Two bars can each be needed only because the other one takes room. This is checked only when
    // both are enabled and both may be hidden.
    if (h.Visible && v.Visible && h.Enabled && v.Enabled && h.AllowHide && v.AllowHide && MayDropScrollBar(clHorzBar) &&
        MayDropScrollBar(clVertBar)) {
        // Each page plus the other bar's thickness covering the whole range: without both bars all fits.
        const bool hDroppable = std::int64_t{h.PageSize} + vScrollBar_->Width() >= std::int64_t{h.Max} - h.Min + 1;
        const bool vDroppable = std::int64_t{v.PageSize} + hScrollBar_->Height() >= std::int64_t{v.Max} - v.Min + 1;
        if (hDroppable && vDroppable) {
            // With a range of 0 to 99, a page of 83 and bars 17 thick, the widened page is 100 and
            // covers the range, so each call marks its bar as hidden.
            const int hThickness = hScrollBar_->Height();
            const int vThickness = vScrollBar_->Width();
            SetScrollBarInfo(clHorzBar, h.Min, h.Max, h.SmallChange, h.PageSize + vThickness, h.Position, true,
                             true);
            SetScrollBarInfo(clVertBar, v.Min, v.Max, v.SmallChange, v.PageSize + hThickness, v.Position, true,
                             true);
        }
    }
    scrollBarsCalculating_ = false;
}

// Computes the bars, applies the result and lays them out. A changed visibility changes the client
// area, and BoundsChanged can lead back into this method. The outermost call therefore remembers
// how the bars stood at the start, so that nested calls can recognise an endless flip.
void TclControl::RecalcScrollBars()
{
    if (!hScrollBar_) {
        return;
    }
    // While locked, requests are only noted; UnlockScrollBars makes up for them with a single
    // call.
    if (scrollBarsLock_ > 0) {
        scrollBarsUpdatePending_ = true;
        return;
    }
    const bool outermost = !scrollBarsUpdating_;
    if (outermost) {
        savedHVisible_ = hScrollBar_->Visible();
        savedVVisible_ = vScrollBar_->Visible();
    }
    const bool wasUpdating = scrollBarsUpdating_;
    scrollBarsUpdating_ = true;
    const bool hBefore = hScrollBar_->Visible();
    const bool vBefore = vScrollBar_->Visible();
    if (!scrollBarsStable_ && !scrollBarsCalculating_) {
        ComputeUntilStable();
        TclControlScrollBar::Data& h = hScrollBar_->ScrollData();
        TclControlScrollBar::Data& v = vScrollBar_->ScrollData();
        // Say a bar was hidden at the start, was shown by the outermost call, and the nested
        // computation now wants it hidden again. Applying that would repeat without end, so the
        // bar stays visible but disabled, and the stable flag stops further computing until the
        // outermost call returns.
        if (!outermost && h.Visible == savedHVisible_ && v.Visible == savedVVisible_) {
            // Back where the outermost update started: the bar that would flip stays, shown disabled.
            scrollBarsStable_ = true;
            for (TclControlScrollBar* bar : {hScrollBar_.get(), vScrollBar_.get()}) {
                if (bar->Visible() != bar->ScrollData().Visible) {
                    bar->ScrollData().Visible = true;
                    bar->ScrollData().Enabled = false;
                }
                bar->ApplyData();
            }
        } else {
            hScrollBar_->ApplyData();
            vScrollBar_->ApplyData();
        }
    }
    // A change of visibility goes through BoundsChanged; placing the parts directly is for the
    // case in which the client area kept its shape.
    if (hScrollBar_->Visible() != hBefore || vScrollBar_->Visible() != vBefore) {
        BoundsChanged();
    } else {
        // The grip fills the corner between the bars, so it shows only when both do.
        sizeGrip_->SetVisible(hScrollBar_->Visible() && vScrollBar_->Visible());
        LayoutScrollBars();
        if (ScrollBarsAboveChildren()) {
            RaiseScrollBars();
        }
    }
    // Restores the value found on entry, so a nested call does not end the outermost call's
    // update.
    scrollBarsUpdating_ = wasUpdating;
    if (outermost) {
        scrollBarsStable_ = false;
    }
}

// Acts only when the last lock goes and a request came in meanwhile. An unlock without a lock
// changes nothing.
void TclControl::UnlockScrollBars()
{
    if (scrollBarsLock_ > 0 && --scrollBarsLock_ == 0 && scrollBarsUpdatePending_) {
        scrollBarsUpdatePending_ = false;
        RecalcScrollBars();
    }
}

// Takes the thickness of both bars from the system and triggers a new layout only when one of them
// differs. It is reached from a posted message after each WM_NCCALCSIZE, so the early return
// matters.
void TclControl::UpdateScrollBarSizes()
{
    if (!hScrollBar_) {
        return;
    }
    const int height = win::GetSystemMetrics(win::SM_CYHSCROLL);
    const int width = win::GetSystemMetrics(win::SM_CXVSCROLL);
    if (hScrollBar_->Height() == height && vScrollBar_->Width() == width) {
        return;
    }
    hScrollBar_->SetHeight(height);
    vScrollBar_->SetWidth(width);
    BoundsChanged();
}

// Scrolls one line, as a click on a bar's arrow would. Left and up share scLineUp, right and down
// scLineDown, and the bar kind tells them apart. A control without bars takes part if
// ScrollsWithoutBars allows the direction; the position then starts at 0.
void TclControl::ScrollContent(TclScrollDirection direction)
{
    if (direction == sdNone || (!UsesScrollBars() && !ScrollsWithoutBars(direction))) {
        return;
    }
    const bool horizontal = direction == sdLeft || direction == sdRight;
    const TclScrollCode code = direction == sdLeft || direction == sdUp ? scLineUp : scLineDown;
    TclControlScrollBar* bar = horizontal ? hScrollBar_.get() : vScrollBar_.get();
    int position = bar ? bar->Position() : 0;
    const TclObjectLinkHolder guard(this);
    HandleScroll(horizontal ? clHorzBar : clVertBar, code, position);
    // The scroll handler may destroy the control. If it lives, it is painted at once, so that
    // repeated steps from the wheel or the timer each become visible.
    if (guard) {
        Update();
    }
}

namespace {

// Where the pointer stands relative to the anchor of the middle-button mode.
struct AnchorReading {
    TclScrollDirection direction = sdNone;
    int speed = 0;
    gui::TCursor cursor = crclFullScroll;
};

// Turns the pointer's offset into a direction, a speed from 1 to 12 and a cursor. With a half
// width of 16, a pointer 36 below the anchor gives (36 - 16) / 5 + 1 = 5. Inside the neutral zone
// the direction stays sdNone.
AnchorReading ReadAnchor(win::POINT anchor, win::POINT pointer, int halfWidth, bool hasHorz, bool hasVert)
{
    AnchorReading reading;
    reading.cursor = hasHorz && hasVert ? crclFullScroll : hasHorz ? crclHorScroll : crclVerScroll;
    const int dx = pointer.x - anchor.x;
    const int dy = pointer.y - anchor.y;
    // Without a bar of a kind the neutral zone spans the whole screen that way.
    const bool insideX = !hasHorz || std::abs(dx) < halfWidth;
    const bool insideY = !hasVert || std::abs(dy) < halfWidth;
    if (insideX && insideY) {
        return reading;
    }
    // With both kinds available the larger offset decides, and a tie goes to vertical. With only
    // one kind, the other offset is ignored.
    const bool vertical = !hasHorz || (hasVert && std::abs(dy) >= std::abs(dx));
    const int distance = vertical ? std::abs(dy) : std::abs(dx);
    reading.speed = std::min((distance - halfWidth) / 5 + 1, 12);
    if (vertical) {
        reading.direction = dy < 0 ? sdUp : sdDown;
        reading.cursor = dy < 0 ? crclUpScroll : crclDownScroll;
    } else {
        reading.direction = dx < 0 ? sdLeft : sdRight;
        reading.cursor = dx < 0 ? crclLeftScroll : crclRightScroll;
    }
    return reading;
}

}  // namespace

// Runs its own message loop for scrolling with the middle button: a small picture marks the
// anchor, and a timer scrolls toward the pointer, faster the farther it is away. Esc, another
// press, the wheel, lost capture or destruction of the control ends it. Without a visible bar it
// does nothing.
void TclControl::RunMiddleButtonScroll()
{
    const bool hasHorz = GetHScrollBarVisible();
    const bool hasVert = GetVScrollBarVisible();
    if (!hasHorz && !hasVert) {
        return;
    }
    const TclObjectLinkHolder guard(this);
    scrollingContent_ = true;
    const win::POINT anchor = clGetCursorScreenPos();
    gui::TBitmap bitmap;
    bitmap.LoadFromResourceName(win::GetModuleHandle(nullptr), hasHorz && hasVert ? "CL_FULLSCROLLBITMAP"
                                                               : hasVert         ? "CL_VERSCROLLBITMAP"
                                                                                 : "CL_HORSCROLLBITMAP");
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const win::HWND window = win::CreateWindowEx(win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW, "STATIC", "",
                                                 win::WS_POPUP, anchor.x - width / 2, anchor.y - height / 2, width,
                                                 height, Handle(), nullptr, nullptr, nullptr);
    if (window) {
        // The system takes over this region with SetWindowRgn, so it is not deleted here; the
        // frame needs a second region, which is. The extra 1 is there because the right and bottom
        // edges of the bounding rectangle are excluded.
        win::HRGN ellipse = win::CreateEllipticRgn(0, 0, width + 1, height + 1);
        win::SetWindowRgn(window, ellipse, win::FALSE);
        win::ShowWindow(window, win::SW_SHOWNOACTIVATE);
        win::HDC dc = win::GetDC(window);
        win::BitBlt(dc, 0, 0, width, height, bitmap.Canvas()->Handle(), 0, 0, win::SRCCOPY);
        win::HRGN frame = win::CreateEllipticRgn(0, 0, width + 1, height + 1);
        win::FrameRgn(dc, frame, win::GetSysColorBrush(win::COLOR_WINDOWTEXT), 1, 1);
        win::DeleteObject(frame);
        win::ReleaseDC(window, dc);
        // The picture has been drawn directly, so the window is marked as painted to keep its own
        // painting from covering it.
        win::ValidateRect(window, nullptr);
    }
    // A timer without a window posts WM_TIMER with a null window, and the loop recognises it by
    // that and by the returned id.
    const win::UINT_PTR timer = win::SetTimer(nullptr, 0, 20, nullptr);
    AnchorReading reading = ReadAnchor(anchor, anchor, width / 2, hasHorz, hasVert);
    win::SetCursor(gui::Screen()->Cursors(reading.cursor));
    // Kept in a local so that the capture can still be checked and released after the control is
    // gone.
    const win::HWND self = Handle();
    win::SetCapture(self);
    bool leftZone = false;
    unsigned ticks = 0;
    win::POINT last = anchor;
    while (guard && win::GetCapture() == self) {
        win::MSG msg{};
        if (!NextModalMessage(msg)) {
            break;
        }
        bool end = false;
        bool dispatch = true;
        bool moved = false;
        switch (msg.message) {
        case win::WM_PAINT:
            if (msg.hwnd == window) {
                // Validated as well as swallowed: an area left invalid would make the system
                // produce WM_PAINT over and over.
                win::ValidateRect(window, nullptr);
                dispatch = false;
            }
            break;
        case win::WM_KEYDOWN:
        case win::WM_KEYUP: end = msg.wParam == win::VK_ESCAPE; break;
        case win::WM_TIMER:
            if (msg.hwnd == nullptr && msg.wParam == timer) {
                dispatch = false;
                ++ticks;
                // Ticks come about every 20 ms. Speed 5 scrolls on each 8th tick, some 160 ms
                // apart, and speed 12 on each tick. As the speed runs from 1 to 12, the divisor is
                // never zero.
                if (reading.direction != sdNone && ticks % unsigned(13 - reading.speed) == 0) {
                    ScrollContent(reading.direction);
                }
            }
            break;
        case win::WM_MOUSEMOVE: moved = true; break;
        case win::WM_LBUTTONDOWN:
        case win::WM_RBUTTONDOWN:
        case win::WM_MBUTTONDOWN:
        case win::WM_LBUTTONDBLCLK:
        case win::WM_RBUTTONDBLCLK:
        case win::WM_MBUTTONDBLCLK:
        case win::WM_LBUTTONUP:
        case win::WM_RBUTTONUP:
        case win::WM_MOUSEWHEEL:
            // These end the mode and are used up by it, so the click or wheel turn that stops the
            // scrolling does nothing else in the control.
            end = true;
            dispatch = false;
            break;
        case win::WM_MBUTTONUP:
            // A plain middle click leaves the mode on until the next click.
            end = leftZone;
            break;
        default: break;
        }
        if (dispatch) {
            win::TranslateMessage(&msg);
            win::DispatchMessage(&msg);
        }
        if (end) {
            break;
        }
        // After the control has seen the move, so that the mode's cursor is the one that shows.
        const win::POINT pointer = moved ? clGetCursorScreenPos() : last;
        if (pointer.x != last.x || pointer.y != last.y) {
            last = pointer;
            reading = ReadAnchor(anchor, pointer, width / 2, hasHorz, hasVert);
            // Once set it stays set: holding the button, moving out and letting go ends the mode
            // even if the pointer has come back to the anchor.
            leftZone = leftZone || reading.direction != sdNone;
            win::SetCursor(gui::Screen()->Cursors(reading.cursor));
        }
    }
    if (win::GetCapture() == self) {
        win::ReleaseCapture();
    }
    win::KillTimer(nullptr, timer);
    if (window) {
        win::DestroyWindow(window);
    }
    // The window, the timer and the capture are cleaned up in either case; only the member needs a
    // living control.
    if (guard) {
        scrollingContent_ = false;
    }
}

// --- framework overrides ---

win::POINT TclControl::MessagePoint(win::LPARAM lParam)
{
    // Points beyond 16 bits do not fit the message: the cursor tells where the press was.
    if (Width() > 32768 || Height() > 32768) {
        return ScreenToClient(clGetCursorScreenPos());
    }
    // The values are signed, since with the capture held the pointer can be left of or above the
    // client area.
    return {win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)};
}

// Wraps the framework's handling with what must come before and after it. A left press that the
// control claims itself goes straight to Dispatch, bypassing the framework's automatic drag start;
// other messages take the normal way. The follow-up work below runs only if the control survived.
void TclControl::WndProc(win::TMessage& message)
{
    const TclObjectLinkHolder guard(this);
    const bool leftPress = message.Msg == win::WM_LBUTTONDOWN || message.Msg == win::WM_LBUTTONDBLCLK;
    bool handled = false;
    if (leftPress && !Dragging()) {
        const win::POINT p = MessagePoint(message.LParam);
        const bool design = InDesignMode();
        const bool direct = design ? ClaimsDesignMouse(p.x, p.y, gui::MouseKeysToShiftState(message.WParam))
                                   : DragMode() == gui::dmAutomatic;
        // A press over a child control without a window is left to the framework, which routes it
        // to that child.
        if (direct && !ControlAtPos(p, false)) {
            // The control decides itself when its automatic drag starts.
            LeftButtonDownScope scope(this, guard);
            Dispatch(message);
            handled = true;
        }
    }
    if (!handled) {
        // Set only while the release is being handled, so that code called from it can tell; it is
        // cleared again below.
        if (message.Msg == win::WM_RBUTTONUP) {
            rightButtonReleased_ = true;
        }
        TCustomControl::WndProc(message);
    }
    if (!guard) {
        return;
    }
    switch (message.Msg) {
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS: NotifyFocusChanged(); break;
    case win::WM_PAINT:
        // The framework's setting is compared with the last one seen at each paint, which is how a
        // change of it gets noticed.
        if (ParentBackground() != parentBackground_) {
            parentBackground_ = ParentBackground();
            ParentBackgroundToggled();
        }
        break;
    case win::WM_RBUTTONUP: rightButtonReleased_ = false; break;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONDBLCLK: {
        // The comparisons rely on the message numbers ascending from the left through the right to
        // the middle button, with the double click last in each group.
        const gui::TMouseButton button = message.Msg <= win::WM_LBUTTONDBLCLK   ? gui::mbLeft
                                         : message.Msg <= win::WM_RBUTTONDBLCLK ? gui::mbRight
                                                                                 : gui::mbMiddle;
        const win::POINT p = MessagePoint(message.LParam);
        // Comes after the mouse handlers, so it sees whether they kept the capture or started a
        // drag and drop.
        StartMouseAction(button, p.x, p.y);
        break;
    }
    default: break;
    }
}

void TclControl::HandleContextMenu(win::TMessage& message)
{
    // A nonzero result means that someone has already dealt with the request.
    if (message.Result != 0) {
        return;
    }
    if (!InDesignMode()) {
        const win::POINT screen{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)};
        // The system sends -1 for both coordinates when the menu was asked for by keyboard. The
        // pair is passed on unconverted, because DoContextPopup recognises it.
        const bool keyboard = screen.x == -1 && screen.y == -1;
        if (keyboard || clRectContainsPoint(ClientRect(), ScreenToClient(screen))) {
            bool handled = false;
            DoContextPopup(keyboard ? screen : ScreenToClient(screen), handled);
            message.Result = handled ? 1 : 0;
            return;
        }
        // Not over the client area: the window's default handling passes it to the parent.
        DefaultHandler(message);
        return;
    }
    TCustomControl::Dispatch(message);
}

void TclControl::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_CANCELMODE: {
        const TclObjectLinkHolder guard(this);
        TCustomControl::Dispatch(message);
        if (guard) {
            // The framework's handling comes first and may destroy the control. A drag and drop
            // ended by a cancelled mode counts as not accepted.
            FinishDragAndDrop(false);
            ReleaseMouseAction();
        }
        return;
    }
    case win::WM_CONTEXTMENU: HandleContextMenu(message); return;
    case win::WM_ERASEBKGND:
        if (EraseBackgroundNeeded()) {
            TCustomControl::Dispatch(message);
        } else {
            // Claims the background as erased, leaving all drawing to Paint.
            message.Result = 1;
        }
        return;
    case win::WM_GETDLGCODE: {
        win::LRESULT code = 0;
        if (wantedKeys_ & wkAll) {
            code |= win::DLGC_WANTALLKEYS;
        }
        if (wantedKeys_ & wkArrows) {
            code |= win::DLGC_WANTARROWS;
        }
        if (wantedKeys_ & wkChars) {
            code |= win::DLGC_WANTCHARS;
        }
        // Ctrl+Tab is left out of the wanted keys, so it stays available for navigation even when
        // the control takes Tab.
        if ((wantedKeys_ & wkTab) && !clCtrlKeyDown()) {
            code |= win::DLGC_WANTTAB;
        }
        message.Result = code;
        return;
    }
    case win::WM_NCCALCSIZE:
        TCustomControl::Dispatch(message);
        if (HandleAllocated()) {
            // Posted, not handled here, because changing bar sizes can trigger a new layout, and
            // the size calculation for this one is still under way.
            win::PostMessage(Handle(), CM_CLUPDATESCROLLBARSIZES, 0, 0);
        }
        return;
    case CM_CLUPDATESCROLLBARSIZES:
        if (UsesScrollBars()) {
            UpdateScrollBarSizes();
        }
        return;
    case win::WM_PAINT: {
        gui::TDragObject* dragObject = clCurrentDragObject();
        // The drag image lies over the window, so painting beneath it would leave traces. It is
        // hidden meanwhile and shown again only if the same drag is still current afterwards.
        if (dragObject) {
            dragObject->HideDragImage();
        }
        TCustomControl::Dispatch(message);
        if (dragObject && clCurrentDragObject() == dragObject) {
            dragObject->ShowDragImage();
        }
        return;
    }
    case gui::CM_COLORCHANGED:
        AfterColorChange();
        TCustomControl::Dispatch(message);
        return;
    case gui::CM_CURSORCHANGED:
        // Any cursor change counts as a new default here, which is why MouseMove restores
        // defaultCursor_ after its own change.
        RememberDefaultCursor();
        TCustomControl::Dispatch(message);
        return;
    case gui::CM_DESIGNHITTEST:
        TCustomControl::Dispatch(message);
        // The control claims the point only if the framework's handling has not already done so.
        if (message.Result == 0) {
            const win::POINT p{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)};
            message.Result = ClaimsDesignMouse(p.x, p.y, gui::MouseKeysToShiftState(message.WParam)) ? 1 : 0;
        }
        return;
    case gui::CM_FONTCHANGED:
        TCustomControl::Dispatch(message);
        BroadcastFontChange();
        return;
    case gui::CM_MOUSEENTER:
    case gui::CM_MOUSELEAVE: {
        TCustomControl::Dispatch(message);
        // A child control arrives as a pointer in LParam; zero means the pointer entered or left
        // this control itself.
        auto* control = message.LParam ? reinterpret_cast<gui::TControl*>(message.LParam) : this;
        if (message.Msg == gui::CM_MOUSEENTER) {
            NotifyMouseEnter(control);
        } else {
            NotifyMouseLeave(control);
        }
        return;
    }
    case gui::CM_TEXTCHANGED:
        TCustomControl::Dispatch(message);
        AfterTextChange();
        return;
    case gui::CM_VISIBLECHANGED:
        TCustomControl::Dispatch(message);
        AfterVisibleChange();
        return;
    case gui::CN_KEYDOWN:
    case gui::CN_SYSKEYDOWN:
        if (!TakesKeyBeforeFramework(message)) {
            TCustomControl::Dispatch(message);
        }
        return;
    default: TCustomControl::Dispatch(message);
    }
}

void TclControl::BeforeDestruction()
{
    TCustomControl::BeforeDestruction();
    // Makes sure the destroying state is set before the destructors run; clCanAllocateHandle, for
    // one, refuses a new handle on account of it.
    if (!HasState(classes::csDestroying)) {
        Destroying();
    }
}

void TclControl::CreateParams(gui::TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // Keeps the control's own painting out of the areas of its child windows, the scroll bars
    // among them.
    params.style |= win::WS_CLIPCHILDREN;
}

void TclControl::CreateWnd()
{
    if (ShowsDragImage()) {
        SetControlStyle(ControlStyle() | gui::csDisplayDragImage);
    }
    TCustomControl::CreateWnd();
    // The first point at which the descendant's answer about scroll bars can be used, since
    // overridden methods are not reachable from the base constructor.
    UpdateScrollBarsPresence();
    AttachScrollBars();
}

void TclControl::DestroyWindowHandle()
{
    TCustomControl::DestroyWindowHandle();
    // A press that began in the old window must not be completed as a click in a new one.
    SetControlState(ControlState() & ~gui::csClicked);
}

void TclControl::Resize()
{
    TCustomControl::Resize();
    BoundsChanged();
}

void TclControl::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TCustomControl::Notification(component, operation);
    // The component is already being destroyed, so the pointer is only cleared and not used.
    if (operation == classes::TOperation::Remove && component == popupComponent_) {
        popupComponent_ = nullptr;
    }
}

void TclControl::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    // Esc gets here during a drag and drop because TakesKeyBeforeFramework sends it on after
    // swallowing the original message.
    if (key == win::VK_ESCAPE && !NoDragAndDropRunning()) {
        FinishDragAndDrop(false);
    }
    TCustomControl::KeyDown(key, shift);
}

void TclControl::Paint()
{
    if (borderStyle_ != 0) {
        ActivePainter()->PaintBorder(*clCanvas_, ClientBoundsRect());
        // The border is drawn first; the clip then keeps the content painted afterwards from
        // running over the border and the bars.
        clCanvas_->ClipToRect(InnerClientRect());
    }
    TCustomControl::Paint();
    RefreshScrollBars();
}

// Handles focus first, then the start of a drag and drop, then the framework's own press. Each
// step can run handlers, so the control's life is checked in between.
void TclControl::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    const TclObjectLinkHolder guard(this);
    pressPoint_ = {x, y};
    const bool doubleClick = gui::Has(shift, gui::ssDouble);
    if (TakesFocusOnClickAt(x, y) && !doubleClick) {
        const win::RECT before = BoundsRect();
        SetFocus();
        if (!guard) {
            return;
        }
        gui::TCustomForm* form = gui::GetParentForm(this);
        // The form may already count this control as active while the window lacks the focus, and
        // SetFocus then changes nothing, so the window is focused directly.
        if (form && form->ActiveControl() == this && !Focused()) {
            win::SetFocus(Handle());
        }
        // The focus was refused or moved elsewhere, so the press is dropped unless the control
        // accepts working unfocused.
        if (!Focused() && !ContinuesUnfocused()) {
            SetMouseCapture(false);
            return;
        }
        // Taking the focus may have moved the control. If Left went from 10 to 4, the same screen
        // point now lies 6 further right inside it, so x 30 becomes 36.
        x += before.left - Left();
        y += before.top - Top();
    }
    if (button == gui::mbLeft && !doubleClick && DragAndDropStartsAt({x, y})) {
        TclDragAndDropObject* object = ActiveDragDropHandler();
        // Some objects begin with the press itself; for others the state waits in ddsStarting
        // until MouseMove sees the pointer leave the detection area.
        if (object->StartsAtOnce()) {
            OpenDragAndDrop();
        } else {
            SetDragAndDropState(ddsStarting);
        }
    } else {
        // A press that starts nothing, such as one with another button, cancels a drag and drop
        // that is still open.
        FinishDragAndDrop(false);
    }
    if (!guard) {
        return;
    }
    PreMouseDown(button, shift, x, y);
    if (!guard) {
        return;
    }
    TCustomControl::MouseDown(button, shift, x, y);
    // The press counts as held only if the capture survived the handlers.
    if (guard && MouseCapture()) {
        mouseButtonPressed_ = true;
    }
}

void TclControl::MouseMove(gui::TShiftState shift, int x, int y)
{
    const TclObjectLinkHolder guard(this);
    // SetCursor sets off CM_CURSORCHANGED, whose handling would take the cursor for this spot as
    // the new default. The old default is put back afterwards.
    const gui::TCursor keep = defaultCursor_;
    SetCursor(CursorAtPoint(x, y));
    defaultCursor_ = keep;
    TCustomControl::MouseMove(shift, x, y);
    if (!guard) {
        return;
    }
    // The move that leaves the area both opens the drag and drop and, in the test that follows, is
    // tracked as its first point.
    if (dragAndDropState_ == ddsStarting && !InsideDragDetectArea({x, y})) {
        OpenDragAndDrop();
    }
    if (dragAndDropState_ == ddsInProcess) {
        TrackDragAndDrop({x, y});
    }
}

void TclControl::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    const TclObjectLinkHolder guard(this);
    // Cleared before the drag and drop is finished, so handlers called from there no longer see a
    // held button.
    mouseButtonPressed_ = false;
    FinishMouseActions();
    if (guard) {
        TCustomControl::MouseUp(button, shift, x, y);
    }
}

bool TclControl::DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos)
{
    // The framework's handlers are asked first, and the control scrolls only if they leave the
    // message alone.
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) {
        return true;
    }
    const TclWheelScrollKind kind = WheelScrollKind();
    if (kind == wskNone) {
        return false;
    }
    const bool vertical = kind == wskVertical;
    const TclScrollDirection direction =
        wheelDelta > 0 ? (vertical ? sdUp : sdLeft) : (vertical ? sdDown : sdRight);
    const TclObjectLinkHolder guard(this);
    // One line step per configured wheel line, each a full ScrollContent call; with 3 lines that
    // makes three. The guard is tested on each round because a step may destroy the control.
    for (int i = 0; i < gui::Mouse()->WheelScrollLines() && guard; ++i) {
        ScrollContent(direction);
    }
    return true;
}

void TclControl::DoContextPopup(win::POINT mousePos, bool& handled)
{
    const TclObjectLinkHolder guard(this);
    TCustomControl::DoContextPopup(mousePos, handled);
    // The control's own menu opens only if the framework's handlers did not deal with the request.
    // It may also have been removed by them, which the last test covers.
    if (handled || !guard || !popupComponent_) {
        return;
    }
    // A request from the keyboard has no position, so the menu opens at the control's client
    // origin.
    const win::POINT client = mousePos.x == -1 && mousePos.y == -1 ? win::POINT{0, 0} : mousePos;
    const win::POINT screen = ClientToScreen(client);
    handled = ShowPopupMenuAt(popupComponent_, screen.x, screen.y);
}

void TclControl::HandleOwnLookAndFeelChange(TclLookAndFeel* sender, TclLookAndFeelValues changed)
{
    HandleLookAndFeelChange(sender, changed);
}

// ------------------------------------------------------------------------------------------------------------
// TclControlChildComponent

TclControlChildComponent::TclControlChildComponent(classes::TComponent* owner) : TclComponent(owner) { Initialize(); }

TclControlChildComponent::TclControlChildComponent(TclControl* control, bool takeOwner)
    : TclComponent(takeOwner && control ? control->Owner() : nullptr)
{
    Initialize();
    // Comes last, so the control's list receives a component that is already initialized.
    SetControl(control);
}

// Takes the component off the control's list, so that the control keeps no pointer to it.
TclControlChildComponent::~TclControlChildComponent() { SetControl(nullptr); }

const classes::TClassInfo& TclControlChildComponent::StaticClass()
{
    static const classes::TClassInfo info("TclControlChildComponent", &TclComponent::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// Keeps both sides in step: the old control loses its free notification and list entry before the
// new one gets them. Null just detaches.
void TclControlChildComponent::SetControl(TclControl* value)
{
    if (value == control_) {
        return;
    }
    if (control_) {
        control_->RemoveFreeNotification(this);
        control_->RemoveChildComponent(this);
    }
    control_ = value;
    if (control_) {
        control_->FreeNotification(this);
        control_->AddChildComponent(this);
    }
}

void TclControlChildComponent::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TclComponent::Notification(component, operation);
    if (operation == classes::TOperation::Remove && component == control_) {
        // Only the pointer is cleared. Going through SetControl would call into a control that is
        // being destroyed.
        control_ = nullptr;
    }
}

classes::TComponent* TclControlChildComponent::GetParentComponent() const { return control_; }

void TclControlChildComponent::SetParentComponent(classes::TComponent* parent)
{
    // A null parent or one that is not a TclControl leaves the present link as it is; detaching
    // takes SetControl with null.
    if (auto* control = dynamic_cast<TclControl*>(parent)) {
        SetControl(control);
    }
}

// ------------------------------------------------------------------------------------------------------------
// The unit

namespace {

struct CursorResource {
    gui::TCursor id;
    const char* name;
};

// Pairs cursor ids with resource names. LoadCursor looks for them in the program's own module, so
// they must be linked into the executable.
constexpr CursorResource kCursors[] = {
    {crclDragCopy, "CL_DRAGCOPYCURSOR"},       {crclFullScroll, "CL_FULLSCROLLCURSOR"},
    {crclHorScroll, "CL_HORSCROLLCURSOR"},     {crclVerScroll, "CL_VERSCROLLCURSOR"},
    {crclUpScroll, "CL_UPSCROLLCURSOR"},       {crclRightScroll, "CL_RIGHTSCROLLCURSOR"},
    {crclDownScroll, "CL_DOWNSCROLLCURSOR"},   {crclLeftScroll, "CL_LEFTSCROLLCURSOR"},
    {crclRemove, "CL_REMOVECURSOR"},           {crclVertSize, "CL_VERTSIZECURSOR"},
    {crclHorzSize, "CL_HORZSIZECURSOR"},       {crclMultiDrag, "CL_MULTIDRAGCURSOR"},
    {crclNoDrop, "CL_NODROPCURSOR"},           {crclDrag, "CL_DRAGCURSOR"},
    {crclColorPicker, "CL_COLORPICKERCURSOR"},
};

}  // namespace

namespace detail {

void InitializeControls()
{
    // Allows the settings controller to be created, also after an earlier FinalizeControls.
    ControlsState().ended = false;
    if (gui::TScreen* screen = gui::Screen()) {
        for (const CursorResource& cursor : kCursors) {
            screen->SetCursors(cursor.id, win::LoadCursor(win::GetModuleHandle(nullptr), cursor.name));
        }
        // The hand is a system cursor, so it is loaded with a null module instead of from the
        // program's resources.
        screen->SetCursors(crclHand, win::LoadCursor(nullptr, win::IDC_HAND));
    }
}

void FinalizeControls()
{
    // Set before the controller is freed, so that the getter does not create a new one during or
    // after its destruction. Controls destroyed later find no controller and skip leaving its
    // list.
    ControlsState().ended = true;
    ControlsState().settings.reset();
}

}  // namespace detail

}  // namespace controls

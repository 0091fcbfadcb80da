/*
 * Runs the base control's life: messages, mouse, keys, focus, painting, popup menus and the area
 * inside border and scroll bars. A message enters WndProc, normally goes through the framework to
 * Dispatch and the overridden handlers, and comes back to WndProc, which then starts drags or
 * scrolling by button. Code called on the way may destroy the control, so many methods hold a
 * TclObjectLinkHolder and test it before touching a member again. Mouse capture, captureObject_
 * and dragAndDropState_ are tied together, so change them through their setters.
 */
#include "controls/base/clControls.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/PopupMenu.h"
#include "platform/rtl/Listeners.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

#include <algorithm>

namespace controls {

namespace {

// The framework's left-button-down state while a press is dispatched past the framework's own drag start.
class LeftButtonDownScope {
public:
    LeftButtonDownScope(gui::TControl* control, const TclObjectLinkHolder& alive) : control_(control), alive_(alive)
    {
        control_->SetControlState(control_->ControlState() | gui::csLButtonDown);
    }
    ~LeftButtonDownScope()
    {
        // The dispatched press may have destroyed the control; then control_ dangles and the flag
        // is left alone.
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
    defaultCursor_ = Cursor();
    lookAndFeel_ = std::make_unique<TclLookAndFeel>(this);
    lookAndFeel_->OnChanged =
        rtl::Method<void(TclLookAndFeel*, TclLookAndFeelValues)>::Of<&TclControl::HandleOwnLookAndFeelChange>(this);
    SetTabStop(parts_.defaultTabStop);
    SetParentBackground(true);
}

TclControl::~TclControl()
{
    if (Dragging()) {
        EndDrag(false);
    }
    if (clCurrentDragObject() && gui::DragControl() == this) {
        clSetCurrentDragObject(nullptr);
    }
    DestroyScrollBars();
    fontListeners_.clear();
    dragAndDropObject_.reset();
    // Links are invalidated here, so that a holder in a method still on the stack tests false once
    // the control is gone.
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

bool TclControl::ShowPopupMenuAt(classes::TComponent* component, int x, int y)
{
    return clShowPopupMenu(this, component, x, y);
}

void TclControl::NotifyDesignerModified()
{
    // Controls are designed nowhere in this system: no designer listens.
}

void TclControl::StartMouseAction(gui::TMouseButton button, int x, int y)
{
    // In automatic mode the press becomes a drag only if the detect loop answers 1 and the control
    // outlived that loop; WndProc bypassed the framework's own drag start for this.
    if (button == gui::mbLeft && DragMode() == gui::dmAutomatic && MouseCapture() &&
        (!InDesignMode() || DesignDragAllowedAt(x, y)) && NoDragAndDropRunning()) {
        const TclObjectLinkHolder guard(this);
        if (clRunDragDetectLoop(Handle()) == 1 && guard) {
            BeginDrag(true, -1);
        }
    } else if (button == gui::mbMiddle) {
        RunMiddleButtonScroll();
    }
}

void TclControl::FinishMouseActions()
{
    // A released button counts as a drop, hence true; Esc, WM_CANCELMODE and a press that starts
    // no drag pass false.
    FinishDragAndDrop(true);
    SetMouseCaptureObject(nullptr);
}

bool TclControl::TakesFocusOnClick() { return !InDesignMode() && focusOnClick_ && DefaultTabStop() && CanFocus(); }

int TclControl::CurrentBorderWidth() { return borderStyle_ == 0 ? 0 : ActivePainter()->BorderWidth(); }

win::RECT TclControl::ClientBoundsRect()
{
    // A rectangle set in clientBounds_ wins over the window's. Without both, the control's size
    // serves: 200 by 100 gives {0, 0, 200, 100}.
    if (!clRectIsZero(clientBounds_)) {
        return clientBounds_;
    }
    if (HandleAllocated()) {
        return ClientRect();
    }
    return {0, 0, Width(), Height()};
}

win::RECT TclControl::InnerClientRect()
{
    const int border = CurrentBorderWidth();
    win::RECT r = clRectExpand(ClientBoundsRect(), -border, -border);
    // If the border leaves {2, 2, 198, 98}, a visible horizontal bar 17 high and a vertical one 17
    // wide cut it to {2, 2, 181, 81}.
    if (GetHScrollBarVisible()) {
        r.bottom -= hScrollBar_->Height();
    }
    if (GetVScrollBarVisible()) {
        r.right -= vScrollBar_->Width();
    }
    return r;
}

bool TclControl::FocusReachable()
{
    if (!CanFocus()) {
        return false;
    }
    gui::TCustomForm* form = gui::GetParentForm(this);
    return !form || (form->CanFocus() && form->Enabled() && form->Visible());
}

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
    const TclObjectLinkHolder alive(this);
    rtl::TellListeners(fontListeners_, false,
                       [this](IclFontListener* listener) { listener->FontChanged(this, Font()); });
    if (alive) {
        Invalidate();
    }
}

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

void TclControl::SetBorderStyle(int value)
{
    if (value != borderStyle_) {
        borderStyle_ = value;
        // The border's width enters InnerClientRect, so a new style is handled like a new size.
        BoundsChanged();
        Invalidate();
    }
}

void TclControl::SetPopupMenu(classes::TComponent* value)
{
    // A component that is neither kind of menu counts as null, so passing one also clears the menu
    // set before.
    if (value && !classes::Supports<gui::IPopupMenu>(value) && !classes::Supports<IclPopupMenuIntf>(value)) {
        value = nullptr;
    }
    if (value == popupComponent_) {
        return;
    }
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

void TclControl::SetMouseCaptureObject(classes::TObject* value)
{
    // Null over null returns here without touching the window's capture, which is why
    // CloseDragAndDrop also calls SetMouseCapture(false) itself.
    if (value == captureObject_) {
        return;
    }
    const bool hadCapture = MouseCapture();
    if (auto* old = classes::Supports<IclCaptureObjectIntf>(captureObject_)) {
        old->CaptureLost();
    }
    captureObject_ = value;
    SetMouseCapture(value != nullptr);
    // Losing the capture while a drag is only starting cancels it: WM_CANCELMODE reaches Dispatch,
    // which finishes the drag unaccepted. The nested call to this method finds captureObject_
    // already null and returns.
    if (hadCapture && !MouseCapture() && dragAndDropState_ == ddsStarting && HandleAllocated()) {
        Perform(win::WM_CANCELMODE, 0, 0);
    }
}

void TclControl::RemoveFontListener(IclFontListener* listener)
{
    fontListeners_.erase(std::remove(fontListeners_.begin(), fontListeners_.end(), listener), fontListeners_.end());
}

bool TclControl::IsPopupMenuShortCut(win::WORD key, gui::TShiftState shift)
{
    if (InDesignMode()) {
        return false;
    }
    // The search climbs through the parents, so a shortcut in a container's menu works while a
    // child has the focus; parents of other classes are passed over, not stopped at.
    for (gui::TControl* control = this; control; control = control->Parent()) {
        if (auto* clControl = dynamic_cast<TclControl*>(control);
            clControl && clPopupMenuShortCut(clControl->PopupMenu(), key, shift)) {
            return true;
        }
    }
    return false;
}

bool TclControl::TakesKeyBeforeFramework(win::TMessage& message)
{
    if (message.Msg != gui::CN_KEYDOWN && message.Msg != gui::CN_SYSKEYDOWN) {
        return false;
    }
    if (IsPopupMenuShortCut(win::WORD(message.WParam), gui::KeyDataToShiftState(message.LParam))) {
        message.Result = 1;
        return true;
    }
    // CN_SYSKEYDOWN is left out, so combinations with Alt still go on to the framework during a
    // drag.
    if (message.Msg == gui::CN_KEYDOWN && !NoDragAndDropRunning()) {
        // Drag-and-drop swallows every key; Esc still reaches KeyDown and ends it.
        message.Result = 1;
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
        // No RDW_UPDATENOW is given, so the repaint waits for the next WM_PAINT, and RDW_NOERASE
        // suppresses a pending erase of the background.
        win::RedrawWindow(Handle(), nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_NOERASE | win::RDW_ALLCHILDREN);
    }
}

// Each coordinate travels as a signed 16-bit half, up to 32767. In a control 50000 wide a press at
// x = 40000 would come back as 40000 - 65536 = -25536, hence the other route.
win::POINT TclControl::MessagePoint(win::LPARAM lParam)
{
    // Points beyond 16 bits do not fit the message: the cursor tells where the press was.
    if (Width() > 32768 || Height() > 32768) {
        return ScreenToClient(clGetCursorScreenPos());
    }
    return {win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)};
}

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
        if (direct && !ControlAtPos(p, false)) {
            // The control decides itself when its automatic drag starts.
            LeftButtonDownScope scope(this, guard);
            // Dispatch skips the framework's WndProc, where an automatic drag would begin at once;
            // StartMouseAction below runs the detect loop instead.
            Dispatch(message);
            handled = true;
        }
    }
    if (!handled) {
        if (message.Msg == win::WM_RBUTTONUP) {
            // The flag is up only while the framework handles the release, including a context
            // menu it brings up, and comes down in the switch below.
            rightButtonReleased_ = true;
        }
        TCustomControl::WndProc(message);
    }
    // From here members are read, so a control destroyed by its own handlers must leave now.
    if (!guard) {
        return;
    }
    switch (message.Msg) {
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS: NotifyFocusChanged(); break;
    case win::WM_PAINT:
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
        // The comparisons rest on the numeric order of the messages, left, right, middle:
        // WM_RBUTTONDOWN (0x0204) lies above WM_LBUTTONDBLCLK (0x0203) and below WM_RBUTTONDBLCLK
        // (0x0206), so it yields mbRight.
        const gui::TMouseButton button = message.Msg <= win::WM_LBUTTONDBLCLK   ? gui::mbLeft
                                         : message.Msg <= win::WM_RBUTTONDBLCLK ? gui::mbRight
                                                                                 : gui::mbMiddle;
        const win::POINT p = MessagePoint(message.LParam);
        StartMouseAction(button, p.x, p.y);
        break;
    }
    default: break;
    }
}

void TclControl::HandleContextMenu(win::TMessage& message)
{
    if (message.Result != 0) {
        return;
    }
    if (!InDesignMode()) {
        const win::POINT screen{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)};
        // Windows sends -1, -1 when the menu was asked for by keyboard. That pair goes on
        // unconverted, since DoContextPopup recognises it and opens the menu at the client corner.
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
            // The drag ends as not accepted before the mouse is released, so SetMouseCaptureObject
            // no longer sees ddsStarting and sends no second WM_CANCELMODE.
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
        // A wanted Tab is claimed unless Ctrl is down, which leaves Ctrl+Tab to the dialog's own
        // handling.
        if ((wantedKeys_ & wkTab) && !clCtrlKeyDown()) {
            code |= win::DLGC_WANTTAB;
        }
        message.Result = code;
        return;
    }
    case win::WM_NCCALCSIZE:
        TCustomControl::Dispatch(message);
        if (HandleAllocated()) {
            // The size calculation is still in progress here, so the bars are resized by a posted
            // message after it.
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
        // The drag image is hidden for the paint and shown again only if the same object is still
        // current: painting may have ended the drag, and comparing the pointer does not touch the
        // object.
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
        RememberDefaultCursor();
        TCustomControl::Dispatch(message);
        return;
    case gui::CM_DESIGNHITTEST:
        TCustomControl::Dispatch(message);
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
    // Destroying runs here unless it already has, before any destructor, while calls still reach
    // the descendant's overrides.
    if (!HasState(classes::csDestroying)) {
        Destroying();
    }
}

void TclControl::CreateParams(gui::TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    params.style |= win::WS_CLIPCHILDREN;
}

void TclControl::CreateWnd()
{
    if (ShowsDragImage()) {
        SetControlStyle(ControlStyle() | gui::csDisplayDragImage);
    }
    TCustomControl::CreateWnd();
    UpdateScrollBarsPresence();
    AttachScrollBars();
    // The size the window was made with came before its bars: content known by then shows them now.
    RecalcScrollBars();
}

void TclControl::DestroyWindowHandle()
{
    TCustomControl::DestroyWindowHandle();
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
    if (operation == classes::TOperation::Remove && component == popupComponent_) {
        popupComponent_ = nullptr;
    }
}

void TclControl::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    if (key == win::VK_ESCAPE && !NoDragAndDropRunning()) {
        FinishDragAndDrop(false);
    }
    TCustomControl::KeyDown(key, shift);
}

void TclControl::Paint()
{
    if (borderStyle_ != 0) {
        ActivePainter()->PaintBorder(*clCanvas_, ClientBoundsRect());
        // The clip keeps the content off the border just drawn and off the scroll bars, whose
        // space InnerClientRect leaves out.
        clCanvas_->ClipToRect(InnerClientRect());
    }
    TCustomControl::Paint();
    RefreshScrollBars();
}

void TclControl::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    const TclObjectLinkHolder guard(this);
    pressPoint_ = {x, y};
    const bool doubleClick = gui::Has(shift, gui::ssDouble);
    if (TakesFocusOnClickAt(x, y) && !doubleClick) {
        // Taking the focus can run handlers that move the control, so its old place is kept. If
        // Left goes from 50 to 30, x = 10 becomes 10 + 50 - 30 = 30, the same point on the screen.
        const win::RECT before = BoundsRect();
        SetFocus();
        if (!guard) {
            return;
        }
        gui::TCustomForm* form = gui::GetParentForm(this);
        // The form may already name this control as active while the window lacks the input focus;
        // the system call then asks for it directly.
        if (form && form->ActiveControl() == this && !Focused()) {
            win::SetFocus(Handle());
        }
        // Unless ContinuesUnfocused lets it on, a press that could not get the focus is dropped,
        // with the capture, before a drag or PreMouseDown begins.
        if (!Focused() && !ContinuesUnfocused()) {
            SetMouseCapture(false);
            return;
        }
        x += before.left - Left();
        y += before.top - Top();
    }
    if (button == gui::mbLeft && !doubleClick && DragAndDropStartsAt({x, y})) {
        TclDragAndDropObject* object = ActiveDragDropHandler();
        if (object->StartsAtOnce()) {
            OpenDragAndDrop();
        } else {
            // MouseMove turns this into a running drag once the pointer leaves the detect area; a
            // release before that makes it a plain click.
            SetDragAndDropState(ddsStarting);
        }
    } else {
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
    // The mark is set only if the handlers left the capture in place.
    if (guard && MouseCapture()) {
        mouseButtonPressed_ = true;
    }
}

void TclControl::MouseMove(gui::TShiftState shift, int x, int y)
{
    const TclObjectLinkHolder guard(this);
    // SetCursor can trigger CM_CURSORCHANGED, whose handling remembers the new cursor as the
    // default; putting the old value back keeps a cursor for one spot from becoming permanent.
    const gui::TCursor keep = defaultCursor_;
    SetCursor(CursorAtPoint(x, y));
    defaultCursor_ = keep;
    TCustomControl::MouseMove(shift, x, y);
    if (!guard) {
        return;
    }
    // Both tests may pass in one call, so the move that opens the drag is also its first tracked
    // point.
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
    mouseButtonPressed_ = false;
    // The drag is finished before the base handles the mouse-up, and that finish may destroy the
    // control.
    FinishMouseActions();
    if (guard) {
        TCustomControl::MouseUp(button, shift, x, y);
    }
}

void TclControl::DoContextPopup(win::POINT mousePos, bool& handled)
{
    const TclObjectLinkHolder guard(this);
    // The base gets first say; the control's own menu appears only if that left handled false, the
    // control alive and a menu set.
    TCustomControl::DoContextPopup(mousePos, handled);
    if (handled || !guard || !popupComponent_) {
        return;
    }
    const win::POINT client = mousePos.x == -1 && mousePos.y == -1 ? win::POINT{0, 0} : mousePos;
    const win::POINT screen = ClientToScreen(client);
    handled = ShowPopupMenuAt(popupComponent_, screen.x, screen.y);
}

void TclControl::HandleOwnLookAndFeelChange(TclLookAndFeel* sender, TclLookAndFeelValues changed)
{
    HandleLookAndFeelChange(sender, changed);
}

}  // namespace controls

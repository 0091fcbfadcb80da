// The message handling of TWinControl: the window procedure's common work, painting, keys and focus,
// notifications reflected to the controls of child windows, and the window's default handling.

#include "platform/gui/core/WinControl.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Shapes.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Drag.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/PopupMenu.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/detail/Dispatching.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

#include <algorithm>
#include <vector>

namespace gui {

namespace {

constexpr win::UINT VK_EXECUTE = 0x2B;

// Moves the window origin against the wanted shift, so that what is drawn at (0, 0) lands at (dx,
// dy): with origin (0, 0) and a shift of (10, 20) the origin becomes (-10, -20). The shift adds to
// the one already in dc, so nested calls add up; callers undo it with SaveDC and RestoreDC.
void MoveWindowOrg(win::HDC dc, int dx, int dy)
{
    win::POINT origin;
    win::GetWindowOrgEx(dc, &origin);
    win::SetWindowOrgEx(dc, origin.x - dx, origin.y - dy, nullptr);
}

}  // namespace

// Filters messages before they are dispatched: a case that returns ends the message here, a case
// that breaks lets it go on to TControl::WndProc.
void TWinControl::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_SETFOCUS:
        // The form may refuse the focus change; the control is then not told of the focus at all.
        if (TCustomForm* form = GetParentForm(this); form && !form->SetFocusedControl(this)) {
            return;
        }
        break;
    case win::WM_KILLFOCUS:
        if (controlState_ & csFocusing) {
            return;
        }
        break;
    case win::WM_NCHITTEST:
        // The base class answers first because its result decides. When it calls the point
        // transparent but an enabled graphic child lies there, the window claims the point after
        // all, since the child has no window and gets its mouse messages only through this one.
        // The point arrives in screen coordinates.
        TControl::WndProc(message);
        if (message.Result == win::HTTRANSPARENT && ControlAtPos(ScreenToClient(win::PointOf(message.LParam)), false)) {
            message.Result = win::HTCLIENT;
        }
        return;
    case win::WM_CANCELMODE:
        // A graphic child holding the capture has no window to be told through, so it is told
        // here; the control then handles the message for itself too.
        if (TControl* capture = GetCaptureControl(); capture && capture != this && capture->Parent() == this) {
            capture->Perform(win::WM_CANCELMODE);
        }
        break;
    default:
        // Keys are dropped while this control is being dragged.
        if (message.Msg >= win::WM_KEYFIRST && message.Msg <= win::WM_KEYLAST && Dragging()) {
            return;
        }
        if (win::IsClientMouseMessage(message.Msg) && IsControlMouseMsg(message)) {
            // The child left the message unanswered, so the system's default handling still runs.
            // handle_ is tested again because the child's handler may have destroyed the window.
            if (message.Result == 0 && handle_) {
                win::DefWindowProc(handle_, message.Msg, message.WParam, message.LParam);
            }
            return;
        }
        break;
    }
    TControl::WndProc(message);
}

// Hands a mouse message to the graphic child it is meant for and returns whether there was one.
// While this window has the capture, only the capturing child counts, wherever the pointer is; if
// the control captured the mouse for itself, no child gets the message. Otherwise the enabled
// child under the pointer is taken.
bool TWinControl::IsControlMouseMsg(win::TMessage& message)
{
    TControl* control = nullptr;
    if (handle_ && win::GetCapture() == handle_) {
        if (TControl* capture = GetCaptureControl(); capture && capture != this && capture->Parent() == this) {
            control = capture;
        }
    } else {
        control = ControlAtPos(win::PointOf(message.LParam), false);
    }
    if (!control) {
        return false;
    }
    const win::POINT pt = win::PointOf(message.LParam);
    // The point is made relative to the child: (35, 50) over a child at (30, 40) becomes (5, 10).
    // With the capture held the pointer may be left of or above the child; -5 is then packed as
    // 0xFFFB and must be read back as a signed 16-bit value.
    message.Result = control->Perform(message.Msg, message.WParam,
                                      win::MAKELPARAM(win::WORD(pt.x - control->Left()), win::WORD(pt.y - control->Top())));
    return true;
}

void TWinControl::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_PAINT:
        // A non-null WParam is a device context to paint into, so the message paints directly even
        // when double buffering is on. The buffered branch below relies on this when it dispatches
        // WM_PAINT again.
        if (!doubleBuffered_ || message.WParam != 0) {
            // With no graphic children and no painting of its own, the control leaves WM_PAINT to
            // the native window procedure, which does its own BeginPaint.
            if (!(controlState_ & csCustomPaint) && controls_.empty()) {
                DefaultHandler(message);
            } else {
                PaintHandler(message);
            }
            return;
        } else {
            // Into a bitmap first, then onto the window at once: no flicker of the erased background.
            const win::RECT client = ClientRect();
            win::HDC screen = win::GetDC(nullptr);
            // The bitmap is made compatible with the screen, because a new memory context holds
            // only a monochrome bitmap and would give a monochrome one. The size is at least 1 by
            // 1, so an empty client area still gets a bitmap.
            win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, std::max<int>(client.right, 1),
                                                              std::max<int>(client.bottom, 1));
            win::ReleaseDC(nullptr, screen);
            win::HDC memory = win::CreateCompatibleDC(nullptr);
            win::HGDIOBJ old = win::SelectObject(memory, bitmap);
            win::PAINTSTRUCT paint;
            win::HDC dc = win::BeginPaint(handle_, &paint);
            // Passing the memory context in both parameters marks this as the erase that must
            // really fill; see the test under WM_ERASEBKGND.
            Perform(win::WM_ERASEBKGND, reinterpret_cast<win::WPARAM>(memory), reinterpret_cast<win::LPARAM>(memory));
            win::TMessage inner{win::WM_PAINT, reinterpret_cast<win::WPARAM>(memory), 0, 0};
            Dispatch(inner);
            win::BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, win::SRCCOPY);
            win::EndPaint(handle_, &paint);
            // The bitmap must be out of the context before it is deleted, as GDI does not delete a
            // selected object.
            win::SelectObject(memory, old);
            win::DeleteDC(memory);
            win::DeleteObject(bitmap);
            return;
        }
    case win::WM_ERASEBKGND: {
        auto* dc = reinterpret_cast<win::HDC>(message.WParam);
        // With double buffering, an erase whose two parameters differ, such as the system's own,
        // is skipped and only the one aimed at the bitmap fills. Result is 1 in either case, so
        // the system does not count the background as still to be erased.
        if (!(ControlStyle() & csOpaque) && (!doubleBuffered_ || message.WParam == win::WPARAM(message.LParam))) {
            if (ParentBackground() && parent_) {
                // The parent's picture behind this control.
                const int saved = win::SaveDC(dc);
                // The flag is set just for the time the parent draws on this control's behalf;
                // PaintControls passes it on to the graphic children it paints.
                parent_->controlState_ |= csPaintCopy;
                // The parent draws in its own coordinates: for a control at (20, 10), the parent's
                // point (20, 10) must land at (0, 0) of dc.
                MoveWindowOrg(dc, -left_, -top_);
                // The context goes in both parameters so that a double-buffered parent fills its
                // background too.
                parent_->Perform(win::WM_ERASEBKGND, message.WParam, message.WParam);
                parent_->Perform(win::WM_PAINT, message.WParam, 0);
                parent_->controlState_ &= ~csPaintCopy;
                win::RestoreDC(dc, saved);
            } else {
                const win::RECT client = ClientRect();
                win::FillRect(dc, &client, brush_->Handle());
            }
        }
        message.Result = 1;
        return;
    }
    case win::WM_PRINTCLIENT:
        // The flags in LParam choose the parts to print. PaintHandler is called directly with the
        // caller's context, so neither BeginPaint nor the double buffer comes into play.
        if (message.LParam & win::PRF_ERASEBKGND) {
            Perform(win::WM_ERASEBKGND, message.WParam, message.WParam);
        }
        if (message.LParam & win::PRF_CLIENT) {
            win::TMessage paint{win::WM_PAINT, message.WParam, 0, 0};
            PaintHandler(paint);
        }
        return;
    case win::WM_NCDESTROY:
        // The native procedure needs handle_ for its last message, so the handle is cleared only
        // afterwards. From then on HandleAllocated answers false and a new window can be made.
        DefaultHandler(message);
        handle_ = nullptr;
        showing_ = false;
        mouseTracked_ = false;
        return;
    case win::WM_WINDOWPOSCHANGED:
        // While the window is being destroyed the stored bounds are left alone, so the next window
        // can be made with them.
        if (!(controlState_ & csDestroyingHandle)) {
            UpdateBounds();
        }
        DefaultHandler(message);
        return;
    case win::WM_SIZE:
        // The stored bounds follow first, so that the children are aligned and Resize runs with
        // the new size already in place. Resize is held back while the control is still loading.
        UpdateBounds();
        DefaultHandler(message);
        Realign();
        if (!HasState(classes::csLoading)) {
            Resize();
        }
        return;
    case win::WM_MOVE:
        DefaultHandler(message);
        UpdateBounds();
        return;
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN:
        // True means that a handler used the key up, and the native window then never sees it.
        // Otherwise it gets the key in WParam, which a handler may have replaced.
        if (!DoKeyDown(message)) {
            DefaultHandler(message);
        }
        return;
    case win::WM_KEYUP:
    case win::WM_SYSKEYUP:
        if (!DoKeyUp(message)) {
            DefaultHandler(message);
        }
        return;
    case win::WM_CHAR:
        if (!DoKeyPress(message)) {
            DefaultHandler(message);
        }
        return;
    case CN_KEYDOWN:
    case CN_CHAR:
    case CN_SYSKEYDOWN:
    case CN_SYSCHAR:
        return HandleKeyMessage(message);
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        Broadcast(message);
        return;
    case CM_CHILDKEY:
        // Climbs from parent to parent, with LParam still naming the control that had the key. An
        // ancestor that wants the key answers non-zero; at the top, where there is no parent, the
        // answer is 0.
        message.Result = parent_ ? parent_->Perform(CM_CHILDKEY, message.WParam, message.LParam) : 0;
        return;
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case CM_FOCUSCHANGED:
        Broadcast(message);
        return;
    case CM_ENABLEDCHANGED:
        // The focus is taken away before the window is disabled, since a disabled window cannot
        // receive keys. At design time the window itself stays enabled.
        if (!Enabled() && parent_) {
            RemoveFocus(false);
        }
        if (handle_ && !HasState(classes::csDesigning)) {
            win::EnableWindow(handle_, Enabled() ? win::TRUE : win::FALSE);
        }
        Invalidate();
        return;
    case CM_VISIBLECHANGED:
        if (!Visible() && parent_) {
            RemoveFocus(false);
        }
        if (!HasState(classes::csDesigning)) {
            UpdateControlState();
        }
        return;
    case CM_SHOWINGCHANGED:
        // Only visibility changes here: position, size, z-order and activation are kept by the
        // flags.
        win::SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                          (showing_ ? win::SWP_SHOWWINDOW : win::SWP_HIDEWINDOW) | win::SWP_NOSIZE | win::SWP_NOMOVE |
                              win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        return;
    case CM_COLORCHANGED:
        // The brush must have the new color before the repaint, because WM_ERASEBKGND fills with
        // the brush and not with Color.
        brush_->SetColor(Color());
        NotifyControls(CM_PARENTCOLORCHANGED);
        Invalidate();
        return;
    case CM_FONTCHANGED:
        if (handle_) {
            // The native window keeps a font of its own and must be given the new one. The 0 asks
            // for no redraw, as Invalidate follows below.
            Perform(win::WM_SETFONT, reinterpret_cast<win::WPARAM>(Font()->Handle()), 0);
        }
        NotifyControls(CM_PARENTFONTCHANGED);
        Invalidate();
        return;
    case CM_CTL3DCHANGED:
        NotifyControls(CM_PARENTCTL3DCHANGED);
        return;
    case CM_PARENTCTL3DCHANGED:
        if (parentCtl3D_ && parent_) {
            SetCtl3D(parent_->Ctl3D());
            // Set again after SetCtl3D, so that the control goes on following its parent whatever
            // that call does to the flag.
            parentCtl3D_ = true;
        }
        return;
    case CM_SHOWHINTCHANGED:
        NotifyControls(CM_PARENTSHOWHINTCHANGED);
        return;
    case CM_BIDIMODECHANGED:
        NotifyControls(CM_PARENTBIDIMODECHANGED);
        Invalidate();
        return;
    case CM_SYSCOLORCHANGE:
    case CM_WININICHANGE:
    case CM_FONTCHANGE:
    case CM_TIMECHANGE:
    case CM_SYSFONTCHANGED:
        NotifyControls(message.Msg);
        return;
    // The system's message is passed on to the children as its CM_ counterpart. Windowed children
    // relay that further down, so graphic controls, which have no window to be notified through,
    // hear of the change too.
    case win::WM_SYSCOLORCHANGE:
        DefaultHandler(message);
        NotifyControls(CM_SYSCOLORCHANGE);
        return;
    case win::WM_SETTINGCHANGE:
        DefaultHandler(message);
        NotifyControls(CM_WININICHANGE);
        return;
    case win::WM_FONTCHANGE:
        DefaultHandler(message);
        NotifyControls(CM_FONTCHANGE);
        return;
    case win::WM_TIMECHANGE:
        DefaultHandler(message);
        NotifyControls(CM_TIMECHANGE);
        return;
    case CM_RECREATEWND: {
        // The focus is noted first because it is lost with the window. UpdateControlState makes a
        // new window only if the control should show, so the focus goes back only when there is a
        // window that can take it.
        const bool hadFocus = Focused();
        DestroyHandle();
        UpdateControlState();
        if (hadFocus && handle_ && CanFocus()) {
            win::SetFocus(handle_);
        }
        return;
    }
    case CM_CONTROLLISTCHANGE:
        if (parent_) {
            parent_->Perform(CM_CONTROLLISTCHANGE, message.WParam, message.LParam);
        }
        return;
    case CM_CONTROLCHANGE:
        return;
    // Windows sends a control's notifications to its parent window. LParam holds the child's
    // window here; the cases below take it from the structure that LParam points to.
    case win::WM_COMMAND:
    case win::WM_HSCROLL:
    case win::WM_VSCROLL:
    case win::WM_CHARTOITEM:
    case win::WM_VKEYTOITEM:
        return ReflectToChild(message, reinterpret_cast<win::HWND>(message.LParam));
    case win::WM_NOTIFY: {
        const auto* header = reinterpret_cast<const win::NMHDR*>(message.LParam);
        return ReflectToChild(message, header ? header->hwndFrom : nullptr);
    }
    case win::WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const win::DRAWITEMSTRUCT*>(message.LParam);
        // For a menu item hwndItem holds a menu and not a window, so it must not be looked up as a
        // child.
        return ReflectToChild(message, item && item->CtlType != win::ODT_MENU ? item->hwndItem : nullptr);
    }
    case win::WM_DELETEITEM: {
        const auto* item = reinterpret_cast<const win::DELETEITEMSTRUCT*>(message.LParam);
        return ReflectToChild(message, item ? item->hwndItem : nullptr);
    }
    case win::WM_COMPAREITEM: {
        const auto* item = reinterpret_cast<const win::COMPAREITEMSTRUCT*>(message.LParam);
        return ReflectToChild(message, item ? item->hwndItem : nullptr);
    }
    case win::WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<const win::MEASUREITEMSTRUCT*>(message.LParam);
        win::HWND child = nullptr;
        if (item && item->CtlType != win::ODT_MENU) {
            // WM_MEASUREITEM carries only the control's id and no window, so the child is found by
            // comparing the id with that of each windowed child that has a window.
            for (TWinControl* control : winControls_) {
                if (control->handle_ && win::UINT(win::GetWindowLongPtr(control->handle_, win::GWL_ID)) == item->CtlID) {
                    child = control->handle_;
                }
            }
        }
        return ReflectToChild(message, child);
    }
    case win::WM_SETCURSOR:
        // Only the client area of this very window is dealt with here; borders and child windows
        // go to the default handling. The hit code is read as signed because some of its values
        // are negative.
        if (reinterpret_cast<win::HWND>(message.WParam) == handle_ &&
            static_cast<std::int16_t>(win::LOWORD(message.LParam)) == win::HTCLIENT && Screen()) {
            // The screen's cursor goes before all others, then that of the graphic child under the
            // mouse, then the control's own. Each is asked only if the one before is crDefault; if
            // all are, the native window chooses.
            TCursor cursor = Screen()->Cursor();
            if (cursor == crDefault) {
                win::POINT pt;
                win::GetCursorPos(&pt);
                if (TControl* control = ControlAtPos(ScreenToClient(pt), false)) {
                    cursor = control->Cursor();
                }
                if (cursor == crDefault) {
                    cursor = Cursor();
                }
            }
            if (cursor != crDefault) {
                win::SetCursor(Screen()->Cursors(cursor));
                message.Result = 1;
                return;
            }
        }
        DefaultHandler(message);
        return;
    case win::WM_MOUSEMOVE:
        // Windows reports the mouse leaving once per request, so one is made on the first move and
        // again after WM_MOUSELEAVE has cleared the flag. If the request fails, the flag stays
        // false and the next move tries again.
        if (handle_ && !mouseTracked_) {
            win::TRACKMOUSEEVENT track;
            track.dwFlags = win::TME_LEAVE;
            track.hwndTrack = handle_;
            mouseTracked_ = win::TrackMouseEvent(&track) != win::FALSE;
        }
        TControl::Dispatch(message);
        return;
    case win::WM_MOUSELEAVE:
        mouseTracked_ = false;
        if (Application()) {
            Application()->MouseLeftWindow(this);
        }
        DefaultHandler(message);
        return;
    case win::WM_CONTEXTMENU: {
        if (message.Result != 0) {
            return;
        }
        const win::POINT pt = win::PointOf(message.LParam);
        // The point (-1, -1) means the menu was asked for with the keyboard, so there is no child
        // to look for under the mouse. Otherwise the graphic child is offered the message first,
        // with the point still in screen coordinates.
        if (!(pt.x == -1 && pt.y == -1)) {
            if (TControl* control = ControlAtPos(ScreenToClient(pt), false)) {
                message.Result = control->Perform(win::WM_CONTEXTMENU, 0, message.LParam);
                if (message.Result != 0) {
                    return;
                }
            }
        }
        TControl::Dispatch(message);
        return;
    }
    case CM_DOCKCLIENT:
    case CM_UNDOCKCLIENT:
    case CM_DOCKNOTIFICATION:
        // The three messages share this case, but only CM_DOCKCLIENT does any work; the other two
        // just answer 0.
        message.Result = 0;
        if (message.Msg == CM_DOCKCLIENT) {
            auto* dock = reinterpret_cast<TCMDockClient*>(message.LParam);
            win::RECT rect = dock->dockSource->DockRect();
            win::POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
            if (handle_) {
                // The dock rectangle is in screen coordinates and Dock is given client ones: with
                // the client area at (100, 50), the corner (120, 80) becomes (20, 30).
                win::MapWindowPoints(nullptr, handle_, corners, 2);
            }
            rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
            // Alignment is held off while the client is put in, so its steps do not each rearrange
            // the children.
            DisableAlign();
            dock->dockSource->Control()->Dock(this, rect);
            EnableAlign();
        }
        return;
    default:
        TControl::Dispatch(message);
        return;
    }
}

// Sends a notification back to the control it came from, with CN_BASE added to its number. The
// control can thus tell a notification about itself from one sent by a child of its own. If the
// window belongs to no control, or to this one, the native procedure gets the message.
void TWinControl::ReflectToChild(win::TMessage& message, win::HWND child)
{
    if (TWinControl* control = FindControl(child); control && control != this) {
        message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
        return;
    }
    DefaultHandler(message);
}

void TWinControl::DefaultHandler(win::TMessage& message)
{
    if (!handle_) {
        TControl::DefaultHandler(message);
        return;
    }
    // The parent is offered the context menu first; the native procedure runs only if no one up
    // the chain answers it.
    if (message.Msg == win::WM_CONTEXTMENU && parent_) {
        message.Result = parent_->Perform(message.Msg, message.WParam, message.LParam);
        if (message.Result != 0) {
            return;
        }
    }
    if (message.Msg >= win::WM_CTLCOLORMSGBOX && message.Msg <= win::WM_CTLCOLORSTATIC) {
        // A child window asks its parent for its colors. The question goes back to the child named
        // in LParam, whose own DefaultHandler answers it in the branch below.
        message.Result = win::SendMessage(reinterpret_cast<win::HWND>(message.LParam), CN_BASE + message.Msg,
                                          message.WParam, message.LParam);
        return;
    }
    if (message.Msg >= CN_CTLCOLORMSGBOX && message.Msg <= CN_CTLCOLORSTATIC) {
        auto* dc = reinterpret_cast<win::HDC>(message.WParam);
        win::SetTextColor(dc, ColorToRGB(Font()->Color()));
        win::SetBkColor(dc, ColorToRGB(brush_->Color()));
        // The brush handle returned still belongs to brush_; the window that asked only paints
        // with it.
        message.Result = reinterpret_cast<win::LRESULT>(brush_->Handle());
        return;
    }
    message.Result = win::CallWindowProc(defWndProc_, handle_, message.Msg, message.WParam, message.LParam);
}

// --- painting ---

void TWinControl::PaintHandler(win::TMessage& message)
{
    // A context in WParam belongs to the caller. Only without one are BeginPaint and EndPaint
    // called, and they must stay paired.
    auto* dc = reinterpret_cast<win::HDC>(message.WParam);
    win::PAINTSTRUCT paint;
    if (!dc) {
        dc = win::BeginPaint(handle_, &paint);
    }
    if (controls_.empty()) {
        PaintWindow(dc);
    } else {
        // Opaque graphic children are cut out of the clip region so that the window does not paint
        // where they will paint themselves. If nothing is left, PaintWindow is skipped. The clip
        // must be restored before PaintControls, or those children could not draw.
        const int saved = win::SaveDC(dc);
        int clip = win::SIMPLEREGION;
        for (TControl* control : controls_) {
            if (control->Visible() && (control->ControlStyle() & csOpaque)) {
                clip = win::ExcludeClipRect(dc, control->Left(), control->Top(), control->Left() + control->Width(),
                                            control->Top() + control->Height());
                if (clip == win::NULLREGION) {
                    break;
                }
            }
        }
        if (clip != win::NULLREGION) {
            PaintWindow(dc);
        }
        win::RestoreDC(dc, saved);
    }
    PaintControls(dc, nullptr);
    if (!message.WParam) {
        win::EndPaint(handle_, &paint);
    }
}

void TWinControl::PaintWindow(win::HDC dc)
{
    // Lets the native procedure paint into dc. It goes straight to DefaultHandler, because
    // Dispatch would lead back to PaintHandler and so here again.
    win::TMessage message{win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0, 0};
    DefaultHandler(message);
}

void TWinControl::PaintControls(win::HDC dc, TControl* first)
{
    // Painting starts at first and goes up the z-order. With null, or a control that is not in the
    // list, all the graphic children are painted.
    auto from = first ? std::find(controls_.begin(), controls_.end(), first) : controls_.begin();
    if (from == controls_.end()) {
        from = controls_.begin();
    }
    // A child's painting may free it or a sibling: the ones to paint are taken first, and each is painted
    // only while it is still a child.
    const std::vector<TControl*> order(from, controls_.end());
    for (TControl* control : order) {
        if (!HasChild(control)) {
            continue;
        }
        const win::RECT bounds = control->BoundsRect();
        if (!control->Visible() || !win::RectVisible(dc, &bounds)) {
            continue;
        }
        if (controlState_ & csPaintCopy) {
            control->controlState_ |= csPaintCopy;
        }
        const int saved = win::SaveDC(dc);
        // The child draws from its own (0, 0) and is clipped to its size, so it cannot paint over
        // its neighbours. The saved state takes back both the shift and the clip.
        MoveWindowOrg(dc, bounds.left, bounds.top);
        win::IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
        detail::DispatchScope scope(control);
        control->Perform(win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0);
        win::RestoreDC(dc, saved);
        // The child may have been freed by its own painting, so it is touched again only if the
        // scope says it still lives.
        if (scope.Alive()) {
            control->controlState_ &= ~csPaintCopy;
        }
    }
    for (TWinControl* child : winControls_) {
        if (child->ctl3D_ && (child->ControlStyle() & csFramed) && child->Visible()) {
            win::HBRUSH shadow = win::CreateSolidBrush(ColorToRGB(clBtnShadow));
            // The frame lies just outside the child, so the parent draws it. A child at (10, 10)
            // of 100 by 20 gets a shadow in row 9 and column 9 and a highlight in row 30 and
            // column 110; the other sides of the two rectangles fall on the child itself.
            const win::RECT outer{child->left_ - 1, child->top_ - 1, child->left_ + child->width_, child->top_ + child->height_};
            win::FrameRect(dc, &outer, shadow);
            win::DeleteObject(shadow);
            win::HBRUSH light = win::CreateSolidBrush(ColorToRGB(clBtnHighlight));
            const win::RECT inner{child->left_, child->top_, child->left_ + child->width_ + 1, child->top_ + child->height_ + 1};
            win::FrameRect(dc, &inner, light);
            win::DeleteObject(light);
        }
    }
}

// --- keys ---

void TWinControl::HandleKeyMessage(win::TMessage& message)
{
    // A Result of 1 means the key is used up, 0 that it goes on to the control as usual. Handlers
    // called on the way may free the control, so the scope is asked before it is touched again.
    detail::DispatchScope scope(this);
    TCustomForm* form = GetParentForm(this);
    const auto key = win::WORD(message.WParam);
    switch (message.Msg) {
    case CN_KEYDOWN: {
        message.Result = 1;
        // Shortcuts go before everything else, even before the keys the control claims for itself.
        if (IsMenuKey(message) || !scope.Alive()) {
            return;
        }
        if (HasState(classes::csDesigning)) {
            break;
        }
        // The control's ancestors may take the key before it is treated as a dialog key.
        if (Perform(CM_CHILDKEY, key, reinterpret_cast<win::LPARAM>(this)) != 0 || !scope.Alive()) {
            return;
        }
        // The mask is what the control must include in its WM_GETDLGCODE answer to keep the key.
        // For Tab it is DLGC_WANTTAB: an edit that returns it receives the Tab, while for other
        // controls the form gets CM_DIALOGKEY. An ordinary letter leaves the mask 0 and the form
        // is not asked.
        win::LRESULT mask = 0;
        switch (key) {
        case win::VK_TAB:
            mask = win::DLGC_WANTTAB;
            break;
        case win::VK_LEFT:
        case win::VK_RIGHT:
        case win::VK_UP:
        case win::VK_DOWN:
            mask = win::DLGC_WANTARROWS;
            break;
        case win::VK_RETURN:
        case VK_EXECUTE:
        case win::VK_ESCAPE:
        case win::VK_CANCEL:
            mask = win::DLGC_WANTALLKEYS;
            break;
        default:
            break;
        }
        if (mask != 0 && Perform(CM_WANTSPECIALKEY, key) == 0 && (Perform(win::WM_GETDLGCODE) & mask) == 0 && form &&
            form->Perform(CM_DIALOGKEY, key, message.LParam) != 0) {
            return;
        }
        break;
    }
    case CN_CHAR:
        message.Result = 1;
        if (!HasState(classes::csDesigning) && (Perform(win::WM_GETDLGCODE) & win::DLGC_WANTCHARS) == 0 && form &&
            form->Perform(CM_DIALOGCHAR, key, message.LParam) != 0) {
            return;
        }
        break;
    case CN_SYSKEYDOWN:
        message.Result = 1;
        if (IsMenuKey(message)) {
            return;
        }
        break;
    case CN_SYSCHAR:
        // Alt+Space is never offered to the form, so the system can open the window menu with it.
        message.Result = (key != win::VK_SPACE && form) ? form->Perform(CM_DIALOGCHAR, key, message.LParam) : 0;
        return;
    default:
        break;
    }
    // If the control is gone, Result keeps the 1 set above, so the key counts as used and is not
    // passed on to it.
    if (scope.Alive()) {
        message.Result = 0;
    }
}

bool TWinControl::IsMenuKey(win::TMessage& message)
{
    if (HasState(classes::csDesigning)) {
        return false;
    }
    const auto key = win::WORD(message.WParam);
    const TShiftState shift = KeyDataToShiftState(message.LParam);
    // Looks for a popup menu with the shortcut from the control outwards through its parents, and
    // then asks the form. The first one that answers ends the search, so the innermost menu wins.
    for (TControl* control = this; control; control = control->Parent()) {
        if (auto* popup = classes::Supports<IPopupMenu>(control->GetPopupMenu()); popup && popup->IsShortCut(key, shift)) {
            return true;
        }
    }
    TCustomForm* form = GetParentForm(this);
    return form && form->IsShortCut(key, shift);
}

bool TWinControl::DoKeyDown(win::TMessage& message)
{
    TCustomForm* form = GetParentForm(this);
    // A form with KeyPreview sees the key before the control does. The test against this keeps the
    // form from previewing its own keys without end.
    if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyDown(message)) {
        return true;
    }
    if (!(ControlStyle() & csNoStdEvents)) {
        auto key = win::WORD(message.WParam);
        KeyDown(key, KeyDataToShiftState(message.LParam));
        // The handler may change the key, and 0 means it is used up. Since it is written back to
        // the message, the control sees what the form's handler made of it, and the native window
        // what the control's made of it.
        message.WParam = key;
        if (key == 0) {
            return true;
        }
    }
    return false;
}

bool TWinControl::DoKeyUp(win::TMessage& message)
{
    // Releases take the same path as presses: the form with KeyPreview first, then the control,
    // with 0 ending it.
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyUp(message)) {
        return true;
    }
    if (!(ControlStyle() & csNoStdEvents)) {
        auto key = win::WORD(message.WParam);
        KeyUp(key, KeyDataToShiftState(message.LParam));
        message.WParam = key;
        if (key == 0) {
            return true;
        }
    }
    return false;
}

bool TWinControl::DoKeyPress(win::TMessage& message)
{
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyPress(message)) {
        return true;
    }
    if (!(ControlStyle() & csNoStdEvents)) {
        char key = char(message.WParam);
        KeyPress(key);
        // Goes through unsigned char because char may be signed: 0xE9 would otherwise be widened
        // to a value with all its upper bits set.
        message.WParam = static_cast<unsigned char>(key);
        if (key == 0) {
            return true;
        }
    }
    return false;
}

void TWinControl::KeyDown(win::WORD& key, TShiftState shift)
{
    // key is passed by reference, so a handler or an override can replace it or set it to 0 to use
    // it up; DoKeyDown acts on what is left in it.
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
    }
}

void TWinControl::KeyPress(char& key)
{
    if (OnKeyPress) {
        OnKeyPress(this, key);
    }
}

void TWinControl::KeyUp(win::WORD& key, TShiftState shift)
{
    if (OnKeyUp) {
        OnKeyUp(this, key, shift);
    }
}

void TWinControl::DoEnter()
{
    if (OnEnter) {
        OnEnter(this);
    }
}

void TWinControl::DoExit()
{
    if (OnExit) {
        OnExit(this);
    }
}

}  // namespace gui

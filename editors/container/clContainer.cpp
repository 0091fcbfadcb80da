/*
 * Joins a styled, bordered window and the inner control it hosts into one editor. Changes of
 * style, size, focus, mouse position and system colours lead to ShortRefreshContainer, which
 * recalculates viewInfo_ and from it places and colours the inner control, shapes the window and
 * invalidates the frame that Paint draws. Messages of the inner control pass through
 * InnerWindowProc, which replaces its window procedure while it is hooked. internalSetting_ marks
 * colours and fonts that come from the style, so that they are not written back into it. Handlers
 * may free the container, so code that runs after them checks an object link first.
 */
#include "editors/container/clContainer.h"

#include "editors/base/clGuards.h"
#include "editors/container/clContainerRoutines.h"
#include "editors/container/clDWMApi.h"
#include "editors/container/clFontLook.h"
#include "editors/container/clGlassPainting.h"
#include "editors/container/clInnerListBox.h"

#include "controls/clGeometry.h"
#include "controls/clObjectLinkHolder.h"
#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clParentPainting.h"
#include "controls/graphics/clRegion.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/painters/uxOffice11Colors.h"
#include "controls/painters/uxTheme.h"
#include "controls/scrollbars/clDrawnScrollBars.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Cursor.h"
#include "platform/win/HitTest.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

#include <algorithm>

namespace editors {

namespace {

// clNativeScrollBarShown tests this bit together with the invisible one; either of them counts as
// not shown.
constexpr win::DWORD kStateOffscreen = 0x00010000;

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// TclContainer: life

TclContainer::TclContainer(classes::TComponent* owner, const TclContainerParts& parts) : TclControl(owner), parts_(parts)
{
    styles_ = parts_.stylesClass(this, parts_.styleClass);
    // Style changes reach ApplyStyle from here on. The destructor takes the handler off again
    // before it frees the styles.
    styles_->SetOnChanged(rtl::Method<void(classes::TObject*)>::Of<&TclContainer::ApplyStyle>(this));
    activeStyle_ = Style();
    viewInfo_ = ViewInfoClass()();
    LookAndFeel()->ChangeMaster(Style()->LookAndFeel());
    SetControlStyle(ControlStyle() | gui::csCaptureMouse | gui::csSetCaption);
    SetTabStop(true);
    // The colours set here are defaults. Without the flag HandleColorChanged would store them in
    // the style as if the program had chosen them.
    internalSetting_ = true;
    // The parent's colour is taken only when the class asks for it, the container is not an
    // in-place editor and the style assigns no colour of its own.
    const bool parentColor = parts_.defaultParentColor && !parts_.editsInPlace &&
                             !(Style()->AssignedValues() & ValueBit(csvColor));
    SetParentColor(parentColor);
    if (!parentColor) {
        SetColor(gui::clWindow);
    }
    internalSetting_ = false;
    ResetInnerControlClip();
    // While this is true, ApplyStyle and Resize do nothing, so a descendant that is still building
    // its parts is not refreshed half made.
    creating_ = parts_.descendantEndsCreation;
}

// The order matters. destroying_ is set before the inner control is let go, so that nothing is
// aligned or refreshed on the way, and letting it go gives it back its own window procedure, which
// would otherwise point into a dead container. The view info and the styles go last.
TclContainer::~TclContainer()
{
    StopMouseTracking();
    destroying_ = true;
    SetInnerControl(nullptr);
    viewInfo_.reset();
    LookAndFeel()->ChangeMaster(nullptr);
    styles_->SetOnChanged(nullptr);
    styles_.reset();
}

const classes::TClassInfo& TclContainer::StaticClass()
{
    static const classes::TClassInfo info("TclContainer", &controls::TclControl::StaticClass(), [](classes::TClassInfo& c) {
        using T = TclContainer;
        classes::ClassBuilder<T>(c)
            .Property("FakeStyleController", classes::ClassRefType<TclStyleController>(), &T::FakeStyleController,
                      &T::SetFakeStyleController)
            .Stored(false)
            // A container takes part in the tab order from its construction.
            .Property("TabStop", &T::TabStop, &T::SetTabStop)
            .Default(1)
            // Its inner control is dragged or docked as the container is.
            .Property("DragKind", gui::DragKindType(), &T::DragKind, &T::ApplyDragKind)
            .Default(gui::dkDrag);
    });
    return info;
}

TclContainerViewInfoClass TclContainer::ViewInfoClass() const
{
    if (parts_.viewInfoClass) {
        return parts_.viewInfoClass;
    }
    return [] { return std::make_unique<TclContainerViewInfo>(); };
}

// ApplyStyle returns early while the container is loading, so style values read from the stream
// take effect here, after the base class has finished.
void TclContainer::Loaded()
{
    TclControl::Loaded();
    ApplyStyle(Style());
}

void TclContainer::CreateParams(gui::TCreateParams& params)
{
    TclControl::CreateParams(params);
    // With these class styles Windows would invalidate the whole client area on each change of
    // size. Resize refreshes the container instead, and that invalidates the frame around the
    // inner control.
    params.windowClass.style &= ~(win::CS_VREDRAW | win::CS_HREDRAW);
}

// The window is created without its caption, which is then handed straight to the default window
// procedure. The text is set that way without WM_SETTEXT passing through the container's own
// message handling.
void TclContainer::CreateWindowHandle(const gui::TCreateParams& params)
{
    gui::TCreateParams uncaptioned = params;
    uncaptioned.caption.clear();
    TclControl::CreateWindowHandle(uncaptioned);
    if (HandleAllocated() && !params.caption.empty()) {
        win::CallWindowProc(DefWndProc(), Handle(), win::WM_SETTEXT, 0,
                            reinterpret_cast<win::LPARAM>(params.caption.c_str()));
    }
}

void TclContainer::CreateHandle()
{
    TclControl::CreateHandle();
    // Posted and not called, so the refresh runs from the message loop, once the code that is
    // creating the handle has returned. Dispatch answers it with Refresh.
    win::PostMessage(Handle(), CM_CLCONTAINERREFRESH, 0, 0);
}

void TclContainer::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TclControl::Notification(component, operation);
    if (operation == classes::TOperation::Remove && component == innerControl_) {
        // The control is going: its window procedure is its own business now.
        savedInnerWindowProc_ = nullptr;
        innerControl_ = nullptr;
        ResetInnerControlClip();
    }
}

// ------------------------------------------------------------------------------------------------------------
// The inner control

void TclContainer::SetInnerControl(gui::TWinControl* value)
{
    if (value == innerControl_) {
        return;
    }
    // Unhooking works on innerControl_, so it has to come before the pointer changes.
    if (innerControl_) {
        UnhookInnerControl();
        innerControl_->RemoveFreeNotification(this);
    }
    innerControl_ = value;
    // The remembered clip describes the region set on the previous control's window. Kept, it
    // could make AlignControls skip setting the region of the new one.
    ResetInnerControlClip();
    if (innerControl_) {
        // The free notification brings the control's removal to Notification, which clears the
        // pointer before it can dangle.
        innerControl_->FreeNotification(this);
        HookInnerControl();
        if (!destroying_) {
            AlignInnerControl();
            SyncInnerControlLook();
        }
    }
}

void TclContainer::HookInnerControl()
{
    // The old procedure must be saved before it is replaced: CallInnerControlDefaultProc passes
    // messages on to it.
    savedInnerWindowProc_ = innerControl_->WindowProc;
    innerControl_->WindowProc = gui::TWndMethod::Of<&TclContainer::InnerWindowProc>(this);
}

void TclContainer::UnhookInnerControl()
{
    // Restores the saved procedure only while the container's own is still installed. A procedure
    // that other code put in its place later is left there.
    if (innerControl_->WindowProc == gui::TWndMethod::Of<&TclContainer::InnerWindowProc>(this)) {
        innerControl_->WindowProc = savedInnerWindowProc_;
    }
    savedInnerWindowProc_ = nullptr;
}

void TclContainer::CallInnerControlDefaultProc(win::TMessage& message)
{
    // After unhooking or removal there is nothing to call, and the message is left unanswered.
    if (savedInnerWindowProc_) {
        savedInnerWindowProc_(message);
    }
}

// While a focus loss is being handled, the answer is the window the focus goes to, so
// HasFocusState already tells how things stand after the change. At other times it is the system's
// focus window.
win::HWND TclContainer::FocusWindow() const { return focusLeaving_ ? focusLeavingTo_ : win::GetFocus(); }

// For WM_KILLFOCUS, WParam holds the window that receives the focus, or null. Both fields are held
// only while handle runs.
void TclContainer::HandleKillFocus(win::TMessage& message, const std::function<void()>& handle)
{
    TclFieldHold<bool> leaving(this, focusLeaving_, true);
    TclFieldHold<win::HWND> leavingTo(this, focusLeavingTo_, reinterpret_cast<win::HWND>(message.WParam));
    handle();
}

void TclContainer::InnerWindowProc(win::TMessage& message)
{
    // Enters itself once more with focusLeaving_ set, which makes the second pass skip this branch
    // and handle the message normally.
    if (message.Msg == win::WM_KILLFOCUS && !focusLeaving_) {
        HandleKillFocus(message, [&] { InnerWindowProc(message); });
        return;
    }
    switch (message.Msg) {
    case CM_CLBUFFEREDPAINTONGLASS:
        // The edit asks its colours again while it paints into the buffer: that asks for no new round.
        PaintInnerControlBufferedOnGlass();
        innerGlassPaintPending_ = false;
        return;
    case gui::CN_KEYDOWN:
    case gui::CN_SYSKEYDOWN:
        // An inner control made for containers asks the container itself.
        if (!classes::Supports<IclContainerInnerControl>(innerControl_) && HandleInnerControlKey(message)) {
            return;
        }
        break;
    case win::WM_CONTEXTMENU: {
        // The container is asked first. A result other than zero means it has dealt with the
        // request, and the inner control does not see it.
        if (Perform(message.Msg, message.WParam, message.LParam) != 0) {
            message.Result = 1;
            return;
        }
        // The inner control's own handling passes the request on to its parent, this container, which
        // has answered it already.
        LockPopupMenu();
        // Unlocks when the branch is left. While the lock is held, DoContextPopup reports the
        // request as handled without opening a menu.
        TclAtExit unlock(this, [this] { UnlockPopupMenu(); });
        CallInnerControlDefaultProc(message);
        return;
    }
    default:
        break;
    }
    // Remembered because a handler may also exchange the inner control; the message then says
    // nothing about the new one.
    gui::TWinControl* inner = innerControl_;
    // The inner control's handling (its keys, the editor's handlers) may free the container.
    controls::TclObjectLinkHolder self(this);
    CallInnerControlDefaultProc(message);
    if (!self || inner != innerControl_ || destroying_) {
        return;
    }
    // Focus and mouse entry are acted on only after the inner control has handled them, so the
    // refresh sees its new state.
    switch (message.Msg) {
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
        NotifyFocusChanged();
        RefreshChanged();
        break;
    case gui::CM_MOUSEENTER:
        StartMouseTracking();
        RefreshChanged();
        break;
    default:
        HandleInnerDefaultMessage(message);
        break;
    }
}

bool TclContainer::HandleInnerDefaultMessage(win::TMessage& message)
{
    // The edit's colour query comes as it paints itself: on glass that paint must go through a buffer again.
    if (message.Msg != gui::CN_CTLCOLOREDIT || !onGlass_ || !clDesktopCompositionOn() || !innerControl_ ||
        !innerControl_->HandleAllocated()) {
        return false;
    }
    // One paint may ask for colours many times. The flag lets a single message be queued until
    // that buffered paint has run.
    if (!innerGlassPaintPending_) {
        innerGlassPaintPending_ = true;
        win::PostMessage(innerControl_->Handle(), CM_CLBUFFEREDPAINTONGLASS, 0, 0);
    }
    return true;
}

void TclContainer::PaintInnerControlBufferedOnGlass()
{
    // The request was posted, so the inner control or its window may be gone by the time it
    // arrives.
    if (!innerControl_ || !innerControl_->HandleAllocated()) {
        return;
    }
    const win::HWND wnd = innerControl_->Handle();
    const win::HDC dc = win::GetDC(wnd);
    clPaintWindowBuffered(wnd, dc);
    win::ReleaseDC(wnd, dc);
}

bool TclContainer::HandleInnerControlKey(win::TMessage& message)
{
    if (message.Msg != gui::CN_KEYDOWN && message.Msg != gui::CN_SYSKEYDOWN) {
        return false;
    }
    // The inner control is a framework control, not one of the library's: what the container takes of a key
    // before the framework (its popup menus' shortcuts and its parents', every key of its own drag-and-drop)
    // it takes from the inner control's keys too. Only that: an inner control made for containers hands
    // each key it gets to the container's KeyDown itself, and handling it here as well would do it twice.
    if (TakesKeyBeforeFramework(message)) {
        return true;
    }
    win::WORD key = win::WORD(message.WParam);
    const gui::TShiftState shift = clGetCurrentShiftState();
    // Of the remaining keys only a plain Tab or Shift+Tab is of interest, and only when Tab
    // switches the focus.
    if (message.Msg != gui::CN_KEYDOWN || key != win::VK_TAB || gui::Has(shift, gui::ssAlt) ||
        gui::Has(shift, gui::ssCtrl) || !TabSwitchesFocus()) {
        return false;
    }
    KeyDown(key, shift);
    // KeyDown takes the key by reference and sets it to zero when it has used it; only then is the
    // message reported as handled.
    if (key == 0) {
        message.Result = 1;
        return true;
    }
    return false;
}

// With the standard layout the framework's alignment places the control. Otherwise it fills the
// client rectangle of the last calculation, so CalculateViewInfo has to run first.
void TclContainer::AlignInnerControl()
{
    if (innerControl_ && !UsesStandardLayout()) {
        const win::RECT r = viewInfo_->clientRect;
        innerControl_->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
}

win::RECT TclContainer::InnerControlShowBounds() { return viewInfo_->clientRect; }

// The clip is in the control's own coordinates. For bounds {2,2,98,98} and a control at
// {0,0,100,100} it is {2,2,98,98}. A control at {2,2,98,20} gives {0,0,96,18}, its full size, and
// nothingCut is true.
win::RECT TclContainer::ComputeInnerControlClip(const win::RECT& bounds, gui::TControl* control, bool& nothingCut)
{
    const win::RECT r = control->BoundsRect();
    win::RECT clip{0, 0, control->Width(), control->Height()};
    clip.left += std::max(0, int(bounds.left - r.left));
    clip.top += std::max(0, int(bounds.top - r.top));
    clip.right -= std::max(0, int(r.right - bounds.right));
    clip.bottom -= std::max(0, int(r.bottom - bounds.bottom));
    nothingCut = clip.left == 0 && clip.top == 0 && clip.right == control->Width() && clip.bottom == control->Height();
    return clip;
}

void TclContainer::AlignControls(gui::TControl* control, win::RECT& rect)
{
    if (UsesStandardLayout()) {
        TclControl::AlignControls(control, rect);
        return;
    }
    // The lock holds back the base alignment as well, not just the clipping. The standard layout
    // above does not look at it.
    if (alignControlsLock_ > 0) {
        return;
    }
    TclControl::AlignControls(control, rect);
    if (!innerControl_ || !innerControl_->HandleAllocated()) {
        return;
    }
    bool nothingCut = true;
    const win::RECT clip = ComputeInnerControlClip(InnerControlShowBounds(), innerControl_, nothingCut);
    // Setting a region repaints the window, so it is skipped when the clip is as before. Two
    // results that cut nothing count as equal whatever their rectangles are.
    if (nothingCut == innerClipEmpty_ && (nothingCut || win::EqualRect(&clip, &innerClip_))) {
        return;
    }
    innerClipEmpty_ = nothingCut;
    innerClip_ = clip;
    // A null region removes the clipping. The system owns a region once it is set, which is why
    // the created one is not deleted here.
    win::SetWindowRgn(innerControl_->Handle(),
                      nothingCut ? nullptr : win::CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom), win::TRUE);
}

void TclContainer::SyncInnerControlLook()
{
    if (!innerControl_) {
        return;
    }
    // The earlier value is put back instead of false, because this may run while a caller such as
    // ApplyStyleValues already holds the flag.
    const bool wasInternal = internalSetting_;
    internalSetting_ = true;
    innerControl_->SetColor(viewInfo_->backgroundColor);
    // The font comes from the style chosen by the last calculation, so a focused or hot container
    // shows that state's font. The base style serves until one has been chosen.
    innerControl_->SetFont((activeStyle_ ? activeStyle_ : Style())->DisplayFont());
    internalSetting_ = wasInternal;
}

void TclContainer::FocusInnerControl()
{
    if (innerControl_ && innerControl_->CanFocus()) {
        innerControl_->SetFocus();
    }
}

// ------------------------------------------------------------------------------------------------------------
// Focus and keys

bool TclContainer::HasFocusState()
{
    // In the designer and without a window the container counts as unfocused. Otherwise focus on
    // either the container or its inner control counts as focus of the editor.
    if (InDesignMode() || !HandleAllocated()) {
        return false;
    }
    const win::HWND focus = FocusWindow();
    return focus && (focus == Handle() || (innerControl_ && innerControl_->HandleAllocated() &&
                                           focus == innerControl_->Handle()));
}

void TclContainer::SetFocus()
{
    if (InDesignMode() || HasFocusState()) {
        return;
    }
    TclControl::SetFocus();
    // The base call may have put the focus elsewhere. Only when it really landed on the
    // container's own window is it passed on to the inner control through the form.
    if (HandleAllocated() && win::GetFocus() == Handle()) {
        if (gui::TCustomForm* form = gui::GetParentForm(this); form && innerControl_ && innerControl_->CanFocus()) {
            form->FocusControl(innerControl_);
        }
    }
}

// Lets the base class and its handlers see the key first; they may change it, so the test for Tab
// comes after. Tab, with or without Shift, then moves to the next or previous control while the
// editor has the focus.
void TclContainer::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    TclControl::KeyDown(key, shift);
    if (key != win::VK_TAB || gui::Has(shift, gui::ssAlt) || gui::Has(shift, gui::ssCtrl) || !TabSwitchesFocus() ||
        !HasFocusState()) {
        return;
    }
    // Zero marks the key as used, which HandleInnerControlKey relies on.
    key = 0;
    // While the inner control holds the focus it stands in the container's place in the tab order.
    const bool forward = !gui::Has(shift, gui::ssShift);
    gui::TWinControl* from = this;
    if (innerControl_ && innerControl_->HandleAllocated() && win::GetFocus() == innerControl_->Handle()) {
        from = innerControl_;
    }
    if (gui::TCustomForm* form = gui::GetParentForm(this)) {
        form->SelectNext(from, forward, true);
    }
    // If the focus came back to the container itself, perhaps because no other control could take
    // it, it returns to the inner control.
    if (HandleAllocated() && win::GetFocus() == Handle()) {
        FocusInnerControl();
    }
}

void TclContainer::GetTabOrderList(std::vector<gui::TWinControl*>& list)
{
    TclControl::GetTabOrderList(list);
    if (UsesStandardLayout() || !innerControl_) {
        return;
    }
    // Otherwise stepping back from the focused inner control would land on the container, which hands
    // the focus straight back to the inner control.
    gui::TCustomForm* form = gui::GetParentForm(this);
    // The swap is needed only while the inner control is the form's active control and the
    // container could take the focus itself.
    if (!form || form->ActiveControl() != innerControl_ || !CanFocus()) {
        return;
    }
    gui::TWinControl* self = this;
    if (std::find(list.begin(), list.end(), self) == list.end()) {
        return;
    }
    // The inner control is removed first, so that it appears once after the replacement. A list of
    // A, container, inner, B becomes A, inner, B.
    list.erase(std::remove(list.begin(), list.end(), innerControl_), list.end());
    std::replace(list.begin(), list.end(), self, innerControl_);
}

// ------------------------------------------------------------------------------------------------------------
// Mouse and hot tracking

void TclContainer::StartMouseTracking()
{
    if (!HandleAllocated() || destroying_) {
        return;
    }
    // An earlier watch is dropped first, since the hot bounds may have changed since it was set.
    // The flag afterwards reflects whether the tracker really holds this container.
    StopMouseTracking();
    controls::clWatchMouseLeave(this, GetHotTrackBounds(), this);
    mouseTracking_ = controls::clIsMouseTracked(this);
}

void TclContainer::StopMouseTracking()
{
    if (mouseTracking_) {
        controls::clUnwatchMouseLeave(this);
        mouseTracking_ = false;
    }
}

void TclContainer::HandleMouseTrackingLeave()
{
    // The tracker reports that the mouse has left. Clearing the flag first keeps StopMouseTracking
    // from ending a watch that is over.
    mouseTracking_ = false;
    RefreshChanged();
}

win::POINT TclContainer::CursorClientPoint()
{
    const win::POINT screen = controls::clGetCursorScreenPos();
    const win::HWND under = win::WindowFromPoint(screen);
    // Another window may cover the container at the cursor. The point (-1,-1) then stands for
    // outside and cannot fall into hot bounds that begin at zero or further in.
    if (!HandleAllocated() || !under || !controls::clIsSameOrChildWindow(Handle(), under)) {
        return {-1, -1};
    }
    return ScreenToClient(screen);
}

void TclContainer::Refresh()
{
    // Refreshing may cause a further refresh through its own changes of bounds and colour; the
    // flag ends that recursion.
    if (refreshing_ || !HandleAllocated() || destroying_) {
        return;
    }
    TclFieldHold<bool> refreshing(this, refreshing_, true);
    ShortRefreshContainer(CursorClientPoint(), 0, clGetCurrentShiftState(), false);
}

// Unlike Refresh this has no guard against running inside another refresh and does not ask for a
// window handle.
void TclContainer::RefreshView() { ShortRefreshContainer(CursorClientPoint(), 0, clGetCurrentShiftState(), false); }

// The mouse handlers may free the container; so may the button handlers the refresh runs.
void TclContainer::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    TclControl::MouseDown(button, shift, x, y);
    if (self) {
        // The button is passed as its number plus one, because zero, as in MouseMove, means that
        // no button is involved.
        ShortRefreshContainer({x, y}, int(button) + 1, shift, true);
    }
}

void TclContainer::MouseMove(gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    TclControl::MouseMove(shift, x, y);
    if (self) {
        ShortRefreshContainer({x, y}, 0, shift, true);
    }
    // Checked again, since the refresh in between may have freed the container as well.
    if (self) {
        StartMouseTracking();
    }
}

void TclContainer::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    TclControl::MouseUp(button, shift, x, y);
    if (self) {
        ShortRefreshContainer({x, y}, int(button) + 1, shift, true);
    }
}

// An in-place editor is hot over its whole area. Otherwise the shadow is left out first, and then
// the part of a transparent border that is not drawn.
win::RECT TclContainer::GetHotTrackBounds()
{
    win::RECT r{0, 0, Width(), Height()};
    if (!EditsInPlace()) {
        if (viewInfo_->shadow) {
            r.right -= kShadowSize;
            r.bottom -= kShadowSize;
        }
        TclContainerStyle* normal = Style();
        if (normal->BorderAllowed()) {
            if (viewInfo_->nativeStyle) {
                if (normal->TransparentBorder() && normal->BorderStyle() == cbsNone) {
                    r = controls::clRectInnerArea(r, {2, 2, 2, 2});
                }
            } else if (normal->TransparentBorder()) {
                const int w = viewInfo_->borderWidth;
                // The insets add up to 2 on a side without an edge and to 2 - w on a side with
                // one. At a border width of 1 that is 2 and 1.
                r = controls::clRectInnerArea(r, {2 - w, 2 - w, 2 - w, 2 - w});
                r = controls::clRectInnerArea(r, {clHasEdge(viewInfo_->edges, bLeft) ? 0 : w, clHasEdge(viewInfo_->edges, bTop) ? 0 : w,
                                 clHasEdge(viewInfo_->edges, bRight) ? 0 : w, clHasEdge(viewInfo_->edges, bBottom) ? 0 : w});
            }
        } else if (normal->TransparentBorder()) {
            r = controls::clRectInnerArea(r, {2, 2, 2, 2});
        }
    }
    // Insets can turn the rectangle of a very low container upside down. It then becomes empty at
    // the top.
    if (r.bottom < r.top) {
        r = {r.left, 0, r.right, 0};
    }
    return r;
}

// ------------------------------------------------------------------------------------------------------------
// Styles and the view

TclContainerStyle* TclContainer::ChooseActiveStyle(TclContainerState state)
{
    // The order is the precedence: a state can be active and hot at once, and the focused style
    // then wins. Hot counts only when the base style tracks the mouse.
    if (state & csDisabled) {
        return styles_->Disabled();
    }
    if (state & csActive) {
        return styles_->Focused();
    }
    if ((state & csHotTrack) && Style()->HotTrack()) {
        return styles_->Hot();
    }
    return Style();
}

TclContainerStyle* TclContainer::CurrentStyle()
{
    // The choice is also stored, since SyncInnerControlLook takes its font from activeStyle_. It
    // rests on containerState and is therefore only as fresh as the last calculation.
    activeStyle_ = ChooseActiveStyle(viewInfo_->containerState);
    return activeStyle_;
}

bool TclContainer::UsesNativeStyle()
{
    // The look and feel must ask for native painting and the system must have a theme for this
    // kind of object.
    return LookAndFeel()->NativeStyle() &&
           controls::IsThemeTypeAvailable(controls::TuxThemedObjectType(ThemeObjectKind()));
}

int TclContainer::ThemePartId() const { return clDesktopCompositionOn() ? 3 : 1; }

int TclContainer::ThemeStateId()
{
    // The first condition that holds decides, so a disabled container is drawn disabled even if it
    // is also read-only, focused or hot.
    if (!Enabled()) {
        return 4;
    }
    if (IsReadOnlyLook()) {
        return 6;
    }
    if (HasFocusState()) {
        return 5;
    }
    return (viewInfo_->containerState & csHotTrack) ? 2 : 1;
}

bool TclContainer::HasShadow() { return CurrentStyle()->Shadow() && !viewInfo_->nativeStyle; }

// A natively drawn container with a border goes without a window region; any other gets one from
// SetContainerWindowRegion.
bool TclContainer::UsesWindowRegion() { return !(viewInfo_->nativeStyle && viewInfo_->borderStyle != cbsNone); }

win::RECT TclContainer::FrameExtent()
{
    TclContainerStyle* style = CurrentStyle();
    win::RECT extent{};
    // The cases are tried in order. A transparent border reserves 2 on each side even where no
    // border is allowed, unless a skin paints the container.
    if (style->TransparentBorder() && !viewInfo_->skinPainter) {
        extent = {2, 2, 2, 2};
    } else if (!style->BorderAllowed()) {
        extent = {};
    } else if (viewInfo_->nativeStyle) {
        extent = Style()->BorderStyle() == cbsNone ? win::RECT{} : win::RECT{2, 2, 2, 2};
    } else {
        extent = clEdgesExtent(viewInfo_->borderWidth, style->Edges());
    }
    if (HasShadow()) {
        // The shadow falls to the right and below, so only those two sides grow.
        extent.right += kShadowSize;
        extent.bottom += kShadowSize;
    }
    return extent;
}

win::RECT TclContainer::WindowRegionBounds()
{
    win::RECT r{0, 0, Width(), Height()};
    if (HasShadow()) {
        r.right -= kShadowSize;
        r.bottom -= kShadowSize;
    }
    return r;
}

void TclContainer::CalculateViewInfo(win::POINT p, bool considerHot)
{
    TclContainerViewInfo& info = *viewInfo_;
    // These two come first because the hot bounds, the shadow and the frame extent calculated
    // below read them from the view info.
    info.nativeStyle = UsesNativeStyle();
    info.skinPainter = Style()->LookAndFeel() ? Style()->LookAndFeel()->SkinPainter() : nullptr;

    // Works out the state, then the style that state selects, then that style's border width. The
    // hot bounds it tests still use the border width left in the view info by the pass before.
    const auto stateAndBorder = [&] {
        TclContainerState state = csNormal;
        if (!Enabled()) {
            state = csDisabled;
        } else if (!InDesignMode() && HasFocusState()) {
            state = csActive;
        }
        const win::RECT hot = GetHotTrackBounds();
        if (considerHot && win::PointIn(hot, p)) {
            state |= csHotTrack;
        }
        info.containerState = state;
        TclContainerStyle* style = CurrentStyle();
        // Zero when the base style does not track the mouse, 2 when active or hot, 1 otherwise.
        info.hotState = !Style()->HotTrack() ? 0 : ((state & (csActive | csHotTrack)) ? 2 : 1);
        if (info.nativeStyle) {
            info.borderStyle = Style()->BorderStyle();
        } else {
            info.borderStyle = style->BorderStyle();
            if (info.borderStyle == cbsUltraFlat || info.borderStyle == cbsOffice11) {
                info.borderStyle = cbsSingle;
            }
        }
        info.borderWidth = info.skinPainter ? 1 : clContainerBorderWidth(info.borderStyle);
    };
    const int previousWidth = info.borderWidth;
    stateAndBorder();
    // A narrower border changes the hot bounds the first pass tested against, so the state is
    // worked out once more with the new width.
    if (!info.nativeStyle && info.borderWidth < previousWidth) {
        stateAndBorder();
    }
    TclContainerStyle* style = CurrentStyle();
    if (info.nativeStyle) {
        info.themedObjectType = ThemeObjectKind();
        info.nativePart = ThemePartId();
        info.nativeState = ThemeStateId();
    }
    // The edges and the shadow must be stored before the frame is measured and painted. HasShadow
    // needs the native flag set above.
    info.edges = style->Edges();
    info.shadow = HasShadow();
    info.bounds = {0, 0, Width(), Height()};
    info.borderRect = controls::clRectInnerArea(info.bounds, FrameExtent());
    info.clientRect = info.borderRect;

    // In the designer an enabled container is shown highlighted, since it cannot be focused there.
    const bool highlighted = (info.containerState & csActive) || (info.containerState & csHotTrack) ||
                             (InDesignMode() && Enabled());
    if (info.skinPainter) {
        info.borderColor = info.skinPainter->ContainerFrameColor(highlighted);
    } else {
        const TclContainerBorderStyle styleBorder = style->BorderStyle();
        // info.borderStyle was reduced to a single line for these two styles, so the original
        // value is read from the style again to pick their colours.
        if (styleBorder != cbsUltraFlat && styleBorder != cbsOffice11) {
            info.borderColor = style->BorderColor();
        } else if (!highlighted) {
            info.borderColor = gui::clBtnShadow;
        } else {
            info.borderColor = styleBorder == cbsOffice11 ? controls::uxOffice11HighlightColor() : gui::clHighlight;
        }
    }
    gui::TColor background = style->PaintColor();
    if (info.nativeStyle && !Enabled() && !(style->AssignedValues() & ValueBit(csvColor))) {
        // A disabled native container takes the theme's fill colour unless the style assigns a
        // colour. The call starts from the style's own colour in fill.
        win::COLORREF fill = gui::ColorToRGB(background);
        controls::uxUxGetThemeColor(controls::AcquireThemeHandle(controls::TuxThemedObjectType(info.themedObjectType)),
                                    info.nativePart, info.nativeState, kTmtFillColor, fill);
        background = gui::TColor(fill);
    }
    info.StoreBackgroundColor(background);
}

void TclContainer::SetContainerWindowRegion()
{
    if (!HandleAllocated()) {
        return;
    }
    // Stays null when no region is wanted, and the null is passed on below.
    std::unique_ptr<controls::TclRegion> wanted;
    if (UsesWindowRegion()) {
        const win::RECT r = WindowRegionBounds();
        wanted = std::make_unique<controls::TclRegion>(r);
        if (viewInfo_->shadow) {
            // The region is the body joined with a copy of it moved right and down by the shadow
            // size. This leaves the two corners the shadow does not reach outside the window.
            controls::TclRegion shadow(win::Moved(r, kShadowSize, kShadowSize));
            wanted->CombineWith(shadow, controls::roAdd);
        }
    }
    clApplyWindowRegion(Handle(), wanted.get());
}

void TclContainer::InvalidateFrameRing()
{
    if (!HandleAllocated()) {
        return;
    }
    // Without an inner control, or before a border rectangle has been calculated, there is no ring
    // to work out and the whole window is invalidated.
    if (!innerControl_ || win::IsRectEmpty(&viewInfo_->borderRect)) {
        win::InvalidateRect(Handle(), nullptr, win::TRUE);
        return;
    }
    const win::RECT inner = innerControl_->BoundsRect();
    const win::RECT all{0, 0, Width(), Height()};
    // The four strips do not overlap and leave the inner control's area out. For 100 by 24 with
    // the inner control at {2,2,98,22} they are {0,0,100,2}, {0,22,100,24}, {0,2,2,22} and
    // {98,2,100,22}.
    const win::RECT strips[4] = {{all.left, all.top, all.right, inner.top},
                                 {all.left, inner.bottom, all.right, all.bottom},
                                 {all.left, inner.top, inner.left, inner.bottom},
                                 {inner.right, inner.top, all.right, inner.bottom}};
    for (const win::RECT& strip : strips) {
        if (!win::IsRectEmpty(&strip)) {
            win::InvalidateRect(Handle(), &strip, win::TRUE);
        }
    }
}

bool TclContainer::ShortRefreshContainer(win::POINT p, int, gui::TShiftState shift, bool)
{
    if (refreshLocked_ || destroying_ || IsDestroying()) {
        return true;
    }
    viewInfoCalculated_ = true;
    // The container can become hot only while no button or modifier key is down; the double-click
    // flag alone does not count. The steps after this read its results, so the calculation has to
    // stay first.
    CalculateViewInfo(p, (shift & ~(1u << gui::ssDouble)) == 0 && Style()->HotTrack());
    AlignInnerControl();
    SyncInnerControlLook();
    SetContainerWindowRegion();
    InvalidateFrameRing();
    // A hot container needs the watch, or it would not learn that the mouse has left.
    if (viewInfo_->containerState & csHotTrack) {
        StartMouseTracking();
    }
    return true;
}

void TclContainer::ClipToWindowRegion()
{
    if (!HandleAllocated()) {
        return;
    }
    win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies the window's region into an existing one. It also returns ERROR for a
    // window that has none; nothing is clipped then and the temporary region is deleted.
    if (win::GetWindowRgn(Handle(), region) != win::ERROR) {
        controls::TclRegion clip(region);
        ClCanvas()->ApplyClipRegion(clip, controls::roIntersect);
        return;
    }
    win::DeleteObject(region);
}

void TclContainer::Paint()
{
    controls::TclCanvas& canvas = *ClCanvas();
    const win::RECT all{0, 0, Width(), Height()};
    if (!win::RectVisible(canvas.GetDCHandle(), &all)) {
        return;
    }
    // Painting a copy into another picture: the system applies no window region there.
    if (ControlState() & gui::csPaintCopy) {
        ClipToWindowRegion();
    }
    // Refresh can return without calculating, for example while refreshes are locked or one is
    // running. The view info is then calculated directly with a point outside, so that Draw has
    // values to work from.
    if (!viewInfoCalculated_) {
        Refresh();
        if (!viewInfoCalculated_) {
            CalculateViewInfo({-1, -1}, false);
            viewInfoCalculated_ = true;
        }
    }
    // A skin may leave parts of the frame unpainted. The parent's background is put there first,
    // with the area inside the frame excluded.
    if (viewInfo_->skinPainter) {
        canvas.PushClipRegion();
        canvas.ExcludeFromClip(viewInfo_->borderRect);
        controls::clPaintParentBackground(this, canvas, viewInfo_->bounds);
        canvas.PopClipRegion();
    }
    canvas.PushClipRegion();
    const auto popClip = rtl::ScopeExit([&] { canvas.PopClipRegion(); });
    viewInfo_->Draw(canvas);
}

void TclContainer::Resize()
{
    TclControl::Resize();
    if (!creating_) {
        Refresh();
    }
}

void TclContainer::ApplyStyle(classes::TObject*)
{
    // The changes held back here are not queued; whoever ends the creation or the loading has to
    // apply the style.
    if (creating_ || destroying_) {
        return;
    }
    if (IsLoading()) {
        return;
    }
    // The refresh comes first, so the values below are applied to a container whose state and
    // measures already follow the new style.
    RefreshChanged();
    ApplyStyleValues();
    StyleApplied();
}

void TclContainer::ApplyStyleValues()
{
    TclFieldHold<bool> internal(this, internalSetting_, true);
    TclContainerStyle* normal = Style();
    // A container that follows its parent's colour keeps it unless the style assigns a colour. The
    // held flag keeps SetColor from writing back into the style.
    if (!ParentColor() || (normal->AssignedValues() & ValueBit(csvColor))) {
        SetColor(normal->PaintColor());
    }
    TakeStyleFont(normal->Font());
    if (normal->AssignedValues() & ValueBit(csvFont)) {
        SetParentFont(false);
    }
}

void TclContainer::TakeStyleFont(gui::TFont* font)
{
    // Giving the control a font repaints it whole and makes it its own: a font that looks as the
    // control's does changes neither, and the container only follows the style. So a container that takes
    // its parent's font, which its style then holds unassigned, goes on taking it.
    if (TclFontLook::Of(Font()) == TclFontLook::Of(font)) {
        FollowStyleFont();
    } else {
        SetFont(font);
    }
}

bool TclContainer::IsStateStylePropertyShown(const TclContainerStyle& style, const std::string& propertyName) const
{
    // The base style stores every value it holds; a descendant hides values from its state styles only.
    if (style.IsBase()) {
        return true;
    }
    int value = 0;
    // HiddenStyleValues is a bit set indexed by style value. Names that are no style value go on
    // to the style's own answer.
    if (style.FindStyleValue(propertyName, value) && (HiddenStyleValues() & (1u << value))) {
        return false;
    }
    return style.IsStateStylePropertyShown(propertyName);
}

// ------------------------------------------------------------------------------------------------------------
// Messages

void TclContainer::HandleColorChanged(win::TMessage& message)
{
    TclControl::Dispatch(message);
    // A colour the container set itself came from the style and calls only for a refresh. Any
    // other was set from outside and is stored in the style.
    if (internalSetting_) {
        Refresh();
        return;
    }
    Style()->SetColor(Color());
}

void TclContainer::ChangeScale(int m, int d)
{
    // The font shown comes from the style: scaling the control's own font must not be written back into
    // the style, which is scaled by itself below (else it would grow twice).
    {
        TclFieldHold<bool> internal(this, internalSetting_, true);
        TclControl::ChangeScale(m, d);
    }
    if (m == d || m <= 0 || d <= 0 || HasState(classes::csLoading)) {
        return;
    }
    TclContainerStyle* normal = Style();
    // An assigned font is scaled directly: size 8 at 120 to 96 becomes 10. An unassigned one is
    // scaled through the controller, so the style does not come to own a font.
    if (normal->AssignedValues() & ValueBit(csvFont)) {
        gui::TFont* font = normal->Font();
        font->SetSize(win::MulDiv(font->Size(), m, d));
    } else {
        normal->ScaleFontThroughController(m, d);
    }
}

void TclContainer::FollowStyleFont()
{
    // A different font can change the height and scroll range of the inner control, so its place
    // and the drawn bars are renewed before the refresh.
    AlignInnerControl();
    UpdateInnerScrollBars(false);
    RefreshChanged();
}

void TclContainer::HandleFontChanged(win::TMessage& message)
{
    // The font came from the style, so the layout follows it and nothing is written back.
    if (internalSetting_) {
        TclControl::Dispatch(message);
        FollowStyleFont();
        return;
    }
    TclControl::Dispatch(message);
    // A font taken from the parent reaches the style with its font bit as it was, which keeps ParentFont. A
    // font the program gave the container (ParentFont is off by then) is the style's own: the next change
    // of the parent's font would reset a font the style does not assign.
    if (ParentFont()) {
        Style()->TakeContainerFont(Font());
    } else {
        Style()->SetFont(Font());
    }
}

void TclContainer::HandleParentColorChanged(win::TMessage& message)
{
    TclContainerStyle* normal = Style();
    // Read before the base handling, which may change the colour and so reach the style through
    // HandleColorChanged.
    const bool wasAssigned = normal->AssignedValues() & ValueBit(csvColor);
    TclControl::Dispatch(message);
    // The colour stays assigned only if it was so before and the container does not follow its
    // parent. In the other cases the bit is cleared, so an inherited colour does not look like one
    // chosen for the style.
    if (!(wasAssigned && !ParentColor())) {
        normal->SetAssignedValues(normal->AssignedValues() & ~ValueBit(csvColor));
    }
    if (normal->Color() != Color()) {
        ApplyStyle(normal);
    }
    if (RefreshesOnMove() && !ParentColor()) {
        Invalidate();
    }
}

void TclContainer::HandleParentFontChanged(win::TMessage& message)
{
    TclContainerStyle* normal = Style();
    // Remembered for the same reason as in HandleParentColorChanged: the base handling may pass a
    // new font to the style and change the bit.
    const bool wasAssigned = normal->AssignedValues() & ValueBit(csvFont);
    TclControl::Dispatch(message);
    if (!ParentFont()) {
        normal->SyncFont();
    }
    // Clears the font bit unless the font was assigned before and the parent's font is not
    // followed.
    if (!(wasAssigned && !ParentFont())) {
        normal->SetAssignedValues(normal->AssignedValues() & ~ValueBit(csvFont));
    }
}

void TclContainer::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case gui::CM_COLORCHANGED:
        return HandleColorChanged(message);
    case gui::CM_FONTCHANGED:
        return HandleFontChanged(message);
    case gui::CM_PARENTCOLORCHANGED:
        return HandleParentColorChanged(message);
    case gui::CM_PARENTFONTCHANGED:
        return HandleParentFontChanged(message);
    case gui::CM_ENABLEDCHANGED:
        TclControl::Dispatch(message);
        // The drawn scroll bars are child controls, and they take the enabled state before the
        // refresh.
        for (int i = 0; i < ControlCount(); ++i) {
            if (auto* bar = dynamic_cast<controls::TclScrollBar*>(Controls(i))) {
                bar->SetEnabled(Enabled());
            }
        }
        Refresh();
        return;
    case gui::CM_SYSCOLORCHANGE:
    case gui::CM_CTL3DCHANGED:
    case CM_CLCONTAINERREFRESH:
        TclControl::Dispatch(message);
        Refresh();
        return;
    case gui::CM_MOUSEENTER:
        TclControl::Dispatch(message);
        ShortRefreshContainer(CursorClientPoint(), 0, clGetCurrentShiftState(), true);
        StartMouseTracking();
        return;
    case gui::CM_MOUSELEAVE:
        TclControl::Dispatch(message);
        RefreshChanged();
        StopMouseTracking();
        return;
    case win::WM_SETFOCUS:
        // The focus passing between the container and its inner control does not leave the editor.
        if (!Visible() || IsInnerWindow(win::HWND(message.WParam))) {
            return;
        }
        TclControl::Dispatch(message);
        // The container only receives the focus on behalf of the inner control and hands it on
        // when that control can take it.
        if (innerControl_ && innerControl_->CanFocus()) {
            FocusInnerControl();
        }
        RefreshChanged();
        return;
    case win::WM_KILLFOCUS:
        // Focus that moves into the inner control stays within the editor, so no loss is reported.
        if (IsInnerWindow(win::HWND(message.WParam))) {
            return;
        }
        TclControl::Dispatch(message);
        RefreshChanged();
        return;
    case win::WM_SETCURSOR:
        // Over the frame, outside the client rectangle, the arrow is shown instead of the editor's
        // cursor. The result 1 tells Windows that the cursor has been set.
        if (win::HWND(message.WParam) == Handle()) {
            const win::POINT p = ScreenToClient(controls::clGetCursorScreenPos());
            if (!win::PointIn(viewInfo_->clientRect, p)) {
                win::SetCursor(win::LoadCursor(nullptr, win::IDC_ARROW));
                message.Result = 1;
                return;
            }
        }
        break;
    case win::WM_NCPAINT:
        // Answered without painting, since the container draws its frame itself in Paint.
        message.Result = 0;
        return;
    case win::WM_WINDOWPOSCHANGING:
        // If the container's own window holds the focus while it is moved, shown or resized, the
        // focus goes on to the inner control.
        if (HasFocusState() && innerControl_ && innerControl_->HandleAllocated() && win::GetFocus() == Handle()) {
            FocusInnerControl();
        }
        break;
    case win::WM_WINDOWPOSCHANGED:
        TclControl::Dispatch(message);
        if (RefreshesOnMove()) {
            Refresh();
        }
        return;
    case CM_CLUPDATEINNERSCROLLBARS:
        UpdateInnerScrollBars(false);
        return;
    case CM_CLBUFFEREDPAINTONGLASS:
        // The flag is cleared only after the repaint. The colour queries this paint causes still
        // find it set and post no further message.
        RepaintBufferedOnGlass();
        glassRepaintPending_ = false;
        return;
    case win::WM_PAINT:
        // On glass with composition on, the whole paint goes through a buffer and the normal
        // handling is skipped.
        if (onGlass_ && clDesktopCompositionOn() && HandleAllocated()) {
            clPaintWindowBufferedOnPaint(Handle());
            message.Result = 0;
            return;
        }
        break;
    // The colour queries of a child edit or static control, reflected, come as it paints itself: on glass
    // the container repaints through a buffer again.
    case gui::CN_CTLCOLOREDIT:
    case gui::CN_CTLCOLORSTATIC:
        TclControl::Dispatch(message);
        if (onGlass_ && clDesktopCompositionOn()) {
            PostGlassRepaint();
        }
        return;
    case gui::CM_CURSORCHANGED:
        TclControl::Dispatch(message);
        if (innerControl_) {
            innerControl_->SetCursor(Cursor());
        }
        return;
    case win::WM_KEYDOWN:
    case win::WM_KEYUP:
    case win::WM_CHAR:
    case gui::CN_KEYDOWN:
    case gui::CN_KEYUP:
    case gui::CN_CHAR:
        // Keys that reach the container's own window are sent on to the inner control, and its
        // result becomes the container's. Without such a window the container handles them itself.
        if (innerControl_ && innerControl_->HandleAllocated()) {
            message.Result = win::SendMessage(innerControl_->Handle(), message.Msg, message.WParam, message.LParam);
            return;
        }
        break;
    default:
        break;
    }
    TclControl::Dispatch(message);
}

void TclContainer::WndProc(win::TMessage& message)
{
    // The framework's automatic drag, which starts once the mouse moved, not the control's own.
    if ((message.Msg == win::WM_LBUTTONDOWN || message.Msg == win::WM_LBUTTONDBLCLK) &&
        DragMode() == gui::dmAutomatic && !InDesignMode()) {
        BeginDrag(gui::Mouse()->DragImmediate(), gui::Mouse()->DragThreshold());
        return;
    }
    if (message.Msg == win::WM_KILLFOCUS) {
        // Wraps the entire handling, including the refresh in Dispatch, so each focus test in it
        // sees where the focus is going.
        HandleKillFocus(message, [&] { TclControl::WndProc(message); });
        return;
    }
    TclControl::WndProc(message);
}

void TclContainer::PostGlassRepaint()
{
    // Colour queries come in numbers; while one repaint is queued the others add nothing.
    if (!glassRepaintPending_ && HandleAllocated()) {
        glassRepaintPending_ = true;
        win::PostMessage(Handle(), CM_CLBUFFEREDPAINTONGLASS, 0, 0);
    }
}

void TclContainer::RepaintBufferedOnGlass()
{
    // Asked again because composition, the glass or the window may have changed between posting
    // and arrival.
    if (!HandleAllocated() || !onGlass_ || !clDesktopCompositionOn()) {
        return;
    }
    const win::HDC dc = win::GetDC(Handle());
    clPaintWindowBuffered(Handle(), dc);
    win::ReleaseDC(Handle(), dc);
}

// ------------------------------------------------------------------------------------------------------------
// What the container passes to its inner control

void TclContainer::Invalidate()
{
    TclControl::Invalidate();
    if (innerControl_) {
        innerControl_->Invalidate();
    }
}

void TclContainer::Update()
{
    TclControl::Update();
    if (innerControl_) {
        innerControl_->Update();
    }
}

void TclContainer::SetDragMode(gui::TDragMode value)
{
    // The inner control covers most of the container and gets the mouse there, so it must drag in
    // the same way.
    TclControl::SetDragMode(value);
    if (innerControl_) {
        innerControl_->SetDragMode(value);
    }
}

bool TclContainer::IsInnerWindow(win::HWND wnd) const
{
    return wnd && innerControl_ && innerControl_->HandleAllocated() && innerControl_->Handle() == wnd;
}

void TclContainer::ApplyDragKind(gui::TDragKind value)
{
    SetDragKind(value);
    if (innerControl_) {
        innerControl_->SetDragKind(value);
    }
}

gui::TDragImageList* TclContainer::GetDragImages()
{
    // The inner control's images go first; the container's own serve when it has none.
    if (innerControl_) {
        if (gui::TDragImageList* images = innerControl_->GetDragImages()) {
            return images;
        }
    }
    return TclControl::GetDragImages();
}

void TclContainer::DragCanceled()
{
    TclControl::DragCanceled();
    if (innerControl_) {
        innerControl_->DragCanceled();
    }
}

void TclContainer::DoContextPopup(win::POINT mousePos, bool& handled)
{
    // The position (-1,-1) marks a request from the keyboard, which is not tested against a place.
    // A locked menu or a refused position counts as handled, so no menu opens.
    if (popupMenuLock_ > 0 || ((mousePos.x != -1 || mousePos.y != -1) && !CanShowPopupMenuAt(mousePos))) {
        handled = true;
        return;
    }
    TclControl::DoContextPopup(mousePos, handled);
}

// ------------------------------------------------------------------------------------------------------------
// Drawn scroll bars over the inner control's native ones

bool TclContainer::GetInnerScrollBarInfo(win::SCROLLBARINFO& info, gui::TScrollBarKind kind)
{
    info = win::SCROLLBARINFO{};
    // False also when there is no inner control or its window does not exist, which callers take
    // as a bar that is not shown.
    return innerControl_ && innerControl_->HandleAllocated() &&
           win::GetScrollBarInfo(innerControl_->Handle(), kind == gui::sbHorizontal ? win::OBJID_HSCROLL : win::OBJID_VSCROLL,
                                 &info) != win::FALSE;
}

bool TclContainer::ScrollBarShown(const win::SCROLLBARINFO& info) { return clNativeScrollBarShown(info); }

win::RECT TclContainer::ScrollBarRectToClient(const win::SCROLLBARINFO& info)
{
    // The empty rectangle makes UpdateScrollBarBounds hide the bar.
    if (!innerControl_ || !HandleAllocated()) {
        return {};
    }
    return controls::clNativeScrollBarRect(this, innerControl_->BoundsRect(), info);
}

bool TclContainer::ScrollBarEnabled(controls::TclScrollBar* scrollBar, const win::SCROLLBARINFO& info)
{
    const gui::TWinControl* parent = scrollBar->Parent();
    // The drawn bar is disabled with its parent or when the native bar is reported as unavailable.
    return (!parent || parent->Enabled()) && !(info.rgstate[0] & win::STATE_SYSTEM_UNAVAILABLE);
}

void TclContainer::SetScrollBarVisible(controls::TclScrollBar* scrollBar, bool visible)
{
    if (!visible) {
        scrollBar->SetVisible(false);
        return;
    }
    scrollBar->SetCtl3D(false);
    scrollBar->SetVisible(true);
    // The drawn bar has to lie above the inner control, whose native bar it covers.
    scrollBar->BringToFront();
}

void TclContainer::UpdateScrollBarBounds(controls::TclScrollBar* scrollBar)
{
    win::SCROLLBARINFO info;
    if (!GetInnerScrollBarInfo(info, scrollBar->Kind()) || !ScrollBarShown(info)) {
        // The bounds are emptied as well as the bar hidden, so no old place remains from a native
        // bar that is gone.
        scrollBar->SetBounds(0, 0, 0, 0);
        SetScrollBarVisible(scrollBar, false);
        return;
    }
    const win::RECT r = ScrollBarRectToClient(info);
    if (win::IsRectEmpty(&r)) {
        SetScrollBarVisible(scrollBar, false);
        return;
    }
    scrollBar->SetEnabled(ScrollBarEnabled(scrollBar, info));
    scrollBar->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    SetScrollBarVisible(scrollBar, true);
}

void TclContainer::UpdateInnerScrollBars(bool keepHidden)
{
    // Nothing is done while either control is going away or an update is already running. The bars
    // may not have been created yet.
    if (!innerControl_ || !UsesScrollBars() || destroying_ || IsDestroying() || scrollBarsCalculating_ ||
        !HScrollBar()) {
        return;
    }
    // Moving and showing the bars can change the layout and lead back here; the flag stops that
    // second round.
    TclFieldHold<bool> calculating(this, scrollBarsCalculating_, true);
    BeforeScrollBarsUpdate();
    for (controls::TclScrollBar* bar : {static_cast<controls::TclScrollBar*>(HScrollBar()),
                                        static_cast<controls::TclScrollBar*>(VScrollBar())}) {
        if (keepHidden) {
            SetScrollBarVisible(bar, false);
        } else {
            UpdateScrollBarBounds(bar);
        }
        // Range and position are copied only for a bar left visible, and after its bounds have
        // been set.
        if (bar->Visible() && innerControl_->HandleAllocated()) {
            clCopyNativeScrollParams(bar, innerControl_->Handle(), bar->Kind() == gui::sbHorizontal ? win::SB_HORZ
                                                                                                  : win::SB_VERT);
        }
    }
    UpdateSizeGrip();
}

void TclContainer::UpdateSizeGrip()
{
    controls::TclScrollBar* h = HScrollBar();
    controls::TclScrollBar* v = VScrollBar();
    // A grip is needed only where both bars are shown and meet in a corner, and only for an inner
    // control made for containers.
    const bool visible = classes::Supports<IclContainerInnerControl>(innerControl_) && h->Visible() && v->Visible();
    win::RECT bounds{};
    if (visible) {
        // The square between the bars is in the container's coordinates and is shifted into those
        // of the inner control.
        bounds = controls::clRectShift(controls::clSizeGripSquare(*h, *v), -innerControl_->Left(), -innerControl_->Top());
    }
    const bool changed = visible != sizeGripVisible_ || !win::EqualRect(&bounds, &sizeGripBounds_);
    sizeGripVisible_ = visible;
    sizeGripBounds_ = bounds;
    // A repaint is asked for only when a visible grip appeared or moved. SendMessage returns after
    // the message has been handled, so the region can be deleted right away.
    if (changed && visible && innerControl_->HandleAllocated()) {
        win::HRGN region = win::CreateRectRgn(bounds.left, bounds.top, bounds.right, bounds.bottom);
        win::SendMessage(innerControl_->Handle(), win::WM_NCPAINT, reinterpret_cast<win::WPARAM>(region), 0);
        win::DeleteObject(region);
    }
}

void TclContainer::RecalcScrollBars()
{
    // The drawn bars follow the inner control's native ones, not a range of the container's own.
    UpdateInnerScrollBars(false);
}

// ------------------------------------------------------------------------------------------------------------
// The drawn scroll bars' routines

bool clNativeScrollBarShown(const win::SCROLLBARINFO& info)
{
    // The first state entry describes the bar as a whole; the later ones describe its parts.
    return !(info.rgstate[0] & (win::STATE_SYSTEM_INVISIBLE | kStateOffscreen));
}

void clCopyNativeScrollParams(controls::TclScrollBar* bar, win::HWND wnd, int barKind)
{
    win::SCROLLINFO si;
    si.fMask = win::SIF_ALL;
    if (!win::GetScrollInfo(wnd, barKind, &si)) {
        return;
    }
    // A maximum below the minimum is raised to it, which keeps the limits of both clamps in order.
    // With 0 and -1 the range becomes 0 to 0.
    const int max = std::max(si.nMax, si.nMin);
    // The page is at most the number of positions: for 0 to 99 a page of 20 stays 20, and one of
    // 500 becomes 100.
    const int page = std::clamp(int(si.nPage), 0, max - si.nMin + 1);
    bar->ApplyScrollParams(si.nMin, max, std::clamp(si.nPos, si.nMin, max), page);
}

}  // namespace editors

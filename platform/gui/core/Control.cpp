/*
 * Gives controls their common behaviour: messages, bounds, values inherited from the parent,
 * mouse, drag and action handling, with TSizeConstraints holding the limits that new sizes pass
 * through. Input and change notices take one path: Perform calls WindowProc, WndProc filters,
 * Dispatch picks the handler, and DefaultHandler keeps the text. The property setters mostly store
 * the value first and then send a CM_ message, so handlers see the new state. A windowless control
 * borrows its parent's window for painting, coordinates and mouse capture, so much of the code
 * goes through parent_. Event handlers may free the control they run on, so code that goes on
 * afterwards tends to hold a DispatchScope and ask Alive before touching members.
 */
#include "platform/gui/core/Control.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/Interfaces.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/DockForm.h"
#include "platform/gui/core/Drag.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/PopupMenu.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/WinControl.h"
#include "platform/gui/core/detail/Dispatching.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Cursor.h"
#include "platform/win/HitTest.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/wintypes/Points.h"

#include <algorithm>

namespace gui {

namespace {

// The windowless control that has the mouse. Windows knows just the parent's window as the capture
// holder, so this records which child the mouse belongs to. For a windowed holder it stays null.
TControl* captureControl = nullptr;

}  // namespace

// --- TSizeConstraints ---

const classes::TClassInfo& TSizeConstraints::StaticClass()
{
    static const classes::TClassInfo info("TSizeConstraints", &TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TSizeConstraints>(c)
            .Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0)
            .Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0)
            .Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0)
            .Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
    });
    return info;
}

// Copies the four fields directly instead of through the setters, so the control is resized once
// at the end rather than after each limit.
void TSizeConstraints::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TSizeConstraints*>(source);
    // A null source or one of another class ends up here, and the base class decides what to do
    // with it.
    if (!other) {
        return TPersistent::Assign(source);
    }
    maxHeight_ = other->maxHeight_;
    maxWidth_ = other->maxWidth_;
    minHeight_ = other->minHeight_;
    minWidth_ = other->minWidth_;
    Changed();
}

classes::TPersistent* TSizeConstraints::GetOwner() const
{
    return control_;
}

// Zero means no limit, and a negative value is stored as zero. A maximum set below the minimum
// pulls the minimum down with it: with minHeight_ 100, setting 60 leaves both at 60. This keeps
// minimum <= maximum whenever both are in force.
void TSizeConstraints::SetMaxHeight(int value)
{
    if (value != maxHeight_) {
        maxHeight_ = std::max(value, 0);
        if (maxHeight_ > 0 && maxHeight_ < minHeight_) {
            minHeight_ = maxHeight_;
        }
        Changed();
    }
}

// Same rule as for the height: the limit set last wins and the other one gives way.
void TSizeConstraints::SetMaxWidth(int value)
{
    if (value != maxWidth_) {
        maxWidth_ = std::max(value, 0);
        if (maxWidth_ > 0 && maxWidth_ < minWidth_) {
            minWidth_ = maxWidth_;
        }
        Changed();
    }
}

// The opposite case of SetMaxHeight: the maximum is pushed up. With maxHeight_ 80, setting 120
// leaves both at 120, while a maxHeight_ of 0 stays unlimited.
void TSizeConstraints::SetMinHeight(int value)
{
    if (value != minHeight_) {
        minHeight_ = std::max(value, 0);
        if (maxHeight_ > 0 && minHeight_ > maxHeight_) {
            maxHeight_ = minHeight_;
        }
        Changed();
    }
}

void TSizeConstraints::SetMinWidth(int value)
{
    if (value != minWidth_) {
        minWidth_ = std::max(value, 0);
        if (maxWidth_ > 0 && minWidth_ > maxWidth_) {
            maxWidth_ = minWidth_;
        }
        Changed();
    }
}

// Clamps in place and skips limits that are zero. With maxWidth_ 300 a width of 500 comes back as
// 300. The setters keep the minimum from passing the maximum, so the second test of a pair does
// not undo the first.
void TSizeConstraints::Constrain(int& width, int& height) const
{
    if (minWidth_ > 0 && width < minWidth_) {
        width = minWidth_;
    }
    if (maxWidth_ > 0 && width > maxWidth_) {
        width = maxWidth_;
    }
    if (minHeight_ > 0 && height < minHeight_) {
        height = minHeight_;
    }
    if (maxHeight_ > 0 && height > maxHeight_) {
        height = maxHeight_;
    }
}

void TSizeConstraints::Changed()
{
    // New limits take effect at once, because the control applies its present bounds again through
    // them.
    if (control_) {
        control_->ConstraintsChanged();
    }
}

// --- TControl ---

TControl::TControl(classes::TComponent* owner)
    : TComponent(owner),
      constraints_(std::make_unique<TSizeConstraints>(this)),
      font_(std::make_unique<TFont>()),
      floatingDockSiteClass_(&TCustomDockForm::StaticClass())
{
    // Perform calls through this member and not WndProc directly, so whatever method is stored
    // here gets the performed messages first.
    WindowProc = TWndMethod::Of<&TControl::WndProc>(this);
    // Any later change to the font object reaches FontChanged, which is how a change made straight
    // on the font cuts the tie to the parent's font.
    font_->OnChange = TNotifyEvent::Of<&TControl::FontChanged>(this);
}

// Holders of this pointer outside the tree (dispatch, drag, application, capture) are told to drop
// it first, then the dock site and the parent.
TControl::~TControl()
{
    Destroying();
    detail::ForgetControl(this);
    DragForgetControl(this);
    if (Application()) {
        Application()->ControlDestroying(this);
    }
    // GetCaptureControl follows this pointer to read its Parent, so it must not outlive the
    // control.
    if (captureControl == this) {
        captureControl = nullptr;
    }
    if (hostDockSite_) {
        std::erase(hostDockSite_->dockClients_, this);
        hostDockSite_ = nullptr;
    }
    if (parent_) {
        // By now the derived parts are gone, so virtual calls that RemoveControl makes on this
        // control reach TControl's versions and not the overrides.
        parent_->RemoveControl(this);
    }
    actionLink_.reset();
}

const classes::TClassInfo& TControl::StaticClass()
{
    static const classes::TClassInfo info("TControl", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TControl>(c)
            .Property("Left", &TControl::Left, &TControl::SetLeft)
            .Property("Top", &TControl::Top, &TControl::SetTop)
            .Property("Width", &TControl::Width, &TControl::SetWidth)
            .Property("Height", &TControl::Height, &TControl::SetHeight)
            .Property("Action", classes::ClassRefType<TBasicAction>(), &TControl::Action, &TControl::SetAction)
            .Property("Align", AlignType(), &TControl::Align, &TControl::SetAlign).Default(alNone)
            .Property("Anchors", AnchorsType(), &TControl::Anchors, &TControl::SetAnchors)
            .Default(kDefaultAnchors)
            .Stored(&TControl::IsAnchorsStored)
            .Property("BiDiMode", BiDiModeType(), &TControl::BiDiMode, &TControl::SetBiDiMode)
            .Default(bdLeftToRight)
            .Stored(&TControl::IsBiDiModeStored)
            .Property("Color", ColorType(), &TControl::Color, &TControl::SetColor).Stored(&TControl::IsColorStored)
            .Property("Constraints", &TControl::Constraints, &TControl::SetConstraints)
            .Property("Cursor", CursorType(), &TControl::Cursor, &TControl::SetCursor).Default(crDefault)
            .Property("DragCursor", CursorType(), &TControl::DragCursor, &TControl::SetDragCursor).Default(crDrag)
            .Property("DragKind", DragKindType(), &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag)
            .Property("DragMode", DragModeType(), &TControl::DragMode, &TControl::SetDragMode).Default(dmManual)
            .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(1).Stored(&TControl::IsEnabledStored)
            .Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored)
            .Property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext)
            .Default(0)
            .Stored(&TControl::IsHelpContextStored)
            .Property("Hint", &TControl::Hint, &TControl::SetHint).Stored(&TControl::IsHintStored)
            .Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(1)
            .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(1)
            .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(1)
            .Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(1)
            .Property("PopupMenu", classes::ClassRefType<classes::TComponent>(), &TControl::PopupMenu,
                      &TControl::SetPopupMenu)
            .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored)
            .Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(1).Stored(&TControl::IsVisibleStored)
            .Property("OnCanResize", CanResizeEventType(), &TControl::OnCanResize)
            .Property("OnClick", classes::NotifyEventType(), &TControl::OnClick).Stored(&TControl::IsOnClickStored)
            .Property("OnContextPopup", ContextPopupEventType(), &TControl::OnContextPopup)
            .Property("OnDblClick", classes::NotifyEventType(), &TControl::OnDblClick)
            .Property("OnDragDrop", DragDropEventType(), &TControl::OnDragDrop)
            .Property("OnDragOver", DragOverEventType(), &TControl::OnDragOver)
            .Property("OnEndDock", EndDragEventType(), &TControl::OnEndDock)
            .Property("OnEndDrag", EndDragEventType(), &TControl::OnEndDrag)
            .Property("OnMouseDown", MouseEventType(), &TControl::OnMouseDown)
            .Property("OnMouseMove", MouseMoveEventType(), &TControl::OnMouseMove)
            .Property("OnMouseUp", MouseEventType(), &TControl::OnMouseUp)
            .Property("OnMouseWheel", MouseWheelEventType(), &TControl::OnMouseWheel)
            .Property("OnResize", classes::NotifyEventType(), &TControl::OnResize)
            .Property("OnStartDock", StartDockEventType(), &TControl::OnStartDock)
            .Property("OnStartDrag", StartDragEventType(), &TControl::OnStartDrag)
            .Method<&TControl::Show>("Show")
            .Method<&TControl::Hide>("Hide");
    });
    return info;
}

void TControl::Free()
{
    // When DeferFree takes the control over, nothing is destroyed here. Otherwise
    // BeforeDestruction runs ahead of delete, while the derived parts of the object still exist.
    if (!detail::DeferFree(this)) {
        BeforeDestruction();
        delete this;
    }
}

// Ties BeginHold and EndHold to a scope. The index handed out at the start is what ends the same
// hold, also when the scope is left by an exception.
TFreeHold::TFreeHold(TControl* control) : index_(detail::BeginHold(control)) {}

TFreeHold::~TFreeHold() { detail::EndHold(index_); }

// --- messages ---

win::LRESULT TControl::Perform(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    // The message lives on this stack frame, so its Result can still be returned when a handler
    // has freed the control. Result starts at 0, which is what a sender gets if nobody answers.
    win::TMessage msg{message, wParam, lParam, 0};
    detail::DispatchScope scope(this);
    WindowProc(msg);
    return msg.Result;
}

void TControl::WndProc(win::TMessage& message)
{
    if (message.Msg >= win::WM_KEYFIRST && message.Msg <= win::WM_KEYLAST) {
        // The top form sees a key before the control does, and a key it wants does not reach
        // Dispatch.
        TCustomForm* form = GetParentForm(this);
        if (form && form->WantChildKey(this, message)) {
            return;
        }
    } else if (message.Msg >= win::WM_MOUSEFIRST && message.Msg <= win::WM_MOUSELAST) {
        if (!(controlStyle_ & csDoubleClicks)) {
            switch (message.Msg) {
            case win::WM_LBUTTONDBLCLK:
            case win::WM_RBUTTONDBLCLK:
            case win::WM_MBUTTONDBLCLK:
                // Without csDoubleClicks a double click counts as a second press. The distance
                // between the two codes is 2 for all three buttons, so the left button's
                // difference serves each: WM_RBUTTONDBLCLK 0x206 becomes WM_RBUTTONDOWN 0x204.
                message.Msg -= win::WM_LBUTTONDBLCLK - win::WM_LBUTTONDOWN;
                break;
            default:
                break;
            }
        }
        switch (message.Msg) {
        case win::WM_MOUSEMOVE:
            if (Application()) {
                detail::DispatchScope scope(this);
                Application()->HintMouseMessage(this, message);
                // Showing or hiding a hint can run code that frees the control, so the move is
                // dropped if it did.
                if (!scope.Alive()) {
                    return;
                }
            }
            break;
        case win::WM_LBUTTONDOWN:
        case win::WM_LBUTTONDBLCLK:
            // In automatic mode a left press starts a drag instead of being dispatched, so
            // csLButtonDown stays unset, and OnMouseDown and the click arming in HandleMouseDown
            // do not happen. The press is swallowed even when BeginDrag declines because another
            // drag is running.
            if (dragMode_ == dmAutomatic && !HasState(classes::csDesigning)) {
                BeginDrag(Mouse()->DragImmediate(), Mouse()->DragThreshold());
                return;
            }
            controlState_ |= csLButtonDown;
            break;
        case win::WM_LBUTTONUP:
            controlState_ &= ~csLButtonDown;
            break;
        default:
            break;
        }
    }
    detail::DispatchScope scope(this);
    Dispatch(message);
    // hostDockSite_ below is a member, so it may be read only if the control outlived its
    // handlers.
    if (!scope.Alive()) {
        return;
    }
    // The dock site is told after the control has handled the message, so it finds the new text or
    // visibility in place. The record is on the stack and is valid just for the length of the
    // call.
    if (hostDockSite_ && (message.Msg == win::WM_SETTEXT || message.Msg == CM_VISIBLECHANGED)) {
        TDockNotifyRec notify{message.Msg, message.WParam, message.LParam};
        hostDockSite_->Perform(CM_DOCKNOTIFICATION, reinterpret_cast<win::WPARAM>(this),
                               reinterpret_cast<win::LPARAM>(&notify));
    }
}

// Result means something different from message to message: a handled flag, a hit code, a count or
// even a pointer. Messages without a case of their own go to DefaultHandler.
void TControl::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_LBUTTONDOWN:
        return HandleMouseDown(message, mbLeft, 0);
    case win::WM_LBUTTONDBLCLK:
        // Through WndProc, the double click cases are reached just by controls with
        // csDoubleClicks, since for others the code was already changed to a plain press.
        return HandleMouseDown(message, mbLeft, With(0, ssDouble));
    case win::WM_RBUTTONDOWN:
        return HandleMouseDown(message, mbRight, 0);
    case win::WM_RBUTTONDBLCLK:
        return HandleMouseDown(message, mbRight, With(0, ssDouble));
    case win::WM_MBUTTONDOWN:
        return HandleMouseDown(message, mbMiddle, 0);
    case win::WM_MBUTTONDBLCLK:
        return HandleMouseDown(message, mbMiddle, With(0, ssDouble));
    case win::WM_LBUTTONUP:
        return HandleMouseUp(message, mbLeft);
    case win::WM_RBUTTONUP:
        return HandleMouseUp(message, mbRight);
    case win::WM_MBUTTONUP:
        return HandleMouseUp(message, mbMiddle);
    case win::WM_MOUSEMOVE:
        DefaultHandler(message);
        if (!(controlStyle_ & csNoStdEvents)) {
            const win::POINT pt = win::PointOf(message.LParam);
            MouseMove(MouseKeysToShiftState(message.WParam), pt.x, pt.y);
        }
        return;
    case win::WM_MOUSEWHEEL:
        // A wheel turn is first offered as CM_MOUSEWHEEL, which climbs the parent chain.
        // DefaultHandler gets it if nobody on the way took it.
        message.Result = Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
        if (message.Result == 0) {
            DefaultHandler(message);
        }
        return;
    case CM_MOUSEWHEEL: {
        // The high word holds a signed distance. Without the cast a turn towards the user, 0xFF88,
        // would read as 65416 instead of -120.
        const auto delta = static_cast<std::int16_t>(win::HIWORD(message.WParam));
        message.Result = 0;
        if (DoMouseWheel(MouseKeysToShiftState(win::LOWORD(message.WParam)), delta, win::PointOf(message.LParam))) {
            message.Result = 1;
        } else if (parent_) {
            // An unhandled turn goes to the parent with the same parameters, so the innermost
            // control that handles it ends the climb.
            message.Result = parent_->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
        }
        return;
    }
    case win::WM_CONTEXTMENU: {
        // A nonzero Result means the request was answered before it got here, so no second menu
        // opens.
        if (message.Result != 0) {
            return;
        }
        win::POINT pt = win::PointOf(message.LParam);
        // Windows sends -1, -1 when the menu was asked for from the keyboard. Those are no real
        // coordinates, so they go to the handler unconverted, and the menu later opens at the
        // control's top left corner.
        const bool keyboard = pt.x == -1 && pt.y == -1;
        bool handled = false;
        detail::DispatchScope scope(this);
        DoContextPopup(keyboard ? pt : ScreenToClient(pt), handled);
        if (!scope.Alive()) {
            return;
        }
        message.Result = handled ? 1 : 0;
        if (handled) {
            return;
        }
        // Reached when no handler took the request. The menu must offer IPopupMenu and have
        // AutoPopup on; otherwise DefaultHandler gets the message and Result stays 0.
        if (auto* popup = classes::Supports<IPopupMenu>(GetPopupMenu()); popup && popup->AutoPopup()) {
            // Forms above end their modal mouse states before the menu opens, and the menu is told
            // which control it was opened for.
            SendCancelMode(nullptr);
            popup->SetPopupComponent(this);
            if (keyboard) {
                pt = ClientToScreen({0, 0});
            }
            popup->Popup(pt.x, pt.y);
            message.Result = 1;
            return;
        }
        DefaultHandler(message);
        return;
    }
    case win::WM_CANCELMODE:
    case CM_CANCELMODE:
        if (MouseCapture()) {
            SetMouseCapture(false);
            // Dropping csClicked keeps the button release that follows from counting as a click.
            controlState_ &= ~(csLButtonDown | csClicked);
        }
        if (message.Msg == win::WM_CANCELMODE) {
            DefaultHandler(message);
        }
        return;
    case CM_VISIBLECHANGED:
        if (!(controlStyle_ & csNoDesignVisible)) {
            // Passes true and not visible_, because a control just hidden still has to have its
            // old area repainted. The background is left unerased only when the control is now
            // visible and paints its whole area itself.
            InvalidateControl(true, visible_ && (controlStyle_ & csOpaque));
        }
        return;
    case CM_ENABLEDCHANGED:
        Invalidate();
        return;
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
        Invalidate();
        return;
    case CM_PARENTCOLORCHANGED:
        if (parentColor_ && parent_) {
            // A nonzero WParam says that LParam carries the color; with zero the parent is asked.
            // SetColor treats the color as the control's own and clears parentColor_, so the flag
            // is put back afterwards.
            SetColor(message.WParam ? TColor(message.LParam) : parent_->Color());
            parentColor_ = true;
        }
        return;
    case CM_PARENTFONTCHANGED:
        if (parentFont_ && parent_) {
            // The flag keeps FontChanged from taking this Assign for a change of the control's own
            // and clearing parentFont_. FontChanged then sends nothing either, so CM_FONTCHANGED
            // is sent by hand below.
            settingParentFont_ = true;
            font_->Assign(message.WParam ? reinterpret_cast<TFont*>(message.LParam) : parent_->Font());
            settingParentFont_ = false;
            Perform(CM_FONTCHANGED);
        }
        return;
    case CM_PARENTSHOWHINTCHANGED:
        if (parentShowHint_ && parent_) {
            SetShowHint(parent_->ShowHint());
            // SetShowHint clears the flag on a change, so it is set again.
            parentShowHint_ = true;
        }
        return;
    case CM_SHOWHINTCHANGED:
        return;
    case CM_PARENTBIDIMODECHANGED:
        if (parentBiDiMode_ && parent_)
            InheritBiDiMode(parent_->BiDiMode());
        return;
    case CM_BIDIMODECHANGED:
        Invalidate();
        return;
    case CM_HITTEST:
        message.Result = win::HTCLIENT;
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        if (parent_) {
            // LParam names the control where the message began. The first control to pass it on
            // fills in itself, and those further up keep that value.
            parent_->Perform(message.Msg, 0, message.LParam ? message.LParam : reinterpret_cast<win::LPARAM>(this));
        }
        return;
    case CM_HINTSHOW:
        message.Result = 0;
        return;
    case CM_DRAG: {
        auto* rec = reinterpret_cast<TDragRec*>(message.LParam);
        const auto kind = static_cast<TDragMessage>(message.WParam);
        // Answered before rec->target is looked at, since the target is just what the sender is
        // asking for. Result carries the control's pointer here, not a flag.
        if (kind == TDragMessage::dmFindTarget) {
            message.Result = reinterpret_cast<win::LRESULT>(this);
            return;
        }
        auto* target = static_cast<TControl*>(rec->target);
        if (!target) {
            return;
        }
        // The position is converted for the target, which need not be the control that received
        // the message.
        const win::POINT pt = target->ScreenToClient(rec->pos);
        // The targets of a control's drag see the control itself as the source.
        TObject* source = rec->source;
        if (auto* controlDrag = dynamic_cast<TDragControlObject*>(rec->source); controlDrag && controlDrag->Control()) {
            source = controlDrag->Control();
        }
        if (kind == TDragMessage::dmDragDrop) {
            if (rec->docking) {
                // Only windowed controls can take a docked control; a dock drop on anything else
                // does nothing.
                if (auto* site = dynamic_cast<TWinControl*>(target)) {
                    site->DockDrop(static_cast<TDragDockObject*>(rec->source), pt.x, pt.y);
                }
            } else {
                target->DragDrop(source, pt.x, pt.y);
            }
            return;
        }
        if (kind == TDragMessage::dmDragCancel) {
            return;
        }
        bool accept = true;
        // The number of the message kind is used directly as the drag state, so the two enums must
        // stay numbered alike for the kinds that get this far.
        const auto state = static_cast<TDragState>(int(kind));
        if (rec->docking) {
            auto* site = dynamic_cast<TWinControl*>(target);
            // Set before DockOver, so a windowless target refuses and a windowed one starts as
            // accepting and may still decline.
            accept = site != nullptr;
            if (site) {
                site->DockOver(static_cast<TDragDockObject*>(rec->source), pt.x, pt.y, state, accept);
            }
        } else {
            target->DragOver(source, pt.x, pt.y, state, accept);
        }
        message.Result = accept ? 1 : 0;
        return;
    }
    case CM_FLOAT:
        if (const auto* dock = reinterpret_cast<const TDragDockObject*>(message.LParam)) {
            ManualFloat(dock->DockRect());
        }
        return;
    case CM_ACTIONUPDATE:
    case CM_ACTIONEXECUTE:
        message.Result = 0;
        return;
    default:
        DefaultHandler(message);
        return;
    }
}

void TControl::DefaultHandler(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(message.LParam);
        // A size of zero must stop here: WParam is unsigned, so the WParam - 1 below would wrap to
        // a huge count and write past the buffer.
        if (!buffer || message.WParam == 0) {
            message.Result = 0;
            return;
        }
        // WParam counts the closing zero as well. With the text "Hello" and a size of 4, three
        // characters and the zero are written, and Result is 3.
        const std::size_t count = std::min<std::size_t>(text_.size(), message.WParam - 1);
        std::copy_n(text_.data(), count, buffer);
        buffer[count] = '\0';
        message.Result = win::LRESULT(count);
        return;
    }
    case win::WM_GETTEXTLENGTH:
        message.Result = win::LRESULT(text_.size());
        return;
    case win::WM_SETTEXT: {
        const auto* text = reinterpret_cast<const char*>(message.LParam);
        // The text is copied, so the sender's string need only last for the call. A null pointer
        // clears the text.
        text_ = text ? text : "";
        message.Result = 1;
        return;
    }
    default:
        return;
    }
}

void TControl::HandleMouseDown(win::TMessage& message, TMouseButton button, TShiftState extra)
{
    detail::DispatchScope scope(this);
    if (button == mbLeft) {
        // Other controls end their modes before this press acts. That can run code that frees this
        // control, hence the check that follows.
        SendCancelMode(this);
        if (!scope.Alive()) {
            return;
        }
    }
    DefaultHandler(message);
    if (button == mbLeft || (extra & (1u << ssDouble))) {
        // With the capture held, the release comes to this control even if the mouse has left it,
        // so HandleMouseUp can tell whether to click.
        if (controlStyle_ & csCaptureMouse) {
            SetMouseCapture(true);
        }
    }
    if (button == mbLeft && (controlStyle_ & csClickEvents)) {
        // A double click raises DblClick and does not set csClicked, so the release after it gives
        // no further Click. The full sequence is press, release with Click, DblClick, release.
        if (Has(extra, ssDouble)) {
            DblClick();
            if (!scope.Alive()) {
                return;
            }
        } else {
            controlState_ |= csClicked;
        }
    }
    if (!(controlStyle_ & csNoStdEvents)) {
        const win::POINT pt = win::PointOf(message.LParam);
        MouseDown(button, TShiftState(MouseKeysToShiftState(message.WParam) | extra), pt.x, pt.y);
    }
}

// The capture is released and csClicked cleared before Click, so a handler that opens another
// window runs with the mouse free and without a pending click. MouseUp comes after Click and is
// skipped if Click freed the control.
void TControl::HandleMouseUp(win::TMessage& message, TMouseButton button)
{
    detail::DispatchScope scope(this);
    DefaultHandler(message);
    const win::POINT pt = win::PointOf(message.LParam);
    if (button == mbLeft) {
        if (controlStyle_ & csCaptureMouse) {
            SetMouseCapture(false);
        }
        if (controlState_ & csClicked) {
            controlState_ &= ~csClicked;
            // A release outside the control abandons the click, which lets the user press, move
            // away and let go.
            if (win::PointIn(ClientRect(), pt)) {
                Click();
                if (!scope.Alive()) {
                    return;
                }
            }
        }
    }
    if (!(controlStyle_ & csNoStdEvents)) {
        MouseUp(button, MouseKeysToShiftState(message.WParam), pt.x, pt.y);
    }
}

// --- the tree ---

void TControl::SetParent(TWinControl* parent)
{
    // The same parent is left alone, so the control keeps its place among its siblings. The
    // linking itself is left to RemoveControl and InsertControl, and null just takes the control
    // out of the tree.
    if (parent == parent_) {
        return;
    }
    if (parent == this) {
        throw rtl::EInvalidOperation("A control cannot have itself as its parent");
    }
    if (parent_) {
        parent_->RemoveControl(this);
    }
    if (parent) {
        parent->InsertControl(this);
    }
}

classes::TComponent* TControl::GetParentComponent() const
{
    return parent_;
}

void TControl::SetParentComponent(classes::TComponent* parent)
{
    // A parent component that is not a windowed control is ignored and the present parent stays.
    if (auto* window = dynamic_cast<TWinControl*>(parent)) {
        SetParent(window);
    }
}

void TControl::ReadState(classes::TReader& reader)
{
    // Marks the control as being read, and must be cleared on both ways out, which is why the
    // exception is caught and thrown on.
    controlState_ |= csReadingState;
    // The parent is set before the properties are read, so they arrive in a control that already
    // has its place in the tree.
    if (auto* parent = dynamic_cast<TWinControl*>(reader.Parent()); parent && parent != this) {
        SetParent(parent);
    }
    try {
        TComponent::ReadState(reader);
    } catch (...) {
        controlState_ &= ~csReadingState;
        throw;
    }
    controlState_ &= ~csReadingState;
    // What the control takes from its parent was skipped while it was read; the parent's own values are
    // read by now (a parent's properties come before its children).
    if (parent_) {
        // Each of these does nothing if the matching parent flag is off, so values read for the
        // control itself survive.
        Perform(CM_PARENTCOLORCHANGED);
        Perform(CM_PARENTFONTCHANGED);
        Perform(CM_PARENTSHOWHINTCHANGED);
        Perform(CM_PARENTBIDIMODECHANGED);
    }
}

void TControl::Loaded()
{
    TComponent::Loaded();
    if (actionLink_ && actionLink_->Action()) {
        // With checkDefaults true the action fills in just what is still at its default, so values
        // read for the control win.
        ActionChange(actionLink_->Action(), true);
    }
    if (parent_) {
        // UpdateAnchorRules declines while csLoading is set, so the distances are measured here
        // from the loaded bounds.
        AnchorToParent();
    }
}

// One hidden ancestor is enough for false. The chain has to end in a windowed control whose window
// exists and is visible, so a control without a parent and without a window is not showing.
bool TControl::IsControlShowing() const
{
    for (const TControl* c = this; c; c = c->parent_) {
        if (!c->visible_) {
            return false;
        }
        if (!c->parent_) {
            if (const auto* window = dynamic_cast<const TWinControl*>(c)) {
                return window->handle_ != nullptr && win::IsWindowVisible(window->handle_);
            }
            return false;
        }
    }
    return false;
}

void TControl::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TComponent::Notification(component, operation);
    // Sent when a component goes away. SetPopupMenu and SetAction ask for this notice, and without
    // it popupMenu_ and the action link would point at freed objects.
    if (operation == classes::TOperation::Remove) {
        if (component == popupMenu_) {
            popupMenu_ = nullptr;
        }
        if (actionLink_ && component == actionLink_->Action()) {
            SetAction(nullptr);
        }
    }
}

// --- place and size ---

void TControl::SetBounds(int left, int top, int width, int height)
{
    // CanResize takes the sizes by reference and may change them. A refusal drops the whole call,
    // including a change of left and top.
    if (!CanResize(width, height)) {
        return;
    }
    // Compared after the limits were applied, so a request that is clamped back to the present
    // size ends here: at width 300 with a maximum of 300, asking for 500 changes nothing.
    if (left == left_ && top == top_ && width == width_ && height == height_) {
        return;
    }
    // The old area has to be marked before the fields change, with its background erased, because
    // the control may no longer cover it. Invalidate below marks the new area.
    InvalidateControl(visible_, false);
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // The anchor distances are taken again before the parent aligns; otherwise they would still
    // describe the old place.
    UpdateAnchorRules();
    Invalidate();
    // Sent without a WINDOWPOS: LParam is 0, so handlers must read the new bounds from the
    // control.
    Perform(win::WM_WINDOWPOSCHANGED, 0, 0);
    if (parent_) {
        parent_->AlignControl(this);
    }
    if (!HasState(classes::csLoading)) {
        Resize();
    }
}

void TControl::ChangeScale(int m, int d)
{
    // A ratio of zero or below would collapse or mirror the controls.
    if (m == d || m <= 0 || d <= 0) {
        return;
    }
    // Right and bottom edges are scaled rather than the sizes, so that controls that touched stay touching.
    const int left = win::MulDiv(left_, m, d);
    const int top = win::MulDiv(top_, m, d);
    // Scaling by 3/2, a control at 5 with width 5 gets left 8 and right 15, so width 7, and a
    // neighbour at 10 moves to 15. Scaling the width by itself would give 8 and an overlap of one
    // pixel.
    SetBounds(left, top, win::MulDiv(left_ + width_, m, d) - left, win::MulDiv(top_ + height_, m, d) - top);
    // A font taken from the parent is not scaled here, as the parent passes its own on; scaling it
    // would also cut that tie.
    if (!parentFont_) {
        font_->SetSize(win::MulDiv(font_->Size(), m, d));
    }
}

// Runs in a fixed order: auto size, the OnCanResize handler, ConstrainedResize, then the
// constraints. The constraints come last, so neither auto size nor the handler can get past them.
bool TControl::CanResize(int& newWidth, int& newHeight)
{
    if (autoSize_ && !HasState(classes::csLoading)) {
        // Works on copies, so a CanAutoSize that returns false leaves the requested size as it
        // was, whatever it wrote.
        int w = newWidth;
        int h = newHeight;
        if (CanAutoSize(w, h)) {
            newWidth = w;
            newHeight = h;
        }
    }
    bool resize = true;
    if (OnCanResize) {
        OnCanResize(this, newWidth, newHeight, resize);
    }
    if (resize) {
        ConstrainedResize(newWidth, newHeight);
        constraints_->Constrain(newWidth, newHeight);
    }
    return resize;
}

// There is no content to measure at this level, and false makes CanResize keep the requested size.
// An override writes the fitting size to both parameters and returns true.
bool TControl::CanAutoSize(int&, int&)
{
    return false;
}

void TControl::ConstrainedResize(int&, int&)
{
}

void TControl::ConstraintsChanged()
{
    // Looks like no change, but SetBounds passes the present size through CanResize again, which
    // applies the new limits.
    SetBounds(left_, top_, width_, height_);
}

void TControl::SetAutoSize(bool value)
{
    if (value != autoSize_) {
        autoSize_ = value;
        if (value) {
            // Turning auto size off does not bring back an earlier size; the control stays as it
            // is.
            AdjustSize();
        }
    }
}

void TControl::AdjustSize()
{
    if (!HasState(classes::csLoading)) {
        // The same trick as in ConstraintsChanged: CanResize replaces the present size with the
        // auto size.
        SetBounds(left_, top_, width_, height_);
    }
}

win::RECT TControl::ClientRect() const
{
    return {0, 0, width_, height_};
}

void TControl::SetClientWidth(int value)
{
    // Adds what lies between the outer and the client width. With an outer width of 200 and a
    // client width of 190, asking for 300 gives an outer width of 310.
    SetWidth(width_ - ClientWidth() + value);
}

void TControl::SetClientHeight(int value)
{
    SetHeight(height_ - ClientHeight() + value);
}

// Adds the control's offset to the parent's client origin: a parent at 100, 50 and a control at
// 10, 20 give 110, 70. Without a parent there is no place on screen, so this throws, and with it
// ClientToScreen and ScreenToClient.
win::POINT TControl::ClientOrigin() const
{
    if (!parent_) {
        throw rtl::EInvalidOperation("Control '" + Name() + "' has no parent window");
    }
    win::POINT origin = parent_->ClientOrigin();
    origin.x += left_;
    origin.y += top_;
    return origin;
}

win::POINT TControl::ClientToScreen(win::POINT point) const
{
    const win::POINT origin = ClientOrigin();
    return {point.x + origin.x, point.y + origin.y};
}

win::POINT TControl::ScreenToClient(win::POINT point) const
{
    const win::POINT origin = ClientOrigin();
    return {point.x - origin.x, point.y - origin.y};
}

void TControl::SetAlign(TAlign value)
{
    if (value == align_) {
        return;
    }
    const TAlign old = align_;
    align_ = value;
    // Replaces anchors set earlier with those that belong to the new align, so special anchors
    // must be set after the align.
    SetAnchors(AnchorsOfAlign(value));
    const bool wasVertical = old == alTop || old == alBottom;
    const bool isHorizontal = value == alLeft || value == alRight;
    // The two flags are equal just when the bar changes direction: top to left gives true and
    // true, left to top false and false, while left to right gives false and true. A 400 by 30 top
    // bar made alLeft becomes 30 by 400.
    if (!HasState(classes::csLoading) && wasVertical == isHorizontal && old != alNone && old != alClient &&
        old != alCustom && value != alNone && value != alClient && value != alCustom) {
        // Turning from a top or bottom bar into a side bar (or back) turns its size.
        SetBounds(left_, top_, height_, width_);
    }
    if (parent_) {
        parent_->AlignControl(this);
    }
}

void TControl::SetAnchors(TAnchors value)
{
    if (value != anchors_) {
        anchors_ = value;
        UpdateAnchorRules();
    }
}

void TControl::UpdateAnchorRules()
{
    // The distances count as invalid until they are measured again, and stay so without a parent,
    // while loading, or while the parent's aligning is off.
    anchorsValid_ = false;
    if (!parent_ || HasState(classes::csLoading) || parent_->AlignDisabled()) {
        return;
    }
    AnchorToParent();
}

// Needs a parent; the callers check for one. Stores the distances to the four sides: in a client
// area of 300 by 200, a control at 10, 20 with size 100 by 50 gives 10, 20, 190 and 130.
void TControl::AnchorToParent()
{
    const win::RECT client = parent_->ClientRect();
    anchorParentSize_ = {client.right, client.bottom};
    anchorRules_ = {left_, top_, client.right - (left_ + width_), client.bottom - (top_ + height_)};
    anchorsValid_ = true;
}

// Takes the bounds as they are: no CanResize, repaint, message or aligning, just fresh anchor
// distances. Use SetBounds for a change that others must learn of.
void TControl::UpdateBoundsRect(const win::RECT& rect)
{
    left_ = rect.left;
    top_ = rect.top;
    width_ = rect.right - rect.left;
    height_ = rect.bottom - rect.top;
    UpdateAnchorRules();
}

// --- state ---

void TControl::SetVisible(bool value)
{
    if (value == visible_) {
        return;
    }
    // Called while visible_ still has its old value. The parent aligns after the change, so
    // siblings can take up or give back the space.
    VisibleChanging();
    visible_ = value;
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
    if (parent_) {
        parent_->AlignControl(this);
    }
}

// Shows the chain above first, since a visible control in a hidden parent would not appear. Hide
// has no such effect on the parents.
void TControl::Show()
{
    if (parent_) {
        parent_->Show();
    }
    SetVisible(true);
    BringToFront();
}

void TControl::Hide()
{
    SetVisible(false);
}

void TControl::SetEnabled(bool value)
{
    if (value != enabled_) {
        enabled_ = value;
        Perform(CM_ENABLEDCHANGED);
    }
}

std::string TControl::GetText() const
{
    return text_;
}

void TControl::SetText(const std::string& value)
{
    if (GetText() != value) {
        // A change handler the new text runs may free the control.
        detail::DispatchScope scope(this);
        Perform(win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(value.c_str()));
        if (scope.Alive()) {
            Perform(CM_TEXTCHANGED);
        }
    }
}

// Setting the color it already has does nothing, so the control goes on following its parent.
// After a real change, handlers of CM_COLORCHANGED see parentColor_ false even for an inherited
// color, as it is restored later.
void TControl::SetColor(TColor value)
{
    if (value != color_) {
        color_ = value;
        parentColor_ = false;
        Perform(CM_COLORCHANGED);
    }
}

void TControl::SetBiDiMode(TBiDiMode value)
{
    // Cleared even when the value is the same, unlike in SetColor: any direct setting makes the
    // mode the control's own.
    parentBiDiMode_ = false;
    if (value != biDiMode_) {
        biDiMode_ = value;
        Perform(CM_BIDIMODECHANGED);
    }
}

void TControl::InheritBiDiMode(TBiDiMode value)
{
    SetBiDiMode(value);
    // Has to come after SetBiDiMode, which clears it.
    parentBiDiMode_ = true;
}

void TControl::SetParentBiDiMode(bool value)
{
    if (value != parentBiDiMode_) {
        parentBiDiMode_ = value;
        if (value && !HasState(classes::csReading))
            Perform(CM_PARENTBIDIMODECHANGED);
    }
}

void TControl::SetParentColor(bool value)
{
    if (value != parentColor_) {
        parentColor_ = value;
        // Turning the flag on takes the parent's color at once, and turning it off keeps the
        // present one. While reading, the parent may not have its final color yet, so ReadState
        // does this at its end.
        if (parent_ && value && !HasState(classes::csReading)) {
            Perform(CM_PARENTCOLORCHANGED);
        }
    }
}

// Any change to the font makes it the control's own, except while CM_PARENTFONTCHANGED is copying
// the parent's.
void TControl::FontChanged(TObject*)
{
    if (!settingParentFont_) {
        parentFont_ = false;
        Perform(CM_FONTCHANGED);
    }
}

void TControl::SetParentFont(bool value)
{
    if (value != parentFont_) {
        parentFont_ = value;
        if (parent_ && value && !HasState(classes::csReading)) {
            Perform(CM_PARENTFONTCHANGED);
        }
    }
}

void TControl::SetShowHint(bool value)
{
    if (value != showHint_) {
        showHint_ = value;
        parentShowHint_ = false;
        Perform(CM_SHOWHINTCHANGED);
    }
}

void TControl::SetParentShowHint(bool value)
{
    if (value != parentShowHint_) {
        parentShowHint_ = value;
        if (parent_ && value && !HasState(classes::csReading)) {
            Perform(CM_PARENTSHOWHINTCHANGED);
        }
    }
}

void TControl::SetCursor(TCursor value)
{
    if (value == cursor_) {
        return;
    }
    cursor_ = value;
    Perform(CM_CURSORCHANGED);
    // The mouse over the control sees the change at once.
    win::POINT pt;
    // A screen cursor other than crDefault overrides those of the controls, so the shape is then
    // left alone. Disabled controls count in the search too.
    if (parent_ && Screen() && Screen()->Cursor() == crDefault && win::GetCursorPos(&pt) &&
        FindDragTarget(pt, true) == this) {
        win::SetCursor(Screen()->Cursors(value));
    }
}

void TControl::SetPopupMenu(classes::TComponent* value)
{
    // A component that is no popup menu is treated as null, so it also removes the menu set
    // before.
    if (value && !classes::Supports<IPopupMenu>(value)) {
        value = nullptr;
    }
    if (value == popupMenu_) {
        return;
    }
    if (popupMenu_) {
        // The free notification moves along with the pointer, so Notification can clear popupMenu_
        // when the menu is freed.
        popupMenu_->RemoveFreeNotification(this);
    }
    popupMenu_ = value;
    if (value) {
        value->FreeNotification(this);
    }
}

TBasicAction* TControl::Action() const
{
    return actionLink_ ? actionLink_->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* value)
{
    if (!value) {
        // Only the link goes; the caption, hint and other values copied from the action stay on
        // the control.
        actionLink_.reset();
        controlStyle_ &= ~csActionClient;
        return;
    }
    controlStyle_ |= csActionClient;
    if (!actionLink_) {
        actionLink_ = CreateActionLink();
    }
    actionLink_->SetAction(value);
    // Outside loading the action overwrites all linked values; during loading it fills in just the
    // defaults, and Loaded repeats that when everything has been read.
    ActionChange(value, HasState(classes::csLoading));
    value->FreeNotification(this);
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink()
{
    return std::make_unique<TControlActionLink>(this);
}

void TControl::InitiateAction()
{
    if (actionLink_) {
        actionLink_->Update();
    }
}

// With checkDefaults a value is copied only where the control still has its default. A control
// named Button1 with the caption "Button1" takes the action's caption, while one captioned "Save"
// keeps its own.
void TControl::ActionChange(TBasicAction* sender, bool checkDefaults)
{
    // Basic actions of other classes have none of these values, so nothing is copied from them.
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) {
        return;
    }
    if (!checkDefaults || Caption().empty() || Caption() == Name()) {
        SetCaption(action->Caption());
    }
    // The default is enabled, so a control read as disabled stays disabled. Visible works the same
    // way.
    if (!checkDefaults || enabled_) {
        SetEnabled(action->Enabled());
    }
    if (!checkDefaults || helpContext_ == 0) {
        helpContext_ = action->HelpContext();
    }
    if (!checkDefaults || hint_.empty()) {
        hint_ = action->Hint();
    }
    if (!checkDefaults || visible_) {
        SetVisible(action->Visible());
    }
    // Taking over OnExecute makes the two handlers equal, which Click uses to tell an inherited
    // handler from one of the control's own.
    if (!checkDefaults || !OnClick) {
        OnClick = action->OnExecute;
    }
}

// SetAlign already sets the anchors that go with an align, so just a different set is worth
// storing.
bool TControl::IsAnchorsStored() const
{
    return anchors_ != AnchorsOfAlign(align_);
}

// A value linked to the action is supplied again by the action, so it is not stored; without a
// link it is the control's own. The checks below follow the same rule.
bool TControl::IsCaptionStored() const
{
    return !actionLink_ || !actionLink_->IsCaptionLinked();
}

bool TControl::IsEnabledStored() const
{
    return !actionLink_ || !actionLink_->IsEnabledLinked();
}

bool TControl::IsHintStored() const
{
    return !actionLink_ || !actionLink_->IsHintLinked();
}

bool TControl::IsHelpContextStored() const
{
    return !actionLink_ || !actionLink_->IsHelpContextLinked();
}

bool TControl::IsVisibleStored() const
{
    return !actionLink_ || !actionLink_->IsVisibleLinked();
}

bool TControl::IsOnClickStored() const
{
    return !actionLink_ || !actionLink_->IsOnExecuteLinked();
}

// --- painting ---

void TControl::InvalidateControl(bool isVisible, bool isOpaque)
{
    // A windowless control has no surface of its own, so its rectangle is marked in the parent's
    // window. In the designer hidden controls are marked as well. An opaque control spares the
    // erase, as it covers its whole area.
    if ((isVisible || HasState(classes::csDesigning)) && parent_ && parent_->HandleAllocated()) {
        const win::RECT rect = BoundsRect();
        win::InvalidateRect(parent_->handle_, &rect, isOpaque ? win::FALSE : win::TRUE);
    }
}

void TControl::Invalidate()
{
    InvalidateControl(visible_, (controlStyle_ & csOpaque) != 0);
}

void TControl::Update()
{
    if (parent_) {
        parent_->Update();
    }
}

void TControl::Repaint()
{
    Invalidate();
    // Invalidate just marks the area; Update asks for the painting now instead of when the queue
    // gets to it.
    Update();
}

void TControl::BringToFront()
{
    if (parent_) {
        parent_->SetZOrderOf(this, true);
    }
}

void TControl::SendToBack()
{
    if (parent_) {
        parent_->SetZOrderOf(this, false);
    }
}

win::HDC TControl::GetDeviceContext(win::HWND& window)
{
    if (!parent_) {
        throw rtl::EInvalidOperation("Control '" + Name() + "' has no parent window");
    }
    win::HDC dc = parent_->GetDeviceContext(window);
    win::SetViewportOrgEx(dc, left_, top_, nullptr);
    // Must follow the change of origin, as the rectangle is in the new coordinates: 0, 0 is now
    // the control's own corner, and drawing beyond its size is cut off.
    win::IntersectClipRect(dc, 0, 0, width_, height_);
    return dc;
}

// --- mouse ---

bool TControl::MouseCapture() const
{
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool value)
{
    // The comparison also keeps a control that does not hold the capture from releasing someone
    // else's.
    if (MouseCapture() != value) {
        SetCaptureControl(value ? this : nullptr);
    }
}

void TControl::Click()
{
    // A handler of the control's own takes precedence over the action. If it is just the action's
    // OnExecute, the link executes the action instead, so the handler is not called twice. In the
    // designer the action is not executed.
    if (OnClick && Action() && !(OnClick == Action()->OnExecute)) {
        OnClick(this);
    } else if (!HasState(classes::csDesigning) && actionLink_ && Action()) {
        actionLink_->Execute(this);
    } else if (OnClick) {
        OnClick(this);
    }
}

void TControl::DblClick()
{
    if (OnDblClick) {
        OnDblClick(this);
    }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown) {
        OnMouseDown(this, button, shift, x, y);
    }
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove) {
        OnMouseMove(this, shift, x, y);
    }
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp) {
        OnMouseUp(this, button, shift, x, y);
    }
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, win::POINT mousePos)
{
    bool handled = false;
    if (OnMouseWheel) {
        OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    }
    // Without a handler this is false, and Dispatch passes the turn to the parent.
    return handled;
}

void TControl::DoContextPopup(win::POINT mousePos, bool& handled)
{
    if (OnContextPopup) {
        OnContextPopup(this, mousePos, handled);
    }
}

void TControl::Resize()
{
    if (OnResize) {
        OnResize(this);
    }
}

void TControl::SendCancelMode(TControl* sender)
{
    // Does not stop at the first form, so a form placed inside another passes the notice on to the
    // outer one too.
    for (TControl* c = this; c; c = c->parent_) {
        if (auto* form = dynamic_cast<TCustomForm*>(c)) {
            form->SendCancelMode(sender);
        }
    }
}

// --- drag ---

void TControl::BeginDrag(bool immediate, int threshold)
{
    if (HasState(classes::csDesigning)) {
        return;
    }
    // One drag at a time: a second request is dropped without an error.
    if (DragActive() || DragObject()) {
        return;
    }
    // A negative threshold asks for the mouse's default distance.
    if (threshold < 0) {
        threshold = Mouse()->DragThreshold();
    }
    DragInitControl(this, immediate, threshold);
}

void TControl::EndDrag(bool drop)
{
    // Only the control being dragged can end the drag; the call does nothing on any other.
    if (Dragging()) {
        DragDone(drop);
    }
}

bool TControl::Dragging() const
{
    return DragControl() == this;
}

void TControl::DragDrop(TObject* source, int x, int y)
{
    if (OnDragDrop) {
        OnDragDrop(this, source, x, y);
    }
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    // Without a handler the drop is refused. With one, accept starts as true, so a handler that
    // leaves it alone accepts.
    accept = false;
    if (OnDragOver) {
        accept = true;
        OnDragOver(this, source, x, y, state, accept);
    }
}

// The pointer is passed by reference, so the handler can put in a drag object of its own.
// DoStartDock works the same way.
void TControl::DoStartDrag(TDragObject*& dragObject)
{
    if (OnStartDrag) {
        OnStartDrag(this, dragObject);
    }
}

void TControl::DoEndDrag(TObject* target, int x, int y)
{
    if (OnEndDrag) {
        OnEndDrag(this, target, x, y);
    }
}

void TControl::DoStartDock(TDragDockObject*& dragObject)
{
    if (OnStartDock) {
        OnStartDock(this, dragObject);
    }
}

void TControl::DoEndDock(TObject* target, int x, int y)
{
    if (OnEndDock) {
        OnEndDock(this, target, x, y);
    }
}

// --- free functions ---

TCustomForm* GetParentForm(TControl* control)
{
    if (!control) {
        return nullptr;
    }
    // Climbs to the very top, so for a form inside another form the outer one is returned. If the
    // top control is not a form, the result is null.
    while (control->Parent()) {
        control = control->Parent();
    }
    return dynamic_cast<TCustomForm*>(control);
}

// The part before the first bar: "Open|Opens a file" gives "Open". Without a bar the whole hint
// serves as both the short and the long one.
std::string GetShortHint(const std::string& hint)
{
    const auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string GetLongHint(const std::string& hint)
{
    const auto bar = hint.find('|');
    // Splits at the first bar alone, so "A|B|C" gives "B|C".
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

TControl* FindDragTarget(win::POINT screenPos, bool allowDisabled)
{
    TWinControl* window = nullptr;
    // The window under the mouse may be one that belongs to no control, such as an inner part of a
    // system control, so the search goes up until a control is found.
    for (win::HWND hwnd = win::WindowFromPoint(screenPos); hwnd && !window; hwnd = win::GetParent(hwnd)) {
        window = FindControl(hwnd);
    }
    if (!window) {
        return nullptr;
    }
    // A windowless child at the point takes precedence; over bare ground the window itself is the
    // target.
    TControl* control = window->ControlAtPos(window->ScreenToClient(screenPos), allowDisabled);
    return control ? control : window;
}

TControl* GetCaptureControl()
{
    TControl* result = FindControl(win::GetCapture());
    // The recorded child counts only while its parent's window really has the capture. If another
    // window took it in the meantime, the record is ignored.
    if (result && captureControl && captureControl->Parent() == result) {
        return captureControl;
    }
    return result;
}

void SetCaptureControl(TControl* control)
{
    win::ReleaseCapture();
    // Cleared before anything else is decided, so a failed or windowed capture leaves no earlier
    // child recorded.
    captureControl = nullptr;
    if (!control) {
        return;
    }
    auto* window = dynamic_cast<TWinControl*>(control);
    if (!window) {
        // A windowless control without a parent has no window to capture with, so the call ends
        // with the mouse released.
        if (!control->Parent()) {
            return;
        }
        captureControl = control;
        window = control->Parent();
    }
    win::SetCapture(window->Handle());
}

}  // namespace gui

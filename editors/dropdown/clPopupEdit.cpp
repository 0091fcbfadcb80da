/*
 * Shows a control from the form inside a drop-down editor's popup and gives it back afterwards.
 * PreparePopup rejects a control that would end up inside itself. PreparePopupWindow then lends
 * it: SavePopupControl records its parent, bounds, alignment and visibility in saved_, and the
 * control moves into the popup window. PopupClosed or the editor's destructor returns it through
 * RestorePopupControl. While saved_.lent is set, the methods work on the lent control, whatever
 * the settings name by then, and free notifications keep saved_ from pointing at a destroyed
 * control or parent.
 */
#include "editors/dropdown/clPopupEdit.h"

#include "editors/base/clEditorEntries.h"
#include "editors/base/clFilterControlUtils.h"
#include "editors/base/clGuards.h"
#include "editors/base/clPublishedTables.h"
#include "editors/container/clPopupWindow.h"
#include "editors/mask/clMaskEdit.h"

#include "controls/clClasses.h"
#include "controls/clFreeNotificator.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"

#include <utility>

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// TclCustomPopupEditProperties

TclCustomPopupEditProperties::TclCustomPopupEditProperties(classes::TPersistent* owner)
    : TclCustomDropDownEditProperties(owner)
{
}

// These values repeat the defaults declared in TclPopupEditProperties::StaticClass, such as 250 by
// 200 with a minimum of 100 by 100; change both places together.
void TclCustomPopupEditProperties::SetPopupSettings()
{
    SetPopupAutoSize(true);
    SetPopupMinHeight(100);
    SetPopupHeight(200);
    SetPopupMinWidth(100);
    SetPopupSizeable(true);
    SetPopupWidth(250);
}

const classes::TClassInfo& TclCustomPopupEditProperties::StaticClass()
{
    static const classes::TClassInfo info("TclCustomPopupEditProperties", &TclCustomDropDownEditProperties::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

const classes::TClassInfo& TclCustomPopupEditProperties::GetContainerClass() const { return TclPopupEdit::StaticClass(); }

// Returns a factory, not a window. The editor passed to it becomes the window's owner control,
// which KeyDown later casts back to reach CloseDropDown.
TclEditPopupWindowClass TclCustomPopupEditProperties::PopupWindowClass() const
{
    return [](TclCustomDropDownEdit* edit) -> std::unique_ptr<TclCustomEditPopupWindow> {
        return std::make_unique<TclPopupEditPopupWindow>(edit);
    };
}

void TclCustomPopupEditProperties::ComponentFreed(classes::TComponent* component)
{
    TclCustomDropDownEditProperties::ComponentFreed(component);
    // The field is cleared directly because SetPopupControl would try to unwatch a component that
    // is already being destroyed.
    if (component == popupControl_) {
        popupControl_ = nullptr;
    }
}

// Moves the free watch along with the pointer, so ComponentFreed hears of the new control's end
// and no longer of the old one's. A control already lent to an open popup stays there, since the
// editor holds it in saved_.
void TclCustomPopupEditProperties::SetPopupControl(gui::TControl* value)
{
    if (value == popupControl_) {
        return;
    }
    if (popupControl_) {
        FreeNotificator()->UnwatchComponent(popupControl_);
    }
    popupControl_ = value;
    FreeNotificator()->WatchComponent(popupControl_);
}

void TclCustomPopupEditProperties::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclCustomPopupEditProperties*>(source);
    if (!other) {
        TclCustomDropDownEditProperties::Assign(source);
        return;
    }
    TclUpdateLock update(this);
    TclCustomDropDownEditProperties::Assign(source);
    // The pointer is copied, not the control, so two editors can name the same one;
    // SavePopupControl handles the case where both want it at once.
    SetPopupControl(other->PopupControl());
}

TclPopupEditProperties::TclPopupEditProperties(classes::TPersistent* owner) : TclCustomPopupEditProperties(owner)
{
    SetImmediateDropDown(true);
    SetImmediatePopup(true);
}

const classes::TClassInfo& TclPopupEditProperties::StaticClass()
{
    static const classes::TClassInfo info("TclPopupEditProperties", &TclCustomPopupEditProperties::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclPopupEditProperties;
        using E = TclEditorEntries;
        const TclPublishedGroup<T> own = [](classes::ClassBuilder<T>& table) {
            table.Property("ImmediatePopup", &T::ImmediatePopup, &T::SetImmediatePopup)
                .Default(1)
                .Property("PopupAutoSize", &T::PopupAutoSize, &T::SetPopupAutoSize)
                .Default(1)
                .Property("PopupClientEdge", &T::PopupClientEdge, &T::SetPopupClientEdge)
                .Default(0)
                .Property("PopupControl", classes::ClassRefType<gui::TControl>(), &T::PopupControl, &T::SetPopupControl)
                .Property("PopupHeight", &T::PopupHeight, &T::SetPopupHeight)
                .Default(200)
                .Property("PopupMinHeight", &T::PopupMinHeight, &T::SetPopupMinHeight)
                .Default(100)
                .Property("PopupMinWidth", &T::PopupMinWidth, &T::SetPopupMinWidth)
                .Default(100)
                .Property("PopupSizeable", &T::PopupSizeable, &T::SetPopupSizeable)
                .Default(1)
                .Property("PopupSysPanelStyle", &T::PopupSysPanelStyle, &T::SetPopupSysPanelStyle)
                .Default(0)
                .Property("PopupWidth", &T::PopupWidth, &T::SetPopupWidth)
                .Default(250)
                .Property("OnCloseQuery", gui::CloseQueryEventType(), &T::OnCloseQuery);
        };
        clPublishMerged<T>(c, {&E::TextEdit<T>, &E::FreeText<T>, &E::Mask<T>, &E::DropDown<T>, own});
    });
    return info;
}

// ------------------------------------------------------------------------------------------------------------
// The popup window

void TclPopupEditPopupWindowViewInfo::DrawPopupBorder(controls::TclCanvas& canvas, win::RECT& rect)
{
    // The frame drawn below is for the 3D style without native drawing or a skin; other cases go
    // to the base. It consists of four nested rings, and rect shrinks by one pixel per side after
    // each, so 0, 0, 250, 200 comes back as 4, 4, 246, 196, the area inside the border.
    if (popupBorderStyle != epbsFrame3D || nativeStyle || skinPainter) {
        TclCustomEditPopupWindowViewInfo::DrawPopupBorder(canvas, rect);
        return;
    }
    canvas.Paint3DEdge(rect, false, true);
    win::InflateRect(&rect, -1, -1);
    canvas.Paint3DEdge(rect, false, false);
    win::InflateRect(&rect, -1, -1);
    canvas.DrawFrameSides(rect, gui::clInactiveBorder);
    win::InflateRect(&rect, -1, -1);
    canvas.DrawFrameSides(rect, gui::clBtnFace);
    win::InflateRect(&rect, -1, -1);
}

TclPopupEditPopupWindow::TclPopupEditPopupWindow(gui::TWinControl* ownerControl)
    : TclCustomEditPopupWindow(ownerControl,
                               TclPopupWindowParts{&TclContainerStyle::Create, &TclPopupEditPopupWindowViewInfo::Create})
{
}

const classes::TClassInfo& TclPopupEditPopupWindow::StaticClass()
{
    static const classes::TClassInfo info("TclPopupEditPopupWindow", &TclCustomEditPopupWindow::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// Handles the closing keys while the focus is in the popup. The key is set to 0 before closing so
// that it counts as used. Alt+Down closes with pcrToggle, while plain Down and Alt+F4 pass through
// unchanged.
void TclPopupEditPopupWindow::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    TclCustomEditPopupWindow::KeyDown(key, shift);
    auto* edit = dynamic_cast<TclCustomDropDownEdit*>(OwnerControl());
    if (!edit || !edit->DroppedDown()) {
        return;
    }
    const bool alt = gui::Has(shift, gui::ssAlt);
    if (((key == win::VK_UP || key == win::VK_DOWN) && alt) || (key == win::VK_F4 && !alt)) {
        key = 0;
        edit->CloseDropDown(pcrToggle);
    } else if (key == win::VK_ESCAPE && !alt) {
        key = 0;
        edit->CloseDropDown(pcrCancel);
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomPopupEdit

TclCustomPopupEdit::TclCustomPopupEdit(classes::TComponent* owner, bool editsInPlace,
                                       const TclCustomEditPropertiesClass& propertiesClass)
    : TclCustomDropDownEdit(owner, editsInPlace, propertiesClass),
      parentWatch_(std::make_unique<controls::TclFreeNotificator>(nullptr))
{
    // The saved parent has a notificator of its own, so its destruction arrives in
    // SavedParentFreed, while that of the lent control arrives in Notification.
    parentWatch_->OnWatchedComponentFreed =
        rtl::Method<void(classes::TComponent*)>::Of<&TclCustomPopupEdit::SavedParentFreed>(this);
}

TclCustomPopupEdit::~TclCustomPopupEdit()
{
    // Also a control lent for an open request that has not run yet goes back.
    RestorePopupControl();
}

const classes::TClassInfo& TclCustomPopupEdit::StaticClass()
{
    static const classes::TClassInfo info("TclCustomPopupEdit", &TclCustomDropDownEdit::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

void TclCustomPopupEdit::PreparePopup()
{
    gui::TControl* control = ActiveProperties()->PopupControl();
    bool circular = control && (control == PopupWindow() || control == this);
    // Moving an ancestor of the editor into the editor's own popup would close the parent chain
    // into a loop. For an editor on a panel on a form, naming the form is caught at the second
    // step. Without a control the check passes and the popup has no content.
    for (gui::TWinControl* parent = Parent(); control && !circular && parent; parent = parent->Parent()) {
        circular = control == parent;
    }
    if (circular) {
        throw EclEditError(controls::clFetchResourceText(clResCircularReference));
    }
    TclCustomDropDownEdit::PreparePopup();
}

gui::TControl* TclCustomPopupEdit::ShownControl()
{
    return saved_.lent ? saved_.control : ActiveProperties()->PopupControl();
}

void TclCustomPopupEdit::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TclCustomDropDownEdit::Notification(component, operation);
    // Clearing both fields makes a later RestorePopupControl return early instead of touching the
    // destroyed control.
    if (operation == classes::TOperation::Remove && saved_.control && component == saved_.control) {
        saved_.control = nullptr;
        saved_.lent = false;
    }
}

gui::TWinControl* TclCustomPopupEdit::PopupFocusTarget()
{
    // The cast gives null for a control that is not a windowed one, as such a control cannot hold
    // the keyboard focus.
    return dynamic_cast<gui::TWinControl*>(ShownControl());
}

// Saved bounds of 10, 20, 210, 170 give 200 by 150; without a control the size is 0 by 0.
win::SIZE TclCustomPopupEdit::PopupContentSize()
{
    gui::TControl* control = ShownControl();
    if (!control) {
        return win::SIZE{};
    }
    // Once lent the control fills the popup, so its own size is the one it had on its form.
    if (saved_.lent) {
        return win::SIZE{saved_.bounds.right - saved_.bounds.left, saved_.bounds.bottom - saved_.bounds.top};
    }
    return win::SIZE{control->Width(), control->Height()};
}

void TclCustomPopupEdit::ArrangePopupContent(const win::RECT& clientRect)
{
    if (gui::TControl* control = ShownControl()) {
        control->SetBoundsRect(clientRect);
    }
}

// Must not run while this editor already has a control on loan: it would record the popup window
// as the parent to return to. PreparePopupWindow checks saved_.lent for that.
void TclCustomPopupEdit::SavePopupControl()
{
    gui::TControl* control = ActiveProperties()->PopupControl();
    if (!control) {
        return;
    }
    // A control another popup editor lent goes on from that editor to this one, with what it had on
    // its own parent: it goes back there, not into the other editor's popup, whichever closes first.
    if (auto* window = dynamic_cast<TclCustomEditPopupWindow*>(control->Parent())) {
        auto* other = dynamic_cast<TclCustomPopupEdit*>(window->OwnerControl());
        if (other && other != this && other->saved_.lent && other->saved_.control == control) {
            // The other editor's notification and parent watch end before its record is taken,
            // because WatchSavedParent reads saved_.parent. Its emptied record then makes its own
            // RestorePopupControl do nothing when its popup closes.
            control->RemoveFreeNotification(other);
            other->WatchSavedParent(false);
            saved_ = std::exchange(other->saved_, SavedControl{});
            control->FreeNotification(this);
            WatchSavedParent(true);
            return;
        }
    }
    // The values from here on must be read before PreparePopupWindow changes parent, visibility
    // and alignment; later they would describe the control's place in the popup.
    saved_.align = control->Align();
    if (auto* form = dynamic_cast<gui::TCustomForm*>(control)) {
        saved_.borderStyle = form->BorderStyle();
        form->SetBorderStyle(gui::bsNone);
    }
    // Read after a form has lost its border; RestorePopupControl likewise sets the bounds before
    // it puts the border back.
    saved_.bounds = control->BoundsRect();
    saved_.parent = control->Parent();
    saved_.parentFreed = false;
    saved_.visible = control->Visible();
    saved_.lent = true;
    // The editor keeps hold of the lent control itself: it goes back even when the settings name
    // another meanwhile.
    saved_.control = control;
    control->FreeNotification(this);
    WatchSavedParent(true);
}

// Acts on whatever saved_.parent holds now, so call it with true after saved_ is filled and with
// false before saved_ is replaced.
void TclCustomPopupEdit::WatchSavedParent(bool watch)
{
    if (watch) {
        parentWatch_->WatchComponent(saved_.parent);
    } else {
        parentWatch_->UnwatchComponent(saved_.parent);
    }
}

// Keeps parentFreed apart from a null parent: a control that never had a parent gets its
// visibility back, one whose parent was destroyed stays hidden.
void TclCustomPopupEdit::SavedParentFreed(classes::TComponent* component)
{
    if (component == saved_.parent) {
        saved_.parent = nullptr;
        saved_.parentFreed = true;
    }
}

void TclCustomPopupEdit::RestorePopupControl()
{
    // Taking the control out first makes a repeated call harmless, as when the destructor runs
    // after PopupClosed has already returned it.
    gui::TControl* control = std::exchange(saved_.control, nullptr);
    if (!saved_.lent || !control) {
        saved_.lent = false;
        return;
    }
    saved_.lent = false;
    control->RemoveFreeNotification(this);
    WatchSavedParent(false);
    // Hidden during the move, so the control does not show up in its old place with the popup's
    // size; the saved visibility is applied last.
    control->SetVisible(false);
    if (PopupWindow()) {
        // The popup itself becomes its focused control, so that it does not go on naming the
        // control that is about to leave it.
        PopupWindow()->SetFocusedControl(PopupWindow());
    }
    control->SetParent(saved_.parent);
    // Alignment goes back before the bounds, since a control still set to alClient would be
    // stretched over its parent again.
    control->SetAlign(saved_.align);
    control->SetBoundsRect(saved_.bounds);
    if (auto* form = dynamic_cast<gui::TCustomForm*>(control)) {
        form->SetBorderStyle(saved_.borderStyle);
    }
    if (!saved_.parentFreed) {
        control->SetVisible(saved_.visible);
    }
}

void TclCustomPopupEdit::PreparePopupWindow()
{
    // The control may have been freed while the popup was open: the popup stays, empty.
    gui::TControl* control = ShownControl();
    // Lending happens once per opening; a repeated call while the control is lent skips this and
    // keeps the values from its form.
    if (control && !saved_.lent) {
        SavePopupControl();
        control->SetParent(PopupWindow());
        control->SetVisible(true);
    }
    TclCustomDropDownEdit::PreparePopupWindow();
    if (control) {
        // From here the control follows the popup's client area, also while the user resizes it.
        control->SetAlign(gui::alClient);
    }
}

// Lets code in the popup close it. The reason is stored first, and the close is posted rather than
// run at once, so the calling control can finish its handler before it is moved out of the popup.
// Without a window handle nothing is posted.
void TclCustomPopupEdit::ClosePopupByControl(classes::TObject*, TclPopupCloseReason reason)
{
    SetCloseReason(reason);
    if (PopupWindow() && PopupWindow()->HandleAllocated()) {
        win::PostMessage(PopupWindow()->Handle(), CM_CLCLOSEPOPUP, 0, 0);
    }
}

void TclCustomPopupEdit::PopupClosed(classes::TObject* sender)
{
    // The control goes home before the base class handles the closing, so whatever runs there
    // finds it back on its own parent.
    RestorePopupControl();
    TclCustomDropDownEdit::PopupClosed(sender);
}

const classes::TClassInfo& TclPopupEdit::StaticClass()
{
    static const classes::TClassInfo info("TclPopupEdit", &TclCustomPopupEdit::StaticClass(), [](classes::TClassInfo& c) {
        using T = TclPopupEdit;
        clPublishMerged<T>(c, {&TclEditorEntries::TextEditorControl<T>});
        c.createComponent = [](classes::TComponent* owner) { return new TclPopupEdit(owner); };
    });
    return info;
}

namespace {

// Ties the editor class to its settings class and description text; InitializePopupEdit and
// FinalizePopupEdit start and end it explicitly.
TclEditorUnit popupEditUnit{&TclPopupEdit::StaticClass, &TclPopupEditProperties::StaticClass,
                            clResPopupEditDescription};

}  // namespace

namespace detail {

void InitializePopupEdit() { popupEditUnit.Start(); }

void FinalizePopupEdit() { popupEditUnit.End(); }

}  // namespace detail

}  // namespace editors

// The editor base's focus: noticing the focus come and go, validating when it leaves for nowhere, the
// inner control taking it, and the editor's place in the tab order.

#include "editors/base/clEdit.h"

#include "controls/base/clControls.h"
#include "controls/clObjectLinkHolder.h"

#include "platform/gui/core/Form.h"
#include "platform/win/Activation.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <vector>

namespace editors {

namespace {

// The first window climbing from wnd that is no child window.
win::HWND TopLevelOf(win::HWND wnd)
{
    while (wnd && (win::GetWindowLong(wnd, win::GWL_STYLE) & win::WS_CHILD)) {
        wnd = win::GetParent(wnd);
    }
    return wnd;
}

}  // namespace

void TclCustomEdit::NotifyFocusChanged()
{
    if (IsDestroying() || validationRefocus_) {
        return;
    }
    const bool focused = HasFocusState() && win::GetActiveWindow() != nullptr;
    if (focused == lastFocused_) {
        return;
    }
    lastFocused_ = focused;
    controls::TclObjectLinkHolder self(this);
    TclContainer::NotifyFocusChanged();
    if (self) {
        DoFocusChanged();
    }
}

bool TclCustomEdit::DoFocusChanged()
{
    RefreshInnerEditDisplay();
    gui::TCustomForm* form = gui::GetParentForm(this);
    if (!form) {
        return false;
    }
    // A modal form closed by a result other than Cancel takes the value as it stands: validate it now, as
    // no other control is left to move the focus to.
    const gui::TModalResult result = form->ModalResult();
    const bool acceptedModal = form->Modal() && !form->Visible() && result != gui::mrNone && result != gui::mrCancel;
    // Alone on its form, the editor loses the focus to its form's own window without a control to enter.
    const bool leftAlone = !lastFocused_ && HandleAllocated() && Parent() == form && form->ControlCount() == 1 &&
                           TopLevelOf(FocusWindow()) == TopLevelOf(Handle());
    return (acceptedModal || leftAlone) && ValidateValue(false);
}

bool TclCustomEdit::IsActiveControl()
{
    if (HasFocusState()) {
        return true;
    }
    gui::TCustomForm* form = gui::GetParentForm(this);
    return form && (form->ActiveControl() == this || (InnerControl() && form->ActiveControl() == InnerControl()));
}

bool TclCustomEdit::IsChildWindow(win::HWND wnd)
{
    return HandleAllocated() && wnd && controls::clIsSameOrChildWindow(Handle(), wnd);
}

void TclCustomEdit::CreateHandle()
{
    TclContainer::CreateHandle();
    if (InnerControl() && HasFocusState()) {
        InnerControl()->SetFocus();
    }
}

void TclCustomEdit::FocusInnerControl()
{
    // Entered by the keyboard, the inner edit offers its whole text for replacing as it does when the user
    // tabs straight into it; a press on the frame or a button hands it the focus with the caret left alone.
    if (innerEdit_ && (ControlState() & gui::csLButtonDown)) {
        innerEdit_->SafelySetFocus();
    } else {
        TclContainer::FocusInnerControl();
    }
}

void TclCustomEdit::GetTabOrderList(std::vector<gui::TWinControl*>& list)
{
    TclContainer::GetTabOrderList(list);
    if (editsInPlace_ && Visible() && Parent()) {
        list.erase(std::remove(list.begin(), list.end(), Parent()), list.end());
    }
}

}  // namespace editors

/*
 * Ties a text label to a window control that does the placing itself. A change of bounds or the
 * end of loading leads to TellControl, which first gives the control a pointer to the label and
 * then asks it to place the label. A free notification guards the stored control pointer, which
 * goes null when the control is removed.
 */
#include "components/KitAttachedLabel.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Frame.h"
#include "platform/gui/core/WinControl.h"
#include "platform/win/MessageQueue.h"

namespace components {

namespace {

// The nearest parent that is a form or a frame.
gui::TWinControl* Holder(const gui::TControl& label)
{
    // The walk goes outwards and stops at the first match, so for a label on a frame inside a form
    // the frame is returned, not the form.
    for (gui::TWinControl* parent = label.Parent(); parent; parent = parent->Parent())
        if (dynamic_cast<gui::TCustomForm*>(parent) || dynamic_cast<gui::TCustomFrame*>(parent))
            return parent;
    return nullptr;
}

}  // namespace

TKitAttachedLabel::TKitAttachedLabel(classes::TComponent* owner) : gui::TLabel(owner)
{
    SetAutoSize(true);
    SetParentFont(true);
    SetTransparent(false);
}

TKitAttachedLabel::TKitAttachedLabel(classes::TComponent* owner, gui::TWinControl* control)
    : TKitAttachedLabel(owner)
{
    SetControl(control);
    SetFocusControl(control);
}

const classes::TClassInfo& TKitAttachedLabel::StaticClass()
{
    static const classes::TClassInfo info("TKitAttachedLabel", &gui::TLabel::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TKitAttachedLabel>(c).Property("Control", &TKitAttachedLabel::Control,
                                                             &TKitAttachedLabel::SetControl);
    });
    return info;
}

// Moves the free notification from the old control to the new one. The new control is not told
// here; it hears of the label at the next bounds change or at the end of loading.
void TKitAttachedLabel::SetControl(gui::TWinControl* control)
{
    if (control_ == control)
        return;
    if (control_)
        control_->RemoveFreeNotification(this);
    control_ = control;
    if (control_)
        control_->FreeNotification(this);
}

void TKitAttachedLabel::SetBounds(int left, int top, int width, int height)
{
    gui::TLabel::SetBounds(left, top, width, height);
    TellControl();
}

void TKitAttachedLabel::Loaded()
{
    gui::TLabel::Loaded();
    TellControl();
}

void TKitAttachedLabel::Notification(classes::TComponent* component, classes::TOperation operation)
{
    gui::TLabel::Notification(component, operation);
    if (operation == classes::TOperation::Remove && component == control_)
        control_ = nullptr;
}

void TKitAttachedLabel::TellControl()
{
    if (!control_ || HasState(classes::csLoading | classes::csDestroying))
        return;
    gui::TWinControl* holder = Holder(*this);
    if (!holder || control_->Owner() != holder)
        return;
    const win::HWND window = control_->Handle();
    // The send returns only after the control has handled it, so the control knows the label
    // before the posted request is taken from the queue.
    win::SendMessage(window, KitLabelAttach, 0, reinterpret_cast<win::LPARAM>(this));
    win::PostMessage(window, KitLabelPlace, 0, 0);
}

}  // namespace components

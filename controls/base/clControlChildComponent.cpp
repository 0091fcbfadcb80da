/*
 * Keeps a component and the control it belongs to linked in both directions, with SetControl as
 * the place that makes or breaks the link.
 */
#include "controls/base/clControls.h"

namespace controls {

TclControlChildComponent::~TclControlChildComponent() { SetControl(nullptr); }

const classes::TClassInfo& TclControlChildComponent::StaticClass()
{
    static const classes::TClassInfo info("TclControlChildComponent", &TclComponent::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

void TclControlChildComponent::SetControl(TclControl* value)
{
    if (value == control_) {
        return;
    }
    // Both registrations with the old control go before the new one is stored, so a move from A to
    // B leaves neither behind in A.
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
        // The control itself is going away, so the pointer is just dropped; SetControl would call
        // back into it.
        control_ = nullptr;
    }
}

classes::TComponent* TclControlChildComponent::GetParentComponent() const { return control_; }

void TclControlChildComponent::SetParentComponent(classes::TComponent* parent)
{
    if (auto* control = dynamic_cast<TclControl*>(parent)) {
        SetControl(control);
    }
}

}  // namespace controls

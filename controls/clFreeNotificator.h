#pragma once
// The free notification of watched components relayed to one event.

#include "platform/classes/Component.h"
#include "platform/rtl/Method.h"

namespace controls {

// Relays the free notification of watched components to one event.
class TclFreeNotificator : public classes::TComponent {
public:
    explicit TclFreeNotificator(classes::TComponent* owner) : TComponent(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Null is ignored.
    void WatchComponent(classes::TComponent* component);
    void UnwatchComponent(classes::TComponent* component);

    rtl::Method<void(classes::TComponent* component)> OnWatchedComponentFreed;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;
};

}  // namespace controls

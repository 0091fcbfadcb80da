/*
 * Signs up for the free notification of other components and passes each removal on to a single
 * event.
 */
#include "controls/clFreeNotificator.h"

namespace controls {

// TclFreeNotificator

const classes::TClassInfo& TclFreeNotificator::StaticClass()
{
    static const classes::TClassInfo info("TclFreeNotificator", &TComponent::StaticClass());
    return info;
}

void TclFreeNotificator::WatchComponent(classes::TComponent* component)
{
    if (component)
        component->FreeNotification(this);
}

void TclFreeNotificator::UnwatchComponent(classes::TComponent* component)
{
    if (component)
        component->RemoveFreeNotification(this);
}

void TclFreeNotificator::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TComponent::Notification(component, operation);
    // The component is not compared with those given to WatchComponent: a removal that reaches
    // this method by another way fires the event too.
    if (operation == classes::TOperation::Remove && OnWatchedComponentFreed)
        OnWatchedComponentFreed(component);
}

}  // namespace controls

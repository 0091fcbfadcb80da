/*
 * Hooks into a component list's two events and appends each call to one of two records, which a
 * test then compares with the calls it expects.
 */
#pragma once
// Notes what a bar component list tells its notify and change handlers, in order.

#include "bars/model/manager/uxBarComponents.h"

#include <vector>

namespace barstest {

// Both events share this record, so what is a notification's number in one list and a change's in
// the other. Entries compare field by field, the pointers by address.
struct Heard {
    bars::TuxComponentList* list;
    classes::TComponent* component;
    int what;
    friend bool operator==(const Heard&, const Heard&) = default;
};

class Listener {
public:
    // Takes over both handlers of the list and binds them to this object's address, so the
    // listener must stay in place and outlive the list's last event.
    explicit Listener(bars::TuxComponentList& list)
    {
        list.SetOnNotify(bars::TuxComponentList::TNotifyEvent::Of<&Listener::Notified>(this));
        list.SetOnChange(bars::TuxComponentList::TChangeEvent::Of<&Listener::Changed>(this));
    }
    void Notified(bars::TuxComponentList* list, classes::TComponent* component,
                  bars::TuxComponentList::Notification action)
    {
        notified.push_back({list, component, int(action)});
    }
    void Changed(bars::TuxComponentList* list, classes::TComponent* component, bars::TuxComponentListChange change)
    {
        changed.push_back({list, component, int(change)});
    }

    std::vector<Heard> notified;
    std::vector<Heard> changed;
};

}  // namespace barstest

/*
 * A group keeps an enabled and a visible value of its own and hands each newly set value to its
 * members. A member may itself be a group, so a change travels down through nested groups by
 * recursion. Add refuses cycles, which both this recursion and Holds need in order to end.
 */
#include "bars/uxBarGroup.h"

#include "platform/rtl/Exceptions.h"

namespace bars {

TuxBarGroup::TuxBarGroup(classes::TComponent* owner) : TuxBarComponent(owner) {}

const classes::TClassInfo& TuxBarGroup::StaticClass()
{
    static const classes::TClassInfo info("TuxBarGroup", &TuxBarComponent::StaticClass());
    return info;
}

void TuxBarGroup::Add(TuxBarComponent* component)
{
    if (!component || IndexOf(component) >= 0) {
        return;
    }
    // A group inside itself would pass every change round for ever.
    if (auto* group = dynamic_cast<TuxBarGroup*>(component); group && (group == this || group->Holds(this))) {
        throw rtl::Exception("You cannot create recursive groups");
    }
    items_.Add(component);
}

bool TuxBarGroup::Holds(const TuxBarComponent* component) const
{
    for (int i = 0; i < Count(); ++i) {
        TuxBarComponent* member = Items(i);
        if (member == component) {
            return true;
        }
        // With A holding B and B holding C, C.Add(A) is refused because A.Holds(C) finds C through
        // B.
        if (auto* group = dynamic_cast<TuxBarGroup*>(member); group && group->Holds(component)) {
            return true;
        }
    }
    return false;
}

bool TuxBarGroup::PassesOnChanges() const
{
    return !HasState(classes::csLoading) && !HasState(classes::csDestroying);
}

void TuxBarGroup::SetEnabled(bool value)
{
    // Stored and passed on even when unchanged, so members switched one by one fall back in line.
    enabled_ = value;
    if (PassesOnChanges()) {
        for (int i = 0; i < Count(); ++i) {
            Items(i)->SetEnabled(value);
        }
    }
}

void TuxBarGroup::SetVisible(TuxBarItemVisible value)
{
    visible_ = value;
    if (PassesOnChanges()) {
        for (int i = 0; i < Count(); ++i) {
            Items(i)->SetVisible(value);
        }
    }
}

void TuxBarGroup::SetName(const std::string& name)
{
    TuxBarComponent::SetName(name);
    FireChangeNotifies();
}

}  // namespace bars

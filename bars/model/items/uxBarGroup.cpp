/*
 * Keeps a list of bar components and passes Enabled and Visible on to them, through nested groups
 * as well. Members are stored by name: while a form loads the names wait in loadedNames_, and
 * Loaded turns them into members through Add. Add refuses cycles, and both the recursive search
 * and the passing on of changes rely on that.
 */
#include "bars/model/items/uxBarGroup.h"

#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/rtl/Exceptions.h"

namespace bars {

TuxBarGroup::TuxBarGroup(classes::TComponent* owner) : TuxBarComponent(owner) {}

const classes::TClassInfo& TuxBarGroup::StaticClass()
{
    using T = TuxBarGroup;
    static const classes::TClassInfo info("TuxBarGroup", &TuxBarComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Enabled", &T::GetEnabled, &T::SetEnabled)
            .Default(1)
            .Property("Visible", ItemVisibleType(), &T::Visible, &T::SetVisible)
            .Default(ivAlways);
    });
    return info;
}

classes::TComponent* TuxBarGroup::GetParentComponent() const
{
    return OwningBarManager();
}

void TuxBarGroup::SetParentComponent(classes::TComponent* value)
{
    auto* manager = dynamic_cast<TuxBarManager*>(value);
    if (!manager || manager == OwningBarManager()) {
        return;
    }
    // The old manager's list has to be left first, because after SetBarManager OwningBarManager()
    // gives the new one.
    if (OwningBarManager()) {
        OwningBarManager()->GroupList()->Remove(this);
    }
    SetBarManager(manager);
    manager->GroupList()->Add(this);
}

void TuxBarGroup::ReadState(classes::TReader& reader)
{
    TuxBarComponent::ReadState(reader);
    SetParentComponent(reader.Parent());
}

int TuxBarGroup::GetIndex() const
{
    return OwningBarManager() ? OwningBarManager()->GroupList()->IndexOf(const_cast<TuxBarGroup*>(this)) : -1;
}

void TuxBarGroup::SetIndex(int value)
{
    const int current = GetIndex();
    TuxBarComponentList* groups = OwningBarManager() ? OwningBarManager()->GroupList() : nullptr;
    // A current index of 0 or more implies a manager, so groups is not null here. Positions out of
    // range are ignored.
    if (current >= 0 && value >= 0 && value < groups->Count() && value != current) {
        groups->Move(current, value);
    }
}

void TuxBarGroup::DefineProperties(classes::TFiler& filer)
{
    TuxBarComponent::DefineProperties(filer);
    // The last argument says whether there is anything to write, so an empty group stores no
    // "Items".
    filer.DefineProperty(
        "Items", [this](classes::TReader& reader) { ReadItems(reader); },
        [this](classes::TWriter& writer) { WriteItems(writer); }, Count() > 0);
}

void TuxBarGroup::ReadItems(classes::TReader& reader)
{
    std::vector<std::string> names;
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        names.push_back(reader.ReadString());
    }
    reader.ReadListEnd();
    // Components named here may not have been created yet during loading, so the names wait for
    // Loaded. Outside loading they replace the present members at once.
    if (HasState(classes::csLoading)) {
        loadedNames_ = std::move(names);
        return;
    }
    while (Count() > 0) {
        items_.Delete(Count() - 1);
    }
    ResolveNames(names);
}

void TuxBarGroup::WriteItems(classes::TWriter& writer) const
{
    writer.WriteListBegin();
    for (int i = 0; i < Count(); ++i) {
        writer.WriteString(Items(i)->Name());
    }
    writer.WriteListEnd();
}

void TuxBarGroup::ResolveNames(const std::vector<std::string>& names)
{
    TuxBarManager* manager = OwningBarManager();
    // Names are looked up in the manager's owner, or in the group's own owner when it has no
    // manager.
    classes::TComponent* owner = manager ? manager->Owner() : Owner();
    for (const std::string& name : names) {
        // Names of nothing, or of something that is no bar component, are left out.
        auto* member = owner ? dynamic_cast<TuxBarComponent*>(owner->FindComponent(name)) : nullptr;
        if (!member) {
            continue;
        }
        try {
            Add(member);
        } catch (const rtl::Exception&) {
            // A stored group inside itself keeps the members it can hold.
        }
    }
}

void TuxBarGroup::Loaded()
{
    TuxBarComponent::Loaded();
    const std::vector<std::string> names = std::move(loadedNames_);
    loadedNames_.clear();
    ResolveNames(names);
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

// Searches depth first. The recursion ends because Add lets no group contain itself, directly or
// through others.
bool TuxBarGroup::Holds(const TuxBarComponent* component) const
{
    for (int i = 0; i < Count(); ++i) {
        TuxBarComponent* member = Items(i);
        if (member == component) {
            return true;
        }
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

template <class F>
void TuxBarGroup::PassOn(F change, bool lockUpdate)
{
    if (!PassesOnChanges()) {
        return;
    }
    // The manager stays null when no lock is wanted or there is no manager, and both bracket
    // functions then do nothing. The bracket unlocks even if a member throws.
    TuxBarManager* manager = lockUpdate ? OwningBarManager() : nullptr;
    const UpdateBracket update(
        [manager] {
            if (manager) {
                manager->LockUpdate();
            }
        },
        [manager] {
            if (manager) {
                manager->UnlockUpdate(true);
            }
        });
    for (int i = 0; i < Count(); ++i) {
        change(Items(i));
    }
}

void TuxBarGroup::SetEnabled(bool value)
{
    // There is no test for an equal value: setting true on a group that is already enabled enables
    // again a member that was disabled on its own. SetVisible works the same way.
    enabled_ = value;
    // The bars laid out anew under the lock would close a customising popup shown now.
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    PassOn([value](TuxBarComponent* member) { member->SetEnabled(value); },
           !design || !design->IsCustomizationPopupOpen());
}

void TuxBarGroup::SetVisible(TuxBarItemVisible value)
{
    visible_ = value;
    PassOn([value](TuxBarComponent* member) { member->SetVisible(value); }, true);
}

void TuxBarGroup::SetName(const std::string& name)
{
    TuxBarComponent::SetName(name);
    FireChangeNotifies();
}

}  // namespace bars

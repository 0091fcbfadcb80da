#include "bars/uxBarComponents.h"

#include <algorithm>

namespace bars {

void TuxObjectList::AddUnique(classes::TObject* object)
{
    if (object && IndexOf(object) < 0) {
        Add(object);
    }
}

classes::TObject* TuxObjectList::Items(int index) const
{
    return index >= 0 && index < Count() ? static_cast<classes::TObject*>(Get(index)) : nullptr;
}

classes::TObject* TuxObjectList::LastItem() const
{
    return Items(Count() - 1);
}

void TuxObjectList::CopyTo(rtl::TList& target) const
{
    target.Clear();
    target.SetCapacity(Capacity());
    auto* unique = dynamic_cast<TuxObjectList*>(&target);
    for (int i = 0; i < Count(); ++i) {
        if (unique) {
            unique->AddUnique(Items(i));
        } else {
            target.Add(Get(i));
        }
    }
}

// Hears of the going of every listed component on the list's behalf.
class TuxComponentList::FreeWatcher : public classes::TComponent {
public:
    explicit FreeWatcher(TuxComponentList& list) : TComponent(nullptr), list_(list) {}

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == classes::TOperation::Remove) {
            list_.Extract(component);
        }
    }

private:
    TuxComponentList& list_;
};

TuxComponentList::TuxComponentList() : watcher_(std::make_unique<FreeWatcher>(*this)) {}

TuxComponentList::~TuxComponentList()
{
    ClearForDestruction();
}

void TuxComponentList::ClearForDestruction()
{
    // The list's own end is no change anyone should hear of; the notify handler still sees each exit.
    changeCount_ = 1;
    Clear();
}

classes::TComponent* TuxComponentList::Items(int index) const
{
    return static_cast<classes::TComponent*>(static_cast<classes::TObject*>(Get(index)));
}

void TuxComponentList::EndChange(bool notify)
{
    --changeCount_;
    if (notify) {
        ReportChange(nullptr, lcChanged);
    }
}

void TuxComponentList::ReportChange(classes::TComponent* component, TuxComponentListChange change)
{
    if (changeCount_ == 0 && onChange_) {
        onChange_(this, component, change);
    }
}

void TuxComponentList::NotifyChange(classes::TComponent* component, Notification action)
{
    if (onNotify_) {
        onNotify_(this, component, action);
    }
    switch (action) {
    case Notification::Added:
        ReportChange(component, lcAdded);
        break;
    case Notification::Extracted:
        ReportChange(component, lcExtracted);
        break;
    case Notification::Deleted:
        ReportChange(component, lcDeleted);
        break;
    }
}

void TuxComponentList::Notify(void* item, Notification action)
{
    TList::Notify(item, action);
    auto* object = static_cast<classes::TObject*>(item);
    if (object == refused_) {
        return;
    }
    if (action == Notification::Added) {
        auto* component = dynamic_cast<classes::TComponent*>(object);
        if (!component || !component->InheritsFrom(ItemClass())) {
            refused_ = object;
            Extract(item);
            refused_ = nullptr;
            return;
        }
        watcher_->FreeNotification(component);
        NotifyChange(component, action);
        return;
    }
    // Only accepted components are listed. One that leaves because it is being freed no longer answers
    // to its own class, so it is not asked again.
    auto* component = static_cast<classes::TComponent*>(object);
    watcher_->RemoveFreeNotification(component);
    NotifyChange(component, action);
}

const classes::TClassInfo& TuxBarComponent::StaticClass()
{
    static const classes::TClassInfo info("TuxBarComponent", &TComponent::StaticClass());
    return info;
}

void TuxBarComponent::FireChangeNotifies(bool deleting)
{
    if (HasState(classes::csDestroying)) {
        return;
    }
    // A handler may add or remove the component from lists while it hears of the change.
    const std::vector<TuxComponentList*> lists = changeNotifyLists_;
    for (TuxComponentList* list : lists) {
        if (std::ranges::find(changeNotifyLists_, list) != changeNotifyLists_.end()) {
            list->ReportChange(deleting ? nullptr : this, lcChanged);
        }
    }
}

void TuxBarComponent::DeleteAsSelection(TuxBarComponent*& reference)
{
    if (ManagerQueryA()) {
        reference = nullptr;
        delete this;
    }
}

void TuxBarComponentList::NotifyChange(classes::TComponent* component, Notification action)
{
    // A component being freed hears of nothing any more: its own part, with its list of lists, is gone by
    // the time the base tells this list.
    if (!component->HasState(classes::csDestroying)) {
        auto& lists = static_cast<TuxBarComponent*>(component)->changeNotifyLists_;
        if (action == Notification::Added) {
            lists.push_back(this);
        } else {
            // A component listed twice leaves one entry per removal.
            if (auto at = std::ranges::find(lists, this); at != lists.end()) {
                lists.erase(at);
            }
        }
    }
    TuxComponentList::NotifyChange(component, action);
}

}  // namespace bars

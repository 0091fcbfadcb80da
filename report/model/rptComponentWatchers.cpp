// The components of a report that its objects watch (data sets, the objects they link to): a component
// going away is told to its watchers and to the report's own parts, and to no other report object.

#include "report/model/rptComponent.h"

#include "platform/classes/ClassCast.h"
#include "report/model/detail/ComponentWatchers.h"

#include <algorithm>
#include <vector>

namespace report {

void TrptComponent::Unlist()
{
    if (!listedBy_)
        return;
    --listedBy_->watchers_->reportObjects;
    listedBy_ = nullptr;
}

void TrptComponent::Notification(classes::TComponent* component, classes::TOperation operation)
{
    if (operation == classes::TOperation::Remove)
        classes::TComponent::Notification(component, operation);
}

void TrptComponent::Watch(classes::TComponent* target)
{
    if (!target)
        return;
    target->FreeNotification(this);
    auto* root = classes::ClassCast<TrptComponent>(Owner());
    if (!root || target->Owner() != root || !root->watchers_)
        return;
    classes::TComponent* self = this;
    root->watchers_->of[target].insert(self);
    if (std::find(watched_.begin(), watched_.end(), target) == watched_.end())
        watched_.push_back(target);
}

void TrptComponent::StopWatching(Watchers& index)
{
    for (const classes::TComponent* target : watched_)
        if (const auto watchers = index.of.find(target); watchers != index.of.end())
            watchers->second.erase(this);
    watched_.clear();
}

void TrptComponent::NotifyOwned(classes::TComponent* component, classes::TOperation operation)
{
    // Components of other owners are announced to all, as any owner does.
    if (!watchers_ || !component || component->Owner() != this) {
        classes::TComponent::NotifyOwned(component, operation);
        return;
    }
    Watchers& index = *watchers_;
    std::vector<classes::TComponent*> watching;
    if (const auto found = index.of.find(component); found != index.of.end()) {
        watching.assign(found->second.begin(), found->second.end());
        index.of.erase(found);
    }
    for (classes::TComponent* watcher : watching)
        Tell(*watcher, component, operation);
    // The component leaves the owner's lists now: a report object freed left the count and its watching
    // as it went, one that only changes owner leaves them here. The report objects being freed around
    // it (its parents) stay among the report objects until their turn, and hear nothing more.
    if (auto* object = classes::ClassCast<TrptComponent>(component)) {
        object->StopWatching(index);
        if (object->listedBy_ == this)
            object->Unlist();
    }
    std::erase(index.others, component);
    if (std::size_t(ComponentCount()) - 1 != index.reportObjects + index.others.size()) {
        index.others.clear();
        for (int i = 0; i < ComponentCount(); ++i) {
            classes::TComponent* other = Components(i);
            const auto* object = classes::ClassCast<TrptComponent>(other);
            if (other != component && !(object && object->listedBy_ == this))
                index.others.push_back(other);
        }
    }
    for (std::size_t i = 0; i < index.others.size(); ++i)
        Tell(*index.others[i], component, operation);
}

}  // namespace report

// The tree of report objects: parents and children in order, freeing and clearing children (those of an
// ancestor template stay), and the children a component stream walks.

#include "report/model/rptComponent.h"

#include "platform/classes/ClassCast.h"
#include "platform/classes/Errors.h"

#include <algorithm>
#include <vector>

namespace report {

void TrptComponent::FreeChildren()
{
    if (TrptComponent* root = TreeRoot(); root == this)
        treeNames_.reset();
    else
        for (TrptComponent* child : objects_)
            child->IndexTree(root, false);
    std::vector<TrptComponent*> children;
    children.swap(objects_);
    // The last first, as the owner lists them: each leaves the owner's list at its end.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        (*child)->parent_ = nullptr;
        delete *child;
    }
}

const std::vector<TrptComponent*>& TrptComponent::AllObjects()
{
    allObjects_.clear();
    auto collect = [this](auto& self, const TrptComponent& parent) -> void {
        for (TrptComponent* child : parent.objects_) {
            allObjects_.push_back(child);
            self(self, *child);
        }
    };
    collect(collect, *this);
    return allObjects_;
}

void TrptComponent::SetParent(TrptComponent* value)
{
    if (value == parent_)
        return;
    for (const TrptComponent* up = value; up; up = up->parent_)
        if (up == this)
            throw classes::EComponentError("An object cannot be placed inside itself");
    // Taken out of its parent, an object keeps the font it showed there.
    if (!value && parentFont_)
        Font();
    if (parent_) {
        IndexTree(TreeRoot(), false);
        std::erase(parent_->objects_, this);
    }
    if (value)
        value->objects_.push_back(this);
    parent_ = value;
    if (value) {
        treeNames_.reset();
        IndexTree(TreeRoot(), true);
        SetParentFont(parentFont_);
    }
}

TrptComponent* TrptComponent::TreeRoot()
{
    TrptComponent* root = this;
    while (root->parent_)
        root = root->parent_;
    return root;
}

void TrptComponent::Clear()
{
    // The children that go leave the list in one pass, and are freed last first (as the owner lists
    // them): each leaving the list by itself would search it every time.
    std::vector<TrptComponent*> freed;
    std::erase_if(objects_, [&freed](TrptComponent* child) {
        if (child->HasState(classes::csAncestor))
            return false;
        freed.push_back(child);
        return true;
    });
    TrptComponent* root = TreeRoot();
    for (auto child = freed.rbegin(); child != freed.rend(); ++child) {
        (*child)->IndexTree(root, false);
        (*child)->parent_ = nullptr;
        delete *child;
    }
    for (TrptComponent* child : objects_)
        child->Clear();
}

void TrptComponent::GetChildren(const classes::TGetChildProc& proc, classes::TComponent*)
{
    for (TrptComponent* child : objects_)
        proc(child);
}

void TrptComponent::SetParentComponent(classes::TComponent* value)
{
    if (auto* parent = classes::ClassCast<TrptComponent>(value))
        SetParent(parent);
}

void TrptComponent::SetChildOrder(classes::TComponent* child, int order)
{
    auto it = std::find(objects_.begin(), objects_.end(), child);
    if (it == objects_.end())
        return;
    TrptComponent* moved = *it;
    objects_.erase(it);
    objects_.insert(objects_.begin() + std::clamp(order, 0, int(objects_.size())), moved);
}

}  // namespace report

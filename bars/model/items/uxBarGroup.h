#pragma once
// A named set of items and groups the program switches on and off, or shows and hides, in one go.

#include "bars/model/manager/uxBarComponents.h"

#include <string>
#include <vector>

namespace bars {

class TuxBarGroup : public TuxBarComponent {
public:
    explicit TuxBarGroup(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // A null component or a member is ignored; a group that is this one or holds it at any depth raises
    // rtl::Exception "You cannot create recursive groups".
    void Add(TuxBarComponent* component);
    void Remove(TuxBarComponent* component) { items_.Remove(component); }
    int IndexOf(TuxBarComponent* component) const { return items_.IndexOf(component); }
    int Count() const { return items_.Count(); }
    TuxBarComponent* Items(int index) const { return items_.Items(index); }
    // The members in their order; an editor may reorder them.
    TuxBarComponentList* ItemList() { return &items_; }
    // True when the component is a member here or of a member group, at any depth.
    bool Holds(const TuxBarComponent* component) const;

    bool GetEnabled() const override { return enabled_; }
    // Passed on to every member unless the group is being read or freed.
    void SetEnabled(bool value) override;
    TuxBarItemVisible Visible() const { return visible_; }
    void SetVisible(TuxBarItemVisible value) override;
    void SetName(const std::string& name) override;

    // The manager is the group's parent in stored window data; setting one registers the group with it.
    classes::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return OwningBarManager() != nullptr; }
    void SetParentComponent(classes::TComponent* value) override;
    // A group read as a manager's child joins that manager.
    void ReadState(classes::TReader& reader) override;
    // "Items": the names of the members.
    void DefineProperties(classes::TFiler& filer) override;
    // Its position in the manager's groups.
    int GetIndex() const;
    void SetIndex(int value);

protected:
    // Members read by name are resolved once every component of the form exists.
    void Loaded() override;

private:
    bool PassesOnChanges() const;
    // Each member takes the change, with lockUpdate under the manager's update lock.
    template <class F>
    void PassOn(F change, bool lockUpdate);
    void ReadItems(classes::TReader& reader);
    void WriteItems(classes::TWriter& writer) const;
    void ResolveNames(const std::vector<std::string>& names);

    TuxBarComponentList items_;
    std::vector<std::string> loadedNames_;
    bool enabled_ = true;
    TuxBarItemVisible visible_ = ivAlways;
};

}  // namespace bars

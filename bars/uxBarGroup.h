#pragma once
// A named set of items and groups the program switches on and off, or shows and hides, in one go.

#include "bars/uxBarComponents.h"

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
    // True when the component is a member here or of a member group, at any depth.
    bool Holds(const TuxBarComponent* component) const;

    bool GetEnabled() const override { return enabled_; }
    // Passed on to every member unless the group is being read or freed.
    void SetEnabled(bool value) override;
    TuxBarItemVisible Visible() const { return visible_; }
    void SetVisible(TuxBarItemVisible value) override;
    void SetName(const std::string& name) override;

private:
    bool PassesOnChanges() const;

    TuxBarComponentList items_;
    bool enabled_ = true;
    TuxBarItemVisible visible_ = ivAlways;
};

}  // namespace bars

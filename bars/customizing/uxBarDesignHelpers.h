#pragma once
// What each kind of bar control leaves out of a link's customizing popup. The design controller keeps one
// helper class per bar control class and asks the most specific one registered for the control's class;
// a control with none leaves nothing out.

#include "platform/classes/Persistent.h"

#include <vector>

namespace bars {

class TuxBarControlEditor;

// Any kind of bar: no paint styles, position, view levels, button group or recent use.
class TCustomuxBarControlDesignHelper : public classes::TObject {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // The entry bits left out.
    virtual int Exclusions() const;
    // The editors whose "add" entries the kind of bar offers at design time: every registered one.
    virtual void ListControlEditors(std::vector<TuxBarControlEditor*>& editors) const;
};

// Toolbars keep the paint styles.
class TuxBarControlDesignHelper : public TCustomuxBarControlDesignHelper {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    int Exclusions() const override;
};

// Menus keep recent use and lose the paint styles; they take separators too.
class TuxBarSubMenuControlDesignHelper : public TCustomuxBarControlDesignHelper {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    int Exclusions() const override;
    void ListControlEditors(std::vector<TuxBarControlEditor*>& editors) const override;
};

class TuxBarApplicationMenuControlDesignHelper : public TCustomuxBarControlDesignHelper {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace bars

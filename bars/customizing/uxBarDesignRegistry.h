#pragma once
// What a link's customizing popup looks up at design time by kind: the design helper of a bar control's
// class (the most specific one registered for the class answers for it) and the control editors whose
// "add" entries the popup offers, in the order registered.

#include "platform/classes/Reflection.h"

#include <memory>
#include <vector>

namespace controls {
class TclRegisteredClassList;
}

namespace bars {

class TuxBarControlEditor;

class TuxBarDesignRegistry {
public:
    TuxBarDesignRegistry();
    ~TuxBarDesignRegistry();
    TuxBarDesignRegistry(const TuxBarDesignRegistry&) = delete;
    TuxBarDesignRegistry& operator=(const TuxBarDesignRegistry&) = delete;

    void RegisterControlEditor(TuxBarControlEditor* editor);
    const std::vector<TuxBarControlEditor*>& ControlEditors() const { return controlEditors_; }
    void RegisterDesignHelper(const classes::TClassInfo& barControlClass, const classes::TClassInfo& helperClass);
    void UnregisterDesignHelper(const classes::TClassInfo& barControlClass, const classes::TClassInfo& helperClass);
    const classes::TClassInfo* DesignHelperClassFor(const classes::TClassInfo& barControlClass) const;

private:
    std::unique_ptr<controls::TclRegisteredClassList> designHelpers_;
    std::vector<TuxBarControlEditor*> controlEditors_;
};

}  // namespace bars

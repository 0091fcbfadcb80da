/*
 * Stores what a link's popup looks up at design time: the control editors in a vector, and pairs
 * of bar control class and helper class in a registered class list. Editors are bare pointers that
 * are not freed here, so they must outlive the registry.
 */
#include "bars/customizing/uxBarDesignRegistry.h"

#include "controls/clClassRegistries.h"

#include <algorithm>

namespace bars {

TuxBarDesignRegistry::TuxBarDesignRegistry() : designHelpers_(std::make_unique<controls::TclRegisteredClassList>()) {}

// Defined here because the header only declares the list's class, and unique_ptr needs the
// complete type to delete it.
TuxBarDesignRegistry::~TuxBarDesignRegistry() = default;

void TuxBarDesignRegistry::RegisterControlEditor(TuxBarControlEditor* editor)
{
    // Null is ignored, and an editor registered twice keeps its first place, so its entries do not
    // come twice.
    if (editor && std::ranges::find(controlEditors_, editor) == controlEditors_.end()) {
        controlEditors_.push_back(editor);
    }
}

void TuxBarDesignRegistry::RegisterDesignHelper(const classes::TClassInfo& barControlClass,
                                                const classes::TClassInfo& helperClass)
{
    designHelpers_->RegisterPair(barControlClass, helperClass);
}

void TuxBarDesignRegistry::UnregisterDesignHelper(const classes::TClassInfo& barControlClass,
                                                  const classes::TClassInfo& helperClass)
{
    designHelpers_->UnregisterPair(barControlClass, helperClass);
}

const classes::TClassInfo* TuxBarDesignRegistry::DesignHelperClassFor(const classes::TClassInfo& barControlClass) const
{
    return designHelpers_->LookupRegisteredClass(barControlClass);
}

}  // namespace bars

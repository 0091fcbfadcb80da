/*
 * Finds an object's accessibility helper by interface query and cuts the tie between the two.
 */
#include "bars/uxBarAccessibility.h"

namespace bars {

IuxBarAccessibilityHelper* uxBarAccessibilityHelperOf(classes::TObject* object)
{
    return classes::Supports<IuxBarAccessibilityHelper>(object);
}

void uxBarDetachAccessibilityHelper(IuxBarAccessibilityHelper*& helper)
{
    if (!helper) {
        return;
    }
    IuxBarAccessibilityHelper* detached = helper;
    // Cleared before the call, so code reached from DetachOwner already sees no helper.
    helper = nullptr;
    detached->DetachOwner();
}

}  // namespace bars

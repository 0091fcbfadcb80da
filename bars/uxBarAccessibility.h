#pragma once
// What the bars ask of the object that describes a bar element to accessibility tools and serves as a
// node of keyboard navigation. Bar elements have no such helper yet: asking one answers null.

#include "platform/classes/Interfaces.h"

namespace bars {

class IuxBarAccessibilityHelper : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {
        0x5AE17753, 0xA04D, 0x4496, {0xB5, 0xA3, 0x08, 0xB2, 0xCE, 0xDE, 0x40, 0xF7}};

    // The element the helper describes is gone.
    virtual void DetachOwner() = 0;

protected:
    ~IuxBarAccessibilityHelper() = default;
};

// The helper of an object; null when it has none.
IuxBarAccessibilityHelper* uxBarAccessibilityHelperOf(classes::TObject* object);
// Tells the helper its element is gone and lets go of it; nothing without one.
void uxBarDetachAccessibilityHelper(IuxBarAccessibilityHelper*& helper);

}  // namespace bars

#pragma once
// The accessibility helpers of bar controls and item controls, which the controls make on first request.

#include "bars/model/services/uxBarControlServices.h"

namespace classes {
class TObject;
}

namespace bars {

class IuxBarAccessibilityHelper;
class TCustomuxBarControl;
class TuxBarItemControl;

class IuxBarAccessibilityServices {
public:
    // The helper the control makes on first request.
    virtual IuxBarAccessibilityHelper* AccessibilityHelper(TCustomuxBarControl* control) = 0;
    virtual IuxBarAccessibilityHelper* AccessibilityHelper(TuxBarItemControl* itemControl) = 0;
    // The helper a bar control or an item control makes on first request; null for any other object.
    virtual IuxBarAccessibilityHelper* AccessibilityHelperOf(classes::TObject* object) = 0;

protected:
    ~IuxBarAccessibilityServices() = default;
};

inline IuxBarAccessibilityServices& uxBarAccessibleControls() { return uxBarControls<IuxBarAccessibilityServices>(); }

}  // namespace bars

#pragma once
// The bar helper behind an accessibility helper interface, for reading what keyboard navigation reached.

#include "bars/model/keyboard/uxBarAccessibility.h"

namespace barstest {

inline bars::TuxBarAccessibilityHelper* HelperOf(bars::IuxBarAccessibilityHelper* helper)
{
    return bars::TuxBarAccessibilityHelper::Of(helper);
}

}  // namespace barstest

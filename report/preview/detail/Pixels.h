#pragma once
// Pixel coordinates of the preview's page layout: any number of pages of any size at any zoom gives
// places that compare in order, as they saturate at the 32-bit range.

#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace report::detail {

inline std::int32_t Saturated(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// Round of a product that may not fit: pixels beyond the 32-bit range are the range's end.
inline std::int32_t RoundedPixels(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = std::numeric_limits<std::int32_t>::max();
    return std::int32_t(rtl::Round(std::clamp(value, -limit - 1, limit)));
}

}  // namespace report::detail

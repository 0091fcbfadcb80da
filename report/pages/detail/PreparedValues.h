#pragma once
// Numbers in the attributes of prepared-report elements: a file may hold anything there, so a value
// that is no number counts as absent, and a position written back is held within the 32-bit range.

#include <cstdint>
#include <optional>
#include <string_view>

namespace report {
class TrptXMLItem;
}

namespace report::detail {

// The attribute as a whole decimal number; empty when absent or no such number.
std::optional<std::int32_t> IntProp(const TrptXMLItem& item, std::string_view name);
// The attribute read with either decimal separator; empty when absent or no number (NaN and infinities
// included).
std::optional<double> FloatProp(const TrptXMLItem& item, std::string_view name);

}  // namespace report::detail

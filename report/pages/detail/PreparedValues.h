#pragma once
// What prepared-report elements hold, read as a file may hold anything there: numbers in attributes (a
// value that is no number counts as absent, and a position written back is held within the 32-bit
// range), and the class of a page stored whole.

#include <cstdint>
#include <optional>
#include <string_view>

namespace classes {
class TClassInfo;
}
namespace report {
class TrptXMLItem;
}

namespace report::detail {

// The attribute as a whole decimal number; empty when absent or no such number.
std::optional<std::int32_t> IntProp(const TrptXMLItem& item, std::string_view name);
// The attribute read with either decimal separator; empty when absent or no number (NaN and infinities
// included).
std::optional<double> FloatProp(const TrptXMLItem& item, std::string_view name);

// The class of a page element stored whole (or of a source page): TrptReportPage or TrptDMPPage,
// registered as a report page; null for any other name.
const classes::TClassInfo* WholePageClass(std::string_view name);

}  // namespace report::detail

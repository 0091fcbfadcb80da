#pragma once
// The mark of an element whose children may stay out of memory, as the reader finds it and the writer
// writes it in the element's attribute text.

#include <string_view>

namespace report::detail {

constexpr std::string_view kUnloadMark = "ld=\"0\"";

}  // namespace report::detail

#pragma once
// The largest value a script may make, and the most its values may take together. A report script is
// data a user opens: a text or an array it asks for beyond what a report can use is refused with the
// script's error ("Out of memory", which the script can catch) before it is made, so a script cannot
// take the program's memory.

#include "platform/rtl/Variant.h"

#include <cstdint>

namespace script::detail {

inline constexpr std::uint64_t MaxValueBytes = std::uint64_t(64) << 20;
// The values of one script together: its texts and arrays take their bytes from the script's budget
// as its runs make them and give them back as they go; a value past it is "Out of memory" too.
inline constexpr std::uint64_t MaxScriptBytes = std::uint64_t(256) << 20;

// Raise the error for a text of that many bytes, or an array of that many elements, past the limit.
void CheckTextSize(std::uint64_t bytes);
void CheckArraySize(std::uint64_t elements);
// The same for a text already made (a wide one counts two bytes a character).
void CheckTextValue(const rtl::Variant& value);

}  // namespace script::detail

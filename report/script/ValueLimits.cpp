/*
 * Throws EOutOfMemory for texts and arrays larger than MaxValueBytes; a size exactly at the limit
 * passes.
 */
#include "report/script/detail/ValueLimits.h"

#include "platform/rtl/Exceptions.h"

namespace script::detail {

namespace {

[[noreturn]] void OutOfMemory()
{
    throw rtl::EOutOfMemory("Out of memory");
}

}  // namespace

void CheckTextSize(std::uint64_t bytes)
{
    if (bytes > MaxValueBytes)
        OutOfMemory();
}

void CheckArraySize(std::uint64_t elements)
{
    // Dividing the limit avoids the overflow that multiplying a huge element count could cause.
    if (elements > MaxValueBytes / sizeof(rtl::Variant))
        OutOfMemory();
}

// Wide text counts two bytes per char16_t, so 3 units make 6.
void CheckTextValue(const rtl::Variant& value)
{
    if (value.Type() == rtl::varString)
        CheckTextSize(value.TextView().size());
    else if (value.Type() == rtl::varOleStr)
        CheckTextSize(value.ToWideString().size() * sizeof(char16_t));
}

}  // namespace script::detail

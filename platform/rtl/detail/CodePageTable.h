#pragma once
// One single-byte code page as the runtime stores it: the characters of its bytes 0x80..0xFF.

#include <array>
#include <span>

namespace rtl::detail {

struct CodePageTable {
    int codePage;
    std::array<char16_t, 128> upperHalf;
};

// The upper half of `codePage` among `pages`, or null when it is not one of them.
inline const std::array<char16_t, 128>* FindUpperHalf(std::span<const CodePageTable> pages, int codePage)
{
    for (const CodePageTable& page : pages)
        if (page.codePage == codePage)
            return &page.upperHalf;
    return nullptr;
}

}  // namespace rtl::detail

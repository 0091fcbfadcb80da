#pragma once
// The ANSI code pages the runtime converts (1250..1258): the characters of their bytes 0x80..0xFF.

#include <array>

namespace rtl::detail {

// The characters of bytes 0x80..0xFF of an ANSI code page, or null for any other page. Bytes 0x00..0x7F
// are ASCII in all of them. A byte a page leaves undefined stands for the C1 control of its own number, so
// that every byte survives a round trip. A combining mark (1255, 1258) is its own character: a byte is
// decoded on its own, never joined with the letter before it.
const std::array<char16_t, 128>* AnsiUpperHalf(int codePage);

}  // namespace rtl::detail

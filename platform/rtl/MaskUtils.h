#pragma once
// Picture masks of edit fields. A mask has up to three fields separated by ';': the picture, whether
// literals are kept in the value ("0": they are not; anything else or nothing: they are), and the
// character shown for an empty position. In the picture, L and l take a letter, A and a a letter or
// digit, C and c any character, 0 and 9 a digit, # a digit or sign (upper case required, lower case
// optional); '>' turns the following characters to upper case, '<' to lower case, "<>" stops either;
// '\' makes the next character a literal; '!' fills from the right, so missing characters stand first;
// ':' and '/' are the locale's time and date separators; every other character is a literal.

#include <string>
#include <string_view>

namespace rtl {

// Value laid into the picture: literals where the picture has them, empty positions as blanks. Value
// holds the literals too when the mask keeps them, else only the characters typed.
std::string FormatMaskText(std::string_view editMask, std::string_view value);

}  // namespace rtl

#pragma once
// Small pieces of process-wide state the library prepares at start (the default date parts, the set of
// characters that count as letters in entries, the calculator's key captions) and the four string
// routines the international settings edit their patterns with.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

namespace components {

struct TKitDateParts {
    std::int32_t year = 0;
    std::uint8_t month = 1;
};

// The current year and month of rtl::Clock.
TKitDateParts CurrentDateParts();
// The default year and month taken when the library started.
std::int32_t DefaultYear();
std::uint8_t DefaultMonth();

using TKitCharSet = std::bitset<256>;

// Blank, ",", "-", ".", the ASCII letters and every byte from 128 on that the process code page calls a
// letter.
TKitCharSet MakeAlphabeticSet();
bool IsAlphabeticChar(char c);

// The calculator's 31 key captions, in key order; unused keys show two blanks.
const std::array<std::string, 31>& CalculatorCaptions();

// Positions are 1-based. Deleting outside the text does nothing; inserting before position 1 inserts
// in front, past the end appends.
void DeleteCharAt(std::string& text, int position);
void InsertCharAt(std::string& text, char c, int position);
// 0 when not found; an empty text holds nothing.
int CharPosition(const std::string& text, char c);
// 0 when not found, when either text is empty or when the part is longer than the text.
int SubstringPosition(const std::string& text, const std::string& part);

}  // namespace components

/*
 * Prepares the start-up date and letter set, answers questions about them from the library state,
 * and edits strings by 1-based position. The Make and Current functions compute fresh values,
 * while the Default functions and IsAlphabeticChar read the stored ones and so need a started
 * library.
 */
#include "components/KitSupport.h"

#include "components/LibraryState.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/StringUtils.h"

namespace components {

TKitDateParts CurrentDateParts()
{
    int year = 0;
    int month = 0;
    int day = 0;
    rtl::DecodeDate(rtl::Now(), year, month, day);
    return {year, std::uint8_t(month)};
}

std::int32_t DefaultYear()
{
    // Does not follow the clock: a library started in December still gives the old year in
    // January.
    return State().dateParts.year;
}

std::uint8_t DefaultMonth()
{
    return State().dateParts.month;
}

TKitCharSet MakeAlphabeticSet()
{
    TKitCharSet set;
    for (unsigned char c : std::string(" ,-."))
        set.set(c);
    for (int c = 'A'; c <= 'Z'; ++c) {
        set.set(size_t(c));
        set.set(size_t(c - 'A' + 'a'));
    }
    // What counts as a letter up here depends on the code page, so each byte is asked about.
    for (int c = 128; c < 256; ++c)
        if (rtl::IsCharAlpha(char(c)))
            set.set(size_t(c));
    return set;
}

bool IsAlphabeticChar(char c)
{
    // Where char is signed, a byte such as 0xE9 is negative; without the cast it would become a
    // huge index and test would throw.
    return State().alphabetic.test(static_cast<unsigned char>(c));
}

const std::array<std::string, 31>& CalculatorCaptions()
{
    static const std::array<std::string, 31> captions = {
        "  ", "  ", "  ", "CE", "C", "+", "-", "*", "/", "  ", "  ", "  ", "  ", "  ", "  ",
        "  ", "  ", "  ", "  ", "  ", "=", "1/", "-+", "%", "SQ", "MC", "MR", "MS", "M+", "M-", "*"};
    return captions;
}

void DeleteCharAt(std::string& text, int position)
{
    if (position >= 1 && size_t(position) <= text.size())
        text.erase(size_t(position - 1), 1);
}

void InsertCharAt(std::string& text, char c, int position)
{
    // For "ab", position 0 gives index 0, position 2 gives index 1, and position 9 is held to 2,
    // the end.
    const size_t at = position < 1 ? 0 : std::min(size_t(position - 1), text.size());
    text.insert(at, 1, c);
}

int CharPosition(const std::string& text, char c)
{
    const size_t at = text.find(c);
    // One is added to the index so that 0 is free to mean "not found".
    return at == std::string::npos ? 0 : int(at) + 1;
}

int SubstringPosition(const std::string& text, const std::string& part)
{
    if (text.empty() || part.empty() || part.size() > text.size())
        return 0;
    const size_t at = text.find(part);
    return at == std::string::npos ? 0 : int(at) + 1;
}

}  // namespace components

/*
 * Reads the user's number, currency, time and date settings once, in the constructor, and rewrites
 * the date patterns into the library's letters. The readers fill the public fields one after
 * another, and later ones rely on earlier ones. Patterns are edited as plain strings and then
 * stored back into fields of fixed capacity.
 */
#include "components/KitIntl.h"

#include "components/KitMessages.h"
#include "components/KitSupport.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <optional>

namespace components {

namespace {

// A value that is present but empty comes back empty, not as the default. ProfileChar and
// ProfileInt pass an empty default so that they can treat both cases as missing.
std::string ProfileText(const char* key, const std::string& defaultValue)
{
    std::optional<std::string> value = rtl::GetIntlProfileString(key);
    return value ? *value : defaultValue;
}

// The first character, or the default's when the value is empty.
char ProfileChar(const char* key, char defaultValue)
{
    const std::string value = ProfileText(key, "");
    return value.empty() ? defaultValue : value[0];
}

// The leading decimal number of the value, 0 when it has none; the default when the value is missing.
int ProfileInt(const char* key, int defaultValue)
{
    const std::string value = ProfileText(key, "");
    if (value.empty())
        return defaultValue;
    long long number = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            break;
        // Capping at each step keeps long digit strings from overflowing and lets the result fit
        // the one-byte fields: "300" goes 3, 30, 255.
        number = std::min(number * 10 + (c - '0'), 255LL);
    }
    return int(number);
}

std::optional<std::string> RegistryShortDate()
{
    win::TRegistry registry;
    registry.SetRootKey(win::HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly("Control Panel\\International") || !registry.ValueExists("sShortDate"))
        return std::nullopt;
    return registry.ReadString("sShortDate");
}

}  // namespace

// ReadTime has to run before ReadShortDate, which uses dateChar. ReadAnswerChars looks its texts
// up in the library state, so the message table must be loaded before this object is made.
TKitIntlSup::TKitIntlSup()
{
    ReadNumbers();
    ReadCurrency();
    ReadTime();
    ReadShortDate();
    ReadLongDate();
    ReadAnswerChars();
}

void TKitIntlSup::ReadNumbers()
{
    decimalChar = ProfileChar("sDecimal", '.');
    thousandsChar = ProfileChar("sThousand", ',');
    currencyDigits = std::uint8_t(ProfileInt("iCurrDigits", 2));
    // Equal separators could not be told apart, so both are reset. A decimal "," with no thousands
    // value gives "," twice and ends as "." and ",".
    if (decimalChar == thousandsChar) {
        decimalChar = '.';
        thousandsChar = ',';
    }
    negCurrencyForm = std::uint8_t(ProfileInt("iNegCurr", 0));
    listChar = ProfileChar("sList", ',');
    country = ProfileText("sCountry", "");
}

void TKitIntlSup::ReadCurrency()
{
    currencyLeft = ProfileText("sCurrency", "$");
    currencyRight = currencyLeft;
    currencyForm = std::uint8_t(ProfileInt("iCurrency", 0));
    // Forms 2 and 3 put a blank between symbol and amount: "$" becomes "$ " on the left for 2, "
    // $" on the right for 3.
    if (currencyForm == 2)
        currencyLeft += ' ';
    else if (currencyForm == 3)
        currencyRight = " " + currencyRight.Str();
}

void TKitIntlSup::ReadTime()
{
    hourLeadingZero = ProfileInt("iTLZero", 0) != 0;
    const std::string& longTime = rtl::DefaultFormatSettings().LongTimeFormat;
    // A format such as "h:mm AM/PM" ends in a capital M and means a twelve-hour clock.
    twelveHourClock = !longTime.empty() && longTime.back() == 'M';
    // The separator lives under "sTime"; asked under any other key it would always be the default.
    timeChar = ProfileChar("sTime", ':');
    dateChar = ProfileChar("sDate", '/');
    amText = ProfileText("s1159", "AM");
    pmText = ProfileText("s2359", "PM");
}

void TKitIntlSup::ReadShortDate()
{
    std::optional<std::string> fromRegistry = RegistryShortDate();
    shortDate = fromRegistry ? *fromRegistry : ProfileText("sShortDate", "MM/dd/yy");
    std::string pattern = shortDate;
    // With dateChar "." the pattern "dd.MMM.yy" becomes "dd/MMM/yy" here and "dd/nnn/yy" in the
    // next step; a plain "MM" is too short to be changed.
    std::replace(pattern.begin(), pattern.end(), dateChar, '/');
    ReplaceNameRun(pattern, 'M', 'n');
    shortDate = pattern;
}

void TKitIntlSup::ReadLongDate()
{
    std::string pattern = rtl::ShortString<39>(ProfileText("sLongDate", "dddd, MMMM dd, yyyy")).Str();
    // Literals go first, so that a "d", "M" or comma inside quoted text is not edited as part of
    // the pattern. The default ends as "wwww, nnnn dd, yyyy".
    ExtractLiterals(pattern, literals);
    ReplaceNameRun(pattern, 'd', 'w');
    ReplaceNameRun(pattern, 'M', 'n');
    SpaceAfterPunctuation(pattern);
    longDate = pattern;
}

void TKitIntlSup::ReadAnswerChars()
{
    char* targets[] = {&yesChar, &noChar, &trueChar, &falseChar};
    for (int i = 0; i < 4; ++i) {
        // Four consecutive messages, from 30368 on, hold the yes, no, true and false characters; a
        // text that is not exactly one character leaves the field's initial value.
        const std::string text = KitMessageText(30368 + i);
        if (text.size() == 1)
            *targets[i] = text[0];
    }
}

void ExtractLiterals(std::string& pattern, std::array<rtl::ShortString<6>, 3>& slots)
{
    static constexpr char kMarkers[] = {'f', 'g', 'h'};
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        const int open = CharPosition(pattern, '\'');
        if (open == 0)
            return;
        DeleteCharAt(pattern, open);
        // With the opening quote deleted, open - 1 is the index of the literal's first character,
        // so the search finds the closing quote.
        const size_t close = pattern.find('\'', size_t(open - 1));
        if (close == std::string::npos)
            return;
        const size_t begin = size_t(open - 1);
        const std::string text = pattern.substr(begin, close - begin);
        slots[slot] = text;
        // The marker run follows the length after the cut to the slot's capacity, so pattern and
        // slot agree: "d 'de' MMMM" becomes "d ff MMMM" with "de" in the first slot.
        const size_t kept = size_t(slots[slot].Length());
        pattern.replace(begin, close + 1 - begin, std::string(kept, kMarkers[slot]));
    }
}

void ReplaceNameRun(std::string& pattern, char from, char to)
{
    const int start = SubstringPosition(pattern, std::string(3, from));
    if (start == 0)
        return;
    for (size_t i = size_t(start - 1); i < pattern.size() && pattern[i] == from; ++i)
        pattern[i] = to;
}

void SpaceAfterPunctuation(std::string& pattern)
{
    // The size is read anew on each pass because the text grows; "d.M.yyyy" becomes "d. M. yyyy",
    // and punctuation at the very end gets a blank too.
    for (size_t i = 0; i < pattern.size(); ++i)
        if ((pattern[i] == ',' || pattern[i] == '.') && (i + 1 == pattern.size() || pattern[i + 1] != ' '))
            pattern.insert(i + 1, 1, ' ');
}

}  // namespace components

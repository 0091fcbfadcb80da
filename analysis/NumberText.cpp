#include "analysis/NumberText.h"

#include "analysis/Globals.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis {

namespace {

const rtl::FormatSettings& PointSettings()
{
    static const rtl::FormatSettings settings = [] {
        rtl::FormatSettings s;
        s.DecimalSeparator = '.';
        s.ThousandSeparator = ',';
        return s;
    }();
    return settings;
}

// Inserts the thousands separator into the leading run of digits, every three digits from its end.
void GroupThousands(std::string& text, char separator)
{
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    for (size_t at = digits; at > 3; at -= 3)
        text.insert(at - 3, 1, separator);
}

bool AllZeroDigits(std::string_view text)
{
    for (char c : text)
        if (c >= '1' && c <= '9')
            return false;
    return true;
}

std::string GroupedText(int decimals, double value, char decimalSeparator)
{
    const bool negative = value < 0;
    std::string text = FixedText(decimals, negative ? -value : value);
    if (decimals >= 1) {
        const size_t point = text.find('.');
        if (point != std::string::npos)
            text[point] = decimalSeparator;
    }
    GroupThousands(text, LocaleThousandSep);
    // A value that rounds to zero has no sign.
    return negative && !AllZeroDigits(text) ? "-" + text : text;
}

// The text with the locale's separators made plain: thousands dropped, the decimal separator a point.
// Copied whole and changed in place, not appended a character at a time: every entry the setup window
// checks comes here, pasted texts of any length included.
std::string CleanNumberText(std::string_view text)
{
    std::string clean(text);
    std::erase(clean, LocaleThousandSep);
    std::replace(clean.begin(), clean.end(), LocaleDecimalSep, '.');
    return clean;
}

// Whether CleanNumberText would change the text; most texts it is given are plain already.
bool NeedsCleaning(std::string_view text)
{
    return text.find(LocaleThousandSep) != std::string_view::npos ||
           (LocaleDecimalSep != '.' && text.find(LocaleDecimalSep) != std::string_view::npos);
}

}  // namespace

std::string FixedText(int decimals, double value)
{
    std::string text = rtl::FloatToStrF(value, rtl::FloatFormat::Fixed, 15, decimals, PointSettings());
    const size_t exponent = text.find('E');
    if (exponent == std::string::npos)
        return text;
    // A value of 16 digits or more before the point, which the fixed format writes with an exponent
    // ("1E15"): its 15 significant digits, the zeros of its magnitude after them, and zero decimals.
    text = rtl::FloatToStrF(value, rtl::FloatFormat::Exponent, 15, 0, PointSettings());
    const size_t mark = text.find('E');
    const bool negative = text.front() == '-';
    std::string digits = text.substr(negative ? 1 : 0, mark - (negative ? 1 : 0));
    std::erase(digits, '.');
    const int integerDigits = std::stoi(text.substr(mark + 1)) + 1;
    digits.resize(size_t(std::max(integerDigits, int(digits.size()))), '0');
    if (decimals > 0)
        digits += "." + std::string(size_t(decimals), '0');
    return (negative ? "-" : "") + digits;
}

int ExactDecimals(float value, int fewest)
{
    // Nine decimals hold every value a project's ranges allow, down to the smallest a file's value text
    // can give.
    constexpr int kMost = 9;
    for (int decimals = std::max(fewest, 0); decimals < kMost; ++decimals) {
        int errorPos = 0;
        if (float(rtl::ValFloat(FixedText(decimals, value), errorPos)) == value)
            return decimals;
    }
    return std::max(fewest, kMost);
}

std::string FloatToGroupedText(int decimals, double value)
{
    return GroupedText(decimals, value, LocaleDecimalSep);
}

std::string SingleToGroupedText(int decimals, float value)
{
    return GroupedText(decimals, value, LocaleDecimalSep);
}

std::string TrimmedGroupedText(int fewest, int most, double value)
{
    std::string text = FloatToGroupedText(most, value);
    for (int decimals = most; decimals > fewest && text.back() == '0'; --decimals)
        text.pop_back();
    return text;
}

std::string FloatToFieldText(int decimals, int width, double value)
{
    return PadText(FixedText(decimals, value) + ";", width);
}

void FilterNumericKey(char& key)
{
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != '\b' && key != LocaleDecimalSep && key != LocaleThousandSep)
        key = 0;
}

std::string PadText(std::string_view text, int width)
{
    std::string padded(text);
    if (width > 0 && padded.size() < size_t(width))
        padded.resize(size_t(width), ' ');
    return padded;
}

double TextToDouble(std::string_view text, int& errorPos)
{
    return NeedsCleaning(text) ? rtl::ValFloat(CleanNumberText(text), errorPos) : rtl::ValFloat(text, errorPos);
}

double TextToDouble(std::string_view text)
{
    int errorPos;
    return TextToDouble(text, errorPos);
}

float TextToSingle(std::string_view text, int& errorPos)
{
    // Narrowing a double beyond single precision is undefined; such a text reads as the infinity of its
    // sign, which every range check then clamps.
    const double value = TextToDouble(text, errorPos);
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return value > 0 ? infinity : -infinity;
    return float(value);
}

float TextToSingle(std::string_view text)
{
    int errorPos;
    return TextToSingle(text, errorPos);
}

std::int32_t TextToInt(std::string_view text, int& errorPos)
{
    return NeedsCleaning(text) ? rtl::ValInt(CleanNumberText(text), errorPos) : rtl::ValInt(text, errorPos);
}

std::int32_t TextToInt(std::string_view text)
{
    int errorPos;
    return TextToInt(text, errorPos);
}

}  // namespace analysis

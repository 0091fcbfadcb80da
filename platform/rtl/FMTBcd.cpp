/*
 * Converts packed BCD numbers to and from text, double and Currency, compares them, and converts
 * timestamps to and from TDateTime. The numeric routines meet in FixedDecimal: Parse and FromBcd
 * build one and pass it through Normalized, ToBcd packs it again. DoubleToBcd and CurrToBcd write
 * decimal text and go through StrToBcd, so the digit limit and the error text come from one place.
 * Comparison and output rely on the normalized form, in which zero is the single digit 0 without a
 * sign. The timestamp routines are separate and lean on the encoding and decoding in Dates.h.
 */
#include "platform/rtl/FMTBcd.h"

#include "platform/rtl/Dates.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/QuotedMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace rtl {

namespace {

// A decimal as its sign, digits and the number of them after the point.
struct FixedDecimal {
    bool negative = false;
    std::string digits;
    // Never more than digits.size(), so digits.size() - places is the length of the whole part; it
    // is 0 for 0.5, held as "5" with one place.
    int places = 0;
};

[[noreturn]] void InvalidBcd(std::string_view text)
{
    throw EConvertError(QuotedMessage(text, "is not a valid BCD value"));
}

// Leading zeros before the point and trailing zeros after it go; zero has no sign.
FixedDecimal Normalized(FixedDecimal d)
{
    while (d.places > 0 && !d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        --d.places;
    }
    size_t lead = 0;
    // Stops once only the decimals are left, as their leading zeros carry value: 0.05 arrives as
    // "005" with two places and becomes "05".
    while (lead + 1 < d.digits.size() && d.digits[lead] == '0' && int(d.digits.size() - lead) > d.places)
        ++lead;
    d.digits.erase(0, lead);
    if (d.digits.empty() || d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits = "0";
        d.places = 0;
        d.negative = false;
    }
    return d;
}

// Each byte holds two digits, the high half first. Precision, places and digits beyond their range
// are cut to the limit instead of raising, which keeps the indexes and the whole-part subtraction
// within bounds.
FixedDecimal FromBcd(const TBcd& value)
{
    FixedDecimal d;
    const int precision = std::min<int>(value.Precision, MaxBcdDigits);
    for (int i = 0; i < precision; ++i) {
        const std::uint8_t byte = value.Fraction[i / 2];
        const int digit = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
        d.digits += char('0' + std::min(digit, 9));
    }
    d.places = std::min<int>(value.SignSpecialPlaces & 0x3F, precision);
    d.negative = (value.SignSpecialPlaces & 0x80) != 0;
    return Normalized(d);
}

// Expects a normalized d; text serves only for the error message. 12.5 gives precision 3, one
// place and the bytes 0x12 0x50.
TBcd ToBcd(const FixedDecimal& d, std::string_view text)
{
    if (d.digits.size() > size_t(MaxBcdDigits))
        InvalidBcd(text);
    TBcd value;
    value.Precision = std::uint8_t(d.digits.size());
    value.SignSpecialPlaces = std::uint8_t((d.negative ? 0x80 : 0) | d.places);
    for (size_t i = 0; i < d.digits.size(); ++i)
        value.Fraction[i / 2] |= std::uint8_t((d.digits[i] - '0') << (i % 2 == 0 ? 4 : 0));
    return value;
}

// Skips leading spaces only; a trailing space, an exponent or a thousands separator raises. "5."
// and ".5" pass, a lone point does not.
FixedDecimal Parse(std::string_view text)
{
    FixedDecimal d;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        d.negative = text[i++] == '-';
    bool point = false;
    bool any = false;
    const char separator = DefaultFormatSettings().DecimalSeparator;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            d.digits += c;
            any = true;
            if (point)
                ++d.places;
        } else if ((c == '.' || c == separator) && !point) {
            point = true;
        } else {
            InvalidBcd(text);
        }
    }
    if (!any)
        InvalidBcd(text);
    return Normalized(d);
}

}  // namespace

TBcd StrToBcd(std::string_view text)
{
    return ToBcd(Parse(text), text);
}

std::string BcdToStr(const TBcd& value)
{
    const FixedDecimal d = FromBcd(value);
    std::string text = d.negative ? "-" : "";
    const size_t whole = d.digits.size() - size_t(d.places);
    text += whole == 0 ? "0" : d.digits.substr(0, whole);
    if (d.places > 0)
        text += "." + d.digits.substr(whole);
    return text;
}

TBcd DoubleToBcd(double value)
{
    if (!std::isfinite(value))
        throw EConvertError("Invalid floating point value for BCD");
    // Fifteen significant digits, as the library writes a double.
    const int magnitude = value == 0 ? 0 : int(std::floor(std::log10(std::fabs(value))));
    // 1234.5 has magnitude 3 and gets 11 places. From 1e15 on there are no decimals and the whole
    // part is written in full; the cap of 60 turns something like 1e-70 into zero.
    const int places = std::clamp(14 - magnitude, 0, 60);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    std::string text(buffer);
    for (char& c : text) {
        if (c == ',')
            c = '.';
    }
    return StrToBcd(text);
}

double BcdToDouble(const TBcd& value)
{
    return std::strtod(BcdToStr(value).c_str(), nullptr);
}

TBcd CurrToBcd(Currency value)
{
    const std::int64_t scaled = value.scaled;
    // Negating as unsigned keeps the lowest 64-bit value defined.
    const std::uint64_t magnitude = scaled < 0 ? std::uint64_t(0) - std::uint64_t(scaled) : std::uint64_t(scaled);
    std::string digits = std::to_string(magnitude);
    // At least five digits leave one before the point: a scaled value of 5 becomes "00005", then
    // "0.0005".
    if (digits.size() < 5)
        digits.insert(0, 5 - digits.size(), '0');
    digits.insert(digits.size() - 4, 1, '.');
    return StrToBcd((scaled < 0 ? "-" : "") + digits);
}

Currency BcdToCurr(const TBcd& value)
{
    const FixedDecimal d = FromBcd(value);
    const size_t whole = d.digits.size() - size_t(d.places);
    // Whole part plus four decimals, padded with zeros: 1.5 gives "15000". The fifth decimal
    // rounds the magnitude, halves away from zero, so 1.23456 gives 12346.
    std::string scaled = d.digits.substr(0, whole) + d.digits.substr(whole, 4);
    scaled.append(size_t(std::max(0, 4 - d.places)), '0');
    const bool roundUp = d.places > 4 && d.digits[whole + 4] >= '5';
    unsigned __int128 magnitude = 0;
    for (char c : scaled) {
        magnitude = magnitude * 10 + unsigned(c - '0');
        // Tested at each digit so that a long number cannot overflow the 128-bit accumulator.
        if (magnitude > (unsigned __int128)(std::numeric_limits<std::int64_t>::max()))
            throw EConvertError("BCD overflow");
    }
    if (roundUp)
        ++magnitude;
    // Rounding up may have passed the limit after the loop's last test.
    if (magnitude > (unsigned __int128)(std::numeric_limits<std::int64_t>::max()))
        throw EConvertError("BCD overflow");
    const std::int64_t signedValue = d.negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    return Currency::FromScaled(signedValue);
}

int BcdCompare(const TBcd& a, const TBcd& b)
{
    const FixedDecimal x = FromBcd(a);
    const FixedDecimal y = FromBcd(b);
    if (x.negative != y.negative)
        return x.negative ? -1 : 1;
    // Normalised whole parts have no leading zeros, so the longer one is the larger.
    auto wholePart = [](const FixedDecimal& d) {
        std::string whole = d.digits.substr(0, d.digits.size() - size_t(d.places));
        // Zero is held as "0" but 0.5 has an empty whole part; without this, 0 would count as
        // longer and so larger.
        return whole == "0" ? std::string() : whole;
    };
    const std::string wx = wholePart(x), wy = wholePart(y);
    std::string fx = x.digits.substr(x.digits.size() - size_t(x.places));
    std::string fy = y.digits.substr(y.digits.size() - size_t(y.places));
    const size_t places = std::max(fx.size(), fy.size());
    // Equal lengths let text order stand for numeric order: 1.5 against 1.25 compares "150" with
    // "125".
    fx.resize(places, '0');
    fy.resize(places, '0');
    int c = wx.size() != wy.size() ? (wx.size() > wy.size() ? 1 : -1) : (wx + fx).compare(wy + fy);
    c = (c > 0) - (c < 0);
    return x.negative ? -c : c;
}

TSQLTimeStamp DateTimeToSQLTimeStamp(double value)
{
    int year, month, day, hour, minute, second, ms;
    // Both calls round to the millisecond alike, so a time that rounds up to midnight gives the
    // next day with 00:00.
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, ms);
    return TSQLTimeStamp{std::int16_t(year),   std::uint16_t(month),  std::uint16_t(day), std::uint16_t(hour),
                         std::uint16_t(minute), std::uint16_t(second), std::uint32_t(ms)};
}

double SQLTimeStampToDateTime(const TSQLTimeStamp& value)
{
    TDateTime date, time;
    if (!TryEncodeDate(value.Year, value.Month, value.Day, date) ||
        !TryEncodeTime(value.Hour, value.Minute, value.Second, int(std::min<std::uint32_t>(value.Fractions, 1000)), time))
        throw EConvertError("Invalid argument to date encode");
    // Before 1899-12-30 the time counts away from zero: day -1 at 06:00 is -1.25.
    return date < 0 ? date - time : date + time;
}

int SQLTimeStampCompare(const TSQLTimeStamp& a, const TSQLTimeStamp& b)
{
    auto order = [](auto x, auto y) { return (x > y) - (x < y); };
    if (int c = order(a.Year, b.Year))
        return c;
    // Ordered from the most to the least significant, so the first difference decides.
    const std::uint16_t fa[] = {a.Month, a.Day, a.Hour, a.Minute, a.Second};
    const std::uint16_t fb[] = {b.Month, b.Day, b.Hour, b.Minute, b.Second};
    for (int i = 0; i < 5; ++i) {
        if (int c = order(fa[i], fb[i]))
            return c;
    }
    return order(a.Fractions, b.Fractions);
}

}  // namespace rtl

/*
 * Converts between numbers and text and rounds doubles to integers. Reading goes through two
 * scanners, ScanInteger and ScanFloat; the Val functions report the position of an error, the
 * TryStr functions give a bool, and the StrTo functions throw or use a fallback. Writing turns a
 * double or Currency into a Decimal, rounds that in decimal digits and lays it out either by a
 * FloatFormat or by a FormatFloat picture. Overloads without settings pass on
 * DefaultFormatSettings().
 */
#include "platform/rtl/Numbers.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/QuotedMessage.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/WorkLook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace rtl {

namespace {

// Line breaks are not blanks, so a number followed by one is refused.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Past the blanks from s[i]. A text of any length is read with looks for a stop (WorkLook.h), as its
// digits are.
void PastBlanks(std::string_view s, size_t& i)
{
    while (i < s.size() && IsBlank(s[i]))
        ScopedWorkLook::LookAt(i++);
}

// Reads an integer as Val does. The magnitude may reach 2^64 - 1 for hexadecimal (two's complement
// of the target width) and maxMagnitude for decimal.
struct IntScan {
    // The value without its sign; ValSigned applies the sign.
    std::uint64_t magnitude = 0;
    bool negative = false;
    bool hex = false;
    // 1-based position of the character that stopped the scan, 0 when the whole text was read.
    int errorPos = 0;
};

// Reads leading blanks, an optional sign, an optional hexadecimal prefix and then digits to the
// end of the text. The caller gives one limit for each base, since hexadecimal may use every bit
// of the target while decimal may not.
IntScan ScanInteger(std::string_view s, std::uint64_t decimalLimit, std::uint64_t hexLimit)
{
    IntScan scan;
    size_t i = 0;
    PastBlanks(s, i);
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        scan.negative = s[i++] == '-';
    // "$1F", "x1F" and "0x1F" are all hexadecimal, as the original reads them.
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        scan.hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        scan.hex = true;
        i += 2;
    }
    const std::uint64_t limit = scan.hex ? hexLimit : decimalLimit;
    const unsigned base = scan.hex ? 16 : 10;
    size_t first = i;
    for (; i < s.size(); ScopedWorkLook::LookAt(i++)) {
        int digit = scan.hex ? HexDigitValue(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
        if (digit < 0)
            break;
        // Tests before multiplying, so the magnitude itself cannot overflow. With limit 2147483648
        // and magnitude 214748364, digit 8 passes because (limit - 8) / 10 is 214748364, while
        // digit 9 fails because (limit - 9) / 10 is 214748363.
        if (scan.magnitude > (limit - unsigned(digit)) / base) {
            scan.errorPos = int(i) + 1;
            return scan;
        }
        scan.magnitude = scan.magnitude * base + unsigned(digit);
    }
    // Either no digit was read or something follows the digits: "" gives 1, "$" gives 2 and "12a"
    // gives 3. Trailing blanks are an error too.
    if (i == first || i < s.size())
        scan.errorPos = int(i) + 1;
    return scan;
}

// Reads a signed T, giving 0 with a non-zero errorPos on failure. Hexadecimal text fills the bits
// of T, so "$FFFFFFFF" read as 32 bits is -1.
template <typename T>
T ValSigned(std::string_view s, int& errorPos)
{
    using U = std::make_unsigned_t<T>;
    const std::uint64_t maxPositive = std::uint64_t(std::numeric_limits<T>::max());
    // The decimal limit is one above the largest positive value so that the smallest negative one,
    // such as -2147483648, can be scanned.
    IntScan scan = ScanInteger(s, maxPositive + 1, std::numeric_limits<U>::max());
    errorPos = scan.errorPos;
    // The extra value let through above is valid only with a minus sign.
    if (errorPos == 0 && !scan.hex && !scan.negative && scan.magnitude > maxPositive)
        errorPos = int(s.size());   // the last digit overflowed
    if (errorPos != 0)
        return 0;
    U bits = U(scan.magnitude);
    // Negated as unsigned, because the smallest T has no positive counterpart and negating it as
    // signed would overflow.
    if (scan.negative)
        bits = U(U(0) - bits);
    return T(bits);
}

[[noreturn]] void InvalidInteger(std::string_view s)
{
    throw EConvertError(QuotedMessage(s, "is not a valid integer value"));
}

[[noreturn]] void InvalidFloat(std::string_view s)
{
    throw EConvertError(QuotedMessage(s, "is not a valid floating point value"));
}

// Reads sign, digits with 'point' and an exponent from s[i]; advances i to the first character not
// read. False when no digit was read or the exponent has no digits. The number is converted where it
// stands; only a point other than '.' needs a copy to put the '.' in.
bool ScanFloat(std::string_view s, size_t& i, char point, double& value)
{
    const auto digits = [&s, &i] {
        const size_t first = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ScopedWorkLook::LookAt(i++);
        // Tells whether at least one digit was read.
        return i > first;
    };
    size_t start = i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    bool anyDigit = digits();
    size_t pointAt = std::string_view::npos;
    if (i < s.size() && s[i] == point) {
        pointAt = i++;
        // digits() stands first so that it runs even when the integer part had digits; the other
        // way round || would skip the fraction. "5." and ".5" are both accepted, "." alone is not.
        anyDigit = digits() || anyDigit;
    }
    if (!anyDigit)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            ++i;
        if (!digits())
            return false;
    }
    // The conversion takes no '+' before the number.
    if (s[start] == '+')
        ++start;
    std::string_view number = s.substr(start, i - start);
    // Declared outside the if because number goes on pointing into it.
    std::string withPoint;
    if (pointAt != std::string_view::npos && point != '.') {
        withPoint = number;
        withPoint[pointAt - start] = '.';
        number = withPoint;
    }
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number too large for a double, such as 1e999, is refused rather than turned into infinity.
    return result.ec == std::errc() && std::isfinite(value);
}

// Throws unless an already rounded value fits a signed 64-bit integer. The comparison is negated
// so that NaN, which compares false, throws as well; -2^63 is let through because it fits.
void CheckIntegralRange(double value)
{
    // 2^63 is exactly representable; everything below it in magnitude fits.
    if (!(std::fabs(value) < 9223372036854775808.0) && value != -9223372036854775808.0)
        throw EInvalidArgument("Invalid floating point operation");
}

// A non-negative decimal value as significant digits: value = 0.digits x 10^exponent. The digits
// have no leading or trailing zeros and are empty for zero.
struct Decimal {
    bool negative = false;
    // 123.45 is "12345" with exponent 3, and 0.00123 is "123" with exponent -2.
    std::string digits;
    int exponent = 0;

    // 18 significant digits of the exact binary value, correctly rounded.
    static Decimal Of(double value)
    {
        // The value must be finite: the text for infinity or NaN has no exponent part to take
        // apart. Callers test for that first.
        Decimal d;
        d.negative = std::signbit(value);
        char buffer[40];
        // 17 digits after the point plus the one before it make 18. The sign was taken above, so
        // the text starts with a digit.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 17);
        std::string_view text(buffer, size_t(result.ptr - buffer));   // d.ddddde+xx
        size_t e = text.find('e');
        d.digits.assign(1, text[0]);
        d.digits.append(text.substr(2, e - 2));
        int exponent = 0;
        std::string_view exp = text.substr(e + 1);
        // from_chars takes no '+' in front of an integer.
        if (exp[0] == '+')
            exp.remove_prefix(1);
        std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
        // The text has its point after the first digit, Decimal before it: 1.5 is "1.5...e+00"
        // here and "15" with exponent 1 in the result.
        d.exponent = exponent + 1;
        d.Normalize();
        return d;
    }

    static Decimal Of(Currency value)
    {
        Decimal d;
        d.negative = value.scaled < 0;
        // Negated as unsigned so that the smallest 64-bit value has a magnitude too.
        std::uint64_t magnitude = d.negative ? std::uint64_t(0) - std::uint64_t(value.scaled) : std::uint64_t(value.scaled);
        d.digits = std::to_string(magnitude);
        // The stored integer counts ten-thousandths. 12.5 is stored as 125000, six digits, so the
        // exponent is 2; 0.0005 is stored as 5 and gets exponent -3.
        d.exponent = int(d.digits.size()) - 4;
        d.Normalize();
        return d;
    }

    bool IsZero() const { return digits.empty(); }

    // Keeps 'count' significant digits, the rest rounded half away from zero.
    void RoundToSignificant(int count)
    {
        // A negative count comes from RoundToDecimals when the value is less than a tenth of the
        // last place kept, so it rounds to zero.
        if (count < 0) {
            // Normalize below resets the exponent and sign that belong to no digits.
            digits.clear();
        } else if (size_t(count) < digits.size()) {
            // Count 0 works as well: 0.7 to no decimals has exponent 0, the 7 rounds up, and
            // Increment turns the empty digits into "1" with exponent 1, which is 1.
            bool up = digits[size_t(count)] >= '5';
            digits.resize(size_t(count));
            if (up)
                Increment();
        }
        Normalize();
    }

    // The exponent counts the digits before the point, so 123.456 to one decimal keeps 3 + 1
    // digits and becomes 123.5.
    void RoundToDecimals(int decimals) { RoundToSignificant(exponent + decimals); }

    // Integer part (at least "0"), grouped by 'thousands' unless it is 0, then 'decimals' digits.
    std::string FixedText(int decimals, char thousands, char point) const
    {
        std::string integer;
        // Places beyond the stored digits are zeros: "12" with exponent 5 gives 12000.
        for (int i = 0; i < exponent; ++i)
            integer += size_t(i) < digits.size() ? digits[size_t(i)] : '0';
        if (integer.empty())
            integer.push_back('0');
        std::string out;
        for (size_t i = 0; i < integer.size(); ++i) {
            out += integer[i];
            size_t remaining = integer.size() - 1 - i;
            // A separator follows a digit when a multiple of three digits is still to come, as in
            // 1,234,567.
            if (thousands != 0 && remaining > 0 && remaining % 3 == 0)
                out += thousands;
        }
        if (decimals > 0) {
            out += point;
            for (int k = 0; k < decimals; ++k)
                out += FractionDigit(k);
        }
        return out;
    }

    // The k-th digit after the decimal point.
    char FractionDigit(int k) const
    {
        // Negative while still in the zeros right after the point: 0.05 is "5" with exponent -1,
        // so k = 0 gives '0' and k = 1 gives '5'.
        int index = exponent + k;
        return index >= 0 && size_t(index) < digits.size() ? digits[size_t(index)] : '0';
    }

private:
    // Adds one to the last digit and carries to the left. When all digits were 9, or there were
    // none, a new leading 1 moves the point: "999" with exponent 1 becomes "1000" with exponent 2,
    // which is 10.
    void Increment()
    {
        for (size_t i = digits.size(); i-- > 0;) {
            if (digits[i] != '9') {
                ++digits[i];
                return;
            }
            digits[i] = '0';
        }
        digits.insert(digits.begin(), '1');
        ++exponent;
    }

    void Normalize()
    {
        size_t first = digits.find_first_not_of('0');
        // Zero has one form, without a sign, so a small negative value rounded to zero prints no
        // '-'.
        if (first == std::string::npos) {
            digits.clear();
            exponent = 0;
            negative = false;
            return;
        }
        digits.erase(0, first);
        // Each leading zero removed moves the point by one: "0012" with exponent 3 and "12" with
        // exponent 1 are both 1.2.
        exponent -= int(first);
        digits.erase(digits.find_last_not_of('0') + 1);
    }
};

// --- floating-point text ---

std::string Exponent(int exponent, int minDigits, bool alwaysSign)
{
    std::string out;
    if (exponent < 0)
        out += '-';
    else if (alwaysSign)
        out += '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (int(digits.size()) < minDigits)
        out += std::string(size_t(minDigits) - digits.size(), '0');
    return out + digits;
}

std::string GeneralText(Decimal d, int precision, int expDigits, const FormatSettings& fs)
{
    // Rounded before the choice below, because a carry can raise the exponent.
    d.RoundToSignificant(precision);
    if (d.IsZero())
        return "0";
    std::string out = d.negative ? "-" : "";
    // With precision 15, 1e15 has exponent 16 and is written "1E15"; 0.0001 has exponent -3 and is
    // still written out, while 0.00001 becomes "1E-5".
    if (d.exponent > precision || d.exponent < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += fs.DecimalSeparator;
            out += d.digits.substr(1);
        }
        return out + "E" + Exponent(d.exponent - 1, expDigits, false);
    }
    // Just enough decimals to show the digits left; whole numbers get none.
    int decimals = std::max(0, int(d.digits.size()) - d.exponent);
    return out + d.FixedText(decimals, 0, fs.DecimalSeparator);
}

// One digit, the point, the rest of the precision and a signed exponent: 1234.5 with precision 6
// and three exponent digits is "1.23450E+003". The precision must be at least 1, as mantissa[0] is
// read.
std::string ExponentText(Decimal d, int precision, int expDigits, const FormatSettings& fs)
{
    d.RoundToSignificant(precision);
    std::string mantissa = d.digits;
    // Pads with zeros to the full precision. For zero, which has no digits, this supplies the
    // whole mantissa.
    mantissa.resize(size_t(precision), '0');
    std::string out = d.negative ? "-" : "";
    out += mantissa[0];
    if (precision > 1) {
        out += fs.DecimalSeparator;
        out += mantissa.substr(1);
    }
    return out + "E" + Exponent(d.IsZero() ? 0 : d.exponent - 1, expDigits, true);
}

// Fills a pattern in which '$' stands for the currency string and '1' for the number; other
// characters are copied. The number comes without a sign, since the negative patterns carry their
// own '-' or parentheses.
std::string CurrencyText(const std::string& number, bool negative, const FormatSettings& fs)
{
    static const char* const kPositive[4] = {"$1", "1$", "$ 1", "1 $"};
    static const char* const kNegative[16] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)",  "-1$",  "1-$",   "1$-",
                                              "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    // Clamped so that a setting outside the tables picks the nearest pattern instead of reading
    // past them.
    const char* pattern = negative ? kNegative[std::clamp(fs.NegCurrFormat, 0, 15)]
                                   : kPositive[std::clamp(fs.CurrencyFormat, 0, 3)];
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (*p == '$')
            out += fs.CurrencyString;
        else if (*p == '1')
            out += number;
        else
            out += *p;
    }
    return out;
}

// The meaning of 'digits' depends on the format: the least number of exponent digits, 0 to 4, for
// General and Exponent, and the number of decimals, 0 to 18, for the others.
std::string DecimalToText(Decimal d, FloatFormat format, int precision, int digits, const FormatSettings& fs)
{
    switch (format) {
    case FloatFormat::General:
        return GeneralText(d, precision, std::clamp(digits, 0, 4), fs);
    case FloatFormat::Exponent:
        return ExponentText(d, precision, std::clamp(digits, 0, 4), fs);
    case FloatFormat::Fixed:
    case FloatFormat::Number:
    case FloatFormat::Currency:
        break;
    }
    d.RoundToSignificant(precision);
    // The integer part has more digits than the precision keeps, so writing it out would fill the
    // rest with made-up zeros.
    if (d.exponent > precision)
        return GeneralText(d, precision, std::clamp(digits, 0, 4), fs);
    digits = std::clamp(digits, 0, 18);
    d.RoundToDecimals(digits);
    char thousands = format == FloatFormat::Fixed ? 0 : fs.ThousandSeparator;
    std::string number = d.FixedText(digits, thousands, fs.DecimalSeparator);
    if (format == FloatFormat::Currency)
        return CurrencyText(number, d.negative, fs);
    // The sign is read after rounding: -0.001 with two decimals is "0.00".
    return d.negative ? "-" + number : number;
}

std::string SpecialText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

}  // namespace

// Rounds to four decimals by the current rounding mode: 1.23456 scales to 12345.6 and is stored as
// 12346.
Currency Currency::FromDouble(double value)
{
    double scaled = std::nearbyint(value * 10000.0);
    // Checked before the cast, which is undefined for a value outside the 64-bit range. Written as
    // a negation so that NaN is refused too.
    if (!(std::fabs(scaled) < 9223372036854775808.0))
        throw EConvertError(FloatToStr(value) + " is not a valid currency value");
    return Currency{std::int64_t(scaled)};
}

std::string IntToStr(std::int64_t value)
{
    return std::to_string(value);
}

std::string IntToHex(std::int32_t value, int digits)
{
    // Goes through the unsigned 32-bit type so that -1 gives FFFFFFFF and not sixteen F digits.
    return IntToHex(std::int64_t(std::uint32_t(value)), digits);
}

std::string IntToHex(std::int64_t value, int digits)
{
    char buffer[17];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::uint64_t(value), 16);
    // to_chars writes no closing NUL, so the end pointer bounds the string. Its letters are lower
    // case, hence the loop below.
    std::string hex(buffer, result.ptr);
    for (char& c : hex)
        if (c >= 'a' && c <= 'f')
            c = char(c - 32);
    // 'digits' is a minimum; longer results are not cut.
    if (int(hex.size()) < digits)
        hex.insert(0, size_t(digits) - hex.size(), '0');
    return hex;
}

// errorPos is 0 on success; otherwise it is the 1-based position of the error and the result is 0.
std::int32_t ValInt(std::string_view s, int& errorPos)
{
    return ValSigned<std::int32_t>(s, errorPos);
}

std::int64_t ValInt64(std::string_view s, int& errorPos)
{
    return ValSigned<std::int64_t>(s, errorPos);
}

bool TryStrToInt(std::string_view s, std::int32_t& value)
{
    int errorPos;
    std::int32_t result = ValInt(s, errorPos);
    if (errorPos != 0)
        return false;
    // Assigned only on success, so after a failure the caller still has its old value.
    value = result;
    return true;
}

bool TryStrToInt64(std::string_view s, std::int64_t& value)
{
    int errorPos;
    std::int64_t result = ValInt64(s, errorPos);
    if (errorPos != 0)
        return false;
    value = result;
    return true;
}

std::int32_t StrToInt(std::string_view s)
{
    std::int32_t value;
    // The value is read below only when it was set, because InvalidInteger does not return.
    if (!TryStrToInt(s, value))
        InvalidInteger(s);
    return value;
}

std::int64_t StrToInt64(std::string_view s)
{
    std::int64_t value;
    if (!TryStrToInt64(s, value))
        InvalidInteger(s);
    return value;
}

// The fallback covers numbers out of range as well as text that is no number.
std::int32_t StrToIntDef(std::string_view s, std::int32_t fallback)
{
    std::int32_t value;
    return TryStrToInt(s, value) ? value : fallback;
}

std::int64_t StrToInt64Def(std::string_view s, std::int64_t fallback)
{
    std::int64_t value;
    return TryStrToInt64(s, value) ? value : fallback;
}

// Takes '.' as the point whatever the settings say and allows blanks in front only: "1.5 " gives
// error position 4.
double ValFloat(std::string_view s, int& errorPos)
{
    size_t i = 0;
    PastBlanks(s, i);
    double value = 0;
    if (!ScanFloat(s, i, '.', value)) {
        errorPos = int(std::min(i, s.size())) + 1;
        return 0;
    }
    errorPos = i < s.size() ? int(i) + 1 : 0;
    return errorPos == 0 ? value : 0;
}

// Unlike ValFloat, uses the decimal separator of the settings and accepts blanks after the number.
// Thousand separators are not read. The value is left alone on failure.
bool TryStrToFloat(std::string_view s, double& value, const FormatSettings& settings)
{
    size_t i = 0;
    PastBlanks(s, i);
    double result;
    if (!ScanFloat(s, i, settings.DecimalSeparator, result))
        return false;
    PastBlanks(s, i);
    if (i != s.size())
        return false;
    value = result;
    return true;
}

bool TryStrToFloat(std::string_view s, double& value)
{
    return TryStrToFloat(s, value, DefaultFormatSettings());
}

double StrToFloat(std::string_view s, const FormatSettings& settings)
{
    double value;
    if (!TryStrToFloat(s, value, settings))
        InvalidFloat(s);
    return value;
}

double StrToFloat(std::string_view s)
{
    return StrToFloat(s, DefaultFormatSettings());
}

std::string FloatToStrF(double value, FloatFormat format, int precision, int digits,
                        const FormatSettings& settings)
{
    // Infinity and NaN have no decimal digits and must not reach Decimal::Of.
    if (!std::isfinite(value))
        return SpecialText(value);
    // Decimal::Of delivers 18 digits, so a higher precision would add nothing, and ExponentText
    // needs at least 1.
    return DecimalToText(Decimal::Of(value), format, std::clamp(precision, 1, 18), digits, settings);
}

std::string FloatToStrF(double value, FloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, DefaultFormatSettings());
}

std::string FloatToStr(double value, const FormatSettings& settings)
{
    // 15 digits hide the binary remainder: 0.1 + 0.2 prints as 0.3.
    return FloatToStrF(value, FloatFormat::General, 15, 0, settings);
}

std::string FloatToStr(double value)
{
    return FloatToStr(value, DefaultFormatSettings());
}

std::string CurrToStrF(Currency value, FloatFormat format, int digits, const FormatSettings& settings)
{
    // 19 digits hold every 64-bit integer, so the precision step drops nothing from a Currency.
    return DecimalToText(Decimal::Of(value), format, 19, digits, settings);
}

std::string CurrToStrF(Currency value, FloatFormat format, int digits)
{
    return CurrToStrF(value, format, digits, DefaultFormatSettings());
}

std::string CurrToStr(Currency value, const FormatSettings& settings)
{
    // No exponent appears here: a Currency has at most 15 digits before the point, and its
    // smallest step, 0.0001, is still written out by GeneralText.
    return CurrToStrF(value, FloatFormat::General, 0, settings);
}

std::string CurrToStr(Currency value)
{
    return CurrToStr(value, DefaultFormatSettings());
}

std::int64_t Round(double value)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    double rounded = std::nearbyint(value);
    CheckIntegralRange(rounded);
    return std::int64_t(rounded);
}

// Never throws, unlike Round: NaN gives 0 and values beyond the 32-bit range give the nearest end
// of it.
std::int32_t RoundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (value <= low)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= high)
        return std::numeric_limits<std::int32_t>::max();
    // Strictly between two whole limits, the value cannot round past either of them.
    return std::int32_t(std::nearbyint(value));
}

std::int64_t Trunc(double value)
{
    // Drops the fraction toward zero, so -2.7 gives -2.
    double truncated = std::trunc(value);
    CheckIntegralRange(truncated);
    return std::int64_t(truncated);
}

double Int(double value)
{
    return std::trunc(value);
}

double Frac(double value)
{
    // Keeps the sign of the value: -2.75 gives -0.75.
    return value - std::trunc(value);
}

namespace {

// --- FormatFloat pictures ---

// Splits the picture at the ';' outside quotes into at most three sections.
std::vector<std::string_view> PictureSections(std::string_view picture)
{
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
        ScopedWorkLook::LookAt(i);
        char c = picture[i];
        if (quote != 0) {
            // Only the same kind of quote closes the text, so an apostrophe inside double quotes
            // is plain text.
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(picture.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(picture.substr(start));
    return sections;
}

// An E counts as an exponent only with a sign right after it; any other E is text.
bool IsExponentMark(std::string_view section, size_t i)
{
    return (section[i] == 'E' || section[i] == 'e') && i + 1 < section.size() &&
           (section[i + 1] == '+' || section[i + 1] == '-');
}

// What a section asks for: its digit places before and after the point and the zeros among them.
struct PictureLayout {
    int integerPlaces = 0;
    int fractionPlaces = 0;
    // Counted from the first '0' to the point, so "#,##0" needs one digit and "0##" three.
    int minIntegerDigits = 0;
    // Counted from the point to the last '0', so "0.0#" needs one digit and "0.#0" two.
    int minFractionDigits = 0;
    bool thousands = false;
    bool scientific = false;
    int exponentDigits = 0;

    // Walks the section by the same rules as RenderSection, which relies on these counts when it
    // hands out digits; a change to one has to be made in the other.
    explicit PictureLayout(std::string_view section)
    {
        int firstZero = -1;
        bool point = false;
        for (size_t i = 0; i < section.size(); ++i) {
            ScopedWorkLook::LookAt(i);
            char c = section[i];
            if (c == '"' || c == '\'') {
                size_t close = section.find(c, i + 1);
                // Jumps to the closing quote, or to the end when there is none, so quoted '0' and
                // '#' are not counted.
                i = close == std::string_view::npos ? section.size() : close;
            } else if (c == '0' || c == '#') {
                if (point) {
                    ++fractionPlaces;
                    if (c == '0')
                        minFractionDigits = fractionPlaces;
                } else {
                    if (c == '0' && firstZero < 0)
                        firstZero = integerPlaces;
                    ++integerPlaces;
                }
            } else if (c == '.') {
                point = true;
            } else if (c == ',') {
                thousands = true;
            } else if (IsExponentMark(section, i)) {
                scientific = true;
                for (i += 2; i < section.size() && section[i] == '0'; ++i)
                    ++exponentDigits;
                exponentDigits = std::min(exponentDigits, 4);
                // Steps back one, as the for loop advances past the last exponent zero itself.
                --i;
                point = true;   // places after the exponent are not mantissa places
            }
        }
        if (firstZero >= 0)
            minIntegerDigits = integerPlaces - firstZero;
    }
};

// The digits a section shows: integer part, fraction part and the exponent.
struct PictureDigits {
    std::string integer;
    std::string fraction;
    int exponent = 0;
};

// Rounds the value to the places of the section and splits it into the digits to show. The Decimal
// is taken by value, so the caller can lay the same number out again for another section.
PictureDigits LayOutDigits(Decimal d, const PictureLayout& layout)
{
    PictureDigits out;
    if (layout.scientific) {
        // Every place before and after the point takes a significant digit. 1234.5 under
        // "0.00E+00" keeps "123" with exponent 4; one integer place leaves 3 for the shown
        // exponent and gives 1.23E+03.
        d.RoundToSignificant(std::max(1, layout.integerPlaces + layout.fractionPlaces));
        if (!d.IsZero()) {
            out.exponent = d.exponent - layout.integerPlaces;
            d.exponent = layout.integerPlaces;
        }
    } else {
        d.RoundToDecimals(layout.fractionPlaces);
    }
    // Empty for a value below 1, so 0.5 under "#.##" shows no zero before the point; a '0' place
    // brings it back through the padding below.
    for (int i = 0; i < d.exponent; ++i)
        out.integer += size_t(i) < d.digits.size() ? d.digits[size_t(i)] : '0';
    if (int(out.integer.size()) < layout.minIntegerDigits)
        out.integer.insert(0, size_t(layout.minIntegerDigits) - out.integer.size(), '0');
    for (int k = 0; k < layout.fractionPlaces; ++k) {
        ScopedWorkLook::LookAt(std::size_t(k));
        out.fraction += d.FractionDigit(k);
    }
    // Trailing zeros in '#' places are dropped: 1.5 under "0.0#" gives "1.5", not "1.50".
    while (int(out.fraction.size()) > layout.minFractionDigits && out.fraction.back() == '0')
        out.fraction.pop_back();
    return out;
}

// Copies the section's text and puts the digits where its places stand, so literals may sit
// between digits: 5551234 under "000-0000" gives 555-1234.
std::string RenderSection(std::string_view section, const PictureLayout& layout, const PictureDigits& digits,
                          const FormatSettings& fs)
{
    std::string out;
    const std::string& integer = digits.integer;
    size_t nextInteger = 0;   // next integer digit to write
    int integerPlace = 0;
    int fractionPlace = 0;
    bool point = false;
    // Writes the integer digits not yet written, up to upTo. Separators follow from the digits
    // still to come, not from where the ',' stood in the picture.
    auto writeIntegerDigits = [&](size_t upTo) {
        for (; nextInteger < upTo && nextInteger < integer.size(); ++nextInteger) {
            out += integer[nextInteger];
            size_t remaining = integer.size() - 1 - nextInteger;
            if (layout.thousands && remaining > 0 && remaining % 3 == 0)
                out += fs.ThousandSeparator;
        }
    };
    auto finishInteger = [&] { writeIntegerDigits(integer.size()); };
    for (size_t i = 0; i < section.size(); ++i) {
        ScopedWorkLook::LookAt(i);
        char c = section[i];
        if (c == '"' || c == '\'') {
            size_t close = section.find(c, i + 1);
            size_t end = close == std::string_view::npos ? section.size() : close;
            out += section.substr(i + 1, end - i - 1);
            i = end;
        } else if ((c == '0' || c == '#') && !point) {
            // The first place takes every digit beyond the places that follow it.
            ++integerPlace;
            size_t placesLeft = size_t(layout.integerPlaces - integerPlace);
            // When there are fewer digits than places, the leading places write nothing.
            writeIntegerDigits(integer.size() > placesLeft ? integer.size() - placesLeft : 0);
        } else if (c == '0' || c == '#') {
            // The digits run out early when LayOutDigits dropped trailing zeros; the place then
            // writes nothing.
            if (size_t(fractionPlace) < digits.fraction.size())
                out += digits.fraction[size_t(fractionPlace)];
            ++fractionPlace;
        } else if (c == '.' && !point) {
            // A section such as ".00" has no integer place, so 12.5 gets its "12" here.
            finishInteger();
            point = true;
            // Without fraction digits the point goes too: 3 under "0.##" is "3".
            if (!digits.fraction.empty())
                out += fs.DecimalSeparator;
        } else if (c == ',') {
            // A flag, not a character of the result.
        } else if (IsExponentMark(section, i)) {
            finishInteger();
            point = true;
            out += c;
            // "E+" shows the sign of every exponent, "E-" only a minus.
            out += Exponent(digits.exponent, layout.exponentDigits, section[i + 1] == '+');
            for (i += 2; i < section.size() && section[i] == '0'; ++i) {
            }
            --i;
        } else {
            out += c;
        }
    }
    finishInteger();
    return out;
}

}  // namespace

// Formats by up to three sections, for positive, negative and zero values. An empty picture,
// infinity, NaN and values from 1e18 up take the General format with 15 digits instead.
std::string FormatFloat(std::string_view picture, double value, const FormatSettings& settings)
{
    if (picture.empty() || !std::isfinite(value))
        return FloatToStrF(value, FloatFormat::General, 15, 0, settings);
    std::vector<std::string_view> sections = PictureSections(picture);
    auto usable = [&](size_t index) { return index < sections.size() && !sections[index].empty(); };
    // A missing or empty section falls back to the first.
    size_t chosen = value > 0 ? 0 : value < 0 ? (usable(1) ? 1 : 0) : (usable(2) ? 2 : 0);
    Decimal d = Decimal::Of(value);
    d.RoundToSignificant(15);
    if (d.exponent > 18)
        return FloatToStrF(value, FloatFormat::General, 15, 0, settings);
    // The sign is settled further down from the value itself.
    d.negative = false;

    PictureLayout layout(sections[chosen]);
    PictureDigits digits = LayOutDigits(d, layout);
    bool roundedToZero = digits.integer.find_first_not_of('0') == std::string::npos &&
                         digits.fraction.find_first_not_of('0') == std::string::npos;
    // A value that shows as nothing but zeros counts as zero: 0.001 under "0.00;;none" gives
    // "none". The digits are laid out again because the third section may have other places.
    if (roundedToZero && chosen != 2 && usable(2)) {
        chosen = 2;
        layout = PictureLayout(sections[chosen]);
        digits = LayOutDigits(d, layout);
    }
    // The negative section brings its own sign, so -5 under "0.00;(0.00)" is "(5.00)". The '-' is
    // added only when the first section stands in, and not to a result of zeros.
    std::string sign = value < 0 && chosen == 0 && !roundedToZero ? "-" : "";
    return sign + RenderSection(sections[chosen], layout, digits, settings);
}

std::string FormatFloat(std::string_view picture, double value)
{
    return FormatFloat(picture, value, DefaultFormatSettings());
}

}  // namespace rtl

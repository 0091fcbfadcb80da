#pragma once
// Packed decimal values and SQL time stamps: the two record kinds that a Variant can hold beyond the
// library's own (varFMTBcd, varSQLTimeStamp), with their conversions and their order.

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

struct Currency;

// 34 bytes: the number of digits (1..64), the sign (bit 7) and the decimal places (bits 0..5), then the
// digits two to a byte, most significant first and high nibble first.
struct TBcd {
    std::uint8_t Precision = 1;
    std::uint8_t SignSpecialPlaces = 0;
    std::uint8_t Fraction[32] = {};
};
static_assert(sizeof(TBcd) == 34);

inline constexpr int MaxBcdDigits = 64;

// Texts use '.' or the locale's decimal separator; anything else raises EConvertError
// "'text' is not a valid BCD value", as does a value of more than 64 digits.
TBcd StrToBcd(std::string_view text);
// The shortest text: no leading zeros before the point, no trailing zeros after it, '.' as the point.
std::string BcdToStr(const TBcd& value);
TBcd DoubleToBcd(double value);
double BcdToDouble(const TBcd& value);
TBcd CurrToBcd(Currency value);
// Rounded half away from zero to four places; EConvertError when it does not fit.
Currency BcdToCurr(const TBcd& value);
// -1, 0 or 1 by value.
int BcdCompare(const TBcd& a, const TBcd& b);

// 16 bytes.
struct TSQLTimeStamp {
    std::int16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
    std::uint16_t Second = 0;
    // Milliseconds.
    std::uint32_t Fractions = 0;
};
static_assert(sizeof(TSQLTimeStamp) == 16);

TSQLTimeStamp DateTimeToSQLTimeStamp(double value);
// EConvertError "Invalid argument to date encode" for fields no date holds.
double SQLTimeStampToDateTime(const TSQLTimeStamp& value);
// -1, 0 or 1, field by field from the year.
int SQLTimeStampCompare(const TSQLTimeStamp& a, const TSQLTimeStamp& b);

}  // namespace rtl

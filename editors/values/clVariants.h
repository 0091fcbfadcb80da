#pragma once
// Variant comparison for the editors (one-dimensional arrays included), a few type tests, and a compact
// tagged byte format for a variant in a stream with the plain little-endian readers and writers it is
// made of.

#include "platform/rtl/Streams.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string>

namespace editors {

// Arrays by their first dimension's high bound, then element by element; Empty below everything, Null
// below every other value; a conversion error counts as less.
int clCompareVariants(const rtl::Variant& first, const rtl::Variant& second);
int clCompareVariantArrays(const rtl::Variant& first, const rtl::Variant& second);
int clCompareScalarVariants(const rtl::Variant& first, const rtl::Variant& second);
bool clVariantsEqual(const rtl::Variant& first, const rtl::Variant& second);
// A Boolean against anything but Null compares as text: True equals "True" but not -1.
bool clVariantsEqualStrict(const rtl::Variant& first, const rtl::Variant& second);

bool clIsDateVarType(rtl::VarTypeCode type);
bool clIsDateVariant(const rtl::Variant& value);
bool clIsNumberVariant(const rtl::Variant& value);
bool clIsBlankVariant(const rtl::Variant& value);

// Little-endian readers raise "Stream read error" on a short stream, and the text readers on a
// negative length or one beyond the bytes left, before anything is allocated.
std::string clReadAnsiString(rtl::TStream& stream);
void clWriteAnsiString(rtl::TStream& stream, const std::string& text);
std::u16string clReadWideString(rtl::TStream& stream);
void clWriteWideString(rtl::TStream& stream, const std::u16string& text);
std::uint8_t clReadByte(rtl::TStream& stream);
void clWriteByte(rtl::TStream& stream, std::uint8_t value);
double clReadExtended(rtl::TStream& stream);
void clWriteExtended(rtl::TStream& stream, double value);
rtl::Currency clReadCurrency(rtl::TStream& stream);
void clWriteCurrency(rtl::TStream& stream, rtl::Currency value);
double clReadDateTime(rtl::TStream& stream);
void clWriteDateTime(rtl::TStream& stream, double value);
std::int32_t clReadInteger(rtl::TStream& stream);
void clWriteInteger(rtl::TStream& stream, std::int32_t value);
std::int64_t clReadLargeInt(rtl::TStream& stream);
void clWriteLargeInt(rtl::TStream& stream, std::int64_t value);
std::int16_t clReadSmallInt(rtl::TStream& stream);
void clWriteSmallInt(rtl::TStream& stream, std::int16_t value);
std::uint16_t clReadWord(rtl::TStream& stream);
void clWriteWord(rtl::TStream& stream, std::uint16_t value);

// Raises "Stream read error" for an unknown code, a bad count or length, or arrays nested deeper than
// MaxTaggedArrayDepth.
rtl::Variant clReadTaggedVariant(rtl::TStream& stream);
// Raises "Stream write error", writing nothing, for a value it cannot write.
void clWriteTaggedVariant(rtl::TStream& stream, const rtl::Variant& value);

inline constexpr int MaxTaggedArrayDepth = 64;

}  // namespace editors

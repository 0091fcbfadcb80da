/*
 * Orders variants and converts them to and from a byte stream. Comparison starts in
 * clCompareVariants, which sends arrays and scalars to separate routines; the array routine calls
 * back for its elements, so nested arrays work too. In the tagged format a code byte comes first
 * and tells the reader which payload follows, with lists recursing in the same way. The plain
 * readers and writers carry no code, so both sides must agree on the type and order of the values.
 * Writing builds the record in memory first, while reading takes it straight from the caller's
 * stream.
 */
#include "editors/values/clVariants.h"

#include "platform/classes/Extended.h"
#include "platform/rtl/CodePage.h"

#include <cstring>
#include <limits>

namespace editors {

namespace {

// Marked noreturn so that a value-returning function such as ReadTagged can end a branch with it.
[[noreturn]] void ReadError()
{
    throw rtl::EReadError("Stream read error");
}

[[noreturn]] void WriteError()
{
    throw rtl::EWriteError("Stream write error");
}

// Copies raw bytes into the value, so T must be a plain type without pointers, and its size fixes
// how far the stream advances.
template <class T>
T ReadValue(rtl::TStream& stream)
{
    T value;
    stream.ReadBuffer(&value, sizeof value);
    return value;
}

// T is deduced from the argument, so the cast at a call decides how many bytes are written.
template <class T>
void WriteValue(rtl::TStream& stream, T value)
{
    stream.WriteBuffer(&value, sizeof value);
}

// Refuses a length the stream cannot hold before anything is made for it.
void CheckLength(rtl::TStream& stream, std::int64_t count, std::int64_t unit)
{
    // Dividing the bytes left avoids the overflow that count * unit could cause. With 7 bytes left
    // and a unit of 2, a count of 3 passes and 4 is refused.
    if (count < 0 || count > (stream.Size() - stream.Position()) / unit)
        ReadError();
}

// These numbers are stored in the stream, so changing one makes existing data unreadable. A number
// not listed here is refused by ReadTagged.
enum TaggedCode : std::uint8_t {
    tcNull = 0,
    tcList = 1,
    tcInt8 = 2,
    tcInt16 = 3,
    tcInt32 = 4,
    tcExtended = 5,
    tcShortString = 6,
    tcFalse = 8,
    tcTrue = 9,
    tcLongString = 12,
    tcEmpty = 13,
    tcSingle = 15,
    tcCurrency = 16,
    tcDate = 17,
    tcWideString = 18,
    tcInt64 = 19,
};

// Picks the narrowest signed width that holds the value: 127 takes one byte after the code, 128
// takes two. The variant's own integer type is not kept, so a 32-bit 5 reads back as an 8-bit one.
void WriteTaggedInteger(rtl::TStream& stream, std::int64_t value)
{
    if (value >= -128 && value <= 127) {
        clWriteByte(stream, tcInt8);
        WriteValue(stream, std::int8_t(value));
    } else if (value >= -32768 && value <= 32767) {
        clWriteByte(stream, tcInt16);
        WriteValue(stream, std::int16_t(value));
    } else if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        clWriteByte(stream, tcInt32);
        WriteValue(stream, std::int32_t(value));
    } else {
        clWriteByte(stream, tcInt64);
        WriteValue(stream, value);
    }
}

void WriteTaggedText(rtl::TStream& stream, const std::string& text)
{
    // The short form has a one-byte length, so 255 bytes is its limit; a text of 256 goes out with
    // a four-byte length.
    if (text.size() <= 255) {
        clWriteByte(stream, tcShortString);
        clWriteByte(stream, std::uint8_t(text.size()));
        stream.WriteBuffer(text.data(), std::int64_t(text.size()));
    } else {
        clWriteByte(stream, tcLongString);
        clWriteAnsiString(stream, text);
    }
}

// Writes the code before the payload, in the layout ReadTagged expects. A new type needs a branch
// in both.
void WriteTagged(rtl::TStream& stream, const rtl::Variant& value)
{
    if (value.IsArray()) {
        if (rtl::VarArrayDimCount(value) != 1)
            WriteError();
        const int low = rtl::VarArrayLowBound(value, 1);
        const int high = rtl::VarArrayHighBound(value, 1);
        clWriteByte(stream, tcList);
        // The number of elements is stored but not the lower bound, so an array with bounds 3 to 5
        // is written as 3 elements and comes back as 0 to 2. Widening before the subtraction keeps
        // extreme bounds from overflowing an int.
        WriteTaggedInteger(stream, std::int64_t(high) - low + 1);
        for (int i = low; i <= high; ++i)
            WriteTagged(stream, value.GetElement({i}));
        return;
    }
    const rtl::VarTypeCode type = value.Type();
    // Integer kinds are taken out before the switch because their code depends on the value, not
    // on the type.
    if (rtl::IsIntegerKind(type)) {
        WriteTaggedInteger(stream, value.ToInt64());
        return;
    }
    switch (type) {
    case rtl::varNull: clWriteByte(stream, tcNull); return;
    case rtl::varEmpty: clWriteByte(stream, tcEmpty); return;
    case rtl::varBoolean: clWriteByte(stream, value.ToBoolean() ? tcTrue : tcFalse); return;
    case rtl::varDouble:
        clWriteByte(stream, tcExtended);
        clWriteExtended(stream, value.ToDouble());
        return;
    case rtl::varSingle:
        clWriteByte(stream, tcSingle);
        WriteValue(stream, float(value.ToDouble()));
        return;
    case rtl::varCurrency:
        clWriteByte(stream, tcCurrency);
        clWriteCurrency(stream, value.ToCurrency());
        return;
    case rtl::varDate:
    // A time stamp shares the date code and therefore reads back as a date.
    case rtl::varSQLTimeStamp:
        clWriteByte(stream, tcDate);
        clWriteDateTime(stream, value.ToDate());
        return;
    case rtl::varOleStr:
        clWriteByte(stream, tcWideString);
        clWriteWideString(stream, value.ToWideString());
        return;
    default:
        break;
    }
    // Strings, and types without a code of their own, go out as text and read back as strings.
    // Failed conversions are turned into the write error that callers of the format expect.
    std::string text;
    try {
        text = value.ToString();
    } catch (const rtl::EVariantError&) {
        WriteError();
    } catch (const rtl::EConvertError&) {
        WriteError();
    }
    WriteTaggedText(stream, text);
}

// Returns 64 bits whatever the stored width, so the caller can check the range before narrowing to
// int.
std::int64_t ReadCount(rtl::TStream& stream)
{
    switch (clReadByte(stream)) {
    case tcInt8: return ReadValue<std::int8_t>(stream);
    case tcInt16: return ReadValue<std::int16_t>(stream);
    case tcInt32: return ReadValue<std::int32_t>(stream);
    default: return ReadValue<std::int64_t>(stream);
    }
}

// Depth is 0 for the outermost value and grows by one inside each list.
rtl::Variant ReadTagged(rtl::TStream& stream, int depth)
{
    switch (clReadByte(stream)) {
    case tcNull: return rtl::Variant::Null();
    case tcEmpty: return rtl::Variant();
    case tcFalse: return rtl::Variant(false);
    case tcTrue: return rtl::Variant(true);
    case tcInt8: return rtl::Variant(ReadValue<std::int8_t>(stream));
    case tcInt16: return rtl::Variant(ReadValue<std::int16_t>(stream));
    case tcInt32: return rtl::Variant(ReadValue<std::int32_t>(stream));
    case tcInt64: return rtl::Variant(ReadValue<std::int64_t>(stream));
    case tcExtended: return rtl::Variant(clReadExtended(stream));
    case tcSingle: return rtl::Variant(ReadValue<float>(stream));
    case tcCurrency: return rtl::Variant(clReadCurrency(stream));
    case tcDate: return rtl::Variant::FromDate(clReadDateTime(stream));
    case tcShortString: {
        const std::uint8_t length = clReadByte(stream);
        // Checked before the string is made, so a truncated stream ends in a read error without
        // the allocation.
        CheckLength(stream, length, 1);
        std::string text(length, '\0');
        stream.ReadBuffer(text.data(), length);
        return rtl::Variant(std::move(text));
    }
    case tcLongString: return rtl::Variant(clReadAnsiString(stream));
    case tcWideString: return rtl::Variant(clReadWideString(stream));
    case tcList: {
        // Bounds the recursion and so the stack a stream can use. Lists at depths 0 to 63 are
        // read; one at depth 64 is refused.
        if (depth >= MaxTaggedArrayDepth)
            ReadError();
        const std::int64_t count = ReadCount(stream);
        // Every element takes at least its code byte.
        CheckLength(stream, count, 1);
        // The array bounds are ints, so the count must fit before it is narrowed below.
        if (count > std::numeric_limits<int>::max())
            ReadError();
        // Elements are variants because each carries its own code and may differ in type. A count
        // of 0 gives the bounds 0 to -1, and the loop does not run.
        rtl::Variant list = rtl::VarArrayCreate({0, int(count) - 1}, rtl::varVariant);
        for (int i = 0; i < int(count); ++i)
            list.SetElement({i}, ReadTagged(stream, depth + 1));
        return list;
    }
    default: ReadError();
    }
}

}  // namespace

// The sign carries the order: negative, zero or positive. Do not test for exactly 1 or -1, since
// arrays can return a larger difference.
int clCompareVariants(const rtl::Variant& first, const rtl::Variant& second)
{
    if (first.IsArray() || second.IsArray())
        return clCompareVariantArrays(first, second);
    return clCompareScalarVariants(first, second);
}

// Expects at least one array, as clCompareVariants ensures. An array ranks above a scalar.
int clCompareVariantArrays(const rtl::Variant& first, const rtl::Variant& second)
{
    if (!second.IsArray())
        return 1;
    if (!first.IsArray())
        return -1;
    const int high = rtl::VarArrayHighBound(first, 1);
    // High bounds of 4 and 1 give 3, so the array with the higher bound ranks higher before an
    // element is looked at.
    if (const int difference = high - rtl::VarArrayHighBound(second, 1))
        return difference;
    // The loop below reads elements with a single index, so arrays of more dimensions are settled
    // by the high bound alone.
    if (rtl::VarArrayDimCount(first) != 1 || rtl::VarArrayDimCount(second) != 1)
        return 0;
    // Starts at the higher of the two low bounds so that the index is valid in both: for 0 to 3
    // against 1 to 3, indexes 1 to 3 are compared.
    const int low = std::max(rtl::VarArrayLowBound(first, 1), rtl::VarArrayLowBound(second, 1));
    for (int i = low; i <= high; ++i) {
        if (const int result = clCompareVariants(first.GetElement({i}), second.GetElement({i})))
            return result;
    }
    return 0;
}

int clCompareScalarVariants(const rtl::Variant& first, const rtl::Variant& second)
{
    // Empty is settled before the operators are used. Two Empties give 0 - 0 = 0, Empty against a
    // value gives 0 - 1 = -1, and the reverse gives 1.
    if (first.IsEmpty() || second.IsEmpty())
        return int(!first.IsEmpty()) - int(!second.IsEmpty());
    try {
        if (first == second)
            return 0;
        // Null is ranked by hand, so the less-than operator below is not asked to order it.
        if (first.IsNull())
            return -1;
        if (second.IsNull())
            return 1;
        return first < second ? -1 : 1;
    } catch (const rtl::EVariantError&) {
        // Returned whichever side caused the error, so here -1 says that the values differ rather
        // than which is smaller.
        return -1;
    }
}

bool clVariantsEqual(const rtl::Variant& first, const rtl::Variant& second)
{
    return clCompareVariants(first, second) == 0;
}

// Null keeps the ordinary comparison, even against a Boolean. A failed text conversion counts as
// unequal.
bool clVariantsEqualStrict(const rtl::Variant& first, const rtl::Variant& second)
{
    if (!first.IsNull() && !second.IsNull() && (first.Type() == rtl::varBoolean || second.Type() == rtl::varBoolean)) {
        try {
            return first.ToString() == second.ToString();
        } catch (const rtl::EVariantError&) {
            return false;
        }
    }
    return clVariantsEqual(first, second);
}

bool clIsDateVarType(rtl::VarTypeCode type)
{
    return type == rtl::varDate || type == rtl::varSQLTimeStamp;
}

bool clIsDateVariant(const rtl::Variant& value)
{
    return clIsDateVarType(value.Type());
}

// Goes by the type code and not the content, so a string of digits is not a number here.
bool clIsNumberVariant(const rtl::Variant& value)
{
    const rtl::VarTypeCode type = value.Type();
    return rtl::IsIntegerKind(type) || type == rtl::varSingle || type == rtl::varDouble || type == rtl::varCurrency ||
           type == rtl::varFMTBcd;
}

bool clIsBlankVariant(const rtl::Variant& value)
{
    const rtl::VarTypeCode type = value.Type();
    // The type is tested first, so just strings are converted to text. A string of spaces is not
    // blank.
    return value.IsNull() || ((type == rtl::varString || type == rtl::varOleStr) && value.ToString().empty());
}

std::string clReadAnsiString(rtl::TStream& stream)
{
    const std::int32_t length = clReadInteger(stream);
    // Must come before the cast to size_t, which would turn a negative length into a huge one.
    CheckLength(stream, length, 1);
    std::string text(size_t(length), '\0');
    stream.ReadBuffer(text.data(), length);
    return text;
}

void clWriteAnsiString(rtl::TStream& stream, const std::string& text)
{
    // Tested before the length is written, so a text too long for the four-byte prefix adds
    // nothing to the stream.
    if (text.size() > size_t(std::numeric_limits<std::int32_t>::max()))
        WriteError();
    clWriteInteger(stream, std::int32_t(text.size()));
    stream.WriteBuffer(text.data(), std::int64_t(text.size()));
}

std::u16string clReadWideString(rtl::TStream& stream)
{
    const std::int32_t count = clReadInteger(stream);
    // The prefix counts 16-bit units, not bytes: a count of 3 needs 6 bytes left.
    CheckLength(stream, count, 2);
    std::u16string text(size_t(count), u'\0');
    stream.ReadBuffer(text.data(), std::int64_t(count) * 2);
    return text;
}

void clWriteWideString(rtl::TStream& stream, const std::u16string& text)
{
    // Half the 32-bit maximum, so that the size in bytes also stays within 32 bits.
    if (text.size() > size_t(std::numeric_limits<std::int32_t>::max() / 2))
        WriteError();
    clWriteInteger(stream, std::int32_t(text.size()));
    stream.WriteBuffer(text.data(), std::int64_t(text.size()) * 2);
}

std::uint8_t clReadByte(rtl::TStream& stream)
{
    return ReadValue<std::uint8_t>(stream);
}

void clWriteByte(rtl::TStream& stream, std::uint8_t value)
{
    WriteValue(stream, value);
}

// The stream holds ExtendedSize encoded bytes rather than a raw double, so this is not
// interchangeable with clReadDateTime, which also returns a double.
double clReadExtended(rtl::TStream& stream)
{
    std::uint8_t bytes[classes::ExtendedSize];
    stream.ReadBuffer(bytes, classes::ExtendedSize);
    return classes::DecodeExtended(bytes);
}

void clWriteExtended(rtl::TStream& stream, double value)
{
    std::uint8_t bytes[classes::ExtendedSize];
    classes::EncodeExtended(value, bytes);
    stream.WriteBuffer(bytes, classes::ExtendedSize);
}

// Carries the scaled 64-bit integer itself, so the amount passes through without floating-point
// rounding.
rtl::Currency clReadCurrency(rtl::TStream& stream)
{
    return rtl::Currency::FromScaled(ReadValue<std::int64_t>(stream));
}

void clWriteCurrency(rtl::TStream& stream, rtl::Currency value)
{
    WriteValue(stream, value.scaled);
}

// The date is stored as the raw double, with no conversion in either direction.
double clReadDateTime(rtl::TStream& stream)
{
    return ReadValue<double>(stream);
}

void clWriteDateTime(rtl::TStream& stream, double value)
{
    WriteValue(stream, value);
}

// Also reads the length prefix of both text formats, so its four-byte width is part of them.
std::int32_t clReadInteger(rtl::TStream& stream)
{
    return ReadValue<std::int32_t>(stream);
}

void clWriteInteger(rtl::TStream& stream, std::int32_t value)
{
    WriteValue(stream, value);
}

std::int64_t clReadLargeInt(rtl::TStream& stream)
{
    return ReadValue<std::int64_t>(stream);
}

void clWriteLargeInt(rtl::TStream& stream, std::int64_t value)
{
    WriteValue(stream, value);
}

std::int16_t clReadSmallInt(rtl::TStream& stream)
{
    return ReadValue<std::int16_t>(stream);
}

void clWriteSmallInt(rtl::TStream& stream, std::int16_t value)
{
    WriteValue(stream, value);
}

// Same two bytes as clReadSmallInt but unsigned: a stored 65535 stays 65535 here and would be -1
// there.
std::uint16_t clReadWord(rtl::TStream& stream)
{
    return ReadValue<std::uint16_t>(stream);
}

void clWriteWord(rtl::TStream& stream, std::uint16_t value)
{
    WriteValue(stream, value);
}

// On an error the stream is not moved back; it stays where reading stopped.
rtl::Variant clReadTaggedVariant(rtl::TStream& stream)
{
    return ReadTagged(stream, 0);
}

void clWriteTaggedVariant(rtl::TStream& stream, const rtl::Variant& value)
{
    // Built whole first, so that a value that cannot be written leaves the stream as it was.
    rtl::TMemoryStream record;
    // An array may fail at a late element, after earlier ones were written; those bytes are then
    // dropped with the record.
    WriteTagged(record, value);
    stream.WriteBuffer(record.Memory(), record.Size());
}

}  // namespace editors

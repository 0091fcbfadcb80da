/*
 * Turns values into a stream of one-byte markers and payloads. The public methods pick a marker,
 * send it through WriteValue, then send the payload through WriteLE, WriteStr or Write, all of
 * which end in the stream given to the constructor. Nothing is held back or patched here, so
 * marker, length and bytes must go out in exactly the order a reader expects.
 */
#include "platform/classes/BinaryWriter.h"

#include "platform/classes/Extended.h"

#include "platform/rtl/Exceptions.h"

#include <bit>
#include <cstring>
#include <limits>

namespace classes {

static_assert(std::endian::native == std::endian::little, "stored data is little-endian");
static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the 80-bit extended type");

template <class V>
void TBinaryWriter::WriteLE(V value)
{
    // Sends the value's memory as it stands, which gives little-endian output only because the
    // assertion above requires a little-endian machine. V must be a plain number type without
    // padding.
    Write(&value, sizeof value);
}

void TBinaryWriter::WriteValue(TValueType value)
{
    WriteLE(std::uint8_t(value));
}

void TBinaryWriter::WriteInteger(std::int64_t value)
{
    // The narrowest range is tried first: 200 is above 127, so it fails Int8 and goes out as the
    // Int16 marker with bytes C8 00.
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteValue(TValueType::Int8);
        WriteLE(std::int8_t(value));
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteValue(TValueType::Int16);
        WriteLE(std::int16_t(value));
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteValue(TValueType::Int32);
        WriteLE(std::int32_t(value));
    } else {
        WriteValue(TValueType::Int64);
        WriteLE(value);
    }
}

void TBinaryWriter::WriteBoolean(bool value)
{
    WriteValue(value ? TValueType::True : TValueType::False);
}

void TBinaryWriter::WriteExtended(double value)
{
    std::uint8_t bytes[ExtendedSize];
    EncodeExtended(value, bytes);
    WriteValue(TValueType::Extended);
    Write(bytes, ExtendedSize);
}

void TBinaryWriter::WriteSingle(float value)
{
    WriteValue(TValueType::Single);
    WriteLE(value);
}

void TBinaryWriter::WriteDouble(double value)
{
    WriteValue(TValueType::Double);
    WriteLE(value);
}

void TBinaryWriter::WriteCurrency(rtl::Currency value)
{
    WriteValue(TValueType::Currency);
    WriteLE(value.scaled);
}

void TBinaryWriter::WriteDate(double value)
{
    WriteValue(TValueType::Date);
    WriteLE(value);
}

void TBinaryWriter::WriteString(std::string_view value)
{
    if (value.size() > 255)
        return WriteLongString(value);
    WriteValue(TValueType::String);
    WriteStr(value);
}

void TBinaryWriter::WriteCounted(TValueType type, std::string_view bytes)
{
    // Checked before the marker goes out, so a refused value leaves the stream untouched; the
    // length field is a signed 32-bit number.
    if (bytes.size() > std::size_t(INT32_MAX))
        throw rtl::EWriteError("Stream write error");
    WriteValue(type);
    WriteLE(std::int32_t(bytes.size()));
    Write(bytes.data(), bytes.size());
}

void TBinaryWriter::WriteLongString(std::string_view value)
{
    WriteCounted(TValueType::LString, value);
}

void TBinaryWriter::WriteWideString(std::u16string_view value)
{
    if (value.size() > std::size_t(INT32_MAX / 2))
        throw rtl::EWriteError("Stream write error");
    WriteValue(TValueType::WString);
    // The count is in UTF-16 units, not bytes, so a character outside the basic plane counts as
    // two.
    WriteLE(std::int32_t(value.size()));
    for (char16_t c : value)
        WriteLE(std::uint16_t(c));
}

void TBinaryWriter::WriteUtf8String(std::string_view utf8)
{
    WriteCounted(TValueType::UTF8String, utf8);
}

void TBinaryWriter::WriteIdent(std::string_view ident)
{
    // The match is case-sensitive: "true" is stored as an Ident.
    if (ident == "False")
        return WriteValue(TValueType::False);
    if (ident == "True")
        return WriteValue(TValueType::True);
    if (ident == "nil")
        return WriteValue(TValueType::Nil);
    if (ident == "Null")
        return WriteValue(TValueType::Null);
    WriteValue(TValueType::Ident);
    WriteStr(ident);
}

void TBinaryWriter::WriteSet(const std::vector<std::string>& names)
{
    WriteValue(TValueType::Set);
    // An empty name among these would be taken for the end mark written below, so names must hold
    // none.
    for (const std::string& name : names)
        WriteStr(name);
    WriteStr({});
}

void TBinaryWriter::WriteBinary(std::string_view bytes)
{
    WriteCounted(TValueType::Binary, bytes);
}

void TBinaryWriter::WriteStr(std::string_view value)
{
    if (value.size() > 255)
        throw rtl::EWriteError("Name too long: " + std::string(value));
    WriteLE(std::uint8_t(value.size()));
    Write(value.data(), value.size());
}

void TBinaryWriter::WriteClassName(std::string_view name)
{
    if (name.size() >= kPrefixMark)
        throw rtl::EWriteError("Class name too long: " + std::string(name));
    WriteStr(name);
}

}  // namespace classes

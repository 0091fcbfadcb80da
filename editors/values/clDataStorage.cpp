/*
 * Keeps typed values in raw buffers and moves them between buffer, variant, text and stream. Each
 * type is described by one constant object without state. Fixed-size types hold the value in the
 * buffer itself, while texts, variants and objects hold an owning pointer there, so such a buffer
 * must start out as null. For texts and variants the buffer calls fetch that pointer and pass it
 * to LoadDirect and CompareItems, which take the address of the value. A registry lists the types:
 * InitializeDataStorage fills it, and FinalizeDataStorage empties and destroys it.
 */
#include "editors/values/clDataStorage.h"

#include "editors/values/clVariants.h"

#include "platform/classes/Persistent.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Dates.h"

#include <algorithm>
#include <cstring>

namespace editors {

namespace {

// Copies bytes instead of casting the pointer, so the buffer needs no particular alignment. The
// caller must name the type that was put there.
template <class T>
T Get(const void* buffer)
{
    T value;
    std::memcpy(&value, buffer, sizeof value);
    return value;
}

// The type is deduced from the argument and decides how many bytes are written, which is why the
// integer types cast before calling. A pointer already in the buffer is overwritten, not freed.
template <class T>
void Put(void* buffer, T value)
{
    std::memcpy(buffer, &value, sizeof value);
}

// Gives -1, 0 or 1 without subtracting the values themselves: for 3 and 5 it is 0 - 1 = -1.
template <class T>
int Order(T a, T b)
{
    return (a > b) - (a < b);
}

// The library writes no text for a date outside the calendar it knows.
bool IsWritableDate(const rtl::Variant& value)
{
    // Values that are not dates pass, and so do SQL timestamps; only ordinary dates are held
    // against the range.
    if (!clIsDateVariant(value) || value.Type() == rtl::varSQLTimeStamp)
        return true;
    const double date = value.ToDate();
    return date >= rtl::MinDateTime && date < rtl::MaxDateTime + 1;
}

// Null and an absent value come before any value; two absent values are equal.
int OrderAbsent(const void* value1, const void* value2)
{
    // An absent first value against a present second one gives 0 - 1 = -1.
    return int(value1 != nullptr) - int(value2 != nullptr);
}

// The class objects: stateless and constant, made when the program is loaded.
constinit const TclValueType valueType;
constinit const TclStringValueType stringType;
constinit const TclWideStringValueType wideStringType;
constinit const TclSmallintValueType smallintType;
constinit const TclIntegerValueType integerType;
constinit const TclWordValueType wordType;
constinit const TclBooleanValueType booleanType;
constinit const TclFloatValueType floatType;
constinit const TclCurrencyValueType currencyType;
constinit const TclDateTimeValueType dateTimeType;
constinit const TclLargeIntValueType largeIntType;
constinit const TclFMTBcdValueType bcdType;
constinit const TclSQLTimeStampValueType timeStampType;
constinit const TclVariantValueType variantType;
constinit const TclObjectValueType objectType;

// Made on first use by clValueTypeClassList and destroyed by FinalizeDataStorage.
std::unique_ptr<TclValueTypeClassList> registry;

}  // namespace

// The address of the constant object identifies the type, so two classes are compared as pointers;
// the registry relies on this.
TclValueTypeClass TclValueType::Class() { return &valueType; }
TclValueTypeClass TclStringValueType::Class() { return &stringType; }
TclValueTypeClass TclWideStringValueType::Class() { return &wideStringType; }
TclValueTypeClass TclSmallintValueType::Class() { return &smallintType; }
TclValueTypeClass TclIntegerValueType::Class() { return &integerType; }
TclValueTypeClass TclWordValueType::Class() { return &wordType; }
TclValueTypeClass TclBooleanValueType::Class() { return &booleanType; }
TclValueTypeClass TclFloatValueType::Class() { return &floatType; }
TclValueTypeClass TclCurrencyValueType::Class() { return &currencyType; }
TclValueTypeClass TclDateTimeValueType::Class() { return &dateTimeType; }
TclValueTypeClass TclLargeIntValueType::Class() { return &largeIntType; }
TclValueTypeClass TclFMTBcdValueType::Class() { return &bcdType; }
TclValueTypeClass TclSQLTimeStampValueType::Class() { return &timeStampType; }
TclValueTypeClass TclVariantValueType::Class() { return &variantType; }
TclValueTypeClass TclObjectValueType::Class() { return &objectType; }

// --- the base: values through variants ---

int TclValueType::CompareBuffers(const void* buffer1, const void* buffer2) const
{
    // Here the buffer is the value. Types that keep a pointer in the buffer override this to
    // follow it first.
    return CompareItems(buffer1, buffer2);
}

// A value held in the buffer itself leaves nothing to free; the types that own memory override
// this.
void TclValueType::ReleaseBuffer(void*) const {}

void TclValueType::ReleaseTextHolder(TclTextHolder& holder) const
{
    holder.reset();
}

void TclValueType::LoadValue(const void*, rtl::Variant& value) const
{
    value = rtl::Variant::Null();
}

void TclValueType::DefaultText(const void* buffer, std::string& text) const
{
    rtl::Variant value;
    LoadValue(buffer, value);
    try {
        // Null and dates outside the calendar give an empty text before any conversion is tried,
        // and a variant that cannot become text ends up empty as well, so this conversion error
        // does not reach the caller.
        text = value.IsNull() || !IsWritableDate(value) ? std::string() : value.ToString();
    } catch (const rtl::EVariantError&) {
        text.clear();
    }
}

void TclValueType::HolderText(const TclTextHolder& holder, std::string& text) const
{
    text = holder ? *holder : std::string();
}

void TclValueType::StreamInValue(void* buffer, rtl::TStream& stream) const
{
    // Reads what StreamOutValue of this class wrote, a variant with its type tag; the two must
    // change together.
    StoreValue(buffer, clReadTaggedVariant(stream));
}

void TclValueType::StreamInText(TclTextHolder& holder, rtl::TStream& stream) const
{
    StoreText(holder, clReadAnsiString(stream));
}

void TclValueType::StoreValue(void*, const rtl::Variant&) const {}

void TclValueType::StoreText(TclTextHolder& holder, const std::string& text) const
{
    // The string is made on the first store and reused afterwards.
    if (!holder)
        holder = std::make_unique<std::string>();
    *holder = text;
}

void TclValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const
{
    rtl::Variant value;
    LoadValue(buffer, value);
    clWriteTaggedVariant(stream, value);
}

void TclValueType::StreamOutText(const TclTextHolder& holder, rtl::TStream& stream) const
{
    // A missing text is written as an empty one, so after reading back the holder exists and
    // contains an empty string.
    clWriteAnsiString(stream, holder ? *holder : std::string());
}

// Strips the prefix and the suffix from the class name: "TclDateTimeValueType" becomes "DateTime".
std::string TclValueType::TypeCaption() const
{
    std::string caption = ClassName();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    if (caption.rfind("Tcl", 0) == 0)
        caption.erase(0, 3);
    // The suffix is 9 letters long and is removed only at the end: in "DateTimeValueType" it is
    // found at 8, and 8 + 9 is the full length of 17.
    const size_t suffix = caption.rfind("ValueType");
    if (suffix != std::string::npos && suffix + 9 == caption.size())
        caption.erase(suffix);
    return caption;
}

// The general way, through two variants; types with a cheaper or more exact comparison override
// it.
int TclValueType::CompareItems(const void* value1, const void* value2) const
{
    rtl::Variant first, second;
    LoadDirect(value1, first);
    LoadDirect(value2, second);
    return clCompareVariants(first, second);
}

void TclValueType::LoadDirect(const void*, rtl::Variant& result) const
{
    result = rtl::Variant::Null();
}

// Converts the value in place to this type's variant type. Null always passes, and a type that
// holds variants takes anything unchanged. If the conversion raises a variant error the result is
// false and the value stays as it was.
bool TclValueType::AcceptsValue(rtl::Variant& value) const
{
    if (value.IsNull() || VariantTypeCode() == rtl::varVariant)
        return true;
    try {
        value = value.AsType(VariantTypeCode());
    } catch (const rtl::EVariantError&) {
        return false;
    }
    return true;
}

// For a value held in the buffer the address is already right; pointer types replace it with the
// pointer found there.
void TclValueType::Dereference(const void*&) const {}

// --- texts ---

int TclStringValueType::CompareBuffers(const void* buffer1, const void* buffer2) const
{
    // The buffers hold pointers to the strings; either may be null, which CompareItems sorts out.
    return CompareItems(Get<const void*>(buffer1), Get<const void*>(buffer2));
}

void TclStringValueType::ReleaseBuffer(void* buffer) const
{
    // Deleting null does nothing, so an empty buffer may be released too. The null written next
    // lets the buffer be filled or released again.
    delete Get<std::string*>(buffer);
    Put<void*>(buffer, nullptr);
}

void TclStringValueType::LoadValue(const void* buffer, rtl::Variant& value) const
{
    LoadDirect(Get<const void*>(buffer), value);
}

void TclStringValueType::StreamInValue(void* buffer, rtl::TStream& stream) const
{
    // Texts are streamed as plain strings without a type tag, unlike in the base class.
    StoreValue(buffer, rtl::Variant(clReadAnsiString(stream)));
}

void TclStringValueType::StoreValue(void* buffer, const rtl::Variant& value) const
{
    // Converted before the buffer is touched: if this throws, the old text remains and no new
    // string has been allocated.
    std::string text = value.ToString();
    auto* held = Get<std::string*>(buffer);
    if (!held)
        Put(buffer, held = new std::string());
    *held = std::move(text);
}

void TclStringValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const
{
    const auto* held = Get<const std::string*>(buffer);
    // An absent text goes out as an empty one, so it comes back as an empty string and no longer
    // as null.
    clWriteAnsiString(stream, held ? *held : std::string());
}

int TclStringValueType::CompareItems(const void* value1, const void* value2) const
{
    if (!value1 || !value2)
        return OrderAbsent(value1, value2);
    // Compares character codes, with regard to case and without locale rules; the result is then
    // reduced to -1, 0 or 1.
    const int c = static_cast<const std::string*>(value1)->compare(*static_cast<const std::string*>(value2));
    return (c > 0) - (c < 0);
}

void TclStringValueType::LoadDirect(const void* value, rtl::Variant& result) const
{
    result = value ? rtl::Variant(*static_cast<const std::string*>(value)) : rtl::Variant::Null();
}

void TclStringValueType::Dereference(const void*& address) const
{
    // Turns the address of the buffer into the address of the string, or into null if nothing is
    // stored.
    address = Get<const void*>(address);
}

void TclWideStringValueType::ReleaseBuffer(void* buffer) const
{
    // Has to delete through the same type that StoreValue allocates here, a 16-bit string.
    delete Get<std::u16string*>(buffer);
    Put<void*>(buffer, nullptr);
}

void TclWideStringValueType::LoadValue(const void* buffer, rtl::Variant& value) const
{
    LoadDirect(Get<const void*>(buffer), value);
}

void TclWideStringValueType::StreamInValue(void* buffer, rtl::TStream& stream) const
{
    StoreValue(buffer, rtl::Variant(clReadWideString(stream)));
}

void TclWideStringValueType::StoreValue(void* buffer, const rtl::Variant& value) const
{
    // Converted first for the same reason as the 8-bit text: a failing conversion must leave the
    // buffer alone.
    std::u16string text = value.ToWideString();
    auto* held = Get<std::u16string*>(buffer);
    if (!held)
        Put(buffer, held = new std::u16string());
    *held = std::move(text);
}

void TclWideStringValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const
{
    // The value passes through an 8-bit text on its way out.
    const auto* held = Get<const std::u16string*>(buffer);
    clWriteWideString(stream, rtl::AnsiToWide(rtl::WideToAnsi(held ? *held : std::u16string())));
}

int TclWideStringValueType::CompareItems(const void* value1, const void* value2) const
{
    if (!value1 || !value2)
        return OrderAbsent(value1, value2);
    const int c = static_cast<const std::u16string*>(value1)->compare(*static_cast<const std::u16string*>(value2));
    return (c > 0) - (c < 0);
}

void TclWideStringValueType::LoadDirect(const void* value, rtl::Variant& result) const
{
    result = value ? rtl::Variant(*static_cast<const std::u16string*>(value)) : rtl::Variant::Null();
}

// --- fixed-size values ---

void TclSmallintValueType::StreamInValue(void* buffer, rtl::TStream& stream) const { Put(buffer, clReadSmallInt(stream)); }
// The cast fixes the stored size at two bytes and keeps only the low 16 bits: 70000 would be
// stored as 4464.
void TclSmallintValueType::StoreValue(void* buffer, const rtl::Variant& value) const { Put(buffer, std::int16_t(value.ToInt64())); }
void TclSmallintValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const { clWriteSmallInt(stream, Get<std::int16_t>(buffer)); }
int TclSmallintValueType::CompareItems(const void* value1, const void* value2) const
{
    // Both operands widen to int before the subtraction, so even -32768 - 32767 = -65535 fits.
    return Get<std::int16_t>(value1) - Get<std::int16_t>(value2);
}
void TclSmallintValueType::LoadDirect(const void* value, rtl::Variant& result) const { result = rtl::Variant(Get<std::int16_t>(value)); }

void TclIntegerValueType::StreamInValue(void* buffer, rtl::TStream& stream) const { Put(buffer, clReadInteger(stream)); }
// The cast is what makes Put write four bytes instead of the eight of ToInt64.
void TclIntegerValueType::StoreValue(void* buffer, const rtl::Variant& value) const { Put(buffer, std::int32_t(value.ToInt64())); }
void TclIntegerValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const { clWriteInteger(stream, Get<std::int32_t>(buffer)); }
// Ordered rather than subtracted: the difference of two integers may not fit one.
int TclIntegerValueType::CompareItems(const void* value1, const void* value2) const
{
    return Order(Get<std::int32_t>(value1), Get<std::int32_t>(value2));
}
void TclIntegerValueType::LoadDirect(const void* value, rtl::Variant& result) const { result = rtl::Variant(Get<std::int32_t>(value)); }

void TclWordValueType::StreamInValue(void* buffer, rtl::TStream& stream) const { Put(buffer, clReadWord(stream)); }
void TclWordValueType::StoreValue(void* buffer, const rtl::Variant& value) const { Put(buffer, std::uint16_t(value.ToInt64())); }
void TclWordValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const { clWriteWord(stream, Get<std::uint16_t>(buffer)); }
int TclWordValueType::CompareItems(const void* value1, const void* value2) const
{
    return int(Get<std::uint16_t>(value1)) - int(Get<std::uint16_t>(value2));
}
// Widened to a signed 32-bit number, so 40000 stays 40000 and does not turn negative as it would
// in 16 signed bits.
void TclWordValueType::LoadDirect(const void* value, rtl::Variant& result) const { result = rtl::Variant(std::int32_t(Get<std::uint16_t>(value))); }

void TclBooleanValueType::StreamInValue(void* buffer, rtl::TStream& stream) const { Put(buffer, clReadByte(stream)); }
void TclBooleanValueType::StoreValue(void* buffer, const rtl::Variant& value) const { Put(buffer, std::uint8_t(value.ToBoolean() ? 1 : 0)); }
void TclBooleanValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const { clWriteByte(stream, Get<std::uint8_t>(buffer)); }
int TclBooleanValueType::CompareItems(const void* value1, const void* value2) const
{
    return int(Get<std::uint8_t>(value1)) - int(Get<std::uint8_t>(value2));
}
// Any byte other than zero counts as true, because StreamInValue stores the byte just as it was
// read.
void TclBooleanValueType::LoadDirect(const void* value, rtl::Variant& result) const { result = rtl::Variant(Get<std::uint8_t>(value) != 0); }

void TclFloatValueType::StreamInValue(void* buffer, rtl::TStream& stream) const { Put(buffer, clReadExtended(stream)); }
void TclFloatValueType::StoreValue(void* buffer, const rtl::Variant& value) const { Put(buffer, value.ToDouble()); }
void TclFloatValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const { clWriteExtended(stream, Get<double>(buffer)); }
int TclFloatValueType::CompareItems(const void* value1, const void* value2) const
{
    // A difference cut down to int would make 1.2 and 1.5 equal, so the values are ordered
    // instead.
    return Order(Get<double>(value1), Get<double>(value2));
}
void TclFloatValueType::LoadDirect(const void* value, rtl::Variant& result) const { result = rtl::Variant(Get<double>(value)); }

void TclCurrencyValueType::StreamInValue(void* buffer, rtl::TStream& stream) const { Put(buffer, clReadCurrency(stream).scaled); }
// The buffer holds the scaled 64-bit integer of the currency value, not a floating-point number;
// loading and streaming rebuild the currency from it.
void TclCurrencyValueType::StoreValue(void* buffer, const rtl::Variant& value) const { Put(buffer, value.ToCurrency().scaled); }
void TclCurrencyValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const
{
    clWriteCurrency(stream, rtl::Currency::FromScaled(Get<std::int64_t>(buffer)));
}
int TclCurrencyValueType::CompareItems(const void* value1, const void* value2) const
{
    // All amounts share one scale, so comparing the scaled integers orders the amounts exactly.
    return Order(Get<std::int64_t>(value1), Get<std::int64_t>(value2));
}
void TclCurrencyValueType::LoadDirect(const void* value, rtl::Variant& result) const
{
    result = rtl::Variant(rtl::Currency::FromScaled(Get<std::int64_t>(value)));
}

void TclDateTimeValueType::DefaultText(const void* buffer, std::string& text) const
{
    // Reads the date straight from the buffer, so there is no null case as in the base class.
    const rtl::Variant value = rtl::Variant::FromDate(Get<double>(buffer));
    if (!IsWritableDate(value)) {
        text.clear();
        return;
    }
    try {
        text = value.ToString();
    } catch (const rtl::EVariantError&) {
        // Where the variant cannot be turned into text the date is still written by the library's
        // own routine, while the base class would give an empty text.
        text = rtl::DateTimeToStr(Get<double>(buffer));
    }
}
void TclDateTimeValueType::StreamInValue(void* buffer, rtl::TStream& stream) const { Put(buffer, clReadDateTime(stream)); }
void TclDateTimeValueType::StoreValue(void* buffer, const rtl::Variant& value) const { Put(buffer, value.ToDate()); }
void TclDateTimeValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const { clWriteDateTime(stream, Get<double>(buffer)); }
int TclDateTimeValueType::CompareItems(const void* value1, const void* value2) const
{
    return Order(Get<double>(value1), Get<double>(value2));
}
void TclDateTimeValueType::LoadDirect(const void* value, rtl::Variant& result) const { result = rtl::Variant::FromDate(Get<double>(value)); }

void TclLargeIntValueType::StreamInValue(void* buffer, rtl::TStream& stream) const { Put(buffer, clReadLargeInt(stream)); }
void TclLargeIntValueType::StoreValue(void* buffer, const rtl::Variant& value) const { Put(buffer, value.ToInt64()); }
void TclLargeIntValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const { clWriteLargeInt(stream, Get<std::int64_t>(buffer)); }
int TclLargeIntValueType::CompareItems(const void* value1, const void* value2) const
{
    // The difference of two 64-bit numbers may fit neither an int nor 64 bits, hence the ordering.
    return Order(Get<std::int64_t>(value1), Get<std::int64_t>(value2));
}
void TclLargeIntValueType::LoadDirect(const void* value, rtl::Variant& result) const { result = rtl::Variant(Get<std::int64_t>(value)); }

void TclFMTBcdValueType::StreamInValue(void* buffer, rtl::TStream& stream) const
{
    // The stream holds a tagged variant, normally the text that StreamOutValue made, and it is
    // converted back below.
    const rtl::Variant value = clReadTaggedVariant(stream);
    try {
        Put(buffer, value.ToBcd());
    } catch (const rtl::EVariantError&) {
        // A variant that does not convert means the stream's content does not fit, so the caller
        // gets a read error instead of a variant error.
        throw rtl::EReadError("Stream read error");
    }
}
void TclFMTBcdValueType::StoreValue(void* buffer, const rtl::Variant& value) const { Put(buffer, value.ToBcd()); }
void TclFMTBcdValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const
{
    // Written as decimal text, which keeps the digits without going through a floating-point
    // number.
    clWriteTaggedVariant(stream, rtl::Variant(rtl::BcdToStr(Get<rtl::TBcd>(buffer))));
}
int TclFMTBcdValueType::CompareItems(const void* value1, const void* value2) const
{
    return rtl::BcdCompare(Get<rtl::TBcd>(value1), Get<rtl::TBcd>(value2));
}
void TclFMTBcdValueType::LoadDirect(const void* value, rtl::Variant& result) const { result = rtl::Variant::FromBcd(Get<rtl::TBcd>(value)); }

void TclSQLTimeStampValueType::StreamInValue(void* buffer, rtl::TStream& stream) const
{
    const rtl::Variant value = clReadTaggedVariant(stream);
    try {
        // Accepts any variant that converts to a timestamp, which includes the plain date that
        // StreamOutValue writes.
        Put(buffer, value.ToSQLTimeStamp());
    } catch (const rtl::EVariantError&) {
        throw rtl::EReadError("Stream read error");
    }
}
void TclSQLTimeStampValueType::StoreValue(void* buffer, const rtl::Variant& value) const { Put(buffer, value.ToSQLTimeStamp()); }
void TclSQLTimeStampValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const
{
    double date;
    try {
        // A timestamp is streamed as an ordinary date. The conversion comes before any writing, so
        // one that is no valid date raises the write error with nothing yet in the stream.
        date = rtl::SQLTimeStampToDateTime(Get<rtl::TSQLTimeStamp>(buffer));
    } catch (const rtl::EConvertError&) {
        throw rtl::EWriteError("Stream write error");
    }
    clWriteTaggedVariant(stream, rtl::Variant::FromDate(date));
}
// The first field that differs decides by its difference; the fractions, too wide for one, by their order.
int TclSQLTimeStampValueType::CompareItems(const void* value1, const void* value2) const
{
    const auto a = Get<rtl::TSQLTimeStamp>(value1);
    const auto b = Get<rtl::TSQLTimeStamp>(value2);
    if (a.Year != b.Year)
        return a.Year - b.Year;
    // Listed from the most to the least significant, as the loop stops at the first difference.
    // For 1 March against 28 February of the same year the months decide, 3 - 2 = 1, and the days
    // are not looked at.
    const std::uint16_t fa[] = {a.Month, a.Day, a.Hour, a.Minute, a.Second};
    const std::uint16_t fb[] = {b.Month, b.Day, b.Hour, b.Minute, b.Second};
    for (int i = 0; i < 5; ++i) {
        if (fa[i] != fb[i])
            return int(fa[i]) - int(fb[i]);
    }
    return Order(a.Fractions, b.Fractions);
}
void TclSQLTimeStampValueType::LoadDirect(const void* value, rtl::Variant& result) const
{
    result = rtl::Variant::FromSQLTimeStamp(Get<rtl::TSQLTimeStamp>(value));
}

// --- variants and objects ---

int TclVariantValueType::CompareBuffers(const void* buffer1, const void* buffer2) const
{
    return CompareItems(Get<const void*>(buffer1), Get<const void*>(buffer2));
}

void TclVariantValueType::ReleaseBuffer(void* buffer) const
{
    // Frees the variant that StoreValue allocated; as with texts, null is accepted and the buffer
    // is null afterwards.
    delete Get<rtl::Variant*>(buffer);
    Put<void*>(buffer, nullptr);
}

void TclVariantValueType::LoadValue(const void* buffer, rtl::Variant& value) const
{
    LoadDirect(Get<const void*>(buffer), value);
}

void TclVariantValueType::StreamInValue(void* buffer, rtl::TStream& stream) const
{
    StoreValue(buffer, clReadTaggedVariant(stream));
}

void TclVariantValueType::StoreValue(void* buffer, const rtl::Variant& value) const
{
    auto* held = Get<rtl::Variant*>(buffer);
    // Storing null also allocates: the buffer then points to a variant that holds null, which is
    // not the same as a buffer without a variant.
    if (!held)
        Put(buffer, held = new rtl::Variant());
    *held = value;
}

void TclVariantValueType::StreamOutValue(const void* buffer, rtl::TStream& stream) const
{
    rtl::Variant value;
    // A buffer without a variant loads as null, so a tagged null is written and the stream stays
    // readable.
    LoadValue(buffer, value);
    clWriteTaggedVariant(stream, value);
}

int TclVariantValueType::CompareItems(const void* value1, const void* value2) const
{
    if (!value1 || !value2)
        return OrderAbsent(value1, value2);
    // Both pointers are known to be present here, and the order is the one the base class uses for
    // variants of any type.
    return clCompareVariants(*static_cast<const rtl::Variant*>(value1), *static_cast<const rtl::Variant*>(value2));
}

void TclVariantValueType::LoadDirect(const void* value, rtl::Variant& result) const
{
    // The result is a copy, so changing it does not touch the stored variant.
    result = value ? *static_cast<const rtl::Variant*>(value) : rtl::Variant::Null();
}

void TclVariantValueType::Dereference(const void*& address) const
{
    address = Get<const void*>(address);
}

void TclObjectValueType::ReleaseBuffer(void* buffer) const
{
    // The buffer owns its object: releasing it destroys the object itself.
    delete Get<classes::TObject*>(buffer);
    Put<void*>(buffer, nullptr);
}

// Objects are not streamed. This and StreamOutValue both leave the stream alone, so the values
// that follow stay in step; giving only one of them a body would break that.
void TclObjectValueType::StreamInValue(void*, rtl::TStream&) const {}

void TclObjectValueType::StoreValue(void* buffer, const rtl::Variant& value) const
{
    // Stores the object's own pointer, not a copy. ReleaseBuffer later deletes that very object,
    // so it must not be freed elsewhere or be held by a second buffer.
    Put(buffer, static_cast<classes::TObject*>(value.ToObject()));
}

void TclObjectValueType::StreamOutValue(const void*, rtl::TStream&) const {}

int TclObjectValueType::CompareItems(const void* value1, const void* value2) const
{
    // Orders by address: it tells whether both are the same object and gives a steady order within
    // one run, but says nothing about their content.
    return Order(Get<std::uintptr_t>(value1), Get<std::uintptr_t>(value2));
}

void TclObjectValueType::LoadDirect(const void* value, rtl::Variant& result) const
{
    // Unlike with texts and variants, the address passed in is that of the field, and the pointer
    // is fetched from it here.
    result = rtl::Variant::FromObject(Get<const void*>(value));
}

// --- the registry ---

void TclValueTypeClassList::Register(TclValueTypeClass valueType)
{
    // A type that is already listed is skipped, so registering twice has no effect and the order
    // of first registration is kept.
    if (std::find(items_.begin(), items_.end(), valueType) == items_.end())
        items_.push_back(valueType);
}

void TclValueTypeClassList::Unregister(TclValueTypeClass valueType)
{
    // Removing a type that is not listed changes nothing; the remaining ones keep their order.
    items_.erase(std::remove(items_.begin(), items_.end(), valueType), items_.end());
}

TclValueTypeClassList& clValueTypeClassList()
{
    // Created on demand, so types can be registered before InitializeDataStorage has run.
    if (!registry)
        registry = std::make_unique<TclValueTypeClassList>();
    return *registry;
}

namespace {

// The order here is the order of registration. The entries are addresses of objects that exist
// before any code runs, so the table does not depend on the order in which files are initialized.
const TclValueTypeClass registered[] = {
    TclStringValueType::Class(),   TclWideStringValueType::Class(), TclSmallintValueType::Class(),
    TclIntegerValueType::Class(),  TclWordValueType::Class(),       TclBooleanValueType::Class(),
    TclFloatValueType::Class(),    TclCurrencyValueType::Class(),   TclDateTimeValueType::Class(),
    TclLargeIntValueType::Class(), TclFMTBcdValueType::Class(),     TclSQLTimeStampValueType::Class(),
    TclVariantValueType::Class(),  TclObjectValueType::Class(),
};

}  // namespace

namespace detail {

void InitializeDataStorage()
{
    // Running this again adds nothing, as Register skips types that are already listed.
    for (TclValueTypeClass valueType : registered)
        clValueTypeClassList().Register(valueType);
}

void FinalizeDataStorage()
{
    // Removes the types in the reverse order of their registration.
    for (auto valueType = std::rbegin(registered); valueType != std::rend(registered); ++valueType)
        clValueTypeClassList().Unregister(*valueType);
    // Destroys the list together with any types registered from elsewhere. A later call of
    // clValueTypeClassList would start a new, empty one.
    registry.reset();
}

}  // namespace detail

}  // namespace editors

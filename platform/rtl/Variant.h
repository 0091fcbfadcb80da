#pragma once
// Variant: a value of one of the library's kinds, with its conversions and its arithmetic.
//
// - Null propagates through arithmetic and logic; Empty counts as 0 for numbers and "" for text.
// - "+" joins two texts; any other mix converts texts to numbers ("1" + 2 = 3, "1" + "2" = "12").
// - Numbers promote: integers (32, then 64 bit) < Currency < Single < Double; "/" always divides as
//   floating point (7 / 2 = 3.5), IntDiv and "%" work on integers (7 div 2 = 3).
// - and, or, xor, not are logical on two Booleans and bitwise otherwise (6 and 3 = 2).
// - Comparison: Null equals only Null and is below everything else; texts compare as texts, a text
//   against a number as a number.
// A conversion that cannot be made raises EVariantError.

#include "platform/rtl/Dates.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(__GNUC__)
#define RIVUVE_VARIANT_INLINE [[gnu::always_inline]] inline
#else
#define RIVUVE_VARIANT_INLINE inline
#endif

namespace rtl {

class EVariantError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EVariantError"; }
};

using VarTypeCode = std::uint16_t;
inline constexpr VarTypeCode varEmpty = 0;
inline constexpr VarTypeCode varNull = 1;
inline constexpr VarTypeCode varSmallint = 2;
inline constexpr VarTypeCode varInteger = 3;
inline constexpr VarTypeCode varSingle = 4;
inline constexpr VarTypeCode varDouble = 5;
inline constexpr VarTypeCode varCurrency = 6;
inline constexpr VarTypeCode varDate = 7;
inline constexpr VarTypeCode varOleStr = 8;
inline constexpr VarTypeCode varDispatch = 9;
inline constexpr VarTypeCode varError = 10;
inline constexpr VarTypeCode varBoolean = 11;
inline constexpr VarTypeCode varVariant = 12;
inline constexpr VarTypeCode varUnknown = 13;
inline constexpr VarTypeCode varShortInt = 16;
inline constexpr VarTypeCode varByte = 17;
inline constexpr VarTypeCode varWord = 18;
inline constexpr VarTypeCode varLongWord = 19;
inline constexpr VarTypeCode varInt64 = 20;
inline constexpr VarTypeCode varStrArg = 72;
inline constexpr VarTypeCode varString = 256;
inline constexpr VarTypeCode varAny = 257;
// The two record kinds beyond the library's own: an SQL time stamp (a date-time, ordered field by field)
// and a packed decimal (a number of up to 64 digits, ordered by value).
inline constexpr VarTypeCode varSQLTimeStamp = 0x010F;
inline constexpr VarTypeCode varFMTBcd = 0x0110;
inline constexpr VarTypeCode varTypeMask = 0x0FFF;
inline constexpr VarTypeCode varArray = 0x2000;
inline constexpr VarTypeCode varByRef = 0x4000;

struct VarArrayData;
class IDispatch;
class VariantMeter;

// The characters of a String, shared by the copies of a value until one of them changes them: copying
// a text, however long, costs no more than copying a number. The count may change on several threads.
// A text made under the thread's meter (VariantMeter.h) takes its bytes from it and gives them back.
// The characters lie in a block of their own that grows in place as far as the allocator can extend
// it: a text built a piece at a time is neither copied nor laid on fresh memory at every growth.
struct VariantText {
    explicit VariantText(std::string_view characters);
    ~VariantText();
    VariantText(const VariantText&) = delete;
    VariantText& operator=(const VariantText&) = delete;
    // The text grows, through the meter: EOutOfMemory past its limit, the text as it was. The piece
    // may be part of the text itself.
    void Append(std::string_view piece);
    // Whether the piece fits the room the text already has, which the meter counted, and no other
    // value sees the text: then AppendInRoom puts it on with no more than a copy of its characters.
    bool FitsUnshared(std::size_t pieceSize) const
    {
        return !permanent && references.load(std::memory_order_acquire) == 1 && capacity - size >= pieceSize;
    }
    void AppendInRoom(std::string_view piece)
    {
        std::copy(piece.begin(), piece.end(), data + size);
        size += piece.size();
    }
    // The piece goes in at offset at (at most the size), what follows it moving up: in the room the
    // text has, or grown as Append grows it. The piece may be part of the text itself.
    void Insert(std::size_t at, std::string_view piece);
    // Takes count characters out from offset at (both within the text), what follows them moving down;
    // the room stays the text's.
    void Erase(std::size_t at, std::size_t count);
    std::string_view View() const { return {data, size}; }
    // Room for more characters past the size, through the meter: half as much again as the text has,
    // at least what is asked.
    void MakeRoom(std::size_t more);

    char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    std::atomic<std::uint32_t> references{1};
    // A text that lasts as long as the program and is shared by any number of values on any thread:
    // it is never counted, so holding it costs no locked instruction, and it is never written.
    bool permanent = false;
    VariantMeter* meter = nullptr;
    std::size_t metered = 0;
};

class Variant {
public:
    Variant() = default;   // Empty
    Variant(bool value) : type_(varBoolean), integer_(value ? -1 : 0) {}
    Variant(char value);   // a one-character String
    template <std::integral T>
    Variant(T value) : type_(IntegerKind<T>()), integer_(std::int64_t(value))
    {
    }
    Variant(float value);
    Variant(double value) : type_(varDouble), real_(value) {}
    Variant(Currency value);
    Variant(const char* value);
    Variant(std::string_view value);
    Variant(std::string value);
    Variant(std::u16string value);
    static Variant Null()
    {
        Variant v;
        v.type_ = varNull;
        return v;
    }
    static Variant FromDate(TDateTime value);
    // An object reference, held as a 64-bit integer.
    static Variant FromObject(const void* object);
    // An automation object (kind varDispatch): copies share it. It converts to no other kind
    // ("Invalid variant type conversion").
    static Variant FromDispatch(std::shared_ptr<IDispatch> dispatch);
    static Variant FromBcd(const TBcd& value);
    static Variant FromSQLTimeStamp(const TSQLTimeStamp& value);

    // Numbers, Booleans and dates are copied and dropped inline: scripts do so at every step. Inlining
    // is asked for, as the compiler otherwise leaves these out of line in large units, where a known
    // number could have dropped its checks.
    RIVUVE_VARIANT_INLINE Variant(const Variant& other) : type_(other.type_), integer_(other.integer_)
    {
        if (HoldsPointer())
            CopyHeld(other);
    }
    RIVUVE_VARIANT_INLINE Variant(Variant&& other) noexcept : type_(other.type_), integer_(other.integer_)
    {
        other.type_ = varEmpty;
        other.integer_ = 0;
    }
    RIVUVE_VARIANT_INLINE Variant& operator=(const Variant& other)
    {
        if (!HoldsPointer() && !other.HoldsPointer()) {
            type_ = other.type_;
            integer_ = other.integer_;
            return *this;
        }
        return AssignHeld(other);
    }
    RIVUVE_VARIANT_INLINE Variant& operator=(Variant&& other) noexcept
    {
        if (this != &other) {
            if (HoldsPointer())
                Clear();
            type_ = other.type_;
            integer_ = other.integer_;
            other.type_ = varEmpty;
            other.integer_ = 0;
        }
        return *this;
    }
    RIVUVE_VARIANT_INLINE ~Variant()
    {
        if (HoldsPointer())
            Clear();
    }

    VarTypeCode Type() const { return type_ == varArray ? ArrayType() : type_; }
    bool IsNull() const { return type_ == varNull; }
    bool IsEmpty() const { return type_ == varEmpty; }
    bool IsArray() const { return type_ == varArray; }
    // The value when it is an Integer (32 bits), read without conversion.
    bool IsInteger32(std::int32_t& value) const
    {
        if (type_ != varInteger)
            return false;
        value = std::int32_t(integer_);
        return true;
    }

    std::int32_t ToInteger() const;
    // An Integer, the kind counters and indices hold, is read without the conversion.
    std::int64_t ToInt64() const { return type_ == varInteger ? integer_ : ConvertToInt64(); }
    double ToDouble() const;
    Currency ToCurrency() const;
    TDateTime ToDate() const;
    bool ToBoolean() const { return type_ == varBoolean ? integer_ != 0 : ConvertToBoolean(); }
    std::string ToString() const;
    std::u16string ToWideString() const;
    void* ToObject() const;
    // A text, number or currency as a packed decimal; a date-time or text as a time stamp.
    TBcd ToBcd() const;
    TSQLTimeStamp ToSQLTimeStamp() const;
    // The automation object; EVariantError "Invalid variant type conversion" for any other kind.
    std::shared_ptr<IDispatch> ToDispatch() const;
    // The value converted to the kind (VarAsType).
    Variant AsType(VarTypeCode type) const;
    // Appends to the text the value holds, in place, so a text built piece by piece is not copied each
    // time; false, and nothing done, when the value is no String.
    RIVUVE_VARIANT_INLINE bool AppendText(std::string_view piece)
    {
        // A text built a piece at a time mostly has room for the next piece.
        if (type_ == varString && text_->FitsUnshared(piece.size())) {
            text_->AppendInRoom(piece);
            return true;
        }
        return AppendTextGrowing(piece);
    }
    // Puts piece into the text at offset at (clipped to its length), and takes count characters out
    // from offset at (clipped to what follows it): a text no other value sees changes where it lies, at
    // the cost of what follows the place; a shared one is copied first. The thread's meter sees a
    // growth. EVariantError for a value that is no String.
    void InsertText(std::size_t at, std::string_view piece);
    void EraseText(std::size_t at, std::size_t count);
    // The text the value holds without a copy; empty when the value is no String.
    std::string_view TextView() const { return type_ == varString ? text_->View() : std::string_view(); }
    // The characters of a String to change in place; a text its copies share is copied first, so they
    // keep what they held. EVariantError for a value that is no String. A text is grown through
    // AppendText, which the thread's meter sees.
    std::span<char> MutableText();

    // Elements of a Variant array, one index per dimension.
    Variant GetElement(std::span<const int> indices) const;
    Variant GetElement(std::initializer_list<int> indices) const { return GetElement(std::span(indices.begin(), indices.size())); }
    // Stores the value converted to the array's element kind.
    void SetElement(std::span<const int> indices, const Variant& value);
    void SetElement(std::initializer_list<int> indices, const Variant& value) { SetElement(std::span(indices.begin(), indices.size()), value); }

    friend Variant operator+(const Variant& a, const Variant& b);
    friend Variant operator-(const Variant& a, const Variant& b);
    friend Variant operator*(const Variant& a, const Variant& b);
    friend Variant operator/(const Variant& a, const Variant& b);
    friend Variant IntDiv(const Variant& a, const Variant& b);
    friend Variant operator%(const Variant& a, const Variant& b);   // mod
    friend Variant operator&(const Variant& a, const Variant& b);   // and
    friend Variant operator|(const Variant& a, const Variant& b);   // or
    friend Variant operator^(const Variant& a, const Variant& b);   // xor
    friend Variant operator<<(const Variant& a, const Variant& b);  // shl
    friend Variant operator>>(const Variant& a, const Variant& b);  // shr
    friend Variant operator-(const Variant& a);
    friend Variant operator~(const Variant& a);                      // not

    // <0, 0 or >0 under the comparison rules above.
    friend int VarCompare(const Variant& a, const Variant& b);
    // Two Strings are equal in the locale's order only when their bytes are: compared as bytes.
    friend bool operator==(const Variant& a, const Variant& b)
    {
        if (a.type_ == varString && b.type_ == varString)
            return a.TextView() == b.TextView();
        return VarCompare(a, b) == 0;
    }
    friend bool operator<(const Variant& a, const Variant& b) { return VarCompare(a, b) < 0; }
    friend bool operator>(const Variant& a, const Variant& b) { return VarCompare(a, b) > 0; }
    friend bool operator<=(const Variant& a, const Variant& b) { return VarCompare(a, b) <= 0; }
    friend bool operator>=(const Variant& a, const Variant& b) { return VarCompare(a, b) >= 0; }

private:
    friend struct VarArrayData;
    friend class VariantAccess;
    friend Variant VarArrayCreate(std::span<const int> bounds, VarTypeCode elementType);
    friend int VarArrayDimCount(const Variant& v);
    friend std::span<Variant> VarArrayElements(Variant& v);
    friend std::span<const Variant> VarArrayElements(const Variant& v);
    friend int VarArrayLowBound(const Variant& v, int dim);
    friend int VarArrayHighBound(const Variant& v, int dim);
    friend void VarArrayRedim(Variant& v, int highBound);

    template <typename T>
    static constexpr VarTypeCode IntegerKind()
    {
        if constexpr (sizeof(T) == 1)
            return std::is_signed_v<T> ? varShortInt : varByte;
        else if constexpr (sizeof(T) == 2)
            return std::is_signed_v<T> ? varSmallint : varWord;
        else if constexpr (sizeof(T) == 4)
            return std::is_signed_v<T> ? varInteger : varLongWord;
        else
            return varInt64;
    }

    const VarArrayData& Array() const;
    // The array, made this value's alone first when other values share it.
    VarArrayData& OwnArray();
    // varArray with the element kind.
    VarTypeCode ArrayType() const;
    bool ConvertToBoolean() const;
    std::int64_t ConvertToInt64() const;
    // Frees what the value holds by pointer and leaves it Empty.
    void Clear() noexcept;
    // Asked at every copy and drop: the kinds below OleStr (Empty, Null, numbers, dates), the most
    // copied, are settled by the first comparison.
    bool HoldsPointer() const
    {
        if (type_ < varOleStr)
            return false;
        return type_ <= varDispatch || type_ == varString || type_ == varArray || type_ == varFMTBcd ||
               type_ == varSQLTimeStamp;
    }
    // The copy of what other holds by pointer.
    void CopyHeld(const Variant& other);
    Variant& AssignHeld(const Variant& other);
    // AppendText where the text is shared or must grow.
    bool AppendTextGrowing(std::string_view piece);
    // Raises the conversion error when the value is an automation object.
    void RefuseDispatch() const;

    // A tag and one live field: texts and arrays are held by pointer, so a Variant is two words; a text
    // or an array is shared by the copies of a value, anything else is owned by the Variant and copied
    // with it.
    VarTypeCode type_ = varEmpty;
    union {
        std::int64_t integer_ = 0;  // integer kinds, Boolean (-1 or 0), Currency (scaled)
        double real_;               // Single, Double, Date
        VariantText* text_;         // String, shared by its copies
        std::u16string* wide_;      // OleStr
        VarArrayData* array_;       // arrays
        std::shared_ptr<IDispatch>* dispatch_;  // automation objects
        TBcd* bcd_;                 // FMTBcd
        TSQLTimeStamp* stamp_;      // SQLTimeStamp
    };
};

VarTypeCode VarType(const Variant& v);
bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsArray(const Variant& v);
// Whether a kind holds a whole number (Smallint .. Int64, signed or not; not Boolean or Currency).
bool IsIntegerKind(VarTypeCode type);
// The text of any Variant; Null gives "".
std::string VarToStr(const Variant& v);
Variant VarAsType(const Variant& v, VarTypeCode type);
// The name of a kind as messages give it ("Integer", "String", "Array of Variant").
std::string VarTypeAsText(VarTypeCode type);

// A Variant array: bounds holds the low and high bound of each dimension in pairs.
Variant VarArrayCreate(std::span<const int> bounds, VarTypeCode elementType);
Variant VarArrayCreate(std::initializer_list<int> bounds, VarTypeCode elementType);
// A one-dimensional array of Variants indexed from 0.
Variant VarArrayOf(std::initializer_list<Variant> values);
int VarArrayDimCount(const Variant& v);
// The elements of an array of Variants in memory order (the first index varies fastest), read and
// written in place (an array copies share is copied first, so they keep what they held; the span
// stands until the value is copied or changed); EVariantError for a value that is no such array.
std::span<Variant> VarArrayElements(Variant& v);
std::span<const Variant> VarArrayElements(const Variant& v);
int VarArrayLowBound(const Variant& v, int dim);   // dim counts from 1
int VarArrayHighBound(const Variant& v, int dim);
// Changes the high bound of the last dimension, keeping the elements that remain.
void VarArrayRedim(Variant& v, int highBound);

// The elements of the array's first dimension as Format arguments: integer kinds as integers, floating
// kinds, currency and dates as floating point, texts as text, Booleans as Booleans, anything else as 0.
std::vector<FormatArg> VarArrayToFormatArgs(const Variant& args);
std::string Format(std::string_view format, const Variant& args);

}  // namespace rtl

/*
 * Implements a dynamically typed value: a type code with a payload beside it, together with its
 * conversions, arithmetic, comparison, text editing and arrays. Texts and arrays are counted and
 * shared between copies; a change goes through MutableText or OwnArray, which first give the value
 * a copy of its own when others hold the same one. Wide texts, dispatch references, BCDs and time
 * stamps are duplicated on copying instead. Arithmetic reads its operands into Number, takes the
 * higher of their two classes and computes in that. Texts and arrays also count their bytes at the
 * thread's VariantMeter when there is one.
 */
#include "platform/rtl/Variant.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/VariantMeter.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>

namespace rtl {

// Takes the bytes from the meter before allocating, so a refusal by the meter costs no memory. An
// empty text allocates no block and keeps its initial size and capacity.
VariantText::VariantText(std::string_view characters)
{
    if (VariantMeter* current = VariantMeter::Current()) {
        const std::size_t bytes = sizeof(*this) + characters.size();
        current->Take(bytes);
        // Remembered only after Take has returned, together with the amount, so that the
        // destructor gives the same bytes back to the same meter, whichever meter is current by
        // then. The meter is held by plain pointer and has to outlive the text.
        meter = current;
        metered = bytes;
    }
    if (characters.empty())
        return;
    data = static_cast<char*>(std::malloc(characters.size()));
    if (!data) {
        // The destructor does not run for an object whose constructor throws, so the bytes are
        // given back here.
        if (meter)
            meter->Give(metered);
        throw std::bad_alloc();
    }
    std::copy(characters.begin(), characters.end(), data);
    size = capacity = characters.size();
}

VariantText::~VariantText()
{
    std::free(data);
    if (meter)
        meter->Give(metered);
}

// Makes sure that at least more bytes are free behind the text. It may move the block, so pointers
// into data taken before the call are no longer good after it.
void VariantText::MakeRoom(std::size_t more)
{
    // Since size never exceeds capacity the subtraction cannot wrap, as size + more could.
    if (capacity - size >= more)
        return;
    // Room for half as much again: a text built a piece at a time grows as many times as the logarithm
    // of its length, each time in place where the allocator can, and a long text takes little more
    // memory than it holds.
    const std::size_t wanted = std::max(size + more, capacity + capacity / 2);
    // With size and capacity both 100 and one byte wanted, the new capacity is max(101, 150) =
    // 150, and the meter is asked for the 50 added bytes, not for the whole block.
    if (meter)
        meter->Take(wanted - capacity);
    // Kept apart from data because a failed realloc leaves the old block in place: the text then
    // stays whole, and the added bytes go back to the meter.
    char* grown = static_cast<char*>(std::realloc(data, wanted));
    if (!grown) {
        if (meter)
            meter->Give(wanted - capacity);
        throw std::bad_alloc();
    }
    data = grown;
    if (meter)
        metered += wanted - capacity;
    capacity = wanted;
}

void VariantText::Append(std::string_view piece)
{
    Insert(size, piece);
}

// Puts piece before the byte at position at, which must not lie beyond size; Variant::InsertText
// clamps it first. The piece may be a part of this very text.
void VariantText::Insert(std::size_t at, std::string_view piece)
{
    if (piece.empty())
        return;
    // std::less and std::less_equal give an order even for pointers into unrelated blocks, where
    // the plain operators promise none.
    const bool ownPart =
        !piece.empty() && std::less_equal<>()(data, piece.data()) && std::less<>()(piece.data(), data + size);
    // Taken before MakeRoom, which may move the block and leave piece pointing into freed memory.
    // From here on an own piece is found by its offset.
    const std::size_t offset = ownPart ? std::size_t(piece.data() - data) : 0;
    MakeRoom(piece.size());
    // Opens the gap by moving the tail up; memmove, because the old and new places of the tail can
    // overlap.
    std::memmove(data + at + piece.size(), data + at, size - at);
    if (ownPart) {
        // The piece lies where it was, or moved up with what follows the place, or both in part.
        const std::size_t before = offset < at ? std::min(piece.size(), at - offset) : 0;
        // Example: in "abcd", inserting the text's own "bc" (offset 1) at 2 first moves "cd" up to
        // 4. One byte of the piece, "b", lies before the place and is copied from 1; the other,
        // "c", has moved up and is copied from 1 + 1 + 2 = 4. The result is "abbccd".
        std::memmove(data + at, data + offset, before);
        std::memmove(data + at + before, data + offset + before + piece.size(), piece.size() - before);
    } else {
        std::memcpy(data + at, piece.data(), piece.size());
    }
    size += piece.size();
}

// Closes the gap by moving the tail down. The range must lie within the text, so at + count may
// not exceed size. The capacity stays, and with it the metered bytes, so later insertions can
// reuse the room.
void VariantText::Erase(std::size_t at, std::size_t count)
{
    if (count == 0)
        return;
    std::memmove(data + at, data + at + count, size - at - count);
    size -= count;
}

// The shared body of an array value: element type, bounds and a flat list of elements, whose
// number is the product of the dimension lengths. A new one starts with one reference, which
// belongs to the Variant that receives it.
struct VarArrayData {
    VarTypeCode elementType;
    std::vector<std::pair<int, int>> bounds;   // low, high per dimension
    std::vector<Variant> elements;             // the first index varies fastest
    // The values that hold the array: copies share it until one of them changes it, as texts are
    // shared, so a copy of a nest of arrays costs one count however deep the nest. The count may
    // change on several threads.
    std::atomic<std::uint32_t> references{1};
    // Links the arrays waiting to be freed (Free).
    VarArrayData* nextToFree = nullptr;
    // The meter the array took its bytes from, and how many.
    VariantMeter* meter = nullptr;
    // The destructor gives back exactly this amount, so it changes only after the meter has agreed
    // to the difference.
    std::size_t metered = 0;

    VarArrayData() = default;
    ~VarArrayData()
    {
        if (meter)
            meter->Give(metered);
    }
    VarArrayData(const VarArrayData&) = delete;
    VarArrayData& operator=(const VarArrayData&) = delete;

    // Takes the bytes of count elements from the thread's meter, before they are made, or gives back
    // what the array no longer holds.
    void Meter(std::size_t count)
    {
        // The whole size is worked out each time and only the difference is settled. Going from 10
        // to 15 elements takes five more Variants' worth of bytes; going back to 10 returns them.
        const std::size_t bytes = sizeof(VarArrayData) + count * sizeof(Variant);
        if (meter && bytes < metered) {
            meter->Give(metered - bytes);
        } else if (meter && bytes > metered) {
            meter->Take(bytes - metered);
        } else if (!meter) {
            // An array that has no meter yet looks for one at each call, and when it finds one it
            // takes its full size from it, not just the growth. Without a current meter it stays
            // uncounted.
            VariantMeter* current = VariantMeter::Current();
            if (!current)
                return;
            current->Take(bytes);
            meter = current;
        }
        metered = bytes;
    }

    // An array of its own with the same elements, for a value about to change a shared one: the
    // elements are copied, so the arrays nested in them are shared in turn.
    static VarArrayData* Copy(const VarArrayData& source);
    // One holder lets the array go. Arrays nest in Variant elements as deep as a program makes them:
    // freeing a nest walks it without recursion, so its depth takes no room on the stack, and each
    // array in it is visited once.
    static void Release(VarArrayData* data) noexcept;
    // Whether the holder letting the array go was its last.
    bool LastReference() noexcept
    {
        // The only holder needs no count: nothing else can copy the array meanwhile.
        return references.load(std::memory_order_acquire) == 1 ||
               references.fetch_sub(1, std::memory_order_acq_rel) == 1;
    }

    // Turns one index per dimension into a position in elements, checking each against its bounds.
    // With bounds 0..2 and 1..4 the indices (2, 3) give 2 * 1 + (3 - 1) * 3 = 8, as the first
    // dimension has three places and sets the stride of the second.
    size_t Offset(std::span<const int> indices) const
    {
        if (indices.size() != bounds.size())
            throw EVariantError("Variant or safe array index out of bounds");
        size_t offset = 0, stride = 1;
        for (size_t k = 0; k < bounds.size(); ++k) {
            auto [low, high] = bounds[k];
            if (indices[k] < low || indices[k] > high)
                throw EVariantError("Variant or safe array index out of bounds");
            offset += size_t(indices[k] - low) * stride;
            stride *= size_t(high - low + 1);
        }
        return offset;
    }
};

namespace {

// The value's text where a String holds it, or converted into converted.
std::string_view TextOf(const Variant& value, std::string& converted)
{
    // The view returned points either into the value or into converted, so both must stay alive
    // and unchanged while it is used. A String is read in place, which spares a copy.
    if (value.Type() == varString)
        return value.TextView();
    converted = value.ToString();
    return converted;
}

[[noreturn]] void InvalidOperation()
{
    throw EVariantError("Invalid variant operation");
}

[[noreturn]] void DivisionByZero()
{
    throw EVariantError("Division by zero");
}

[[noreturn]] void Overflow()
{
    throw EVariantError("Variant overflow");
}

bool IsText(VarTypeCode t)
{
    return t == varString || t == varOleStr;
}

// The range tests rely on the numeric order of the type codes. Empty, Null, Dispatch, BCD and time
// stamp codes are refused, so the other array code need not make a starting value for them.
bool IsUsableElementType(VarTypeCode t)
{
    return (t >= varSmallint && t <= varOleStr) || t == varBoolean || t == varVariant ||
           (t >= varShortInt && t <= varInt64) || t == varString;
}

// The Boolean a text names, if it names one.
std::optional<bool> BooleanText(std::string_view text)
{
    std::string trimmed(text);
    if (SameText(trimmed, "True"))
        return true;
    if (SameText(trimmed, "False"))
        return false;
    return std::nullopt;
}

// The numeric classes of the arithmetic, in promotion order.
enum class Num { Int32, Int64, Currency, Single, Double, Date };

struct Number {
    Num kind;
    std::int64_t integer = 0;   // Int32, Int64; scaled for Currency
    double real = 0;            // Single, Double, Date

    double AsDouble() const
    {
        switch (kind) {
        case Num::Int32: case Num::Int64: return double(integer);
        case Num::Currency: return double(integer) / 10000.0;
        default: return real;
        }
    }
};

// Gives the narrowest result the operands allow: 32 bits when neither was wide and the value fits,
// otherwise Int64. So 2147483647 + 1 on two Int32 operands comes out as the Int64 2147483648 and
// does not wrap.
Variant FromInteger(std::int64_t value, bool wide)
{
    if (!wide && value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
        return Variant(std::int32_t(value));
    return Variant(value);
}

// The initial value of an array element.
Variant ZeroOf(VarTypeCode elementType)
{
    // The zero is whatever Empty converts to in the element type, such as 0 or an empty text, so
    // arrays and conversions agree on it. Arrays of Variant start with Empty elements.
    return elementType == varVariant ? Variant() : Variant().AsType(elementType);
}

}  // namespace

// Boolean is left out although it too keeps its value in integer_, so callers that accept it test
// for it separately.
bool IsIntegerKind(VarTypeCode t)
{
    return t == varSmallint || t == varInteger || t == varShortInt || t == varByte || t == varWord ||
           t == varLongWord || t == varInt64;
}

// Conversion helpers that read the private parts of a Variant.
class VariantAccess {
public:
    // The source type is named with Type(), so an array reports its element type too, as in "Array
    // of Integer".
    [[noreturn]] static void CastError(const Variant& v, VarTypeCode to)
    {
        throw EVariantError("Could not convert variant of type (" + VarTypeAsText(v.Type()) + ") into type (" +
                            VarTypeAsText(to) + ")");
    }

    // The value as a number of the arithmetic; texts are read as numbers.
    static Number ToNumber(const Variant& v)
    {
        switch (v.type_) {
        // Empty counts as the Int32 0, since the integer field keeps its default.
        case varEmpty: return {Num::Int32};
        case varBoolean: return {Num::Int32, v.integer_};
        // A LongWord can go beyond the signed 32-bit range, so it is classed with Int64.
        case varInt64: case varLongWord: return {Num::Int64, v.integer_};
        case varCurrency: return {Num::Currency, v.integer_};
        case varSingle: return {Num::Single, 0, v.real_};
        case varDouble: return {Num::Double, 0, v.real_};
        case varDate: return {Num::Date, 0, v.real_};
        case varFMTBcd: return {Num::Double, 0, BcdToDouble(*v.bcd_)};
        case varSQLTimeStamp: return {Num::Date, 0, SQLTimeStampToDateTime(*v.stamp_)};
        case varString: case varOleStr: {
            std::string text = v.ToString();
            std::int64_t i;
            // The readings are tried from exact to loose: a whole number first, so that large ones
            // keep all their digits, then a floating-point number, then a Boolean name. 3000000000
            // is beyond 2147483647 and so becomes an Int64.
            if (TryStrToInt64(text, i))
                return {i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()
                            ? Num::Int32 : Num::Int64, i};
            double d;
            if (TryStrToFloat(text, d))
                return {Num::Double, 0, d};
            if (auto b = BooleanText(text))
                return {Num::Int32, *b ? -1 : 0};
            CastError(v, varDouble);
        }
        default:
            // What remains besides the small integer kinds has no number: Null reports a failed
            // conversion, while arrays, dispatch references and other codes are an invalid
            // operation.
            if (IsIntegerKind(v.type_))
                return {Num::Int32, v.integer_};
            if (v.type_ == varNull)
                CastError(v, varDouble);
            InvalidOperation();
        }
    }
};

// --- construction and copying ---

namespace {

[[gnu::noinline]] VariantText* MakeOneCharacterTexts()
{
    // Raw storage for all 256 texts, each then constructed in place with its own character, so the
    // index of a text is its character code.
    auto* made = static_cast<VariantText*>(::operator new(256 * sizeof(VariantText)));
    for (int c = 0; c < 256; ++c) {
        const char character = char(c);
        VariantText* text = new (made + c) VariantText(std::string_view(&character, 1));
        // They last as long as the program: no meter counts them.
        if (text->meter)
            text->meter->Give(text->metered);
        text->meter = nullptr;
        // CopyHeld and Clear leave the count of a permanent text alone, and MutableText never
        // writes to one. That is what lets one object serve any number of values and threads.
        text->permanent = true;
    }
    return made;
}

// The texts of one character, made once and shared by every value that holds one: a script that
// reads a text a character at a time makes none. They are made apart, so that taking one stays a
// few instructions.
VariantText* OneCharacter(char value)
{
    static VariantText* const texts = MakeOneCharacterTexts();
    // The cast keeps the index in 0 to 255: where char is signed, the byte 0xE9 would otherwise be
    // -23 and point before the table.
    return texts + static_cast<unsigned char>(value);
}

}  // namespace

Variant::Variant(char value) : type_(varString), text_(OneCharacter(value)) {}
Variant::Variant(float value) : type_(varSingle), real_(value) {}
Variant::Variant(Currency value) : type_(varCurrency), integer_(value.scaled) {}
// A null pointer gives an empty text; without the test, building the string_view from it would be
// undefined.
Variant::Variant(const char* value) : type_(varString), text_(new VariantText(value ? value : "")) {}
Variant::Variant(std::string_view value)
    : type_(varString), text_(value.size() == 1 ? OneCharacter(value[0]) : new VariantText(value))
{
}
Variant::Variant(std::string value)
    : type_(varString), text_(value.size() == 1 ? OneCharacter(value[0]) : new VariantText(value))
{
}
Variant::Variant(std::u16string value) : type_(varOleStr), wide_(new std::u16string(std::move(value))) {}

// Built as a floating-point value and then retagged, as a date uses the same payload field, real_.
Variant Variant::FromDate(TDateTime value)
{
    Variant v(value);
    v.type_ = varDate;
    return v;
}

// Keeps the address as a plain Int64. The value does not own the object and does nothing to keep
// it alive; ToObject turns the number back into a pointer.
Variant Variant::FromObject(const void* object)
{
    return Variant(std::int64_t(reinterpret_cast<std::uintptr_t>(object)));
}

Variant Variant::FromDispatch(std::shared_ptr<IDispatch> dispatch)
{
    Variant v;
    // The type is set after the allocation: should new throw, v is still Empty and its destructor
    // has nothing to free. FromBcd and FromSQLTimeStamp keep the same order.
    v.dispatch_ = new std::shared_ptr<IDispatch>(std::move(dispatch));
    v.type_ = varDispatch;
    return v;
}

Variant Variant::FromBcd(const TBcd& value)
{
    Variant v;
    v.bcd_ = new TBcd(value);
    v.type_ = varFMTBcd;
    return v;
}

Variant Variant::FromSQLTimeStamp(const TSQLTimeStamp& value)
{
    Variant v;
    v.stamp_ = new TSQLTimeStamp(value);
    v.type_ = varSQLTimeStamp;
    return v;
}

// Converts along the path that keeps most digits. BCD and Currency go directly, texts and whole
// numbers through their decimal digits, and the rest through Double. A conversion error from the
// BCD functions is reported as a failed cast.
TBcd Variant::ToBcd() const
{
    RefuseDispatch();
    switch (type_) {
    case varFMTBcd: return *bcd_;
    case varCurrency: return CurrToBcd(Currency::FromScaled(integer_));
    case varString: case varOleStr:
        try {
            return StrToBcd(ToString());
        } catch (const EConvertError&) {
            VariantAccess::CastError(*this, varFMTBcd);
        }
    default:
        // Through text and not through Double, which holds 53 bits: 9007199254740993 would come
        // out one lower.
        if (IsIntegerKind(type_) || type_ == varBoolean)
            return StrToBcd(IntToStr(integer_));
        if (type_ == varNull || type_ == varArray)
            VariantAccess::CastError(*this, varFMTBcd);
        try {
            return DoubleToBcd(ToDouble());
        } catch (const EConvertError&) {
            VariantAccess::CastError(*this, varFMTBcd);
        }
    }
}

TSQLTimeStamp Variant::ToSQLTimeStamp() const
{
    if (type_ == varSQLTimeStamp)
        return *stamp_;
    const TDateTime value = ToDate();
    // Written as a negation so that NaN, for which both comparisons are false, is refused as well.
    // The upper limit leaves room for a time of day on the last date.
    if (!(value >= MinDateTime && value < MaxDateTime + 1))
        VariantAccess::CastError(*this, varSQLTimeStamp);
    return DateTimeToSQLTimeStamp(value);
}

std::shared_ptr<IDispatch> Variant::ToDispatch() const
{
    if (type_ != varDispatch)
        throw EVariantError("Invalid variant type conversion");
    return *dispatch_;
}

void Variant::RefuseDispatch() const
{
    if (type_ == varDispatch)
        throw EVariantError("Invalid variant type conversion");
}

// Gives up one hold on the array and frees it, with the nested arrays that lose their last hold,
// if nobody else has it. The queue is threaded through nextToFree in the arrays themselves, so
// freeing allocates nothing and can keep its noexcept.
void VarArrayData::Release(VarArrayData* data) noexcept
{
    if (!data->LastReference())
        return;
    // Each array's nested arrays are taken out of their elements, and queued when this was their last
    // holder, before the array goes, so its elements free nothing deeper.
    VarArrayData* pending = data;
    data->nextToFree = nullptr;
    while (pending) {
        VarArrayData* current = pending;
        pending = current->nextToFree;
        for (Variant& element : current->elements) {
            if (element.type_ != varArray)
                continue;
            VarArrayData* nested = element.array_;
            // The element's hold is dealt with here, so the element is made Empty by hand. Left as
            // an array, it would release the nested array a second time when the elements are
            // destroyed.
            element.type_ = varEmpty;
            element.integer_ = 0;
            if (nested->LastReference()) {
                nested->nextToFree = pending;
                pending = nested;
            }
        }
        delete current;
    }
}

// The unique_ptr frees the half-made copy, and through its destructor returns the metered bytes,
// if a later step throws. The bytes are taken before the elements are copied.
VarArrayData* VarArrayData::Copy(const VarArrayData& source)
{
    std::unique_ptr<VarArrayData> made(new VarArrayData());
    made->elementType = source.elementType;
    made->bounds = source.bounds;
    made->Meter(source.elements.size());
    made->elements = source.elements;
    return made.release();
}

// Completes a copy whose type code and payload bits already equal those of other, which is why it
// can count through its own text_ or array_. The counted kinds gain a holder; the kinds owned
// singly get a new object, as two values must not delete the same one.
void Variant::CopyHeld(const Variant& other)
{
    switch (type_) {
    case varDispatch: dispatch_ = new std::shared_ptr<IDispatch>(*other.dispatch_); break;
    case varString:
        // Relaxed order is enough for adding a holder, because the value being copied keeps the
        // text alive meanwhile. Giving up a hold needs the stronger order, so that the one who
        // deletes sees the writes of the others.
        if (!text_->permanent)
            text_->references.fetch_add(1, std::memory_order_relaxed);
        break;
    case varOleStr: wide_ = new std::u16string(*other.wide_); break;
    case varArray: array_->references.fetch_add(1, std::memory_order_relaxed); break;
    case varFMTBcd: bcd_ = new TBcd(*other.bcd_); break;
    case varSQLTimeStamp: stamp_ = new TSQLTimeStamp(*other.stamp_); break;
    default: break;
    }
}

// Gives up what the value holds, by count for texts and arrays and by delete for the rest, and
// leaves a proper Empty, so a second call does nothing.
void Variant::Clear() noexcept
{
    switch (type_) {
    case varString:
        // The only holder needs no count: nothing else can copy the text meanwhile.
        if (!text_->permanent && (text_->references.load(std::memory_order_acquire) == 1 ||
                                  text_->references.fetch_sub(1, std::memory_order_acq_rel) == 1))
            delete text_;
        break;
    case varOleStr: delete wide_; break;
    case varArray: VarArrayData::Release(array_); break;
    case varDispatch: delete dispatch_; break;
    case varFMTBcd: delete bcd_; break;
    case varSQLTimeStamp: delete stamp_; break;
    default: break;
    }
    type_ = varEmpty;
    integer_ = 0;
}

Variant& Variant::AssignHeld(const Variant& other)
{
    if (this != &other) {
        // The copy is made before this value lets go of its content, because other may be an
        // element of the very array this value holds and would disappear with it. A failing copy
        // also leaves this value as it was.
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The public type code of an array: the array flag joined with the element type. Reads array_
// unchecked, so the value must be an array.
VarTypeCode Variant::ArrayType() const
{
    return VarTypeCode(varArray | array_->elementType);
}

const VarArrayData& Variant::Array() const
{
    if (type_ != varArray)
        throw EVariantError("Variant is not an array");
    return *array_;
}

// To be called before any change to the elements or bounds. It throws when the value is no array
// and otherwise returns a body that this value alone holds.
VarArrayData& Variant::OwnArray()
{
    Array();
    if (array_->references.load(std::memory_order_acquire) != 1) {
        // The other holders keep the elements as they were.
        VarArrayData* own = VarArrayData::Copy(*array_);
        VarArrayData::Release(array_);
        array_ = own;
    }
    return *array_;
}

// --- conversions ---

std::int64_t Variant::ConvertToInt64() const
{
    RefuseDispatch();
    if (type_ == varNull || type_ == varArray)
        VariantAccess::CastError(*this, varInt64);
    Number n = VariantAccess::ToNumber(*this);
    switch (n.kind) {
    case Num::Int32: case Num::Int64: return n.integer;
    case Num::Currency: {
        // Division truncates towards zero and the remainder takes the sign of the amount. 2.5 is
        // 25000: whole 2 is even, so it stays 2. 3.5 gives whole 3 and rest 5000, so 4; -3.5 gives
        // -3 and -5000, so -4.
        std::int64_t whole = n.integer / 10000, rest = n.integer % 10000;
        if (rest > 5000 || (rest == 5000 && whole % 2 != 0))
            ++whole;
        else if (rest < -5000 || (rest == -5000 && whole % 2 != 0))
            --whole;
        return whole;
    }
    default: {
        double rounded = std::nearbyint(n.real);
        // The range is tested before the cast, which is undefined for values an Int64 cannot hold.
        // The negated form also catches NaN.
        if (!(std::fabs(rounded) < 9223372036854775808.0))
            Overflow();
        return std::int64_t(rounded);
    }
    }
}

std::int32_t Variant::ToInteger() const
{
    std::int64_t value = ToInt64();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Overflow();
    return std::int32_t(value);
}

double Variant::ToDouble() const
{
    RefuseDispatch();
    if (type_ == varNull || type_ == varArray)
        VariantAccess::CastError(*this, varDouble);
    return VariantAccess::ToNumber(*this).AsDouble();
}

Currency Variant::ToCurrency() const
{
    RefuseDispatch();
    if (type_ == varCurrency)
        return Currency::FromScaled(integer_);
    // A BCD goes straight to Currency; the way through Double below could lose digits that a
    // Currency can still hold.
    if (type_ == varFMTBcd) {
        try {
            return BcdToCurr(*bcd_);
        } catch (const EConvertError&) {
            Overflow();
        }
    }
    if (type_ == varNull || type_ == varArray)
        VariantAccess::CastError(*this, varCurrency);
    try {
        return Currency::FromDouble(ToDouble());
    } catch (const EConvertError&) {
        Overflow();
    }
}

TDateTime Variant::ToDate() const
{
    RefuseDispatch();
    if (IsText(type_)) {
        TDateTime value;
        if (TryStrToDateTime(ToString(), value, DefaultFormatSettings()))
            return value;
        VariantAccess::CastError(*this, varDate);
    }
    if (type_ == varNull || type_ == varArray)
        VariantAccess::CastError(*this, varDate);
    return ToDouble();
}

bool Variant::ConvertToBoolean() const
{
    RefuseDispatch();
    if (IsText(type_))
        if (auto b = BooleanText(ToString()))
            return *b;
    if (type_ == varNull || type_ == varArray)
        VariantAccess::CastError(*this, varBoolean);
    return ToDouble() != 0;
}

std::string Variant::ToString() const
{
    RefuseDispatch();
    switch (type_) {
    case varEmpty: return "";
    case varBoolean: return integer_ ? "True" : "False";
    // Seven significant digits are what a Single carries; more would show the noise of its
    // widening to the double in real_.
    case varSingle: return FloatToStrF(real_, FloatFormat::General, 7, 0);
    case varDouble: return FloatToStr(real_);
    case varCurrency: return CurrToStr(Currency::FromScaled(integer_));
    case varDate: return DateTimeToStr(real_);
    case varFMTBcd: return BcdToStr(*bcd_);
    case varSQLTimeStamp: return DateTimeToStr(SQLTimeStampToDateTime(*stamp_));
    case varString: return std::string(text_->View());
    case varOleStr: return WideToAnsi(*wide_);
    // Integer kinds print their digits; what is left, such as Null and arrays, has no text and
    // throws. VarToStr is the call that gives an empty text for Null.
    default:
        if (IsIntegerKind(type_))
            return IntToStr(integer_);
        VariantAccess::CastError(*this, varString);
    }
}

std::u16string Variant::ToWideString() const
{
    return type_ == varOleStr ? *wide_ : AnsiToWide(ToString());
}

void* Variant::ToObject() const
{
    return reinterpret_cast<void*>(std::uintptr_t(ToInt64()));
}

Variant Variant::AsType(VarTypeCode type) const
{
    // Nothing to convert, so a plain copy does, which for a text is one more count. An array keeps
    // its element type outside type_, so it is not matched here.
    if (type == type_ && type_ != varArray)
        return *this;
    switch (type) {
    case varEmpty: return Variant();
    case varNull: return Null();
    case varVariant: return *this;
    default: break;
    }
    // Null converts to Empty, Null and Variant above and to nothing else.
    if (type_ == varNull)
        VariantAccess::CastError(*this, type);
    RefuseDispatch();
    // Range-checks a whole number and tags it with the requested type. The small integer kinds
    // share integer_, so the type code alone tells them apart. 300 as a Byte is outside 0 to 255
    // and overflows.
    auto ranged = [&](std::int64_t low, std::int64_t high) {
        std::int64_t value = ToInt64();
        if (value < low || value > high)
            Overflow();
        Variant v;
        v.type_ = type;
        v.integer_ = value;
        return v;
    };
    switch (type) {
    case varShortInt: return ranged(-128, 127);
    case varByte: return ranged(0, 255);
    case varSmallint: return ranged(-32768, 32767);
    case varWord: return ranged(0, 65535);
    case varInteger: return ranged(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    case varLongWord: return ranged(0, std::numeric_limits<std::uint32_t>::max());
    case varInt64: return Variant(ToInt64());
    case varSingle: return Variant(float(ToDouble()));
    case varDouble: return Variant(ToDouble());
    case varCurrency: return Variant(ToCurrency());
    case varDate: return FromDate(ToDate());
    case varBoolean: return Variant(ToBoolean());
    case varString: return Variant(ToString());
    case varOleStr: return Variant(ToWideString());
    case varFMTBcd: return FromBcd(ToBcd());
    case varSQLTimeStamp: return FromSQLTimeStamp(ToSQLTimeStamp());
    default: throw EVariantError("Invalid variant type");
    }
}

// --- arithmetic ---

namespace {

enum class Op { Add, Sub, Mul };

// Integer arithmetic that falls back to floating point on overflow.
Variant IntegerArithmetic(Op op, const Number& a, const Number& b)
{
    std::int64_t result;
    bool overflow = op == Op::Add   ? __builtin_add_overflow(a.integer, b.integer, &result)
                    : op == Op::Sub ? __builtin_sub_overflow(a.integer, b.integer, &result)
                                    : __builtin_mul_overflow(a.integer, b.integer, &result);
    if (overflow) {
        double x = a.AsDouble(), y = b.AsDouble();
        return Variant(op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y);
    }
    return FromInteger(result, a.kind == Num::Int64 || b.kind == Num::Int64);
}

Variant CurrencyArithmetic(Op op, const Number& a, const Number& b)
{
    // Brings a whole number to ten-thousandths, so that both operands have one scale. The 128-bit
    // type has room for the scaled values and for the product of two amounts, and the range is
    // tested once at the end.
    auto scaled = [](const Number& n) { return n.kind == Num::Currency ? __int128(n.integer) : __int128(n.integer) * 10000; };
    __int128 x = scaled(a), y = scaled(b), result;
    if (op == Op::Add) {
        result = x + y;
    } else if (op == Op::Sub) {
        result = x - y;
    } else {
        // One factor is whole: multiply by it directly; two amounts: rescale, halves to even.
        if (a.kind != Num::Currency || b.kind != Num::Currency) {
            result = (a.kind == Num::Currency ? x : y) * (a.kind == Num::Currency ? b.integer : a.integer);
        } else {
            // The product of two amounts carries the scale twice. 1.5 * 2.5 is 15000 * 25000 =
            // 375000000, which divided by 10000 gives 37500, or 3.75.
            __int128 product = x * y, whole = product / 10000, rest = product % 10000;
            if (rest > 5000 || (rest == 5000 && whole % 2 != 0))
                ++whole;
            else if (rest < -5000 || (rest == -5000 && whole % 2 != 0))
                --whole;
            result = whole;
        }
    }
    if (result > std::numeric_limits<std::int64_t>::max() || result < std::numeric_limits<std::int64_t>::min())
        Overflow();
    return Variant(Currency::FromScaled(std::int64_t(result)));
}

// Shared body of +, - and *. Arrays are refused before Null is looked at, and Null then makes the
// result Null.
Variant Arithmetic(Op op, const Variant& a, const Variant& b)
{
    if (a.IsArray() || b.IsArray())
        InvalidOperation();
    if (a.IsNull() || b.IsNull())
        return Variant::Null();
    if (op == Op::Add) {
        VarTypeCode ta = a.Type(), tb = b.Type();
        bool textA = IsText(ta) || ta == varEmpty, textB = IsText(tb) || tb == varEmpty;
        // Two texts, or a text and Empty, are joined: "1" + "2" is "12". A text with a number is
        // added as numbers, so "1" + 2 is 3, and two Empties give 0, for at least one real text is
        // needed here.
        if (textA && textB && (IsText(ta) || IsText(tb))) {
            // The result stays wide only if both sides are wide; otherwise both are joined as
            // narrow texts.
            if (ta == varOleStr && tb == varOleStr)
                return Variant(a.ToWideString() + b.ToWideString());
            std::string convertedA, convertedB;
            const std::string_view x = TextOf(a, convertedA), y = TextOf(b, convertedB);
            std::string joined;
            joined.reserve(x.size() + y.size());
            joined.append(x).append(y);
            return Variant(std::move(joined));
        }
    }
    Number x = VariantAccess::ToNumber(a), y = VariantAccess::ToNumber(b);
    // Relies on the order of the enumerators in Num: the larger kind can represent the smaller in
    // the sense of the arithmetic, and the tests below run up that order.
    Num kind = std::max(x.kind, y.kind);
    if (kind <= Num::Int64)
        return IntegerArithmetic(op, x, y);
    if (kind == Num::Currency)
        return CurrencyArithmetic(op, x, y);
    double p = x.AsDouble(), q = y.AsDouble();
    double result = op == Op::Add ? p + q : op == Op::Sub ? p - q : p * q;
    if (kind == Num::Date) {
        // A date moved by a number stays a date; the distance between two dates is a number.
        bool bothDates = x.kind == Num::Date && y.kind == Num::Date;
        if (op != Op::Mul && !bothDates)
            return Variant::FromDate(result);
        return Variant(result);
    }
    // Single survives only between two Singles; mixed with a whole number or a Currency the result
    // is a Double.
    if (kind == Num::Single && x.kind == y.kind)
        return Variant(float(result));
    return Variant(result);
}

// The operands of div, mod, shifts and bitwise logic as 64-bit integers; 'wide' when either is Int64.
struct IntegerPair {
    std::int64_t a, b;
    bool wide;
};

IntegerPair Integers(const Variant& a, const Variant& b)
{
    if (a.IsArray() || b.IsArray())
        InvalidOperation();
    // Only the type Int64 itself makes the pair wide. Texts and floating-point operands are
    // rounded by ToInt64 and count as narrow.
    return {a.ToInt64(), b.ToInt64(), VarType(a) == varInt64 || VarType(b) == varInt64};
}

template <typename F>
Variant Logic(const Variant& a, const Variant& b, F op)
{
    if (a.IsNull() || b.IsNull())
        return Variant::Null();
    // Two Booleans stay Boolean: each becomes 0 or 1, and the result is true if the bitwise
    // outcome is not 0. A Boolean with another type is worked on as an integer.
    if (VarType(a) == varBoolean && VarType(b) == varBoolean)
        return Variant(op(std::int64_t(a.ToBoolean()), std::int64_t(b.ToBoolean())) != 0);
    IntegerPair p = Integers(a, b);
    return FromInteger(op(p.a, p.b), p.wide);
}

}  // namespace

Variant operator+(const Variant& a, const Variant& b)
{
    return Arithmetic(Op::Add, a, b);
}

Variant operator-(const Variant& a, const Variant& b)
{
    return Arithmetic(Op::Sub, a, b);
}

Variant operator*(const Variant& a, const Variant& b)
{
    return Arithmetic(Op::Mul, a, b);
}

// Gives a Double whatever the operand types are, so 7 / 2 is 3.5; IntDiv is the whole-number
// division. An Empty divisor counts as 0 and is refused.
Variant operator/(const Variant& a, const Variant& b)
{
    if (a.IsArray() || b.IsArray())
        InvalidOperation();
    if (a.IsNull() || b.IsNull())
        return Variant::Null();
    double divisor = b.ToDouble();
    if (divisor == 0)
        DivisionByZero();
    return Variant(a.ToDouble() / divisor);
}

Variant IntDiv(const Variant& a, const Variant& b)
{
    if (a.IsNull() || b.IsNull())
        return Variant::Null();
    IntegerPair p = Integers(a, b);
    if (p.b == 0)
        DivisionByZero();
    // The lowest Int64 has no positive counterpart, so this one quotient does not fit and the
    // processor's division could trap. Other quotients truncate towards zero: -7 div 2 is -3.
    if (p.b == -1 && p.a == std::numeric_limits<std::int64_t>::min())
        Overflow();
    return FromInteger(p.a / p.b, p.wide);
}

Variant operator%(const Variant& a, const Variant& b)
{
    if (a.IsNull() || b.IsNull())
        return Variant::Null();
    IntegerPair p = Integers(a, b);
    if (p.b == 0)
        DivisionByZero();
    // Any number leaves 0 when divided by -1. Answering without dividing avoids the overflow for
    // the lowest Int64. The sign follows the dividend: -7 mod 2 is -1.
    return FromInteger(p.b == -1 ? 0 : p.a % p.b, p.wide);
}

Variant operator&(const Variant& a, const Variant& b)
{
    return Logic(a, b, [](std::int64_t x, std::int64_t y) { return x & y; });
}

Variant operator|(const Variant& a, const Variant& b)
{
    return Logic(a, b, [](std::int64_t x, std::int64_t y) { return x | y; });
}

Variant operator^(const Variant& a, const Variant& b)
{
    return Logic(a, b, [](std::int64_t x, std::int64_t y) { return x ^ y; });
}

// Shifts unsigned bits, so moving into or out of the sign bit is well defined. The mask keeps the
// count below the width, as a larger one would be undefined: a narrow 1 << 33 shifts by 33 & 31 =
// 1 and gives 2.
Variant operator<<(const Variant& a, const Variant& b)
{
    if (a.IsNull() || b.IsNull())
        return Variant::Null();
    IntegerPair p = Integers(a, b);
    if (p.wide)
        return Variant(std::int64_t(std::uint64_t(p.a) << (p.b & 63)));
    return Variant(std::int32_t(std::uint32_t(p.a) << (p.b & 31)));
}

// Zeros come in from the left, also for negative numbers: a narrow -8 >> 1 is 2147483644, not -4.
// The width matters therefore, as the same -8 as an Int64 gives a far larger number.
Variant operator>>(const Variant& a, const Variant& b)
{
    if (a.IsNull() || b.IsNull())
        return Variant::Null();
    IntegerPair p = Integers(a, b);
    if (p.wide)
        return Variant(std::int64_t(std::uint64_t(p.a) >> (p.b & 63)));
    return Variant(std::int32_t(std::uint32_t(p.a) >> (p.b & 31)));
}

Variant operator-(const Variant& a)
{
    if (a.IsNull())
        return Variant::Null();
    // Subtraction from 0 brings the rules of Arithmetic with it: a text is read as a number, a
    // date stays a date, and the lowest Int32 turns into a positive Int64.
    return Variant(0) - a;
}

Variant operator~(const Variant& a)
{
    if (a.IsNull())
        return Variant::Null();
    if (a.IsArray())
        InvalidOperation();
    // Booleans, and texts that name one, are negated logically; everything else flips the bits of
    // its whole number, so ~5 is -6.
    if (VarType(a) == varBoolean || (IsText(VarType(a)) && BooleanText(a.ToString())))
        return Variant(!a.ToBoolean());
    return FromInteger(~a.ToInt64(), VarType(a) == varInt64);
}

// Returns -1, 0 or 1. The checks run from the special pairs to the general one, and numbers are
// compared as Double only when no exact comparison applies.
int VarCompare(const Variant& a, const Variant& b)
{
    if (a.IsArray() || b.IsArray())
        InvalidOperation();
    // Null equals Null and sorts before any other value: Null against 5 gives 0 - 1 = -1.
    if (a.IsNull() || b.IsNull())
        return int(!a.IsNull()) - int(!b.IsNull());
    VarTypeCode ta = a.Type(), tb = b.Type();
    bool textA = IsText(ta) || ta == varEmpty, textB = IsText(tb) || tb == varEmpty;
    // Empty compares as an empty text when the other side is a text or Empty. Against a number it
    // falls through to ToNumber and counts as 0.
    if (textA && textB) {
        std::string convertedA, convertedB;
        int c = AnsiCompareStr(TextOf(a, convertedA), TextOf(b, convertedB));
        return (c > 0) - (c < 0);
    }
    if (ta == varBoolean && tb == varBoolean)
        return int(a.ToBoolean()) - int(b.ToBoolean());
    if (ta == varFMTBcd || tb == varFMTBcd) {
        // BCDs, whole numbers and Currency are compared digit for digit. With any other partner
        // the BCD goes on to the comparison as Double.
        if ((ta == varFMTBcd || IsIntegerKind(ta) || ta == varCurrency) && (tb == varFMTBcd || IsIntegerKind(tb) || tb == varCurrency))
            return BcdCompare(a.ToBcd(), b.ToBcd());
    }
    if (ta == varSQLTimeStamp && tb == varSQLTimeStamp)
        return SQLTimeStampCompare(a.ToSQLTimeStamp(), b.ToSQLTimeStamp());
    Number x = VariantAccess::ToNumber(a), y = VariantAccess::ToNumber(b);
    if (x.kind <= Num::Int64 && y.kind <= Num::Int64)
        return (x.integer > y.integer) - (x.integer < y.integer);
    // Both amounts have the same scale, so their scaled integers compare exactly.
    if (x.kind == Num::Currency && y.kind == Num::Currency)
        return (x.integer > y.integer) - (x.integer < y.integer);
    double p = x.AsDouble(), q = y.AsDouble();
    return (p > q) - (p < q);
}

// --- free functions ---

VarTypeCode VarType(const Variant& v)
{
    return v.Type();
}

bool VarIsNull(const Variant& v)
{
    return v.IsNull();
}

bool VarIsEmpty(const Variant& v)
{
    return v.IsEmpty();
}

bool VarIsArray(const Variant& v)
{
    return v.IsArray();
}

std::string VarToStr(const Variant& v)
{
    return v.IsNull() ? std::string() : v.ToString();
}

Variant VarAsType(const Variant& v, VarTypeCode type)
{
    return v.AsType(type);
}

std::string VarTypeAsText(VarTypeCode type)
{
    static const struct {
        VarTypeCode type;
        const char* name;
    } kNames[] = {
        {varEmpty, "Empty"},       {varNull, "Null"},         {varSmallint, "Smallint"}, {varInteger, "Integer"},
        {varSingle, "Single"},     {varDouble, "Double"},     {varCurrency, "Currency"}, {varDate, "Date"},
        {varOleStr, "OleStr"},     {varDispatch, "Dispatch"}, {varError, "Error"},       {varBoolean, "Boolean"},
        {varVariant, "Variant"},   {varUnknown, "Unknown"},   {varShortInt, "ShortInt"}, {varByte, "Byte"},
        {varWord, "Word"},         {varLongWord, "LongWord"}, {varInt64, "Int64"},       {varString, "String"},
        {varFMTBcd, "FMTBcd"},     {varSQLTimeStamp, "SQLTimeStamp"},
    };
    // The array flag is reported as a prefix and masked away for the search, so an array of
    // Integer reads "Array of Integer". A code that is not in the table reads "Unknown".
    std::string prefix = (type & varArray) != 0 ? "Array of " : "";
    for (const auto& entry : kNames)
        if (entry.type == (type & varTypeMask))
            return prefix + entry.name;
    return prefix + "Unknown";
}

// --- arrays ---

bool Variant::AppendTextGrowing(std::string_view piece)
{
    // A value that is not a String is reported with false and left unchanged, so the caller can
    // join it another way; InsertText and EraseText throw instead.
    if (type_ != varString)
        return false;
    MutableText();
    text_->Append(piece);
    return true;
}

void Variant::InsertText(std::size_t at, std::string_view piece)
{
    MutableText();
    // A place beyond the end appends. The size is read after MutableText, which may have put
    // another text in text_.
    text_->Insert(std::min(at, text_->size), piece);
}

void Variant::EraseText(std::size_t at, std::size_t count)
{
    MutableText();
    at = std::min(at, text_->size);
    // The count is cut to what follows the place, which keeps the range rule of
    // VariantText::Erase: erasing 10 bytes at 3 in a text of 5 removes 2.
    text_->Erase(at, std::min(count, text_->size - at));
}

// Gives writable access to the text, replacing a shared or permanent one by a copy first. The span
// is good until the text next grows or is let go, and a copy of the Variant made while it is in
// use shares the same bytes.
std::span<char> Variant::MutableText()
{
    if (type_ != varString)
        VariantAccess::CastError(*this, varString);
    if (text_->permanent || text_->references.load(std::memory_order_acquire) != 1) {
        // The copies keep the text as it was.
        auto* own = new VariantText(text_->View());
        // Another holder may have let go since the count was read, so this may turn out to be the
        // last hold after all, and the old text is then freed here.
        if (!text_->permanent && text_->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete text_;
        text_ = own;
    }
    return {text_->data, text_->size};
}

Variant Variant::GetElement(std::span<const int> indices) const
{
    const VarArrayData& data = Array();
    return data.elements[data.Offset(indices)];
}

void Variant::SetElement(std::span<const int> indices, const Variant& value)
{
    // A bad index or a value that is no array throws here, before a shared array is copied for
    // nothing.
    const size_t offset = Array().Offset(indices);
    // Converted before the array is made this value's own: a failed conversion changes nothing.
    Variant converted = value.AsType(array_->elementType);
    // If value is this very array, converted holds a further reference, so OwnArray makes a copy
    // and the element refers to the old body. The array thus never contains itself, which counting
    // could not free.
    OwnArray().elements[offset] = std::move(converted);
}

// Takes the bounds as low, high pairs, one per dimension. The unique_ptr owns the body until the
// Variant takes it over, so a throw on the way leaks nothing.
Variant VarArrayCreate(std::span<const int> bounds, VarTypeCode elementType)
{
    if (bounds.empty() || bounds.size() % 2 != 0)
        throw EVariantError("Error creating variant or safe array");
    if (!IsUsableElementType(elementType))
        throw EVariantError("Invalid variant type");
    std::unique_ptr<VarArrayData> data(new VarArrayData());
    data->elementType = elementType;
    size_t count = 1;
    for (size_t k = 0; k < bounds.size(); k += 2) {
        // A high bound one below the low one is allowed and makes a dimension of length 0: 0..-1
        // is an empty array, while 0..-2 is an error.
        if (bounds[k + 1] < bounds[k] - 1)
            throw EVariantError("Error creating variant or safe array");
        data->bounds.emplace_back(bounds[k], bounds[k + 1]);
        count *= size_t(bounds[k + 1] - bounds[k] + 1);
    }
    if (count > (std::size_t(1) << 28))
        throw EOutOfResources("Error creating variant or safe array: too many elements");
    data->Meter(count);
    // The elements are copies of one zero value, so text elements begin by sharing one empty text
    // and part from it when they are changed.
    data->elements.assign(count, ZeroOf(elementType));
    Variant v;
    v.type_ = varArray;
    v.array_ = data.release();
    return v;
}

Variant VarArrayCreate(std::initializer_list<int> bounds, VarTypeCode elementType)
{
    return VarArrayCreate(std::span(bounds.begin(), bounds.size()), elementType);
}

Variant VarArrayOf(std::initializer_list<Variant> values)
{
    // An empty list gives the bounds 0..-1 and so an array without elements. The array has no
    // other holder yet, so the assignments below copy nothing but the values.
    Variant array = VarArrayCreate({0, int(values.size()) - 1}, varVariant);
    int i = 0;
    for (const Variant& value : values)
        array.SetElement({i++}, value);
    return array;
}

std::span<Variant> VarArrayElements(Variant& v)
{
    if (v.Type() != (varArray | varVariant))
        throw EVariantError("Variant is not an array of Variants");
    // The elements of all dimensions in storage order, first index fastest. The array is made this
    // value's own now, not at each write: a copy of v made while the span is in use would see the
    // later writes, and a redimension ends the span.
    return v.OwnArray().elements;
}

std::span<const Variant> VarArrayElements(const Variant& v)
{
    if (v.Type() != (varArray | varVariant))
        throw EVariantError("Variant is not an array of Variants");
    return v.array_->elements;
}

int VarArrayDimCount(const Variant& v)
{
    return v.IsArray() ? int(v.array_->bounds.size()) : 0;
}

int VarArrayLowBound(const Variant& v, int dim)
{
    // Array() throws for a value that is no array; dimensions count from 1.
    const VarArrayData& data = v.Array();
    if (dim < 1 || dim > int(data.bounds.size()))
        throw EVariantError("Variant or safe array index out of bounds");
    return data.bounds[size_t(dim - 1)].first;
}

int VarArrayHighBound(const Variant& v, int dim)
{
    const VarArrayData& data = v.Array();
    if (dim < 1 || dim > int(data.bounds.size()))
        throw EVariantError("Variant or safe array index out of bounds");
    return data.bounds[size_t(dim - 1)].second;
}

// Moves the high bound of the last dimension, keeping the elements that still fit. Other holders
// of the array keep their old size, since OwnArray comes first.
void VarArrayRedim(Variant& v, int highBound)
{
    VarArrayData& data = v.OwnArray();
    auto& last = data.bounds.back();
    if (highBound < last.first - 1)
        throw EVariantError("Variant or safe array index out of bounds");
    // The last index varies slowest, so the kept elements stay where they are.
    size_t slice = 1;
    for (size_t k = 0; k + 1 < data.bounds.size(); ++k)
        slice *= size_t(data.bounds[k].second - data.bounds[k].first + 1);
    Variant zero = ZeroOf(data.elementType);
    // With bounds 0..2 and 0..3 and a new high bound of 5, a slice is 3 elements and the count 3 *
    // 6 = 18. The 12 old ones stay in front and 6 zeros follow.
    const size_t count = slice * size_t(highBound - last.first + 1);
    data.Meter(count);
    last.second = highBound;
    data.elements.resize(count, zero);
}

std::vector<FormatArg> VarArrayToFormatArgs(const Variant& args)
{
    // Walks the first dimension and holds the others at their low bounds, so a one-dimensional
    // array is passed on whole.
    int low = VarArrayLowBound(args, 1), high = VarArrayHighBound(args, 1);
    std::vector<int> index(size_t(VarArrayDimCount(args)));
    for (int k = 1; k < int(index.size()); ++k)
        index[size_t(k)] = VarArrayLowBound(args, k + 1);
    std::vector<FormatArg> out;
    for (int i = low; i <= high; ++i) {
        index[0] = i;
        Variant element = args.GetElement(index);
        VarTypeCode type = element.Type();
        // LongWord goes with Int64, because ToInteger would overflow for values above 2147483647.
        if (type == varInt64 || type == varLongWord)
            out.emplace_back(element.ToInt64());
        else if (IsIntegerKind(type))
            out.emplace_back(element.ToInteger());
        else if (type == varSingle || type == varDouble || type == varCurrency || type == varDate)
            out.emplace_back(element.ToDouble());
        else if (IsText(type))
            out.emplace_back(element.ToString());
        else if (type == varBoolean)
            out.emplace_back(element.ToBoolean());
        else
            out.emplace_back(0);
    }
    return out;
}

std::string Format(std::string_view format, const Variant& args)
{
    // The list has to live until the inner Format returns, as the span only points into it.
    std::vector<FormatArg> list = VarArrayToFormatArgs(args);
    return Format(format, std::span<const FormatArg>(list));
}

}  // namespace rtl

// Variant comparison, the tagged variant format with its damaged inputs, and the value types: their
// order, their streams and their registry.

#include "editors/values/clDataStorage.h"
#include "editors/values/clVariants.h"

#include "platform/classes/Persistent.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace editorstest {
namespace {

using editors::TclValueTypeClass;

TEST(CompareVariants, EmptyNullArraysAndStrictEquality)
{
    using rtl::Variant;
    // Empty sorts before Null, and Null before a value. A string sorts before a number here, an
    // array after a plain value, and of two arrays with the same beginning the shorter comes
    // first.
    const struct {
        Variant first, second;
        int result;
    } cases[] = {
        {Variant(), Variant::Null(), -1},
        {Variant(), Variant(), 0},
        {Variant::Null(), Variant(5), -1},
        {Variant(5), Variant::Null(), 1},
        {Variant::Null(), Variant::Null(), 0},
        {Variant(2), Variant(10), -1},
        {Variant("b"), Variant("a"), 1},
        {Variant("x"), Variant(1), -1},
        {rtl::VarArrayOf({1, 2}), rtl::VarArrayOf({1, 2, 3}), -1},
        {rtl::VarArrayOf({1, 3}), rtl::VarArrayOf({1, 2}), 1},
        {rtl::VarArrayOf({1, 2}), rtl::VarArrayOf({1, 2}), 0},
        {rtl::VarArrayOf({1}), Variant(1), 1},
        {Variant(1), rtl::VarArrayOf({1}), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editors::clCompareVariants(c.first, c.second), c.result) << VarToStr(c.first) << " / " << VarToStr(c.second);
    // Strict equality still matches a Boolean with its text "True" but not with the number -1,
    // which the loose comparison accepts.
    EXPECT_TRUE(editors::clVariantsEqualStrict(Variant(true), Variant("True")));
    EXPECT_FALSE(editors::clVariantsEqualStrict(Variant(true), Variant(-1)));
    EXPECT_TRUE(editors::clVariantsEqual(Variant(true), Variant(-1)));
    EXPECT_TRUE(editors::clIsNumberVariant(Variant::FromBcd(rtl::StrToBcd("1"))));
    EXPECT_TRUE(editors::clIsDateVarType(rtl::varSQLTimeStamp));
    // An empty string counts as blank, but an unassigned variant does not.
    EXPECT_TRUE(editors::clIsBlankVariant(Variant("")));
    EXPECT_FALSE(editors::clIsBlankVariant(Variant()));
}

std::string Tagged(const rtl::Variant& value)
{
    // The first byte of the result is the type code, which the tests below read with [0].
    rtl::TStringStream stream;
    editors::clWriteTaggedVariant(stream, value);
    return stream.DataString();
}

TEST(TaggedVariant, SmallestCodesAndRoundTrips)
{
    // These values sit at or past the edges of the sizes: 127 is the last to fit a signed byte,
    // 128 needs two bytes, 40000 exceeds 32767 and so needs four, and 2^31 is one more than a
    // 32-bit integer holds.
    EXPECT_EQ(Tagged(rtl::Variant(127))[0], 2);
    EXPECT_EQ(Tagged(rtl::Variant(128))[0], 3);
    EXPECT_EQ(Tagged(rtl::Variant(40000))[0], 4);
    EXPECT_EQ(Tagged(rtl::Variant(std::int64_t(1) << 31))[0], 19);
    // Code 6 keeps the length in one byte, so 255 characters is its limit; one more moves the
    // string to code 12 with a four-byte length.
    EXPECT_EQ(Tagged(rtl::Variant(std::string(255, 'x')))[0], 6);
    EXPECT_EQ(Tagged(rtl::Variant(std::string(256, 'x')))[0], 12);

    // The locale is fixed before the table is built, because decimals pass through text here.
    rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    // The type read back follows the code, not the type written: an unsigned 70000 returns as
    // varInteger, and a BCD number, which travels as text under code 6, returns as a string. A
    // Boolean has its value in the code itself, 8 for false and 9 for true.
    const struct {
        rtl::Variant value;
        int code;
        rtl::VarTypeCode readAs;
    } cases[] = {
        {rtl::Variant::Null(), 0, rtl::varNull},
        {rtl::VarArrayOf({1, "two", rtl::VarArrayOf({3.5})}), 1, rtl::VarTypeCode(rtl::varArray | rtl::varVariant)},
        {rtl::Variant(std::int8_t(-5)), 2, rtl::varShortInt},
        {rtl::Variant(std::int16_t(-300)), 3, rtl::varSmallint},
        {rtl::Variant(std::uint32_t(70000)), 4, rtl::varInteger},
        {rtl::Variant(0.1), 5, rtl::varDouble},
        {rtl::Variant("short"), 6, rtl::varString},
        {rtl::Variant(false), 8, rtl::varBoolean},
        {rtl::Variant(true), 9, rtl::varBoolean},
        {rtl::Variant(std::string(300, 'y')), 12, rtl::varString},
        {rtl::Variant(), 13, rtl::varEmpty},
        {rtl::Variant(1.5f), 15, rtl::varSingle},
        {rtl::Variant(rtl::Currency::FromScaled(-12345)), 16, rtl::varCurrency},
        {rtl::Variant::FromDate(39488.5), 17, rtl::varDate},
        {rtl::Variant(std::u16string(u"wide \u20AC")), 18, rtl::varOleStr},
        {rtl::Variant(std::int64_t(-1) << 40), 19, rtl::varInt64},
        {rtl::Variant::FromBcd(rtl::StrToBcd("12.25")), 6, rtl::varString},
    };
    for (const auto& c : cases) {
        rtl::TStringStream stream(Tagged(c.value));
        EXPECT_EQ(std::uint8_t(stream.DataString()[0]), c.code) << c.code;
        const rtl::Variant back = editors::clReadTaggedVariant(stream);
        EXPECT_EQ(back.Type(), c.readAs) << c.code;
        EXPECT_EQ(editors::clCompareVariants(back, c.value), 0) << c.code;
        // The reader must stop exactly at the end of the value, since nested array elements and
        // later values are read from where it stops.
        EXPECT_EQ(stream.Position(), stream.Size()) << c.code;
    }
    // A time stamp travels as a date.
    const rtl::Variant stamp = rtl::Variant::FromDate(39488.5).AsType(rtl::varSQLTimeStamp);
    EXPECT_EQ(Tagged(stamp), Tagged(rtl::Variant::FromDate(39488.5)));
    rtl::SetLocaleSource(nullptr);
}

TEST(TaggedVariant, DamagedInputIsAReadError)
{
    std::string deep;
    // One level is three bytes: array code 1, then the element count as a tagged value of its own,
    // code 2 with value 1. The next level is that single element.
    for (int i = 0; i < editors::MaxTaggedArrayDepth + 1; ++i)
        deep += std::string("\x01\x02\x01", 3);
    // The innermost element is a Null, code 0. That makes the nesting complete, so the depth limit
    // is what must refuse it.
    deep += '\0';
    // Lengths are passed explicitly because a zero byte would end a plain literal, and "ab" stands
    // apart so that its letters are not taken as hex digits of the escape before it. The rows hold
    // values cut short, codes 7 and 14, and counts that are negative or huge. The wide string
    // claims 0x40000000 characters; at two bytes each that is 2^31 bytes, one more than a signed
    // 32-bit size can hold.
    const std::string cases[] = {
        "",
        std::string("\x04\x01\x02", 3),
        std::string("\x07", 1),
        std::string("\x0E", 1),
        std::string("\x01\x02\xFF", 3),
        std::string("\x01\x04\x00\x00\x00\x40", 6),
        std::string("\x0C\xFF\xFF\xFF\xFF", 5),
        std::string("\x0C\x64\x00\x00\x00" "ab", 7),
        std::string("\x06\x05" "ab", 4),
        std::string("\x12\x00\x00\x00\x40", 5),
        std::string("\x01\x13\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 10),
        deep,
    };
    for (const std::string& bytes : cases) {
        rtl::TStringStream stream(bytes);
        // A plain try block is used because the message is checked along with the type. An
        // exception of another type, such as a failed allocation for a claimed size, would escape
        // and fail the test.
        try {
            editors::clReadTaggedVariant(stream);
            ADD_FAILURE() << "read " << bytes.size() << " bytes";
        } catch (const rtl::EReadError& error) {
            EXPECT_EQ(error.Message(), "Stream read error");
        }
    }
}

TEST(TaggedVariant, AnUnwritableValueWritesNothing)
{
    // The bounds come in pairs, so this is a two-by-two array, which the format cannot hold.
    const rtl::Variant square = rtl::VarArrayCreate({0, 1, 0, 1}, rtl::varVariant);
    // In the second value the bad array follows a good element, so the writer must find it before
    // the code, the count or the 1 has reached the stream.
    for (const rtl::Variant& value : {square, rtl::VarArrayOf({1, square})}) {
        rtl::TStringStream stream("kept");
        // Writing starts at the end, so stray bytes would show up after "kept".
        stream.Seek(0, rtl::SeekOrigin::End);
        try {
            editors::clWriteTaggedVariant(stream, value);
            ADD_FAILURE() << "wrote a two-dimensional array";
        } catch (const rtl::EWriteError& error) {
            EXPECT_EQ(error.Message(), "Stream write error");
        }
        EXPECT_EQ(stream.DataString(), "kept");
    }
}

// A value buffer of one class, released at the end.
class Buffer {
public:
    // The bytes start at zero, and a buffer that was never stored into stands for no value; the
    // string checks further down load one as Null.
    explicit Buffer(TclValueTypeClass type) : type_(type), bytes_(size_t(type->BufferSize()) + 1, 0) {}
    // Releasing goes through the value class, so buffers live inside a test body and are gone
    // before TearDown finalizes the storage.
    ~Buffer() { type_->ReleaseBuffer(Data()); }
    void* Data() { return bytes_.data(); }

private:
    TclValueTypeClass type_;
    std::vector<std::uint8_t> bytes_;
};

class ValueTypes : public testing::Test {
protected:
    void SetUp() override
    {
        rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
        // This fills the registry that the tests below walk by index. TearDown undoes the two
        // steps in reverse order.
        editors::detail::InitializeDataStorage();
    }
    void TearDown() override
    {
        editors::detail::FinalizeDataStorage();
        rtl::SetLocaleSource(nullptr);
    }
};

TEST_F(ValueTypes, RegistryAndCaptions)
{
    const char* captions[] = {"String", "WideString", "Smallint", "Integer", "Word", "Boolean", "Float",
                              "Currency", "DateTime", "LargeInt", "FMTBcd", "SQLTimeStamp", "Variant", "Object"};
    // An assertion that stops the test is needed here, because the loop below indexes fourteen
    // entries.
    ASSERT_EQ(editors::clValueTypeClassList().Count(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(editors::clValueTypeClassList().Item(i)->TypeCaption(), captions[i]);
    // Registering a class a second time must not add a second entry.
    editors::clValueTypeClassList().Register(editors::TclStringValueType::Class());
    EXPECT_EQ(editors::clValueTypeClassList().Count(), 14);
}

TEST_F(ValueTypes, EveryClassStreamsItsValueAndTextBackEqual)
{
    // The samples are keyed by caption and lean towards the limits: the lowest 32-bit integer, the
    // highest Word, and a BCD number with more digits than a double or a 64-bit integer can keep.
    // The lowest integer is written as a subtraction because 2147483648 does not fit an int.
    const std::map<std::string, rtl::Variant> samples = {
        {"String", rtl::Variant("text")},
        {"WideString", rtl::Variant(std::u16string(u"wide"))},
        {"Smallint", rtl::Variant(-1234)},
        {"Integer", rtl::Variant(-2147483647 - 1)},
        {"Word", rtl::Variant(65535)},
        {"Boolean", rtl::Variant(true)},
        {"Float", rtl::Variant(0.1)},
        {"Currency", rtl::Variant(rtl::Currency::FromScaled(123456789))},
        {"DateTime", rtl::Variant::FromDate(39488.25)},
        {"LargeInt", rtl::Variant(std::int64_t(-1) << 50)},
        {"FMTBcd", rtl::Variant::FromBcd(rtl::StrToBcd("-123456789012345678901234.5"))},
        {"SQLTimeStamp", rtl::Variant::FromDate(39488.5).AsType(rtl::varSQLTimeStamp)},
        {"Variant", rtl::VarArrayOf({1, "a"})},
    };
    for (int i = 0; i < editors::clValueTypeClassList().Count(); ++i) {
        TclValueTypeClass type = editors::clValueTypeClassList().Item(i);
        const auto sample = samples.find(type->TypeCaption());
        // A class without a sample is passed over, so a newly registered class needs its own row
        // above to be tested.
        if (sample == samples.end())
            continue;   // an object does not travel
        Buffer written(type), read(type);
        type->StoreValue(written.Data(), sample->second);
        rtl::TStringStream stream;
        type->StreamOutValue(written.Data(), stream);
        // Writing leaves the position at the end, so the stream is rewound before reading.
        stream.SetPosition(0);
        type->StreamInValue(read.Data(), stream);
        EXPECT_EQ(type->CompareBuffers(written.Data(), read.Data()), 0) << type->TypeCaption();
        EXPECT_EQ(stream.Position(), stream.Size()) << type->TypeCaption();

        editors::TclTextHolder holder, back;
        // The display text is kept in a holder apart from the value, so it can be any string;
        // using the caption makes it differ between the classes.
        type->StoreText(holder, "shown " + type->TypeCaption());
        rtl::TStringStream texts;
        type->StreamOutText(holder, texts);
        texts.SetPosition(0);
        type->StreamInText(back, texts);
        std::string text;
        type->HolderText(back, text);
        EXPECT_EQ(text, "shown " + type->TypeCaption());
    }
}

TEST_F(ValueTypes, DamagedStreamsKeepTheBuffer)
{
    for (int i = 0; i < editors::clValueTypeClassList().Count(); ++i) {
        TclValueTypeClass type = editors::clValueTypeClassList().Item(i);
        if (type == editors::TclObjectValueType::Class())
            continue;
        Buffer buffer(type), other(type);
        // The buffer holds 7 while the damaged bytes come from 8, so a partly applied read could
        // change what is loaded afterwards.
        type->StoreValue(buffer.Data(), rtl::Variant(7));
        type->StoreValue(other.Data(), rtl::Variant(8));
        rtl::TStringStream written;
        type->StreamOutValue(other.Data(), written);
        rtl::Variant before;
        // The value is loaded back instead of being compared with 7, since a class may keep it in
        // its own type, as Boolean does.
        type->LoadValue(buffer.Data(), before);
        // The other value's stream without its last byte, and a tagged text longer than what follows.
        for (const std::string& bytes : {written.DataString().substr(0, written.DataString().size() - 1),
                                         std::string("\x0C\xFF\xFF\xFF\x7F", 5)}) {
            rtl::TStringStream damaged(bytes);
            // For the classes that stay, the five bytes must run short: the Variant class reads
            // code 12 and a length of 0x7FFFFFFF with nothing after it, and a fixed-size class
            // with more than four bytes may lack its last ones. Text classes stay whatever their
            // buffer size, because their characters follow a length in the stream.
            if (bytes.size() == 5 && type->BufferSize() <= 4 && !type->HoldsText())
                continue;   // five bytes hold a whole value of a small class
            EXPECT_THROW(type->StreamInValue(buffer.Data(), damaged), rtl::EReadError) << type->TypeCaption();
            rtl::Variant after;
            type->LoadValue(buffer.Data(), after);
            // A failed read must leave the old value loadable, so a class has to read completely
            // before it replaces what the buffer holds.
            EXPECT_EQ(editors::clCompareVariants(before, after), 0) << type->TypeCaption();
        }
    }
}

TEST_F(ValueTypes, ComparisonsAndTheirOverflowCases)
{
    // Both operands pass through StoreValue, so a case also covers the conversion to the class's
    // own type, such as the text "0.5" to a BCD number.
    const auto compare = [](TclValueTypeClass type, const rtl::Variant& a, const rtl::Variant& b) {
        Buffer first(type), second(type);
        type->StoreValue(first.Data(), a);
        type->StoreValue(second.Data(), b);
        return type->CompareBuffers(first.Data(), second.Data());
    };
    // Subtracting would overflow in this case and the next: -2147483648 - 1 does not fit an int,
    // so the Integer class must return just the sign.
    EXPECT_EQ(compare(editors::TclIntegerValueType::Class(), -2147483647 - 1, 1), -1);
    EXPECT_EQ(compare(editors::TclIntegerValueType::Class(), 2147483647, -2), 1);
    // Smallint and Word do return the plain difference, 5 - 2 = 3 here, which always fits an int.
    // Callers should therefore test the sign and not expect -1 or 1.
    EXPECT_EQ(compare(editors::TclSmallintValueType::Class(), 5, 2), 3);
    EXPECT_EQ(compare(editors::TclWordValueType::Class(), 0, 65535), -65535);
    EXPECT_EQ(compare(editors::TclBooleanValueType::Class(), false, true), -1);
    // The difference of these two needs more than 32 bits, so cutting it down to an int could lose
    // the sign.
    EXPECT_EQ(compare(editors::TclLargeIntValueType::Class(), std::int64_t(1) << 40, -1), 1);
    // Compared as digit strings after the point, 25 would beat 5; the values must decide.
    EXPECT_EQ(compare(editors::TclFMTBcdValueType::Class(), rtl::Variant("0.5"), rtl::Variant("0.25")), 1);
    // 0xE4 is negative as a signed char, yet it must sort after "a".
    EXPECT_EQ(compare(editors::TclStringValueType::Class(), "a", "\xE4"), -1);

    rtl::TSQLTimeStamp early = rtl::DateTimeToSQLTimeStamp(39488);
    rtl::TSQLTimeStamp late = early;
    // The early stamp falls on midnight, so its fraction is 0. In unsigned arithmetic 0 -
    // 0xFFFFFFFF wraps to 1, which would put the later stamp first.
    late.Fractions = 0xFFFFFFFFu;
    EXPECT_EQ(compare(editors::TclSQLTimeStampValueType::Class(), rtl::Variant::FromSQLTimeStamp(early),
                      rtl::Variant::FromSQLTimeStamp(late)), -1);
    late = early;
    // The day is February 10, so adding three months still gives a valid date. A month that
    // differs returns its difference, 2 - 5 = -3.
    late.Month += 3;
    EXPECT_EQ(compare(editors::TclSQLTimeStampValueType::Class(), rtl::Variant::FromSQLTimeStamp(early),
                      rtl::Variant::FromSQLTimeStamp(late)), -3);

    // Objects by their addresses: the difference of two addresses does not fit an integer.
    TclValueTypeClass objects = editors::TclObjectValueType::Class();
    Buffer low(objects), high(objects);
    auto* a = new classes::TObject();
    auto* b = new classes::TObject();
    // The allocator may hand out addresses in either order, so the pair is sorted to make the
    // expected sign fixed.
    if (std::uintptr_t(a) > std::uintptr_t(b))
        std::swap(a, b);
    objects->StoreValue(low.Data(), rtl::Variant::FromObject(a));
    objects->StoreValue(high.Data(), rtl::Variant::FromObject(b));
    EXPECT_EQ(objects->CompareBuffers(low.Data(), high.Data()), -1);
    rtl::Variant loaded;
    objects->LoadValue(low.Data(), loaded);
    EXPECT_EQ(loaded.ToObject(), a);

    // No string sorts before the empty one.
    TclValueTypeClass strings = editors::TclStringValueType::Class();
    // Nothing is stored into the first buffer, so it stays without a string, while the second gets
    // a real empty one. The two must remain distinct: the first loads as Null.
    Buffer none(strings), empty(strings);
    strings->StoreValue(empty.Data(), "");
    EXPECT_EQ(strings->CompareBuffers(none.Data(), empty.Data()), -1);
    EXPECT_EQ(strings->CompareBuffers(none.Data(), none.Data()), 0);
    rtl::Variant nothing;
    strings->LoadValue(none.Data(), nothing);
    EXPECT_TRUE(nothing.IsNull());
}

TEST_F(ValueTypes, AcceptingAndDefaultTexts)
{
    rtl::Variant number("12");
    // AcceptsValue converts its argument in place, so the text "12" comes back as an integer.
    EXPECT_TRUE(editors::TclIntegerValueType::Class()->AcceptsValue(number));
    EXPECT_EQ(number.Type(), rtl::varInteger);
    rtl::Variant word("x");
    EXPECT_FALSE(editors::TclIntegerValueType::Class()->AcceptsValue(word));
    rtl::Variant null = rtl::Variant::Null();
    // Null is accepted by a numeric class, although the text "x" was refused.
    EXPECT_TRUE(editors::TclFloatValueType::Class()->AcceptsValue(null));
    rtl::Variant anything("x");
    EXPECT_TRUE(editors::TclVariantValueType::Class()->AcceptsValue(anything));

    const auto text = [](TclValueTypeClass type, const rtl::Variant& value) {
        Buffer buffer(type);
        type->StoreValue(buffer.Data(), value);
        std::string shown;
        type->DefaultText(buffer.Data(), shown);
        return shown;
    };
    // The expected texts follow the United States locale set in SetUp, including the date order
    // and the PM mark.
    EXPECT_EQ(text(editors::TclBooleanValueType::Class(), true), "True");
    EXPECT_EQ(text(editors::TclDateTimeValueType::Class(), rtl::Variant::FromDate(39488.5)), "2/10/2008 12:00:00 PM");
    // The text is made from the stored number, not from the input, so the trailing zero of "-0.50"
    // is gone.
    EXPECT_EQ(text(editors::TclFMTBcdValueType::Class(), rtl::Variant("-0.50")), "-0.5");
    // The highest Word must print unsigned; read as a signed 16-bit number it would show -1.
    EXPECT_EQ(text(editors::TclWordValueType::Class(), 65535), "65535");
}

}  // namespace
}  // namespace editorstest

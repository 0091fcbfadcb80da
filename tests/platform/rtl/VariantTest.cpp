/*
 * Pins down how variants behave through their public interface: kind codes, operators, comparison,
 * conversion, arrays, text editing and use as format arguments. The table-driven tests check the
 * kind of a result apart from its value, because equality works across kinds and would hide a
 * wrong one. The later tests turn to storage: copies share texts and arrays until one changes,
 * which is checked by comparing character addresses, by metering memory and by running several
 * threads. Tests that need a locale set one, as it affects how numbers, dates and money are
 * written and read.
 */
#include "platform/rtl/Variant.h"

#include "platform/rtl/VariantMeter.h"

#include "LocaleFixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using rtl::Variant;

TEST(Variant, KindCodes)
{
    // The codes are written as plain numbers, so a changed constant fails here instead of changing
    // both sides at once. Array codes add 8192 to the element kind: 8195 is 8192 + 3 for integers,
    // 8204 is 8192 + 12 for variants.
    const struct {
        Variant value;
        rtl::VarTypeCode type;
    } cases[] = {
        {Variant(), 0},
        {Variant::Null(), 1},
        {Variant(std::int16_t(1)), 2},
        {Variant(1), 3},
        {Variant(1.5f), 4},
        {Variant(1.5), 5},
        {Variant(rtl::Currency::FromScaled(1)), 6},
        {Variant::FromDate(1), 7},
        {Variant(std::u16string(u"w")), 8},
        {Variant(true), 11},
        {Variant(std::int8_t(1)), 16},
        {Variant(std::uint8_t(1)), 17},
        {Variant(std::uint16_t(1)), 18},
        {Variant(std::uint32_t(1)), 19},
        {Variant(std::int64_t(1)), 20},
        {Variant("s"), 256},
        {Variant('c'), 256},
        {rtl::VarArrayCreate({0, 4}, rtl::varVariant), 8204},
        {rtl::VarArrayCreate({0, 1}, rtl::varInteger), 8195},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtl::VarType(c.value), c.type);
    EXPECT_EQ(rtl::varStrArg, 72);
    EXPECT_EQ(rtl::varAny, 257);
    // The mask keeps the low twelve bits and so strips the array flag: 8204 & 4095 is 12.
    EXPECT_EQ(rtl::varTypeMask, 4095);
    EXPECT_EQ(rtl::varByRef, 16384);
    EXPECT_TRUE(rtl::VarIsNull(Variant::Null()));
    EXPECT_TRUE(rtl::VarIsEmpty(Variant()));
    // A zero is a value, so it is not Empty, even though an Empty value compares equal to 0.
    EXPECT_FALSE(rtl::VarIsEmpty(Variant(0)));
    int object = 0;
    // An object reference reports the plain 64-bit integer kind, so its kind code cannot tell it
    // from a number; only the address survives the round trip.
    Variant reference = Variant::FromObject(&object);
    EXPECT_EQ(rtl::VarType(reference), rtl::varInt64);
    EXPECT_EQ(reference.ToObject(), &object);
}

TEST(Variant, OperationTable)
{
    const double day = rtl::EncodeDate(2024, 5, 7);
    // Some rows tell close rules apart. -7 div 2 gives -3, cut towards zero, where rounding down
    // would give -4. -16 shr 28 works on the 32-bit pattern FFFFFFF0 and fills with zeros, giving
    // 15, where a sign-keeping shift would give -1. Integer overflow widens to Int64, and Int64
    // overflow to Double. Currency is scaled by 10000, so 15000 * 15000 must be scaled back once
    // to 22500, which is 2.25.
    const struct {
        const char* what;
        Variant result;
        Variant expected;
        rtl::VarTypeCode type;
    } cases[] = {
        {"7 / 2", Variant(7) / Variant(2), 3.5, rtl::varDouble},
        {"7 div 2", IntDiv(Variant(7), Variant(2)), 3, rtl::varInteger},
        {"-7 div 2", IntDiv(Variant(-7), Variant(2)), -3, rtl::varInteger},
        {"7 mod 2", Variant(7) % Variant(2), 1, rtl::varInteger},
        {"6 and 3", Variant(6) & Variant(3), 2, rtl::varInteger},
        {"6 or 3", Variant(6) | Variant(3), 7, rtl::varInteger},
        {"6 xor 3", Variant(6) ^ Variant(3), 5, rtl::varInteger},
        {"1 shl 4", Variant(1) << Variant(4), 16, rtl::varInteger},
        {"-16 shr 28", Variant(-16) >> Variant(28), 15, rtl::varInteger},
        {"'1' + 2", Variant("1") + Variant(2), 3, rtl::varInteger},
        {"'1' + '2'", Variant("1") + Variant("2"), "12", rtl::varString},
        {"'3' * '4'", Variant("3") * Variant("4"), 12, rtl::varInteger},
        {"1 + 1.5", Variant(1) + Variant(1.5), 2.5, rtl::varDouble},
        {"Empty + 1", Variant() + Variant(1), 1, rtl::varInteger},
        {"Empty + 'a'", Variant() + Variant("a"), "a", rtl::varString},
        {"True and False", Variant(true) & Variant(false), false, rtl::varBoolean},
        {"True or False", Variant(true) | Variant(false), true, rtl::varBoolean},
        {"not True", ~Variant(true), false, rtl::varBoolean},
        {"not 0", ~Variant(0), -1, rtl::varInteger},
        {"-5", -Variant(5), -5, rtl::varInteger},
        {"MaxInt + 1", Variant(std::numeric_limits<std::int32_t>::max()) + Variant(1), std::int64_t(2147483648),
         rtl::varInt64},
        {"MaxInt64 + 1", Variant(std::numeric_limits<std::int64_t>::max()) + Variant(1), 9223372036854775808.0,
         rtl::varDouble},
        {"1.5 currency + 1", Variant(rtl::Currency::FromScaled(15000)) + Variant(1),
         rtl::Currency::FromScaled(25000), rtl::varCurrency},
        {"1.5 currency * 1.5 currency", Variant(rtl::Currency::FromScaled(15000)) * Variant(rtl::Currency::FromScaled(15000)),
         rtl::Currency::FromScaled(22500), rtl::varCurrency},
        {"date + 1", Variant::FromDate(day) + Variant(1), day + 1, rtl::varDate},
        {"date - date", Variant::FromDate(day + 3) - Variant::FromDate(day), 3.0, rtl::varDouble},
        {"single + single", Variant(1.5f) + Variant(1.5f), 3.0f, rtl::varSingle},
    };
    for (const auto& c : cases) {
        // The kind needs a check of its own: 3 and 3.0 compare equal, so the value check below
        // would accept a result of the wrong kind.
        EXPECT_EQ(rtl::VarType(c.result), c.type) << c.what;
        EXPECT_TRUE(c.result == c.expected) << c.what << ": " << rtl::VarToStr(c.result);
    }
}

TEST(Variant, NullPropagatesAndBadOperandsRaise)
{
    // Null wins before the other operand is looked at: Null / 0 is Null and no division by zero,
    // and Null * 'a' does not fail on the text.
    for (const Variant& result : {Variant::Null() + Variant(1), Variant(1) - Variant::Null(), Variant::Null() * Variant("a"),
                                  Variant::Null() / Variant(0), IntDiv(Variant::Null(), Variant(1)),
                                  Variant(6) & Variant::Null(), ~Variant::Null(), -Variant::Null()})
        EXPECT_TRUE(rtl::VarIsNull(result));

    // Made once and handed to each case as an argument, because lambdas stored as plain function
    // pointers cannot capture it.
    Variant array = rtl::VarArrayCreate({0, 1}, rtl::varInteger);
    const struct {
        const char* what;
        // The operation is kept as a function and not as a result, since it throws and so has to
        // run inside the try block below.
        Variant (*op)(const Variant&);
        // With nullptr only the exception type is checked, not its text.
        const char* message;
    } cases[] = {
        {"'abc' + 1", [](const Variant&) { return Variant("abc") + Variant(1); },
         "Could not convert variant of type (String) into type (Double)"},
        {"'a' * 'b'", [](const Variant&) { return Variant("a") * Variant("b"); }, nullptr},
        {"1 / 0", [](const Variant&) { return Variant(1) / Variant(0); }, "Division by zero"},
        {"1 div 0", [](const Variant&) { return IntDiv(Variant(1), Variant(0)); }, "Division by zero"},
        {"1 mod 0", [](const Variant&) { return Variant(1) % Variant(0); }, "Division by zero"},
        {"array + 1", [](const Variant& a) { return a + Variant(1); }, "Invalid variant operation"},
        {"Null as integer", [](const Variant&) { return Variant(Variant::Null().ToInteger()); }, nullptr},
        {"1e10 as integer", [](const Variant&) { return Variant(Variant(1e10).ToInteger()); }, "Variant overflow"},
        {"300 as byte", [](const Variant&) { return Variant(300).AsType(rtl::varByte); }, "Variant overflow"},
        {"Null as string", [](const Variant&) { return Variant(Variant::Null().ToString()); }, nullptr},
        {"array as string", [](const Variant& a) { return Variant(a.ToString()); }, nullptr},
    };
    for (const auto& c : cases) {
        try {
            c.op(array);
            // Reached only when the operation returned. The failure is recorded without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << c.what;
        } catch (const rtl::EVariantError& e) {
            if (c.message != nullptr) {
                EXPECT_EQ(e.Message(), c.message) << c.what;
            }
        }
    }
}

TEST(Variant, ComparisonAcrossKinds)
{
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_TRUE(Variant("10") > Variant(9));        // a text against a number compares as a number
    EXPECT_TRUE(Variant("10") < Variant("9"));      // two texts compare as texts
    EXPECT_TRUE(Variant("abc") == Variant("abc"));
    EXPECT_TRUE(Variant("abc") < Variant("abd"));
    EXPECT_TRUE(Variant::Null() == Variant::Null());
    EXPECT_FALSE(Variant::Null() == Variant(0));
    // Null ranks below even a negative number, and it equals only Null in these checks, not 0.
    EXPECT_TRUE(Variant::Null() < Variant(-1000));
    // Empty takes the neutral value of the other side's kind, 0 against a number and '' against a
    // text.
    EXPECT_TRUE(Variant() == Variant(0));
    EXPECT_TRUE(Variant() == Variant(""));
    // True counts as -1 against a number, yet false still sorts before true. Comparing two
    // booleans by those numbers would turn the order round, as -1 is less than 0.
    EXPECT_TRUE(Variant(true) == Variant(-1));
    EXPECT_TRUE(Variant(false) < Variant(true));
    EXPECT_TRUE(Variant(rtl::Currency::FromScaled(25000)) > Variant(2));
    // These differ by one just above 2^53, where a double can no longer hold each integer.
    // Compared as doubles both would become 9007199254740992 and be equal.
    EXPECT_TRUE(Variant(std::int64_t(9007199254740993)) > Variant(std::int64_t(9007199254740992)));
    // A text against a number must convert to a number; one that cannot raises instead of
    // comparing unequal.
    EXPECT_THROW((void)(Variant("abc") == Variant(1)), rtl::EVariantError);
}

class VariantText : public rtl_test::LocaleTest {};
// Runs each test of the suite once per locale; the expected texts are adapted through Local and
// German.
INSTANTIATE_TEST_SUITE_P(Locales, VariantText,
                         testing::Values(rtl_test::Locale::UnitedStates, rtl_test::Locale::Germany),
                         rtl_test::LocaleName);

TEST_P(VariantText, ConversionsUseTheLocale)
{
    EXPECT_EQ(rtl::VarToStr(Variant::Null()), "");
    EXPECT_EQ(rtl::VarToStr(Variant(true)), "True");
    EXPECT_EQ(rtl::VarToStr(Variant(1.5)), Local("1.5"));
    // The single 0.1f widened to a double is about 0.10000000149, so the text has to be made with
    // the precision of a single.
    EXPECT_EQ(rtl::VarToStr(Variant(0.1f)), Local("0.1"));
    EXPECT_EQ(rtl::VarToStr(Variant(rtl::Currency::FromScaled(12345))), Local("1.2345"));
    EXPECT_EQ(rtl::VarToStr(Variant::FromDate(rtl::EncodeDate(2024, 5, 7))), German() ? "07.05.2024" : "5/7/2024");
    EXPECT_EQ(rtl::VarToStr(Variant(std::u16string(u"wide"))), "wide");
    EXPECT_EQ(Variant(Local("2.5")).ToDouble(), 2.5);
    EXPECT_EQ((Variant(Local("2.5")) * Variant(2)).ToDouble(), 5.0);
    EXPECT_EQ(Variant(Local("2.5")).ToInteger(), 2);   // halves to even
    // Together with 2.5 going to 2 this shows rounding to even: rounding halves up would give 3
    // and 4, cutting off 2 and 3.
    EXPECT_EQ(Variant(3.5).ToInteger(), 4);
    EXPECT_EQ(Variant(rtl::Currency::FromScaled(25000)).ToInteger(), 2);
    EXPECT_EQ(Variant(" 12").ToInteger(), 12);
    EXPECT_TRUE(Variant("true").ToBoolean());
    EXPECT_FALSE(Variant("0").ToBoolean());
    // The same day is spelled month first in one locale and day first in the other, so reading has
    // to follow the locale as writing does.
    EXPECT_EQ(Variant(German() ? "07.05.2024" : "5/7/2024").ToDate(), rtl::EncodeDate(2024, 5, 7));

    const struct {
        Variant from;
        rtl::VarTypeCode to;
        Variant expected;
    } casts[] = {
        {Variant(42), rtl::varString, "42"},
        {Variant("123"), rtl::varSmallint, 123},
        {Variant(0), rtl::varBoolean, false},
        {Variant(1.5), rtl::varCurrency, rtl::Currency::FromScaled(15000)},
        {Variant("x"), rtl::varOleStr, std::u16string(u"x")},
        {Variant(1), rtl::varNull, Variant::Null()},
    };
    for (const auto& c : casts) {
        Variant result = rtl::VarAsType(c.from, c.to);
        // The kind is checked first because 42 and '42' compare equal; a cast that changed nothing
        // would pass the value check alone.
        EXPECT_EQ(rtl::VarType(result), c.to);
        EXPECT_TRUE(result == c.expected) << rtl::VarToStr(result);
    }
    // The way to Null is one-sided: the table turns 1 into Null, but Null does not turn into an
    // integer.
    EXPECT_THROW(rtl::VarAsType(Variant::Null(), rtl::varInteger), rtl::EVariantError);
    EXPECT_THROW(rtl::VarAsType(Variant(1), rtl::varDispatch), rtl::EVariantError);
}

TEST(VariantArray, BoundsElementsAndRedim)
{
    // Bounds come as low and high pairs, both included, so {0, 4} is one dimension of 4 - 0 + 1 =
    // 5 elements. Dimensions are numbered from 1.
    Variant list = rtl::VarArrayCreate({0, 4}, rtl::varVariant);
    EXPECT_EQ(rtl::VarArrayDimCount(list), 1);
    EXPECT_EQ(rtl::VarArrayHighBound(list, 1) - rtl::VarArrayLowBound(list, 1) + 1, 5);
    // Elements of a variant array start Empty, while those of a typed array start as the zero or
    // empty text of their kind.
    EXPECT_TRUE(rtl::VarIsEmpty(list.GetElement({3})));
    list.SetElement({3}, Variant("x"));
    EXPECT_EQ(rtl::VarType(list.GetElement({3})), rtl::varString);

    // Two dimensions, 1..2 by 1..3, which makes six integers.
    Variant grid = rtl::VarArrayCreate({1, 2, 1, 3}, rtl::varInteger);
    grid.SetElement({2, 3}, Variant("7"));   // stored converted to the element kind
    grid.SetElement({1, 1}, Variant(1));
    EXPECT_EQ(rtl::VarType(grid.GetElement({2, 3})), rtl::varInteger);
    EXPECT_EQ(grid.GetElement({2, 3}).ToInteger(), 7);
    EXPECT_EQ(grid.GetElement({2, 2}).ToInteger(), 0);
    // Redim moves only the high bound of the last dimension, here from 3 to 5. Elements keep their
    // values under the same indexes, and the new ones start at 0.
    rtl::VarArrayRedim(grid, 5);
    EXPECT_EQ(rtl::VarArrayHighBound(grid, 2), 5);
    EXPECT_EQ(grid.GetElement({2, 3}).ToInteger(), 7);
    EXPECT_EQ(grid.GetElement({1, 1}).ToInteger(), 1);
    EXPECT_EQ(grid.GetElement({2, 5}).ToInteger(), 0);
    // Shrinking to 1..2 by 1..1 drops what lies outside: {1, 1} stays, {2, 3} is now out of
    // bounds.
    rtl::VarArrayRedim(grid, 1);
    EXPECT_EQ(grid.GetElement({1, 1}).ToInteger(), 1);
    EXPECT_THROW(grid.GetElement({2, 3}), rtl::EVariantError);

    // Three dimensions of 2, 3 and 2 elements; low bounds may be negative or above zero.
    Variant cube = rtl::VarArrayCreate({0, 1, -1, 1, 5, 6}, rtl::varString);
    EXPECT_EQ(rtl::VarArrayDimCount(cube), 3);
    EXPECT_EQ(rtl::VarArrayLowBound(cube, 2), -1);
    EXPECT_EQ(cube.GetElement({1, -1, 6}).ToString(), "");
    cube.SetElement({1, 0, 5}, Variant(2.5));
    Variant copy = cube;
    copy.SetElement({1, 0, 5}, Variant("changed"));
    // Checks two things at once: the double was stored as text, and the change made through the
    // copy did not reach this array.
    EXPECT_EQ(cube.GetElement({1, 0, 5}).ToString(), "2.5");

    // The ways to fail, one by one: a value that does not convert to the element kind, an index
    // out of range, too few indexes, a dimension the array does not have, an odd number of bounds,
    // and an element kind arrays do not take.
    EXPECT_THROW(grid.SetElement({1, 1}, Variant("x")), rtl::EVariantError);
    EXPECT_THROW(grid.GetElement({3, 1}), rtl::EVariantError);
    EXPECT_THROW(grid.GetElement({1}), rtl::EVariantError);
    EXPECT_THROW(rtl::VarArrayLowBound(grid, 3), rtl::EVariantError);
    EXPECT_THROW(rtl::VarArrayCreate({0, 1, 2}, rtl::varInteger), rtl::EVariantError);
    EXPECT_THROW(rtl::VarArrayCreate({0, 1}, rtl::varDispatch), rtl::EVariantError);
    // Caught by hand because the message is checked as well as the type.
    try {
        Variant(1).GetElement({0});
        FAIL();
    } catch (const rtl::EVariantError& e) {
        EXPECT_EQ(e.Message(), "Variant is not an array");
    }
}

TEST(Variant, ValuesHeldByPointerAreCopiedAndMovedWhole)
{
    static_assert(sizeof(Variant) <= 24, "a Variant is a tag and one word");
    Variant text(std::string(100, 'a'));
    Variant copy = text;
    // Assigning another kind has to let go of the copy's hold on the text without touching the
    // other holder.
    copy = Variant(std::u16string(u"wide"));
    EXPECT_EQ(text.ToString(), std::string(100, 'a')) << "the copy had a string of its own";
    Variant array = rtl::VarArrayOf({1, "two", 3.5});
    Variant arrayCopy = array;
    arrayCopy.SetElement({1}, Variant("changed"));
    EXPECT_EQ(array.GetElement({1}).ToString(), "two") << "a copied array is another array";
    // Through the reference, source and target are one object. An assignment that released the old
    // array before taking hold of the new one would lose the elements.
    const Variant& alias = array;
    array = alias;
    EXPECT_EQ(array.GetElement({2}).ToDouble(), 3.5) << "assigned to itself, an array stays";
    Variant moved = std::move(array);
    EXPECT_TRUE(array.IsEmpty());  // NOLINT: the moved-from value is left Empty on purpose
    EXPECT_EQ(moved.GetElement({0}).ToInteger(), 1);
    // The target still holds an array here, which is replaced by a value of another kind.
    moved = text;
    EXPECT_EQ(moved.Type(), rtl::varString);
    EXPECT_EQ(moved.ToString(), text.ToString());
}

// Copies of a text share its characters, whatever its length; the one that changes them gets its own
// first, and the others keep what they held.
TEST(Variant, TextsAreSharedUntilOneChanges)
{
    const Variant text(std::string(1000, 'a'));
    Variant copy = text;
    // The text goes into an array and out again, and even so its characters are not copied.
    Variant element = rtl::VarArrayOf({text}).GetElement({0});
    // Equal addresses prove the sharing; equal contents would also hold for separate copies.
    EXPECT_EQ(copy.TextView().data(), text.TextView().data());
    EXPECT_EQ(element.TextView().data(), text.TextView().data());
    copy.AppendText("b");
    // MutableText hands out characters that can be written, so the value must have its own by the
    // time it returns; otherwise the write would show in text.
    element.MutableText()[0] = 'c';
    EXPECT_EQ(text.ToString(), std::string(1000, 'a'));
    EXPECT_EQ(copy.ToString(), std::string(1000, 'a') + "b");
    EXPECT_EQ(element.ToString(), "c" + std::string(999, 'a'));
    // Once it is the only holder, a value changes its text in place.
    const char* own = copy.TextView().data();
    // The address was taken after the append had given copy its own characters. An unchanged
    // address shows that no second copy was made.
    copy.MutableText()[0] = 'd';
    EXPECT_EQ(copy.TextView().data(), own);
    EXPECT_THROW(Variant(1).MutableText(), rtl::EVariantError);
    // Texts of one character are shared by every value that holds one, and changed as any other.
    Variant x('x');
    const Variant alsoX(std::string_view("x"));
    // The characters of 'x' are shared beyond the copies made here, so a value holding one must
    // take its own before it grows.
    x.AppendText("y");
    EXPECT_EQ(x.ToString(), "xy");
    EXPECT_EQ(alsoX.ToString(), "x");
    EXPECT_TRUE(Variant('x') == alsoX);
    Variant z('z');
    z.MutableText()[0] = 'w';
    EXPECT_EQ(z.ToString(), "w");
    // A new 'z' made after the change would read 'w' had the write gone into the shared character.
    EXPECT_EQ(Variant('z').ToString(), "z") << "a change of one character reaches no other value";
}

// A text built a piece at a time has room for more; the room of a text its copies share is not theirs
// to fill, whichever copy grows.
TEST(Variant, TextsWithRoomStaySharedUntilOneGrows)
{
    struct Case {
        const char* name;
        bool growTheCopy;
    };
    for (const Case& c : {Case{"the copy grows", true}, Case{"the original grows", false}}) {
        SCOPED_TRACE(c.name);
        Variant built(std::string("ab"));
        // Forty appends of one character leave a text of 42 that was grown step by step, the case
        // in which spare room may follow it.
        for (int i = 0; i < 40; ++i)
            built.AppendText("c");
        const std::string before = built.ToString();
        Variant copy = built;
        Variant& grown = c.growTheCopy ? copy : built;
        const Variant& kept = c.growTheCopy ? built : copy;
        // The first append meets a shared text and must leave it; the second grows the text that
        // grown now has to itself.
        grown.AppendText("d");
        grown.AppendText("e");
        EXPECT_EQ(kept.ToString(), before);
        // The length is checked too, as writing into shared room could lengthen the text of the
        // other holder.
        EXPECT_EQ(kept.TextView().size(), before.size());
        EXPECT_EQ(grown.ToString(), before + "de");
    }
}

// A text grows by pieces of itself (x := x + x, x := x + Copy(x, ...)), with room for them or not: the
// piece is read where it was, wherever the grown text comes to lie.
TEST(Variant, ATextGrowsByPiecesOfItself)
{
    struct Case {
        const char* name;
        std::size_t from, count;   // the piece within the text; count 0: up to its end
    };
    for (const Case& c : {Case{"the whole text", 0, 0}, Case{"its head", 0, 3}, Case{"its tail", 2, 0},
                          Case{"one character", 1, 1}}) {
        SCOPED_TRACE(c.name);
        Variant text(std::string("abcde"));
        std::string expected = "abcde";
        // Sixteen rounds carry the text through many sizes: taking itself whole it doubles each
        // time, from 5 to 327,680 characters, while one character a round takes it only to 21.
        for (int i = 0; i < 16; ++i) {
            // The view is taken anew each round, since an append may move the text and leave an
            // older view dangling.
            const std::string_view view = text.TextView();
            const std::string_view piece = view.substr(c.from, c.count ? c.count : std::string_view::npos);
            // Must come before the append: piece points into text and may no longer be valid
            // afterwards.
            expected += std::string(piece);
            text.AppendText(piece);
        }
        EXPECT_EQ(text.ToString(), expected);
    }
}

// A text changes in the middle as at its ends, by a piece of any text, itself included; copies that
// shared it keep what they held.
TEST(Variant, ATextTakesPiecesInAndOutAnywhere)
{
    struct Case {
        const char* name;
        std::size_t at;
        // The piece put in: taken from the text itself from this offset when set, else "XY".
        int fromItself;
        std::size_t cut;   // characters then taken out at the same place
        const char* expected;
    };
    // The hard rows take the piece from the text being changed. Across the place, 'bc' goes in at
    // 2 of 'abcde', so its 'b' lies before the gap and its 'c' moves with the tail; the result is
    // 'ab' + 'bc' + 'cde'. Reading the piece after the tail had moved would pick up wrong
    // characters.
    const Case cases[] = {
        {"at the end", 5, -1, 0, "abcdeXY"},
        {"at the start", 0, -1, 0, "XYabcde"},
        {"in the middle", 2, -1, 0, "abXYcde"},
        {"past the end, clipped", 99, -1, 0, "abcdeXY"},
        {"its own head, before the place", 3, 0, 0, "abcabde"},
        {"its own tail, after the place", 1, 3, 0, "adebcde"},
        {"across the place", 2, 1, 0, "abbccde"},
        {"put in and taken out again", 2, -1, 2, "abcde"},
        {"taken out past the end, clipped", 3, -1, 99, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool shared : {false, true}) {
            SCOPED_TRACE(shared ? "shared" : "held once");
            Variant text(std::string("abcde"));
            // Empty when not shared, which leaves text as the only holder.
            const Variant copy = shared ? text : Variant();
            const std::string piece = "XY";
            const std::string_view own = text.TextView();
            text.InsertText(c.at, c.fromItself < 0 ? std::string_view(piece) : own.substr(std::size_t(c.fromItself), 2));
            // After two characters went in, the text is 7 long, so a place of 99 becomes its end.
            // In the last row 'abcXYde' is cut from 3 on, and the count of 99 stops at the end.
            text.EraseText(std::min<std::size_t>(c.at, 7), c.cut);
            EXPECT_EQ(text.ToString(), c.expected);
            if (shared) {
                EXPECT_EQ(copy.ToString(), "abcde");
            }
        }
    }
    Variant text(std::string("abc"));
    // Taking everything out leaves an empty text, still a text that can be edited, and putting
    // nothing into it is allowed.
    text.EraseText(0, 3);
    EXPECT_EQ(text.ToString(), "");
    text.InsertText(0, "");
    EXPECT_EQ(text.ToString(), "");
    EXPECT_THROW(Variant(1).InsertText(0, "x"), rtl::EVariantError);
    EXPECT_THROW(Variant(1).EraseText(0, 1), rtl::EVariantError);
}

// Copies of an array share it, however deep the arrays nested in it, until one of them changes it: a
// nest of a hundred thousand levels is copied many times over within a budget one deep copy would pass,
// each copy stays whole, a change reaches no other copy, and all of it goes back when the copies go.
TEST(VariantArray, CopiesShareANestUntilOneChanges)
{
    constexpr int Depth = 100000;
    // The budget is 16,777,216, about 167 for each level of the nest.
    rtl::OwnedVariantMeter meter = rtl::MakeVariantMeter(std::uint64_t(1) << 24);
    // Held in an optional so that metering can be ended by hand before the last check reads the
    // meter.
    std::optional<rtl::ScopedVariantMeter> metered(std::in_place, *meter);
    // The innermost array has one element and each outer one has two; the walk below knows the end
    // by that high bound of 0.
    Variant nest = rtl::VarArrayCreate({0, 0}, rtl::varVariant);
    for (int level = 1; level < Depth; ++level) {
        Variant outer = rtl::VarArrayCreate({0, 1}, rtl::varVariant);
        // Moved in, not copied, so each level adds just its own array.
        rtl::VarArrayElements(outer)[0] = std::move(nest);
        nest = std::move(outer);
    }
    const std::uint64_t made = meter->Used();
    std::vector<Variant> copies(50, nest);
    // Each copy writes its own index into element 1. That takes a new outermost array of two
    // elements, while element 0 still leads to the shared levels.
    for (Variant& copy : copies)
        copy.SetElement({1}, Variant(&copy - copies.data()));
    EXPECT_LT(meter->Used(), made + made / 10) << "the copies took the nest's memory again";
    int depth = 1;
    // Counting starts at 1 for the innermost array, at which the loop stops: 99,999 outer levels
    // and that one make 100,000.
    for (Variant level = copies[7]; rtl::VarArrayHighBound(level, 1) == 1; level = level.GetElement({0}))
        ++depth;
    EXPECT_EQ(depth, Depth);
    EXPECT_EQ(copies[7].GetElement({1}).ToInteger(), 7);
    EXPECT_TRUE(nest.GetElement({1}).IsEmpty());
    copies.clear();
    // The last holder goes here and the whole chain with it. A release that called itself for each
    // level would go a hundred thousand calls deep.
    nest = Variant();
    metered.reset();
    EXPECT_EQ(meter->Used(), 0u);
}

// Values of one character, shared by the whole program, are made, copied, changed and dropped on
// several threads at once and stay what they are.
TEST(Variant, OneCharacterValuesOnSeveralThreads)
{
    std::vector<std::thread> threads;
    // One counter per thread, so the threads need no lock between them; they are read only after
    // the joins.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 20000; ++i) {
                // Neighbouring threads run one letter apart: thread 0 in round 1 and thread 1 in
                // round 0 both use 'b', so the same shared values are taken and dropped from
                // several sides.
                const char c = char('a' + (i + t) % 26);
                Variant one(c);
                Variant copy = one;
                Variant grown = copy;
                grown.AppendText("!");
                copy = Variant(std::string_view(&c, 1));
                if (one.ToString() != std::string(1, c) || copy.ToString() != std::string(1, c) ||
                    grown.ToString() != std::string(1, c) + "!")
                    ++wrong[size_t(t)];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
    // All byte values are covered, including 0, whose text has length 1, and they are read after
    // the threads ran, so a damaged shared character would show.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(Variant(char(c)).TextView(), std::string(1, char(c)));
}

TEST(VariantArray, FormatArguments)
{
    rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    // The double nearest to 2.675 lies slightly below it, so two decimals give 2.67.
    EXPECT_EQ(rtl::Format("%d %s %.2f", rtl::VarArrayOf({1, "a", 2.675})), "1 a 2.67");
    // Above the signed 32-bit range; read as signed it would print as -294967296.
    EXPECT_EQ(rtl::Format("%d", rtl::VarArrayOf({std::uint32_t(4000000000)})), "4000000000");
    // Null formats as 0 here, although converting it with ToInteger raises.
    EXPECT_EQ(rtl::Format("%d|%d", rtl::VarArrayOf({Variant::Null(), Variant()})), "0|0");
    EXPECT_EQ(rtl::Format("%m", rtl::VarArrayOf({rtl::Currency::FromScaled(12345000)})), "$1,234.50");
    EXPECT_EQ(rtl::Format("%s", rtl::VarArrayOf({std::string(300, 'x')})).size(), 300u);
    // An argument of the wrong kind is a conversion error, while arguments that are no array are a
    // variant error.
    EXPECT_THROW(rtl::Format("%s", rtl::VarArrayOf({true})), rtl::EConvertError);
    EXPECT_THROW(rtl::Format("%s", Variant(1)), rtl::EVariantError);
    // The locale source outlives the test, so it is cleared for those that follow.
    rtl::SetLocaleSource(nullptr);
}

}  // namespace

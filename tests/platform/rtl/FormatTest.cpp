/*
 * Checks Format, which fills the specifiers of a format text from a list of typed arguments. The
 * floating-point test runs once for each of two locales and passes most expected texts through
 * Local, so one table serves both. The other tests cover integers and text, the two kinds of
 * message for bad arguments, and the limits on a field's width and on the length of the whole
 * text.
 */
#include "platform/rtl/Format.h"

#include "LocaleFixture.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using rtl::Format;
using rtl_test::LocaleTest;

class FormatLocales : public LocaleTest {};
INSTANTIATE_TEST_SUITE_P(Locales, FormatLocales,
                         testing::Values(rtl_test::Locale::UnitedStates, rtl_test::Locale::Germany),
                         rtl_test::LocaleName);

// Format rounds to 18 significant digits first, so values stored just below a tie round down, unlike
// FloatToStrF; exact ties round away from zero.
TEST_P(FormatLocales, FloatSpecifiersRoundFromEighteenDigits)
{
    // 1.005 is stored slightly below that value and gives 1.00, while 0.125 is exact and goes up
    // to 0.13. Without a precision %f shows two decimals. For %e and %g the precision counts
    // significant digits, not decimals: %.3e of 12345.678 is 1.23E+004.
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"%.2f", 1.005, "1.00"},
        {"%.2f", 2.675, "2.67"},
        {"%.2f", 0.285, "0.28"},
        {"%.2f", 0.125, "0.13"},
        {"%.1f", 1.45, "1.4"},
        {"%.0f", 2.5, "3"},
        {"%f", 3.14159, "3.14"},
        {"%8.3f|", -3.14159, "  -3.142|"},
        {"%-8.1f|", 2.0, "2.0     |"},
        {"%e", 12345.678, "1.23456780000000E+004"},
        {"%.3e", 12345.678, "1.23E+004"},
        {"%g", 0.5, "0.5"},
        {"%g", 1.0 / 3.0, "0.333333333333333"},
        {"%.3g", 1234.0, "1.23E003"},
        {"%n", 1234567.891, "1,234,567.89"},
        {"%.0n", 1234567.891, "1,234,568"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.format, {c.value}), Local(c.text)) << c.format << " " << c.value;
    EXPECT_EQ(Format("%m", {1234.5}), German() ? "1.234,50 \x80" : "$1,234.50");
    // Currency is scaled by ten thousand, so 10050 is exactly 1.005: a true tie, rounded up to
    // 1.01, where the double above gave 1.00.
    EXPECT_EQ(Format("%.2f", {rtl::Currency::FromScaled(10050)}), Local("1.01"));
}

TEST(Format, IntegerAndTextSpecifiers)
{
    // An index also moves the place from which later specifiers go on: after %1:s and %0:s a bare
    // %s takes argument 1, hence "b a b". A star takes its number from the arguments ahead of the
    // value, so 6, 1, 2.25 means width 6 and precision 1.
    const struct {
        const char* format;
        std::initializer_list<rtl::FormatArg> args;
        const char* text;
    } cases[] = {
        {"%d", {42}, "42"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%.4d", {-42}, "-0042"},
        {"%D", {7}, "7"},
        {"%d", {std::int64_t(-9000000000)}, "-9000000000"},
        {"%u", {-1}, "4294967295"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%x", {std::int64_t(-1)}, "FFFFFFFFFFFFFFFF"},
        {"%s and %s", {"abc", std::string("def")}, "abc and def"},
        {"%.2s", {"abc"}, "ab"},
        {"%4s|%-4s|", {"ab", 'c'}, "  ab|c   |"},
        {"%*d|%-*.*f", {4, 7, 6, 1, 2.25}, "   7|2.3   "},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%0:s-%s", {"a", "b"}, "a-b"},
        {"100%%", {}, "100%"},
        {"%p", {reinterpret_cast<const void*>(std::uintptr_t(0xBEEF))}, "000000000000BEEF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.format, c.args), c.text) << c.format;
}

TEST(Format, WrongOrMissingArgumentsRaise)
{
    // Nothing is converted: an integer for %f or a double for %d is refused. A specifier that runs
    // past the arguments has a message of its own.
    const struct {
        const char* format;
        std::initializer_list<rtl::FormatArg> args;
        const char* message;
    } cases[] = {
        {"%d", {2.5}, "Format '%d' invalid or incompatible with argument"},
        {"%f", {1}, "Format '%f' invalid or incompatible with argument"},
        {"%s", {true}, "Format '%s' invalid or incompatible with argument"},
        {"%s", {1}, "Format '%s' invalid or incompatible with argument"},
        {"%k", {1}, "Format '%k' invalid or incompatible with argument"},
        {"abc%", {1}, "Format 'abc%' invalid or incompatible with argument"},
        {"%*d", {"x", 1}, "Format '%*d' invalid or incompatible with argument"},
        {"%d %d", {1}, "No argument for format '%d %d'"},
        {"%5:d", {1}, "No argument for format '%5:d'"},
    };
    for (const auto& c : cases) {
        try {
            Format(c.format, c.args);
            ADD_FAILURE() << c.format;
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

// A width past a mebibyte is refused rather than cut to one, which would give a text the format did not ask
// for.
TEST(Format, WidthsPastAMebibyteAreRefusedAndABoundedTextIsHeldToItsLength)
{
    EXPECT_EQ(Format("%*d", {1 << 20, 1}).size(), std::size_t(1) << 20);
    EXPECT_THROW(Format("%*d", {2000000000, 1}), rtl::EConvertError);
    EXPECT_THROW(Format("%99999999d", {1}), rtl::EConvertError);
    EXPECT_THROW(Format("%.99999999d", {1}), rtl::EConvertError);
    const rtl::FormatArg args[] = {5};
    // The text has 4 + 1 + 1 = 6 characters, so a limit of 6 just holds it, and 5 raises instead
    // of cutting it short.
    EXPECT_EQ(Format("%0:4d|%0:d", args, 6), "   5|5");
    EXPECT_THROW(Format("%0:4d|%0:d", args, 5), rtl::EOutOfMemory);
    // Many wide fields stop once the text has passed the length, not when the whole of it is made.
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += "%0:1000000d";
    // Three fields fill the limit exactly and the fourth passes it, far short of the 1000 million
    // characters asked for.
    EXPECT_THROW(Format(many, args, 3000000), rtl::EOutOfMemory);
}

}  // namespace

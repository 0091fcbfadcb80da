/*
 * Checks how numbers become text and text becomes numbers in the analysis library. The
 * parameterized tests run once with United States and once with German separators, writing
 * expectations in English form and passing them through Local. InitNumberSeparators has to run
 * after a locale change, because the conversions work with the separators it stored. The plain
 * tests cover field and padded texts, exact decimals and the fallback for unusable separators.
 */
#include "analysis/Globals.h"
#include "analysis/NumberText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "tests/platform/rtl/LocaleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace analysis;

class NumberText : public rtl_test::LocaleTest {
protected:
    void SetUp() override
    {
        // The base sets up the locale first; in the other order InitNumberSeparators would store
        // the separators of whatever locale was in force before.
        LocaleTest::SetUp();
        InitNumberSeparators();
    }
};

INSTANTIATE_TEST_SUITE_P(Locales, NumberText,
                         testing::Values(rtl_test::Locale::UnitedStates, rtl_test::Locale::Germany),
                         rtl_test::LocaleName);

TEST_P(NumberText, GroupedTextFollowsTheRoundedDigits)
{
    struct Case {
        int decimals;
        double value;
        const char* english;
    };
    // Rounding comes before grouping: 999.996 at two decimals becomes 1000.00, which has four
    // integer digits and so gets a separator. In the same way -0.001 rounds to zero and loses its
    // sign. In the last case the first 15 digits round to 123456789012346, and zeros fill the
    // remaining places.
    const Case cases[] = {
        {0, 12000, "12,000"},
        {2, 1234567.891, "1,234,567.89"},
        {3, 0.97, "0.970"},
        {1, -2500, "-2,500.0"},
        {2, 1234.5, "1,234.50"},
        {0, 999, "999"},
        {0, 1000, "1,000"},
        {0, -1000, "-1,000"},
        {2, 1000.004, "1,000.00"},
        // Grouping and sign are decided on the rounded digits.
        {2, 999.996, "1,000.00"},
        {2, 999999.996, "1,000,000.00"},
        {0, 999999999.5, "1,000,000,000"},
        {2, -999.996, "-1,000.00"},
        {2, -0.001, "0.00"},
        {0, -0.4, "0"},
        // Every group of three digits is separated, also beyond the billions.
        {0, 1234567890123.0, "1,234,567,890,123"},
        {3, 1234.5675, "1,234.568"},
        // From 16 digits on, those past the 15th are zeros: the text never takes an exponent.
        {0, 1e15, "1,000,000,000,000,000"},
        {2, 999999999999999.9, "1,000,000,000,000,000.00"},
        {1, -1234567890123456789.0, "-1,234,567,890,123,460,000.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToGroupedText(c.decimals, c.value), Local(c.english)) << c.decimals << " " << c.value;
}

// The formula calculators' results: grouped and with the decimal separator of the locale, so that a
// decimal comma never stands beside a grouping point that reads as one.
TEST_P(NumberText, SingleTextTakesTheLocalesSeparators)
{
    EXPECT_EQ(SingleToGroupedText(2, 0.5f), Local("0.50"));
    EXPECT_EQ(SingleToGroupedText(3, 0.97f), Local("0.970"));
    EXPECT_EQ(SingleToGroupedText(1, 2500.0f), Local("2,500.0"));
    // Spelled out for both locales instead of going through Local, so that this expectation does
    // not depend on the helper.
    EXPECT_EQ(SingleToGroupedText(2, 1500.0f), German() ? "1.500,00" : "1,500.00");
    EXPECT_FLOAT_EQ(TextToSingle(SingleToGroupedText(2, 1500.0f)), 1500.0f);
}

TEST_P(NumberText, TextReadsBackWhatGroupedTextShows)
{
    EXPECT_DOUBLE_EQ(TextToDouble(Local("1,234.5")), 1234.5);
    EXPECT_DOUBLE_EQ(TextToDouble(Local("-1,234,567.89")), -1234567.89);
    // Leading blanks are skipped and do not count as an error.
    EXPECT_DOUBLE_EQ(TextToDouble("  42"), 42);
    EXPECT_EQ(TextToInt(Local("12,000")), 12000);
    EXPECT_FLOAT_EQ(TextToSingle(Local("0.970")), 0.97f);
    for (double value : {0.0, 0.97, 150.0, 12000.0, -2500.5, 1234567.25}) {
        for (int decimals : {0, 1, 2, 3}) {
            // The text holds only the rounded value, so that is what must come back: 0.97 at one
            // decimal is shown as 1.0 and reads as 1. std::round takes halves away from zero, so
            // -2500.5 at no decimals is expected as -2501.
            const double expected = std::round(value * std::pow(10, decimals)) / std::pow(10, decimals);
            EXPECT_DOUBLE_EQ(TextToDouble(FloatToGroupedText(decimals, value)), expected) << value;
        }
    }
}

TEST_P(NumberText, EmptyOrBrokenTextReadsAsZeroWithTheErrorPosition)
{
    // Starts at -1 so that the 0 expected after a good read must have been written by the call.
    int errorPos = -1;
    EXPECT_EQ(TextToInt(""), 0);
    EXPECT_EQ(TextToDouble(""), 0);
    EXPECT_EQ(TextToDouble(Local("12.5"), errorPos), 12.5);
    EXPECT_EQ(errorPos, 0);
    // The position counts from 1: in "12x" the third character stops the read. The digits before
    // it are dropped, and the result is 0 rather than 12.
    EXPECT_EQ(TextToDouble("12x", errorPos), 0);
    EXPECT_EQ(errorPos, 3);
    EXPECT_EQ(TextToInt("7a", errorPos), 0);
    EXPECT_EQ(errorPos, 2);
}

TEST_P(NumberText, SingleBeyondItsRangeReadsAsInfinityOfItsSign)
{
    EXPECT_EQ(TextToSingle("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(TextToSingle("-1e300"), -std::numeric_limits<float>::infinity());
    // Still below the largest float, about 3.4e38, so it stays finite.
    EXPECT_EQ(TextToSingle("3e38"), 3e38f);
}

// A price kept to the tenth of a cent and beyond shows those decimals; a whole cent keeps two.
TEST_P(NumberText, TrimmedTextDropsOnlyTheZerosPastTheFewestDecimals)
{
    struct Case {
        double value;
        const char* english;
    };
    // At least two decimals and at most four: 0.1 is written as 0.1000 and trimmed to 0.10, while
    // 0.12345 is rounded to 0.1235. 0.99999 rounds up to 1.0000 before the zeros go, leaving 1.00.
    const Case cases[] = {{0.125, "0.125"}, {0.085, "0.085"},   {0.1, "0.10"},       {0.1234, "0.1234"},
                          {0.12345, "0.1235"}, {0.0, "0.00"}, {1234.5, "1,234.50"}, {0.99999, "1.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(TrimmedGroupedText(2, 4, c.value), Local(c.english)) << c.value;
}

// The decimals a value needs to be written and read back as itself: those of its scale, or more where a
// value has them (the built-in curves have four at a scale of three).
TEST(ExactDecimals, TheFewestThatReadBackAsTheValue)
{
    struct Case {
        float value;
        int fewest;
        int decimals;
    };
    // The second number is a lower bound: 0.5 would need one decimal but keeps the four asked for,
    // while 4999.95 asks for one and gets two.
    const Case cases[] = {{0.7683f, 3, 4},  {0.573f, 3, 3},    {0.0033f, 3, 4},   {0.97f, 3, 3},
                          {10.0f, 2, 2},    {12.5f, 2, 2},     {0.123456f, 3, 6}, {12000.0f, 0, 0},
                          {4999.95f, 1, 2}, {0.000001f, 3, 6}, {24.5f, 0, 1},     {0.5f, 4, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(ExactDecimals(c.value, c.fewest), c.decimals) << c.value;
        int errorPos = 0;
        // The comparison is made in float, since the text only has to lead back to the same float,
        // not to the same double.
        EXPECT_EQ(float(rtl::ValFloat(FixedText(c.decimals, c.value), errorPos)), c.value) << c.value;
    }
}

TEST(NumberTextFields, FieldAndPaddedTexts)
{
    // The width counts the semicolon: "10.00;" has six characters and gets nine blanks to reach
    // 15. A text longer than its width is not cut, as "0.970;" at width 4 shows.
    EXPECT_EQ(FloatToFieldText(2, 15, 10), "10.00;         ");
    EXPECT_EQ(FloatToFieldText(3, 4, 0.97), "0.970;");
    EXPECT_EQ(FloatToFieldText(0, 8, 12000), "12000;  ");
    EXPECT_EQ(FloatToFieldText(1, 4, 2e16), "20000000000000000.0;");
    EXPECT_EQ(PadText("ABCDEFGHIJ", 7), "ABCDEFGHIJ");
    EXPECT_EQ(PadText("AB", 4), "AB  ");
    EXPECT_EQ(PadText("", 0), "");
}

TEST(NumberSeparators, EqualOrMissingSeparatorsFallBackToPointAndComma)
{
    struct Case {
        const char* decimal;
        const char* thousand;
    };
    // With equal separators a grouped number could not be read back, so both are replaced, even
    // where one of them was usable.
    for (const Case& c : {Case{",", ","}, Case{"", ""}, Case{".", "."}}) {
        auto source = rtl::FixedLocaleSource::Germany();
        source->Set(rtl::LocaleItem::DecimalSeparator, c.decimal);
        source->Set(rtl::LocaleItem::ThousandSeparator, c.thousand);
        rtl::SetLocaleSource(std::move(source));
        InitNumberSeparators();
        EXPECT_EQ(LocaleDecimalSep, '.');
        EXPECT_EQ(LocaleThousandSep, ',');
        // The fallback must reach the runtime library's format settings too, or the two layers
        // would write numbers differently.
        EXPECT_EQ(rtl::DefaultFormatSettings().DecimalSeparator, '.');
        EXPECT_EQ(rtl::DefaultFormatSettings().ThousandSeparator, ',');
        EXPECT_EQ(FloatToGroupedText(2, 1234.5), "1,234.50");
        EXPECT_DOUBLE_EQ(TextToDouble("1,234.5"), 1234.5);
    }
    // The locale source is global, so the altered one is taken out before other tests run.
    rtl::SetLocaleSource(nullptr);
}

}  // namespace

// Month arithmetic and the date display texts of the bars' date combo, in the locale's formats and the
// library's.

#include "editors/values/clDateUtils.h"

#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

namespace editorstest {
namespace {

// Checks calendar helpers that work on bare year, month and day numbers, then the texts and
// patterns built from dates. The arithmetic tests need no setup. The display tests install a
// locale source for the whole process and read texts through it, so the source has to be set
// before the first text is asked for, and the fixture removes it afterwards. The last test quotes
// literals and the smart date words into regular expression patterns.
TEST(DateUtils, ShiftingMonthsCarriesIntoTheYear)
{
    // The last column is the return value, the delta's whole years cut towards zero, and not the
    // change of the year: 15 months back from March 2000 reach December 1998, two calendar years
    // earlier, yet -15 / 12 gives -1.
    const struct {
        int year, month, delta;
        int shiftedYear, shiftedMonth, years;
    } cases[] = {
        {2000, 1, -1, 1999, 12, 0},
        {2000, 1, 25, 2002, 2, 2},
        {2000, 12, 1, 2001, 1, 0},
        {2000, 3, -14, 1999, 1, -1},
        {2000, 3, -15, 1998, 12, -1},
        {2000, 5, 0, 2000, 5, 0},
    };
    for (const auto& c : cases) {
        int year = c.year;
        int month = c.month;
        EXPECT_EQ(editors::clShiftYearMonth(year, month, c.delta), c.years) << c.delta;
        EXPECT_EQ(year, c.shiftedYear) << c.delta;
        EXPECT_EQ(month, c.shiftedMonth) << c.delta;
    }
    int year = 2000;
    int month = 1;
    editors::clDecYearMonth(year, month);
    EXPECT_EQ(year * 100 + month, 199912);
    editors::clIncYearMonth(year, month);
    EXPECT_EQ(year * 100 + month, 200001);
}

TEST(DateUtils, MonthLengthsAndClamping)
{
    EXPECT_EQ(editors::clGetMonthDayCount(2000, 2), 29);
    EXPECT_EQ(editors::clGetMonthDayCount(2004, 2), 29);
    EXPECT_EQ(editors::clGetMonthDayCount(1900, 2), 28);
    EXPECT_EQ(editors::clGetMonthDayCount(2001, 4), 30);
    EXPECT_EQ(editors::clClampMonthDay(2001, 2, 31), 28);
    EXPECT_EQ(editors::clClampMonthDay(2001, 2, -3), 1);
    EXPECT_EQ(editors::clClampMonthDay(2001, 2, 14), 14);
    // The cut goes towards zero and the time keeps the sign, so the two parts add up to the value:
    // -1 + -0.25.
    EXPECT_EQ(editors::clDatePart(-1.25), -1);
    EXPECT_DOUBLE_EQ(editors::clTimePart(-1.25), -0.25);
    const double date = rtl::EncodeDate(2008, 2, 10);
    EXPECT_EQ(editors::clDecodeDateField(0, nullptr, date), 2008);
    EXPECT_EQ(editors::clDecodeDateField(1, nullptr, date), 2);
    EXPECT_EQ(editors::clDecodeDateField(2, nullptr, date), 10);
}

class DateDisplayText : public testing::Test {
protected:
    void TearDown() override { rtl::SetLocaleSource(nullptr); }
    static std::string Text(double value, bool useLibraryFormats = false)
    {
        // A filled string shows that an empty result was written and not merely left.
        std::string text = "unchanged";
        editors::clDateTimeToDisplayText(false, useLibraryFormats, text, value);
        return text;
    }
};

TEST_F(DateDisplayText, LocaleAndLibraryFormats)
{
    rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    const double date = rtl::EncodeDate(2008, 2, 10);
    EXPECT_EQ(Text(editors::clNullDate), "");
    EXPECT_EQ(Text(date), "2/10/2008");
    EXPECT_EQ(Text(date + 0.5), "2/10/2008 12:00:00 PM");
    EXPECT_EQ(Text(date + 0.5, true), "2/10/2008 12:00:00 PM");
    // A date the system time cannot hold falls back to the variant's text; one before the calendar's first
    // day has none.
    EXPECT_EQ(Text(rtl::EncodeDate(1000, 6, 15)), rtl::Variant::FromDate(rtl::EncodeDate(1000, 6, 15)).ToString());
    // The variant raises here, while the display text for the same value in the loop below comes
    // back empty.
    EXPECT_THROW(rtl::Variant::FromDate(-700001).ToString(), rtl::Exception);
    // Outside the calendar (0001-01-01 .. 9999-12-31) neither road has a text.
    for (const double outside : {-700001.0, rtl::MaxDateTime + 1}) {
        EXPECT_EQ(Text(outside), "") << outside;
        EXPECT_EQ(Text(outside, true), "") << outside;
    }

    rtl::SetLocaleSource(rtl::FixedLocaleSource::Germany());
    EXPECT_EQ(Text(date), "10.02.2008");
}

TEST_F(DateDisplayText, FourDigitYears)
{
    auto source = rtl::FixedLocaleSource::UnitedStates();
    source->Set(rtl::LocaleItem::ShortDateFormat, "dd/MM/yy");
    rtl::SetLocaleSource(std::move(source));
    EXPECT_EQ(editors::clGetDateDisplayPattern(false, true, 0), "dd/MM/yyyy");
    EXPECT_EQ(editors::clGetDateDisplayPattern(false, false, 0), "dd/MM/yy");
    EXPECT_EQ(editors::clGetDateDisplayPattern(true, true, 0.5), "dd/MM/yyyy h:mm:ss AMPM");
}

TEST(SmartDateWords, QuotedIntoPatterns)
{
    std::string pattern = "x";
    // The quoted text is appended after the x. Each quote closes the literal, goes in as \' and a
    // new literal opens if characters follow: 'it', \', 's ', \', 'here', \'.
    editors::clQuoteRegExprText(pattern, "it's 'here'");
    EXPECT_EQ(pattern, "x'it'\\''s '\\''here'\\'");
    pattern = "\\d";
    editors::clAppendSmartDateWords(pattern, true);
    EXPECT_EQ(pattern.substr(0, 20), "(\\d)|('today'|'yeste");
    EXPECT_NE(pattern.find("|'eom'|'now')((\\+|-)"), std::string::npos);
    EXPECT_EQ(editors::clSmartDateWords()[19], "now");
}

}  // namespace
}  // namespace editorstest

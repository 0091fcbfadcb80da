// The Windows locale calls by number: which item a LOCALE_* number reads, and the date and time pictures
// with their buffer rules.

#include "tests/platform/rtl/LocaleFixture.h"

#include "platform/rtl/Dates.h"

namespace rtl_test {
namespace {

// Pins the English (United States) locale for each test. The locale source is global state, so
// TearDown sets it back to null and later tests in the same program do not inherit it. Date and
// Time turn a day number into its fields with At, then run one picture over them under the
// thread's locale.
class LocalePictures : public testing::Test {
protected:
    void SetUp() override { rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates()); }
    void TearDown() override { rtl::SetLocaleSource(nullptr); }

    // A failed conversion marks the test as failed but still returns the fields, because a fatal
    // assertion cannot stand in a function that returns a value.
    static rtl::SystemTime At(double value)
    {
        rtl::SystemTime time;
        EXPECT_TRUE(rtl::DateTimeToSystemTime(value, time));
        return time;
    }
    static std::string Date(const char* picture, double value)
    {
        const rtl::SystemTime time = At(value);
        char buffer[100];
        // The count returned includes the terminating null, so the text is one shorter:
        // "2/10/2008" has nine characters and gives 10. Zero means failure and becomes "(failed)",
        // which stays distinct from an empty text.
        const int written = rtl::GetDateFormat(rtl::GetThreadLocale(), 0, &time, picture, buffer, 100);
        return written > 0 ? std::string(buffer, size_t(written - 1)) : "(failed)";
    }
    static std::string Time(const char* picture, double value)
    {
        const rtl::SystemTime time = At(value);
        char buffer[100];
        const int written = rtl::GetTimeFormat(rtl::GetThreadLocale(), 0, &time, picture, buffer, 100);
        return written > 0 ? std::string(buffer, size_t(written - 1)) : "(failed)";
    }
};

TEST_F(LocalePictures, NumbersReadTheirItems)
{
    EXPECT_EQ(rtl::GetThreadLocale(), 1033);
    EXPECT_EQ(rtl::GetLocaleInfo(1033, rtl::LOCALE_SSHORTDATE), "M/d/yyyy");
    // Days count from Monday as 0, so 6 is Sunday, in step with LOCALE_SDAYNAME1 + 6 below.
    EXPECT_EQ(rtl::GetLocaleInfo(1033, rtl::LOCALE_IFIRSTDAYOFWEEK), "6");
    EXPECT_EQ(rtl::GetLocaleInfo(1033, rtl::LOCALE_SDAYNAME1), "Monday");
    EXPECT_EQ(rtl::GetLocaleInfo(1033, rtl::LOCALE_SDAYNAME1 + 6), "Sunday");
    EXPECT_EQ(rtl::GetLocaleInfo(1033, rtl::LOCALE_SABBREVMONTHNAME1 + 11), "Dec");
    // An unknown item number and a locale other than the installed one both give no value, not an
    // empty text.
    EXPECT_EQ(rtl::GetLocaleInfo(1033, 9999), std::nullopt);
    EXPECT_EQ(rtl::GetLocaleInfo(1031, rtl::LOCALE_SSHORTDATE), std::nullopt);
}

TEST_F(LocalePictures, PicturesWriteTheirFields)
{
    // The whole part is the day and the fraction the time of day, so this one value serves both
    // the date and the time pictures.
    const double sunday = rtl::EncodeDate(2008, 2, 10) + rtl::EncodeTime(13, 5, 9, 0);
    const struct {
        const char* picture;
        // In the row with "o''clock", the doubled quote inside quoted text writes a single quote.
        std::string date;
    } dates[] = {
        {"d/M/y", "10/2/8"},
        {"dd.MM.yy", "10.02.08"},
        {"ddd, MMM yyyy", "Sun, Feb 2008"},
        {"dddd, MMMM d", "Sunday, February 10"},
        {"'day' d 'o''clock'", "day 10 o'clock"},
        {"gg yyyy", "A.D. 2008"},
        {nullptr, "2/10/2008"},
    };
    for (const auto& c : dates)
        EXPECT_EQ(Date(c.picture, sunday), c.date) << (c.picture ? c.picture : "null");
    EXPECT_EQ(Time("h:mm:ss t", sunday), "1:05:09 P");
    EXPECT_EQ(Time("HH:m tt", sunday), "13:5 PM");
    // With a null picture the locale's own time format is used. Noon and midnight both show hour
    // 12 and differ only in the AM or PM mark.
    EXPECT_EQ(Time(nullptr, rtl::EncodeDate(2008, 2, 10) + 0.5), "12:00:00 PM");
    EXPECT_EQ(Time(nullptr, rtl::EncodeDate(2008, 2, 10)), "12:00:00 AM");
}

TEST_F(LocalePictures, ShortBuffersAndOtherLocalesFail)
{
    const rtl::SystemTime time = At(rtl::EncodeDate(2008, 2, 10));
    char buffer[9];
    // A size of zero only asks for the length needed, here nine characters and the null. The
    // nine-byte buffer is therefore one short and the next call gives 0.
    EXPECT_EQ(rtl::GetDateFormat(1033, 0, &time, nullptr, nullptr, 0), 10);
    EXPECT_EQ(rtl::GetDateFormat(1033, 0, &time, nullptr, buffer, 9), 0);
    EXPECT_EQ(rtl::GetDateFormat(1031, 0, &time, nullptr, buffer, 9), 0);
    EXPECT_EQ(rtl::GetDateFormat(1033, 0, nullptr, nullptr, buffer, 9), 0);
    rtl::SystemTime unused;
    // Values are refused at both ends of the range, above MaxDateTime and far below zero.
    EXPECT_FALSE(rtl::DateTimeToSystemTime(rtl::MaxDateTime + 2, unused));
    EXPECT_FALSE(rtl::DateTimeToSystemTime(-700000, unused));
}

}  // namespace
}  // namespace rtl_test

/*
 * Supplies the date editors with smart date words, month arithmetic and display text. The words
 * sit in one shared array that clLoadSmartDateWords fills from the resources and
 * clAppendSmartDateWords turns into a regular expression. For display, clDateTimeToDisplayText
 * takes its pattern from clGetDateDisplayPattern and falls back to the variant's text when a date
 * cannot be formatted.
 */
#include "editors/values/clDateUtils.h"

#include "platform/classes/ResourceStrings.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/Variant.h"

#include <cmath>
#include <memory>

namespace editors {

namespace {

// The position is the meaning of a word: weekdays are 3 to 9, ordinals 10 to 16, and NowWord must
// stay the index of "now".
inline constexpr classes::TResStringRec sclSmartDateWords[clSmartDateWordCount] = {
    {"sclSmartDateToday", "today"},       {"sclSmartDateYesterday", "yesterday"},
    {"sclSmartDateTomorrow", "tomorrow"}, {"sclSmartDateSunday", "Sunday"},
    {"sclSmartDateMonday", "Monday"},     {"sclSmartDateTuesday", "Tuesday"},
    {"sclSmartDateWednesday", "Wednesday"}, {"sclSmartDateThursday", "Thursday"},
    {"sclSmartDateFriday", "Friday"},     {"sclSmartDateSaturday", "Saturday"},
    {"sclSmartDateFirst", "first"},       {"sclSmartDateSecond", "second"},
    {"sclSmartDateThird", "third"},       {"sclSmartDateFourth", "fourth"},
    {"sclSmartDateFifth", "fifth"},       {"sclSmartDateSixth", "sixth"},
    {"sclSmartDateSeventh", "seventh"},   {"sclSmartDateBOM", "bom"},
    {"sclSmartDateEOM", "eom"},           {"sclSmartDateNow", "now"},
};
constexpr int NowWord = 19;

// Made on first use, dropped when the library ends.
std::unique_ptr<std::array<std::string, clSmartDateWordCount>> smartDateWords;

// The text of a date the locale cannot write: the variant's, and none for a date outside the calendar.
std::string VariantDateText(double dateTime)
{
    try {
        return rtl::Variant::FromDate(dateTime).ToString();
    } catch (const rtl::Exception&) {
        return std::string();
    }
}

}  // namespace

namespace detail {

void FinalizeDateUtils()
{
    smartDateWords.reset();
}

}  // namespace detail

std::string clGetThreadLocaleText(int lcType, const std::string& defaultText)
{
    return rtl::GetLocaleInfo(rtl::GetThreadLocale(), lcType).value_or(defaultText);
}

void clLoadSmartDateWords()
{
    // An existing array is refilled and not replaced, so references from clSmartDateWords stay
    // valid and show the new texts.
    if (!smartDateWords)
        smartDateWords = std::make_unique<std::array<std::string, clSmartDateWordCount>>();
    for (int i = 0; i < clSmartDateWordCount; ++i)
        (*smartDateWords)[size_t(i)] = classes::LoadResString(sclSmartDateWords[i]);
}

const std::array<std::string, clSmartDateWordCount>& clSmartDateWords()
{
    // Before the first clLoadSmartDateWords the caller gets an array of empty strings.
    if (!smartDateWords)
        smartDateWords = std::make_unique<std::array<std::string, clSmartDateWordCount>>();
    return *smartDateWords;
}

// Puts text in quotes as a literal and escapes each apostrophe outside them: o'clock becomes
// 'o'\''clock'. Empty stretches add nothing, so no empty pair of quotes arises.
void clQuoteRegExprText(std::string& pattern, const std::string& text)
{
    size_t start = 0;
    while (start < text.size()) {
        const size_t quote = text.find('\'', start);
        const size_t end = quote == std::string::npos ? text.size() : quote;
        if (end > start)
            pattern += "'" + text.substr(start, end - start) + "'";
        if (quote == std::string::npos)
            break;
        pattern += "\\'";
        start = quote + 1;
    }
}

void clAppendSmartDateWords(std::string& pattern, bool withNow)
{
    clLoadSmartDateWords();
    const auto& words = clSmartDateWords();
    // A word translated to nothing is left out: an empty alternative would not compile.
    std::string alternatives;
    for (int i = 0; i < clSmartDateWordCount; ++i) {
        if ((i == NowWord && !withNow) || words[size_t(i)].empty())
            continue;
        if (!alternatives.empty())
            alternatives += "|";
        clQuoteRegExprText(alternatives, words[size_t(i)]);
    }
    if (alternatives.empty())
        return;
    // The optional tail is a sign and one to four digits, so "today+5" and "today-1234" match as
    // well as "today".
    pattern = "(" + pattern + ")|(" + alternatives + ")((\\+|-)\\d(\\d(\\d\\d?)?)?)?";
}

void clDecYearMonth(int& year, int& month)
{
    if (month == 1) {
        --year;
        month = 12;
    } else {
        --month;
    }
}

void clIncYearMonth(int& year, int& month)
{
    if (month == 12) {
        ++year;
        month = 1;
    } else {
        ++month;
    }
}

int clShiftYearMonth(int& year, int& month, int delta)
{
    // Division and remainder both round towards zero. For January 2024 and -14 they give -1 and
    // -2: the year becomes 2023 and the month -1, which is corrected to November 2022. With month
    // in 1 to 12 one correction is enough. The result is -1, without that carry.
    const int years = delta / 12;
    year += years;
    month += delta % 12;
    if (month <= 0) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    return years;
}

int clDecodeDateField(int kind, const TclCalendar* calendar, double date)
{
    int year, month, day;
    if (calendar)
        calendar->DecodeDate(date, year, month, day);
    else
        rtl::DecodeDate(date, year, month, day);
    return kind == 0 ? year : kind == 1 ? month : day;
}

int clGetMonthDayCount(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

int clClampMonthDay(int year, int month, int day)
{
    if (day <= 0)
        return 1;
    // 31 February 2023 becomes 28. A month outside 1 to 12 has no days, so a positive day gives 0.
    return std::min(day, clGetMonthDayCount(year, month));
}

double clDatePart(double dateTime)
{
    return std::trunc(dateTime);
}

double clTimePart(double dateTime)
{
    // Keeps the sign: -1.25 splits into -1 and -0.25. The callers here only test for zero.
    return dateTime - std::trunc(dateTime);
}

int clGetLocaleFirstWeekDay()
{
    int day = 0;
    try {
        day = std::stoi(clGetThreadLocaleText(rtl::LOCALE_IFIRSTDAYOFWEEK, "0"));
    } catch (const std::exception&) {
        day = 0;
    }
    // The locale counts from 0 for Monday, the result from 0 for Sunday: "0" gives 1, and "6"
    // gives 7 and so 0. Unreadable text counts as Monday.
    day = (day % 7 + 7) % 7 + 1;
    return day == 7 ? 0 : day;
}

std::string clGetDateDisplayPattern(bool useLibraryFormats, bool fourDigitYear, double dateTime)
{
    std::string pattern;
    if (useLibraryFormats) {
        const rtl::FormatSettings& settings = rtl::DefaultFormatSettings();
        pattern = settings.ShortDateFormat;
        if (clTimePart(dateTime) != 0)
            pattern += " " + settings.LongTimeFormat;
    } else {
        pattern = clGetThreadLocaleText(rtl::LOCALE_SSHORTDATE, "");
    }
    if (fourDigitYear) {
        const std::string lower = rtl::LowerCase(pattern);
        const size_t yy = lower.find("yy");
        // Doubles a two-digit year in its own letter case, dd/MM/yy becoming dd/MM/yyyy; a run of
        // three or more stays as it is.
        if (yy != std::string::npos && lower.find("yyy") == std::string::npos)
            pattern.insert(yy + 2, 2, pattern[yy]);
    }
    return pattern;
}

void clDateTimeToDisplayText(bool fourDigitYear, bool useLibraryFormats, std::string& text, double dateTime)
{
    text.clear();
    if (dateTime == clNullDate)
        return;
    const std::string pattern = clGetDateDisplayPattern(useLibraryFormats, fourDigitYear, dateTime);
    rtl::SystemTime time;
    if (!rtl::DateTimeToSystemTime(dateTime, time)) {
        // Outside the calendar the library's formats have no text either.
        text = VariantDateText(dateTime);
        return;
    }
    if (useLibraryFormats) {
        text = rtl::FormatDateTime(pattern, dateTime);
        return;
    }
    char buffer[100];
    const int lcid = rtl::GetThreadLocale();
    if (rtl::GetDateFormat(lcid, 0, &time, pattern.c_str(), buffer, 100) == 0) {
        text = VariantDateText(dateTime);
        return;
    }
    text = buffer;
    // The locale pattern covers the date only, so the time is added here; in the library branch
    // the pattern already includes it. If formatting the time fails, the date stands alone.
    if (clTimePart(dateTime) != 0 && rtl::GetTimeFormat(lcid, 0, &time, nullptr, buffer, 100) > 0)
        text += std::string(" ") + buffer;
}

}  // namespace editors

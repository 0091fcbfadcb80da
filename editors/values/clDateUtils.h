#pragma once
// Month arithmetic, the locale's first day of the week, the date and time text that the bars' date combo
// shows, and the smart-date words ("today", "eom" ...) that date masks accept.

#include <array>
#include <string>

namespace editors {

inline constexpr double clNullDate = -700000.0;
inline constexpr int clSmartDateWordCount = 20;

// A calendar that decodes a date into year, month and day; the Gregorian one is used when none is given.
class TclCalendar {
public:
    virtual ~TclCalendar() = default;
    virtual void DecodeDate(double date, int& year, int& month, int& day) const = 0;
};

// The thread locale's text of a LOCALE_* number; defaultText when it has none.
std::string clGetThreadLocaleText(int lcType, const std::string& defaultText);

// (Re)loads the twenty words from their resource strings.
void clLoadSmartDateWords();
// The words as last loaded; empty texts before the first load.
const std::array<std::string, clSmartDateWordCount>& clSmartDateWords();
// Appends text to a pattern as literals: runs without quotes in quotes, each quote as \'.
void clQuoteRegExprText(std::string& pattern, const std::string& text);
// pattern becomes "(pattern)|(today|yesterday|...)" with an optional sign and one to four digits after
// the word; "now" only when asked.
void clAppendSmartDateWords(std::string& pattern, bool withNow);

void clDecYearMonth(int& year, int& month);
void clIncYearMonth(int& year, int& month);
// Shifts by delta months; answers the whole years in delta.
int clShiftYearMonth(int& year, int& month, int delta);
// The year (kind 0), month (1) or day (2) of date.
int clDecodeDateField(int kind, const TclCalendar* calendar, double date);
int clGetMonthDayCount(int year, int month);
int clClampMonthDay(int year, int month, int day);
double clDatePart(double dateTime);
double clTimePart(double dateTime);
// The locale's first day of the week counted from Sunday = 0.
int clGetLocaleFirstWeekDay();
// The library's short date (and long time when the time part is not 0), or the locale's short date;
// with fourDigitYear a two-digit year becomes four digits.
std::string clGetDateDisplayPattern(bool useLibraryFormats, bool fourDigitYear, double dateTime);
// The null date gives an empty text.
void clDateTimeToDisplayText(bool fourDigitYear, bool useLibraryFormats, std::string& text, double dateTime);

namespace detail {
// Drops the words; they are loaded again on their next use.
void FinalizeDateUtils();
}  // namespace detail

}  // namespace editors

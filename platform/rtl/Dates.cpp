/*
 * Converts between date-time numbers and text or calendar fields. A value's whole part counts days
 * from 1899-12-30 and the size of its fraction is the time of day, also before day 0, so -1.25 is
 * 06:00 on 1899-12-29. Decoding and formatting go through Split, which rounds to the millisecond
 * and refuses values outside the calendar, so date and time parts agree with each other.
 * DateTimeWriter expands a pattern into text; DateTimeScanner moves a cursor over typed text, and
 * its callers accept the result only when the cursor has reached the end. The Try functions report
 * failure by returning false and leave the caller's value alone, while their plain counterparts
 * raise EConvertError.
 */
#include "platform/rtl/Dates.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/QuotedMessage.h"
#include "platform/rtl/WorkLook.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>
#include <utility>

namespace rtl {

namespace {

constexpr int kMsPerDay = 86400000;
// 1899-12-30 counted from 1970-01-01.
constexpr int kEpochOffset = -25569;

// Today's year, for dates typed without one or with two digits.
int CurrentYear()
{
    int year, month, day;
    DecodeDate(Now(), year, month, day);
    return year;
}

// The whole day and the millisecond of the day, rounding carried into the day.
struct DayAndTime {
    // May be negative, for days before 1899-12-30.
    long day;
    // Counted forward from midnight and always 0..86399999, for negative days too.
    int ms;
};

// None for a value whose day lies outside the calendar (MinDateTime .. MaxDateTime).
std::optional<DayAndTime> SplitInCalendar(TDateTime value)
{
    const double whole = std::trunc(value);
    // Written as a negated range test so that NaN, for which every comparison is false, is refused
    // too. It also has to come before the conversion to long, which is undefined for a double that
    // does not fit.
    if (!(whole >= MinDateTime && whole <= MaxDateTime))
        return std::nullopt;
    // The fraction's sign is dropped because time runs forward within a day whatever the sign of
    // the day: -1.25 gives day -1 and 21600000 ms.
    long ms = std::lround(std::fabs(value - whole) * kMsPerDay);
    long day = long(whole);
    // Rounding can reach a full day: 1.9999999999 has 86399999.99 ms, which rounds to 86400000 and
    // becomes day 2 at 0 ms. Without the carry the hour would decode as 24.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++day;
    }
    // The carry may have stepped past the last day of the calendar, so the upper bound is checked
    // again.
    if (day > long(MaxDateTime))
        return std::nullopt;
    return DayAndTime{day, int(ms)};
}

// EConvertError for a value outside the calendar, whose text would otherwise be a plausible wrong date.
DayAndTime Split(TDateTime value)
{
    const std::optional<DayAndTime> split = SplitInCalendar(value);
    if (!split)
        throw EConvertError(QuotedMessage(FloatToStr(value), "is not a valid date and time"));
    return *split;
}

// Shifts the day number to the 1970 epoch that sys_days counts from: day 25569 becomes 0, which is
// 1970-01-01.
std::chrono::year_month_day CivilDate(long day)
{
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day + kEpochOffset}}};
}

// --- FormatDateTime ---

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// Needs i <= s.size(), otherwise the unsigned subtraction wraps round and the length test passes
// wrongly.
bool StartsWithText(std::string_view s, size_t i, std::string_view prefix)
{
    return s.size() - i >= prefix.size() && SameText(s.substr(i, prefix.size()), prefix);
}

// Holds one value already split into fields, and appends to out_ as it walks the pattern and the
// patterns that one names.
class DateTimeWriter {
public:
    DateTimeWriter(TDateTime value, const FormatSettings& fs) : fs_(fs)
    {
        DayAndTime split = Split(value);
        auto ymd = CivilDate(split.day);
        year_ = int(ymd.year());
        month_ = int(unsigned(ymd.month()));
        day_ = int(unsigned(ymd.day()));
        // Taken from the rounded day, so the name of the day agrees with the date beside it. Minus
        // 1 makes it an index into the day names, with 0 for Sunday.
        dayOfWeek_ = DayOfWeek(double(split.day)) - 1;
        hour_ = split.ms / 3600000;
        minute_ = split.ms / 60000 % 60;
        second_ = split.ms / 1000 % 60;
        ms_ = split.ms % 1000;
    }

    std::string Write(std::string_view format)
    {
        // An empty pattern means the general form, the same as "c".
        Append(format.empty() ? std::string_view("C") : format, 0);
        // A writer writes once.
        return std::move(out_);
    }

private:
    // Pads with zeros to at least the given number of digits and never cuts: 7 with 2 digits gives
    // "07", 2024 with 1 digit gives "2024".
    void Number(int value, int digits)
    {
        std::string text = std::to_string(value);
        if (int(text.size()) < digits)
            out_ += std::string(size_t(digits) - text.size(), '0');
        out_ += text;
    }

    // Tells whether the hour field ending before i is to be written on the twelve-hour clock.
    // Quoted text is skipped, so the a in "h 'at' am/pm" does not count; the first unquoted a
    // decides, and another hour field before it means no.
    bool TwelveHourClockFollows(std::string_view f, size_t i) const
    {
        char quote = 0;
        for (; i < f.size(); ++i) {
            char c = f[i];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == 'a' || c == 'A') {
                return StartsWithText(f, i, "AM/PM") || StartsWithText(f, i, "A/P") || StartsWithText(f, i, "AMPM");
            } else if (c == 'h' || c == 'H') {
                return false;
            }
        }
        return false;
    }

    // Writes an AM/PM mark at f[i], or the letter itself; returns the characters used.
    size_t AmPm(std::string_view f, size_t i)
    {
        bool am = hour_ < 12;
        if (StartsWithText(f, i, "AM/PM")) {
            // Copied from the pattern itself, so the mark keeps the pattern's letter case: "am/pm"
            // writes "pm" and "AM/PM" writes "PM". Only the AMPM form takes its texts from the
            // settings.
            out_ += f.substr(am ? i : i + 3, 2);
            return 5;
        }
        if (StartsWithText(f, i, "A/P")) {
            out_ += f[am ? i : i + 2];
            return 3;
        }
        if (StartsWithText(f, i, "AMPM")) {
            out_ += am ? fs_.TimeAMString : fs_.TimePMString;
            return 4;
        }
        out_ += f[i];
        return 1;
    }

    // Walks the pattern run by run: quoted text is copied, an AM/PM mark is handled apart, and any
    // other run goes to Field or is copied as it stands. Fields that stand for a whole pattern of
    // the settings come back here one level deeper; beyond depth 2 nothing is written, which ends
    // patterns that refer to themselves.
    void Append(std::string_view f, int depth)
    {
        if (depth > 2)   // patterns that name each other
            return;
        char lastToken = ' ';
        for (size_t i = 0, looked = 0; i < f.size();) {
            if (i - looked >= WorkLookEvery) {
                looked = i;
                ScopedWorkLook::Look();
            }
            char c = f[i];
            if (c == '\'' || c == '"') {
                size_t close = f.find(c, i + 1);
                // A quote that is never closed runs to the end of the pattern; i then lands past
                // the end and the loop stops.
                size_t end = close == std::string_view::npos ? f.size() : close;
                out_ += f.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            // A long run is counted with looks, as the walk over the pattern looks.
            size_t count = 1;
            while (i + count < f.size() && f[i + count] == c)
                ScopedWorkLook::LookAt(count++);
            char token = AsciiUpper(c);
            if (token >= 'A' && token <= 'Z') {
                // An m run whose last preceding letter field was the hour means minutes.
                // Separators and quoted text do not change lastToken, so "hh:mm" works; the token
                // is stored as N, so in "hh:mm mm" the second run is the month again.
                if (token == 'M' && lastToken == 'H')
                    token = 'N';
                lastToken = token;
            }
            // Handled before Field because a mark mixes letters and a slash; taken run by run, its
            // m would be written as a month and its slash as the date separator.
            if (token == 'A') {
                i += AmPm(f, i);
                continue;
            }
            // A run of a character that is no field is written whole, not counted again from each of
            // its characters.
            if (!Field(token, int(count), f, i, depth))
                out_.append(count, c);
            i += count;
        }
    }

    // Writes the field of 'count' letters 'token'; false when the character is not a field.
    bool Field(char token, int count, std::string_view f, size_t i, int depth)
    {
        switch (token) {
        case 'C':
            Append(fs_.ShortDateFormat, depth + 1);
            // Exact midnight, after rounding to the millisecond, is written as the date alone.
            if (hour_ != 0 || minute_ != 0 || second_ != 0 || ms_ != 0) {
                out_ += ' ';
                Append(fs_.LongTimeFormat, depth + 1);
            }
            return true;
        case 'D':
            switch (count) {
            case 1: case 2: Number(day_, count); break;
            case 3: out_ += fs_.ShortDayNames[size_t(dayOfWeek_)]; break;
            case 4: out_ += fs_.LongDayNames[size_t(dayOfWeek_)]; break;
            case 5: Append(fs_.ShortDateFormat, depth + 1); break;
            default: Append(fs_.LongDateFormat, depth + 1); break;
            }
            return true;
        case 'E':
            Number(year_, 1);
            return true;
        // Counts as a field without output, so the letters vanish instead of being copied.
        case 'G':
            return true;
        case 'Y':
            // One or two letters give the last two digits, any longer run the four-digit year:
            // 2005 is "05" or "2005".
            if (count <= 2)
                Number(year_ % 100, 2);
            else
                Number(year_, 4);
            return true;
        case 'M':
            switch (count) {
            case 1: case 2: Number(month_, count); break;
            case 3: out_ += fs_.ShortMonthNames[size_t(month_ - 1)]; break;
            default: out_ += fs_.LongMonthNames[size_t(month_ - 1)]; break;
            }
            return true;
        case 'H': {
            int hour = hour_;
            // The search starts after this run, since another h met on the way would end it. On
            // the twelve-hour clock hour 0 becomes 12 and 13 becomes 1.
            if (TwelveHourClockFollows(f, i + size_t(count)))
                hour = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
            Number(hour, std::min(count, 2));
            return true;
        }
        case 'N':
            Number(minute_, std::min(count, 2));
            return true;
        case 'S':
            Number(second_, std::min(count, 2));
            return true;
        case 'Z':
            Number(ms_, count == 1 ? 1 : 3);
            return true;
        case 'T':
            Append(count == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, depth + 1);
            return true;
        case '/':
            // A zero separator in the settings means none, and the field then writes nothing.
            if (fs_.DateSeparator != 0)
                out_.append(size_t(count), fs_.DateSeparator);
            return true;
        case ':':
            if (fs_.TimeSeparator != 0)
                out_.append(size_t(count), fs_.TimeSeparator);
            return true;
        default:
            return false;
        }
    }

    // Held by reference: the settings must outlive the writer, which FormatDateTime ensures by
    // using it within one expression.
    const FormatSettings& fs_;
    std::string out_;
    int year_, month_, day_, dayOfWeek_;
    int hour_, minute_, second_, ms_;
};

// --- reading dates and times ---

class DateTimeScanner {
public:
    DateTimeScanner(std::string_view s, const FormatSettings& fs) : s_(s), fs_(fs) {}

    bool AtEnd() const { return pos_ >= s_.size(); }
    void Restart() { pos_ = 0; }

    // Reads two or three numbers parted by the date separator. Their order follows whichever of d,
    // m and y comes first in the short date format, month first when there is none.
    bool Date(TDateTime& date)
    {
        int n1, n2, n3, l1, l2, l3;
        if (!Number(n1, l1) || !Char(fs_.DateSeparator) || !Number(n2, l2))
            return false;
        enum { MDY, DMY, YMD } order = MDY;
        size_t first = fs_.ShortDateFormat.find_first_of("dDmMyY");
        if (first != std::string::npos)
            order = AsciiUpper(fs_.ShortDateFormat[first]) == 'D' ? DMY : AsciiUpper(fs_.ShortDateFormat[first]) == 'Y' ? YMD : MDY;
        int year, month, day, yearLength = 4;
        if (Char(fs_.DateSeparator)) {
            if (!Number(n3, l3))
                return false;
            switch (order) {
            case MDY: year = n3; yearLength = l3; month = n1; day = n2; break;
            case DMY: year = n3; yearLength = l3; month = n2; day = n1; break;
            default: year = n1; yearLength = l1; month = n2; day = n3; break;
            }
            // The digits typed decide, not the value: "24" is placed in a century, while "0024"
            // stays the year 24.
            if (yearLength <= 2)
                year = WindowedYear(year);
        } else {
            // Without a third number the year is the current one, and the month comes first unless
            // the format starts with the day.
            year = CurrentYear();
            month = order == DMY ? n2 : n1;
            day = order == DMY ? n1 : n2;
        }
        // Allows a separator after the year, as in "24.12.2024.", and then trailing blanks, so
        // that AtEnd can hold or a time can follow.
        Char(fs_.DateSeparator);
        Blanks();
        return TryEncodeDate(year, month, day, date);
    }

    // Reads an hour with optional minutes, seconds and fraction. An AM or PM mark may stand before
    // or after the numbers; the second place is tried only when the first had none.
    bool Time(TDateTime& time)
    {
        int baseHour = Mark();
        int hour, minute = 0, second = 0, ms = 0, length;
        if (!Number(hour, length))
            return false;
        if (Char(fs_.TimeSeparator)) {
            if (!Number(minute, length))
                return false;
            if (Char(fs_.TimeSeparator)) {
                if (!Number(second, length))
                    return false;
                if (Char(fs_.DecimalSeparator) && !Fraction(ms))
                    return false;
            }
        }
        if (baseHour < 0)
            baseHour = Mark();
        if (baseHour >= 0) {
            // With a mark the hour must be 1..12. The remainder turns 12 into 0 before the base is
            // added, so 12 AM is 0, 12 PM is 12 and 1 PM is 13.
            if (hour == 0 || hour > 12)
                return false;
            hour = hour % 12 + baseHour;
        }
        Blanks();
        return TryEncodeTime(hour, minute, second, ms, time);
    }

private:
    // A text of any length is read with looks for a stop (WorkLook.h).
    void Blanks()
    {
        while (pos_ < s_.size() && s_[pos_] == ' ')
            ScopedWorkLook::LookAt(pos_++);
    }

    bool Number(int& value, int& length)
    {
        Blanks();
        size_t start = pos_;
        value = 0;
        // Stops after nine digits, so the largest value, 999999999, still fits an int.
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9' && pos_ - start < 9)
            value = value * 10 + (s_[pos_++] - '0');
        length = int(pos_ - start);
        return length > 0;
    }

    // Milliseconds of the digits after the decimal separator, as a fraction of a second.
    bool Fraction(int& ms)
    {
        size_t start = pos_;
        ms = 0;
        // The scale goes 100, 10, 1 and then 0, so "5" is 500 ms and "1239" is 123 ms: digits
        // after the third are read but add nothing, without rounding.
        int scale = 100;
        for (; pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9'; ScopedWorkLook::LookAt(pos_++), scale /= 10)
            ms += (s_[pos_] - '0') * scale;
        return pos_ > start;
    }

    bool Char(char c)
    {
        Blanks();
        // A zero separator stands for none and so matches nothing.
        if (c == 0 || pos_ >= s_.size() || s_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    bool Text(std::string_view text)
    {
        Blanks();
        // An empty text must not match, or settings without an AM string would make every time
        // look marked as morning.
        if (text.empty() || s_.size() - pos_ < text.size() || !SameText(s_.substr(pos_, text.size()), text))
            return false;
        pos_ += text.size();
        return true;
    }

    // 0 after an AM mark, 12 after a PM mark, -1 without one.
    int Mark()
    {
        if (Text(fs_.TimeAMString) || Text("AM"))
            return 0;
        if (Text(fs_.TimePMString) || Text("PM"))
            return 12;
        return -1;
    }

    // Places a two-digit year in the hundred years that start at base. With the current year 2024
    // and a window of 50, base is 1974: 80 becomes 1980, while 24 becomes 1924, which lies before
    // base, and so 2024. A window of 0 keeps the current century.
    int WindowedYear(int year) const
    {
        int base = CurrentYear() - fs_.TwoDigitYearCenturyWindow;
        year += base / 100 * 100;
        if (fs_.TwoDigitYearCenturyWindow > 0 && year < base)
            year += 100;
        return year;
    }

    std::string_view s_;
    const FormatSettings& fs_;
    size_t pos_ = 0;
};

[[noreturn]] void Invalid(std::string_view s, const char* what)
{
    throw EConvertError(QuotedMessage(s, std::string("is not a valid ") + what));
}

}  // namespace

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The answer 0 lets TryEncodeDate refuse a bad month through its day test, as no day from 1 up
    // fits.
    if (month < 1 || month > 12)
        return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month))
        return false;
    std::chrono::sys_days days{std::chrono::year{year} / month / day};
    // Subtracting the negative offset moves the count back to 1899-12-30: 1970-01-01 is 0 for
    // sys_days and 25569 here.
    date = double(days.time_since_epoch().count() - kEpochOffset);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime date;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError("Invalid argument to date encode");
    return date;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    // The sum is at most 86399999, so it fits an int, and the result stays below 1: 06:00 gives
    // 21600000 / 86400000 = 0.25.
    time = (((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / double(kMsPerDay);
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    TDateTime time;
    if (!TryEncodeTime(hour, minute, second, millisecond, time))
        throw EConvertError("Invalid argument to time encode");
    return time;
}

TDateTime Date()
{
    return std::trunc(Now());
}

TDateTime Time()
{
    return Frac(Now());
}

// Uses the rounded day, so a value less than half a millisecond before midnight decodes as the
// next date, matching the 00:00 that DecodeTime gives for it.
void DecodeDate(TDateTime date, int& year, int& month, int& day)
{
    auto ymd = CivilDate(Split(date).day);
    year = int(ymd.year());
    month = int(unsigned(ymd.month()));
    day = int(unsigned(ymd.day()));
}

void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& millisecond)
{
    int ms = Split(time).ms;
    hour = ms / 3600000;
    minute = ms / 60000 % 60;
    second = ms / 1000 % 60;
    millisecond = ms % 1000;
}

int DayOfWeek(TDateTime date)
{
    // Day 0, 1899-12-30, was a Saturday.
    long day = Split(date).day;
    // Gives 1 for Sunday up to 7 for Saturday. The remainder of a negative day is negative in C++,
    // hence the added 7: day -7 gives -1, then 6, and so 7, a Saturday like day 0.
    return int(((day + 6) % 7 + 7) % 7) + 1;
}

bool DateTimeToSystemTime(TDateTime value, SystemTime& time)
{
    // Tested first so that the decoding calls below, which raise for such a value, are reached
    // only with one they accept.
    if (!SplitInCalendar(value))
        return false;
    int year, month, day, hour, minute, second, ms;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, ms);
    time = SystemTime{std::uint16_t(year),  std::uint16_t(month),  std::uint16_t(DayOfWeek(value) - 1),
                      std::uint16_t(day),   std::uint16_t(hour),   std::uint16_t(minute),
                      std::uint16_t(second), std::uint16_t(ms)};
    return true;
}

TDateTime IncMonth(TDateTime date, int months)
{
    int year, month, day;
    DecodeDate(date, year, month, day);
    // Months are counted from year 0 with January as 0, so that division and remainder carry
    // across years: January 2024 plus 1 is 24289, which gives year 2024 and month 2.
    int total = year * 12 + (month - 1) + months;
    year = total / 12;
    month = total % 12 + 1;
    // Keeps the day within the shorter month: 31 January 2024 plus one month is 29 February. A
    // result outside the years 1..9999 makes EncodeDate raise.
    day = std::min(day, DaysInMonth(year, month));
    TDateTime result = EncodeDate(year, month, day);
    double time = std::fabs(date - std::trunc(date));
    // Before day 0 the time is taken away, since the fraction of a negative value grows away from
    // zero.
    return result < 0 ? result - time : result + time;
}

std::string FormatDateTime(std::string_view format, TDateTime value, const FormatSettings& settings)
{
    return DateTimeWriter(value, settings).Write(format);
}

std::string FormatDateTime(std::string_view format, TDateTime value)
{
    return FormatDateTime(format, value, DefaultFormatSettings());
}

std::string DateToStr(TDateTime value, const FormatSettings& settings)
{
    return FormatDateTime("ddddd", value, settings);
}

std::string DateToStr(TDateTime value)
{
    return DateToStr(value, DefaultFormatSettings());
}

std::string TimeToStr(TDateTime value, const FormatSettings& settings)
{
    return FormatDateTime("tt", value, settings);
}

std::string TimeToStr(TDateTime value)
{
    return TimeToStr(value, DefaultFormatSettings());
}

std::string DateTimeToStr(TDateTime value, const FormatSettings& settings)
{
    return FormatDateTime("c", value, settings);
}

std::string DateTimeToStr(TDateTime value)
{
    return DateTimeToStr(value, DefaultFormatSettings());
}

bool TryStrToDate(std::string_view s, TDateTime& value, const FormatSettings& settings)
{
    DateTimeScanner scanner(s, settings);
    TDateTime date;
    if (!scanner.Date(date) || !scanner.AtEnd())
        return false;
    value = date;
    return true;
}

bool TryStrToTime(std::string_view s, TDateTime& value, const FormatSettings& settings)
{
    DateTimeScanner scanner(s, settings);
    TDateTime time;
    if (!scanner.Time(time) || !scanner.AtEnd())
        return false;
    value = time;
    return true;
}

bool TryStrToDateTime(std::string_view s, TDateTime& value, const FormatSettings& settings)
{
    DateTimeScanner scanner(s, settings);
    TDateTime date, time = 0;
    // Accepts a date alone or a date followed by a time; if either reading leaves text over, the
    // whole text is tried again as a time alone.
    if (scanner.Date(date) && (scanner.AtEnd() || (scanner.Time(time) && scanner.AtEnd()))) {
        // Joins the parts by the sign rule of the format: 1899-12-29 is -1, and with 06:00 it
        // becomes -1.25, not -0.75.
        value = date >= 0 ? date + time : date - time;
        return true;
    }
    return TryStrToTime(s, value, settings);
}

TDateTime StrToDate(std::string_view s, const FormatSettings& settings)
{
    // Left unset on failure, which is harmless because Invalid always throws and the return is not
    // reached.
    TDateTime value;
    if (!TryStrToDate(s, value, settings))
        Invalid(s, "date");
    return value;
}

TDateTime StrToDate(std::string_view s)
{
    return StrToDate(s, DefaultFormatSettings());
}

TDateTime StrToTime(std::string_view s, const FormatSettings& settings)
{
    TDateTime value;
    if (!TryStrToTime(s, value, settings))
        Invalid(s, "time");
    return value;
}

TDateTime StrToTime(std::string_view s)
{
    return StrToTime(s, DefaultFormatSettings());
}

TDateTime StrToDateTime(std::string_view s, const FormatSettings& settings)
{
    TDateTime value;
    if (!TryStrToDateTime(s, value, settings))
        Invalid(s, "date and time");
    return value;
}

TDateTime StrToDateTime(std::string_view s)
{
    return StrToDateTime(s, DefaultFormatSettings());
}

}  // namespace rtl

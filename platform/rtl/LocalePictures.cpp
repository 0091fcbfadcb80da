// The Windows locale calls by number: LOCALE_* items, the thread locale and the date and time pictures.
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace rtl {

// Looks the number up in the table of single items first, then in the four numbered runs of day
// and month names. A number found in neither gives nullopt.
std::optional<LocaleItem> LocaleItemOfType(int lcType)
{
    static const std::pair<int, LocaleItem> kTypes[] = {
        {LOCALE_SCOUNTRY, LocaleItem::Country},           {LOCALE_SLIST, LocaleItem::ListSeparator},
        {LOCALE_SDECIMAL, LocaleItem::DecimalSeparator},  {LOCALE_STHOUSAND, LocaleItem::ThousandSeparator},
        {LOCALE_SCURRENCY, LocaleItem::CurrencyString},   {LOCALE_ICURRDIGITS, LocaleItem::CurrencyDigits},
        {LOCALE_ICURRENCY, LocaleItem::CurrencyFormat},   {LOCALE_INEGCURR, LocaleItem::NegCurrencyFormat},
        {LOCALE_SDATE, LocaleItem::DateSeparator},        {LOCALE_STIME, LocaleItem::TimeSeparator},
        {LOCALE_SSHORTDATE, LocaleItem::ShortDateFormat}, {LOCALE_SLONGDATE, LocaleItem::LongDateFormat},
        {LOCALE_S1159, LocaleItem::TimeAMString},         {LOCALE_S2359, LocaleItem::TimePMString},
        {LOCALE_STIMEFORMAT, LocaleItem::TimeFormat},     {LOCALE_IFIRSTDAYOFWEEK, LocaleItem::FirstDayOfWeek},
    };
    for (const auto& [type, item] : kTypes) {
        if (type == lcType)
            return item;
    }
    // Monday is the first of the Windows day names, Sunday the first of ours.
    if (lcType >= LOCALE_SDAYNAME1 && lcType < LOCALE_SDAYNAME1 + 7)
        return LocaleItem::LongDayName1 + (lcType - LOCALE_SDAYNAME1 + 1) % 7;
    if (lcType >= LOCALE_SABBREVDAYNAME1 && lcType < LOCALE_SABBREVDAYNAME1 + 7)
        return LocaleItem::ShortDayName1 + (lcType - LOCALE_SABBREVDAYNAME1 + 1) % 7;
    if (lcType >= LOCALE_SMONTHNAME1 && lcType < LOCALE_SMONTHNAME1 + 12)
        return LocaleItem::LongMonthName1 + (lcType - LOCALE_SMONTHNAME1);
    if (lcType >= LOCALE_SABBREVMONTHNAME1 && lcType < LOCALE_SABBREVMONTHNAME1 + 12)
        return LocaleItem::ShortMonthName1 + (lcType - LOCALE_SABBREVMONTHNAME1);
    return std::nullopt;
}

// Turns the number into a LocaleItem and asks the overload that takes one; a number with no item
// gives nullopt without asking the locale.
std::optional<std::string> GetLocaleInfo(int lcid, int lcType)
{
    const std::optional<LocaleItem> item = LocaleItemOfType(lcType);
    if (!item)
        return std::nullopt;
    return GetLocaleInfo(lcid, *item);
}

namespace {

// 0: the thread follows the current source.
thread_local int threadLocale = 0;

}  // namespace

// A locale set for this thread wins; otherwise the current source is asked on each call, so a
// change of source shows at once.
int GetThreadLocale()
{
    return threadLocale != 0 ? threadLocale : CurrentLocaleSource().Lcid();
}

int SetThreadLocale(int lcid)
{
    // The old value is returned raw, 0 included, so passing it back later restores "follow the
    // current source" as well as a real locale.
    return std::exchange(threadLocale, lcid);
}

namespace {

// The width is a minimum: 7 at width 2 gives "07", while 2024 at width 2 stays "2024".
std::string Padded(int value, size_t width)
{
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// The field a run of one picture letter stands for; nothing when the letter is no field of the kind.
bool AppendField(std::string& out, char letter, size_t run, const SystemTime& time, int lcid, bool date)
{
    auto info = [&](LocaleItem item) { return GetLocaleInfo(lcid, item).value_or(""); };
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = time.Hour % 12 == 0 ? 12 : time.Hour % 12;
    if (date) {
        switch (letter) {
        case 'd':
            // One or two letters give the number, three the short name and four or more the long
            // name. DayOfWeek counts from 0 for Sunday, matching the order of the day name items,
            // and the remainder keeps the item inside the seven names.
            if (run <= 2)
                out += Padded(time.Day, run);
            else
                out += info((run == 3 ? LocaleItem::ShortDayName1 : LocaleItem::LongDayName1) + time.DayOfWeek % 7);
            return true;
        case 'M':
            // Month counts from 1 and the names from offset 0: (1 + 11) % 12 is 0 for January and
            // (12 + 11) % 12 is 11 for December. Adding 11 rather than taking 1 away keeps a month
            // of 0 from giving a negative offset.
            if (run <= 2)
                out += Padded(time.Month, run);
            else
                out += info((run == 3 ? LocaleItem::ShortMonthName1 : LocaleItem::LongMonthName1) + (time.Month + 11) % 12);
            return true;
        case 'y':
            // For 2005 one letter gives "5", two give "05" and three or more give "2005".
            out += run == 1 ? std::to_string(time.Year % 100) : run == 2 ? Padded(time.Year % 100, 2) : Padded(time.Year, 4);
            return true;
        case 'g':
            out += "A.D.";
            return true;
        default:
            // The caller then copies the run into the result unchanged.
            return false;
        }
    }
    switch (letter) {
    case 'h':
        // Runs longer than two letters count as two, here and in the other time fields.
        out += Padded(hour12, std::min<size_t>(run, 2));
        return true;
    case 'H':
        out += Padded(time.Hour, std::min<size_t>(run, 2));
        return true;
    case 'm':
        out += Padded(time.Minute, std::min<size_t>(run, 2));
        return true;
    case 's':
        out += Padded(time.Second, std::min<size_t>(run, 2));
        return true;
    case 't': {
        const std::string designator = info(time.Hour < 12 ? LocaleItem::TimeAMString : LocaleItem::TimePMString);
        // A single letter shows just the first char of the designator.
        out += run == 1 ? designator.substr(0, 1) : designator;
        return true;
    }
    default:
        return false;
    }
}

// Builds the whole text first and copies it only when it fits, so a failing call leaves the buffer
// untouched. The result counts the closing NUL; 0 means failure: no time, a negative size, a
// locale without a short date format, no buffer or too small a one.
int FormatPicture(int lcid, const SystemTime* time, const char* picture, char* buffer, int size, bool date)
{
    if (!time || size < 0 || !GetLocaleInfo(lcid, LocaleItem::ShortDateFormat))
        return 0;
    // A null picture means the locale's own. The text is copied into a string so that it outlives
    // the temporary GetLocaleInfo returns.
    const std::string own = picture ? std::string(picture)
                                    : GetLocaleInfo(lcid, date ? LocaleItem::ShortDateFormat : LocaleItem::TimeFormat).value_or("");
    std::string out;
    for (size_t i = 0; i < own.size();) {
        const char c = own[i];
        if (c == '\'') {
            // Quoted text; two quotes stand for one.
            ++i;
            while (i < own.size()) {
                // A quote ends the text unless another quote follows it: 'o''clock' gives o'clock.
                // Text without a closing quote runs to the end of the picture.
                if (own[i] == '\'' && (i + 1 >= own.size() || own[i + 1] != '\''))
                    break;
                if (own[i] == '\'')
                    ++i;
                out += own[i++];
            }
            // Steps over the closing quote, or past the end when there was none, which also ends
            // the outer loop.
            ++i;
            continue;
        }
        size_t run = 1;
        // The length of the run picks the form of the field, so equal letters are gathered before
        // AppendField sees them.
        while (i + run < own.size() && own[i + run] == c)
            ++run;
        if (!AppendField(out, c, run, *time, lcid, date))
            out.append(run, c);
        i += run;
    }
    const int needed = int(out.size()) + 1;
    // Size 0 asks how large the buffer has to be and does not look at the buffer.
    if (size == 0)
        return needed;
    if (!buffer || size < needed)
        return 0;
    std::memcpy(buffer, out.c_str(), size_t(needed));
    return needed;
}

}  // namespace

int GetDateFormat(int lcid, unsigned, const SystemTime* time, const char* picture, char* buffer, int size)
{
    // With the date flag on, only d, M, y and g are fields; an H or m in the picture comes out as
    // text.
    return FormatPicture(lcid, time, picture, buffer, size, true);
}

int GetTimeFormat(int lcid, unsigned, const SystemTime* time, const char* picture, char* buffer, int size)
{
    // With the date flag off, only h, H, m, s and t are fields, so d, M and y come out as text.
    return FormatPicture(lcid, time, picture, buffer, size, false);
}

}  // namespace rtl

/*
 * Translates locale formats by way of a list of typed items. A FormatReader splits a date or time
 * format into items, each with a kind and a normalised text such as "YYYY" or "12HH"; the mask,
 * pattern and display functions then walk that list and emit their own notation for each kind.
 * Because they share one list, the positional mask and the display format of the same info line up
 * position by position. The currency format and the date edit format skip the items and work
 * directly on the settings or the format text. No state is kept between calls.
 */
#include "editors/values/clFormats.h"

#include "editors/values/clDateUtils.h"
#include "editors/values/clRegExprLexer.h"

#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <cstring>

namespace editors {

namespace {

// Depth 0 is the format itself and depth 1 a format it names. The limit also ends the recursion
// when a short date format contains "ddddd" and so names itself.
constexpr int MaxFormatDepth = 2;

// Changes only a to z, whatever the locale, so other bytes reach the reader unchanged and end up
// as literals.
char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// The prefix must be in upper case, since only the text is converted. The position must not lie
// past the end of the text, or the unsigned subtraction would wrap.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix)
{
    if (text.size() - at < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (AsciiUpper(text[at + i]) != prefix[i])
            return false;
    }
    return true;
}

// Collects the items of one format, nested formats included, into info. Use it once for each info:
// Read from depth 0, then Finish, which would put a second clock prefix before the hour if it ran
// again.
class FormatReader {
public:
    FormatReader(TclDateTimeFormatInfo& info, const rtl::FormatSettings& settings) : info_(info), settings_(settings) {}

    bool Read(std::string_view format, int depth);
    // Hours take their clock from the designator; a designator without hours goes.
    void Finish();

private:
    void Add(TclDateTimeFormatItemKind kind, std::string text)
    {
        // Neighbouring literals are merged, so the reader can add them one run at a time.
        if (kind == dtikString && !info_.Items.empty() && info_.Items.back().Kind == dtikString) {
            info_.Items.back().Text += text;
            return;
        }
        // The first item of a kind wins, while literals and separators may repeat. "dddd, d MMMM
        // yyyy" keeps the day as DDDD and drops the lone d, and the literals around it merge into
        // a comma and two blanks. The range test relies on the order of the enum.
        if (kind >= dtikYear && kind <= dtikTimeSuffix && info_.DefinedItems[kind])
            return;
        info_.DefinedItems[kind] = true;
        info_.Items.push_back({kind, std::move(text)});
    }

    TclDateTimeFormatInfo& info_;
    const rtl::FormatSettings& settings_;
    bool twelveHour_ = false;
};

// Letters count in either case, but a run is made of identical characters, so "Dd" is two runs.
// Cases that move i themselves continue; the others break and skip the whole run at the bottom.
// False comes only from an era letter, here or in a nested format, and may leave items behind for
// the caller to clear.
bool FormatReader::Read(std::string_view format, int depth)
{
    // Deeper formats are not read, and that is no failure.
    if (depth >= MaxFormatDepth)
        return true;
    bool hours = false;
    bool designator = false;
    char lastLetter = 0;
    size_t i = 0;
    while (i < format.size()) {
        const char written = format[i];
        char c = AsciiUpper(written);
        // An M whose preceding letter is H means minutes: in "h:mm" the colon leaves lastLetter
        // alone, so mm becomes N. The N is then remembered, so an M after it is a month again.
        if (c == 'M' && lastLetter == 'H')
            c = 'N';
        if (c >= 'A' && c <= 'Z')
            lastLetter = c;
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == written)
            ++run;
        switch (c) {
        case '"':
        case '\'': {
            const size_t close = format.find(written, i + 1);
            // A quote that is never closed takes the rest of the format as its literal; i then
            // passes the end and the loop stops.
            const size_t end = close == std::string_view::npos ? format.size() : close;
            if (end > i + 1)
                Add(dtikString, std::string(format.substr(i + 1, end - i - 1)));
            i = end + 1;
            continue;
        }
        case '/':
            Add(dtikDateSeparator, "");
            ++i;
            continue;
        case ':':
            Add(dtikTimeSeparator, "");
            ++i;
            continue;
        case 'A':
            if (StartsWithNoCase(format, i, "AM/PM")) {
                // The designator keeps its written case, which clDisplayFormat later lowers and
                // IsDesignator ignores.
                Add(dtikTimeSuffix, std::string(format.substr(i, 5)));
                designator = true;
                i += 5;
            } else if (StartsWithNoCase(format, i, "A/P")) {
                Add(dtikTimeSuffix, std::string(format.substr(i, 3)));
                designator = true;
                i += 3;
            } else if (StartsWithNoCase(format, i, "AMPM")) {
                Add(dtikTimeSuffix, "AMPM");
                designator = true;
                // Four letters are tried before three, since "AAA" would match the start of "AAAA"
                // and leave a stray A.
                i += 4;
            } else if (StartsWithNoCase(format, i, "AAAA")) {
                Add(dtikDay, "DDDD");
                i += 4;
            } else if (StartsWithNoCase(format, i, "AAA")) {
                Add(dtikDay, "DDD");
                i += 3;
            } else {
                Add(dtikString, std::string(1, written));
                ++i;
            }
            continue;
        case 'C':
            if (!Read(settings_.ShortDateFormat, depth + 1))
                return false;
            Add(dtikString, " ");
            if (!Read(settings_.LongTimeFormat, depth + 1))
                return false;
            break;
        case 'D':
            // One to four letters are a day item, five stand for the short date format, and six or
            // more for the long one.
            if (run <= 4)
                Add(dtikDay, std::string(run, 'D'));
            else if (!Read(run == 5 ? settings_.ShortDateFormat : settings_.LongDateFormat, depth + 1))
                return false;
            break;
        case 'E':
        case 'Y':
            // One or two letters give a two-digit year, three or more a four-digit one.
            Add(dtikYear, run > 2 ? "YYYY" : "YY");
            break;
        case 'G':
            return false;
        case 'H':
            Add(dtikHour, std::string(std::min<size_t>(run, 2), 'H'));
            hours = true;
            break;
        case 'M':
            Add(dtikMonth, std::string(std::min<size_t>(run, 4), 'M'));
            break;
        case 'N':
            Add(dtikMin, std::string(std::min<size_t>(run, 2), 'N'));
            break;
        case 'S':
            Add(dtikSec, std::string(std::min<size_t>(run, 2), 'S'));
            break;
        case 'Z':
            Add(dtikMSec, std::string(std::min<size_t>(run, 3), 'Z'));
            break;
        case 'T':
            if (!Read(run == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat, depth + 1))
                return false;
            break;
        default:
            Add(dtikString, std::string(run, written));
            break;
        }
        i += run;
    }
    // Both must occur at the same nesting level. Once a nested format has set the flag, it holds
    // for the whole info.
    if (hours && designator)
        twelveHour_ = true;
    return true;
}

void FormatReader::Finish()
{
    auto find = [&](TclDateTimeFormatItemKind kind) {
        return std::find_if(info_.Items.begin(), info_.Items.end(), [&](const auto& item) { return item.Kind == kind; });
    };
    if (auto hour = find(dtikHour); hour != info_.Items.end()) {
        // The prefix carries the clock to clTimeRegExprPattern: "h:mm AM/PM" gives the hour text
        // "12H", and "HH:mm" gives "24HH".
        hour->Text.insert(0, twelveHour_ ? "12" : "24");
    } else if (auto suffix = find(dtikTimeSuffix); suffix != info_.Items.end()) {
        info_.Items.erase(suffix);
        // The flag is cleared along with the item so that DefinedItems keeps agreeing with Items.
        info_.DefinedItems[dtikTimeSuffix] = false;
    }
}

// The second argument must be in upper case, because only the item's text is converted.
bool IsDesignator(const std::string& text, std::string_view which)
{
    return rtl::UpperCase(text) == which;
}

std::string RegExprLiteral(const std::string& text)
{
    std::string pattern;
    clQuoteRegExprText(pattern, text);
    return pattern;
}

// A literal of a display format: every run of characters other than ' in '...', each ' in "...".
std::string DisplayFormatLiteral(const std::string& text)
{
    std::string format;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t quote = text.find('\'', start);
        if (quote != start)
            format += "'" + text.substr(start, quote - start) + "'";
        if (quote == std::string::npos)
            break;
        format += "\"'\"";
        start = quote + 1;
    }
    return format;
}

// A separator stands for itself after a backslash, unless the backslash would give it a meaning of its
// own (\d, \x, \1 ...) or refuse it (a blank): those are quoted.
std::string SeparatorPattern(char separator)
{
    if (separator == '\0')
        return {};
    const bool alphanumeric = (separator >= '0' && separator <= '9') || (separator >= 'a' && separator <= 'z') ||
                              (separator >= 'A' && separator <= 'Z');
    if (alphanumeric || clIsBlank(separator))
        return RegExprLiteral(std::string(1, separator));
    return std::string("\\") + separator;
}

std::string MonthPattern(const TclDateTimeFormatItem& item, const rtl::FormatSettings& settings)
{
    // Only MMMM takes the long names. M and MM also accept the short names beside the number, so a
    // month can be typed either way.
    const auto& names = item.Text.size() == 4 ? settings.LongMonthNames : settings.ShortMonthNames;
    // A locale without a name leaves it out: an empty alternative would not compile.
    std::string alternatives;
    for (const std::string& name : names) {
        if (!name.empty())
            alternatives += (alternatives.empty() ? "" : "|") + RegExprLiteral(name);
    }
    return "((0?[1-9]|1[012])" + (alternatives.empty() ? "" : "|(" + alternatives + ")") + ")";
}

// Order follows the numbering of the Windows negative currency setting, and a number outside 0 to
// 15 is treated as 1. With symbol "$" and number ",0.00", order 0 gives "($,0.00)" and order 8
// gives "-,0.00 $".
std::string NegativeCurrency(int order, const std::string& symbol, const std::string& number)
{
    switch (order) {
    case 0: return "(" + symbol + number + ")";
    case 1: return "-" + symbol + number;
    case 2: return symbol + "-" + number;
    case 3: return symbol + number + "-";
    case 4: return "(" + number + symbol + ")";
    case 5: return "-" + number + symbol;
    case 6: return number + "-" + symbol;
    case 7: return number + symbol + "-";
    case 8: return "-" + number + " " + symbol;
    case 9: return "-" + symbol + " " + number;
    case 10: return number + " " + symbol + "-";
    case 11: return symbol + " " + number + "-";
    case 12: return symbol + " -" + number;
    case 13: return number + "- " + symbol;
    case 14: return "(" + symbol + " " + number + ")";
    case 15: return "(" + number + " " + symbol + ")";
    default: return "-" + symbol + number;
    }
}

}  // namespace

// Info is emptied both before reading and after a failure, so neither old items nor a half-read
// format reach the caller. An empty format succeeds with no items.
bool clParseDateTimeFormat(std::string_view format, TclDateTimeFormatInfo& info, const rtl::FormatSettings& settings)
{
    info.Clear();
    FormatReader reader(info, settings);
    if (!reader.Read(format, 0)) {
        info.Clear();
        return false;
    }
    reader.Finish();
    return true;
}

// For a date, "M/d/yyyy" becomes "!99/99/9999;1; ": a number gets two positions even when the
// format has one letter. An info without items gives an empty mask rather than only the prefix and
// the trailing fields.
std::string clStandardEditMask(const TclDateTimeFormatInfo& info, TclStandardMaskMode mode, const rtl::FormatSettings& settings)
{
    if (info.Items.empty())
        return {};
    const bool time = mode == TclStandardMaskMode::Time;
    std::string mask = time ? "" : "!";
    for (const TclDateTimeFormatItem& item : info.Items) {
        switch (item.Kind) {
        case dtikString:
            // Each character gets its own backslash, so none of them is read as a mask character.
            for (char c : item.Text)
                mask += std::string("\\") + c;
            break;
        case dtikYear:
            mask += item.Text == "YY" ? "99" : "9999";
            break;
        case dtikMonth:
        case dtikDay:
            // Texts of three or four letters are names, and both get three positions;
            // clDisplayFormat shortens them to "mmm" and "ddd" to fit.
            mask += item.Text.size() > 2 ? "lll" : "99";
            break;
        case dtikHour:
        case dtikMin:
        case dtikSec:
            mask += time ? "00" : "99";
            break;
        case dtikMSec:
            break;
        // A/P takes one position and AM/PM two. AMPM stands for the locale's own texts and takes
        // as many as the longer of them, so either one fits.
        case dtikTimeSuffix:
            if (IsDesignator(item.Text, "A/P"))
                mask += "c";
            else if (IsDesignator(item.Text, "AM/PM"))
                mask += "cc";
            else
                mask += std::string(std::max(settings.TimeAMString.size(), settings.TimePMString.size()), 'c');
            break;
        case dtikDateSeparator:
            mask += "/";
            break;
        case dtikTimeSeparator:
            mask += ":";
            break;
        }
    }
    return mask + (time ? ";1;0" : ";1; ");
}

// Time items are passed over but literals are kept, so this expects an info parsed from a date
// format alone. An empty result tells Rebuild to leave the regular-expression masks empty.
std::string clDateRegExprPattern(const TclDateTimeFormatInfo& info, const rtl::FormatSettings& settings)
{
    std::string pattern;
    for (const TclDateTimeFormatItem& item : info.Items) {
        switch (item.Kind) {
        case dtikString: pattern += RegExprLiteral(item.Text); break;
        case dtikYear: pattern += item.Text == "YY" ? "\\d\\d" : "\\d\\d\\d\\d"; break;
        case dtikMonth: pattern += MonthPattern(item, settings); break;
        // The first alternative covers 1 to 9, 01 to 09, 11 to 19 and 21 to 29, the second 10, 20
        // and 30. 0 and 00 are refused, but the day is not checked against the month, so 31 passes
        // for February.
        case dtikDay: pattern += "([012]?[1-9]|[123]0|31)"; break;
        case dtikDateSeparator: pattern += SeparatorPattern(settings.DateSeparator); break;
        default: break;
        }
    }
    return pattern;
}

// Date items and milliseconds add nothing. The designator is an optional group, so a time typed
// without it still matches.
std::string clTimeRegExprPattern(const TclDateTimeFormatInfo& info, const rtl::FormatSettings& settings)
{
    std::string pattern;
    for (const TclDateTimeFormatItem& item : info.Items) {
        switch (item.Kind) {
        case dtikString: pattern += RegExprLiteral(item.Text); break;
        // The prefix set by Finish decides: 1 to 12 on the twelve-hour clock, 0 to 23 otherwise,
        // with or without a leading zero.
        case dtikHour: pattern += item.Text.rfind("12", 0) == 0 ? "(0?[1-9]|1[012])" : "([01]?\\d|2[0-3])"; break;
        case dtikMin:
        case dtikSec: pattern += "[0-5]?\\d"; break;
        case dtikTimeSuffix: {
            if (IsDesignator(item.Text, "A/P")) {
                pattern += "(A|P)?";
            } else if (IsDesignator(item.Text, "AM/PM")) {
                pattern += "(AM|PM)?";
            } else {
                const std::string& am = settings.TimeAMString;
                const std::string& pm = settings.TimePMString;
                // With only one of the two texts defined, that text stands alone, which avoids an
                // empty alternative; with neither, the designator adds nothing.
                if (!am.empty() && !pm.empty())
                    pattern += "(" + RegExprLiteral(am) + "|" + RegExprLiteral(pm) + ")?";
                else if (!am.empty() || !pm.empty())
                    pattern += "(" + RegExprLiteral(am.empty() ? pm : am) + ")?";
            }
            break;
        }
        case dtikTimeSeparator: pattern += SeparatorPattern(settings.TimeSeparator); break;
        default: break;
        }
    }
    return pattern;
}

// "M/d/yyyy h:mm" becomes "mm/dd/yyyy' 'hh:nn": numbers are widened to two digits to fill the
// positions of clStandardEditMask. Minutes are written nn, so they cannot be taken for a month.
std::string clDisplayFormat(const TclDateTimeFormatInfo& info)
{
    std::string format;
    for (const TclDateTimeFormatItem& item : info.Items) {
        switch (item.Kind) {
        case dtikString: format += DisplayFormatLiteral(item.Text); break;
        case dtikYear: format += rtl::LowerCase(item.Text); break;
        case dtikMonth: format += item.Text.size() > 2 ? "mmm" : "mm"; break;
        case dtikDay: format += item.Text.size() > 2 ? "ddd" : "dd"; break;
        case dtikHour: format += "hh"; break;
        case dtikMin: format += "nn"; break;
        case dtikSec: format += "ss"; break;
        case dtikMSec: break;
        case dtikTimeSuffix: format += rtl::LowerCase(item.Text); break;
        case dtikDateSeparator: format += "/"; break;
        case dtikTimeSeparator: format += ":"; break;
        }
    }
    return format;
}

// Builds the positive and the negative section, separated by a semicolon. Symbol "$", two decimals
// and both order settings 0 give "$,0.00;($,0.00)".
std::string clCurrencyDisplayFormat(const rtl::FormatSettings& settings)
{
    std::string number = ",0.";
    // Negative decimals count as none, which leaves ",0." without digits after the point.
    number.append(size_t(std::max(settings.CurrencyDecimals, 0)), '0');
    std::string symbol;
    // A comma or point in the symbol is quoted, or it would be read as part of the number format:
    // "kr." becomes "kr'.'".
    for (char c : settings.CurrencyString)
        symbol += c == ',' || c == '.' ? std::string("'") + c + "'" : std::string(1, c);
    std::string positive;
    // Without a symbol the positive section stays empty and the result starts with the semicolon.
    if (!symbol.empty()) {
        switch (settings.CurrencyFormat) {
        case 1: positive = number + symbol; break;
        case 2: positive = symbol + " " + number; break;
        case 3: positive = number + " " + symbol; break;
        default: positive = symbol + number; break;
        }
    }
    return positive + ";" + NegativeCurrency(settings.NegCurrFormat, symbol, number);
}

std::string clDateEditFormat(std::string_view shortDateFormat)
{
    std::string format;
    for (size_t i = 0; i < shortDateFormat.size(); ++i) {
        const char c = shortDateFormat[i];
        // Neighbours are looked up in the source, not in the growing result, so a doubled letter
        // does not affect the next test. "M/d/yyyy" gives "MM/dd/yyyy", while "dddd" stays as it
        // is.
        const bool lone = (c == 'd' || c == 'M') && (i == 0 || shortDateFormat[i - 1] != c) &&
                          (i + 1 == shortDateFormat.size() || shortDateFormat[i + 1] != c);
        format += c;
        if (lone)
            format += c;
    }
    return format;
}

}  // namespace editors

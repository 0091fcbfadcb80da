#pragma once
// Display formats and input masks derived from the locale: the format items of a date or time format,
// the currency display format, the date edit format, positional and regular-expression masks for dates
// and date-times and display formats matching them. The format controller (clFormatController) keeps them.

#include "platform/rtl/FormatSettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editors {

enum TclDateTimeFormatItemKind : std::uint8_t {
    dtikString,
    dtikYear,
    dtikMonth,
    dtikDay,
    dtikHour,
    dtikMin,
    dtikSec,
    dtikMSec,
    dtikTimeSuffix,
    dtikDateSeparator,
    dtikTimeSeparator,
};

struct TclDateTimeFormatItem {
    TclDateTimeFormatItemKind Kind = dtikString;
    std::string Text;
};

struct TclDateTimeFormatInfo {
    std::array<bool, 11> DefinedItems{};
    std::vector<TclDateTimeFormatItem> Items;

    void Clear() { *this = TclDateTimeFormatInfo(); }
};

enum class TclStandardMaskMode { Date, Time, DateTime };

// Reads a format of the library's letters into info; false, with info empty, for a format the editors
// cannot show (an era). Nested formats (c, t, ddddd) come from settings, read two levels deep at most.
bool clParseDateTimeFormat(std::string_view format, TclDateTimeFormatInfo& info, const rtl::FormatSettings& settings);
// The positional edit mask of an info.
std::string clStandardEditMask(const TclDateTimeFormatInfo& info, TclStandardMaskMode mode, const rtl::FormatSettings& settings);
// The regular-expression patterns of an info's date and time items.
std::string clDateRegExprPattern(const TclDateTimeFormatInfo& info, const rtl::FormatSettings& settings);
std::string clTimeRegExprPattern(const TclDateTimeFormatInfo& info, const rtl::FormatSettings& settings);
// The display format matching an info.
std::string clDisplayFormat(const TclDateTimeFormatInfo& info);
std::string clCurrencyDisplayFormat(const rtl::FormatSettings& settings);
// The short date with every lone d and M doubled.
std::string clDateEditFormat(std::string_view shortDateFormat);

}  // namespace editors

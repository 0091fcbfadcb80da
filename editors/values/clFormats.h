#pragma once
// Display formats and input masks derived from the locale: the currency display format, the date edit
// format, positional and regular-expression masks for dates and date-times (the latter also taking the
// smart-date words) and display formats matching them. The shared controller rebuilds them when the
// user changes the regional settings and tells its listeners, and passes system time changes on.

#include "platform/classes/Interfaces.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/wintypes/Messages.h"
#include "platform/wintypes/Types.h"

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

// Told after the formats were rebuilt.
class IclFormatChangeListener : public virtual classes::IInterface {
public:
    virtual void FormatChanged() = 0;

protected:
    ~IclFormatChangeListener() = default;
};

// Told when the system time changed; a format listener gets it when it also supports this interface.
class IclTimeChangeListener : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0x5E33A2A7, 0x0C77, 0x415F, {0xA3, 0x59, 0x11, 0x21, 0x03, 0xE5, 0x49, 0x37}};
    virtual void TimeChanged() = 0;

protected:
    ~IclTimeChangeListener() = default;
};

class TclFormatController {
public:
    TclFormatController();
    virtual ~TclFormatController();
    TclFormatController(const TclFormatController&) = delete;
    TclFormatController& operator=(const TclFormatController&) = delete;

    virtual void HandleWindowMessage(win::TMessage& message);
    // The hidden window that receives the broadcasts exists while there is a listener.
    virtual void AttachListener(IclFormatChangeListener* listener);
    virtual void DetachListener(IclFormatChangeListener* listener);

    // Reads the formats of the library's current settings anew.
    void Rebuild();

    win::HWND WindowHandle() const { return window_; }
    const TclDateTimeFormatInfo& DateFormatInfo() const { return dateInfo_; }
    const TclDateTimeFormatInfo& TimeFormatInfo() const { return timeInfo_; }
    const TclDateTimeFormatInfo& DateTimeFormatInfo() const { return dateTimeInfo_; }
    const std::string& CurrencyFormat() const { return currencyFormat_; }
    const std::string& DateEditFormat() const { return dateEditFormat_; }
    const std::string& DateEditMask() const { return dateEditMask_; }
    const std::string& StandardDateEditMask() const { return standardDateEditMask_; }
    const std::string& StandardDateTimeEditMask() const { return standardDateTimeEditMask_; }
    const std::string& RegExprDateEditMask() const { return regExprDateEditMask_; }
    const std::string& RegExprDateTimeEditMask() const { return regExprDateTimeEditMask_; }
    const std::string& MaskedDateEditFormat() const { return maskedDateEditFormat_; }
    const std::string& MaskedDateTimeEditFormat() const { return maskedDateTimeEditFormat_; }
    std::uint8_t StartOfWeek() const { return startOfWeek_; }

private:
    void WndProc(win::TMessage& message);
    template <class Tell>
    void TellListeners(Tell tell);

    std::vector<IclFormatChangeListener*> listeners_;
    win::HWND window_{};
    TclDateTimeFormatInfo dateInfo_;
    TclDateTimeFormatInfo timeInfo_;
    TclDateTimeFormatInfo dateTimeInfo_;
    std::string currencyFormat_;
    std::string dateEditFormat_;
    std::string dateEditMask_;
    std::string standardDateEditMask_;
    std::string standardDateTimeEditMask_;
    std::string regExprDateEditMask_;
    std::string regExprDateTimeEditMask_;
    std::string maskedDateEditFormat_;
    std::string maskedDateTimeEditFormat_;
    std::uint8_t startOfWeek_ = 0;
};

// The shared controller, made on first use; the first controller ever made becomes the shared one.
TclFormatController* clSharedFormatController();

namespace detail {
void FinalizeFormats();
}  // namespace detail

}  // namespace editors

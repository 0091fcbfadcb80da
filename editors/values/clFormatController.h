#pragma once
// The shared format controller: the display formats and input masks of the locale's settings
// (clFormats), rebuilt when the user changes the regional settings; it tells its listeners then, and
// passes system time changes on.

#include "editors/values/clFormats.h"

#include "platform/classes/Interfaces.h"
#include "platform/wintypes/Messages.h"
#include "platform/wintypes/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace editors {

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

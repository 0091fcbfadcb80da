/*
 * Turns the library's current format settings into ready-made display formats and edit masks, and
 * keeps them current. Rebuild derives them all in one pass, first from the constructor and again
 * when Windows broadcasts a regional change. Broadcasts reach a hidden window that is created with
 * the first listener and destroyed with the last, so a controller without listeners does not
 * notice a change. Listeners are plain pointers without a counted reference, so they must detach
 * before they are destroyed.
 */
#include "editors/values/clFormatController.h"

#include "editors/values/clDateUtils.h"

#include "platform/classes/Interfaces.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/Listeners.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace editors {

namespace {

// The shared controller: the first one made, owned here when clSharedFormatController made it.
TclFormatController* sharedController = nullptr;
std::unique_ptr<TclFormatController> ownedSharedController;

}  // namespace

TclFormatController::TclFormatController()
{
    if (!sharedController)
        sharedController = this;
    Rebuild();
}

TclFormatController::~TclFormatController()
{
    if (window_)
        win::DeallocateHWnd(window_);
    // Another controller that is still alive does not take over the place; the next one
    // constructed does, or the one clSharedFormatController makes.
    if (sharedController == this)
        sharedController = nullptr;
}

void TclFormatController::Rebuild()
{
    const rtl::FormatSettings& settings = rtl::DefaultFormatSettings();
    currencyFormat_ = clCurrencyDisplayFormat(settings);
    startOfWeek_ = std::uint8_t(clGetLocaleFirstWeekDay());
    // The infos come first because the masks below are built from them. A format that cannot be
    // parsed leaves its info empty, and the masks built from that info are then empty too, without
    // an error.
    clParseDateTimeFormat(settings.ShortDateFormat, dateInfo_, settings);
    clParseDateTimeFormat(settings.LongTimeFormat, timeInfo_, settings);
    clParseDateTimeFormat(settings.ShortDateFormat + " " + settings.LongTimeFormat, dateTimeInfo_, settings);
    dateEditMask_ = clStandardEditMask(dateInfo_, TclStandardMaskMode::Date, settings);
    standardDateEditMask_ = dateEditMask_;
    standardDateTimeEditMask_ = clStandardEditMask(dateTimeInfo_, TclStandardMaskMode::DateTime, settings);
    // A date that gives no pattern gives no mask, and a time without one leaves the date alone.
    const std::string datePattern = clDateRegExprPattern(dateInfo_, settings);
    const std::string timePattern = clTimeRegExprPattern(timeInfo_, settings);
    regExprDateEditMask_ = datePattern;
    regExprDateTimeEditMask_ = datePattern;
    if (!datePattern.empty()) {
        clAppendSmartDateWords(regExprDateEditMask_, false);
        // The time follows a quoted blank as an optional group, so a date alone still matches. It
        // has to be added before the smart-date words, which wrap the whole pattern so far as
        // their first alternative.
        if (!timePattern.empty())
            regExprDateTimeEditMask_ += " ' '(" + timePattern + ")?";
        clAppendSmartDateWords(regExprDateTimeEditMask_, true);
    }
    maskedDateEditFormat_ = clDisplayFormat(dateInfo_);
    maskedDateTimeEditFormat_ = clDisplayFormat(dateTimeInfo_);
    dateEditFormat_ = clDateEditFormat(settings.ShortDateFormat);
}

void TclFormatController::AttachListener(IclFormatChangeListener* listener)
{
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
        return;
    // The window is made before the listener is stored: if the allocation throws, the list stays
    // empty and the next attach tries again.
    if (listeners_.empty())
        window_ = win::AllocateHWnd([this](win::TMessage& message) {
            gui::RunHandlingExceptions(nullptr, [&] { HandleWindowMessage(message); });
        });
    listeners_.push_back(listener);
}

void TclFormatController::DetachListener(IclFormatChangeListener* listener)
{
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found == listeners_.end())
        return;
    listeners_.erase(found);
    if (listeners_.empty() && window_) {
        win::DeallocateHWnd(window_);
        // A cleared handle keeps the destructor from destroying the window a second time.
        window_ = {};
    }
}

void TclFormatController::HandleWindowMessage(win::TMessage& message)
{
    const char* section = reinterpret_cast<const char*>(message.LParam);
    // LParam names the changed section and can be null, hence the test before strcmp. When
    // UpdateFormatSettings answers false, nothing is rebuilt and the message goes on to
    // DefWindowProc.
    if (message.Msg == win::WM_WININICHANGE && message.WParam == 0 && section && std::strcmp(section, "intl") == 0 &&
        gui::Application()->UpdateFormatSettings()) {
        // The order matters: the library's settings are reloaded, Rebuild reads them, and only
        // then are the listeners told, so they fetch the new formats.
        rtl::GetFormatSettings();
        Rebuild();
        rtl::TellListeners(listeners_, false, [](IclFormatChangeListener* listener) { listener->FormatChanged(); });
        message.Result = 0;
        return;
    }
    if (message.Msg == win::WM_TIMECHANGE) {
        rtl::TellListeners(listeners_, false, [](IclFormatChangeListener* listener) {
            void* found = nullptr;
            if (listener->QueryInterface(IclTimeChangeListener::IID, &found) != classes::S_OK || !found) {
                return;
            }
            // The reference the query counted goes back before the call, after which the listener may be
            // gone; its registration keeps it alive until then.
            auto* time = static_cast<IclTimeChangeListener*>(found);
            time->Release();
            time->TimeChanged();
        });
        message.Result = 0;
        return;
    }
    message.Result = win::DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
}

TclFormatController* clSharedFormatController()
{
    if (!sharedController) {
        ownedSharedController = std::make_unique<TclFormatController>();
        sharedController = ownedSharedController.get();
    }
    return sharedController;
}

namespace detail {

void FinalizeFormats()
{
    // Destroys a controller owned here. One owned elsewhere stays alive and merely stops being the
    // shared one.
    ownedSharedController.reset();
    sharedController = nullptr;
}

}  // namespace detail

}  // namespace editors

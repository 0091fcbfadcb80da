// Display formats and masks derived from locale tables, the format parser's nesting and clock rules, and
// the shared controller telling its listeners about regional and time changes.

#include "editors/values/clDateUtils.h"
#include "editors/values/clFormatController.h"
#include "editors/values/clFormats.h"
#include "editors/values/clRegExpr.h"
#include "tests/platform/gui/graphics/GuiFixture.h"
#include "tests/support/CaughtExceptions.h"

#include "platform/gui/core/Application.h"
#include "platform/rtl/Dates.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace editorstest {
namespace {

using editors::TclFormatController;

// Installs fixed locale tables and checks what is derived from them: edit formats, input masks,
// regular expression masks, currency formats and the parser's items. The locale source is shared
// by the whole process, so a test sets it before it builds a controller or parses, calls Rebuild
// when it changes the locale under its own controller, and leaves the removal to the teardown. The
// listener tests use the shared controller instead and reach it with broadcast window messages,
// noting in a log who was told what and in which order.
class FormatsTest : public testing::Test {
protected:
    void TearDown() override { rtl::SetLocaleSource(nullptr); }

    static void Use(std::unique_ptr<rtl::FixedLocaleSource> source) { rtl::SetLocaleSource(std::move(source)); }
    static std::unique_ptr<rtl::FixedLocaleSource> UnitedStatesWith(rtl::LocaleItem item, std::string value)
    {
        auto source = rtl::FixedLocaleSource::UnitedStates();
        source->Set(item, std::move(value));
        return source;
    }

    // The items of a format as "kind:text" joined by blanks.
    static std::string Items(std::string_view format)
    {
        editors::TclDateTimeFormatInfo info;
        editors::clParseDateTimeFormat(format, info, rtl::DefaultFormatSettings());
        // The array is indexed by Kind, so its order has to follow the values of that enumeration.
        static const char* const kinds[] = {"Text", "Year", "Month", "Day", "Hour", "Min",
                                            "Sec",  "MSec", "AmPm",  "DateSep", "TimeSep"};
        std::string text;
        // A text item of one blank therefore gives two blanks before the next kind, as in "Text:
        // AmPm:AMPM".
        for (const auto& item : info.Items)
            text += std::string(text.empty() ? "" : " ") + kinds[item.Kind] + ":" + item.Text;
        return text;
    }
};

TEST_F(FormatsTest, ShortDateGivesEditFormatMaskAndDisplayFormat)
{
    Use(UnitedStatesWith(rtl::LocaleItem::ShortDateFormat, "M/d/yy"));
    TclFormatController controller;
    // One-letter day and month fields are widened to two, so the format matches a mask with two
    // places per field.
    EXPECT_EQ(controller.DateEditFormat(), "MM/dd/yy");
    EXPECT_EQ(controller.DateEditMask(), "!99/99/99;1; ");
    EXPECT_EQ(controller.StandardDateEditMask(), "!99/99/99;1; ");
    EXPECT_EQ(controller.MaskedDateEditFormat(), "mm/dd/yy");
}

TEST_F(FormatsTest, UnitedStatesDateTimeMaskAndCurrencies)
{
    Use(rtl::FixedLocaleSource::UnitedStates());
    TclFormatController american;
    EXPECT_EQ(american.StandardDateTimeEditMask(), "!99/99/9999\\ 99:99:99\\ cc;1; ");
    EXPECT_EQ(american.CurrencyFormat(), "$,0.00;($,0.00)");
    EXPECT_EQ(american.StartOfWeek(), 0);
    EXPECT_EQ(editors::clGetLocaleFirstWeekDay(), 0);

    Use(rtl::FixedLocaleSource::Germany());
    TclFormatController german;
    EXPECT_EQ(german.CurrencyFormat(), ",0.00 \x80;-,0.00 \x80");
    EXPECT_EQ(german.StartOfWeek(), 1);
    EXPECT_EQ(editors::clGetLocaleFirstWeekDay(), 1);
}

TEST_F(FormatsTest, RegularExpressionDateMaskTakesDatesAndSmartWords)
{
    auto source = UnitedStatesWith(rtl::LocaleItem::ShortDateFormat, "dd/MM/yyyy");
    source->Set(rtl::LocaleItem::DateSeparator, ".");
    Use(std::move(source));
    TclFormatController controller;
    // The first branch takes 1 to 9 and 01 to 29 except 10 and 20, the second adds 10, 20 and 30,
    // and 31 stands alone; so 0, 00 and 32 are not days.
    const std::string day = "([012]?[1-9]|[123]0|31)";
    const std::string month = "((0?[1-9]|1[012])|('Jan'|'Feb'|'Mar'|'Apr'|'May'|'Jun'|'Jul'|'Aug'|'Sep'|'Oct'|'Nov'|'Dec'))";
    const std::string words = "'today'|'yesterday'|'tomorrow'|'Sunday'|'Monday'|'Tuesday'|'Wednesday'|'Thursday'|"
                              "'Friday'|'Saturday'|'first'|'second'|'third'|'fourth'|'fifth'|'sixth'|'seventh'|'bom'|'eom'";
    // Optional as a whole: a sign followed by one to four digits, as in "eom-12".
    const std::string count = "((\\+|-)\\d(\\d(\\d\\d?)?)?)?";
    EXPECT_EQ(controller.RegExprDateEditMask(), "(" + day + "\\." + month + "\\.\\d\\d\\d\\d)|(" + words + ")" + count);

    editors::TclRegExpr expression;
    rtl::TStringStream pattern(controller.RegExprDateEditMask());
    expression.CompileStream(&pattern);
    const struct {
        const char* text;
        bool accepted;
    } texts[] = {{"31.12.2008", true}, {"today+3", true}, {"32", false}, {"eom-12", true}, {"now", false}};
    for (const auto& t : texts) {
        expression.Rewind();
        std::string accepted;
        expression.AdvanceText(t.text, accepted);
        // Both conditions count: a refused character shortens accepted, so "32" gets no further
        // than "3", and an unfinished date such as "31.12" fits the pattern so far without
        // reaching an accept state.
        EXPECT_EQ(accepted == t.text && expression.AtAcceptState(), t.accepted) << t.text;
    }

    auto blank = UnitedStatesWith(rtl::LocaleItem::ShortDateFormat, "dd/MM/yyyy");
    blank->Set(rtl::LocaleItem::DateSeparator, " ");
    Use(std::move(blank));
    controller.Rebuild();
    EXPECT_EQ(controller.RegExprDateEditMask().substr(0, day.size() + 4), "(" + day + "' '");
}

TEST_F(FormatsTest, EveryMaskCompilesAndQuotesEnterAsLiterals)
{
    // Quotes in literals, month names and designators reach the patterns as literals.
    auto source = UnitedStatesWith(rtl::LocaleItem::ShortDateFormat, "dd\"'\"MM\"'\"yy");
    source->Set(rtl::LocaleItem::ShortMonthName1, "J'an");
    source->Set(rtl::LocaleItem::TimeAMString, "a'm");
    Use(std::move(source));
    TclFormatController controller;
    for (const std::string& mask : {controller.RegExprDateEditMask(), controller.RegExprDateTimeEditMask()}) {
        editors::TclRegExpr expression;
        rtl::TStringStream pattern(mask);
        EXPECT_NO_THROW(expression.CompileStream(&pattern)) << mask;
    }
    editors::TclRegExpr expression;
    rtl::TStringStream pattern(controller.RegExprDateEditMask());
    expression.CompileStream(&pattern);
    std::string accepted;
    // The text reads as day 31, a quote, the month name J'an, a quote and the year 08, so the
    // quote inside the name has to be told from the separators.
    expression.AdvanceText("31'J'an'08", accepted);
    EXPECT_EQ(accepted, "31'J'an'08");
    EXPECT_TRUE(expression.AtAcceptState());
    // The display format that goes with the mask shows the quotes as the mask takes them.
    const double date = rtl::EncodeDate(2008, 1, 31);
    EXPECT_EQ(rtl::FormatDateTime(controller.MaskedDateEditFormat(), date), "31'01'08")
        << controller.MaskedDateEditFormat();
}

TEST_F(FormatsTest, FormatsParseIntoItems)
{
    Use(rtl::FixedLocaleSource::UnitedStates());
    // Context decides a field: mm is minutes after an hour and the month alone, and an hour
    // becomes the 12-hour kind when a designator follows. A designator without an hour is dropped,
    // as is the second year in "yyyy-'Q'e", whose literals merge to "-Q". An era empties the list
    // even after another field, and an unclosed quote runs to the end of the format.
    const struct {
        const char* format;
        const char* items;
    } cases[] = {
        {"hh:mm", "Hour:24HH TimeSep: Min:NN"},
        {"mm", "Month:MM"},
        {"h:nn AM/PM", "Hour:12H TimeSep: Min:NN Text:  AmPm:AM/PM"},
        {"h a/p", "Hour:12H Text:  AmPm:a/p"},
        {"tt", "Hour:12H TimeSep: Min:NN TimeSep: Sec:SS Text:  AmPm:AMPM"},
        {"dd AMPM", "Day:DD Text: "},
        {"yyyy-'Q'e", "Year:YYYY Text:-Q"},
        // The long date "dddd, MMMM dd, yyyy": the second day goes, the literals around it merge.
        {"dddddd", "Day:DDDD Text:,  Month:MMMM Text: ,  Year:YYYY"},
        {"aaaa zzzz", "Day:DDDD Text:  MSec:ZZZ"},
        {"g", ""},
        {"yy gg", ""},
        {"\"unclosed", "Text:unclosed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Items(c.format), c.items) << c.format;

    // A format read for a c that nests once more adds nothing there and does not fail.
    Use(UnitedStatesWith(rtl::LocaleItem::ShortDateFormat, "M/ddddd"));
    // Here c gives the short date and the time, and ddddd inside that short date would stand for
    // the short date again. Stopping there leaves the month and its separator, followed by the
    // time.
    EXPECT_EQ(Items("c"), "Month:M DateSep: Text:  Hour:12H TimeSep: Min:NN TimeSep: Sec:SS Text:  AmPm:AMPM");
}

TEST_F(FormatsTest, AnEraEmptiesEveryDerivedText)
{
    Use(UnitedStatesWith(rtl::LocaleItem::ShortDateFormat, "gg yyyy"));
    TclFormatController controller;
    EXPECT_TRUE(controller.DateFormatInfo().Items.empty());
    EXPECT_EQ(controller.DateEditMask(), "");
    EXPECT_EQ(controller.MaskedDateEditFormat(), "");
}

// A listener that notes what it was told, and that takes time changes when asked to.
class Listener : public editors::IclFormatChangeListener, public editors::IclTimeChangeListener {
public:
    Listener(std::vector<std::string>& log, std::string name, bool time) : log_(log), name_(std::move(name)), time_(time) {}
    // The time interface is offered only when time_ is set, so a listener without it is not told
    // of time changes. The cast matters: the class has two interface bases, and the caller needs
    // the address of the right one.
    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override
    {
        *object = time_ && iid == editors::IclTimeChangeListener::IID ? static_cast<editors::IclTimeChangeListener*>(this) : nullptr;
        return *object ? classes::S_OK : classes::E_NOINTERFACE;
    }
    // There is no reference counting: the owner decides the lifetime, so a listener can live on
    // the stack.
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }
    void FormatChanged() override { log_.push_back(name_ + " format"); }
    void TimeChanged() override { log_.push_back(name_ + " time"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool time_;
};

class FormatListeners : public guitest::GuiTest {
protected:
    // The shared controller is not owned by a test, so it is finalized here, before the base
    // fixture takes its GUI down; the locale source goes last.
    void TearDown() override
    {
        editors::detail::FinalizeFormats();
        editors::detail::FinalizeDateUtils();
        GuiTest::TearDown();
        rtl::SetLocaleSource(nullptr);
    }
    // The "intl" section name marks a change of regional settings. SendMessage returns after the
    // receivers have handled it, so a test can check the log at once.
    static void BroadcastIntl()
    {
        static const char intl[] = "intl";
        win::SendMessage(win::HWND_BROADCAST, win::WM_WININICHANGE, 0, win::LPARAM(intl));
    }
};

TEST_F(FormatListeners, RegionalAndTimeChangesReachTheListenersInOrder)
{
    rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    TclFormatController* controller = editors::clSharedFormatController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->WindowHandle(), win::HWND{});
    std::vector<std::string> log;
    Listener first(log, "first", false);
    Listener second(log, "second", true);
    controller->AttachListener(&first);
    controller->AttachListener(&second);
    // Attached a second time, first is still told once below, and one detach is enough to remove
    // it.
    controller->AttachListener(&first);
    const win::HWND window = controller->WindowHandle();
    EXPECT_TRUE(win::IsWindow(window));

    gui::Application()->SetUpdateFormatSettings(true);
    // The new locale is in place before the broadcast; the controller then renews its formats
    // without the test calling Rebuild.
    rtl::SetLocaleSource(rtl::FixedLocaleSource::Germany());
    BroadcastIntl();
    EXPECT_EQ(log, (std::vector<std::string>{"first format", "second format"}));
    EXPECT_EQ(controller->CurrencyFormat(), ",0.00 \x80;-,0.00 \x80");

    log.clear();
    gui::Application()->SetUpdateFormatSettings(false);
    BroadcastIntl();
    EXPECT_TRUE(log.empty());

    // Time changes still arrive with the format switch off, and reach only the listener that
    // offers the time interface.
    win::SendMessage(win::HWND_BROADCAST, win::WM_TIMECHANGE, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"second time"}));

    // The window lives as long as a listener is attached: it stays after first goes and is
    // destroyed with second.
    controller->DetachListener(&first);
    EXPECT_TRUE(win::IsWindow(window));
    controller->DetachListener(&second);
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_EQ(controller->WindowHandle(), win::HWND{});
    // The switch belongs to the application and not to this test, so it is put back on.
    gui::Application()->SetUpdateFormatSettings(true);
}

// Whatever a listener raises goes to the application's handler, not on to whoever changed the settings.
TEST_F(FormatListeners, WhatAListenerRaisesReachesTheApplication)
{
    class RaisingListener final : public Listener {
    public:
        using Listener::Listener;
        void FormatChanged() override { throw std::runtime_error("format listener failed"); }
    };
    rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    gui::Application()->SetUpdateFormatSettings(true);
    std::vector<std::string> log;
    RaisingListener raising(log, "raising", false);
    editors::clSharedFormatController()->AttachListener(&raising);
    testsupport::CaughtExceptions caught;
    EXPECT_NO_THROW(BroadcastIntl());
    EXPECT_EQ(caught.messages, (std::vector<std::string>{"format listener failed"}));
    editors::clSharedFormatController()->DetachListener(&raising);
}

// A listener the controller holds until it goes; when told, it frees the one it was given, which may be
// itself, as an editor whose handler frees an editor does.
class FreeingListener final : public Listener {
public:
    FreeingListener(std::vector<std::string>& log, std::string name) : Listener(log, std::move(name), true)
    {
        editors::clSharedFormatController()->AttachListener(this);
    }
    // Detaching here means that freeing a listener during a broadcast changes who is attached
    // while the controller is still telling them.
    ~FreeingListener() { editors::clSharedFormatController()->DetachListener(this); }
    void FormatChanged() override
    {
        Listener::FormatChanged();
        // The exchange clears victim before the delete runs. When the victim is this listener, no
        // member may be touched afterwards; when it is another, the next notice does not free the
        // same object again.
        delete std::exchange(victim, nullptr);
    }
    void TimeChanged() override
    {
        Listener::TimeChanged();
        delete std::exchange(victim, nullptr);
    }

    FreeingListener* victim = nullptr;
};

TEST_F(FormatListeners, AListenerFreedWhileTheListenersAreToldIsNotToldAgain)
{
    rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    gui::Application()->SetUpdateFormatSettings(true);
    // Three listeners in the order they came; a row says which one frees which when told.
    struct Row {
        const char* change;
        int freer;
        int victim;
        std::vector<std::string> told;
    };
    // A victim that has not had its turn is missing from the log, as in the first row, where 0
    // frees 1 and 2 is still told. One that was told earlier, or frees itself, appears once and
    // does not keep the later ones from their turn.
    const Row rows[] = {
        {"intl", 0, 1, {"0 format", "2 format"}},
        {"intl", 1, 1, {"0 format", "1 format", "2 format"}},
        {"intl", 2, 0, {"0 format", "1 format", "2 format"}},
        {"time", 0, 2, {"0 time", "1 time"}},
        {"time", 1, 1, {"0 time", "1 time", "2 time"}},
        {"time", 2, 2, {"0 time", "1 time", "2 time"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.change) + ": " + std::to_string(row.freer) + " frees " + std::to_string(row.victim));
        std::vector<std::string> log;
        std::vector<FreeingListener*> listeners;
        for (int i = 0; i < 3; ++i) {
            listeners.push_back(new FreeingListener(log, std::to_string(i)));
        }
        listeners[std::size_t(row.freer)]->victim = listeners[std::size_t(row.victim)];
        if (row.change == std::string("intl")) {
            BroadcastIntl();
        } else {
            win::SendMessage(win::HWND_BROADCAST, win::WM_TIMECHANGE, 0, 0);
        }
        EXPECT_EQ(log, row.told);
        // The victim was deleted during the broadcast, so its pointer is dropped here without
        // another delete.
        listeners.erase(listeners.begin() + row.victim);
        for (FreeingListener* left : listeners) {
            delete left;
        }
        EXPECT_EQ(editors::clSharedFormatController()->WindowHandle(), win::HWND{}) << "every listener detached";
    }
}

}  // namespace
}  // namespace editorstest

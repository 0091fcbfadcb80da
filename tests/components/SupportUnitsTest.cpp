// What the library prepares at start: the message table, the international settings read from the
// locale and the registry, the alphabetic set, the default date parts, the string routines and the
// attached label's two messages to its control.

#include "components/KitAttachedLabel.h"
#include "components/KitIntl.h"
#include "components/KitMessages.h"
#include "components/KitSupport.h"
#include "components/LibraryState.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/core/CustomControl.h"
#include "platform/gui/core/Form.h"
#include "platform/registry/Registry.h"

#include "tests/components/LibraryFixture.h"
#include "tests/support/UsingCodePage.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using components::TKitIntlSup;
using rtl::LocaleItem;

// Feeds the settings from two sides, a locale source and the current user's registry key. Neither
// helper undoes what it sets, so a test that writes the registry pattern deletes the key itself.
class SupportUnitsTest : public components_test::LibraryFixture {
protected:
    // The settings as they are read with items of the United States locale replaced.
    static std::unique_ptr<TKitIntlSup> ReadIntl(const std::map<LocaleItem, std::string>& items)
    {
        // A fresh source for each call, so items replaced for one case do not carry over to the
        // next.
        auto source = rtl::FixedLocaleSource::UnitedStates();
        for (const auto& [item, value] : items)
            source->Set(item, value);
        // The source must be in place before the object is built, because the constructor reads
        // the locale.
        rtl::SetLocaleSource(std::move(source));
        return std::make_unique<TKitIntlSup>();
    }

    static void PutRegistryShortDate(const std::string& pattern)
    {
        win::TRegistry reg;
        reg.SetRootKey(win::HKEY_CURRENT_USER);
        // True creates the key when it is missing. A fatal failure here leaves this helper alone;
        // the calling test goes on.
        ASSERT_TRUE(reg.OpenKey("Control Panel\\International", true));
        reg.WriteString("sShortDate", pattern);
    }
};

TEST_F(SupportUnitsTest, MessageTableHoldsEveryNumberInOrderWithTheProgramsTexts)
{
    const auto& table = components::MessageTable();
    ASSERT_EQ(table.size(), 375u);
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].number);
        // Every number has its text among the program's resources.
        EXPECT_FALSE(table[i].text.empty());
        if (i > 0) {
            // Strictly rising neighbours rule out duplicates as well as disorder.
            EXPECT_LT(table[i - 1].number, table[i].number);
        }
    }
    // Texts written out by hand from several stretches of the table, so a text shifted to a
    // neighbouring number would show.
    const std::pair<int, const char*> quoted[] = {
        {30168, "Unknown Error condition"}, {30246, "Label not attached"}, {30368, "Y"}, {30369, "N"},
        {30370, "T"}, {30371, "F"}, {30372, "Hours"}, {30375, "Close"}, {30500, "Black"}, {30521, "Cream"},
        {33768, "ccNone"}, {33843, "ccWordRight"}, {34068, "String"}, {34083, "Time"},
    };
    for (const auto& [number, text] : quoted)
        EXPECT_EQ(components::KitMessageText(number), text) << number;
    // A number without an entry gives an empty text from one function and "Unknown" from the
    // other; 0 and -1 are treated like any other gap.
    for (int missing : {30167, 30386, 30229, 34542, 0, -1}) {
        EXPECT_EQ(components::KitMessageText(missing), "") << missing;
        EXPECT_EQ(components::KitMessageTextOrUnknown(missing), "Unknown") << missing;
    }
    EXPECT_EQ(components::KitMessageTextOrUnknown(30370), "T");
}

TEST_F(SupportUnitsTest, IntlSettingsFollowTheLocale)
{
    // One locale to read: the items that differ from the United States, a registry pattern if
    // there is one, and the checks on the result.
    struct Case {
        const char* what;
        std::map<LocaleItem, std::string> items;
        std::optional<std::string> registryShortDate;
        std::function<void(const TKitIntlSup&)> check;
    };
    // Longer than the largest capacity checked below, the 255 characters of the country.
    const std::string longText(300, 'x');
    const Case cases[] = {
        {"the United States", {}, std::nullopt, [](const TKitIntlSup& s) {
             EXPECT_EQ(s.decimalChar, '.');
             EXPECT_EQ(s.thousandsChar, ',');
             EXPECT_EQ(s.currencyLeft.Str(), "$");
             // Both sides are filled whatever the locale's currency format; the format decides
             // which of them gets a blank.
             EXPECT_EQ(s.currencyRight.Str(), "$");
             EXPECT_EQ(s.amText.Str(), "AM");
             EXPECT_TRUE(s.twelveHourClock);
             EXPECT_EQ(s.shortDate.Str(), "M/d/yyyy");
             EXPECT_EQ(s.longDate.Str(), "wwww, nnnn dd, yyyy");
             EXPECT_EQ(s.trueChar, 'T');
             EXPECT_EQ(s.yesChar, 'Y');
         }},
        {"equal separators", {{LocaleItem::DecimalSeparator, "."}, {LocaleItem::ThousandSeparator, "."}},
         std::nullopt, [](const TKitIntlSup& s) {
             EXPECT_EQ(s.decimalChar, '.');
             // Two equal separators could not be told apart, so the decimal one is kept and the
             // thousands one becomes a comma.
             EXPECT_EQ(s.thousandsChar, ',');
         }},
        {"a quoted word", {{LocaleItem::LongDateFormat, "dddd, MMMM dd 'de' yyyy"}}, std::nullopt,
         [](const TKitIntlSup& s) {
             // Runs that stand for names get letters of their own: dddd becomes wwww and MMMM
             // becomes nnnn, while the numeric dd stays. The quoted word is replaced by one f per
             // character, here ff for "de", and its text goes to literals[0].
             EXPECT_EQ(s.longDate.Str(), "wwww, nnnn dd ff yyyy");
             EXPECT_EQ(s.literals[0].Str(), "de");
             EXPECT_EQ(s.literals[1].Str(), "");
         }},
        {"currency after the amount with a blank",
         {{LocaleItem::CurrencyString, "EUR"}, {LocaleItem::CurrencyFormat, "3"}}, std::nullopt,
         [](const TKitIntlSup& s) {
             EXPECT_EQ(s.currencyLeft.Str(), "EUR");
             // Format 3 puts the blank in front of the right-hand text and leaves the left one
             // bare; format 2, in the next case, does the reverse.
             EXPECT_EQ(s.currencyRight.Str(), " EUR");
         }},
        {"currency before the amount with a blank",
         {{LocaleItem::CurrencyString, "EUR"}, {LocaleItem::CurrencyFormat, "2"}}, std::nullopt,
         [](const TKitIntlSup& s) {
             EXPECT_EQ(s.currencyLeft.Str(), "EUR ");
             EXPECT_EQ(s.currencyRight.Str(), "EUR");
         }},
        {"the registry's short date", {{LocaleItem::DateSeparator, "."}}, std::string("dd.MM.yyyy"),
         [](const TKitIntlSup& s) {
             EXPECT_EQ(s.dateChar, '.');
             // The registry's pattern wins over the locale's own. Its points equal the locale's
             // date separator, so they turn into the neutral slash.
             EXPECT_EQ(s.shortDate.Str(), "dd/MM/yyyy");
         }},
        {"month names in the short date", {{LocaleItem::ShortDateFormat, "dd-MMM-yy"}, {LocaleItem::DateSeparator, "-"}},
         std::nullopt, [](const TKitIntlSup& s) { EXPECT_EQ(s.shortDate.Str(), "dd/nnn/yy"); }},
        {"a time separator of its own", {{LocaleItem::TimeSeparator, "."}, {LocaleItem::TimeFormat, "HH.mm.ss"}},
         std::nullopt, [](const TKitIntlSup& s) {
             EXPECT_EQ(s.timeChar, '.');
             EXPECT_FALSE(s.twelveHourClock);
             // HH sets both flags: capitals mean a 24-hour clock, and two letters mean a leading
             // zero.
             EXPECT_TRUE(s.hourLeadingZero);
         }},
        {"three quoted texts and a fourth", {{LocaleItem::LongDateFormat, "'a'd'bcdefghij'M'c'y'd'"}},
         std::nullopt, [](const TKitIntlSup& s) {
             // The first three quoted texts become runs of f, g and h: "a" gives f, "bcdefghij" is
             // cut to six characters and gives six g, "c" gives h. No literal is left for the
             // fourth, so 'd' stays in the pattern with its quotes.
             EXPECT_EQ(s.longDate.Str(), "fdggggggMhy'd'");
             EXPECT_EQ(s.literals[0].Str(), "a");
             EXPECT_EQ(s.literals[1].Str(), "bcdefg");
             EXPECT_EQ(s.literals[2].Str(), "c");
         }},
        {"punctuation without blanks", {{LocaleItem::LongDateFormat, "d.MM.yyyy,"}}, std::nullopt,
         [](const TKitIntlSup& s) { EXPECT_EQ(s.longDate.Str(), "d. MM. yyyy, "); }},
        // Bad values: each member stays within its capacity.
        {"empty values", {{LocaleItem::DecimalSeparator, ""}, {LocaleItem::CurrencyString, ""},
                          {LocaleItem::LongDateFormat, ""}, {LocaleItem::ShortDateFormat, ""},
                          {LocaleItem::CurrencyDigits, ""}, {LocaleItem::TimeAMString, ""}},
         std::nullopt, [](const TKitIntlSup& s) {
             // An empty item has no first character or number to take, so the decimal character
             // falls back to a point and the digits to 2, while the texts simply stay empty.
             EXPECT_EQ(s.decimalChar, '.');
             EXPECT_EQ(s.currencyDigits, 2);
             EXPECT_EQ(s.currencyLeft.Str(), "");
             EXPECT_EQ(s.longDate.Str(), "");
             EXPECT_EQ(s.shortDate.Str(), "");
         }},
        {"values of 300 characters", {{LocaleItem::CurrencyString, longText}, {LocaleItem::CurrencyFormat, "2"},
                                      {LocaleItem::LongDateFormat, std::string(300, ',')},
                                      {LocaleItem::Country, longText}, {LocaleItem::TimeAMString, longText},
                                      {LocaleItem::CurrencyDigits, std::string(300, '9')}},
         std::string(300, 'y'), [&](const TKitIntlSup& s) {
             // The format asks for a trailing blank, but the five places are already taken by the
             // text, so the blank is lost.
             EXPECT_EQ(s.currencyLeft.Str(), "xxxxx");
             EXPECT_EQ(s.country.Length(), 255);
             EXPECT_EQ(s.amText.Str(), "xxxxx");
             // The number of 300 nines ends at 255 instead of wrapping round to a small value.
             EXPECT_EQ(s.currencyDigits, 255);
             EXPECT_EQ(s.shortDate.Str(), std::string(29, 'y'));
             // Each comma gains a blank, so the text grows while it is converted; the limit of 39
             // has to hold for the grown text and not just for the input.
             EXPECT_EQ(s.longDate.Length(), 39);
             EXPECT_EQ(s.longDate.Str().substr(0, 4), ", , ");
         }},
        {"an opening quote alone", {{LocaleItem::LongDateFormat, "d 'MMMM yyyy"}}, std::nullopt,
         [](const TKitIntlSup& s) {
             // A quote that is never closed is dropped, and what follows is converted as ordinary
             // pattern: MMMM still becomes nnnn.
             EXPECT_EQ(s.longDate.Str(), "d nnnn yyyy");
             EXPECT_EQ(s.literals[0].Str(), "");
         }},
        {"empty quotes", {{LocaleItem::LongDateFormat, "''dddd'' 'x'"}}, std::nullopt, [](const TKitIntlSup& s) {
             // Empty quotes leave no letter behind but still use up a literal. The two pairs take
             // the first and second, so "x" is the third, with the letter h.
             EXPECT_EQ(s.longDate.Str(), "wwww h");
             EXPECT_EQ(s.literals[2].Str(), "x");
         }},
        {"runs of 40", {{LocaleItem::LongDateFormat, std::string(40, 'd')}, {LocaleItem::ShortDateFormat, std::string(40, 'M')}},
         std::nullopt, [](const TKitIntlSup& s) {
             // The whole run counts as one name, is converted to 40 letters and is then cut to the
             // capacity, 39 for the long date and 29 for the short one.
             EXPECT_EQ(s.longDate.Str(), std::string(39, 'w'));
             EXPECT_EQ(s.shortDate.Str(), std::string(29, 'n'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before the settings are read, since the constructor looks at the registry as
        // well.
        if (c.registryShortDate)
            PutRegistryShortDate(*c.registryShortDate);
        c.check(*ReadIntl(c.items));
        // Without this the pattern would outlive its case: the month-name case, for one, would
        // read dd.MM.yyyy in place of its own format.
        if (c.registryShortDate) {
            win::TRegistry reg;
            reg.SetRootKey(win::HKEY_CURRENT_USER);
            reg.DeleteKey("Control Panel\\International");
        }
    }
}

// The library reads the settings once, at start; the answers of its message table give the four
// answer characters.
TEST_F(SupportUnitsTest, TheLibraryReadsTheSettingsAtStart)
{
    // The settings are read at start, so the new source has no effect until Restart.
    rtl::SetLocaleSource(rtl::FixedLocaleSource::Germany());
    Restart();
    EXPECT_EQ(components::IntlSettings().decimalChar, ',');
    EXPECT_EQ(components::IntlSettings().thousandsChar, '.');
    // This character comes from message 30369, so the German locale leaves it as it is.
    EXPECT_EQ(components::IntlSettings().noChar, 'N');
}

TEST_F(SupportUnitsTest, AlphabeticSetFollowsTheCodePage)
{
    // Set before Restart, because the alphabetic set is built at start from the code page then in
    // force.
    testsupport::UsingCodePage page(1252);
    Restart();
    // Blank, comma, hyphen and point count as alphabetic here. In code page 1252 the last three
    // bytes are accented letters; the unsigned type reports them as positive numbers.
    for (unsigned char c : std::string(" ,-.AZaz\xE9\xC0\xFF"))
        EXPECT_TRUE(components::IsAlphabeticChar(char(c))) << int(c);
    // The upper bytes are signs in code page 1252: euro, multiplication, division and the no-break
    // space. The last is refused although the plain blank is accepted.
    for (unsigned char c : std::string("09_!\x80\xD7\xF7\xA0"))
        EXPECT_FALSE(components::IsAlphabeticChar(char(c))) << int(c);
}

TEST_F(SupportUnitsTest, DefaultDatePartsComeFromTheClock)
{
    EXPECT_EQ(components::DefaultYear(), 2024);
    EXPECT_EQ(components::DefaultMonth(), 3);
    // 0.99 of a day is about 23:45, so rounding the date up instead of cutting off the time would
    // give January 2000.
    clock.SetNow(rtl::EncodeDate(1999, 12, 31) + 0.99);
    Restart();
    EXPECT_EQ(components::DefaultYear(), 1999);
    EXPECT_EQ(components::DefaultMonth(), 12);
}

TEST_F(SupportUnitsTest, StringRoutinesCountFromOne)
{
    // Positions count from 1. Deleting outside the text changes nothing, while inserting is pulled
    // to the nearest end: in "abc", 0 inserts in front and 9 after the last character.
    struct Edit {
        std::string text;
        int position;
        std::string deleted;
        std::string inserted;
    };
    const Edit edits[] = {
        {"abc", 1, "bc", "*abc"}, {"abc", 3, "ab", "ab*c"}, {"abc", 4, "abc", "abc*"},
        {"abc", 0, "abc", "*abc"}, {"abc", 9, "abc", "abc*"}, {"", 1, "", "*"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.text + " at " + std::to_string(e.position));
        std::string text = e.text;
        components::DeleteCharAt(text, e.position);
        EXPECT_EQ(text, e.deleted);
        // Both routines edit in place, so the insertion needs the text restored.
        text = e.text;
        components::InsertCharAt(text, '*', e.position);
        EXPECT_EQ(text, e.inserted);
    }
    EXPECT_EQ(components::CharPosition("dd/MM", '/'), 3);
    EXPECT_EQ(components::CharPosition("dd/MM", '.'), 0);
    // 0 means not found; the terminator of an empty string does not count as a character.
    EXPECT_EQ(components::CharPosition("", '\0'), 0);
    // Four letters and the blank come first, so the match begins at 6.
    EXPECT_EQ(components::SubstringPosition("dddd MMMM", "MMM"), 6);
    EXPECT_EQ(components::SubstringPosition("dddd", "x"), 0);
    EXPECT_EQ(components::SubstringPosition("", "d"), 0);
    // An empty search text is not found, unlike std::string::find, which would report a match at
    // the start.
    EXPECT_EQ(components::SubstringPosition("d", ""), 0);
    EXPECT_EQ(components::SubstringPosition("dd", "ddd"), 0);
}

// A window control that notes the label messages it receives.
class NotedControl : public gui::TCustomControl {
public:
    using gui::TCustomControl::TCustomControl;
    std::vector<std::pair<win::UINT, win::LPARAM>> received;

protected:
    void WndProc(win::TMessage& message) override
    {
        // Noted before the base class handles the message; all messages are passed on, so the
        // control otherwise behaves as usual.
        if (message.Msg == components::KitLabelPlace || message.Msg == components::KitLabelAttach)
            received.emplace_back(message.Msg, message.LParam);
        gui::TCustomControl::WndProc(message);
    }
};

TEST_F(SupportUnitsTest, AttachedLabelTellsAControlOfItsOwnForm)
{
    ASSERT_EQ(classes::GetClass("TKitAttachedLabel"), &components::TKitAttachedLabel::StaticClass());
    auto* form = new gui::TForm(gui::Application());
    auto* other = new gui::TForm(gui::Application());
    auto* own = new NotedControl(form);
    own->SetParent(form);
    auto* foreign = new NotedControl(other);
    // Sits in the first form by parent but belongs to the other by owner, which separates the two
    // meanings of "its form".
    foreign->SetParent(form);

    auto* label = new components::TKitAttachedLabel(form, own);
    EXPECT_EQ(label->FocusControl(), own);
    EXPECT_TRUE(label->AutoSize());
    EXPECT_TRUE(label->ParentFont());
    EXPECT_FALSE(label->Transparent());
    // Sized by hand, so that one change of bounds is one notice.
    label->SetAutoSize(false);
    label->SetParent(form);
    driver.Pump();
    // Creating and placing the label may already have sent notices; they are pumped and dropped so
    // that the next lists hold one change of bounds.
    own->received.clear();

    label->SetBounds(5, 5, 40, 13);
    using Notice = std::pair<win::UINT, win::LPARAM>;
    // The attach message carries the label itself in LParam; the place message carries 0.
    const Notice attach{components::KitLabelAttach, reinterpret_cast<win::LPARAM>(label)};
    const Notice place{components::KitLabelPlace, 0};
    // Sent at once, posted for later.
    EXPECT_EQ(own->received, std::vector<Notice>{attach});
    driver.Pump();
    EXPECT_EQ(own->received, (std::vector<Notice>{attach, place}));

    auto* stranger = new components::TKitAttachedLabel(form, foreign);
    stranger->SetParent(form);
    stranger->SetBounds(5, 30, 40, 13);
    driver.Pump();
    EXPECT_TRUE(foreign->received.empty());

    // A control that goes away is forgotten.
    delete own;
    EXPECT_EQ(label->Control(), nullptr);
    // Moves the label once more now that it has no control to tell.
    label->SetBounds(6, 6, 40, 13);
    delete other;
    delete form;
}

// A class of that name registered before the library starts stays the one stored windows create.
TEST_F(SupportUnitsTest, AnAttachedLabelClassRegisteredEarlierIsKept)
{
    // The library has to be stopped first, because it registers its own class when it starts.
    components::finalize();
    // Static because the registry hands out this very address, so the object must outlive its
    // registration.
    static const classes::TClassInfo earlier("TKitAttachedLabel", &gui::TLabel::StaticClass(), [](classes::TClassInfo&) {});
    classes::RegisterClass(earlier);
    components::initialize();
    EXPECT_EQ(classes::GetClass("TKitAttachedLabel"), &earlier);
    components::finalize();
    // Stopping the library must leave a registration it did not make.
    EXPECT_EQ(classes::GetClass("TKitAttachedLabel"), &earlier);
    // Removed before the library starts again, so that its own class takes the name and the tests'
    // usual state returns.
    classes::UnRegisterClass(earlier);
    components::initialize();
    EXPECT_EQ(classes::GetClass("TKitAttachedLabel"), &components::TKitAttachedLabel::StaticClass());
}

}  // namespace

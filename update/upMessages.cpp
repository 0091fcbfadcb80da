/*
 * Picks the block of string resources for the user's language and loads, formats and shows the
 * texts from it. A locale identifier is mapped to a language, the language to the number of its
 * first string, and that number is kept for the whole process and added to each message number.
 * Texts that are missing or do not fit their arguments fall back to the English block. A second
 * process-wide value decides whether message boxes appear.
 */
#include "update/upMessages.h"

#include "platform/classes/ResourceStrings.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/services/DialogService.h"

#include <array>

namespace update {

namespace {

std::uint16_t stringBase = EnglishStringBase;
std::uint8_t messagesOn = 0;

// The primary language identifier of each language, in the enumeration's order from wlEnglish on.
constexpr std::array<int, 29> PrimaryLanguages = {0x09, 0x19, 0x07, 0x0C, 0x0A, 0x16, 0x16, 0x10, 0x13, 0x06,
                                                  0x1D, 0x0B, 0x25, 0x22, 0x15, 0x05, 0x0E, 0x18, 0x03, 0x2D,
                                                  0x36, 0x04, 0x04, 0x21, 0x3E, 0x0F, 0x1F, 0x14, 0x1B};

TupUpdaterLanguage LanguageOfLcid(int lcid)
{
    // The low 10 bits name the language and the next 6 its variant: 0x0416 splits into 0x16 and 1,
    // which is Brazilian Portuguese.
    const int primary = lcid & 0x3FF;
    const int sub = (lcid >> 10) & 0x3F;
    if (primary == 0x16)
        return sub == 1 ? wlPortugueseBrazilian : wlPortuguese;
    if (primary == 0x04)
        return sub == 2 ? wlChineseSimplified : wlChineseTraditional;
    // The position is one less than the enumeration value, as wlAuto is 0: 0x07 sits at index 2
    // and gives 3, wlGerman. The doubled entries keep the positions aligned and were handled
    // above.
    for (std::size_t index = 0; index < PrimaryLanguages.size(); ++index)
        if (PrimaryLanguages[index] == primary)
            return TupUpdaterLanguage(index + 1);
    return wlEnglish;
}

}  // namespace

std::uint16_t UpgraderStringBase()
{
    return stringBase;
}

std::uint16_t LanguageStringBase(TupUpdaterLanguage language)
{
    if (language == wlAuto)
        language = LanguageOfLcid(rtl::CurrentLocaleSource().Lcid());
    // German, value 3, gives 41000 + 2 * 50 = 41100.
    return std::uint16_t(EnglishStringBase + (int(language) - 1) * 50);
}

void SetUpgraderLanguage(TupUpdaterLanguage language)
{
    stringBase = LanguageStringBase(language);
}

TupUpdaterLanguage DetectMessageLanguage()
{
    const TupUpdaterLanguage language = LanguageOfLcid(rtl::CurrentLocaleSource().Lcid());
    SetUpgraderLanguage(language);
    return language;
}

std::string LoadUpgraderString(int n)
{
    std::string text = classes::LoadStr(stringBase + n);
    // A text missing from the English block too comes back empty.
    if (text.empty() && stringBase != EnglishStringBase)
        text = classes::LoadStr(EnglishStringBase + n);
    return text;
}

std::string FormatUpgraderString(int n, std::initializer_list<rtl::FormatArg> args)
{
    try {
        return rtl::Format(LoadUpgraderString(n), args);
    } catch (const rtl::Exception&) {
        // A translation whose conversions do not fit the arguments: the English text says it right.
        return rtl::Format(classes::LoadStr(EnglishStringBase + n), args);
    }
}

int ShowUpgraderMessage(const std::string& text, unsigned flags)
{
    // The 0 stands for "not shown", so callers that ask a question must expect it.
    if (messagesOn == 0)
        return 0;
    return win::MessageBox(text, LoadUpgraderString(0), flags);
}

int ShowUpgraderMessageById(int n, unsigned flags)
{
    if (messagesOn == 0)
        return 0;
    return ShowUpgraderMessage(LoadUpgraderString(n), flags);
}

std::string UpgraderApplicationTitle()
{
    const gui::TApplication* application = gui::Application();
    const std::string title = application ? application->Title() : "";
    const std::string unchosen = classes::LoadStr(UnchosenTitleString);
    // An empty marker has to be ruled out first, because find would match it in any title.
    if (title.empty() || (!unchosen.empty() && title.find(unchosen) != std::string::npos))
        return classes::LoadStr(DefaultTitleString);
    return title;
}

std::uint8_t UpgraderMessagesOn()
{
    return messagesOn;
}

void SetUpgraderMessagesOn(std::uint8_t value)
{
    messagesOn = value;
}

namespace detail {

void ResetUpgraderMessages()
{
    messagesOn = 0;
    // Also makes the detected language current, replacing one set by hand.
    DetectMessageLanguage();
}

}  // namespace detail

}  // namespace update

#pragma once
// The update component's texts: one block of string resources per language, the choice of the block
// from the user's language, and the message boxes that the process-wide switch UpgraderMessagesOn lets
// through.

#include "platform/rtl/Format.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace update {

enum TupUpdaterLanguage {
    wlAuto,
    wlEnglish,
    wlRussian,
    wlGerman,
    wlFrench,
    wlSpanish,
    wlPortuguese,
    wlPortugueseBrazilian,
    wlItalian,
    wlDutch,
    wlDanish,
    wlSwedish,
    wlFinnish,
    wlEstonian,
    wlUkrainian,
    wlPolish,
    wlCzech,
    wlHungarian,
    wlRomanian,
    wlCatalan,
    wlBasque,
    wlAfrikaans,
    wlChineseTraditional,
    wlChineseSimplified,
    wlIndonesian,
    wlMalay,
    wlIcelandic,
    wlTurkish,
    wlNorwegian,
    wlSlovak,
};

// The English block; a language's block is 50 further on per language.
constexpr std::uint16_t EnglishStringBase = 41000;
// The title shown when the application has no title of its own, and the word that marks a title no
// one chose.
constexpr int DefaultTitleString = 40997;
constexpr int UnchosenTitleString = 40998;
// The text of the wizard's two hidden labels.
constexpr int HiddenLabelString = 40999;

// Messages 31 to 37 guard the update itself; their text is the same in every block.
enum : int {
    UninstallableFileMessage = 31,
    InstallFailedMessage = 32,
    InsecureAddressMessage = 33,
    UnverifiedCertificateMessage = 34,
    ReplacedFilesMessage = 35,
    MoreFilesMessage = 36,
    UnopenablePageMessage = 37,
    LastUpgraderMessage = UnopenablePageMessage,
};

// The first string of the current language's block (16 bits, as the block numbers are).
std::uint16_t UpgraderStringBase();
// The block of a language; wlAuto detects it.
std::uint16_t LanguageStringBase(TupUpdaterLanguage language);
void SetUpgraderLanguage(TupUpdaterLanguage language);
// The language the locale source's language identifier selects (English when none matches), made current.
TupUpdaterLanguage DetectMessageLanguage();

// Message n of the current language; a text missing from the block is taken from the English one.
std::string LoadUpgraderString(int n);
std::string FormatUpgraderString(int n, std::initializer_list<rtl::FormatArg> args);

// Shows nothing while UpgraderMessagesOn is 0; else a message box with message 0 as its caption.
int ShowUpgraderMessage(const std::string& text, unsigned flags);
int ShowUpgraderMessageById(int n, unsigned flags);

// The application's title, or string 40997 when it has none or one no one chose.
std::string UpgraderApplicationTitle();

// 0 while the program starts: the component's message boxes stay hidden until the program allows them.
std::uint8_t UpgraderMessagesOn();
void SetUpgraderMessagesOn(std::uint8_t value);

namespace detail {
// Back to the start of a run: messages off, the language of the locale.
void ResetUpgraderMessages();
}  // namespace detail

}  // namespace update

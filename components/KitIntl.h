#pragma once
// The international settings the library's entry fields format with: read once, when the object is
// made, from the "intl" values of the user's locale (the short date first from the user's registry key
// "Control Panel\International"). Texts keep their fixed capacities and are cut silently.
//
// The long date pattern is held in the library's own letters: its quoted literal texts are taken out
// into three slots and stand in the pattern as runs of "f", "g" or "h"; a run of day names ("dddd") is
// written with "w", a run of month names ("MMMM") with "n".

#include "platform/classes/Persistent.h"
#include "platform/rtl/ShortString.h"

#include <array>
#include <cstdint>
#include <string>

namespace components {

class TKitIntlSup : public classes::TObject {
public:
    TKitIntlSup();

    rtl::ShortString<5> currencyLeft = "$";
    rtl::ShortString<5> currencyRight;
    char decimalChar = '.';
    char thousandsChar = ',';
    std::uint8_t currencyDigits = 2;
    char listChar = ',';
    char dateChar = '/';
    char trueChar = 'T';
    char falseChar = 'F';
    char yesChar = 'Y';
    char noChar = 'N';
    rtl::ShortString<5> amText;
    rtl::ShortString<5> pmText;
    char timeChar = ':';
    rtl::ShortString<255> country;
    std::uint8_t currencyForm = 0;
    std::array<rtl::ShortString<6>, 3> literals;
    rtl::ShortString<39> longDate;
    std::uint8_t negCurrencyForm = 0;
    rtl::ShortString<29> shortDate;
    bool hourLeadingZero = false;
    bool twelveHourClock = false;

private:
    void ReadNumbers();
    void ReadCurrency();
    void ReadTime();
    void ReadShortDate();
    void ReadLongDate();
    void ReadAnswerChars();
};

// The steps of the patterns, open for their own tests.
// Takes up to three quoted texts out of pattern into slots (the marker "f", "g", "h" for each of their
// characters, at most 6 kept); an opening quote without its closing one is dropped and ends the work.
void ExtractLiterals(std::string& pattern, std::array<rtl::ShortString<6>, 3>& slots);
// The run of from that starts at the first three in a row becomes to.
void ReplaceNameRun(std::string& pattern, char from, char to);
// A blank after every "," and "." that has none.
void SpaceAfterPunctuation(std::string& pattern);

}  // namespace components

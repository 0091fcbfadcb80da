/*
 * Defines the program-wide state and gives it start values. InitGlobals creates this run's
 * temporary folder and sets the separators, project state, units and currency; EndGlobals gives
 * the folder up again. Between the two, GetTempFolder answers from the folder object owned here.
 * The remaining functions translate between application numbers and the project file's words, and
 * report file errors to the user.
 */
#include "analysis/Globals.h"

#include "analysis/ParamTable.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RunFolder.h"
#include "platform/services/DialogService.h"

#include <iterator>
#include <memory>
#include <optional>

namespace analysis {

namespace {

// Owns this run's temporary folder. Null before InitGlobals and after EndGlobals, which
// GetTempFolder answers with an empty string.
std::unique_ptr<rtl::RunFolder> runFolder;

}  // namespace

std::string ExeFolder;
std::string TempFolder;
rtl::ShortString<24> FileTypeText;
rtl::ShortString<7> VersionText;

bool ProjectOpen = false;
bool ProjectModified = false;
std::string ProjectFileName;
std::int32_t AppType = 0;
std::string AppTypeText;
std::int32_t FileAppType = 0;
std::string CmdLineFileName;
bool CmdLineFileExists = false;
bool FirstRun = false;
bool ShowWelcome = false;
std::string LogoFileName;
OneBasedArray<rtl::ShortString<80>, 20> InfoLines;
OneBasedArray<std::string, 4> RecentFiles;
bool FanFormReady = false;
std::int32_t OverviewApp = 0;
std::int32_t OverviewMethod = 0;
std::int32_t ChartStyle = 0;
ByFlowPoint<rtl::ShortString<5>> DutyCycleText;

std::uint16_t LanguageIndex = 0;
bool PowerInKW = false;
double PowerUnitFactor = 0.0;
std::int32_t CurrencyMode = 0;
rtl::ShortString<10> CurrencySymbol;
rtl::ShortString<10> CurrencySubunit;
rtl::ShortString<5> CustomCurrency;
rtl::ShortString<10> CurrencyName;

bool ShowCustomerInfo = false;
bool ShowTitle = false;
bool UseCustomLogo = false;
bool RoundPrices = false;
bool QuoteFollowUp = false;
bool WelcomeMessage = false;
bool LetterheadPaper = false;
bool AutoUpdateCheck = false;
bool Custom1Enabled = false;
bool Custom2Enabled = false;
bool DamperSelected = false;
bool InletVaneSelected = false;
bool ValveSelected = false;
rtl::ShortString<30> Custom1Title;
rtl::ShortString<30> Custom2Title;
rtl::ShortString<80> ClosingLine1;
rtl::ShortString<80> ClosingLine2;
// The curves start as zeros. Until they are filled, CalculateRivuve finds a drive efficiency of 0
// and computes no method at all.
ControlCurve VfdCurve;
ControlCurve DamperCurve;
ControlCurve InletVaneCurve;
ControlCurve ValveCurve;
ControlCurve Custom1Curve;
ControlCurve Custom2Curve;

char LocaleDecimalSep = 0;
char LocaleThousandSep = 0;

namespace {

// The first character of a locale item of the system's default locale; 0 when the query fails.
char SystemLocaleChar(rtl::LocaleItem item)
{
    // Only the first character is kept, since the separators are stored as single chars.
    std::optional<std::string> value = rtl::GetLocaleInfo(2048, item);
    return value && !value->empty() ? (*value)[0] : '\0';
}

}  // namespace

void InitGlobals()
{
    ExeFolder = rtl::ExcludeTrailingPathDelimiter(rtl::ProgramFolder());
    // Releases an earlier run's folder before the new one is made. The assignment alone would
    // construct the new object first and destroy the old one afterwards.
    runFolder.reset();
    runFolder = std::make_unique<rtl::RunFolder>();
    // Must follow the creation of runFolder, because GetTempFolder returns an empty string without
    // it.
    TempFolder = rtl::ExcludeTrailingPathDelimiter(GetTempFolder());
    InitNumberSeparators();
    FanFormReady = false;
    // This text and the version below fill their 24 and 7 characters exactly; a longer one needs a
    // larger type in the header as well.
    FileTypeText = "PELLAWINSBRY RIVUVE FILE";
    VersionText = "1.02.00";
    DefinedParamCount = 0;
    RecentFiles.Fill(std::string());
    OverviewApp = 1;
    OverviewMethod = 1;
    CurrencyMode = 1;
    PowerInKW = false;
    LanguageIndex = 0;
    CurrencySymbol = "$";
    CurrencySubunit = "Cents";
    ChartStyle = 1;
    InfoLines.Fill(rtl::ShortString<80>());
    AppTypeText = "FAN";
    CmdLineFileExists = false;
    CmdLineFileName.clear();
    ProjectFileName.clear();
    ProjectOpen = false;
    ProjectModified = false;
    PowerUnitFactor = 1.0;
    CurrencyName = "DOLLAR";
}

namespace {

// The position is the application number less one, for both lookups below. Reordering the entries
// would change what the numbers mean.
constexpr const char* kApplicationTexts[] = {"FAN", "PUMP", "COOLING TOWER"};

}  // namespace

// Accepts 1 to 3, so 3 gives COOLING TOWER; anything else raises. The 0 that ApplicationOfText
// returns for an unknown text must therefore not be passed on unchecked.
std::string ApplicationText(std::int32_t application)
{
    if (application < 1 || application > std::int32_t(std::size(kApplicationTexts)))
        throw rtl::EInvalidArgument("No application " + std::to_string(application));
    return kApplicationTexts[application - 1];
}

std::int32_t ApplicationOfText(std::string_view text)
{
    // The match is exact, including case: "Fan" gives 0, "PUMP" gives 2.
    for (std::size_t i = 0; i < std::size(kApplicationTexts); ++i)
        if (text == kApplicationTexts[i])
            return std::int32_t(i + 1);
    return 0;
}

void SetProjectApplication(std::int32_t application)
{
    // Comes first because it raises for an unknown number, and then neither AppTypeText nor
    // AppType has changed.
    AppTypeText = ApplicationText(application);
    if (application == 1 || application == 2)
        AppType = application;
}

void InitNumberSeparators()
{
    LocaleDecimalSep = SystemLocaleChar(rtl::LocaleItem::DecimalSeparator);
    LocaleThousandSep = SystemLocaleChar(rtl::LocaleItem::ThousandSeparator);
    // Also true when both queries failed, as both characters are then 0.
    if (LocaleDecimalSep == LocaleThousandSep) {
        // Equal separators would make every number text ambiguous to read back.
        LocaleDecimalSep = '.';
        LocaleThousandSep = ',';
        // The runtime's settings are changed only in this case, to match the program's; otherwise
        // they are left alone.
        rtl::DefaultFormatSettings().DecimalSeparator = '.';
        rtl::DefaultFormatSettings().ThousandSeparator = ',';
    }
}

// Clears the path together with the folder, so TempFolder does not go on naming a folder that is
// gone. Calling it again has no further effect.
void EndGlobals()
{
    runFolder.reset();
    TempFolder.clear();
}

std::string GetTempFolder()
{
    return runFolder ? runFolder->Path() : std::string();
}

// The return value tells the caller whether the operation failed, so an error code can be passed
// in without testing it first.
bool ShowIOError(int errorCode)
{
    if (errorCode == 0)
        return false;
    win::MessageBox(rtl::SysErrorMessage(errorCode), "Warning", win::MB_OK | win::MB_ICONWARNING);
    return true;
}

}  // namespace analysis

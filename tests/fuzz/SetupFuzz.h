#pragma once
// What the setup window's fuzz targets share: the libraries and the estimator started once, headless,
// on a registry of their own; the setup window made once before the analysis window (which binds its
// controls to parameters 20..72); messages answered with their default button; and the
// invariants the options keep whatever the registry or the user gave.
#include "analysis/Globals.h"
#include "analysis/NumberText.h"
#include "analysis/ParamTable.h"
#include "analysis/windows/Fan.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/core/Application.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/services/DialogService.h"
#include "platform/win/testing/TestDriver.h"
#include "shell/windows/MULT.h"
#include "shell/windows/StoredOptions.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ProgramWindowFuzz.h"
#include "tools/common/Estimator.h"
#include "tools/common/ProgramLibraries.h"
#include "tools/common/ProjectOpening.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace setupfuzz {

using fuzz::Check;

// Where the program stores its options.
constexpr const char* kSettingsKey = "SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP";

class Input : public fuzz::ByteReader {
public:
    using ByteReader::ByteReader;
    // A text of up to most bytes; a length byte of 255 asks for a long one (up to 64 KB, of its next byte).
    std::string Text(std::size_t most)
    {
        const std::uint8_t length = Byte();
        if (length == 255)
            return std::string(std::size_t(Byte()) << 8, char(Byte()));
        std::string text;
        for (std::size_t i = 0; i < length % (most + 1) && More(); ++i)
            text += char(Byte());
        return text;
    }
};

// The locale's separators: '.' and ',' (first) or ',' and '.'.
inline void UseSeparators(bool comma)
{
    auto locale = rtl::FixedLocaleSource::UnitedStates();
    locale->Set(rtl::LocaleItem::DecimalSeparator, comma ? "," : ".");
    locale->Set(rtl::LocaleItem::ThousandSeparator, comma ? "." : ",");
    rtl::SetLocaleSource(std::move(locale));
    analysis::InitNumberSeparators();
}

struct Program {
    Program()
    {
        ::setenv("RIVUVE_DISPLAY", "headless", 1);
        libraries = std::make_unique<tools::ProgramLibraries>(tools::ProgramLibraries::Reach::Windows);
        registry.emplace();
        tools::StartEstimator();
        win::SetDialogService(&dialogs);
        rtl::SetClock(&clock);
        driver.emplace(clock);
        driver->SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
    }
    void End()
    {
        driver.reset();
        registry.reset();
        fuzz::EndControlLibraries();
    }
    // Every parameter back to its defined value.
    static void ResetParams()
    {
        for (int i = 1; i <= analysis::DefinedParamCount; ++i)
            analysis::ParamTable[i]->Value = analysis::ShadowParamTable[i]->Value;
    }

    std::unique_ptr<tools::ProgramLibraries> libraries;
    std::optional<tools::ToolRegistry> registry;
    win::ScriptedDialogs dialogs;
    rtl::VirtualClock clock;
    std::optional<win::TestDriver> driver;
};

// The two windows, in the program's order.
struct Windows {
    Windows() : setup(new shell::TMULTIP(gui::Application())), analysisWindow(new analysis::TFANFORM(gui::Application()))
    {
    }
    ~Windows()
    {
        delete analysisWindow;
        delete setup;
    }
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    shell::TMULTIP* setup;
    analysis::TFANFORM* analysisWindow;
};

// The two windows, made once for the run: making them costs many times what one input does (the program
// too makes them once). Thread-local, so they go at exit before the libraries' own state does.
inline const Windows& KeptWindows()
{
    static thread_local const std::unique_ptr<Windows> windows = std::make_unique<Windows>();
    return *windows;
}

inline Program& TheProgram()
{
    static Program* program = [] {
        auto* made = new Program;
        std::atexit([] { TheProgram().End(); });
        return made;
    }();
    return *program;
}

// What the options targets read first: the locale's separators, parameters 71 and 72 a switch each, and
// every item of the table of stored values the input's bytes, or absent (a first byte of 0), as on a
// first start.
inline void StoreOptionsFromInput(Input& in)
{
    UseSeparators(in.Byte() & 1);
    Program::ResetParams();
    analysis::ParamTable[71]->Value = float(in.Byte() & 1);
    analysis::ParamTable[72]->Value = float(in.Byte() & 1);
    win::TRegIniFile settings(kSettingsKey);
    for (const shell::StoredValue& value : shell::StoredValues()) {
        if (in.Byte() == 0)
            settings.DeleteKey(value.section, value.item);
        else
            settings.WriteString(value.section, value.item, in.Text(40));
    }
}

// Options of any content as loading leaves them, without the cost of loading them from stored values of
// any content (the options target's): parameters 71 and 72 a switch each, the texts the window reads
// from the store written there, the store's other items absent and loaded, then the report texts,
// switches, power unit and currency mode that loading takes from the store given the input's values.
inline void LoadedOptionsFromInput(Input& in, shell::TMULTIP& setup)
{
    using namespace analysis;
    UseSeparators(in.Byte() & 1);
    Program::ResetParams();
    ParamTable[71]->Value = float(in.Byte() & 1);
    ParamTable[72]->Value = float(in.Byte() & 1);
    {
        win::TRegIniFile settings(kSettingsKey);
        settings.WriteString("USER", "PREP", in.Text(40));
        settings.WriteString("USER", "CPINFO", in.Text(40));
    }
    Check(setup.Load_OPT());
    PowerInKW = in.Byte() & 1;
    CurrencyMode = in.Byte() % 4;
    CustomCurrency = in.Text(40);
    Custom1Title = in.Text(40);
    Custom2Title = in.Text(40);
    LogoFileName = in.Text(40);
    ClosingLine1 = in.Text(40);
    ClosingLine2 = in.Text(40);
    for (bool* flag : {&ShowCustomerInfo, &ShowTitle, &UseCustomLogo, &RoundPrices, &QuoteFollowUp, &WelcomeMessage,
                       &LetterheadPaper, &AutoUpdateCheck, &DamperSelected, &InletVaneSelected, &ValveSelected})
        *flag = in.Byte() & 1;
}

// What a user may leave in the setup window's controls before Ok, whatever the options it was shown
// with: any text in every curve edit (the drive's unseen ones too), in the other edits and in the memos,
// any boxes ticked, either power unit and one currency button or none. Every control the saver reads is
// set, so nothing the input before left reaches it.
inline void FillControlsFromInput(Input& in, shell::TMULTIP& setup)
{
    for (const auto& edits : setup.CurveEdits)
        for (gui::TEdit* edit : edits)
            edit->SetText(in.Text(40));
    for (gui::TEdit* edit : {setup.CURRCUSTOM, setup.CustomTitle1, setup.CustomTitle2, setup.LOGOFILEN,
                             setup.Closing_Line1, setup.Closing_Line2})
        edit->SetText(in.Text(40));
    setup.PRBY->SetText(in.Text(40));
    setup.CompanyInfo->SetText(in.Text(40));
    for (gui::TCheckBox* box : setup.L)
        box->SetChecked(in.Byte() & 1);
    for (gui::TCheckBox* box : {setup.DAMPERSELECT, setup.INLETVANESELECT, setup.VALVESELECT, setup.CUST1SELECT,
                                setup.CUST2SELECT})
        box->SetChecked(in.Byte() & 1);
    setup.CheckPowerButton(in.Byte() & 1 ? shell::PowerButton::KW : shell::PowerButton::HP);
    const std::size_t currency = in.Byte() % (setup.CUR.size() + 1);
    for (std::size_t i = 0; i < setup.CUR.size(); ++i)
        setup.CUR[i]->SetChecked(i == currency);
}

// Parameters 20..72 lie within their ranges.
inline void CheckParamsInRange()
{
    for (int i = 20; i <= 72; ++i) {
        const analysis::TParamRecord& param = *analysis::ParamTable[i];
        Check(param.Value >= param.MinValue && param.Value <= param.MaxValue);
    }
}

// What the loader leaves: the curves and switches equal to parameters 20..72, a currency mode of 0..3.
inline void CheckLoaded()
{
    using namespace analysis;
    const ControlCurve* curves[] = {&DamperCurve, &InletVaneCurve, &ValveCurve, &Custom1Curve, &Custom2Curve};
    for (int point = 1; point <= FlowPointCount; ++point) {
        Check(VfdCurve[point] == ParamTable[20]->Value);
        for (int curve = 0; curve < 5; ++curve)
            Check((*curves[curve])[point] == ParamTable[21 + 10 * curve + point - 1]->Value);
    }
    Check(Custom1Enabled == (std::lround(ParamTable[71]->Value) != 0));
    Check(Custom2Enabled == (std::lround(ParamTable[72]->Value) != 0));
    Check(CurrencyMode >= 0 && CurrencyMode <= 3);
}

// After Ok: the curves equal the parameters within single precision.
inline void CheckSaved()
{
    using namespace analysis;
    const ControlCurve* curves[] = {&DamperCurve, &InletVaneCurve, &ValveCurve, &Custom1Curve, &Custom2Curve};
    for (int point = 1; point <= FlowPointCount; ++point)
        for (int curve = 0; curve < 5; ++curve)
            Check(float((*curves[curve])[point]) == ParamTable[21 + 10 * curve + point - 1]->Value);
    Check(float(VfdCurve[1]) == ParamTable[20]->Value);
    for (int point = 1; point <= FlowPointCount; ++point)
        Check(VfdCurve[point] >= 0 && VfdCurve[point] <= 1);
}

}  // namespace setupfuzz

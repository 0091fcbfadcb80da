// The setup window's options: loading them from the settings store into the globals and controls,
// saving the controls back, and the built-in curves.

#include "shell/windows/MULT.h"

#include "analysis/NumberText.h"
#include "analysis/windows/Fan.h"
#include "shell/windows/StoreAccess.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Memo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

namespace shell {

namespace {

using analysis::ControlCurve;

// The curves in StoredOptions.h's order.
std::array<ControlCurve*, CurveCount> Curves()
{
    // A curve's place here is the index that CurvePointValue, CurveEdits and the parameter
    // arithmetic in CurvesFromParams all use. Reordering the list would pair curves with the wrong
    // stored items, edits and parameters. Index 0 must stay VfdCurve, which CurvesFromParams
    // treats apart.
    return {&analysis::VfdCurve,   &analysis::DamperCurve,  &analysis::InletVaneCurve,
            &analysis::ValveCurve, &analysis::Custom1Curve, &analysis::Custom2Curve};
}


// The table's entry of an item the loader reads as kind; another kind is a fault of the loader itself.
const StoredValue& Entry(const char* section, const char* item, StoredKind kind)
{
    const StoredValue& value = FindStoredValue(section, item);
    if (value.kind != kind)
        throw rtl::EInvalidArgument(std::string(section) + "\\" + item + " is not kept as the loader reads it");
    return value;
}

bool ReadFlag(components::TKitRegistryStore& store, const char* section, const char* item)
{
    // The fallback comes from the table's default text: exactly "1" means true, and any other text
    // means false.
    return ReadStoredFlag(store, section, item, Entry(section, item, StoredKind::Boolean).defaultText == "1");
}

std::string ReadText(components::TKitRegistryStore& store, const char* section, const char* item)
{
    return ReadStoredText(store, section, item, Entry(section, item, StoredKind::Text).defaultText);
}

// The option flags kept as PROGRAM\L1 .. L8, by number - 1.
std::array<bool*, 8> ProgramFlags()
{
    using namespace analysis;
    // AutoUpdateCheck has to stay last: SaveProgramFlags copies only the first seven entries back
    // from the controls and relies on the eighth being the one it leaves alone.
    return {&ShowCustomerInfo, &ShowTitle,       &UseCustomLogo,  &RoundPrices,
            &QuoteFollowUp,    &WelcomeMessage,  &LetterheadPaper, &AutoUpdateCheck};
}

const char* const kProgramItems[8] = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};

}  // namespace

// The Load helpers expect REGIST to be open already, so they all run inside this one session.
// ParamTable must hold its values before the call, because the curves and the two custom switches
// end up following it rather than the store. The result is true whenever the call returns at all.
bool TMULTIP::Load_OPT()
{
    WithStoreOpen(*REGIST, [this] {
        LoadCurves();
        LoadMethodSwitches();
        LoadReportTexts();
        LoadProgramFlags();
        // The memos show the user's texts, never the report's copies of them kept under CUSTOMREP.
        PRBY->SetText(ReadText(*REGIST, "USER", "PREP"));
        CompanyInfo->SetText(ReadText(*REGIST, "USER", "CPINFO"));
        LoadPowerUnit();
        LoadCurrency();
    });
    return true;
}

// The stored texts are read only to repair malformed ones: the curves themselves always follow
// parameters 20..70, which a project may have changed.
void TMULTIP::LoadCurves()
{
    const auto curves = Curves();
    for (int curve = 0; curve < CurveCount; ++curve)
        for (int point = 1; point <= analysis::FlowPointCount; ++point) {
            const StoredValue& stored = CurvePointValue(curve, point);
            (*curves[std::size_t(curve)])[point] = ReadCurveValue(*REGIST, "EFF", stored.item, stored.defaultText);
        }
    CurvesFromParams();
}

// Rebuilds all six curves from the parameters and does not touch the store or the edits. Each
// curve after the first owns a block of ten parameters, at 10 * curve + 10 + point: DamperCurve
// (curve 1) starts at 21 and Custom2Curve (curve 5) at 61. More than ten points per curve would
// run into the next curve's block.
void TMULTIP::CurvesFromParams()
{
    const auto curves = Curves();
    for (int point = 1; point <= analysis::FlowPointCount; ++point) {
        // The first curve is flat: parameter 20 supplies the same value for every point, which is
        // why the inner loop starts at curve 1.
        analysis::VfdCurve[point] = analysis::ParamTable[20]->Value;
        for (int curve = 1; curve < CurveCount; ++curve)
            (*curves[std::size_t(curve)])[point] = analysis::ParamTable[10 * curve + 10 + point]->Value;
    }
}

void TMULTIP::LoadMethodSwitches()
{
    analysis::DamperSelected = ReadFlag(*REGIST, "EFF", "DAMPER");
    analysis::InletVaneSelected = ReadFlag(*REGIST, "EFF", "INLETVANE");
    analysis::ValveSelected = ReadFlag(*REGIST, "EFF", "VALVE");
    // The stored switches are read, but a project's parameters 71 and 72 decide.
    analysis::Custom1Enabled = ReadFlag(*REGIST, "EFF", "CUSTOM1");
    analysis::Custom2Enabled = ReadFlag(*REGIST, "EFF", "CUSTOM2");
    SwitchesFromParams();
}

// Rounding turns the parameter's number into a switch: 0.2 rounds to 0 and is off, 0.9 rounds to 1
// and is on. The globals are set first and the check boxes copy them, so both show the same state.
void TMULTIP::SwitchesFromParams()
{
    analysis::Custom1Enabled = rtl::Round(analysis::ParamTable[71]->Value) != 0;
    analysis::Custom2Enabled = rtl::Round(analysis::ParamTable[72]->Value) != 0;
    CUST1SELECT->SetChecked(analysis::Custom1Enabled);
    CUST2SELECT->SetChecked(analysis::Custom2Enabled);
}

void TMULTIP::LoadReportTexts()
{
    analysis::Custom1Title = ReadText(*REGIST, "EFF", "CUSTOM1TITLE");
    analysis::Custom2Title = ReadText(*REGIST, "EFF", "CUSTOM2TITLE");
    analysis::LogoFileName = ReadText(*REGIST, "CUSTOMREP", "LOGOFN");
    LOGOFILEN->SetText(analysis::LogoFileName);
    Closing_Line1->SetText(ReadText(*REGIST, "CUSTOMREP", "CL1"));
    Closing_Line2->SetText(ReadText(*REGIST, "CUSTOMREP", "CL2"));
    // The closing lines are read back from the edits, so the globals hold the text as the controls
    // keep it, just as SaveReportTexts takes it later.
    analysis::ClosingLine1 = Closing_Line1->Text();
    analysis::ClosingLine2 = Closing_Line2->Text();
}

void TMULTIP::LoadProgramFlags()
{
    const auto flags = ProgramFlags();
    // Items and flags are paired by index alone, so both lists must keep the same order: i = 0
    // reads L1 into ShowCustomerInfo, i = 7 reads L8 into AutoUpdateCheck.
    for (std::size_t i = 0; i < flags.size(); ++i)
        *flags[i] = ReadFlag(*REGIST, "PROGRAM", kProgramItems[i]);
}

void TMULTIP::LoadPowerUnit()
{
    // PS is true for kW and false for HP. Both buttons are set explicitly, one as the inverse of
    // the other.
    const bool inKW = ReadFlag(*REGIST, "PROGRAM", "PS");
    KW->SetChecked(inKW);
    HP->SetChecked(!inKW);
    analysis::PowerInKW = KW->Checked();
}

// Modes 0 to 2 are the named currencies and 3 is the user's own text. The mode is also the index
// of its button in CUR.
void TMULTIP::LoadCurrency()
{
    // The custom text is loaded whatever the mode, and before the mode is applied, because mode 3
    // builds the symbol from CustomCurrency further down.
    const std::string custom = ReadText(*REGIST, "PROGRAM", "CC");
    analysis::CustomCurrency = custom;
    CURRCUSTOM->SetText(custom);
    // All buttons are cleared first so that the one checked for the mode below is the only one
    // left on.
    for (gui::TRadioButton* button : CUR)
        button->SetChecked(false);
    const std::int32_t defaultMode = rtl::StrToInt(Entry("PROGRAM", "CS", StoredKind::Integer).defaultText);
    std::int32_t mode = ReadStoredNumber(*REGIST, "PROGRAM", "CS", defaultMode);
    // The range check must come before CUR is indexed. A stored 7, for example, is replaced by 1
    // in the store, and the load goes on with "$".
    if (mode < 0 || mode > 3) {
        REGIST->WriteInteger("PROGRAM", "CS", 1);
        // The mode goes with what is stored and shown, so a project saved next says Dollar as the
        // report does.
        mode = 1;
    }
    analysis::CurrencyMode = mode;
    CUR[std::size_t(mode)]->SetChecked(true);
    // After the range check only mode 3 gets here with false. The symbol is then the custom text
    // itself, and the subunit is that text followed by IDS_163.
    if (!SetNamedCurrency(mode)) {
        analysis::CurrencySymbol = analysis::CustomCurrency.Str();
        analysis::CurrencySubunit = analysis::CurrencySymbol.Str() + Text("IDS_163");
    }
}

// Sets the symbol and subunit together for modes 0 to 2. For any other mode it returns false and
// leaves both globals as they were, so the caller must fill them in from the custom text.
bool TMULTIP::SetNamedCurrency(std::int32_t mode) const
{
    switch (mode) {
    case 0:
        analysis::CurrencySymbol = Text("IDS_152");
        analysis::CurrencySubunit = Text("IDS_153");
        return true;
    case 1:
        analysis::CurrencySymbol = "$";
        analysis::CurrencySubunit = Text("IDS_153");
        return true;
    case 2:
        analysis::CurrencySymbol = Text("IDS_159");
        analysis::CurrencySubunit = Text("IDS_160");
        return true;
    default:
        return false;
    }
}

// Saves in the opposite direction to Load_OPT: the controls are the source, and both the store and
// the globals take their values. The Save helpers need REGIST open, so they share one session.
bool TMULTIP::Save_Opt()
{
    WithStoreOpen(*REGIST, [this] {
        SaveCurves();
        REGIST->WriteString("EFF", "CUSTOM1TITLE", CustomTitle1->Text());
        REGIST->WriteString("EFF", "CUSTOM2TITLE", CustomTitle2->Text());
        analysis::Custom1Title = CustomTitle1->Text();
        analysis::Custom2Title = CustomTitle2->Text();
        SaveMethodSwitches();
        SaveProgramFlags();
        SaveCurrency();
        SaveReportTexts();
    });
    // SaveMethodSwitches has just set these two flags from the check boxes, so this must come
    // after it. Writing them to parameters 71 and 72 matters because SwitchesFromParams would
    // otherwise bring the old state back at its next call.
    analysis::ParamTable[71]->Value = analysis::Custom1Enabled ? 1.0f : 0.0f;
    analysis::ParamTable[72]->Value = analysis::Custom2Enabled ? 1.0f : 0.0f;
    CST01->SetItemIndex(analysis::Custom1Enabled ? 1 : 0);
    CST02->SetItemIndex(analysis::Custom2Enabled ? 1 : 0);
    return true;
}

// Each edit typed into is taken as leaving it would leave it, so a pasted or emptied text never reaches
// the store or the curves unchecked. A point takes the value its parameter takes from the edit, which is
// what a saved project reads back.
void TMULTIP::SaveCurves()
{
    const auto curves = Curves();
    for (int curve = 0; curve < CurveCount; ++curve)
        for (int point = 1; point <= analysis::FlowPointCount; ++point) {
            gui::TEdit& edit = *CurveEdits[std::size_t(curve)][point];
            // A single check yields both the text for the edit and the store and the value for the
            // curve, so the three cannot drift apart.
            const analysis::CheckedEntry checked = CurveEntry(edit);
            // Only a typed text can differ from the one the check leaves.
            if (edit.Modified())
                edit.SetText(checked.Text);
            REGIST->WriteString("EFF", CurvePointValue(curve, point).item, checked.Text);
            (*curves[std::size_t(curve)])[point] = checked.Value;
        }
}

// Each box is both stored and copied to its global, so a change takes effect at once without
// another load.
void TMULTIP::SaveMethodSwitches()
{
    REGIST->WriteBoolean("EFF", "DAMPER", DAMPERSELECT->Checked());
    REGIST->WriteBoolean("EFF", "INLETVANE", INLETVANESELECT->Checked());
    REGIST->WriteBoolean("EFF", "VALVE", VALVESELECT->Checked());
    analysis::DamperSelected = DAMPERSELECT->Checked();
    analysis::InletVaneSelected = INLETVANESELECT->Checked();
    analysis::ValveSelected = VALVESELECT->Checked();
    REGIST->WriteBoolean("EFF", "CUSTOM1", CUST1SELECT->Checked());
    REGIST->WriteBoolean("EFF", "CUSTOM2", CUST2SELECT->Checked());
    analysis::Custom1Enabled = CUST1SELECT->Checked();
    analysis::Custom2Enabled = CUST2SELECT->Checked();
}

// AutoUpdateCheck keeps its value: the stored L8 takes effect at the next start.
void TMULTIP::SaveProgramFlags()
{
    for (std::size_t i = 0; i < L.size(); ++i)
        REGIST->WriteBoolean("PROGRAM", kProgramItems[i], L[i]->Checked());
    const auto flags = ProgramFlags();
    // The count is 7 rather than flags.size(): index 7 is AutoUpdateCheck, whose box was stored as
    // L8 in the loop above.
    for (std::size_t i = 0; i < 7; ++i)
        *flags[i] = L[i]->Checked();
    REGIST->WriteBoolean("PROGRAM", "PS", KW->Checked());
    analysis::PowerInKW = KW->Checked();
}

void TMULTIP::SaveCurrency()
{
    // With no button checked the mode falls back to 1, the same value LoadCurrency uses for an
    // out-of-range mode. Otherwise the first checked button's index is the mode.
    std::int32_t mode = 1;
    for (std::size_t i = 0; i < CUR.size(); ++i)
        if (CUR[i]->Checked()) {
            mode = std::int32_t(i);
            break;
        }
    REGIST->WriteInteger("PROGRAM", "CS", mode);
    analysis::CurrencyMode = mode;
    // Only custom mode changes the CustomCurrency global. With "kr" typed in, the symbol becomes
    // "kr" and the subunit "kr/100".
    if (!SetNamedCurrency(mode)) {
        analysis::CurrencySymbol = CURRCUSTOM->Text();
        analysis::CustomCurrency = CURRCUSTOM->Text();
        analysis::CurrencySubunit = analysis::CustomCurrency.Str() + "/100";
    }
    // The text is stored in every mode, so a custom currency is still there after the user has
    // switched to a named one and back.
    REGIST->WriteString("PROGRAM", "CC", CURRCUSTOM->Text());
}

void TMULTIP::SaveReportTexts()
{
    REGIST->WriteString("CUSTOMREP", "LOGOFN", LOGOFILEN->Text());
    analysis::LogoFileName = LOGOFILEN->Text();
    REGIST->WriteString("CUSTOMREP", "CL1", Closing_Line1->Text());
    REGIST->WriteString("CUSTOMREP", "CL2", Closing_Line2->Text());
    analysis::ClosingLine1 = Closing_Line1->Text();
    analysis::ClosingLine2 = Closing_Line2->Text();
    // These two texts go to the store only; unlike the closing lines, no global is updated with
    // them here.
    REGIST->WriteString("USER", "PREP", PRBY->Text());
    REGIST->WriteString("USER", "CPINFO", CompanyInfo->Text());
}

// Resets the curves, the custom switches and the custom titles in the globals and controls. It
// makes no store write of its own; the defaults are stored when Save_Opt next reads the controls.
void TMULTIP::SET_DEFAULT()
{
    const auto curves = Curves();
    for (int curve = 0; curve < CurveCount; ++curve)
        for (int point = 1; point <= analysis::FlowPointCount; ++point)
            (*curves[std::size_t(curve)])[point] = DefaultCurveValue(CurvePointValue(curve, point).defaultText);
    // The edits must follow the globals here, because SaveCurves reads the edits and would
    // otherwise put the previous curves back.
    ShowCurves();
    CUST1SELECT->SetChecked(false);
    CUST2SELECT->SetChecked(false);
    CST01->SetItemIndex(0);
    CST02->SetItemIndex(0);
    analysis::Custom1Enabled = false;
    analysis::Custom2Enabled = false;
    analysis::Custom1Title = "";
    analysis::Custom2Title = "";
    CustomTitle1->SetText("");
    CustomTitle2->SetText("");
}

void TMULTIP::ShowCurves()
{
    const auto curves = Curves();
    for (int curve = 0; curve < CurveCount; ++curve)
        for (int point = 1; point <= analysis::FlowPointCount; ++point) {
            // The number of decimals is worked out from the value narrowed to float, while the
            // text is formatted from the double itself.
            const double value = (*curves[std::size_t(curve)])[point];
            CurveEdits[std::size_t(curve)][point]->SetText(
                analysis::FloatToGroupedText(analysis::ExactDecimals(float(value), 3), value));
        }
}

}  // namespace shell

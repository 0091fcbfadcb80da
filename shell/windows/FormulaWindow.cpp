/*
 * Turns the numbers typed into a window of fan, pump, torque, speed and electrical calculators
 * into result captions. The calculator buttons, the two pressure boxes and leaving an edit lead to
 * Calculate, which reads that calculator's edits into the shared Values, computes, sets the
 * caption of its label and then rewrites the edits from Values. Values therefore holds the numbers
 * between events, and the edits are a rounded view of it. BindComponents has to fill the component
 * pointers before a handler runs, and FormShow then brings the edits, the results and the enabled
 * state into line. The name tables are read by enum position, so their order is part of the logic.
 */
#include "shell/windows/FormulaWindow.h"

#include "analysis/Globals.h"
#include "analysis/NumberText.h"
#include "analysis/windows/AnalysisHost.h"
#include "analysis/windows/Notice.h"
#include "controls/pagecontrol/clPC.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/Sound.h"
#include "translation/Lingua.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace shell {

namespace {

using E = FormulaEdit;

// Position is meaning here: BindComponents puts the edit named at position i into edits_[i], and
// Update_Fields and EditOf cast that same i to FormulaEdit. A name out of the enum's order would
// still compile, but would show and read another input's value.
constexpr std::array<const char*, FormulaEditCount> kEditNames = {
    "F1",    "FANPRESS", "FANEFF1", "GPM",    "PUMPPRES", "GRAVITY1",  "PUMPEFF1",  "TRQ1",  "SPEED1",
    "TRQ2",  "VELO",     "HP1",     "SPEED2", "FORCE1",   "RAD",       "FLT",       "BDT",   "LRT",
    "FREQ",  "POLES",    "SYNCSPEED", "FULLSPEED", "VOLTS", "AMPS",    "VOLTS2",    "RES1",  "AMPS2",
    "RES2",  "VOLT5",    "CURR5",   "HP5",    "PF5",      "EFF5"};

// By Calculator.
constexpr std::array<const char*, CalculatorCount> kResultNames = {
    "FANHP", "PUMPHP", "LINEARHP", "ROTHP", "TRQ1CALC", "TRQCALC2", "TRQCALC3", "SPD", "SLIP", "O1", "O2", "O3", "ACC"};

// The edits each calculator reads, by Calculator.
std::vector<FormulaEdit> InputsOf(Calculator calculator)
{
    // ReadInputs copies just these edits into Values, so an input that a formula uses but its list
    // omits would be computed from an older value. The lists can also hold more than one result
    // needs: ThreePhase reads all five edits whichever choice is selected.
    switch (calculator) {
    case Calculator::FanPower: return {E::F1, E::FANPRESS, E::FANEFF1};
    case Calculator::PumpPower: return {E::GPM, E::PUMPPRES, E::GRAVITY1, E::PUMPEFF1};
    case Calculator::LinearPower: return {E::TRQ2, E::VELO};
    case Calculator::RotatingPower: return {E::TRQ1, E::SPEED1};
    case Calculator::TorqueFromPower: return {E::HP1, E::SPEED2};
    case Calculator::TorqueFromForce: return {E::FORCE1, E::RAD};
    case Calculator::AccelTorque: return {E::FLT, E::BDT, E::LRT};
    case Calculator::SyncSpeed: return {E::FREQ, E::POLES};
    case Calculator::Slip: return {E::SYNCSPEED, E::FULLSPEED};
    case Calculator::Resistance: return {E::VOLTS, E::AMPS};
    case Calculator::Current: return {E::VOLTS2, E::RES1};
    case Calculator::Voltage: return {E::AMPS2, E::RES2};
    case Calculator::ThreePhase: return {E::VOLT5, E::CURR5, E::HP5, E::PF5, E::EFF5};
    }
    return {};
}

// The three-phase inputs each choice is computed from, VOLT5 aside: CURR5, HP5, PF5, EFF5.
constexpr std::array<std::array<bool, 4>, ThreePhaseChoiceCount> kThreePhaseInputs = {{
    {false, true, true, true},   // Amperes
    {true, true, true, false},   // Efficiency
    {true, true, false, true},   // Power Factor
    {true, false, true, true},   // Horse Power
    {true, false, true, false},  // kW
    {true, false, false, false}, // Volt-Amperes
}};

// A result the window can show: a finite number that single precision holds.
bool Showable(double value)
{
    // ShowResult narrows the result to float, and a finite double beyond FLT_MAX has no defined
    // conversion. NaN and the infinities are refused by isfinite.
    return std::isfinite(value) && std::fabs(value) <= double(FLT_MAX);
}

// The choices are rearrangements of one relation, so they can be checked against each other. With
// 460 volts, 10 amps, pf 0.8 and eff 0.9, Volt-Amperes gives 7.9672, kW 6.37376 and Horse Power
// about 7.69; putting that power back into Amperes gives 10 again. The divisions by inputs go
// through Divide, as an input may be zero; those by 746 and 1000 need no such check.
double ThreePhaseResult(ThreePhaseChoice choice, const FormulaValues& v, Arithmetic& a)
{
    const double volts = v[E::VOLT5], amps = v[E::CURR5], power = v[E::HP5], pf = v[E::PF5], eff = v[E::EFF5];
    switch (choice) {
    case ThreePhaseChoice::Amperes: return a.Divide(746 * power, 1.732 * volts * eff * pf);
    case ThreePhaseChoice::Efficiency: return a.Divide(746 * power, 1.732 * volts * amps * pf);
    case ThreePhaseChoice::PowerFactor: return a.Divide(746 * power, 1.732 * volts * amps * eff);
    case ThreePhaseChoice::HorsePower: return volts * amps * 1.732 * eff * pf / 746;
    case ThreePhaseChoice::kW: return volts * amps * 1.732 * pf / 1000;
    case ThreePhaseChoice::VoltAmperes: return volts * amps * 1.732 / 1000;
    }
    return 0;
}

// A combo box without a selection reports -1, so this is asked before an index is cast to
// ThreePhaseChoice or used in kThreePhaseInputs.
bool IsThreePhaseChoice(int index)
{
    return index >= 0 && index < ThreePhaseChoiceCount;
}

}  // namespace

// A zero divisor is remembered rather than thrown, and the 0 returned lets the rest of the formula
// run on. That 0 looks like an ordinary result, so the caller has to ask Failed() once the formula
// is done. Nothing here resets the flag: one failed division spoils the whole calculation.
double Arithmetic::Divide(double dividend, double divisor)
{
    if (divisor == 0) {
        failed_ = true;
        return 0;
    }
    return dividend / divisor;
}

TFormulaWindow::TFormulaWindow(classes::TComponent* owner) : gui::TForm(owner)
{
}

template <class T>
T* TFormulaWindow::Stored(const std::string& name)
{
    return gui::Stored<T>(*this, name);
}

// The class description is built once, at the first call, and the same object is returned
// afterwards. Each handler is registered under a name given as text, which the compiler does not
// compare with the method beside it, so a renamed handler needs both changed deliberately.
const classes::TClassInfo& TFormulaWindow::StaticClass()
{
    static const classes::TClassInfo info("TFormulaWindow", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        using W = TFormulaWindow;
        classes::ClassBuilder<W>(c)
            .Method<&W::FormCreate>("FormCreate")
            .Method<&W::FormShow>("FormShow")
            .Method<&W::F1KeyPress>("F1KeyPress")
            .Method<&W::CALC1Click>("CALC1Click")
            .Method<&W::PRESSURE1Change>("PRESSURE1Change")
            .Method<&W::FANEFF1Exit>("FANEFF1Exit")
            .Method<&W::CALC2Click>("CALC2Click")
            .Method<&W::PRESSURE2Change>("PRESSURE2Change")
            .Method<&W::PUMPEFF1Exit>("PUMPEFF1Exit")
            .Method<&W::CALC3Click>("CALC3Click")
            .Method<&W::TRQ1Exit>("TRQ1Exit")
            .Method<&W::CALC4Click>("CALC4Click")
            .Method<&W::TRQ2Exit>("TRQ2Exit")
            .Method<&W::BitBtn3Click>("BitBtn3Click")
            .Method<&W::HP1Exit>("HP1Exit")
            .Method<&W::SPEED2Exit>("SPEED2Exit")
            .Method<&W::BitBtn4Click>("BitBtn4Click")
            .Method<&W::FORCE1Exit>("FORCE1Exit")
            .Method<&W::BitBtn5Click>("BitBtn5Click")
            .Method<&W::FLTExit>("FLTExit")
            .Method<&W::BitBtn6Click>("BitBtn6Click")
            .Method<&W::FREQExit>("FREQExit")
            .Method<&W::BitBtn7Click>("BitBtn7Click")
            .Method<&W::SYNCSPEEDExit>("SYNCSPEEDExit")
            .Method<&W::BitBtn8Click>("BitBtn8Click")
            .Method<&W::VOLTSExit>("VOLTSExit")
            .Method<&W::BitBtn9Click>("BitBtn9Click")
            .Method<&W::VOLTS2Exit>("VOLTS2Exit")
            .Method<&W::BitBtn10Click>("BitBtn10Click")
            .Method<&W::AMPS2Exit>("AMPS2Exit")
            .Method<&W::BitBtn12Click>("BitBtn12Click")
            .Method<&W::VOLT5Exit>("VOLT5Exit")
            .Method<&W::PF5Exit>("PF5Exit")
            .Method<&W::SELACChange>("SELACChange")
            .Method<&W::BitBtn13Click>("BitBtn13Click")
            .Method<&W::BitBtn11Click>("BitBtn11Click")
            .Method<&W::HelpClick>("HelpClick")
            .Method<&W::close_buttonClick>("close_buttonClick");
    });
    return info;
}

// The handlers use these pointers without a null check, so the binding has to come before any of
// them, FormCreate included.
void TFormulaWindow::BindComponents()
{
    for (int i = 0; i < FormulaEditCount; ++i)
        edits_[std::size_t(i)] = Stored<gui::TEdit>(kEditNames[std::size_t(i)]);
    for (int i = 0; i < CalculatorCount; ++i)
        results_[std::size_t(i)] = Stored<gui::TLabel>(kResultNames[std::size_t(i)]);
    trLingua1 = Stored<translation::TtrLingua>("trLingua1");
    FMBOOK = Stored<pagecontrol::TclPageControl>("FMBOOK");
    PRESSURE1 = Stored<gui::TComboBox>("PRESSURE1");
    PRESSURE2 = Stored<gui::TComboBox>("PRESSURE2");
    SELAC = Stored<gui::TComboBox>("SELAC");
    GoBack_button = Stored<gui::TBitBtn>("GoBack_button");
    NextButton = Stored<gui::TBitBtn>("NextButton");
    BitBtn1 = Stored<gui::TBitBtn>("BitBtn1");
    close_button = Stored<gui::TBitBtn>("close_button");
}

// The page is chosen first because ShowModal returns only when the window is closed.
gui::TModalResult TFormulaWindow::ShowOnFirstPage()
{
    FMBOOK->SetActivePageIndex(0);
    return ShowModal();
}

std::string TFormulaWindow::Text(std::string_view id) const
{
    return trLingua1->LookupStringOrDefault(id);
}

// --- operations ---

void TFormulaWindow::FormCreate(classes::TObject*)
{
    // FormShow copies these two indexes into the pressure boxes, so both start on their first
    // item. Later selections are kept in Values by ReadInputs and survive hiding and showing the
    // window.
    Values().Pressure1 = 0;
    Values().Pressure2 = 0;
    SELAC->SetItemIndex(0);
}

void TFormulaWindow::FormShow(classes::TObject*)
{
    // The order matters: Calculate reads the boxes and edits back into Values, so they must show
    // the stored values first. Otherwise the first pass would overwrite those values with whatever
    // the controls held.
    PRESSURE1->SetItemIndex(Values().Pressure1);
    PRESSURE2->SetItemIndex(Values().Pressure2);
    Update_Fields();
    for (int calculator = 0; calculator < CalculatorCount; ++calculator)
        Calculate(Calculator(calculator));
    // Calculating does not touch the enabled state of the three-phase edits, so it is set
    // separately for the current choice.
    SELACChange(SELAC);
}

// Values wins over the text: each edit is rewritten, including those of the other calculators. A
// number that should outlast this call must already have been read into Values.
void TFormulaWindow::Update_Fields()
{
    const FormulaValues& values = Values();
    for (int i = 0; i < FormulaEditCount; ++i) {
        // Poles are a count and show no decimals; the other inputs are shown with two, and the
        // next reading takes that rounded text as the value.
        const int decimals = FormulaEdit(i) == E::POLES ? 0 : 2;
        edits_[std::size_t(i)]->SetText(analysis::FloatToGroupedText(decimals, values.Edits[std::size_t(i)]));
    }
}

double TFormulaWindow::ParseNumber(std::string_view text)
{
    return analysis::TextToDouble(text);
}

void TFormulaWindow::F1KeyPress(classes::TObject*, char& key)
{
    analysis::FilterNumericKey(key);
}

// The inputs are read before anything is computed, and the edits are rewritten last, also after a
// failure. That final step is what makes a corrected input visible: with 3 typed as the poles,
// ReadInputs stores 4, the speed is computed from 4 and the edit then shows 4.
void TFormulaWindow::Calculate(Calculator calculator)
{
    ReadInputs(calculator);
    double result = 0;
    if (Compute(calculator, result))
        ShowResult(calculator, result);
    else
        ShowFailure(calculator);
    Update_Fields();
}

// Only the given calculator's part of Values is replaced. The poles are adjusted here, after
// parsing and before Compute, so that the formula never sees the raw number.
void TFormulaWindow::ReadInputs(Calculator calculator)
{
    FormulaValues& values = Values();
    for (FormulaEdit edit : InputsOf(calculator))
        values[edit] = ParseNumber(Edit(edit)->Text());
    if (calculator == Calculator::FanPower)
        values.Pressure1 = PRESSURE1->ItemIndex();
    else if (calculator == Calculator::PumpPower)
        values.Pressure2 = PRESSURE2->ItemIndex();
    else if (calculator == Calculator::SyncSpeed)
        AdjustPoles();
}

// Moves an odd pole count to the next even one and keeps that step below 100: 3 becomes 4, while
// 99 would become 100 and is set to 98. A value of 1.2 passes the first test, rounds to 1 and so
// becomes 2. What is stored is always above 1, so the speed formula has no zero divisor.
void TFormulaWindow::AdjustPoles()
{
    double poles = Values()[E::POLES];
    // Written as a negation so that NaN, for which each comparison is false, also becomes 2.
    if (!(poles > 1))
        poles = 2;
    const double whole = std::nearbyint(poles);
    if (std::fmod(whole, 2) != 0) {
        poles = whole + 1;
        if (poles >= 100)
            poles = 98;
    }
    Values()[E::POLES] = poles;
}

// Returns false when there is nothing to show: a division by zero, a refused slip, no three-phase
// choice, or a number outside single precision. The result may have been assigned even then, so it
// is to be used only after true.
bool TFormulaWindow::Compute(Calculator calculator, double& result)
{
    const FormulaValues& v = Values();
    // A new object for each calculation, so an earlier division by zero does not fail this one.
    Arithmetic arithmetic;
    switch (calculator) {
    case Calculator::FanPower: result = FanPower(v, arithmetic); break;
    case Calculator::PumpPower: result = PumpPower(v, arithmetic); break;
    case Calculator::LinearPower: result = LinearPower(v, arithmetic); break;
    case Calculator::RotatingPower: result = RotatingPower(v, arithmetic); break;
    case Calculator::TorqueFromPower: result = TorqueFromPower(v, arithmetic); break;
    case Calculator::TorqueFromForce: result = TorqueFromForce(v, arithmetic); break;
    case Calculator::AccelTorque: result = AccelTorque(v, arithmetic); break;
    // For example, 60 for FREQ and 4 for POLES give 60 * 120 / 4 = 1800.
    case Calculator::SyncSpeed: result = arithmetic.Divide(v[E::FREQ] * 120, v[E::POLES]); break;
    case Calculator::Slip:
        // Equal speeds pass and give 0 %, unless both are 0, where the division fails. Speeds of
        // 1800 and 1750 give 50 / 1800 * 100, shown as 2.78 %.
        if (v[E::SYNCSPEED] < v[E::FULLSPEED]) {
            analysis::ShowNotice(Text(TextIds().SlipWarning), gui::mtWarning);
            return false;
        }
        result = arithmetic.Divide(v[E::SYNCSPEED] - v[E::FULLSPEED], v[E::SYNCSPEED]) * 100;
        break;
    case Calculator::Resistance: result = arithmetic.Divide(v[E::VOLTS], v[E::AMPS]); break;
    case Calculator::Current: result = arithmetic.Divide(v[E::VOLTS2], v[E::RES1]); break;
    case Calculator::Voltage: result = v[E::AMPS2] * v[E::RES2]; break;
    case Calculator::ThreePhase:
        if (!IsThreePhaseChoice(SELAC->ItemIndex()))
            return false;
        result = ThreePhaseResult(ThreePhaseChoice(SELAC->ItemIndex()), v, arithmetic);
        break;
    }
    // Failed() is needed beside Showable: a division by zero left 0, which is a perfectly showable
    // number.
    return !arithmetic.Failed() && Showable(result);
}

// Meant to be called only after Compute returned true: the narrowing to float and the use of the
// SELAC index as an array position both rely on the checks made there.
void TFormulaWindow::ShowResult(Calculator calculator, double result)
{
    const FormulaTextIds& ids = TextIds();
    std::string unit;
    switch (calculator) {
    case Calculator::FanPower:
    case Calculator::PumpPower:
    case Calculator::LinearPower:
    case Calculator::RotatingPower: unit = " " + Text(ids.Power); break;
    case Calculator::TorqueFromPower:
    case Calculator::TorqueFromForce:
    case Calculator::AccelTorque: unit = " " + Text(ids.Torque); break;
    case Calculator::SyncSpeed: unit = " " + Text(ids.Speed); break;
    case Calculator::Slip: unit = " %"; break;
    case Calculator::Resistance: unit = " " + Text(ids.Ohms); break;
    case Calculator::Current: unit = " " + Text(ids.Amps); break;
    case Calculator::Voltage: unit = " " + Text(ids.Volts); break;
    case Calculator::ThreePhase:
        // A choice may have no unit text; its null entry leaves the bare number in the caption.
        if (const char* id = ids.ThreePhase[std::size_t(SELAC->ItemIndex())])
            unit = " " + Text(id);
        break;
    }
    Result(calculator)->SetCaption(analysis::SingleToGroupedText(2, float(result)) + unit);
}

// The default branch covers the linear and rotating power, the torque from force, the synchronous
// speed and the three calculators of resistance, current and voltage. A calculator added to the
// enum would fall there too.
void TFormulaWindow::ShowFailure(Calculator calculator)
{
    const FormulaTextIds& ids = TextIds();
    switch (calculator) {
    case Calculator::FanPower:
    case Calculator::PumpPower:
        // The last result stands: a fan or pump without a meaningful answer keeps it.
        return;
    case Calculator::TorqueFromPower:
    case Calculator::AccelTorque:
    case Calculator::Slip: Result(calculator)->SetCaption(Text(ids.Failed)); return;
    case Calculator::ThreePhase: Result(calculator)->SetCaption(" " + Text(ids.Error)); return;
    default: Result(calculator)->SetCaption(Text(ids.Error)); return;
    }
}

// --- clamps ---

FormulaEdit TFormulaWindow::EditOf(const gui::TEdit& edit) const
{
    // Edits are matched by identity, not by name, so this works only for the pointers
    // BindComponents stored; any other edit throws.
    for (int i = 0; i < FormulaEditCount; ++i)
        if (edits_[std::size_t(i)] == &edit)
            return FormulaEdit(i);
    throw rtl::EInvalidOperation(edit.Name() + " is not an input of " + Name());
}

// Normally the value is brought to the nearer limit: for 0.1 to 1, 0.05 becomes 0.1 and 85 becomes
// 1. With lowestAboveZero, low is only the replacement for a value that is not above zero: with
// low 1, 0.5 stays and 0 becomes 1. Only the edit's text changes here; Values follows when
// Calculate reads it.
void TFormulaWindow::Clamp(gui::TEdit& edit, double low, double high, bool lowestAboveZero)
{
    double value = ParseNumber(edit.Text());
    const bool tooLow = lowestAboveZero ? !(value > 0) : value < low;
    if (tooLow || value > high) {
        value = tooLow ? low : high;
        win::MessageBeep(0);
    }
    // Written as the locale writes numbers, so that the calculator reading it next takes the same value
    // in a locale whose decimal separator is not the point.
    edit.SetText(analysis::FloatToGroupedText(2, value));
}

void TFormulaWindow::FANEFF1Exit(classes::TObject*)
{
    // Clamped before calculating, because Calculate takes the number from the edit's text.
    Clamp(*Edit(E::FANEFF1), 0.1, 1);
    Calculate(Calculator::FanPower);
}

void TFormulaWindow::PUMPEFF1Exit(classes::TObject*)
{
    Clamp(*Edit(E::PUMPEFF1), 0.1, 1);
    Calculate(Calculator::PumpPower);
}

void TFormulaWindow::PF5Exit(classes::TObject* sender)
{
    // Bound to both fractions of the three-phase calculator; the one left is the one kept in range.
    if (auto* edit = dynamic_cast<gui::TEdit*>(sender)) {
        // Throws for an edit that is not one of the window's inputs. A sender that is no edit at
        // all skips this block and just recalculates.
        const FormulaEdit left = EditOf(*edit);
        if (left == E::PF5 || left == E::EFF5)
            Clamp(*edit, 0.1, 1);
    }
    Calculate(Calculator::ThreePhase);
}

void TFormulaWindow::SPEED2Exit(classes::TObject*)
{
    // The infinite upper limit leaves high speeds alone; only a speed that is not above zero is
    // replaced, by 1.
    Clamp(*Edit(E::SPEED2), 1, std::numeric_limits<double>::infinity(), /*lowestAboveZero=*/true);
    Calculate(Calculator::TorqueFromPower);
}

// --- the calculators' events ---

void TFormulaWindow::CALC1Click(classes::TObject*) { Calculate(Calculator::FanPower); }
void TFormulaWindow::PRESSURE1Change(classes::TObject*) { Calculate(Calculator::FanPower); }
void TFormulaWindow::CALC2Click(classes::TObject*) { Calculate(Calculator::PumpPower); }
void TFormulaWindow::PRESSURE2Change(classes::TObject*) { Calculate(Calculator::PumpPower); }
// CALC3 goes with TRQ1 and the rotating power, CALC4 with TRQ2 and the linear one, although the
// linear calculator comes first in the result names. The pairs follow InputsOf, not the numbers in
// the names.
void TFormulaWindow::CALC3Click(classes::TObject*) { Calculate(Calculator::RotatingPower); }
void TFormulaWindow::TRQ1Exit(classes::TObject*) { Calculate(Calculator::RotatingPower); }
void TFormulaWindow::CALC4Click(classes::TObject*) { Calculate(Calculator::LinearPower); }
void TFormulaWindow::TRQ2Exit(classes::TObject*) { Calculate(Calculator::LinearPower); }
void TFormulaWindow::BitBtn3Click(classes::TObject*) { Calculate(Calculator::TorqueFromPower); }
void TFormulaWindow::HP1Exit(classes::TObject*) { Calculate(Calculator::TorqueFromPower); }
void TFormulaWindow::BitBtn4Click(classes::TObject*) { Calculate(Calculator::TorqueFromForce); }
void TFormulaWindow::FORCE1Exit(classes::TObject*) { Calculate(Calculator::TorqueFromForce); }
void TFormulaWindow::BitBtn5Click(classes::TObject*) { Calculate(Calculator::AccelTorque); }
void TFormulaWindow::FLTExit(classes::TObject*) { Calculate(Calculator::AccelTorque); }
void TFormulaWindow::BitBtn6Click(classes::TObject*) { Calculate(Calculator::SyncSpeed); }
void TFormulaWindow::FREQExit(classes::TObject*) { Calculate(Calculator::SyncSpeed); }
void TFormulaWindow::BitBtn7Click(classes::TObject*) { Calculate(Calculator::Slip); }
void TFormulaWindow::SYNCSPEEDExit(classes::TObject*) { Calculate(Calculator::Slip); }
void TFormulaWindow::BitBtn8Click(classes::TObject*) { Calculate(Calculator::Resistance); }
void TFormulaWindow::VOLTSExit(classes::TObject*) { Calculate(Calculator::Resistance); }
void TFormulaWindow::BitBtn9Click(classes::TObject*) { Calculate(Calculator::Current); }
void TFormulaWindow::VOLTS2Exit(classes::TObject*) { Calculate(Calculator::Current); }
void TFormulaWindow::BitBtn10Click(classes::TObject*) { Calculate(Calculator::Voltage); }
void TFormulaWindow::AMPS2Exit(classes::TObject*) { Calculate(Calculator::Voltage); }
void TFormulaWindow::BitBtn12Click(classes::TObject*) { Calculate(Calculator::ThreePhase); }
void TFormulaWindow::VOLT5Exit(classes::TObject*) { Calculate(Calculator::ThreePhase); }

// Enables the inputs that the selected choice is computed from: for kW these are VOLT5, CURR5 and
// PF5. It does not recalculate, so the result keeps its caption until the next calculation. A
// disabled edit is still read then, and its value stays in Values for a later choice.
void TFormulaWindow::SELACChange(classes::TObject*)
{
    Edit(E::VOLT5)->SetEnabled(true);
    const int choice = SELAC->ItemIndex();
    const std::array<FormulaEdit, 4> inputs = {E::CURR5, E::HP5, E::PF5, E::EFF5};
    // The index is tested first, and && stops there, so -1 never reaches the table; without a
    // selection the four edits are disabled.
    for (std::size_t i = 0; i < inputs.size(); ++i)
        Edit(inputs[i])->SetEnabled(IsThreePhaseChoice(choice) && kThreePhaseInputs[std::size_t(choice)][i]);
}

// --- the bottom panel ---

void TFormulaWindow::GoToPage(int index)
{
    // An index outside the pages is ignored, so the two buttons can pass the neighbouring index
    // unchecked: from the last page, going forward stays there, and going back from page 0 asks
    // for -1 and changes nothing.
    if (index >= 0 && index < FMBOOK->PageCount())
        FMBOOK->SetActivePageIndex(index);
}

void TFormulaWindow::BitBtn13Click(classes::TObject*)
{
    GoToPage(FMBOOK->ActivePageIndex() + 1);
}

void TFormulaWindow::BitBtn11Click(classes::TObject*)
{
    GoToPage(FMBOOK->ActivePageIndex() - 1);
}

void TFormulaWindow::HelpClick(classes::TObject*)
{
    analysis::Host().GetHelp("FORMULAS");
}

void TFormulaWindow::close_buttonClick(classes::TObject*)
{
    Close();
}

}  // namespace shell

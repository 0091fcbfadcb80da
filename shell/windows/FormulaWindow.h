#pragma once
// The engineering calculators' window, whatever its units: thirteen small calculators on five pages,
// apart from the project. Each calculator reads its edits into the window's stored values, computes,
// shows its result and writes every edit back from the stored values (Update_Fields), so the edits always
// show what the next calculation will use. A window of one system of units (TFM, TFM2) supplies the
// seven formulas that differ between the systems, its stored values and the identifiers of its texts;
// everything else lives here.

#include "platform/gui/core/Form.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace gui {
class TBitBtn;
class TComboBox;
class TEdit;
class TLabel;
}  // namespace gui
namespace pagecontrol {
class TclPageControl;
}
namespace translation {
class TtrLingua;
}

namespace shell {

// The input edits, in reading order.
enum class FormulaEdit {
    F1, FANPRESS, FANEFF1,
    GPM, PUMPPRES, GRAVITY1, PUMPEFF1,
    TRQ1, SPEED1,
    TRQ2, VELO,
    HP1, SPEED2,
    FORCE1, RAD,
    FLT, BDT, LRT,
    FREQ, POLES,
    SYNCSPEED, FULLSPEED,
    VOLTS, AMPS,
    VOLTS2, RES1,
    AMPS2, RES2,
    VOLT5, CURR5, HP5, PF5, EFF5,
};
inline constexpr int FormulaEditCount = int(FormulaEdit::EFF5) + 1;

// What a window keeps between showings: one value per input edit and the chosen pressure units of the
// fan and pump calculators (the item index of PRESSURE1 and PRESSURE2).
struct FormulaValues {
    std::array<double, FormulaEditCount> Edits{};
    int Pressure1 = 0;
    int Pressure2 = 0;

    double& operator[](FormulaEdit edit) { return Edits[std::size_t(edit)]; }
    double operator[](FormulaEdit edit) const { return Edits[std::size_t(edit)]; }
};

// The calculators, in the order the window runs them when it is shown.
enum class Calculator {
    FanPower, PumpPower, LinearPower, RotatingPower,
    TorqueFromPower, TorqueFromForce, AccelTorque,
    SyncSpeed, Slip,
    Resistance, Current, Voltage,
    ThreePhase,
};
inline constexpr int CalculatorCount = int(Calculator::ThreePhase) + 1;

// The three-phase calculator's choices, as SELAC lists them.
enum class ThreePhaseChoice { Amperes, Efficiency, PowerFactor, HorsePower, kW, VoltAmperes };
inline constexpr int ThreePhaseChoiceCount = int(ThreePhaseChoice::VoltAmperes) + 1;

// The identifiers of a window's texts in its translation table. A unit text begins with its own blank.
struct FormulaTextIds {
    const char* Power;        // fan, pump, rotating and linear power
    const char* Torque;       // the three torques
    const char* Failed;       // "Error!": torque from power, acceleration torque, slip
    const char* Error;        // "Error": the other guarded calculators
    const char* Speed;        // synchronous speed
    const char* SlipWarning;  // full load speed above synchronous speed
    const char* Ohms;
    const char* Amps;
    const char* Volts;
    // By ThreePhaseChoice; null where the number stands alone.
    std::array<const char*, ThreePhaseChoiceCount> ThreePhase;
};

// The arithmetic of one calculation. A zero divisor marks it failed instead of giving an infinity, and
// a formula with no meaning for its inputs (an unknown pressure unit) fails it outright.
class Arithmetic {
public:
    double Divide(double dividend, double divisor);
    void Fail() { failed_ = true; }
    bool Failed() const { return failed_; }

private:
    bool failed_ = false;
};

class TFormulaWindow : public gui::TForm {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // What the main window's menu commands do: the first page, shown modally.
    gui::TModalResult ShowOnFirstPage();

    // --- operations ---
    void FormCreate(classes::TObject* sender);
    // The edits and pressure units from the stored values, every calculator once, then SELACChange.
    void FormShow(classes::TObject* sender);
    // Every edit from its stored value, in the locale's number text (POLES without decimals).
    void Update_Fields();
    // The number a text shows, read as the locale writes it; anything not wholly a number reads 0.
    static double ParseNumber(std::string_view text);
    // Admits Backspace, the digits and the locale's two separators: no sign, no exponent.
    void F1KeyPress(classes::TObject* sender, char& key);
    // Runs one calculator: read its edits, compute, show the result, Update_Fields.
    void Calculate(Calculator calculator);

    // --- event handlers ---
    void CALC1Click(classes::TObject* sender);
    void PRESSURE1Change(classes::TObject* sender);
    void FANEFF1Exit(classes::TObject* sender);
    void CALC2Click(classes::TObject* sender);
    void PRESSURE2Change(classes::TObject* sender);
    void PUMPEFF1Exit(classes::TObject* sender);
    void CALC3Click(classes::TObject* sender);
    void TRQ1Exit(classes::TObject* sender);
    void CALC4Click(classes::TObject* sender);
    void TRQ2Exit(classes::TObject* sender);
    void BitBtn3Click(classes::TObject* sender);
    void HP1Exit(classes::TObject* sender);
    void SPEED2Exit(classes::TObject* sender);
    void BitBtn4Click(classes::TObject* sender);
    void FORCE1Exit(classes::TObject* sender);
    void BitBtn5Click(classes::TObject* sender);
    void FLTExit(classes::TObject* sender);
    void BitBtn6Click(classes::TObject* sender);
    void FREQExit(classes::TObject* sender);
    void BitBtn7Click(classes::TObject* sender);
    void SYNCSPEEDExit(classes::TObject* sender);
    void BitBtn8Click(classes::TObject* sender);
    void VOLTSExit(classes::TObject* sender);
    void BitBtn9Click(classes::TObject* sender);
    void VOLTS2Exit(classes::TObject* sender);
    void BitBtn10Click(classes::TObject* sender);
    void AMPS2Exit(classes::TObject* sender);
    void BitBtn12Click(classes::TObject* sender);
    void VOLT5Exit(classes::TObject* sender);
    void PF5Exit(classes::TObject* sender);
    // Enables VOLT5 and the inputs the chosen three-phase quantity is computed from.
    void SELACChange(classes::TObject* sender);
    void BitBtn13Click(classes::TObject* sender);
    void BitBtn11Click(classes::TObject* sender);
    void HelpClick(classes::TObject* sender);
    void close_buttonClick(classes::TObject* sender);

    // The window's text of an identifier; empty when its table lacks it.
    std::string Text(std::string_view id) const;

    // --- the stored components the code works with ---
    gui::TEdit* Edit(FormulaEdit edit) const { return edits_[std::size_t(edit)]; }
    gui::TLabel* Result(Calculator calculator) const { return results_[std::size_t(calculator)]; }
    translation::TtrLingua* trLingua1 = nullptr;
    pagecontrol::TclPageControl* FMBOOK = nullptr;
    gui::TComboBox* PRESSURE1 = nullptr;
    gui::TComboBox* PRESSURE2 = nullptr;
    gui::TComboBox* SELAC = nullptr;
    gui::TBitBtn* GoBack_button = nullptr;
    gui::TBitBtn* NextButton = nullptr;
    gui::TBitBtn* BitBtn1 = nullptr;
    gui::TBitBtn* close_button = nullptr;

protected:
    explicit TFormulaWindow(classes::TComponent* owner);
    void BindComponents() override;

    // The stored values of this window's system of units, which outlive the window.
    virtual FormulaValues& Values() const = 0;
    virtual const FormulaTextIds& TextIds() const = 0;
    // The formulas that differ between the systems of units, from the stored values.
    virtual double FanPower(const FormulaValues& values, Arithmetic& arithmetic) const = 0;
    virtual double PumpPower(const FormulaValues& values, Arithmetic& arithmetic) const = 0;
    virtual double RotatingPower(const FormulaValues& values, Arithmetic& arithmetic) const = 0;
    virtual double LinearPower(const FormulaValues& values, Arithmetic& arithmetic) const = 0;
    virtual double TorqueFromPower(const FormulaValues& values, Arithmetic& arithmetic) const = 0;
    virtual double TorqueFromForce(const FormulaValues& values, Arithmetic& arithmetic) const = 0;
    virtual double AccelTorque(const FormulaValues& values, Arithmetic& arithmetic) const = 0;

private:
    // The component of the stored window called name, of class T; a window whose stored data lacks it
    // cannot work and is refused.
    template <class T>
    T* Stored(const std::string& name);
    void ReadInputs(Calculator calculator);
    // The result, or false when the calculation failed.
    bool Compute(Calculator calculator, double& result);
    void ShowResult(Calculator calculator, double result);
    void ShowFailure(Calculator calculator);
    // The pole rule of the synchronous speed: at least 2, an odd count made even, below 100.
    void AdjustPoles();
    // Keeps the edit's number within low..high, beeping at a correction, and writes it back with two
    // decimals. With lowestAboveZero every number not above 0 is too low, not only those below low.
    void Clamp(gui::TEdit& edit, double low, double high, bool lowestAboveZero = false);
    FormulaEdit EditOf(const gui::TEdit& edit) const;
    void GoToPage(int index);

    std::array<gui::TEdit*, FormulaEditCount> edits_{};
    std::array<gui::TLabel*, CalculatorCount> results_{};
};

}  // namespace shell

#pragma once
// TMULTIP, "Program Setup": the modal window where the user sets the power unit, the currency and the
// report options, edits the six control curves and enters the company data and logo. It is read from
// its stored data, made once at start-up before the analysis window (whose creation binds the curve
// edits and the two custom-control boxes to parameters 20..72 by tag) and shown by the main window.
//
// The options loader and saver move every option between the settings store (REGIST), the
// program-wide globals, the window's controls and the parameter table. Parameters 20..72 are the
// authority for the curves: loading copies them into the curves, and the window's deactivation copies
// its edits back into them. Leaving the window by any way but Ok gives parameters 20..72 and
// ProjectModified, the custom-control titles and the logo's name back the values they had when it was
// shown, and the curves and custom-control switches follow the parameters, so the estimate, the report
// and a saved project keep agreeing with what was saved.

#include "analysis/Globals.h"
#include "analysis/ParamTable.h"
#include "analysis/windows/Fan.h"
#include "platform/gui/core/Form.h"
#include "shell/ProjectWindows.h"
#include "shell/windows/StoredOptions.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace components {
class TKitRegistryStore;
class TKitURL;
}  // namespace components
namespace gui {
class TBitBtn;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TMemo;
class TRadioButton;
}  // namespace gui
namespace pagecontrol {
class TclPageControl;
}
namespace translation {
class TtrLingua;
}

namespace shell {

class TMULTIP : public gui::TForm {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TMULTIP(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // --- options ---
    // Every option from the store into the globals and the controls that show it; the curves and the
    // custom-control switches follow parameters 20..72. A malformed curve text and a currency mode
    // outside 0..3 are repaired in the store. Returns true.
    bool Load_OPT();
    // The controls into the store and the globals; each curve edit typed into is first checked as leaving
    // it would check it. Returns true.
    bool Save_Opt();
    // The built-in curves shown, the custom controls off and untitled; nothing stored.
    void SET_DEFAULT();

    // --- binding to the parameter table ---
    // Mode 1 stores the value the edit stands for (CurveEntry) as the value of the parameter named by its
    // tag; other modes do nothing. A tag of 0 ends the program.
    void INITIALIZE_EDIT(gui::TEdit* edit, int mode);
    // Mode 1 stores the chosen item's index as the value of the parameter named by the box's tag.
    void INITIALIZE_COMBO(gui::TComboBox* combo, int mode);
    // VFDE100, DE100 .. C2E10, CST01 and CST02 with mode.
    void Set_Fields(int mode);

    // --- what the project file gives and takes ---
    std::string CustomTitleText(int number) const;
    void CheckCurrencyButton(CurrencyButton button);
    void SetCustomCurrencyText(const std::string& text);
    void CheckPowerButton(PowerButton button);

    // --- event handlers ---
    void FormCreate(classes::TObject* sender);
    void FormShow(classes::TObject* sender);
    void FormDeactivate(classes::TObject* sender);
    void FormClose(classes::TObject* sender, gui::TCloseAction& action);
    void MULTEXIT(classes::TObject* sender);
    void MULTkeyPress(classes::TObject* sender, char& key);
    void BitBtn2Click(classes::TObject* sender);
    void BitBtn3Click(classes::TObject* sender);
    void PageControl1Click(classes::TObject* sender);
    void SelectBClick(classes::TObject* sender);
    void cancel_buttonClick(classes::TObject* sender);
    void BitBtn20Click(classes::TObject* sender);
    void VIEVLogo(classes::TObject* sender);
    void URLClick(classes::TObject* sender);

    // The window's texts: its translation table's, empty for an identifier it lacks.
    std::string Text(std::string_view id) const;

    // --- the stored components the code works with ---
    pagecontrol::TclPageControl* PageControl1 = nullptr;
    gui::TBitBtn* GoBack_button = nullptr;
    gui::TBitBtn* NextButton = nullptr;
    gui::TBitBtn* cancel_button = nullptr;
    gui::TBitBtn* SelectBtn = nullptr;
    // Preferences: L1 .. L8 by number - 1 (L2 lies on the report page).
    std::array<gui::TCheckBox*, 8> L{};
    gui::TGroupBox* Units = nullptr;
    gui::TRadioButton* KW = nullptr;
    gui::TRadioButton* HP = nullptr;
    gui::TGroupBox* Currency = nullptr;
    std::array<gui::TRadioButton*, 4> CUR{};   // CUR001 .. CUR004, by currency mode
    gui::TEdit* CURRCUSTOM = nullptr;
    components::TKitURL* URL = nullptr;
    // The curve edits by curve (StoredOptions.h's order) and flow point; only VFDE100 of the drive's
    // shows, the nine others carry the drive's curve unseen.
    std::array<analysis::ByFlowPoint<gui::TEdit*>, CurveCount> CurveEdits{};
    gui::TCheckBox* DAMPERSELECT = nullptr;
    gui::TCheckBox* INLETVANESELECT = nullptr;
    gui::TCheckBox* VALVESELECT = nullptr;
    gui::TBitBtn* BitBtn20 = nullptr;
    gui::TEdit* CustomTitle1 = nullptr;
    gui::TEdit* CustomTitle2 = nullptr;
    gui::TCheckBox* CUST1SELECT = nullptr;
    gui::TCheckBox* CUST2SELECT = nullptr;
    gui::TComboBox* CST01 = nullptr;
    gui::TComboBox* CST02 = nullptr;
    gui::TMemo* CompanyInfo = nullptr;
    gui::TMemo* PRBY = nullptr;
    gui::TEdit* LOGOFILEN = nullptr;
    gui::TBitBtn* VIEWLOGO = nullptr;
    gui::TEdit* Closing_Line1 = nullptr;
    gui::TEdit* Closing_Line2 = nullptr;
    components::TKitRegistryStore* REGIST = nullptr;
    translation::TtrLingua* trLingua1 = nullptr;

protected:
    void BindComponents() override;

private:
    // Load_OPT's steps.
    void LoadCurves();
    // The curves := parameters 20..70, the drive's ten points all parameter 20.
    void CurvesFromParams();
    // The custom-control switches and their boxes := parameters 71 and 72.
    void SwitchesFromParams();
    void LoadMethodSwitches();
    void LoadReportTexts();
    void LoadProgramFlags();
    void LoadPowerUnit();
    void LoadCurrency();
    // Save_Opt's steps.
    void SaveCurves();
    void SaveMethodSwitches();
    void SaveProgramFlags();
    void SaveCurrency();
    // The symbol and subunit of the currency a mode names (0 to 2); false, nothing set, for the custom one,
    // which loading and saving each set themselves.
    bool SetNamedCurrency(std::int32_t mode) const;
    void SaveReportTexts();

    // The parameter whose range checks edit: the bound one, or the drive's efficiency for the drive's
    // unseen edits. A bound edit with tag 0 ends the program.
    analysis::TParamRecord& RangeOf(const gui::TEdit& edit) const;
    // What a curve edit stands for: a text typed into it as the range check leaves it; a number within
    // range that the window showed as it stands, since a point may hold more decimals than the check keeps
    // (the built-in curves have four), and only typing may change a figure.
    analysis::CheckedEntry CurveEntry(gui::TEdit& edit) const;
    // Each point with the decimals it needs, at least three.
    void ShowCurves();
    void UpdatePageButtons();
    void GoToPage(int index);

    // The program-wide values the window changes before Ok (Reset, the logo chooser) as they were when it
    // was shown, given back when it is left by any way but Ok; the curves and switches follow the parameters.
    struct ShownValues {
        std::array<float, 53> params{};
        bool projectModified = false;
        std::string custom1Title;
        std::string custom2Title;
        std::string logoFileName;
    };
    ShownValues shown_;
    bool closedByOk_ = false;
    bool closing_ = false;
};

}  // namespace shell

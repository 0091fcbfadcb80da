// The setup window itself: its class and stored components, showing and leaving it, the curve edits'
// binding, check and key filter, the page buttons, and the windows opened from it.

#include "shell/windows/MULT.h"

#include "analysis/NumberText.h"
#include "analysis/windows/Fan.h"
#include "components/kiturl.h"
#include "controls/pagecontrol/clPC.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/services/Sound.h"
#include "shell/windows/CLOGO.h"
#include "shell/windows/StoreAccess.h"
#include "translation/Lingua.h"

namespace shell {

namespace {

// Index in ParamTable of the first parameter this window edits, the drive's efficiency; the 53
// saved values run from here to parameter 72.
constexpr int kFirstSetupParam = 20;

}  // namespace

TMULTIP::TMULTIP(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TMULTIP::StaticClass()
{
    static const classes::TClassInfo info("TMULTIP", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        // Registers each handler under its text name, so a renamed method needs its string kept
        // equal to the name used in the stored window.
        classes::ClassBuilder<TMULTIP>(c)
            .Method<&TMULTIP::FormCreate>("FormCreate")
            .Method<&TMULTIP::FormShow>("FormShow")
            .Method<&TMULTIP::FormDeactivate>("FormDeactivate")
            .Method<&TMULTIP::FormClose>("FormClose")
            .Method<&TMULTIP::MULTEXIT>("MULTEXIT")
            .Method<&TMULTIP::MULTkeyPress>("MULTkeyPress")
            .Method<&TMULTIP::BitBtn2Click>("BitBtn2Click")
            .Method<&TMULTIP::BitBtn3Click>("BitBtn3Click")
            .Method<&TMULTIP::PageControl1Click>("PageControl1Click")
            .Method<&TMULTIP::SelectBClick>("SelectBClick")
            .Method<&TMULTIP::cancel_buttonClick>("cancel_buttonClick")
            .Method<&TMULTIP::BitBtn20Click>("BitBtn20Click")
            .Method<&TMULTIP::VIEVLogo>("VIEVLogo")
            .Method<&TMULTIP::URLClick>("URLClick");
    });
    return info;
}

void TMULTIP::BindComponents()
{
    using gui::Stored;
    PageControl1 = Stored<pagecontrol::TclPageControl>(*this, "PageControl1");
    GoBack_button = Stored<gui::TBitBtn>(*this, "GoBack_button");
    NextButton = Stored<gui::TBitBtn>(*this, "NextButton");
    cancel_button = Stored<gui::TBitBtn>(*this, "cancel_button");
    SelectBtn = Stored<gui::TBitBtn>(*this, "SelectBtn");
    // Array index 0 holds "L1" and index 7 "L8"; the currency buttons below are shifted by one in
    // the same way.
    for (std::size_t i = 0; i < L.size(); ++i)
        L[i] = Stored<gui::TCheckBox>(*this, "L" + std::to_string(i + 1));
    Units = Stored<gui::TGroupBox>(*this, "Units");
    KW = Stored<gui::TRadioButton>(*this, "KW");
    HP = Stored<gui::TRadioButton>(*this, "HP");
    Currency = Stored<gui::TGroupBox>(*this, "Currency");
    for (std::size_t i = 0; i < CUR.size(); ++i)
        CUR[i] = Stored<gui::TRadioButton>(*this, "CUR00" + std::to_string(i + 1));
    CURRCUSTOM = Stored<gui::TEdit>(*this, "CURRCUSTOM");
    URL = Stored<components::TKitURL>(*this, "URL");
    // Curves count from 0 but flow points from 1, so the inner loop includes FlowPointCount
    // itself.
    for (int curve = 0; curve < CurveCount; ++curve)
        for (int point = 1; point <= analysis::FlowPointCount; ++point)
            CurveEdits[std::size_t(curve)][point] = Stored<gui::TEdit>(*this, CurvePointName(curve, point));
    DAMPERSELECT = Stored<gui::TCheckBox>(*this, "DAMPERSELECT");
    INLETVANESELECT = Stored<gui::TCheckBox>(*this, "INLETVANESELECT");
    VALVESELECT = Stored<gui::TCheckBox>(*this, "VALVESELECT");
    BitBtn20 = Stored<gui::TBitBtn>(*this, "BitBtn20");
    CustomTitle1 = Stored<gui::TEdit>(*this, "CustomTitle1");
    CustomTitle2 = Stored<gui::TEdit>(*this, "CustomTitle2");
    CUST1SELECT = Stored<gui::TCheckBox>(*this, "CUST1SELECT");
    CUST2SELECT = Stored<gui::TCheckBox>(*this, "CUST2SELECT");
    CST01 = Stored<gui::TComboBox>(*this, "CST01");
    CST02 = Stored<gui::TComboBox>(*this, "CST02");
    CompanyInfo = Stored<gui::TMemo>(*this, "CompanyInfo");
    PRBY = Stored<gui::TMemo>(*this, "PRBY");
    LOGOFILEN = Stored<gui::TEdit>(*this, "LOGOFILEN");
    VIEWLOGO = Stored<gui::TBitBtn>(*this, "VIEWLOGO");
    Closing_Line1 = Stored<gui::TEdit>(*this, "Closing_Line1");
    Closing_Line2 = Stored<gui::TEdit>(*this, "Closing_Line2");
    REGIST = Stored<components::TKitRegistryStore>(*this, "REGIST");
    trLingua1 = Stored<translation::TtrLingua>(*this, "trLingua1");
}

std::string TMULTIP::Text(std::string_view id) const
{
    return trLingua1->LookupStringOrDefault(id);
}

// --- binding ---

analysis::TParamRecord& TMULTIP::RangeOf(const gui::TEdit& edit) const
{
    // Starts at point 2 because point 1, VFDE100, is bound by its own tag. The drive's other nine
    // edits are recognised by address and share parameter 20, so their tags are never looked at.
    for (int point = 2; point <= analysis::FlowPointCount; ++point)
        if (CurveEdits[0][point] == &edit)
            return *analysis::ParamTable[kFirstSetupParam];
    return analysis::BoundParamOf(edit, "LIST TAG NUMBER = 0");
}

analysis::CheckedEntry TMULTIP::CurveEntry(gui::TEdit& edit) const
{
    std::string text = edit.Text();
    const analysis::TParamRecord& range = RangeOf(edit);
    // An untouched text skips the check only if it is not empty, parses completely (errorPos 0)
    // and lies within the range, both limits included. Anything else falls through to CheckEntry,
    // as typed text does.
    if (!edit.Modified()) {
        int errorPos = 0;
        const float value = analysis::TextToSingle(text, errorPos);
        if (!text.empty() && errorPos == 0 && value >= range.MinValue && value <= range.MaxValue)
            return {std::move(text), value, false};
    }
    return analysis::CheckEntry(text, range);
}

void TMULTIP::INITIALIZE_EDIT(gui::TEdit* edit, int mode)
{
    // The lookup runs in every mode, so an edit with tag 0 is caught even when nothing is to be
    // stored.
    analysis::TParamRecord& param = RangeOf(*edit);
    // Only the parameter changes here; the edit keeps its text, which MULTEXIT is the one to
    // rewrite after a correction.
    if (mode == 1)
        param.Value = CurveEntry(*edit).Value;
}

void TMULTIP::INITIALIZE_COMBO(gui::TComboBox* combo, int mode)
{
    analysis::TParamRecord& param = analysis::BoundParamOf(*combo, "TAG NUMBER = 0");
    // Item 0 is stored as 0.0 and item 1 as 1.0, matching the way FormShow sets the boxes from the
    // switches.
    if (mode == 1)
        param.Value = float(combo->ItemIndex());
}

void TMULTIP::Set_Fields(int mode)
{
    // Only the drive's first point is stored. The nine unseen edits resolve to the same parameter
    // 20, so storing them too would overwrite the figure the user typed in VFDE100. With five
    // curves of ten points and the two boxes this makes 1 + 50 + 2 = 53 parameters.
    INITIALIZE_EDIT(CurveEdits[0][1], mode);
    for (int curve = 1; curve < CurveCount; ++curve)
        for (gui::TEdit* edit : CurveEdits[std::size_t(curve)])
            INITIALIZE_EDIT(edit, mode);
    INITIALIZE_COMBO(CST01, mode);
    INITIALIZE_COMBO(CST02, mode);
}

// --- what the project file gives and takes ---

std::string TMULTIP::CustomTitleText(int number) const
{
    // Any number other than 1 gives the second title.
    return (number == 1 ? CustomTitle1 : CustomTitle2)->Text();
}

void TMULTIP::CheckCurrencyButton(CurrencyButton button)
{
    // The enumerator's value is the index into CUR, so exactly the matching button ends up checked
    // and the others are cleared.
    for (std::size_t i = 0; i < CUR.size(); ++i)
        CUR[i]->SetChecked(i == std::size_t(button));
}

void TMULTIP::SetCustomCurrencyText(const std::string& text)
{
    CURRCUSTOM->SetText(text);
}

void TMULTIP::CheckPowerButton(PowerButton button)
{
    KW->SetChecked(button == PowerButton::KW);
    HP->SetChecked(button == PowerButton::HP);
}

// --- showing and leaving ---

void TMULTIP::FormCreate(classes::TObject*)
{
    // Done once at creation; FormShow does not touch the page, only the buttons that depend on it.
    PageControl1->SetActivePageIndex(0);
}

void TMULTIP::FormShow(classes::TObject*)
{
    using namespace analysis;
    // The focus starts where it did at the first showing, not on the control the last showing left it on:
    // a currency or power button that gets the focus chooses itself, so one chosen and left with Escape
    // would be chosen again.
    SetActiveControl(nullptr);
    // Power unit and currency can be changed only while no project is open.
    for (gui::TWinControl* control : std::initializer_list<gui::TWinControl*>{Units, Currency, CUR[0], CUR[1], CUR[2],
                                                                               CUR[3], KW, HP, CURRCUSTOM})
        control->SetEnabled(!ProjectOpen);
    CheckPowerButton(PowerInKW ? PowerButton::KW : PowerButton::HP);
    for (gui::TRadioButton* button : CUR)
        button->SetChecked(false);
    // A mode outside 0..3 falls back to index 1: both -1 and 7 check CUR002.
    CUR[CurrencyMode >= 0 && CurrencyMode <= 3 ? std::size_t(CurrencyMode) : 1]->SetChecked(true);
    CURRCUSTOM->SetText(CustomCurrency.Str());
    // The order is that of L1 to L8, so ShowTitle belongs to L2; a flag moved here would show
    // under another box's caption.
    const bool flags[8] = {ShowCustomerInfo, ShowTitle,      UseCustomLogo,   RoundPrices,
                           QuoteFollowUp,    WelcomeMessage, LetterheadPaper, AutoUpdateCheck};
    for (std::size_t i = 0; i < L.size(); ++i)
        L[i]->SetChecked(flags[i]);
    ShowCurves();
    CustomTitle1->SetText(Custom1Title.Str());
    CustomTitle2->SetText(Custom2Title.Str());
    DAMPERSELECT->SetChecked(DamperSelected);
    INLETVANESELECT->SetChecked(InletVaneSelected);
    VALVESELECT->SetChecked(ValveSelected);
    CUST1SELECT->SetChecked(Custom1Enabled);
    CUST2SELECT->SetChecked(Custom2Enabled);
    // The boxes carry parameters 71 and 72 back at deactivation; they start from the switches the
    // loader took from those parameters, never from no choice at all.
    CST01->SetItemIndex(Custom1Enabled ? 1 : 0);
    CST02->SetItemIndex(Custom2Enabled ? 1 : 0);
    LOGOFILEN->SetText(LogoFileName);
    LOGOFILEN->SetHint(LogoFileName);
    Closing_Line1->SetText(ClosingLine1.Str());
    Closing_Line2->SetText(ClosingLine2.Str());
    // Both memos are read within one opening of the store.
    WithStoreOpen(*REGIST, [this] {
        PRBY->SetText(ReadStoredText(*REGIST, "USER", "PREP", ""));
        CompanyInfo->SetText(ReadStoredText(*REGIST, "USER", "CPINFO", ""));
    });
    UpdatePageButtons();

    // Snapshot for FormClose, renewed at every showing: entry 0 is parameter 20 and entry 52 is
    // parameter 72. It reads the parameters, not the edits, so it holds the exact figures whatever
    // the edits display.
    for (std::size_t i = 0; i < shown_.params.size(); ++i)
        shown_.params[i] = ParamTable[kFirstSetupParam + int(i)]->Value;
    shown_.projectModified = ProjectModified;
    shown_.custom1Title = Custom1Title.Str();
    shown_.custom2Title = Custom2Title.Str();
    shown_.logoFileName = LogoFileName;
    // Both flags must start false, since the window object is reused. An Ok left from an earlier
    // showing would make a later cancel keep its changes, and a leftover closing_ would stop
    // FormDeactivate from storing.
    closedByOk_ = false;
    closing_ = false;
}

// Deactivation stores the edits into the parameters, also while a window opened from here (the logo
// chooser, the proxy window) takes over; once the window is left without Ok it stores nothing more.
void TMULTIP::FormDeactivate(classes::TObject*)
{
    // A deactivation that comes after FormClose has restored the parameters would otherwise write
    // the abandoned edits back over them. One that comes before may store freely, because
    // FormClose then overwrites what it stored.
    if (closing_ && !closedByOk_)
        return;
    Set_Fields(1);
}

void TMULTIP::FormClose(classes::TObject*, gui::TCloseAction&)
{
    closing_ = true;
    if (closedByOk_) {
        // Stores the edits here as well, so the parameters are right whether or not a deactivation
        // has come first.
        Set_Fields(1);
        return;
    }
    // The parameters go back first, because the curves and switches below are rebuilt from them.
    for (std::size_t i = 0; i < shown_.params.size(); ++i)
        analysis::ParamTable[kFirstSetupParam + int(i)]->Value = shown_.params[i];
    // Reset changes the curves, switches and titles at once, the logo chooser the logo's name; without Ok
    // they all go back.
    CurvesFromParams();
    SwitchesFromParams();
    analysis::Custom1Title = shown_.custom1Title;
    analysis::Custom2Title = shown_.custom2Title;
    analysis::LogoFileName = shown_.logoFileName;
    // MULTEXIT may have set this for a figure that has just been taken back.
    analysis::ProjectModified = shown_.projectModified;
}

void TMULTIP::SelectBClick(classes::TObject*)
{
    // Saving comes before the flag, so an exception in Save_Opt leaves the window open and not
    // marked as accepted. The flag in turn has to be set before Close, as FormClose decides by it
    // whether to keep or restore.
    Save_Opt();
    closedByOk_ = true;
    Close();
}

void TMULTIP::cancel_buttonClick(classes::TObject*)
{
    // closedByOk_ is still false here, so FormClose restores the snapshot, just as it does for
    // Escape or the close box.
    Close();
}

void TMULTIP::BitBtn20Click(classes::TObject*)
{
    // The defaults stay provisional: Ok saves them, and any other way out brings the former values
    // back.
    SET_DEFAULT();
}

// --- the curve edits ---

void TMULTIP::MULTEXIT(classes::TObject* sender)
{
    auto* edit = dynamic_cast<gui::TEdit*>(sender);
    // Passing through an edit changes nothing.
    if (!edit || !edit->Modified())
        return;
    // An emptied or pasted text is checked like any other, so what the edit shows is what Ok and the
    // deactivation store.
    const analysis::CheckedEntry checked = CurveEntry(*edit);
    // The beep tells the user that the check did not take the text as typed; the corrected text
    // then replaces it.
    if (checked.Beep)
        win::MessageBeep(0);
    edit->SetText(checked.Text);
    edit->Repaint();
    // The parameter still holds the last stored figure, because leaving an edit does not store it.
    // Typing the same number again therefore does not mark the project as modified.
    if (checked.Value != RangeOf(*edit).Value)
        analysis::ProjectModified = true;
}

void TMULTIP::MULTkeyPress(classes::TObject*, char& key)
{
    analysis::FilterNumericKey(key);
}

// --- pages ---

void TMULTIP::GoToPage(int index)
{
    // The page has to change first, since the buttons are set from the page that is active
    // afterwards.
    PageControl1->SetActivePageIndex(index);
    UpdatePageButtons();
}

void TMULTIP::BitBtn2Click(classes::TObject*)
{
    if (PageControl1->ActivePageIndex() > 0)
        GoToPage(PageControl1->ActivePageIndex() - 1);
}

void TMULTIP::BitBtn3Click(classes::TObject*)
{
    // The last index is PageCount - 1: with four pages the step from 2 to 3 is allowed and a
    // further one does nothing.
    if (PageControl1->ActivePageIndex() < PageControl1->PageCount() - 1)
        GoToPage(PageControl1->ActivePageIndex() + 1);
}

void TMULTIP::PageControl1Click(classes::TObject*)
{
    UpdatePageButtons();
}

void TMULTIP::UpdatePageButtons()
{
    const int page = PageControl1->ActivePageIndex();
    // Each button is hidden where it would lead nowhere; a single page would hide both.
    GoBack_button->SetVisible(page != 0);
    NextButton->SetVisible(page != PageControl1->PageCount() - 1);
}

// --- windows opened from here ---

void TMULTIP::VIEVLogo(classes::TObject*)
{
    // Takes a window that has already been made instead of creating one; if there is none, or it
    // is of another class, the click does nothing.
    auto* chooser = dynamic_cast<TCLG*>(gui::MadeWindow("TCLG"));
    if (!chooser)
        return;
    PictureKind = 0;
    // The chooser shares the name through this global, so the edit's current text must be in it
    // before the modal call.
    analysis::LogoFileName = LOGOFILEN->Text();
    chooser->ShowModal();
    // The edit takes the chosen name only after acceptance. The global remains provisional until
    // Ok, as FormClose puts the earlier name back otherwise.
    if (LogoAccepted)
        LOGOFILEN->SetText(analysis::LogoFileName);
    LOGOFILEN->SetHint(analysis::LogoFileName);
}

void TMULTIP::URLClick(classes::TObject*)
{
    // Without a proxy window already made, the click has no effect.
    if (gui::TCustomForm* proxy = gui::MadeWindow("TProxyForm"))
        proxy->ShowModal();
}

}  // namespace shell

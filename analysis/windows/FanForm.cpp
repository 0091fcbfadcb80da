// The analysis window itself: its class and stored components, creation, showing, activation, and the
// navigation between its pages under the duty-cycle rule.

#include "analysis/windows/Fan.h"

#include "analysis/NumberText.h"
#include "analysis/windows/AnalysisHost.h"
#include "controls/pagecontrol/clPC.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartAxis.h"
#include "platform/chart/ChartSeries.h"
#include "platform/chart/ChartTitle.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/Numbers.h"
#include "translation/Lingua.h"

namespace analysis {


namespace {

// Keeps the one window that the rest of the program reaches through FANFORM(), and runs that
// window from creation to deactivation. Creation looks the stored components up into fields,
// selects the first page and gives the edits their parameter numbers. Each showing puts the
// parameters into the edits, checks that the duty cycle totals 100 and only then estimates. Moving
// between pages repeats that check, while deactivating and saving take the edits back into the
// parameters. Two flags guard the order: FanFormReady marks the edits as bound, and
// selectingFirstPage_ silences the page and edit checks during a selection made by code.
TFANFORM* programWindow = nullptr;

// Sets a flag for as long as it lives.
class ScopedFlag {
public:
    // The destructor clears the flag instead of restoring its earlier value, so two guards nested
    // on one flag would end its protection when the inner one goes.
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }
    // A copy would clear the flag at its own end, while the first guard still counts on it.
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    // Held by reference, so the flag must outlive the guard; here it is a field of the form and
    // the guard is a local.
    bool& flag_;
};

}  // namespace

TFANFORM::TFANFORM(classes::TComponent* owner) : gui::TForm(owner)
{
    // The program's window already while it is read: its creation binds the edits, and a binding fault
    // shows the window's own text.
    if (!programWindow)
        programWindow = this;
    try {
        CreateFromStoredData();
        LoadReportLayout();
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the pointer must be cleared
        // here or FANFORM() would hand out a destroyed window. A second instance leaves the first
        // one's pointer alone.
        if (programWindow == this)
            programWindow = nullptr;
        throw;
    }
}

TFANFORM::~TFANFORM()
{
    if (programWindow == this)
        programWindow = nullptr;
}

// Null until a window starts its construction and again after it is destroyed, so callers test it,
// as TagNotFound does before asking for a text.
TFANFORM* FANFORM()
{
    return programWindow;
}

const classes::TClassInfo& TFANFORM::StaticClass()
{
    // Built once, on the first call. Each handler is registered under a string, which does not
    // follow when the C++ method is renamed.
    static const classes::TClassInfo info("TFANFORM", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TFANFORM>(c)
            .Method<&TFANFORM::FormCreate>("FormCreate")
            .Method<&TFANFORM::FormActivate>("FormActivate")
            .Method<&TFANFORM::FormDeactivate>("FormDeactivate")
            .Method<&TFANFORM::FormShow>("FormShow")
            .Method<&TFANFORM::PageControl1Change>("PageControl1Change")
            .Method<&TFANFORM::CONTINUECLICK>("CONTINUECLICK")
            .Method<&TFANFORM::GOBACKCLICK>("GOBACKCLICK")
            .Method<&TFANFORM::BitBtn1Click>("BitBtn1Click")
            .Method<&TFANFORM::BitBtn15Click>("BitBtn15Click")
            .Method<&TFANFORM::BitBtn14Click>("BitBtn14Click")
            .Method<&TFANFORM::CheckRange>("CheckRange")
            .Method<&TFANFORM::A110Exit>("A110Exit")
            .Method<&TFANFORM::KEYLOCK>("KEYLOCK")
            .Method<&TFANFORM::TEXTChange>("TEXTChange")
            .Method<&TFANFORM::Incentive01Click>("Incentive01Click")
            .Method<&TFANFORM::Incentive02Click>("Incentive02Click")
            .Method<&TFANFORM::BitBtn19Click>("BitBtn19Click")
            .Method<&TFANFORM::BitBtn20Click>("BitBtn20Click")
            .Method<&TFANFORM::ReportLayoutClick>("ReportLayoutClick")
            .Method<&TFANFORM::HELPClick>("HELPClick")
            .Method<&TFANFORM::BitBtn7Click>("BitBtn7Click")
            .Method<&TFANFORM::BitBtn12Click>("BitBtn12Click")
            .Method<&TFANFORM::BitBtn10Click>("BitBtn10Click")
            .Method<&TFANFORM::LINE1Click>("LINE1Click")
            .Method<&TFANFORM::LINE2Click>("LINE2Click")
            .Method<&TFANFORM::LINE3Click>("LINE3Click")
            .Method<&TFANFORM::LINE4Click>("LINE4Click")
            .Method<&TFANFORM::LINECUSTOM1Click>("LINECUSTOM1Click")
            .Method<&TFANFORM::LINECUSTOM2Click>("LINECUSTOM2Click")
            .Method<&TFANFORM::SelectionGraphTypeChange>("SelectionGraphTypeChange")
            .Method<&TFANFORM::BWClick>("BWClick")
            .Method<&TFANFORM::CheckBox1Click>("CheckBox1Click")
            .Method<&TFANFORM::Bar3DChange>("Bar3DChange")
            .Method<&TFANFORM::ScrollBar3Change>("ScrollBar3Change")
            .Method<&TFANFORM::ResetGraphClick>("ResetGraphClick")
            .Method<&TFANFORM::BitBtn9Click>("BitBtn9Click")
            .Method<&TFANFORM::PrintGraphClick>("PrintGraphClick")
            .Method<&TFANFORM::PreviewReport>("PreviewReport")
            .Method<&TFANFORM::PrintReport>("PrintReport")
            .Method<&TFANFORM::ExportReport>("ExportReport")
            .Method<&TFANFORM::mailReport>("mailReport")
            .Method<&TFANFORM::RivuveReportBeforePrint>("RivuveReportBeforePrint");
    });
    return info;
}

void TFANFORM::BindComponents()
{
    // Comes first because Text() reads every caption and message through this component.
    trLingua1 = gui::Stored<translation::TtrLingua>(*this, "trLingua1");
    PageControl1 = gui::Stored<pagecontrol::TclPageControl>(*this, "PageControl1");
    const char* const customer[] = {"PROJECTNAME", "PREPFOR",    "Titlefor", "Companyfor", "AddressFor",
                                    "ZipFor",      "CountryFor", "Telfor",   "Faxfor",     "EmailFor"};
    for (std::size_t i = 0; i < CustomerEdits.size(); ++i)
        CustomerEdits[i] = gui::Stored<gui::TEdit>(*this, customer[i]);
    NOTE1 = gui::Stored<gui::TLabel>(*this, "NOTE1");
    NOTE2 = gui::Stored<gui::TLabel>(*this, "NOTE2");
    NOTE3 = gui::Stored<gui::TLabel>(*this, "NOTE3");
    // The array holds the addresses of the nine fields, so the loop fills the fields themselves.
    // The names run from A101 to A109.
    gui::TEdit** numeric[] = {&A101, &A102, &A103, &A104, &A105, &A106, &A107, &A108, &A109};
    for (int i = 0; i < 9; ++i)
        *numeric[i] = gui::Stored<gui::TEdit>(*this, "A" + std::to_string(101 + i));
    // DutyEdits counts from 1, as the flow points do: index 1 is A110, the edit at 100 % flow, and
    // index 10 is A119, at 10 %. These are also the names that the binding table gives Ids 10 to
    // 19.
    for (int i = 1; i <= FlowPointCount; ++i)
        DutyEdits[i] = gui::Stored<gui::TEdit>(*this, "A" + std::to_string(109 + i));
    A173 = gui::Stored<gui::TEdit>(*this, "A173");
    Power_Label = gui::Stored<gui::TLabel>(*this, "Power_Label");
    Currency_label = gui::Stored<gui::TLabel>(*this, "Currency_label");
    Currency_label2 = gui::Stored<gui::TLabel>(*this, "Currency_label2");
    CompanyIncentiveLabel = gui::Stored<gui::TLabel>(*this, "CompanyIncentiveLabel");
    DRIVEEFF = gui::Stored<gui::TLabel>(*this, "DRIVEEFF");
    HDR04A = gui::Stored<gui::TLabel>(*this, "HDR04A");
    Label50 = gui::Stored<gui::TLabel>(*this, "Label50");
    Incentive01 = gui::Stored<gui::TRadioButton>(*this, "Incentive01");
    Incentive02 = gui::Stored<gui::TRadioButton>(*this, "Incentive02");
    DutyChart = gui::Stored<chart::TChart>(*this, "DutyChart");
    DutySeries1 = gui::Stored<chart::TChartSeries>(*this, "DutySeries1");
    FLOWM = gui::Stored<gui::TLabel>(*this, "FLOWM");
    const char* const lines[] = {"LINE1", "LINE2", "LINE3", "LINE4", "LINECUSTOM1", "LINECUSTOM2"};
    const char* const values[] = {"VAL1", "VAL2", "VAL3", "VAL4", "VALCUSTOM1", "VALCUSTOM2"};
    // Button and value label share the index k, so the two name lists must keep the same order and
    // length.
    for (std::size_t k = 0; k < Lines.size(); ++k) {
        Lines[k] = gui::Stored<gui::TBitBtn>(*this, lines[k]);
        LineValues[k] = gui::Stored<gui::TLabel>(*this, values[k]);
    }
    for (std::size_t k = 0; k < CONTROL.size(); ++k) {
        // The stored names count from 1 and the arrays from 0: CONTROL[0] is the component
        // CONTROL1.
        const std::string row = std::to_string(k + 1);
        CONTROL[k] = gui::Stored<gui::TLabel>(*this, "CONTROL" + row);
        VALUE[k] = gui::Stored<gui::TLabel>(*this, "VALUE" + row);
        PAYBACK[k] = gui::Stored<gui::TLabel>(*this, "PAYBACK" + row);
        PAYBACKVALUE[k] = gui::Stored<gui::TLabel>(*this, "PAYBACKVALUE" + row);
    }
    BindGraphComponents();
    BindReportComponents();
}

std::string TFANFORM::Text(std::string_view id) const
{
    return trLingua1->LookupStringOrDefault(id);
}

int TFANFORM::PageIndex() const
{
    return PageControl1->ActivePageIndex();
}

void TFANFORM::SetPageIndex(int index)
{
    PageControl1->SetActivePageIndex(index);
}

void TFANFORM::FormCreate(classes::TObject*)
{
    // The window is designed at 96 pixels per inch and shown as designed. Its edits are not bound yet:
    // selecting the first page checks nothing.
    {
        const ScopedFlag selecting(selectingFirstPage_);
        SetPageIndex(0);
    }
    // From here each edit's tag is its row in ParamTable. BoundParamOf ends the program on a tag
    // of 0, so nothing may read an edit's parameter before this.
    AssignAllParamTags();
    // Set only after the binding, since PageControl1Change and FormShow take it as leave to use
    // the edits.
    FanFormReady = true;
    // Styles count from 1, so 5 shows Charts[4], the component Chart5.
    ChartStyle = 5;
    CreateGraphView();
}

void TFANFORM::FormActivate(classes::TObject*)
{
    // Bind passes over a window that is not made yet, so repeating the whole binding here reaches
    // the setup controls once their window exists.
    AssignAllParamTags();
}

void TFANFORM::FormDeactivate(classes::TObject*)
{
    // Takes in a value still being typed in an edit that was never left. Each text is first held
    // to its parameter's limits, and only one that differs from the parameter's own text is
    // written and marks the project as modified.
    set_fields(1);
}

void TFANFORM::FormShow(classes::TObject*)
{
    DutyChart->BottomAxis()->Title()->SetCaption(Text("IDS_7"));
    DutyChart->LeftAxis()->Title()->SetCaption(Text("IDS_78"));
    DutyChart->Title()->Text()->SetText("   " + HDR04A->Caption());
    ExportSelection->SetItemIndex(0);
    UpdateReportActions();

    Power_Label->SetCaption(Text(PowerInKW ? "IDS_234" : "IDS_235"));
    PowerUnitFactor = PowerInKW ? 1.0 : 0.7457;
    Currency_label->SetCaption(CurrencySymbol.Str());
    Currency_label2->SetCaption(CurrencySubunit.Str());
    // Reads the caption just given to Power_Label, so it has to follow that line.
    CompanyIncentiveLabel->SetCaption(CurrencySymbol.Str() + "/" + Power_Label->Caption());

    for (chart::TChart* graph : Charts)
        graph->SetShowHint(false);
    UpdateReportNotes();

    // The first page is selected before the new project's texts are in the edits: the page change must
    // not check the previous project's duty cycle.
    {
        const ScopedFlag selecting(selectingFirstPage_);
        SetPageIndex(0);
    }
    BringToFront();

    // Must come before ShowDutyCycleTotal, which adds up the texts in the edits and not the
    // parameters.
    if (FanFormReady)
        set_fields(0);
    // The curve holds fractions: 0.965 at flow point 1, full flow, is shown as 96.5 percent with
    // two decimals.
    DRIVEEFF->SetCaption(FloatToGroupedText(2, VfdCurve[1] * 100));
    // One estimate and one drawing of each chart per showing: the graph page draws the cost graph itself.
    if (ShowDutyCycleTotal()) {
        // Reached only with a total of 100; otherwise the label and series turn red and no
        // estimate is made. AppType 1 is a fan and 2 a pump, and any other value just refills the
        // duty chart.
        if (AppType == 1 || AppType == 2) {
            SetCaption(ProductTitle + Text(AppType == 1 ? "IDS_236" : "IDS_237"));
            Calculate(AppType);
            ShowComparison(std::uint8_t(AppType));
        }
        RefillDutyChart();
    }
    // Comes after Calculate because it draws the cost graph from the point costs.
    ShowGraphPage();

    Incentive01->SetChecked(false);
    Incentive02->SetChecked(false);
    // Parameter 73 is the one edited in A173, a yes or no kept as a number: 0.4 rounds to 0 and
    // checks Incentive02, while 1 checks Incentive01.
    if (rtl::Round(ParamTable[73]->Value) != 0)
        Incentive01->SetChecked(true);
    else
        Incentive02->SetChecked(true);
}

// The page has already changed when this runs, so a wrong total is answered by going to page 1.
// With a total of 95 and page 3 chosen, CheckDutyCycleTotal stays silent, because it shows its
// notice only while page 1 is active.
void TFANFORM::PageControl1Change(classes::TObject*)
{
    if (selectingFirstPage_ || !FanFormReady)
        return;
    if (CheckDutyCycleTotal())
        RecalculateAndRedraw();
    else
        SetPageIndex(1);
}

void TFANFORM::CONTINUECLICK(classes::TObject*)
{
    // A total other than 100 keeps the user on the page, and GOBACKCLICK holds to the same rule in
    // the other direction.
    if (!CheckDutyCycleTotal())
        return;
    RecalculateAndRedraw();
    // Page indexes run from 0 to 4; on the last page the click still recalculates but moves
    // nowhere.
    if (PageIndex() < 4)
        SetPageIndex(PageIndex() + 1);
}

void TFANFORM::GOBACKCLICK(classes::TObject*)
{
    if (!CheckDutyCycleTotal())
        return;
    RecalculateAndRedraw();
    if (PageIndex() > 0)
        SetPageIndex(PageIndex() - 1);
}

void TFANFORM::BitBtn1Click(classes::TObject*)
{
    Close();
}

void TFANFORM::BitBtn15Click(classes::TObject*)
{
    Close();
}

void TFANFORM::BitBtn14Click(classes::TObject*)
{
    // The parameters must hold what the edits show before the project is saved, including an edit
    // that still has the focus.
    set_fields(1);
    Host().SaveProject();
}

void TFANFORM::ReportLayoutClick(classes::TObject*)
{
    Host().ShowSetupPage(3);
    // The three notes are visible only while ShowCustomerInfo is off, so they are set again after
    // the setup page has been called up.
    UpdateReportNotes();
}

void TFANFORM::HELPClick(classes::TObject*)
{
    Host().GetHelp("STEP2");
}

void TFANFORM::BitBtn7Click(classes::TObject*)
{
    Host().GetHelp("STEP4");
}

void TFANFORM::BitBtn12Click(classes::TObject*)
{
    Host().GetHelp("STEP5");
}

void TFANFORM::BitBtn10Click(classes::TObject*)
{
    Host().GetHelp("STEP6");
}

}  // namespace analysis

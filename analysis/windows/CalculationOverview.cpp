/*
 * Shows in a modal window how one control method's yearly cost is made up, as text taken from the
 * arrays and totals the calculation leaves in globals. ShowCalculationOverview puts the choice of
 * application and method into OverviewApp and OverviewMethod and opens the one registered window;
 * FormShow reads them back and has BuildCalculationOverview fill the labels. The choice therefore
 * has to be stored before the window shows, and the estimate has to have run before that.
 */
#include "analysis/windows/CalculationOverview.h"

#include "analysis/Calculation.h"
#include "analysis/NumberText.h"
#include "analysis/windows/AnalysisHost.h"
#include "analysis/windows/Fan.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/Exceptions.h"
#include "translation/Lingua.h"

#include <string>

namespace analysis {
namespace {

// The first window made, not owned here; its own destructor sets this back to null.
TCALCREP* instance = nullptr;

// The arrays one method's columns and total show.
struct MethodResults {
    // Null stands for "no such result" and leaves the cells empty; otherwise these point at the
    // globals themselves, so nothing is copied.
    const ByFlowPoint<double>* power = nullptr;
    const ByFlowPoint<double>* costPerHour = nullptr;
    const ByFlowPoint<double>* pointCost = nullptr;
    const double* yearlyCost = nullptr;
};

// Any application but 1 is taken as a pump here, so the caller has to rule out other numbers
// first.
MethodResults ResultsOf(std::uint8_t application, std::uint8_t method)
{
    switch (method) {
    case 1:
        return application == 1
                   ? MethodResults{&FanVfdPower, &FanVfdCostPerHour, &FanVfdPointCost, &FanVfdYearlyCost}
                   : MethodResults{&PumpVfdPower, &PumpVfdCostPerHour, &PumpVfdPointCost, &PumpVfdYearlyCost};
    case 2:
        // Only a fan has an outlet damper: application 2 with method 2 gets four null pointers.
        if (application == 1)
            return {&DamperPower, &DamperCostPerHour, &DamperPointCost, &DamperYearlyCost};
        return {};
    case 3:
        return application == 1
                   ? MethodResults{&InletVanePower, &InletVaneCostPerHour, &InletVanePointCost, &InletVaneYearlyCost}
                   : MethodResults{&ValvePower, &ValveCostPerHour, &ValvePointCost, &ValveYearlyCost};
    case 4:
        // Fans and pumps share the custom controls' arrays, so the application shown has to be the
        // one calculated last.
        return {&Custom1Power, &Custom1CostPerHour, &Custom1PointCost, &Custom1YearlyCost};
    case 5:
        return {&Custom2Power, &Custom2CostPerHour, &Custom2PointCost, &Custom2YearlyCost};
    default:
        return {};
    }
}

// The currency symbol (at most 10 characters) and two blanks before an amount.
std::string Money(int decimals, double amount)
{
    return CurrencySymbol.Str() + "  " + FloatToGroupedText(decimals, amount);
}

// The caption of the analysis window's power unit label, empty while that window does not exist.
std::string AnalysisPowerUnit()
{
    const TFANFORM* window = FANFORM();
    return window ? window->Power_Label->Caption() : std::string();
}

}  // namespace

TCALCREP::TCALCREP(classes::TComponent* owner) : gui::TForm(owner)
{
    // Done before registering: if loading throws, the destructor does not run, and instance must
    // not be left pointing at a dead window.
    CreateFromStoredData();
    if (!instance)
        instance = this;
}

TCALCREP::~TCALCREP()
{
    // A further window going away leaves the first one registered.
    if (instance == this)
        instance = nullptr;
}

const classes::TClassInfo& TCALCREP::StaticClass()
{
    static const classes::TClassInfo info("TCALCREP", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TCALCREP>(c)
            .Method<&TCALCREP::FormShow>("FormShow")
            .Method<&TCALCREP::ESCCANCELClick>("ESCCANCELClick")
            .Method<&TCALCREP::BitBtn3Click>("BitBtn3Click");
    });
    return info;
}

void TCALCREP::BindComponents()
{
    trLingua1 = gui::Stored<translation::TtrLingua>(*this, "trLingua1");
    FLOWM = gui::Stored<gui::TLabel>(*this, "FLOWM");
    POWER_LABEL = gui::Stored<gui::TLabel>(*this, "POWER_LABEL");
    TOTHOUR = gui::Stored<gui::TLabel>(*this, "TOTHOUR");
    TOTALCOST = gui::Stored<gui::TLabel>(*this, "TOTALCOST");
    for (int row = 1; row <= FlowPointCount; ++row) {
        // The suffix counts rows, not flow: row 1 (100 % flow) is Ap10, row 10 (10 % flow) is
        // Ap100.
        const std::string suffix = std::to_string(row * 10);
        Ap[row] = gui::Stored<gui::TLabel>(*this, "Ap" + suffix);
        HRY[row] = gui::Stored<gui::TLabel>(*this, "HRY" + suffix);
        SHP[row] = gui::Stored<gui::TLabel>(*this, "SHP" + suffix);
        CPH[row] = gui::Stored<gui::TLabel>(*this, "CPH" + suffix);
        OC[row] = gui::Stored<gui::TLabel>(*this, "OC" + suffix);
    }
}

void TCALCREP::FormShow(classes::TObject*)
{
    // Read anew at each showing, so the heading follows the analysis window's current unit.
    POWER_LABEL->SetCaption(trLingua1->LookupStringOrDefault("IDS_10") + AnalysisPowerUnit());
    BuildCalculationOverview(std::uint8_t(OverviewApp), std::uint8_t(OverviewMethod));
}

void TCALCREP::BuildCalculationOverview(std::uint8_t application, std::uint8_t method)
{
    // Leaves before any caption is touched, so the table keeps what it showed.
    if (application != 1 && application != 2)
        return;
    const bool fan = application == 1;
    FLOWM->SetCaption(trLingua1->LookupStringOrDefault(fan ? "IDS_0" : "IDS_5"));
    const ByFlowPoint<double>& hours = fan ? FanHours : PumpHours;
    const MethodResults results = ResultsOf(application, method);
    for (int row = 1; row <= FlowPointCount; ++row) {
        Ap[row]->SetCaption(DutyCycleText[row].Str());
        HRY[row]->SetCaption(FloatToGroupedText(2, hours[row]));
        // A pair outside the numbering has no arrays: its cells are left empty rather than stale.
        SHP[row]->SetCaption(results.power ? FloatToGroupedText(2, (*results.power)[row]) : "");
        CPH[row]->SetCaption(results.costPerHour ? Money(2, (*results.costPerHour)[row]) : "");
        OC[row]->SetCaption(results.pointCost ? Money(2, (*results.pointCost)[row]) : "");
    }
    // The calculation's own total, not a sum of the rounded cells above.
    TOTALCOST->SetCaption(results.yearlyCost ? Money(0, *results.yearlyCost) : "");
    // Depends on the application alone, so it shows even when the method has no results.
    TOTHOUR->SetCaption(FloatToGroupedText(2, fan ? FanTotalHours : PumpTotalHours));
}

void TCALCREP::ESCCANCELClick(classes::TObject*)
{
    Close();
}

void TCALCREP::BitBtn3Click(classes::TObject*)
{
    Host().GetHelp("STEP4");
}

TCALCREP* CALCREP()
{
    return instance;
}

void ShowCalculationOverview(int application, int method)
{
    // Checked first, so a failed call leaves the previous choice in place.
    if (!instance)
        throw rtl::EInvalidOperation("The calculation overview window does not exist");
    OverviewApp = application;
    OverviewMethod = method;
    instance->ShowModal();
}

}  // namespace analysis

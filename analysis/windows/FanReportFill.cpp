// The energy report's filling: the report library calls RivuveReportBeforePrint for every object of the
// layout just before printing it, and the object of each name receives its text, picture or visibility
// from the estimate, the window's controls and the options. One table maps the names to their rules.

#include "analysis/windows/Fan.h"

#include "analysis/Calculation.h"
#include "analysis/NumberText.h"
#include "analysis/windows/AnalysisHost.h"
#include "analysis/windows/CompanyLogo.h"
#include "analysis/windows/Notice.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/FileUtils.h"
#include "report/model/rptReport.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"

#include <cstdint>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace analysis {
namespace {

class ReportFill;

// What one object of the layout receives: the rule, and what the rule reads (a control of the window by
// name, or a number: a percentage of flow, a picture, a row of the operating data).
struct FillRule {
    void (ReportFill::*apply)(report::TrptReportComponent& object, const FillRule& rule) const;
    std::string source;
    int number = 0;
};

using FillTable = std::map<std::string, FillRule, std::less<>>;

class ReportFill {
public:
    explicit ReportFill(TFANFORM& window) : window_(window) {}

    static const FillTable& Table();

    void Apply(report::TrptReportComponent& object) const
    {
        const FillTable& table = Table();
        if (const auto rule = table.find(object.Name()); rule != table.end())
            (this->*rule->second.apply)(object, rule->second);
    }

    void CaptionText(report::TrptReportComponent& object, const FillRule& rule) const
    {
        SetText(object, Caption(rule.source));
    }
    void ApplicationType(report::TrptReportComponent& object, const FillRule&) const
    {
        if (AppType == 1 || AppType == 2)
            SetText(object, window_.Text(AppType == 1 ? "IDS_342" : "IDS_343"));
    }
    void TitlePicture(report::TrptReportComponent& object, const FillRule&) const { object.SetVisible(ShowTitle); }
    void CompanyInfo(report::TrptReportComponent& object, const FillRule&) const
    {
        SetText(object, Host().CompanyInfoText());
    }
    void PreparedBy(report::TrptReportComponent& object, const FillRule&) const
    {
        SetText(object, Host().PreparedByText());
    }
    void CompanyLogo(report::TrptReportComponent& object, const FillRule&) const
    {
        auto* view = dynamic_cast<report::TrptPictureView*>(&object);
        if (!view)
            return;
        // A logo that is not in use prints nothing, whatever an earlier preparation loaded. One in use
        // is the one kept when it was chosen: the file is not decoded for a report. A file gone or
        // unreadable leaves the report without a logo, and the user is told once.
        const gui::TPicture* logo = UseCustomLogo && !LetterheadPaper ? analysis::CompanyLogo(LogoFileName) : nullptr;
        if (logo)
            view->Picture()->Assign(logo);
        else if (UseCustomLogo && !LetterheadPaper)
            WarnOfLogo(LogoFileName);
        view->SetVisible(logo != nullptr);
    }
    void GraphPicture(report::TrptReportComponent& object, const FillRule& rule) const
    {
        LoadPicture(object, TempFolder + "\\QANTO_EE" + std::to_string(rule.number) + ".WMF");
    }
    void ProductTitleText(report::TrptReportComponent& object, const FillRule&) const
    {
        SetText(object, ProductTitle);
    }
    void Hours(report::TrptReportComponent& object, const FillRule&) const
    {
        // The hours the estimate's costs come from: a year of continuous operation counts 8,760 hours.
        SetText(object, FloatToGroupedText(0, YearlyHours) + window_.Text("IDS_360"));
    }
    void CustomerLines(report::TrptReportComponent& object, const FillRule&) const
    {
        if (ShowCustomerInfo)
            SetText(object, CustomerText());
    }
    void CustomerLabel(report::TrptReportComponent& object, const FillRule&) const
    {
        object.SetVisible(ShowCustomerInfo);
    }
    void OperatingValue(report::TrptReportComponent& object, const FillRule& rule) const
    {
        const std::string currency = CurrencySymbol.Str();
        switch (rule.number) {
        case 0:
            // Cents with decimals (12.50 cents) give a price with more than two.
            return SetText(object, currency + " " + TrimmedGroupedText(2, 4, RivuveCost));
        case 1:
            return SetText(object, FloatToGroupedText(1, MotorPower) + " " + Caption("Power_Label"));
        case 2:
            return SetText(object, FloatToGroupedText(1, MotorEfficiency * 100) + " %");
        case 3:
            return SetText(object, FloatToGroupedText(1, VfdEfficiency * 100) + " %");
        case 4:
            return SetText(object, FloatToGroupedText(1, IncentiveAmount) + " " + Caption("CompanyIncentiveLabel"));
        default:
            return SetText(object, currency + " " + FloatToGroupedText(0, VfdCost));
        }
    }
    void DutyHours(report::TrptReportComponent& object, const FillRule& rule) const
    {
        // The point's hours as the estimate counts them.
        if (const auto duty = DutyPercent(rule.number))
            SetText(object, FloatToGroupedText(1, YearlyHours * (*duty / 100.0)) + window_.Text("IDS_377"));
    }
    void DutyShare(report::TrptReportComponent& object, const FillRule& rule) const
    {
        if (const auto duty = DutyPercent(rule.number))
            SetText(object, FloatToGroupedText(0, *duty) + " %");
    }
    // The rows of the results page: shown as the window shows them, with its texts. A row the application
    // leaves without a control method (a pump compares fewer) prints no colon of its own.
    void ResultName(report::TrptReportComponent& object, const FillRule& rule) const
    {
        object.SetVisible(Control(rule.source).Visible());
        const std::string caption = Caption(rule.source);
        SetText(object, caption.empty() ? caption : caption + " :");
    }
    void ResultValue(report::TrptReportComponent& object, const FillRule& rule) const
    {
        object.SetVisible(Control(rule.source).Visible());
        SetText(object, Caption(rule.source));
    }

private:
    gui::TControl& Control(const std::string& name) const { return *gui::Stored<gui::TControl>(window_, name); }
    std::string Caption(const std::string& name) const { return Control(name).Caption(); }

    // The duty percentage at flow percent of the application; none for an application that is neither.
    static const std::int32_t* DutyPercent(int flow)
    {
        const int point = FlowPointCount + 1 - flow / 10;
        if (AppType == 1)
            return &FanDutyPercent[point];
        if (AppType == 2)
            return &PumpDutyPercent[point];
        return nullptr;
    }

    // The customer's lines, each ended by a carriage return, a line only where its edit is filled.
    std::string CustomerText() const
    {
        std::string text;
        const auto line = [&text](const std::string& content) {
            if (!content.empty())
                text += content + "\r";
        };
        line(Caption("Companyfor"));
        const std::string name = Caption("PREPFOR"), title = Caption("Titlefor");
        if (!name.empty())
            line(title.empty() ? name : title + " " + name);
        line(Caption("AddressFor"));
        line(Caption("ZipFor"));
        line(Caption("CountryFor"));
        const std::string phone = Caption("Telfor"), fax = Caption("Faxfor");
        const std::string tel = window_.Text("IDS_364"), faxLabel = window_.Text("IDS_365");
        if (!phone.empty() && !fax.empty())
            line(tel + phone + " / " + faxLabel + fax);
        else if (!phone.empty())
            line(tel + phone);
        else if (!fax.empty())
            line(faxLabel + fax);
        return text;
    }

    static void SetText(report::TrptReportComponent& object, const std::string& text)
    {
        if (auto* memo = dynamic_cast<report::TrptCustomMemoView*>(&object))
            memo->SetText(text);
    }

    // The once a run that a logo file cannot give the report its logo, for each name: why, when the file
    // is there and only too large.
    static void WarnOfLogo(const std::string& fileName)
    {
        static std::set<std::string> warned;
        if (!warned.insert(fileName).second)
            return;
        std::string fault = analysis::LogoFileSizeFault(fileName);
        if (fault.empty())
            fault = "is missing or is no picture the program can read";
        ShowNotice("The company logo \"" + fileName + "\" " + fault + "; the report is made without it.",
                   gui::mtWarning);
    }

    // A picture that is missing or cannot be read hides its object, without a word: the report prints
    // the rest. Some picture classes take a file they cannot read as an empty picture rather than
    // failing; that is no picture either.
    static void LoadPicture(report::TrptReportComponent& object, const std::string& fileName)
    {
        auto* view = dynamic_cast<report::TrptPictureView*>(&object);
        if (!view)
            return;
        if (!rtl::FileExists(fileName)) {
            view->SetVisible(false);
            return;
        }
        try {
            view->Picture()->LoadFromFile(fileName);
            const gui::TGraphic* graphic = view->Picture()->Graphic();
            view->SetVisible(graphic && !graphic->Empty());
        } catch (const std::exception&) {
            view->SetVisible(false);
        }
    }

    TFANFORM& window_;
};

void AddRule(FillTable& table, const std::string& name, decltype(FillRule::apply) apply, std::string source = {},
             int number = 0)
{
    table.emplace(name, FillRule{apply, std::move(source), number});
}

std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

FillTable MakeTable()
{
    using R = ReportFill;
    FillTable t;
    for (int k = 1; k <= 6; ++k)
        AddRule(t, "FLD" + TwoDigits(k), &R::CaptionText, "FLD" + TwoDigits(k) + "A");
    for (int k = 1; k <= 9; ++k)
        AddRule(t, "HDR" + TwoDigits(k), &R::CaptionText, "HDR" + TwoDigits(k) + "A");
    AddRule(t, "PROJECTNM01", &R::CaptionText, "PROJECTNM01A");
    AddRule(t, "LBLAH01", &R::CaptionText, "LBLAH01A");
    // The layout has no objects of these names; a layout that adds them gets the page label.
    AddRule(t, "PAGELBL01", &R::CaptionText, "PAGELBL01A");
    AddRule(t, "PAGELBL02", &R::CaptionText, "PAGELBL01A");
    AddRule(t, "APPLICATION_TYPE", &R::ApplicationType);
    AddRule(t, "MAIN_LOGO", &R::TitlePicture);
    AddRule(t, "COMPANY_INFO_FIELD", &R::CompanyInfo);
    AddRule(t, "PREPBY_INFO_FIELD", &R::PreparedBy);
    AddRule(t, "COMPANY_LOGO_FIELD", &R::CompanyLogo);
    for (int k = 1; k <= 3; ++k)
        AddRule(t, "RIVUVE_PICTURE" + std::to_string(k), &R::GraphPicture, {}, k);
    AddRule(t, "PROJECT_NO_FIELD", &R::CaptionText, "PROJECTNAME");
    AddRule(t, "HOURS_OF_OPERATION", &R::Hours);
    AddRule(t, "PRINT_TITLE_FIELD", &R::ProductTitleText);
    AddRule(t, "PRINT_TITLE_FIELD2", &R::ProductTitleText);
    AddRule(t, "CUSTOMER_INFO_FIELD", &R::CustomerLines);
    AddRule(t, "TO_Field", &R::CustomerLabel);
    const char* const operating[] = {"KWHR_FIELD",   "MTRHP_FIELD",     "MTREFF_FIELD",
                                     "VFDEFF_FIELD", "INCENTIVE_FIELD", "VFDCOST_FIELD"};
    for (int k = 0; k < 6; ++k)
        AddRule(t, operating[k], &R::OperatingValue, {}, k);
    for (int flow = 100; flow >= 10; flow -= 10) {
        AddRule(t, "TIMEH_" + std::to_string(flow), &R::DutyHours, {}, flow);
        AddRule(t, "TIMEP_" + std::to_string(flow), &R::DutyShare, {}, flow);
    }
    const char* const lines[] = {"LINE1", "LINE2", "LINE3", "LINE4", "LINECUSTOM1", "LINECUSTOM2"};
    const char* const values[] = {"VAL1", "VAL2", "VAL3", "VAL4", "VALCUSTOM1", "VALCUSTOM2"};
    for (int k = 1; k <= 6; ++k) {
        AddRule(t, "COMPARE_SYSTEM_" + TwoDigits(k), &R::ResultName, lines[k - 1]);
        AddRule(t, "COMPARE_SYSTEM_" + TwoDigits(k) + "C", &R::ResultValue, values[k - 1]);
    }
    for (int k = 1; k <= 5; ++k) {
        const std::string row = std::to_string(k);
        AddRule(t, "COMPARE_SYSTEM_" + TwoDigits(k) + "S", &R::ResultName, "CONTROL" + row);
        AddRule(t, "COMPARE_SYSTEM_" + TwoDigits(k) + "CS", &R::ResultValue, "VALUE" + row);
        AddRule(t, "PAYBACK_SYSTEM_" + TwoDigits(k), &R::ResultName, "PAYBACK" + row);
        AddRule(t, "SYSTEM_" + TwoDigits(k) + "_PAYBACK", &R::ResultValue, "PAYBACKVALUE" + row);
    }
    return t;
}

const FillTable& ReportFill::Table()
{
    // Constant data only: the names and their rules never change while the program runs.
    static const FillTable table = MakeTable();
    return table;
}

}  // namespace

void TFANFORM::RivuveReportBeforePrint(report::TrptReportComponent* object)
{
    if (object)
        ReportFill(*this).Apply(*object);
}

}  // namespace analysis

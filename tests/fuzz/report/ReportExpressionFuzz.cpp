// Arbitrary expression text through a report's expression evaluation: the first byte chooses the
// report script's language (ZododuVudizu or JScript) and whether the rest is evaluated as it is or as a
// name in angle brackets (through the script function Get). The report has a user data set "Data" with
// three fields, two report variables and a memo, and its script the system module. No input may crash; every failure raised is a line of
// the report's Errors; every evaluation ends within its statement budget.
#include "platform/rtl/Exceptions.h"
#include "platform/services/DialogService.h"
#include "report/engine/rptScriptBinding.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptVariables.h"
#include "report/model/views/rptMemoView.h"
#include "report/script/Script.h"
#include "report/script/sc_iinterpreter.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ReportLibraries.h"
#include "tests/fuzz/SystemModuleOnly.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool Start()
{
    fuzz::StartReportLibraries();
    // The report's own functions and objects are bound by the report itself.
    fuzz::KeepScriptsToTheSystemModule();
    return true;
}

// Stops an evaluation after its budget of statements.
struct Budget {
    static constexpr int Statements = 100000;
    int lines = 0;
    report::TrptScriptBinding* binding = nullptr;
    void Line(script::TscScript*, const std::string&, const std::string&)
    {
        if (++lines >= Statements) {
            binding->ExpressionCache().CacheScript().Terminate();
            binding->Script().Terminate();
        }
    }
};

// Three fields whose values follow the record number.
void Value(const std::string& field, rtl::Variant& value)
{
    if (field == "Name")
        value = rtl::Variant("Pump");
    else if (field == "Power")
        value = rtl::Variant(7.5);
    else if (field == "Running")
        value = rtl::Variant(true);
}

struct Values {
    void Get(const std::string& field, rtl::Variant& value) { Value(field, value); }
} values;

// A report of each language, made and prepared once (making a report and compiling its script cost far
// more than an expression); each input starts from its variables, memo text and errors and an empty
// expression cache.
struct LanguageReport {
    explicit LanguageReport(bool jscript) : dataSet(nullptr), report(nullptr)
    {
        dataSet.SetName("Data");
        for (const char* field : {"Name", "Power", "Running"})
            dataSet.Fields()->Add(field);
        dataSet.OnGetValue = rtl::MethodOf<&Values::Get>(&values);
        report.EngineOptions()->NewSilentMode = report::simSilent;
        report.DataSets()->Add()->SetDataSet(&dataSet);
        auto* page = new report::TrptReportPage(&report);
        page->SetName("Page1");
        memo = new report::TrptMemoView(page);
        memo->SetName("Memo1");
        report.SetScriptLanguage(jscript ? "JScript" : "ZododuVudizu");
        report.ScriptText()->SetText(jscript ? "" : "begin end.");
        binding = &dynamic_cast<report::TrptScriptBinding&>(*report.Script());
        binding->Script().SetOnRunLine(script::TscRunLineEvent::Of<&Budget::Line>(&budget));
        budget.binding = binding;
        fuzz::Check(binding->Prepare());
    }

    void Reset()
    {
        report.Variables()->SetVariables("Rated", rtl::Variant(11));
        report.Variables()->SetVariables("Doubled", rtl::Variant("<Rated> * 2"));
        memo->SetText(std::string("[Doubled]"));
        Forget();
        budget.lines = 0;
    }
    // What an evaluation left: kept until the next input, the errors and compiled expressions made
    // libFuzzer run every input that left more of them than the one before again to look for a leak.
    void Forget()
    {
        report.Errors().Clear();
        binding->ExpressionCache().Clear();
    }

    report::TrptUserDataSet dataSet;
    report::TrptReport report;
    report::TrptMemoView* memo = nullptr;
    report::TrptScriptBinding* binding = nullptr;
    Budget budget;
};

void Run(const std::uint8_t* data, std::size_t size)
{
    static LanguageReport& zododu = *new LanguageReport(false);
    static LanguageReport& jscript = *new LanguageReport(true);
    fuzz::ByteReader input(data, size);
    const std::uint8_t mode = input.Byte();
    std::string text;
    while (input.More())
        text += char(input.Byte());

    win::ScriptedDialogs dialogs;
    LanguageReport& language = mode & 1 ? jscript : zododu;
    language.Reset();
    report::TrptReport& report = language.report;
    report::TrptScriptBinding& binding = *language.binding;
    const std::string expression = mode & 2 ? "<" + text + ">" : text;
    try {
        binding.Calc(expression, nullptr);
    } catch (const rtl::Exception& error) {
        fuzz::Check(report.Errors().IndexOf(error.Message()) >= 0);
    }
    // Evaluating the text again reuses its function or fails alike.
    try {
        binding.Calc(expression, nullptr);
    } catch (const rtl::Exception& error) {
        fuzz::Check(report.Errors().IndexOf(error.Message()) >= 0);
    }
    language.Forget();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    Run(data, size);
    return 0;
}

#pragma once
// TrptScriptBinding: the report's script as the report sees it. It binds the report's objects and
// functions into its script, compiles and runs it, computes values through the expression cache, and
// turns failures of expressions into lines of the report's Errors.

#include "platform/rtl/Variant.h"
#include "report/engine/rptExpression.h"
#include "report/model/rptReportScript.h"
#include "report/script/sc_iinterpreter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace report {

class TrptReport;

class TrptScriptBinding : public TrptReportScript {
public:
    explicit TrptScriptBinding(TrptReport& report);
    ~TrptScriptBinding() override;

    // Binds the report's objects, "Report", "Engine", "Outline", the variable "Value" and the report's
    // functions into the script and compiles the report's script text; false, with a "clScrError" line
    // in Errors, when it does not compile.
    bool Prepare() override;
    bool MainBlockHasStatements() const override;
    void Execute() override;
    void Terminate() override;
    void CallProcedure(const std::string& name, classes::TObject* object) override;
    void CallProcedure(const std::string& name, rtl::Variant& params) override;
    void CallProcedure(const std::string& name, classes::TObject* object, rtl::Variant& params) override;
    void ReceiveMessages(const TrptScriptMessages& messages) override;
    // A plain name's value, else the expression cache's with scope (null: the report script) as parent;
    // a failure is added to Errors (after CurObject and ": ") and raised.
    rtl::Variant Calc(const std::string& expression, classes::TObject* scope) override;
    void SetValueVariable(const rtl::Variant& value) override;

    // The value of a plain name without compiling: true when the name is known. A report variable that
    // refers back to itself is not evaluated again: its value is Null, with one line in Errors.
    bool LookupReportValue(const std::string& name, rtl::Variant& value);

    // The script with the script library's vocabulary, which is built here on first use: most reports
    // are never run nor asked for a value (each of the program's windows holds one from its start).
    script::TscScript& Script() const;
    // The cache's expressions see Script() as their parent.
    TrptExpressionCache& ExpressionCache() const;

private:
    void BindObjects();
    void BindFunctions();
    bool CompileScript();
    bool LookupDataField(const std::string& name, rtl::Variant& value);
    bool LookupSystemVariable(const std::string& name, rtl::Variant& value);
    bool LookupReportVariable(const std::string& name, rtl::Variant& value);
    bool LookupScriptVariable(const std::string& name, rtl::Variant& value);
    // The script procedure running now, or the report script.
    script::TscScript* RunningScript() const;
    rtl::Variant GetScriptValue(const script::TscInstance& instance, const classes::TClassInfo* classType,
                                const std::string& name, rtl::Variant& params);
    rtl::Variant SetScriptValue(const script::TscInstance& instance, const classes::TClassInfo* classType,
                                const std::string& name, rtl::Variant& params);
    rtl::Variant CallUserFunction(const script::TscInstance& instance, const classes::TClassInfo* classType,
                                  const std::string& name, rtl::Variant& params);
    rtl::Variant Aggregate(const std::string& name, const std::string& expression, const rtl::Variant& bandText,
                           const rtl::Variant& flagsText);
    // Runs the report's script; a run error that leaves the outermost run names the line and column
    // of the statement it arose in, as a compile error does.
    void RunScript(const std::function<void()>& run);
    // Every statement of the report's scripts: now and then the report takes the user's Cancel.
    void LineRun(script::TscScript* sender, const std::string& unitName, const std::string& sourcePos);

    TrptReport& report_;
    std::unique_ptr<script::TscScript> script_;
    std::unique_ptr<TrptExpressionCache> cache_;
    script::TscCustomVariable* valueVariable_ = nullptr;
    // The report variables being evaluated now, innermost last.
    std::vector<std::string> evaluating_;
    // The runs of the script under way, the outermost first.
    int runsUnderWay_ = 0;
    // The tick of the last look at the Cancel.
    std::uint64_t lastLook_ = 0;
};

namespace detail {
// initialize(): reports get a TrptScriptBinding; the report class bindings join the script modules.
void InitializeScriptBinding();
}  // namespace detail

}  // namespace report

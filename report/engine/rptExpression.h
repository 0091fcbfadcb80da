#pragma once
// How a report computes its values: a plain name (a data field, a system, report, global or script
// variable) is looked up without compiling anything; any other expression is wrapped into a one-line
// function of the report's script language, compiled once into a script whose parent is the report
// script, and called on every later use. TrptScriptBinding is the report's script as the report sees
// it: it binds the report's objects and functions into its script, compiles and runs it, and turns
// failures of expressions into lines of the report's Errors.

#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "report/model/rptReportScript.h"
#include "report/script/sc_iinterpreter.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace report {

class TrptBand;
class TrptDataSet;
class TrptReport;

// Compiled expressions by their text; texts that differ only in letter case share one function.
class TrptExpressionCache {
public:
    // mainScript: the report's script, which is no main program while a cached function runs.
    explicit TrptExpressionCache(script::TscScript& mainScript);
    ~TrptExpressionCache();
    TrptExpressionCache(const TrptExpressionCache&) = delete;
    TrptExpressionCache& operator=(const TrptExpressionCache&) = delete;

    // The value of expression seen from parentScript. The expression's own failures (it does not compile,
    // its function raises) come back in errorText with a Null value; nothing is raised for them.
    void Calc(const std::string& expression, std::string& errorText, rtl::Variant& value,
              script::TscScript* parentScript);
    // Forgets every compiled expression.
    void Clear();

    const std::string& ScriptLanguage() const { return scriptLanguage_; }
    void SetScriptLanguage(std::string language) { scriptLanguage_ = std::move(language); }
    // The distinct texts compiled so far, and the script holding their functions.
    int Count() const { return expressions_.Count(); }
    script::TscScript& CacheScript() const { return *cacheScript_; }

private:
    // The function of a new text, or null with errorText set.
    script::TscProcVariable* Compile(const std::string& expression, std::string& errorText);

    script::TscScript& mainScript_;
    std::unique_ptr<script::TscScript> cacheScript_;
    rtl::TStringList expressions_;
    std::string scriptLanguage_;
};

// The data set named before the first full stop and quotation mark (among the report's DataSets), and the
// field name after them without its last character; (null, "") when the text holds no such pair.
std::pair<TrptDataSet*, std::string> GetDataSetAndField(TrptReport& report, std::string_view text);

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
    void ReceiveMessages(const TrptScriptMessages& messages) override;
    // A plain name's value, else the expression cache's with scope (null: the report script) as parent;
    // a failure is added to Errors (after CurObject and ": ") and raised.
    rtl::Variant Calc(const std::string& expression, classes::TObject* scope) override;
    void SetValueVariable(const rtl::Variant& value) override;

    // The value of a plain name without compiling: true when the name is known. A report variable that
    // refers back to itself is not evaluated again: its value is Null, with one line in Errors.
    bool LookupReportValue(const std::string& name, rtl::Variant& value);

    script::TscScript& Script() const { return *script_; }
    TrptExpressionCache& ExpressionCache() const { return *cache_; }

private:
    struct VariableGuard;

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

    TrptReport& report_;
    std::unique_ptr<script::TscScript> script_;
    std::unique_ptr<TrptExpressionCache> cache_;
    script::TscCustomVariable* valueVariable_ = nullptr;
    // The report variables being evaluated now, innermost last.
    std::vector<std::string> evaluating_;
};

namespace detail {
// initialize(): reports get a TrptScriptBinding; the report class bindings join the script modules.
void InitializeScriptBinding();
}  // namespace detail

}  // namespace report

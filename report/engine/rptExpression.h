#pragma once
// How a report computes its values: a plain name (a data field, a system, report, global or script
// variable) is looked up without compiling anything; any other expression is wrapped into a one-line
// function of the report's script language, compiled once into a script whose parent is the report
// script, and called on every later use.

#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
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

}  // namespace report

/*
 * Evaluates expression texts through functions compiled once and then reused. Calc looks a text up
 * in a sorted list; on a miss Compile wraps it into a function of the current language inside the
 * cache script, and the list keeps the function beside the text. The list points into the script,
 * so the two are emptied together. While a function runs, the report script's main flag is down
 * and the cache script's parent is the script the caller passed. A text that fails to compile is
 * not stored, so it is compiled again at its next use.
 */
#include "report/engine/rptExpression.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringUtils.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/rptBand.h"
#include "report/model/rptComponent.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/rptVariables.h"
#include "report/model/views/rptPictureView.h"
#include "report/script/sc_iobjects.h"
#include "report/script/sc_itools.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace report {

namespace {

constexpr const char* FunctionPrefix = "fr3f";

// The one-line function of a language that holds the expression; none for a language without a form.
std::optional<std::string> Wrapper(const std::string& language, const std::string& name, const std::string& expression)
{
    if (rtl::SameText(language, "ZododuVudizu"))
        return "function " + name + ": Variant; begin Result := " + expression + " end; begin end.";
    if (rtl::SameText(language, "Z++Everav"))
        return "Variant " + name + "() { return " + expression + "; } {}";
    if (rtl::SameText(language, "RorozEdedod"))
        return "function " + name + "\r\nreturn " + expression + "\r\nend function";
    if (rtl::SameText(language, "JScript"))
        return "function " + name + "() { return " + expression + "; }";
    return std::nullopt;
}

// Items a compilation adds carry this tag until it succeeds, so a failed one takes its leftovers along.
const script::TscOwnerTag PendingCompile = &FunctionPrefix;

std::string ExpressionError(const std::string& expression, const std::string& message)
{
    return rptGetResources().Get("clExprError") + " '" + expression + "': " + message;
}

}  // namespace

TrptExpressionCache::TrptExpressionCache(script::TscScript& mainScript)
    : mainScript_(mainScript), cacheScript_(std::make_unique<script::TscScript>(nullptr))
{
    cacheScript_->SetHighCharNames(true);
    expressions_.SetSorted(true);
    expressions_.SetDuplicates(rtl::TDuplicates::Ignore);
}

TrptExpressionCache::~TrptExpressionCache() = default;

void TrptExpressionCache::Clear()
{
    expressions_.Clear();
    // Calc sets the parent anew each time, so dropping it here leaves no pointer to the last
    // caller's script.
    cacheScript_->SetParentScript(nullptr);
    cacheScript_->Clear();
}

script::TscProcVariable* TrptExpressionCache::Compile(const std::string& expression, std::string& errorText)
{
    // With two texts stored the next function is fr3f2. The count grows only after a success, so a
    // failed text leaves its number to the next one, and whatever it declared must be gone by
    // then.
    const std::string name = FunctionPrefix + std::to_string(expressions_.Count());
    script::TscScript& cache = *cacheScript_;
    if (const std::optional<std::string> source = Wrapper(scriptLanguage_, name, expression)) {
        cache.SetSyntaxType(scriptLanguage_);
        cache.Lines().SetText(*source);
        cache.SetCurrentOwner(PendingCompile);
        const bool compiled = cache.Compile();
        cache.SetCurrentOwner(nullptr);
        if (!compiled) {
            cache.RemoveItems(PendingCompile);
            errorText = ExpressionError(expression, cache.ErrorText());
            return nullptr;
        }
        // With the tag taken off, a later failed compile cannot remove this function along with
        // its own leftovers.
        for (int i = 0; i < cache.Count(); ++i)
            if (auto* item = dynamic_cast<script::TscCustomVariable*>(cache.Items(i));
                item && item->OwnerTag() == PendingCompile)
                item->SetOwnerTag(nullptr);
    }
    // A language without a wrapper also ends here: nothing was compiled, so the name is not found
    // and the text is reported as undeclared.
    auto* function = dynamic_cast<script::TscProcVariable*>(cache.FindLocal(name));
    if (!function)
        errorText = ExpressionError(expression, script::ScriptMessages().SIdUndeclared + "'" + name + "'");
    return function;
}

void TrptExpressionCache::Calc(const std::string& expression, std::string& errorText, rtl::Variant& value,
                               script::TscScript* parentScript)
{
    errorText.clear();
    value = rtl::Variant::Null();
    cacheScript_->SetParentScript(parentScript);
    script::TscProcVariable* function = nullptr;
    int index = 0;
    if (expressions_.Find(expression, index)) {
        // Only functions returned by Compile are stored, so the cast needs no check.
        function = static_cast<script::TscProcVariable*>(expressions_.Objects(index));
    } else {
        function = Compile(expression, errorText);
        if (!function)
            return;
        expressions_.AddObject(expression, function);
    }
    // The report script records the procedure running in it; a cached function must not take that place.
    const rtl::ScopeExit mainFlag([this, was = mainScript_.IsMain()] { mainScript_.SetIsMain(was); });
    mainScript_.SetIsMain(false);
    try {
        value = function->EvaluateValue();
    } catch (const rtl::Exception& error) {
        // Only rtl::Exception becomes an error text; other exceptions pass on, with the main flag
        // still restored by the guard.
        errorText = error.Message();
        value = rtl::Variant::Null();
    }
}

std::pair<TrptDataSet*, std::string> GetDataSetAndField(TrptReport& report, std::string_view text)
{
    const std::size_t split = text.find(".\"");
    if (split == std::string_view::npos)
        return {nullptr, std::string()};
    // For Orders."Amount" the split is at 6, the rest after the two separator characters is
    // Amount", and dropping its last character leaves Amount. An unknown data set still returns
    // the field name, with a null data set.
    const std::string_view field = text.substr(split + 2);
    TrptDataSetItem* item = report.DataSets()->Find(text.substr(0, split));
    return {item ? item->DataSet() : nullptr, std::string(field.substr(0, field.empty() ? 0 : field.size() - 1))};
}

}  // namespace report

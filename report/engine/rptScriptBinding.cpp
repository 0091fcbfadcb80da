/*
 * Connects a report to its script: registers the report's objects and functions, compiles and runs
 * the script, and evaluates expressions. Prepare comes before Execute, since it clears the items
 * of the previous run, binds the new ones and compiles. Calc first tries a text as a plain name
 * through LookupReportValue and only then passes it to the expression cache. Report variables
 * holding text, IIF and the aggregate arguments lead back into Calc, so evaluations nest. Execute
 * and the CallProcedure overloads go through RunScript, which counts nested runs so that an error
 * gets its place only once.
 */
#include "report/engine/rptScriptBinding.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringUtils.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/rptBand.h"
#include "report/model/rptComponent.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/rptVariables.h"
#include "report/model/views/rptPictureView.h"
#include "report/script/sc_iobjects.h"
#include "report/script/sc_itools.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

namespace report {

TrptScriptBinding::TrptScriptBinding(TrptReport& report)
    : report_(report), script_(std::make_unique<script::TscScript>(nullptr))
{
    script_->SetHighCharNames(true);
    script_->SetOnRunLine(script::TscRunLineEvent::Of<&TrptScriptBinding::LineRun>(this));
    // Built last, because the cache keeps a reference to the script.
    cache_ = std::make_unique<TrptExpressionCache>(*script_);
}

TrptScriptBinding::~TrptScriptBinding()
{
    // The cached functions see the report script as their parent: they go first.
    cache_.reset();
}

script::TscScript& TrptScriptBinding::Script() const
{
    // AddRTTI is called at each access, not in the constructor; Prepare comes through here before
    // it adds anything to script_ directly.
    script_->AddRTTI();
    return *script_;
}

TrptExpressionCache& TrptScriptBinding::ExpressionCache() const
{
    // Called for its AddRTTI step alone; the returned script is not needed.
    Script();
    return *cache_;
}

bool TrptScriptBinding::Prepare()
{
    // The cache finds functions by text alone, so those compiled for the previous script or
    // language have to go before the language is set.
    cache_->Clear();
    cache_->SetScriptLanguage(report_.ScriptLanguage());
    // Cleared before BindObjects calls BeforeStart, so a listener added there is kept.
    if (TrptCustomEngine* engine = report_.Engine())
        engine->EngineListeners().clear();
    Script().ClearItems(&report_);
    // The variable was added with the report as owner and goes with ClearItems, so the pointer
    // must not outlive that call.
    valueVariable_ = nullptr;
    // Items added from here to the end of the compile carry the report as owner, which is what
    // ClearItems goes by at the next Prepare. The guard takes the owner off again even when a step
    // raises.
    script_->SetCurrentOwner(&report_);
    script_->SetIsMain(true);
    const rtl::ScopeExit marking([this] { script_->SetCurrentOwner(nullptr); });
    BindObjects();
    valueVariable_ = script_->AddVariable("Value", "Variant", rtl::Variant::Null());
    BindFunctions();
    return CompileScript();
}

void TrptScriptBinding::BindObjects()
{
    // The loop walks its own copy of the list, so a BeforeStart that adds components does not
    // disturb it; such components are not bound in this pass.
    const std::vector<TrptComponent*> objects = report_.AllObjects();
    for (TrptComponent* object : objects) {
        object->SetDesignMode(false);
        object->BeforeStart();
        if (auto* picture = dynamic_cast<TrptPictureView*>(object))
            picture->SetPictureDirty(true);
        script_->AddObject(object->Name(), object);
    }
    script_->AddObject("Report", &report_);
    script_->AddObject("Engine", report_.Engine());
    TrptCustomPreviewPages* pages = report_.PreviewPages();
    // Outline is read from the preview pages, so without pages it is added as a null object.
    script_->AddObject("Outline", pages ? pages->Outline() : nullptr);
}

void TrptScriptBinding::BindFunctions()
{
    const auto get = script::TscMethodHandler::Of<&TrptScriptBinding::GetScriptValue>(this);
    const auto set = script::TscMethodHandler::Of<&TrptScriptBinding::SetScriptValue>(this);
    // One handler serves all the macro functions and tells them apart by name. Their arguments
    // reach it as source text, which lets IIF evaluate just one branch and lets an aggregate hand
    // its expression to the engine unevaluated.
    const auto user = script::TscMethodHandler::Of<&TrptScriptBinding::CallUserFunction>(this);
    script_->AddMethod("function Get(Name: String): Variant", get);
    script_->AddMethod("procedure Set(Name: String; Value: Variant)", set);
    script_->AddMethod("macrofunction IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant", user);
    for (const char* aggregate : {"SUM", "AVG", "MIN", "MAX"})
        script_->AddMethod("macrofunction " + std::string(aggregate)
                               + "(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
                           user);
    // COUNT takes no expression, so its band and flags are parameters 0 and 1 where the other
    // aggregates have 1 and 2; CallUserFunction relies on these positions.
    script_->AddMethod("macrofunction COUNT(Band: Variant = 0; Flags: Integer = 0): Variant", user);
}

// A script that does not compile is reported through the report's error list and a false result,
// not by an exception from here.
bool TrptScriptBinding::CompileScript()
{
    script_->SetLines(*report_.ScriptText());
    script_->SetSyntaxType(report_.ScriptLanguage());
    if (script_->Compile())
        return true;
    // A compile the user cancelled is no error of the script.
    if (!script_->TerminateRequested())
        report_.Errors().Add(
            rtl::Format(rptGetResources().Get("clScrError"), {script_->ErrorPlace(), script_->ErrorText()}));
    return false;
}

bool TrptScriptBinding::MainBlockHasStatements() const
{
    return script_->MainBlock().Count() > 0;
}

void TrptScriptBinding::Execute()
{
    RunScript([this] { Script().Execute(); });
}

void TrptScriptBinding::RunScript(const std::function<void()>& run)
{
    // An event called from a running script takes the count from 1 to 2. An error in it leaves the
    // inner run unchanged and gets its place in the outer one, where the count is 1 again. The
    // guard restores the count on the way out of an exception too.
    const auto outer = rtl::RestoreOnExit(runsUnderWay_);
    ++runsUnderWay_;
    try {
        run();
    } catch (rtl::Exception& error) {
        // Named once, where it leaves the outermost run, with the statement it arose in.
        const std::string place = script_->RunErrorPlace(std::current_exception());
        if (runsUnderWay_ == 1 && !place.empty() && !dynamic_cast<const rtl::EAbort*>(&error))
            error.SetMessage(rtl::Format(rptGetResources().Get("clScrError"), {place, error.Message()}));
        // The error was caught by reference, so this passes on the same object with its changed
        // message and its own type.
        throw;
    }
}

void TrptScriptBinding::Terminate()
{
    script_->Terminate();
}

// A script that loops, or whose statements take long, would otherwise keep the user's Cancel and the end
// of the session from ever running: the clock is read at every statement, which costs less than a
// statement, and at most every LookInterval milliseconds the messages are let through and a Cancel
// pressed in the progress window is taken; so a script that runs well costs the user no time.
void TrptScriptBinding::LineRun(script::TscScript*, const std::string&, const std::string&)
{
    constexpr std::uint64_t LookInterval = 50;
    const std::uint64_t now = rtl::GetTickCount64();
    // With the last look at 1000, a statement at 1049 returns here and one at 1050 goes on.
    if (now - lastLook_ < LookInterval)
        return;
    // Set before CheckCancel, so script statements that run while messages are let through do not
    // come straight back to it.
    lastLook_ = now;
    report_.CheckCancel();
    // Events that run after the Cancel stop as well, until the run is over.
    TrptCustomEngine* engine = report_.Engine();
    // Outside an active engine run a Terminated flag still standing does not stop the script.
    if (report_.Terminated() && engine && engine->RunActive())
        script_->Terminate();
}

void TrptScriptBinding::CallProcedure(const std::string& name, classes::TObject* object)
{
    RunScript([&] { Script().CallFunction(name, rtl::VarArrayOf({script::RecordObject(object)})); });
}

void TrptScriptBinding::CallProcedure(const std::string& name, rtl::Variant& params)
{
    // The caller's own array is passed, so values the procedure assigns to its parameters come
    // back in it.
    RunScript([&] { Script().CallFunctionVar(name, params); });
}

void TrptScriptBinding::CallProcedure(const std::string& name, classes::TObject* object, rtl::Variant& params)
{
    // Puts the object in front of the caller's parameters. With bounds 1 to 2, low is 1 and count
    // is 2, so all runs from 0 to 2: the object at 0, then params 1 and 2 at 1 and 2. An empty
    // array gives count 0 and passes the object alone.
    const int low = rtl::VarArrayLowBound(params, 1);
    const int count = rtl::VarArrayHighBound(params, 1) - low + 1;
    rtl::Variant all = rtl::VarArrayCreate({0, count}, rtl::varVariant);
    all.SetElement({0}, script::RecordObject(object));
    for (int i = 0; i < count; ++i)
        all.SetElement({i + 1}, params.GetElement({low + i}));
    RunScript([&] { Script().CallFunctionVar(name, all); });
    // Copies back what the procedure changed, shifted the other way. When the run raises, this is
    // skipped and params keeps its old values.
    for (int i = 0; i < count; ++i)
        params.SetElement({low + i}, all.GetElement({i + 1}));
}

void TrptScriptBinding::ReceiveMessages(const TrptScriptMessages& messages)
{
    script::TscMessages texts;
    // Messages are matched by position alone, so this list, the defaults below and the caller's
    // array must keep one order; the assertion checks the number of entries, not their order.
    std::string* const fields[] = {
        &texts.SLangNotFound,   &texts.SInvalidLanguage,  &texts.SIdRedeclared,  &texts.SUnknownType,
        &texts.SIncompatibleTypes, &texts.SIdUndeclared, &texts.SClassRequired, &texts.SIndexRequired,
        &texts.SStringError,    &texts.SClassError,       &texts.SArrayRequired, &texts.SVarRequired,
        &texts.SNotEnoughParams, &texts.STooManyParams,   &texts.SLeftCantAssigned, &texts.SForError,
        &texts.SEventError};
    static_assert(std::size(fields) == std::tuple_size_v<TrptScriptMessages>);
    // Messages the report's string table does not have keep the engine's own.
    const script::TscMessages& current = script::ScriptMessages();
    const std::string* const defaults[] = {
        &current.SLangNotFound,   &current.SInvalidLanguage,  &current.SIdRedeclared,  &current.SUnknownType,
        &current.SIncompatibleTypes, &current.SIdUndeclared, &current.SClassRequired, &current.SIndexRequired,
        &current.SStringError,    &current.SClassError,       &current.SArrayRequired, &current.SVarRequired,
        &current.SNotEnoughParams, &current.STooManyParams,   &current.SLeftCantAssigned, &current.SForError,
        &current.SEventError};
    // The texts are all copied before SetScriptMessages replaces the set that defaults points
    // into.
    for (std::size_t i = 0; i < messages.size(); ++i)
        *fields[i] = messages[i].empty() ? *defaults[i] : messages[i];
    script::SetScriptMessages(texts);
}

rtl::Variant TrptScriptBinding::Calc(const std::string& expression, classes::TObject* scope)
{
    script::TscScript& reportScript = Script();
    // A null scope, or one that is not a script, means the report script.
    auto* parent = dynamic_cast<script::TscScript*>(scope);
    if (!parent)
        parent = &reportScript;
    rtl::Variant value;
    // Names known to the report are tried first whatever the scope, so a report variable wins over
    // a local of the running procedure when its name is the whole text.
    if (LookupReportValue(expression, value))
        return value;
    std::string errorText;
    cache_->Calc(expression, errorText, value, parent);
    if (errorText.empty())
        return value;
    if (!report_.CurObject.empty())
        errorText = report_.CurObject + ": " + errorText;
    // The failure is both recorded and raised: the list keeps it for the report, and the exception
    // ends the caller's evaluation.
    report_.Errors().Add(errorText);
    throw rtl::Exception(errorText);
}

void TrptScriptBinding::SetValueVariable(const rtl::Variant& value)
{
    // Prepare creates the variable; while there is none, the value is dropped.
    if (valueVariable_)
        valueVariable_->AssignValue(value);
}

// The first source that knows the name wins: data fields, system variables, the OnGetValue
// handler, report variables, global variables, then variables of the script. A known name ends the
// search even when its value is Null, so false means only that no source has it.
bool TrptScriptBinding::LookupReportValue(const std::string& name, rtl::Variant& value)
{
    value = rtl::Variant::Null();
    if (LookupDataField(name, value) || LookupSystemVariable(name, value))
        return true;
    if (report_.OnGetValue) {
        rtl::Variant answer = rtl::Variant::Null();
        report_.OnGetValue(name, answer);
        // The handler has no other way to decline: a Null or empty answer sends the search on to
        // the variables.
        if (!answer.IsNull() && !answer.IsEmpty()) {
            value = answer;
            return true;
        }
    }
    if (LookupReportVariable(name, value))
        return true;
    TrptVariables& globals = rptGlobalVariables();
    if (globals.IndexOf(name) >= 0) {
        value = globals.Variables(name);
        return true;
    }
    return LookupScriptVariable(name, value);
}

bool TrptScriptBinding::LookupDataField(const std::string& name, rtl::Variant& value)
{
    const auto [dataSet, field] = GetDataSetAndField(report_, name);
    if (!dataSet || field.empty())
        return false;
    value = dataSet->GetValue(field);
    // With ConvertNulls a Null field reads as 0, an empty string or false by its type, so it can
    // be used in arithmetic and comparisons; a field of another type stays Null.
    if (value.IsNull() && report_.EngineOptions()->ConvertNulls) {
        switch (dataSet->GetFieldType(field)) {
        case fftNumeric: value = rtl::Variant(std::int32_t(0)); break;
        case fftString: value = rtl::Variant(std::string()); break;
        case fftBoolean: value = rtl::Variant(false); break;
        }
    }
    return true;
}

bool TrptScriptBinding::LookupSystemVariable(const std::string& name, rtl::Variant& value)
{
    // The comparison is exact, so a name in different letter case is not taken for a system
    // variable.
    const auto found = std::find_if(std::begin(kSystemVariableNames), std::end(kSystemVariableNames),
                                    [&name](const char* n) { return name == n; });
    if (found == std::end(kSystemVariableNames))
        return false;
    TrptCustomEngine* engine = report_.Engine();
    TrptCustomPreviewPages* pages = report_.PreviewPages();
    using V = TrptSystemVariable;
    // The position in the name table is the enumerator's value, so both must list the variables in
    // the same order.
    const V variable = V(found - std::begin(kSystemVariableNames));
    // Each read is counted, even one that yields Null because there are no preview pages.
    if ((variable == V::Page || variable == V::PageNumber) && engine)
        ++engine->PageNumberReads;
    switch (variable) {
    case V::Date: value = engine ? rtl::Variant::FromDate(engine->StartDate()) : rtl::Variant::Null(); break;
    case V::Time: value = engine ? rtl::Variant::FromDate(engine->StartTime()) : rtl::Variant::Null(); break;
    case V::Page: value = pages ? rtl::Variant(std::int32_t(pages->GetLogicalPageNo())) : rtl::Variant::Null(); break;
    // WorkPage counts from 0, so the first page reads as 1.
    case V::PageNumber: value = pages ? rtl::Variant(std::int32_t(pages->WorkPage + 1)) : rtl::Variant::Null(); break;
    case V::TotalPages:
        value = pages ? rtl::Variant(std::int32_t(pages->GetLogicalTotalPages())) : rtl::Variant::Null();
        break;
    case V::TotalPagesNumber: value = engine ? rtl::Variant(engine->TotalPages()) : rtl::Variant::Null(); break;
    case V::Line: value = engine ? rtl::Variant(engine->LineNumber) : rtl::Variant::Null(); break;
    case V::LineThrough: value = engine ? rtl::Variant(engine->LineThroughNumber) : rtl::Variant::Null(); break;
    case V::CopyName: value = rptGlobalVariables().Variables("CopyName0"); break;
    }
    // A system name is taken even when engine or pages are absent and its value is Null; a report
    // variable of the same name is therefore not reached.
    return true;
}

bool TrptScriptBinding::LookupReportVariable(const std::string& name, rtl::Variant& value)
{
    TrptVariables& variables = *report_.Variables();
    const int index = variables.IndexOf(name);
    if (index < 0)
        return false;
    const std::string& variableName = variables.Items(index)->Name;
    // Catches a variable that leads back to itself. If A holds the text B and B holds the text A,
    // evaluating_ is A, B when A is asked for again. The stored name is compared, without regard
    // to letter case.
    if (std::any_of(evaluating_.begin(), evaluating_.end(),
                    [&variableName](const std::string& n) { return rtl::SameText(n, variableName); })) {
        report_.Errors().Add("Circular reference to variable " + variableName);
        value = rtl::Variant::Null();
        // Reported as found with a Null value, so the search stops here and the evaluations
        // already under way can finish.
        return true;
    }
    const rtl::Variant stored = variables.Items(index)->Value;
    const rtl::VarTypeCode type = stored.Type();
    // A value that is not text is final. Text is an expression to evaluate: if A holds the text B
    // and B holds the number 5, A reads as 5.
    if (type != rtl::varString && type != rtl::varOleStr) {
        value = stored;
        return true;
    }
    const std::string text = stored.ToString();
    // Text with a line break is returned as it stands and not evaluated.
    if (text.find("\r\n") != std::string::npos) {
        value = stored;
        return true;
    }
    // Saves the whole list, so the name is taken off again even when Calc raises.
    const auto evaluating = rtl::RestoreOnExit(evaluating_);
    evaluating_.push_back(variableName);
    // Evaluated in the scope of the report script, not in that of the procedure that asked.
    value = Calc(text, nullptr);
    return true;
}

bool TrptScriptBinding::LookupScriptVariable(const std::string& name, rtl::Variant& value)
{
    auto* variable = dynamic_cast<script::TscVariable*>(Script().FindLocal(name));
    // An item of another class counts as not found, and Calc then compiles the name as an
    // expression.
    if (!variable)
        return false;
    value = variable->Value();
    return true;
}

script::TscScript* TrptScriptBinding::RunningScript() const
{
    // IIF and the aggregates evaluate their arguments in this script, so that these are seen from
    // the code being run; when nothing runs, the report script takes its place.
    script::TscScript* running = script_->RunningProgram();
    return running ? running : script_.get();
}

rtl::Variant TrptScriptBinding::GetScriptValue(const script::TscInstance&, const classes::TClassInfo*,
                                               const std::string&, rtl::Variant& params)
{
    const std::string name = rtl::VarToStr(params.GetElement({0}));
    rtl::Variant value;
    if (LookupReportValue(name, value))
        return value;
    // Of the texts that are no plain name, only calls of an aggregate are evaluated: " sum (X)" is
    // trimmed and raised to SUM and goes to Calc. Something like 1+2 is recorded as an unknown
    // variable and gives Null, without an exception.
    if (const std::size_t paren = name.find('('); paren != std::string::npos) {
        const std::string function = rtl::UpperCase(rtl::Trim(std::string_view(name).substr(0, paren)));
        if (function == "SUM" || function == "MIN" || function == "MAX" || function == "AVG" || function == "COUNT")
            return Calc(name, nullptr);
    }
    report_.Errors().Add(rptGetResources().Get("clUnknownVar") + " " + name);
    return rtl::Variant::Null();
}

rtl::Variant TrptScriptBinding::SetScriptValue(const script::TscInstance&, const classes::TClassInfo*,
                                               const std::string&, rtl::Variant& params)
{
    // Text that becomes the variable's value is evaluated when the name is looked up, so 1+2 reads
    // back as 3.
    report_.Variables()->SetVariables(rtl::VarToStr(params.GetElement({0})), params.GetElement({1}));
    return rtl::Variant::Null();
}

rtl::Variant TrptScriptBinding::CallUserFunction(const script::TscInstance&, const classes::TClassInfo*,
                                                 const std::string& name, rtl::Variant& params)
{
    const auto text = [&params](int index) { return rtl::VarToStr(params.GetElement({index})); };
    if (name == "IIF") {
        script::TscScript* running = RunningScript();
        const rtl::Variant condition = Calc(text(0), running);
        // Only a Boolean true picks the first branch; Null or a number picks the second.
        const bool chosen = condition.Type() == rtl::varBoolean && condition.ToBoolean();
        // The other branch is never evaluated, so a division in it cannot fail when the condition
        // guards against a zero divisor.
        return Calc(text(chosen ? 1 : 2), running);
    }
    if (name == "COUNT")
        return Aggregate(name, std::string(), params.GetElement({0}), params.GetElement({1}));
    return Aggregate(name, text(0), params.GetElement({1}), params.GetElement({2}));
}

rtl::Variant TrptScriptBinding::Aggregate(const std::string& name, const std::string& expression,
                                          const rtl::Variant& bandText, const rtl::Variant& flagsText)
{
    // An argument left out arrives as its declared default rather than as a text.
    const auto evaluate = [this](const rtl::Variant& argument) {
        // A default of 0 is used as it is and an empty text counts as 0, while a text naming a
        // band goes through Calc and comes back as a reference to the object.
        if (argument.Type() != rtl::varString)
            return argument.IsNull() || argument.IsEmpty() ? rtl::Variant(std::int32_t(0)) : argument;
        const std::string text = rtl::Trim(argument.ToString());
        return text.empty() ? rtl::Variant(std::int32_t(0)) : Calc(text, RunningScript());
    };
    const rtl::Variant band = evaluate(bandText);
    const rtl::Variant flags = evaluate(flagsText);
    TrptBand* bandObject = nullptr;
    // The address must be among the recorded instances before InstanceOf turns it into an object.
    // A band of 0, or an object that is no band, leaves bandObject null, and the engine is asked
    // without a band.
    if (const void* address = nullptr; script::ReferenceAddress(band, address) && script::IsRecorded(address))
        bandObject = dynamic_cast<TrptBand*>(script::InstanceOf(band).object);
    TrptCustomEngine* engine = report_.Engine();
    if (!engine)
        return rtl::Variant::Null();
    return engine->GetAggregateValue(name, expression, bandObject, flags.ToInteger());
}

namespace detail {

void InitializeScriptBinding()
{
    // The report model creates its script through this factory and so need not name the class; the
    // call has to come before a report asks for its script.
    SetReportScriptFactory([](TrptReport& report) { return std::make_unique<TrptScriptBinding>(report); });
}

}  // namespace detail

}  // namespace report

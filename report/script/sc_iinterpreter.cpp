/*
 * Implements a script program: its table of named items, the binding modules that fill the table,
 * compiling, and the runs a host starts. Names resolve in the script's own table first and then up
 * the parents. Modules are made in rank order by AddRTTI, which tags what they register so that
 * Clear can leave it in place. Compile has the parser read the source lines and build the program;
 * Execute then runs the main block, and CallFunction runs one procedure. Each host run is counted
 * in the outermost script, which also holds the values' memory budget and decides when a stop
 * request ends.
 */
#include "report/script/sc_iinterpreter.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/core/DataModule.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Frame.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringUtils.h"
#include "report/script/detail/ValueLimits.h"
#include "report/script/sc_icallframe.h"
#include "report/script/sc_isysfunctions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace script {

namespace {

struct RegisteredModule {
    int rank;
    TscRTTIModuleFactory factory;
};

// Sorted by rank, and read by a script only while AddRTTI fills it. Later changes do not reach a
// script that already has its modules.
std::vector<RegisteredModule> modules;

const classes::TTypeInfo& GetUnitEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(TscScript*, const std::string&, std::string&)>("TscGetUnitEvent");
    return type;
}

const classes::TTypeInfo& RunLineEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(TscScript*, const std::string&, const std::string&)>("TscRunLineEvent");
    return type;
}

const classes::TTypeInfo& GetVariableValueEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<rtl::Variant(const std::string&, TscVarType, const rtl::Variant&)>("TscGetVariableValueEvent");
    return type;
}

bool IsModule(const classes::TObject* item)
{
    return dynamic_cast<const TscRTTIModule*>(item) != nullptr;
}

// Both tests are needed: a module object is no variable and so carries no owner tag, while the
// variables it registered are known by their tag alone.
bool IsModuleItem(const classes::TObject* item)
{
    const auto* variable = dynamic_cast<const TscCustomVariable*>(item);
    return IsModule(item) || (variable && variable->OwnerTag() == ModuleOwnerTag);
}

}  // namespace

void RegisterRTTIModule(int rank, TscRTTIModuleFactory factory)
{
    // Finds the first entry of a higher rank, so equal ranks stay in order of registration: with
    // ranks 0, 1, 1, 3 a new 1 goes in just before the 3.
    auto at = std::upper_bound(modules.begin(), modules.end(), rank,
                               [](int r, const RegisteredModule& m) { return r < m.rank; });
    modules.insert(at, RegisteredModule{rank, std::move(factory)});
}

void UnregisterRTTIModules(int rank)
{
    std::erase_if(modules, [rank](const RegisteredModule& module) { return module.rank == rank; });
}

void detail::StartRTTIModules()
{
    // Emptied first, so that a second start does not register the system module twice.
    modules.clear();
    RegisterRTTIModule(mrSystem, [](TscScript& script) { return std::make_unique<TscSysFunctions>(script); });
}

void detail::EndRTTIModules()
{
    modules.clear();
}

TscScript::TscScript(classes::TComponent* owner)
    : classes::TComponent(owner), lines_(std::make_unique<rtl::TStringList>()),
      mainBlock_(std::make_unique<TscStatement>(this, std::string(), std::string()))
{
    unitFolders_.Add("");
}

TscScript::~TscScript()
{
    // Clear spares the modules and what they registered, so RemoveRTTI has to follow to take those
    // out.
    Clear();
    RemoveRTTI();
    // A program that had this script as its listener looks again.
    detail::lineHandlersGeneration.fetch_add(1, std::memory_order_relaxed);
}

const classes::TClassInfo& TscScript::StaticClass()
{
    using S = TscScript;
    // OnRunLine goes through its setter, since a handler set by reflection must also advance the
    // generation that cached listeners are checked against.
    static const classes::TClassInfo info("TscScript", &classes::TComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<S>(c)
            .Property("Lines", &S::LinesList)
            .Property("SyntaxType", &S::SyntaxType, &S::SetSyntaxType)
            .Property("OnGetILUnit", GetUnitEventType(), &S::OnGetILUnit)
            .Property("OnGetUnit", GetUnitEventType(), &S::OnGetUnit)
            .Property("OnRunLine", RunLineEventType(), &S::OnRunLine, &S::SetOnRunLine)
            .Property("OnGetVarValue", GetVariableValueEventType(), &S::OnGetVarValue);
    });
    return info;
}

void TscScript::Add(const std::string& name, std::unique_ptr<classes::TObject> item)
{
    // Items of other kinds, such as the modules themselves, go into the table untagged.
    if (auto* variable = dynamic_cast<TscCustomVariable*>(item.get()))
        variable->SetOwnerTag(currentOwner_);
    table_.Add(name, item.release(), true);
}

void TscScript::AddReference(const std::string& name, TscCustomVariable* item)
{
    item->SetOwnerTag(currentOwner_);
    table_.Add(name, item, false);
}

TscCustomVariable* TscScript::FindLocal(const std::string& name) const
{
    // Also null when the name belongs to an entry that is no variable.
    return dynamic_cast<TscCustomVariable*>(table_.Find(name));
}

TscCustomVariable* TscScript::Find(const std::string& name) const
{
    // The nearest script wins, so a procedure's local item hides one of the same name in its
    // parent.
    for (const TscScript* script = this; script; script = script->parentScript_)
        if (TscCustomVariable* item = script->FindLocal(name))
            return item;
    return nullptr;
}

// The search stops at the first item of that name: a nearer item that is no class gives null, even
// if a parent has a class so named.
TscClassVariable* TscScript::FindClassVariable(const std::string& name) const
{
    return dynamic_cast<TscClassVariable*>(Find(name));
}

void TscScript::Clear()
{
    // Module items stay and modulesAdded_ is left alone, so a script can be cleared and compiled
    // again without another AddRTTI.
    table_.RemoveIf([](const classes::TObject* item) { return !IsModuleItem(item); });
    mainBlock_->Clear();
    codeLines_.Clear();
    errorPlace_.clear();
    errorText_.clear();
    errorUnitName_.clear();
}

// The main block goes along with the items, so the script must be compiled again before Execute
// has statements to run. Unlike Clear, it keeps the recorded compile error.
void TscScript::ClearItems(TscOwnerTag owner)
{
    RemoveItems(owner);
    mainBlock_->Clear();
    codeLines_.Clear();
}

void TscScript::RemoveItems(TscOwnerTag owner)
{
    // A null owner matches the variables added while no owner was set. Entries that are no
    // variables are never matched.
    table_.RemoveIf([owner](const classes::TObject* item) {
        const auto* variable = dynamic_cast<const TscCustomVariable*>(item);
        return variable && variable->OwnerTag() == owner;
    });
}

void TscScript::AddRTTI()
{
    if (modulesAdded_)
        return;
    // Set before the factories run, because a module registers its vocabulary in its constructor
    // and Add reads the tag at that moment.
    currentOwner_ = ModuleOwnerTag;
    try {
        for (const RegisteredModule& module : modules) {
            std::unique_ptr<TscRTTIModule> made = module.factory(*this);
            modules_.push_back(made.get());
            Add("", std::move(made));
        }
    } catch (...) {
        // A module that failed leaves none of the vocabulary behind.
        currentOwner_ = nullptr;
        // RemoveRTTI returns at once unless this is set. It clears the flag again, so a later
        // AddRTTI can start afresh.
        modulesAdded_ = true;
        RemoveRTTI();
        throw;
    }
    // The tag becomes null, not what it was before: a caller with an owner of its own must set it
    // again after this.
    currentOwner_ = nullptr;
    modulesAdded_ = true;
}

void TscScript::RemoveRTTI()
{
    if (!modulesAdded_)
        return;
    // Emptied before the table frees the modules, so CheckFree cannot reach one that is gone.
    modules_.clear();
    table_.RemoveIf(IsModuleItem);
    modulesAdded_ = false;
}

void TscScript::CheckFree(const TscInstance& instance) const
{
    // The first module that raises ends the walk, and its exception reaches the caller.
    for (const TscRTTIModule* module : modules_)
        module->CheckFree(instance);
}

TscVarType TscScript::TypeCodeOf(const std::string& typeName) const
{
    return ScriptTypeOf(typeName, this);
}

TscClassVariable* TscScript::AddClass(const classes::TClassInfo& objectClass, const std::string& ancestorName)
{
    // Parents are searched too, so a class known to a parent is not registered again here.
    if (Find(objectClass.Name()))
        return nullptr;
    TscClassVariable* cls =
        AddItem(objectClass.Name(), std::make_unique<TscClassVariable>(objectClass, ancestorName, this));
    // The ancestor is looked up only now, so it must be registered, with its default property,
    // before its descendants.
    if (TscClassVariable* ancestor = FindClassVariable(ancestorName); ancestor && ancestor->DefaultProperty())
        cls->InheritDefaultProperty();
    return cls;
}

TscCustomVariable* TscScript::AddConst(const std::string& name, const std::string& typeName, const rtl::Variant& value)
{
    // An existing item is returned as it is, whatever its kind, and the new value is dropped.
    if (TscCustomVariable* existing = Find(name))
        return existing;
    auto constant = std::make_unique<TscVariable>(name, TypeCodeOf(typeName), typeName);
    constant->AssignValue(value);
    constant->SetReadOnly(true);
    return AddItem(name, std::move(constant));
}

// Adds the type under its own name, then a read-only item for each listed name. The names "a,b,c"
// get 0, 1, 2, or 1, 2, 4 as a set. Place 31 is the first to need 64 bits: 2147483648 is past the
// 32-bit range.
void TscScript::AddEnumValues(const std::string& typeName, const std::string& names, bool asSet)
{
    AddItem(typeName, std::make_unique<TscVariable>(typeName, fvtEnum, typeName));
    rtl::TStringList list;
    list.SetCommaText(names);
    for (int i = 0; i < list.Count(); ++i) {
        const std::string name = rtl::Trim(list.Strings(i));
        auto value = std::make_unique<TscVariable>(name, fvtEnum, typeName);
        // A set element is its bit in the set's integer form, 2 to the power of its place; past the bits
        // of an integer, the same power as a float, which holds it exactly.
        if (!asSet)
            value->AssignValue(std::int32_t(i));
        else if (i < 31)
            value->AssignValue(std::int32_t(1) << i);
        else if (i < 63)
            value->AssignValue(std::int64_t(1) << i);
        else
            value->AssignValue(std::ldexp(1.0, i));
        value->SetReadOnly(true);
        AddItem(name, std::move(value));
    }
}

void TscScript::AddEnum(const std::string& typeName, const std::string& names)
{
    AddEnumValues(typeName, names, false);
}

void TscScript::AddEnumSet(const std::string& typeName, const std::string& names)
{
    AddEnumValues(typeName, names, true);
}

void TscScript::AddForm(classes::TComponent* form)
{
    // A class found already is used again, so a second form of the same class adds its components
    // to the same class item.
    TscClassVariable* cls = FindClassVariable(form->ClassName());
    if (!cls) {
        const char* ancestor = dynamic_cast<gui::TCustomForm*>(form)    ? "TForm"
                               : dynamic_cast<gui::TDataModule*>(form) ? "TDataModule"
                               : dynamic_cast<gui::TFrame*>(form)      ? "TFrame"
                                                                       : nullptr;
        if (!ancestor)
            return;
        cls = AddClass(form->ClassType(), ancestor);
        // A name taken by another kind of item leaves no class to add to.
        if (!cls)
            return;
    }
    for (int i = 0; i < form->ComponentCount(); ++i)
        cls->AddComponent(form->Components(i));
    AddObject(form->Name(), form);
}

void TscScript::AddComponent(classes::TComponent* form)
{
    AddForm(form);
}

TscMethodHelper* TscScript::AddMethodHelper(std::unique_ptr<TscMethodHelper> method, const std::string& category,
                                            const std::string& description)
{
    method->SetCategory(category);
    method->SetDescription(description.empty() ? method->Name() : description);
    // Copied out first, because the next line gives the method away and its name could not be read
    // through the moved pointer.
    const std::string name = method->Name();
    return AddItem(name, std::move(method));
}

TscMethodHelper* TscScript::AddMethod(const std::string& syntax, TscCallerHandler handler, const std::string& category,
                                      const std::string& description)
{
    return AddMethodHelper(std::make_unique<TscMethodHelper>(syntax, this, nullptr, handler), category, description);
}

TscMethodHelper* TscScript::AddMethod(const std::string& syntax, TscMethodHandler handler, const std::string& category,
                                      const std::string& description)
{
    return AddMethodHelper(std::make_unique<TscMethodHelper>(syntax, this, nullptr, handler), category, description);
}

TscCustomVariable* TscScript::AddObject(const std::string& name, classes::TObject* object)
{
    // A null object is still registered, under the type TObject.
    return AddVariable(name, object ? object->ClassName() : std::string("TObject"), RecordObject(object));
}

TscCustomVariable* TscScript::AddVariable(const std::string& name, const std::string& typeName, const rtl::Variant& value)
{
    // The value passed is not assigned to an existing item; SetVariable does that.
    if (TscCustomVariable* existing = Find(name))
        return existing;
    auto variable = std::make_unique<TscVariable>(name, TypeCodeOf(typeName), typeName);
    variable->AssignValue(value);
    // The handler is copied now, so OnGetVarValue must be set before the variable is added.
    variable->SetValueHook(OnGetVarValue);
    return AddItem(name, std::move(variable));
}

TscCustomVariable* TscScript::AddType(const std::string& typeName, TscVarType typeCode)
{
    if (TscCustomVariable* existing = Find(typeName))
        return existing;
    return AddItem(typeName, std::make_unique<TscTypeVariable>(typeName, typeCode, std::string()));
}

void TscScript::SetVariable(const std::string& name, const rtl::Variant& value)
{
    // The item may belong to a parent, whose value then changes. Only a name found nowhere becomes
    // a new variable, in this script.
    if (TscCustomVariable* item = Find(name))
        item->AssignValue(value);
    else
        AddVariable(name, "Variant", value);
}

bool TscScript::Compile()
{
    // A request made while nothing ran stops nothing.
    if (Outermost().hostRuns_ == 0)
        Outermost().LetStopGo();
    errorText_.clear();
    bool built = false;
    {
        TscILParser parser(*this);
        parser.SelectLanguage(syntaxType_);
        built = parser.ParseSource(lines_->Text()) && parser.BuildProgram();
    }
    // A build that succeeded still counts as failed if an error text was recorded or a stop was
    // requested. The error place is then kept for the host to read.
    if (!built || !errorText_.empty() || TerminateRequested())
        return false;
    errorPlace_.clear();
    return true;
}

TscScript::HostRun::HostRun(TscScript& script) : outermost_(script.Outermost()), metered_(outermost_.ValueMeter())
{
    // A request made while nothing ran stops nothing.
    if (outermost_.hostRuns_++ == 0)
        outermost_.LetStopGo();
}

TscScript::HostRun::~HostRun()
{
    // Only the outermost run lets a stop go. If Execute raises the count to 1 and a handler's
    // CallFunction to 2, a stop asked inside survives the drop to 1 and is cleared at 0.
    if (--outermost_.hostRuns_ == 0)
        outermost_.LetStopGo();
}

TscScript& TscScript::Outermost()
{
    TscScript* script = this;
    while (script->parentScript_)
        script = script->parentScript_;
    return *script;
}

rtl::VariantMeter& TscScript::ValueMeter()
{
    // HostRun asks the outermost script for this, so nested runs and procedures' programs draw on
    // one budget.
    if (!valueMeter_)
        valueMeter_ = rtl::MakeVariantMeter(detail::MaxScriptBytes);
    return *valueMeter_;
}

void TscScript::LetStopGo()
{
    // Without a recorded request the walk over all the programs is skipped.
    if (!stopRequested_.exchange(false, std::memory_order_acq_rel))
        return;
    ForEachProgram([](TscScript& program) {
        program.stopAsked_.store(false, std::memory_order_relaxed);
        program.runFlags_ &= std::uint8_t(~(ExitFlag | TerminateFlag));
    });
}

void TscScript::Execute()
{
    const HostRun run(*this);
    ResetRun(true);
    isMain_ = true;
    // Declared after the host run, so the flags are reset before that run ends, also when a
    // statement throws.
    const rtl::ScopeExit reset([this] { ResetRun(false); });
    mainBlock_->Execute();
}

namespace {

// The elements a call uses: as many as both the array and the parameter list have.
int ArgumentCount(const TscProcVariable& proc, const rtl::Variant& params)
{
    if (!rtl::VarIsArray(params) || rtl::VarArrayDimCount(params) != 1)
        return 0;
    // An array with bounds 1 to 5 has 5 elements; for a procedure of 3 parameters the clamp gives
    // 3. An empty array with bounds 0 to -1 gives 0.
    const int elements = rtl::VarArrayHighBound(params, 1) - rtl::VarArrayLowBound(params, 1) + 1;
    return std::clamp(elements, 0, proc.Count());
}

}  // namespace

void TscScript::AssignArguments(TscProcVariable& proc, const rtl::Variant& params)
{
    const int count = ArgumentCount(proc, params);
    const int low = count ? rtl::VarArrayLowBound(params, 1) : 0;
    // Elements are addressed from the array's own low bound, which need not be 0.
    for (int i = 0; i < count; ++i)
        proc.Params(i)->AssignValue(params.GetElement({low + i}));
}

rtl::Variant TscScript::CallFunction(const std::string& name, const rtl::Variant& params)
{
    auto* proc = dynamic_cast<TscProcVariable*>(FindLocal(name));
    if (!proc)
        return rtl::Variant::Null();
    const HostRun run(*this);
    // The host may call back into a procedure that is running: its locals are kept for it.
    TscCallFrame frame(*proc);
    AssignArguments(*proc, params);
    return proc->EvaluateValue();
}

rtl::Variant TscScript::CallFunctionVar(const std::string& name, rtl::Variant& params)
{
    auto* proc = dynamic_cast<TscProcVariable*>(FindLocal(name));
    if (!proc)
        return rtl::Variant::Null();
    const HostRun run(*this);
    TscCallFrame frame(*proc);
    AssignArguments(*proc, params);
    rtl::Variant result = proc->EvaluateValue();
    const int count = ArgumentCount(*proc, params);
    const int low = count ? rtl::VarArrayLowBound(params, 1) : 0;
    // The frame is still alive here, so the parameters hold what this call left in them. If the
    // call throws, the array is not written.
    for (int i = 0; i < count; ++i)
        params.SetElement({low + i}, proc->Params(i)->EvaluateValue());
    return result;
}

void TscScript::Terminate()
{
    // Only atomics are written here: the thread that runs the script may be another, and it alone
    // walks the table and sets the run's flags, when it looks. The count goes up last, so a thread that
    // sees it finds the request.
    stopAsked_.store(true, std::memory_order_relaxed);
    Outermost().stopRequested_.store(true, std::memory_order_relaxed);
    detail::stopRequests.fetch_add(1, std::memory_order_release);
}

void TscScript::TakeNewStopRequests()
{
    // Read before the flags are looked at: a request that arrives during the walk raises the count
    // past this value, and the next look walks again. Read afterwards, it could mark such a
    // request as seen.
    const std::uint64_t seen = detail::stopRequests.load(std::memory_order_acquire);
    for (TscScript* script = this; script; script = script->parentScript_)
        if (script->stopAsked_.exchange(false, std::memory_order_acq_rel))
            script->StopEveryProgram();
    stopRequestsSeen_ = seen;
}

void TscScript::StopEveryProgram()
{
    ForEachProgram([](TscScript& program) { program.runFlags_ |= ExitFlag | TerminateFlag; });
}

void TscScript::ForEachProgram(const std::function<void(TscScript&)>& action)
{
    // The recursion goes through procedures nested in procedures, at any depth.
    action(*this);
    for (int i = 0; i < Count(); ++i)
        if (auto* proc = dynamic_cast<TscProcVariable*>(Items(i)))
            proc->Program().ForEachProgram(action);
}

void TscScript::NoteRunError(std::exception_ptr error, const TscStatement& statement) noexcept
{
    // Enclosing blocks report the same error again as it passes outwards. Ignoring those reports
    // keeps the innermost place.
    if (error == runError_)
        return;
    try {
        // The place is copied first because that may throw; the error is recorded only once its
        // place stands.
        runErrorPlace_ = statement.SourcePos();
        runError_ = std::move(error);
    } catch (...) {
        // Without room for the place the error goes on without it.
        runError_ = nullptr;
        runErrorPlace_.clear();
    }
}

void TscScript::RunLine(const std::string& unitName, const std::string& sourcePos)
{
    // Counted here and not in TellLineHandler, so looks from long host functions and from a
    // compile do not count as lines run.
    ++linesRun_;
    TellLineHandler(unitName, sourcePos);
}

bool TscScript::LookForStop()
{
    static const std::string noPlace;
    // The handler is told before the flags are read, so a Terminate it calls takes effect in this
    // same look.
    TellLineHandler(noPlace, noPlace);
    for (TscScript* script = this; script; script = script->parentScript_)
        if (script->TerminateRequested())
            return true;
    return false;
}

void TscScript::TellLineHandler(const std::string& unitName, const std::string& place)
{
    if (const TscScript* listener = LineListener())
        listener->onRunLine_(this, unitName, place);
}

void TscScript::SetOnRunLine(TscRunLineEvent handler)
{
    onRunLine_ = handler;
    // Programs below this one may have cached another listener, or none; the new generation makes
    // them search again.
    detail::lineHandlersGeneration.fetch_add(1, std::memory_order_relaxed);
}

void TscScript::SetParentScript(TscScript* parent)
{
    parentScript_ = parent;
    detail::lineHandlersGeneration.fetch_add(1, std::memory_order_relaxed);
}

bool TscScript::CompileStopped(const std::string& unitName, const std::string& place)
{
    TellLineHandler(unitName, place);
    return TerminateRequested();
}

void TscScript::AddCodeLine(const std::string& unitName, const std::string& sourcePos)
{
    // Keeps what stands before the colon: "12:5" gives "12". Without a colon the whole text is
    // taken.
    codeLines_.Add(unitName, std::string_view(sourcePos).substr(0, sourcePos.find(':')));
}

// True means that a handler was asked, not that it found the unit. Without a handler unitText
// stays untouched.
bool TscScript::GetUnit(const std::string& unitName, std::string& unitText)
{
    if (!OnGetUnit)
        return false;
    OnGetUnit(this, unitName, unitText);
    return true;
}

}  // namespace script

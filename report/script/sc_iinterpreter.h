#pragma once
// The script component: one script program with its table of named items, its source lines, its
// compiled main block and its execution state; and the process-wide registry of binding modules that
// fill a script's table with the host vocabulary.

#include "platform/classes/Component.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/VariantMeter.h"
#include "report/script/detail/CodeLines.h"
#include "report/script/detail/ItemTable.h"
#include "report/script/detail/NativeStack.h"
#include "report/script/sc_iilparser.h"
#include "report/script/sc_imembers.h"
#include "report/script/sc_istatement.h"
#include "report/script/sc_ivariables.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace script {

class TscScript;

namespace detail {
// Counts the stop requests made of any script, on any thread: a program that saw the count change looks
// for a request made of itself or of the scripts above it.
inline std::atomic<std::uint64_t> stopRequests{0};
}  // namespace detail

using TscGetUnitEvent = rtl::Method<void(TscScript* sender, const std::string& unitName, std::string& unitText)>;
using TscRunLineEvent = rtl::Method<void(TscScript* sender, const std::string& unitName, const std::string& sourcePos)>;

// A binding module: its constructor registers its vocabulary in the script.
class TscRTTIModule : public classes::TObject {
public:
    explicit TscRTTIModule(TscScript& script) : script_(script) {}
    TscScript& Script() const { return script_; }
    // Asked before the script frees an object: a module whose object may not go now raises.
    virtual void CheckFree(const TscInstance&) const {}

private:
    TscScript& script_;
};

using TscRTTIModuleFactory = std::function<std::unique_ptr<TscRTTIModule>(TscScript& script)>;
// The ranks of the library's modules: every script instantiates them in this order, whatever order the
// libraries start in.
enum TscModuleRank { mrSystem = 0, mrClasses = 1, mrGraphics = 2, mrForms = 3, mrReport = 4, mrDialogs = 5, mrIni = 6 };
// After the modules of lower rank and those of the same rank registered before.
void RegisterRTTIModule(int rank, TscRTTIModuleFactory factory);
// Takes the modules of that rank out of the registry: scripts made afterwards lack their vocabulary.
void UnregisterRTTIModules(int rank);

class TscScript : public classes::TComponent, public IscParserScript {
public:
    explicit TscScript(classes::TComponent* owner);
    ~TscScript() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Item table.
    // A named item gets CurrentOwner as its owner tag.
    void Add(const std::string& name, std::unique_ptr<classes::TObject> item);
    template <class T>
    T* AddItem(const std::string& name, std::unique_ptr<T> item)
    {
        T* raw = item.get();
        Add(name, std::unique_ptr<classes::TObject>(std::move(item)));
        return raw;
    }
    // An entry the script does not own (a procedure's parameter, owned by the procedure).
    void AddReference(const std::string& name, TscCustomVariable* item);
    int Count() const { return table_.Count(); }
    classes::TObject* Items(int index) const { return table_.Items(index); }
    // Takes the entry holding item out without freeing it.
    void Remove(const classes::TObject* item) { table_.Remove(item); }
    TscCustomVariable* FindLocal(const std::string& name) const;
    TscCustomVariable* Find(const std::string& name) const;
    TscClassVariable* FindClassVariable(const std::string& name) const;
    void Clear();
    void ClearItems(TscOwnerTag owner);
    void RemoveItems(TscOwnerTag owner);
    void AddRTTI();
    void RemoveRTTI();
    // Every module of the script may refuse to let the object go (TscRTTIModule::CheckFree).
    void CheckFree(const TscInstance& instance) const;

    // Registration, overridable in this order.
    // Null, adding nothing, when the class name is found already.
    virtual TscClassVariable* AddClass(const classes::TClassInfo& objectClass, const std::string& ancestorName);
    virtual TscCustomVariable* AddConst(const std::string& name, const std::string& typeName, const rtl::Variant& value);
    virtual void AddEnum(const std::string& typeName, const std::string& names);
    virtual void AddEnumSet(const std::string& typeName, const std::string& names);
    // A form, data module or frame: its class, its owned components as members, and the object.
    // Any other component whose class is not registered adds nothing.
    virtual void AddForm(classes::TComponent* form);
    virtual void AddComponent(classes::TComponent* form);
    virtual TscMethodHelper* AddMethod(const std::string& syntax, TscCallerHandler handler,
                                       const std::string& category = "", const std::string& description = "");
    virtual TscMethodHelper* AddMethod(const std::string& syntax, TscMethodHandler handler,
                                       const std::string& category = "", const std::string& description = "");
    virtual TscCustomVariable* AddObject(const std::string& name, classes::TObject* object);
    virtual TscCustomVariable* AddVariable(const std::string& name, const std::string& typeName, const rtl::Variant& value);
    virtual TscCustomVariable* AddType(const std::string& typeName, TscVarType typeCode);
    void SetVariable(const std::string& name, const rtl::Variant& value);
    // The type code of the item of that name up the parents; Class when none.
    TscVarType TypeCodeOf(const std::string& typeName) const;

    // Compilation and execution.
    // False as well when Terminate stopped it, without an error (TerminateRequested stays set until
    // the next run).
    bool Compile();
    void Execute();
    // Runs a procedure of this script (not its parents) with params (a Variant array) in its parameters;
    // Null for a name that is no procedure here. Elements past the parameter list are not used.
    rtl::Variant CallFunction(const std::string& name, const rtl::Variant& params);
    // As CallFunction, then the parameters' values go back into the elements they came from.
    rtl::Variant CallFunctionVar(const std::string& name, rtl::Variant& params);
    // Stops this program and every procedure's local program at the next statement. Any thread may
    // ask: the request is kept apart from the run's own flags and the running thread takes it up at
    // its next look (TerminateRequested, BlockEnds), so it is never lost to a flag the run writes.
    void Terminate();
    void RunLine(const std::string& unitName, const std::string& sourcePos);
    // A host function of this script that works long for the statement that called it (a walk over a
    // long text) looks now and then, as statements do: the line handler hears this script with no place
    // (the statement told its own before), so a host takes its user's Cancel there as well. True when
    // the run is to stop, by a request made of this script or one above it: the function ends its work
    // at once.
    bool LookForStop();
    // Where the run error under way (or the last one) arose, as compile errors give their place:
    // "line:column" of the innermost statement it left; "" for an error that left no statement.
    // Recorded in the outermost script.
    std::string RunErrorPlace(const std::exception_ptr& error) const { return error == runError_ ? runErrorPlace_ : ""; }
    void NoteRunError(std::exception_ptr error, const TscStatement& statement) noexcept;
    // How many times statements of this program told a line handler that they run.
    std::uint64_t LinesRun() const { return linesRun_; }
    void AddCodeLine(const std::string& unitName, const std::string& sourcePos);

    // State.
    TscOwnerTag CurrentOwner() const { return currentOwner_; }
    void SetCurrentOwner(TscOwnerTag owner) { currentOwner_ = owner; }
    bool BreakPending() const { return (runFlags_ & BreakFlag) != 0; }
    void SetBreakPending(bool pending) { SetRunFlag(BreakFlag, pending); }
    bool ContinuePending() const { return (runFlags_ & ContinueFlag) != 0; }
    void SetContinuePending(bool pending) { SetRunFlag(ContinueFlag, pending); }
    bool ExitPending() const { return (runFlags_ & ExitFlag) != 0; }
    void SetExitPending(bool pending) { SetRunFlag(ExitFlag, pending); }
    bool TerminateRequested()
    {
        TakeStopRequests();
        return (runFlags_ & TerminateFlag) != 0;
    }
    bool ScriptBusy() const { return (runFlags_ & BusyFlag) != 0; }
    void SetScriptBusy(bool busy) { SetRunFlag(BusyFlag, busy); }
    // Break, continue or exit is pending, or the program terminates: the running blocks end.
    bool BlockEnds()
    {
        TakeStopRequests();
        return runFlags_ & (BreakFlag | ContinueFlag | ExitFlag | TerminateFlag);
    }
    // A run starts and ends with break, continue, exit and terminate cleared, busy or not as said.
    void ResetRun(bool busy) { runFlags_ = busy ? BusyFlag : 0; }
    // An activation of the procedure whose local program this is starts, busy with nothing pending;
    // when the returned guard goes, the caller's flags come back (a recursion's caller is an
    // activation of the same program). A stop request stays through both: it ends the whole run.
    [[nodiscard]] auto Activation()
    {
        const std::uint8_t caller = runFlags_;
        runFlags_ = std::uint8_t(BusyFlag | StopOf(caller));
        return rtl::ScopeExit([this, caller] { runFlags_ = std::uint8_t(caller | StopOf(runFlags_)); });
    }
    bool IsMain() const { return isMain_; }
    void SetIsMain(bool isMain) { isMain_ = isMain; }
    TscScript* ParentScript() const { return parentScript_; }
    void SetParentScript(TscScript* parent);
    // The local program of the script procedure running now, recorded in the main script.
    TscScript* RunningProgram() const { return runningProgram_; }
    void SetRunningProgram(TscScript* program) { runningProgram_ = program; }
    bool ModulesAdded() const { return modulesAdded_; }
    TscStatement& MainBlock() const { return *mainBlock_; }
    rtl::TStringList& Lines() const { return *lines_; }
    void SetLines(const rtl::TStrings& lines) { lines_->Assign(lines); }
    const std::string& SyntaxType() const { return syntaxType_; }
    void SetSyntaxType(const std::string& name) { syntaxType_ = name; }
    // One "unit=3,5," line per unit; the main text's unit name is empty.
    const rtl::TStringList& CodeLines() const { return codeLines_.List(); }
    rtl::TStringList& UnitFoldersList() { return unitFolders_; }
    bool LateClassBinding() const { return lateClassBinding_; }
    void SetLateClassBinding(bool late) { lateClassBinding_ = late; }
    void SetHighCharNames(bool high) { highCharNames_ = high; }

    TscGetUnitEvent OnGetILUnit;
    TscGetUnitEvent OnGetUnit;
    // Told before each statement runs, now and then while a compile reads and builds the text (with
    // the place it reached), and while a host function works long (LookForStop): a handler may call
    // Terminate to stop any of them. A program without one is heard by the nearest parent that has one.
    const TscRunLineEvent& OnRunLine() const { return onRunLine_; }
    void SetOnRunLine(TscRunLineEvent handler);
    // The script whose handler hears this program's lines (itself or the nearest parent with one),
    // or null. Every statement asks: the answer is kept until a handler or a parent changes anywhere.
    inline const TscScript* LineListener() const;
    // Copied into every variable AddVariable makes.
    TscGetVariableValueEvent OnGetVarValue;

    // The parser's view.
    std::string ErrorText() const override { return errorText_; }
    void SetErrorText(const std::string& text) override { errorText_ = text; }
    std::string ErrorPlace() const override { return errorPlace_; }
    void SetErrorPlace(const std::string& place) override { errorPlace_ = place; }
    std::string ErrorUnitName() const override { return errorUnitName_; }
    void SetErrorUnitName(const std::string& name) override { errorUnitName_ = name; }
    bool HighCharNames() const override { return highCharNames_; }
    const rtl::TStrings& UnitFolders() const override { return unitFolders_; }
    bool GetUnit(const std::string& unitName, std::string& unitText) override;
    // The line handler hears of the compile too, so a host that stops a long run stops a long compile.
    bool CompileStopped(const std::string& unitName, const std::string& place) override;

private:
    // A call records its local program as the running scope.
    friend class TscProcVariable;

    rtl::TStrings* LinesList() const { return lines_.get(); }
    TscMethodHelper* AddMethodHelper(std::unique_ptr<TscMethodHelper> method, const std::string& category,
                                     const std::string& description);
    void AddEnumValues(const std::string& typeName, const std::string& names, bool asSet);
    void AssignArguments(TscProcVariable& proc, const rtl::Variant& params);

    enum RunFlag : std::uint8_t { BreakFlag = 1, ContinueFlag = 2, ExitFlag = 4, TerminateFlag = 8, BusyFlag = 16 };
    void SetRunFlag(RunFlag flag, bool on) { runFlags_ = std::uint8_t(on ? runFlags_ | flag : runFlags_ & ~flag); }
    // The flags a stop request set, when one is in flags.
    static std::uint8_t StopOf(std::uint8_t flags) { return (flags & TerminateFlag) ? ExitFlag | TerminateFlag : 0; }
    // A run the host starts (Execute, CallFunction, a procedure an event calls), counted in the
    // outermost script: the runs nest, and the outermost one's start and end let a stop request go in
    // every program. The script's values take their memory from the outermost script's budget while
    // it runs.
    class HostRun {
    public:
        explicit HostRun(TscScript& script);
        ~HostRun();
        HostRun(const HostRun&) = delete;
        HostRun& operator=(const HostRun&) = delete;

    private:
        TscScript& outermost_;
        rtl::ScopedVariantMeter metered_;
    };
    TscScript& Outermost();
    rtl::VariantMeter& ValueMeter();
    void LetStopGo();
    // A stop request made since this program last looked: asked at every statement, so it costs one
    // comparison, made inline, while none was made anywhere.
    void TakeStopRequests()
    {
        if (detail::stopRequests.load(std::memory_order_relaxed) != stopRequestsSeen_) [[unlikely]]
            TakeNewStopRequests();
    }
    // The requests made of this program or the scripts above it stop them as Terminate says.
    void TakeNewStopRequests();
    void StopEveryProgram();
    // The nearest OnRunLine handler up the parents, told that the place is reached.
    void TellLineHandler(const std::string& unitName, const std::string& place);
    TscRunLineEvent onRunLine_;
    // What LineListener found, and in which generation of the handlers.
    mutable const TscScript* listener_ = nullptr;
    mutable std::uint64_t listenerFoundIn_ = 0;
    // This program, then the local program of every procedure in its table, and theirs.
    void ForEachProgram(const std::function<void(TscScript&)>& action);

    TscOwnerTag currentOwner_ = nullptr;
    // One byte: every statement asks for several of them at once, and every call sets and clears
    // them together.
    std::uint8_t runFlags_ = 0;
    std::uint64_t linesRun_ = 0;
    int hostRuns_ = 0;
    // The error whose place is recorded, kept to tell it from a later one.
    std::exception_ptr runError_;
    std::string runErrorPlace_;
    // Terminate was asked since the outermost host run started (kept in the outermost script): the
    // flags or requests of its programs are cleared when a run starts or ends.
    std::atomic<bool> stopRequested_{false};
    // Terminate was asked of this script and no run took the request up yet. It and stopRequested_ are
    // all another thread writes.
    std::atomic<bool> stopAsked_{false};
    // The count of requests made anywhere when this program last looked for one.
    std::uint64_t stopRequestsSeen_ = 0;
    // The budget of the values the runs make, made at the first run.
    rtl::OwnedVariantMeter valueMeter_;
    std::string errorText_;
    std::string errorPlace_;
    std::string errorUnitName_;
    bool highCharNames_ = false;
    detail::ItemTable table_;
    std::unique_ptr<rtl::TStringList> lines_;
    bool isMain_ = false;
    TscScript* parentScript_ = nullptr;
    TscScript* runningProgram_ = nullptr;
    bool modulesAdded_ = false;
    // The modules AddRTTI made, in the table's keeping.
    std::vector<const TscRTTIModule*> modules_;
    std::unique_ptr<TscStatement> mainBlock_;
    std::string syntaxType_ = "ZododuVudizu";
    detail::CodeLines codeLines_;
    rtl::TStringList unitFolders_;
    bool lateClassBinding_ = false;
};

namespace detail {
// The module registry's lifetime: initialize() makes it with the system module, finalize() empties it.
void StartRTTIModules();
void EndRTTIModules();
// Changes whenever a line handler or a script's parent changes, or a script goes: a listener found
// in an older generation is looked for again.
inline std::atomic<std::uint64_t> lineHandlersGeneration{1};
}  // namespace detail

inline const TscScript* TscScript::LineListener() const
{
    const std::uint64_t generation = detail::lineHandlersGeneration.load(std::memory_order_relaxed);
    if (listenerFoundIn_ != generation) [[unlikely]] {
        listener_ = nullptr;
        for (const TscScript* script = this; script && !listener_; script = script->parentScript_)
            if (script->onRunLine_)
                listener_ = script;
        listenerFoundIn_ = generation;
    }
    return listener_;
}

// Every statement runs this: while no handler or parent changed it costs one comparison, made inline.
inline void TscStatement::NotifyLine()
{
    if (program_->LineListener())
        program_->RunLine(unitName_, sourcePos_);
}

[[gnu::always_inline]] inline void TscStatement::RunBlock()
{
    // Blocks nest inside blocks as deep as the text nests its statements.
    detail::NativeStack::Check();
    TscScript& program = *program_;
    if (program.TerminateRequested())
        return;
    // A compiled block's statements do not change while it runs. After the last one the block ends
    // whatever it set, so only the ones before it are asked.
    const int count = Count();
    int i = 0;
    if (count == 0)
        return;
    try {
        for (;;) {
            static_cast<TscStatement*>(ItemAt(i))->Execute();
            if (++i == count || program.BlockEnds())
                return;
        }
    } catch (const std::bad_alloc&) {
        static_cast<TscStatement*>(ItemAt(i))->OutOfMemory();
    } catch (...) {
        static_cast<TscStatement*>(ItemAt(i))->NoteError();
        throw;
    }
}

}  // namespace script

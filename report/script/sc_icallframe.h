#pragma once
// One script procedure call: its frame, what a running call of the same procedure had in its locals
// kept aside while the new call runs, and the run of the body.

#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Variant.h"
#include "report/script/detail/NativeStack.h"
#include "report/script/sc_istatement.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_ivariables.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace script {

// One call of a script procedure, held on the C++ stack for as long as the call runs. When the
// procedure is running already (a recursion, or a host calling back into the script), the stored
// values of its local program's variables and parameters are set aside as they are (a value hook is
// not asked) and put back, without the conversions of an assignment, when the frame ends or
// RestoreLocals runs, also when an exception leaves the call. The new call starts from the values the
// running one had. A few locals, the usual procedure, need no allocation.
class TscCallFrame {
public:
    explicit TscCallFrame(TscProcVariable& proc)
    {
        if (proc.Executing())
            SaveLocals(proc);
    }
    ~TscCallFrame() { RestoreLocals(); }
    TscCallFrame(const TscCallFrame&) = delete;
    TscCallFrame& operator=(const TscCallFrame&) = delete;

    // Puts the values set aside back into the variables they came from, once.
    void RestoreLocals()
    {
        if (!proc_)
            return;
        if (many_)
            PutBackAny();
        else
            PutBackPlain();
    }

private:
    static constexpr int Few = 6;

    inline void SaveLocals(TscProcVariable& proc);
    inline void PutBackPlain();
    // Any number of locals.
    void SaveAny(TscProcVariable& proc);
    void PutBackAny();

    // The procedure whose locals the values are, in the order of its locals list.
    TscProcVariable* proc_ = nullptr;
    int count_ = 0;
    // A procedure with few locals: their values, constructed only up to count_, so a call that sets
    // nothing aside pays nothing for the room.
    union {
        rtl::Variant few_[Few];
    };
    // Any other procedure's.
    std::unique_ptr<std::vector<rtl::Variant>> many_;
};

inline void TscCallFrame::SaveLocals(TscProcVariable& proc)
{
    const std::vector<TscProcVariable::Local>& locals = proc.Locals();
    const int count = int(locals.size());
    if (count > Few) {
        SaveAny(proc);
        return;
    }
    const TscProcVariable::Local* local = locals.data();
    // Read where the values are stored: setting them aside writes nothing.
    int i = 0;
    try {
        for (; i < count; ++i)
            ::new (static_cast<void*>(&few_[i])) rtl::Variant(*local[i].value);
    } catch (...) {
        // No destructor runs for a frame that failed to form.
        std::destroy_n(few_, i);
        throw;
    }
    count_ = count;
    proc_ = &proc;
}

inline void TscCallFrame::PutBackPlain()
{
    // The locals list only grows while calls run, keeping its order, so value i still belongs to
    // local i; locals added since are left alone.
    const std::vector<TscProcVariable::Local>& locals = proc_->locals_;
    const int restored = std::min(count_, int(locals.size()));
    const TscProcVariable::Local* local = locals.data();
    // Each local gets back exactly what it held when the frame formed, so a read pin taken before
    // then sees no change. A value moved back is left Empty, with nothing to free: only the ones not
    // restored are dropped.
    for (int i = 0; i < restored; ++i)
        *local[i].value = std::move(few_[i]);
    if (restored < count_) [[unlikely]]
        std::destroy(few_ + restored, few_ + count_);
    proc_ = nullptr;
}

inline TscScript* TscProcVariable::MainScript() const
{
    for (TscScript* script = program_.get(); script; script = script->ParentScript())
        if (script->IsMain())
            return script;
    return nullptr;
}

inline rtl::Variant TscProcVariable::Run()
{
    // Raised before the call runs, so a script's try/except can catch it while the stack has room.
    detail::NativeStack::Check();
    const auto executing = rtl::RestoreOnExit(executing_);
    const auto flags = program_->Activation();
    // The running scope is recorded in the main script, when there is one.
    TscScript* const main = MainScript();
    TscScript* noScope = nullptr;
    const auto scope = rtl::RestoreOnExit(main ? main->runningProgram_ : noScope);
    executing_ = true;
    if (isFunction_)
        TargetItem()->ValueSlot() = unassignedResult_;
    if (main)
        main->runningProgram_ = program_.get();
    // The main block is a plain block, run without the dispatch.
    program_->MainBlock().RunBlock();
    return isFunction_ ? TargetItem()->Value() : rtl::Variant::Null();
}

inline const std::vector<TscProcVariable::Local>& TscProcVariable::Locals()
{
    if (localsCounted_ != program_->Count())
        CollectLocals();
    return locals_;
}

}  // namespace script

#pragma once
// One script procedure call: its frame, what a running call of the same procedure had in its locals
// kept aside while the new call runs, and the run of the body.

#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Variant.h"
#include "report/script/detail/NativeStack.h"
#include "report/script/sc_idesignator.h"
#include "report/script/sc_iexpression.h"
#include "report/script/sc_istatement.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_ivariables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace script {

// A Variant is a tag and one field, and its move copies both and leaves the source Empty: the values a
// frame sets aside are moved back by their bytes, as a move would, and never destroyed where they were
// set aside. A Variant of another shape would need a real move there.
static_assert(std::is_standard_layout_v<rtl::Variant> && sizeof(rtl::Variant) == 2 * sizeof(std::int64_t),
              "a Variant moved by its bytes is a tag and one field");

// One call of a script procedure, held on the C++ stack for as long as the call runs. When the
// procedure is running already (a recursion, or a host calling back into the script), the stored
// values of its local program's variables and parameters are set aside as they are (a value hook is
// not asked) and put back, without the conversions of an assignment, when the frame ends or
// RestoreLocals runs, also when an exception leaves the call. The new call starts from the values the
// running one had. A few locals, the usual procedure, need no allocation; every recursive call forms
// a frame, so setting aside and putting back are kept to a copy of each value.
class TscCallFrame {
public:
    // Inline, with all they run: every recursive call forms a frame.
    [[gnu::always_inline]] explicit TscCallFrame(TscProcVariable& proc)
    {
        if (proc.Executing())
            SaveLocals(proc);
    }
    [[gnu::always_inline]] ~TscCallFrame() { RestoreLocals(); }
    TscCallFrame(const TscCallFrame&) = delete;
    TscCallFrame& operator=(const TscCallFrame&) = delete;

    // Puts the values set aside back into the variables they came from, once.
    [[gnu::always_inline]] void RestoreLocals()
    {
        if (proc_)
            PutBack();
    }

private:
    static constexpr int Few = 6;

    [[gnu::always_inline]] inline void SaveLocals(TscProcVariable& proc);
    [[gnu::always_inline]] inline void PutBack();

    // The procedure whose locals the values are, in the order of its locals list.
    TscProcVariable* proc_ = nullptr;
    int count_ = 0;
    // The values, constructed only up to count_: in few_, or in room of the heap for more. A value
    // moved back is left Empty, with nothing to free.
    rtl::Variant* saved_ = nullptr;
    union {
        rtl::Variant few_[Few];
    };
};

inline void TscCallFrame::SaveLocals(TscProcVariable& proc)
{
    const std::vector<TscCustomVariable*>& locals = proc.Locals();
    const int count = int(locals.size());
    rtl::Variant* const saved =
        count <= Few ? few_ : static_cast<rtl::Variant*>(::operator new(sizeof(rtl::Variant) * std::size_t(count)));
    TscCustomVariable* const* local = locals.data();
    // Read where the values are stored: setting them aside writes nothing.
    int i = 0;
    try {
        for (; i < count; ++i)
            ::new (static_cast<void*>(saved + i)) rtl::Variant(local[i]->value_);
    } catch (...) {
        // No destructor runs for a frame that failed to form.
        std::destroy_n(saved, i);
        if (saved != few_)
            ::operator delete(saved);
        throw;
    }
    saved_ = saved;
    count_ = count;
    proc_ = &proc;
}

inline void TscCallFrame::PutBack()
{
    // The locals list only grows while calls run, keeping its order, so value i still belongs to
    // local i; locals added since are left alone.
    const std::vector<TscCustomVariable*>& locals = proc_->locals_;
    const int restored = std::min(count_, int(locals.size()));
    TscCustomVariable* const* local = locals.data();
    rtl::Variant* const saved = saved_;
    // Each local gets back exactly what it held when the frame formed, so a read pin taken before
    // then sees no change.
    for (int i = 0; i < restored; ++i) {
        rtl::Variant& value = local[i]->value_;
        value.~Variant();
        // Moved by its bytes: the value set aside is never destroyed, so it is not left Empty.
        std::memcpy(static_cast<void*>(&value), static_cast<const void*>(saved + i), sizeof(rtl::Variant));
    }
    if (restored < count_) [[unlikely]]
        std::destroy(saved + restored, saved + count_);
    if (saved != few_) [[unlikely]]
        ::operator delete(saved);
    proc_ = nullptr;
}

inline TscScript* TscProcVariable::MainScript() const
{
    for (TscScript* script = program_.get(); script; script = script->ParentScript())
        if (script->IsMain())
            return script;
    return nullptr;
}

[[gnu::always_inline]] inline rtl::Variant TscProcVariable::Run()
{
    // The body's block looks at the native stack before any of the body runs.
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

inline const std::vector<TscCustomVariable*>& TscProcVariable::Locals()
{
    if (localsCounted_ != program_->Count())
        CollectLocals();
    return locals_;
}

inline TscCustomExpression* TscDesignatorItem::ArgAt(int index) const
{
    return static_cast<TscCustomExpression*>(ItemAt(index));
}

inline rtl::Variant TscDesignator::RunCall(TscDesignatorItem& part, TscProcVariable& proc, TscCallFrame& frame,
                                           bool resultWanted)
{
    proc.SetResultWanted(resultWanted);
    rtl::Variant result = proc.Run();
    if (part.ItemKinds().writesBack)
        WriteBackFromFrame(part, proc, frame);
    return result;
}

inline rtl::Variant TscDesignator::Call(TscDesignatorItem& part, TscProcVariable& proc, bool resultWanted)
{
    // The arguments are computed before a running call of the procedure has its locals set aside: an
    // argument may write one of the caller's locals (through a var parameter of a function it calls), and
    // the caller keeps that write. The usual call of one argument reaches its parameter without the
    // general step; both the part and the procedure have that argument.
    if (part.ItemKinds().arguments != 1 || proc.SourceArgs()) [[unlikely]]
        return CallGeneral(part, proc, resultWanted);
    rtl::Variant argument = part.ArgAt(0)->Evaluate();
    TscCallFrame frame(proc);
    proc.ParamAt(0)->Receive(std::move(argument));
    return RunCall(part, proc, frame, resultWanted);
}

}  // namespace script

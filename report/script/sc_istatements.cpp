#include "report/script/sc_istatements.h"

#include "report/script/detail/ValueLimits.h"
#include "report/script/sc_iinterpreter.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace script {

namespace {

// After a run of a loop's body: continue is spent; true when the loop must leave.
bool LoopEnds(TscScript* program)
{
    program->SetContinuePending(false);
    return program->BreakPending() || program->ExitPending() || program->TerminateRequested();
}

// Runs a loop's body once; true when the loop must leave. A run in which no statement of the loop's
// program told the line handler (an empty body, one that only continues, or one whose statements are
// all skipped) tells it of the loop's own line instead: a handler that stops a runaway script, or lets
// the user stop it, sees every run of every loop.
bool RunBody(TscStatement& loop)
{
    TscScript* program = loop.Program();
    const std::uint64_t before = program->LinesRun();
    loop.RunBlock();
    if (program->LinesRun() == before)
        loop.NotifyLine();
    return LoopEnds(program);
}

}  // namespace

bool TakesIntegersAsGiven(const TscCustomVariable& target)
{
    if (target.ReadOnly() || !target.PlainValue())
        return false;
    if (dynamic_cast<const TscParamItem*>(&target))
        return true;
    return dynamic_cast<const TscVariable*>(&target) && !dynamic_cast<const TscStringVariable*>(&target) &&
           (target.Type() == fvtInt || target.Type() == fvtVariant);
}

void TscAssignmentStmt::SetParts(std::unique_ptr<TscDesignator> target, std::unique_ptr<TscCustomExpression> source)
{
    target_ = std::move(target);
    source_ = std::move(source);
    Prepare();
}

void TscAssignmentStmt::Prepare()
{
    // A path of one parameter is read and written as the parameter itself, as a variable's is.
    directTarget_ = target_->DirectItem() ? target_->DirectItem() : target_.get();
    directSource_ = source_.get();
    if (auto* expression = dynamic_cast<TscExpression*>(source_.get()))
        directSource_ = expression->SingleItem() ? expression->SingleItem() : expression->Node();
    plainSource_ = directSource_->PlainValue();
    plainTarget_ = directTarget_->PlainValue() != nullptr;
    integersAsGiven_ = TakesIntegersAsGiven(*directTarget_);
}

void TscAssignmentStmt::Execute()
{
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    // A stored value goes to a stored value without a copy between: nothing runs in between.
    if (const rtl::Variant* plain = plainSource_; plain && plainTarget_) {
        std::int32_t integer;
        if (integersAsGiven_ && plain->IsInteger32(integer))
            directTarget_->ValueSlot() = *plain;
        else
            directTarget_->AssignValue(*plain);
    } else
        Store(plain ? *plain : directSource_->EvaluateValue());
}

TscCompoundAssignStmt::TscCompoundAssignStmt(TscScript* program, std::string sourcePos, std::string unitName,
                                             TscOperator op)
    : TscAssignmentStmt(program, std::move(sourcePos), std::move(unitName)), op_(op)
{
}

void TscCompoundAssignStmt::Execute()
{
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    const rtl::Variant v = DirectTarget()->Value();
    Store(TscOperatorNode::Operate(op_, v, DirectSource()->Value()));
}

TscAssignPlusStmt::TscAssignPlusStmt(TscScript* program, std::string sourcePos, std::string unitName, TscOperator op)
    : TscCompoundAssignStmt(program, std::move(sourcePos), std::move(unitName), op)
{
}

TscAssignPlusStmt::Growth TscAssignPlusStmt::GrowthOf(TscCustomVariable& target)
{
    // Members and hooked values take their value through their own rules.
    if (target.ReadOnly() || target.ValueHook())
        return Growth::General;
    if (dynamic_cast<TscStringVariable*>(&target) || (dynamic_cast<TscVariable*>(&target) && target.Type() == fvtVariant))
        return Growth::InPlace;
    return Growth::General;
}

void TscAssignPlusStmt::Execute()
{
    TscCustomVariable* target = DirectTarget();
    if (growth_ == Growth::Unknown)
        growth_ = GrowthOf(*target);
    if (prepended_ && growth_ == Growth::InPlace) {
        NotifyLine();
        if (!Program()->TerminateRequested())
            Prepend(*target);
        return;
    }
    if (prepended_) {
        TscAssignmentStmt::Execute();
        return;
    }
    // Only a text grows in place; a number adds as the general form does.
    if (growth_ == Growth::General || target->PlainValue()->Type() != rtl::varString) {
        // The whole chain as a tree, its left operand read first like any other.
        if (chain_.empty())
            TscCompoundAssignStmt::Execute();
        else
            TscAssignmentStmt::Execute();
        return;
    }
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    Append(*target);
}

// x, a text, is read first and each piece added in turn to what was made so far. While all that is
// added is text, the pieces gather in a tail that goes onto the end of x's own text when nothing wrote
// x in the meantime: a text built step by step is then not copied at every step. Every size is
// checked before anything is copied. A piece may write x (a function it calls may); the pin keeps
// what x was read as.
void TscAssignPlusStmt::Append(TscCustomVariable& target)
{
    if (chain_.empty()) {
        AppendPiece(target);
        return;
    }
    const rtl::Variant& slot = *target.PlainValue();
    TscReadPin pin(target);
    // True while the value so far is x's text followed by what is added; otherwise it is made.
    bool joined = true;
    const std::uint64_t size = slot.TextView().size();
    std::string tail;
    rtl::Variant made;
    for (const TscAddedPiece& added : chain_) {
        // A constant or a variable is read where it is stored: it is used up before anything else runs.
        rtl::Variant computed;
        const rtl::Variant* plain = added.node->PlainOperand();
        if (!plain)
            plain = &(computed = added.node->EvaluateValue());
        if (joined && plain->Type() == rtl::varString) {
            const std::string_view piece = plain->TextView();
            detail::CheckTextSize(size + tail.size() + piece.size());
            tail += piece;
        } else if (joined && added.op == TscOperator::StrCat) {
            const std::string piece = rtl::VarToStr(*plain);
            detail::CheckTextSize(size + tail.size() + piece.size());
            tail += piece;
        } else {
            if (joined) {
                made = rtl::Variant(ReadText(pin, slot) + tail);
                joined = false;
            }
            made = TscOperatorNode::Operate(added.op, made, *plain);
        }
    }
    if (joined) {
        Put(target, pin, slot, tail);
    } else {
        pin.Release();
        target.AssignValue(made);
    }
}

// x + y, the usual step of a text built a piece at a time: a text y goes onto x from where it is (where
// it is stored, or the value computed), with no copy between.
void TscAssignPlusStmt::AppendPiece(TscCustomVariable& target)
{
    const rtl::Variant& slot = *target.PlainValue();
    TscReadPin pin(target);
    const std::uint64_t size = slot.TextView().size();
    rtl::Variant computed;
    const rtl::Variant* piece = DirectSource()->PlainValue();
    if (!piece)
        piece = &(computed = DirectSource()->EvaluateValue());
    if (piece->Type() == rtl::varString) {
        detail::CheckTextSize(size + piece->TextView().size());
        Put(target, pin, slot, piece->TextView());
        return;
    }
    const rtl::Variant made = TscOperatorNode::Operate(Op(), rtl::Variant(ReadText(pin, slot)), *piece);
    pin.Release();
    target.AssignValue(made);
}

// e + x, e worked first as the expression works it: a text e goes before the text x holds then, where it
// lies, rather than into a new text of both at every step of a text built from its end.
void TscAssignPlusStmt::Prepend(TscCustomVariable& target)
{
    rtl::Variant computed;
    const rtl::Variant* piece = prepended_->PlainOperand();
    if (!piece)
        piece = &(computed = prepended_->EvaluateValue());
    const rtl::Variant& slot = *target.PlainValue();
    if (piece->Type() == rtl::varString && slot.Type() == rtl::varString) {
        detail::CheckTextSize(std::uint64_t(slot.TextView().size()) + piece->TextView().size());
        target.ValueSlot().InsertText(0, piece->TextView());
        return;
    }
    Store(TscOperatorNode::Operate(Op(), *piece, slot));
}

void TscAssignPlusStmt::Put(TscCustomVariable& target, TscReadPin& pin, const rtl::Variant& slot, std::string_view added)
{
    if (pin.Release()) {
        target.ValueSlot().AppendText(added);
        return;
    }
    std::string value = ReadText(pin, slot);
    value += added;
    target.AssignValue(rtl::Variant(std::move(value)));
}

std::string TscAssignPlusStmt::ReadText(const TscReadPin& pin, const rtl::Variant& slot)
{
    return pin.Written() ? pin.Before().ToString() : slot.ToString();
}

TscCallStmt::TscCallStmt(TscScript* program, std::string sourcePos, std::string unitName,
                         std::unique_ptr<TscDesignator> designator, std::string modifier)
    : TscStatement(program, std::move(sourcePos), std::move(unitName)), designator_(std::move(designator)),
      modifier_(std::move(modifier)), step_(modifier_ == "+" ? TscOperator::Plus : TscOperator::Minus),
      direct_(designator_->DirectItem()), integersAsGiven_(direct_ && TakesIntegersAsGiven(*direct_)),
      call_(designator_->BoundCall()), hostCall_(designator_->BoundHostCall())
{
}

void TscCallStmt::Execute()
{
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    if (modifier_.empty() && call_) {
        designator_->Call(*designator_->Parts(0), *call_, false);
    } else if (modifier_.empty() && hostCall_) {
        designator_->CallHost(*designator_->Parts(0), *hostCall_, false);
    } else if (modifier_.empty()) {
        designator_->SetResultWanted(false);
        designator_->EvaluateValue();
    } else {
        TscCustomVariable* target = direct_ ? direct_ : designator_.get();
        rtl::Variant result = TscOperatorNode::Operate(step_, target->Value(), rtl::Variant(std::int32_t(1)));
        if (std::int32_t integer; integersAsGiven_ && result.IsInteger32(integer))
            direct_->ValueSlot() = std::move(result);
        else
            target->AssignValue(result);
    }
}

TscIfStmt::TscIfStmt(TscScript* program, std::string sourcePos, std::string unitName)
    : TscStatement(program, sourcePos, unitName), elseBlock_(program, sourcePos, unitName)
{
}

void TscIfStmt::SetCondition(std::unique_ptr<TscCustomExpression> condition)
{
    condition_ = std::move(condition);
    const auto* expression = dynamic_cast<const TscExpression*>(condition_.get());
    const auto* op = expression ? dynamic_cast<const TscOperatorNode*>(expression->Node()) : nullptr;
    bool unused;
    compare_ = op && op->ReadsInPlace() && IntegerComparison(op->Op(), 0, 0, unused) ? op : nullptr;
}

void TscIfStmt::Execute()
{
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    if (bool truth; compare_ && compare_->IntegerTruth(truth)) {
        if (truth)
            RunBlock();
        else if (elseBlock_.Count() > 0)
            elseBlock_.RunBlock();
        return;
    }
    if (condition_->IsTrue())
        RunBlock();
    else if (elseBlock_.Count() > 0)
        elseBlock_.RunBlock();
}

TscCaseSelector::TscCaseSelector(TscScript* program, std::string sourcePos, std::string unitName,
                                 std::unique_ptr<TscSetExpression> set)
    : TscStatement(program, std::move(sourcePos), std::move(unitName)), set_(std::move(set))
{
}

TscCaseStmt::TscCaseStmt(TscScript* program, std::string sourcePos, std::string unitName)
    : TscStatement(program, sourcePos, unitName), elseBlock_(program, sourcePos, unitName)
{
}

void TscCaseStmt::Execute()
{
    const rtl::Variant value = condition_->EvaluateValue();
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    for (int i = 0; i < Count(); ++i) {
        auto* selector = static_cast<TscCaseSelector*>(Statements(i));
        if (selector->Matches(value)) {
            selector->TscStatement::Execute();
            return;
        }
    }
    elseBlock_.Execute();
}

void TscRepeatStmt::Execute()
{
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    for (;;) {
        if (RunBody(*this))
            break;
        const bool holds = condition_->IsTrue();
        if (holds != whileForm_)
            break;
    }
    if (!Program()->TerminateRequested())
        Program()->SetBreakPending(false);
}

void TscWhileStmt::Execute()
{
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    while (condition_->IsTrue()) {
        if (RunBody(*this))
            break;
    }
    if (!Program()->TerminateRequested())
        Program()->SetBreakPending(false);
}

void TscForStmt::SetParts(std::unique_ptr<TscCustomExpression> start, bool down, std::unique_ptr<TscCustomExpression> end,
                          TscCustomVariable* variable)
{
    start_ = std::move(start);
    down_ = down;
    end_ = std::move(end);
    variable_ = variable;
}

void TscForStmt::Execute()
{
    const std::int64_t start = start_->EvaluateValue().ToInteger();
    const std::int64_t end = end_->EvaluateValue().ToInteger();
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    // Counted in 64 bits, so a loop that ends at the largest Integer neither wraps nor runs forever.
    const std::int64_t runs = down_ ? start - end + 1 : end - start + 1;
    for (std::int64_t run = 0; run < runs; ++run) {
        variable_->ValueSlot() = rtl::Variant(std::int32_t(down_ ? start - run : start + run));
        if (RunBody(*this))
            break;
    }
    if (!Program()->TerminateRequested())
        Program()->SetBreakPending(false);
}

void TscVbForStmt::SetParts(std::unique_ptr<TscCustomExpression> start, std::unique_ptr<TscCustomExpression> end,
                            std::unique_ptr<TscCustomExpression> step, TscCustomVariable* variable)
{
    start_ = std::move(start);
    end_ = std::move(end);
    step_ = std::move(step);
    variable_ = variable;
}

void TscVbForStmt::Execute()
{
    const rtl::Variant start = start_->EvaluateValue();
    const rtl::Variant end = end_->EvaluateValue();
    const rtl::Variant step = step_ ? step_->EvaluateValue() : rtl::Variant(std::int32_t(1));
    const bool down = step < rtl::Variant(std::int32_t(0));
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    for (rtl::Variant current = start;;) {
        // Integers are compared and stepped without the Variant rules, the usual loop.
        std::int32_t now, last;
        const bool runs = current.IsInteger32(now) && end.IsInteger32(last) ? (down ? now >= last : now <= last)
                                                                            : (down ? current >= end : current <= end);
        if (!runs)
            break;
        variable_->ValueSlot() = current;
        if (RunBody(*this))
            break;
        current = TscOperatorNode::Operate(TscOperator::Plus, current, step);
    }
    if (!Program()->TerminateRequested())
        Program()->SetBreakPending(false);
}

TscCppForStmt::TscCppForStmt(TscScript* program, std::string sourcePos, std::string unitName)
    : TscStatement(program, sourcePos, unitName), firstBlock_(program, sourcePos, unitName),
      stepBlock_(program, sourcePos, unitName)
{
}

void TscCppForStmt::Execute()
{
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    firstBlock_.RunBlock();
    while (!Program()->TerminateRequested() && (!condition_ || condition_->IsTrue())) {
        if (RunBody(*this))
            break;
        stepBlock_.RunBlock();
    }
    if (!Program()->TerminateRequested())
        Program()->SetBreakPending(false);
}

TscTryStmt::TscTryStmt(TscScript* program, std::string sourcePos, std::string unitName)
    : TscStatement(program, sourcePos, unitName), handlerBlock_(program, sourcePos, unitName)
{
}

void TscTryStmt::RunProtected()
{
    TscStatement::Execute();
}

void TscTryStmt::Execute()
{
    NotifyLine();
    if (Program()->TerminateRequested())
        return;
    if (catchesErrors_) {
        try {
            RunProtected();
        } catch (const rtl::Exception& error) {
            Program()->SetVariable("ExceptionClassName", rtl::Variant(std::string(error.ClassName())));
            // Read where the exception holds it: a message quoting a long text is copied once.
            Program()->SetVariable("ExceptionMessage", rtl::Variant(std::string_view(error.Message())));
            handlerBlock_.Execute();
        }
        return;
    }
    auto finally = [this] {
        const bool exiting = Program()->ExitPending();
        Program()->SetExitPending(false);
        handlerBlock_.Execute();
        Program()->SetExitPending(exiting);
    };
    try {
        RunProtected();
    } catch (...) {
        finally();
        throw;
    }
    finally();
}

void TscBreakStmt::Execute()
{
    Program()->SetBreakPending(true);
}

void TscContinueStmt::Execute()
{
    Program()->SetContinuePending(true);
}

void TscReturnStmt::Execute()
{
    TscAssignmentStmt::Execute();
    Program()->SetExitPending(true);
}

void TscExitStmt::Execute()
{
    NotifyLine();
    Program()->SetExitPending(true);
}

TscWithStmt::TscWithStmt(TscScript* program, std::string sourcePos, std::string unitName,
                         std::unique_ptr<TscDesignator> designator, TscCustomVariable* variable)
    : TscStatement(program, std::move(sourcePos), std::move(unitName)), designator_(std::move(designator)),
      variable_(variable)
{
}

void TscWithStmt::Execute()
{
    TscStatement::Execute();
    variable_->AssignValue(designator_->EvaluateValue());
}

}  // namespace script

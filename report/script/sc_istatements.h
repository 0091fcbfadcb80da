#pragma once
// The statement kinds of a compiled script beside the block: assignments, calls, branches, loops, try
// and with. Control flow travels through the break, continue, exit and terminate flags of the program.

#include "report/script/sc_idesignator.h"
#include "report/script/sc_iexpression.h"
#include "report/script/sc_istatement.h"

#include <memory>
#include <string>
#include <vector>

namespace script {

// Which path an assignment takes, by the kind of its target x:
//
//   x                                  "x := e", "x op= e", "x++"          "x := x + e", "x := x & e + f ...",
//                                                                           "x := e + x"
//   plain Variant variable             an Integer goes where x stores it   holding a text, it grows in
//                                        (TakesIntegersAsGiven), any         place (Growth::InPlace); else
//                                        other value through AssignValue     it adds as the general form
//   plain Integer variable, plain      as a plain Variant variable         adds, then stores the sum as
//     parameter                                                              the left column does
//   plain String variable              AssignValue (the value's text)      grows in place (Growth::InPlace)
//   Float, Boolean or Char variable    AssignValue (its conversion)        adds (Growth::General)
//   read-only or hooked item, member,  AssignValue of the item or path     adds (Growth::General)
//     any longer path
//
// Growing in place: x is read under a pin (TscReadPin) and the pieces gather in a tail; the tail goes onto
// x's own text when nothing wrote x meanwhile, else onto the text x was read as, assigned anew. "x := e + x"
// and "x := e & x" grow the same targets at the front: e is worked first, then a text e goes before the
// text x then holds, where it lies.
//
// A plain parameter, or a plain variable of type Integer or Variant: its assignment stores an Integer
// as it is given, so a statement may put one where it is stored.
bool TakesIntegersAsGiven(const TscCustomVariable& target);

class TscAssignmentStmt : public TscStatement {
public:
    using TscStatement::TscStatement;
    void Execute() override;

    void SetParts(std::unique_ptr<TscDesignator> target, std::unique_ptr<TscCustomExpression> source);
    // The target variable (or parameter) itself when the path is that one item; the single operand
    // when the source is one.
    void Prepare();
    TscDesignator* Target() const { return target_.get(); }
    TscCustomExpression* Source() const { return source_.get(); }

protected:
    TscCustomVariable* DirectTarget() const { return directTarget_; }
    TscCustomVariable* DirectSource() const { return directSource_; }
    // The target receives the value: an Integer goes straight where the target stores it as given.
    void Store(rtl::Variant value)
    {
        std::int32_t integer;
        if (integersAsGiven_ && value.IsInteger32(integer))
            directTarget_->ValueSlot() = std::move(value);
        else
            directTarget_->AssignValue(value);
    }

private:
    std::unique_ptr<TscDesignator> target_;
    std::unique_ptr<TscCustomExpression> source_;
    TscCustomVariable* directTarget_ = nullptr;
    TscCustomVariable* directSource_ = nullptr;
    // The source's stored value when it is read in place, or null; whether the target's is written in
    // place. Both are settled when the items are made, before any statement names them.
    const rtl::Variant* plainSource_ = nullptr;
    bool plainTarget_ = false;
    // The target's assignment stores an Integer unchanged (TakesIntegersAsGiven).
    bool integersAsGiven_ = false;
};

// "x := x op e" kept as "x op= e": x op e is worked as the expression would work it.
class TscCompoundAssignStmt : public TscAssignmentStmt {
public:
    TscCompoundAssignStmt(TscScript* program, std::string sourcePos, std::string unitName, TscOperator op);
    void Execute() override;
    TscOperator Op() const { return op_; }

private:
    TscOperator op_;
};

// "x := x + e" or "x := x & e", and "x := x + a + b ..." kept as the pieces a, b, ... added in turn.
class TscAssignPlusStmt : public TscCompoundAssignStmt {
public:
    // op: "+" or the text concatenation "&" (TscOperator::StrCat).
    TscAssignPlusStmt(TscScript* program, std::string sourcePos, std::string unitName, TscOperator op = TscOperator::Plus);
    void Execute() override;
    // The pieces of a chain, nodes of the source; without them the source is the one piece.
    void SetChain(std::vector<TscAddedPiece> pieces) { chain_ = std::move(pieces); }
    // "x := e + x": e, the source's left operand, goes before x.
    void SetPrepended(TscExpressionNode* piece) { prepended_ = piece; }

private:
    // A text or a plain Variant variable grows in place; anything else adds as Variants do.
    enum class Growth { Unknown, General, InPlace };
    static Growth GrowthOf(TscCustomVariable& target);
    void Append(TscCustomVariable& target);
    void AppendPiece(TscCustomVariable& target);
    // Adds to x what goes onto its text: in place when nothing wrote x while it was pinned.
    static void Put(TscCustomVariable& target, TscReadPin& pin, const rtl::Variant& slot, std::string_view added);
    // The text x was read as.
    static std::string ReadText(const TscReadPin& pin, const rtl::Variant& slot);
    void Prepend(TscCustomVariable& target);

    Growth growth_ = Growth::Unknown;
    std::vector<TscAddedPiece> chain_;
    TscExpressionNode* prepended_ = nullptr;
};

class TscCallStmt : public TscStatement {
public:
    TscCallStmt(TscScript* program, std::string sourcePos, std::string unitName, std::unique_ptr<TscDesignator> designator,
                std::string modifier);
    void Execute() override;
    const std::string& Modifier() const { return modifier_; }

private:
    std::unique_ptr<TscDesignator> designator_;
    std::string modifier_;
    // What a modifier does to the value.
    TscOperator step_;
    // The variable or parameter a modifier changes directly (TscDesignator::DirectItem), or null.
    TscCustomVariable* direct_;
    // direct_ stores an Integer unchanged (TakesIntegersAsGiven).
    bool integersAsGiven_;
    // The procedure the path is one call of (TscDesignator::BoundCall), or null.
    TscProcVariable* call_;
    // The host function the path is one call of (TscDesignator::BoundHostCall), or null.
    TscMethodHelper* hostCall_;
};

class TscIfStmt : public TscStatement {
public:
    TscIfStmt(TscScript* program, std::string sourcePos, std::string unitName);
    void Execute() override;
    void SetCondition(std::unique_ptr<TscCustomExpression> condition);
    TscStatement& ElseBlock() { return elseBlock_; }

private:
    std::unique_ptr<TscCustomExpression> condition_;
    // A condition that compares two stored values (the test of a recursion's end, of a counter) is
    // made here when both hold Integers, without the condition's own steps; null when it is none.
    const TscOperatorNode* compare_ = nullptr;
    TscStatement elseBlock_;
};

class TscCaseSelector : public TscStatement {
public:
    TscCaseSelector(TscScript* program, std::string sourcePos, std::string unitName, std::unique_ptr<TscSetExpression> set);
    bool Matches(const rtl::Variant& value) { return set_->Contains(value); }

private:
    std::unique_ptr<TscSetExpression> set_;
};

class TscCaseStmt : public TscStatement {
public:
    TscCaseStmt(TscScript* program, std::string sourcePos, std::string unitName);
    void Execute() override;
    void SetCondition(std::unique_ptr<TscCustomExpression> condition) { condition_ = std::move(condition); }
    TscStatement& ElseBlock() { return elseBlock_; }

private:
    std::unique_ptr<TscCustomExpression> condition_;
    TscStatement elseBlock_;
};

class TscRepeatStmt : public TscStatement {
public:
    using TscStatement::TscStatement;
    void Execute() override;
    void SetCondition(std::unique_ptr<TscCustomExpression> condition) { condition_ = std::move(condition); }
    // Loops while the condition holds (do ... while) instead of until it holds.
    bool WhileForm() const { return whileForm_; }
    void SetWhileForm(bool whileForm) { whileForm_ = whileForm; }

private:
    std::unique_ptr<TscCustomExpression> condition_;
    bool whileForm_ = false;
};

class TscWhileStmt : public TscStatement {
public:
    using TscStatement::TscStatement;
    void Execute() override;
    void SetCondition(std::unique_ptr<TscCustomExpression> condition) { condition_ = std::move(condition); }

private:
    std::unique_ptr<TscCustomExpression> condition_;
};

class TscForStmt : public TscStatement {
public:
    using TscStatement::TscStatement;
    void Execute() override;
    void SetParts(std::unique_ptr<TscCustomExpression> start, bool down, std::unique_ptr<TscCustomExpression> end,
                  TscCustomVariable* variable);

private:
    std::unique_ptr<TscCustomExpression> start_;
    bool down_ = false;
    std::unique_ptr<TscCustomExpression> end_;
    TscCustomVariable* variable_ = nullptr;
};

class TscVbForStmt : public TscStatement {
public:
    using TscStatement::TscStatement;
    void Execute() override;
    // step may be null: 1.
    void SetParts(std::unique_ptr<TscCustomExpression> start, std::unique_ptr<TscCustomExpression> end,
                  std::unique_ptr<TscCustomExpression> step, TscCustomVariable* variable);

private:
    std::unique_ptr<TscCustomExpression> start_;
    std::unique_ptr<TscCustomExpression> end_;
    std::unique_ptr<TscCustomExpression> step_;
    TscCustomVariable* variable_ = nullptr;
};

class TscCppForStmt : public TscStatement {
public:
    TscCppForStmt(TscScript* program, std::string sourcePos, std::string unitName);
    void Execute() override;
    TscStatement& FirstBlock() { return firstBlock_; }
    TscStatement& StepBlock() { return stepBlock_; }
    // Null: loops until break or exit.
    void SetCondition(std::unique_ptr<TscCustomExpression> condition) { condition_ = std::move(condition); }

private:
    TscStatement firstBlock_;
    std::unique_ptr<TscCustomExpression> condition_;
    TscStatement stepBlock_;
};

class TscTryStmt : public TscStatement {
public:
    TscTryStmt(TscScript* program, std::string sourcePos, std::string unitName);
    void Execute() override;
    // Except form: catches; otherwise the handler block is a finally block.
    bool CatchesErrors() const { return catchesErrors_; }
    void SetCatchesErrors(bool catches) { catchesErrors_ = catches; }
    TscStatement& HandlerBlock() { return handlerBlock_; }

private:
    void RunProtected();
    bool catchesErrors_ = false;
    TscStatement handlerBlock_;
};

class TscBreakStmt : public TscStatement {
public:
    using TscStatement::TscStatement;
    void Execute() override;
};

class TscContinueStmt : public TscStatement {
public:
    using TscStatement::TscStatement;
    void Execute() override;
};

// "return e" where e is assigned as it is: the assignment to Result, then the procedure exits.
class TscReturnStmt final : public TscAssignmentStmt {
public:
    using TscAssignmentStmt::TscAssignmentStmt;
    void Execute() override;
};

class TscExitStmt : public TscStatement {
public:
    using TscStatement::TscStatement;
    void Execute() override;
};

// Evaluates a with clause's path once into the hidden variable the body's members are read through.
class TscWithStmt : public TscStatement {
public:
    TscWithStmt(TscScript* program, std::string sourcePos, std::string unitName, std::unique_ptr<TscDesignator> designator,
                TscCustomVariable* variable);
    void Execute() override;
    TscCustomVariable* Variable() const { return variable_; }

private:
    std::unique_ptr<TscDesignator> designator_;
    TscCustomVariable* variable_;
};

}  // namespace script

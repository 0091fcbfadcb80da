#pragma once
// Script expressions: a tree of operand and operator nodes grown item by item as the builder reads an
// expression's operands and operators in source order, with precedence and brackets resolved as the
// tree grows. Once complete the tree is typed; evaluation computes on Variant values.

#include "platform/rtl/Variant.h"
#include "report/script/sc_ivariables.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace script {

class TscDesignator;
class TscDesignatorItem;
class TscExpressionNode;
class TscMethodHelper;
class TscSetExpression;

// What statements and designators hold as an expression; it keeps its own source text for routines
// that take their arguments as text.
class TscCustomExpression : public TscCustomVariable {
public:
    TscCustomExpression() : TscCustomVariable(std::string(), fvtVariant, std::string()) {}
    const std::string& Source() const { return source_; }
    void SetSource(std::string source) { source_ = std::move(source); }
    // EvaluateValue; a tree's value is read from its root directly, as statements and calls read
    // their expressions at every step.
    [[gnu::always_inline]] inline rtl::Variant Evaluate();
    // Evaluate as a condition, without making the Boolean value where the root can tell directly.
    [[gnu::always_inline]] inline bool IsTrue();

protected:
    // The root of the tree whose value is the expression's.
    void SetRoot(TscExpressionNode* root) { root_ = root; }

private:
    std::string source_;
    TscExpressionNode* root_ = nullptr;
};

class TscExpressionNode : public TscCustomVariable {
public:
    TscExpressionNode(TscVarType type, std::string typeName);
    ~TscExpressionNode() override;

    // A lower number binds more tightly.
    virtual int Priority() const = 0;
    // The stored value that is the node's value when it is one (a constant, a plain variable or
    // parameter), read in place; null otherwise. Whether an item's value is plain is settled when the
    // item is made (its kind and its value hook), before any node reads it.
    const rtl::Variant* PlainOperand() const { return plain_; }
    // The item whose stored value the node's value may be, or null.
    TscCustomVariable* ValueItem() const { return valueItem_; }
    // The node's value: a constant or a plain variable is read where it is stored, without a call
    // (made inline: every argument and operand is read through it).
    [[gnu::always_inline]] rtl::Variant OperandValue()
    {
        if (const rtl::Variant* plain = PlainOperand())
            return *plain;
        return EvaluateValue();
    }
    // The node's value as a condition.
    [[gnu::always_inline]] bool Truth()
    {
        if (const rtl::Variant* plain = PlainOperand())
            return plain->ToBoolean();
        return EvaluateTruth();
    }

    TscExpressionNode* Left() const { return left_; }
    TscExpressionNode* Right() const { return right_; }
    TscExpressionNode* Parent() const { return parent_; }
    // As left child when that is free, else as right child.
    void AddNode(std::unique_ptr<TscExpressionNode> node);
    // Takes a child out without freeing it.
    std::unique_ptr<TscExpressionNode> RemoveNode(TscExpressionNode* node);

protected:
    // The item whose stored value the node's value may be.
    void SetValueItem(TscCustomVariable* item)
    {
        valueItem_ = item;
        plain_ = item ? item->PlainValue() : nullptr;
    }
    virtual bool EvaluateTruth() { return EvaluateValue().ToBoolean(); }

private:
    TscCustomVariable* valueItem_ = nullptr;
    const rtl::Variant* plain_ = nullptr;
    TscExpressionNode* left_ = nullptr;
    TscExpressionNode* right_ = nullptr;
    TscExpressionNode* parent_ = nullptr;
};

[[gnu::always_inline]] inline rtl::Variant TscCustomExpression::Evaluate()
{
    return root_ ? root_->OperandValue() : EvaluateValue();
}

[[gnu::always_inline]] inline bool TscCustomExpression::IsTrue()
{
    return root_ ? root_->Truth() : EvaluateValue().ToBoolean();
}

// A constant.
class TscOperandNode : public TscExpressionNode {
public:
    explicit TscOperandNode(const rtl::Variant& value);
    int Priority() const override { return 0; }

protected:
    TscOperandNode(TscVarType type, std::string typeName) : TscExpressionNode(type, std::move(typeName)) {}
};

class TscDesignatorNode : public TscOperandNode {
public:
    explicit TscDesignatorNode(std::unique_ptr<TscDesignator> designator);
    ~TscDesignatorNode() override;
    rtl::Variant EvaluateValue() override;
    TscDesignator& Designator() const { return *designator_; }
    // The variable a single-variable path names; null otherwise.
    TscCustomVariable* Variable() const { return variable_; }

private:
    std::unique_ptr<TscDesignator> designator_;
    TscCustomVariable* variable_;
    // What the node reads directly (TscDesignator::DirectItem), or null.
    TscCustomVariable* direct_;
    // The procedure the path is one call of (TscDesignator::BoundCall), or null.
    TscProcVariable* call_;
    // The host function the path is one call of (TscDesignator::BoundHostCall), or null.
    TscMethodHelper* hostCall_;
    // The path's one part when it is one call; a bound path keeps its parts.
    TscDesignatorItem* callPart_;
};

class TscSetNode : public TscOperandNode {
public:
    explicit TscSetNode(std::unique_ptr<TscSetExpression> set);
    ~TscSetNode() override;
    rtl::Variant EvaluateValue() override;
    TscSetExpression& Set() const { return *set_; }

private:
    std::unique_ptr<TscSetExpression> set_;
};

enum class TscOperator : std::uint8_t {
    None, Great, Less, LessEq, GreatEq, NonEq, Eq, Plus, Minus, Or, Xor, Mul, DivFloat, DivInt, Mod, And, Shl, Shr,
    LeftBracket, RightBracket, Not, UnMinus, In, Is, StrCat
};

// a op b worked directly when both are Integers and so is the result, the common case of counters and
// indexes; false, leaving the operation to the Variant rules, for anything that could overflow or divide
// by zero and for every other operand kind.
[[gnu::always_inline]] inline bool IntegerOperation(TscOperator op, const rtl::Variant& a, const rtl::Variant& b,
                                                  rtl::Variant& result)
{
    std::int32_t x, y;
    if (!a.IsInteger32(x) || !b.IsInteger32(y))
        return false;
    const std::int64_t p = x, q = y;
    std::int64_t value;
    switch (op) {
    case TscOperator::Great: result = rtl::Variant(p > q); return true;
    case TscOperator::Less: result = rtl::Variant(p < q); return true;
    case TscOperator::LessEq: result = rtl::Variant(p <= q); return true;
    case TscOperator::GreatEq: result = rtl::Variant(p >= q); return true;
    case TscOperator::NonEq: result = rtl::Variant(p != q); return true;
    case TscOperator::Eq: result = rtl::Variant(p == q); return true;
    case TscOperator::Plus:
    case TscOperator::StrCat: value = p + q; break;
    case TscOperator::Minus: value = p - q; break;
    case TscOperator::Mul: value = p * q; break;
    // A positive divisor cannot overflow: the 32-bit division, much quicker than the 64-bit one, is exact.
    case TscOperator::Mod:
        if (y <= 0)
            return false;
        value = x % y;
        break;
    case TscOperator::DivInt:
        if (y <= 0)
            return false;
        value = x / y;
        break;
    default: return false;
    }
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    result = rtl::Variant(std::int32_t(value));
    return true;
}

// x op y for the comparison operators; false, leaving truth alone, for any other operator.
[[gnu::always_inline]] inline bool IntegerComparison(TscOperator op, std::int32_t x, std::int32_t y, bool& truth)
{
    switch (op) {
    case TscOperator::Great: truth = x > y; return true;
    case TscOperator::Less: truth = x < y; return true;
    case TscOperator::LessEq: truth = x <= y; return true;
    case TscOperator::GreatEq: truth = x >= y; return true;
    case TscOperator::NonEq: truth = x != y; return true;
    case TscOperator::Eq: truth = x == y; return true;
    default: return false;
    }
}

class TscOperatorNode : public TscExpressionNode {
public:
    explicit TscOperatorNode(TscOperator op);
    int Priority() const override;
    rtl::Variant EvaluateValue() override;

    TscOperator Op() const { return op_; }
    // Both operands Boolean: "or" and "and" stop at the left operand when it decides.
    bool BoolFastPath() const { return boolFastPath_; }
    void SetBoolFastPath(bool fast) { boolFastPath_ = fast; }
    // The node looks at the native stack before it evaluates its operands.
    void SetGuardsStack(bool guards) { guardsStack_ = guards; }
    // Notes, once the tree is complete, the operands whose values are stored in place: two such
    // Integers are then worked without asking the operands.
    void SettleOperands();
    // SettleOperands found both operands read in place.
    bool ReadsInPlace() const { return plainLeft_; }
    // x op y when op compares and both operands are Integers stored in place; false otherwise, leaving
    // truth alone.
    [[gnu::always_inline]] bool IntegerTruth(bool& truth) const
    {
        std::int32_t x, y;
        return plainLeft_ && plainLeft_->IsInteger32(x) && plainRight_->IsInteger32(y) &&
               IntegerComparison(op_, x, y, truth);
    }
    // The operator of that text (compared in upper case); false for a text no grammar produces.
    static bool OperatorOf(const std::string& text, TscOperator& op);
    // a op b for an operator worked on both operands' values, as a node of it works them: directly for
    // Integers, else by the Variant rules. Every statement that works an operator works it here.
    [[gnu::always_inline]] static rtl::Variant Operate(TscOperator op, const rtl::Variant& a, const rtl::Variant& b)
    {
        rtl::Variant result;
        if (!IntegerOperation(op, a, b, result))
            result = Worked(op, a, b);
        return result;
    }

protected:
    // Comparisons of two Integers and the short-circuit "or" and "and" answer without a Boolean value.
    bool EvaluateTruth() override;

private:
    // The truth of the operators and operands the comparison of two stored Integers does not settle;
    // apart, so that the comparison runs without the frame the other cases need.
    [[gnu::noinline]] bool TruthOfOther();
    bool IsInstance(const rtl::Variant& value) const;
    // EvaluateValue for every case but two stored Integers, inline in it.
    [[gnu::always_inline]] inline rtl::Variant EvaluateGeneral();
    // The operators that are not simply worked on both operands' values.
    rtl::Variant EvaluateOther();
    // a op b by the Variant rules.
    static rtl::Variant Worked(TscOperator op, const rtl::Variant& a, const rtl::Variant& b);

    TscOperator op_;
    // Both operands' stored values, when op is worked on values and both are read in place; null
    // otherwise, and before the tree is settled.
    const rtl::Variant* plainLeft_ = nullptr;
    const rtl::Variant* plainRight_ = nullptr;
    // Both operands are computed and op worked on their values; the common case is kept lean.
    bool worksValues_;
    bool boolFastPath_ = false;
    bool guardsStack_ = false;
};

// One piece of a chain of additions onto a target: how it is added ("+" or "STRCAT") and the node
// that gives it.
struct TscAddedPiece {
    TscOperator op;
    TscExpressionNode* node;
};

class TscExpression : public TscCustomExpression {
public:
    explicit TscExpression(TscScript* script);
    ~TscExpression() override;

    rtl::Variant EvaluateValue() override { return node_->OperandValue(); }
    // Writes through the expression's single designator; read-only expressions ignore it.
    void AssignValue(const rtl::Variant& value) override;

    // The position the next node is noted with.
    void SetSourcePosition(std::string position) { position_ = std::move(position); }
    void AddConst(const rtl::Variant& value);
    void AddDesignator(std::unique_ptr<TscDesignator> designator);
    void AddSet(std::unique_ptr<TscSetExpression> set);
    void AddOperand(std::unique_ptr<TscExpressionNode> node);
    // "Invalid operator" for a text outside the operator table.
    void AddOperator(const std::string& text);
    // Types the tree; the source position of the first ill-typed node, empty when none.
    std::string Finalize();
    // For "x := x op e" with x the target: the tree becomes e and the answer is op (+, &, -, *, /); None
    // when nothing changed.
    TscOperator Optimize(const TscDesignator& target);
    // For "x := x + a + b ...", a chain of at least two additions whose first operand is the target
    // variable x: the pieces a, b, ... in order; empty for any other tree.
    std::vector<TscAddedPiece> AddedPieces(const TscDesignator& target) const;
    // For "x := e + x" or "x := e & x" with x the target variable: the operator and the node of e; None
    // for any other tree.
    TscAddedPiece PrependedPiece(const TscDesignator& target) const;
    // Made of literals, declared constants and operators only: its value is known while compiling.
    bool IsConstant() const;
    // What the expression's value is read from when it is one operand: the variable or parameter it
    // names, the constant, or the node of its one path; null otherwise.
    TscCustomVariable* SingleItem() const;
    TscExpressionNode* Node() const { return node_; }
    // The type of left op right, as a node of op has it; none when the types do not go together.
    static std::optional<TscTypeDesc> OperationType(TscOperator op, const TscTypeDesc& left, const TscTypeDesc& right,
                                                    const TscScript* script);
    // Levels of the tree, counted without recursion: typing and evaluation recurse that deep.
    int Depth() const;

private:
    void CheckNodeTypes(TscExpressionNode* node);
    // Tells the operator nodes of the complete tree which of them look at the native stack, and
    // which operands they read in place.
    void SettleNodes();
    void CloseBracket();
    void AddBinary(std::unique_ptr<TscOperatorNode> node);

    TscScript* script_;
    // The placeholder root until Finalize, then the tree's root; owned.
    TscExpressionNode* node_;
    TscExpressionNode* growNode_;
    std::string position_;
    std::string errorPosition_;
};

}  // namespace script

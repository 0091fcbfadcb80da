/*
 * Builds, checks and evaluates the expression trees of a script. A parser feeds operands and
 * operators in source order, and TscExpression grows the tree at growNode_, placing each binary
 * operator by priority. Finalize then removes the placeholder root, derives types, and prepares
 * the shortcuts that evaluation relies on, so it has to run before the tree is evaluated in
 * earnest. Parents own their children, and walks that need no recursion use an explicit stack
 * because trees can be deep. Optimize, AddedPieces and PrependedPiece recognize assignments that
 * update their own target.
 */
#include "report/script/sc_iexpression.h"

#include "platform/rtl/StringUtils.h"
#include "report/script/detail/NativeStack.h"
#include "report/script/detail/ValueLimits.h"
#include "report/script/sc_icallframe.h"
#include "report/script/sc_idesignator.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_imembers.h"
#include "report/script/sc_iobjects.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace script {

namespace {

// Gives a constant its static type for the later operator checks. Any Variant type not listed,
// Null among them, counts as an Integer.
TscVarType TypeOfValue(const rtl::Variant& value)
{
    switch (value.Type()) {
    case rtl::varBoolean: return fvtBool;
    case rtl::varSingle:
    case rtl::varDouble:
    case rtl::varCurrency: return fvtFloat;
    case rtl::varString:
    case rtl::varOleStr: return fvtString;
    default: return fvtInt;
    }
}

// A placeholder at the root until the tree is complete.
class TscNoneNode : public TscExpressionNode {
public:
    TscNoneNode() : TscExpressionNode(fvtVariant, std::string()) {}
    // Higher than the priority of any binary operator, so an operator being placed never climbs
    // above the root.
    int Priority() const override { return 7; }
    rtl::Variant EvaluateValue() override { return Left() ? Left()->EvaluateValue() : rtl::Variant::Null(); }
};

struct OperatorText {
    const char* text;
    TscOperator op;
};

// Word operators are written in upper case because OperatorOf compares them with upper-cased text.
// STRCAT and UNMINUS give the text join and the sign names distinct from "+" and binary "-".
constexpr OperatorText OperatorTexts[] = {
    {">", TscOperator::Great},  {"<", TscOperator::Less},       {"<=", TscOperator::LessEq},
    {">=", TscOperator::GreatEq}, {"<>", TscOperator::NonEq},   {"=", TscOperator::Eq},
    {"+", TscOperator::Plus},   {"STRCAT", TscOperator::StrCat}, {"-", TscOperator::Minus},
    {"OR", TscOperator::Or},    {"XOR", TscOperator::Xor},      {"*", TscOperator::Mul},
    {"/", TscOperator::DivFloat}, {"DIV", TscOperator::DivInt}, {"MOD", TscOperator::Mod},
    {"AND", TscOperator::And},  {"SHL", TscOperator::Shl},      {"SHR", TscOperator::Shr},
    {"(", TscOperator::LeftBracket}, {")", TscOperator::RightBracket}, {"NOT", TscOperator::Not},
    {"UNMINUS", TscOperator::UnMinus}, {"IN", TscOperator::In}, {"IS", TscOperator::Is},
};

bool IsComparison(TscOperator op)
{
    switch (op) {
    case TscOperator::Great:
    case TscOperator::Less:
    case TscOperator::LessEq:
    case TscOperator::GreatEq:
    case TscOperator::NonEq:
    case TscOperator::Eq: return true;
    default: return false;
    }
}

// Which operators a left operand of that type allows.
bool OperatorAllowed(TscVarType left, TscOperator op)
{
    switch (left) {
    case fvtBool:
        return op == TscOperator::NonEq || op == TscOperator::Eq || op == TscOperator::Or || op == TscOperator::Xor ||
               op == TscOperator::And || op == TscOperator::Not;
    case fvtChar:
    case fvtString:
        return IsComparison(op) || op == TscOperator::Plus || op == TscOperator::StrCat || op == TscOperator::In;
    case fvtClass:
    case fvtArray: return op == TscOperator::NonEq || op == TscOperator::Eq;
    default: return true;
    }
}

// The class a designator of a class names, or null.
const TscClassVariable* NamedClass(const TscExpressionNode* node)
{
    // A class name is a path of exactly one part; a longer path denotes a member or a value and
    // yields null.
    const auto* designatorNode = dynamic_cast<const TscDesignatorNode*>(node);
    if (!designatorNode || designatorNode->Designator().Count() != 1)
        return nullptr;
    return dynamic_cast<const TscClassVariable*>(designatorNode->Designator().Parts(0)->Ref());
}

// Membership in a Variant array whose Null elements join their neighbours into ranges.
bool InArray(const rtl::Variant& value, const rtl::Variant& array)
{
    // For the elements 1, Null, 5, 9 the first pass tests the range 1 to 5 and the second compares
    // with 9. An array of more than one dimension, or a value that is no array, contains nothing.
    if (!array.IsArray() || rtl::VarArrayDimCount(array) != 1)
        return false;
    const int low = rtl::VarArrayLowBound(array, 1);
    const int high = rtl::VarArrayHighBound(array, 1);
    for (int i = low; i <= high; ++i) {
        const rtl::Variant element = array.GetElement({i});
        // A range needs two more elements after its start, so the bound is checked before the Null
        // is looked for.
        if (i + 2 <= high && array.GetElement({i + 1}).IsNull()) {
            if (element <= value && value <= array.GetElement({i + 2}))
                return true;
            // Together with the loop's own increment this moves past the start, the Null and the
            // end of the range.
            i += 2;
        } else if (element == value) {
            return true;
        }
    }
    return false;
}

}  // namespace

TscExpressionNode::TscExpressionNode(TscVarType type, std::string typeName)
    : TscCustomVariable(std::string(), type, std::move(typeName))
{
}

TscExpressionNode::~TscExpressionNode()
{
    // Deep trees are freed without recursion: children are collected and each freed childless.
    std::vector<TscExpressionNode*> pending;
    if (left_)
        pending.push_back(left_);
    if (right_)
        pending.push_back(right_);
    left_ = right_ = nullptr;
    while (!pending.empty()) {
        TscExpressionNode* node = pending.back();
        pending.pop_back();
        if (node->left_)
            pending.push_back(node->left_);
        if (node->right_)
            pending.push_back(node->right_);
        // The children are already in the pending list. If they stayed linked, the node's
        // destructor would free them and the loop would free them again.
        node->left_ = node->right_ = nullptr;
        delete node;
    }
}

// Takes ownership and fills the left place first, which is where a unary operator finds its
// operand. A node has two places, so callers must not add a third child.
void TscExpressionNode::AddNode(std::unique_ptr<TscExpressionNode> node)
{
    node->parent_ = this;
    if (!left_)
        left_ = node.release();
    else
        right_ = node.release();
}

// Hands ownership back to the caller, or returns null when the node is not a child of this one. A
// remaining right child is not shifted, so the next AddNode fills the vacated left place.
std::unique_ptr<TscExpressionNode> TscExpressionNode::RemoveNode(TscExpressionNode* node)
{
    if (left_ == node)
        left_ = nullptr;
    else if (right_ == node)
        right_ = nullptr;
    else
        return nullptr;
    node->parent_ = nullptr;
    return std::unique_ptr<TscExpressionNode>(node);
}

// A constant keeps its value in the node and names itself as its value item, which lets a parent
// operator read it without a call.
TscOperandNode::TscOperandNode(const rtl::Variant& value) : TscExpressionNode(TypeOfValue(value), std::string())
{
    value_ = value;
    SetReadsStoredValue(true);
    SetValueItem(this);
}

// The type is read through the parameter before the move empties it; everything after reads
// designator_. Members are initialized in the order of their declaration, so designator_ must be
// declared ahead of the ones derived from it.
TscDesignatorNode::TscDesignatorNode(std::unique_ptr<TscDesignator> designator)
    : TscOperandNode(designator->Type(), designator->TypeName()), designator_(std::move(designator)),
      variable_(designator_->Kind() == TscDesignator::dkVariable ? designator_->TargetItem() : nullptr),
      direct_(designator_->DirectItem()), call_(designator_->BoundCall()), hostCall_(designator_->BoundHostCall()),
      callPart_(call_ || hostCall_ ? designator_->Parts(0) : nullptr)
{
    SetValueItem(direct_);
}

TscDesignatorNode::~TscDesignatorNode() = default;

// The lookups made at construction choose the shortest route: a bound script call, a bound host
// call, a direct item, and last the designator's general evaluation.
rtl::Variant TscDesignatorNode::EvaluateValue()
{
    // Calls and indexes nest in their arguments.
    detail::NativeStack::Check();
    if (call_)
        return designator_->Call(*callPart_, *call_, designator_->ResultWanted());
    if (hostCall_)
        return designator_->CallHost(*callPart_, *hostCall_, designator_->ResultWanted());
    return direct_ ? direct_->EvaluateValue() : designator_->EvaluateValue();
}

TscSetNode::TscSetNode(std::unique_ptr<TscSetExpression> set) : TscOperandNode(fvtVariant, std::string()), set_(std::move(set))
{
}

TscSetNode::~TscSetNode() = default;

rtl::Variant TscSetNode::EvaluateValue()
{
    return set_->EvaluateValue();
}

// Sorts out the operators that need more than two finished values. Or and And may skip their right
// side, Not and UnMinus have one operand, In may test a set node directly, and Is reads its right
// side as a class name. Xor needs both values, so it stays with the plain ones.
TscOperatorNode::TscOperatorNode(TscOperator op) : TscExpressionNode(fvtVariant, std::string()), op_(op)
{
    switch (op) {
    case TscOperator::None:
    case TscOperator::LeftBracket:
    case TscOperator::RightBracket:
    case TscOperator::Not:
    case TscOperator::UnMinus:
    case TscOperator::Or:
    case TscOperator::And:
    case TscOperator::In:
    case TscOperator::Is: worksValues_ = false; break;
    default: worksValues_ = true; break;
    }
}

// The comparison ignores case, and op is left untouched when the text is unknown.
bool TscOperatorNode::OperatorOf(const std::string& text, TscOperator& op)
{
    const std::string upper = rtl::UpperCase(text);
    for (const OperatorText& entry : OperatorTexts) {
        if (upper == entry.text) {
            op = entry.op;
            return true;
        }
    }
    return false;
}

// A smaller number binds tighter: signs and Not, then the multiplying group, the adding group, and
// the comparisons with In and Is. The brackets rank above all of these, so an operator inside an
// open bracket stops climbing at it.
int TscOperatorNode::Priority() const
{
    switch (op_) {
    case TscOperator::None: return 7;
    case TscOperator::LeftBracket: return 6;
    case TscOperator::RightBracket: return 5;
    case TscOperator::Not:
    case TscOperator::UnMinus: return 1;
    case TscOperator::Mul:
    case TscOperator::DivFloat:
    case TscOperator::DivInt:
    case TscOperator::Mod:
    case TscOperator::And:
    case TscOperator::Shl:
    case TscOperator::Shr: return 2;
    case TscOperator::Plus:
    case TscOperator::StrCat:
    case TscOperator::Minus:
    case TscOperator::Or:
    case TscOperator::Xor: return 3;
    default: return 4;
    }
}

// The right operand is never evaluated, only inspected for a class name. Without one, or when the
// value has no script class, the answer is false.
bool TscOperatorNode::IsInstance(const rtl::Variant& value) const
{
    const TscClassVariable* cls = NamedClass(Right());
    if (!cls)
        return false;
    const TscInstance instance = InstanceOf(value);
    return instance.scriptClass && instance.scriptClass->InheritsFrom(cls->ObjectClass());
}

// Sets both pointers or neither, so EvaluateValue may test the left one alone. They refer to the
// operands' own storage, which is why this runs on the finished tree.
void TscOperatorNode::SettleOperands()
{
    const bool plain = worksValues_ && Left() && Right() && Left()->PlainOperand() && Right()->PlainOperand();
    plainLeft_ = plain ? Left()->PlainOperand() : nullptr;
    plainRight_ = plain ? Right()->PlainOperand() : nullptr;
}

inline rtl::Variant TscOperatorNode::EvaluateGeneral()
{
    if (guardsStack_)
        detail::NativeStack::Check();
    if (!worksValues_)
        return EvaluateOther();
    TscExpressionNode* const left = Left();
    TscExpressionNode* const right = Right();
    // Operands missing from an incomplete tree read as Null.
    if (!left || !right) {
        const rtl::Variant a = left ? left->OperandValue() : rtl::Variant::Null();
        const rtl::Variant b = right ? right->OperandValue() : rtl::Variant::Null();
        return Operate(op_, a, b);
    }
    // Stored operands are read in place; the left operand's value is taken before the right one
    // runs, which may change it.
    if (const rtl::Variant* a = left->PlainOperand()) {
        if (const rtl::Variant* b = right->PlainOperand())
            return Operate(op_, *a, *b);
        // With x = 2 in x + F(), where F sets x to 10 and returns 3, the copy gives 5; reading x
        // afterwards would give 13.
        const rtl::Variant before = *a;
        return Operate(op_, before, right->EvaluateValue());
    }
    // Here the left side runs first and a stored right operand is read after it. In F() + x, a
    // change F makes to x is therefore seen.
    const rtl::Variant a = left->EvaluateValue();
    if (const rtl::Variant* b = right->PlainOperand())
        return Operate(op_, a, *b);
    return Operate(op_, a, right->EvaluateValue());
}

rtl::Variant TscOperatorNode::EvaluateValue()
{
    // Two Integers stored in place, a counter's or an argument's step, are worked first. The other
    // cases run in this same native frame: an operand that calls a script function nests one frame
    // fewer at every level of a script recursion, whose depth costs more than the frame's setup.
    if (plainLeft_)
        return Operate(op_, *plainLeft_, *plainRight_);
    return EvaluateGeneral();
}

bool TscOperatorNode::EvaluateTruth()
{
    // Two Integers stored in place are compared directly: nothing is evaluated, so nothing nests.
    if (bool truth; IntegerTruth(truth))
        return truth;
    return TruthOfOther();
}

// Works conditions joined by Or and And directly as booleans, without wrapping each partial result
// in a Variant. C++ short-circuiting skips the right side just as EvaluateOther does.
bool TscOperatorNode::TruthOfOther()
{
    TscExpressionNode* const left = Left();
    TscExpressionNode* const right = Right();
    if (left && right && boolFastPath_ && (op_ == TscOperator::Or || op_ == TscOperator::And)) {
        if (guardsStack_)
            detail::NativeStack::Check();
        return op_ == TscOperator::Or ? left->Truth() || right->Truth() : left->Truth() && right->Truth();
    }
    // The rest takes the general path (a comparison of two stored Integers was settled above).
    return EvaluateGeneral().ToBoolean();
}

rtl::Variant TscOperatorNode::EvaluateOther()
{
    // The operands are lambdas so that each is evaluated only where a case asks for it; a decided
    // Or or And never runs its right side.
    auto left = [this] { return Left() ? Left()->OperandValue() : rtl::Variant::Null(); };
    auto right = [this] { return Right() ? Right()->OperandValue() : rtl::Variant::Null(); };
    switch (op_) {
    case TscOperator::Not: return ~left();
    case TscOperator::UnMinus: return -left();
    case TscOperator::Or:
        // The short circuit applies when both sides are typed Boolean. Otherwise the operator
        // falls through to the Variant operation, so that 6 or 3 on Integers gives 7.
        if (boolFastPath_)
            return left().ToBoolean() ? rtl::Variant(true) : rtl::Variant(right().ToBoolean());
        break;
    case TscOperator::And:
        if (boolFastPath_)
            return left().ToBoolean() ? rtl::Variant(right().ToBoolean()) : rtl::Variant(false);
        break;
    case TscOperator::In: {
        rtl::Variant value = left();
        // A set written in the expression is asked directly, without first turning it into a
        // Variant array. Any other right side is evaluated and searched by InArray.
        if (auto* set = dynamic_cast<TscSetNode*>(Right()))
            return rtl::Variant(set->Set().Contains(value));
        return rtl::Variant(InArray(value, right()));
    }
    case TscOperator::Is: return rtl::Variant(IsInstance(left()));
    case TscOperator::None:
    case TscOperator::LeftBracket:
    case TscOperator::RightBracket: return left();
    default: break;
    }
    // The left value is taken in a statement of its own because C++ does not fix the order in
    // which function arguments are evaluated.
    const rtl::Variant a = left();
    return Operate(op_, a, right());
}

// The general form of each operation on two finished values. Operators that cannot be worked this
// way return the left value.
rtl::Variant TscOperatorNode::Worked(TscOperator op, const rtl::Variant& a, const rtl::Variant& b)
{
    switch (op) {
    case TscOperator::Great: return rtl::Variant(a > b);
    case TscOperator::Less: return rtl::Variant(a < b);
    case TscOperator::LessEq: return rtl::Variant(a <= b);
    case TscOperator::GreatEq: return rtl::Variant(a >= b);
    case TscOperator::NonEq: return rtl::Variant(!(a == b));
    case TscOperator::Eq: return rtl::Variant(a == b);
    case TscOperator::Plus:
    case TscOperator::StrCat: {
        // Only a text on the left forces a text join, so 'a' joined with 5 gives 'a5'. With any
        // other left value, StrCat behaves as Variant addition.
        const bool joinsText = op == TscOperator::StrCat && (a.Type() == rtl::varString || a.Type() == rtl::varOleStr);
        rtl::Variant sum = joinsText ? rtl::Variant(a.ToString() + rtl::VarToStr(b)) : a + b;
        // Texts joined again and again would grow without end.
        detail::CheckTextValue(sum);
        return sum;
    }
    case TscOperator::Minus: return a - b;
    case TscOperator::Or: return a | b;
    case TscOperator::Xor: return a ^ b;
    case TscOperator::Mul: return a * b;
    case TscOperator::DivFloat: return a / b;
    case TscOperator::DivInt: return IntDiv(a, b);
    case TscOperator::Mod: return a % b;
    case TscOperator::And: return a & b;
    case TscOperator::Shl: return a << b;
    case TscOperator::Shr: return a >> b;
    default: return a;
    }
}

// growNode_ starts at the placeholder, and that equality later tells AddBinary that no operand has
// been placed there yet.
TscExpression::TscExpression(TscScript* script) : script_(script), node_(new TscNoneNode()), growNode_(node_)
{
    SetRoot(node_);
}

TscExpression::~TscExpression()
{
    delete node_;
}

// Only an expression that is a single designator can be assigned to. Constants and operations are
// read-only after Finalize, and the call is then ignored without an error.
void TscExpression::AssignValue(const rtl::Variant& value)
{
    if (ReadOnly())
        return;
    if (auto* designatorNode = dynamic_cast<TscDesignatorNode*>(node_))
        designatorNode->Designator().AssignValue(value);
}

void TscExpression::AddConst(const rtl::Variant& value)
{
    AddOperand(std::make_unique<TscOperandNode>(value));
}

void TscExpression::AddDesignator(std::unique_ptr<TscDesignator> designator)
{
    AddOperand(std::make_unique<TscDesignatorNode>(std::move(designator)));
}

void TscExpression::AddSet(std::unique_ptr<TscSetExpression> set)
{
    AddOperand(std::make_unique<TscSetNode>(std::move(set)));
}

// The new node goes under the growth point and becomes the growth point itself. Brackets and
// prefix operators come this way too, so the operand that follows lands beneath them.
void TscExpression::AddOperand(std::unique_ptr<TscExpressionNode> node)
{
    node->SetSourcePos(position_);
    TscExpressionNode* raw = node.get();
    growNode_->AddNode(std::move(node));
    growNode_ = raw;
}

void TscExpression::AddOperator(const std::string& text)
{
    TscOperator op;
    // An unknown word raises the error before any node is made, leaving the tree unchanged.
    if (!TscOperatorNode::OperatorOf(text, op))
        throw rtl::EConvertError("Invalid operator: '" + text + "'");
    auto node = std::make_unique<TscOperatorNode>(op);
    node->SetSourcePos(position_);
    switch (op) {
    case TscOperator::LeftBracket:
    case TscOperator::UnMinus:
    case TscOperator::Not: AddOperand(std::move(node)); return;
    case TscOperator::RightBracket: CloseBracket(); return;
    default: AddBinary(std::move(node)); return;
    }
}

// Takes the bracket node out and puts its content in its place. In (a + b) * c the growth point
// then becomes the "+", so the "*" takes the whole sum as its left operand instead of b alone.
void TscExpression::CloseBracket()
{
    TscExpressionNode* node = growNode_;
    // Binary and prefix operators rank below 5, so the climb passes them and ends at the nearest
    // open bracket, or at the root if there is none.
    while (node->Priority() <= 5 && node->Parent())
        node = node->Parent();
    auto* bracket = dynamic_cast<TscOperatorNode*>(node);
    // A ")" without its "(" leaves the tree as it is; the grammars never produce one.
    if (!bracket || bracket->Op() != TscOperator::LeftBracket)
        return;
    TscExpressionNode* parent = bracket->Parent();
    TscExpressionNode* inner = bracket->Left();
    std::unique_ptr<TscExpressionNode> subtree = inner ? bracket->RemoveNode(inner) : nullptr;
    const bool wasLeft = parent->Left() == bracket;
    std::unique_ptr<TscExpressionNode> freed = parent->RemoveNode(bracket);
    // Empty brackets leave nothing behind, and growth resumes where the bracket had been added.
    if (!subtree) {
        growNode_ = parent;
        return;
    }
    growNode_ = subtree.get();
    if (wasLeft && parent->Right()) {
        // Keep the operand order: the subtree goes back to the left.
        std::unique_ptr<TscExpressionNode> right = parent->RemoveNode(parent->Right());
        parent->AddNode(std::move(subtree));
        parent->AddNode(std::move(right));
    } else {
        parent->AddNode(std::move(subtree));
    }
}

// Places the operator by climbing from the last operand. For a - b * c, the "*" ranks 2 against
// the 3 of "-", so it stops there and takes only b. A following "- d" passes both operators and
// takes the whole of a - b * c as its left side.
void TscExpression::AddBinary(std::unique_ptr<TscOperatorNode> node)
{
    TscOperatorNode* raw = node.get();
    if (growNode_ == node_) {
        node_->AddNode(std::move(node));
        growNode_ = raw;
        return;
    }
    const auto* growOperator = dynamic_cast<TscOperatorNode*>(growNode_);
    TscExpressionNode* subtree = nullptr;
    TscExpressionNode* current = growNode_;
    // Directly after an open bracket there is no operand to take over; otherwise the node grown
    // last is the candidate for the left side.
    if (!growOperator || growOperator->Op() != TscOperator::LeftBracket) {
        subtree = growNode_;
        current = growNode_->Parent();
    }
    // Equal priority climbs as well, which groups from the left: 10 - 4 - 3 becomes (10 - 4) - 3 =
    // 3. A strict comparison would give 10 - (4 - 3) = 9.
    while (current->Parent() && raw->Priority() >= current->Priority()) {
        subtree = current;
        current = current->Parent();
    }
    if (subtree) {
        // The side is noted before the subtree is taken out, since afterwards the link no longer
        // shows it.
        const bool wasLeft = current->Left() == subtree;
        std::unique_ptr<TscExpressionNode> taken = current->RemoveNode(subtree);
        node->AddNode(std::move(taken));
        if (wasLeft && current->Right()) {
            std::unique_ptr<TscExpressionNode> right = current->RemoveNode(current->Right());
            current->AddNode(std::move(node));
            current->AddNode(std::move(right));
        } else {
            current->AddNode(std::move(node));
        }
    } else {
        current->AddNode(std::move(node));
    }
    growNode_ = raw;
}

// Returns an empty string when the types fit, otherwise the position of the first operator that
// failed. The steps depend on each other: the real root must be in place before types are derived
// and depths counted, and the expression takes its own type from the checked root.
std::string TscExpression::Finalize()
{
    if (TscExpressionNode* root = node_->Left()) {
        // The real root is detached before the placeholder is deleted, because a node's destructor
        // frees its children.
        std::unique_ptr<TscExpressionNode> taken = node_->RemoveNode(root);
        delete node_;
        node_ = taken.release();
        SetRoot(node_);
    }
    growNode_ = node_;
    errorPosition_.clear();
    CheckNodeTypes(node_);
    SettleNodes();
    SetType(node_->Type(), node_->TypeName());
    const auto* designatorNode = dynamic_cast<const TscDesignatorNode*>(node_);
    // Only a lone designator that is itself writable makes the expression writable.
    SetReadOnly(!designatorNode || designatorNode->Designator().ReadOnly());
    return errorPosition_;
}

void TscExpression::SettleNodes()
{
    // Every sixteenth level of operators looks at the stack: a tree as deep as brackets allow
    // evaluates within it, and a shallow one looks at most once.
    constexpr int Every = 16;
    std::vector<std::pair<TscExpressionNode*, int>> pending{{node_, 1}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (auto* op = dynamic_cast<TscOperatorNode*>(node)) {
            // The root counts as level 1, so in a chain of 40 nested operators the ones at levels
            // 16 and 32 look at the stack.
            op->SetGuardsStack(depth % Every == 0);
            op->SettleOperands();
        }
        if (node->Left())
            pending.emplace_back(node->Left(), depth + 1);
        if (node->Right())
            pending.emplace_back(node->Right(), depth + 1);
    }
}

// Gives the result type of an operation, or nothing when the operands or the operator do not fit.
// The result starts as the left operand's type, and the later rules adjust it.
std::optional<TscTypeDesc> TscExpression::OperationType(TscOperator op, const TscTypeDesc& left, const TscTypeDesc& right,
                                                        const TscScript* script)
{
    // A class test skips both the compatibility check and the operator list, which for classes
    // admits only equality and inequality.
    const bool classTest = op == TscOperator::Is && left.type == fvtClass && right.type == fvtClass;
    bool ok = classTest || TypesCompatible(left, right, script);
    // "&" joins texts only: a string on its left takes a string or a Variant.
    if (op == TscOperator::StrCat && (left.type == fvtString || left.type == fvtChar))
        ok = right.type == fvtString || right.type == fvtChar || right.type == fvtVariant;
    if (!ok || !(classTest || OperatorAllowed(left.type, op)))
        return std::nullopt;
    TscTypeDesc type = left;
    if ((left.type == fvtInt && right.type == fvtFloat) || (left.type == fvtFloat && right.type == fvtInt))
        type.type = fvtFloat;
    // Two Integers divided by "/" give a Float, as in 7 / 2; DIV keeps the Integer type.
    if (op == TscOperator::DivFloat && left.type == fvtInt && right.type == fvtInt)
        type.type = fvtFloat;
    // Comes last so that a comparison is Boolean whatever its operands are, even an Integer
    // against a Float.
    if (IsComparison(op) || op == TscOperator::In || op == TscOperator::Is)
        type = TscTypeDesc{fvtBool, std::string()};
    return type;
}

// Works from the leaves up, left before right, because an operator's type depends on its operands'
// types. An operator that fails keeps the Variant type it was created with, and the check
// continues with its parent.
void TscExpression::CheckNodeTypes(TscExpressionNode* node)
{
    detail::NativeStack::Check();
    auto* op = dynamic_cast<TscOperatorNode*>(node);
    if (!op || op->Op() == TscOperator::None)
        return;
    TscExpressionNode* left = op->Left();
    TscExpressionNode* right = op->Right();
    if (left)
        CheckNodeTypes(left);
    if (right)
        CheckNodeTypes(right);
    const TscTypeDesc leftType{left ? left->Type() : fvtVariant, left ? left->TypeName() : std::string()};
    const TscTypeDesc rightType{right ? right->Type() : fvtVariant, right ? right->TypeName() : std::string()};
    // A missing operand counts as Variant, so unary operators never get the Boolean shortcut.
    op->SetBoolFastPath(leftType.type == fvtBool && rightType.type == fvtBool);
    const std::optional<TscTypeDesc> type = OperationType(op->Op(), leftType, rightType, script_);
    if (!type) {
        // Only the first failure is recorded. An operator without a position reports "0:0", since
        // an empty string would mean success.
        if (errorPosition_.empty())
            errorPosition_ = op->SourcePos().empty() ? "0:0" : op->SourcePos();
        return;
    }
    op->SetType(type->type, type->typeName);
}

// Turns x := x + e into an update of x by e: the tree shrinks to e and the returned operator says
// how to apply it. None means the tree is unchanged and should be assigned as usual. After a
// reduction, evaluating the expression yields only e, so the caller must use the operator.
TscOperator TscExpression::Optimize(const TscDesignator& target)
{
    if (target.Kind() != TscDesignator::dkVariable)
        return TscOperator::None;
    auto* op = dynamic_cast<TscOperatorNode*>(node_);
    if (!op || !op->Left() || !op->Right())
        return TscOperator::None;
    switch (op->Op()) {
    case TscOperator::Plus:
    case TscOperator::StrCat:
    case TscOperator::Minus:
    case TscOperator::Mul:
    case TscOperator::DivFloat: break;
    default: return TscOperator::None;
    }
    const TscOperator modificator = op->Op();
    TscCustomVariable* variable = target.TargetItem();
    auto sameVariable = [variable](TscExpressionNode* node) {
        const auto* designatorNode = dynamic_cast<const TscDesignatorNode*>(node);
        return designatorNode && designatorNode->Variable() == variable;
    };
    TscExpressionNode* keep = nullptr;
    if (sameVariable(op->Left()))
        keep = op->Right();
    else if (sameVariable(op->Right()) && (modificator == TscOperator::Plus || modificator == TscOperator::Mul) &&
             variable->Type() != fvtString && variable->Type() != fvtVariant && variable->Type() != fvtChar)
        keep = op->Left();
    if (!keep)
        return TscOperator::None;
    // The part to keep is detached first, or deleting the old root would free it too.
    std::unique_ptr<TscExpressionNode> taken = op->RemoveNode(keep);
    delete node_;
    node_ = taken.release();
    SetRoot(node_);
    growNode_ = node_;
    return modificator;
}

// Splits s := s + a + b + c into the pieces a, b and c, so the caller can append them one after
// another. The pieces point into this tree and live no longer than it does. The tree itself is not
// changed.
std::vector<TscAddedPiece> TscExpression::AddedPieces(const TscDesignator& target) const
{
    if (target.Kind() != TscDesignator::dkVariable)
        return {};
    std::vector<TscAddedPiece> pieces;
    const TscExpressionNode* node = node_;
    for (auto* op = dynamic_cast<const TscOperatorNode*>(node); op; op = dynamic_cast<const TscOperatorNode*>(node)) {
        // One different operator on the way down rejects the whole chain, since its parts could no
        // longer be appended separately.
        if ((op->Op() != TscOperator::Plus && op->Op() != TscOperator::StrCat) || !op->Left() || !op->Right())
            return {};
        pieces.push_back(TscAddedPiece{op->Op(), op->Right()});
        node = op->Left();
    }
    const auto* first = dynamic_cast<const TscDesignatorNode*>(node);
    // The chain has to begin with the target itself. A single piece is refused, so s + (a + b),
    // whose bracket counts as one piece, gives an empty list.
    if (!first || first->Variable() != target.TargetItem() || pieces.size() < 2)
        return {};
    // The walk goes from the outermost operator inward and meets c, b, a; reversing restores the
    // order of the source.
    std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

// Recognizes s := a + s, where the target is the right operand of the root, and returns the
// operator with the part in front. Any other form gives None and a null node, and the tree stays
// whole.
TscAddedPiece TscExpression::PrependedPiece(const TscDesignator& target) const
{
    const auto* op = dynamic_cast<const TscOperatorNode*>(node_);
    if (target.Kind() != TscDesignator::dkVariable || !op || !op->Left() || !op->Right() ||
        (op->Op() != TscOperator::Plus && op->Op() != TscOperator::StrCat))
        return {TscOperator::None, nullptr};
    const auto* last = dynamic_cast<const TscDesignatorNode*>(op->Right());
    if (!last || last->Variable() != target.TargetItem())
        return {TscOperator::None, nullptr};
    return {op->Op(), op->Left()};
}

// True when nothing in the tree can change between evaluations as far as its nodes show: literals
// and read-only variables pass, while calls, set nodes and writable variables do not.
bool TscExpression::IsConstant() const
{
    std::vector<const TscExpressionNode*> pending{node_};
    while (!pending.empty()) {
        const TscExpressionNode* node = pending.back();
        pending.pop_back();
        if (const auto* path = dynamic_cast<const TscDesignatorNode*>(node)) {
            const TscCustomVariable* named = path->Variable();
            // A variable with a value hook is refused even if read-only, because its value need
            // not be the stored one.
            if (!named || !named->ReadOnly() || named->ValueHook())
                return false;
        } else if (dynamic_cast<const TscSetNode*>(node)) {
            return false;
        }
        if (node->Left())
            pending.push_back(node->Left());
        if (node->Right())
            pending.push_back(node->Right());
    }
    return true;
}

// Counts levels with the root as 1, so a + b * c has depth 3. The explicit stack lets it measure
// trees too deep for recursion.
int TscExpression::Depth() const
{
    int deepest = 0;
    std::vector<std::pair<const TscExpressionNode*, int>> pending{{node_, 1}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        if (node->Left())
            pending.emplace_back(node->Left(), depth + 1);
        if (node->Right())
            pending.emplace_back(node->Right(), depth + 1);
    }
    return deepest;
}

// Lets a caller read an expression of one operand without going through the expression itself. The
// result is borrowed, either from the tree or from the item the designator refers to; operators
// and an empty expression give null.
TscCustomVariable* TscExpression::SingleItem() const
{
    // Designators are tested before operands in general because a designator node is an operand
    // node too, and would otherwise hide its direct item.
    if (auto* designatorNode = dynamic_cast<TscDesignatorNode*>(node_)) {
        if (TscCustomVariable* direct = designatorNode->Designator().DirectItem())
            return direct;
        // The node makes a call of one procedure or host function without the general steps.
        return designatorNode;
    }
    if (dynamic_cast<TscOperandNode*>(node_))
        return node_;
    return nullptr;
}

}  // namespace script

#include "report/script/sc_idesignator.h"

#include "report/script/detail/NativeStack.h"
#include "report/script/sc_icallframe.h"
#include "report/script/sc_iexpression.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_ilatepath.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace script {

namespace {

// Room for the values of a call's arguments; few, the usual call, need no allocation, and only the
// values a call has are made and dropped.
class ArgumentValues {
public:
    explicit ArgumentValues(int count) : count_(count)
    {
        if (count > Few) {
            many_ = std::make_unique<rtl::Variant[]>(std::size_t(count));
            values_ = many_.get();
        } else {
            std::uninitialized_value_construct_n(few_, count);
            values_ = few_;
        }
    }
    ~ArgumentValues()
    {
        if (!many_)
            std::destroy_n(few_, count_);
    }
    ArgumentValues(const ArgumentValues&) = delete;
    ArgumentValues& operator=(const ArgumentValues&) = delete;
    rtl::Variant& operator[](int index) { return values_[index]; }
    std::span<rtl::Variant> All() { return std::span(values_, std::size_t(count_)); }

private:
    static constexpr int Few = 4;
    int count_;
    union {
        rtl::Variant few_[Few];
    };
    std::unique_ptr<rtl::Variant[]> many_;
    rtl::Variant* values_;
};

// The arguments of a host function's call under way, set aside while script code its handler runs calls
// the function again, and put back when that call is done.
class KeptArguments {
public:
    explicit KeptArguments(TscMethodHelper& method) : method_(method)
    {
        values_.reserve(size_t(method.Count()));
        for (int i = 0; i < method.Count(); ++i)
            values_.push_back(method.Params(i)->ValueSlot());
    }
    ~KeptArguments()
    {
        for (int i = 0; i < method_.Count(); ++i)
            method_.Params(i)->ValueSlot() = std::move(values_[size_t(i)]);
    }
    KeptArguments(const KeptArguments&) = delete;
    KeptArguments& operator=(const KeptArguments&) = delete;

private:
    TscMethodHelper& method_;
    std::vector<rtl::Variant> values_;
};

// What argument i gives the item's parameter: its value, or its source text for an item that asks for it.
rtl::Variant ArgumentValue(TscDesignatorItem& part, TscCustomVariable& item, int i)
{
    TscCustomExpression* arg = part.Args(i);
    return item.SourceArgs() ? rtl::Variant(arg->Source()) : arg->Evaluate();
}

// Every argument a call has room for is computed before any parameter changes: an argument may call this
// same item, or write a caller's local that a recursive call's frame sets aside.
void ComputeArguments(TscDesignatorItem& part, TscCustomVariable& item, ArgumentValues& values)
{
    const int count = int(values.All().size());
    for (int i = 0; i < count; ++i)
        values[i] = ArgumentValue(part, item, i);
}

void GiveArguments(TscCustomVariable& item, ArgumentValues& values)
{
    const int count = int(values.All().size());
    for (int i = 0; i < count; ++i)
        item.Params(i)->Receive(std::move(values[i]));
}

// The texts of plain variables given to var parameters of a host function that changes them in place
// (TscMethodHelper::ChangesTextsInPlace), held by the parameters alone while the call runs: each is taken
// from its variable once the other arguments are computed (reading a variable changes nothing, and a var
// parameter stands for its variable), and the variable gets it back by the write back, or as it was when
// the call raises. The other arguments are computed and given as AssignArguments gives them.
class HandedOverTexts {
public:
    HandedOverTexts(TscDesignatorItem& part, TscMethodHelper& method) : method_(method)
    {
        const TscDesignatorItem::Kinds& kinds = part.ItemKinds();
        const int count = kinds.arguments;
        ArgumentValues values(count);
        for (int i = 0; i < count; ++i)
            if (!kinds.HandsOver(i))
                values[i] = ArgumentValue(part, method, i);
        for (int n = 0; n < kinds.handedOverCount; ++n) {
            const auto [i, variable] = kinds.handedOver[n];
            if (variable->PlainValue()->Type() == rtl::varString) {
                values[i] = std::move(variable->ValueSlot());
                texts_[handed_++] = {i, variable};
            } else {
                values[i] = variable->Value();
            }
        }
        GiveArguments(method, values);
    }
    ~HandedOverTexts()
    {
        for (int n = 0; n < handed_; ++n) {
            const auto [i, variable] = texts_[n];
            variable->ValueSlot() = std::move(method_.ParamAt(i)->ValueSlot());
        }
    }
    HandedOverTexts(const HandedOverTexts&) = delete;
    HandedOverTexts& operator=(const HandedOverTexts&) = delete;

    // Gives argument i's variable what its parameter holds after the call when the text came from it:
    // the text goes back where it came from, without a copy. False for any other argument.
    bool GiveBack(int i)
    {
        for (int n = 0; n < handed_; ++n) {
            if (texts_[n].first != i)
                continue;
            TscCustomVariable* variable = texts_[n].second;
            rtl::Variant& value = method_.ParamAt(i)->ValueSlot();
            if (value.Type() == rtl::varString)
                variable->ValueSlot() = std::move(value);
            else
                variable->AssignValue(value);
            texts_[n] = texts_[--handed_];
            return true;
        }
        return false;
    }

private:
    TscMethodHelper& method_;
    std::pair<int, TscCustomVariable*> texts_[TscDesignatorItem::Kinds::MostHandedOver];
    int handed_ = 0;
};

// The variable or parameter an argument names, whose stored value it is; null for anything else.
TscCustomVariable* PlainVariable(TscCustomExpression& argument)
{
    auto* expression = dynamic_cast<TscExpression*>(&argument);
    TscCustomVariable* item = expression ? expression->SingleItem() : nullptr;
    if (!item || item->ReadOnly() || !item->PlainValue())
        return nullptr;
    return dynamic_cast<TscVariable*>(item) || dynamic_cast<TscParamItem*>(item) ? item : nullptr;
}

// An element of an array read on the way to a write into it ("a[0][1] := 7", "a(0)(1) = 7"): the steps
// after it change the element where the holder keeps it, and the element goes back to its place in the
// array once the write is done. Nothing goes back when the write raises.
class HeldElement {
public:
    HeldElement(TscArrayHelper& accessor, rtl::Variant element) : holder_(std::string(), fvtVariant, std::string())
    {
        holder_.ValueSlot() = std::move(element);
        // The accessor serves every path of its array: where it read is taken now, before the steps
        // after it run code that may read the array again.
        container_ = accessor.Place(indexes_);
    }
    HeldElement(const HeldElement&) = delete;
    HeldElement& operator=(const HeldElement&) = delete;

    TscCustomVariable& Holder() { return holder_; }
    void PutBack()
    {
        if (container_)
            TscArrayHelper::PutElement(container_->ValueSlot(), indexes_, holder_.ValueSlot());
    }

private:
    TscVariable holder_;
    TscCustomVariable* container_;
    std::vector<int> indexes_;
};

// The step that follows an element reaches into it: an index, a character, or late steps, which may be
// either.
bool ReachesInto(TscDesignatorItem& next)
{
    return next.ItemKinds().arrayElement || dynamic_cast<TscStringHelper*>(next.Ref()) ||
           dynamic_cast<TscLatePath*>(next.Ref());
}

}  // namespace

std::size_t CheckedCharIndex(const rtl::Variant& index, std::size_t length)
{
    const std::int64_t i = index.ToInt64();
    if (i < 1 || std::uint64_t(i) > length)
        throw rtl::ERangeError("Range check error");
    return std::size_t(i);
}

TscDesignatorItem::TscDesignatorItem(TscCustomVariable& ref, std::string sourcePos)
    : ref_(&ref), sourcePos_(std::move(sourcePos))
{
}

const TscDesignatorItem::Kinds& TscDesignatorItem::Classify()
{
    kinds_.nested = dynamic_cast<TscDesignator*>(ref_);
    kinds_.proc = dynamic_cast<TscProcVariable*>(ref_);
    kinds_.member = dynamic_cast<TscCustomHelper*>(ref_);
    kinds_.method = dynamic_cast<TscMethodHelper*>(ref_);
    kinds_.arrayElement = dynamic_cast<TscArrayHelper*>(ref_) != nullptr;
    kinds_.stored = dynamic_cast<TscVariable*>(ref_) || dynamic_cast<TscParamItem*>(ref_);
    kinds_.writesBack = false;
    kinds_.arguments = std::min(Count(), ref_->Count());
    kinds_.handedOverCount = 0;
    if (!kinds_.nested)
        for (int i = 0; i < kinds_.arguments; ++i)
            kinds_.writesBack = kinds_.writesBack || ref_->Params(i)->IsVarParam();
    if (kinds_.method && kinds_.method->ChangesTextsInPlace()) {
        for (int i = 0; i < kinds_.arguments && kinds_.handedOverCount < Kinds::MostHandedOver; ++i)
            if (ref_->Params(i)->IsVarParam())
                if (TscCustomVariable* variable = PlainVariable(*Args(i)))
                    kinds_.handedOver[kinds_.handedOverCount++] = {i, variable};
    }
    classified_ = true;
    return kinds_;
}

TscCustomExpression* TscDesignatorItem::Args(int index) const
{
    return static_cast<TscCustomExpression*>(Items(index));
}

void TscDesignatorItem::AddArg(std::unique_ptr<TscCustomExpression> arg)
{
    Add(std::move(arg));
}

TscDesignator::TscDesignator(TscScript* program) : TscCustomVariable(std::string(), fvtVariant, std::string()), program_(program)
{
}

TscDesignator::~TscDesignator() = default;

TscDesignatorItem* TscDesignator::AddPart(std::unique_ptr<TscDesignatorItem> part)
{
    TscDesignatorItem* raw = part.get();
    Add(std::move(part));
    return raw;
}

void TscDesignator::DropLastPart()
{
    if (Count() > 0)
        Remove(Items(Count() - 1));
}

void TscDesignator::Settle()
{
    if (Count() == 0)
        return;
    TscCustomVariable* last = Parts(Count() - 1)->Ref();
    SetType(last->Type(), last->TypeName());
    if (last->Type() == fvtConstructor && Count() >= 2)
        SetType(fvtClass, Parts(Count() - 2)->Ref()->TypeName().empty() ? Parts(Count() - 2)->Ref()->Name()
                                                                         : Parts(Count() - 2)->Ref()->TypeName());
    SetReadOnly(last->ReadOnly());
    kind_ = dkGeneral;
    TscCustomVariable* first = Parts(0)->Ref();
    if (Count() == 1 && dynamic_cast<TscVariable*>(first)) {
        kind_ = dkVariable;
        SetTargetItem(first);
    } else if (Count() == 2 && dynamic_cast<TscStringVariable*>(first) && Parts(1)->Count() > 0) {
        kind_ = dkStringChar;
        SetTargetItem(first);
        indexData_ = Parts(1)->Args(0);
    } else if (Count() == 2 && dynamic_cast<TscVariable*>(first) && first->Type() == fvtArray &&
               dynamic_cast<TscArrayHelper*>(first->TargetItem())) {
        kind_ = dkArrayElement;
        SetTargetItem(first);
        indexData_ = first->TargetItem();
        indexPart_ = Parts(1);
    }
}

TscCustomVariable* TscDesignator::DirectItem() const
{
    if (kind_ == dkVariable)
        return TargetItem();
    if (kind_ == dkGeneral && Count() == 1 && Parts(0)->Count() == 0)
        return dynamic_cast<TscParamItem*>(Parts(0)->Ref());
    return nullptr;
}

void TscDesignator::TakeOver(TscDesignator& other)
{
    std::vector<std::unique_ptr<TscItemList>> mine;
    while (Count() > 0)
        mine.push_back(Remove(Items(0)));
    while (other.Count() > 0)
        Add(other.Remove(other.Items(0)));
    for (auto& part : mine)
        other.Add(std::move(part));
    kind_ = other.kind_;
    indexData_ = other.indexData_;
    indexPart_ = other.indexPart_;
    SetType(other.Type(), other.TypeName());
    SetReadOnly(other.ReadOnly());
    SetTargetItem(other.TargetItem());
}

void TscDesignator::AssignArguments(TscDesignatorItem& part, TscCustomVariable& item)
{
    const int count = std::min(part.Count(), item.Count());
    if (count == 1) {
        item.Params(0)->Receive(ArgumentValue(part, item, 0));
        return;
    }
    ArgumentValues values(count);
    ComputeArguments(part, item, values);
    GiveArguments(item, values);
}

void TscDesignator::WriteBack(TscDesignatorItem& part, TscCustomVariable& item)
{
    const int count = std::min(part.Count(), item.Count());
    for (int i = 0; i < count; ++i)
        if (item.Params(i)->IsVarParam())
            part.Args(i)->AssignValue(item.Params(i)->EvaluateValue());
}

TscProcVariable* TscDesignator::BoundCall() const
{
    if (Count() != 1)
        return nullptr;
    return dynamic_cast<TscProcVariable*>(Parts(0)->Ref());
}

// The var parameters' values are taken before a recursion's locals come back, and written after, as
// the argument may be one of those locals.
void TscDesignator::WriteBackFromFrame(TscDesignatorItem& part, TscProcVariable& proc, TscCallFrame& frame)
{
    const int count = part.ItemKinds().arguments;
    ArgumentValues values(count);
    for (int i = 0; i < count; ++i)
        if (proc.Params(i)->IsVarParam())
            values[i] = proc.Params(i)->Value();
    frame.RestoreLocals();
    for (int i = 0; i < count; ++i)
        if (proc.Params(i)->IsVarParam())
            part.Args(i)->AssignValue(values[i]);
}

rtl::Variant TscDesignator::CallGeneral(TscDesignatorItem& part, TscProcVariable& proc, bool resultWanted)
{
    ArgumentValues values(std::min(part.Count(), proc.Count()));
    ComputeArguments(part, proc, values);
    TscCallFrame frame(proc);
    GiveArguments(proc, values);
    return RunCall(part, proc, frame, resultWanted);
}

TscMethodHelper* TscDesignator::BoundHostCall() const
{
    if (Count() != 1)
        return nullptr;
    return dynamic_cast<TscMethodHelper*>(Parts(0)->Ref());
}

void TscDesignator::StandOnNothing(TscMethodHelper& method, bool resultWanted)
{
    method.SetParentItem(nullptr);
    method.SetParentValue(rtl::Variant::Null());
    method.SetProgram(program_);
    method.SetResultWanted(resultWanted);
}

rtl::Variant TscDesignator::CallHost(TscDesignatorItem& part, TscMethodHelper& method, bool resultWanted)
{
    const TscDesignatorItem::Kinds& kinds = part.ItemKinds();
    const int count = kinds.arguments;
    // The arguments are all computed before the function is readied: an argument may call this same
    // function. The usual host function: every parameter has its argument and none goes back, so the
    // values go to the handler without passing through the parameters.
    if (count == method.Count() && !kinds.writesBack && !method.SourceArgs() && method.TakesValuesDirectly()) {
        ArgumentValues values(count);
        for (int i = 0; i < count; ++i)
            values[i] = part.ArgAt(i)->Evaluate();
        StandOnNothing(method, resultWanted);
        return method.CallWith(values.All());
    }
    std::optional<KeptArguments> kept;
    if (method.Running())
        kept.emplace(method);
    std::optional<HandedOverTexts> handed;
    if (kinds.handedOverCount > 0)
        handed.emplace(part, method);
    else if (method.Count() > 0)
        AssignArguments(part, method);
    StandOnNothing(method, resultWanted);
    rtl::Variant result = method.EvaluateValue();
    if (kinds.writesBack) {
        for (int i = 0; i < kinds.arguments; ++i) {
            TscParamItem* param = method.ParamAt(i);
            if (!param->IsVarParam())
                continue;
            if (!handed || !handed->GiveBack(i))
                part.ArgAt(i)->AssignValue(param->Value());
            // What went back is the variable's alone: a text it changes next is not copied for a share
            // the member kept.
            param->ValueSlot() = rtl::Variant();
        }
    }
    return result;
}

rtl::Variant TscDesignator::CalculateFrom(TscCustomVariable* previous, rtl::Variant start, const rtl::Variant& value,
                                          bool assign)
{
    // Paths nest in their own parts and arguments.
    detail::NativeStack::Check();
    rtl::Variant result = std::move(start);
    const int parts = Count();
    std::vector<std::unique_ptr<HeldElement>> held;
    for (int i = 0; i < parts; ++i) {
        TscDesignatorItem& part = *Parts(i);
        TscCustomVariable* item = part.Ref();
        const TscDesignatorItem::Kinds& kinds = part.ItemKinds();
        if (TscDesignator* nested = kinds.nested) {
            result = nested->EvaluateValue();
            previous = nested;
            continue;
        }
        const bool last = i == parts - 1;
        if (kinds.proc && !(assign && last)) {
            result = Call(part, *kinds.proc, last ? ResultWanted() : true);
            previous = item;
            continue;
        }
        // A host function stands first and on nothing; a method of late steps stands on the value before.
        if (kinds.method && !previous && !(assign && last)) {
            result = CallHost(part, *kinds.method, last ? ResultWanted() : true);
            previous = item;
            continue;
        }
        // Members and variables; also a procedure assigned to, which is read-only and only takes
        // its arguments.
        std::optional<TscCallFrame> frame;
        if (kinds.proc)
            frame.emplace(*kinds.proc);
        std::optional<KeptArguments> kept;
        if (kinds.method && kinds.method->Running())
            kept.emplace(*kinds.method);
        if (item->Count() > 0)
            AssignArguments(part, *item);
        TscCustomHelper* const member = kinds.member;
        if (member) {
            member->SetParentItem(previous);
            member->SetParentValue(std::move(result));
            member->SetProgram(program_);
        }
        previous = item;
        result = rtl::Variant::Null();
        if (assign && last) {
            item->AssignValue(value);
        } else if (!last && kinds.stored && Parts(i + 1)->ItemKinds().arrayElement) {
            // The element is reached where the variable stores its array: the array is not copied.
        } else {
            item->SetResultWanted(last ? ResultWanted() : true);
            result = item->EvaluateValue();
            if (assign && !last && kinds.arrayElement && ReachesInto(*Parts(i + 1))) {
                held.push_back(std::make_unique<HeldElement>(*static_cast<TscArrayHelper*>(item), result));
                previous = &held.back()->Holder();
            }
        }
        // The member keeps nothing of its parent once it is done.
        if (member)
            member->SetParentValue(rtl::Variant::Null());
        if (kinds.writesBack)
            WriteBack(part, *item);
    }
    for (auto element = held.rbegin(); element != held.rend(); ++element)
        (*element)->PutBack();
    return result;
}

rtl::Variant TscStringDesignator::EvaluateValue()
{
    auto* target = static_cast<TscStringVariable*>(TargetItem());
    const std::size_t index = CheckedCharIndex(IndexData()->EvaluateValue(), target->Text().size());
    return rtl::Variant(std::string(1, target->Text()[index - 1]));
}

void TscStringDesignator::AssignValue(const rtl::Variant& value)
{
    auto* target = static_cast<TscStringVariable*>(TargetItem());
    const std::size_t index = CheckedCharIndex(IndexData()->EvaluateValue(), target->Text().size());
    const std::string text = value.ToString();
    if (!text.empty() && !target->ReadOnly())
        target->MutableText()[index - 1] = text[0];
}

void TscArrayDesignator::Prepare()
{
    auto* accessor = static_cast<TscArrayHelper*>(IndexData());
    accessor->SetParentItem(TargetItem());
    TscDesignatorItem* part = IndexPart();
    const int count = std::min(part->Count(), accessor->Count());
    for (int i = 0; i < count; ++i)
        accessor->Params(i)->Receive(part->Args(i)->EvaluateValue());
}

rtl::Variant TscArrayDesignator::EvaluateValue()
{
    Prepare();
    return IndexData()->EvaluateValue();
}

void TscArrayDesignator::AssignValue(const rtl::Variant& value)
{
    Prepare();
    IndexData()->AssignValue(value);
}

TscArrayHelper::TscArrayHelper(std::string name, int dimensions, TscVarType type, std::string typeName, TscScript* program)
    : TscCustomHelper(std::move(name), type, std::move(typeName), program), dimensions_(dimensions)
{
    const int count = dimensions < 0 ? 3 : dimensions;
    for (int i = 0; i < count; ++i) {
        const bool optional = dimensions < 0 && i > 0;
        auto param = std::make_unique<TscParamItem>("Index" + std::to_string(i), fvtInt, std::string(), optional, false);
        // An optional index left out stays Null: the indexes given are told from those that were not.
        param->SetDefaultValue(optional ? rtl::Variant::Null() : rtl::Variant(std::int32_t(0)));
        AddParam(std::move(param));
    }
}

namespace {

// The indexes of the array's own rank, taken from given at 'at' on, 0 for each one no index is left
// for; false for a value that is no array of one to three dimensions.
bool LevelIndexes(const rtl::Variant& array, std::span<const int> given, std::size_t& at, std::vector<int>& indexes)
{
    const int rank = rtl::VarArrayDimCount(array);
    if (rank < 1 || rank > 3)
        return false;
    indexes.clear();
    for (int i = 0; i < rank; ++i)
        indexes.push_back(at < given.size() ? given[at++] : 0);
    return true;
}

}  // namespace

bool TscArrayHelper::Given(const rtl::Variant& array, std::vector<int>& given) const
{
    if (rtl::VarArrayDimCount(array) > Count())
        return false;
    int count = Count();
    while (dimensions_ < 0 && count > 1 && Params(count - 1)->Value().IsNull())
        --count;
    for (int i = 0; i < count; ++i)
        given.push_back(Params(i)->EvaluateValue().ToInteger());
    return true;
}

TscCustomVariable* TscArrayHelper::Place(std::vector<int>& indexes) const
{
    TscCustomVariable* parent = ParentItem();
    if (!dynamic_cast<TscVariable*>(parent) && !dynamic_cast<TscParamItem*>(parent))
        return nullptr;
    return Given(parent->ValueSlot(), indexes) ? parent : nullptr;
}

rtl::Variant* TscArrayHelper::Array(rtl::Variant& copy)
{
    // A variable's or parameter's array is changed where it is stored; anything else's value (a
    // member's, a call's) is a copy.
    TscCustomVariable* parent = ParentItem();
    if (dynamic_cast<TscVariable*>(parent) || dynamic_cast<TscParamItem*>(parent))
        return &parent->ValueSlot();
    copy = ParentValue();
    return &copy;
}

rtl::Variant TscArrayHelper::Element(const rtl::Variant& array, std::span<const int> indexes)
{
    rtl::Variant element = array;
    std::size_t at = 0;
    std::vector<int> level;
    do {
        if (!LevelIndexes(element, indexes, at, level))
            return rtl::Variant::Null();
        element = element.GetElement(level);
    } while (at < indexes.size());
    return element;
}

void TscArrayHelper::PutElement(rtl::Variant& array, std::span<const int> indexes, const rtl::Variant& value)
{
    std::size_t at = 0;
    std::vector<int> level;
    if (!LevelIndexes(array, indexes, at, level))
        return;
    if (at == indexes.size()) {
        array.SetElement(level, value);
        return;
    }
    // The element is taken out while it changes, so that its array is not copied for the share the
    // array kept; it goes back as it was when the change raises.
    rtl::Variant element = array.GetElement(level);
    array.SetElement(level, rtl::Variant());
    try {
        PutElement(element, indexes.subspan(at), value);
    } catch (...) {
        array.SetElement(level, element);
        throw;
    }
    array.SetElement(level, element);
}

rtl::Variant TscArrayHelper::EvaluateValue()
{
    rtl::Variant copy;
    const rtl::Variant* array = Array(copy);
    std::vector<int> indexes;
    if (!Given(*array, indexes))
        return rtl::Variant::Null();
    return Element(*array, indexes);
}

void TscArrayHelper::AssignValue(const rtl::Variant& value)
{
    rtl::Variant copy;
    rtl::Variant* array = Array(copy);
    std::vector<int> indexes;
    if (Given(*array, indexes))
        PutElement(*array, indexes, value);
}

TscStringHelper::TscStringHelper(TscScript* program) : TscCustomHelper("__StringHelper", fvtChar, std::string(), program)
{
    AddParam(std::make_unique<TscParamItem>("Index", fvtInt, std::string(), false, false));
}

rtl::Variant TscStringHelper::EvaluateValue()
{
    const std::string text = rtl::VarToStr(ParentValue());
    const std::size_t index = CheckedCharIndex(Params(0)->EvaluateValue(), text.size());
    return rtl::Variant(std::string(1, text[index - 1]));
}

void TscStringHelper::AssignValue(const rtl::Variant& value)
{
    std::string text = rtl::VarToStr(ParentValue());
    const std::size_t index = CheckedCharIndex(Params(0)->EvaluateValue(), text.size());
    const std::string character = value.ToString();
    if (character.empty() || !ParentItem())
        return;
    text[index - 1] = character[0];
    ParentItem()->AssignValue(rtl::Variant(text));
}

TscSetExpression::TscSetExpression() : TscCustomVariable(std::string(), fvtVariant, std::string()) {}

void TscSetExpression::AddElement(std::unique_ptr<TscCustomExpression> element)
{
    Add(std::move(element));
}

void TscSetExpression::AddRangeMark()
{
    Add(nullptr);
}

rtl::Variant TscSetExpression::EvaluateValue()
{
    rtl::Variant array = rtl::VarArrayCreate({0, Count() - 1}, rtl::varVariant);
    for (int i = 0; i < Count(); ++i)
        array.SetElement({i}, Elements(i) ? Elements(i)->EvaluateValue() : rtl::Variant::Null());
    return array;
}

bool TscSetExpression::Contains(const rtl::Variant& value)
{
    for (int i = 0; i < Count(); ++i) {
        if (!Elements(i))
            continue;
        if (i + 2 < Count() && !Elements(i + 1) && Elements(i + 2)) {
            if (Elements(i)->EvaluateValue() <= value && value <= Elements(i + 2)->EvaluateValue())
                return true;
            i += 2;
        } else if (Elements(i)->EvaluateValue() == value) {
            return true;
        }
    }
    return false;
}

}  // namespace script

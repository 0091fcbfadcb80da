/*
 * Keeps the named items of a script: lists that own their items, variables that convert what is
 * assigned to them, and procedures with a program of their own. Both AssignValue versions leave a
 * read-only item alone, call BeforeWrite and only then change value_; reading goes through Hooked,
 * where a hook may replace the answer. A read pin learns whether its item was written after the
 * pin was taken, and keeps the value from before. A procedure owns its parameters while its
 * program only refers to them, which sets the order of its destructor.
 */
#include "report/script/sc_ivariables.h"

#include "platform/rtl/StringUtils.h"
#include "report/script/sc_icallframe.h"
#include "report/script/sc_ievents.h"
#include "report/script/sc_iinterpreter.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace script {

TscItemList::~TscItemList()
{
    // Qualified because the derived parts are already destroyed here: only this class's Clear can
    // run.
    TscItemList::Clear();
}

void TscItemList::Clear()
{
    // Taken out first, so an item's destructor never finds itself in the list.
    std::vector<std::unique_ptr<TscItemList>> items = std::move(items_);
    // A moved-from vector is only promised to be valid, not empty, so it is emptied explicitly.
    items_.clear();
    // Items are destroyed first to last; the vector's own destructor promises no such order.
    for (auto& item : items)
        item.reset();
}

void TscItemList::Add(std::unique_ptr<TscItemList> item)
{
    items_.push_back(std::move(item));
}

// Ownership passes to the caller, so dropping the result destroys the item. Only direct items are
// searched, and null means it was not among them.
std::unique_ptr<TscItemList> TscItemList::Remove(TscItemList* item)
{
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->get() == item) {
            std::unique_ptr<TscItemList> taken = std::move(*it);
            items_.erase(it);
            return taken;
        }
    }
    return nullptr;
}

// upperName_ is built from the member name_, as the parameter has been moved from by then; name_
// must therefore stay declared before upperName_ in the class.
TscCustomVariable::TscCustomVariable(std::string name, TscVarType type, std::string typeName)
    : name_(std::move(name)), type_(type), typeName_(std::move(typeName)), upperName_(rtl::AnsiUpperCase(name_))
{
}

std::string TscCustomVariable::TypeText() const
{
    switch (type_) {
    case fvtInt: return "Integer";
    case fvtBool: return "Boolean";
    case fvtFloat: return "Extended";
    case fvtChar: return "Char";
    case fvtString: return "String";
    case fvtClass: return typeName_;
    case fvtArray: return "Array";
    case fvtVariant: return "Variant";
    case fvtEnum: return typeName_;
    case fvtConstructor: return "Variant";
    }
    return "Variant";
}

void TscCustomVariable::AddParam(std::unique_ptr<TscParamItem> param)
{
    Add(std::move(param));
}

void TscCustomVariable::KeepForPins()
{
    // Every pin linked now has seen no write since it was taken: the value is the one each read.
    const rtl::Variant before = Stored();
    // The list is emptied and each pin marked unlinked, so a further write does not overwrite
    // before_ with a later value.
    for (TscReadPin* pin = std::exchange(pins_, nullptr); pin; pin = pin->next_) {
        pin->before_ = before;
        pin->written_ = true;
        pin->linked_ = false;
    }
}

bool TscReadPin::Release()
{
    // A pin that KeepForPins has unlinked must skip the search, which stops only at this pin and
    // would run off the end of the list. A repeated Release skips it too and gives the same
    // answer.
    if (linked_) {
        // Pins are taken and let go in turn, so a linked one is normally the first.
        TscReadPin** link = &item_.pins_;
        while (*link != this)
            link = &(*link)->next_;
        *link = next_;
        linked_ = false;
    }
    // True means no write came while the pin was linked; after false, before_ holds the value from
    // before the first write.
    return !written_;
}

int TscCustomVariable::RequiredParamCount() const
{
    int required = 0;
    for (int i = 0; i < Count(); ++i)
        required += Params(i)->IsOptional() ? 0 : 1;
    return required;
}

TscVariable::TscVariable(std::string name, TscVarType type, std::string typeName)
    : TscCustomVariable(std::move(name), type, std::move(typeName))
{
    SetReadsStoredValue(true);
}

void TscVariable::AssignValue(const rtl::Variant& value)
{
    // A write to a read-only variable is dropped silently, without an exception.
    if (ReadOnly())
        return;
    // The kind each script type stores; Empty where any value is stored as it is.
    static constexpr rtl::VarTypeCode Stored[] = {
        rtl::varInteger, rtl::varBoolean, rtl::varDouble, rtl::varEmpty, rtl::varString,
        rtl::varEmpty,   rtl::varEmpty,   rtl::varEmpty,  rtl::varEmpty, rtl::varEmpty,
    };
    // The table is indexed by the type code, so a type added to the end of the enum without a row
    // here stops the build.
    static_assert(std::size(Stored) == fvtConstructor + 1);
    // An Integer 3 assigned to a Float variable finds varDouble at index 2 and is stored as a
    // double.
    const rtl::VarTypeCode kind = Stored[Type()];
    // Has to precede the change of value_, while the old value can still be kept for the pins.
    BeforeWrite();
    // A value of the variable's own kind needs no conversion.
    if (kind == rtl::varEmpty || value.Type() == kind)
        value_ = value;
    else
        value_ = value.AsType(kind);
}

rtl::Variant TscVariable::Hooked(const rtl::Variant& stored) const
{
    if (!ValueHook())
        return stored;
    rtl::Variant answer = ValueHook()(Name(), Type(), stored);
    // Null from the hook means "no answer", so a hook cannot make a variable read as Null unless
    // Null is stored.
    return answer.IsNull() ? stored : answer;
}

rtl::Variant TscVariable::EvaluateValue()
{
    return Hooked(value_);
}

TscStringVariable::TscStringVariable(std::string name, TscVarType type, std::string typeName)
    : TscVariable(std::move(name), type, std::move(typeName))
{
    value_ = rtl::Variant(std::string());
}

void TscStringVariable::AssignValue(const rtl::Variant& value)
{
    if (ReadOnly())
        return;
    BeforeWrite();
    // Any value becomes text here, whatever type the variable was declared with.
    value_ = value.Type() == rtl::varString ? value : rtl::Variant(value.ToString());
}

TscParamItem::TscParamItem(std::string name, TscVarType type, std::string typeName, bool isOptional, bool isVarParam)
    : TscCustomVariable(std::move(name), type, std::move(typeName)), isOptional_(isOptional), isVarParam_(isVarParam)
{
    SetReadsStoredValue(true);
}

TscProcVariable::TscProcVariable(std::string name, TscVarType type, std::string typeName, TscScript* declaringScript,
                                 bool isFunction)
    : TscCustomVariable(std::move(name), type, std::move(typeName)), isFunction_(isFunction),
      program_(std::make_unique<TscScript>(nullptr))
{
    SetReadOnly(true);
    // Names the procedure's own program lacks are then looked up in the script that declares it.
    program_->SetParentScript(declaringScript);
    if (isFunction_) {
        auto result = std::make_unique<TscVariable>("Result", Type(), TypeName());
        // The empty value passes through AssignValue's conversion, so the result starts out in the
        // kind its type stores.
        result->AssignValue(rtl::Variant());
        // Must be taken before the next line, where the move leaves result null.
        unassignedResult_ = result->ValueSlot();
        SetTargetItem(program_->AddItem("Result", std::move(result)));
    }
}

TscProcVariable::~TscProcVariable()
{
    // The loop runs over a list moved out of relays_, so a change to relays_ during HandlerGone
    // cannot upset it.
    for (TscCustomEvent* relay : std::vector<TscCustomEvent*>(std::move(relays_)))
        relay->HandlerGone();
    // The parameters are freed later, by the base class's list. Their references leave the program
    // first, and the program goes while they still exist, so it never holds a dangling one.
    for (int i = 0; i < Count(); ++i)
        program_->Remove(Params(i));
    program_.reset();
}

void TscProcVariable::CollectLocals()
{
    std::vector<TscCustomVariable*> found;
    for (int i = 0; i < program_->Count(); ++i) {
        auto* item = program_->Items(i);
        if (dynamic_cast<TscVariable*>(item) || dynamic_cast<TscParamItem*>(item))
            found.push_back(static_cast<TscCustomVariable*>(item));
    }
    // A running call's frame knows its locals by their places in the list, so the places stay: the
    // list keeps the locals still in the table in their order and appends the others.
    std::vector<TscCustomVariable*> kept;
    // With locals [a, b] and a table now holding c, b, a, this keeps a, b and the next loop
    // appends c.
    for (TscCustomVariable* local : locals_)
        if (std::find(found.begin(), found.end(), local) != found.end())
            kept.push_back(local);
    for (TscCustomVariable* local : found)
        if (std::find(kept.begin(), kept.end(), local) == kept.end())
            kept.push_back(local);
    locals_ = std::move(kept);
    // Counts all items of the table, not only the locals found.
    localsCounted_ = program_->Count();
}

TscParamItem* TscProcVariable::AddParameter(std::unique_ptr<TscParamItem> param)
{
    TscParamItem* raw = param.get();
    AddParam(std::move(param));
    // The list above owns the parameter; the program only gets a reference, under which the body
    // finds it by name.
    program_->AddReference(raw->Name(), raw);
    return raw;
}

rtl::Variant TscProcVariable::EvaluateValue()
{
    // The host calls the procedure (an event does): a run of the host's.
    const TscScript::HostRun run(*program_);
    // The named guard above lives until Run has returned; an unnamed one would end before the
    // call.
    return Run();
}

}  // namespace script

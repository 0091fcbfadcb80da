#pragma once
// The items a script's names resolve to: the owning item list they all descend from, and the
// variables, constants, type names, formal parameters and script procedures among them. Members of
// host classes are in sc_imembers.h.

#include "platform/classes/Persistent.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/Variant.h"
#include "report/script/sc_itools.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace script {

class TscScript;
class TscParamItem;
class TscCustomEvent;
class TscReadPin;

// Who added an item; compared, never dereferenced.
using TscOwnerTag = const void*;
// The stamp of the items that binding modules add.
inline const TscOwnerTag ModuleOwnerTag = reinterpret_cast<TscOwnerTag>(std::uintptr_t(1));

using TscGetVariableValueEvent =
    rtl::Method<rtl::Variant(const std::string& varName, TscVarType varTyp, const rtl::Variant& oldValue)>;

// The native stack of the thread running a script is nearly used up (detail/NativeStack.h): raised
// before the next level runs, so a script's try/except can catch it while the stack still has room.
class EStackOverflow : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EStackOverflow"; }
};

// An owning list; freed items go from the first.
class TscItemList : public classes::TObject {
public:
    TscItemList() = default;
    ~TscItemList() override;

    virtual void Clear();
    int Count() const { return int(items_.size()); }
    void Add(std::unique_ptr<TscItemList> item);
    // Takes the item out without freeing it; null when the list does not hold it.
    std::unique_ptr<TscItemList> Remove(TscItemList* item);
    TscItemList* Items(int index) const { return items_.at(size_t(index)).get(); }

protected:
    // Items without the index check, for loops within Count.
    TscItemList* ItemAt(int index) const { return items_[size_t(index)].get(); }

private:
    std::vector<std::unique_ptr<TscItemList>> items_;
};

// Every named item. Its own list holds its parameters.
class TscCustomVariable : public TscItemList {
public:
    TscCustomVariable(std::string name, TscVarType type, std::string typeName);

    // Inline, so that a parameter, whose kind adds nothing, takes an argument without a call.
    virtual void AssignValue(const rtl::Variant& value)
    {
        if (!readOnly_) {
            BeforeWrite();
            value_ = value;
        }
    }
    virtual rtl::Variant EvaluateValue() { return value_; }

    TscOwnerTag OwnerTag() const { return ownerTag_; }
    void SetOwnerTag(TscOwnerTag tag) { ownerTag_ = tag; }
    // The arguments are handed over as their source text (a macro function).
    bool SourceArgs() const { return sourceArgs_; }
    void SetSourceArgs(bool sourceArgs) { sourceArgs_ = sourceArgs; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    const std::string& Name() const { return name_; }
    // Handlers receive member names in this form.
    const std::string& UpperName() const { return upperName_; }
    // Cleared when a call's value is discarded.
    bool ResultWanted() const { return resultWanted_; }
    void SetResultWanted(bool wanted) { resultWanted_ = wanted; }
    // A function's "Result", an array's element accessor, a designator's target.
    TscCustomVariable* TargetItem() const { return targetItem_; }
    void SetTargetItem(TscCustomVariable* item) { targetItem_ = item; }
    const std::string& SourcePos() const { return sourcePos_; }
    void SetSourcePos(std::string pos) { sourcePos_ = std::move(pos); }
    const std::string& SourceUnit() const { return sourceUnit_; }
    void SetSourceUnit(std::string unit) { sourceUnit_ = std::move(unit); }
    TscVarType Type() const { return type_; }
    const std::string& TypeName() const { return typeName_; }
    // The builder types expressions and designators once their parts are known.
    void SetType(TscVarType type, std::string typeName)
    {
        type_ = type;
        typeName_ = std::move(typeName);
    }
    // "Integer", "Boolean", "Extended", "Char", "String", "Array", "Variant", or the type name of a
    // class or enumeration.
    std::string TypeText() const;
    const TscGetVariableValueEvent& ValueHook() const { return valueHook_; }
    void SetValueHook(TscGetVariableValueEvent hook) { valueHook_ = hook; }

    TscParamItem* Params(int index) const;
    // Params without the index check, for an index known to be below Count().
    inline TscParamItem* ParamAt(int index) const;
    void AddParam(std::unique_ptr<TscParamItem> param);
    // The parameters without the optional flag.
    int RequiredParamCount() const;
    // The stored value itself, written directly by loops.
    rtl::Variant& ValueSlot()
    {
        BeforeWrite();
        return value_;
    }
    // The stored value when evaluating the item answers exactly that (a plain variable, parameter or
    // constant without a value hook), so the run path reads it without a call; null otherwise.
    const rtl::Variant* PlainValue() const { return readsStoredValue_ && !valueHook_ ? &value_ : nullptr; }
    // EvaluateValue, a plain stored value read without a call (asked inline: every script call's
    // result is read through it).
    [[gnu::always_inline]] rtl::Variant Value()
    {
        if (const rtl::Variant* plain = PlainValue())
            return *plain;
        return EvaluateValue();
    }

protected:
    // For the kinds whose EvaluateValue answers the stored value (the hook's answer aside).
    void SetReadsStoredValue(bool reads) { readsStoredValue_ = reads; }
    // Every change of what the item stores comes through here first: a pin still waiting keeps the
    // value as it was.
    void BeforeWrite()
    {
        if (pins_) [[unlikely]]
            KeepForPins();
    }
    // What the item stores, as a value.
    virtual rtl::Variant Stored() const { return value_; }

    rtl::Variant value_ = rtl::Variant::Null();

private:
    friend class TscReadPin;
    // A procedure's call frames set its locals' values aside and put them back where they are stored.
    friend class TscCallFrame;
    void KeepForPins();

    // The pins waiting for the next write, the latest first.
    TscReadPin* pins_ = nullptr;
    bool readsStoredValue_ = false;
    TscOwnerTag ownerTag_ = nullptr;
    bool sourceArgs_ = false;
    bool readOnly_ = false;
    std::string name_;
    bool resultWanted_ = true;
    TscCustomVariable* targetItem_ = nullptr;
    std::string sourcePos_;
    std::string sourceUnit_;
    TscVarType type_;
    std::string typeName_;
    std::string upperName_;
    TscGetVariableValueEvent valueHook_;
};

// A statement that read an item and then runs code that may write it (the right side of a compound
// assignment) pins the item: nothing is copied unless a write comes while the pin is held, and then
// the pin keeps the value the item held before it.
class TscReadPin {
public:
    explicit TscReadPin(TscCustomVariable& item) : item_(item), next_(item.pins_) { item.pins_ = this; }
    ~TscReadPin() { Release(); }
    TscReadPin(const TscReadPin&) = delete;
    TscReadPin& operator=(const TscReadPin&) = delete;

    // Lets the item go; true when nothing wrote it while it was pinned. Writes afterwards are the
    // holder's own.
    bool Release();
    bool Written() const { return written_; }
    // The value before the first write; meaningful once Written.
    const rtl::Variant& Before() const { return before_; }

private:
    friend class TscCustomVariable;

    TscCustomVariable& item_;
    TscReadPin* next_;
    bool linked_ = true;
    bool written_ = false;
    rtl::Variant before_;
};

// A variable or constant: assignments convert to the type (a failed conversion raises EVariantError).
class TscVariable : public TscCustomVariable {
public:
    TscVariable(std::string name, TscVarType type, std::string typeName);
    void AssignValue(const rtl::Variant& value) override;
    rtl::Variant EvaluateValue() override;

protected:
    // The value hook's answer, or stored when there is no hook or it answers Null.
    rtl::Variant Hooked(const rtl::Variant& stored) const;
};

// A type name; only its type code is used.
class TscTypeVariable : public TscCustomVariable {
public:
    using TscCustomVariable::TscCustomVariable;
};

// A string variable whose characters can be changed in place. Its stored value is always a String,
// which the values read from it share until either side changes.
class TscStringVariable : public TscVariable {
public:
    TscStringVariable(std::string name, TscVarType type, std::string typeName);
    void AssignValue(const rtl::Variant& value) override;
    std::string_view Text() const { return value_.TextView(); }
    // The text to change in place.
    std::span<char> MutableText()
    {
        BeforeWrite();
        return value_.MutableText();
    }
};

class TscParamItem final : public TscCustomVariable {
public:
    TscParamItem(std::string name, TscVarType type, std::string typeName, bool isOptional, bool isVarParam);

    // AssignValue, taking the value over: an argument made for the call goes in without a copy.
    void Receive(rtl::Variant&& value)
    {
        if (!ReadOnly()) {
            BeforeWrite();
            value_ = std::move(value);
        }
    }
    const rtl::Variant& DefaultValue() const { return defaultValue_; }
    void SetDefaultValue(rtl::Variant value) { defaultValue_ = std::move(value); }
    bool IsOptional() const { return isOptional_; }
    void SetOptional(bool optional) { isOptional_ = optional; }
    bool IsVarParam() const { return isVarParam_; }

private:
    rtl::Variant defaultValue_ = rtl::Variant::Null();
    bool isOptional_;
    bool isVarParam_;
};

inline TscParamItem* TscCustomVariable::Params(int index) const
{
    return static_cast<TscParamItem*>(Items(index));
}

inline TscParamItem* TscCustomVariable::ParamAt(int index) const
{
    return static_cast<TscParamItem*>(ItemAt(index));
}

// A script procedure or function. Its body and locals live in its local program, whose parent is the
// script that declared it; a function's value is its "Result" variable.
class TscProcVariable final : public TscCustomVariable {
public:
    TscProcVariable(std::string name, TscVarType type, std::string typeName, TscScript* declaringScript,
                    bool isFunction);
    ~TscProcVariable() override;

    // Runs the body with the arguments already in the parameters: Null for a procedure.
    rtl::Variant EvaluateValue() override;
    // EvaluateValue, inline for the calls a path makes (sc_icallframe.h).
    [[gnu::always_inline]] inline rtl::Variant Run();

    bool Executing() const { return executing_; }
    bool IsFunction() const { return isFunction_; }
    TscScript& Program() const { return *program_; }
    // Appends to the parameter list and enters the parameter under its name in the local program.
    TscParamItem* AddParameter(std::unique_ptr<TscParamItem> param);
    // The relays that call this procedure; they let their host events go when it is freed.
    void AddRelay(TscCustomEvent* relay) { relays_.push_back(relay); }
    void RemoveRelay(TscCustomEvent* relay) { std::erase(relays_, relay); }

private:
    friend class TscCallFrame;

    // The first script up the parents of the local program that records the running procedure.
    inline TscScript* MainScript() const;

    // The variables and parameters of the local program, collected again when its table changes
    // size: the ones known keep their places and new ones follow them (sc_icallframe.h, where the
    // frames read their stored values).
    inline const std::vector<TscCustomVariable*>& Locals();
    void CollectLocals();

    std::vector<TscCustomEvent*> relays_;
    std::vector<TscCustomVariable*> locals_;
    // The table size the locals were collected at; another size collects them again.
    int localsCounted_ = -1;
    bool executing_ = false;
    bool isFunction_;
    // What the Result variable's conversion makes of the empty value, which every call starts from.
    rtl::Variant unassignedResult_;
    std::unique_ptr<TscScript> program_;
};

}  // namespace script

#pragma once
// Host classes and their members as script items. A member is evaluated against the value before it
// (its parent value) and reaches the host through the handlers a binding module gave when it
// registered the class: the handler receives the instance from the object table, the class that
// declared the member, and the member's name upper-cased.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/Variant.h"
#include "report/script/sc_iobjects.h"
#include "report/script/sc_ivariables.h"

#include <memory>
#include <span>
#include <string>

namespace script {

class TscMethodHelper;
struct TscRelayClass;

// Argument-array form: params holds the arguments; elements of var parameters go back to them.
using TscMethodHandler = rtl::Method<rtl::Variant(const TscInstance& instance, const classes::TClassInfo* classType,
                                                  const std::string& methodName, rtl::Variant& params)>;
// Caller form: the handler reads the arguments from the member itself.
using TscCallerHandler = rtl::Method<rtl::Variant(const TscInstance& instance, const classes::TClassInfo* classType,
                                                  const std::string& methodName, TscMethodHelper& caller)>;
using TscGetValueHandler = rtl::Method<rtl::Variant(const TscInstance& instance, const classes::TClassInfo* classType,
                                                    const std::string& propName)>;
using TscSetValueHandler = rtl::Method<void(const TscInstance& instance, const classes::TClassInfo* classType,
                                            const std::string& propName, const rtl::Variant& value)>;

// A member evaluated against the value before it.
class TscCustomHelper : public TscCustomVariable {
public:
    TscCustomHelper(std::string name, TscVarType type, std::string typeName, TscScript* program);

    TscCustomVariable* ParentItem() const { return parentItem_; }
    void SetParentItem(TscCustomVariable* item) { parentItem_ = item; }
    const rtl::Variant& ParentValue() const { return parentValue_; }
    void SetParentValue(rtl::Variant value) { parentValue_ = std::move(value); }
    TscScript* Program() const { return program_; }
    void SetProgram(TscScript* program) { program_ = program; }

protected:
    // The parent value as an object; a pending construction gives only its class.
    TscInstance Instance() const;

private:
    TscCustomVariable* parentItem_ = nullptr;
    rtl::Variant parentValue_ = rtl::Variant::Null();
    TscScript* program_;
};

class TscPropertyHelper : public TscCustomHelper {
public:
    // A published member reads and writes the instance's property of its name through reflection;
    // the others call the handlers. Read-only when there is no write handler.
    TscPropertyHelper(std::string name, TscVarType type, std::string typeName, TscScript* program,
                      const classes::TClassInfo* classRef, bool published, TscGetValueHandler readHandler,
                      TscSetValueHandler writeHandler);

    rtl::Variant EvaluateValue() override;
    void AssignValue(const rtl::Variant& value) override;
    bool Published() const { return published_; }

private:
    const classes::TClassInfo* classRef_;
    bool published_;
    TscGetValueHandler readHandler_;
    TscSetValueHandler writeHandler_;
};

class TscMethodHelper : public TscCustomHelper {
public:
    // syntax: "function Name(a: Integer; var b: String): Type"; the member takes its parameters.
    TscMethodHelper(const std::string& syntax, TscScript* program, const classes::TClassInfo* classRef,
                    TscMethodHandler handler);
    TscMethodHelper(const std::string& syntax, TscScript* program, const classes::TClassInfo* classRef,
                    TscCallerHandler handler);

    // The handler's answer; 0 without a handler.
    rtl::Variant EvaluateValue() override;
    // Writes through an indexed property (name + ".SET"); other members ignore it.
    void AssignValue(const rtl::Variant& value) override;

    const std::string& Category() const { return category_; }
    void SetCategory(std::string category) { category_ = std::move(category); }
    const std::string& Description() const { return description_; }
    void SetDescription(std::string description) { description_ = std::move(description); }
    bool IsIndexMethod() const { return indexMethod_; }
    void SetIndexMethod(bool indexMethod);
    const std::string& Syntax() const { return syntax_; }
    // The value a caller-form handler writes during ".SET"; Null otherwise.
    const rtl::Variant& PendingValue() const { return pendingValue_; }
    // A caller-form handler's arguments, in declaration order: the value of argument index (Null past
    // the declared ones), and the write-back of a var argument.
    rtl::Variant GetParam(int index) const;
    void SetParam(int index, const rtl::Variant& value);
    // A handler of the member is under way: a call now is made from script code that handler ran.
    bool Running() const { return running_ > 0; }
    // A call may hand its arguments' values to the handler directly (CallWith), as nothing reads them
    // from the parameters: an argument-form handler that no call has under way, of a member that is
    // no indexed property. The caller checks that no parameter is a var parameter.
    bool TakesValuesDirectly() const { return argumentHandler_ && !indexMethod_ && running_ == 0; }
    // EvaluateValue with one value per parameter, taken over, in place of the parameters' values.
    rtl::Variant CallWith(std::span<rtl::Variant> values);
    // The handler changes the text a var argument brings where it lies (as Insert and Delete do), reads
    // no variable meanwhile, and raises only before it changes anything: a call hands it a plain
    // variable's text as the text's only holder, so a change costs what it moves.
    bool ChangesTextsInPlace() const { return changesTextsInPlace_; }
    void SetChangesTextsInPlace(bool inPlace) { changesTextsInPlace_ = inPlace; }

private:
    TscMethodHelper(std::unique_ptr<TscCustomVariable> declaration, const std::string& syntax, TscScript* program,
                    const classes::TClassInfo* classRef);
    class CallUnderWay;
    // Runs the argument-form handler on the arguments, which it lets go afterwards; var parameters
    // take their elements back when asked (a call that passed them).
    rtl::Variant CallHandler(const TscInstance& instance, rtl::Variant& arguments, bool varParams);

    std::string category_;
    const classes::TClassInfo* classRef_;
    std::string description_;
    bool indexMethod_ = false;
    // The name the handler reads the member by: an indexed property's with ".GET".
    std::string readName_;
    TscMethodHandler argumentHandler_;
    TscCallerHandler callerHandler_;
    rtl::Variant pendingValue_ = rtl::Variant::Null();
    std::string syntax_;
    // The argument array of a call that is not made while another is under way.
    rtl::Variant arguments_;
    // Handler calls under way.
    int running_ = 0;
    bool changesTextsInPlace_ = false;
};

// An owned component of a form, by name; nil once the component is gone.
class TscComponentHelper : public TscCustomHelper {
public:
    TscComponentHelper(classes::TComponent* component, TscScript* program);
    rtl::Variant EvaluateValue() override;

private:
    classes::TComponent* component_;
};

// A component that the object before it owns under this name, looked up on each object: a path bound
// against one object of a class serves every object of the class. A component of another class than
// the one the path was bound with is refused; so is an object that owns none of that name.
class TscOwnedComponentHelper : public TscCustomHelper {
public:
    TscOwnedComponentHelper(std::string name, const classes::TClassInfo& boundClass, TscScript* program);
    // nil before it gives nil.
    rtl::Variant EvaluateValue() override;

private:
    const classes::TClassInfo& boundClass_;
};

// An event of the host: reads as the empty text; a write names the script procedure to attach (nil or
// 0 clears the event).
class TscEventHelper : public TscCustomHelper {
public:
    TscEventHelper(std::string name, const TscRelayClass& relayClass, TscScript* program);
    rtl::Variant EvaluateValue() override;
    void AssignValue(const rtl::Variant& value) override;

private:
    const TscRelayClass& relayClass_;
};

class TscClassVariable : public TscCustomVariable {
public:
    TscClassVariable(const classes::TClassInfo& objectClass, std::string ancestorName, TscScript* program);
    ~TscClassVariable() override;

    // The class name alone gives a pending construction (nothing is allocated) that a constructor
    // member takes; with the cast argument set, the argument unchanged.
    rtl::Variant EvaluateValue() override;
    // The class a pending construction names; null for any other value.
    static const classes::TClassInfo* PendingClass(const rtl::Variant& token);

    // "constructor Create(AOwner: TComponent)" becomes a function of result type Constructor.
    TscMethodHelper* AddConstructor(const std::string& syntax, TscMethodHandler handler);
    TscMethodHelper* AddConstructor(const std::string& syntax, TscCallerHandler handler);
    TscMethodHelper* AddMethod(const std::string& syntax, TscMethodHandler handler);
    TscMethodHelper* AddMethod(const std::string& syntax, TscCallerHandler handler);
    TscPropertyHelper* AddProperty(const std::string& name, const std::string& typeName, TscGetValueHandler readHandler,
                                   TscSetValueHandler writeHandler = nullptr);
    // params: the comma text of the index types; the member is named p0, p1, ... .
    TscMethodHelper* AddIndexProperty(const std::string& name, const std::string& params, const std::string& typeName,
                                      TscMethodHandler handler, bool readOnly = false);
    TscMethodHelper* AddIndexProperty(const std::string& name, const std::string& params, const std::string& typeName,
                                      TscCallerHandler handler, bool readOnly = false);
    TscMethodHelper* AddDefaultProperty(const std::string& name, const std::string& params, const std::string& typeName,
                                        TscMethodHandler handler, bool readOnly = false);
    TscMethodHelper* AddDefaultProperty(const std::string& name, const std::string& params, const std::string& typeName,
                                        TscCallerHandler handler, bool readOnly = false);
    TscEventHelper* AddEvent(const std::string& name, const TscRelayClass& relayClass);
    TscComponentHelper* AddComponent(classes::TComponent* component);
    // Every published property but events, inherited ones included, in name order.
    void AddPublishedProperties(const classes::TClassInfo& objectClass);

    int MemberCount() const { return members_.Count(); }
    TscCustomVariable* Members(int index) const { return static_cast<TscCustomVariable*>(members_.Items(index)); }
    // The first member of that name in registration order (case ignored), or null.
    TscCustomVariable* FindOwnMember(const std::string& name) const;
    // Own member, else the ancestors' (through the program), or null.
    TscCustomVariable* FindMember(const std::string& name) const;

    const classes::TClassInfo& ObjectClass() const { return objectClass_; }
    const std::string& AncestorName() const { return ancestorName_; }
    TscScript* Program() const { return program_; }
    // Own, or the ancestor's when the class took it over at registration.
    TscMethodHelper* DefaultProperty() const;
    void SetDefaultProperty(TscMethodHelper* member) { defaultProperty_ = member; }
    void InheritDefaultProperty() { inheritsDefault_ = true; }

protected:
    template <class T>
    T* AddMember(std::unique_ptr<T> member)
    {
        T* raw = member.get();
        members_.Add(std::move(member));
        return raw;
    }

private:
    template <class Handler>
    TscMethodHelper* AddIndexMember(const std::string& name, const std::string& params, const std::string& typeName,
                                    Handler handler, bool readOnly);

    std::string ancestorName_;
    const classes::TClassInfo& objectClass_;
    TscMethodHelper* defaultProperty_ = nullptr;
    bool inheritsDefault_ = false;
    TscItemList members_;
    TscScript* program_;
};

}  // namespace script

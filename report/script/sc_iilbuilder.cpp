// The second half of the front end: the XML program becomes the script's variables, procedures,
// statements, designators and expressions. Names are resolved here, once, so running a script never
// looks a name up except where a path's steps follow a value known only when it runs (sc_ilatepath.h).

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringUtils.h"
#include "report/script/detail/NativeStack.h"
#include "report/script/detail/ValueLimits.h"
#include "report/script/sc_idesignator.h"
#include "report/script/sc_iexpression.h"
#include "report/script/sc_iilparser.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_ilatepath.h"
#include "report/script/sc_iobjects.h"
#include "report/script/sc_iole.h"
#include "report/script/sc_istatements.h"
#include "report/script/sc_itools.h"

#include <cstdint>

namespace script {

namespace {

// Carries the text alone. The place comes from errorPosition_, which BuildProgram reads when it
// catches the error, so callers note the position of the faulty element before they get here.
[[noreturn]] void BuildError(const std::string& message)
{
    throw rtl::Exception(message);
}

std::string Quoted(const std::string& name)
{
    return "'" + name + "'";
}

// Element names are compared without regard to case.
bool Named(const TscXMLItem& element, std::string_view name)
{
    return rtl::AnsiSameText(element.Name, name);
}

// An object variable starts as the number 0, which serves as nil, and a character starts as an
// empty text. Variants and the remaining types start as Null, which matters while building:
// AddValueStep leaves the members of a Null value to be bound when the script runs.
rtl::Variant InitialValue(TscVarType type)
{
    switch (type) {
    case fvtBool: return rtl::Variant(false);
    case fvtChar:
    case fvtString: return rtl::Variant(std::string());
    case fvtInt:
    case fvtFloat:
    case fvtClass: return rtl::Variant(std::int32_t(0));
    default: return rtl::Variant::Null();
    }
}

// Class and Variant values can hold an object.
bool MayHoldObject(TscVarType type)
{
    return type == fvtClass || type == fvtVariant;
}

}  // namespace

// Gives the host a chance to stop a long build; it runs for each statement and each item of an
// expression. CompileStop unwinds the whole build, and BuildProgram then returns false without
// setting an error text.
void TscILParser::BuildStep()
{
    // Late steps are bound while the script runs: its statements take a stop, not the binding.
    if (!lateItems_ && StepAsksHost() && script_.CompileStopped(unitName_, errorPosition_))
        throw CompileStop();
}

// Holds a new variable until it is handed to the script that will own it. init points into the XML
// program and is not owned; it is null when the declaration gives no initial value.
struct TscILParser::Declared {
    std::unique_ptr<TscCustomVariable> item;
    TscXMLItem* init = nullptr;
};

// The component at the top, which holds the classes, hooks and error state, as opposed to the
// script passed to the build methods, which may be a procedure's own program.
TscScript& TscILParser::Owner() const
{
    auto* owner = dynamic_cast<TscScript*>(&script_);
    if (!owner)
        throw rtl::EInvalidOperation("A program is built only into a script component");
    return *owner;
}

std::string TscILParser::Position(const TscXMLItem& element) const
{
    return element.Prop("pos");
}

// An element without a position leaves the last known one in place, so an error in it is still
// reported near its surroundings.
void TscILParser::NotePosition(const TscXMLItem& element)
{
    std::string pos = element.Prop("pos");
    if (!pos.empty())
        errorPosition_ = std::move(pos);
}

// Makes a statement that knows its place and unit, and records that place with the owner as a line
// holding code. The line is registered with the owner even when the statement belongs to a
// procedure's program. The statement is returned to the caller, which fills it and adds it to a
// list.
template <class T, class... Args>
std::unique_ptr<T> TscILParser::NewStatement(const TscXMLItem& element, TscScript& script, Args&&... args)
{
    const std::string pos = Position(element);
    Owner().AddCodeLine(unitName_, pos);
    return std::make_unique<T>(&script, pos, unitName_, std::forward<Args>(args)...);
}

// Builds the parsed XML program into the owner and tells whether that worked. State left from an
// earlier build is cleared first. On an error the text, place and unit go to the owner; a stop by
// the host also returns false but sets none of them. The with stack is emptied on both failing
// paths, so it holds no pointers to variables of an abandoned build.
bool TscILParser::BuildProgram()
{
    TscScript& owner = Owner();
    withStack_.clear();
    owner.SetErrorUnitName("");
    unitName_.clear();
    errorPosition_.clear();
    try {
        ProcessProgram(*programDocument_.Root(), owner);
        owner.SetErrorPlace("");
        return true;
    } catch (const CompileStop&) {
        withStack_.clear();
    } catch (const std::exception& error) {
        // An error that says nothing (a host's) still stops the build: it is named by its class.
        std::string message = error.what();
        if (message.empty()) {
            const auto* named = dynamic_cast<const rtl::Exception*>(&error);
            message = named ? named->ClassName() : "Exception";
        }
        owner.SetErrorText(message);
        owner.SetErrorPlace(errorPosition_);
        owner.SetErrorUnitName(unitName_);
        withStack_.clear();
    }
    return false;
}

// Works in two passes: the procedures are declared first and the statements built second, so a
// call may stand before the procedure it names. It is entered again for procedure bodies and
// units, hence the restoring of programRoot_, whose list of types FindType reads.
void TscILParser::ProcessProgram(TscXMLItem& element, TscScript& script)
{
    const auto restore = rtl::RestoreOnExit(programRoot_);
    programRoot_ = &element;
    DeclareProcedures(element, script);
    ProcessStatements(element, script, script.MainBlock());
}

// Looks into compound statements but into no other kind. A procedure written inside an if or a
// loop therefore stays undeclared, and ProcessBody refuses it in the second pass.
void TscILParser::DeclareProcedures(TscXMLItem& element, TscScript& script)
{
    for (int i = 0; i < element.Count(); ++i) {
        TscXMLItem& child = *element.Items(i);
        if (Named(child, "procedure"))
            DeclareProcedure(child, script, false);
        else if (Named(child, "function"))
            DeclareProcedure(child, script, true);
        else if (Named(child, "compoundstmt"))
            DeclareProcedures(child, script);
    }
}

void TscILParser::ProcessStatements(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    for (int i = 0; i < element.Count(); ++i)
        ProcessStatement(*element.Items(i), script, list);
}

// Sends an element to its builder by name. Whatever it yields is added to list, which is the
// enclosing block; a compound statement adds its children straight to that block without a level
// of its own. Declarations come through here as well, so they take effect in source order, and an
// element with a name not listed adds nothing.
void TscILParser::ProcessStatement(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    // Statements, expressions and paths are built as deep as they nest.
    detail::NativeStack::Check();
    NotePosition(element);
    BuildStep();
    const std::string name = rtl::LowerCase(element.Name);
    if (name == "assignstmt")
        ProcessAssign(element, script, list);
    else if (name == "callstmt")
        ProcessCall(element, script, list, TscDesignatorMode::Plain);
    else if (name == "ifstmt")
        ProcessIf(element, script, list);
    else if (name == "casestmt")
        ProcessCase(element, script, list);
    else if (name == "forstmt")
        ProcessFor(element, script, list);
    else if (name == "vbforstmt")
        ProcessVbFor(element, script, list);
    else if (name == "cppforstmt")
        ProcessCppFor(element, script, list);
    else if (name == "whilestmt")
        ProcessWhile(element, script, list);
    else if (name == "repeatstmt")
        ProcessRepeat(element, script, list);
    else if (name == "trystmt")
        ProcessTry(element, script, list);
    else if (name == "break")
        list.AddStatement(NewStatement<TscBreakStmt>(element, script));
    else if (name == "continue")
        list.AddStatement(NewStatement<TscContinueStmt>(element, script));
    else if (name == "exit")
        list.AddStatement(NewStatement<TscExitStmt>(element, script));
    else if (name == "return")
        ProcessReturn(element, script, list);
    else if (name == "with")
        ProcessWith(element, script, list);
    else if (name == "delete")
        ProcessCall(element, script, list, TscDesignatorMode::Delete);
    else if (name == "compoundstmt")
        ProcessStatements(element, script, list);
    else if (name == "uses")
        ProcessUses(element, script);
    else if (name == "var")
        ProcessVar(element, script, list);
    else if (name == "const")
        ProcessConst(element, script);
    else if (name == "procedure" || name == "function")
        ProcessBody(element, script);
}

// Names.

TscCustomVariable* TscILParser::FindVar(TscScript& script, const std::string& name, bool* made)
{
    // A name the script can see is used as it is. Otherwise it is an error when declarations are
    // required, and an implicit declaration when they are not. The new Variant goes to the owner
    // and not to the procedure in which it was met, so other procedures share it. made is set to
    // true on a declaration and left untouched otherwise, so the caller must start it at false.
    if (TscCustomVariable* item = script.Find(name))
        return item;
    if (declareVarsRequired_)
        BuildError(ScriptMessages().SIdUndeclared + Quoted(name));
    if (made)
        *made = true;
    auto variable = std::make_unique<TscVariable>(name, fvtVariant, std::string());
    variable->SetValueHook(Owner().OnGetVarValue);
    return Owner().AddItem(name, std::move(variable));
}

// Finds one of the built-in index accessors, such as "__ArrayHelper", which are looked up by name
// like ordinary script items.
TscCustomVariable& TscILParser::Helper(TscScript& script, const std::string& name)
{
    TscCustomVariable* helper = script.Find(name);
    if (!helper)
        BuildError(ScriptMessages().SIdUndeclared + Quoted(name));
    return *helper;
}

TscClassVariable* TscILParser::FindClass(const std::string& name)
{
    TscClassVariable* cls = Owner().FindClassVariable(name);
    if (!cls)
        BuildError(ScriptMessages().SUnknownType + Quoted(name));
    return cls;
}

// Turns a type name from the source into a script type. The name is first translated through the
// "types" list of the program being built, and through the grammar's list if the program has no
// entry for it. One translation is made at most, so an alias that names another alias is not
// followed further. A result of class type must name a class the owner knows, or the build stops.
TscTypeDesc TscILParser::FindType(const std::string& name)
{
    std::string typeName = name;
    auto lookUp = [&typeName](const TscXMLItem* owner) {
        if (!owner)
            return false;
        const int types = owner->IndexOf("types");
        if (types < 0)
            return false;
        const TscXMLItem* list = owner->Items(types);
        const int entry = list->IndexOf(typeName);
        if (entry < 0)
            return false;
        typeName = list->Items(entry)->Prop("type");
        return true;
    };
    if (!lookUp(programRoot_))
        lookUp(GrammarDocument().Root());
    const TscVarType type = ScriptTypeOf(typeName, &Owner());
    if (type == fvtClass)
        FindClass(typeName);
    return TscTypeDesc{type, typeName};
}

// Looks at the script's own items alone, so a local name may hide one from an outer level but may
// not be declared twice in the same one.
void TscILParser::CheckIdent(TscScript& script, const std::string& name)
{
    if (script.FindLocal(name))
        BuildError(ScriptMessages().SIdRedeclared + Quoted(name));
}

// The order of the arguments matters: it asks whether the expression can be assigned to the
// variable, not the reverse. Calls use it too, with the parameter as the variable.
void TscILParser::CheckTypeCompat(const TscCustomVariable& variable, const TscCustomVariable& expression)
{
    if (!AssignCompatible(TscTypeDesc{variable.Type(), variable.TypeName()},
                          TscTypeDesc{expression.Type(), expression.TypeName()}, &Owner()))
        BuildError(ScriptMessages().SIncompatibleTypes + ": " + Quoted(variable.TypeText()) + ", " +
             Quoted(expression.TypeText()));
}

// Declarations.

TscILParser::Declared TscILParser::CreateVar(TscXMLItem& element, TscScript& script, bool byRef, bool isParam,
                                             const std::string& name)
{
    // Makes one variable or parameter out of a declaration that may list several names. It is
    // found by name again inside the element, and a missing type means Variant.
    std::string typeText = "Variant";
    const int typeIndex = element.IndexOf("type");
    if (typeIndex >= 0) {
        NotePosition(*element.Items(typeIndex));
        typeText = element.Items(typeIndex)->Prop("text");
    }
    // Tells the two styles of declaration apart. With the type first, a name owns just what
    // follows it up to the next name: in "type, a, init, b" the initial value is for a, and b has
    // none. With the type later, as in "a, b, type, init", the search runs on past the other
    // names, so a and b both get the initial value.
    const bool typeFirst = typeIndex == 0;
    const TscTypeDesc type = FindType(typeText);

    TscXMLItem* arrayElement = nullptr;
    Declared declared;
    for (int i = 0; i < element.Count(); ++i) {
        TscXMLItem& child = *element.Items(i);
        if (!Named(child, "ident") || !rtl::AnsiSameText(child.Prop("text"), name))
            continue;
        for (int j = i + 1; j < element.Count(); ++j) {
            TscXMLItem& next = *element.Items(j);
            if (typeFirst && Named(next, "ident"))
                break;
            if (Named(next, "array"))
                arrayElement = &next;
            else if (Named(next, "init"))
                declared.init = &next;
        }
        break;
    }

    // A parameter is told whether it has a default by the presence of init; the default itself is
    // worked out by ProcessParameters.
    if (isParam) {
        auto param = std::make_unique<TscParamItem>(name, type.type, type.typeName, declared.init != nullptr, byRef);
        param->AssignValue(InitialValue(type.type));
        declared.item = std::move(param);
    } else if ((type.type == fvtString || type.type == fvtChar) && !arrayElement) {
        // Characters are changed in place; an array of texts holds its elements in its value as any
        // array does.
        declared.item = std::make_unique<TscStringVariable>(name, type.type, type.typeName);
    } else {
        declared.item = std::make_unique<TscVariable>(name, type.type, type.typeName);
        declared.item->AssignValue(InitialValue(type.type));
    }
    // The position is that of the whole declaration, not of the single name.
    declared.item->SetSourcePos(Position(element));
    declared.item->SetSourceUnit(unitName_);
    declared.item->SetValueHook(Owner().OnGetVarValue);
    // Comes last because it replaces both the value and the type set above, and uses that type as
    // the type of the elements.
    if (arrayElement)
        BuildArray(*arrayElement, script, *declared.item);
    return declared;
}

// The test comes before the evaluation, so an expression that is not constant is refused without
// being run. Building the expression moves the error position into its parts, so the position of
// the whole is noted again before the error.
rtl::Variant TscILParser::EvalConstant(TscXMLItem& element, TscScript& script)
{
    std::unique_ptr<TscExpression> expression = BuildExpression(element, script);
    if (!expression->IsConstant()) {
        NotePosition(element);
        BuildError("Constant expression expected");
    }
    return expression->EvaluateValue();
}

void TscILParser::BuildArray(TscXMLItem& element, TscScript& script, TscCustomVariable& variable)
{
    NotePosition(element);
    // Collects a low and a high bound per dimension. A single number is a count: 5 gives 0 to 4,
    // five elements. Two numbers are the bounds themselves: 1 and 3 give 1 to 3, three elements.
    // With both dimensions the running product is 15.
    std::vector<int> bounds;
    std::int64_t elements = 1;
    for (int i = 0; i < element.Count(); ++i) {
        TscXMLItem& dim = *element.Items(i);
        if (!Named(dim, "dim") || dim.Count() == 0)
            continue;
        NotePosition(dim);
        const std::int64_t first = EvalConstant(*dim.Items(0), script).ToInt64();
        std::int64_t low = 0;
        std::int64_t high = first - 1;
        if (dim.Count() > 1) {
            low = first;
            high = EvalConstant(*dim.Items(1), script).ToInt64();
        }
        NotePosition(dim);
        // A high bound one below the low one is an empty dimension and is let through, as a count
        // of 0 gives 0 to -1. Anything lower, such as 5 to 3, is an error.
        if (high < low - 1)
            throw rtl::EVariantError("Variant array bounds error");
        // Both bounds are stored as int further down, so they are held to that range while still
        // 64 bits wide.
        if (low < INT32_MIN || high > INT32_MAX)
            throw rtl::EOutOfMemory("Out of memory");
        // The product is tested after each dimension instead of once at the end, so an excessive
        // size is met before later dimensions multiply it further and before the array is
        // allocated.
        elements *= high - low + 1;
        detail::CheckArraySize(std::uint64_t(elements));
        bounds.push_back(int(low));
        bounds.push_back(int(high));
    }
    // An array without usable dimensions gets a single element with index 0.
    if (bounds.empty())
        bounds = {0, 0};
    variable.ValueSlot() = rtl::VarArrayCreate(bounds, rtl::varVariant);
    // The accessor takes the variable's type as the element type, so it must be made before
    // SetType below turns the variable into an array. Two bounds make one dimension, hence the
    // halving. AddTypedStep later finds the accessor through the variable's target item.
    auto helper = std::make_unique<TscArrayHelper>(std::string(), int(bounds.size() / 2), variable.Type(),
                                                   variable.TypeName(), &script);
    variable.SetTargetItem(script.AddItem(std::string(), std::move(helper)));
    variable.SetType(fvtArray, std::string());
}

// The whole element is passed to CreateVar for each name, as the type, the dimensions and the
// initial value stand beside the names and not inside them.
void TscILParser::ProcessVar(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    for (int i = 0; i < element.Count(); ++i) {
        TscXMLItem& ident = *element.Items(i);
        if (!Named(ident, "ident"))
            continue;
        NotePosition(ident);
        const std::string name = ident.Prop("text");
        CheckIdent(script, name);
        Declared declared = CreateVar(element, script, false, false, name);
        // The variable joins the script before its initial value is built, so a use of the same
        // name in that value means the new variable and not an outer one.
        TscCustomVariable* variable = script.AddItem(name, std::move(declared.item));
        if (!declared.init || declared.init->Count() == 0)
            continue;
        // Initial values are assigned when execution reaches the declaration.
        auto designator = std::make_unique<TscVariableDesignator>(&script);
        // The path is known to be one plain variable, so the special designator is made directly,
        // without going through Specialise.
        designator->AddPart(std::make_unique<TscDesignatorItem>(*variable, Position(ident)));
        designator->Settle();
        AddAssignment(*declared.init, script, list, std::move(designator),
                      BuildExpression(*declared.init->Items(0), script), std::string());
    }
}

// The value is worked out here, during the build, and the constant takes its type from the
// expression. The name is added after the expression has been built, so the expression cannot
// refer to the constant being declared. The value is put straight into the slot before the item is
// made read-only.
void TscILParser::ProcessConst(TscXMLItem& element, TscScript& script)
{
    if (element.Count() < 2)
        return;
    const std::string name = element.Items(0)->Prop("text");
    NotePosition(*element.Items(0));
    CheckIdent(script, name);
    std::unique_ptr<TscExpression> expression = BuildExpression(*element.Items(1), script);
    auto constant = std::make_unique<TscVariable>(name, expression->Type(), expression->TypeName());
    constant->ValueSlot() = expression->EvaluateValue();
    constant->SetReadOnly(true);
    constant->SetSourcePos(Position(element));
    constant->SetSourceUnit(unitName_);
    script.AddItem(name, std::move(constant));
}

// Declares the heading alone; the body is built by ProcessBody in the second pass. A function
// without a type returns a Variant, and one of type "void" is treated as a procedure. Procedures
// still need a type for their item and get Integer.
void TscILParser::DeclareProcedure(TscXMLItem& element, TscScript& script, bool function)
{
    NotePosition(element);
    const int nameIndex = element.IndexOf("name");
    if (nameIndex < 0)
        return;
    TscTypeDesc type{fvtInt, std::string()};
    bool isFunction = false;
    if (function) {
        const int typeIndex = element.IndexOf("type");
        const std::string typeText = typeIndex >= 0 ? element.Items(typeIndex)->Prop("text") : std::string("Variant");
        if (typeIndex >= 0)
            NotePosition(*element.Items(typeIndex));
        isFunction = !rtl::AnsiSameText(typeText, "void");
        type = isFunction ? FindType(typeText) : TscTypeDesc{fvtInt, std::string()};
    }
    const std::string name = element.Items(nameIndex)->Prop("text");
    NotePosition(*element.Items(nameIndex));
    CheckIdent(script, name);
    auto proc = std::make_unique<TscProcVariable>(name, type.type, type.typeName, &script, isFunction);
    proc->SetSourcePos(Position(element));
    proc->SetSourceUnit(unitName_);
    // The item is owned by the script from here on. The parameters are added through the returned
    // pointer, into the procedure's own program.
    TscProcVariable* raw = script.AddItem(name, std::move(proc));
    const int parameters = element.IndexOf("parameters");
    if (parameters >= 0)
        ProcessParameters(*element.Items(parameters), *raw);
}

void TscILParser::ProcessParameters(TscXMLItem& element, TscProcVariable& proc)
{
    // Passing by reference is marked in two ways. A "varparams" element stands before a group and
    // covers the names in the next group; a "varparam" element stands inside a group and covers
    // the next name alone. Both flags are dropped once used, so a later group or name starts by
    // value again.
    bool byRefGroup = false;
    for (int i = 0; i < element.Count(); ++i) {
        TscXMLItem& group = *element.Items(i);
        if (Named(group, "varparams")) {
            byRefGroup = true;
            continue;
        }
        if (!Named(group, "var"))
            continue;
        bool byRefName = false;
        for (int j = 0; j < group.Count(); ++j) {
            TscXMLItem& child = *group.Items(j);
            if (Named(child, "varparam")) {
                byRefName = true;
                continue;
            }
            if (!Named(child, "ident"))
                continue;
            NotePosition(child);
            const std::string name = child.Prop("text");
            CheckIdent(proc.Program(), name);
            Declared declared = CreateVar(group, proc.Program(), byRefGroup || byRefName, true, name);
            auto* param = static_cast<TscParamItem*>(declared.item.get());
            if (declared.init && declared.init->Count() > 0) {
                // A default value is checked against the parameter's type and evaluated while
                // building, once, not at each call.
                std::unique_ptr<TscExpression> value = BuildExpression(*declared.init->Items(0), proc.Program());
                CheckTypeCompat(*param, *value);
                param->AssignValue(value->EvaluateValue());
            }
            // Done for parameters without a default as well, which then keep the initial value of
            // their type. CheckArguments refuses a call that lacks a required argument before it
            // would use such a value.
            param->SetDefaultValue(param->EvaluateValue());
            // Ownership moves from the general pointer to one of the parameter type. The downcast
            // above is valid because CreateVar was asked for a parameter.
            declared.item.release();
            proc.AddParameter(std::unique_ptr<TscParamItem>(param));
            byRefName = false;
        }
        byRefGroup = false;
    }
}

// Builds the statements of a procedure that DeclareProcedures has already entered. Going through
// ProcessProgram with the procedure's own program lets it hold nested procedures and local
// variables in turn.
void TscILParser::ProcessBody(TscXMLItem& element, TscScript& script)
{
    const int nameIndex = element.IndexOf("name");
    if (nameIndex < 0)
        return;
    const std::string name = element.Items(nameIndex)->Prop("text");
    // Only procedures the declaration pass found have a body to build; one written inside another
    // statement is not among them.
    auto* proc = dynamic_cast<TscProcVariable*>(script.FindLocal(name));
    // The name alone is not enough: the position shows that the item found was declared from this
    // very element, not from another procedure of that name.
    if (!proc || proc->SourcePos() != Position(element)) {
        NotePosition(element);
        BuildError(ScriptMessages().SIdUndeclared + Quoted(name));
    }
    ProcessProgram(element, proc->Program());
}

// Builds a used unit into the script that uses it. The host may supply the unit as ready XML
// through OnGetILUnit; with no text from it, the unit's parsed tree is taken from the element's
// children.
void TscILParser::ProcessUses(TscXMLItem& element, TscScript& script)
{
    const std::string savedUnit = unitName_;
    // Positions and errors met from here on belong to the unit. The old name is put back at the
    // normal end alone, so after an error BuildProgram still sees, and reports, the name of the
    // unit in which it happened.
    unitName_ = element.Prop("unit");
    std::string precompiled;
    TscScript& owner = Owner();
    if (owner.OnGetILUnit)
        owner.OnGetILUnit(&owner, unitName_, precompiled);
    if (!precompiled.empty()) {
        // This tree is gone once the unit has been built, so nothing built from it may keep a
        // pointer into it; AddLateSteps copies the steps it needs for that reason.
        TscXMLDocument unit;
        rtl::TStringStream stream(precompiled);
        unit.LoadFromStream(stream);
        ProcessProgram(*unit.Root(), script);
    } else {
        for (int i = 0; i < element.Count(); ++i)
            ProcessProgram(*element.Items(i), script);
    }
    unitName_ = savedUnit;
}

// Statements.

namespace {

// The operator of a compound assignment's modificator ("+", "-", "*", "/").
TscOperator ModificatorOperator(const std::string& modificator)
{
    TscOperator op;
    if (!TscOperatorNode::OperatorOf(modificator, op))
        throw rtl::EConvertError("Invalid operator: '" + modificator + "'");
    return op;
}

}  // namespace

// First asks what type the operation gives, then whether the target can take that type. Both can
// fail: the operands may not combine, or the result may not fit back into the target.
void TscILParser::CheckCompoundType(const TscCustomVariable& target, const TscCustomVariable& source, TscOperator op)
{
    const std::optional<TscTypeDesc> result = TscExpression::OperationType(
        op, TscTypeDesc{target.Type(), target.TypeName()}, TscTypeDesc{source.Type(), source.TypeName()}, &Owner());
    if (!result)
        BuildError(ScriptMessages().SIncompatibleTypes);
    CheckTypeCompat(target, TscTypeVariable(std::string(), result->type, result->typeName));
}

bool TscILParser::AddAssignment(const TscXMLItem& element, TscScript& script, TscStatement& list,
                                std::unique_ptr<TscDesignator> designator, std::unique_ptr<TscExpression> expression,
                                std::string modificator, bool returns)
{
    // Picks the cheapest statement that fits and adds it to list. It returns true just when the
    // assignment was built as a TscReturnStmt, which needs no exit statement after it; the other
    // forms leave that to the caller.
    NotePosition(element);
    CheckTypeCompat(*designator, *expression);
    // "x op= e" obeys the types "x := x op e" does.
    TscOperator op = TscOperator::None;
    // An operator written in the source is checked against both types. Without one, Optimize may
    // still find that the expression works on the target itself and return the operator, and the
    // statement then takes the compound form.
    if (!modificator.empty()) {
        op = ModificatorOperator(modificator);
        CheckCompoundType(*designator, *expression, op);
    } else {
        op = expression->Optimize(*designator);
    }
    // "x := x + a + b ...": the pieces are added onto x in turn; "x := e + x": e goes before x.
    std::vector<TscAddedPiece> chain = op == TscOperator::None ? expression->AddedPieces(*designator)
                                                                : std::vector<TscAddedPiece>();
    const TscAddedPiece prepended = op == TscOperator::None && chain.empty() ? expression->PrependedPiece(*designator)
                                                                             : TscAddedPiece{TscOperator::None, nullptr};
    std::unique_ptr<TscAssignmentStmt> statement;
    bool returned = false;
    // The order of these tests decides: a chain of pieces, then a piece put in front, then a
    // single addition, then another operator, and last the plain forms. A return that matches one
    // of the earlier forms is built as that form, so returned stays false.
    if (!chain.empty()) {
        auto plus = NewStatement<TscAssignPlusStmt>(element, script);
        plus->SetChain(std::move(chain));
        statement = std::move(plus);
    } else if (prepended.node) {
        auto plus = NewStatement<TscAssignPlusStmt>(element, script, prepended.op);
        plus->SetPrepended(prepended.node);
        statement = std::move(plus);
    } else if (op == TscOperator::Plus || op == TscOperator::StrCat)
        statement = NewStatement<TscAssignPlusStmt>(element, script, op);
    else if (op != TscOperator::None)
        statement = NewStatement<TscCompoundAssignStmt>(element, script, op);
    else if (returns) {
        statement = NewStatement<TscReturnStmt>(element, script);
        returned = true;
    } else
        statement = NewStatement<TscAssignmentStmt>(element, script);
    // The pieces set above come from this expression. Moving the pointer leaves the expression
    // itself where it is, and the statement that uses the pieces now owns it.
    statement->SetParts(std::move(designator), std::move(expression));
    list.AddStatement(std::move(statement));
    return returned;
}

// The children are the target, an optional operator and the expression. In "x += 2" the operator
// is child 1 and the expression child 2; in "x = 2" the expression is child 1.
void TscILParser::ProcessAssign(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    if (element.Count() < 2)
        return;
    std::unique_ptr<TscDesignator> designator = BuildDesignator(*element.Items(0), script, TscDesignatorMode::Plain);
    std::string modificator;
    int expressionIndex = 1;
    if (Named(*element.Items(1), "modificator")) {
        modificator = element.Items(1)->Prop("text");
        expressionIndex = 2;
    }
    // Building the target has moved the error position into its path; a target that cannot be
    // written is reported at the assignment as a whole.
    NotePosition(element);
    if (designator->ReadOnly())
        BuildError(ScriptMessages().SLeftCantAssigned);
    if (expressionIndex >= element.Count())
        return;
    std::unique_ptr<TscExpression> expression = BuildExpression(*element.Items(expressionIndex), script);
    AddAssignment(element, script, list, std::move(designator), std::move(expression), modificator);
}

// Serves calls, "x++" style statements and delete. A second child holds the text of the modifier,
// and as that changes the target, the path must then be writable.
void TscILParser::ProcessCall(TscXMLItem& element, TscScript& script, TscStatement& list, TscDesignatorMode mode)
{
    if (element.Count() < 1)
        return;
    // A statement of a path alone (no "++" after it) calls what the path names.
    std::unique_ptr<TscDesignator> designator = BuildDesignator(*element.Items(0), script, mode, element.Count() == 1);
    std::string modifier;
    if (element.Count() > 1) {
        modifier = element.Items(1)->Prop("text");
        NotePosition(element);
        if (designator->ReadOnly())
            BuildError(ScriptMessages().SLeftCantAssigned);
    }
    list.AddStatement(NewStatement<TscCallStmt>(element, script, std::move(designator), modifier));
}

// The first child is the condition, and the branches are recognised by name, so a missing else
// leaves its block empty. The statement itself is the block of the then branch.
void TscILParser::ProcessIf(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    auto statement = NewStatement<TscIfStmt>(element, script);
    statement->SetCondition(BuildExpression(*element.Items(0), script));
    for (int i = 1; i < element.Count(); ++i) {
        TscXMLItem& child = *element.Items(i);
        if (Named(child, "thenstmt"))
            ProcessStatements(child, script, *statement);
        else if (Named(child, "elsestmt"))
            ProcessStatements(child, script, statement->ElseBlock());
    }
    list.AddStatement(std::move(statement));
}

// The first child is the value to test. After it come selectors of exactly two children, a set of
// values and a statement. A last child that is no selector is the else branch; elsewhere such a
// child is passed over.
void TscILParser::ProcessCase(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    auto statement = NewStatement<TscCaseStmt>(element, script);
    statement->SetCondition(BuildExpression(*element.Items(0), script));
    for (int i = 1; i < element.Count(); ++i) {
        TscXMLItem& child = *element.Items(i);
        if (!Named(child, "caseselector")) {
            if (i == element.Count() - 1)
                ProcessStatement(child, script, statement->ElseBlock());
            continue;
        }
        if (child.Count() != 2)
            continue;
        NotePosition(child);
        auto selector = NewStatement<TscCaseSelector>(child, script, BuildSet(*child.Items(0), script));
        ProcessStatement(*child.Items(1), script, *selector);
        statement->AddStatement(std::move(selector));
    }
    list.AddStatement(std::move(statement));
}

// Accepts a writable Integer, Float or Variant variable. Text variables are excluded by class as
// well as by type, and parameters or other items that are no TscVariable fail the cast. Where
// undeclared names are allowed, FindVar makes the loop variable as a Variant, which passes.
TscCustomVariable* TscILParser::LoopVariable(TscXMLItem& element, TscScript& script)
{
    NotePosition(element);
    TscCustomVariable* variable = FindVar(script, element.Prop("text"));
    const bool numeric = variable->Type() == fvtInt || variable->Type() == fvtFloat || variable->Type() == fvtVariant;
    if (!dynamic_cast<TscVariable*>(variable) || dynamic_cast<TscStringVariable*>(variable) || !numeric ||
        variable->ReadOnly())
        BuildError(ScriptMessages().SForError);
    return variable;
}

// The children are the variable, the start, an optional "downto" mark, the end and the body.
// Without the mark the end is child 2 and the body child 3; with it they are 3 and 4. An element
// that breaks off before the end value adds no statement.
void TscILParser::ProcessFor(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    if (element.Count() < 3)
        return;
    auto statement = NewStatement<TscForStmt>(element, script);
    TscCustomVariable* variable = LoopVariable(*element.Items(0), script);
    std::unique_ptr<TscExpression> start = BuildExpression(*element.Items(1), script);
    CheckTypeCompat(*variable, *start);
    int index = 2;
    const bool down = Named(*element.Items(index), "downto");
    if (down)
        ++index;
    if (index >= element.Count())
        return;
    std::unique_ptr<TscExpression> end = BuildExpression(*element.Items(index), script);
    CheckTypeCompat(*variable, *end);
    if (++index < element.Count())
        ProcessStatement(*element.Items(index), script, *statement);
    statement->SetParts(std::move(start), down, std::move(end), variable);
    list.AddStatement(std::move(statement));
}

void TscILParser::ProcessVbFor(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    if (element.Count() < 3)
        return;
    auto statement = NewStatement<TscVbForStmt>(element, script);
    TscCustomVariable* variable = LoopVariable(*element.Items(0), script);
    std::unique_ptr<TscExpression> start = BuildExpression(*element.Items(1), script);
    CheckTypeCompat(*variable, *start);
    std::unique_ptr<TscExpression> end = BuildExpression(*element.Items(2), script);
    CheckTypeCompat(*variable, *end);
    std::unique_ptr<TscExpression> step;
    // The step is optional and recognised by being an expression. With it the body is child 4,
    // without it child 3, and a null step is passed on to the statement.
    int index = 3;
    if (index < element.Count() && Named(*element.Items(index), "expr")) {
        step = BuildExpression(*element.Items(index), script);
        CheckTypeCompat(*variable, *step);
        ++index;
    }
    if (index < element.Count())
        ProcessStatement(*element.Items(index), script, *statement);
    statement->SetParts(std::move(start), std::move(end), std::move(step), variable);
    list.AddStatement(std::move(statement));
}

// The children have fixed places: first statement, condition, step statement, body. Anything but
// an expression in the second place means the loop is given no condition. The first and step
// statements go to blocks of their own, the body to the statement itself.
void TscILParser::ProcessCppFor(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    auto statement = NewStatement<TscCppForStmt>(element, script);
    if (element.Count() > 0)
        ProcessStatement(*element.Items(0), script, statement->FirstBlock());
    if (element.Count() > 1 && Named(*element.Items(1), "expr"))
        statement->SetCondition(BuildExpression(*element.Items(1), script));
    if (element.Count() > 2)
        ProcessStatement(*element.Items(2), script, statement->StepBlock());
    if (element.Count() > 3)
        ProcessStatement(*element.Items(3), script, *statement);
    list.AddStatement(std::move(statement));
}

void TscILParser::ProcessWhile(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    auto statement = NewStatement<TscWhileStmt>(element, script);
    statement->SetCondition(BuildExpression(*element.Items(0), script));
    if (element.Count() > 1)
        ProcessStatement(*element.Items(1), script, *statement);
    list.AddStatement(std::move(statement));
}

void TscILParser::ProcessRepeat(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    auto statement = NewStatement<TscRepeatStmt>(element, script);
    // The condition is the last child, or the one before it when an "inverse" mark ends the list.
    // With two statements, a condition and the mark there are four children: the index goes from 3
    // to 2, and children 0 and 1 are the body.
    int condition = element.Count() - 1;
    if (condition >= 0 && Named(*element.Items(condition), "inverse")) {
        statement->SetWhileForm(true);
        --condition;
    }
    if (condition < 0)
        return;
    // The body is built before the condition, in source order, so the condition can use names the
    // body declares.
    for (int i = 0; i < condition; ++i)
        ProcessStatement(*element.Items(i), script, *statement);
    statement->SetCondition(BuildExpression(*element.Items(condition), script));
    list.AddStatement(std::move(statement));
}

// Children other than the two handler elements form the protected part. The except and finally
// parts share one block, and the flag set for except is what tells them apart.
void TscILParser::ProcessTry(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    auto statement = NewStatement<TscTryStmt>(element, script);
    for (int i = 0; i < element.Count(); ++i) {
        TscXMLItem& child = *element.Items(i);
        if (Named(child, "exceptstmt")) {
            statement->SetCatchesErrors(true);
            ProcessStatements(child, script, statement->HandlerBlock());
        } else if (Named(child, "finallystmt")) {
            ProcessStatements(child, script, statement->HandlerBlock());
        } else {
            ProcessStatement(child, script, *statement);
        }
    }
    list.AddStatement(std::move(statement));
}

// A return with a value assigns to "Result" and leaves. When AddAssignment had to use another form
// of assignment, or there is no value, a separate exit statement does the leaving.
void TscILParser::ProcessReturn(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    if (element.Count() > 0) {
        auto designator = std::make_unique<TscDesignator>(&script);
        designator->AddPart(std::make_unique<TscDesignatorItem>(*FindVar(script, "Result"), Position(element)));
        designator = Specialise(std::move(designator), script);
        std::unique_ptr<TscExpression> expression = BuildExpression(*element.Items(0), script);
        // Nearly every call of a function runs one: a plain one is a single statement.
        if (AddAssignment(element, script, list, std::move(designator), std::move(expression), std::string(), true))
            return;
    }
    list.AddStatement(NewStatement<TscExitStmt>(element, script));
}

void TscILParser::ProcessWith(TscXMLItem& element, TscScript& script, TscStatement& list)
{
    // The entries of this clause apply to its own body alone. The stack is cut back to its former
    // size on every way out, errors included.
    const rtl::ScopeExit pop([this, entered = withStack_.size()] { withStack_.resize(entered); });
    // Every path of the clause; the body, when there is one, is the last child and no path.
    for (int i = 0; i < element.Count(); ++i) {
        TscXMLItem& child = *element.Items(i);
        if (!Named(child, "dsgn"))
            continue;
        // Earlier paths of the clause are already on the stack, so in "with a, b" the name b is
        // looked for in a first.
        std::unique_ptr<TscDesignator> designator = BuildDesignator(child, script, TscDesignatorMode::Plain);
        NotePosition(child);
        if (!MayHoldObject(designator->Type()))
            BuildError(ScriptMessages().SClassRequired);
        std::string name;
        // The object is kept in a hidden variable named by the lowest free number. A number cannot
        // collide with an identifier from the source. The variables stay in the script after the
        // clause ends, so a first clause takes "0" and a later one in the same script takes "1".
        for (int n = 0;; ++n) {
            name = std::to_string(n);
            bool taken = script.FindLocal(name) != nullptr;
            for (const WithEntry& entry : withStack_)
                taken = taken || entry.name == name;
            if (!taken)
                break;
        }
        TscCustomVariable* variable =
            script.AddItem(name, std::make_unique<TscVariable>(name, designator->Type(), designator->TypeName()));
        // The assignment to the hidden variable joins the list ahead of the body, so the variable
        // is filled when the body runs.
        list.AddStatement(NewStatement<TscWithStmt>(child, script, std::move(designator), variable));
        withStack_.push_back(WithEntry{name, variable, &script});
    }
    if (element.Count() > 0 && !Named(*element.Items(element.Count() - 1), "dsgn"))
        ProcessStatement(*element.Items(element.Count() - 1), script, list);
}

// Expressions.

std::string TscILParser::SourceBetween(const std::string& from, const std::string& to) const
{
    // Cuts the original text of an expression out of the main source or the current unit's. A unit
    // whose source text is not held gives an empty string.
    const TscParser* source = &lexer_;
    if (!unitName_.empty()) {
        const auto unit = unitTexts_.find(unitName_);
        if (unit == unitTexts_.end())
            return std::string();
        source = unit->second.get();
    }
    const TscPosition start = PositionToPoint(from);
    const TscPosition end = PositionToPoint(to);
    const int first = source->OffsetOf(start.column, start.line);
    const int last = source->OffsetOf(end.column, end.line);
    const std::string& text = source->Text();
    // Offsets count from 1 and the end is exclusive: 5 and 8 take three characters starting at
    // index 4. Positions that do not fit the text give an empty string instead of an error.
    if (first < 1 || last < first || size_t(last - 1) > text.size())
        return std::string();
    return rtl::Trim(std::string_view(text).substr(size_t(first - 1), size_t(last - first)));
}

// Feeds the items to the expression in source order. A nested "expr" is fed into the same
// expression and does not become one of its own.
void TscILParser::AddExpressionItems(TscXMLItem& element, TscExpression& expression, TscScript& script)
{
    for (int i = 0; i < element.Count(); ++i) {
        TscXMLItem& child = *element.Items(i);
        NotePosition(child);
        BuildStep();
        expression.SetSourcePosition(Position(child));
        const std::string name = rtl::LowerCase(child.Name);
        if (name == "op") {
            const std::string text = rtl::LowerCase(child.Prop("text"));
            // An operator at the end has no right operand and is dropped; a closing bracket may
            // well be last and is kept.
            if (i == element.Count() - 1 && text != ")")
                continue;
            expression.AddOperator(text);
        } else if (name == "number" || name == "string") {
            expression.AddConst(ParseLiteral(child.Prop("text")));
        } else if (name == "dsgn") {
            expression.AddDesignator(BuildDesignator(child, script, TscDesignatorMode::Plain));
        } else if (name == "set") {
            expression.AddSet(BuildSet(child, script));
        } else if (name == "new") {
            if (child.Count() > 0)
                expression.AddDesignator(BuildDesignator(*child.Items(0), script, TscDesignatorMode::New));
        } else if (name == "expr") {
            AddExpressionItems(child, expression, script);
        }
    }
}

std::unique_ptr<TscExpression> TscILParser::BuildExpression(TscXMLItem& element, TscScript& script)
{
    detail::NativeStack::Check();
    auto expression = std::make_unique<TscExpression>(&script);
    NotePosition(element);
    AddExpressionItems(element, *expression, script);
    // The source text is attached before the checks below, using the start and end positions of
    // the element.
    expression->SetSource(SourceBetween(element.Prop("pos"), element.Prop("pos1")));
    // Typing and running recurse once per level of the tree.
    if (expression->Depth() > MaxNesting) {
        NotePosition(element);
        BuildError("Expression too complex");
    }
    // Finalize answers with the position of the part whose types do not fit, or an empty string
    // when they do. That position replaces the noted one, so the error points at the operand and
    // not at the whole expression.
    const std::string error = expression->Finalize();
    if (!error.empty()) {
        errorPosition_ = error;
        BuildError(ScriptMessages().SIncompatibleTypes);
    }
    return expression;
}

// Elements and range marks are added in the order met, so a range arrives as its low value, a mark
// and its high value.
std::unique_ptr<TscSetExpression> TscILParser::BuildSet(TscXMLItem& element, TscScript& script)
{
    auto set = std::make_unique<TscSetExpression>();
    for (int i = 0; i < element.Count(); ++i) {
        TscXMLItem& child = *element.Items(i);
        if (Named(child, "expr"))
            set->AddElement(BuildExpression(child, script));
        else if (Named(child, "range"))
            set->AddRangeMark();
    }
    return set;
}

// Designators.

bool TscILParser::ResolveWith(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script)
{
    // Tries to read a bare name as a member of an enclosing with clause. It returns false when the
    // name should be looked up as an ordinary one. Entries are tried from the innermost outwards.
    const std::string name = element.Items(index)->Prop("text");
    for (auto entry = withStack_.rbegin(); entry != withStack_.rend(); ++entry) {
        // A with clause of another program, such as the one around a procedure, does not reach
        // into this script.
        if (entry->script != &script)
            continue;
        // For a Variant the members are unknown while building, so a name the script already knows
        // takes precedence, and the search ends there without trying outer clauses. For a class it
        // is the other way round: a member hides a variable of the same name.
        if (entry->variable->Type() == fvtVariant) {
            if (script.Find(name))
                return false;
            // The name is a member of whatever the with clause comes to when it runs.
            designator.AddPart(std::make_unique<TscDesignatorItem>(*entry->variable, errorPosition_));
            AddLateSteps(designator, element, index, script);
            return true;
        }
        if (entry->variable->Type() != fvtClass)
            continue;
        TscClassVariable* cls = Owner().FindClassVariable(entry->variable->TypeName());
        TscCustomVariable* member = cls ? cls->FindMember(name) : nullptr;
        // A name unknown to this class may still belong to an outer clause, so the search goes on.
        if (!member)
            continue;
        designator.AddPart(std::make_unique<TscDesignatorItem>(*entry->variable, errorPosition_));
        designator.AddPart(std::make_unique<TscDesignatorItem>(*member, errorPosition_));
        return true;
    }
    return false;
}

// Keeps an unnamed helper alive for the designator parts that refer to it. In a normal build the
// script owns it. While a late path is being bound, the caller's list does, so the helpers can go
// with that binding instead of piling up in the script. lateItems_ being set is the sign of late
// binding.
template <class T>
T* TscILParser::AddAnonymous(TscScript& script, std::unique_ptr<T> item)
{
    if (!lateItems_)
        return script.AddItem(std::string(), std::move(item));
    T* raw = item.get();
    lateItems_->push_back(std::move(item));
    return raw;
}

// An object may be of a class the scripts do not know, so the nearest ancestor known to the owner
// stands in for it. If there is none, the object's own class name is returned, and FindClass then
// reports that name.
std::string TscILParser::ScriptClassName(const classes::TClassInfo& objectClass) const
{
    for (const classes::TClassInfo* cls = &objectClass; cls; cls = cls->Parent())
        if (Owner().FindClassVariable(cls->Name()))
            return cls->Name();
    return objectClass.Name();
}

void TscILParser::AddLateSteps(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script)
{
    // Packs the rest of the path, from index on, into one part that is resolved when the script
    // runs. The steps are copied because the XML tree may not outlive the build. On return index
    // is at the end of the element, so the loop in AddSteps finishes: its parts have been used up.
    auto steps = std::make_unique<TscXMLItem>();
    steps->Name = element.Name;
    steps->Text = element.Text;
    for (; index < element.Count(); ++index) {
        auto copy = std::make_unique<TscXMLItem>();
        copy->Assign(*element.Items(index));
        steps->AddItem(copy.release());
    }
    auto* late = AddAnonymous(script, std::make_unique<TscLatePath>(std::move(steps), Owner(), declareVarsRequired_, &script));
    designator.AddPart(std::make_unique<TscDesignatorItem>(*late, errorPosition_));
}

void TscILParser::AddMember(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script,
                            const rtl::Variant* known)
{
    // Adds what follows an existing part, or follows the known value when a late path has no part
    // yet.
    const std::string text = element.Items(index)->Prop("text");
    TscDesignatorItem* last = designator.Count() > 0 ? designator.Parts(designator.Count() - 1) : nullptr;
    TscCustomVariable* previous = last ? last->Ref() : nullptr;

    // An index property is already the last part, so the bracket after it adds none and just marks
    // it as indexed. For "Pixels[1, 2]" the two expressions that follow become arguments of the
    // Pixels part. Any other step here lacks its index.
    if (auto* method = dynamic_cast<TscMethodHelper*>(previous); method && method->IsIndexMethod() && !last->Indexed()) {
        if (text != "[")
            BuildError(ScriptMessages().SIndexRequired);
        last->SetIndexed(true);
        return;
    }
    // "m[2][1]" of an array of two dimensions is "m[2, 1]": the brackets give the indexes it still lacks.
    if (auto* accessor = dynamic_cast<TscArrayHelper*>(previous);
        accessor && text == "[" && accessor->Dimensions() > last->Count())
        return;

    if (known) {
        AddValueStep(designator, element, index, script, *known);
        return;
    }
    // Only a variable's value is looked at while compiling: reading anything else could run it.
    const bool plainValue = dynamic_cast<TscVariable*>(previous);
    // A part exists at this point, since AddSteps comes here with an empty designator just when a
    // known value is given, so previous is not null.
    const rtl::Variant value = plainValue ? previous->EvaluateValue() : rtl::Variant::Null();
    // A Variant says nothing about its contents, so its current value decides the step. For other
    // types the declared type decides, and the value merely helps to find owned components.
    if (previous->Type() == fvtVariant)
        AddValueStep(designator, element, index, script, value);
    else
        AddTypedStep(designator, element, index, script, *previous, plainValue ? &value : nullptr);
}

void TscILParser::AddValueStep(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script,
                               const rtl::Variant& value)
{
    // A value not yet filled tells nothing about its members, so the rest of the path is put off
    // until the script runs. The tests that follow go from text through automation objects and
    // arrays to ordinary objects.
    if (value.IsNull() || value.IsEmpty()) {
        AddLateSteps(designator, element, index, script);
        return;
    }
    if (value.Type() == rtl::varString || value.Type() == rtl::varOleStr) {
        AddCharacterStep(designator, element, index, script);
        return;
    }
    if (value.Type() == rtl::varDispatch) {
        AddAutomationSteps(designator, element, index, script);
        return;
    }
    if (value.IsArray()) {
        if (element.Items(index)->Prop("text") != "[")
            BuildError(ScriptMessages().SIndexRequired);
        designator.AddPart(std::make_unique<TscDesignatorItem>(Helper(script, "__ArrayHelper"), errorPosition_));
        return;
    }
    // The remaining case is an object. Its actual class is used, so members of a derived class can
    // be reached through a Variant.
    const TscInstance instance = InstanceOf(value);
    const std::string typeName = instance.scriptClass ? ScriptClassName(*instance.scriptClass) : std::string();
    AddClassStep(designator, element, index, script, typeName, &value);
}

void TscILParser::AddAutomationSteps(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script)
{
    // Every member after an automation object is the object's own, looked up by name when it runs.
    TscOLEHelper* member = nullptr;
    // Takes the whole rest of the path, as no later step can be checked here. A bracket makes no
    // part: in "Cells[1, 2].Value" the part Cells receives the arguments 1 and 2, and Value
    // becomes the next part.
    TscDesignatorItem* last = nullptr;
    for (; index < element.Count(); ++index) {
        TscXMLItem& next = *element.Items(index);
        NotePosition(next);
        if (Named(next, "node") && next.Prop("text") != "[") {
            member = AddAnonymous(script, std::make_unique<TscOLEHelper>(next.Prop("text")));
            last = designator.AddPart(std::make_unique<TscDesignatorItem>(*member, errorPosition_));
        } else if (Named(next, "expr") && member) {
            // The object's parameters are unknown, so one Variant parameter is made up per
            // argument, named Arg0, Arg1 and so on, which keeps the two counts equal.
            member->AddParam(std::make_unique<TscParamItem>("Arg" + std::to_string(member->Count()), fvtVariant,
                                                            std::string(), false, false));
            last->AddArg(BuildExpression(next, script));
        }
    }
}

void TscILParser::AddTypedStep(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script,
                               TscCustomVariable& previous, const rtl::Variant* value)
{
    // The declared type settles which steps are allowed. Types without members or elements, such
    // as numbers, end in an error.
    switch (previous.Type()) {
    case fvtString:
    case fvtChar: AddCharacterStep(designator, element, index, script); return;
    case fvtClass: AddClassStep(designator, element, index, script, previous.TypeName(), value); return;
    case fvtArray: {
        // A declared array has its own accessor; anything else of the type Array (a parameter, a
        // function's result, a variable declared with the type name) is indexed by the rank its value
        // has when it runs.
        TscCustomVariable* accessor = dynamic_cast<TscArrayHelper*>(previous.TargetItem());
        designator.AddPart(std::make_unique<TscDesignatorItem>(accessor ? *accessor : Helper(script, "__ArrayHelper"),
                                                               errorPosition_));
        return;
    }
    default: BuildError(ScriptMessages().SArrayRequired);
    }
}

// A text offers nothing but indexing, so a member name after it is an error. index is taken by
// value because the single bracket is all this step uses.
void TscILParser::AddCharacterStep(TscDesignator& designator, TscXMLItem& element, int index, TscScript& script)
{
    if (element.Items(index)->Prop("text") != "[")
        BuildError(ScriptMessages().SStringError);
    designator.AddPart(std::make_unique<TscDesignatorItem>(Helper(script, "__StringHelper"), errorPosition_));
}

void TscILParser::AddClassStep(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script,
                               const std::string& typeName, const rtl::Variant* value)
{
    // Looks for the step in a fixed order: default property for a bracket, then a member of the
    // class, then a component owned by the object, then late binding, and last an error.
    const std::string text = element.Items(index)->Prop("text");
    const std::string pos = errorPosition_;
    const TscMessages& messages = ScriptMessages();
    TscClassVariable* cls = FindClass(typeName);
    if (text == "[") {
        TscMethodHelper* property = cls->DefaultProperty();
        if (!property)
            BuildError(rtl::Format(messages.SClassError, {rtl::FormatArg(cls->Name())}));
        // The bracket is used up here, so the part is marked as indexed at once; otherwise
        // AddMember would demand another bracket after it.
        designator.AddPart(std::make_unique<TscDesignatorItem>(*property, pos))->SetIndexed(true);
        return;
    }
    if (TscCustomVariable* member = cls->FindMember(text)) {
        designator.AddPart(std::make_unique<TscDesignatorItem>(*member, pos));
        return;
    }
    // A component the object owns by that name: looked for again on each object the path meets, as the
    // path serves every object of the class.
    const void* address = nullptr;
    // Works only with a real object in hand. address stays null without one, and the test further
    // down relies on that: an object that is known and lacks the name is an error, while an
    // unknown one may be left for later.
    if (value && ReferenceAddress(*value, address) && address) {
        auto* owner = dynamic_cast<classes::TComponent*>(InstanceOf(*value).object);
        if (classes::TComponent* component = owner ? owner->FindComponent(text) : nullptr) {
            // The class found now gives the helper its type, so the steps after it can be checked
            // against that class.
            const std::string className = ScriptClassName(component->ClassType());
            auto* helper = AddAnonymous(script, std::make_unique<TscOwnedComponentHelper>(
                                                    component->Name(), FindClass(className)->ObjectClass(), &script));
            designator.AddPart(std::make_unique<TscDesignatorItem>(*helper, pos));
            return;
        }
    }
    // The member is looked for again on the object the path holds when it runs.
    if (!address && !Owner().ScriptBusy() && Owner().LateClassBinding()) {
        AddLateSteps(designator, element, index, script);
        return;
    }
    BuildError(messages.SIdUndeclared + Quoted(text));
}

std::unique_ptr<TscDesignator> TscILParser::Specialise(std::unique_ptr<TscDesignator> designator, TscScript& script)
{
    // The kind is known once the parts are settled, so this must follow the last added part. For
    // three common kinds a designator of a special class takes over the parts, and the general one
    // is dropped; other kinds are returned as they are.
    designator->Settle();
    std::unique_ptr<TscDesignator> special;
    switch (designator->Kind()) {
    case TscDesignator::dkVariable: special = std::make_unique<TscVariableDesignator>(&script); break;
    case TscDesignator::dkStringChar: special = std::make_unique<TscStringDesignator>(&script); break;
    case TscDesignator::dkArrayElement: special = std::make_unique<TscArrayDesignator>(&script); break;
    default: return designator;
    }
    special->TakeOver(*designator);
    return special;
}

void TscILParser::CheckArguments(TscDesignator& designator)
{
    for (int i = 0; i < designator.Count(); ++i) {
        TscDesignatorItem& part = *designator.Parts(i);
        TscCustomVariable* item = part.Ref();
        // Late paths and automation members have no declared parameters to check against.
        if (dynamic_cast<TscDesignator*>(item) || dynamic_cast<TscOLEHelper*>(item))
            continue;
        if (!part.SourcePos().empty())
            errorPosition_ = part.SourcePos();
        // Both counts are tested first, so the loop below fills in nothing but optional
        // parameters.
        if (part.Count() < item->RequiredParamCount())
            BuildError(ScriptMessages().SNotEnoughParams);
        if (part.Count() > item->Count())
            BuildError(ScriptMessages().STooManyParams);
        // Missing arguments become constants holding the defaults, so the part ends up with one
        // argument per parameter. With three parameters, two of them optional, a call with one
        // argument gets two fillers. The type check below covers given and filled arguments alike.
        for (int j = part.Count(); j < item->Count(); ++j) {
            auto filler = std::make_unique<TscExpression>(designator.Program());
            filler->AddConst(item->Params(j)->DefaultValue());
            filler->Finalize();
            part.AddArg(std::move(filler));
        }
        for (int j = 0; j < part.Count(); ++j)
            CheckTypeCompat(*item->Params(j), *part.Args(j));
    }
}

// A name that was declared merely by being used cannot be called. "Foo()" with an unknown Foo is
// refused, while a path that goes on to a member has more than one part and passes.
void TscILParser::RefuseUndeclaredCall(TscDesignator& designator, bool made)
{
    if (!made || designator.Count() != 1)
        return;
    errorPosition_ = designator.Parts(0)->SourcePos();
    BuildError(ScriptMessages().SIdUndeclared + Quoted(designator.Parts(0)->Ref()->Name()));
}

void TscILParser::AddSteps(TscDesignator& designator, TscXMLItem& element, int index, TscScript& script,
                           TscDesignatorMode mode, const rtl::Variant* known, bool called)
{
    // Walks the path from left to right. A node adds a part, an expression becomes an argument of
    // the last part, and the other kinds are handled on the spot. The index i goes by reference to
    // the methods that may use up several steps, and those leave it at the end of the element.
    const TscMessages& messages = ScriptMessages();
    // The first name was declared by its use here.
    bool made = false;
    for (int i = index; i < element.Count(); ++i) {
        TscXMLItem& child = *element.Items(i);
        NotePosition(child);
        // An address mark must open the path and be followed by a single name. The result is a
        // text holding that name; the name itself is not looked up, so it need not be declared at
        // this point.
        if (Named(child, "addr")) {
            if (i != 0 || element.Count() != 2)
                BuildError(messages.SVarRequired);
            const std::string name = element.Items(1)->Prop("text");
            auto* text = AddAnonymous(script, std::make_unique<TscStringVariable>(name, fvtString, std::string()));
            text->AssignValue(rtl::Variant(name));
            designator.AddPart(std::make_unique<TscDesignatorItem>(*text, errorPosition_));
            return;
        }
        if (Named(child, "call")) {
            RefuseUndeclaredCall(designator, made);
            continue;
        }
        if (Named(child, "expr")) {
            if (designator.Count() == 0)
                BuildError(messages.SVarRequired);
            designator.Parts(designator.Count() - 1)->AddArg(BuildExpression(child, script));
            continue;
        }
        if (!Named(child, "node"))
            continue;
        // A known value counts as what stands before the first node, so that node is read as its
        // member and not as a name of the script. It is passed on while there are no parts; after
        // that the last part leads.
        if (designator.Count() > 0 || known) {
            AddMember(designator, element, i, script, designator.Count() == 0 ? known : nullptr);
            continue;
        }
        if (ResolveWith(designator, element, i, script))
            continue;
        designator.AddPart(std::make_unique<TscDesignatorItem>(*FindVar(script, child.Prop("text"), &made), errorPosition_));
        // In "new T(1)" the class name is followed by its Create as a second part, so the argument
        // expressions that come next attach to the constructor and not to the class.
        if (mode == TscDesignatorMode::New) {
            auto* cls = dynamic_cast<TscClassVariable*>(designator.Parts(0)->Ref());
            if (!cls)
                BuildError(messages.SClassRequired);
            TscCustomVariable* constructor = cls->FindMember("Create");
            if (!constructor)
                BuildError(messages.SIdUndeclared + Quoted("Create"));
            designator.AddPart(std::make_unique<TscDesignatorItem>(*constructor, errorPosition_));
        }
    }
    if (called)
        RefuseUndeclaredCall(designator, made);
}

std::unique_ptr<TscDesignator> TscILParser::BuildDesignator(TscXMLItem& element, TscScript& script, TscDesignatorMode mode,
                                                            bool called)
{
    // Builds a complete path: its parts, the special designator class and the arguments. An
    // element that yields no part at all is an error.
    auto designator = std::make_unique<TscDesignator>(&script);
    NotePosition(element);
    const TscMessages& messages = ScriptMessages();
    AddSteps(*designator, element, 0, script, mode, nullptr, called);
    if (designator->Count() == 0)
        BuildError(messages.SVarRequired);
    // Delete is built as a call of Free on whatever the path ends in. Free is taken from TObject,
    // so it also serves a Variant, whose class is unknown here.
    if (mode == TscDesignatorMode::Delete) {
        TscCustomVariable* last = designator->Parts(designator->Count() - 1)->Ref();
        if (!MayHoldObject(last->Type()))
            BuildError(messages.SClassRequired);
        TscClassVariable* object = Owner().FindClassVariable("TObject");
        TscCustomVariable* free = object ? object->FindMember("Free") : nullptr;
        if (!free)
            BuildError(messages.SIdUndeclared + Quoted("Free"));
        designator->AddPart(std::make_unique<TscDesignatorItem>(*free, errorPosition_));
    }
    // The argument check moves the error position to single parts. It is put back so that the
    // caller's own errors are reported at the path as it stood.
    const std::string position = errorPosition_;
    designator = Specialise(std::move(designator), script);
    CheckArguments(*designator);
    errorPosition_ = position;
    return designator;
}

std::unique_ptr<TscDesignator> TscILParser::BuildLateSteps(TscXMLItem& steps, TscScript& script, const rtl::Variant& value,
                                                           std::vector<std::unique_ptr<TscCustomVariable>>& items)
{
    // Binds copied steps to the value the path has reached at run time. Helpers made on the way go
    // into items, which the caller must keep for as long as it uses the designator. The earlier
    // setting is restored on exit, so one late binding may take place inside another.
    const auto keeping = rtl::RestoreOnExit(lateItems_);
    lateItems_ = &items;
    auto designator = std::make_unique<TscDesignator>(&script);
    AddSteps(*designator, steps, 0, script, TscDesignatorMode::Plain, &value, false);
    // The designator keeps its general class here, since Specialise is not used; it still has to
    // be settled before its arguments are checked.
    designator->Settle();
    CheckArguments(*designator);
    return designator;
}

}  // namespace script

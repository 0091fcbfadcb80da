/*
 * Turns pieces of program text into values and items, and decides which script types may meet.
 * ParseMethodDeclaration walks a declaration with a TscParser whose position carries from step to
 * step, using ParseLiteral for parameter defaults and ScriptTypeOf for types. AssignCompatible
 * narrows TypesCompatible, which asks ClassDescends about classes. Type and class names are looked
 * up in the script passed in; it may be null, and then nothing is found. The message texts are the
 * state shared between calls, guarded by messagesLock.
 */
#include "report/script/sc_itools.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_imembers.h"
#include "report/script/sc_iparser.h"
#include "report/script/sc_ivariables.h"

#include <limits>
#include <mutex>

namespace script {

namespace {

// Every report made sets the texts, whatever thread it is made on, while the scripts of others compile:
// they are read and set under a lock, and read as a copy.
std::mutex messagesLock;
// DefaultScriptMessages builds its static on the first call, so this initializer does not depend
// on the order in which globals of other units are set up.
TscMessages currentMessages = DefaultScriptMessages();

// Short-string arguments hold at most this many bytes.
constexpr size_t ShortStringCapacity = 255;

}  // namespace

const TscMessages& DefaultScriptMessages()
{
    // The texts fill the fields of TscMessages by position. All fields are strings, so the
    // compiler accepts two swapped texts: a change of order here must go with one in the struct.
    static const TscMessages defaults{
        "Language '%s' not found",
        "Invalid language definition",
        "Identifier redeclared: ",
        "Unknown type: ",
        "Incompatible types",
        "Undeclared identifier: ",
        "Class type required",
        "Index required",
        "Strings doesn't have properties or methods",
        "Class %s does not have a default property",
        "Array type required",
        "Variable required",
        "Not enough actual parameters",
        "Too many actual parameters",
        "Left side cannot be assigned to",
        "For loop variable must be numeric variable",
        "Event handler must be a procedure",
    };
    return defaults;
}

TscMessages ScriptMessages()
{
    // The returned copy is made before the lock is let go, as locals are destroyed after the
    // return value is built.
    const std::lock_guard lock(messagesLock);
    return currentMessages;
}

void SetScriptMessages(const TscMessages& messages)
{
    // The whole set is replaced under one lock, so a reader gets either the old texts or the new
    // ones, not a mixture.
    const std::lock_guard lock(messagesLock);
    currentMessages = messages;
}

void detail::ResetScriptMessages()
{
    // DefaultScriptMessages does not take messagesLock, which matters because a std::mutex must
    // not be locked twice by the same thread.
    const std::lock_guard lock(messagesLock);
    currentMessages = DefaultScriptMessages();
}

TscVarType ScriptTypeOf(const std::string& typeName, const TscScript* script)
{
    if (const TscCustomVariable* item = script ? script->Find(typeName) : nullptr)
        return item->Type();
    // An unknown type name is not reported here; a caller that must reject it has to look the name
    // up itself.
    return fvtClass;
}

bool ClassDescends(const std::string& baseName, const std::string& className, const TscScript* script)
{
    if (!script)
        return false;
    const TscClassVariable* base = script->FindClassVariable(baseName);
    const TscClassVariable* derived = script->FindClassVariable(className);
    // Both names must be found: a name that is no class variable gives false even when compared
    // with itself.
    return base && derived && derived->ObjectClass().InheritsFrom(base->ObjectClass());
}

bool TypesCompatible(const TscTypeDesc& target, const TscTypeDesc& source, const TscScript* script)
{
    // Decided ahead of the switch, because a Variant's real kind is known only at run time: it
    // fits each target except a constructor.
    if (source.type == fvtVariant)
        return target.type != fvtConstructor;
    switch (target.type) {
    // The relation is not symmetric: an Integer target takes an Enum, while a Float target does
    // not.
    case fvtInt: return source.type == fvtInt || source.type == fvtFloat || source.type == fvtEnum;
    case fvtBool: return source.type == fvtBool;
    case fvtFloat: return source.type == fvtInt || source.type == fvtFloat;
    case fvtChar:
    case fvtString: return source.type == fvtChar || source.type == fvtString;
    case fvtClass: return source.type == fvtClass && ClassDescends(target.typeName, source.typeName, script);
    case fvtArray: return source.type == fvtArray;
    case fvtVariant: return true;
    // An Enum takes any Integer, but another Enum only when the type names agree, letter case
    // aside.
    case fvtEnum:
        return source.type == fvtInt || (source.type == fvtEnum && rtl::AnsiSameText(target.typeName, source.typeName));
    case fvtConstructor: return false;
    }
    return false;
}

bool AssignCompatible(const TscTypeDesc& variable, const TscTypeDesc& expression, const TscScript* script)
{
    // TypesCompatible lets Float meet Integer, but storing one would lose the fraction. A Variant
    // expression still passes, whatever it holds at run time.
    if (variable.type == fvtInt && expression.type == fvtFloat)
        return false;
    return TypesCompatible(variable, expression, script);
}

rtl::Variant ParseLiteral(std::string_view text)
{
    // Has to come first, since front() on an empty view is undefined.
    if (text.empty())
        return rtl::Variant::Null();
    // The first and last characters are dropped without a look at the last: 'abc' with its quotes
    // has 5 characters, and substr(1, 3) gives abc. A lone quote gives the empty string.
    if (text.front() == '\'')
        return rtl::Variant(std::string(text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view()));
    std::int64_t integer;
    if (rtl::TryStrToInt64(text, integer)) {
        // The value picks the kind: 2147483647 becomes an Integer, 2147483648 an Int64. A whole
        // number too large for 64 bits does not get here and is read as a float below.
        if (integer >= std::numeric_limits<std::int32_t>::min() && integer <= std::numeric_limits<std::int32_t>::max())
            return rtl::Variant(std::int32_t(integer));
        return rtl::Variant(integer);
    }
    // The program writes its numbers with a point, whatever the user's separator.
    rtl::FormatSettings settings = rtl::DefaultFormatSettings();
    settings.DecimalSeparator = '.';
    return rtl::Variant(rtl::StrToFloat(text, settings));
}

namespace {

// The word after the last ':' of the declaration.
std::string ResultTypeName(std::string_view declaration)
{
    // The search runs from the end because parameters have colons too: "function F(a: Integer):
    // String" gives String.
    const size_t colon = declaration.rfind(':');
    if (colon == std::string_view::npos)
        return {};
    TscParser lexer;
    lexer.SetText(declaration.substr(colon + 1));
    lexer.SkipSpaces();
    return lexer.ReadWord();
}

std::string NextWord(TscParser& lexer)
{
    lexer.SkipSpaces();
    return lexer.ReadWord();
}

// The character read is consumed, so a caller that tests it more than once keeps it in a variable.
std::string NextChar(TscParser& lexer)
{
    lexer.SkipSpaces();
    return lexer.GetChar();
}

// A number, a string, '-' and a number, or a script variable's current value; false when the text
// holds none of them.
bool ReadDefaultValue(TscParser& lexer, const TscScript* script, rtl::Variant& value)
{
    lexer.SkipSpaces();
    // ParseLiteral throws on text that is no number it can hold; caught here, this becomes a false
    // answer, and ParseMethodDeclaration still returns what it has read.
    try {
        if (std::string number = lexer.GetNumber(); !number.empty()) {
            value = ParseLiteral(number);
            return true;
        }
        if (std::string text = lexer.GetString(); !text.empty()) {
            value = ParseLiteral(text);
            return true;
        }
        if (lexer.GetChar() == "-") {
            lexer.SkipSpaces();
            std::string number = lexer.GetNumber();
            if (number.empty())
                return false;
            // The literal is parsed without its sign, so its kind follows the magnitude:
            // 2147483648 is an Int64 before it is negated.
            value = -ParseLiteral(number);
            return true;
        }
    } catch (const rtl::Exception&) {
        // A number the platform cannot hold ends the declaration here.
        return false;
    }
    const std::string name = lexer.ReadWord();
    if (name.empty())
        return false;
    TscCustomVariable* item = script ? script->Find(name) : nullptr;
    // The value is taken once, while the declaration is parsed. An unknown name, or an item that
    // is no TscVariable, gives Null but still counts as read: the parameter stays required and the
    // next group is parsed.
    value = dynamic_cast<TscVariable*>(item) ? item->EvaluateValue() : rtl::Variant::Null();
    return true;
}

// Groups "a, b: Type = default" separated by ';' up to ')'. Every step reads a token or stops, so any
// text ends in time.
void ReadParameterGroups(TscParser& lexer, TscCustomVariable& method, const TscScript* script)
{
    // One turn reads one group. A return before the names are added drops the current group whole,
    // while groups already added to the method stay.
    for (;;) {
        std::string word = NextWord(lexer);
        bool byReference = false;
        if (rtl::SameText(word, "var") || rtl::SameText(word, "const")) {
            // "const" is read past and leaves no mark: such a parameter is passed by value like an
            // unmarked one.
            byReference = rtl::SameText(word, "var");
            word = NextWord(lexer);
        }
        if (word.empty())
            return;
        std::vector<std::string> names{word};
        std::string separator = NextChar(lexer);
        while (separator == ",") {
            word = NextWord(lexer);
            if (word.empty())
                return;
            names.push_back(word);
            separator = NextChar(lexer);
        }
        if (separator != ":")
            return;
        const std::string typeName = NextWord(lexer);
        if (typeName.empty())
            return;
        rtl::Variant defaultValue = rtl::Variant::Null();
        separator = NextChar(lexer);
        bool complete = true;
        if (separator == "=") {
            // When the default cannot be read, the names of this group are still added, without a
            // default, and only then does the reading stop.
            complete = ReadDefaultValue(lexer, script, defaultValue);
            separator = complete ? NextChar(lexer) : std::string();
        }
        const TscVarType type = ScriptTypeOf(typeName, script);
        for (size_t i = 0; i < names.size(); ++i) {
            auto param = std::make_unique<TscParamItem>(names[i], type, typeName, false, byReference);
            // A default belongs to the last name of its group: "a, b: Integer = 5" leaves a
            // required and makes b optional with 5.
            if (i + 1 == names.size() && !defaultValue.IsNull()) {
                param->SetDefaultValue(defaultValue);
                param->SetOptional(true);
            }
            method.AddParam(std::move(param));
        }
        // Only ';' leads to another group; a closing bracket, the end of the text or any other
        // character all end the list.
        if (!complete || separator != ";")
            return;
    }
}

}  // namespace

std::unique_ptr<TscCustomVariable> ParseMethodDeclaration(std::string_view declaration, const TscScript* script)
{
    TscParser lexer;
    lexer.SetText(declaration);
    std::string kind = NextWord(lexer);
    // The marker is joined to the kind in one word: "macrofunction" becomes "function" once its
    // first five letters are erased.
    const bool macro = rtl::LowerCase(kind).starts_with("macro");
    if (macro)
        kind.erase(0, 5);
    const bool isFunction = rtl::SameText(kind, "function");
    const std::string name = NextWord(lexer);
    // ResultTypeName reads the declaration with a lexer of its own, so the position of this one
    // stays just after the name, where the parameters begin.
    const std::string typeName = isFunction ? ResultTypeName(declaration) : std::string();
    auto method = std::make_unique<TscCustomVariable>(name, ScriptTypeOf(typeName, script), typeName);
    method->SetSourceArgs(macro);
    if (NextChar(lexer) == "(")
        ReadParameterGroups(lexer, *method, script);
    return method;
}

std::vector<rtl::FormatArg> VariantToVarRecs(const rtl::Variant& array)
{
    std::vector<rtl::FormatArg> arguments;
    // A value that is no array gives no arguments at all, rather than one.
    if (!rtl::VarIsArray(array))
        return arguments;
    // Further dimensions are read at their low bounds.
    std::vector<int> indices;
    for (int dim = 1; dim <= rtl::VarArrayDimCount(array); ++dim)
        indices.push_back(rtl::VarArrayLowBound(array, dim));
    // Only the first index moves: an array of [0..2, 0..4] gives three arguments, from [0,0],
    // [1,0] and [2,0].
    for (int i = rtl::VarArrayLowBound(array, 1); i <= rtl::VarArrayHighBound(array, 1); ++i) {
        indices[0] = i;
        const rtl::Variant element = array.GetElement(indices);
        switch (rtl::VarType(element)) {
        case rtl::varSmallint:
        case rtl::varInteger:
        case rtl::varShortInt:
        case rtl::varByte:
        case rtl::varWord:
            arguments.emplace_back(element.ToInteger());
            break;
        // An unsigned 32-bit value may exceed the signed range: 3000000000 is passed as 64 bits,
        // since a cast to 32 would turn it negative.
        case rtl::varLongWord: {
            const std::int64_t value = element.ToInt64();
            if (value <= std::numeric_limits<std::int32_t>::max())
                arguments.emplace_back(std::int32_t(value));
            else
                arguments.emplace_back(value);
            break;
        }
        case rtl::varSingle:
        case rtl::varDouble:
        case rtl::varCurrency:
        case rtl::varDate:
            arguments.emplace_back(element.ToDouble());
            break;
        case rtl::varOleStr:
        case rtl::varString: {
            std::string text = element.ToString();
            if (text.size() > ShortStringCapacity)
                text.resize(ShortStringCapacity);
            arguments.emplace_back(std::move(text));
            break;
        }
        case rtl::varBoolean:
            arguments.emplace_back(element.ToBoolean());
            break;
        case rtl::varInt64:
            arguments.emplace_back(element.ToInt64());
            break;
        // An element of any other kind, Null included, still takes its place as 0, so the
        // arguments after it keep their positions in the format.
        default:
            arguments.emplace_back(std::int32_t(0));
            break;
        }
    }
    return arguments;
}

// Not an exact inverse of VariantToVarRecs: a pointer comes back as a plain 64-bit number, and
// Char and String both come back as text.
rtl::Variant VarRecToVariant(const rtl::FormatArg& argument)
{
    using Kind = rtl::FormatArg::Kind;
    switch (argument.kind()) {
    case Kind::Integer: return rtl::Variant(std::int32_t(argument.integer()));
    case Kind::Int64: return rtl::Variant(argument.integer());
    case Kind::Pointer: return rtl::Variant(argument.integer());
    case Kind::Boolean: return rtl::Variant(argument.integer() != 0);
    case Kind::Char: return rtl::Variant(argument.text());
    case Kind::Float: return rtl::Variant(argument.floating());
    // The amount is held as a scaled whole number, so it must go through FromScaled; taken as a
    // plain integer it would be too large by the scale.
    case Kind::Currency: return rtl::Variant(rtl::Currency::FromScaled(argument.integer()));
    case Kind::String: return rtl::Variant(argument.text());
    }
    return rtl::Variant::Null();
}

TscPosition PositionToPoint(std::string_view position)
{
    const size_t colon = position.find(':');
    if (colon == std::string_view::npos)
        return {0, rtl::StrToIntDef(position, 0)};
    return {rtl::StrToIntDef(position.substr(colon + 1), 0), rtl::StrToIntDef(position.substr(0, colon), 0)};
}

}  // namespace script

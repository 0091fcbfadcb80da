#pragma once
// Shared routines of the script compiler and runtime: the compatibility rules between script types,
// literal texts of the XML program as values, method declarations as items with parameters, Variant
// arrays as formatting arguments, and the engine's seventeen message texts.

#include "platform/rtl/Format.h"
#include "platform/rtl/Variant.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace script {

class TscScript;
class TscCustomVariable;

// The order is the type code 0..9.
enum TscVarType { fvtInt, fvtBool, fvtFloat, fvtChar, fvtString, fvtClass, fvtArray, fvtVariant, fvtEnum, fvtConstructor };

// A type description: the name matters for Class and Enum.
struct TscTypeDesc {
    TscVarType type = fvtVariant;
    std::string typeName;
};

// The messages are replaced all at once (the report's string resources do so when they load).
struct TscMessages {
    std::string SLangNotFound;       // format with the language name
    std::string SInvalidLanguage;
    std::string SIdRedeclared;
    std::string SUnknownType;
    std::string SIncompatibleTypes;
    std::string SIdUndeclared;
    std::string SClassRequired;
    std::string SIndexRequired;
    std::string SStringError;
    std::string SClassError;         // format with the class name
    std::string SArrayRequired;
    std::string SVarRequired;
    std::string SNotEnoughParams;
    std::string STooManyParams;
    std::string SLeftCantAssigned;
    std::string SForError;
    std::string SEventError;
};

const TscMessages& DefaultScriptMessages();
// The texts in force, as they are when asked.
TscMessages ScriptMessages();
void SetScriptMessages(const TscMessages& messages);

// The type of the item of that name found through the script and its parents; Class when none.
TscVarType ScriptTypeOf(const std::string& typeName, const TscScript* script);
// Both are class variables of the script and the second class descends from (or is) the first.
bool ClassDescends(const std::string& baseName, const std::string& className, const TscScript* script);
bool TypesCompatible(const TscTypeDesc& target, const TscTypeDesc& source, const TscScript* script);
// As TypesCompatible, except that an Integer variable takes no Float value.
bool AssignCompatible(const TscTypeDesc& variable, const TscTypeDesc& expression, const TscScript* script);

// Empty: Null; 'text': the string; otherwise a 64-bit integer (decimal, or hexadecimal after "$") that
// fits 32 bits as Integer, else Int64; otherwise a float with '.' as its point (EConvertError when not).
rtl::Variant ParseLiteral(std::string_view text);

// "function Name(a, b: Integer; var c: String = 'x'): Type" or "procedure Name(...)", a leading
// "macro" marking a method that takes the source text of its arguments. Never fails: a malformed
// declaration gives the parameters read up to the fault.
std::unique_ptr<TscCustomVariable> ParseMethodDeclaration(std::string_view declaration, const TscScript* script);

// One argument per element of the array's first dimension; texts are cut at 255 bytes.
std::vector<rtl::FormatArg> VariantToVarRecs(const rtl::Variant& array);
rtl::Variant VarRecToVariant(const rtl::FormatArg& argument);

// "line:column" as (column, line); the empty text gives (0, 0).
struct TscPosition {
    int column = 0;
    int line = 0;
    friend bool operator==(const TscPosition&, const TscPosition&) = default;
};
TscPosition PositionToPoint(std::string_view position);

namespace detail {
// initialize() and finalize() restore the defaults.
void ResetScriptMessages();
}  // namespace detail

}  // namespace script

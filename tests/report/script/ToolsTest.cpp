/*
 * Checks the script engine's helper functions: which types fit each other, how literals, method
 * declarations and positions are read, how Variants turn into format arguments and back, and which
 * message texts are in force. The type and declaration tests ask a fresh script host that knows
 * five type names, and they add the classes or variables they need before calling the helper. Most
 * checks are tables whose rows are compared in a loop. The message texts belong to the whole
 * process rather than to a host, so the test that replaces them puts the defaults back at its end.
 */
#include "platform/classes/Component.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Variant.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_itools.h"
#include "tests/report/script/RuntimeFixture.h"
#include "tests/support/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace script;
using scripttest::RaisedMessage;
using scripttest::RuntimeTest;

class ToolsTest : public RuntimeTest {
protected:
    // The base fixture is set up first, then the host learns the type names that the declarations
    // below use.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // Only the first element spells out std::pair. It fixes the element type of the list, and
        // the bare braces after it convert to that type.
        for (auto [name, type] : {std::pair{"Integer", fvtInt}, {"Boolean", fvtBool}, {"String", fvtString},
                                  {"Variant", fvtVariant}, {"Extended", fvtFloat}})
            host.AddType(name, type);
    }

    TscScript host{nullptr};
};

TEST_F(ToolsTest, TypesCompatibleFollowsTheTable)
{
    // The ancestor is registered first, then the descendant with the ancestor's name. This link
    // lets a TComponent source fit a TPersistent target in the Class row.
    host.AddClass(classes::TPersistent::StaticClass(), "");
    host.AddClass(classes::TComponent::StaticClass(), "TPersistent");
    // Class and Enum descriptions name types whose sources fit: a descendant class, the same enumeration.
    const std::vector<TscTypeDesc> targets = {{fvtInt, ""},   {fvtBool, ""},          {fvtFloat, ""},
                                              {fvtChar, ""},  {fvtString, ""},        {fvtClass, "TPersistent"},
                                              {fvtArray, ""}, {fvtVariant, ""},       {fvtEnum, "TShade"},
                                              {fvtConstructor, ""}};
    // The same kinds in the same order as the targets, but the class is a descendant and the
    // enumeration's name is in lower case, so the diagonal also covers descent and case.
    const std::vector<TscTypeDesc> sources = {{fvtInt, ""},   {fvtBool, ""},          {fvtFloat, ""},
                                              {fvtChar, ""},  {fvtString, ""},        {fvtClass, "TComponent"},
                                              {fvtArray, ""}, {fvtVariant, ""},       {fvtEnum, "tshade"},
                                              {fvtConstructor, ""}};
    // Rows are targets, columns sources, both in the order Integer, Boolean, Float, Char, String, Class,
    // Array, Variant, Enum, Constructor.
    const std::vector<std::string> expected = {
        "1010000110",
        "0100000100",
        "1010000100",
        "0001100100",
        "0001100100",
        "0000010100",
        "0000001100",
        "1111111111",
        "1000000110",
        "0000000000",
    };
    // Each target builds one row of digits. Row 0 comes out as "1010000110": an Integer takes
    // Integer, Float, Variant and Enum. The table is not symmetric: the Variant row accepts a
    // Constructor, while the Constructor row accepts nothing, not even a Variant.
    for (size_t t = 0; t < targets.size(); ++t) {
        std::string row;
        for (const TscTypeDesc& source : sources)
            row += TypesCompatible(targets[t], source, &host) ? '1' : '0';
        EXPECT_EQ(row, expected[t]) << "target " << t;
    }
}

TEST_F(ToolsTest, ClassesAndEnumerationsMatchByName)
{
    host.AddClass(classes::TPersistent::StaticClass(), "");
    host.AddClass(classes::TComponent::StaticClass(), "TPersistent");
    // Descent counts in one direction only: an ancestor does not fit where its descendant is
    // wanted.
    EXPECT_FALSE(TypesCompatible({fvtClass, "TComponent"}, {fvtClass, "TPersistent"}, &host));
    // A source class the host has not been told about does not fit either.
    EXPECT_FALSE(TypesCompatible({fvtClass, "TPersistent"}, {fvtClass, "TMissing"}, &host));
    // This test registers no enumerations; the two descriptions are compared by name alone, and
    // the next check shows that case is ignored.
    EXPECT_FALSE(TypesCompatible({fvtEnum, "TShade"}, {fvtEnum, "TAlign"}, &host));
    EXPECT_TRUE(TypesCompatible({fvtEnum, "TFontStyle"}, {fvtEnum, "tfontstyle"}, &host));
    // A class counts as descending from itself, so callers need no separate test for equal names.
    EXPECT_TRUE(ClassDescends("TComponent", "TComponent", &host));
}

TEST_F(ToolsTest, AnIntegerVariableTakesNoFloat)
{
    // TypesCompatible accepts Integer and Float both ways round. AssignCompatible is stricter: a
    // Float variable takes an Integer, but an Integer variable refuses a Float.
    EXPECT_TRUE(TypesCompatible({fvtInt, ""}, {fvtFloat, ""}, &host));
    EXPECT_FALSE(AssignCompatible({fvtInt, ""}, {fvtFloat, ""}, &host));
    EXPECT_TRUE(AssignCompatible({fvtFloat, ""}, {fvtInt, ""}, &host));
}

TEST_F(ToolsTest, LiteralsBecomeValuesOfTheirKind)
{
    struct Row {
        const char* text;
        rtl::Variant value;
        rtl::VarTypeCode type;
    };
    // The integer rows sit on the 32-bit limits: 2147483647 is still varInteger, and one more
    // becomes varInt64. The lowest value is written as -2147483647 - 1 because 2147483648 does not
    // fit an int, so negating that literal would give a wider type.
    const Row rows[] = {
        {"'abc'", rtl::Variant("abc"), rtl::varString},
        {"''", rtl::Variant(""), rtl::varString},
        {"$FF", rtl::Variant(255), rtl::varInteger},
        {"2147483647", rtl::Variant(2147483647), rtl::varInteger},
        {"-2147483648", rtl::Variant(std::int32_t(-2147483647 - 1)), rtl::varInteger},
        {"2147483648", rtl::Variant(std::int64_t(2147483648)), rtl::varInt64},
        {"3000000000", rtl::Variant(std::int64_t(3000000000)), rtl::varInt64},
        {"", rtl::Variant::Null(), rtl::varNull},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const rtl::Variant value = ParseLiteral(row.text);
        // The type code is checked apart from the value, so a row pins the width of the number as
        // well as its amount.
        EXPECT_EQ(rtl::VarType(value), row.type);
        EXPECT_TRUE(value == row.value);
    }
    // The decimal point belongs to the script language, not to the locale: "1.5" must read as 1.5
    // even while a comma is the separator in force.
    for (char separator : {',', '.'}) {
        testsupport::DecimalSeparator locale(separator);
        EXPECT_EQ(ParseLiteral("1.5").ToDouble(), 1.5) << separator;
        EXPECT_EQ(rtl::VarType(ParseLiteral("1.5")), rtl::varDouble);
    }
    // Text left over after the number is an error; the part already read is not returned.
    EXPECT_THROW(ParseLiteral("1.5x"), rtl::EConvertError);
}

TEST_F(ToolsTest, DeclarationsGiveParametersAndResult)
{
    struct Param {
        std::string name;
        bool byRef;
        bool optional;
        rtl::Variant defaultValue;
        TscVarType type;
    };
    struct Row {
        const char* declaration;
        std::string name;
        std::string resultType;
        bool macro;
        std::vector<Param> params;
    };
    const rtl::Variant null = rtl::Variant::Null();
    // Must exist before the rows are parsed: the default "= Limit" in the row for F is looked up
    // in the host and yields 7.
    host.AddVariable("Limit", "Integer", 7);
    const Row rows[] = {
        {"procedure Inc(var i: Integer; incr: Integer = 1)", "Inc", "", false,
         {{"i", true, false, null, fvtInt}, {"incr", false, true, 1, fvtInt}}},
        {"function Copy(s: String; from, count: Integer): String", "Copy", "String", false,
         {{"s", false, false, null, fvtString}, {"from", false, false, null, fvtInt}, {"count", false, false, null, fvtInt}}},
        {"macrofunction IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant", "IIF", "Variant", true,
         {{"Expr", false, false, null, fvtBool}, {"TrueValue", false, false, null, fvtVariant},
          {"FalseValue", false, false, null, fvtVariant}}},
        // Only the last name of a group carries the default; a variable's current value, a negative
        // number, a string; a name nobody declared gives no default.
        {"function F(const a, b: Integer = Limit; c: Integer = -3; d: String = 'x'; e: Integer = Nobody): Boolean",
         "F", "Boolean", false,
         {{"a", false, false, null, fvtInt}, {"b", false, true, 7, fvtInt}, {"c", false, true, -3, fvtInt},
          {"d", false, true, "x", fvtString}, {"e", false, false, null, fvtInt}}},
        // A malformed declaration keeps what was read before the fault.
        {"function G(a, b: Integer; c", "G", "Integer", false,
         {{"a", false, false, null, fvtInt}, {"b", false, false, null, fvtInt}}},
        {"procedure H()", "H", "", false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.declaration);
        auto method = ParseMethodDeclaration(row.declaration, &host);
        EXPECT_EQ(method->Name(), row.name);
        EXPECT_EQ(method->TypeName(), row.resultType);
        // True only for the row that begins with "macrofunction".
        EXPECT_EQ(method->SourceArgs(), row.macro);
        // Stops the test on a wrong count, since the loop below indexes row.params by the method's
        // own count.
        ASSERT_EQ(method->Count(), int(row.params.size()));
        for (int i = 0; i < method->Count(); ++i) {
            const TscParamItem& param = *method->Params(i);
            EXPECT_EQ(param.Name(), row.params[i].name);
            EXPECT_EQ(param.IsVarParam(), row.params[i].byRef) << param.Name();
            EXPECT_EQ(param.IsOptional(), row.params[i].optional) << param.Name();
            EXPECT_TRUE(param.DefaultValue() == row.params[i].defaultValue) << param.Name();
            EXPECT_EQ(param.Type(), row.params[i].type) << param.Name();
        }
    }
    // The method's Type() is that of its result, matching the text after the last colon.
    EXPECT_EQ(ParseMethodDeclaration("function Copy(s: String): String", &host)->Type(), fvtString);
    // A result type the script does not know is a class.
    EXPECT_EQ(ParseMethodDeclaration("function Owner: TComponent", &host)->Type(), fvtClass);
}

TEST_F(ToolsTest, PositionsSplitAtTheColon)
{
    // The two numbers change places: the one after the colon comes first in TscPosition, so "12:7"
    // becomes {7, 12}. Text without numbers gives zeros instead of raising.
    EXPECT_EQ(PositionToPoint("12:7"), (TscPosition{7, 12}));
    EXPECT_EQ(PositionToPoint(""), (TscPosition{0, 0}));
    EXPECT_EQ(PositionToPoint("x:y"), (TscPosition{0, 0}));
}

TEST_F(ToolsTest, FormattingArgumentsFromVariantArrays)
{
    const std::string longText(300, 'a');
    // One element for each conversion: a 16-bit integer, a Currency whose scaled 15000 stands for
    // 1.5, a number too wide for 32 bits (1 shifted left by 40), a string of 300 characters and a
    // Null.
    const rtl::Variant array = rtl::VarArrayOf({rtl::Variant(std::int16_t(-2)), 42, 2.5, rtl::Variant(rtl::Currency::FromScaled(15000)),
                                                "text", true, rtl::Variant(std::int64_t(1) << 40), rtl::Variant(longText),
                                                rtl::Variant::Null()});
    const std::vector<rtl::FormatArg> args = VariantToVarRecs(array);
    using Kind = rtl::FormatArg::Kind;
    // Small integers widen to Integer, Currency is passed as Float, and Null still takes up a
    // place, as an Integer, so later arguments keep their positions.
    const std::vector<Kind> kinds = {Kind::Integer, Kind::Integer, Kind::Float, Kind::Float, Kind::String,
                                     Kind::Boolean, Kind::Int64,   Kind::String, Kind::Integer};
    // The checks below index args up to 7, so a wrong size has to end the test here.
    ASSERT_EQ(args.size(), kinds.size());
    for (size_t i = 0; i < args.size(); ++i)
        EXPECT_EQ(args[i].kind(), kinds[i]) << i;
    // Text is cut to 255 characters: the 300 given at index 7 do not all arrive.
    EXPECT_EQ(args[7].text().size(), 255u);
    // Only the first five arguments are passed, one for each placeholder. The Currency at index 3
    // prints as 1.50.
    EXPECT_EQ(rtl::Format("%d %d %.1f %.2f %s", std::span(args.data(), 5)), "-2 42 2.5 1.50 text");
    // And back.
    EXPECT_TRUE(VarRecToVariant(args[1]) == rtl::Variant(42));
    EXPECT_TRUE(VarRecToVariant(args[2]) == rtl::Variant(2.5));
    EXPECT_TRUE(VarRecToVariant(args[4]) == rtl::Variant("text"));
    EXPECT_TRUE(VarRecToVariant(args[5]) == rtl::Variant(true));
    EXPECT_TRUE(VarRecToVariant(args[6]) == rtl::Variant(std::int64_t(1) << 40));
    EXPECT_TRUE(VarRecToVariant(rtl::FormatArg('c')) == rtl::Variant("c"));
    EXPECT_TRUE(VarRecToVariant(rtl::FormatArg(rtl::Currency::FromScaled(15000))) == rtl::Variant(1.5));
    // A Variant that is no array gives an empty list, not a list of one.
    EXPECT_TRUE(VariantToVarRecs(rtl::Variant(5)).empty());
}

TEST_F(ToolsTest, MessagesHaveTheirDefaultsAndAreReplacedTogether)
{
    const std::vector<std::string> defaults = {
        "Language '%s' not found", "Invalid language definition", "Identifier redeclared: ", "Unknown type: ",
        "Incompatible types", "Undeclared identifier: ", "Class type required", "Index required",
        "Strings doesn't have properties or methods", "Class %s does not have a default property",
        "Array type required", "Variable required", "Not enough actual parameters", "Too many actual parameters",
        "Left side cannot be assigned to", "For loop variable must be numeric variable",
        "Event handler must be a procedure"};
    // Flattens the record in the order of the defaults above, so a single vector comparison covers
    // the texts. A new message needs an entry at the same place in both lists.
    auto all = [](const TscMessages& m) {
        return std::vector<std::string>{m.SLangNotFound, m.SInvalidLanguage, m.SIdRedeclared, m.SUnknownType,
                                        m.SIncompatibleTypes, m.SIdUndeclared, m.SClassRequired, m.SIndexRequired,
                                        m.SStringError, m.SClassError, m.SArrayRequired, m.SVarRequired,
                                        m.SNotEnoughParams, m.STooManyParams, m.SLeftCantAssigned, m.SForError,
                                        m.SEventError};
    };
    EXPECT_EQ(all(ScriptMessages()), defaults);

    // Three texts are changed and the rest stay as a new TscMessages has them; SetScriptMessages
    // then swaps the whole record at once.
    TscMessages replaced;
    replaced.SLangNotFound = "Sprache '%s' fehlt";
    replaced.SInvalidLanguage = "Sprache kaputt";
    replaced.SStringError = "Strings do not have properties or methods";
    SetScriptMessages(replaced);
    EXPECT_EQ(all(ScriptMessages()), all(replaced));
    // The front end raises the texts in force.
    host.SetSyntaxType("Klingon");
    // The unknown syntax name is found when compiling, and the replaced text has its %s filled
    // with that name.
    EXPECT_EQ(RaisedMessage([&] { host.Compile(); }), "Sprache 'Klingon' fehlt");

    // Puts the default texts back. Without this, tests that run later in the same process would
    // see the replaced ones.
    finalize();
    initialize();
    EXPECT_EQ(all(ScriptMessages()), defaults);
}

}  // namespace

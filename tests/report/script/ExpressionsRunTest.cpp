// Expressions, paths and sets as compiled programs see them: typing, short-circuits, the rewrites of
// "x := x op e", set membership and arrays of every rank.

#include "report/script/sc_istatements.h"
#include "tests/report/script/RunFixture.h"

#include <string>
#include <typeinfo>

namespace scripttest {
namespace {

const char* const Exprs = "ZododuVudizu";

class ExpressionsRun : public RunTest {};

TEST_F(ExpressionsRun, OperandsOfTheWrongTypeFailToCompile)
{
    ExpectCompileErrors(Exprs, {
        {"var r: Variant; begin r := 'a' + 1 end.", "Incompatible types at 1:33"},
        {"var r: Variant; begin r := 'a' * 'b' end.", "Incompatible types at 1:33"},
        {"var r: Variant; begin r := True + True end.", "Incompatible types at 1:34"},
        {"var i: Integer; begin i := 1 + 1.5 end.", "Incompatible types: 'Integer', 'Extended' at 1:23"},
        {"var i: Integer; begin i := 7 / 2 end.", "Incompatible types: 'Integer', 'Extended' at 1:23"},
        // A Variant on the left takes any operator.
        {"var v, r: Variant; begin r := v * 'b' end.", ""},
    });
}

TEST_F(ExpressionsRun, DeepSourcesCompileOrFailWithoutExhaustingTheStack)
{
    std::string sum = "var r: Integer; begin r := 1";
    for (int i = 0; i < 6000; ++i)
        sum += " + 1";
    EXPECT_EQ(CompileError(Exprs, sum + " end."), "Expression too complex at 1:28");
    // The parse stops as the limit is reached: what follows it is never read, an error there included.
    EXPECT_EQ(CompileError(Exprs, sum + " + ) end."), "Expression too complex at 1:28");

    // 300 nested brackets and 300 nested statements are well within what compiles and runs.
    const std::string brackets = "var r: Integer; begin r := " + std::string(300, '(') + "2" + std::string(300, ')') + " end.";
    ExpectRuns(Exprs, {{brackets, "r", "2"}});
    std::string nested = "var r: Integer; begin ";
    for (int i = 0; i < 300; ++i)
        nested += "if True then ";
    ExpectRuns(Exprs, {{nested + "r := 3 end.", "r", "3"}});
}

TEST_F(ExpressionsRun, BooleanAndOrStopAtTheDecidingOperand)
{
    ExpectRuns(Exprs, {
        {"var n: Integer; r: Boolean; function F: Boolean; begin n := n + 1; Result := True end; "
         "begin r := False and F; r := True or F end.", "n", "0"},
        {"var n: Integer; r: Boolean; function F: Boolean; begin n := n + 1; Result := True end; "
         "begin r := True and F; r := False or F end.", "n", "2"},
    });
}

TEST_F(ExpressionsRun, ConditionsDecideAsTheValuesOfTheirExpressions)
{
    ExpectRuns(Exprs, {
        // Short-circuits in conditions.
        {"var n: Integer; r: Boolean; function F: Boolean; begin n := n + 1; Result := True end; "
         "begin if False and F then n := 10; if True or F then r := True; while False and F do n := 20 end.", "n", "0"},
        {"var n: Integer; function F: Boolean; begin n := n + 1; Result := False end; "
         "begin if True and F then n := 10; if False or F then n := 20 end.", "n", "2"},
        // Integers compared directly, and every other kind by the Variant rules.
        {"var r: Integer; begin r := 0; if 2 > 1 then r := r + 1; if 2 <= 2 then r := r + 2; if -1 < 0 then r := r + 4; "
         "if 3 = 3 then r := r + 8; if 3 <> 3 then r := r + 16; if 1 >= 2 then r := r + 32 end.", "r", "15"},
        {"var r: Integer; x: Extended; s: String; begin r := 0; x := 2.5; s := 'b'; "
         "if x > 2 then r := r + 1; if 2 < x then r := r + 2; if s > 'a' then r := r + 4; if s = 'B' then r := r + 8 end.",
         "r", "7"},
    });
}

TEST_F(ExpressionsRun, ConditionsOnStoredValuesDecideAsTheirValuesWhateverTheyHold)
{
    // Each operator over variables and parameters, which an if compares itself while both hold
    // Integers; the same conditions once a Variant holds a number of another kind or a text.
    const std::string six = "if a > b then r := r + 1; if a < b then r := r + 2; if a <= b then r := r + 4; "
                            "if a >= b then r := r + 8; if a = b then r := r + 16; if a <> b then r := r + 32; ";
    auto compare = [&six](const std::string& declarations, const std::string& a, const std::string& b) {
        return "var r: Integer; " + declarations + " begin r := 0; a := " + a + "; b := " + b + "; " + six + "end.";
    };
    ExpectRuns(Exprs, {
        {compare("a, b: Integer;", "1", "2"), "r", "38"},
        {compare("a, b: Integer;", "2", "2"), "r", "28"},
        {compare("a, b: Integer;", "-3", "-4"), "r", "41"},
        {compare("a, b: Variant;", "2.5", "2"), "r", "41"},
        {compare("a, b: Variant;", "2", "2.5"), "r", "38"},
        {compare("a, b: Variant;", "'10'", "'9'"), "r", "38"},
        // True is -1 as a number.
        {compare("a: Variant; b: Integer;", "True", "0"), "r", "38"},
        {compare("a, b: Extended;", "0.5", "0.25"), "r", "41"},
        // A Variant that held an Integer at the last run of the same if holds a text now.
        {"var r, i: Integer; a, b: Variant; begin r := 0; b := 5; for i := 1 to 2 do begin "
         "if i = 1 then a := 7 else begin a := 'x'; b := 'y' end; if a > b then r := r + i end end.", "r", "1"},
        // Parameters and a function's own Result, compared in a recursion.
        {"var r: Integer; function F(n, m: Integer): Integer; begin Result := n; if Result < m then "
         "Result := F(n + 1, m) end; begin r := F(1, 6) end.", "r", "6"},
    });
}

TEST_F(ExpressionsRun, StepsOverStoredValuesReadWhatTheyHoldAtEachRun)
{
    ExpectRuns(Exprs, {
        // The Variant holds an Integer, then a real, then an Integer again at the same step.
        {"var i: Integer; v: Variant; x: Extended; begin x := 0; for i := 1 to 3 do begin "
         "if i = 2 then v := 2.5 else v := i * 10; x := x * 100 + (v - i) end end.", "x", "90077"},
        // Operands on both sides of operators that do not commute, in brackets and without.
        {"var a, b, c, r: Integer; begin a := 20; b := 6; c := 2; r := a - b - c end.", "r", "12"},
        {"var a, b, c, r: Integer; begin a := 20; b := 6; c := 2; r := a - (b - c) end.", "r", "16"},
        {"var a, b, c, r: Integer; begin a := 20; b := 6; c := 2; r := (a - b) * c + a div b end.", "r", "31"},
        {"var a, b, r: Integer; begin a := 20; b := 6; r := b mod a - a mod b end.", "r", "4"},
        {"var a, b: Integer; r: Boolean; begin a := 20; b := 6; r := (b < a) and not (a < b) end.", "r", "True"},
    });
}

TEST_F(ExpressionsRun, AStoredIntegerIsConvertedToTheTypeOfWhatItIsAssignedTo)
{
    // An Integer goes to an Integer or a Variant as it is; every other target converts it.
    ExpectRuns(Exprs, {
        {"var v: Variant; s: String; begin v := 5; s := v; s := s + s end.", "s", "55"},
        {"var v: Variant; b: Boolean; begin v := 5; b := v end.", "b", "True"},
        {"var v: Variant; x: Extended; begin v := 5; x := v; v := x / 2 end.", "v", "2.5"},
        {"var i, j: Integer; begin i := 5; j := i; i := 6 end.", "j", "5"},
        {"var i: Integer; v: Variant; begin i := 5; v := i; v := v + v end.", "v", "10"},
        {"var v: Variant; function F: String; begin Result := v end; var s: String; begin v := 7; s := F; "
         "s := s + s end.", "s", "77"},
    });
}

TEST_F(ExpressionsRun, TheLeftOperandIsReadBeforeTheRightOneRuns)
{
    const std::string g = "var n, r: Integer; function G: Integer; begin n := 10; Result := 1 end; begin n := 1; ";
    ExpectRuns(Exprs, {
        {g + "r := n + G end.", "r", "2"},
        {g + "r := G + n end.", "r", "11"},
        {g + "r := 0; if n < G then r := 5 end.", "r", "0"},
        {g + "r := 0; if G < n then r := 5 end.", "r", "5"},
    });
}

TEST_F(ExpressionsRun, SelfAssignmentsBecomeCompoundAssignments)
{
    using script::TscOperator;
    struct Row {
        const char* text;
        const std::type_info& statement;
        // The compound statement's operator; None for a plain assignment.
        TscOperator op;
    };
    const Row rows[] = {
        {"var x: Integer; begin x := x + 1 end.", typeid(script::TscAssignPlusStmt), TscOperator::Plus},
        {"var x: Integer; begin x := x - 1 end.", typeid(script::TscCompoundAssignStmt), TscOperator::Minus},
        {"var x: Integer; begin x := 2 * x end.", typeid(script::TscCompoundAssignStmt), TscOperator::Mul},
        {"var x: Extended; begin x := x / 2 end.", typeid(script::TscCompoundAssignStmt), TscOperator::DivFloat},
        {"var x: Integer; begin x := 10 - x end.", typeid(script::TscAssignmentStmt), TscOperator::None},
        // A piece before a text goes before it, not after it as "s := s + 'a'" does.
        {"var s: String; begin s := 'a' + s end.", typeid(script::TscAssignPlusStmt), TscOperator::Plus},
        {"var s: String; begin s := s + 'a' end.", typeid(script::TscAssignPlusStmt), TscOperator::Plus},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_TRUE(Compile(Exprs, row.text)) << script->ErrorText();
        ASSERT_EQ(script->MainBlock().Count(), 1);
        script::TscStatement& statement = *script->MainBlock().Statements(0);
        EXPECT_EQ(typeid(statement), row.statement);
        const auto* compound = dynamic_cast<const script::TscCompoundAssignStmt*>(&statement);
        EXPECT_EQ(compound ? compound->Op() : TscOperator::None, row.op);
    }
    ExpectRuns(Exprs, {
        {"var x: Integer; begin x := 5; x := x - 1; x := 3 * x end.", "x", "12"},
        {"var s: String; begin s := 'b'; s := 'a' + s; s := s + 'c' end.", "s", "abc"},
    });
}

TEST_F(ExpressionsRun, SetsAndArrays)
{
    ExpectRuns(Exprs, {
        {"var r: String; i: Integer; begin r := ''; for i := 1 to 7 do if i in [1, 3..6] then r := r + IntToStr(i) end.",
         "r", "13456"},
        {"var a: array[0..1, 0..2] of Integer; r: Integer; begin a[1, 2] := 12; a[0, 1] := 1; r := a[1, 2] + a[0, 1] end.",
         "r", "13"},
        {"var v: Variant; r: Integer; begin v := VarArrayCreate([0, 2, 0, 2], varVariant); v[2, 1] := 21; r := v[2, 1] end.",
         "r", "21"},
        // Past three ranks an element reads as nothing and takes nothing.
        {"var a: array[2, 2, 2, 2] of Integer; r: Variant; begin r := 1; a[1, 1, 1, 1] := 5; r := a[1, 1, 1, 1] end.",
         "r", ""},
    });
}

// An array declared of each element type, in each language, written element by element and read
// back: the element steps, not a text's character steps, whatever the element type.
TEST_F(ExpressionsRun, ArraysOfEveryElementTypeKeepEveryElement)
{
    struct Language {
        const char* name;
        // $T the element type ("" where the language declares none), $W the writes, $R the reads.
        const char* program;
        const char* write;
        const char* readFirst;
        const char* readNext;
        const char* quote;
    };
    const Language languages[] = {
        {"ZododuVudizu", "var a: array[0..3] of $T; r: String; begin $W r := $R end.", "a[$I] := $V; ",
         "VarToStr(a[$I])", " + '|' + VarToStr(a[$I])", "'"},
        {"Z++Everav", "$T a[4]; String r; { $W r = $R; }", "a[$I] = $V; ", "VarToStr(a[$I])",
         " + \"|\" + VarToStr(a[$I])", "\""},
        {"RorozEdedod", "Dim a[4] As $T\r\nDim r As String\r\n$Wr = $R\r\n", "a[$I] = $V\r\n", "VarToStr(a[$I])",
         " & \"|\" & VarToStr(a[$I])", "\""},
        {"JScript", "var a[4]; var r; $W r = $R;", "a[$I] = $V; ", "VarToStr(a[$I])", " + \"|\" + VarToStr(a[$I])",
         "\""},
    };
    struct Elements {
        const char* type;
        // Texts are written with ` for the language's quote.
        const char* values[4];
        const char* read;
    };
    const Elements elements[] = {
        {"Integer", {"10", "-11", "12", "2147483647"}, "10|-11|12|2147483647"},
        {"Double", {"0.5", "1.25", "-2.5", "3"}, "0.5|1.25|-2.5|3"},
        {"String", {"`ab`", "`x`", "``", "`xyz`"}, "ab|x||xyz"},
        {"Char", {"`w`", "`x`", "`y`", "`z`"}, "w|x|y|z"},
        {"Variant", {"1", "`two`", "3.5", "True"}, "1|two|3.5|True"},
        {"Boolean", {"True", "False", "False", "True"}, "True|False|False|True"},
    };
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    for (const Language& language : languages) {
        for (const Elements& element : elements) {
            std::string writes;
            std::string reads;
            for (int i = 0; i < 4; ++i) {
                const std::string index = std::to_string(i);
                const std::string value = replaced(element.values[i], "`", language.quote);
                writes += replaced(replaced(language.write, "$I", index), "$V", value);
                reads += replaced(i == 0 ? language.readFirst : language.readNext, "$I", index);
            }
            std::string text = replaced(language.program, "$T", element.type);
            text = replaced(replaced(text, "$W", writes), "$R", reads);
            ExpectRuns(language.name, {{text, "r", element.read}});
        }
    }
    ExpectRuns(Exprs, {
        // An open array of Char has its one element.
        {"var a: array of Char; r: String; begin a[0] := 'q'; r := a[0] + a[0] end.", "r", "qq"},
        // A recursion keeps each call's local array of texts.
        {"var r: String; function F(n: Integer): String; var a: array[0..1] of String; begin a[0] := IntToStr(n); "
         "if n > 0 then a[1] := F(n - 1) else a[1] := ''; Result := a[0] + a[1] end; begin r := F(3) end.",
         "r", "3210"},
    });
}

TEST_F(ExpressionsRun, WhatIsDeclaredAsArrayIsIndexedByTheRankItHoldsWhenItRuns)
{
    // A variable, a parameter and a function's result of the type Array.
    ExpectRuns("Z++Everav", {
        {"Array v; Variant r; { v = VarArrayCreate([0, 2], varVariant); v[1] = 5; r = v[1]; }", "r", "5"},
        {"Array v; Variant r; { v = VarArrayCreate([0, 2, 0, 2], varVariant); v[2, 1] = 21; r = v[2, 1]; }", "r", "21"},
        {"Variant r; void p(Array a) { a[0] = 8; r = a[0] + a[1]; } "
         "{ Variant v = VarArrayCreate([0, 1], varVariant); v[1] = 1; p(v); }", "r", "9"},
        {"Variant r; Array f() { Result = VarArrayCreate([0, 2], varVariant); Result[2] = 3; } { Variant v = f(); r = v[2]; }",
         "r", "3"},
        // Not an array when it runs: nothing is read.
        {"Array v; Variant r; { r = 1; r = v[1]; }", "r", ""},
    });
    ExpectRuns("RorozEdedod", {
        {"Dim v As Array\r\nv = VarArrayCreate([0, 2], varVariant)\r\nv[1] = 5\r\nr = v[1]\r\n", "r", "5"},
        {"Sub P(a As Array)\r\n  r = a[1]\r\nEnd Sub\r\nv = VarArrayCreate([0, 1], varVariant)\r\nv[1] = 6\r\nP(v)\r\n",
         "r", "6"},
        {"Function F As Array\r\n  Result = VarArrayCreate([0, 1], varVariant)\r\n  Result[0] = 4\r\nEnd Function\r\n"
         "v = F\r\nr = v[0]\r\n", "r", "4"},
    });
}

TEST_F(ExpressionsRun, WithoutTheSystemModuleIndexesAreErrorsOfTheScript)
{
    // The element accessors come with the system module; a path that needs one it lacks is refused
    // when it is built: while compiling, or at the first use of a path bound late.
    const char* const programs[] = {"var s = \"abc\"; var r = s[1];", "var r = a[0];"};
    for (const char* text : programs) {
        SCOPED_TRACE(text);
        script::TscScript bare(nullptr);
        bare.SetSyntaxType("JScript");
        bare.AddType("Variant", script::fvtVariant);
        bare.AddVariable("a", "Variant", rtl::VarArrayCreate({0, 1}, rtl::varVariant));
        bare.Lines().SetText(text);
        std::string error;
        if (!bare.Compile()) {
            error = bare.ErrorText();
        } else {
            try {
                bare.Execute();
            } catch (const rtl::Exception& raised) {
                error = raised.Message();
            }
        }
        EXPECT_TRUE(error.starts_with("Undeclared identifier: '__")) << error;
    }
}

TEST_F(ExpressionsRun, IndexesOutsideTheirRangeReadAndWriteNothing)
{
    struct Row {
        const char* text;
        const char* error;
    };
    const Row rows[] = {
        {"var a: array[1..3] of Integer; begin a[4] := 1 end.", "EVariantError: Variant or safe array index out of bounds"},
        {"var a: array[1..3] of Integer; r: Variant; begin r := a[0] end.",
         "EVariantError: Variant or safe array index out of bounds"},
        {"var s: String; begin s := 'abc'; s[4] := 'x' end.", "ERangeError: Range check error"},
        {"var s, r: String; begin s := 'abc'; r := s[0] end.", "ERangeError: Range check error"},
        {"var v: Variant; r: String; begin v := 'abc'; r := v[9] end.", "ERangeError: Range check error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_TRUE(Compile(Exprs, row.text)) << script->ErrorText();
        try {
            script->Execute();
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& error) {
            EXPECT_EQ(std::string(error.ClassName()) + ": " + error.Message(), row.error);
        }
        EXPECT_FALSE(script->ScriptBusy());
    }
}

}  // namespace
}  // namespace scripttest

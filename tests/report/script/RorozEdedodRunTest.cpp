// RorozEdedod programs from source to run.

#include "tests/report/script/RunFixture.h"

namespace scripttest {
namespace {

const char* const Roroz = "RorozEdedod";

class RorozEdedodRun : public RunTest {};

TEST_F(RorozEdedodRun, OperatorsAndStatements)
{
    ExpectRuns(Roroz, {
        // "&" adds when its left operand is no text.
        {"Dim r As Integer\r\nr = 1 & 2\r\n", "r", "3"},
        {"Dim r As String\r\nr = \"a\" & \"b\"\r\n", "r", "ab"},
        {"r = 7 \\ 2\r\n", "r", "3"},
        {"r = 7 Mod 4\r\n", "r", "3"},
        {"r = 6 And 3\r\n", "r", "2"},
        {"r = \"\"\r\nFor i = 10 To 1 Step -3\r\n  r = r & i & \",\"\r\nNext\r\n", "r", "10,7,4,1,"},
        {"r = 0\r\nFor i = 1 To 4\r\n  r = r + i\r\nNext\r\n", "r", "10"},
        {"r = 0\r\nDo\r\n  r = r + 1\r\nLoop Until r > 5\r\n", "r", "6"},
        {"r = 0\r\nDo\r\n  r = r + 1\r\nLoop While r < 3\r\n", "r", "3"},
        {"r = 0\r\nWhile r < 4\r\n  r = r + 3\r\nWend\r\n", "r", "6"},
        {"x = 2\r\nSelect Case x\r\nCase 1, 2:\r\n  r = 1\r\nCase Else:\r\n  r = 2\r\nEnd Select\r\n", "r", "1"},
        {"x = 3\r\nIf x = 1 Then\r\n  r = 1\r\nElseIf x = 3 Then\r\n  r = 3\r\nElse\r\n  r = 9\r\nEnd If\r\n", "r", "3"},
        {"r = 5\r\nIf r > 9 Then\r\nElse\r\n  r = 6\r\nEnd If\r\n", "r", "6"},
        {"Try\r\n  RaiseException(\"bad\")\r\nCatch\r\n  r = ExceptionMessage\r\nEnd Try\r\n", "r", "bad"},
        {"r = 0\r\nn = 4\r\nn++ : r += n\r\n", "r", "5"},
        // A statement line may end in a comment.
        {"r = 1 ' one\r\nr = r + 1 rem and one more\r\n", "r", "2"},
    });
}

TEST_F(RorozEdedodRun, ProceduresAndFunctions)
{
    ExpectRuns(Roroz, {
        {"Sub Add(ByRef a, ByVal b As Integer, c = 1)\r\n  a = a + b + c\r\nEnd Sub\r\nr = 1\r\nAdd(r, 10)\r\n", "r",
         "12"},
        // 10! = 3628800.
        {"Function Fact(n)\r\n  If n <= 1 Then\r\n    Return 1\r\n  End If\r\n  Return n * Fact(n - 1)\r\nEnd Function\r\n"
         "r = Fact(10)\r\n", "r", "3628800"},
        // A return ends the loop and the function: nothing after it runs, and the value is the one it gave.
        {"Function First(n)\r\n  Dim i\r\n  For i = 1 To 10\r\n    If i * i > n Then\r\n      Return i\r\n    End If\r\n"
         "  Next\r\n  Return 0\r\nEnd Function\r\nr = First(20) * 100 + First(200)\r\n", "r", "500"},
    });
}

TEST_F(RorozEdedodRun, CompileErrors)
{
    ExpectCompileErrors(Roroz, {
        {"Dim s As String\r\ns = \"a\" & 1\r\n", "Incompatible types at 2:10"},
        {"Dim a\r\nDim a\r\n", "Identifier redeclared: 'a' at 2:6"},
        // A sub written inside another statement has no declaration to build into.
        {"If True Then\r\nSub Inner\r\nEnd Sub\r\nEnd If\r\n", "Undeclared identifier: 'Inner' at 2:1"},
        // A text of which no statement parses is no program: the error stands at the token that did not.
        {"Else\r\nx = 1\r\n", "Statement expected at 1:1"},
        {"5", "Statement expected at 1:1"},
        {"End Sub\r\nx = 1\r\n", "Statement expected at 1:1"},
        {"r = 0\r\nTry\r\n  r = 1\r\nCatch\r\n  r = 2\r\nFinally\r\n  r = 3\r\nEnd Try\r\nr = 4\r\n",
         "'END' expected at 6:1"},
        {"With r\r\n  x = 1\r\n", "'END' expected at 3:1"},
        // A call of a name nothing declared is a call of a routine that does not exist.
        {"r = totl(3)\r\n", "Undeclared identifier: 'totl' at 1:9"},
        {"r = 1\r\nPrintt()\r\n", "Undeclared identifier: 'Printt' at 2:7"},
        {"r = 1\r\nPrintt\r\n", "Undeclared identifier: 'Printt' at 2:7"},
        // Empty brackets call it as much as arguments do, inside an expression too.
        {"r = Printt()\r\n", "Undeclared identifier: 'Printt' at 1:11"},
        {"If Printt() > 0 Then\r\n  r = 1\r\nEnd If\r\n", "Undeclared identifier: 'Printt' at 1:10"},
    });
}

struct Units {
    std::string text;
    void Get(script::TscScript*, const std::string&, std::string& unitText) { unitText = text; }
};

// A unit that does not parse fails the compile of the program that imports it, naming the unit.
TEST_F(RorozEdedodRun, AUnitThatDoesNotParseFailsTheProgram)
{
    Units units{"Else\r\n"};
    script->OnGetUnit = script::TscGetUnitEvent::Of<&Units::Get>(&units);
    EXPECT_EQ(CompileError(Roroz, "Imports \"broken\"\r\nx = 1\r\n"), "Statement expected at 1:1");
    EXPECT_EQ(script->ErrorUnitName(), "broken");
    EXPECT_EQ(script->MainBlock().Count(), 0);
}

}  // namespace
}  // namespace scripttest

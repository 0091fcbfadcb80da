// Errors of running scripts as the host sees them: where each arose, in every language, and the end of
// a script's memory.

#include "tests/report/script/RunFixture.h"

#include <exception>
#include <string>

namespace scripttest {
namespace {

class RunErrorsTest : public RunTest {
protected:
    // The message of the error the run raised and the place the script recorded for it.
    std::string RunError()
    {
        try {
            script->Execute();
        } catch (const rtl::Exception& error) {
            return script->RunErrorPlace(std::current_exception()) + " " + error.Message();
        }
        return "(nothing raised)";
    }
};

// The place is the innermost statement the error left: inside a function the main block called, and
// for an error raised while a finally block ran for another, the second one's.
TEST_F(RunErrorsTest, TheInnermostStatementNamesWhereAnErrorArose)
{
    struct Case {
        const char* language;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"ZododuVudizu",
         "function F(d: Integer): Integer;\r\nbegin\r\n  Result := 1;\r\n    Result := Result div d\r\nend;\r\n"
         "var n: Integer;\r\nbegin\r\n  n := F(0)\r\nend.",
         "4:5 Division by zero"},
        {"ZododuVudizu",
         "var n: Integer;\r\nbegin\r\n  try\r\n    n := 1 div n\r\n  finally\r\n    RaiseException('second')\r\n  end\r\nend.",
         "6:5 second"},
        {"ZododuVudizu", "var n: Integer;\r\nbegin\r\n  try n := 1 div n except end;\r\n  n := n div n\r\nend.",
         "4:3 Division by zero"},
        {"Z++Everav", "int f(int d) {\r\n  return 1 % d;\r\n}\r\nint n;\r\n{\r\n  n = f(0);\r\n}", "2:3 Division by zero"},
        {"RorozEdedod", "Function F(d)\r\n  Return 1 / d\r\nEnd Function\r\nn = F(0)\r\n", "2:3 Division by zero"},
        {"JScript", "function f(d) {\r\n  return 1 / d;\r\n}\r\nvar n = f(0);", "2:3 Division by zero"},
        // Raised at the end of a recursion, in the branch of a comparison of two Integers.
        {"ZododuVudizu",
         "function F(n: Integer): Integer;\r\nbegin\r\n  if n < 1 then\r\n    Result := 1 div n\r\n  else\r\n"
         "    Result := F(n - 1)\r\nend;\r\nvar r: Integer;\r\nbegin\r\n  r := F(5)\r\nend.",
         "4:5 Division by zero"},
        {"JScript", "function f(n) {\r\n  if (n < 1)\r\n    return 1 / n;\r\n  return f(n - 1);\r\n}\r\nvar r = f(5);",
         "3:5 Division by zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Compile(c.language, c.text)) << script->ErrorText();
        EXPECT_EQ(RunError(), c.error);
    }
}

// A script's values share one budget: an array of long texts filled past it is the script's "Out of
// memory", which its except catches and which leaves a run without one as the script's error, never
// the machine's. What the script lets go is its to make again.
TEST_F(RunErrorsTest, TheValuesOfAScriptShareABudget)
{
    const std::string fill = "var a: Variant; s: String; i, r: Integer; begin "
                             "s := 'x'; for i := 1 to 24 do s := s + s; a := VarArrayCreate([0, 99], varVariant); "
                             "for i := 0 to 99 do a[i] := s + IntToStr(i); ";
    ASSERT_TRUE(Compile("ZododuVudizu", fill + "end.")) << script->ErrorText();
    EXPECT_EQ(RunError(), "1:153 Out of memory");

    ASSERT_TRUE(Compile("ZododuVudizu", "var a: Variant; s: String; i, r: Integer; begin "
                                        "s := 'x'; for i := 1 to 24 do s := s + s; a := VarArrayCreate([0, 99], varVariant); "
                                        "try for i := 0 to 99 do a[i] := s + IntToStr(i) except r := i end; "
                                        "a := Null; s := s + s + s + s end."))
        << script->ErrorText();
    EXPECT_EQ(RunError(), "(nothing raised)");
    // Sixteen texts of 16 MiB fill the budget of 256 MiB, with the one they are made from.
    EXPECT_EQ(rtl::VarToStr(Value("r")), "14");
    EXPECT_EQ(rtl::VarToStr(Value("ExceptionClassName")), "EOutOfMemory");
    EXPECT_EQ(rtl::VarToStr(Value("ExceptionMessage")), "Out of memory");
    EXPECT_EQ(Value("s").TextView().size(), 64u << 20);
}

// A host function keeps none of its arguments once it answered: a long text it read goes back to the
// budget when the script lets it go, and a text the script grows after the call grows where it is,
// with no share left behind to copy it for.
TEST_F(RunErrorsTest, AHostFunctionKeepsNoneOfItsArguments)
{
    // The seed and fourteen texts of 16 MiB fill the budget but for one more (as above).
    ASSERT_TRUE(Compile("ZododuVudizu", "var a: Variant; s: String; i, n: Integer; begin "
                                        "s := 'x'; for i := 1 to 24 do s := s + s; a := VarArrayCreate([0, 13], varVariant); "
                                        "for i := 0 to 13 do a[i] := s + IntToStr(i); "
                                        "n := Length(a[0]); a[0] := ''; a[0] := s + 'again' end."))
        << script->ErrorText();
    EXPECT_EQ(RunError(), "(nothing raised)");
    EXPECT_EQ(Value("n").ToInt64(), (16 << 20) + 1);
}

}  // namespace
}  // namespace scripttest

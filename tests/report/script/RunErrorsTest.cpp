// Errors of running scripts as the host sees them: where each arose, in every language.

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Compile(c.language, c.text)) << script->ErrorText();
        EXPECT_EQ(RunError(), c.error);
    }
}

}  // namespace
}  // namespace scripttest

// JScript programs from source to run.

#include "tests/report/script/RunFixture.h"

namespace scripttest {
namespace {

const char* const JS = "JScript";

class JScriptRun : public RunTest {};

TEST_F(JScriptRun, OperatorsAndStatements)
{
    ExpectRuns(JS, {
        {"var r = 1 + 2 * 3;", "r", "7"},
        {"x = 5; r = x * 2;", "r", "10"},
        {"var r = 0; for (var i = 1; i <= 10; i++) r += i;", "r", "55"},
        {"var r = 0; do r++; while (r < 4);", "r", "4"},
        {"var r = 1; while (r < 100) r = r * 3;", "r", "243"},
        {"var r; switch (2) { case 1: r = \"one\"; case 2: r = \"two\"; default: r = \"many\"; }", "r", "two"},
        {"var r = \"\"; try { RaiseException(\"bad\"); } except { r = ExceptionClassName + \":\" + ExceptionMessage; }",
         "r",
         "Exception:bad"},
        {"var r = 0; try { r = 1; } finally { r = r + 1; }", "r", "2"},
        {"var a[3], r; a[1] = \"x\"; r = a[1] + a[1];", "r", "xx"},
    });
}

TEST_F(JScriptRun, Functions)
{
    ExpectRuns(JS, {
        // Fibonacci of 15 by its loop: 610.
        {"function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } var r = fib(15);", "r", "610"},
        {"function f(a, &b) { b = a + 1; } var r = 0; f(41, r);", "r", "42"},
        // A return ends the loop and the function: nothing after it runs, and the value is the one it gave.
        {"function first(n) { var i; for (i = 1; i <= 10; i++) { if (i * i > n) return i; } return 0; } "
         "var r = first(20) * 100 + first(200);", "r", "500"},
        {"var hits = 0; function g() { while (hits < 3) { return 7; hits = hits + 1; } } var r = g() * 10 + hits;", "r",
         "70"},
        {"var r = 1; function p() { r = 2; return; r = 3; } p();", "r", "2"},
    });
}

// A name nothing declared becomes a variable where it is assigned or read, but a call of it calls a
// routine that does not exist: a misspelled one.
TEST_F(JScriptRun, ACallOfAnUndeclaredNameNamesIt)
{
    ExpectCompileErrors(JS, {
        {"function total(a) { return a; } r = totl(3);", "Undeclared identifier: 'totl' at 1:41"},
        {"r = 1; Printt();", "Undeclared identifier: 'Printt' at 1:14"},
        // Empty brackets call it as much as arguments do, inside an expression too; without brackets the
        // name is read, a variable made by its use.
        {"var r = Printt();", "Undeclared identifier: 'Printt' at 1:15"},
        {"var r = 1 + Printt() * 2;", "Undeclared identifier: 'Printt' at 1:19"},
        {"var r = Printt;", ""},
    });
}

}  // namespace
}  // namespace scripttest

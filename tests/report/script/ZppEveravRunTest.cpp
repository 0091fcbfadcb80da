// Z++Everav programs from source to run.

#include "tests/report/script/RunFixture.h"

namespace scripttest {
namespace {

const char* const Zpp = "Z++Everav";

class ZppEveravRun : public RunTest {};

// Each row gives a program, the variable to read after its run and the text its value must have,
// so a true bool reads "True".
TEST_F(ZppEveravRun, OperatorsAndStatements)
{
    // On integers && and || work bit by bit: 6 is 110 and 3 is 011, which gives 010 = 2 and 111 =
    // 7. In the switch, x = 3 falls in 2..3 and the default does not run after it, or r would be
    // 3. In the loop with break and continue, i = 0 and i = 2 add 10 each, 1 and 3 are skipped and
    // 4 ends it, so r is 20. String indexes start at 1, so r[1] replaces the "a".
    ExpectRuns(Zpp, {
        {"int r; { r = 1 + 2 * 3; }", "r", "7"},
        {"int r; { r = 7 % 4; }", "r", "3"},
        {"int r; { r = 7 div 2; }", "r", "3"},
        {"int r; { r = 6 && 3; }", "r", "2"},
        {"int r; { r = 6 || 3; }", "r", "7"},
        {"int r; { r = 1 << 4; }", "r", "16"},
        {"bool r; { r = !(1 > 2) == (1 < 2); }", "r", "True"},
        {"int r = 5; { r *= 3; r -= 1; }", "r", "14"},
        // 1 + 2 + ... + 10 = 10 * 11 / 2.
        {"int r, i; { r = 0; for (i = 1; i <= 10; i++) r += i; }", "r", "55"},
        {"int r; { r = 0; for (int k = 0; k < 3; k += 1) r = r * 10 + k; }", "r", "12"},
        {"int r; { r = 0; do r++; while (r < 5); }", "r", "5"},
        {"int r; { r = 9; do r++; while (False); }", "r", "10"},
        {"int r, i; { r = 0; i = 0; while (i < 3) { i++; r = r + i; } }", "r", "6"},
        {"int r, x; { x = 3; switch (x) { case 1: r = 1; case 2..3: r = 2; default: r = 3; } }", "r", "2"},
        {"int r, i; { r = 0; for (i = 0; i < 10; i++) { if (i == 4) break; if (i % 2) continue; r += 10; } }", "r",
         "20"},
        {"string r; { try { RaiseException(\"bad\"); } except { r = ExceptionMessage; } }", "r", "bad"},
        {"string r; { r = \"ab\" + \"cd\"; r[1] = \"X\"; }", "r", "Xbcd"},
    });
}

TEST_F(ZppEveravRun, FunctionsAndArrays)
{
    // first(20) stops at i = 5, since 25 > 20, while first(200) finds no square above 200 up to 10
    // and gives 0: 5 * 100 + 0 = 500. In g the return comes before hits is raised, so hits stays 0
    // and r is 7 * 10 + 0. The reference parameter carries r from 1 to 6 with the default 5, then
    // to 16.
    ExpectRuns(Zpp, {
        // 10! = 3628800.
        {"int fact(int n) { if (n <= 1) return 1; return n * fact(n - 1); } int r; { r = fact(10); }", "r", "3628800"},
        // A return ends the loop and the function: nothing after it runs, and the value is the one it gave.
        {"int first(int n) { int i; for (i = 1; i <= 10; i++) { if (i * i > n) return i; } return 0; } int r; "
         "{ r = first(20) * 100 + first(200); }", "r", "500"},
        {"int hits; int g() { while (hits < 3) { return 7; hits = hits + 1; } } int r; { hits = 0; r = g() * 10 + hits; }",
         "r", "70"},
        {"void add(int &x, int d = 5) { x = x + d; } int r; { r = 1; add(r); add(r, 10); }", "r", "16"},
        {"int a[3]; int r; { a[0] = 4; a[2] = 6; r = a[0] + a[2]; }", "r", "10"},
        {"int a[2, 3]; int r; { a[1, 2] = 8; r = a[1][2]; }", "r", "8"},
    });
}

TEST_F(ZppEveravRun, CompileErrors)
{
    // The column is where the compiler stood when it gave up, not always the start of the faulty
    // name: x is at column 3 but is reported at 4, and the missing argument at the opening
    // parenthesis, column 31. An initial value does not make n a constant, so it cannot size an
    // array.
    ExpectCompileErrors(Zpp, {
        {"int f(int a) { return a; } { f(); }", "Not enough actual parameters at 1:31"},
        {"{ x = 1; }", "Undeclared identifier: 'x' at 1:4"},
        {"int i; { for (i = 0; i < 2; i++) i[0] = 1; }", "Array type required at 1:36"},
        {"int n = 3; int a[n]; { }", "Constant expression expected at 1:18"},
        // A constant whose value raises stops the build, with nothing to say or not.
        {"#define C RaiseException(\"\")\r\n{ }", "Exception at 1:28"},
    });
}

TEST_F(ZppEveravRun, AnIndexOutsideTheArrayIsAnError)
{
    // Three elements have the indexes 0 to 2. The constant index 3 must still compile, because the
    // bound is checked when the program runs; the assertion keeps a failed build from being
    // executed.
    ASSERT_TRUE(Compile(Zpp, "int a[3]; { a[3] = 1; }"));
    try {
        script->Execute();
        ADD_FAILURE() << "no error";
    } catch (const rtl::EVariantError& error) {
        EXPECT_EQ(error.Message(), "Variant or safe array index out of bounds");
    }
}

}  // namespace
}  // namespace scripttest

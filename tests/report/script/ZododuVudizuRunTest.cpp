// ZododuVudizu programs from source to run.

#include "tests/report/script/RunFixture.h"

namespace scripttest {
namespace {

// The syntax name passed to every compilation here; it selects the language in which the script
// reads the source.
const char* const Zododu = "ZododuVudizu";

// Adds nothing to RunTest; it gives these tests a suite name of their own.
class ZododuVudizuRun : public RunTest {};

TEST_F(ZododuVudizuRun, OperatorsFollowTheirPrecedenceAndTypes)
{
    // Each row holds a program, the variable to read after the run and its expected text. 10 - 4 -
    // 3 gives 3 because subtraction groups from the left; from the right it would give 9. On
    // integers the logical words work on bits: 6 is 110 and 3 is 011, so and gives 010 = 2, or
    // gives 111 = 7 and xor gives 101 = 5. In [1, 3..5] the value 4 lies inside the range, while 2
    // falls into the gap.
    ExpectRuns(Zododu, {
        {"var r: Integer; begin r := 1 + 2 * 3 end.", "r", "7"},
        {"var r: Integer; begin r := (1 + 2) * 3 end.", "r", "9"},
        {"var r: Integer; begin r := 10 - 4 - 3 end.", "r", "3"},
        {"var r: Integer; begin r := -2 * 3 end.", "r", "-6"},
        {"var r: Boolean; begin r := not True = False end.", "r", "True"},
        {"var r: Integer; begin r := 7 div 2 end.", "r", "3"},
        {"var r: Integer; begin r := 7 mod 4 end.", "r", "3"},
        {"var r: Integer; begin r := 6 and 3 end.", "r", "2"},
        {"var r: Integer; begin r := 6 or 3 end.", "r", "7"},
        {"var r: Integer; begin r := 6 xor 3 end.", "r", "5"},
        {"var r: Integer; begin r := 1 shl 4 end.", "r", "16"},
        {"var r: Integer; begin r := 256 shr 4 end.", "r", "16"},
        {"var r: Boolean; begin r := 3 > 2 end.", "r", "True"},
        {"var r: Boolean; begin r := 3 <= 2 end.", "r", "False"},
        {"var r: Boolean; begin r := 'a' < 'b' end.", "r", "True"},
        {"var r: Boolean; begin r := 2 <> 2 end.", "r", "False"},
        {"var r: Boolean; begin r := 2 >= 2 end.", "r", "True"},
        {"var r: String; begin r := 'ab' + 'cd' end.", "r", "abcd"},
        {"var r: Boolean; x: Integer; begin x := 4; r := x in [1, 3..5] end.", "r", "True"},
        {"var r: Boolean; x: Integer; begin x := 2; r := x in [1, 3..5] end.", "r", "False"},
        {"var r: Boolean; begin r := (1 < 2) and (2 < 3) or False end.", "r", "True"},
    });
}

TEST_F(ZododuVudizuRun, DivisionOfIntegersIsFloat)
{
    // The slash gives a fraction even for two integers, 7 / 2 = 3.5, where div in the table above
    // gives 3. The target is declared Extended because an Integer variable refuses a Float.
    ASSERT_TRUE(Compile(Zododu, "var r: Extended; begin r := 7 / 2 end."));
    script->Execute();
    // Checks how the value is stored as well as its amount: an Extended variable holds a
    // varDouble.
    EXPECT_EQ(Value("r").Type(), rtl::varDouble);
    EXPECT_EQ(Value("r").ToDouble(), 3.5);
}

TEST_F(ZododuVudizuRun, StatementsRunAsWritten)
{
    // A finished for loop leaves its variable at the last value, 3 and not 4, and assigning i
    // inside the body does not change the number of passes. Counting down from 3 builds 3, 32,
    // 321. In a case the first matching branch wins, so 4 is caught by 1..5 before its own label.
    // With continue only 1 + 3 + 5 = 9 is added. An exit inside try still runs the finally part,
    // so two calls of P give 2 and the assignment of 100 is never reached.
    ExpectRuns(Zododu, {
        // 1 + 2 + ... + 10 = 10 * 11 / 2.
        {"var i, r: Integer; begin r := 0; for i := 1 to 10 do r := r + i end.", "r", "55"},
        {"var i, r: Integer; begin r := 0; for i := 1 to 0 do r := r + 1 end.", "r", "0"},
        {"var i, r: Integer; begin r := 0; for i := 5 downto 5 do r := r + 1 end.", "r", "1"},
        {"var i: Integer; begin for i := 1 to 3 do ; end.", "i", "3"},
        {"var i, r: Integer; begin r := 0; for i := 1 to 3 do begin r := r + 1; i := 10 end end.", "r", "3"},
        {"var i, r: Integer; begin r := 0; for i := 3 downto 1 do r := r * 10 + i end.", "r", "321"},
        // Counted in 64 bits: the loop ends at the largest Integer instead of wrapping round.
        {"var i, r: Integer; begin r := 0; for i := 2147483646 to 2147483647 do r := r + 1 end.", "r", "2"},
        {"var i: Integer; begin i := 0; while i < 5 do i := i + 2 end.", "i", "6"},
        {"var i: Integer; begin i := 0; repeat i := i + 1 until True end.", "i", "1"},
        {"var i: Integer; begin i := 0; repeat i := i + 1 until i >= 4 end.", "i", "4"},
        {"var x, r: Integer; begin x := 2; case x of 1: r := 10; 2, 3: r := 20; else r := 30 end end.", "r", "20"},
        {"var x, r: Integer; begin x := 9; case x of 1: r := 10; 2, 3: r := 20; else r := 30 end end.", "r", "30"},
        {"var x, r: Integer; begin x := 4; case x of 1..5: r := 1; 4: r := 2 end end.", "r", "1"},
        {"var r: Integer; begin if 1 > 2 then r := 1 else r := 2 end.", "r", "2"},
        // The inner loop leaves at j = 2 each time; the outer runs all three times.
        {"var i, j, r: Integer; begin r := 0; for i := 1 to 3 do for j := 1 to 5 do begin if j = 3 then break; "
         "r := r + 1 end end.", "r", "6"},
        {"var i, r: Integer; begin r := 0; for i := 1 to 5 do begin if i mod 2 = 0 then continue; r := r + i end end.",
         "r", "9"},
        {"var r: Integer; begin r := 1; exit; r := 2 end.", "r", "1"},
        {"var r: String; begin try RaiseException('bad'); r := 'not here' except r := ExceptionMessage end end.",
         "r", "bad"},
        {"var r: String; begin try RaiseException('bad') except r := ExceptionClassName end end.", "r", "Exception"},
        {"var r: Integer; procedure P; begin try exit finally r := r + 1 end; r := 100 end; begin r := 0; P; P end.",
         "r", "2"},
    });
}

TEST_F(ZododuVudizuRun, ProceduresAndFunctions)
{
    // In the first row the omitted argument takes its default: 1 + 5 = 6, then 6 + 10 = 16, and
    // both sums reach r through the var parameter. In the last row t becomes 40 and b, which
    // stands for r, becomes 41.
    ExpectRuns(Zododu, {
        {"var r: Integer; procedure Add(var x: Integer; d: Integer = 5); begin x := x + d end; "
         "begin r := 1; Add(r); Add(r, 10) end.", "r", "16"},
        // A procedure called before its declaration in the text.
        {"var r: Integer; procedure A; begin B end; procedure B; begin r := 8 end; begin A end.", "r", "8"},
        {"function Twice(x: Integer): Integer; begin Result := x * 2 end; var r: Integer; begin r := Twice(Twice(3)) end.",
         "r", "12"},
        // 10! = 3628800.
        {"function Fact(n: Integer): Integer; begin if n <= 1 then Result := 1 else Result := n * Fact(n - 1) end; "
         "var r: Integer; begin r := Fact(10) end.", "r", "3628800"},
        // The caller's parameter and Result are its own again after each inner call.
        {"function Fib(n: Integer): Integer; begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2) end; "
         "var r: Integer; begin r := Fib(15) end.", "r", "610"},
        {"var r: Integer; procedure P; begin r := 1; exit; r := 2 end; begin P end.", "r", "1"},
        {"var r: Integer; procedure P(a: Integer; var b: Integer); var t: Integer; begin t := a * 2; b := t + 1 end; "
         "begin P(20, r) end.", "r", "41"},
    });
}

TEST_F(ZododuVudizuRun, ArraysStringsAndConstants)
{
    // A single number in brackets is a count with indexes from 0, so array[3] runs from 0 to 2,
    // while 1..3 names its bounds itself. Characters of a string count from 1: r[2] replaces the b
    // of abc. Bounds may be computed from constants: n * 2 with n = 2 makes a[4] the last element.
    ExpectRuns(Zododu, {
        {"var a: array[1..3] of Integer; r: Integer; begin a[1] := 2; a[3] := 5; r := a[1] * a[3] end.", "r", "10"},
        {"var a: array[3] of Integer; r: Integer; begin a[0] := 4; a[2] := 6; r := a[0] + a[2] end.", "r", "10"},
        {"var a: array[0..2, 1..2] of Integer; r: Integer; begin a[2, 2] := 7; a[0, 1] := 1; r := a[2, 2] - a[0, 1] end.",
         "r", "6"},
        {"var r: String; begin r := 'abc'; r[2] := 'Q' end.", "r", "aQc"},
        {"var s, r: String; begin s := 'xyz'; r := s[3] end.", "r", "z"},
        {"const c = 5; var r: Integer; begin r := c * c end.", "r", "25"},
        {"const n = 2; var a: array[1..n * 2] of Integer; r: Integer; begin a[4] := 3; r := a[4] end.", "r", "3"},
        {"var r: Integer = 7; begin r := r + 1 end.", "r", "8"},
        {"var r: String; i: Integer; begin r := ''; for i := 1 to 4 do r := r + IntToStr(i) end.", "r", "1234"},
    });
}

TEST_F(ZododuVudizuRun, CompileErrorsNameTheirPlace)
{
    // Places are given as line:column, both from 1. Errors about a name point just behind it: in
    // the second row x stands in column 7 and the error is at 1:8. An assignment that does not fit
    // is reported at the start of its statement, as for s in column 22. Wrong argument counts
    // point to the opening parenthesis, and a constant whose call raises points to the closing
    // one. Changing the spacing of a program therefore changes its expected text.
    ExpectCompileErrors(Zododu, {
        {"var a: Integer; a: String; begin end.", "Identifier redeclared: 'a' at 1:18"},
        {"begin x := 5 end.", "Undeclared identifier: 'x' at 1:8"},
        {"var i: String; begin for i := 1 to 3 do ; end.", "For loop variable must be numeric variable at 1:27"},
        {"var s: String; begin s := 5 end.", "Incompatible types: 'String', 'Integer' at 1:22"},
        {"var i: Integer; begin i := 1.5 end.", "Incompatible types: 'Integer', 'Extended' at 1:23"},
        {"begin Copy('abc') end.", "Not enough actual parameters at 1:11"},
        {"begin IntToStr(1, 2) end.", "Too many actual parameters at 1:15"},
        {"begin True := False end.", "Left side cannot be assigned to at 1:7"},
        {"var x: TNoSuch; begin end.", "Unknown type: 'TNoSuch' at 1:15"},
        {"var s: String; begin s.Foo := 1 end.", "Strings doesn't have properties or methods at 1:27"},
        {"var i: Integer; begin i[1] := 1 end.", "Array type required at 1:25"},
        {"var r: Integer; begin r := 'a' * 'b' end.", "Incompatible types at 1:33"},
        {"var a: array[20000000] of Integer; begin end.", "Out of memory at 1:14"},
        // Bounds are known while compiling: a variable or a call is refused.
        {"var n: Integer; a: array[0..n] of Integer; begin end.", "Constant expression expected at 1:29"},
        {"var a: array[Length('ab')] of Integer; begin end.", "Constant expression expected at 1:14"},
        // A constant whose value raises stops the build, with nothing to say or not.
        {"const c = StrToInt('x'); begin end.", "'x' is not a valid integer value at 1:23"},
        {"const c = RaiseException(''); begin end.", "Exception at 1:28"},
    });
}

// Records the position of every statement that runs.
struct LineLog {
    std::vector<std::string> lines;
    // Entries read unit@line:column. The tests expect nothing before the @ for statements of the
    // main program.
    void Line(script::TscScript*, const std::string& unit, const std::string& pos) { lines.push_back(unit + "@" + pos); }
};

TEST_F(ZododuVudizuRun, AForLoopNotifiesItsLineAfterItsBounds)
{
    ASSERT_TRUE(Compile(Zododu, "var i, n: Integer;\r\nfunction F: Integer; begin\r\nResult := 2 end;\r\n"
                                "begin\r\nfor i := 1 to F do\r\nn := n + 1 end."));
    LineLog log;
    // The event refers to log by pointer, so log has to live until the last run that can notify
    // it.
    script->SetOnRunLine(script::TscRunLineEvent::Of<&LineLog::Line>(&log));
    script->Execute();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"@3:1", "@5:1", "@6:1", "@6:1"}));
}

TEST_F(ZododuVudizuRun, HostsCallFunctionsAndSeeErrorsWithTheScriptAtRest)
{
    // Fail calls Twice before it raises, so the error comes up after an inner call has already
    // returned.
    ASSERT_TRUE(Compile(Zododu, "function Twice(x: Integer): Integer; begin Result := x * 2 end; "
                                "procedure Fail; begin Twice(1); RaiseException('failed') end; begin end."));
    EXPECT_EQ(script->CallFunction("Twice", rtl::VarArrayOf({21})).ToInteger(), 42);
    EXPECT_THROW(script->CallFunction("Fail", rtl::Variant::Null()), rtl::Exception);
    // The error must not leave the script marked as running; the call that follows shows that it
    // can be used again at once.
    EXPECT_EQ(script->RunningProgram(), nullptr);
    EXPECT_EQ(script->CallFunction("Twice", rtl::VarArrayOf({5})).ToInteger(), 10);

    // The same for an error raised from a procedure during a full run.
    ASSERT_TRUE(Compile(Zododu, "var r: Integer; procedure Fail; begin RaiseException('failed') end; "
                                "begin r := 1; Fail; r := 2 end."));
    EXPECT_THROW(script->Execute(), rtl::Exception);
    // What ran before the error stays: r keeps 1, and the assignment of 2 after the failing call
    // is not reached.
    EXPECT_EQ(Value("r").ToInteger(), 1);
    EXPECT_FALSE(script->ScriptBusy());
    EXPECT_EQ(script->RunningProgram(), nullptr);
}

TEST_F(ZododuVudizuRun, BreakOutsideALoopStopsOnlyThatRun)
{
    // In the first run r is 0, so it becomes 1 and break ends the run before 10 is added.
    // Variables keep their values between runs, so the second run skips the if and gives 1 + 10 =
    // 11.
    ASSERT_TRUE(Compile(Zododu, "var r: Integer; begin if r = 0 then begin r := 1; break end; r := r + 10 end."));
    script->Execute();
    EXPECT_EQ(Value("r").ToInteger(), 1);
    // A break left pending here would carry over into the next run.
    EXPECT_FALSE(script->BreakPending());
    script->Execute();
    EXPECT_EQ(Value("r").ToInteger(), 11);
}

// A variable the host answers for is asked wherever a program reads it: as an operand, as the whole
// source of an assignment, as a loop bound, as what is added, as an argument and inside a procedure.
// Its stored value is read only when the host answers Null, as for every other variable here.
TEST_F(ZododuVudizuRun, VariablesTheHostAnswersForAreAskedAtEveryRead)
{
    struct Host {
        rtl::Variant Value(const std::string& name, script::TscVarType, const rtl::Variant&)
        {
            // Answers for Rate only. Null for the other names makes the script use its stored
            // values, so r, i and x work as usual.
            return name == "Rate" ? rtl::Variant(std::int32_t(7)) : rtl::Variant::Null();
        }
    } host;
    // The stored Rate is 1 and the host's answer is 7, so a read that missed the host would show
    // in the result: Rate * 2 + 1 would be 3 instead of 15. Assigning 3 to Rate does not change
    // what is read afterwards. In the last row the host is asked twice, for the argument and
    // inside F: 7 + 7 = 14.
    const Program programs[] = {
        {"var r: Integer; begin r := Rate end.", "r", "7"},
        {"var r: Integer; begin r := Rate * 2 + 1 end.", "r", "15"},
        {"var r, i: Integer; begin r := 0; for i := 1 to Rate do r := r + 1 end.", "r", "7"},
        {"var r: Integer; begin r := 1; r := r + Rate end.", "r", "8"},
        {"var r: Integer; begin Rate := 3; r := Rate end.", "r", "7"},
        {"function F(x: Integer): Integer; begin Result := x + Rate end; var r: Integer; begin r := F(Rate) end.", "r",
         "14"},
    };
    for (const Program& program : programs) {
        SCOPED_TRACE(program.text);
        // One script serves all the rows, so each starts by clearing what the row before left
        // behind.
        script->Clear();
        script->OnGetVarValue = rtl::MethodOf<&Host::Value>(&host);
        // Has to come after Clear and before Compile: the programs do not declare Rate themselves,
        // and compiling would stop at an undeclared identifier.
        script->AddVariable("Rate", "Integer", std::int32_t(1));
        script->SetSyntaxType(Zododu);
        script->Lines().SetText(program.text);
        // On failure the compiler's message and place are printed, and the test ends instead of
        // running a program that was not built.
        ASSERT_TRUE(script->Compile()) << script->ErrorText() << " at " << script->ErrorPlace();
        script->Execute();
        EXPECT_EQ(rtl::VarToStr(Value(program.variable)), program.expected);
    }
}

}  // namespace
}  // namespace scripttest

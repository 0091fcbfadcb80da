/*
 * Tests how the script runtime keeps variables and runs procedures: type conversion, parameter
 * passing, termination, errors and recursion. Some tests build procedures by hand, hanging lambdas
 * as statements into a procedure's own program, and others compile a script text and compare the
 * variable r after Execute. A procedure has a single program with a single set of locals for all
 * its running calls, so a recursive call has to set the caller's values aside and put them back
 * afterwards. The later tests pin down that exchange when locals are added, arguments write to
 * them, errors pass through, or the host calls back in.
 */
#include "platform/rtl/Variant.h"
#include "report/script/sc_iinterpreter.h"
#include "tests/report/script/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace script;
using scripttest::AddProcedure;
using scripttest::AddStatement;
using scripttest::RaisedMessage;
using scripttest::RuntimeTest;

class ProceduresTest : public RuntimeTest {
protected:
    // The script outlives each test's body, while the statements added there refer to locals of
    // that body. Nothing may run them once the body has returned.
    TscScript script{nullptr};
};

TEST_F(ProceduresTest, VariablesConvertToTheirType)
{
    // Kind and value are checked apart, so that an equality between variants of different kinds
    // cannot hide a missing conversion.
    struct Row {
        TscVarType type;
        rtl::Variant assigned;
        rtl::Variant stored;
        rtl::VarTypeCode kind;
    };
    // An empty variant becomes 0 in an integer variable. The fvtVariant and fvtEnum rows come back
    // just as they were assigned.
    const Row rows[] = {
        {fvtInt, "12", 12, rtl::varInteger},
        {fvtInt, rtl::Variant(), 0, rtl::varInteger},
        {fvtBool, 1, true, rtl::varBoolean},
        {fvtFloat, "2", 2.0, rtl::varDouble},
        {fvtString, 12, "12", rtl::varString},
        {fvtVariant, 2.5, 2.5, rtl::varDouble},
        {fvtEnum, "as is", "as is", rtl::varString},
    };
    for (const Row& row : rows) {
        TscVariable variable("v", row.type, "");
        variable.AssignValue(row.assigned);
        EXPECT_EQ(rtl::VarType(variable.EvaluateValue()), row.kind) << row.type;
        EXPECT_TRUE(variable.EvaluateValue() == row.stored) << row.type;
    }
    TscVariable integer("i", fvtInt, "");
    EXPECT_THROW(integer.AssignValue("twelve"), rtl::EVariantError);
    // Null is refused although an empty variant is taken as 0 above.
    EXPECT_THROW(integer.AssignValue(rtl::Variant::Null()), rtl::EVariantError);
    TscStringVariable text("s", fvtString, "");
    text.AssignValue(3.5);
    // The stored text is "3.5" and the index counts from 0, so this replaces the point. The write
    // goes straight to the stored text, and the next evaluation sees it.
    text.MutableText()[1] = ',';
    EXPECT_TRUE(text.EvaluateValue() == rtl::Variant("3,5"));
}

TEST_F(ProceduresTest, ValueHooksAnswerUnlessTheyAnswerNull)
{
    // A host's handler for variable values: it notes what it was asked and gives a fixed answer,
    // where Null means that the variable's own value counts.
    struct Hook {
        rtl::Variant answer;
        std::string seen;
        rtl::Variant Value(const std::string& name, TscVarType type, const rtl::Variant& old)
        {
            seen = name + ":" + std::to_string(type) + ":" + old.ToString();
            return answer;
        }
    } hook{rtl::Variant::Null(), ""};
    script.OnGetVarValue = rtl::MethodOf<&Hook::Value>(&hook);
    // The variable takes over the script's handler at the moment it is added, so clearing the
    // script's handler on the next line does not touch it.
    TscCustomVariable* count = script.AddVariable("Count", "", 4);
    script.OnGetVarValue.Clear();
    EXPECT_TRUE(count->EvaluateValue() == rtl::Variant(4));
    // Name, numeric type and stored value, in that order: the hook is asked even when it then
    // declines to answer.
    EXPECT_EQ(hook.seen, "Count:5:4");
    hook.answer = "from host";
    // The answer is given back as it stands, a text although the variable holds a number.
    EXPECT_TRUE(count->EvaluateValue() == rtl::Variant("from host"));
    // A variable added after the handler changed keeps none.
    EXPECT_FALSE(script.AddVariable("Later", "", 1)->ValueHook());
}

TEST_F(ProceduresTest, FunctionsStartWithAnEmptyResultOfTheirType)
{
    TscProcVariable* integer = AddProcedure(script, "Whole", {}, true, fvtInt);
    TscProcVariable* text = AddProcedure(script, "Text", {}, true, fvtString);
    // Captured by reference, so that the same two functions can run first with and then without an
    // assignment to Result.
    bool assign = true;
    AddStatement(integer->Program().MainBlock(), [&] {
        if (assign)
            integer->Program().FindLocal("Result")->AssignValue(7);
    });
    AddStatement(text->Program().MainBlock(), [&] {
        if (assign)
            text->Program().FindLocal("result")->AssignValue("seven");
    });
    EXPECT_TRUE(script.CallFunction("Whole", rtl::Variant()) == rtl::Variant(7));
    EXPECT_TRUE(script.CallFunction("Text", rtl::Variant()) == rtl::Variant("seven"));
    assign = false;
    // The first calls left 7 and "seven" behind. Without a reset at the start of each call these
    // would come back instead of 0 and an empty text.
    EXPECT_TRUE(script.CallFunction("whole", rtl::Variant()) == rtl::Variant(0));
    EXPECT_TRUE(script.CallFunction("TEXT", rtl::Variant()) == rtl::Variant(""));
    EXPECT_TRUE(AddProcedure(script, "Proc")->EvaluateValue().IsNull());
    // An unknown name gives Null and raises nothing, so a caller cannot tell it from a procedure
    // without a result.
    EXPECT_TRUE(script.CallFunction("Nothing", rtl::Variant()).IsNull());
}

TEST_F(ProceduresTest, CallFunctionVarCopiesTheParametersBack)
{
    // The flag beside the name makes it a var parameter.
    TscProcVariable* proc = AddProcedure(script, "SetFive", {{"Value", true}});
    AddStatement(proc->Program().MainBlock(), [&] { proc->Program().FindLocal("Value")->AssignValue(5); });
    rtl::Variant params = rtl::VarArrayOf({1});
    EXPECT_TRUE(script.CallFunctionVar("SetFive", params).IsNull());
    // The array handed in is itself changed: its only element goes from 1 to 5.
    EXPECT_TRUE(params.GetElement({0}) == rtl::Variant(5));
}

TEST_F(ProceduresTest, ElementsPastTheParametersAreLeftAlone)
{
    // Two parameters are to meet four array elements, then just one.
    TscProcVariable* proc = AddProcedure(script, "Two", {{"A", true}, {"B", true}});
    std::string seen;
    AddStatement(proc->Program().MainBlock(), [&] {
        seen = proc->Params(0)->EvaluateValue().ToString() + proc->Params(1)->EvaluateValue().ToString();
        proc->Params(1)->AssignValue("b2");
    });
    rtl::Variant params = rtl::VarArrayOf({"a", "b", "c", "d"});
    script.CallFunctionVar("Two", params);
    EXPECT_EQ(seen, "ab");
    // Only the elements that belong to a parameter are written back: B was set to "b2", and C's
    // and D's places keep "c" and "d".
    EXPECT_TRUE(params.GetElement({1}) == rtl::Variant("b2"));
    EXPECT_TRUE(params.GetElement({2}) == rtl::Variant("c"));
    EXPECT_TRUE(params.GetElement({3}) == rtl::Variant("d"));
    // Fewer elements than parameters: the rest keep their values.
    script.CallFunction("Two", rtl::VarArrayOf({"x"}));
    // A is "x" from the array, while B still holds the "b2" that the earlier call left in it.
    EXPECT_EQ(seen, "xb2");
}

TEST_F(ProceduresTest, TerminateDuringAProcedureUnwindsBothBlocks)
{
    std::vector<std::string> ran;
    TscProcVariable* proc = AddProcedure(script, "Worker");
    // Terminate does not break off the statement that calls it. The request takes effect before
    // the next statement, in this block and then in the main block that made the call.
    AddStatement(proc->Program().MainBlock(), [&] {
        ran.push_back("proc 1");
        script.Terminate();
    });
    AddStatement(proc->Program().MainBlock(), [&] { ran.push_back("proc 2"); });
    AddStatement(script.MainBlock(), [&] { proc->EvaluateValue(); });
    AddStatement(script.MainBlock(), [&] { ran.push_back("main 2"); });
    script.Execute();
    EXPECT_EQ(ran, std::vector<std::string>{"proc 1"});
    // A request left standing in either program would stop its next run before it began, so both
    // are checked.
    for (TscScript* program : {&script, &proc->Program()}) {
        EXPECT_FALSE(program->ExitPending());
        EXPECT_FALSE(program->TerminateRequested());
        EXPECT_FALSE(program->ScriptBusy());
    }
    EXPECT_FALSE(proc->Executing());
}

TEST_F(ProceduresTest, TerminateFromARunLineHandlerStopsARunawayBlock)
{
    struct Stopper {
        TscScript* script;
        int lines = 0;
        void RunLine(TscScript*, const std::string&, const std::string&)
        {
            // The handler is called before each statement runs. The third call therefore stops the
            // third statement from running, which gives two statements run for three calls.
            if (++lines == 3)
                script->Terminate();
        }
    } stopper{&script};
    script.SetOnRunLine(rtl::MethodOf<&Stopper::RunLine>(&stopper));
    int ran = 0;
    for (int i = 0; i < 1000; ++i)
        AddStatement(script.MainBlock(), [&] { ++ran; });
    script.Execute();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(stopper.lines, 3);
    EXPECT_FALSE(script.TerminateRequested());
}

TEST_F(ProceduresTest, TerminateFromAHostHandlerStopsTheProcedureAndTheMainBlock)
{
    struct Host {
        TscScript* script;
        // The parameters are dictated by the handler type for methods; only the script pointer is
        // used.
        rtl::Variant Stop(const TscInstance&, const classes::TClassInfo*, const std::string&, rtl::Variant&)
        {
            script->Terminate();
            return rtl::Variant();
        }
    } host{&script};
    // The returned helper can be evaluated like a call written in a script, which is how the
    // statement below reaches the host.
    TscMethodHelper* stop = script.AddMethod("procedure Stop", rtl::MethodOf<&Host::Stop>(&host));
    TscProcVariable* proc = AddProcedure(script, "Runaway");
    int ran = 0;
    // i is captured by value, because the loop variable is gone by the time the statements run.
    for (int i = 0; i < 1000; ++i)
        AddStatement(proc->Program().MainBlock(), [&, i] {
            ++ran;
            if (i == 4)
                stop->EvaluateValue();
        });
    AddStatement(script.MainBlock(), [&] { proc->EvaluateValue(); });
    AddStatement(script.MainBlock(), [&] { ++ran; });
    script.Execute();
    // Statements 0 to 4 run, and the last of them terminates. Neither the other 995 nor the second
    // statement of the main block adds to the count.
    EXPECT_EQ(ran, 5);
}

TEST_F(ProceduresTest, FlagsAndScopeAreRestoredWhenTheBodyRaises)
{
    TscProcVariable* proc = AddProcedure(script, "Fails");
    TscScript* runningInside = nullptr;
    AddStatement(proc->Program().MainBlock(), [&] {
        // Noted inside the body, because the scope is put back before the test can look at it from
        // outside.
        runningInside = script.RunningProgram();
        EXPECT_TRUE(proc->Executing());
        EXPECT_TRUE(proc->Program().ScriptBusy());
        // Set just before the error, so that the checks below show the flag is cleared on the way
        // out of an exception too, not only after a normal end.
        proc->Program().SetExitPending(true);
        throw rtl::EConvertError("host failure");
    });
    AddStatement(script.MainBlock(), [&] { proc->EvaluateValue(); });
    // The host's error reaches the caller of Execute with its message unchanged.
    EXPECT_EQ(RaisedMessage([&] { script.Execute(); }), "host failure");
    EXPECT_EQ(runningInside, &proc->Program());
    EXPECT_EQ(script.RunningProgram(), nullptr);
    EXPECT_FALSE(proc->Executing());
    EXPECT_FALSE(proc->Program().ScriptBusy());
    EXPECT_FALSE(proc->Program().ExitPending());
}

TEST_F(ProceduresTest, RunningProgramFollowsNestedCalls)
{
    TscProcVariable* outer = AddProcedure(script, "Outer");
    TscProcVariable* inner = AddProcedure(script, "Inner");
    std::vector<TscScript*> seen;
    // The scope is noted before and after the inner call, as it has to return to Outer and not to
    // nothing.
    AddStatement(outer->Program().MainBlock(), [&] {
        seen.push_back(script.RunningProgram());
        inner->EvaluateValue();
        seen.push_back(script.RunningProgram());
    });
    AddStatement(inner->Program().MainBlock(), [&] { seen.push_back(script.RunningProgram()); });
    // The procedure is evaluated directly here and not through Execute, so the script has to be
    // marked as main by hand.
    script.SetIsMain(true);
    outer->EvaluateValue();
    EXPECT_EQ(seen, (std::vector<TscScript*>{&outer->Program(), &inner->Program(), &outer->Program()}));
    EXPECT_EQ(script.RunningProgram(), nullptr);
    // Without a main script (an expression being evaluated) the scope is not touched.
    script.SetIsMain(false);
    seen.clear();
    inner->EvaluateValue();
    // One entry that is null: the body did run, but no running program was set for it.
    EXPECT_EQ(seen, std::vector<TscScript*>{nullptr});
}

// A procedure that calls itself until depth reaches limit.
struct Recursion {
    TscProcVariable* proc;
    int depth = 0;
    int deepest = 0;
    // A level calls on only while depth is below this, so a limit of 900 gives exactly 900 levels.
    int limit = 0;
    void Step()
    {
        ++depth;
        deepest = std::max(deepest, depth);
        // Lowers depth in a destructor so that it also happens when the deeper call raises.
        // Otherwise depth would keep the levels that an overflow cut off and the next attempt
        // would start too deep.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth};
        if (depth < limit)
            proc->EvaluateValue();
    }
};

TEST_F(ProceduresTest, DeepRecursionEndsInStackOverflow)
{
    Recursion recursion{AddProcedure(script, "Down")};
    AddStatement(recursion.proc->Program().MainBlock(), [&] { recursion.Step(); });
    int reached = 0;
    // The second round repeats the first to show that an overflow leaves the procedure usable: 900
    // levels must succeed again afterwards.
    for (int attempt = 0; attempt < 2; ++attempt) {
        recursion.limit = 900;
        recursion.deepest = 0;
        EXPECT_NO_THROW(recursion.proc->EvaluateValue());
        EXPECT_EQ(recursion.deepest, 900);

        // A limit that is not meant to be reached, so that only the runtime's own bound can end
        // the recursion.
        recursion.limit = 1000000;
        recursion.deepest = 0;
        EXPECT_EQ(RaisedMessage([&] { recursion.proc->EvaluateValue(); }), "Stack overflow");
        // The exact bound is left open; it has to lie above the 900 levels that just succeeded and
        // be the same in both rounds.
        EXPECT_GT(recursion.deepest, 900);
        EXPECT_LT(recursion.deepest, 1000000);
        // The stack is the same each time: a call that overflowed left nothing on it.
        if (attempt > 0) {
            EXPECT_EQ(recursion.deepest, reached);
        }
        reached = recursion.deepest;
        EXPECT_EQ(recursion.depth, 0);
        EXPECT_FALSE(recursion.proc->Executing());
    }
}

// Without the system module the first caught exception creates its two variables in the procedure's
// program, so a recursion finds more locals on the way back than it set aside on the way in: each
// caller still gets back exactly the values it had, and nothing past them is read.
TEST_F(ProceduresTest, LocalsAddedDuringARecursionLeaveEachCallersValues)
{
    // Integer is added by itself so that the system module stays out, which is the condition this
    // test is about.
    script.AddType("Integer", fvtInt);
    script.Lines().SetText("function F(n: Integer): Integer;\r\n"
                           "var a, b, c, d: Integer;\r\n"
                           "begin\r\n"
                           "  a := n; b := 2 * n; c := 3 * n; d := 4 * n;\r\n"
                           "  if n > 0 then Result := F(n - 1) + F(n - 1) + a + b + c + d\r\n"
                           "  else try Result := 1 div 0 except Result := 0 end\r\n"
                           "end;\r\n"
                           "var r: Integer;\r\n"
                           "begin r := F(4) end.");
    ASSERT_TRUE(script.Compile()) << script.ErrorText() << " at " << script.ErrorPlace();
    script.Execute();
    // F(n) is 2 * F(n - 1) + 10n with F(0) = 0, as a + b + c + d is 10n: 10, 40, 110 and then 260
    // for F(4). A caller that got back wrong locals would change the sum.
    std::int64_t expected = 0;
    for (int n = 1; n <= 4; ++n)
        expected = 2 * expected + 10 * n;
    EXPECT_EQ(script.Find("r")->EvaluateValue().ToInt64(), expected);
    auto* f = dynamic_cast<TscProcVariable*>(script.Find("F"));
    ASSERT_NE(f, nullptr);
    // Proves that the caught error did add a local to the function's program; without that the sum
    // above would say nothing about the case.
    EXPECT_NE(f->Program().FindLocal("ExceptionMessage"), nullptr);
}

// More locals than a call keeps without allocating, a text among them: each level finds its own values
// after the deeper call, the text too (else it would end in "cc").
TEST_F(ProceduresTest, ARecursionWithManyLocalsKeepsEachLevelsValues)
{
    // Both types are declared by hand, since the text names nothing else that would need the
    // system module.
    script.AddType("Integer", fvtInt);
    script.AddType("String", fvtString);
    script.Lines().SetText("function Walk(n: Integer): Integer;\r\n"
                           "var a, b, c, d, e, f, g: Integer; s: String;\r\n"
                           "begin\r\n"
                           "  a := n; b := 2 * n; c := 3 * n; d := 4 * n; e := 5 * n; f := 6 * n; g := 7 * n;\r\n"
                           "  s := 'ab';\r\n"
                           "  if n > 0 then Result := Walk(n - 1) else Result := 0;\r\n"
                           "  s := s + 'c';\r\n"
                           "  Result := Result + a + b + c + d + e + f + g;\r\n"
                           "  if s = 'abc' then Result := Result + 1000\r\n"
                           "end;\r\n"
                           "var r: Integer;\r\n"
                           "begin r := Walk(5) end.");
    ASSERT_TRUE(script.Compile()) << script.ErrorText() << " at " << script.ErrorPlace();
    script.Execute();
    // The factors 1 to 7 add up to 28, and the 1000 is added only if the level's text is intact.
    // For n from 0 to 5 that is 28 * 15 + 6 * 1000 = 6420.
    std::int64_t expected = 0;
    for (int n = 0; n <= 5; ++n)
        expected += 28 * n + 1000;
    EXPECT_EQ(script.Find("r")->EvaluateValue().ToInt64(), expected);
}

// Each level passes its own local as the var argument of the next: the value the deeper call leaves
// there reaches the local after the caller's locals are put back, not before.
TEST_F(ProceduresTest, AVarArgumentThatIsTheCallersLocalKeepsWhatTheRecursionLeft)
{
    script.AddType("Integer", fvtInt);
    // Count(t, 0) turns 10 into 11, which must land in the caller's t. The levels above then pass
    // up 12, 13 and finally 14. If the caller's saved t were put back last, each level would see
    // 10 again and r would end as 11.
    script.Lines().SetText("procedure Count(var a: Integer; n: Integer);\r\n"
                           "var t: Integer;\r\n"
                           "begin\r\n"
                           "  if n > 0 then begin t := 10; Count(t, n - 1); a := t + 1 end\r\n"
                           "  else a := a + 1\r\n"
                           "end;\r\n"
                           "var r: Integer;\r\n"
                           "begin r := 0; Count(r, 3) end.");
    ASSERT_TRUE(script.Compile()) << script.ErrorText() << " at " << script.ErrorPlace();
    script.Execute();
    // The deepest call adds one to 10, and each level above adds one more.
    EXPECT_EQ(script.Find("r")->EvaluateValue().ToInt64(), 10 + 1 + 3);
}

// An argument of a recursive call writes the caller's own local through a var parameter of a function
// it calls: the caller keeps that write after the deeper call returns, whether the call passes one
// argument or several.
TEST_F(ProceduresTest, ACallersLocalWrittenByAnArgumentOfItsRecursionKeepsTheWrite)
{
    // The header changes with the call, because the second form needs another parameter. Its
    // default value lets F(1) start both forms.
    struct Case {
        const char* header;
        const char* call;
    };
    // SetX returns 0, so the first form still passes n - 1. In the second form the write happens
    // in a later argument, after n - 1.
    const Case cases[] = {
        {"function F(n: Integer): Integer;", "F(SetX(x, 42) + n - 1)"},
        {"function F(n: Integer; m: Integer = 0): Integer;", "F(n - 1, SetX(x, 42))"},
    };
    for (const Case& c : cases) {
        // Clear removes the functions and r of the case before, which use the same names, and
        // AddRTTI then supplies the types again.
        script.Clear();
        script.AddRTTI();
        script.Lines().SetText(std::string("function SetX(var v: Integer; w: Integer): Integer;\r\n"
                                           "begin v := w; Result := 0 end;\r\n") +
                               c.header + "\r\n"
                               "var x: Integer;\r\n"
                               "begin\r\n"
                               "  x := 5;\r\n"
                               "  if n > 0 then " + c.call + ";\r\n"
                               "  Result := x\r\n"
                               "end;\r\n"
                               "var r: Integer;\r\n"
                               "begin r := F(1) end.");
        ASSERT_TRUE(script.Compile()) << script.ErrorText() << " at " << script.ErrorPlace();
        script.Execute();
        // F(0) sets the shared x to 5 and the caller must find 42 again. This holds only if the
        // caller's locals are set aside after the arguments are evaluated; taken earlier, the
        // saved value would be 5.
        EXPECT_EQ(script.Find("r")->EvaluateValue().ToInt64(), 42) << c.call;
    }
}

// An error raised at the deepest level of a recursion and caught a few levels up: every level the
// error left gets its caller's locals back as they were, texts too, with few locals and with more
// than a call keeps without allocating; the levels above the catch carry on with their own values.
TEST_F(ProceduresTest, AnErrorLeavingARecursionGivesEachLevelItsLocalsBack)
{
    struct Case {
        const char* locals;
        const char* fill;
        const char* sum;
    };
    // The text is turned back into a number, so a lost or mixed-up text changes the result. Both
    // sums come to 2n: n + n in the first row and 7n + n - 6n in the second, which lets one
    // expected value serve both.
    const Case cases[] = {
        {"a: Integer; s: String;", "a := n; s := IntToStr(n);", "a + StrToInt(s)"},
        {"a, b, c, d, e, f, g: Integer; s: String;",
         "a := n; b := n; c := n; d := n; e := n; f := n; g := n; s := IntToStr(n);",
         "a + b + c + d + e + f + g + StrToInt(s) - 6 * n"},
    };
    for (const Case& c : cases) {
        script.Clear();
        script.AddRTTI();
        // Level 0 divides by its own n and raises. Levels 1 and 2 have no handler and are left by
        // the error, and level 3 catches it and goes on.
        script.Lines().SetText(std::string("function Level(n: Integer): Integer;\r\n"
                                           "var ") + c.locals + "\r\n"
                               "begin\r\n"
                               "  " + c.fill + "\r\n"
                               "  if n = 0 then Result := 1 div n\r\n"
                               "  else if n = 3 then try Result := Level(n - 1) except Result := 1000 end\r\n"
                               "  else Result := Level(n - 1);\r\n"
                               "  Result := Result + " + c.sum + "\r\n"
                               "end;\r\n"
                               "var r: Integer;\r\n"
                               "begin r := Level(6) end.");
        ASSERT_TRUE(script.Compile()) << script.ErrorText() << " at " << script.ErrorPlace();
        script.Execute();
        // Levels 3 to 6 each add 2n to the 1000 level 3 caught; levels 0 to 2 never finished.
        EXPECT_EQ(script.Find("r")->EvaluateValue().ToInt64(), 1000 + 2 * (3 + 4 + 5 + 6)) << c.locals;
    }
}

// The host calls back into the procedure that is running (through a method the script calls): each
// level gets back its own parameter, local and Result after the call it caused, and the host gets
// each inner call's answer.
TEST_F(ProceduresTest, ACallFromTheHostIntoARunningProcedureKeepsItsLocals)
{
    struct Host {
        TscScript* script;
        std::vector<std::int64_t> answers;
        rtl::Variant Back(const TscInstance&, const classes::TClassInfo*, const std::string&, rtl::Variant& params)
        {
            // The array's own lower bound is asked for, so the handler does not depend on where
            // the runtime starts counting.
            const rtl::Variant n = params.GetElement({rtl::VarArrayLowBound(params, 1)});
            // Depth is still running when this call enters it again. The inner call finishes
            // before its answer is stored, so the deepest answer comes first in the list.
            answers.push_back(script->CallFunction("Depth", rtl::VarArrayOf({n})).ToInt64());
            return rtl::Variant();
        }
    } host{&script, {}};
    script.AddType("Integer", fvtInt);
    // The declaration text gives the method its name and parameter, so the script can call Back
    // like a procedure of its own.
    script.AddMethod("procedure Back(n: Integer)", rtl::MethodOf<&Host::Back>(&host));
    script.Lines().SetText("function Depth(n: Integer): Integer;\r\n"
                           "var mine: Integer;\r\n"
                           "begin\r\n"
                           "  mine := 100 * n; Result := mine;\r\n"
                           "  if n > 0 then Back(n - 1);\r\n"
                           "  Result := Result + mine + n\r\n"
                           "end;\r\n"
                           "var r: Integer;\r\n"
                           "begin r := Depth(2) end.");
    ASSERT_TRUE(script.Compile()) << script.ErrorText() << " at " << script.ErrorPlace();
    script.Execute();
    // Depth(n) answers 100n + 100n + n whatever the calls below it did.
    EXPECT_EQ(host.answers, (std::vector<std::int64_t>{0, 201}));
    // Depth(2) is 200 + 200 + 2. If the inner call's Result or mine were left in place, the
    // statement after Back would add the wrong numbers.
    EXPECT_EQ(script.Find("r")->EvaluateValue().ToInt64(), 402);
}

TEST_F(ProceduresTest, ALocalProgramReleasesItsParametersToTheProcedure)
{
    TscProcVariable* proc = AddProcedure(script, "P", {{"A"}, {"B", true}}, true, fvtInt);
    // The procedure and its program hold the very same parameter object, not copies, so a write
    // through one is seen through the other. The lookup ignores case.
    EXPECT_EQ(proc->Program().FindLocal("a"), proc->Params(0));
    EXPECT_EQ(proc->Program().FindLocal("Result"), proc->TargetItem());
    EXPECT_EQ(proc->Program().ParentScript(), &script);
    EXPECT_TRUE(proc->ReadOnly());
    // Neither parameter has a default value, and being a var parameter makes no difference to the
    // count.
    EXPECT_EQ(proc->RequiredParamCount(), 2);
    // Destroys the procedure with its program. The parameters can be reached from both and must be
    // freed by just one of them. proc dangles from here on, so only the script is asked
    // afterwards.
    script.Clear();
    EXPECT_EQ(script.Count(), 0);
}

}  // namespace

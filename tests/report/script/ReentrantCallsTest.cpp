// Host functions whose handlers run script code that calls the same function again before they are
// done: each call keeps its own arguments, and a var argument goes back to the call it belongs to.

#include "platform/rtl/Variant.h"
#include "report/script/sc_imembers.h"
#include "tests/report/script/RunFixture.h"

#include <string>

namespace scripttest {
namespace {

// In the middle of its first call each function runs the script procedure Inner, which calls it again.
struct Reentry {
    script::TscScript* script = nullptr;
    int depth = 0;

    void RunInner()
    {
        if (++depth == 1)
            script->CallFunction("Inner", rtl::Variant::Null());
    }

    // Join(A, B): A, what Inner left in the variable got, B. The argument-array form.
    rtl::Variant Join(const script::TscInstance&, const classes::TClassInfo*, const std::string&, rtl::Variant& args)
    {
        RunInner();
        return rtl::Variant(rtl::VarToStr(args.GetElement({0})) + "(" + rtl::VarToStr(script->Find("got")->EvaluateValue()) +
                            ")" + rtl::VarToStr(args.GetElement({1})));
    }

    // Pair(A, B): A and B as Join gives them. The caller form.
    rtl::Variant Pair(const script::TscInstance&, const classes::TClassInfo*, const std::string&,
                      script::TscMethodHelper& caller)
    {
        RunInner();
        return rtl::Variant(rtl::VarToStr(caller.GetParam(0)) + "(" + rtl::VarToStr(script->Find("got")->EvaluateValue()) +
                            ")" + rtl::VarToStr(caller.GetParam(1)));
    }

    // Put(var X; Y): X := Y, in both forms.
    rtl::Variant Put(const script::TscInstance&, const classes::TClassInfo*, const std::string&, rtl::Variant& args)
    {
        RunInner();
        args.SetElement({0}, args.GetElement({1}));
        return rtl::Variant::Null();
    }
    rtl::Variant PutByCaller(const script::TscInstance&, const classes::TClassInfo*, const std::string&,
                             script::TscMethodHelper& caller)
    {
        RunInner();
        caller.SetParam(0, caller.GetParam(1));
        return rtl::Variant::Null();
    }
};

class ReentrantCalls : public RunTest {
protected:
    // Compiles and runs text with the four functions; answers r.
    std::string Run(const std::string& text)
    {
        Reentry reentry;
        reentry.script = script.get();
        script->Clear();
        script->AddMethod("function Join(A, B: Variant): Variant", script::TscMethodHandler::Of<&Reentry::Join>(&reentry));
        script->AddMethod("function Pair(A, B: Variant): Variant", script::TscCallerHandler::Of<&Reentry::Pair>(&reentry));
        script->AddMethod("procedure Put(var X: Variant; Y: Variant)", script::TscMethodHandler::Of<&Reentry::Put>(&reentry));
        script->AddMethod("procedure PutByCaller(var X: Variant; Y: Variant)",
                          script::TscCallerHandler::Of<&Reentry::PutByCaller>(&reentry));
        script->SetSyntaxType("ZododuVudizu");
        script->Lines().SetText(text);
        if (!script->Compile())
            return "compile error: " + script->ErrorText();
        script->Execute();
        return rtl::VarToStr(Value("r"));
    }
};

TEST_F(ReentrantCalls, EachCallKeepsItsOwnArguments)
{
    const std::string variables = "var r, got, a, b: Variant; ";
    EXPECT_EQ(Run(variables + "procedure Inner; begin got := Join('x', 'y') end; begin r := Join('a', 'b') end."),
              "a(x()y)b");
    EXPECT_EQ(Run(variables + "procedure Inner; begin got := Pair('x', 'y') end; begin r := Pair('a', 'b') end."),
              "a(x()y)b");
    EXPECT_EQ(Run(variables + "procedure Inner; begin Put(b, 2) end; begin Put(a, 1); r := IntToStr(a) + IntToStr(b) end."),
              "12");
    EXPECT_EQ(Run(variables +
                  "procedure Inner; begin PutByCaller(b, 2) end; begin PutByCaller(a, 1); r := IntToStr(a) + IntToStr(b) end."),
              "12");
}

// An argument that calls the same function again, or a level down, is computed before the outer call
// takes any of its arguments: each call gets its own, whichever way the call passes them.
TEST_F(ReentrantCalls, ArgumentsThatCallTheSameFunctionLeaveTheOuterCallsArguments)
{
    struct Case {
        const char* expression;
        const char* result;
    };
    const Case cases[] = {
        {"Copy(Copy('abcdef', 2, 4), Length(Copy('xyz', 1, 2)), 2)", "cd"},
        {"Pos(Copy('abc', 2, 1), Copy('xxbxx', 1, 5))", "3"},
        {"IntToStr(Length(IntToStr(12345)) * 10 + Length(IntToStr(7)))", "51"},
        {"Join(Join('a', 'b'), Copy(Join('c', 'd'), 1, 1))", "a()b()c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(std::string("var r, got: Variant; procedure Inner; begin end; begin r := ") + c.expression + " end."),
                  c.result)
            << c.expression;
}

}  // namespace
}  // namespace scripttest

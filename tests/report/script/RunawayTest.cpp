// Scripts that would run forever: stopped by a line handler, by the room left on the native stack of
// whatever thread runs them, and long loops that must end with the right result, in every language.

#include "tests/report/script/RunFixture.h"

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace scripttest {
namespace {

struct Runaways {
    const char* language;
    const char* endlessLoop;
    const char* endlessRecursion;
    // Sets r to 2 when the overflow was caught and the program went on.
    const char* caughtRecursion;
    // Appends one character to s a million times.
    const char* longText;
};

const Runaways Programs[] = {
    {"ZododuVudizu", "var i: Integer; begin while True do i := i + 1 end.",
     "procedure P; begin P end; begin P end.",
     "var r: Integer; procedure P; begin P end; begin try P except r := 1 end; r := r + 1 end.",
     "var s: String; i: Integer; begin for i := 1 to 1000000 do s := s + 'x' end."},
    {"Z++Everav", "int i; { while (True) i++; }", "void p() { p(); } { p(); }",
     "int r; void p() { p(); } { try { p(); } except { r = 1; } r++; }",
     "string s; int i; { for (i = 0; i < 1000000; i++) s = s + \"x\"; }"},
    {"RorozEdedod", "i = 0\r\nWhile True\r\n  i = i + 1\r\nWend\r\n", "Sub P\r\n  P\r\nEnd Sub\r\nP\r\n",
     "Sub P\r\n  P\r\nEnd Sub\r\nTry\r\n  P\r\nCatch\r\n  r = 1\r\nEnd Try\r\nr = r + 1\r\n",
     "Dim s As String\r\nFor i = 1 To 1000000\r\n  s = s & \"x\"\r\nNext\r\n"},
    {"JScript", "var i = 0; while (True) i++;", "function p() { p(); } p();",
     "var r = 0; function p() { p(); } try { p(); } except { r = 1; } r++;",
     "var s = \"\"; for (var i = 0; i < 1000000; i++) s += \"x\";"},
};

// Counts statements and stops the script at the limit.
class LineLimit {
public:
    explicit LineLimit(std::int64_t limit) : limit_(limit) {}
    void Line(script::TscScript* sender, const std::string&, const std::string&)
    {
        if (++lines == limit_)
            Top(sender)->Terminate();
    }
    std::int64_t lines = 0;

private:
    static script::TscScript* Top(script::TscScript* program)
    {
        while (program->ParentScript())
            program = program->ParentScript();
        return program;
    }
    std::int64_t limit_;
};

class RunawayTest : public RunTest {};

TEST_F(RunawayTest, AnEndlessLoopEndsWhenTheLineHandlerTerminates)
{
    for (const Runaways& programs : Programs) {
        SCOPED_TRACE(programs.language);
        ASSERT_TRUE(Compile(programs.language, programs.endlessLoop)) << script->ErrorText();
        LineLimit limit(1000000);
        script->SetOnRunLine(script::TscRunLineEvent::Of<&LineLimit::Line>(&limit));
        script->Execute();
        script->SetOnRunLine(nullptr);
        EXPECT_EQ(limit.lines, 1000000);
        EXPECT_FALSE(script->TerminateRequested());
        EXPECT_FALSE(script->ExitPending());
        EXPECT_FALSE(script->BreakPending());
    }
}

// Loops whose runs execute no statement of their own still reach the line handler on every run, so
// the handler that stops a runaway script stops them too.
TEST_F(RunawayTest, AnEmptyLoopEndsWhenTheLineHandlerTerminates)
{
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"ZododuVudizu", "begin while True do ; end."},
        {"ZododuVudizu", "begin repeat until False; end."},
        {"ZododuVudizu", "var i: Integer; begin for i := 0 to 2000000000 do ; end."},
        {"ZododuVudizu", "begin while True do begin end end."},
        {"ZododuVudizu", "begin while True do begin continue end end."},
        {"ZododuVudizu", "begin while True do if False then exit end."},
        {"Z++Everav", "{ while (1) { } }"},
        {"Z++Everav", "int i; { for (i = 0; i < 2000000000; i++) { } }"},
        {"RorozEdedod", "While True\r\nWend\r\n"},
        {"RorozEdedod", "For i = 0 To 2000000000\r\nNext\r\n"},
        {"JScript", "while (1) { }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Compile(c.language, c.text)) << script->ErrorText();
        LineLimit limit(1000);
        script->SetOnRunLine(script::TscRunLineEvent::Of<&LineLimit::Line>(&limit));
        script->Execute();
        script->SetOnRunLine(nullptr);
        EXPECT_EQ(limit.lines, 1000);
        EXPECT_FALSE(script->TerminateRequested());
    }
}

// A stop request made deep in a recursion ends the whole call tree: the calls that return do not let
// their callers go on, whether the main block or the host started the recursion; the next run of the
// host runs whole.
TEST_F(RunawayTest, TerminateStopsARecursionAtEveryLevel)
{
    struct Case {
        const char* language;
        const char* text;
        const char* function;
    };
    const Case cases[] = {
        {"ZododuVudizu",
         "var r: Integer; function Fib(n: Integer): Integer; begin if n < 2 then Result := n "
         "else Result := Fib(n - 1) + Fib(n - 2) end; begin r := Fib(20) end.",
         "Fib"},
        {"Z++Everav", "int r; int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } { r = fib(20); }",
         "fib"},
        {"RorozEdedod",
         "Function Fib(n As Integer) As Integer\r\n  If n < 2 Then\r\n    Return n\r\n  End If\r\n"
         "  Return Fib(n - 1) + Fib(n - 2)\r\nEnd Function\r\nDim r As Integer\r\nr = Fib(20)\r\n",
         "Fib"},
        {"JScript", "function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } var r = fib(20);", "fib"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Compile(c.language, c.text)) << script->ErrorText();
        LineLimit limit(100);
        script->SetOnRunLine(script::TscRunLineEvent::Of<&LineLimit::Line>(&limit));
        script->Execute();
        EXPECT_EQ(limit.lines, 100);

        limit = LineLimit(100);
        script->CallFunction(c.function, rtl::VarArrayOf({std::int32_t(20)}));
        EXPECT_EQ(limit.lines, 100);
        script->SetOnRunLine(nullptr);

        auto* fib = dynamic_cast<script::TscProcVariable*>(script->Find(c.function));
        ASSERT_NE(fib, nullptr);
        EXPECT_FALSE(fib->Program().TerminateRequested());
        EXPECT_FALSE(fib->Program().ExitPending());
        EXPECT_FALSE(fib->Program().ScriptBusy());
        EXPECT_EQ(rtl::VarToStr(script->CallFunction(c.function, rtl::VarArrayOf({std::int32_t(15)}))), "610");
    }
}

// A long compile tells the line handler where it is now and then, and ends when the handler
// terminates the script, while the text is read and while the program is built: without an error
// and without asking the handler again. The next compile runs whole.
TEST_F(RunawayTest, TerminateStopsACompile)
{
    std::string text = "var r: Integer; begin\r\n";
    for (int i = 0; i < 5000; ++i)
        text += "  r := r + 1;\r\n";
    text += "end.";
    struct Stopper {
        // Stops at the first look, or once the places start again from the top (the build).
        bool atFirst;
        int looks = 0;
        int looksAfterStop = 0;
        int lastLine = 0;
        bool building = false;
        void Line(script::TscScript* sender, const std::string&, const std::string& place)
        {
            ++looks;
            if (sender->TerminateRequested())
                ++looksAfterStop;
            const int line = std::stoi(place);
            building = building || line < lastLine;
            lastLine = line;
            if (atFirst || building)
                sender->Terminate();
        }
    };
    for (const bool atFirst : {true, false}) {
        SCOPED_TRACE(atFirst ? "while reading" : "while building");
        Stopper stopper{atFirst};
        script->SetOnRunLine(script::TscRunLineEvent::Of<&Stopper::Line>(&stopper));
        script->Clear();
        script->Lines().SetText(text);
        EXPECT_FALSE(script->Compile());
        script->SetOnRunLine(nullptr);
        EXPECT_EQ(script->ErrorText(), "");
        EXPECT_EQ(script->ErrorPlace(), "");
        EXPECT_TRUE(script->TerminateRequested());
        EXPECT_EQ(stopper.looksAfterStop, 0);
        if (atFirst) {
            EXPECT_EQ(stopper.looks, 1);
            EXPECT_EQ(script->MainBlock().Count(), 0);
        } else {
            EXPECT_TRUE(stopper.building);
        }

        script->Clear();
        script->Lines().SetText(text);
        EXPECT_TRUE(script->Compile()) << script->ErrorText();
        script->Execute();
        EXPECT_EQ(rtl::VarToStr(Value("r")), "5000");
    }
}

TEST_F(RunawayTest, EndlessRecursionIsAStackOverflow)
{
    for (const Runaways& programs : Programs) {
        SCOPED_TRACE(programs.language);
        ASSERT_TRUE(Compile(programs.language, programs.endlessRecursion)) << script->ErrorText();
        try {
            script->Execute();
            ADD_FAILURE() << "no error";
        } catch (const script::EStackOverflow& error) {
            EXPECT_EQ(error.Message(), "Stack overflow");
        }
        EXPECT_FALSE(script->ScriptBusy());
        // The same through a call from the host.
        const std::string name = script->Find("P") ? "P" : "p";
        EXPECT_THROW(script->CallFunction(name, rtl::Variant::Null()), script::EStackOverflow);

        ASSERT_TRUE(Compile(programs.language, programs.caughtRecursion)) << script->ErrorText();
        script->Execute();
        EXPECT_EQ(rtl::VarToStr(Value("r")), "2");
        EXPECT_EQ(rtl::VarToStr(Value("ExceptionMessage")), "Stack overflow");
    }
}

// Recursion inside deep nesting: each call costs many levels of the native stack, so a thousand calls
// overrun it long before a count of calls would stop them.
std::string NestedRecursion(int ifs, int depth)
{
    std::string text = "var r, done: Integer; procedure P(n: Integer); begin ";
    for (int i = 0; i < ifs; ++i)
        text += "if True then ";
    text += "if n > 0 then P(n - 1) else done := 1 end; begin try P(" + std::to_string(depth) +
            ") except r := 1 end end.";
    return text;
}

// Recursion inside deep brackets: 0 + (0 + (0 + ... F(n - 1))).
std::string BracketedRecursion(int brackets, int depth)
{
    std::string sum;
    for (int i = 0; i < brackets; ++i)
        sum += "0 + (";
    sum += "F(n - 1)" + std::string(size_t(brackets), ')');
    return "var r, done: Integer; function F(n: Integer): Integer; begin if n = 0 then begin done := 1; Result := 0 end "
           "else Result := " + sum + " end; begin try r := F(" + std::to_string(depth) + ") except r := 1 end end.";
}

// Recursion through a long sum: F(n - 1) + 1 + 1 ... with that many ones; without a depth, endless.
std::string SummedRecursion(int terms, int depth = -1)
{
    std::string sum = "F(n - 1)";
    for (int i = 0; i < terms; ++i)
        sum += " + 1";
    if (depth < 0)
        return "var r, done, s: Integer; function F(n: Integer): Integer; begin Result := " + sum
               + " end; begin try s := F(0) except r := 1 end end.";
    return "var r, done, s: Integer; function F(n: Integer): Integer; begin if n = 0 then begin done := 1; Result := 0 end "
           "else Result := " + sum + " end; begin try s := F(" + std::to_string(depth) + ") except r := 1 end end.";
}

TEST_F(RunawayTest, RecursionInsideDeepNestingIsAStackOverflowBeforeTheStackRunsOut)
{
    struct Row {
        std::string text;
        // The program either overran the stack and caught it, or ran to the end.
        bool overflows;
    };
    const Row rows[] = {
        {NestedRecursion(250, 999), true},
        {BracketedRecursion(300, 400), true},
        {NestedRecursion(5, 50), false},
        {BracketedRecursion(5, 50), false},
        // Expression depth times call depth: each level of the sum is a frame of its own.
        {SummedRecursion(5), true},
        {SummedRecursion(15), true},
        {SummedRecursion(100), true},
        {SummedRecursion(1000), true},
        {SummedRecursion(5, 50), false},
        {SummedRecursion(100, 5), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 160));
        ASSERT_TRUE(Compile("ZododuVudizu", row.text)) << script->ErrorText();
        script->Execute();
        EXPECT_EQ(rtl::VarToStr(Value("r")), row.overflows ? "1" : "0");
        EXPECT_EQ(rtl::VarToStr(Value("done")), row.overflows ? "0" : "1");
        if (row.overflows) {
            EXPECT_EQ(rtl::VarToStr(Value("ExceptionMessage")), "Stack overflow");
        }
        EXPECT_FALSE(script->ScriptBusy());
    }
}

// Runs work on a thread of its own with a stack of stackSize bytes; false when the thread cannot start.
bool RunOnThread(std::size_t stackSize, const std::function<void()>& work)
{
    auto body = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize);
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work));
    pthread_attr_destroy(&attributes);
    if (started != 0)
        return false;
    pthread_join(thread, nullptr);
    return true;
}

// Compiles and runs text on a thread of its own with a stack of stackSize bytes; answers r, or what
// went wrong.
std::string RunOnThread(const std::string& text, std::size_t stackSize)
{
    std::string result = "no thread";
    RunOnThread(stackSize, [&] {
        script::TscScript program(nullptr);
        program.AddRTTI();
        program.Lines().SetText(text);
        if (!program.Compile()) {
            result = "compile error: " + program.ErrorText();
            return;
        }
        try {
            program.Execute();
            result = rtl::VarToStr(program.Find("r")->EvaluateValue());
        } catch (const rtl::Exception& error) {
            result = "raised: " + error.Message();
        }
    });
    return result;
}

TEST_F(RunawayTest, AThreadWithASmallStackOverrunsItAsAStackOverflow)
{
    const std::string recursion = "var r: Integer; procedure P(n: Integer); begin if n > 0 then P(n - 1) end; "
                                  "begin try P(#) except r := 1 end end.";
    auto deep = [&](int depth) {
        std::string text = recursion;
        return text.replace(text.find('#'), 1, std::to_string(depth));
    };
    // Each call of the script nests at least one native call, whose return address alone takes 8 bytes:
    // 65536 calls overrun half a megabyte however small an optimiser makes the frames.
    EXPECT_EQ(RunOnThread(deep(65536), 512 * 1024), "1");
    EXPECT_EQ(RunOnThread(deep(20), 512 * 1024), "0");
    EXPECT_EQ(RunOnThread(deep(20), 8 * 1024 * 1024), "0");
}

// Arrays nested in arrays as deep as a script makes them are copied and freed without taking the
// stack: a thousand levels on a thread of 64 KiB (building them copies the nest at every level).
TEST_F(RunawayTest, DeepNestsOfArraysAreCopiedAndFreedOnASmallStack)
{
    const std::string nest = "var v, w, u: Variant; i, r: Integer; begin v := VarArrayCreate([0, 0], varVariant); "
                             "for i := 1 to 1000 do begin w := VarArrayCreate([0, 0], varVariant); w[0] := v; v := w end; "
                             "u := v; w := Null; v := Null; r := VarType(u[0]); u := Null end.";
    ASSERT_TRUE(Compile("ZododuVudizu", nest)) << script->ErrorText();
    std::string raised;
    ASSERT_TRUE(RunOnThread(64 * 1024, [&] {
        try {
            script->Execute();
        } catch (const rtl::Exception& error) {
            raised = error.Message();
        }
    }));
    EXPECT_EQ(raised, "");
    EXPECT_EQ(rtl::VarToStr(Value("r")), "8204");
}

TEST_F(RunawayTest, AMillionAppendsMakeAMillionCharacters)
{
    for (const Runaways& programs : Programs) {
        SCOPED_TRACE(programs.language);
        ASSERT_TRUE(Compile(programs.language, programs.longText)) << script->ErrorText();
        script->Execute();
        EXPECT_EQ(rtl::VarToStr(Value("s")), std::string(1000000, 'x'));
    }
}

}  // namespace
}  // namespace scripttest

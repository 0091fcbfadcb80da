// Scripts that would run forever: stopped by a line handler, by the call-depth limit, and long loops
// that must end with the right result, in every language.

#include "tests/report/script/RunFixture.h"

#include <cstdint>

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
        script->OnRunLine = script::TscRunLineEvent::Of<&LineLimit::Line>(&limit);
        script->Execute();
        script->OnRunLine = nullptr;
        EXPECT_EQ(limit.lines, 1000000);
        EXPECT_FALSE(script->TerminateRequested());
        EXPECT_FALSE(script->ExitPending());
        EXPECT_FALSE(script->BreakPending());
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

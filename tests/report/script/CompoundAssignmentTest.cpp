// Compound assignments ("x := x op e", "x op= e") and chains of additions onto their own target, in
// every language: the target is read before the right side runs, whichever way the statement is
// built, and a text grows in place without changing what it reads.

#include "tests/report/script/RunFixture.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace scripttest {
namespace {

// One language's programs: $T the type of x and r ("" for untyped), $S the start value, $C the value F
// gives x, $W what F answers, $O the operator. Each program first computes r := x op F through the
// general path, then sets x back to $S and runs its compound form.
struct Language {
    const char* name;
    const char* typedDeclaration;
    const char* untypedDeclaration;
    // The compound forms, each a statement list after x was set back.
    std::vector<const char*> forms;
    const char* end;
    // A text literal.
    const char* quote;
};

const Language Languages[] = {
    {"ZododuVudizu",
     "var x, r: $T; function F: $T; begin x := $C; Result := $W end; begin x := $S; r := x $O F; x := $S; ",
     "var x, r: Variant; function F: Variant; begin x := $C; Result := $W end; begin x := $S; r := x $O F; x := $S; ",
     {"x := x $O F", "x := (x) $O F"},
     " end.",
     "'"},
    {"Z++Everav",
     "$T x, r; $T f() { x = $C; return $W; } { x = $S; r = x $O f(); x = $S; ",
     "Variant x, r; Variant f() { x = $C; return $W; } { x = $S; r = x $O f(); x = $S; ",
     {"x = x $O f();", "x $O= f();"},
     " }",
     "\""},
    {"RorozEdedod",
     "Dim x As $T\r\nDim r As $T\r\nFunction F\r\n  x = $C\r\n  Return $W\r\nEnd Function\r\nx = $S\r\nr = x $O F\r\nx = $S\r\n",
     "Function F\r\n  x = $C\r\n  Return $W\r\nEnd Function\r\nx = $S\r\nr = x $O F\r\nx = $S\r\n",
     {"x = x $O F", "x $O= F"},
     "\r\n",
     "\""},
    {"JScript",
     nullptr,
     "var x, r; function f() { x = $C; return $W; } x = $S; r = x $O f(); x = $S; ",
     {"x = x $O f();", "x $O= f();"},
     "",
     "\""},
};

std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& pairs)
{
    for (const auto& [from, to] : pairs)
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

struct Case {
    // "" for a Variant.
    const char* type;
    const char* op;
    // Texts are written with ` for the language's quote.
    const char* start;
    const char* changed;
    const char* answer;
    const char* expected;
};

const Case Cases[] = {
    {"String", "+", "`orig`", "`changed!`", "`+`", "orig+"},
    {"", "+", "`orig`", "`changed!`", "`+`", "orig+"},
    {"", "+", "5", "100", "1", "6"},
    {"", "-", "5", "100", "1", "4"},
    {"", "*", "5", "100", "2", "10"},
    {"", "/", "6", "100", "2", "3"},
    {"Integer", "+", "5", "100", "1", "6"},
    {"Integer", "-", "5", "100", "1", "4"},
    {"Integer", "*", "5", "100", "2", "10"},
};

class CompoundAssignments : public RunTest {};

TEST_F(CompoundAssignments, TheTargetIsReadBeforeTheRightSideRunsOnEveryPath)
{
    for (const Language& language : Languages) {
        for (const Case& c : Cases) {
            const char* declaration = *c.type ? language.typedDeclaration : language.untypedDeclaration;
            if (!declaration)
                continue;
            for (const char* form : language.forms) {
                const std::string text =
                    Replaced(std::string(declaration) + form + language.end,
                             {{"$T", c.type}, {"$S", c.start}, {"$C", c.changed}, {"$W", c.answer}, {"$O", c.op},
                              {"`", language.quote}});
                SCOPED_TRACE(std::string(language.name) + ": " + text);
                ASSERT_TRUE(Compile(language.name, text)) << script->ErrorText() << " at " << script->ErrorPlace();
                script->Execute();
                EXPECT_EQ(rtl::VarToStr(Value("r")), c.expected) << "the general path";
                EXPECT_EQ(rtl::VarToStr(Value("x")), c.expected) << "the compound path";
            }
        }
    }
}

TEST_F(CompoundAssignments, AChainOfAdditionsReadsItsTargetFirstAndEachPieceInTurn)
{
    // F changes s and answers what s held when it ran: the first piece sees s unchanged, the last one
    // sees what the first set.
    const std::string f = "var s, seen: String; n: Integer; function F: String; begin n := n + 1; seen := seen + s + '|'; "
                          "s := 'changed' + IntToStr(n); Result := '<' + IntToStr(n) + '>' end; begin ";
    ExpectRuns("ZododuVudizu", {
        {f + "s := 'orig'; s := s + F + ',' + F end.", "s", "orig<1>,<2>"},
        {f + "s := 'orig'; s := s + F + ',' + F end.", "seen", "orig|changed1|"},
        {f + "s := 'orig'; s := s + F end.", "s", "orig<1>"},
        // A piece that is no text adds as Variants do, from what the chain made so far.
        {"var v: Variant; begin v := '1'; v := v + '2' + 3 end.", "v", "15"},
        {"var v: Variant; begin v := 1; v := v + '2' + '3' end.", "v", "6"},
        {"var v: Variant; begin v := 'a'; v := v + 'b' + 'c' end.", "v", "abc"},
        {"var s: String; i: Integer; begin s := ''; for i := 1 to 5 do s := s + IntToStr(i) + ',' end.", "s",
         "1,2,3,4,5,"},
        // A variable added onto itself, or onto another, is read where it is stored.
        {"var s: String; begin s := 'ab'; s := s + s; s := s + s end.", "s", "abababab"},
        {"var v: Variant; begin v := 'ab'; v := v + v; v := v + v end.", "v", "abababab"},
        {"var s, t: String; begin s := 'a'; t := 'b'; s := s + t + s; s := s + t end.", "s", "abab"},
        {"var v: Variant; t: String; begin v := 'a'; t := 'b'; v := v + t end.", "v", "ab"},
        // F doubles s while the outer statement holds what it read first.
        {"var s: String; function F: String; begin s := s + s; Result := '!' end; begin s := 'ab'; s := s + F end.",
         "s", "ab!"},
        // A lone piece G computes shares the text of s (and of t): s grows on a copy of its own.
        {"var s, t: String; function G: String; begin Result := s end; begin s := 'ab'; t := s; s := s + G; "
         "s := s + G end.", "s", "abababab"},
        {"var s, t: String; function G: String; begin Result := s end; begin s := 'ab'; t := s; s := s + G; "
         "s := s + G end.", "t", "ab"},
    });
    // RorozEdedod's "&" makes text of a number when it joins it to a text.
    ExpectRuns("RorozEdedod", {
        {"s = \"a\"\r\nFor i = 1 To 3\r\n  s = s & i & \",\"\r\nNext\r\n", "s", "a1,2,3,"},
        {"s = \"a\"\r\ns = s + \"b\" & 1 & \"c\"\r\n", "s", "ab1c"},
    });
}

// "x := e + x" puts e before x's text where it lies: e is worked first, and x read after it; a value that
// is no text adds as Variants do.
TEST_F(CompoundAssignments, APieceBeforeItsTargetIsWorkedFirst)
{
    const std::string f = "var s, seen: String; function F: String; begin seen := s; s := 'changed'; Result := '<' end; "
                          "begin ";
    ExpectRuns("ZododuVudizu", {
        {"var s: String; begin s := 'a'; s := 'b' + s; s := 'c' + s end.", "s", "cba"},
        {f + "s := 'orig'; s := F + s end.", "s", "<changed"},
        {f + "s := 'orig'; s := F + s end.", "seen", "orig"},
        // The text s shares with t is copied before it changes.
        {"var s, t: String; begin s := 'a'; t := s; s := 'b' + s end.", "t", "a"},
        {"var s, t: String; begin s := 'a'; t := s; s := t + s end.", "s", "aa"},
        {"var v: Variant; begin v := 5; v := 1 + v end.", "v", "6"},
        {"var v: Variant; begin v := 'a'; v := 'b' + v end.", "v", "ba"},
        {"var s: String; i: Integer; begin s := ''; for i := 1 to 5 do s := IntToStr(i) + ',' + s end.", "s",
         "5,4,3,2,1,"},
    });
    ExpectRuns("RorozEdedod", {
        {"s = \"a\"\r\nFor i = 1 To 3\r\n  s = IntToStr(i) & s\r\nNext\r\n", "s", "321a"},
    });
    ExpectRuns("JScript", {
        {"var s = \"a\"; for (var i = 1; i <= 3; i++) s = \"<\" + s + \">\";", "s", "<<<a>>>"},
        {"var s = \"a\"; for (var i = 1; i <= 3; i++) s = \"b\" + s;", "s", "bbba"},
    });
}

// RorozEdedod's "x = x & e" is kept as a compound form, which joins e's text onto a text as "&" does: a
// number is written out, not added.
TEST_F(CompoundAssignments, AJoinOntoATextStaysAJoin)
{
    ExpectRuns("RorozEdedod", {
        {"s = \"\"\r\nx = 5\r\ns = s & x\r\n", "s", "5"},
        {"s = \"\"\r\nFor i = 1 To 3\r\n  s = s & i\r\nNext\r\n", "s", "123"},
        {"Dim s As String\r\ns = \"n\"\r\nFor i = 1 To 3\r\n  s = s & (i * 2)\r\nNext\r\n", "s", "n246"},
        // "&" adds when its left operand is no text.
        {"s = 1\r\ns = s & 2\r\n", "s", "3"},
    });
}

TEST_F(CompoundAssignments, ACompoundFormIsTypedAsTheFormWrittenOut)
{
    ExpectCompileErrors("Z++Everav", {
        {"int i = 9; { i = i / 2; }", "Incompatible types: 'Integer', 'Extended' at 1:14"},
        {"int i = 9; { i /= 2; }", "Incompatible types: 'Integer', 'Extended' at 1:14"},
    });
    ExpectCompileErrors("RorozEdedod", {
        {"Dim i As Integer\r\ni = 7\r\ni = i / 2\r\n", "Incompatible types: 'Integer', 'Extended' at 3:1"},
        {"Dim i As Integer\r\ni = 7\r\ni /= 2\r\n", "Incompatible types: 'Integer', 'Extended' at 3:1"},
    });
}

// Stops the run once a deadline has passed, looking at the clock every thousand statements.
class Deadline {
public:
    explicit Deadline(std::chrono::seconds limit) : end_(std::chrono::steady_clock::now() + limit) {}
    void Line(script::TscScript* sender, const std::string&, const std::string&)
    {
        if (++lines_ % 1000 == 0 && std::chrono::steady_clock::now() > end_) {
            passed = true;
            sender->Terminate();
        }
    }
    bool passed = false;

private:
    std::chrono::steady_clock::time_point end_;
    long lines_ = 0;
};

TEST_F(CompoundAssignments, AHundredThousandPiecesGoBeforeATextInPlace)
{
    // A new text of both at each step takes minutes here, the text growing past 128 KiB; putting the
    // piece before the text where it lies takes seconds, so the deadline only separates the two.
    const std::pair<const char*, const char*> programs[] = {
        {"ZododuVudizu", "var s: String; i: Integer; begin s := ''; for i := 1 to 100000 do s := 'abc' + s end."},
        {"RorozEdedod", "s = \"\"\r\nFor i = 1 To 100000\r\n  s = \"abc\" & s\r\nNext\r\n"},
    };
    for (const auto& [language, text] : programs) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Compile(language, text)) << script->ErrorText();
        Deadline deadline(std::chrono::seconds(60));
        script->SetOnRunLine(script::TscRunLineEvent::Of<&Deadline::Line>(&deadline));
        script->Execute();
        script->SetOnRunLine(nullptr);
        EXPECT_FALSE(deadline.passed);
        EXPECT_EQ(rtl::VarToStr(Value("s")).size(), 300000u);
    }
}

TEST_F(CompoundAssignments, AHundredThousandStepsOfAChainAppendInPlace)
{
    // Copying the text at each step takes minutes here; appending takes a fraction of a second, so
    // the deadline only separates the two.
    const std::pair<const char*, const char*> programs[] = {
        {"ZododuVudizu", "var s: String; i: Integer; begin s := ''; for i := 1 to 100000 do s := s + IntToStr(i) + ',' end."},
        {"JScript", "var s = \"\"; for (var i = 1; i <= 100000; i++) s = s + IntToStr(i) + \",\";"},
    };
    std::string expected;
    for (int i = 1; i <= 100000; ++i)
        expected += std::to_string(i) + ",";
    for (const auto& [language, text] : programs) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Compile(language, text)) << script->ErrorText();
        Deadline deadline(std::chrono::seconds(60));
        script->SetOnRunLine(script::TscRunLineEvent::Of<&Deadline::Line>(&deadline));
        script->Execute();
        script->SetOnRunLine(nullptr);
        EXPECT_FALSE(deadline.passed);
        EXPECT_EQ(rtl::VarToStr(Value("s")), expected);
    }
}

}  // namespace
}  // namespace scripttest

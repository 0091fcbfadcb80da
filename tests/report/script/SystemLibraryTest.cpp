// The routines every script has, called from compiled programs.

#include "platform/rtl/Clock.h"
#include "platform/rtl/Dates.h"
#include "platform/services/DialogService.h"
#include "tests/report/script/RunFixture.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scripttest {
namespace {

const char* const Sys = "ZododuVudizu";

class SystemLibrary : public RunTest {
protected:
    // The text of expression's value.
    std::string ValueOf(const std::string& expression)
    {
        if (!Compile(Sys, "var r: Variant; begin r := " + expression + " end."))
            return "!" + script->ErrorText();
        try {
            script->Execute();
        } catch (const rtl::Exception& error) {
            return std::string("!") + error.ClassName() + ": " + error.Message();
        }
        return rtl::VarToStr(Value("r"));
    }

    struct Row {
        const char* expression;
        const char* expected;
    };
    void ExpectValues(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
            EXPECT_EQ(ValueOf(row.expression), row.expected) << row.expression;
    }
};

TEST_F(SystemLibrary, NumbersAndTexts)
{
    ExpectValues({
        {"Round(2.5)", "2"},
        {"Round(3.5)", "4"},
        {"Round(-2.5)", "-2"},
        {"Trunc(-1.7)", "-1"},
        {"Int(-1.7)", "-1"},
        {"Abs(-3)", "3"},
        {"Sqrt(16)", "4"},
        {"Length('abc')", "3"},
        {"Length(VarArrayCreate([0, 4], varVariant))", "5"},
        {"NameCase('RED apple tree')", "Red Apple Tree"},
        {"CompareText('abc', 'ABC')", "0"},
        {"CompareText('a', 'b')", "-1"},
        {"CompareText('b', 'a')", "1"},
        {"Copy('abcdef', 2, 3)", "bcd"},
        {"Copy('abc', 3, 100)", "c"},
        {"Copy('abc', 9, 1)", ""},
        {"Pos('c', 'abc')", "3"},
        {"Pos('x', 'abc')", "0"},
        {"Uppercase('aBc')", "ABC"},
        {"Lowercase('aBc')", "abc"},
        {"Trim('  a b  ')", "a b"},
        {"Chr(65) + Chr(321)", "AA"},
        {"Ord('A')", "65"},
        {"IntToStr(-42)", "-42"},
        {"StrToInt('42') + 1", "43"},
        {"ValidInt('12a')", "False"},
        {"ValidInt('12')", "True"},
        {"VarType(1)", "3"},
        {"VarType('a')", "256"},
        {"Format('%d-%s', [5, 'x'])", "5-x"},
        {"FormatMaskText('>LL-00;0;_', 'ab12')", "AB-12"},
        {"FormatMaskText('!000;0;_', '7')", "  7"},
        {"FormatMaskText('00-00;1;_', '12-34')", "12-34"},
    });
}

TEST_F(SystemLibrary, DatesAndTimes)
{
    ExpectValues({
        {"DayOfWeek(EncodeDate(2008, 2, 29))", "6"},
        {"DaysInMonth(2000, 2)", "29"},
        {"DaysInMonth(1900, 2)", "28"},
        {"DaysInMonth(2001, 12)", "31"},
        {"IsLeapYear(2000)", "True"},
        {"IsLeapYear(1900)", "False"},
        {"Round(Frac(EncodeTime(12, 0, 0, 0)) * 24)", "12"},
        // The first and last days of the calendar; a value outside it is no date, not a plausible text.
        {"FormatDateTime('yyyy-mm-dd hh:nn', -693593.5)", "0001-01-01 12:00"},
        {"FormatDateTime('yyyy-mm-dd hh:nn', 2958465.5)", "9999-12-31 12:00"},
        {"FormatDateTime('yyyy-mm-dd', 1e10)", "!EConvertError: '10000000000' is not a valid date and time"},
        {"DateToStr(3e6)", "!EConvertError: '3000000' is not a valid date and time"},
        {"DayOfWeek(1e300)", "!EConvertError: '1E300' is not a valid date and time"},
        {"TimeToStr(-1e9)", "!EConvertError: '-1000000000' is not a valid date and time"},
    });
    // 2001-02-03 10:20:30.040 written back through the by-reference parameters.
    ExpectRuns(Sys, {
        {"var y, m, d, r: Integer; begin DecodeDate(EncodeDate(2001, 2, 3), y, m, d); r := y * 10000 + m * 100 + d end.",
         "r", "20010203"},
        {"var h, m, s, ms, r: Integer; begin DecodeTime(EncodeTime(10, 20, 30, 40), h, m, s, ms); "
         "r := ((h * 100 + m) * 100 + s) * 1000 + ms end.", "r", "102030040"},
    });
}

TEST_F(SystemLibrary, TheClockIsTheProgramClock)
{
    const double moment = rtl::EncodeDate(2020, 5, 17) + rtl::EncodeTime(8, 30, 0, 0);
    rtl::VirtualClock clock(moment);
    rtl::Clock* previous = rtl::SetClock(&clock);
    EXPECT_EQ(ValueOf("Now = EncodeDate(2020, 5, 17) + EncodeTime(8, 30, 0, 0)"), "True");
    EXPECT_EQ(ValueOf("Date = EncodeDate(2020, 5, 17)"), "True");
    EXPECT_EQ(ValueOf("Round(Time * 24 * 60)"), "510");
    rtl::SetClock(previous);
}

TEST_F(SystemLibrary, RoutinesWriteBackTheirVariables)
{
    ExpectRuns(Sys, {
        {"var i: Integer; begin i := 1; Inc(i); Inc(i, 5); Dec(i, 2) end.", "i", "5"},
        {"var s: String; begin s := 'abcd'; Delete(s, 2, 2) end.", "s", "ad"},
        {"var s: String; begin s := 'abcd'; DeleteStr(s, 4, 9) end.", "s", "abc"},
        {"var s: String; begin s := 'abc'; Insert('XY', s, 2) end.", "s", "aXYbc"},
        // Positions outside the text: nothing goes, or the piece goes at the nearer end.
        {"var s: String; begin s := 'abcd'; Delete(s, 0, 2); Delete(s, 5, 1); Delete(s, 2, -1) end.", "s", "abcd"},
        {"var s: String; begin s := 'abc'; Insert('<', s, -5); Insert('>', s, 99); Insert('', s, 2) end.", "s", "<abc>"},
        {"var s: String; begin s := ''; Insert('x', s, 1); Delete(s, 1, 1) end.", "s", ""},
        // The text changed is also the piece put in; a call that raises leaves its variable as it was.
        {"var s: String; begin s := 'abc'; Insert(s, s, 2) end.", "s", "aabcbc"},
        {"var s, r: String; q: Variant; begin s := 'abc'; q := 'q'; try Insert('x', s, q) except r := 'raised ' end; "
         "try Delete(s, q, 1) except r := r + 'twice ' end; r := r + s end.",
         "r", "raised twice abc"},
        {"var s: String; begin s := 'abcd'; SetLength(s, 2) end.", "s", "ab"},
        {"var v: Variant; r: Integer; begin v := VarArrayCreate([1, 2], varVariant); SetLength(v, 5); r := Length(v) end.",
         "r", "5"},
    });
}

// A text reaches a host function as the caller holds it, without a copy however long: from a text
// variable, a Variant, a procedure's parameter and a constant alike; a routine that changes its var
// argument leaves the texts that shared it as they were.
TEST_F(SystemLibrary, TextsReachHostFunctionsWithoutACopy)
{
    struct Host {
        // Where the characters were: the caller's text lives throughout, so no copy can be at its place.
        std::vector<std::uintptr_t> seen;
        rtl::Variant See(const script::TscInstance&, const classes::TClassInfo*, const std::string&, rtl::Variant& params)
        {
            const rtl::Variant text = params.GetElement({0});
            seen.push_back(std::uintptr_t(text.TextView().data()));
            return rtl::Variant(std::int32_t(text.TextView().size()));
        }
    } host;
    script->AddMethod("function See(s: String): Integer", script::TscMethodHandler::Of<&Host::See>(&host));
    script->Lines().SetText("var s, t: String; v: Variant; i, r: Integer; "
                            "function F(p: String): Integer; begin Result := See(p) end; "
                            "begin s := 'abc'; for i := 1 to 12 do s := s + s; v := s; "
                            "r := See(s) + See(v) + F(s) + Length(s); t := s; Insert('x', t, 2) end.");
    ASSERT_TRUE(script->Compile()) << script->ErrorText();
    script->Execute();
    // The characters where the variable holds them.
    const std::string_view text = script->Find("s")->PlainValue()->TextView();
    EXPECT_EQ(text.size(), 3u << 12);
    EXPECT_TRUE(text.starts_with("abcabc"));
    EXPECT_EQ(host.seen, std::vector<std::uintptr_t>(3, std::uintptr_t(text.data())));
    EXPECT_EQ(rtl::VarToStr(Value("r")), std::to_string(4 * (3 << 12)));
    EXPECT_EQ(Value("t").ToString(), "ax" + std::string(text.substr(1)));
}

// Insert and Delete change a text its variable alone holds where it lies: a script whose values fill
// most of the budget still appends to its longest text and cuts it again, where a second copy of that
// text would pass the budget. A variable of each kind holds the text: a String, a Variant, a
// procedure's local and a procedure's parameter.
TEST_F(SystemLibrary, InsertAndDeleteChangeALongTextWhereItLies)
{
    const std::string fill = "SetLength(a, 50000000); SetLength(b, 50000000); SetLength(c, 50000000); "
                             "SetLength(s, 64000000); ";
    const std::string change = "Insert('x', s, Length(s) + 1); r := Copy(s, Length(s) - 1, 2); "
                               "Delete(s, Length(s), 1); Delete(s, Length(s), 1); r := r + IntToStr(Length(s)); ";
    ExpectRuns(Sys, {
        {"var a, b, c, s, r: String; begin " + fill + change + "end.", "r", " x63999999"},
        {"var a, b, c, r: String; s: Variant; begin s := ''; " + fill + change + "end.", "r", " x63999999"},
        {"var a, b, c, r: String; procedure P; var s: String; begin " + fill + change + "end; begin P end.", "r",
         " x63999999"},
        {"var a, b, c, r: String; procedure P(s: String); begin " + fill + change + "end; begin P('') end.", "r",
         " x63999999"},
    });
}

// A host function that walks a long text looks for a stop as statements do: the line handler hears it
// while it works, and a Cancel taken there (a stop the handler asks for) ends the call at that look and
// the run with it.
TEST_F(SystemLibrary, AHostFunctionWalkingALongTextStopsWhereTheCancelIsTaken)
{
    struct Canceller {
        int looks = 0;
        void Line(script::TscScript* sender, const std::string&, const std::string& place)
        {
            // A statement tells its place; a host function at work tells none.
            if (!place.empty())
                return;
            ++looks;
            while (sender->ParentScript())
                sender = sender->ParentScript();
            sender->Terminate();
        }
    };
    struct Walk {
        const char* text;   // what s holds: eight million characters
        const char* call;
    };
    const char* const blanks = "SetLength(s, 8000000)";
    // Days and blanks by turns: every other character of the picture is a field.
    const char* const days = "s := 'd '; for i := 1 to 22 do s := s + s";
    // A number far past any integer's digits: the conversion reads twenty, and quotes the whole text.
    const char* const digits = "s := '1'; for i := 1 to 23 do s := s + s";
    const Walk walks[] = {
        {blanks, "Copy(s, 1, 8000000)"},         {blanks, "UpperCase(s)"},
        {blanks, "LowerCase(s)"},                {blanks, "NameCase(s)"},
        {blanks, "FormatFloat(s + '0', 1.5)"},   {days, "FormatDateTime(s, 1.5)"},
        {blanks, "FormatMaskText(s + ';1;_', '')"},
        // A run of one character that is no field, a picture without one for Format.
        {blanks, "FormatDateTime(s, 1.5)"},      {blanks, "Format(s, [1])"},
        {blanks, "IntToStr(StrToInt(s))"},       {blanks, "FloatToStr(StrToFloat(s))"},
        {digits, "IntToStr(StrToInt64(s))"},     {blanks, "VarToStr(CreateOleObject(s))"},
        // SetLength from one character: stopped, r keeps it.
        {blanks, "'x'; SetLength(r, 16000000)"},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.call);
        ASSERT_TRUE(Compile(Sys, std::string("var s, r: String; i: Integer; begin ") + walk.text +
                                     "; r := 'before'; r := " + walk.call + "; r := 'after' end."))
            << script->ErrorText();
        Canceller canceller;
        script->SetOnRunLine(script::TscRunLineEvent::Of<&Canceller::Line>(&canceller));
        script->Execute();
        script->SetOnRunLine(nullptr);
        EXPECT_EQ(canceller.looks, 1);
        EXPECT_NE(Value("r").ToString(), "after");
        EXPECT_FALSE(script->TerminateRequested());
    }
}

// VarToStr of a text is that text, shared rather than copied: a script turning a long text to text again
// and again waits for no copy and holds no second one in its budget (256 MiB, seven of 40 MiB past it).
TEST_F(SystemLibrary, VarToStrOfATextSharesIt)
{
    ExpectRuns(Sys, {
        {"var s, r: String; a: array[0..6] of String; i: Integer; begin SetLength(s, 40000000); "
         "for i := 0 to 6 do a[i] := VarToStr(s); r := IntToStr(Length(a[6])) end.",
         "r", "40000000"},
    });
}

TEST_F(SystemLibrary, ArithmeticFaultsAreErrorsNotNumbers)
{
    ExpectValues({
        {"Sqrt(-1)", "!EInvalidOp: Invalid floating point operation"},
        {"Ln(-1)", "!EInvalidOp: Invalid floating point operation"},
        {"Ln(0)", "!EInvalidOp: Invalid floating point operation"},
        {"Exp(1000)", "!EOverflow: Floating point overflow"},
        {"Round(1e300)", "!EInvalidOp: Invalid floating point operation"},
        {"Trunc(-1e300)", "!EInvalidOp: Invalid floating point operation"},
        {"VarArrayCreate([0, 1, 2], varVariant)", "!EVariantError: Variant array bounds error"},
        {"VarArrayCreate([5, 1], varVariant)", "!EVariantError: Variant array bounds error"},
        {"VarArrayCreate([0, 20000000], varVariant)", "!EOutOfMemory: Out of memory"},
        {"StrToInt('q1')", "!EConvertError: 'q1' is not a valid integer value"},
    });
    ExpectRuns(Sys, {
        {"var s: String; r: String; begin s := 'a'; try SetLength(s, 2000000000) except r := ExceptionMessage end end.",
         "r", "Out of memory"},
    });
}

TEST_F(SystemLibrary, NoValueAScriptMakesPassesSixtyFourMebibytes)
{
    // 4,194,304 Variants fill 64 MiB; a field is at most 1 MiB wide, and a wider one is refused.
    ExpectValues({
        {"VarArrayCreate([0, 4194304], varVariant)", "!EOutOfMemory: Out of memory"},
        {"Length(Format('%*d', [1048576, 1]))", "1048576"},
        {"Format('%*d', [2000000000, 1])", "!EConvertError: Format '%*d' invalid or incompatible with argument"},
        {"Format('%2000000000d', [1])", "!EConvertError: Format '%2000000000d' invalid or incompatible with argument"},
    });
    const std::string caught = " except r := ExceptionMessage end end.";
    ExpectRuns(Sys, {
        {"var t, r: String; begin try SetLength(t, 1000000001)" + caught, "r", "Out of memory"},
        {"var a: Variant; r: String; begin a := VarArrayCreate([0, 1], varVariant); try SetLength(a, 5000000)" + caught,
         "r", "Out of memory"},
        {"var f, t, r: String; i: Integer; begin f := ''; for i := 1 to 70 do f := f + '%0:1000000d'; "
         "try t := Format(f, [1])" + caught,
         "r", "Out of memory"},
        // A text of 34,000,000 characters is within the limit, twice that is not, however it is joined;
        // a refused join leaves its target as it was.
        {"var s, t, r: String; v: Variant; begin SetLength(s, 34000000); r := ''; "
         "try s := s + s except r := r + ExceptionMessage + ';' end; "
         "try t := s + 'x' + s except r := r + ExceptionMessage + ';' end; "
         "t := s; try Insert(s, t, 1) except r := r + ExceptionMessage + ';' end; "
         "v := s; try v := v + v except r := r + ExceptionMessage + ';' end; "
         "r := r + IntToStr(Length(s)) + ',' + IntToStr(Length(t)) + ',' + IntToStr(Length(v)) end.",
         "r", "Out of memory;Out of memory;Out of memory;Out of memory;34000000,34000000,34000000"},
    });
    ExpectCompileErrors(Sys, {{"var a: array[0..4999999] of Integer; begin end.", "Out of memory at 1:14"}});
}

TEST_F(SystemLibrary, ShowMessageAsksTheDialogService)
{
    win::ScriptedDialogs dialogs;
    dialogs.Answer(win::IDOK);
    win::ScopedDialogService service(dialogs);
    ASSERT_TRUE(Compile(Sys, "begin ShowMessage(6 * 7) end."));
    script->Execute();
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, "42");
}

TEST_F(SystemLibrary, RandomStaysBelowOne)
{
    ASSERT_TRUE(Compile(Sys, "var i, r: Integer; x: Extended; begin Randomize; r := 0; for i := 1 to 1000 do "
                             "begin x := Random; if (x >= 0) and (x < 1) then r := r + 1 end end."));
    script->Execute();
    EXPECT_EQ(Value("r").ToInteger(), 1000);
}

}  // namespace
}  // namespace scripttest

// Long texts and deep arrays in scripts, beside python3 doing the same in the same run:
// - 10,000 appends by Insert at the end of a 40 MB text, then 10,000 Deletes of its last character,
//   beside a bytearray's slice insertion at its end and deletion of its last byte (target: at most 2
//   times python3);
// - for every host function of the binding modules, the longest wait between two looks at the user's
//   Cancel (the line handler's calls) while it works, on a text of 32 MiB where it takes one (target:
//   0.2 s of processor time), beside the processor time of the whole statement, which is what a Cancel
//   waited for when only statements looked;
// - a nest of Variant arrays 100,000 levels deep built as a script builds it (each level a new array of
//   one element holding the nest so far) and freed, beside python3's nested lists (target: under a
//   second).
// Ours: compiled once, the run timed, best of five; python3 times itself inside the interpreter.

#include "platform/rtl/Collation.h"
#include "platform/services/DialogService.h"
#include "report/script/Script.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_imembers.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 5;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double WallSeconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The seconds python3 prints for the body, best of Runs, or negative when it cannot run.
double Python(const std::string& setup, const std::string& body)
{
    const std::string program = "import time\nbest = 1e9\nfor _ in range(" + std::to_string(Runs) + "):\n" + setup +
                                "    start = time.perf_counter()\n" + body +
                                "    best = min(best, time.perf_counter() - start)\nprint(best)\n";
    const std::string file = "/tmp/script-text-bench.py";
    if (FILE* out = std::fopen(file.c_str(), "w")) {
        std::fputs(program.c_str(), out);
        std::fclose(out);
    } else {
        return -1;
    }
    FILE* pipe = popen(("/usr/bin/python3 " + file).c_str(), "r");
    if (!pipe)
        return -1;
    double seconds = -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1)
        seconds = -1;
    pclose(pipe);
    return seconds;
}

std::unique_ptr<script::TscScript> Compiled(const std::string& text)
{
    auto program = std::make_unique<script::TscScript>(nullptr);
    program->AddRTTI();
    program->SetSyntaxType("ZododuVudizu");
    program->Lines().SetText(text);
    if (!program->Compile()) {
        std::fprintf(stderr, "does not compile: %s at %s\n", program->ErrorText().c_str(), program->ErrorPlace().c_str());
        return nullptr;
    }
    return program;
}

// The best wall seconds of calling procedure after calling prepare, untimed, each run.
double TimeCall(script::TscScript& program, const char* prepare, const char* procedure)
{
    double best = 1e9;
    for (int run = 0; run < Runs; ++run) {
        program.CallFunction(prepare, rtl::Variant::Null());
        best = std::min(best, WallSeconds([&] { program.CallFunction(procedure, rtl::Variant::Null()); }));
    }
    return best;
}

void PrintLine(const char* name, double ours, const char* referenceName, double reference, const char* target)
{
    std::printf("%-40s %9.4f s | %-36s %9.4f s | ratio %7.2f | target %s\n", name, ours, referenceName, reference,
                reference > 0 ? ours / reference : 0.0, target);
}

void Appends()
{
    auto program = Compiled("var s: String; "
                            "procedure Make; begin s := ''; SetLength(s, 40000000) end; "
                            "procedure Append; var i: Integer; begin for i := 1 to 10000 do Insert('x', s, Length(s) + 1) end; "
                            "procedure Cut; var i: Integer; begin for i := 1 to 10000 do Delete(s, Length(s), 1) end; "
                            "procedure MakeLong; begin Make; Append end; begin end.");
    if (!program)
        return;
    const double appends = TimeCall(*program, "Make", "Append");
    const double cuts = TimeCall(*program, "MakeLong", "Cut");
    const std::string setup = "    b = bytearray(40000000)\n";
    const double pythonAppends = Python(setup, "    for i in range(10000):\n        b[len(b):len(b)] = b'x'\n");
    const double pythonCuts = Python(setup + "    b[len(b):len(b)] = bytes(10000)\n",
                                     "    for i in range(10000):\n        del b[len(b) - 1]\n");
    PrintLine("10,000 Inserts at the end of 40 MB", appends, "python3 bytearray slice insertions", pythonAppends,
              "ratio <= 2");
    PrintLine("10,000 Deletes of the last of 40 MB", cuts, "python3 bytearray deletions", pythonCuts, "ratio <= 2");
}

// The line handler's calls, timed on the thread's processor clock.
struct Gaps {
    double last = 0;
    double longest = 0;
    void Line(script::TscScript*, const std::string&, const std::string&)
    {
        const double now = ThreadSeconds();
        longest = std::max(longest, now - last);
        last = now;
    }
};

// A statement for each host function a script has without a host's own (the system module's and the dialogs'):
// with a text of 32 MiB (s: blanks, t: s and
// an x, p: s with a digit last, d: 32 MiB of digits) where it takes one, with small arguments where
// it takes none, the work it does then being its whole wait.
struct Walk {
    const char* function;
    const char* statement;
    // Why the wait may pass the target, when it may.
    const char* reason = nullptr;
};

// The dialogs' functions wait for the user in a window of their own, whose Cancel is the window's: what
// is timed is the texts copied into it (here also into the answering service's record of it).
constexpr const char* Window = "a window the user answers: the wait is its texts copied into it";

const Walk Walks[] = {
    {"IntToStr", "r := IntToStr(2147483647)"},
    {"FloatToStr", "r := FloatToStr(1.5)"},
    {"DateToStr", "r := DateToStr(1.5)"},
    {"TimeToStr", "r := TimeToStr(1.5)"},
    {"DateTimeToStr", "r := DateTimeToStr(1.5)"},
    {"VarToStr", "r := VarToStr(s)"},
    {"StrToInt", "try i := StrToInt(s) except end"},
    {"StrToInt64", "try i := StrToInt64(d) except end"},
    {"StrToFloat", "try x := StrToFloat(s) except end"},
    {"StrToDate", "try x := StrToDate(s) except end"},
    {"StrToTime", "try x := StrToTime(s) except end"},
    {"StrToDateTime", "try x := StrToDateTime(s) except end"},
    {"Format", "r := Format(s, [1])"},
    {"FormatFloat", "r := FormatFloat(p, 1.5)"},
    {"FormatDateTime", "r := FormatDateTime(s, 1.5)"},
    {"FormatMaskText", "r := FormatMaskText(s, '')"},
    {"EncodeDate", "x := EncodeDate(2024, 2, 29)"},
    {"DecodeDate", "DecodeDate(1.5, i, j, k)"},
    {"EncodeTime", "x := EncodeTime(23, 59, 59, 999)"},
    {"DecodeTime", "DecodeTime(1.5, i, j, k, l)"},
    {"Date", "x := Date"},
    {"Time", "x := Time"},
    {"Now", "x := Now"},
    {"DayOfWeek", "i := DayOfWeek(1.5)"},
    {"IsLeapYear", "f := IsLeapYear(2024)"},
    {"DaysInMonth", "i := DaysInMonth(2024, 2)"},
    {"Length", "i := Length(s)"},
    {"Copy", "r := Copy(s, 1, 33554432)"},
    {"Pos", "i := Pos('x', s)"},
    {"Delete", "Delete(big, 1, 1)"},
    {"DeleteStr", "DeleteStr(big, 1, 1)"},
    {"Insert", "Insert('x', big, 1)"},
    {"Uppercase", "r := UpperCase(s)"},
    {"Lowercase", "r := LowerCase(s)"},
    {"Trim", "r := Trim(s)"},
    {"NameCase", "r := NameCase(s)"},
    {"CompareText", "i := CompareText(s, t)"},
    {"Chr", "r := Chr(65)"},
    {"Ord", "i := Ord(s)"},
    {"SetLength", "r := ''; SetLength(r, 33554432)"},
    {"Round", "i := Round(1.5)"},
    {"Trunc", "i := Trunc(1.5)"},
    {"Int", "i := Int(1.5)"},
    {"Frac", "x := Frac(1.5)"},
    {"Sqrt", "x := Sqrt(2)"},
    {"Abs", "x := Abs(-2)"},
    {"Sin", "x := Sin(2)"},
    {"Cos", "x := Cos(2)"},
    {"ArcTan", "x := ArcTan(2)"},
    {"Tan", "x := Tan(2)"},
    {"Exp", "x := Exp(2)"},
    {"Ln", "x := Ln(2)"},
    {"Pi", "x := Pi"},
    {"Inc", "Inc(i)"},
    {"Dec", "Dec(i)"},
    {"RaiseException", "try RaiseException(s) except r := ExceptionMessage end"},
    {"ShowMessage", "ShowMessage(s)", Window},
    {"Randomize", "Randomize"},
    {"Random", "x := Random"},
    {"ValidInt", "f := ValidInt(s)"},
    {"ValidFloat", "f := ValidFloat(s)"},
    {"ValidDate", "f := ValidDate(s)"},
    {"CreateOleObject", "try v := CreateOleObject(s) except end"},
    {"VarArrayCreate", "v := VarArrayCreate([0, 2000000], varVariant)"},
    {"VarType", "i := VarType(s)"},
    {"MessageDlg", "i := MessageDlg(s, mtInformation, [mbOK], 0)", Window},
    {"InputBox", "r := InputBox(s, s, s)", Window},
    {"InputQuery", "r := s; f := InputQuery(s, s, r)", Window},
};

// The host functions the binding modules add to a script, by name.
std::vector<std::string> HostFunctions(const script::TscScript& program)
{
    std::vector<std::string> names;
    for (int i = 0; i < program.Count(); ++i) {
        auto* function = dynamic_cast<const script::TscMethodHelper*>(program.Items(i));
        if (function && function->OwnerTag() == script::ModuleOwnerTag && !function->Name().starts_with("__"))
            names.push_back(function->Name());
    }
    return names;
}

void CancelGaps()
{
    // The dialogs' windows are answered at once.
    win::ScriptedDialogs dialogs;
    const win::ScopedDialogService service(dialogs);
    std::printf("\n%-40s %12s | %-22s | %s\n", "longest wait for a Cancel", "processor s", "whole statement",
                "target 0.2 s");
    std::vector<std::string> measured;
    for (const Walk& walk : Walks) {
        measured.push_back(walk.function);
        dialogs.Answer(win::IDOK);
        auto program = Compiled(std::string("var s, t, p, d, r, big: String; i, j, k, l: Integer; x: Extended; "
                                            "f: Boolean; v: Variant; "
                                            "procedure Make; begin SetLength(s, 33554432); t := s + 'x'; "
                                            "p := Copy(s, 1, 33554431) + '0'; d := '1'; for i := 1 to 25 do d := d + d; "
                                            "SetLength(big, 40000000) end; "
                                            "procedure Walk; begin ") +
                                walk.statement + " end; begin end.");
        if (!program)
            continue;
        program->CallFunction("Make", rtl::Variant::Null());
        Gaps gaps;
        program->SetOnRunLine(script::TscRunLineEvent::Of<&Gaps::Line>(&gaps));
        const double start = ThreadSeconds();
        gaps.last = start;
        try {
            program->CallFunction("Walk", rtl::Variant::Null());
        } catch (const rtl::Exception& error) {
            std::printf("%-40s raised %s\n", walk.function, error.Message().substr(0, 60).c_str());
            continue;
        }
        const double whole = ThreadSeconds() - start;
        gaps.Line(nullptr, std::string(), std::string());
        std::printf("%-40s %12.4f | %20.4f s | %s%s\n", walk.function, gaps.longest, whole,
                    gaps.longest <= 0.2 ? "within" : "PAST", gaps.longest > 0.2 && walk.reason ? (std::string(": ") + walk.reason).c_str() : "");
    }
    auto program = Compiled("begin end.");
    if (!program)
        return;
    for (const std::string& name : HostFunctions(*program))
        if (std::none_of(measured.begin(), measured.end(),
                         [&name](const std::string& walked) { return rtl::SameText(walked, name); }))
            std::printf("%-40s not measured: no statement here calls it\n", name.c_str());
}

void Nests()
{
    auto program = Compiled("var v, w, u: Variant; "
                            "procedure Build; var i: Integer; begin v := VarArrayCreate([0, 0], varVariant); "
                            "for i := 1 to 100000 do begin w := VarArrayCreate([0, 0], varVariant); w[0] := v; v := w end; "
                            "u := v end; "
                            "procedure Drop; begin v := Null; w := Null; u := Null end; "
                            "procedure Both; begin Build; Drop end; begin end.");
    if (!program)
        return;
    const double ours = TimeCall(*program, "Drop", "Both");
    const double python = Python("    pass\n",
                                 "    v = [None]\n    for i in range(100000):\n        w = [None]\n        w[0] = v\n"
                                 "        v = w\n    u = v\n    v = w = u = None\n");
    std::printf("\n");
    PrintLine("nest of 100,000 arrays built and freed", ours, "python3 nested lists", python, "under 1 s");
}

}  // namespace

int main()
{
    script::initialize();
    Appends();
    CancelGaps();
    Nests();
    return 0;
}

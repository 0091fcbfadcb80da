// Long texts and deep arrays in scripts, beside python3 doing the same in the same run:
// - 10,000 appends by Insert at the end of a 40 MB text, then 10,000 Deletes of its last character,
//   beside a bytearray's slice insertion at its end and deletion of its last byte (target: at most 2
//   times python3);
// - the longest wait between two looks at the user's Cancel (the line handler's calls) while a host
//   function walks a text of 32 MiB (target: 0.2 s of processor time), beside the processor time of the
//   whole statement, which is what a Cancel waited for when only statements looked;
// - a nest of Variant arrays 100,000 levels deep built as a script builds it (each level a new array of
//   one element holding the nest so far) and freed, beside python3's nested lists (target: under a
//   second).
// Ours: compiled once, the run timed, best of five; python3 times itself inside the interpreter.

#include "report/script/Script.h"
#include "report/script/sc_iinterpreter.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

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

void CancelGaps()
{
    struct Walk {
        const char* name;
        const char* statement;
    };
    // s holds 32 MiB of spaces and p the same with a digit; t a copy of s.
    const Walk walks[] = {
        {"Insert and Delete at the start of 40 MB",
         "for i := 1 to 20 do begin Insert('x', big, 1); Delete(big, 1, 1) end"},
        {"Copy of 32 MiB", "r := Copy(s, 1, 33554432)"},
        {"UpperCase of 32 MiB", "r := UpperCase(s)"},
        {"LowerCase of 32 MiB", "r := LowerCase(s)"},
        {"NameCase of 32 MiB", "r := NameCase(s)"},
        {"Trim of 32 MiB", "r := Trim(s)"},
        {"Pos in 32 MiB", "i := Pos('x', s)"},
        {"CompareText of 32 MiB", "i := CompareText(s, t)"},
        {"FormatFloat, 32 MiB pattern", "r := FormatFloat(p, 1.5)"},
        {"FormatDateTime, 32 MiB pattern", "r := FormatDateTime(s, 1.5)"},
        {"Format, 32 MiB pattern", "r := Format(s, [1])"},
        {"FormatMaskText, 32 MiB mask", "r := FormatMaskText(s, '')"},
        {"StrToFloat of 32 MiB", "try x := StrToFloat(s) except end"},
        {"SetLength to 32 MiB", "r := ''; SetLength(r, 33554432)"},
    };
    std::printf("\n%-40s %12s | %-22s | %s\n", "longest wait for a Cancel", "processor s", "whole statement",
                "target 0.2 s");
    for (const Walk& walk : walks) {
        auto program = Compiled(std::string("var s, t, p, r, big: String; i: Integer; x: Extended; "
                                            "procedure Make; begin SetLength(s, 33554432); t := s + 'x'; "
                                            "p := Copy(s, 1, 33554431) + '0'; SetLength(big, 40000000) end; "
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
            std::printf("%-40s raised %s\n", walk.name, error.Message().c_str());
            continue;
        }
        const double whole = ThreadSeconds() - start;
        gaps.Line(nullptr, std::string(), std::string());
        std::printf("%-40s %12.4f | %20.4f s | %s\n", walk.name, gaps.longest, whole,
                    gaps.longest <= 0.2 ? "within" : "PAST");
    }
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

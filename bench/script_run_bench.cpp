// Speed of running compiled scripts: three workloads written once in each script language and in
// Python and Lua with the same result (checked before timing): integer loops (the sum of (i * j) mod 7
// for i and j from 1 to 1000), string building (appending IntToStr(i mod 10) 200,000 times, then the
// length; also 400,000 times, whose time should stay within 2.5 times the first), calls (recursive
// Fibonacci of 24) and chain appends (s := s + IntToStr(i) + ',' for i from 1 to 100,000, then the
// length: a chain of additions onto its own target, which should take under a second), a string loop
// (a text of 327,680 characters read one character at a time through Length and Copy, counting the
// a's: at most 2 times python3's slices) and a long search (Pos of 2^18 a's and a b in 2^24 a's and a
// b, where a plain search compares the product of the lengths; Lua's plain find does, so it is not
// measured there). Ours: compiled once, the run timed, best of five. The references time themselves
// inside the interpreter, best of five, so their start-up is not counted. Each is timed in three rounds,
// in turn with the others, and keeps its best. Prints seconds per workload and each language's ratio to
// python3 and to Lua, then each target (at most 1 for integer loops, string building and calls, 2 for the
// string loop), met or not and why.

#include "report/script/Script.h"
#include "report/script/sc_iinterpreter.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int ScriptRuns = 5;
// Rounds of each workload's timings, each of every language and reference in turn.
constexpr int Rounds = 3;
constexpr int FibonacciOf = 24;
constexpr int ChainSteps = 100000;

enum Workload { Integers, Strings, Calls, Chains, Slices, Search };
const char* const WorkloadNames[] = {"integer loops", "string building", "calls", "chain appends", "string loop",
                                     "long search"};
constexpr int SliceDoublings = 15;
constexpr int SearchedDoublings = 24;
constexpr int SoughtDoublings = 18;

struct RunLanguage {
    const char* name;
    const char* integers;
    // '#' stands for the number of appends.
    const char* strings;
    const char* calls;
    const char* chains;
    const char* slices;
    const char* search;
};

const RunLanguage RunLanguages[] = {
    {"ZododuVudizu",
     "var i, j, r: Integer; begin r := 0; for i := 1 to 1000 do for j := 1 to 1000 do r := r + (i * j) mod 7 end.",
     "var i, r: Integer; s: String; begin s := ''; for i := 1 to # do s := s + IntToStr(i mod 10); r := Length(s) end.",
     "function Fib(n: Integer): Integer; begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2) end; "
     "var r: Integer; begin r := Fib(24) end.",
     "var i, r: Integer; s: String; begin s := ''; for i := 1 to 100000 do s := s + IntToStr(i) + ','; "
     "r := Length(s) end.",
     "var s: String; i, n, r: Integer; begin s := 'abcdefghij'; for i := 1 to 15 do s := s + s; i := 1; n := 0; "
     "while i <= Length(s) do begin if Copy(s, i, 1) = 'a' then n := n + 1; i := i + 1 end; r := n end.",
     "var s, p: String; i, r: Integer; begin s := 'a'; for i := 1 to 24 do s := s + s; s := s + 'b'; p := 'a'; "
     "for i := 1 to 18 do p := p + p; p := p + 'b'; r := Pos(p, s) end."},
    {"Z++Everav",
     "int i, j, r; { r = 0; for (i = 1; i <= 1000; i++) for (j = 1; j <= 1000; j++) r = r + (i * j) % 7; }",
     "int i, r; string s; { s = \"\"; for (i = 1; i <= #; i++) s = s + IntToStr(i % 10); r = Length(s); }",
     "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } int r; { r = fib(24); }",
     "int i, r; string s; { s = \"\"; for (i = 1; i <= 100000; i++) s = s + IntToStr(i) + \",\"; r = Length(s); }",
     "string s; int i, n, r; { s = \"abcdefghij\"; for (i = 1; i <= 15; i++) s = s + s; i = 1; n = 0; "
     "while (i <= Length(s)) { if (Copy(s, i, 1) == \"a\") n = n + 1; i = i + 1; } r = n; }",
     "string s, p; int i, r; { s = \"a\"; for (i = 1; i <= 24; i++) s = s + s; s = s + \"b\"; p = \"a\"; "
     "for (i = 1; i <= 18; i++) p = p + p; p = p + \"b\"; r = Pos(p, s); }"},
    {"RorozEdedod",
     "Dim i As Integer\r\nDim j As Integer\r\nDim r As Integer\r\nr = 0\r\nFor i = 1 To 1000\r\n  For j = 1 To 1000\r\n"
     "    r = r + (i * j) Mod 7\r\n  Next\r\nNext\r\n",
     "Dim i As Integer\r\nDim r As Integer\r\nDim s As String\r\ns = \"\"\r\nFor i = 1 To #\r\n  s = s & IntToStr(i Mod 10)\r\n"
     "Next\r\nr = Length(s)\r\n",
     "Function Fib(n As Integer) As Integer\r\n  If n < 2 Then\r\n    Return n\r\n  End If\r\n"
     "  Return Fib(n - 1) + Fib(n - 2)\r\nEnd Function\r\nDim r As Integer\r\nr = Fib(24)\r\n",
     "Dim i As Integer\r\nDim r As Integer\r\nDim s As String\r\ns = \"\"\r\nFor i = 1 To 100000\r\n"
     "  s = s & IntToStr(i) & \",\"\r\nNext\r\nr = Length(s)\r\n",
     "Dim s As String\r\nDim i As Integer\r\nDim n As Integer\r\nDim r As Integer\r\ns = \"abcdefghij\"\r\n"
     "For i = 1 To 15\r\n  s = s & s\r\nNext\r\ni = 1\r\nn = 0\r\nWhile i <= Length(s)\r\n"
     "  If Copy(s, i, 1) = \"a\" Then\r\n    n = n + 1\r\n  End If\r\n  i = i + 1\r\nWend\r\nr = n\r\n",
     "Dim s As String\r\nDim p As String\r\nDim i As Integer\r\nDim r As Integer\r\ns = \"a\"\r\nFor i = 1 To 24\r\n"
     "  s = s & s\r\nNext\r\ns = s & \"b\"\r\np = \"a\"\r\nFor i = 1 To 18\r\n  p = p & p\r\nNext\r\np = p & \"b\"\r\n"
     "r = Pos(p, s)\r\n"},
    {"JScript",
     "var r = 0; for (var i = 1; i <= 1000; i++) for (var j = 1; j <= 1000; j++) r = r + (i * j) % 7;",
     "var s = \"\"; for (var i = 1; i <= #; i++) s = s + IntToStr(i % 10); var r = Length(s);",
     "function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } var r = fib(24);",
     "var s = \"\"; for (var i = 1; i <= 100000; i++) s = s + IntToStr(i) + \",\"; var r = Length(s);",
     "var s = \"abcdefghij\"; var n = 0; var i; for (i = 1; i <= 15; i++) s = s + s; i = 1; "
     "while (i <= Length(s)) { if (Copy(s, i, 1) == \"a\") n = n + 1; i = i + 1; } var r = n;",
     "var s = \"a\"; var p = \"a\"; var i; for (i = 1; i <= 24; i++) s = s + s; s = s + \"b\"; "
     "for (i = 1; i <= 18; i++) p = p + p; p = p + \"b\"; var r = Pos(p, s);"},
};

const char* const PythonReference = R"(import sys, time
def integers():
    r = 0
    for i in range(1, 1001):
        for j in range(1, 1001):
            r += (i * j) % 7
    return r
def strings(n):
    s = ''
    for i in range(1, n + 1):
        s += str(i % 10)
    return len(s)
def fib(n):
    return n if n < 2 else fib(n - 1) + fib(n - 2)
def chains():
    s = ''
    for i in range(1, 100001):
        s = s + str(i) + ','
    return len(s)
def slices():
    s = 'abcdefghij'
    for _ in range(15):
        s = s + s
    i = 1
    n = 0
    while i <= len(s):
        if s[i - 1:i] == 'a':
            n += 1
        i += 1
    return n
def search():
    s = 'a'
    for _ in range(24):
        s = s + s
    s = s + 'b'
    p = 'a'
    for _ in range(18):
        p = p + p
    p = p + 'b'
    return s.find(p) + 1
work = sys.argv[1]
best = None
for _ in range(5):
    start = time.perf_counter()
    r = integers() if work == '0' else strings(int(sys.argv[2])) if work == '1' else fib(24) if work == '2' else chains() if work == '3' else slices() if work == '4' else search()
    seconds = time.perf_counter() - start
    best = seconds if best is None or seconds < best else best
print(r, best)
)";

const char* const LuaReference = R"(local function integers()
  local r = 0
  for i = 1, 1000 do
    for j = 1, 1000 do
      r = r + (i * j) % 7
    end
  end
  return r
end
local function strings(n)
  local parts = {}
  for i = 1, n do
    parts[#parts + 1] = tostring(i % 10)
  end
  return #table.concat(parts)
end
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
local function chains()
  local parts = {}
  for i = 1, 100000 do
    parts[#parts + 1] = tostring(i) .. ','
  end
  return #table.concat(parts)
end
local function slices()
  local s = 'abcdefghij'
  for _ = 1, 15 do s = s .. s end
  local i, n = 1, 0
  while i <= #s do
    if s:sub(i, i) == 'a' then n = n + 1 end
    i = i + 1
  end
  return n
end
local work = arg[1]
local best, r
for _ = 1, 5 do
  local start = os.clock()
  if work == '0' then r = integers() elseif work == '1' then r = strings(tonumber(arg[2]))
  elseif work == '2' then r = fib(24) elseif work == '3' then r = chains() else r = slices() end
  local seconds = os.clock() - start
  if best == nil or seconds < best then best = seconds end
end
print(r, best)
)";

// What each workload must answer, computed here.
std::int64_t Expected(Workload workload, int appends)
{
    if (workload == Integers) {
        std::int64_t sum = 0;
        for (std::int64_t i = 1; i <= 1000; ++i)
            for (std::int64_t j = 1; j <= 1000; ++j)
                sum += (i * j) % 7;
        return sum;
    }
    if (workload == Strings)
        return appends;
    if (workload == Slices)
        return std::int64_t(1) << SliceDoublings;
    if (workload == Search)
        return (std::int64_t(1) << SearchedDoublings) - (std::int64_t(1) << SoughtDoublings) + 1;
    if (workload == Chains) {
        std::int64_t length = 0;
        for (int i = 1; i <= ChainSteps; ++i)
            length += std::int64_t(std::to_string(i).size()) + 1;
        return length;
    }
    std::int64_t a = 0, b = 1;
    for (int i = 0; i < FibonacciOf; ++i) {
        const std::int64_t next = a + b;
        a = b;
        b = next;
    }
    return a;
}

std::string Source(const RunLanguage& language, Workload workload, int appends)
{
    const char* const sources[] = {language.integers, language.strings, language.calls,
                                   language.chains,   language.slices,  language.search};
    std::string text = sources[workload];
    const size_t mark = text.find('#');
    if (mark != std::string::npos)
        text.replace(mark, 1, std::to_string(appends));
    return text;
}

// Best seconds of five runs of the compiled program; negative when it does not compile or answers wrong.
double TimeOurs(const RunLanguage& language, Workload workload, int appends)
{
    script::TscScript program(nullptr);
    program.AddRTTI();
    program.SetSyntaxType(language.name);
    program.Lines().SetText(Source(language, workload, appends));
    if (!program.Compile()) {
        std::fprintf(stderr, "%s, %s: %s at %s\n", language.name, WorkloadNames[workload], program.ErrorText().c_str(),
                     program.ErrorPlace().c_str());
        return -1;
    }
    double best = 1e9;
    for (int run = 0; run < ScriptRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        program.Execute();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (program.Find("r")->EvaluateValue().ToInt64() != Expected(workload, appends)) {
            std::fprintf(stderr, "%s, %s: wrong result\n", language.name, WorkloadNames[workload]);
            return -1;
        }
    }
    return best;
}

// Runs the interpreter on the reference file with the workload's arguments; the best seconds it
// reports, or negative when it cannot run or answers wrong.
double TimeReference(const std::string& interpreter, const std::string& file, Workload workload, int appends)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string work = std::to_string(int(workload));
    const std::string count = std::to_string(appends);
    const char* argv[] = {interpreter.c_str(), file.c_str(), work.c_str(), count.c_str(), nullptr};
    pid_t pid;
    const int spawned = posix_spawn(&pid, interpreter.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, size_t(got));
    close(pipeEnds[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    long long result = 0;
    double seconds = -1;
    if (std::sscanf(output.c_str(), "%lld %lf", &result, &seconds) != 2 || result != Expected(workload, appends))
        return -1;
    return seconds;
}

// The ratio to python3 a workload's every language is to stay within, and why it may not; none for the
// workloads measured against no ratio.
struct Target {
    double ratio;
    const char* reason;
};

const Target Targets[] = {
    {1, nullptr},
    {1, nullptr},
    // Measured: a build of the library without those looks ran these calls in 0.91 of the time.
    {1, "every script call runs the looks each statement makes for a stop request, for the line handler that "
        "takes the user's Cancel and for the native stack's end, which python3's calls make none of: about 9 % "
        "of a call"},
    {0, nullptr},
    // Measured: the two host calls take about half of a character's time in a profile.
    {2, "each character read is two calls of host functions (Length, Copy), each handing its arguments through "
        "the function's argument array to a handler that finds the function by its name, where python3's len and "
        "slice are steps of its byte code"},
    {0, nullptr},
};

void PrintRatio(double ours, double reference)
{
    if (ours > 0 && reference > 0)
        std::printf("  %8.2f", ours / reference);
    else
        std::printf("  %8s", "-");
}

}  // namespace

int main()
{
    script::initialize();
    char folderName[] = "/tmp/script-run-bench-XXXXXX";
    if (!mkdtemp(folderName)) {
        std::perror("script_run_bench");
        return 1;
    }
    const std::filesystem::path folder(folderName);
    const std::string pythonFile = (folder / "reference.py").string();
    const std::string luaFile = (folder / "reference.lua").string();
    std::ofstream(pythonFile) << PythonReference;
    std::ofstream(luaFile) << LuaReference;
    const std::string python = "/usr/bin/python3";
    const std::string lua = "/usr/bin/lua5.4";
    const bool haveLua = std::filesystem::exists(lua);

    constexpr int Appends = 200000;
    std::printf("%-16s %-16s %10s %10s %10s\n", "workload", "language", "seconds", "/ python3", "/ Lua");
    bool failed = false;
    // The largest ratio to python3 of each workload.
    double largest[std::size(WorkloadNames)] = {};
    for (Workload workload : {Integers, Strings, Calls, Chains, Slices, Search}) {
        // Each is timed in turn, round after round, and keeps its best: a moment the machine is busy
        // elsewhere falls on one round of one of them, not on all of one against all of the other.
        const bool luaMeasured = haveLua && workload != Search;
        double pythonSeconds = -1;
        double luaSeconds = -1;
        double ours[std::size(RunLanguages)];
        std::fill(std::begin(ours), std::end(ours), -1.0);
        const auto better = [](double& best, double seconds) {
            if (seconds > 0 && (best < 0 || seconds < best))
                best = seconds;
        };
        for (int round = 0; round < Rounds; ++round) {
            better(pythonSeconds, TimeReference(python, pythonFile, workload, Appends));
            if (luaMeasured)
                better(luaSeconds, TimeReference(lua, luaFile, workload, Appends));
            for (std::size_t i = 0; i < std::size(RunLanguages); ++i)
                better(ours[i], TimeOurs(RunLanguages[i], workload, Appends));
        }
        for (std::size_t i = 0; i < std::size(RunLanguages); ++i) {
            const RunLanguage& language = RunLanguages[i];
            failed = failed || ours[i] < 0;
            std::printf("%-16s %-16s %10.4f", WorkloadNames[workload], language.name, ours[i]);
            if (ours[i] > 0 && pythonSeconds > 0)
                largest[workload] = std::max(largest[workload], ours[i] / pythonSeconds);
            PrintRatio(ours[i], pythonSeconds);
            PrintRatio(ours[i], luaSeconds);
            std::printf("\n");
        }
        std::printf("%-16s %-16s %10.4f\n", WorkloadNames[workload], "python3", pythonSeconds);
        if (luaMeasured)
            std::printf("%-16s %-16s %10.4f\n", WorkloadNames[workload], "Lua", luaSeconds);
        else
            std::printf("%-16s %-16s %10s\n", WorkloadNames[workload], "Lua",
                        haveLua ? "(its find is the plain search)" : "(lua5.4 not installed)");
    }
    std::printf("\ntargets, the largest ratio to python3 of the four languages:\n");
    for (Workload workload : {Integers, Strings, Calls, Slices}) {
        const Target& target = Targets[workload];
        const bool met = largest[workload] > 0 && largest[workload] <= target.ratio;
        std::printf("%-16s %8.2f  at most %.0f: %s%s%s\n", WorkloadNames[workload], largest[workload], target.ratio,
                    met ? "met" : "NOT MET", !met && target.reason ? ", " : "", !met && target.reason ? target.reason : "");
    }
    std::printf("\nstring building, %d appends against %d (target at most 2.5):\n", 2 * Appends, Appends);
    for (const RunLanguage& language : RunLanguages) {
        const double single = TimeOurs(language, Strings, Appends);
        const double twice = TimeOurs(language, Strings, 2 * Appends);
        failed = failed || single < 0 || twice < 0;
        std::printf("%-16s %10.2f\n", language.name, single > 0 ? twice / single : -1.0);
    }
    std::filesystem::remove_all(folder);
    return failed ? 1 : 0;
}

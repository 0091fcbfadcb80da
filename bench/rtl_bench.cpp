// Speed of the runtime beside references measured in the same run (bench/Timing.h): the number
// formatting routines beside snprintf and std::to_chars, Variant arithmetic beside the same loop on
// doubles, sorting a string list beside std::sort with the same collation comparison, and the whole
// process of tools/estimate beside a trivial C++ program, both started by fork and exec.

#include "bench/Timing.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Rtl.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Zero, a negative, decimals that binary cannot hold exactly and exponents from -7 to 23 take the
// routines through short and long texts alike. 1.005 is stored just below its decimal value, so
// rounding to two places is not a plain tie.
const std::vector<double> kValues = {0.0, 1.005, 2.675, -0.285, 1234567.891, 3.14159265358979, 1e-7, 6.02214076e23};

// Runs call over every value; the sizes are summed so that nothing is optimized away.
std::function<void()> OverValues(const std::function<std::size_t(double)>& call)
{
    // The closure takes a copy of call, because the parameter is only a reference and the returned
    // function runs after OverValues has returned.
    return [call] {
        for (double value : kValues)
            bench::Keep(double(call(value)));
    };
}

// Both sides go through OverValues, so the cost of the std::function call and of Keep falls on the
// routine and on its reference alike.
void CompareFormatting(const char* name, const std::function<std::size_t(double)>& call, const char* referenceName,
                       const std::function<std::size_t(double)>& reference)
{
    bench::Comparison figures = bench::Compare(OverValues(call), OverValues(reference));
    // Per call rather than per pass over the values.
    figures.seconds /= double(kValues.size());
    // Both times are divided by the same 8, so a ratio worked out from the whole passes stays
    // right for single calls.
    figures.reference /= double(kValues.size());
    bench::Print(name, referenceName, figures);
}

// snprintf returns the length without the terminating zero, which is the same measure as the
// size() the runtime's strings give.
std::size_t Printed(int length) { return std::size_t(length); }

// A negative precision picks the overload that writes the shortest text that reads back as the
// same double. That overload takes no format, so the format passed along with -1 has no effect.
std::size_t ToChars(double value, std::chars_format format, int precision)
{
    // The longest text asked for is 6.02214076e23 in fixed form with two decimals: 24 digits, the
    // point and 2 more, 27 characters.
    char text[64];
    const auto result = precision < 0 ? std::to_chars(text, text + sizeof text, value)
                                      : std::to_chars(text, text + sizeof text, value, format, precision);
    // to_chars writes no terminating zero; result.ptr is one past the last character. 1234567.891
    // in scientific form with precision 2 gives 1.23e+06, so the length is 8.
    return std::size_t(result.ptr - text);
}

void NumberFormatting()
{
    std::puts("Number formatting, per call (8 values of every size)");
    // The snprintf lambdas write here by reference, which holds because CompareFormatting runs
    // them before it returns. The longest text is 6.02214076e23 in the last format: 4 characters
    // for "42: ", 28 for the number and 5 for " text", 37 in all.
    char text[128];
    CompareFormatting("FloatToStr", [](double v) { return rtl::FloatToStr(v).size(); }, "std::to_chars shortest",
                      [](double v) { return ToChars(v, std::chars_format::general, -1); });
    CompareFormatting("FloatToStrF(fixed, 15, 2)",
                      [](double v) { return rtl::FloatToStrF(v, rtl::FloatFormat::Fixed, 15, 2).size(); },
                      "std::to_chars fixed 2", [](double v) { return ToChars(v, std::chars_format::fixed, 2); });
    CompareFormatting("FloatToStrF(number, 15, 2)",
                      [](double v) { return rtl::FloatToStrF(v, rtl::FloatFormat::Number, 15, 2).size(); },
                      "snprintf(\"%.2f\")", [&](double v) { return Printed(std::snprintf(text, sizeof text, "%.2f", v)); });
    CompareFormatting("FloatToStrF(exponent, 15, 3)",
                      [](double v) { return rtl::FloatToStrF(v, rtl::FloatFormat::Exponent, 15, 3).size(); },
                      "std::to_chars scientific 2",
                      [](double v) { return ToChars(v, std::chars_format::scientific, 2); });
    CompareFormatting("Format(\"%.2f\")", [](double v) { return rtl::Format("%.2f", {v}).size(); },
                      "snprintf(\"%.2f\")", [&](double v) { return Printed(std::snprintf(text, sizeof text, "%.2f", v)); });
    CompareFormatting("Format(\"%d: %10.3n %s\")",
                      [](double v) { return rtl::Format("%d: %10.3n %s", {42, v, "text"}).size(); },
                      "snprintf(\"%d: %10.3f %s\")",
                      [&](double v) { return Printed(std::snprintf(text, sizeof text, "%d: %10.3f %s", 42, v, "text")); });
}

// Both loops and the division in VariantArithmetic use this count, so it can change without making
// the figures per step wrong.
constexpr int kSteps = 100000;

// A running sum of integers and halves with a product and a comparison each step, as a script does.
void VariantLoop()
{
    rtl::Variant sum = 0;
    rtl::Variant half = 0.5;
    for (int k = 0; k < kSteps; ++k) {
        // For k = 10 this is 3 * 0.5 + 10 = 11.5. Each step builds two fresh Variants for the
        // operands, and that cost is part of what is measured.
        rtl::Variant term = rtl::Variant(k % 7) * half + rtl::Variant(k);
        sum = sum + term;
        // The sum ends at 5,000,099,997.5 after 100,000 steps, far below 1e12, so the reset does
        // not run and the step pays for the comparison alone.
        if (sum > rtl::Variant(1e12))
            sum = 0;
    }
    bench::Keep(sum.ToDouble());
}

void DoubleLoop()
{
    // volatile makes the compiler load the factor at each step; as a known constant it could be
    // folded into the loop and make the reference too cheap.
    volatile double half = 0.5;
    double sum = 0;
    for (int k = 0; k < kSteps; ++k) {
        const double term = (k % 7) * half + k;
        sum = sum + term;
        if (sum > 1e12)
            sum = 0;
    }
    bench::Keep(sum);
}

void VariantArithmetic()
{
    std::printf("\nsizeof(rtl::Variant) = %zu bytes\n", sizeof(rtl::Variant));
    bench::Comparison figures = bench::Compare(VariantLoop, DoubleLoop);
    // A step is one product, two additions, one comparison and the assignments, so the printed
    // figure is for that group and not for a single operation.
    figures.seconds /= kSteps;
    figures.reference /= kSteps;
    bench::Print("Variant arithmetic (* + > =), per step", "the same on doubles", figures);
}

// Words of 1 to 12 letters in code page 1252, some capitalised, some accented, some hyphenated.
std::vector<std::string> Words(std::size_t count)
{
    // 26 plain letters and 6 accented ones as single bytes of code page 1252. The sizeof less 1
    // used below leaves out the terminating zero, so the draw is over 32 letters.
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz\xE9\xE8\xE4\xF6\xFC\xDF";
    // The seed is fixed and the standard defines the generator's sequence, so each run sorts the
    // same words.
    std::mt19937 random(12345);
    std::vector<std::string> words;
    words.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string word;
        const int length = 1 + int(random() % 12);
        for (int k = 0; k < length; ++k) {
            const char letter = kLetters[random() % (sizeof kLetters - 1)];
            // The one-in-eight draw comes first in the condition and so is made for every letter.
            // Only a to z are capitalised, by taking 32 off: 'a', 97, becomes 'A', 65. The
            // accented bytes lie outside that range and stay as they are.
            word += random() % 8 == 0 && letter >= 'a' && letter <= 'z' ? char(letter - 32) : letter;
            // A hyphen follows a letter, so a word never starts with one or holds two in a row,
            // but it may end with one and be longer than its letter count.
            if (random() % 40 == 0)
                word += '-';
        }
        words.push_back(std::move(word));
    }
    return words;
}

using bench::Seconds;

void Sorting()
{
    constexpr std::size_t kCount = 1000000;
    const std::vector<std::string> words = Words(kCount);
    std::printf("\nSorting %zu words (code page 1252)\n", kCount);
    for (const bool caseSensitive : {false, true}) {
        // The reference compares with the function that matches the list's case setting, so that
        // both sides sort by the same rule.
        const auto compare = caseSensitive ? rtl::AnsiCompareStr : rtl::AnsiCompareText;
        std::vector<double> ours;
        std::vector<double> theirs;
        std::vector<double> ratios;
        for (int round = 0; round < 5; ++round) {
            rtl::TStringList list;
            list.SetCaseSensitive(caseSensitive);
            list.SetCapacity(int(kCount));
            for (const std::string& word : words)
                list.Add(word);
            // The list is new in each round and filled before the clock starts, so each sort meets
            // the words in their generated order. Sorting one list again would time input already
            // in order.
            ours.push_back(Seconds([&] { list.Sort(); }));
            std::vector<std::string> copy = words;
            theirs.push_back(Seconds([&] {
                std::sort(copy.begin(), copy.end(),
                          [compare](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
            }));
            // The two sorts of a round run one after the other, so a slow spell of the machine
            // tends to touch both. The median of these ratios need not equal the ratio of the two
            // median times.
            ratios.push_back(ours.back() / theirs.back());
        }
        bench::Print(caseSensitive ? "TStringList.Sort, case-sensitive" : "TStringList.Sort",
                     caseSensitive ? "std::sort with AnsiCompareStr" : "std::sort with AnsiCompareText",
                     bench::Comparison{bench::Median(ours), bench::Median(theirs), bench::Median(ratios)});
    }
}

// Starts the program with its output thrown away and waits for it.
void RunProgram(const char* path)
{
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(path, path, static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the output buffers copied from the parent
        // unflushed, which would otherwise print twice, and 127 makes the parent's check below
        // fail.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A program that was killed or returned an error ends the whole bench, since its time would
    // say nothing about a normal run.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not finish well\n", path);
        std::exit(1);
    }
}

void StartUp()
{
    std::puts("\nWhole process, started by fork and exec");
    // The trivial program also pays for fork, exec, loading and the wait, so the difference
    // between the two is the tool's own start-up and work.
    const bench::Comparison figures =
        bench::Compare([] { RunProgram(RIVUVE_ESTIMATE); }, [] { RunProgram(RIVUVE_TRIVIAL_PROGRAM); },
                       bench::Rounds{9, 0.3});
    bench::Print("tools/estimate", "a trivial C++ program", figures);
}

}  // namespace

int main()
{
    rtl::initialize();
    rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    // Words builds its accented letters as bytes of this code page, and the sort comparisons must
    // read them as such. With the locale fixed as well, the machine's own settings do not change
    // the work.
    rtl::SetAnsiCodePage(1252);
    NumberFormatting();
    VariantArithmetic();
    Sorting();
    StartUp();
    rtl::finalize();
    return 0;
}

// The regular-expression engine of the masks beside std::regex (ECMAScript) and, when installed, PCRE2:
// per pattern the compile, a text checked keystroke by keystroke (Advance and AtAcceptState against a
// full match of each prefix, and PCRE2's anchored hard-partial match of it) and a whole-text match. A
// reference that takes longer than its per-row budget for one run, or that PCRE2 stops at its match
// limit, is printed as such instead of a figure; a pattern the engine refuses, with the refusal's message.

#include "bench/Timing.h"
#include "editors/values/clRegExpr.h"

#include "platform/rtl/FormatSettings.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>

#if RIVUVE_BENCH_PCRE2
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#endif

namespace {

struct Row {
    const char* name;
    const char* engine;      // the engine's syntax
    const char* ecmaScript;  // the same by hand
    std::string text;        // typed, and matched whole
};

constexpr double BudgetSeconds = 2.0;

std::unique_ptr<editors::TclRegExpr> Compile(const char* pattern)
{
    auto expression = std::make_unique<editors::TclRegExpr>();
    rtl::TStringStream source(pattern);
    expression->CompileStream(&source);
    return expression;
}

// True when one run of operation stays within the budget.
bool WithinBudget(const std::function<void()>& operation)
{
    const auto start = std::chrono::steady_clock::now();
    operation();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <= BudgetSeconds;
}

void PrintOver(const char* name, const char* reference, const char* why)
{
    std::printf("%-44s %-40s %s\n", name, reference, why);
}

void Compare(const std::string& name, const char* referenceName, const std::function<void()>& ours,
             const std::function<void()>& reference)
{
    if (!WithinBudget(reference)) {
        PrintOver(name.c_str(), referenceName, "over its budget");
        return;
    }
    bench::Print(name.c_str(), referenceName, bench::Compare(ours, reference, bench::Rounds{5, 0.05}));
}

#if RIVUVE_BENCH_PCRE2
class Pcre2 {
public:
    explicit Pcre2(const char* pattern)
    {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset, nullptr);
        data_ = pcre2_match_data_create(4, nullptr);
    }
    ~Pcre2()
    {
        pcre2_match_data_free(data_);
        pcre2_code_free(code_);
    }
    // The result of an anchored match of text's first length bytes.
    int Match(const std::string& text, size_t length, std::uint32_t options) const
    {
        return pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), length, 0, PCRE2_ANCHORED | options, data_, nullptr);
    }

private:
    pcre2_code* code_ = nullptr;
    pcre2_match_data* data_ = nullptr;
};
#endif

void Measure(const Row& row)
{
    // A pattern the engine refuses has no figures: its row says why.
    try {
        Compile(row.engine);
    } catch (const editors::EclRegExprError& refusal) {
        std::printf("%-44s refused: %s\n", row.name, refusal.Message().c_str());
        return;
    }
    Compare(std::string(row.name) + ": compile", "std::regex", [&] { bench::Keep(double(Compile(row.engine)->HasCompiled())); },
            [&] { bench::Keep(double(std::regex(row.ecmaScript).mark_count())); });
#if RIVUVE_BENCH_PCRE2
    Compare(std::string(row.name) + ": compile", "pcre2_compile", [&] { bench::Keep(double(Compile(row.engine)->HasCompiled())); },
            [&] { Pcre2 pcre(row.ecmaScript); });
#endif

    auto expression = Compile(row.engine);
    const std::regex reference(row.ecmaScript);
    const auto typed = [&] {
        expression->Rewind();
        int accepted = 0;
        for (char c : row.text) {
            char fed = c;
            if (expression->Advance(fed))
                accepted += expression->AtAcceptState();
        }
        bench::Keep(accepted);
    };
    Compare(std::string(row.name) + ": typed", "std::regex_match of each prefix", typed, [&] {
        int matched = 0;
        for (size_t length = 1; length <= row.text.size(); ++length)
            matched += std::regex_match(row.text.begin(), row.text.begin() + std::ptrdiff_t(length), reference);
        bench::Keep(matched);
    });
#if RIVUVE_BENCH_PCRE2
    Pcre2 pcre(row.ecmaScript);
    bool limited = false;
    for (size_t length = 1; length <= row.text.size() && !limited; ++length)
        limited = pcre.Match(row.text, length, PCRE2_PARTIAL_HARD) == PCRE2_ERROR_MATCHLIMIT;
    if (limited) {
        PrintOver((std::string(row.name) + ": typed").c_str(), "pcre2 partial", "at PCRE2's match limit");
    } else {
        Compare(std::string(row.name) + ": typed", "pcre2 partial of each prefix", typed, [&] {
            int partial = 0;
            for (size_t length = 1; length <= row.text.size(); ++length)
                partial += pcre.Match(row.text, length, PCRE2_PARTIAL_HARD) >= 0;
            bench::Keep(partial);
        });
    }
#endif

    const auto whole = [&] {
        expression->Rewind();
        std::string accepted;
        expression->AdvanceText(row.text, accepted);
        bench::Keep(double(expression->AtAcceptState()));
    };
    Compare(std::string(row.name) + ": whole text", "std::regex_match", whole,
            [&] { bench::Keep(double(std::regex_match(row.text, reference))); });
#if RIVUVE_BENCH_PCRE2
    if (pcre.Match(row.text, row.text.size(), PCRE2_ENDANCHORED) == PCRE2_ERROR_MATCHLIMIT)
        PrintOver((std::string(row.name) + ": whole text").c_str(), "pcre2_match", "at PCRE2's match limit");
    else
        Compare(std::string(row.name) + ": whole text", "pcre2_match", whole,
                [&] { bench::Keep(double(pcre.Match(row.text, row.text.size(), PCRE2_ENDANCHORED))); });
#endif
}

}  // namespace

int main()
{
    rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    const Row rows[] = {
        {"date mask", "\\d\\d/\\d\\d/\\d\\d\\d\\d", "\\d\\d/\\d\\d/\\d\\d\\d\\d", "12/31/2008"},
        {"passport number", "[A-Z]{2}\\d{6}", "[A-Z]{2}\\d{6}", "AB123456"},
        {"US date-time mask",
         "(((0?[1-9]|1[012])|('Jan'|'Feb'|'Mar'|'Apr'|'May'|'Jun'|'Jul'|'Aug'|'Sep'|'Oct'|'Nov'|'Dec'))/"
         "([012]?[1-9]|[123]0|31)/\\d\\d\\d\\d ' '((0?[1-9]|1[012]):[0-5]?\\d:[0-5]?\\d' '('AM'|'PM')?)?)|"
         "('today'|'yesterday'|'tomorrow'|'now')((\\+|-)\\d(\\d(\\d\\d?)?)?)?",
         "(((0?[1-9]|1[012])|(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec))/"
         "([012]?[1-9]|[123]0|31)/\\d\\d\\d\\d ((0?[1-9]|1[012]):[0-5]?\\d:[0-5]?\\d (AM|PM)?)?)|"
         "(today|yesterday|tomorrow|now)((\\+|-)\\d(\\d(\\d\\d?)?)?)?",
         "12/31/2008 11:59:59 PM"},
        {"signed decimal", "(\\+|-)?\\d+(\\.\\d*)?", "(\\+|-)?\\d+(\\.\\d*)?", "-1234567.891011"},
        {"hostile (a|aa)*c", "(a|aa)*c", "(a|aa)*c", std::string(26, 'a')},
        {"hostile (a?){20}a{20}", "(a?){20}a{20}", "(a?){20}a{20}", std::string(20, 'a')},
    };
    // Many states alive at once, as in the fuzz seed alternatives-then-long-text: each character typed
    // costs the states in the list. The reference is the same language by hand, since a backtracking
    // engine takes exponential time on the alternatives as written. Past the engine's bound of simple
    // states the pattern is refused, which its row prints.
    const std::string manyStates = "(a|a|a|a)+" + std::string(1526, 'a');
    const Row many{"1,530 states alive, 2,570 typed", manyStates.c_str(), "a{1527,}", std::string(2570, 'a')};
    std::printf("regexpr_bench: medians of 5 rounds; references budget %.0f s a run\n", BudgetSeconds);
    for (const Row& row : rows)
        Measure(row);
    Measure(many);
    rtl::SetLocaleSource(nullptr);
    return 0;
}

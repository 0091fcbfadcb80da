// The engine against the standard library's ECMAScript regular expressions: for patterns written in both
// syntaxes, every text of up to five characters over a small alphabet is accepted alike, and a character
// is taken exactly when some short continuation still completes a match.

#include "tests/editors/values/RegExprFixture.h"

#include <functional>
#include <map>
#include <regex>

namespace editorstest {
namespace {

// Each pattern pair is checked in two passes against one Reference, which gives both the accept
// verdict and whether a prefix can still be completed. Explore moves a single expression through
// the tree of texts with Advance and StepBack, descending only below characters that were taken.
// ForEveryText then visits all 1 + 4 + 16 + 64 + 256 + 1024 = 1365 texts, each fed whole to
// AdvanceText after a Rewind.
constexpr std::string_view Alphabet = "ab1-";
constexpr size_t LongestText = 5;
// Must cover the longest remainder a pattern below needs after its first character, or live
// prefixes would look dead: \d\d-\d after "1" still needs three.
constexpr int LongestContinuation = 4;

class Reference {
public:
    explicit Reference(const char* pattern) : regex_(pattern, std::regex::ECMAScript) {}

    bool Matches(const std::string& text) const { return std::regex_match(text, regex_); }
    // Some continuation of at most `more` characters makes text a match.
    bool Viable(const std::string& text, int more = LongestContinuation)
    {
        // The budget belongs in the key because a text not viable with 0 more characters may be
        // with 2. It is always the last character, so digits in the text cannot confuse it.
        const std::string key = text + char('0' + more);
        auto known = viable_.find(key);
        if (known != viable_.end())
            return known->second;
        bool viable = Matches(text);
        for (size_t i = 0; !viable && more > 0 && i < Alphabet.size(); ++i)
            viable = Viable(text + Alphabet[i], more - 1);
        viable_[key] = viable;
        return viable;
    }

private:
    std::regex regex_;
    std::map<std::string, bool> viable_;
};

// Walks every text through Advance and StepBack, depth first.
void Explore(editors::TclRegExpr& expression, Reference& reference, std::string& text, const char* pattern)
{
    EXPECT_EQ(expression.AtAcceptState(), reference.Matches(text)) << pattern << " on \"" << text << "\"";
    if (text.size() == LongestText)
        return;
    for (char c : Alphabet) {
        // Advance takes its character by reference and may rewrite it, so it gets a copy.
        char fed = c;
        const bool taken = expression.Advance(fed);
        EXPECT_EQ(taken, reference.Viable(text + c)) << pattern << " on \"" << text + c << "\"";
        if (!taken)
            continue;
        text.push_back(c);
        Explore(expression, reference, text, pattern);
        text.pop_back();
        // Restores the state for the next sibling; a refused character needs no such undo.
        EXPECT_TRUE(expression.StepBack());
    }
}

void ForEveryText(const std::function<void(const std::string&)>& visit, std::string text = {})
{
    visit(text);
    if (text.size() == LongestText)
        return;
    for (char c : Alphabet)
        ForEveryText(visit, text + c);
}

using RegExprDifferential = RegExprTest;

TEST_F(RegExprDifferential, AcceptsWhatTheStandardLibraryMatches)
{
    // The columns differ where the syntaxes do: \1 repeats the group's pattern here, and a+? makes
    // a+ optional instead of lazy.
    const struct {
        const char* engine;
        const char* ecmaScript;
    } patterns[] = {
        {"a*b", "a*b"},
        {"(ab)+", "(ab)+"},
        {"a|b1", "a|b1"},
        {"\\d\\d-\\d", "\\d\\d-\\d"},
        {"[ab]+-?1", "[ab]+-?1"},
        {"(a?){2,}", "a*"},
        {"(ab){1,2}\\1", "(ab){1,2}ab"},
        {"1(a?)", "1(a?)"},
        {"a{2,3}b?", "a{2,3}b?"},
        {"(a|ab)(-|b)*", "(a|ab)(-|b)*"},
        {"[^a1]+", "[^a1]+"},
        {"\\D\\d?", "\\D\\d?"},
        {".a", ".a"},
        {"a+?", "(a+)?"},
        {"\\w-\\W", "\\w-\\W"},
        {"(a|b)*a(a|b)", "(a|b)*a(a|b)"},
        {"a{0}b", "b"},
        {"(a(b)?)+", "(a(b)?)+"},
        {"[a-b1]{1,2}-", "[a-b1]{1,2}-"},
    };
    for (const auto& pattern : patterns) {
        editors::TclRegExpr expression;
        ASSERT_EQ(Compile(expression, pattern.engine), "") << pattern.engine;
        Reference reference(pattern.ecmaScript);
        std::string text;
        Explore(expression, reference, text, pattern.engine);

        ForEveryText([&](const std::string& typed) {
            expression.Rewind();
            std::string accepted;
            expression.AdvanceText(typed, accepted);
            // AdvanceText skips refused characters: a*b takes "ab" from "a1b" and accepts, though
            // the typed text does not match.
            if (accepted == typed)
                EXPECT_EQ(expression.AtAcceptState(), reference.Matches(typed)) << pattern.engine << " on " << typed;
            else
                EXPECT_FALSE(reference.Matches(typed)) << pattern.engine << " on " << typed;
        });
    }
}

}  // namespace
}  // namespace editorstest

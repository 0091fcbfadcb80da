// The regular-expression engine: what patterns accept, the errors they record with their positions, the
// letter case, the locale separators, stepping back and the characters it inserts by itself.

#include "tests/editors/values/RegExprFixture.h"

#include "editors/values/clRegExprParser.h"

#include <chrono>
#include <functional>
#include <vector>

namespace editorstest {
namespace {

using editors::TclRegExpr;

// Patterns are compiled through the fixture and then driven by single characters, by whole texts
// or backwards, with the outcome read from the accepted text and the accept state. An expression
// keeps its position between calls, so a test that feeds it another text from the start has to
// rewind or step back first. Failed compiles are checked through their joined messages and through
// what the expression still allows afterwards. The later tests attach a ForcedLog to see the
// characters the engine inserts or removes by itself, and the last one bypasses the expression to
// look at the parser's tree.
struct AcceptCase {
    const char* pattern;
    std::string text;
    // What AdvanceText takes of the text, and whether the automaton accepts after it.
    std::string accepted;
    bool complete;
};

TEST_F(RegExprTest, AdvanceTextTakesWhatThePatternAllows)
{
    // Refused characters are skipped, not fatal: \d+ on "1a2" takes 1, drops a and takes 2. An
    // unquoted space in a pattern counts for nothing, so "a b" takes only "ab", while the quoted
    // form requires the space. Taking everything is not the same as completing: a{2,} takes the
    // single "a" but does not accept yet.
    const AcceptCase cases[] = {
        {"a b", "a b", "ab", true},
        {"'a b'", "a b", "a b", true},
        {"''''", "'", "'", true},
        {"[a-]", "a", "a", true},
        {"[a-]", "-", "-", true},
        {"[-a]", "-", "-", true},
        {"[-a]", "a", "a", true},
        {"[.]", "x.", ".", true},
        {"(ab)+\\1", "ababab", "ababab", true},
        {"x?", "", "", true},
        {"x", "", "", false},
        {"\\d+", "1a2", "12", true},
        {"\\x41\\t", "A\t", "A\t", true},
        {"a{2,4}", "aaaaa", "aaaa", true},
        {"a{2,}", "a", "a", false},
        {"a{0}b", "ab", "b", true},
        {"a+?", "", "", true},
        {"[^a-c\\d]", "a5x", "x", true},
        // A group that may match empty, repeated without bound, is a* and compiles.
        {"(a?){2,}", "", "", true},
        {"(a?){2,}", "aaab", "aaa", true},
        // The reference copies the group as written, before its parameter quantifier.
        {"(ab){2}\\1", "ababab", "ababab", true},
        {"(ab){2}\\1", "abab", "abab", false},
        {"(ab){2}\\1", "abababab", "ababab", true},
        // A group without quantifier whose content may match empty may be left out at the end.
        {"x(a?)", "x", "x", true},
        {"x(a?)", "xa", "xa", true},
        {"x{0}", "", "", true},
    };
    for (const AcceptCase& c : cases) {
        auto expression = Compiled(c.pattern);
        // Compiled has already reported the failure without ending the test; running the
        // expression would only throw, so the remaining cases go on.
        if (!expression->HasCompiled())
            continue;
        std::string accepted;
        expression->AdvanceText(c.text, accepted);
        EXPECT_EQ(accepted, c.accepted) << c.pattern;
        EXPECT_EQ(expression->AtAcceptState(), c.complete) << c.pattern;
    }
}

TEST_F(RegExprTest, ErrorsNameTheirPlace)
{
    // Lines and characters count from 1, and a line break restarts the character count. In "ab**"
    // the second star is Char4. Input that ends too early is reported one past its end, so "[ab"
    // gives Char4. Errors without a place, such as a missing ')', carry only their text. Where one
    // pattern records several errors, the fixture joins them with "; ".
    const struct {
        std::string pattern;
        std::string errors;
    } cases[] = {
        {"ab**", "Line1, Char4: The '*' quantifier cannot be applied here"},
        {"a\r\n*+", "Line2, Char2: The '+' quantifier cannot be applied here"},
        {"a?*", "Line1, Char3: The '*' quantifier cannot be applied here"},
        {"[ab", "Line1, Char4: Missing ']'"},
        {"[a-", "Line1, Char4: Missing ']'"},
        {"(ab", "Missing ')'"},
        {"ab)", "Unnecessary ')'"},
        {")(", "Line1, Char1: Illegal ')'; The alternative should not be empty"},
        {"'ab", "Line1, Char4: Missing ' ' '"},
        {"a{2", "Line1, Char4: Missing '}'"},
        {"a{2'}", "Line1, Char4: Illegal ' ' '"},
        {"a{x}", "Line1, Char3: Illegal 'x'"},
        {"[a-a]", "Line1, Char4: The starting character of the subrange must be less than the finishing one"},
        {"[a-c-e]", "Line1, Char5: Illegal '-'"},
        {"[^]", "Line1, Char3: Can't create empty enumeration"},
        {"[]", "Line1, Char2: Can't create empty enumeration"},
        // The empty class ends at its bracket: the quantifiers after it are the pattern's.
        {"[]**", "Line1, Char2: Can't create empty enumeration; Line1, Char4: The '*' quantifier cannot be applied here"},
        {"a|", "The alternative should not be empty"},
        {"|a", "Line1, Char1: The alternative should not be empty"},
        {"(a|)", "Line1, Char4: The block should not be empty"},
        {"()", "Line1, Char2: The block should not be empty"},
        {"(a)\\2", "Line1, Char4: Too big reference number"},
        {"\\x4g", "Line1, Char4: Hexadecimal number expected but 'g' found"},
        {"\\x4", "Line1, Char4: Hexadecimal number expected"},
        {"a\\ ", "Line1, Char3: The space character is not allowed after '\\'"},
        {"*a", "Line1, Char1: Illegal quantifier '*'"},
        {"{2}", "Line1, Char1: Incorrect parameter quantifier"},
        {"a{2,1}", "Line1, Char5: Incorrect parameter quantifier"},
        {"a{,2}", "Line1, Char3: Incorrect parameter quantifier"},
        {"a{256}", "Line1, Char3: Incorrect parameter quantifier"},
        {"a{99999999999999999999}", "Line1, Char3: Incorrect parameter quantifier"},
        {"a?{2}", "Line1, Char3: The parameter quantifier cannot be applied here"},
        {"", "The source stream is empty"},
        {" \t\r\n", "The source stream is empty"},
        {"((a{255}){255}){255}", "The regular expression is too complex"},
        {"(a{255}){17}", "The regular expression is too complex"},
        {"(a?b?){255}{255}", "The regular expression is too complex"},
        {[] {
             // Only 800 characters of pattern, but each of the 400 parts can be skipped, so from
             // one position all later ones are reachable. Length alone therefore does not decide
             // what is too complex, just as (a{255}){17} is short yet stands for 4335 copies.
             std::string optional;
             for (int i = 0; i < 400; ++i)
                 optional += "a?";
             return optional;
         }(),
         "The regular expression is too complex"},
        {std::string(10000, '(') + "a" + std::string(10000, ')'), "The regular expression is too complex"},
        // Each count copies all that the counts before it made; each quantifier after the first nests a group.
        {[] {
             std::string chained = "a";
             for (int i = 0; i < 8000; ++i)
                 chained += "{1}";
             return chained;
         }(),
         "The regular expression is too complex"},
        {"a" + std::string(2000, '?'), "The regular expression is too complex"},
    };
    for (const auto& c : cases) {
        TclRegExpr expression;
        const auto start = std::chrono::steady_clock::now();
        // The label is cut to 40 characters because the generated patterns run to more than
        // 20,000.
        EXPECT_EQ(Compile(expression, c.pattern), c.errors) << c.pattern.substr(0, 40);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kNeverEnds) << c.pattern.substr(0, 40);
        // A refused pattern must leave nothing runnable behind: no compiled state, no kept source,
        // and a throw from Advance instead of a step.
        EXPECT_FALSE(expression.HasCompiled());
        EXPECT_EQ(expression.CompiledSource(), nullptr);
        char c0 = 'a';
        EXPECT_THROW(expression.Advance(c0), editors::EclEditError);
    }
}

TEST_F(RegExprTest, WithoutAStreamNothingCompiles)
{
    TclRegExpr expression;
    try {
        expression.CompileStream(nullptr);
        FAIL() << "compiled without a stream";
    } catch (const editors::EclRegExprError& error) {
        EXPECT_EQ(error.Message(), "The source stream is not assigned");
        // The exception points at the expression's own error list, not at a copy, so that list is
        // usable only while the expression lives. The assertion also guards the dereference that
        // follows.
        ASSERT_EQ(error.Errors(), &expression.Errors());
        EXPECT_EQ(error.Errors()->Item(0).FullText(), "The source stream is not assigned");
    }
}

TEST_F(RegExprTest, RunningCallsNeedACompiledPattern)
{
    TclRegExpr expression;
    std::string accepted;
    char c = 'a';
    // Even the two state queries and Rewind are expected to throw, since without an automaton
    // there is no initial state to report or return to.
    const std::vector<std::function<void()>> calls = {
        [&] { expression.Advance(c); },
        [&] { expression.AdvanceText("a", accepted); },
        [&] { expression.StepBack(); },
        [&] { expression.Rewind(); },
        [&] { expression.AtAcceptState(); },
        [&] { expression.AtInitialState(); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Records the failure without leaving the test, so the remaining calls are still
            // tried.
            ADD_FAILURE() << "ran without a pattern";
        } catch (const editors::EclEditError& error) {
            EXPECT_EQ(error.Message(), "Regular expression is not compiled");
        }
    }
}

TEST_F(RegExprTest, ASecondCompileStartsAfresh)
{
    TclRegExpr expression;
    // The pattern has two faults, the second star and the unclosed group, yet only one error is
    // recorded.
    EXPECT_NE(Compile(expression, "ab**|(c"), "");
    EXPECT_EQ(expression.Errors().Count(), 1);
    EXPECT_EQ(Compile(expression, "b"), "");
    EXPECT_EQ(expression.Errors().Count(), 0);
    // Compiling over a working "b" must replace it, so b is refused below.
    EXPECT_EQ(Compile(expression, "a"), "");
    char b = 'b';
    EXPECT_FALSE(expression.Advance(b));
    const rtl::TMemoryStream* source = expression.CompiledSource();
    ASSERT_NE(source, nullptr);
    // Reads exactly one byte, since the stream's memory need not end in a null character.
    EXPECT_EQ(std::string(source->Memory(), 1), "a");
}

TEST_F(RegExprTest, IgnoringCaseTypesThePatternsLetters)
{
    auto expression = Compiled("abc");
    // Set after compiling, so the option has to take effect while stepping.
    expression->IgnoreCase = true;
    std::string typed;
    for (char c : std::string("ABC")) {
        // Advance writes the pattern's own letter back into c: 'A' goes in and 'a' comes out,
        // which is what gets appended.
        EXPECT_TRUE(expression->Advance(c));
        typed += c;
    }
    EXPECT_EQ(typed, "abc");
    EXPECT_TRUE(expression->AtAcceptState());

    auto range = Compiled("[a-z]");
    range->IgnoreCase = true;
    char upper = 'A';
    // Ignoring case reaches single letters but not subranges, so 'A' stays outside a-z.
    EXPECT_FALSE(range->Advance(upper));
}

TEST_F(RegExprTest, SeparatorsFollowTheLocaleWhileTheDecimalSeparatorIsFixed)
{
    // Both patterns are compiled under the fixture's United States locale, before the switch
    // below; only then does the test show which separators follow a later change.
    auto separators = Compiled("\\d/\\d:\\d");
    auto decimal = Compiled("\\d\\p\\d");
    auto changed = rtl::FixedLocaleSource::Germany();
    // With the time separator also set to a point, both / and : in the pattern now stand for '.'.
    changed->Set(rtl::LocaleItem::TimeSeparator, ".");
    rtl::SetLocaleSource(std::move(changed));
    std::string accepted;
    separators->AdvanceText("1/2:3", accepted);
    // After "1" the pattern wants '.', so the slash, the 2, the colon and the 3 are all refused in
    // turn.
    EXPECT_EQ(accepted, "1");
    separators->Rewind();
    separators->AdvanceText("1.2.3", accepted);
    EXPECT_EQ(accepted, "1.2.3");
    EXPECT_TRUE(separators->AtAcceptState());

    decimal->AdvanceText("1,2", accepted);
    // The German comma is refused: \p still wants the point.
    EXPECT_EQ(accepted, "1");
    decimal->Rewind();
    decimal->AdvanceText("1.2", accepted);
    EXPECT_TRUE(decimal->AtAcceptState());
}

TEST_F(RegExprTest, SteppingBackAndRewinding)
{
    auto expression = Compiled("ab");
    // Stepping back at the start reports false and leaves the state where it was.
    EXPECT_FALSE(expression->StepBack());
    EXPECT_TRUE(expression->AtInitialState());
    char a = 'a';
    ASSERT_TRUE(expression->Advance(a));
    EXPECT_FALSE(expression->AtInitialState());
    EXPECT_TRUE(expression->StepBack());
    EXPECT_TRUE(expression->AtInitialState());
    std::string accepted;
    expression->AdvanceText("ab", accepted);
    EXPECT_TRUE(expression->AtAcceptState());
    expression->Rewind();
    EXPECT_TRUE(expression->AtInitialState());
    // Rewind drops the history as well as the position, so the two characters typed before it can
    // no longer be stepped back over.
    EXPECT_FALSE(expression->StepBack());
}

// A step keeps only what changed from the list of states before it, so stepping back rebuilds that list
// from the one after: every prefix typed and stepped back to must take the same characters, and accept
// or not, as the prefix typed afresh. The patterns change their lists at the front, the back and the
// middle, keep them whole (a repeated character), grow and shrink them.
TEST_F(RegExprTest, SteppingBackRestoresWhatEachPrefixLeft)
{
    const struct {
        const char* pattern;
        std::string text;
    } cases[] = {
        {"(a|b)*a(a|b)", "abaabbab"},
        {"(ab|a)(b|a)*c?", "abbabac"},
        {"a?b?a?b?c", "abab"},
        {"(a|a|a|a)+aaaa", std::string(9, 'a')},
        {"[ab]*(ab)+b?", "aabab"},
        {"(a(b|c)?)+|b+c", "abacaab"},
    };
    const std::string probes = "abc";
    for (const auto& c : cases) {
        auto typed = Compiled(c.pattern);
        // Two expressions of the same pattern: typed goes forward once and then only back, apart
        // from probes it undoes at once, while fresh gives the expected answer without using
        // StepBack.
        auto fresh = Compiled(c.pattern);
        // What the fresh expression does after prefix: accepts or not, and which probes it takes.
        const auto afresh = [&](const std::string& prefix) {
            std::string accepted;
            fresh->Rewind();
            fresh->AdvanceText(prefix, accepted);
            std::string result = fresh->AtAcceptState() ? "accepts;" : "refuses;";
            for (char probe : probes) {
                // Each probe starts over from the whole prefix, because the one before it may have
                // moved the state. For a?b?a?b?c after "abab" the result is "refuses;c"; after the
                // empty prefix it is "refuses;abc".
                fresh->Rewind();
                fresh->AdvanceText(prefix + probe, accepted);
                if (accepted == prefix + probe)
                    result += probe;
            }
            return result;
        };
        const auto now = [&] {
            std::string result = typed->AtAcceptState() ? "accepts;" : "refuses;";
            for (char probe : probes) {
                char fed = probe;
                if (typed->Advance(fed)) {
                    result += probe;
                    // Undoes the probe so the next one, and the outer loop, see the same state.
                    // This also exercises a step forward from a list that was itself rebuilt.
                    EXPECT_TRUE(typed->StepBack());
                }
            }
            return result;
        };
        for (char ch : c.text) {
            char fed = ch;
            ASSERT_TRUE(typed->Advance(fed)) << c.pattern;
        }
        // The loop has no condition because length is unsigned: it must break at 0, after checking
        // the empty prefix, before the decrement would wrap around.
        for (size_t length = c.text.size();; --length) {
            const std::string prefix = c.text.substr(0, length);
            EXPECT_EQ(now(), afresh(prefix)) << c.pattern << " back to \"" << prefix << '"';
            EXPECT_EQ(typed->AtInitialState(), length == 0) << c.pattern;
            if (length == 0)
                break;
            EXPECT_TRUE(typed->StepBack()) << c.pattern;
        }
        // There are exactly as many steps back as characters typed, so one more finds nothing.
        EXPECT_FALSE(typed->StepBack()) << c.pattern;
    }
}

// Receives the forced-character events. The handlers are bound to its address, so the tests
// declare it before the expression and it is destroyed after it.
struct ForcedLog {
    std::string inserted;
    int removed = 0;
    void Insert(char c) { inserted += c; }
    void Remove() { ++removed; }
};

TEST_F(RegExprTest, AutoInsertTypesTheForcedCharacterAndTakesItBackWithTheDigit)
{
    ForcedLog log;
    auto expression = Compiled("\\d\\d-\\d\\d");
    expression->OnForcedInsert = editors::TclForcedInsertEvent::Of<&ForcedLog::Insert>(&log);
    expression->OnForcedRemove = editors::TclForcedRemoveEvent::Of<&ForcedLog::Remove>(&log);
    expression->SetAutoInsert(true);
    char c = '1';
    ASSERT_TRUE(expression->Advance(c));
    EXPECT_EQ(log.inserted, "");
    c = '2';
    ASSERT_TRUE(expression->Advance(c));
    // After "1" any digit may follow, so nothing is forced. After "12" the dash is the only way
    // on, and it is inserted within the same Advance call.
    EXPECT_EQ(log.inserted, "-");
    EXPECT_TRUE(expression->StepBack());
    // Only the forced dash is announced; the digit that goes with it raises no event, so a caller
    // must remove that one itself.
    EXPECT_EQ(log.removed, 1);
    // The step back took the second digit too: one more reaches the start.
    EXPECT_TRUE(expression->StepBack());
    EXPECT_TRUE(expression->AtInitialState());
    EXPECT_EQ(log.removed, 1);
}

TEST_F(RegExprTest, AutoInsertLeavesAnOptionalGroupAlone)
{
    ForcedLog log;
    // After two digits the dash is the only character that could follow, but the pattern already
    // accepts without it, so it is not forced.
    auto expression = Compiled("\\d\\d(-?)");
    expression->OnForcedInsert = editors::TclForcedInsertEvent::Of<&ForcedLog::Insert>(&log);
    expression->SetAutoInsert(true);
    for (char c : std::string("12"))
        ASSERT_TRUE(expression->Advance(c));
    EXPECT_EQ(log.inserted, "");
    EXPECT_TRUE(expression->AtAcceptState());

    // Switched on after compiling, it inserts what the start forces at once.
    ForcedLog prefix;
    auto literal = Compiled("'ID-'\\d");
    // The handler has to be attached before SetAutoInsert, which raises the events during the
    // call. Insertion runs through all three literal characters and stops at \d, where there is a
    // choice.
    literal->OnForcedInsert = editors::TclForcedInsertEvent::Of<&ForcedLog::Insert>(&prefix);
    literal->SetAutoInsert(true);
    EXPECT_EQ(prefix.inserted, "ID-");
}

TEST_F(RegExprTest, HostilePatternsTakeALongTextWhole)
{
    const std::string text(4096, 'a');
    // All four can match the same run of a's in many ways: in (a|a?a)+ the text "aa" is either one
    // pass or two. Trying these ways one after another would grow exponentially with the 4096
    // characters.
    for (const char* pattern : {"(a|a|a|a)+", "(a?){2,}", "(a|a?a)+", "((a?){3}a)+"}) {
        auto expression = Compiled(pattern);
        std::string accepted;
        // Started after compiling, so only the stepping is timed.
        const auto start = std::chrono::steady_clock::now();
        expression->AdvanceText(text, accepted);
        EXPECT_EQ(accepted, text) << pattern;
        EXPECT_TRUE(expression->AtAcceptState()) << pattern;
        EXPECT_LT(std::chrono::steady_clock::now() - start, kNeverEnds) << pattern;
    }
}

TEST(RegExprParse, DiagnosticDumpsShowTheTree)
{
    editors::TclLexems lexems;
    editors::TclRegExprErrors errors;
    // Reading and parsing share one error list, so the count checked below covers both stages.
    editors::clReadLexems("a(b|c)?", lexems, errors);
    auto alternatives = editors::clParseLexems(lexems, errors);
    EXPECT_EQ(errors.Count(), 0);
    // The outer alternative holds the item a and then a block with one alternative each for b and
    // c. The text after an arrow is the quantifier: empty for the items, "?" for the block.
    EXPECT_EQ(alternatives->AsText(),
              "<Start_Alt>\r\nitem --> \r\n"
              "<Start_Block>\r\n<Start_Alt>\r\nitem --> \r\n<Finish_Alt>\r\n<Start_Alt>\r\nitem --> \r\n"
              "<Finish_Alt>\r\n<Finish_Block> --> ?\r\n"
              "<Finish_Alt>\r\n");
}

}  // namespace
}  // namespace editorstest

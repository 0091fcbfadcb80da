/*
 * Parses short texts in four script languages and compares either the element tree or the error's
 * text and place with what is expected. The parser talks to the fixture's fake host, which
 * supplies unit texts or folders and keeps the last error, its place and the unit it was in.
 * Tables of cases go through Parse and compare a compact tree without positions, while tests about
 * state drive a TscILParser directly: select a language, parse, then read the program. Several of
 * them parse again with the same parser to show what a later parse replaces. The last tests nest
 * texts far past the parser's limit.
 */
#include "platform/rtl/Exceptions.h"
#include "tests/report/script/ScriptFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using scripttest::Compact;
using scripttest::Dump;
using scripttest::ScriptTest;

// Positions are line:column, both from 1. An element with children carries the place where it
// starts, a leaf the place just past its token: in "  x := a + 1" the x stands in column 3, so its
// dsgn has 2:3 and its node 2:4. The expr runs from a in column 8 to just past the 1 in column 12,
// hence pos 2:8 and pos1 2:13.
TEST_F(ScriptTest, TheWorkedExampleGivesItsTreeWithEveryPosition)
{
    script::TscILParser parser(fake);
    parser.SelectLanguage("ZododuVudizu");
    ASSERT_TRUE(parser.ParseSource("begin\r\n  x := a + 1\r\nend."));
    EXPECT_EQ(Dump(*parser.ProgramDocument().Root()),
              "program\n"
              "  compoundstmt pos=\"1:1\"\n"
              "    assignstmt pos=\"2:3\"\n"
              "      dsgn pos=\"2:3\"\n"
              "        node text=\"x\" pos=\"2:4\"\n"
              "      expr pos=\"2:8\" pos1=\"2:13\"\n"
              "        dsgn pos=\"2:8\"\n"
              "          node text=\"a\" pos=\"2:9\"\n"
              "        op text=\"+\" pos=\"2:11\"\n"
              "        number text=\"1\" pos=\"2:13\"\n"
              "  types\n");
    EXPECT_EQ(fake.errorText, "");
    EXPECT_EQ(fake.errorPlace, "");
}

TEST_F(ScriptTest, SyntaxErrors)
{
    // The place is where the parser stood when it gave up, which need not be where a reader would
    // see the mistake.
    struct Case {
        const char* language;
        std::string text;
        const char* message;
        const char* place;
    };
    // At the end of the text the place is one past the last character: "begin end" has nine, so
    // the missing '.' is reported at 1:10. RorozEdedod treats a line end as a token of its own, so
    // an operand missing after "x = 1 + 2 +" is reported at column 12 of that line and not at the
    // next line's first word.
    const Case cases[] = {
        // The assignment fails silently at the missing ':', "x" is taken as a call, END carries the error.
        {"ZododuVudizu", "begin x = 1 end.", "';' expected", "1:9"},
        {"ZododuVudizu", "begin x : = 1 end.", "'=' expected", "1:11"},
        {"ZododuVudizu", "begin goto := 1 end.", "';' expected", "1:7"},
        // The position is that of the first token after blanks and comments.
        {"ZododuVudizu", "begin x := (* c *) end.", "Expression expected", "1:20"},
        {"ZododuVudizu", "begin\r\n  x := 1;\r\n  y := ;\r\nend.", "Expression expected", "3:8"},
        {"ZododuVudizu", "begin end", "'.' expected", "1:10"},
        {"ZododuVudizu", "x := 1", "'BEGIN' expected", "1:1"},
        {"ZododuVudizu", "begin x := <Orders.Total end.", "'>' expected", "1:30"},
        {"ZododuVudizu", "var a: ; begin end.", "Identifier expected", "1:8"},
        {"ZododuVudizu", "begin for i := 1 up 5 do x end.", "'TO' or 'DOWNTO' expected", "1:18"},
        {"ZododuVudizu", "begin try x; y end.", "'FINALLY' or 'EXCEPT' expected", "1:16"},
        // An operator needs its operand, after the first of a run or a later one, at any precedence.
        {"ZododuVudizu", "begin x := a + b + end.", "Expression expected", "1:20"},
        {"ZododuVudizu", "begin x := (1 < 2) and (2 < 3) and end.", "Expression expected", "1:36"},
        {"ZododuVudizu", "begin x := 1 < 2 = ; end.", "Expression expected", "1:20"},
        {"ZododuVudizu", "begin x := 1 + ; end.", "Expression expected", "1:16"},
        {"Z++Everav", "{ x = 1 + 2 + ; }", "Expression expected", "1:15"},
        {"Z++Everav", "{ x = 2 * 3 * ; }", "Expression expected", "1:15"},
        {"RorozEdedod", "x = 1 + 2 +\r\n", "Expression expected", "1:12"},
        {"RorozEdedod", "x = a & b &\r\ny = 1\r\n", "Expression expected", "1:12"},
        {"JScript", "var x = 1 + 2 +", "Expression expected", "1:16"},
        {"JScript", "var x = a && b && ;", "Expression expected", "1:19"},
        {"Z++Everav", "#INCLUDE \"a\" {}", "'DEFINE' expected", "1:2"},
        {"Z++Everav", "{ x = 1 }", "';' expected", "1:9"},
        {"Z++Everav", "{ do x++; (y); }", "'WHILE' expected", "1:11"},
        {"Z++Everav", "{ switch (x) { case 1: y; }", "'}' expected", "1:28"},
        // A switch needs a case before its default; the statement fails silently.
        {"Z++Everav", "{ switch (x) { default: y; } }", "'}' expected", "1:3"},
        {"RorozEdedod", "x = 1", "End of line expected", "1:6"},
        {"RorozEdedod", "x = 1\r\n)\r\n", "Statement expected", "2:1"},
        // A first line that starts no statement is no program either.
        {"RorozEdedod", ")\r\n", "Statement expected", "1:1"},
        {"RorozEdedod", "If x Then\r\ny = 1\r\nEnd\r\n", "'IF' expected", "3:4"},
        {"RorozEdedod", "For i = 1 To 5\r\nLoop\r\n", "'NEXT' expected", "2:1"},
        {"JScript", "x = 1; }", "Statement expected", "1:8"},
        {"JScript", "}", "Statement expected", "1:1"},
        {"JScript", "do x++; while (y)", "';' expected", "1:18"},
        {"JScript", "function f(a { }", "')' expected", "1:14"},
    };
    for (const Case& c : cases) {
        // The inner brackets matter: they join the literal to a std::string first, as two plain
        // character pointers cannot be added.
        SCOPED_TRACE(c.language + (": " + c.text));
        // The same helper serves all languages; the row's language decides which grammar reads the
        // text.
        const auto result = Parse(c.language, c.text);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.errorText, c.message);
        EXPECT_EQ(result.errorPlace, c.place);
    }
}

// Errors that a loop discards, text after an explicit end, and other cases that parse.
TEST_F(ScriptTest, TextsThatParse)
{
    struct Case {
        const char* language;
        const char* text;
        const char* program;
    };
    // The expected trees use the compact form: children in brackets, attributes as name=value, no
    // positions. An empty text is a program only where the grammar asks for no opening word, as in
    // JScript; the same text in ZododuVudizu would lack its BEGIN.
    const Case cases[] = {
        {"ZododuVudizu", "begin x := 1 end.", "program(compoundstmt(assignstmt(dsgn(node=x) expr(number=1))))"},
        // The third constant fails at "begin" with term set; the loop discards its error.
        {"ZododuVudizu", "const a = 1; b = 2; begin end.",
         "program(const(ident=a expr(number=1)) const(ident=b expr(number=2)) compoundstmt)"},
        // The selector after the last ';' fails; the loop's skip discards its error.
        {"ZododuVudizu", "begin case x of 1: a; 2: b; else c end end.",
         "program(compoundstmt(casestmt(expr(dsgn(node=x)) caseselector(set(expr(number=1)) callstmt(dsgn(node=a))) "
         "caseselector(set(expr(number=2)) callstmt(dsgn(node=b))) callstmt(dsgn(node=c)))))"},
        {"ZododuVudizu", "begin end. whatever follows", "program(compoundstmt)"},
        {"Z++Everav", "{} whatever follows", "program(compoundstmt)"},
        // A failed alternative takes what it wrote with it: one bound, not the same bound twice.
        {"ZododuVudizu", "var a: array[3] of Integer; begin end.",
         "program(var(ident=a array(dim(expr(number=3))) type=Integer) compoundstmt)"},
        {"JScript", "", "program(compoundstmt)"},
        {"JScript", "  // only a comment\r\n /* and another */\r\n", "program(compoundstmt)"},
        {"RorozEdedod", "\r\n' a comment\r\n\r\n", "program(compoundstmt)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + std::string(": ") + c.text);
        const auto result = Parse(c.language, c.text);
        // The parser's own message is printed on failure, because the trees alone would not tell
        // why a text was refused.
        EXPECT_TRUE(result.ok) << result.errorText << " at " << result.errorPlace;
        EXPECT_EQ(result.program, c.program);
    }
}

TEST_F(ScriptTest, LanguageLine)
{
    // Just one of program and place is set in each row: a null program means that the text has to
    // fail, and only then is place read.
    struct Case {
        const char* text;
        const char* program;
        const char* place;  // of the error, when the text does not parse
    };
    const Case cases[] = {
        {"#language JScript\r\nx = 1;", "program(compoundstmt(assignstmt(dsgn(node=x) expr(number=1))))", nullptr},
        {"#language JScript\nx = 1;", "program(compoundstmt(assignstmt(dsgn(node=x) expr(number=1))))", nullptr},
        {"#language JScript\rx = 1;", "program(compoundstmt(assignstmt(dsgn(node=x) expr(number=1))))", nullptr},
        {"# LANGUAGE   jscript  \r\nx = 1;", "program(compoundstmt(assignstmt(dsgn(node=x) expr(number=1))))", nullptr},
        {"#language JScript", "program(compoundstmt)", nullptr},
        // Positions count from the text's start.
        {"#language JScript\nx = ;", nullptr, "2:5"},
        {"#language RorozEdedod\r\nx = 1\r\n", "program(compoundstmt(assignstmt(dsgn(node=x) expr(number=1))))", nullptr},
        // Not a language line: Z++Everav's include.
        {"#include \"u\"\r\n{}", "program(uses compoundstmt)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Needed by the include row, which asks the host for a unit. The host has no text for it,
        // so its uses element stays empty.
        fake.answerUnits = true;
        // Each row is handed in as Z++Everav, so a language line has to win over the caller's
        // choice.
        const auto result = Parse("Z++Everav", c.text);
        EXPECT_EQ(result.ok, c.program != nullptr) << result.errorText;
        if (c.program)
            EXPECT_EQ(result.program, c.program);
        else
            EXPECT_EQ(result.errorPlace, c.place);
    }
}

TEST_F(ScriptTest, AFailedParseLeavesTheProgramEmpty)
{
    script::TscILParser parser(fake);
    parser.SelectLanguage("ZododuVudizu");
    ASSERT_TRUE(parser.ParseSource("begin x := 1 end."));
    // Two children, the compoundstmt and the types element that the compact form leaves out.
    EXPECT_EQ(parser.ProgramDocument().Root()->Count(), 2);
    // The same parser is used again on purpose: the tree of the successful parse must not be left
    // standing after this failure.
    EXPECT_FALSE(parser.ParseSource("begin x := 1"));
    EXPECT_EQ(parser.ProgramDocument().Root()->Count(), 0);
    // The root itself stays, without a name or children, so callers can still dereference Root()
    // after a failure.
    EXPECT_EQ(parser.ProgramDocument().Root()->Name, "");
    EXPECT_EQ(fake.errorText, "';' expected");
    // A start rule that fails with no item saying why still fails with a message, at the first token
    // that did not parse.
    script::RegisterScriptLanguage("Silent", "<?xml version=\"1.0\"?><language><program><keyword text=\"go\"/>"
                                             "<keyword text=\"on\"/></program></language>");
    parser.SelectLanguage("Silent");
    EXPECT_FALSE(parser.ParseSource("go\r\n  stop"));
    EXPECT_EQ(fake.errorText, "Statement expected");
    EXPECT_EQ(fake.errorPlace, "2:3");
}

TEST_F(ScriptTest, UnitsFromTheScript)
{
    // With this set, unit texts come from fake.units by name; the folder test below leaves it off
    // and gets files instead.
    fake.answerUnits = true;
    fake.units["a"] = "uses 'c';\r\nbegin end.";
    fake.units["b"] = "uses 'c';\r\nprocedure B; begin end;\r\nbegin end.";
    fake.units["c"] = "const C = 1;\r\nbegin end.";
    fake.units["x&<\"y\">"] = "begin end.";
    script::TscILParser parser(fake);
    parser.SelectLanguage("ZododuVudizu");
    // Both a and b use c, so this shows the order of inclusion as well as what happens to a unit
    // met twice.
    ASSERT_TRUE(parser.ParseSource("uses 'a', 'b';\r\nbegin end.")) << fake.errorText;
    // b is included first and brings c along; a's mention of c gives no element.
    EXPECT_EQ(Compact(*parser.ProgramDocument().Root()),
              "program(uses(program(uses(program(const(ident=C expr(number=1)) compoundstmt)) "
              "procedure(name=B compoundstmt) compoundstmt)) "
              "uses(program(compoundstmt)) compoundstmt)");
    // The names of a clause are worked through from the last to the first, so b becomes the first
    // child.
    EXPECT_EQ(parser.ProgramDocument().Root()->Items(0)->Prop("unit"), "b");
    EXPECT_EQ(parser.ProgramDocument().Root()->Items(1)->Prop("unit"), "a");
    // The host is asked once for each unit: c is fetched while b is being parsed, and the later
    // mention in a does not ask again.
    EXPECT_EQ(fake.unitsAsked, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(parser.UnitsSeen().CommaText(), "b,c,a");

    // A unit named twice in one clause is included once; names are escaped.
    script::TscILParser second(fake);
    second.SelectLanguage("ZododuVudizu");
    // A new parser starts with no units seen, so c is included again although the first parser
    // already had it.
    ASSERT_TRUE(second.ParseSource("uses 'c', 'c', 'x&<\"y\">';\r\nbegin end."));
    const script::TscXMLItem& root = *second.ProgramDocument().Root();
    EXPECT_EQ(Compact(root), "program(uses(program(compoundstmt)) uses(program(const(ident=C expr(number=1)) "
                             "compoundstmt)) compoundstmt)");
    // Prop gives the name back as the script wrote it, while Text below holds the attribute in its
    // stored form, with numeric character references for the characters that XML reserves.
    EXPECT_EQ(root.Items(0)->Prop("unit"), "x&<\"y\">");
    EXPECT_EQ(root.Items(0)->Text, "unit=\"x&#38;&#60;&#34;y&#34;&#62;\"");

    // A unit that uses itself is parsed once.
    fake.units["self"] = "uses 'self';\r\nbegin end.";
    // The unit has to count as seen before its own text is parsed, or its uses clause would fetch
    // it again without end.
    ASSERT_TRUE(parser.ParseSource("uses 'self';\r\nbegin end."));
    EXPECT_EQ(Compact(*parser.ProgramDocument().Root()), "program(uses(program(compoundstmt)) compoundstmt)");

    // An empty unit gives an empty uses element.
    ASSERT_TRUE(parser.ParseSource("uses 'none';\r\nbegin end."));
    // The host knows no unit of this name and answers with an empty text, which is not an error;
    // contrast the folder test, where a missing file raises.
    EXPECT_EQ(Compact(*parser.ProgramDocument().Root()), "program(uses compoundstmt)");
}

TEST_F(ScriptTest, AUnitsSyntaxErrorNamesTheUnit)
{
    fake.answerUnits = true;
    fake.units["bad"] = "begin\r\n  x :=\r\nend.";
    const auto result = Parse("ZododuVudizu", "uses 'bad';\r\nbegin end.");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorText, "Expression expected");
    // The line is counted within the unit, not within the script that uses it, so the place means
    // little without the unit's name.
    EXPECT_EQ(result.errorPlace, "3:1");
    EXPECT_EQ(fake.errorUnitName, "bad");
}

TEST_F(ScriptTest, UnitsFromFolders)
{
    const std::string fixtures = std::string(RIVUVE_FIXTURES) + "/script/units";
    testsupport::ScratchFolder empty;
    fake.unitFolders.Clear();
    // The empty folder comes first to show that the search goes on to the next folder when a unit
    // is not found.
    fake.unitFolders.Add(empty.Folder());
    fake.unitFolders.Add(fixtures);
    script::TscILParser parser(fake);
    parser.SelectLanguage("ZododuVudizu");
    // The unit uses another one in turn, which is looked up in the same folders and appears as a
    // uses element inside the first unit's program.
    ASSERT_TRUE(parser.ParseSource("uses 'Limits.unit';\r\nbegin end.")) << fake.errorText;
    EXPECT_EQ(Compact(*parser.ProgramDocument().Root()),
              "program(uses(program(uses(program(procedure(name=Help compoundstmt) compoundstmt)) "
              "const(ident=Limit expr(number=10)) compoundstmt)) compoundstmt)");

    // A syntax error in a unit file is reported through the host and a false result, unlike a file
    // that cannot be found.
    EXPECT_FALSE(parser.ParseSource("uses 'Broken.unit';\r\nbegin end."));
    EXPECT_EQ(fake.errorText, "Expression expected");
    EXPECT_EQ(fake.errorPlace, "3:1");
    EXPECT_EQ(fake.errorUnitName, "Broken.unit");

    // A unit file is read as lines, joined with CR LF: its LF line ends are line ends in RorozEdedod too.
    parser.SelectLanguage("RorozEdedod");
    ASSERT_TRUE(parser.ParseSource("Imports \"LfOnly.unit\"\r\n")) << fake.errorText << " at " << fake.errorPlace;
    EXPECT_EQ(Compact(*parser.ProgramDocument().Root()),
              "program(compoundstmt(uses(program(compoundstmt(procedure(name=U parameters exit))))))");
    // The language chosen stays with the parser from one parse to the next, so it has to be set
    // back for the remaining texts.
    parser.SelectLanguage("ZododuVudizu");

    // A folder given with its separator; then a unit that is in no folder raises the file error.
    fake.unitFolders.Clear();
    // With a separator already at its end the folder must still give a usable path.
    fake.unitFolders.Add(fixtures + "/");
    EXPECT_TRUE(parser.ParseSource("uses 'Helpers.unit';\r\nbegin end."));
    // A missing file leaves ParseSource as an exception, so a caller that only tests the result
    // does not catch this case.
    EXPECT_THROW(parser.ParseSource("uses 'Missing.unit';\r\nbegin end."), rtl::EFOpenError);
    // The exception leaves the program as empty as an ordinary failed parse does.
    EXPECT_EQ(parser.ProgramDocument().Root()->Count(), 0);
}

// A count of zero or less gives an empty text.
std::string Repeat(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Deep nesting parses in every language up to a shared bound; past it the parse fails cleanly.
TEST_F(ScriptTest, Nesting)
{
    // A text is before, then open repeated, middle, close repeated, and after. Each language has
    // one row that nests expressions and one that nests statements, as both have to count towards
    // the bound.
    struct Case {
        const char* language;
        const char* open;
        const char* middle;
        const char* close;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"ZododuVudizu", "(", "1", ")", "begin x := ", " end."},
        {"ZododuVudizu", "begin ", "x := 1", " end", "", "."},
        {"Z++Everav", "(", "1", ")", "{ x = ", "; }"},
        {"Z++Everav", "{ ", "x = 1;", " }", "", ""},
        {"RorozEdedod", "(", "1", ")", "x = ", "\r\n"},
        {"RorozEdedod", "If x Then\r\n", "y = 1\r\n", "End If\r\n", "", ""},
        {"JScript", "(", "1", ")", "x = ", ";"},
        {"JScript", "{ ", "x = 1;", " }", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + std::string(" ") + c.open);
        // With depth 2 the first row gives "begin x := ((1)) end.".
        auto nested = [&](int depth) {
            return c.before + Repeat(c.open, depth) + c.middle + Repeat(c.close, depth) + c.after;
        };
        // 200 levels have to work and 100000 have to fail. The bound lies somewhere between and is
        // not pinned here, so it may be moved within that range.
        const auto shallow = Parse(c.language, nested(200));
        EXPECT_TRUE(shallow.ok) << shallow.errorText << " at " << shallow.errorPlace;
        const auto deep = Parse(c.language, nested(100000));
        // What counts is that the parser returns with a message; recursion without a bound would
        // use up the thread's stack and end the process.
        EXPECT_FALSE(deep.ok);
        EXPECT_EQ(deep.errorText, "Nesting too deep");
    }
}

TEST_F(ScriptTest, ALeftRecursiveGrammarEndsTooDeep)
{
    // The program rule starts with itself and takes no token on the way, so each round stands
    // where the last one stood. Only the nesting bound ends it, which is why the error is at 1:1.
    script::RegisterScriptLanguage("Loop", "<?xml version=\"1.0\"?><language text=\"Loop\"><parser/><types/>"
                                           "<program><optionalloop><program/></optionalloop></program></language>");
    const auto result = Parse("Loop", "x");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorText, "Nesting too deep");
    EXPECT_EQ(result.errorPlace, "1:1");
}

TEST_F(ScriptTest, NestingIsSharedWithUnits)
{
    fake.answerUnits = true;
    // The script itself hardly nests; all the depth is in the unit.
    fake.units["deep"] = "begin x := " + Repeat("(", 100000) + "1" + Repeat(")", 100000) + " end.";
    const auto result = Parse("ZododuVudizu", "uses 'deep'; begin end.");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorText, "Nesting too deep");
    // The unit named is the one whose text went too deep, not the script that used it.
    EXPECT_EQ(fake.errorUnitName, "deep");
}

}  // namespace

/*
 * Checks how script languages are registered, selected and parsed, and what their grammars
 * contain. A grammar goes in as XML text under a name, SelectLanguage turns it into the settings
 * and rules of one parser, and ParseSource applies them, reporting a syntax error through the
 * fixture's fake and returning false, or throwing when the language itself is unusable. The list
 * of languages is shared state outside the parsers: a "Mini" left in it would upset both the name
 * comparison and GrammarCheck. The last part compares each registered grammar with a table typed
 * in by hand.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringUtils.h"
#include "tests/report/script/ScriptFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using scripttest::ScriptTest;

// Copies the names in list order, so that a whole registration can be compared at once, order
// included.
std::vector<std::string> LanguageNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < script::ScriptLanguages().Count(); ++i)
        names.push_back(script::ScriptLanguages().Names(i));
    return names;
}

// Runs the call and returns the text of the rtl::Exception it throws. A call that throws nothing
// gives a fixed text, so a comparison with an expected message fails readably; exceptions of other
// types pass through.
std::string Message(const std::function<void()>& call)
{
    try {
        call();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

// The smallest grammar with both kinds of failure. Source that does not start with the keyword
// gets the text of err1, while "go" leads on to the rule "rest", whose item "missing" is neither a
// known kind nor a rule.
const std::string MiniGrammar = "<?xml version=\"1.0\"?><language text=\"Mini\"><parser><keywords><go/></keywords>"
                                "<errors><err1 text=\"Go expected\"/></errors></parser><types/>"
                                "<program><keyword text=\"GO\" err=\"err1\"/><rest/></program><rest><optional><missing/></optional></rest></language>";

TEST_F(ScriptTest, TheFourLanguagesAreRegisteredInOrderOnce)
{
    EXPECT_EQ(LanguageNames(), (std::vector<std::string>{"ZododuVudizu", "Z++Everav", "RorozEdedod", "JScript"}));
    // The name differs from the registered one only in case, so this replaces the grammar text and
    // adds no entry: the count stays 4, and a lookup in yet another case finds the new text.
    script::RegisterScriptLanguage("ZODODUVUDIZU", MiniGrammar);
    EXPECT_EQ(script::ScriptLanguages().Count(), 4);
    EXPECT_EQ(script::FindScriptGrammar("zododuvudizu"), MiniGrammar);
    // A module registers its language only once: the host's grammar stays.
    script::initialize();
    EXPECT_EQ(script::FindScriptGrammar("ZododuVudizu"), MiniGrammar);
    script::RegisterScriptLanguage("Mini", MiniGrammar);
    EXPECT_EQ(script::ScriptLanguages().Count(), 5);
    EXPECT_EQ(Message([] { script::FindScriptGrammar("MyScript"); }), "Language 'MyScript' not found");
    // After a shut-down the start-up registers the four again.
    script::finalize();
    // Unlike the call above, this one follows a shut-down, so it fills the list afresh: "Mini" is
    // gone and the four names are back in their order.
    script::initialize();
    EXPECT_EQ(LanguageNames(), (std::vector<std::string>{"ZododuVudizu", "Z++Everav", "RorozEdedod", "JScript"}));
}

TEST_F(ScriptTest, HostGrammars)
{
    script::RegisterScriptLanguage("Mini", MiniGrammar);
    // This text is not XML, yet registering it raises nothing. It is read only on selection, which
    // is where "Invalid file format" comes from below.
    script::RegisterScriptLanguage("Broken", "language text=\"Broken\"");
    script::TscILParser parser(fake);
    parser.SelectLanguage("Mini");
    // A syntax error is no exception: the call returns false, and the fake receives the message
    // and the place as line:column.
    EXPECT_FALSE(parser.ParseSource("stop"));
    EXPECT_EQ(fake.errorText, "Go expected");
    EXPECT_EQ(fake.errorPlace, "1:1");
    // A rule the grammar lacks fails only when it is reached.
    EXPECT_EQ(Message([&] { parser.ParseSource("go"); }), "Invalid language definition");
    EXPECT_EQ(Message([&] { parser.SelectLanguage("Broken"); }), "Invalid file format");
    EXPECT_EQ(Message([&] { parser.SelectLanguage("MyScript"); }), "Language 'MyScript' not found");
    // The #language line in the source overrides the selected language, so an unknown name there
    // fails out of ParseSource just as it does out of SelectLanguage.
    EXPECT_EQ(Message([&] { parser.ParseSource("#language MyScript\r\nbegin end."); }),
              "Language 'MyScript' not found");
    // The failed selection leaves a root without children, so nothing can be mistaken for a parsed
    // program.
    EXPECT_EQ(parser.ProgramDocument().Root()->Count(), 0);
}

// A grammar is read once and shared, but a language registered anew under its name is parsed with its new
// grammar from the next selection on, while a parser that selected the old one keeps it.
TEST_F(ScriptTest, ALanguageRegisteredAnewIsParsedWithItsNewGrammar)
{
    std::string stopGrammar = MiniGrammar;
    // The keyword stands in two places, the reserved words and the program rule, and both must
    // change together. The counts 5 and 9 are the lengths of the replaced pieces; if MiniGrammar
    // is edited so that a piece is no longer found, replace throws.
    stopGrammar.replace(stopGrammar.find("<go/>"), 5, "<stop/>");
    stopGrammar.replace(stopGrammar.find("text=\"GO\""), 9, "text=\"STOP\"");
    script::RegisterScriptLanguage("Mini", MiniGrammar);
    script::TscILParser old(fake);
    // The selection has to come before the second registration, since it is what ties this parser
    // to the first grammar.
    old.SelectLanguage("Mini");

    script::RegisterScriptLanguage("Mini", stopGrammar);
    script::TscILParser parser(fake);
    parser.SelectLanguage("Mini");
    // "stop" is the new grammar's keyword: the parse goes on to the rule the grammar lacks.
    EXPECT_EQ(Message([&] { parser.ParseSource("stop"); }), "Invalid language definition");
    EXPECT_FALSE(old.ParseSource("stop"));
    EXPECT_EQ(fake.errorText, "Go expected");
    // Selected again, the old parser reads the new grammar too.
    old.SelectLanguage("Mini");
    EXPECT_EQ(Message([&] { old.ParseSource("stop"); }), "Invalid language definition");
}

// Selecting a language starts from the defaults, whatever was selected before on the same parser.
TEST_F(ScriptTest, SelectingALanguageStartsFromTheDefaults)
{
    // One parser serves all the steps on purpose: each language is chosen after one whose settings
    // differ from it, so a value carried over would show.
    script::TscILParser parser(fake);
    parser.SelectLanguage("RorozEdedod");
    EXPECT_FALSE(parser.DeclareVarsRequired());
    EXPECT_EQ(parser.Lexer().CommentLine2(), "rem");
    // "remove" begins with the letters of "rem", the line comment of the language selected before.
    // Were that setting kept, the call could be lost as a comment, so the tree is compared too.
    EXPECT_TRUE(parser.ParseSource("#language JScript\r\nremove(x);"));
    EXPECT_EQ(parser.LanguageName(), "JScript");
    EXPECT_EQ(scripttest::Compact(*parser.ProgramDocument().Root()),
              "program(compoundstmt(callstmt(dsgn(node=remove call=( expr(dsgn(node=x))))))");
    EXPECT_EQ(parser.Lexer().CommentLine2(), "");

    parser.SelectLanguage("Z++Everav");
    EXPECT_TRUE(parser.Lexer().CaseSensitive());
    // The upper-case keywords parse only if the case sensitivity of the previous language is
    // dropped. The undeclared x is accepted here even though declarations are required: the parse
    // alone does not refuse it.
    EXPECT_TRUE(parser.ParseSource("#language ZododuVudizu\r\nBEGIN x := 1 END."));
    EXPECT_FALSE(parser.Lexer().CaseSensitive());
    EXPECT_TRUE(parser.DeclareVarsRequired());

    parser.SelectLanguage("JScript");
    EXPECT_FALSE(parser.DeclareVarsRequired());
    // This grammar has no declarevars setting, so the true value is the default coming back after
    // JScript's 0.
    parser.SelectLanguage("ZododuVudizu");
    EXPECT_TRUE(parser.DeclareVarsRequired());
}

TEST_F(ScriptTest, HighCharNamesAddTheUpperHalfToIdentifiers)
{
    for (bool high : {false, true}) {
        // The flag is set before the parser is made and selects its language, and each round uses
        // a new parser, so neither round sees the other's characters.
        fake.highCharNames = high;
        script::TscILParser parser(fake);
        parser.SelectLanguage("ZododuVudizu");
        for (int c = 128; c < 256; ++c)
            EXPECT_EQ(parser.Lexer().IdentChars()[size_t(c)], high) << c;
        // The name holds the byte E9, which is 233 and so within the tested range 128 to 255. It
        // parses as an identifier only when the flag is on.
        EXPECT_EQ(parser.ParseSource("begin \xe9t\xe9 := 1 end."), high);
    }
}

// What each registered grammar holds, typed in from the language descriptions.
struct Expected {
    // Holds just the settings a grammar spells out; one left to its default must be absent here,
    // as the maps are compared whole. The keywords are one string in grammar order with single
    // spaces, and the errors are keyed by the number after "err".
    std::map<std::string, std::string> settings;
    std::string keywords;
    std::map<int, std::string> errors;
    std::map<std::string, std::string> types;
};

// Gives the braced list a map type, which auto could not deduce from the braces alone. A code
// typed twice keeps one text silently.
std::map<int, std::string> Errors(std::initializer_list<std::pair<const int, std::string>> list)
{
    return std::map<int, std::string>(list);
}

// Keyed by the exact registered name. GrammarCheck looks each language up with at(), so a newly
// registered language needs an entry here or the lookup throws.
std::map<std::string, Expected> ExpectedGrammars()
{
    const auto zvErrors = Errors({{1, "Identifier expected"}, {2, "Expression expected"}, {3, "Statement expected"},
                                  {4, "':' expected"}, {5, "';' expected"}, {6, "'.' expected"}, {7, "')' expected"},
                                  {8, "']' expected"}, {9, "'=' expected"}, {10, "'BEGIN' expected"},
                                  {11, "'END' expected"}, {12, "'OF' expected"}, {13, "'THEN' expected"},
                                  {14, "'UNTIL' expected"}, {15, "'TO' or 'DOWNTO' expected"}, {16, "'DO' expected"},
                                  {17, "'FINALLY' or 'EXCEPT' expected"}, {18, "'[' expected"}, {19, "'..' expected"},
                                  {20, "'>' expected"}});
    auto cppErrors = zvErrors;
    // Codes 13 and 14 are given new texts just below, so only 15 and 16 stay out, leaving 1 to 14
    // and 17 to 20. The numbers belong to a language: 10 means 'BEGIN' in one and '{' in another.
    for (int code : {13, 14, 15, 16})
        cppErrors.erase(code);
    cppErrors[10] = "'{' expected";
    cppErrors[11] = "'}' expected";
    cppErrors[12] = "'(' expected";
    cppErrors[13] = "'DEFINE' expected";
    cppErrors[14] = "'WHILE' expected";
    auto jsErrors = cppErrors;
    // JScript does not reserve "define", so it has no error for it either.
    jsErrors.erase(13);
    return {
        {"ZododuVudizu",
         {{{"commentline1", "//"}, {"commentblock1", "{,}"}, {"commentblock2", "(*,*)"}, {"stringquotes", "'"},
           {"hexsequence", "$"}},
          "and array begin break case const continue div do downto else end except exit finally for function goto if "
          "in is label mod not of or procedure program repeat shl shr then to try until uses var while with xor",
          zvErrors,
          {}}},
        {"Z++Everav",
         {{{"commentline1", "//"}, {"commentblock1", "/*,*/"}, {"commentblock2", "/*,*/"}, {"stringquotes", "\""},
           {"hexsequence", "0x"}, {"casesensitive", "1"}},
          "break case continue define default delete do else except finally for in is if new return switch try while",
          cppErrors,
          {{"int", "Integer"}, {"long", "Integer"}, {"void", "Integer"}, {"bool", "Boolean"}, {"float", "Extended"}}}},
        {"RorozEdedod",
         {{{"commentline1", "'"}, {"commentline2", "rem"}, {"commentblock1", "/\\,/\\"}, {"commentblock2", "/\\,/\\"},
           {"stringquotes", "\""}, {"hexsequence", "0x"}, {"declarevars", "0"}, {"skipeol", "0"}, {"skipchar", "_"}},
          "addressof and as byref byval case catch delete dim do else elseif end endif exit finally for function if "
          "imports is loop mod new next not or rem return select set step sub then to try wend while with xor",
          Errors({{1, "Identifier expected"}, {2, "Expression expected"}, {3, "End of line expected"},
                  {4, "':' expected"}, {5, "';' expected"}, {6, "'.' expected"}, {7, "')' expected"},
                  {8, "']' expected"}, {9, "'=' expected"}, {10, "'TO' expected"}, {11, "'END' expected"},
                  {12, "'(' expected"}, {13, "'THEN' expected"}, {14, "'WHILE' expected"}, {15, "'CASE' expected"},
                  {16, "'SELECT' expected"}, {17, "'FINALLY' or 'CATCH' expected"}, {18, "'[' expected"},
                  {19, "'..' expected"}, {20, "'>' expected"}, {21, "'WEND' expected"}, {22, "'NEXT' expected"},
                  {23, "'WITH' expected"}, {24, "'TRY' expected"}, {25, "'SUB' expected"},
                  {26, "'FUNCTION' expected"}, {27, "'ELSE' expected"}, {28, "'IF' expected"},
                  {29, "Statement expected"}}),
          {{"decimal", "Extended"}}}},
        {"JScript",
         {{{"commentline1", "//"}, {"commentblock1", "/*,*/"}, {"commentblock2", "/*,*/"}, {"stringquotes", "\""},
           {"hexsequence", "0x"}, {"declarevars", "0"}},
          "break case continue default delete do else except finally for function import in is if new return switch "
          "try var while with",
          jsErrors,
          {}}},
    };
}

// Every registered grammar loads; its settings, reserved words, error texts and types are the
// language's; every item is a known kind or a rule the grammar defines; every err names one of its errors.
TEST_F(ScriptTest, GrammarCheck)
{
    const std::set<std::string> kinds = {"char", "keyword", "ident", "number", "string", "frstring", "eol", "eof",
                                         "sequence", "switch", "optionalswitch", "loop", "optionalloop", "optional"};
    const auto expectedGrammars = ExpectedGrammars();
    for (const std::string& language : LanguageNames()) {
        SCOPED_TRACE(language);
        script::TscILParser parser(fake);
        parser.SelectLanguage(language);
        const script::TscXMLItem& root = *parser.GrammarDocument().Root();
        EXPECT_EQ(root.Name, "language");
        EXPECT_EQ(root.Prop("text"), language);
        // Stops here if the parser, types and first rule elements are not all there, because the
        // items are then read by position.
        ASSERT_GE(root.Count(), 3);
        EXPECT_EQ(root.Items(0)->Name, "parser");
        EXPECT_EQ(root.Items(1)->Name, "types");
        const Expected& expected = expectedGrammars.at(language);

        std::map<std::string, std::string> settings;
        std::string keywords;
        std::map<int, std::string> errors;
        const script::TscXMLItem& parserElement = *root.Items(0);
        for (int i = 0; i < parserElement.Count(); ++i) {
            const script::TscXMLItem& setting = *parserElement.Items(i);
            if (setting.Name == "keywords") {
                for (int k = 0; k < setting.Count(); ++k)
                    keywords += (keywords.empty() ? "" : " ") + setting.Items(k)->Name;
            } else if (setting.Name == "errors") {
                for (int k = 0; k < setting.Count(); ++k) {
                    const std::string& code = setting.Items(k)->Name;
                    // Guards the conversion below, which skips three characters and reads the rest
                    // as a number: "err10" gives 10.
                    ASSERT_TRUE(code.starts_with("err"));
                    errors[std::stoi(code.substr(3))] = setting.Items(k)->Prop("text");
                }
            } else {
                settings[setting.Name] = setting.Prop("text");
            }
        }
        EXPECT_EQ(settings, expected.settings);
        EXPECT_EQ(keywords, expected.keywords);
        EXPECT_EQ(errors, expected.errors);
        std::map<std::string, std::string> types;
        for (int i = 0; i < root.Items(1)->Count(); ++i)
            types[root.Items(1)->Items(i)->Name] = root.Items(1)->Items(i)->Prop("type");
        EXPECT_EQ(types, expected.types);

        std::set<std::string> rules;
        // Rules start at the third element. The names are stored in lower case, and insert reports
        // false for one already present, so two rules that differ only in case fail.
        for (int i = 2; i < root.Count(); ++i)
            EXPECT_TRUE(rules.insert(rtl::AnsiLowerCase(root.Items(i)->Name)).second) << root.Items(i)->Name;
        EXPECT_TRUE(rules.contains("program"));
        EXPECT_TRUE(rules.contains("empty"));
        std::vector<const script::TscXMLItem*> pending;
        for (int i = 2; i < root.Count(); ++i)
            pending.push_back(root.Items(i));
        // Walks the items at every depth with a list instead of recursion. Each child is checked
        // when its parent is taken out and then waits its own turn; the order does not matter.
        while (!pending.empty()) {
            const script::TscXMLItem* item = pending.back();
            pending.pop_back();
            for (int i = 0; i < item->Count(); ++i) {
                const script::TscXMLItem* child = item->Items(i);
                pending.push_back(child);
                // The child's name is compared as written while the rules are held in lower case,
                // so a reference containing capitals fails even if its rule exists.
                EXPECT_TRUE(kinds.contains(child->Name) || rules.contains(child->Name)) << child->Name;
                const std::string err = child->Prop("err");
                if (!err.empty()) {
                    // An item naming "err7" needs code 7 among the errors collected above from the
                    // same grammar; items without an err are skipped.
                    EXPECT_TRUE(errors.contains(std::stoi(err.substr(3)))) << err;
                }
            }
        }
    }
}

}  // namespace

/*
 * Turns script text into an XML program tree by walking a compiled grammar directly over the text,
 * with no separate token list. ParseSource resets the parser, picks the language, and matches the
 * grammar's "program" rule. Items that match move the lexer on and append XML lines to output_,
 * and LoadProgram then reads those lines as one document. Backtracking means setting the lexer
 * position and the output line count back together, so the two must stay in step. A unit named by
 * a script is parsed by a nested parser that shares the nesting counter, and its program is
 * embedded in the including one. A language must have been selected beforehand or be named on the
 * text's first line.
 */
#include "report/script/sc_iilparser.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringUtils.h"
#include "report/script/detail/GrammarGraph.h"
#include "report/script/detail/Languages.h"
#include "report/script/detail/NativeStack.h"
#include "report/script/detail/ProgramOutput.h"
#include "report/script/sc_itools.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace script {

namespace {

using detail::GrammarItem;
using detail::ItemKind;

// Entries have the form name=grammar text. The list is created on first use.
std::unique_ptr<rtl::TStringList> languages;

}  // namespace

namespace detail {

// A grammar document and the rules compiled from it. Reading and compiling a grammar costs far more than
// most scripts and expressions do, so each grammar text is read once and then shared, read only, by every
// parser that selects it.
struct LanguageDefinition {
    // The document has to be loaded first: the compiled grammar and both section pointers are
    // taken from its tree.
    explicit LanguageDefinition(const std::string& grammarText)
    {
        rtl::TStringStream text(grammarText);
        document.LoadFromStream(text);
        grammar = std::make_unique<Grammar>(*document.Root());
        // Sections a grammar leaves out are empty ones.
        TscXMLItem* parserSection = document.Root()->FindItem("parser");
        keywords = parserSection->FindItem("keywords");
        parser = parserSection;
    }

    TscXMLDocument document;
    std::unique_ptr<Grammar> grammar;
    // Points into document, as keywords does, so it is valid for as long as this definition lives.
    const TscXMLItem* parser = nullptr;
    const TscXMLItem* keywords = nullptr;
};

}  // namespace detail

namespace {

// The definitions read so far, by grammar text; a grammar registered anew under a known name is read anew.
std::mutex definitionsLock;
// Parsers hold their own shared pointers, so emptying this map does not pull a grammar from under
// a parser still using it.
std::unique_ptr<std::map<std::string, std::shared_ptr<const detail::LanguageDefinition>>> definitions;

// The lock stays held while a grammar is compiled, so a second thread asking for the same text
// waits and then gets the finished definition instead of compiling its own.
std::shared_ptr<const detail::LanguageDefinition> DefinitionOf(const std::string& grammarText)
{
    const std::lock_guard guard(definitionsLock);
    if (!definitions)
        definitions = std::make_unique<std::map<std::string, std::shared_ptr<const detail::LanguageDefinition>>>();
    // A text not seen before gets an empty slot here, which the code below fills or removes.
    std::shared_ptr<const detail::LanguageDefinition>& definition = (*definitions)[grammarText];
    if (!definition) {
        try {
            definition = std::make_shared<const detail::LanguageDefinition>(grammarText);
        } catch (...) {
            // A grammar that cannot be read leaves no entry behind, and the next request for it
            // tries again. The reference above dangles from here on and must not be used.
            definitions->erase(grammarText);
            throw;
        }
    }
    return definition;
}

// Shared end for grammars that cannot be run: no "program" rule, a reference without its rule, or
// an item kind the matcher does not handle.
[[noreturn]] void InvalidLanguageDefinition()
{
    throw rtl::Exception(ScriptMessages().SInvalidLanguage);
}

}  // namespace

namespace detail {

// Registrations go as well as compiled grammars, so languages must be registered again before they
// can be selected. The next call of ScriptLanguages starts an empty list.
void ReleaseScriptLanguages()
{
    languages.reset();
    const std::lock_guard guard(definitionsLock);
    definitions.reset();
}

}  // namespace detail

rtl::TStringList& ScriptLanguages()
{
    if (!languages)
        languages = std::make_unique<rtl::TStringList>();
    return *languages;
}

// Registering a known name replaces its grammar in place. A parser that has already selected the
// language keeps the old definition until it selects again.
void RegisterScriptLanguage(const std::string& name, const std::string& grammar)
{
    rtl::TStringList& list = ScriptLanguages();
    const int index = list.IndexOfName(name);
    if (index >= 0)
        list.SetStrings(index, name + "=" + grammar);
    else
        list.Add(name + "=" + grammar);
}

std::string FindScriptGrammar(const std::string& name)
{
    rtl::TStringList& list = ScriptLanguages();
    const int index = list.IndexOfName(name);
    if (index < 0)
        throw rtl::Exception(rtl::Format(ScriptMessages().SLangNotFound, {name}));
    return list.ValueFromIndex(index);
}

// ---- TscILParser ----

TscILParser::TscILParser(IscParserScript& script) : TscILParser(script, nullptr)
{
}

// A null counter makes this an outermost parser with its own count. A unit's parser is given the
// count of the parser including it, so MaxNesting bounds the depth of both together.
TscILParser::TscILParser(IscParserScript& script, int* nesting)
    : script_(script), nesting_(nesting ? nesting : &ownNesting_), output_(std::make_unique<detail::ProgramOutput>())
{
}

TscILParser::~TscILParser() = default;

// Before a language is selected this gives a shared empty document, so callers need no null check.
const TscXMLDocument& TscILParser::GrammarDocument() const
{
    static const TscXMLDocument none;
    return language_ ? language_->document : none;
}

void TscILParser::SelectLanguage(const std::string& name)
{
    // Everything comes from the defaults and the new grammar, whatever was selected before.
    lexer_.ResetDefaults();
    languageName_ = name;
    // Cleared before the lookup: if the name is unknown or its grammar cannot be read, the
    // exception leaves the parser with no language instead of the former one.
    language_.reset();
    language_ = DefinitionOf(FindScriptGrammar(name));

    const TscXMLItem* parser = language_->parser;
    const TscXMLItem* keywords = language_->keywords;
    {
        // Keywords are the names of the section's child elements; their text plays no part.
        rtl::TStringsUpdate update(lexer_.Keywords);
        for (int i = 0; i < keywords->Count(); ++i)
            lexer_.Keywords.Add(keywords->Items(i)->Name);
    }
    declareVarsRequired_ = true;
    for (int i = 0; i < parser->Count(); ++i) {
        const TscXMLItem* setting = parser->Items(i);
        // Setting names are matched without regard to case, their values exactly. Unknown names
        // are passed over, and the three switches below react to one value each: skipeol="1", for
        // instance, leaves the default as it is.
        const std::string settingName = rtl::AnsiLowerCase(setting->Name);
        const std::string value = setting->Prop("text");
        if (settingName == "identchars")
            lexer_.SetIdentChars(value);
        else if (settingName == "commentline1")
            lexer_.SetCommentLine1(value);
        else if (settingName == "commentline2")
            lexer_.SetCommentLine2(value);
        else if (settingName == "commentblock1")
            lexer_.SetCommentBlock1(value);
        else if (settingName == "commentblock2")
            lexer_.SetCommentBlock2(value);
        else if (settingName == "stringquotes")
            lexer_.SetStringQuotes(value);
        else if (settingName == "hexsequence")
            lexer_.SetHexSequence(value);
        else if (settingName == "skipchar")
            lexer_.SetSkipChar(value);
        else if (settingName == "skipeol" && value == "0")
            lexer_.SetSkipEOL(false);
        else if (settingName == "declarevars" && value == "0")
            declareVarsRequired_ = false;
        else if (settingName == "casesensitive" && value == "1")
            lexer_.SetCaseSensitive(true);
    }
    // Comes after the settings so that characters 128 to 255 are added to whatever identifier set
    // the grammar chose.
    if (script_.HighCharNames())
        lexer_.AddIdentChars(128, 255);
}

// Returns true once the program tree is loaded. On false, the error text and place are in the
// script object. A missing language or an unusable grammar throws instead. unitsSeen_ is
// deliberately left alone by the reset, because IncludeUnit fills it before calling this.
bool TscILParser::ParseSource(const std::string& text)
{
    programDocument_.Root()->Clear();
    programDocument_.Root()->Name.clear();
    programDocument_.Root()->Text.clear();
    output_->Clear();
    errorRecorded_ = false;
    errorText_.clear();
    errorPlace_.clear();
    discardError_ = false;
    aborted_ = false;
    furthestFailure_ = 0;
    unitTexts_.clear();

    lexer_.SetText(text);
    int start = 1;
    // Lexer positions count from 1 and string indexes from 0. For "#language X\r\nbegin" the word
    // ends before position 10, so nameStart is 9; the CR is at index 11, the CRLF moves lineEnd to
    // 13, and parsing starts at position 14, the "b".
    if (!text.empty() && text[0] == '#') {
        lexer_.SetPosition(2);
        if (rtl::AnsiSameText(lexer_.ReadWordView(), "language")) {
            // The language line ends at its first CR or LF; positions still count from the text's start.
            const size_t nameStart = size_t(lexer_.Position() - 1);
            size_t lineEnd = text.find_first_of("\r\n", nameStart);
            if (lineEnd == std::string::npos)
                lineEnd = text.size();
            SelectLanguage(rtl::Trim(std::string_view(text).substr(nameStart, lineEnd - nameStart)));
            if (lineEnd < text.size())
                lineEnd += text.compare(lineEnd, 2, "\r\n") == 0 ? 2 : 1;
            start = int(lineEnd) + 1;
        }
    }
    if (!language_)
        throw rtl::EInvalidOperation("No script language selected");
    const GrammarItem* program = language_->grammar->FindRule("program");
    if (!program)
        InvalidLanguageDefinition();
    lexer_.SetPosition(start);

    // An optional item or a later alternative can match after an inner item has recorded an error,
    // so a match alone does not make a valid program.
    bool parsed = MatchItem(*program) && !errorRecorded_;
    // A text the grammar took no part of without any item saying why is no program either.
    if (!parsed && !errorRecorded_) {
        errorText_ = "Statement expected";
        errorPlace_ = lexer_.PositionText(furthestFailure_);
    }
    if (parsed) {
        try {
            LoadProgram();
        } catch (const CompileStop&) {
            // A stop during loading gives false with an empty error text, since no error was
            // recorded up to here.
            parsed = false;
        }
    }
    output_->Clear();
    // Set on success too, which clears what an earlier parse left. An including parser reads a
    // failed unit's error from here.
    script_.SetErrorPlace(errorPlace_);
    script_.SetErrorText(errorText_);
    return parsed;
}

// The output lines are fragments without a common root, so they are wrapped in one before loading.
// A types element is then added as the last child, copied from the grammar or empty, so the tree
// has one either way.
void TscILParser::LoadProgram()
{
    rtl::TStringStream text("<?xml version=\"1.0\"?><program>" + output_->Join() + "</program>");
    // Throwing is how a stop request gets out of the loader; ParseSource catches it.
    programDocument_.LoadFromStream(text, [this] {
        if (ParseStopped())
            throw CompileStop();
    });
    TscXMLItem* types = programDocument_.Root()->Add();
    const TscXMLItem& grammarRoot = *GrammarDocument().Root();
    const int grammarTypes = grammarRoot.IndexOf("types");
    if (grammarTypes >= 0)
        types->Assign(*grammarRoot.Items(grammarTypes));
    else
        types->Name = "types";
}

// On success the lexer stands after the item and its XML lines are in output_; on failure both are
// back where they were at entry. Terminals and references go on to match their children as a
// continuation, while switches, loops and optional items deal with their own children and return
// directly.
bool TscILParser::MatchItem(const GrammarItem& item)
{
    if (aborted_)
        return false;
    // One level of nesting for the length of the call.
    const auto level = rtl::RestoreOnExit(*nesting_);
    ++*nesting_;
    // The counter limits the grammar depth, while the second test looks at the real stack, which
    // can run short earlier.
    if (*nesting_ > MaxNesting || detail::NativeStack::Low()) {
        NestingTooDeep();
        return false;
    }
    const int entry = lexer_.Position();
    const size_t entryLine = output_->Count();
    switch (item.kind) {
    case ItemKind::Rule:
    case ItemKind::Sequence:
        break;
    case ItemKind::Switch:
    case ItemKind::OptionalSwitch:
        return MatchSwitch(item, entry, entryLine);
    case ItemKind::Loop:
    case ItemKind::OptionalLoop:
        return MatchLoop(item, entry, entryLine);
    case ItemKind::Optional:
        return MatchOptional(item, entry, entryLine);
    case ItemKind::Reference:
        if (!item.rule)
            InvalidLanguageDefinition();
        // The rule has already gone back by itself; failing here as well lets the reference supply
        // its own message if none has been recorded.
        if (!MatchItem(*item.rule))
            return Fail(item, entry, entryLine);
        // The reference's own node wraps what the rule produced.
        CloseNode(item, true, entry, entryLine);
        WriteToken(item, {});
        break;
    default:
        if (!MatchTerminal(item, entry, entryLine))
            return false;
        break;
    }
    // Remembers the innermost rule that produces a node, and where it began. MatchLoop uses it to
    // recognise expressions, and the restore on exit brings back the enclosing rule.
    const auto openNode = rtl::RestoreOnExit(openNode_);
    const auto openNodeEntry = rtl::RestoreOnExit(openNodeEntry_);
    if (item.isRule && !item.node.empty()) {
        openNode_ = &item;
        openNodeEntry_ = entry;
    }
    const bool matched = MatchChildren(item);
    if (item.isRule)
        CloseNode(item, matched, entry, entryLine);
    if (!matched)
        GoBack(entry, entryLine);
    return matched;
}

bool TscILParser::MatchChildren(const GrammarItem& item)
{
    return !FailingChild(item);
}

// Returns the child that failed, or null when all matched. It does not go back: the lexer stays
// after the children that did match, and MatchLoop reads its progress from that.
const GrammarItem* TscILParser::FailingChild(const GrammarItem& item)
{
    for (const GrammarItem* child : item.children) {
        if (!MatchItem(*child))
            return child;
    }
    return nullptr;
}

bool TscILParser::MatchTerminal(const GrammarItem& item, int entry, size_t entryLine)
{
    // Owns the text for the kinds whose lexer call returns a string; token is a view into it, so
    // it must outlive token.
    std::string read;
    std::string_view token;
    switch (item.kind) {
    case ItemKind::Char:
        if (!item.noSkip)
            lexer_.SkipSpaces();
        token = lexer_.GetCharView();
        break;
    case ItemKind::Keyword:
        token = lexer_.ReadWordView();
        break;
    case ItemKind::Ident:
        token = lexer_.ReadWordView();
        // An identifier may not be a keyword. Emptying the token sends it to the common failure
        // below.
        if (!token.empty() && lexer_.IsKeyword(token))
            token = {};
        break;
    case ItemKind::Number:
        read = lexer_.GetNumber();
        token = read;
        break;
    case ItemKind::String:
        read = lexer_.GetString();
        token = read;
        break;
    case ItemKind::FrString:
        read = lexer_.GetFRString();
        // Written before the token is known to be acceptable; if it is not, Fail truncates these
        // lines again.
        WriteFieldReference(read);
        token = read;
        break;
    case ItemKind::Eol:
        if (!lexer_.AtLineEnd())
            return Fail(item, entry, entryLine);
        CloseNode(item, true, entry, entryLine);
        WriteToken(item, {});
        return true;
    case ItemKind::Eof: {
        // Only blanks, comments and line ends may follow; the error stands at the first other character.
        lexer_.SkipSpaces();
        // AtLineEnd moves past the line end it finds, which is what makes the empty loop finish.
        while (lexer_.AtLineEnd()) {
        }
        if (lexer_.Position() <= lexer_.Size())
            return Fail(item, entry, entryLine, lexer_.Position());
        CloseNode(item, true, entry, entryLine);
        WriteToken(item, {});
        return true;
    }
    default:
        InvalidLanguageDefinition();
    }
    // An item without text accepts whatever token of its kind was read; an empty token fails in
    // either case.
    if (token.empty() || (!item.text.empty() && !lexer_.SameToken(token, item.text)))
        return Fail(item, entry, entryLine);
    // The node is closed before the token is written, so the token's element follows the node
    // instead of standing inside it.
    CloseNode(item, true, entry, entryLine);
    WriteToken(item, token);
    return true;
}

// The first alternative that matches wins, so their order in the grammar matters. Each failed one
// has restored the position before the next is tried. An optional switch with no match succeeds
// without reading anything, unless the parse was aborted.
bool TscILParser::MatchSwitch(const GrammarItem& item, int entry, size_t entryLine)
{
    for (const GrammarItem* child : item.children) {
        if (MatchItem(*child))
            return true;
    }
    if (item.kind == ItemKind::OptionalSwitch && !aborted_)
        return true;
    return Fail(item, entry, entryLine);
}

// Repeats the children, with item.text as separator if there is one. For "a, b" with separator
// ",", the first round reads a, the comma leads to a second round reading b, and the missing comma
// after b ends the loop with the lexer just behind b. A plain loop needs one complete round; an
// optional one accepts none.
bool TscILParser::MatchLoop(const GrammarItem& item, int entry, size_t entryLine)
{
    int attempts = 0;
    bool matched = false;
    int afterChildren = entry;
    for (;;) {
        ++attempts;
        const int iterationStart = lexer_.Position();
        const GrammarItem* failed = FailingChild(item);
        matched = !failed;
        afterChildren = lexer_.Position();
        // An iteration that read its first items and failed at one that says why is wrong as written,
        // whatever comes after: "a + b + end" lacks the operand after its last operator, which no
        // other reading gives. The parse ends there with that item's message.
        if (failed && failed->hasErr && afterChildren > iterationStart && !aborted_)
            IncompleteIteration();
        if (!matched || aborted_)
            break;
        if (!item.text.empty()) {
            lexer_.SkipSpaces();
            if (lexer_.GetCharView() != item.text) {
                lexer_.SetPosition(afterChildren);
                break;
            }
        }
        // A round made up of optional children can match without reading anything and would
        // otherwise repeat forever.
        if (lexer_.Position() == iterationStart)
            break;
        // The round limit applies just to loops whose innermost node is an expression; other lists
        // may grow longer. Those rounds check for a stop request instead.
        if (attempts >= MaxNesting && openNode_ && openNode_->node == "expr")
            ExpressionTooComplex();
        else if (ParseStopped())
            StopParse();
        if (aborted_)
            break;
    }
    if (aborted_)
        return Fail(item, entry, entryLine);
    // More than one attempt means at least one round was complete, so a failure in the last one
    // merely ends the loop. Its error is dropped if this loop or the item that recorded it is
    // marked for that; otherwise it stays and fails the parse.
    if (attempts > 1) {
        if (item.discardsError || discardError_) {
            errorRecorded_ = false;
            errorText_.clear();
            errorPlace_.clear();
            discardError_ = false;
        }
        lexer_.SetPosition(afterChildren);
        return true;
    }
    if (matched)
        return true;
    if (item.kind == ItemKind::OptionalLoop) {
        GoBack(entry, entryLine);
        return true;
    }
    return Fail(item, entry, entryLine);
}

bool TscILParser::MatchOptional(const GrammarItem& item, int entry, size_t entryLine)
{
    if (MatchChildren(item))
        return true;
    // An aborted parse must come out as a failure, not as an option that was simply absent.
    if (aborted_)
        return Fail(item, entry, entryLine);
    GoBack(entry, entryLine);
    return true;
}

// Common exit for failing items; returns false so that callers can return its result. An
// errorPosition of 0 means none was given, which works because positions start at 1.
bool TscILParser::Fail(const GrammarItem& item, int entry, size_t entryLine, int errorPosition)
{
    const int position = errorPosition ? errorPosition : FirstTokenAt(entry);
    // Keeps the rightmost failure across all attempts, as the place to show when no item recorded
    // a message.
    furthestFailure_ = std::max(furthestFailure_, position);
    ReportGrammarError(item, position);
    GoBack(entry, entryLine);
    return false;
}

void TscILParser::GoBack(int entry, size_t entryLine)
{
    // What an item wrote goes with it whenever the interpreter goes back to where the item began.
    lexer_.SetPosition(entry);
    output_->Truncate(entryLine);
}

// Looks ahead without moving the lexer, so that nodes and errors point at the token and not at the
// blanks before it: position 5 followed by three blanks from there gives 8.
int TscILParser::FirstTokenAt(int position)
{
    const int saved = lexer_.Position();
    lexer_.SetPosition(position);
    lexer_.SkipSpaces();
    const int first = lexer_.Position();
    lexer_.SetPosition(saved);
    return first;
}

// An item without an element name is recognised but leaves no trace in the output. Fixed text from
// the grammar replaces the token if given. The position is the lexer's current one, after the
// token, whereas a node's pos is that of its first token.
void TscILParser::WriteToken(const GrammarItem& item, std::string_view token)
{
    if (item.add.empty())
        return;
    output_->Append("<" + item.add + " text=\"" + EscapeXMLText(item.hasAddText ? std::string_view(item.addText) : token) +
                    "\" pos=\"" + lexer_.PositionText() + "\"/>");
}

void TscILParser::WriteFieldReference(const std::string& reference)
{
    // A report field reference <R> reads as the call Get('R').
    const std::string pos = "pos=\"" + lexer_.PositionText() + "\"";
    output_->Append("<dsgn " + pos + ">");
    output_->Append("<node text=\"Get\" " + pos + "/>");
    output_->Append("<expr " + pos + ">");
    output_->Append("<string text=\"'" + EscapeXMLText(reference) + "'\" " + pos + "/>");
    output_->Append("</expr>");
    output_->Append("</dsgn>");
}

void TscILParser::CloseNode(const GrammarItem& item, bool success, int entry, size_t entryLine)
{
    if (item.includesUnits) {
        IncludeUnits(entryLine);
        return;
    }
    if (item.node.empty())
        return;
    if (!success) {
        output_->Truncate(entryLine);
        return;
    }
    std::string tag = "<" + item.node + " pos=\"" + lexer_.PositionText(FirstTokenAt(entry)) + "\"";
    // Expressions also carry the position where they end.
    if (item.node == "expr")
        tag += " pos1=\"" + lexer_.PositionText() + "\"";
    tag += ">";
    output_->Append("</" + item.node + ">");
    output_->InsertStartTag(entryLine, tag);
}

// The first error recorded stands. Inner items fail before the items around them, so the more
// specific message is kept.
void TscILParser::ReportGrammarError(const GrammarItem& item, int position)
{
    if (!item.hasErr || errorRecorded_)
        return;
    errorRecorded_ = true;
    errorText_ = item.errText;
    errorPlace_ = lexer_.PositionText(position);
    discardError_ = item.term;
}

// Replaces any error recorded before. With aborted_ set, MatchItem refuses further items and the
// parse unwinds.
void TscILParser::NestingTooDeep()
{
    aborted_ = true;
    errorRecorded_ = true;
    errorText_ = "Nesting too deep";
    errorPlace_ = lexer_.PositionText(FirstTokenAt(lexer_.Position()));
    discardError_ = false;
}

void TscILParser::StopParse()
{
    // Every item now fails without recording an error; one recorded before goes.
    aborted_ = true;
    // Marked as recorded with an empty text, so ParseSource returns false without substituting its
    // own message.
    errorRecorded_ = true;
    errorText_.clear();
    errorPlace_.clear();
}

void TscILParser::IncompleteIteration()
{
    // The failing item recorded its message unless one recorded before stands.
    aborted_ = true;
    errorRecorded_ = true;
    discardError_ = false;
}

// Points at the start of the open expression, not at the operand where the limit was reached.
void TscILParser::ExpressionTooComplex()
{
    aborted_ = true;
    errorRecorded_ = true;
    errorText_ = "Expression too complex";
    errorPlace_ = lexer_.PositionText(FirstTokenAt(openNodeEntry_));
    discardError_ = false;
}

// Works on the lines the clause has just written and replaces them with the units. Names come with
// their quotes: 'a' has three characters and yields a, while anything shorter than two yields an
// empty name.
void TscILParser::IncludeUnits(size_t entryLine)
{
    // The clause's file elements name the units; the last named is included first, so the uses
    // elements stand in the reverse order of the names.
    std::vector<std::string> names;
    for (size_t line = entryLine; line < output_->Count(); ++line) {
        TscXMLItem element;
        element.Text = output_->Line(line);
        const std::string quoted = element.Prop("text");
        names.push_back(quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string());
    }
    output_->Truncate(entryLine);
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        IncludeUnit(*name);
}

void TscILParser::IncludeUnit(const std::string& name)
{
    if (unitsSeen_.IndexOf(name) >= 0)
        return;
    // Noted before the unit is parsed, so units that name each other end: when B, included by A,
    // names A again, it is already seen and nothing is written.
    unitsSeen_.Add(name);
    rtl::TStringList lines;
    lines.SetText(UnitText(name));
    std::string program;
    if (lines.Count() > 0) {
        TscILParser unit(script_, nesting_);
        unit.SetUnitName(name);
        // A starting choice: a language line in the unit's own text overrides it.
        unit.SelectLanguage(languageName_);
        unit.UnitsSeen().Assign(unitsSeen_);
        if (unit.ParseSource(lines.Text())) {
            // Takes over the units included further down, so that one used by two units is parsed
            // once.
            unitsSeen_.Assign(unit.UnitsSeen());
            program = unit.ProgramText();
            unitTexts_.merge(unit.unitTexts_);
            auto text = std::make_unique<TscParser>();
            // Keeps the lexer's text up to its stated size.
            text->SetText(unit.lexer_.Text().substr(0, size_t(unit.lexer_.Size())));
            unitTexts_[name] = std::move(text);
        } else {
            // The clause itself has matched, so this recorded error is what makes the including
            // parse fail.
            errorRecorded_ = true;
            errorText_ = script_.ErrorText();
            errorPlace_ = script_.ErrorPlace();
            discardError_ = false;
            // A unit stopped or nested too deeply ends the including parse too; an ordinary error
            // in it does not abort.
            aborted_ = aborted_ || unit.aborted_;
            // The innermost failing unit gets here first, and the units around it leave its name
            // in place.
            if (script_.ErrorUnitName().empty())
                script_.SetErrorUnitName(name);
        }
    }
    // Written even when the unit was empty or failed; program is then empty.
    output_->Append("<uses unit=\"" + EscapeXMLText(name) + "\">");
    output_->Append(program);
    output_->Append("</uses>");
}

// Units supplied by the script object take precedence over files. Folders are tried in order:
// "lib" and "lib/" both give "lib/name", an empty folder gives the bare name, and with no folders
// at all the name itself is loaded.
std::string TscILParser::UnitText(const std::string& name)
{
    std::string text;
    if (script_.GetUnit(name, text))
        return text;
    const rtl::TStrings& folders = script_.UnitFolders();
    std::string fileName = name;
    for (int i = 0; i < folders.Count(); ++i) {
        const std::string folder = folders.Strings(i);
        fileName = folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder + name : folder + "/" + name;
        if (rtl::FileExists(fileName))
            break;
    }
    // A unit found in no folder raises the file error of the last one tried.
    rtl::TStringList lines;
    lines.LoadFromFile(fileName);
    return lines.Text();
}

// Drops the XML declaration, which may stand just at the start of a document, because IncludeUnit
// embeds this text in the middle of another program.
std::string TscILParser::ProgramText() const
{
    rtl::TStringStream text;
    programDocument_.SaveToStream(text);
    const std::string& saved = text.DataString();
    const size_t declarationEnd = saved.find("?>");
    return declarationEnd == std::string::npos ? saved : saved.substr(declarationEnd + 2);
}

}  // namespace script

#pragma once
// The script front end: the list of script languages and the grammar-driven parser that turns source
// text in the selected language into the XML program, with the first syntax error and its position.
// No language is known to the code; every language-specific decision is in the language's grammar.

#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "report/script/sc_iparser.h"
#include "report/script/sc_xml.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace classes {
class TClassInfo;
}

namespace script {

class TscClassVariable;
class TscCustomVariable;
class TscDesignator;
class TscExpression;
class TscProcVariable;
class TscScript;
class TscSetExpression;
class TscStatement;
struct TscTypeDesc;
enum class TscOperator : std::uint8_t;

// A path built as written, as a constructor call (Class.Create) or as a destructor call (x.Free).
enum class TscDesignatorMode { Plain, New, Delete };

namespace detail {
class Grammar;
struct GrammarItem;
struct LanguageDefinition;
class ProgramOutput;
}  // namespace detail

// The script as the parser sees it: where errors go and where used units come from.
class IscParserScript {
public:
    virtual ~IscParserScript() = default;

    virtual std::string ErrorText() const = 0;
    virtual void SetErrorText(const std::string& text) = 0;
    // "line:column" of the error.
    virtual std::string ErrorPlace() const = 0;
    virtual void SetErrorPlace(const std::string& place) = 0;
    // The unit the error is in; empty for the main text.
    virtual std::string ErrorUnitName() const = 0;
    virtual void SetErrorUnitName(const std::string& name) = 0;
    // Characters 128 to 255 count as identifier characters.
    virtual bool HighCharNames() const = 0;
    // Folders searched for used units: an empty entry is the current folder.
    virtual const rtl::TStrings& UnitFolders() const = 0;
    // The OnGetUnit event: false when no handler is assigned; otherwise the handler's answer is in
    // unitText (empty before the call).
    virtual bool GetUnit(const std::string& unitName, std::string& unitText) = 0;
    // Told now and then while a compile reads and builds the text, with the place it reached: true
    // when the host asked the compile to stop, which then ends without an error of its own.
    virtual bool CompileStopped(const std::string& unitName, const std::string& place)
    {
        (void)unitName;
        (void)place;
        return false;
    }
};

// Every registered language as a line "name=grammar text", in the order of registration.
rtl::TStringList& ScriptLanguages();
// Adds the language, or replaces the grammar of one of that name (case ignored) in place.
void RegisterScriptLanguage(const std::string& name, const std::string& grammar);
// The grammar of that language (case ignored); "Language '%s' not found" when there is none.
std::string FindScriptGrammar(const std::string& name);

class TscILParser {
public:
    explicit TscILParser(IscParserScript& script);
    ~TscILParser();
    TscILParser(const TscILParser&) = delete;
    TscILParser& operator=(const TscILParser&) = delete;

    // Resets the lexer, loads the language's grammar and applies its settings. "Language '%s' not
    // found" for a name not registered, "Invalid file format" for a grammar that is no XML.
    void SelectLanguage(const std::string& name);
    // Parses text into the program document (emptied when the parse fails) and sets the script's
    // ErrorText and ErrorPlace (empty on success). A first line "#language Name" selects that language.
    // Raises "Invalid language definition" when the grammar lacks a rule it reaches, and the file error
    // of a used unit that cannot be read.
    bool ParseSource(const std::string& text);

    IscParserScript& Script() const { return script_; }
    // The selected language's grammar, shared read only with every parser that selects it.
    const TscXMLDocument& GrammarDocument() const;
    TscXMLDocument& ProgramDocument() { return programDocument_; }
    TscParser& Lexer() { return lexer_; }
    rtl::TStringList& UnitsSeen() { return unitsSeen_; }
    const std::string& LanguageName() const { return languageName_; }
    const std::string& UnitName() const { return unitName_; }
    void SetUnitName(const std::string& name) { unitName_ = name; }
    // Cleared by a grammar whose undeclared identifiers become variables.
    bool DeclareVarsRequired() const { return declareVarsRequired_; }
    // As the grammar of the program a path was compiled in said, for steps built later.
    void SetDeclareVarsRequired(bool required) { declareVarsRequired_ = required; }

    // The builder: turns the program document into the runtime objects of the script, which must be a
    // TscScript. The first error goes to the script's ErrorText, ErrorPlace and ErrorUnitName; what was
    // added before it stays until the script is cleared. True when the whole program was built.
    bool BuildProgram();
    // Procedures first, wherever they stand, then the statements into the script's main block.
    void ProcessProgram(TscXMLItem& element, TscScript& script);
    void ProcessStatement(TscXMLItem& element, TscScript& script, TscStatement& list);
    void ProcessStatements(TscXMLItem& element, TscScript& script, TscStatement& list);
    std::unique_ptr<TscExpression> BuildExpression(TscXMLItem& element, TscScript& script);
    // called: the path is a statement of its own (AddSteps).
    std::unique_ptr<TscDesignator> BuildDesignator(TscXMLItem& element, TscScript& script, TscDesignatorMode mode,
                                                   bool called = false);
    // The steps of a path that follow a value known only when the path runs (sc_ilatepath.h), bound
    // against that value; the items they make are kept in items rather than in a script.
    std::unique_ptr<TscDesignator> BuildLateSteps(TscXMLItem& steps, TscScript& script, const rtl::Variant& value,
                                                  std::vector<std::unique_ptr<TscCustomVariable>>& items);
    std::unique_ptr<TscSetExpression> BuildSet(TscXMLItem& element, TscScript& script);
    // Through the script and its parents; an unknown name is an error, or a new Variant of the script
    // being compiled where the language does not require declarations (made is then set).
    TscCustomVariable* FindVar(TscScript& script, const std::string& name, bool* made = nullptr);
    TscTypeDesc FindType(const std::string& name);
    TscClassVariable* FindClass(const std::string& name);
    // An element accessor the system module adds ("__ArrayHelper", "__StringHelper"); without it the
    // path does not compile.
    TscCustomVariable& Helper(TscScript& script, const std::string& name);
    // "Identifier redeclared" when the script itself (not its parents) holds the name.
    void CheckIdent(TscScript& script, const std::string& name);
    void CheckTypeCompat(const TscCustomVariable& variable, const TscCustomVariable& expression);
    // "target op= source" is refused as "target := target op source" is.
    void CheckCompoundType(const TscCustomVariable& target, const TscCustomVariable& source, TscOperator op);

    // How deep grammar items may nest, used units included; past it a parse fails with "Nesting too
    // deep". Two hundred nested brackets or blocks stay far below it in every language. An expression
    // nests no deeper (its operators' tree, "Expression too complex"): as a grammar loops once per
    // operator of one precedence, each run of such a loop deepens that tree a level, so the parse
    // stops at the run that reaches the limit rather than reading the rest.
    static constexpr int MaxNesting = 4000;

private:
    TscILParser(IscParserScript& script, int* nesting);

    bool MatchItem(const detail::GrammarItem& item);
    bool MatchTerminal(const detail::GrammarItem& item, int entry, size_t entryLine);
    bool MatchSwitch(const detail::GrammarItem& item, int entry, size_t entryLine);
    bool MatchLoop(const detail::GrammarItem& item, int entry, size_t entryLine);
    bool MatchOptional(const detail::GrammarItem& item, int entry, size_t entryLine);
    bool MatchChildren(const detail::GrammarItem& item);
    // The first child of item that does not match, after those before it matched; null when all match.
    const detail::GrammarItem* FailingChild(const detail::GrammarItem& item);
    bool Fail(const detail::GrammarItem& item, int entry, size_t entryLine, int errorPosition = 0);
    void GoBack(int entry, size_t entryLine);
    void WriteToken(const detail::GrammarItem& item, std::string_view token);
    void WriteFieldReference(const std::string& reference);
    void CloseNode(const detail::GrammarItem& item, bool success, int entry, size_t entryLine);
    void ReportGrammarError(const detail::GrammarItem& item, int position);
    void NestingTooDeep();
    // A loop's iteration failed at an item with a message after it read something: the parse stops.
    void IncompleteIteration();
    void ExpressionTooComplex();
    void StopParse();
    // Every so many steps of the parse, of reading the program document and of the build, the host is
    // asked whether the compile is to stop: the parse then fails without an error; reading the
    // document and the build raise CompileStop, which ends them without one.
    struct CompileStop {};
    bool StepAsksHost() { return ++compileSteps_ % StepsPerLook == 0; }
    bool ParseStopped() { return StepAsksHost() && script_.CompileStopped(unitName_, lexer_.PositionText()); }
    void BuildStep();
    void IncludeUnits(size_t entryLine);
    void IncludeUnit(const std::string& name);
    std::string UnitText(const std::string& name);
    std::string ProgramText() const;
    void LoadProgram();
    int FirstTokenAt(int position);

    // The builder's own steps.
    struct Declared;
    struct WithEntry {
        std::string name;
        TscCustomVariable* variable;
        TscScript* script;
    };
    TscScript& Owner() const;
    void NotePosition(const TscXMLItem& element);
    std::string Position(const TscXMLItem& element) const;
    // A statement of the element's place, whose line is recorded as one that holds a statement.
    template <class T, class... Args>
    std::unique_ptr<T> NewStatement(const TscXMLItem& element, TscScript& script, Args&&... args);
    void DeclareProcedures(TscXMLItem& element, TscScript& script);
    void DeclareProcedure(TscXMLItem& element, TscScript& script, bool function);
    void ProcessParameters(TscXMLItem& element, TscProcVariable& proc);
    Declared CreateVar(TscXMLItem& element, TscScript& script, bool byRef, bool isParam, const std::string& name);
    void BuildArray(TscXMLItem& element, TscScript& script, TscCustomVariable& variable);
    rtl::Variant EvalConstant(TscXMLItem& element, TscScript& script);
    void ProcessVar(TscXMLItem& element, TscScript& script, TscStatement& list);
    void ProcessConst(TscXMLItem& element, TscScript& script);
    void ProcessBody(TscXMLItem& element, TscScript& script);
    void ProcessUses(TscXMLItem& element, TscScript& script);
    void ProcessAssign(TscXMLItem& element, TscScript& script, TscStatement& list);
    // With returns, a plain assignment is made the statement that also returns (the others are
    // followed by an exit): true when it was.
    bool AddAssignment(const TscXMLItem& element, TscScript& script, TscStatement& list,
                       std::unique_ptr<TscDesignator> designator, std::unique_ptr<TscExpression> expression,
                       std::string modificator, bool returns = false);
    void ProcessCall(TscXMLItem& element, TscScript& script, TscStatement& list, TscDesignatorMode mode);
    void ProcessIf(TscXMLItem& element, TscScript& script, TscStatement& list);
    void ProcessCase(TscXMLItem& element, TscScript& script, TscStatement& list);
    TscCustomVariable* LoopVariable(TscXMLItem& element, TscScript& script);
    void ProcessFor(TscXMLItem& element, TscScript& script, TscStatement& list);
    void ProcessVbFor(TscXMLItem& element, TscScript& script, TscStatement& list);
    void ProcessCppFor(TscXMLItem& element, TscScript& script, TscStatement& list);
    void ProcessWhile(TscXMLItem& element, TscScript& script, TscStatement& list);
    void ProcessRepeat(TscXMLItem& element, TscScript& script, TscStatement& list);
    void ProcessTry(TscXMLItem& element, TscScript& script, TscStatement& list);
    void ProcessReturn(TscXMLItem& element, TscScript& script, TscStatement& list);
    void ProcessWith(TscXMLItem& element, TscScript& script, TscStatement& list);
    void AddExpressionItems(TscXMLItem& element, TscExpression& expression, TscScript& script);
    std::string SourceBetween(const std::string& from, const std::string& to) const;
    bool ResolveWith(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script);
    // The steps from child index on, or the steps of late steps (known: the value they follow). called:
    // the path stands alone as a statement, which calls what it names.
    void AddSteps(TscDesignator& designator, TscXMLItem& element, int index, TscScript& script,
                  TscDesignatorMode mode, const rtl::Variant* known, bool called);
    // A name nothing declared (made: declared by its use in this path), called with brackets or as a
    // statement of its own ("Printt()", "totl(3)", "Printt;"), names a routine that does not exist:
    // "Undeclared identifier" at the name, whatever declaring by use would make of it.
    void RefuseUndeclaredCall(TscDesignator& designator, bool made);
    // The member, index or call the child at index adds to the path; known: the value before it, when
    // the path runs. A step whose value before it is known only then ends the path in late steps that
    // take the children left (index becomes their count).
    void AddMember(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script,
                   const rtl::Variant* known);
    // A step bound against the value before it: a Variant's, or the value late steps follow. Nothing
    // known yet (Null) makes the rest late steps.
    void AddValueStep(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script,
                      const rtl::Variant& value);
    // The rest of the path is members of an automation object, each with the arguments after it.
    void AddAutomationSteps(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script);
    // A step bound against the declared type of the item before it; value: that item's value, when it
    // is a variable's.
    void AddTypedStep(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script,
                      TscCustomVariable& previous, const rtl::Variant* value);
    void AddCharacterStep(TscDesignator& designator, TscXMLItem& element, int index, TscScript& script);
    // A member of the class of that name: its default property, its own or an ancestor's member, or a
    // component the value (when known) owns by that name.
    void AddClassStep(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script,
                      const std::string& typeName, const rtl::Variant* value);
    void AddLateSteps(TscDesignator& designator, TscXMLItem& element, int& index, TscScript& script);
    // The name of the class a script knows an object of this class by: its own, or its nearest ancestor's.
    std::string ScriptClassName(const classes::TClassInfo& objectClass) const;
    // An item without a name, which the script keeps, or the late steps being built.
    template <class T>
    T* AddAnonymous(TscScript& script, std::unique_ptr<T> item);
    void CheckArguments(TscDesignator& designator);
    std::unique_ptr<TscDesignator> Specialise(std::unique_ptr<TscDesignator> designator, TscScript& script);

    IscParserScript& script_;
    std::shared_ptr<const detail::LanguageDefinition> language_;
    TscXMLDocument programDocument_;
    TscParser lexer_;
    rtl::TStringList unitsSeen_;
    std::string languageName_;
    std::string unitName_;
    bool declareVarsRequired_ = true;
    // The text of every unit the parse included, nested ones too, by name: an expression of a unit
    // takes its source text from there.
    std::map<std::string, std::unique_ptr<TscParser>> unitTexts_;

    // Nesting of MatchItem, shared with the parsers of used units.
    int ownNesting_ = 0;
    int* nesting_;

    // State of one ParseSource.
    std::unique_ptr<detail::ProgramOutput> output_;
    bool errorRecorded_ = false;
    std::string errorText_;
    std::string errorPlace_;
    bool discardError_ = false;
    // Nesting ran too deep: every item now fails at once and no loop discards the error.
    bool aborted_ = false;
    // The first token of the furthest item that failed: where a parse that fails without an error
    // stopped reading.
    int furthestFailure_ = 0;
    // The rule whose node the items being matched write into, and where it began.
    const detail::GrammarItem* openNode_ = nullptr;
    int openNodeEntry_ = 0;
    static constexpr unsigned StepsPerLook = 256;
    unsigned compileSteps_ = 0;

    // State of the builder.
    TscXMLItem* programRoot_ = nullptr;
    std::string errorPosition_;
    std::vector<WithEntry> withStack_;
    // Where late steps being built keep their items; null while a program is built.
    std::vector<std::unique_ptr<TscCustomVariable>>* lateItems_ = nullptr;
};

}  // namespace script

// Report expressions through the report's script: plain names answered without compiling, the
// expression cache and its wrappers in the four languages, the script functions Get, Set, IIF and the
// aggregates, and failures as lines of Errors.

#include "platform/rtl/Dates.h"
#include "platform/rtl/Exceptions.h"
#include "report/engine/rptEngine.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptVariables.h"
#include "report/script/sc_ivariables.h"
#include "tests/report/ScriptedReport.h"

#include <functional>
#include <map>
#include <utility>

namespace report_test {
namespace {

// Every field holds Null; the field's type is its name's: "Number", "Text" or "Flag".
class NullFields : public report::TrptUserDataSet {
public:
    using TrptUserDataSet::TrptUserDataSet;
    // The field name is ignored, so a reference to a field nobody declared, such as Data."Name",
    // is answered like the others.
    rtl::Variant GetValue(const std::string&) override { return rtl::Variant::Null(); }
    // The comparison is case-sensitive, and a name other than "Number" and "Text" counts as
    // Boolean. With ConvertNulls on, this type decides what a Null turns into: 0, an empty string
    // or False.
    report::TrptFieldType GetFieldType(const std::string& field) override
    {
        if (field == "Number")
            return report::fftNumeric;
        return field == "Text" ? report::fftString : report::fftBoolean;
    }
};

// The value's kind and text, so that 0, "0" and False differ.
std::string Shown(const rtl::Variant& value)
{
    // Null is answered without a type in front, so a converted empty string, shown as "String "
    // with its trailing space, cannot be mistaken for it.
    if (value.IsNull())
        return "Null";
    return rtl::VarTypeAsText(value.Type()) + " " + rtl::VarToStr(value);
}

// The message the raised exception carries, or "(nothing raised)".
std::string Raised(const std::function<void()>& action)
{
    // Only rtl::Exception is turned into text. An exception of another type passes through and
    // fails the test that called this.
    try {
        action();
    } catch (const rtl::Exception& error) {
        return error.Message();
    }
    return "(nothing raised)";
}

class ExpressionTest : public ScriptedReportTest {};

// Each name is answered from a different place: the engine, the preview pages, the global
// variables, the report's own variables, a script variable or the value variable. The places are
// filled first, then each name is evaluated, and the empty cache at the end shows that none of
// them needed a compiled function.
TEST_F(ExpressionTest, PlainNamesAreAnsweredWithoutCompiling)
{
    const double start = rtl::EncodeDate(2008, 2, 29);
    report::TrptCustomEngine& engine = *report->Engine();
    engine.SetStartDate(start);
    engine.LineNumber = 3;
    engine.LineThroughNumber = 17;
    engine.SetTotalPages(5);
    // WorkPage counts from 0 and Page# from 1, so the row for Page# below expects 2.
    report->PreviewPages()->WorkPage = 1;
    // The copy name is stored under CopyName0 in the global list, but expressions ask for it as
    // CopyName#.
    report::rptGlobalVariables().SetVariables("CopyName0", rtl::Variant("Copy"));
    report::rptGlobalVariables().SetVariables("Shared", rtl::Variant(10));
    report->Variables()->SetVariables("Amount", rtl::Variant(2.5));
    PrepareScript("var Counter: Integer; begin end.");
    // The variable comes from the script's declaration, so the script has to be prepared before a
    // value can be assigned.
    Script().FindLocal("Counter")->AssignValue(rtl::Variant(4));
    report->SetValueVariable(rtl::Variant("shown"));

    struct Row {
        std::string name;
        rtl::Variant expected;
    };
    // The expected values carry their type, because Shown compares the type as well as the text.
    // Line and Line# are given different numbers, 3 and 17, so that mixing up the two counters
    // would show.
    const Row rows[] = {
        {"Page#", rtl::Variant(std::int32_t(2))},
        {"Date", rtl::Variant::FromDate(start)},
        {"Line", rtl::Variant(std::int32_t(3))},
        {"Line#", rtl::Variant(std::int32_t(17))},
        {"TotalPages#", rtl::Variant(std::int32_t(5))},
        {"CopyName#", rtl::Variant("Copy")},
        {"Shared", rtl::Variant(10)},
        {"Amount", rtl::Variant(2.5)},
        {"Counter", rtl::Variant(std::int32_t(4))},
        {"Value", rtl::Variant("shown")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Shown(report->Calc(row.name)), Shown(row.expected));
    }
    // An empty cache together with no first compiled function is the evidence that the ten names
    // took the short way.
    EXPECT_EQ(Cache().Count(), 0);
    EXPECT_FALSE(Compiled(0));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The script library's vocabulary is built when a report's script is first used, whichever way that use
// comes in; a report made just now and never prepared still knows it.
TEST_F(ExpressionTest, AFreshReportsScriptKnowsTheLibraryOnFirstUse)
{
    const std::pair<const char*, std::function<void()>> firstUses[] = {
        {"a plain name", [&] { EXPECT_EQ(Shown(report->Calc("True")), Shown(rtl::Variant(true))); }},
        {"the script", [&] { EXPECT_NE(Script().FindClassVariable("TStringList"), nullptr); }},
    };
    for (const auto& [way, use] : firstUses) {
        SCOPED_TRACE(way);
        // Each way starts from a new report, so the second use cannot profit from what the first
        // one has already set up.
        MakeReport();
        use();
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

TEST_F(ExpressionTest, OneLineReportVariablesAreExpressions)
{
    PrepareScript("begin end.");
    struct Row {
        rtl::Variant stored;
        std::string expected;
    };
    // A string on one line is evaluated, whether narrow or UTF-16. A string with a line break is
    // handed back as text, and a value that is not a string comes back as it was stored.
    const Row rows[] = {
        {rtl::Variant("2+3"), "Integer 5"},
        {rtl::Variant(std::u16string(u"2*3")), "Integer 6"},
        {rtl::Variant("first\r\nsecond"), "String first\r\nsecond"},
        {rtl::Variant(7), "Integer 7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(rtl::VarToStr(row.stored));
        // The same variable is overwritten for each row, yet the cache ends with two entries,
        // because it counts the texts "2+3" and "2*3" and not the variable X.
        report->Variables()->SetVariables("X", row.stored);
        EXPECT_EQ(Shown(report->Calc("X")), row.expected);
    }
    EXPECT_EQ(Cache().Count(), 2) << "the two expressions, not the two-line text";
}

TEST_F(ExpressionTest, NullFieldsFollowConvertNulls)
{
    NullFields data(nullptr);
    data.SetName("Data");
    report->DataSets()->Add()->SetDataSet(&data);
    PrepareScript("begin end.");
    struct Row {
        std::string reference;
        bool convert;
        std::string expected;
    };
    // With conversion, the field's type picks the replacement. Without it, all three types must
    // stay Null.
    const Row rows[] = {
        {"Data.\"Number\"", true, "Integer 0"}, {"Data.\"Text\"", true, "String "},
        {"Data.\"Flag\"", true, "Boolean False"}, {"Data.\"Number\"", false, "Null"},
        {"Data.\"Text\"", false, "Null"},       {"Data.\"Flag\"", false, "Null"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reference + (row.convert ? " converted" : " as it is"));
        report->EngineOptions()->ConvertNulls = row.convert;
        EXPECT_EQ(Shown(report->Calc(row.reference)), row.expected);
        // A reference in angle brackets must give the same result as the bare one, so the
        // conversion has to hold for both ways of writing a field.
        EXPECT_EQ(Shown(report->Calc("<" + row.reference + ">")), row.expected);
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The helper is called directly, with no script prepared. It returns the data set and the field
// separately, so a field name can come back even when the data set is not found.
TEST_F(ExpressionTest, DataFieldReferencesSplitAtTheFirstFullStopAndQuotationMark)
{
    NullFields data(nullptr);
    data.SetName("Data");
    report->DataSets()->Add()->SetDataSet(&data);
    struct Row {
        std::string text;
        bool found;
        std::string field;
    };
    // In Data."A."B" the name ends at the first full stop, the field starts after the first
    // quotation mark, and only the closing mark is dropped, which leaves A."B as the field. A lone
    // opening mark gives an empty field but still finds the data set. Without a quotation mark
    // neither part is found, as in Data.Name.
    const Row rows[] = {
        {"Data.\"Name\"", true, "Name"},
        {"data.\"Name\"", true, "Name"},
        {"Data.\"A.\"B\"", true, "A.\"B"},
        {"Data.\"\"", true, ""},
        {"Data.\"", true, ""},
        {"Other.\"Name\"", false, "Name"},
        {"Data.Name", false, ""},
        {"Data", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto [dataSet, field] = report::GetDataSetAndField(*report, row.text);
        EXPECT_EQ(dataSet, row.found ? &data : nullptr);
        EXPECT_EQ(field, row.field);
    }
}

TEST_F(ExpressionTest, UnknownNamesInAngleBracketsAddALineAndYieldNull)
{
    NullFields data(nullptr);
    // The data set has a name but is not added to the report's data sets, so a reference to it
    // must fail just as the made-up name "Nowhere" does.
    data.SetName("Elsewhere");
    PrepareScript("begin end.");
    for (const std::string reference : {"Elsewhere.\"Number\"", "Nowhere"}) {
        SCOPED_TRACE(reference);
        report->Errors().Clear();
        // Calc returns here instead of raising. An unknown reference costs one error line, whereas
        // an expression that does not compile raises an exception.
        EXPECT_EQ(Shown(report->Calc("<" + reference + ">")), "Null");
        EXPECT_EQ(Errors(), std::vector<std::string>{"Unknown variable or datafield: " + reference});
    }
}

TEST_F(ExpressionTest, EachDistinctTextIsCompiledOnce)
{
    PrepareScript("var Total: Integer; begin end.");
    Script().FindLocal("Total")->AssignValue(rtl::Variant(4));
    EXPECT_EQ(report->Calc("Total + 1").ToInteger(), 5);
    EXPECT_TRUE(Compiled(0));
    EXPECT_EQ(report->Calc("TOTAL + 1").ToInteger(), 5);
    EXPECT_EQ(Cache().Count(), 1) << "texts differing in case share one function";
    // Had the upper-case text been compiled separately, it would have taken this second place. The
    // place stays free until "Total * 2" is evaluated.
    EXPECT_FALSE(Compiled(1));
    EXPECT_EQ(report->Calc("Total * 2").ToInteger(), 8);
    EXPECT_TRUE(Compiled(1));
    EXPECT_EQ(Cache().Count(), 2);

    // Preparing again starts the cache afresh.
    PrepareScript("var Total: Integer; begin end.");
    // The script is prepared a second time with the same text, so the empty cache comes from the
    // preparation itself and not from a changed script.
    EXPECT_EQ(Cache().Count(), 0);
    EXPECT_FALSE(Compiled(0));
}

TEST_F(ExpressionTest, IIFEvaluatesOnlyTheChosenBranch)
{
    // With a set to 3 the condition holds and Total becomes 3 * 2 = 6. The other branch divides by
    // zero, so evaluating it would raise an error.
    PrepareScript("var Total: Integer;\r\n"
                  "procedure Choose;\r\n"
                  "var a: Integer;\r\n"
                  "begin a := 3; Total := IIF(a = 3, a * 2, 1 div 0) end;\r\n"
                  "begin end.");
    // The branch that is not chosen divides by zero in each row, so evaluating both branches would
    // make Calc raise. In the last row 1 > 2 is false, so IIF gives 3 and the sum is 4.
    const std::pair<std::string, int> rows[] = {{"IIF(False, 1 div 0, 2)", 2}, {"IIF(True, 2, 1 div 0)", 2},
                                                 {"IIF(1 > 2, 1 div 0, 3) + 1", 4}};
    for (const auto& [expression, expected] : rows) {
        SCOPED_TRACE(expression);
        EXPECT_EQ(report->Calc(expression).ToInteger(), expected);
    }
    // The condition and the branch see the locals of the procedure that calls IIF.
    report->Script()->CallProcedure("Choose", nullptr);
    EXPECT_EQ(Script().FindLocal("Total")->EvaluateValue().ToInteger(), 6);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ExpressionTest, AnIIFInsideAnotherTakesItsOwnArguments)
{
    PrepareScript("begin end.");
    // An inner call that overwrote the arguments of the outer one would change these results. In
    // the last row 3 = 4 is false, giving 'y', which the two enclosing calls pass on; the separate
    // IIF adds 'q', making "yq".
    const std::pair<std::string, std::string> rows[] = {
        {"IIF(IIF(1 = 1, True, False), 'yes', 'no')", "yes"},
        {"IIF(IIF(1 = 2, True, False), 'yes', 'no')", "no"},
        {"IIF(True, IIF(False, 'a', 'b') + 'c', 'd')", "bc"},
        {"IIF(1 = 1, IIF(2 = 2, IIF(3 = 4, 'x', 'y'), 'z'), 'w') + IIF(False, 'p', 'q')", "yq"},
    };
    for (const auto& [expression, expected] : rows) {
        SCOPED_TRACE(expression);
        EXPECT_EQ(rtl::VarToStr(report->Calc(expression)), expected);
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    // The same in a memo of a prepared report.
    Load(PageXml("Page1", TitleXml("Title1", "Choice", "[IIF(IIF(1 = 1, True, False), 'yes', 'no')]")));
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    EXPECT_EQ(PreparedTexts("Choice"), std::vector<std::string>{"yes"});
}

TEST_F(ExpressionTest, AFailingExpressionIsReportedAndCompiledAgain)
{
    PrepareScript("begin end.");
    const std::string first = Raised([this] { report->Calc("1 +"); });
    EXPECT_TRUE(first.starts_with("Error in expression '1 +': ")) << first;
    EXPECT_GT(first.size(), std::string("Error in expression '1 +': ").size()) << "the compiler's message follows";
    EXPECT_EQ(Errors(), std::vector<std::string>{first});
    // A text that fails to compile leaves no cache entry, which is why the same text is compiled
    // again on the next call.
    EXPECT_EQ(Cache().Count(), 0);
    EXPECT_EQ(Raised([this] { report->Calc("1 +"); }), first) << "compiled again, failing again";
    // The failed compilations left nothing behind: the next text takes the first name.
    EXPECT_EQ(report->Calc("1 + 1").ToInteger(), 2);
    EXPECT_TRUE(Compiled(0));

    // A function that raises when called stays compiled; its message is the report's error.
    report->Errors().Clear();
    const std::string failed = Raised([this] { report->Calc("StrToInt('x')"); });
    EXPECT_NE(failed, "(nothing raised)");
    EXPECT_EQ(Errors(), std::vector<std::string>{failed});
    // The two entries are "1 + 1" and the StrToInt call, which compiled without trouble and failed
    // only when it ran.
    EXPECT_EQ(Cache().Count(), 2);
}

TEST_F(ExpressionTest, FailuresNameTheCurrentObject)
{
    PrepareScript("begin end.");
    // The message is taken first without a current object. Comparing against it checks the added
    // "Memo1: " and leaves the compiler's wording open.
    const std::string bare = Raised([this] { report->Calc("1 +"); });
    report->Errors().Clear();
    report->CurObject = "Memo1";
    EXPECT_EQ(Raised([this] { report->Calc("1 +"); }), "Memo1: " + bare);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Memo1: " + bare});
}

TEST_F(ExpressionTest, EveryLanguageWrapsTheExpression)
{
    struct Row {
        std::string language;
        std::string script;
    };
    const Row rows[] = {
        {"ZododuVudizu", "begin end."}, {"Z++Everav", "{}"}, {"RorozEdedod", ""}, {"JScript", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        PrepareScript(row.script, row.language);
        EXPECT_EQ(Shown(report->Calc("1 + 2")), "Integer 3");
        // The first place is taken again for each language, since each preparation starts the
        // cache afresh.
        EXPECT_TRUE(Compiled(0));
    }
    // A language without a wrapper form compiles nothing, and its function is missing.
    report->SetScriptLanguage("Fortran");
    EXPECT_EQ(Raised([this] { report->Script()->Prepare(); }), "Language 'Fortran' not found");
    // With no wrapper compiled, the call to the first function name, fr3f0, finds nothing, and
    // that lookup is what the message reports.
    EXPECT_EQ(Raised([this] { report->Calc("1 + 2"); }), "Error in expression '1 + 2': Undeclared identifier: 'fr3f0'");
    EXPECT_EQ(Cache().Count(), 0);
}

TEST_F(ExpressionTest, HostileTextsFailAsErrorLinesInEveryLanguage)
{
    struct Row {
        std::string language;
        std::string script;
    };
    const Row languages[] = {
        {"ZododuVudizu", "begin end."}, {"Z++Everav", "{}"}, {"RorozEdedod", ""}, {"JScript", ""}};
    const std::string texts[] = {"", ")", "'open", "1 +", "end", "}", "\r\nend function", "1; } {",
                                 "1 end; begin", "<", "<>", "Get(", "IIF(", "SUM()", "1 div 0", "nil.Name"};
    // The script is prepared once per language and all texts run against it in turn, so damage
    // left by one text can show up in a later one.
    for (const Row& language : languages) {
        PrepareScript(language.script, language.language);
        for (const std::string& text : texts) {
            SCOPED_TRACE(language.language + ": " + text);
            // Clearing here keeps a line left by an earlier text from satisfying the check below.
            report->Errors().Clear();
            // A text is allowed to evaluate without an error. What is required is that a raised
            // exception is an rtl::Exception and that its message is among the report's errors,
            // possibly with other lines.
            try {
                report->Calc(text);
            } catch (const rtl::Exception& error) {
                EXPECT_GE(report->Errors().IndexOf(error.Message()), 0) << error.Message();
            }
        }
    }
}

TEST_F(ExpressionTest, SetWritesReportVariables)
{
    PrepareScript("begin Set('Made', 5); Set('Made', Get('Made') + 1) end.");
    report->Script()->Execute();
    EXPECT_EQ(report->Variables()->Variables("Made").ToInteger(), 6);
    // The first Set creates the variable with 5, and the second overwrites it with 5 + 1 instead
    // of adding another.
    EXPECT_EQ(report->Variables()->Count(), 1);
}

TEST_F(ExpressionTest, ReportVariablesReferringBackToThemselvesAreNull)
{
    PrepareScript("begin end.");
    struct Row {
        std::map<std::string, std::string> variables;
        std::string circular;
    };
    // Evaluation starts at X, so X is the variable reached twice and named in the error, even in
    // the last row, where the path runs from X over Y and Z back to X.
    const Row rows[] = {
        {{{"X", "<X> + 1"}}, "X"},
        {{{"X", "Y"}, {"Y", "X"}}, "X"},
        {{{"X", "<Y> * 2"}, {"Y", "<Z>"}, {"Z", "X"}}, "X"},
    };
    for (const Row& row : rows) {
        report->Variables()->Clear();
        report->Errors().Clear();
        for (const auto& [name, text] : row.variables)
            report->Variables()->SetVariables(name, rtl::Variant(text));
        SCOPED_TRACE(row.variables.begin()->second);
        // The Null of the circular reference carries through the surrounding arithmetic, so "<X> +
        // 1" is Null as a whole, and no exception is raised.
        EXPECT_EQ(Shown(report->Calc("X")), "Null");
        EXPECT_EQ(Errors(), std::vector<std::string>{"Circular reference to variable " + row.circular});
    }
}

// An engine that answers every aggregate with 42 and records what it was asked.
class AggregateEngine : public report::TrptEngine {
public:
    using TrptEngine::TrptEngine;
    rtl::Variant GetAggregateValue(const std::string& name, const std::string& expression, report::TrptBand* band,
                                   std::int32_t flags) override
    {
        // The call is recorded as name, expression, band and flags joined by bars, with "nil" for
        // a missing band, so a row can compare it as a single string.
        asked.push_back(name + "|" + expression + "|" + (band ? band->Name() : "nil") + "|" + std::to_string(flags));
        return rtl::Variant(42);
    }
    std::vector<std::string> asked;
};

TEST_F(ExpressionTest, AggregatesAreHandedToTheEngine)
{
    AggregateEngine* engine = nullptr;
    // The factory must be set before MakeReport, so that the new report gets the recording engine.
    // It captures the local pointer by reference and therefore must not be called once this test
    // has returned.
    report::SetEngineFactory([&engine](report::TrptReport& made) {
        auto created = std::make_unique<AggregateEngine>(made);
        engine = created.get();
        return created;
    });
    MakeReport();
    report::InstallEngine();
    Load(PageXml("Page1", "<TrptMasterData Name=\"MasterData1\" Left=\"0\" Top=\"50\" Width=\"718\" Height=\"20\"/>"));
    PrepareScript("begin end.");
    // The expression arrives as source text and is not evaluated, while the flags arrive as a
    // value: 1 + 2 becomes 3. A band given as 0 counts as none, and COUNT takes the band first
    // because it has no expression.
    const std::pair<std::string, std::string> rows[] = {
        {"SUM(<Price>, MasterData1)", "SUM|<Price>|MasterData1|0"},
        {"AVG(<Price> * 2)", "AVG|<Price> * 2|nil|0"},
        {"MIN(<Price>, MasterData1, 1 + 2)", "MIN|<Price>|MasterData1|3"},
        {"MAX(<Price>, 0, 1)", "MAX|<Price>|nil|1"},
        {"COUNT(MasterData1, 2)", "COUNT||MasterData1|2"},
        {"<SUM(<Price>)>", "SUM|<Price>|nil|0"},
    };
    for (const auto& [expression, expected] : rows) {
        SCOPED_TRACE(expression);
        ASSERT_NE(engine, nullptr);
        engine->asked.clear();
        EXPECT_EQ(report->Calc(expression).ToInteger(), 42);
        EXPECT_EQ(engine->asked, std::vector<std::string>{expected});
    }
}

TEST_F(ExpressionTest, AScriptThatDoesNotCompileStopsThePreparation)
{
    Load(PageXml("Page1", TitleXml("Title", "Memo1", "[1 + 1]")));
    // The declaration lacks its ';' before "begin" in column 9.
    report->ScriptText()->SetText("var a:I begin end.");
    EXPECT_FALSE(report->PrepareReport());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Script error at 1:9: ';' expected"});
    // The script is compiled before pages are made, so its failure leaves no page behind.
    EXPECT_EQ(report->PreviewPages()->GetPageCount(), 0);
}

// A run error names the line and column of the statement it arose in, as a compile error does:
// in the main block, in a function it calls, in an event the engine runs; the script's own handler
// still reads the bare message.
TEST_F(ExpressionTest, RunErrorsNameTheirLineAndColumn)
{
    struct Row {
        const char* script;
        // The report's start event, or none.
        const char* start;
        // An empty text means that the preparation must succeed without error lines.
        const char* error;
    };
    const Row rows[] = {
        {"var n: Integer;\r\nbegin\r\n  n := 0;\r\n  n := 10 div n\r\nend.", "", "Script error at 4:3: Division by zero"},
        {"function F(d: Integer): Integer;\r\nbegin\r\n  Result := 1;\r\n    Result := Result div d\r\nend;\r\n"
         "var n: Integer;\r\nbegin\r\n  n := F(0)\r\nend.",
         "", "Script error at 4:5: Division by zero"},
        {"procedure Start(Sender: Variant);\r\nvar n: Integer;\r\nbegin\r\n  n := 0;\r\n  if n = 0 then\r\n"
         "      n := n div n\r\nend;\r\nbegin\r\nend.",
         "Start", "Script error at 6:7: Division by zero"},
        // A recursion without end and values past the script's budget stop the preparation with the
        // script's message; the next report prepares as before.
        {"function F(n: Integer): Integer;\r\nbegin\r\n  Result := F(n + 1)\r\nend;\r\nbegin\r\n  F(0)\r\nend.", "",
         "Script error at 3:3: Stack overflow"},
        {"var a: Variant; s: String; i: Integer;\r\nbegin\r\n  s := 'x';\r\n  for i := 1 to 24 do s := s + s;\r\n"
         "  a := VarArrayCreate([0, 99], varVariant);\r\n  for i := 0 to 99 do\r\n    a[i] := s + IntToStr(i)\r\nend.",
         "", "Script error at 7:5: Out of memory"},
        {"var n: Integer;\r\nbegin\r\n  n := 0;\r\n  try n := 1 div n except Memo1.Text := ExceptionMessage end\r\nend.", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        MakeReport();
        Load(PageXml("Page1", TitleXml("Title", "Memo1", "")));
        report->ScriptText()->SetText(row.script);
        report->OnStartReport = row.start;
        EXPECT_EQ(report->PrepareReport(), *row.error == 0);
        EXPECT_EQ(Errors(), *row.error ? std::vector<std::string>{row.error} : std::vector<std::string>{});
    }
    // This looks at the report of the last row, since each pass makes a new one. The row whose
    // handler writes to Memo1 must therefore stay at the end of the table.
    EXPECT_EQ(PreparedTexts("Memo1"), std::vector<std::string>{"Division by zero"});
}

TEST_F(ExpressionTest, APreparedReportEvaluatesItsMemos)
{
    // Only the bracketed part of a memo is evaluated, so "[Page#]/2" prints as "1/2" on the first
    // page and is not a division. The angle brackets around Sum1 are escaped because the text sits
    // in an XML attribute.
    Load(PageXml("Page1", TitleXml("Title1", "Number1", "[Page#]/2"))
         + PageXml("Page2", TitleXml("Title2", "Number2", "[Page#]/2")
                                + "<TrptPageFooter Name=\"Footer2\" Left=\"0\" Top=\"300\" Width=\"718\" Height=\"30\">"
                                  "<TrptMemoView Name=\"Sum\" Left=\"0\" Top=\"0\" Width=\"100\" Height=\"20\" "
                                  "Memo.Text=\"[&lt;Sum1&gt; + 1]\"/></TrptPageFooter>"));
    report->Variables()->SetVariables("Sum1", rtl::Variant(41));
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    EXPECT_EQ(report->PreviewPages()->GetPageCount(), 2);
    EXPECT_EQ(PreparedTexts("Number1"), std::vector<std::string>{"1/2"});
    EXPECT_EQ(PreparedTexts("Number2"), std::vector<std::string>{"2/2"});
    EXPECT_EQ(PreparedTexts("Sum"), std::vector<std::string>{"42"});
    // Page# is answered without compiling, so the first compiled function can only be the one for
    // "<Sum1> + 1".
    EXPECT_TRUE(Compiled(0)) << "the sum went through the cache";
}

TEST_F(ExpressionTest, ACircularVariableLetsTheRunGoOn)
{
    Load(PageXml("Page1", TitleXml("Title1", "Loop", "[X]"))
         + PageXml("Page2", TitleXml("Title2", "After", "[Page#]")));
    report->Variables()->SetVariables("X", rtl::Variant("<X> + 1"));
    EXPECT_FALSE(report->PrepareReport()) << "the run reports its error";
    EXPECT_EQ(Errors(), std::vector<std::string>{"Circular reference to variable X"});
    // The circular variable evaluates to Null, which prints as empty text. The memo on the second
    // page is still filled, although PrepareReport returns false.
    EXPECT_EQ(PreparedTexts("Loop"), std::vector<std::string>{""});
    EXPECT_EQ(PreparedTexts("After"), std::vector<std::string>{"2"});
}

}  // namespace
}  // namespace report_test

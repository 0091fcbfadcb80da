// The report classes module: its vocabulary as scripts see it, its global functions, and report
// scripts that reach the report, its objects, its variables, the engine and the outline during a run.

#include "platform/classes/ClassRegistry.h"
#include "report/model/rptBand.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/views/rptDMPClass.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/views/rptDisplayFormat.h"
#include "report/model/views/rptDrawText.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/rptPreviewOptions.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptShapeView.h"
#include "report/model/views/rptStretcheable.h"
#include "report/model/rptVariables.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/views/rptView.h"
#include "report/preview/rptDialogControl.h"
#include "report/preview/rptDialogForm.h"
#include "report/preview/rptDialogPage.h"
#include "report/rptClassRTTI.h"
#include "report/script/sc_iclassesrtti.h"
#include "report/script/sc_idialogsrtti.h"
#include "report/script/sc_iformsrtti.h"
#include "report/script/sc_igraphicsrtti.h"
#include "report/script/sc_iinirtti.h"
#include "report/script/sc_imembers.h"
#include "report/script/sc_iobjects.h"
#include "report/script/sc_isysfunctions.h"
#include "tests/report/ScriptedReport.h"
#include "tests/report/TestExpressions.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace report_test {
namespace {

// A script with the registered modules only, as a script made outside any report has them.
class ModuleTest : public ReportTest {
protected:
    // GoogleTest builds a fresh fixture for each test, and the member script is constructed before
    // this body runs. A test body therefore starts with the modules already added and no program
    // loaded.
    ModuleTest() { script.AddRTTI(); }

    rtl::Variant Constant(const std::string& name)
    {
        script::TscCustomVariable* item = script.Find(name);
        return item ? item->EvaluateValue() : rtl::Variant("<none>");
    }

    // Runs a ZododuVudizu program, which sees the objects, and answers the value its variable r ends with.
    rtl::Variant Run(const std::string& program)
    {
        // One test calls Run many times on the same script, so the previous program and its r have
        // to go first. AddRTTI is not repeated here: the programs rely on the modules' names still
        // resolving after Clear.
        script.Clear();
        // The objects are added again after Clear and before Compile, because the program names
        // them directly and the compiler has to resolve those names.
        for (const auto& [name, object] : objects)
            script.AddObject(name, object);
        script.Lines().SetText(program);
        // A program that does not compile answers its error and place as the value. The caller's
        // comparison then fails with the reason in its message, and nothing is executed.
        if (!script.Compile())
            return rtl::Variant(script.ErrorText() + " at " + script.ErrorPlace());
        script.Execute();
        // The program must declare a variable r, as the lookup is used without a null test.
        return script.Find("r")->EvaluateValue();
    }

    // Constructed without a parent, then filled by the fixture's constructor. It is shared by
    // Constant, Run and the direct lookups in the tests.
    script::TscScript script{nullptr};
    // Names under which Run offers host objects to a program. The pointers are not owned here:
    // whoever fills the list keeps the objects alive through the last Run that uses them.
    std::vector<std::pair<std::string, classes::TObject*>> objects;
};

// Recovers the order in which the modules were added by recognising each item's dynamic type,
// since the modules have no names to tell them apart.
TEST_F(ModuleTest, ModulesComeInTheirOrder)
{
    std::vector<std::string> order;
    for (int i = 0; i < script.Count(); ++i) {
        // Several modules call their class TFunctions in different namespaces, so the qualified
        // type decides the label. An item matching none of the casts, such as a constant or a
        // class, is passed over and does not disturb the order.
        const classes::TObject* item = script.Items(i);
        if (dynamic_cast<const script::TscSysFunctions*>(item))
            order.push_back("system");
        else if (dynamic_cast<const script::sc_iclassesrtti::TFunctions*>(item))
            order.push_back("classes");
        else if (dynamic_cast<const script::sc_igraphicsrtti::TFunctions*>(item))
            order.push_back("graphics");
        else if (dynamic_cast<const script::sc_iformsrtti::TFunctions*>(item))
            order.push_back("forms");
        else if (dynamic_cast<const report::TFunctions*>(item))
            order.push_back("report classes");
        else if (dynamic_cast<const script::sc_idialogsrtti::TFunctions*>(item))
            order.push_back("dialogs");
        else if (dynamic_cast<const script::sc_iinirtti::TFunctions*>(item))
            order.push_back("INI");
    }
    // The modules share the empty name, under which the table keeps the newest first.
    std::reverse(order.begin(), order.end());
    // The walk meets INI first and system last; after the reversal the list reads from the oldest
    // registration to the newest. A module registered twice would show up as an extra entry and
    // fail the comparison too.
    EXPECT_EQ(order, (std::vector<std::string>{"system", "classes", "graphics", "forms", "report classes", "dialogs",
                                               "INI"}));
    // Classes of earlier modules are there for the report classes: TWideStrings needs TPersistent, and
    // TStringList takes the default property of TStrings.
    EXPECT_NE(script.FindClassVariable("TWideStrings"), nullptr);
    EXPECT_EQ(script.FindClassVariable("TStringList")->DefaultProperty()->Name(), "Strings");
}

// Goes through a full shutdown and start of the report library. If finalize left its registration
// behind, initialize would add a second one and the count below would be 2.
TEST_F(ModuleTest, ARestartedLibraryRegistersItsModuleOnce)
{
    report::finalize();
    report::initialize();
    // The fixture's own script had its modules added before the restart, so it cannot show the
    // effect. A new script takes them from the registrations as they stand now.
    script::TscScript again(nullptr);
    again.AddRTTI();
    int modules = 0;
    // The comparison yields a bool, which adds 1 for an item of the report module and 0 for any
    // other.
    for (int i = 0; i < again.Count(); ++i)
        modules += dynamic_cast<const report::TFunctions*>(again.Items(i)) != nullptr;
    EXPECT_EQ(modules, 1);
}

TEST_F(ModuleTest, ConstantsHoldTheLibrarysUnits)
{
    // Where the library has a constant of its own, the expected value is taken from it, so that
    // scripts and C++ code agree on the same number. The remaining rows are given as literals.
    const std::pair<const char*, double> rows[] = {
        {"fr01cm", report::fr01cm}, {"fr1cm", report::fr1cm},       {"fr01in", report::fr01in},
        {"fr1in", 96},              {"fr1CharX", report::fr1CharX}, {"fr1CharY", report::fr1CharY},
        {"clTransparent", 0x1FFFFFFF}, {"crHand", 150},             {"crZoom", 151},
        {"crFormat", 152},
    };
    for (const auto& [name, value] : rows) {
        SCOPED_TRACE(name);
        EXPECT_DOUBLE_EQ(Constant(name).ToDouble(), value);
    }
    // The table compares fr01cm with the library's own constant, and the two could change together
    // unnoticed. This literal pins the number itself.
    EXPECT_DOUBLE_EQ(Constant("fr01cm").ToDouble(), 3.77953);
}

TEST_F(ModuleTest, EnumerationsKeepTheLibrarysOrdinals)
{
    // The expected ordinals come from the C++ enumerators, so inserting or reordering an
    // enumerator in the library without doing the same in the script's declaration makes a row
    // fail.
    const std::pair<const char*, int> rows[] = {
        {"smMaxHeight", report::smMaxHeight},   {"smWhenOverlapped", report::smWhenOverlapped},
        {"dmSimplex", report::dmSimplex},       {"baBottom", report::baBottom},
        {"baWidth", report::baWidth},           {"fsDouble", report::fsDouble},
        {"haBlock", report::haBlock},           {"vaCenter", report::vaCenter},
        {"skDiagonal2", report::skDiagonal2},   {"zmManyPages", report::zmManyPages},
        {"ppEven", report::ppEven},             {"rbCurrent", report::rbCurrent},
        {"reCount", report::reCount},           {"fftBoolean", report::fftBoolean},
        {"fkBoolean", report::fkBoolean},
    };
    for (const auto& [name, ordinal] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Constant(name).ToInteger(), ordinal);
    }
    // These names must stay unknown to scripts. Find answering null is the proof; Constant would
    // hide it behind its substitute text.
    for (const char* missing : {"baClient", "fsAltDot", "fsSquare"})
        EXPECT_EQ(script.Find(missing), nullptr) << missing;
}

// In a script a set element is worth 1 shifted left by its ordinal, so elements can be combined by
// adding bits. ftBottom has ordinal 3 and gives 8; pbExportQuick has ordinal 12 and gives 4096.
TEST_F(ModuleTest, SetElementsAreTheirBits)
{
    const std::pair<const char*, int> rows[] = {
        {"ftLeft", 1},       {"ftBottom", 8},      {"rfDontModify", 1},     {"rfDontDelete", 8},
        {"pbPrint", 1},      {"pbZoom", 16},       {"pbExportQuick", 4096}, {"fsxBold", 1},
        {"fsx15cpi", 256},
    };
    for (const auto& [name, bit] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Constant(name).ToInteger(), bit);
    }
    // The frame sides' bits are those the library's frame keeps.
    EXPECT_EQ(Constant("ftTop").ToInteger(), 1 << report::ftTop);
    // Ties the script's bit to the C++ ordinal as well, so a set built by a script means the same
    // to the library. The table above holds only literal bits.
    EXPECT_EQ(Constant("rfDontMove").ToInteger(), 1 << report::rfDontMove);
}

TEST_F(ModuleTest, ClassesComeWithTheirAncestorsAndMembers)
{
    // One class to look up: the ancestor it must name and some of the members it must have. An
    // empty member list checks just the class and its ancestor.
    struct Row {
        const char* name;
        const char* ancestor;
        std::vector<const char*> members;
    };
    const Row rows[] = {
        {"TrptDataSet", "TComponent", {"Open", "Eof", "HasField", "GetFieldList", "RecNo", "DisplayText", "Value"}},
        {"TrptComponent", "TComponent", {"Clear", "FindObject", "SetBounds", "Objects", "Parent", "AbsTop"}},
        {"TrptDialogControl", "TrptReportComponent", {"SetFocus"}},
        {"TrptView", "TrptReportComponent", {"TagStr"}},
        {"TrptCustomMemoView", "TrptStretcheable", {"CalcWidth", "Text", "Lines", "Value"}},
        {"TrptDialogPage", "TrptPage", {"ShowModal", "ModalResult"}},
        {"TrptStyles", "TCollection", {"Create", "Add", "Find", "Apply", "Items"}},
        {"TrptReport", "TrptComponent", {"Calc", "GetDataset", "LoadFromFile", "ShowReport", "Terminated", "Styles"}},
        {"TrptCustomEngine", "TPersistent", {"AddAnchor", "ShowBand", "StopReport", "FreeSpace", "GetAnchorPage"}},
        {"TrptCustomOutline", "TPersistent", {"AddItem", "LevelRoot", "LevelUp"}},
        {"TrptMasterData", "TrptDataBand", {}},
        {"TrptDMPPage", "TrptReportPage", {}},
        {"TrptOutline", "TrptCustomOutline", {}},
        {"TJPEGImage", "TGraphic", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        script::TscClassVariable* cls = script.FindClassVariable(row.name);
        // The lines below dereference cls, so a missing class stops the test here, with the class
        // name in the trace. Rows after it are then not examined.
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->AncestorName(), row.ancestor);
        // Members are looked up with FindOwnMember on the class of the row, so a name belongs in
        // the row of the class that declares it and not in that of a descendant. The list is a
        // sample and need not be complete.
        for (const char* member : row.members)
            EXPECT_NE(cls->FindOwnMember(member), nullptr) << member;
    }
    // The default property is what makes indexing the object itself work, as in
    // Report.Variables['X'] being reachable through the collection's brackets.
    EXPECT_EQ(script.FindClassVariable("TrptVariables")->DefaultProperty()->Name(), "Variables");
    EXPECT_EQ(script.FindClassVariable("TrptArray")->DefaultProperty()->Name(), "Variables");
    EXPECT_NE(script.Find("rptGlobalVariables"), nullptr);
}

TEST_F(ModuleTest, GlobalFunctions)
{
    // The date rows use the leap day of 2008: encoding it must keep day 29, and adding 1 must step
    // to the first of March, hence day 1.
    const std::pair<const char*, int> rows[] = {
        {"YearOf(EncodeDate(2008, 2, 29))", 2008},
        {"MonthOf(EncodeDate(2008, 2, 29))", 2},
        {"DayOf(EncodeDate(2008, 2, 29))", 29},
        {"DayOf(EncodeDate(2008, 2, 29) + 1)", 1},
        // Without a report's own declarations, IIF and the aggregates are only vocabulary.
        {"IIF(True, 1, 2)", 0},
        {"SUM(1)", 0},
        {"COUNT", 0},
    };
    for (const auto& [expression, expected] : rows) {
        // The value is compared as text, so a numeric 0 has to read "0". A program that fails to
        // compile answers its error text instead and cannot pass for a number.
        SCOPED_TRACE(expression);
        EXPECT_EQ(rtl::VarToStr(Run(std::string("var r: Variant; begin r := ") + expression + " end.")),
                  std::to_string(expected));
    }
}

TEST_F(ModuleTest, ReportMembersOutsideARun)
{
    report::TrptReport other(nullptr);
    // Set before any program runs, because one of the rows below makes this report load a file
    // that does not exist.
    other.EngineOptions()->NewSilentMode = report::simSilent;
    other.Variables()->SetVariables("X", rtl::Variant(5));
    // Loading Other clears it: the dialog page belongs to a report of its own.
    report::TrptReport holder(nullptr);
    // The page is given holder as its owner and is not deleted by the test. Holder stays in scope
    // until the last row has run.
    auto* dialog = new report::TrptDialogPage(&holder);
    objects = {{"Other", &other}, {"Dialog", dialog}};
    // The rows share the two objects and run from top to bottom. Both rows that use
    // Other.Variables come before LoadFromFile, since loading clears the report; moved after it, X
    // would no longer be there to read.
    const std::pair<std::string, std::string> rows[] = {
        {"r := Other.Variables['X']", "5"},
        {"Other.Variables['Y'] := 'new'; r := Other.Variables['Y']", "new"},
        {"r := Other.LoadFromFile('no such file.fr3')", "False"},
        {"Other.Terminated := True; r := Other.Terminated", "True"},
        {"rptGlobalVariables['Shared'] := 7; r := rptGlobalVariables['Shared']", "7"},
        {"Dialog.ModalResult := mrOk; r := Dialog.ModalResult", std::to_string(gui::mrOk)},
    };
    for (const auto& [statements, expected] : rows) {
        SCOPED_TRACE(statements);
        EXPECT_EQ(rtl::VarToStr(Run("var r: Variant; begin " + statements + " end.")), expected);
    }
    // Reads from C++ what the script row stored, which shows that rptGlobalVariables in a script
    // is the same collection as the one the library returns.
    EXPECT_EQ(report::rptGlobalVariables().Variables("Shared").ToInteger(), 7);
}

TEST_F(ModuleTest, WideStringListsAndMadeObjects)
{
    testsupport::ScratchFolder folder;
    const std::string file = folder.Path("lines.txt");
    // In the first row the list ends as zero, one, two: item 0 is "zero", item 2 is "two", the
    // count is 3 and "two" sits at index 2, giving "zerotwo32". In the second, Delete leaves "b",
    // whose Text ends in CR LF, and assigning Text replaces the list, so item 0 is "c". The stream
    // row counts 2 + 12 + 4 = 18 bytes.
    const std::pair<std::string, std::string> rows[] = {
        {"w := TWideStrings.Create; w.Add('one'); w.Add('two'); w.Insert(0, 'zero'); r := w[0] + w.Strings[2] "
         "+ IntToStr(w.Count) + IntToStr(w.IndexOf('two')); w.Free",
         "zerotwo32"},
        {"w := TWideStrings.Create; w.Add('a'); w.Add('b'); w.Delete(0); r := w.Text; w.Text := 'c'; r := r + w[0]; "
         "w.Free",
         "b\r\nc"},
        {"w := TWideStrings.Create; m := TMemoryStream.Create; w.Add('stream'); w.SaveToStream(m); w.Clear; "
         "m.Position := 0; w.LoadFromStream(m); r := w[0] + IntToStr(m.Size); w.Free; m.Free",
         // The byte-order mark and six two-byte characters, then CR LF.
         "stream18"},
        {"w := TWideStrings.Create; w.Add('file'); w.SaveToFile('" + file + "'); w.Clear; w.LoadFromFile('" + file
             + "'); r := w[0]; w.Free",
         "file"},
        {"v := TrptVariables.Create; v['a'] := 5; r := v['A']; v.Free", "5"},
        {"a := TrptArray.Create; a[1] := 'one'; r := a['1']; a.Free", "one"},
        {"r := 0; try w := TWideStrings.Create; r := w[3] except r := ExceptionClassName end; w.Free",
         "EStringListError"},
        {"r := 0; try rptGlobalVariables.Free except r := ExceptionMessage end", "Invalid object reference"},
    };
    for (const auto& [statements, expected] : rows) {
        SCOPED_TRACE(statements);
        // One set of declarations serves all rows, and a row creates just the objects it needs.
        // The rows that expect an exception catch it inside the program and put its class or
        // message in r, so Run returns normally.
        EXPECT_EQ(rtl::VarToStr(Run("var r: Variant; w: TWideStrings; m: TMemoryStream; v: TrptVariables; "
                                    "a: TrptArray; begin "
                                    + statements + " end.")),
                  expected);
    }
}

// Records the engine's free space when the application is told of the title band.
struct FreeSpaceAtTitle {
    // Called through the report's OnBeforePrint for the objects of the run, so the name filters
    // out all but the title band. The space is read at that moment, because it changes as bands
    // are placed.
    void BeforePrint(report::TrptReportComponent* sender)
    {
        if (sender->Name() == "Title1")
            freeSpace = sender->OwningReport()->Engine()->FreeSpace();
    }
    // Empty until the title band is reported, which keeps "never called" apart from a free space
    // of 0.
    std::optional<double> freeSpace;
};

// Adds two helpers for looking at a run from outside: one reads what the script left in its
// variables, the other recognises a run that ended in a refusal.
class ReportScriptTest : public ScriptedReportTest {
protected:
    // Reads a variable the script declares itself, after a run or a procedure call. The name must
    // exist, as the result of the lookup is dereferenced directly.
    rtl::Variant Variable(const std::string& name) { return Script().FindLocal(name)->EvaluateValue(); }
    // The run's one error is the refusal, wherever in the script it arose.
    bool RefusedAsRunning() const
    {
        const std::vector<std::string> errors = Errors();
        // The message carries a varying prefix, as in "Script error at 2:7: Report is running", so
        // only its end is compared. Requiring exactly one error also catches a run that went on
        // after the refusal and failed again.
        return errors.size() == 1 && errors[0].ends_with("Report is running");
    }
};

// The script works at three moments: its main block changes Memo1 before the engine starts,
// TitleBefore reads a variable and the engine as the title is about to print, and Memo2After reads
// a memo's value once it has been printed.
TEST_F(ReportScriptTest, ScriptsReachTheReportAndItsObjectsDuringARun)
{
    Load(PageXml("Page1",
                 "<TrptReportTitle Name=\"Title1\" Left=\"0\" Top=\"10\" Width=\"718\" Height=\"40\" "
                 "OnBeforePrint=\"TitleBefore\">"
                 "<TrptMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Width=\"200\" Height=\"20\" Memo.Text=\"before\"/>"
                 "<TrptMemoView Name=\"Memo2\" Left=\"0\" Top=\"20\" Width=\"200\" Height=\"20\" Memo.Text=\"[2 * 21]\" "
                 "OnAfterPrint=\"Memo2After\"/></TrptReportTitle>"));
    // Variable values are expressions, so a string needs its own quotes inside the text. The
    // script must get that text back with the quotes, not the evaluated string.
    report->Variables()->SetVariables("X", rtl::Variant("'from X'"));
    report->ScriptText()->SetText("var FromVariables, MemoValue: Variant; Free: Extended;\r\n"
                                  "procedure TitleBefore(Sender: TrptComponent);\r\n"
                                  "begin FromVariables := Report.Variables['X']; Free := Engine.FreeSpace end;\r\n"
                                  "procedure Memo2After(Sender: TrptComponent);\r\n"
                                  "begin MemoValue := Memo2.Value end;\r\n"
                                  "begin Memo1.Text := 'abc' end.");
    // The event keeps a pointer to this local, so it has to outlive PrepareReport.
    FreeSpaceAtTitle recorder;
    report->OnBeforePrint = rtl::MethodOf<&FreeSpaceAtTitle::BeforePrint>(&recorder);
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    // The variable's text is the expression 'from X', read as it is through the default property.
    EXPECT_EQ(rtl::VarToStr(Variable("FromVariables")), "'from X'");
    // Guards the dereference on the next line; without the title event there would be no number to
    // compare.
    ASSERT_TRUE(recorder.freeSpace.has_value());
    // The script's handler and the application's event both see the title band before it is
    // printed, so the two readings of the engine must agree.
    EXPECT_DOUBLE_EQ(Variable("Free").ToDouble(), *recorder.freeSpace);
    // "abc" in place of the loaded "before" shows that the main block ran early enough for its
    // change to reach the prepared page.
    EXPECT_EQ(PreparedTexts("Memo1"), std::vector<std::string>{"abc"});
    EXPECT_EQ(rtl::VarToStr(Variable("MemoValue")), "42");
}

// The page has an OnManualBuild handler, so the script decides what is printed. Build shows the
// band, marks the spot in the outline and with an anchor, starts a new page and shows the band
// again.
TEST_F(ReportScriptTest, ScriptsDriveTheEngineTheOutlineAndTheRun)
{
    Load("<TrptReportPage Name=\"Page1\" PaperSize=\"9\" PaperWidth=\"210\" PaperHeight=\"297\" LeftMargin=\"10\" "
         "RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\" OnManualBuild=\"Build\">"
         "<TrptChild Name=\"Extra\" Left=\"0\" Top=\"10\" Width=\"718\" Height=\"30\">"
         "<TrptMemoView Name=\"Shown\" Left=\"0\" Top=\"0\" Width=\"200\" Height=\"20\" Memo.Text=\"shown\"/>"
         "</TrptChild></TrptReportPage>");
    // Order matters inside Build: the outline item and the anchor are made after the first
    // ShowBand and before NewPage, so both refer to the first page, just below the band.
    // GetAnchorPage is asked from the second page and must still answer the first.
    report->ScriptText()->SetText("var AnchorPage: Integer;\r\n"
                                  "procedure Build(Sender: TrptComponent);\r\n"
                                  "begin Engine.ShowBand(Extra); Outline.AddItem('Chapter'); Engine.AddAnchor('Here');\r\n"
                                  "  Engine.NewPage; Engine.ShowBand(Extra); AnchorPage := Engine.GetAnchorPage('Here') end;\r\n"
                                  "begin end.");
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    // Exactly two copies, one for each ShowBand call: the engine prints the band neither on its
    // own nor twice.
    EXPECT_EQ(PreparedTexts("Shown"), (std::vector<std::string>{"shown", "shown"}));
    EXPECT_EQ(report->PreviewPages()->GetPageCount(), 2);
    // Anchor pages count from 1, while the outline item read below gives page 0 for the same page.
    EXPECT_EQ(Variable("AnchorPage").ToInteger(), 1) << "the anchor was added on the first page";
    report::TrptCustomOutline& outline = *report->PreviewPages()->Outline();
    // The item count and item 0 are relative to the current level, so the outline is first taken
    // back to its root, whatever level the run left it on.
    outline.LevelRoot();
    ASSERT_EQ(outline.GetItemCount(), 1);
    std::string text;
    // Both positions start at -1, which no assertion below accepts, so a ReadItem that leaves them
    // untouched is noticed.
    int page = -1;
    int top = -1;
    outline.ReadItem(0, text, page, top);
    EXPECT_EQ(text, "Chapter");
    EXPECT_EQ(page, 0);
    // Below the one band shown before it, which starts at the top margin.
    EXPECT_EQ(top, 30);
}

// Here the script is prepared but no report is run; its procedures are called one at a time from
// C++ on the loaded objects.
TEST_F(ReportScriptTest, ObjectsListsAndStreamsOfReportObjects)
{
    Load(PageXml("Page1", TitleXml("Title1", "Memo1", "first")));
    // Two named columns and no rows are enough, as GetFieldList asks for field names alone.
    TestTable data(nullptr, "Pumps", {"Name", "Power"}, {});
    report->DataSets()->Add()->SetDataSet(&data.DataSet());
    PrepareScript("var r: Variant; o: TrptComponent; l: TStringList; m: TMemoryStream; w: TWideStrings;\r\n"
                  "procedure Children; begin o := TrptComponent(Page1.Objects[0]); r := o.Name + IntToStr(Page1.AllObjects.Count) end;\r\n"
                  "procedure Fields; begin l := TStringList.Create; Report.GetDataset('Pumps').GetFieldList(l); r := l.CommaText;\r\n"
                  "  l.Free end;\r\n"
                  "procedure Lines; begin Memo1.Lines.Add('second'); r := Memo1.Lines[1] + IntToStr(Memo1.Lines.Count) end;\r\n"
                  "procedure SetLines; begin w := TWideStrings.Create; w.Add('new'); Memo1.Lines := w; w.Free;\r\n"
                  "  r := Memo1.Text end;\r\n"
                  "procedure Stream; begin m := TMemoryStream.Create; Memo1.SaveToStream(m); Memo1.Text := 'changed';\r\n"
                  "  m.Position := 0; Memo1.LoadFromStream(m); r := Memo1.Text; m.Free end;\r\n"
                  "procedure WrongList; var x: Variant; begin x := Report; Report.GetDataset('Pumps').GetFieldList(x) end;\r\n"
                  "begin end.");
    // The procedures build on one another through Memo1, so their order counts. Children gives
    // "Title1" followed by 2, for the band and its memo. Lines adds to the loaded "first", so
    // "second" is at index 1 of 2. SetLines replaces both with "new" and frees its list before
    // reading the memo, which proves the lines were copied. Stream saves that text, overwrites it
    // and must get it back.
    const std::pair<const char*, std::string> rows[] = {
        {"Children", "Title12"},
        {"Fields", "Name,Power"},
        {"Lines", "second2"},
        {"SetLines", "new\r\n"},
        {"Stream", "new\r\n"},
    };
    for (const auto& [procedure, expected] : rows) {
        SCOPED_TRACE(procedure);
        report->Script()->CallProcedure(procedure, nullptr);
        EXPECT_EQ(rtl::VarToStr(Variable("r")), expected);
    }
    std::string raised;
    try {
        // x is a Variant holding the report, so the compiler cannot tell that it is no string
        // list; the mismatch shows when the call is made. Unlike a failure in PrepareReport, the
        // error reaches the caller as an exception.
        report->Script()->CallProcedure("WrongList", nullptr);
    } catch (const rtl::Exception& error) {
        raised = error.Message();
    }
    // WrongList stands on the tenth line of the script, and column 57 is where its second
    // statement, the one calling GetFieldList, begins.
    EXPECT_EQ(raised, "Script error at 10:57: Invalid object reference");
}

// The handler raises the flag before the third of ten rows is printed. That row still comes out
// and the fourth does not, so the flag takes effect between rows.
TEST_F(ReportScriptTest, SettingTerminatedEndsTheRun)
{
    Load(PageXml("Page1", "<TrptMasterData Name=\"MasterData1\" Left=\"0\" Top=\"50\" Width=\"718\" Height=\"20\" "
                          "RowCount=\"10\" OnBeforePrint=\"Row\"><TrptMemoView Name=\"Number\" Left=\"0\" Top=\"0\" "
                          "Width=\"100\" Height=\"20\" Memo.Text=\"[Line]\"/></TrptMasterData>"));
    report->ScriptText()->SetText("procedure Row(Sender: TrptComponent);\r\n"
                                  "begin if <Line> = 3 then Report.Terminated := True end;\r\n"
                                  "begin end.");
    // The answer is not asserted: what this test fixes is which rows reach the prepared pages.
    report->PrepareReport();
    EXPECT_EQ(PreparedTexts("Number"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ReportScriptTest, ARunningReportRefusesToBeReloadedClearedOrFreed)
{
    // The title band carries the handler, so the statement under test runs while the engine is in
    // the middle of printing that very band.
    const std::string page = PageXml("Page1", "<TrptReportTitle Name=\"Title1\" Left=\"0\" Top=\"10\" Width=\"718\" "
                                              "Height=\"30\" OnBeforePrint=\"TitleBefore\"/>");
    const std::string pascal = "ZododuVudizu";
    // For the language named in pascal, text is a single statement that the loop wraps into a
    // handler; for the others it is the complete script.
    struct Case {
        std::string language;
        std::string text;
        // Where the refusal arose.
        std::string place;
    };
    // Places are line and column, both counted from 1. The wrapper puts "begin " in front of the
    // statement on the second line, so it starts at 2:7. In the one-line script delete begins at
    // column 42, and in the Sub the two leading blanks put Delete at 2:3.
    const Case scripts[] = {
        {pascal, "Report.LoadFromFile('other.fr3')", "2:7"},
        {pascal, "Report.Clear", "2:7"},
        {pascal, "Report.ShowReport", "2:7"},
        {pascal, "Page1.Clear", "2:7"},
        // The band being printed, its page and the report itself.
        {pascal, "Title1.Free", "2:7"},
        {pascal, "Page1.Free", "2:7"},
        {pascal, "Report.Free", "2:7"},
        {"Z++Everav", "void TitleBefore(TrptComponent Sender) { delete Title1; } { }", "1:42"},
        {"RorozEdedod", "Sub TitleBefore(Sender)\r\n  Delete Page1\r\nEnd Sub\r\n", "2:3"},
    };
    for (const auto& [language, text, place] : scripts) {
        SCOPED_TRACE(text);
        // A new report for each case keeps the errors and the script of the previous refusal out
        // of the comparison.
        MakeReport();
        Load(page);
        report->SetScriptLanguage(language);
        report->ScriptText()->SetText(language != pascal ? text
                                                         : "procedure TitleBefore(Sender: TrptComponent);\r\nbegin " +
                                                               text + " end;\r\nbegin end.");
        EXPECT_FALSE(report->PrepareReport());
        // Comparing the whole list checks the place as well as the wording, and that nothing else
        // was reported.
        EXPECT_EQ(Errors(), std::vector<std::string>{"Script error at " + place + ": Report is running"});
        EXPECT_NE(report->FindObject("Title1"), nullptr) << "nothing was freed";
    }
}

// The main block runs before the engine starts, and the preparation goes on with the report, its engine
// and its script afterwards: freeing any of them there, or in a procedure it calls, once freed the report
// under the running script.
TEST_F(ReportScriptTest, TheMainBlockMayNotFreeTheReportOrItsObjects)
{
    // The body below names this class in its XML, and the loader can create it only once it is
    // registered, so this comes before the first Load.
    classes::RegisterClass(report::TrptUserDataSet::StaticClass());
    // Holds one object of each kind to be freed: a page, a band on it and a data set on a data
    // page.
    const std::string body =
        "<TrptDataPage Name=\"Data\"><TrptUserDataSet Name=\"Rows\"/></TrptDataPage>" +
        PageXml("Page1", "<TrptReportTitle Name=\"Title1\" Left=\"0\" Top=\"10\" Width=\"718\" Height=\"30\"/>");
    struct Case {
        const char* language;
        std::string text;
    };
    std::vector<Case> cases;
    // Four targets times eight scripts make 32 cases. In each of the four languages the object
    // goes once directly in the main block and once through a procedure that the block calls. Both
    // the delete statement and the Free method are covered, since a script can reach destruction
    // by either.
    for (const char* going : {"Report", "Page1", "Title1", "Rows"}) {
        const std::string name = going;
        cases.push_back({"ZododuVudizu", "begin " + name + ".Free; end."});
        cases.push_back({"ZododuVudizu", "procedure Go;\r\nbegin " + name + ".Free end;\r\nbegin Go end."});
        cases.push_back({"Z++Everav", "{ delete " + name + "; }"});
        cases.push_back({"Z++Everav", "void Go() { " + name + ".Free(); } { Go(); }"});
        cases.push_back({"RorozEdedod", "Delete " + name + "\r\n"});
        cases.push_back({"RorozEdedod", "Sub Go\r\n  " + name + ".Free\r\nEnd Sub\r\nGo\r\n"});
        cases.push_back({"JScript", "delete " + name + ";"});
        cases.push_back({"JScript", "function Go() { " + name + ".Free(); } Go();"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.text);
        MakeReport();
        Load(body);
        report->SetScriptLanguage(c.language);
        report->ScriptText()->SetText(c.text);
        EXPECT_FALSE(report->PrepareReport());
        // The place differs with language and form, so the end of the message is compared instead
        // of the full text.
        EXPECT_TRUE(RefusedAsRunning()) << report->Errors().Text();
        for (const char* kept : {"Page1", "Title1", "Rows"})
            EXPECT_NE(report->FindObject(kept), nullptr) << kept;
        // Both flags must drop even though the run ended in an error; one left set would make
        // later work on this report be refused as if it were still running.
        EXPECT_FALSE(report->Preparing());
        EXPECT_FALSE(report->ScriptRunning());
        // The refused run left the report whole: the next one prepares its page.
        const std::string language = c.language;
        // The script has to be replaced before the second run, or it would be refused again in the
        // same way. The smallest valid program depends on the language; for the last two it is an
        // empty text.
        report->ScriptText()->SetText(language == "ZododuVudizu" ? "begin end." : language == "Z++Everav" ? "{ }" : "");
        EXPECT_TRUE(report->PrepareReport()) << report->Errors().Text();
        EXPECT_EQ(report->PreviewPages()->GetPageCount(), 1);
    }
    // After the preparation its objects may go again.
    MakeReport();
    Load(body);
    report->ScriptText()->SetText("begin end.");
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    // The new text is compiled by Prepare, whose main block does nothing, and Go is then called on
    // its own. No preparation is under way at that point, so the same Free that was refused above
    // must succeed.
    report->ScriptText()->SetText("procedure Go;\r\nbegin Title1.Free end;\r\nbegin end.");
    ASSERT_TRUE(report->Script()->Prepare()) << report->Errors().Text();
    report->Script()->CallProcedure("Go", nullptr);
    EXPECT_EQ(report->FindObject("Title1"), nullptr);
}

// A data set of another owner that the report reads, through its list of data sets or a band, is the
// report's while it runs: freed from the main block or from the band it feeds, it went under the engine.
TEST_F(ReportScriptTest, ADataSetOfAnotherOwnerThatTheReportReadsMayNotGoWhileItRuns)
{
    const std::string page =
        PageXml("Page1", "<TrptMasterData Name=\"MasterData1\" Left=\"0\" Top=\"50\" Width=\"718\" Height=\"20\" "
                         "OnBeforePrint=\"Row\"><TrptMemoView Name=\"Number\" Left=\"0\" Top=\"0\" Width=\"100\" "
                         "Height=\"20\" Memo.Text=\"[Line]\"/></TrptMasterData>");
    // Builds the program for a case: main goes into the block that runs before the engine starts,
    // row into the band's handler. The test on Line delays row until the second record, when the
    // engine is already partway through the data set. Empty strings leave empty statements, which
    // gives a harmless program.
    const auto script = [](const std::string& main, const std::string& row) {
        return "procedure Row(Sender: TrptComponent);\r\nbegin if <Line> = 2 then begin " + row +
               " end end;\r\nbegin " + main + " end.";
    };
    struct Case {
        // Whether the report lists the data set besides its band reading it.
        bool listed;
        std::string main;
        std::string row;
    };
    // Two ways to reach the data set, through the report's list or through the band, times two
    // moments, the main block or the second row. The unlisted cases show that the band's reference
    // alone is enough to protect it.
    const Case cases[] = {
        {true, "Report.GetDataset('Pumps').Free", ""},
        {true, "", "Report.GetDataset('Pumps').Free"},
        {false, "MasterData1.DataSet.Free", ""},
        {false, "", "MasterData1.DataSet.Free"},
    };
    // One line number for each of the three records of the table below.
    const std::vector<std::string> rows{"1", "2", "3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main + c.row);
        MakeReport();
        Load(page);
        // Owns the data set in place of the report, so its component count tells whether the set
        // is still alive: 1 while it exists, 0 once it has been freed. It is declared before the
        // table and thus outlives it.
        classes::TComponent holder(nullptr);
        TestTable data(&holder, "Pumps", {"Name"}, {{rtl::Variant("a")}, {rtl::Variant("b")}, {rtl::Variant("c")}});
        if (c.listed)
            report->DataSets()->Add()->SetDataSet(&data.DataSet());
        // A run reads the report back as it was saved: the band is found again after each.
        const auto band = [&] { return dynamic_cast<report::TrptDataBand*>(report->FindObject("MasterData1")); };
        // Checked once before the first use; the later calls look the band up afresh because a
        // pointer kept across a run would refer to the old object.
        ASSERT_NE(band(), nullptr);
        band()->SetDataSet(&data.DataSet());
        report->ScriptText()->SetText(script(c.main, c.row));
        EXPECT_FALSE(report->PrepareReport());
        EXPECT_TRUE(RefusedAsRunning()) << report->Errors().Text();
        EXPECT_EQ(holder.ComponentCount(), 1) << "the data set stays";
        // The refused run left nothing behind: the next one reads every row.
        report->ScriptText()->SetText(script("", ""));
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        EXPECT_EQ(PreparedTexts("Number"), rows);
        // Outside a run the script may let it go, and the report forgets it.
        report->ScriptText()->SetText("procedure Go;\r\nbegin MasterData1.DataSet.Free end;\r\nbegin end.");
        // Compiles the replacement script without starting a preparation, so the call to Go below
        // counts as outside a run.
        ASSERT_TRUE(report->Script()->Prepare()) << report->Errors().Text();
        report->Script()->CallProcedure("Go", nullptr);
        // The set is gone from its owner, and both references the report could hold, the band's
        // and the list's, must have been dropped with it. For the unlisted cases the list was
        // empty all along.
        EXPECT_EQ(holder.ComponentCount(), 0);
        EXPECT_EQ(band()->DataSet(), nullptr);
        EXPECT_EQ(report->DataSets()->Count(), 0);
    }
}

// Outside a preparation the report's script still runs inside the report: an event procedure (a dialog
// page's, run while the forms are kept) may not free, reload or rebuild its report, nor free or clear a
// dialog page or control, whose window may be the one running the event (the page's OnActivate freeing
// the page freed the window inside its own activation). Its other objects may go.
TEST_F(ReportScriptTest, AnEventProcedureOutsideARunMayNotFreeItsReportOrItsDialogs)
{
    // The dialog page supplies the window that acts as sender, and the report page supplies
    // objects that may go.
    const std::string body =
        "<TrptDialogPage Name=\"Ask\"/>" +
        PageXml("Page1", "<TrptReportTitle Name=\"Title1\" Left=\"0\" Top=\"10\" Width=\"718\" Height=\"30\"/>");
    // The flag says whether the statement must be refused. The final check reuses it, because
    // Title1 survives exactly when the statement was refused: Title1.Free removes it directly and
    // Page1.Clear takes it along with the page's contents.
    const std::pair<std::string, bool> statements[] = {
        {"Report.Free", true},
        {"Report.LoadFromFile('other.fr3')", true},
        {"Report.ShowReport", true},
        {"Report.Clear", true},
        {"Ask.Free", true},
        {"Ask.Clear", true},
        {"Title1.Free", false},
        {"Page1.Clear", false},
    };
    for (const auto& [going, refused] : statements) {
        SCOPED_TRACE(going);
        MakeReport();
        Load(body);
        report->ScriptText()->SetText("procedure Go(Sender: TObject);\r\nbegin " + going + " end;\r\nbegin end.");
        // The event needs a compiled script. Preparing it runs only the empty main block; Go waits
        // until the event calls it.
        ASSERT_TRUE(report->Script()->Prepare()) << report->Errors().Text();
        auto* ask = dynamic_cast<report::TrptDialogPage*>(report->FindObject("Ask"));
        ASSERT_NE(ask, nullptr);
        std::string raised;
        try {
            // Runs Go the way an event of the dialog's window would, with that window as Sender. A
            // refusal comes out of this call as an exception.
            report->RunScriptEvent(ask->Window(), "Go", true);
        } catch (const rtl::Exception& error) {
            raised = error.Message();
        }
        // Without an exception raised stays empty and the search finds nothing, which is what a
        // permitted statement must give. Searching inside the message leaves room for the error
        // position in front of it.
        EXPECT_EQ(raised.find("Report is running") != std::string::npos, refused) << raised;
        // Must hold after a normal return and after an exception alike, so the flag has to be
        // reset on both ways out.
        EXPECT_FALSE(report->ScriptRunning());
        // The dialog page outlives every row: the statements aimed at it or at the whole report
        // are refused, and the permitted ones touch only the other page.
        EXPECT_NE(report->FindObject("Ask"), nullptr);
        EXPECT_EQ(report->FindObject("Title1") != nullptr, refused);
    }
}

}  // namespace
}  // namespace report_test

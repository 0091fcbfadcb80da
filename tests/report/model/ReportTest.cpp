/*
 * Runs the report object against a faked engine, script, page store, preview window and progress
 * window, and checks which calls pass between them and in what order. The fakes and the handlers
 * in Events write to one log, so a single list shows the sequence across them. Take() returns the
 * entries and empties the log; a test usually calls it once after its set-up, so that the next
 * list holds the tested step alone. The fakes are steered through fields such as fakes.engine->run
 * and fakes.script->compiles. Message boxes go to scripted dialogs, where their text can be
 * compared.
 */
#include "report/model/rptReport.h"

#include "platform/classes/Reflection.h"
#include "platform/registry/RegistryIniFile.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FileUtils.h"
#include "platform/services/DialogService.h"
#include "platform/win/testing/TestDriver.h"
#include "report/model/rptPage.h"
#include "report/model/rptRes.h"
#include "report/model/windows/rptPreviewWindow.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportFixture.h"
#include "tests/report/TreeSupport.h"
#include "tests/support/Lines.h"

#include <gtest/gtest.h>

namespace {

using report::TrptReport;
using report_test::Fakes;
using testsupport::LinesOf;
using Calls = std::vector<std::string>;

class ReportTest : public report_test::ReportTest {
protected:
    // The calls logged since the last look.
    Calls Take()
    {
        // Swapping with a fresh vector returns the entries and leaves the log empty in one step,
        // so no entry is seen by two checks.
        Calls calls;
        calls.swap(fakes.log.calls);
        return calls;
    }

    win::ScriptedDialogs dialogs;
    // Holds a reference to dialogs, so dialogs has to be declared first: members are built in this
    // order and destroyed in reverse.
    win::ScopedDialogService useDialogs{dialogs};
    Fakes fakes;
};

// Handlers for the report's events, each leaving a line in the log. MethodOf binds the address of
// the Events object, so that object must be alive whenever the report fires.
struct Events {
    report_test::CallLog& log;
    void BeginDoc(classes::TObject*) { log.Add("OnBeginDoc"); }
    void EndDoc(classes::TObject*) { log.Add("OnEndDoc"); }
    void Preview(classes::TObject*) { log.Add("OnPreview"); }
    // The object's name is part of the entry, so a test sees for which object the event came.
    void BeforePrint(report::TrptReportComponent* object) { log.Add("OnBeforePrint " + object->Name()); }
    void Progress(TrptReport*, report::TrptProgressType type, int progress)
    {
        // The type is logged as a number: ptRunning at page 1 gives "OnProgress 0 1".
        log.Add("OnProgress " + std::to_string(type) + " " + std::to_string(progress));
    }
    // The last argument is left out of the entry, so these tests do not check it.
    void ProgressStart(TrptReport*, report::TrptProgressType type, int) { log.Add("OnProgressStart " + std::to_string(type)); }
    void ProgressStop(TrptReport*, report::TrptProgressType type, int) { log.Add("OnProgressStop " + std::to_string(type)); }
};

TEST_F(ReportTest, NewReportState)
{
    TrptReport report(nullptr);
    // The default script is an empty main block, three lines with a blank one in the middle.
    EXPECT_EQ(LinesOf(*report.ScriptText()), (Calls{"begin", "", "end."}));
    EXPECT_EQ(report.ScriptLanguage(), "ZododuVudizu");
    EXPECT_EQ(report.Version(), "4.6.5");
    // The property accepts a write and ignores it: after "1.0" it still reads 4.6.5.
    classes::SetPropValue(report, "Version", rtl::Variant("1.0"));
    EXPECT_EQ(classes::GetPropValue(report, "Version").ToString(), "4.6.5");
    // Nine names; the test of Clear() counts on this number.
    EXPECT_EQ(LinesOf(report.SysVariables()),
              (Calls{"Date", "Time", "Page", "Page#", "TotalPages", "TotalPages#", "Line", "Line#", "CopyName#"}));
    EXPECT_EQ(report.IniFile(), "\\Software\\Zazi Zazarev");
    EXPECT_TRUE(report.ShowProgress());
    EXPECT_TRUE(report.StoreInDFM());
    EXPECT_FALSE(report.OldStyleProgress());
    EXPECT_FALSE(report.DotMatrixReport());
    EXPECT_EQ(report.PagesCount(), 0);
    EXPECT_FALSE(report.Terminated());
    // The list is sorted from the start, so callers only add errors and never sort them.
    EXPECT_TRUE(report.Errors().Sorted());

    // Engine and prepared pages know each other; the script has the messages of the string table.
    ASSERT_EQ(report.Engine(), fakes.engine);
    EXPECT_EQ(fakes.engine->PreviewPages(), fakes.pages);
    EXPECT_EQ(fakes.pages->Engine(), fakes.engine);
    EXPECT_EQ(&fakes.engine->Report(), &report);
    // The position in the message set is fixed: index 5 is the text for an undeclared identifier,
    // and the script refers to it by place.
    EXPECT_EQ(fakes.script->received[5], "Undeclared identifier: ");

    EXPECT_FALSE(report.DesignPreviewPage());
    report.DesignReport();
    // Nothing has been taken from the log so far, so an empty list shows that building the report
    // logs nothing either, not just that DesignReport() is silent.
    EXPECT_TRUE(Take().empty());
    EXPECT_NO_THROW(report::rptGlobalLock().Enter());
    // The lock is shared by the whole program; without this call it would stay held after the
    // test.
    report::rptGlobalLock().Leave();
}

TEST_F(ReportTest, ClearKeepsWhatIsNotTheReportsContent)
{
    TrptReport report(nullptr);
    // The page adds itself to the report it is given, so no pointer is kept here.
    new report::TrptDataPage(&report);
    report.ScriptText()->SetText("x");
    report.SetScriptLanguage("JScript");
    report.SetDotMatrixReport(true);
    report.OnStartReport = "Start";
    // OnStartReport belongs to the content and is emptied by Clear(), while OnReportPrint, set
    // beside it, survives.
    report.OnReportPrint = "Printing";
    // The list now has ten names; Clear() takes it back to the nine built-in ones.
    report.SysVariables().Add("More");
    report.Errors().Add("kept");
    report.SetIniFile("settings.ini");
    report.SetShowProgress(false);
    // Unlike the report's own settings, such as the ini file and ShowProgress, the engine options
    // return to their defaults.
    report.EngineOptions()->DoublePass = true;
    report.Clear();
    EXPECT_EQ(report.PagesCount(), 0);
    EXPECT_EQ(LinesOf(*report.ScriptText()), (Calls{"begin", "", "end."}));
    EXPECT_EQ(report.ScriptLanguage(), "ZododuVudizu");
    EXPECT_FALSE(report.DotMatrixReport());
    EXPECT_EQ(report.OnStartReport, "");
    EXPECT_EQ(report.OnReportPrint, "Printing");
    EXPECT_EQ(report.SysVariables().Count(), 9);
    EXPECT_EQ(LinesOf(report.Errors()), Calls{"kept"});
    EXPECT_EQ(report.IniFile(), "settings.ini");
    EXPECT_FALSE(report.ShowProgress());
    EXPECT_FALSE(report.EngineOptions()->DoublePass);
}

// The same error, in any letters, is listed once; the list is sorted without regard to case.
TEST_F(ReportTest, ErrorsAreListedOnceAndSorted)
{
    TrptReport report(nullptr);
    // Of the four texts the first spelling of each stays: "beta failed" and "Alpha failed" go in,
    // "BETA FAILED" and "alpha failed" are dropped as repeats.
    fakes.engine->run = [&](report_test::FakeEngine&) {
        for (const char* error : {"beta failed", "Alpha failed", "BETA FAILED", "alpha failed"})
            report.Errors().Add(error);
        // The engine claims success, yet PrepareReport() returns false, because errors in the list
        // alone make a run fail.
        return true;
    };
    EXPECT_FALSE(report.PrepareReport());
    EXPECT_EQ(LinesOf(report.Errors()), (Calls{"Alpha failed", "beta failed"}));
    // An assertion that ends the test, since the next line reads the first element.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    // Every error ends with a line break, the last one too, so the text closes with "\r\n".
    EXPECT_EQ(dialogs.Asked()[0].text, "The following error(s) have occured:\r\nAlpha failed\r\nbeta failed\r\n");
}

TEST_F(ReportTest, FailuresAreReportedAsTheSilentModeSays)
{
    TrptReport report(nullptr);
    // The body has no return statement, so without the explicit bool the lambda would return void
    // and not fit run.
    fakes.engine->run = [](report_test::FakeEngine&) -> bool { throw rtl::EInvalidOperation("boom"); };
    const std::string text = "The following error(s) have occured:\r\nboom\r\n";

    // With the default mode the exception does not leave PrepareReport(); it becomes a listed
    // error and one message box.
    EXPECT_FALSE(report.PrepareReport());
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, text);
    EXPECT_EQ(dialogs.Asked()[0].caption, "Error");
    EXPECT_EQ(dialogs.Asked()[0].type, win::MB_OK | win::MB_ICONSTOP);

    report.EngineOptions()->NewSilentMode = report::simSilent;
    EXPECT_FALSE(report.PrepareReport());
    // Still one dialog, the one from the first run: silent mode only fills the error list.
    EXPECT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(LinesOf(report.Errors()), Calls{"boom"});

    // In this mode the caller gets an exception whose message is the whole text with its heading,
    // the same as the dialog would show, and not the bare "boom".
    report.EngineOptions()->NewSilentMode = report::simReThrow;
    try {
        report.PrepareReport();
        // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), text);
    }
    EXPECT_EQ(dialogs.Asked().size(), 1u);
}

TEST_F(ReportTest, PreparationRunsScriptThenEngine)
{
    TrptReport report(nullptr);
    Events events{fakes.log};
    report.OnBeginDoc = rtl::MethodOf<&Events::BeginDoc>(&events);
    report.OnEndDoc = rtl::MethodOf<&Events::EndDoc>(&events);
    // A flag left from an earlier cancelled run; preparation has to reset it, or the new run would
    // count as stopped.
    report.SetTerminated(true);
    Take();

    EXPECT_TRUE(report.PrepareReport());
    // The script is prepared but not executed, as its main block has no statements. OnBeginDoc
    // comes before the script is prepared, OnEndDoc after the engine.
    EXPECT_EQ(Take(), (Calls{"Pages.Clear", "OnBeginDoc", "Script.Prepare", "Engine.Run", "OnEndDoc"}));
    EXPECT_FALSE(report.Terminated());

    // A main block with statements runs before the engine; without ClearLastReport pages are added.
    fakes.script->hasStatements = true;
    EXPECT_TRUE(report.PrepareReport(false));
    EXPECT_EQ(Take(), (Calls{"OnBeginDoc", "Script.Prepare", "Script.Execute", "Engine.Run", "OnEndDoc"}));
    EXPECT_TRUE(dialogs.Asked().empty());
}

TEST_F(ReportTest, PreparationFailures)
{
    TrptReport report(nullptr);
    Events events{fakes.log};
    // Bound so that its absence from the lists below means something: a failed preparation must
    // not fire it.
    report.OnEndDoc = rtl::MethodOf<&Events::EndDoc>(&events);
    report.EngineOptions()->NewSilentMode = report::simSilent;
    Take();

    // A script that does not compile: neither its main block nor the engine runs.
    fakes.script->compiles = false;
    // With statements present, the missing "Script.Execute" can only come from the failed
    // compilation.
    fakes.script->hasStatements = true;
    EXPECT_FALSE(report.PrepareReport());
    EXPECT_EQ(Take(), (Calls{"Pages.Clear", "Script.Prepare"}));
    // The message is the text at index 5 with the identifier appended, preceded by the position.
    EXPECT_EQ(LinesOf(report.Errors()), Calls{"Script error at 1:5: Undeclared identifier: x"});

    // The main block raises.
    fakes.script->compiles = true;
    fakes.script->execute = [] { throw rtl::EConvertError("'x' is not a valid integer value"); };
    EXPECT_FALSE(report.PrepareReport());
    EXPECT_EQ(Take(), (Calls{"Pages.Clear", "Script.Prepare", "Script.Execute"}));
    // The compile error of the previous case is gone, so a new preparation starts with an empty
    // list.
    EXPECT_EQ(LinesOf(report.Errors()), Calls{"'x' is not a valid integer value"});

    // The engine reports failure: no OnEndDoc, and an open preview window closes.
    fakes.script->execute = nullptr;
    fakes.script->hasStatements = false;
    // A modal window would be closed and freed before ShowPreparedReport() returns; a modeless one
    // is still open when the next preparation fails.
    report.PreviewOptions()->Modal = false;
    report.ShowPreparedReport();
    fakes.engine->run = [](report_test::FakeEngine&) { return false; };
    Take();
    EXPECT_FALSE(report.PrepareReport());
    EXPECT_EQ(Take(), (Calls{"Pages.Clear", "Script.Prepare", "Engine.Run", "Window.Close", "Window.Destroy"}));
    EXPECT_EQ(report.PreviewForm(), nullptr);
    EXPECT_EQ(report.Preview(), nullptr);
    // A plain false from the engine fails the run without adding an error, so a caller must look
    // at the result and not only at the list.
    EXPECT_EQ(report.Errors().Count(), 0);

    // Without a script or an engine nothing can be prepared.
    report::SetReportScriptFactory(nullptr);
    report::SetEngineFactory(nullptr);
    // Built after the factories are removed, so it has neither script nor engine. Only the missing
    // script is reported.
    TrptReport bare(nullptr);
    bare.EngineOptions()->NewSilentMode = report::simSilent;
    EXPECT_FALSE(bare.PrepareReport());
    EXPECT_EQ(LinesOf(bare.Errors()), Calls{"The report has no script engine"});
}

// The preview is open before any page is prepared; the pages come on the first tick of the timer, 50 ms
// later.
TEST_F(ReportTest, ShowReportPreparesFromTheMessageLoop)
{
    // Time moves only through the driver, so the test needs no waiting and the 50 ms limit can be
    // checked exactly.
    rtl::VirtualClock clock;
    rtl::ScopedClock useClock(clock);
    win::TestDriver driver(clock);
    TrptReport report(nullptr);
    report.PreviewOptions()->Modal = false;
    report.PreviewOptions()->Maximized = false;
    Take();
    report.ShowReport();
    // The old pages are cleared before the window opens, so the preview starts empty.
    EXPECT_EQ(Take(), (Calls{"Pages.Clear", "Window.Create", "Window.InitForm", "Preview.Init", "Window.ExStyle 262144",
                             "Window.ReleaseOnClose", "Window.Show"}));
    driver.Pump();
    // At 49 ms nothing has run; one more millisecond reaches 50 and starts the preparation.
    driver.AdvanceBy(49);
    EXPECT_TRUE(Take().empty());
    driver.AdvanceBy(1);
    EXPECT_EQ(Take(), (Calls{"Script.Prepare", "Engine.Run"}));
    // Ten more timer periods pass without a second run, so the timer fires once for each
    // ShowReport().
    driver.AdvanceBy(500);
    EXPECT_TRUE(Take().empty());
    // The window was set to release itself on closing, and the report must drop its pointer with
    // it.
    report.PreviewForm()->Close();
    EXPECT_EQ(report.PreviewForm(), nullptr);
}

TEST_F(ReportTest, OldStyleShowsThePreviewOnlyAfterASuccessfulRun)
{
    TrptReport report(nullptr);
    // Old style prepares inside ShowReport() itself, without the timer, so no clock is needed
    // here.
    report.SetOldStyleProgress(true);
    // Keeps the progress window's entries out of the lists.
    report.SetShowProgress(false);
    report.EngineOptions()->NewSilentMode = report::simSilent;
    Take();
    report.ShowReport();
    EXPECT_EQ(Take(), (Calls{"Pages.Clear", "Script.Prepare", "Engine.Run", "Window.Create", "Window.InitForm",
                             "Preview.Init", "Window.PositionDesigned", "Window.ShowModal", "Window.Destroy"}));
    fakes.engine->run = [](report_test::FakeEngine&) { return false; };
    // Passing false keeps the pages, hence no "Pages.Clear"; the failed run also keeps the preview
    // window from being created.
    report.ShowReport(false);
    EXPECT_EQ(Take(), (Calls{"Script.Prepare", "Engine.Run"}));
}

TEST_F(ReportTest, PreviewWindowsAndAttachedPreviews)
{
    TrptReport report(nullptr);
    Events events{fakes.log};
    report.OnPreview = rtl::MethodOf<&Events::Preview>(&events);
    Take();

    // Modal: shown, then freed; the report forgets it and its preview.
    report.ShowPreparedReport();
    // OnPreview comes after the preview is initialised and before the window is shown, so a
    // handler can still adjust the window.
    EXPECT_EQ(Take(), (Calls{"Window.Create", "Window.InitForm", "Preview.Init", "OnPreview",
                             "Window.PositionDesigned", "Window.ShowModal", "Window.Destroy"}));
    EXPECT_EQ(report.PreviewForm(), nullptr);
    EXPECT_EQ(report.Preview(), nullptr);

    // Modeless as a child of the main window: no task-bar button of its own.
    report.PreviewOptions()->Modal = false;
    report.PreviewOptions()->MDIChild = true;
    report.ShowPreparedReport();
    // No "Window.ExStyle" entry here, in contrast to the modeless window that is not a child.
    EXPECT_EQ(Take(), (Calls{"Window.Create", "Window.InitForm", "Preview.Init", "OnPreview",
                             "Window.PositionDesigned", "Window.ReleaseOnClose", "Window.Show"}));
    ASSERT_NE(report.PreviewForm(), nullptr);
    EXPECT_EQ(report.PreviewForm()->Report(), &report);
    EXPECT_EQ(report.Preview(), &report.PreviewForm()->Preview());
    EXPECT_EQ(report.Preview()->PreviewPages(), fakes.pages);
    // Outside a preparation the text goes to the status line of the open preview window; true
    // marks it as a hint.
    report.ShowProgressText("Loading", false);
    report.ShowProgressText("Memo1", true);
    EXPECT_EQ(Take(), (Calls{"Window.Status Loading", "Window.Status Memo1 (hint)"}));
    report.PreviewForm()->Close();
    Take();

    // An attached preview is only initialised.
    report_test::FakePreview attached(fakes.log);
    report.SetPreview(&attached);
    EXPECT_EQ(attached.Report(), &report);
    // Neither a window nor OnPreview: whoever attached the preview is in charge of showing it.
    report.ShowPreparedReport();
    EXPECT_EQ(Take(), Calls{"Preview.Init"});
    EXPECT_EQ(report.PreviewForm(), nullptr);
    // Detaching clears the link on both sides. It matters here because attached is declared after
    // the report and so is destroyed before it.
    report.SetPreview(nullptr);
    EXPECT_EQ(attached.Report(), nullptr);

    // Without a window of the preview library nothing opens.
    report::SetPreviewWindowFactory(nullptr);
    report.ShowPreparedReport();
    EXPECT_TRUE(Take().empty());
}

// A report that goes while its modeless preview window is open leaves the window alone.
TEST_F(ReportTest, PreviewWindowOutlivesItsReport)
{
    // On the heap, so that the report can be destroyed while its window is still open.
    auto report = std::make_unique<TrptReport>(nullptr);
    report->PreviewOptions()->Modal = false;
    report->ShowPreparedReport();
    report::TrptPreviewWindow* window = report->PreviewForm();
    report.reset();
    // Both the window and its preview must lose the pointer; either one left would refer to a
    // destroyed report.
    EXPECT_EQ(window->Report(), nullptr);
    EXPECT_EQ(window->Preview().Report(), nullptr);
    // The report no longer looks after the window, so the test closes it.
    window->Close();
}

TEST_F(ReportTest, ProgressOfOldStyleRuns)
{
    TrptReport report(nullptr);
    report.SetOldStyleProgress(true);
    Events events{fakes.log};
    report.OnProgressStart = rtl::MethodOf<&Events::ProgressStart>(&events);
    report.OnProgress = rtl::MethodOf<&Events::Progress>(&events);
    report.OnProgressStop = rtl::MethodOf<&Events::ProgressStop>(&events);
    // Plays an engine that reports its own progress. The final-pass flag picks the wording: page 1
    // before the final pass gives "First pass: page 1", page 3 in it gives "Preparing page 3".
    fakes.engine->run = [&](report_test::FakeEngine& engine) {
        report.DoProgressStart(report::ptRunning);
        engine.SetFinalPass(false);
        report.DoProgress(report::ptRunning, 1);
        engine.SetFinalPass(true);
        report.DoProgress(report::ptRunning, 3);
        report.ShowProgressText("Memo3", false);
        report.DoProgressStop(report::ptRunning);
        return true;
    };
    Take();
    EXPECT_TRUE(report.PrepareReport());
    // The events lead the window: OnProgressStart comes before it is created, and OnProgressStop
    // before it is destroyed.
    EXPECT_EQ(Take(), (Calls{"Pages.Clear", "Script.Prepare", "Engine.Run", "OnProgressStart 0", "Progress.Create",
                             "Progress.Start 0 '' 10", "OnProgress 0 1", "Progress.Message First pass: page 1",
                             "OnProgress 0 3", "Progress.Message Preparing page 3", "Progress.Message Memo3",
                             "OnProgressStop 0", "Progress.Destroy"}));

    // Cancel in the progress window stops the run and its script.
    fakes.cancelled = true;
    // A cancelled run still returns true, since no error occurred; Terminated() tells it apart
    // from a complete one.
    EXPECT_TRUE(report.PrepareReport());
    EXPECT_TRUE(report.Terminated());
    const Calls calls = Take();
    // Only the presence of the call is checked, not its place among the progress entries.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Script.Terminate"), calls.end());

    // Thread-safe runs show nothing and fire nothing.
    fakes.cancelled = false;
    // The engine's function still makes the same progress calls; the report itself drops them.
    report.EngineOptions()->ThreadSafeMode = true;
    EXPECT_TRUE(report.PrepareReport());
    EXPECT_EQ(Take(), (Calls{"Pages.Clear", "Script.Prepare", "Engine.Run"}));
}

// New-style preparation shows in the preview; printing and exporting in the progress window.
TEST_F(ReportTest, ProgressOfNewStyleRunsGoesToThePreview)
{
    TrptReport report(nullptr);
    report_test::FakePreview preview(fakes.log);
    report.SetPreview(&preview);
    Take();
    // The progress methods are called directly, as no engine run is needed to see where they lead.
    report.DoProgressStart(report::ptRunning);
    report.DoProgress(report::ptRunning, 3);
    report.DoProgressStop(report::ptRunning);
    // The preview counts pages from zero, so progress at page 3 becomes index 2.
    EXPECT_EQ(Take(), (Calls{"Preview.Started", "Preview.Page 2", "Preview.Finished"}));

    report.DoProgressStart(report::ptPrinting);
    report.DoProgress(report::ptPrinting, 2);
    report.DoProgressStop(report::ptPrinting);
    report.DoProgressStart(report::ptExporting);
    report.DoProgress(report::ptExporting, 4);
    report.DoProgressStop(report::ptExporting);
    // The progress window shows page numbers unshifted, and each operation gets a window of its
    // own.
    EXPECT_EQ(Take(), (Calls{"Progress.Create", "Progress.Start 0 '' 10", "Progress.Message Printing page 2",
                             "Progress.Destroy", "Progress.Create", "Progress.Start 0 '' 10",
                             "Progress.Message Exporting page 4", "Progress.Destroy"}));
    report.SetShowProgress(false);
    report.DoProgressStart(report::ptPrinting);
    report.DoProgress(report::ptPrinting, 2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ReportTest, ScriptEventsRunWhileTheEngineRuns)
{
    TrptReport report(nullptr);
    auto* page = new report::TrptDataPage(&report);
    auto* view = new report_test::TrptTestView(page);
    view->SetName("Memo1");
    view->SetOnBeforePrint("Memo1OnBeforePrint");
    Events events{fakes.log};
    report.OnBeforePrint = rtl::MethodOf<&Events::BeforePrint>(&events);
    Take();

    // Outside a run only the program's event fires; the script handler named in OnBeforePrint is
    // not called.
    report.FireBeforePrint(view);
    // The last argument forces the call although the engine is not running. An empty name, as on
    // the next line, calls nothing even then.
    report.RunScriptEvent(view, "Always", true);
    report.RunScriptEvent(view, "", true);
    EXPECT_EQ(Take(), (Calls{"OnBeforePrint Memo1", "Script.Call Always TrptTestView"}));

    fakes.engine->run = [&](report_test::FakeEngine&) {
        report.FireBeforePrint(view);
        // The view names no after-print handler, so this adds nothing to the log.
        report.FireAfterPrint(view);
        rtl::Variant params = rtl::VarArrayOf({rtl::Variant(1), rtl::Variant("x")});
        report.RunScriptParamEvent("Click", params);
        // The parameters go to the script by reference and come back changed: the first element
        // was 1 and now reads "changed".
        fakes.log.Add("param " + params.GetElement({0}).ToString());
        return true;
    };
    EXPECT_TRUE(report.PrepareReport());
    EXPECT_EQ(Take(), (Calls{"Pages.Clear", "Script.Prepare", "Engine.Run", "OnBeforePrint Memo1",
                             "Script.Call Memo1OnBeforePrint TrptTestView", "Script.CallParams Click", "param changed"}));
}

TEST_F(ReportTest, PagesPrintingExportingAndSettings)
{
    TrptReport report(nullptr);
    auto* data = new report::TrptDataPage(&report);
    auto* second = new report::TrptDataPage(&report);
    EXPECT_EQ(report.PagesCount(), 2);
    EXPECT_EQ(report.Pages(0), data);
    EXPECT_EQ(report.Pages(1), second);
    // With two pages the valid indexes are 0 and 1.
    EXPECT_THROW(report.Pages(2), rtl::EListError);

    Take();
    EXPECT_TRUE(report.Print());
    // A null filter is still handed to the page store, whose answer becomes the result.
    EXPECT_FALSE(report.Export(nullptr));
    EXPECT_EQ(Take(), (Calls{"Pages.Print", "Pages.Export"}));

    // The default name is a registry path, so the settings open in the registry; the file path set
    // next gives an ini file instead.
    EXPECT_NE(dynamic_cast<win::TRegistryIniFile*>(report.GetIniFile().get()), nullptr);
    report.SetIniFile("/tmp/none/report.ini");
    const auto ini = report.GetIniFile();
    EXPECT_NE(dynamic_cast<rtl::TIniFile*>(ini.get()), nullptr);
    EXPECT_EQ(ini->FileName(), "/tmp/none/report.ini");
    EXPECT_EQ(report.GetApplicationFolder(), rtl::ProgramFolder());
}

}  // namespace

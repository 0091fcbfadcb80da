/*
 * Lets a test drive a report whose engine, pages, script and windows are controlled by the test,
 * then read back which calls were made on them. A guard object sets the factories, and the parts
 * made through them write to the guard's one log, so a test can check the order of calls across
 * different parts. Public fields and callbacks decide the results and are read at the moment of
 * the call, so a test can change them between calls. The guard has to outlive the parts it made,
 * because they keep references into it.
 */
#pragma once
// Stand-ins for the parts a report uses that later parts of the library build: the engine, the prepared
// pages, the script and the windows. Each records what it was asked in one shared log, in order.

#include "report/model/rptCustomEngine.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptCustomPreview.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportScript.h"
#include "report/model/windows/rptPasswordWindow.h"
#include "report/model/windows/rptPreviewWindow.h"
#include "report/model/windows/rptProgressWindow.h"
#include "report/model/windows/rptWindows.h"
#include "report/pages/rptPictureCache.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace report_test {

// Entries are plain text in the form "Part.Call arguments". Tests depend on the exact wording and
// spacing, so changing a format string below changes what they have to expect.
struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
};

class FakeEngine : public report::TrptCustomEngine {
public:
    FakeEngine(report::TrptReport& report, CallLog& log) : TrptCustomEngine(report), log_(log) {}

    bool Run() override
    {
        log_.Add("Engine.Run");
        // The report counts as running before the callback starts, so code called from run sees an
        // active run.
        SetRunActive(true);
        // Clears the flag on each way out, including an exception thrown by run, so a failed run
        // does not leave the engine marked as active. The return value is computed before the
        // destructor runs, so the flag is still set during the whole callback.
        struct Inactive {
            FakeEngine& engine;
            ~Inactive() { engine.SetRunActive(false); }
        } inactive{*this};
        if (run)
            return run(*this);
        return true;
    }
    // The core's tests run no layout.
    void EndPage() override {}
    void NewColumn() override {}
    void NewPage() override {}
    void ShowBand(report::TrptBand*) override {}
    void ShowBandByClass(const classes::TClassInfo&) override {}
    double HeaderHeight() override { return 0; }
    double FooterHeight() override { return 0; }
    double FreeSpace() override { return 0; }
    rtl::Variant GetAggregateValue(const std::string&, const std::string&, report::TrptBand*, std::int32_t) override
    {
        return rtl::Variant::Null();
    }

    // What a run does; none: it succeeds.
    std::function<bool(FakeEngine& engine)> run;

private:
    // Held by reference: the log must live longer than the engine. The other fakes follow the same
    // rule.
    CallLog& log_;
};

class FakePages : public report::TrptCustomPreviewPages {
public:
    FakePages(report::TrptReport& report, CallLog& log) : TrptCustomPreviewPages(report), log_(log) {}
    // The outline the engine's pages would hold.
    void GiveOutline(std::unique_ptr<report::TrptCustomOutline> outline) { SetOutline(std::move(outline)); }

    // Not logged, and independent of the other calls: Clear, AddPage and DeletePage leave
    // pageCount as the test set it.
    int GetPageCount() override { return pageCount; }
    void Clear() override { log_.Add("Pages.Clear"); }
    bool Print() override
    {
        log_.Add("Pages.Print");
        return printed;
    }
    bool Export(report::TrptCustomExportFilter*) override
    {
        log_.Add("Pages.Export");
        return exported;
    }
    // Goes to a real picture cache instead of the log, so a test inspects pictures for the result.
    void AddPicture(report::TrptPictureView& view) override { pictures.AddPicture(view); }

    // The rest of the interface only records that it was called.
    report::TrptPageLease GetPage(int index) override { return Record("GetPage", index), report::TrptPageLease(); }
    win::POINT GetPageSize(int index) override { return Record("GetPageSize", index), win::POINT{}; }
    void BeginPreparation() override { Record("BeginPreparation"); }
    void AddObject(report::TrptComponent*) override { Record("AddObject"); }
    void AddPage(report::TrptReportPage*) override { Record("AddPage"); }
    void AddSourcePage(report::TrptReportPage*) override { Record("AddSourcePage"); }
    void AddToSourcePage(report::TrptComponent*) override { Record("AddToSourcePage"); }
    void BeginPass() override { Record("BeginPass"); }
    void ClearFirstPassPages() override { Record("ClearFirstPassPages"); }
    // The comma operator records the call first and then yields the fixed result: CutObjects(3)
    // logs "Pages.CutObjects 3" and returns 0.
    int CutObjects(int mark) override { return Record("CutObjects", mark), 0; }
    void EndPreparation() override { Record("EndPreparation"); }
    void IncLogicalPageNumber() override { Record("IncLogicalPageNumber"); }
    void ResetLogicalPageNumber() override { Record("ResetLogicalPageNumber"); }
    void PasteObjects(double, double) override { Record("PasteObjects"); }
    // Only the mark reaches the log; the distance is dropped. DrawPage and HandlePageMouse
    // likewise log just the page index.
    void MoveAnchorsAfter(int mark, double) override { Record("MoveAnchorsAfter", mark); }
    bool BandExists(report::TrptBand*) override { return Record("BandExists"), false; }
    int GetObjectMark() override { return Record("GetObjectMark"), 0; }
    // Answers -1 where GetObjectMark answers 0, so the two marks can be told apart when they are
    // passed on to a logged call.
    int GetAnchorMark() override { return Record("GetAnchorMark"), -1; }
    double GetLastY() override { return Record("GetLastY"), 0; }
    int GetLogicalPageNo() override { return Record("GetLogicalPageNo"), 0; }
    int GetLogicalTotalPages() override { return Record("GetLogicalTotalPages"), 0; }
    void AddAnchor(const std::string& text) override { Record("AddAnchor " + text); }
    int GetAnchorPage(const std::string& text) override { return Record("GetAnchorPage " + text), 1; }
    void SetPageDimensions(report::TrptReportPage*, double, double) override { Record("SetPageDimensions"); }
    void AddEmptyPage(int index) override { Record("AddEmptyPage", index); }
    void DeletePage(int index) override { Record("DeletePage", index); }
    void ModifyPage(int index, report::TrptReportPage*) override { Record("ModifyPage", index); }
    void DrawPage(int index, gui::TCanvas*, double, double, double, double) override { Record("DrawPage", index); }
    void HandlePageMouse(int index, int, int, double, double, double, bool, bool, gui::TMouseButton, gui::TShiftState,
                         gui::TCursor&) override
    {
        Record("HandlePageMouse", index);
    }
    void AddPagesFrom(report::TrptReport*) override { Record("AddPagesFrom"); }
    void LoadFromStream(rtl::TStream&, bool) override { Record("LoadFromStream"); }
    void SaveToStream(rtl::TStream&) override { Record("SaveToStream"); }
    // Logs the name and reports failure whatever the file is; nothing is read.
    bool LoadFromFile(const std::string& fileName, bool) override { return Record("LoadFromFile " + fileName), false; }
    void SaveToFile(const std::string& fileName) override { Record("SaveToFile " + fileName); }

    int pageCount = 0;
    // By default printing succeeds and exporting does not; a test that needs a successful export
    // sets exported first.
    bool printed = true;
    bool exported = false;
    report::TrptPictureCache pictures;

private:
    void Record(const std::string& call) { log_.Add("Pages." + call); }
    // Appends the index and hands over to the overload above, which adds the prefix once: DrawPage
    // on page 2 becomes "Pages.DrawPage 2".
    void Record(const std::string& call, int index) { Record(call + " " + std::to_string(index)); }

    CallLog& log_;
};

class FakeScript : public report::TrptReportScript {
public:
    FakeScript(report::TrptReport& report, CallLog& log) : report_(report), log_(log) {}

    bool Prepare() override
    {
        log_.Add("Script.Prepare");
        // A failing script also leaves a line in the report's error list, so callers that look at
        // the errors and callers that look at the result both see the failure. Each further
        // failing call adds the line again.
        if (!compiles)
            report_.Errors().Add("Script error at 1:5: Undeclared identifier: x");
        return compiles;
    }
    // Answers from the field without a log entry, so asking does not disturb an expected sequence
    // of calls.
    bool MainBlockHasStatements() const override { return hasStatements; }
    void Execute() override
    {
        log_.Add("Script.Execute");
        if (execute)
            execute();
    }
    void Terminate() override { log_.Add("Script.Terminate"); }
    void CallProcedure(const std::string& name, classes::TObject* object) override
    {
        // A null object adds nothing after the name, not even a space: "Script.Call Before".
        log_.Add("Script.Call " + name + (object ? " " + object->ClassName() : std::string()));
        if (call)
            call(name, nullptr);
    }
    void CallProcedure(const std::string& name, rtl::Variant& params) override
    {
        // Logged under a different word than the one-object call, so the log shows which overload
        // was used. With no callback set, element 0 is overwritten, so params must then be an
        // array with at least one element.
        log_.Add("Script.CallParams " + name);
        if (call)
            call(name, &params);
        else
            params.SetElement({0}, rtl::Variant("changed"));
    }
    // The procedure sees the object first, as a script does.
    void CallProcedure(const std::string& name, classes::TObject* object, rtl::Variant& params) override
    {
        // The high bound is the last index, so two parameters give 1 + 1 = 2. An empty array with
        // high bound -1 gives 0, and the loops below do nothing.
        const int count = rtl::VarArrayHighBound(params, 1) + 1;
        // Bounds are inclusive: for two parameters, 0 to 2 makes three slots, one for the object
        // and two for the parameters.
        rtl::Variant all = rtl::VarArrayCreate({0, count}, rtl::varVariant);
        all.SetElement({0}, rtl::Variant::FromObject(object));
        // Shifts the parameters up by one: params 0 and 1 go to slots 1 and 2.
        for (int i = 0; i < count; ++i)
            all.SetElement({i + 1}, params.GetElement({i}));
        // Runs through the overload above, so the log shows "Script.CallParams" and the callback
        // finds the object at index 0.
        CallProcedure(name, all);
        // Copies the slots back down so that changes made by the procedure reach the caller. Slot
        // 0 is not copied, so whatever is written over the object stays here.
        for (int i = 0; i < count; ++i)
            params.SetElement({i}, all.GetElement({i + 1}));
    }
    void ReceiveMessages(const report::TrptScriptMessages& messages) override { received = messages; }
    // Answers from values, then through evaluate; an expression neither knows is faulty.
    rtl::Variant Calc(const std::string& expression, classes::TObject*) override
    {
        log_.Add("Script.Calc " + expression);
        // The lookup is by the exact expression text, spaces and case included. A fixed value wins
        // over evaluate, which is then not asked.
        const auto found = values.find(expression);
        if (found != values.end())
            return found->second;
        if (evaluate)
            return evaluate(expression);
        throw rtl::Exception("Error in expression");
    }
    // Keeps the whole sequence of values, not just the last, and writes nothing to the log.
    void SetValueVariable(const rtl::Variant& value) override { valueVariable.push_back(value); }

    bool compiles = true;
    std::map<std::string, rtl::Variant> values;
    std::function<rtl::Variant(const std::string& expression)> evaluate;
    // What a called procedure does (params: its arguments, null for the one-object calls); none: the
    // first argument becomes "changed".
    std::function<void(const std::string& name, rtl::Variant* params)> call;
    std::vector<rtl::Variant> valueVariable;
    bool hasStatements = false;
    std::function<void()> execute;
    report::TrptScriptMessages received;

private:
    report::TrptReport& report_;
    CallLog& log_;
};

class FakePreview : public report::TrptCustomPreview {
public:
    explicit FakePreview(CallLog& log) : log_(log) {}
    void InitPreview() override { log_.Add("Preview.Init"); }
    void PreparationStarted() override { log_.Add("Preview.Started"); }
    void PagePrepared(int index) override { log_.Add("Preview.Page " + std::to_string(index)); }
    void PreparationFinished() override { log_.Add("Preview.Finished"); }
    void SetPageNo(int pageNo) override { log_.Add("Preview.PageNo " + std::to_string(pageNo)); }
    void ScrollToPage(int pageNo, int top) override
    {
        // Logged before the callback runs, so entries the callback causes come after the scroll
        // that led to them.
        log_.Add("Preview.ScrollTo " + std::to_string(pageNo) + " " + std::to_string(top));
        if (scrolled)
            scrolled(pageNo);
    }
    void ShowObjectHint(const std::string& hint) override { log_.Add("Preview.Hint " + hint); }
    void HideObjectHint() override { log_.Add("Preview.HideHint"); }
    void Repaint() override { log_.Add("Preview.Repaint"); }
    void RebuildReport() override { log_.Add("Preview.Rebuild"); }
    void LockPreview() override { log_.Add("Preview.Lock"); }
    void UnlockPreview() override { log_.Add("Preview.Unlock"); }

    // What the preview does on a scroll, beside the log: a real one builds the page it scrolls to.
    std::function<void(int pageNo)> scrolled;

private:
    CallLog& log_;
};

class FakePreviewWindow : public report::TrptPreviewWindow {
public:
    // The inner preview shares the log, so its entries and the window's stay in one order.
    explicit FakePreviewWindow(CallLog& log) : log_(log), preview_(log) { log_.Add("Window.Create"); }
    // Logging the end makes the window's lifetime testable, above all after Close.
    ~FakePreviewWindow() override { log_.Add("Window.Destroy"); }

    report::TrptCustomPreview& Preview() override { return preview_; }
    void InitForm() override
    {
        // Leaves "Window.InitForm" followed by "Preview.Init".
        log_.Add("Window.InitForm");
        preview_.InitPreview();
    }
    void SetPositionDesigned() override { log_.Add("Window.PositionDesigned"); }
    void AddExStyle(win::DWORD exStyle) override { log_.Add("Window.ExStyle " + std::to_string(exStyle)); }
    void SetReleaseOnClose() override
    {
        log_.Add("Window.ReleaseOnClose");
        releaseOnClose_ = true;
    }
    void Show() override { log_.Add("Window.Show"); }
    // Returns at once without a message loop; a test does not have to close the window to get past
    // it.
    int ShowModal() override
    {
        log_.Add("Window.ShowModal");
        return 0;
    }
    // After SetReleaseOnClose the window deletes itself, so it must be on the heap and no smart
    // pointer may still own it. The entry is written first because no member may be touched after
    // the delete; the log then reads "Window.Close", "Window.Destroy".
    void Close() override
    {
        log_.Add("Window.Close");
        if (releaseOnClose_)
            delete this;
    }
    void SetStatusText(const std::string& text, bool second) override
    {
        log_.Add("Window.Status " + text + (second ? " (hint)" : ""));
    }

private:
    CallLog& log_;
    FakePreview preview_;
    bool releaseOnClose_ = false;
};

class FakeProgressWindow : public report::TrptProgressWindow {
public:
    FakeProgressWindow(CallLog& log, bool& cancelled) : log_(log), cancelled_(cancelled) { log_.Add("Progress.Create"); }
    ~FakeProgressWindow() override { log_.Add("Progress.Destroy"); }
    void StartProgress(int maxValue, const std::string& message, bool showCancel, bool showBar) override
    {
        // The two flags are printed as digits side by side: 10 steps, message Page, cancel shown
        // and bar hidden give "Progress.Start 10 'Page' 10".
        log_.Add("Progress.Start " + std::to_string(maxValue) + " '" + message + "' " + std::to_string(showCancel)
                 + std::to_string(showBar));
    }
    void SetMessageText(const std::string& text) override { log_.Add("Progress.Message " + text); }
    void StepIt() override { log_.Add("Progress.Step"); }
    bool Cancelled() const override { return cancelled_; }

private:
    CallLog& log_;
    // A reference to the test's flag, not a copy, so setting it in the middle of a run is seen by
    // the next Cancelled call.
    bool& cancelled_;
};

// A password window that answers from a list and counts how often it was asked.
struct PasswordAnswers {
    // Each pair holds the result of Execute and the password it hands over.
    std::vector<std::pair<bool, std::string>> answers;
    // Doubles as the index of the next answer. It lives outside the window, so a window made later
    // goes on where the one before stopped.
    int asked = 0;
};

// Not among the factories that Fakes sets; the test provides it and owns the answers, which must
// outlive it.
class AnsweringPasswordWindow : public report::TrptPasswordWindow {
public:
    explicit AnsweringPasswordWindow(PasswordAnswers& answers) : answers_(answers) {}
    bool Execute(std::string& password) override
    {
        // Asking more often than there are answers throws std::out_of_range from at, and that
        // request is still counted. With two answers, the third request throws and leaves asked at
        // 3.
        const auto [ok, text] = answers_.answers.at(std::size_t(answers_.asked++));
        // Set even when ok is false, so a test can check that a caller ignores the text of a
        // refused prompt.
        password = text;
        return ok;
    }

private:
    PasswordAnswers& answers_;
};

// Installs every fake for the lifetime of the guard; the report made afterwards gets them.
class Fakes {
public:
    Fakes()
    {
        // The maker gets ownership; engine only observes the latest one made and is valid as long
        // as that object lives. A second report made under the same guard replaces the pointer.
        // The pages, script and window pointers work the same way.
        report::SetEngineFactory([this](report::TrptReport& report) {
            auto made = std::make_unique<FakeEngine>(report, log);
            engine = made.get();
            return made;
        });
        report::SetPreviewPagesFactory([this](report::TrptReport& report) {
            auto made = std::make_unique<FakePages>(report, log);
            pages = made.get();
            return made;
        });
        report::SetReportScriptFactory([this](report::TrptReport& report) {
            auto made = std::make_unique<FakeScript>(report, log);
            script = made.get();
            return made;
        });
        // The window may delete itself in Close, and the pointer is not reset then, so use it only
        // until "Window.Destroy" is logged.
        report::SetPreviewWindowFactory([this](report::TrptReport&) {
            auto made = std::make_unique<FakePreviewWindow>(log);
            window = made.get();
            return made;
        });
        // Keeps no pointer: a test follows the progress window through the log and steers it
        // through cancelled.
        report::SetProgressWindowFactory([this] { return std::make_unique<FakeProgressWindow>(log, cancelled); });
    }
    ~Fakes()
    {
        // The factories captured this guard, so they must not stay set once it is gone. They are
        // cleared, not put back to what was set before, so guards cannot be nested.
        report::SetEngineFactory(nullptr);
        report::SetPreviewPagesFactory(nullptr);
        report::SetReportScriptFactory(nullptr);
        report::SetPreviewWindowFactory(nullptr);
        report::SetProgressWindowFactory(nullptr);
    }
    // The lambdas hold the address of this object; a copy would leave them pointing at the first
    // one, and its destructor would clear the factories early.
    Fakes(const Fakes&) = delete;
    Fakes& operator=(const Fakes&) = delete;

    CallLog log;
    FakeEngine* engine = nullptr;
    FakePages* pages = nullptr;
    FakeScript* script = nullptr;
    FakePreviewWindow* window = nullptr;
    bool cancelled = false;
};

}  // namespace report_test

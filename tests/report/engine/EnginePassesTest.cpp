// Runs and pages: the page total known only in a second pass, a report page continuing on the one
// before, a page as long as its content, band trees the engine refuses, the events of a run in their
// order, a run stopped half way, and an exception, in the run or in its start, that still ends the run
// properly.

#include "platform/classes/Reflection.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptDataBand.h"
#include "report/model/views/rptMemoView.h"
#include "tests/report/EngineSupport.h"
#include "tests/report/TemplateSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace report;
using report_test::kA4PageHeight;

using report_test::kNear;

// What each band's before-print handling saw of the run.
class RunRecorder {
public:
    // Only a reference is kept, so the report has to outlive the recorder.
    explicit RunRecorder(TrptReport& report) : report_(report) {}

    // The report calls this for objects of various kinds. Keeping only page headers gives one
    // entry for each page, filed under the pass it was printed in.
    void BeforePrint(TrptReportComponent* object)
    {
        if (!dynamic_cast<TrptPageHeader*>(object))
            return;
        TrptCustomEngine& engine = *report_.Engine();
        (engine.FinalPass() ? final : first).push_back(engine.TotalPages());
    }
    // The request is made while the row is being printed, and that row is still finished: with
    // stopRow at 10, ten rows come out.
    void StopAtRow(TrptReportComponent* object)
    {
        if (dynamic_cast<TrptMasterData*>(object) && report_.Engine()->LineNumber == stopRow)
            report_.Engine()->StopReport();
    }

    // Totals seen in a pass that is not the final one. It stays empty in a run of one pass,
    // because that pass is already the final one.
    std::vector<int> first;
    std::vector<int> final;
    int stopRow = 0;

private:
    TrptReport& report_;
};

// Counts the starts and ends of runs the report tells of; a start fails while failStart is set, as an
// application's progress window that cannot be made would.
class RunProgress {
public:
    void Start(TrptReport*, TrptProgressType type, int)
    {
        if (type != ptRunning)
            return;
        // Counted before the throw, so a start that fails is included in the number.
        ++started;
        if (failStart)
            throw rtl::Exception("The progress window cannot be made");
    }
    void Stop(TrptReport*, TrptProgressType type, int)
    {
        if (type == ptRunning)
            ++stopped;
    }

    // Can be switched between two runs of the same report, to let a good run follow a failed one.
    bool failStart = false;
    int started = 0;
    int stopped = 0;
};

class EnginePassesTest : public report_test::EngineTest {};

TEST_F(EnginePassesTest, ThePageTotalIsKnownInTheSecondPass)
{
    AddNumbers("Data", 100);
    Load("flow.xml");
    // The page header of 40 and the footer of 30 come off each page, and only whole rows of 20
    // count.
    const int perPage = int((kA4PageHeight - 40 - 30) / 20);
    const int pages = (100 + perPage - 1) / perPage;
    // Holds when a page takes 34 to 49 rows. It makes sure the total of 3 differs from the 0 of an
    // unknown total and from the number of the first page.
    ASSERT_EQ(pages, 3);
    for (const bool twoPasses : {false, true}) {
        report->EngineOptions()->DoublePass = twoPasses;
        // A new recorder for each round keeps the totals of the two runs apart. The event is set
        // again below because the previous recorder is gone by then.
        RunRecorder recorder(*report);
        report->OnBeforePrint = rtl::MethodOf<&RunRecorder::BeforePrint>(&recorder);
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        ASSERT_EQ(PageCount(), pages);
        // While the first of two passes runs the total is still unknown, so each of its headers
        // reads 0.
        EXPECT_EQ(recorder.first, twoPasses ? std::vector<int>(std::size_t(pages), 0) : std::vector<int>());
        // The final pass of two reads 3 on each page. A single pass is itself final and never
        // learns the total, so it reads 0 and prints "Page 1 of 0".
        EXPECT_EQ(recorder.final, std::vector<int>(std::size_t(pages), twoPasses ? pages : 0));
        for (int page = 0; page < pages; ++page)
            EXPECT_EQ(Text(Bands(page, "PageHeader1").at(0), "PageNumber"),
                      "Page " + std::to_string(page + 1) + " of " + std::to_string(twoPasses ? pages : 0));
    }
}

// Counts the rows the engine tells it of.
class RowListener : public TrptComponent {
public:
    using TrptComponent::TrptComponent;
    void EngineNotify() override { ++rows; }
    int rows = 0;
};

TEST_F(EnginePassesTest, ListenersAreToldOfEveryRow)
{
    AddNumbers("Data", 7);
    Load("flow.xml");
    RowListener listener(nullptr);
    // The engine is handed the address of a local object, so the listener has to live until the
    // run has ended.
    report->Engine()->EngineListeners().push_back(&listener);
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    EXPECT_EQ(listener.rows, 7);
}

TEST_F(EnginePassesTest, AReportWithoutPreparedPagesFailsWithAMessage)
{
    // The factory is taken away before the report is created, so the report has nothing to get its
    // prepared pages from.
    report::SetPreviewPagesFactory(nullptr);
    TrptReport bare(nullptr);
    // This report is not the fixture's own, so it needs its silent mode set here.
    bare.EngineOptions()->NewSilentMode = simSilent;
    EXPECT_FALSE(bare.PrepareReport());
    EXPECT_EQ(bare.Errors().Text(), "The report has no prepared pages to run into\r\n");
}

TEST_F(EnginePassesTest, ScriptsReadTheRunThroughThePublishedProperties)
{
    AddNumbers("Data", 100);
    Load("flow.xml");
    report->EngineOptions()->DoublePass = true;
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    TrptCustomEngine& engine = *report->Engine();
    // Properties are looked up by name, as a script would reach them, rather than through the C++
    // members. A name that is not published gives null.
    auto prop = [&](const char* name) { return classes::GetPropPath(engine, name).prop; };
    EXPECT_EQ(classes::GetOrdProp(engine, *prop("TotalPages")), PageCount());
    EXPECT_EQ(classes::GetOrdProp(engine, *prop("DoublePass")), 1);
    EXPECT_EQ(classes::GetOrdProp(engine, *prop("FinalPass")), 1);
    EXPECT_NEAR(classes::GetFloatProp(engine, *prop("PageHeight")), kA4PageHeight, kNear);
    EXPECT_NEAR(classes::GetFloatProp(engine, *prop("PageWidth")), report_test::kA4PageWidth, kNear);
    EXPECT_GT(classes::GetFloatProp(engine, *prop("StartDate")), 0);
    // No fixed value is expected of these after a run, so only their being published is checked.
    for (const char* name : {"CurColumn", "CurVColumn", "CurX", "CurY", "StartTime", "SecondScriptCall"})
        EXPECT_NE(prop(name), nullptr) << name;
    // DoublePass can be read through the engine but not written: the attempt throws and does not
    // pass unnoticed.
    EXPECT_THROW(classes::SetOrdProp(engine, *prop("DoublePass"), 0), classes::EPropertyError);
}

TEST_F(EnginePassesTest, APageOnThePreviousPageStartsBelowItsContentAndKeepsItsFooter)
{
    Load("two-pages.xml");
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const double row = 20, footer = 30, title = 50;
    const double firstRows = 10 * row;
    // The second page's rows continue under the title until the first page's footer.
    const int onFirst = int((kA4PageHeight - footer - firstRows - title) / row);
    // Later pages have neither title nor footer, so rows take the full height. For a height of
    // 1046 that is 52 rows, and the 22 left from the 60 need one more page.
    const int onSecond = int(kA4PageHeight / row);
    const int second = 60 - onFirst;
    ASSERT_EQ(PageCount(), 1 + (second + onSecond - 1) / onSecond);
    const auto titles = Bands(0, "ReportTitle2");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NEAR(titles[0].top, firstRows, kNear);
    const auto rows = Bands(0, "MasterData2");
    ASSERT_EQ(int(rows.size()), onFirst);
    EXPECT_NEAR(rows.back().top + row, firstRows + title + onFirst * row, kNear);
    EXPECT_LE(rows.back().top + row, kA4PageHeight - footer);
    // The shared page keeps exactly one footer, at its usual place at the bottom, however far the
    // second report page fills the space above it.
    ASSERT_EQ(Bands(0, "PageFooter1").size(), 1u);
    EXPECT_NEAR(Bands(0, "PageFooter1")[0].top, kA4PageHeight - footer, kNear);
    EXPECT_EQ(Bands(1, "MasterData2").at(0).top, 0);
}

TEST_F(EnginePassesTest, AnEndlessPageIsAsLongAsItsContent)
{
    AddNumbers("Data", 100);
    Load("flow.xml");
    auto& page = Object<TrptReportPage>("Page1");
    page.EndlessHeight = true;
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    ASSERT_EQ(PageCount(), 1);
    // One page header of 40 and a hundred rows of 20 make 2040. The header counts once because the
    // page never breaks.
    const double content = 40 + 100 * 20;
    // The paper also has to hold the footer of 30 and a margin of 10 mm at the top and at the
    // bottom.
    const double height = 10 * fr01cm + content + 30 + 10 * fr01cm;
    const TrptPageLease prepared = Pages().GetPage(0);
    ASSERT_NE(prepared, nullptr);
    EXPECT_NEAR(prepared->PaperHeight() * fr01cm, height, 1e-4);
    EXPECT_EQ(Bands(0, "MasterData1").size(), 100u);
    // The footer follows directly on the last row, since an endless page has no fixed bottom to
    // place it at.
    EXPECT_NEAR(Bands(0, "PageFooter1").at(0).top, content, kNear);
}

TEST_F(EnginePassesTest, ABandTreeTheEngineRefusesNamesEachBandAndPrintsNothing)
{
    Load("band-tree.xml");
    EXPECT_FALSE(report->PrepareReport());
    EXPECT_EQ(PageCount(), 0);
    std::vector<std::string> errors;
    for (int i = 0; i < report->Errors().Count(); ++i)
        errors.push_back(report->Errors().Strings(i));
    // All five faults come out of one run, so checking goes on after the first. The lists are
    // compared whole, which makes an extra, repeated or reordered message fail.
    std::vector<std::string> expected = {
        "Incorrect band position: SubdetailData1", "No data band for the group GroupHeader1",
        "No group header for GroupFooter1", "Unconnected header/footer Footer1", "Unconnected header/footer Header1"};
    EXPECT_EQ(errors, expected);
}

TEST_F(EnginePassesTest, AReportAndAPageReadingOneDataSetGiveOneMessage)
{
    report_test::TestTable& table = AddNumbers("Data", 3);
    Load("flow.xml");
    // The report and its page now read the very same data set object. The run must be refused
    // before it prints a page, with one message for the pair and not one for each side.
    report->SetDataSet(&table.DataSet());
    Object<TrptReportPage>("Page1").SetDataSet(&table.DataSet());
    EXPECT_FALSE(report->PrepareReport());
    EXPECT_EQ(PageCount(), 0);
    ASSERT_EQ(report->Errors().Count(), 1);
    EXPECT_EQ(report->Errors().Strings(0), "Cannot use the same dataset for Report.DataSet and Page.DataSet");
}

TEST_F(EnginePassesTest, EventsRunInTheirOrder)
{
    AddNumbers("Data", 2);
    Load("flow.xml");
    // Events are bound by the name of a script procedure. The recorded entry is that name followed
    // by the class of the object it was called for.
    report->OnStartReport = "Start";
    report->OnStopReport = "Stop";
    auto& page = Object<TrptReportPage>("Page1");
    page.OnBeforePrint = "PageBefore";
    page.OnAfterPrint = "PageAfter";
    Object<TrptMasterData>("MasterData1").SetOnBeforePrint("RowBefore");
    Object<TrptMasterData>("MasterData1").SetOnAfterPrint("RowAfter");
    Object<TrptCustomMemoView>("Amount").OnAfterData = "AmountData";
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    // The memo gets its data while its band is being printed, so its event falls between the two
    // events of the band.
    const std::vector<std::string> row = {"RowBefore TrptMasterData", "AmountData TrptMemoView", "RowAfter TrptMasterData"};
    std::vector<std::string> expected = {"Start TrptReport", "PageBefore TrptReportPage"};
    // Two rows repeat the three entries, and with the events of report and page around them the
    // list has ten.
    for (int i = 0; i < 2; ++i)
        expected.insert(expected.end(), row.begin(), row.end());
    expected.push_back("PageAfter TrptReportPage");
    expected.push_back("Stop TrptReport");
    EXPECT_EQ(Events(), expected);
}

TEST_F(EnginePassesTest, AFailingEventEndsTheRunAfterItsStopEvent)
{
    report_test::TestTable& table = AddNumbers("Data", 5);
    Load("flow.xml");
    report->OnStopReport = "Stop";
    Object<TrptCustomMemoView>("Amount").OnAfterData = "Fails";
    // Each script event passes through here by name and only this one throws, so the stop event
    // can still run after the failure.
    script->call = [](const std::string& name, rtl::Variant*) {
        if (name == "Fails")
            throw rtl::Exception("Fails went wrong");
    };
    EXPECT_FALSE(report->PrepareReport());
    EXPECT_FALSE(report->Engine()->RunActive());
    EXPECT_NE(report->Errors().Text().find("Fails went wrong"), std::string::npos) << report->Errors().Text();
    const std::vector<std::string> events = Events();
    ASSERT_FALSE(events.empty());
    // The stop event comes even after an exception, and nothing follows it.
    EXPECT_EQ(events.back(), "Stop TrptReport");
    // Begun once and ended once: the data set opened for the run is closed although the run broke
    // off at a row.
    EXPECT_EQ(table.DataSet().begun, 1);
    EXPECT_EQ(table.DataSet().ended, 1);
    // The objects have their design state back.
    EXPECT_EQ(Object<TrptMasterData>("MasterData1").Top(), 100);
    EXPECT_EQ(rtl::WideToAnsi(Object<TrptCustomMemoView>("Amount").Text()), "[Data.\"Amount\"]\r\n");
}

TEST_F(EnginePassesTest, AStartThatFailsEndsAsARunEndsAndTheNextRunRuns)
{
    report_test::TestTable& table = AddNumbers("Data", 3);
    Load("flow.xml");
    RunProgress progress;
    report->OnProgressStart = rtl::MethodOf<&RunProgress::Start>(&progress);
    report->OnProgressStop = rtl::MethodOf<&RunProgress::Stop>(&progress);
    progress.failStart = true;
    EXPECT_FALSE(report->PrepareReport());
    EXPECT_NE(report->Errors().Text().find("The progress window cannot be made"), std::string::npos)
        << report->Errors().Text();
    EXPECT_FALSE(report->Engine()->RunActive());
    // The stop is told even though the start threw, so whoever hears both can clear up what the
    // start had already set up.
    EXPECT_EQ(progress.stopped, 1);
    EXPECT_EQ(PageCount(), 0);
    // The start fails before any data set is opened, so there is none to close.
    EXPECT_EQ(table.DataSet().begun, 0);

    progress.failStart = false;
    // The same report runs again without being reloaded, which works only if the failed start left
    // no state of a running report behind.
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    EXPECT_FALSE(report->Engine()->RunActive());
    // Two, because the failed start was counted as well. The stops match it, one for each start.
    EXPECT_EQ(progress.started, 2);
    EXPECT_EQ(progress.stopped, 2);
    EXPECT_EQ(Bands(0, "MasterData1").size(), 3u);
}

// Templates asking for paper no page can hold, as fuzzing found them: the size is refused once, naming
// the property, the page keeps its paper, and the report runs, is saved and is read again without a word.
TEST_F(EnginePassesTest, APaperSizeOutOfRangeIsRefusedOnceAndTheReportStillRuns)
{
    for (const char* seed :
         {"reportrun/hostile-page-width-out-of-range.xml", "template/report-page-paper-width-1e30.xml"}) {
        SCOPED_TRACE(seed);
        report->LoadFromFile(std::string(RIVUVE_FIXTURES) + "/../fuzz/corpus/" + seed);
        // Only messages about the paper width are gathered, so other complaints about these
        // templates do not disturb the count. One report loads both templates, so a single refusal
        // in the second round also shows that the first round's message is gone.
        std::vector<std::string> refusals;
        for (int i = 0; i < report->Errors().Count(); ++i)
            if (report->Errors().Strings(i).find("PaperWidth of ") != std::string::npos)
                refusals.push_back(report->Errors().Strings(i));
        ASSERT_EQ(refusals.size(), 1u) << report->Errors().Text();
        EXPECT_NE(refusals[0].find("lies outside 0 .. 100000000 mm"), std::string::npos) << refusals[0];
        TrptReportPage* page = nullptr;
        for (TrptComponent* object : report->Objects())
            if (!page)
                page = dynamic_cast<TrptReportPage*>(object);
        ASSERT_NE(page, nullptr);
        // The page keeps the width of 210 it had before the refused value, and the prepared page
        // below must have it too.
        EXPECT_EQ(page->PaperWidth(), 210);

        report->EngineOptions()->NewSilentMode = simSilent;
        EXPECT_TRUE(report->PrepareReport()) << report->Errors().Text();
        EXPECT_FALSE(report->Engine()->RunActive());
        ASSERT_EQ(PageCount(), 1);
        EXPECT_EQ(Pages().GetPage(0)->PaperWidth(), 210);

        // Saved and read into a fresh report, the template gives no errors, so the refused size is
        // not written out again.
        auto again = report_test::SilentReport();
        report_test::LoadTemplate(*again, report_test::SavedTemplate(*report));
        EXPECT_EQ(again->Errors().Count(), 0) << again->Errors().Text();
    }
}

TEST_F(EnginePassesTest, StoppingAtARowKeepsThePagesSoFar)
{
    AddNumbers("Data", 100);
    Load("flow.xml");
    RunRecorder recorder(*report);
    recorder.stopRow = 10;
    report->OnBeforePrint = rtl::MethodOf<&RunRecorder::StopAtRow>(&recorder);
    // The result is left unread, because what counts here is the pages a stopped run leaves
    // behind.
    report->PrepareReport();
    ASSERT_EQ(PageCount(), 1);
    const auto rows = Bands(0, "MasterData1");
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(Text(rows.back(), "Amount"), "10");
    // The page being filled is still completed with its footer after the stop.
    EXPECT_EQ(Bands(0, "PageFooter1").size(), 1u);
}

TEST_F(EnginePassesTest, DialogsCanEndTheRunBeforeAnyPage)
{
    AddNumbers("Data", 3);
    Load("flow.xml");
    // The blanks around the name are deliberate: the procedure must be called as "AskUser" without
    // them.
    report->OnRunDialogs = " AskUser ";
    for (const bool answer : {false, true}) {
        script->call = [answer](const std::string& name, rtl::Variant* params) {
            // The answer goes back through the first parameter. Calls that bring no parameters are
            // left alone.
            if (name == "AskUser" && params)
                params->SetElement({0}, rtl::Variant(answer));
        };
        // A refused dialog makes the run return false with no pages, and the same report then runs
        // normally when the answer is yes.
        EXPECT_EQ(report->PrepareReport(), answer);
        EXPECT_EQ(PageCount(), answer ? 1 : 0);
    }
}

TEST_F(EnginePassesTest, TheOutlineOfATwoPassRunHoldsEachItemOnce)
{
    const int rows = 100;
    AddNumbers("Data", rows);
    Load("flow.xml");
    report->EngineOptions()->DoublePass = true;
    Object<TrptMasterData>("MasterData1").OutlineText = "Data.\"Amount\"";
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const int perPage = int((kA4PageHeight - 40 - 30) / 20);
    TrptCustomOutline& outline = *Pages().Outline();
    // Goes back to the top of the outline, so that the count and the indices below refer to the
    // items of the rows.
    outline.LevelRoot();
    // Both passes go over all the rows. If the items of the first pass were kept there would be
    // 200.
    ASSERT_EQ(outline.GetItemCount(), rows);
    for (int i = 0; i < rows; ++i) {
        std::string text;
        // Neither value can occur in an outline item here, so one that was not filled in shows up.
        int page = -1, top = -1;
        outline.ReadItem(i, text, page, top);
        EXPECT_EQ(text, std::to_string(i + 1));
        EXPECT_EQ(page, i / perPage) << text;
        // Rows start below the page header of 40 and are 20 high, so the third row of a page, with
        // remainder 2, lies at 80.
        EXPECT_EQ(top, 40 + 20 * (i % perPage)) << text;
    }
}

// A data set that never reaches its end.
struct Endless {
    // The answer is overruled each time it is asked for, so the three rows of the table never
    // bring the run to its end.
    void CheckEof(classes::TObject*, bool& eof) { eof = false; }
};

class PageLimit {
public:
    void Progress(TrptReport* sender, TrptProgressType, int progress)
    {
        // The comparison is strict, so with a limit of 5 the run stops at a progress of 6, which
        // leaves six pages.
        if (progress > limit)
            sender->Engine()->StopReport();
    }
    int limit = 0;
};

TEST_F(EnginePassesTest, ADataSetWithoutEndRunsUntilTheRunIsStopped)
{
    report_test::TestTable& table = AddNumbers("Data", 3);
    Endless endless;
    table.DataSet().OnCheckEOF = rtl::MethodOf<&Endless::CheckEof>(&endless);
    Load("flow.xml");
    PageLimit limit;
    limit.limit = 5;
    report->OnProgress = rtl::MethodOf<&PageLimit::Progress>(&limit);
    // A run stopped through the engine still counts as successful and reports true.
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    EXPECT_EQ(PageCount(), limit.limit + 1);
    // The stop closes the data set once, although its end was never reached.
    EXPECT_EQ(table.DataSet().ended, 1);
}

TEST_F(EnginePassesTest, BandsAreOrderedByTheirPositionsAsNumbers)
{
    Load("band-order.xml");
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    ASSERT_EQ(PageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        std::vector<std::string> names;
        double y = 0;
        // Without a name all bands of the page are returned in their printed order. Each must
        // start where the one before ended, so y adds up their heights.
        for (const auto& band : Bands(page)) {
            names.push_back(band.name);
            EXPECT_NEAR(band.top, y, kNear) << band.name;
            y += band.height;
        }
        const std::string n = std::to_string(page + 1);
        // Ordering by position as text would put 100 before 20 and break this sequence of header,
        // data and footer.
        EXPECT_EQ(names, (std::vector<std::string>{"Header" + n, "MasterData" + n, "Footer" + n}));
    }
}

}  // namespace

// The flow of bands down the pages: rows until the page is full, footers at the bottom, titles,
// headers and summaries where their rules put them, the fit test's edge, rows without data, and a master
// row whose details are empty. Every expected position comes from the page's printable height and the
// band heights of the fixture.

#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "tests/report/EngineSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace report;
using report_test::kA4PageHeight;

using report_test::kNear;

// Checks where the engine puts bands as they flow down A4 pages, by recomputing page counts and
// tops from the band heights and comparing them with the prepared bands. Each test loads a layout,
// sets properties on its components, runs PrepareReport and reads the pages through Bands and
// Text. Several tests run the same loaded report repeatedly with other settings, so each pass has
// to set its properties again and clear whatever it recorded. RowEvents and DetailsOfMaster are
// handlers hooked into a run: the first records the events of the rows, the second sets how many
// detail rows each master row gets.
class EngineFlowTest : public report_test::EngineTest {};

TEST_F(EngineFlowTest, RowsFillEachPageAboveTheFooter)
{
    const int rows = 100;
    report_test::TestTable& table = AddNumbers("Data", rows);
    Load("flow.xml");
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();

    const double header = 40, footer = 30, row = 20;
    // About 976.93 remains between header and footer, which holds 48 whole rows of 20; the rest of
    // some 17 stays empty.
    const int perPage = int(std::floor((kA4PageHeight - header - footer) / row));
    // Rounds up: (100 + 47) / 48 gives 3 pages, the last with 4 rows.
    const int pages = (rows + perPage - 1) / perPage;
    ASSERT_EQ(perPage, 48);
    ASSERT_EQ(PageCount(), pages);
    int printed = 0;
    for (int page = 0; page < pages; ++page) {
        const std::vector<report_test::PreparedBand> data = Bands(page, "MasterData1");
        ASSERT_EQ(int(data.size()), std::min(perPage, rows - printed)) << "page " << page + 1;
        for (std::size_t i = 0; i < data.size(); ++i) {
            EXPECT_NEAR(data[i].top, header + row * double(i), kNear) << "page " << page + 1 << " row " << i;
            // The count is still zero-based here and indexes the table, while the printed row
            // number starts at 1. It runs on over the pages, so a lost or doubled row at a break
            // shifts the rows after it and fails.
            EXPECT_EQ(Text(data[i], "Amount"), table.Rows()[std::size_t(printed)][0].ToString());
            EXPECT_EQ(Text(data[i], "Row"), std::to_string(printed + 1));
            ++printed;
        }
        const std::vector<report_test::PreparedBand> footers = Bands(page, "PageFooter1");
        ASSERT_EQ(footers.size(), 1u) << "page " << page + 1;
        // Holds on the last page too, where 4 rows leave most of the space free: the footer stays
        // at the bottom and does not follow the rows.
        EXPECT_NEAR(footers[0].top, kA4PageHeight - footer, kNear);
        // Pins the value itself, so that a change to the page height constant shows up here
        // although the check above would follow it.
        EXPECT_NEAR(footers[0].top, 1016.92981, kNear);
        const std::vector<report_test::PreparedBand> headers = Bands(page, "PageHeader1");
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(headers[0].top, 0);
    }
    EXPECT_EQ(printed, rows);
}

// What the report's own handlers and the script's events of a row see, row by row.
class RowEvents {
public:
    explicit RowEvents(TrptEngine& engine) : engine_(engine) {}
    // The report calls this for its components in general, so the name picks out the data band.
    // LineNumber is read from the engine during the event, when it belongs to the row being
    // prepared.
    void BeforePrint(TrptReportComponent* object)
    {
        if (object->Name() == "MasterData1")
            before.push_back(engine_.LineNumber);
        // Counts the calls made while a row is prepared again, which lets the test tell repeated
        // events from first ones.
        if (object->Name() == "MasterData1" && engine_.SecondScriptCall())
            ++secondCalls;
    }
    void AfterPrint(TrptReportComponent* object)
    {
        if (object->Name() == "MasterData1")
            after.push_back(engine_.LineNumber);
    }
    std::vector<int> before;
    std::vector<int> after;
    int secondCalls = 0;

private:
    // A reference, so the engine has to outlive this object.
    TrptEngine& engine_;
};

// A row that does not fit goes on to the next column or page and runs its events once: the report's
// OnBeforePrint and OnAfterPrint and the row's and its views' script events, whose totals would count it
// twice; what it shows of the page ([Page#]) is the page it lands on. Only a row holding a value it
// suppresses as repeated is prepared again for it, before the break, with SecondScriptCall set.
TEST_F(EngineFlowTest, ARowMovedOnToTheNextPageRunsItsEventsOnce)
{
    const int rows = 100;
    AddNumbers("Data", rows);
    Load("flow.xml");
    auto& band = Object<TrptMasterData>("MasterData1");
    band.SetOnBeforePrint("RowBefore");
    band.SetOnAfterPrint("RowAfter");
    Object<TrptMemoView>("Amount").SetOnBeforePrint("AmountBefore");
    auto* pageNo = new TrptMemoView(report.get());
    pageNo->SetParent(&band);
    pageNo->SetName("PageNo");
    pageNo->SetBounds(200, 0, 100, 20);
    pageNo->SetText(std::string("[Page#]"));
    RowEvents events(Engine());
    // The handlers keep the address of the recorder, which therefore has to live through each run
    // below.
    report->OnBeforePrint = rtl::MethodOf<&RowEvents::BeforePrint>(&events);
    report->OnAfterPrint = rtl::MethodOf<&RowEvents::AfterPrint>(&events);
    struct Case {
        const char* what;
        int columns;
        bool suppressed;
    };
    const Case cases[] = {{"one column", 0, false}, {"two columns", 2, false}, {"a repeated value", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both properties are set in each case because the report keeps them from the case before.
        Object<TrptReportPage>("Page1").SetColumns(c.columns);
        Object<TrptMemoView>("Amount").SuppressRepeated = c.suppressed;
        // Without clearing, the counts of earlier cases would add up and the comparisons with the
        // number of rows would fail.
        events.before.clear();
        events.after.clear();
        events.secondCalls = 0;
        log.calls.clear();
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        ASSERT_GE(PageCount(), 2);
        // Every row that heads a column but the first went on there from the one before.
        const double flowTop = 40;
        // Starts at -1 because the very first row also stands at the top of the flow without
        // having been moved. With 48 rows to a column, 100 rows head three columns, which makes 2
        // breaks.
        int breaks = -1;
        std::vector<int> printed;
        for (int page = 0; page < PageCount(); ++page)
            for (const report_test::PreparedBand& row : Bands(page, "MasterData1")) {
                printed.push_back(std::stoi(Text(row, "Row")));
                EXPECT_EQ(Text(row, "PageNo"), std::to_string(page + 1)) << "row " << printed.back();
                breaks += std::abs(row.top - flowTop) < kNear ? 1 : 0;
            }
        // Makes sure that rows really moved on, or the checks below would prove little. With two
        // columns there has to be a break inside a page as well: three columns on two pages give 2
        // breaks, not just 1.
        ASSERT_GE(breaks, c.columns == 2 ? PageCount() : PageCount() - 1);
        std::vector<int> expected(rows);
        for (int i = 0; i < rows; ++i)
            expected[std::size_t(i)] = i + 1;
        EXPECT_EQ(printed, expected);
        const std::vector<std::string> calls = Events();
        // A suppressed value costs one more preparation for each break, so 2 breaks give 102 calls
        // of each event instead of 100.
        const int again = c.suppressed ? breaks : 0;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "RowBefore TrptMasterData"), rows + again);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "RowAfter TrptMasterData"), rows + again);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "AmountBefore TrptMemoView"), rows + again);
        EXPECT_EQ(int(events.before.size()), rows + again);
        EXPECT_EQ(int(events.after.size()), rows + again);
        EXPECT_EQ(events.secondCalls, again);
    }
}

// Where the title and the page header go, and how many pages the rows then take.
TEST_F(EngineFlowTest, TheTitleComesOnceBeforeOrAfterThePageHeader)
{
    const int rows = 100;
    AddNumbers("Data", rows);
    Load("titled.xml");
    const double title = 60, header = 40, footer = 30, row = 20, summary = 25;
    // The switch swaps the two bands at the top: title at 0 and header at 60, or header at 0 and
    // title at 40. The rows start at 100 either way, so the expected page counts are the same.
    for (const bool titleFirst : {true, false}) {
        Object<TrptReportPage>("Page1").TitleBeforeHeader = titleFirst;
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        // The pages the rows need, counted the way the bands fall.
        std::vector<int> expectedRows;
        double y = title + header;
        int onPage = 0;
        for (int i = 0; i < rows; ++i) {
            // The first page holds 45 rows, since the 46th would end at 1020, past the footer's
            // top at about 1016.93. The next page starts at 40 without the title and holds 48,
            // leaving 7 for the third.
            if (y + row > kA4PageHeight - footer) {
                expectedRows.push_back(onPage);
                onPage = 0;
                y = header;
            }
            y += row;
            ++onPage;
        }
        // The last page is not closed by a break in the loop, so its rows are added here.
        expectedRows.push_back(onPage);
        // The summary follows the last row if there is room for it. Here the rows end at 40 + 7 *
        // 20 = 180 and the summary's 25 fit below them; otherwise it would go below the header of
        // one more page.
        const bool summaryFits = y + summary <= kA4PageHeight - footer;
        const int pages = int(expectedRows.size()) + (summaryFits ? 0 : 1);
        ASSERT_EQ(PageCount(), pages) << "title first: " << titleFirst;
        const auto titles = Bands(0, "ReportTitle1");
        const auto headers = Bands(0, "PageHeader1");
        ASSERT_EQ(titles.size(), 1u);
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_NEAR(titles[0].top, titleFirst ? 0 : header, kNear);
        EXPECT_NEAR(headers[0].top, titleFirst ? title : 0, kNear);
        for (int page = 0; page < int(expectedRows.size()); ++page) {
            const auto data = Bands(page, "MasterData1");
            ASSERT_EQ(int(data.size()), expectedRows[std::size_t(page)]) << "page " << page + 1;
            EXPECT_NEAR(data.front().top, page == 0 ? title + header : header, kNear);
            if (page > 0) {
                EXPECT_TRUE(Bands(page, "ReportTitle1").empty());
                ASSERT_EQ(Bands(page, "PageHeader1").size(), 1u);
                EXPECT_EQ(Bands(page, "PageHeader1")[0].top, 0);
            }
        }
        const auto summaries = Bands(pages - 1, "ReportSummary1");
        ASSERT_EQ(summaries.size(), 1u);
        EXPECT_NEAR(summaries[0].top, summaryFits ? y : header, kNear);
    }
}

TEST_F(EngineFlowTest, ABandAsHighAsTheFreeSpaceFitsAndOneHundredthMoreBreaks)
{
    Load("rows.xml");
    auto& data = Object<TrptMasterData>("MasterData1");
    data.SetRowCount(1);
    const double title = 30, header = 40, footer = 30;
    // About 946.93, the height left on the first page once its title, header and footer are
    // placed.
    const double free = kA4PageHeight - title - header - footer;
    const struct {
        double height;
        int pages;
        double top;
    } cases[] = {{free, 1, title + header}, {free + 0.01, 2, header}};
    for (const auto& c : cases) {
        data.SetHeight(c.height);
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        ASSERT_EQ(PageCount(), c.pages) << c.height;
        const auto rows = Bands(c.pages - 1, "MasterData1");
        ASSERT_EQ(rows.size(), 1u) << c.height;
        EXPECT_NEAR(rows[0].top, c.top, kNear);
        EXPECT_NEAR(rows[0].height, c.height, kNear);
        // The footer is expected on the first page as well when the band has moved on and left it
        // without a row.
        for (int page = 0; page < c.pages; ++page)
            EXPECT_EQ(Bands(page, "PageFooter1").size(), 1u) << c.height << " page " << page + 1;
    }
}

TEST_F(EngineFlowTest, ABandWithoutDataPrintsItsRowCount)
{
    Load("rows.xml");
    auto& data = Object<TrptMasterData>("MasterData1");
    // Zero rows must still give one page with title, header and footer; three rows stand at 70, 90
    // and 110.
    for (const int count : {0, 1, 3}) {
        data.SetRowCount(count);
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        ASSERT_EQ(PageCount(), 1);
        const auto rows = Bands(0, "MasterData1");
        ASSERT_EQ(int(rows.size()), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_NEAR(rows[std::size_t(i)].top, 30 + 40 + 20 * i, kNear);
            EXPECT_EQ(Text(rows[std::size_t(i)], "Row"), std::to_string(i + 1));
        }
        EXPECT_EQ(Bands(0, "ReportTitle1").size(), 1u);
        EXPECT_EQ(Bands(0, "PageHeader1").size(), 1u);
        EXPECT_EQ(Bands(0, "PageFooter1").size(), 1u);
    }
}

// The details of master row n are the table's rows whose "Master" field is n.
class DetailsOfMaster {
public:
    DetailsOfMaster(TrptDataSet& masters, TrptUserDataSet& details, std::vector<int> counts)
        : masters_(masters), details_(details), counts_(std::move(counts))
    {
        // The handler is bound to this object's address, so the object must stay where it is and
        // live as long as the details are read.
        details_.OnFirst = rtl::MethodOf<&DetailsOfMaster::First>(this);
    }

private:
    // Runs when the detail set goes to its first record and sets how many rows it gives for the
    // current master. No field is compared: each master reads the details from the start, so the
    // third master's detail is again number 1.
    void First(classes::TObject*)
    {
        const auto master = std::size_t(masters_.RecNo);
        // The master's record number is used as a zero-based index. A number outside the list,
        // also a negative one after the conversion, gives no details.
        details_.RangeEndCount = master < counts_.size() ? counts_[master] : 0;
    }

    TrptDataSet& masters_;
    TrptUserDataSet& details_;
    std::vector<int> counts_;
};

TEST_F(EngineFlowTest, AMasterRowWhoseDetailsAreEmptyIsLeftOut)
{
    report_test::TestTable& masters = AddNumbers("Data", 3);
    // Two detail rows are enough, since no master asks for more.
    report_test::TestTable& details = AddNumbers("Details", 2);
    const std::vector<int> counts = {2, 0, 1};
    DetailsOfMaster link(masters.DataSet(), details.DataSet(), counts);
    Load("master-detail.xml");
    // Leaving out the empty master gives master 1, details 1 and 2, master 3, detail 1. Printing
    // it puts master 2 between the last detail of the first master and master 3.
    for (const bool printIfEmpty : {false, true}) {
        Object<TrptMasterData>("MasterData1").PrintIfDetailEmpty = printIfEmpty;
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        std::vector<std::string> expected;
        for (std::size_t m = 0; m < counts.size(); ++m) {
            if (counts[m] == 0 && !printIfEmpty)
                continue;
            expected.push_back("MasterData1 " + std::to_string(m + 1));
            for (int d = 1; d <= counts[m]; ++d)
                expected.push_back("DetailData1 " + std::to_string(d));
        }
        std::vector<std::string> printed;
        double y = 0;
        for (const report_test::PreparedBand& band : Bands(0)) {
            const bool master = band.name == "MasterData1";
            printed.push_back(band.name + " " + Text(band, master ? "Master" : "Detail"));
            // The running position shows that a master left out leaves no gap: master 3 stands at
            // 50, right after the second detail, and at 70 when master 2 is printed.
            EXPECT_NEAR(band.top, y, kNear) << band.name;
            y += master ? 20 : 15;
        }
        EXPECT_EQ(printed, expected) << "PrintIfDetailEmpty " << printIfEmpty;
    }
}

}  // namespace

// Cross layouts and subreports: a row across vertical columns that goes on over a second page, written
// over the pages earlier rows made, with its vertical header again at the left; two subreports side by
// side whose flow goes on after the longer one; subreports that would run inside themselves.

#include "report/model/rptDataBand.h"
#include "report/model/views/rptSubreport.h"
#include "tests/report/EngineSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace report;
using report_test::kA4PageHeight;
using report_test::kA4PageWidth;

using report_test::kNear;

// Runs the report engine over two layouts, cross.xml and subreports.xml, and compares the prepared
// pages with positions and texts worked out from the A4 page size and the row sizes. Each test
// loads a layout, may change its components through Object, calls PrepareReport and then reads the
// outcome back through Bands and the report's error list. Changes to the components therefore have
// to come before PrepareReport. The cross tests add their "Data" table before loading, while the
// subreport tests set row counts on the bands or keep those of the layout.
class EngineCrossTest : public report_test::EngineTest {};

TEST_F(EngineCrossTest, ARowWiderThanThePageGoesOnOverTheNextPage)
{
    AddNumbers("Data", 5);
    Load("cross.xml");
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const double column = 100, header = 100, row = 20;
    const int columns = 12, rows = 5;
    const int perPage = int((kA4PageWidth - header) / column);
    ASSERT_EQ(perPage, 6);
    // Rounds up, so a partly filled last page counts: (12 + 6 - 1) / 6 gives 2 pages.
    ASSERT_EQ(PageCount(), (columns + perPage - 1) / perPage);
    for (int page = 0; page < PageCount(); ++page) {
        const auto bands = Bands(page, "Rows");
        ASSERT_EQ(int(bands.size()), rows) << "page " << page + 1;
        for (int r = 0; r < rows; ++r) {
            const report_test::PreparedBand& band = bands[std::size_t(r)];
            // The top depends on the row alone and not on the page, so the second page must repeat
            // the first one's row positions instead of going on below them.
            EXPECT_NEAR(band.top, row * r, kNear);
            std::vector<std::string> cells;
            for (TrptComponent* object : band.band->Objects()) {
                auto* memo = dynamic_cast<TrptCustomMemoView*>(object);
                ASSERT_NE(memo, nullptr);
                std::string text = rtl::WideToAnsi(memo->Text());
                // The prepared text may end in line breaks, which would make the comparison with
                // the plain numbers fail.
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                const int index = int(cells.size());
                // The header cell has index 0 and the columns follow at 100, 200 and so on,
                // starting again from the left on the second page.
                EXPECT_NEAR(memo->Left(), index * column, kNear) << "page " << page + 1 << " row " << r + 1;
                cells.push_back(text);
            }
            std::vector<std::string> expected = {"row " + std::to_string(r + 1)};
            // Column numbers start at 1: the first page takes 1 to 6, the second 7 to 12, each
            // behind the row's header.
            for (int c = page * perPage + 1; c <= std::min(columns, (page + 1) * perPage); ++c)
                expected.push_back(std::to_string(c));
            EXPECT_EQ(cells, expected) << "page " << page + 1 << " row " << r + 1;
        }
    }
    // The row has its cells back, in their order and place, for the next run.
    const auto& cells = Object<TrptMasterData>("Rows").Objects();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->Name(), "HeadCell");
    EXPECT_EQ(cells[1]->Name(), "Cell");
    EXPECT_EQ(cells[1]->Left(), 100);
}

TEST_F(EngineCrossTest, MoreThanAThousandVerticalColumnsEndTheRunNamingTheBand)
{
    AddNumbers("Data", 1);
    Load("cross.xml");
    Object<TrptReportPage>("Page1").EndlessWidth = true;
    // Tries both sides of the limit on one loaded report: 1000 columns must succeed, and 1001 must
    // make PrepareReport return false.
    for (const int columns : {1000, 1001}) {
        Object<TrptMasterData>("Columns").SetRowCount(columns);
        EXPECT_EQ(report->PrepareReport(), columns <= 1000) << columns;
        // Comparing the two conditions also proves that the message is absent at 1000 columns, so
        // the error list may not carry it without cause.
        EXPECT_EQ(report->Errors().IndexOf("Columns: more than 1000 vertical columns in one row") >= 0, columns > 1000)
            << report->Errors().Text();
    }
}

TEST_F(EngineCrossTest, SubreportsRunSideBySideAndTheFlowGoesOnAfterTheLonger)
{
    Load("subreports.xml");
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const double row = 20, top = 0;
    // With a page height near 1046.93 this is 52 rows, so 60 rows take 2 pages and 120 rows take
    // 3.
    const int perPage = int(kA4PageHeight / row);
    const int left = 60, right = 120;
    auto pagesOf = [&](int rows) { return (rows + perPage - 1) / perPage; };
    ASSERT_EQ(pagesOf(left), 2);
    ASSERT_EQ(pagesOf(right), 3);
    ASSERT_EQ(PageCount(), 3);
    int leftRows = 0, rightRows = 0;
    for (int page = 0; page < PageCount(); ++page) {
        for (const auto& band : Bands(page, "MasterData3")) {
            EXPECT_NEAR(band.left, 0, kNear);
            // The remainder starts the position again on each page: the 53rd row has 52 rows
            // before it and lands at the top. The count is still that of the rows before this one,
            // as it is raised in the text check below.
            EXPECT_NEAR(band.top, top + row * (leftRows % perPage), kNear) << "left row " << leftRows + 1;
            EXPECT_EQ(Text(band, "Left"), std::to_string(++leftRows));
        }
        for (const auto& band : Bands(page, "MasterData4")) {
            EXPECT_NEAR(band.left, 350, kNear);
            EXPECT_NEAR(band.top, top + row * (rightRows % perPage), kNear) << "right row " << rightRows + 1;
            EXPECT_EQ(Text(band, "Right"), std::to_string(++rightRows));
        }
    }
    EXPECT_EQ(leftRows, left);
    EXPECT_EQ(rightRows, right);
    const auto after = Bands(2, "MasterData2");
    ASSERT_EQ(after.size(), 1u);
    // After two full pages 120 - 104 = 16 rows remain on the third, so the following band starts
    // at 320, below the longer subreport and not the shorter.
    EXPECT_NEAR(after[0].top, row * (right - 2 * perPage), kNear);
}

TEST_F(EngineCrossTest, ASubreportInsideItselfPrintsNothingMoreAndTheRunGoesOn)
{
    Load("subreports.xml");
    // The second subreport's page shows the first one's page, which shows the second one's.
    auto* inner = new TrptSubreport(report.get());
    inner->SetParent(&Object<TrptMasterData>("MasterData3"));
    inner->SetName("Inner");
    inner->SetBounds(120, 0, 100, 20);
    inner->SetPage(&Object<TrptReportPage>("SubPage2"));
    auto* back = new TrptSubreport(report.get());
    back->SetParent(&Object<TrptMasterData>("MasterData4"));
    back->SetName("Back");
    back->SetBounds(120, 0, 100, 20);
    back->SetPage(&Object<TrptReportPage>("SubPage1"));
    // One row in each band leaves the nesting as the sole source of repetition.
    Object<TrptMasterData>("MasterData3").SetRowCount(1);
    Object<TrptMasterData>("MasterData4").SetRowCount(1);
    // The result is left unchecked, since the test looks at the reported error and at the band
    // that follows the subreports.
    report->PrepareReport();
    bool circular = false;
    // Looks for the prefix alone, so the test does not depend on which of the subreports in the
    // circle gets named.
    for (int i = 0; i < report->Errors().Count(); ++i)
        circular = circular || report->Errors().Strings(i).starts_with("Circular subreport: ");
    EXPECT_TRUE(circular) << report->Errors().Text();
    EXPECT_EQ(Bands(0, "MasterData2").size(), 1u);
}

TEST_F(EngineCrossTest, ASubreportPrintedOnItsParentPutsItsViewsIntoTheBand)
{
    Load("subreports.xml");
    auto& sub = Object<TrptSubreport>("Sub1");
    sub.PrintOnParent = true;
    sub.SetLeft(10);
    sub.SetTop(5);
    // Two rows are needed to show that the second is stacked below the first: its top is 5 + 20 =
    // 25.
    Object<TrptMasterData>("MasterData3").SetRowCount(2);
    Object<TrptMasterData>("MasterData4").SetRowCount(1);
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    ASSERT_EQ(PageCount(), 1);
    const auto parents = Bands(0, "MasterData1");
    ASSERT_EQ(parents.size(), 1u);
    std::vector<std::string> placed;
    for (TrptComponent* object : parents[0].band->Objects())
        if (auto* memo = dynamic_cast<TrptCustomMemoView*>(object)) {
            std::string text = rtl::WideToAnsi(memo->Text());
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            // Position and text go into one string, so a single comparison checks the order, the
            // place and the number of the views.
            placed.push_back(text + " at " + std::to_string(int(memo->Left())) + "," + std::to_string(int(memo->Top())));
        }
    // Each row of the subreport's band, 20 high, at the subreport's place in the band.
    EXPECT_EQ(placed, (std::vector<std::string>{"1 at 10,5", "2 at 10,25"}));
    // The rows went into the parent band as views, so no band of their own may appear, while the
    // other subreport still prints its band.
    EXPECT_TRUE(Bands(0, "MasterData3").empty());
    EXPECT_EQ(Bands(0, "MasterData4").size(), 1u);
    // The band got its own views back.
    EXPECT_EQ(Object<TrptMasterData>("MasterData1").Objects().size(), 2u);
}

TEST_F(EngineCrossTest, ASubreportShowingItsOwnPageIsRefusedAndFreedWithIt)
{
    Load("subreports.xml");
    auto& page = Object<TrptReportPage>("SubPage2");
    auto* self = new TrptSubreport(report.get());
    self->SetParent(&Object<TrptMasterData>("MasterData4"));
    self->SetName("Self");
    self->SetBounds(120, 0, 100, 20);
    self->SetPage(&page);
    // With two rows the refused subreport is met more than once, and both rows must still print.
    Object<TrptMasterData>("MasterData4").SetRowCount(2);
    report->PrepareReport();
    EXPECT_GE(report->Errors().IndexOf("Circular subreport: Self"), 0) << report->Errors().Text();
    EXPECT_EQ(Bands(0, "MasterData4").size(), 2u);
    // The page goes with its subreport on it.
    report.reset();
}

}  // namespace

// Bands: the child chain that must not close on itself, the defaults and kinds the engine relies on,
// columns of a data band, and the difference text prepared pages keep for a band.

#include "platform/rtl/Exceptions.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptBand.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptRes.h"
#include "report/model/views/rptSubreport.h"
#include "tests/report/Paper.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace report;

// Bands, pages and data sets in these tests are made with a null owner, so their lifetime is that
// of the stack variable or unique_ptr holding them.
class BandTest : public report_test::ReportTest {};

// SetChild has to refuse before it stores anything: after both throws the refused band still
// answers null from Child(). The second circle closes two links further on, third to first to
// second to third, so comparing a band with its direct child alone would miss it.
TEST_F(BandTest, AChildChainThatWouldReturnToItsBandIsRefusedAndLeftAsItWas)
{
    TrptChild first(nullptr), second(nullptr), third(nullptr);
    EXPECT_THROW(first.SetChild(&first), rtl::Exception);
    EXPECT_EQ(first.Child(), nullptr);

    first.SetChild(&second);
    second.SetChild(&third);
    try {
        third.SetChild(&first);
        ADD_FAILURE() << "a circle through two children was accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Circular child reference is not allowed");
    }
    EXPECT_EQ(third.Child(), nullptr);

    // Leaving the chain is always allowed, and any other band may take the chain's start.
    second.SetChild(nullptr);
    EXPECT_EQ(second.Child(), nullptr);
    // At this point first still leads to second, so data takes over a chain that already has a
    // link rather than a lone band.
    TrptMasterData data(nullptr);
    data.SetChild(&first);
    EXPECT_EQ(data.Child(), &first);
}

TEST_F(BandTest, AFreedChildOrDataSetIsForgotten)
{
    TrptMasterData data(nullptr);
    // Held by pointer so that the child and the data set can be freed while the band that refers
    // to them lives on.
    auto child = std::make_unique<TrptChild>(nullptr);
    auto dataSet = std::make_unique<TrptUserDataSet>(nullptr);
    dataSet->SetUserName("Rows");
    data.SetChild(child.get());
    data.SetDataSet(dataSet.get());
    EXPECT_EQ(data.DataSetName(), "Rows");
    child.reset();
    dataSet.reset();
    // Both references are dropped with their objects, but the data set's name outlives it:
    // DataSet() is null while DataSetName() still answers "Rows".
    EXPECT_EQ(data.Child(), nullptr);
    EXPECT_EQ(data.DataSet(), nullptr);
    EXPECT_EQ(data.DataSetName(), "Rows");
}

TEST_F(BandTest, PageBandsPrintOnTheFirstAndLastPageUntilToldOtherwise)
{
    TrptPageHeader header(nullptr);
    TrptPageFooter footer(nullptr);
    EXPECT_TRUE(header.PrintOnFirstPage);
    EXPECT_TRUE(footer.PrintOnFirstPage);
    EXPECT_TRUE(footer.PrintOnLastPage);
    EXPECT_EQ(header.RestoreCount, -1);
}

TEST_F(BandTest, KindIndexFollowsTheFixedTableAndTheCollectorCountsAsTheFirst)
{
    // The unique_ptr makes a case movable but not copyable, which is why the loop below takes it
    // by reference.
    struct Case {
        std::unique_ptr<TrptBand> band;
        int index;
    };
    Case cases[] = {
        {std::make_unique<TrptReportTitle>(nullptr), 0},    {std::make_unique<TrptReportSummary>(nullptr), 1},
        {std::make_unique<TrptPageHeader>(nullptr), 2},     {std::make_unique<TrptPageFooter>(nullptr), 3},
        {std::make_unique<TrptHeader>(nullptr), 4},         {std::make_unique<TrptFooter>(nullptr), 5},
        {std::make_unique<TrptMasterData>(nullptr), 6},     {std::make_unique<TrptDetailData>(nullptr), 7},
        {std::make_unique<TrptSubdetailData>(nullptr), 8},  {std::make_unique<TrptDataBand4>(nullptr), 9},
        {std::make_unique<TrptDataBand5>(nullptr), 10},     {std::make_unique<TrptDataBand6>(nullptr), 11},
        {std::make_unique<TrptGroupHeader>(nullptr), 12},   {std::make_unique<TrptGroupFooter>(nullptr), 13},
        {std::make_unique<TrptChild>(nullptr), 14},         {std::make_unique<TrptColumnHeader>(nullptr), 15},
        {std::make_unique<TrptColumnFooter>(nullptr), 16},  {std::make_unique<TrptOverlay>(nullptr), 17},
        {std::make_unique<TrptNullBand>(nullptr), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band->ClassName());
        EXPECT_EQ(c.band->BandKindIndex(), c.index);
        // Only the six data levels are data bands to the user.
        EXPECT_EQ(c.band->GetTypeName(), rptGetResources().Get(c.index >= 6 && c.index <= 11 ? "obDataBand" : "obBand"));
    }
}

TEST_F(BandTest, PastTheLastColumnADataBandStartsAgainAtTheFirst)
{
    TrptMasterData data(nullptr);
    // A column starts at (column - 1) x (200 + 10), giving 210 for the second and 420 for the
    // third. Column 4 is past the three there are and becomes column 1 at 0.
    data.Columns = 3;
    data.ColumnWidth = 200;
    data.ColumnGap = 10;
    struct Step {
        int column;
        int current;
        double left;
        double maxBottom;
    };
    // MaxBottom stands for the lowest bottom of the row's columns so far: only a first column drops it.
    const Step steps[] = {{2, 2, 210, 500}, {3, 3, 420, 500}, {4, 1, 0, 0}, {1, 1, 0, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.column);
        // Set anew for each step; otherwise the 0 left by column 4 would let the last step pass
        // even if column 1 did not clear it.
        data.MaxBottom = 500;
        data.SetCurrentColumn(s.column);
        EXPECT_EQ(data.CurrentColumn(), s.current);
        EXPECT_DOUBLE_EQ(data.Left(), s.left);
        EXPECT_EQ(data.MaxBottom, s.maxBottom);
    }
}

TEST_F(BandTest, RowCountMakesTheRowSourceCountThatManyRecords)
{
    TrptDetailData data(nullptr);
    data.SetRowCount(7);
    EXPECT_EQ(data.RowCount(), 7);
    EXPECT_EQ(data.RowSource()->RecordCount(), 7);
}

TEST_F(BandTest, PreparedBandsAlwaysKeepTheirTopAndDrillDownHeadersTheirRun)
{
    TrptPageHeader templateBand(nullptr), prepared(nullptr);
    // Both tops are 0, yet the attribute is written, unlike an ordinary property that is left out
    // when it equals the template's.
    EXPECT_EQ(prepared.DiffToXML(templateBand), " t=\"0\"");

    TrptGroupHeader group(nullptr), groupTemplate(nullptr);
    group.SetTop(40);
    // Set before DrillDown, so the first comparison shows that a counter alone adds no Tag.
    group.ThroughCounter = 3;
    EXPECT_EQ(group.DiffToXML(groupTemplate), " t=\"40\"");
    group.DrillDown = true;
    EXPECT_EQ(group.DiffToXML(groupTemplate), " t=\"40\" Tag=\"3\"");
}

TEST_F(BandTest, ASubreportsPageKnowsItUntilEitherIsFreed)
{
    TrptReportPage page(nullptr), other(nullptr);
    auto subreport = std::make_unique<TrptSubreport>(nullptr);
    // SetPage keeps two links in step: the subreport's page and that page's OwnerSubreport. Moving
    // to another page has to clear the back link of the one it leaves.
    subreport->SetPage(&page);
    EXPECT_EQ(page.OwnerSubreport, subreport.get());
    EXPECT_TRUE(page.IsSubreportPage());
    subreport->SetPage(&other);
    EXPECT_EQ(page.OwnerSubreport, nullptr);
    subreport.reset();
    EXPECT_EQ(other.OwnerSubreport, nullptr);

    auto shown = std::make_unique<TrptReportPage>(nullptr);
    TrptSubreport view(nullptr);
    view.SetPage(shown.get());
    shown.reset();
    EXPECT_EQ(view.Page(), nullptr);
    // Only the shown page's output goes into prepared pages.
    EXPECT_EQ(view.PreparedFlags() & (1 << pfKeep), 0);
}

TEST_F(BandTest, ASubreportShowsItsNameInsideItsFrame)
{
    TrptSubreport view(nullptr);
    view.SetName("Details");
    view.SetBounds(10, 10, 150, 40);
    report_test::Paper paper(200, 80);
    view.Draw(paper.Canvas(), 1, 1, 0, 0);
    // Row 30 lies between the top and bottom edges, so these pixels belong to the left edge at 10
    // and the right edge at 10 + 150 = 160.
    EXPECT_EQ(paper.At(10, 30), gui::clBlack);
    EXPECT_EQ(paper.At(160, 30), gui::clBlack);
    // Counts pixels of any colour but white. The area starts two pixels inside the frame, so the
    // frame's lines cannot make up the count, and the low threshold leaves room for differing
    // letter shapes.
    int silver = 0;
    for (int y = 12; y < 26; ++y)
        for (int x = 12; x < 60; ++x)
            silver += paper.At(x, y) != gui::clWhite;
    EXPECT_GT(silver, 10);
    EXPECT_EQ(paper.At(5, 5), gui::clWhite);
}

}  // namespace

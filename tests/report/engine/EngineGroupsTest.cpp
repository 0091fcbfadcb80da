// Groups and totals: a header at each change of the condition, footers whose totals the test sums
// itself from the table (Nulls skipped), single-record groups hidden, running totals, rows hidden by a
// collapsed drill-down, groups kept together or started on a new page, headers printed again on
// continuation pages, page totals with a footer missing from the first page, and a footer kept with
// the last row.

#include "report/model/rptCustomOutline.h"
#include "report/model/rptDataBand.h"
#include "tests/report/EngineSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace report;
using report_test::kA4PageHeight;

using report_test::kNear;

// Records in groups of the sizes given, named A, B, C ...; every seventh amount is Null.
std::vector<std::vector<rtl::Variant>> GroupedRows(const std::vector<int>& sizes)
{
    std::vector<std::vector<rtl::Variant>> rows;
    int i = 0;
    for (std::size_t group = 0; group < sizes.size(); ++group)
        for (int r = 0; r < sizes[group]; ++r, ++i)
            rows.push_back({rtl::Variant(std::string(1, char('A' + group))),
                            i % 7 == 2 ? rtl::Variant::Null() : rtl::Variant((i * 5) % 11 + 1)});
    return rows;
}

// Regions of cities of the numbers of rows given, as rows of Region, City and Amount: a city is named
// after its region and its place in it, the amounts count from 1.
using Regions = std::vector<std::pair<std::string, std::vector<int>>>;
std::vector<std::vector<rtl::Variant>> RegionRows(const Regions& regions)
{
    std::vector<std::vector<rtl::Variant>> rows;
    for (const auto& [region, cities] : regions)
        for (std::size_t c = 0; c < cities.size(); ++c)
            for (int r = 0; r < cities[c]; ++r)
                rows.push_back({rtl::Variant(region), rtl::Variant(region + "/" + std::to_string(c)),
                                rtl::Variant(int(rows.size()) + 1)});
    return rows;
}

struct Totals {
    rtl::Variant sum = rtl::Variant::Null();
    rtl::Variant min = rtl::Variant::Null();
    rtl::Variant max = rtl::Variant::Null();
    int values = 0;
    int records = 0;

    void Add(const rtl::Variant& v)
    {
        ++records;
        if (v.IsNull())
            return;
        ++values;
        sum = sum.IsNull() ? v : sum + v;
        if (min.IsNull() || v < min)
            min = v;
        if (max.IsNull() || v > max)
            max = v;
    }
    static std::string Text(const rtl::Variant& v) { return rtl::VarToStr(v.IsNull() ? rtl::Variant(0) : v); }
    std::string Avg() const { return values ? Text(sum / rtl::Variant(values)) : "0"; }
};

class EngineGroupsTest : public report_test::EngineTest {
protected:
    // The regions, cities and rows of nested-groups.xml, each with its outline item.
    void LoadOutlined()
    {
        Load("nested-groups.xml");
        Object<TrptGroupHeader>("Region").OutlineText = "Data.\"Region\"";
        Object<TrptGroupHeader>("City").OutlineText = "Data.\"City\"";
        Object<TrptMasterData>("Row").OutlineText = "Data.\"Amount\"";
    }
    // The totals of each group of the table, and from the start through each group.
    std::vector<std::pair<Totals, Totals>> GroupTotals(const report_test::TestTable& table)
    {
        std::vector<std::pair<Totals, Totals>> totals;
        Totals running;
        std::string group;
        for (const auto& row : table.Rows()) {
            if (totals.empty() || row[0].ToString() != group) {
                totals.emplace_back();
                group = row[0].ToString();
            }
            totals.back().first.Add(row[1]);
            running.Add(row[1]);
            totals.back().second = running;
        }
        return totals;
    }

    std::vector<report_test::PreparedBand> AllBands(const std::string& name)
    {
        std::vector<report_test::PreparedBand> all;
        for (int page = 0; page < PageCount(); ++page)
            for (const auto& band : Bands(page, name))
                all.push_back(band);
        return all;
    }
};

TEST_F(EngineGroupsTest, EachGroupHasItsHeaderAndItsOwnTotals)
{
    report_test::TestTable& table = AddTable("Data", {"Group", "Amount"}, GroupedRows({5, 1, 17}));
    Load("groups.xml");
    report->EngineOptions()->ConvertNulls = false;
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const auto totals = GroupTotals(table);
    const auto headers = AllBands("GroupHeader1");
    const auto footers = AllBands("GroupFooter1");
    ASSERT_EQ(headers.size(), 3u);
    ASSERT_EQ(footers.size(), 3u);
    for (std::size_t g = 0; g < totals.size(); ++g) {
        const Totals& own = totals[g].first;
        EXPECT_EQ(Text(headers[g], "Group"), std::string(1, char('A' + g)));
        EXPECT_EQ(Text(footers[g], "Sum"), Totals::Text(own.sum)) << "group " << g;
        EXPECT_EQ(Text(footers[g], "Avg"), own.Avg()) << "group " << g;
        EXPECT_EQ(Text(footers[g], "Min"), Totals::Text(own.min)) << "group " << g;
        EXPECT_EQ(Text(footers[g], "Max"), Totals::Text(own.max)) << "group " << g;
        EXPECT_EQ(Text(footers[g], "Count"), std::to_string(own.records)) << "group " << g;
        EXPECT_EQ(Text(footers[g], "Running"), Totals::Text(totals[g].second.sum)) << "group " << g;
    }
    // The bands follow each other down the page.
    double y = 0;
    for (const auto& band : Bands(0)) {
        EXPECT_NEAR(band.top, y, kNear) << band.name;
        y += band.height;
    }
}

TEST_F(EngineGroupsTest, ASingleRecordGroupsFooterIsHiddenAndItsTotalsStartAgain)
{
    report_test::TestTable& table = AddTable("Data", {"Group", "Amount"}, GroupedRows({5, 1, 17}));
    Load("groups.xml");
    Object<TrptGroupFooter>("GroupFooter1").HideIfSingleDataRecord = true;
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const auto totals = GroupTotals(table);
    const auto footers = AllBands("GroupFooter1");
    ASSERT_EQ(footers.size(), 2u);
    EXPECT_EQ(Text(footers[0], "Sum"), Totals::Text(totals[0].first.sum));
    EXPECT_EQ(Text(footers[1], "Sum"), Totals::Text(totals[2].first.sum));
    EXPECT_EQ(Text(footers[1], "Count"), std::to_string(totals[2].first.records));
    EXPECT_EQ(Text(footers[1], "Running"), Totals::Text(totals[2].second.sum));
}

TEST_F(EngineGroupsTest, ACollapsedGroupHidesItsRowsAndCountsThemWhenAsked)
{
    report_test::TestTable& table = AddTable("Data", {"Group", "Amount"}, GroupedRows({5, 1, 17}));
    Load("groups.xml");
    auto& header = Object<TrptGroupHeader>("GroupHeader1");
    header.DrillDown = true;
    header.ShowFooterIfDrillDown = true;
    // The second group is expanded in the preview: its key is the header's name and running number.
    report->EngineList().Add("GroupHeader1.2");
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const auto totals = GroupTotals(table);
    const auto footers = AllBands("GroupFooter1");
    ASSERT_EQ(footers.size(), 3u);
    EXPECT_EQ(AllBands("MasterData1").size(), std::size_t(totals[1].first.records));
    for (std::size_t g = 0; g < totals.size(); ++g) {
        const bool expanded = g == 1;
        EXPECT_EQ(Text(footers[g], "Count"), std::to_string(expanded ? totals[g].first.records : 0)) << g;
        EXPECT_EQ(Text(footers[g], "Hidden"), std::to_string(totals[g].first.records)) << g;
    }
}

TEST_F(EngineGroupsTest, AGroupStartingANewPageDoesNotBreakBeforeTheFirst)
{
    AddTable("Data", {"Group", "Amount"}, GroupedRows({5, 1, 17}));
    Load("groups.xml");
    Object<TrptGroupHeader>("GroupHeader1").StartNewPage = true;
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    ASSERT_EQ(PageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const auto headers = Bands(page, "GroupHeader1");
        ASSERT_EQ(headers.size(), 1u) << page;
        EXPECT_EQ(headers[0].top, 0) << page;
        EXPECT_EQ(Text(headers[0], "Group"), std::string(1, char('A' + page)));
    }
}

TEST_F(EngineGroupsTest, AGroupKeptTogetherThatDoesNotFitStartsOnTheNextPage)
{
    const std::vector<int> sizes = {40, 30};
    AddTable("Data", {"Group", "Amount"}, GroupedRows(sizes));
    Load("groups.xml");
    const double header = 20, row = 15, footer = 20;
    const double first = header + sizes[0] * row + footer;
    const double second = header + sizes[1] * row + footer;
    ASSERT_GT(first + second, kA4PageHeight);
    Object<TrptGroupHeader>("GroupHeader1").OutlineText = "Data.\"Group\"";
    for (const bool keep : {false, true}) {
        Object<TrptGroupHeader>("GroupHeader1").KeepTogether = keep;
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        ASSERT_EQ(PageCount(), 2);
        // The group's outline item goes with it.
        TrptCustomOutline& outline = *Pages().Outline();
        outline.LevelRoot();
        ASSERT_EQ(outline.GetItemCount(), 2);
        std::string text;
        int page = -1, top = -1;
        outline.ReadItem(1, text, page, top);
        EXPECT_EQ(text, "B");
        EXPECT_EQ(page, keep ? 1 : 0);
        EXPECT_EQ(top, keep ? 0 : int(first));
        const auto onFirst = Bands(0, "GroupHeader1");
        const auto onSecond = Bands(1, "GroupHeader1");
        if (keep) {
            ASSERT_EQ(onFirst.size(), 1u);
            ASSERT_EQ(onSecond.size(), 1u);
            EXPECT_EQ(onSecond[0].top, 0);
            EXPECT_EQ(Text(onSecond[0], "Group"), "B");
            EXPECT_EQ(Bands(1, "MasterData1").size(), std::size_t(sizes[1]));
        } else {
            ASSERT_EQ(onFirst.size(), 2u);
            EXPECT_NEAR(onFirst[1].top, first, kNear);
            EXPECT_TRUE(onSecond.empty());
        }
    }
}

// Records, for each band that prints, whether it is printed again at the top of a page.
class OverflowRecorder {
public:
    void BeforePrint(TrptReportComponent* object)
    {
        if (auto* band = dynamic_cast<TrptGroupHeader*>(object))
            seen.push_back(band->Overflow);
    }
    std::vector<bool> seen;
};

TEST_F(EngineGroupsTest, AHeaderPrintedAgainHeadsTheContinuationPages)
{
    const std::vector<int> sizes = {5, 120};
    AddTable("Data", {"Group", "Amount"}, GroupedRows(sizes));
    Load("groups.xml");
    Object<TrptGroupHeader>("GroupHeader1").ReprintOnNewPage = true;
    OverflowRecorder recorder;
    report->OnBeforePrint = rtl::MethodOf<&OverflowRecorder::BeforePrint>(&recorder);
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    ASSERT_GE(PageCount(), 2);
    std::vector<bool> expected = {false, false};
    for (int page = 1; page < PageCount(); ++page) {
        const auto headers = Bands(page, "GroupHeader1");
        ASSERT_EQ(headers.size(), 1u) << page;
        EXPECT_EQ(headers[0].top, 0) << page;
        EXPECT_EQ(Text(headers[0], "Group"), "B");
        const auto rows = Bands(page, "MasterData1");
        ASSERT_FALSE(rows.empty());
        EXPECT_NEAR(rows[0].top, 20, kNear);
        expected.push_back(true);
    }
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(EngineGroupsTest, AHeaderPrintedAgainThatIsTallerThanThePageStillLetsTheRunEnd)
{
    const int rows = 3;
    AddTable("Data", {"Group", "Amount"}, GroupedRows({rows}));
    Load("groups.xml");
    auto& header = Object<TrptGroupHeader>("GroupHeader1");
    header.ReprintOnNewPage = true;
    header.SetHeight(kA4PageHeight + 50);
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    // The header does not fit the first page, so it goes to a fresh one (leaving the first empty) and
    // runs past its bottom; no row fits below it: each goes to a page of its own, the header printed
    // again above it. Every row is printed once.
    EXPECT_TRUE(Bands(0).empty());
    EXPECT_EQ(AllBands("MasterData1").size(), std::size_t(rows));
    EXPECT_EQ(AllBands("GroupFooter1").size(), 1u);
    for (int page = 1; page < PageCount(); ++page) {
        const auto bands = Bands(page);
        ASSERT_FALSE(bands.empty()) << page;
        EXPECT_EQ(bands.front().name, "GroupHeader1") << page;
        EXPECT_EQ(bands.front().top, 0) << page;
        EXPECT_LE(Bands(page, "MasterData1").size(), 1u) << page;
    }
}

TEST_F(EngineGroupsTest, APageFooterLeftOffTheFirstPageTotalsBothPages)
{
    const int rows = 80;
    AddNumbers("Data", rows);
    Load("page-totals.xml");
    Object<TrptPageFooter>("PageFooter1").PrintOnFirstPage = false;
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const double row = 20, footer = 30;
    const int perPage = int((kA4PageHeight - footer) / row);
    ASSERT_LT(perPage, rows);
    ASSERT_EQ(PageCount(), 2);
    EXPECT_TRUE(Bands(0, "PageFooter1").empty());
    const auto footers = Bands(1, "PageFooter1");
    ASSERT_EQ(footers.size(), 1u);
    EXPECT_EQ(Text(footers[0], "PageTotal"), std::to_string(rows * (rows + 1) / 2));
    EXPECT_EQ(int(Bands(0, "MasterData1").size()), perPage);
}

TEST_F(EngineGroupsTest, AFooterKeptWithTheLastRowTakesItsValueToTheNextPage)
{
    const double row = 20, footer = 30, total = 40;
    const int rows = int((kA4PageHeight - footer) / row);
    // Every row fits on the first page, the data footer no longer does.
    ASSERT_GT(rows * row + total, kA4PageHeight - footer);
    AddNumbers("Data", rows);
    Load("page-totals.xml");
    for (const bool keep : {false, true}) {
        Object<TrptMasterData>("MasterData1").KeepFooter = keep;
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        ASSERT_EQ(PageCount(), 2);
        const int onFirst = keep ? rows - 1 : rows;
        EXPECT_EQ(int(Bands(0, "MasterData1").size()), onFirst);
        const auto second = Bands(1);
        ASSERT_EQ(Bands(1, "MasterData1").size(), std::size_t(rows - onFirst));
        EXPECT_EQ(second.front().top, 0);
        EXPECT_EQ(Text(Bands(0, "PageFooter1").at(0), "PageTotal"), std::to_string(onFirst * (onFirst + 1) / 2));
        EXPECT_EQ(Text(Bands(1, "PageFooter1").at(0), "PageTotal"),
                  std::to_string(rows * (rows + 1) / 2 - onFirst * (onFirst + 1) / 2));
        EXPECT_EQ(Text(Bands(1, "Footer1").at(0), "Total"), std::to_string(rows * (rows + 1) / 2));
    }
}

// Regions starting a new page, their cities kept together, in sizes that fill no page evenly; West's
// first city is taller than a page.
TEST_F(EngineGroupsTest, AGroupKeptTogetherBelowAnOuterGroupStartingAPageStaysWithItsHeader)
{
    const Regions regions = {{"North", {40, 30, 25, 50}},
                             {"East", {33, 47, 20}},
                             {"South", {45, 35, 25, 20}},
                             {"West", {70, 40, 20, 61, 39}}};
    std::vector<int> citySizes;
    for (const auto& region : regions)
        citySizes.insert(citySizes.end(), region.second.begin(), region.second.end());
    const std::vector<std::vector<rtl::Variant>> rows = RegionRows(regions);
    ASSERT_EQ(rows.size(), 600u);
    AddTable("Data", {"Region", "City", "Amount"}, rows);
    Load("nested-groups.xml");
    Object<TrptGroupHeader>("Region").StartNewPage = true;
    Object<TrptGroupHeader>("City").KeepTogether = true;
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();

    const double pageHeader = 30, pageFooter = 30, regionHeader = 30, cityHeader = 20, row = 15, cityFooter = 20;
    const double roomBelowRegion = kA4PageHeight - pageHeader - pageFooter - regionHeader;
    int amount = 0;
    std::vector<std::set<int>> cityPages(citySizes.size());
    int city = -1;
    for (int page = 0; page < PageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const auto bands = Bands(page);
        bool headerWithoutRow = false;
        for (const auto& band : bands) {
            if (band.name == "Region" || band.name == "City")
                headerWithoutRow = true;
            if (band.name == "City")
                ++city;
            if (band.name == "Row") {
                headerWithoutRow = false;
                EXPECT_EQ(Text(band, "Amount"), std::to_string(++amount));
                cityPages.at(city).insert(page);
            }
        }
        EXPECT_FALSE(headerWithoutRow) << "a page ends with a header and none of its rows";
    }
    EXPECT_EQ(amount, 600);
    for (std::size_t c = 0; c < citySizes.size(); ++c) {
        if (cityHeader + citySizes[c] * row + cityFooter <= roomBelowRegion) {
            EXPECT_EQ(cityPages[c].size(), 1u) << "city " << c << " of " << citySizes[c] << " rows is kept together";
        }
    }
}

// One outline item as the test reads it: text, page and top, and the items under it.
struct OutlineEntry {
    std::string text;
    int page = -1;
    int top = -1;
    std::vector<OutlineEntry> children;
    bool operator==(const OutlineEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const OutlineEntry& entry)
{
    out << "{" << entry.text << " p" << entry.page << " @" << entry.top;
    for (const OutlineEntry& child : entry.children)
        out << " " << child;
    return out << "}";
}

std::vector<OutlineEntry> ReadOutline(TrptCustomOutline& outline)
{
    std::vector<OutlineEntry> entries(std::size_t(outline.GetItemCount()));
    for (int i = 0; i < int(entries.size()); ++i) {
        OutlineEntry& entry = entries[std::size_t(i)];
        outline.ReadItem(i, entry.text, entry.page, entry.top);
        outline.EnterItem(i);
        entry.children = ReadOutline(outline);
        outline.LevelUp();
    }
    return entries;
}

// Regions, cities and rows in the outline, in sizes that fill no page evenly: every item is where its band
// was printed, nested under its group on whatever page that lies. Kept together, a city moved to the next
// page takes its items along, also when it was the first of its region; not kept, a row that moves on to
// the next page shows that page's number.
TEST_F(EngineGroupsTest, TheOutlineKeepsItsNestingAcrossPageBreaks)
{
    AddTable("Data", {"Region", "City", "Amount"},
             RegionRows({{"North", {23, 41, 7}}, {"East", {52, 9, 31}}, {"South", {17, 44}}, {"West", {29, 61, 13}}}));
    LoadOutlined();
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "cities kept together" : "nothing kept");
        Object<TrptGroupHeader>("City").KeepTogether = keep;
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        ASSERT_GT(PageCount(), 3);
        std::vector<OutlineEntry> expected;
        bool firstCityMoved = false;
        for (int page = 0; page < PageCount(); ++page)
            for (const auto& band : Bands(page)) {
                const int top = int(band.top + 0.5);
                if (band.name == "Region") {
                    expected.push_back({Text(band, "RegionName"), page, top, {}});
                } else if (band.name == "City") {
                    firstCityMoved |= expected.back().children.empty() && expected.back().page != page;
                    expected.back().children.push_back({Text(band, "CityName"), page, top, {}});
                } else if (band.name == "Row") {
                    expected.back().children.back().children.push_back({Text(band, "Amount"), page, top, {}});
                    if (!keep) {
                        EXPECT_EQ(Text(band, "PageNo"), std::to_string(page + 1)) << "row " << Text(band, "Amount");
                    }
                }
            }
        EXPECT_EQ(firstCityMoved, keep) << "the layout moves a region's first city to the next page";
        TrptCustomOutline& outline = *Pages().Outline();
        outline.LevelRoot();
        EXPECT_EQ(ReadOutline(outline), expected);
    }
}

// Every item under a page's entry, at whatever depth, whose page is not the entry's.
void CollectStrays(const OutlineEntry& entry, int page, std::vector<std::string>& strays)
{
    for (const OutlineEntry& child : entry.children) {
        if (child.page != page)
            strays.push_back(child.text + " on page " + std::to_string(child.page + 1) + " under the entry of page "
                             + std::to_string(page + 1));
        CollectStrays(child, page, strays);
    }
}

// A page with an outline entry of its own has the items of what it prints after that entry (under it, or
// beside it for groups that start again at the root after a break): a city kept together that did not
// fit its page goes on to the next with its rows, and its items go under that page's entry, where its
// later rows follow; they stayed behind the entry of the page it left.
TEST_F(EngineGroupsTest, AKeptBlockMovedToTheNextPageGoesUnderThatPagesOutlineEntry)
{
    const std::vector<std::vector<rtl::Variant>> rows =
        RegionRows({{"North", {23, 41, 7}}, {"East", {52, 9, 31}}, {"South", {17, 44}}});
    AddTable("Data", {"Region", "City", "Amount"}, rows);
    LoadOutlined();
    Object<TrptReportPage>("Page1").OutlineText = "Page#";
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "cities kept together" : "nothing kept");
        Object<TrptGroupHeader>("City").KeepTogether = keep;
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        ASSERT_GT(PageCount(), 3);
        TrptCustomOutline& outline = *Pages().Outline();
        outline.LevelRoot();
        const std::vector<OutlineEntry> root = ReadOutline(outline);
        // The pages' entries stand at the root, each with its page's number; groups that go on after a
        // page break start there again, beside them.
        const auto number = [](const std::string& text) {
            return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        };
        // Everything from a page's entry to the next page's lies on that page.
        std::vector<std::string> strays;
        int pages = 0;
        for (const OutlineEntry& entry : root) {
            if (number(entry.text)) {
                EXPECT_EQ(entry.text, std::to_string(pages + 1));
                EXPECT_EQ(entry.page, pages);
                ++pages;
            } else if (entry.page != pages - 1) {
                strays.push_back(entry.text + " on page " + std::to_string(entry.page + 1) + " after the entry of page "
                                 + std::to_string(pages));
            }
            CollectStrays(entry, pages - 1, strays);
        }
        EXPECT_EQ(pages, PageCount());
        EXPECT_EQ(strays, std::vector<std::string>());
        // Each row has its item, below the root.
        int items = 0;
        std::function<void(const OutlineEntry&)> count = [&](const OutlineEntry& entry) {
            for (const OutlineEntry& child : entry.children) {
                items += number(child.text);
                count(child);
            }
        };
        for (const OutlineEntry& entry : root)
            count(entry);
        EXPECT_EQ(items, int(rows.size()));
    }
}

}  // namespace

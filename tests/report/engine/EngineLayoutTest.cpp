// Page columns, columns of a data band, and bands split across pages: where each part lands, how much
// of a long text each part holds, and that a split ends even where nothing fits an empty page, as does
// a page header taller than the page.

#include "platform/rtl/StringList.h"
#include "report/model/rptDataBand.h"
#include "report/model/views/rptShapeView.h"
#include "tests/report/EngineSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace report;
using report_test::kA4PageHeight;

using report_test::kNear;

class EngineLayoutTest : public report_test::EngineTest {};

// The expected layout is worked out here from the band heights alone, then compared with the
// prepared pages row by row. It covers a full page, a partly filled one and the numbering that
// runs on between them.
TEST_F(EngineLayoutTest, PageColumnsFillDownThenAcrossThenOnTheNextPage)
{
    const int rows = 160;
    AddNumbers("Data", rows);
    Load("columns.xml");
    // This is the page's own list, with positions held as text in millimetres. The comparison
    // below multiplies them by fr01cm to get the units that bands are placed in.
    rtl::TStrings& positions = *Object<TrptReportPage>("Page1").ColumnPositions();
    ASSERT_EQ(positions.Count(), 3);
    EXPECT_EQ(positions.Strings(1), "63.3333333333333");
    EXPECT_EQ(positions.Strings(2), "126.666666666667");
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const double header = 30, columnHeader = 20, row = 20;
    // The column header is printed at the top of every column in use, so its height comes off each
    // column. The cast drops a fraction, because a row that does not fit whole goes to the next
    // column.
    const int perColumn = int((kA4PageHeight - header - columnHeader) / row);
    const std::vector<double> xs = {0, 63.3333333333333 * fr01cm, 126.666666666667 * fr01cm};
    int printed = 0;
    // The loop is driven by the rows still unaccounted for. The assertion on the page count ends
    // it when the engine made too few pages, before a missing page is read.
    for (int page = 0; printed < rows; ++page) {
        ASSERT_LT(page, PageCount());
        const auto headers = Bands(page, "ColumnHeader1");
        const auto data = Bands(page, "MasterData1");
        const int onPage = std::min(rows - printed, 3 * perColumn);
        ASSERT_EQ(int(data.size()), onPage) << "page " << page + 1;
        // Rounded up, so a column that holds even one row counts, and a column without rows must
        // have no header. With 49 rows to a column, 13 rows left give (13 + 48) / 49 = 1 column.
        const int columns = (onPage + perColumn - 1) / perColumn;
        ASSERT_EQ(int(headers.size()), columns) << "page " << page + 1;
        for (int c = 0; c < columns; ++c) {
            EXPECT_NEAR(headers[std::size_t(c)].left, xs[std::size_t(c)], kNear);
            EXPECT_NEAR(headers[std::size_t(c)].top, header, kNear);
        }
        for (int i = 0; i < onPage; ++i) {
            const auto& band = data[std::size_t(i)];
            // Rows fill a column before the next one starts, so the quotient is the column and the
            // remainder the row in it. With 49 rows to a column, i = 49 is the first row of the
            // second column.
            EXPECT_NEAR(band.left, xs[std::size_t(i / perColumn)], kNear) << "row " << printed + i + 1;
            EXPECT_NEAR(band.top, header + columnHeader + row * (i % perColumn), kNear) << "row " << printed + i + 1;
            EXPECT_EQ(Text(band, "Amount"), std::to_string(printed + i + 1));
        }
        printed += onPage;
    }
}

TEST_F(EngineLayoutTest, AColumnWithoutItsPositionTakesTheColumnWidth)
{
    AddNumbers("Data", 160);
    Load("columns.xml");
    auto& page = Object<TrptReportPage>("Page1");
    // The third column's position is missing, then unreadable, and in both cases it falls back to
    // its index times the column width. The last case shows that a decimal comma and surrounding
    // blanks are still read as a number.
    const struct {
        std::vector<std::string> positions;
        double third;
    } cases[] = {
        {{"0", "63.3333333333333"}, 2 * page.ColumnWidth * fr01cm},
        {{"0", "63.3333333333333", "not a number"}, 2 * page.ColumnWidth * fr01cm},
        {{"0", "63,3333333333333", " 100 "}, 100 * fr01cm},
    };
    for (const auto& c : cases) {
        // The cases share one loaded page, so the positions of the case before have to go first.
        page.ColumnPositions()->Clear();
        for (const std::string& position : c.positions)
            page.ColumnPositions()->Add(position);
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        const auto headers = Bands(0, "ColumnHeader1");
        ASSERT_EQ(headers.size(), 3u);
        EXPECT_NEAR(headers[1].left, 63.3333333333333 * fr01cm, kNear);
        EXPECT_NEAR(headers[2].left, c.third, kNear);
    }
}

TEST_F(EngineLayoutTest, ADataBandsColumnsRunAcrossThenDown)
{
    AddNumbers("Data", 7);
    Load("data-columns.xml");
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const double title = 30, row = 20, step = 200 + 10;
    const auto data = Bands(0, "MasterData1");
    ASSERT_EQ(data.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        // The remainder picks the column and the quotient the line. The fifth row, i = 4, stands
        // at left 210 and top 30 + 20 = 50.
        EXPECT_NEAR(data[std::size_t(i)].left, (i % 3) * step, kNear) << "row " << i + 1;
        EXPECT_NEAR(data[std::size_t(i)].top, title + row * (i / 3), kNear) << "row " << i + 1;
        EXPECT_EQ(Text(data[std::size_t(i)], "Amount"), std::to_string(i + 1));
    }
    // Seven rows in three columns take three lines, the last holding a single row. The next band
    // must clear that line whole, at 30 + 60 = 90, and start at the left edge again rather than in
    // the next free column.
    const auto after = Bands(0, "MasterData2");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0].top, title + 3 * row, kNear);
    EXPECT_EQ(after[0].left, 0);
}

// A paragraph long enough to wrap to about three hundred lines in a memo 200 wide.
std::string LongParagraph()
{
    // Each word carries its own number, so a word lost, doubled or moved at a page break changes
    // the joined text. There is no blank at either end, which lets the test compare against a
    // trimmed string.
    std::string text;
    for (int i = 0; i < 900; ++i)
        text += (i ? " " : "") + std::string("word") + std::to_string(i);
    return text;
}

TEST_F(EngineLayoutTest, AnAllowSplitBandGoesOnOverThePagesInWholeLines)
{
    Load("split.xml");
    auto& memo = Object<TrptCustomMemoView>("Long");
    // The memo grows to the height of its text, which is what makes the band outgrow a page and
    // forces the split.
    memo.SetStretchMode(smActualHeight);
    const std::string paragraph = LongParagraph();
    memo.SetText(paragraph);
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const double header = 40, footer = 30;
    const double space = kA4PageHeight - header - footer;
    const double line = 83 / 6.25 + memo.LineSpacing;
    ASSERT_GE(PageCount(), 3);
    std::string joined;
    for (int page = 0; page < PageCount(); ++page) {
        const auto parts = Bands(page, "MasterData1");
        ASSERT_EQ(parts.size(), 1u) << "page " << page + 1;
        EXPECT_NEAR(parts[0].top, header, kNear) << "page " << page + 1;
        auto* part = dynamic_cast<TrptCustomMemoView*>(parts[0].band->FindObject("Long"));
        ASSERT_NE(part, nullptr);
        // The text is a single paragraph, so each part after the first must begin inside it.
        EXPECT_EQ(part->FirstParaBreak, page > 0) << "page " << page + 1;
        EXPECT_LE(part->Top() + part->Height(), space + kNear) << "page " << page + 1;
        // The last page holds only what is left over and may end early. On the others one more
        // line would have to overrun the space, so a split that leaves usable room fails here.
        if (page + 1 < PageCount()) {
            EXPECT_GT(part->Top() + part->Height() + line, space) << "page " << page + 1 << ": another line fits";
        }
        // Line breaks inside a part become blanks, since only the words and their order are
        // compared. A break of two characters leaves two blanks, which are merged further down.
        std::string text = rtl::WideToAnsi(part->Text());
        for (char& c : text)
            if (c == '\r' || c == '\n')
                c = ' ';
        joined += (joined.empty() ? "" : " ") + rtl::Trim(text);
    }
    // Every word is printed once, in its order.
    std::string words;
    // Drops leading blanks and merges runs of them into one. At most one blank can remain at the
    // end, and the trim in the comparison removes it.
    for (std::size_t i = 0; i < joined.size(); ++i)
        if (joined[i] != ' ' || (!words.empty() && words.back() != ' '))
            words += joined[i];
    EXPECT_EQ(rtl::Trim(words), paragraph);
}

// A text's lines as a memo holds them, without the blanks a wrapped line may end with.
std::vector<std::u16string> WrappedLines(TrptCustomMemoView& memo)
{
    // The laid out text has a break at each wrapped line, so splitting it gives the lines as they
    // are printed and not the paragraphs.
    rtl::TWideStringList list;
    list.SetText(memo.GetLaidOutText(true));
    std::vector<std::u16string> lines;
    for (int i = 0; i < list.Count(); ++i) {
        std::u16string line = list.Strings(i);
        while (!line.empty() && line.back() == u' ')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A memo of several paragraphs split over pages, read against the memo itself: the parts joined again
// are its text, their lines page after page are the lines of the whole text laid out at once, and each
// page but the last holds as many lines as its space does.
TEST_F(EngineLayoutTest, ASplitMemosPagesHoldItsWholeLayoutInOrder)
{
    Load("split.xml");
    auto& memo = Object<TrptCustomMemoView>("Long");
    memo.SetStretchMode(smActualHeight);
    std::u16string text;
    for (int p = 0; p < 7; ++p) {
        // Paragraphs 1 and 4 have three words and the others from 150 to 390, so short ones lie
        // between long ones. Word lengths cycle from one to five x, which makes the lines break at
        // uneven places.
        for (int w = 0; w < (p % 3 == 1 ? 3 : 150 + 40 * p); ++w)
            text += (w ? u" " : u"") + rtl::AnsiToWide("w" + std::to_string(p) + "-" + std::string(1 + w % 5, 'x'));
        text += u"\r\n";
    }
    memo.SetText(text);
    // Taken before the run from the undivided text, so the expected lines owe nothing to the
    // splitting under test.
    const std::vector<std::u16string> whole = WrappedLines(memo);
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    const double header = 40, footer = 30;
    const double space = kA4PageHeight - header - footer;
    const double line = 83 / 6.25 + memo.LineSpacing;
    ASSERT_GE(PageCount(), 4);
    std::u16string joined;
    std::vector<std::u16string> printed;
    for (int page = 0; page < PageCount(); ++page) {
        SCOPED_TRACE(page + 1);
        const auto parts = Bands(page, "MasterData1");
        ASSERT_EQ(parts.size(), 1u);
        auto* part = dynamic_cast<TrptCustomMemoView*>(parts[0].band->FindObject("Long"));
        ASSERT_NE(part, nullptr);
        std::u16string partText = part->Text();
        // A part that ends inside a paragraph has no line break of its own there.
        if (part->LastParaBreak)
            partText.resize(partText.size() - 2);
        // This has to be checked before the part is joined on: the text gathered so far tells
        // whether the previous page stopped inside a paragraph, which is when it does not end in a
        // line break.
        EXPECT_EQ(part->FirstParaBreak, !joined.empty() && joined.back() != u'\n');
        joined += partText;
        // Each part is laid out afresh on its own. Its lines match those of the whole only if the
        // cut fell exactly between two lines.
        const std::vector<std::u16string> lines = WrappedLines(*part);
        printed.insert(printed.end(), lines.begin(), lines.end());
        if (page + 1 < PageCount()) {
            EXPECT_GT(part->Top() + part->Height() + line, space) << "another line fits";
        }
        EXPECT_LE(part->Top() + part->Height(), space + kNear);
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(printed, whole);
}

TEST_F(EngineLayoutTest, WhatCannotFitAnEmptyPageStillEndsTheRun)
{
    Load("split.xml");
    auto& band = Object<TrptMasterData>("MasterData1");
    // With stretching off the band keeps the height of 2000 set next, more than a page holds.
    band.Stretched = false;
    band.SetHeight(2000);
    auto* shape = new TrptShapeView(report.get());
    shape->SetParent(&band);
    shape->SetName("Tall");
    shape->SetBounds(0, 0, 100, 2000);
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    ASSERT_GE(PageCount(), 1);
    // Kept across all pages, so a second copy of the shape fails wherever it appears.
    bool found = false;
    for (int page = 0; page < PageCount(); ++page)
        for (const auto& part : Bands(page, "MasterData1"))
            if (auto* tall = part.band->FindObject("Tall")) {
                EXPECT_FALSE(found) << "the shape is printed twice";
                found = true;
                EXPECT_EQ(tall->Height(), 2000);
            }
    EXPECT_TRUE(found);
    // One page besides the one with the shape is allowed. An engine that kept moving the band on
    // in search of room would never get here.
    EXPECT_LE(PageCount(), 2);
}

TEST_F(EngineLayoutTest, APageHeaderTallerThanThePageRunsPastItsBottom)
{
    Load("split.xml");
    // The header alone uses up every page, so the data band finds no room on any of them.
    Object<TrptPageHeader>("PageHeader1").SetHeight(kA4PageHeight + 100);
    Object<TrptMasterData>("MasterData1").AllowSplit = false;
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    ASSERT_EQ(PageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        const auto headers = Bands(page, "PageHeader1");
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(headers[0].top, 0);
    }
    // The band is printed on the second page although the header leaves no space there either.
    // Waiting for a page with room would go on for ever.
    EXPECT_EQ(Bands(1, "MasterData1").size(), 1u);
}

}  // namespace

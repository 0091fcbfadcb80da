// The preview's page layout: rows centred in the available width, page rectangles (the A4 stand-in for
// an index outside the list, right-to-left mirroring), the page at a point, and layouts far beyond the
// 32-bit range.

#include "report/preview/rptPreviewWorkspace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using report::TrptPageList;

TrptPageList ThreePages()
{
    TrptPageList list;
    list.AddPageSize(1, 100, 200);
    list.AddPageSize(1, 100, 150);
    list.AddPageSize(1, 250, 300);
    list.ArrangePages(300);
    return list;
}

TEST(PageLayoutTest, RowsTakeThePagesThatFitAndAreCentred)
{
    const TrptPageList list = ThreePages();
    struct Case {
        int offsetX, offsetY;
    };
    // Row 1: X ends at 220, shift (300 - 220 + 10) div 2 + 10 = 55; row 2: X 260, shift 35.
    const Case expected[] = {{55, 10}, {165, 10}, {35, 10 + 200 + 10}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.Items(i).OffsetX, expected[i].offsetX) << i;
        EXPECT_EQ(list.Items(i).OffsetY, expected[i].offsetY) << i;
    }
    EXPECT_EQ(list.MaxWidth(), 260);
    EXPECT_EQ(list.TotalExtent().x, 260);
    EXPECT_EQ(list.TotalExtent().y, 220 + 300);
}

TEST(PageLayoutTest, APageWiderThanTheSpaceHasARowOfItsOwnShiftedByTen)
{
    for (int available : {300, 0, -40}) {
        SCOPED_TRACE(available);
        TrptPageList list;
        list.AddPageSize(1, 500, 100);
        list.AddPageSize(1, 500, 100);
        list.ArrangePages(available);
        EXPECT_EQ(list.Items(0).OffsetX, 10);
        EXPECT_EQ(list.Items(1).OffsetX, 10);
        EXPECT_EQ(list.Items(1).OffsetY, 10 + 100 + 10);
        EXPECT_EQ(list.MaxWidth(), 510);
    }
}

TEST(PageLayoutTest, SizesAreRoundedAtTheZoomHalvesToEven)
{
    TrptPageList list;
    list.AddPageSize(0.5, 101, 103);  // 50.5 and 51.5
    EXPECT_EQ(list.Items(0).Width, 50);
    EXPECT_EQ(list.Items(0).Height, 52);
}

TEST(PageLayoutTest, PageRectangles)
{
    const TrptPageList list = ThreePages();
    struct Case {
        int index, clientWidth;
        bool rightToLeft;
        double zoom;
        win::RECT expected;
    };
    const Case cases[] = {
        {0, 1000, false, 1, {55, 10, 155, 210}},
        {0, 1000, true, 1, {1000 - 100 - 55, 10, 1000 - 55, 210}},
        {2, 400, false, 1, {35, 220, 285, 520}},
        // Outside the list, A4 at the zoom: 397 x 561.5 centred in 1000 (301.5 and 561.5 round to even).
        {-1, 1000, false, 0.5, {302, 5, 302 + 397, 5 + 562}},
        {3, 1000, false, 0.5, {302, 5, 302 + 397, 5 + 562}},
        // Too wide to centre.
        {3, 300, false, 1, {10, 10, 804, 1133}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.clientWidth << " " << c.rightToLeft);
        const win::RECT r = list.PageRect(c.index, c.clientWidth, c.rightToLeft, c.zoom);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

TEST(PageLayoutTest, ThePageAtAPosition)
{
    const TrptPageList list = ThreePages();
    struct Case {
        int y, x, expected;
    };
    const Case cases[] = {
        {-31, 0, -1},  // 40 (a fifth of 200) short of the first top
        {-30, 0, 0},   // within a fifth of the first page's height
        {100, 0, 1},   // the row's last page
        {159, 0, 1},
        {160, 0, 2},   // the third page's top is within a fifth of its 300 pixels
        {5000, 0, 2},
        {-5, 60, -1},  // above the first page, a point
        {100, 60, 0},  // on the first page
        {100, 170, 1},
        {215, 20, 1},  // between the rows: the search's page
        {300, 100, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.PageAtPosition(c.y, c.x), c.expected) << c.y << "," << c.x;
    EXPECT_EQ(TrptPageList().PageAtPosition(100), -1);
    EXPECT_EQ(TrptPageList().TotalExtent().y, 0);
}

TEST(PageLayoutTest, LayoutsBeyondTheThirtyTwoBitRangeStayInOrder)
{
    TrptPageList list;
    for (int i = 0; i < 10000; ++i)
        list.AddPageSize(20, 20000, 20000);
    list.ArrangePages(1000);
    std::int64_t previous = std::numeric_limits<std::int64_t>::min();
    for (int i = 0; i < list.Count(); ++i) {
        ASSERT_GE(list.Items(i).OffsetY, previous) << i;
        previous = list.Items(i).OffsetY;
    }
    EXPECT_EQ(list.Items(list.Count() - 1).OffsetY, std::numeric_limits<std::int32_t>::max());
    const int found = list.PageAtPosition(std::numeric_limits<int>::max(), 1);
    EXPECT_GE(found, 0);
    EXPECT_LT(found, list.Count());
    EXPECT_EQ(list.TotalExtent().y, std::numeric_limits<std::int32_t>::max());
}

}  // namespace

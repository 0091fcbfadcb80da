// Where a block of lines starts for each rotation, worked out by hand from the rectangle (0, 0, 100, 50)
// and a text height of 20, and how a difference of units is shared out.

#include "report/model/views/rptTextOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

TEST(TextOutput, BlocksStartWhereTheirRotationPutsThem)
{
    const win::RECT rect{0, 0, 100, 50};
    struct Case {
        int rotation;
        int x, y, lineWidth, freeHeight;
    };
    // 30: c = 0.866, s = 0.5, W = round((100 - 10) / 0.866) = 104, y = round(0.5 * 104) = 52,
    //     F = 20 + 50 - 52 - round(17.32) = 1.
    // 120: c = 0.5, s = 0.866, W = round((100 - 17.32) / 0.5) = 165, x = round(82.5) = 82 (halves to even),
    //     F = 20 + 50 - round(10 + 142.89) = -83.
    const Case cases[] = {
        {0, 0, 0, 100, 50},   {90, 0, 50, 50, 100},  {180, 100, 50, 100, 50},
        {270, 100, 0, 50, 100}, {30, 0, 52, 104, 1}, {120, 82, 50, 165, -83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        const report::TrptTextBlock block = report::rptPlaceTextBlock(rect, c.rotation, 20);
        EXPECT_EQ(block.x, c.x);
        EXPECT_EQ(block.y, c.y);
        EXPECT_EQ(block.lineWidth, c.lineWidth);
        EXPECT_EQ(block.freeHeight, c.freeHeight);
    }
}

TEST(TextOutput, UnitsAreSharedOutEvenly)
{
    struct Case {
        std::vector<int> values;
        long long difference;
        std::vector<int> shared;
    };
    const Case cases[] = {
        {{10, 10, 10, 10}, 6, {11, 12, 11, 12}},
        {{10, 10, 10, 10}, -3, {9, 10, 9, 9}},
        {{5, 5}, 0, {5, 5}},
        {{}, 7, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> values = c.values;
        report::rptSpreadUnits(values, c.difference);
        EXPECT_EQ(values, c.shared);
    }
}

}  // namespace

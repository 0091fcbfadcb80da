// Moving between shown elements with the arrow keys by their screen bounds: the nearest beyond the facing
// edge, the straighter one of two at the same gap, and a row that wraps round.

#include "bars/model/uxBarRoutines.h"

#include <gtest/gtest.h>

#include <vector>

namespace barstest {
namespace {

constexpr int kSearchLeft = 0;
constexpr int kSearchUp = 1;
constexpr int kSearchRight = 2;
constexpr int kSearchDown = 3;

// A row of three buttons, a second row below the first two and one far off to the right.
//   [0 ] [1 ] [2 ]                [6 ]
//   [3 ] [4 ]
const std::vector<win::RECT> kLayout = {
    {0, 0, 20, 20},  {24, 0, 44, 20},  {48, 0, 68, 20}, {0, 30, 20, 50},
    {24, 30, 44, 50}, {24, 60, 44, 80}, {200, 0, 220, 20},
};

TEST(DirectionSearchTest, NearestBeyondTheFacingEdgeThenTheStraighterOne)
{
    struct Case {
        int from;
        int direction;
        bool wrap;
        int found;
    };
    const Case cases[] = {
        {0, kSearchRight, false, 1},
        {1, kSearchRight, false, 2},
        {2, kSearchRight, false, 6},
        {6, kSearchRight, false, -1},
        {2, kSearchLeft, false, 1},
        {0, kSearchLeft, false, -1},
        // 3 and 4 both lie 10 below 1; 4 is straight below it.
        {1, kSearchDown, false, 4},
        {4, kSearchDown, false, 5},
        {5, kSearchUp, false, 4},
        {3, kSearchUp, false, 0},
        // 0 and 3 both lie 4 left of 4; 3 is straight beside it.
        {4, kSearchLeft, false, 3},
        {0, kSearchUp, true, -1},
        {5, kSearchDown, true, -1},
        // Wrapping: past the row's end the search starts again from its other end.
        {6, kSearchRight, true, 0},
        {3, kSearchRight, true, 4},
        {0, kSearchLeft, true, 6},
        {3, kSearchLeft, true, 6},
    };
    for (const Case& c : cases) {
        // Every element but the one searched from.
        std::vector<win::RECT> candidates = kLayout;
        candidates.erase(candidates.begin() + c.from);
        int found = bars::uxBarNearestBoundsInDirection(kLayout[std::size_t(c.from)], candidates, c.direction, c.wrap);
        if (found >= c.from) {
            ++found;
        }
        EXPECT_EQ(found, c.found) << "from " << c.from << " direction " << c.direction << " wrap " << c.wrap;
    }
}

TEST(DirectionSearchTest, PreviousNextAndUnknownDirectionsFindNothing)
{
    for (int direction : {4, 5, -1, 6}) {
        EXPECT_EQ(bars::uxBarNearestBoundsInDirection(kLayout[1], kLayout, direction, true), -1) << direction;
    }
    EXPECT_EQ(bars::uxBarNearestBoundsInDirection(kLayout[1], {}, kSearchRight, true), -1);
}

TEST(DirectionSearchTest, BoundsAtTheEdgesOfTheCoordinateRangeDoNotOverflow)
{
    const std::vector<win::RECT> far = {{-2147483647, 0, -2147483600, 10}, {2147483600, 0, 2147483647, 10}};
    EXPECT_EQ(bars::uxBarNearestBoundsInDirection({0, 0, 10, 10}, far, kSearchRight, false), 1);
    EXPECT_EQ(bars::uxBarNearestBoundsInDirection({0, 0, 10, 10}, far, kSearchLeft, false), 0);
}

}  // namespace
}  // namespace barstest

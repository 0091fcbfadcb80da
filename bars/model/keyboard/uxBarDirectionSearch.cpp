/*
 * Picks from a list of rectangles the one that an arrow key reaches from an origin rectangle, and
 * answers its index or -1. Candidates are ranked by the gap between facing edges, then by how far
 * the line between the centres turns from the direction. A failed search to the left or right can
 * be repeated with the origin moved far beyond the opposite side.
 */
#include "bars/model/uxBarRoutines.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace bars {

namespace {

constexpr int kLeft = 0;
constexpr int kUp = 1;
constexpr int kRight = 2;
constexpr int kDown = 3;
// Far enough past any screen that every element of the row lies on the searched side, and near enough that
// the shifted bounds still fit their coordinates.
constexpr win::LONG kWrapShift = 1073741823;

// Negative when the candidate does not lie wholly on the searched side. Going right from an edge
// at 100 to one at 120 gives 20.
std::int64_t FacingGap(const win::RECT& from, const win::RECT& to, int direction)
{
    switch (direction) {
    case kLeft: return std::int64_t(from.left) - to.right;
    case kUp: return std::int64_t(from.top) - to.bottom;
    case kRight: return std::int64_t(to.left) - from.right;
    default: return std::int64_t(to.top) - from.bottom;
    }
}

// How far, in degrees, the line between the centres turns away from the direction (0 .. 180).
double Deviation(const win::RECT& from, const win::RECT& to, int direction)
{
    double fromX = 0;
    double fromY = 0;
    double toX = 0;
    double toY = 0;
    uxBarRectCenter(from, fromX, fromY);
    uxBarRectCenter(to, toX, toY);
    constexpr double kDirectionAngles[] = {180, 270, 0, 90};
    double angle = std::atan2(toY - fromY, toX - fromX) * 180 / std::numbers::pi;
    // Since y grows downwards, a candidate straight above gives -90, which becomes 270, the angle
    // listed for up.
    if (angle < 0) {
        angle += 360;
    }
    const double turn = std::fabs(angle - kDirectionAngles[direction]);
    return turn > 180 ? 360 - turn : turn;
}

int Nearest(const win::RECT& origin, const std::vector<win::RECT>& candidates, int direction)
{
    int found = -1;
    std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
    double bestDeviation = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const win::RECT& candidate = candidates[i];
        const std::int64_t gap = FacingGap(origin, candidate, direction);
        if (gap < 0 || gap > bestGap) {
            continue;
        }
        const double deviation = Deviation(origin, candidate, direction);
        // A smaller gap wins whatever its angle; the angle decides equal gaps only, and a full tie
        // keeps the earlier candidate.
        if (gap < bestGap || deviation < bestDeviation) {
            found = int(i);
            bestGap = gap;
            bestDeviation = deviation;
        }
    }
    return found;
}

}  // namespace

int uxBarNearestBoundsInDirection(const win::RECT& origin, const std::vector<win::RECT>& candidates, int direction,
                                  bool wrap)
{
    if (direction < kLeft || direction > kDown) {
        return -1;
    }
    win::RECT from = origin;
    const int found = Nearest(from, candidates, direction);
    if (found >= 0 || !wrap || (direction != kLeft && direction != kRight)) {
        return found;
    }
    const win::LONG width = from.right - from.left;
    if (direction == kLeft) {
        // From here the rightmost candidate has the smallest gap: right edges 50 and 300 give
        // 1073741773 and 1073741523, so the second wins.
        from.left = kWrapShift;
    } else {
        from.left = -width - kWrapShift;
    }
    from.right = from.left + width;
    return Nearest(from, candidates, direction);
}

}  // namespace bars

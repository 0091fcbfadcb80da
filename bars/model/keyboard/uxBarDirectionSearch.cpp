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
// Far enough past any screen that every element of the row lies on the searched side.
constexpr std::int64_t kWrapShift = 1073741823;

struct SearchBounds {
    std::int64_t left, top, right, bottom;
};

SearchBounds BoundsOf(const win::RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

std::int64_t FacingGap(const SearchBounds& from, const SearchBounds& to, int direction)
{
    switch (direction) {
    case kLeft: return from.left - to.right;
    case kUp: return from.top - to.bottom;
    case kRight: return to.left - from.right;
    default: return to.top - from.bottom;
    }
}

// How far, in degrees, the line between the centres turns away from the direction (0 .. 180).
double Deviation(const SearchBounds& from, const SearchBounds& to, int direction)
{
    const double dx = (double(to.left) + double(to.right)) / 2 - (double(from.left) + double(from.right)) / 2;
    const double dy = (double(to.top) + double(to.bottom)) / 2 - (double(from.top) + double(from.bottom)) / 2;
    constexpr double kDirectionAngles[] = {180, 270, 0, 90};
    double angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (angle < 0) {
        angle += 360;
    }
    const double turn = std::fabs(angle - kDirectionAngles[direction]);
    return turn > 180 ? 360 - turn : turn;
}

int Nearest(const SearchBounds& origin, const std::vector<win::RECT>& candidates, int direction)
{
    int found = -1;
    std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
    double bestDeviation = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const SearchBounds candidate = BoundsOf(candidates[i]);
        const std::int64_t gap = FacingGap(origin, candidate, direction);
        if (gap < 0 || gap > bestGap) {
            continue;
        }
        const double deviation = Deviation(origin, candidate, direction);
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
    SearchBounds from = BoundsOf(origin);
    const int found = Nearest(from, candidates, direction);
    if (found >= 0 || !wrap || (direction != kLeft && direction != kRight)) {
        return found;
    }
    const std::int64_t width = from.right - from.left;
    if (direction == kLeft) {
        from.left = kWrapShift;
    } else {
        from.left = -width - kWrapShift;
    }
    from.right = from.left + width;
    return Nearest(from, candidates, direction);
}

}  // namespace bars

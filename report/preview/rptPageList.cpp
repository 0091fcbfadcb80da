/*
 * Lays pages out in centred rows and tells which page lies where. AddPageSize only appends sizes
 * with zero offsets; ArrangePages must run before PageRect, PageAtPosition and TotalExtent give
 * useful places. Sums are made in 64 bits and cut to the 32-bit range when stored.
 */
#include "report/preview/rptPageList.h"

#include "platform/rtl/Numbers.h"
#include "report/preview/detail/Pixels.h"

#include <algorithm>

namespace report {

namespace {

constexpr double kA4Width = 794;
constexpr double kA4Height = 1123;
using detail::RoundedPixels;
using detail::Saturated;

}  // namespace

void TrptPageList::AddPageSize(double zoom, double w, double h)
{
    // The item holds its height before its width, the reverse of the arguments.
    items_.push_back(TrptPageItem{RoundedPixels(zoom * h), RoundedPixels(zoom * w), 0, 0});
}

void TrptPageList::Clear()
{
    items_.clear();
    maxWidth_ = 0;
}

void TrptPageList::ArrangePages(int availableWidth)
{
    std::int64_t maxWidth = 0;
    std::int64_t y = kGap;
    std::size_t next = 0;
    while (next < items_.size()) {
        const std::size_t first = next;
        std::int64_t x = 0;
        std::int64_t rowHeight = 0;
        // The first page of a row is taken whatever its width, so the outer loop moves on each
        // time. With 800 available, pages 300 wide start at 0 and 310; a third would need 920 and
        // opens the next row.
        while (next < items_.size() && (next == first || x + items_[next].Width <= availableWidth)) {
            TrptPageItem& item = items_[next];
            item.OffsetX = Saturated(x);
            item.OffsetY = Saturated(y);
            rowHeight = std::max<std::int64_t>(rowHeight, item.Height);
            x += std::int64_t(item.Width) + kGap;
            ++next;
        }
        maxWidth = std::max(maxWidth, x);
        // The gap counted after the last page is given back before halving. Two pages 300 wide
        // make x 620, so in 800 d is 95 and they move to 105 and 415. A negative d, from a row
        // that is too wide, starts it at the gap.
        const std::int64_t d = (availableWidth - x + kGap) / 2;
        const std::int64_t shift = d < 0 ? kGap : d + kGap;
        for (std::size_t i = first; i < next; ++i)
            items_[i].OffsetX = Saturated(items_[i].OffsetX + shift);
        y += rowHeight + kGap;
    }
    maxWidth_ = Saturated(maxWidth);
}

win::RECT TrptPageList::PageRect(int index, int clientWidth, bool rightToLeft, double zoom) const
{
    if (index < 0 || index >= Count()) {
        const double width = kA4Width * zoom;
        const std::int32_t left = width <= clientWidth ? RoundedPixels((clientWidth - width) / 2) : kGap;
        const std::int32_t top = RoundedPixels(kGap * zoom);
        return win::RECT{left, top, Saturated(std::int64_t(left) + RoundedPixels(width)),
                         Saturated(std::int64_t(top) + RoundedPixels(kA4Height * zoom))};
    }
    const TrptPageItem& item = items_[std::size_t(index)];
    // Mirrored in the client width: a page 300 wide at offset 105 in 800 gets its left edge at
    // 395.
    const std::int64_t left =
            rightToLeft ? std::int64_t(clientWidth) - item.Width - item.OffsetX : std::int64_t(item.OffsetX);
    return win::RECT{Saturated(left), item.OffsetY, Saturated(left + item.Width),
                     Saturated(std::int64_t(item.OffsetY) + item.Height)};
}

int TrptPageList::PageAtPosition(int y, int x) const
{
    // The halving search relies on OffsetY never falling from one page to the next, as
    // ArrangePages leaves it.
    int low = 0;
    int high = Count() - 1;
    int result = -1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const TrptPageItem& item = items_[std::size_t(middle)];
        const std::int64_t reach = std::int64_t(y) + (x == 0 ? std::int64_t(rtl::Round(item.Height / 5.0)) : 0);
        if (item.OffsetY <= reach) {
            result = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (x != 0) {
        // The search by height ends on the last page of a row, so neighbours are tried for the one
        // under x. A point in a gap is in no rectangle and keeps the search's page.
        for (int i = std::max(0, result - 20); i <= std::min(Count() - 1, result + 20); ++i) {
            const TrptPageItem& item = items_[std::size_t(i)];
            if (x >= item.OffsetX && x < std::int64_t(item.OffsetX) + item.Width && y >= item.OffsetY
                && y < std::int64_t(item.OffsetY) + item.Height)
                return i;
        }
    }
    return result;
}

win::POINT TrptPageList::TotalExtent() const
{
    if (items_.empty())
        return win::POINT{0, 0};
    const TrptPageItem& last = items_.back();
    return win::POINT{maxWidth_, Saturated(std::int64_t(last.OffsetY) + last.Height)};
}

}  // namespace report

#pragma once
// The page layout of a preview's workspace: pages in centred rows 10 pixels apart, each page's size and
// place in pixels at the workspace's zoom, and the page at a point. Coordinates saturate at the 32-bit
// range (detail/Pixels.h).

#include "platform/wintypes/Types.h"

#include <cstdint>
#include <vector>

namespace report {

struct TrptPageItem {
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
};

class TrptPageList {
public:
    // Between rows, between the pages of a row, and above the first row.
    static constexpr int kGap = 10;

    int Count() const { return int(items_.size()); }
    const TrptPageItem& Items(int index) const { return items_.at(std::size_t(index)); }
    std::int32_t MaxWidth() const { return maxWidth_; }

    // Appends a page of w x h report pixels: Round(zoom x w) by Round(zoom x h).
    void AddPageSize(double zoom, double w, double h);
    void Clear();
    // Rows from the top for the available width: each row takes pages while they fit (a page wider than
    // the space gets a row of its own) and is centred.
    void ArrangePages(int availableWidth);
    // The page's rectangle in workspace coordinates, mirrored for right-to-left; for an index outside the
    // list an A4 sheet (794 x 1123) scaled by zoom, centred when it fits.
    win::RECT PageRect(int index, int clientWidth, bool rightToLeft, double zoom) const;
    // The last page whose top is at or above y (with x 0: at or above y plus a fifth of its height), -1
    // above the first; with x not 0, the first of the 41 pages round it whose rectangle holds (x, y).
    int PageAtPosition(int y, int x = 0) const;
    // (MaxWidth, the bottom of the last page); (0, 0) when empty.
    win::POINT TotalExtent() const;

private:
    std::vector<TrptPageItem> items_;
    std::int32_t maxWidth_ = 0;
};

}  // namespace report

#pragma once
// The region value type the window system and the device contexts work with, and the table's record of
// a region handle.

#include "platform/gdi/Region.h"
#include "platform/gdi/detail/GdiObjects.h"

#include <pixman.h>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

namespace win::detail {

// A pixman box as the rectangle it is.
inline RECT RectOfBox(const pixman_box32_t& box) { return RECT{box.x1, box.y1, box.x2, box.y2}; }

// A region's rectangles read where pixman keeps them, bands from top to bottom, left to right within a
// band: painting walks them for every fill and blit, and a list of its own cost an allocation each time.
// Valid while the region lives unchanged.
class RegionRects {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = RECT;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = RECT;

        Iterator() = default;
        explicit Iterator(const pixman_box32_t* box) : box_(box) {}
        RECT operator*() const { return RectOfBox(*box_); }
        Iterator& operator++()
        {
            ++box_;
            return *this;
        }
        Iterator operator++(int)
        {
            const Iterator old = *this;
            ++box_;
            return old;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const pixman_box32_t* box_ = nullptr;
    };

    RegionRects(const pixman_box32_t* boxes, int count) : boxes_(boxes), count_(count) {}
    Iterator begin() const { return Iterator(boxes_); }
    Iterator end() const { return Iterator(boxes_ + count_); }
    std::size_t size() const { return static_cast<std::size_t>(count_); }
    std::vector<RECT> List() const { return {begin(), end()}; }

private:
    const pixman_box32_t* boxes_;
    int count_;
};

class Region {
public:
    Region();  // empty
    explicit Region(const RECT& rect);  // empty when right <= left or bottom <= top
    // Any rectangles, overlapping or not, in any order.
    explicit Region(const std::vector<RECT>& rects);
    Region(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(const Region& other);
    Region& operator=(Region&& other) noexcept;
    ~Region();

    // The shapes' rows from rows.top to rows.bottom (excluded) only, all of them by default.
    static constexpr RECT AllRows{0, std::numeric_limits<LONG>::min(), 0, std::numeric_limits<LONG>::max()};
    static Region Ellipse(const RECT& bounds, const RECT& rows = AllRows);
    static Region RoundRect(const RECT& bounds, int ellipseWidth, int ellipseHeight, const RECT& rows = AllRows);
    // Several closed polygons filled together; counts[i] points each. fillMode ALTERNATE or WINDING.
    static Region Polygons(const POINT* points, const int* counts, int polygons, int fillMode);

    int Kind() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
    bool IsEmpty() const;
    RECT Bounds() const;  // all zero when empty
    RegionRects Rects() const;
    bool Contains(POINT point) const;
    bool Intersects(const RECT& rect) const;

    void Offset(int dx, int dy);
    void Intersect(const Region& other);
    void Unite(const Region& other);
    void Subtract(const Region& other);
    void Xor(const Region& other);
    // mode is one of RGN_AND .. RGN_COPY; false for any other.
    bool Combine(const Region& first, const Region& second, int mode);

    friend bool operator==(const Region& first, const Region& second);

    const pixman_region32_t* Raw() const { return &region_; }

private:
    pixman_region32_t region_;
};

// The pixels of one row of a shape: left .. right - 1, none when right <= left.
struct RowSpan {
    LONG left;
    LONG right;
};

// The round rectangle Region::RoundRect makes over the same bounds, row by row, for drawing that goes
// straight to the pixels; corners of the bounds' size make the ellipse of Region::Ellipse.
class RoundRectSpans {
public:
    RoundRectSpans(const RECT& bounds, LONG cornerWidth, LONG cornerHeight);
    static RoundRectSpans Ellipse(const RECT& bounds)
    {
        return RoundRectSpans(bounds, bounds.right - bounds.left, bounds.bottom - bounds.top);
    }

    // The rows that may hold pixels: Top() .. Bottom() - 1.
    LONG Top() const { return box_.top; }
    LONG Bottom() const { return box_.bottom - 1; }
    // Corners of no size: every row is the whole width.
    bool Square() const { return a_ == 0 || b_ == 0; }
    // Row y, one of Top() .. Bottom() - 1.
    RowSpan Row(LONG y) const;
    // The row whose span is row y's: the shape is symmetric about its middle.
    LONG Mirror(LONG y) const { return box_.top + box_.bottom - 2 - y; }

private:
    RECT box_;
    std::int64_t a_ = 0;
    std::int64_t b_ = 0;
    std::int64_t leftCentre_ = 0;
    std::int64_t rightCentre_ = 0;
    std::int64_t topCentre_ = 0;
    std::int64_t bottomCentre_ = 0;
    bool narrow_ = true;  // the rows' products fit 64 bits
};

// The table's record of a region handle.
struct RegionObject : GdiObject {
    RegionObject() : GdiObject(OBJ_REGION) {}
    explicit RegionObject(Region value) : GdiObject(OBJ_REGION), region(std::move(value)) {}
    Region region;
};
// The region of a handle, or null (ERROR_INVALID_HANDLE set) when it is not a live region. The caller
// holds the GDI lock.
RegionObject* FindRegion(HRGN handle);

// Creation: null with the last error set when the table is full.

}  // namespace win::detail

#pragma once
// A clipping region the canvas saves, combines and compares.

#include "platform/wintypes/GdiTypes.h"

#include <cstdint>

namespace controls {

// How a region is combined with another.
enum TclRegionOperation : std::uint8_t { roSet, roAdd, roSubtract, roIntersect };

class TclRegion {
public:
    // An empty rectangular region (0, 0, 0, 0).
    TclRegion();
    // Takes ownership of the handle.
    explicit TclRegion(win::HRGN handle) : handle_(handle) {}
    explicit TclRegion(const win::RECT& rect);
    TclRegion(int left, int top, int right, int bottom);
    ~TclRegion() { ReleaseHandle(); }
    TclRegion(const TclRegion&) = delete;
    TclRegion& operator=(const TclRegion&) = delete;

    win::HRGN Handle() const { return handle_; }
    void ReleaseHandle();
    bool IsVoid() const;
    // Set copies the other region; the others combine this one with it.
    void CombineWith(const TclRegion& other, TclRegionOperation operation);
    // False for no region; True when both are void or equal.
    bool SameAs(const TclRegion* other) const;
    bool SameAsHandle(win::HRGN other) const;
    void Shift(int dx, int dy);
    bool ContainsPt(win::POINT p) const { return ContainsXY(p.x, p.y); }
    bool ContainsXY(int x, int y) const;

private:
    win::HRGN handle_ = nullptr;
};

}  // namespace controls

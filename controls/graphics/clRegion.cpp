/*
 * Wraps a GDI region handle that the object owns from construction until release. Combining and
 * shifting change the region in place, while the queries leave it as it is.
 */
#include "controls/graphics/clRegion.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"

namespace controls {

TclRegion::TclRegion() : handle_(win::CreateRectRgn(0, 0, 0, 0)) {}
TclRegion::TclRegion(const win::RECT& rect) : handle_(win::CreateRectRgnIndirect(&rect)) {}
TclRegion::TclRegion(int left, int top, int right, int bottom) : handle_(win::CreateRectRgn(left, top, right, bottom)) {}

void TclRegion::ReleaseHandle()
{
    // The handle is cleared after deletion, so the destructor may follow an explicit release
    // without deleting twice.
    if (handle_) {
        win::DeleteObject(handle_);
        handle_ = nullptr;
    }
}

bool TclRegion::IsVoid() const
{
    win::RECT box{};
    return win::GetRgnBox(handle_, &box) == win::NULLREGION;
}

void TclRegion::CombineWith(const TclRegion& other, TclRegionOperation operation)
{
    // Indexed by the operation's value, so the order must match TclRegionOperation. roSet takes
    // its own branch because RGN_COPY copies the first source, which in the general call is this
    // region itself.
    static constexpr int modes[] = {win::RGN_COPY, win::RGN_OR, win::RGN_DIFF, win::RGN_AND};
    if (operation == roSet)
        win::CombineRgn(handle_, other.handle_, nullptr, win::RGN_COPY);
    else
        win::CombineRgn(handle_, handle_, other.handle_, modes[operation]);
}

bool TclRegion::SameAs(const TclRegion* other) const
{
    if (!other)
        return false;
    return (IsVoid() && other->IsVoid()) || SameAsHandle(other->handle_);
}

bool TclRegion::SameAsHandle(win::HRGN other) const
{
    return win::EqualRgn(handle_, other) != 0;
}

void TclRegion::Shift(int dx, int dy)
{
    win::OffsetRgn(handle_, dx, dy);
}

bool TclRegion::ContainsXY(int x, int y) const
{
    return win::PtInRegion(handle_, x, y) != 0;
}

}  // namespace controls

/*
 * Shows a size as a hatched ring by giving a window a region with its middle cut out and filling
 * the client area with a pattern brush. SetFrameRect stores the full rectangle in region_, then
 * SetBounds moves the window, carves the ring unless the selection is to be filled, and hands the
 * region to the window system.
 */
#include "controls/windows/clWindows.h"

#include "controls/clGeometry.h"

#include "platform/gdi/Region.h"
#include "platform/win/Paint.h"

namespace controls {

TclSizeFrame::TclSizeFrame(int frameWidth) : frameWidth_(frameWidth)
{
    SetAlphaBlend(false);
    // A halftone: black and white pixels alternating.
    pattern_ = std::make_unique<gui::TBitmap>();
    pattern_->SetWidth(8);
    pattern_->SetHeight(8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            pattern_->Canvas()->SetPixels(x, y, (x + y) % 2 ? gui::clWhite : gui::clBlack);
        }
    }
    Canvas()->Brush()->SetBitmap(pattern_.get());
}

// The brush was given a plain pointer to the bitmap, so it is detached here, before pattern_ is
// destroyed with the members.
TclSizeFrame::~TclSizeFrame() { Canvas()->Brush()->SetBitmap(nullptr); }

const classes::TClassInfo& TclSizeFrame::StaticClass()
{
    static const classes::TClassInfo info("TclSizeFrame", &TclCustomDragImage::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

void TclSizeFrame::SetFrameRect(const win::RECT& screenRect)
{
    // The region is in window coordinates, hence the 0,0 origin. It has to be filled before
    // SetBounds, which carves the ring out of it.
    TclRegion frame(0, 0, clRectGetWidth(screenRect), clRectGetHeight(screenRect));
    region_.CombineWith(frame, roSet);
    SetBounds(screenRect.left, screenRect.top, clRectGetWidth(screenRect), clRectGetHeight(screenRect));
}

void TclSizeFrame::SetBounds(int left, int top, int width, int height)
{
    TclCustomDragImage::SetBounds(left, top, width, height);
    // A ring needs space inside it: with a frame width of 4, both sides must exceed 8. Otherwise
    // the window keeps the region it had.
    if (HandleAllocated() && frameWidth_ * 2 < Width() && frameWidth_ * 2 < Height()) {
        if (!fillSelection_) {
            BuildRing();
        }
        ApplyRegion();
    }
}

void TclSizeFrame::BuildRing()
{
    // What lies deeper than the frame width inside the region is cut away.
    TclRegion inner;
    inner.CombineWith(region_, roSet);
    // Each pass intersects the result so far with its shifted self, trimming one side. For 100 by
    // 60 and a width of 4, the inner part shrinks to 4..96 by 4..56.
    for (const win::POINT shift : {win::POINT{frameWidth_, 0}, win::POINT{0, frameWidth_},
                                   win::POINT{-frameWidth_, 0}, win::POINT{0, -frameWidth_}}) {
        TclRegion shifted;
        shifted.CombineWith(inner, roSet);
        shifted.Shift(shift.x, shift.y);
        inner.CombineWith(shifted, roIntersect);
    }
    region_.CombineWith(inner, roSubtract);
}

void TclSizeFrame::ApplyRegion()
{
    TclRegion current;
    const bool hasRegion = win::GetWindowRgn(Handle(), current.Handle()) != win::ERROR;
    // Setting an equal region would only force a redraw.
    if (hasRegion && region_.SameAs(&current)) {
        return;
    }
    // The window system takes the handle over.
    win::HRGN copy = win::CreateRectRgn(0, 0, 0, 0);
    win::CombineRgn(copy, region_.Handle(), nullptr, win::RGN_COPY);
    win::SetWindowRgn(Handle(), copy, win::TRUE);
}

void TclSizeFrame::Paint() { Canvas()->FillRect(ClientRect()); }

}  // namespace controls

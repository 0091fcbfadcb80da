/*
 * Draws skin elements, their borders, textures and glyphs, and keeps finished pictures of them for
 * reuse. An element paints between BeginPaint and EndPaint of a canvas: background and borders
 * first, then the texture, then the glyph. A texture draw picks one frame by image index and
 * state, then either centres it or cuts it into nine parts that are copied, tiled or stretched.
 * The canvas holds the GDI+ graphics for that span and lends out a device context where plain GDI
 * does the filling. The cache renders an element once into a bitmap at the origin and copies it
 * until element, state, image index or size changes.
 */
#include "controls/painters/uxOffice11Colors.h"
#include "controls/skins/uxSkinsCanvas.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/imaging/Image.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace controls {

namespace {

// Rounds halves away from zero: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 * 1 / 2 gives -3. The
// product is 64-bit, so it cannot overflow before the division. The denominator must be positive.
int MulDivRounded(int number, int numerator, int denominator)
{
    const std::int64_t product = std::int64_t(number) * numerator;
    const std::int64_t half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// Rectangles that merely touch along an edge, or are empty, do not intersect. The common part
// itself is thrown away.
bool Intersects(const win::RECT& a, const win::RECT& b)
{
    win::RECT common;
    return win::IntersectRect(&common, &a, &b) != 0;
}

// Part indexes of the nine-part grid: column * 3 + row.
constexpr int kCorners[4] = {0, 2, 6, 8};

// No control is this large: a rectangle wider or higher is refused rather than computed with, so the
// arithmetic of a drawing never leaves the range of its coordinates.
constexpr std::int64_t kMaxExtent = std::int64_t{1} << 24;

// The subtraction is done in 64 bits because right - left of two extreme coordinates can overflow
// an int before the limit is even compared.
bool Drawable(const win::RECT& r)
{
    return !win::IsRectEmpty(&r) && std::int64_t(r.right) - r.left <= kMaxExtent && std::int64_t(r.bottom) - r.top <= kMaxExtent;
}

// a + b within the range of a coordinate; offsets and thicknesses come from stored skins.
int Offset(int a, std::int64_t b)
{
    return int(std::clamp<std::int64_t>(std::int64_t(a) + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// --- TuxSkinCanvas -------------------------------------------------------------------------------------

TuxSkinCanvas::~TuxSkinCanvas()
{
    if (graphics_) {
        EndPaint();
    }
}

// Eight bits per pixel or fewer counts as low color; such devices are painted through the buffer
// in BeginPaint.
bool TuxSkinCanvas::IsLowColorDevice(win::HDC dc) { return win::GetDeviceCaps(dc, win::BITSPIXEL) < 9; }

// Must be paired with EndPaint, which copies the buffer back and releases the graphics. If no
// graphics can be made, graphics_ is null and the drawing methods turn into no-ops, so callers
// need no check of their own.
void TuxSkinCanvas::BeginPaint(win::HDC dc, const win::RECT& r)
{
    dc_ = dc;
    rect_ = r;
    win::HDC target = dc;
    if (IsLowColorDevice(dc)) {
        buffer_ = std::make_unique<TclBitmap>(clRectGetWidth(r), clRectGetHeight(r));
        const win::HDC bufferDC = buffer_->Canvas()->Handle();
        // The present contents are copied in first, because transparent parts have to blend with
        // what is already on the device and EndPaint writes the whole rectangle back.
        win::BitBlt(bufferDC, 0, 0, clRectGetWidth(r), clRectGetHeight(r), dc, r.left, r.top, win::SRCCOPY);
        // With the origin moved, drawing code uses the same coordinates on the buffer as on the
        // device: logical (r.left, r.top) lands on the buffer's pixel (0, 0).
        win::SetWindowOrgEx(bufferDC, r.left, r.top, nullptr);
        target = bufferDC;
    }
    // Zero means the call failed, and then the whole rectangle is taken as visible. An empty clip
    // region is not a failure: it leaves visible_ empty and image drawing is skipped.
    if (win::GetClipBox(target, &visible_) == 0) {
        visible_ = r;
    }
    // The entry is tested before the call since the function table may be unfilled when GDI+ is
    // not loaded.
    ownsGraphics_ = uxGdiPlus().GdipCreateFromHDC && uxGdiPlus().GdipCreateFromHDC(target, &graphics_) == gp::Ok;
    if (!ownsGraphics_) {
        graphics_ = nullptr;
    }
}

// The graphics stays the caller's: EndPaint only forgets it, and the caller deletes it afterwards.
// With no device context to ask for a clip box, all of the rectangle counts as visible.
void TuxSkinCanvas::BeginPaintOnGraphics(gp::GpGraphics* graphics, const win::RECT& r)
{
    dc_ = nullptr;
    rect_ = r;
    visible_ = r;
    graphics_ = graphics;
    ownsGraphics_ = false;
}

void TuxSkinCanvas::EndPaint()
{
    // The graphics goes before the buffer is copied, so that drawing still pending in it has
    // reached the buffer's bitmap.
    if (graphics_ && ownsGraphics_) {
        uxGdiPlus().GdipDeleteGraphics(graphics_);
    }
    graphics_ = nullptr;
    ownsGraphics_ = false;
    if (buffer_) {
        const win::HDC bufferDC = buffer_->Canvas()->Handle();
        // Undoes the shift from BeginPaint; the copy below reads from (0, 0), which would
        // otherwise lie outside the buffer for a rectangle away from the origin.
        win::SetWindowOrgEx(bufferDC, 0, 0, nullptr);
        const int saved = win::SaveDC(dc_);
        win::BitBlt(dc_, rect_.left, rect_.top, clRectGetWidth(rect_), clRectGetHeight(rect_), bufferDC, 0, 0, win::SRCCOPY);
        win::RestoreDC(dc_, saved);
        buffer_.reset();
    }
    dc_ = nullptr;
}

// GDI+ holds the graphics busy between GdipGetDC and GdipReleaseDC, so draw may use only the
// device context it is given and must not call GDI+ on graphics_. Without a graphics, draw is not
// called at all.
template <class Draw>
void TuxSkinCanvas::WithDC(Draw draw)
{
    win::HDC dc = nullptr;
    if (graphics_ && uxGdiPlus().GdipGetDC(graphics_, &dc) == gp::Ok) {
        draw(dc);
        uxGdiPlus().GdipReleaseDC(graphics_, dc);
    }
}

// An unset color means "paint nothing", so callers can pass a skin's color on without testing it.
void TuxSkinCanvas::FillRectColor(const win::RECT& r, gui::TColor color)
{
    if (win::IsRectEmpty(&r) || !SkinColorIsSet(color)) {
        return;
    }
    WithDC([&](win::HDC dc) {
        const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(color));
        win::FillRect(dc, &r, brush);
        win::DeleteObject(brush);
    });
}

// The brush is borrowed, and a null one draws nothing.
void TuxSkinCanvas::FillRectBrush(const win::RECT& r, gp::GpBrush* brush)
{
    if (graphics_ && brush && !win::IsRectEmpty(&r)) {
        uxGdiPlus().GdipFillRectangleI(graphics_, brush, r.left, r.top, clRectGetWidth(r), clRectGetHeight(r));
    }
}

// Equal colors or an unset end color fall back to a solid fill in the begin color. Horizontal and
// vertical gradients are drawn with GDI; the two diagonal ones need a GDI+ brush.
void TuxSkinCanvas::FillGradient(const win::RECT& r, gui::TColor beginColor, TuxSkinGradientMode mode, gui::TColor endColor)
{
    if (beginColor == endColor || !SkinColorIsSet(endColor)) {
        return FillRectColor(r, beginColor);
    }
    if (win::IsRectEmpty(&r)) {
        return;
    }
    if (mode == gmHorizontal || mode == gmVertical) {
        WithDC([&](win::HDC dc) { uxFillRectGradient(dc, r, beginColor, endColor, mode == gmHorizontal); });
        return;
    }
    FillDiagonalGradient(r, beginColor, endColor, mode == gmForwardDiagonal);
}

void TuxSkinCanvas::FillDiagonalGradient(const win::RECT& r, gui::TColor beginColor, gui::TColor endColor, bool forward)
{
    if (!graphics_ || win::IsRectEmpty(&r)) {
        return;
    }
    // The same rectangle defines the brush and the fill, so the color run spans it exactly once
    // and the tiling wrap mode does not show inside it.
    const gp::GpRect area{r.left, r.top, clRectGetWidth(r), clRectGetHeight(r)};
    gp::GpLineGradient* brush = nullptr;
    const gp::LinearGradientMode mode = forward ? gp::LinearGradientModeForwardDiagonal : gp::LinearGradientModeBackwardDiagonal;
    if (uxGdiPlus().GdipCreateLineBrushFromRectI(&area, ColorToARGB(beginColor), ColorToARGB(endColor), mode, gp::WrapModeTile,
                                                 &brush) == gp::Ok) {
        uxGdiPlus().GdipFillRectangleI(graphics_, brush, area.X, area.Y, area.Width, area.Height);
        uxGdiPlus().GdipDeleteBrush(brush);
    }
}

void TuxSkinCanvas::DrawImage(TuxPNGImage& image, const win::RECT& dest, const win::RECT& source)
{
    // Parts outside the visible area are dropped here, before GDI+ does any work for them.
    if (!graphics_ || !image.Image() || win::IsRectEmpty(&dest) || win::IsRectEmpty(&source) || !Intersects(dest, visible_)) {
        return;
    }
    uxGdiPlus().GdipDrawImageRectRectI(graphics_, image.Image()->Handle(), dest.left, dest.top, clRectGetWidth(dest), clRectGetHeight(dest),
                                       source.left, source.top, clRectGetWidth(source), clRectGetHeight(source), gp::UnitPixel, nullptr, nullptr,
                                       nullptr);
}

// Only the top left corner of dest counts; the size comes from source, so each texture pixel maps
// to one device pixel. Nearest neighbour keeps those pixels unblended, and the former mode is put
// back for the next part.
void TuxSkinCanvas::DrawImageUnscaled(TuxPNGImage& image, const win::RECT& dest, const win::RECT& source)
{
    const gp::InterpolationMode saved = GetInterpolationMode();
    SetInterpolationMode(gp::InterpolationModeNearestNeighbor);
    DrawImage(image, win::RECT{dest.left, dest.top, dest.left + clRectGetWidth(source), dest.top + clRectGetHeight(source)}, source);
    SetInterpolationMode(saved);
}

// Draws directly when nothing would be interpolated: equal sizes, or nearest neighbour already
// set. Otherwise the part is copied into a buffer with a border of one pixel and stretched from
// there.
void TuxSkinCanvas::StretchImage(TuxPNGImage& image, const win::RECT& dest, const win::RECT& source)
{
    const int width = clRectGetWidth(source);
    const int height = clRectGetHeight(source);
    const bool sameSize = clRectGetWidth(dest) == width && clRectGetHeight(dest) == height;
    if (sameSize || GetInterpolationMode() == gp::InterpolationModeNearestNeighbor || !image.Image() || width < 1 || height < 1 ||
        !Intersects(dest, visible_)) {
        return DrawImage(image, dest, source);
    }
    // Interpolation near the part's edges would blend in the neighbouring frame or the transparent
    // outside of the texture, a seam on every stretched part. The part is drawn from a copy whose
    // edge pixels are repeated once around it instead.
    const int stride = width + 2;
    // One extra pixel on each side: a 4 x 2 part gets a stride of 6 and 6 * 4 = 24 pixels.
    std::vector<std::uint32_t> pixels(std::size_t(stride) * std::size_t(height + 2));
    gp::BitmapData data;
    data.Width = win::UINT(width);
    data.Height = win::UINT(height);
    data.Stride = stride * 4;
    data.PixelFormat = gp::PixelFormat32bppARGB;
    // Points at column 1 of row 1, so the locked pixels land inside the border. For a stride of 6
    // that is index 7. The stride of the padded buffer makes each following row skip the border
    // too.
    data.Scan0 = pixels.data() + stride + 1;
    const gp::GpRect area{source.left, source.top, width, height};
    // With the user input buffer flag GDI+ writes into the memory described by data instead of
    // allocating its own, which is why all its fields are filled in beforehand.
    if (uxGdiPlus().GdipBitmapLockBits(image.Image()->Handle(), &area, gp::ImageLockModeRead | gp::ImageLockModeUserInputBuf,
                                       gp::PixelFormat32bppARGB, &data) != gp::Ok) {
        return;
    }
    uxGdiPlus().GdipBitmapUnlockBits(image.Image()->Handle(), &data);
    const auto at = [&](int x, int y) -> std::uint32_t& { return pixels[std::size_t(y) * std::size_t(stride) + std::size_t(x)]; };
    // Left and right columns come first. The loop after this one copies whole rows including those
    // columns, and that is what fills the four corners; the other way round they would stay zero,
    // that is transparent.
    for (int y = 1; y <= height; ++y) {
        at(0, y) = at(1, y);
        at(width + 1, y) = at(width, y);
    }
    for (int x = 0; x < stride; ++x) {
        at(x, 0) = at(x, 1);
        at(x, height + 1) = at(x, height);
    }
    gp::GpBitmap* padded = nullptr;
    // The bitmap works directly on the memory of pixels and does not copy it, so it has to be
    // disposed of before the vector goes out of scope.
    if (uxGdiPlus().GdipCreateBitmapFromScan0(stride, height + 2, stride * 4, gp::PixelFormat32bppARGB, pixels.data(), &padded) != gp::Ok) {
        return;
    }
    // The source starts at (1, 1) and has the original size: the border is only there for the
    // interpolation to read and is not drawn as part of the image.
    uxGdiPlus().GdipDrawImageRectRectI(graphics_, padded, dest.left, dest.top, clRectGetWidth(dest), clRectGetHeight(dest), 1, 1, width,
                                       height, gp::UnitPixel, nullptr, nullptr, nullptr);
    uxGdiPlus().GdipDisposeImage(padded);
}

// Repeats the source from the top left corner of dest, drawing only tiles that reach the visible
// area. The last column and row are cropped, not squeezed: with tiles 10 wide and a dest 25 wide,
// the third tile shows the first 5 source columns.
void TuxSkinCanvas::TileImage(TuxPNGImage& image, const win::RECT& dest, const win::RECT& source)
{
    const int tileWidth = clRectGetWidth(source);
    const int tileHeight = clRectGetHeight(source);
    win::RECT area;
    if (tileWidth < 1 || tileHeight < 1 || !win::IntersectRect(&area, &dest, &visible_)) {
        return;
    }
    const gp::InterpolationMode saved = GetInterpolationMode();
    SetInterpolationMode(gp::InterpolationModeNearestNeighbor);
    // The first tile that reaches the visible area, counted from the destination's corner.
    const int firstColumn = (area.left - dest.left) / tileWidth;
    const int firstRow = (area.top - dest.top) / tileHeight;
    // The positions are 64-bit because the step past the last tile may leave the range of an int.
    for (std::int64_t y = std::int64_t(dest.top) + std::int64_t(firstRow) * tileHeight; y < area.bottom; y += tileHeight) {
        const int height = int(std::min<std::int64_t>(tileHeight, dest.bottom - y));
        for (std::int64_t x = std::int64_t(dest.left) + std::int64_t(firstColumn) * tileWidth; x < area.right; x += tileWidth) {
            const int width = int(std::min<std::int64_t>(tileWidth, dest.right - x));
            DrawImage(image, win::RECT{int(x), int(y), int(x) + width, int(y) + height},
                      win::RECT{source.left, source.top, source.left + width, source.top + height});
        }
    }
    SetInterpolationMode(saved);
}

gp::InterpolationMode TuxSkinCanvas::GetInterpolationMode() const
{
    // The answer when there is no graphics to ask.
    gp::InterpolationMode mode = gp::InterpolationModeBilinear;
    if (graphics_) {
        uxGdiPlus().GdipGetInterpolationMode(graphics_, &mode);
    }
    return mode;
}

void TuxSkinCanvas::SetInterpolationMode(gp::InterpolationMode mode)
{
    if (graphics_) {
        uxGdiPlus().GdipSetInterpolationMode(graphics_, mode);
    }
}

bool TuxSkinCanvas::IsRectVisible(const win::RECT& r) const { return Intersects(r, visible_); }

// --- Borders -------------------------------------------------------------------------------------------

win::RECT TuxSkinBorder::Band(const win::RECT& r) const
{
    // Sides are numbered left 0, top 1, right 2 and bottom 3; DrawElementContent relies on the
    // same order. The band lies inside the rectangle, so a right border of 2 on a right edge of
    // 100 covers 98 to 100.
    switch (side_) {
    case 0:
        return win::RECT{r.left, r.top, Offset(r.left, thin_), r.bottom};
    case 1:
        return win::RECT{r.left, r.top, r.right, Offset(r.top, thin_)};
    case 2:
        return win::RECT{Offset(r.right, -std::int64_t(thin_)), r.top, r.right, r.bottom};
    default:
        return win::RECT{r.left, Offset(r.bottom, -std::int64_t(thin_)), r.right, r.bottom};
    }
}

void TuxSkinBorder::DrawOnDC(win::HDC dc, const win::RECT& r) const
{
    const win::RECT band = Band(r);
    if (!SkinColorIsSet(color_) || win::IsRectEmpty(&band)) {
        return;
    }
    const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(color_));
    win::FillRect(dc, &band, brush);
    win::DeleteObject(brush);
}

void TuxSkinBorder::DrawOnCanvas(TuxSkinCanvas& canvas, const win::RECT& r) const { canvas.FillRectColor(Band(r), color_); }

// --- Images --------------------------------------------------------------------------------------------

void TuxSkinImage::UpdateFrameInfo()
{
    info_ = TuxSkinFrameInfo{};
    int next = 0;
    for (int state = 0; state < kSkinElementStateCount; ++state) {
        if (states_.Contains(TuxSkinElementState(state))) {
            info_.frameIndex[std::size_t(state)] = next++;
        }
    }
    info_.stateCount = next;
    const int imageCount = owner_ ? owner_->ImageCount() : 1;
    info_.frameSize = win::SIZE{Decoded().Width(), Decoded().Height()};
    if (next > 0) {
        if (layout_ == ilHorizontal) {
            info_.frameSize.cx = info_.frameSize.cx / imageCount / next;
        } else {
            info_.frameSize.cy = info_.frameSize.cy / imageCount / next;
        }
    }
    infoOutOfDate_ = false;
}

// The frame data is worked out on demand; whatever changes the states, the layout or the texture
// has to set infoOutOfDate_ for it to be computed again.
const TuxSkinFrameInfo& TuxSkinImage::FrameInfo()
{
    if (infoOutOfDate_) {
        UpdateFrameInfo();
    }
    return info_;
}

// The frames of one image lie together, followed by those of the next. With 3 states and frames 20
// wide, image 1 and frame 2 give index 2 + 1 * 3 = 5, so x runs from 100 to 120.
win::RECT TuxSkinImage::FrameRect(int imageIndex, TuxSkinElementState state)
{
    const TuxSkinFrameInfo& info = FrameInfo();
    // A state the texture does not contain is shown with the lowest state it does contain.
    if (!states_.Empty() && !states_.Contains(state)) {
        for (int lowest = 0; lowest < kSkinElementStateCount; ++lowest) {
            if (states_.Contains(TuxSkinElementState(lowest))) {
                state = TuxSkinElementState(lowest);
                break;
            }
        }
    }
    const std::int64_t w = info.frameSize.cx;
    const std::int64_t h = info.frameSize.cy;
    const std::int64_t index = info.frameIndex[std::size_t(state)] + std::int64_t(imageIndex) * info.stateCount;
    const std::int64_t limit = layout_ == ilHorizontal ? Decoded().Width() : Decoded().Height();
    const std::int64_t step = layout_ == ilHorizontal ? w : h;
    // A frame outside the texture (an image index past the last image) has nothing to show.
    if (imageIndex < 0 || step * (index + 1) > limit) {
        return win::RECT{0, 0, 0, 0};
    }
    if (layout_ == ilHorizontal) {
        return win::RECT{int(w * index), 0, int(w * (index + 1)), int(h)};
    }
    return win::RECT{0, int(h * index), int(w), int(h * (index + 1))};
}

void TuxSkinImage::DrawImage(win::HDC dc, const win::RECT& r, int imageIndex, TuxSkinElementState state)
{
    if (Empty() || !Drawable(r) || !win::RectVisible(dc, &r)) {
        return;
    }
    TuxSkinCanvas canvas;
    canvas.BeginPaint(dc, r);
    try {
        DrawOnCanvas(canvas, r, imageIndex, state);
    } catch (...) {
        // The canvas must be closed on this path too, or the device would not get its buffer back;
        // the exception then goes on to the caller.
        canvas.EndPaint();
        throw;
    }
    canvas.EndPaint();
}

void TuxSkinImage::DrawOnCanvas(TuxSkinCanvas& canvas, const win::RECT& r, int imageIndex, TuxSkinElementState state)
{
    if (Empty() || !Drawable(r)) {
        return;
    }
    const win::RECT source = FrameRect(imageIndex, state);
    if (win::IsRectEmpty(&source)) {
        return;
    }
    if (stretch_ == smNoResize) {
        // info_ is current here because FrameRect has just gone through FrameInfo.
        canvas.DrawImageUnscaled(Decoded(), clRectPlaceCentered(r, info_.frameSize), source);
        return;
    }
    DrawNineGrid(canvas, r, source);
}

namespace {

// Four cut lines for each axis; part n lies between lines n and n + 1, so neighbouring parts share
// an edge without gap or overlap.
struct NineGrid {
    int x[4];
    int y[4];
    win::RECT Part(int column, int row) const { return win::RECT{x[column], y[row], x[column + 1], y[row + 1]}; }
};

// The clamping keeps the lines in ascending order. When the margins meet or cross, the middle
// column or row becomes empty, and DrawNineGrid skips it.
NineGrid GridOf(const win::RECT& r, int left, int top, int right, int bottom)
{
    NineGrid grid;
    grid.x[0] = r.left;
    grid.x[1] = std::min(r.left + left, r.right);
    grid.x[2] = std::min(std::max(r.right - right, grid.x[1]), r.right);
    grid.x[3] = r.right;
    grid.y[0] = r.top;
    grid.y[1] = std::min(r.top + top, r.bottom);
    grid.y[2] = std::min(std::max(r.bottom - bottom, grid.y[1]), r.bottom);
    grid.y[3] = r.bottom;
    return grid;
}

}  // namespace

// Corners keep their size, while edges and centre are scaled, unless the margins do not fit. The
// source is always cut at the full margins; only the destination's are shrunk. scaled_ is rebuilt
// on each call.
void TuxSkinImage::DrawNineGrid(TuxSkinCanvas& canvas, const win::RECT& r, const win::RECT& source)
{
    scaled_.fill(true);
    for (int corner : kCorners) {
        scaled_[std::size_t(corner)] = false;
    }
    // Margins outside the frame would reach into the neighbouring frames.
    const win::RECT& m = margins_.Rect();
    const int left = std::clamp(m.left, 0, clRectGetWidth(source));
    const int right = std::clamp(m.right, 0, clRectGetWidth(source));
    const int top = std::clamp(m.top, 0, clRectGetHeight(source));
    const int bottom = std::clamp(m.bottom, 0, clRectGetHeight(source));
    // Margins that do not fit the rectangle shrink in proportion, and their columns or rows scale.
    int destLeft = left;
    int destRight = right;
    int destTop = top;
    int destBottom = bottom;
    // Margins of 6 and 4 in a width of 5 have an excess of 5. The left loses 6 * 5 / 10 = 3 and
    // the right 4 * 5 / 10 = 2, leaving 3 and 2. A positive excess on a non-empty rectangle also
    // means the divisor is above zero.
    if (const int excess = left + right - clRectGetWidth(r); excess > 0) {
        for (int row = 0; row < 3; ++row) {
            // With indexes of column * 3 + row, 0 to 2 are the left column and 6 to 8 the right
            // one. Their corners are now narrower than in the texture and can no longer be copied
            // pixel for pixel.
            scaled_[std::size_t(row)] = scaled_[std::size_t(6 + row)] = true;
        }
        destLeft = left - MulDivRounded(left, excess, left + right);
        destRight = right - MulDivRounded(right, excess, left + right);
    }
    if (const int excess = top + bottom - clRectGetHeight(r); excess > 0) {
        for (int column = 0; column < 3; ++column) {
            scaled_[std::size_t(column * 3)] = scaled_[std::size_t(column * 3 + 2)] = true;
        }
        destTop = top - MulDivRounded(top, excess, top + bottom);
        destBottom = bottom - MulDivRounded(bottom, excess, top + bottom);
    }
    const NineGrid dest = GridOf(r, destLeft, destTop, destRight, destBottom);
    const NineGrid from = GridOf(source, left, top, right, bottom);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const win::RECT destPart = dest.Part(column, row);
            const win::RECT sourcePart = from.Part(column, row);
            if (win::IsRectEmpty(&destPart) || win::IsRectEmpty(&sourcePart)) {
                continue;
            }
            DrawPart(canvas, destPart, sourcePart, scaled_[std::size_t(column * 3 + row)], column == 1 && row == 1);
        }
    }
}

void TuxSkinImage::DrawPart(TuxSkinCanvas& canvas, const win::RECT& dest, const win::RECT& source, bool scaled, bool centre)
{
    // A gradient replaces the texture in the centre part only; the eight parts around it still
    // come from the image.
    if (centre && gradientBegin_ != gui::clNone) {
        canvas.FillGradient(dest, gradientBegin_, gradient_, gradientEnd_);
    } else if (!scaled) {
        canvas.DrawImageUnscaled(Decoded(), dest, source);
    } else if (stretch_ == smTile) {
        canvas.TileImage(Decoded(), dest, source);
    } else {
        canvas.StretchImage(Decoded(), dest, source);
    }
}

// --- Elements ------------------------------------------------------------------------------------------

win::SIZE TuxSkinElement::GetSingleImageSize() { return image_.FrameInfo().frameSize; }

// The canvas is kept between draws, so an element must not be drawn again from within its own
// drawing: the inner BeginPaint would overwrite the state of the outer one.
void TuxSkinElement::DrawElement(win::HDC dc, const win::RECT& r, int imageIndex, TuxSkinElementState state)
{
    if (!Drawable(r) || !win::RectVisible(dc, &r)) {
        return;
    }
    // Made on the first draw: most elements of a skin are never drawn.
    if (!canvas_) {
        canvas_ = std::make_unique<TuxSkinCanvas>();
    }
    canvas_->BeginPaint(dc, r);
    try {
        DrawElementContent(*canvas_, r, imageIndex, state);
    } catch (...) {
        canvas_->EndPaint();
        throw;
    }
    canvas_->EndPaint();
}

void TuxSkinElement::DrawElementContent(TuxSkinCanvas& canvas, const win::RECT& r, int imageIndex, TuxSkinElementState state)
{
    if (image_.Empty()) {
        // What the borders leave free. Each visible border takes its thickness off one side, so
        // the background filled afterwards does not paint over it.
        win::RECT inner = r;
        for (int side = 0; side < 4; ++side) {
            const TuxSkinBorder& border = borders_.GetItemBySide(side);
            if (border.Color() == gui::clNone) {
                continue;
            }
            border.DrawOnCanvas(canvas, r);
            switch (side) {
            case 0:
                inner.left = Offset(inner.left, border.Thin());
                break;
            case 1:
                inner.top = Offset(inner.top, border.Thin());
                break;
            case 2:
                inner.right = Offset(inner.right, -std::int64_t(border.Thin()));
                break;
            default:
                inner.bottom = Offset(inner.bottom, -std::int64_t(border.Thin()));
                break;
            }
        }
        FillBackground(canvas, inner);
    } else {
        FillBackground(canvas, r);
        image_.DrawOnCanvas(canvas, r, imageIndex, state);
    }
    const win::RECT& offset = contentOffset_.Rect();
    // The glyph goes on top of everything else, in the rectangle reduced by the content offset. If
    // the offsets leave nothing, DrawOnCanvas refuses the empty rectangle.
    glyph_.DrawOnCanvas(canvas,
                        win::RECT{Offset(r.left, offset.left), Offset(r.top, offset.top), Offset(r.right, -std::int64_t(offset.right)),
                                  Offset(r.bottom, -std::int64_t(offset.bottom))},
                        imageIndex, state);
}

// The color is painted only where it can show: with no texture, with one that is centred and
// leaves room around it, or with one that lets the background through. Below full alpha the brush
// is used, since the GDI fill has no alpha.
void TuxSkinElement::FillBackground(TuxSkinCanvas& canvas, const win::RECT& r)
{
    if (!hasColor_ || !(image_.Empty() || image_.Stretch() == smNoResize || HasTransparency())) {
        return;
    }
    if (alpha_ == 255) {
        canvas.FillRectColor(r, color_);
    } else {
        canvas.FillRectBrush(r, brush_);
    }
}

// A white box with a red frame, independent of any skin data. The white brush is a stock object
// and is not deleted, unlike the red one.
void TuxSkinEmptyElement::DrawElement(win::HDC dc, const win::RECT& r, int, TuxSkinElementState)
{
    if (!Drawable(r) || !win::RectVisible(dc, &r)) {
        return;
    }
    win::FillRect(dc, &r, static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    const win::HBRUSH red = win::CreateSolidBrush(win::RGB(255, 0, 0));
    win::FrameRect(dc, &r, red);
    win::DeleteObject(red);
}

// --- The element cache ---------------------------------------------------------------------------------

TuxSkinElementCache::~TuxSkinElementCache() { FreeCache(); }

// May be called repeatedly, as both handles are reset to null. The key fields are left alone.
void TuxSkinElementCache::FreeCache()
{
    if (bitmap_ && uxGdiPlus().GdipDisposeImage) {
        uxGdiPlus().GdipDisposeImage(bitmap_);
    }
    bitmap_ = nullptr;
    if (opaque_) {
        win::DeleteObject(opaque_);
        opaque_ = nullptr;
    }
}

// Only the size of the rectangle belongs to the key, not its position, so an element that merely
// moved keeps its picture. The element pointer is stored without taking ownership, and
// DrawFromCache may draw through it, so the element has to be alive then.
void TuxSkinElementCache::CheckCacheState(TuxSkinElement* element, const win::RECT& r, TuxSkinElementState state, int imageIndex)
{
    const int width = Drawable(r) ? clRectGetWidth(r) : 0;
    const int height = Drawable(r) ? clRectGetHeight(r) : 0;
    if (element == element_ && state == state_ && imageIndex == imageIndex_ && width == width_ && height == height_) {
        return;
    }
    element_ = element;
    state_ = state;
    imageIndex_ = imageIndex;
    // Widths and heights beyond any control's are kept as 0: nothing is cached or drawn for them.
    width_ = Drawable(r) ? clRectGetWidth(r) : 0;
    height_ = Drawable(r) ? clRectGetHeight(r) : 0;
    transparent_ = element && element->HasTransparency();
    FreeCache();
    // Rendering at the origin makes the picture independent of where it will be drawn.
    const win::RECT local{0, 0, width_, height_};
    // A bitmap of more pixels than a picture may hold is not made; such an element is drawn directly.
    if (!element || !Drawable(r) || std::int64_t(width_) * height_ > std::int64_t(win::kMaxImagePixels) || !GdiPlusAvailable()) {
        return;
    }
    // With no pixel memory passed in, GDI+ allocates its own, and the bitmap then owns it.
    if (uxGdiPlus().GdipCreateBitmapFromScan0(width_, height_, 0, gp::PixelFormat32bppPARGB, nullptr, &bitmap_) != gp::Ok) {
        bitmap_ = nullptr;
        return;
    }
    gp::GpGraphics* graphics = nullptr;
    if (uxGdiPlus().GdipGetImageGraphicsContext(bitmap_, &graphics) != gp::Ok) {
        return;
    }
    TuxSkinCanvas canvas;
    canvas.BeginPaintOnGraphics(graphics, local);
    try {
        element->DrawElementContent(canvas, local, imageIndex, state);
    } catch (...) {
        canvas.EndPaint();
        uxGdiPlus().GdipDeleteGraphics(graphics);
        throw;
    }
    canvas.EndPaint();
    uxGdiPlus().GdipDeleteGraphics(graphics);
    // An element without transparency also gets a GDI bitmap, which DrawFromCache can copy without
    // blending.
    if (!transparent_ && uxGdiPlus().GdipCreateHBITMAPFromBitmap(bitmap_, &opaque_, 0) != gp::Ok) {
        opaque_ = nullptr;
    }
}

// Expects CheckCacheState to have been called before with a rectangle of the same size. Without a
// bitmap the element draws itself, and only if the size matches the stored one.
void TuxSkinElementCache::DrawFromCache(win::HDC dc, const win::RECT& r)
{
    if (!Drawable(r)) {
        return;
    }
    if (!bitmap_) {
        if (element_ && clRectGetWidth(r) == width_ && clRectGetHeight(r) == height_) {
            element_->DrawElement(dc, r, imageIndex_, state_);
        }
        return;
    }
    // The bitmap carries alpha, so it has to be blended by GDI+; BitBlt would overwrite the
    // background.
    if (transparent_) {
        gp::GpGraphics* graphics = nullptr;
        if (uxGdiPlus().GdipCreateFromHDC(dc, &graphics) == gp::Ok) {
            uxGdiPlus().GdipDrawImageRectI(graphics, bitmap_, r.left, r.top, clRectGetWidth(r), clRectGetHeight(r));
            uxGdiPlus().GdipDeleteGraphics(graphics);
        }
        return;
    }
    if (!opaque_) {
        return;
    }
    const win::HDC memory = win::CreateCompatibleDC(dc);
    const win::HGDIOBJ old = win::SelectObject(memory, opaque_);
    win::BitBlt(dc, r.left, r.top, clRectGetWidth(r), clRectGetHeight(r), memory, 0, 0, win::SRCCOPY);
    // The old object goes back in first, so that opaque_ is no longer selected into any context
    // when FreeCache deletes it.
    win::SelectObject(memory, old);
    win::DeleteDC(memory);
}

}  // namespace controls

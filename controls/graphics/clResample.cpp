/*
 * Scales and blends 32-bit pixels, through GDI where it serves and by its own arithmetic
 * otherwise. The software scaler first builds, for each axis, a list of weighted source pixels per
 * destination pixel, then applies the lists to the rows and after that to the columns. Blending
 * tries the system's function directly; failing that, it works on bitmap copies of both rects and
 * copies the finished result back.
 */
#include "controls/graphics/clResample.h"

#include "controls/clEntryPoints.h"
#include "controls/clPlatform.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace controls {

namespace {

double Sinc(double x)
{
    // The limit at zero, where the quotient below would be 0 / 0.
    if (x == 0)
        return 1;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

// Maps the first and last pixels of one size onto those of the other: 3 pixels to 5 gives 4 / 2 =
// 2, so destination pixel 4 is centred on source pixel 2. A size of 1 is handled apart, as it
// would give a zero divisor or a zero factor.
double ScaleFactor(int sourceSize, int destinationSize)
{
    if (sourceSize == 1)
        return destinationSize;
    if (destinationSize == 1)
        return 1.0 / sourceSize;
    return double(destinationSize - 1) / double(sourceSize - 1);
}

std::uint8_t Weighted(long sum)
{
    // Lanczos weights can be negative, so a sum may fall below 0 or exceed 255 x 256; both ends
    // are clamped before the value is narrowed to a byte.
    return sum < 0 ? 0 : std::uint8_t(std::min(255L, sum / 256));
}

TclRGBQuad Apply(const std::vector<TclResampleContribution>& contributions, const TclRGBQuad* pixels,
                 std::size_t stride)
{
    long blue = 0, green = 0, red = 0, alpha = 0;
    for (const TclResampleContribution& c : contributions) {
        // A stride of 1 walks along a row, and a stride of the row's width walks down a column.
        const TclRGBQuad& p = pixels[std::size_t(c.Index) * stride];
        blue += long(c.Weight) * p.Blue;
        green += long(c.Weight) * p.Green;
        red += long(c.Weight) * p.Red;
        alpha += long(c.Weight) * p.Alpha;
    }
    return TclRGBQuad{Weighted(blue), Weighted(green), Weighted(red), Weighted(alpha)};
}

// The window of the scaled picture that starts at offset and has the destination's size, out of the
// picture scaled to full: each pixel gets the same weights as in the whole, so a window equals the same
// part of the whole picture.
void SoftwareResize(gui::TBitmap& source, gui::TBitmap& destination, win::SIZE full, win::POINT offset)
{
    const int sw = source.Width();
    const int sh = source.Height();
    const int dw = destination.Width();
    const int dh = destination.Height();
    const std::vector<TclRGBQuad> from = clGetBitmapPixels(source);
    // The lists are built for the full size and read from the offset on: with full.cx = 100,
    // offset.x = 30 and a destination 20 wide, entries 30 to 49 are used. The caller must keep
    // offset plus destination size within full, or the indexing runs past the lists.
    const auto across = clBuildResampleContributions(sw, full.cx);
    const auto down = clBuildResampleContributions(sh, full.cy);
    // Holds the result of the horizontal pass: already the destination's width, still the source's
    // height.
    std::vector<TclRGBQuad> wide(std::size_t(dw) * std::size_t(sh));
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < dw; ++x)
            wide[std::size_t(y) * std::size_t(dw) + std::size_t(x)] =
                Apply(across[std::size_t(x + offset.x)], &from[std::size_t(y) * std::size_t(sw)], 1);
    std::vector<TclRGBQuad> to(std::size_t(dw) * std::size_t(dh));
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x)
            to[std::size_t(y) * std::size_t(dw) + std::size_t(x)] =
                Apply(down[std::size_t(y + offset.y)], &wide[std::size_t(x)], std::size_t(dw));
    clPutBitmapPixels(destination, to);
}

}  // namespace

double clLanczos3Weight(double x)
{
    if (std::abs(x) >= 3)
        return 0;
    return Sinc(x) * Sinc(x / 3);
}

std::vector<std::vector<TclResampleContribution>> clBuildResampleContributions(int sourceSize, int destinationSize)
{
    std::vector<std::vector<TclResampleContribution>> result(std::size_t(std::max(destinationSize, 0)));
    if (sourceSize <= 0)
        return result;
    const double factor = ScaleFactor(sourceSize, destinationSize);
    // When shrinking, the kernel is stretched so that every source pixel still counts, and its
    // weights are divided by the same width to keep their sum near 256. For 5 pixels to 3 the
    // factor is 0.5 and the width 2; destination pixel 1 is centred on source pixel 2, which
    // weighs 128, and its direct neighbours weigh 78 each.
    const double width = factor >= 1 ? 1 : 1 / factor;
    const double radius = 3 * width;
    for (int i = 0; i < destinationSize; ++i) {
        const double centre = i / factor;
        const int first = int(std::floor(centre - radius));
        const int last = int(std::ceil(centre + radius));
        for (int j = first; j <= last; ++j) {
            const int weight = int(std::lround(clLanczos3Weight((centre - j) / width) / width * 256));
            if (weight == 0)
                continue;
            // With 5 source pixels, -1 reads pixel 1 and 5 reads pixel 4. An index may therefore
            // occur more than once in a list; the sums simply add it again.
            int index = j < 0 ? -j : j >= sourceSize ? 2 * sourceSize - 1 - j : j;
            // One mirroring can still leave a short source: hold such an index at the nearest end.
            index = std::clamp(index, 0, sourceSize - 1);
            result[std::size_t(i)].push_back(TclResampleContribution{index, weight});
        }
    }
    return result;
}

void clSmoothResizeBitmap(gui::TBitmap& source, gui::TBitmap& destination, bool forceSoftware)
{
    if (source.Width() <= 0 || source.Height() <= 0 || destination.Width() <= 0 || destination.Height() <= 0)
        return;
    if (forceSoftware || !clPlatformNT4Up())
        return SoftwareResize(source, destination, win::SIZE{destination.Width(), destination.Height()},
                              win::POINT{0, 0});
    source.Canvas()->Lock();
    destination.Canvas()->Lock();
    const win::HDC dc = destination.Canvas()->Handle();
    const int previous = win::SetStretchBltMode(dc, win::HALFTONE);
    win::StretchBlt(dc, 0, 0, destination.Width(), destination.Height(), source.Canvas()->Handle(), 0, 0,
                    source.Width(), source.Height(), win::SRCCOPY);
    win::SetStretchBltMode(dc, previous);
    destination.Canvas()->Unlock();
    source.Canvas()->Unlock();
}

void clSmoothResizePart(gui::TBitmap& source, gui::TBitmap& destination, win::SIZE full, win::POINT offset)
{
    if (source.Width() <= 0 || source.Height() <= 0 || destination.Width() <= 0 || destination.Height() <= 0)
        return;
    // The sums are made in 64 bits so that a large offset cannot overflow and pass the test. A
    // part outside full leaves the destination untouched.
    if (offset.x < 0 || offset.y < 0 || std::int64_t{offset.x} + destination.Width() > full.cx ||
        std::int64_t{offset.y} + destination.Height() > full.cy)
        return;
    SoftwareResize(source, destination, full, offset);
}

bool clSystemAlphaBlend(win::HDC destination, const win::RECT& destinationRect, win::HDC source,
                        const win::RECT& sourceRect, std::uint8_t constantAlpha)
{
    // The function is looked up at run time and may be null, which callers see as an ordinary
    // failure.
    const auto alphaBlend = clEntryPoints().AlphaBlend;
    if (!alphaBlend)
        return false;
    const win::BLENDFUNCTION blend{win::AC_SRC_OVER, 0, constantAlpha, win::AC_SRC_ALPHA};
    return alphaBlend(destination, destinationRect.left, destinationRect.top, clRectGetWidth(destinationRect),
                      clRectGetHeight(destinationRect), source, sourceRect.left, sourceRect.top,
                      clRectGetWidth(sourceRect), clRectGetHeight(sourceRect), blend) != win::FALSE;
}

void clAlphaBlend(win::HDC destination, const win::RECT& destinationRect, win::HDC source,
                  const win::RECT& sourceRect, std::uint8_t constantAlpha, bool smooth)
{
    const int dw = clRectGetWidth(destinationRect);
    const int dh = clRectGetHeight(destinationRect);
    const int sw = clRectGetWidth(sourceRect);
    const int sh = clRectGetHeight(sourceRect);
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    const bool sameSize = dw == sw && dh == sh;
    // Drawing straight onto the destination is passed over when a smooth change of size is wanted,
    // since the system's blend would do its own stretching. A failed call falls through to the
    // copies below.
    if (!clPlatformWin9x() && !(smooth && !sameSize) &&
        clSystemAlphaBlend(destination, destinationRect, source, sourceRect, constantAlpha))
        return;
    gui::TBitmap from;
    from.SetPixelFormat(gui::pf32bit);
    clCopyDCToBitmap(from, source, sourceRect);
    gui::TBitmap onto;
    onto.SetPixelFormat(gui::pf32bit);
    clCopyDCToBitmap(onto, destination, destinationRect);
    gui::TBitmap scaled;
    // Points to whichever bitmap has the destination's size, so that pixel i of the top matches
    // pixel i of the background.
    gui::TBitmap* top = &from;
    if (!sameSize) {
        scaled.SetPixelFormat(gui::pf32bit);
        scaled.SetSize(dw, dh);
        if (smooth)
            clSmoothResizeBitmap(from, scaled, true);
        else
            win::StretchBlt(scaled.Canvas()->Handle(), 0, 0, dw, dh, from.Canvas()->Handle(), 0, 0, sw, sh,
                            win::SRCCOPY);
        top = &scaled;
    }
    const win::RECT all{0, 0, dw, dh};
    // Tried again here because the rects are now of equal size and both sides are 32-bit bitmaps;
    // the pixel loop runs only when this fails too.
    if (!clSystemAlphaBlend(onto.Canvas()->Handle(), all, top->Canvas()->Handle(), all, constantAlpha)) {
        const std::vector<TclRGBQuad> over = clGetBitmapPixels(*top);
        std::vector<TclRGBQuad> under = clGetBitmapPixels(onto);
        for (std::size_t i = 0; i < under.size(); ++i)
            under[i] = clBlendPixel(over[i], under[i], constantAlpha);
        clPutBitmapPixels(onto, under);
    }
    win::BitBlt(destination, destinationRect.left, destinationRect.top, dw, dh, onto.Canvas()->Handle(), 0, 0,
                win::SRCCOPY);
}

}  // namespace controls

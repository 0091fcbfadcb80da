/*
 * Reads windows and their pixel surfaces to give a picture of the screen, a description of one
 * window, or pixels for a display to show. ComposeScreen paints the windows over each other
 * itself; CopyWindowPixels and CopyLayeredPixels hand out one window's pixels, and
 * ReadLayeredShape reduces transparency to a list of rectangles. They share the window table and
 * the surfaces: the system lock is taken first and the GDI lock second, before pixels are read,
 * and this order must be kept to avoid a deadlock.
 */
#include "platform/win/ScreenImage.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/win/detail/Layered.h"
#include "platform/win/detail/WindowTable.h"
#include "platform/wintypes/GdiTypes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace win {

using namespace detail;

namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFF;
}

// source over destination: source premultiplied by sourceAlpha / 255 when premultiplied, scaled by
// constant / 255, covering (coverage / 255) of the destination.
std::uint32_t Blend(std::uint32_t source, std::uint32_t destination, std::uint32_t constant, std::uint32_t pixelAlpha,
                    bool premultiplied)
{
    std::uint32_t out = 0;
    // Both factors run to 255, so full coverage is 65025 and no division is needed until the end.
    // With constant 128, no per-pixel alpha, source 200 and destination 100, coverage is 32640 and
    // the channel becomes (6528000 + 3238500 + 32512) / 65025 = 150.
    const std::uint32_t coverage = (premultiplied ? pixelAlpha : 255) * constant;  // out of 255 * 255
    for (int shift : {0, 8, 16}) {
        const std::uint32_t s = Channel(source, shift);
        const std::uint32_t d = Channel(destination, shift);
        // A premultiplied channel already contains its pixel alpha, so it takes the constant
        // alone; the 255 brings it to the same scale as coverage.
        const std::uint32_t sourcePart = premultiplied ? s * constant * 255 : s * coverage;
        const std::uint32_t value = (sourcePart + d * (255 * 255 - coverage) + 255 * 255 / 2) / (255 * 255);
        // A premultiplied colour brighter than its alpha can exceed 255, and without the limit it
        // would spill into the next channel.
        out |= std::min<std::uint32_t>(value, 255) << shift;
    }
    return out;
}

// value * alpha / 255, rounded.
std::uint32_t Scaled(std::uint32_t value, std::uint32_t alpha)
{
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
    return (value * alpha + 127) / 255;
}

}  // namespace

void ComposeScreen(const RECT& area, Surface& surface)
{
    // Filled first, so the desktop colour remains wherever no window draws, and everywhere when
    // there is no desktop record.
    surface.Fill(RECT{0, 0, area.right - area.left, area.bottom - area.top}, PixelFromColor(GetSysColor(COLOR_DESKTOP)));
    auto lock = LockSystem();
    WindowSystem& system = System();
    const Window* desktop = FindWindowRecord(system.desktop);
    if (!desktop) {
        return;
    }
    auto gdiLock = LockGdi();
    // The desktop's children are in z-order, topmost first.
    for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it) {
        const Window* window = FindWindowRecord(*it);
        if (!window || !(window->style & WS_VISIBLE) || !IsOnScreen(*window)) {
            continue;
        }
        auto found = system.surfaces.find(window->handle);
        if (found == system.surfaces.end() || !found->second) {
            continue;
        }
        const Surface& source = *found->second;
        const RECT rect = window->windowRect;
        const LayeredState layered = LayeredStateOf(*window);
        RECT part;  // window coordinates
        RECT wanted{area.left - rect.left, area.top - rect.top, area.right - rect.left, area.bottom - rect.top};
        IntersectRect(&part, &layered.shown, &wanted);
        const RECT bounds = source.Bounds();
        // The surface may differ in size from the window, so its bounds limit the part as well;
        // otherwise Row would be read outside the pixels. Without any overlap the part is empty
        // and the loops do nothing.
        IntersectRect(&part, &part, &bounds);
        const bool keyed = layered.layered && (layered.flags & LWA_COLORKEY);
        // The high byte counts as alpha just for a picture that was given with ULW_ALPHA;
        // otherwise it is ignored.
        const bool perPixel = layered.layered && layered.updated && (layered.flags & ULW_ALPHA);
        const bool blended = perPixel || layered.alpha < 255;
        const std::uint32_t key = PixelFromColor(layered.key);
        for (int y = part.top; y < part.bottom; ++y) {
            const std::uint32_t* from = source.Row(y);
            std::uint32_t* to = surface.Row(y + rect.top - area.top);
            for (int x = part.left; x < part.right; ++x) {
                if (window->windowRegion && !window->windowRegion->Contains(POINT{x, y})) {
                    continue;
                }
                const std::uint32_t pixel = from[x];
                if (keyed && (pixel & 0xFFFFFF) == key) {
                    continue;
                }
                // From window to screen to target coordinates: with the window at 100 and area
                // starting at 80, column 5 lands in column 25.
                std::uint32_t& target = to[x + rect.left - area.left];
                target = blended ? Blend(pixel, target, layered.alpha, pixel >> 24, perPixel) : (pixel & 0xFFFFFF);
            }
        }
    }
}

// Fills state under one hold of the system lock, so its fields belong to the same moment. On
// false, state is left as it was.
bool detail::ReadScreenWindow(HWND hwnd, ScreenWindowState& state)
{
    auto lock = LockSystem();
    const Window* window = FindWindowRecord(hwnd);
    if (!window || !IsOnScreen(*window)) {
        return false;
    }
    state.rect = window->windowRect;
    state.style = window->style;
    state.exStyle = window->exStyle;
    state.owner = window->owner;
    state.text = window->text;
    // Kept apart from the list because an empty window region also has no rectangles, yet it hides
    // the whole window, while no region hides nothing.
    state.hasRegion = window->windowRegion.has_value();
    state.region = window->windowRegion ? window->windowRegion->Rects().List() : std::vector<RECT>();
    state.layered = window->exStyle & WS_EX_LAYERED;
    state.icon = window->bigIcon ? window->bigIcon : window->windowClass ? window->windowClass->icon : nullptr;
    return true;
}

// Builds the shape from runs of sufficiently opaque pixels, adds the area of the program's windows
// beneath, and finally cuts the result to the surface and the window region. On false, rects is
// not touched.
bool detail::ReadLayeredShape(HWND hwnd, std::vector<RECT>& rects)
{
    auto lock = LockSystem();
    WindowSystem& system = System();
    const Window* window = FindWindowRecord(hwnd);
    const Window* desktop = FindWindowRecord(system.desktop);
    if (!window || !desktop || !IsOnScreen(*window)) {
        return false;
    }
    const LayeredState layered = LayeredStateOf(*window);
    const bool perPixel = layered.updated && (layered.flags & ULW_ALPHA);
    const bool keyed = layered.flags & LWA_COLORKEY;
    // With neither per-pixel alpha nor a key, the constant alpha decides for all pixels alike, and
    // from 128 up none would be cut.
    if (!layered.layered || (!perPixel && !keyed && layered.alpha >= 128)) {
        return false;
    }
    auto found = system.surfaces.find(hwnd);
    if (found == system.surfaces.end() || !found->second) {
        return false;
    }
    const RECT rect = window->windowRect;
    // The program's windows beneath, in window coordinates.
    Region beneath;
    auto it = std::find(desktop->children.begin(), desktop->children.end(), hwnd);
    // Children are ordered from the top down, so the search starts after hwnd to find what lies
    // beneath. If hwnd is not among them, the loop does not run.
    for (it = it == desktop->children.end() ? it : it + 1; it != desktop->children.end(); ++it) {
        const Window* below = FindWindowRecord(*it);
        if (!below || !(below->style & WS_VISIBLE) || !system.surfaces.contains(*it)) {
            continue;
        }
        // Moved by this window's origin, because the runs below are in its coordinates too.
        Region shape(Moved(below->windowRect, -rect.left, -rect.top));
        if (below->windowRegion) {
            Region own = *below->windowRegion;
            own.Offset(below->windowRect.left - rect.left, below->windowRect.top - rect.top);
            shape.Intersect(own);
        }
        beneath.Unite(shape);
    }
    auto gdi = LockGdi();
    const Surface& surface = *found->second;
    const std::uint32_t key = PixelFromColor(layered.key);
    std::vector<RECT> runs;
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint32_t* row = surface.Row(y);
        int start = -1;
        // Goes one step past the last column, where opaque stays false, to close a run that
        // reaches the edge. In a row of width 4 with columns 2 and 3 opaque, x = 4 ends the run as
        // 2 to 4.
        for (int x = 0; x <= surface.Width(); ++x) {
            bool opaque = false;
            if (x < surface.Width()) {
                const std::uint32_t pixel = row[x];
                // Both alphas multiply: a pixel at 200 under a constant of 160 gives 125 and is
                // cut, though each alone would pass.
                const std::uint32_t alpha = (perPixel ? pixel >> 24 : 255) * layered.alpha / 255;
                opaque = alpha >= 128 && !(keyed && (pixel & 0xFFFFFF) == key);
            }
            if (opaque && start < 0) {
                start = x;
            } else if (!opaque && start >= 0) {
                runs.push_back(RECT{start, y, x, y + 1});
                start = -1;
            }
        }
    }
    Region shown(runs);
    // Must come before the two cuts, since windows beneath may reach beyond this one.
    shown.Unite(beneath);
    shown.Intersect(Region(surface.Bounds()));
    if (window->windowRegion) {
        shown.Intersect(*window->windowRegion);
    }
    rects = shown.Rects().List();
    return true;
}

// Pixels of rect outside the surface are not written, so the caller's buffer keeps its old content
// there.
bool detail::CopyWindowPixels(HWND hwnd, const RECT& rect, std::uint32_t* to, std::ptrdiff_t pitch)
{
    auto lock = LockSystem();
    auto found = System().surfaces.find(hwnd);
    if (found == System().surfaces.end() || !found->second) {
        return false;
    }
    auto gdiLock = LockGdi();
    const Surface& surface = *found->second;
    RECT part;
    const RECT bounds = surface.Bounds();
    IntersectRect(&part, &rect, &bounds);
    for (int y = part.top; y < part.bottom; ++y) {
        // pitch counts bytes, hence the step through char; rows are counted from the top of rect,
        // not from the clipped part.
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(to) + (y - rect.top) * pitch);
        std::memcpy(row + (part.left - rect.left), surface.Row(y) + part.left,
                    static_cast<std::size_t>(part.right - part.left) * 4);
    }
    return true;
}

// Unlike CopyWindowPixels, writes every pixel of rect: those outside the surface, outside the
// shown part or matching the key become 0, which is fully transparent.
bool detail::CopyLayeredPixels(HWND hwnd, const RECT& rect, std::uint32_t* to, std::ptrdiff_t pitch)
{
    auto lock = LockSystem();
    const Window* window = FindWindowRecord(hwnd);
    auto found = System().surfaces.find(hwnd);
    if (!window || found == System().surfaces.end() || !found->second) {
        return false;
    }
    const LayeredState layered = LayeredStateOf(*window);
    const bool keyed = layered.layered && (layered.flags & LWA_COLORKEY);
    // A picture given with per-pixel alpha is premultiplied already: only the constant alpha is left.
    const bool perPixel = layered.layered && layered.updated && (layered.flags & ULW_ALPHA);
    const std::uint32_t key = PixelFromColor(layered.key);
    auto gdiLock = LockGdi();
    const Surface& surface = *found->second;
    RECT shown;
    const RECT bounds = surface.Bounds();
    IntersectRect(&shown, &layered.shown, &bounds);
    for (int y = rect.top; y < rect.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(to) + (y - rect.top) * pitch);
        for (int x = rect.left; x < rect.right; ++x) {
            std::uint32_t out = 0;
            if (PtInRect(&shown, POINT{x, y})) {
                const std::uint32_t pixel = surface.Row(y)[x];
                if (!(keyed && (pixel & 0xFFFFFF) == key)) {
                    // Alpha and colour are scaled by the same constant, which keeps the result
                    // premultiplied. A pixel alpha of 128 under a constant of 128 becomes 64.
                    out = Scaled(perPixel ? pixel >> 24 : 255, layered.alpha) << 24;
                    for (int shift : {0, 8, 16}) {
                        out |= Scaled(Channel(pixel, shift), layered.alpha) << shift;
                    }
                }
            }
            row[x - rect.left] = out;
        }
    }
    return true;
}

}  // namespace win

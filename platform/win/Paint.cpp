/*
 * Tracks which parts of each window still need painting and hands out device contexts clipped to
 * what a window may draw on. Redraw requests end in ApplyRedraw, which stores them in each
 * window's updateRegion and pending flags; the queue then asks TakePaintMessage for a window in
 * need, and BeginPaint or EraseNow turns the stored state into frame, background and client
 * drawing. A top-level window and its children share one Surface, and ReleaseDC reports the drawn
 * area to the display. Window state is guarded by LockSystem, with LockGdi taken inside it where
 * both are held, and messages are sent after these locks are released.
 */
#include "platform/win/Paint.h"

#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/Region.h"
#include "platform/win/Caret.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/MessageQueue.h"
#include "platform/gdi/Region.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"
#include "platform/win/detail/DisplayDriver.h"
#include "platform/win/detail/Frame.h"
#include "platform/win/detail/Paint.h"
#include "platform/win/detail/ScreenDC.h"
#include "platform/win/detail/Window.h"
#include "platform/win/detail/WindowTable.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace win {

using namespace detail;

namespace {

Region Shifted(Region region, int dx, int dy)
{
    // The region came in by value, so the caller's own region stays where it was.
    region.Offset(dx, dy);
    return region;
}

// The window's own rectangles in window coordinates.
RECT WholeLocal(const Window& window)
{
    return RECT{0, 0, Width(window.windowRect), Height(window.windowRect)};
}

RECT ClientLocal(const Window& window)
{
    // Both rectangles are in the same coordinates, so their difference is the width of the frame.
    // A window at (100, 50) whose client area starts at (104, 73) gives a client rectangle
    // starting at (4, 23).
    return Moved(window.clientRect, -window.windowRect.left, -window.windowRect.top);
}

RECT ClientOnScreen(const Window& window)
{
    const POINT origin = ClientOriginOnScreen(window);
    return RECT{origin.x, origin.y, origin.x + Width(window.clientRect), origin.y + Height(window.clientRect)};
}

// The shape of a window on the screen: its rectangle cut to its window region.
Region ShapeOnScreen(const Window& window)
{
    const RECT rect = WindowRectOnScreen(window);
    Region shape(rect);
    if (window.windowRegion) {
        // windowRegion is kept in window coordinates, so it has to move to the window's screen
        // corner before it can be cut with a screen rectangle.
        shape.Intersect(Shifted(*window.windowRegion, rect.left, rect.top));
    }
    return shape;
}

// Visible and redrawing, with every parent.
bool IsDrawable(const Window& window)
{
    // The walk stops before the root window, whose own style and redraw flag therefore don't
    // count. One hidden parent, or one with redrawing switched off, makes everything below it
    // undrawable.
    for (const Window* w = &window; w && !IsRootWindow(w->handle); w = FindWindowRecord(w->parent)) {
        if (!(w->style & WS_VISIBLE) || !w->redraw) {
            return false;
        }
    }
    return true;
}

bool NeedsPaint(const Window& window)
{
    // Either flag is enough without any invalid area: internalPaint asks for a WM_PAINT with an
    // empty update region, and ncPaintPending for a frame that is still due.
    if (window.updateRegion.IsEmpty() && !window.ncPaintPending && !window.internalPaint) {
        return false;
    }
    // A window whose picture UpdateLayeredWindow gives is never painted, nor are its children.
    for (const Window* w = &window; w && !IsRootWindow(w->handle); w = FindWindowRecord(w->parent)) {
        if (w->layeredUpdated) {
            return false;
        }
    }
    return IsDrawable(window);
}

// Where a window may draw, on the screen (lock held).
Region VisibleRegionOf(const Window& window, DWORD flags)
{
    // An empty region still yields a usable device context in MakeWindowDC; drawing through it
    // just has no effect.
    if (!IsDrawable(window) && !IsRootWindow(window.handle)) {
        return Region();
    }
    const bool client = !(flags & DCX_WINDOW);
    Region visible(client ? ClientOnScreen(window) : WindowRectOnScreen(window));
    if (window.windowRegion) {
        const RECT rect = WindowRectOnScreen(window);
        visible.Intersect(Shifted(*window.windowRegion, rect.left, rect.top));
    }
    if ((window.style & WS_CLIPCHILDREN) || (flags & DCX_CLIPCHILDREN)) {
        for (HWND childHandle : window.children) {
            const Window* child = FindWindowRecord(childHandle);
            if (child && (child->style & WS_VISIBLE)) {
                // The child's shape is already cut to its window region, so the parent keeps
                // drawing where a shaped child has holes. Hidden children take nothing away.
                visible.Subtract(ShapeOnScreen(*child));
            }
        }
    }
    // DCX_CLIPSIBLINGS counts for the window itself and is reset after the first round; further
    // up, each parent's own WS_CLIPSIBLINGS decides.
    bool clipSiblings = (flags & DCX_CLIPSIBLINGS) != 0;
    // Climbs from the window to its top-level window, cutting the region to each parent on the
    // way. It ends there, so other top-level windows lying above take nothing away: each has a
    // surface of its own.
    for (const Window* current = &window; !IsRootWindow(current->parent);) {
        const Window* parent = FindWindowRecord(current->parent);
        if (!parent) {
            break;
        }
        visible.Intersect(Region(ClientOnScreen(*parent)));
        if (parent->windowRegion) {
            const RECT rect = WindowRectOnScreen(*parent);
            visible.Intersect(Shifted(*parent->windowRegion, rect.left, rect.top));
        }
        if (clipSiblings || (current->style & WS_CLIPSIBLINGS)) {
            for (HWND siblingHandle : parent->children) {
                // Children are listed from the top down, so those before current lie above it and
                // cover it, and those after it don't matter.
                if (siblingHandle == current->handle) {
                    break;
                }
                const Window* sibling = FindWindowRecord(siblingHandle);
                if (sibling && (sibling->style & WS_VISIBLE)) {
                    visible.Subtract(ShapeOnScreen(*sibling));
                }
            }
        }
        clipSiblings = false;
        current = parent;
    }
    return visible;
}

// Marks region (window coordinates) of the window, and of its children as flags say (lock held).
void ApplyRedraw(Window& window, const Region& region, UINT flags)
{
    // A request that arrives while the window is hidden or not redrawing is dropped, not kept for
    // later. The children need no visit, as IsDrawable fails for them too.
    if (!IsDrawable(window)) {
        return;
    }
    const RECT clientLocal = ClientLocal(window);
    Region part = region;
    part.Intersect(Region((flags & RDW_FRAME) ? WholeLocal(window) : clientLocal));
    if (window.windowRegion) {
        part.Intersect(*window.windowRegion);
    }
    // What lies outside the client area belongs to the frame. Without RDW_FRAME the part was cut
    // to the client area above, so this comes out empty.
    Region frame = part;
    frame.Subtract(Region(clientLocal));
    if (flags & RDW_INVALIDATE) {
        if (!part.IsEmpty()) {
            window.updateRegion.Unite(part);
            // Flags are added, never cleared, while invalidating: a later request without
            // RDW_ERASE doesn't cancel an erase that is already due.
            window.erasePending |= (flags & RDW_ERASE) != 0;
        }
        window.ncPaintPending |= !frame.IsEmpty();
        window.internalPaint |= (flags & RDW_INTERNALPAINT) != 0;
    }
    if (flags & RDW_VALIDATE) {
        window.updateRegion.Subtract(part);
        if (flags & RDW_NOERASE) {
            window.erasePending = false;
        }
        if ((flags & RDW_NOFRAME) || window.updateRegion.IsEmpty()) {
            // Under either condition the pending frame paint is dropped: RDW_NOFRAME asks for
            // that, and an empty update region leaves no frame to paint.
            window.ncPaintPending = window.ncPaintPending && !window.updateRegion.IsEmpty() && !(flags & RDW_NOFRAME);
        }
        // With nothing left to paint, a remembered erase would otherwise be carried into the next,
        // unrelated invalidation.
        if (window.updateRegion.IsEmpty()) {
            window.erasePending = false;
        }
        if (flags & RDW_NOINTERNALPAINT) {
            window.internalPaint = false;
        }
    }
    // RDW_ALLCHILDREN wins over everything. With neither flag given, the children are included
    // unless the parent clips them, since a parent that doesn't clip will draw over them.
    const bool children = (flags & RDW_ALLCHILDREN) ||
                          (!(flags & RDW_NOCHILDREN) && !(window.style & WS_CLIPCHILDREN));
    if (!children) {
        return;
    }
    Region inClient = region;
    inClient.Intersect(Region(clientLocal));
    for (HWND childHandle : window.children) {
        Window* child = FindWindowRecord(childHandle);
        if (!child) {
            continue;
        }
        // A child's window coordinates start at its window rectangle, which lies in our client area.
        const int dx = -(clientLocal.left + child->windowRect.left);
        // With our client area starting at (4, 23) and the child at (10, 20) in it, the shift is
        // (-14, -43), so the point (14, 43) of our window becomes (0, 0) of the child.
        const int dy = -(clientLocal.top + child->windowRect.top);
        // The child's frame lies inside our client area, so it is hit even when the request leaves
        // our own frame out; hence RDW_FRAME is forced on for children and RDW_NOFRAME taken off.
        ApplyRedraw(*child, Shifted(inClient, dx, dy), (flags | RDW_FRAME) & ~RDW_NOFRAME);
    }
}

// Gives a copy taken under the GDI lock, so callers can go on to take the system lock without
// holding this one. An unknown handle gives nullopt.
std::optional<Region> RegionOfHandle(HRGN handle)
{
    auto gdi = LockGdi();
    RegionObject* object = FindRegion(handle);
    return object ? std::optional<Region>(object->region) : std::nullopt;
}

// The new handle belongs to the caller, who has to DeleteObject it once the message or call that
// uses it has returned.
HRGN HandleOfRegion(Region region)
{
    auto gdi = LockGdi();
    return static_cast<HRGN>(AddObject(std::make_unique<RegionObject>(std::move(region))));
}

// Looks at a window before its children, so parents are painted before what lies on top of them.
// found is set only when the answer is true. The lock is gone on return, so the window may have
// changed by the time the caller uses it.
bool WindowNeedingPaint(HWND hwnd, bool withChildren, HWND& found)
{
    auto lock = LockSystem();
    std::function<bool(HWND)> visit = [&](HWND handle) {
        Window* window = FindWindowRecord(handle);
        if (!window) {
            return false;
        }
        if (NeedsPaint(*window)) {
            found = handle;
            return true;
        }
        if (!withChildren) {
            return false;
        }
        for (HWND child : window->children) {
            if (visit(child)) {
                return true;
            }
        }
        return false;
    };
    return visit(hwnd);
}

// The surface of a top-level window, made or remade at its window's size while no device context
// uses the old one (lock held).
Surface* SurfaceOf(WindowSystem& system, const Window& root)
{
    // The first use of a window creates an empty entry here, so surface can be null until the new
    // one is put in below.
    auto& surface = system.surfaces[root.handle];
    const int width = Width(root.windowRect);
    const int height = Height(root.windowRect);
    if (surface && surface->Width() == width && surface->Height() == height) {
        return surface.get();
    }
    const bool inUse = std::any_of(system.windowDCs.begin(), system.windowDCs.end(),
                                   [&](const auto& entry) { return entry.second.root == root.handle; });
    // Contexts in use were made on the old surface, so it must stay even at the wrong size.
    // Callers can thus get a surface smaller than the window and have to check bounds before they
    // write pixels directly.
    if (surface && inUse) {
        return surface.get();
    }
    auto fresh = std::make_unique<Surface>(width, height);
    // Screen contexts may draw on the old surface until the plan of the screen names the new one.
    auto gdi = LockGdi();
    // A surface without columns has no rows to copy from (its rows are null).
    if (surface && std::min(width, surface->Width()) > 0) {
        // The common top left part keeps its picture: going from 300x200 to 400x150 copies 300
        // columns of 150 rows, at 4 bytes a pixel.
        const int rows = std::min(height, surface->Height());
        const int columns = std::min(width, surface->Width());
        for (int y = 0; y < rows; ++y) {
            std::memcpy(fresh->Row(y), surface->Row(y), static_cast<std::size_t>(columns) * 4);
        }
    }
    // The old surface is held until the function returns, so it is still alive while
    // ScreenLayoutChanged runs.
    const std::unique_ptr<Surface> old = std::exchange(surface, std::move(fresh));
    ScreenLayoutChanged();
    return surface.get();
}

// A device context over the window's top-level surface; extra (screen coordinates) is intersected
// with the visible region, or taken out of it with exclude. The context is made and registered under
// the lock that hands out the surface, so no other thread can remake the surface in between.
HDC MakeWindowDC(HWND hwnd, DWORD flags, const std::optional<Region>& extra, bool exclude)
{
    auto lock = LockSystem();
    WindowSystem& system = System();
    RequireInitialized(system);
    // No window means the whole screen, drawn through the desktop window.
    if (!hwnd) {
        hwnd = system.desktop;
    }
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return nullptr;
    }
    const HWND root = IsRootWindow(hwnd) ? hwnd : RootWindowOf(hwnd);
    Window* rootWindow = FindWindowRecord(root);
    Surface* surface = SurfaceOf(system, *rootWindow);
    const RECT rootRect = IsRootWindow(root) ? rootWindow->windowRect : WindowRectOnScreen(*rootWindow);
    const RECT area = (flags & DCX_WINDOW) ? (IsRootWindow(hwnd) ? window->windowRect : WindowRectOnScreen(*window))
                                           : (IsRootWindow(hwnd) ? window->clientRect : ClientOnScreen(*window));
    // The root window takes its whole area, without the clipping to parents and siblings that
    // VisibleRegionOf does.
    Region visible = IsRootWindow(hwnd) ? Region(area) : VisibleRegionOf(*window, flags);
    if (extra) {
        exclude ? visible.Subtract(*extra) : visible.Intersect(*extra);
    }
    // Places the context on the shared surface: with the top-level window at (100, 100) and a
    // child's client area at (130, 160), the context starts at (30, 60). The clip region is moved
    // so that the area's own corner is (0, 0).
    const POINT deviceOrigin{area.left - rootRect.left, area.top - rootRect.top};
    const HDC dc =
        CreateSurfaceDC(*surface, deviceOrigin, Shifted(visible, -area.left, -area.top), hwnd == system.desktop);
    if (dc) {
        // This entry is what SurfaceOf checks before replacing a surface and what ReleaseDC needs
        // to show the drawing. The screen origin is kept for EnumDisplayMonitors.
        system.windowDCs[dc] = WindowSystem::WindowDC{hwnd, root, POINT{area.left, area.top}};
    }
    return dc;
}

// Sends the pending WM_NCPAINT and WM_ERASEBKGND of a window now, outside BeginPaint.
void EraseNow(HWND hwnd)
{
    // State is copied out and the flags are cleared under the lock; the messages follow once it is
    // released, because the window procedure may call back into this code.
    bool nc;
    bool erase;
    Region ncRegion;
    Region clientPart;
    {
        auto lock = LockSystem();
        Window* window = FindWindowRecord(hwnd);
        if (!window || !IsDrawable(*window)) {
            return;
        }
        nc = window->ncPaintPending;
        erase = window->erasePending;
        const RECT rect = WindowRectOnScreen(*window);
        // WM_NCPAINT carries its region in screen coordinates, while updateRegion is kept in
        // window coordinates.
        ncRegion = Shifted(window->updateRegion, rect.left, rect.top);
        clientPart = window->updateRegion;
        clientPart.Intersect(Region(ClientLocal(*window)));
        const RECT clientLocal = ClientLocal(*window);
        clientPart.Offset(-clientLocal.left, -clientLocal.top);
        // Cleared before sending, so a request made by the window procedure during the messages is
        // kept. updateRegion stays as it is, so the WM_PAINT is still due.
        window->ncPaintPending = false;
        window->erasePending = false;
    }
    if (nc) {
        const HRGN handle = HandleOfRegion(ncRegion);
        SendMessage(hwnd, WM_NCPAINT, reinterpret_cast<WPARAM>(handle), 0);
        DeleteObject(handle);
    }
    if (erase && !clientPart.IsEmpty()) {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        // MakeWindowDC takes the extra region in screen coordinates, so the client part is moved
        // by the client origin first.
        const HDC dc = MakeWindowDC(hwnd, 0, Shifted(clientPart, origin.x, origin.y), false);
        SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(hwnd, dc);
    }
}

// WM_PRINT: the parts asked for, drawn by the window itself into dc, children at their places.
void Print(HWND hwnd, HDC dc, LPARAM flags)
{
    if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) {
        return;
    }
    RECT window;
    GetWindowRect(hwnd, &window);
    POINT client{0, 0};
    ClientToScreen(hwnd, &client);
    // On entry the origin of dc stands for the window's corner. Moving it by the frame's width
    // lets the window procedure draw in client coordinates.
    const int dx = client.x - window.left;
    const int dy = client.y - window.top;
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, dx, dy, nullptr);
    if (flags & PRF_ERASEBKGND) {
        SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    }
    if (flags & PRF_CLIENT) {
        SendMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), flags);
    }
    if (flags & PRF_CHILDREN) {
        // The children are gathered first because GetWindow walks from the top down and they are
        // needed in the opposite order.
        std::vector<HWND> children;
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            children.push_back(child);
        }
        // Bottom first, so the windows above cover the ones below.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!(GetWindowLongPtr(*it, GWL_STYLE) & WS_VISIBLE)) {
                continue;
            }
            RECT rect;
            GetWindowRect(*it, &rect);
            const int childSaved = SaveDC(dc);
            // Moves the origin on to the child's window corner, as its own WM_PRINT expects: a
            // client area at 104 and a child at 120 give an offset of 16. SaveDC and RestoreDC
            // around it keep the offsets from adding up across children.
            OffsetViewportOrgEx(dc, rect.left - client.x, rect.top - client.y, nullptr);
            // The child's own WS_VISIBLE was tested above. Without PRF_CHECKVISIBLE it is printed
            // even when a parent is hidden, which IsWindowVisible would refuse.
            SendMessage(*it, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags & ~PRF_CHECKVISIBLE);
            RestoreDC(dc, childSaved);
        }
    }
    RestoreDC(dc, saved);
}

// The first window from handle down, depth first, that needs painting and passes the filter.
HWND WindowToPaint(HWND handle, HWND hwnd, UINT filterMin, UINT filterMax)
{
    Window* window = FindWindowRecord(handle);
    // Cuts off the whole subtree, since no child of an undrawable window can be drawn.
    if (!window || !IsDrawable(*window)) {
        return nullptr;
    }
    MSG candidate;
    candidate.hwnd = handle;
    candidate.message = WM_PAINT;
    // A window that fails the filter doesn't end the search; its children are still tried.
    if (NeedsPaint(*window) && MatchesFilter(candidate, hwnd, filterMin, filterMax)) {
        return handle;
    }
    for (HWND child : window->children) {
        if (HWND found = WindowToPaint(child, hwnd, filterMin, filterMax)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

bool detail::TakePaintMessage(const ThreadQueue& queue, HWND hwnd, UINT filterMin, UINT filterMax, MSG& msg)
{
    // Asked at every look into the queue: the top-level windows are walked where they are, not copied.
    HWND found = nullptr;
    // Stops at the first window found; top-level windows of other threads are passed over with
    // their children.
    FindTopLevelWindow([&](HWND top) {
        Window* window = FindWindowRecord(top);
        found = window && window->thread == queue.thread ? WindowToPaint(top, hwnd, filterMin, filterMax) : nullptr;
        return found != nullptr;
    });
    if (!found) {
        return false;
    }
    // The message is made up from the window's state and nothing is cleared here, so the same
    // window is reported again until BeginPaint or a validation empties that state.
    msg = MSG();
    msg.hwnd = found;
    msg.message = WM_PAINT;
    msg.time = static_cast<DWORD>(queue.lastMessage.time);
    msg.pt = System().cursor;
    return true;
}

// Takes no system lock itself, though it reads window records and calls SurfaceOf, so the caller
// must hold it.
void detail::InvertClientRect(HWND hwnd, const RECT& rect)
{
    Window* window = FindWindowRecord(hwnd);
    Window* root = FindWindowRecord(RootWindowOf(hwnd));
    if (!window || !root) {
        return;
    }
    const POINT origin = ClientOriginOnScreen(*window);
    Region area = VisibleRegionOf(*window, DCX_USESTYLE);
    area.Intersect(Region(Moved(rect, origin.x, origin.y)));
    if (area.IsEmpty()) {
        return;
    }
    Surface* surface = SurfaceOf(System(), *root);
    const RECT rootRect = WindowRectOnScreen(*root);
    // From screen to surface coordinates. The cut to the surface's bounds is needed because
    // SurfaceOf may return one that is still at an older size.
    area.Offset(-rootRect.left, -rootRect.top);
    area.Intersect(Region(surface->Bounds()));
    {
        auto gdi = LockGdi();
        for (const RECT& r : area.Rects()) {
            for (int y = r.top; y < r.bottom; ++y) {
                std::uint32_t* row = surface->Row(y);
                for (int x = r.left; x < r.right; ++x) {
                    // Flips the low 24 bits and keeps the top 8, so 0xFF102030 becomes 0xFFEFDFCF.
                    // A second call over the same pixels brings the first picture back.
                    row[x] ^= 0x00FFFFFF;
                }
            }
        }
    }
    ShowDrawn(root->handle, area.Bounds());
}

// Asks without a window or message filter. It changes nothing, so it can be called while deciding
// whether to wait.
bool detail::ThreadNeedsPaint(const ThreadQueue& queue)
{
    MSG ignored;
    return TakePaintMessage(queue, nullptr, 0, 0, ignored);
}

// oldWindowRect must be in the same coordinates as the current windowRect, which for a child are
// the client coordinates of its parent.
void detail::InvalidateAfterPositionChange(HWND hwnd, const RECT& oldWindowRect, bool wasVisible, UINT flags)
{
    if (flags & SWP_NOREDRAW) {
        return;
    }
    WindowState state;
    if (!ReadWindowState(hwnd, state)) {
        return;
    }
    const bool child = state.style & WS_CHILD;
    const bool moved = state.windowRect.left != oldWindowRect.left || state.windowRect.top != oldWindowRect.top;
    const bool sized = Width(state.windowRect) != Width(oldWindowRect) || Height(state.windowRect) != Height(oldWindowRect);
    // Without SWP_NOZORDER the order counts as changed, whether or not the window really moved
    // among its siblings.
    const bool reordered = !(flags & SWP_NOZORDER);
    // A top-level window that merely moves needs no repaint, since its surface moves along with
    // it. A child shares its parent's surface, so moving or reordering it does.
    if (state.visible && (!wasVisible || sized || (flags & SWP_FRAMECHANGED) || (child && (moved || reordered)))) {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    // The place a child has left is repainted by the parent. A child going from x 0..100 to
    // 30..130 on the same rows exposes 0..30; a hidden one exposes its whole old rectangle.
    if (child && wasVisible && (!state.visible || moved || sized)) {
        Region exposed(oldWindowRect);
        if (state.visible) {
            exposed.Subtract(Region(state.windowRect));
        }
        const HRGN handle = HandleOfRegion(exposed);
        RedrawWindow(state.parent, nullptr, handle, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        DeleteObject(handle);
    }
}

void detail::ReleasePaintResources(const std::vector<HWND>& windows)
{
    std::vector<HDC> dcs;
    // The surfaces are moved out and destroyed when the function returns, after the loop that
    // deletes the contexts drawing on them.
    std::vector<std::unique_ptr<Surface>> surfaces;
    {
        auto lock = LockSystem();
        WindowSystem& system = System();
        for (auto it = system.windowDCs.begin(); it != system.windowDCs.end();) {
            // Matching the root as well catches contexts of children that draw on a surface about
            // to go, even when the child itself isn't in the list.
            if (std::find(windows.begin(), windows.end(), it->second.hwnd) != windows.end() ||
                std::find(windows.begin(), windows.end(), it->second.root) != windows.end()) {
                dcs.push_back(static_cast<HDC>(it->first));
                it = system.windowDCs.erase(it);
            } else {
                ++it;
            }
        }
        for (HWND hwnd : windows) {
            if (auto it = system.surfaces.find(hwnd); it != system.surfaces.end()) {
                surfaces.push_back(std::move(it->second));
                system.surfaces.erase(it);
            }
        }
        ScreenLayoutChanged();
    }
    for (HDC dc : dcs) {
        DeleteDC(dc);
    }
}

// Returns true with result set when the message was dealt with here, and false when the caller has
// to go on with it.
bool detail::DefPaintMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Even with nothing drawn, BeginPaint empties the update region; without this pair the
        // same WM_PAINT would come back at once.
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        result = 0;
        return true;
    }
    case WM_ERASEBKGND: {
        const auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtr(hwnd, GCLP_HBRBACKGROUND));
        if (!brush) {
            // A result of 0 says the background was not erased, which BeginPaint passes on to the
            // painter as fErase.
            result = 0;
            return true;
        }
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        result = 1;
        return true;
    }
    case WM_NCPAINT:
        DrawDefaultFrame(hwnd, reinterpret_cast<HRGN>(wParam));
        result = 0;
        return true;
    case WM_NCACTIVATE:
        ActivateFrame(hwnd, wParam != 0);
        result = TRUE;
        return true;
    case WM_PRINT:
        Print(hwnd, reinterpret_cast<HDC>(wParam), lParam);
        result = 0;
        return true;
    case WM_SETREDRAW: {
        auto lock = LockSystem();
        if (Window* window = FindWindowRecord(hwnd)) {
            // Just the flag changes. Requests made while it is off are dropped by ApplyRedraw, so
            // whoever switches redrawing back on has to invalidate the window as well.
            window->redraw = wParam != 0;
        }
        result = 0;
        return true;
    }
    default:
        return false;
    }
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    // The region is looked up before the system lock is taken, and an unknown handle fails before
    // anything has been marked.
    std::optional<Region> given;
    if (region) {
        given = RegionOfHandle(region);
        if (!given) {
            return FALSE;
        }
    }
    {
        auto lock = LockSystem();
        WindowSystem& system = System();
        if (!hwnd) {
            hwnd = system.desktop;
        }
        Window* window = WindowOrError(hwnd);
        if (!window) {
            return FALSE;
        }
        const RECT clientLocal = ClientLocal(*window);
        Region area;
        // A region wins over a rectangle, and both are given in client coordinates. With neither,
        // the client area is meant, or the whole window with RDW_FRAME.
        if (given) {
            area = Shifted(*given, clientLocal.left, clientLocal.top);
        } else if (rect) {
            area = Region(Moved(*rect, clientLocal.left, clientLocal.top));
        } else {
            area = Region((flags & RDW_FRAME) ? WholeLocal(*window) : clientLocal);
        }
        if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) {
            ApplyRedraw(*window, area, flags);
            // Wakes threads waiting for a change, as a WM_PAINT may now be due for one of them.
            system.changed.notify_all();
        }
    }
    if (flags & (RDW_ERASENOW | RDW_UPDATENOW)) {
        const bool children = (flags & RDW_ALLCHILDREN) != 0;
        HWND found;
        // Frames and backgrounds first; then, with RDW_UPDATENOW, the paint itself.
        for (int guard = 0; guard < 10000 && WindowNeedingPaint(hwnd, children, found); ++guard) {
            if (flags & RDW_UPDATENOW) {
                SendMessage(found, WM_PAINT, 0, 0);
            } else {
                // EraseNow leaves the update region in place, so the next search would find the
                // same window again; hence the break.
                EraseNow(found);
                break;
            }
        }
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// RDW_NOCHILDREN leaves the children's update regions alone. Without RDW_FRAME an invalid frame
// also stays pending, even when rect is null.
BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN region)
{
    return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND hwnd)
{
    // Checked here because RedrawWindow would take a null window for the desktop.
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Marks nothing new: windows with no paint due get no message, and the painting is done when
    // the call returns.
    return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Reads through a temporary region; rect gets its bounding box in client coordinates. Like
// GetUpdateRgn, it leaves the update region as it is.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase)
{
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetUpdateRgn(hwnd, region, erase);
    if (rect) {
        GetRgnBox(region, rect);
    }
    DeleteObject(region);
    return kind != NULLREGION && kind != ERROR;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    Region update;
    {
        auto lock = LockSystem();
        Window* window = WindowOrError(hwnd);
        if (!window) {
            return ERROR;
        }
        const RECT clientLocal = ClientLocal(*window);
        // Copied before any erasing, so the caller gets the area as it was at the call, whatever
        // the window procedure does in response to the messages.
        update = window->updateRegion;
        update.Intersect(Region(clientLocal));
        update.Offset(-clientLocal.left, -clientLocal.top);
    }
    // Has to run outside the lock, since EraseNow sends messages.
    if (erase) {
        EraseNow(hwnd);
    }
    auto gdi = LockGdi();
    RegionObject* object = FindRegion(region);
    if (!object) {
        return ERROR;
    }
    // The result replaces the content of the caller's existing region; no new handle is made.
    object->region = update;
    return update.Kind();
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    if (!paint || !IsWindow(hwnd)) {
        SetLastError(paint ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    *paint = PAINTSTRUCT();
    // Remembers whether the caret was hidden here, so that EndPaint shows it again just in that
    // case.
    paint->rgbReserved[0] = HideCaret(hwnd) ? 1 : 0;
    bool nc;
    Region ncRegion;
    {
        auto lock = LockSystem();
        Window* window = FindWindowRecord(hwnd);
        nc = window->ncPaintPending && IsDrawable(*window);
        const RECT rect = WindowRectOnScreen(*window);
        ncRegion = Shifted(window->updateRegion, rect.left, rect.top);
        // Cleared before WM_NCPAINT is sent, so a frame request made during the message isn't
        // lost.
        window->ncPaintPending = false;
    }
    if (nc) {
        const HRGN handle = HandleOfRegion(ncRegion);
        SendMessage(hwnd, WM_NCPAINT, reinterpret_cast<WPARAM>(handle), 0);
        DeleteObject(handle);
    }
    Region clientPart;
    bool erase;
    POINT origin{0, 0};
    {
        auto lock = LockSystem();
        // Looked up again because the WM_NCPAINT handler may have destroyed the window. Reading
        // the update region only now also takes in what that handler invalidated.
        Window* window = FindWindowRecord(hwnd);
        if (!window) {
            return nullptr;
        }
        const RECT clientLocal = ClientLocal(*window);
        clientPart = window->updateRegion;
        clientPart.Intersect(Region(clientLocal));
        clientPart.Offset(-clientLocal.left, -clientLocal.top);
        erase = window->erasePending;
        // Emptied before the context is made and the background erased, so areas invalidated while
        // painting gather for the next WM_PAINT.
        window->updateRegion = Region();
        window->erasePending = false;
        window->internalPaint = false;
        origin = ClientOriginOnScreen(*window);
    }
    // The context is clipped to the part that was invalid as well as to the visible region, so
    // drawing outside the update region has no effect.
    paint->hdc = MakeWindowDC(hwnd, DCX_USESTYLE, Shifted(clientPart, origin.x, origin.y), false);
    paint->rcPaint = clientPart.Bounds();
    if (erase && paint->hdc) {
        // Tells the painter to draw the background itself when the window procedure answered 0 to
        // WM_ERASEBKGND.
        paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
    }
    return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (!paint) {
        return FALSE;
    }
    // The context goes first, which shows what was painted, and then the caret comes back on top.
    // The update region isn't touched, as BeginPaint has emptied it.
    if (paint->hdc) {
        ReleaseDC(hwnd, paint->hdc);
    }
    if (paint->rgbReserved[0]) {
        ShowCaret(hwnd);
    }
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    return MakeWindowDC(hwnd, DCX_USESTYLE, std::nullopt, false);
}

HDC GetWindowDC(HWND hwnd)
{
    return MakeWindowDC(hwnd, DCX_WINDOW | DCX_USESTYLE, std::nullopt, false);
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    std::optional<Region> extra;
    if (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) {
        // A region of 1 (as WM_NCPAINT may pass) stands for the whole window.
        if (clip && HandleValue(clip) != 1) {
            // The region is taken to be in screen coordinates, as MakeWindowDC needs it. With a
            // null region or 1, extra stays empty and nothing more is clipped.
            extra = RegionOfHandle(clip);
            if (!extra) {
                return nullptr;
            }
        }
    }
    // With both region flags set, DCX_EXCLUDERGN decides and the region is taken out.
    return MakeWindowDC(hwnd, flags, extra, (flags & DCX_EXCLUDERGN) != 0);
}

// The window argument isn't used; the context alone finds its entry. One that isn't registered,
// such as one released before, gives 0.
int ReleaseDC(HWND, HDC dc)
{
    {
        auto lock = LockSystem();
        auto it = System().windowDCs.find(dc);
        if (it == System().windowDCs.end()) {
            return 0;
        }
        // The drawn area has to be taken while the context still exists, so this comes before
        // DeleteDC.
        ShowDrawn(it->second.root, TakeDrawnArea(dc));
        if (it->second.hwnd == System().desktop) {
            ShowScreenDrawing();
        }
        // From here on the context no longer keeps SurfaceOf from remaking the surface at a new
        // size.
        System().windowDCs.erase(it);
    }
    DeleteDC(dc);
    return 1;
}

HWND WindowFromDC(HDC dc)
{
    auto lock = LockSystem();
    auto it = System().windowDCs.find(dc);
    return it == System().windowDCs.end() ? nullptr : it->second.hwnd;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect, HRGN updateRegion,
                   RECT* updateRect, UINT flags)
{
    RECT client;
    if (!GetClientRect(hwnd, &client)) {
        return ERROR;
    }
    RECT area = client;
    if (scrollRect) {
        IntersectRect(&area, &area, scrollRect);
    }
    if (clipRect) {
        IntersectRect(&area, &area, clipRect);
    }
    // Starts as the whole scrolled area in client coordinates and loses whatever the move fills
    // with valid pixels. The rest is what the caller has to paint.
    Region uncovered(area);
    {
        auto lock = LockSystem();
        WindowSystem& system = System();
        Window* window = FindWindowRecord(hwnd);
        if (!window) {
            return ERROR;
        }
        const POINT origin = ClientOriginOnScreen(*window);
        Region visible = Shifted(VisibleRegionOf(*window, DCX_USESTYLE), -origin.x, -origin.y);
        visible.Intersect(Region(area));
        // What can be moved: visible pixels whose destination is in the area and visible.
        Region moved = Shifted(visible, dx, dy);
        // With a fully visible area of x 0..100 and dx -10, the shifted region is -10..90 and the
        // cut leaves 0..90, so 90..100 stays uncovered.
        moved.Intersect(visible);
        uncovered.Subtract(moved);
        if (IsDrawable(*window) && !moved.IsEmpty()) {
            Window* root = FindWindowRecord(RootWindowOf(hwnd));
            Surface* surface = SurfaceOf(system, *root);
            const RECT rootRect = WindowRectOnScreen(*root);
            const int ox = origin.x - rootRect.left;
            const int oy = origin.y - rootRect.top;
            auto gdi = LockGdi();
            // Source and destination usually overlap. Reading from a copy means no pixel is
            // overwritten before it has been read, whatever the direction.
            const Surface before = *surface;
            for (const RECT& r : moved.Rects()) {
                for (int y = r.top; y < r.bottom; ++y) {
                    for (int x = r.left; x < r.right; ++x) {
                        const int sx = x - dx + ox;
                        const int sy = y - dy + oy;
                        // The surface may still have an older size than the window, so both ends
                        // of the move are checked against it.
                        if (x + ox >= 0 && y + oy >= 0 && x + ox < surface->Width() && y + oy < surface->Height() &&
                            sx >= 0 && sy >= 0 && sx < surface->Width() && sy < surface->Height()) {
                            surface->SetPixel(x + ox, y + oy, before.Pixel(sx, sy));
                        }
                    }
                }
            }
            ShowDrawn(root->handle, Moved(moved.Bounds(), ox, oy));
        }
        // The update region travels with the pixels it belongs to.
        const RECT clientLocal = ClientLocal(*window);
        Region inArea = Shifted(Region(area), clientLocal.left, clientLocal.top);
        Region pending = window->updateRegion;
        pending.Intersect(inArea);
        // Taken out at the old place and added back at the new one: rows 50..60 waiting for paint
        // become 30..40 with dy -20. What leaves the area is dropped, and parts outside it stay as
        // they were.
        window->updateRegion.Subtract(inArea);
        pending.Offset(dx, dy);
        pending.Intersect(inArea);
        window->updateRegion.Unite(pending);
    }
    if (flags & SW_SCROLLCHILDREN) {
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            WindowState state;
            ReadWindowState(child, state);
            RECT overlap;
            // Without a scroll rectangle every child moves, otherwise those that touch it. Child
            // rectangles and scrollRect are both in this window's client coordinates.
            if (!scrollRect || IntersectRect(&overlap, &state.windowRect, scrollRect)) {
                // SWP_NOZORDER also keeps the sibling order steady, which the GW_HWNDNEXT walk
                // relies on.
                SetWindowPos(child, nullptr, state.windowRect.left + dx, state.windowRect.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            }
        }
    }
    if (flags & SW_INVALIDATE) {
        const HRGN handle = HandleOfRegion(uncovered);
        RedrawWindow(hwnd, nullptr, handle,
                     RDW_INVALIDATE | RDW_ALLCHILDREN | ((flags & SW_ERASE) ? RDW_ERASE | RDW_ERASENOW : 0));
        DeleteObject(handle);
    }
    if (updateRegion) {
        auto gdi = LockGdi();
        // The uncovered area is reported through both outputs and the result even when
        // SW_INVALIDATE isn't given, so the caller can repaint it on its own.
        if (RegionObject* object = FindRegion(updateRegion)) {
            object->region = uncovered;
        }
    }
    if (updateRect) {
        *updateRect = uncovered.Bounds();
    }
    return uncovered.Kind();
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect)
{
    // Children travel along just when the whole client area is scrolled, that is, without a scroll
    // rectangle.
    const UINT flags = SW_INVALIDATE | SW_ERASE | (scrollRect ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hwnd, dx, dy, scrollRect, clipRect, nullptr, nullptr, flags) != ERROR;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw)
{
    std::optional<Region> shape;
    if (region) {
        // Works on a copy, so a null region leaves shape empty and thereby removes the window's
        // region.
        shape = RegionOfHandle(region);
        if (!shape) {
            return 0;
        }
    }
    {
        auto lock = LockSystem();
        Window* window = WindowOrError(hwnd);
        if (!window) {
            return 0;
        }
        window->windowRegion = std::move(shape);
        if (IsOnScreen(*window)) {
            Display().WindowRegionChanged(hwnd);
            ScreenLayoutChanged();
        }
    }
    // On success the handle is used up and the caller must not use it again. On the failing
    // returns above it still belongs to the caller.
    if (region) {
        DeleteObject(region);
    }
    // Moves nothing; SWP_FRAMECHANGED makes InvalidateAfterPositionChange repaint the whole
    // window, unless redraw is off.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | (redraw ? 0 : SWP_NOREDRAW));
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region)
{
    std::optional<Region> shape;
    {
        auto lock = LockSystem();
        Window* window = WindowOrError(hwnd);
        // A window without a region gives ERROR too, and the caller's region is left as it was.
        if (!window || !window->windowRegion) {
            return ERROR;
        }
        shape = window->windowRegion;
    }
    auto gdi = LockGdi();
    RegionObject* object = FindRegion(region);
    if (!object) {
        return ERROR;
    }
    object->region = *shape;
    return shape->Kind();
}

BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC callback, LPARAM data)
{
    if (!callback) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The drawable part of the device context on the screen, and the screen point of its logical (0, 0).
    RECT limit{-0x7FFFFFF, -0x7FFFFFF, 0x7FFFFFF, 0x7FFFFFF};
    POINT shift{0, 0};
    if (dc) {
        RECT box;
        POINT windowOrigin;
        POINT viewportOrigin;
        if (GetClipBox(dc, &box) == ERROR || !GetWindowOrgEx(dc, &windowOrigin) || !GetViewportOrgEx(dc, &viewportOrigin)) {
            return FALSE;
        }
        {
            auto lock = LockSystem();
            auto it = System().windowDCs.find(dc);
            // A context that isn't a window's, such as a memory context, keeps a screen origin of
            // (0, 0).
            if (it != System().windowDCs.end()) {
                shift = it->second.screenOrigin;
            }
        }
        // A logical point lies at its value minus the window origin plus the viewport origin. With
        // a screen origin of 200, a viewport origin of 10 and a window origin of 0, logical 0 is
        // at screen 210.
        shift.x += viewportOrigin.x - windowOrigin.x;
        shift.y += viewportOrigin.y - windowOrigin.y;
        limit = Moved(box, shift.x, shift.y);
    }
    if (clip) {
        // The clip rectangle is in the logical coordinates of dc, or in screen coordinates without
        // one, as shift is then zero.
        const RECT screenClip = Moved(*clip, shift.x, shift.y);
        IntersectRect(&limit, &limit, &screenClip);
    }
    for (HMONITOR monitor : AllMonitors()) {
        MONITORINFO info;
        GetMonitorInfo(monitor, &info);
        RECT meeting;
        if (!IntersectRect(&meeting, &info.rcMonitor, &limit)) {
            continue;
        }
        // Handed to the callback in the coordinates of dc: with a shift of 210, a monitor part at
        // 210..1920 is reported as 0..1710.
        meeting = Moved(meeting, -shift.x, -shift.y);
        // Runs with no lock held here, so the callback may use windows and contexts. A zero answer
        // ends the walk and makes the whole call return FALSE.
        if (!callback(monitor, dc, &meeting, data)) {
            return FALSE;
        }
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

void detail::ShowDrawn(HWND root, const RECT& rect)
{
    // Takes rect in the coordinates of the top-level surface. An empty one, from a context nothing
    // was drawn with, costs the display no work.
    if (IsRectEmpty(&rect)) {
        return;
    }
    if (Window* window = FindWindowRecord(root); window && IsOnScreen(*window)) {
        // The damage has to be reported before Present. A window that isn't on the screen is
        // skipped, though its surface keeps the drawing.
        Display().SurfaceDamaged(root, rect);
        Display().Present(root);
    }
}

bool detail::ReadWindowSurface(HWND hwnd, const std::function<void(const Surface&)>& read)
{
    auto lock = LockSystem();
    // Surfaces are stored under top-level windows and made on first use, so a child, or a window
    // never drawn on, gives false.
    auto it = System().surfaces.find(hwnd);
    if (it == System().surfaces.end()) {
        return false;
    }
    auto gdi = LockGdi();
    // Called with both locks held so that the pixels can't change or go away meanwhile. The
    // callback should be brief and must not keep the reference.
    read(*it->second);
    return true;
}

}  // namespace win

/*
 * Holds the state the bar code shares across the process: system version flags, display colour
 * depth, two drawing and sound switches, the hatch brush and the controller objects.
 * InitializeBarUnit fills it and FinalizeBarUnit tears it down; the accessors between them read
 * one static record. The canvas, the design controller and the item class registry are created on
 * first request, while the other objects exist only between those two calls. Once finalizing
 * begins, nothing is created on demand, so callers must expect null.
 */
#include "bars/model/uxBarUnit.h"

#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/manager/uxBarSystemController.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "platform/win/Paint.h"

#include <memory>
#include <utility>

namespace bars {
namespace {

constexpr win::DWORD kPlatformWindows = 1;  // the 9x family

// The defaults are also the values that hold when the version query fails: every version flag
// false, both switches on.
struct BarUnitState {
    bool finalized = false;
    bool win9x = false;
    bool win95 = false;
    bool newMenuInfo = false;
    int colorDepth = 0;
    bool grayScaleGlyphs = true;
    bool menuSounds = true;
    win::HBRUSH disabledPatternBrush = nullptr;
    std::unique_ptr<TuxBarSystemController> systemController;
    std::unique_ptr<TuxBarItemList> itemClassRegistry;
    std::unique_ptr<TuxBarFadingList> fadingList;
    std::unique_ptr<TuxBarCanvas> canvas;
    std::unique_ptr<TuxBarNavigationController> navigationController;
    std::unique_ptr<TuxBarDesignController> designController;
};

BarUnitState state;

void ReadVersionFlags()
{
    win::OSVERSIONINFO info;
    if (!win::GetVersionEx(&info)) {
        return;
    }
    // Version 4.0 of the 9x family sets win95 but not newMenuInfo; 4.10 does the reverse. On the
    // NT family, 5.1 sets newMenuInfo and 4.0 leaves it false.
    state.win9x = info.dwPlatformId == kPlatformWindows;
    state.win95 = state.win9x && info.dwMinorVersion == 0;
    state.newMenuInfo = (state.win9x && info.dwMinorVersion > 0)
                        || (info.dwPlatformId == win::VER_PLATFORM_WIN32_NT && info.dwMajorVersion == 5);
}

void ReadColorDepth()
{
    win::HDC screen = win::GetDC(nullptr);
    state.colorDepth = win::GetDeviceCaps(screen, win::BITSPIXEL);
    // A screen DC from GetDC is shared and must be released, not deleted.
    win::ReleaseDC(nullptr, screen);
}

void LoadCursors()
{
    gui::TScreen* screen = gui::Screen();
    if (!screen) {
        return;
    }
    const std::pair<int, const char*> cursors[] = {
        {cruxBarDrag, "UXBARDRAGCURSOR"},
        {cruxBarDragCopy, "UXBARDRAGCOPYCURSOR"},
        {cruxBarDragNoDrop, "UXBARDRAGNODROPCURSOR"},
        {cruxBarEditSizing, "UXBAREDITSIZINGCURSOR"},
    };
    for (const auto& [slot, name] : cursors) {
        // The null module handle means the process's executable, so the cursor resources have to
        // be linked into it under these names.
        screen->SetCursors(slot, win::LoadCursor(win::GetModuleHandle(nullptr), name));
    }
}

void DeleteDisabledPatternBrush()
{
    // Clears the field as well, so a rebuild or a second call finds no stale handle.
    uxBarFreeGdiObject(state.disabledPatternBrush);
}

}  // namespace

bool uxBarIsWin9x() { return state.win9x; }
bool uxBarIsWin95() { return state.win95; }
bool uxBarHasNewMenuInfo() { return state.newMenuInfo; }
bool uxBarUnitFinalized() { return state.finalized; }
int uxBarDisplayColorDepth() { return state.colorDepth; }

void uxBarRefreshDisplayColorDepth() { ReadColorDepth(); }
bool uxBarGrayScaleGlyphs() { return state.grayScaleGlyphs; }
void uxBarSetGrayScaleGlyphs(bool on) { state.grayScaleGlyphs = on; }
bool uxBarMenuSounds() { return state.menuSounds; }
void uxBarSetMenuSounds(bool on) { state.menuSounds = on; }
win::HBRUSH uxBarDisabledPatternBrush() { return state.disabledPatternBrush; }
TuxBarSystemController* uxBarSystemControllerInstance() { return state.systemController.get(); }

TuxBarCanvas* uxBarCanvasInstance()
{
    // The object is stored only after its constructor returns, so that constructor must not call
    // this accessor. After finalizing, the answer is whatever still exists, and null once it is
    // gone.
    if (!state.canvas && !state.finalized) {
        state.canvas = std::make_unique<TuxBarCanvas>();
    }
    return state.canvas.get();
}

TuxBarDesignController* uxBarDesignControllerInstance()
{
    if (!state.designController && !state.finalized) {
        state.designController = std::make_unique<TuxBarDesignController>();
    }
    return state.designController.get();
}

// Never creates: null before InitializeBarUnit and after FinalizeBarUnit.
TuxBarNavigationController* uxBarNavigationControllerInstance() { return state.navigationController.get(); }

TuxBarItemList* uxBarItemClassRegistry()
{
    if (!state.itemClassRegistry && !state.finalized) {
        state.itemClassRegistry = std::make_unique<TuxBarItemList>();
    }
    return state.itemClassRegistry.get();
}

TuxBarFadingList* uxBarFadingList() { return state.fadingList.get(); }

// The system colours are baked into the brush, so it has to be rebuilt when they change. The old
// handle is deleted first; callers should fetch the brush again rather than keep it.
void uxBarRebuildDisabledPatternBrush()
{
    DeleteDisabledPatternBrush();
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    win::HBITMAP pattern = win::CreateBitmap(8, 8, 1, 32, nullptr);
    win::HGDIOBJ previous = win::SelectObject(dc, pattern);
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    const win::COLORREF highlight = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // A one-pixel checkerboard: (0,0) and (1,1) take the face colour, (1,0) and (0,1) the
            // highlight. The even size lets the tiles join without a seam.
            win::SetPixel(dc, x, y, (x % 2) == (y % 2) ? face : highlight);
        }
    }
    // The bitmap must be out of the DC before a brush is made from it and before it can be
    // deleted.
    win::SelectObject(dc, previous);
    win::DeleteDC(dc);
    state.disabledPatternBrush = win::CreatePatternBrush(pattern);
    // The brush keeps its own copy of the pattern.
    win::DeleteObject(pattern);
}

namespace detail {

void InitializeBarUnit()
{
    // Also clears the finalized flag, so on-demand creation works again after an earlier shutdown,
    // and puts both switches back on.
    state = BarUnitState{};
    ReadVersionFlags();
    ReadColorDepth();
    uxBarRebuildDisabledPatternBrush();
    state.navigationController = std::make_unique<TuxBarNavigationController>();
    state.systemController = std::make_unique<TuxBarSystemController>();
    state.fadingList = std::make_unique<TuxBarFadingList>();
    LoadCursors();
}

void FinalizeBarUnit()
{
    // Set before anything is freed, so a destructor that asks for an on-demand object cannot bring
    // it back to life.
    state.finalized = true;
    state.systemController.reset();
    state.navigationController.reset();
    state.itemClassRegistry.reset();
    state.fadingList.reset();
    state.designController.reset();
    // Freed after the controllers and lists, so an existing canvas is still there while their
    // destructors run.
    state.canvas.reset();
    DeleteDisabledPatternBrush();
}


// Overrides the measured depth until the next refresh or initialization reads the screen again.
void SetDisplayColorDepth(int bitsPerPixel) { state.colorDepth = bitsPerPixel; }

}  // namespace detail
}  // namespace bars

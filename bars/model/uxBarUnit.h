#pragma once
// The bar unit's process-wide state: what the system reports about itself, the switches every bar
// reads, and the drawing objects shared by all bars. Filled by bars::initialize(), emptied by
// bars::finalize(); after that the lazily made objects are never made again.

#include "platform/wintypes/GdiTypes.h"

namespace bars {

class TuxBarSystemController;

// Versions of the system the menus adapt to (this system reports NT 5.1: no 9x, the new menu record).
bool uxBarIsWin9x();
bool uxBarIsWin95();
bool uxBarHasNewMenuInfo();

// True from bars::finalize() on: singletons asked for afterwards answer null.
bool uxBarUnitFinalized();

// The screen's cursor slots of the bars' own cursors, loaded at start-up.
constexpr int cruxBarDrag = 1041;
constexpr int cruxBarDragCopy = 1042;
constexpr int cruxBarDragNoDrop = 1043;
constexpr int cruxBarEditSizing = 1044;

// Bits per pixel of the display, read at start-up and again when the system colours change.
int uxBarDisplayColorDepth();
void uxBarRefreshDisplayColorDepth();

// The switches of the unit, both on at start-up.
bool uxBarGrayScaleGlyphs();
void uxBarSetGrayScaleGlyphs(bool on);
bool uxBarMenuSounds();
void uxBarSetMenuSounds(bool on);

// An 8 x 8 checker of button face and button highlight, for disabled and pressed backgrounds. Owned by
// the unit; rebuilt when the system colours change.
win::HBRUSH uxBarDisabledPatternBrush();
void uxBarRebuildDisabledPatternBrush();

// The unit's message window, from start-up to shut-down.
TuxBarSystemController* uxBarSystemControllerInstance();

namespace detail {
void InitializeBarUnit();
void FinalizeBarUnit();
// Stands for a display of another depth until the next refresh (the system offers only 32 bits).
void SetDisplayColorDepth(int bitsPerPixel);
}  // namespace detail

}  // namespace bars

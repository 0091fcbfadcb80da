#pragma once
// The part, state and size numbers of the visual-style classes the bars draw with, as the platform's
// visual-styles library numbers them, and the drawing of a part.

#include "controls/painters/uxTheme.h"
#include "platform/wintypes/GdiTypes.h"

namespace bars {

// "toolbar"
constexpr int TP_BUTTON = 1;
constexpr int TP_SPLITBUTTON = 3;
constexpr int TP_SPLITBUTTONDROPDOWN = 4;
constexpr int TP_SEPARATOR = 5;
constexpr int TP_SEPARATORVERT = 6;
constexpr int TS_NORMAL = 1;
constexpr int TS_HOT = 2;
constexpr int TS_PRESSED = 3;
constexpr int TS_DISABLED = 4;
constexpr int TS_CHECKED = 5;
// "window"
constexpr int WP_SMALLCLOSEBUTTON = 19;
constexpr int WP_MDIMINBUTTON = 16;
constexpr int WP_MDICLOSEBUTTON = 20;
constexpr int WP_MDIRESTOREBUTTON = 22;
// "rebar"
constexpr int RP_GRIPPER = 1;
constexpr int RP_GRIPPERVERT = 2;
// "status"
constexpr int SP_GRIPPER = 3;
// "spin"
constexpr int SPNP_UP = 1;
constexpr int SPNP_DOWN = 2;
// "progress"
constexpr int PP_BAR = 1;
constexpr int PP_BARVERT = 2;
constexpr int PP_CHUNK = 3;
constexpr int PP_CHUNKVERT = 4;
// "combobox" and "edit"
constexpr int CP_DROPDOWNBUTTON = 1;
constexpr int EP_EDITTEXT = 1;

// Part sizes: the true size of a part.
constexpr int TS_TRUE = 1;
// The fill colour property.
constexpr int TMT_FILLCOLOR = 3802;

// Draws a part of a themed class; nothing when the style has no such class or the rectangle is empty.
void uxBarDrawThemePart(controls::TuxThemedObjectType type, win::HDC dc, int part, int state, const win::RECT& rect);

}  // namespace bars

#pragma once
// The entries of the Office 2003 colour set the bars and the customising list paint with, by what they
// paint.

#include "controls/uxOffice11Colors.h"

namespace bars {

enum Office11Entry {
    oeDockGradientStart = 0, oeDockGradientEnd = 1,
    oeBarGradientStart = 2, oeBarGradientEnd = 3, oeSeparatorLight = 13, oeFloatingInner = 17,
    oeMenuBandStart = 24, oeMenuBandEnd = 25, oeNonRecentBandStart = 28, oeNonRecentBandEnd = 29,
    oeSelectionFrame = 32, oeCaptionButtonHot = 33, oeCaptionButtonPressed = 34, oeDownSelectedStart = 35,
    oeDownSelectedEnd = 36, oeDetachCaption = 40, oeFloatingFrame = 16, oeCaptionText = 20, oeMarkGlyphHot = 21,
    oeMarkGlyphPressed = 22, oeMenu = 23, oeMenuFrame = 30, oeSelection = 31, oeDown = 38, oeDownSelected = 39,
    oeBar = 40, oeText = 41, oeDisabledText = 42, oeDateTitle = 43, oeInPlaceLine = 44, oeSelectedText = 45,
    oeSeparatorDark = 12,
    // The customising list's background: the light end of the bars' gradient.
    oeListBack = oeBarGradientEnd,
    // The frame of a drop-down button's arrow part in the customising list.
    oePartFrame = oeSeparatorDark
};

inline gui::TColor Office11(Office11Entry entry) { return controls::uxOffice11Color(entry); }
inline win::HBRUSH Office11Brush(Office11Entry entry) { return controls::uxOffice11Brush(entry); }

}  // namespace bars

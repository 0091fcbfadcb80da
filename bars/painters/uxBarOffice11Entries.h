#pragma once
// The entries of the Office 2003 colour set the bars and the customising list paint with, by what they
// paint, and the looks of the toolbar's mark in its three states.

#include "controls/painters/uxOffice11Colors.h"

namespace bars {

enum Office11Entry {
    oeDockGradientStart = 0,
    oeDockGradientEnd = 1,
    oeBarGradientStart = 2,
    oeBarGradientEnd = 3,
    oeMarkGradientStart = 4,
    oeMarkGradientEnd = 5,
    oeBarShadow = 6,
    oeBarCorner = 7,
    oeMarkCorner = 8,
    oeSeparatorDark = 12,
    oeSeparatorLight = 13,
    oeMarkGlyphDark = 14,
    oeMarkGlyphLight = 15,
    oeFloatingFrame = 16,
    oeFloatingInner = 17,
    oeCaptionText = 20,
    oeMarkGlyphHot = 21,
    oeMarkGlyphPressed = 22,
    oeMenu = 23,
    oeMenuBandStart = 24,
    oeMenuBandEnd = 25,
    oeNonRecentBandStart = 28,
    oeNonRecentBandEnd = 29,
    oeMenuFrame = 30,
    oeSelection = 31,
    oeSelectionFrame = 32,
    oeCaptionButtonHot = 33,
    oeCaptionButtonPressed = 34,
    oeDownSelectedStart = 35,
    oeDownSelectedEnd = 36,
    oeDown = 38,
    oeDownSelected = 39,
    // The bar's brush, in the light end colour of the bar's gradient.
    oeBar = 40,
    oeText = 41,
    oeDisabledText = 42,
    oeDateTitle = 43,
    oeInPlaceLine = 44,
    oeSelectedText = 45,
    // A detach caption is a strip of the bar: it takes the bar's brush.
    oeDetachCaption = oeBar,
    // The customising list's background: the light end of the bars' gradient.
    oeListBack = oeBarGradientEnd,
    // The frame of a drop-down button's arrow part in the customising list.
    oePartFrame = oeSeparatorDark
};

inline gui::TColor Office11(Office11Entry entry) { return controls::uxOffice11Color(entry); }
inline win::HBRUSH Office11Brush(Office11Entry entry) { return controls::uxOffice11Brush(entry); }

// The ends of the mark's gradient and the colour its outer corners blend with the dock.
struct Office11MarkColors {
    gui::TColor start;
    gui::TColor end;
    gui::TColor corner;
};
// At rest the set's mark entries. Hot and pressed, a colour scheme gives the mark the gradients of a hot and
// a pressed button; without one it is one blend of the system colours that the set does not keep, its
// corner included.
Office11MarkColors Office11MarkNormal();
Office11MarkColors Office11MarkHot();
Office11MarkColors Office11MarkPressed();

}  // namespace bars

#pragma once
// How one check box is drawn, shared by the check box editor and any control that shows check boxes:
// a user glyph strip, a look-and-feel painter, the theme's check-box part, or the classic box (a frame
// control, or a flat frame with the check mark drawn from the process-wide check-mark bitmap).

#include "editors/clEditStyles.h"

#include "controls/clGraphics.h"
#include "controls/clLookAndFeelPainters.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/wintypes/GdiTypes.h"

#include <cstdint>

namespace editors {

enum TclCheckBoxState : std::uint8_t { cbsUnchecked, cbsChecked, cbsGrayed };
enum TclCheckBoxNullValueShowingStyle : std::uint8_t { nssUnchecked, nssInactive, nssGrayedChecked };

// The box's own state under the mouse and the keyboard.
using TclCheckBoxCheckState = std::uint8_t;
enum : TclCheckBoxCheckState { cbcsNormal, cbcsHot, cbcsPressed, cbcsDisabled };

struct TclCheckImageParams {
    TclCheckBoxState state = cbsUnchecked;
    TclCheckBoxNullValueShowingStyle nullStyle = nssGrayedChecked;
    // Null: no painter, the classic or the theme's box.
    controls::TclCustomLookAndFeelPainterClass painter = nullptr;
    bool focused = false;
    bool designing = false;
    bool isBackgroundOpaque = true;
    gui::TColor backgroundColor = gui::clWindow;
    gui::TColor borderColor = gui::clBtnShadow;
    bool nativeStyle = false;
    TclEditBorderStyle borderStyle = ebs3D;
    int glyphCount = 0;
    gui::TBitmap* glyph = nullptr;
    TclCheckBoxCheckState checkState = cbcsNormal;
};

// Draws one check box in rect (the box rectangle).
void PaintCheckImage(controls::TclCanvas& canvas, const win::RECT& rect, const TclCheckImageParams& params);
// The size of one box of the look: one image of a glyph strip, the painter's box, the theme's or the
// classic one.
void CheckImageSize(controls::TclCanvas& canvas, bool nativeStyle, gui::TBitmap* glyph, win::SIZE& size,
                    controls::TclCustomLookAndFeelPainterClass painter, int glyphCount);
// The image of a glyph strip for a state: groups of three (unchecked, checked, grayed) or two, the
// pressed group after the normal one. Never at or beyond a positive glyphCount.
int CheckImageIndex(TclCheckBoxState state, TclCheckBoxCheckState checkState, bool supportsGrayed, int glyphCount);
// The room between the box rectangle and the drawn frame of the border style.
int CheckImageInset(TclEditBorderStyle borderStyle, bool nativeStyle, bool hasGlyph,
                    controls::TclCustomLookAndFeelPainterClass painter);
// Whether a glyph strip of that count is drawn instead of the look's box.
bool HasCheckGlyph(gui::TBitmap* glyph, int glyphCount);

// The process-wide check mark: black on white, of the classic box's size; null before start-up.
win::HBITMAP CheckMarkBitmap();

namespace detail {
void InitializeCheckBoxPainting();
void FinalizeCheckBoxPainting();
}  // namespace detail

}  // namespace editors

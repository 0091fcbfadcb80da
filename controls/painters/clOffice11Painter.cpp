/*
 * Draws parts of controls from the scheme's colour functions and leaves the rest to the UltraFlat
 * base or the themed painter. A header section goes through PaintHeaderCellEx to the base and is
 * inverted afterwards if pressed. The header colour getters near the end feed the cell fill, the
 * frame and the sort mark alike, which keeps their tones in step. Order matters in several
 * methods, because later steps paint over earlier ones or read pixels back from the canvas.
 * Rectangles are half-open: the last column is right - 1 and the last row bottom - 1.
 */
#include "controls/clGeometry.h"
#include "controls/graphics/clParentPainting.h"
#include "controls/lookandfeel/clPainterDrawing.h"
#include "controls/painters/clOffice11Painter.h"
#include "controls/painters/clThemedPainter.h"
#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/core/WinControl.h"

// The Office 2003 painter: its scheme's colours, and its drawing: soft header gradients, scheme colours on buttons and frames, and a
// bitmap expand glyph. Scroll bars and navigator buttons are the themed painter's, which draws as the
// Standard painter while no theme is open.

namespace controls {

namespace {

// The final false goes with a blend that runs from the top colour down to the bottom one. It draws
// on the raw device context, not through a canvas method.
void FillGradient(TclCanvas& canvas, const win::RECT& rect, gui::TColor top, gui::TColor bottom)
{
    uxFillRectGradient(canvas.GetDCHandle(), rect, top, bottom, false);
}

// Returns what has been drawn so far, so the caller must have painted the background first. The
// point has to lie inside the clipping region, because outside it GetPixel gives CLR_INVALID and
// not a colour.
gui::TColor PixelAt(TclCanvas& canvas, int x, int y)
{
    return gui::TColor(win::GetPixel(canvas.GetDCHandle(), x, y));
}

}  // namespace

// Paints in three layers: background, text, and for a hot cell a bar on top. The unnamed colour
// parameter is ignored, since the fill comes from the scheme.
void TclOffice11LookAndFeelPainter::PaintCellContent(TclCanvas& canvas, const win::RECT& bounds,
                                                     const win::RECT& textRect, TclButtonState state,
                                                     TclHorzAlignment horz, TclVertAlignment vert, bool multiLine,
                                                     bool endEllipsis, std::string_view text, gui::TFont* font,
                                                     gui::TColor textColor, gui::TColor,
                                                     const TclCustomDrawBackground& onDrawBackground,
                                                     bool plain) const
{
    const bool hot = state == cxbsHot;
    // The callback is tested before it is called, so an empty one leads to the standard fill. A
    // callback that returns true has drawn the background itself; the text and the hot bar still
    // follow.
    if (!onDrawBackground || !onDrawBackground(&canvas, bounds)) {
        // For a hot cell both ends get the same colour, so the gradient below turns into a flat
        // fill without a branch of its own.
        const gui::TColor top = hot ? uxOffice11Face22Color() : HeaderFaceColor();
        const gui::TColor bottom = hot ? uxOffice11Face22Color() : HeaderDarkColor();
        if (plain) {
            canvas.FillRectColor(bounds, top);
        } else {
            // The flat fill and the gradient overlap by one row, so no gap can open between them.
            // With top 0 and bottom 20 the fill covers rows 0 to 16 and the gradient rows 16 to
            // 19, winning on row 16. The gradient stays inside bounds when the cell is at least 4
            // rows high.
            canvas.FillRectColor(win::RECT{bounds.left, bounds.top, bounds.right, bounds.bottom - 3}, top);
            FillGradient(canvas, win::RECT{bounds.left, bounds.bottom - 4, bounds.right, bounds.bottom}, top, bottom);
        }
    }
    PaintCellText(canvas, textRect, horz, vert, multiLine, endEllipsis, text, font, textColor);
    // The bar is three rows high and reaches one pixel past the cell to the left and below. For
    // left 10, right 110 and bottom 20 it covers columns 9 to 109 and rows 18 to 20. When the cell
    // stops being hot, the repaint has to include that extra row and column. It comes last so that
    // background and text cannot cover it.
    if (hot)
        FillGradient(canvas, win::RECT{bounds.left - 1, bounds.bottom - 2, bounds.right, bounds.bottom + 1},
                     uxOffice11HotColor(), uxOffice11HotEndColor());
}

void TclOffice11LookAndFeelPainter::PaintSchedulerNavButton(TclCanvas& canvas, const win::RECT& rect,
                                                            const win::RECT& arrowRect, bool isNext,
                                                            TclButtonState state) const
{
    // Default and disabled buttons take the plain face here. ButtonFaceColor differs for disabled,
    // where it returns clBtnFace, so calling it instead would change the look.
    const gui::TColor fill = state == cxbsHot       ? uxOffice11HotColor()
                             : state == cxbsPressed ? uxOffice11PressedColor()
                                                    : uxOffice11FaceColor();
    canvas.FillRectColor(rect, fill);
    // One side stays open: the next button has no right line, the other button no left line. The |
    // operators bind tighter than the conditional, so each branch is a complete mask.
    const int sides = isNext ? clSideLeft | clSideTop | clSideBottom : clSideTop | clSideRight | clSideBottom;
    canvas.DrawFrameSides(rect, uxOffice11FrameColor(), false, sides);
    // ButtonGlyphColor ignores its second argument in this painter, so clDefault merely fills the
    // place.
    PaintSchedulerNavArrow(canvas, arrowRect, isNext, ButtonGlyphColor(state, gui::clDefault));
}

void TclOffice11LookAndFeelPainter::PaintBorder(TclCanvas& canvas, const win::RECT& rect) const
{
    canvas.DrawFrameSides(rect, uxOffice11BorderColor());
}

void TclOffice11LookAndFeelPainter::PaintButtonFrame(TclCanvas& canvas, const win::RECT& rect,
                                                     TclButtonState state) const
{
    switch (state) {
    // The qualified name calls the base version directly; an unqualified call would come back to
    // this override and never end.
    case cxbsDefault: return TclUltraFlatLookAndFeelPainter::PaintButtonFrame(canvas, rect, state);
    case cxbsNormal: return canvas.DrawFrameSides(rect, gui::clBtnText);
    case cxbsDisabled: return canvas.DrawFrameSides(rect, uxOffice11DisabledTextColor());
    // Hot and pressed buttons share this branch and so have the same frame; their fills tell them
    // apart.
    default: return canvas.DrawFrameSides(rect, uxOffice11SelectedBorderColor());
    }
}

void TclOffice11LookAndFeelPainter::PaintExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                                      gui::TColor) const
{
    // The bitmap is not freed here, so it stays with the function that supplies it. Without a
    // bitmap nothing is drawn and the canvas keeps its background. The colour parameter is
    // ignored.
    gui::TBitmap* glyph = uxOffice11ExpandButtonBitmap(expanded);
    if (!glyph)
        return;
    // The glyph's corners are rounded: blend them into what lies behind the box.
    gui::TCanvas* pixels = glyph->Canvas();
    // Both samples must be taken before DrawGraphic covers these pixels. The right and bottom
    // edges are exclusive, hence the - 1.
    const gui::TColor topLeft = PixelAt(canvas, rect.left, rect.top);
    const gui::TColor bottomRight = PixelAt(canvas, rect.right - 1, rect.bottom - 1);
    const gui::TColor first = uxOffice11MixColors(uxOffice11ExpandButtonColor1, topLeft, 25);
    const gui::TColor second = uxOffice11MixColors(uxOffice11ExpandButtonColor2, bottomRight, 25);
    // The corners are written into the bitmap itself and set again on every draw, because the
    // background may differ from the last time. Indexes 0 and 10 assume a glyph of 11 by 11
    // pixels. The top left corner has its own blend; the other three share the one made from the
    // bottom right sample.
    pixels->SetPixels(0, 0, first);
    pixels->SetPixels(10, 10, second);
    pixels->SetPixels(0, 10, second);
    pixels->SetPixels(10, 0, second);
    // Drawn from the top left corner with no target size passed, so a larger rect does not ask for
    // a larger glyph.
    canvas.DrawGraphic(rect.left, rect.top, glyph);
}

void TclOffice11LookAndFeelPainter::PaintSmallExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                                           gui::TColor, gui::TColor) const
{
    // The small button uses the same glyph as the normal one, and both colour arguments are
    // dropped.
    PaintExpandButton(canvas, rect, expanded, gui::clDefault);
}

void TclOffice11LookAndFeelPainter::PaintHeaderCellEx(TclCanvas& canvas, const win::RECT& bounds,
                                                      const win::RECT& textRect, TclBorders neighbours,
                                                      TclBorders borders, TclButtonState state,
                                                      TclHorzAlignment horz, TclVertAlignment vert, bool multiLine,
                                                      bool endEllipsis, std::string_view text, gui::TFont* font,
                                                      gui::TColor textColor, gui::TColor backColor,
                                                      const TclCustomDrawBackground&, bool lastItem, bool) const
{
    // Hands the base an empty callback in place of the caller's and false for the last flag, so
    // neither can alter the header here; lastItem passes through unchanged. Virtual methods that
    // the base calls still resolve to this painter's overrides.
    TclUltraFlatLookAndFeelPainter::PaintHeaderCellEx(canvas, bounds, textRect, neighbours, borders, state, horz,
                                                      vert, multiLine, endEllipsis, text, font, textColor, backColor,
                                                      TclCustomDrawBackground(), lastItem, false);
}

// The borders mask decides which sides are drawn, and neighbours decides how a vertical side ends:
// full height at the outside, shortened and faded between two cells. Horizontal lines come first,
// so the vertical sides can replace corner pixels.
void TclOffice11LookAndFeelPainter::PaintHeaderFrame(TclCanvas& canvas, const win::RECT& r, TclBorders neighbours,
                                                     TclBorders borders) const
{
    const gui::TColor face = HeaderFaceColor();
    const gui::TColor dark = HeaderDarkColor();
    const gui::TColor line = HeaderLineColor();
    const gui::TColor light = HeaderLightLineColor();
    // Draws rows top to bottom - 1, and nothing when the cell is too low to leave a row between
    // the end pixels.
    const auto column = [&](int x, int top, int bottom, gui::TColor color) {
        if (top < bottom)
            canvas.FillRectColor(win::RECT{x, top, x + 1, bottom}, color);
    };
    if (borders & clSideTop)
        canvas.FillRectColor(win::RECT{r.left, r.top, r.right, r.top + 1}, face);
    if (borders & clSideBottom)
        canvas.FillRectColor(win::RECT{r.left, r.bottom - 1, r.right, r.bottom}, line);
    if (borders & clSideLeft) {
        canvas.SetPixelColor(r.left, r.top + 1, face);
        // With rows 0 to 19, the left side beside a neighbour ends up as face on row 1, light on
        // rows 2 to 16, the mix on row 17 and dark on row 18. The column is drawn last and wins
        // where it overlaps the single pixels.
        if (neighbours & clSideLeft) {
            canvas.SetPixelColor(r.left, r.top + 2, face);
            canvas.SetPixelColor(r.left, r.bottom - 3, uxOffice11MixColors(face, dark, 25));
            canvas.SetPixelColor(r.left, r.bottom - 2, dark);
            column(r.left, r.top + 2, r.bottom - 3, light);
        } else {
            canvas.SetPixelColor(r.left, r.bottom - 2, dark);
            column(r.left, r.top + 1, r.bottom - 2, light);
        }
    }
    if (borders & clSideRight) {
        const int x = r.right - 1;
        // Mirrors the left side but uses the line colour, so the right edge of one cell and the
        // left edge of the next form a dark and light pair. The pixels at both ends take the
        // background tones, which makes the separator stop short of the cell's edges.
        if (neighbours & clSideRight) {
            canvas.SetPixelColor(x, r.top + 1, face);
            canvas.SetPixelColor(x, r.top + 2, face);
            canvas.SetPixelColor(x, r.bottom - 3, uxOffice11MixColors(face, dark, 25));
            canvas.SetPixelColor(x, r.bottom - 2, dark);
            column(x, r.top + 2, r.bottom - 3, line);
        } else {
            // Has to follow the top line, because it replaces that line's last pixel with a tone
            // between face and line and so softens the outer corner.
            canvas.SetPixelColor(x, r.top, uxOffice11MixColors(face, line, 50));
            canvas.SetPixelColor(x, r.bottom - 2, uxOffice11MixColors(dark, line, 50));
            column(x, r.top + 1, r.bottom - 2, line);
        }
    }
}

void TclOffice11LookAndFeelPainter::PaintHeaderSection(TclCanvas& canvas, const win::RECT& rect,
                                                       const win::RECT& textRect, TclBorders neighbours,
                                                       TclBorders borders, TclButtonState state,
                                                       TclHorzAlignment horz, TclVertAlignment vert, bool multiLine,
                                                       bool endEllipsis, std::string_view text, gui::TFont* font,
                                                       gui::TColor textColor, gui::TColor backColor) const
{
    PaintHeaderCellEx(canvas, rect, textRect, neighbours, borders, state, horz, vert, multiLine, endEllipsis, text,
                      font, textColor, backColor, TclCustomDrawBackground(), false, false);
    // Comes after the cell is complete, so that face, frame and text are all on the canvas when
    // the area is inverted.
    if (state == cxbsPressed)
        InvertHeaderArea(canvas, rect);
}

void TclOffice11LookAndFeelPainter::PaintSortMark(TclCanvas& canvas, const win::RECT& rect, bool ascending) const
{
    win::POINT extent{};
    // A virtual call, so the triangle follows whatever extent the actual painter reports; the
    // point starts at zero and is filled here.
    SortMarkExtent(extent);
    PaintSortTriangle(canvas, rect, ascending, HeaderLightLineColor(), HeaderLineColor(), extent);
}

void TclOffice11LookAndFeelPainter::PaintScrollBarPart(TclCanvas& canvas, bool horizontal, const win::RECT& rect,
                                                       TclScrollBarPart part, TclButtonState state) const
{
    // The themed painter's own instance does the work, so overrides and colours of this class do
    // not affect scroll bars.
    TclWinXPLookAndFeelPainter::Class()->PaintScrollBarPart(canvas, horizontal, rect, part, state);
}

void TclOffice11LookAndFeelPainter::PaintSizeGripBox(TclCanvas& canvas, const win::RECT& rect,
                                                     gui::TColor backColor) const
{
    // The background must go first, since the grip is drawn over it.
    canvas.FillRectColor(rect, backColor);
    uxOffice11DrawSizeGrip(canvas.GetDCHandle(), rect);
}

void TclOffice11LookAndFeelPainter::PaintArrowHeader(TclCanvas& canvas, const win::RECT& rect, std::string_view text,
                                                     TclBorders, const TclViewParams& params, int arrows,
                                                     int arrowInset,
                                                     const TclCustomDrawBackground& onDrawBackground) const
{
    // Negative amounts shrink the rectangle: 0, 0, 20, 16 becomes 1, 1, 19, 15. The callback or
    // the fill covers only this inner part, and the ring of one pixel around it is left as it was.
    // The neighbours parameter is unused because no frame is drawn here.
    const win::RECT inner = clRectExpand(rect, -1, -1);
    if (!onDrawBackground || !onDrawBackground(&canvas, inner))
        canvas.FillWithFrame(inner, TclBackground{params.Bitmap, params.Color}, false, 0, gui::clDefault, 0);
    // Text and arrows get the full rectangle. The inset is equal on all sides, so the centre is
    // the same as that of the inner part.
    PaintCellText(canvas, rect, clhaCenter, clvaCenter, false, false, text, params.Font, params.TextColor);
    PaintHeaderArrows(canvas, rect, gui::clWindowText, arrowInset, arrows);
}

void TclOffice11LookAndFeelPainter::PaintAuxFrame(TclCanvas& canvas, const win::RECT& rect) const
{
    canvas.DrawFrameSides(rect, ThinFrameColor());
}

void TclOffice11LookAndFeelPainter::PaintNavigatorToolButton(TclCanvas& canvas, const win::RECT& rect,
                                                             TclButtonState state) const
{
    TclWinXPLookAndFeelPainter::Class()->PaintNavigatorToolButton(canvas, rect, state);
}

void TclOffice11LookAndFeelPainter::PaintPanelBackground(TclCanvas& canvas, gui::TWinControl* control,
                                                         const win::RECT& rect, gui::TColor color,
                                                         gui::TColor color2) const
{
    // clDefault means that no colour was given. If the first is clDefault, the parent's background
    // shows even when color2 is set; with the first alone the fill is flat; with both it is a
    // gradient. The control is used in the first case only.
    if (color == gui::clDefault)
        clPaintParentBackground(control, canvas, rect);
    else if (color2 == gui::clDefault)
        canvas.FillRectColor(rect, color);
    else
        FillGradient(canvas, rect, color, color2);
}

// Colours

gui::TColor TclOffice11LookAndFeelPainter::ButtonStateFrameColor(TclButtonState state) const
{
    // Every state but normal gets the selected border, disabled and default included, whereas
    // PaintButtonFrame treats those two separately.
    return state == cxbsNormal ? HeaderLineColor() : uxOffice11SelectedBorderColor();
}


gui::TColor TclOffice11LookAndFeelPainter::ButtonFaceColor(TclButtonState state) const
{
    // Normal and default share the last branch. A disabled button takes the system's button face
    // and not a scheme colour.
    switch (state) {
    case cxbsHot: return uxOffice11HotColor();
    case cxbsPressed: return uxOffice11PressedColor();
    case cxbsDisabled: return gui::clBtnFace;
    default: return uxOffice11FaceColor();
    }
}


gui::TColor TclOffice11LookAndFeelPainter::ButtonGlyphColor(TclButtonState state, gui::TColor) const
{
    // Must come before the general return, which would give a pressed button the ordinary text
    // colour. The caller's default colour is ignored in all cases.
    if (state == cxbsPressed && uxOffice11CurrentScheme() == 0)
        return gui::clHighlightText;
    return state == cxbsDisabled ? uxOffice11DisabledTextColor() : uxOffice11TextColor();
}


gui::TColor TclOffice11LookAndFeelPainter::CheckBoxFillColor(TclButtonState state) const
{
    // These three states reuse the button fills, so a check box and a button match; normal and
    // default boxes stay window-coloured.
    if (state == cxbsHot || state == cxbsPressed || state == cxbsDisabled)
        return ButtonFaceColor(state);
    return gui::clWindow;
}

gui::TColor TclOffice11LookAndFeelPainter::FilterPanelBackColor() const { return uxOffice11ShadowColor(); }
gui::TColor TclOffice11LookAndFeelPainter::FilterPanelFontColor() const { return uxOffice11HighlightColor(); }
// AltFaceColor, FaceColorE and the normal button face return the same scheme colour, so a change
// to it moves them together.
gui::TColor TclOffice11LookAndFeelPainter::FaceColorA() const { return uxOffice11FaceColor(); }
gui::TColor TclOffice11LookAndFeelPainter::ShadowColorA() const { return uxOffice11GridLineColor(); }
gui::TColor TclOffice11LookAndFeelPainter::GroupPanelFontColor() const { return uxOffice11Face22Color(); }
gui::TColor TclOffice11LookAndFeelPainter::GroupRowBackColor() const { return uxOffice11GroupRowColor(); }
gui::TColor TclOffice11LookAndFeelPainter::AltFaceColor() const { return uxOffice11FaceColor(); }
gui::TColor TclOffice11LookAndFeelPainter::AltSelectionColor() const { return uxOffice11SelectionColor(); }
gui::TColor TclOffice11LookAndFeelPainter::ThinFrameColor() const { return uxOffice11FrameColor(); }
gui::TColor TclOffice11LookAndFeelPainter::SchedulerAltContentColor() const { return uxOffice11AltFaceColor(); }
gui::TColor TclOffice11LookAndFeelPainter::FaceColorC() const { return uxOffice11Face20Color(); }
gui::TColor TclOffice11LookAndFeelPainter::FaceColorE() const { return uxOffice11FaceColor(); }
gui::TColor TclOffice11LookAndFeelPainter::HighlightBorderColor() const { return uxOffice11SelectedBorderColor(); }
// Serves as the lower end of the header gradient and as the end pixels of the frame's vertical
// sides, so the sides fade into the cell.
gui::TColor TclOffice11LookAndFeelPainter::HeaderDarkColor() const { return uxOffice11Face96Color(); }
gui::TColor TclOffice11LookAndFeelPainter::HeaderLineColor() const { return uxOffice11Shadow70Color(); }
gui::TColor TclOffice11LookAndFeelPainter::HeaderLightLineColor() const { return uxOffice11WhiteColor(); }

gui::TColor TclOffice11LookAndFeelPainter::HeaderFaceColor() const
{
    // Uses Face96 directly and not HeaderDarkColor(), so overriding that getter alone would change
    // the gradient's lower end but leave the face as it is.
    return uxOffice11MixColors(uxOffice11Face22Color(), uxOffice11Face96Color(), 50);
}

}  // namespace controls

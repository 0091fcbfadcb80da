/*
 * Draws borders, buttons, headers, tabs, scroll bars, splitters and small glyphs for three related
 * looks. Shapes that two or three looks share are built by the free functions at the top. Some of
 * these take the calling painter and ask it for its button, glyph or sort mark size, so one
 * routine gives a different result for each look. Frames are mostly built from the outside in: a
 * ring is drawn, the rectangle copy shrinks by a pixel, and the next ring or the fill goes inside.
 * Brush and clip region stay on the canvas between calls, so the order of drawing matters.
 */
#include "controls/clGeometry.h"
#include "controls/graphics/clTints.h"
#include "controls/lookandfeel/clPainterDrawing.h"
#include "controls/lookandfeel/clPainterResources.h"
#include "controls/painters/clClassicPainters.h"
#include "platform/gdi/FrameControls.h"

// The three classic painters, which use system colours only: Standard (two-pixel 3D edges), Flat (one-pixel
// 3D edges) and UltraFlat (one-pixel frames in one colour, tinted hot and pressed fills). What a painter
// does not answer or draw here it answers and draws as the base painter does.

namespace controls {

namespace {

// The rectangle left inside a one-pixel ring: {0, 0, 10, 10} gives {1, 1, 9, 9}. Nested rings and
// the fills within them rely on this step being exactly the width of one line.
win::RECT Inset(const win::RECT& rect)
{
    return clRectExpand(rect, -1, -1);
}

// A ring in a single colour on the sides given. Callers leave out a side where an adjoining cell
// or button supplies the line.
void Frame(TclCanvas& canvas, const win::RECT& rect, gui::TColor color, int sides = clAllSides)
{
    canvas.DrawFrameSides(rect, color, false, sides);
}

bool IsArrowButton(TclScrollBarPart part)
{
    return part == clsbpFirstButton || part == clsbpSecondButton;
}

bool IsPageArea(TclScrollBarPart part)
{
    return part == clsbpFirstPage || part == clsbpSecondPage;
}

// Nothing for an empty rect or a disabled thumb, whose place the page area behind it shows.
bool ScrollBarPartHidden(const win::RECT& rect, TclScrollBarPart part, TclButtonState state)
{
    return clRectHasNoArea(rect) || (part == clsbpThumb && state == cxbsDisabled);
}

// The page-area pattern as the brush, the rect filled with it, and the brush solid again.
void PaintScrollPageArea(TclCanvas& canvas, const win::RECT& rect, TclButtonState state)
{
    gui::TBrush* brush = canvas.GetCanvasBrush();
    // Only the pressed state picks the second pattern; every other state shares the first.
    brush->SetBitmap(clScrollPageBrushBitmap(state == cxbsPressed ? 1 : 0));
    canvas.Canvas()->FillRect(rect);
    // The brush belongs to the canvas and outlives this call, so a bitmap left on it would carry
    // the pattern into later fills.
    brush->SetBitmap(nullptr);
    brush->SetStyle(gui::bsSolid);
}

// The header frame of the Standard and Flat painters: a raised inner edge whose corners beside a
// neighbour blend into the face, so that adjacent cells look like one bar.
void PaintRaisedHeaderFrame(TclCanvas& canvas, const win::RECT& r, TclBorders neighbours)
{
    // The edge goes down on all sides first, and the pixels below then correct its corners. For r
    // = {0, 0, 20, 10} a left neighbour recolours (0, 1) and (0, 8).
    canvas.Paint3DEdge(r, false, false);
    if (neighbours & clSideLeft) {
        canvas.SetPixelColor(r.left, r.top + 1, gui::clBtnFace);
        canvas.SetPixelColor(r.left, r.bottom - 2, gui::clBtnFace);
    }
    if (neighbours & clSideRight) {
        // Right and bottom lie just outside the rectangle, hence the -1 and -2. With r = {0, 0,
        // 20, 10} the top right pixel (19, 0) is highlighted, so the light top line runs on into
        // the neighbour, while (19, 1) and (19, 8) take the face colour.
        canvas.SetPixelColor(r.right - 1, r.top, gui::clBtnHighlight);
        canvas.SetPixelColor(r.right - 1, r.top + 1, gui::clBtnFace);
        canvas.SetPixelColor(r.right - 1, r.bottom - 2, gui::clBtnFace);
    }
}

// The edge is drawn on the full rectangle and the face one pixel further in, so the fill does not
// cover the edge. The glyph comes last and is blue while the filter is active, whatever the button
// state.
void PaintRaisedFilterDropButton(const TclCustomLookAndFeelPainter& painter, TclCanvas& canvas,
                                 const win::RECT& source, TclButtonState state, bool active)
{
    if (state == cxbsPressed)
        canvas.Paint3DEdge(source, true, true);
    else
        canvas.Paint3DEdge(source, false, false);
    const win::RECT rect = Inset(source);
    canvas.FillRectColor(rect, gui::clBtnFace);
    painter.PaintDropDownGlyph(canvas, rect, active ? gui::clBlue : gui::clBtnText);
}

// One border strip of a tab (border 0 left, 1 top, 2 right, 3 bottom) with rounded outer corners.
void PaintRaisedTabFrame(TclCanvas& canvas, const win::RECT& source, int border, TclBorders borders, bool vertical)
{
    // Each call paints one strip, so the corners only join up when the strips of a tab are drawn
    // with matching borders. A tab's strips are shortened near a corner and single pixels set
    // diagonally to them make the curve.
    win::RECT r = source;
    if (!vertical) {
        if (border == 0 || border == 2) {
            // Two pixels are left free at the top: one for the row of the top strip and one for
            // the corner pixel that the top strip's own call sets.
            if (borders & clSideTop)
                r.top += 2;
            if (borders & clSideBottom)
                --r.bottom;
        } else if (border == 1) {
            ++r.left;
            --r.right;
            // Both pixels use the already narrowed strip. A top strip {0, 0, 50, 1} becomes {1, 0,
            // 49, 1}, and the pixels land at (0, 1) and (49, 1), one row down in the outermost
            // columns.
            canvas.SetPixelColor(r.left - 1, r.top + 1, gui::clBtnHighlight);
            canvas.SetPixelColor(r.right, r.top + 1, gui::clBtnHighlight);
        }
        canvas.FillRectColor(r, border == 2 ? gui::clBtnShadow : gui::clBtnHighlight);
        return;
    }
    if (border == 0) {
        // The left strip is shortened at both ends even without a border there, by one pixel
        // instead of two. With top and bottom borders {0, 0, 1, 30} becomes {0, 2, 1, 28}, and the
        // corner pixels go to (1, 1) and (1, 28).
        r.top += borders & clSideTop ? 2 : 1;
        r.bottom -= borders & clSideBottom ? 2 : 1;
        canvas.SetPixelColor(r.left + 1, r.top - 1, gui::clBtnHighlight);
        canvas.SetPixelColor(r.left + 1, r.bottom, gui::clBtnHighlight);
    } else if ((border == 1 || border == 3) && (borders & clSideLeft)) {
        // The top and bottom strips give up their first pixel so that the corner beside the left
        // strip stays open.
        ++r.left;
    }
    // The shaded strip is the bottom one here, whereas for the other orientation it is the right
    // one.
    canvas.FillRectColor(r, border == 3 ? gui::clBtnShadow : gui::clBtnHighlight);
}

// A splitter's two long lines (top and bottom of a horizontal bar, left and right of a vertical one);
// the rect then grows along the bar and shrinks across it.
win::RECT PaintSplitterLines(TclCanvas& canvas, const win::RECT& rect, bool horizontal, gui::TColor first,
                             gui::TColor second)
{
    canvas.DrawTwoToneFrame(rect, first, second, horizontal ? clSideTop | clSideBottom : clSideLeft | clSideRight);
    // A horizontal bar {0, 0, 100, 6} returns {-1, 1, 101, 5}. The result can be passed in again
    // for a second pair of lines, or filled as the rest of the bar.
    return horizontal ? clRectExpandSides(rect, 1, -1, 1, -1) : clRectExpandSides(rect, -1, 1, -1, 1);
}

void FillSplitterRest(TclCanvas& canvas, const win::RECT& rect, const TclBackground& background)
{
    canvas.FillWithFrame(rect, background, false, 0, gui::clDefault, 0);
}

void PaintSortMarkIn(const TclCustomLookAndFeelPainter& painter, TclCanvas& canvas, const win::RECT& rect,
                     bool ascending, gui::TColor first, gui::TColor second)
{
    // The size comes from the painter passed in, so each look keeps its own sort mark while the
    // triangle code is shared.
    win::POINT extent{};
    painter.SortMarkExtent(extent);
    PaintSortTriangle(canvas, rect, ascending, first, second, extent);
}

// The expand box's inside in the colour (clBtnFace for clDefault) with its cross; the box is then kept
// from later drawing.
void FillExpandBox(TclCanvas& canvas, const win::RECT& box, const win::RECT& inside, bool expanded,
                   gui::TColor color)
{
    canvas.FillRectColor(inside, color == gui::clDefault ? gui::clBtnFace : color);
    PaintExpandCross(canvas, inside, gui::clBtnText, expanded);
    // This has to be the last step: once the box is out of the clip region, nothing more can be
    // drawn in it. Callers therefore draw the box's frame before calling this function.
    canvas.ExcludeFromClip(box);
}

// Flat and UltraFlat scroll bars: the painter's own buttons, arrows on arrow buttons.
void PaintButtonScrollBarPart(const TclCustomLookAndFeelPainter& painter, TclCanvas& canvas, bool horizontal,
                              const win::RECT& rect, TclScrollBarPart part, TclButtonState state, int shrink)
{
    // Page areas get the pattern and no button. A part that is neither page area, arrow button nor
    // thumb draws nothing.
    if (IsPageArea(part))
        return PaintScrollPageArea(canvas, rect, state);
    if (!IsArrowButton(part) && part != clsbpThumb)
        return;
    painter.PaintButton(canvas, rect, "", state);
    // The arrow follows the button because the button's face would cover it. The shrink value
    // keeps the arrow clear of the frame: Flat passes its frame width, UltraFlat passes 0.
    if (IsArrowButton(part))
        painter.PaintButtonArrow(canvas, clRectExpand(rect, -shrink, -shrink), state,
                                 ScrollArrowDirection(horizontal, part));
}

}  // namespace

// Standard

void TclStandardLookAndFeelPainter::PaintBorder(TclCanvas& canvas, const win::RECT& rect) const
{
    // Two nested one-pixel edges make the sunken border two pixels wide, so content has to start
    // two pixels in.
    canvas.Paint3DEdge(rect, true, true);
    canvas.Paint3DEdge(Inset(rect), true, false);
}

void TclStandardLookAndFeelPainter::PaintButtonFrame(TclCanvas& canvas, const win::RECT& source,
                                                     TclButtonState state) const
{
    win::RECT rect = source;
    // A pressed button swaps its raised rings for a black and a shadow ring, so the frame keeps
    // its width of two pixels and the face does not change size.
    if (state == cxbsPressed) {
        Frame(canvas, rect, gui::clBlack);
        canvas.DrawTwoToneFrame(Inset(rect), gui::clBtnShadow, gui::clBtnShadow);
        return;
    }
    // The default button gets an extra black ring and the raised rings move inwards. For {0, 0,
    // 75, 25} black lies on the edge, the next ring on {1, 1, 74, 24} and the last on {2, 2, 73,
    // 23}, three pixels in all.
    if (state == cxbsDefault) {
        Frame(canvas, rect, gui::clBlack);
        rect = Inset(rect);
    }
    canvas.DrawTwoToneFrame(rect, gui::clBtnHighlight, gui::cl3DDkShadow);
    canvas.DrawTwoToneFrame(Inset(rect), gui::cl3DLight, gui::clBtnShadow);
}

void TclStandardLookAndFeelPainter::PaintGroupExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                                           TclButtonState state) const
{
    // The call runs on the Flat painter, so virtual methods used while drawing this button resolve
    // to Flat's versions and not to those of this class.
    TclFlatLookAndFeelPainter::Class()->PaintGroupExpandButton(canvas, rect, expanded, state);
}

void TclStandardLookAndFeelPainter::PaintExpandButton(TclCanvas& canvas, const win::RECT& box, bool expanded,
                                                      gui::TColor color) const
{
    // The outer ring needs two calls because its light and dark halves use different edge kinds.
    canvas.Paint3DEdge(box, false, false, clSideLeft | clSideTop);
    canvas.Paint3DEdge(box, false, true, clSideRight | clSideBottom);
    win::RECT rect = Inset(box);
    canvas.Paint3DEdge(rect, false, false, clSideRight | clSideBottom);
    // The inner edge was drawn on the right and bottom only, so only those sides move in. A box
    // {0, 0, 11, 11} leaves {1, 1, 9, 9} for the fill and the cross.
    --rect.right;
    --rect.bottom;
    FillExpandBox(canvas, box, rect, expanded, color);
}

void TclStandardLookAndFeelPainter::PaintCheckBoxFrame(TclCanvas& canvas, const win::RECT& rect,
                                                       TclButtonState) const
{
    // The edge kinds are nested the other way round from PaintBorder, and the button state has no
    // influence on the frame.
    canvas.Paint3DEdge(rect, true, false);
    canvas.Paint3DEdge(Inset(rect), true, true);
}

void TclStandardLookAndFeelPainter::PaintHeaderFrame(TclCanvas& canvas, const win::RECT& rect, TclBorders neighbours,
                                                     TclBorders) const
{
    PaintRaisedHeaderFrame(canvas, rect, neighbours);
}

void TclStandardLookAndFeelPainter::PaintHeaderSectionFrame(TclCanvas& canvas, const win::RECT& rect,
                                                            TclBorders borders, TclButtonState state) const
{
    // A pressed section has one flat line and no inner ring. In both cases sides missing from
    // borders are left untouched.
    if (state == cxbsPressed)
        return canvas.DrawTwoToneFrame(rect, gui::clBtnShadow, gui::clBtnShadow, borders);
    canvas.DrawTwoToneFrame(rect, gui::clBtnHighlight, gui::cl3DDkShadow, borders);
    canvas.DrawTwoToneFrame(Inset(rect), gui::cl3DLight, gui::clBtnShadow, borders);
}

void TclStandardLookAndFeelPainter::PaintSortMark(TclCanvas& canvas, const win::RECT& rect, bool ascending) const
{
    PaintSortMarkIn(*this, canvas, rect, ascending, gui::clBtnHighlight, gui::clBtnShadow);
}

void TclStandardLookAndFeelPainter::PaintFooterFrame(TclCanvas& canvas, const win::RECT& rect) const
{
    canvas.Paint3DEdge(rect, false, false);
}

void TclStandardLookAndFeelPainter::PaintFooterCellFrame(TclCanvas& canvas, const win::RECT& rect) const
{
    canvas.Paint3DEdge(rect, true, true);
}

void TclStandardLookAndFeelPainter::PaintFilterDropButton(TclCanvas& canvas, const win::RECT& rect,
                                                          TclButtonState state, bool active) const
{
    PaintRaisedFilterDropButton(*this, canvas, rect, state, active);
}

void TclStandardLookAndFeelPainter::PaintTabFrame(TclCanvas& canvas, const win::RECT& rect, int border,
                                                  TclBorders borders, bool vertical) const
{
    PaintRaisedTabFrame(canvas, rect, border, borders, vertical);
}

void TclStandardLookAndFeelPainter::PaintTabStrip(TclCanvas& canvas, const win::RECT& rect, TclBorders borders,
                                                  bool) const
{
    canvas.Paint3DEdge(rect, false, false, borders);
}

void TclStandardLookAndFeelPainter::PaintScrollBarPart(TclCanvas& canvas, bool horizontal, const win::RECT& rect,
                                                       TclScrollBarPart part, TclButtonState state) const
{
    if (ScrollBarPartHidden(rect, part, state))
        return;
    // This look has no hot state, so a hot part is drawn exactly like a normal one.
    if (state == cxbsHot)
        state = cxbsNormal;
    if (IsPageArea(part))
        return PaintScrollPageArea(canvas, rect, state);
    // Only arrow buttons can look pressed; a thumb being dragged keeps its raised frame.
    const bool pressedButton = IsArrowButton(part) && state == cxbsPressed;
    if (IsArrowButton(part)) {
        // The table is indexed by the result of ScrollArrowDirection, so its order of up, down,
        // left, right must match that function's values.
        static constexpr win::UINT directions[] = {win::DFCS_SCROLLUP, win::DFCS_SCROLLDOWN, win::DFCS_SCROLLLEFT,
                                                   win::DFCS_SCROLLRIGHT};
        win::UINT flags = directions[ScrollArrowDirection(horizontal, part)];
        if (state == cxbsDisabled)
            flags |= win::DFCS_INACTIVE;
        if (pressedButton)
            flags |= win::DFCS_FLAT;
        // Moving the face one pixel right and down makes the arrow appear pushed in: {0, 0, 17,
        // 17} is drawn at {1, 1, 18, 18}.
        win::RECT face = pressedButton ? clRectShift(rect, 1, 1) : rect;
        win::DrawFrameControl(canvas.GetDCHandle(), &face, win::DFC_SCROLL, flags);
    } else if (part != clsbpThumb) {
        return;
    }
    // These rings come after DrawFrameControl so that they replace the outer two pixels of what
    // the system drew with the painter's own frame.
    if (pressedButton) {
        canvas.DrawTwoToneFrame(rect, gui::clBtnShadow, gui::clBtnShadow);
        canvas.DrawTwoToneFrame(Inset(rect), gui::clBtnFace, gui::clBtnFace);
    } else {
        canvas.DrawTwoToneFrame(rect, gui::clBtnFace, gui::cl3DDkShadow);
        canvas.DrawTwoToneFrame(Inset(rect), gui::clBtnHighlight, gui::clBtnShadow);
    }
    // An arrow button already has its face from DrawFrameControl, but the thumb has only the rings
    // so far and needs its inside filled.
    if (part == clsbpThumb) {
        const int width = ButtonFrameWidth(cxbsNormal);
        canvas.FillRectColor(clRectExpand(rect, -width, -width), gui::clBtnFace);
    }
}

void TclStandardLookAndFeelPainter::PaintArrowHeader(TclCanvas& canvas, const win::RECT& rect, std::string_view text,
                                                     TclBorders neighbours, const TclViewParams& params, int arrows,
                                                     int arrowInset,
                                                     const TclCustomDrawBackground& onDrawBackground) const
{
    // A side with a neighbour gets no black line, so adjoining headers are not separated by a
    // double one. With neighbours left and right only the top and bottom lines remain.
    TclBorders sides = clAllSides;
    if (neighbours & clSideLeft)
        sides &= ~clSideLeft;
    if (neighbours & clSideRight)
        sides &= ~clSideRight;
    Frame(canvas, rect, gui::clBlack, sides);
    win::RECT content{};
    // The content rectangle depends on the sides actually drawn, so the same set must be used for
    // the frame above and for this call.
    HeaderContentRect(rect, sides, content);
    PaintHeaderCellEx(canvas, content, content, neighbours, clAllSides, cxbsNormal, clhaCenter, clvaCenter, false,
                      false, text, params.Font, params.TextColor, params.Color, onDrawBackground, false, false);
    // The arrows are drawn over the finished cell and placed by the full rectangle, not by the
    // content inside the frame.
    PaintArrowHeaderEnds(canvas, rect, BorderWidth(), arrowInset, arrows);
}

void TclStandardLookAndFeelPainter::PaintSplitterFrame(TclCanvas& canvas, const win::RECT& rect,
                                                       const TclBackground& background, bool horizontal) const
{
    // Each pass hands the smaller rectangle to the next. A horizontal bar {0, 0, 100, 6} goes to
    // {-1, 1, 101, 5} and then {-2, 2, 102, 4}, which leaves two rows for the background.
    win::RECT rest = PaintSplitterLines(canvas, rect, horizontal, gui::clBtnFace, gui::cl3DDkShadow);
    rest = PaintSplitterLines(canvas, rest, horizontal, gui::clBtnHighlight, gui::clBtnShadow);
    FillSplitterRest(canvas, rest, background);
}

// Flat

void TclFlatLookAndFeelPainter::PaintBorder(TclCanvas& canvas, const win::RECT& rect) const
{
    canvas.Paint3DEdge(rect, true, true);
}

void TclFlatLookAndFeelPainter::PaintButtonFrame(TclCanvas& canvas, const win::RECT& source,
                                                 TclButtonState state) const
{
    // Exchanging the two colours is enough to turn the raised edge into a sunken one; the width
    // stays one pixel.
    if (state == cxbsPressed)
        return canvas.DrawTwoToneFrame(source, gui::clBtnShadow, gui::clBtnHighlight);
    win::RECT rect = source;
    // The black ring pushes the 3D edge one pixel in, so a default button has a frame of two
    // pixels and any other state one.
    if (state == cxbsDefault) {
        Frame(canvas, rect, gui::clBlack);
        rect = Inset(rect);
    }
    canvas.DrawTwoToneFrame(rect, gui::clBtnHighlight, gui::clBtnShadow);
}

void TclFlatLookAndFeelPainter::PaintExpandButton(TclCanvas& canvas, const win::RECT& box, bool expanded,
                                                  gui::TColor color) const
{
    // Frame and face both come from PaintButton here, so only the cross is added before the box is
    // taken out of the clip region. Excluding it earlier would suppress the cross.
    PaintButton(canvas, box, "", cxbsNormal, true, color == gui::clDefault ? gui::clBtnFace : color);
    const win::RECT rect = Inset(box);
    PaintExpandCross(canvas, rect, gui::clBtnText, expanded);
    canvas.ExcludeFromClip(box);
}

void TclFlatLookAndFeelPainter::PaintCheckBoxFrame(TclCanvas& canvas, const win::RECT& rect,
                                                   TclButtonState state) const
{
    canvas.Paint3DEdge(rect, true, true);
    // The second ring takes the colour of the box's inside. The frame still occupies two pixels,
    // as in the Standard look, but only the outer one is seen as an edge.
    Frame(canvas, Inset(rect), CheckBoxFillColor(state));
}

void TclFlatLookAndFeelPainter::PaintHeaderFrame(TclCanvas& canvas, const win::RECT& rect, TclBorders neighbours,
                                                 TclBorders) const
{
    PaintRaisedHeaderFrame(canvas, rect, neighbours);
}

void TclFlatLookAndFeelPainter::PaintHeaderSectionFrame(TclCanvas& canvas, const win::RECT& rect, TclBorders borders,
                                                        TclButtonState state) const
{
    if (state == cxbsPressed)
        canvas.DrawTwoToneFrame(rect, gui::clBtnShadow, gui::clBtnHighlight, borders);
    else
        canvas.DrawTwoToneFrame(rect, gui::clBtnHighlight, gui::clBtnShadow, borders);
}

void TclFlatLookAndFeelPainter::PaintSortMark(TclCanvas& canvas, const win::RECT& rect, bool ascending) const
{
    PaintSortMarkIn(*this, canvas, rect, ascending, gui::clBtnHighlight, gui::clBtnShadow);
}

void TclFlatLookAndFeelPainter::PaintFooterFrame(TclCanvas& canvas, const win::RECT& rect) const
{
    canvas.Paint3DEdge(rect, false, false);
}

void TclFlatLookAndFeelPainter::PaintFooterCellFrame(TclCanvas& canvas, const win::RECT& rect) const
{
    canvas.Paint3DEdge(rect, true, true);
}

void TclFlatLookAndFeelPainter::PaintFilterDropButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                                      bool active) const
{
    PaintRaisedFilterDropButton(*this, canvas, rect, state, active);
}

void TclFlatLookAndFeelPainter::PaintTabFrame(TclCanvas& canvas, const win::RECT& rect, int border,
                                              TclBorders borders, bool vertical) const
{
    PaintRaisedTabFrame(canvas, rect, border, borders, vertical);
}

void TclFlatLookAndFeelPainter::PaintTabStrip(TclCanvas& canvas, const win::RECT& rect, TclBorders borders,
                                              bool) const
{
    canvas.Paint3DEdge(rect, false, false, borders);
}

void TclFlatLookAndFeelPainter::PaintScrollBarPart(TclCanvas& canvas, bool horizontal, const win::RECT& rect,
                                                   TclScrollBarPart part, TclButtonState state) const
{
    if (ScrollBarPartHidden(rect, part, state))
        return;
    // Hot is folded into normal before the shared routine runs, because that routine passes the
    // state on to the button and its arrow.
    if (state == cxbsHot)
        state = cxbsNormal;
    PaintButtonScrollBarPart(*this, canvas, horizontal, rect, part, state, ButtonFrameWidth(cxbsNormal));
}

void TclFlatLookAndFeelPainter::PaintSplitterFrame(TclCanvas& canvas, const win::RECT& rect,
                                                   const TclBackground& background, bool horizontal) const
{
    FillSplitterRest(canvas, PaintSplitterLines(canvas, rect, horizontal, gui::clBtnHighlight, gui::clBtnShadow),
                     background);
}

// UltraFlat

gui::TColor TclUltraFlatLookAndFeelPainter::ButtonFaceColor(TclButtonState state) const
{
    // Normal, default and disabled buttons share the plain face; only hot and pressed are tinted.
    switch (state) {
    case cxbsHot: return clHotTintColor();
    case cxbsPressed: return clPressedTintColor();
    default: return gui::clBtnFace;
    }
}

void TclUltraFlatLookAndFeelPainter::ButtonGroupMargins(int count, int index, win::RECT& margins) const
{
    // Buttons at the ends of a group get one more pixel on their outer side. For three buttons the
    // left and right margins are 2 and 1, then 1 and 1, then 1 and 2.
    margins = win::RECT{1, 2, 1, 2};
    if (index == 0)
        margins.left = 2;
    if (index > 0 && index == count - 1)
        margins.right = 2;
}

gui::TColor TclUltraFlatLookAndFeelPainter::ButtonGlyphColor(TclButtonState state, gui::TColor defaultColor) const
{
    // A pressed glyph ignores the colour the caller offers; in the other states the base painter
    // decides.
    if (state == cxbsPressed)
        return gui::clHighlightText;
    return TclCustomLookAndFeelPainter::ButtonGlyphColor(state, defaultColor);
}

void TclUltraFlatLookAndFeelPainter::PaintBorder(TclCanvas& canvas, const win::RECT& rect) const
{
    Frame(canvas, rect, gui::clBtnShadow);
}

void TclUltraFlatLookAndFeelPainter::PaintGroupButton(TclCanvas& canvas, const win::RECT& source,
                                                      TclButtonState state, int count, int index,
                                                      gui::TColor frameColor) const
{
    const bool first = index == 0;
    const bool last = index == count - 1;
    // Only the sides on the group's outline shrink, which leaves room for the line
    // PaintButtonGroupFrame draws there. In a group of three, {0, 0, 20, 20} becomes {1, 1, 20,
    // 19} for the first button and {20, 0, 40, 20} becomes {20, 1, 40, 19} for the middle one.
    win::RECT rect = clRectExpandSides(source, first ? -1 : 0, -1, last ? -1 : 0, -1);
    if (state == cxbsNormal || state == cxbsDisabled) {
        Frame(canvas, rect, frameColor);
        rect = Inset(rect);
    } else {
        // A highlighted button gets lines only where it meets another button. Each line is cut off
        // the rectangle so that the fill spares it: for a middle button {20, 1, 40, 19} the lines
        // are columns 20 and 39 and the fill is {21, 1, 39, 19}.
        if (!first) {
            Frame(canvas, rect, HighlightBorderColor(), clSideLeft);
            ++rect.left;
        }
        if (!last) {
            Frame(canvas, rect, HighlightBorderColor(), clSideRight);
            --rect.right;
        }
    }
    canvas.FillRectColor(rect, ButtonFaceColor(state));
}

void TclUltraFlatLookAndFeelPainter::PaintButtonFrame(TclCanvas& canvas, const win::RECT& rect,
                                                      TclButtonState state) const
{
    // Only the default button has a two-pixel frame. Hot and pressed have no case of their own and
    // take the highlight colour at the end.
    switch (state) {
    case cxbsDefault:
        Frame(canvas, rect, gui::clWindowFrame);
        Frame(canvas, Inset(rect), gui::clWindowFrame);
        return;
    case cxbsNormal: return Frame(canvas, rect, gui::clBtnText);
    case cxbsDisabled: return Frame(canvas, rect, gui::clBtnShadow);
    default: return Frame(canvas, rect, gui::clHighlight);
    }
}

void TclUltraFlatLookAndFeelPainter::PaintButtonGroupFrame(TclCanvas& canvas, const win::RECT& rect, bool selected,
                                                           bool hot) const
{
    // Selection takes precedence over hot, so a selected group does not change its frame under the
    // mouse.
    Frame(canvas, rect, selected ? gui::clBtnText : hot ? HighlightBorderColor() : gui::clBtnShadow);
}

void TclUltraFlatLookAndFeelPainter::PaintExpandButton(TclCanvas& canvas, const win::RECT& box, bool expanded,
                                                       gui::TColor color) const
{
    // The frame must precede FillExpandBox, which removes the whole box from the clip region.
    Frame(canvas, box, gui::clBtnShadow);
    FillExpandBox(canvas, box, Inset(box), expanded, color);
}

void TclUltraFlatLookAndFeelPainter::PaintCheckBoxFrame(TclCanvas& canvas, const win::RECT& rect,
                                                        TclButtonState state) const
{
    // The outer ring is the same in every state; the state shows only in the inner ring's colour.
    Frame(canvas, rect, gui::clBtnText);
    Frame(canvas, Inset(rect), CheckBoxFillColor(state));
}

void TclUltraFlatLookAndFeelPainter::PaintHeaderCell(TclCanvas& canvas, const win::RECT& bounds,
                                                     const win::RECT& textRect, TclBorders neighbours,
                                                     TclBorders borders, TclButtonState state, TclHorzAlignment horz,
                                                     TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                                     std::string_view text, gui::TFont* font, gui::TColor textColor,
                                                     gui::TColor backColor,
                                                     const TclCustomDrawBackground& onDrawBackground) const
{
    // The content is painted over the full bounds first, so the frame has to follow or it would be
    // covered. Text gets one pixel less on each side, and the frame too is drawn one pixel inside
    // the bounds.
    PaintCellContent(canvas, bounds, Inset(textRect), state, horz, vert, multiLine, endEllipsis, text, font,
                     textColor, backColor, onDrawBackground, false);
    PaintHeaderFrame(canvas, Inset(bounds), neighbours, borders);
}

void TclUltraFlatLookAndFeelPainter::PaintHeaderFrame(TclCanvas& canvas, const win::RECT& rect, TclBorders,
                                                      TclBorders borders) const
{
    // Right and bottom are drawn whether asked for or not, left and top only on request. Adjoining
    // cells thus share one line: borders holding only the top give top, right and bottom.
    Frame(canvas, rect, gui::clBtnText, (borders & (clSideLeft | clSideTop)) | clSideRight | clSideBottom);
}

void TclUltraFlatLookAndFeelPainter::PaintHeaderSectionFrame(TclCanvas& canvas, const win::RECT& rect,
                                                             TclBorders borders, TclButtonState state) const
{
    Frame(canvas, rect, state == cxbsDisabled ? gui::clBtnShadow : gui::clBlack, borders);
}

void TclUltraFlatLookAndFeelPainter::PaintHeaderSectionFace(TclCanvas& canvas, const win::RECT& rect,
                                                            const win::RECT& textRect, TclButtonState state,
                                                            TclHorzAlignment horz, TclVertAlignment vert,
                                                            bool multiLine, bool endEllipsis, std::string_view text,
                                                            gui::TFont* font, gui::TColor textColor,
                                                            gui::TColor backColor) const
{
    // These three states replace the caller's background colour with the button's; normal and
    // default sections keep the colour passed in.
    if (state == cxbsHot || state == cxbsPressed || state == cxbsDisabled)
        backColor = ButtonFaceColor(state);
    TclCustomLookAndFeelPainter::PaintHeaderSectionFace(canvas, rect, textRect, state, horz, vert, multiLine,
                                                        endEllipsis, text, font, textColor, backColor);
}

void TclUltraFlatLookAndFeelPainter::PaintSortMark(TclCanvas& canvas, const win::RECT& rect, bool ascending) const
{
    // Both colours are the same, which makes the triangle flat instead of raised.
    PaintSortMarkIn(*this, canvas, rect, ascending, gui::clBtnShadow, gui::clBtnShadow);
}

void TclUltraFlatLookAndFeelPainter::PaintFooterFrame(TclCanvas& canvas, const win::RECT& rect) const
{
    Frame(canvas, rect, FooterLineColor(), clSideRight | clSideBottom);
}

void TclUltraFlatLookAndFeelPainter::PaintFooterCellFrame(TclCanvas& canvas, const win::RECT& rect) const
{
    Frame(canvas, rect, FooterLineColor());
}

void TclUltraFlatLookAndFeelPainter::PaintFilterDropButton(TclCanvas& canvas, const win::RECT& source,
                                                           TclButtonState state, bool active) const
{
    Frame(canvas, source, ButtonStateFrameColor(state));
    const win::RECT rect = Inset(source);
    canvas.FillRectColor(rect, ButtonFaceColor(state));
    // An active filter shows a blue arrow in every state, even pressed, where the glyph would
    // otherwise take the highlight text colour.
    PaintDropDownGlyph(canvas, rect, active ? gui::clBlue : ButtonGlyphColor(state, gui::clDefault));
}

void TclUltraFlatLookAndFeelPainter::PaintTabFrame(TclCanvas& canvas, const win::RECT& source, int border,
                                                   TclBorders, bool vertical) const
{
    win::RECT rect = source;
    // The dark line is the tab's far side: the bottom strip when vertical, the right strip
    // otherwise.
    const bool dark = vertical ? border == 3 : border == 2;
    // The right strip stops short of the bottom by one frame width. With a width of 1, {49, 0, 50,
    // 20} is filled as {49, 0, 50, 19}.
    if (!vertical && border == 2)
        rect.bottom -= TabFrameWidth(vertical);
    canvas.FillRectColor(rect, dark ? DarkLineColor() : LightLineColor());
}

void TclUltraFlatLookAndFeelPainter::PaintTabStrip(TclCanvas& canvas, const win::RECT& rect, TclBorders borders,
                                                   bool vertical) const
{
    canvas.DrawTwoToneFrame(rect, LightLineColor(), LightLineColor(), borders, TabFrameWidth(vertical));
}

void TclUltraFlatLookAndFeelPainter::PaintScrollBarPart(TclCanvas& canvas, bool horizontal, const win::RECT& rect,
                                                        TclScrollBarPart part, TclButtonState state) const
{
    // Hot is passed on unchanged, unlike in the other two looks, so buttons and thumb can show the
    // hot tint.
    if (!ScrollBarPartHidden(rect, part, state))
        PaintButtonScrollBarPart(*this, canvas, horizontal, rect, part, state, 0);
}

void TclUltraFlatLookAndFeelPainter::PaintSchedulerNavButton(TclCanvas& canvas, const win::RECT& rect,
                                                             const win::RECT& arrowRect, bool isNext,
                                                             TclButtonState state) const
{
    canvas.FillRectColor(rect, gui::clBtnFace);
    // One side stays open: the right one for the next button, the left one for the previous
    // button.
    const int sides = isNext ? clSideLeft | clSideTop | clSideBottom : clSideTop | clSideRight | clSideBottom;
    Frame(canvas, rect, state == cxbsHot ? LightLineColor() : DarkLineColor(), sides);
    // The arrow is drawn after the face, which would otherwise paint over it.
    PaintSchedulerNavArrow(canvas, arrowRect, isNext, ButtonGlyphColor(state, gui::clDefault));
}

void TclUltraFlatLookAndFeelPainter::PaintNavigatorToolButton(TclCanvas& canvas, const win::RECT& rect,
                                                              TclButtonState state) const
{
    PaintButton(canvas, rect, "", state, state == cxbsHot || state == cxbsPressed);
}

void TclUltraFlatLookAndFeelPainter::PaintSplitterFrame(TclCanvas& canvas, const win::RECT& rect,
                                                        const TclBackground& background, bool horizontal) const
{
    FillSplitterRest(canvas, PaintSplitterLines(canvas, rect, horizontal, ThinFrameColor(), ThinFrameColor()),
                     background);
}

// UltraFlat's metrics

void TclUltraFlatLookAndFeelPainter::ButtonFocusFrameRect(TclCanvas&, const win::RECT& rect, win::RECT& result) const
{
    // The focus frame lies three pixels inside the button. A button 7 pixels wide keeps one
    // column, from 3 to 4; at 6 both sides meet at 3, and the whole button rectangle is used
    // instead of an empty one.
    result = win::RECT{rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3};
    if (result.left >= result.right || result.top >= result.bottom)
        result = rect;
}

gui::TColor TclUltraFlatLookAndFeelPainter::ButtonStateFrameColor(TclButtonState state) const
{
    // Everything but normal counts as highlighted here, including disabled and default.
    return state == cxbsNormal ? gui::clBtnShadow : gui::clHighlight;
}

TclBorders TclUltraFlatLookAndFeelPainter::HeaderEdges(TclBorders neighbours) const
{
    // Right and bottom always stay in the set, so the line between two cells belongs to the one on
    // the left or above. Neighbours on the left and right give top, right and bottom.
    TclBorders borders = clAllSides;
    if (neighbours & clSideLeft)
        borders &= ~clSideLeft;
    if (neighbours & clSideTop)
        borders &= ~clSideTop;
    return borders;
}

}  // namespace controls

/*
 * Draws the parts of controls from filled rectangles, lines and text: arrows, buttons, check
 * marks, header and footer cells, indicators, scheduler navigation buttons and a clock. The free
 * functions work out a shape from a rectangle and fill it in a colour passed in; the painter's
 * methods pick colours, frames and inner rectangles through its other methods and hand them on. A
 * cell is drawn as frame, then content rectangle, then background, then caption, because each step
 * paints over the one before. The text routines clear the canvas brush while they draw and set it
 * back to solid, but leave the font as they last set it.
 */
#include "controls/clPainterDrawing.h"

#include "controls/clClasses.h"
#include "controls/clRadioButtonImages.h"
#include "platform/gdi/FrameControls.h"
#include "platform/wintypes/Types.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The base painter's drawing: what every painter inherits unless its own look changes it.

namespace controls {

namespace {

// The right end is exclusive, and a run whose left has reached its right draws nothing, so a
// caller can let a tapering width shrink to zero.
void FillRun(TclCanvas& canvas, int left, int right, int y, gui::TColor color)
{
    if (left < right)
        canvas.FillRectColor(win::RECT{left, y, right, y + 1}, color);
}

// The upright counterpart of FillRun, one pixel wide: bottom is exclusive and an empty or reversed
// span draws nothing.
void FillColumn(TclCanvas& canvas, int x, int top, int bottom, gui::TColor color)
{
    if (top < bottom)
        canvas.FillRectColor(win::RECT{x, top, x + 1, bottom}, color);
}

// Integer division drops the half pixel: edges 0 and 9 give 4, the middle of nine pixels, while 0
// and 10 give 5, the right one of the middle two.
int Centre(int a, int b)
{
    return (a + b) / 2;
}

}  // namespace

int clCellTextFlags(TclHorzAlignment horz, TclVertAlignment vert, bool multiLine, bool endEllipsis)
{
    // The alignment values index these two tables directly, so the entries must keep the order of
    // the enumerations' values, and a value outside 0 to 2 would read past the end.
    static constexpr int horzFlags[] = {clTextLeft, clTextRight, clTextHCenter};
    static constexpr int vertFlags[] = {clTextTop, clTextBottom, clTextVCenter};
    int flags = horzFlags[horz] | vertFlags[vert];
    flags |= multiLine ? clTextWordBreak : clTextSingleLine;
    if (endEllipsis)
        flags |= clTextEndEllipsis;
    return flags;
}

// Shared routines

std::array<win::POINT, 3> ComputeArrowPolygon(const win::RECT& source, int size, bool proportional,
                                              TclArrowDirection direction)
{
    // The result holds the apex first and then the two ends of the base, as inclusive pixel
    // positions. PaintArrowTriangle relies on that order.
    win::RECT rect = source;
    if (proportional) {
        // Cuts the rectangle down to the largest square centred in it. A 20 by 10 area at the
        // origin gets left 5, and right is then counted from the new left, giving 15.
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (width > height) {
            rect.left += (width - height) / 2;
            rect.right = rect.left + height;
        } else {
            rect.top += (height - width) / 2;
            rect.bottom = rect.top + width;
        }
    }
    const bool vertical = direction == cladUp || direction == cladDown;
    // A size of 0 asks for one derived from the extent across the arrow: the width for up and
    // down, the height for left and right. An extent of 17 gives (17 - 1) / 4 + 1 = 5.
    if (size == 0)
        size = ((vertical ? rect.right - rect.left : rect.bottom - rect.top) - 1) / 4 + 1;
    // Size is the depth from apex to base. The base is odd, one pixel plus one more on either side
    // for each further row, so the apex sits exactly over its middle.
    const int base = 2 * size - 1;
    if (vertical) {
        // In a 17 by 17 area with size 5 and base 9, x is 4 and y is 6. An up arrow then has its
        // apex at (8, 6) and its base from (4, 10) to (12, 10); a down arrow swaps the two rows.
        const int x = (rect.left + rect.right - base) / 2;
        const int y = (rect.top + rect.bottom - size) / 2;
        const int apexY = direction == cladUp ? y : y + size - 1;
        const int baseY = direction == cladUp ? y + size - 1 : y;
        return {win::POINT{x + size - 1, apexY}, win::POINT{x, baseY}, win::POINT{x + base - 1, baseY}};
    }
    // The same layout with the axes exchanged. A direction that is not up, down or left is drawn
    // as right.
    const int x = (rect.left + rect.right - size) / 2;
    const int y = (rect.top + rect.bottom - base) / 2;
    const int apexX = direction == cladLeft ? x : x + size - 1;
    const int baseX = direction == cladLeft ? x + size - 1 : x;
    return {win::POINT{apexX, y + size - 1}, win::POINT{baseX, y}, win::POINT{baseX, y + base - 1}};
}

void PaintArrowTriangle(TclCanvas& canvas, const std::array<win::POINT, 3>& points, TclArrowDirection direction,
                        gui::TColor color)
{
    // The triangle is rebuilt from the apex and the depth alone; the base ends serve just to
    // measure that depth. It therefore fits points that widen by one pixel a side per row, as
    // ComputeArrowPolygon makes them.
    const win::POINT apex = points[0];
    const bool vertical = direction == cladUp || direction == cladDown;
    const int depth = vertical ? std::abs(points[1].y - apex.y) + 1 : std::abs(points[1].x - apex.x) + 1;
    // Step k lies k pixels from the apex and is 2k + 1 pixels long, so a depth of 5 gives lengths
    // 1, 3, 5, 7 and 9. The + 1 at the far end makes up for the exclusive end of the run.
    for (int k = 0; k < depth; ++k) {
        if (vertical) {
            const int y = direction == cladUp ? apex.y + k : apex.y - k;
            FillRun(canvas, apex.x - k, apex.x + k + 1, y, color);
        } else {
            const int x = direction == cladLeft ? apex.x + k : apex.x - k;
            FillColumn(canvas, x, apex.y - k, apex.y + k + 1, color);
        }
    }
}

void PaintExpandCross(TclCanvas& canvas, const win::RECT& rect, gui::TColor color, bool expanded)
{
    const int cx = Centre(rect.left, rect.right);
    const int cy = Centre(rect.top, rect.bottom);
    // The arm length comes from the width and leaves two pixels free at each end. A 9 by 9 box has
    // its centre at 4 and a = 2, so the bar covers 2 to 6. The upright bar uses the same length,
    // so the box should be square.
    const int a = (rect.right - rect.left - 4) / 2;
    canvas.FillRectColor(win::RECT{cx - a, cy, cx + a + 1, cy + 1}, color);
    // An expanded node shows just the horizontal bar, a minus; the upright bar turns it into a
    // plus.
    if (!expanded)
        canvas.FillRectColor(win::RECT{cx, cy - a, cx + 1, cy + a + 1}, color);
}

void PaintDismissCross(TclCanvas& canvas, const win::RECT& rect, TclButtonState glyphState, gui::TColor color,
                       int side)
{
    // An odd side gives the two diagonals a middle row in common, where they cross. A side of 8
    // becomes 7, and the strokes meet at i = 3.
    if (side % 2 == 0)
        --side;
    int x = (rect.left + rect.right - side) / 2;
    int y = (rect.top + rect.bottom - side) / 2;
    // A pressed button moves its cross one pixel right and down, so that the glyph appears to sink
    // with the face.
    if (glyphState == cxbsPressed) {
        ++x;
        ++y;
    }
    // One stroke runs down and the other up over the same columns. Each run is two pixels wide, so
    // the cross covers side + 1 columns but side rows.
    for (int i = 0; i < side; ++i) {
        FillRun(canvas, x + i, x + i + 2, y + i, color);
        FillRun(canvas, x + i, x + i + 2, y + side - 1 - i, color);
    }
}

void PaintGroupExpandChevrons(TclCanvas& canvas, const win::RECT& rect, gui::TColor color, bool expanded)
{
    // The two chevrons together take 7 columns and 9 rows: four rows for the slope, one more for
    // the second stroke, and four for the offset of the second chevron.
    const int x = (rect.left + rect.right - 7) / 2;
    const int top = (rect.top + rect.bottom - 9) / 2;
    for (int chevron = 0; chevron < 2; ++chevron)
        for (int thickness = 0; thickness < 2; ++thickness)
            for (int i = 0; i < 4; ++i) {
                // Here i counts outwards from the middle column. When expanded, y grows with i, so
                // the middle is the highest point and the chevron points up; otherwise 3 - i puts
                // the middle lowest and it points down.
                const int y = top + 4 * chevron + thickness + (expanded ? i : 3 - i);
                canvas.SetPixelColor(x + 3 - i, y, color);
                canvas.SetPixelColor(x + 3 + i, y, color);
            }
}

void PaintSortTriangle(TclCanvas& canvas, const win::RECT& rect, bool ascending, gui::TColor color1,
                       gui::TColor color2, win::POINT extent)
{
    // For an even width the apex is two pixels wide, at d and d + 1; for an odd one both sides
    // meet at d. With w = 8 in an area from 0 to 20, d is 9, f is 4 and g is 3, so the triangle
    // spans columns 6 to 13.
    const int w = extent.x;
    const int h = extent.y;
    const int d = (rect.left + rect.right) / 2 - (w % 2 == 0 ? 1 : 0);
    const int f = w / 2;
    const int g = w % 2 == 0 ? f - 1 : f;
    const int dir = ascending ? 1 : -1;
    // The apex row is e and dir leads from it to the flat side. With h = 7 in 20 rows, ascending
    // starts at 6 and runs down to 12, while descending starts at 12 and runs up to 6.
    const int e = ascending ? (rect.top + rect.bottom - h) / 2 : (rect.top + rect.bottom + h) / 2 - 1;
    gui::TPen* pen = canvas.GetCanvasPen();
    pen->SetColor(color1);
    // The right side is drawn to the apex and back again with slightly different end rows, which
    // thickens it. The pen then continues along the flat side, so the order of the calls is part
    // of the shape.
    canvas.MovePenTo(d + f, e + (h - 2) * dir);
    canvas.DrawLineTo(d + f - g, e);
    canvas.DrawLineTo(d + f, e + (h - 1) * dir);
    // The colour changes at a different corner for each direction: descending, the flat side
    // already takes color2; ascending, it still has color1 and the change comes after it. The
    // right side has color1 and the left side color2 either way.
    if (!ascending)
        pen->SetColor(color2);
    canvas.DrawLineTo(d - g, e + (h - 1) * dir);
    if (ascending)
        pen->SetColor(color2);
    canvas.DrawLineTo(d, e);
    canvas.DrawLineTo(d - g, e + (h - w % 2) * dir);
}

void PaintHeaderArrows(TclCanvas& canvas, const win::RECT& rect, gui::TColor color, int inset, int arrows)
{
    const int height = rect.bottom - rect.top;
    // The odd d makes the flat side, d + 1 rows, even, so that it can taper to two rows. A height
    // of 20 gives d = 11: the first column covers rows 4 to 15 and the sixth and last rows 9 and
    // 10.
    int d = height / 2;
    if (d % 2 == 0)
        ++d;
    // The flat side, inset - 1 pixels inside the end, spans d + 1 rows about the middle; each column outwards
    // loses a row at either end, so the apex column of two rows lies d div 2 + 1 columns beyond it.
    const int leftFlat = rect.left + inset - 1;
    const int rightFlat = rect.right - (inset - 1);
    for (int k = 0; k <= d / 2; ++k) {
        const int top = rect.top + (height - (d + 1)) / 2 + k;
        const int bottom = top + d + 1 - 2 * k;
        // Bit 1 of arrows asks for the arrow at the left end and bit 2 for the one at the right.
        // The inset must leave room for the columns: at d = 11 the apex lies at left + inset - 7,
        // so an inset below 7 would cross the end.
        if (arrows & 1)
            FillColumn(canvas, leftFlat - 1 - k, top, bottom, color);
        if (arrows & 2)
            FillColumn(canvas, rightFlat + k, top, bottom, color);
    }
}

void PaintCellText(TclCanvas& canvas, const win::RECT& textRect, TclHorzAlignment horz, TclVertAlignment vert,
                   bool multiLine, bool endEllipsis, std::string_view text, gui::TFont* font, gui::TColor textColor)
{
    // Returning before the brush and font are touched leaves the canvas as it was when there is no
    // text.
    if (text.empty())
        return;
    // With a clear brush the text is drawn without a box of background colour behind it.
    canvas.GetCanvasBrush()->SetStyle(gui::bsClear);
    // Without a font the canvas keeps its present one. The colour is set after Assign, which would
    // otherwise replace it with the colour of the assigned font.
    if (font)
        canvas.GetCanvasFont()->Assign(font);
    canvas.GetCanvasFont()->SetColor(textColor);
    canvas.PaintText(text, textRect, clCellTextFlags(horz, vert, multiLine, endEllipsis));
    canvas.GetCanvasBrush()->SetStyle(gui::bsSolid);
}

void PaintArrowHeaderEnds(TclCanvas& canvas, const win::RECT& rect, int borderWidth, int inset, int arrows)
{
    win::RECT area = rect;
    // Leaves out the top border with one row more, and the last row. The arrows are sized and
    // centred by the remaining height: 24 rows with a border of 1 leave rows 2 to 22.
    area.top += borderWidth + 1;
    --area.bottom;
    PaintHeaderArrows(canvas, area, gui::clWindowText, inset, arrows);
}

TclArrowDirection ScrollArrowDirection(bool horizontal, TclScrollBarPart part)
{
    // Every part other than the first button gets the right or down arrow, so a caller should ask
    // just for the two buttons.
    if (horizontal)
        return part == clsbpFirstButton ? cladLeft : cladRight;
    return part == clsbpFirstButton ? cladUp : cladDown;
}

// General

void TclCustomLookAndFeelPainter::PaintDropDownGlyph(TclCanvas& canvas, const win::RECT& rect,
                                                     gui::TColor color) const
{
    // The glyph is about half as wide as the rectangle, made odd so that it ends in a single
    // pixel. A width of 16 gives w = 9 and h = 5, with rows of 9, 7, 5, 3 and 1 pixels.
    int w = (rect.right - rect.left) / 2;
    if (w % 2 == 0)
        ++w;
    const int h = w / 2 + 1;
    const int x = (rect.left + rect.right - w) / 2;
    // MulDiv rounds to the nearest whole number where plain division would cut off. In a height of
    // 16 with h = 5, 11 / 2 becomes 6 rather than 5, which puts an uneven glyph one row lower.
    const int y = win::MulDiv(rect.top + rect.bottom - h, 1, 2);
    for (int k = 0; k < h; ++k)
        FillRun(canvas, x + k, x + w - k, y + k, color);
}

void TclCustomLookAndFeelPainter::PaintCellContent(TclCanvas& canvas, const win::RECT& bounds,
                                                   const win::RECT& textRect, TclButtonState, TclHorzAlignment horz,
                                                   TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                                   std::string_view text, gui::TFont* font, gui::TColor textColor,
                                                   gui::TColor backColor,
                                                   const TclCustomDrawBackground& onDrawBackground, bool) const
{
    // A handler that returns true has painted the background itself and the fill is skipped. The
    // caption is drawn over it in both cases.
    if (!onDrawBackground || !onDrawBackground(&canvas, bounds)) {
        canvas.ApplyBrushColor(backColor);
        canvas.FillAreaTiled(bounds, nullptr);
    }
    PaintCellText(canvas, textRect, horz, vert, multiLine, endEllipsis, text, font, textColor);
}

void TclCustomLookAndFeelPainter::PaintSchedulerNavButton(TclCanvas& canvas, const win::RECT& source,
                                                          const win::RECT& arrowRect, bool isNext,
                                                          TclButtonState state) const
{
    canvas.FillRectColor(source, gui::clBtnFace);
    // The button is left open on one side, the right for next and the left for previous; the same
    // mask serves the outer line and the two-tone frame.
    const int sides = isNext ? clSideLeft | clSideTop | clSideBottom : clSideTop | clSideRight | clSideBottom;
    canvas.DrawFrameSides(source, gui::clBtnShadow, false, sides);
    win::RECT rect = source;
    // Shrinks the rectangle just on the sides that carry the outer line, so the two-tone frame
    // lies directly inside it and still reaches the open edge.
    ++rect.top;
    --rect.bottom;
    if (isNext)
        ++rect.left;
    else
        --rect.right;
    // Pressed exchanges light and dark: the shadow colour comes first, which makes the button look
    // sunken.
    if (state == cxbsPressed)
        canvas.DrawTwoToneFrame(rect, gui::clBtnShadow, gui::clBtnHighlight, sides);
    else
        canvas.DrawTwoToneFrame(rect, gui::clBtnHighlight, gui::clBtnFace, sides);
    PaintSchedulerNavArrow(canvas, arrowRect, isNext, ButtonGlyphColor(state, gui::clDefault));
}

// Arrows

void TclCustomLookAndFeelPainter::PaintArrowGlyph(TclCanvas& canvas, const win::RECT& rect,
                                                  TclArrowDirection direction, gui::TColor color) const
{
    // Size 0 with proportional set takes the size from the largest centred square, so the arrow
    // stays within an oblong rectangle.
    PaintArrowTriangle(canvas, ComputeArrowPolygon(rect, 0, true, direction), direction, color);
}

void TclCustomLookAndFeelPainter::PaintScrollArrowButton(TclCanvas& canvas, const win::RECT& rect,
                                                         TclButtonState state, TclArrowDirection direction,
                                                         bool framed) const
{
    if (framed)
        PaintArrowButtonFace(canvas, rect, state);
    else
        canvas.FillRectColor(rect, ButtonFaceColor(state));
    // Not proportional, so the arrow follows the button's full extent across its direction. An up
    // arrow in a button 30 wide and 17 high has size 8 and base 15, where the centred square would
    // give 5 and 9.
    PaintArrowTriangle(canvas, ComputeArrowPolygon(rect, 0, false, direction), direction,
                       ButtonGlyphColor(state, gui::clDefault));
}

void TclCustomLookAndFeelPainter::PaintArrowButtonFace(TclCanvas& canvas, const win::RECT& rect,
                                                       TclButtonState state) const
{
    // The fill covers the whole rectangle, border included, so the frame has to follow it.
    canvas.FillRectColor(rect, ButtonFaceColor(state));
    PaintButtonFrame(canvas, rect, state);
}

void TclCustomLookAndFeelPainter::PaintButtonArrow(TclCanvas& canvas, const win::RECT& source, TclButtonState state,
                                                   TclArrowDirection direction) const
{
    win::RECT rect = source;
    // The arrow shifts by the same distance as the caption in PaintButton, so both move alike when
    // pressed.
    if (state == cxbsPressed)
        rect = clRectShift(rect, ButtonPressedShift(), ButtonPressedShift());
    std::array<win::POINT, 3> points = ComputeArrowPolygon(rect, 0, true, direction);
    if (state != cxbsDisabled)
        return PaintArrowTriangle(canvas, points, direction, ButtonGlyphColor(state, gui::clDefault));
    // A disabled arrow looks engraved: a light copy one pixel right and down, with the dark arrow
    // over it. Drawn the other way round, the light copy would cover most of the dark one.
    std::array<win::POINT, 3> shifted = points;
    for (win::POINT& p : shifted)
        p = win::POINT{p.x + 1, p.y + 1};
    PaintArrowTriangle(canvas, shifted, direction, gui::clBtnHighlight);
    PaintArrowTriangle(canvas, points, direction, gui::clBtnShadow);
}

// Buttons

void TclCustomLookAndFeelPainter::PaintButton(TclCanvas& canvas, const win::RECT& source, std::string_view caption,
                                              TclButtonState state, bool framed, gui::TColor fillColor,
                                              gui::TColor textColor, bool multiLine) const
{
    win::RECT rect = source;
    // The fill below starts inside the frame, whose width may depend on the state. An unframed
    // button is filled to its edges.
    if (framed) {
        PaintButtonFrame(canvas, rect, state);
        const int width = ButtonFrameWidth(state);
        rect = clRectExpand(rect, -width, -width);
    }
    // For both colours clDefault stands for the painter's own choice by state; another value is
    // used as given in each state, disabled included.
    canvas.FillRectColor(rect, fillColor == gui::clDefault ? ButtonFaceColor(state) : fillColor);
    if (textColor == gui::clDefault)
        textColor = ButtonGlyphColor(state, gui::clDefault);
    canvas.GetCanvasBrush()->SetStyle(gui::bsClear);
    // From here on the rectangle places just the caption, as the face is already filled. An odd
    // height loses its last row, and one below 18 then gains a row at the top: rows 2 to 19
    // (exclusive) become 2 to 18 and then 1 to 18.
    if ((rect.bottom - rect.top) % 2 != 0)
        --rect.bottom;
    if (rect.bottom - rect.top < 18)
        --rect.top;
    if (state == cxbsPressed)
        rect = clRectShift(rect, ButtonPressedShift(), ButtonPressedShift());
    // An empty caption leaves the bare face, which the group and expand buttons use to draw their
    // own glyph on.
    if (!caption.empty()) {
        canvas.GetCanvasFont()->SetColor(textColor);
        const int flags = clTextHCenter | clTextVCenter | clTextShowPrefix |
                          (multiLine ? clTextWordBreak : clTextSingleLine);
        canvas.PaintText(caption, rect, flags, state != cxbsDisabled);
    }
    canvas.GetCanvasBrush()->SetStyle(gui::bsSolid);
}

void TclCustomLookAndFeelPainter::PaintGroupButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                                   int, int, gui::TColor) const
{
    // The two numbers and the colour are ignored here; the button looks like a plain one without a
    // caption.
    PaintButton(canvas, rect, "", state);
}

// Expand buttons

void TclCustomLookAndFeelPainter::PaintGroupExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                                         TclButtonState state) const
{
    PaintButton(canvas, rect, "", state);
    // The chevrons come after the button, whose fill would cover them.
    PaintGroupExpandChevrons(canvas, rect, ButtonGlyphColor(state, gui::clDefault), expanded);
}

void TclCustomLookAndFeelPainter::PaintSmallExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                                         gui::TColor frameColor, gui::TColor backColor) const
{
    canvas.DrawFrameSides(rect, frameColor);
    // With clDefault the inside is not filled and shows what was there before. The fill stays one
    // pixel inside, clear of the frame, and comes before the sign.
    if (backColor != gui::clDefault)
        canvas.FillRectColor(clRectExpand(rect, -1, -1), backColor);
    PaintExpandCross(canvas, rect, gui::clBtnText, expanded);
}

// Check boxes

void TclCustomLookAndFeelPainter::PaintCheckMark(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                                 bool checked, gui::TColor color) const
{
    // The brush style acts as a switch: a caller that leaves it clear gets the tick alone over the
    // existing background, and a solid one has the box filled first, even when it is not checked.
    if (canvas.GetCanvasBrush()->Style() == gui::bsSolid)
        canvas.FillRectColor(rect, CheckBoxFillColor(state));
    if (!checked)
        return;
    canvas.GetCanvasPen()->SetColor(color);
    // The tick is one bent line drawn three times, each a row lower. In an 11 by 11 box at the
    // origin w is 9, h is 7 and mx is 4, so the first line runs (1, 4), (4, 7), (10, 0) and the
    // last (1, 6), (4, 9), (10, 2).
    const int w = rect.right - rect.left - 2;
    const int h = rect.bottom - rect.top - 4;
    const int mx = (rect.left + rect.right) / 2 - 1;
    for (int k = 0; k < 3; ++k) {
        const int y = (rect.top + rect.bottom + h) / 2 - 2 + k;
        canvas.DrawPolyline({win::POINT{mx + 1 - w / 2, y - h / 2}, win::POINT{mx, y}, win::POINT{mx + w / 2 + 2, y - h}});
    }
}

void TclCustomLookAndFeelPainter::PaintCheckBoxOnOff(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                                     bool checked) const
{
    PaintCheckBox(canvas, rect, state, checked ? clcbsChecked : clcbsUnchecked);
}

void TclCustomLookAndFeelPainter::PaintCheckBox(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                                TclCheckBoxState value) const
{
    PaintCheckBoxFrame(canvas, rect, state);
    // The mark is confined to the area inside the frame, since PaintCheckMark may fill its whole
    // rectangle and would erase the frame drawn just before.
    const int width = CheckFrameWidth();
    const gui::TColor color = state == cxbsDisabled || value == clcbsGrayed ? gui::clGrayText : gui::clBtnText;
    // A grayed box shows its tick in grey: the grey colour would otherwise have nothing to draw.
    PaintCheckMark(canvas, clRectExpand(rect, -width, -width), state, value != clcbsUnchecked, color);
}

void TclCustomLookAndFeelPainter::PaintRadioButton(TclCanvas& canvas, int x, int y, TclButtonState state,
                                                   bool checked, bool emphasised, gui::TColor backColor,
                                                   bool emphasisedUnlessDisabled) const
{
    // Without an image list nothing is drawn, and RadioButtonExtent reports a size of zero to
    // match.
    if (const TclRadioButtonImageList* images = clRadioButtonImages())
        images->PaintImage(canvas, x, y, clStyleToLookAndFeelKind(PainterStyle()), state, checked, emphasised,
                           emphasisedUnlessDisabled, backColor);
}

void TclCustomLookAndFeelPainter::RadioButtonExtent(win::SIZE& size) const
{
    // Set first, so that the caller gets zero rather than its old value when there is no image
    // list.
    size = win::SIZE{0, 0};
    if (const TclRadioButtonImageList* images = clRadioButtonImages())
        images->ImageSize(size);
}

// Headers

void TclCustomLookAndFeelPainter::PaintHeaderCellEx(TclCanvas& canvas, const win::RECT& bounds,
                                                    const win::RECT& textRect, TclBorders neighbours,
                                                    TclBorders borders, TclButtonState state, TclHorzAlignment horz,
                                                    TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                                    std::string_view text, gui::TFont* font, gui::TColor textColor,
                                                    gui::TColor backColor,
                                                    const TclCustomDrawBackground& onDrawBackground, bool, bool) const
{
    // The frame comes first and yields no rectangle itself; the content area is worked out
    // separately from the same borders, so the two must agree. The text rectangle is the caller's
    // and is passed on unchanged.
    PaintHeaderFrame(canvas, bounds, neighbours, borders);
    win::RECT content{};
    HeaderContentRect(bounds, borders, content);
    PaintCellContent(canvas, content, textRect, state, horz, vert, multiLine, endEllipsis, text, font, textColor,
                     backColor, onDrawBackground, false);
}

void TclCustomLookAndFeelPainter::PaintHeaderCell(TclCanvas& canvas, const win::RECT& bounds, const win::RECT& textRect,
                                                  TclBorders neighbours, TclBorders borders, TclButtonState state,
                                                  TclHorzAlignment horz, TclVertAlignment vert, bool multiLine,
                                                  bool endEllipsis, std::string_view text, gui::TFont* font,
                                                  gui::TColor textColor, gui::TColor backColor,
                                                  const TclCustomDrawBackground& onDrawBackground) const
{
    // Forwards with both extra flags off, so that the two entry points share one way of drawing.
    PaintHeaderCellEx(canvas, bounds, textRect, neighbours, borders, state, horz, vert, multiLine, endEllipsis, text,
                      font, textColor, backColor, onDrawBackground, false, false);
}

void TclCustomLookAndFeelPainter::PaintHeaderSection(TclCanvas& canvas, const win::RECT& rect,
                                                     const win::RECT& textRect, TclBorders, TclBorders borders,
                                                     TclButtonState state, TclHorzAlignment horz,
                                                     TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                                     std::string_view text, gui::TFont* font, gui::TColor textColor,
                                                     gui::TColor backColor) const
{
    // Same order as PaintHeaderCellEx, but frame and content area depend on the state instead of
    // the neighbours, which are ignored here.
    PaintHeaderSectionFrame(canvas, rect, borders, state);
    win::RECT content{};
    HeaderSectionContentRect(rect, state, content);
    PaintHeaderSectionFace(canvas, content, textRect, state, horz, vert, multiLine, endEllipsis, text, font, textColor,
                           backColor);
}

void TclCustomLookAndFeelPainter::PaintHeaderSectionFace(TclCanvas& canvas, const win::RECT& rect,
                                                         const win::RECT& textRect, TclButtonState state,
                                                         TclHorzAlignment horz, TclVertAlignment vert, bool multiLine,
                                                         bool endEllipsis, std::string_view text, gui::TFont* font,
                                                         gui::TColor textColor, gui::TColor backColor) const
{
    canvas.FillRectColor(rect, backColor);
    // The caption has its own rectangle, adjusted by state from the caller's text rectangle and
    // not from the filled area.
    win::RECT captionRect{};
    HeaderSectionTextRect(textRect, state, captionRect);
    PaintHeaderSectionCaption(canvas, captionRect, state, horz, vert, multiLine, endEllipsis, text, font, textColor);
}

void TclCustomLookAndFeelPainter::PaintHeaderSectionCaption(TclCanvas& canvas, const win::RECT& textRect,
                                                            TclButtonState state, TclHorzAlignment horz,
                                                            TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                                            std::string_view text, gui::TFont* font,
                                                            gui::TColor textColor) const
{
    canvas.GetCanvasBrush()->SetStyle(gui::bsClear);
    if (font)
        canvas.GetCanvasFont()->Assign(font);
    const int flags = clCellTextFlags(horz, vert, multiLine, endEllipsis);
    // Disabled text is engraved like the arrow in PaintButtonArrow: a light copy one pixel right
    // and down, then the shadow colour over it. The caller's text colour is not used in this
    // state.
    if (state == cxbsDisabled) {
        canvas.GetCanvasFont()->SetColor(gui::clBtnHighlight);
        canvas.PaintText(text, clRectShift(textRect, 1, 1), flags);
        canvas.GetCanvasFont()->SetColor(gui::clBtnShadow);
    } else {
        canvas.GetCanvasFont()->SetColor(textColor);
    }
    canvas.PaintText(text, textRect, flags);
    canvas.GetCanvasBrush()->SetStyle(gui::bsSolid);
}

void TclCustomLookAndFeelPainter::PaintHeaderSplitLine(TclCanvas& canvas, const win::RECT& rect, int indent,
                                                       gui::TColor color, const TclBackground& background) const
{
    // The strips at both ends show the background and the colour fills what lies between. With an
    // indent of 8 in a width of 100 the strips are 0 to 8 and 92 to 100, and the line runs from 8
    // to 92.
    canvas.FillWithFrame(win::RECT{rect.left, rect.top, rect.left + indent, rect.bottom}, background, false, 0,
                         gui::clDefault, 0);
    canvas.FillWithFrame(win::RECT{rect.right - indent, rect.top, rect.right, rect.bottom}, background, false, 0,
                         gui::clDefault, 0);
    canvas.FillRectColor(win::RECT{rect.left + indent, rect.top, rect.right - indent, rect.bottom}, color);
}

// Footer and filter

void TclCustomLookAndFeelPainter::PaintFooterCell(TclCanvas& canvas, const win::RECT& rect, TclHorzAlignment horz,
                                                  TclVertAlignment vert, bool multiLine, std::string_view text,
                                                  gui::TFont* font, gui::TColor textColor, gui::TColor backColor,
                                                  const TclCustomDrawBackground& onDrawBackground) const
{
    PaintFooterCellFrame(canvas, rect);
    // Unlike a header cell, both the content and the text rectangle are derived here from the
    // cell's own rectangle.
    win::RECT content{};
    FooterCellContentRect(rect, content);
    win::RECT textRect{};
    FooterCellTextRect(rect, textRect);
    // A footer has no button state, so 0 is passed. The last argument is true here and false for
    // headers; the base PaintCellContent ignores it.
    PaintCellContent(canvas, content, textRect, 0, horz, vert, multiLine, false, text, font, textColor, backColor,
                     onDrawBackground, true);
}

void TclCustomLookAndFeelPainter::PaintFooterPanelBackground(TclCanvas& canvas, const win::RECT& rect,
                                                             const TclBackground& background) const
{
    // A panel without area is skipped, so the background is not asked to fill an empty rectangle.
    if (!clRectHasNoArea(rect))
        canvas.FillWithFrame(rect, background, false, 0, gui::clDefault, 0);
}

void TclCustomLookAndFeelPainter::PaintFilterDismissButton(TclCanvas& canvas, const win::RECT& source,
                                                           TclButtonState state) const
{
    PaintButtonFrame(canvas, source, state);
    // The normal state's frame width is used whatever the state, so the face and its cross keep
    // their place when the button is hovered or pressed.
    const int width = ButtonFrameWidth(cxbsNormal);
    const win::RECT rect = clRectExpand(source, -width, -width);
    canvas.FillRectColor(rect, ButtonFaceColor(state));
    // The cross is half as wide as the button's standard extent, not the actual rectangle; an
    // extent of 16 asks for 8, which PaintDismissCross makes 7.
    win::POINT extent{};
    FilterDismissButtonExtent(extent);
    PaintDismissCross(canvas, rect, ButtonGlyphState(state), ButtonGlyphColor(state, gui::clDefault), extent.x / 2);
}

// Indicator

void TclCustomLookAndFeelPainter::PaintIndicatorCustomizeMark(TclCanvas& canvas, const win::RECT& rect,
                                                              gui::TColor color) const
{
    // Five lines on every second row make a mark 9 rows high. In a width of 16, length is 10 and
    // the lines cover columns 5 to 12; the first, third and fifth also get a dot at column 3,
    // which leaves 3 pixels free at either side.
    const int length = rect.right - rect.left - 6;
    for (int i = 0; i < 5; ++i) {
        const int y = (rect.top + rect.bottom - 9) / 2 + 2 * i;
        FillRun(canvas, rect.left + 5, rect.left + 3 + length, y, color);
        if (i % 2 == 0)
            canvas.SetPixelColor(rect.left + 3, y, color);
    }
}

void TclCustomLookAndFeelPainter::PaintIndicatorGlyph(TclCanvas& canvas, const win::RECT& rect,
                                                      TclIndicatorKind kind) const
{
    // Image 0 belongs to kind 1, and multiples of 128 are dropped: kind 130 shows the same image
    // as kind 2. Kind 0 gives -1 and draws nothing.
    const int index = kind % 128 - 1;
    gui::TCustomImageList* images = clIndicatorImages();
    if (index < 0 || !clImageListHasIndex(images, index))
        return;
    // An image larger than the cell is still centred and runs over its edges, as nothing clips it
    // here.
    images->Draw(canvas.Canvas(), (rect.left + rect.right - images->Width()) / 2,
                 (rect.top + rect.bottom - images->Height()) / 2, index, true);
}

void TclCustomLookAndFeelPainter::PaintIndicatorRowCell(TclCanvas& canvas, const win::RECT& rect,
                                                        TclIndicatorKind kind, gui::TColor backColor,
                                                        const TclCustomDrawBackground& onDrawBackground) const
{
    // A row's cell has neighbours above and below, and HeaderEdges turns these into the borders to
    // draw. The glyph must follow the cell, whose background would cover it.
    const TclBorders neighbours = clSideTop | clSideBottom;
    PaintHeaderCellEx(canvas, rect, rect, neighbours, HeaderEdges(neighbours), cxbsNormal, clhaCenter, clvaCenter,
                      false, false, "", nullptr, gui::clNone, backColor, onDrawBackground, false, false);
    PaintIndicatorGlyph(canvas, rect, kind);
}

void TclCustomLookAndFeelPainter::PaintIndicatorHeaderCell(TclCanvas& canvas, const win::RECT& rect,
                                                           TclIndicatorKind kind, gui::TColor backColor,
                                                           const TclCustomDrawBackground& onDrawBackground) const
{
    // The corner cell has no neighbours and gets all four borders. Its empty text makes
    // PaintCellText return early, so neither the null font nor clNone is used there.
    PaintHeaderCell(canvas, rect, rect, 0, clAllSides, cxbsNormal, clhaCenter, clvaCenter, false, false, "", nullptr,
                    gui::clNone, backColor, onDrawBackground);
    PaintIndicatorGlyph(canvas, rect, kind);
}

// Size grip, progress, navigator, panels

void TclCustomLookAndFeelPainter::PaintSizeGripBox(TclCanvas& canvas, const win::RECT& rect,
                                                   gui::TColor backColor) const
{
    canvas.FillRectColor(rect, backColor);
    // DrawFrameControl takes a pointer to a rectangle it may write to, so it gets a copy of the
    // constant one.
    win::RECT grip = rect;
    win::DrawFrameControl(canvas.GetDCHandle(), &grip, win::DFC_SCROLL, win::DFCS_SCROLLSIZEGRIP);
}

void TclCustomLookAndFeelPainter::PaintProgressGauge(TclCanvas& canvas, const win::RECT& rect,
                                                     const win::RECT& progressRect, const TclBackground& background,
                                                     bool transparent) const
{
    const gui::TColor frame = gui::TColor(win::RGB(128, 128, 128));
    // A transparent gauge draws just its border and keeps what lies beneath. The bar comes last
    // and is filled exactly as passed: nothing here limits it to the gauge.
    if (transparent)
        canvas.DrawFrameSides(rect, frame);
    else
        canvas.FillWithFrame(rect, background, false, 1, frame);
    canvas.FillRectColor(progressRect, gui::clNavy);
}

void TclCustomLookAndFeelPainter::CalcSchedulerNavButtonRects(bool isNext, bool noText, int textExtent1,
                                                              int textExtent2, win::RECT& buttonRect,
                                                              win::RECT& textRect, win::RECT& arrowRect) const
{
    win::RECT margins{};
    win::SIZE arrow{};
    SchedulerNavButtonMetrics(isNext, margins, arrow);
    // Without text the button shrinks or grows about its centre to its margins plus three arrow
    // heights. The empty text rectangle later tells PaintSchedulerNavButtonWithText to draw the
    // plain button.
    if (noText) {
        textRect = win::RECT{0, 0, 0, 0};
        buttonRect = clRectPlaceCenteredWH(buttonRect, clRectGetWidth(buttonRect),
                                           margins.top + margins.bottom + 3 * arrow.cy);
        arrowRect = clRectPlaceCentered(buttonRect, arrow);
        return;
    }
    const win::RECT inner = clRectInnerArea(buttonRect, margins);
    // The arrow is centred in a band three arrow heights tall at the top; the text starts 5 pixels
    // below it and stops two arrow heights above the bottom. With arrows 7 high and an inner area
    // of 0 to 60, the text gets 26 to 46.
    arrowRect = clRectPlaceCentered(win::RECT{inner.left, inner.top, inner.right, inner.top + 3 * arrow.cy}, arrow);
    textRect = win::RECT{inner.left, inner.top + 3 * arrow.cy + 5, inner.right, inner.bottom - 2 * arrow.cy};
    // The caption runs upwards, so its length is measured against the height, and the longer of
    // the two decides. If 30 pixels are needed and 20 exist, d is 10: text and button grow by 10
    // at both ends, and the arrow moves up 10 with the top edge.
    const int d = std::max(textExtent1, textExtent2) - clRectGetHeight(textRect);
    if (d > 0) {
        arrowRect = clRectShift(arrowRect, 0, -d);
        textRect = win::RECT{textRect.left, textRect.top - d, textRect.right, textRect.bottom + d};
        buttonRect = win::RECT{buttonRect.left, buttonRect.top - d, buttonRect.right, buttonRect.bottom + d};
    }
}

void TclCustomLookAndFeelPainter::PaintArrowHeader(TclCanvas& canvas, const win::RECT& rect, std::string_view text,
                                                   TclBorders neighbours, const TclViewParams& params, int arrows,
                                                   int arrowInset, const TclCustomDrawBackground& onDrawBackground) const
{
    PaintHeaderCellEx(canvas, rect, rect, neighbours, HeaderEdges(neighbours), cxbsNormal, clhaCenter, clvaCenter,
                      false, false, text, params.Font, params.TextColor, params.Color, onDrawBackground, false, false);
    // Drawn after the header, whose background would cover the arrows. The caption is centred over
    // the full width, without regard to the room they take.
    PaintArrowHeaderEnds(canvas, rect, BorderWidth(), arrowInset, arrows);
}

void TclCustomLookAndFeelPainter::PaintSchedulerNavButtonWithText(TclCanvas& canvas, const win::RECT& rect,
                                                                  bool isNext, TclButtonState state,
                                                                  std::string_view text, const win::RECT& textRect,
                                                                  const win::RECT& arrowRect) const
{
    // An empty text rectangle, as CalcSchedulerNavButtonRects returns it for a button without
    // text, needs no turned bitmap.
    if (clRectHasNoArea(textRect))
        return PaintSchedulerNavButton(canvas, rect, arrowRect, isNext, state);
    // Drawn on a bitmap turned a quarter, so that the caption reads upwards once it is turned back.
    const int width = clRectGetWidth(rect);
    const int height = clRectGetHeight(rect);
    gui::TBitmap bitmap;
    bitmap.SetSize(width, height);
    // Starts from what the canvas shows, so pixels that the button's drawing leaves alone come
    // back unchanged at the end.
    bitmap.Canvas()->CopyRect(win::RECT{0, 0, width, height}, canvas.Canvas(), rect);
    {
        // Each work canvas has its own block, so it is gone before the bitmap is turned.
        // Rectangles are moved to the bitmap's origin, since the button sits at (0, 0) there.
        TclCanvas work(bitmap.Canvas());
        PaintSchedulerNavButton(work, win::RECT{0, 0, width, height},
                                clRectShift(arrowRect, -rect.left, -rect.top), isNext, state);
    }
    TclCanvas::RotateFlipBitmap(&bitmap, 1, false);
    // A quarter turn counter-clockwise takes (x, y) to (y, width - 1 - x).
    const win::RECT local = clRectShift(textRect, -rect.left, -rect.top);
    // Edges are exclusive on the right and bottom, so no - 1 is needed. At a width of 20, a text
    // area of (4, 30, 18, 70) becomes (30, 2, 70, 16): 14 by 40 pixels turn into 40 by 14.
    const win::RECT turned{local.top, width - local.right, local.bottom, width - local.left};
    {
        TclCanvas work(bitmap.Canvas());
        work.SetCanvasFont(canvas.GetCanvasFont());
        work.GetCanvasFont()->SetColor(ButtonGlyphColor(state, gui::clDefault));
        work.GetCanvasBrush()->SetStyle(gui::bsClear);
        work.PaintText(text, turned, clTextHCenter | clTextVCenter | clTextSingleLine);
    }
    // The opposite turn restores the original width and height, which the copy below counts on.
    TclCanvas::RotateFlipBitmap(&bitmap, 2, false);
    canvas.CopyRectFrom(rect, bitmap.Canvas(), win::RECT{0, 0, width, height});
}

void TclCustomLookAndFeelPainter::PaintSchedulerNavArrow(TclCanvas& canvas, const win::RECT& rect, bool isNext,
                                                         gui::TColor color) const
{
    // Each step draws one pixel pair of the upper and of the lower edge, moving towards the middle
    // row. A height of 7 takes 4 steps, and in the last both edges meet on row 3.
    const int steps = (clRectGetHeight(rect) + 1) / 2;
    for (int i = 0; i < steps; ++i) {
        // The next arrow points right and starts at the left edge; the previous one is its mirror
        // image. The pair is two pixels wide, hence the - 2 when counting from the right.
        const int left = isNext ? rect.left + i : rect.right - 2 - i;
        FillRun(canvas, left, left + 2, rect.top + i, color);
        FillRun(canvas, left, left + 2, rect.bottom - 1 - i, color);
    }
    // The upright bar stands on the side that the arrow points to.
    FillColumn(canvas, isNext ? rect.right - 1 : rect.left, rect.top, rect.bottom, color);
}

namespace {

// The dial of a clock drawn in a rectangle: its centre, and its radii two pixels in from the edge.
struct ClockDial {
    // The centre falls on a whole pixel, while the radii keep their halves: a width of 99 gives cx
    // = 49 and rx = 47.5. Separate radii turn the dial into an ellipse in an oblong rectangle.
    explicit ClockDial(const win::RECT& rect)
        : cx(Centre(rect.left, rect.right)), cy(Centre(rect.top, rect.bottom)), rx(clRectGetWidth(rect) / 2.0 - 2),
          ry(clRectGetHeight(rect) / 2.0 - 2)
    {
    }
    double cx;
    double cy;
    double rx;
    double ry;
};

}  // namespace

// Time counts in days, and just its fraction matters: 0.75 is 18:00. The hands are drawn from hour
// to second, so the later lie over the earlier, and the rectangle must be the one the dial was
// drawn in.
void PaintClockHands(TclCanvas& canvas, const win::RECT& rect, double time, gui::TColor handColor, gui::TColor secondColor)
{
    constexpr double pi = std::numbers::pi;
    const ClockDial dial(rect);
    const gui::TColor teal = gui::TColor(win::RGB(0, 128, 128));
    // Subtracting the floor keeps the fraction at or above zero for negative times too.
    const double fraction = time - std::floor(time);
    // A fraction just below 1 can round up to 86400; the remainder turns that into midnight
    // instead of hour 24.
    const long seconds = std::lround(fraction * 86400) % 86400;
    const long hour = seconds / 3600;
    const long minute = seconds / 60 % 60;
    const long second = seconds % 60;
    // Maps a position on a hand to pixels. Reach is a share of the radius along the angle,
    // negative behind the centre; sideways is in pixels at right angles to it. Angle 0 points to
    // three o'clock and grows clockwise, since y runs downwards.
    const auto at = [&](double angle, double reach, double sideways) {
        return win::POINT{int(std::lround(dial.cx + dial.rx * reach * std::cos(angle) - sideways * std::sin(angle))),
                          int(std::lround(dial.cy + dial.ry * reach * std::sin(angle) + sideways * std::cos(angle)))};
    };
    const auto hand = [&](double angle, double reach, double back, double halfWidth) {
        const win::POINT tip = at(angle, reach, 0);
        canvas.ApplyBrushColor(handColor);
        canvas.GetCanvasPen()->SetColor(handColor);
        // A slim four-cornered shape: the tip, one side at the centre, the short tail behind it,
        // and the other side. The teal pixel is set afterwards, or the polygon would cover it.
        canvas.DrawPolygon({tip, at(angle, 0, halfWidth), at(angle, -back, 0), at(angle, 0, -halfWidth)});
        canvas.SetPixelColor(tip.x, tip.y, teal);
    };
    // Three hours (10800 s) are taken off because angle 0 is at three o'clock, and 43200 s make a
    // full turn. At 18:00, 21600 - 10800 is a quarter turn, which points straight down. The
    // minutes and seconds let the hand creep between hours.
    hand(double((hour % 12) * 3600 + minute * 60 + second - 10800) * 2 * pi / 43200, 0.75, 0.15, 4.5);
    // The same with 15 minutes (900 s) taken off and 3600 s to the turn: minute 30 gives a quarter
    // turn, straight down.
    hand(double(minute * 60 + second - 900) * 2 * pi / 3600, 0.85, 0.2, 3.5);
    const win::POINT tip = at(double(second - 15) * 2 * pi / 60, 0.9, 0);
    canvas.GetCanvasPen()->SetColor(secondColor);
    canvas.MovePenTo(int(dial.cx), int(dial.cy));
    canvas.DrawLineTo(tip.x, tip.y);
}

void TclCustomLookAndFeelPainter::PaintClockFace(TclCanvas& canvas, const win::RECT& rect, double time,
                                                 gui::TColor backColor) const
{
    constexpr double pi = std::numbers::pi;
    const ClockDial dial(rect);
    const gui::TColor teal = gui::TColor(win::RGB(0, 128, 128));
    // The saved clip region is restored at the end, so the areas cut out for the marks do not
    // affect later drawing.
    canvas.PushClipRegion();
    for (int i = 0; i < 60; i += 5) {
        const double angle = i * 2 * pi / 60;
        const int x = int(std::lround(dial.cx + dial.rx * std::cos(angle)));
        const int y = int(std::lround(dial.cy + dial.ry * std::sin(angle)));
        canvas.SetPixelColor(x, y, teal);
        canvas.SetPixelColor(x - 1, y, gui::TColor(win::RGB(0, 255, 255)));
        canvas.SetPixelColor(x + 1, y, gui::clBtnText);
        canvas.SetPixelColor(x, y + 1, gui::clBtnText);
        // Each hour mark is drawn first and its 3 by 3 block is then cut out of the clip, so
        // neither the background nor the hands paint over it.
        canvas.ExcludeFromClip(win::RECT{x - 1, y - 1, x + 2, y + 2});
    }
    canvas.FillRectColor(rect, backColor);

    PaintClockHands(canvas, rect, time, teal, gui::clRed);
    canvas.PopClipRegion();
}

void TclCustomLookAndFeelPainter::PaintNavigatorGlyph(TclCanvas& canvas, gui::TCustomImageList* images,
                                                      int imageIndex, int, const win::RECT& glyphRect, bool enabled,
                                                      bool) const
{
    // The image goes to the top left corner of the rectangle without centring, so the caller has
    // to place it. A null list draws nothing.
    if (images)
        images->Draw(canvas.Canvas(), glyphRect.left, glyphRect.top, imageIndex, enabled);
}

void TclCustomLookAndFeelPainter::PaintPanelBackground(TclCanvas& canvas, gui::TWinControl*, const win::RECT& rect,
                                                       gui::TColor, gui::TColor) const
{
    // Reuses the group box interior, with the panel as both rectangles; the control and the two
    // colours are ignored here.
    PaintGroupBoxClient(canvas, rect, rect);
}

}  // namespace controls

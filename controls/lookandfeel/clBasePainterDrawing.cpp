/*
 * Draws the parts of controls, such as buttons, check boxes, header and footer cells, indicators
 * and scheduler arrows, mostly from plain fills, lines and system colours, with image lists for
 * radio buttons and row indicators. The larger methods work in layers, with backgrounds before the
 * text or glyph that lies on them. Frames, state colours and content rectangles are asked of other
 * painter methods, so a change in one of those shows in several parts. The canvas carries brush,
 * font and pen settings from one call to the next; methods that clear the brush for text set it
 * back to solid.
 */
#include "controls/graphics/clImageLists.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"

#include "controls/clGeometry.h"
#include "controls/lookandfeel/clPainterDrawing.h"
#include "controls/lookandfeel/clPainterResources.h"
#include "controls/lookandfeel/clRadioButtonImages.h"
#include "platform/gdi/FrameControls.h"
#include "platform/wintypes/Types.h"

#include <algorithm>

// The base painter's drawing: what every painter inherits unless its own look changes it.

namespace controls {

// Draws a triangle pointing down as a stack of runs, each starting one pixel further in and ending
// one pixel earlier. For a rectangle from 0 to 16 across, w is 9, h is 5 and x is 3, so the run
// ends lie 9, 7, 5, 3 and 1 apart.
void TclCustomLookAndFeelPainter::PaintDropDownGlyph(TclCanvas& canvas, const win::RECT& rect,
                                                     gui::TColor color) const
{
    int w = (rect.right - rect.left) / 2;
    // An odd width makes the last row end in a tip: w - 2 * (h - 1) is then 1, where an even width
    // would leave 0.
    if (w % 2 == 0)
        ++w;
    const int h = w / 2 + 1;
    const int x = (rect.left + rect.right - w) / 2;
    // MulDiv rounds a half up where plain division cuts it off, so a sum of 7 gives 4 and not 3.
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
    // A handler that returns true has painted the background itself; with no handler, or on false,
    // the area is filled here. The text is drawn in either case.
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
    // The frame is left open on one side, the right for isNext and the left otherwise.
    const int sides = isNext ? clSideLeft | clSideTop | clSideBottom : clSideTop | clSideRight | clSideBottom;
    canvas.DrawFrameSides(source, gui::clBtnShadow, false, sides);
    // The inner frame moves in by one pixel on the three framed sides only, so it lies inside the
    // outer frame and still reaches the edge on the open side.
    win::RECT rect = source;
    ++rect.top;
    --rect.bottom;
    if (isNext)
        ++rect.left;
    else
        --rect.right;
    // Putting the shadow colour first and the highlight second makes the button look sunken;
    // otherwise the highlight comes first.
    if (state == cxbsPressed)
        canvas.DrawTwoToneFrame(rect, gui::clBtnShadow, gui::clBtnHighlight, sides);
    else
        canvas.DrawTwoToneFrame(rect, gui::clBtnHighlight, gui::clBtnFace, sides);
    PaintSchedulerNavArrow(canvas, arrowRect, isNext, ButtonGlyphColor(state, gui::clDefault));
}

void TclCustomLookAndFeelPainter::PaintArrowGlyph(TclCanvas& canvas, const win::RECT& rect,
                                                  TclArrowDirection direction, gui::TColor color) const
{
    PaintArrowTriangle(canvas, ComputeArrowPolygon(rect, 0, true, direction), direction, color);
}

// Paints the face, with or without a frame, and then the arrow over it. The arrow keeps its place
// when pressed, unlike the one in PaintButtonArrow; the state reaches it through its colour.
void TclCustomLookAndFeelPainter::PaintScrollArrowButton(TclCanvas& canvas, const win::RECT& rect,
                                                         TclButtonState state, TclArrowDirection direction,
                                                         bool framed) const
{
    if (framed)
        PaintArrowButtonFace(canvas, rect, state);
    else
        canvas.FillRectColor(rect, ButtonFaceColor(state));
    PaintArrowTriangle(canvas, ComputeArrowPolygon(rect, 0, false, direction), direction,
                       ButtonGlyphColor(state, gui::clDefault));
}

void TclCustomLookAndFeelPainter::PaintArrowButtonFace(TclCanvas& canvas, const win::RECT& rect,
                                                       TclButtonState state) const
{
    // The face fills the whole rectangle, frame area included, so the frame has to follow it.
    canvas.FillRectColor(rect, ButtonFaceColor(state));
    PaintButtonFrame(canvas, rect, state);
}

// Draws the arrow alone, without a face, so the caller paints the button first. A pressed arrow is
// moved by ButtonPressedShift in both directions.
void TclCustomLookAndFeelPainter::PaintButtonArrow(TclCanvas& canvas, const win::RECT& source, TclButtonState state,
                                                   TclArrowDirection direction) const
{
    win::RECT rect = source;
    if (state == cxbsPressed)
        rect = clRectShift(rect, ButtonPressedShift(), ButtonPressedShift());
    std::array<win::POINT, 3> points = ComputeArrowPolygon(rect, 0, true, direction);
    if (state != cxbsDisabled)
        return PaintArrowTriangle(canvas, points, direction, ButtonGlyphColor(state, gui::clDefault));
    // A disabled arrow looks engraved: a highlight copy one pixel right and down, then the
    // shadow-coloured arrow in the true place. In the reverse order the highlight would cover part
    // of the arrow.
    std::array<win::POINT, 3> shifted = points;
    for (win::POINT& p : shifted)
        p = win::POINT{p.x + 1, p.y + 1};
    PaintArrowTriangle(canvas, shifted, direction, gui::clBtnHighlight);
    PaintArrowTriangle(canvas, points, direction, gui::clBtnShadow);
}

// Paints frame, face and caption in that order. clDefault for either colour means the one the
// painter gives for the state; an empty caption leaves just the frame and face, which the group
// buttons make use of.
void TclCustomLookAndFeelPainter::PaintButton(TclCanvas& canvas, const win::RECT& source, std::string_view caption,
                                              TclButtonState state, bool framed, gui::TColor fillColor,
                                              gui::TColor textColor, bool multiLine) const
{
    win::RECT rect = source;
    if (framed) {
        PaintButtonFrame(canvas, rect, state);
        const int width = ButtonFrameWidth(state);
        // The face is filled inside the frame, so the frame drawn before it is not painted over.
        rect = clRectExpand(rect, -width, -width);
    }
    canvas.FillRectColor(rect, fillColor == gui::clDefault ? ButtonFaceColor(state) : fillColor);
    if (textColor == gui::clDefault)
        textColor = ButtonGlyphColor(state, gui::clDefault);
    canvas.GetCanvasBrush()->SetStyle(gui::bsClear);
    // From here on the rectangle serves the caption alone, the face being filled already. A height
    // of 21 becomes 20 by raising the bottom edge; a height of 17 becomes 16 and then, being under
    // 18, 17 again by raising the top, which lifts the centred caption slightly.
    if ((rect.bottom - rect.top) % 2 != 0)
        --rect.bottom;
    if (rect.bottom - rect.top < 18)
        --rect.top;
    // Moved after the fill, so pressing shifts the caption while the face stays where it is.
    if (state == cxbsPressed)
        rect = clRectShift(rect, ButtonPressedShift(), ButtonPressedShift());
    if (!caption.empty()) {
        canvas.GetCanvasFont()->SetColor(textColor);
        const int flags = clTextHCenter | clTextVCenter | clTextShowPrefix |
                          (multiLine ? clTextWordBreak : clTextSingleLine);
        canvas.PaintText(caption, rect, flags, state != cxbsDisabled);
    }
    canvas.GetCanvasBrush()->SetStyle(gui::bsSolid);
}

// Draws a button with no caption in the state's own colours; the two numbers and the colour passed
// in have no effect here.
void TclCustomLookAndFeelPainter::PaintGroupButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                                   int, int, gui::TColor) const
{
    PaintButton(canvas, rect, "", state);
}

void TclCustomLookAndFeelPainter::PaintGroupExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                                         TclButtonState state) const
{
    PaintButton(canvas, rect, "", state);
    // The chevrons go on last because the button face would cover them.
    PaintGroupExpandChevrons(canvas, rect, ButtonGlyphColor(state, gui::clDefault), expanded);
}

void TclCustomLookAndFeelPainter::PaintSmallExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                                         gui::TColor frameColor, gui::TColor backColor) const
{
    canvas.DrawFrameSides(rect, frameColor);
    // clDefault leaves the inside as it was on the canvas. Another colour fills one pixel in from
    // the edge, which keeps the frame visible.
    if (backColor != gui::clDefault)
        canvas.FillRectColor(clRectExpand(rect, -1, -1), backColor);
    PaintExpandCross(canvas, rect, gui::clBtnText, expanded);
}

// Draws a tick as three copies of one bent line, each a pixel lower, to give it thickness. For a 9
// x 9 rectangle at 0, w is 7, h is 5 and mx is 3: the first line runs (1,3), (3,5), (8,0) and the
// last (1,5), (3,7), (8,2).
void TclCustomLookAndFeelPainter::PaintCheckMark(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                                 bool checked, gui::TColor color) const
{
    // The brush style acts as a switch: a caller that has set it to something other than solid
    // keeps its own background under the tick. The fill comes before the checked test, so an
    // unchecked box is still cleared.
    if (canvas.GetCanvasBrush()->Style() == gui::bsSolid)
        canvas.FillRectColor(rect, CheckBoxFillColor(state));
    if (!checked)
        return;
    canvas.GetCanvasPen()->SetColor(color);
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
    // The tick area starts inside the frame, so the fill in PaintCheckMark does not reach the
    // frame just drawn.
    const int width = CheckFrameWidth();
    const gui::TColor color = state == cxbsDisabled || value == clcbsGrayed ? gui::clGrayText : gui::clBtnText;
    // A grayed box shows its tick in grey: the grey colour would otherwise have nothing to draw.
    PaintCheckMark(canvas, clRectExpand(rect, -width, -width), state, value != clcbsUnchecked, color);
}

void TclCustomLookAndFeelPainter::PaintRadioButton(TclCanvas& canvas, int x, int y, TclButtonState state,
                                                   bool checked, bool emphasised, gui::TColor backColor,
                                                   bool emphasisedUnlessDisabled) const
{
    // Without an image list nothing is drawn, and RadioButtonExtent then reports a size of 0 x 0.
    if (const TclRadioButtonImageList* images = clRadioButtonImages())
        images->PaintImage(canvas, x, y, clStyleToLookAndFeelKind(PainterStyle()), state, checked, emphasised,
                           emphasisedUnlessDisabled, backColor);
}

void TclCustomLookAndFeelPainter::RadioButtonExtent(win::SIZE& size) const
{
    // Set first so that the caller gets a defined size even when there is no image list to ask.
    size = win::SIZE{0, 0};
    if (const TclRadioButtonImageList* images = clRadioButtonImages())
        images->ImageSize(size);
}

// Draws the header frame, then the cell inside it. The background is limited to the content
// rectangle that HeaderContentRect works out, while the text goes by the caller's textRect, which
// is passed on unchanged.
void TclCustomLookAndFeelPainter::PaintHeaderCellEx(TclCanvas& canvas, const win::RECT& bounds,
                                                    const win::RECT& textRect, TclBorders neighbours,
                                                    TclBorders borders, TclButtonState state, TclHorzAlignment horz,
                                                    TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                                    std::string_view text, gui::TFont* font, gui::TColor textColor,
                                                    gui::TColor backColor,
                                                    const TclCustomDrawBackground& onDrawBackground, bool, bool) const
{
    PaintHeaderFrame(canvas, bounds, neighbours, borders);
    win::RECT content{};
    HeaderContentRect(bounds, borders, content);
    PaintCellContent(canvas, content, textRect, state, horz, vert, multiLine, endEllipsis, text, font, textColor,
                     backColor, onDrawBackground, false);
}

// Forwards to PaintHeaderCellEx with both closing flags false, so the two draw alike.
void TclCustomLookAndFeelPainter::PaintHeaderCell(TclCanvas& canvas, const win::RECT& bounds, const win::RECT& textRect,
                                                  TclBorders neighbours, TclBorders borders, TclButtonState state,
                                                  TclHorzAlignment horz, TclVertAlignment vert, bool multiLine,
                                                  bool endEllipsis, std::string_view text, gui::TFont* font,
                                                  gui::TColor textColor, gui::TColor backColor,
                                                  const TclCustomDrawBackground& onDrawBackground) const
{
    PaintHeaderCellEx(canvas, bounds, textRect, neighbours, borders, state, horz, vert, multiLine, endEllipsis, text,
                      font, textColor, backColor, onDrawBackground, false, false);
}

// Draws a section in steps: frame, then face, then caption. The face is confined to the content
// rectangle for the state; the neighbours are not used here.
void TclCustomLookAndFeelPainter::PaintHeaderSection(TclCanvas& canvas, const win::RECT& rect,
                                                     const win::RECT& textRect, TclBorders, TclBorders borders,
                                                     TclButtonState state, TclHorzAlignment horz,
                                                     TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                                     std::string_view text, gui::TFont* font, gui::TColor textColor,
                                                     gui::TColor backColor) const
{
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
    win::RECT captionRect{};
    // The caption rectangle is derived from textRect and the state, not from the area just filled.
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
    // With no font given, the canvas keeps its current one. The colour is set after this step, so
    // the assigned font cannot override it.
    if (font)
        canvas.GetCanvasFont()->Assign(font);
    const int flags = clCellTextFlags(horz, vert, multiLine, endEllipsis);
    // A disabled caption is drawn twice for an engraved look: in highlight one pixel right and
    // down, then in shadow colour by the shared call below. The caller's text colour is ignored in
    // that state.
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

// Fills the two ends with the background and the stretch between them with the line colour. With a
// rectangle from 0 to 100 and an indent of 10 the line covers 10 to 90.
void TclCustomLookAndFeelPainter::PaintHeaderSplitLine(TclCanvas& canvas, const win::RECT& rect, int indent,
                                                       gui::TColor color, const TclBackground& background) const
{
    canvas.FillWithFrame(win::RECT{rect.left, rect.top, rect.left + indent, rect.bottom}, background, false, 0,
                         gui::clDefault, 0);
    canvas.FillWithFrame(win::RECT{rect.right - indent, rect.top, rect.right, rect.bottom}, background, false, 0,
                         gui::clDefault, 0);
    canvas.FillRectColor(win::RECT{rect.left + indent, rect.top, rect.right - indent, rect.bottom}, color);
}

// Draws the footer frame and then a cell within it. The fill area and the text area are both
// worked out from the outer rectangle, each by its own method, and the text gets no end ellipsis.
void TclCustomLookAndFeelPainter::PaintFooterCell(TclCanvas& canvas, const win::RECT& rect, TclHorzAlignment horz,
                                                  TclVertAlignment vert, bool multiLine, std::string_view text,
                                                  gui::TFont* font, gui::TColor textColor, gui::TColor backColor,
                                                  const TclCustomDrawBackground& onDrawBackground) const
{
    PaintFooterCellFrame(canvas, rect);
    win::RECT content{};
    FooterCellContentRect(rect, content);
    win::RECT textRect{};
    FooterCellTextRect(rect, textRect);
    PaintCellContent(canvas, content, textRect, 0, horz, vert, multiLine, false, text, font, textColor, backColor,
                     onDrawBackground, true);
}

void TclCustomLookAndFeelPainter::PaintFooterPanelBackground(TclCanvas& canvas, const win::RECT& rect,
                                                             const TclBackground& background) const
{
    if (!clRectHasNoArea(rect))
        canvas.FillWithFrame(rect, background, false, 0, gui::clDefault, 0);
}

void TclCustomLookAndFeelPainter::PaintFilterDismissButton(TclCanvas& canvas, const win::RECT& source,
                                                           TclButtonState state) const
{
    PaintButtonFrame(canvas, source, state);
    // The frame width is taken for the normal state whatever the state is, so the face and the
    // cross keep their place as the state changes.
    const int width = ButtonFrameWidth(cxbsNormal);
    const win::RECT rect = clRectExpand(source, -width, -width);
    canvas.FillRectColor(rect, ButtonFaceColor(state));
    win::POINT extent{};
    // The cross takes its size from the painter's own button extent, not from the rectangle passed
    // in.
    FilterDismissButtonExtent(extent);
    PaintDismissCross(canvas, rect, ButtonGlyphState(state), ButtonGlyphColor(state, gui::clDefault), extent.x / 2);
}

// Draws a small list mark: five lines two pixels apart, with a dot before the first, third and
// fifth. In a cell 12 wide and 17 high at 0, length is 6, the lines run from 5 to 9 at heights 4,
// 6, 8, 10 and 12, and the dots stand at 3.
void TclCustomLookAndFeelPainter::PaintIndicatorCustomizeMark(TclCanvas& canvas, const win::RECT& rect,
                                                              gui::TColor color) const
{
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
    // Images count from 0 and kinds from 1, so kind 0 gives -1 and draws nothing. Kinds 128 apart
    // share an image: 3 and 131 both give index 2.
    const int index = kind % 128 - 1;
    gui::TCustomImageList* images = clIndicatorImages();
    if (index < 0 || !clImageListHasIndex(images, index))
        return;
    images->Draw(canvas.Canvas(), (rect.left + rect.right - images->Width()) / 2,
                 (rect.top + rect.bottom - images->Height()) / 2, index, true);
}

void TclCustomLookAndFeelPainter::PaintIndicatorRowCell(TclCanvas& canvas, const win::RECT& rect,
                                                        TclIndicatorKind kind, gui::TColor backColor,
                                                        const TclCustomDrawBackground& onDrawBackground) const
{
    // The cell is treated as having neighbours above and below, as a row within a column of rows
    // does, and HeaderEdges derives the borders from that.
    const TclBorders neighbours = clSideTop | clSideBottom;
    PaintHeaderCellEx(canvas, rect, rect, neighbours, HeaderEdges(neighbours), cxbsNormal, clhaCenter, clvaCenter,
                      false, false, "", nullptr, gui::clNone, backColor, onDrawBackground, false, false);
    // Drawn last, because the header cell fills the area under it.
    PaintIndicatorGlyph(canvas, rect, kind);
}

void TclCustomLookAndFeelPainter::PaintIndicatorHeaderCell(TclCanvas& canvas, const win::RECT& rect,
                                                           TclIndicatorKind kind, gui::TColor backColor,
                                                           const TclCustomDrawBackground& onDrawBackground) const
{
    // Unlike a row cell, this one has no neighbours and takes a border on all sides.
    PaintHeaderCell(canvas, rect, rect, 0, clAllSides, cxbsNormal, clhaCenter, clvaCenter, false, false, "", nullptr,
                    gui::clNone, backColor, onDrawBackground);
    PaintIndicatorGlyph(canvas, rect, kind);
}

void TclCustomLookAndFeelPainter::PaintSizeGripBox(TclCanvas& canvas, const win::RECT& rect,
                                                   gui::TColor backColor) const
{
    canvas.FillRectColor(rect, backColor);
    // DrawFrameControl takes a pointer to a modifiable rectangle, so it is handed a copy.
    win::RECT grip = rect;
    win::DrawFrameControl(canvas.GetDCHandle(), &grip, win::DFC_SCROLL, win::DFCS_SCROLLSIZEGRIP);
}

void TclCustomLookAndFeelPainter::PaintProgressGauge(TclCanvas& canvas, const win::RECT& rect,
                                                     const win::RECT& progressRect, const TclBackground& background,
                                                     bool transparent) const
{
    const gui::TColor frame = gui::TColor(win::RGB(128, 128, 128));
    // A transparent gauge gets its frame alone, and what lies beneath shows through the part not
    // yet filled.
    if (transparent)
        canvas.DrawFrameSides(rect, frame);
    else
        canvas.FillWithFrame(rect, background, false, 1, frame);
    // The bar is painted as given, without being cut to the gauge, so the caller must keep
    // progressRect inside the frame.
    canvas.FillRectColor(progressRect, gui::clNavy);
}

// Lays out button, arrow and text. buttonRect is read as well as written, so the caller must set
// it first; the other two rectangles are results.
void TclCustomLookAndFeelPainter::CalcSchedulerNavButtonRects(bool isNext, bool noText, int textExtent1,
                                                              int textExtent2, win::RECT& buttonRect,
                                                              win::RECT& textRect, win::RECT& arrowRect) const
{
    win::RECT margins{};
    win::SIZE arrow{};
    SchedulerNavButtonMetrics(isNext, margins, arrow);
    if (noText) {
        // The empty text rectangle is also the sign by which PaintSchedulerNavButtonWithText falls
        // back to the plain button. The button becomes three arrow heights tall plus its margins,
        // centred where it was.
        textRect = win::RECT{0, 0, 0, 0};
        buttonRect = clRectPlaceCenteredWH(buttonRect, clRectGetWidth(buttonRect),
                                           margins.top + margins.bottom + 3 * arrow.cy);
        arrowRect = clRectPlaceCentered(buttonRect, arrow);
        return;
    }
    const win::RECT inner = clRectInnerArea(buttonRect, margins);
    arrowRect = clRectPlaceCentered(win::RECT{inner.left, inner.top, inner.right, inner.top + 3 * arrow.cy}, arrow);
    // With an inner area from 10 to 100 and an arrow height of 9, the arrow is centred in 10 to 37
    // and the text takes 42 to 82.
    textRect = win::RECT{inner.left, inner.top + 3 * arrow.cy + 5, inner.right, inner.bottom - 2 * arrow.cy};
    // The extents are compared with the height because the text runs along the button's height.
    // Taking the larger of the two gives the same layout whichever text is drawn.
    const int d = std::max(textExtent1, textExtent2) - clRectGetHeight(textRect);
    if (d > 0) {
        // Each end moves out by the shortfall d. A text height of 40 with an extent of 60 gives d
        // = 20: the arrow moves up 20, keeping its distance from the text, and the text and button
        // grow by 20 at the top and at the bottom.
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
    // The end arrows come after the header cell, whose background would otherwise cover them.
    PaintArrowHeaderEnds(canvas, rect, BorderWidth(), arrowInset, arrows);
}

void TclCustomLookAndFeelPainter::PaintSchedulerNavButtonWithText(TclCanvas& canvas, const win::RECT& rect,
                                                                  bool isNext, TclButtonState state,
                                                                  std::string_view text, const win::RECT& textRect,
                                                                  const win::RECT& arrowRect) const
{
    if (clRectHasNoArea(textRect))
        return PaintSchedulerNavButton(canvas, rect, arrowRect, isNext, state);
    // Drawn on a bitmap turned a quarter, so that the caption reads upwards once it is turned back.
    const int width = clRectGetWidth(rect);
    const int height = clRectGetHeight(rect);
    gui::TBitmap bitmap;
    bitmap.SetSize(width, height);
    // The bitmap starts with what the canvas already shows, so pixels the button leaves alone come
    // back unchanged in the final copy.
    bitmap.Canvas()->CopyRect(win::RECT{0, 0, width, height}, canvas.Canvas(), rect);
    {
        // The block ends this wrapper before the bitmap is turned; the text step makes a new one
        // for the turned bitmap.
        TclCanvas work(bitmap.Canvas());
        PaintSchedulerNavButton(work, win::RECT{0, 0, width, height},
                                clRectShift(arrowRect, -rect.left, -rect.top), isNext, state);
    }
    TclCanvas::RotateFlipBitmap(&bitmap, 1, false);
    // A quarter turn counter-clockwise takes (x, y) to (y, width - 1 - x).
    const win::RECT local = clRectShift(textRect, -rect.left, -rect.top);
    // The edges use width - x, without the 1, because right and bottom lie just past the last
    // pixel. With a width of 30, a text area of (5, 40, 25, 120) becomes (40, 5, 120, 25): 80 wide
    // and 20 high.
    const win::RECT turned{local.top, width - local.right, local.bottom, width - local.left};
    {
        TclCanvas work(bitmap.Canvas());
        work.SetCanvasFont(canvas.GetCanvasFont());
        work.GetCanvasFont()->SetColor(ButtonGlyphColor(state, gui::clDefault));
        // A clear brush lets the button face painted earlier show behind the caption.
        work.GetCanvasBrush()->SetStyle(gui::bsClear);
        work.PaintText(text, turned, clTextHCenter | clTextVCenter | clTextSingleLine);
    }
    // The opposite quarter turn brings back the original width and height, which the copy below
    // relies on.
    TclCanvas::RotateFlipBitmap(&bitmap, 2, false);
    canvas.CopyRectFrom(rect, bitmap.Canvas(), win::RECT{0, 0, width, height});
}

// Draws an arrow head ending at an upright bar. The upper and lower strokes close in one row per
// step and meet in the middle. For isNext in a 6 x 9 rectangle at 0 there are 5 steps: the first
// runs start at 0 in rows 0 and 8, the last at 4 in row 4, and the bar stands in column 5.
// Otherwise the picture is mirrored.
void TclCustomLookAndFeelPainter::PaintSchedulerNavArrow(TclCanvas& canvas, const win::RECT& rect, bool isNext,
                                                         gui::TColor color) const
{
    // Rounding up includes the middle row of an odd height, where both strokes fall on the same
    // pixels.
    const int steps = (clRectGetHeight(rect) + 1) / 2;
    for (int i = 0; i < steps; ++i) {
        const int left = isNext ? rect.left + i : rect.right - 2 - i;
        FillRun(canvas, left, left + 2, rect.top + i, color);
        FillRun(canvas, left, left + 2, rect.bottom - 1 - i, color);
    }
    FillColumn(canvas, isNext ? rect.right - 1 : rect.left, rect.top, rect.bottom, color);
}

void TclCustomLookAndFeelPainter::PaintClockFace(TclCanvas& canvas, const win::RECT& rect, double time,
                                                 gui::TColor backColor) const
{
    // Push and pop enclose the drawing, so a change to the clip region made in between does not
    // outlast the clock.
    canvas.PushClipRegion();
    PaintClockMarks(canvas, rect);
    canvas.FillRectColor(rect, backColor);
    // The hands follow the fill, which would otherwise paint over them.
    PaintClockHands(canvas, rect, time, gui::TColor(win::RGB(0, 128, 128)), gui::clRed);
    canvas.PopClipRegion();
}

// Places the image at the top left corner of glyphRect without centring or scaling it; with no
// image list nothing is drawn.
void TclCustomLookAndFeelPainter::PaintNavigatorGlyph(TclCanvas& canvas, gui::TCustomImageList* images,
                                                      int imageIndex, int, const win::RECT& glyphRect, bool enabled,
                                                      bool) const
{
    if (images)
        images->Draw(canvas.Canvas(), glyphRect.left, glyphRect.top, imageIndex, enabled);
}

// Paints the panel like the client area of a group box that covers the whole rectangle; the
// control and both colours are ignored here.
void TclCustomLookAndFeelPainter::PaintPanelBackground(TclCanvas& canvas, gui::TWinControl*, const win::RECT& rect,
                                                       gui::TColor, gui::TColor) const
{
    PaintGroupBoxClient(canvas, rect, rect);
}

}  // namespace controls

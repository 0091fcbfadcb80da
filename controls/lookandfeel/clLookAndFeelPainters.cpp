/*
 * Gives the base painter's default metrics, colours and rectangles, and the class record and
 * single instance of six painter classes. Many rectangle methods ask a virtual frame width instead
 * of using a fixed number, so a painter that overrides the width also moves the rectangles derived
 * from it. Results larger than a number come back through reference parameters, and margins travel
 * in a RECT as four widths, not coordinates. The painters keep no state between calls.
 */
#include "controls/lookandfeel/clLookAndFeelPainters.h"

#include "controls/clGeometry.h"
#include "controls/graphics/clBitmaps.h"
#include "controls/lookandfeel/clPainterResources.h"
#include "controls/painters/clClassicPainters.h"
#include "controls/painters/clOffice11Painter.h"
#include "controls/painters/clThemedPainter.h"
#include "platform/gdi/SystemInfo.h"

namespace controls {

// The codes are not the enum's values, so a cast would not do: code 4 gives lfOffice11, whose
// value is 3. Code 1, the themed code 3 and unknown codes give lfStandard.
TclLookAndFeelKind clStyleToLookAndFeelKind(int style)
{
    switch (style) {
    case 0: return lfFlat;
    case 2: return lfUltraFlat;
    case 4: return lfOffice11;
    default: return lfStandard;
    }
}

// Class identities and the one instance of each painter.

#define CL_PAINTER_CLASS(Name, Parent)                                                        \
    TclCustomLookAndFeelPainterClass Name::Class() { return clPainterInstance<Name>(); }      \
    const classes::TClassInfo& Name::StaticClass()                                            \
    {                                                                                         \
        static const classes::TClassInfo info(#Name, Parent);                                 \
        return info;                                                                          \
    }

// The second argument feeds InheritsFrom and has to name the painter's real base class. It is
// evaluated while the class record is being built, so a parent's record is ready before its
// child's, whichever is asked for first.
CL_PAINTER_CLASS(TclCustomLookAndFeelPainter, nullptr)
CL_PAINTER_CLASS(TclStandardLookAndFeelPainter, &TclCustomLookAndFeelPainter::StaticClass())
CL_PAINTER_CLASS(TclFlatLookAndFeelPainter, &TclCustomLookAndFeelPainter::StaticClass())
CL_PAINTER_CLASS(TclUltraFlatLookAndFeelPainter, &TclCustomLookAndFeelPainter::StaticClass())
CL_PAINTER_CLASS(TclOffice11LookAndFeelPainter, &TclUltraFlatLookAndFeelPainter::StaticClass())
CL_PAINTER_CLASS(TclWinXPLookAndFeelPainter, &TclStandardLookAndFeelPainter::StaticClass())

#undef CL_PAINTER_CLASS

// General

void TclCustomLookAndFeelPainter::FillBackground(TclCanvas& canvas, const win::RECT& rect, bool transparent,
                                                 gui::TColor color, gui::TBitmap* bitmap) const
{
    // An opaque fill ignores the bitmap, and a transparent one ignores the colour.
    if (!transparent)
        canvas.FillRectColor(rect, color);
    else if (clBitmapHasImage(bitmap))
        canvas.FillAreaTiled(rect, bitmap);
}

void TclCustomLookAndFeelPainter::FooterCellContentRect(const win::RECT& bounds, win::RECT& rect) const
{
    const int width = FooterCellFrameWidth();
    rect = win::RECT{bounds.left + width, bounds.top + width, bounds.right - width, bounds.bottom - width};
}

void TclCustomLookAndFeelPainter::FooterCellTextRect(const win::RECT& bounds, win::RECT& rect) const
{
    // Starts from the virtual content rect, so a changed frame moves the text too. With a frame
    // width of 1, bounds of (0, 0, 100, 20) give the content (1, 1, 99, 19) and the text (3, 3,
    // 97, 17).
    FooterCellContentRect(bounds, rect);
    rect = win::RECT{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
}

gui::TColor TclCustomLookAndFeelPainter::EditorBackColor(bool) const { return gui::clDefault; }
gui::TColor TclCustomLookAndFeelPainter::EditorFontColor(bool) const { return gui::clDefault; }

// Buttons

void TclCustomLookAndFeelPainter::GroupedButtonRect(const win::RECT& rect, int, int, win::RECT& result) const
{
    // Count and index play no part here: a grouped button fills the rect it is given.
    result = rect;
}

int TclCustomLookAndFeelPainter::ButtonFrameWidth(TclButtonState) const { return 0; }
gui::TColor TclCustomLookAndFeelPainter::ButtonFaceColor(TclButtonState) const { return gui::clBtnFace; }

void TclCustomLookAndFeelPainter::ButtonFocusFrameRect(TclCanvas&, const win::RECT& rect, win::RECT& result) const
{
    // A rect of 8 pixels or less in either direction has nothing left after the inset, so the
    // whole rect is used. That fallback reads rect after result is written, so the two must be
    // separate objects.
    result = win::RECT{rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4};
    if (result.left >= result.right || result.top >= result.bottom)
        result = rect;
}

void TclCustomLookAndFeelPainter::ButtonGroupMargins(int, int, win::RECT& margins) const
{
    // The width of the normal state serves for every state, so the margins do not change as a
    // button turns hot or pressed.
    const int width = ButtonFrameWidth(cxbsNormal);
    margins = win::RECT{width, width, width, width};
}

gui::TColor TclCustomLookAndFeelPainter::ButtonGlyphColor(TclButtonState state, gui::TColor defaultColor) const
{
    if (state == cxbsDisabled)
        return gui::clBtnShadow;
    return defaultColor == gui::clDefault ? gui::clBtnText : defaultColor;
}

bool TclCustomLookAndFeelPainter::HitTestGroupExpandButton(const win::RECT& rect, win::POINT point) const
{
    return clRectContainsPoint(rect, point);
}

// Check boxes

gui::TColor TclCustomLookAndFeelPainter::CheckBoxFillColor(TclButtonState state) const
{
    return state == cxbsPressed || state == cxbsDisabled ? gui::clBtnFace : gui::clWindow;
}

void TclCustomLookAndFeelPainter::CheckBoxExtent(win::SIZE& size) const
{
    size = clCheckBoxSize();
}

// Headers

TclBorders TclCustomLookAndFeelPainter::HeaderEdges(TclBorders) const
{
    // Every side has its edge whatever the neighbours are, so HeaderOuterRect leaves the rect as
    // it is unless a painter overrides this.
    return clAllSides;
}

void TclCustomLookAndFeelPainter::HeaderOuterRect(const win::RECT& rect, TclBorders neighbours, TclBorders borders,
                                                  win::RECT& result) const
{
    // Sides that were asked for but that HeaderEdges leaves out. The rect grows by the frame width
    // there, and HeaderContentRect with the same borders takes that width off again: with a width
    // of 1 and no left edge, a left of 10 becomes 9 and the content starts at 10.
    const TclBorders dropped = borders & ~HeaderEdges(neighbours);
    const int width = HeaderFrameWidth();
    result = rect;
    if (dropped & clSideLeft)
        result.left -= width;
    if (dropped & clSideTop)
        result.top -= width;
    if (dropped & clSideRight)
        result.right += width;
    if (dropped & clSideBottom)
        result.bottom += width;
}

void TclCustomLookAndFeelPainter::HeaderContentRect(const win::RECT& rect, TclBorders borders, win::RECT& result) const
{
    // Only the sides in borders are moved in; on the others the content reaches the rect's edge.
    const int width = HeaderFrameWidth();
    result = rect;
    if (borders & clSideLeft)
        result.left += width;
    if (borders & clSideTop)
        result.top += width;
    if (borders & clSideRight)
        result.right -= width;
    if (borders & clSideBottom)
        result.bottom -= width;
}

int TclCustomLookAndFeelPainter::HeaderHeightForFont(int fontHeight) const
{
    // A font height of 13 with a frame width of 2 gives 13 + 4 + 4 = 21.
    return fontHeight + 2 * HeaderFrameWidth() + 4;
}

int TclCustomLookAndFeelPainter::HeaderSectionFrameWidth(TclButtonState) const { return 1; }

void TclCustomLookAndFeelPainter::HeaderSectionTextRect(const win::RECT& rect, TclButtonState state,
                                                        win::RECT& result) const
{
    // The pressed text moves one pixel right and down and keeps its size.
    result = state == cxbsPressed ? win::Moved(rect, 1, 1) : rect;
}

void TclCustomLookAndFeelPainter::HeaderSectionContentRect(const win::RECT& rect, TclButtonState state,
                                                           win::RECT& result) const
{
    // Unlike HeaderContentRect, this takes the frame off all four sides, and its width may depend
    // on the state.
    const int width = HeaderSectionFrameWidth(state);
    result = win::RECT{rect.left + width, rect.top + width, rect.right - width, rect.bottom - width};
}

int TclCustomLookAndFeelPainter::HeaderWidthForText(TclCanvas& canvas, TclBorders borders, std::string_view text,
                                                    gui::TFont* font) const
{
    // The font must be set before the text is measured, and it stays selected in the canvas
    // afterwards. Without one, the canvas's current font is used.
    if (font)
        canvas.SetCanvasFont(font);
    int width = canvas.MeasureTextWidth(text) + 4;
    if (borders & clSideLeft)
        width += HeaderFrameWidth();
    if (borders & clSideRight)
        width -= HeaderFrameWidth();
    return width;
}

void TclCustomLookAndFeelPainter::SortMarkAreaExtent(win::POINT& extent) const
{
    // Only the height follows the mark; the width is always 16. The base mark is empty, so the
    // area is 16 by 0 until a painter overrides SortMarkExtent.
    win::POINT mark{};
    SortMarkExtent(mark);
    extent = win::POINT{16, mark.y};
}

void TclCustomLookAndFeelPainter::SortMarkExtent(win::POINT& extent) const { extent = win::POINT{0, 0}; }

// Tabs, scroll bars, scheduler

bool TclCustomLookAndFeelPainter::CanPaintTab(bool) const { return false; }
bool TclCustomLookAndFeelPainter::HasHotTabs(bool) const { return false; }
int TclCustomLookAndFeelPainter::TabFrameWidth(bool) const { return 0; }
int TclCustomLookAndFeelPainter::ScrollThumbMinExtent(bool) const { return 8; }

void TclCustomLookAndFeelPainter::SizeGripExtent(win::SIZE& size) const
{
    // The width of a vertical scroll bar by the height of a horizontal one: the corner where the
    // two meet.
    size = win::SIZE{win::GetSystemMetrics(win::SM_CXVSCROLL), win::GetSystemMetrics(win::SM_CYHSCROLL)};
}

void TclCustomLookAndFeelPainter::SchedulerNavButtonMetrics(bool isNext, win::RECT& margins,
                                                            win::SIZE& arrowSize) const
{
    // The two buttons mirror each other: the 2 pixels are on the left of the next button and on
    // the right of the previous one.
    margins = isNext ? win::RECT{2, 6, 0, 6} : win::RECT{0, 6, 2, 6};
    arrowSize = win::SIZE{7, 7};
}

gui::TColor TclCustomLookAndFeelPainter::ContainerFrameColor(bool) const { return gui::clDefault; }

// Progress bars, group boxes, track bars, splitters

void TclCustomLookAndFeelPainter::ProgressFrameMargins(bool, win::RECT& margins) const
{
    // No margins, to match the base PaintProgressFrame, which draws nothing.
    margins = win::RECT{0, 0, 0, 0};
}

void TclCustomLookAndFeelPainter::GroupBoxMargins(bool, int, win::RECT& margins) const
{
    margins = win::RECT{0, 0, 0, 0};
}

gui::TColor TclCustomLookAndFeelPainter::GroupBoxCaptionFontColor(int) const { return gui::clDefault; }
bool TclCustomLookAndFeelPainter::GroupBoxSeeThrough(bool, int) const { return false; }

// The zero sizes here and below go with the empty PaintTrackBarThumb and PaintSplitterGrip; a
// painter that draws either one should give its size as well.
void TclCustomLookAndFeelPainter::TrackBarThumbExtent(bool, win::SIZE& size) const { size = win::SIZE{0, 0}; }
void TclCustomLookAndFeelPainter::SplitterGripExtent(bool, win::SIZE& size) const { size = win::SIZE{0, 0}; }


}  // namespace controls

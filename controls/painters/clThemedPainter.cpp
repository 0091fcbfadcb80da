// The themed painter: it answers from the theme classes while they can be opened, else Standard's, and each
// drawing operation draws the part of its theme class in the state its map gives, falling back to Standard's
// drawing while that class cannot be opened.

#include "controls/clGeometry.h"
#include "controls/painters/clThemedPainter.h"
#include "controls/graphics/clParentPainting.h"
#include "controls/lookandfeel/clPainterDrawing.h"
#include "controls/detail/clThemeParts.h"
#include "controls/painters/uxOffice11Colors.h"
#include "controls/painters/uxTheme.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/WinControl.h"
#include "platform/text/DrawText.h"

namespace controls {

namespace {

using namespace detail;

// Asks for a part's size without a DC or a target rect. Only S_OK counts as success, so callers
// read size after a true result and otherwise take their fallback.
bool PartSize(HTHEME theme, int part, int state, int kind, win::SIZE& size)
{
    return uxUxGetThemePartSizeNoRect(theme, nullptr, part, state, kind, size) == S_OK;
}

// Tab items, the small close button, the combo drop-down, navigation tabs, scroll thumbs and tracks.
int PlainState(TclButtonState state)
{
    // The theme's plain states start at 1 and have no separate default state, so a default button
    // takes state 1. The other values pass through unchanged, which ties the order of
    // TclButtonState to the theme's numbering.
    return state == cxbsDefault ? 1 : state;
}
int HeaderState(TclButtonState state)
{
    // Header parts are drawn in three states here. Default and disabled fall into state 1 along
    // with normal, so a disabled header looks like a normal one.
    return state == cxbsHot ? 2 : state == cxbsPressed ? 3 : 1;
}
// The explorer-bar map starts at normal; a default button is drawn as a normal one.
int ExplorerState(TclButtonState state)
{
    return state == cxbsHot ? 2 : state == cxbsPressed ? 3 : 1;
}
int ToolbarState(TclButtonState state)
{
    // Indexed by the button state, so the entries must stay in the order of TclButtonState.
    // Default and normal share 2, hot gives 5, pressed 3 and disabled 4.
    static constexpr int states[] = {2, 2, 5, 3, 4};
    return states[state];
}
// Unchecked 1 to 4, checked 5 to 8: normal, hot, pressed, disabled.
int CheckState(bool checked, TclButtonState state)
{
    // Default counts as normal, because subtracting 1 from it would land outside the group of
    // four. A checked box that is pressed gives 5 + 3 - 1 = 7, and an unchecked disabled one gives
    // 1 + 4 - 1 = 4.
    return (checked ? 5 : 1) + (state == cxbsDefault ? 0 : state - 1);
}
// Up 1 to 4, down 5 to 8, left 9 to 12, right 13 to 16.
int ArrowState(TclArrowDirection direction, TclButtonState state)
{
    // Each direction owns four consecutive states, so the result depends on the order up, down,
    // left, right in TclArrowDirection. Right while pressed gives 3 * 4 + 3 = 15.
    return int(direction) * 4 + PlainState(state);
}

// Draws a part straight onto the canvas's DC, so the canvas's current clip region applies. Callers
// that need only a piece of a part set the clip first.
void DrawPart(HTHEME theme, TclCanvas& canvas, int part, int state, const win::RECT& rect)
{
    uxUxDrawThemeBackground(theme, canvas.GetDCHandle(), part, state, rect);
}

// A rect with reversed edges counts as empty too, not only one of zero width or height.
bool IsEmpty(const win::RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

}  // namespace

void TclWinXPLookAndFeelPainter::PaintScrollArrowButton(TclCanvas& canvas, const win::RECT& rect,
                                                        TclButtonState state, TclArrowDirection direction,
                                                        bool framed) const
{
    // The theme part holds both the button and its arrow, so the direction is chosen through the
    // state alone. The framed flag matters only to Standard's drawing.
    if (HTHEME theme = AcquireThemeHandle(totScrollBar))
        return DrawPart(theme, canvas, 1, ArrowState(direction, state), rect);
    TclStandardLookAndFeelPainter::PaintScrollArrowButton(canvas, rect, state, direction, framed);
}

void TclWinXPLookAndFeelPainter::PaintArrowButtonFace(TclCanvas& canvas, const win::RECT& rect,
                                                      TclButtonState state) const
{
    if (HTHEME theme = AcquireThemeHandle(totButton))
        return DrawPart(theme, canvas, kButtonPush, PushButtonState(state), rect);
    TclStandardLookAndFeelPainter::PaintArrowButtonFace(canvas, rect, state);
}

void TclWinXPLookAndFeelPainter::PaintBorder(TclCanvas& canvas, const win::RECT& rect) const
{
    // The list view class is also the one BorderWidth tests, so the width reported and the border
    // drawn switch to Standard's together.
    HTHEME theme = AcquireThemeHandle(totListView);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintBorder(canvas, rect);
    const win::HDC dc = canvas.GetDCHandle();
    // The saved DC state brings the old clip region back at the end. Without it the hole cut below
    // would stay in force for later drawing.
    const int saved = win::SaveDC(dc);
    // A negative expansion shrinks the rect by one pixel on each side. For 0, 0, 100, 50 the
    // inside is 1, 1, 99, 49. Excluding it leaves a one-pixel ring to draw on, so the part's
    // interior can't cover the contents. The ring must stay as wide as BorderWidth reports.
    const win::RECT inside = clRectExpand(rect, -1, -1);
    win::ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    uxUxDrawThemeBackground(theme, dc, 5, 1, rect);
    win::RestoreDC(dc, saved);
}

void TclWinXPLookAndFeelPainter::PaintButton(TclCanvas& canvas, const win::RECT& rect, std::string_view caption,
                                             TclButtonState state, bool framed, gui::TColor fillColor,
                                             gui::TColor textColor, bool multiLine) const
{
    HTHEME theme = AcquireThemeHandle(totButton);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintButton(canvas, rect, caption, state, framed, fillColor, textColor,
                                                          multiLine);
    // The face goes first and the caption over it, both in the same push-button state so that the
    // text matches the face. Frame flag, fill colour, text colour and multi-line flag take effect
    // only in Standard's branch; the themed caption is one centred line.
    DrawPart(theme, canvas, kButtonPush, PushButtonState(state), rect);
    if (!caption.empty())
        uxUxDrawThemeTextAnsi(theme, canvas.GetDCHandle(), kButtonPush, PushButtonState(state), caption, -1,
                              win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE, 0, rect);
}

void TclWinXPLookAndFeelPainter::PaintExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                                   gui::TColor color) const
{
    HTHEME theme = AcquireThemeHandle(totTreeView);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintExpandButton(canvas, rect, expanded, color);
    DrawPart(theme, canvas, 2, expanded ? 2 : 1, rect);
    // Taking the button out of the clip region keeps a later fill of the row or cell from painting
    // over it. The exclusion outlasts this call, so anything meant to appear on top of the button
    // must be drawn before it or after the caller resets the clip.
    canvas.ExcludeFromClip(rect);
}

void TclWinXPLookAndFeelPainter::PaintGroupExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                                        TclButtonState state) const
{
    // The two directions are separate parts rather than states of one part: 6 while expanded, 7
    // while collapsed. The state is left free for normal, hot and pressed.
    if (HTHEME theme = AcquireThemeHandle(totExplorerBar))
        return DrawPart(theme, canvas, expanded ? 6 : 7, ExplorerState(state), rect);
    TclStandardLookAndFeelPainter::PaintGroupExpandButton(canvas, rect, expanded, state);
}

void TclWinXPLookAndFeelPainter::PaintSmallExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                                        gui::TColor frameColor, gui::TColor) const
{
    // With a theme the small button is the ordinary expand button drawn in the given rect, so it
    // also leaves that rect excluded from the clip. SmallExpandButtonExtent makes the same choice,
    // which keeps size and drawing in step.
    if (AcquireThemeHandle(totTreeView))
        return PaintExpandButton(canvas, rect, expanded, frameColor);
    TclStandardLookAndFeelPainter::PaintSmallExpandButton(canvas, rect, expanded, frameColor, gui::clDefault);
}

// Tests the point against the outline of the themed button instead of its rectangle, so corners
// outside the shape don't count as hits. The rect and the point must be in the same coordinates.
bool TclWinXPLookAndFeelPainter::HitTestGroupExpandButton(const win::RECT& rect, win::POINT point) const
{
    HTHEME theme = AcquireThemeHandle(totExplorerBar);
    win::HRGN region = nullptr;
    // The shape of part 7 in state 1 stands for the button whether it is expanded or not and
    // whatever its state. A missing theme, a failed call or a null region leads to Standard's
    // test.
    if (!theme || uxUxGetThemeBackgroundRegion(theme, nullptr, 7, 1, rect, region) != S_OK || !region)
        return TclStandardLookAndFeelPainter::HitTestGroupExpandButton(rect, point);
    const bool inside = win::PtInRegion(region, point.x, point.y) != win::FALSE;
    // The region handle belongs to the caller once the theme call succeeds, so it has to be
    // deleted here or each hit test would leak a GDI object.
    win::DeleteObject(region);
    return inside;
}

void TclWinXPLookAndFeelPainter::PaintCheckMark(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                                bool checked, gui::TColor color) const
{
    // The themed check box part includes its own frame, so this call draws the whole box.
    // PaintCheckBoxFrame therefore adds nothing and CheckFrameWidth gives 0 under the same theme
    // class.
    if (HTHEME theme = AcquireThemeHandle(totButton))
        return DrawPart(theme, canvas, kButtonCheckBox, CheckState(checked, state), rect);
    TclStandardLookAndFeelPainter::PaintCheckMark(canvas, rect, state, checked, color);
}

void TclWinXPLookAndFeelPainter::PaintCheckBoxFrame(TclCanvas& canvas, const win::RECT& rect,
                                                    TclButtonState state) const
{
    // Draws nothing while the theme is open, since PaintCheckMark already brings the frame. A
    // frame added here would double it.
    if (!AcquireThemeHandle(totButton))
        TclStandardLookAndFeelPainter::PaintCheckBoxFrame(canvas, rect, state);
}

void TclWinXPLookAndFeelPainter::PaintRadioButton(TclCanvas& canvas, int x, int y, TclButtonState state, bool checked,
                                                  bool emphasised, gui::TColor backColor,
                                                  bool emphasisedUnlessDisabled) const
{
    // Like its extent, the radio falls back to Standard's image rather than drawing nothing.
    HTHEME theme = AcquireThemeHandle(totButton);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintRadioButton(canvas, x, y, state, checked, emphasised, backColor,
                                                               emphasisedUnlessDisabled);
    win::SIZE size{};
    // Callers pass only the top left corner, so the size comes from the theme for the very state
    // being drawn. A 13 by 13 part at 10, 20 fills 10, 20, 23, 33.
    uxUxGetThemePartSizeNoRect(theme, nullptr, kButtonRadio, CheckState(checked, state), kTrueSize, size);
    DrawPart(theme, canvas, kButtonRadio, CheckState(checked, state), win::RECT{x, y, x + size.cx, y + size.cy});
}

void TclWinXPLookAndFeelPainter::PaintHeaderCellEx(TclCanvas& canvas, const win::RECT& bounds,
                                                   const win::RECT& textRect, TclBorders neighbours,
                                                   TclBorders borders, TclButtonState state, TclHorzAlignment horz,
                                                   TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                                   std::string_view text, gui::TFont* font, gui::TColor textColor,
                                                   gui::TColor backColor,
                                                   const TclCustomDrawBackground& onDrawBackground, bool lastItem,
                                                   bool special) const
{
    HTHEME theme = AcquireThemeHandle(totHeader);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintHeaderCellEx(canvas, bounds, textRect, neighbours, borders, state,
                                                                horz, vert, multiLine, endEllipsis, text, font,
                                                                textColor, backColor, onDrawBackground, lastItem,
                                                                special);
    // The custom-draw callback, neighbours and borders are used only in Standard's branch above;
    // from here on the theme part supplies the whole background and its edges.
    const int headerState = HeaderState(state);
    const int scheme = DetectOffice2003Scheme();
    // The last header gets part 3 only at rest and only under colour schemes 1 and 2. When hot or
    // pressed it goes back to part 1, the part used for the other headers, so it reacts as they
    // do. Default and disabled count as at rest, because HeaderState maps them to 1.
    const int part = lastItem && headerState == 1 && (scheme == 1 || scheme == 2) ? 3 : 1;
    DrawPart(theme, canvas, part, headerState, bounds);
    // While pressed the text moves one pixel right and down, so it appears to sink with the face.
    // The shifted rect is also the clip rect, so the text isn't cut at its old position.
    const win::RECT rect = state == cxbsPressed ? clRectShift(textRect, 1, 1) : textRect;
    PaintThemedText(canvas, theme, backColor, textColor, font, text, false, endEllipsis, multiLine, vert, horz, rect,
                    rect, headerState, part);
}

void TclWinXPLookAndFeelPainter::PaintHeaderSection(TclCanvas& canvas, const win::RECT& rect,
                                                    const win::RECT& textRect, TclBorders neighbours,
                                                    TclBorders borders, TclButtonState state, TclHorzAlignment horz,
                                                    TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                                    std::string_view text, gui::TFont* font, gui::TColor textColor,
                                                    gui::TColor backColor) const
{
    if (!AcquireThemeHandle(totHeader))
        return TclStandardLookAndFeelPainter::PaintHeaderSection(canvas, rect, textRect, neighbours, borders, state,
                                                                 horz, vert, multiLine, endEllipsis, text, font,
                                                                 textColor, backColor);
    // The button face colour goes under the cell first, so it shows wherever the themed part is
    // transparent. The header cell call that follows doesn't fill the background itself.
    canvas.FillRectColor(rect, gui::clBtnFace);
    // An empty callback and false for the last item mean that a section has no custom drawing and
    // keeps part 1, even at the end of a row.
    PaintHeaderCellEx(canvas, rect, textRect, neighbours, borders, state, horz, vert, multiLine, endEllipsis, text,
                      font, textColor, backColor, TclCustomDrawBackground{}, false, false);
}

void TclWinXPLookAndFeelPainter::PaintSortMark(TclCanvas& canvas, const win::RECT& rect, bool ascending) const
{
    // The sort mark comes from the UltraFlat painter whether or not a theme can be opened, so
    // there is no theme test here.
    TclUltraFlatLookAndFeelPainter::Class()->PaintSortMark(canvas, rect, ascending);
}

void TclWinXPLookAndFeelPainter::PaintFooterFrame(TclCanvas& canvas, const win::RECT& rect) const
{
    HTHEME theme = AcquireThemeHandle(totEdit);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintFooterFrame(canvas, rect);
    // Draws a thin raised edge on all four sides. The null last argument says that the rect left
    // inside the edge isn't wanted.
    uxUxDrawThemeEdge(theme, canvas.GetDCHandle(), 0, 0, rect, win::BDR_RAISEDINNER, win::BF_RECT, nullptr);
}

void TclWinXPLookAndFeelPainter::PaintFooterCell(TclCanvas& canvas, const win::RECT& rect, TclHorzAlignment horz,
                                                 TclVertAlignment vert, bool multiLine, std::string_view text,
                                                 gui::TFont* font, gui::TColor textColor, gui::TColor backColor,
                                                 const TclCustomDrawBackground& onDrawBackground) const
{
    // The footer cell takes its face from the track bar class, while PaintFooterFrame uses the
    // edit class. Each tests its own class, so one can fall back to Standard's drawing without the
    // other. FooterCellFrameWidth tests the track bar class as well.
    HTHEME theme = AcquireThemeHandle(totTrackBar);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintFooterCell(canvas, rect, horz, vert, multiLine, text, font,
                                                              textColor, backColor, onDrawBackground);
    DrawPart(theme, canvas, 1, 1, rect);
    win::RECT textRect{};
    // The text rect is worked out from the cell and then used for both layout and clipping, so
    // long text can't run outside it.
    FooterCellTextRect(rect, textRect);
    PaintThemedText(canvas, theme, backColor, textColor, font, text, false, false, multiLine, vert, horz, textRect,
                    textRect, 1, 1);
}

void TclWinXPLookAndFeelPainter::PaintFilterDismissButton(TclCanvas& canvas, const win::RECT& rect,
                                                          TclButtonState state) const
{
    // The part is stretched to the whole rect. FilterDismissButtonExtent reports four pixels more
    // than the part's true size, so a rect of that extent draws it slightly enlarged.
    if (HTHEME theme = AcquireThemeHandle(totWindow))
        return DrawPart(theme, canvas, 19, PlainState(state), rect);
    TclStandardLookAndFeelPainter::PaintFilterDismissButton(canvas, rect, state);
}

void TclWinXPLookAndFeelPainter::PaintFilterDropButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                                       bool active) const
{
    // The active flag has an effect only in Standard's drawing; the themed button looks the same
    // for an active and an inactive filter.
    if (HTHEME theme = AcquireThemeHandle(totComboBox))
        return DrawPart(theme, canvas, 1, PlainState(state), rect);
    TclStandardLookAndFeelPainter::PaintFilterDropButton(canvas, rect, state, active);
}

namespace {

// The part drawn on a bitmap of the rect's size turned a quarter, then turned back into place.
void DrawPartTurned(HTHEME theme, TclCanvas& canvas, int part, int state, const win::RECT& rect, int turn,
                    int turnBack, bool copyFirst)
{
    const int width = clRectGetWidth(rect);
    const int height = clRectGetHeight(rect);
    // An empty rect ends here, before a bitmap of zero or negative size could be set up.
    if (width <= 0 || height <= 0)
        return;
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf32bit);
    bitmap.SetSize(width, height);
    // Copying what lies behind lets it show through the transparent pixels of the part. The copy
    // has to come before the first turn, so that it is turned along with the bitmap and comes back
    // upright.
    if (copyFirst)
        win::BitBlt(bitmap.Canvas()->Handle(), 0, 0, width, height, canvas.GetDCHandle(), rect.left, rect.top,
                    win::SRCCOPY);
    // The quarter turn swaps the sides: a 20 by 80 rect becomes an 80 by 20 bitmap, and the part
    // is drawn lying flat in it. That is why the draw below asks the bitmap for its size instead
    // of using width and height. The turn back must be the opposite one, or the result lands
    // upside down.
    TclCanvas::RotateFlipBitmap(&bitmap, turn, false);
    uxUxDrawThemeBackground(theme, bitmap.Canvas()->Handle(), part, state,
                            win::RECT{0, 0, bitmap.Width(), bitmap.Height()});
    TclCanvas::RotateFlipBitmap(&bitmap, turnBack, false);
    win::BitBlt(canvas.GetDCHandle(), rect.left, rect.top, width, height, bitmap.Canvas()->Handle(), 0, 0,
                win::SRCCOPY);
}

}  // namespace

void TclWinXPLookAndFeelPainter::PaintTabItem(TclCanvas& canvas, const win::RECT& rect, TclBorders borders,
                                              std::string_view text, TclButtonState state, bool vertical,
                                              gui::TFont* font, gui::TColor textColor, gui::TColor backColor,
                                              bool showPrefix) const
{
    HTHEME theme = AcquireThemeHandle(totTab);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintTabItem(canvas, rect, borders, text, state, vertical, font,
                                                           textColor, backColor, showPrefix);
    // Tabs have no separate selected flag: the pressed state means the selected tab.
    const bool selected = state == cxbsPressed;
    win::RECT part = rect;
    if (!vertical) {
        // A side without a border is pushed two pixels outwards. The clip below keeps the tab's
        // own left and right, so the edge drawn there is cut off and the tab joins its neighbour.
        // With left at 10 and no left border the part starts at 8, and pixels 8 and 9 are never
        // seen.
        part.left -= (borders & clSideLeft) ? 0 : 2;
        part.right += (borders & clSideRight) ? 0 : 2;
    } else {
        part.top -= (borders & clSideTop) ? 0 : 2;
        part.bottom += (borders & clSideBottom) ? 0 : 2;
    }
    // The selected tab reaches one pixel into the page; the others stop one short of it.
    win::RECT clip = rect;
    (vertical ? clip.right : clip.bottom) += selected ? 1 : -1;
    // The clip must be in place before either way of drawing. It also limits the copy from the
    // turned bitmap, so vertical tabs are trimmed like horizontal ones.
    canvas.PushClipRegion();
    canvas.ClipToRect(clip);
    if (!vertical)
        DrawPart(theme, canvas, 1, PlainState(state), part);
    else
        DrawPartTurned(theme, canvas, 1, PlainState(state), part, 2, 1, false);
    canvas.PopClipRegion();
    win::RECT textRect = rect;
    // The selected tab's text moves two pixels away from the page, up for horizontal tabs and left
    // for vertical ones.
    if (selected)
        textRect = vertical ? clRectShift(textRect, -2, 0) : clRectShift(textRect, 0, -2);
    PaintThemedText(canvas, theme, backColor, textColor, font, text, showPrefix, false, false, clvaCenter, clhaCenter,
                    textRect, textRect, PlainState(state), 1);
}

void TclWinXPLookAndFeelPainter::PaintTabFrame(TclCanvas& canvas, const win::RECT& rect, int border,
                                               TclBorders borders, bool vertical) const
{
    // The themed tab and strip parts carry their own edges, so a separate frame is drawn only in
    // Standard's look.
    if (!AcquireThemeHandle(totTab))
        TclStandardLookAndFeelPainter::PaintTabFrame(canvas, rect, border, borders, vertical);
}

void TclWinXPLookAndFeelPainter::PaintTabStrip(TclCanvas& canvas, const win::RECT& rect, TclBorders borders,
                                               bool vertical) const
{
    HTHEME theme = AcquireThemeHandle(totTab);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintTabStrip(canvas, rect, borders, vertical);
    // The content rect is measured in a box of 100 by 100, so left and top are the border widths
    // on those sides, while 100 minus right or bottom gives the widths on the far sides.
    const win::RECT content = ContentOf100(theme, 9, 1);
    win::RECT pane = rect;
    if (!vertical) {
        // The pane grows by its own border widths, which moves its end borders outside the strip,
        // where the clip removes them. With content from 2 to 97 and a strip from 0 to 200, the
        // pane runs from -2 to 203 and only its borderless middle shows at the ends.
        pane.left -= content.left;
        pane.right += 100 - content.right;
        // The tabs lie on the side of the strip's drawn border; the pane runs on away from them.
        if (borders & clSideTop)
            pane.bottom += 10;
        else
            pane.top -= 10;
    } else {
        pane.top -= content.top;
        pane.bottom += 100 - content.bottom;
        if (borders & clSideLeft)
            pane.right += 10;
        else
            pane.left -= 10;
    }
    // The pane is deliberately larger than the strip, so this clip is what keeps it off the tabs
    // and the page.
    canvas.PushClipRegion();
    canvas.ClipToRect(rect);
    DrawPart(theme, canvas, 9, 1, pane);
    canvas.PopClipRegion();
}

void TclWinXPLookAndFeelPainter::PaintSchedulerNavButton(TclCanvas& canvas, const win::RECT& rect,
                                                         const win::RECT& arrowRect, bool isNext,
                                                         TclButtonState state) const
{
    HTHEME theme = AcquireThemeHandle(totTab);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintSchedulerNavButton(canvas, rect, arrowRect, isNext, state);
    // The button is a tab item turned on its side. The two directions use opposite turns, so next
    // and previous mirror each other. The background is copied first because the tab shape may
    // leave some of the rect uncovered.
    DrawPartTurned(theme, canvas, 1, PlainState(state), rect, isNext ? 2 : 1, isNext ? 1 : 2, true);
    // The arrow is drawn after the face has been copied back, otherwise the copy would cover it.
    PaintSchedulerNavArrow(canvas, arrowRect, isNext, ButtonGlyphColor(state, gui::clDefault));
}

void TclWinXPLookAndFeelPainter::PaintSplitterFrame(TclCanvas& canvas, const win::RECT& rect,
                                                    const TclBackground& background, bool horizontal) const
{
    // Both classes have to open before the themed look is used. The frame colour below comes from
    // ThinFrameColor, which reads the combo box class.
    if (!AcquireThemeHandle(totComboBox) || !AcquireThemeHandle(totListView))
        return TclStandardLookAndFeelPainter::PaintSplitterFrame(canvas, rect, background, horizontal);
    // The lines run along the splitter: top and bottom for a horizontal one, left and right for a
    // vertical one.
    const int sides = horizontal ? clSideTop | clSideBottom : clSideLeft | clSideRight;
    canvas.FillWithFrame(rect, background, false, 1, ThinFrameColor(), sides);
}

void TclWinXPLookAndFeelPainter::PaintIndicatorRowCell(TclCanvas& canvas, const win::RECT& rect,
                                                       TclIndicatorKind kind, gui::TColor backColor,
                                                       const TclCustomDrawBackground& onDrawBackground) const
{
    // Indicator cells look the same with and without a theme, since the Flat painter draws them in
    // both cases.
    TclFlatLookAndFeelPainter::Class()->PaintIndicatorRowCell(canvas, rect, kind, backColor, onDrawBackground);
}

void TclWinXPLookAndFeelPainter::PaintScrollBarPart(TclCanvas& canvas, bool horizontal, const win::RECT& rect,
                                                    TclScrollBarPart part, TclButtonState state) const
{
    HTHEME theme = AcquireThemeHandle(totScrollBar);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintScrollBarPart(canvas, horizontal, rect, part, state);
    // A part squeezed to nothing, such as a page area with the thumb pushed against the button, is
    // skipped.
    if (IsEmpty(rect))
        return;
    switch (part) {
    case clsbpFirstButton:
    case clsbpSecondButton:
        // Goes through the virtual arrow method, so a derived painter that overrides the arrow
        // button changes the scroll bar as well.
        return PaintScrollArrowButton(canvas, rect, state, ScrollArrowDirection(horizontal, part), true);
    case clsbpThumb:
        // The thumb takes two layers, the body and then the gripper on top. The gripper has no
        // states of its own and is drawn in state 0. ScrollThumbMinExtent measures the same parts,
        // 8 and 9, to leave room for it.
        DrawPart(theme, canvas, horizontal ? 2 : 3, PlainState(state), rect);
        return DrawPart(theme, canvas, horizontal ? 8 : 9, 0, rect);
    case clsbpFirstPage:
    case clsbpSecondPage: {
        // The four tracks are numbered 4 and 5 for horizontal bars and 6 and 7 for vertical ones.
        // The second page of a vertical bar gives 5 + 2 = 7.
        const int track = part == clsbpFirstPage ? 4 : 5;
        return DrawPart(theme, canvas, horizontal ? track : track + 2, PlainState(state), rect);
    }
    default: return;
    }
}

void TclWinXPLookAndFeelPainter::PaintSizeGripBox(TclCanvas& canvas, const win::RECT& rect,
                                                  gui::TColor backColor) const
{
    HTHEME theme = AcquireThemeHandle(totScrollBar);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintSizeGripBox(canvas, rect, backColor);
    // The fill comes first so that the given colour shows around the grip where the part is
    // transparent.
    canvas.FillRectColor(rect, backColor);
    DrawPart(theme, canvas, 10, 1, rect);
}

void TclWinXPLookAndFeelPainter::PaintArrowHeader(TclCanvas& canvas, const win::RECT& rect, std::string_view text,
                                                  TclBorders neighbours, const TclViewParams& params, int arrows,
                                                  int arrowInset,
                                                  const TclCustomDrawBackground& onDrawBackground) const
{
    // No theme test is needed, because the header cell makes its own choice between theme and
    // Standard. The whole rect serves as both bounds and text area, and a cell without a right
    // neighbour counts as the last item, which can select the other header part.
    PaintHeaderCellEx(canvas, rect, rect, neighbours, clAllSides, cxbsNormal, clhaCenter, clvaCenter, false, false,
                      text, params.Font, params.TextColor, params.Color, onDrawBackground,
                      (neighbours & clSideRight) == 0, false);
    // The arrows come after the cell, since its background would cover them.
    PaintHeaderArrows(canvas, rect, gui::clWindowText, arrowInset, arrows);
}

void TclWinXPLookAndFeelPainter::PaintProgressGauge(TclCanvas& canvas, const win::RECT& rect,
                                                    const win::RECT& progressRect, const TclBackground& background,
                                                    bool transparent) const
{
    HTHEME theme = AcquireThemeHandle(totProgress);
    if (!theme)
        return TclStandardLookAndFeelPainter::PaintProgressGauge(canvas, rect, progressRect, background, transparent);
    // The trough covers the whole rect, so it has to come before the filled part. The background
    // and the transparent flag are used only by Standard's drawing.
    DrawPart(theme, canvas, 1, 1, rect);
    DrawPart(theme, canvas, 3, 1, progressRect);
}

void TclWinXPLookAndFeelPainter::PaintNavigatorToolButton(TclCanvas& canvas, const win::RECT& rect,
                                                          TclButtonState state) const
{
    if (HTHEME theme = AcquireThemeHandle(totToolBar))
        return DrawPart(theme, canvas, 1, ToolbarState(state), rect);
    TclStandardLookAndFeelPainter::PaintNavigatorToolButton(canvas, rect, state);
}

void TclWinXPLookAndFeelPainter::PaintPanelBackground(TclCanvas& canvas, gui::TWinControl* control,
                                                      const win::RECT& rect, gui::TColor color, gui::TColor) const
{
    // The default colour stands for no colour of its own, so the parent's background is painted
    // through. Any other colour is a plain fill, and the second colour is ignored here, so no
    // gradient is drawn.
    if (color == gui::clDefault)
        clPaintParentBackground(control, canvas, rect);
    else
        canvas.FillRectColor(rect, color);
}

// Metrics

gui::TColor TclWinXPLookAndFeelPainter::ThinFrameColor() const
{
    win::COLORREF color = 0;
    // A theme may open and still not define this colour, so the result of the query is tested as
    // well as the handle. Either failure leads to Standard's colour.
    if (HTHEME theme = AcquireThemeHandle(totComboBox); theme && uxUxGetThemeColor(theme, 1, 1, 3801, color) == S_OK)
        return gui::TColor(color);
    return TclStandardLookAndFeelPainter::ThinFrameColor();
}

int TclWinXPLookAndFeelPainter::BorderWidth() const
{
    return AcquireThemeHandle(totListView) ? 1 : TclStandardLookAndFeelPainter::BorderWidth();
}

void TclWinXPLookAndFeelPainter::GroupedButtonRect(const win::RECT& rect, int count, int index,
                                                   win::RECT& result) const
{
    HTHEME theme = AcquireThemeHandle(totButton);
    if (!theme)
        return TclStandardLookAndFeelPainter::GroupedButtonRect(rect, count, index, result);
    // A partly transparent button part grows by one pixel on each side, so its soft outer edge
    // falls outside the cell and neighbouring buttons meet. ButtonGroupMargins takes the same
    // pixel off again, so the two must change together.
    result = uxUxIsThemeBackgroundPartiallyTransparent(theme, kButtonPush, 1) ? clRectExpand(rect, 1, 1) : rect;
}

int TclWinXPLookAndFeelPainter::ButtonFrameWidth(TclButtonState state) const
{
    // The left border alone stands for all sides of the button, so the result suits parts whose
    // border is even.
    if (HTHEME theme = AcquireThemeHandle(totButton))
        return ContentOf100(theme, kButtonPush, PushButtonState(state)).left;
    return TclStandardLookAndFeelPainter::ButtonFrameWidth(state);
}

gui::TColor TclWinXPLookAndFeelPainter::ButtonFaceColor(TclButtonState state) const
{
    win::COLORREF color = 0;
    if (HTHEME theme = AcquireThemeHandle(totButton);
        theme && uxUxGetThemeColor(theme, kButtonPush, PushButtonState(state), 3802, color) == S_OK)
        return gui::TColor(color);
    return TclStandardLookAndFeelPainter::ButtonFaceColor(state);
}

void TclWinXPLookAndFeelPainter::ButtonFocusFrameRect(TclCanvas& canvas, const win::RECT& rect,
                                                      win::RECT& result) const
{
    HTHEME theme = AcquireThemeHandle(totButton);
    if (!theme)
        return TclStandardLookAndFeelPainter::ButtonFocusFrameRect(canvas, rect, result);
    // Starting from the whole rect gives the focus frame a valid place if the theme query leaves
    // the result untouched.
    result = rect;
    uxUxGetThemeBackgroundContentRect(theme, canvas.GetDCHandle(), kButtonPush, 1, rect, result);
}

void TclWinXPLookAndFeelPainter::ButtonGroupMargins(int count, int index, win::RECT& margins) const
{
    HTHEME theme = AcquireThemeHandle(totButton);
    if (!theme)
        return TclStandardLookAndFeelPainter::ButtonGroupMargins(count, index, margins);
    const win::RECT content = ContentOf100(theme, kButtonPush, 1);
    // Makes up for the pixel GroupedButtonRect adds when the part is partly transparent. With
    // content from 3 to 97 the margins are 3 on each side, or 2 when the button has been enlarged,
    // so the caption area stays the same distance from the drawn edge.
    const int less = uxUxIsThemeBackgroundPartiallyTransparent(theme, kButtonPush, 1) ? 1 : 0;
    margins = win::RECT{content.left - less, content.top - less, 100 - content.right - less,
                        100 - content.bottom - less};
}

gui::TColor TclWinXPLookAndFeelPainter::ButtonGlyphColor(TclButtonState state, gui::TColor defaultColor) const
{
    win::COLORREF color = 0;
    if (HTHEME theme = AcquireThemeHandle(totButton);
        theme && uxUxGetThemeColor(theme, kButtonPush, PushButtonState(state), 3803, color) == S_OK)
        return gui::TColor(color);
    return TclStandardLookAndFeelPainter::ButtonGlyphColor(state, defaultColor);
}

int TclWinXPLookAndFeelPainter::ExpandButtonExtent() const
{
    win::SIZE size{};
    // One number serves for the button, taken from the part's width; its height isn't looked at. A
    // theme that opens but gives no size also ends in Standard's extent.
    if (HTHEME theme = AcquireThemeHandle(totTreeView); theme && PartSize(theme, 2, 1, kTrueSize, size))
        return size.cx;
    return TclStandardLookAndFeelPainter::ExpandButtonExtent();
}

int TclWinXPLookAndFeelPainter::GroupExpandButtonExtent() const
{
    win::SIZE size{};
    // Measured from the collapsed part, number 7, and used for the expanded button too, so the
    // layout doesn't move when a group opens or closes.
    if (HTHEME theme = AcquireThemeHandle(totExplorerBar); theme && PartSize(theme, 7, 1, kTrueSize, size))
        return size.cx;
    return TclStandardLookAndFeelPainter::GroupExpandButtonExtent();
}

int TclWinXPLookAndFeelPainter::SmallExpandButtonExtent() const
{
    return AcquireThemeHandle(totTreeView) ? ExpandButtonExtent() : TclStandardLookAndFeelPainter::SmallExpandButtonExtent();
}

int TclWinXPLookAndFeelPainter::CheckFrameWidth() const
{
    return AcquireThemeHandle(totButton) ? 0 : TclStandardLookAndFeelPainter::CheckFrameWidth();
}

void TclWinXPLookAndFeelPainter::CheckBoxExtent(win::SIZE& size) const
{
    HTHEME theme = AcquireThemeHandle(totButton);
    // Measured in one fixed state, so the extent doesn't change as the box is checked or hovered.
    // When the theme gives no size, Standard's method fills it in.
    if (!theme || !PartSize(theme, kButtonCheckBox, kCheckedNormal, kTrueSize, size))
        TclStandardLookAndFeelPainter::CheckBoxExtent(size);
}

void TclWinXPLookAndFeelPainter::RadioButtonExtent(win::SIZE& size) const
{
    HTHEME theme = AcquireThemeHandle(totButton);
    if (!theme || !PartSize(theme, kButtonRadio, kCheckedNormal, kTrueSize, size))
        TclStandardLookAndFeelPainter::RadioButtonExtent(size);
}

int TclWinXPLookAndFeelPainter::HeaderFrameWidth() const
{
    if (HTHEME theme = AcquireThemeHandle(totHeader)) {
        const win::RECT content = ContentOf100(theme, 1, 1);
        // Averages the left and top borders into one width for all sides, rounding down: 3 and 2
        // give 2.
        return (content.left + content.top) / 2;
    }
    return TclStandardLookAndFeelPainter::HeaderFrameWidth();
}

int TclWinXPLookAndFeelPainter::HeaderSectionFrameWidth(TclButtonState state) const
{
    return AcquireThemeHandle(totHeader) ? HeaderFrameWidth() : TclStandardLookAndFeelPainter::HeaderSectionFrameWidth(state);
}

void TclWinXPLookAndFeelPainter::HeaderSectionContentRect(const win::RECT& rect, TclButtonState state,
                                                          win::RECT& result) const
{
    if (!AcquireThemeHandle(totHeader))
        return TclStandardLookAndFeelPainter::HeaderSectionContentRect(rect, state, result);
    // Shrinks the section by HeaderFrameWidth on each side, whatever the button state. The state
    // reaches only Standard's version.
    const int width = HeaderFrameWidth();
    result = clRectExpand(rect, -width, -width);
}

int TclWinXPLookAndFeelPainter::FooterCellFrameWidth() const
{
    if (HTHEME theme = AcquireThemeHandle(totTrackBar))
        return ContentOf100(theme, 1, 1).left;
    return TclStandardLookAndFeelPainter::FooterCellFrameWidth();
}

void TclWinXPLookAndFeelPainter::FilterCheckExtent(win::POINT& extent) const
{
    win::SIZE size{};
    if (HTHEME theme = AcquireThemeHandle(totButton);
        theme && PartSize(theme, kButtonCheckBox, kCheckedNormal, kTrueSize, size)) {
        extent = win::POINT{size.cx, size.cy};
        return;
    }
    TclStandardLookAndFeelPainter::FilterCheckExtent(extent);
}

void TclWinXPLookAndFeelPainter::FilterDismissButtonExtent(win::POINT& extent) const
{
    win::SIZE size{};
    if (HTHEME theme = AcquireThemeHandle(totWindow); theme && PartSize(theme, 19, 1, kTrueSize, size)) {
        // Leaves four pixels in each direction beyond the part's true size: a 13 by 13 button
        // reports 17 by 17.
        extent = win::POINT{size.cx + 4, size.cy + 4};
        return;
    }
    TclStandardLookAndFeelPainter::FilterDismissButtonExtent(extent);
}

bool TclWinXPLookAndFeelPainter::CanPaintTab(bool vertical) const
{
    // With a theme both directions can be painted, because PaintTabItem turns the part for
    // vertical tabs. Only without one does the answer depend on Standard's.
    return AcquireThemeHandle(totTab) != nullptr || TclStandardLookAndFeelPainter::CanPaintTab(vertical);
}

// The thumb must stay long enough for its gripper and at least 8 pixels in any case, so that it
// can still be grabbed in a very long list. Only the length along the bar is considered.
int TclWinXPLookAndFeelPainter::ScrollThumbMinExtent(bool vertical) const
{
    HTHEME theme = AcquireThemeHandle(totScrollBar);
    if (!theme)
        return TclStandardLookAndFeelPainter::ScrollThumbMinExtent(vertical);
    const int gripper = vertical ? 9 : 8;
    win::SIZE least{};
    // Without a minimum size there is nothing to compare, so the floor of 8 is returned and the
    // true size isn't asked for.
    if (!PartSize(theme, gripper, 0, kMinSize, least))
        return 8;
    const int along = vertical ? least.cy : least.cx;
    win::SIZE size{};
    if (!PartSize(theme, gripper, 0, kTrueSize, size))
        return std::max(along, 8);
    // The four extra pixels leave space around the gripper. A minimum of 5 and a true length of 9
    // give the largest of 5, 13 and 8, which is 13; a true length of 3 gives 8.
    return std::max({along, (vertical ? size.cy : size.cx) + 4, 8});
}

void TclWinXPLookAndFeelPainter::PaintThemedText(TclCanvas& canvas, HTHEME theme, gui::TColor, gui::TColor textColor,
                                                 gui::TFont* font, std::string_view text, bool showPrefix,
                                                 bool endEllipsis, bool multiLine, TclVertAlignment vert,
                                                 TclHorzAlignment horz, const win::RECT& textRect,
                                                 const win::RECT& clipRect, int state, int part) const
{
    // Leaves before the canvas font is touched, so empty text has no side effects.
    if (text.empty())
        return;
    if (font)
        canvas.SetCanvasFont(font);
    // The colour is set once the font has been chosen, so it applies to the font used for this
    // text. A null font keeps the canvas's current one but still recolours it. Neither change is
    // undone at the end.
    canvas.GetCanvasFont()->SetColor(textColor);
    win::RECT rect = textRect;
    // DrawText honours bottom and centre alignment only for a single line. Wrapped text therefore
    // has its rect measured and placed beforehand, using the same alignment and ellipsis settings.
    if (multiLine)
        canvas.CalcTextBounds(text, rect, clCellTextFlags(horz, vert, true, endEllipsis));
    // Both tables are indexed by the alignment enums, so their order is fixed: left, right, centre
    // and top, bottom, centre. Reordering an enum would silently swap alignments.
    static constexpr win::UINT horzFlags[] = {win::DT_LEFT, win::DT_RIGHT, win::DT_CENTER};
    static constexpr win::UINT vertFlags[] = {win::DT_TOP, win::DT_BOTTOM, win::DT_VCENTER};
    win::UINT flags = horzFlags[horz] | vertFlags[vert] | win::DT_EDITCONTROL;
    flags |= multiLine ? win::DT_WORDBREAK : win::DT_SINGLELINE;
    if (endEllipsis)
        flags |= win::DT_END_ELLIPSIS;
    // Without this flag an ampersand is swallowed and underlines the next character. Only tab
    // items pass on a choice; header and footer text shows its ampersands as written.
    if (!showPrefix)
        flags |= win::DT_NOPREFIX;
    canvas.PushClipRegion();
    // The clip uses the caller's rect, not the measured one, so wrapped text taller than its cell
    // is cut at the cell's edge. The pop after drawing gives the caller its old clip back.
    canvas.ClipToRect(clipRect);
    uxUxDrawThemeTextAnsi(theme, canvas.GetDCHandle(), part, state, text, -1, flags, 0, rect);
    canvas.PopClipRegion();
}

}  // namespace controls

// The flat painter's parts of items, menus and captions: MDI child buttons, the caption's mark, group lines
// of menus, edit frames, static borders, spin arrows and the expand button of personalised menus.

#include "bars/painters/uxBarFlatPainter.h"
#include "bars/model/items/uxBarComboItems.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainterHelpers.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "controls/clGeometry.h"
#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Bitmap.h"

#include <algorithm>

namespace bars {
namespace {

using detail::BarOf;

}  // namespace

// The glyph is drawn flat on its own bitmap, its frame falling outside, so that only the glyph shows over
// the state's fill.
void TuxBarFlatPainter::DrawMDIChildButton(TCustomuxBarControl* barControl, int button, const win::RECT& rect,
                                           TuxBarElementState state) const
{
    // The bar is tested before its canvas is asked for.
    if (!barControl || !detail::HasArea(rect)) {
        return;
    }
    const win::HDC dc = barControl->GetCanvas()->GetDCHandle();
    win::RECT inner = rect;
    win::InflateRect(&inner, -1, -1);
    const int mdiState = int(state);
    // States 2, 3 and 4 stand for selected, down, and both together, as their brushes show. Any
    // other value gets the bar's plain background with no frame.
    if (mdiState >= 2 && mdiState <= 4) {
        const win::HBRUSH fill = mdiState == 2   ? barControl->SelectedButtonBrush()
                                 : mdiState == 3 ? barControl->DownButtonBrush()
                                                 : barControl->DownSelectedButtonBrush();
        // The frame takes one pixel on each side, so a button 2 pixels wide has an inner width of
        // 0: the fill is skipped and just the frame is drawn.
        if (detail::HasArea(inner)) {
            win::FillRect(dc, &inner, fill);
        }
        FrameHighlightRect(dc, rect);
    } else {
        barControl->FillBackground(dc, rect, false, gui::clNone, barControl->BackgroundBrush());
    }
    if (!detail::HasArea(inner)) {
        return;
    }
    const int width = inner.right - inner.left;
    const int height = inner.bottom - inner.top;
    gui::TBitmap glyph;
    glyph.SetSize(width, height);
    // One pixel larger than the bitmap on each side. For an 18 by 16 button the bitmap is 16 by 14
    // and the face runs from -1 to 17 and from -1 to 15, so its outermost pixels are clipped away.
    win::RECT face{-1, -1, width + 1, height + 1};
    win::UINT flags = uxBarMDIButtonGlyph(button) | win::DFCS_FLAT;
    if (mdiState == 1) {
        flags |= win::DFCS_INACTIVE;
    }
    win::DrawFrameControl(glyph.Canvas()->Handle(), &face, win::DFC_CAPTION, flags);
    glyph.SetTransparent(true);
    uxBarDrawBitmapInRect(dc, inner, &glyph, true);
}

// While the quick-customise popup is open the mark is part of the popup's frame.
void TuxBarFlatPainter::DrawFloatingCaptionMark(TCustomuxBarControl* barControl, win::HDC dc,
                                                const win::RECT& rect) const
{
    if (!barControl || !detail::HasArea(rect)) {
        return;
    }
    // For a bar of another class the cast gives null; the column is then skipped and the mark is
    // still drawn.
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    if (toolbar && toolbar->ShowsCloseButton()) {
        // The column between the mark and the close button.
        controls::uxFillRectSolid(dc, {rect.right, rect.top, rect.right + 1, rect.bottom},
                                  FloatingCaptionBackColor(barControl, barControl->GetBarManager()->MainFormActive()));
    }
    const auto state = TuxBarElementState(barControl->GetMarkState());
    // The roles are turned round here: the popup is passed as the control to join, so the mark's
    // border is left open where it touches the popup.
    if (state == esPressed) {
        DrawSubMenuBorder(barControl, dc, barControl->ChildBarControl(), rect);
    } else {
        DrawFloatingCaptionButtonBack(barControl, dc, state, rect);
    }
    // Drawn last, because both kinds of back would cover it.
    DrawMarkDropArrow(barControl, dc, rect);
}

// The glyph column runs on through the group line; the first line of a non-recent run is drawn on the
// recent items' brush so that the run starts below it.
void TuxBarFlatPainter::DrawSubMenuGroupSeparator(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                                                  const win::RECT& rect, controls::TclCanvas* canvas) const
{
    if (!subMenu || !itemControl || !canvas || !detail::HasArea(rect)) {
        return;
    }
    const bool nonRecent = itemControl->NonRecentItem();
    const bool firstOfRun = nonRecent && itemControl->StartsNonRecentRun();
    const bool ignoresRun = IgnoresNonRecentItemBrush();
    const win::HBRUSH background = subMenu->BackgroundBrush() ? subMenu->BackgroundBrush() : SubMenuBackBrush();
    // Three cases, unless the painter ignores the non-recent brush. A recent item uses the menu's
    // background, not direct; the first item of a non-recent run uses SubMenuBackBrush, not
    // direct; a later item of the run uses the menu's background, filled direct.
    const win::HBRUSH brush = firstOfRun && !ignoresRun ? SubMenuBackBrush() : background;
    const bool direct = nonRecent && !firstOfRun && !ignoresRun;
    const win::HDC dc = canvas->GetDCHandle();
    // Kept between the item's edges. With left 2 and right 100, a strip 24 wide ends at 26, one
    // 150 wide is cut off at 100, and a negative width counts as 0.
    const int strip = std::min(rect.right, rect.left + std::max(0, itemControl->GetGlyphStripWidth()));
    FillItemBackground(itemControl, dc, {rect.left, rect.top, strip, rect.bottom},
                       DefaultBarBrush(subMenu->GetBarManager()), direct);
    FillItemBackground(itemControl, dc, {strip, rect.top, rect.right, rect.bottom}, brush, direct);
    // The division rounds down, so an even height puts the line just below the centre: top 10 and
    // bottom 16 give row 13, with three rows above and two below.
    const int middle = rect.top + (rect.bottom - rect.top) / 2;
    DrawEtchedSeparatorLine(canvas, {strip + SubMenuSeparatorIndent(), middle, rect.right + 1, middle + 1});
}

// One frame: the highlight when hot, the bar's colour on menus and toolbars, the shadow when disabled.
void TuxBarFlatPainter::DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!bar || !drawParams.TargetCanvas || !detail::HasArea(rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    // The order of these tests decides overlapping cases: selection wins over everything, and a
    // menu wins over the disabled state, so a disabled edit on a menu gets the bar's brush and not
    // the shadow.
    if (drawParams.ShowSelected) {
        FrameHighlightRect(dc, rect);
    } else if (drawParams.PaintKind == ipkMenu) {
        win::FrameRect(dc, &rect, bar->DefaultBarBrush());
    } else if (drawParams.ShowEnabled) {
        FrameItemBackground(drawParams.OwnerControl, dc, rect, bar->BackgroundBrush(), false);
    } else {
        win::FrameRect(dc, &rect, win::GetSysColorBrush(win::COLOR_BTNSHADOW));
    }
    win::InflateRect(&rect, -1, -1);
}

// Every border style is a flat band of the static border brush as wide as the style's border.
void TuxBarFlatPainter::DrawStaticBorder(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    const auto* params = dynamic_cast<const TuxBarStaticLikeControlDrawParams*>(&drawParams);
    if (!params || !drawParams.TargetCanvas || !detail::HasArea(rect)) {
        return;
    }
    TuxBarMargins widths{};
    StaticBorderWidths(BarOf(drawParams), params->StaticBorderStyle, widths);
    win::RECT inside = rect;
    inside = controls::clRectInnerArea(inside, widths);
    // No width on any side means no border, and rect is already right for the caller.
    if (win::EqualRect(&inside, &rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    {
        // The inside is cut out of the clip region so that one fill of rect paints only the band.
        // The block ends the clip's scope before the caller draws inside the border, which would
        // otherwise stay clipped.
        const detail::SavedClip clip(dc);
        win::ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
        win::FillRect(dc, &rect, GetStaticBorderBrush(drawParams.OwnerControl, params->StaticBorderStyle));
    }
    // With widths of 1 on each side, a rectangle from 0,0 to 50,20 comes back as 1,1 to 49,19.
    rect = inside;
}

void TuxBarFlatPainter::CalcSpinEditDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                              std::vector<win::RECT>& parts) const
{
    TuxBarPainter::CalcSpinEditDrawParts(drawParams, bounds, parts);
    // The down button is the fifth part; the test keeps a shorter list from being indexed past its
    // end.
    if (parts.size() > 4) {
        ++parts[4].bottom;
    }
}

// A plain triangle: the flat look has no etched arrows.
void TuxBarFlatPainter::DrawSpinButtonArrow(const TuxBarItemControlDrawParams& drawParams, win::POINT point,
                                            TuxBarSpinButton button) const
{
    if (!drawParams.TargetCanvas || !drawParams.OwnerControl) {
        return;
    }
    // The arrow is sized from the height of the whole item, not of one button, so the up and down
    // arrows match even though the down button is a pixel taller.
    const win::RECT item = drawParams.OwnerControl->GetItemRect();
    int width = 0;
    int height = 0;
    SpinArrowSize(item.bottom - item.top, width, height);
    if (width <= 0) {
        return;
    }
    gui::TColor color = gui::clBtnText;
    // The disabled colour comes first, so the switch to the face colour under white high contrast
    // applies only to an enabled, selected item.
    if (!drawParams.ShowEnabled) {
        color = gui::clBtnShadow;
    } else if (drawParams.ShowSelected && controls::uxWhiteHighContrastActive()) {
        color = gui::clBtnFace;
    }
    // For width 5 and point 10,20 the base runs from x = 10 to 14 and the tip is at x = 12, on y =
    // 18 for the up button or y = 22 for the down button.
    const int apex = button == sbUp ? -(width / 2) : width / 2;
    const win::POINT triangle[] = {
        point, {point.x + width - 1, point.y}, {point.x + width / 2, point.y + apex}};
    uxBarFillPolygon(drawParams.TargetCanvas->GetDCHandle(), triangle, 2, color, color);
}

void TuxBarFlatPainter::DrawSpinButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                       TuxBarSpinButton button) const
{
    if (!detail::HasArea(rect) || !drawParams.TargetCanvas) {
        return;
    }
    // The pressed state goes only into the frame; the arrow's position is worked out from rect
    // without it.
    DrawEditButtonFrame(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(),
                        detail::SpinButtonPressed(drawParams, button), drawParams.ShowSelected, drawParams.ShowEnabled, rect);
    win::POINT point{};
    SpinArrowPosition(drawParams, rect, point, button);
    DrawSpinButtonArrow(drawParams, point, button);
}

void TuxBarFlatPainter::DrawExpandButtonBackground(TuxBarSubMenuControl* subMenu, win::HDC dc, bool,
                                                   const win::RECT& rect) const
{
    if (!subMenu || !detail::HasArea(rect)) {
        return;
    }
    FrameHighlightRect(dc, rect);
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    // Frame and fill do not overlap, as the fill starts one pixel in. A rectangle 2 pixels wide or
    // high has nothing left to fill and shows the frame alone.
    if (detail::HasArea(inside)) {
        win::FillRect(dc, &inside, subMenu->SelectedButtonBrush());
    }
}

// The flat rule: the entry's text 2 pixels lower when asked, level with the edit box's text.
void TuxBarFlatPainter::DrawComboItemText(TuxBarCustomCombo* combo, controls::TclCanvas* canvas, bool lowered,
                                          const win::RECT& rect, int index) const
{
    if (combo) {
        DrawComboText(canvas, rect, ComboEntryText(combo, index), lowered);
    }
}

}  // namespace bars

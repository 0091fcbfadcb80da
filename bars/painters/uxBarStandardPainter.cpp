// The standard and enhanced painters: the classic look's answers and drawing.

#include "bars/painters/uxBarEnhancedPainter.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainterClass.h"
#include "bars/controls/uxBarPainterHelpers.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/SystemInfo.h"

#include <algorithm>

namespace bars {
namespace {

using detail::DrawPolylineIn;

// One pass of the check mark: its stroke moved down by the row.
void CheckMarkPass(win::HDC dc, win::COLORREF color, int s, int x, int y, int row)
{
    // Both legs run at 45 degrees: 2 * s down to the elbow, then 5 * s up. With s = 1 at the
    // origin, row 0 joins (1, 2), (3, 4) and (8, -1), so the tip reaches s pixels above y.
    const win::POINT points[] = {{x + s, y + 2 * s + row}, {x + 3 * s, y + 4 * s + row}, {x + 8 * s, y - s + row}};
    DrawPolylineIn(dc, points, 3, color);
}

// Empty and inverted rectangles are skipped, so callers can pass strips whose computed width or
// height may come out as zero or less. The brush remains the caller's.
void FillWithBrush(win::HDC dc, const win::RECT& rect, win::HBRUSH brush)
{
    if (rect.right > rect.left && rect.bottom > rect.top) {
        win::FillRect(dc, &rect, brush);
    }
}

// Takes a system colour index, not a colour value. FillRect leaves out the right and bottom edges,
// so a 1 by 1 rectangle paints exactly one pixel, and the system brush must not be deleted.
void SetPixelTo(win::HDC dc, int x, int y, int sysColor)
{
    FillWithBrush(dc, {x, y, x + 1, y + 1}, win::GetSysColorBrush(sysColor));
}

// A null item, or one without a parent bar, counts as not being on a menu.
bool OnMenu(TuxBarItemControl* itemControl)
{
    TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr;
    return bar && bar->GetItemPaintKind() == ipkMenu;
}

// Reads the parameters stored in the control itself. Items whose parameters are not of the
// button-like type, and a null item, answer false.
bool DrawnDownOf(TuxBarItemControl* itemControl)
{
    const auto* params = itemControl ? dynamic_cast<const TuxBarButtonLikeControlDrawParams*>(&itemControl->DrawParams())
                                     : nullptr;
    return params && params->DrawnDown;
}

void Edge(win::HDC dc, const win::RECT& rect, win::UINT edge, win::UINT flags = win::BF_RECT)
{
    if (!win::IsRectEmpty(&rect)) {
        // DrawEdge takes a writable rectangle and can shrink it when BF_ADJUST is among the flags,
        // so it works on a copy and the caller's rectangle stays as it was.
        win::RECT copy = rect;
        win::DrawEdge(dc, &copy, edge, flags);
    }
}

// The bar must not be null. The default brush steps in when the bar has no background brush of its
// own, so callers have one brush to fill with.
win::HBRUSH BarBrushOf(TCustomuxBarControl* barControl)
{
    const win::HBRUSH brush = barControl->BackgroundBrush();
    return brush ? brush : barControl->DefaultBarBrush();
}

// The style brush of the control, else its bar's background brush.
win::HBRUSH StyleOrBar(TuxBarItemControl* itemControl)
{
    return itemControl->HasStyleBrush() ? itemControl->StyleBrush() : BarBrushOf(itemControl->ParentBarControl());
}

}  // namespace

UXBAR_PAINTER_CLASS(TuxBarStandardPainter, &TuxBarPainter::StaticClass())
UXBAR_PAINTER_CLASS(TuxBarEnhancedPainter, &TuxBarStandardPainter::StaticClass())

// Down items look pressed in, hot ones raised; a frame of the glyph's brush keeps a glyph that needs a
// border apart from its neighbours.
void TuxBarStandardPainter::DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown,
                                           bool, bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind,
                                           bool needBorder, win::HBRUSH brush, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const bool drawnDown = DrawnDownOf(itemControl);
    // A selected menu item with an empty glyph gets no edge here and goes on to the border test,
    // since there is no picture to frame. Down items take the edge whatever the menu or glyph.
    if (down || (selected && (paintKind != ipkMenu || !glyphEmpty))) {
        // A split item that is dropped down keeps its glyph part raised, because its arrow part is
        // the one that sinks. An unsplit item sinks as a whole.
        const bool sunken = down || drawnDown || (droppedDown && !split);
        Edge(dc, rect, sunken ? win::BDR_SUNKENOUTER : win::BDR_RAISEDINNER);
        return;
    }
    if (needBorder) {
        const bool nonRecent = itemControl->NonRecentItem() && paintKind == ipkMenu;
        const bool direct = down || selected || drawnDown || nonRecent || itemControl->HasStyleBrush();
        FrameItemBackground(itemControl, dc, rect, brush, direct);
    }
}

// The order of the tests decides: down and enabled comes first, so a disabled down item falls
// through to the later answers. For an item that is not down, the selected test matches the one
// for the column brush in DrawSubMenuItemBackground, which lets the highlight of a glyphless menu
// item run unbroken from the glyph column into the text.
win::HBRUSH TuxBarStandardPainter::GlyphFrameBrush(TuxBarItemControl* itemControl, bool selected, bool down,
                                                   bool) const
{
    TCustomuxBarControl* bar = itemControl->ParentBarControl();
    if (down && itemControl->IsEnabled()) {
        return selected ? bar->DownSelectedButtonBrush() : bar->DownButtonBrush();
    }
    if (selected && OnMenu(itemControl) && !itemControl->HasGlyphAt(itemControl->DrawParams().SizeClass)) {
        return bar->SelectedButtonBrush();
    }
    return StyleOrBar(itemControl);
}

// The mark is drawn as a thick stroke of one-pixel passes, shaded so that it looks engraved: light at the
// top, dark in the middle, the opposite of the face colour at the bottom.
void TuxBarStandardPainter::DrawCheckMark(TuxBarItemControl* itemControl, win::HDC dc, int sizeFactor, int x,
                                          int y) const
{
    const int s = sizeFactor;
    int row = 0;
    // A null item is drawn as enabled.
    if (itemControl && !itemControl->IsEnabled()) {
        // The disabled mark starts one row lower and takes 2 * s passes. With s = 1 these are rows
        // 1 and 2, the same rows as the middle band of the enabled mark.
        row = 1;
        for (int pass = 0; pass < 2 * s; ++pass, ++row) {
            CheckMarkPass(dc, win::GetSysColor(win::COLOR_BTNSHADOW), s, x, y, row);
        }
        const win::COLORREF light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
        // Light lines right under the long leg give the disabled mark its engraved look. With s =
        // 1 and the origin at 0 they run from (4, 6) to (9, 1) and from (4, 7) to (9, 2), while
        // the lowest shadow pass is at height 5 in column 4.
        for (int i = 0; i < s; ++i) {
            const win::POINT first[] = {{x + 3 * s + 1, y + 7 * s - i - 1}, {x + 9 * s, y + s - i}};
            const win::POINT second[] = {{x + 4 * s, y + 7 * s - i}, {x + 9 * s, y + 2 * s - i}};
            DrawPolylineIn(dc, first, 2, light);
            DrawPolylineIn(dc, second, 2, light);
        }
        return;
    }
    // A black stroke would vanish on a black button face, so the middle and bottom colours change
    // places there.
    const bool blackFace = win::GetSysColor(win::COLOR_BTNFACE) == win::RGB(0, 0, 0);
    const win::COLORREF middle = blackFace ? win::RGB(255, 255, 255) : win::RGB(0, 0, 0);
    const win::COLORREF bottom = blackFace ? win::RGB(0, 0, 0) : win::RGB(255, 255, 255);
    const struct {
        win::COLORREF color;
        int passes;
    } bands[] = {{win::RGB(0xC0, 0xC0, 0xC0), s}, {middle, 2 * s}, {bottom, s}};
    // The row carries on from band to band, so the bands stack without gaps into 4 * s rows. With
    // s = 2, rows 0 and 1 are grey, 2 to 5 the middle colour, 6 and 7 the bottom colour.
    for (const auto& band : bands) {
        for (int pass = 0; pass < band.passes; ++pass, ++row) {
            CheckMarkPass(dc, band.color, s, x, y, row);
        }
    }
    // Upright lines close the two ends of the stroke in the bottom colour. The left one stands one
    // pixel before the stroke's first column; the right one stands in the column where the long
    // leg ends.
    const win::POINT left[] = {{x + s - 1, y + 2 * s + 1}, {x + s - 1, y + 6 * s - 1}};
    const win::POINT right[] = {{x + 8 * s, y - s + 2}, {x + 8 * s, y + 3 * s}};
    DrawPolylineIn(dc, left, 2, bottom);
    DrawPolylineIn(dc, right, 2, bottom);
}

void TuxBarStandardPainter::DrawDisabledDot(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    // The light copy lies one pixel down and to the right and has to go first: the base painter's
    // dot is then drawn over it, leaving the light as a rim on those two sides.
    win::RECT light = rect;
    win::OffsetRect(&light, 1, 1);
    win::FillRect(dc, &light, win::GetSysColorBrush(win::COLOR_BTNHIGHLIGHT));
    TuxBarPainter::DrawDisabledDot(itemControl, dc, rect);
}

void TuxBarStandardPainter::EditTextOffsets(TuxBarMargins& offsets) const { offsets = {2, 1, 2, 1}; }

// Leaves room for the two grip bars that DrawDockedBarFrame sets side by side. With a bar size of
// 3 and an indent of 2 this gives 9.
int TuxBarStandardPainter::GripAreaSize(TCustomuxBarControl*) const { return 2 * GripBarSize() + GripIndent() + 1; }

void TuxBarStandardPainter::EditVerticalTextOffsets(int& top, int& bottom) const
{
    top = 0;
    bottom = 2;
}

// Room for a single grip bar, matching this class's DrawDockedBarFrame. With a bar size of 3 and
// an indent of 2 this gives 7, against 9 in the standard painter.
int TuxBarEnhancedPainter::GripAreaSize(TCustomuxBarControl*) const { return GripBarSize() + GripIndent() + 2; }

// The chevrons of hidden items, engraved: a light line under a dark one.
void TuxBarStandardPainter::DrawMarkChevrons(TCustomuxBarControl* barControl, win::HDC dc, int x, int y) const
{
    const win::COLORREF light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF dark = win::GetSysColor(win::COLOR_BTNSHADOW);
    // In a horizontal layout y is not used: the chevron keeps to fixed rows 1 to 8 from the top
    // and points right. The dark line is drawn last so that it wins where the two meet.
    if (!barControl->IsVerticalLayout()) {
        const win::POINT first[] = {{x - 1, 1}, {x + 2, 4}};
        const win::POINT second[] = {{x + 3, 4}, {x - 1, 8}};
        const win::POINT shade[] = {{x, 1}, {x + 2, 3}, {x + 2, 4}, {x - 1, 7}};
        DrawPolylineIn(dc, first, 2, light);
        DrawPolylineIn(dc, second, 2, light);
        DrawPolylineIn(dc, shade, 4, dark);
        return;
    }
    // In a vertical layout x is not used: the chevron is measured back from the client's right
    // edge and points down, its tip near y + 4. Here the light line is drawn last.
    const int w = barControl->ClientRect().right;
    const win::POINT first[] = {{w - 8, y}, {w - 4, y + 4}};
    const win::POINT second[] = {{w - 4, y + 1}, {w - 2, y - 1}};
    const win::POINT light3[] = {{w - 7, y}, {w - 5, y + 2}, {w - 4, y + 2}, {w - 1, y - 1}};
    DrawPolylineIn(dc, first, 2, dark);
    DrawPolylineIn(dc, second, 2, dark);
    DrawPolylineIn(dc, light3, 4, light);
}

void TuxBarStandardPainter::DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                               TuxBarElementState) const
{
    // The state goes unused, so a hot or pressed mark gets the same plain bar background. The
    // enhanced painter's override is where the states differ.
    if (!win::IsRectEmpty(&rect)) {
        barControl->FillBackground(dc, rect, false, gui::clNone, BarBrushOf(barControl));
    }
}

// The detach caption takes the place of the top indent.
void TuxBarStandardPainter::SubMenuClientIndents(TuxBarSubMenuControl* subMenu, TuxBarMargins& indents) const
{
    // The base answer has to come first, or it would overwrite the zeroed top. A null submenu
    // keeps the base indents.
    TuxBarPainter::SubMenuClientIndents(subMenu, indents);
    if (subMenu && subMenu->IsDetachable()) {
        indents.top = 0;
    }
}

// A personalised menu sets its non-recent runs into the menu: a light or dark line where a run starts or
// ends, and the run's item drawn on the menu's background with a light edge below and to the right.
void TuxBarStandardPainter::FrameSubMenuItem(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                                             const win::RECT& rect) const
{
    if (!subMenu || !itemControl || !subMenu->GetCanvas() || rect.right <= rect.left) {
        return;
    }
    const win::HDC dc = subMenu->GetCanvas()->GetDCHandle();
    // Without a glyph band the painting reaches one pixel further left; with one, e is 0 and the
    // left strips below become empty or start at the item's edge.
    const int e = SubMenuHasGlyphBand() ? 0 : 1;
    const bool nonRecent = itemControl->NonRecentItem();
    // This holds both for the non-recent item that opens a run and for the recent item that
    // follows one: the first gets a dark line, the second a light one.
    if (itemControl->StartsNonRecentRun()) {
        int top = rect.top - 1;
        int separator = -1;
        // When the recent item after a run has a separator, the light line moves up to the
        // separator's top, so that the run ends before the separator and not between it and the
        // item. The index is read only after a successful search.
        if (!nonRecent && subMenu->ViewInfo().FindSeparatorOf(itemControl, separator)) {
            top = subMenu->ViewInfo().SeparatorAt(separator).Bounds.top;
        }
        FillWithBrush(dc, {rect.left - e, top, rect.right + 1, top + 1},
                      win::GetSysColorBrush(nonRecent ? win::COLOR_BTNSHADOW : win::COLOR_BTNHIGHLIGHT));
    }
    if (!nonRecent) {
        return;
    }
    const win::HBRUSH background = subMenu->BackgroundBrush() ? subMenu->BackgroundBrush() : SubMenuBackBrush();
    TuxBarItemLinks* links = subMenu->ItemLinks();
    TuxBarItemLink* link = itemControl->ItemLink();
    // A null link list counts as zero shown links, which guards both GetShownLink calls below.
    const int shown = links ? links->ShownLinkCount() : 0;
    // For the first shown item this strip covers the row above it, including the dark line drawn
    // earlier, so a run that opens the menu shows no line there. That is why it comes after the
    // line. A detachable menu has its caption above the items and skips this.
    if (shown > 0 && links->GetShownLink(0) == link && !subMenu->IsDetachable()) {
        FillWithBrush(dc, {rect.left - e, rect.top - 1, rect.right + 2, rect.top}, background);
        SetPixelTo(dc, rect.right + 1, rect.top - 2, win::COLOR_BTNHIGHLIGHT);
    }
    // The side margins take the run's background too. With e at 0 the left strip has no width and
    // FillWithBrush drops it.
    FillWithBrush(dc, {rect.left - e, rect.top, rect.left, rect.bottom}, background);
    FillWithBrush(dc, {rect.right, rect.top, rect.right + 2, rect.bottom}, background);
    // When the run ends the menu, no later item would close it, so the background is carried down
    // to the bottom of the client area.
    if (shown > 0 && links->GetShownLink(shown - 1) == link) {
        const int clientHeight = subMenu->ClientHeight();
        FillWithBrush(dc, {rect.left - e, rect.bottom, rect.right + 2, clientHeight}, background);
        if (e == 1) {
            SetPixelTo(dc, rect.left - 2, clientHeight - 1, win::COLOR_BTNHIGHLIGHT);
        }
    }
}

void TuxBarStandardPainter::DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams,
                                                      const win::RECT& rect) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    if (!control || win::IsRectEmpty(&rect)) {
        return;
    }
    TCustomuxBarControl* bar = control->ParentBarControl();
    win::RECT glyph{};
    SubMenuGlyphRect(rect, bar->IconAreaSize(), glyph);
    const bool selected = drawParams.ShowSelected;
    const bool direct = selected || control->NonRecentItem();
    const auto* button = dynamic_cast<const TuxBarButtonLikeControlDrawParams*>(&drawParams);
    // Items without button-like parameters count as not down.
    const bool down = button && button->ButtonDown;
    const bool hasGlyph = control->HasGlyphAt(drawParams.SizeClass);
    // With a glyph or a down button, the column next to the glyph keeps the plain brush even when
    // selected, so the highlight starts at the text. Without either, the column is highlighted as
    // well.
    const win::HBRUSH columnBrush = selected && !hasGlyph && !down ? bar->SelectedButtonBrush() : StyleOrBar(control);
    const win::HBRUSH textBrush = selected ? bar->SelectedButtonBrush() : StyleOrBar(control);
    // The glyph's own column is the glyph frame's; the column between glyph and text goes with the glyph.
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    // The one-pixel column and the text area meet without overlap. For an item from x = 3 to 150
    // whose glyph ends at 23, the column is 23 to 24 and the text 24 to 150.
    FillItemBackground(control, dc, {glyph.right, rect.top, glyph.right + 1, rect.bottom}, columnBrush, direct);
    FillItemBackground(control, dc, {glyph.right + 1, rect.top, rect.right, rect.bottom}, textBrush, direct);
}

void TuxBarStandardPainter::DrawEditButtonFrame(TuxBarItemControl* itemControl, win::HDC dc, bool pressed,
                                                bool selected, bool, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HBRUSH brush = BarBrushOf(itemControl->ParentBarControl());
    // Pressed matters only together with selected. Otherwise the border is painted in the bar's
    // own brush, which wipes out an edge left from an earlier state.
    if (selected) {
        Edge(dc, rect, pressed ? win::BDR_SUNKENOUTER : win::BDR_RAISEDINNER);
    } else {
        win::FrameRect(dc, &rect, brush);
    }
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    if (!win::IsRectEmpty(&inside)) {
        win::FillRect(dc, &inside, brush);
    }
}

void TuxBarStandardPainter::DrawFloatingCloseButton(TCustomuxBarControl* barControl, win::HDC dc,
                                                    const win::RECT& rect, TuxBarElementState state) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const bool active = barControl->GetBarManager()->MainFormActive();
    // The caption brush is created for this call and deleted right after the frame is drawn. The
    // frame blends the button's outer pixel into the caption, whose colour depends on whether the
    // main form is active.
    const win::HBRUSH caption = win::CreateSolidBrush(gui::ColorToRGB(FloatingCaptionBackColor(barControl, active)));
    win::FrameRect(dc, &rect, caption);
    win::DeleteObject(caption);
    win::RECT button = rect;
    win::InflateRect(&button, -1, -1);
    if (!win::IsRectEmpty(&button)) {
        // Only the pressed state changes the picture; a hot button looks like a normal one.
        win::DrawFrameControl(dc, &button, win::DFC_CAPTION,
                              win::DFCS_CAPTIONCLOSE | (state == esPressed ? win::DFCS_PUSHED : 0));
    }
}

void TuxBarStandardPainter::DrawFloatingFrame(TCustomuxBarControl*, win::HDC dc, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    Edge(dc, rect, win::EDGE_RAISED);
    win::RECT inner = rect;
    win::InflateRect(&inner, -2, -2);
    // The raised edge takes the outer two pixels and these frames the next two, four in all. For a
    // 100 by 50 window they lie at insets 2 and 3, and the area from inset 4 inwards is left
    // untouched. A window too small for them ends the loop early.
    for (int frame = 0; frame < 2 && !win::IsRectEmpty(&inner); ++frame) {
        win::FrameRect(dc, &inner, win::GetSysColorBrush(win::COLOR_BTNFACE));
        win::InflateRect(&inner, -1, -1);
    }
}

// The maximised child's buttons on the main menu bar; a flat close button there is clipped inside a
// one-pixel edge of its own.
win::UINT uxBarMDIButtonGlyph(int button)
{
    static constexpr win::UINT glyphs[] = {win::DFCS_CAPTIONMIN, win::DFCS_CAPTIONRESTORE, win::DFCS_CAPTIONCLOSE};
    // Out-of-range indices are clamped: -1 gives the minimise glyph and 7 the close glyph.
    return glyphs[std::clamp(button, 0, 2)];
}

void TuxBarStandardPainter::DrawMDIChildButton(TCustomuxBarControl* barControl, int button, const win::RECT& rect,
                                               TuxBarElementState state) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HDC dc = barControl->GetCanvas()->GetDCHandle();
    win::UINT flags = uxBarMDIButtonGlyph(button);
    const int mdiState = int(state);
    if (mdiState == 1) {
        flags |= win::DFCS_INACTIVE;
    }
    if (mdiState == 4) {
        flags |= win::DFCS_PUSHED;
    }
    // With the child's system menu shown the three buttons stand together and keep the caption look.
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    // All four conditions must hold for the flat look. A bar that is not a TuxBarControl counts as
    // showing no system menu.
    const bool flatClose = button == 2 && barControl->IsMainMenu() && barControl->GetBarManager()->FlatCloseButton()
                           && !(toolbar && toolbar->ShowSystemMenu());
    win::RECT face = rect;
    if (!flatClose) {
        win::DrawFrameControl(dc, &face, win::DFC_CAPTION, flags);
        return;
    }
    {
        // The saved clip has to be restored before the edge is drawn, hence the inner block: the
        // edge lies in the very pixel ring that the narrowed clip shuts out. The button is still
        // drawn at full size, so its own border falls outside the clip.
        const detail::SavedClip saved(dc);
        win::RECT clip = rect;
        win::InflateRect(&clip, -1, -1);
        win::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        win::DrawFrameControl(dc, &face, win::DFC_CAPTION, flags | win::DFCS_FLAT);
    }
    Edge(dc, rect, mdiState == 4 ? win::BDR_SUNKENOUTER : win::BDR_RAISEDINNER);
}

void TuxBarStandardPainter::CalcMarkRectInClient(TCustomuxBarControl* barControl, win::RECT& rect) const
{
    TuxBarPainter::CalcMarkRectInClient(barControl, rect);
    // A docked bar keeps the base painter's rectangle; for a floating one it is replaced entirely.
    if (barControl->DockingStyle() != dsNone) {
        return;
    }
    // Floating, the mark sits at the caption's left end.
    win::RECT window{};
    barControl->GetWindowRectLocal(window);
    win::RECT caption{};
    CalcFloatingCaptionRect(window, caption);
    rect = caption;
    // The mark is 13 pixels wide whatever the caption's width: a caption starting at x = 4 gives a
    // mark from 4 to 17.
    rect.right = rect.left + 13;
}

void TuxBarStandardPainter::DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams,
                                                const win::RECT& rect, win::HBRUSH brush) const
{
    // The base part is drawn first so that the edge or etched line ends up on top of it. An
    // unselected arrow outside a menu gets neither. The etched line straddles the boundary, one
    // pixel inside the rectangle and one to its left.
    TuxBarPainter::DrawButtonArrowPart(drawParams, rect, brush);
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    if (drawParams.ShowSelected) {
        Edge(dc, rect, drawParams.ShowDroppedDown ? win::BDR_SUNKENOUTER : win::BDR_RAISEDINNER);
    } else if (drawParams.PaintKind == ipkMenu) {
        // A line etched between the item and its arrow.
        Edge(dc, {rect.left - 1, rect.top, rect.left + 1, rect.bottom}, win::EDGE_ETCHED, win::BF_LEFT | win::BF_RIGHT);
    }
}

void TuxBarStandardPainter::DrawComboButtonFace(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect,
                                                win::HBRUSH brush) const
{
    TCustomuxBarControl* bar = drawParams.OwnerControl ? drawParams.OwnerControl->ParentBarControl() : nullptr;
    if (!bar || win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    // The border starts as the bar's brush, which is borrowed. Only an enabled, unselected button
    // swaps it for a newly created brush in the edit's back colour, making the border blend with
    // the edit field.
    win::HBRUSH border = BarBrushOf(bar);
    if (drawParams.ShowSelected && drawParams.ShowEnabled) {
        Edge(dc, rect, drawParams.ShowDroppedDown ? win::BDR_SUNKENOUTER : win::BDR_RAISEDINNER);
    } else {
        if (drawParams.ShowEnabled) {
            border = win::CreateSolidBrush(gui::ColorToRGB(EditBackColor(drawParams)));
        }
        win::FrameRect(dc, &rect, border);
    }
    // This column lies just outside the rectangle, on the side of the edit, and takes the same
    // brush as the border.
    const win::RECT column{rect.left - 1, rect.top, rect.left, rect.bottom};
    win::FillRect(dc, &column, border);
    // Comparing with the bar's brush tells a created brush from the borrowed one; deleting the
    // latter would leave the bar with a dead handle.
    if (border != BarBrushOf(bar)) {
        win::DeleteObject(border);
    }
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    if (!win::IsRectEmpty(&inside)) {
        win::FillRect(dc, &inside, brush);
    }
    // The arrow of a dropped-down button sinks with it.
    if (drawParams.ShowDroppedDown) {
        // The rectangle is also a result: the caller gets it back moved by one pixel each way.
        // After the early return above it comes back unchanged.
        win::OffsetRect(&rect, 1, 1);
    }
}

void TuxBarStandardPainter::DrawDropListFrame(win::HDC dc, gui::TColor, const win::RECT& rect) const
{
    Edge(dc, rect, win::EDGE_RAISED);
}

void TuxBarEnhancedPainter::DrawMarkChevrons(TCustomuxBarControl* barControl, win::HDC dc, int x, int y) const
{
    // Goes past the direct parent to TuxBarPainter on purpose of the look: calling
    // TuxBarStandardPainter here would bring back the engraved chevrons.
    TuxBarPainter::DrawMarkChevrons(barControl, dc, x, y);
}

// A three-state mark button: raised when hot, sunken when pressed, a flat frame otherwise.
void TuxBarEnhancedPainter::DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                               TuxBarElementState state) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HBRUSH brush = BarBrushOf(barControl);
    if (state == esHot || state == esPressed) {
        Edge(dc, rect, state == esHot ? win::BDR_RAISEDINNER : win::BDR_SUNKENOUTER);
    } else {
        win::FrameRect(dc, &rect, brush);
    }
    // The background is filled one pixel in, so that it does not cover the edge or frame just
    // drawn.
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    if (!win::IsRectEmpty(&inside)) {
        barControl->FillBackground(dc, inside, false, gui::clNone, brush);
    }
}

namespace {

// A raised grip bar, excluded from the clip so that the items leave it alone.
void DrawGripBar(win::HDC dc, const win::RECT& bar, bool cornerPixel, bool horizontal)
{
    // An empty bar draws nothing and leaves the clip alone.
    if (win::IsRectEmpty(&bar)) {
        return;
    }
    Edge(dc, bar, win::BDR_RAISEDINNER);
    if (cornerPixel) {
        // The highlighted corner is the lower left one for a horizontal dock and the upper right
        // one for a vertical dock.
        const win::POINT corner = horizontal ? win::POINT{bar.left, bar.bottom - 1} : win::POINT{bar.right - 1, bar.top};
        win::SetPixel(dc, corner.x, corner.y, win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
    }
    win::RECT inside = bar;
    win::InflateRect(&inside, -1, -1);
    if (!win::IsRectEmpty(&inside)) {
        win::FillRect(dc, &inside, win::GetSysColorBrush(win::COLOR_BTNFACE));
    }
    // This must come last, as it would otherwise shut out the bar's own drawing. The exclusion
    // stays in the device context after the return, so later painting through it skips the grip.
    win::ExcludeClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
}

bool HorizontalDock(TCustomuxBarControl* barControl)
{
    // Any other docking style, floating included, is treated as vertical.
    return barControl->DockingStyle() == dsTop || barControl->DockingStyle() == dsBottom;
}

}  // namespace

bool TuxBarStandardPainter::DrawRaisedDockedFrame(TCustomuxBarControl* barControl, win::HDC dc,
                                                  const win::RECT& rect, win::RECT& grip) const
{
    // False means that nothing was drawn and the grip was not set, so callers must stop there.
    if (win::IsRectEmpty(&rect)) {
        return false;
    }
    Edge(dc, rect, win::BDR_RAISEDINNER);
    win::RECT inside = rect;
    // The raised edge is one pixel wide; the inset of two leaves a further pixel between it and
    // the grip strip.
    win::InflateRect(&inside, -2, -2);
    grip = DockedGripStrip(barControl, inside);
    return true;
}

// A raised border and two grip bars side by side.
void TuxBarStandardPainter::DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    win::RECT grip{};
    if (!DrawRaisedDockedFrame(barControl, dc, rect, grip)) {
        return;
    }
    const bool horizontal = HorizontalDock(barControl);
    for (int bar = 0; bar < 2 && !win::IsRectEmpty(&grip); ++bar) {
        DrawGripBar(dc, grip, true, horizontal);
        // Grips stand across the bar's direction, so the second one is moved along x for a
        // horizontal dock and along y for a vertical one. With a bar size of 3, a strip starting
        // at x = 2 is followed by one at x = 5.
        win::OffsetRect(&grip, horizontal ? GripBarSize() : 0, horizontal ? 0 : GripBarSize());
    }
}

// One grip bar, a pixel short at both ends.
void TuxBarEnhancedPainter::DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    win::RECT grip{};
    if (!DrawRaisedDockedFrame(barControl, dc, rect, grip)) {
        return;
    }
    const bool horizontal = HorizontalDock(barControl);
    // Shortens the grip along its length: {2, 2, 5, 24} in a horizontal dock becomes {2, 3, 5,
    // 23}. Should nothing remain, DrawGripBar skips it.
    win::InflateRect(&grip, horizontal ? 0 : -1, horizontal ? -1 : 0);
    DrawGripBar(dc, grip, false, horizontal);
}

}  // namespace bars

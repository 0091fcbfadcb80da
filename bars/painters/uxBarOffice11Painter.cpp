// The Office 2003 painter: its answers and brushes from the control foundation's Office 2003 colour set.

#include "bars/painters/uxBarOffice11Painter.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainterClass.h"
#include "bars/controls/uxBarPainterHelpers.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarOffice11Entries.h"
#include "bars/painters/uxBarXPPainter.h"

#include "controls/painters/uxOffice11Colors.h"
#include "controls/painters/uxTheme.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/ScopeExit.h"

#include <algorithm>

namespace bars {
using detail::BarOf;

namespace {

bool Horizontal(TCustomuxBarControl* barControl) { return !barControl || !barControl->IsVerticalLayout(); }

// The quick popup at a toolbar's mark is a menu joined to the mark, not a toolbar: it keeps the plain
// background of its brush, a menu's frame and solid colours behind its hot and down items.
bool DeclinesToolbarLook(TCustomuxBarControl* barControl) { return barControl && barControl->IsQuickPopup(); }

void FillEntry(win::HDC dc, const win::RECT& rect, Office11Entry entry)
{
    if (!win::IsRectEmpty(&rect)) {
        win::FillRect(dc, &rect, Office11Brush(entry));
    }
}

void FrameEntry(win::HDC dc, const win::RECT& rect, Office11Entry entry)
{
    if (!win::IsRectEmpty(&rect)) {
        win::FrameRect(dc, &rect, Office11Brush(entry));
    }
}

// The two ends of an item's gradient for its state; solid, the same colour at both ends.
void ItemStateColors(bool pressed, bool down, bool selected, bool solid, gui::TColor& start, gui::TColor& end)
{
    if (solid) {
        start = Office11(pressed || down ? oeBarGradientEnd : oeCaptionButtonHot);
        end = start;
    } else if (selected && !pressed && !down) {
        start = Office11(oeCaptionButtonHot);
        end = Office11(oeCaptionButtonPressed);
    } else if (selected || !down) {
        start = Office11(oeDownSelectedEnd);
        end = Office11(oeDownSelectedStart);
    } else {
        start = Office11(oeDownSelectedStart);
        end = Office11(oeDownSelectedEnd);
        if (start == end) {
            start = Office11(oeDown);
            end = start;
        }
    }
}

// The dock's gradient runs from left to right; a side dock takes the colour of its end of it.
void DockGradientEnds(TuxDockControl* dockControl, gui::TColor& start, gui::TColor& end)
{
    const TuxBarDockingStyle side = dockControl ? dockControl->GetDockingStyle() : dsTop;
    start = Office11(oeDockGradientStart);
    end = Office11(oeDockGradientEnd);
    if (side == dsLeft) {
        end = start;
    } else if (side == dsRight) {
        start = end;
    }
}

// The dock's colour under a point of a docked bar control's window.
gui::TColor DockColorAt(TCustomuxBarControl* barControl, int x)
{
    TuxDockControl* dock = barControl->DockControl();
    gui::TColor start = gui::clNone;
    gui::TColor end = gui::clNone;
    DockGradientEnds(dock, start, end);
    if (!dock) {
        return start;
    }
    return controls::uxGradientColorAt(dock->ClientRect(), barControl->BoundsRect().left + x, start, end, true);
}

void SetOfficePixel(win::HDC dc, int x, int y, gui::TColor color)
{
    const win::RECT pixel{x, y, x + 1, y + 1};
    controls::uxFillRectSolid(dc, pixel, color);
}

// A corner pixel halfway between a colour of the toolbar and what lies under it.
void BlendPixel(win::HDC dc, int x, int y, gui::TColor color, gui::TColor under)
{
    SetOfficePixel(dc, x, y, controls::uxOffice11MixColors(color, under, 50));
}

// The mark's gradient ends and corner colour in its state.
Office11MarkColors MarkColorsIn(TuxBarElementState state)
{
    switch (state) {
    case esHot:
        return Office11MarkHot();
    case esPressed:
        return Office11MarkPressed();
    default:
        return Office11MarkNormal();
    }
}

bool BorderedToolbar(TCustomuxBarControl* barControl)
{
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    return toolbar && toolbar->Bar() && toolbar->Bar()->BorderStyle() == bbsSingle && !barControl->IsMainMenu();
}

// A bordered toolbar's gradient spans its whole window, frame and grip included, less the outline's row
// at both ends across the bar; windowOrigin is where the window's top-left corner lies in the DC.
void FillToolbarGradient(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                         const win::POINT& windowOrigin)
{
    const bool horizontal = Horizontal(barControl);
    win::RECT box{0, 0, barControl->Width(), barControl->Height()};
    win::InflateRect(&box, horizontal ? 0 : -1, horizontal ? -1 : 0);
    win::OffsetRect(&box, windowOrigin.x, windowOrigin.y);
    const detail::SavedClip clip(dc);
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    controls::uxFillRectTwoPhaseGradient(dc, box, Office11(oeBarGradientStart), Office11(oeBarGradientEnd),
                                         !horizontal);
}

}  // namespace

UXBAR_PAINTER_CLASS(TuxBarOffice11Painter, &TuxBarFlatPainter::StaticClass())

int TuxBarOffice11Painter::CaptionIndentNoGlyph(const TuxBarPainter& painter,
                                                const TuxBarItemControlDrawParams& drawParams)
{
    if (drawParams.PaintKind == ipkMenu) {
        return painter.SubMenuCaptionIndent(drawParams);
    }
    return drawParams.OwnerControl ? drawParams.OwnerControl->GetTextIndent() : 0;
}

int TuxBarOffice11Painter::ProgressIndent(const TuxBarPainter& painter, const TuxBarItemControlDrawParams& drawParams)
{
    auto* subMenu = dynamic_cast<TuxBarSubMenuControl*>(BarOf(drawParams));
    if (!subMenu || drawParams.PaintKind != ipkMenu || (drawParams.ContentParts & icpGlyph)) {
        return 0;
    }
    return painter.SubMenuBandWidth(subMenu);
}

void TuxBarOffice11Painter::FrameHighlightRect(win::HDC dc, const win::RECT& rect) const
{
    if (!win::IsRectEmpty(&rect)) {
        controls::uxOffice11FrameRect(dc, rect);
    }
}

gui::TColor TuxBarOffice11Painter::ItemTextColorForState(TuxBarItemControl*, bool selected, bool flat) const
{
    if (!selected || flat) {
        return Office11(oeText);
    }
    return controls::uxWhiteHighContrastActive() ? gui::clWhite : Office11(oeSelectedText);
}

void TuxBarOffice11Painter::DisabledItemTextColors(TuxBarItemControl*, bool, gui::TColor& textColor,
                                                   gui::TColor& shadowColor, bool) const
{
    textColor = Office11(oeDisabledText);
    shadowColor = textColor;
}

gui::TColor TuxBarOffice11Painter::FloatingCaptionBackColor(TCustomuxBarControl*, bool) const
{
    return Office11(oeFloatingFrame);
}

gui::TColor TuxBarOffice11Painter::FloatingCaptionTextColor(TCustomuxBarControl*) const
{
    return Office11(oeCaptionText);
}

gui::TColor TuxBarOffice11Painter::MarkGlyphColor(TCustomuxBarControl*, TuxBarElementState state) const
{
    switch (state) {
    case esHot:
        return Office11(oeMarkGlyphHot);
    case esPressed:
        return Office11(oeMarkGlyphPressed);
    default:
        return Office11(oeCaptionText);
    }
}

bool TuxBarOffice11Painter::HighlightsDownButtons() const { return !controls::uxIsLunaColorSchemeActive(); }

win::HBRUSH TuxBarOffice11Painter::BarBrushFromManager(TuxBarManager*) const { return Office11Brush(oeBar); }

win::HBRUSH TuxBarOffice11Painter::DefaultBarBrush(TuxBarManager*) const { return Office11Brush(oeMenu); }

win::HBRUSH TuxBarOffice11Painter::DownButtonBrush(TuxBarManager*) const { return Office11Brush(oeDown); }

win::HBRUSH TuxBarOffice11Painter::DownSelectedButtonBrush(TuxBarManager*) const
{
    return Office11Brush(oeDownSelected);
}

win::HBRUSH TuxBarOffice11Painter::SelectedButtonBrush(TuxBarManager*) const { return Office11Brush(oeSelection); }

void TuxBarOffice11Painter::DockedBarBorderWidths(TCustomuxBarControl* barControl, TuxBarMargins& widths) const
{
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    if (!toolbar || !toolbar->Bar()) {
        TuxBarFlatPainter::DockedBarBorderWidths(barControl, widths);
        return;
    }
    DockedBarBorderOffsets(toolbar->Bar(), barControl->DockingStyle(), widths);
}

// The main menu bar keeps the dock's background across its ends, so it has no border along the bar.
void TuxBarOffice11Painter::DockedBarBorderOffsets(TuxBar* bar, TuxBarDockingStyle dockingStyle,
                                                   TuxBarMargins& offsets) const
{
    if (!bar || !bar->IsMainMenu()) {
        TuxBarFlatPainter::DockedBarBorderOffsets(bar, dockingStyle, offsets);
        return;
    }
    if (dockingStyle == dsTop || dockingStyle == dsBottom) {
        offsets = {0, 2, 0, 2};
    } else {
        offsets = {2, 0, 2, 0};
    }
}

// The dock's gradient runs across its whole area from left to right, so that the part under a toolbar
// continues the dock around it; side docks take the colour of their end of it.
void TuxBarOffice11Painter::FillDockBackground(TuxDockControl* dockControl, win::HDC dc, const win::RECT& rect,
                                               const win::RECT& originRect, const win::RECT& boundsRect,
                                               win::HBRUSH, gui::TColor) const
{
    if (!dockControl || win::IsRectEmpty(&rect) || win::IsRectEmpty(&boundsRect)) {
        return;
    }
    gui::TColor start = gui::clNone;
    gui::TColor end = gui::clNone;
    DockGradientEnds(dockControl, start, end);
    win::RECT bounds = boundsRect;
    win::OffsetRect(&bounds, rect.left - originRect.left, rect.top - originRect.top);
    const detail::SavedClip clip(dc);
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    controls::uxFillRectGradient(dc, bounds, start, end, true);
}

// Bordered toolbars stand on their own gradient; borderless ones and the main menu bar show the dock.
void TuxBarOffice11Painter::FillDockedBarBackground(TCustomuxBarControl* barControl, win::HDC dc,
                                                    const win::RECT& rect, const win::RECT& originRect,
                                                    win::HBRUSH brush, gui::TColor color) const
{
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    TuxBar* bar = toolbar ? toolbar->Bar() : nullptr;
    if (!bar || bar->BorderStyle() == bbsNone || barControl->IsMainMenu() || DeclinesToolbarLook(barControl)) {
        TuxBarFlatPainter::FillDockedBarBackground(barControl, dc, rect, originRect, brush, color);
        return;
    }
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    // The client and its items fill their backgrounds in client coordinates: the window's corner lies the
    // client's offset before the client's origin. The frame draws its own part.
    win::POINT client{};
    barControl->GetClientOffset(client);
    FillToolbarGradient(barControl, dc, rect,
                        {rect.left - originRect.left - client.x, rect.top - originRect.top - client.y});
}

// Floating toolbars run from the start colour of the bar's gradient at the top to its end at the bottom.
void TuxBarOffice11Painter::FillBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                              const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const
{
    if (!barControl || DeclinesToolbarLook(barControl)) {
        TuxBarFlatPainter::FillBarBackground(barControl, dc, rect, originRect, brush, color);
        return;
    }
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const detail::SavedClip clip(dc);
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    controls::uxFillRectGradient(dc, barControl->ClientRect(), Office11(oeBarGradientStart), Office11(oeBarGradientEnd),
                                 false);
}

win::HBRUSH TuxBarOffice11Painter::QuickCustomizeBrush(TCustomuxBarControl*) const { return Office11Brush(oeMenu); }

win::HBRUSH TuxBarOffice11Painter::ButtonBackBrush(const TuxBarItemControlDrawParams& drawParams) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!drawParams.ShowEnabled || !bar) {
        return win::GetSysColorBrush(win::COLOR_BTNFACE);
    }
    if (!drawParams.ShowSelected) {
        return bar->BackgroundBrush();
    }
    return drawParams.ShowDroppedDown ? bar->DownSelectedButtonBrush() : bar->SelectedButtonBrush();
}

gui::TColor TuxBarOffice11Painter::ComboDropArrowColor(const TuxBarItemControlDrawParams& drawParams) const
{
    if (!drawParams.ShowEnabled) {
        return Office11(oeDisabledText);
    }
    if (!drawParams.ShowSelected) {
        return Office11(oeText);
    }
    if (controls::uxWhiteHighContrastActive()) {
        return gui::clWhite;
    }
    if (drawParams.ShowDroppedDown && !controls::uxIsLunaColorSchemeActive()) {
        return gui::clHighlightText;
    }
    return Office11(oeText);
}

win::HBRUSH TuxBarOffice11Painter::ComboButtonBrush(const TuxBarItemControlDrawParams& drawParams) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (bar && drawParams.ShowSelected) {
        return bar->SelectedButtonBrush();
    }
    if (bar && drawParams.ShowDroppedDown) {
        return bar->DownSelectedButtonBrush();
    }
    return ButtonBackBrush(drawParams);
}

// The arrow column holds the expand picture.
void TuxBarOffice11Painter::CalcSubMenuMarkSizes(controls::TclCanvas* canvas, int textSize, int& markSize,
                                                 int& arrowWidth) const
{
    TuxBarFlatPainter::CalcSubMenuMarkSizes(canvas, textSize, markSize, arrowWidth);
    if (gui::TBitmap* expand = controls::uxOffice11SubMenuExpandBitmap()) {
        arrowWidth = expand->Width() + 2;
    }
}

void TuxBarOffice11Painter::DrawExpandChevrons(TuxBarSubMenuControl* subMenu, win::HDC dc, bool hot,
                                               const win::RECT& rect) const
{
    // The picture's square follows the height alone: without this a button of no width would still show it.
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    gui::TBitmap* expand = controls::uxOffice11SubMenuExpandBitmap();
    if (!expand) {
        TuxBarFlatPainter::DrawExpandChevrons(subMenu, dc, hot, rect);
        return;
    }
    const int side = rect.bottom - rect.top - 2;
    if (side <= 0) {
        return;
    }
    const int left = rect.left + (rect.right - rect.left - side) / 2;
    const int top = rect.top + 1;
    uxBarDrawBitmapInRect(dc, {left, top, left + side, top + side}, expand, true);
}

int TuxBarOffice11Painter::DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const
{
    return subMenu->DetachCaptionSize() + 5;
}

void TuxBarOffice11Painter::DetachCaptionInsets(TuxBarSubMenuControl*, win::RECT& rect) const
{
    win::InflateRect(&rect, -2, -4);
}

win::HBRUSH TuxBarOffice11Painter::SubMenuBackBrush() const { return Office11Brush(oeMenu); }

gui::TColor TuxBarOffice11Painter::DisabledEditBackColor(TCustomuxBarControl*) const
{
    return gui::TColor(win::GetSysColor(win::COLOR_BTNFACE));
}

gui::TColor TuxBarOffice11Painter::DisabledEditTextColor() const { return Office11(oeDisabledText); }

bool TuxBarOffice11Painter::EditCaptionSelected(const TuxBarItemControlDrawParams& drawParams) const
{
    return drawParams.PaintKind == ipkMenu && drawParams.ShowSelected;
}

bool TuxBarOffice11Painter::EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const
{
    return drawParams.PaintKind == ipkMenu && drawParams.ShowSelected;
}

int TuxBarOffice11Painter::EditCaptionMode(const TuxBarItemControlDrawParams& drawParams) const
{
    return drawParams.ContentParts == icpGlyph ? 1 : 0;
}

// The caption starts where the glyph band ends, whatever the glyph's own width.
void TuxBarOffice11Painter::MenuEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams,
                                                   TuxBarMargins& offsets) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    const int glyphWidth = drawParams.OwnerControl ? drawParams.OwnerControl->CalcGlyphSize(drawParams.SizeClass).cx : 0;
    offsets = {(bar ? bar->GlyphAreaSize() : 0) - glyphWidth, 0, 0, 0};
}

gui::TColor TuxBarOffice11Painter::DateNavigatorTitleColor() const { return Office11(oeDateTitle); }

win::HBRUSH TuxBarOffice11Painter::InPlaceSubItemLineBrush() const { return Office11Brush(oeInPlaceLine); }

win::HBRUSH TuxBarOffice11Painter::GetMenuItemBrush(TuxBarItemControl* itemControl) const
{
    TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr;
    return bar ? bar->DefaultBarBrush() : DefaultBarBrush(nullptr);
}

win::HBRUSH TuxBarOffice11Painter::GetStaticBorderBrush(TuxBarItemControl*, TuxBarStaticBorderStyle) const
{
    return Office11Brush(oeMenuFrame);
}

gui::TColor TuxBarOffice11Painter::GetMenuSeparatorColor() const { return Office11(oeSeparatorDark); }

void TuxBarOffice11Painter::DrawGripDots(TCustomuxBarControl*, win::HDC dc, bool horizontal, const win::RECT& rect) const
{
    if (!win::IsRectEmpty(&rect)) {
        controls::uxOffice11DrawGripDots(dc, rect, !horizontal);
    }
}

// Hot and down items stand on gradients of their state; an opened drop-down looks cut out of its toolbar
// and joined to its menu.
void TuxBarOffice11Painter::DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool, bool droppedDown,
                                           bool pressed, bool down, bool selected, bool glyphEmpty,
                                           ItemPaintKind paintKind, bool needBorder, win::HBRUSH brush,
                                           const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const bool menu = paintKind == ipkMenu;
    if ((selected && menu && glyphEmpty && !down) || itemControl->HasStyleBrush()) {
        win::FillRect(dc, &rect, brush);
        return;
    }
    TCustomuxBarControl* bar = itemControl->ParentBarControl();
    const bool active = down || selected || pressed;
    const bool gradientAcross = Horizontal(bar);
    if (droppedDown && !down && !menu) {
        controls::uxFillRectGradient(dc, rect, Office11(oeBarGradientStart), Office11(oeBarGradientEnd),
                                     !gradientAcross);
    } else if (!menu && active) {
        gui::TColor start = 0;
        gui::TColor end = 0;
        ItemStateColors(pressed, down, selected, DeclinesToolbarLook(bar), start, end);
        controls::uxFillRectGradient(dc, rect, start, end, !gradientAcross);
    } else {
        FillItemBackground(itemControl, dc, rect, brush, active);
    }
    if (droppedDown) {
        DrawFrameWithJoint(bar, dc, bar->ChildBarControl(), itemControl, rect);
    } else if (down || (selected && !menu)) {
        const auto* button = dynamic_cast<const TuxBarButtonLikeControlDrawParams*>(&itemControl->DrawParams());
        if (selected || (button && button->IsButtonControl && down)) {
            controls::uxOffice11FrameRect(dc, rect);
        } else {
            FrameEntry(dc, rect, oeSelectionFrame);
        }
    } else if (needBorder) {
        FrameItemBackground(itemControl, dc, rect, brush, active);
    }
}

void TuxBarOffice11Painter::DrawArrowInRect(win::HDC dc, const win::RECT& rect, gui::TColor, bool, bool highlighted,
                                            bool enabled, TuxBarArrowDirection direction) const
{
    if (!win::IsRectEmpty(&rect)) {
        controls::uxOffice11DrawFittedArrow(dc, rect, direction != adRight, enabled, highlighted);
    }
}

void TuxBarOffice11Painter::DrawArrowWithSize(win::HDC dc, const win::RECT& rect, gui::TColor, bool, bool enabled,
                                              bool highlighted, int size, TuxBarArrowDirection direction) const
{
    if (!win::IsRectEmpty(&rect)) {
        controls::uxOffice11DrawArrowOfSize(dc, rect, direction != adRight, size, highlighted, enabled);
    }
}

void TuxBarOffice11Painter::FillNonClientArea(TCustomuxBarControl* barControl, win::HDC dc) const
{
    win::RECT joint{};
    barControl->GetOwnerJointRect(false, joint);
    FillEntry(dc, joint, oeMenu);
}

// A bordered toolbar stands on the dock as a rounded shape: the dock shows at its outermost corners and
// along its start side across the bar, its corners are half the toolbar's corner colour and half the dock,
// and a shadow line runs along its far side.
void TuxBarOffice11Painter::DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc,
                                               const win::RECT& rect) const
{
    if (!barControl || win::IsRectEmpty(&rect)) {
        return;
    }
    const bool horizontal = Horizontal(barControl);
    const int length = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
    const int thickness = horizontal ? rect.bottom - rect.top : rect.right - rect.left;
    // (along, across) within the toolbar to the DC's pixel.
    const auto piece = [&](int along, int across, int alongExtent, int acrossExtent) {
        return horizontal ? win::RECT{rect.left + along, rect.top + across, rect.left + along + alongExtent,
                                      rect.top + across + acrossExtent}
                          : win::RECT{rect.left + across, rect.top + along, rect.left + across + acrossExtent,
                                      rect.top + along + alongExtent};
    };
    const auto dockFill = [&](const win::RECT& part) {
        if (!win::IsRectEmpty(&part)) {
            TuxBarPainter::FillDockedBarBackground(barControl, dc, part, part, barControl->BackgroundBrush(),
                                                   gui::clNone);
        }
    };
    const auto drawGrip = [&] {
        win::RECT inside = rect;
        win::InflateRect(&inside, -2, -2);
        win::RECT grip = DockedGripStrip(barControl, inside);
        win::InflateRect(&grip, horizontal ? 0 : -3, horizontal ? -3 : 0);
        if (!win::IsRectEmpty(&grip)) {
            DrawGripDots(barControl, dc, !horizontal, grip);
        }
    };
    // The main menu bar keeps the dock's background out to its ends; its grip stands on it as on a toolbar.
    if (barControl->IsMainMenu()) {
        dockFill(piece(0, 0, length, 2));
        dockFill(piece(0, thickness - 2, length, 2));
        drawGrip();
        return;
    }
    if (!BorderedToolbar(barControl) || length < 4 || thickness < 4) {
        return;
    }
    // The mark at the far end takes the frame's place there: the outline is cut for it.
    win::RECT mark{};
    if (barControl->IsMarkVisible()) {
        CalcBarMarkRect(barControl, mark);
        win::POINT origin{};
        barControl->ClientOriginInWindow(origin);
        win::OffsetRect(&mark, rect.left + origin.x, rect.top + origin.y);
    }
    {
        const detail::SavedClip outline(dc);
        if (!win::IsRectEmpty(&mark)) {
            win::ExcludeClipRect(dc, mark.left, mark.top, mark.right, mark.bottom);
        }
        // The toolbar's gradient right up to the outline, the grip's band included; the client paints its
        // own part.
        {
            const detail::SavedClip frame(dc);
            win::RECT client{};
            barControl->GetClientRectInWindow(client);
            win::OffsetRect(&client, rect.left, rect.top);
            win::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
            FillToolbarGradient(barControl, dc, rect, {rect.left, rect.top});
        }
        // The dock along the start side and at the far corners.
        dockFill(piece(0, 0, length, 1));
        dockFill(piece(0, thickness - 1, 1, 1));
        dockFill(piece(length - 1, thickness - 1, 1, 1));
        const gui::TColor shadow = Office11(oeBarShadow);
        const gui::TColor corner = Office11(oeBarCorner);
        const win::RECT shadowLine = piece(2, thickness - 1, length - 4, 1);
        controls::uxFillRectSolid(dc, shadowLine, shadow);
        for (const int along : {0, length - 1}) {
            for (const int across : {1, thickness - 2}) {
                const win::RECT pixel = piece(along, across, 1, 1);
                BlendPixel(dc, pixel.left, pixel.top, corner, DockColorAt(barControl, pixel.left));
            }
            const win::RECT nextToCorner = piece(along == 0 ? 1 : length - 2, thickness - 1, 1, 1);
            BlendPixel(dc, nextToCorner.left, nextToCorner.top, shadow, DockColorAt(barControl, nextToCorner.left));
        }
    }
    if (!win::IsRectEmpty(&mark)) {
        DrawMarkInFrame(barControl, dc, mark);
    }
    drawGrip();
}

// The mark's gradient runs on through the frame, where the client leaves it; its outer corners blend into
// the dock.
void TuxBarOffice11Painter::DrawMarkInFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& mark) const
{
    const Office11MarkColors colors = MarkColorsIn(TuxBarElementState(barControl->GetMarkState()));
    const bool horizontal = Horizontal(barControl);
    {
        const detail::SavedClip clip(dc);
        win::RECT client{};
        barControl->GetClientRectInWindow(client);
        win::IntersectClipRect(dc, mark.left, mark.top, mark.right, mark.bottom);
        win::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
        controls::uxFillRectTwoPhaseGradient(dc, mark, colors.start, colors.end, !horizontal);
    }
    const win::POINT outer[] = {horizontal ? win::POINT{mark.right - 1, mark.top} : win::POINT{mark.left, mark.bottom - 1},
                                {mark.right - 1, mark.bottom - 1}};
    for (const win::POINT p : outer) {
        BlendPixel(dc, p.x, p.y, colors.corner, DockColorAt(barControl, p.x));
    }
}

// The mark stands on its state's gradient; on a bordered toolbar it reaches 2 pixels into the toolbar and
// its outer corners blend into the dock.
void TuxBarOffice11Painter::DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                               TuxBarElementState state) const
{
    if (!barControl || win::IsRectEmpty(&rect)) {
        return;
    }
    const Office11MarkColors colors = MarkColorsIn(state);
    const bool horizontal = Horizontal(barControl);
    const bool bordered = BorderedToolbar(barControl);
    if (bordered) {
        const win::RECT widening = horizontal ? win::RECT{rect.left - 2, rect.top, rect.left, rect.bottom}
                                              : win::RECT{rect.left, rect.top - 2, rect.right, rect.top};
        FillDockedBarBackground(barControl, dc, widening, widening, barControl->BackgroundBrush(), gui::clNone);
        // The widening's corner on the dock's side takes half the corner colour over the toolbar's gradient.
        const int x = widening.left;
        const int y = horizontal ? widening.bottom - 1 : widening.top;
        BlendPixel(dc, x, y, colors.corner, gui::TColor(win::GetPixel(dc, x, y)));
    }
    controls::uxFillRectTwoPhaseGradient(dc, rect, colors.start, colors.end, !horizontal);
    if (bordered && barControl->DockingStyle() != dsNone) {
        const win::POINT outer[] = {horizontal ? win::POINT{rect.right - 1, rect.top} : win::POINT{rect.left, rect.bottom - 1},
                                    {rect.right - 1, rect.bottom - 1}};
        for (const win::POINT p : outer) {
            BlendPixel(dc, p.x, p.y, colors.corner, DockColorAt(barControl, p.x));
        }
    }
}

// Each glyph is embossed: a light copy one pixel right and down under the dark one. Toolbars without the
// rounded frame keep their glyphs further in.
void TuxBarOffice11Painter::DrawMarkGlyphs(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    if (!barControl || win::IsRectEmpty(&rect) || !SupportsQuickCustomizing()) {
        return;
    }
    const bool horizontal = Horizontal(barControl);
    const bool inset = !BorderedToolbar(barControl);
    const int m = inset ? 2 : 0;
    const int n = inset ? 1 : 0;
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    const bool chevrons = toolbar && toolbar->ItemsHidden();
    for (const bool light : {true, false}) {
        const int shift = light ? 1 : 0;
        const gui::TColor color = Office11(light ? oeMarkGlyphLight : oeMarkGlyphDark);
        const auto dot = [&](int x, int y, int width, int height) {
            controls::uxFillRectSolid(dc, {x + shift, y + shift, x + shift + width, y + shift + height}, color);
        };
        if (horizontal) {
            const int x = rect.right - m - 6;
            const int y = rect.bottom - n - 8;
            dot(x, y, 5, 1);
            for (int row = 0; row < 3; ++row) {
                dot(x + row, y + 3 + row, 5 - 2 * row, 1);
            }
            if (chevrons) {
                const int cx = rect.right - m - 7;
                const int cy = rect.top - n + 3;
                for (const int left : {cx, cx + 4}) {
                    dot(left, cy, 1, 3);
                    dot(left + 1, cy + 1, 1, 1);
                }
            }
        } else {
            const int x = rect.right - n - 8;
            const int y = rect.bottom - m - 6;
            dot(x, y, 1, 5);
            for (int column = 0; column < 3; ++column) {
                dot(x + 3 + column, y + column, 1, 5 - 2 * column);
            }
            if (chevrons) {
                const int cx = rect.left - m + 3;
                const int cy = rect.bottom - n - 7;
                for (const int top : {cy, cy + 4}) {
                    dot(cx, top, 3, 1);
                    dot(cx + 1, top + 1, 1, 1);
                }
            }
        }
    }
}

// Two lines a pixel apart, dark over light, shorter than the bar is thick.
void TuxBarOffice11Painter::DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, TuxBarSeparatorLine line,
                                             win::HBRUSH brush, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    FillSeparatorBackground(barControl, dc, brush, rect);
    const int offset = SeparatorLineOffset();
    if (line == slHorizontal) {
        const int y = rect.top + offset;
        FillEntry(dc, {rect.left + 3, y, rect.right - 4, y + 1}, oeSeparatorDark);
        FillEntry(dc, {rect.left + 4, y + 1, rect.right - 3, y + 2}, oeSeparatorLight);
    } else {
        const int x = rect.left + offset;
        FillEntry(dc, {x, rect.top + 3, x + 1, rect.bottom - 4}, oeSeparatorDark);
        FillEntry(dc, {x + 1, rect.top + 4, x + 2, rect.bottom - 3}, oeSeparatorLight);
    }
}

void TuxBarOffice11Painter::DrawFloatingCaptionButtonBack(TCustomuxBarControl* barControl, win::HDC dc,
                                                          TuxBarElementState state, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    if (state == esNormal) {
        controls::uxFillRectSolid(dc, rect, FloatingCaptionBackColor(barControl, false));
        return;
    }
    controls::uxOffice11FrameRect(dc, rect);
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    controls::uxFillRectSolid(dc, inside, Office11(state == esHot ? oeCaptionButtonHot : oeCaptionButtonPressed));
}

// Two frames in the floating frame's colour round an inner one in the bar's end colour; the quick popup
// is framed as a menu, in the menu's frame colour round frames of its own brush.
void TuxBarOffice11Painter::DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    if (DeclinesToolbarLook(barControl)) {
        FrameEntry(dc, rect, oeMenuFrame);
        win::RECT inner = rect;
        win::InflateRect(&inner, -1, -1);
        FrameDownToClient(barControl, dc, inner);
        return;
    }
    win::RECT frame = rect;
    const gui::TColor colors[] = {Office11(oeFloatingFrame), Office11(oeFloatingFrame), Office11(oeFloatingInner)};
    for (const gui::TColor color : colors) {
        if (win::IsRectEmpty(&frame)) {
            break;
        }
        controls::uxFrameRectSolid(dc, frame, color);
        win::InflateRect(&frame, -1, -1);
    }
}

// The glyph band in its gradient, the rest in the menu's brush.
void TuxBarOffice11Painter::FillSubMenuBackground(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                                  const win::RECT& rect, win::HBRUSH brush, gui::TColor color) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    gui::TBitmap* bitmap = subMenu->GetBarManager()->Backgrounds()->SubMenu();
    if ((bitmap && !bitmap->Empty()) || subMenu->BandOffset() != 0) {
        TuxBarFlatPainter::FillSubMenuBackground(subMenu, canvas, rect, brush, color);
        return;
    }
    const win::HDC dc = canvas->GetDCHandle();
    const SavedCanvasClip clip(*canvas);
    canvas->ClipToRect(rect);
    const win::RECT client = subMenu->ClientRect();
    const win::RECT band{0, client.top, SubMenuBandWidth(subMenu), client.bottom};
    const bool nonRecent = subMenu->DrawsNonRecent();
    controls::uxFillRectTwoPhaseGradient(dc, band, Office11(nonRecent ? oeNonRecentBandStart : oeMenuBandStart),
                                         Office11(nonRecent ? oeNonRecentBandEnd : oeMenuBandEnd), true);
    const win::RECT rest{band.right, rect.top, rect.right, rect.bottom};
    if (!win::IsRectEmpty(&rest)) {
        win::FillRect(dc, &rest, brush);
    }
}

void TuxBarOffice11Painter::DrawSubMenuFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const
{
    FrameEntry(dc, rect, oeMenuFrame);
    FillNonClientArea(subMenu, dc);
    if (!subMenu->IsDetachable()) {
        return;
    }
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    win::RECT area = inside;
    area.bottom = std::min(inside.bottom, inside.top + DetachCaptionHeight(subMenu));
    FrameEntry(dc, area, oeMenu);
    win::InflateRect(&area, 0, -1);
    FillEntry(dc, {area.left, area.top, area.right, std::min(area.bottom, area.top + 2)}, oeMenu);
    FillEntry(dc, {area.left, std::max(area.top, area.bottom - 1), area.right, area.bottom}, oeMenu);
    win::RECT caption{};
    subMenu->GetDetachCaptionRect(caption);
    DrawDetachCaption(subMenu, dc, caption);
}

// A row of grip dots on the caption's brush, on the selection inside its frame while the mouse is over it.
void TuxBarOffice11Painter::DrawDetachCaption(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const
{
    if (!subMenu || win::IsRectEmpty(&rect)) {
        return;
    }
    const bool hot = subMenu->DetachCaptionSelected();
    win::RECT inside = rect;
    if (hot) {
        controls::uxOffice11FrameRect(dc, inside);
        win::InflateRect(&inside, -1, -1);
        FillEntry(dc, inside, oeSelection);
    } else {
        FillEntry(dc, inside, oeDetachCaption);
    }
    // A quarter of the width off each side, and half a pixel more when not hot.
    const int width = inside.right - inside.left;
    const int side = hot ? width / 4 : (2 * width + 4) / 8;
    win::InflateRect(&inside, -side, hot ? -2 : -1);
    DrawGripDots(subMenu, dc, true, inside);
}

void TuxBarOffice11Painter::DrawSubMenuInnerFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, win::HBRUSH,
                                                  const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    gui::TBitmap* bitmap = subMenu->GetBarManager()->Backgrounds()->SubMenu();
    if ((bitmap && !bitmap->Empty()) || subMenu->BandOffset() != 0) {
        FrameEntry(dc, rect, oeMenu);
        return;
    }
    FillEntry(dc, {rect.left, rect.top, rect.right, rect.top + 1}, oeMenu);
    FillEntry(dc, {rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}, oeMenu);
    FillEntry(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, oeMenu);
    controls::uxFillRectSolid(dc, {rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, Office11(oeMenuBandStart));
}

void TuxBarOffice11Painter::FrameItemRect(TuxBarItemControl* itemControl, win::HDC dc, bool down, bool selected,
                                          ItemPaintKind paintKind, win::HBRUSH brush, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    if (paintKind != ipkMenu && !selected && !down) {
        FrameItemBackground(itemControl, dc, rect, brush, false);
    } else if (selected || paintKind != ipkMenu) {
        controls::uxOffice11FrameRect(dc, rect);
    } else {
        FrameEntry(dc, rect, oeSeparatorDark);
    }
}

void TuxBarOffice11Painter::DrawJointFrame(TCustomuxBarControl*, win::HDC dc, const win::RECT& rect) const
{
    FrameEntry(dc, rect, oeMenuFrame);
}

// The joint takes the toolbar's gradient colour on the side the menu opens to, so that the opened item
// and its menu read as one shape.
void TuxBarOffice11Painter::FillJoint(TCustomuxBarControl* barControl, win::HDC dc, TuxBarItemControl* itemControl,
                                      const win::RECT& jointRect, const win::RECT& rect) const
{
    if (!itemControl || win::IsRectEmpty(&jointRect)) {
        TuxBarFlatPainter::FillJoint(barControl, dc, itemControl, jointRect, rect);
        return;
    }
    bool towardsEnd = false;
    if (jointRect.right - jointRect.left > jointRect.bottom - jointRect.top) {
        towardsEnd = (rect.top + rect.bottom) / 2 < jointRect.top;
    } else {
        towardsEnd = (rect.left + rect.right) / 2 < jointRect.left;
    }
    controls::uxFillRectSolid(dc, jointRect, Office11(towardsEnd ? oeBarGradientEnd : oeBarGradientStart));
}

// Edits and combos.

void TuxBarOffice11Painter::DrawEditButtonFrame(TuxBarItemControl* itemControl, win::HDC dc, bool pressed,
                                                bool selected, bool enabled, const win::RECT& rect) const
{
    if (!itemControl || win::IsRectEmpty(&rect)) {
        return;
    }
    TCustomuxBarControl* bar = itemControl->ParentBarControl();
    win::HBRUSH brush = win::GetSysColorBrush(win::COLOR_BTNFACE);
    if (selected) {
        FrameHighlightRect(dc, rect);
        brush = pressed ? bar->DownSelectedButtonBrush() : bar->SelectedButtonBrush();
    } else if (enabled) {
        win::FrameRect(dc, &rect, bar->BackgroundBrush());
        brush = Office11Brush(oeBar);
    } else {
        controls::uxFrameRectSolid(dc, rect, Office11(oeDisabledText));
    }
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    if (!win::IsRectEmpty(&inside)) {
        win::FillRect(dc, &inside, brush);
    }
}

void TuxBarOffice11Painter::DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!bar || !drawParams.TargetCanvas || win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    if (drawParams.ShowSelected) {
        controls::uxOffice11FrameRect(dc, rect);
    } else if (!drawParams.ShowEnabled) {
        controls::uxFrameRectSolid(dc, rect, Office11(oeDisabledText));
    } else if (drawParams.PaintKind != ipkMenu) {
        FrameItemBackground(drawParams.OwnerControl, dc, rect, bar->BackgroundBrush(), false);
    } else {
        FrameEntry(dc, rect, oeBar);
    }
    win::InflateRect(&rect, -1, -1);
}

// Hot, the button stands on the state gradient inside the selection frame; else it is framed in the
// edit's colour, on menus over the bar colour.
void TuxBarOffice11Painter::DrawComboButtonFace(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect,
                                                win::HBRUSH brush) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!bar || !drawParams.TargetCanvas || win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    if (drawParams.ShowSelected) {
        win::RECT frame = rect;
        win::InflateRect(&frame, 1, 1);
        controls::uxOffice11FrameRect(dc, frame);
        gui::TColor start = 0;
        gui::TColor end = 0;
        ItemStateColors(drawParams.ShowDroppedDown, false, true, DeclinesToolbarLook(bar), start, end);
        controls::uxFillRectGradient(dc, rect, start, end, false);
        win::InflateRect(&rect, -1, -1);
        return;
    }
    const bool enabled = drawParams.ShowEnabled;
    const win::HBRUSH border = enabled ? win::CreateSolidBrush(gui::ColorToRGB(EditBackColor(drawParams))) : brush;
    win::FrameRect(dc, &rect, border);
    const win::RECT column{rect.left - 1, rect.top, rect.left, rect.bottom};
    win::FillRect(dc, &column, border);
    if (enabled) {
        win::DeleteObject(border);
    }
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    if (drawParams.PaintKind == ipkMenu && enabled) {
        FillEntry(dc, inside, oeBar);
    } else {
        FillItemBackground(drawParams.OwnerControl, dc, inside, brush, !enabled);
    }
    rect = inside;
    // The arrow of a dropped-down button sinks with it.
    if (drawParams.ShowDroppedDown) {
        win::OffsetRect(&rect, 1, 1);
    }
}

// The visual style, when the item's manager has one, draws the navigator's buttons.
void TuxBarOffice11Painter::DrawDateNavigatorButton(TuxBarItem* item, win::HDC dc, bool pressed,
                                                    std::string_view text, const win::RECT& rect) const
{
    TuxBarManager* manager = item ? item->OwningBarManager() : nullptr;
    if (manager && manager->ThemeAvailable()) {
        // A painter holds nothing and the XP metrics are read only by Create, when a manager makes one:
        // this one borrows the themed drawing and leaves what other bars measure with alone.
        TuxBarXPPainter().DrawDateNavigatorButton(item, dc, pressed, text, rect);
        return;
    }
    TuxBarFlatPainter::DrawDateNavigatorButton(item, dc, pressed, text, rect);
}

// The caption's brush, under it and where it is filled, is the start colour of the bar's gradient.
void TuxBarOffice11Painter::DrawFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH,
                                                const win::RECT& windowRect, const win::RECT& captionRect) const
{
    const detail::OwnSolidBrush brush(Office11(oeBarGradientStart));
    TuxBarFlatPainter::DrawFloatingCaption(barControl, dc, brush.Handle(), windowRect, captionRect);
}

// On a bordered docked toolbar the mark reaches into the frame, up to the toolbar's outer edge.
void TuxBarOffice11Painter::CalcBarMarkRect(TCustomuxBarControl* barControl, win::RECT& rect) const
{
    TuxBarFlatPainter::CalcBarMarkRect(barControl, rect);
    if (!BorderedToolbar(barControl) || barControl->DockingStyle() == dsNone) {
        return;
    }
    if (barControl->DockingStyle() == dsLeft || barControl->DockingStyle() == dsRight) {
        rect = {rect.left - 1, rect.top, rect.right + 1, rect.bottom + 2};
    } else {
        rect = {rect.left, rect.top - 1, rect.right + 2, rect.bottom + 1};
    }
}

// The mark's part in the frame is the frame's to repaint.
void TuxBarOffice11Painter::RepaintBarMark(TCustomuxBarControl* barControl) const
{
    RepaintBarMarkAndFrame(barControl);
}

// The glyph column and the outline show the menu's band through them; only the selection fills directly.
void TuxBarOffice11Painter::DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams,
                                                      const win::RECT& rect) const
{
    if (TCustomuxBarControl* bar = BarOf(drawParams)) {
        DrawSubMenuItemBackgroundIn(drawParams, rect, bar->BackgroundBrush(), drawParams.ShowSelected);
    }
}

void TuxBarOffice11Painter::DrawDropListFrame(win::HDC dc, gui::TColor, const win::RECT& rect) const
{
    FrameEntry(dc, rect, oeMenuFrame);
    win::RECT inner = rect;
    win::InflateRect(&inner, -1, -1);
    FrameEntry(dc, inner, oeMenu);
}

// A separator's caption stands on the light end colour of the bar's gradient.
void TuxBarOffice11Painter::DrawSeparatorCaption(const TuxBarItemControlDrawParams& drawParams,
                                                 const win::RECT& rect) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    if (!control) {
        return;
    }
    const detail::OwnSolidBrush brush(Office11(oeBarGradientEnd));
    const win::HBRUSH own = control->ReplaceStyleBrush(brush.Handle());
    const rtl::ScopeExit restore([control, own] { control->ReplaceStyleBrush(own); });
    TuxBarFlatPainter::DrawSeparatorCaption(drawParams, rect);
}

}  // namespace bars

// The Office 2003 painter: its answers and brushes from the control foundation's Office 2003 colour set.

#include "bars/uxBarPainter.h"

#include "bars/uxBarControl.h"
#include "bars/uxBarItemControl.h"
#include "bars/uxBarSubMenuControl.h"
#include "bars/uxBarToolbarControl.h"
#include "bars/uxBars.h"

#include "controls/uxOffice11Colors.h"
#include "platform/gdi/SystemInfo.h"

namespace bars {
namespace {

// The entries of the colour set the bars paint with.
enum Office11Entry {
    // Each value goes unchanged to the control foundation to pick a colour, so the numbers must
    // stay in step with its set. The enumerators are not in numeric order.
    oeFloatingFrame = 16, oeCaptionText = 20, oeMarkGlyphHot = 21,
    oeMarkGlyphPressed = 22, oeMenu = 23, oeMenuFrame = 30, oeSelection = 31, oeDown = 38, oeDownSelected = 39,
    oeBar = 40, oeText = 41, oeDisabledText = 42, oeDateTitle = 43, oeInPlaceLine = 44, oeSelectedText = 45,
    oeSeparatorDark = 12
};

gui::TColor Office11(Office11Entry entry) { return controls::uxOffice11Color(entry); }
win::HBRUSH Office11Brush(Office11Entry entry) { return controls::uxOffice11Brush(entry); }

TCustomuxBarControl* ParamsBar(const TuxBarItemControlDrawParams& drawParams)
{
    // Null without an owner control; the callers below test the result before they use the bar.
    return drawParams.OwnerControl ? drawParams.OwnerControl->ParentBarControl() : nullptr;
}

}  // namespace

void TuxBarOffice11Painter::FrameHighlightRect(win::HDC dc, const win::RECT& rect) const
{
    // An empty rectangle, with right not beyond left or bottom not beyond top, draws nothing.
    if (!win::IsRectEmpty(&rect)) {
        controls::uxOffice11FrameRect(dc, rect);
    }
}

gui::TColor TuxBarOffice11Painter::ItemTextColorForState(TuxBarItemControl*, bool selected, bool flat) const
{
    // flat overrides selected: a selected item drawn flat keeps the normal text colour, and only
    // one that is selected and not flat reaches the high-contrast test.
    if (!selected || flat) {
        return Office11(oeText);
    }
    return controls::uxWhiteHighContrastActive() ? gui::clWhite : Office11(oeSelectedText);
}

void TuxBarOffice11Painter::DisabledItemTextColors(TuxBarItemControl*, bool, gui::TColor& textColor,
                                                   gui::TColor& shadowColor, bool) const
{
    textColor = Office11(oeDisabledText);
    // Equal colours tell the caption drawing not to emboss, so disabled text has a single flat
    // colour in this look.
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
    // esNormal lands here and takes the caption's text colour, as would a state added later.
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
    // The cast also gives null for a null barControl. That case, a bar control of another kind and
    // a toolbar without a bar all take the inherited widths.
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    if (!toolbar || !toolbar->Bar()) {
        TuxBarFlatPainter::DockedBarBorderWidths(barControl, widths);
        return;
    }
    // The docking style is the control's, while the main-menu test is made on the bar, so both are
    // handed over.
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
    // Margins are in the order left, top, right, bottom: a main menu docked at the top gets 2
    // above and below and 0 at its ends. The other branch, which also takes dsNone, gives 2 at the
    // left and right.
    if (dockingStyle == dsTop || dockingStyle == dsBottom) {
        offsets = {0, 2, 0, 2};
    } else {
        offsets = {2, 0, 2, 0};
    }
}

win::HBRUSH TuxBarOffice11Painter::QuickCustomizeBrush(TCustomuxBarControl*) const { return Office11Brush(oeMenu); }

win::HBRUSH TuxBarOffice11Painter::ButtonBackBrush(const TuxBarItemControlDrawParams& drawParams) const
{
    TCustomuxBarControl* bar = ParamsBar(drawParams);
    // Disabled items and items without a bar stop here with the system's button-face brush, which
    // belongs to the system and must not be deleted.
    if (!drawParams.ShowEnabled || !bar) {
        return win::GetSysColorBrush(win::COLOR_BTNFACE);
    }
    if (!drawParams.ShowSelected) {
        return bar->BackgroundBrush();
    }
    // ShowDroppedDown counts only once the item is selected; a dropped-down item that is not
    // selected has already taken the bar background.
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
    // Tested before the dropped-down case, so a selected, dropped-down combo gets clWhite in this
    // mode and not clHighlightText.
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
    TCustomuxBarControl* bar = ParamsBar(drawParams);
    // Selection wins over the dropped state, the reverse of ButtonBackBrush: selected and dropped
    // down together give SelectedButtonBrush. This holds for a disabled combo too, since
    // ShowEnabled is first looked at in the fallback.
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
    // The inherited call must come first: it sets both results, and only arrowWidth is replaced
    // afterwards. Without an expand bitmap its value stands; with one 9 pixels wide arrowWidth
    // becomes 11.
    TuxBarFlatPainter::CalcSubMenuMarkSizes(canvas, textSize, markSize, arrowWidth);
    if (gui::TBitmap* expand = controls::uxOffice11SubMenuExpandBitmap()) {
        arrowWidth = expand->Width() + 2;
    }
}

int TuxBarOffice11Painter::DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const
{
    return subMenu->DetachCaptionSize() + 5;
}

void TuxBarOffice11Painter::DetachCaptionInsets(TuxBarSubMenuControl*, win::RECT& rect) const
{
    // Negative amounts shrink the rectangle on both sides, so 100 by 20 becomes 96 by 12.
    win::InflateRect(&rect, -2, -4);
}

win::HBRUSH TuxBarOffice11Painter::SubMenuBackBrush() const { return Office11Brush(oeMenu); }

gui::TColor TuxBarOffice11Painter::DisabledEditBackColor(TCustomuxBarControl*) const
{
    return gui::TColor(win::GetSysColor(win::COLOR_BTNFACE));
}

gui::TColor TuxBarOffice11Painter::DisabledEditTextColor() const { return Office11(oeDisabledText); }

bool TuxBarOffice11Painter::DockingStyleOption(TuxBarDockingStyle dockingStyle) const
{
    return dockingStyle == dsNone || dockingStyle == dsRight;
}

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
    // Tests for the glyph alone: icpGlyph with icpText makes 3, which is not 1, so the answer is
    // 0, as it is for no parts at all.
    return drawParams.ContentParts == icpGlyph ? 1 : 0;
}

// The caption starts where the glyph band ends, whatever the glyph's own width.
void TuxBarOffice11Painter::MenuEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams,
                                                   TuxBarMargins& offsets) const
{
    TCustomuxBarControl* bar = ParamsBar(drawParams);
    const int glyphWidth = drawParams.OwnerControl ? drawParams.OwnerControl->CalcGlyphSize(drawParams.SizeClass).cx : 0;
    // The left offset is what the glyph leaves of the band: a 24-pixel band and a 16-pixel glyph
    // give 8. A glyph wider than the band, or a glyph without a bar, makes it negative.
    offsets = {(bar ? bar->GlyphAreaSize() : 0) - glyphWidth, 0, 0, 0};
}

gui::TColor TuxBarOffice11Painter::DateNavigatorTitleColor() const { return Office11(oeDateTitle); }

win::HBRUSH TuxBarOffice11Painter::InPlaceSubItemLineBrush() const { return Office11Brush(oeInPlaceLine); }

win::HBRUSH TuxBarOffice11Painter::GetMenuItemBrush(TuxBarItemControl* itemControl) const
{
    TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr;
    // A control without a bar falls back to this painter's own brush; null will do as the manager
    // because DefaultBarBrush above does not read it.
    return bar ? bar->DefaultBarBrush() : DefaultBarBrush(nullptr);
}

win::HBRUSH TuxBarOffice11Painter::GetStaticBorderBrush(TuxBarItemControl*, TuxBarStaticBorderStyle) const
{
    return Office11Brush(oeMenuFrame);
}

gui::TColor TuxBarOffice11Painter::GetMenuSeparatorColor() const { return Office11(oeSeparatorDark); }

}  // namespace bars

/*
 * Provides the common measurements, colours, brushes and drawing steps for bars, sub-menus and
 * their item controls. Small answers such as DrawsFlat, EditFrameOffsets and ButtonArrowsFlat
 * steer the larger routines, so changing one of them shifts layout and drawing together. Layout
 * comes first: the part calculations fill rectangles that the drawing methods are later given, and
 * an empty rectangle generally means there is nothing to draw. Several methods have empty bodies
 * and act as hooks for painters with a look of their own. Where a method here changes a device
 * context's clip, origin or text colours, it puts them back before returning.
 */
#include "bars/controls/uxBarPainter.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarDropDownFrame.h"
#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarPainterClass.h"
#include "bars/controls/uxBarPainterHelpers.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUnit.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace bars {
namespace {

using detail::BarOf;

// Takes the rectangle by value, so the caller's copy stays as it was. {0, 0, 10, 10} deflated by 1
// and 1 gives {1, 1, 9, 9}.
win::RECT DeflatedBy(win::RECT rect, int dx, int dy)
{
    win::InflateRect(&rect, -dx, -dy);
    return rect;
}

void SetFour(TuxBarMargins& margins, int left, int top, int right, int bottom)
{
    margins = {left, top, right, bottom};
}

bool DrawnOnSubMenu(const TuxBarItemControlDrawParams& drawParams) { return drawParams.PaintKind == ipkMenu; }

// Answers from the live control instead of from draw parameters. A missing control or bar counts
// as not being on a sub-menu.
bool DrawnOnSubMenu(TuxBarItemControl* itemControl)
{
    TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr;
    return bar && bar->GetItemPaintKind() == ipkMenu;
}

// The item's own style brush takes precedence over the bar's background. The result is null
// without a control, or without both a style brush and a bar, so callers have to expect that.
win::HBRUSH StyleOrBarBrush(TuxBarItemControl* itemControl)
{
    if (!itemControl) {
        return nullptr;
    }
    if (itemControl->HasStyleBrush()) {
        return itemControl->StyleBrush();
    }
    TCustomuxBarControl* bar = itemControl->ParentBarControl();
    return bar ? bar->BackgroundBrush() : nullptr;
}

}  // namespace

UXBAR_PAINTER_CLASS(TuxBarPainter, nullptr)

// Toolbar frame, captions of items, glyphs and colours.

void TuxBarPainter::FillBarClientBackground(TCustomuxBarControl* barControl) const
{
    controls::TclCanvas* canvas = barControl->GetCanvas();
    barControl->FillBackground(canvas->GetDCHandle(), barControl->ClientRect(), false, gui::clNone,
                               barControl->DefaultBarBrush());
}

void TuxBarPainter::DrawWholeBarFrame(TCustomuxBarControl*, win::HDC) const {}

void TuxBarPainter::CalcFloatingCaptionRect(const win::RECT& windowRect, win::RECT& rect) const
{
    // The deflated bottom is thrown away and replaced by the caption height. With borders of 4 and
    // a caption of 17, a window of {0, 0, 200, 100} gives {4, 4, 196, 21}.
    rect = DeflatedBy(windowRect, FloatingBorderWidth(), FloatingBorderHeight());
    rect.bottom = rect.top + FloatingCaptionHeight();
}

void TuxBarPainter::DrawGlyphFrame(TuxBarItemControl*, win::HDC, bool, bool, bool, bool, bool, bool, ItemPaintKind,
                                   bool, win::HBRUSH, const win::RECT&) const
{
}

void TuxBarPainter::DrawCheckMark(TuxBarItemControl*, win::HDC, int, int, int) const {}

void TuxBarPainter::DrawCenteredCheckMark(TuxBarItemControl* itemControl, win::HDC dc, bool down,
                                          ItemPaintKind paintKind, const win::RECT& rect) const
{
    // Only a down item in a menu gets the centred mark; on toolbars the down state has to be shown
    // by other means.
    if (!down || paintKind != ipkMenu || win::IsRectEmpty(&rect)) {
        return;
    }
    TCustomuxBarControl* bar = itemControl->ParentBarControl();
    // Fonts from size 16 up get the mark at double scale, 18 by 14 instead of 9 by 7. Without a
    // bar the small one is used. In a 20 by 20 rectangle at the origin the small mark starts at x
    // = (20 - 9) / 2 = 5 and y = (20 - 7) / 2 = 6.
    const bool small = !bar || bar->Font()->Size() < 16;
    const int width = small ? 9 : 18;
    const int height = small ? 7 : 14;
    DrawCheckMark(itemControl, dc, small ? 1 : 2, (rect.left + rect.right - width) / 2,
                  (rect.top + rect.bottom - height) / 2);
}

// Takes highlighted before enabled, while DrawArrowWithSize takes enabled before highlighted. Both
// are bool, so swapped arguments compile without complaint. The arrow size is fitted to the
// rectangle here.
void TuxBarPainter::DrawArrowInRect(win::HDC dc, const win::RECT& rect, gui::TColor color, bool flat,
                                    bool highlighted, bool enabled, TuxBarArrowDirection direction) const
{
    const bool right = direction == adRight;
    uxBarDrawArrow(dc, rect, right, color, enabled, highlighted, flat, uxBarFittedArrowSize(rect, right));
}

// The caller sets the arrow size, and it is not fitted to the rectangle. A direction other than
// adRight is passed on as not right.
void TuxBarPainter::DrawArrowWithSize(win::HDC dc, const win::RECT& rect, gui::TColor color, bool flat, bool enabled,
                                      bool highlighted, int size, TuxBarArrowDirection direction) const
{
    uxBarDrawArrow(dc, rect, direction == adRight, color, enabled, highlighted, flat, size);
}

void TuxBarPainter::FrameHighlightRect(win::HDC, const win::RECT&) const {}

gui::TColor TuxBarPainter::ItemTextColorForState(TuxBarItemControl*, bool selected, bool flat) const
{
    // Highlight text is used only on a filled selection. Flat styles keep the normal button text
    // colour even when the item is selected.
    return selected && !flat ? gui::clHighlightText : gui::clBtnText;
}

void TuxBarPainter::DisabledItemTextColors(TuxBarItemControl*, bool selected, gui::TColor& textColor,
                                           gui::TColor& shadowColor, bool flat) const
{
    // For selected or flat items text and shadow get the same grey, so the shadow adds no relief.
    // Otherwise the dark text and light shadow together give the classic engraved look.
    if (selected || flat) {
        textColor = gui::clGrayText;
        shadowColor = gui::clGrayText;
    } else {
        textColor = gui::clBtnShadow;
        shadowColor = gui::clBtnHighlight;
    }
}

gui::TColor TuxBarPainter::EnabledItemTextColor(TuxBarItemControl* itemControl, bool selected, bool flat) const
{
    return ItemTextColorForState(itemControl, selected, flat);
}

gui::TColor TuxBarPainter::DropDownArrowColor(const TuxBarItemControlDrawParams& drawParams) const
{
    // clDefault tells the caller that the arrow does not follow the caption.
    if (!ArrowsUseCaptionColor()) {
        return gui::clDefault;
    }
    gui::TColor text = gui::clDefault;
    gui::TColor shadow = gui::clDefault;
    // The arrow takes the caption's colour for the same enabled and selected state. The shadow
    // colour is needed only to make the call and is dropped.
    ItemTextColors(drawParams.OwnerControl, drawParams.ShowEnabled, text, shadow, drawParams.ShowSelected,
                   DrawsFlat());
    return text;
}

bool TuxBarPainter::FadeDisabledGlyphs(TCustomuxBarControl* barControl) const
{
    return barControl->GetBarManager()->MakeDisabledImagesFaded();
}

bool TuxBarPainter::HighlightsMenuBarItem(TuxBarItemControl*) const { return false; }

void TuxBarPainter::CalcHintPosition(win::POINT cursorPos, win::SIZE, win::POINT& pos) const
{
    // Places the hint 20 pixels below the cursor position and keeps its x. The hint's size is
    // ignored, so nothing here holds it within the screen.
    pos = {cursorPos.x, cursorPos.y + 20};
}

std::unique_ptr<TuxBarCustomHintViewInfo> TuxBarPainter::CreateHintViewInfo(TuxBarManager* manager,
                                                                            const std::string& hintText,
                                                                            const std::string& shortCutText,
                                                                            TuxBarScreenTip*) const
{
    // The cursor is read when the view info is created, not when the hint is shown. The shortcut
    // is appended directly, so any space or bracket between the two texts must already be part of
    // one of them.
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    return std::make_unique<TuxBarHintViewInfo>(manager, cursor, hintText + shortCutText);
}

bool TuxBarPainter::IsCompactBar(TCustomuxBarControl*, const win::RECT& rect) const
{
    // A height of 16 counts as compact and 17 does not.
    return rect.bottom - rect.top < 17;
}

gui::TColor TuxBarPainter::FloatingCaptionBackColor(TCustomuxBarControl*, bool mainFormActive) const
{
    return mainFormActive ? gui::clActiveCaption : gui::clInactiveCaption;
}

gui::TColor TuxBarPainter::FloatingCaptionTextColor(TCustomuxBarControl*) const { return gui::clCaptionText; }

gui::TColor TuxBarPainter::MarkGlyphColor(TCustomuxBarControl*, TuxBarElementState) const
{
    return gui::clCaptionText;
}

void TuxBarPainter::PaintSizeGrip(TCustomuxBarControl*, win::HDC dc, win::HBRUSH, const win::RECT& rect) const
{
    // The themed grip belongs to the painters that draw their own backgrounds; this system has no
    // visual styles, so every painter draws the classic one.
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    uxBarDrawSizeGripMasked(dc, rect);
}

void TuxBarPainter::DrawMarkBackground(TCustomuxBarControl*, win::HDC, const win::RECT&, TuxBarElementState) const {}

void TuxBarPainter::AdjustFloatingCaptionText(TCustomuxBarControl* barControl, int& textLeft, win::RECT&) const
{
    win::RECT mark{};
    CalcBarMarkRect(barControl, mark);
    textLeft = mark.right + 3;
}

int TuxBarPainter::MarkElementSysColor(TCustomuxBarControl*) const { return win::COLOR_BTNTEXT; }

// Draws the caption rather than a frame. Enabled state, pressed state and text colour choice come
// from the draw parameters, and the vertical flag is set only for the vertical toolbar paint kind.
void TuxBarPainter::DrawButtonGlyphFrame(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                         int alignment, unsigned format) const
{
    DrawCaptionText(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), drawParams.CaptionText, rect,
                    alignment, drawParams.ShowEnabled, drawParams.DrawnDown,
                    drawParams.PaintKind == ipkVerticalToolbar, false, drawParams.KeepTextColor, format);
}

void TuxBarPainter::CaptionIndents(TuxBarMargins& indents) const { SetFour(indents, 4, 0, 0, 0); }

void TuxBarPainter::MeasureCaptionText(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    // The result starts at the origin whatever rect held before, so it is a size that the caller
    // still has to position.
    const win::SIZE size = drawParams.TargetCanvas->MeasureText(drawParams.CaptionText);
    rect = {0, 0, size.cx, size.cy};
}

// Adds the room a drop-down arrow takes to the width passed in; nothing is reset, so the caller
// must supply a starting value. Draw parameters that are not button-like leave the width
// unchanged.
void TuxBarPainter::AdjustCaptionLeft(const TuxBarItemControlDrawParams& drawParams, int& width) const
{
    const auto* buttonLike = dynamic_cast<const TuxBarButtonLikeControlDrawParams*>(&drawParams);
    if (!buttonLike) {
        return;
    }
    if (buttonLike->IsButtonControl) {
        // In a menu a button adds no arrow room. On a toolbar an arrow 11 wide with a right indent
        // of 0 adds 11.
        if (!DrawnOnSubMenu(drawParams) && buttonLike->HasDropDown) {
            TuxBarMargins indents{};
            CaptionIndents(indents);
            width += indents.right + buttonLike->ArrowSize.cx;
        }
    } else if (!buttonLike->NoArrowIndent) {
        TCustomuxBarControl* bar = BarOf(drawParams);
        // Other button-like items reserve half the bar's text size, rounded down: 21 adds 10.
        // Without a bar nothing is added.
        width += bar ? bar->TextSize() / 2 : 0;
    }
}

void TuxBarPainter::DrawComboArrow(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                   gui::TColor color, int size) const
{
    // A disabled arrow in a non-flat style does not keep the caller's colour; clDefault is passed
    // on in its place.
    if (!drawParams.ShowEnabled && !DrawsFlat()) {
        color = gui::clDefault;
    }
    DrawArrowWithSize(drawParams.TargetCanvas->GetDCHandle(), rect, color, DrawsFlat(), drawParams.ShowEnabled, false,
                      size, adDown);
}

void TuxBarPainter::FillArrowShape(controls::TclCanvas* canvas, const win::RECT& rect, gui::TColor color) const
{
    // clNone means that no arrow is wanted, so it ends here rather than being turned into a real
    // colour.
    if (win::IsRectEmpty(&rect) || color == gui::clNone) {
        return;
    }
    // clDefault is handed to the canvas as it is, without the conversion to RGB used for other
    // colours.
    if (color == gui::clDefault) {
        canvas->FillRectColor(rect, color);
        return;
    }
    // A brush of its own, so the canvas's brush and background colour stay as the caller left them.
    const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(color));
    win::FillRect(canvas->GetDCHandle(), &rect, brush);
    // The brush is created on each call and has to be deleted here, or repeated painting would use
    // up GDI handles.
    win::DeleteObject(brush);
}

int TuxBarPainter::ScrollButtonHeight(TuxBarSubMenuControl* subMenu) const { return subMenu->TextSize(); }

void TuxBarPainter::ScrollArrowMetrics(int height, int& arrowSize, int& remainder) const
{
    // Integer division: a height of 16 gives an arrow size of 16 / 3 - 1 = 4 and a remainder of 1.
    arrowSize = height / 3 - 1;
    remainder = height % 3;
}

void TuxBarPainter::DeflateByTextOffsets(TuxBarItemControl*, win::RECT& rect) const
{
    TuxBarMargins offsets{};
    EditTextOffsets(offsets);
    // Must follow EditTextOffsets, because it overwrites top and bottom while left and right stay.
    // The defaults {2, 2, 2, 3} become {2, 2, 2, 2}, so {0, 0, 50, 20} shrinks to {2, 2, 48, 18}.
    EditVerticalTextOffsets(offsets.top, offsets.bottom);
    rect.left += offsets.left;
    rect.top += offsets.top;
    rect.right -= offsets.right;
    rect.bottom -= offsets.bottom;
}

void TuxBarPainter::DrawCenteredButtonCaption(win::HDC dc, const win::RECT& rect, bool opaque, std::string_view text,
                                              int pressedShift) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    // The extent is measured with the font currently selected in the device context, so the caller
    // must select the caption's font first.
    win::SIZE extent{};
    win::GetTextExtentPoint32A(dc, text.data(), int(text.size()), &extent);
    const win::COLORREF oldText = win::SetTextColor(dc, win::GetSysColor(win::COLOR_BTNTEXT));
    const win::COLORREF oldBack = win::SetBkColor(dc, win::GetSysColor(win::COLOR_BTNFACE));
    const int oldMode = win::SetBkMode(dc, opaque ? win::OPAQUE : win::TRANSPARENT);
    // ETO_OPAQUE fills the whole rectangle with the background colour set above, not just the area
    // behind the letters. Clipping stays on in both cases, so a long caption cannot spill over its
    // neighbours.
    const win::UINT options = opaque ? win::ETO_OPAQUE | win::ETO_CLIPPED : win::ETO_CLIPPED;
    // In a rectangle from 0 to 60, text 40 wide starts at 10, or at 11 with a pressed shift of 1.
    // Text wider than the rectangle starts left of it and is cut at both ends.
    const int x = (rect.left + rect.right - extent.cx) / 2 + pressedShift;
    const int y = (rect.top + rect.bottom - extent.cy) / 2 + pressedShift;
    win::ExtTextOutA(dc, x, y, options, &rect, text.data(), win::UINT(text.size()), nullptr);
    // The device context belongs to the caller, so mode and colours go back to what they were.
    win::SetBkMode(dc, oldMode);
    win::SetBkColor(dc, oldBack);
    win::SetTextColor(dc, oldText);
}

// Part rectangles and text colours of item controls.

void TuxBarPainter::CalcButtonDrawParts(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& bounds,
                                        TuxBarButtonParts& parts) const
{
    // Only the border between the two parts is set, so the caller must have filled in the other
    // edges. With bounds ending at 40 and an arrow 11 wide, the main part ends at 29 and the arrow
    // begins there. Buttons without a drop-down keep the parts as given.
    if (drawParams.IsButtonControl && drawParams.HasDropDown) {
        parts.Main.right = bounds.right - drawParams.ArrowSize.cx;
        parts.Arrow.left = parts.Main.right;
    }
}

void TuxBarPainter::CalcColorComboDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                            std::vector<win::RECT>& parts) const
{
    // Index 4 holds the custom colour button, so a shorter vector is left untouched instead of
    // being grown.
    if (parts.size() < 5) {
        return;
    }
    win::RECT custom{};
    CalcCustomColorButtonRect(drawParams, bounds, custom);
    parts[4] = custom;
    const bool hasCustom = !win::IsRectEmpty(&custom);
    TuxBarMargins indents{};
    CustomColorButtonIndents(drawParams.PaintKind, indents);
    TuxBarMargins offsets{};
    ComboFrameOffsets(drawParams.PaintKind, offsets);
    // custom.left serves as the right limit even when the custom rectangle is empty, so
    // CalcCustomColorButtonRect has to supply a usable left edge in that case too.
    win::RECT button{bounds.left + offsets.left, bounds.top + offsets.top, custom.left, bounds.bottom - offsets.bottom};
    if (hasCustom) {
        button.right -= indents.left;
    }
    // With the default margins and a custom button starting at 100, the drop button ends at 99
    // when the colour box replaces the frame, and at 97 otherwise. Without a custom button only
    // the frame offset is taken off.
    if (!ColorBoxReplacesFrame() || !hasCustom) {
        button.right -= offsets.right;
    }
    PlaceComboButton(drawParams, bounds, button, parts);
}

void TuxBarPainter::CalcComboDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                       std::vector<win::RECT>& parts) const
{
    if (parts.size() < 4) {
        return;
    }
    TuxBarMargins offsets{};
    ComboFrameOffsets(drawParams.PaintKind, offsets);
    // The button is given the whole area inside the frame; PlaceComboButton then narrows it to the
    // arrow's width at the right end.
    PlaceComboButton(drawParams, bounds,
                     {bounds.left + offsets.left, bounds.top + offsets.top, bounds.right - offsets.right,
                      bounds.bottom - offsets.bottom},
                     parts);
}

void TuxBarPainter::PlaceComboButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                     win::RECT button, std::vector<win::RECT>& parts) const
{
    TCustomuxBarControl* bar = drawParams.OwnerControl ? drawParams.OwnerControl->ParentBarControl() : nullptr;
    // Keeps the right edge and moves the left one, but never past the bounds. With a right edge of
    // 98 and an arrow width of 13 the button starts at 85. Without a bar it has no width.
    button.left = std::max(button.right - (bar ? bar->ComboArrowWidth() : 0), bounds.left);
    parts[3] = button;
    // The text part must already have its left edge. It ends one gap before the button, and in a
    // very narrow combo it collapses to zero width instead of turning inside out.
    parts[0].right = std::max(parts[0].left, button.left - ComboButtonGap());
}

void TuxBarPainter::CalcEditDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                      std::vector<win::RECT>& parts) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    if (parts.size() < 3 || !control) {
        return;
    }
    // Glyph and caption are laid out from the item's full rectangle, while the text area below
    // comes from bounds, the edit's own area.
    const win::RECT item = control->GetItemRect();
    win::RECT glyph = item;
    // Each part is cut off at the item's right edge. For an item from 0 to 100 with a glyph area
    // of 20 and a text width of 50, the glyph takes 0 to 20 and the caption 20 to 70.
    glyph.right = std::min(item.right, item.left + control->CalcGlyphAreaWidth());
    win::RECT caption = item;
    caption.left = glyph.right;
    caption.right = std::min(item.right, caption.left + control->CalcTextWidth());
    TuxBarMargins offsets{};
    EditFrameOffsets(drawParams.PaintKind, offsets);
    win::RECT text{bounds.left + offsets.left, bounds.top + offsets.top, bounds.right - offsets.right,
                   bounds.bottom - offsets.bottom};
    // Bounds smaller than the frame would give a right or bottom edge before the left or top one;
    // the clamp makes the text area empty instead.
    text.right = std::max(text.left, text.right);
    text.bottom = std::max(text.top, text.bottom);
    parts[0] = text;
    parts[1] = glyph;
    parts[2] = caption;
}

void TuxBarPainter::CalcSpinEditDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                          std::vector<win::RECT>& parts) const
{
    if (parts.size() < 5) {
        return;
    }
    // The buttons have to be placed first, because the text part's right edge is measured from the
    // up button.
    CalcSpinButtonRect(drawParams, bounds, parts[3], sbUp);
    CalcSpinButtonRect(drawParams, bounds, parts[4], sbDown);
    TuxBarMargins offsets{};
    EditFrameOffsets(drawParams.PaintKind, offsets);
    TuxBarMargins indents{};
    SpinButtonIndents(indents);
    // With default margins, an up button starting at 80 leaves the text ending at 80 - 2 - 1 = 77.
    // Only this edge changes, so the rest of part 0 must be set already.
    parts[0].right = parts[3].left - offsets.right - indents.left;
}

void TuxBarPainter::ItemTextColors(TuxBarItemControl* itemControl, bool enabled, gui::TColor& textColor,
                                   gui::TColor& shadowColor, bool selected, bool flat) const
{
    // The disabled case returns before the style's text colour is looked at, so a coloured item
    // still turns grey.
    if (!enabled) {
        DisabledItemTextColors(itemControl, selected, textColor, shadowColor, flat);
        return;
    }
    const gui::TColor styleColor = itemControl ? itemControl->StyleTextColor() : gui::clDefault;
    // A text colour from the item's style wins over the painter's own choice. The shadow then
    // matches the text, as enabled captions have no relief.
    textColor = styleColor != gui::clDefault ? styleColor : EnabledItemTextColor(itemControl, selected, flat);
    shadowColor = textColor;
}

int TuxBarPainter::CalcGlyphAreaSize(TCustomuxBarControl* barControl) const
{
    TuxBarItemLinks* links = barControl->ItemLinks();
    // Large links use 40 units scaled by the bar's ratio and rounded to the nearest pixel: 1.25
    // gives 50. A bar without links uses its text size.
    int size = links && links->EffectiveItemSize() == misLarge ? int(std::lround(40 * barControl->Ratio()))
                                                                : barControl->TextSize();
    AdjustHeightForStyle(size);
    return size;
}

int TuxBarPainter::SubItemArrowSpacing(TuxBarItemControl* itemControl) const
{
    // A font height is negative when it gives the character height, so the sign is turned before
    // halving: -11 gives a spacing of 5.
    return -itemControl->ParentBarControl()->Font()->Height() / 2;
}

// The sample has a capital and a descender, so the height covers both. The 6 pixels are extra
// room: a measured 13 gives a line of 19.
int TuxBarPainter::CalcTextLineHeight(controls::TclCanvas* canvas) const { return canvas->MeasureTextHeight("Wg") + 6; }

// Item backgrounds and glyphs.

void TuxBarPainter::FillItemBackground(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& rect,
                                       win::HBRUSH brush, bool direct) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    // Direct filling uses just the given brush. The other path goes through the bar, which can
    // then paint its own background.
    if (direct) {
        win::FillRect(dc, &rect, brush);
        return;
    }
    // The non-recent state is pushed only while the bar fills the background and is popped when
    // the bracket goes out of scope, so the two calls stay balanced on any way out.
    const UpdateBracket nonRecent([itemControl] { itemControl->PushNonRecent(); },
                                  [itemControl] { itemControl->PopNonRecent(); });
    itemControl->ParentBarControl()->FillBackground(dc, rect, false, gui::clNone, brush);
}

void TuxBarPainter::FrameItemBackground(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& rect,
                                        win::HBRUSH brush, bool direct) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    if (direct) {
        win::FrameRect(dc, &rect, brush);
        return;
    }
    const detail::SavedClip clip(dc);
    // Cutting the inside out of the clip turns an ordinary background fill into a frame one pixel
    // wide. A plain FrameRect could not show the bar's own background in it. The saved clip comes
    // back when the method ends.
    const win::RECT inside = DeflatedBy(rect, 1, 1);
    win::ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    FillItemBackground(itemControl, dc, rect, brush, false);
}

void TuxBarPainter::DrawDisabledDot(TuxBarItemControl*, win::HDC dc, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::FillRect(dc, &rect, win::GetSysColorBrush(win::COLOR_BTNSHADOW));
}

void TuxBarPainter::FillContainerBackground(TuxBarItemControl* itemControl, controls::TclCanvas* canvas,
                                            const win::RECT& rect, win::HBRUSH brush) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    itemControl->ParentBarControl()->FillBackground(canvas->GetDCHandle(), rect, false, gui::clNone, brush);
}

void TuxBarPainter::DrawSubMenuItemBackground(const TuxBarItemControlDrawParams&, const win::RECT&) const {}

void TuxBarPainter::FrameLoweredButton(win::HDC dc, win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::RECT edge = rect;
    win::DrawEdge(dc, &edge, win::BDR_SUNKENOUTER, win::BF_RECT);
    // On return rect is the area inside the one-pixel edge, ready for the caller to draw the
    // content. The edge itself is drawn on a copy.
    win::InflateRect(&rect, -1, -1);
}

void TuxBarPainter::DrawEditButtonFrame(TuxBarItemControl*, win::HDC, bool, bool, bool, const win::RECT&) const {}

// The bottom value of 3 applies only where EditVerticalTextOffsets does not overwrite it, as it
// does in DeflateByTextOffsets.
void TuxBarPainter::EditTextOffsets(TuxBarMargins& offsets) const { SetFour(offsets, 2, 2, 2, 3); }

win::HBRUSH TuxBarPainter::GlyphFrameBrush(TuxBarItemControl* itemControl, bool, bool, bool) const
{
    return StyleOrBarBrush(itemControl);
}

int TuxBarPainter::PressedGlyphShift(TuxBarItemControl*) const { return 0; }

int TuxBarPainter::DownGlyphShift(TuxBarItemControl*, bool) const { return 0; }

bool TuxBarPainter::UsesFlatTextColors() const { return DrawsFlat() && !controls::uxWhiteHighContrastActive(); }

bool TuxBarPainter::ItemDrawnSelectedByPainter(TuxBarItemControl*) const { return false; }

bool TuxBarPainter::GlyphFrameNeeded(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed,
                                     bool checkMarkOnly) const
{
    // A non-recent item in a menu needs the frame in either mode. With only a check mark, the
    // selected, down and pressed states count as well; with a picture they are ignored and just a
    // style brush of the item's own adds the frame.
    const bool nonRecentMenuItem = itemControl->NonRecentItem() && DrawnOnSubMenu(itemControl);
    if (checkMarkOnly) {
        return nonRecentMenuItem || selected || down || pressed;
    }
    return nonRecentMenuItem || itemControl->HasStyleBrush();
}

bool TuxBarPainter::GlyphDrawnTransparent(TuxBarItemControl* itemControl) const
{
    // The order matters: a painter with its own background answers first, even for non-recent menu
    // items. Those are otherwise opaque, even on a bar with a bitmap, and the bitmap decides for
    // the rest.
    if (PaintsOwnBackground()) {
        return true;
    }
    if (itemControl->NonRecentItem() && DrawnOnSubMenu(itemControl)) {
        return false;
    }
    return itemControl->ParentBarControl()->HasBackgroundBitmap();
}

int TuxBarPainter::SubMenuItemExtraWidth(TuxBarItemControl* itemControl) const
{
    // In a menu the extra room is the bar's text size plus one, so 21 adds 22; elsewhere nothing
    // is added.
    return DrawnOnSubMenu(itemControl) ? itemControl->ParentBarControl()->TextSize() + 1 : 0;
}

// Toolbar geometry, brushes and backgrounds.

int TuxBarPainter::FloatingBorderWidth() const { return win::GetSystemMetrics(win::SM_CXFRAME); }

int TuxBarPainter::FloatingBorderHeight() const { return win::GetSystemMetrics(win::SM_CYFRAME); }

int TuxBarPainter::GripAreaSize(TCustomuxBarControl*) const { return 0; }

win::RECT TuxBarPainter::DockedGripStrip(TCustomuxBarControl* barControl, const win::RECT& inside) const
{
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    const TuxBarDockingStyle docking = barControl->DockingStyle();
    // The grip exists only on a docked toolbar with a single border. Other bars get an empty
    // rectangle, which drawing code can take as nothing to paint.
    if (!toolbar || !toolbar->Bar() || toolbar->Bar()->BorderStyle() != bbsSingle || docking == dsNone) {
        return {};
    }
    win::RECT strip = inside;
    // On a horizontal dock the strip stands at the left end and keeps the full height; on a
    // vertical one it lies along the top. With an indent of 3 and a size of 4, an inside starting
    // at 2 gives a strip from 5 to 9. The clamp keeps it within a tiny bar.
    if (docking == dsTop || docking == dsBottom) {
        strip.left += GripIndent();
        strip.right = std::min(inside.right, strip.left + GripBarSize());
    } else {
        strip.top += GripIndent();
        strip.bottom = std::min(inside.bottom, strip.top + GripBarSize());
    }
    return strip;
}

int TuxBarPainter::ArrowPartWidth(TuxBarManager* manager) const
{
    int width = manager->ButtonArrowWidth();
    // Doubling comes before the test for an even number, so the result is odd either way: 11 stays
    // 11, while with large icons it becomes 22 and then 23. An odd width gives the arrow a centre
    // column.
    if (manager->LargeIcons()) {
        width *= 2;
    }
    return width % 2 == 0 ? width + 1 : width;
}

int TuxBarPainter::LargeArrowPartWidth(TuxBarManager* manager) const { return manager->LargeButtonArrowWidth(); }

void TuxBarPainter::FillDockBackground(TuxDockControl*, win::HDC dc, const win::RECT& rect, const win::RECT& originRect,
                                       const win::RECT&, win::HBRUSH brush, gui::TColor color) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    // The bitmap argument is null, so a dock is filled with the brush or colour only.
    uxBarFillBackground(dc, rect, originRect, nullptr, color, brush);
}

bool TuxBarPainter::BarUsesFlatButtonArrows(TCustomuxBarControl* barControl) const
{
    // Docked bars answer false even in a flat style, because the docking style must be dsNone.
    return ButtonArrowsFlat() && barControl->DockingStyle() == dsNone;
}

bool TuxBarPainter::ControlUsesFlatButtonArrows(TCustomuxBarControl* barControl) const
{
    return BarUsesFlatButtonArrows(barControl);
}

win::HBRUSH TuxBarPainter::BarBrushFromManager(TuxBarManager* manager) const
{
    // The manager keeps no brush of its own for plain bars: they are filled with the style's default one.
    return DefaultBarBrush(manager);
}

void TuxBarPainter::FillDockedBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                            const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    TuxDockControl* dock = barControl->DockControl();
    // Without a dock there is no surface to continue, so the bar paints its own background.
    if (!dock) {
        FillBarBackground(barControl, dc, rect, originRect, brush, color);
        return;
    }
    // The dock continues under the bar's window, frame included: the origin moves by the window's place in
    // the dock, not by its client area's.
    const win::RECT bounds = barControl->BoundsRect();
    win::RECT shifted = rect;
    // The rectangle and the origin move by the same amount, so the dock sees its own coordinates
    // while the pixels stay in place. For a bar at (30, 26), {0, 0, 10, 10} becomes {30, 26, 40,
    // 36} and still lands on the bar's first ten pixels.
    win::OffsetRect(&shifted, bounds.left, bounds.top);
    win::POINT previous{};
    win::OffsetWindowOrgEx(dc, bounds.left, bounds.top, &previous);
    // Declared after the origin is moved, because the lambda copies the previous origin and that
    // value must be filled in by then. It also runs if painting the dock throws.
    const rtl::ScopeExit restore([dc, previous] { uxBarRestoreWindowOrg(dc, previous); });
    dock->PaintBackground(dc, shifted, color, brush, shifted);
}

void TuxBarPainter::FillBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                      const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    gui::TBitmap* bitmap = barControl->GetBarManager()->Backgrounds()->Bar();
    // A missing or empty bitmap is passed on as null, which leaves a plain fill. Both cases are
    // tested because an existing bitmap object may hold no image.
    uxBarFillBackground(dc, rect, originRect, bitmap && !bitmap->Empty() ? bitmap->Handle() : nullptr, color, brush);
}

void TuxBarPainter::FillNonClientArea(TCustomuxBarControl* barControl, win::HDC dc) const
{
    win::RECT joint{};
    // Only the strip where the bar joins its owner is filled here; an empty one means that there
    // is no joint and the rest of the non-client area is left alone.
    barControl->GetOwnerJointRect(false, joint);
    if (win::IsRectEmpty(&joint)) {
        return;
    }
    win::FillRect(dc, &joint, barControl->ManagerBarBrush());
}

// A system colour brush belongs to Windows, so users of this result must not delete it.
win::HBRUSH TuxBarPainter::DefaultBarBrush(TuxBarManager*) const { return win::GetSysColorBrush(win::COLOR_BTNFACE); }

win::HBRUSH TuxBarPainter::BarControlBrush(TCustomuxBarControl* barControl) const
{
    return DefaultBarBrush(barControl->GetBarManager());
}

win::HBRUSH TuxBarPainter::DownButtonBrush(TuxBarManager*) const { return uxBarDisabledPatternBrush(); }

win::HBRUSH TuxBarPainter::DownSelectedButtonBrush(TuxBarManager*) const
{
    return win::GetSysColorBrush(win::COLOR_BTNFACE);
}

win::HBRUSH TuxBarPainter::SelectedButtonBrush(TuxBarManager*) const
{
    return win::GetSysColorBrush(win::COLOR_HIGHLIGHT);
}

// Always an odd width: a digit 6 wide gives a button of 11.
int TuxBarPainter::ComboButtonWidth(controls::TclCanvas*, int digitWidth) const { return 2 * digitWidth - 1; }

int TuxBarPainter::CalcEditHeight(TCustomuxBarControl* barControl, int textHeight) const
{
    TuxBarMargins frame{};
    // Without a bar the toolbar frame is assumed, so the height can be calculated before the edit
    // has a parent.
    EditFrameOffsets(barControl ? barControl->GetItemPaintKind() : ipkToolbar, frame);
    TuxBarMargins text{};
    EditTextOffsets(text);
    int top = 0;
    int bottom = 0;
    EditVerticalTextOffsets(top, bottom);
    // The difference between the vertical offsets and the general ones enters the sum too. With
    // the defaults it is 4 - 5 = -1, so a text height of 13 gives 13 + 4 + 4 - 1 = 20.
    const int replacedBy = (top + bottom) - (text.top + text.bottom);
    return textHeight + frame.top + frame.bottom + top + bottom + replacedBy;
}

void TuxBarPainter::EditVerticalTextOffsets(int& top, int& bottom) const
{
    top = 2;
    bottom = 2;
}

void TuxBarPainter::BarControlResized(TCustomuxBarControl*) const {}

// Halves what remains after two pixels, so a separator size of 6 puts the line at 2.
int TuxBarPainter::SeparatorLineOffset() const { return (SeparatorSize() - 2) / 2; }

void TuxBarPainter::DockedBarBorderWidths(TCustomuxBarControl*, TuxBarMargins& widths) const
{
    const int line = DockedBarBorderLine();
    SetFour(widths, line, line, line, line);
}

void TuxBarPainter::DockedBarBorderOffsets(TuxBar*, TuxBarDockingStyle, TuxBarMargins& offsets) const
{
    SetFour(offsets, 2, 2, 2, 2);
}

int TuxBarPainter::FloatingCaptionAreaHeight() const { return FloatingCaptionHeight() + 1; }

void TuxBarPainter::FillFloatingCaption(TCustomuxBarControl*, win::HDC dc, win::HBRUSH brush,
                                        const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::FillRect(dc, &rect, brush);
}

int TuxBarPainter::FloatingCaptionHeight() const
{
    win::NONCLIENTMETRICS metrics{};
    // Windows needs the structure size to be set before the call. The structure starts zeroed, so
    // a failed call gives a caption height of 0 instead of a random value.
    metrics.cbSize = sizeof(metrics);
    win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics.iSmCaptionHeight;
}

void TuxBarPainter::FloatingCaptionButtonSize(win::SIZE& size) const
{
    // The button is square and follows the small caption height, so it scales with the system
    // setting.
    const int height = FloatingCaptionHeight();
    size = {height, height};
}

void TuxBarPainter::DrawFloatingCloseButton(TCustomuxBarControl*, win::HDC, const win::RECT&,
                                            TuxBarElementState) const
{
}

void TuxBarPainter::DrawDockedBarFrame(TCustomuxBarControl*, win::HDC, const win::RECT&) const {}

void TuxBarPainter::DrawFloatingFrame(TCustomuxBarControl*, win::HDC, const win::RECT&) const {}

void TuxBarPainter::DrawFloatingCaptionMark(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    DrawMarkDropArrow(barControl, dc, rect);
}

void TuxBarPainter::DrawBarMark(TCustomuxBarControl* barControl, controls::TclCanvas* canvas, const win::RECT& rect,
                                TuxBarElementState state) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HDC dc = canvas->GetDCHandle();
    // The background has to go first, or it would cover the glyphs.
    DrawMarkBackground(barControl, dc, rect, state);
    DrawMarkGlyphs(barControl, dc, rect);
}

void TuxBarPainter::DrawMDIChildButton(TCustomuxBarControl*, int, const win::RECT&, TuxBarElementState) const {}

void TuxBarPainter::CalcBarMarkRect(TCustomuxBarControl* barControl, win::RECT& rect) const
{
    CalcMarkRectInClient(barControl, rect);
}

void TuxBarPainter::CalcMarkRectInClient(TCustomuxBarControl* barControl, win::RECT& rect) const
{
    const int markSize = barControl->MarkSize();
    switch (barControl->DockingStyle()) {
    // On a side dock the mark is a strip across the bottom of the client area. On a top or bottom
    // dock it stands at the right end: a client width of 300 with a mark size of 12 puts it from
    // 288 to 300.
    case dsLeft:
    case dsRight:
        rect = barControl->ClientRect();
        rect.top = rect.bottom - markSize;
        return;
    case dsTop:
    case dsBottom:
        rect = barControl->ClientRect();
        rect.left = rect.right - markSize;
        return;
    default:
        break;
    }
    // Floating: in window coordinates, at the right end of the caption.
    win::RECT window{};
    barControl->GetWindowRectLocal(window);
    win::RECT caption{};
    CalcFloatingCaptionRect(window, caption);
    const int side = caption.bottom - caption.top;
    // The mark is a square as high as the caption. A caption of {4, 4, 196, 21} gives {179, 4,
    // 196, 21}.
    rect = {caption.right - side, caption.top, caption.right, caption.bottom};
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    if (toolbar && toolbar->ShowsCloseButton()) {
        win::SIZE button{};
        FloatingCaptionButtonSize(button);
        // Makes room for the close button and one pixel between them: a button 17 wide moves the
        // mark from 179 to 161.
        win::OffsetRect(&rect, -(button.cx + 1), 0);
    }
    // In a very narrow caption the mark is pushed back to the left edge and may then overlap the
    // close button's place.
    if (rect.left < caption.left) {
        win::OffsetRect(&rect, caption.left - rect.left, 0);
    }
}

void TuxBarPainter::RepaintBarMark(TCustomuxBarControl* barControl) const
{
    if (!barControl->HandleAllocated()) {
        return;
    }
    win::RECT mark{};
    CalcBarMarkRect(barControl, mark);
    // A docked bar has its mark in the client area, so invalidating is enough and the drawing
    // waits for the next paint message.
    if (barControl->DockingStyle() != dsNone) {
        win::InvalidateRect(barControl->Handle(), &mark, false);
        return;
    }
    win::HDC dc = nullptr;
    // The floating caption lies outside the client area, where InvalidateRect has no effect, so
    // the mark is drawn at once on a window device context. The bracket fetches it on entry and
    // releases it on leaving the scope; the captures are by reference so that both see the same
    // dc.
    const UpdateBracket windowDC([&] { dc = barControl->GetWindowDC(0); }, [&] { barControl->ReleaseWindowDC(dc); });
    DrawFloatingCaptionMark(barControl, dc, mark);
}

void TuxBarPainter::RepaintBarMarkAndFrame(TCustomuxBarControl* barControl) const
{
    // The class name in the call selects this class's version, so a derived painter's own
    // RepaintBarMark is not used here.
    TuxBarPainter::RepaintBarMark(barControl);
    if (barControl && barControl->HandleAllocated() && barControl->DockingStyle() != dsNone) {
        // The docked bar's frame is non-client area and would not be refreshed by the invalidation
        // above. SendMessage has it painted before this method returns.
        win::SendMessage(barControl->Handle(), win::WM_NCPAINT, 0, 0);
    }
}

void TuxBarPainter::FillBarBitmapBackground(TCustomuxBarControl*, win::HDC dc, const win::RECT& rect,
                                            const win::RECT& originRect, const win::RECT&, win::HBRUSH brush,
                                            gui::TColor color) const
{
    // The themed status-bar background belongs to the painters that draw their own backgrounds; without
    // visual styles every painter fills plainly.
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    uxBarFillBackground(dc, rect, originRect, nullptr, color, brush);
}

void TuxBarPainter::SizeGripMargins(TuxBarMargins& margins) const { SetFour(margins, 0, 0, 0, 0); }

void TuxBarPainter::SizeGripSize(TCustomuxBarControl*, win::SIZE& size) const
{
    // The grip is as large as the corner between two scroll bars, so it follows the system's
    // scroll bar metrics.
    size = {win::GetSystemMetrics(win::SM_CXHSCROLL), win::GetSystemMetrics(win::SM_CYHSCROLL)};
}

win::HBRUSH TuxBarPainter::QuickCustomizeBrush(TCustomuxBarControl* barControl) const
{
    return BarControlBrush(barControl);
}

void TuxBarPainter::CalcQuickCustCheckRect(TuxBarItemControl*, win::HDC, bool, int& width, win::RECT& rect) const
{
    // Makes the check area square from its height. width receives the right edge, counted from the
    // origin: a left of 2 and a height of 18 give 20 for both.
    rect.right = rect.left + (rect.bottom - rect.top);
    width = rect.right;
}

void TuxBarPainter::DrawQuickCustCheck(TCustomuxBarControl*, win::HDC, bool, const win::RECT&, const win::RECT&) const
{
}

int TuxBarPainter::ItemGlyphAreaWidth(const TuxBarItemControlDrawParams& drawParams) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    return bar ? bar->IconAreaSize() : 0;
}

void TuxBarPainter::ItemContentIndents(TuxBarMargins& indents) const { SetFour(indents, 3, 0, 3, 0); }

// Buttons, arrows and combos.

win::HBRUSH TuxBarPainter::ButtonBackBrush(const TuxBarItemControlDrawParams& drawParams) const
{
    return StyleOrBarBrush(drawParams.OwnerControl);
}

bool TuxBarPainter::ButtonFrameNeeded(const TuxBarButtonLikeControlDrawParams& drawParams) const
{
    const bool nonRecentMenuItem =
        DrawnOnSubMenu(drawParams) && drawParams.OwnerControl && drawParams.OwnerControl->NonRecentItem();
    // In a non-flat style the selected and dropped states do not ask for a frame here; only a
    // non-recent menu item does. Flat styles need it for those two states as well.
    return nonRecentMenuItem || (DrawsFlat() && (drawParams.ShowSelected || drawParams.ShowDroppedDown));
}

bool TuxBarPainter::ButtonArrowHighlighted(const TuxBarButtonLikeControlDrawParams& drawParams) const
{
    const bool menu = DrawnOnSubMenu(drawParams);
    const bool dropped = drawParams.ShowDroppedDown;
    // In a flat style a dropped button is highlighted in a menu but not on a toolbar. White high
    // contrast adds selected items, still leaving out a dropped toolbar button.
    if (DrawsFlat()) {
        return (controls::uxWhiteHighContrastActive() && drawParams.ShowSelected && (menu || !dropped))
               || (menu && dropped);
    }
    // Reached only when the style is not flat. ButtonArrowsFlat repeats DrawsFlat in this class,
    // so the answer is false unless a painter makes the two differ.
    return ButtonArrowsFlat() && dropped;
}

bool TuxBarPainter::ButtonArrowsFlat() const { return DrawsFlat(); }

bool TuxBarPainter::RepaintsAfterDropDown() const { return DrawsFlat(); }

int TuxBarPainter::ButtonHeightFromContent(int height) const { return height + ButtonVerticalPadding(); }

int TuxBarPainter::ButtonWidthFromContent(int width) const { return width + ButtonHorizontalPadding(); }

void TuxBarPainter::ButtonSizeFromContent(int width, int height, win::SIZE& size) const
{
    // Built from the two single-dimension methods, so a change of padding there reaches this size
    // as well.
    size = {ButtonWidthFromContent(width), ButtonHeightFromContent(height)};
}

void TuxBarPainter::SmallArrowSize(win::SIZE& size) const { size = {5, 3}; }

void TuxBarPainter::AdjustHeightForStyle(int&) const {}

void TuxBarPainter::AdjustWidthForStyle(int&) const {}

void TuxBarPainter::OffsetPressedButtonContent(bool pressed, bool down, win::RECT& rect) const
{
    // Flat styles show the pressed state without moving the content.
    if (DrawsFlat()) {
        return;
    }
    if (pressed || down) {
        win::OffsetRect(&rect, 1, 1);
    }
    // Adds a second step for a button that is down and pressed again: one state moves the content
    // by 1 pixel, both by 2. Painters with flat arrows stop at 1.
    if (pressed && down && !ButtonArrowsFlat()) {
        win::OffsetRect(&rect, 1, 1);
    }
}

void TuxBarPainter::OffsetPressedContent(bool pressed, win::RECT& rect) const
{
    if (pressed && !DrawsFlat()) {
        win::OffsetRect(&rect, 1, 1);
    }
}

void TuxBarPainter::DrawLargeButtonGlyphFrame(const TuxBarButtonLikeControlDrawParams& drawParams,
                                              const win::RECT& rect, const win::RECT& glyphRect) const
{
    // The caption is the only thing drawn here, so a button whose content parts lack text needs
    // nothing.
    if (!(drawParams.ContentParts & icpText) || win::IsRectEmpty(&rect)) {
        return;
    }
    win::RECT caption = rect;
    int alignment = 0;
    // Narrows the copied rectangle to the space beside the glyph and chooses the alignment. The
    // glyph rectangle therefore has to be known before the caption is drawn.
    CalcCaptionRectBesideGlyph(drawParams, caption, glyphRect, alignment);
    DrawButtonGlyphFrame(drawParams, caption, alignment, win::DT_SINGLELINE | win::DT_END_ELLIPSIS);
}

gui::TColor TuxBarPainter::ComboDropArrowColor(const TuxBarItemControlDrawParams&) const { return gui::clBtnText; }

win::HBRUSH TuxBarPainter::ComboButtonBrush(const TuxBarItemControlDrawParams& drawParams) const
{
    return ButtonBackBrush(drawParams);
}

void TuxBarPainter::ComboFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const
{
    EditFrameOffsets(paintKind, offsets);
}

void TuxBarPainter::DrawComboButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HBRUSH brush = ComboButtonBrush(drawParams);
    win::RECT arrow = rect;
    // The face takes the rectangle by reference and may shrink it, so the arrow is sized and
    // centred in what is left. Drawing the face later would also cover the arrow.
    DrawComboButtonFace(drawParams, arrow, brush);
    // A quarter of the width, raised to the next odd number so that the arrow gets a single-pixel
    // tip: 13 gives 3, and 16 gives 4 and then 5.
    int size = (arrow.right - arrow.left) / 4;
    if (size % 2 == 0) {
        ++size;
    }
    DrawComboArrow(drawParams, arrow, ComboDropArrowColor(drawParams), size);
}

void TuxBarPainter::DrawComboButtonFace(const TuxBarItemControlDrawParams&, win::RECT&, win::HBRUSH) const {}

void TuxBarPainter::DrawDropListFrame(win::HDC dc, gui::TColor color, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::FrameRect(dc, &rect, win::GetSysColorBrush(win::COLOR_BTNSHADOW));
    const win::RECT inner = DeflatedBy(rect, 1, 1);
    // A list only 2 pixels wide or high has no room for the inner ring and keeps just the shadow
    // line.
    if (win::IsRectEmpty(&inner)) {
        return;
    }
    const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(color));
    win::FrameRect(dc, &inner, brush);
    // Only this brush is deleted; the shadow brush above belongs to the system.
    win::DeleteObject(brush);
}

// Sub-menus.

int TuxBarPainter::SubMenuArrowExtent(int textSize) const { return textSize / 4 * 3 + 1; }

int TuxBarPainter::SubMenuFrameDepth() const { return SubMenuBorderWidth() + SubMenuInnerIndent(); }

void TuxBarPainter::CalcSubMenuMarkSizes(controls::TclCanvas* canvas, int textSize, int& markSize,
                                         int& arrowWidth) const
{
    arrowWidth = SubMenuArrowExtent(textSize);
    markSize = canvas->MeasureTextHeight("0") + 1;
    // Keeps the inner glyph size even. A text height of 13 gives a mark of 14 and an inner size of
    // 4, which stays. A height of 15 gives 16 and an inner size of 5, so the mark becomes 2 * 5 +
    // 4 = 14, whose inner size is 4 again.
    const int inner = InnerGlyphSizeFromHeight(markSize);
    if (inner % 2 != 0) {
        markSize = 2 * inner + 4;
    }
}

void TuxBarPainter::SubMenuClientIndents(TuxBarSubMenuControl*, TuxBarMargins& indents) const
{
    const int indent = SubMenuInnerIndent();
    SetFour(indents, indent, indent, indent, indent);
}

int TuxBarPainter::DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const { return subMenu->DetachCaptionSize() + 3; }

int TuxBarPainter::SubMenuGlyphColumnWidth(TuxBarSubMenuControl* subMenu) const { return subMenu->GlyphColumnWidth(); }

int TuxBarPainter::SubMenuBandWidth(TuxBarSubMenuControl* subMenu) const
{
    int width = subMenu->BandOffset() + subMenu->IconAreaSize();
    // The style adjustment for heights is applied to this width too, as it is to the glyph area
    // size, so a painter that changes it alters both.
    AdjustHeightForStyle(width);
    return width;
}

// Takes 6 pixels off the height and halves the rest, so 14 gives 4. CalcSubMenuMarkSizes relies on
// this formula when it corrects an odd result.
int TuxBarPainter::InnerGlyphSizeFromHeight(int height) const { return (height - 6) / 2; }

void TuxBarPainter::SubMenuGlyphRect(const win::RECT& itemRect, int glyphAreaSize, win::RECT& rect) const
{
    rect = itemRect;
    rect.right = rect.left + glyphAreaSize;
}

void TuxBarPainter::SubMenuCaptionRect(const TuxBarItemControlDrawParams& drawParams, const win::RECT& itemRect,
                                       win::RECT& rect) const
{
    rect = itemRect;
    rect.left += SubMenuCaptionIndent(drawParams);
}

int TuxBarPainter::SubMenuCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const
{
    // On a bar that is not a sub-menu the cast gives null and the caption keeps only the 3-pixel
    // indent.
    auto* subMenu = dynamic_cast<TuxBarSubMenuControl*>(BarOf(drawParams));
    return (subMenu ? subMenu->GlyphColumnWidth() : 0) + 3;
}

void TuxBarPainter::CalcSubMenuSeparatorRect(TuxBarSubMenuControl*, TuxBarItemLink* itemLink, win::RECT& rect,
                                             const win::RECT& itemRect) const
{
    TuxBarItemControl* control = uxBarItemControlOfLink(itemLink);
    rect = itemRect;
    // The separator lies above the item's rectangle, not inside it. With a height of 6 and an item
    // top of 100 it covers 94 to 100, or 93 to 99 when the item starts a non-recent run and needs
    // a pixel for that edge. A link without a control counts as not starting one.
    rect.bottom = itemRect.top - (control && control->StartsNonRecentRun() ? 1 : 0);
    rect.top = rect.bottom - SubMenuSeparatorHeight();
}

void TuxBarPainter::DetachCaptionInsets(TuxBarSubMenuControl*, win::RECT& rect) const { win::InflateRect(&rect, -3, -3); }

void TuxBarPainter::DrawScrollButtonExtra(TuxBarSubMenuControl*, controls::TclCanvas*, bool) const {}

void TuxBarPainter::FillSubMenuBackground(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                          const win::RECT& rect, win::HBRUSH brush, gui::TColor color) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    gui::TBitmap* bitmap = subMenu->GetBarManager()->Backgrounds()->SubMenu();
    // The filled rectangle is also passed as the origin, so a bitmap is placed relative to the
    // area being filled.
    uxBarFillBackground(canvas->GetDCHandle(), rect, rect, bitmap && !bitmap->Empty() ? bitmap->Handle() : nullptr,
                        color, brush);
}

void TuxBarPainter::FrameSubMenuItem(TuxBarSubMenuControl*, TuxBarItemControl*, const win::RECT&) const {}

void TuxBarPainter::DrawEtchedSeparatorLine(controls::TclCanvas* canvas, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::RECT edge = rect;
    win::DrawEdge(canvas->GetDCHandle(), &edge, win::EDGE_ETCHED, win::BF_TOP);
}

bool TuxBarPainter::SubMenuBrushOverride(TuxBarSubMenuControl*, win::HBRUSH& brush) const
{
    // On false the caller's brush is not touched, so it must hold a usable value beforehand.
    if (!HasHotCaptionButtons()) {
        return false;
    }
    brush = SubMenuBackBrush();
    return true;
}

int TuxBarPainter::SubMenuTextLineHeight(controls::TclCanvas* canvas) const { return CalcTextLineHeight(canvas); }

win::HBRUSH TuxBarPainter::SubMenuBackBrush() const { return win::GetSysColorBrush(win::COLOR_BTNFACE); }

// Application menus and edit-like items.

void TuxBarPainter::DrawAppMenuFrame(TuxBarSubMenuControl* menu, win::HDC dc, const win::RECT& rect) const
{
    DrawSubMenuFrame(menu, dc, rect);
}

void TuxBarPainter::DrawAppMenuButton(TuxBarSubMenuControl*, win::HDC, const win::RECT&, TuxBarElementState) const {}

void TuxBarPainter::FillAppMenuBackground(TuxBarSubMenuControl* menu, controls::TclCanvas* canvas,
                                          const win::RECT& rect, const win::RECT& excludedRect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    // The clip has to be saved before the area is excluded, so that the caller gets back the full
    // one when the method ends.
    const SavedCanvasClip clip(*canvas);
    canvas->ExcludeFromClip(excludedRect);
    FillSubMenuBackground(menu, canvas, rect, menu->BackgroundBrush(), gui::clNone);
}

void TuxBarPainter::AppMenuContentMargins(TuxBarMargins& margins) const { SetFour(margins, 0, 0, 0, 0); }

void TuxBarPainter::FillExtraPaneBackground(TuxBarExtraPaneControl*, controls::TclCanvas* canvas, const win::RECT& rect,
                                            win::HBRUSH brush, gui::TColor color) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    uxBarFillBackground(canvas->GetDCHandle(), rect, rect, nullptr, color, brush);
}

void TuxBarPainter::DrawExtraPaneSeparator(TuxBarExtraPaneControl*, controls::TclCanvas* canvas,
                                           TuxBarSeparatorLine line, win::HBRUSH brush, const win::RECT& rect) const
{
    // There is no bar to pass for an extra pane, so DrawBarSeparator must work with a null bar
    // control.
    DrawBarSeparator(nullptr, canvas->GetDCHandle(), line, brush, rect);
}

void TuxBarPainter::ApplyManagerLookAndFeel(TuxBarManager* manager, controls::TclLookAndFeel* lookAndFeel) const
{
    manager->ApplyStyleToLookAndFeel(lookAndFeel);
}

gui::TColor TuxBarPainter::EnabledEditBackColor() const { return gui::TColor(win::GetSysColor(win::COLOR_WINDOW)); }

gui::TColor TuxBarPainter::DisabledEditBackColor(TCustomuxBarControl* barControl) const
{
    win::LOGBRUSH brush{};
    // Reads the colour out of the bar's brush so that a disabled edit matches its bar. GetObject
    // returns 0 on failure, and the button face colour is then used, as it is without a bar.
    if (!barControl || !win::GetObject(barControl->BackgroundBrush(), sizeof(brush), &brush)) {
        return gui::clBtnFace;
    }
    return gui::TColor(brush.lbColor);
}

gui::TColor TuxBarPainter::EditBackColor(const TuxBarItemControlDrawParams& drawParams) const
{
    // A disabled edit ignores the item's style colour; only an enabled one looks at the style
    // first and the painter's default second.
    if (!drawParams.ShowEnabled) {
        return DisabledEditBackColor(BarOf(drawParams));
    }
    const gui::TColor style = drawParams.OwnerControl ? drawParams.OwnerControl->StyleColor() : gui::clDefault;
    return style != gui::clDefault ? style : EnabledEditBackColor();
}

gui::TColor TuxBarPainter::EnabledEditTextColor() const { return gui::clWindowText; }

gui::TColor TuxBarPainter::DisabledEditTextColor() const { return gui::clGrayText; }

gui::TColor TuxBarPainter::EditTextColor(TuxBarItemControl* editControl) const
{
    if (!editControl->IsEnabled()) {
        return DisabledEditTextColor();
    }
    const gui::TColor style = editControl->StyleTextColor();
    return style != gui::clDefault ? style : EnabledEditTextColor();
}

void TuxBarPainter::GetEditColors(TuxBarItemControl* editControl, gui::TColor& textColor,
                                  gui::TColor& backColor) const
{
    textColor = EditTextColor(editControl);
    // The text colour asks the control whether it is enabled, while the back colour reads
    // ShowEnabled from the draw parameters. These have to be up to date for the two colours to
    // match.
    backColor = EditBackColor(editControl->DrawParams());
}

void TuxBarPainter::EditFrameOffsets(ItemPaintKind, TuxBarMargins& offsets) const { SetFour(offsets, 2, 2, 2, 2); }

bool TuxBarPainter::EditCaptionSelected(const TuxBarItemControlDrawParams& drawParams) const
{
    const bool nonRecent = drawParams.OwnerControl && drawParams.OwnerControl->NonRecentItem();
    // On a toolbar an edit's caption is never treated as selected. In a menu a non-recent item
    // counts even when the selection is elsewhere.
    return DrawnOnSubMenu(drawParams) && (drawParams.ShowSelected || nonRecent);
}

bool TuxBarPainter::EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const
{
    return DrawnOnSubMenu(drawParams) && drawParams.OwnerControl && drawParams.OwnerControl->NonRecentItem();
}

int TuxBarPainter::EditCaptionMode(const TuxBarItemControlDrawParams&) const { return 0; }

int TuxBarPainter::EditCaptionLeftIndent(const TuxBarItemControlDrawParams& drawParams) const
{
    // An item without a glyph has an indent of its own, whatever bar it is on. With a glyph, only
    // menus add one.
    if (!(drawParams.ContentParts & icpGlyph)) {
        return EditCaptionIndentNoGlyph(drawParams);
    }
    return DrawnOnSubMenu(drawParams) ? EditCaptionIndentInMenu(drawParams) : 0;
}

void TuxBarPainter::MenuEditCaptionOffsets(const TuxBarItemControlDrawParams&, TuxBarMargins& offsets) const
{
    SetFour(offsets, 4, 0, 0, 0);
}

win::HBRUSH TuxBarPainter::EditCaptionBrush(TuxBarItemControl* itemControl) const
{
    return itemControl->ParentBarControl()->BackgroundBrush();
}

int TuxBarPainter::EditContentExtraIndent(TuxBarItemControl*) const { return 0; }

void TuxBarPainter::SetInPlaceEditRect(TuxBarItemControl* control, win::HWND editWindow,
                                       const win::RECT& textRect) const
{
    win::RECT rect = textRect;
    // The message expects coordinates of the edit window, so the rectangle moves to the origin
    // before the margins come off. With the default offsets {30, 4, 130, 24} becomes {0, 0, 100,
    // 20} and then {2, 2, 98, 18}.
    win::OffsetRect(&rect, -rect.left, -rect.top);
    DeflateByTextOffsets(control, rect);
    // This variant of the message does not redraw the edit. SendMessage returns only after it is
    // handled, so passing the address of a local is fine.
    win::SendMessage(editWindow, win::EM_SETRECTNP, 0, win::LPARAM(&rect));
}

void TuxBarPainter::SelectInPlaceEditText(TuxBarItemControl*, win::HWND editWindow, bool notify) const
{
    if (notify) {
        // The notification code travels in the high word of wParam, hence the shift by 16.
        win::SendMessage(editWindow, win::WM_COMMAND, win::WPARAM(win::EN_CHANGE) << 16, 0);
    }
    // The range 0 to -1 selects the whole text. It comes after the notification, so whatever that
    // does to the selection is overridden.
    win::SendMessage(editWindow, win::EM_SETSEL, 0, -1);
}

namespace {

// A colour combo control's part 4; empty for every other control.
win::RECT CustomColorButtonPart(const TuxBarItemControlDrawParams& drawParams)
{
    const TuxBarItemControl* control = drawParams.OwnerControl;
    return control && control->PartRects().size() > 4 ? control->PartRects()[4] : win::RECT{};
}

}  // namespace

bool TuxBarPainter::HasCustomColorButton(const TuxBarItemControlDrawParams& drawParams) const
{
    // The answer comes from the control's stored part rectangles, so it is meaningful only after
    // the layout has filled them.
    const win::RECT button = CustomColorButtonPart(drawParams);
    return !win::IsRectEmpty(&button);
}

void TuxBarPainter::AdjustColorComboDropRect(const TuxBarItemControlDrawParams& drawParams,
                                             win::RECT& rect) const
{
    if (!ColorBoxReplacesFrame() || !HasCustomColorButton(drawParams)) {
        return;
    }
    TuxBarMargins indents{};
    CustomColorButtonIndents(drawParams.PaintKind, indents);
    // Widens the drop area to take in the custom button. With a button ending at 120 and the
    // default indent of 1 the right edge becomes 121. Other combos return above with their
    // rectangle unchanged.
    rect.right = CustomColorButtonPart(drawParams).right + indents.right;
}

void TuxBarPainter::CustomColorButtonIndents(ItemPaintKind, TuxBarMargins& indents) const
{
    SetFour(indents, 1, 2, 1, 2);
}

// Drop-downs, date navigator, spin edits, progress bars.

void TuxBarPainter::CalcTreeViewNonClient(win::HWND, win::RECT& rect, bool resizable, TuxBarItem* item,
                                          int& corner) const
{
    // The full rectangle is kept because the corner is judged from the outer edges, not from the
    // area left after the one-pixel border comes off.
    const win::RECT dropDown = rect;
    win::InflateRect(&rect, -1, -1);
    corner = 0;
    // A list that is not resizable, or has no item, yields no link and so no control. It keeps the
    // plain border, and corner stays 0.
    TuxBarItemLink* link = resizable && item ? item->GetActiveLink() : nullptr;
    TuxBarItemControl* control = uxBarItemControlOfLink(link);
    if (!control || !control->ParentBarControl()) {
        return;
    }
    win::RECT owner{};
    control->ParentBarControl()->GetItemScreenRect(control, owner);
    corner = CornerOfDropDown(owner, dropDown);
    const int panel = DropDownGripPanelHeight();
    // Corners 0 and 1 take the grip panel from the top, the others from the bottom. With a panel
    // of 12, a rectangle whose outer bottom is 200 ends at 199 - 12 = 187. The clamps stop a very
    // low window from getting a negative client height.
    if (corner < 2) {
        rect.top = std::min(rect.bottom, rect.top + panel);
    } else {
        rect.bottom = std::max(rect.top, rect.bottom - panel);
    }
}

void TuxBarPainter::DrawTreeViewNonClient(win::HWND window, bool resizable, int corner, win::RECT& gripRect,
                                          win::RECT& closeRect, bool hot, bool pressed) const
{
    DrawDropDownNonClient(window, resizable, ddfClassic, DropDownCorner(corner), gripRect, closeRect, hot, pressed);
}

int TuxBarPainter::DropDownGripPanelHeight() const { return DropDownPanelHeight(); }

void TuxBarPainter::SpinButtonIndents(TuxBarMargins& indents) const { SetFour(indents, 1, 0, 1, 0); }

gui::TColor TuxBarPainter::ProgressFillColor() const { return gui::TColor(win::GetSysColor(win::COLOR_HIGHLIGHT)); }

// In-place sub-items, static items, separators, screen tips.

win::HBRUSH TuxBarPainter::InPlaceSubItemLineBrush() const { return win::GetSysColorBrush(win::COLOR_BTNSHADOW); }

int TuxBarPainter::InPlaceSubItemTextSize(const TuxBarItemControlDrawParams& drawParams) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    return bar ? bar->TextSize() : 0;
}

bool TuxBarPainter::InPlaceSubItemCaptionSelected(const TuxBarItemControlDrawParams& drawParams) const
{
    return drawParams.ShowSelected;
}

bool TuxBarPainter::InPlaceArrowNormalColor(const TuxBarItemControlDrawParams&) const { return true; }

bool TuxBarPainter::StaticUsesStyleBrush(const TuxBarItemControlDrawParams& drawParams) const
{
    return drawParams.OwnerControl && drawParams.OwnerControl->HasStyleBrush();
}

void TuxBarPainter::StaticBorderWidths(TCustomuxBarControl*, TuxBarStaticBorderStyle borderStyle,
                                       TuxBarMargins& widths) const
{
    int width = 0;
    // A single edge takes one pixel and a double one, etched or bump, takes two. Other styles have
    // no border, so the content may use the full rectangle.
    switch (borderStyle) {
    case sbsLowered:
    case sbsRaised:
        width = 1;
        break;
    case sbsEtched:
    case sbsBump:
        width = 2;
        break;
    default:
        break;
    }
    SetFour(widths, width, width, width, width);
}

void TuxBarPainter::SeparatorItemIndents(TuxBarMargins& indents) const { SetFour(indents, 6, 0, 0, 0); }

void TuxBarPainter::DrawSeparatorCaption(const TuxBarItemControlDrawParams& drawParams,
                                         const win::RECT& rect) const
{
    // A separator's caption is drawn by the static control routine, so changes to that routine
    // show up in separators as well.
    DrawStaticControl(drawParams, rect);
}

void TuxBarPainter::DrawScreenTipBackground(controls::TclCanvas*, const win::RECT&) const {}

void TuxBarPainter::DrawScreenTipFooterLine(controls::TclCanvas*, const win::RECT&) const {}

}  // namespace bars

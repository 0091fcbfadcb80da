// The composite drawing every painter keeps: how an item control, a toolbar's frame, a menu's frame and
// the edit-like items are put together from the painter's small operations. Each routine calls those
// operations virtually, so a style painter changes a look by overriding the small step alone.

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarPainterHelpers.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/drawing/uxBarImageOptions.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/clGeometry.h"
#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clRegion.h"
#include "controls/graphics/clTextFitting.h"
#include "controls/lookandfeel/clPainterDrawing.h"
#include "platform/rtl/StringList.h"
#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace bars {
using detail::BarOf;
using detail::BarCanvasTarget;
using detail::DrawPolylineIn;
using detail::FillWithColor;
using detail::HasArea;
using detail::ProgressFilledLength;
using detail::SavedClip;
using detail::SpinButtonPressed;
using detail::SpinPartOf;

namespace {

int WidthOf(const win::RECT& rect) { return rect.right - rect.left; }
int HeightOf(const win::RECT& rect) { return rect.bottom - rect.top; }

// GetSysColorBrush hands out a brush that the system owns, so nothing is created or deleted here.
// Rectangles without area are skipped, which lets callers build one-pixel strips by plain
// arithmetic without checking whether a small item has squeezed one of them to nothing.
void FillWithSysColor(win::HDC dc, const win::RECT& rect, int sysColor)
{
    if (HasArea(rect)) {
        win::FillRect(dc, &rect, win::GetSysColorBrush(sysColor));
    }
}

// The hand-drawn underline of a rotated caption's access key.
struct VerticalUnderline {
    // Stays false for horizontal captions and for rotated ones without a usable access key, and
    // DrawUnderline then does nothing.
    bool shown = false;
    win::RECT line{};
};

// Works on a copy of the line, because DrawCaptionText uses the same underline twice: once with
// shift 1 for the shadow and once with shift 0 for the text itself. The two shifts match the
// offsets of the text they belong to.
void DrawUnderline(win::HDC dc, const VerticalUnderline& underline, gui::TColor color, int shift)
{
    if (!underline.shown) {
        return;
    }
    win::RECT line = underline.line;
    win::OffsetRect(&line, shift, shift);
    FillWithColor(dc, line, color);
}

// An empty text measures as 0 by 0 without a measuring call. The access key code relies on this:
// when the key is the first letter, the text before it is empty and must add no distance.
win::SIZE TextExtent(win::HDC dc, std::string_view text)
{
    win::SIZE size{};
    if (!text.empty()) {
        controls::clGetTextExtentAnsi(dc, text, size);
    }
    return size;
}

}  // namespace

// Captions.

void TuxBarPainter::DrawCaptionText(TuxBarItemControl* itemControl, win::HDC dc, std::string_view text,
                                    const win::RECT& rect, int alignment, bool enabled, bool selected,
                                    bool vertical, bool clip, bool flat, unsigned format) const
{
    // Draws in this order: clipping and flags, position, then the shadow and the text with their
    // underlines. The alignment codes are 0 for the start, 1 for the centre and 2 for the end. A
    // horizontal caption leaves the placing to the text call, while a rotated one is placed here
    // by moving the rectangle, since the drawing flags know nothing of rotation.
    if (text.empty() || !HasArea(rect)) {
        return;
    }
    const BarCanvasTarget target(dc);
    unsigned flags = format | win::DT_NOCLIP;
    if (clip) {
        if (vertical) {
            // A rotated caption is clipped through the device context and keeps DT_NOCLIP, because
            // its text rectangle is moved below and no longer covers the space the caption may
            // use. A horizontal caption simply drops DT_NOCLIP and lets the text call cut at the
            // rectangle.
            win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
        } else {
            flags = format;
        }
    }
    std::string shown(text);
    win::RECT textRect = rect;
    VerticalUnderline underline;
    if (!vertical) {
        // The alignment code goes in unchanged, since 0, 1 and 2 are the values of DT_LEFT,
        // DT_CENTER and DT_RIGHT. DT_VCENTER takes effect only together with DT_SINGLELINE, which
        // has to come in through format.
        flags |= unsigned(alignment) | win::DT_VCENTER;
    } else {
        const int accelerator = uxBarAcceleratorPos(shown, true);
        // The extent is measured along the text, so for a rotated caption cx runs down the
        // rectangle and cy across it. In a rectangle 100 high, a text 60 long starts 20 down when
        // centred and 40 down when aligned to the end.
        const win::SIZE extent = TextExtent(dc, shown);
        int offset = 0;
        if (alignment == 1) {
            offset = (HeightOf(rect) - extent.cx) / 2;
        } else if (alignment == 2) {
            offset = HeightOf(rect) - extent.cx;
        }
        // The rotated line hangs to the left of its starting point, so the start is put half the
        // text height right of the middle. With a width of 20 and a text height of 14 the shift is
        // 17, and the line covers 3 to 17, which is centred.
        win::OffsetRect(&textRect, (WidthOf(rect) + extent.cy) / 2, offset);
        // The position counts from one: the key is the character at accelerator - 1 and the text
        // before it has accelerator - 1 characters. A value of zero or one past the end means no
        // underline. DT_NOPREFIX keeps the text call from handling prefixes itself, as the
        // underline is drawn by hand.
        if (accelerator > 0 && accelerator <= int(shown.size())) {
            flags |= win::DT_NOPREFIX;
            win::TEXTMETRIC metrics{};
            win::GetTextMetricsA(dc, &metrics);
            const std::string_view before = std::string_view(shown).substr(0, std::size_t(accelerator - 1));
            const std::string_view key = std::string_view(shown).substr(std::size_t(accelerator - 1), 1);
            // The first term is the left side of the centred text column. Adding the descent gives
            // the baseline, and the 2 puts the line just beyond it. For a rectangle from 0 to 20,
            // a text height of 14 and a descent of 3, x is 3 + 3 - 2 = 4.
            const int x = (rect.left + rect.right - extent.cy) / 2 + metrics.tmDescent - 2;
            const int y = textRect.top + TextExtent(dc, before).cx;
            underline.shown = true;
            underline.line = {x, y, x + 1, y + TextExtent(dc, key).cx};
        }
    }
    gui::TColor textColor = gui::clDefault;
    gui::TColor shadowColor = gui::clDefault;
    // Both colours start out equal, and equal colours mean no shadow. The painter asks for a
    // shadow by setting two different ones. The flat look needs the caller's wish and a painter
    // that draws flat.
    ItemTextColors(itemControl, enabled, textColor, shadowColor, selected, flat && DrawsFlat());
    win::SetBkMode(dc, win::TRANSPARENT);
    if (textColor != shadowColor) {
        win::RECT shadowRect = textRect;
        // The shadow lies one pixel right and down and has to be drawn before the text, which then
        // covers the part they share. In the other order the shadow would run across the letters.
        win::OffsetRect(&shadowRect, 1, 1);
        win::SetTextColor(dc, gui::ColorToRGB(shadowColor));
        controls::clDrawAnsiText(dc, shown, shadowRect, -1, flags);
        DrawUnderline(dc, underline, shadowColor, 1);
    }
    win::SetTextColor(dc, gui::ColorToRGB(textColor));
    controls::clDrawAnsiText(dc, shown, textRect, -1, flags);
    DrawUnderline(dc, underline, textColor, 0);
}

// Shared style rules.

int TuxBarPainter::FlatSubMenuCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const
{
    // The qualified call goes straight to the base version and past any override. A painter can
    // therefore return this value from its own SubMenuCaptionIndent without the two calling each
    // other for ever.
    return TuxBarPainter::SubMenuCaptionIndent(drawParams) + 6;
}

// The fill comes first, as it would wipe out the text, and uses the brush that is set in the
// canvas at the time, so the caller has to choose it beforehand. The text starts 2 pixels in from
// the left, and 2 pixels down as well when lowered.
void TuxBarPainter::DrawComboText(controls::TclCanvas* canvas, const win::RECT& rect, std::string_view text,
                                  bool lowered) const
{
    if (!canvas || !HasArea(rect)) {
        return;
    }
    canvas->Canvas()->FillRect(rect);
    canvas->Canvas()->TextOut(rect.left + 2, rect.top + (lowered ? 2 : 0), std::string(text));
}

namespace {

using Triangle = std::array<win::POINT, 3>;

void FillTriangle(win::HDC dc, const Triangle& points, gui::TColor color)
{
    uxBarFillPolygon(dc, points.data(), 2, color, color);
}

// The spin draw parameters' arrow size: taken for the height of the whole spin edit.
void SpinArrowOf(const TuxBarPainter& painter, const TuxBarItemControlDrawParams& drawParams, int& width,
                 int& height)
{
    // Without an owner the height is 0, for which the base SpinArrowSize gives an arrow of width
    // 0, and DrawSpinButtonArrow stops on that. SpinButtonWidth derives its room from the same
    // SpinArrowSize, so the button and the arrow grow together.
    const int itemHeight = drawParams.OwnerControl ? HeightOf(drawParams.OwnerControl->GetItemRect()) : 0;
    painter.SpinArrowSize(itemHeight, width, height);
}

// Gives null for a null control and for one that is not a toolbar, such as a sub-menu. Callers
// must allow for that: the background code then skips the bar's own colour, and the floating
// caption shows an empty text.
TuxBar* BarOfControl(TCustomuxBarControl* barControl)
{
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    return toolbar ? toolbar->Bar() : nullptr;
}

// Gives null when the parameters belong to another kind of item. The glyph code takes that as
// neither pressed nor down nor split, so static items can go through the same routines as buttons.
const TuxBarButtonLikeControlDrawParams* ButtonLike(const TuxBarItemControlDrawParams& drawParams)
{
    return dynamic_cast<const TuxBarButtonLikeControlDrawParams*>(&drawParams);
}

// A menu's description line below an item caption: shown by large menu items that have one.
bool ShowsDescription(const TuxBarItemControlDrawParams& drawParams)
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    return bar && bar->ItemLinks() && bar->ItemLinks()->EffectiveItemSize() == misLarge &&
           !drawParams.DescriptionText.empty();
}

// Floor division by 4, as the description's spacing needs for items lower than three lines.
int QuarterDown(int value) { return (value < 0 ? value - 3 : value) / 4; }

// Without an owner the result is an empty rectangle. CalcSpinButtonRect then yields a button
// without area, and AdjustSpinEditTextRight leaves the text rectangle as it was.
win::RECT ItemRectOf(const TuxBarItemControlDrawParams& drawParams)
{
    return drawParams.OwnerControl ? drawParams.OwnerControl->GetItemRect() : win::RECT{};
}

}  // namespace

// Colour combos.

int TuxBarPainter::CustomColorButtonExtent(ItemPaintKind paintKind, const win::RECT& rect) const
{
    // The height less 4 is rounded down to a multiple of 7, because DrawEllipsisDots divides the
    // width by 7 to get its dot size. A height of 22 gives 18 / 7 * 7 = 14, plus 4 makes 18. The
    // indents are taken off here and added again in CalcCustomColorButtonRect, so the strip as a
    // whole stays 18 wide whatever they are.
    TuxBarMargins indents{};
    CustomColorButtonIndents(paintKind, indents);
    return (HeightOf(rect) - 4) / 7 * 7 - indents.left - indents.right + 4;
}

void TuxBarPainter::CalcCustomColorButtonRect(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                              win::RECT& rect) const
{
    TuxBarMargins indents{};
    CustomColorButtonIndents(drawParams.PaintKind, indents);
    rect = bounds;
    rect.left = rect.right - CustomColorButtonExtent(drawParams.PaintKind, bounds) - indents.left - indents.right;
    const auto* colorCombo = dynamic_cast<const TuxBarColorComboControlDrawParams*>(&drawParams);
    // The button is left out when its strip would take half the item or more. A strip of 18 is
    // dropped in an item 35 wide, where half is 17, and kept in one 38 wide. The result is then an
    // empty rectangle at the right edge, which the drawing routines skip and which still marks
    // where the rest of the item ends.
    if (!HasArea(bounds) || WidthOf(rect) >= WidthOf(bounds) / 2 || !colorCombo
        || !colorCombo->ShowCustomColorButton) {
        rect.left = rect.right;
        return;
    }
    rect = controls::clRectInnerArea(rect, indents);
}

// An empty rectangle from CalcCustomColorButtonRect ends the call here, so a hidden button needs
// no check of its own. The dots come after the frame, which would otherwise paint over them.
void TuxBarPainter::DrawCustomColorButton(const TuxBarItemControlDrawParams& drawParams,
                                          const win::RECT& rect) const
{
    if (!HasArea(rect) || !drawParams.TargetCanvas) {
        return;
    }
    DrawEditButtonFrame(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), drawParams.ShowPressed,
                        drawParams.ShowSelected, drawParams.ShowEnabled, rect);
    DrawEllipsisDots(drawParams, rect);
}

void TuxBarPainter::DrawEllipsisDots(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    // Three dots with gaps of one dot between them take 5 units of the width, and the remaining 2
    // or more are shared by the sides. With a width of 18 the dot is 2, the row is 10, and the
    // first dot starts at (18 - 10) / 2 = 4, followed by 8 and 12. Widths below 7 give size 0 and
    // no dots.
    const int size = WidthOf(rect) / 7;
    if (!HasArea(rect) || size <= 0) {
        return;
    }
    win::RECT dot{rect.left, rect.bottom - size, rect.left + size, rect.bottom};
    win::OffsetRect(&dot, (WidthOf(rect) - 5 * size) / 2, -EllipsisDotsLift(size));
    // The shift for the pressed state is applied to the first dot before the loop. The others are
    // stepped from that one, so the row moves as a whole.
    OffsetPressedContent(drawParams.ShowPressed, dot);
    for (int i = 0; i < 3; ++i) {
        DrawEllipsisDot(drawParams, dot);
        win::OffsetRect(&dot, 2 * size, 0);
    }
}

void TuxBarPainter::DrawEllipsisDot(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    if (!HasArea(rect) || !drawParams.TargetCanvas) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    // Disabled dots have a drawing step of their own and leave before the system colours are
    // chosen.
    if (!drawParams.ShowEnabled) {
        DrawDisabledDot(drawParams.OwnerControl, dc, rect);
        return;
    }
    // In the white high contrast scheme a selected item takes the button face colour for its dots
    // in place of the button text colour.
    const bool faceColored = controls::uxWhiteHighContrastActive() && drawParams.ShowSelected;
    FillWithSysColor(dc, rect, faceColored ? win::COLOR_BTNFACE : win::COLOR_BTNTEXT);
}

void TuxBarPainter::DrawColorBoxFrame(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!HasArea(rect) || !bar || !drawParams.TargetCanvas) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    FrameItemBackground(drawParams.OwnerControl, dc, rect, bar->BackgroundBrush(), false);
    win::RECT inner = rect;
    // The second frame moves in by one pixel at the top and bottom but not at the sides, so its
    // left and right edges fall on those of the first frame and only the horizontal edges get a
    // second line.
    win::InflateRect(&inner, 0, -1);
    FrameItemBackground(drawParams.OwnerControl, dc, inner, bar->BackgroundBrush(), false);
}

// Spin edits.

void TuxBarPainter::SpinArrowSize(int height, int& width, int& arrowHeight) const
{
    // The arrow height is half of one button's height after 2 pixels are taken off, and the width
    // is one less than twice that, hence odd, so the tip can sit on a single middle pixel. A
    // height of 22 gives 4 rows and a width of 7. Below a height of 8 both come out as 0, and no
    // arrow is drawn.
    arrowHeight = std::max(0, (height / 2 - 2) / 2);
    width = std::max(0, 2 * arrowHeight - 1);
}

int TuxBarPainter::SpinButtonWidth(ItemPaintKind, const win::RECT& rect) const
{
    int width = 0;
    int height = 0;
    SpinArrowSize(HeightOf(rect), width, height);
    TuxBarMargins indents{};
    SpinButtonIndents(indents);
    // The room is the arrow's width, one arrow height on either side and 4 pixels more. For a
    // height of 22 that is 7 + 8 + 4 = 19. The indents are subtracted here because
    // CalcSpinButtonRect adds them back when it cuts the strip from the item.
    return width + 2 * height - indents.left - indents.right + 4;
}

void TuxBarPainter::CalcSpinButtonRect(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                       win::RECT& rect, TuxBarSpinButton button) const
{
    TuxBarMargins indents{};
    SpinButtonIndents(indents);
    rect = bounds;
    rect.left = rect.right - SpinButtonWidth(drawParams.PaintKind, bounds) - indents.left - indents.right;
    // Same rule as for the custom colour button: a strip that would take half the item or more
    // gives way, and the empty result at the right edge tells the drawing and the text layout that
    // there is no button.
    if (!HasArea(bounds) || WidthOf(rect) >= WidthOf(bounds) / 2) {
        rect.left = rect.right;
        return;
    }
    rect = controls::clRectInnerArea(rect, indents);
    // Both buttons are cut at the same row, so they meet without a gap or an overlap. With a strip
    // from 0 to 21 the middle is 10, and the lower button gets the extra row. A value other than
    // sbUp yields the lower half.
    const int middle = (rect.top + rect.bottom) / 2;
    if (button == sbUp) {
        rect.bottom = middle;
    } else {
        rect.top = middle;
    }
}

TuxBarSpinButtonState TuxBarPainter::SpinButtonState(const TuxBarItemControlDrawParams& drawParams,
                                                     TuxBarSpinButton button) const
{
    // The order of the tests sets the priority. Disabled wins over pressed, and pressed wins over
    // hot, so a button held down under the mouse is reported as pressed.
    if (!drawParams.ShowEnabled) {
        return spsDisabled;
    }
    if (SpinButtonPressed(drawParams, button)) {
        return spsPressed;
    }
    return drawParams.HotPart == SpinPartOf(button) ? spsHot : spsNormal;
}

void TuxBarPainter::SpinArrowPosition(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                      win::POINT& point, TuxBarSpinButton button) const
{
    int width = 0;
    int height = 0;
    SpinArrowOf(*this, drawParams, width, height);
    point.x = rect.left + height;
    // The point is the left end of the arrow's base, as DrawSpinButtonArrow expects. The up arrow
    // has its base in its lowest row, hence the extra height - 1. In a button from 0 to 11 with an
    // arrow 4 high, the down arrow starts at row 3 and runs to 6, and the up arrow starts at row 6
    // and runs up to 3.
    point.y = (rect.top + rect.bottom - height) / 2 + (button == sbUp ? height - 1 : 0);
}

void TuxBarPainter::DrawSpinButtonArrow(const TuxBarItemControlDrawParams& drawParams, win::POINT point,
                                        TuxBarSpinButton button) const
{
    int width = 0;
    int height = 0;
    SpinArrowOf(*this, drawParams, width, height);
    if (width <= 0 || !drawParams.TargetCanvas) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    // The tip lies half the width away from the base, upwards for the up button. With the base
    // size rule a width of 7 puts it 3 rows off, which makes the 4 rows that SpinArrowSize
    // counted. A painter that changes the size should keep the two in step.
    const int apex = button == sbUp ? -(width / 2) : width / 2;
    auto triangle = [&](int x, int y) {
        return Triangle{{{x, y}, {x + width - 1, y}, {x + width / 2, y + apex}}};
    };
    // The disabled look is an embossed arrow: a highlight copy one pixel right and down, then the
    // shadow-coloured arrow over it. The order matters, as the second triangle covers most of the
    // first.
    if (!drawParams.ShowEnabled) {
        FillTriangle(dc, triangle(point.x + 1, point.y + 1), gui::clBtnHighlight);
        FillTriangle(dc, triangle(point.x, point.y), gui::clBtnShadow);
        return;
    }
    FillTriangle(dc, triangle(point.x, point.y), gui::clBtnText);
}

void TuxBarPainter::DrawSpinButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                   TuxBarSpinButton button) const
{
    if (!HasArea(rect) || !drawParams.TargetCanvas) {
        return;
    }
    // Pressed is asked for this one button, so holding one of the pair leaves the other raised.
    // The selected and enabled states come from the item and are shared by both.
    const bool pressed = SpinButtonPressed(drawParams, button);
    DrawEditButtonFrame(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), pressed,
                        drawParams.ShowSelected, drawParams.ShowEnabled, rect);
    win::POINT point{};
    SpinArrowPosition(drawParams, rect, point, button);
    // The arrow follows the pressed frame by one pixel right and down. The shift is made after
    // SpinArrowPosition, so an override of that step does not have to deal with the pressed state.
    if (pressed) {
        ++point.x;
        ++point.y;
    }
    DrawSpinButtonArrow(drawParams, point, button);
}

void TuxBarPainter::AdjustSpinEditTextRight(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    // The button's place is worked out from the item's full rectangle and not from the text
    // rectangle passed in, so it agrees with where the button is drawn. The text ends where the
    // button strip begins, left indent included. Without a button the right side is left alone.
    win::RECT up{};
    CalcSpinButtonRect(drawParams, ItemRectOf(drawParams), up, sbUp);
    if (!HasArea(up)) {
        return;
    }
    TuxBarMargins indents{};
    SpinButtonIndents(indents);
    rect.right = up.left - indents.left;
}

void TuxBarPainter::FillSpinButtonsBack(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!HasArea(rect) || !bar || !drawParams.TargetCanvas) {
        return;
    }
    FillItemBackground(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), rect, bar->BackgroundBrush(),
                       false);
}

// Progress bars.

void TuxBarPainter::DrawProgressBar(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                    gui::TColor color) const
{
    // Paints the background, turns the position into a filled length along the bar's direction,
    // and fills that part in one piece or in blocks. Parameters of another kind are ignored.
    const auto* progress = dynamic_cast<const TuxBarProgressControlDrawParams*>(&drawParams);
    if (!progress || !HasArea(bounds) || !drawParams.TargetCanvas) {
        return;
    }
    win::RECT rect = bounds;
    // This step takes the rectangle by reference, so a painter can draw a border in it and shrink
    // it. The measurements below must therefore be made after the call. The base version leaves
    // the rectangle unchanged.
    FillProgressBackground(drawParams, rect);
    const bool vertical = drawParams.PaintKind == ipkVerticalToolbar;
    const int start = vertical ? rect.top : rect.left;
    const int length = vertical ? HeightOf(rect) : WidthOf(rect);
    const int thickness = vertical ? WidthOf(rect) : HeightOf(rect);
    const int end = start + ProgressFilledLength(length, progress->Position, progress->Min, progress->Max);
    // At the start of the range there is no filled part, and the background already painted is the
    // whole picture.
    if (end == start) {
        return;
    }
    // Turns a stretch along the bar into a rectangle over its full thickness, which lets the code
    // below treat both directions alike. A vertical bar fills from the top down.
    auto part = [&](int from, int to) {
        return vertical ? win::RECT{rect.left, from, rect.right, to} : win::RECT{from, rect.top, to, rect.bottom};
    };
    if (progress->Smooth) {
        FillProgressBlock(drawParams, part(start, end), color);
        return;
    }
    // A block is two thirds as long as the bar is thick, with a gap of 2 pixels after it. For a
    // thickness of 18 the block is 12 and the step 14, so a filled length of 30 gives 0 to 12, 14
    // to 26 and a last block cut to 28 to 30. The minimum of 1 keeps blocks visible.
    const int block = std::max(1, win::MulDiv(thickness, 2, 3));
    for (int from = start; from < end; from += block + 2) {
        FillProgressSolid(drawParams, part(from, std::min(from + block, end)), color);
    }
}

void TuxBarPainter::FillProgressBackground(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!HasArea(rect) || !bar || !drawParams.TargetCanvas) {
        return;
    }
    FillItemBackground(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), rect, bar->BackgroundBrush(),
                       false);
}

void TuxBarPainter::FillProgressBlock(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                      gui::TColor color) const
{
    if (drawParams.TargetCanvas) {
        FillWithColor(drawParams.TargetCanvas->GetDCHandle(), rect, color);
    }
}

// Blocks of a segmented bar come through here and a smooth bar goes straight to FillProgressBlock.
// Both look the same by default, but a painter can change one step without the other.
void TuxBarPainter::FillProgressSolid(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                      gui::TColor color) const
{
    FillProgressBlock(drawParams, rect, color);
}

// Date navigator.

void TuxBarPainter::DrawDateNavigatorButton(TuxBarItem*, win::HDC dc, bool pressed, std::string_view text,
                                            const win::RECT& rect) const
{
    if (!HasArea(rect)) {
        return;
    }
    // The pressed look is left to the system's push button frame, while the raised look is built
    // from strips in two rings: text and face colours outside, shadow and highlight inside. The
    // frame call wants a rectangle it may write to, hence the copy.
    if (pressed) {
        win::RECT frame = rect;
        win::DrawFrameControl(dc, &frame, win::DFC_BUTTON, win::DFCS_BUTTONPUSH | win::DFCS_PUSHED);
    } else {
        const int l = rect.left;
        const int t = rect.top;
        const int r = rect.right;
        const int b = rect.bottom;
        // The strips are cut short at the corners so that they do not paint over each other. Going
        // by the limits, the dark bottom row owns both lower corners and the dark right column
        // owns the upper right one, which leaves the upper left corner to the light top row.
        FillWithSysColor(dc, {l, b - 1, r, b}, win::COLOR_BTNTEXT);
        FillWithSysColor(dc, {r - 1, t, r, b - 1}, win::COLOR_BTNTEXT);
        FillWithSysColor(dc, {l, t, r - 1, t + 1}, win::COLOR_BTNFACE);
        FillWithSysColor(dc, {l, t + 1, l + 1, b - 1}, win::COLOR_BTNFACE);
        FillWithSysColor(dc, {l + 1, b - 2, r - 1, b - 1}, win::COLOR_BTNSHADOW);
        FillWithSysColor(dc, {r - 2, t + 1, r - 1, b - 2}, win::COLOR_BTNSHADOW);
        FillWithSysColor(dc, {l + 1, t + 1, r - 2, t + 2}, win::COLOR_BTNHIGHLIGHT);
        FillWithSysColor(dc, {l + 1, t + 2, l + 2, b - 2}, win::COLOR_BTNHIGHLIGHT);
        // Must follow the shadow column, whose top pixel this replaces. The pixel where the
        // highlight row meets the shadow column belongs to neither and takes the face colour.
        FillWithSysColor(dc, {r - 2, t + 1, r - 1, t + 2}, win::COLOR_BTNFACE);
    }
    win::RECT face = rect;
    // Two pixels are the width of the two edge rings, so the caption's background does not touch
    // them. The last argument of the call below moves the caption by one pixel while the button is
    // pressed.
    win::InflateRect(&face, -2, -2);
    DrawCenteredButtonCaption(dc, face, true, text, pressed ? 1 : 0);
}

// Toolbars.

void TuxBarPainter::CalcBarNonClientBorders(TuxBar* bar, TuxBarDockingStyle dockingStyle, win::RECT& borders,
                                            bool withSizeGrip) const
{
    // The result is four thicknesses held in a rectangle, not a position. Three cases follow: a
    // floating bar, a docked bar with a border, and a status bar without one. Any other bar, and a
    // null one, keeps zero borders.
    borders = {};
    if (!bar) {
        return;
    }
    if (dockingStyle == dsNone) {
        const int width = FloatingBorderWidth();
        const int height = FloatingBorderHeight();
        borders = {width, height, width, height};
        // A popup bar, such as the one hanging from a toolbar's mark, is framed without a caption.
        TuxBarControl* control = bar->GetBarControl();
        // A floating bar that has no control yet is measured as if it had a caption. The caption
        // area is added to the top on top of the plain border, not in place of it.
        if (!control || control->HasCaption()) {
            borders.left += FloatingExtraSideMargin();
            borders.right += FloatingExtraSideMargin();
            borders.top += FloatingCaptionAreaHeight() + FloatingExtraTopMargin();
            borders.bottom += FloatingExtraBottomMargin();
        }
        return;
    }
    if (bar->BorderStyle() == bbsSingle) {
        // The offsets must be set before the grip is added, as this call fills the borders and the
        // grip only increases one of them. The grip is at the left of a bar docked at the top or
        // bottom, and at the top of one docked at a side.
        DockedBarBorderOffsets(bar, dockingStyle, borders);
        // A docked toolbar with a border is dragged by the grip at its start.
        const int grip = GripAreaSize(bar->Control());
        if (dockingStyle == dsTop || dockingStyle == dsBottom) {
            borders.left += grip;
        } else {
            borders.top += grip;
        }
        return;
    }
    if (!bar->IsStatusBar()) {
        return;
    }
    TuxBarMargins margins{};
    SizeGripMargins(margins);
    // The strip above a status bar is the same height that FillSizeGripStrip paints, and the
    // margins are the ones DrawBarSizeGripArea places the grip by. A change to one of the three
    // has to be followed in the others. Room for the grip itself is reserved at the right, and
    // only on request.
    borders = {margins.left, SizeGripStripHeight() + margins.top, margins.right, margins.bottom};
    if (withSizeGrip) {
        win::SIZE grip{};
        SizeGripSize(bar->Control(), grip);
        borders.right += grip.cx;
    }
}

void TuxBarPainter::FillBarControlBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                             const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const
{
    if (!barControl || !HasArea(rect)) {
        return;
    }
    // The sources are tried in a fixed order and the first that applies ends the call: the
    // control's own bitmap, the status bar look, the bar's colour, then the painter's docked or
    // floating background.
    gui::TBitmap* bitmap = barControl->GetBackgroundBitmap();
    if (bitmap && !bitmap->Empty()) {
        uxBarFillBackground(dc, rect, originRect, bitmap->Handle(), color, brush);
        return;
    }
    gui::TBitmap* managerBitmap = barControl->GetBarManager()->Backgrounds()->Bar();
    // A status bar takes the painter's special background only while the manager has no bar
    // bitmap. This test comes before the bar's colour, so that colour is reached by a status bar
    // only when a manager bitmap exists. The painter is given the control's full size besides the
    // part to paint, as a pattern may have to span the whole bar.
    if (barControl->IsStatusBar() && (!managerBitmap || managerBitmap->Empty())) {
        FillBarBitmapBackground(barControl, dc, rect, originRect, {0, 0, barControl->Width(), barControl->Height()},
                                brush, color);
        return;
    }
    TuxBar* bar = BarOfControl(barControl);
    // clDefault stands for no colour chosen, which leaves the decision to the docked and floating
    // backgrounds below.
    if (bar && bar->Color() != gui::clDefault) {
        FillWithColor(dc, rect, bar->Color());
        return;
    }
    if (barControl->DockingStyle() != dsNone) {
        FillDockedBarBackground(barControl, dc, rect, originRect, brush, color);
    } else {
        FillBarBackground(barControl, dc, rect, originRect, brush, color);
    }
}

void TuxBarPainter::FillSeparatorBackground(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                            const win::RECT& rect) const
{
    // Going through the control keeps a bitmap or pattern continuous under the separator. The bare
    // brush serves separators drawn without a control.
    if (barControl) {
        barControl->FillBackground(dc, rect, false, gui::clNone, brush);
    } else {
        win::FillRect(dc, &rect, brush);
    }
}

void TuxBarPainter::DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, TuxBarSeparatorLine line,
                                     win::HBRUSH brush, const win::RECT& rect) const
{
    if (!HasArea(rect)) {
        return;
    }
    // The rectangle is split into a strip, the etched line and a second strip. With a width of 6
    // and an offset of 2 these are 0 to 2, 2 to 4 and 4 to 6. The limits keep the strips inside
    // the rectangle and apart: at a width of 3 the second strip shrinks to 2 to 3, and no room is
    // left for the line.
    const int offset = SeparatorLineOffset();
    win::RECT first = rect;
    win::RECT last = rect;
    win::RECT etched = rect;
    if (line == slVertical) {
        first.right = std::min(rect.right, rect.left + offset);
        last.left = std::max(first.right, rect.right - offset);
        etched = {first.right, rect.top, last.left, rect.bottom};
    } else {
        first.bottom = std::min(rect.bottom, rect.top + offset);
        last.top = std::max(first.bottom, rect.bottom - offset);
        etched = {rect.left, first.bottom, rect.right, last.top};
    }
    for (const win::RECT& strip : {first, last}) {
        if (!HasArea(strip)) {
            continue;
        }
        if (barControl) {
            barControl->FillBackground(dc, strip, false, gui::clNone, brush);
        } else if (brush) {
            win::FillRect(dc, &strip, brush);
        }
    }
    if (HasArea(etched)) {
        // One side of the etched edge is enough to give the two-tone line, so the upright
        // separator asks for the left side alone and the level one for the top.
        win::DrawEdge(dc, &etched, win::EDGE_ETCHED, line == slVertical ? win::BF_LEFT : win::BF_TOP);
    }
}

void TuxBarPainter::DrawFloatingCaptionButtonBack(TCustomuxBarControl* barControl, win::HDC dc,
                                                  TuxBarElementState state, const win::RECT& rect) const
{
    if (!barControl || !HasArea(rect)) {
        return;
    }
    // In the normal state the button is filled with the caption's colour, which follows whether
    // the main form is active, and so blends into the caption. The other states get a highlight
    // frame with a fill inside it, where anything but hot counts as down.
    if (state == esNormal) {
        FillWithColor(dc, rect, FloatingCaptionBackColor(barControl, barControl->GetBarManager()->MainFormActive()));
        return;
    }
    FrameHighlightRect(dc, rect);
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    if (HasArea(inside)) {
        win::FillRect(dc, &inside,
                      state == esHot ? barControl->SelectedButtonBrush() : barControl->DownButtonBrush());
    }
}

void TuxBarPainter::DrawFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                        const win::RECT&, const win::RECT& captionRect) const
{
    if (!barControl || !HasArea(captionRect)) {
        return;
    }
    // This row lies just below the caption rectangle, so the caller has to leave one pixel free
    // there. Without a brush it is left out.
    const win::RECT underline{captionRect.left, captionRect.bottom, captionRect.right, captionRect.bottom + 1};
    if (brush) {
        win::FillRect(dc, &underline, brush);
    }
    // There are two ways to get the caption's background. A painter that fills first does so
    // before the button and text, and the text is then drawn transparent. Otherwise the text call
    // fills its own rectangle with the back colour. The flag decides the fill, the background mode
    // and the text options, which must agree.
    const bool filledFirst = FillsFloatingCaptionFirst();
    if (filledFirst) {
        FillFloatingCaption(barControl, dc, brush, captionRect);
    }
    win::RECT textRect = captionRect;
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    if (toolbar && toolbar->ShowsCloseButton()) {
        // The text rectangle is narrowed before the text is drawn. When the text call fills its
        // background, it would otherwise cover the close button, which is painted first.
        textRect.right -= FloatingCaptionHeight();
        const win::RECT close{textRect.right, captionRect.top, captionRect.right, captionRect.bottom};
        DrawFloatingCloseButton(barControl, dc, close, esNormal);
    }
    int textLeft = textRect.left + 2;
    const bool markShown = barControl->IsMarkVisible();
    if (markShown) {
        AdjustFloatingCaptionText(barControl, textLeft, textRect);
    }
    TuxBarManager* manager = barControl->GetBarManager();
    TuxBar* bar = BarOfControl(barControl);
    const std::string caption = bar ? bar->Caption() : std::string();
    // The font is made for this call. The previous one is kept so that it can be selected again
    // before the new one is deleted, because a font must not be deleted while a device context
    // holds it. An early return added below would have to go through that clean-up too.
    const win::HFONT font = uxBarCreateSmallCaptionFont(barControl->Font(), manager->UseSystemFont());
    const win::HGDIOBJ previousFont = win::SelectObject(dc, font);
    const win::COLORREF previousText =
        win::SetTextColor(dc, gui::ColorToRGB(FloatingCaptionTextColor(barControl)));
    const win::COLORREF previousBack =
        win::SetBkColor(dc, gui::ColorToRGB(FloatingCaptionBackColor(barControl, manager->MainFormActive())));
    const int previousMode = win::SetBkMode(dc, filledFirst ? win::TRANSPARENT : win::OPAQUE);
    // The height is taken from a sample with a tall letter and a descender, not from the caption.
    // Captions therefore sit on the same line whatever letters they have, and an empty caption can
    // be measured too.
    const int textHeight = TextExtent(dc, "Wg").cy;
    const unsigned options = filledFirst ? win::ETO_CLIPPED : win::ETO_OPAQUE | win::ETO_CLIPPED;
    controls::clExtTextOutAnsi(dc, caption, {textLeft, (textRect.top + textRect.bottom - textHeight) / 2}, -1,
                               options, &textRect);
    win::SetBkMode(dc, previousMode);
    win::SetBkColor(dc, previousBack);
    win::SetTextColor(dc, previousText);
    uxBarSelectBackAndDelete(dc, previousFont);
    // The mark is drawn last, after the text call may have filled the area around it, and after
    // the font and colours of the device context are back to what they were.
    if (markShown) {
        win::RECT mark{};
        CalcBarMarkRect(barControl, mark);
        DrawFloatingCaptionMark(barControl, dc, mark);
    }
}

// The toolbar's mark and size grip.

void TuxBarPainter::DrawMarkDropArrow(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    if (!barControl || !HasArea(rect)) {
        return;
    }
    // The arrow is 7 pixels wide and 4 high, which is where the 7 and the 4 taken off come from.
    // Its points below span x to x + 6 and y to y + 3.
    const int x = (rect.left + rect.right - 7) / 2;
    const int sum = rect.top + rect.bottom - 4;
    // Rounds the half upwards for either sign. A rectangle from 0 to 11 gives a sum of 7 and y =
    // 4. For a negative sum C++ division already cuts towards zero, which is upwards, so adding 1
    // there would go too far.
    const int y = sum >= 0 ? (sum + 1) / 2 : sum / 2;
    FillTriangle(dc, Triangle{{{x, y}, {x + 6, y}, {x + 3, y + 3}}},
                 MarkGlyphColor(barControl, TuxBarElementState(barControl->GetMarkState())));
}

// The quick-customise triangle belongs to painters that offer quick customising; the chevrons of hidden
// items show with every painter, since they are the only sign that the toolbar lost items.
void TuxBarPainter::DrawMarkGlyphs(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    if (!barControl || !HasArea(rect)) {
        return;
    }
    // On a compact bar the two glyphs move one pixel away from each other: the triangle goes down
    // by one, and the chevrons go up from 4 to 3.
    const bool compact = IsCompactBar(barControl, rect);
    if (SupportsQuickCustomizing()) {
        const gui::TColor color = gui::TColor(win::GetSysColor(MarkElementSysColor(barControl)));
        if (!barControl->IsVertical()) {
            const int x = rect.left + 3;
            const int y = rect.bottom - 7 + (compact ? 1 : 0);
            FillTriangle(dc, Triangle{{{x, y}, {x + 4, y}, {x + 2, y + 2}}}, color);
        } else {
            // On a vertical bar the mark lies across the end, so the triangle is turned to point
            // left and sits at the left of the rectangle, where the horizontal bar has it at the
            // bottom.
            const int x = rect.left + 5;
            const int y = rect.top + 3;
            FillTriangle(dc, Triangle{{{x, y}, {x, y + 4}, {x - 2, y + 2}}}, color);
        }
    }
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    if (!toolbar || !toolbar->ItemsHidden()) {
        return;
    }
    // Two offsets 4 pixels apart give a pair of chevrons, placed next to each other on a
    // horizontal bar and one below the other on a vertical one.
    for (const int offset : {2, 6}) {
        if (!barControl->IsVertical()) {
            DrawMarkChevrons(barControl, dc, rect.left + offset, 4 - (compact ? 1 : 0));
        } else {
            DrawMarkChevrons(barControl, dc, rect.left, rect.top + offset);
        }
    }
}

void TuxBarPainter::DrawMarkChevrons(TCustomuxBarControl* barControl, win::HDC dc, int x, int y) const
{
    if (!barControl) {
        return;
    }
    const win::COLORREF color = win::GetSysColor(win::COLOR_BTNTEXT);
    if (!barControl->IsVertical()) {
        // GDI leaves out the end point of a polyline, so the end is given one step too far: the
        // points reach y + 5 to draw down to y + 4, with the tip in the middle at y + 2. The
        // second line, one pixel along, makes the stroke two pixels thick.
        DrawPolylineIn(dc, {{x, y}, {x + 2, y + 2}, {x - 1, y + 5}}, color);
        DrawPolylineIn(dc, {{x + 1, y}, {x + 3, y + 2}, {x, y + 5}}, color);
        return;
    }
    // Here x is not used. The chevrons of a vertical bar are measured back from the right side of
    // the client area and point downwards.
    const int width = WidthOf(barControl->ClientRect());
    DrawPolylineIn(dc, {{width - 8, y}, {width - 6, y + 2}, {width - 3, y - 1}}, color);
    DrawPolylineIn(dc, {{width - 8, y + 1}, {width - 6, y + 3}, {width - 3, y}}, color);
}

void TuxBarPainter::DrawBarSizeGripArea(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                        const win::RECT& rect) const
{
    if (!barControl || !HasArea(rect)) {
        return;
    }
    TuxBarMargins margins{};
    SizeGripMargins(margins);
    win::RECT area = rect;
    area = controls::clRectInnerArea(area, margins);
    win::SIZE size{};
    SizeGripSize(barControl, size);
    // The grip stands in the lower right corner of what the margins leave. Its background is
    // painted anew before the grip, so that a repaint does not draw over the old picture.
    const win::RECT grip{area.right - size.cx, area.bottom - size.cy, area.right, area.bottom};
    if (!HasArea(grip)) {
        return;
    }
    barControl->FillBackground(dc, grip, false, gui::clNone, brush);
    PaintSizeGrip(barControl, dc, brush, grip);
}

void TuxBarPainter::FillSizeGripStrip(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                      const win::RECT& rect) const
{
    const win::RECT strip{rect.left, rect.top, rect.right, std::min(rect.bottom, rect.top + SizeGripStripHeight())};
    if (!barControl || !HasArea(strip)) {
        return;
    }
    barControl->FillBackground(dc, strip, false, gui::clNone, brush);
}

// Sub-menu frames and separators.

void TuxBarPainter::DrawSubMenuFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const
{
    if (!HasArea(rect)) {
        return;
    }
    // The left strip stops one pixel above the bottom and the top strip one pixel before the right
    // side. Those end pixels belong to the raised edge drawn next along the right and bottom.
    FillWithSysColor(dc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, win::COLOR_BTNFACE);
    FillWithSysColor(dc, {rect.left + 1, rect.top, rect.right - 1, rect.top + 1}, win::COLOR_BTNFACE);
    win::RECT edge = rect;
    win::DrawEdge(dc, &edge, win::BDR_RAISEDOUTER, win::BF_RIGHT | win::BF_BOTTOM);
    if (!subMenu || !subMenu->IsDetachable()) {
        return;
    }
    // The detach caption sits in a raised box of its own at the top of the frame.
    win::RECT box = rect;
    win::InflateRect(&box, -1, -1);
    win::DrawEdge(dc, &box, win::BDR_RAISEDINNER, win::BF_LEFT | win::BF_TOP | win::BF_RIGHT);
    win::InflateRect(&box, -1, -1);
    // The box has the detach caption's height less one and is open at the bottom, where no edge is
    // drawn. DrawSubMenuInnerFrame moves its top up by 2 for a detachable menu, so the two have to
    // be changed together.
    box.bottom = box.top + DetachCaptionHeight(subMenu) - 1;
    if (HasArea(box)) {
        win::FrameRect(dc, &box, win::GetSysColorBrush(win::COLOR_BTNFACE));
    }
    win::RECT caption{};
    subMenu->GetDetachCaptionRect(caption);
    DrawDetachCaption(subMenu, dc, caption);
}

void TuxBarPainter::DrawSubMenuInnerFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, win::HBRUSH brush,
                                          const win::RECT& rect) const
{
    if (!HasArea(rect)) {
        return;
    }
    // Under a detach caption the inner frame reaches up to meet the caption's box.
    win::RECT frame = rect;
    if (subMenu && subMenu->IsDetachable()) {
        frame.top -= 2;
    }
    win::RECT edge = frame;
    win::DrawEdge(dc, &edge, win::BDR_RAISEDINNER, win::BF_RECT);
    win::RECT inside = frame;
    win::InflateRect(&inside, -1, -1);
    // The raised edge takes the outer pixel and this frame the next one inside it, in the caller's
    // brush. Without a brush the inner line is left as it is.
    if (brush && HasArea(inside)) {
        win::FrameRect(dc, &inside, brush);
    }
}

void TuxBarPainter::DrawDetachCaption(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const
{
    const bool hot = subMenu && subMenu->DetachCaptionSelected();
    FillWithSysColor(dc, rect, hot ? win::COLOR_ACTIVECAPTION : win::COLOR_INACTIVECAPTION);
}

void TuxBarPainter::DrawSubMenuGroupSeparator(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                                              const win::RECT& rect, controls::TclCanvas* canvas) const
{
    if (!subMenu || !itemControl || !canvas || !HasArea(rect)) {
        return;
    }
    const bool nonRecent = itemControl->NonRecentItem();
    // Gives three looks. An ordinary separator gets the menu's brush with the last flag false. The
    // one that starts a run of non-recent items gets the default bar brush, again with false.
    // Later ones within the run get the menu's brush with the flag true.
    const bool firstOfRun = nonRecent && itemControl->StartsNonRecentRun();
    const win::HBRUSH brush = firstOfRun ? DefaultBarBrush(subMenu->GetBarManager()) : subMenu->BackgroundBrush();
    FillItemBackground(itemControl, canvas->GetDCHandle(), rect, brush, nonRecent && !firstOfRun);
    win::RECT line = rect;
    win::InflateRect(&line, -SubMenuSeparatorIndent(), -4);
    DrawEtchedSeparatorLine(canvas, line);
}

// Glyphs.

void TuxBarPainter::PlaceAndDrawGlyph(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& rect) const
{
    if (!itemControl || !HasArea(rect)) {
        return;
    }
    // The same rectangle serves as glyph and as frame, so the frame is as tight as the glyph.
    // DrawButtonControl calls the two steps itself when it needs a wider frame.
    const win::RECT glyph = PlaceGlyph(itemControl, rect);
    DrawGlyphWithFrame(itemControl, dc, glyph, glyph);
}

// Works out the glyph's rectangle in steps: the box it may use, its size, its place in the box,
// and the shifts for the pressed and down states. It also stores the result in the control's view
// information, so it is not free of side effects and should be called with the rectangle that is
// really drawn.
win::RECT TuxBarPainter::PlaceGlyph(TuxBarItemControl* itemControl, const win::RECT& rect) const
{
    const TuxBarItemControlDrawParams& params = itemControl->DrawParams();
    const TuxBarButtonLikeControlDrawParams* button = ButtonLike(params);
    const bool onMenu = params.PaintKind == ipkMenu;
    win::SIZE size = itemControl->CalcGlyphSize(params.SizeClass);
    win::RECT glyph{};
    if (params.SizeClass == ivsLarge && !onMenu && button) {
        CalcLargeGlyphRect(*button, rect, size, glyph);
    } else {
        win::RECT box = rect;
        // On a toolbar the glyph is centred in the space at the start of the item that
        // ToolbarGlyphExtent reserves, not in the whole item. CalcCaptionRectBesideGlyph moves the
        // caption by the same extent, which keeps the two from overlapping.
        if (!onMenu) {
            if (params.PaintKind == ipkVerticalToolbar) {
                box.bottom = std::min(box.bottom, box.top + params.ToolbarGlyphExtent.cy);
            } else {
                box.right = std::min(box.right, box.left + params.ToolbarGlyphExtent.cx);
            }
        }
        TCustomuxBarControl* bar = itemControl->ParentBarControl();
        if (onMenu && bar && bar->ItemLinks() && bar->ItemLinks()->EffectiveItemSize() == misLarge) {
            size.cx = int(std::lround(size.cx * bar->Ratio()));
            size.cy = int(std::lround(size.cy * bar->Ratio()));
            // Centring divides the free space by two, so an odd remainder leaves the glyph off
            // centre. When both directions are odd, one pixel is taken off both sides: in a box of
            // 25 a glyph of 24 becomes 23, with 1 pixel free on either side. If only one is odd
            // the size stays, which keeps a square glyph square.
            if ((WidthOf(box) - size.cx) % 2 != 0 && (HeightOf(box) - size.cy) % 2 != 0) {
                --size.cx;
                --size.cy;
            }
        }
        // Large icons are wanted but there are no large images for the item, so the small one is
        // shown at twice its size.
        if (!onMenu && itemControl->UsesLargeIcons() && !itemControl->DrawsLargeImages(params.SizeClass)) {
            size.cx *= 2;
            size.cy *= 2;
        }
        glyph.left = box.left + (WidthOf(box) - size.cx) / 2;
        glyph.top = box.top + (HeightOf(box) - size.cy) / 2;
        glyph.right = glyph.left + size.cx;
        glyph.bottom = glyph.top + size.cy;
    }
    // The two shifts add up. A button that is down and pressed at once gets both, and
    // DownGlyphShift is told about the press so that it can allow for that.
    if (button && button->ButtonPressed) {
        const int shift = PressedGlyphShift(itemControl);
        win::OffsetRect(&glyph, shift, shift);
    }
    if (button && button->ButtonDown) {
        const int shift = DownGlyphShift(itemControl, button->ButtonPressed);
        win::OffsetRect(&glyph, shift, shift);
    }
    itemControl->ViewInfo().ImageBounds = glyph;
    return glyph;
}

void TuxBarPainter::CalcLargeGlyphRect(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                       win::SIZE glyphSize, win::RECT& glyphRect) const
{
    const int w = glyphSize.cx;
    const int h = glyphSize.cy;
    // The glyph starts out centred, and that is the final place when there is no item or no
    // caption. With a caption the layout changes one coordinate and the other stays centred.
    glyphRect.left = rect.left + (WidthOf(rect) - w) / 2;
    glyphRect.top = rect.top + (HeightOf(rect) - h) / 2;
    TuxBarItem* item = uxBarItemOfItemControl(drawParams.OwnerControl);
    if (item && (drawParams.ContentParts & icpText)) {
        const bool vertical = drawParams.PaintKind == ipkVerticalToolbar;
        // On a vertical toolbar the layout is turned a quarter clockwise: left becomes top, top
        // becomes right, right becomes bottom and bottom becomes left. The distance to the edge is
        // 4 along the caption's direction and 2 across it, in both positions.
        switch (item->GlyphLayout()) {
        case glLeft:
            (vertical ? glyphRect.top : glyphRect.left) = vertical ? rect.top + 4 : rect.left + 4;
            break;
        case glRight:
            (vertical ? glyphRect.top : glyphRect.left) = vertical ? rect.bottom - h - 4 : rect.right - w - 4;
            break;
        case glTop:
            (vertical ? glyphRect.left : glyphRect.top) = vertical ? rect.right - w - 2 : rect.top + 2;
            break;
        case glBottom:
            (vertical ? glyphRect.left : glyphRect.top) = vertical ? rect.left + 2 : rect.bottom - h - 2;
            break;
        }
    }
    // The far sides are set last, from the final left and top, so the glyph keeps its size
    // whichever coordinate the layout moved.
    glyphRect.right = glyphRect.left + w;
    glyphRect.bottom = glyphRect.top + h;
}

void TuxBarPainter::DrawGlyphWithFrame(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& glyphRect,
                                       const win::RECT& frameRect) const
{
    if (!itemControl || !HasArea(frameRect)) {
        return;
    }
    const TuxBarItemControlDrawParams& params = itemControl->DrawParams();
    const TuxBarButtonLikeControlDrawParams* button = ButtonLike(params);
    const bool selected = params.ShowSelected;
    const bool down = button && button->ButtonDown;
    const bool pressed = button && button->ButtonPressed;
    const bool split = button && button->IsButtonControl && params.HasDropDown;
    TuxBarGlyphSource source;
    // An item without an image is treated as one with a check mark. This one answer decides the
    // size used for the border test, whether the background is filled and what the frame is told.
    const bool hasImage = itemControl->GetGlyphSource(params.SizeClass, source.ImageIndex, source.Images, source.Glyph);
    const bool checkMark = !hasImage;
    win::HBRUSH brush = GlyphFrameBrush(itemControl, selected, down, pressed);

    win::SIZE inner{WidthOf(glyphRect), HeightOf(glyphRect)};
    TuxBarManager* manager = itemControl->GetBarManager();
    if (checkMark && manager) {
        inner = {manager->ButtonGlyphSize(), manager->ButtonGlyphSize()};
    }
    // A border needs one free pixel on every side. A glyph of 16 in a frame of 16 gets none, and
    // in a frame of 18 it does. For a check mark the manager's button glyph size counts, not the
    // rectangle passed in.
    const bool needBorder = WidthOf(frameRect) >= inner.cx + 2 && HeightOf(frameRect) >= inner.cy + 2;
    auto frame = [&] {
        DrawGlyphFrame(itemControl, dc, split, params.ShowDroppedDown, pressed, down, selected, !hasImage,
                       params.PaintKind, needBorder, brush, frameRect);
    };
    // The order depends on the painter. One that paints its own background puts it down with the
    // frame, so the frame must come before the glyph. For the others the background is filled
    // here, and the frame goes on after the glyph.
    if (PaintsOwnBackground()) {
        frame();
    }
    win::RECT background = frameRect;
    if (needBorder) {
        win::InflateRect(&background, -1, -1);
    }
    // The fill is skipped for an image that is not drawn transparent, since DrawItemControlGlyph
    // then gets the brush to fill behind the image by itself.
    if (!PaintsOwnBackground() && !(hasImage && !GlyphDrawnTransparent(itemControl))) {
        FillItemBackground(itemControl, dc, background, brush,
                           GlyphFrameNeeded(itemControl, selected, down, pressed, checkMark));
    }
    DrawItemControlGlyph(itemControl, dc, glyphRect, {.Down = down, .Pressed = pressed, .Selected = selected}, brush);
    if (!PaintsOwnBackground()) {
        frame();
    }
}

void TuxBarPainter::DrawItemControlGlyph(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& glyphRect,
                                         const TuxBarItemGlyphState& state, win::HBRUSH background) const
{
    if (!itemControl) {
        return;
    }
    const TuxBarItemControlDrawParams& params = itemControl->DrawParams();
    TuxBarGlyphSource source;
    // The wish for a check mark alone is tested first, so the image is not even asked for in that
    // case. An item that has no image ends up here as well.
    if (state.CheckMarkOnly
        || !itemControl->GetGlyphSource(params.SizeClass, source.ImageIndex, source.Images, source.Glyph)) {
        DrawCenteredCheckMark(itemControl, dc, state.Down, params.PaintKind, glyphRect);
        return;
    }
    TuxBarManager* manager = itemControl->GetBarManager();
    if (!HasArea(glyphRect) || !manager || !manager->ImageOptions()) {
        return;
    }
    const TuxBarButtonLikeControlDrawParams* button = ButtonLike(params);
    TuxBarGlyphLook look;
    look.Enabled = params.ShowEnabled;
    look.Pressed = state.Pressed;
    look.Selected = state.Selected;
    look.FadeDisabled = itemControl->ParentBarControl() && FadeDisabledGlyphs(itemControl->ParentBarControl());
    look.ShadowHot = ShadowsHotGlyphs();
    look.GrayScaled = button && button->GrayScaled;
    look.AllowEffects = AllowsGlyphEffects();
    // The item's cached image is passed by address, so it can be used again between paints. A null
    // brush tells the drawing to leave the background alone, which DrawGlyphWithFrame has filled
    // already when the glyph is transparent.
    uxBarDrawItemGlyph(dc, glyphRect, source, look, *manager->ImageOptions(), &itemControl->CachedImage(),
                       GlyphDrawnTransparent(itemControl) ? nullptr : background);
}

void TuxBarPainter::CalcCaptionRectBesideGlyph(const TuxBarItemControlDrawParams& drawParams, win::RECT& captionRect,
                                               const win::RECT& glyphRect, int& alignment) const
{
    // The caption rectangle comes in as the whole content area and leaves cut down to the space
    // beside the glyph. The alignment uses the codes of DrawCaptionText.
    const bool vertical = drawParams.PaintKind == ipkVerticalToolbar;
    TuxBarItemControl* control = drawParams.OwnerControl;
    TuxBarItem* item = uxBarItemOfItemControl(control);
    alignment = 0;
    if (drawParams.SizeClass == ivsLarge && item) {
        switch (item->GlyphLayout()) {
        // For large items the side of the caption facing the glyph is moved to it, with a gap of 3
        // when they stand in a row and none when one is above the other. The caption is then
        // centred for the top and bottom layouts.
        case glLeft:
            (vertical ? captionRect.top : captionRect.left) = vertical ? glyphRect.bottom + 3 : glyphRect.right + 3;
            break;
        case glRight:
            alignment = 2;
            (vertical ? captionRect.bottom : captionRect.right) = vertical ? glyphRect.top - 3 : glyphRect.left - 3;
            break;
        case glTop:
            alignment = 1;
            (vertical ? captionRect.right : captionRect.top) = vertical ? glyphRect.left : glyphRect.bottom;
            break;
        case glBottom:
            alignment = 1;
            (vertical ? captionRect.left : captionRect.bottom) = vertical ? glyphRect.right : glyphRect.top;
            break;
        }
        // Large items leave before the pressed shift below. DrawButtonControl has already shifted
        // their whole content, and a second shift would part the caption from the glyph.
        return;
    }
    const bool glyphShown = (drawParams.ContentParts & icpGlyph) != 0;
    // Without a glyph the control's own text indent takes the place of the glyph's extent, so the
    // caption does not start right at the edge.
    const int shift = glyphShown ? (vertical ? drawParams.ToolbarGlyphExtent.cy : drawParams.ToolbarGlyphExtent.cx)
                                 : (control ? control->GetTextIndent() : 0);
    (vertical ? captionRect.top : captionRect.left) += shift;
    const TuxBarButtonLikeControlDrawParams* button = ButtonLike(drawParams);
    if (button && !HighlightsMenuBarItem(control)) {
        OffsetPressedButtonContent(button->ButtonPressed, button->ButtonDown, captionRect);
    }
}

// Buttons.

void TuxBarPainter::DrawButtonControl(const TuxBarButtonLikeControlDrawParams& drawParams,
                                      const win::RECT& rect) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!control || !bar || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    win::RECT itemRect = rect;
    if (drawParams.LoweredFlag) {
        FrameLoweredButton(dc, itemRect);
    }
    if (drawParams.PaintKind == ipkMenu) {
        DrawSubMenuItemBackground(drawParams, itemRect);
        // An item that is down gets its glyph column painted even when it shows no glyph, since
        // that is where its check mark goes.
        if (drawParams.ContentParts & icpGlyph || drawParams.ButtonDown) {
            win::RECT column{};
            SubMenuGlyphRect(itemRect, bar->IconAreaSize(), column);
            PlaceAndDrawGlyph(control, drawParams.TargetCanvas->GetDCHandle(), column);
        }
        win::RECT caption{};
        SubMenuCaptionRect(drawParams, itemRect, caption);
        DrawSubMenuCaption(drawParams, caption, itemRect);
    } else {
        win::RECT content = itemRect;
        // A split button keeps its arrow part out of the content, so the glyph, caption and frame
        // cover the main part alone. DrawButtonArrowArea cuts the same width from the right of the
        // full rectangle at the end.
        if (drawParams.IsButtonControl && drawParams.HasDropDown) {
            content.right -= drawParams.ArrowSize.cx;
        }
        const bool large = drawParams.SizeClass == ivsLarge;
        if (large) {
            win::InflateRect(&content, -1, -1);
            OffsetPressedButtonContent(drawParams.ButtonPressed, drawParams.ButtonDown, content);
        }
        // An empty rectangle at the start of the content stands in for the glyph when none is
        // shown, so the caption can be placed relative to it.
        win::RECT glyph{content.left, content.top, content.left, content.top};
        if (drawParams.ContentParts & icpGlyph) {
            glyph = PlaceGlyph(control, content);
            // The frame covers the whole item in the flat dropped-down look, the content for a
            // large item, and just the glyph otherwise.
            const win::RECT frame = drawParams.FlatDroppedLook ? itemRect : large ? content : glyph;
            DrawGlyphWithFrame(control, drawParams.TargetCanvas->GetDCHandle(), glyph, frame);
        } else if (drawParams.ShowSelected || drawParams.ButtonDown || drawParams.ButtonPressed ||
                   drawParams.ShowDroppedDown) {
            // A caption alone has no glyph to frame, so the frame that shows the item's state takes the
            // whole item: a menu title the keyboard stands on must stand out as one under the mouse does.
            const bool selected = drawParams.ShowSelected;
            const bool down = drawParams.ButtonDown;
            const bool pressed = drawParams.ButtonPressed;
            DrawGlyphFrame(control, drawParams.TargetCanvas->GetDCHandle(),
                           drawParams.IsButtonControl && drawParams.HasDropDown, drawParams.ShowDroppedDown, pressed,
                           down, selected, true, drawParams.PaintKind, true,
                           GlyphFrameBrush(control, selected, down, pressed), content);
        }
        if (drawParams.ContentParts & icpText) {
            win::RECT caption = content;
            int alignment = 0;
            CalcCaptionRectBesideGlyph(drawParams, caption, glyph, alignment);
            DrawCaptionText(control, drawParams.TargetCanvas->GetDCHandle(), drawParams.CaptionText, caption,
                            alignment, drawParams.ShowEnabled, drawParams.DrawnDown,
                            drawParams.PaintKind == ipkVerticalToolbar, false, drawParams.KeepTextColor,
                            win::DT_SINGLELINE);
        }
    }
    // The arrow comes last, over the item's background and frame. A split button gets a separate
    // arrow part with its own background, while a sub-item gets the arrow alone.
    if (drawParams.HasDropDown && !drawParams.NoArrowIndent) {
        if (drawParams.IsButtonControl) {
            DrawButtonArrowArea(drawParams, itemRect);
        } else {
            DrawSubItemArrow(drawParams, itemRect);
        }
    }
}

void TuxBarPainter::DrawSubMenuCaption(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                       const win::RECT& itemRect) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    TCustomuxBarControl* bar = BarOf(drawParams);
    controls::TclCanvas* canvas = drawParams.TargetCanvas;
    win::RECT caption = rect;
    win::InflateRect(&caption, 0, SubMenuCaptionVerticalInset());
    // The canvas font is changed below for the bold caption, so its style is noted first. The font
    // belongs to the canvas, and the change would otherwise carry over to what is drawn next.
    gui::TFont* font = canvas->GetCanvasFont();
    const gui::TFontStyles style = font->Style();
    if (ShowsDescription(drawParams)) {
        const int lineHeight = canvas->MeasureTextHeight("Wg");
        // Three lines of text, the caption and two of description, leave four gaps to share the
        // spare height. An item 60 high with lines of 14 has 18 spare, which gives gaps of 4 and
        // puts the description's top at 60 - 8 - 28 = 24. When the item is too low the gap turns
        // negative and the lines move together.
        const int spare = QuarterDown(HeightOf(itemRect) - 3 * lineHeight);
        win::RECT description{caption.left, itemRect.bottom - spare * 2 - 2 * lineHeight,
                              itemRect.right - bar->TextSize(), itemRect.bottom};
        rtl::TStringList lines;
        controls::clWrapTextToLines(drawParams.DescriptionText, *canvas, description, lines);
        if (lines.Count() > 2) {
            // Past the first line the rest of the text stands on one line, cut where it no longer fits.
            std::string rest = drawParams.DescriptionText.substr(std::min(drawParams.DescriptionText.size(),
                                                                          lines.Strings(0).size()));
            // The blanks at the wrap would indent the second line. If nothing but blanks is left,
            // the search finds no position and the erase clears the text.
            rest.erase(0, rest.find_first_not_of(' '));
            // A copy is taken because the list is cleared before the line is added again.
            const std::string first = lines.Strings(0);
            lines.Clear();
            lines.Add(first);
            lines.Add(rest);
        }
        win::RECT line = description;
        for (int i = 0; i < lines.Count(); ++i) {
            line.bottom = line.top + lineHeight;
            DrawCaptionText(control, canvas->GetDCHandle(), lines.Strings(i), line, 0, drawParams.ShowEnabled,
                            drawParams.ShowSelected, false, false, UsesFlatTextColors(),
                            win::DT_NOPREFIX | win::DT_SINGLELINE | win::DT_END_ELLIPSIS);
            win::OffsetRect(&line, 0, lineHeight);
        }
        // Bold is switched on after the description is drawn, so that only the caption gets it. An
        // item without a description keeps the font's own style.
        font->SetStyle(style | gui::TFontStyles(1u << gui::fsBold));
    }
    DrawCaptionText(control, canvas->GetDCHandle(), drawParams.CaptionText, caption, 0, drawParams.ShowEnabled,
                    drawParams.ShowSelected, false, false, UsesFlatTextColors(), win::DT_SINGLELINE);
    // The style goes back before the shortcut is drawn, which keeps the shortcut in the normal
    // weight even next to a bold caption.
    font->SetStyle(style);
    if (control->ShowsShortCut() && !drawParams.ShortCutText.empty()) {
        // The shortcut is aligned to the right and stops short of the area where a sub-item's
        // arrow is drawn. The rectangle can be changed here because the caption itself is already
        // on the canvas.
        caption.right -= bar->TextSize() + 5;
        DrawCaptionText(control, canvas->GetDCHandle(), drawParams.ShortCutText, caption, 2, drawParams.ShowEnabled,
                        drawParams.ShowSelected, false, false, UsesFlatTextColors(), win::DT_SINGLELINE);
    }
}

void TuxBarPainter::DrawButtonArrowArea(const TuxBarButtonLikeControlDrawParams& drawParams,
                                        const win::RECT& rect) const
{
    win::RECT part = rect;
    // The limit keeps the arrow part inside an item narrower than the arrow. The background is
    // painted first and the arrow on top of it.
    part.left = std::max(rect.left, rect.right - drawParams.ArrowSize.cx);
    if (!HasArea(part)) {
        return;
    }
    DrawButtonArrowPart(drawParams, part, ButtonBackBrush(drawParams));
    DrawButtonDropArrow(drawParams, part);
}

void TuxBarPainter::DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                        win::HBRUSH brush) const
{
    if (!HasArea(rect) || !drawParams.TargetCanvas) {
        return;
    }
    win::RECT part = rect;
    // In the flat look the part reaches one pixel to the left, so that its frame shares a line
    // with that of the main part. While the list is dropped down nothing is filled here, and what
    // was drawn for the dropped-down state shows through.
    if (DrawsFlat() && drawParams.PaintKind != ipkMenu) {
        --part.left;
        if (drawParams.ShowDroppedDown) {
            return;
        }
    }
    FillItemBackground(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), part, brush,
                       ButtonFrameNeeded(drawParams));
}

void TuxBarPainter::DrawButtonDropArrow(const TuxBarButtonLikeControlDrawParams& drawParams,
                                        const win::RECT& rect) const
{
    if (!HasArea(rect) || !drawParams.TargetCanvas) {
        return;
    }
    const bool onMenu = drawParams.PaintKind == ipkMenu;
    win::RECT arrow = rect;
    // A raised arrow follows the sunken state by one pixel. On a toolbar this needs a part wider
    // than 9 pixels, since in a narrow one the moved arrow would crowd the edge.
    if (!ButtonArrowsFlat() && drawParams.ShowDroppedDown && (WidthOf(rect) > 9 || onMenu)) {
        win::OffsetRect(&arrow, 1, 1);
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    const bool enabled = drawParams.ShowEnabled && drawParams.DropDownEnabledFlag;
    const bool highlighted = ButtonArrowHighlighted(drawParams);
    if (onMenu) {
        // This call takes enabled before highlighted, and the one for toolbars takes them the
        // other way round. Both are plain flags, so a mix-up would compile without a word. On a
        // menu the arrow has a fixed size of 3, and on a toolbar it is fitted to the rectangle.
        DrawArrowWithSize(dc, arrow, DropDownArrowColor(drawParams), ButtonArrowsFlat(), enabled, highlighted, 3,
                          adDown);
    } else {
        DrawArrowInRect(dc, arrow, DropDownArrowColor(drawParams), ButtonArrowsFlat(), highlighted, enabled, adDown);
    }
}

void TuxBarPainter::DrawSubItemArrow(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!bar || !HasArea(rect) || !drawParams.TargetCanvas) {
        return;
    }
    const bool onMenu = drawParams.PaintKind == ipkMenu;
    win::RECT arrow = rect;
    const int width = drawParams.ArrowSize.cx;
    if (onMenu) {
        // The strip is the bar's text size less the arrow's width. With a text size of 20 and an
        // arrow of 5 it is 15 wide at the right of the item.
        arrow.left = arrow.right + width - bar->TextSize();
    } else {
        OffsetPressedButtonContent(false, drawParams.ShowDroppedDown, arrow);
        // The arrow takes the strip the control's width left for it after the caption.
        if (drawParams.PaintKind == ipkVerticalToolbar) {
            arrow.top = arrow.bottom - bar->TextSize() / 2;
        } else {
            arrow.left = arrow.right - bar->TextSize() / 2;
        }
    }
    if (!HasArea(arrow)) {
        return;
    }
    // The arrow points to where the menu opens: down from a horizontal toolbar, and to the right
    // from a menu or a vertical toolbar.
    const TuxBarArrowDirection direction = drawParams.PaintKind == ipkToolbar ? adDown : adRight;
    const bool highlighted = onMenu ? drawParams.ShowSelected && !UsesFlatTextColors() : drawParams.ShowDroppedDown;
    DrawArrowWithSize(drawParams.TargetCanvas->GetDCHandle(), arrow, DropDownArrowColor(drawParams), DrawsFlat(),
                      drawParams.ShowEnabled, highlighted, onMenu ? width : width - 1, direction);
}

// Sub-menu scroll arrows.

void TuxBarPainter::DrawScrollArrow(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                    TuxBarArrowDirection direction, gui::TColor color, const win::RECT& rect) const
{
    // Fills the arrow through a clip region in the shape of a triangle and not as a polygon, so
    // FillArrowShape can paint anything it likes within the bounds and the outline stays exact.
    if (!subMenu || !canvas || !HasArea(rect)) {
        return;
    }
    int size = 0;
    int remainder = 0;
    ScrollArrowMetrics(subMenu->TextSize(), size, remainder);
    if (size <= 0) {
        return;
    }
    const auto clDirection = controls::TclArrowDirection(direction);
    std::array<win::POINT, 3> points = controls::ComputeArrowPolygon(rect, size, false, clDirection);
    const bool upDown = direction == adUp || direction == adDown;
    // When the rectangle and the arrow differ by an odd number of pixels the arrow cannot be
    // centred exactly, and it is moved one pixel up or left. A height of 11 with a size of 4 gives
    // 15, which is odd, so an up or down arrow moves up by one.
    if (((upDown ? HeightOf(rect) : WidthOf(rect)) + size) % 2 != 0) {
        for (win::POINT& point : points) {
            (upDown ? point.y : point.x) -= 1;
        }
    }
    // The bounds cover the three points. The right and bottom get 1 added, because a point names a
    // pixel while a rectangle ends just before its right and bottom.
    win::RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const win::POINT& point : points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x + 1);
        bounds.bottom = std::max(bounds.bottom, point.y + 1);
    }
    controls::TclRegion triangle(win::CreatePolygonRgn(points.data(), 3, win::WINDING));
    {
        // The saved clip is restored at the end of this block, before the region is subtracted
        // below. Subtracting it while the clip was still cut down to the triangle would leave
        // nothing to paint in.
        const SavedCanvasClip clip(*canvas);
        canvas->ApplyClipRegion(triangle, controls::roIntersect);
        FillArrowShape(canvas, bounds, color);
    }
    // Later fills of the button leave the arrow alone.
    canvas->ApplyClipRegion(triangle, controls::roSubtract);
}

// Static items and separators.

void TuxBarPainter::PaintStaticItem(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                   int startIndent, int endIndent,
                                   const std::function<void(const win::RECT&)>& drawContent) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!bar || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    const bool vertical = drawParams.PaintKind == ipkVerticalToolbar;
    // The item is cut into a start strip, an inner part and an end strip. A width of 100 with
    // indents of 10 and 20 gives 0 to 10, 10 to 80 and 80 to 100. In a width of 25 the end strip
    // gives way and begins at 10, which leaves the inner part empty.
    win::RECT inner = rect;
    win::RECT start = rect;
    win::RECT end = rect;
    if (vertical) {
        start.bottom = std::min(rect.bottom, rect.top + startIndent);
        end.top = std::max(start.bottom, rect.bottom - endIndent);
        inner.top = start.bottom;
        inner.bottom = end.top;
    } else {
        start.right = std::min(rect.right, rect.left + startIndent);
        end.left = std::max(start.right, rect.right - endIndent);
        inner.left = start.right;
        inner.right = end.left;
    }
    FillItemBackground(drawParams.OwnerControl, dc, start, bar->BackgroundBrush(), false);
    FillItemBackground(drawParams.OwnerControl, dc, end, bar->BackgroundBrush(), false);
    // The border takes the inner rectangle by reference and shrinks it, so the content must be
    // drawn afterwards to land inside the border. The content routine is called even if nothing is
    // left, and has to accept an empty rectangle.
    DrawStaticBorder(drawParams, inner);
    drawContent(inner);
}

void TuxBarPainter::DrawStaticBorder(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    // On return the rectangle is what lies inside the border. It is unchanged for a style without
    // a border and for parameters that are not of the static kind.
    const auto* params = dynamic_cast<const TuxBarStaticLikeControlDrawParams*>(&drawParams);
    if (!params || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    win::RECT edge = rect;
    switch (params->StaticBorderStyle) {
    case sbsNone:
        return;
    case sbsBump:
        // The bump is two one-pixel edges, a raised one around a sunken one, and shrinks the
        // rectangle by 2 as it goes. It returns directly, since taking off the border widths below
        // would count the border twice.
        win::DrawEdge(dc, &edge, win::BDR_RAISEDINNER, win::BF_RECT);
        win::InflateRect(&rect, -1, -1);
        edge = rect;
        win::DrawEdge(dc, &edge, win::BDR_SUNKENOUTER, win::BF_RECT);
        win::InflateRect(&rect, -1, -1);
        return;
    case sbsLowered:
        win::DrawEdge(dc, &edge, win::BDR_SUNKENOUTER, win::BF_RECT);
        break;
    case sbsRaised:
        win::DrawEdge(dc, &edge, win::BDR_RAISEDINNER, win::BF_RECT);
        break;
    case sbsEtched:
        win::DrawEdge(dc, &edge, win::EDGE_ETCHED, win::BF_RECT);
        break;
    }
    TuxBarMargins widths{};
    StaticBorderWidths(BarOf(drawParams), params->StaticBorderStyle, widths);
    rect = controls::clRectInnerArea(rect, widths);
}

void TuxBarPainter::FillStaticBackground(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!control || !bar || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    // A brush of the control's own goes before the bar's background. StaticUsesStyleBrush is
    // passed on separately as the last argument, so the choice of brush and that flag are two
    // decisions.
    const win::HBRUSH brush = control->HasStyleBrush() ? control->StyleBrush() : bar->BackgroundBrush();
    FillItemBackground(control, drawParams.TargetCanvas->GetDCHandle(), rect, brush, StaticUsesStyleBrush(drawParams));
}

void TuxBarPainter::DrawStaticControl(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!control || !bar || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    FillStaticBackground(drawParams, rect);
    const auto* params = dynamic_cast<const TuxBarStaticLikeControlDrawParams*>(&drawParams);
    const bool onMenu = drawParams.PaintKind == ipkMenu;
    const bool vertical = drawParams.PaintKind == ipkVerticalToolbar;
    const bool glyphShown = (drawParams.ContentParts & icpGlyph) != 0;
    const bool textShown = (drawParams.ContentParts & icpText) != 0;
    const bool isStatic = params && params->IsStaticItem;
    const gui::TAlignment alignment = params ? params->StaticAlignment : gui::taLeftJustify;
    // On a menu a static item that shows a glyph without text keeps the whole rectangle for it.
    // Other menu items put the glyph in the icon column, in line with the items around them.
    const bool glyphCentred = onMenu ? isStatic && !textShown : isStatic;
    if (glyphShown) {
        win::RECT box = rect;
        if (!onMenu && textShown) {
            (vertical ? box.bottom : box.right) =
                (vertical ? box.top + drawParams.ToolbarGlyphExtent.cy : box.left + drawParams.ToolbarGlyphExtent.cx);
        } else if (onMenu && !glyphCentred) {
            SubMenuGlyphRect(rect, bar->IconAreaSize(), box);
        }
        PlaceAndDrawGlyph(control, drawParams.TargetCanvas->GetDCHandle(), box);
    }
    if (!textShown) {
        return;
    }
    win::RECT text = rect;
    int align = 0;
    if (alignment == gui::taRightJustify) {
        align = 2;
        (vertical ? text.bottom : text.right) -= 2;
    } else {
        align = alignment == gui::taCenter ? 1 : 0;
        int shift = 0;
        if (glyphShown && !onMenu) {
            // The caption starts 2 pixels after the space reserved for the glyph. A centred
            // caption is therefore centred in what remains beside the glyph, not in the whole
            // item.
            shift = (vertical ? drawParams.ToolbarGlyphExtent.cy : drawParams.ToolbarGlyphExtent.cx) + 2;
        } else if (onMenu && align == 0) {
            // On a menu a left-aligned caption takes the usual menu indent, with or without a
            // glyph, so it lines up with the captions of its neighbours. Without a glyph on a
            // toolbar it is a quarter of the text size, 5 pixels for a size of 20.
            shift = SubMenuCaptionIndent(drawParams);
        } else if (!glyphShown && align == 1) {
            shift = 0;
        } else if (!glyphShown) {
            shift = bar->TextSize() / 4;
        }
        (vertical ? text.top : text.left) += shift;
    }
    // Static captions are drawn with clipping, unlike those of buttons, so a long text is cut at
    // the item's edge. The selected flag is fixed at false, as these items are not shown as
    // selected.
    DrawCaptionText(control, drawParams.TargetCanvas->GetDCHandle(), drawParams.CaptionText, text, align,
                    drawParams.ShowEnabled, false, vertical, true, false, win::DT_SINGLELINE);
}

void TuxBarPainter::DrawSeparatorItem(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!control || !bar || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    controls::TclCanvas* canvas = drawParams.TargetCanvas;
    // A separator with a caption is drawn as a header between two lines. The caption goes first,
    // so that a background painted with it cannot cover the lines. The first separator has nothing
    // above it to part from and gets no top line.
    if (drawParams.ContentParts & icpText) {
        DrawSeparatorCaption(drawParams, rect);
        const int thickness = SeparatorLineThickness();
        const auto* separator = dynamic_cast<const TuxBarSeparatorControlDrawParams*>(&drawParams);
        if (!separator || !separator->IsFirst) {
            DrawEtchedSeparatorLine(canvas, {rect.left, rect.top, rect.right, rect.top + thickness});
        }
        DrawEtchedSeparatorLine(canvas, {rect.left, rect.bottom - thickness, rect.right, rect.bottom});
        return;
    }
    // Without a caption the kind of bar decides: a sub-menu has its own separator with the look
    // for non-recent items, and other bars get the etched line between two strips.
    if (auto* subMenu = dynamic_cast<TuxBarSubMenuControl*>(bar)) {
        DrawSubMenuGroupSeparator(subMenu, control, rect, canvas);
        return;
    }
    // A line across the bar: along a horizontal toolbar it stands upright.
    const bool horizontalBar = drawParams.PaintKind != ipkVerticalToolbar && !bar->IsVertical();
    DrawBarSeparator(bar, canvas->GetDCHandle(), horizontalBar ? slVertical : slHorizontal, bar->DefaultBarBrush(),
                     rect);
}

// In-place sub-items.

void TuxBarPainter::DrawInPlaceSubItem(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    if (!drawParams.OwnerControl || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    DrawInPlaceSubItemBackground(drawParams, rect);
    win::RECT caption = rect;
    caption.left += InPlaceSubItemIndent();
    // The caption is drawn as enabled whatever the item's state says. Whether it uses the selected
    // colours is asked of the painter, since the background may not change enough to need them.
    DrawCaptionText(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), drawParams.CaptionText, caption,
                    0, true, InPlaceSubItemCaptionSelected(drawParams), false, false, UsesFlatTextColors(),
                    win::DT_SINGLELINE);
    if (drawParams.HasDropDown) {
        // The arrow points down when the item is expanded and to the right when it is closed.
        // Parameters of another kind count as closed.
        const auto* inPlace = dynamic_cast<const TuxBarInPlaceSubItemControlDrawParams*>(&drawParams);
        DrawInPlaceSubItemArrow(drawParams, inPlace && inPlace->Expanded ? adDown : adRight, rect);
    }
}

void TuxBarPainter::DrawInPlaceSubItemBackground(const TuxBarItemControlDrawParams& drawParams,
                                                 const win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!bar || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    // The lowest row is kept apart from the rest and painted by the next call as a line under the
    // item. For a selected item that row takes the selection brush, and the highlight frame is
    // then drawn around the whole, so it has to come last.
    FillItemBackground(drawParams.OwnerControl, dc, {rect.left, rect.top, rect.right, rect.bottom - 1},
                       bar->BackgroundBrush(), false);
    FillItemBackground(drawParams.OwnerControl, dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom},
                       drawParams.ShowSelected ? bar->SelectedButtonBrush() : InPlaceSubItemLineBrush(), true);
    if (drawParams.ShowSelected) {
        FrameHighlightRect(dc, rect);
    }
}

void TuxBarPainter::DrawInPlaceSubItemArrow(const TuxBarItemControlDrawParams& drawParams,
                                            TuxBarArrowDirection direction, const win::RECT& rect) const
{
    const TuxBarButtonLikeControlDrawParams* button = ButtonLike(drawParams);
    if (!button || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    win::RECT arrow = rect;
    // The arrow sits at the right end, and its height doubles as the indent to the left of it.
    // With an arrow of 10 by 5 in an item that ends at 100 the strip starts at 85, or at 90 when
    // the indent is turned off.
    arrow.left = rect.right - button->ArrowSize.cx - (button->NoArrowIndent ? 0 : button->ArrowSize.cy);
    if (!HasArea(arrow)) {
        return;
    }
    DrawArrowWithSize(drawParams.TargetCanvas->GetDCHandle(), arrow, DropDownArrowColor(drawParams), DrawsFlat(), true,
                      InPlaceArrowNormalColor(drawParams), button->ArrowSize.cy, direction);
}

}  // namespace bars

/*
 * Helpers with which editors paint and measure themselves: text flag translation, fills, pixel
 * lines, borders, glyphs, painter choice and button sizes. clPaintEditFrameAndBackground ties the
 * painting together: it keeps the buttons out of the clip, lets an owner-draw handler, the native
 * painting or PaintClassicEditFrame do the background, then paints the buttons. Rectangles exclude
 * their right and bottom edges, which explains the ones added and taken away when lines are drawn.
 * Some helpers write back to what they are given, such as the border width or a button's native
 * flag, so measuring and painting affect later steps.
 */
#include "editors/base/clEditUtils.h"

#include "editors/base/clEdit.h"
#include "editors/base/clEditProperties.h"
#include "editors/base/clEditViewData.h"
#include "editors/base/clEditViewInfo.h"

#include "editors/base/clTextLayout.h"
#include "editors/container/clSolidBrushCache.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clParentPainting.h"
#include "controls/painters/clOffice11Painter.h"
#include "controls/painters/clThemedPainter.h"
#include "controls/painters/uxOffice11Colors.h"
#include "controls/painters/uxTheme.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/rtl/ScopeExit.h"

namespace editors {

namespace {

// Layout bit, canvas bit.
constexpr std::pair<std::uint32_t, std::uint32_t> FlagPairs[] = {
    {cltlCenter, 4}, {cltlRight, 2}, {cltlVCenter, 0x20}, {cltlBottom, 0x10}, {cltlSingleLine, 0x40}, {cltlWordBreak, 0x400},
};

}  // namespace

std::uint32_t clLayoutFlagsToCanvasFlags(std::uint32_t flags)
{
    std::uint32_t result = 0;
    // The alignments are values of a masked field, so each is compared with the whole field; a
    // plain bit test could match another alignment that shares a bit.
    const std::uint32_t horizontal = flags & cltlHorizontalMask;
    const std::uint32_t vertical = flags & cltlVerticalMask;
    // Single line and word break are tested as bits of their own. For example, cltlRight with
    // cltlVCenter becomes 2 | 0x20, which is 0x22.
    for (const auto& [layout, canvas] : FlagPairs) {
        const bool set = layout == cltlCenter || layout == cltlRight ? horizontal == layout
                         : layout == cltlVCenter || layout == cltlBottom ? vertical == layout
                                                                          : (flags & layout) != 0;
        if (set)
            result |= canvas;
    }
    return result;
}

std::uint32_t clCanvasFlagsToLayoutFlags(std::uint32_t flags)
{
    std::uint32_t result = 0;
    // On this side each flag is a separate bit: 0x44 gives cltlCenter and cltlSingleLine. Bits
    // that are not in the table are dropped. Pass at most one horizontal and one vertical flag, as
    // two would be merged into one layout field.
    for (const auto& [layout, canvas] : FlagPairs) {
        if ((flags & canvas) != 0)
            result |= layout;
    }
    return result;
}

void clFillRectWithBrush(win::HDC dc, const win::RECT& rect, win::HBRUSH brush)
{
    // FillRect leaves out the right and bottom edges, so {0, 0, 3, 1} covers three pixels; callers
    // that mean to include an end pixel add one.
    win::FillRect(dc, &rect, brush);
}

void clFillRectWithColor(controls::TclCanvas& canvas, const win::RECT& rect, gui::TColor color)
{
    // The brush comes from the solid brush cache, so it is not deleted here.
    clFillRectWithBrush(canvas.GetDCHandle(), rect, clGetSolidBrush(&canvas, color));
}

void clFillRectOutside(controls::TclCanvas& canvas, const win::RECT& outer, const win::RECT& inner, win::HBRUSH brush)
{
    if (win::IsRectEmpty(&outer) || outer == inner)
        return;
    const win::HDC dc = canvas.GetDCHandle();
    // With nothing to spare in the middle the whole outer rectangle is filled.
    if (win::IsRectEmpty(&inner)) {
        clFillRectWithBrush(dc, outer, brush);
        return;
    }
    // The left and right pieces take the full height, the top and bottom ones only the width
    // between them, so no pixel is filled twice. With outer {0, 0, 10, 10} and inner {2, 2, 8, 8}
    // the top piece is {2, 0, 8, 2}. The inner rectangle has to lie within the outer one.
    clFillRectWithBrush(dc, win::RECT{outer.left, outer.top, inner.left, outer.bottom}, brush);
    clFillRectWithBrush(dc, win::RECT{inner.left, outer.top, inner.right, inner.top}, brush);
    clFillRectWithBrush(dc, win::RECT{inner.right, outer.top, outer.right, outer.bottom}, brush);
    clFillRectWithBrush(dc, win::RECT{inner.left, inner.bottom, inner.right, outer.bottom}, brush);
}

void clDrawPixelPolyline(controls::TclCanvas& canvas, const std::vector<win::POINT>& points, int segmentCount,
                         bool useBrush, gui::TColor color)
{
    // Limits the count to the points there are: three points allow two segments even if five are
    // asked for. No points give -1 and nothing is drawn; a single point gives 0 and still gets its
    // pixel.
    segmentCount = std::min(segmentCount, int(points.size()) - 1);
    if (segmentCount < 0)
        return;
    const win::POINT last = points[size_t(segmentCount)];
    if (!useBrush) {
        canvas.GetCanvasPen()->SetColor(color);
        canvas.DrawPolyline(std::vector<win::POINT>(points.begin(), points.begin() + segmentCount + 1));
        // A GDI polyline leaves out its end point, so that pixel is set separately.
        canvas.SetPixelColor(last.x, last.y, color);
        return;
    }
    const win::HBRUSH brush = clGetSolidBrush(&canvas, color);
    const win::HDC dc = canvas.GetDCHandle();
    for (int i = 0; i < segmentCount; ++i) {
        const win::POINT a = points[size_t(i)];
        const win::POINT b = points[size_t(i + 1)];
        // Each segment is filled as the box around its ends, with one added so that both ends are
        // included: (2, 5) to (6, 5) becomes {2, 5, 7, 6}, five pixels. This is a line only for
        // horizontal and vertical segments; a slanting one would fill its box.
        clFillRectWithBrush(dc, win::RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1}, brush);
    }
    // Needed when there are no segments; otherwise it repaints a pixel the last box has covered.
    clFillRectWithBrush(dc, win::RECT{last.x, last.y, last.x + 1, last.y + 1}, brush);
}

// The bits of sides are 1 for left, 2 for top, 4 for right and 8 for bottom. Each side drawn also
// moves that edge of rect inwards, so the caller gets back the area inside: {0, 0, 10, 10} with
// sides 3 returns {1, 1, 10, 10}.
void clDrawEditBorderSides(controls::TclCanvas& canvas, win::RECT& rect, int sides, gui::TColor color)
{
    // Taken once from the incoming rectangle, so that shrinking rect does not shift the lines
    // still to come. One less on the right and bottom gives the last pixels inside.
    const win::RECT r{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    auto line = [&](win::POINT a, win::POINT b) { clDrawPixelPolyline(canvas, {a, b}, 1, false, color); };
    canvas.GetCanvasPen()->SetColor(color);
    if (sides & 1) {
        line({r.left, r.top}, {r.left, r.bottom});
        ++rect.left;
    }
    if (sides & 4) {
        line({r.right, r.top}, {r.right, r.bottom});
        --rect.right;
    }
    if (sides & 2) {
        line({r.left, r.top}, {r.right, r.top});
        ++rect.top;
    }
    if (sides & 8) {
        line({r.left, r.bottom}, {r.right, r.bottom});
        --rect.bottom;
    }
}

void clDrawGlyph(gui::TCanvas* canvas, int x, int y, gui::TBitmap* glyph, bool enabled, gui::TColor backgroundColor,
                 gui::TBitmap* workBitmap)
{
    if (!clIsGlyphUsable(glyph))
        return;
    const win::RECT glyphRect{0, 0, glyph->Width(), glyph->Height()};
    if (enabled) {
        // With a work bitmap the glyph is drawn at its origin and the bitmap is then copied to the
        // canvas. What the bitmap already holds serves as the background, so the caller prepares
        // it, and backgroundColor is not used.
        gui::TCanvas* target = workBitmap ? workBitmap->Canvas() : canvas;
        gui::TBrush* brush = target->Brush();
        const gui::TColor oldColor = brush->Color();
        const gui::TBrushStyle oldStyle = brush->Style();
        if (backgroundColor == gui::clNone || workBitmap)
            brush->SetStyle(gui::bsClear);
        else
            brush->SetColor(backgroundColor);
        const win::RECT dest = workBitmap ? glyphRect : win::RECT{x, y, x + glyphRect.right, y + glyphRect.bottom};
        target->BrushCopy(dest, glyph, glyphRect, glyph->TransparentColor());
        brush->SetColor(oldColor);
        // The style goes back after the colour, so that setting the colour cannot leave the caller
        // with another style.
        brush->SetStyle(oldStyle);
        if (workBitmap)
            canvas->Draw(x, y, workBitmap);
        return;
    }
    // A disabled glyph goes through a one-image list, whose Draw takes false as its last argument
    // to give the disabled look.
    gui::TImageList images(glyphRect.right, glyphRect.bottom);
    images.AddMasked(glyph, glyph->TransparentColor());
    if (backgroundColor != gui::clNone && !workBitmap) {
        // Background and glyph are put together off screen and reach the canvas in a single draw.
        gui::TBitmap background;
        background.SetSize(glyphRect.right, glyphRect.bottom);
        background.Canvas()->Brush()->SetColor(backgroundColor);
        background.Canvas()->FillRect(glyphRect);
        images.Draw(background.Canvas(), 0, 0, 0, false);
        canvas->Draw(x, y, &background);
    } else if (workBitmap) {
        images.Draw(workBitmap->Canvas(), 0, 0, 0, false);
        canvas->Draw(x, y, workBitmap);
    } else {
        images.Draw(canvas, x, y, 0, false);
    }
}

void clDrawGlyph(controls::TclCanvas& canvas, int x, int y, gui::TBitmap* glyph, bool enabled,
                 gui::TColor backgroundColor, gui::TBitmap* workBitmap)
{
    clDrawGlyph(canvas.Canvas(), x, y, glyph, enabled, backgroundColor, workBitmap);
}

bool clIsGlyphUsable(const gui::TBitmap* glyph)
{
    // The null test comes first because the others read through the pointer.
    return glyph && !glyph->Empty() && glyph->Width() > 0 && glyph->Height() > 0;
}

controls::TclCustomLookAndFeelPainterClass clGetLookAndFeelPainterClass(bool native, controls::TclLookAndFeelKind kind)
{
    // The native painter needs a theme for buttons; without one the choice falls back to the kind,
    // as if native had not been asked for.
    if (native && controls::AreThemeTypesAvailable(1u << controls::totButton))
        return controls::TclWinXPLookAndFeelPainter::Class();
    switch (kind) {
    case controls::lfFlat: return controls::TclFlatLookAndFeelPainter::Class();
    case controls::lfStandard: return controls::TclStandardLookAndFeelPainter::Class();
    case controls::lfOffice11: return controls::TclOffice11LookAndFeelPainter::Class();
    default: return controls::TclUltraFlatLookAndFeelPainter::Class();
    }
}

gui::TColor clEditHighlightBorderColor(bool office11)
{
    return office11 ? controls::uxOffice11HighlightColor() : gui::clHighlight;
}

gui::TColor clEditButtonFaceColor(bool pressed, bool office11)
{
    const controls::TclCustomLookAndFeelPainterClass painter =
        office11 ? controls::TclOffice11LookAndFeelPainter::Class() : controls::TclUltraFlatLookAndFeelPainter::Class();
    // Only two states are told apart: a button that is not pressed gets the hot colour.
    return painter->ButtonFaceColor(pressed ? controls::cxbsPressed : controls::cxbsHot);
}

namespace {

// The frame by border style and the background, the classic way.
void PaintClassicEditFrame(controls::TclCanvas& canvas, TclCustomEditViewInfo& viewInfo, bool fill)
{
    // Stored in the view info, where it outlasts this call. A skin painter's frame counts as one
    // pixel whatever the border style.
    viewInfo.borderWidth = viewInfo.skinPainter ? 1 : clContainerBorderWidth(viewInfo.borderStyle);
    viewInfo.PaintClassicFrame(canvas);
    if (viewInfo.inPlace) {
        if (viewInfo.transparent) {
            return;
        }
        if (fill) {
            canvas.FillRectColor(viewInfo.bounds, viewInfo.backgroundColor);
        } else if (viewInfo.hasContentOffsets) {
            // The content is not filled here, but the ring between the bounds and the border
            // rectangle still gets the background colour.
            clFillRectOutside(canvas, viewInfo.bounds, viewInfo.borderRect, clGetSolidBrush(viewInfo.backgroundColor));
        }
        return;
    }
    if (!fill) {
        return;
    }
    // A bordered editor fills inside its border; one without fills the space a border would take too. A
    // transparent one shows its parent there, one on its parent's background the parent's themed one.
    const win::RECT area = viewInfo.borderStyle == cbsNone ? viewInfo.bounds : viewInfo.borderRect;
    TclCustomEdit* edit = viewInfo.edit;
    // A transparent view without an editor matches none of these branches and paints no
    // background, as there is no parent to ask.
    if (viewInfo.transparent && edit) {
        controls::clPaintParentBackground(edit, canvas, area);
    } else if (edit && edit->UsesParentBackground() && edit->HandleAllocated()) {
        controls::uxUxDrawThemeParentBackground(edit->Handle(), canvas.GetDCHandle(), &area);
    } else if (!viewInfo.transparent) {
        canvas.FillRectColor(area, viewInfo.backgroundColor);
    }
}

// The horizontal room a themed button's frame takes; 4 without a theme.
int ButtonInset(controls::TuxThemedObjectType type, bool& native)
{
    // Clears the caller's native flag when there is no theme for the type, so the button is
    // treated as classic from here on.
    if (!native || !controls::IsThemeTypeAvailable(type)) {
        native = false;
        return 4;
    }
    const win::RECT whole{0, 0, 100, 100};
    // Measures the theme's margins on a sample 100 wide: content from 3 to 97 gives 6. Starting
    // from the whole sample means that a call which writes nothing gives 0.
    win::RECT content = whole;
    controls::uxUxGetThemeBackgroundContentRect(controls::AcquireThemeHandle(type), nullptr, 1, 1, whole, content);
    return (whole.right - whole.left) - (content.right - content.left);
}

}  // namespace

int clCalcEditButtonWidth(controls::TclCanvas& canvas, TclEditButtonViewInfo& button)
{
    // Runs before the asked width is looked at, because it may also correct button.native.
    const int inset = ButtonInset(button.nativePart ? controls::totComboBox : controls::totButton, button.native);
    // Zero or less means that the width is to be measured. An asked width is kept but never goes
    // below the frame: 2 with an inset of 4 gives 4.
    if (button.widthAsked > 0) {
        return std::max(button.widthAsked, inset);
    }
    // The height of a horizontal scroll bar serves as the usual button width, and as the least
    // width for a text button.
    const int scrollArrow = win::GetSystemMetrics(win::SM_CYHSCROLL);
    switch (button.kind) {
    case bkGlyph:
        if (clIsGlyphUsable(button.glyph)) {
            return button.glyph->Width() + inset;
        }
        return scrollArrow;
    // A caption 20 wide with an inset of 4 asks for 27.
    case bkText: return std::max(scrollArrow, inset + canvas.MeasureTextWidth(button.visibleCaption) + 3);
    default: return scrollArrow;
    }
}

int clEditButtonsContentInset(controls::TclCanvas&, TclEditButtonStyle style, bool native)
{
    if (native && controls::IsThemeTypeAvailable(controls::totButton)) {
        const win::RECT whole{0, 0, 100, 100};
        win::RECT content = whole;
        controls::uxUxGetThemeBackgroundContentRect(controls::AcquireThemeHandle(controls::totButton), nullptr, 1, 1,
                                                     whole, content);
        // The top and bottom margins together, where ButtonInset adds up the left and right ones.
        return (content.top - whole.top) + (whole.bottom - content.bottom);
    }
    switch (style) {
    case btsDefault: return 0;
    case bts3D: return 4;
    default: return 2;
    }
}

int clNativeInnerEditHeightFix(TclCustomEditProperties* properties, bool inPlace)
{
    // The properties are read only for an in-place editor, so they may be null otherwise.
    return inPlace && properties->Buttons()->Count() > 0 ? 1 : 0;
}

bool clEditHasShadow(const TclCustomEditViewData& viewData)
{
    // Under a native style the editor has no shadow, even if its style asks for one.
    return viewData.style->Shadow() && !TclCustomEditViewData::IsNativeStyle(viewData.style->LookAndFeel());
}

void clPaintEditFrameAndBackground(controls::TclCanvas& canvas, TclCustomEditViewInfo& viewInfo, bool fill, bool native)
{
    // The first button's answer stands for all of them. If it is partially transparent, the
    // background has to be painted beneath the buttons too.
    const bool excludeButtons = viewInfo.buttons.empty() || !viewInfo.buttons.front()->partiallyTransparent;
    {
        // The clip is restored when this block ends, also on an exception. That must happen before
        // PaintButtons, or the excluded buttons could not be drawn.
        canvas.PushClipRegion();
        const auto popClip = rtl::ScopeExit([&] { canvas.PopClipRegion(); });
        if (excludeButtons) {
            for (const std::unique_ptr<TclEditButtonViewInfo>& button : viewInfo.buttons) {
                canvas.ExcludeFromClip(button->visibleBounds);
            }
        }
        bool handled = false;
        if (viewInfo.inPlace && viewInfo.OnOwnerDrawBackground) {
            // The handler replaces the whole background and frame by setting handled; if it leaves
            // the flag alone, the usual painting follows over what it drew.
            viewInfo.OnOwnerDrawBackground(&viewInfo, canvas, handled);
        }
        if (!handled) {
            if (native) {
                viewInfo.RenderEditBackground(canvas);
            } else {
                PaintClassicEditFrame(canvas, viewInfo, fill);
            }
        }
    }
    viewInfo.PaintButtons(canvas);
}

}  // namespace editors

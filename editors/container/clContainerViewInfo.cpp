/*
 * Paints a container's background, frame and shadow from fields that were calculated beforehand,
 * and shifts its rectangles when the container moves. PaintContent chooses between two paths by
 * nativeStyle: the themed one fills the theme's content area and then the ring around it, while
 * the classic one draws shadow and frame first and the interior last. Shadow strips are taken out
 * of the canvas clip, so later painting on that canvas leaves them intact for as long as the
 * exclusion lasts.
 */
#include "editors/container/clContainerViewInfo.h"

#include "editors/container/clDWMApi.h"

#include "controls/painters/uxTheme.h"

namespace editors {

namespace {

constexpr int kTmtBorderColor = 3801;

}  // namespace

void TclContainerViewInfo::PaintFrameBorder(controls::TclCanvas& canvas, const win::RECT& rect)
{
    // These frames are drawn on all four sides whatever edges holds; edges selects sides only for
    // the sunken styles further down.
    if (skinPainter || borderStyle == cbsSingle || borderStyle == cbsThick) {
        canvas.DrawFrameSides(rect, borderColor, false, controls::clAllSides, borderWidth);
        return;
    }
    const int sides = (clHasEdge(edges, bLeft) ? controls::clSideLeft : 0) | (clHasEdge(edges, bTop) ? controls::clSideTop : 0) |
                      (clHasEdge(edges, bRight) ? controls::clSideRight : 0) |
                      (clHasEdge(edges, bBottom) ? controls::clSideBottom : 0);
    clPaintSunkenFrame(canvas, rect, borderStyle, sides);
}

void clPaintSunkenFrame(controls::TclCanvas& canvas, const win::RECT& rect, TclContainerBorderStyle style, int sides)
{
    if (style != cbsFlat && style != cbs3D) {
        return;
    }
    canvas.Paint3DEdge(rect, true, true, sides);
    // The outer edge uses one pixel, so the second ring starts one pixel in: 0,0,100,20 gives
    // 1,1,99,19.
    const win::RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    if (style == cbsFlat) {
        canvas.DrawFrameSides(inner, gui::clBtnFace, false, sides);
    } else {
        canvas.DrawTwoToneFrame(inner, gui::cl3DDkShadow, gui::cl3DLight, sides);
    }
}

void TclContainerViewInfo::PaintClassic(controls::TclCanvas& canvas)
{
    PaintClassicFrame(canvas);
    canvas.FillRectColor(borderRect, backgroundColor);
}

void TclContainerViewInfo::PaintClassicFrame(controls::TclCanvas& canvas)
{
    // The frame lies outside borderRect. For the shadow it grows right and down only where an edge
    // exists; the missing sides are added afterwards for the frame. With borderRect 2,2,98,18,
    // width 2 and no right edge, the shadow follows 0,0,98,20 and the frame gets 0,0,100,20.
    win::RECT frame = borderRect;
    frame.left -= borderWidth;
    frame.top -= borderWidth;
    if (clHasEdge(edges, bRight)) {
        frame.right += borderWidth;
    }
    if (clHasEdge(edges, bBottom)) {
        frame.bottom += borderWidth;
    }
    // The shadow must precede the frame: with a missing edge the two overlap, and the clip
    // exclusion keeps the frame off the strips.
    if (shadow) {
        clPaintShadowStrips(canvas, frame);
    }
    if (!clHasEdge(edges, bRight)) {
        frame.right += borderWidth;
    }
    if (!clHasEdge(edges, bBottom)) {
        frame.bottom += borderWidth;
    }
    PaintFrameBorder(canvas, frame);
}

void TclContainerViewInfo::PaintNative(controls::TclCanvas& canvas)
{
    if (borderStyle == cbsNone) {
        canvas.FillRectColor(bounds, backgroundColor);
        return;
    }
    const controls::HTHEME theme = controls::AcquireThemeHandle(controls::TuxThemedObjectType(themedObjectType));
    win::RECT content = bounds;
    // content is preset to the full bounds, and border below to clWindowFrame, so both hold usable
    // values if the theme calls leave them unchanged.
    controls::uxUxGetThemeBackgroundContentRect(theme, canvas.GetDCHandle(), nativePart, nativeState, bounds, content);
    canvas.FillRectColor(content, backgroundColor);
    const bool composed = clDesktopCompositionOn();
    const controls::HTHEME frameTheme = controls::AcquireThemeHandle(composed ? controls::totListBox : controls::totComboBox);
    win::COLORREF border = gui::ColorToRGB(gui::clWindowFrame);
    controls::uxUxGetThemeColor(frameTheme, composed ? 3 : 1, 1, kTmtBorderColor, border);
    // With the content clipped out, one fill of bounds colours just the ring around it; popping
    // the clip ends the exclusion.
    canvas.PushClipRegion();
    canvas.ExcludeFromClip(content);
    canvas.FillRectColor(bounds, gui::TColor(border));
    canvas.PopClipRegion();
}

void TclContainerViewInfo::PaintContent(controls::TclCanvas& canvas)
{
    if (nativeStyle) {
        PaintNative(canvas);
    } else {
        PaintClassic(canvas);
    }
}

std::unique_ptr<controls::TclRegion> TclContainerViewInfo::CreateUpdateRegion(const TclContainerViewInfo&)
{
    return std::make_unique<controls::TclRegion>();
}

void TclContainerViewInfo::MoveBy(int dx, int dy)
{
    bounds = win::Moved(bounds, dx, dy);
    borderRect = win::Moved(borderRect, dx, dy);
    clientRect = win::Moved(clientRect, dx, dy);
}

void clPaintShadowStrips(controls::TclCanvas& canvas, const win::RECT& rect)
{
    // For 0,0,100,20 the bottom strip is 3,20,103,23 and the right one 100,3,103,20. They meet at
    // y 20 without overlapping, and the corner belongs to the bottom strip.
    const win::RECT bottomStrip{rect.left + kShadowSize, rect.bottom, rect.right + kShadowSize, rect.bottom + kShadowSize};
    const win::RECT rightStrip{rect.right, rect.top + kShadowSize, rect.right + kShadowSize, rect.bottom};
    canvas.FillRectColor(bottomStrip, gui::clBtnShadow);
    canvas.FillRectColor(rightStrip, gui::clBtnShadow);
    canvas.ExcludeFromClip(bottomStrip);
    canvas.ExcludeFromClip(rightStrip);
}

}  // namespace editors

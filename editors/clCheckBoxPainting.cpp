/*
 * Draws and measures the box of a check box in one of four ways, tried in this order: a glyph
 * strip, a look-and-feel painter, the Windows theme and classic GDI drawing. PaintCheckImage and
 * CheckImageSize make the same choice, so the measured size belongs to the image drawn. The
 * ultra-flat and Office 11 borders draw their mark from a shared bitmap, which
 * InitializeCheckBoxPainting has to make first; without it those boxes stay without a mark.
 */
#include "editors/clCheckBoxPainting.h"

#include "editors/clEditUtils.h"

#include "controls/clPainterResources.h"
#include "controls/uxTheme.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemBitmaps.h"
#include "platform/gui/graphics/Colors.h"

#include <algorithm>

namespace editors {

namespace {

// The pattern where the source is black, the destination where it is white.
constexpr win::DWORD kRopBrushWhereBlack = 0x00B8074A;
constexpr int kThemeCheckBoxPart = 3;

// Monochrome, with the mark in black. It is owned here and null until the painting is initialised,
// or if the system bitmap cannot be loaded.
win::HBITMAP checkMark = nullptr;

win::RECT Shrunk(const win::RECT& r, int by)
{
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// Saves the clip region and restores it on every way out.
class ClipScope {
public:
    ClipScope(controls::TclCanvas& canvas, const win::RECT& clip) : canvas_(canvas)
    {
        canvas_.PushClipRegion();
        canvas_.ClipToRect(clip);
    }
    ~ClipScope() { canvas_.PopClipRegion(); }
    // A copy would restore the clip region a second time when destroyed, so copying is ruled out.
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    controls::TclCanvas& canvas_;
};

void PaintGlyphImage(controls::TclCanvas& canvas, const win::RECT& rect, const TclCheckImageParams& p,
                     TclCheckBoxState state)
{
    // The caller has already made sure that the count is above zero. A strip 78 wide with 6 images
    // gives 13 each; one narrower than its count gives 0 and nothing is drawn.
    const int width = p.glyph->Width() / p.glyphCount;
    if (width <= 0)
        return;
    const int index = CheckImageIndex(state, p.checkState, state == cbsGrayed, p.glyphCount);
    const int height = p.glyph->Height();
    gui::TBitmap image;
    image.SetSize(width, height);
    image.Canvas()->CopyRect({0, 0, width, height}, p.glyph->Canvas(), {index * width, 0, (index + 1) * width, height});
    // The transparent colour is taken from the whole strip, since the cut-out image may not
    // contain the pixel it is derived from.
    image.SetTransparentColor(p.glyph->TransparentColor());
    // Centred vertically but kept at the left edge: an image 13 high in a rectangle 17 high starts
    // 2 pixels down.
    const int y = rect.top + (rect.bottom - rect.top - height) / 2;
    clDrawGlyph(canvas, rect.left, y, &image, p.checkState != cbcsDisabled, p.backgroundColor);
}

bool PaintNativeImage(controls::TclCanvas& canvas, const win::RECT& rect, const TclCheckImageParams& p,
                      TclCheckBoxState state)
{
    const controls::HTHEME theme = controls::AcquireThemeHandle(controls::totButton);
    // Without a theme the caller is told so and falls back to classic drawing.
    if (!theme)
        return false;
    // Each box state has four theme states in a row, counted from 1: checked is 1, so with a check
    // state of 2 it gives 1 * 4 + 2 + 1 = 7.
    const int stateId = state * 4 + p.checkState + 1;
    controls::uxUxDrawThemeBackground(theme, canvas.GetDCHandle(), kThemeCheckBoxPart, stateId, rect);
    return true;
}

gui::TColor UltraFlatFrameColor(const TclCheckImageParams& p)
{
    const bool office11 = p.borderStyle == ebsOffice11;
    const bool enabled = p.checkState != cbcsDisabled;
    if (p.checkState == cbcsHot || p.checkState == cbcsPressed || (p.focused && enabled) ||
        (p.checkState == cbcsNormal && p.designing))
        return clEditHighlightBorderColor(office11);
    if (office11 && !p.focused && p.checkState == cbcsNormal)
        return gui::clBtnText;
    return gui::clBtnShadow;
}

// The frame of the border style around rect; rect becomes what is inside it.
void PaintClassicFrame(controls::TclCanvas& canvas, win::RECT& rect, const TclCheckImageParams& p, int inset)
{
    // The inset leaves a ring outside the frame that nothing else paints, so an opaque box fills
    // it with the background colour.
    if (p.isBackgroundOpaque && inset > 0)
        canvas.DrawFrameSides(rect, p.backgroundColor, false, controls::clAllSides, inset);
    rect = Shrunk(rect, inset);
    switch (p.borderStyle) {
    case ebsSingle:
        canvas.DrawFrameSides(rect, p.borderColor);
        rect = Shrunk(rect, 1);
        break;
    case ebsThick:
        canvas.DrawFrameSides(rect, p.borderColor, false, controls::clAllSides, 2);
        rect = Shrunk(rect, 2);
        break;
    case ebsFlat:
        // BF_ADJUST makes DrawEdge shrink the rectangle by its one-pixel edge, so a single further
        // pixel is taken off after the inner frame.
        win::DrawEdge(canvas.GetDCHandle(), &rect, win::BDR_SUNKENOUTER, win::BF_RECT | win::BF_ADJUST);
        canvas.DrawFrameSides(rect, gui::clBtnFace);
        rect = Shrunk(rect, 1);
        break;
    case ebs3D:
        win::DrawEdge(canvas.GetDCHandle(), &rect, win::BDR_SUNKENOUTER, win::BF_RECT | win::BF_ADJUST);
        canvas.DrawTwoToneFrame(rect, gui::cl3DDkShadow, gui::cl3DLight);
        rect = Shrunk(rect, 1);
        break;
    case ebsUltraFlat:
    case ebsOffice11:
        canvas.DrawFrameSides(rect, UltraFlatFrameColor(p));
        rect = Shrunk(rect, 1);
        break;
    default: break;
    }
}

void PaintCheckMark(controls::TclCanvas& canvas, const win::RECT& content, gui::TColor color)
{
    if (!checkMark)
        return;
    win::BITMAP info{};
    win::GetObject(checkMark, sizeof(info), &info);
    const ClipScope clip(canvas, content);
    canvas.ApplyBrushColor(color);
    const win::HDC dc = canvas.GetDCHandle();
    const win::HDC source = win::CreateCompatibleDC(dc);
    const win::HGDIOBJ old = win::SelectObject(source, checkMark);
    // When a monochrome bitmap is copied to a colour device, its bits take the text and background
    // colours. The raster operation needs true black and white, so both are set here and restored
    // afterwards.
    const win::COLORREF oldText = win::SetTextColor(dc, win::RGB(0, 0, 0));
    const win::COLORREF oldBack = win::SetBkColor(dc, win::RGB(255, 255, 255));
    // The mark's bitmap covers the whole box while content begins 2 pixels inside it, hence the
    // step back. The clip keeps the copy off the frame.
    win::BitBlt(dc, content.left - 2, content.top - 2, info.bmWidth, info.bmHeight, source, 0, 0, kRopBrushWhereBlack);
    win::SetTextColor(dc, oldText);
    win::SetBkColor(dc, oldBack);
    // A bitmap can be selected into only one device context at a time, so the shared mark is
    // released for the next painting.
    win::SelectObject(source, old);
    win::DeleteDC(source);
}

void PaintUltraFlatContent(controls::TclCanvas& canvas, const win::RECT& content, const TclCheckImageParams& p,
                           TclCheckBoxState state)
{
    gui::TColor fill = p.checkState == cbcsPressed || p.checkState == cbcsDisabled ? gui::clBtnFace : gui::clWindow;
    if (state == cbsGrayed && p.nullStyle == nssInactive)
        fill = gui::clBtnFace;
    if (p.checkState == cbcsHot || p.checkState == cbcsPressed)
        fill = clEditHighlightBorderColor(p.borderStyle == ebsOffice11);
    canvas.FillRectColor(content, fill);
    // A grayed box gets a mark, in the shadow colour, only with nssGrayedChecked; with nssInactive
    // the fill alone shows the state.
    if (state == cbsChecked)
        PaintCheckMark(canvas, content, p.checkState == cbcsDisabled ? gui::clBtnShadow : gui::clBtnText);
    else if (state == cbsGrayed && p.nullStyle == nssGrayedChecked)
        PaintCheckMark(canvas, content, gui::clBtnShadow);
}

win::UINT FrameControlState(const TclCheckImageParams& p, TclCheckBoxState state)
{
    win::UINT flags = 0;
    if (p.checkState == cbcsDisabled) {
        const bool marked = state == cbsChecked || (state == cbsGrayed && p.nullStyle == nssGrayedChecked);
        flags = marked ? 1544 : 776;
    } else {
        if (state == cbsChecked)
            flags = win::DFCS_CHECKED;
        else if (state == cbsGrayed)
            flags = win::DFCS_BUTTON3STATE | (p.nullStyle == nssInactive        ? win::DFCS_INACTIVE
                                              : p.nullStyle == nssGrayedChecked ? win::DFCS_CHECKED
                                                                                : 0);
        if (p.checkState == cbcsPressed)
            flags |= win::DFCS_PUSHED;
    }
    if (p.borderStyle != ebs3D)
        flags |= win::DFCS_FLAT;
    return flags;
}

void PaintClassicImage(controls::TclCanvas& canvas, const win::RECT& rect, const TclCheckImageParams& p,
                       TclCheckBoxState state)
{
    win::RECT content = rect;
    PaintClassicFrame(canvas, content, p, CheckImageInset(p.borderStyle, false, false, nullptr));
    // Every border style, inset and frame together, takes up 2 pixels on each side, so the inside
    // is computed from the outer rectangle. A rectangle of 4 pixels or less either way has no
    // inside and gets only its frame.
    content = Shrunk(rect, 2);
    if (content.left >= content.right || content.top >= content.bottom)
        return;
    if (p.borderStyle == ebsUltraFlat || p.borderStyle == ebsOffice11) {
        PaintUltraFlatContent(canvas, content, p, state);
        return;
    }
    // DrawFrameControl draws a whole box with its own border. Clipping to the inside keeps the
    // frame already painted and lets only the middle through.
    const ClipScope clip(canvas, content);
    win::RECT box = rect;
    win::DrawFrameControl(canvas.GetDCHandle(), &box, win::DFC_BUTTON, FrameControlState(p, state));
}

}  // namespace

// The callers divide by the count once this has returned true, so a zero count has to be refused
// here.
bool HasCheckGlyph(gui::TBitmap* glyph, int glyphCount)
{
    return glyphCount > 0 && clIsGlyphUsable(glyph);
}

void PaintCheckImage(controls::TclCanvas& canvas, const win::RECT& rect, const TclCheckImageParams& params)
{
    TclCheckImageParams p = params;
    if (!p.isBackgroundOpaque)
        p.backgroundColor = gui::clNone;
    // With nssUnchecked a grayed box is drawn as unchecked in all four ways, so the code below
    // sees grayed only for the other two styles.
    const TclCheckBoxState state = p.state == cbsGrayed && p.nullStyle == nssUnchecked ? cbsUnchecked : p.state;
    if (HasCheckGlyph(p.glyph, p.glyphCount)) {
        PaintGlyphImage(canvas, rect, p, state);
        return;
    }
    if (p.painter) {
        if (p.isBackgroundOpaque)
            canvas.FillRectColor(rect, p.backgroundColor);
        // The painter's button states lie one above the check states, hence the added 1.
        p.painter->PaintCheckBox(canvas, rect, static_cast<controls::TclButtonState>(p.checkState + 1), state);
        return;
    }
    if (p.nativeStyle && PaintNativeImage(canvas, rect, p, state))
        return;
    PaintClassicImage(canvas, rect, p, state);
}

void CheckImageSize(controls::TclCanvas&, bool nativeStyle, gui::TBitmap* glyph, win::SIZE& size,
                    controls::TclCustomLookAndFeelPainterClass painter, int glyphCount)
{
    if (HasCheckGlyph(glyph, glyphCount))
        size = {glyph->Width() / glyphCount, glyph->Height()};
    else if (painter)
        painter->CheckBoxExtent(size);
    else if (nativeStyle)
        controls::TclWinXPLookAndFeelPainter::Class()->CheckBoxExtent(size);
    else
        size = controls::clCheckBoxSize();
}

int CheckImageIndex(TclCheckBoxState state, TclCheckBoxCheckState checkState, bool supportsGrayed, int glyphCount)
{
    // A strip holds a group of normal images and then a group of pressed ones. A group has three
    // images if grayed is needed or the count is odd or divisible by 3, otherwise two: 6 gives 3,
    // 4 gives 2. Pressed and checked in a strip of 6 is 3 + 1 = 4. Hot and disabled use the normal
    // group.
    const int groupSize = supportsGrayed || glyphCount % 3 == 0 || glyphCount % 2 != 0 ? 3 : 2;
    int index = checkState == cbcsPressed ? groupSize + state : state;
    // A strip without pressed images reuses the normal ones: pressed and grayed with 3 images is 3
    // + 2 = 5, which becomes 2.
    if (index >= glyphCount && index >= groupSize)
        index %= groupSize;
    // A strip shorter than one group would otherwise be read beyond its end.
    if (glyphCount > 0 && index >= glyphCount)
        index %= glyphCount;
    return index;
}

int CheckImageInset(TclEditBorderStyle borderStyle, bool nativeStyle, bool hasGlyph,
                    controls::TclCustomLookAndFeelPainterClass painter)
{
    if (nativeStyle || hasGlyph || painter)
        return 0;
    // The inset makes up for thinner frames: none has 2 + 0 pixels, single 1 + 1, and thick, flat
    // and 3D have frames of 2 and no inset.
    switch (borderStyle) {
    case ebsNone: return 2;
    case ebsSingle:
    case ebsUltraFlat:
    case ebsOffice11: return 1;
    default: return 0;
    }
}

win::HBITMAP CheckMarkBitmap()
{
    // The handle stays owned here, so callers must not delete it. It may be null and is no longer
    // valid after FinalizeCheckBoxPainting.
    return checkMark;
}

namespace detail {

void InitializeCheckBoxPainting()
{
    // Frees an earlier mark, so that a second call does not leak it.
    FinalizeCheckBoxPainting();
    const win::HBITMAP boxes = win::LoadBitmap(nullptr, win::MAKEINTRESOURCE(win::OBM_CHECKBOXES));
    if (!boxes)
        return;
    const win::SIZE size = controls::clCheckBoxSize();
    const win::HDC source = win::CreateCompatibleDC(nullptr);
    const win::HGDIOBJ oldSource = win::SelectObject(source, boxes);
    const win::HBITMAP mark = win::CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    const win::HDC target = win::CreateCompatibleDC(nullptr);
    const win::HGDIOBJ oldTarget = win::SelectObject(target, mark);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            // The system bitmap has the unchecked box with the checked one to its right, so the
            // pixels that differ between the two are the mark. With a box 13 wide, pixel 5 is
            // compared with pixel 18 of the same row.
            const bool same = win::GetPixel(source, x, y) == win::GetPixel(source, x + size.cx, y);
            win::SetPixel(target, x, y, same ? win::RGB(255, 255, 255) : win::RGB(0, 0, 0));
        }
    }
    // Both bitmaps are deselected before their device contexts go: the mark has to be selectable
    // later, and boxes cannot be deleted while selected.
    win::SelectObject(target, oldTarget);
    win::DeleteDC(target);
    win::SelectObject(source, oldSource);
    win::DeleteDC(source);
    win::DeleteObject(boxes);
    checkMark = mark;
}

void FinalizeCheckBoxPainting()
{
    if (checkMark)
        win::DeleteObject(checkMark);
    // Cleared so that a repeated call does not delete the handle twice and PaintCheckMark finds no
    // mark to draw.
    checkMark = nullptr;
}

}  // namespace detail

}  // namespace editors

/*
 * Calculates where the parts of a check box go and how they look, then paints them. Calculate
 * fills a view info with caption, border, rectangles, mouse state and the state the edit value
 * stands for; PaintContent later works from that info, background first, then box, caption and
 * focus frame. PaintCheckImage picks one of four ways to draw the box, and CheckImageSize ranks
 * glyph, painter and native style in the same order, so that the space reserved fits what is
 * drawn. The one shared state is the check mark mask, which InitializeCheckBoxPainting must build
 * before the flat styles can show a mark.
 */
#include "editors/checkbox/clCheckBoxPainting.h"

#include "editors/base/clEditUtils.h"
#include "editors/checkbox/clCheckBox.h"
#include "editors/container/clContainer.h"
#include "editors/container/clContainerStyles.h"
#include "editors/container/clContainerViewInfo.h"

#include "controls/base/clControls.h"
#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clParentPainting.h"
#include "controls/graphics/clRegion.h"
#include "controls/graphics/clTextFitting.h"
#include "controls/lookandfeel/clPainterResources.h"
#include "controls/painters/clThemedPainter.h"
#include "controls/painters/uxTheme.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemBitmaps.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Paint.h"
#include "platform/wintypes/Points.h"

#include <algorithm>

namespace editors {

namespace {

// The pattern where the source is black, the destination where it is white.
constexpr win::DWORD kRopBrushWhereBlack = 0x00B8074A;
constexpr int kThemeCheckBoxPart = 3;

// A one-bit mask the size of a whole box, black where the mark is. Owned here and null until
// InitializeCheckBoxPainting succeeds.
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
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    controls::TclCanvas& canvas_;
};

// The glyph is a strip of glyphCount images side by side: 96 pixels with 6 images gives cells 16
// wide. The cell is copied to a bitmap of its own, which takes over the strip's transparent
// colour, and is centred vertically but kept at the left edge of rect. The caller must have
// checked the glyph with HasCheckGlyph, since glyphCount divides here.
void PaintGlyphImage(controls::TclCanvas& canvas, const win::RECT& rect, const TclCheckImageParams& p,
                     TclCheckBoxState state)
{
    const int width = p.glyph->Width() / p.glyphCount;
    // A strip with fewer pixels than images has no cell to show.
    if (width <= 0)
        return;
    const int index = CheckImageIndex(state, p.checkState, state == cbsGrayed, p.glyphCount);
    const int height = p.glyph->Height();
    gui::TBitmap image;
    image.SetSize(width, height);
    image.Canvas()->CopyRect({0, 0, width, height}, p.glyph->Canvas(), {index * width, 0, (index + 1) * width, height});
    image.SetTransparentColor(p.glyph->TransparentColor());
    const int y = rect.top + (rect.bottom - rect.top - height) / 2;
    clDrawGlyph(canvas, rect.left, y, &image, p.checkState != cbcsDisabled, p.backgroundColor);
}

bool PaintNativeImage(controls::TclCanvas& canvas, const win::RECT& rect, const TclCheckImageParams& p,
                      TclCheckBoxState state)
{
    const controls::HTHEME theme = controls::AcquireThemeHandle(controls::totButton);
    if (!theme)
        return false;
    // The theme numbers its states from 1 in groups of four, one group for each check box state:
    // state 1 with check state 2 gives 1 * 4 + 2 + 1 = 7, the checked and pressed image. The order
    // of both enumerations therefore matters here.
    const int stateId = state * 4 + p.checkState + 1;
    controls::uxUxDrawThemeBackground(theme, canvas.GetDCHandle(), kThemeCheckBoxPart, stateId, rect);
    return true;
}

// Hot, pressed and focused boxes get the highlight colour, as does a normal one at design time. A
// disabled box fails each of these tests, even when focused, and ends with the shadow colour.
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
    // On an opaque background the band between rect and the frame is filled here; on a see-through
    // one it is left as it was painted.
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
    case ebs3D:
        clPaintSunkenFrame(canvas, rect, p.borderStyle, controls::clAllSides);
        rect = Shrunk(rect, 2);
        break;
    case ebsUltraFlat:
    case ebsOffice11:
        canvas.DrawFrameSides(rect, UltraFlatFrameColor(p));
        rect = Shrunk(rect, 1);
        break;
    default: break;
    }
}

// Paints the mask in the given colour, leaving the pixels around the mark alone. Without a mask
// the box simply stays unmarked.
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
    // When a one-bit bitmap is copied to a colour device, its black pixels take the text colour
    // and its white ones the background colour. Black and white keep the mask as it is, which the
    // raster operation depends on; the canvas's own colours are put back afterwards.
    const win::COLORREF oldText = win::SetTextColor(dc, win::RGB(0, 0, 0));
    const win::COLORREF oldBack = win::SetBkColor(dc, win::RGB(255, 255, 255));
    // The mask covers the box with its two-pixel border while content starts inside it, so the
    // mask starts two pixels up and left. The clip keeps it from touching the frame.
    win::BitBlt(dc, content.left - 2, content.top - 2, info.bmWidth, info.bmHeight, source, 0, 0, kRopBrushWhereBlack);
    win::SetTextColor(dc, oldText);
    win::SetBkColor(dc, oldBack);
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
    // A grayed box gets a mark, in the shadow colour, only under nssGrayedChecked; under
    // nssInactive the fill alone tells it apart. A grayed box under nssUnchecked does not get
    // here, as PaintCheckImage has already made it unchecked.
    if (state == cbsChecked)
        PaintCheckMark(canvas, content, p.checkState == cbcsDisabled ? gui::clBtnShadow : gui::clBtnText);
    else if (state == cbsGrayed && p.nullStyle == nssGrayedChecked)
        PaintCheckMark(canvas, content, gui::clBtnShadow);
}

// Builds the flags for DrawFrameControl. A disabled box chooses between two fixed sets by whether
// a mark shows, and the pressed flag is added only to an enabled one. All border styles but ebs3D
// ask for the flat look.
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
    // The native, glyph and painter arguments are passed as absent because this way is taken when
    // none of them drew the box. That includes a native style whose theme handle could not be had,
    // which still needs the classic inset.
    PaintClassicFrame(canvas, content, p, CheckImageInset(p.borderStyle, false, false, nullptr));
    // Inset and border width add up to two pixels, so the inside is the same for every border
    // style: a box of 13 by 13 leaves 9 by 9. A rect too small for that gets its frame only.
    content = Shrunk(rect, 2);
    if (content.left >= content.right || content.top >= content.bottom)
        return;
    if (p.borderStyle == ebsUltraFlat || p.borderStyle == ebsOffice11) {
        PaintUltraFlatContent(canvas, content, p, state);
        return;
    }
    // The system control is drawn at full size but clipped to the inside, so its own edge is cut
    // off and the frame painted above remains.
    const ClipScope clip(canvas, content);
    win::RECT box = rect;
    win::DrawFrameControl(canvas.GetDCHandle(), &box, win::DFC_BUTTON, FrameControlState(p, state));
}

}  // namespace

// Callers divide the glyph's width by glyphCount, so a count of zero or less must be refused
// before the glyph is used.
bool HasCheckGlyph(gui::TBitmap* glyph, int glyphCount)
{
    return glyphCount > 0 && clIsGlyphUsable(glyph);
}

// Tries the ways in a fixed order: glyph, skin painter, theme, classic drawing. The copy of the
// parameters lets a see-through background become clNone, and a grayed box under nssUnchecked is
// turned into an unchecked one, before any of the ways is chosen.
void PaintCheckImage(controls::TclCanvas& canvas, const win::RECT& rect, const TclCheckImageParams& params)
{
    TclCheckImageParams p = params;
    if (!p.isBackgroundOpaque)
        p.backgroundColor = gui::clNone;
    const TclCheckBoxState state = p.state == cbsGrayed && p.nullStyle == nssUnchecked ? cbsUnchecked : p.state;
    if (HasCheckGlyph(p.glyph, p.glyphCount)) {
        PaintGlyphImage(canvas, rect, p, state);
        return;
    }
    if (p.painter) {
        if (p.isBackgroundOpaque)
            canvas.FillRectColor(rect, p.backgroundColor);
        // The painter's button states are numbered one higher than the check states, hence the
        // shift.
        p.painter->PaintCheckBox(canvas, rect, static_cast<controls::TclButtonState>(p.checkState + 1), state);
        return;
    }
    // A false result means there is no theme handle, and the classic drawing below takes over.
    if (p.nativeStyle && PaintNativeImage(canvas, rect, p, state))
        return;
    PaintClassicImage(canvas, rect, p, state);
}

// A glyph narrower than its image count gives a width of 0; LayoutCheckRects then clears the box
// and PaintContent draws none.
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

// A strip holds a group of normal images, then perhaps a group of pressed ones. Groups have two
// images only when the count is even, not a multiple of 3, and grayed is not asked for. With 6
// images, pressed state 1 is 3 + 1 = 4; with 4 images it is 2 + 1 = 3. Hot and disabled share the
// normal images.
int CheckImageIndex(TclCheckBoxState state, TclCheckBoxCheckState checkState, bool supportsGrayed, int glyphCount)
{
    const int groupSize = supportsGrayed || glyphCount % 3 == 0 || glyphCount % 2 != 0 ? 3 : 2;
    int index = checkState == cbcsPressed ? groupSize + state : state;
    // Without a pressed group the normal image is used: with 3 images, pressed state 1 gives 4,
    // which becomes 1.
    if (index >= glyphCount && index >= groupSize)
        index %= groupSize;
    // A strip shorter than one group would otherwise be read beyond its end.
    if (glyphCount > 0 && index >= glyphCount)
        index %= glyphCount;
    return index;
}

// How far the classic frame is moved in so that frame and gap fill two pixels: a border 1 wide
// gives 1, one 2 wide gives 0. The other ways of drawing use the whole rectangle.
int CheckImageInset(TclEditBorderStyle borderStyle, bool nativeStyle, bool hasGlyph,
                    controls::TclCustomLookAndFeelPainterClass painter)
{
    if (nativeStyle || hasGlyph || painter)
        return 0;
    return 2 - clContainerBorderWidth(borderStyle);
}

// Divides the client rectangle between box and caption. Standalone and not native, a client of 100
// by 21 with a box of 13 by 13 leaves an area from 2 to 98 across and 2 to 19 down. Left-aligned,
// the box spans 2 to 15 and the text 18 to 98; right-aligned, the box spans 85 to 98 and the text
// ends at 82. The box's top is 2 + (17 - 13) / 2 = 4.
void LayoutCheckRects(const TclCheckBoxLayoutParams& p, win::RECT& text, win::RECT& box)
{
    text = p.clientRect;
    win::RECT area = p.clientRect;
    if (p.inPlace) {
        if (p.alignment == gui::taLeftJustify)
            text.right -= 2;
        else if (p.alignment == gui::taRightJustify)
            text.left += 2;
        text.top += p.offsetTop;
        text.bottom -= p.offsetBottom;
    } else {
        text = Shrunk(text, 2);
        if (!p.nativeStyle)
            area = Shrunk(area, 2);
    }
    box = {area.left, area.top, area.left + p.checkSize.cx, area.top + p.checkSize.cy};
    const int areaHeight = area.bottom - area.top;
    if (p.checkSize.cy < areaHeight)
        win::OffsetRect(&box, 0, (areaHeight - p.checkSize.cy) / 2);
    const int areaWidth = area.right - area.left;
    // A box that fills the width leaves no room for a caption, so the text is closed to zero
    // width. The box stays at the left whatever the alignment.
    if (p.checkSize.cx >= areaWidth) {
        text.right = text.left;
    } else if (p.alignment == gui::taCenter) {
        // The text keeps the full width here and would run across the box, which is why
        // PaintContent draws no caption when centred.
        win::OffsetRect(&box, (areaWidth - p.checkSize.cx) / 2, 0);
    } else if (p.alignment == gui::taRightJustify) {
        win::OffsetRect(&box, area.right - box.right, 0);
        text.right = box.left - 3;
    } else {
        text.left = box.right + 3;
    }
    // A box with no width or no height is zeroed whole, so that sizes taken from it later are 0
    // both ways.
    if (win::IsRectEmpty(&box))
        box = {};
    if (p.widenText) {
        ++text.right;
        ++text.bottom;
    }
}

// ------------------------------------------------------------------------------------------------------------
// The style, the view info and the view data

const classes::TClassInfo& TclCheckBoxStyle::StaticClass()
{
    static const classes::TClassInfo info("TclCheckBoxStyle", &TclEditStyle::StaticClass(), [](classes::TClassInfo&) {});
    return info;
}

// True means the caption is painted in textColor as it stands, so a disabled box with a colour of
// its own, or in native style, does not get the disabled text look.
bool TclCustomCheckBoxViewInfo::CaptionEnabled() const
{
    return containerInnerControl || enabled || textColorAssigned || nativeStyle;
}

TclCheckImageParams TclCustomCheckBoxViewInfo::ImageParams(TclEditBackgroundKind background) const
{
    TclCheckImageParams p;
    p.state = state;
    p.nullStyle = nullStyle;
    p.painter = skinPainter;
    p.focused = focused;
    p.designing = designing;
    p.isBackgroundOpaque = !HasTransparentBackground(background);
    p.backgroundColor = backgroundColor;
    p.borderColor = borderColor;
    p.nativeStyle = nativeStyle;
    p.borderStyle = checkBorderStyle;
    p.glyphCount = glyphCount;
    p.glyph = glyph;
    p.checkState = checkState;
    return p;
}

void TclCustomCheckBoxViewInfo::PaintContent(controls::TclCanvas& canvas)
{
    // A host's own background is one the box stands on, like any other it does not draw itself.
    bool ownerDrawn = false;
    if (inPlace && OnOwnerDrawBackground) {
        // The background counts as see-through here, so the host also paints beneath a skinned,
        // glyph or native box. Clipping to bounds keeps its drawing inside the editor. Only if it
        // leaves ownerDrawn false is the editor's own background painted as well.
        PaintBackgroundAroundBox(canvas, true, [&] {
            canvas.ClipToRect(bounds);
            OnOwnerDrawBackground(this, canvas, ownerDrawn);
        });
    }
    const TclEditBackgroundKind background = BackgroundKind(ownerDrawn);
    if (!ownerDrawn) {
        PaintBackgroundAroundBox(canvas, HasTransparentBackground(background),
                                 [&] { PaintBoxBackground(canvas, background); });
    }
    if (!win::IsRectEmpty(&checkBoxRect))
        PaintCheckImage(canvas, checkBoxRect, ImageParams(background));
    if (alignment != gui::taCenter)
        PaintText(canvas);
    if (!win::IsRectEmpty(&focusRect))
        canvas.PaintFocusRect(focusRect);
}

void TclCustomCheckBoxViewInfo::PaintBackgroundAroundBox(controls::TclCanvas& canvas, bool transparentBackground,
                                                         const std::function<void()>& paint)
{
    // The box covers its place itself unless a see-through image lies on a see-through background.
    const bool seeThroughBox = transparentBackground && (skinPainter || hasGlyph || nativeStyle);
    canvas.PushClipRegion();
    const auto popClip = rtl::ScopeExit([&] { canvas.PopClipRegion(); });
    // Only the part inside the inset is left out: with a box of 13 by 13 and an offset of 1, that
    // is 11 by 11. The band around the frame still gets the background.
    if (!seeThroughBox && !win::IsRectEmpty(&checkBoxRect))
        canvas.ExcludeFromClip(Shrunk(checkBoxRect, borderOffset));
    paint();
}

// Both parent kinds read edit, so they need a control. If the control has no window yet, or the
// theme call fails, the plain colour is used instead.
void TclCustomCheckBoxViewInfo::PaintBoxBackground(controls::TclCanvas& canvas, TclEditBackgroundKind background)
{
    switch (background) {
    case ebkNone: return;
    case ebkParentPicture: controls::clPaintParentBackground(edit, canvas, bounds); return;
    case ebkParentThemed:
        if (edit->HandleAllocated() && controls::uxUxDrawThemeParentBackground(edit->Handle(), canvas.GetDCHandle(),
                                                                                 &bounds) == controls::S_OK)
            return;
        break;
    default: break;
    }
    canvas.FillRectColor(bounds, backgroundColor);
}

void TclCustomCheckBoxViewInfo::PaintText(controls::TclCanvas& canvas)
{
    if (text.empty() || !font || win::IsRectEmpty(&textRect))
        return;
    canvas.SetCanvasFont(font);
    canvas.GetCanvasFont()->SetColor(textColor);
    // A clear brush lets the background show between the letters. It is set back to solid for
    // whoever uses the canvas next.
    canvas.GetCanvasBrush()->SetStyle(gui::bsClear);
    canvas.PaintText(text, textRect, int(textFlags), CaptionEnabled());
    canvas.GetCanvasBrush()->SetStyle(gui::bsSolid);
}

// Of the check box's own fields only the two states are taken over; rectangles, glyph and styles
// are not, and Calculate sets them anew.
void TclCustomCheckBoxViewInfo::AssignFrom(const TclContainerViewInfo& other)
{
    TclCustomTextEditViewInfo::AssignFrom(other);
    if (const auto* box = dynamic_cast<const TclCustomCheckBoxViewInfo*>(&other)) {
        checkState = box->checkState;
        state = box->state;
    }
}

std::unique_ptr<controls::TclRegion> TclCustomCheckBoxViewInfo::CreateUpdateRegion(const TclContainerViewInfo& old)
{
    std::unique_ptr<controls::TclRegion> region = TclCustomTextEditViewInfo::CreateUpdateRegion(old);
    const auto* box = dynamic_cast<const TclCustomCheckBoxViewInfo*>(&old);
    // A change of mouse state or value alters the box alone, so only its rectangle is added to the
    // base's region.
    if (box && (box->checkState != checkState || box->state != state) && !win::IsRectEmpty(&checkBoxRect)) {
        controls::TclRegion changed(checkBoxRect);
        region->CombineWith(changed, controls::roAdd);
    }
    return region;
}

// Box and focus frame must move with the rest or they would be painted at the old place. An absent
// focus frame stays empty when shifted, so it still is not drawn.
void TclCustomCheckBoxViewInfo::MoveBy(int dx, int dy)
{
    TclCustomTextEditViewInfo::MoveBy(dx, dy);
    win::OffsetRect(&checkBoxRect, dx, dy);
    win::OffsetRect(&focusRect, dx, dy);
}

int TclCustomCheckBoxViewInfo::HotButtonIndex() const
{
    // The box is the one button.
    return 0;
}

// The point is ignored: the whole control acts as the button, caption included.
bool TclCustomCheckBoxViewInfo::IsPointOnButton(win::POINT) const
{
    return HotButtonIndex() == 0;
}

bool TclCustomCheckBoxViewInfo::RepaintChanged(gui::TWinControl* control, win::POINT offset,
                                                const TclCustomEditViewInfo* old)
{
    bool changed = TclCustomTextEditViewInfo::RepaintChanged(control, offset, old);
    const auto* box = dynamic_cast<const TclCustomCheckBoxViewInfo*>(old);
    if (box && (box->checkState != checkState || box->state != state) && control->HandleAllocated()) {
        // The box's rectangle is relative to the view, so the view's position and the caller's
        // offset are added before the window is invalidated. The background is not erased first.
        const win::RECT r = win::Moved(checkBoxRect, left + offset.x, top + offset.y);
        win::InvalidateRect(control->Handle(), &r, win::FALSE);
        changed = true;
    }
    return changed;
}

const classes::TClassInfo& TclCustomCheckBoxViewData::StaticClass()
{
    static const classes::TClassInfo info("TclCustomCheckBoxViewData", &TclCustomEditViewData::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// Null when there is no edit or it is another kind of editor; callers must test for it.
TclCustomCheckBox* TclCustomCheckBoxViewData::CheckBox() const
{
    return dynamic_cast<TclCustomCheckBox*>(edit);
}

// Multi-line text wraps and, standalone, starts at the top; otherwise it is centred vertically.
// Right alignment moves the box, not the text, which still starts at the left.
std::uint32_t TclCustomCheckBoxViewData::GetDrawTextFlags() const
{
    const auto* box = static_cast<const TclCustomCheckBoxProperties*>(properties);
    std::uint32_t flags = box->CheckAlignment() == gui::taCenter ? controls::clTextHCenter : controls::clTextLeft;
    flags |= controls::clTextShowPrefix | controls::clTextSingleLine;
    if (box->MultiLine())
        flags = (flags & ~std::uint32_t(controls::clTextSingleLine)) | controls::clTextWordBreak | controls::clTextNoClip;
    if (inPlace || !box->MultiLine())
        flags |= controls::clTextVCenter;
    else
        flags |= controls::clTextTop;
    return flags;
}

// The order of the tests is the priority: disabled beats a held Space, and that beats the mouse.
// The point is tested against the border rectangle, so the caption reacts like the box.
TclCheckBoxCheckState TclCustomCheckBoxViewData::CheckStateAt(const TclCustomCheckBoxViewInfo& info, win::POINT p,
                                                              int button, gui::TShiftState shift) const
{
    if (!enabled)
        return cbcsDisabled;
    const TclCustomCheckBox* box = CheckBox();
    if (box && box->PressedByKey())
        return cbcsPressed;
    if (designing || !win::PointIn(info.borderRect, p))
        return cbcsNormal;
    if (shift == 0)
        return cbcsHot;
    // The button number is one more than the enumeration's, leaving 0 for no button. Pressed needs
    // the left button alone, and either the event came from it or the box was pressed already;
    // dragging in from outside with the button held stays normal.
    const bool leftEvent = button == int(gui::mbLeft) + 1;
    if (shift == gui::TShiftState(1u << gui::ssLeft) && (leftEvent || info.checkState == cbcsPressed))
        return cbcsPressed;
    return cbcsNormal;
}

// The base runs first because the client rectangle and skin painter it leaves in the info are used
// below. The caption is read before the alignment, since an in-place box without one is centred
// unless its properties say otherwise.
void TclCustomCheckBoxViewData::Calculate(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p,
                                          int button, gui::TShiftState shift, TclCustomEditViewInfo& viewInfo,
                                          bool isMouseEvent)
{
    TclCustomEditViewData::Calculate(canvas, bounds, p, button, shift, viewInfo, isMouseEvent);
    auto& info = static_cast<TclCustomCheckBoxViewInfo&>(viewInfo);
    auto* box = static_cast<TclCustomCheckBoxProperties*>(properties);
    TclCustomCheckBox* checkBox = CheckBox();
    info.textFlags = GetDrawTextFlags();
    if (checkBox)
        info.text = checkBox->Caption();
    info.alignment = !inPlace || box->UseAlignmentWhenInplace() || !info.text.empty() ? box->CheckAlignment()
                                                                                      : gui::taCenter;
    TclEditBorderStyle border = style->BorderStyle();
    // The border becomes one step heavier: none turns flat, single turns thick and flat turns 3D.
    // This comes before the inset is calculated, as that depends on the border.
    if (info.hotState == 2) {
        if (border == ebsNone)
            border = ebsFlat;
        else if (border == ebsSingle)
            border = ebsThick;
        else if (border == ebsFlat)
            border = ebs3D;
    }
    info.checkBorderStyle = border;
    info.glyph = box->CurrentGlyph();
    info.glyphCount = box->GlyphCount();
    info.nullStyle = box->NullStyle();
    info.hasGlyph = HasCheckGlyph(info.glyph, info.glyphCount);
    info.borderOffset = CheckImageInset(border, nativeStyle, info.hasGlyph, info.skinPainter);
    win::SIZE checkSize{};
    CheckImageSize(canvas, nativeStyle, info.glyph, checkSize, info.skinPainter, info.glyphCount);
    TclCheckBoxLayoutParams layout;
    layout.clientRect = info.clientRect;
    layout.checkSize = checkSize;
    layout.alignment = info.alignment;
    layout.inPlace = inPlace;
    layout.nativeStyle = nativeStyle;
    layout.offsetTop = contentOffsets.top;
    layout.offsetBottom = contentOffsets.bottom;
    layout.widenText = !enabled && !nativeStyle && !info.skinPainter;
    LayoutCheckRects(layout, info.textRect, info.checkBoxRect);
    info.checkState = CheckStateAt(info, p, button, shift);
    // Without a control there is no edit value to read, so the state is left for a separate call
    // of PrepareValueForDrawing.
    if (checkBox)
        PrepareValueForDrawing(canvas, checkBox->EditValue(), info);
    else
        CalculateFocusRect(info);
    // Depends on the check state, so it has to follow CheckStateAt.
    if (inPlace && border == ebsSingle)
        info.borderColor = info.checkState == cbcsHot || (designing && enabled) ? gui::clHighlight : gui::clBtnShadow;
    const gui::TColor painterText = info.skinPainter ? info.skinPainter->EditorFontColor(!enabled) : gui::clDefault;
    info.textColorAssigned = style->IsStyleValueAssigned(csvTextColor) || painterText != gui::clDefault;
}

void TclCustomCheckBoxViewData::PrepareValueForDrawing(controls::TclCanvas&, const rtl::Variant& value,
                                                       TclCustomEditViewInfo& viewInfo)
{
    auto* given = dynamic_cast<TclCustomCheckBoxViewInfo*>(&viewInfo);
    if (!given)
        return;
    TclCustomCheckBoxViewInfo& info = *given;
    const auto* box = static_cast<const TclCustomCheckBoxProperties*>(properties);
    // A preview shows a checked box whatever the value. In place the caption is then dropped,
    // after Calculate has used it for the alignment, and the focus frame is redone because it
    // depends on the text.
    info.state = isPreview ? cbsChecked : box->StateOfValue(value);
    if (inPlace)
        info.text.clear();
    CalculateFocusRect(info);
}

// Standalone, the frame goes around the caption and a centred box has none; in place, only a
// centred box gets one, and only when the host content option is set. The background colour is set
// before any early return, so it is valid either way.
void TclCustomCheckBoxViewData::CalculateFocusRect(TclCustomCheckBoxViewInfo& info) const
{
    info.backgroundColor = style->Color();
    info.focusRect = {};
    const bool centred = info.alignment == gui::taCenter;
    const bool shows = !inPlace ? !centred : centred && (info.paintOptions & clEditPaintHostContent) != 0;
    if (!focused || !shows)
        return;
    const auto* box = static_cast<const TclCustomCheckBoxProperties*>(properties);
    if (centred) {
        info.focusRect = Shrunk(info.clientRect, 1);
    } else if (!info.text.empty()) {
        win::RECT r = info.textRect;
        // Unless the full rectangle is wanted, the frame shrinks to the measured caption: text
        // from 18 to 98 whose letters end at 60 gives a frame from 17 to 61. With no control there
        // is no canvas to measure on, and the full text rectangle serves.
        if (!box->FullFocusRect()) {
            win::RECT extent = r;
            controls::TclCanvas* canvas = edit ? edit->ClCanvas() : nullptr;
            if (canvas) {
                canvas->SetCanvasFont(info.font);
                canvas->CalcTextBounds(info.text, extent, int(info.textFlags));
                r.right = std::min(r.right, extent.right);
                r.top = std::max(r.top, extent.top);
                r.bottom = std::min(r.bottom, extent.bottom);
            }
        }
        info.focusRect = Shrunk(r, -1);
    }
    if (win::IsRectEmpty(&info.focusRect)) {
        info.focusRect = {};
        return;
    }
    win::RECT limit = centred ? info.clientRect : Shrunk(info.textRect, -1);
    // Keeps the frame off the last pixel row of the bounds.
    if (!centred)
        limit.bottom = std::min(limit.bottom, info.bounds.bottom - 1);
    win::IntersectRect(&info.focusRect, &info.focusRect, &limit);
}

// Measures by running Calculate on a temporary info, 100 high and with the mouse outside so that
// it is not hot, and reading the box's size from the result. A negative width counts as 0.
win::SIZE TclCustomCheckBoxViewData::GetEditContentSize(controls::TclCanvas& canvas, const rtl::Variant& value,
                                                        const TclEditSizeParams& params)
{
    win::SIZE size = TclCustomEditViewData::GetEditContentSize(canvas, value, params);
    TclCustomCheckBoxViewInfo info;
    Calculate(canvas, {0, 0, std::max(params.width, 0), 100}, {-1, -1}, 0, 0, info, false);
    const int boxWidth = info.checkBoxRect.right - info.checkBoxRect.left;
    const int boxHeight = info.checkBoxRect.bottom - info.checkBoxRect.top;
    win::SIZE content{boxWidth, boxHeight};
    const std::string caption = controls::clStripHotkeyPrefixes(info.text);
    const bool centred = info.alignment == gui::taCenter;
    if (inPlace) {
        if (!caption.empty() && !centred)
            content.cx = controls::clMeasureTextWidthInFont(style->DisplayFont(), caption) + info.textRect.left +
                         contentOffsets.left + contentOffsets.right;
        else
            content.cx += 4;
        content.cy += (1 - info.borderOffset) * 2;
    } else {
        // Two pixels above and below, as LayoutCheckRects leaves standalone: a box 13 high needs
        // 17.
        content.cy += 4;
    }
    // Where no caption shows, a sample with a descender stands in, so that the height still fits a
    // line of the font. A standalone box with an empty caption is as high as the box requires.
    const std::string sample = centred || inPlace ? std::string("Gg") : caption;
    if (!sample.empty()) {
        win::RECT extent{0, 0, std::max(params.width, 0) - (!enabled && !nativeStyle ? 1 : 0), 0};
        canvas.SetCanvasFont(style->DisplayFont());
        canvas.CalcTextBounds(sample, extent, int(GetDrawTextFlags() | controls::clTextShowPrefix));
        content.cy = std::max(content.cy, extent.bottom - extent.top);
    }
    size.cx += content.cx;
    size.cy += content.cy;
    return size;
}

// The bitmap stays owned here and must not be deleted by the caller; it is null when no mask could
// be made.
win::HBITMAP CheckMarkBitmap()
{
    return checkMark;
}

namespace detail {

// Derives the mask from the system's check box strip by comparing the first image, unchecked, with
// the checked one beside it. With boxes 13 wide, pixel (4, 5) is compared with (17, 5); where they
// differ lies the mark, stored black. Freeing the old mask first lets this be called again. If the
// strip cannot be loaded, the mask stays null.
void InitializeCheckBoxPainting()
{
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
            const bool same = win::GetPixel(source, x, y) == win::GetPixel(source, x + size.cx, y);
            win::SetPixel(target, x, y, same ? win::RGB(255, 255, 255) : win::RGB(0, 0, 0));
        }
    }
    // Both bitmaps must be out of their device contexts first: a selected bitmap cannot be
    // deleted, nor can the mask be selected again when PaintCheckMark needs it.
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
    // Clearing the handle makes a second call harmless and lets PaintCheckMark see that there is
    // no mask.
    checkMark = nullptr;
}

}  // namespace detail

}  // namespace editors

/*
 * Draws and measures controls from the elements and colours of a skin, and hands the work to an
 * ancestor painter where the skin has no entry for it. A call normally starts at SkinInfo, which
 * looks this painter up in a shared registry; SKIN_ELEMENT and SKIN_COLOR then read one field of
 * the result, and a null sends the call to a base version. Nothing from the skin is cached here,
 * so a lookup follows the registry as it stands at that moment. The registry arrives through
 * EnlistSkinPaintersUnit and is in use between the start and end callbacks; outside that span no
 * skin is found.
 */
#include "controls/skins/uxSkinsLookAndFeelPainter.h"

#include "controls/graphics/uxGdiPlus.h"
#include "controls/lookandfeel/clPainterDrawing.h"
#include "platform/gdi/Blit.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"

#include <algorithm>

namespace controls {

namespace {

// Set by StartSkinPainters and cleared by EndSkinPainters. While it is null, SkinInfo reports no
// skin and the painter falls back to its ancestors.
TclExtendedStylePainters* painterRegistry = nullptr;

using PainterElementField = TuxSkinElement* TuxSkinInfoFields::*;
using PainterColorField = TuxSkinColor* TuxSkinInfoFields::*;

// The caption and frame elements of a group box by caption position: top, bottom, left, right.
constexpr PainterElementField kCaptionElements[4] = {&TuxSkinInfoFields::CommonGroupPanelCaptionTop,
                                              &TuxSkinInfoFields::CommonGroupPanelCaptionBottom,
                                              &TuxSkinInfoFields::CommonGroupPanelCaptionLeft,
                                              &TuxSkinInfoFields::CommonGroupPanelCaptionRight};
// Must keep the same order as kCaptionElements, because GroupBoxMargins and GroupBoxSeeThrough
// pick one of the two tables and index it with the same caption position.
constexpr PainterElementField kFrameElements[4] = {&TuxSkinInfoFields::CommonGroupPanelTop, &TuxSkinInfoFields::CommonGroupPanelBottom,
                                            &TuxSkinInfoFields::CommonGroupPanelLeft, &TuxSkinInfoFields::CommonGroupPanelRight};

// Dereferences the element without a test, so callers check for null first and choose the base
// painter in that case. The defaults suit elements with a single image and no state of their own.
void Draw(TuxSkinElement* element, TclCanvas& canvas, const win::RECT& rect, int imageIndex = 0,
          TuxSkinElementState state = esNormal)
{
    element->DrawElement(canvas.GetDCHandle(), rect, imageIndex, state);
}

// Takes a non-const pointer, which is why methods that need a size hold their element as non-const
// while those that read just colours or margins can use const.
win::SIZE SizeOf(TuxSkinElement* element) { return element->GetSingleImageSize(); }

// The result is a rect in type only: its fields are the widths of the four sides, to be added to
// left and top and subtracted from right and bottom.
win::RECT MarginsOf(const TuxSkinElement* element) { return element->ContentOffset().Rect(); }

// The image of GridIndicatorImages for an indicator kind; -1 for none.
int IndicatorImage(TclIndicatorKind kind)
{
    // Indexed by the masked kind. Kinds 1, 2 and 3 give images 0, 1 and 2, kinds 4 and 5 share
    // image 0, and kind 6 gives image 8.
    static constexpr int images[7] = {-1, 0, 1, 2, 0, 0, 8};
    // Drops the bits above the low seven, so 0x83 is treated as kind 3 and gives image 2. The mask
    // also rules out a negative index, which leaves just the upper bound to test.
    const int index = kind & 0x7F;
    return index < 7 ? images[index] : -1;
}

// The image of one frame, centred in the rect.
void DrawCentredImage(TuxSkinElement* element, TclCanvas& canvas, const win::RECT& rect, int imageIndex)
{
    // The image keeps its own size and is not scaled to the rect. A 16 pixel image in a rect from
    // 0 to 21 starts at (0 + 21 - 16) / 2 = 2, leaving 2 pixels before it and 3 after. An image
    // larger than the rect sticks out on both sides, since no clip is set here.
    const win::SIZE size = SizeOf(element);
    const int left = (rect.left + rect.right - size.cx) / 2;
    const int top = (rect.top + rect.bottom - size.cy) / 2;
    Draw(element, canvas, win::RECT{left, top, left + size.cx, top + size.cy}, imageIndex);
}

// Pops the clip region however the drawing ends.
struct ClipScope {
    // Pushes the current region on construction, so any clipping done during the scope is undone
    // when it ends, early returns included. The canvas is held by reference and must outlive the
    // scope.
    explicit ClipScope(TclCanvas& canvas) : canvas(canvas) { canvas.PushClipRegion(); }
    ~ClipScope() { canvas.PopClipRegion(); }
    // A copy would pop the region a second time from its own destructor and unbalance the canvas's
    // clip stack.
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;
    TclCanvas& canvas;
};

}  // namespace

const classes::TClassInfo& TuxSkinLookAndFeelPainterInfo::StaticClass()
{
    // Built on the first call, which also makes the parent's class info exist before its address
    // is stored. This avoids depending on the order in which static objects of different units are
    // initialised.
    static const classes::TClassInfo info("TuxSkinLookAndFeelPainterInfo", &TuxSkinInfo::StaticClass());
    return info;
}

// Translates the button states that have a skin counterpart; any other state, the normal one
// included, is drawn as esNormal.
TuxSkinElementState uxSkinElementState(TclButtonState state)
{
    switch (state) {
    case cxbsHot:
        return esHot;
    case cxbsPressed:
        return esPressed;
    case cxbsDisabled:
        return esDisabled;
    default:
        return esNormal;
    }
}

TclCustomLookAndFeelPainterClass TuxSkinLookAndFeelPainter::Class() { return clPainterInstance<TuxSkinLookAndFeelPainter>(); }

const classes::TClassInfo& TuxSkinLookAndFeelPainter::StaticClass()
{
    static const classes::TClassInfo info("TuxSkinLookAndFeelPainter", &TclOffice11LookAndFeelPainter::StaticClass());
    return info;
}

// Finds the skin data bound to this painter. The result is null in three cases: the registry is
// not active, it has no entry for this painter, or the entry is not a TuxSkinInfo. Callers must be
// ready for null and must not delete the result, which they merely borrow.
TuxSkinInfo* TuxSkinLookAndFeelPainter::SkinInfo() const
{
    // Typed as the root class because the registry hands out plain objects; the dynamic_cast below
    // turns an object of another class into null instead of a wrong pointer.
    classes::TObject* data = nullptr;
    if (!painterRegistry || !painterRegistry->FindPainterData(this, data)) {
        return nullptr;
    }
    return dynamic_cast<TuxSkinInfo*>(data);
}

namespace {

// The element of the painter's binding, null without one.
TuxSkinElement* ElementOf(const TuxSkinLookAndFeelPainter& painter, PainterElementField field)
{
    // A null result can mean that there is no skin or that the skin leaves this field empty.
    // Callers treat both alike and fall back.
    const TuxSkinInfo* info = painter.SkinInfo();
    return info ? info->*field : nullptr;
}

// Colour counterpart of ElementOf, with the same meaning of null. It returns the colour object
// rather than its value, so that a missing colour can be told apart from one that holds clDefault.
TuxSkinColor* ColorOf(const TuxSkinLookAndFeelPainter& painter, PainterColorField field)
{
    const TuxSkinInfo* info = painter.SkinInfo();
    return info ? info->*field : nullptr;
}

}  // namespace

// Uses *this, so it works just inside member functions. The name is resolved as a field of
// TuxSkinInfoFields, so a misspelt field fails to compile. Both macros are undefined again after
// the last method that needs them.
#define SKIN_ELEMENT(name) ElementOf(*this, &TuxSkinInfoFields::name)
#define SKIN_COLOR(name) ColorOf(*this, &TuxSkinInfoFields::name)

// Draws the button background and reports whether the skin had an element for it.
// PaintEditorButton relies on the result to decide between adding a glyph and leaving the whole
// button to the base class.
bool TuxSkinLookAndFeelPainter::PaintEditorButtonBack(TclCanvas& canvas, const win::RECT& rect, bool isClose,
                                                      TuxSkinElementState state) const
{
    TuxSkinElement* element = isClose ? SKIN_ELEMENT(EditorsCloseButton) : SKIN_ELEMENT(EditorsEditorButton);
    if (element) {
        Draw(element, canvas, rect, 0, state);
    }
    return element != nullptr;
}

// --- Colours -------------------------------------------------------------------------------------------

gui::TColor TuxSkinLookAndFeelPainter::ContentBackColor() const
{
    // The fallback names the base class explicitly, which calls that version directly. An
    // unqualified call would dispatch back to this override and recurse without end. The other
    // fallbacks in this class depend on the same thing.
    const TuxSkinColor* color = SKIN_COLOR(SkinContentColor);
    return color ? color->Value() : TclCustomLookAndFeelPainter::ContentBackColor();
}

gui::TColor TuxSkinLookAndFeelPainter::SchedulerContentColor() const
{
    const TuxSkinColor* color = SKIN_COLOR(SkinContentColor);
    return color ? color->Value() : TclCustomLookAndFeelPainter::SchedulerContentColor();
}

gui::TColor TuxSkinLookAndFeelPainter::SchedulerAltContentColor() const
{
    // Reads the same skin colour as SchedulerContentColor, so with a skin the normal and alternate
    // scheduler areas look alike. They can differ just when the base painters supply them.
    const TuxSkinColor* color = SKIN_COLOR(SkinContentColor);
    return color ? color->Value() : TclOffice11LookAndFeelPainter::SchedulerAltContentColor();
}

gui::TColor TuxSkinLookAndFeelPainter::EvenRowBackColor() const
{
    const TuxSkinColor* color = SKIN_COLOR(SkinContentEvenColor);
    // A skin may carry this colour but leave it at clDefault, which counts as not set. Without the
    // second test clDefault itself would be returned as the row colour, in place of the base
    // painter's choice.
    return color && color->Value() != gui::clDefault ? color->Value() : TclCustomLookAndFeelPainter::EvenRowBackColor();
}

gui::TColor TuxSkinLookAndFeelPainter::OddRowBackColor() const
{
    const TuxSkinColor* color = SKIN_COLOR(SkinContentOddColor);
    // Same rule as for even rows: clDefault in the skin means the base painter decides. The two
    // rows are resolved separately, so a skin can define one and leave the other.
    return color && color->Value() != gui::clDefault ? color->Value() : TclCustomLookAndFeelPainter::OddRowBackColor();
}

gui::TColor TuxSkinLookAndFeelPainter::ContentFontColor() const
{
    const TuxSkinColor* color = SKIN_COLOR(SkinContentTextColor);
    return color ? color->Value() : TclCustomLookAndFeelPainter::ContentFontColor();
}

gui::TColor TuxSkinLookAndFeelPainter::EditorBackColor(bool disabled) const
{
    // The two states are separate fields, so a skin that defines one of them still gets the base
    // colour for the other.
    const TuxSkinColor* color = disabled ? SKIN_COLOR(EditorsBackgroundDisabledColor) : SKIN_COLOR(EditorsBackgroundColor);
    return color ? color->Value() : TclCustomLookAndFeelPainter::EditorBackColor(disabled);
}

gui::TColor TuxSkinLookAndFeelPainter::EditorFontColor(bool disabled) const
{
    const TuxSkinColor* color = disabled ? SKIN_COLOR(EditorsTextDisabledColor) : SKIN_COLOR(EditorsTextColor);
    return color ? color->Value() : TclCustomLookAndFeelPainter::EditorFontColor(disabled);
}

gui::TColor TuxSkinLookAndFeelPainter::FilterPanelFontColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(GridGridFilterPanel);
    return element ? element->TextColor() : TclOffice11LookAndFeelPainter::FilterPanelFontColor();
}

gui::TColor TuxSkinLookAndFeelPainter::FixedEdgeColor() const
{
    // FixedEdgeColor and FixedLineColor read the same element, so a skin gives both the same
    // colour, while the base painter may answer them separately.
    const TuxSkinElement* element = SKIN_ELEMENT(GridGridFixedLine);
    return element ? element->Color() : TclCustomLookAndFeelPainter::FixedEdgeColor();
}

gui::TColor TuxSkinLookAndFeelPainter::FixedLineColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(GridGridFixedLine);
    return element ? element->Color() : TclCustomLookAndFeelPainter::FixedLineColor();
}

gui::TColor TuxSkinLookAndFeelPainter::GridLineColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(GridGridLine);
    return element ? element->Color() : TclCustomLookAndFeelPainter::GridLineColor();
}

gui::TColor TuxSkinLookAndFeelPainter::GroupPanelFontColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(GridGridGroupPanel);
    return element ? element->TextColor() : TclOffice11LookAndFeelPainter::GroupPanelFontColor();
}

gui::TColor TuxSkinLookAndFeelPainter::GroupRowBackColor() const
{
    // One element supplies both colours of a group row: its own colour for the background here and
    // its text colour in GroupRowFontColor.
    const TuxSkinElement* element = SKIN_ELEMENT(GridGroupRow);
    return element ? element->Color() : TclOffice11LookAndFeelPainter::GroupRowBackColor();
}

gui::TColor TuxSkinLookAndFeelPainter::GroupRowFontColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(GridGroupRow);
    return element ? element->TextColor() : TclCustomLookAndFeelPainter::GroupRowFontColor();
}

gui::TColor TuxSkinLookAndFeelPainter::HeaderAreaColor() const
{
    const TuxSkinColor* color = SKIN_COLOR(SkinHeaderBackgroundColor);
    return color ? color->Value() : TclOffice11LookAndFeelPainter::HeaderAreaColor();
}

gui::TColor TuxSkinLookAndFeelPainter::HeaderAreaFontColor() const
{
    const TuxSkinColor* color = SKIN_COLOR(SkinHeaderBackgroundTextColor);
    return color ? color->Value() : TclCustomLookAndFeelPainter::HeaderAreaFontColor();
}

gui::TColor TuxSkinLookAndFeelPainter::HeaderBackColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(CommonHeader);
    return element ? element->Color() : TclOffice11LookAndFeelPainter::HeaderBackColor();
}

gui::TColor TuxSkinLookAndFeelPainter::HeaderFontColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(CommonHeader);
    return element ? element->TextColor() : TclCustomLookAndFeelPainter::HeaderFontColor();
}

gui::TColor TuxSkinLookAndFeelPainter::SelectionBackColor() const
{
    const TuxSkinColor* color = SKIN_COLOR(SkinSelectionColor);
    return color ? color->Value() : TclCustomLookAndFeelPainter::SelectionBackColor();
}

gui::TColor TuxSkinLookAndFeelPainter::SelectionFontColor() const
{
    const TuxSkinColor* color = SKIN_COLOR(SkinSelectionTextColor);
    return color ? color->Value() : TclCustomLookAndFeelPainter::SelectionFontColor();
}

gui::TColor TuxSkinLookAndFeelPainter::CardSeparatorColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(GridCardSeparator);
    return element ? element->Color() : TclCustomLookAndFeelPainter::CardSeparatorColor();
}

gui::TColor TuxSkinLookAndFeelPainter::SchedulerNavigatorColor() const
{
    // The macro argument is the field of TuxSkinInfoFields, not this method of the same name.
    const TuxSkinColor* color = SKIN_COLOR(SchedulerNavigatorColor);
    return color ? color->Value() : TclCustomLookAndFeelPainter::SchedulerNavigatorColor();
}

gui::TColor TuxSkinLookAndFeelPainter::EventFontColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(SchedulerAppointment);
    return element ? element->TextColor() : TclCustomLookAndFeelPainter::EventFontColor();
}

gui::TColor TuxSkinLookAndFeelPainter::WindowBackColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(FormFormContent);
    // An element whose colour is clDefault counts as having no colour, so the base painter's
    // window colour is used.
    return element && element->Color() != gui::clDefault ? element->Color() : TclCustomLookAndFeelPainter::WindowBackColor();
}

gui::TColor TuxSkinLookAndFeelPainter::CategoryRowBackColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(VerticalGridCategory);
    return element ? element->Color() : TclCustomLookAndFeelPainter::CategoryRowBackColor();
}

gui::TColor TuxSkinLookAndFeelPainter::CategoryRowFontColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(VerticalGridCategory);
    return element ? element->TextColor() : TclCustomLookAndFeelPainter::CategoryRowFontColor();
}

gui::TColor TuxSkinLookAndFeelPainter::VerticalGridLineColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(VerticalGridGridLine);
    return element ? element->Color() : TclCustomLookAndFeelPainter::VerticalGridLineColor();
}

gui::TColor TuxSkinLookAndFeelPainter::BandBorderColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(VerticalGridBandBorder);
    return element ? element->Color() : TclCustomLookAndFeelPainter::BandBorderColor();
}

gui::TColor TuxSkinLookAndFeelPainter::ContainerFrameColor(bool highlighted) const
{
    // The plain variant is the colour that PaintBorder draws with, so changing that field in a
    // skin affects both.
    const TuxSkinColor* color = highlighted ? SKIN_COLOR(SkinContainerHighlightBorderColor) : SKIN_COLOR(SkinContainerBorderColor);
    return color ? color->Value() : TclCustomLookAndFeelPainter::ContainerFrameColor(highlighted);
}

gui::TColor TuxSkinLookAndFeelPainter::EditorButtonFontColor() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(EditorsEditorButton);
    return element ? element->TextColor() : TclCustomLookAndFeelPainter::EditorButtonFontColor();
}

gui::TColor TuxSkinLookAndFeelPainter::GroupBoxCaptionFontColor(int captionPosition) const
{
    // The position is a plain int, so both ends are checked before the table is read. A value such
    // as -1 or 4 yields null and is passed on to the base class.
    const TuxSkinElement* element =
        captionPosition >= 0 && captionPosition < 4 ? ElementOf(*this, kCaptionElements[captionPosition]) : nullptr;
    return element ? element->TextColor() : TclCustomLookAndFeelPainter::GroupBoxCaptionFontColor(captionPosition);
}

gui::TColor TuxSkinLookAndFeelPainter::ButtonGlyphColor(TclButtonState state, gui::TColor defaultColor) const
{
    // With a skin, defaultColor has no effect. A disabled button takes the skin's disabled text
    // colour if there is one; otherwise it shares the button element's text colour with the other
    // states.
    const TuxSkinElement* button = SKIN_ELEMENT(CommonButton);
    if (!button) {
        return TclOffice11LookAndFeelPainter::ButtonGlyphColor(state, defaultColor);
    }
    const TuxSkinColor* disabled = SKIN_COLOR(CommonButtonDisabledText);
    return state == cxbsDisabled && disabled ? disabled->Value() : button->TextColor();
}

// --- Metrics -------------------------------------------------------------------------------------------

int TuxSkinLookAndFeelPainter::ButtonFrameWidth(TclButtonState state) const
{
    // Zero with a skin, because the frame is part of the button element's image and PaintButton
    // takes the text inset from that element's margins.
    return SKIN_ELEMENT(CommonButton) ? 0 : TclUltraFlatLookAndFeelPainter::ButtonFrameWidth(state);
}

// Derives the margins that centre a navigator glyph inside a button of the skin's natural size.
// With a 20 by 18 button and a 12 by 12 glyph the result is 4 on the left and right and 3 on top
// and bottom. The count and index matter just to the base version.
void TuxSkinLookAndFeelPainter::ButtonGroupMargins(int count, int index, win::RECT& margins) const
{
    TuxSkinElement* button = SKIN_ELEMENT(EditorsEditorButton);
    if (!button) {
        // Returning a void call is valid C++ and serves here as the early exit for a missing
        // element; the same form is used throughout the class.
        return TclUltraFlatLookAndFeelPainter::ButtonGroupMargins(count, index, margins);
    }
    win::SIZE glyph{};
    // Falls back by itself when the skin has no navigator element, so the glyph size is filled in
    // either way.
    NavigatorGlyphExtent(glyph);
    const win::SIZE size = SizeOf(button);
    const int horizontal = (size.cx - glyph.cx) / 2;
    const int vertical = (size.cy - glyph.cy) / 2;
    margins = win::RECT{horizontal, vertical, horizontal, vertical};
}

int TuxSkinLookAndFeelPainter::ExpandButtonExtent() const
{
    TuxSkinElement* element = SKIN_ELEMENT(GridPlusMinus);
    // A single number describes the button, and it is the height of the image; the width is not
    // consulted.
    return element ? SizeOf(element).cy : TclOffice11LookAndFeelPainter::ExpandButtonExtent();
}

void TuxSkinLookAndFeelPainter::CheckBoxExtent(win::SIZE& size) const
{
    TuxSkinElement* element = SKIN_ELEMENT(EditorsCheckbox);
    // The assignment is cast to void because both branches of a conditional expression need the
    // same type and the base call returns nothing. The metric methods below use the same form.
    element ? void(size = SizeOf(element)) : TclCustomLookAndFeelPainter::CheckBoxExtent(size);
}

void TuxSkinLookAndFeelPainter::RadioButtonExtent(win::SIZE& size) const
{
    TuxSkinElement* element = SKIN_ELEMENT(EditorsRadioButton);
    element ? void(size = SizeOf(element)) : TclCustomLookAndFeelPainter::RadioButtonExtent(size);
}

int TuxSkinLookAndFeelPainter::FooterCellFrameWidth() const
{
    const TuxSkinElement* element = SKIN_ELEMENT(GridFooterCell);
    if (!element) {
        return TclUltraFlatLookAndFeelPainter::FooterCellFrameWidth();
    }
    // One number has to serve for four sides, so the widest margin is taken. Margins of 2, 1, 2
    // and 3 give 3, which keeps the content clear of the frame on the widest side at the cost of
    // some space on the others.
    const win::RECT m = MarginsOf(element);
    return std::max({m.left, m.top, m.right, m.bottom});
}

void TuxSkinLookAndFeelPainter::FilterDismissButtonExtent(win::POINT& extent) const
{
    TuxSkinElement* element = SKIN_ELEMENT(EditorsCloseButton);
    if (!element) {
        return TclUltraFlatLookAndFeelPainter::FilterDismissButtonExtent(extent);
    }
    // The caller wants a POINT, so the width goes into x and the height into y.
    const win::SIZE size = SizeOf(element);
    extent = win::POINT{size.cx, size.cy};
}

int TuxSkinLookAndFeelPainter::ScrollThumbMinExtent(bool vertical) const
{
    const TuxSkinInfo* info = SkinInfo();
    // The first index is 0 for vertical and 1 for horizontal bars, the second is the part, with
    // the thumb at 3. PaintScrollBarPart reads the same table through a flag of opposite sense, so
    // a change to the layout has to be made in both places.
    const TuxSkinScrollInfo* thumb = info ? info->ScrollBarParts[vertical ? 0 : 1][3].get() : nullptr;
    if (!thumb || !thumb->Element) {
        return TclCustomLookAndFeelPainter::ScrollThumbMinExtent(vertical);
    }
    // The extent is measured along the bar: the height of the thumb image for a vertical bar, its
    // width for a horizontal one.
    const win::SIZE size = SizeOf(thumb->Element);
    return vertical ? size.cy : size.cx;
}

void TuxSkinLookAndFeelPainter::SizeGripExtent(win::SIZE& size) const
{
    TuxSkinElement* element = SKIN_ELEMENT(CommonSizeGrip);
    element ? void(size = SizeOf(element)) : TclCustomLookAndFeelPainter::SizeGripExtent(size);
}

void TuxSkinLookAndFeelPainter::EditorButtonExtent(win::SIZE& size) const
{
    TuxSkinElement* element = SKIN_ELEMENT(EditorsEditorButton);
    element ? void(size = SizeOf(element)) : TclCustomLookAndFeelPainter::EditorButtonExtent(size);
}

void TuxSkinLookAndFeelPainter::NavigatorGlyphExtent(win::SIZE& size) const
{
    TuxSkinElement* element = SKIN_ELEMENT(EditorsNavigator);
    element ? void(size = SizeOf(element)) : TclCustomLookAndFeelPainter::NavigatorGlyphExtent(size);
}

void TuxSkinLookAndFeelPainter::ProgressFrameMargins(bool vertical, win::RECT& margins) const
{
    const TuxSkinElement* element = vertical ? SKIN_ELEMENT(EditorsProgressBorderVert) : SKIN_ELEMENT(EditorsProgressBorder);
    element ? void(margins = MarginsOf(element)) : TclCustomLookAndFeelPainter::ProgressFrameMargins(vertical, margins);
}

void TuxSkinLookAndFeelPainter::EventProgressMargins(win::RECT& margins) const
{
    // There is no orientation to choose by, so the margins come from the horizontal progress
    // border.
    const TuxSkinElement* element = SKIN_ELEMENT(EditorsProgressBorder);
    element ? void(margins = MarginsOf(element)) : TclCustomLookAndFeelPainter::EventProgressMargins(margins);
}

void TuxSkinLookAndFeelPainter::GroupBoxMargins(bool forCaption, int captionPosition, win::RECT& margins) const
{
    // The range check comes first, so an invalid position never reaches either table. The flag
    // then selects the caption or the frame table, and the position selects the entry.
    const TuxSkinElement* element = captionPosition >= 0 && captionPosition < 4
                                        ? ElementOf(*this, (forCaption ? kCaptionElements : kFrameElements)[captionPosition])
                                        : nullptr;
    element ? void(margins = MarginsOf(element))
            : TclCustomLookAndFeelPainter::GroupBoxMargins(forCaption, captionPosition, margins);
}

bool TuxSkinLookAndFeelPainter::GroupBoxSeeThrough(bool forCaption, int captionPosition) const
{
    const TuxSkinElement* element = captionPosition >= 0 && captionPosition < 4
                                        ? ElementOf(*this, (forCaption ? kCaptionElements : kFrameElements)[captionPosition])
                                        : nullptr;
    return element ? element->HasTransparency() : TclCustomLookAndFeelPainter::GroupBoxSeeThrough(forCaption, captionPosition);
}

void TuxSkinLookAndFeelPainter::TrackBarThumbExtent(bool horizontal, win::SIZE& size) const
{
    // Measures the element that PaintTrackBarThumb draws for shape 1. The shape is not known here,
    // so thumbs of the other shapes get this size too.
    TuxSkinElement* element = horizontal ? SKIN_ELEMENT(EditorsTrackBarThumb) : SKIN_ELEMENT(EditorsTrackBarThumbVert);
    element ? void(size = SizeOf(element)) : TclCustomLookAndFeelPainter::TrackBarThumbExtent(horizontal, size);
}

int TuxSkinLookAndFeelPainter::TrackBarTrackThickness() const
{
    TuxSkinElement* element = SKIN_ELEMENT(EditorsTrackBarTrack);
    // The height of the horizontal track element is its thickness. The method has no orientation,
    // so the same value applies to vertical bars.
    return element ? SizeOf(element).cy : TclCustomLookAndFeelPainter::TrackBarTrackThickness();
}

void TuxSkinLookAndFeelPainter::SplitterGripExtent(bool horizontal, win::SIZE& size) const
{
    TuxSkinElement* element = horizontal ? SKIN_ELEMENT(CommonSplitterHorz) : SKIN_ELEMENT(CommonSplitter);
    element ? void(size = SizeOf(element)) : TclCustomLookAndFeelPainter::SplitterGripExtent(horizontal, size);
}

void TuxSkinLookAndFeelPainter::SchedulerNavButtonMetrics(bool isNext, win::RECT& margins, win::SIZE& arrowSize) const
{
    TuxSkinElement* button = isNext ? SKIN_ELEMENT(SchedulerNavButtonNext) : SKIN_ELEMENT(SchedulerNavButtonPrev);
    TuxSkinElement* arrow = isNext ? SKIN_ELEMENT(SchedulerNavButtonNextArrow) : SKIN_ELEMENT(SchedulerNavButtonPrevArrow);
    // Both elements are required, so that margins and arrow size come from one source. If either
    // is missing, the base class fills in both, and no skin value is mixed with a base one.
    if (!button || !arrow) {
        return TclCustomLookAndFeelPainter::SchedulerNavButtonMetrics(isNext, margins, arrowSize);
    }
    margins = MarginsOf(button);
    arrowSize = SizeOf(arrow);
}

// Starts from the inherited borders and removes the left and top ones where a neighbour adjoins,
// so that two cells do not both draw the line between them. With neighbours on the left and on
// top, neither of those sides remains in the result. PaintHeaderCellEx then treats the removed
// sides as borderless.
TclBorders TuxSkinLookAndFeelPainter::HeaderEdges(TclBorders neighbours) const
{
    TclBorders borders = TclOffice11LookAndFeelPainter::HeaderEdges(neighbours);
    if (neighbours & clSideLeft) {
        // The complement and the mask yield an integer, hence the cast back to TclBorders.
        borders = TclBorders(borders & ~clSideLeft);
    }
    if (neighbours & clSideTop) {
        borders = TclBorders(borders & ~clSideTop);
    }
    return borders;
}

// --- Drawing -------------------------------------------------------------------------------------------

void TuxSkinLookAndFeelPainter::PaintBorder(TclCanvas& canvas, const win::RECT& rect) const
{
    // With a skin the border is a plain frame in one colour, not an image element.
    const TuxSkinColor* color = SKIN_COLOR(SkinContainerBorderColor);
    color ? canvas.DrawFrameSides(rect, color->Value()) : TclOffice11LookAndFeelPainter::PaintBorder(canvas, rect);
}

// Paints the element over the whole source rect and then the caption inside the element's margins.
// With a skin, framed and fillColor have no effect, since the image brings its own frame and fill.
void TuxSkinLookAndFeelPainter::PaintButton(TclCanvas& canvas, const win::RECT& source, std::string_view caption,
                                            TclButtonState state, bool framed, gui::TColor fillColor, gui::TColor textColor,
                                            bool multiLine) const
{
    TuxSkinElement* button = SKIN_ELEMENT(CommonButton);
    if (!button) {
        return TclCustomLookAndFeelPainter::PaintButton(canvas, source, caption, state, framed, fillColor, textColor, multiLine);
    }
    Draw(button, canvas, source, 0, uxSkinElementState(state));
    win::RECT rect = clRectInnerArea(source, MarginsOf(button));
    // clDefault asks for the skin's choice, which depends on the state. An explicit colour from
    // the caller is kept as it is.
    if (textColor == gui::clDefault) {
        textColor = ButtonGlyphColor(state, gui::clDefault);
    }
    canvas.GetCanvasFont()->SetColor(textColor);
    // A clear brush keeps the text output from filling a box behind the letters and covering the
    // button image. It is set back to solid at the end, whatever style it had before.
    canvas.GetCanvasBrush()->SetStyle(gui::bsClear);
    // Makes the height even by giving up the bottom row, so a 21 pixel area becomes 20.
    if ((rect.bottom - rect.top) % 2 != 0) {
        --rect.bottom;
    }
    // A low text area gains one row at the top. This runs after the rounding above, so a height of
    // 17 first becomes 16 and then 17 again, one row higher than it started.
    if (rect.bottom - rect.top < 18) {
        --rect.top;
    }
    // Moves the caption right and down by the inherited pressed offset. It comes after the height
    // corrections, so they do not depend on the state.
    if (state == cxbsPressed) {
        rect = clRectShift(rect, ButtonPressedShift(), ButtonPressedShift());
    }
    if (!caption.empty()) {
        // A disabled caption is embossed in the system's greys on every button, skinned or not.
        canvas.PaintText(caption, rect, multiLine ? 0x0624 : 0x0264, state != cxbsDisabled);
    }
    // Later fills on this canvas would have no effect with the clear brush still selected.
    canvas.GetCanvasBrush()->SetStyle(gui::bsSolid);
}

void TuxSkinLookAndFeelPainter::PaintGroupButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state, int, int,
                                                 gui::TColor) const
{
    // A group button is drawn as an editor button of the glyph kind. The unnamed button count,
    // index and colour play no part, and PaintEditorButton handles a missing skin itself.
    PaintEditorButton(canvas, rect, clebkGlyph, state);
}

void TuxSkinLookAndFeelPainter::PaintNavigatorToolButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const
{
    // Paints the background alone; no glyph is added here, and the returned flag is not needed.
    PaintEditorButtonBack(canvas, rect, false, uxSkinElementState(state));
}

void TuxSkinLookAndFeelPainter::PaintExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded, gui::TColor color) const
{
    TuxSkinElement* element = SKIN_ELEMENT(GridPlusMinus);
    // Image 0 shows the collapsed state and image 1 the expanded one. The colour is used just by
    // the base painter.
    element ? Draw(element, canvas, rect, expanded ? 1 : 0)
            : TclOffice11LookAndFeelPainter::PaintExpandButton(canvas, rect, expanded, color);
}

void TuxSkinLookAndFeelPainter::PaintSmallExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                                       gui::TColor frameColor, gui::TColor backColor) const
{
    TuxSkinElement* element = SKIN_ELEMENT(GridPlusMinus);
    element ? Draw(element, canvas, rect, expanded ? 1 : 0)
            : TclOffice11LookAndFeelPainter::PaintSmallExpandButton(canvas, rect, expanded, frameColor, backColor);
}

void TuxSkinLookAndFeelPainter::PaintCheckBox(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                              TclCheckBoxState value) const
{
    TuxSkinElement* element = SKIN_ELEMENT(EditorsCheckbox);
    // The image index is the check state itself, capped at 2, so higher values share the third
    // image. The explicit int template argument is needed because std::min cannot deduce one type
    // from an enum and an int.
    element ? Draw(element, canvas, rect, std::min<int>(value, 2), uxSkinElementState(state))
            : TclCustomLookAndFeelPainter::PaintCheckBox(canvas, rect, state, value);
}

void TuxSkinLookAndFeelPainter::PaintRadioButton(TclCanvas& canvas, int x, int y, TclButtonState state, bool checked,
                                                 bool emphasised, gui::TColor backColor, bool emphasisedUnlessDisabled) const
{
    TuxSkinElement* element = SKIN_ELEMENT(EditorsRadioButton);
    if (!element) {
        return TclCustomLookAndFeelPainter::PaintRadioButton(canvas, x, y, state, checked, emphasised, backColor,
                                                              emphasisedUnlessDisabled);
    }
    // The caller gives a position but no size, so the rect is built from the image size and the
    // button is drawn unscaled.
    const win::SIZE size = SizeOf(element);
    const win::RECT rect{x, y, x + size.cx, y + size.cy};
    // The background goes down first, since it would otherwise cover the button. clDefault means
    // that what is already on the canvas stays.
    if (backColor != gui::clDefault) {
        canvas.FillRectColor(rect, backColor);
    }
    Draw(element, canvas, rect, checked ? 1 : 0, uxSkinElementState(state));
}

void TuxSkinLookAndFeelPainter::PaintHeaderCellEx(TclCanvas& canvas, const win::RECT& bounds, const win::RECT& textRect,
                                                  TclBorders neighbours, TclBorders borders, TclButtonState state,
                                                  TclHorzAlignment horz, TclVertAlignment vert, bool multiLine,
                                                  bool endEllipsis, std::string_view text, gui::TFont* font,
                                                  gui::TColor textColor, gui::TColor backColor,
                                                  const TclCustomDrawBackground& onDrawBackground, bool lastItem,
                                                  bool special) const
{
    // PaintHeaderCell, PaintIndicatorRowCell and PaintArrowHeader also end up here. The special
    // flag picks a different element, and if that one is missing the base class takes over; the
    // ordinary header element is not tried in its place.
    TuxSkinElement* element = special ? SKIN_ELEMENT(CommonHeaderSpecial) : SKIN_ELEMENT(CommonHeader);
    if (!element) {
        return TclOffice11LookAndFeelPainter::PaintHeaderCellEx(canvas, bounds, textRect, neighbours, borders, state, horz, vert,
                                                                multiLine, endEllipsis, text, font, textColor, backColor,
                                                                onDrawBackground, lastItem, special);
    }
    // Sides without a border are drawn one pixel outside the cell, so the clip hides the element's edge there.
    win::RECT drawing = bounds;
    // For a cell from 10 to 60 without a left border the element is drawn from 9, and the clip at
    // 10 cuts off the column that holds its left edge.
    drawing.left -= (borders & clSideLeft) ? 0 : 1;
    drawing.top -= (borders & clSideTop) ? 0 : 1;
    drawing.right += (borders & clSideRight) ? 0 : 1;
    drawing.bottom += (borders & clSideBottom) ? 0 : 1;
    // Created before the region is narrowed, so that the caller's region is the one restored. It
    // lasts to the end of the method, which means the text is clipped to the cell as well.
    ClipScope clip(canvas);
    canvas.ClipToRect(bounds);
    Draw(element, canvas, drawing, 0, uxSkinElementState(state));
    // HeaderContentRect fills this from the real bounds, not from the enlarged drawing rect, so a
    // missing border does not shift the content.
    win::RECT content{};
    HeaderContentRect(bounds, borders, content);
    PaintCellContent(canvas, content, textRect, state, horz, vert, multiLine, endEllipsis, text, font, textColor, backColor,
                     onDrawBackground, false);
}

void TuxSkinLookAndFeelPainter::PaintHeaderCell(TclCanvas& canvas, const win::RECT& bounds, const win::RECT& textRect,
                                                TclBorders neighbours, TclBorders borders, TclButtonState state,
                                                TclHorzAlignment horz, TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                                std::string_view text, gui::TFont* font, gui::TColor textColor,
                                                gui::TColor backColor, const TclCustomDrawBackground& onDrawBackground) const
{
    // The two trailing flags say that the cell is neither the last item nor special, so the
    // ordinary header element is used.
    PaintHeaderCellEx(canvas, bounds, textRect, neighbours, borders, state, horz, vert, multiLine, endEllipsis, text, font,
                      textColor, backColor, onDrawBackground, false, false);
}

void TuxSkinLookAndFeelPainter::PaintHeaderSplitLine(TclCanvas& canvas, const win::RECT& rect, int indent, gui::TColor color,
                                                     const TclBackground& background) const
{
    const TuxSkinColor* header = SKIN_COLOR(SkinHeaderBackgroundColor);
    if (!header) {
        return TclCustomLookAndFeelPainter::PaintHeaderSplitLine(canvas, rect, indent, color, background);
    }
    // The indent is taken off both ends, so a rect from 0 to 100 with an indent of 5 is filled
    // from 5 to 95. The line has the skin's header background colour, and the colour and
    // background arguments are ignored.
    canvas.FillRectColor(win::RECT{rect.left + indent, rect.top, rect.right - indent, rect.bottom}, header->Value());
}

// Draws just the text. The unnamed parameters, among them the content rect, the background colour
// and the background callback, have no effect, because the header and footer methods here have
// already drawn a skin element behind the text.
void TuxSkinLookAndFeelPainter::PaintCellContent(TclCanvas& canvas, const win::RECT&, const win::RECT& textRect, TclButtonState,
                                                 TclHorzAlignment horz, TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                                 std::string_view text, gui::TFont* font, gui::TColor textColor, gui::TColor,
                                                 const TclCustomDrawBackground&, bool) const
{
    // Leaves before the canvas is touched, so font and brush stay as they were.
    // PaintIndicatorRowCell depends on this when it passes empty text with no font.
    if (text.empty()) {
        return;
    }
    canvas.GetCanvasBrush()->SetStyle(gui::bsClear);
    // A null font means that the font already selected on the canvas is kept.
    if (font) {
        canvas.SetCanvasFont(font);
    }
    // Set after the font, so that the colour applies to the font just chosen.
    canvas.GetCanvasFont()->SetColor(textColor);
    canvas.PaintText(text, textRect, clCellTextFlags(horz, vert, multiLine, endEllipsis), true);
    canvas.GetCanvasBrush()->SetStyle(gui::bsSolid);
}

void TuxSkinLookAndFeelPainter::PaintGroupPanelBackground(TclCanvas& canvas, const win::RECT& rect, bool transparent,
                                                          gui::TColor color, gui::TBitmap* bitmap) const
{
    TuxSkinElement* element = SKIN_ELEMENT(GridGridGroupPanel);
    // A skin element replaces the whole background, so the transparency flag, colour and bitmap
    // count just in the base painter.
    element ? Draw(element, canvas, rect)
            : TclCustomLookAndFeelPainter::PaintGroupPanelBackground(canvas, rect, transparent, color, bitmap);
}

void TuxSkinLookAndFeelPainter::PaintFooterFrame(TclCanvas& canvas, const win::RECT& rect) const
{
    TuxSkinElement* panel = SKIN_ELEMENT(GridFooterPanel);
    if (!panel) {
        return TclUltraFlatLookAndFeelPainter::PaintFooterFrame(canvas, rect);
    }
    // The frame is cut out of the full panel element by clipping. With a rect of 100 by 20 and
    // margins of 2, what gets painted inside the rect is the right strip from 98 to 100 and the
    // bottom strip from 18 to 20.
    const win::RECT m = MarginsOf(panel);
    ClipScope clip(canvas);
    canvas.ExcludeFromClip(win::RECT{rect.left, rect.top, rect.right - m.right, rect.bottom - m.bottom});
    // The element starts one row above the rect, and this keeps that row from being painted over
    // whatever lies there.
    canvas.ExcludeFromClip(win::RECT{rect.left, rect.top - 1, rect.right, rect.top});
    // Starting the element m.left further left puts its left edge outside the rect, so the footer
    // shows no left frame line within it.
    Draw(panel, canvas, win::RECT{rect.left - m.left, rect.top - 1, rect.right, rect.bottom});
}

void TuxSkinLookAndFeelPainter::PaintFooterCell(TclCanvas& canvas, const win::RECT& rect, TclHorzAlignment horz,
                                                TclVertAlignment vert, bool multiLine, std::string_view text, gui::TFont* font,
                                                gui::TColor textColor, gui::TColor backColor,
                                                const TclCustomDrawBackground& onDrawBackground) const
{
    TuxSkinElement* cell = SKIN_ELEMENT(GridFooterCell);
    if (!cell) {
        return TclCustomLookAndFeelPainter::PaintFooterCell(canvas, rect, horz, vert, multiLine, text, font, textColor, backColor,
                                                            onDrawBackground);
    }
    Draw(cell, canvas, rect);
    win::RECT content{};
    // Both rects are derived from the outer cell rect through the inherited helpers, so the text
    // position follows the same layout rules as the fallback.
    FooterCellContentRect(rect, content);
    win::RECT textRect{};
    FooterCellTextRect(rect, textRect);
    PaintCellContent(canvas, content, textRect, 0, horz, vert, multiLine, false, text, font, textColor, backColor,
                     onDrawBackground, true);
    // Protects the finished cell from painting that follows, such as the footer panel behind it.
    // There is no ClipScope here on purpose: the exclusion has to last after the return, and the
    // caller's own clip handling ends it.
    canvas.ExcludeFromClip(rect);
}

void TuxSkinLookAndFeelPainter::PaintFooterPanelBackground(TclCanvas& canvas, const win::RECT& rect,
                                                           const TclBackground& background) const
{
    TuxSkinElement* panel = SKIN_ELEMENT(GridFooterPanel);
    // A background bitmap that is present and not empty takes precedence over the skin. A bitmap
    // object without content counts as none.
    if (!panel || (background.Bitmap && !background.Bitmap->Empty())) {
        return TclCustomLookAndFeelPainter::PaintFooterPanelBackground(canvas, rect, background);
    }
    // The element is enlarged so that its edges fall outside the rect and just its interior shows.
    // A rect of 100 by 20 at the origin with margins of 2 is drawn from -2, -1 to 102, 22. No clip
    // is set here, so the surplus is painted unless the canvas is already clipped.
    const win::RECT m = MarginsOf(panel);
    Draw(panel, canvas, win::RECT{rect.left - m.left, rect.top - 1, rect.right + m.right, rect.bottom + m.bottom});
}

void TuxSkinLookAndFeelPainter::PaintFilterDropButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                                      bool active) const
{
    // The active and inactive buttons are separate elements, and each of them can be missing on
    // its own.
    TuxSkinElement* element = active ? SKIN_ELEMENT(GridFilterButtonActive) : SKIN_ELEMENT(GridFilterButton);
    element ? Draw(element, canvas, rect, 0, uxSkinElementState(state))
            : TclOffice11LookAndFeelPainter::PaintFilterDropButton(canvas, rect, state, active);
}

void TuxSkinLookAndFeelPainter::PaintFilterDismissButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const
{
    // The same close element that FilterDismissButtonExtent measures, so a rect of that extent
    // shows the image at its natural size.
    TuxSkinElement* element = SKIN_ELEMENT(EditorsCloseButton);
    element ? Draw(element, canvas, rect, 0, uxSkinElementState(state))
            : TclCustomLookAndFeelPainter::PaintFilterDismissButton(canvas, rect, state);
}

void TuxSkinLookAndFeelPainter::PaintFilterPanelBackground(TclCanvas& canvas, const win::RECT& rect, bool transparent,
                                                           gui::TColor color, gui::TBitmap* bitmap) const
{
    TuxSkinElement* element = SKIN_ELEMENT(GridGridFilterPanel);
    element ? Draw(element, canvas, rect)
            : TclCustomLookAndFeelPainter::PaintFilterPanelBackground(canvas, rect, transparent, color, bitmap);
}

void TuxSkinLookAndFeelPainter::PaintIndicatorCustomizeMark(TclCanvas& canvas, const win::RECT& rect, gui::TColor color) const
{
    TuxSkinElement* images = SKIN_ELEMENT(GridIndicatorImages);
    // Image 2 is also the one that IndicatorImage returns for kind 3.
    images ? DrawCentredImage(images, canvas, rect, 2) : TclCustomLookAndFeelPainter::PaintIndicatorCustomizeMark(canvas, rect, color);
}

void TuxSkinLookAndFeelPainter::PaintIndicatorGlyph(TclCanvas& canvas, const win::RECT& rect, TclIndicatorKind kind) const
{
    TuxSkinElement* images = SKIN_ELEMENT(GridIndicatorImages);
    if (!images) {
        return TclCustomLookAndFeelPainter::PaintIndicatorGlyph(canvas, rect, kind);
    }
    // A kind without an image draws nothing at all; the base painter is not asked, since the skin
    // does have the image set.
    if (const int image = IndicatorImage(kind); image >= 0) {
        DrawCentredImage(images, canvas, rect, image);
    }
}

void TuxSkinLookAndFeelPainter::PaintIndicatorRowCell(TclCanvas& canvas, const win::RECT& rect, TclIndicatorKind kind,
                                                      gui::TColor backColor, const TclCustomDrawBackground& onDrawBackground) const
{
    // The cell reaches up by the header frame width and so overlaps the frame of the cell above.
    // With a width of 1 and a rect starting at 20 the cell starts at 19. HeaderEdges drops the top
    // border, so the element is drawn from 18 and clipped at 19.
    const win::RECT cell{rect.left, rect.top - HeaderFrameWidth(), rect.right, rect.bottom};
    PaintHeaderCellEx(canvas, cell, cell, 0, HeaderEdges(TclBorders(clSideTop | clSideBottom)), cxbsNormal, clhaLeft, clvaTop,
                      false, false, "", nullptr, gui::clNone, backColor, onDrawBackground, false, false);
    // Centred in the original rect, not in the extended cell, and drawn last so that the header
    // element does not cover it.
    PaintIndicatorGlyph(canvas, rect, kind);
}

void TuxSkinLookAndFeelPainter::PaintIndicatorHeaderCell(TclCanvas& canvas, const win::RECT& rect, TclIndicatorKind kind,
                                                         gui::TColor backColor,
                                                         const TclCustomDrawBackground& onDrawBackground) const
{
    // With a skin the corner cell looks the same as a row's indicator cell.
    PaintIndicatorRowCell(canvas, rect, kind, backColor, onDrawBackground);
}

void TuxSkinLookAndFeelPainter::PaintArrowHeader(TclCanvas& canvas, const win::RECT& rect, std::string_view text,
                                                 TclBorders neighbours, const TclViewParams& params, int arrows, int arrowInset,
                                                 const TclCustomDrawBackground& onDrawBackground) const
{
    PaintHeaderCellEx(canvas, rect, rect, neighbours, HeaderEdges(neighbours), cxbsNormal, clhaCenter, clvaCenter, false, false,
                      text, params.Font, params.TextColor, params.Color, onDrawBackground, false, false);
    // The arrows go on top of the finished header. The clip set by PaintHeaderCellEx has already
    // been popped by then, so it does not limit them.
    PaintArrowHeaderEnds(canvas, rect, BorderWidth(), arrowInset, arrows);
}

void TuxSkinLookAndFeelPainter::PaintScrollBarPart(TclCanvas& canvas, bool horizontal, const win::RECT& rect,
                                                   TclScrollBarPart part, TclButtonState state) const
{
    const TuxSkinInfo* info = SkinInfo();
    // Here the flag is horizontal, so 1 selects the horizontal bar, in agreement with the table as
    // ScrollThumbMinExtent reads it. The test for 6 precedes the lookup, and parts beyond it go to
    // the base painter.
    const TuxSkinScrollInfo* record = info && part < 6 ? info->ScrollBarParts[horizontal ? 1 : 0][part].get() : nullptr;
    if (!record || !record->Element) {
        return TclOffice11LookAndFeelPainter::PaintScrollBarPart(canvas, horizontal, rect, part, state);
    }
    // The record carries its own image index, so several parts can share one element and differ in
    // the image they take from it.
    Draw(record->Element, canvas, rect, record->ImageIndex, uxSkinElementState(state));
}

void TuxSkinLookAndFeelPainter::PaintSizeGripBox(TclCanvas& canvas, const win::RECT& rect, gui::TColor backColor) const
{
    TuxSkinElement* grip = SKIN_ELEMENT(CommonSizeGrip);
    if (!grip) {
        return TclOffice11LookAndFeelPainter::PaintSizeGripBox(canvas, rect, backColor);
    }
    // The grip is an image laid over the corner, so the background is filled first to show through
    // wherever the image is transparent.
    canvas.FillRectColor(rect, backColor);
    Draw(grip, canvas, rect);
}

void TuxSkinLookAndFeelPainter::PaintEditorButton(TclCanvas& canvas, const win::RECT& rect, TclEditorButtonKind kind,
                                                  TclButtonState state) const
{
    // The background is drawn as part of the test. On failure nothing has been painted yet, so the
    // base class can draw the entire button.
    if (!PaintEditorButtonBack(canvas, rect, kind == clebkClose, uxSkinElementState(state))) {
        return TclCustomLookAndFeelPainter::PaintEditorButton(canvas, rect, kind, state);
    }
    // The background may have come from the close element, so the ordinary button element can
    // still be missing here. Its margins and text colour are needed for what follows.
    const TuxSkinInfo* info = SkinInfo();
    TuxSkinElement* button = info ? info->EditorsEditorButton : nullptr;
    if (!button) {
        return;
    }
    const win::RECT content = clRectInnerArea(rect, MarginsOf(button));
    // The close element already includes its mark, so nothing is added to it.
    if (kind == clebkClose) {
        return;
    }
    if (kind == clebkEllipsis) {
        // Three square dots with gaps of 2 pixels. A side of 2 gives a band of 3 * 2 + 4 = 10 with
        // dots at 0, 4 and 8; below a content width of 12 the side is 1, the band 7 and the dots
        // are at 0, 3 and 6. The band width and the offsets must be changed together, or the dots
        // are no longer centred.
        const int side = clRectGetWidth(content) < 12 ? 1 : 2;
        const win::RECT band = clRectPlaceCenteredWH(content, 3 * side + 4, side);
        for (const int offset : {0, side + 2, 2 * side + 4}) {
            canvas.FillRectColor(win::RECT{band.left + offset, band.top, band.left + offset + side, band.top + side}, button->TextColor());
        }
        return;
    }
    // Kinds beyond the table and kinds with an empty entry keep the bare background. The glyph is
    // drawn from image 0 in the normal state, so hot and pressed buttons differ in the background
    // alone.
    if (kind < info->EditorsButtonKinds.size()) {
        if (TuxSkinElement* glyph = info->EditorsButtonKinds[kind]) {
            glyph->Glyph().DrawImage(canvas.GetDCHandle(), content, 0, esNormal);
        }
    }
}

void TuxSkinLookAndFeelPainter::PaintNavigatorGlyph(TclCanvas& canvas, gui::TCustomImageList* images, int imageIndex,
                                                    int buttonIndex, const win::RECT& glyphRect, bool enabled,
                                                    bool customImages) const
{
    TuxSkinElement* navigator = SKIN_ELEMENT(EditorsNavigator);
    TuxSkinElement* vertical = SKIN_ELEMENT(EditorsNavigatorVert);
    // Both elements are needed because the image index may fall into either of them. Custom images
    // belong to the caller's image list and are left to the base painter.
    if (!navigator || !vertical || customImages) {
        return TclCustomLookAndFeelPainter::PaintNavigatorGlyph(canvas, images, imageIndex, buttonIndex, glyphRect, enabled,
                                                                customImages);
    }
    // The indexes run on from the first element into the second. If the navigator has 10 images,
    // index 9 is its last one and index 12 is image 2 of the vertical element.
    if (imageIndex < navigator->ImageCount()) {
        Draw(navigator, canvas, glyphRect, imageIndex);
    } else {
        Draw(vertical, canvas, glyphRect, imageIndex - navigator->ImageCount());
    }
}

void TuxSkinLookAndFeelPainter::PaintProgressFrame(TclCanvas& canvas, const win::RECT& rect, bool vertical) const
{
    TuxSkinElement* element = vertical ? SKIN_ELEMENT(EditorsProgressBorderVert) : SKIN_ELEMENT(EditorsProgressBorder);
    element ? Draw(element, canvas, rect) : TclCustomLookAndFeelPainter::PaintProgressFrame(canvas, rect, vertical);
}

void TuxSkinLookAndFeelPainter::PaintProgressChunk(TclCanvas& canvas, const win::RECT& rect, bool vertical) const
{
    TuxSkinElement* element = vertical ? SKIN_ELEMENT(EditorsProgressChunkVert) : SKIN_ELEMENT(EditorsProgressChunk);
    element ? Draw(element, canvas, rect) : TclCustomLookAndFeelPainter::PaintProgressChunk(canvas, rect, vertical);
}

void TuxSkinLookAndFeelPainter::PaintProgressGauge(TclCanvas& canvas, const win::RECT& rect, const win::RECT& progressRect,
                                                   const TclBackground& background, bool transparent) const
{
    TuxSkinElement* border = SKIN_ELEMENT(EditorsProgressBorder);
    TuxSkinElement* chunk = SKIN_ELEMENT(EditorsProgressChunk);
    // Border and chunk are used together or not at all, so a skinned frame is never combined with
    // the base painter's bar. There is no orientation here, so the horizontal elements are used.
    if (!border || !chunk) {
        return TclCustomLookAndFeelPainter::PaintProgressGauge(canvas, rect, progressRect, background, transparent);
    }
    Draw(border, canvas, rect);
    Draw(chunk, canvas, progressRect);
}

void TuxSkinLookAndFeelPainter::PaintClockFace(TclCanvas& canvas, const win::RECT& rect, double time, gui::TColor backColor) const
{
    TuxSkinElement* face = SKIN_ELEMENT(EditorsClockFace);
    TuxSkinElement* glass = SKIN_ELEMENT(EditorsClockGlass);
    if (!face || !glass) {
        return TclCustomLookAndFeelPainter::PaintClockFace(canvas, rect, time, backColor);
    }
    // The clock is composed in a bitmap whose origin is 0, 0, so the elements and hands use these
    // local coordinates; the real position matters just for the final copy.
    const win::RECT local{0, 0, clRectGetWidth(rect), clRectGetHeight(rect)};
    gui::TBitmap work;
    work.SetPixelFormat(gui::pf32bit);
    work.SetSize(local.right, local.bottom);
    TclCanvas workCanvas(work.Canvas());
    // A new bitmap holds nothing of the window behind the clock, so the background colour has to
    // be laid down before the face.
    workCanvas.FillRectColor(local, backColor);
    Draw(face, workCanvas, local);
    // The hands lie between face and glass, so the order of these three steps matters: the glass
    // has to come last to cover them. Both hand colours are the face element's text colour.
    PaintClockHands(workCanvas, local, time, face->TextColor(), face->TextColor());
    Draw(glass, workCanvas, local);
    // Copies the finished picture in one step, so the separate layers do not appear on screen one
    // after another.
    win::BitBlt(canvas.GetDCHandle(), rect.left, rect.top, local.right, local.bottom, work.Canvas()->Handle(), 0, 0, win::SRCCOPY);
}

void TuxSkinLookAndFeelPainter::PaintGroupBoxCaption(TclCanvas& canvas, const win::RECT& rect, TclCaptionPosition position) const
{
    // Positions from 4 upwards have no entry in the table and are left to the base painter.
    TuxSkinElement* caption = position < 4 ? ElementOf(*this, kCaptionElements[position]) : nullptr;
    caption ? Draw(caption, canvas, rect) : TclCustomLookAndFeelPainter::PaintGroupBoxCaption(canvas, rect, position);
}

void TuxSkinLookAndFeelPainter::PaintGroupBoxFrame(TclCanvas& canvas, const win::RECT& rect, TclCaptionPosition position) const
{
    TuxSkinElement* frame = position < 4 ? ElementOf(*this, kFrameElements[position]) : nullptr;
    TuxSkinElement* client = SKIN_ELEMENT(CommonGroupPanelNoBorder);
    // The inside and the frame are separate elements, and the base painter draws the whole box if
    // either is missing.
    if (!frame || !client) {
        return TclCustomLookAndFeelPainter::PaintGroupBoxFrame(canvas, rect, position);
    }
    const win::RECT m = MarginsOf(frame);
    TuxSkinBorders& borders = frame->Borders();
    // The inner area lies inside both the margins and the thin border widths. A rect of 100 by 60
    // with margins of 3 and borders of 1 gives 4, 4 to 96, 56.
    const win::RECT inner{rect.left + m.left + borders.Left().Thin(), rect.top + m.top + borders.Top().Thin(),
                          rect.right - m.right - borders.Right().Thin(), rect.bottom - m.bottom - borders.Bottom().Thin()};
    Draw(client, canvas, inner);
    // The frame element covers the full rect, so without this exclusion it would overwrite the
    // inside just drawn. There is no ClipScope, so the exclusion is still in force after the
    // return.
    canvas.ExcludeFromClip(inner);
    Draw(frame, canvas, rect);
}

void TuxSkinLookAndFeelPainter::PaintGroupBoxClient(TclCanvas& canvas, const win::RECT& rect, const win::RECT& contentRect) const
{
    TuxSkinElement* client = SKIN_ELEMENT(CommonGroupPanelNoBorder);
    // Fills just the content rect; the outer rect serves the base painter.
    client ? Draw(client, canvas, contentRect) : TclCustomLookAndFeelPainter::PaintGroupBoxClient(canvas, rect, contentRect);
}

void TuxSkinLookAndFeelPainter::PaintPanelFrame(TclCanvas& canvas, const win::RECT& rect) const
{
    TuxSkinElement* panel = SKIN_ELEMENT(CommonGroupPanel);
    if (!panel) {
        return TclCustomLookAndFeelPainter::PaintPanelFrame(canvas, rect);
    }
    ClipScope clip(canvas);
    // Cuts out the interior, so just the edge of the panel element is painted and the existing
    // content survives. The scope above restores the region afterwards, unlike in
    // PaintGroupBoxFrame.
    canvas.ExcludeFromClip(clRectInnerArea(rect, MarginsOf(panel)));
    Draw(panel, canvas, rect);
}

void TuxSkinLookAndFeelPainter::PaintPanelContent(TclCanvas& canvas, const win::RECT& rect, bool withFrame) const
{
    TuxSkinElement* client = SKIN_ELEMENT(CommonGroupPanelNoBorder);
    if (!client) {
        return TclCustomLookAndFeelPainter::PaintPanelContent(canvas, rect, withFrame);
    }
    // The inside covers the whole rect, edge included, so the frame has to be painted after it.
    // PaintPanelFrame does its own fallback if the skin lacks the panel element.
    Draw(client, canvas, rect);
    if (withFrame) {
        PaintPanelFrame(canvas, rect);
    }
}

void TuxSkinLookAndFeelPainter::PaintTrackBarTrack(TclCanvas& canvas, const win::RECT& rect, const win::RECT& selection,
                                                   bool showSelection, bool active, bool horizontal) const
{
    TuxSkinElement* track = horizontal ? SKIN_ELEMENT(EditorsTrackBarTrack) : SKIN_ELEMENT(EditorsTrackBarTrackVert);
    if (!track) {
        return TclCustomLookAndFeelPainter::PaintTrackBarTrack(canvas, rect, selection, showSelection, active, horizontal);
    }
    // Images 0 and 2 are the active and inactive track, 1 and 3 the active and inactive selection.
    // The selection is painted second because it lies on top of the track.
    Draw(track, canvas, rect, active ? 0 : 2);
    if (showSelection) {
        Draw(track, canvas, selection, active ? 1 : 3);
    }
}

void TuxSkinLookAndFeelPainter::PaintTrackBarThumb(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                                   bool horizontal, TclTrackBarThumbShape shape) const
{
    // Indexed by the thumb shape; both tables must list the shapes in the same order, with the
    // plain thumb in the middle.
    static constexpr PainterElementField horizontalThumbs[3] = {&TuxSkinInfoFields::EditorsTrackBarThumbUp, &TuxSkinInfoFields::EditorsTrackBarThumb,
                                                         &TuxSkinInfoFields::EditorsTrackBarThumbBoth};
    static constexpr PainterElementField verticalThumbs[3] = {&TuxSkinInfoFields::EditorsTrackBarThumbVertUp,
                                                       &TuxSkinInfoFields::EditorsTrackBarThumbVert,
                                                       &TuxSkinInfoFields::EditorsTrackBarThumbVertBoth};
    // A shape of 3 or more has no thumb in the tables and is left to the base painter.
    TuxSkinElement* thumb = shape < 3 ? ElementOf(*this, (horizontal ? horizontalThumbs : verticalThumbs)[shape]) : nullptr;
    thumb ? Draw(thumb, canvas, rect, 0, uxSkinElementState(state))
          : TclCustomLookAndFeelPainter::PaintTrackBarThumb(canvas, rect, state, horizontal, shape);
}

void TuxSkinLookAndFeelPainter::PaintSplitterGrip(TclCanvas& canvas, const win::RECT& rect, int variant, bool flag,
                                                  bool horizontal) const
{
    TuxSkinElement* grip = horizontal ? SKIN_ELEMENT(CommonSplitterHorz) : SKIN_ELEMENT(CommonSplitter);
    // The variant is used directly as the image index, while the flag matters just to the base
    // painter.
    grip ? Draw(grip, canvas, rect, variant) : TclCustomLookAndFeelPainter::PaintSplitterGrip(canvas, rect, variant, flag, horizontal);
}

void TuxSkinLookAndFeelPainter::PaintSchedulerNavButton(TclCanvas& canvas, const win::RECT& rect, const win::RECT& arrowRect,
                                                        bool isNext, TclButtonState state) const
{
    TuxSkinElement* button = isNext ? SKIN_ELEMENT(SchedulerNavButtonNext) : SKIN_ELEMENT(SchedulerNavButtonPrev);
    if (!button) {
        return TclOffice11LookAndFeelPainter::PaintSchedulerNavButton(canvas, rect, arrowRect, isNext, state);
    }
    TuxSkinElement* arrow = isNext ? SKIN_ELEMENT(SchedulerNavButtonNextArrow) : SKIN_ELEMENT(SchedulerNavButtonPrevArrow);
    // The element is made one pixel wider, on the right for the next button and on the left for
    // the previous one, and the clip then hides its edge there. A next button from 0 to 20 is
    // drawn to 21 and cut at 20.
    win::RECT drawing = rect;
    (isNext ? drawing.right : drawing.left) += isNext ? 1 : -1;
    ClipScope clip(canvas);
    canvas.ClipToRect(rect);
    Draw(button, canvas, drawing, 0, uxSkinElementState(state));
    // The arrow is optional, so a skin with just a button element still paints it. It is drawn
    // under the same clip and cannot leave the button.
    if (arrow) {
        Draw(arrow, canvas, arrowRect, 0, uxSkinElementState(state));
    }
}

void TuxSkinLookAndFeelPainter::CalcSchedulerNavButtonRects(bool isNext, bool noText, int textExtent1, int textExtent2,
                                                            win::RECT& buttonRect, win::RECT& textRect, win::RECT& arrowRect) const
{
    const TuxSkinElement* button = isNext ? SKIN_ELEMENT(SchedulerNavButtonNext) : SKIN_ELEMENT(SchedulerNavButtonPrev);
    // Zero stands for no minimum, whether the element is missing or does not specify one, and
    // leaves the button rect unchanged.
    const int minimum = button ? button->MinSize().Width() : 0;
    if (minimum > 0 && clRectGetWidth(buttonRect) < minimum) {
        // The next button keeps its right edge and the previous one its left, so each grows away
        // from the side it is attached to. With a minimum of 24, a next button from 100 to 116
        // becomes 92 to 116.
        if (isNext) {
            buttonRect.left = buttonRect.right - minimum;
        } else {
            buttonRect.right = buttonRect.left + minimum;
        }
    }
    // Runs last because the text and arrow rects are worked out by the base class from the button
    // rect, which has to have its final width by then.
    TclCustomLookAndFeelPainter::CalcSchedulerNavButtonRects(isNext, noText, textExtent1, textExtent2, buttonRect, textRect,
                                                             arrowRect);
}

void TuxSkinLookAndFeelPainter::FillWindowClient(TclCanvas& canvas, const win::RECT& rect) const
{
    const TuxSkinElement* content = SKIN_ELEMENT(FormFormContent);
    content ? canvas.FillRectColor(rect, content->Color()) : TclCustomLookAndFeelPainter::FillWindowClient(canvas, rect);
}

#undef SKIN_ELEMENT
#undef SKIN_COLOR

namespace detail {

// Null before the unit has been started and again after it has ended, so callers must test the
// result.
TclExtendedStylePainters* SkinPainterRegistry() { return painterRegistry; }

namespace {

// Holds the registry between enlisting and starting. The loader's callbacks take no arguments, so
// the pointer has to reach StartSkinPainters through this variable.
TclExtendedStylePainters* pendingRegistry = nullptr;

void StartSkinPainters() { painterRegistry = pendingRegistry; }

// Just drops the pointer and does not delete the registry, which this unit does not own. From here
// on SkinInfo returns null.
void EndSkinPainters() { painterRegistry = nullptr; }

}  // namespace

// Registers the start and end callbacks with the unit loader. The registry does not take effect
// here but when the loader runs StartSkinPainters, and it must stay alive until EndSkinPainters
// has run.
void EnlistSkinPaintersUnit(TclExtendedStylePainters* registry)
{
    // Stored before enlisting, so that the pointer is in place whenever the loader calls
    // StartSkinPainters.
    pendingRegistry = registry;
    uxUnitsLoader().EnlistUnit(&StartSkinPainters, &EndSkinPainters);
}

}  // namespace detail

}  // namespace controls

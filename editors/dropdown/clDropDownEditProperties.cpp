/*
 * Keeps the settings of an edit with a drop-down button: which button carries the glyph, and how
 * large and how aligned its popup is. The size setters clamp against the stored minimums, and the
 * setters of the minimums pass the stored size through the clamp again. Changed() brings the kind
 * of the glyph button in line with its bitmap before the base class hears of the change. Assign
 * copies the settings in an order that lets the clamps keep the source's sizes.
 */
#include "editors/dropdown/clDropDownEdit.h"

#include "editors/base/clGuards.h"

#include <algorithm>
#include <memory>

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// TclCustomDropDownEditProperties

TclCustomDropDownEditProperties::TclCustomDropDownEditProperties(classes::TPersistent* owner)
    : TclCustomMaskEditProperties(owner)
{
}

TclCustomDropDownEditProperties::~TclCustomDropDownEditProperties() = default;

const classes::TClassInfo& TclCustomDropDownEditProperties::StaticClass()
{
    static const classes::TClassInfo info("TclCustomDropDownEditProperties", &TclCustomMaskEditProperties::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

void TclCustomDropDownEditProperties::AddDropDownButton()
{
    Buttons()->Add()->SetKind(bkDown);
    // The glyph methods find the button by this index and not by pointer, so they check it against
    // the current button count before they use it.
    glyphButtonIndex_ = DropDownButtonIndex();
}

TclEditViewDataClass TclCustomDropDownEditProperties::GetViewDataClass() const
{
    return &TclCustomDropDownEditViewData::Create;
}

const classes::TClassInfo& TclCustomDropDownEditProperties::GetContainerClass() const
{
    return TclCustomDropDownEdit::StaticClass();
}

TclEditPopupWindowClass TclCustomDropDownEditProperties::PopupWindowClass() const
{
    return [](TclCustomDropDownEdit* edit) { return std::make_unique<TclCustomEditPopupWindow>(edit); };
}

gui::TBitmap* TclCustomDropDownEditProperties::ButtonGlyph() const
{
    if (glyphButtonIndex_ < 0 || glyphButtonIndex_ >= Buttons()->Count()) {
        return nullptr;
    }
    return Buttons()->Items(glyphButtonIndex_)->Glyph();
}

void TclCustomDropDownEditProperties::SetButtonGlyph(gui::TBitmap* value)
{
    if (glyphButtonIndex_ < 0 || glyphButtonIndex_ >= Buttons()->Count()) {
        return;
    }
    Buttons()->Items(glyphButtonIndex_)->SetGlyph(value);
    MatchGlyphButtonKind();
}

// A non-empty bitmap makes the button bkGlyph. Without one, a bkGlyph button falls back to bkDown,
// while a button of another kind keeps its kind.
void TclCustomDropDownEditProperties::MatchGlyphButtonKind()
{
    if (glyphButtonIndex_ < 0 || glyphButtonIndex_ >= Buttons()->Count()) {
        return;
    }
    TclEditButton* button = Buttons()->Items(glyphButtonIndex_);
    gui::TBitmap* glyph = button->GlyphIfAny();
    if (glyph && !glyph->Empty()) {
        button->SetKind(bkGlyph);
    } else if (button->Kind() == bkGlyph) {
        button->SetKind(bkDown);
    }
}

void TclCustomDropDownEditProperties::Changed()
{
    if (!changing_) {
        // A Changed() raised from within MatchGlyphButtonKind skips this block, so the matching
        // cannot call itself without end.
        TclFieldHold<bool> changing(this, changing_, true);
        MatchGlyphButtonKind();
    }
    TclCustomMaskEditProperties::Changed();
}

void TclCustomDropDownEditProperties::SetAndChange(bool& field, bool value)
{
    if (field != value) {
        field = value;
        Changed();
    }
}

gui::TAlignment TclCustomDropDownEditProperties::PopupAlignment() const
{
    switch (popupHorzAlignment_) {
    case 1: return gui::taCenter;
    case 2: return gui::taRightJustify;
    default: return gui::taLeftJustify;
    }
}

void TclCustomDropDownEditProperties::SetPopupAlignment(gui::TAlignment value)
{
    const int horz = value == gui::taCenter ? 1 : value == gui::taRightJustify ? 2 : 0;
    if (horz != popupHorzAlignment_) {
        popupHorzAlignment_ = horz;
        Changed();
    }
}

// With a minimum of 50, a height of 30 is stored as 50.
void TclCustomDropDownEditProperties::SetPopupHeight(int value) { popupHeight_ = std::max(value, popupMinHeight_); }

void TclCustomDropDownEditProperties::SetPopupMinHeight(int value)
{
    popupMinHeight_ = std::max(value, 0);
    // Lifts the stored height to a larger minimum: 80 becomes 120 when the minimum rises to 120.
    // Lowering the minimum again does not bring the 80 back.
    SetPopupHeight(popupHeight_);
}

void TclCustomDropDownEditProperties::SetPopupMinWidth(int value)
{
    popupMinWidth_ = std::max(value, 0);
    SetPopupWidth(popupWidth_);
}

void TclCustomDropDownEditProperties::SetPopupWidth(int value)
{
    // Zero and negative widths are stored as 0 and escape the minimum, so SetPopupMinWidth leaves
    // a 0 as it is. A width of 40 with a minimum of 100 becomes 100.
    popupWidth_ = value <= 0 ? 0 : std::max(value, popupMinWidth_);
}

void TclCustomDropDownEditProperties::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclCustomDropDownEditProperties*>(source);
    // A null source ends up here too, since the cast yields null for it; the base class decides
    // what happens then.
    if (!other) {
        TclCustomMaskEditProperties::Assign(source);
        return;
    }
    TclUpdateLock update(this);
    TclCustomMaskEditProperties::Assign(source);
    SetButtonGlyph(other->ButtonGlyph());
    immediateDropDown_ = other->immediateDropDown_;
    immediatePopup_ = other->immediatePopup_;
    SetKeepDropDownButtonDown(other->keepDropDownButtonDown_);
    popupAutoSize_ = other->popupAutoSize_;
    SetPopupClientEdge(other->popupClientEdge_);
    popupDirection_ = other->popupDirection_;
    // The minimum first: set after the height, a larger one of this object's would raise it.
    SetPopupMinHeight(other->popupMinHeight_);
    SetPopupHeight(other->popupHeight_);
    popupHorzAlignment_ = other->popupHorzAlignment_;
    // Minimum before width, as with the height, so that the width is clamped against the source's
    // minimum and not the one held here before.
    SetPopupMinWidth(other->popupMinWidth_);
    SetPopupSizeable(other->popupSizeable_);
    SetPopupSysPanelStyle(other->popupSysPanelStyle_);
    popupVertAlignment_ = other->popupVertAlignment_;
    SetPopupWidth(other->popupWidth_);
    postPopupValueOnTab_ = other->postPopupValueOnTab_;
    OnPopupClosed = other->OnPopupClosed;
    OnCloseQuery = other->OnCloseQuery;
    OnCloseUp = other->OnCloseUp;
    OnInitPopup = other->OnInitPopup;
    OnPopup = other->OnPopup;
}

}  // namespace editors

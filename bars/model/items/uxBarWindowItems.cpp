#include "bars/model/items/uxBarWindowItems.h"

#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/services/uxBarToolbarControlServices.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Bitmap.h"

#include <algorithm>

namespace bars {

TuxBarLabel::TuxBarLabel(classes::TComponent* owner) : TuxBarItem(owner)
{
    SetShowCaption(true);
}

const classes::TClassInfo& TuxBarLabel::StaticClass()
{
    using T = TuxBarLabel;
    static const classes::TClassInfo info("TuxBarLabel", &TuxBarItem::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c).Property("ShowCaption", &T::ShowCaption, &T::SetShowCaption).Default(1);
    });
    return info;
}

const classes::TClassInfo& TuxBarSeparator::StaticClass()
{
    static const classes::TClassInfo info("TuxBarSeparator", &TuxBarLabel::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarSeparator>{c}; });
    return info;
}

bool TuxBarSeparator::CanBePlacedOn(int barKind, std::string& errorText) const
{
    if (barKind == 1) {
        errorText.clear();
        return true;
    }
    errorText = "A separator item cannot be placed on the specified toolbar";
    return false;
}

const classes::TTypeInfo& StaticBorderStyleType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarStaticBorderStyle", {"sbsNone", "sbsLowered", "sbsRaised", "sbsEtched", "sbsBump"});
    return type;
}

TuxBarStatic::TuxBarStatic(classes::TComponent* owner) : TuxBarItem(owner) {}

const classes::TClassInfo& TuxBarStatic::StaticClass()
{
    using T = TuxBarStatic;
    static const classes::TClassInfo info("TuxBarStatic", &TuxBarItem::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Alignment", gui::AlignmentType(), &T::Alignment, &T::SetAlignment)
            .Default(gui::taCenter)
            .Property("AllowClick", &T::AllowClick, &T::SetAllowClick)
            .Default(0)
            .Property("BorderStyle", StaticBorderStyleType(), &T::BorderStyle, &T::SetBorderStyle)
            .Default(sbsNone)
            .Property("Glyph", &T::Glyph, &T::SetGlyph)
            .Property("Height", &T::Height, &T::SetHeight)
            .Default(0)
            .Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex)
            .Default(-1)
            .Property("LeftIndent", &T::LeftIndent, &T::SetLeftIndent)
            .Default(0)
            .Property("RightIndent", &T::RightIndent, &T::SetRightIndent)
            .Default(0)
            .Property("ShowCaption", &T::ShowCaption, &T::SetShowCaption)
            .Default(1)
            .Property("Width", &T::Width, &T::SetItemWidth)
            .Default(0)
            .Property("OnClick", classes::NotifyEventType(), &T::OnClick);
    });
    return info;
}

void TuxBarStatic::SetAlignment(gui::TAlignment value)
{
    if (alignment_ == value) {
        return;
    }
    alignment_ = value;
    if (!HasState(classes::csLoading)) {
        RefreshLinkControls();
    }
}

void TuxBarStatic::SetBorderStyle(TuxBarStaticBorderStyle value)
{
    if (borderStyle_ == value) {
        return;
    }
    borderStyle_ = value;
    if (width_ != 0 && height_ != 0) {
        RefreshLinkControls();
    } else {
        ApplyStateChange(bckAll);
    }
}

void TuxBarStatic::SetSizeValue(int& field, int value)
{
    value = std::max(value, 0);
    if (field != value) {
        field = value;
        ApplyStateChange(bckAll);
    }
}

const classes::TClassInfo& TuxBarWindowItem::StaticClass()
{
    using T = TuxBarWindowItem;
    static const classes::TClassInfo info("TuxBarWindowItem", &TuxBarItem::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Text", &T::Text, &T::SetText)
            .Property("OnChange", classes::NotifyEventType(), &T::OnChange)
            .Property("OnCurChange", classes::NotifyEventType(), &T::OnCurChange)
            .Property("OnEnter", classes::NotifyEventType(), &T::OnEnter)
            .Property("OnExit", classes::NotifyEventType(), &T::OnExit)
            .Property("OnKeyDown", gui::KeyEventType(), &T::OnKeyDown)
            .Property("OnKeyPress", gui::KeyPressEventType(), &T::OnKeyPress)
            .Property("OnKeyUp", gui::KeyEventType(), &T::OnKeyUp);
    });
    return info;
}

const classes::TClassInfo* TuxBarWindowItem::GetControlClass(bool rotated) const
{
    return rotated ? &uxBarLinkControls().ButtonControlClass() : TuxBarItem::GetControlClass(rotated);
}

void TuxBarWindowItem::SetText(const std::string& value)
{
    if (text_ == value) {
        return;
    }
    text_ = value;
    RefreshLinkControls();
    if (!HasState(classes::csLoading)) {
        DoChange();
    }
    RefreshLinkControls();
}

void TuxBarWindowItem::DoChange()
{
    if (OnChange && !HasState(classes::csLoading)) {
        OnChange(this);
    }
}

void TuxBarWindowItem::DoCurChange()
{
    if (OnCurChange) {
        OnCurChange(this);
    }
}

void TuxBarWindowItem::DoEnter()
{
    if (OnEnter) {
        OnEnter(this);
    }
}

void TuxBarWindowItem::DoExit()
{
    if (OnExit) {
        OnExit(this);
    }
}

void TuxBarWindowItem::DoKeyDown(win::WORD& key, gui::TShiftState shift)
{
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
    }
}

void TuxBarWindowItem::DoKeyPress(char& key)
{
    if (OnKeyPress) {
        OnKeyPress(this, key);
    }
}

void TuxBarWindowItem::DoKeyUp(win::WORD& key, gui::TShiftState shift)
{
    if (OnKeyUp) {
        OnKeyUp(this, key, shift);
    }
}

TuxCustomBarEdit::TuxCustomBarEdit(classes::TComponent* owner) : TuxBarWindowItem(owner)
{
    StylesData()->SetSlotCount(GetStyleCount());
    SetShowCaption(false);
    SetItemWidth(100);
}

const classes::TClassInfo& TuxCustomBarEdit::StaticClass()
{
    using T = TuxCustomBarEdit;
    static const classes::TClassInfo info("TuxCustomBarEdit", &TuxBarWindowItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Glyph", &T::Glyph, &T::SetGlyph)
            .Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex)
            .Default(-1)
            .Stored(&T::IsImageIndexStored)
            .Property("ShowCaption", &T::ShowCaption, &T::SetShowCaption)
            .Default(0)
            .Property("Width", &T::Width, &T::SetWidth)
            .Property("OnClick", classes::NotifyEventType(), &T::OnClick)
            .Stored(&T::IsOnClickStored);
    });
    return info;
}

void TuxCustomBarEdit::SetItemWidth(int value)
{
    if (value > 0) {
        TuxBarWindowItem::SetItemWidth(value);
    }
}

bool TuxCustomBarEdit::CanSelect(TuxBarItemLink* link) const
{
    if (!GetEnabled()) {
        return false;
    }
    TCustomuxBarControl* bar = link && link->Collection() ? link->Collection()->BarControl() : nullptr;
    const bool onToolbar = bar && uxBarToolbarControls().AsToolbarControl(bar);
    return ShowCaption() || !onToolbar;
}

const classes::TClassInfo& TuxBarEdit::StaticClass()
{
    using T = TuxBarEdit;
    static const classes::TClassInfo info("TuxBarEdit", &TuxCustomBarEdit::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("MaxLength", &T::MaxLength, &T::SetMaxLength)
            .Default(0)
            .Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly)
            .Default(0)
            .Property("StyleEdit", &T::StyleEdit, &T::SetStyleEdit);
    });
    return info;
}

void TuxBarEdit::DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink* link,
                              const win::RECT& rect)
{
    uxBarPainting().PaintEditItemText(control, link, canvas, rect);
}

void TuxBarEdit::ReadState(classes::TReader& reader)
{
    if (!readBefore_) {
        readBefore_ = true;
        Glyph()->Assign(nullptr);
    }
    TuxCustomBarEdit::ReadState(reader);
}

namespace {

template <class Sig>
const classes::TTypeInfo& ComboEventType(const char* name)
{
    static const classes::TTypeInfo type = classes::MethodType<Sig>(name);
    return type;
}

}  // namespace

const classes::TClassInfo& TCustomuxBarCombo::StaticClass()
{
    using T = TCustomuxBarCombo;
    static const classes::TClassInfo info("TCustomuxBarCombo", &TuxBarEdit::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("ShowEditor", &T::ShowEditor, &T::SetShowEditor)
            .Stored(&T::IsShowEditorStored)
            .Property("OnCheckKeyForDropDownWindow",
                      ComboEventType<void(TCustomuxBarCombo*, win::WORD, gui::TShiftState, bool&)>("TuxBarCheckKeyEvent"),
                      &T::OnCheckKeyForDropDownWindow)
            .Property("OnCloseUp", classes::NotifyEventType(), &T::OnCloseUp)
            .Property("OnDropDown", classes::NotifyEventType(), &T::OnDropDown)
            .Property("OnGetDropDownWindow",
                      ComboEventType<void(TCustomuxBarCombo*, win::HWND&)>("TuxBarGetDropDownWindowEvent"),
                      &T::OnGetDropDownWindow);
    });
    return info;
}

void TCustomuxBarCombo::SetShowEditor(bool value)
{
    if (noEditor_ == value) {
        noEditor_ = !value;
        ApplyStateChange(bckAll);
    }
}

TuxBarCustomCombo::TuxBarCustomCombo(classes::TComponent* owner)
    : TCustomuxBarCombo(owner), items_(std::make_unique<rtl::TStringList>())
{
    items_->OnChange = [this](rtl::TStringList& sender) { ItemsChanged(sender); };
}

TuxBarCustomCombo::~TuxBarCustomCombo()
{
    items_->OnChange = nullptr;
}

const classes::TClassInfo& TuxBarCustomCombo::StaticClass()
{
    using T = TuxBarCustomCombo;
    static const classes::TClassInfo info("TuxBarCustomCombo", &TCustomuxBarCombo::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("DropDownCount", &T::DropDownCount, &T::SetDropDownCount)
            .Default(8)
            .Property("DropDownWidth", &T::DropDownWidth, &T::SetDropDownWidth)
            .Default(0)
            .Property("OnDrawItem", ComboEventType<void(TuxBarCustomCombo*, int, const win::RECT&, gui::TOwnerDrawState)>(
                          "TuxBarDrawItemEvent"), &T::OnDrawItem)
            .Property("OnMeasureItem", ComboEventType<void(TuxBarCustomCombo*, int, int&)>("TuxBarMeasureItemEvent"),
                      &T::OnMeasureItem);
    });
    return info;
}

void TuxBarCustomCombo::SetText(const std::string& value)
{
    const bool entryMatches = itemIndex_ >= 0 && itemIndex_ < items_->Count() && items_->Strings(itemIndex_) == value;
    if (!entryMatches) {
        itemIndex_ = items_->IndexOf(value);
    }
    TCustomuxBarCombo::SetText(value);
}

void TuxBarCustomCombo::SetItems(rtl::TStrings* value)
{
    if (value) {
        items_->Assign(*value);
    }
}

void TuxBarCustomCombo::SetItemIndex(int value)
{
    if (value < 0 || value >= items_->Count()) {
        value = -1;
    }
    itemIndex_ = value;
    const std::string text = value >= 0 ? items_->Strings(value) : std::string();
    if (text != Text()) {
        WriteText(text);
    } else {
        RefreshLinkControls();
        DoChange();
    }
}

void TuxBarCustomCombo::SetSorted(bool value)
{
    if (items_->Sorted() == value) {
        return;
    }
    items_->SetSorted(value);
    itemIndex_ = items_->IndexOf(Text());
    RefreshLinkControls();
}

void TuxBarCustomCombo::ItemsChanged(rtl::TStringList&)
{
    if (itemIndex_ >= items_->Count()) {
        itemIndex_ = -1;
    } else {
        RefreshLinkControls();
    }
}

const classes::TClassInfo& TuxBarCombo::StaticClass()
{
    using T = TuxBarCombo;
    static const classes::TClassInfo info("TuxBarCombo", &TuxBarCustomCombo::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("ItemHeight", &T::ItemHeight, &T::SetItemHeight)
            .Default(0)
            .Property("Items", &T::Items)
            .Property("Sorted", &T::Sorted, &T::SetSorted)
            .Default(0)
            .Property("ItemIndex", &T::ItemIndex, &T::SetItemIndex)
            .Default(-1);
    });
    return info;
}

}  // namespace bars

/*
 * Implements items that mainly show something: a caption label, a separator for menus, and a
 * static panel with a border, indents and an optional fixed size. Each class describes its
 * published properties in a function-local static, built on the first StaticClass call and chained
 * to the parent's info. The setters of the static item return early on an unchanged value, store a
 * new one, and then either refresh the link controls or report a wider change.
 */
#include "bars/model/items/uxBarStaticItems.h"

#include "platform/classes/Reflection.h"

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
    // On success the text is cleared, so a caller that reuses one string for several checks sees
    // no message left from an earlier refusal.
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
    // While the item is being loaded the value is only stored.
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
    // With both sizes fixed the frame cannot alter the measured size, so a refresh is enough.
    // Width 100 with height 0 still measures the height, and takes the full change.
    if (width_ != 0 && height_ != 0) {
        RefreshLinkControls();
    } else {
        ApplyStateChange(bckAll);
    }
}

void TuxBarStatic::SetSizeValue(int& field, int value)
{
    // Clamping comes before the comparison: -5 given to a field that holds 0 counts as no change
    // and triggers nothing.
    value = std::max(value, 0);
    if (field != value) {
        field = value;
        ApplyStateChange(bckAll);
    }
}

}  // namespace bars

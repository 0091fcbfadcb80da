/*
 * Implements a button that can latch down, share a radio group and drop a popup menu. A click
 * enters at DirectClick, which toggles the state through SetDown before the inherited click runs.
 * A group has no object of its own: it is the checkable buttons of one manager with the same
 * nonzero group index, so SetDown and SetAllowAllUp find its members by walking the manager's
 * items. While the component is loading, SetDown applies no group rule and the setters of style,
 * lowered look and drop-down arrow leave the controls alone.
 */
#include "bars/model/items/uxBarButtonItems.h"

#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"

namespace bars {

const classes::TTypeInfo& ButtonStyleType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarButtonStyle", {"bsDefault", "bsChecked", "bsDropDown", "bsCheckedDropDown"});
    return type;
}

TuxBarButton::TuxBarButton(classes::TComponent* owner) : TuxBarItem(owner)
{
    SetUnclickAfterDoing(true);
}

const classes::TClassInfo& TuxBarButton::StaticClass()
{
    using T = TuxBarButton;
    // ButtonStyle and GroupIndex are published ahead of Down. SetDown(true) is ignored unless the
    // style is checkable, and a change of style or group clears the down state, so a Down applied
    // before them would be lost.
    static const classes::TClassInfo info("TuxBarButton", &TuxBarItem::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("AllowAllUp", &T::AllowAllUp, &T::SetAllowAllUp)
            .Default(0)
            .Property("ButtonStyle", ButtonStyleType(), &T::ButtonStyle, &T::SetButtonStyle)
            .Default(bsDefault)
            .Property("CloseSubMenuOnClick", &T::CloseSubMenuOnClick, &T::SetCloseSubMenuOnClick)
            .Default(1)
            .Property("DropDownEnabled", &T::DropDownEnabled, &T::SetDropDownEnabled)
            .Default(1)
            .Property("GroupIndex", &T::GroupIndex, &T::SetGroupIndex)
            .Default(0)
            .Property("Down", &T::Down, &T::SetDown)
            .Default(0)
            .Stored(&T::IsDownStored)
            .Property("DropDownMenu", &T::DropDownMenu, &T::SetDropDownMenu)
            .Property("Glyph", &T::Glyph, &T::SetGlyph)
            .Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex)
            .Default(-1)
            .Stored(&T::IsImageIndexStored)
            .Property("LargeGlyph", &T::LargeGlyph, &T::SetLargeGlyph)
            .Property("LargeImageIndex", &T::LargeImageIndex, &T::SetLargeImageIndex)
            .Default(-1)
            .Property("Lowered", &T::Lowered, &T::SetLowered)
            .Default(0)
            .Property("PaintStyle", PaintStyleType(), &T::PaintStyle, &T::SetPaintStyle)
            .Default(psStandard)
            .Property("ShortCut", &T::ShortCut, &T::SetShortCut)
            .Default(0)
            .Stored(&T::IsShortCutStored)
            .Property("UnclickAfterDoing", &T::UnclickAfterDoing, &T::SetUnclickAfterDoing)
            .Default(1)
            .Property("OnClick", classes::NotifyEventType(), &T::OnClick)
            .Stored(&T::IsOnClickStored);
    });
    return info;
}

int TuxBarButton::ImageKind() const
{
    return TuxBarItem::ImageKind() + (HasState(classes::csDesigning) ? 288 : 32);
}

TuxBarItemLinks* TuxBarButton::OwnedItemLinks() const
{
    // The links belong to the attached menu; a button without a menu has none to offer.
    return dropDownMenu_ ? dropDownMenu_->ItemLinks() : nullptr;
}

bool TuxBarButton::CanSelect(TuxBarItemLink* link) const
{
    if (!TuxBarItem::CanSelect(link)) {
        return false;
    }
    // On a toolbar only a button that shows its caption can be chosen: a glyph alone says nothing to
    // select by. A button without an image shows its caption whatever its paint style.
    TuxBarItemLinks* links = link ? link->Collection() : nullptr;
    IuxBarLinksOwner* owner = links ? links->Owner() : nullptr;
    // A null link, a link without a collection or owner, and a link owned by something other than
    // a TuxBar all end here. Below this point link is therefore not null.
    if (!owner || !dynamic_cast<TuxBar*>(owner->LinksOwnerObject())) {
        return true;
    }
    const auto showsCaption = [](TuxBarPaintStyle style) { return style == psCaption || style == psCaptionGlyph; };
    if (showsCaption(link->EffectivePaintStyle())) {
        return true;
    }
    // The paint style alone does not settle it, so the painter is asked about the actual control.
    // A link that has no control yet counts as showing no caption.
    return link->Control() && uxBarPainting().ShowsCaption(link->Control());
}

void TuxBarButton::PaintStyleChanged()
{
    for (TuxBarItemControl* control : LinkControls(UserDefineBit(udPaintStyle))) {
        uxBarLinkControls().ItemChanged(control, TuxBarItemControlChange::PaintStyle);
    }
}

void TuxBarButton::DirectClick()
{
    // Toggling first lets whatever the inherited click runs read the new Down. A disabled button
    // does not toggle, and the only down button of a group without AllowAllUp stays down, but the
    // inherited click is called in both cases.
    if (GetEnabled() && IsCheckable()) {
        SetDown(!down_);
    }
    TuxBarItem::DirectClick();
}

void TuxBarButton::DropDown(TuxBarItemControl* control, int x, int y, bool byMouse)
{
    if (dropDownMenu_) {
        uxBarMenus().DropDownButtonMenu(dropDownMenu_, control, x, y, byMouse);
    }
}

void TuxBarButton::SetAllowAllUp(bool value)
{
    if (allowAllUp_ == value) {
        return;
    }
    allowAllUp_ = value;
    TuxBarManager* manager = OwningBarManager();
    // Index 0 means no group, so there is nobody to copy the value to.
    if (groupIndex_ == 0 || !manager) {
        return;
    }
    for (int i = 0; i < manager->GetItemCount(); ++i) {
        auto* button = dynamic_cast<TuxBarButton*>(manager->GetItemAt(i));
        if (button && button != this && button->groupIndex_ == groupIndex_) {
            // Written to the field, because SetAllowAllUp would start the same walk again from
            // each button.
            button->allowAllUp_ = value;
        }
    }
}

void TuxBarButton::SetButtonStyle(TuxBarButtonStyle value)
{
    if (ButtonStyle() == value) {
        return;
    }
    // The enum value doubles as two flags: bit 0 is checkable and bit 1 is drop-down.
    // bsCheckedDropDown is 3, so both IsCheckable and IsDropDown hold.
    internalStyle_ = std::uint8_t(value);
    // A new style always starts released, even as its group's only down button.
    down_ = false;
    // Together with SetGroupIndex this keeps the rule that only a checkable button has a nonzero
    // group index.
    if (!IsCheckable()) {
        groupIndex_ = 0;
    }
    if (!HasState(classes::csLoading)) {
        ApplyStateChange(bckAll);
    }
    FireChangeNotifies();
}

void TuxBarButton::SetDropDownEnabled(bool value)
{
    if (dropDownEnabled_ != value) {
        dropDownEnabled_ = value;
        if (!HasState(classes::csLoading)) {
            RefreshLinkControls();
        }
    }
}

void TuxBarButton::SetGroupIndex(int value)
{
    if (groupIndex_ == value) {
        return;
    }
    groupIndex_ = IsCheckable() ? value : 0;
    if (down_) {
        // Clears the field directly, since SetDown(false) could refuse for lack of another down
        // button in the new group. Arriving released also avoids a second down button there.
        down_ = false;
        RefreshLinkControls();
    }
}

TuxBarButton* TuxBarButton::DownButtonOfGroup() const
{
    TuxBarManager* manager = OwningBarManager();
    for (int i = 0; manager && i < manager->GetItemCount(); ++i) {
        auto* button = dynamic_cast<TuxBarButton*>(manager->GetItemAt(i));
        if (button && button != this && button->IsCheckable() && button->groupIndex_ == groupIndex_ && button->down_) {
            return button;
        }
    }
    return nullptr;
}

void TuxBarButton::SetDown(bool value)
{
    if (down_ == value || (value && !IsCheckable())) {
        return;
    }
    const bool loading = HasState(classes::csLoading);
    TuxBarButton* released = nullptr;
    if (!loading && groupIndex_ != 0) {
        if (value) {
            // Looked up before down_ changes and released only after it has.
            released = DownButtonOfGroup();
        } else if (!allowAllUp_ && !DownButtonOfGroup()) {
            return;
        }
    }
    down_ = value;
    if (!loading) {
        RefreshLinkControls();
        if (released) {
            // This must follow the change of down_. With A down and B clicked, B is already down
            // when A.SetDown(false) looks for another down button, so A may go up even though
            // AllowAllUp is off. In the reverse order A would refuse and both would end up down.
            released->SetDown(false);
        }
    }
}

void TuxBarButton::SetDropDownMenu(TuxBarPopupMenu* value)
{
    if (value == dropDownMenu_) {
        return;
    }
    // Checked before anything changes, so the exception leaves the previous menu attached.
    if (value && uxBarLinksReachItem(value->ItemLinks(), this)) {
        throw rtl::Exception("You cannot create recursive menus");
    }
    // The free notification moves with the pointer: the old menu stops reporting to this button
    // and the new one starts, which lets Notification clear the pointer when the menu is
    // destroyed.
    if (dropDownMenu_) {
        dropDownMenu_->RemoveFreeNotification(this);
    }
    dropDownMenu_ = value;
    if (value) {
        value->FreeNotification(this);
    }
}

void TuxBarButton::SetLowered(bool value)
{
    if (lowered_ != value) {
        lowered_ = value;
        if (!HasState(classes::csLoading)) {
            ApplyStateChange(bckAll);
        }
    }
}

bool TuxBarButton::IsDownStored() const
{
    // When an action link supplies the checked state, Down is left out of the stored properties.
    return !ActionLink() || !ActionLink()->IsCheckedLinked();
}

void TuxBarButton::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TuxBarItem::Notification(component, operation);
    // The menu is being destroyed, so the pointer is dropped directly; SetDropDownMenu would still
    // call into the menu.
    if (operation == classes::TOperation::Remove && component == dropDownMenu_) {
        dropDownMenu_ = nullptr;
    }
}

}  // namespace bars

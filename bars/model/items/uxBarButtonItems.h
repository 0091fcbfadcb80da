#pragma once
// Buttons: the commands of toolbars and menus. A button may be checkable (pressed down and released), act
// as one of a group of radio buttons, and drop down a popup menu from an arrow part.

#include "bars/model/items/uxBarItem.h"

namespace bars {

class TuxBarPopupMenu;
class TuxBarItemControl;

enum TuxBarButtonStyle { bsDefault, bsChecked, bsDropDown, bsCheckedDropDown };
const classes::TTypeInfo& ButtonStyleType();

class TuxBarButton : public TuxBarItem {
public:
    explicit TuxBarButton(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    int ImageKind() const override;
    bool SupportsPaintStyle() const override { return true; }
    TuxBarItemLinks* OwnedItemLinks() const override;
    bool CanSelect(TuxBarItemLink* link) const override;
    void PaintStyleChanged() override;
    std::string DefaultCaption() const override { return "New Button"; }
    // A checkable button toggles before it is clicked.
    void DirectClick() override;
    // Opens the drop-down menu below (or beside) the control; built with the menus.
    virtual void DropDown(TuxBarItemControl* control, int x, int y, bool byMouse);

    bool IsCheckable() const { return (internalStyle_ & 1) != 0; }
    bool IsDropDown() const { return (internalStyle_ & 2) != 0; }

    bool AllowAllUp() const { return allowAllUp_; }
    // Copied into every button of the manager in the same group.
    void SetAllowAllUp(bool value);
    TuxBarButtonStyle ButtonStyle() const { return TuxBarButtonStyle(internalStyle_); }
    void SetButtonStyle(TuxBarButtonStyle value);
    bool CloseSubMenuOnClick() const { return closeSubMenuOnClick_; }
    void SetCloseSubMenuOnClick(bool value) { closeSubMenuOnClick_ = value; }
    bool DropDownEnabled() const { return dropDownEnabled_; }
    void SetDropDownEnabled(bool value);
    int GroupIndex() const { return groupIndex_; }
    // Kept only for a checkable button.
    void SetGroupIndex(int value);
    bool Down() const { return down_; }
    // In a group: going down releases the group's down button; going up is refused while it is the
    // group's only down button and AllowAllUp is off.
    void SetDown(bool value);
    TuxBarPopupMenu* DropDownMenu() const { return dropDownMenu_; }
    // Raises "You cannot create recursive menus" for a menu whose links reach this button.
    void SetDropDownMenu(TuxBarPopupMenu* value);
    bool Lowered() const { return lowered_; }
    void SetLowered(bool value);

    bool IsDownStored() const;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    // The first other button of the manager in the group that is down.
    TuxBarButton* DownButtonOfGroup() const;

    bool allowAllUp_ = false;
    bool closeSubMenuOnClick_ = true;
    bool down_ = false;
    bool dropDownEnabled_ = true;
    TuxBarPopupMenu* dropDownMenu_ = nullptr;
    int groupIndex_ = 0;
    std::uint8_t internalStyle_ = 0;
    bool lowered_ = false;
};

}  // namespace bars

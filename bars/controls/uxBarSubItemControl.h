#pragma once
// The control of a sub-item: a menu title on the main menu bar, an entry with an arrow in a menu. Its
// drop-down is the menu window of the sub-item's links.

#include "bars/controls/uxBarButtonControl.h"

namespace bars {

class TuxBarSubItemControl : public TuxBarButtonLikeControl {
public:
    using TuxBarButtonLikeControl::TuxBarButtonLikeControl;
    ~TuxBarSubItemControl() override;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    virtual TCustomuxBarControl* CreateSubMenuControl();
    // Where the menu opens, in screen coordinates, and the size of what it opens beside.
    virtual void CalcSubMenuPosition(win::POINT& point, int& ownerWidth, int& ownerHeight);
    virtual bool CanOpenSubMenu() { return true; }
    void PrepareSubMenu();
    void ShowSubMenu();
    bool IsShownPressed();
    // The sub-item is to open its menu once selected.
    virtual void SetDropDownRequested(bool value) { dropDownRequested_ = value; }
    bool DropDownRequested() const { return dropDownRequested_; }
    // While an item is dragged in customising mode: the sub-item's menu takes it.
    virtual bool AcceptsDraggedItem();

    bool IsClickable() override { return false; }
    void Activate(bool immediately) override;
    void Deactivate(bool immediately) override;
    void Press(bool byMouse, win::WORD key) override;
    bool WantsKey(win::WORD key) override;
    TuxBarItemViewLevels GetPossibleViewLevels() override;
    ItemContentParts GetDefaultContentParts() override;
    void CalcDrawParams(bool full) override;
    int CalcTextWidth() override;
    int GetTextIndent() override;
    bool ClosesMenusOnClick() override { return false; }
    bool HasDropDown() override { return true; }
    bool ExpandsOnDblClick() override { return true; }
    bool HandlesDblClickExpand() override;
    bool IsDroppedDown() override;
    bool CanDropDownNow() override;
    void ShowDropDown(bool byMouse) override;
    TCustomuxBarControl* GetDropDownBarControl() override;
    bool KeepsNormalTextColor() override;
    bool IsDrawnDown() override;
    TclAccessibilityHelperClass GetAccessibilityHelperClass() override;
    void CloseDropDown(bool hasDropDownBar) override;
    void OpenDropDown(bool byMouse) override;
    bool IsInMainMenu();

private:
    bool dropDownRequested_ = false;
};

}  // namespace bars

#pragma once
// The clickable item controls that may own a drop-down: the button-like base of buttons, large buttons
// and sub-items (uxBarSubItemControl.h), and the button. In menus a drop-down opens and closes after a short
// rest of the mouse, through two delay timers the whole process shares.

#include "bars/controls/uxBarItemControl.h"
#include "bars/model/items/uxBarItem.h"

namespace bars {

class TuxBarButton;
class TuxBarPopupMenu;

class TuxBarButtonLikeControl : public TuxBarItemControl {
public:
    using TuxBarItemControl::TuxBarItemControl;
    ~TuxBarButtonLikeControl() override;

    TuxBarButtonLikeControlDrawParams& ButtonParams() const
    {
        return static_cast<TuxBarButtonLikeControlDrawParams&>(DrawParams());
    }
    // Held while a mouse press on the control runs.
    virtual void SetPressedByMouse(bool value) { pressedByMouse_ = value; }
    // Selected by the mouse, the next drop-down it shows unfolds; the keyboard's opens at once.
    void SetSelectedByMouse(bool value) override;

    void CalcDrawParams(bool full) override;
    bool CanBeInButtonGroup() override { return true; }
    void Activate(bool immediately) override;
    void Deactivate(bool immediately) override;
    void Draw(const win::RECT& rect, ItemPaintKind paintKind) override;
    bool WantsKey(win::WORD key) override;
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    // A second press on the open drop-down closes it by ending the bar's menu mode.
    void ActiveBarMouseDown(bool alreadySelected, bool& handled) override;

    virtual int GetArrowWidth();
    virtual bool CanDropDownNow();
    virtual void ShowDropDown(bool byMouse);
    virtual TCustomuxBarControl* GetDropDownBarControl() { return nullptr; }
    virtual bool KeepsNormalTextColor();
    virtual bool IsDrawnDown();
    virtual void CloseDropDown(bool hasDropDownBar);
    virtual void OpenDropDown(bool byMouse) = 0;
    TclAccessibilityHelperClass GetAccessibilityHelperClass() override;

    // The open delay (True) or the close delay of this control begins.
    void StartDelayTimer(bool open);
    // Stops the delay timers that belong to this control.
    void StopDelayTimers();
    // Stops the open delay whichever control it is for: a drag that ended opens no menu after it.
    static void CancelOpenDelay();

protected:
    std::unique_ptr<TuxBarItemControlDrawParams> CreateDrawParams() override;
    bool InSubMenu();
    bool OnToolbar();
    // The left button is down over the enabled control's main part while its bar tracks the mouse.
    bool IsPressedByMouseNow();
    // Whether the drop-down shown now unfolds; asked once, for the next drop-down only.
    bool TakeAnimateSubMenu();

private:
    bool pressedByMouse_ = false;
    bool animateSubMenu_ = false;
};

class TuxBarButtonControl : public TuxBarButtonLikeControl {
public:
    using TuxBarButtonLikeControl::TuxBarButtonLikeControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarButton* Button() const;
    bool DroppedDown() const { return droppedDown_; }

    bool IsDroppedDown() override;
    void CalcDrawParams(bool full) override;
    void CalcParts() override;
    // A press on the main part of the open drop-down button selects it afresh.
    void ActiveBarMouseDown(bool alreadySelected, bool& handled) override;
    bool CapturesMouseOnPress() override;
    void Press(bool byMouse, win::WORD key) override;
    void Click(bool byMouse) override;
    void CloseDropDown(bool hasDropDownBar) override;
    void OpenDropDown(bool byMouse) override;
    bool IsHighlighted() override;
    void ShowDropDown(bool byMouse) override;
    TCustomuxBarControl* GetDropDownBarControl() override;
    bool KeepsNormalTextColor() override;
    bool IsDrawnDown() override;
    // Highlighted and held down by the mouse on its main part, or clicked while not checkable.
    bool IsShownPressed();
    int CalcHeight() override;
    int CalcWidth() override;
    int CalcNormalHeight() override;
    ItemContentParts GetDefaultContentParts() override;
    ItemContentParts GetContentParts() override;
    virtual TuxBarPaintStyle GetEffectivePaintStyle();
    virtual void AdjustPaintStyle(TuxBarPaintStyle& paintStyle);
    int GetPartCount() override;
    bool ClosesMenusOnClick() override;
    bool HasDropDown() override;
    TclAccessibilityHelperClass GetAccessibilityHelperClass() override;
    bool UnclicksAfterAction() override;
    void PaintStyleChanged() override;

private:
    bool droppedDown_ = false;
};

// Drops the popup menu of a button item down below the control (beside it in menus); the menu opened ties
// itself to the control, and one opened by the keys selects its first link.
void uxBarDropDownButtonMenu(TuxBarPopupMenu* menu, TuxBarItemControl* control, int x, int y, bool byMouse);

// The delay before a drop-down in a menu opens under a resting mouse, or closes after it left.
constexpr unsigned uxBarMenuDelayTime = 400;

}  // namespace bars

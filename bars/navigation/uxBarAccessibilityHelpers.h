#pragma once
// The helper of each kind of bar element: dock controls, toolbars and their marks, caption-button areas
// and buttons, sub-menus and item controls. They report child counts, bounds and the invisible state bit
// and declare no accessibility features: every other query answers as unsupported.

#include "bars/model/keyboard/uxBarAccessibility.h"

namespace bars {

class TCustomuxBarControl;
class TuxBarCaptionButton;
class TuxBarCaptionButtons;
class TuxBarControl;
class TuxBarItemControl;
class TuxBarItemLink;
class TuxBarSubMenuControl;
class TuxDockControl;

// What the helpers of the bar elements have in common: an element is its own default object, without
// text or a default key tip unless its kind gives it one.
class TuxBarElementAccessibilityHelper : public TuxBarAccessibilityHelper {
public:
    using TuxBarAccessibilityHelper::TuxBarAccessibilityHelper;

    IuxBarAccessibilityHelper* DefaultObject() override { return this; }
    std::string GetAccessibleText() override { return {}; }
    std::string GetDefaultKeyTip() override { return {}; }
};

class TuxDockControlAccessibilityHelper : public TuxBarElementAccessibilityHelper {
public:
    using TuxBarElementAccessibilityHelper::TuxBarElementAccessibilityHelper;
    TuxDockControl* DockControl() const;

    TuxBarManager* OwnerManager() override;
    // The bar controls of the rows, row by row and column by column.
    TuxBarAccessibilityHelper* GetChildAt(int index) override;
    int ChildCount() override;
    win::HWND OwnerWindow() override;
    win::RECT ScreenBoundsOf(int child) override;
    std::uint32_t StateOf(int child) override;
};

// Any bar control: its children are the item controls of its view info.
class TCustomuxBarControlAccessibilityHelper : public TuxBarElementAccessibilityHelper {
public:
    using TuxBarElementAccessibilityHelper::TuxBarElementAccessibilityHelper;

    // The helper whose bar control runs the labels of elements this one does not show: its own.
    virtual TCustomuxBarControlAccessibilityHelper* GetCounterpartHelper() { return this; }
    virtual TCustomuxBarControl* GetBarControl() const;
    // Where an item's label sits: the centre of its bounds.
    virtual void GetItemKeyTipPosition(TuxBarItemControl* itemControl, win::POINT& basePoint,
                                       TuxBarKeyTipAlign& horizontalAlign, TuxBarKeyTipAlign& verticalAlign);
    // The nearest selectable item in the direction inside this bar control, without wrapping; false when none.
    virtual bool GetNeighbourHelper(TuxBarItemControl* itemControl, TuxBarNavigationDirection direction,
                                    IuxBarAccessibilityHelper*& helper);
    virtual bool HidesChildren() { return false; }
    // The item helpers' selection leaves the bar: a focused bar control leaves its keyboard mode, any other
    // only loses its selected control.
    virtual void UnselectBar();

    TuxBarManager* OwnerManager() override;
    bool AllowsChildNavigation(win::WORD key) override;
    TuxBarAccessibilityHelper* GetChildAt(int index) override;
    int ChildCount() override;
    win::HWND OwnerWindow() override;
    win::RECT ScreenBoundsOf(int child) override;
    std::uint32_t StateOf(int child) override;

protected:
    int ItemControlCount() const;
};

// A toolbar or the main menu bar: its items, then its caption-button area.
class TuxBarControlAccessibilityHelper : public TCustomuxBarControlAccessibilityHelper {
public:
    using TCustomuxBarControlAccessibilityHelper::TCustomuxBarControlAccessibilityHelper;
    TuxBarControl* Toolbar() const;

    // A caption button's label stands below the button's bottom edge.
    virtual void GetCaptionButtonKeyTipPosition(TuxBarCaptionButton* button, int& y, TuxBarKeyTipAlign& verticalAlign);
    // Along the bar the links follow one another, wrapping; across it the search stays in the bar.
    bool GetNeighbourHelper(TuxBarItemControl* itemControl, TuxBarNavigationDirection direction,
                            IuxBarAccessibilityHelper*& helper) override;
    // A bar the keyboard stands on shows its selected control: the arrows step on from that control.
    IuxBarAccessibilityHelper* NeighbourInDirection(TuxBarNavigationDirection direction) override;

    TuxBarManager* OwnerManager() override;
    TclAccessibilityHelper* ParentHelper() override;
    TuxBarAccessibilityHelper* GetChildAt(int index) override;
    int ChildCount() override;
    bool ProcessKey(win::WORD& key) override;
    void MakeSelected(bool setFocus) override;
    void LeaveSelection(IuxBarAccessibilityHelper* successor) override;
};

class TuxBarSubMenuControlAccessibilityHelper : public TCustomuxBarControlAccessibilityHelper {
public:
    using TCustomuxBarControlAccessibilityHelper::TCustomuxBarControlAccessibilityHelper;
    TuxBarSubMenuControl* SubMenu() const;

    virtual TuxBarItemLink* GetNextSelectableLink(TuxBarItemLink* link, bool forward);
    virtual void NavigateHorizontally(bool toLeft);
    virtual void NavigateVertically(bool up, bool setFocus);

    void GetItemKeyTipPosition(TuxBarItemControl* itemControl, win::POINT& basePoint,
                               TuxBarKeyTipAlign& horizontalAlign, TuxBarKeyTipAlign& verticalAlign) override;
    void UnselectBar() override;
    TuxBarManager* OwnerManager() override;
    TuxBarAccessibilityHelper* GetNavigationParent() override;
    bool IsKeyTipContainer() override { return true; }
    void LeaveKeyTipContainer() override;
    // Every key counts as handled.
    bool ProcessKey(win::WORD& key) override;

private:
    // The selected link becomes the helper's element, the old one leaving for it.
    void Select(TuxBarAccessibilityHelper* helper, bool setFocus);
};

// The mark of a toolbar (its owner is the toolbar).
class TuxBarControlMarkAccessibilityHelper : public TuxBarElementAccessibilityHelper {
public:
    using TuxBarElementAccessibilityHelper::TuxBarElementAccessibilityHelper;
    TuxBarControl* Toolbar() const;

    TuxBarManager* OwnerManager() override;
    TclAccessibilityHelper* ParentHelper() override;
    win::HWND OwnerWindow() override;
    win::RECT ScreenBoundsOf(int child) override;
    std::uint32_t StateOf(int child) override;
    bool IsSelectableElement() override { return IsShown(); }
    bool ProcessKey(win::WORD& key) override;
    bool AcceptsKey(win::WORD key) override;
    void MakeSelected(bool setFocus) override;
    void LeaveSelection(IuxBarAccessibilityHelper* successor) override;
};

class TuxBarCaptionButtonsAccessibilityHelper : public TuxBarElementAccessibilityHelper {
public:
    using TuxBarElementAccessibilityHelper::TuxBarElementAccessibilityHelper;
    TuxBarCaptionButtons* Buttons() const;
    // The helper of the bar's control; null while the bar has none.
    TCustomuxBarControlAccessibilityHelper* BarControlHelper() const;

    TuxBarManager* OwnerManager() override;
    TclAccessibilityHelper* ParentHelper() override { return BarControlHelper(); }
    // The buttons in reverse order: child 0 is the last button.
    TuxBarAccessibilityHelper* GetChildAt(int index) override;
    int ChildCount() override;
    win::HWND OwnerWindow() override;
    win::RECT ScreenBoundsOf(int child) override;
    std::uint32_t StateOf(int child) override;
    void LeaveSelection(IuxBarAccessibilityHelper* successor) override;
};

class TuxBarCaptionButtonAccessibilityHelper : public TuxBarElementAccessibilityHelper {
public:
    using TuxBarElementAccessibilityHelper::TuxBarElementAccessibilityHelper;
    TuxBarCaptionButton* Button() const;

    TuxBarManager* OwnerManager() override;
    TclAccessibilityHelper* ParentHelper() override;
    win::HWND OwnerWindow() override;
    win::RECT ScreenBoundsOf(int child) override;
    std::uint32_t StateOf(int child) override;
    bool IsSelectableElement() override { return IsShown(); }
    bool ProcessKey(win::WORD& key) override;
    bool AcceptsKey(win::WORD key) override;
    void MakeSelected(bool setFocus) override;
    void LeaveSelection(IuxBarAccessibilityHelper* successor) override;
    std::string GetAccessibleText() override;
    std::string GetDefaultKeyTip() override { return "Y"; }
    TuxBarKeyTipInfo GetKeyTipInfo() override;
    void ExecuteKeyTip() override;

private:
    void UpdateButtonStates();
    void Click();
};

class TuxBarItemControlAccessibilityHelper : public TuxBarElementAccessibilityHelper {
public:
    using TuxBarElementAccessibilityHelper::TuxBarElementAccessibilityHelper;
    TuxBarItemControl* ItemControl() const;
    TCustomuxBarControlAccessibilityHelper* ParentBarHelper() const;

    // Whether a label of the element while it is not shown runs through the counterpart bar control.
    virtual bool NeedsCounterpart() { return false; }

    TuxBarManager* OwnerManager() override;
    TclAccessibilityHelper* ParentHelper() override { return ParentBarHelper(); }
    IuxBarAccessibilityHelper* NeighbourInDirection(TuxBarNavigationDirection direction) override;
    win::HWND OwnerWindow() override;
    win::RECT ScreenBoundsOf(int child) override;
    std::uint32_t StateOf(int child) override;
    bool IsSelectableElement() override;
    bool ProcessKey(win::WORD& key) override;
    void MakeSelected(bool setFocus) override;
    void LeaveSelection(IuxBarAccessibilityHelper* successor) override;
    std::string GetAccessibleText() override;
    // Ctrl plus a letter gives the letter, else the caption's accelerator, else "Y".
    std::string GetDefaultKeyTip() override;
    TuxBarKeyTipInfo GetKeyTipInfo() override;

private:
    // The label of a hidden element: the element at the same place in the counterpart bar control runs it.
    void ExecuteThroughCounterpart();
};

class TuxBarButtonLikeControlAccessibilityHelper : public TuxBarItemControlAccessibilityHelper {
public:
    using TuxBarItemControlAccessibilityHelper::TuxBarItemControlAccessibilityHelper;

    // Navigation stops and the control is clicked, without the item's unclicking after its action.
    virtual void ClickControl();
    virtual bool HasDropDown() { return false; }
    // True when the drop-down opened.
    virtual bool OpenDropDown() { return false; }

    bool NeedsCounterpart() override { return HasDropDown(); }
    void ExecuteKeyTip() override;
};

class TuxBarButtonControlAccessibilityHelper : public TuxBarButtonLikeControlAccessibilityHelper {
public:
    using TuxBarButtonLikeControlAccessibilityHelper::TuxBarButtonLikeControlAccessibilityHelper;
    bool HasDropDown() override;
    bool OpenDropDown() override;
};

class TuxBarSubItemControlAccessibilityHelper : public TuxBarButtonLikeControlAccessibilityHelper {
public:
    using TuxBarButtonLikeControlAccessibilityHelper::TuxBarButtonLikeControlAccessibilityHelper;
    bool HasDropDown() override { return true; }
    bool OpenDropDown() override;
};

// An in-place sub-item's header in a menu opens nothing of its own: it expands there.
class TuxBarInPlaceSubItemControlAccessibilityHelper : public TuxBarSubItemControlAccessibilityHelper {
public:
    using TuxBarSubItemControlAccessibilityHelper::TuxBarSubItemControlAccessibilityHelper;
    bool OpenDropDown() override;
};

class TuxBarWinControlAccessibilityHelper : public TuxBarItemControlAccessibilityHelper {
public:
    using TuxBarItemControlAccessibilityHelper::TuxBarItemControlAccessibilityHelper;
    bool NeedsCounterpart() override { return true; }
    void ExecuteKeyTip() override;
};

}  // namespace bars

#pragma once
// The extra pane of an application menu: a dock inside the menu window holding a hidden bar of the
// manager, whose control lays the pane's entries out as menu rows and leaves every question of menu mode
// (activation, closing, selection keys, painter) to the application menu it sits in.

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarToolbarControl.h"

namespace bars {

class TuxBarApplicationMenuControl;

class TuxBarExtraPaneDockControl : public TuxBarDockControl {
public:
    explicit TuxBarExtraPaneDockControl(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The menu the dock sits in; null before it is placed there.
    TuxBarApplicationMenuControl* ApplicationMenu() const;

    const classes::TClassInfo& GetBarControlClass() const override;
    // The menu places and sizes the dock over its pane.
    void AdjustSize() override {}
    TclAccessibilityHelperClass GetAccessibilityHelperClass() override;
};

class TuxBarExtraPaneControl : public TuxBarControl {
public:
    explicit TuxBarExtraPaneControl(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The menu whose dock holds the control; null outside one.
    TuxBarApplicationMenuControl* ApplicationMenu() const;

    // Questions of menu mode go to the menu.
    bool IsInActiveChain() override;
    bool OpensContextPopup(bool onDown) override;
    TuxBarItemLink* FindSelectableLink(char key, gui::TShiftState shift, bool& notUnique,
                                       TuxBarItemLink* startLink) override;
    TuxBarControlKind ControlKind() override;
    TuxBarPainter* GetPainter() override;
    void ClickItemControl(TuxBarItemControl* itemControl, bool notUnique) override;
    void ShowContextPopup() override;
    void CloseByEscape() override;
    void DoClose() override;

    // The entries stand as menu rows filling the dock.
    void RecalculateLayout() override;
    void CalcItemsRect() override;
    ItemPaintKind GetItemPaintKind() override { return ipkMenu; }
    win::SIZE CalcSizeForDockingStyle(TuxBarDockingStyle style) override;
    void CalcSizeForWidth(TuxBarDockingStyle style, int width, win::SIZE& size) override;
    void DoCreateItemControls() override;
    void FillBackground(win::HDC dc, const win::RECT& rect, bool useClientOffset, gui::TColor backColor,
                        win::HBRUSH brush) override;
    void FillClientBackground() override;
    void DrawSeparator(const win::RECT& rect, TuxBarSeparatorLine line) override;
    void DrawFrame(win::HDC) override {}
    void RequestDeferredRebuild() override {}
    bool CanMove() override { return false; }
    TclAccessibilityHelperClass GetAccessibilityHelperClass() override;

protected:
    void WndProc(win::TMessage& message) override;

private:
    bool creatingItemControls_ = false;
};

}  // namespace bars

#pragma once
// The menu window: the pop-up that shows a vertical list of item links (a main-menu title's menu, a
// sub-item's menu, a button's drop-down, a popup menu). It places itself beside its opener inside the
// monitor's work area, scrolls when it is taller than that, shows a personalised menu collapsed to its
// recent links until the user expands it, and may be dragged off by its caption as a floating toolbar.
// The window, placement, layout, painting and closing are in uxBarSubMenu.cpp; how it answers the mouse,
// the keys and its timers in uxBarSubMenuInput.cpp.

#include "bars/controls/uxBarControl.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"

#include <cstdint>

namespace bars {

class TuxBarAnimationThread;
class TuxBarButtonControl;
class TuxBarCustomPopupMenu;
class TuxBarSubItemControl;

// The menus' shared switches and the steps of the two scroll buttons.
constexpr int uxBarLightBrushIncrease = 20;
constexpr int uxBarScrollSteps[2] = {-1, 1};

// Timers of a menu window.
constexpr win::UINT_PTR uxBarScrollTimerId = 1;
constexpr win::UINT_PTR uxBarExpandTimerId = 2;
constexpr win::UINT_PTR uxBarDelayedExpandTimerId = 3;
constexpr unsigned uxBarExpandDelay = 4000;

// Menu window states beyond the bar control's: inside DestroyWnd, and hidden for good.
constexpr TuxBarControlStates bcsDestroyingWindow = 0x04;

class TuxBarSubMenuControl : public TCustomuxBarControl {
public:
    explicit TuxBarSubMenuControl(classes::TComponent* owner);
    ~TuxBarSubMenuControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Shows the menu prepared by its opener: position, owner size, parent bar and animation set.
    void Show();
    // Stops a running opening animation (the window stands at its final bounds afterwards) and frees
    // the animation thread, running or ended.
    void StopAnimation();
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int value);
    // Expands a collapsed personalised menu to all its links.
    void ExpandMenu();
    void GetSideBarRect(win::RECT& rect);
    // The side bar's width, asked of the component that owns the links.
    int SideBarWidth();
    void CalcMenuSize(win::SIZE& size);
    // Places the window beside its opener inside the work area of the anchor's monitor.
    void PlaceMenu(win::SIZE size, bool& flippedX, bool& flippedY);
    bool CanScrollUp() const { return topIndex_ > 0; }
    bool CanScrollDown();
    int VisibleCount();
    int FirstVisibleIndex();
    int LastVisibleIndex();
    // A detachable menu can be dragged off as its sub-item's bar.
    bool IsDetachable();
    void GetDetachCaptionRect(win::RECT& rect);
    // The detach caption is hot: the mouse rests on it, ready to drag the bar off.
    bool DetachCaptionSelected() const { return detachCaptionSelected_; }
    void SetDetachCaptionSelected(bool value);
    // The modal drag of a detachable menu's caption (uxBarSubMenuDetach.cpp).
    void DetachDragLoop();
    // Closes this menu alone, remembering that Escape did it.
    void EscapeClose();
    bool AnimationRunning() const { return animationThread_ != nullptr; }
    TuxBarAnimationThread* AnimationThread() const { return animationThread_; }

    // What the opener sets before Show.
    int OwnerWidth() const { return ownerWidth_; }
    int OwnerHeight() const { return ownerHeight_; }
    void SetOwnerSize(int width, int height)
    {
        ownerWidth_ = width;
        ownerHeight_ = height;
    }
    bool ShowAnimation() const { return showAnimation_; }
    void SetShowAnimation(bool value) { showAnimation_ = value; }
    // 0 leftwards or upwards, 1 rightwards or downwards.
    std::uint8_t HorizontalDirection() const { return horizontalDirection_; }
    void SetHorizontalDirection(std::uint8_t value) { horizontalDirection_ = value; }
    std::uint8_t VerticalDirection() const { return verticalDirection_; }
    void SetVerticalDirection(std::uint8_t value) { verticalDirection_ = value; }
    TuxBarButtonControl* DropDownButton() const { return dropDownButton_; }
    void SetDropDownButton(TuxBarButtonControl* value) { dropDownButton_ = value; }
    TuxBarSubItemControl* SubItemControl() const { return subItemControl_; }
    void SetSubItemControl(TuxBarSubItemControl* value) { subItemControl_ = value; }
    // The control that opened the menu: its drop-down button, else its sub-item control.
    TuxBarItemControl* GetOpenerControl() const;
    win::HWND ParentWindowHandle() const { return parentWindow_; }
    void SetParentWindowHandle(win::HWND value) { parentWindow_ = value; }
    TuxBarMenuAnimations MenuAnimation() const { return menuAnimation_; }
    win::HBRUSH LightBrush() const { return lightBrush_; }
    // Virtual so that a test can stand for a palette display, the only kind on which a menu has one.
    virtual win::HPALETTE LightPalette() const { return lightPalette_; }
    win::POINT ShownPosition() const { return {shownLeft_, shownTop_}; }
    win::UINT_PTR ScrollTimer() const { return scrollTimer_; }
    win::UINT_PTR ExpandTimer() const { return expandTimer_; }
    bool Expanding() const { return expanding_; }
    classes::TNotifyEvent OnCloseUpHandler;
    classes::TNotifyEvent OnPopupHandler;

    // Operations the menus add.
    virtual void DrawFrame(win::HDC dc, const win::RECT& rect);
    virtual bool QueryResize(win::SIZE& size);
    virtual bool AcceptsRightButton();
    virtual void CalcContentSize(win::SIZE& size);
    virtual bool LimitsWidthToWorkArea() { return false; }
    virtual bool SelectsFirstItemOnKeyboardOpen() { return true; }
    virtual unsigned ScrollInterval();
    virtual void GetContentSize(win::SIZE& size) { CalcContentSize(size); }
    virtual void AnimateShow();
    virtual void PaintContent();
    virtual void FillMenuBackground(controls::TclCanvas* canvas, const win::RECT& rect, win::HBRUSH brush,
                                    gui::TColor color);
    virtual void GetBorderMargins(bool withCaption, win::RECT& margins);
    virtual void ApplyClientIndents(win::RECT& indents);

    // What the painters ask.
    virtual int DetachCaptionSize();
    virtual int GlyphColumnWidth();
    virtual int BandOffset();
    // Set while a non-recent item fills its background through the menu, which then takes the non-recent
    // look.
    bool DrawsNonRecent() const { return drawsNonRecent_; }
    void SetDrawsNonRecent(bool value) { drawsNonRecent_ = value; }
    // The popup menu whose links the menu shows; null for other menus.
    virtual TuxBarCustomPopupMenu* OwnerPopupMenu() const;

    // The bar control's operations as a menu has them.
    void AdjustPopupPoint(win::POINT& point, int height) override;
    void RecalculateLayout() override;
    void FindLinkAtPoint(win::POINT point, TuxBarItemLink*& link, bool& vertical, bool& before,
                         bool& onSeparator) override;
    void MeasureMetrics() override;
    void CalcItemsRect() override;
    bool CanActivate() override { return true; }
    bool AllowsCustomizing() override;
    // No drop while the menu scrolls: the point, on a scroll button, starts the scrolling.
    bool AllowsDrop(win::POINT point) override;
    bool ShowsPartialItem(const win::RECT& rect) override;
    bool IsInactive() override { return (ControlKind() & 0x04) != 0; }
    bool IsUpdateLocked() override;
    bool ReportsFlatItems() override { return false; }
    void ReserveTopScrollButtonSpace() override;
    void ReserveBottomScrollButtonSpace() override;
    void HandleMouseLeave() override;
    void HandleItemMouseMove(gui::TShiftState shift, win::POINT point, TuxBarItemControl* itemControl) override;
    // Container items show their generated links in place, outside customizing.
    void DoCreateItemControls() override;
    void DoClose() override;
    void PaintItemControl(TuxBarItemControl* itemControl, controls::TclCanvas* canvas, const win::RECT& rect) override;
    void Rebuild(bool recreate) override;
    void SetActive(bool value) override;
    void PaintItemControls() override;
    gui::TBitmap* GetBackgroundBitmap() override;
    int SeparatorSize() override;
    TuxBarControlKind ControlKind() override;
    int ItemTextSize(TuxBarItemControl* itemControl) override;
    gui::TFont* GetEditFont() override;
    bool IsCustomizing() override;
    bool IsMainMenu() override { return false; }
    bool IsShadowVisible() override;
    bool IsStatusBar() override { return false; }
    int BeginGroupSpace(TuxBarItemLink* link) override;
    void GetItemBounds(TuxBarItemControl* itemControl, int flag, win::RECT& rect) override;
    ItemPaintKind GetItemPaintKind() override { return ipkMenu; }
    classes::TPersistent* GetDesignObject() override;
    void ShowContextPopup() override;
    // The control the menu was opened for.
    bool AcceptsAsOwnWindow(win::HWND wnd) override;
    int ChildSubMenuTopShift() override;
    int TextLineHeight() override;
    bool IsMarkPopup() override { return true; }
    TclAccessibilityHelperClass GetAccessibilityHelperClass() override;
    bool ArrangesVertically() override { return true; }
    bool IsMarkVisible() override;
    void GetMarkRect(win::RECT& rect) override;
    void SetMarkState(std::uint8_t state) override;
    void UpdateFont() override;
    void ClickItemControl(TuxBarItemControl* itemControl, bool notUnique) override;
    void DoSetSelectedControl(TuxBarItemControl* itemControl) override;
    void InvalidateItemControl(TuxBarItemControl* itemControl) override;
    void FillBackground(win::HDC dc, const win::RECT& rect, bool useClientOffset, gui::TColor backColor,
                        win::HBRUSH brush) override;
    bool IsInternalPopup() override;
    bool UseBufferedBackground() override;
    void DrawNonClient(win::HDC dc) override;
    void HideWindow() override;
    bool IsPopupKind() override { return true; }

    // Input (uxBarSubMenuInput.cpp).
    // Scrolls until the control shows, for a selection made by the keyboard.
    virtual void MakeControlVisible(TuxBarItemControl* itemControl);
    // A control with its own window pressed by the mouse shows whole before it opens.
    void BringSelectedControlIntoView() override { MakeControlVisible(GetSelectedControl()); }

protected:
    void CreateParams(gui::TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void DestroyWindowHandle() override;
    void Paint() override;
    void WndProc(win::TMessage& message) override;
    // The links showing now are the recent ones or follow them.
    void MarkRecentRuns();
    void ApplyShownLimit();
    // The animation thread made its last call to the GUI thread; the menu frees it.
    void AnimationEnded();

    win::UINT_PTR scrollTimer_ = 0;
    win::UINT_PTR expandTimer_ = 0;

private:
    void DrawItemControlBuffered(TuxBarItemControl* itemControl, const win::RECT& area);
    void CreateLightBrush();
    void FreeLightBrush();
    void StartAnimation(bool flippedX, bool flippedY);
    void PlaceStep(win::SIZE size, bool& flippedX, bool& flippedY);
    void DrawScrollButtonsAndMark();
    void FillBelowLastControl();
    void DrawDesignSideBar(const win::RECT& rect);
    // Input helpers (uxBarSubMenuInput.cpp).
    void HandleInputMessage(win::TMessage& message);
    void HandleKeyDownMessage(win::TMessage& message);
    void HandleLeftButtonDown(win::TMessage& message);
    void HandleTimer(win::TMessage& message);
    void ScrollTick();
    void StopScrolling();
    bool CursorInActiveScrollButton(win::POINT clientPoint, int& direction);
    void StartExpandTimer(int kind, unsigned interval);
    void ExpandTimerFired(win::UINT_PTR id);
    void RedrawScrollButtonsAndMark();
    bool InDetachCaption(win::POINT screen);
    void DrawDetachCaption(win::HDC dc);

    TuxBarAnimationThread* animationThread_ = nullptr;
    // Past its last call to the GUI thread, not freed yet.
    TuxBarAnimationThread* endedAnimationThread_ = nullptr;
    bool expanding_ = false;
    bool detachCaptionSelected_ = false;
    bool hiding_ = false;
    win::HBRUSH lightBrush_ = nullptr;
    win::HPALETTE lightPalette_ = nullptr;
    bool sizeLock_ = false;
    TuxBarMenuAnimations menuAnimation_ = maNone;
    int shownLeft_ = 0;
    int shownTop_ = 0;
    int ownerWidth_ = 0;
    int ownerHeight_ = 0;
    bool showAnimation_ = false;
    int topIndex_ = 0;
    std::uint8_t horizontalDirection_ = 1;
    std::uint8_t verticalDirection_ = 1;
    TuxBarButtonControl* dropDownButton_ = nullptr;
    TuxBarSubItemControl* subItemControl_ = nullptr;
    win::HWND parentWindow_ = nullptr;
    bool drawsNonRecent_ = false;

    friend class TuxBarAnimationThread;
    friend void uxBarSubMenuTimerProc(win::HWND, win::UINT, win::UINT_PTR, win::DWORD);
};

// Places a popup menu's new window as the placement asks and shows it; a menu that fails to show closes.
void uxBarShowPopupMenu(TuxBarSubMenuControl* menu, const TuxBarMenuPlacement& placement);

}  // namespace bars

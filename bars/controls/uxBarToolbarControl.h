#pragma once
// The toolbar window: the window of one bar (a toolbar, the main menu bar or a status bar), docked in a
// dock control or floating in its own popup window. It answers how large it is in each docking style,
// wraps its item controls into rows, hides what does not fit behind the mark and paints rows, group
// separators, the main menu bar's MDI child buttons and its frame. Sizes, layout and painting are in
// uxBarToolbarControl.cpp; the window side (creation, moving, docking, the messages) in
// uxBarToolbarWindow.cpp, its frame and floating caption in uxBarToolbarFrame.cpp, menu mode and the
// mouse in uxBarToolbarInput.cpp, the mark in uxBarToolbarMark.cpp and a toolbar shown as a popup in
// uxBarToolbarPopup.cpp.

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarToolbarMark.h"

#include "controls/clClasses.h"
#include "controls/clObjectLinkHolder.h"
#include "platform/wintypes/GdiTypes.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace bars {

class TuxBarControl;
class TuxDockCol;
enum TuxBarSeparatorLine : std::uint8_t;

// What the bars ask of customisation: the quick popup at a toolbar's mark, the manager's popup of
// toolbars and the popup of a link. Customisation installs it; without one the mark drops nothing and a right click
// opens nothing.
class IuxBarToolbarServices {
public:
    // Shows the quick popup for the toolbar at the mark's screen rectangle and answers it (null when none
    // opened).
    virtual TuxBarControl* ShowQuickCustomization(TuxBarControl* toolbar, const win::RECT& markScreenRect) = 0;
    // The popup of the manager's toolbars, drawn with the caller's painter.
    virtual void ShowToolbarsPopup(TuxBarManager* manager, TuxBarPainter* painter) = 0;
    // The popup of a link right-clicked while customising.
    virtual void ShowLinkCustomizingPopup(TCustomuxBarControl* barControl, TuxBarItemLink* link) = 0;
    // The links of a menu listing the manager's toolbars, one checked entry per toolbar the user may show
    // or hide, made anew; without customisation the menu lists nothing.
    virtual void FillToolbarsList(TuxBarManager*, TuxBarItemLinks*) {}
    // A bar control selected one of its item controls.
    virtual void SelectionMoved(TCustomuxBarControl*) {}

protected:
    ~IuxBarToolbarServices() = default;
};
IuxBarToolbarServices* uxBarToolbarServices();
void uxBarSetToolbarServices(IuxBarToolbarServices* services);

// The active MDI child of the manager's form (null when none) and whether it is maximised.
win::HWND uxBarActiveMDIChild(TuxBarManager* manager, win::BOOL& maximized);

// The toolbar's display list: its item controls in link order and a separator strip before every group.
class TuxBarControlViewInfo : public TCustomuxBarControlViewInfo {
public:
    explicit TuxBarControlViewInfo(TuxBarControl* barControl);

    void Recompute() override;
    // Virtual operations the toolbar's display list adds, in slot order.
    virtual void AddGroupSeparator(TuxBarItemLink* link);
    virtual bool HasGroupSeparators() { return true; }
    virtual void CalcSeparatorRect(TuxBarItemLink* link, const win::RECT& itemRect);
    virtual bool StopsAfter(TuxBarItemControl*) { return false; }

private:
    TuxBarControl* toolbar_;
};

class TuxBarControl : public TCustomuxBarControl {
public:
    // owner must be a TuxBarManager; the bar is given by SetBar before the window is made.
    explicit TuxBarControl(classes::TComponent* owner);
    ~TuxBarControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Virtual operations the toolbar adds, in slot order.
    virtual bool CanHideFirstItem() { return false; }
    virtual bool CanMove();
    virtual bool IsWindowShown();
    virtual void ClickCaptionButton(int index);
    virtual std::string GetMarkHintText();
    // Floating, or the bar's MultiLine: the items wrap into rows.
    virtual bool IsFloatingOrMultiLine();
    virtual gui::TCustomForm* GetOwnerForm();
    virtual bool AllowsQuickCustomizing();
    // Adds one link per showable link that did not fit (the mark's popup offers them).
    virtual void FillHiddenLinks(TuxBarItemLinks* links);
    virtual int MinWidthFor(TuxBarDockingStyle style);
    virtual int MinHeightFor(TuxBarDockingStyle style);
    // The grip area in client coordinates; empty when floating or without a border.
    virtual void GetBorderRect(win::RECT& rect);
    // The size at a length along the rows; every link counts while it is asked.
    virtual void CalcSizeForWidth(TuxBarDockingStyle style, int width, win::SIZE& size);
    virtual void GetMinimumSize(win::SIZE& size) { size = {0, 0}; }
    virtual bool HasCaption() { return true; }
    // A floating toolbar whose bar may be closed shows a close button in its caption.
    virtual bool ShowsCloseButton();
    // The main menu bar while the active MDI child is maximised and has a system menu.
    virtual bool ShowSystemMenu();
    virtual void AfterResize(int) {}
    virtual void UpdateCaption();
    virtual void DrawSeparator(const win::RECT& rect, TuxBarSeparatorLine line);
    virtual void DrawFrame(win::HDC dc);
    virtual void PaintClient();
    virtual void FillClientBackground();
    virtual std::string GetCaption();
    virtual gui::TFont* GetBarFont();
    // While a quick popup that blocks is open, the other bar controls take no input.
    virtual bool BlocksOtherBars() { return true; }
    virtual bool IsNotInPopupWindow();
    virtual void ResetParentMark();
    virtual void Popup(const win::RECT& ownerRect) { PopupAt(ownerRect, 1); }
    // Whether a popup opens beside the rectangle it hangs from rather than below it: beside a vertical
    // parent.
    virtual bool OpensBesideOwner();

    // The bar shown; given once after the control is made.
    virtual TuxBar* Bar() { return bar_; }
    virtual void SetBar(TuxBar* bar);
    // Whether the user may close the control's bar from it.
    virtual bool AllowsHide() { return true; }

    // Overrides of the bar control.
    void MeasureMetrics() override;
    void RecalculateLayout() override;
    void LayoutItems() override;
    bool ExtendsLastItem(TuxBarItemControl* itemControl) override;
    bool AllowsCustomizing() override;
    bool IsUpdateLocked() override;
    void Rebuild(bool recreate) override;
    void RequestDeferredRebuild() override;
    void GetItemRect(TuxBarItemControl* itemControl, win::RECT& rect) override;
    win::HRGN CreateItemRegion(TuxBarItemControl* itemControl) override;
    void FindLinkAtPoint(win::POINT point, TuxBarItemLink*& link, bool& vertical, bool& before,
                         bool& onSeparator) override;
    // Hot while keyboard navigation stands on the mark.
    std::uint8_t GetMarkState() override;
    bool IsMarkVisible() override;
    void GetMarkRect(win::RECT& rect) override;
    // The mark on the screen: where the quick popup hangs from.
    void GetMarkScreenRect(win::RECT& rect);
    void SetMarkState(std::uint8_t state) override;
    win::HBRUSH DefaultBarBrush() override;
    win::HDC GetWindowDC(win::WPARAM wParam) override;
    void ReleaseWindowDC(win::HDC dc) override;
    bool HasNonClientArea() override;
    void FillBackground(win::HDC dc, const win::RECT& rect, bool useClientOffset, gui::TColor backColor,
                        win::HBRUSH brush) override;
    bool HasBackgroundBitmap() override;
    bool UseBufferedBackground() override;
    void GetClientOffset(win::POINT& point) override;
    void DrawNonClient(win::HDC dc) override;
    void InvalidateItemControl(TuxBarItemControl* itemControl) override;
    gui::TFont* GetEditFont() override;
    int SeparatorSize() override;
    gui::TBitmap* GetBackgroundBitmap() override;
    bool IsMainMenu() override;
    bool IsStatusBar() override;
    classes::TPersistent* GetDesignObject() override;
    bool IsVerticalLayout() override;
    bool RotatesText() override;
    bool IsPopupKind() override { return false; }
    void SetDockingStyle(TuxBarDockingStyle style) override;
    void UpdateFont() override;
    void ApplyAlphaBlend() override;
    bool IsInternalPopup() override { return IsMarkPopup(); }
    bool IsMarkPopup() override { return ownBar_ != nullptr; }
    TclAccessibilityHelperClass GetAccessibilityHelperClass() override;
    // The helper of the toolbar's mark, made on first request.
    IuxBarAccessibilityHelper* MarkAccessibilityHelper();
    void HideWindow() override;
    void HandleWindowPosChanged(const win::WINDOWPOS& windowPos) override;

    // Menu mode and input (uxBarToolbarInput.cpp).
    void SelectItemControl(TuxBarItemControl* itemControl) override;
    void ClearSelection() override;
    void SetActive(bool value) override;
    void HandleMouseDown(gui::TMouseButton button, gui::TShiftState shift, win::POINT point,
                         TuxBarItemControl* itemControl, bool inClient) override;
    void HandleItemMouseMove(gui::TShiftState shift, win::POINT point, TuxBarItemControl* itemControl) override;
    void HandleMouseLeave() override;
    void CustomizingItemClick(TuxBarItemControl* itemControl, gui::TMouseButton button,
                              gui::TShiftState shift) override;
    // A press on a sizing border of the design-selected item sizes it until the release.
    void BeginCustomizingDrag(win::POINT point, bool allowSizing) override;
    void SetSelectedControl(TuxBarItemControl* itemControl) override;
    // A press on an item: the toolbar enters menu mode with it, or the item handles a press in menu mode;
    // an item without a window of its own leaves the toolbar downed.
    void ActivateItemControl(TuxBarItemControl* itemControl) override;
    void ShowContextPopup() override;
    void DoClose() override;
    bool IsInputBlocked(bool checkLastPos) override;

    // Sizes (the outer size for a docking style; the others in client pixels).
    virtual win::SIZE CalcSizeForDockingStyle(TuxBarDockingStyle style);
    int FullWidthFor(TuxBarDockingStyle style);
    int FullHeightFor(TuxBarDockingStyle style);
    void CalcSizeForHeight(TuxBarDockingStyle style, int height, win::SIZE& size);
    // Rows of a wrapping bar at a length along the rows; size comes in with the minimum sizes.
    void CalcWrappedRows(TuxBarDockingStyle style, int length, win::SIZE& size);
    // The shown links wrap into rows at the length without the display list being recomputed.
    void WrapRows(TuxBarDockingStyle style, int length, win::SIZE& size);

    // The main menu bar's MDI child buttons: 0 minimise, 1 restore, 2 close.
    bool HasMDIButtons();
    int MDIButtonsWidth();
    int MDIButtonsHeight();
    void GetMDIButtonRect(int index, win::RECT& rect);
    // Mask: the MF_ state bits that count as disabled.
    bool IsMDIButtonEnabled(int index, win::UINT mask);
    // Mask: bit n paints button n.
    void PaintMDIButtons(int mask, bool exclude);

    // The floating caption's close button and the status bar's size grip, in window coordinates.
    void GetCloseButtonRect(win::RECT& rect);
    void GetSizeGripRect(win::RECT& rect);

    // While the docking lock is held the dock places the control at its bar's stored row and offsets,
    // and moves are not written back into the bar.
    bool IsDockingLocked() const { return dockingLock_ > 0; }
    virtual void BeginDockingLock() { ++dockingLock_; }
    virtual void EndDockingLock() { --dockingLock_; }
    virtual TuxDockCol* FindDockCol();
    // The column the control stands in, as the column tells it when it is made and freed.
    void SetDockCol(TuxDockCol* col) { dockCol_ = col; }
    TuxDockCol* DockCol() const { return dockCol_; }
    // The dock's layout result; applied only when it differs from the current bounds.
    void SetDockedBounds(const win::RECT& bounds) { dockedBounds_ = bounds; }
    void ApplyDockedBounds();
    int MinimumLength() const { return minimumLength_; }
    void SetMinimumLength(int value) { minimumLength_ = value; }
    int FullLength() const { return fullLength_; }
    void SetFullLength(int value) { fullLength_ = value; }
    // At least one item does not fit: the mark shows and offers it.
    bool ItemsHidden() const { return itemsHidden_; }
    void SetItemsHidden(bool value) { itemsHidden_ = value; }
    // Set while a dock lays out the row the control stands in: the dock asks its size at several lengths
    // and recomputes its view info itself once the control has its bounds, so an answer leaves it alone.
    void SetSizedByDock(bool value) { sizedByDock_ = value; }
    // The thickness of the row a link was placed in by the last layout; 0 when it was not placed.
    int RowThicknessOf(const TuxBarItemLink* link) const;
    // Whether the last layout placed the link first in its row.
    bool BeginsRow(const TuxBarItemLink* link) const;

    // The window side (uxBarToolbarWindow.cpp).
    virtual void ChangeDockingStyle(TuxBarDockingStyle style, TuxDockControl* dockControl);
    // Between SetMoving(true) and SetMoving(false) the control keeps a docked and a floating window.
    void SetMoving(bool value);
    bool IsMoving() const { return moving_; }
    // Where the cursor sits inside the control for a docking style while it is dragged.
    void GetDragOffset(TuxBarDockingStyle style, win::POINT& point);
    // Writes the control's place back into its bar; nothing while hidden, moving or destroying.
    virtual void StorePosition();
    virtual bool IsStoringPosition() const { return storingPosition_; }
    void PopupAt(const win::RECT& ownerRect, int direction);
    void HandleMarkClick(win::POINT point);
    bool IsCursorInMark();
    void InvalidateMark();
    void SetCloseButtonState(std::uint8_t state);
    virtual void RefreshLayout();
    virtual void RefreshFont();
    // The quick popup opened at the mark; null once it closed and went.
    TuxBarControl* QuickPopup() const { return mark_.QuickPopup(); }
    // The remembered non-client hit code of the last WM_NCHITTEST.
    int HitCode() const { return hitCode_; }
    // The MDI button pressed (-1 none) and the one under the mouse (-1 none).
    static int PressedMDIButton();
    static int HotMDIButton();

    // A floating toolbar is never narrower.
    static constexpr int MinFloatingWidth = 51;

protected:
    // Makes the control a popup opened from another bar control for that control's bar (the quick
    // popup): it shows the links of a hidden bar of its own, made here inside the manager's bars update
    // lock and freed with the control.
    void TakeInternalBar(TCustomuxBarControl* parentControl, TuxBar* bar);
    void RememberHitCode(int code) { hitCode_ = code; }
    void CreateParams(gui::TCreateParams& params) override;
    // While moving, the window kept for the current style is adopted instead of making one.
    void CreateHandle() override;
    void CreateWnd() override;
    void WndProc(win::TMessage& message) override;
    void Paint() override;

private:
    // At run time a link the toolbar cannot show leaves the control its item hosts hidden.
    void HideHostedControlsNotShown();
    // Layout helpers.
    void EnsureMetrics();
    // One pass of the row layout.
    void PlaceItems();
    TuxBarItemControl* EnsureControl(TuxBarItemLink* link);
    int MinExtentFor(TuxBarDockingStyle style, bool vertical);
    int FullExtentFor(TuxBarDockingStyle style, bool vertical);
    void FitLinksAlongRow(int length, win::SIZE& size, bool vertical);
    void FitLinksWithin(int length, int mark, win::SIZE& size, bool vertical);
    void CentreRow(int firstIndex, int lastIndex, int thickness, bool vertical);
    int MDIButtonsCrossOffset();
    // The link of the point's row that ends nearest before the point along the row; null when none does.
    TuxBarItemLink* LinkBeforeInRow(win::POINT point);
    // Window helpers.
    void HandleNCHitTest(win::TMessage& message);
    void HandleNCCalcSize(win::TMessage& message);
    void HandleSizing(win::TMessage& message);
    void HandleWindowPosChanging(win::TMessage& message);
    void HandleNCLButtonDown(win::TMessage& message);
    void HandleMDIButtonUp();
    // WM_CANCELMODE: a press on an MDI button ends without a click.
    void CancelMDIButtonPress();
    void HandleMDIButtonMove(win::POINT point);
    void RunCaptionButtonLoop(int index);
    void StartDrag();
    void ToggleDocking();
    void HandleWindowDestroy(win::TMessage& message);
    void HandleFontChanged(win::TMessage& message);
    void HandleSetCursor(win::TMessage& message);
    void EndItemSizing(bool apply);
    void ShowWithoutActivation();
    // The caption given to a window made or adopted, its frame drawn active.
    void ShowCaptionActive();
    // While moving: where the window of the current parent is kept (docked under a dock, else floating).
    win::HWND& KeptWindow() { return Parent() ? dockedWindow_ : floatingWindow_; }
    // While moving: the inner windows of windowed item controls go into the window in use, without their
    // subclassing, which they get back when the moving ends.
    void SettleItemWindows();
    void ResubclassItemWindows();
    // Around moving the item controls stay, inner windows and all; they are made anew only when the style
    // now shows links through other control classes than before (rotated text).
    void RebuildKeepingItemControls(bool rotatedBefore);
    // The kept window that is not in use is destroyed; neither is kept any longer.
    void DestroyUnusedWindow();

    TuxBar* bar_ = nullptr;
    win::HWND previousFocus_ = nullptr;
    std::uint8_t closeButtonState_ = 0;
    win::HWND dockedWindow_ = nullptr;
    win::HWND floatingWindow_ = nullptr;
    std::unique_ptr<gui::TBitmap> nonClientBuffer_;
    bool sizingItem_ = false;
    bool sizeGripVisible_ = false;
    int hitCode_ = 0;
    int dockingLock_ = 0;
    int mdiButtonWidth_ = 0;
    int mdiButtonHeight_ = 0;
    int minimumLength_ = 0;
    int fullLength_ = 0;
    bool moving_ = false;
    bool movingChanging_ = false;
    TuxBar* ownBar_ = nullptr;
    // The bar made for a mark's popup; its form may free it first, when the form goes with the popup open.
    controls::TclObjectLinkHolder internalBar_;
    TuxBarAccessibilityHelperHolder markAccessibilityHelper_;
    bool storingPosition_ = false;
    TuxDockCol* dockCol_ = nullptr;
    win::HRGN nonClientRegion_ = nullptr;
    // The bar that had the focus before this one took it, given back when this one lets go.
    controls::TclObjectLinkHolder previousFocusedBar_;
    bool itemsHidden_ = false;
    bool sizedByDock_ = false;
    TuxBarToolbarMark mark_{*this};
    win::RECT dockedBounds_{};
    // Where the window was grabbed for dragging (x, width, y, height of the window then).
    int grabX_ = 0;
    int grabWidth_ = 0;
    int grabY_ = 0;
    int grabHeight_ = 0;
    // Per placed link: the thickness of its row and whether it begins the row.
    struct RowPlace {
        int thickness = 0;
        bool beginsRow = false;
    };
    std::unordered_map<const TuxBarItemLink*, RowPlace> rowPlaces_;
};

// The toolbar at the top of the bar control's chain of parent bars; null when the top is a menu.
TuxBarControl* uxBarTopParentToolbar(TCustomuxBarControl* barControl);
// Moves the control to its bar's place (docked in its row, or floating) and shows it when it may show.
void uxBarShowToolbarInPlace(TuxBarControl* control, TuxBar* bar);
// The control floats at the point, sized for floating.
void uxBarPlaceFloatingToolbar(TuxBarControl* control, int left, int top);

}  // namespace bars

#pragma once
// The window of every bar that shows item links: toolbars, the main menu bar, menus and popups. It holds
// one item control per shown link in its display list, lays them out, paints them in display order (each
// clipped to itself, then cut out so that nothing painted later covers it) and paints the rest through
// its painter. Input, selection and menu mode are in uxBarControlInput.cpp.
//
// Owned by its bar manager. Operations that run item code (clicks, closing) may free the control: they
// hold a weak object link and stop once it names nothing.

#include "bars/controls/uxBarItemControl.h"
#include "bars/model/keyboard/uxBarAccessibility.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/clClasses.h"
#include "controls/clObjectLinkHolder.h"
#include "controls/graphics/clCanvas.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/CustomControl.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Messages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editors {
class TclCustomPopupWindow;
}

namespace bars {

class TCustomuxBarContainerItem;
class TuxBarCustomHintViewInfo;
class TuxBarFadingHelper;
class TuxBarScreenTip;
class TuxBarShadow;
class TuxDockControl;

// Re-entrance and mode bits of a bar control.
using TuxBarControlStates = std::uint8_t;
constexpr TuxBarControlStates bcsCreatingItemControls = 0x01;
constexpr TuxBarControlStates bcsDestroyingItemControls = 0x02;
constexpr TuxBarControlStates bcsClosing = 0x08;
constexpr TuxBarControlStates bcsDrawingItemControl = 0x10;
constexpr TuxBarControlStates bcsRebuilding = 0x20;
constexpr TuxBarControlStates bcsRefreshingFont = 0x40;

// Behaviour flags of a kind of bar control (ControlKind).
using TuxBarControlKind = std::uint16_t;
constexpr TuxBarControlKind bckSelectionMoves = 0x02;
constexpr TuxBarControlKind bckActivatesWhenFocused = 0x20;
constexpr TuxBarControlKind bckKeyboardNavigated = 0x40;
constexpr TuxBarControlKind bckDefaultNonClient = 0x80;
constexpr TuxBarControlKind bckContextPopupOnRelease = 0x100;
// A press on the dropped-down button of the bar in menu mode ends menu mode before the button is
// selected again.
constexpr TuxBarControlKind bckDeactivatesOnDroppedPress = 0x200;

enum TuxBarViewState : std::uint8_t { bvsNormal = 0, bvsHot = 1 };

// Asks a bar control to rebuild (posted or sent).
constexpr win::UINT UXBAR_INVALIDATEALL = 0x8065;
// Asks an edit item's window to repaint itself once it took its colours.
constexpr win::UINT UXBAR_REPAINTEDIT = 0x8081;

// Which way a separator's line runs (uxBarPainter.h).
enum TuxBarSeparatorLine : std::uint8_t;

// A separator strip of the display list and the way its line runs: level between rows, upright between
// the items of a row.
struct TuxBarSeparatorRecord {
    TuxBarItemControl* ItemControl = nullptr;
    win::RECT Bounds{};
    TuxBarSeparatorLine Kind{};
};

// The display list of a bar control: its item controls' entries in display order and its separators.
class TCustomuxBarControlViewInfo : public classes::TObject {
public:
    explicit TCustomuxBarControlViewInfo(TCustomuxBarControl* barControl) : barControl_(barControl) {}

    virtual void ResetItemInfos();
    // The base display list is filled by the bar kinds; here it is only emptied.
    virtual void Recompute() { ResetItemInfos(); }

    int IndexOfItemControl(const TuxBarItemControl* itemControl) const;
    bool FindSeparatorOf(const TuxBarItemControl* itemControl, int& index) const;
    bool ContainsItemControl(const TuxBarItemControl* itemControl) const { return IndexOfItemControl(itemControl) >= 0; }
    void AppendItemControl(TuxBarItemControlViewInfo* viewInfo) { itemInfos_.push_back(viewInfo); }
    void AppendSeparator(const win::RECT& rect, TuxBarSeparatorLine kind, TuxBarItemControl* itemControl);
    void DropItemControl(TuxBarItemControlViewInfo* viewInfo);
    int ItemControlViewInfoCount() const { return int(itemInfos_.size()); }
    TuxBarItemControlViewInfo* ItemControlViewInfoAt(int index) const { return itemInfos_.at(std::size_t(index)); }
    int SeparatorCount() const { return int(separators_.size()); }
    const TuxBarSeparatorRecord& SeparatorAt(int index) const { return separators_.at(std::size_t(index)); }
    TCustomuxBarControl* BarControl() const { return barControl_; }

private:
    std::vector<TuxBarItemControlViewInfo*> itemInfos_;
    std::vector<TuxBarSeparatorRecord> separators_;
    TCustomuxBarControl* barControl_;
};

class TCustomuxBarControl : public gui::TCustomControl {
public:
    // owner must be a TuxBarManager.
    explicit TCustomuxBarControl(classes::TComponent* owner);
    ~TCustomuxBarControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Placement of menus opened from this control.
    virtual void AdjustPopupPoint(win::POINT& point, int height);
    virtual void TrackMouseMove(gui::TShiftState shift, int x, int y);
    // True when the control takes the mouse wheel itself; otherwise the keyboard hook swallows it while the
    // control is active.
    virtual bool TakesMouseWheel() { return false; }
    // What would fade its item controls between looks; no bar control fades them.
    virtual TuxBarFadingHelper* FadingHelper() const { return nullptr; }
    virtual void HandleWindowPosChanged(const win::WINDOWPOS& windowPos);
    // True to dictate the screen rectangle of a menu opened from this control.
    virtual bool DictatesSubMenuBounds(win::RECT&) { return false; }
    virtual void RecalculateLayout() { CalcItemsRect(); }
    // Whether a link dragged in customising mode may be dropped at the client point.
    virtual bool AllowsDrop(win::POINT) { return true; }
    // The drop target under a point while an item is dragged in customising mode.
    virtual void FindLinkAtPoint(win::POINT point, TuxBarItemLink*& link, bool& vertical, bool& before,
                                 bool& onSeparator);
    virtual void MeasureMetrics();
    virtual void CalcItemsRect();
    virtual void CalcVisibleItemsRect(int firstIndex, int& bottom);
    virtual void LayoutItems() {}
    virtual void LayoutItemControls(ItemPaintKind paintKind, int firstIndex);
    virtual void RecomputeViewInfo()
    {
        viewInfo_->Recompute();
        ++viewInfoRecomputes_;
    }
    // Counts the recomputes, so that a caller sees whether a step it took (a new size) recomputed the view info.
    unsigned ViewInfoRecomputes() const { return viewInfoRecomputes_; }
    virtual void CreateItemControls();
    virtual void DestroyItemControls();
    virtual void RequestDeferredRebuild() {}
    virtual bool CanActivate();
    virtual bool ExtendsLastItem(TuxBarItemControl*) { return false; }
    virtual bool CanDrawItemControl(TuxBarItemControl* itemControl);
    virtual bool AllowsCustomizing();
    virtual bool CanCloseFor(TuxBarManager* manager, win::HWND wnd);
    // Its manager is customised in the open customising window.
    bool IsCustomizedInWindow();
    // False: a link that does not fit the visible items rect is not placed.
    virtual bool ShowsPartialItem(const win::RECT&) { return false; }
    virtual bool IsInActiveChain();
    virtual bool OpensContextPopup(bool onDown);
    virtual bool IsInactive() { return !active_; }
    virtual bool IsUpdateLocked();
    virtual bool ReportsFlatItems();
    // Before and after LayoutItemControls places the controls: a menu that scrolls keeps the scroll buttons'
    // space free at the top and at the bottom of the visible items rectangle.
    virtual void ReserveTopScrollButtonSpace() {}
    virtual void ReserveBottomScrollButtonSpace() {}
    virtual void BeginCustomizingDrag(win::POINT point, bool allowSizing);
    virtual void SelectItemControl(TuxBarItemControl* itemControl);
    virtual void ClearSelection();
    virtual void HandleMouseEnter(gui::TShiftState shift, win::POINT point, TuxBarItemControl* itemControl);
    virtual void HandleMouseDown(gui::TMouseButton button, gui::TShiftState shift, win::POINT point,
                                 TuxBarItemControl* itemControl, bool inClient);
    virtual void HandleMouseLeave();
    virtual void HandleItemMouseMove(gui::TShiftState shift, win::POINT point, TuxBarItemControl* itemControl);
    virtual void HandleMouseUp(gui::TMouseButton button, gui::TShiftState shift, win::POINT point,
                               TuxBarItemControl* itemControl, bool inClient);
    virtual void DoCreateItemControls();
    virtual void FireNotifyEvent();
    virtual void DoDestroyItemControls();
    virtual void DoClose();
    virtual void PaintItemControl(TuxBarItemControl* itemControl, controls::TclCanvas* canvas, const win::RECT& rect);
    virtual void Rebuild(bool recreate);
    virtual void SetActive(bool value);
    virtual void PaintItemControls();
    virtual TuxBarItemLink* FindAcceleratedLink(char key, gui::TShiftState shift, TuxBarItemLink* startLink);
    virtual TuxBarItemLink* FindSelectableLink(char key, gui::TShiftState shift, bool& notUnique,
                                               TuxBarItemLink* startLink);
    virtual void ActivateItemControl(TuxBarItemControl* itemControl);
    virtual gui::TBitmap* GetBackgroundBitmap() = 0;
    virtual int SeparatorSize() = 0;
    virtual TuxBarControlKind ControlKind();
    virtual int ItemTextSize(TuxBarItemControl* itemControl);
    virtual gui::TFont* GetEditFont();
    virtual void GetItemRect(TuxBarItemControl* itemControl, win::RECT& rect) { GetItemRectOf(itemControl, rect); }
    virtual bool IsCustomizing();
    virtual bool IsMainMenu() = 0;
    virtual bool IsShadowVisible();
    virtual bool IsStatusBar() = 0;
    virtual TuxBarItemViewLevel InitialViewLevel(TuxBarItemControl*) { return ivlDefault; }
    virtual int BeginGroupSpace(TuxBarItemLink* link);
    virtual void GetItemBounds(TuxBarItemControl* itemControl, int flag, win::RECT& rect);
    // A new region; the caller deletes it.
    virtual win::HRGN CreateItemRegion(TuxBarItemControl* itemControl);
    virtual std::uint8_t GetMarkState() { return markState_; }
    virtual int MarkSize();
    virtual int ScalingBaseTextSize();
    virtual gui::TWinControl* GetOwnerControl();
    // Its own painter, else its parent bar control's, else its dock's, else the manager's.
    virtual TuxBarPainter* GetPainter();
    virtual ItemPaintKind GetItemPaintKind() { return RotatesText() ? ipkVerticalToolbar : ipkToolbar; }
    virtual classes::TPersistent* GetDesignObject() { return nullptr; }
    virtual win::HBRUSH DefaultBarBrush();
    virtual win::HBRUSH DownButtonBrush();
    virtual win::HBRUSH DownSelectedButtonBrush();
    virtual win::HBRUSH SelectedButtonBrush();
    // Before a selected control with its own window is pressed: a control that scrolls brings it into view.
    virtual void BringSelectedControlIntoView() {}
    // A change of its bar's caption buttons; the bar controls of this system keep their frame as it is.
    virtual void CaptionButtonsChanged() {}
    virtual void SetItemLinks(TuxBarItemLinks* links) { itemLinks_ = links; }
    virtual win::HDC GetWindowDC(win::WPARAM wParam);
    virtual void ReleaseWindowDC(win::HDC dc);
    virtual int ChildSubMenuTopShift();
    virtual int GlyphAreaSize();
    virtual int TextLineHeight();
    virtual bool HasShadow();
    virtual void CloseByEscape();
    virtual bool IsChildOf(TCustomuxBarControl* control);
    virtual bool HasItemControl(TuxBarItemControl* itemControl);
    virtual bool TouchesOwnerBounds();
    virtual bool IsMarkPopup() { return false; }
    virtual bool ArrangesVertically() { return IsVerticalLayout(); }
    virtual bool IsWindowReallyEnabled();
    // After a selection by the keyboard.
    virtual void KeyboardSelectionMade() {}
    virtual bool IsMarkVisible() { return false; }
    virtual void GetMarkRect(win::RECT& rect) { rect = {}; }
    virtual void SetMarkState(std::uint8_t state) = 0;
    virtual bool IsInputBlocked(bool checkLastPos);
    virtual void DrawItemControl(controls::TclCanvas* canvas, TuxBarItemControl* itemControl);
    virtual void SetDockingStyle(TuxBarDockingStyle style);
    virtual void UpdateFont() = 0;
    virtual void ApplyAlphaBlend() {}
    virtual void CustomizingItemClick(TuxBarItemControl* itemControl, gui::TMouseButton button,
                                      gui::TShiftState shift);
    virtual void ClickItemControl(TuxBarItemControl* itemControl, bool notUnique);
    virtual void SetSelectedControl(TuxBarItemControl* itemControl);
    virtual void SelectByMouse(TuxBarItemControl* itemControl);
    virtual void DoSetSelectedControl(TuxBarItemControl* itemControl);
    virtual void InvalidateItemControl(TuxBarItemControl* itemControl) = 0;
    virtual void ViewStateChanged(TuxBarViewState) {}
    virtual void ShowContextPopup();
    // The link customizing popup of the item control; at design time also without one, for the bar's
    // own entries.
    void ShowLinkCustomizingPopup(TuxBarItemControl* itemControl);
    virtual bool HasNonClientArea() { return true; }
    virtual void FillBackground(win::HDC dc, const win::RECT& rect, bool useClientOffset, gui::TColor backColor,
                                win::HBRUSH brush) = 0;
    virtual void PaintWithClipRegion(win::HDC dc, win::HRGN region, bool useClientOffset, win::HBRUSH brush);
    virtual bool IsInternalPopup() { return false; }
    virtual bool HasBackgroundBitmap();
    virtual bool UseBufferedBackground();
    virtual void GetClientOffset(win::POINT& point) { point = {0, 0}; }
    virtual void DrawNonClient(win::HDC) {}
    virtual void FreeBackgroundBuffer();
    virtual bool UseDoubleBuffering();
    virtual void HideWindow() = 0;
    virtual void CloseControl();
    // True: an edit that this control colours is repainted once more through its buffered paint.
    virtual bool PaintsEditsBuffered() { return false; }
    virtual bool IsVerticalLayout() { return false; }
    virtual bool RotatesText() { return false; }
    // The kind of bar control the customising asks for: False for a toolbar, True for a menu or the quick
    // popup.
    virtual bool IsPopupKind() = 0;
    // The quick popup at a toolbar's mark: items that host controls of the form show there as plain entries.
    virtual bool IsQuickPopup() { return false; }
    virtual void InvalidateAll() { RebuildBar(true); }

    // Used by the other bar kinds, item controls and painters.
    TuxBarManager* GetBarManager() const;
    controls::TclCanvas* GetCanvas();
    TuxBarItemControl* GetSelectedControl() const;
    TuxBarItemControl* GetDesignSelectedControl() const;
    TuxBarItemControl* GetItemControlAtPos(win::POINT clientPoint);
    TuxBarItemControl* GetItemControlAtCursor();
    void GetItemRectOf(TuxBarItemControl* itemControl, win::RECT& rect) const;
    void GetItemScreenRect(TuxBarItemControl* itemControl, win::RECT& rect);
    void GetWindowRectOf(win::RECT& rect);
    void GetWindowRectLocal(win::RECT& rect);
    void ClientOriginInWindow(win::POINT& point);
    void GetClientRectInWindow(win::RECT& rect);
    void GetOwnerJointRect(bool inParent, win::RECT& rect);
    win::HBRUSH ManagerBarBrush();
    void SetChildBar(TCustomuxBarControl* control);
    void SetParentBar(TCustomuxBarControl* control);
    void SetDockControl(TuxDockControl* dockControl);
    void SetViewState(TuxBarViewState state);
    void RebuildBar(bool recreate);
    void RecreateItemControls();
    void RefreshHotTracking();
    void BeforeWindowDestroy();
    void RefreshCanvasFont();
    void UpdateDoubleClicks();
    void UpdateShadowBounds();
    void RepaintWithFrame();
    void NotifyFrameChanged();
    void RepaintBar();
    // A container item's generated links stand in its link's place while the item controls exist; its own
    // link steps aside meanwhile when the item asks (uxBarControlContainers.cpp).
    void ExpandContainerItems();
    void CollapseContainerItems();
    // The control's links without the generated ones, each link that stepped aside back in its place.
    std::vector<TuxBarItemLink*> DesignedLinks() const;
    // Whether the control shows item's generated links in place of one of its links, or a link of it.
    virtual bool ShowsContainerItem(const TuxBarItem* item) const;
    bool IsDestroying() const;
    bool IsVertical() const { return dockingStyle_ == dsLeft || dockingStyle_ == dsRight; }
    bool OwnsWindow(win::HWND wnd);
    // A window the control takes as its own without holding it (a menu's opener): a press there leaves
    // the open menus open.
    virtual bool AcceptsAsOwnWindow(win::HWND) { return false; }

    // Input and menu mode (uxBarControlInput.cpp).
    // The mouse left the window: called once by the manager's mouse tracking, and by a move that no
    // longer counts as over the window.
    virtual void MouseLeaveHandling();
    void SetActiveState(bool value);
    void DeactivateIfFocused();
    bool IsFocusedBar() const;
    static void ActivateWithItemControl(TuxBarItemControl* itemControl);
    // The helper that describes it to keyboard navigation, made on first request from its helper class.
    IuxBarAccessibilityHelper* IAccessibilityHelper();
    virtual TclAccessibilityHelperClass GetAccessibilityHelperClass();
    void FocusNextBar(bool forward);
    bool ForwardKeyToSelectedControl(win::WORD& key);
    // An arrow key as the bar's layout takes it: a vertical bar turns the arrows a quarter round.
    win::WORD ArrowForLayout(win::WORD key);
    void LinkMouseDown(TuxBarItemLink* link, win::POINT point, gui::TShiftState shift, gui::TMouseButton button);
    void TrackLinkAt(TuxBarItemLink* link, win::POINT point, gui::TShiftState shift);
    void LinkMouseUp(TuxBarItemLink* link, win::POINT point, gui::TShiftState shift, gui::TMouseButton button);
    bool ContainsPoint(win::POINT clientPoint) const;
    bool IsCursorOverWindow();
    // The cursor of a drag by this bar: crSizeAll while it lasts, crDefault after, shown at once.
    void SetDragCursor(bool dragging);
    void UpdateHint(bool activate, const std::string& text, classes::TObject* owner);
    // The look of a hint this bar is the object of, made by its painter.
    std::unique_ptr<TuxBarCustomHintViewInfo> CreateHintViewInfo(const std::string& text,
                                                                 const std::string& shortCutText,
                                                                 TuxBarScreenTip* screenTip);
    win::POINT CalcHintPosition(win::POINT cursorPos, win::SIZE hintSize);
    // What a customising click does to the design selection: 0 adds, 1 removes, 2 replaces.
    int SelectionOperationFor(gui::TMouseButton button, gui::TShiftState shift, bool itemSelected,
                              bool selectionComplex) const;

    // Fields read by the bar kinds, item controls and painters.
    TuxBarItemLinks* ItemLinks() const { return itemLinks_; }
    TCustomuxBarControlViewInfo& ViewInfo() const { return *viewInfo_; }
    TCustomuxBarControl* ParentBarControl() const { return parentBarControl_; }
    TCustomuxBarControl* ChildBarControl() const { return childBarControl_; }
    // The control that was active when this one became active: the activation chain.
    TCustomuxBarControl* PreviousActiveControl() const { return previousActiveControl_; }
    TuxDockControl* DockControl() const { return dockControl_; }
    TuxBarDockingStyle DockingStyle() const { return dockingStyle_; }
    TuxBarItemLink* SelectedLink() const { return selectedLink_; }
    // Remembers the link of these links that a customizing drag last placed, or went over and left selected:
    // the selection comes back to it when the item controls are made again. Any other selection forgets it.
    void SetDropLink(TuxBarItemLink* link);
    // A link that goes leaves no reference to it behind.
    void ForgetLink(const TuxBarItemLink* link)
    {
        if (trackedLink_ == link) {
            trackedLink_ = nullptr;
        }
        if (selectedLink_ == link) {
            selectedLink_ = nullptr;
        }
        if (dropLink_ == link) {
            dropLink_ = nullptr;
        }
    }
    void SetClickedControl(TuxBarItemControl* control) { clickedControl_ = control; }
    bool Active() const { return active_; }
    bool Downed() const { return downed_; }
    void SetDowned(bool value) { downed_ = value; }
    TuxBarControlStates State() const { return state_; }
    TuxBarViewState ViewState() const { return viewState_; }
    win::POINT LastMousePosition() const { return lastMousePosition_; }
    // The message the window is handling, as mouse handling sees it (a double click as a press).
    const win::TMessage& CurrentMessage() const { return currentMessage_; }
    win::HBRUSH BackgroundBrush() const { return backgroundBrush_; }
    int TextSize() const { return textSize_; }
    int EditTextSize() const { return editTextSize_; }
    int MenuArrowHeight() const { return menuArrowHeight_; }
    int MenuArrowWidth() const { return menuArrowWidth_; }
    int ComboArrowWidth() const { return comboArrowWidth_; }
    int IconAreaSize() const { return iconAreaSize_; }
    double Ratio() const { return ratio_; }
    const win::RECT& ItemsRect() const { return itemsRect_; }
    const win::RECT& VisibleItemsRect() const { return visibleItemsRect_; }
    void SetPainter(TuxBarPainter* painter) { painter_ = painter; }
    void SetOwnerBounds(const win::RECT& bounds) { ownerBounds_ = bounds; }
    void SetOwnerControl(gui::TWinControl* control) { ownerControl_ = control; }
    classes::TNotifyEvent OnNotify;

protected:
    void WndProc(win::TMessage& message) override;
    void CreateWnd() override;
    void DestroyWindowHandle() override;
    void Paint() override;
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    // A double click on an item that expands or belongs to the designer.
    virtual void ItemDblClick(TuxBarItemControl* itemControl);

    void SetState(TuxBarControlStates bits, bool on);
    // For the bar kinds that close by Escape, swallow a click or restart mouse tracking themselves.
    void SetClosedByEscape(bool value) { closedByEscape_ = value; }
    bool IgnoresMouseClick() const { return ignoreMouseClick_; }
    void SetIgnoreMouseClick(bool value) { ignoreMouseClick_ = value; }
    void ResetLastMousePosition() { lastMousePosition_ = {-1, -1}; }
    // The brush the next item control fills its background with.
    void SetBackgroundBrush(win::HBRUSH brush) { backgroundBrush_ = brush; }
    // The bitmap an item control is drawn into before it is copied to the window.
    gui::TBitmap* BackgroundBuffer() const { return backgroundBuffer_.get(); }
    // A bar kind with its own display list installs it from its constructor.
    void ReplaceViewInfo(std::unique_ptr<TCustomuxBarControlViewInfo> viewInfo) { viewInfo_ = std::move(viewInfo); }
    TuxBarControlStates state_ = 0;
    // The copy of the message being dispatched; mouse handling rewrites double clicks in it.
    win::TMessage currentMessage_{};
    win::RECT itemsRect_{};
    win::RECT visibleItemsRect_{};
    int markSize_ = 0;
    int menuArrowWidth_ = 0;
    std::uint8_t markState_ = 0;

private:
    void HandleNCPaint(win::TMessage& message);
    void HandleSetFocus(win::TMessage& message);
    void HandleEditColors(win::TMessage& message);
    bool GatesMouseMessage(win::UINT message);
    void HandleKeyDown(win::TMessage& message);
    bool StartsArmedDrag(win::POINT point);
    void OpenUnderDrag(TuxBarItemControl* itemControl);
    // The next link after startLink whose accelerator is key and whose item is enabled.
    TuxBarItemLink* NextEnabledAccelerated(char key, gui::TShiftState shift, TuxBarItemLink* startLink);
    void HandleLeftButtonUp(win::TMessage& message);
    void HandleCaptureChanged(win::TMessage& message);

    std::unique_ptr<controls::TclCanvas> canvas_;
    std::unique_ptr<controls::TclCanvas> temporaryCanvas_;
    std::unique_ptr<gui::TBitmap> backgroundBuffer_;
    win::HBRUSH backgroundBrush_ = nullptr;
    TCustomuxBarControl* childBarControl_ = nullptr;
    TuxBarItemControl* clickedControl_ = nullptr;
    bool closedByEscape_ = false;
    TuxDockControl* dockControl_ = nullptr;
    TuxBarDockingStyle dockingStyle_ = dsNone;
    bool dragDown_ = false;
    win::POINT dragPoint_{};
    bool ignoreMouseClick_ = false;
    bool active_ = false;
    bool downed_ = false;
    TuxBarItemLinks* itemLinks_ = nullptr;
    win::RECT ownerBounds_{};
    gui::TWinControl* ownerControl_ = nullptr;
    TCustomuxBarControl* parentBarControl_ = nullptr;
    TCustomuxBarControl* previousActiveControl_ = nullptr;
    TuxBarItemLink* trackedLink_ = nullptr;
    TuxBarItemLink* selectedLink_ = nullptr;
    TuxBarItemLink* dropLink_ = nullptr;
    std::unique_ptr<TuxBarShadow> shadow_;
    int textSize_ = 0;
    int editTextSize_ = 0;
    int menuArrowHeight_ = 0;
    int comboArrowWidth_ = 0;
    int iconAreaSize_ = 0;
    double ratio_ = 1.0;
    win::POINT lastMousePosition_{-1, -1};
    TuxBarPainter* painter_ = nullptr;
    std::unique_ptr<TCustomuxBarControlViewInfo> viewInfo_;
    unsigned viewInfoRecomputes_ = 0;
    TuxBarAccessibilityHelperHolder accessibilityHelper_;
    TuxBarViewState viewState_ = bvsNormal;
    win::HFONT rotatedFont_ = nullptr;
    // The link of an expanded container item, kept at the link's index; the item may go meanwhile.
    struct ExpandedLink {
        TuxBarItemLink* Link = nullptr;
        TCustomuxBarContainerItem* Container = nullptr;
        std::unique_ptr<controls::TclObjectLinkHolder> ContainerAlive;
        // The link is still the container's: neither went meanwhile.
        bool Stands() const;
    };
    std::vector<ExpandedLink> expandedLinks_;

    friend class TuxBarControlInput;
};

// The topmost bar control of the chain of parent bars; the climb stops at a bar control being destroyed.
TCustomuxBarControl* uxBarTopParentBar(TCustomuxBarControl* barControl);
// The editors' popup window the control lies in: the top window of the control's parent windows (with
// crossToParentBar, a bar control's chain climbs on from its parent bar control's window) when it is such
// a popup other than the control itself; null otherwise, and while the control is being destroyed.
editors::TclCustomPopupWindow* uxBarHostPopupWindow(gui::TWinControl* control, bool crossToParentBar);
// The bar control in menu mode at the head of the open chain; null when none.
TCustomuxBarControl* uxBarActiveBarControl();
// Closes the bar control in menu mode with the chain it opened, as a chosen entry does.
void uxBarCloseActiveBarControls();
void uxBarSetActiveBarControl(TCustomuxBarControl* control);
// What the thread hooks ask of the open menus (uxBarControlInput.cpp). The bar control in menu mode that
// takes the keys the hooks see: null when none is, or it is disabled, customised or edits in an item's own
// window.
TCustomuxBarControl* uxBarKeyboardTarget();
// A turn of the wheel is dropped while the menus are open, unless their selected control takes it.
bool uxBarDropsMouseWheel(TCustomuxBarControl* active);
// A button released over the open chain's selected control or one of its windows is the chain's.
bool uxBarMouseInActiveChain(const win::MOUSEHOOKSTRUCT& mouse);
// A press outside the open menus closes them from the top down until the press lies inside the rest;
// whether the press is spent (its window went or hid).
bool uxBarCloseMenusOutside(win::HWND wnd);
// The link's bar control takes the keyboard with the link's control selected; a unique accelerator clicks
// it, and a sub-item's opens its menu (its bar marked pressed down first) though opening closes no menus.
void uxBarRunAcceleratedLink(TuxBarItemLink* link, bool unique);
// The open menu chain shows every item of personalised menus.
bool uxBarMenusFullyShown();
void uxBarSetMenusFullyShown(bool value);
// The designer's frame of a selected bar or link: a double frame in the window text colour where the design
// controller wants the plain one, else a double focus rectangle.
void uxBarDrawDesignerSelection(win::HDC dc, const win::RECT& rect, IuxBarSelectableItem* item);
// The bar controls that exist.
void uxBarControlListAdd(TCustomuxBarControl* control);
void uxBarControlListRemove(TCustomuxBarControl* control);
bool uxBarControlExists(const TCustomuxBarControl* control);
// The controls showing a container item or its generated links rebuild.
void uxBarRebuildExpandingControls(const TuxBarItem* item);

}  // namespace bars

#pragma once
// The bar manager: the non-visual hub of a window's bars. It owns the items, groups, categories and bars,
// picks the painter, keeps the fonts, brushes, locks and hint timing, and is listed process-wide so the
// thread hooks can route keys and clicks to it. An item's click passes through it first (OnClickItem).
//
// Its bodies are kept by concern: uxBarManager.cpp (items, fonts, painter, locks, selection and the
// designer), uxBarManagerBars.cpp (bars, new toolbars, the docks' stored heights), uxBarManagerHints.cpp
// (the hint timing), uxBarOwnerWindow.cpp (the owner window's messages, activation and help),
// uxBarLayout.cpp (storing and restoring the layout), uxBarMDI.cpp (MDI merging and the system menu item)
// and uxBarShortCuts.cpp (shortcuts and accelerators across a form's managers).

#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/services/uxBarControlPtr.h"
#include "bars/model/items/uxBarGroup.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/toolbars/uxBarLayout.h"
#include "bars/model/drawing/uxBarPainterStyles.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/clClasses.h"
#include "controls/clObjectLinkHolder.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/windows/clWindows.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/rtl/Method.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/GdiTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace gui {
class TBitmap;
class TCustomForm;
class TCustomImageList;
class TFont;
class TWinControl;
}  // namespace gui
namespace controls {
class TuxThemeChangedNotificator;
}  // namespace controls
namespace win {
struct HELPINFO;
}
namespace rtl {
class TCustomIniFile;
class TMemIniFile;
}

namespace bars {

namespace detail {
class LayoutSections;
}
class TuxBarBackgrounds;
class TuxBarImageOptions;
class TuxBarManagerCategories;
class TuxBarPopupMenuLinks;
class TuxBarCustomPopupMenu;
class TuxBarItemControl;
class TuxDockControl;

enum TuxBarManagerStyle { bmsStandard, bmsEnhanced, bmsFlat, bmsXP, bmsOffice11, bmsUseLookAndFeel };
enum TuxBarMenuAnimations { maNone, maRandom, maUnfold, maSlide, maFade };

using TuxBarEvent = rtl::Method<void(TuxBarManager* sender, TuxBar* bar)>;
using TuxBarVisibleChangeEvent = rtl::Method<void(TuxBarManager* sender, TuxBar* bar)>;
using TuxBarItemLinkEvent = rtl::Method<void(TuxBarManager* sender, TuxBarItemLink* link)>;
using TuxBarMergeItemLinkEvent =
    rtl::Method<void(TuxBarManager* sender, TuxBarItemLinks* target, TuxBarItemLinks* source, TuxBarItemLink* sourceLink,
                     TuxBarItemMergeKind& mergeKind, int& mergeIndex)>;
using TuxBarCanDockingEvent =
    rtl::Method<void(TuxBar* sender, TuxBarDockingStyle style, TuxDockControl* dockControl, bool& canDocking)>;
// What changed about the MDI documents of the main form.
enum TuxBarMDIStateKind { mskChildActivated = 0, mskChildDeactivated = 1, mskMaximizedChanged = 2 };
struct TuxBarMDIStateChange {
    TuxBarMDIStateKind kind;
    win::HWND childWindow;
};

using TuxBarMergeEvent = rtl::Method<void(TuxBarManager* sender, TuxBarManager* childBarManager, bool addItems)>;
using TuxBarShowPopupEvent = rtl::Method<void(TuxBarManager* sender, TuxBarItemLinks* popupItemLinks)>;
using TuxBarClickItemEvent = rtl::Method<void(TuxBarManager* sender, TuxBarItem* clickedItem)>;

// The designer a manager forwards selection, deletion, item editing and unique names to. At run time
// only the customising window's selection serves it; without one every question answers "allowed".
class IuxBarDesigner : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0xB364658F, 0xB4CE, 0x46C3, {0x83, 0xD5, 0xD5, 0x37, 0xF3, 0x4B, 0x94, 0x82}};
    virtual bool MayDelete(classes::TComponent* component) = 0;
    // Adds the selected components to the list.
    virtual void ReadSelection(std::vector<classes::TPersistent*>& list) = 0;
    // 1 for a selected object.
    virtual int SelectionState(classes::TPersistent* object) = 0;
    virtual bool HasSelected(classes::TPersistent* object) = 0;
    virtual void ApplySelection(classes::TPersistent* object, int operation) = 0;
    virtual void ReplaceSelection(const std::vector<classes::TPersistent*>& list) = 0;
    virtual void OpenItemEditor(TuxBarItem* item) = 0;
    virtual std::string MakeUniqueName(const std::string& baseName) = 0;

protected:
    ~IuxBarDesigner() = default;
};

// A customising drag of a command or a link; each manager has one, from the maker the bars library's start
// installs. A press arms it with the item and link; the drag runs from Run's start to its end.
class IuxBarItemDrag {
public:
    virtual ~IuxBarItemDrag() = default;
    // The drag runs and the cursor stands over a target or is refused one: an armed drag is none.
    virtual bool IsDragging() const = 0;
    virtual TuxBarItem* DraggedItem() const = 0;
    virtual TuxBarItemLink* DraggedItemLink() const = 0;
    virtual void SetDraggedItem(TuxBarItem* item) = 0;
    virtual void SetDraggedItemLink(TuxBarItemLink* link) = 0;
    // Follows the mouse until the button is released (the drop), Escape is pressed or the capture is lost.
    virtual void Run(TuxBarItem* item, TuxBarItemLink* link) = 0;
    // A menu window about to go while the drag that started in its mouse message runs: the drag keeps it,
    // hidden, and destroys it when it ends, so that the message it runs in returns to a window that still
    // stands. False when no drag runs or it keeps one already.
    virtual bool KeepSourceWindow(win::HWND window) = 0;
};
using TuxBarItemDragMaker = std::unique_ptr<IuxBarItemDrag> (*)(TuxBarManager* manager);
// Managers made afterwards take their drag from the maker; null leaves them without one.
void uxBarSetItemDragMaker(TuxBarItemDragMaker maker);

// What a manager tells the open customising window: its style, its help button or one of the options the
// window shows changed.
enum TuxBarCustomizingChange { ccStyle, ccHelpButton, ccOptions };

// The customising window a manager opens when it starts customising; the bars library's customisation
// installs it.
class IuxBarCustomizingWindow {
public:
    virtual void Show(TuxBarManager* manager) const = 0;
    // Customising ended: the window goes (unless it is already going).
    virtual void Hide(TuxBarManager* manager) const = 0;
    virtual bool IsOpen() const = 0;
    // The open window's handle; null while none is open.
    virtual win::HWND Window() const = 0;
    // Nothing while no window is open.
    virtual void Changed(TuxBarCustomizingChange change) const = 0;
    // The manager's owner window was shown, hidden or moved: the open window shows or hides with it.
    virtual void FollowOwner(const win::WINDOWPOS& windowPos) const = 0;
    // The toolbar name dialog on the proposed caption of a new toolbar (bar null) or the caption of a bar
    // being renamed: false when the user cancels; a confirmed name is in name.
    virtual bool AskToolbarName(TuxBarManager* manager, TuxBar* bar, std::string& name) const = 0;
    // The window of the open customising window that commands are dragged from onto the bars: a press
    // there leaves an open menu open, to take the command.
    virtual bool DragsCommandsFrom(win::HWND window) const = 0;

protected:
    ~IuxBarCustomizingWindow() = default;
};
// Null: customising opens no window.
void uxBarSetCustomizingWindow(const IuxBarCustomizingWindow* window);
const IuxBarCustomizingWindow* uxBarCustomizingWindow();
// Customising is left through its window: without one, no command offers it.
bool uxBarHasCustomizingWindow();

class TuxBarManager : public classes::TComponent {
public:
    // A missing owner means the application's main form. Raises when the owner is no windowed control
    // or has a manager already; such a half-made manager leaves nothing registered.
    explicit TuxBarManager(classes::TComponent* owner);
    ~TuxBarManager() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // What a descendant manager may answer or do otherwise.
    virtual void DoClickItem(TuxBarItem* item);
    virtual bool DoDocking(TuxBar* bar, TuxBarDockingStyle style, TuxDockControl* dockControl);
    virtual TuxBarPainterClass GetPainterClass() const;

    void ReadState(classes::TReader& reader) override;
    void SetName(const std::string& name) override;
    void GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root) override;
    classes::TComponent* GetChildOwner() override { return Owner(); }
    void SetChildOrder(classes::TComponent* child, int order) override;

    // State queries.
    bool IsDesigning() const { return HasState(classes::csDesigning); }
    bool IsDestroying() const { return HasState(classes::csDestroying); }
    bool IsLoading() const { return HasState(classes::csLoading); }
    bool IsLoadingBars() const { return loadingBars_; }
    bool IsAfterLoading() const { return afterLoading_; }
    // The items read with the manager finish loading after it, each taking its stored visibility and action
    // then: the bars wait, under an update lock, for the last such item (or its destruction) and are rebuilt
    // once, not once for every item.
    void ItemLoaded();
    bool IsCreatingBarHandles() const { return creatingHandles_; }
    bool IsCustomizing() const { return customizing_; }
    bool IsCustomizingOrDesigning() const { return customizing_ || IsDesigning(); }
    bool OtherManagerCustomizing() const;

    // Update locks: nestable; the first switches off redrawing of the visible docks, the last release lays
    // out and repaints what changed meanwhile.
    void LockUpdate();
    void UnlockUpdate(bool updateDeferred = false);
    bool IsUpdateLocked() const { return updateLockCount_ > 0; }
    int UpdateLockCount() const { return updateLockCount_; }
    // The count alone, without the redraw switch and the relayout of a full lock and unlock.
    void RaiseUpdateLock() { ++updateLockCount_; }
    void LowerUpdateLock() { --updateLockCount_; }
    // While the bars repaint at the last release of an update lock, a dock asked to lay out its rows is
    // noted here and laid out once afterwards, not once for every bar it holds.
    bool DefersDockUpdates() const { return deferringDockUpdates_; }
    void DeferDockUpdate(TuxDockControl* dock);
    // Runs step with the docks' layouts held back, then lays out once each dock it asked to (under an
    // outer deferral, the outer one does).
    void LayingDocksOutOnce(const std::function<void()>& step);

    // Designer notification (no form designer exists at run time: the guards run, nobody is told).
    void NotifyDesignerModified();
    void LockDesignerModified(bool lock, bool notifyOnUnlock = true);
    // How many notifications passed the guards (a designer would have been told of each).
    int DesignerModifiedCount() const { return designerModifiedCount_; }

    // Items, groups and categories.
    TuxBarComponentList* ItemList() const { return items_.get(); }
    int GetItemCount() const;
    // Null outside 0 .. GetItemCount() - 1.
    TuxBarItem* GetItemAt(int index) const;
    void MoveItem(int curIndex, int newIndex);
    TuxBarItem* FindItemByName(const std::string& name) const;
    // The list is cleared first; answers the count (0 for an index outside the categories).
    int GetItemsOfCategory(int category, std::vector<TuxBarItem*>& list) const;
    int GetShownItemsOfCategory(int category, std::vector<TuxBarItem*>& list) const;
    std::string UniqueItemName(const classes::TClassInfo& itemClass) const;
    // A frame being designed inside a form takes no bars or commands of its own.
    bool CanAddBars() const;
    TuxBarComponentList* GroupList() const { return groups_.get(); }
    TuxBarGroup* AddGroup();
    void AddInternalItem(TuxBarItem* item);
    TuxBarManagerCategories* Categories() const { return categories_.get(); }
    void SetCategories(const rtl::TStrings* value);
    // The categories as stored with the manager.
    classes::TPersistent* StoredCategories() const;
    void SetStoredCategories(classes::TPersistent* value);
    TuxBarItemVisible GetCategoryItemsVisible(int index) const;
    void SetCategoryItemsVisible(int index, TuxBarItemVisible value);
    bool GetCategoryVisible(int index) const;
    void SetCategoryVisible(int index, bool value);
    int VisibleCategoryIndex(int n) const;
    // The popup menus of the manager (TuxBarCustomPopupMenu), in creation order.
    TuxComponentList* PopupMenuList() const { return popupMenus_.get(); }

    // Bars and dock controls.
    TuxBars* Bars() const { return bars_; }
    // Replaces the manager's bar collection; the manager frees it.
    void SetBars(TuxBars* bars);
    TuxBar* FindBarByName(const std::string& name) const;
    TuxBar* FindBarByCaption(const std::string& caption) const;
    // A bar of the manager took the caption in place of the one it had (a bar coming or going gives or
    // takes the empty one), so that looking for a caption no bar has costs nothing.
    void BarCaptionChanged(const std::string* from, const std::string* to);
    std::string UniqueBarCaption(const std::string& base) const;
    std::string UniqueBarName(const std::string& base) const;
    TuxBar* FindMainMenuBar() const;
    TCustomuxBarControl* MainMenuBarControl() const;
    // The main menu bar's links, the other shown bars', then the popup menus' own shortcut answers.
    bool ExecuteShortCut(gui::TShortCut shortCut);
    // The link after startLink with the accelerator: on the main menu bar when it shows, then on the
    // other shown bars.
    TuxBarItemLink* FindAcceleratedLink(char key, gui::TShiftState shift, TuxBarItemLink* startLink);
    void AddDockControl(TuxBarDockControl* dockControl);
    void RemoveDockControl(TuxBarDockControl* dockControl);
    int DockControlCount() const { return int(dockControls_.size()); }
    TuxBarDockControl* DockControlAt(int index) const { return dockControls_.at(std::size_t(index)); }
    // The four edge docks (those that exist), then the placed docks.
    std::vector<TuxDockControl*> AllDockControls() const;
    // Bars waiting to be shown again once the windows of their docks exist.
    void BeginBarRestoring();
    void AddRestoringBar(TuxBar* bar);
    void RemoveRestoringBar(TuxBar* bar);
    int RestoringBarIndex(const TuxBar* bar) const;
    bool IsRestoringBars() const { return restoringBars_ != nullptr; }
    void ShowRestoringBars(TuxDockControl* dockControl);
    void EndBarRestoring();
    // A bar's docking style changed: OnBarDockingStyleChange (not while restoring bars), and a change of all bars.
    void BarDockingStyleChanged(TuxBar* bar);
    // Floating bars may show now: the owner is visible and not minimized, and they are not hidden for an
    // inactive form.
    bool FloatingBarsShowable() const;
    // A new toolbar "Custom n" floating beside the owner and docked at the top. With askName the name
    // dialog edits the caption first (when customisation installed one) and a cancel makes no bar: null.
    TuxBar* AddToolbar(bool isMainMenu, bool askName = false);
    // The name dialog on the bar's caption; a confirmed name becomes its caption.
    void RenameToolbar(TuxBar* bar);
    // The bar back to its designed layout once the user agrees.
    void ResetToolbar(TuxBar* bar);
    // The bars' merges taken apart while customizing, and made again afterwards.
    void SuspendMerges();
    void ResumeMerges();
    // The enabled floating bar windows are disabled while a modal window of the manager shows.
    void DisableFloatingBars();
    void EnableFloatingBars();
    // Widths of the left and right and heights of the top and bottom edge docks, as stored.
    std::vector<int> DockControlHeights() const;
    void SetDockControlHeights(const std::vector<int>& heights);

    // Style and painting.
    TuxBarManagerStyle EffectiveBarStyle() const;
    void ApplyStyleToLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const;
    // Re-reads the theme state and makes the default painter again; the bars follow.
    void StyleChanged();
    bool IsFlatStyle() const { return style_ == bmsFlat; }
    bool IsNonStandardStyle() const { return EffectiveBarStyle() != bmsStandard; }
    bool RecentItemsFirstInEffect() const { return IsNonStandardStyle() && menusShowRecentItemsFirst_; }
    bool ThemeAvailable() const { return themeAvailable_; }
    // Made again on every style change, of the painter class the style gives.
    TuxBarPainter* DefaultPainter() const { return defaultPainter_.get(); }
    int ButtonGlyphSize() const;
    bool LargeImagesInUse() const;
    // The flat toolbars' colours and their brushes, owned by the manager, remade on colour changes.
    gui::TColor FlatBorderColor() const { return flatColors_[0]; }
    gui::TColor FlatToolbarColor() const { return flatColors_[1]; }
    gui::TColor FlatSelectionColor() const { return flatColors_[2]; }
    gui::TColor FlatDownColor() const { return flatColors_[3]; }
    gui::TColor FlatDownSelectionColor() const { return flatColors_[4]; }
    win::HBRUSH FlatBorderBrush() const { return flatBrushes_[0]; }
    win::HBRUSH FlatToolbarBrush() const { return flatBrushes_[1]; }
    win::HBRUSH FlatSelectionBrush() const { return flatBrushes_[2]; }
    win::HBRUSH FlatDownBrush() const { return flatBrushes_[3]; }
    win::HBRUSH FlatDownSelectionBrush() const { return flatBrushes_[4]; }
    // 0 without themes.
    win::HBRUSH ThemedToolbarBrush() const { return themedBrush_; }
    void RefreshBrushes();

    // Fonts.
    gui::TFont* EditFont() const { return editFont_.get(); }
    gui::TFont* CaptionFont() const { return captionFont_.get(); }
    // Re-reads the system menu font into Font (or its height only) as the settings say.
    void ApplySystemFont();

    // Hints: the object whose hint is asked for or shown, null when none.
    void RequestHint(bool activate, const std::string& text, classes::TObject* hintObject);
    void CancelHint();
    // Shows the hint asked for now, without waiting (the show timer's end, or a quick re-show).
    void ShowRequestedHint();
    classes::TObject* HintObject() const { return hintObject_.Get(); }

    // Selection and mouse tracking.
    TuxBarItemControl* SelectedItemControl() const { return selectedItemControl_; }
    void SelectItemControl(TuxBarItemControl* itemControl);
    void SetSelectedItemControl(TuxBarItemControl* itemControl) { selectedItemControl_ = itemControl; }
    TCustomuxBarControl* FocusedBarControl() const { return focusedBarControl_; }
    void SetFocusedBarControl(TCustomuxBarControl* control) { focusedBarControl_ = control; }
    void StartMouseTracking(TCustomuxBarControl* barControl);
    void StopMouseTracking(TCustomuxBarControl* barControl);
    bool IsMouseTrackingControl(const TCustomuxBarControl* barControl) const;
    TCustomuxBarControl* MouseTrackingBarControl() const { return trackingBarControl_; }
    // The deepest sub-menu whose layout waits for the end of an update lock.
    TCustomuxBarControl* ChangedSubMenu() const { return changedSubMenu_; }
    void SetChangedSubMenu(TCustomuxBarControl* control) { changedSubMenu_ = control; }

    // Customizing. Starting opens the customising window, and is refused while one is open; a window that
    // fails to open leaves the manager as it was.
    void SetCustomizing(bool value);
    bool IsDragging() const { return itemDrag_ && itemDrag_->IsDragging(); }
    TuxBarItem* DraggedItem() const { return itemDrag_ ? itemDrag_->DraggedItem() : nullptr; }
    TuxBarItemLink* DraggedItemLink() const { return itemDrag_ ? itemDrag_->DraggedItemLink() : nullptr; }
    void SetDraggedItem(TuxBarItem* item);
    void SetDraggedItemLink(TuxBarItemLink* link);
    // Drags the command (link null) or the link onto the bars; returns when the drag has ended.
    void RunItemDrag(TuxBarItem* item, TuxBarItemLink* link);
    bool KeepDragSourceWindow(win::HWND window);
    bool CanResetBars() const { return readStateCount_ > 0 && allowReset_; }
    TuxBarItemLink* SelectedDesignLink() const;
    int RecentUseThreshold() const { return recentUseThreshold_; }

    // Layout storage (uxBarLayout.cpp). An empty path or file name does nothing. Restoring a stored layout
    // that fails on a damaged value puts the designed layout back and raises the failure.
    void StoreLayoutToRegistry(const std::string& path);
    void RestoreLayoutFromRegistry(const std::string& path);
    void StoreLayoutToIniFile(const std::string& fileName);
    void RestoreLayoutFromIniFile(const std::string& fileName);
    // Keeps the designed layout in memory (not at design time), for resets.
    void TakeDesignSnapshot();
    void WriteLayout(rtl::TCustomIniFile* iniFile, const std::string& base, TuxBarStoringKind storingKind);
    void ReadLayout(rtl::TCustomIniFile* iniFile, const std::string& base, TuxBarStoringKind storingKind);
    // The manager's name and those of its owners up to the form, each followed by ".": "Form1.BarManager.".
    std::string LayoutSectionBase() const;
    rtl::TMemIniFile* DesignSnapshot() const { return snapshot_.get(); }
    bool IsWritingSnapshot() const { return writingSnapshot_; }
    // The index of the first snapshot bar with exactly this caption, -1 when none.
    int FindSnapshotBarIndex(const std::string& caption) const;
    // While a stored layout is read: the names of the items made since it was stored; null when the store
    // has no items section.
    const std::vector<std::string>* NewItemNames() const { return newItemNames_.get(); }
    // While a stored layout is read: the sections it has, listed once for every bar and sub-item read from
    // that store; null for any other store.
    detail::LayoutSections* ReadingSections(const rtl::TCustomIniFile* iniFile) const;
    // Every link's usage marks back as designed.
    void ResetUsageData();
    // The same once the user agrees; No is the default answer.
    void ResetUsageDataWithConfirmation();
    controls::TclEventHandlerCollection& LayoutReadHandlers() { return layoutReadHandlers_; }
    controls::TclEventHandlerCollection& LayoutWriteHandlers() { return layoutWriteHandlers_; }

    // The owner's window (uxBarOwnerWindow.cpp): the messages the call-window hook hands on from the windows
    // the owner lies in, the owner's activation and the floating bars that follow it.
    void OwnerWindowMessage(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
    // Whom an owner-window message reaches: no manager (OwnerWindowMessage does nothing with it, so the hook,
    // which sees every message sent in the thread, looks for none), the manager of the window, or also the
    // managers of windows inside it.
    enum class OwnerMessageReach { None, Owner, OwnerAndInner };
    static OwnerMessageReach FollowsOwnerMessage(win::UINT message);
    // Hiding: the owner's window is being hidden, so floating bars go whatever HideFloatingBarsWhenInactive says.
    void SetMainFormActive(bool active, bool hiding, win::HWND otherWindow);
    void UpdateToolbarsVisibility(bool active, bool hiding, win::HWND otherWindow);
    // Floating bars moved back inside the work area of the monitor holding the owner's centre.
    void KeepFloatingBarsInWorkArea();
    // Set while the manager follows an activation of its owner's form and passes it on.
    bool IsHandlingOwnerActivation() const { return formActivating_; }
    // Set by the call-window hook while a modal window of the application is being activated.
    bool IsModalActivating() const { return modalActivating_; }
    void SetModalActivating(bool value) { modalActivating_ = value; }

    // MDI documents (uxBarMDI.cpp): the main form's manager follows the active MDI child, merging the child's
    // main menu bar into its own and showing the child's system menu first on it while the child is maximized.
    void CheckMDIState();
    void MDIStateChanged(TuxBarMDIStateKind kind, win::HWND childWindow);
    void AddSystemMenuItem(win::HWND childWindow);
    void ClearInternalItems();
    bool HasInternalItems() const;
    // Handlers told of each change, with a TuxBarMDIStateChange as their arguments.
    controls::TclEventHandlerCollection& MDIStateHandlers() { return mdiStateHandlers_; }

    // Owner and forms.
    classes::TComponent* OwnerComponent() const { return Owner(); }
    gui::TCustomForm* TopLevelForm() const;
    gui::TCustomForm* MDIChildOrTopForm() const;
    gui::TCustomForm* InnermostForm() const;
    bool MainFormActive() const { return mainFormActive_; }
    TuxBarManager* ParentWindowManager() const;
    win::HWND MessageBoxOwnerWindow() const;

    // Designer bindings: without a designer each answers "allowed" or does nothing.
    IuxBarDesigner* Designer() const { return designer_; }
    void SetDesigner(IuxBarDesigner* designer) { designer_ = designer; }
    bool CanDeleteComponent(classes::TComponent* component) const;
    void DesignerEditItem(TuxBarItem* item);
    int DesignerSelectionStatus(classes::TPersistent* object) const;
    void DesignerSelectComponent(classes::TPersistent* object, int mode);
    void DesignerReplaceSelection(const std::vector<classes::TPersistent*>& list);
    // Only the objects whose selection state is 1.
    void SelectedDesignObjects(std::vector<classes::TPersistent*>& list) const;

    // Published properties.
    bool AllowCallFromAnotherForm() const { return allowCallFromAnotherForm_; }
    void SetAllowCallFromAnotherForm(bool value) { allowCallFromAnotherForm_ = value; }
    bool AllowReset() const { return allowReset_; }
    void SetAllowReset(bool value) { allowReset_ = value; }
    bool AlwaysMerge() const { return alwaysMerge_; }
    void SetAlwaysMerge(bool value) { alwaysMerge_ = value; }
    bool AlwaysSaveText() const { return alwaysSaveText_; }
    void SetAlwaysSaveText(bool value) { alwaysSaveText_ = value; }
    bool AutoAlignBars() const { return autoAlignBars_; }
    void SetAutoAlignBars(bool value);
    bool AutoDockColor() const { return autoDockColor_; }
    void SetAutoDockColor(bool value);
    bool AutoHideEmptyBars() const { return autoHideEmptyBars_; }
    void SetAutoHideEmptyBars(bool value);
    bool Scaled() const { return scaled_; }
    void SetScaled(bool value);
    gui::TFont* Font() const { return font_.get(); }
    void SetFont(gui::TFont* value);
    TuxBarBackgrounds* Backgrounds() const { return backgrounds_.get(); }
    void SetBackgrounds(TuxBarBackgrounds* value);
    int ButtonArrowWidth() const { return buttonArrowWidth_; }
    void SetButtonArrowWidth(int value);
    bool CanCustomize() const { return canCustomize_; }
    void SetCanCustomize(bool value) { canCustomize_ = value; }
    // The owner's colour while AutoDockColor is on; writing it turns AutoDockColor off.
    gui::TColor DockColor() const;
    void SetDockColor(gui::TColor value);
    bool FlatCloseButton() const { return flatCloseButton_; }
    void SetFlatCloseButton(bool value);
    gui::TBitmap* HelpButtonGlyph() const { return helpButtonGlyph_.get(); }
    void SetHelpButtonGlyph(gui::TBitmap* value);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }
    bool HideFloatingBarsWhenInactive() const { return hideFloatingBarsWhenInactive_; }
    void SetHideFloatingBarsWhenInactive(bool value);
    TuxBarImageOptions* ImageOptions() const { return imageOptions_.get(); }
    void SetImageOptions(TuxBarImageOptions* value);
    // Forwarded to the image options.
    gui::TCustomImageList* DisabledImages() const;
    void SetDisabledImages(gui::TCustomImageList* value);
    gui::TCustomImageList* DisabledLargeImages() const;
    void SetDisabledLargeImages(gui::TCustomImageList* value);
    gui::TCustomImageList* HotImages() const;
    void SetHotImages(gui::TCustomImageList* value);
    gui::TColor ImageListBkColor() const;
    void SetImageListBkColor(gui::TColor value);
    gui::TCustomImageList* Images() const;
    void SetImages(gui::TCustomImageList* value);
    gui::TCustomImageList* LargeImages() const;
    void SetLargeImages(gui::TCustomImageList* value);
    bool LargeIcons() const;
    void SetLargeIcons(bool value);
    bool MakeDisabledImagesFaded() const;
    void SetMakeDisabledImagesFaded(bool value);
    bool StretchGlyphs() const;
    void SetStretchGlyphs(bool value);
    bool UseLargeImagesForLargeIcons() const;
    void SetUseLargeImagesForLargeIcons(bool value);
    const std::string& IniFileName() const { return iniFileName_; }
    void SetIniFileName(const std::string& value) { iniFileName_ = value; }
    int LargeButtonArrowWidth() const { return largeButtonArrowWidth_; }
    void SetLargeButtonArrowWidth(int value);
    controls::TclLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }
    void SetLookAndFeel(controls::TclLookAndFeel* value);
    TuxBarMenuAnimations MenuAnimations() const { return menuAnimations_; }
    void SetMenuAnimations(TuxBarMenuAnimations value);
    bool MenusShowRecentItemsFirst() const { return menusShowRecentItemsFirst_; }
    void SetMenusShowRecentItemsFirst(bool value);
    std::uint8_t MostRecentItemsPercents() const { return mostRecentItemsPercents_; }
    void SetMostRecentItemsPercents(std::uint8_t value);
    TuxBarDockingStyles NotDocking() const { return notDocking_; }
    void SetNotDocking(TuxBarDockingStyles value);
    TuxBarPopupMenuLinks* PopupMenuLinks() const { return popupMenuLinks_.get(); }
    void SetPopupMenuLinks(TuxBarPopupMenuLinks* value);
    const std::string& RegistryPath() const { return registryPath_; }
    // A non-empty path gets a leading and a trailing backslash when they are missing.
    void SetRegistryPath(const std::string& value);
    bool ShowCloseButton() const { return showCloseButton_; }
    void SetShowCloseButton(bool value);
    bool ShowFullMenusAfterDelay() const { return showFullMenusAfterDelay_; }
    void SetShowFullMenusAfterDelay(bool value);
    bool ShowHelpButton() const { return showHelpButton_; }
    void SetShowHelpButton(bool value);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    bool ShowHintForDisabledItems() const { return showHintForDisabledItems_; }
    void SetShowHintForDisabledItems(bool value) { showHintForDisabledItems_ = value; }
    bool ShowShortCutInHint() const { return showShortCutInHint_; }
    void SetShowShortCutInHint(bool value);
    bool StoreInIniFile() const { return storeInIniFile_; }
    void SetStoreInIniFile(bool value) { storeInIniFile_ = value; }
    bool StoreInRegistry() const { return storeInRegistry_; }
    void SetStoreInRegistry(bool value) { storeInRegistry_ = value; }
    TuxBarManagerStyle Style() const { return style_; }
    void SetStyle(TuxBarManagerStyle value);
    bool SunkenBorder() const { return sunkenBorder_; }
    void SetSunkenBorder(bool value);
    bool UseF10ForMenu() const { return useF10ForMenu_; }
    void SetUseF10ForMenu(bool value) { useF10ForMenu_ = value; }
    bool UseFullReset() const { return useFullReset_; }
    void SetUseFullReset(bool value) { useFullReset_ = value; }
    bool UseSystemFont() const { return useSystemFont_; }
    void SetUseSystemFont(bool value);
    int WaitForDockingTime() const { return waitForDockingTime_; }
    void SetWaitForDockingTime(int value);

    // Events.
    TuxBarEvent OnBarAdd, OnBarDelete, OnBarClose, OnBarBeforeReset, OnBarAfterReset, OnBarDockingStyleChange;
    TuxBarVisibleChangeEvent OnBarVisibleChange;
    TuxBarItemLinkEvent OnItemLinkAdd, OnItemLinkDelete, OnItemLinkChange;
    TuxBarMergeItemLinkEvent OnMergeItemLink;
    classes::TNotifyEvent OnCloseButtonClick, OnHelpButtonClick;
    TuxBarCanDockingEvent OnDocking;
    classes::TNotifyEvent OnShowCustomizingForm, OnHideCustomizingForm;
    TuxBarMergeEvent OnMenuMerge, OnMerge;
    TuxBarShowPopupEvent OnShowCustomizingPopup, OnShowToolbarsPopup;
    TuxBarClickItemEvent OnClickItem;

    // Handlers other units subscribe to: system font changed.
    controls::TclEventHandlerCollection& SystemFontChangedHandlers() { return systemFontChangedHandlers_; }

    void DefineProperties(classes::TFiler& filer) override;

protected:
    void Loaded() override;
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    // Hears when the pointer leaves the tracked bar control: the part of its window that answers the hit
    // test as client area, which takes in a floating toolbar's mark in its caption.
    class MouseTracker : public controls::IclMouseTrackingCallerEx {
    public:
        explicit MouseTracker(TuxBarManager& manager) : manager_(manager) {}
        void PointerLeft() override;
        bool ContainsPoint(win::POINT clientPoint) override;

    private:
        TuxBarManager& manager_;
    };

    void CreateParts();
    // The links of the bars, sub-items and popup menus show what the mode shows.
    void RebuildShownLists();
    // Reads the design snapshot back after a stored layout failed half-way.
    void RestoreDesignedLayout();
    // Whether a layout read gives each of the own bars (those stored in layouts) what it has.
    bool LeavesBarsInPlace(rtl::TCustomIniFile* iniFile, const std::string& base, const std::vector<int>& stored,
                           const std::vector<TuxBar*>& own) const;
    // Once loaded: the designed layout kept, then the stored one read where the manager keeps it; a stored
    // layout that cannot be read leaves the designed one and the window loads on.
    void TakeSnapshotAndRestoreStoredLayout();
    // The owner window's messages (uxBarOwnerWindow.cpp): the one table of those followed and what each does.
    struct OwnerMessage;
    static const OwnerMessage* FindOwnerMessage(win::UINT message);
    void SaveLayoutOnDestroy();
    void FormActivation(bool activating, win::HWND otherWindow);
    void AppActivation(bool active);
    void SystemColorsChanged();
    void SystemCommand(win::WPARAM command);
    void OwnerWindowCreated();
    void ContextHelp(const win::HELPINFO* info);
    void ShowContextHelp(int context, const win::POINT* point);
    std::vector<TuxBarControl*> FloatingBarControls() const;
    // After loading: the links find their items, and the bars take the places read for them.
    void ResolveLoadedBars();
    void ReadStoredBars(classes::TReader& reader);
    // The bars left without usable links, before a category's items change their visibility.
    std::vector<bool> EmptyBars() const;
    void HideOrShowEmptyBars(const std::vector<bool>& emptyBefore, TuxBarItemVisible value);
    void UpdateDockColors();
    // The first lock stops the visible docks redrawing, the last release lets them again.
    void SetDocksRedraw(bool redraw);
    // After the last lock: floating (and deferred) bars rebuilt; the docks that asked for a layout under it
    // or hold a bar that changed laid out, and their bars re-framed; the rest left as they are.
    void UpdateBarsAfterLock(bool updateDeferred);
    // Runs step with the docks' layouts held back and gives the docks it asked to lay out; under an outer
    // deferral they wait for that.
    std::vector<TuxDockControl*> DeferringDockLayouts(const std::function<void()>& step);
    void ClearDeferredUpdates();
    void ReadDockControlHeights(classes::TReader& reader);
    void WriteDockControlHeights(classes::TWriter& writer);
    void LookAndFeelChanged(controls::TclLookAndFeel* sender, controls::TclLookAndFeelValues changed);
    bool IsDockColorStored() const;
    void FontChanged(classes::TObject* sender);
    void OptionsChanged();
    void ImageListChanged(int kind);
    void LargeIconsChanged();
    void RefreshAllBars();
    // The controls of the bars that show one, first to last.
    std::vector<TCustomuxBarControl*> BarControls() const;
    void ReleaseHint();
    // The main menu bar's close button looks or shows otherwise: its selection goes and it is laid out anew.
    void CloseButtonChanged();
    // Whether the selected item control alone makes a hint wanted.
    bool SelectionShowsHints() const;
    void FreeParts();

    // Set while the owner checks of construction run; a manager that failed them has nothing to undo.
    bool constructed_ = false;
    int updateLockCount_ = 0;
    bool deferringDockUpdates_ = false;
    std::vector<TuxDockControl*> deferredDocks_;
    int designerLockCount_ = 0;
    bool designerModifyRequested_ = false;
    int designerModifiedCount_ = 0;
    int readStateCount_ = 0;
    bool mainFormActive_ = false;
    bool customizing_ = false;
    bool afterLoading_ = false;
    int itemsStillLoading_ = 0;
    bool loadingBars_ = false;
    bool creatingHandles_ = false;
    bool changingStyle_ = false;
    bool internalFontChange_ = false;
    bool themeAvailable_ = false;
    int recentUseThreshold_ = 20;

    TuxBarItemControl* selectedItemControl_ = nullptr;
    TCustomuxBarControl* focusedBarControl_ = nullptr;
    TCustomuxBarControl* trackingBarControl_ = nullptr;
    MouseTracker mouseTracker_{*this};
    TCustomuxBarControl* changedSubMenu_ = nullptr;
    std::unique_ptr<IuxBarItemDrag> itemDrag_;
    // Weak: the item control or bar a waiting hint is for may go before the hint shows.
    controls::TclObjectLinkHolder hintObject_;
    IuxBarDesigner* designer_ = nullptr;

    std::unique_ptr<TuxBarBackgrounds> backgrounds_;
    std::unique_ptr<controls::TclLookAndFeel> lookAndFeel_;
    std::unique_ptr<TuxBarComponentList> internalItems_;
    std::unique_ptr<TuxBarComponentList> items_;
    std::unique_ptr<TuxBarManagerCategories> categories_;
    std::vector<TuxBarDockControl*> dockControls_;
    std::unique_ptr<TuxComponentList> popupMenus_;
    // The captions of the bars, once per bar.
    std::unordered_multiset<std::string> barCaptions_;
    TuxBars* bars_ = nullptr;
    std::unique_ptr<std::vector<TuxBar*>> restoringBars_;
    std::vector<win::HWND> disabledFloatingBars_;
    // The edge docks' sizes as stored, kept for docks that do not exist yet.
    int dockHeights_[4] = {};
    controls::TclEventHandlerCollection systemFontChangedHandlers_;
    controls::TclEventHandlerCollection layoutReadHandlers_;
    controls::TclEventHandlerCollection layoutWriteHandlers_;
    controls::TclEventHandlerCollection mdiStateHandlers_;
    win::HWND prevActiveMDIChild_ = nullptr;
    bool prevActiveMDIChildMaximized_ = false;
    std::unique_ptr<std::vector<std::string>> newItemNames_;
    detail::LayoutSections* readingSections_ = nullptr;
    friend void ReadBarLayout(TuxBar* bar, rtl::TCustomIniFile* iniFile, const std::string& base, bool readBarValues,
                              TuxBarStoringKind storingKind, int index);
    bool writingSnapshot_ = false;
    bool formActivating_ = false;
    bool modalActivating_ = false;
    bool toolbarsVisibleChanging_ = false;
    bool wasActive_ = false;
    std::unique_ptr<gui::TFont> captionFont_;
    std::unique_ptr<gui::TFont> editFont_;
    std::unique_ptr<gui::TFont> font_;
    std::unique_ptr<TuxBarComponentList> groups_;
    std::unique_ptr<gui::TBitmap> helpButtonGlyph_;
    std::unique_ptr<controls::TuxThemeChangedNotificator> themeNotificator_;
    std::unique_ptr<TuxBarPopupMenuLinks> popupMenuLinks_;
    std::unique_ptr<TuxBarImageOptions> imageOptions_;
    std::unique_ptr<rtl::TMemIniFile> snapshot_;
    TuxBarControlPtr<TuxBarPainter> defaultPainter_;
    gui::TColor flatColors_[5] = {};
    win::HBRUSH flatBrushes_[5] = {};
    win::HBRUSH themedBrush_ = 0;

    bool allowCallFromAnotherForm_ = false;
    bool allowReset_ = true;
    bool alwaysMerge_ = false;
    bool alwaysSaveText_ = false;
    bool autoAlignBars_ = false;
    bool autoDockColor_ = true;
    bool autoHideEmptyBars_ = false;
    bool scaled_ = true;
    int buttonArrowWidth_ = 11;
    bool canCustomize_ = true;
    gui::TColor dockColor_ = gui::clBtnFace;
    bool flatCloseButton_ = false;
    int helpContext_ = 0;
    bool hideFloatingBarsWhenInactive_ = true;
    std::string iniFileName_;
    int largeButtonArrowWidth_ = 13;
    TuxBarMenuAnimations menuAnimations_ = maNone;
    bool menusShowRecentItemsFirst_ = true;
    std::uint8_t mostRecentItemsPercents_ = 95;
    TuxBarDockingStyles notDocking_ = 0;
    std::string registryPath_;
    bool showCloseButton_ = false;
    bool showFullMenusAfterDelay_ = true;
    bool showHelpButton_ = false;
    bool showHint_ = true;
    bool showHintForDisabledItems_ = true;
    bool showShortCutInHint_ = false;
    bool storeInIniFile_ = false;
    bool storeInRegistry_ = false;
    TuxBarManagerStyle style_ = bmsEnhanced;
    bool sunkenBorder_ = false;
    bool useF10ForMenu_ = true;
    bool useFullReset_ = false;
    bool useSystemFont_ = false;
    int waitForDockingTime_ = 21;
};

}  // namespace bars

#pragma once
// The bars a manager shows: toolbars and the main menu bar. A bar draws nothing itself: it holds its links
// and where it stands (docked to a side or a placed dock, in a row at an offset, or floating), and while
// it is visible it owns the bar control that shows the links. TuxBars is the manager's collection of bars
// with the four edge docks of the manager's window.

#include "bars/model/services/uxBarControlPtr.h"
#include "bars/model/links/uxBarItemLinks.h"

#include "controls/clComponentCollections.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gui {
class TBitmap;
class TFont;
}  // namespace gui

namespace bars {

class TuxBarManager;
class TuxBarItemLinks;
class TuxBars;
class TuxBarDockControl;
class TuxBarCaptionButton;
class TuxBarCaptionButtons;
class TuxBarControl;
class TuxBarMergeData;
class TuxDockControl;
class TuxDockRow;
class TCustomuxBarSubItem;
class TCustomuxBarControl;

// Where a bar sits: floating (dsNone) or at one side of a dock.
enum TuxBarDockingStyle { dsNone, dsLeft, dsTop, dsRight, dsBottom };
// Bit n for style n.
using TuxBarDockingStyles = std::uint8_t;
constexpr TuxBarDockingStyles DockingStyleBit(TuxBarDockingStyle style) { return TuxBarDockingStyles(1u << style); }
constexpr TuxBarDockingStyles AllDockingStyles = 0x1F;
enum TuxBarBorderStyle { bbsNone, bbsSingle };

const classes::TTypeInfo& DockingStyleType();
const classes::TTypeInfo& DockingStylesType();
const classes::TTypeInfo& BarBorderStyleType();

// The highest dock row a stored or set Row may create.
constexpr int MaxDockRow = 255;

class TuxBar : public controls::TclComponentCollectionItem, public IuxBarLinksOwner, public IuxBarSelectableItem {
public:
    explicit TuxBar(classes::TComponent* owner);
    ~TuxBar() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Assign(const classes::TPersistent* source) override;
    void SetName(const std::string& name) override;
    controls::TclComponentCollection* CollectionOfParent(classes::TComponent* parent) const override;
    void SetParentComponent(classes::TComponent* parent) override;
    // A bar read from stored data joins the manager it is read under before its properties are read.
    void ReadState(classes::TReader& reader) override;
    // Virtual operations the bar adds, in slot order.
    virtual const classes::TClassInfo& GetControlClass() const;
    // A change of the caption-button collection, relayed to the bar control.
    virtual void RelayCaptionButtonsChange();

    virtual TuxBarManager* OwningBarManager() const { return manager_; }
    TuxBars* Bars() const;

    // Links owner.
    bool CanContainItem(const TuxBarItem* item, std::string& errorText) const override;
    TCustomuxBarControl* CreateBarControl() override;
    classes::TPersistent* LinksOwnerObject() override { return this; }
    TuxBarItemLinks* OwnedLinks() const override { return ItemLinks(); }
    bool IsOwnerLoading() const override;

    // Design-time selection.
    bool CanDeleteSelection() const override;
    void DeleteSelection() override { DeleteSelectedBar(); }
    classes::TPersistent* SelectableObject() override { return this; }
    TuxBarManager* SelectableBarManager() const override { return OwningBarManager(); }
    classes::TPersistent* MasterObject() const override;
    IuxBarSelectableItem* NextSelectableItem() override { return NextBar(); }
    IuxBarSelectableItem* GetSelectableParent() override { return nullptr; }
    bool IsSelected() const override;
    void SelectComponent(int mode) override;
    void SelectParent() override {}
    void InvalidateSelection() override;
    void DeleteSelectedBar();
    // The next bar of the collection, wrapping; null when this is the only one.
    TuxBar* NextBar() const;

    // Placement.
    void DockTo(TuxBarDockingStyle style, TuxDockControl* dockControl);
    // DockControl, else the default dock of a docked style; null when floating.
    TuxDockControl* EffectiveDockControl() const;
    // The window showing the bar; null while it is hidden.
    virtual TCustomuxBarControl* Control() const;
    TuxBarControl* GetBarControl() const;
    void ShowBarControl();
    // The control moves to the bar's offsets or float bounds; with fromLockRelease only when a move waited
    // for the manager's lock.
    void RepositionBarControl(bool fromLockRelease = false);
    // Takes the bar out of its dock row (an emptied row is freed).
    void LeaveDockRow();
    TuxDockRow* DockRow() const { return dockRow_; }
    void SetDockRow(TuxDockRow* row);
    // The bar has stood in a dock row or was given a docked place (stored data, a remembered position):
    // docking it back has somewhere to go.
    bool HasDockedPlace() const { return hasDockedPlace_; }
    // Out of its row (an emptied row goes) and into the new one.
    void MoveToRow(TuxDockRow* row);
    bool IsStatusBar() const;
    bool IsSizeGripVisible() const;
    int HorzBorderSize(TuxBarDockingStyle style) const;
    int VertBorderSize(TuxBarDockingStyle style) const;
    bool IsClosable() const;
    bool CanChangeDocking() const;
    bool IsResettable() const { return predefined_ && allowReset_; }
    bool ExecuteShortCut(gui::TShortCut shortCut);
    // Changes the visibility with the bounds an MDI child recorded kept as they were.
    void SetVisibleKeepingOwnerBounds(bool value);

    // Merging: this bar is the target.
    void MergeBar(TuxBar* bar);
    // Null: every merged bar.
    void UnmergeBar(TuxBar* bar);
    // Null manager: every merged bar.
    void UnmergeBarsOfManager(TuxBarManager* manager, bool restoreVisibility);
    void SaveMerges();
    void RestoreSavedMerges();
    TuxBar* MergedInto() const { return mergedInto_; }
    TuxBarMergeData& MergeData() const { return *mergeData_; }

    // Reset to the designed layout.
    // Set while a bar reads itself back from the design snapshot: copied links then find their items by name
    // among the owner window's components.
    static bool IsResetting();
    void ResetToSaved();
    void ResetWithConfirmation();
    // The sub-items whose menus detach into this bar; each is told when the bar goes.
    void AddDetachingSubItem(TCustomuxBarSubItem* subItem);
    void RemoveDetachingSubItem(TCustomuxBarSubItem* subItem);
    const std::vector<TCustomuxBarSubItem*>& DetachingSubItems() const { return detachingSubItems_; }

    // State of loading and of the manager's lists.
    bool Predefined() const { return predefined_; }
    void SetPredefined(bool value) { predefined_ = value; }
    bool LoadedVisible() const { return loadedVisible_; }
    TuxBarDockingStyle LoadedDockingStyle() const { return loadedDockingStyle_; }
    TuxBarDockControl* LoadedDockControl() const { return loadedDockControl_; }
    // Applies what was read while the manager loaded: dock control, else docking style, then visibility.
    void ApplyLoadedPlacement();
    bool HiddenBecauseEmpty() const { return hiddenBecauseEmpty_; }
    void SetHiddenBecauseEmpty(bool value) { hiddenBecauseEmpty_ = value; }
    // A bar made while the program runs for a control of its own is left out of the stored layout.
    bool StoredInLayout() const { return storedInLayout_; }
    void SetStoredInLayout(bool value) { storedInLayout_ = value; }
    bool DeferredUpdate() const { return deferredUpdate_; }
    void SetDeferredUpdate(bool value) { deferredUpdate_ = value; }
    bool NameLocked() const { return nameLocked_; }
    void SetNameLocked(bool value) { nameLocked_ = value; }
    bool ChangingDockingStyle() const { return changingDockingStyle_; }
    gui::TFont* EditFont() const { return editFont_.get(); }
    // Applies the manager's font (an internal change) or refreshes the bar's own.
    void ManagerFontChanged();

    // Published properties.
    bool AllowClose() const { return allowClose_; }
    void SetAllowClose(bool value);
    bool AllowCustomizing() const { return allowCustomizing_; }
    void SetAllowCustomizing(bool value) { allowCustomizing_ = value; }
    bool AllowQuickCustomizing() const { return allowQuickCustomizing_; }
    void SetAllowQuickCustomizing(bool value);
    bool AllowReset() const { return allowReset_; }
    void SetAllowReset(bool value) { allowReset_ = value; }
    gui::TBitmap* BackgroundBitmap() const { return backgroundBitmap_.get(); }
    void SetBackgroundBitmap(gui::TBitmap* value);
    TuxBarBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TuxBarBorderStyle value);
    virtual const std::string& Caption() const { return caption_; }
    // A caption another bar of the manager has is ignored.
    void SetCaption(const std::string& value);
    TuxBarCaptionButtons* CaptionButtons() const { return captionButtons_.get(); }
    void SetCaptionButtons(TuxBarCaptionButtons* value);
    gui::TColor Color() const { return color_; }
    void SetColor(gui::TColor value);
    TuxBarDockControl* DockControl() const { return dockControl_; }
    void SetDockControl(TuxBarDockControl* value);
    TuxBarDockControl* DockedDockControl() const { return dockedDockControl_; }
    void SetDockedDockControl(TuxBarDockControl* value);
    TuxBarDockingStyle DockedDockingStyle() const;
    void SetDockedDockingStyle(TuxBarDockingStyle value);
    int DockedLeft() const { return dockedLeft_; }
    void SetDockedLeft(int value);
    int DockedTop() const { return dockedTop_; }
    void SetDockedTop(int value);
    TuxBarDockingStyle DockingStyle() const;
    void SetDockingStyle(TuxBarDockingStyle value);
    int FloatLeft() const { return floatLeft_; }
    void SetFloatLeft(int value);
    int FloatTop() const { return floatTop_; }
    void SetFloatTop(int value);
    int FloatClientWidth() const { return floatClientWidth_; }
    void SetFloatClientWidth(int value);
    int FloatClientHeight() const { return floatClientHeight_; }
    void SetFloatClientHeight(int value);
    gui::TFont* Font() const { return font_.get(); }
    void SetFont(gui::TFont* value);
    gui::TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(gui::TBitmap* value);
    bool Hidden() const { return hidden_; }
    void SetHidden(bool value);
    virtual bool IsMainMenu() const { return isMainMenu_; }
    void SetIsMainMenu(bool value);
    virtual TuxBarItemLinks* ItemLinks() const { return itemLinks_.get(); }
    void SetItemLinks(TuxBarItemLinks* value);
    const std::string& KeyTip() const { return keyTip_; }
    void SetKeyTip(const std::string& value) { keyTip_ = value; }
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool value);
    TuxBarDockingStyles NotDocking() const { return notDocking_; }
    void SetNotDocking(TuxBarDockingStyles value);
    const std::string& OldName() const { return oldName_; }
    void SetOldName(const std::string& value) { oldName_ = value; }
    bool OneOnRow() const { return oneOnRow_; }
    void SetOneOnRow(bool value);
    bool RotateWhenVertical() const { return rotateWhenVertical_; }
    void SetRotateWhenVertical(bool value);
    // The index of the bar's row in its dock; the stored value while the bar is in no row.
    int Row() const;
    // Negative values become 0; a missing row is appended (up to the value only while the manager is
    // locked or restoring bars, and never beyond MaxDockRow).
    void SetRow(int value);
    bool ShowMark() const { return showMark_; }
    void SetShowMark(bool value);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool value);
    bool UseOwnFont() const { return useOwnFont_; }
    void SetUseOwnFont(bool value);
    bool UseRecentItems() const;
    void SetUseRecentItems(bool value);
    bool UseRestSpace() const { return useRestSpace_; }
    void SetUseRestSpace(bool value);
    virtual bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool WholeRow() const { return wholeRow_; }
    void SetWholeRow(bool value);
    std::uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(std::uint8_t value);

    // Stored predicates.
    bool IsDockingStyleStored() const { return !dockControl_; }
    bool IsDockedDockingStyleStored() const { return !dockedDockControl_; }
    bool IsFontStored() const { return useOwnFont_; }

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    void FontChanged(classes::TObject* sender);
    void Repaint();
    void RebuildCaption();
    // The mark may have come or gone: a floating bar's caption, where its mark is, is drawn again; a docked
    // bar is laid out again, for the mark takes its room in the row or gives it back.
    void MarkChanged();
    void SignalChange() { NotifyChanged(false); }
    // A docked or floating place: the bar control moves to it.
    void SetPlace(int& field, int value);
    void ReportDockingStyleChange();
    void UnmergeBarInternal(TuxBar* bar, bool restoreVisibility);
    void MergeBarInternal(TuxBar* bar, bool restoreVisibility);
    void CaptionButtonsChanged(TuxBarCaptionButtons* sender, TuxBarCaptionButton* button);
    // The borders the painter draws round the bar in the docking style.
    win::RECT NonClientBorders(TuxBarDockingStyle style) const;
    // The dock properties as stored: the placed dock as the component it is.
    classes::TComponent* DockControlComponent() const;
    void SetDockControlComponent(classes::TComponent* value);
    classes::TComponent* DockedDockControlComponent() const;
    void SetDockedDockControlComponent(classes::TComponent* value);

    TuxBarManager* manager_ = nullptr;
    std::unique_ptr<TuxBarItemLinks> itemLinks_;
    std::unique_ptr<TuxBarMergeData> mergeData_;
    TuxBar* mergedInto_ = nullptr;
    std::unique_ptr<TuxBarCaptionButtons> captionButtons_;
    TuxDockRow* dockRow_ = nullptr;
    std::vector<TCustomuxBarSubItem*> detachingSubItems_;
    std::unique_ptr<gui::TFont> font_;
    std::unique_ptr<gui::TFont> editFont_;
    std::unique_ptr<gui::TBitmap> glyph_;
    std::unique_ptr<gui::TBitmap> backgroundBitmap_;

    bool allowClose_ = true;
    bool allowCustomizing_ = true;
    bool allowQuickCustomizing_ = true;
    bool allowReset_ = true;
    TuxBarBorderStyle borderStyle_ = bbsSingle;
    std::string caption_;
    gui::TColor color_ = gui::clDefault;
    TuxBarDockControl* dockControl_ = nullptr;
    TuxBarDockControl* dockedDockControl_ = nullptr;
    TuxBarDockingStyle dockedDockingStyle_ = dsTop;
    int dockedLeft_ = 0;
    int dockedTop_ = 0;
    bool hasDockedPlace_ = false;
    TuxBarDockingStyle dockingStyle_ = dsNone;
    int floatLeft_ = 0;
    int floatTop_ = 0;
    int floatClientWidth_ = 0;
    int floatClientHeight_ = 0;
    bool hidden_ = false;
    bool isMainMenu_ = false;
    std::string keyTip_;
    bool multiLine_ = false;
    TuxBarDockingStyles notDocking_ = 0;
    std::string oldName_;
    bool oneOnRow_ = false;
    bool rotateWhenVertical_ = true;
    int row_ = 0;
    bool showMark_ = true;
    bool sizeGrip_ = true;
    bool useOwnFont_ = false;
    bool useRestSpace_ = false;
    bool visible_ = false;
    bool wholeRow_ = false;
    std::uint8_t alphaBlendValue_ = 255;

    bool loadedVisible_ = false;
    TuxBarDockingStyle loadedDockingStyle_ = dsNone;
    TuxBarDockControl* loadedDockControl_ = nullptr;
    bool changingDockingStyle_ = false;
    bool internalFontChange_ = false;
    bool positionUpdatePending_ = false;
    bool internallyHidden_ = false;
    bool storedInLayout_ = true;
    bool predefined_ = false;
    bool nameLocked_ = false;
    bool hiddenBecauseEmpty_ = false;
    bool deferredUpdate_ = false;
};

class TuxBars : public controls::TclComponentCollection {
public:
    explicit TuxBars(TuxBarManager* manager);
    ~TuxBars() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void AssignItemName(controls::TclComponentCollectionItem* item) override;
    void FireChange(controls::TclComponentCollectionItem* item, controls::TclComponentCollectionNotification action) override;

    TuxBarManager* BarManager() const { return manager_; }
    virtual int Count() const { return ItemCount(); }
    // Null outside 0 .. Count() - 1.
    virtual TuxBar* GetBarAt(int index) const;
    TuxBar* AddBar();
    virtual void BeginUpdate() { LockUpdates(); }
    virtual void EndUpdate() { UnlockUpdates(false); }
    void RepaintBarControls();

    // The four edge docks of the manager's window, by docking style; null for dsNone and until the
    // window's docks exist.
    TuxDockControl* DefaultDockControl(TuxBarDockingStyle style) const;
    void SetDefaultDockControl(TuxBarDockingStyle style, TuxDockControl* dockControl);
    bool IsDefaultDockControl(const TuxDockControl* dockControl) const;
    static constexpr int DockZoneMargin = 23;

    // Inserts the control into the dock (the default dock of the style without one) at the screen point.
    void DockBarControlAt(TuxBarDockingStyle style, TuxDockControl* dockControl, win::POINT screenPoint,
                          TuxBarControl* barControl);
    void UndockBarControl(TuxBarDockingStyle style, TuxDockControl* dockControl, TuxBarControl* barControl);

    // A bar is being dragged (the bar drag loop sets it).
    bool IsDraggingBar() const { return movingBarControl_ != nullptr; }
    TuxBarControl* MovingBarControl() const { return movingBarControl_; }
    void SetMovingBarControl(TuxBarControl* control) { movingBarControl_ = control; }

    // The state of a toolbar's drag, which the bar controls run (bars/controls/uxBarDragging.h): whether
    // it runs, the moving control's docking style when it started and the offset the cursor keeps from the
    // row it was dragged in.
    bool DragLoopRunning() const { return dragLoopRunning_; }
    void SetDragLoopRunning(bool value) { dragLoopRunning_ = value; }
    win::POINT DragOffset() const { return dragOffset_; }
    void SetDragOffset(win::POINT offset) { dragOffset_ = offset; }
    TuxBarDockingStyle DragStartStyle() const { return dragStartStyle_; }
    void SetDragStartStyle(TuxBarDockingStyle style) { dragStartStyle_ = style; }

private:
    TuxBarManager* manager_;
    // Names below this number are taken (until a bar goes), so that naming thousands of new bars does not
    // try every smaller number again for each.
    int nameSearchFrom_ = 1;
    TuxDockControl* defaultDocks_[5] = {};
    // The edge docks made with the collection; a default dock may be another one meanwhile.
    TuxBarControlPtr<TuxDockControl> ownedDocks_[5];
    TuxBarControl* movingBarControl_ = nullptr;
    bool dragLoopRunning_ = false;
    TuxBarDockingStyle dragStartStyle_ = dsNone;
    win::POINT dragOffset_{};
};

}  // namespace bars

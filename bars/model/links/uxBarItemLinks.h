#pragma once
// The placements of items on bars and menus: a link puts one item on one bar, sub-menu or popup menu, and
// a links collection is what one of them shows. The collection turns the stored list into the lists the
// bar controls read (usable, showable, shown), keeps the recent order of personalised menus, finds links
// by accelerator, walks selectable links, executes shortcuts and merges the links of another bar in.
// Recent use (counts, order, shown limit) is in uxBarRecentUse.cpp.

#include "bars/model/services/uxBarControlPtr.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemControlTypes.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Persistent.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/wintypes/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gui {
class TBitmap;
}

namespace bars {

class TuxBar;
class TuxBarItemLinks;
class TuxBarManager;
class TCustomuxBarControl;
class TuxBarItemControl;

// The user's own values a link shows in place of its item's.
enum TuxBarUserDefine { udCaption, udGlyph, udPaintStyle, udWidth };
using TuxBarUserDefines = std::uint8_t;
constexpr TuxBarUserDefines UserDefineBit(TuxBarUserDefine value) { return TuxBarUserDefines(1u << value); }

enum TuxBarItemPosition { ipBeginsNewRow, ipBeginsNewColumn, ipContinuesRow };
enum TuxBarMenuItemSize { misNormal, misLarge };
enum TuxBarItemOptionValue { ioShowDescriptions, ioShowShortCuts, ioSize };
using TuxBarItemOptionValues = std::uint8_t;
constexpr TuxBarItemOptionValues OptionValueBit(TuxBarItemOptionValue value)
{
    return TuxBarItemOptionValues(1u << value);
}
constexpr TuxBarItemViewLevels AllViewLevels = 0x0F;

const classes::TTypeInfo& ItemPositionType();
const classes::TTypeInfo& ButtonGroupPositionType();
const classes::TTypeInfo& UserDefinesType();
const classes::TTypeInfo& ViewLevelsType();
const classes::TTypeInfo& MenuItemSizeType();

// Design-time selection of bars and links, served by the manager's designer.
class IuxBarSelectableItem {
public:
    virtual bool CanDeleteSelection() const = 0;
    virtual void DeleteSelection() = 0;
    virtual classes::TPersistent* SelectableObject() = 0;
    virtual TuxBarManager* SelectableBarManager() const = 0;
    virtual classes::TPersistent* MasterObject() const = 0;
    virtual IuxBarSelectableItem* NextSelectableItem() = 0;
    virtual IuxBarSelectableItem* GetSelectableParent() = 0;
    virtual bool IsSelected() const = 0;
    virtual void SelectComponent(int mode) = 0;
    virtual void SelectParent() = 0;
    virtual void InvalidateSelection() = 0;

protected:
    ~IuxBarSelectableItem() = default;
};

// What owns a links collection: a bar, a sub-item or a popup menu.
class IuxBarLinksOwner {
public:
    // Whether the item may stand here; errorText names why not.
    virtual bool CanContainItem(const TuxBarItem* item, std::string& errorText) const = 0;
    // A new control that will show the links; null when the owner shows none.
    virtual TCustomuxBarControl* CreateBarControl() = 0;
    virtual classes::TPersistent* LinksOwnerObject() = 0;
    virtual TuxBarItemLinks* OwnedLinks() const = 0;
    // Whether the owner is in the middle of an update (then copied links find their items by name).
    virtual bool IsOwnerUpdating() const { return false; }
    // Whether the owner is being loaded from stored window data.
    virtual bool IsOwnerLoading() const { return false; }

protected:
    ~IuxBarLinksOwner() = default;
};

class TuxBarItemLink : public classes::TCollectionItem, public IuxBarSelectableItem {
public:
    // Joins the collection (when given) at its end and at the end of its recent order.
    explicit TuxBarItemLink(classes::TCollection* collection);
    ~TuxBarItemLink() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Assign(const classes::TPersistent* source) override;
    void DefineProperties(classes::TFiler& filer) override;
    // Virtual operations the link adds, in slot order.
    virtual void SetLinkIndex(int index) { SetIndex(index); }
    virtual void ImageChanged();

    // The item and the collection; the collection also when the link stands in none (null).
    virtual TuxBarItem* Item() const { return item_; }
    // A nil item frees the link itself; an item the owner refuses raises with the item's text.
    void SetItem(TuxBarItem* value);
    virtual TuxBarItemLinks* Collection() const;
    TuxBarItemLinks* OwnerLinks() const { return Collection(); }
    TuxBarManager* OwningBarManager() const;
    TCustomuxBarControl* GetBarControl() const;
    // The link this one stands for (a copy in another menu); the link itself when none.
    TuxBarItemLink* OriginLink() const { return originLink_ ? originLink_ : const_cast<TuxBarItemLink*>(this); }
    void SetOriginLink(TuxBarItemLink* value) { originLink_ = value; }
    // The bar the link was created from by merging; null for ordinary links.
    TuxBar* MergedFromBar() const { return mergedFromBar_; }
    void SetMergedFromBar(TuxBar* value) { mergedFromBar_ = value; }

    // Published properties.
    // BeginGroup in effect: not for the first shown link; a hidden link hands its group start on.
    virtual bool ReadBeginGroup() const;
    bool BeginGroup() const { return ReadBeginGroup(); }
    // The flag as set.
    bool OwnBeginGroup() const { return beginGroup_; }
    void SetBeginGroup(bool value);
    TuxBarButtonGroupPosition ButtonGroup() const { return buttonGroup_; }
    void SetButtonGroup(TuxBarButtonGroupPosition value);
    bool MostRecentlyUsed() const { return mostRecentlyUsed_; }
    void SetMostRecentlyUsed(bool value);
    TuxBarItemPosition Position() const { return position_; }
    void SetPosition(TuxBarItemPosition value);
    const std::string& UserCaption() const { return userCaption_; }
    void SetUserCaption(const std::string& value);
    virtual TuxBarUserDefines UserDefine() const { return userDefine_; }
    void SetUserDefine(TuxBarUserDefines value);
    gui::TBitmap* UserGlyph() const { return userGlyph_.get(); }
    void SetUserGlyph(gui::TBitmap* value);
    TuxBarPaintStyle UserPaintStyle() const { return userPaintStyle_; }
    void SetUserPaintStyle(TuxBarPaintStyle value);
    int UserWidth() const { return userWidth_; }
    void SetUserWidth(int value);
    TuxBarItemViewLevels ViewLevels() const { return viewLevels_; }
    void SetViewLevels(TuxBarItemViewLevels value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // An untyped value of the program's own, copied with the link.
    std::intptr_t Data() const { return data_; }
    void SetData(std::intptr_t value) { data_ = value; }

    // The values in effect: the user's where UserDefine says so (or without an item), else the item's.
    std::string EffectiveCaption() const;
    gui::TBitmap* EffectiveGlyph() const;
    TuxBarPaintStyle EffectivePaintStyle() const;
    int EffectiveWidth() const;

    // Positions in the collection's lists; -1 when not there.
    int ShowableIndex() const;
    virtual int ShownIndex() const;
    // The next shown link after this one, wrapping; null when this is the only one.
    TuxBarItemLink* NextShownLink() const;

    // The control showing the link; null while its bar control does not show it.
    virtual TuxBarItemControl* Control() const { return control_.get(); }
    // The rectangle the link's control takes in its bar control's client area.
    virtual win::RECT ItemRect() const { return itemRect_; }
    virtual void SetItemRect(const win::RECT& rect);
    virtual void CreateItemControl();
    virtual void FreeItemControl();
    // Not while the manager is update-locked.
    virtual void RecreateItemControl();
    // A screen point relative to the link's item rectangle.
    win::POINT ScreenToItem(win::POINT point) const;
    // The link is leaving its place: its group start goes to the next showable link.
    void HandOverBeginGroup();
    // Copies one value of the link a customizing popup was opened on (kinds 0, 4 .. 11).
    void ApplyCustomizingProperty(int kind, const TuxBarItemLink* source);
    virtual bool IsSelectedInDesigner() const;

    // Design-time selection: a link may always be deleted; its parent is the object owning its bar control.
    bool CanDeleteSelection() const override { return true; }
    void DeleteSelection() override { delete this; }
    classes::TPersistent* SelectableObject() override { return this; }
    TuxBarManager* SelectableBarManager() const override { return OwningBarManager(); }
    classes::TPersistent* MasterObject() const override;
    IuxBarSelectableItem* NextSelectableItem() override { return NextShownLink(); }
    IuxBarSelectableItem* GetSelectableParent() override;
    bool IsSelected() const override { return IsSelectedInDesigner(); }
    void SelectComponent(int mode) override;
    // Clears the manager's and the bar control's selection and selects the owner alone.
    void SelectParent() override;
    void InvalidateSelection() override { ImageChanged(); }

    // Personalised menus.
    int UseCount() const { return useCount_; }
    void SetUseCount(int value) { useCount_ = value; }
    // Moves the link to the front of its collection's recent order, counting a use when asked; climbs to
    // the links that opened its menu.
    virtual void MarkRecentlyUsed(bool countUse);
    virtual void MarkLeastRecentlyUsed();
    void SaveRecentPosition();
    void RestoreRecentPosition();
    void CopyRecentUsage(const TuxBarItemLink* other);
    // The position in the recent order; the remembered one for a link in no collection.
    int GetRecentIndex() const;
    // Use count and recent position from MostRecentlyUsed.
    void ResetUsageFromFlag();

    // Values read from stored data, taken over once the links are resolved or the layout is applied.
    const std::string& LoadedItemName() const { return loadedItemName_; }
    void SetLoadedItemName(const std::string& value) { loadedItemName_ = value; }
    bool LoadedVisible() const { return loadedVisible_; }
    void SetLoadedVisible(bool value) { loadedVisible_ = value; }
    int LoadedUseCount() const { return loadedUseCount_; }
    void SetLoadedUseCount(int value) { loadedUseCount_ = value; }
    int LoadedRecentIndex() const { return loadedRecentIndex_; }
    void SetLoadedRecentIndex(int value) { loadedRecentIndex_ = value; }
    // While a layout is read: the name of the item whose link stood before this one.
    const std::string& PrecedingItemName() const { return precedingItemName_; }
    void SetPrecedingItemName(const std::string& value) { precedingItemName_ = value; }

private:
    friend class TuxBarItemLinks;
    void MoveToRecentPosition(int position);
    void ClimbRecentUse(bool countUse);
    void ReadItemName(classes::TReader& reader);
    void WriteItemName(classes::TWriter& writer);
    bool ItemNameStored(const classes::TFiler& filer) const;
    void UserGlyphChanged(classes::TObject* sender);
    void NotifyControl(int change);
    void ChangedAll() { Changed(true); }

    TuxBarItem* item_ = nullptr;
    bool beginGroup_ = false;
    TuxBarButtonGroupPosition buttonGroup_ = bgpNone;
    bool mostRecentlyUsed_ = true;
    TuxBarItemPosition position_ = ipBeginsNewRow;
    std::string userCaption_;
    TuxBarUserDefines userDefine_ = 0;
    std::unique_ptr<gui::TBitmap> userGlyph_;
    TuxBarPaintStyle userPaintStyle_ = psStandard;
    int userWidth_ = 0;
    TuxBarItemViewLevels viewLevels_ = AllViewLevels;
    bool visible_ = true;
    std::intptr_t data_ = 0;
    TuxBarControlPtr<TuxBarItemControl> control_;
    win::RECT itemRect_{};
    int useCount_ = 0;
    int rememberedRecentIndex_ = -1;
    std::string loadedItemName_;
    bool loadedVisible_ = true;
    int loadedUseCount_ = 0;
    int loadedRecentIndex_ = -1;
    TuxBarItemLink* originLink_ = nullptr;
    TuxBar* mergedFromBar_ = nullptr;
    std::string precedingItemName_;
};

// Menu options of a links collection; a value is in effect (and stored) only once it was set.
class TuxBarItemOptions : public classes::TPersistent {
public:
    explicit TuxBarItemOptions(TuxBarItemLinks* links) : links_(links) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    classes::TPersistent* GetOwner() const override;

    TuxBarItemOptionValues AssignedValues() const { return assigned_; }
    void SetAssignedValues(TuxBarItemOptionValues value);
    bool ShowDescriptions() const { return (assigned_ & OptionValueBit(ioShowDescriptions)) ? showDescriptions_ : false; }
    void SetShowDescriptions(bool value);
    bool ShowShortCuts() const { return (assigned_ & OptionValueBit(ioShowShortCuts)) ? showShortCuts_ : true; }
    void SetShowShortCuts(bool value);
    TuxBarMenuItemSize Size() const { return (assigned_ & OptionValueBit(ioSize)) ? size_ : misNormal; }
    void SetSize(TuxBarMenuItemSize value);
    bool IsShowDescriptionsStored() const { return assigned_ & OptionValueBit(ioShowDescriptions); }
    bool IsShowShortCutsStored() const { return assigned_ & OptionValueBit(ioShowShortCuts); }
    bool IsSizeStored() const { return assigned_ & OptionValueBit(ioSize); }

private:
    TuxBarItemLinks* links_;
    TuxBarItemOptionValues assigned_ = 0;
    bool showDescriptions_ = false;
    bool showShortCuts_ = true;
    TuxBarMenuItemSize size_ = misNormal;
};

// A layout store's view of one stored link list (the section of a bar or a sub-item).
class IuxBarLinksLayoutSource {
public:
    // The stored link count, never more than the link sections that exist.
    virtual int StoredLinkCount() = 0;
    // Reads the link section at index into the link; a link left without an item is dropped afterwards.
    virtual void ReadLink(TuxBarItemLink& link, int index) = 0;

protected:
    ~IuxBarLinksLayoutSource() = default;
};

class TuxBarItemLinks : public classes::TCollection {
public:
    TuxBarItemLinks(TuxBarManager* manager, IuxBarLinksOwner* owner);
    ~TuxBarItemLinks() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Assign(const classes::TPersistent* source) override;
    // Virtual operations the links add, in slot order.
    virtual bool OwnerIsNotBar() const;
    virtual TuxBarItemLink* FindAcceleratedLink(char key, gui::TShiftState shift, TuxBarItemLink* startLink) const = 0;
    virtual bool DefaultOptionValue(TuxBarItemOptionValue value) const;
    // The value in effect for an option: own when assigned, else the parent bar control's links', else the default.
    virtual int ResolveOptionValue(TuxBarItemOptionValue value) const;
    virtual bool CanContainItem(const TuxBarItem* item, std::string& errorText) const;

    virtual int Count() const { return TCollection::Count(); }
    // Null outside 0 .. Count() - 1.
    virtual TuxBarItemLink* At(int index) const;
    TuxBarItemLink* GetLinkAt(int index) const { return At(index); }
    virtual TuxBarManager* OwningBarManager() const { return manager_; }
    IuxBarLinksOwner* Owner() const { return owner_; }
    // The owner's object: the bar, sub-item or popup menu.
    classes::TPersistent* OwnerObject() const { return owner_ ? owner_->LinksOwnerObject() : nullptr; }
    TuxBarItemOptions* ItemOptions() const { return itemOptions_.get(); }
    void SetItemOptions(TuxBarItemOptions* value) { itemOptions_->Assign(value); }

    // Adding and moving links.
    TuxBarItemLink* AppendLink();
    TuxBarItemLink* AddItemLink(TuxBarItem* item);
    // Makes an item of the class for the manager (the links' one when none is given) and links it; the
    // item is freed again when linking fails.
    TuxBarItemLink* AddItem(const classes::TClassInfo& itemClass, TuxBarManager* manager = nullptr);
    TuxBarItemLink* InsertLink(int index);
    // Only when both indexes are valid and differ.
    void MoveLink(int from, int to);
    int IndexOfLink(const TuxBarItemLink* link) const;
    int IndexOfItemName(const std::string& name) const;
    // Whether owner is this collection's owner or is reached through the links of the items' sub-menus.
    bool ContainsLinksOwner(const IuxBarLinksOwner* owner) const;

    // The lists the bar controls read.
    int UsableLinkCount() const { return int(usable_.size()); }
    TuxBarItemLink* GetUsableLink(int index) const;
    virtual int ShowableLinkCount() const { return int(showable_.size()); }
    virtual TuxBarItemLink* GetShowableLink(int index) const;
    virtual int ShownLinkCount() const { return int(shown_.size()); }
    virtual TuxBarItemLink* GetShownLink(int index) const;
    virtual void RebuildShownLists();
    // All shown links for menus; for a toolbar the leading shown links wholly inside its client area.
    int FullyVisibleLinkCount() const;
    virtual void ClearLinkRects();
    virtual bool HasItemControl(const TuxBarItemControl* control) const;

    // Keyboard navigation over the fully visible shown links whose controls can be selected, wrapping.
    virtual TuxBarItemLink* FirstSelectableLink() const;
    virtual TuxBarItemLink* LastSelectableLink() const;
    virtual TuxBarItemLink* NextSelectableLink(TuxBarItemLink* link, bool anyLink) const;
    virtual TuxBarItemLink* PrevSelectableLink(TuxBarItemLink* link, bool anyLink) const;
    // True when a link's item took the shortcut; a zero shortcut does nothing.
    virtual bool ExecuteShortCut(gui::TShortCut shortCut);
    virtual void UpdateItemActions();

    // The control showing the collection; null while none does.
    virtual TCustomuxBarControl* BarControl() const { return barControl_; }
    virtual void SetBarControl(TCustomuxBarControl* control) { barControl_ = control; }
    // Asks the owner for a new control, remembers it and hands it the links.
    TCustomuxBarControl* CreateBarControl();
    void FreeBarControl();

    // Options in effect.
    bool EffectiveShowDescriptions() const { return ResolveOptionValue(ioShowDescriptions) != 0; }
    bool EffectiveShowShortCuts() const { return ResolveOptionValue(ioShowShortCuts) != 0; }
    virtual TuxBarMenuItemSize EffectiveItemSize() const { return TuxBarMenuItemSize(ResolveOptionValue(ioSize)); }

    // Merging the links of another bar in, and taking them out again (all merged ones for a null bar).
    void MergeLinks(TuxBarItemLinks* source);
    void UnmergeLinks(TuxBar* bar);
    // The bar being merged while links are copied: the copies record it.
    static TuxBar* MergingBar();
    static void SetMergingBar(TuxBar* bar);

    // After loading: binds every link to the item of its stored name and applies the loaded state.
    void ResolveLoadedLinks();
    // Reads the links from a stored layout; the links of items new since the layout was stored keep their
    // designed place. newItemNames is null when the store has no items section.
    void ReadLinksLayout(IuxBarLinksLayoutSource& source, const std::vector<std::string>* newItemNames);
    // Every linked item reads its own nested layout (a sub-item its menu's links) below the base.
    void ReadSubItemLayouts(rtl::TCustomIniFile* iniFile, const std::string& base);

    // Personalised menus.
    bool UseRecentItems() const { return useRecentItems_; }
    void SetUseRecentItems(bool value) { useRecentItems_ = value; }
    bool UsesRecentItems() const;
    // How many links a collapsed menu displays; -1 for all.
    int CalcRecentLinkCount() const;
    int ShownLimit() const { return shownLimit_; }
    void SetShownLimit(int limit);
    void RestoreShownLimit();
    int RecentLinkCount() const { return int(recent_.size()); }
    TuxBarItemLink* RecentLinkAt(int index) const;
    // The showable links move in front of the others, both keeping their order.
    void NormalizeRecentOrder();
    void ApplyLoadedState(bool applyVisible);

    // Changes made by the system itself do not mark the design modified.
    bool IsInternal() const { return internal_; }
    void SetInternal(bool value) { internal_ = value; }
    bool IsAssigning() const { return assigning_; }
    // Reported after every change of the whole collection.
    classes::TNotifyEvent OnChange;

protected:
    void Update(classes::TCollectionItem* item) override;
    void Notify(classes::TCollectionItem* item, classes::TCollectionNotification action) override;
    bool IsLoading() const;
    bool IsDesigning() const;

private:
    friend class TuxBarItemLink;
    void CleanSeparators();
    TuxBarItemLink* StepSelectable(TuxBarItemLink* link, bool anyLink, int direction) const;
    TCustomuxBarControl* ParentBarControl() const;
    void PlaceKeptLinks(const std::vector<TuxBarItemLink*>& kept);

    TuxBarManager* manager_;
    IuxBarLinksOwner* owner_;
    std::unique_ptr<TuxBarItemOptions> itemOptions_;
    TCustomuxBarControl* barControl_ = nullptr;
    std::vector<TuxBarItemLink*> usable_;
    std::vector<TuxBarItemLink*> showable_;
    std::vector<TuxBarItemLink*> shown_;
    std::vector<TuxBarItemLink*> recent_;
    int shownLimit_ = -1;
    int previousShownLimit_ = -1;
    bool useRecentItems_ = true;
    bool assigning_ = false;
    bool internal_ = false;
};

// The links of a toolbar or the main menu bar.
class TuxBarControlItemLinks : public TuxBarItemLinks {
public:
    using TuxBarItemLinks::TuxBarItemLinks;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Over the selectable links, and only while the bar control's window is visible.
    TuxBarItemLink* FindAcceleratedLink(char key, gui::TShiftState shift, TuxBarItemLink* startLink) const override;
};

// The links of a sub-item or a popup menu.
class TuxBarSubMenuControlItemLinks : public TuxBarItemLinks {
public:
    using TuxBarItemLinks::TuxBarItemLinks;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    bool OwnerIsNotBar() const override { return true; }
    // Over the showable links, starting after startLink (after the first showable link without one).
    TuxBarItemLink* FindAcceleratedLink(char key, gui::TShiftState shift, TuxBarItemLink* startLink) const override;
};

// Whether a caption's accelerator is the key: Alt is ignored, an upper-case letter matches with or
// without Shift, a digit only without modifiers, anything else as VkKeyScan types it (Shift and Ctrl).
bool uxBarCaptionMatchesKey(const std::string& caption, char key, gui::TShiftState shift);

}  // namespace bars

#pragma once
// Items that open menus: sub-items with links of their own, and the container items that expand into
// generated links when their menu opens (a list of strings, the links of another item, the titled file
// list of an application menu's extra pane).

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarExtraPaneEntries.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/links/uxBarSubMenuOwner.h"

#include "platform/rtl/StringList.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {
class TCanvas;
}

namespace bars {

class TuxBar;

using TuxBarPaintSubMenuBarEvent = rtl::Method<void(classes::TObject* sender, gui::TCanvas* canvas, const win::RECT& rect)>;

class TCustomuxBarSubItem : public TuxBarItem, public IuxBarLinksOwner, public IuxBarSubMenuOwner {
public:
    explicit TCustomuxBarSubItem(classes::TComponent* owner);
    ~TCustomuxBarSubItem() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool AcceptsDirectClick() const override { return false; }
    TuxBarItemLinks* OwnedItemLinks() const override { return itemLinks_.get(); }
    int ImageKind() const override;
    void BarNotification(classes::TOperation operation, classes::TComponent* bar) override;
    std::string DefaultCaption() const override { return "New SubItem"; }
    void LoadNestedLayout(rtl::TCustomIniFile* iniFile, const std::string& base) override;
    void ReadNestedLinks(rtl::TCustomIniFile* iniFile, const std::string& base, TuxBarStoringKind storingKind) override;
    void ReadNestedRecentFlags(rtl::TCustomIniFile* iniFile, const std::string& base) override;
    void WriteNestedLinks(rtl::TCustomIniFile* iniFile, const std::string& base, TuxBarStoringKind storingKind) override;
    // The side bar of the sub-item's menus.
    virtual void DoPaintBar(gui::TCanvas* canvas, const win::RECT& rect);
    int SubMenuBarWidth() const override { return barSize_; }
    void PaintSubMenuBar(gui::TCanvas* canvas, const win::RECT& rect) override { DoPaintBar(canvas, rect); }

    // The links the sub-item's menu shows.
    TuxBarItemLinks* ItemLinks() const { return itemLinks_.get(); }
    void SetItemLinks(TuxBarItemLinks* value);
    // Puts other links in place of the sub-item's own.
    void AdoptItemLinks(std::unique_ptr<TuxBarItemLinks> links) { itemLinks_ = std::move(links); }

    // Owner of the links.
    bool CanContainItem(const TuxBarItem* item, std::string& errorText) const override { return CanLinkItem(item, errorText); }
    TCustomuxBarControl* CreateBarControl() override { return CreateSubMenuControl(); }
    // A new menu window for the links, owned by the manager of the item's active link or its own.
    virtual TCustomuxBarControl* CreateSubMenuControl();
    classes::TPersistent* LinksOwnerObject() override { return this; }
    TuxBarItemLinks* OwnedLinks() const override { return itemLinks_.get(); }
    bool IsOwnerLoading() const override { return HasState(classes::csLoading); }
    // Whether an item may be linked into this sub-item's menu: it must go on a menu, and an item that owns
    // links may not lead back here ("You cannot create recursive menus").
    bool CanLinkItem(const TuxBarItem* item, std::string& errorText) const;

    int BarSize() const { return barSize_; }
    void SetBarSize(int value) { barSize_ = value < 0 ? 0 : value; }
    bool Detachable() const { return detachable_; }
    void SetDetachable(bool value) { detachable_ = value; }
    // The index of the bar in the manager's bars, -1 for none; any other index, or a manager without bars,
    // gives -1.
    int DetachingBar() const;
    void SetDetachingBar(int value);
    bool Internal() const { return internal_; }
    // The sub-item and its links stay out of the designer's notice.
    void SetLinksInternal(bool value)
    {
        internal_ = value;
        itemLinks_->SetInternal(value);
    }

    classes::TNotifyEvent OnCloseUp, OnDetaching, OnPopup;
    TuxBarPaintSubMenuBarEvent OnPaintBar;

private:
    int barSize_ = 0;
    bool detachable_ = false;
    TuxBar* detachingBar_ = nullptr;
    std::unique_ptr<TuxBarItemLinks> itemLinks_;
    bool internal_ = false;
};

class TuxBarSubItem : public TCustomuxBarSubItem {
public:
    explicit TuxBarSubItem(classes::TComponent* owner) : TCustomuxBarSubItem(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool IsCompatibleWith(const TuxBarItem* item) const override;

    bool AllowCustomizing() const { return allowCustomizing_; }
    void SetAllowCustomizing(bool value) { allowCustomizing_ = value; }

private:
    bool allowCustomizing_ = true;
};

// A sub-item whose menu shows links generated when it opens.
class TCustomuxBarContainerItem : public TCustomuxBarSubItem {
public:
    explicit TCustomuxBarContainerItem(classes::TComponent* owner) : TCustomuxBarSubItem(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Available: only with something to show.
    bool IsAvailable() const override { return static_cast<bool>(OnGetData); }
    // A pending clear first, then OnGetData when asked for (not from inside it); the kinds then insert
    // their generated links into links from index on, each remembering link as the one it stands for.
    virtual void FillLinks(TuxBarItemLinks* links, int index, TuxBarItemLink* link, bool fireGetData);
    // Frees the generated links that stand at index: the run of links that stand for a link of this item.
    virtual void ClearLinks(TuxBarItemLinks* links, int index);
    virtual void ClearItemList() { clearPending_ = false; }
    virtual bool FirstLinkBeginsGroup() const { return false; }
    // Whether the item's own link steps aside while its generated links stand in a menu in its place.
    virtual bool HidesOwnLinkWhenExpanded() const { return true; }
    // The generated links must be made again: the menus showing them in place rebuild, and the item's
    // visibility changes; not while OnGetData runs.
    virtual void ContentsChanged();
    void RequestClear() { clearPending_ = true; }
    bool ClearPending() const { return clearPending_; }

    classes::TNotifyEvent OnGetData;

private:
    bool inGetData_ = false;
    bool clearPending_ = false;
};

// A menu of strings, one generated button per entry ("-" makes a group line); clicking one chooses it.
class TuxBarListItem : public TCustomuxBarContainerItem {
public:
    explicit TuxBarListItem(classes::TComponent* owner);
    ~TuxBarListItem() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool IsAvailable() const override;
    // Makes the buttons on the first fill and gives them their captions, checks and state.
    void FillLinks(TuxBarItemLinks* links, int index, TuxBarItemLink* link, bool fireGetData) override;
    // The generated buttons go once nothing links them any more.
    void ClearItemList() override;
    void Click() override;

    virtual std::string GetItemHint(const std::string&) const { return {}; }
    virtual std::string GetTextOf(const std::string& text) const { return text; }
    virtual std::string GetDisplayText(int index) const;
    // The caption of the k-th entry that is no group line: numbered "&1 " .. "&9 ", "&A " on, while the
    // number stays a character; the display text alone without numbers or from the 201st entry on.
    std::string CaptionOfEntry(int k, int index) const;

    rtl::TStringList* Items() const { return items_.get(); }
    void SetItems(rtl::TStrings* value);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value) { itemIndex_ = value; }
    // The position of ItemIndex among the entries that are no group lines; -1 outside them.
    int DataIndex() const;
    void SetDataIndex(int value);
    bool ShowCheck() const { return showCheck_; }
    void SetShowCheck(bool value) { showCheck_ = value; }
    bool ShowNumbers() const { return showNumbers_; }
    void SetShowNumbers(bool value) { showNumbers_ = value; }
    int GeneratedButtonCount() const { return int(buttons_.size()); }
    TuxBarButton* GeneratedButton(int k) const { return buttons_.at(std::size_t(k)); }
    // Entry k (no group line) begins a group: it is the first, or follows a "-".
    bool EntryBeginsGroup(int index) const;

protected:
    // A generated button freed by its owner form first leaves the list.
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    void ButtonClick(classes::TObject* sender);
    void FreeButtons();

    std::unique_ptr<rtl::TStringList> items_;
    int itemIndex_ = -1;
    bool showCheck_ = false;
    bool showNumbers_ = true;
    std::vector<TuxBarButton*> buttons_;
};

// A sub-item whose menu shows the showable links of its own links collection in its place.
class TuxBarContainerItem : public TCustomuxBarContainerItem {
public:
    explicit TuxBarContainerItem(classes::TComponent* owner);
    ~TuxBarContainerItem() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool IsAvailable() const override;
    bool FirstLinkBeginsGroup() const override { return true; }
    bool IsCompatibleWith(const TuxBarItem* item) const override;
    // Copies of its own showable links; nothing when links are its own.
    void FillLinks(TuxBarItemLinks* links, int index, TuxBarItemLink* link, bool fireGetData) override;
    // One of its links has an item shown in the current mode.
    virtual bool HasShownContent() const;

private:
    void OwnLinksChanged(classes::TObject* sender);
};

// The titled file list of an application menu's extra pane: an entry's text is a path, shown by its
// file name without extension unless its data names it, with the data's image beside it.
class TuxBarExtraPaneListItem : public TuxBarListItem {
public:
    using TDisplayTextEvent = rtl::Method<void(TuxBarExtraPaneListItem* sender, int index, std::string& text)>;

    explicit TuxBarExtraPaneListItem(classes::TComponent* owner) : TuxBarListItem(owner) {}
    ~TuxBarExtraPaneListItem() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The entries under a header that shows the item's caption, each with its data's image; when any
    // entry has one, every entry shows caption and image.
    void FillLinks(TuxBarItemLinks* links, int index, TuxBarItemLink* link, bool fireGetData) override;

    bool IsAvailable() const override { return TuxBarListItem::IsAvailable() || !Caption().empty(); }
    std::string GetItemHint(const std::string& text) const override { return text; }
    // The data's name, then OnGetDisplayText, and when still empty the file name of the data's path
    // (of the entry's text without data) without extension.
    std::string GetDisplayText(int index) const override;

    // Items made anew from copies of the entries: one line per entry, its path, carrying the copy.
    void RefillItems(const TuxBarExtraPaneEntries& entries);
    // The data of entry index; null for a line that came without (added to Items directly).
    const TuxBarExtraPaneEntry* EntryData(int index) const;

    TDisplayTextEvent OnGetDisplayText;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    // The copies the lines of Items carry.
    TuxBarExtraPaneEntries entries_;
    TuxBarItem* header_ = nullptr;
};

}  // namespace bars

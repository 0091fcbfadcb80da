/*
 * Stands in for the links, menus and owning items around real bar items, and records what the
 * items do to them. A link enters its collection and its item when it is made and leaves both when
 * it is destroyed, so either side may free it. The collection holds the links in two orders, by
 * placement and by recent use, and the links themselves keep both up to date. A link gets a
 * control only while its collection has a bar control. The fixture puts a manager on a form that
 * owns it and the items, so everything goes with the form.
 */
#pragma once
// A manager on a shown form with items in its categories, and a links collection that notes the
// shortcuts offered to it.

#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/TestItemControl.h"

#include <algorithm>
#include <memory>

#include <vector>

namespace barstest {

// A link and its collection refer to each other. The members of the link that reach into the
// collection are therefore defined after both classes.
class PlacedLinks;

// A placement of an item that behaves as the items expect of links: it joins its item's links, an item
// may free it, and it goes from its collection and its item as it goes. Its bar, when there is one,
// shows it with a test item control.
class PlacedLink : public bars::TuxBarItemLink {
public:
    // Registers the new link with the collection and the item, so it must be made with new: the
    // collection deletes what it still holds.
    PlacedLink(PlacedLinks* links, bars::TuxBarItem* item);
    ~PlacedLink() override;

    bars::TuxBarItem* Item() const override { return item_; }
    bars::TuxBarItemLinks* Collection() const override;
    bars::TuxBarItemControl* Control() const override { return control_.get(); }
    bars::TuxBarUserDefines UserDefine() const override { return userDefine; }
    void CreateItemControl() override;
    void FreeItemControl() override { control_.reset(); }
    // The request is counted even when no control comes of it, as happens while the collection has
    // no bar control.
    void RecreateItemControl() override
    {
        ++recreated;
        FreeItemControl();
        CreateItemControl();
    }
    void MarkRecentlyUsed(bool countUse) override;
    void MarkLeastRecentlyUsed() override;
    win::RECT ItemRect() const override { return rect_; }
    void SetItemRect(const win::RECT& rect) override { rect_ = rect; }
    bool ReadBeginGroup() const override { return false; }
    int ShownIndex() const override;
    bool IsSelectedInDesigner() const override { return false; }

    int useCount = 0;
    int recreated = 0;
    // The user's own values the link shows in place of its item's.
    bars::TuxBarUserDefines userDefine = 0;

private:
    PlacedLinks* links_;
    bars::TuxBarItem* item_;
    win::RECT rect_{};
    std::unique_ptr<TestItemControl> control_;
};

// The links one bar or menu shows, with their recent order (most recent first).
class PlacedLinks : public bars::TuxBarItemLinks {
public:
    explicit PlacedLinks(bars::TuxBarManager* manager = nullptr, gui::TShortCut takes = 0)
        : TuxBarItemLinks(manager, nullptr), manager_(manager), takes_(takes)
    {
    }
    ~PlacedLinks() override
    {
        // Each link takes itself out of the vector as it is deleted, so the loop shrinks it from
        // the end; iterating over it would break. The items must still be alive, since a link also
        // signs off from its item.
        while (!links_.empty()) {
            delete links_.back();
        }
    }

    // The link puts itself in the lists, so the result may be ignored. It is not the caller's to
    // keep: the item or this collection may free it.
    PlacedLink* Add(bars::TuxBarItem* item) { return new PlacedLink(this, item); }
    // Throws for an index out of range, where At returns null.
    PlacedLink* Link(int index) const { return links_.at(std::size_t(index)); }
    const std::vector<PlacedLink*>& RecentOrder() const { return recent_; }

    int Count() const override { return int(links_.size()); }
    bars::TuxBarItemLink* At(int index) const override
    {
        return index >= 0 && index < Count() ? links_[std::size_t(index)] : nullptr;
    }
    bars::TuxBarManager* OwningBarManager() const override { return manager_; }
    bars::TCustomuxBarControl* BarControl() const override { return barControl_; }
    void RebuildShownLists() override { ++rebuilds; }
    bool ExecuteShortCut(gui::TShortCut shortCut) override
    {
        // Every shortcut is noted before anything decides on it, including those that nobody
        // takes.
        offered.push_back(shortCut);
        // A takes_ of 0 stands for taking none, so an offered 0 must not match it. Otherwise the
        // links' items are asked in order until one handles the shortcut.
        if (shortCut != 0 && shortCut == takes_) {
            return true;
        }
        return std::ranges::any_of(links_, [shortCut](PlacedLink* link) { return link->Item()->HandleEnabledAction(shortCut); });
    }
    int ShowableLinkCount() const override { return Count(); }
    bars::TuxBarItemLink* GetShowableLink(int index) const override { return At(index); }
    int ShownLinkCount() const override { return Count(); }
    bars::TuxBarItemLink* GetShownLink(int index) const override { return At(index); }
    void SetBarControl(bars::TCustomuxBarControl* control) override { barControl_ = control; }
    void ClearLinkRects() override {}
    bool HasItemControl(const bars::TuxBarItemControl* control) const override
    {
        // A link without a control returns null, so without the first test a null argument would
        // match it.
        return std::ranges::any_of(links_, [control](PlacedLink* link) { return control && link->Control() == control; });
    }
    bars::TuxBarMenuItemSize EffectiveItemSize() const override { return bars::misNormal; }
    void UpdateItemActions() override {}
    bars::TuxBarItemLink* FirstSelectableLink() const override { return nullptr; }
    bars::TuxBarItemLink* LastSelectableLink() const override { return nullptr; }
    bars::TuxBarItemLink* NextSelectableLink(bars::TuxBarItemLink*, bool) const override { return nullptr; }
    bars::TuxBarItemLink* PrevSelectableLink(bars::TuxBarItemLink*, bool) const override { return nullptr; }
    bars::TuxBarItemLink* FindAcceleratedLink(char, gui::TShiftState, bars::TuxBarItemLink*) const override
    {
        return nullptr;
    }

    std::vector<gui::TShortCut> offered;
    int rebuilds = 0;

private:
    // Links add, remove and reorder themselves directly in the two vectors below.
    friend class PlacedLink;
    bars::TuxBarManager* manager_;
    gui::TShortCut takes_;
    bars::TCustomuxBarControl* barControl_ = nullptr;
    // The order of placement, which also serves as the shown order and gives ShownIndex. Both
    // vectors hold the same links.
    std::vector<PlacedLink*> links_;
    std::vector<PlacedLink*> recent_;
};

inline PlacedLink::PlacedLink(PlacedLinks* links, bars::TuxBarItem* item)
    : TuxBarItemLink(nullptr), links_(links), item_(item)
{
    links_->links_.push_back(this);
    // A new link goes to the end, as the least recently used. Placing A, B and C gives A, B, C;
    // marking C as used gives C, A, B; marking A as least used then gives C, B, A.
    links_->recent_.push_back(this);
    item_->AddLink(this);
}

inline PlacedLink::~PlacedLink()
{
    // The control was made with a pointer to this link, so it goes first, while the link is still
    // in its collection and its item.
    FreeItemControl();
    std::erase(links_->links_, this);
    std::erase(links_->recent_, this);
    item_->RemoveLink(this);
}

inline bars::TuxBarItemLinks* PlacedLink::Collection() const { return links_; }

inline void PlacedLink::CreateItemControl()
{
    // Does nothing without a bar control to place it on, and keeps a control that is already
    // there. Setting the bar control later doesn't make one by itself; this has to be called
    // again.
    if (!control_ && links_->BarControl()) {
        control_ = std::make_unique<TestItemControl>(links_->BarControl(), this, 40, 20);
    }
}

inline void PlacedLink::MarkRecentlyUsed(bool countUse)
{
    // Taken out before it is put in front, so that the link stays in the list once. Its use count
    // goes up only when asked for, but it moves to the front either way.
    std::erase(links_->recent_, this);
    links_->recent_.insert(links_->recent_.begin(), this);
    useCount += countUse ? 1 : 0;
}

inline void PlacedLink::MarkLeastRecentlyUsed()
{
    std::erase(links_->recent_, this);
    links_->recent_.push_back(this);
}

inline int PlacedLink::ShownIndex() const
{
    const auto at = std::ranges::find(links_->links_, this);
    return at == links_->links_.end() ? -1 : int(at - links_->links_.begin());
}

// A popup menu that never opens: it notes where it was asked to and leaves the closing to the
// test.
class TestPopupMenu : public bars::TuxBarPopupMenu {
public:
    explicit TestPopupMenu(classes::TComponent* owner) : TuxBarPopupMenu(owner) {}
    bool GetEnabled() const override { return true; }
    void SetEnabled(bool) override {}
    void SetVisible(bars::TuxBarItemVisible) override {}
    void Popup(int x, int y) override { poppedAt.push_back({x, y}); }
    // Only this way of opening notes an owner height, so the two records run in step only if Popup
    // is not used as well.
    void PopupEx(int x, int y, int, int ownerHeight, bool, const win::RECT*, bool, gui::TWinControl*) override
    {
        poppedAt.push_back({x, y});
        ownerHeights.push_back(ownerHeight);
    }
    // Closes the open menu as a click outside it would.
    void CloseUp()
    {
        if (OnCloseUp) {
            OnCloseUp(this);
        }
    }
    // The method is const but hands out links that can be changed, hence the cast.
    bars::TuxBarItemLinks* ItemLinks() const override { return const_cast<PlacedLinks*>(&links); }
    bool UsesOwnMessageLoop() const override { return ownMessageLoop; }

    PlacedLinks links;
    bool ownMessageLoop = true;
    std::vector<win::POINT> poppedAt;
    std::vector<int> ownerHeights;
};

// An item that owns links, as a sub-item does: shortcuts go to them, never to a click of its own.
class OwningItem : public bars::TuxBarItem {
public:
    // The links stay the caller's and are held by reference, so they must outlive the item.
    OwningItem(classes::TComponent* owner, PlacedLinks& links) : TuxBarItem(owner), links_(links) {}
    bool AcceptsDirectClick() const override { return false; }
    bars::TuxBarItemLinks* OwnedItemLinks() const override { return &links_; }

private:
    PlacedLinks& links_;
};

class ItemTest : public BarsTest {
protected:
    void SetUp() override
    {
        // The base fixture sets up the libraries before the form and the manager are made. The
        // form owns the manager, so no TearDown is needed here: the base one deletes the form
        // before it shuts the libraries down.
        BarsTest::SetUp();
        MakeForm(300, 200);
        manager = new bars::TuxBarManager(form);
    }

    // The item is owned by the form and is given no manager. The caller gets a pointer it must not
    // delete while the form is to free it.
    bars::TuxBarItem* AddItem(const char* name, int category)
    {
        auto* item = new bars::TuxBarItem(form);
        item->SetName(name);
        item->SetCategory(category);
        return item;
    }

    // Lists the names in the manager's own order, so a test can check both which items it knows
    // and how they are sorted.
    std::vector<std::string> ItemNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < manager->GetItemCount(); ++i) {
            names.push_back(manager->GetItemAt(i)->Name());
        }
        return names;
    }

    bars::TuxBarManager* manager = nullptr;
};

}  // namespace barstest

#pragma once
// A manager on a shown form with items in its categories, and a links collection that notes the
// shortcuts offered to it.

#include "bars/uxBarItem.h"
#include "bars/uxBarItemLinks.h"
#include "bars/uxBarManager.h"
#include "bars/uxBarPopupMenu.h"
#include "tests/bars/BarsFixture.h"

#include <vector>

namespace barstest {

// Links of an item's own (as a sub-item has) that take one shortcut.
class ShortCutLinks : public bars::TuxBarItemLinks {
public:
    explicit ShortCutLinks(gui::TShortCut takes) : takes_(takes) {}
    int Count() const override { return 0; }
    bars::TuxBarItemLink* At(int) const override { return nullptr; }
    bars::TuxBarManager* OwningBarManager() const override { return nullptr; }
    bars::TCustomuxBarControl* BarControl() const override { return nullptr; }
    void RebuildShownLists() override {}
    bool ExecuteShortCut(gui::TShortCut shortCut) override
    {
        offered.push_back(shortCut);
        return shortCut == takes_;
    }

    std::vector<gui::TShortCut> offered;

private:
    gui::TShortCut takes_;
};

// A placement of an item, as far as the items ask about it.
class PlainLink : public bars::TuxBarItemLink {
public:
    PlainLink(bars::TuxBarItemLinks* collection, bars::TuxBarItem* item) : collection_(collection), item_(item) {}
    bars::TuxBarItem* Item() const override { return item_; }
    bars::TuxBarItemLinks* Collection() const override { return collection_; }
    bars::TuxBarItemControl* Control() const override { return nullptr; }
    bars::TuxBarUserDefines UserDefine() const override { return 0; }
    void CreateItemControl() override {}
    void FreeItemControl() override {}
    void RecreateItemControl() override {}
    void MarkRecentlyUsed(bool) override {}
    void MarkLeastRecentlyUsed() override {}

private:
    bars::TuxBarItemLinks* collection_;
    bars::TuxBarItem* item_;
};

// The links a popup menu shows.
class PlainLinks : public ShortCutLinks {
public:
    PlainLinks() : ShortCutLinks(0) {}
    ~PlainLinks() override
    {
        for (PlainLink* link : links_) {
            delete link;
        }
    }
    void Add(bars::TuxBarItem* item) { links_.push_back(new PlainLink(this, item)); }
    int Count() const override { return int(links_.size()); }
    bars::TuxBarItemLink* At(int index) const override { return links_.at(std::size_t(index)); }

private:
    std::vector<PlainLink*> links_;
};

class TestPopupMenu : public bars::TuxBarPopupMenu {
public:
    explicit TestPopupMenu(classes::TComponent* owner) : TuxBarPopupMenu(owner) {}
    bool GetEnabled() const override { return true; }
    void SetEnabled(bool) override {}
    void SetVisible(bars::TuxBarItemVisible) override {}
    void Popup(int x, int y) override { poppedAt.push_back({x, y}); }
    bars::TuxBarItemLinks* ItemLinks() const override { return const_cast<PlainLinks*>(&links); }

    PlainLinks links;
    std::vector<win::POINT> poppedAt;
};

// An item that owns links, as a sub-item does: shortcuts go to them, never to a click of its own.
class OwningItem : public bars::TuxBarItem {
public:
    OwningItem(classes::TComponent* owner, ShortCutLinks& links) : TuxBarItem(owner), links_(links) {}
    bool AcceptsDirectClick() const override { return false; }
    bars::TuxBarItemLinks* OwnedItemLinks() const override { return &links_; }

private:
    ShortCutLinks& links_;
};

class ItemTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(300, 200);
        manager = new bars::TuxBarManager(form);
    }

    bars::TuxBarItem* AddItem(const char* name, int category)
    {
        auto* item = new bars::TuxBarItem(form);
        item->SetName(name);
        item->SetCategory(category);
        return item;
    }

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

#pragma once
// A collection whose items are components owned by the parent component's owner, and the unique names
// such items get.

#include "platform/classes/Component.h"
#include "platform/classes/Persistent.h"
#include "platform/rtl/Method.h"

#include <string>
#include <string_view>
#include <vector>

namespace controls {

class TclComponentCollectionItem;

enum TclComponentCollectionNotification { ccnAdded, ccnChanged, ccnExtracting, ccnExtracted };

using TclComponentCollectionChangeEvent =
    rtl::Method<void(classes::TObject* sender, TclComponentCollectionItem* item, TclComponentCollectionNotification action)>;

// A collection whose items are components owned by the parent component's owner.
class TclComponentCollection : public classes::TPersistent {
public:
    TclComponentCollection(classes::TComponent* parentComponent, const classes::TClassInfo& itemClass);
    ~TclComponentCollection() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    classes::TPersistent* GetOwner() const override { return parent_; }
    // From another collection: a copy of each of its items, under one update lock.
    void Assign(const classes::TPersistent* source) override;

    virtual void ItemNotification(TclComponentCollectionItem* item, TclComponentCollectionNotification action);
    virtual void AssignItemName(TclComponentCollectionItem* item);
    virtual void FireChange(TclComponentCollectionItem* item, TclComponentCollectionNotification action);
    virtual void LockUpdates() { ++lockCount_; }
    // With force, reports a change of all items (item null, changed).
    virtual void UnlockUpdates(bool force);

    TclComponentCollectionItem* AppendNewItem();
    TclComponentCollectionItem* ItemAt(int index) const { return items_.at(index); }
    int ItemCount() const { return int(items_.size()); }
    int IndexOf(const TclComponentCollectionItem* item) const;
    // Frees the items, last first, under one update lock.
    void Clear();
    classes::TComponent* ParentComponent() const { return parent_; }
    const classes::TClassInfo& ItemClass() const { return itemClass_; }

    TclComponentCollectionChangeEvent OnChange;

private:
    friend class TclComponentCollectionItem;
    // Only items of the item class are taken.
    void InsertItem(TclComponentCollectionItem* item);
    void RemoveItem(TclComponentCollectionItem* item);
    void MoveItem(TclComponentCollectionItem* item, int index);
    void Report(TclComponentCollectionItem* item, TclComponentCollectionNotification action);

    classes::TComponent* parent_;
    const classes::TClassInfo& itemClass_;
    std::vector<TclComponentCollectionItem*> items_;
    int lockCount_ = 0;
    int nextId_ = 0;
};

class TclComponentCollectionItem : public classes::TComponent {
public:
    explicit TclComponentCollectionItem(classes::TComponent* owner) : TComponent(owner) {}
    // Leaves its collection first.
    ~TclComponentCollectionItem() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The collection a parent component offers for this item; none here.
    virtual TclComponentCollection* CollectionOfParent(classes::TComponent* parent) const;
    virtual std::string DisplayText() const { return Name(); }
    virtual void MoveToCollection(TclComponentCollection* collection);
    // Moves the item in its collection's list and reports a change of all items.
    virtual void MoveToIndex(int index);

    classes::TComponent* GetParentComponent() const override;
    bool HasParent() const override;
    void SetParentComponent(classes::TComponent* parent) override;

    TclComponentCollection* Collection() const { return collection_; }
    int Id() const { return id_; }
    int IndexInCollection() const { return collection_ ? collection_->IndexOf(this) : -1; }
    // Reports a change of the item (or of all items) unless it is being destroyed.
    void NotifyChanged(bool all = false);

private:
    friend class TclComponentCollection;
    TclComponentCollection* collection_ = nullptr;
    int id_ = 0;
};

// The parent component's name, a stem and a number, raised until no other component of the owner has
// the name (without regard to case). The stem is the base name's letters, digits and underscores, with
// the item's class name (less the prefix, or less a leading "T") before it when it is empty or starts
// with a digit. Numbers start at 1 without a base name, else at 0 (no number).
std::string clMakeUniqueItemName(classes::TComponent* owner, classes::TComponent* parent,
                                 classes::TComponent* item, std::string_view prefix, std::string_view baseName);

}  // namespace controls

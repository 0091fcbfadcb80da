/*
 * Keeps a list of components that enter and leave it through their own parent-setting calls, and
 * makes names that are unique within an owner. An item's MoveToCollection drives membership: it
 * calls RemoveItem on the old collection and InsertItem on the new one, and these update the list
 * and the item's back pointer. Changes go out through ItemNotification, which the update lock does
 * not hold back, and through Report, which reaches FireChange and OnChange only while the lock
 * count is zero or less.
 */
#include "controls/clComponentCollections.h"

#include "platform/rtl/Collation.h"

#include <algorithm>
#include <cctype>

namespace controls {

// TclComponentCollection

TclComponentCollection::TclComponentCollection(classes::TComponent* parentComponent,
                                               const classes::TClassInfo& itemClass)
    : parent_(parentComponent), itemClass_(itemClass)
{
}

TclComponentCollection::~TclComponentCollection()
{
    // Starting from a count of 1, Clear's own lock and unlock end at 1 again, so OnChange does not
    // run from a collection under destruction.
    lockCount_ = 1;
    Clear();
}

const classes::TClassInfo& TclComponentCollection::StaticClass()
{
    static const classes::TClassInfo info("TclComponentCollection", &TPersistent::StaticClass());
    return info;
}

void TclComponentCollection::Assign(const classes::TPersistent* source)
{
    auto* other = dynamic_cast<const TclComponentCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    LockUpdates();
    try {
        // Inside the outer lock Clear reports nothing; listeners hear of the whole copy once, from
        // the unlock at the end.
        Clear();
        for (TclComponentCollectionItem* item : other->items_)
            AppendNewItem()->Assign(item);
    } catch (...) {
        UnlockUpdates(true);
        throw;
    }
    UnlockUpdates(true);
}

void TclComponentCollection::ItemNotification(TclComponentCollectionItem*, TclComponentCollectionNotification) {}
void TclComponentCollection::AssignItemName(TclComponentCollectionItem*) {}

void TclComponentCollection::FireChange(TclComponentCollectionItem* item, TclComponentCollectionNotification action)
{
    if (OnChange)
        OnChange(this, item, action);
}

void TclComponentCollection::UnlockUpdates(bool force)
{
    --lockCount_;
    if (force)
        Report(nullptr, ccnChanged);
}

TclComponentCollectionItem* TclComponentCollection::AppendNewItem()
{
    if (!itemClass_.createComponent)
        return nullptr;
    // The item joins the collection only through SetParentComponent, so the item class must
    // override CollectionOfParent to answer this collection; the base answers null and the item
    // stays outside.
    classes::TComponent* created = itemClass_.createComponent(parent_ ? parent_->Owner() : nullptr);
    auto* item = dynamic_cast<TclComponentCollectionItem*>(created);
    if (!item) {
        delete created;
        return nullptr;
    }
    item->SetParentComponent(parent_);
    AssignItemName(item);
    return item;
}

int TclComponentCollection::IndexOf(const TclComponentCollectionItem* item) const
{
    auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : int(found - items_.begin());
}

void TclComponentCollection::Clear()
{
    LockUpdates();
    // Each delete runs the item's destructor, which takes it out of items_ through RemoveItem;
    // without that the loop would not end.
    while (!items_.empty())
        delete items_.back();
    UnlockUpdates(true);
}

void TclComponentCollection::InsertItem(TclComponentCollectionItem* item)
{
    // A refused item ends up in no collection, since MoveToCollection has already taken it out of
    // the old one.
    if (!item->InheritsFrom(itemClass_))
        return;
    items_.push_back(item);
    item->collection_ = this;
    item->id_ = nextId_++;
    ItemNotification(item, ccnAdded);
    Report(item, ccnAdded);
}

void TclComponentCollection::RemoveItem(TclComponentCollectionItem* item)
{
    // ccnExtracting is sent while the item is still listed and linked, ccnExtracted when it is
    // neither.
    ItemNotification(item, ccnExtracting);
    std::erase(items_, item);
    item->collection_ = nullptr;
    ItemNotification(item, ccnExtracted);
    Report(item, ccnExtracted);
}

void TclComponentCollection::MoveItem(TclComponentCollectionItem* item, int index)
{
    const int current = IndexOf(item);
    if (current < 0)
        return;
    index = std::clamp(index, 0, int(items_.size()) - 1);
    if (index == current)
        return;
    // The index counts in the list after the erase: moving A in A, B, C to 2 leaves B, C and then
    // inserts A at the end.
    items_.erase(items_.begin() + current);
    items_.insert(items_.begin() + index, item);
    Report(nullptr, ccnChanged);
}

void TclComponentCollection::Report(TclComponentCollectionItem* item, TclComponentCollectionNotification action)
{
    if (lockCount_ <= 0)
        FireChange(item, action);
}

// TclComponentCollectionItem

TclComponentCollectionItem::~TclComponentCollectionItem()
{
    MoveToCollection(nullptr);
}

const classes::TClassInfo& TclComponentCollectionItem::StaticClass()
{
    static const classes::TClassInfo info("TclComponentCollectionItem", &TComponent::StaticClass());
    return info;
}

TclComponentCollection* TclComponentCollectionItem::CollectionOfParent(classes::TComponent*) const
{
    return nullptr;
}

void TclComponentCollectionItem::MoveToCollection(TclComponentCollection* collection)
{
    if (collection == collection_)
        return;
    if (collection_)
        collection_->RemoveItem(this);
    if (collection)
        collection->InsertItem(this);
}

void TclComponentCollectionItem::MoveToIndex(int index)
{
    if (collection_)
        collection_->MoveItem(this, index);
}

classes::TComponent* TclComponentCollectionItem::GetParentComponent() const
{
    return collection_ ? collection_->ParentComponent() : nullptr;
}

bool TclComponentCollectionItem::HasParent() const
{
    return collection_ ? collection_->ParentComponent() != nullptr : TComponent::HasParent();
}

void TclComponentCollectionItem::SetParentComponent(classes::TComponent* parent)
{
    MoveToCollection(parent ? CollectionOfParent(parent) : nullptr);
}

void TclComponentCollectionItem::NotifyChanged(bool all)
{
    // An item on its way out is reported by RemoveItem instead, as extracted.
    if (collection_ && !HasState(classes::csDestroying))
        collection_->Report(all ? nullptr : this, ccnChanged);
}

// Names and texts

namespace {
bool IsIdentChar(char c)
{
    // The test below 128 keeps the answer independent of the C locale, so the bytes of multibyte
    // letters are dropped from a stem.
    const unsigned char u = static_cast<unsigned char>(c);
    return (u < 128 && std::isalnum(u)) || c == '_';
}

bool StartsWithText(std::string_view text, std::string_view prefix)
{
    return !prefix.empty() && text.size() >= prefix.size() &&
           rtl::AnsiCompareText(text.substr(0, prefix.size()), prefix) == 0;
}

bool NameTaken(classes::TComponent* owner, classes::TComponent* item, const std::string& name)
{
    // Without an owner no name counts as taken, so the first candidate wins.
    if (!owner)
        return false;
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        classes::TComponent* other = owner->Components(i);
        if (other != item && rtl::AnsiCompareText(other->Name(), name) == 0)
            return true;
    }
    return false;
}
}  // namespace

std::string clMakeUniqueItemName(classes::TComponent* owner, classes::TComponent* parent, classes::TComponent* item,
                                 std::string_view prefix, std::string_view baseName)
{
    std::string stem;
    for (char c : baseName)
        if (IsIdentChar(c))
            stem += c;
    if (stem.empty() || std::isdigit(static_cast<unsigned char>(stem[0]))) {
        std::string_view className = item ? std::string_view(item->ClassName()) : std::string_view();
        if (StartsWithText(className, prefix))
            className.remove_prefix(prefix.size());
        else if (!className.empty() && (className[0] == 'T' || className[0] == 't'))
            className.remove_prefix(1);
        stem = std::string(className) + stem;
    }
    // With parent "Grid1", class "TColumn" and an empty prefix, base "First Name" gives
    // "Grid1FirstName", then "Grid1FirstName1"; an empty base gives "Grid1Column1", and "2nd"
    // gives "Grid1Column2nd".
    const std::string base = (parent ? parent->Name() : std::string()) + stem;
    for (int number = baseName.empty() ? 1 : 0;; ++number) {
        const std::string name = number == 0 ? base : base + std::to_string(number);
        if (!NameTaken(owner, item, name))
            return name;
    }
}

}  // namespace controls

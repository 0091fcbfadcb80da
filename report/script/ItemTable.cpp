#include "report/script/detail/ItemTable.h"

#include "platform/rtl/Collation.h"

#include <algorithm>
#include <cmath>

namespace script::detail {

namespace {

// Below this the recent run is merged at once: small tables stay one run.
constexpr size_t MinRecentRun = 32;

}  // namespace

ItemTable::~ItemTable()
{
    RemoveIf([](const classes::TObject*) { return true; });
}

void ItemTable::Add(const std::string& name, classes::TObject* item, bool owned)
{
    std::unique_ptr<classes::TObject> guard(owned ? item : nullptr);
    auto entry = std::make_unique<Entry>(Entry{rtl::AnsiSortKey(name, false), item, owned});
    // Before every equal key, so the newest entry of a name is found first.
    auto at = std::lower_bound(recent_.begin(), recent_.end(), entry->key,
                               [](const Entry* e, const std::string& key) { return e->key < key; });
    recent_.insert(at, entry.get());
    ++count_;
    entry.release();
    guard.release();
    // Inserting moves only pointers while merging compares keys: the recent run may grow well past
    // the square root before a merge pays.
    const size_t limit = std::max(MinRecentRun, 8 * size_t(std::sqrt(double(main_.size()))));
    if (recent_.size() > limit)
        Merge();
}

void ItemTable::Merge() const
{
    if (recent_.empty())
        return;
    std::vector<Entry*> merged(main_.size() + recent_.size());
    // On equal keys std::merge takes from the first run: the recent entries stay before older ones.
    std::merge(recent_.begin(), recent_.end(), main_.begin(), main_.end(), merged.begin(),
               [](const Entry* a, const Entry* b) { return a->key < b->key; });
    main_ = std::move(merged);
    recent_.clear();
}

classes::TObject* ItemTable::Items(int index) const
{
    Merge();
    return main_.at(size_t(index))->item;
}

const ItemTable::Entry* ItemTable::FindIn(const std::vector<Entry*>& run, const std::string& key)
{
    auto at = std::lower_bound(run.begin(), run.end(), key,
                               [](const Entry* e, const std::string& k) { return e->key < k; });
    return at != run.end() && (*at)->key == key ? *at : nullptr;
}

classes::TObject* ItemTable::Find(const std::string& name) const
{
    const std::string key = rtl::AnsiSortKey(name, false);
    if (const Entry* entry = FindIn(recent_, key))
        return entry->item;
    if (const Entry* entry = FindIn(main_, key))
        return entry->item;
    return nullptr;
}

bool ItemTable::Remove(const classes::TObject* item)
{
    Merge();
    auto at = std::find_if(main_.begin(), main_.end(), [item](const Entry* e) { return e->item == item; });
    if (at == main_.end())
        return false;
    std::unique_ptr<Entry> entry(*at);
    main_.erase(at);
    --count_;
    return true;
}

}  // namespace script::detail

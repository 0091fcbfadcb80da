#pragma once
// The item table of a script: entries sorted by name under the runtime's collation without regard to
// case, the newest first among equal names, found by bisection. New entries go to a short sorted run
// that is merged into the main run once it outgrows a multiple of the square root of the table, so
// adding n items costs about n times the square root of n moves instead of n squared.

#include "platform/classes/Persistent.h"

#include <memory>
#include <string>
#include <vector>

namespace script::detail {

class ItemTable {
public:
    ItemTable() = default;
    ~ItemTable();
    ItemTable(const ItemTable&) = delete;
    ItemTable& operator=(const ItemTable&) = delete;

    // owned: the table frees the item when the entry goes.
    void Add(const std::string& name, classes::TObject* item, bool owned);
    // Kept as a number: every script call asks whether its procedure's table changed size.
    int Count() const { return count_; }
    // In table order.
    classes::TObject* Items(int index) const;
    // The newest entry of that name, or null.
    classes::TObject* Find(const std::string& name) const;
    // Takes the first entry holding item out without freeing it; false when there is none.
    bool Remove(const classes::TObject* item);
    // Takes out, in table order, every entry for which drop answers true, freeing the owned items
    // after the table no longer holds them (their destructors may look into the table).
    template <class Predicate>
    void RemoveIf(Predicate drop)
    {
        Merge();
        std::vector<std::unique_ptr<Entry>> dropped;
        std::vector<Entry*> kept;
        kept.reserve(main_.size());
        for (Entry* entry : main_) {
            if (drop(entry->item))
                dropped.emplace_back(entry);
            else
                kept.push_back(entry);
        }
        main_ = std::move(kept);
        count_ = int(main_.size());
        for (std::unique_ptr<Entry>& entry : dropped)
            if (entry->owned)
                delete entry->item;
    }

private:
    // Entries stay where they were made; the runs hold pointers, so merging moves no text.
    struct Entry {
        std::string key;
        classes::TObject* item;
        bool owned;
    };
    static const Entry* FindIn(const std::vector<Entry*>& run, const std::string& key);
    // Moves the recent run into the main run (const: the order of the table does not change).
    void Merge() const;

    mutable std::vector<Entry*> main_;
    mutable std::vector<Entry*> recent_;
    int count_ = 0;
};

}  // namespace script::detail

#pragma once
// The list of recently used entries, such as file names: as many as it may keep, each shown shortened to
// fit a menu, optionally gone once clicked.

#include "bars/model/items/uxBarSubItems.h"

#include <string>

namespace bars {

class TuxBarMRUListItem : public TuxBarListItem {
public:
    explicit TuxBarMRUListItem(classes::TComponent* owner) : TuxBarListItem(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // 0 keeps every entry; a negative count is 0.
    int MaxItemCount() const { return maxItemCount_; }
    void SetMaxItemCount(int value);
    bool RemoveItemOnClick() const { return removeItemOnClick_; }
    void SetRemoveItemOnClick(bool value) { removeItemOnClick_ = value; }

    // Drops the entries past MaxItemCount.
    void TrimToMaxCount();
    // The entry of the text, or with an empty text the entry of the object; nothing when none is.
    void RemoveItem(const std::string& text, void* data);

    std::string GetTextOf(const std::string& text) const override;
    void Click() override;

protected:
    // Stored data may hold more entries than the count: the first ones stay.
    void Loaded() override;

private:
    int maxItemCount_ = 5;
    bool removeItemOnClick_ = false;
};

}  // namespace bars

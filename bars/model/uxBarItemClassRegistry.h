#pragma once
// Which control shows the links of each kind of bar item, and which kinds the user is offered when adding
// items while customising the bars. Registering a kind also makes it readable from stored window data.

#include "platform/classes/ClassRegistry.h"

#include <vector>

namespace bars {

struct TRegItemRecord {
    const classes::TClassInfo* itemClass;
    const classes::TClassInfo* itemControlClass;
    // Offered in the customising window.
    bool visible;
};

class TuxBarItemList {
public:
    void AddItemClass(const classes::TClassInfo& itemClass, const classes::TClassInfo& itemControlClass,
                      bool visible);
    // Drops the first record of the class; the class stays readable while another record names it.
    void RemoveItemClass(const classes::TClassInfo& itemClass);
    int Count() const { return int(records_.size()); }
    const TRegItemRecord& Items(int index) const { return records_.at(std::size_t(index)); }
    int CountVisible() const;
    // Null outside 0 .. CountVisible() - 1.
    const classes::TClassInfo* VisibleClassAt(int index) const;
    // The control registered for exactly this item class; null when the class was not registered.
    const classes::TClassInfo* ItemControlClassOf(const classes::TClassInfo& itemClass) const;

private:
    std::vector<TRegItemRecord> records_;
};

// The unit's registry: made on first use, null once the unit is finalised.
TuxBarItemList* uxBarItemClassRegistry();
void RegisterBarItemClass(const classes::TClassInfo& itemClass, const classes::TClassInfo& itemControlClass,
                          bool visible);
void UnregisterBarItemClass(const classes::TClassInfo& itemClass);

}  // namespace bars

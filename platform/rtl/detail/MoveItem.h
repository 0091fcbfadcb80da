#pragma once
// The lists' Move: the item at one index taken out and put back at another, the items between closing
// up behind it. Both indexes are valid.

#include <algorithm>
#include <vector>

namespace rtl::detail {

template <class Item>
void MoveItem(std::vector<Item>& items, int curIndex, int newIndex)
{
    const auto from = items.begin() + curIndex;
    const auto to = items.begin() + newIndex;
    if (curIndex < newIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

}  // namespace rtl::detail

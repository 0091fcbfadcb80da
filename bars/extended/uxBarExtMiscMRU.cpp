/*
 * Keeps a list within a maximum length and can drop an entry once it is clicked. Trimming takes
 * entries from the end, both when the limit changes and after loading. Click lets the base class
 * act first and removes the entry afterwards, so the base class still finds it in the list.
 */
#include "bars/extended/uxBarExtMiscMRU.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/extended/uxBarExtCombos.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/classes/Reflection.h"

#include <algorithm>

namespace bars {

const classes::TClassInfo& TuxBarMRUListItem::StaticClass()
{
    using T = TuxBarMRUListItem;
    static const classes::TClassInfo info("TuxBarMRUListItem", &TuxBarListItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("MaxItemCount", &T::MaxItemCount, &T::SetMaxItemCount)
            .Default(5)
            .Property("RemoveItemOnClick", &T::RemoveItemOnClick, &T::SetRemoveItemOnClick)
            .Default(0);
    });
    return info;
}

void TuxBarMRUListItem::SetMaxItemCount(int value)
{
    value = std::max(value, 0);
    if (value != maxItemCount_) {
        maxItemCount_ = value;
        TrimToMaxCount();
    }
}

void TuxBarMRUListItem::TrimToMaxCount()
{
    // Without this return a limit of 0 would empty the list. With a limit of 5 and seven entries,
    // index 6 goes first, then index 5.
    if (maxItemCount_ == 0) {
        return;
    }
    while (Items()->Count() > maxItemCount_) {
        Items()->Delete(Items()->Count() - 1);
    }
}

// SetMaxItemCount trims what is there when it is called, so entries read after it are cut here.
void TuxBarMRUListItem::Loaded()
{
    TuxBarListItem::Loaded();
    TrimToMaxCount();
}

void TuxBarMRUListItem::RemoveItem(const std::string& text, void* data)
{
    const int index = text.empty() ? Items()->IndexOfObject(data) : Items()->IndexOf(text);
    if (index >= 0) {
        Items()->Delete(index);
    }
}

std::string TuxBarMRUListItem::GetTextOf(const std::string& text) const
{
    return uxBarShortenPath(TuxBarListItem::GetTextOf(text));
}

void TuxBarMRUListItem::Click()
{
    // The holder is tested after the base Click, before any member is read, in case a handler
    // frees the item.
    const controls::TclObjectLinkHolder alive(this);
    TuxBarListItem::Click();
    if (!alive || !removeItemOnClick_) {
        return;
    }
    TuxBarManager* manager = OwningBarManager();
    const bool ownLinkActive = uxBarItemOfLink(GetActiveLink()) == this;
    if (ownLinkActive || (manager && manager->IsCustomizingOrDesigning())) {
        return;
    }
    const int index = ItemIndex();
    if (index >= 0 && index < Items()->Count()) {
        RemoveItem(Items()->Strings(index), nullptr);
    }
    SetItemIndex(-1);
}

}  // namespace bars

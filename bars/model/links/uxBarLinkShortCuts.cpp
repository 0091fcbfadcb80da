// The shortcuts of a collection's links: the first usable link whose item (or its action) takes the
// shortcut runs it.

#include "bars/model/links/uxBarItemLinks.h"

#include <algorithm>

namespace bars {

namespace {

bool InList(const std::vector<TuxBarItemLink*>& list, const TuxBarItemLink* link)
{
    return std::ranges::find(list, link) != list.end();
}

}  // namespace

bool TuxBarItemLinks::ExecuteShortCut(gui::TShortCut shortCut)
{
    if (shortCut == 0) {
        return false;
    }
    UpdateItemActions();
    const std::vector<TuxBarItemLink*> usable = usable_;
    for (TuxBarItemLink* link : usable) {
        if (!InList(usable_, link)) {
            continue;
        }
        TuxBarItem* item = link->Item();
        if (item && item->HandleEnabledAction(shortCut)) {
            return true;
        }
    }
    return false;
}

}  // namespace bars

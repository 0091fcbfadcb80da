#pragma once
// The links of a bar or menu as a test compares them: item names in order, a group line as "|" before the
// link that begins the group.

#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"

#include <string>

namespace barstest {

inline std::string LinkNames(bars::TuxBarItemLinks* links)
{
    std::string text;
    for (int i = 0; i < links->Count(); ++i) {
        bars::TuxBarItemLink* link = links->At(i);
        text += std::string(i ? " " : "") + (link->OwnBeginGroup() ? "|" : "") + link->Item()->Name();
    }
    return text;
}

}  // namespace barstest

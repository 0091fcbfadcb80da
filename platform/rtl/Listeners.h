#pragma once
// Telling the listeners of a list when one of them may leave the list, or free another, while it is told.

#include <algorithm>
#include <vector>

namespace rtl {

// Tells each listener the list holds now, first to last or last to first, over a copy: a listener that left
// the live list meanwhile (it may be freed) is not told, and one that joined is told next time.
template <class Listener, class Tell>
void TellListeners(const std::vector<Listener*>& list, bool lastToFirst, Tell&& tell)
{
    std::vector<Listener*> listed = list;
    if (lastToFirst) {
        std::reverse(listed.begin(), listed.end());
    }
    for (Listener* listener : listed) {
        if (std::find(list.begin(), list.end(), listener) != list.end()) {
            tell(listener);
        }
    }
}

}  // namespace rtl

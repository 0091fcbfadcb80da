/*
 * Keeps owner and handler pairs in a list beside the application's single OnException slot: a push
 * appends and fills the slot, a pop drops the owner's newest pair and refills it.
 */
#include "platform/gui/core/ExceptionHandlers.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace gui {

namespace {

struct InstalledHandler {
    const void* owner;
    TExceptionEvent handler;
};

std::vector<InstalledHandler>& InstalledHandlers()
{
    static std::vector<InstalledHandler> installed;
    return installed;
}

}  // namespace

void PushExceptionHandler(const void* owner, TExceptionEvent handler)
{
    InstalledHandlers().push_back({owner, handler});
    Application()->OnException = handler;
}

void PopExceptionHandler(const void* owner)
{
    std::vector<InstalledHandler>& installed = InstalledHandlers();
    const auto found = std::find_if(installed.rbegin(), installed.rend(),
                                    [owner](const InstalledHandler& entry) { return entry.owner == owner; });
    if (found == installed.rend())
        return;
    const TExceptionEvent leaving = found->handler;
    // A reverse iterator's base() lies one element further on: for the last of three, found.base()
    // is the end, next(found).base() the element itself.
    installed.erase(std::next(found).base());
    if (Application() && Application()->OnException == leaving)
        Application()->OnException = installed.empty() ? TExceptionEvent() : installed.back().handler;
}

}  // namespace gui

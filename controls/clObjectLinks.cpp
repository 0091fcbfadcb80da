/*
 * Keeps a process-wide list of weak links so that destroying an object can null each link that
 * names it. The list is created with the first link and freed when the count of unreleased links
 * reaches zero. An invalidated link leaves the list at once but is counted until its owner
 * releases it.
 */
#include "controls/clObjectLinks.h"

#include <memory>
#include <vector>

namespace controls {

// Object links: the live links of the process, there while any link exists.

namespace {
struct TclObjectLinkController {
    std::vector<TclObjectLink*> links;
    int references = 0;
};
std::unique_ptr<TclObjectLinkController> linkController;
}  // namespace

TclObjectLink* clCreateObjectLink(classes::TObject* object)
{
    if (!object)
        return nullptr;
    if (!linkController)
        linkController = std::make_unique<TclObjectLinkController>();
    auto* link = new TclObjectLink{object};
    linkController->links.push_back(link);
    ++linkController->references;
    return link;
}

void clReleaseObjectLink(TclObjectLink* link)
{
    if (!link)
        return;
    // An invalidated link has already left the list, so the search is needed just for a live one.
    if (link->Ref)
        std::erase(linkController->links, link);
    delete link;
    if (--linkController->references == 0)
        linkController.reset();
}

void clInvalidateObjectLinks(classes::TObject* object)
{
    if (!linkController || !object)
        return;
    std::erase_if(linkController->links, [object](TclObjectLink* link) {
        if (link->Ref != object)
            return false;
        link->Ref = nullptr;
        return true;
    });
}

namespace detail {
void FinalizeObjectLinks()
{
    linkController.reset();
}
}  // namespace detail

}  // namespace controls

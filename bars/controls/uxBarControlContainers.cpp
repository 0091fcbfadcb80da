// Container items in place: before a bar control makes its item controls, each container item's
// generated links go in right after its link, which steps aside while they show when the item asks; they
// go again with the item controls, and the link takes its place and its recent position back.

#include "bars/controls/uxBarControl.h"

#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/items/uxBarSubItems.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace bars {

bool TCustomuxBarControl::ExpandedLink::Stands() const
{
    if (!Link || !*ContainerAlive) {
        return false;
    }
    for (int i = 0; i < Container->LinkCount(); ++i) {
        if (Container->GetLink(i) == Link) {
            return true;
        }
    }
    return false;
}

void TCustomuxBarControl::ExpandContainerItems()
{
    TuxBarItemLinks* links = itemLinks_;
    if (!links) {
        return;
    }
    std::vector<TCustomuxBarContainerItem*> handled;
    for (int i = 0; i < links->ShowableLinkCount(); ++i) {
        TuxBarItemLink* link = links->GetShowableLink(i);
        auto* container = dynamic_cast<TCustomuxBarContainerItem*>(link->Item());
        if (!container) {
            continue;
        }
        const int index = link->Index();
        if (int(expandedLinks_.size()) <= index) {
            expandedLinks_.resize(std::size_t(index) + 1);
        }
        expandedLinks_[std::size_t(index)] = {link, container,
                                              std::make_unique<controls::TclObjectLinkHolder>(container)};
        // An item linked twice asks for its data once.
        const bool firstTime = std::ranges::find(handled, container) == handled.end();
        if (firstTime) {
            handled.push_back(container);
        }
        const bool hidesLink = container->HidesOwnLinkWhenExpanded();
        if (hidesLink) {
            link->SaveRecentPosition();
        }
        container->FillLinks(links, index + 1, link, firstTime);
        if (hidesLink) {
            link->MarkLeastRecentlyUsed();
            link->SetCollection(nullptr);
            // The first generated link now stands where the container's did.
            --i;
        }
    }
}

void TCustomuxBarControl::CollapseContainerItems()
{
    // The record goes whatever happens below.
    const std::vector<ExpandedLink> expanded = std::move(expandedLinks_);
    expandedLinks_.clear();
    TuxBarItemLinks* links = itemLinks_;
    for (int index = int(expanded.size()) - 1; index >= 0; --index) {
        const ExpandedLink& entry = expanded[std::size_t(index)];
        // A container item or link freed meanwhile leaves its generated links behind as plain links.
        if (!links || !entry.Stands()) {
            continue;
        }
        TuxBarItemLink* link = entry.Link;
        TCustomuxBarContainerItem* container = entry.Container;
        const bool detached = link->Collection() == nullptr;
        container->ClearLinks(links, detached ? index : index + 1);
        if (detached) {
            link->SetCollection(links);
            link->SetIndex(index);
            link->RestoreRecentPosition();
        }
    }
    // Each item takes its action's state again, now that its links stand as designed.
    std::vector<TCustomuxBarContainerItem*> updated;
    for (const ExpandedLink& entry : expanded) {
        if (!entry.Link || !*entry.ContainerAlive || std::ranges::find(updated, entry.Container) != updated.end()) {
            continue;
        }
        updated.push_back(entry.Container);
        if (TuxBarItemActionLink* action = entry.Container->ActionLink()) {
            action->Update();
        }
    }
}

std::vector<TuxBarItemLink*> TCustomuxBarControl::DesignedLinks() const
{
    std::vector<TuxBarItemLink*> designed;
    if (!itemLinks_) {
        return designed;
    }
    for (int i = 0; i <= itemLinks_->Count(); ++i) {
        // A link that stepped aside stands before the first generated link of its container.
        if (i < int(expandedLinks_.size())) {
            const ExpandedLink& entry = expandedLinks_[std::size_t(i)];
            if (entry.Stands() && entry.Link->Collection() == nullptr) {
                designed.push_back(entry.Link);
            }
        }
        if (i < itemLinks_->Count()) {
            if (TuxBarItemLink* link = itemLinks_->At(i); link->OriginLink() == link) {
                designed.push_back(link);
            }
        }
    }
    return designed;
}

bool TCustomuxBarControl::ShowsContainerItem(const TuxBarItem* item) const
{
    for (int i = 0; itemLinks_ && i < itemLinks_->Count(); ++i) {
        if (itemLinks_->At(i)->Item() == item) {
            return true;
        }
    }
    return std::ranges::any_of(expandedLinks_, [item](const ExpandedLink& entry) {
        return entry.Container == item && entry.Stands();
    });
}

}  // namespace bars

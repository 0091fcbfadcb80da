/*
 * Tracks the one bar or link last chosen for customising, works out which selected objects can be
 * deleted and in what order, and keeps the items made internally. Selection goes through the
 * object's own SelectComponent before the controller updates its record, and a free notification
 * clears that record when a watched component dies. Deletion runs in stages: find the manager,
 * filter its selection, turn links into targets, choose the next selection, and only then free
 * anything. Selected objects are held as bare pointers throughout, so these steps depend on
 * looking at objects before they are freed.
 */
#include "bars/model/manager/uxBarControllers.h"

#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "controls/clClasses.h"
#include "controls/clFreeNotificator.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/gui/core/WinControl.h"
#include "platform/services/DialogService.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bars {
namespace {

// Null for a selectable item whose instance is no component, as with a link; the caller then has
// nothing to watch and the link must report its own end.
classes::TComponent* ComponentOf(IuxBarSelectableItem* item)
{
    return dynamic_cast<classes::TComponent*>(uxBarSelectableItemInstance(item));
}

bool IsListed(classes::TPersistent* object, const std::vector<classes::TPersistent*>& list)
{
    return std::ranges::find(list, object) != list.end();
}

// What an object belongs to: its one master, and for a link also its item.
std::vector<classes::TPersistent*> MastersOf(IuxBarSelectableItem* item)
{
    // May be empty, and then the object has nothing above it that could take it along. A link
    // without an item yields at most its master object.
    std::vector<classes::TPersistent*> masters;
    if (classes::TPersistent* master = item->MasterObject()) {
        masters.push_back(master);
    }
    if (auto* link = dynamic_cast<TuxBarItemLink*>(uxBarSelectableItemInstance(item)); link && link->Item()) {
        masters.push_back(link->Item());
    }
    return masters;
}

// Calls uxBarMastersSurvive, which calls back here for each master, so the whole chain upwards is
// checked and not just the direct masters. A null object does not survive.
bool Survives(classes::TPersistent* object, const std::vector<classes::TPersistent*>& doomed)
{
    return object && !IsListed(object, doomed) && uxBarMastersSurvive(object, doomed);
}

// What deleting the selection frees: with destroying, a link's item in place of the link (which goes
// with it), each once.
std::vector<classes::TPersistent*> DeletionTargets(const std::vector<classes::TPersistent*>& selection,
                                                   bool destroying)
{
    // Two selected links of one item give that single item when destroying, but both links
    // otherwise. Keeping each target once matters because the caller deletes every entry.
    std::vector<classes::TPersistent*> targets;
    for (classes::TPersistent* object : selection) {
        TuxBarItem* item = uxBarItemOfLink(dynamic_cast<TuxBarItemLink*>(object));
        classes::TPersistent* target = destroying && item ? item : object;
        if (!IsListed(target, targets)) {
            targets.push_back(target);
        }
    }
    return targets;
}

}  // namespace

bool uxBarMastersSurvive(classes::TPersistent* object, const std::vector<classes::TPersistent*>& doomed)
{
    IuxBarSelectableItem* item = uxBarSelectableItemOf(object);
    if (!item) {
        // The climb ends here: an object that is no selectable item has no masters to ask about.
        // Whether it is itself listed is checked by Survives, not here.
        return true;
    }
    // One doomed master is enough. A link goes when its item is listed even if the owner of its
    // links stays, and the other way round. With no masters the answer is true.
    return std::ranges::all_of(MastersOf(item), [&](classes::TPersistent* master) { return Survives(master, doomed); });
}

IuxBarSelectableItem* uxBarNextSelectionAfterDelete(const std::vector<classes::TPersistent*>& doomed)
{
    // Only the first entry sets where the search starts, so callers must put the object to
    // continue from at the front. An empty list, or a first entry that is no selectable item,
    // gives null.
    IuxBarSelectableItem* start = doomed.empty() ? nullptr : uxBarSelectableItemOf(doomed.front());
    if (!start) {
        return nullptr;
    }
    // A chain that does not come back to its start (a link no longer shown) ends where it repeats.
    std::set<IuxBarSelectableItem*> seen{start};
    for (IuxBarSelectableItem* at = start->NextSelectableItem(); at && seen.insert(at).second;
         at = at->NextSelectableItem()) {
        // For a chain A, B, C with A and B doomed, B is passed over and C is returned. If C were
        // doomed too, the walk would come back to A, already in the set, and the parent would be
        // tried.
        if (Survives(uxBarSelectableItemInstance(at), doomed)) {
            return at;
        }
    }
    IuxBarSelectableItem* parent = start->GetSelectableParent();
    return Survives(uxBarSelectableItemInstance(parent), doomed) ? parent : nullptr;
}

TuxBarDesignController::TuxBarDesignController()
    : internalItems_(std::make_unique<TuxBarComponentList>()),
      notificator_(std::make_unique<controls::TclFreeNotificator>(nullptr))
{
    // Without this handler a freed bar would leave lastSelected_ dangling, since the notificator
    // is the only way its end is heard of here.
    notificator_->OnWatchedComponentFreed =
        rtl::Method<void(classes::TComponent*)>::Of<&TuxBarDesignController::ComponentFreed>(this);
}

// The list does not own its items, so they are freed explicitly, in the body, while the list and
// the notificator still exist to react to each one going.
TuxBarDesignController::~TuxBarDesignController() { ClearInternalItems(); }

void TuxBarDesignController::SelectSelectableItem(IuxBarSelectableItem* item, int operation)
{
    if (!item) {
        return;
    }
    // The item's own selection has to change first: the staleness test for operation 1 asks
    // IsSelected and must see the new state.
    item->SelectComponent(operation);
    if (operation == 1) {
        DropStaleLastSelection();
    } else if (operation == 0 || operation == 2) {
        SetLastSelected(item);
    }
}

void TuxBarDesignController::SetLastSelected(IuxBarSelectableItem* item)
{
    if (item == lastSelected_) {
        return;
    }
    if (IuxBarSelectableItem* previous = lastSelected_) {
        // Forgotten before it is told to repaint, so a query for the last selected made during
        // that call no longer names it. The new item is recorded before its own repaint for the
        // same reason.
        ForgetLastSelected(previous);
        previous->InvalidateSelection();
    }
    lastSelected_ = item;
    if (item) {
        lastSelectedComponent_ = ComponentOf(item);
        notificator_->WatchComponent(lastSelectedComponent_);
        item->InvalidateSelection();
    }
}

void TuxBarDesignController::ForgetLastSelected(const IuxBarSelectableItem* item)
{
    // Compares pointers only and calls nothing on the item, so an object in the middle of its
    // destruction can pass itself. An item that is not the last selected changes nothing.
    if (item && item == lastSelected_) {
        notificator_->UnwatchComponent(lastSelectedComponent_);
        lastSelected_ = nullptr;
        lastSelectedComponent_ = nullptr;
    }
}

void TuxBarDesignController::DropStaleLastSelection()
{
    // Lets go without a repaint request, unlike SetLastSelected and CustomizingEnded.
    if (lastSelected_ && (!lastSelected_->IsSelected() || !uxBarIsAppActive())) {
        ForgetLastSelected(lastSelected_);
    }
}

bool TuxBarDesignController::WantsDefaultSelection(IuxBarSelectableItem* item) const
{
    if (!item) {
        return false;
    }
    TuxBarManager* manager = item->SelectableBarManager();
    // At run time being the last selected is enough, whatever the design selection holds. Any
    // other item falls through to the tests below.
    if (manager && !manager->IsDesigning() && IsLastSelected(item)) {
        return true;
    }
    if (!HasSingleSelection(manager)) {
        return false;
    }
    // Inside a selected container the plain frame is the customizing popup's link's alone.
    return !AnySelectedItemComplex(manager) || IsUnderCustomizingPopup(item);
}

bool TuxBarDesignController::AnySelectedItemComplex(TuxBarManager* manager) const
{
    std::vector<classes::TPersistent*> selection;
    if (manager) {
        manager->SelectedDesignObjects(selection);
    }
    // A null manager leaves the selection empty and the answer false; a link without an item does
    // not count as complex either.
    return std::ranges::any_of(selection, [](classes::TPersistent* object) {
        auto* link = dynamic_cast<TuxBarItemLink*>(object);
        return link && dynamic_cast<TCustomuxBarContainerItem*>(link->Item());
    });
}

bool TuxBarDesignController::IsUnderCustomizingPopup(const IuxBarSelectableItem* item) const
{
    TuxBarItemLink* link = CustomizingLink();
    return link && item && uxBarSelectableItemOf(link) == item;
}

bool TuxBarDesignController::HasSingleSelection(TuxBarManager* manager) const
{
    if (!manager) {
        return false;
    }
    std::vector<classes::TPersistent*> selection;
    manager->SelectedDesignObjects(selection);
    // Counts only selectable items: one link together with two other objects still makes 1 and
    // answers true, while two links answer false.
    return std::ranges::count_if(selection, [](classes::TPersistent* object) {
               return uxBarSelectableItemOf(object) != nullptr;
           }) == 1;
}

void TuxBarDesignController::SelectPersistent(TuxBarManager* manager, classes::TPersistent* object, int operation)
{
    if (IuxBarSelectableItem* item = uxBarSelectableItemOf(object)) {
        // This way keeps the last selected up to date; the designer call below does not touch it.
        // With neither a selectable item nor a manager, nothing happens.
        SelectSelectableItem(item, operation);
    } else if (manager) {
        manager->DesignerSelectComponent(object, operation);
    }
}

void TuxBarDesignController::CustomizingEnded(TuxBarManager* manager)
{
    if (popups_) {
        popups_->CustomizingEnded(manager);
    }
    if (lastSelected_ && lastSelected_->SelectableBarManager() == manager) {
        // Kept in a local because ForgetLastSelected sets the field to null before the repaint
        // call needs the item.
        IuxBarSelectableItem* item = lastSelected_;
        ForgetLastSelected(item);
        item->InvalidateSelection();
    }
}

TuxBarManager* TuxBarDesignController::ResolveCustomizingManager() const
{
    // A last selected item that has no manager does not end the search; the manager list is then
    // gone through in order and the first match wins.
    if (lastSelected_) {
        if (TuxBarManager* manager = lastSelected_->SelectableBarManager()) {
            return manager;
        }
    }
    TuxBarManagerList* managers = uxBarManagerList();
    for (int i = 0; managers && i < managers->Count(); ++i) {
        TuxBarManager* manager = managers->GetManager(i);
        std::vector<classes::TPersistent*> selection;
        manager->SelectedDesignObjects(selection);
        if (std::ranges::any_of(selection, [](classes::TPersistent* object) { return uxBarIsSelectableItem(object); })) {
            return manager;
        }
    }
    return nullptr;
}

bool TuxBarDesignController::CanActOnManager(TuxBarManager* manager, bool byKeyboard)
{
    if (!manager) {
        return false;
    }
    // A command not given by key needs only a manager; the focus test keeps a key pressed in
    // another window from acting on this one's bars.
    if (!byKeyboard) {
        return true;
    }
    auto* owner = dynamic_cast<gui::TWinControl*>(manager->Owner());
    // The handle is read only once one is allocated. An owner that is no window, or has no handle
    // yet, refuses the key.
    return owner && owner->HandleAllocated() && uxBarWindowHasFocus(owner->Handle());
}

std::vector<classes::TPersistent*> TuxBarDesignController::DeletableSelection(TuxBarManager* manager,
                                                                             bool destroying) const
{
    std::vector<classes::TPersistent*> selection;
    manager->SelectedDesignObjects(selection);
    // Entries are dereferenced as selectable items further down without a null check, so only such
    // items may be left after this call.
    uxBarCleanSelectableItems(selection);
    // Built from the whole selection, so a master counts as doomed as soon as it is selected. With
    // a bar and one of its own links selected and no destroying, the link is left out and goes
    // with the bar.
    const std::vector<classes::TPersistent*> targets = DeletionTargets(selection, destroying);
    std::vector<classes::TPersistent*> deletable;
    for (auto at = selection.rbegin(); at != selection.rend(); ++at) {
        auto* link = dynamic_cast<TuxBarItemLink*>(*at);
        // A destroyed link's item belongs to the form, which no deletion here frees. Any other object
        // whose master goes as well is freed with it: deleting it too would free it twice.
        const bool mayGo = destroying && link
                               ? link->Item() && manager->CanDeleteComponent(link->Item())
                               : uxBarSelectableItemOf(*at)->CanDeleteSelection() && uxBarMastersSurvive(*at, targets);
        if (mayGo) {
            deletable.push_back(*at);
        }
    }
    return deletable;
}

// Answers for deletion without destroying, where a link goes and its item stays. The destroying
// variant applies a different test to links and can give another result.
bool TuxBarDesignController::HasDeletableSelection() const
{
    TuxBarManager* manager = ResolveCustomizingManager();
    return manager && !DeletableSelection(manager, false).empty();
}

bool TuxBarDesignController::RemoveSelected(bool destroying, bool byKeyboard)
{
    TuxBarManager* manager = ResolveCustomizingManager();
    if (!CanActOnManager(manager, byKeyboard)) {
        return false;
    }
    // The design branch returns its own answer; the run-time branch falls through to false even
    // after freeing a link.
    if (manager->IsDesigning()) {
        return RemoveDesignSelection(manager, destroying);
    }
    // Once the window has closed the bars are the program's own again: Delete in an edit is no
    // customising command.
    if (manager->IsCustomizing()) {
        // Deleting null does nothing, so no link selected needs no test.
        delete manager->SelectedDesignLink();
    }
    return false;
}

bool TuxBarDesignController::RemoveDesignSelection(TuxBarManager* manager, bool destroying)
{
    std::vector<classes::TPersistent*> deletable = DeletableSelection(manager, destroying);
    if (deletable.empty()) {
        return false;
    }
    // Deletable is last first; the list the next selection is looked for in is in selection order.
    std::ranges::reverse(deletable);
    // Computed anew from the deletable part alone, so an object that was refused is not freed here
    // as a target.
    const std::vector<classes::TPersistent*> targets = DeletionTargets(deletable, destroying);
    if (!destroying) {
        std::vector<classes::TPersistent*> selection;
        manager->SelectedDesignObjects(selection);
        const bool severalLinks = std::ranges::any_of(selection, [](classes::TPersistent* object) {
            auto* item = dynamic_cast<TuxBarItem*>(object);
            return item && item->LinkCount() > 1;
        });
        // The question is asked only when a selected item has more than one link; with one link or
        // none the deletion goes ahead unasked.
        if (severalLinks
            && uxBarAppMessageBox(controls::clFetchResourceText(classes::NumberedResString(64509)), win::MB_YESNO)
                   != win::IDYES) {
            // Declining still answers true, because something was deletable; the result does not
            // mean that anything was freed.
            return true;
        }
    }
    // The next selection starts from the first selected bar or link and passes over everything that goes.
    std::vector<classes::TPersistent*> doomed = deletable;
    // Both forms are needed when destroying. For a link L of item A the list becomes L, A: L at
    // the front gives the search a place to start, and A rules out the item's other links, which
    // go with it.
    doomed.insert(doomed.end(), targets.begin(), targets.end());
    {
        const UpdateBracket update([manager] { manager->LockUpdate(); }, [manager] { manager->UnlockUpdate(); });
        // Must come before the loop, since it walks from an object about to be freed and asks the
        // doomed ones for their masters. The result stays valid because neither it nor any master
        // above it is doomed.
        IuxBarSelectableItem* next = uxBarNextSelectionAfterDelete(doomed);
        for (auto at = targets.rbegin(); at != targets.rend(); ++at) {
            // Bars and links go through their own deletion; a plain item, present when destroying,
            // is freed directly. Targets hold each object once, so no item is deleted a second
            // time through another of its links.
            if (IuxBarSelectableItem* item = uxBarSelectableItemOf(*at)) {
                item->DeleteSelection();
            } else {
                delete *at;
            }
        }
        if (next) {
            SelectSelectableItem(next, 2);
        }
    }
    manager->NotifyDesignerModified();
    return true;
}

bool TuxBarDesignController::SelectParentOfSelection()
{
    TuxBarManager* manager = ResolveCustomizingManager();
    // Treated as a keyboard command without exception, so the manager's owner window must hold the
    // focus.
    if (!CanActOnManager(manager, true)) {
        return false;
    }
    std::vector<classes::TPersistent*> selection;
    manager->SelectedDesignObjects(selection);
    // Looks at the first selected object alone; if that is no selectable item the answer is false.
    IuxBarSelectableItem* item = selection.empty() ? nullptr : uxBarSelectableItemOf(selection.front());
    if (!item) {
        return false;
    }
    item->SelectParent();
    return true;
}

void TuxBarDesignController::ComponentFreed(classes::TComponent* component)
{
    // The component is past asking anything of it: only its address is compared.
    if (lastSelectedComponent_ && lastSelectedComponent_ == component) {
        lastSelected_ = nullptr;
        lastSelectedComponent_ = nullptr;
    }
}

void TuxBarDesignController::AdoptInternalItem(TuxBarItem* item, TuxBarComponentList* list)
{
    if (!item) {
        return;
    }
    (list ? list : internalItems_.get())->Add(item);
    // Joining the keeping list comes first, then leaving the manager's. An item given another list
    // is outside ClearInternalItems, FreeLinkedItems and the two internal item queries, so whoever
    // supplied that list must see to its end.
    if (TuxBarManager* manager = item->OwningBarManager()) {
        manager->ItemList()->Remove(item);
    }
}

void TuxBarDesignController::ClearInternalItems()
{
    // A freed item leaves the list by itself.
    while (internalItems_->Count() > 0) {
        // The count is read again each round, so an item whose destruction takes other internal
        // items with it does no harm.
        delete internalItems_->Items(internalItems_->Count() - 1);
    }
}

void TuxBarDesignController::FreeLinkedItems(TuxBarItemLinks* links)
{
    // Last first over the links there are now; an item freed takes all its links with it, which may be
    // several before this one.
    for (int i = links->Count() - 1; i >= 0; i = std::min(i, links->Count()) - 1) {
        // With five links and i at 4, freeing an item that held three of them leaves two, so the
        // next i is min(4, 2) - 1 = 1. If nothing was removed it is min(4, 5) - 1 = 3.
        TuxBarItemLink* link = links->At(i);
        if (!link->Item()) {
            delete link;
        } else if (internalItems_->IndexOf(static_cast<classes::TObject*>(link->Item())) >= 0) {
            delete link->Item();
        }
    }
}

int TuxBarDesignController::InternalItemCount() const { return internalItems_->Count(); }

TuxBarItem* TuxBarDesignController::InternalItemAt(int index) const
{
    // The cast is unchecked and holds because AdoptInternalItem, the one place that adds to this
    // list, accepts nothing but TuxBarItem.
    return static_cast<TuxBarItem*>(internalItems_->Items(index));
}

}  // namespace bars

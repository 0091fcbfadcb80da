/*
 * Keeps the selected objects in one list of plain pointers and reports changes through
 * OnSelectionChanged. ApplySelection and ReplaceSelection both go through IncludeInSelection,
 * which takes out what the new object displaces with Remove and then appends it with Add. Both of
 * those end in Changed, which stays silent while changeCount_ is above zero. The list owns
 * nothing, so components are watched while they are in it, and ComponentFreed or ForgetObject
 * drops an object that goes.
 */
#include "bars/model/manager/uxBarRunTimeSelection.h"

#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/clFreeNotificator.h"

#include <algorithm>

namespace bars {
namespace {

bool IsCommand(classes::TPersistent* object)
{
    return dynamic_cast<TuxBarItem*>(object) || dynamic_cast<TuxBarItemLink*>(object);
}

}  // namespace

TuxBarRunTimeSelectionController::TuxBarRunTimeSelectionController()
    : notificator_(std::make_unique<controls::TclFreeNotificator>(nullptr))
{
    notificator_->OnWatchedComponentFreed =
        rtl::Method<void(classes::TComponent*)>::Of<&TuxBarRunTimeSelectionController::ComponentFreed>(this);
}

TuxBarRunTimeSelectionController::~TuxBarRunTimeSelectionController() = default;

void TuxBarRunTimeSelectionController::ReadSelection(std::vector<classes::TPersistent*>& list)
{
    list.insert(list.end(), selection_.begin(), selection_.end());
}

bool TuxBarRunTimeSelectionController::HasSelected(classes::TPersistent* object)
{
    return object && std::ranges::find(selection_, object) != selection_.end();
}

void TuxBarRunTimeSelectionController::ApplySelection(classes::TPersistent* object, int operation)
{
    if (operation == 0 || operation == 2) {
        IncludeInSelection(object);
    }
}

void TuxBarRunTimeSelectionController::ReplaceSelection(const std::vector<classes::TPersistent*>& list)
{
    {
        const UpdateBracket change([this] { ++changeCount_; }, [this] { --changeCount_; });
        for (classes::TPersistent* object : list) {
            IncludeInSelection(object);
        }
    }
    // Has to follow the closing of the bracket: while changeCount_ is above zero, Changed reports
    // nothing.
    Changed(nullptr);
}

void TuxBarRunTimeSelectionController::IncludeInSelection(classes::TPersistent* object)
{
    // Selecting an object again raises no event, and this check keeps duplicates out of the list.
    if (HasSelected(object)) {
        return;
    }
    const bool bar = dynamic_cast<TuxBar*>(object) != nullptr;
    // Runs from the end because Remove erases entry i, which leaves the indices below it valid.
    // With {barA, itemX} selected, including itemY removes itemX and gives {barA, itemY}. A null
    // object counts as no bar, so it clears the selected command and adds nothing.
    for (auto i = std::ssize(selection_) - 1; i >= 0; --i) {
        classes::TPersistent* selected = selection_[std::size_t(i)];
        if (bar ? dynamic_cast<TuxBar*>(selected) != nullptr : IsCommand(selected)) {
            Remove(selected);
        }
    }
    if (object) {
        Add(object);
    }
}

void TuxBarRunTimeSelectionController::ForgetObject(classes::TPersistent* object)
{
    if (HasSelected(object)) {
        // Leave rather than Remove: the departing object is not asked to repaint, and the event
        // carries null in its place.
        Leave(object);
        Changed(nullptr);
    }
}

void TuxBarRunTimeSelectionController::Add(classes::TPersistent* object)
{
    selection_.push_back(object);
    if (auto* component = dynamic_cast<classes::TComponent*>(object)) {
        notificator_->WatchComponent(component);
    }
    Invalidate(object);
    Changed(object);
}

void TuxBarRunTimeSelectionController::Remove(classes::TPersistent* object)
{
    // Leaves the list first, so HasSelected already answers false when the object repaints and the
    // event fires.
    Leave(object);
    Invalidate(object);
    Changed(object);
}

void TuxBarRunTimeSelectionController::Leave(classes::TPersistent* object)
{
    std::erase(selection_, object);
    if (auto* component = dynamic_cast<classes::TComponent*>(object)) {
        notificator_->UnwatchComponent(component);
    }
}

void TuxBarRunTimeSelectionController::Invalidate(classes::TPersistent* object)
{
    if (IuxBarSelectableItem* item = uxBarSelectableItemOf(object)) {
        item->InvalidateSelection();
    }
}

void TuxBarRunTimeSelectionController::Changed(classes::TPersistent* object)
{
    if (changeCount_ == 0 && OnSelectionChanged) {
        OnSelectionChanged(this, object);
    }
}

void TuxBarRunTimeSelectionController::ComponentFreed(classes::TComponent* component)
{
    // Past asking anything of it: it only leaves the list, and no one is handed it.
    if (HasSelected(component)) {
        std::erase(selection_, static_cast<classes::TPersistent*>(component));
        Changed(nullptr);
    }
}

}  // namespace bars

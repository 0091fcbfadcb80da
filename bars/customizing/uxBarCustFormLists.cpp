// The customising window's lists of manager objects: how each follows a change of the model and the
// designer's selection, hands its own selection to the designer, deletes and moves its selected objects.

#include "bars/customizing/uxBarCustForm.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "bars/model/items/uxBarGroup.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/PageControl.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/List.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <algorithm>

namespace bars {

// Keeps the window's list boxes in step with the manager's objects and with the designer's
// selection. An entry carries its object beside its text, and that pointer, not the position,
// identifies it across refills. UpdateList and DesignerSelectionChanged perform private messages
// on a list; the hook set on its WindowProc catches them and fills, refreshes, selects or updates
// actions, so HookListMessages has to run before any of this works. PushSelection goes the other
// way, from list to designer, and pushingList_ keeps the echo from altering the list it came from.
classes::TPersistent* TuxBarCustomizingForm::ObjectAt(gui::TListBox* list, int index)
{
    return index >= 0 && index < list->Items()->Count()
               ? static_cast<classes::TPersistent*>(list->Items()->Objects(index))
               : nullptr;
}

// A null object gives -1 without a search, the same answer callers use for "nothing to select".
int TuxBarCustomizingForm::IndexOfObject(gui::TListBox* list, classes::TPersistent* object)
{
    return object ? list->Items()->IndexOfObject(object) : -1;
}

// The result runs from the top entry to the bottom one; MoveSelectedBlock relies on that for its
// front and back. A single-selection list is judged by ItemIndex, so -1 there gives an empty
// result.
std::vector<classes::TPersistent*> TuxBarCustomizingForm::SelectedObjects(gui::TListBox* list) const
{
    std::vector<classes::TPersistent*> objects;
    for (int i = 0; i < list->Items()->Count(); ++i) {
        if (list->MultiSelect() ? list->Selected(i) : i == list->ItemIndex()) {
            objects.push_back(ObjectAt(list, i));
        }
    }
    return objects;
}

// The items list waits for commandsListed_, the command and group lists for their tab to be
// visible. lbBarsList matches no case, keeps a null page and is therefore filled every time.
bool TuxBarCustomizingForm::LeftUnfilled(gui::TListBox* list) const
{
    if (list == lbItems) {
        return !commandsListed_;
    }
    gui::TTabSheet* page = nullptr;
    if (list == LAllCommands) {
        page = tsCommands;
    } else if (list == lbGroups || list == lbGroupItems) {
        page = tsGroups;
    }
    return page && !page->TabVisible();
}

// Appends without clearing, so the caller empties the list first, as the refill message does.
// Texts chosen here have to agree with EntryText, or an entry would read differently after a
// single refresh than after a refill.
void TuxBarCustomizingForm::FillList(gui::TListBox* list)
{
    if (LeftUnfilled(list)) {
        return;
    }
    if (list == lbBarsList) {
        for (int i = 0; i < manager_->Bars()->Count(); ++i) {
            TuxBar* bar = manager_->Bars()->GetBarAt(i);
            // Hidden bars are listed at design time only.
            if (Designing() || !bar->Hidden()) {
                // Stored as TPersistent, the type ObjectAt casts back to.
                list->Items()->AddObject(bar->Caption(), static_cast<classes::TPersistent*>(bar));
            }
        }
    } else if (list == lbItems) {
        // With no category chosen the items list stays empty. The position in lbCategories is not
        // used as it is but goes through VisibleCategoryIndex first.
        if (lbCategories->ItemIndex() >= 0) {
            std::vector<TuxBarItem*> items;
            manager_->GetShownItemsOfCategory(manager_->VisibleCategoryIndex(lbCategories->ItemIndex()), items);
            for (TuxBarItem* item : items) {
                list->Items()->AddObject(item->Caption(), static_cast<classes::TPersistent*>(item));
            }
        }
    } else if (list == LAllCommands) {
        RefillAllCommands();
    } else if (list == lbGroups) {
        for (int i = 0; i < manager_->GroupList()->Count(); ++i) {
            TuxBarComponent* group = manager_->GroupList()->Items(i);
            list->Items()->AddObject(group->Name(), static_cast<classes::TPersistent*>(group));
        }
    } else if (list == lbGroupItems) {
        if (TuxBarGroup* group = SelectedGroup()) {
            for (int i = 0; i < group->Count(); ++i) {
                list->Items()->AddObject(group->Items(i)->Name(), static_cast<classes::TPersistent*>(group->Items(i)));
            }
        }
    }
}

// Gives the text for RefreshEntry. The same item shows its caption in lbItems but its component
// name in lbGroupItems, which is why the list is a parameter and not just the object.
std::string TuxBarCustomizingForm::EntryText(gui::TListBox* list, classes::TPersistent* object) const
{
    if (auto* bar = dynamic_cast<TuxBar*>(object)) {
        return bar->Caption();
    }
    if (list == LAllCommands) {
        return {};
    }
    if (auto* item = dynamic_cast<TuxBarItem*>(object); item && list == lbItems) {
        return item->Caption();
    }
    auto* component = dynamic_cast<classes::TComponent*>(object);
    return component ? component->Name() : std::string();
}

// LAllCommands has no branch, so the message does nothing for it; the two group lists share one
// update.
void TuxBarCustomizingForm::UpdateListActions(gui::TListBox* list)
{
    if (list == lbBarsList) {
        UpdateToolbarActions();
    } else if (list == lbItems) {
        UpdateItemActions();
    } else if (list == lbGroups || list == lbGroupItems) {
        UpdateGroupActions();
    }
}

void TuxBarCustomizingForm::HookListMessages()
{
    for (gui::TListBox* list : {lbBarsList, lbItems, LAllCommands, lbGroups, lbGroupItems}) {
        // The current WindowProc is saved before the next line replaces it. The hook lives on the
        // heap because WindowProc keeps its address, which must not move when listHooks_ grows.
        auto hook = std::make_unique<ListMessageHook>(ListMessageHook{this, list, list->WindowProc});
        list->WindowProc = gui::TWndMethod::Of<&ListMessageHook::WndProc>(hook.get());
        listHooks_.push_back(std::move(hook));
    }
}

// The saved procedures go back before the hooks are freed; the other way round the lists would
// call into deleted objects.
void TuxBarCustomizingForm::UnhookListMessages()
{
    for (const auto& hook : listHooks_) {
        hook->list->WindowProc = hook->previous;
    }
    listHooks_.clear();
}

// The form's private messages end here. What is left goes to the saved procedure, for the toolbars
// and items lists by way of their own handlers first.
void TuxBarCustomizingForm::ListMessageHook::WndProc(win::TMessage& message)
{
    if (form->HandleListMessage(list, message)) {
        return;
    }
    // The toolbars and the commands take the mouse as their pages need; every list then its own handling.
    if (list == form->lbBarsList) {
        form->BarsListWindowProc(message);
    } else if (list == form->lbItems) {
        form->ItemsWindowProc(message);
    } else {
        previous(message);
    }
}

// Calls the procedure saved in the list's hook. Going through list->WindowProc instead would land
// in the hook again and recurse.
void TuxBarCustomizingForm::ListDefault(gui::TListBox* list, win::TMessage& message)
{
    for (const auto& hook : listHooks_) {
        if (hook->list == list) {
            hook->previous(message);
            return;
        }
    }
}

// True means the message was consumed and the list's own procedure must not see it.
bool TuxBarCustomizingForm::HandleListMessage(gui::TListBox* list, const win::TMessage& message)
{
    switch (message.Msg) {
    case UXBAR_LISTREFILL:
        // A non-zero WParam is an object pointer with its index in LParam and asks for that one
        // entry; zero asks for the whole list. Clearing happens even when FillList then declines,
        // so a list left unfilled ends up empty.
        if (message.WParam) {
            RefreshEntry(list, reinterpret_cast<classes::TPersistent*>(message.WParam), int(message.LParam));
        } else {
            list->Items()->Clear();
            FillList(list);
        }
        return true;
    case UXBAR_LISTTAKESELECTION:
        TakeDesignerSelection(list);
        return true;
    case UXBAR_LISTUPDATEACTIONS:
        UpdateListActions(list);
        return true;
    default:
        return false;
    }
}

void TuxBarCustomizingForm::RefreshEntry(gui::TListBox* list, classes::TPersistent* object, int index)
{
    // The index may be out of date by now. ObjectAt returns null when it is out of range, which
    // cannot equal the non-null object sent, so a stale request is dropped.
    if (ObjectAt(list, index) != object) {
        return;
    }
    // Selection and current entry are read before the text is replaced and put back after, so a
    // renamed entry keeps its state.
    const bool selected = list->MultiSelect() && list->Selected(index);
    const int current = list->ItemIndex();
    list->Items()->SetStrings(index, EntryText(list, object));
    if (list->MultiSelect()) {
        list->SetSelected(index, selected);
    } else {
        list->SetItemIndex(current);
    }
}

// lcChanged with an object refreshes one entry and leaves the selection alone; any other call,
// lcChanged with null included, rebuilds the list. Nothing happens while the manager is being
// destroyed, when its objects can no longer be relied on.
void TuxBarCustomizingForm::UpdateList(gui::TListBox* list, classes::TPersistent* object, TuxComponentListChange change)
{
    if ((manager_->ComponentState() & classes::csDestroying) || LeftUnfilled(list)) {
        return;
    }
    const int top = list->TopIndex();
    {
        const UpdateBracket update([&] { list->Items()->BeginUpdate(); }, [&] { list->Items()->EndUpdate(); });
        if (change == lcChanged && object) {
            if (const int index = IndexOfObject(list, object); index >= 0) {
                list->Perform(UXBAR_LISTREFILL, win::WPARAM(object), index);
            }
            list->Perform(UXBAR_LISTUPDATEACTIONS);
        } else {
            list->Perform(UXBAR_LISTREFILL);
            // A refill drops the selection with the entries, so it is fetched again from the
            // designer. That handler updates the actions too, which is why this branch does not
            // ask for it.
            list->Perform(UXBAR_LISTTAKESELECTION);
        }
    }
    // The old scroll position is kept within the new length: top 8 with 5 entries left becomes 4,
    // and an empty list gives 0.
    list->SetTopIndex(std::min(top, std::max(list->Items()->Count() - 1, 0)));
    ScrollSelectedIntoView(list);
}

// Works on the first selected entry alone and scrolls no further than needed. With a client height
// of 100 and rows of 15, 6 rows fit; entry 10 with top 2 lies past the last visible row 7, so top
// becomes 10 - 6 + 1 = 5.
void TuxBarCustomizingForm::ScrollSelectedIntoView(gui::TListBox* list)
{
    int first = -1;
    for (int i = 0; i < list->Items()->Count() && first < 0; ++i) {
        if (list->MultiSelect() ? list->Selected(i) : i == list->ItemIndex()) {
            first = i;
        }
    }
    // The height check also guards the division below.
    if (first < 0 || list->ItemHeight() <= 0) {
        return;
    }
    const int visible = std::max(list->ClientHeight() / list->ItemHeight(), 1);
    if (first < list->TopIndex()) {
        list->SetTopIndex(first);
    } else if (first >= list->TopIndex() + visible) {
        list->SetTopIndex(first - visible + 1);
    }
}

// pushingList_ is set for the length of the call, so a designer notification arriving meanwhile
// leaves this list's selection as the user made it. With nothing selected the manager itself
// becomes the designer's selection.
void TuxBarCustomizingForm::PushSelection(gui::TListBox* list)
{
    const UpdateBracket pushing([&] { pushingList_ = list; }, [&] { pushingList_ = nullptr; });
    const std::vector<classes::TPersistent*> objects = SelectedObjects(list);
    if (objects.empty()) {
        manager_->DesignerSelectComponent(manager_, 2);
    } else {
        manager_->DesignerReplaceSelection(objects);
    }
}

void TuxBarCustomizingForm::TakeDesignerSelection(gui::TListBox* list)
{
    if (list != pushingList_) {
        std::vector<classes::TPersistent*> selection;
        manager_->SelectedDesignObjects(selection);
        const auto selected = [&](int index) {
            return std::find(selection.begin(), selection.end(), ObjectAt(list, index)) != selection.end();
        };
        if (list->MultiSelect()) {
            for (int i = 0; i < list->Items()->Count(); ++i) {
                list->SetSelected(i, selected(i));
            }
        } else {
            // A single-selection list can show one match: the last one wins, and no match leaves
            // -1, which clears the selection.
            int current = -1;
            for (int i = 0; i < list->Items()->Count(); ++i) {
                if (selected(i)) {
                    current = i;
                }
            }
            list->SetItemIndex(current);
            if (list->HandleAllocated()) {
                // Repaints the whole frame; a WParam of 1 stands for the entire window instead of
                // a region.
                win::SendMessage(list->Handle(), win::WM_NCPAINT, 1, 0);
            }
        }
        ScrollSelectedIntoView(list);
    }
    // Runs for the pushing list as well, whose selection was left alone but whose actions still
    // have to follow it.
    list->Perform(UXBAR_LISTUPDATEACTIONS);
}

// lbGroupItems is not among the lists told here. During destruction of the application or the form
// the lists are left untouched.
void TuxBarCustomizingForm::DesignerSelectionChanged(classes::TObject*, classes::TPersistent*)
{
    if ((gui::Application() && (gui::Application()->ComponentState() & classes::csDestroying))
        || (ComponentState() & classes::csDestroying)) {
        return;
    }
    for (gui::TListBox* list : {lbBarsList, lbItems, LAllCommands, lbGroups}) {
        list->Perform(UXBAR_LISTTAKESELECTION);
    }
}

// A direction is disabled when the selection already forms a solid block at that end. With 5
// entries, {0, 1} disables up and leaves down enabled; {0, 2} keeps up enabled, since moving
// closes the gap. An empty selection counts as a block at both ends and disables both.
void TuxBarCustomizingForm::UpdateMoveActions(gui::TListBox* list, gui::TAction* up, gui::TAction* down)
{
    const int count = list->Items()->Count();
    std::vector<int> selected;
    for (int i = 0; i < count; ++i) {
        if (list->Selected(i)) {
            selected.push_back(i);
        }
    }
    const int k = int(selected.size());
    const auto block = [&](int from) {
        for (int i = 0; i < k; ++i) {
            if (selected[std::size_t(i)] != from + i) {
                return false;
            }
        }
        return true;
    };
    up->SetEnabled(!block(0));
    down->SetEnabled(!block(count - k));
}

void TuxBarCustomizingForm::MoveSelectedBlock(gui::TListBox* list, rtl::TList* components, int direction)
{
    const std::vector<classes::TPersistent*> objects = SelectedObjects(list);
    const int k = int(objects.size());
    if (k == 0) {
        return;
    }
    // Asked anew before every move, because each move shifts the positions of other components.
    const auto position = [&](classes::TPersistent* object) {
        return components->IndexOf(dynamic_cast<classes::TComponent*>(object));
    };
    // Null for a plain list, which is then moved without the change bracket.
    auto* changing = dynamic_cast<TuxComponentList*>(components);
    {
        const UpdateBracket change(
            [&] {
                if (changing) {
                    changing->BeginChange();
                }
            },
            [&] {
                if (changing) {
                    changing->EndChange(true);
                }
            });
        if (direction < 0) {
            // The block lands one above its first member, or at the top. In A B C D E with B and D
            // selected, n is 0: B moves to 0, D to 1, giving B D A C E.
            const int n = std::max(position(objects.front()) - 1, 0);
            for (int i = 0; i < k; ++i) {
                components->Move(position(objects[std::size_t(i)]), n + i);
            }
        } else {
            // The last member goes one down, or stays at the end. In A B C D E with B and D
            // selected, D moves to 4, then m is 4 + 1 - 2 = 3 and B moves to 3, giving A C E B D.
            int m = std::min(position(objects.back()) + 1, components->Count() - 1);
            components->Move(position(objects.back()), m);
            m = m + 1 - k;
            // From the last to the first: each moves down to just above the one placed before it, so the
            // entries still to come keep their places meanwhile.
            for (int i = k - 2; i >= 0; --i) {
                components->Move(position(objects[std::size_t(i)]), m + i);
            }
        }
    }
    manager_->NotifyDesignerModified();
}

void TuxBarCustomizingForm::DeleteSelected(gui::TListBox* list, bool syncDesigner,
                                           const std::function<void(classes::TPersistent*)>& remove)
{
    const int count = list->Items()->Count();
    const auto isSelected = [&](int i) { return list->MultiSelect() ? list->Selected(i) : i == list->ItemIndex(); };
    // The entry to select afterwards is chosen before anything is deleted: the first unselected
    // one below the current entry, else the nearest at or above it. With 0 to 4 listed, 3 and 4
    // selected and 4 current, that is 2. It is kept as an object, since indexes shift.
    const int current = std::max(list->ItemIndex(), 0);
    classes::TPersistent* next = nullptr;
    for (int i = current + 1; i < count && !next; ++i) {
        if (!isSelected(i)) {
            next = ObjectAt(list, i);
        }
    }
    for (int i = std::min(current, count - 1); i >= 0 && !next; --i) {
        if (!isSelected(i)) {
            next = ObjectAt(list, i);
        }
    }
    const std::vector<classes::TPersistent*> objects = SelectedObjects(list);
    // The designer hears of what went, also when a deletion failed half way.
    const UpdateBracket modified([this] { manager_->NotifyDesignerModified(); });
    {
        // This bracket closes before the next entry is selected; the one above lasts until the
        // method ends, so the designer is notified last.
        const UpdateBracket update([list] { list->Items()->BeginUpdate(); }, [list] { list->Items()->EndUpdate(); });
        // The walk uses pointers collected beforehand, so a refill set off by a deletion does not
        // disturb it. Without a remove function the object is deleted directly.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            if (remove) {
                remove(*it);
            } else {
                delete *it;
            }
        }
    }
    // If no entry was left to choose, this is -1, and the lines below then clear the selection.
    const int index = IndexOfObject(list, next);
    if (list->MultiSelect()) {
        for (int i = 0; i < list->Items()->Count(); ++i) {
            list->SetSelected(i, i == index);
        }
    }
    list->SetItemIndex(index);
    if (syncDesigner) {
        PushSelection(list);
    }
    UpdateListActions(list);
}

}  // namespace bars

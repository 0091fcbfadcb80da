// The customising window's Groups page (design state): the manager's groups and the members of the chosen
// one, each list with its tool bar to add, delete and move entries.

#include "bars/customizing/uxBarAddGroupItemsEd.h"
#include "bars/customizing/uxBarCustForm.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "bars/model/items/uxBarGroup.h"

#include "platform/gui/controls/ListBox.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Font.h"
#include "platform/win/Input.h"

namespace bars {

// Drives two linked lists in design state: the manager's groups, and the members of the group
// chosen there. Choosing a group refills the members list, and both lists share their drawing,
// measuring and key handlers, which tell them apart by the sender. The chosen members are
// remembered in groupItemSelection_, apart from the list, because each refill throws the rows away
// and then selects again by object. Handlers that change the members therefore have to update that
// memory before they refill. Actions are enabled anew after each refill.
void TuxBarCustomizingForm::BuildGroupsPage()
{
    tsGroups->SetTabVisible(Designing());
    groupItemSelection_ = std::make_unique<TuxComponentList>();
    for (gui::TListBox* list : {lbGroups, lbGroupItems}) {
        list->OnDrawItem = gui::TDrawItemEvent::Of<&TuxBarCustomizingForm::DrawGroupEntry>(this);
        list->OnMeasureItem = gui::TMeasureItemEvent::Of<&TuxBarCustomizingForm::MeasureGroupEntry>(this);
        list->OnKeyDown = gui::TKeyEvent::Of<&TuxBarCustomizingForm::GroupListsKeyDown>(this);
    }
    lbGroups->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::GroupsClick>(this);
    lbGroupItems->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::GroupItemsClick>(this);
    aAddGroup->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::AddGroupExecute>(this);
    aDeleteGroup->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::DeleteGroupExecute>(this);
    aMoveUpGroup->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::MoveGroupExecute>(this);
    aMoveDownGroup->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::MoveGroupExecute>(this);
    aAddGroupItem->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::AddGroupItemExecute>(this);
    aDeleteGroupItem->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::DeleteGroupItemExecute>(this);
    aMoveUpGroupItem->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::MoveGroupItemExecute>(this);
    aMoveDownGroupItem->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::MoveGroupItemExecute>(this);
}

// The groups come first, because the members shown depend on the group chosen among them.
void TuxBarCustomizingForm::RefillGroups()
{
    UpdateList(lbGroups, nullptr, lcAdded);
    RefillGroupItems();
}

// The members list keeps the members chosen before, whatever the designer holds.
void TuxBarCustomizingForm::RefillGroupItems()
{
    // Holds back repainting while the rows are replaced and selected again.
    lbGroupItems->Items()->BeginUpdate();
    lbGroupItems->Items()->Clear();
    FillList(lbGroupItems);
    for (int i = 0; i < lbGroupItems->Items()->Count(); ++i) {
        auto* member = dynamic_cast<classes::TComponent*>(ObjectAt(lbGroupItems, i));
        // Rows are matched by object, not by position: a remembered member that stood at row 1 and
        // now stands at row 3 is selected at row 3. Members that have left the group simply match
        // nothing.
        lbGroupItems->SetSelected(i, member && groupItemSelection_->IndexOf(member) >= 0);
    }
    lbGroupItems->Items()->EndUpdate();
    // This comes last since the actions read the selection just restored.
    UpdateGroupActions();
}

TuxBarGroup* TuxBarCustomizingForm::SelectedGroup() const
{
    const int index = lbGroups->ItemIndex();
    // In a list with multiple selection the focused row need not be a selected one, so ItemIndex
    // alone would name a group that the user has deselected.
    return index >= 0 && lbGroups->Selected(index) ? dynamic_cast<TuxBarGroup*>(ObjectAt(lbGroups, index)) : nullptr;
}

void TuxBarCustomizingForm::UpdateGroupActions()
{
    aDeleteGroup->SetEnabled(lbGroups->SelCount() > 0);
    UpdateMoveActions(lbGroups, aMoveUpGroup, aMoveDownGroup);
    aAddGroupItem->SetEnabled(SelectedGroup() != nullptr);
    aDeleteGroupItem->SetEnabled(lbGroupItems->SelCount() > 0);
    UpdateMoveActions(lbGroupItems, aMoveUpGroupItem, aMoveDownGroupItem);
}

void TuxBarCustomizingForm::MeasureGroupEntry(gui::TWinControl* control, int, int& height)
{
    auto* list = static_cast<gui::TListBox*>(control);
    list->Canvas()->Font()->Assign(list->Font());
    // The two extra pixels leave one above and one below the text, which DrawGroupEntry starts at
    // rect.top + 1. A text height of 13 gives rows of 15.
    height = list->Canvas()->TextHeight("Qq") + 2;
}

void TuxBarCustomizingForm::DrawGroupEntry(gui::TWinControl* control, int index, const win::RECT& rect,
                                           gui::TOwnerDrawState)
{
    auto* list = static_cast<gui::TListBox*>(control);
    gui::TCanvas* canvas = list->Canvas();
    // A group is drawn bold in either list, so it also stands out among the members; the other
    // styles of the font are kept.
    if (dynamic_cast<TuxBarGroup*>(ObjectAt(list, index))) {
        canvas->Font()->SetStyle(gui::TFontStyles(canvas->Font()->Style() | (1u << gui::fsBold)));
    }
    canvas->TextRect(rect, rect.left + 2, rect.top + 1, list->Items()->Strings(index));
}

void TuxBarCustomizingForm::GroupListsKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift)
{
    const bool groups = sender == lbGroups;
    const gui::TShiftState modifiers = Modifiers(shift);
    if (modifiers == gui::TShiftState(1u << gui::ssCtrl) && (key == win::VK_UP || key == win::VK_DOWN)) {
        (groups ? (key == win::VK_UP ? aMoveUpGroup : aMoveDownGroup)
                : (key == win::VK_UP ? aMoveUpGroupItem : aMoveDownGroupItem))
            ->Execute();
        // The arrow is used up here, or the list would move its own focus as well.
        key = 0;
    } else if (key == win::VK_INSERT) {
        (groups ? aAddGroup : aAddGroupItem)->Execute();
    } else if (key == win::VK_DELETE) {
        (groups ? aDeleteGroup : aDeleteGroupItem)->Execute();
    }
}

void TuxBarCustomizingForm::GroupsClick(classes::TObject*)
{
    PushSelection(lbGroups);
    // The remembered members belong to the group chosen before, so they are forgotten before the
    // new group's members are listed.
    groupItemSelection_->Clear();
    RefillGroupItems();
}

// Copies the list's selection into the memory that RefillGroupItems restores from. Other handlers
// call it directly to save the selection before a refill.
void TuxBarCustomizingForm::GroupItemsClick(classes::TObject*)
{
    groupItemSelection_->Clear();
    for (classes::TPersistent* object : SelectedObjects(lbGroupItems)) {
        groupItemSelection_->Add(dynamic_cast<classes::TComponent*>(object));
    }
    UpdateGroupActions();
}

void TuxBarCustomizingForm::GroupsChanged(TuxComponentList* list, classes::TComponent* component,
                                          TuxComponentListChange change)
{
    // The handler that was installed before this one is still called, and goes first.
    if (previousGroupsChange_) {
        previousGroupsChange_(list, component, change);
    }
    UpdateList(lbGroups, component, change);
    RefillGroupItems();
}

void TuxBarCustomizingForm::AddGroupExecute(classes::TObject*)
{
    TuxBarGroup* group = nullptr;
    {
        // Creating and naming happen inside one change, so the group already has its name when
        // EndChange runs. Without a designer the name stays empty.
        const UpdateBracket change([&] { manager_->GroupList()->BeginChange(); },
                                   [&] { manager_->GroupList()->EndChange(true); });
        group = manager_->AddGroup();
        group->SetName(manager_->Designer() ? manager_->Designer()->MakeUniqueName("uxBarGroup") : std::string());
    }
    manager_->DesignerSelectComponent(group, 2);
    lbGroups->Perform(UXBAR_LISTTAKESELECTION);
    RefillGroupItems();
    manager_->NotifyDesignerModified();
}

void TuxBarCustomizingForm::DeleteGroupExecute(classes::TObject*)
{
    DeleteSelected(lbGroups, true);
    RefillGroupItems();
}

void TuxBarCustomizingForm::MoveGroupExecute(classes::TObject* sender)
{
    MoveSelectedBlock(lbGroups, manager_->GroupList(), static_cast<gui::TAction*>(sender)->Tag());
}

// Adds the components chosen in the dialog to the selected group. The steps close from the inside
// out: the group's change ends, the new members are remembered, and the refill runs as the
// function is left.
void TuxBarCustomizingForm::AddGroupItemExecute(classes::TObject*)
{
    TuxBarGroup* group = SelectedGroup();
    std::vector<TuxBarComponent*> chosen;
    if (!group || !uxBarShowAddGroupItemsDialog(group, chosen)) {
        return;
    }
    // The list shows the group as it is, also after an addition failed half way.
    const UpdateBracket refill([this] { RefillGroupItems(); });
    {
        const UpdateBracket change([group] { group->ItemList()->BeginChange(); },
                                   [group] { group->ItemList()->EndChange(true); });
        for (TuxBarComponent* component : chosen) {
            group->Add(component);
        }
    }
    // The new members replace the remembered ones before the outer bracket refills, so the list
    // comes back with exactly them selected.
    groupItemSelection_->Clear();
    for (TuxBarComponent* component : chosen) {
        if (component) {
            groupItemSelection_->Add(static_cast<classes::TComponent*>(component));
        }
    }
    manager_->NotifyDesignerModified();
}

void TuxBarCustomizingForm::DeleteGroupItemExecute(classes::TObject*)
{
    TuxBarGroup* group = SelectedGroup();
    if (!group) {
        return;
    }
    // The callback takes each selected object out of the group with Remove.
    DeleteSelected(lbGroupItems, false,
                   [group](classes::TPersistent* object) { group->Remove(dynamic_cast<TuxBarComponent*>(object)); });
    // The members list is not told of the group's change: it keeps the entry chosen afterwards and refills.
    GroupItemsClick(this);
    // The refill clears the rows, so the selection had to be read from them before this.
    RefillGroupItems();
}

void TuxBarCustomizingForm::MoveGroupItemExecute(classes::TObject* sender)
{
    if (TuxBarGroup* group = SelectedGroup()) {
        // The selection is saved first, so the refill finds the moved members again. With members
        // A, B, C and B chosen, moving up gives B, A, C, and B is selected at row 0.
        GroupItemsClick(this);
        MoveSelectedBlock(lbGroupItems, group->ItemList(), static_cast<gui::TAction*>(sender)->Tag());
        RefillGroupItems();
    }
}

}  // namespace bars

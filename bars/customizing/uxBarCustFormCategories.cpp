// The customising window's Commands page as the manager's editor (design state): drop-down buttons with the
// categories and commands menus, categories added, inserted, renamed, hidden, deleted and dragged into
// another order, and commands added, deleted, cleared, moved and given a sub-menu editor.

#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarItemEd.h"
#include "bars/customizing/uxBarNameEd.h"
#include "bars/customizing/uxBarPopupMenuEd.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/painters/uxBarCustomizingPainters.h"

#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/SpeedButton.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/Format.h"
#include "platform/services/DialogService.h"
#include "platform/win/Input.h"

#include <utility>

namespace bars {
// The placeholders give their places to the drop-down buttons, which only the manager's editor has.
void TuxBarCustomizingForm::BuildDesignCommands()
{
    auto* categoriesPlace = gui::Stored<gui::TSpeedButton>(*this, "CategoriesPopupButtonPlace");
    auto* commandsPlace = gui::Stored<gui::TSpeedButton>(*this, "CommandsPopupButtonPlace");
    if (Designing()) {
        const std::pair<TCheckableButton**, std::pair<gui::TSpeedButton*, gui::TLabel*>> buttons[] = {
            {&CategoriesPopupButton, {categoriesPlace, LabelCategories}},
            {&CommandsPopupButton, {commandsPlace, LabelCommands}}};
        for (const auto& [button, place] : buttons) {
            *button = new TCheckableButton(this);
            (*button)->SetParent(place.first->Parent());
            (*button)->SetBounds(place.first->Left(), place.first->Top(), place.first->Width(), place.first->Height());
            (*button)->SetCaption(detail::CustomizingText(64425));
            (*button)->AttachToLabel(place.second);
        }
        // The menus are assigned inside this branch because the two button fields are set only
        // here.
        CategoriesPopupButton->AssignMenu(CategoriesPopupMenu);
        CommandsPopupButton->AssignMenu(CommandsPopupMenu);
    }
    // Both placeholders go in either state, and only after the loop has copied their parent and
    // bounds.
    delete categoriesPlace;
    delete commandsPlace;

    const std::pair<TuxBarItem*, int> texts[] = {
        {CategoriesAdd, 64450},    {CategoriesInsert, 64459}, {CategoriesRename, 64451}, {CategoriesVisible, 64454},
        {CategoriesDelete, 64452}, {CommandsAdd, 64450},      {CommandsDelete, 64452},   {CommandsClear, 64453},
        {CommandsMoveUp, 64460},   {CommandsMoveDown, 64461}, {CommandsSubMenuEditor, 64457}};
    for (const auto& [item, id] : texts) {
        item->SetCaption(detail::CustomizingText(id));
    }
    CategoriesAdd->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::CategoryAddClick>(this);
    CategoriesInsert->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::CategoryInsertClick>(this);
    CategoriesRename->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::CategoryRenameClick>(this);
    CategoriesVisible->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::CategoryVisibleClick>(this);
    CategoriesItemsVisible->OnChange =
        classes::TNotifyEvent::Of<&TuxBarCustomizingForm::CategoryItemsVisibleChange>(this);
    CategoriesDelete->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::CategoryDeleteClick>(this);
    // These six menu entries share one handler, which finds the action to run from the sender.
    for (TuxBarItem* command :
         {CommandsAdd, CommandsDelete, CommandsClear, CommandsMoveUp, CommandsMoveDown, CommandsSubMenuEditor}) {
        command->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::CommandClick>(this);
    }
    CategoriesPopupMenu->OnPopup = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::CategoriesPopupMenuPopup>(this);
    CommandsPopupMenu->OnPopup = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::CommandsPopupMenuPopup>(this);

    aAddItem->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::AddItemExecute>(this);
    aDeleteItem->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::DeleteItemExecute>(this);
    aClearItemList->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::ClearItemListExecute>(this);
    aSubMenuEditor->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::SubMenuEditorExecute>(this);
    // Up and down share one handler too; the Tag of the action that fired tells it the direction.
    aMoveUpItem->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::MoveItemExecute>(this);
    aMoveDownItem->OnExecute = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::MoveItemExecute>(this);
    lbCategories->OnKeyDown = gui::TKeyEvent::Of<&TuxBarCustomizingForm::CategoriesKeyDown>(this);
    lbCategories->OnDragOver = gui::TDragOverEvent::Of<&TuxBarCustomizingForm::CategoriesDragOver>(this);
    lbCategories->OnEndDrag = gui::TEndDragEvent::Of<&TuxBarCustomizingForm::CategoriesEndDrag>(this);
    lbItems->OnKeyDown = gui::TKeyEvent::Of<&TuxBarCustomizingForm::ItemsKeyDown>(this);
    lbItems->OnDblClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::ItemsDblClick>(this);
}

// Turns the chosen row into the manager's category index, or -1 when no row is chosen. Outside
// design state the list leaves out hidden categories, so a row number must not be used as a
// category index there.
int TuxBarCustomizingForm::SelectedCategory() const
{
    const int index = lbCategories->ItemIndex();
    return index >= 0 ? manager_->VisibleCategoryIndex(index) : -1;
}

// Insert and Delete work only without modifier keys, and call the menu handlers directly, so those
// handlers have to check the selection themselves.
void TuxBarCustomizingForm::CategoriesKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState shift)
{
    if (!Designing() || Modifiers(shift) != 0) {
        return;
    }
    if (key == win::VK_INSERT) {
        CategoryInsertClick(this);
    } else if (key == win::VK_DELETE) {
        CategoryDeleteClick(this);
    }
}

// Reorders the categories while the mouse is still moving, not at the drop. Each move updates the
// manager, the list and the drag source together. Dragging row 0 over row 2 moves it there and
// makes 2 the source, so the next move starts from where the category now is.
void TuxBarCustomizingForm::CategoriesDragOver(classes::TObject*, classes::TObject* source, int x, int y,
                                               gui::TDragState, bool& accept)
{
    // Only a drag begun by a press on a row of this same list is accepted; the source is -1 at
    // other times.
    accept = source == lbCategories && categoryDragSource_ >= 0;
    if (!accept) {
        return;
    }
    const int target = lbCategories->ItemAtPos(win::POINT{x, y}, true);
    // Resting on the dragged row itself, or below the last row, changes nothing.
    if (target < 0 || target == categoryDragSource_) {
        return;
    }
    // Row numbers serve as category indices here because a drag source is set only in design
    // state, where the list holds hidden categories as well.
    manager_->Categories()->Move(categoryDragSource_, target);
    lbCategories->Items()->Move(categoryDragSource_, target);
    lbCategories->SetItemIndex(target);
    categoryDragSource_ = target;
}

// Undoes what the press on a category set up: dragging is manual again, and a source of -1 makes
// CategoriesDragOver refuse further drags.
void TuxBarCustomizingForm::CategoriesEndDrag(classes::TObject*, classes::TObject*, int, int)
{
    lbCategories->SetDragMode(gui::dmManual);
    categoryDragSource_ = -1;
}

// Brings the menu into line with the chosen category just before it opens; without a chosen row
// the entries that act on a category are disabled.
void TuxBarCustomizingForm::CategoriesPopupMenuPopup(classes::TObject*)
{
    const int category = SelectedCategory();
    const bool selected = category >= 0;
    CategoriesInsert->SetEnabled(selected);
    CategoriesRename->SetEnabled(selected);
    CategoriesVisible->SetEnabled(selected);
    CategoriesVisible->SetDown(selected && manager_->GetCategoryVisible(category));
    CategoriesItemsVisible->SetEnabled(selected);
    if (selected) {
        // The enumeration value is used as the row number, and CategoryItemsVisibleChange casts it
        // back, so the entries must stand in the order of TuxBarItemVisible.
        CategoriesItemsVisible->SetItemIndex(int(manager_->GetCategoryItemsVisible(category)));
    }
    // One listed command that may not be deleted blocks the whole category, while an empty list
    // leaves this true. The category must also not be the last one.
    bool deletable = true;
    for (int i = 0; i < lbItems->Items()->Count(); ++i) {
        deletable = deletable && manager_->CanDeleteComponent(dynamic_cast<TuxBarItem*>(ObjectAt(lbItems, i)));
    }
    CategoriesDelete->SetEnabled(manager_->Categories()->Count() > 1 && selected && deletable);
}

void TuxBarCustomizingForm::CommandsPopupMenuPopup(classes::TObject*)
{
    // The actions are brought up to date first, since the menu entries copy their enabled state
    // from them.
    UpdateItemActions();
    const std::pair<TuxBarItem*, gui::TAction*> commands[] = {
        {CommandsAdd, aAddItem},         {CommandsDelete, aDeleteItem},     {CommandsClear, aClearItemList},
        {CommandsMoveUp, aMoveUpItem}, {CommandsMoveDown, aMoveDownItem}, {CommandsSubMenuEditor, aSubMenuEditor}};
    for (const auto& [item, action] : commands) {
        item->SetEnabled(action->Enabled());
    }
}

// Runs the action paired with the clicked entry, so menu and keyboard end in the same execute
// handlers. The pairs must match those in CommandsPopupMenuPopup, or an entry would show the state
// of one action and run another.
void TuxBarCustomizingForm::CommandClick(classes::TObject* sender)
{
    const std::pair<classes::TObject*, gui::TAction*> commands[] = {
        {CommandsAdd, aAddItem},         {CommandsDelete, aDeleteItem},     {CommandsClear, aClearItemList},
        {CommandsMoveUp, aMoveUpItem}, {CommandsMoveDown, aMoveDownItem}, {CommandsSubMenuEditor, aSubMenuEditor}};
    for (const auto& [item, action] : commands) {
        if (item == sender) {
            action->Execute();
        }
    }
}

// Adds the name at the end of both the manager's categories and the list, so the two keep the same
// order. A cancelled dialog changes neither.
void TuxBarCustomizingForm::CategoryAddClick(classes::TObject*)
{
    std::string name;
    if (!uxBarShowNameDialog(manager_, nkCategory, 0, nullptr, name)) {
        return;
    }
    manager_->Categories()->Add(name);
    lbCategories->Items()->Add(name);
    lbCategories->SetItemIndex(lbCategories->Items()->Count() - 1);
    // Setting the row from code does not raise the list's click event, so the commands are
    // refilled explicitly.
    RefillItems();
    if (lbCategories->CanFocus()) {
        lbCategories->SetFocus();
    }
}

// Puts the new category in the place of the chosen one, which moves down by one. Inserting at row
// 2 leaves row 2 chosen, now with the new name, and the former entry at row 3.
void TuxBarCustomizingForm::CategoryInsertClick(classes::TObject*)
{
    const int position = lbCategories->ItemIndex();
    std::string name;
    if (position < 0 || !uxBarShowNameDialog(manager_, nkCategory, 1, nullptr, name)) {
        return;
    }
    // The manager is changed first, while the list's chosen row still stands for the old category
    // that SelectedCategory looks up.
    manager_->Categories()->Insert(SelectedCategory(), name);
    lbCategories->Items()->Insert(position, name);
    lbCategories->SetItemIndex(position);
    RefillItems();
    if (lbCategories->CanFocus()) {
        lbCategories->SetFocus();
    }
}

void TuxBarCustomizingForm::CategoryRenameClick(classes::TObject*)
{
    const int position = lbCategories->ItemIndex();
    if (position < 0) {
        return;
    }
    // The dialog starts from the present name, and the same variable brings back the new one.
    std::string name = lbCategories->Items()->Strings(position);
    if (!uxBarShowNameDialog(manager_, nkCategory, 2, nullptr, name)) {
        return;
    }
    manager_->Categories()->SetStrings(SelectedCategory(), name);
    lbCategories->Items()->SetStrings(position, name);
    lbCategories->SetItemIndex(position);
}

void TuxBarCustomizingForm::CategoryVisibleClick(classes::TObject*)
{
    if (SelectedCategory() >= 0) {
        manager_->SetCategoryVisible(SelectedCategory(), CategoriesVisible->Down());
    }
}

void TuxBarCustomizingForm::CategoryItemsVisibleChange(classes::TObject*)
{
    // A combo without a chosen row gives -1, which is no value of the enumeration and must not
    // reach the manager.
    if (SelectedCategory() >= 0 && CategoriesItemsVisible->ItemIndex() >= 0) {
        manager_->SetCategoryItemsVisible(SelectedCategory(), TuxBarItemVisible(CategoriesItemsVisible->ItemIndex()));
    }
}

// Deletes the chosen category after a confirmation. The test for at least two categories stands
// here as well as in the menu, because the Delete key comes here without opening the menu.
void TuxBarCustomizingForm::CategoryDeleteClick(classes::TObject*)
{
    const int position = lbCategories->ItemIndex();
    if (position < 0 || manager_->Categories()->Count() < 2) {
        return;
    }
    if (!Confirmed(rtl::Format(detail::CustomizingText(64503), {lbCategories->Items()->Strings(position)}))) {
        return;
    }
    manager_->DesignerSelectComponent(manager_, 2);
    // SelectedCategory reads the list's chosen row, so the manager's entry has to go before the
    // row does.
    manager_->Categories()->Delete(SelectedCategory());
    lbCategories->Items()->Delete(position);
    // The following category takes over the row, or the new last one if the last was deleted: of
    // four rows, deleting row 1 leaves 1 chosen, deleting row 3 gives min(3, 2) = 2.
    lbCategories->SetItemIndex(std::min(position, lbCategories->Items()->Count() - 1));
    RefillItems();
}

void TuxBarCustomizingForm::ItemsKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState shift)
{
    if (!Designing()) {
        return;
    }
    const gui::TShiftState modifiers = Modifiers(shift);
    if (modifiers == gui::TShiftState(1u << gui::ssCtrl) && (key == win::VK_UP || key == win::VK_DOWN)) {
        (key == win::VK_UP ? aMoveUpItem : aMoveDownItem)->Execute();
        // Clearing the key keeps the list from also moving its own selection with the arrow.
        key = 0;
    } else if (modifiers == 0 && key == win::VK_INSERT) {
        aAddItem->Execute();
    } else if (modifiers == 0 && key == win::VK_DELETE) {
        aDeleteItem->Execute();
    }
}

void TuxBarCustomizingForm::ItemsDblClick(classes::TObject*)
{
    if (TuxBarItem* item = SelectedItem()) {
        item->DesignerDblClick();
    }
}

// Adds a command to the chosen category through the dialog, then makes it the selection of the
// designer and of the list.
void TuxBarCustomizingForm::AddItemExecute(classes::TObject*)
{
    TuxBarItem* item = nullptr;
    {
        // Changes to the item list are grouped until the dialog is done. The block ends before the
        // item is selected, so EndChange has run by then, also when the dialog was cancelled and
        // item is null.
        const UpdateBracket change([&] { manager_->ItemList()->BeginChange(); },
                                   [&] { manager_->ItemList()->EndChange(true); });
        item = uxBarShowAddItemDialog(manager_, SelectedCategory());
    }
    if (!item) {
        return;
    }
    // The designer gets the new item first; only then is the list told to take over the selection.
    manager_->DesignerSelectComponent(item, 2);
    lbItems->Perform(UXBAR_LISTTAKESELECTION);
    if (lbItems->CanFocus()) {
        lbItems->SetFocus();
    }
}

void TuxBarCustomizingForm::DeleteItemExecute(classes::TObject*)
{
    DeleteSelected(lbItems, true);
    if (lbItems->CanFocus()) {
        lbItems->SetFocus();
    }
}

// Clears the category by selecting each listed command and deleting the selection, the same path
// as DeleteItemExecute. Selecting them all relies on the list's multiple selection, which is on in
// design state.
void TuxBarCustomizingForm::ClearItemListExecute(classes::TObject*)
{
    const int position = lbCategories->ItemIndex();
    if (position < 0
        || !Confirmed(rtl::Format(detail::CustomizingText(64504), {lbCategories->Items()->Strings(position)}))) {
        return;
    }
    for (int i = 0; i < lbItems->Items()->Count(); ++i) {
        lbItems->SetSelected(i, true);
    }
    DeleteSelected(lbItems, true);
}

void TuxBarCustomizingForm::SubMenuEditorExecute(classes::TObject*)
{
    // Items without links of their own give null here and open no editor.
    if (TuxBarItem* item = SelectedItem(); item && item->OwnedItemLinks()) {
        uxBarShowSubMenuEditor(item->OwnedItemLinks());
    }
}

// Moves the selected commands within the manager's item list. The cast is unchecked, so this
// handler may be attached only to actions, and their Tag must hold the direction.
void TuxBarCustomizingForm::MoveItemExecute(classes::TObject* sender)
{
    MoveSelectedBlock(lbItems, manager_->ItemList(), static_cast<gui::TAction*>(sender)->Tag());
    if (lbItems->CanFocus()) {
        lbItems->SetFocus();
    }
}

// Enables the command actions from the present list and selection. The commands menu calls it
// before opening, since its entries mirror these actions.
void TuxBarCustomizingForm::UpdateItemActions()
{
    TuxBarItem* item = SelectedItem();
    // Without a selected item both casts give null, which disables the sub-menu editor.
    aSubMenuEditor->SetEnabled(dynamic_cast<TuxBarSubItem*>(item) || dynamic_cast<TuxBarContainerItem*>(item));
    bool allDeletable = true;
    for (int i = 0; i < lbItems->Items()->Count(); ++i) {
        allDeletable = allDeletable && manager_->CanDeleteComponent(dynamic_cast<TuxBarItem*>(ObjectAt(lbItems, i)));
    }
    // Clearing needs every listed command to be deletable, whereas deleting below looks only at
    // the selected ones.
    aClearItemList->SetEnabled(lbItems->Items()->Count() > 0 && allDeletable);
    aAddItem->SetEnabled(aNewToolBar->Enabled());
    const std::vector<classes::TPersistent*> selected = SelectedObjects(lbItems);
    // Starting from "something is selected" keeps an empty selection from passing the loop as
    // deletable. With two selected commands, one of them not deletable, the result is false.
    bool selectedDeletable = !selected.empty();
    for (classes::TPersistent* object : selected) {
        selectedDeletable = selectedDeletable && manager_->CanDeleteComponent(dynamic_cast<TuxBarItem*>(object));
    }
    aDeleteItem->SetEnabled(selectedDeletable);
    UpdateMoveActions(lbItems, aMoveUpItem, aMoveDownItem);
}

}  // namespace bars

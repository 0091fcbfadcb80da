// The customising window's Commands page: the visible categories and the commands shown in the chosen
// one, each drawn as its item draws its entry; a command dragged from the list goes onto a bar.

#include "bars/customizing/uxBarCustForm.h"

#include "bars/model/items/uxBarItem.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/manager/uxBarRunTimeSelection.h"
#include "bars/painters/uxBarCustomizingPainters.h"

#include "controls/clClasses.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/SpeedButton.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

#include <algorithm>

namespace bars {
void TuxBarCustomizingForm::BuildCommandsPage()
{
    tsItems->SetCaption(detail::CustomizingText(64463));
    LabelCategories->SetCaption(detail::CustomizingText(64440));
    LabelCommands->SetCaption(detail::CustomizingText(64441));
    LabelDescription->SetCaption(detail::CustomizingText(64442));
    BuildDesignCommands();
    tsItems->OnShow = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::CommandsPageShow>(this);
    lbCategories->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::CategoriesClick>(this);
    lbCategories->OnMouseDown = gui::TMouseEvent::Of<&TuxBarCustomizingForm::CategoriesMouseDown>(this);
    lbItems->SetMultiSelect(Designing());
    lbItems->SetItemHeight(22);
    lbItems->OnDrawItem = gui::TDrawItemEvent::Of<&TuxBarCustomizingForm::DrawItemEntry>(this);
    // The arrow keys choose a command as a press does.
    lbItems->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::ItemsClick>(this);
}

// A window opened to show or hide toolbars never lists the commands; the page lists them as they stand when
// it first shows.
void TuxBarCustomizingForm::CommandsPageShow(classes::TObject*)
{
    if (!commandsListed_) {
        commandsListed_ = true;
        RefillCategories();
    }
}

void TuxBarCustomizingForm::RefillCategories()
{
    if (!commandsListed_) {
        return;
    }
    const int index = std::max(lbCategories->ItemIndex(), 0);
    lbCategories->Clear();
    for (int i = 0; i < manager_->Categories()->Count(); ++i) {
        if (Designing() || manager_->GetCategoryVisible(i)) {
            lbCategories->Items()->Add(manager_->Categories()->Strings(i));
        }
    }
    if (lbCategories->Items()->Count() > 0) {
        lbCategories->SetItemIndex(std::min(index, lbCategories->Items()->Count() - 1));
    }
    RefillItems();
}

void TuxBarCustomizingForm::RefillItems()
{
    UpdateList(lbItems, nullptr, lcAdded);
    ShowDescription();
}

void TuxBarCustomizingForm::CategoriesClick(classes::TObject*) { RefillItems(); }

void TuxBarCustomizingForm::ShowCategoryEntry(int index)
{
    if (index != lbCategories->ItemIndex()) {
        lbCategories->SetItemIndex(index);
        RefillItems();
    }
}

void TuxBarCustomizingForm::ItemsChanged(TuxComponentList* list, classes::TComponent* component,
                                         TuxComponentListChange change)
{
    if (previousItemsChange_) {
        previousItemsChange_(list, component, change);
    }
    if (manager_->ComponentState() & classes::csDestroying) {
        return;
    }
    UpdateList(LAllCommands, component, change);
    UpdateList(lbGroupItems, component, change);
    UpdateList(lbItems, component, ChangeOfCommandList(component, change));
    ShowDescription();
}

// A command put into or taken out of the chosen category (its category or its visibility set) changes which
// entries the list has, not only its own entry's text.
TuxComponentListChange TuxBarCustomizingForm::ChangeOfCommandList(classes::TComponent* component,
                                                                  TuxComponentListChange change) const
{
    auto* item = dynamic_cast<TuxBarItem*>(component);
    if (change != lcChanged || !item) {
        return change;
    }
    std::vector<TuxBarItem*> shown;
    if (lbCategories->ItemIndex() >= 0) {
        manager_->GetShownItemsOfCategory(manager_->VisibleCategoryIndex(lbCategories->ItemIndex()), shown);
    }
    const bool listed = IndexOfObject(lbItems, static_cast<classes::TPersistent*>(item)) >= 0;
    return listed == (std::ranges::find(shown, item) != shown.end()) ? change : lcAdded;
}

void TuxBarCustomizingForm::CategoriesMouseDown(classes::TObject*, gui::TMouseButton button, gui::TShiftState, int x,
                                                int y)
{
    const int index = lbCategories->ItemAtPos(win::POINT{x, y}, true);
    if (button == gui::mbLeft && Designing() && index >= 0) {
        // The category may be dragged to another place in the list.
        categoryDragSource_ = index;
        lbCategories->SetDragMode(gui::dmAutomatic);
        lbCategories->BeginDrag(false);
        return;
    }
    if (button != gui::mbRight) {
        return;
    }
    lbCategories->SetFocus();
    if (index >= 0 && index != lbCategories->ItemIndex()) {
        lbCategories->SetItemIndex(index);
        RefillItems();
    }
    if (Designing()) {
        win::POINT at{x, y};
        win::ClientToScreen(lbCategories->Handle(), &at);
        CategoriesPopupMenu->Popup(at.x, at.y);
    }
}

TuxBarItem* TuxBarCustomizingForm::SelectedItem() const
{
    const int index = lbItems->ItemIndex();
    return dynamic_cast<TuxBarItem*>(ObjectAt(lbItems, index));
}

void TuxBarCustomizingForm::ShowDescription()
{
    TuxBarItem* item = SelectedItem();
    DescriptionLabel->SetCaption(item ? item->Description() : std::string());
}

TuxBarCustomizingFormPainterClass TuxBarCustomizingForm::CommandsPainter() const
{
    return PainterClassForManager(manager_->GetPainterClass());
}

void TuxBarCustomizingForm::DrawItemEntry(gui::TWinControl*, int index, const win::RECT& rect,
                                          gui::TOwnerDrawState state)
{
    auto* item = dynamic_cast<TuxBarItem*>(ObjectAt(lbItems, index));
    if (!item) {
        return;
    }
    gui::TCanvas* canvas = lbItems->Canvas();
    item->BuildDisplayText(canvas, rect, (state & (1 << gui::odSelected)) != 0);
    if (index == lbItems->Items()->Count() - 1) {
        FillBelowLastItem(canvas->Handle(), rect);
    }
    if (state & (1 << gui::odFocused)) {
        // The list draws its own focus frame over the entry once it is drawn; drawn here as well, the two
        // cancel out and the painter's frame alone shows.
        win::DrawFocusRect(canvas->Handle(), &rect);
        CommandsPainter()->DrawFocus(canvas, rect, item);
    }
}

void TuxBarCustomizingForm::FillBelowLastItem(win::HDC dc, const win::RECT& last)
{
    win::RECT rest = lbItems->ClientRect();
    rest.top = std::max(rest.top, last.bottom);
    if (rest.top < rest.bottom) {
        uxBarFillBackground(dc, rest, rest, nullptr, CommandsPainter()->ItemBackColor(false, nullptr), nullptr);
    }
}

void TuxBarCustomizingForm::ItemsWindowProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_MOUSEACTIVATE:
        ListDefault(lbItems, message);
        SelectItemUnderCursor();
        return;
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN: ItemsPress(message); return;
    case win::WM_RBUTTONUP:
        ListDefault(lbItems, message);
        if (Designing()) {
            CommandsPopupMenu->PopupAtCursor();
        }
        return;
    default: ListDefault(lbItems, message);
    }
}

// The list does not capture the mouse itself: a left press that moves past the drag rectangle drags the
// chosen command.
void TuxBarCustomizingForm::ItemsPress(win::TMessage& message)
{
    const win::POINT at{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)};
    if (!lbItems->Focused()) {
        lbItems->SetFocus();
    }
    const bool extends = message.Msg == win::WM_LBUTTONDOWN && (message.WParam & (win::MK_CONTROL | win::MK_SHIFT));
    if (extends && lbItems->MultiSelect()) {
        // Ctrl and Shift add to the selection as in every list of several commands; such a press drags
        // nothing, and the list keeps no capture of its own.
        ListDefault(lbItems, message);
        if (win::GetCapture() == lbItems->Handle()) {
            win::ReleaseCapture();
        }
        ShowDescription();
        PushItemsSelection();
        return;
    }
    const int index = lbItems->ItemAtPos(at, true);
    if (index >= 0) {
        if (lbItems->MultiSelect()) {
            for (int i = 0; i < lbItems->Items()->Count(); ++i) {
                lbItems->SetSelected(i, i == index);
            }
        }
        lbItems->SetItemIndex(index);
    }
    ShowDescription();
    bool dragging = false;
    if (message.Msg == win::WM_LBUTTONDOWN) {
        win::POINT screen = at;
        win::ClientToScreen(lbItems->Handle(), &screen);
        dragging = win::DragDetect(lbItems->Handle(), screen);
    }
    PushItemsSelection();
    TuxBarItem* item = SelectedItem();
    if (dragging && item) {
        manager_->RunItemDrag(item, nullptr);
    }
}

// A click that activates the window chooses the command under the cursor before anything else sees it.
void TuxBarCustomizingForm::SelectItemUnderCursor()
{
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    const int index = lbItems->ItemAtPos(lbItems->ScreenToClient(cursor), true);
    if (index >= 0 && index != lbItems->ItemIndex()) {
        lbItems->SetItemIndex(index);
        ShowDescription();
        PushItemsSelection();
    }
}

void TuxBarCustomizingForm::ItemsClick(classes::TObject*)
{
    ShowDescription();
    PushItemsSelection();
}

void TuxBarCustomizingForm::PushItemsSelection()
{
    if (Designing()) {
        PushSelection(lbItems);
    } else if (TuxBarItem* item = SelectedItem(); item && selection_) {
        selection_->IncludeInSelection(item);
    }
}

}  // namespace bars

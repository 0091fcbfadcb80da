/*
 * Shows a popup at the cursor with one checked entry per toolbar, and fills the same list for
 * other menus. The entries carry no pointer to their bar, only its index in the manager's list,
 * which EntryClick() turns back into a bar. Filling and clicking both go by the customising
 * manager held in the shared popups object, so it must be set before either happens.
 */
#include "bars/customizing/uxBarToolbarsCustomizingPopup.h"

#include "bars/customizing/uxBarCustomizingPopups.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenu.h"
#include "bars/customizing/uxBarCustForm.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"

namespace bars {

TuxBarToolbarsCustomizingPopup::TuxBarToolbarsCustomizingPopup(TuxBarCustomizingPopups& popups) : popups_(popups) {}

void TuxBarToolbarsCustomizingPopup::Show(TuxBarManager* manager, TuxBarPainter* painter)
{
    if (!manager) {
        return;
    }
    uxBarDesignControllerInstance()->ClearInternalItems();
    popups_.SetCustomizingManager(manager);
    popups_.LinkPopup().Forget();
    auto* popup = new TuxBarToolbarsPopup(manager);
    popups_.SetShownPopup(popup);
    if (painter) {
        popup->SetPainter(painter);
    }
    // Filled before the handler below runs, so the application sees the finished list and can
    // change it. Only then is it counted.
    FillList(popup->OwnLinks());
    if (manager->OnShowToolbarsPopup) {
        manager->OnShowToolbarsPopup(manager, popup->ItemLinks());
    }
    if (popup->ItemLinks()->Count() == 0) {
        // The shared pointer is cleared before the delete, so it never refers to a freed popup.
        popups_.SetShownPopup(nullptr);
        delete popup;
        return;
    }
    uxBarCloseActiveBarControls();
    TuxBarMenuPlacement placement;
    placement.At = uxBarCursorPos();
    placement.ShowAnimation = false;
    uxBarShowPopupMenu(popup, placement);
}

void TuxBarToolbarsCustomizingPopup::FillList(TuxBarItemLinks* links)
{
    // Callers may fill the same links repeatedly; the old entries go first so that they do not
    // appear twice.
    uxBarDesignControllerInstance()->FreeLinkedItems(links);
    TuxBarManager* manager = popups_.CustomizingManager();
    for (int i = 0; manager && i < manager->Bars()->Count(); ++i) {
        TuxBar* bar = manager->Bars()->GetBarAt(i);
        // Skipped bars still use up an index: if the second of three bars is hidden, the entries
        // carry the tags 0 and 2.
        if (!bar->IsClosable() || bar->Hidden() || bar->MergedInto()) {
            continue;
        }
        // Tag holds the bar's place: it stays while the popup shows.
        popups_.AddCheckedInternalItem(links, bar->Caption(),
                                       classes::TNotifyEvent::Of<&TuxBarToolbarsCustomizingPopup::EntryClick>(this), i,
                                       bar->Visible());
    }
    popups_.AddCustomizeCommand(links, true);
}

void TuxBarToolbarsCustomizingPopup::FillList(TuxBarManager* manager, TuxBarItemLinks* links)
{
    // Comes before FillList(links), which reads its manager from there.
    popups_.SetCustomizingManager(manager);
    popups_.LinkPopup().Forget();
    FillList(links);
}

void TuxBarToolbarsCustomizingPopup::EntryClick(classes::TObject* sender)
{
    auto* item = dynamic_cast<TuxBarItem*>(sender);
    TuxBarManager* manager = popups_.CustomizingManager();
    // The range is checked again on the click because the list may have shrunk: with 3 bars left,
    // a tag of 3 is ignored.
    if (!item || !manager || item->Tag() < 0 || item->Tag() >= manager->Bars()->Count()) {
        return;
    }
    TuxBar* bar = manager->Bars()->GetBarAt(item->Tag());
    bar->SetVisible(!bar->Visible());
}

}  // namespace bars

/*
 * Builds and shows the popup at a toolbar's mark, and fills the menu behind its "Add or Remove
 * Buttons" entry when that menu opens. Show() remembers the toolbar and the popup in link holders,
 * so later calls notice when either is gone. FillLinks() stores the address of a toolbar link in
 * each entry, and the entries come back through IsToolbarLink() to learn whether that address
 * still counts. SelectionMoved() only starts the popup's delayed close check; the popup itself
 * decides whether to close.
 */
#include "bars/customizing/uxBarQuickCustomizingPopup.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarCustomizingPopups.h"
#include "bars/customizing/uxBarQuickCust.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include <memory>

namespace bars {

// Answers null for a missing toolbar or one without a bar, before any state of an earlier popup is
// touched.
TuxBarControl* TuxBarQuickCustomizingPopup::Show(TuxBarControl* toolbar, const win::RECT& markScreenRect)
{
    TuxBar* bar = toolbar ? toolbar->Bar() : nullptr;
    if (!bar) {
        return nullptr;
    }
    // Has to precede the AddInternalItem() call below, or the new popup's own entry would be
    // cleared with the old ones.
    uxBarDesignControllerInstance()->ClearInternalItems();
    popups_.SetCustomizingManager(toolbar->GetBarManager());
    toolbar_.Reset(toolbar);
    // Owns the popup until it is on screen: if filling or showing throws, the popup is freed and
    // control_, barControl_ and mark_ keep their former values.
    std::unique_ptr<TuxBarQuickControl> made(TuxBarQuickControl::Create(toolbar));
    TuxBarQuickControl* popup = made.get();
    {
        popup->SetPainter(toolbar->GetPainter());
        TuxBarItemLinks* links = popup->ItemLinks();
        toolbar->FillHiddenLinks(links);
        if (toolbar->AllowsQuickCustomizing()) {
            // The last argument begins a group only if hidden links come before the entry: with 3
            // of them a separator is wanted, with none it would head the menu.
            TuxBarItemLink* entry = popups_.AddInternalItem(links, TuxBarQuickAccessItem::StaticClass(),
                                                            detail::CustomizingText(64444), {}, 0, links->Count() > 0);
            auto* addOrRemove = static_cast<TuxBarQuickAccessItem*>(entry->Item());
            // Both the toolbar and OnFill must be set before the menu opens, since
            // CreateSubMenuControl() fills it only when it has the two.
            addOrRemove->SetToolbarControl(toolbar);
            addOrRemove->OnFill =
                TuxBarQuickAccessItem::TFillEvent::Of<&TuxBarQuickCustomizingPopup::FillLinks>(this);
        }
        // The popup hangs from the mark: its frame joins it there.
        popup->SetOwnerBounds(markScreenRect);
        popup->Popup(markScreenRect);
    }
    made.release();
    control_.Reset(popup);
    // Keeps its value after the popup is gone, which is why Control() tests control_ before
    // handing it out.
    barControl_ = popup;
    mark_ = markScreenRect;
    return popup;
}

void TuxBarQuickCustomizingPopup::FillLinks(TuxBarControl* toolbar, TuxBarItemLinks* links)
{
    TuxBar* bar = toolbar->Bar();
    if (!bar) {
        return;
    }
    TuxBarManager* manager = toolbar->GetBarManager();
    // Set again because the menu opens later than Show() ran, and AddCustomizeCommand() goes by
    // the customising manager of that moment.
    popups_.SetCustomizingManager(manager);
    TuxBarItemLinks* own = toolbar->ItemLinks();
    TuxBarItem* entryItem = nullptr;
    for (int i = 0; own && i < own->Count(); ++i) {
        // The links a user may drag while customising; items the bars made for themselves (in no item list)
        // are none of the user's to show or hide.
        TuxBarItem* item = own->At(i)->Item();
        if (item && (item->Index() < 0 || !TuxBarItemControl::CanDragItemInCustomizing(item, manager))) {
            continue;
        }
        TuxBarItemLink* entry = nullptr;
        // One item serves all entries: the first toolbar link creates it, the others only add
        // links to it. Five toolbar links give one item and five entries, told apart by their data
        // alone.
        if (!entryItem) {
            entry = popups_.AddInternalItem(links, TuxBarQuickCustItem::StaticClass(), {}, {}, 0, false);
            entryItem = entry->Item();
        } else {
            entry = links->AddItemLink(entryItem);
        }
        // Stores the link's address, not its index, so the entry still finds its link when the
        // toolbar's order changes.
        entry->SetData(reinterpret_cast<std::intptr_t>(own->At(i)));
    }
    const bool resettable = manager->CanResetBars() && bar->IsResettable();
    if (resettable) {
        popups_.AddInternalItem(links, TuxBarQuickCustExtButton::StaticClass(), detail::CustomizingText(64446),
                                classes::TNotifyEvent::Of<&TuxBarQuickCustomizingPopup::ResetClick>(this), 0, true);
    }
    // Exactly one of the two commands begins the group: "Reset Toolbar" when it is there,
    // otherwise "Customize...".
    popups_.AddCustomizeCommand(links, !resettable, TuxBarQuickCustExtButton::StaticClass());
}

bool TuxBarQuickCustomizingPopup::IsToolbarLink(const TuxBarItemLink* link) const
{
    auto* toolbar = static_cast<TuxBarControl*>(toolbar_.Get());
    TuxBarItemLinks* links = toolbar ? toolbar->ItemLinks() : nullptr;
    return link && links && links->IndexOfLink(link) >= 0;
}

void TuxBarQuickCustomizingPopup::SelectionMoved(TCustomuxBarControl* barControl)
{
    auto* popup = static_cast<TuxBarQuickControl*>(control_.Get());
    // A selection inside the popup itself, or a popup still active, starts no check.
    if (popup && popup != barControl && !popup->Active()) {
        popup->StartCloseCheckTimer();
    }
}

void TuxBarQuickCustomizingPopup::ResetClick(classes::TObject*)
{
    // Asked of the holder at the time of the click, so a toolbar destroyed since then makes this
    // do nothing.
    auto* toolbar = static_cast<TuxBarControl*>(toolbar_.Get());
    if (TuxBar* bar = toolbar ? toolbar->Bar() : nullptr) {
        bar->ResetWithConfirmation();
    }
}

}  // namespace bars

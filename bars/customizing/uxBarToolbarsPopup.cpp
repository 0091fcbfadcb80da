// The toolbars popup of a right click on a dock or toolbar: one checked entry per toolbar the user may show
// or hide, then "Customize...".

#include "bars/customizing/uxBarCustomizingPopups.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenu.h"
#include "bars/customizing/uxBarCustForm.h"
#include "bars/model/uxBarButtonItems.h"
#include "bars/model/uxBarHooks.h"
#include "bars/model/uxBarItemLinks.h"
#include "bars/model/uxBarManager.h"
#include "bars/model/uxBarMenuServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBars.h"

namespace bars {
namespace {

// Goes through every manager in the global list, not just the one whose popup is being filled. A
// missing list counts as nobody customising.
bool AnyManagerCustomizing()
{
    TuxBarManagerList* managers = uxBarManagerList();
    for (int i = 0; managers && i < managers->Count(); ++i) {
        if (managers->GetManager(i)->IsCustomizing()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void TuxBarCustomizingPopups::ShowToolbarsPopup(TuxBarManager* manager, TuxBarPainter* painter)
{
    if (!manager) {
        return;
    }
    // Clears the internal items of an earlier popup before the new list adds its own; the other
    // way round the new entries would go too.
    uxBarDesignControllerInstance()->ClearInternalItems();
    customizingManager_ = manager;
    // This popup concerns the manager as a whole, so the bar control and link remembered from an
    // earlier popup are dropped.
    customizingBarControl_.Reset();
    customizingLink_.Reset();
    auto* popup = new TuxBarToolbarsPopup(manager);
    popup_.Reset(popup);
    if (painter) {
        popup->SetPainter(painter);
    }
    FillToolbarsList(popup->OwnLinks());
    if (manager->OnShowToolbarsPopup) {
        manager->OnShowToolbarsPopup(manager, popup->ItemLinks());
    }
    // Counted after the handler, which may have added or removed entries. An empty popup is
    // forgotten first and then deleted, and the active bar controls are left open because nothing
    // takes their place.
    if (popup->ItemLinks()->Count() == 0) {
        popup_.Reset();
        delete popup;
        return;
    }
    uxBarCloseActiveBarControls();
    TuxBarMenuPlacement placement;
    placement.At = uxBarCursorPos();
    placement.ShowAnimation = false;
    uxBarShowPopupMenu(popup, placement);
}

// The cast to TuxBarButton relies on the class passed to AddInternalItem() just before it. The
// check shows the state at the time of filling; it is up to the click handler to change the bar.
TuxBarButton* TuxBarCustomizingPopups::AddCheckedInternalItem(TuxBarItemLinks* links, const std::string& caption,
                                                             classes::TNotifyEvent onClick, int tag, bool down)
{
    TuxBarItemLink* link = AddInternalItem(links, TuxBarButton::StaticClass(), caption, onClick, tag, false);
    auto* button = static_cast<TuxBarButton*>(link->Item());
    button->SetButtonStyle(bsChecked);
    button->SetDown(down);
    return button;
}

void TuxBarCustomizingPopups::FillToolbarsList(TuxBarItemLinks* links)
{
    uxBarDesignControllerInstance()->FreeLinkedItems(links);
    TuxBarManager* manager = customizingManager_;
    for (int i = 0; manager && i < manager->Bars()->Count(); ++i) {
        TuxBar* bar = manager->Bars()->GetBarAt(i);
        // Bars the user cannot close, hidden ones and those merged into another bar get no entry.
        // The tag is the bar's index, not the entry's position: if bar 0 is skipped, the first
        // entry carries tag 1.
        if (!bar->IsClosable() || bar->Hidden() || bar->MergedInto()) {
            continue;
        }
        // Tag holds the bar's place: it stays while the popup shows.
        AddCheckedInternalItem(links, bar->Caption(),
                               classes::TNotifyEvent::Of<&TuxBarCustomizingPopups::ToolbarEntryClick>(this), i,
                               bar->Visible());
    }
    AddCustomizeCommand(links, true);
}

void TuxBarCustomizingPopups::FillToolbarsList(TuxBarManager* manager, TuxBarItemLinks* links)
{
    // Must be set before the call below, which takes its bars from customizingManager_ and, with a
    // null manager, adds no toolbar entries.
    customizingManager_ = manager;
    customizingBarControl_.Reset();
    customizingLink_.Reset();
    FillToolbarsList(links);
}

void TuxBarCustomizingPopups::AddCustomizeCommand(TuxBarItemLinks* links, bool beginGroup)
{
    AddCustomizeCommand(links, beginGroup, TuxBarButton::StaticClass());
}

// The item class lets a caller choose how the command is drawn; the shorter overload takes a plain
// button. Callers cannot count on an entry being added, since links stays unchanged when one of
// the conditions fails.
void TuxBarCustomizingPopups::AddCustomizeCommand(TuxBarItemLinks* links, bool beginGroup,
                                                 const classes::TClassInfo& itemClass)
{
    // Customising with no window to end it would leave the bars without shortcuts and commands for good.
    if (!customizingManager_ || !customizingManager_->CanCustomize() || !uxBarHasCustomizingWindow()) {
        return;
    }
    TuxBarItemLink* link =
        AddInternalItem(links, itemClass, detail::CustomizingText(64443),
                        classes::TNotifyEvent::Of<&TuxBarCustomizingPopups::CustomizeClick>(this), 0, beginGroup);
    // While any manager is customising, even a different one, the command is listed but disabled,
    // so a second session cannot be started from here.
    link->Item()->SetEnabled(!AnyManagerCustomizing());
}

void TuxBarCustomizingPopups::ToolbarEntryClick(classes::TObject* sender)
{
    auto* item = dynamic_cast<TuxBarItem*>(sender);
    TuxBarManager* manager = customizingManager_;
    // A sender that is no bar item, a missing manager or a tag outside the list is ignored. With 4
    // bars the valid tags are 0 to 3.
    if (!item || !manager || item->Tag() < 0 || item->Tag() >= manager->Bars()->Count()) {
        return;
    }
    TuxBar* bar = manager->Bars()->GetBarAt(item->Tag());
    bar->SetVisible(!bar->Visible());
}

void TuxBarCustomizingPopups::CustomizeClick(classes::TObject*)
{
    // The manager is read at the click, not when the menu was filled, so the command acts on
    // whichever manager was set last.
    if (customizingManager_) {
        customizingManager_->SetCustomizing(true);
    }
}

}  // namespace bars

/*
 * Puts up a popup of customising entries for one link of a bar and carries out what the user picks
 * there. Show records the bar and the link in holders that notice when their object dies, then
 * fills and opens the popup; the entry handlers look the link up again through Link() and do
 * nothing once it is gone. Several entries change the popup's link first and then pass the change
 * on to the other selected links. The manager and the popup on show are shared through popups_.
 * While the popup is open its windows are kept topmost, and Closed undoes that.
 */
#include "bars/customizing/uxBarLinkCustomizingPopup.h"

#include "bars/customizing/uxBarCustomizingPopups.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenu.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarLinkPopupEntries.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarWindowItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/base/clControls.h"
#include "controls/clClasses.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Input.h"

#include <iterator>
#include <memory>
#include <vector>

namespace bars {

TuxBarLinkCustomizingPopup::TuxBarLinkCustomizingPopup(TuxBarCustomizingPopups& popups) : popups_(popups) {}

// Show fills the holder with a TuxBarItemLink, which the static_cast relies on. Callers must
// expect null.
TuxBarItemLink* TuxBarLinkCustomizingPopup::Link() const { return static_cast<TuxBarItemLink*>(link_.Get()); }

TCustomuxBarControl* TuxBarLinkCustomizingPopup::BarControl() const
{
    return static_cast<TCustomuxBarControl*>(barControl_.Get());
}

// After this, entry clicks and accepted captions are ignored and AddNewItemLink returns null,
// since they all start from these holders.
void TuxBarLinkCustomizingPopup::Forget()
{
    barControl_.Reset();
    link_.Reset();
}

// Both events are bound to this object, so it has to outlive the entries built with them.
TuxBarLinkPopupEntryBuilder TuxBarLinkCustomizingPopup::EntryBuilder()
{
    return TuxBarLinkPopupEntryBuilder(popups_, classes::TNotifyEvent::Of<&TuxBarLinkCustomizingPopup::EntryClick>(this),
                                       classes::TNotifyEvent::Of<&TuxBarLinkCustomizingPopup::CaptionEditAccepted>(this));
}

void TuxBarLinkCustomizingPopup::Show(TCustomuxBarControl* barControl, TuxBarItemLink* link)
{
    // At design time a bar without a link under the mouse offers what may be added to it.
    TuxBarManager* manager = barControl ? barControl->GetBarManager() : nullptr;
    if (!manager || (!link && !manager->IsDesigning())) {
        return;
    }
    // The last popup's entries go now: a link of one of them, and the menu showing it, go with them.
    const controls::TclObjectLinkHolder linkAlive(link);
    const controls::TclObjectLinkHolder barControlAlive(barControl);
    // A null link is a valid request and does not count as gone; only a link that was passed in
    // and has died since, or a dead bar, ends the call.
    const auto gone = [&] { return (link && !linkAlive) || !barControlAlive; };
    uxBarDesignControllerInstance()->ClearInternalItems();
    if (gone()) {
        return;
    }
    // One popup at a time: the one still shown would stay open, answering nobody, until its manager went.
    if (TCustomuxBarControl* shown = popups_.ShownPopup(); shown && shown != barControl) {
        // Closing can destroy the bar or the link as well, hence the second check. When the
        // request comes from the shown popup itself, that popup is the target and stays open.
        shown->CloseControl();
        if (gone()) {
            return;
        }
    }
    popups_.SetCustomizingManager(manager);
    barControl_.Reset(barControl);
    link_.Reset(link);
    auto* popup = new TuxBarCustomizingPopup(manager);
    if (TuxBarItemControl* selected = barControl->GetSelectedControl()) {
        selected->Deactivate(false);
    }
    popups_.SetShownPopup(popup);
    popup->SetPainter(barControl->GetPainter());
    EntryBuilder().Fill(popup->OwnLinks(), link, barControl);
    // With no entry to offer, the popup is withdrawn from popups_ before it is deleted, so no
    // pointer to it stays behind there.
    if (popup->OwnLinks()->Count() == 0) {
        barControl_.Reset();
        popups_.SetShownPopup(nullptr);
        delete popup;
        return;
    }
    popup->NotifyShowCustomizingPopup();
    TuxBarMenuPlacement placement;
    placement.At = uxBarCursorPos();
    placement.ShowAnimation = false;
    if (barControl->HandleAllocated()) {
        placement.ParentWindow = barControl->Handle();
    }
    // Has to be set before the menu is shown, since the placement carries it along; it pairs the
    // SetTopmost(true) below with a SetTopmost(false).
    placement.OnCloseUp = classes::TNotifyEvent::Of<&TuxBarLinkCustomizingPopup::Closed>(this);
    // SetTopmost follows this call because it passes over a popup that has no window yet.
    uxBarShowPopupMenu(popup, placement);
    // The link the popup acts on stays in sight above whatever else stays on top, the customising window too.
    SetTopmost(true);
}

void TuxBarLinkCustomizingPopup::EntryClick(classes::TObject* sender)
{
    auto* item = dynamic_cast<TuxBarItem*>(sender);
    TuxBarItemLink* link = Link();
    if (!item || !link) {
        return;
    }
    // The tag packs the entry kind above bit 16 and its value in the low 16 bits: 0x00050002 is
    // kind 5 with value 2.
    const auto kind = CustomizingEntry(item->Tag() >> 16);
    const int value = item->Tag() & 0xFFFF;
    switch (kind) {
    case ceReset: link->SetUserDefine(0); break;
    // The three delete entries return at once: the link may no longer exist, and ApplyToSelection
    // would still use it.
    case ceDelete: uxBarDesignControllerInstance()->RemoveSelected(false, false); return;
    case ceDeleteItem: uxBarDesignControllerInstance()->RemoveSelected(true, false); return;
    case ceDeleteLink: FreeLink(); return;
    // The mask keeps the index within 0 to 3; a value of 5 would pick entry 1.
    case cePaintStyle: link->SetUserPaintStyle(kEntryPaintStyles[std::size_t(value & 3)]); break;
    case cePosition:
        // The value comes from a 16-bit mask and cannot be negative, so the upper bound is the
        // only check needed.
        if (value < int(std::size(kPositionNames))) {
            link->SetPosition(TuxBarItemPosition(value));
        }
        break;
    case ceViewLevels: ViewLevelsClicked(link, value); break;
    // Returns because ButtonGroupClicked deals with the other selected links itself.
    case ceButtonGroup: ButtonGroupClicked(link, value); return;
    case ceBeginGroup: link->SetBeginGroup(!link->OwnBeginGroup()); break;
    case ceVisible: link->SetVisible(!link->Visible()); break;
    case ceMostRecentlyUsed: link->SetMostRecentlyUsed(!link->MostRecentlyUsed()); break;
    default: return;
    }
    // Runs after the change, so the other links are handed a source that already has the new
    // setting.
    ApplyToSelection(int(kind), link);
}

void TuxBarLinkCustomizingPopup::ApplyToSelection(int kind, TuxBarItemLink* source)
{
    TuxBarManager* manager = popups_.CustomizingManager();
    if (!manager) {
        return;
    }
    // The selection is collected into a local list first, so the loop does not depend on the
    // manager's own list while links change.
    std::vector<classes::TPersistent*> selection;
    manager->SelectedDesignObjects(selection);
    for (classes::TPersistent* object : selection) {
        if (auto* other = dynamic_cast<TuxBarItemLink*>(object); other && other != source) {
            other->ApplyCustomizingProperty(kind, source);
        }
    }
}

void TuxBarLinkCustomizingPopup::ViewLevelsClicked(TuxBarItemLink* link, int value)
{
    if (value == kViewLevelAll) {
        link->SetViewLevels(AllViewLevels);
    } else if (value >= kViewLevelOnlyFirst && value < kViewLevelOnlyFirst + int(std::size(kViewLevelNames))) {
        // Leaves a single level on: a value of kViewLevelOnlyFirst + 2 gives 1 << 2, that is 4.
        link->SetViewLevels(TuxBarItemViewLevels(1 << (value - kViewLevelOnlyFirst)));
    } else if (value >= 0 && value < int(std::size(kViewLevelNames))) {
        // Flips one level and keeps the rest: levels 0101 with value 1 become 0111, and a second
        // click gives 0101 again.
        link->SetViewLevels(TuxBarItemViewLevels(link->ViewLevels() ^ (1 << value)));
    }
    SyncViewLevelEntries(link);
}

// One click can change several levels at once, so the level entries are all brought in line with
// the link, not just the one clicked. Entries with a value past the level names stand for no
// single level and are left alone.
void TuxBarLinkCustomizingPopup::SyncViewLevelEntries(TuxBarItemLink* link)
{
    TuxBarDesignController& design = *uxBarDesignControllerInstance();
    for (int i = 0; i < design.InternalItemCount(); ++i) {
        auto* entry = dynamic_cast<TuxBarButton*>(design.InternalItemAt(i));
        const int value = entry ? entry->Tag() & 0xFFFF : -1;
        if (entry && entry->Tag() >> 16 == ceViewLevels && value < int(std::size(kViewLevelNames))) {
            // With levels 0101, entries 0 and 2 are down and entry 1 is up.
            entry->SetDown(link->ViewLevels() & (1 << value));
        }
    }
}

void TuxBarLinkCustomizingPopup::ButtonGroupClicked(TuxBarItemLink* link, int value)
{
    // Values below the number of names are positions for the popup's link and the selection; join
    // and split instead work on the selected links of the bar, whether or not the popup's link is
    // among them.
    if (value < int(std::size(kButtonGroupNames))) {
        link->SetButtonGroup(TuxBarButtonGroupPosition(value));
        ApplyToSelection(ceButtonGroup, link);
        return;
    }
    TCustomuxBarControl* barControl = BarControl();
    TuxBarItemLinks* links = barControl ? barControl->ItemLinks() : nullptr;
    if (!links || (value != kButtonGroupJoin && value != kButtonGroupSplit)) {
        return;
    }
    // Grouped links are members but the first selected, which starts the group.
    TuxBarItemLink* first = nullptr;
    // Walking backwards leaves the lowest selected index in first. Joining links 1, 3 and 4 makes
    // all three members, then turns link 1 into the start.
    for (int i = links->Count() - 1; i >= 0; --i) {
        TuxBarItemLink* selected = links->At(i);
        if (selected->IsSelectedInDesigner()) {
            selected->SetButtonGroup(value == kButtonGroupJoin ? bgpMember : bgpNone);
            first = selected;
        }
    }
    if (first && value == kButtonGroupJoin) {
        first->SetButtonGroup(bgpStart);
    }
}

void TuxBarLinkCustomizingPopup::CaptionEditAccepted(classes::TObject* sender)
{
    auto* edit = dynamic_cast<TuxBarEdit*>(sender);
    TuxBarItemLink* link = Link();
    if (!edit || !link) {
        return;
    }
    const std::string text = edit->Text();
    // An empty caption changes nothing: the popup is closed, then the message appears.
    if (text.empty()) {
        if (TCustomuxBarControl* popup = popups_.ShownPopup()) {
            popup->CloseControl();
        }
        uxBarAppMessageBox(detail::CustomizingText(64506), win::MB_ICONHAND);
        return;
    }
    // At design time the caption is written to the item itself and the designer is told; otherwise
    // only this link gets a caption of its own.
    if (TuxBarManager* manager = popups_.CustomizingManager(); manager && manager->IsDesigning()) {
        if (link->Item()) {
            link->Item()->SetCaption(text);
        }
        ApplyToSelection(ceName, link);
        manager->NotifyDesignerModified();
    } else {
        link->SetUserCaption(text);
    }
}

// The holder notices the deletion, so Link() gives null afterwards and later clicks find nothing
// to act on.
void TuxBarLinkCustomizingPopup::FreeLink()
{
    if (TuxBarItemLink* link = Link()) {
        TuxBarManager* manager = popups_.CustomizingManager();
        delete link;
        if (manager) {
            manager->NotifyDesignerModified();
        }
    }
}

// Makes an item of the class and a link to it. Returns null when the bar, manager or factory is
// lacking or the made component is no bar item; throws with the bar's own reason when it refuses
// the item.
TuxBarItemLink* TuxBarLinkCustomizingPopup::AddNewItemLink(const classes::TClassInfo& itemClass)
{
    // The bar's links take the new one, right after the popup's link when it is one of them.
    TCustomuxBarControl* barControl = BarControl();
    TuxBarItemLinks* links = barControl ? barControl->ItemLinks() : nullptr;
    TuxBarItemLink* after = Link();
    TuxBarManager* manager = popups_.CustomizingManager();
    if (!links || !manager || !itemClass.createComponent) {
        return nullptr;
    }
    const UpdateBracket change([&] { manager->ItemList()->BeginChange(); },
                               [&] { manager->ItemList()->EndChange(true); });
    const UpdateBracket update([&] { links->BeginUpdate(); }, [&] { links->EndUpdate(); });
    TuxBarItemLink* link = nullptr;
    // Declared after both brackets, so a refused item is destroyed while they are still open, and
    // the links' update ends before the item list's change.
    std::unique_ptr<classes::TComponent> made(itemClass.createComponent(manager->Owner()));
    if (auto* item = dynamic_cast<TuxBarItem*>(made.get())) {
        // A bar that takes no item of the class says so, and nothing is made.
        std::string refusal;
        if (!links->CanContainItem(item, refusal)) {
            throw rtl::Exception(refusal);
        }
        const int category =
            manager->Categories()->IndexOf(controls::clFetchResourceText(classes::NumberedResString(64485)));
        // IndexOf gives -1 when no category has that text; the item then goes to category 0.
        item->SetCategory(std::max(category, 0));
        item->SetName(manager->UniqueItemName(itemClass));
        item->SetCaption(item->DefaultCaption());
        // From here the item stays, held by the owner it was created with.
        made.release();
        link = links->AddItemLink(item);
        // If the popup's link is at index 2, the new one moves to 3. A link from another
        // collection has no meaningful index here, so the new link stays where AddItemLink put it.
        if (after && after->Collection() == links) {
            link->SetLinkIndex(after->Index() + 1);
        }
    }
    return link;
}

// Raising works upwards from the popup's bar through its parents; lowering starts at the topmost
// parent and goes down through the child bars, which also reaches bars opened below the popup's
// own.
void TuxBarLinkCustomizingPopup::SetTopmost(bool value)
{
    TCustomuxBarControl* popup = popups_.ShownPopup();
    TCustomuxBarControl* barControl = BarControl();
    // Only windows of their own take part in the stacking of windows: a docked bar moves with its form.
    const auto ownWindow = [](TCustomuxBarControl* control) {
        return control && control->HandleAllocated() && !controls::clHasChildStyle(control->Handle());
    };
    if (value) {
        if (!ownWindow(popup)) {
            return;
        }
        uxBarSetWindowZOrder(popup->Handle(), win::HWND_TOPMOST, false, 0);
        TuxBarItemLink* link = Link();
        if (!link || !link->Control()) {
            return;
        }
        // Each window is placed directly beneath the previous one, giving popup, sub-menu, then
        // parent bar from top to bottom. A docked bar is skipped and leaves the insertion point as
        // it was.
        win::HWND above = popup->Handle();
        for (TCustomuxBarControl* bar = barControl; bar; bar = bar->ParentBarControl()) {
            if (ownWindow(bar)) {
                uxBarSetWindowZOrder(bar->Handle(), above, false, 0);
                above = bar->Handle();
            }
        }
        return;
    }
    // HWND_NOTOPMOST puts a window above all other non-topmost ones, so going from parent to child
    // keeps children over their parents, and the popup, handled last, ends over them all.
    for (TCustomuxBarControl* bar = barControl ? uxBarTopParentBar(barControl) : nullptr; bar;
         bar = bar->ChildBarControl()) {
        if (ownWindow(bar)) {
            uxBarSetWindowZOrder(bar->Handle(), win::HWND_NOTOPMOST, false, 0);
        }
    }
    if (ownWindow(popup)) {
        uxBarSetWindowZOrder(popup->Handle(), win::HWND_NOTOPMOST, false, 0);
    }
}

// If the bar died while the popup was open, only the popup is left to lower.
void TuxBarLinkCustomizingPopup::Closed(classes::TObject*) { SetTopmost(false); }

}  // namespace bars

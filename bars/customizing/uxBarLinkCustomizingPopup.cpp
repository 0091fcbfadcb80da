// The popup of a link right-clicked while customising: its entries by what the link's item and bar allow,
// what a click on each does to the link (and at design time to every selected one), and the new items the
// control editors' entries add.

#include "bars/customizing/uxBarCustomizingPopups.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenu.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/customizing/uxBarControlEditors.h"
#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarDesignHelpers.h"
#include "bars/customizing/uxBarDesignServices.h"
#include "bars/customizing/uxBarLinkPopupEntries.h"
#include "bars/customizing/uxBarQuickCust.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/uxBarButtonItems.h"
#include "bars/model/uxBarComponents.h"
#include "bars/model/uxBarHooks.h"
#include "bars/model/uxBarItemLinks.h"
#include "bars/model/uxBarManager.h"
#include "bars/model/uxBarMenuServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarSubItems.h"
#include "bars/model/uxBarWindowItems.h"
#include "bars/model/uxBars.h"

#include "controls/clClasses.h"
#include "controls/clControls.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/DialogService.h"
#include "platform/win/Input.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace bars {
namespace {

// The radio group of the paint style entries.
constexpr int kPaintStyleGroup = -1000;

int EntryTag(CustomizingEntry kind, int value) { return (int(kind) << 16) | value; }

// The view levels a link may show at, in entry order.
constexpr const char* kViewLevelNames[] = {"ivlLargeIconWithText", "ivlSmallIconWithText", "ivlSmallIcon",
                                           "ivlControlOnly"};
constexpr int kViewLevelAll = 4;
constexpr int kViewLevelOnlyFirst = 5;
// The entries of the button group sub-menu: one per position, then "Group" and "Ungroup".
constexpr const char* kButtonGroupNames[] = {"bgpNone", "bgpStart", "bgpMember"};
constexpr int kButtonGroupJoin = 3;
constexpr int kButtonGroupSplit = 4;
constexpr const char* kPositionNames[] = {"ipBeginsNewRow", "ipBeginsNewColumn", "ipContinuesRow"};

// The design helper of the bar control's kind; null for a kind without one.
std::unique_ptr<TCustomuxBarControlDesignHelper> DesignHelperFor(const TuxBarCustomizingPopups& popups,
                                                                 TCustomuxBarControl* barControl)
{
    const classes::TClassInfo* helperClass =
        barControl ? popups.DesignRegistry().DesignHelperClassFor(barControl->ClassType()) : nullptr;
    std::unique_ptr<classes::TObject> helper(helperClass && helperClass->createObject ? helperClass->createObject()
                                                                                      : nullptr);
    if (auto* designHelper = dynamic_cast<TCustomuxBarControlDesignHelper*>(helper.get())) {
        helper.release();
        return std::unique_ptr<TCustomuxBarControlDesignHelper>(designHelper);
    }
    return nullptr;
}

// The entries an object of the design selection supports: a link's item's, an item's; every entry for
// anything else.
int SupportedEntries(classes::TPersistent* object)
{
    auto* link = dynamic_cast<TuxBarItemLink*>(object);
    auto* component = dynamic_cast<TuxBarComponent*>(link ? link->Item() : object);
    return component ? component->ImageKind() : ~0;
}

}  // namespace

int TuxBarCustomizingPopups::CustomizingEntries(TuxBarItemLink* link, TCustomuxBarControl* barControl) const
{
    if (!link || !link->Item()) {
        return 0;
    }
    int entries = link->Item()->ImageKind();
    // At design time an entry acts on the whole selection: only what every selected object supports.
    if (TuxBarManager* manager = link->OwningBarManager(); manager && manager->IsDesigning()) {
        std::vector<classes::TPersistent*> selection;
        manager->SelectedDesignObjects(selection);
        for (classes::TPersistent* object : selection) {
            entries &= SupportedEntries(object);
        }
    }
    const std::unique_ptr<TCustomuxBarControlDesignHelper> helper = DesignHelperFor(*this, barControl);
    return entries & ~(helper ? helper->Exclusions() : 0);
}

void TuxBarCustomizingPopups::ShowLinkCustomizingPopup(TCustomuxBarControl* barControl, TuxBarItemLink* link)
{
    // At design time a bar without a link under the mouse offers what may be added to it.
    TuxBarManager* manager = barControl ? barControl->GetBarManager() : nullptr;
    if (!manager || (!link && !manager->IsDesigning())) {
        return;
    }
    // The last popup's entries go now: a link of one of them, and the menu showing it, go with them.
    const controls::TclObjectLinkHolder linkAlive(link);
    const controls::TclObjectLinkHolder barControlAlive(barControl);
    const auto gone = [&] { return (link && !linkAlive) || !barControlAlive; };
    uxBarDesignControllerInstance()->ClearInternalItems();
    if (gone()) {
        return;
    }
    // One popup at a time: the one still shown would stay open, answering nobody, until its manager went.
    if (TCustomuxBarControl* shown = ShownPopup(); shown && shown != barControl) {
        shown->CloseControl();
        if (gone()) {
            return;
        }
    }
    customizingManager_ = manager;
    customizingBarControl_.Reset(barControl);
    customizingLink_.Reset(link);
    auto* popup = new TuxBarCustomizingPopup(manager);
    if (TuxBarItemControl* selected = barControl->GetSelectedControl()) {
        selected->Deactivate(false);
    }
    popup_.Reset(popup);
    popup->SetPainter(barControl->GetPainter());
    FillLinkCustomizingPopup(popup->OwnLinks());
    if (popup->OwnLinks()->Count() == 0) {
        customizingBarControl_.Reset();
        popup_.Reset();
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
    placement.OnCloseUp = classes::TNotifyEvent::Of<&TuxBarCustomizingPopups::LinkPopupClosed>(this);
    uxBarShowPopupMenu(popup, placement);
    // The link the popup acts on stays in sight above whatever else stays on top, the customising window too.
    SetPopupTopmost(true);
}

void TuxBarCustomizingPopups::FillLinkCustomizingPopup(TuxBarItemLinks* links)
{
    TuxBarItemLink* link = CustomizingLink();
    auto* barControl = static_cast<TCustomuxBarControl*>(customizingBarControl_.Get());
    TuxBarManager* manager = customizingManager_;
    if (!manager || (!link && !manager->IsDesigning())) {
        return;
    }
    // The popup is filled in one go: neither the links nor the manager's item list report each entry.
    const UpdateBracket update([&] { links->BeginUpdate(); }, [&] { links->EndUpdate(); });
    const UpdateBracket change([&] { manager->ItemList()->BeginChange(); },
                               [&] { manager->ItemList()->EndChange(false); });
    FillLinkCustomizingEntries(links, link, barControl);
}

void TuxBarCustomizingPopups::FillLinkCustomizingEntries(TuxBarItemLinks* links, TuxBarItemLink* link,
                                                        TCustomuxBarControl* barControl)
{
    TuxBarManager* manager = customizingManager_;
    const bool designing = manager->IsDesigning();
    // With one object selected at design time the kind of bar offers its "add" commands first.
    if (designing && uxBarDesignControllerInstance()->HasSingleSelection(manager)) {
        std::vector<TuxBarControlEditor*> editors;
        if (const std::unique_ptr<TCustomuxBarControlDesignHelper> helper = DesignHelperFor(*this, barControl)) {
            helper->ListControlEditors(editors);
        }
        for (TuxBarControlEditor* editor : editors) {
            editor->AddPopupEntries(links);
        }
    }
    const int entries = CustomizingEntries(link, barControl);
    const auto click = classes::TNotifyEvent::Of<&TuxBarCustomizingPopups::CustomizingEntryClick>(this);
    auto add = [&](CustomizingEntry kind, int value, const std::string& caption, bool beginGroup) {
        return AddInternalItem(links, TuxBarButton::StaticClass(), caption, click, EntryTag(kind, value), beginGroup);
    };
    auto checked = [](TuxBarItemLink* entry, bool down, int groupIndex = 0) {
        auto* button = static_cast<TuxBarButton*>(entry->Item());
        button->SetButtonStyle(bsChecked);
        button->SetGroupIndex(groupIndex);
        button->SetDown(down);
    };
    if (entries & Bit(ceReset)) {
        add(ceReset, 0, detail::CustomizingText(64464), true);
    }
    // The two deletions show the keys that do the same on the selection.
    if (entries & Bit(ceDelete)) {
        TuxBarItem* entry = add(ceDelete, 0, detail::CustomizingText(64465), true)->Item();
        entry->SetEnabled(uxBarDesignControllerInstance()->HasDeletableSelection());
        entry->SetShortCut(gui::TShortCut(win::VK_DELETE));
    }
    if (entries & Bit(ceDeleteItem)) {
        TuxBarItem* entry = add(ceDeleteItem, 0, detail::CustomizingText(64494), false)->Item();
        entry->SetEnabled(manager->CanDeleteComponent(link->Item()));
        entry->SetShortCut(gui::TShortCut(gui::scCtrl | win::VK_DELETE));
    }
    if (entries & Bit(ceDeleteLink)) {
        add(ceDeleteLink, 0, detail::CustomizingText(designing ? 64495 : 64465), false);
    }
    if (entries & Bit(ceName)) {
        TuxBarItemLink* entry = AddInternalItem(links, TuxBarEdit::StaticClass(), detail::CustomizingText(designing ? 64467 : 64466),
                                                {}, EntryTag(ceName, 0), true);
        auto* edit = static_cast<TuxBarEdit*>(entry->Item());
        // An edit shows no caption unless told: the entry's "&Name:" stands in the menu's text column, the
        // box after it.
        edit->SetShowCaption(true);
        edit->SetText(link->EffectiveCaption());
        edit->OnChange = classes::TNotifyEvent::Of<&TuxBarCustomizingPopups::CaptionEditAccepted>(this);
    }
    if (entries & Bit(cePaintStyle)) {
        const int ids[] = {64468, 64469, 64470, 64471};
        for (int i = 0; i < int(kEntryPaintStyles.size()); ++i) {
            TuxBarItemLink* entry = add(cePaintStyle, i, detail::CustomizingText(ids[i]), i == 0);
            checked(entry, link->EffectivePaintStyle() == kEntryPaintStyles[std::size_t(i)], kPaintStyleGroup);
            entry->Item()->SetEnabled(link->Item()->SupportsPaintStyle());
        }
    }
    // A sub-menu entry whose own entries are checked buttons of the kind.
    auto subMenu = [&](CustomizingEntry kind, int id, bool beginGroup) {
        TuxBarItemLink* entry = AddInternalItem(links, TuxBarSubItem::StaticClass(), detail::CustomizingText(id), {},
                                                EntryTag(kind, 0), beginGroup);
        return static_cast<TuxBarSubItem*>(entry->Item())->ItemLinks();
    };
    auto option = [&](TuxBarItemLinks* menu, CustomizingEntry kind, int value, const std::string& caption, bool down) {
        return AddCheckedInternalItem(menu, caption, click, EntryTag(kind, value), down);
    };
    if (entries & Bit(cePosition)) {
        TuxBarItemLinks* menu = subMenu(cePosition, 64475, true);
        for (int i = 0; i < int(std::size(kPositionNames)); ++i) {
            option(menu, cePosition, i, kPositionNames[i], link->Position() == TuxBarItemPosition(i));
        }
    }
    if (entries & Bit(ceViewLevels)) {
        TuxBarItemLinks* menu = subMenu(ceViewLevels, 64476, true);
        for (int i = 0; i < int(std::size(kViewLevelNames)); ++i) {
            option(menu, ceViewLevels, i, kViewLevelNames[i], link->ViewLevels() & (1 << i));
        }
        AddInternalItem(menu, TuxBarButton::StaticClass(), detail::CustomizingText(64477), click,
                        EntryTag(ceViewLevels, kViewLevelAll), true);
        for (int i = 0; i < int(std::size(kViewLevelNames)); ++i) {
            AddInternalItem(menu, TuxBarButton::StaticClass(), kViewLevelNames[i] + detail::CustomizingText(64478),
                            click, EntryTag(ceViewLevels, kViewLevelOnlyFirst + i), i == 0);
        }
    }
    if (entries & Bit(ceButtonGroup)) {
        TuxBarItemLinks* menu = subMenu(ceButtonGroup, 64479, false);
        for (int i = 0; i < int(std::size(kButtonGroupNames)); ++i) {
            option(menu, ceButtonGroup, i, kButtonGroupNames[i], link->ButtonGroup() == TuxBarButtonGroupPosition(i));
        }
        AddInternalItem(menu, TuxBarButton::StaticClass(), detail::CustomizingText(64448), click,
                        EntryTag(ceButtonGroup, kButtonGroupJoin), true);
        AddInternalItem(menu, TuxBarButton::StaticClass(), detail::CustomizingText(64449), click,
                        EntryTag(ceButtonGroup, kButtonGroupSplit), false);
    }
    if (entries & Bit(ceBeginGroup)) {
        TuxBarItemLink* entry = add(ceBeginGroup, 0, detail::CustomizingText(64472), true);
        checked(entry, link->OwnBeginGroup());
        entry->Item()->SetEnabled(link->Index() > 0);
    }
    if (entries & Bit(ceVisible)) {
        checked(add(ceVisible, 0, detail::CustomizingText(64473), !(entries & Bit(ceBeginGroup))), link->Visible());
    }
    if (entries & Bit(ceMostRecentlyUsed)) {
        checked(add(ceMostRecentlyUsed, 0, detail::CustomizingText(64474), false), link->MostRecentlyUsed());
    }
}

void TuxBarCustomizingPopups::CustomizingEntryClick(classes::TObject* sender)
{
    auto* item = dynamic_cast<TuxBarItem*>(sender);
    TuxBarItemLink* link = CustomizingLink();
    if (!item || !link) {
        return;
    }
    const auto kind = CustomizingEntry(item->Tag() >> 16);
    const int value = item->Tag() & 0xFFFF;
    switch (kind) {
    case ceReset: link->SetUserDefine(0); break;
    case ceDelete: uxBarDesignControllerInstance()->RemoveSelected(false, false); return;
    case ceDeleteItem: uxBarDesignControllerInstance()->RemoveSelected(true, false); return;
    case ceDeleteLink: FreeCustomizingLink(); return;
    case cePaintStyle: link->SetUserPaintStyle(kEntryPaintStyles[std::size_t(value & 3)]); break;
    case cePosition:
        if (value < int(std::size(kPositionNames))) {
            link->SetPosition(TuxBarItemPosition(value));
        }
        break;
    case ceViewLevels: ViewLevelsClicked(link, value); break;
    case ceButtonGroup: ButtonGroupClicked(link, value); return;
    case ceBeginGroup: link->SetBeginGroup(!link->OwnBeginGroup()); break;
    case ceVisible: link->SetVisible(!link->Visible()); break;
    case ceMostRecentlyUsed: link->SetMostRecentlyUsed(!link->MostRecentlyUsed()); break;
    default: return;
    }
    ApplyToSelection(int(kind), link);
}

void TuxBarCustomizingPopups::ApplyToSelection(int kind, TuxBarItemLink* source)
{
    TuxBarManager* manager = customizingManager_;
    if (!manager) {
        return;
    }
    std::vector<classes::TPersistent*> selection;
    manager->SelectedDesignObjects(selection);
    for (classes::TPersistent* object : selection) {
        if (auto* other = dynamic_cast<TuxBarItemLink*>(object); other && other != source) {
            other->ApplyCustomizingProperty(kind, source);
        }
    }
}

void TuxBarCustomizingPopups::ViewLevelsClicked(TuxBarItemLink* link, int value)
{
    if (value == kViewLevelAll) {
        link->SetViewLevels(AllViewLevels);
    } else if (value >= kViewLevelOnlyFirst && value < kViewLevelOnlyFirst + int(std::size(kViewLevelNames))) {
        link->SetViewLevels(TuxBarItemViewLevels(1 << (value - kViewLevelOnlyFirst)));
    } else if (value >= 0 && value < int(std::size(kViewLevelNames))) {
        link->SetViewLevels(TuxBarItemViewLevels(link->ViewLevels() ^ (1 << value)));
    }
    SyncViewLevelEntries(link);
}

void TuxBarCustomizingPopups::SyncViewLevelEntries(TuxBarItemLink* link)
{
    TuxBarDesignController& design = *uxBarDesignControllerInstance();
    for (int i = 0; i < design.InternalItemCount(); ++i) {
        auto* entry = dynamic_cast<TuxBarButton*>(design.InternalItemAt(i));
        const int value = entry ? entry->Tag() & 0xFFFF : -1;
        if (entry && entry->Tag() >> 16 == ceViewLevels && value < int(std::size(kViewLevelNames))) {
            entry->SetDown(link->ViewLevels() & (1 << value));
        }
    }
}

void TuxBarCustomizingPopups::ButtonGroupClicked(TuxBarItemLink* link, int value)
{
    if (value < int(std::size(kButtonGroupNames))) {
        link->SetButtonGroup(TuxBarButtonGroupPosition(value));
        ApplyToSelection(ceButtonGroup, link);
        return;
    }
    auto* barControl = static_cast<TCustomuxBarControl*>(customizingBarControl_.Get());
    TuxBarItemLinks* links = barControl ? barControl->ItemLinks() : nullptr;
    if (!links || (value != kButtonGroupJoin && value != kButtonGroupSplit)) {
        return;
    }
    // Grouped links are members but the first selected, which starts the group.
    TuxBarItemLink* first = nullptr;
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

void TuxBarCustomizingPopups::CaptionEditAccepted(classes::TObject* sender)
{
    auto* edit = dynamic_cast<TuxBarEdit*>(sender);
    TuxBarItemLink* link = CustomizingLink();
    if (!edit || !link) {
        return;
    }
    const std::string text = edit->Text();
    if (text.empty()) {
        if (TCustomuxBarControl* popup = ShownPopup()) {
            popup->CloseControl();
        }
        uxBarAppMessageBox(detail::CustomizingText(64506), win::MB_ICONHAND);
        return;
    }
    if (customizingManager_ && customizingManager_->IsDesigning()) {
        if (link->Item()) {
            link->Item()->SetCaption(text);
        }
        ApplyToSelection(ceName, link);
        customizingManager_->NotifyDesignerModified();
    } else {
        link->SetUserCaption(text);
    }
}

void TuxBarCustomizingPopups::FreeCustomizingLink()
{
    if (TuxBarItemLink* link = CustomizingLink()) {
        TuxBarManager* manager = customizingManager_;
        delete link;
        if (manager) {
            manager->NotifyDesignerModified();
        }
    }
}

TuxBarItemLink* TuxBarCustomizingPopups::AddNewItemLink(const classes::TClassInfo& itemClass)
{
    // The bar's links take the new one, right after the popup's link when it is one of them.
    auto* barControl = static_cast<TCustomuxBarControl*>(customizingBarControl_.Get());
    TuxBarItemLinks* links = barControl ? barControl->ItemLinks() : nullptr;
    TuxBarItemLink* after = CustomizingLink();
    TuxBarManager* manager = customizingManager_;
    if (!links || !manager || !itemClass.createComponent) {
        return nullptr;
    }
    const UpdateBracket change([&] { manager->ItemList()->BeginChange(); },
                               [&] { manager->ItemList()->EndChange(true); });
    const UpdateBracket update([&] { links->BeginUpdate(); }, [&] { links->EndUpdate(); });
    TuxBarItemLink* link = nullptr;
    std::unique_ptr<classes::TComponent> made(itemClass.createComponent(manager->Owner()));
    if (auto* item = dynamic_cast<TuxBarItem*>(made.get())) {
        // A bar that takes no item of the class says so, and nothing is made.
        std::string refusal;
        if (!links->CanContainItem(item, refusal)) {
            throw rtl::Exception(refusal);
        }
        const int category =
            manager->Categories()->IndexOf(controls::clFetchResourceText(classes::NumberedResString(64485)));
        item->SetCategory(std::max(category, 0));
        item->SetName(manager->UniqueItemName(itemClass));
        item->SetCaption(item->DefaultCaption());
        made.release();
        link = links->AddItemLink(item);
        if (after && after->Collection() == links) {
            link->SetLinkIndex(after->Index() + 1);
        }
    }
    return link;
}

}  // namespace bars

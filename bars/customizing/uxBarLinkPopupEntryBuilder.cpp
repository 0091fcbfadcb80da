// The entries of a link's customizing popup: what the link's item and its bar allow, at design time what every
// selected object supports, the bar kind's "add" commands first; each entry an internal item whose click and
// Tag the link popup reads.

#include "bars/customizing/uxBarLinkPopupEntryBuilder.h"

#include "bars/customizing/uxBarCustomizingPopups.h"
#include "bars/controls/uxBarControl.h"
#include "bars/customizing/uxBarControlEditors.h"
#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarDesignHelpers.h"
#include "bars/customizing/uxBarLinkPopupEntries.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarWindowItems.h"

#include <memory>
#include <vector>

namespace bars {
namespace {

// The radio group of the paint style entries.
constexpr int kPaintStyleGroup = -1000;

// The design helper of the bar control's kind; null for a kind without one.
std::unique_ptr<TCustomuxBarControlDesignHelper> DesignHelperFor(const TuxBarCustomizingPopups& popups,
                                                                 TCustomuxBarControl* barControl)
{
    // A missing bar control and a class the registry has no helper for both end as a null class
    // here, and the null is carried through to the result.
    const classes::TClassInfo* helperClass =
        barControl ? popups.DesignRegistry().DesignHelperClassFor(barControl->ClassType()) : nullptr;
    // The new object is held as a plain TObject until its real class is known, so an object of
    // another class is freed when the function returns.
    std::unique_ptr<classes::TObject> helper(helperClass && helperClass->createObject ? helperClass->createObject()
                                                                                      : nullptr);
    // Ownership moves only once the cast has succeeded. Releasing before it would leak an object
    // that is no design helper.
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
    // A link is judged by its item. A link without an item, like an object that is no bar
    // component, gives all bits set and so takes nothing away when the caller combines the masks.
    auto* link = dynamic_cast<TuxBarItemLink*>(object);
    auto* component = dynamic_cast<TuxBarComponent*>(link ? link->Item() : object);
    return component ? component->ImageKind() : ~0;
}

}  // namespace

TuxBarLinkPopupEntryBuilder::TuxBarLinkPopupEntryBuilder(TuxBarCustomizingPopups& popups,
                                                         classes::TNotifyEvent entryClick,
                                                         classes::TNotifyEvent captionAccepted)
    : popups_(popups), entryClick_(entryClick), captionAccepted_(captionAccepted)
{
}

// Works by narrowing a mask: it starts with the bits of the link's own item, ANDs in each selected
// object at design time, and last clears what the bar's helper excludes. A link that is null or
// has no item gives 0, which is what keeps AddEntries from touching a null link.
int TuxBarLinkPopupEntryBuilder::Entries(TuxBarItemLink* link, TCustomuxBarControl* barControl) const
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
            // Masks 0b0111 and 0b0101 leave 0b0101: one object lacking an entry removes it for the
            // whole selection. An empty selection leaves the item's own mask as it was.
            entries &= SupportedEntries(object);
        }
    }
    const std::unique_ptr<TCustomuxBarControlDesignHelper> helper = DesignHelperFor(popups_, barControl);
    // Clearing comes last, so an excluded entry stays out whatever the selection supports. With
    // Bit(ceName) = 16 excluded, 0x1F becomes 0x0F.
    return entries & ~(helper ? helper->Exclusions() : 0);
}

void TuxBarLinkPopupEntryBuilder::Fill(TuxBarItemLinks* links, TuxBarItemLink* link,
                                       TCustomuxBarControl* barControl) const
{
    TuxBarManager* manager = popups_.CustomizingManager();
    // AddEntries relies on this test and uses the manager unchecked. Without a link there is
    // something to offer only at design time, namely the commands of the control editors.
    if (!manager || (!link && !manager->IsDesigning())) {
        return;
    }
    // The popup is filled in one go: neither the links nor the manager's item list report each entry.
    const UpdateBracket update([&] { links->BeginUpdate(); }, [&] { links->EndUpdate(); });
    // Declared second, so it ends first: the item list closes its change while the links are still
    // being updated. Both brackets also close if adding an entry throws.
    const UpdateBracket change([&] { manager->ItemList()->BeginChange(); },
                               [&] { manager->ItemList()->EndChange(false); });
    AddEntries(links, link, barControl);
}

// The calls run in the order the entries appear in the popup, so moving a block moves its entry.
// Several blocks also start a separator group, which has to be kept in mind when reordering.
void TuxBarLinkPopupEntryBuilder::AddEntries(TuxBarItemLinks* links, TuxBarItemLink* link,
                                             TCustomuxBarControl* barControl) const
{
    TuxBarManager* manager = popups_.CustomizingManager();
    const bool designing = manager->IsDesigning();
    // With one object selected at design time the kind of bar offers its "add" commands first.
    if (designing && uxBarDesignControllerInstance()->HasSingleSelection(manager)) {
        std::vector<TuxBarControlEditor*> editors;
        // The helper lives only for this statement, so the editors it lists must outlive it: they
        // are used in the loop below.
        if (const std::unique_ptr<TCustomuxBarControlDesignHelper> helper = DesignHelperFor(popups_, barControl)) {
            helper->ListControlEditors(editors);
        }
        for (TuxBarControlEditor* editor : editors) {
            editor->AddPopupEntries(links);
        }
    }
    // From here on the link is dereferenced without a test. That holds because a null link yields
    // 0, and each use stands behind a bit of this mask.
    const int entries = Entries(link, barControl);
    const classes::TNotifyEvent click = entryClick_;
    // The Tag is all the click handler has to tell the entries apart. EntryTag(cePaintStyle, 2) is
    // (5 << 16) | 2 = 0x50002, so kind 5 and value 2 can be read back separately.
    auto add = [&](CustomizingEntry kind, int value, const std::string& caption, bool beginGroup) {
        return popups_.AddInternalItem(links, TuxBarButton::StaticClass(), caption, click, EntryTag(kind, value), beginGroup);
    };
    // The unchecked cast needs an entry made by add, which creates TuxBarButton items. Entries
    // that are not alternatives of each other keep group index 0.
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
        // Enabled by the selection as a whole, whereas the item deletion below asks about this
        // link's item alone.
        entry->SetEnabled(uxBarDesignControllerInstance()->HasDeletableSelection());
        entry->SetShortCut(gui::TShortCut(win::VK_DELETE));
    }
    if (entries & Bit(ceDeleteItem)) {
        TuxBarItem* entry = add(ceDeleteItem, 0, detail::CustomizingText(64494), false)->Item();
        entry->SetEnabled(manager->CanDeleteComponent(link->Item()));
        entry->SetShortCut(gui::TShortCut(gui::scCtrl | win::VK_DELETE));
    }
    if (entries & Bit(ceDeleteLink)) {
        // At run time this entry carries the same caption as the ceDelete entry. At design time it
        // needs its own text, to stand apart from deleting the item.
        add(ceDeleteLink, 0, detail::CustomizingText(designing ? 64495 : 64465), false);
    }
    if (entries & Bit(ceName)) {
        // The edit gets no click handler: its result arrives through OnChange instead.
        TuxBarItemLink* entry = popups_.AddInternalItem(links, TuxBarEdit::StaticClass(), detail::CustomizingText(designing ? 64467 : 64466),
                                                {}, EntryTag(ceName, 0), true);
        auto* edit = static_cast<TuxBarEdit*>(entry->Item());
        // An edit shows no caption unless told: the entry's "&Name:" stands in the menu's text column, the
        // box after it.
        edit->SetShowCaption(true);
        edit->SetText(link->EffectiveCaption());
        // Assigned after the text, so that filling in the current caption finds no handler to call
        // and is not taken for an edit by the user.
        edit->OnChange = captionAccepted_;
    }
    if (entries & Bit(cePaintStyle)) {
        // These ids run parallel to kEntryPaintStyles, and the Tag holds the index, not the style.
        // Index 2 pairs text 64470 with psCaptionInMenu, so both lists must change together.
        const int ids[] = {64468, 64469, 64470, 64471};
        for (int i = 0; i < int(kEntryPaintStyles.size()); ++i) {
            TuxBarItemLink* entry = add(cePaintStyle, i, detail::CustomizingText(ids[i]), i == 0);
            checked(entry, link->EffectivePaintStyle() == kEntryPaintStyles[std::size_t(i)], kPaintStyleGroup);
            entry->Item()->SetEnabled(link->Item()->SupportsPaintStyle());
        }
    }
    // A sub-menu entry whose own entries are checked buttons of the kind.
    auto subMenu = [&](CustomizingEntry kind, int id, bool beginGroup) {
        TuxBarItemLink* entry = popups_.AddInternalItem(links, TuxBarSubItem::StaticClass(), detail::CustomizingText(id), {},
                                                EntryTag(kind, 0), beginGroup);
        return static_cast<TuxBarSubItem*>(entry->Item())->ItemLinks();
    };
    auto option = [&](TuxBarItemLinks* menu, CustomizingEntry kind, int value, const std::string& caption, bool down) {
        return popups_.AddCheckedInternalItem(menu, caption, click, EntryTag(kind, value), down);
    };
    if (entries & Bit(cePosition)) {
        TuxBarItemLinks* menu = subMenu(cePosition, 64475, true);
        for (int i = 0; i < int(std::size(kPositionNames)); ++i) {
            // The loop index is cast straight to the enum, so kPositionNames must keep the order
            // of TuxBarItemPosition.
            option(menu, cePosition, i, kPositionNames[i], link->Position() == TuxBarItemPosition(i));
        }
    }
    if (entries & Bit(ceViewLevels)) {
        TuxBarItemLinks* menu = subMenu(ceViewLevels, 64476, true);
        for (int i = 0; i < int(std::size(kViewLevelNames)); ++i) {
            // Each level is one bit, so several can be checked at once: view levels 5 (0b101)
            // check entries 0 and 2.
            option(menu, ceViewLevels, i, kViewLevelNames[i], link->ViewLevels() & (1 << i));
        }
        popups_.AddInternalItem(menu, TuxBarButton::StaticClass(), detail::CustomizingText(64477), click,
                        EntryTag(ceViewLevels, kViewLevelAll), true);
        for (int i = 0; i < int(std::size(kViewLevelNames)); ++i) {
            // Values 0 to 3 are the checked levels, 4 is "All" and 5 to 8 select a single level:
            // the entry for "ivlSmallIcon" alone gets 5 + 2 = 7. These are plain buttons without a
            // check mark.
            popups_.AddInternalItem(menu, TuxBarButton::StaticClass(), kViewLevelNames[i] + detail::CustomizingText(64478),
                            click, EntryTag(ceViewLevels, kViewLevelOnlyFirst + i), i == 0);
        }
    }
    if (entries & Bit(ceButtonGroup)) {
        TuxBarItemLinks* menu = subMenu(ceButtonGroup, 64479, false);
        for (int i = 0; i < int(std::size(kButtonGroupNames)); ++i) {
            option(menu, ceButtonGroup, i, kButtonGroupNames[i], link->ButtonGroup() == TuxBarButtonGroupPosition(i));
        }
        // Values 0 to 2 are the positions listed above. Join (3) and split (4) follow them as
        // commands, so another position name would collide with these constants.
        popups_.AddInternalItem(menu, TuxBarButton::StaticClass(), detail::CustomizingText(64448), click,
                        EntryTag(ceButtonGroup, kButtonGroupJoin), true);
        popups_.AddInternalItem(menu, TuxBarButton::StaticClass(), detail::CustomizingText(64449), click,
                        EntryTag(ceButtonGroup, kButtonGroupSplit), false);
    }
    if (entries & Bit(ceBeginGroup)) {
        TuxBarItemLink* entry = add(ceBeginGroup, 0, detail::CustomizingText(64472), true);
        checked(entry, link->OwnBeginGroup());
        // The link at index 0 has nothing before it to be separated from.
        entry->Item()->SetEnabled(link->Index() > 0);
    }
    if (entries & Bit(ceVisible)) {
        // The separator moves here only when the begin-group entry, which otherwise opens this
        // group, is left out.
        checked(add(ceVisible, 0, detail::CustomizingText(64473), !(entries & Bit(ceBeginGroup))), link->Visible());
    }
    if (entries & Bit(ceMostRecentlyUsed)) {
        checked(add(ceMostRecentlyUsed, 0, detail::CustomizingText(64474), false), link->MostRecentlyUsed());
    }
}

}  // namespace bars

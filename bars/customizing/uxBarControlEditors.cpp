/*
 * Puts "add" entries into the customizing popup and carries out their clicks. AddPopupEntries
 * creates an editor's entry and lets PrepareEntry wire it; a click comes back to the shared
 * EntryClick, which asks the virtual ClassToAdd what to create, links the new item and selects it.
 * The editors are single static instances without data of their own, so the click handlers bound
 * to them stay valid for as long as the popup can use them.
 */
#include "bars/customizing/uxBarControlEditors.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarItemControl.h"

#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarCustomizingPopups.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarStaticItems.h"

#include "platform/classes/ClassRegistry.h"

namespace bars {

void TuxBarControlEditor::AddPopupEntries(TuxBarItemLinks* links)
{
    TuxBarCustomizingPopups* popups = uxBarCustomizingPopups();
    // Without the popups object, or when no link results, there is nothing to prepare and the
    // editor simply offers no entry.
    if (TuxBarItemLink* entry = popups ? popups->AddInternalItem(links, EntryItemClass(), EntryCaption(), {}, 0, false)
                                       : nullptr) {
        PrepareEntry(entry);
    }
}

void TuxBarControlEditor::EnableEntry(TuxBarItemLink* entry)
{
    TuxBarCustomizingPopups* popups = uxBarCustomizingPopups();
    TuxBarManager* manager = popups ? popups->CustomizingManager() : nullptr;
    // With no popups object or no manager being customized the entry is shown disabled.
    entry->Item()->SetEnabled(manager && manager->CanAddBars());
}

void TuxAddSubItemEditor::PrepareEntry(TuxBarItemLink* entry)
{
    // The button and separator editors inherit this step unchanged: the handler is bound to the
    // actual editor, so the virtual ClassToAdd picks the right class on the click.
    entry->Item()->OnClick = classes::TNotifyEvent::Of<&TuxBarControlEditor::EntryClick>(this);
    EnableEntry(entry);
}

void TuxBarControlEditor::EntryClick(classes::TObject* sender)
{
    auto* entry = dynamic_cast<TuxBarItem*>(sender);
    TuxBarCustomizingPopups* popups = uxBarCustomizingPopups();
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    // The caption is the only thing that tells the entries of one editor apart. A sender that is
    // not a bar item gives no class, and the click then does nothing.
    const classes::TClassInfo* itemClass = entry ? ClassToAdd(entry->Caption()) : nullptr;
    if (!popups || !design || !itemClass) {
        return;
    }
    TuxBarItemLink* link = popups->LinkPopup().AddNewItemLink(*itemClass);
    if (!link) {
        return;
    }
    // The new command is taken up as if the user had clicked it on its bar: selected there and in the
    // designer.
    if (TuxBarItemControl* control = link->Control(); control && control->ParentBarControl()) {
        // A link may have no control, or one outside a bar control; the design controller then
        // selects the link directly.
        control->ParentBarControl()->CustomizingItemClick(control, gui::mbLeft, 0);
    } else {
        design->SelectSelectableItem(link, 2);
    }
    if (TuxBarManager* manager = link->OwningBarManager()) {
        // Reported last, after the link exists and has been selected, and only when the link
        // belongs to a manager.
        manager->NotifyDesignerModified();
    }
}

TuxAddSubItemEditor& TuxAddSubItemEditor::Instance()
{
    static TuxAddSubItemEditor editor;
    return editor;
}

const classes::TClassInfo* TuxAddSubItemEditor::ClassToAdd(const std::string&) const
{
    return &TuxBarSubItem::StaticClass();
}

std::string TuxAddSubItemEditor::EntryCaption() const { return detail::CustomizingText(64490); }

const classes::TClassInfo& TuxAddSubItemEditor::EntryItemClass() const { return TuxBarButton::StaticClass(); }

TuxAddButtonEditor& TuxAddButtonEditor::Instance()
{
    static TuxAddButtonEditor editor;
    return editor;
}

const classes::TClassInfo* TuxAddButtonEditor::ClassToAdd(const std::string&) const
{
    return &TuxBarButton::StaticClass();
}

std::string TuxAddButtonEditor::EntryCaption() const { return detail::CustomizingText(64491); }

TuxAddSeparatorEditor& TuxAddSeparatorEditor::Instance()
{
    static TuxAddSeparatorEditor editor;
    return editor;
}

const classes::TClassInfo* TuxAddSeparatorEditor::ClassToAdd(const std::string&) const
{
    return &TuxBarSeparator::StaticClass();
}

std::string TuxAddSeparatorEditor::EntryCaption() const { return detail::CustomizingText(64492); }

TuxItemsEditorEx& TuxItemsEditorEx::Instance()
{
    static TuxItemsEditorEx editor;
    return editor;
}

const classes::TClassInfo* TuxItemsEditorEx::ClassToAdd(const std::string& entryCaption) const
{
    // Here the caption is itself a class name, as written by FillClassEntries. A name that yields
    // no class makes EntryClick return without adding anything.
    return classes::GetClass(entryCaption);
}

std::string TuxItemsEditorEx::EntryCaption() const { return detail::CustomizingText(64493); }

const classes::TClassInfo& TuxItemsEditorEx::EntryItemClass() const { return TuxBarSubItem::StaticClass(); }

void TuxItemsEditorEx::PrepareEntry(TuxBarItemLink* entry)
{
    // The enabled state has to be set first, because it decides below whether the sub-menu is
    // filled at all.
    EnableEntry(entry);
    // The cast holds because EntryItemClass makes this editor's entry a TuxBarSubItem.
    auto* subItem = static_cast<TCustomuxBarSubItem*>(entry->Item());
    subItem->SetLinksInternal(true);
    if (subItem->Enabled()) {
        TuxBarItemLinks* links = subItem->ItemLinks();
        // The entries are added inside one update of the links, which also ends if adding one of
        // them throws.
        const UpdateBracket update([&] { links->BeginUpdate(); }, [&] { links->EndUpdate(); });
        FillClassEntries(subItem->ItemLinks());
    }
}

void TuxItemsEditorEx::FillClassEntries(TuxBarItemLinks* links)
{
    TuxBarCustomizingPopups* popups = uxBarCustomizingPopups();
    TuxBarItemList* registry = uxBarItemClassRegistry();
    for (int i = 0; popups && registry && i < registry->CountVisible(); ++i) {
        // The caption must stay the bare class name: EntryClick hands it to ClassToAdd, which
        // looks the class up by exactly that text.
        popups->AddInternalItem(links, TuxBarButton::StaticClass(), registry->VisibleClassAt(i)->Name(),
                                classes::TNotifyEvent::Of<&TuxBarControlEditor::EntryClick>(this), 0, false);
    }
}

}  // namespace bars

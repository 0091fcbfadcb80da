#pragma once
// The popups of customising: the toolbars popup of the docks and toolbars (uxBarToolbarsPopup.cpp), the
// popup of a link right-clicked while customising (uxBarLinkCustomizingPopup.cpp), and the quick popup at a
// toolbar's mark (TuxBarQuickCustomizingPopup); what they share, the popup shown and its entries, is here.
// Their entries are internal items, which the design controller keeps and frees before the next popup. One
// object from the bars library's start to its end answers the bar controls (the toolbar services) and the
// design controller; the design helpers and control editors the link popup asks are its registry's.

#include "bars/controls/uxBarToolbarControl.h"
#include "bars/customizing/uxBarDesignRegistry.h"
#include "bars/customizing/uxBarQuickCustomizingPopup.h"
#include "bars/model/uxBarControllers.h"

#include "controls/clObjectLinkHolder.h"
#include "platform/classes/Reflection.h"
#include "platform/wintypes/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace bars {

class TCustomuxBarControl;
class TuxBarButton;
class TuxBarControl;
class TuxBarControlEditor;
class TuxBarItemLink;
class TuxBarItemLinks;
class TuxBarManager;
class TuxBarPainter;

class TuxBarCustomizingPopups final : public IuxBarToolbarServices, public IuxBarCustomizingPopups {
public:
    TuxBarCustomizingPopups();
    ~TuxBarCustomizingPopups();

    // A right click on a link while customising, and on a dock or toolbar. Neither shows without entries.
    void ShowLinkCustomizingPopup(TCustomuxBarControl* barControl, TuxBarItemLink* link) override;
    void ShowToolbarsPopup(TuxBarManager* manager, TuxBarPainter* painter) override;
    // The popup shown now, null when none.
    TCustomuxBarControl* ShownPopup() const;
    TuxBarManager* CustomizingManager() const { return customizingManager_; }
    // The manager the entries made next belong to and "Customize..." customises.
    void SetCustomizingManager(TuxBarManager* manager) { customizingManager_ = manager; }
    TuxBarItemLink* CustomizingLink() const override;
    bool IsCustomizationPopupOpen() const override;
    void CustomizingEnded(TuxBarManager* manager) override;
    // True lifts the link customizing popup and the bar controls it was opened from above every other window,
    // the bars directly below the popup; false lets that chain and the popup stack as other windows again.
    void SetPopupTopmost(bool value);
    // At design time, after a click on a control editor's entry: a new item of the class, owned by the
    // manager's owner, in the category "Default" (else the first), named uniquely and captioned as its
    // class captions new items, linked right after the customizing link; null without one.
    TuxBarItemLink* AddNewItemLink(const classes::TClassInfo& itemClass);
    // The design helpers and control editors a link's customizing popup asks at design time.
    TuxBarDesignRegistry& DesignRegistry() { return designRegistry_; }
    const TuxBarDesignRegistry& DesignRegistry() const { return designRegistry_; }
    // A new internal item of the class linked into the links, its click handler, Tag and group line set.
    TuxBarItemLink* AddInternalItem(TuxBarItemLinks* links, const classes::TClassInfo& itemClass,
                                    const std::string& caption, classes::TNotifyEvent onClick, int tag,
                                    bool beginGroup);
    // A new internal button checked while down: an entry of a list of things shown or hidden.
    TuxBarButton* AddCheckedInternalItem(TuxBarItemLinks* links, const std::string& caption,
                                         classes::TNotifyEvent onClick, int tag, bool down);
    // One checked entry per toolbar the user may show or hide, then "Customize...".
    void FillToolbarsList(TuxBarItemLinks* links);
    // The same list of the manager's toolbars outside customising, as a toolbars list item's menu shows it;
    // its entries act on that manager.
    void FillToolbarsList(TuxBarManager* manager, TuxBarItemLinks* links) override;
    // Only for a manager that may be customised; disabled while a manager customises.
    void AddCustomizeCommand(TuxBarItemLinks* links, bool beginGroup);
    void AddCustomizeCommand(TuxBarItemLinks* links, bool beginGroup, const classes::TClassInfo& itemClass);
    // The entries the customizing link offers, as its item and its bar control allow.
    void FillLinkCustomizingPopup(TuxBarItemLinks* links);
    // The entries of the link customizing popup by bit; at design time only those every selected object
    // supports; the design helper of the bar control's class leaves some out.
    int CustomizingEntries(TuxBarItemLink* link, TCustomuxBarControl* barControl) const;
    // The quick popup at a toolbar's mark; the toolbar services' calls about it go there.
    TuxBarQuickCustomizingPopup& QuickPopup() { return quickPopup_; }
    const TuxBarQuickCustomizingPopup& QuickPopup() const { return quickPopup_; }
    TuxBarControl* ShowQuickCustomization(TuxBarControl* toolbar, const win::RECT& markScreenRect) override
    {
        return quickPopup_.Show(toolbar, markScreenRect);
    }
    TCustomuxBarControl* QuickControl() const override { return quickPopup_.Control(); }
    const win::RECT& QuickMark() const override { return quickPopup_.Mark(); }
    void SelectionMoved(TCustomuxBarControl* barControl) override { quickPopup_.SelectionMoved(barControl); }

private:
    void FillLinkCustomizingEntries(TuxBarItemLinks* links, TuxBarItemLink* link, TCustomuxBarControl* barControl);
    void ToolbarEntryClick(classes::TObject* sender);
    void CustomizeClick(classes::TObject* sender);
    void CustomizingEntryClick(classes::TObject* sender);
    void CaptionEditAccepted(classes::TObject* sender);
    void ViewLevelsClicked(TuxBarItemLink* link, int value);
    void ButtonGroupClicked(TuxBarItemLink* link, int value);
    // The level entries' check marks follow the link's view levels.
    void SyncViewLevelEntries(TuxBarItemLink* link);
    // The same change to every other selected bar or link.
    void ApplyToSelection(int kind, TuxBarItemLink* source);
    void FreeCustomizingLink();
    void LinkPopupClosed(classes::TObject* sender);

    TuxBarDesignRegistry designRegistry_;
    TuxBarManager* customizingManager_ = nullptr;
    controls::TclObjectLinkHolder customizingBarControl_;
    controls::TclObjectLinkHolder customizingLink_;
    controls::TclObjectLinkHolder popup_;
    TuxBarQuickCustomizingPopup quickPopup_{*this};
};

// From the bars library's start to its end; null outside.
TuxBarCustomizingPopups* uxBarCustomizingPopups();

}  // namespace bars

#pragma once
// The popups of customising: the toolbars popup of the docks and toolbars (TuxBarToolbarsCustomizingPopup),
// the popup of a link right-clicked while customising (TuxBarLinkCustomizingPopup), and the quick popup at a
// toolbar's mark (TuxBarQuickCustomizingPopup); what they share, the popup shown, the manager it serves and
// their entries, is here. Their entries are internal items, which the design controller keeps and frees
// before the next popup. One object from the bars library's start to its end answers the bar controls (the
// toolbar services) and the design controller; the design helpers and control editors the link popup asks
// are its registry's.

#include "bars/controls/uxBarToolbarControl.h"
#include "bars/customizing/uxBarDesignRegistry.h"
#include "bars/customizing/uxBarLinkCustomizingPopup.h"
#include "bars/customizing/uxBarQuickCustomizingPopup.h"
#include "bars/customizing/uxBarToolbarsCustomizingPopup.h"
#include "bars/model/manager/uxBarControllers.h"

#include "controls/clObjectLinkHolder.h"
#include "platform/classes/Reflection.h"
#include "platform/wintypes/Types.h"

#include <string>

namespace bars {

class TCustomuxBarControl;
class TuxBarButton;
class TuxBarControl;
class TuxBarItemLink;
class TuxBarItemLinks;
class TuxBarManager;
class TuxBarPainter;

class TuxBarCustomizingPopups final : public IuxBarToolbarServices, public IuxBarCustomizingPopups {
public:
    TuxBarCustomizingPopups();
    ~TuxBarCustomizingPopups();

    // A right click on a link while customising, and on a dock or toolbar. Neither shows without entries.
    void ShowLinkCustomizingPopup(TCustomuxBarControl* barControl, TuxBarItemLink* link) override
    {
        linkPopup_.Show(barControl, link);
    }
    void ShowToolbarsPopup(TuxBarManager* manager, TuxBarPainter* painter) override
    {
        toolbarsPopup_.Show(manager, painter);
    }
    // The popup shown now, null when none; the popups set it as they show one.
    TCustomuxBarControl* ShownPopup() const;
    void SetShownPopup(TCustomuxBarControl* popup);
    TuxBarManager* CustomizingManager() const { return customizingManager_; }
    // The manager the entries made next belong to and "Customize..." customises.
    void SetCustomizingManager(TuxBarManager* manager) { customizingManager_ = manager; }
    TuxBarItemLink* CustomizingLink() const override;
    bool IsCustomizationPopupOpen() const override;
    void CustomizingEnded(TuxBarManager* manager) override;
    TuxBarLinkCustomizingPopup& LinkPopup() { return linkPopup_; }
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
    // The same list of the manager's toolbars outside customising, as a toolbars list item's menu shows it;
    // its entries act on that manager.
    void FillToolbarsList(TuxBarManager* manager, TuxBarItemLinks* links) override
    {
        toolbarsPopup_.FillList(manager, links);
    }
    // Only for a manager that may be customised; disabled while a manager customises.
    void AddCustomizeCommand(TuxBarItemLinks* links, bool beginGroup);
    void AddCustomizeCommand(TuxBarItemLinks* links, bool beginGroup, const classes::TClassInfo& itemClass);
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
    void CustomizeClick(classes::TObject* sender);

    TuxBarDesignRegistry designRegistry_;
    TuxBarManager* customizingManager_ = nullptr;
    controls::TclObjectLinkHolder popup_;
    TuxBarLinkCustomizingPopup linkPopup_{*this};
    TuxBarToolbarsCustomizingPopup toolbarsPopup_{*this};
    TuxBarQuickCustomizingPopup quickPopup_{*this};
};

// From the bars library's start to its end; null outside.
TuxBarCustomizingPopups* uxBarCustomizingPopups();

}  // namespace bars

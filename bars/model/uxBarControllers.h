#pragma once
// The two process-wide controllers of the bars: the design controller, hub of design-time and
// customise-time work that belongs to no one window, and the keyboard navigation controller. The bar unit
// makes them. The design controller keeps the bar or link last chosen for customising, deletes the
// selection and selects its parent, and shows the popups of customising (bars/uxBarDesignController.cpp).

#include "bars/model/uxBarNavigation.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/clWindows.h"
#include "platform/classes/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace controls {
class TclFreeNotificator;
class TclRegisteredClassList;
}

namespace bars {

class IuxBarSelectableItem;
class TCustomuxBarControl;
class TuxBarControlEditor;
class TuxBarButton;
class TuxBarComponentList;
class TuxBarControl;
class TuxBarItem;
class TuxBarItemLink;
class TuxBarItemLinks;
class TuxBarManager;
class TuxBarPainter;

// Design states: a toolbar or an item is being dragged; the drag detaches a menu.
using TuxBarDesignStates = std::uint8_t;
constexpr TuxBarDesignStates bdsDragging = 0x01;
constexpr TuxBarDesignStates bdsDetachDragging = 0x02;

class TuxBarDesignController : public controls::TclDesignController {
public:
    TuxBarDesignController();
    ~TuxBarDesignController() override;

    TuxBarDesignStates DesignStates() const { return designStates_; }
    void SetDesignStates(TuxBarDesignStates states) { designStates_ = states; }

    // Selecting a bar or a link: its own selection runs (the manager's designer hears of it); operations 0
    // and 2 make it the last selected, operation 1 lets go of a last selection that no longer holds.
    void SelectSelectableItem(IuxBarSelectableItem* item, int operation);
    IuxBarSelectableItem* LastSelected() const { return lastSelected_; }
    bool IsLastSelected(const IuxBarSelectableItem* item) const { return item && item == lastSelected_; }
    // A bar is let go of when it is freed; a link, which is no component, tells the controller itself.
    void ForgetLastSelected(const IuxBarSelectableItem* item);
    // Lets go of the last selected when it no longer reports itself selected or the program is inactive.
    void DropStaleLastSelection();
    // Whether the item's selection frame is the plain one: at run time for the last selected, else only
    // while it is alone in its manager's design selection.
    bool WantsDefaultSelection(IuxBarSelectableItem* item) const;
    // Exactly one bar or link is selected in the manager's designer.
    bool HasSingleSelection(TuxBarManager* manager) const;
    // A link of a container item (one that shows other items in its own place) is among the manager's
    // design selection.
    bool AnySelectedItemComplex(TuxBarManager* manager) const;
    // The bar or link is the one the customizing popup was opened on.
    bool IsUnderCustomizingPopup(const IuxBarSelectableItem* item) const;
    // A bar or link through its own selection, any other object through the manager's designer.
    void SelectPersistent(TuxBarManager* manager, classes::TPersistent* object, int operation);
    // A manager that stops customising takes its last selected bar or link with it.
    void CustomizingEnded(TuxBarManager* manager);

    // The manager the selection belongs to: the last selected's, else the first whose designer selection
    // holds a bar or link.
    TuxBarManager* ResolveCustomizingManager() const;
    // A key acts only on a manager whose owner window holds the focus.
    static bool CanActOnManager(TuxBarManager* manager, bool byKeyboard);
    // The Delete key and the delete commands. At design time the deletable part of the selection goes
    // (destroying: a link takes its item with it) and the next object is selected; the answer tells
    // whether something was deletable. At run time, and only while that manager customises, the link last
    // selected goes; the answer stays false.
    bool RemoveSelected(bool destroying, bool byKeyboard);
    bool HasDeletableSelection() const;
    // The Escape key: the first selected bar or link selects its parent; the answer tells whether it did.
    bool SelectParentOfSelection();

    // Items the bars make for themselves leave their manager's item list, so that no customising list and no
    // stored layout sees them; they are kept in the given list, or in the controller's, which
    // ClearInternalItems frees.
    void AdoptInternalItem(TuxBarItem* item, TuxBarComponentList* list = nullptr);
    void ClearInternalItems();
    // A menu of internal items about to be refilled: the internal items of its links go, and the links with
    // them, as does a link without an item; links to any other item stay.
    void FreeLinkedItems(TuxBarItemLinks* links);
    int InternalItemCount() const;
    // A new internal item of the class linked into the links, its click handler, Tag and group line set.
    TuxBarItemLink* AddInternalItem(TuxBarItemLinks* links, const classes::TClassInfo& itemClass,
                                    const std::string& caption, classes::TNotifyEvent onClick, int tag,
                                    bool beginGroup);
    // A new internal button checked while down: an entry of a list of things shown or hidden.
    TuxBarButton* AddCheckedInternalItem(TuxBarItemLinks* links, const std::string& caption,
                                         classes::TNotifyEvent onClick, int tag, bool down);

    // The popups of customising: a right click on a link while customising, and on a dock or toolbar.
    // Neither shows without entries.
    void ShowLinkCustomizingPopup(TCustomuxBarControl* barControl, TuxBarItemLink* link);
    void ShowToolbarsPopup(TuxBarManager* manager, TuxBarPainter* painter);
    // The popup shown now, null when none.
    TCustomuxBarControl* ShownPopup() const;
    TuxBarManager* CustomizingManager() const { return customizingManager_; }
    TuxBarItemLink* CustomizingLink() const;
    bool HasCustomizingLink() const { return CustomizingLink() != nullptr; }
    // A customizing popup, the toolbars popup or a toolbar's quick popup shows now.
    bool IsCustomizationPopupOpen() const;
    // At design time, after a click on a control editor's entry: a new item of the class, owned by the
    // manager's owner, in the category "Default" (else the first), named uniquely and captioned as its
    // class captions new items, linked right after the customizing link; null without one.
    TuxBarItemLink* AddNewItemLink(const classes::TClassInfo& itemClass);
    // The editors whose "add" entries a link's customizing popup offers at design time, in the order
    // registered.
    void RegisterControlEditor(TuxBarControlEditor* editor);
    void UnregisterControlEditor(TuxBarControlEditor* editor);
    const std::vector<TuxBarControlEditor*>& ControlEditors() const { return controlEditors_; }
    // One checked entry per toolbar the user may show or hide, then "Customize...".
    void FillToolbarsList(TuxBarItemLinks* links);
    // The same list of the manager's toolbars outside customising, as a toolbars list item's menu shows it;
    // its entries act on that manager.
    void FillToolbarsListFor(TuxBarManager* manager, TuxBarItemLinks* links);
    // Only for a manager that may be customised; disabled while a manager customises.
    void AddCustomizeCommand(TuxBarItemLinks* links, bool beginGroup);
    void AddCustomizeCommand(TuxBarItemLinks* links, bool beginGroup, const classes::TClassInfo& itemClass);
    // The entries the customizing link offers, as its item and its bar control allow.
    void FillLinkCustomizingPopup(TuxBarItemLinks* links);
    // The entries of the link customizing popup by bit; at design time only those every selected object
    // supports; the design helper of the bar control's class leaves some out.
    int CustomizingEntries(TuxBarItemLink* link, TCustomuxBarControl* barControl) const;
    // Design helpers by bar control class: the most specific one registered for a class answers for it.
    void RegisterDesignHelper(const classes::TClassInfo& barControlClass, const classes::TClassInfo& helperClass);
    void UnregisterDesignHelper(const classes::TClassInfo& barControlClass, const classes::TClassInfo& helperClass);
    const classes::TClassInfo* DesignHelperClassFor(const classes::TClassInfo& barControlClass) const;
    // The quick popup below the toolbar's mark (the screen rectangle), shown and answered; the toolbar
    // frees it when its mark lets go.
    TuxBarControl* ShowQuickCustomization(TuxBarControl* toolbar, const win::RECT& markScreenRect);
    // One checked entry per link of the toolbar, "Reset Toolbar" when it may be reset, then "Customize...":
    // the menu of the quick popup's "Add or Remove Buttons", made when it opens.
    void FillQuickCustomizingLinks(TuxBarControl* toolbar, TuxBarItemLinks* links);
    // Whether the link is one of the quick popup's toolbar's now.
    bool IsQuickToolbarLink(const TuxBarItemLink* link) const;
    // The quick popup shown now, null when none, and the screen rectangle of the mark it was opened at.
    TCustomuxBarControl* QuickControl() const { return quickControl_.Get() ? quickBarControl_ : nullptr; }
    const win::RECT& QuickMark() const { return quickMark_; }
    // The selection moved into the bar control: the quick popup, when it is elsewhere and not in use,
    // checks a moment later whether to close.
    void SelectionMoved(TCustomuxBarControl* barControl);

private:
    // The manager's selected bars and links that may go, last first.
    std::vector<classes::TPersistent*> DeletableSelection(TuxBarManager* manager, bool destroying) const;
    bool RemoveDesignSelection(TuxBarManager* manager, bool destroying);
    // The previous and the new selection repaint their looks.
    void SetLastSelected(IuxBarSelectableItem* item);
    void ComponentFreed(classes::TComponent* component);
    void FillLinkCustomizingEntries(TuxBarItemLinks* links, TuxBarItemLink* link, TCustomuxBarControl* barControl);
    void ToolbarEntryClick(classes::TObject* sender);
    void CustomizeClick(classes::TObject* sender);
    void QuickResetClick(classes::TObject* sender);
    void CustomizingEntryClick(classes::TObject* sender);
    void CaptionEditAccepted(classes::TObject* sender);
    void ViewLevelsClicked(TuxBarItemLink* link, int value);
    void ButtonGroupClicked(TuxBarItemLink* link, int value);
    // The level entries' check marks follow the link's view levels.
    void SyncViewLevelEntries(TuxBarItemLink* link);
    // The same change to every other selected bar or link.
    void ApplyToSelection(int kind, TuxBarItemLink* source);
    void FreeCustomizingLink();

    TuxBarDesignStates designStates_ = 0;
    std::unique_ptr<TuxBarComponentList> internalItems_;
    std::unique_ptr<controls::TclFreeNotificator> notificator_;
    std::unique_ptr<controls::TclRegisteredClassList> designHelpers_;
    std::vector<TuxBarControlEditor*> controlEditors_;
    IuxBarSelectableItem* lastSelected_ = nullptr;
    // The last selected as a component, watched for its end; null for a link.
    classes::TComponent* lastSelectedComponent_ = nullptr;
    TuxBarManager* customizingManager_ = nullptr;
    controls::TclObjectLinkHolder customizingBarControl_;
    controls::TclObjectLinkHolder customizingLink_;
    controls::TclObjectLinkHolder popup_;
    controls::TclObjectLinkHolder quickToolbar_;
    controls::TclObjectLinkHolder quickControl_;
    TCustomuxBarControl* quickBarControl_ = nullptr;
    win::RECT quickMark_{};
};

// An object is doomed when it is in the list or when any of its masters is (a link's are the owner of its
// links and its item, a bar's its manager's owner); one that is no bar or link survives unless listed.
bool uxBarMastersSurvive(classes::TPersistent* object, const std::vector<classes::TPersistent*>& doomed);
// What to select once the listed objects are deleted: following the first one's chain of next objects
// round, the first that survives; else its parent when that survives; else null.
IuxBarSelectableItem* uxBarNextSelectionAfterDelete(const std::vector<classes::TPersistent*>& doomed);

// Made on first request; null once the bar unit has ended.
TuxBarDesignController* uxBarDesignControllerInstance();

// From the bar unit's start to its end.
TuxBarNavigationController* uxBarNavigationControllerInstance();

}  // namespace bars

#pragma once
// The two process-wide controllers of the bars: the design controller, hub of design-time and
// customise-time work that belongs to no one window, and the keyboard navigation controller. The bar unit
// makes them. The design controller keeps the bar or link last chosen for customising, deletes the
// selection and selects its parent, and keeps the items the bars make for themselves; the popups of
// customising are the customising library's (bars/customizing/uxBarCustomizingPopups.h), which it asks what
// shows.

#include "bars/model/keyboard/uxBarNavigation.h"

#include "controls/windows/clWindows.h"
#include "platform/classes/Component.h"
#include "platform/wintypes/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace controls {
class TclFreeNotificator;
}

namespace bars {

class IuxBarSelectableItem;
class TCustomuxBarControl;
class TuxBarComponentList;
class TuxBarItem;
class TuxBarItemLink;
class TuxBarItemLinks;
class TuxBarManager;

// Design states: a toolbar or an item is being dragged; the drag detaches a menu.
using TuxBarDesignStates = std::uint8_t;
constexpr TuxBarDesignStates bdsDragging = 0x01;
constexpr TuxBarDesignStates bdsDetachDragging = 0x02;

// What the design controller asks of the popups of customising.
class IuxBarCustomizingPopups {
public:
    // A customizing popup, the toolbars popup or a toolbar's quick popup shows now.
    virtual bool IsCustomizationPopupOpen() const = 0;
    // The link the customizing popup shown now was opened on; null when none.
    virtual TuxBarItemLink* CustomizingLink() const = 0;
    // A toolbar's quick popup shown now, null when none, and the screen rectangle of the mark it was
    // opened at.
    virtual TCustomuxBarControl* QuickControl() const = 0;
    virtual const win::RECT& QuickMark() const = 0;
    // The manager's customising ended: its link's popup, if one shows, closes.
    virtual void CustomizingEnded(TuxBarManager* manager) = 0;

protected:
    ~IuxBarCustomizingPopups() = default;
};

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
    TuxBarItem* InternalItemAt(int index) const;

    // The popups of customising, which the bars library shows; none until it starts and after it ends.
    void SetCustomizingPopups(IuxBarCustomizingPopups* popups) { popups_ = popups; }
    bool IsCustomizationPopupOpen() const { return popups_ && popups_->IsCustomizationPopupOpen(); }
    TuxBarItemLink* CustomizingLink() const { return popups_ ? popups_->CustomizingLink() : nullptr; }
    bool HasCustomizingLink() const { return CustomizingLink() != nullptr; }
    TCustomuxBarControl* QuickControl() const { return popups_ ? popups_->QuickControl() : nullptr; }
    // Asked while a quick popup shows.
    const win::RECT& QuickMark() const { return popups_->QuickMark(); }

private:
    // The manager's selected bars and links that may go, last first.
    std::vector<classes::TPersistent*> DeletableSelection(TuxBarManager* manager, bool destroying) const;
    bool RemoveDesignSelection(TuxBarManager* manager, bool destroying);
    // The previous and the new selection repaint their looks.
    void SetLastSelected(IuxBarSelectableItem* item);
    void ComponentFreed(classes::TComponent* component);

    TuxBarDesignStates designStates_ = 0;
    std::unique_ptr<TuxBarComponentList> internalItems_;
    std::unique_ptr<controls::TclFreeNotificator> notificator_;
    IuxBarCustomizingPopups* popups_ = nullptr;
    IuxBarSelectableItem* lastSelected_ = nullptr;
    // The last selected as a component, watched for its end; null for a link.
    classes::TComponent* lastSelectedComponent_ = nullptr;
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

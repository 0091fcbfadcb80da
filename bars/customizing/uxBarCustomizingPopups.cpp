/*
 * Keeps the one object that answers the bars' and the design controller's calls about customising
 * popups, and makes the internal entries those popups show. InstallDesignServices creates the
 * object, fills its registry with editors and helpers, and only then hands its pointer out;
 * RemoveDesignServices takes the pointers back before it frees the object. Entries are made
 * through AddInternalItem for the manager set last, and the design controller keeps them. Their
 * click handlers point back at this object, so its destructor has them cleared.
 */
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
#include "bars/customizing/uxBarQuickCust.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/base/clControls.h"
#include "controls/clClasses.h"
#include "platform/win/Input.h"

#include <memory>
#include <vector>

namespace bars {
namespace {

// Owns the object. The design controller and the toolbar services get plain pointers to it, so
// both are reset before this is.
std::unique_ptr<TuxBarCustomizingPopups> popups;

bool AnyManagerCustomizing()
{
    // A null list counts as no manager customising: the loop condition tests it before asking for
    // the count.
    TuxBarManagerList* managers = uxBarManagerList();
    for (int i = 0; managers && i < managers->Count(); ++i) {
        if (managers->GetManager(i)->IsCustomizing()) {
            return true;
        }
    }
    return false;
}

// The selection and the internal items the popups work on; made before the bars library starts.
TuxBarDesignController& Design() { return *uxBarDesignControllerInstance(); }

// Holds references, so a pair can be copied into a vector but not assigned.
struct DesignHelperPair {
    const classes::TClassInfo& barControl;
    const classes::TClassInfo& helper;
};

std::vector<DesignHelperPair> DesignHelperPairs()
{
    return {
        {TuxBarControl::StaticClass(), TuxBarControlDesignHelper::StaticClass()},
        {TuxBarSubMenuControl::StaticClass(), TuxBarSubMenuControlDesignHelper::StaticClass()},
        {TuxBarApplicationMenuControl::StaticClass(), TuxBarApplicationMenuControlDesignHelper::StaticClass()},
    };
}

// The editors registered at the start, in the order their entries come.
std::vector<TuxBarControlEditor*> ControlEditors()
{
    // The registry stores these pointers and does not own them.
    return {&TuxAddSubItemEditor::Instance(), &TuxAddButtonEditor::Instance(), &TuxItemsEditorEx::Instance()};
}

}  // namespace

TuxBarCustomizingPopups::TuxBarCustomizingPopups() = default;

// The entries' click handlers name this object: they go with it.
TuxBarCustomizingPopups::~TuxBarCustomizingPopups()
{
    // A popup that outlives this object reports its closing to nobody.
    if (auto* popup = dynamic_cast<TuxBarSubMenuControl*>(ShownPopup())) {
        popup->OnCloseUpHandler = {};
    }
    // The controller may be gone by now, so it is tested here instead of being reached through
    // Design(), which dereferences it untested.
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        design->ClearInternalItems();
    }
}

TuxBarItemLink* TuxBarCustomizingPopups::CustomizingLink() const { return linkPopup_.Link(); }

// The quick popup is asked through its own control, so it counts whether or not it was recorded in
// popup_.
bool TuxBarCustomizingPopups::IsCustomizationPopupOpen() const { return popup_.Get() || quickPopup_.Control(); }

// The cast lets only a TuxBarCustomizingPopup react. A shown popup of another class stays open,
// and so does a link's popup when a different manager ends customising.
void TuxBarCustomizingPopups::CustomizingEnded(TuxBarManager* manager)
{
    // A link's popup acts on customising: it closes when customising ends, its link gone or not.
    if (auto* popup = dynamic_cast<TuxBarCustomizingPopup*>(ShownPopup()); popup && customizingManager_ == manager) {
        popup->CloseControl();
    }
}

// Returns null when the links give no new link; nothing has been adopted then.
TuxBarItemLink* TuxBarCustomizingPopups::AddInternalItem(TuxBarItemLinks* links, const classes::TClassInfo& itemClass,
                                                        const std::string& caption, classes::TNotifyEvent onClick,
                                                        int tag, bool beginGroup)
{
    TuxBarItemLink* link = links->AddItem(itemClass, customizingManager_);
    if (!link) {
        return nullptr;
    }
    TuxBarItem* item = link->Item();
    // Adopted before the rest is set, so that if a later step fails the item is already with the
    // controller, which frees it with the other internal items.
    Design().AdoptInternalItem(item);
    item->SetCaption(caption);
    item->OnClick = onClick;
    item->SetTag(tag);
    link->SetBeginGroup(beginGroup);
    return link;
}

TCustomuxBarControl* TuxBarCustomizingPopups::ShownPopup() const
{
    // The cast holds because SetShownPopup alone fills popup_, and it takes nothing but a bar
    // control.
    return static_cast<TCustomuxBarControl*>(popup_.Get());
}

void TuxBarCustomizingPopups::SetShownPopup(TCustomuxBarControl* popup) { popup_.Reset(popup); }

TuxBarButton* TuxBarCustomizingPopups::AddCheckedInternalItem(TuxBarItemLinks* links, const std::string& caption,
                                                             classes::TNotifyEvent onClick, int tag, bool down)
{
    TuxBarItemLink* link = AddInternalItem(links, TuxBarButton::StaticClass(), caption, onClick, tag, false);
    auto* button = static_cast<TuxBarButton*>(link->Item());
    button->SetButtonStyle(bsChecked);
    button->SetDown(down);
    return button;
}

void TuxBarCustomizingPopups::AddCustomizeCommand(TuxBarItemLinks* links, bool beginGroup)
{
    AddCustomizeCommand(links, beginGroup, TuxBarButton::StaticClass());
}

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
    // Decided once, as the entry is made, over the whole list of managers: this manager's entry is
    // disabled even when it is another one that customises.
    link->Item()->SetEnabled(!AnyManagerCustomizing());
}

void TuxBarCustomizingPopups::CustomizeClick(classes::TObject*)
{
    // Read at the click, not when the entry was made, so it is the manager set last, or none.
    if (customizingManager_) {
        customizingManager_->SetCustomizing(true);
    }
}

TuxBarCustomizingPopups* uxBarCustomizingPopups() { return popups.get(); }

namespace detail {

void InstallDesignServices()
{
    // Registered first and unregistered last, so the quick popup's classes are known for as long
    // as the popups object exists.
    RegisterQuickCustomizingClasses();
    popups = std::make_unique<TuxBarCustomizingPopups>();
    for (TuxBarControlEditor* editor : ControlEditors()) {
        popups->DesignRegistry().RegisterControlEditor(editor);
    }
    for (const DesignHelperPair& pair : DesignHelperPairs()) {
        popups->DesignRegistry().RegisterDesignHelper(pair.barControl, pair.helper);
    }
    // Handed out only now, with the registry filled, so the first caller already finds the editors
    // and helpers.
    Design().SetCustomizingPopups(popups.get());
    uxBarSetToolbarServices(popups.get());
}

void RemoveDesignServices()
{
    // Services that someone else has set in the meantime stay in place.
    if (uxBarToolbarServices() == popups.get()) {
        uxBarSetToolbarServices(nullptr);
    }
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        design->SetCustomizingPopups(nullptr);
    }
    // The destructor runs here and still reaches for the design controller. The pointer is emptied
    // before that, so uxBarCustomizingPopups() already gives null while it runs.
    popups.reset();
    UnregisterQuickCustomizingClasses();
}

}  // namespace detail

}  // namespace bars

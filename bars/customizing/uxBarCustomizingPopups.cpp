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
#include "bars/model/uxBarButtonItems.h"
#include "bars/model/uxBarComponents.h"
#include "bars/model/uxBarHooks.h"
#include "bars/model/uxBarItemLinks.h"
#include "bars/model/uxBarManager.h"
#include "bars/model/uxBarMenuServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBars.h"

#include "controls/clClasses.h"
#include "controls/clControls.h"
#include "platform/win/Input.h"

#include <memory>
#include <vector>

namespace bars {
namespace {

std::unique_ptr<TuxBarCustomizingPopups> popups;

// The selection and the internal items the popups work on; made before the bars library starts.
TuxBarDesignController& Design() { return *uxBarDesignControllerInstance(); }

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
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        design->ClearInternalItems();
    }
}

TuxBarItemLink* TuxBarCustomizingPopups::CustomizingLink() const
{
    return static_cast<TuxBarItemLink*>(customizingLink_.Get());
}

bool TuxBarCustomizingPopups::IsCustomizationPopupOpen() const { return popup_.Get() || quickPopup_.Control(); }

void TuxBarCustomizingPopups::SetPopupTopmost(bool value)
{
    TCustomuxBarControl* popup = ShownPopup();
    auto* barControl = static_cast<TCustomuxBarControl*>(customizingBarControl_.Get());
    // Only windows of their own take part in the stacking of windows: a docked bar moves with its form.
    const auto ownWindow = [](TCustomuxBarControl* control) {
        return control && control->HandleAllocated() && !controls::clHasChildStyle(control->Handle());
    };
    if (value) {
        if (!ownWindow(popup)) {
            return;
        }
        uxBarSetWindowZOrder(popup->Handle(), win::HWND_TOPMOST, false, 0);
        TuxBarItemLink* link = CustomizingLink();
        if (!link || !link->Control()) {
            return;
        }
        win::HWND above = popup->Handle();
        for (TCustomuxBarControl* bar = barControl; bar; bar = bar->ParentBarControl()) {
            if (ownWindow(bar)) {
                uxBarSetWindowZOrder(bar->Handle(), above, false, 0);
                above = bar->Handle();
            }
        }
        return;
    }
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

void TuxBarCustomizingPopups::LinkPopupClosed(classes::TObject*) { SetPopupTopmost(false); }

void TuxBarCustomizingPopups::CustomizingEnded(TuxBarManager* manager)
{
    // A link's popup acts on customising: it closes when customising ends, its link gone or not.
    if (auto* popup = dynamic_cast<TuxBarCustomizingPopup*>(ShownPopup()); popup && customizingManager_ == manager) {
        popup->CloseControl();
    }
}

TuxBarItemLink* TuxBarCustomizingPopups::AddInternalItem(TuxBarItemLinks* links, const classes::TClassInfo& itemClass,
                                                        const std::string& caption, classes::TNotifyEvent onClick,
                                                        int tag, bool beginGroup)
{
    TuxBarItemLink* link = links->AddItem(itemClass, customizingManager_);
    if (!link) {
        return nullptr;
    }
    TuxBarItem* item = link->Item();
    Design().AdoptInternalItem(item);
    item->SetCaption(caption);
    item->OnClick = onClick;
    item->SetTag(tag);
    link->SetBeginGroup(beginGroup);
    return link;
}

TCustomuxBarControl* TuxBarCustomizingPopups::ShownPopup() const
{
    return static_cast<TCustomuxBarControl*>(popup_.Get());
}

TuxBarCustomizingPopups* uxBarCustomizingPopups() { return popups.get(); }

namespace detail {

void InstallDesignServices()
{
    RegisterQuickCustomizingClasses();
    popups = std::make_unique<TuxBarCustomizingPopups>();
    for (TuxBarControlEditor* editor : ControlEditors()) {
        popups->DesignRegistry().RegisterControlEditor(editor);
    }
    for (const DesignHelperPair& pair : DesignHelperPairs()) {
        popups->DesignRegistry().RegisterDesignHelper(pair.barControl, pair.helper);
    }
    Design().SetCustomizingPopups(popups.get());
    uxBarSetToolbarServices(popups.get());
}

void RemoveDesignServices()
{
    if (uxBarToolbarServices() == popups.get()) {
        uxBarSetToolbarServices(nullptr);
    }
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        design->SetCustomizingPopups(nullptr);
    }
    popups.reset();
    UnregisterQuickCustomizingClasses();
}

}  // namespace detail

}  // namespace bars

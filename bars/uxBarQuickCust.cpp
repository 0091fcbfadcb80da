// The quick popup at a toolbar's mark: the toolbar's links that did not fit and, when the bar allows quick
// customising, "&Add or Remove Buttons" with every link of the toolbar checked while it shows (a click
// shows or hides it and leaves the menu open), "&Reset Toolbar" and "&Customize...".

#include "bars/uxBarQuickCust.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/model/uxBarControllers.h"
#include "bars/model/uxBarButtonItems.h"
#include "bars/model/uxBarItemLinks.h"
#include "bars/model/uxBarManager.h"
#include "bars/model/uxBarSubItems.h"
#include "bars/model/uxBars.h"
#include "bars/uxBarCustForm.h"

namespace bars {

const classes::TClassInfo& TuxBarQuickControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarQuickControl", &TuxBarControl::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarQuickControl>{c}; });
    return info;
}

// The constructor takes only an owner, so the toolbar's bar is handed over in a second step. If
// that step throws, the half-built control is deleted here, because no caller holds a pointer to
// it yet.
TuxBarQuickControl* TuxBarQuickControl::Create(TuxBarControl* toolbar)
{
    auto* control = new TuxBarQuickControl(toolbar->GetBarManager());
    try {
        control->TakeInternalBar(toolbar, toolbar->Bar());
    } catch (...) {
        delete control;
        throw;
    }
    return control;
}

// The links are measured undocked with a width of 0, which gives the bare content size. The
// painter's borders are then added on both axes, so the result is the size of the whole popup.
void TuxBarQuickControl::GetMinimumSize(win::SIZE& size)
{
    CalcSizeForWidth(dsNone, 0, size);
    win::RECT borders{};
    GetPainter()->CalcBarNonClientBorders(Bar(), dsNone, borders, false);
    size.cx += borders.left + borders.right;
    size.cy += borders.top + borders.bottom;
}

TuxBarControl* TuxBarDesignController::ShowQuickCustomization(TuxBarControl* toolbar, const win::RECT& markScreenRect)
{
    TuxBar* bar = toolbar ? toolbar->Bar() : nullptr;
    if (!bar) {
        return nullptr;
    }
    // The items of an earlier popup go first. The manager and the toolbar must be set before the
    // links are filled, since FillQuickCustomizingLinks and the click handlers read them from
    // these fields rather than from parameters.
    ClearInternalItems();
    customizingManager_ = toolbar->GetBarManager();
    quickToolbar_.Reset(toolbar);
    TuxBarQuickControl* popup = TuxBarQuickControl::Create(toolbar);
    try {
        popup->SetPainter(toolbar->GetPainter());
        TuxBarItemLinks* links = popup->ItemLinks();
        toolbar->FillHiddenLinks(links);
        if (toolbar->AllowsQuickCustomizing()) {
            // The last argument is true only when hidden links were put in before this entry.
            TuxBarItemLink* entry = AddInternalItem(links, TuxBarSubItem::StaticClass(),
                                                    detail::CustomizingText(64444), {}, 0, links->Count() > 0);
            FillQuickCustomizingLinks(static_cast<TuxBarSubItem*>(entry->Item())->ItemLinks());
        }
        popup->Popup(markScreenRect);
    } catch (...) {
        delete popup;
        throw;
    }
    return popup;
}

void TuxBarDesignController::FillQuickCustomizingLinks(TuxBarItemLinks* links)
{
    auto* toolbar = static_cast<TuxBarControl*>(quickToolbar_.Get());
    TuxBar* bar = toolbar ? toolbar->Bar() : nullptr;
    if (!bar) {
        return;
    }
    TuxBarItemLinks* own = toolbar->ItemLinks();
    for (int i = 0; own && i < own->Count(); ++i) {
        TuxBarItemLink* link = own->At(i);
        // Tag holds the link's place: it stays while the popup shows.
        TuxBarButton* button =
            AddCheckedInternalItem(links, link->EffectiveCaption(),
                                   classes::TNotifyEvent::Of<&TuxBarDesignController::QuickEntryClick>(this), i,
                                   link->Visible());
        // A click must not close the submenu, so that several links can be switched one after
        // another.
        button->SetCloseSubMenuOnClick(false);
        if (TuxBarItem* item = link->Item()) {
            button->SetImageIndex(item->ImageIndex());
        }
    }
    // Reset is offered only if both the manager and this bar allow it. The flag passed to the
    // customize command is the reverse, so it is true exactly when no reset entry stands before
    // it.
    const bool resettable = customizingManager_->CanResetBars() && bar->IsResettable();
    if (resettable) {
        AddInternalItem(links, TuxBarButton::StaticClass(), detail::CustomizingText(64446),
                        classes::TNotifyEvent::Of<&TuxBarDesignController::QuickResetClick>(this), 0, true);
    }
    AddCustomizeCommand(links, !resettable);
}

// Uses the Tag given in FillQuickCustomizingLinks as an index into the toolbar's links. The
// toolbar may be gone and the index is checked against the present count, so a stale entry does
// nothing. The button's state is read back from the link after the switch, so it shows what the
// link holds.
void TuxBarDesignController::QuickEntryClick(classes::TObject* sender)
{
    auto* button = dynamic_cast<TuxBarButton*>(sender);
    auto* toolbar = static_cast<TuxBarControl*>(quickToolbar_.Get());
    TuxBarItemLinks* links = toolbar ? toolbar->ItemLinks() : nullptr;
    if (!button || !links || button->Tag() < 0 || button->Tag() >= links->Count()) {
        return;
    }
    TuxBarItemLink* link = links->At(button->Tag());
    link->SetVisible(!link->Visible());
    button->SetDown(link->Visible());
}

// The toolbar is looked up at the time of the click; without it or its bar nothing happens.
void TuxBarDesignController::QuickResetClick(classes::TObject*)
{
    auto* toolbar = static_cast<TuxBarControl*>(quickToolbar_.Get());
    if (TuxBar* bar = toolbar ? toolbar->Bar() : nullptr) {
        bar->ResetWithConfirmation();
    }
}

}  // namespace bars

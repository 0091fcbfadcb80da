/*
 * Answers the bar model's requests by passing them on to the real bar controls, item controls,
 * docks, painters and hint window, whose full classes are included here. Requests about one object
 * go to a method of that object, while those about the active menus, the hint window or a link go
 * to free functions of the bar control units. The provider has no fields, so whatever state a call
 * changes lives in the controls. Objects leave here as raw pointers, and the two Free overloads
 * and ReleaseBarControl take them back. The single instance is handed out by
 * uxBarControlServiceProvider at the end.
 */
#include "bars/uxBarControlServiceProvider.h"

#include "bars/uxBarControl.h"
#include "bars/uxBarDockControl.h"
#include "bars/uxBarHintWindow.h"
#include "bars/uxBarItemControl.h"
#include "bars/uxBarPainter.h"
#include "bars/uxBarSubMenuControl.h"
#include "bars/uxBarToolbarControl.h"

namespace bars {
namespace {

class TuxBarControlServiceProvider final : public IuxBarControlServices {
public:
    void UpdateHint(TCustomuxBarControl* control, bool activate, const std::string& text,
                    classes::TObject* owner) override
    {
        control->UpdateHint(activate, text, owner);
    }
    TuxBarCustomHintViewInfo* CreateHintViewInfo(TCustomuxBarControl* control, const std::string& text,
                                                 const std::string& shortCutText, TuxBarScreenTip* screenTip) override
    {
        // The control returns an owning smart pointer; release gives that ownership up, so the
        // view info leaks unless the caller deletes it.
        return control->CreateHintViewInfo(text, shortCutText, screenTip).release();
    }
    win::POINT CalcHintPosition(TCustomuxBarControl* control, win::POINT cursorPos, win::SIZE hintSize) override
    {
        return control->CalcHintPosition(cursorPos, hintSize);
    }
    TuxBarControlKinds RebuildKindOf(TCustomuxBarControl* control) override
    {
        // The sub-menu test comes first, so a control that passes both casts counts as kind 2. The
        // kind is a bit position: a sub-menu yields 1u << 2 = 4, another TuxBarControl 1u << 0 =
        // 1, and anything else 1u << 1 = 2. A null pointer fails both casts and also yields 2.
        const int kind = dynamic_cast<TuxBarSubMenuControl*>(control) ? 2 : dynamic_cast<TuxBarControl*>(control) ? 0 : 1;
        return TuxBarControlKinds(1u << kind);
    }
    TCustomuxBarControl* ActiveBarControl() override { return uxBarActiveBarControl(); }
    bool IsActive(TCustomuxBarControl* control) override { return control->Active(); }
    bool IsCustomizing(TCustomuxBarControl* control) override { return control->IsCustomizing(); }
    IuxBarAccessibilityHelper* AccessibilityHelper(TCustomuxBarControl* control) override
    {
        return control->IAccessibilityHelper();
    }
    IuxBarAccessibilityHelper* AccessibilityHelper(TuxBarItemControl* itemControl) override
    {
        return itemControl->IAccessibilityHelper();
    }
    void InvalidateAll(TCustomuxBarControl* control) override { control->InvalidateAll(); }

    TCustomuxBarControl* TopParentBar(TCustomuxBarControl* control) override { return uxBarTopParentBar(control); }
    void MouseLeft(TCustomuxBarControl* control) override { control->MouseLeaveHandling(); }
    void Close(TCustomuxBarControl* control) override { control->CloseControl(); }
    TCustomuxBarControl* AsBarControl(gui::TWinControl* control) override
    {
        // The cast looks at the object's run-time class, so a window of another class and a null
        // pointer both give null.
        return dynamic_cast<TCustomuxBarControl*>(control);
    }
    IuxBarHintWindow* HintWindow() override { return uxBarHintWindow(); }
    void CreateHintWindow() override { uxBarCreateHintWindow(); }
    void FreeHintWindow() override { uxBarFreeHintWindow(); }
    TCustomuxBarControl* KeyboardTarget() override { return uxBarKeyboardTarget(); }
    bool DropsMouseWheel(TCustomuxBarControl* active) override { return uxBarDropsMouseWheel(active); }
    bool MouseInActiveChain(const win::MOUSEHOOKSTRUCT& mouse) override { return uxBarMouseInActiveChain(mouse); }
    bool CloseMenusOutside(win::HWND wnd) override { return uxBarCloseMenusOutside(wnd); }
    void RunAcceleratedLink(TuxBarItemLink* link, bool unique) override { uxBarRunAcceleratedLink(link, unique); }

    TCustomuxBarControl* ParentBarControl(TuxBarItemControl* itemControl) override
    {
        return itemControl->ParentBarControl();
    }
    IuxBarAccessibilityHelper* AccessibilityHelperOf(classes::TObject* object) override
    {
        // The static type says nothing about which family the object belongs to, so each is tried
        // in turn. A null object fails both casts and ends at the null return.
        if (auto* barControl = dynamic_cast<TCustomuxBarControl*>(object)) {
            return barControl->IAccessibilityHelper();
        }
        if (auto* itemControl = dynamic_cast<TuxBarItemControl*>(object)) {
            return itemControl->IAccessibilityHelper();
        }
        return nullptr;
    }
    bool IsActive(TuxBarItemControl* itemControl) override { return itemControl->Active(); }
    bool IsSelected(TuxBarItemControl* itemControl) override { return itemControl->IsSelected(); }
    void ItemChanged(TuxBarItemControl* itemControl, TuxBarItemControlChange change) override
    {
        // View, Caption, Width and PaintStyle go straight to their handler; the other four first
        // drop cached sizes, so the handler cannot work from sizes measured for the old state. The
        // flag is true for Glyph and LargeGlyph, false for Enabled and HotGlyph. There is no
        // default branch: a new enumerator does nothing until it gets a case here.
        switch (change) {
        case TuxBarItemControlChange::View: itemControl->ViewChanged(); break;
        case TuxBarItemControlChange::Caption: itemControl->CaptionChanged(); break;
        case TuxBarItemControlChange::Enabled:
            itemControl->DropCachedSizes(false);
            itemControl->EnabledChanged();
            break;
        case TuxBarItemControlChange::Glyph:
            itemControl->DropCachedSizes(true);
            itemControl->GlyphChanged();
            break;
        case TuxBarItemControlChange::HotGlyph:
            itemControl->DropCachedSizes(false);
            itemControl->HotGlyphChanged();
            break;
        case TuxBarItemControlChange::LargeGlyph:
            itemControl->DropCachedSizes(true);
            itemControl->LargeGlyphChanged();
            break;
        case TuxBarItemControlChange::Width: itemControl->WidthChanged(); break;
        case TuxBarItemControlChange::PaintStyle: itemControl->PaintStyleChanged(); break;
        }
    }
    void RefreshItemControl(TuxBarItemControl* itemControl) override
    {
        TCustomuxBarControl* bar = itemControl->ParentBarControl();
        // Only the two conditions together hold the repaint back: a selected control in an
        // inactive bar is still invalidated, and so is an unselected one in an active bar. An item
        // control without a parent bar is left alone.
        if (bar && !(bar->Active() && bar->GetSelectedControl() == itemControl)) {
            bar->InvalidateItemControl(itemControl);
        }
    }
    gui::TWinControl* Window(TCustomuxBarControl* control) override { return control; }
    bool IsDestroying(TCustomuxBarControl* control) override { return control->IsDestroying(); }
    TCustomuxBarControl* ParentBarControl(TCustomuxBarControl* control) override { return control->ParentBarControl(); }
    TuxBarItemLinks* ItemLinks(TCustomuxBarControl* control) override { return control->ItemLinks(); }
    void ShowLinks(TCustomuxBarControl* control, TuxBarItemLinks* links) override { control->SetItemLinks(links); }
    void ReleaseBarControl(TCustomuxBarControl* control) override
    {
        // A control that hides its own bar (its close button) goes once its message is handled; its item
        // controls go now, since another control may show the links meanwhile.
        if (control->IsDestroying()) {
            // Destruction is already under way, so Free must not be called a second time;
            // detaching the links is all that is left to do.
            control->SetItemLinks(nullptr);
        } else {
            // The item controls go first, while the control still has its links, then the links
            // are detached, and Free comes last because both earlier steps need the control.
            // Callers must drop their pointer after this call.
            control->DestroyItemControls();
            control->SetItemLinks(nullptr);
            control->Free();
        }
    }
    void ForgetLink(TCustomuxBarControl* control, const TuxBarItemLink* link) override { control->ForgetLink(link); }
    TuxBarItemControl* SelectedControl(TCustomuxBarControl* control) override { return control->GetSelectedControl(); }
    void SetSelectedControl(TCustomuxBarControl* control, TuxBarItemControl* itemControl) override
    {
        control->SetSelectedControl(itemControl);
    }
    void ClearSelection(TCustomuxBarControl* control) override { control->ClearSelection(); }
    void InvalidateItemControl(TCustomuxBarControl* control, TuxBarItemControl* itemControl) override
    {
        control->InvalidateItemControl(itemControl);
    }
    bool RotatesText(TCustomuxBarControl* control) override { return control->RotatesText(); }

    // The bar control parameter is unnamed because it is not used: the new item control is made
    // from the class and the link alone.
    TuxBarItemControl* CreateItemControl(const classes::TClassInfo& controlClass, TCustomuxBarControl*,
                                         TuxBarItemLink* link) override
    {
        return uxBarCreateItemControl(controlClass, link);
    }
    // The delete has to happen where TuxBarItemControl is a complete type, which is why
    // TuxBarControlDeleter comes here instead of deleting by itself. Null is harmless.
    void Free(TuxBarItemControl* itemControl) override { delete itemControl; }
    void Recalculate(TuxBarItemControl* itemControl) override { itemControl->Recalculate(); }
    bool CanSelect(TuxBarItemControl* itemControl) override { return itemControl->CanSelect(); }
    TuxBarManager* BarManager(TCustomuxBarControl* control) override { return control->GetBarManager(); }
    std::vector<TuxBarItemLink*> DesignedLinks(TCustomuxBarControl* control) override { return control->DesignedLinks(); }
    // Nothing here remembers the new control; whoever asked for it must see that it is given up
    // later, as ReleaseBarControl does.
    TCustomuxBarControl* CreateSubMenuControl(TuxBarManager* manager) override { return new TuxBarSubMenuControl(manager); }
    void RebuildExpandingControls(const TuxBarItem* item) override { uxBarRebuildExpandingControls(item); }
    TuxBarItem* Item(TuxBarItemControl* itemControl) override { return itemControl->GetItem(); }
    // The conversion to the base class needs the full definition of TuxBarDockControl, which the
    // model only knows by a forward declaration.
    const classes::TComponent* Component(const TuxBarDockControl* dockControl) override { return dockControl; }
    bool AllowsDocking(TuxDockControl* dockControl, TuxBar* bar) override { return dockControl->GetAllowDocking(bar); }
    void UpdateDock(TuxDockControl* dockControl) override { dockControl->UpdateDock(); }
    TuxBarPainter* CreatePainter(TuxBarPainterClass painterClass,
                                 controls::TclCustomLookAndFeelPainterClass skinPainterClass) override
    {
        // As with the hint view info, ownership passes to the caller as a raw pointer; the painter
        // comes back through the Free overload below, usually by way of TuxBarControlPtr.
        return painterClass->Create(skinPainterClass).release();
    }
    void Free(TuxBarPainter* painter) override { delete painter; }
    TuxBarDockControl* AsBarDockControl(classes::TComponent* component) override
    {
        return dynamic_cast<TuxBarDockControl*>(component);
    }
};

}  // namespace

// The provider is built on the first call, and later calls return the same object, so its address
// may be kept by uxBarSetControlServices. Calling this does not install it.
IuxBarControlServices& uxBarControlServiceProvider()
{
    static TuxBarControlServiceProvider provider;
    return provider;
}

}  // namespace bars

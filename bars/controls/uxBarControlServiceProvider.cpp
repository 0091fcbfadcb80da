/*
 * Connects the service interfaces declared under bars/model to the concrete controls under
 * bars/controls, so that code knowing only the interfaces can work with windows, item controls,
 * painters and docks. A call arrives with the control it concerns, is passed on to that control's
 * own method or to a uxBar function, and the result goes back, sometimes after a checked cast or
 * an ownership hand-over. The provider has no data members, so its answers come from the arguments
 * and from state held elsewhere. Creation and release calls come in through the same interfaces,
 * which leaves lifetimes to the caller. uxBarInstallControlServices registers the single provider
 * object under each interface and has to run before the services are used.
 */
#include "bars/controls/uxBarControlServiceProvider.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarDropDownListBox.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/services/uxBarAccessibilityServices.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/services/uxBarDockServices.h"
#include "bars/model/services/uxBarEditControlServices.h"
#include "bars/model/services/uxBarHintServices.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/keyboard/uxBarNavigation.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/services/uxBarSelectionServices.h"
#include "bars/model/services/uxBarToolbarControlServices.h"

namespace bars {
namespace {

// One object answers every kind: each answer only forwards to the control it is about.
class TuxBarControlServiceProvider final : public IuxBarHintServices,
                                           public IuxBarMenuServices,
                                           public IuxBarSelectionServices,
                                           public IuxBarLinkControlServices,
                                           public IuxBarPaintServices,
                                           public IuxBarToolbarControlServices,
                                           public IuxBarDockServices,
                                           public IuxBarEditControlServices,
                                           public IuxBarAccessibilityServices {
public:
    // IuxBarHintServices
    void UpdateHint(TCustomuxBarControl* control, bool activate, const std::string& text,
                    classes::TObject* owner) override
    {
        control->UpdateHint(activate, text, owner);
    }
    TuxBarCustomHintViewInfo* CreateHintViewInfo(TCustomuxBarControl* control, const std::string& text,
                                                 const std::string& shortCutText, TuxBarScreenTip* screenTip) override
    {
        // The control returns an owning smart pointer, and release() gives that ownership up to a
        // raw pointer because the interface returns one. The caller must therefore see that the
        // view info is deleted; nothing here keeps track of it.
        return control->CreateHintViewInfo(text, shortCutText, screenTip).release();
    }
    win::POINT CalcHintPosition(TCustomuxBarControl* control, win::POINT cursorPos, win::SIZE hintSize) override
    {
        return control->CalcHintPosition(cursorPos, hintSize);
    }
    bool SuppressesHints(TCustomuxBarControl* control) override
    {
        TuxBarNavigationController* navigation = uxBarNavigationControllerInstance();
        // True only when the control's kind has the keyboard-navigated bit, a navigation
        // controller exists, and that controller names this very control as its current one. The
        // null test has to stay ahead of the call on navigation, since the instance function may
        // return null.
        return (control->ControlKind() & bckKeyboardNavigated) && navigation
               && navigation->IsCurrentNavigationControl(control);
    }
    // The hint window itself is held outside the provider, and these three calls only reach it. No
    // pointer is cached here, so a caller should ask again after CreateHintWindow or
    // FreeHintWindow instead of reusing an earlier result.
    IuxBarHintWindow* HintWindow() override { return uxBarHintWindow(); }
    void CreateHintWindow() override { uxBarCreateHintWindow(); }
    void FreeHintWindow() override { uxBarFreeHintWindow(); }

    // IuxBarMenuServices
    TCustomuxBarControl* ActiveBarControl() override { return uxBarActiveBarControl(); }
    bool IsActive(TCustomuxBarControl* control) override { return control->Active(); }
    bool IsCustomizing(TCustomuxBarControl* control) override { return control->IsCustomizing(); }
    TCustomuxBarControl* TopParentBar(TCustomuxBarControl* control) override { return uxBarTopParentBar(control); }
    void MouseLeft(TCustomuxBarControl* control) override { control->MouseLeaveHandling(); }
    void Close(TCustomuxBarControl* control) override { control->CloseControl(); }
    bool CanCloseFor(TCustomuxBarControl* control, TuxBarManager* manager, win::HWND wnd) override
    {
        return control->CanCloseFor(manager, wnd);
    }
    const classes::TClassInfo& SubMenuControlClass() override { return TuxBarSubMenuControl::StaticClass(); }
    bool IsSubMenuControl(TCustomuxBarControl* control) override
    {
        return dynamic_cast<TuxBarSubMenuControl*>(control) != nullptr;
    }
    void ShowPopupMenu(TCustomuxBarControl* menu, const TuxBarMenuPlacement& placement) override
    {
        // uxBarShowPopupMenu takes a TuxBarSubMenuControl, so the base pointer is narrowed first.
        // A null menu or a control of another class makes the whole call do nothing, and the
        // caller gets no sign of it.
        if (auto* subMenu = dynamic_cast<TuxBarSubMenuControl*>(menu)) {
            uxBarShowPopupMenu(subMenu, placement);
        }
    }
    void DropDownButtonMenu(TuxBarPopupMenu* menu, TuxBarItemControl* control, int x, int y, bool byMouse) override
    {
        uxBarDropDownButtonMenu(menu, control, x, y, byMouse);
    }
    TCustomuxBarControl* KeyboardTarget() override { return uxBarKeyboardTarget(); }
    bool DropsMouseWheel(TCustomuxBarControl* active) override { return uxBarDropsMouseWheel(active); }
    bool MouseInActiveChain(const win::MOUSEHOOKSTRUCT& mouse) override { return uxBarMouseInActiveChain(mouse); }
    bool CloseMenusOutside(win::HWND wnd) override { return uxBarCloseMenusOutside(wnd); }
    void RunAcceleratedLink(TuxBarItemLink* link, bool unique) override { uxBarRunAcceleratedLink(link, unique); }
    TCustomuxBarControl* ParentBarControl(TCustomuxBarControl* control) override { return control->ParentBarControl(); }
    // Returned as the base type, yet still a TuxBarSubMenuControl underneath, so IsSubMenuControl
    // answers true for it and ShowPopupMenu accepts it. The provider keeps no reference to the new
    // control.
    TCustomuxBarControl* CreateSubMenuControl(TuxBarManager* manager) override { return new TuxBarSubMenuControl(manager); }

    // IuxBarSelectionServices
    TuxBarItemControl* ItemControlAt(TCustomuxBarControl* control, win::POINT clientPoint) override
    {
        return control->GetItemControlAtPos(clientPoint);
    }
    // Several service interfaces use the same method name for different things, and this class
    // merges them as overloads. The static type of the argument picks the right one: a bar control
    // reaches the overload in the menu services, an item control reaches this one. Changing a
    // parameter type can silently redirect a call.
    bool IsActive(TuxBarItemControl* itemControl) override { return itemControl->Active(); }
    bool IsSelected(TuxBarItemControl* itemControl) override { return itemControl->IsSelected(); }
    TuxBarItemControl* SelectedControl(TCustomuxBarControl* control) override { return control->GetSelectedControl(); }
    void SetSelectedControl(TCustomuxBarControl* control, TuxBarItemControl* itemControl) override
    {
        control->SetSelectedControl(itemControl);
    }
    void ClearSelection(TCustomuxBarControl* control) override { control->ClearSelection(); }
    bool CanSelect(TuxBarItemControl* itemControl) override { return itemControl->CanSelect(); }
    void Click(TuxBarItemControl* itemControl, bool byMouse, win::WORD key) override
    {
        itemControl->ControlClick(byMouse, key);
    }

    // IuxBarLinkControlServices
    TuxBarControlKinds RebuildKindOf(TCustomuxBarControl* control) override
    {
        // The result is a single-bit mask, so that a caller can test it against a set of kinds. A
        // submenu control gives kind 2 and mask 4, a TuxBarControl gives kind 0 and mask 1, and
        // any other control gives kind 1 and mask 2. These numbers must stay in step with the bit
        // order of TuxBarControlKinds.
        const int kind = dynamic_cast<TuxBarSubMenuControl*>(control) ? 2 : dynamic_cast<TuxBarControl*>(control) ? 0 : 1;
        return TuxBarControlKinds(1u << kind);
    }
    void RebuildBar(TCustomuxBarControl* control, bool recreate) override { control->RebuildBar(recreate); }
    void RecreateItemControls(TCustomuxBarControl* control) override { control->RecreateItemControls(); }
    TCustomuxBarControl* AsBarControl(gui::TWinControl* control) override
    {
        // A checked cast: a window that is not a bar control, or a null pointer, gives null, so
        // callers can pass any window and test the result.
        return dynamic_cast<TCustomuxBarControl*>(control);
    }
    TCustomuxBarControl* ParentBarControl(TuxBarItemControl* itemControl) override
    {
        return itemControl->ParentBarControl();
    }
    void ItemChanged(TuxBarItemControl* itemControl, TuxBarItemControlChange change) override
    {
        // Each kind of change maps to one notification on the item control. Where cached sizes are
        // dropped, that comes before the notification, so the handler cannot lay out or paint from
        // sizes measured for the old state. There is no default branch, so a new enum value does
        // nothing until it gets its own case.
        switch (change) {
        case TuxBarItemControlChange::View: itemControl->ViewChanged(); break;
        case TuxBarItemControlChange::Caption: itemControl->CaptionChanged(); break;
        case TuxBarItemControlChange::Enabled:
            // Enabled and HotGlyph pass false to DropCachedSizes, while Glyph and LargeGlyph pass
            // true. The remaining kinds drop nothing here and leave it to the method they call.
            // Keep the flag as it is when copying a case.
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
        case TuxBarItemControlChange::Style: itemControl->UpdateStyle(); break;
        case TuxBarItemControlChange::Visible: itemControl->VisibleChanged(); break;
        }
    }
    // The upcast needs the full definition of the control class, which the includes above supply.
    // Code that only has a forward declaration cannot do this conversion itself, hence a service
    // call for it.
    gui::TWinControl* Window(TCustomuxBarControl* control) override { return control; }
    bool IsDestroying(TCustomuxBarControl* control) override { return control->IsDestroying(); }
    TuxBarItemLinks* ItemLinks(TCustomuxBarControl* control) override { return control->ItemLinks(); }
    void ShowLinks(TCustomuxBarControl* control, TuxBarItemLinks* links) override { control->SetItemLinks(links); }
    void ReleaseBarControl(TCustomuxBarControl* control) override
    {
        // A control that hides its own bar (its close button) goes once its message is handled; its item
        // controls go now, since another control may show the links meanwhile.
        if (control->IsDestroying()) {
            // Destruction is already under way, so the links are only detached. Calling Free again
            // in this branch would release the same control twice.
            control->SetItemLinks(nullptr);
        } else {
            // Order matters: the item controls are destroyed while the links are still attached,
            // then the links are let go, and Free comes last because the control must not be
            // touched by this code afterwards.
            control->DestroyItemControls();
            control->SetItemLinks(nullptr);
            control->Free();
        }
    }
    void ForgetLink(TCustomuxBarControl* control, const TuxBarItemLink* link) override { control->ForgetLink(link); }
    // The bar control argument is left unnamed because it is not used: the item control is made
    // from its class and its link alone.
    TuxBarItemControl* CreateItemControl(const classes::TClassInfo& controlClass, TCustomuxBarControl*,
                                         TuxBarItemLink* link) override
    {
        return uxBarCreateItemControl(controlClass, link);
    }
    const classes::TClassInfo& ButtonControlClass() override { return TuxBarButtonControl::StaticClass(); }
    // Item controls are deleted directly, unlike bar controls, which ReleaseBarControl lets go
    // through their own Free method. A null pointer is harmless, but any other pointer to the item
    // control is dead after the call.
    void Free(TuxBarItemControl* itemControl) override { delete itemControl; }
    void Recalculate(TuxBarItemControl* itemControl) override { itemControl->Recalculate(); }
    TuxBarManager* BarManager(TCustomuxBarControl* control) override { return control->GetBarManager(); }
    std::vector<TuxBarItemLink*> DesignedLinks(TCustomuxBarControl* control) override { return control->DesignedLinks(); }
    void RebuildExpandingControls(const TuxBarItem* item) override { uxBarRebuildExpandingControls(item); }
    TuxBarItem* Item(TuxBarItemControl* itemControl) override { return itemControl->GetItem(); }

    // IuxBarPaintServices
    void InvalidateAll(TCustomuxBarControl* control) override { control->InvalidateAll(); }
    void RepaintBar(TCustomuxBarControl* control) override { control->RepaintBar(); }
    void RepaintWithFrame(TCustomuxBarControl* control) override { control->RepaintWithFrame(); }
    void CaptionButtonsChanged(TCustomuxBarControl* control) override { control->CaptionButtonsChanged(); }
    bool TouchesOwnerBounds(TCustomuxBarControl* control) override { return control->TouchesOwnerBounds(); }
    TuxBarPainter* Painter(TCustomuxBarControl* control) override { return control->GetPainter(); }
    void ApplyAlphaBlend(TCustomuxBarControl* control) override { control->ApplyAlphaBlend(); }
    bool IsVerticalLayout(TCustomuxBarControl* control) override { return control->IsVerticalLayout(); }
    win::RECT ItemScreenRect(TCustomuxBarControl* control, TuxBarItemControl* itemControl) override
    {
        // The control fills the rectangle through an out parameter. It starts zeroed, so that a
        // call which leaves it untouched yields an empty rectangle at 0,0 and not random values.
        win::RECT rect{};
        control->GetItemScreenRect(itemControl, rect);
        return rect;
    }
    gui::TFont* EditFont(TCustomuxBarControl* control) override { return control->GetEditFont(); }
    void RefreshItemControl(TuxBarItemControl* itemControl) override
    {
        TCustomuxBarControl* bar = itemControl->ParentBarControl();
        // Skips the repaint when the bar is active and this item is its selected control; in all
        // other cases the item is invalidated. For example, a selected item on an inactive bar is
        // repainted, and so is an unselected item on an active bar. An item without a parent bar
        // has nothing to repaint on. InvalidateItemControl below applies no such test.
        if (bar && !(bar->Active() && bar->GetSelectedControl() == itemControl)) {
            bar->InvalidateItemControl(itemControl);
        }
    }
    void InvalidateItemControl(TCustomuxBarControl* control, TuxBarItemControl* itemControl) override
    {
        control->InvalidateItemControl(itemControl);
    }
    bool RotatesText(TCustomuxBarControl* control) override { return control->RotatesText(); }
    win::RECT Bounds(TuxBarItemControl* itemControl) override { return itemControl->ViewInfo().GetBounds(); }
    bool ShowsCaption(TuxBarItemControl* itemControl) override
    {
        auto* button = dynamic_cast<TuxBarButtonControl*>(itemControl);
        // Only button controls have an effective paint style to ask for. psStandard merely fills
        // the variable for other items, and the button test in the return makes the answer false
        // for them whatever the style.
        const TuxBarPaintStyle style = button ? button->GetEffectivePaintStyle() : psStandard;
        return button && (style == psCaption || style == psCaptionGlyph);
    }
    TuxBarPainter* CreatePainter(TuxBarPainterClass painterClass,
                                 controls::TclCustomLookAndFeelPainterClass skinPainterClass) override
    {
        // The class reference creates the painter as an owning pointer, and release() hands it to
        // the caller. The Free overload for painters below is the matching way to delete it.
        return painterClass->Create(skinPainterClass).release();
    }
    void Free(TuxBarPainter* painter) override { delete painter; }
    win::RECT BarNonClientBorders(TuxBarPainter* painter, TuxBar* bar, TuxBarDockingStyle style, bool sizeGrip) override
    {
        win::RECT borders{};
        // The painter takes sizeGrip after the out rectangle, while this interface takes it last
        // without one, so check the argument order when editing. The rectangle is zeroed first,
        // since the painter writes into it.
        painter->CalcBarNonClientBorders(bar, style, borders, sizeGrip);
        return borders;
    }
    void EditColors(TuxBarItemControl* control, gui::TColor& text, gui::TColor& back) override
    {
        // Uses the painter of the item control itself, and both colours come back through the
        // reference parameters.
        control->GetPainter()->GetEditColors(control, text, back);
    }
    void DrawComboItemText(TuxBarPainter* painter, TuxBarCustomCombo* combo, controls::TclCanvas* canvas,
                           const win::RECT& rect, int index) override
    {
        painter->DrawComboItemText(combo, canvas, false, rect, index);
    }
    void DrawComboInterior(TuxBarEditControl* control, TuxBarCustomCombo* combo, controls::TclCanvas* canvas,
                           const win::RECT& rect, int itemIndex) override
    {
        auto* comboControl = dynamic_cast<TuxBarComboControl*>(control);
        // While a combo control is being edited, the index its own list reports wins over the one
        // passed in. With itemIndex 2 and an editing combo whose ListItemIndex is 5, item 5 is
        // drawn; if it is not editing, or the control is not a combo, item 2 is drawn.
        const int index = comboControl && comboControl->IsEditing() ? comboControl->ListItemIndex() : itemIndex;
        control->GetPainter()->DrawComboItemText(combo, canvas, false, rect, index);
    }
    void PaintEditItemText(TuxBarEditControl* control, TuxBarItemLink* link, controls::TclCanvas* canvas,
                           const win::RECT& rect) override
    {
        // The painter expects the link before the control, the reverse of this method's order. The
        // two types differ, so a mix-up would normally fail to compile.
        control->GetPainter()->PaintEditItemText(link, control, canvas, rect);
    }

    // IuxBarToolbarControlServices
    void HideWindow(TCustomuxBarControl* control) override { control->HideWindow(); }
    const classes::TClassInfo& BarControlClass(TuxDockControl* dockControl) override
    {
        // With no dock control, the plain TuxBarControl class is used; otherwise the dock decides
        // which class its bars get. The result can be passed straight to CreateToolbarControl.
        return dockControl ? dockControl->GetBarControlClass() : TuxBarControl::StaticClass();
    }
    TCustomuxBarControl* CreateToolbarControl(const classes::TClassInfo& controlClass, TuxBar* bar) override
    {
        // A class without a factory function cannot be instantiated from its class info, so the
        // caller gets null and must be ready for it.
        if (!controlClass.createComponent) {
            return nullptr;
        }
        classes::TComponent* made = controlClass.createComponent(bar->OwningBarManager());
        // The factory returns a general component, which has to prove to be a TuxBarControl. If it
        // does not, it is deleted here, because the caller only sees null and could not release
        // it. Deleting is also harmless if the factory itself returned null.
        auto* control = dynamic_cast<TuxBarControl*>(made);
        if (!control) {
            delete made;
            return nullptr;
        }
        // The bar is attached before the font is copied, so the control already knows its bar if
        // assigning the font triggers any work. Assign copies the font's settings; the control
        // keeps its own font object.
        control->SetBar(bar);
        control->Font()->Assign(bar->Font());
        return control;
    }
    TuxBarControl* AsToolbarControl(TCustomuxBarControl* control) override
    {
        // Going down to the toolbar class is checked and can yield null. The AsBarControl overload
        // below goes the other way and needs no check.
        return dynamic_cast<TuxBarControl*>(control);
    }
    TCustomuxBarControl* AsBarControl(TuxBarControl* control) override { return control; }
    void ShowInPlace(TuxBarControl* control, TuxBar* bar) override { uxBarShowToolbarInPlace(control, bar); }
    void PlaceFloating(TuxBarControl* control, int left, int top) override
    {
        uxBarPlaceFloatingToolbar(control, left, top);
    }
    bool IsStoringPosition(TuxBarControl* control) override { return control->IsStoringPosition(); }
    void StorePosition(TuxBarControl* control) override { control->StorePosition(); }
    bool AllowsHide(TuxBarControl* control) override { return control->AllowsHide(); }
    void UpdateCaption(TuxBarControl* control) override { control->UpdateCaption(); }
    void RefreshFont(TuxBarControl* control) override { control->RefreshFont(); }
    void RefreshLayout(TuxBarControl* control) override { control->RefreshLayout(); }

    // IuxBarDockServices
    TuxBarDockingStyle DockingStyle(TCustomuxBarControl* control) override { return control->DockingStyle(); }
    void SetDockingStyle(TCustomuxBarControl* control, TuxBarDockingStyle style) override
    {
        control->SetDockingStyle(style);
    }
    TuxDockControl* DockControl(TCustomuxBarControl* control) override { return control->DockControl(); }
    void SetDockControl(TCustomuxBarControl* control, TuxDockControl* dockControl) override
    {
        control->SetDockControl(dockControl);
    }
    TuxDockControl* CreateDock(TuxBarDockingStyle style, TuxBarManager* manager) override
    {
        return TuxDockControl::CreateForDockingStyle(nullptr, style, manager);
    }
    void Free(TuxDockControl* dockControl) override { delete dockControl; }
    gui::TWinControl* Window(TuxDockControl* dockControl) override { return dockControl; }
    TuxBarManager* BarManager(TuxDockControl* dockControl) override { return dockControl->BarManager(); }
    TuxBarDockingStyle DockingStyleOf(TuxDockControl* dockControl) override { return dockControl->GetDockingStyle(); }
    bool DestroyingBarWindows(TuxDockControl* dockControl) override { return dockControl->DestroyingBarWindows(); }
    int RowCount(TuxDockControl* dockControl) override { return dockControl->GetRowCount(); }
    TuxDockRow* RowForBar(TuxDockControl* dockControl, int index, bool fill) override
    {
        // An existing row is returned as it is, whatever fill says. The index must not be
        // negative, as it would pass this test and go straight to GetRow.
        if (index < dockControl->GetRowCount()) {
            return dockControl->GetRow(index);
        }
        TuxDockRow* row = dockControl->AppendRow();
        // Without fill, exactly one row is appended, even if index lies further out. With fill,
        // rows are added until index exists: for 2 rows and index 4, the first append gives 3
        // rows, and the loop goes on to 4 and then 5, so the row returned is the last one added.
        // The null test ends the loop if AppendRow yields nothing, and that null is returned.
        while (fill && row && dockControl->GetRowCount() <= index) {
            row = dockControl->AppendRow();
        }
        return row;
    }
    int RowIndex(TuxDockRow* row) override
    {
        TuxDockControl* dock = row->DockControl();
        // A linear search by pointer identity through the row's own dock. A row that has no dock,
        // or is not listed in it, gives -1, so check the result before using it as an index. The
        // row itself must not be null.
        for (int i = 0; dock && i < dock->GetRowCount(); ++i) {
            if (dock->GetRow(i) == row) {
                return i;
            }
        }
        return -1;
    }
    void AddToRow(TuxDockRow* row, TuxBar* bar) override { row->AddBar(bar); }
    void RemoveFromRow(TuxDockRow* row, TuxBar* bar) override { row->RemoveBar(bar, true); }
    void RemoveEmptyRows(TuxDockControl* dockControl) override { dockControl->RemoveEmptyRows(); }
    void InsertBarControl(TuxDockControl* dockControl, TuxBarControl* control, win::POINT screenPoint) override
    {
        dockControl->InsertBarControl(control, screenPoint, true);
    }
    void RemoveBarControl(TuxDockControl* dockControl, TuxBarControl* control, bool update) override
    {
        // The column is looked up from the control as an argument, so FindDockCol finishes before
        // the dock starts removing anything. Looking it up afterwards would ask about a control
        // that is no longer docked.
        dockControl->RemoveBarControl(control, control->FindDockCol(), update);
    }
    void UpdateColor(TuxDockControl* dockControl) override { dockControl->UpdateColor(); }
    void RefreshFrames(TuxDockControl* dockControl) override { dockControl->RefreshFrames(); }
    void SetBarManager(TuxBarDockControl* dockControl, TuxBarManager* manager) override
    {
        dockControl->WriteBarManager(manager);
    }
    classes::TComponent* Component(TuxBarDockControl* dockControl) override { return dockControl; }
    TuxDockControl* AsDock(TuxBarDockControl* dockControl) override { return dockControl; }
    TuxBarDockControl* AsBarDockControl(TuxDockControl* dockControl) override
    {
        // A dock control need not be a TuxBarDockControl, so null is a normal answer here. AsDock
        // above is the opposite direction and cannot fail for a valid pointer.
        return dynamic_cast<TuxBarDockControl*>(dockControl);
    }
    const classes::TClassInfo& BarDockControlClass() override { return TuxBarDockControl::StaticClass(); }
    const classes::TComponent* Component(const TuxBarDockControl* dockControl) override { return dockControl; }
    bool AllowsDocking(TuxDockControl* dockControl, TuxBar* bar) override { return dockControl->GetAllowDocking(bar); }
    void UpdateDock(TuxDockControl* dockControl) override { dockControl->UpdateDock(); }
    bool TakeLayoutAskedUnderLock(TuxDockControl* dockControl) override { return dockControl->TakeLayoutAskedUnderLock(); }
    TuxBarDockControl* AsBarDockControl(classes::TComponent* component) override
    {
        return dynamic_cast<TuxBarDockControl*>(component);
    }

    // IuxBarEditControlServices
    TuxBarDropDownListBox* CreateComboList(TuxBarCustomCombo* combo) override
    {
        // The list is created with a null first argument and the combo it serves. The provider
        // does not remember it, so the caller holds the pointer and passes it to the Free overload
        // below when finished.
        return new TuxBarDropDownListBox(nullptr, combo);
    }
    void Free(TuxBarDropDownListBox* list) override { delete list; }
    gui::TCustomListBox* ListBox(TuxBarDropDownListBox* list) override { return list; }
    void SetWaitingForCapture(TuxBarDropDownListBox* list, bool value) override { list->SetWaitingForCapture(value); }
    bool IsWindowed(TuxBarItemControl* itemControl) override
    {
        // Ask this before WindowText or SetWindowText. Both cast to a reference, and a reference
        // cast cannot return null: it throws std::bad_cast if the item control is not a
        // TuxBarWinControl.
        return dynamic_cast<TuxBarWinControl*>(itemControl) != nullptr;
    }
    std::string WindowText(TuxBarItemControl* itemControl) override
    {
        return dynamic_cast<TuxBarWinControl&>(*itemControl).GetWindowText();
    }
    void SetWindowText(TuxBarItemControl* itemControl, const std::string& text) override
    {
        dynamic_cast<TuxBarWinControl&>(*itemControl).SetWindowText(text);
    }
    bool IsComboControl(TuxBarItemControl* itemControl) override
    {
        // The matching test for ListItemIndex, FollowText and IsDroppedDown, which cast to a
        // TuxBarComboControl reference and throw std::bad_cast for any other item control. None of
        // the three accepts a null pointer.
        return dynamic_cast<TuxBarComboControl*>(itemControl) != nullptr;
    }
    int ListItemIndex(TuxBarItemControl* itemControl) override
    {
        return dynamic_cast<TuxBarComboControl&>(*itemControl).ListItemIndex();
    }
    void FollowText(TuxBarItemControl* itemControl, int index) override
    {
        dynamic_cast<TuxBarComboControl&>(*itemControl).FollowText(index);
    }
    bool IsDroppedDown(TuxBarItemControl* itemControl) override
    {
        return dynamic_cast<TuxBarComboControl&>(*itemControl).DroppedDown();
    }

    // IuxBarAccessibilityServices
    IuxBarAccessibilityHelper* AccessibilityHelper(TCustomuxBarControl* control) override
    {
        return control->IAccessibilityHelper();
    }
    IuxBarAccessibilityHelper* AccessibilityHelper(TuxBarItemControl* itemControl) override
    {
        return itemControl->IAccessibilityHelper();
    }
    IuxBarAccessibilityHelper* AccessibilityHelperOf(classes::TObject* object) override
    {
        // Serves callers that hold only a general object. It is tried as a bar control, then as an
        // item control, and each answers with its own helper. Null or an object of any other class
        // gives null.
        if (auto* barControl = dynamic_cast<TCustomuxBarControl*>(object)) {
            return barControl->IAccessibilityHelper();
        }
        if (auto* itemControl = dynamic_cast<TuxBarItemControl*>(object)) {
            return itemControl->IAccessibilityHelper();
        }
        return nullptr;
    }
};

}  // namespace

// Call this once at start-up, before anything asks for a control service. Calling it again is
// harmless to the provider, since the same object is registered each time.
void uxBarInstallControlServices()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // registered pointers stay valid without anyone owning them.
    static TuxBarControlServiceProvider provider;
    // Each interface is a separate base class, and the pointer is converted to that base in its
    // own call, which may change its address. That is why one registration cannot stand for all.
    // An interface added to the provider's base list also needs a line here, or its services will
    // not be found through the registry.
    uxBarSetControlServices<IuxBarHintServices>(&provider);
    uxBarSetControlServices<IuxBarMenuServices>(&provider);
    uxBarSetControlServices<IuxBarSelectionServices>(&provider);
    uxBarSetControlServices<IuxBarLinkControlServices>(&provider);
    uxBarSetControlServices<IuxBarPaintServices>(&provider);
    uxBarSetControlServices<IuxBarToolbarControlServices>(&provider);
    uxBarSetControlServices<IuxBarDockServices>(&provider);
    uxBarSetControlServices<IuxBarEditControlServices>(&provider);
    uxBarSetControlServices<IuxBarAccessibilityServices>(&provider);
}

}  // namespace bars

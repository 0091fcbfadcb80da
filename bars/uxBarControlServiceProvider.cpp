#include "bars/uxBarControlServiceProvider.h"

#include "bars/uxBarControl.h"
#include "bars/uxBarDockControl.h"
#include "bars/uxBarHintWindow.h"
#include "bars/uxBarItemControl.h"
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
        return control->CreateHintViewInfo(text, shortCutText, screenTip).release();
    }
    win::POINT CalcHintPosition(TCustomuxBarControl* control, win::POINT cursorPos, win::SIZE hintSize) override
    {
        return control->CalcHintPosition(cursorPos, hintSize);
    }
    TuxBarControlKinds RebuildKindOf(TCustomuxBarControl* control) override
    {
        const int kind = dynamic_cast<TuxBarSubMenuControl*>(control) ? 2 : dynamic_cast<TuxBarControl*>(control) ? 0 : 1;
        return TuxBarControlKinds(1u << kind);
    }
    bool IsActive(TCustomuxBarControl* control) override { return control->Active(); }
    void InvalidateAll(TCustomuxBarControl* control) override { control->InvalidateAll(); }

    TCustomuxBarControl* ParentBarControl(TuxBarItemControl* itemControl) override
    {
        return itemControl->ParentBarControl();
    }
    bool IsActive(TuxBarItemControl* itemControl) override { return itemControl->Active(); }
    bool IsSelected(TuxBarItemControl* itemControl) override { return itemControl->IsSelected(); }
    void ItemChanged(TuxBarItemControl* itemControl, TuxBarItemControlChange change) override
    {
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
            control->SetItemLinks(nullptr);
        } else {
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

    TuxBarItemControl* CreateItemControl(const classes::TClassInfo& controlClass, TCustomuxBarControl*,
                                         TuxBarItemLink* link) override
    {
        return uxBarCreateItemControl(controlClass, link);
    }
    void Free(TuxBarItemControl* itemControl) override { delete itemControl; }
    void Recalculate(TuxBarItemControl* itemControl) override { itemControl->Recalculate(); }
    bool CanSelect(TuxBarItemControl* itemControl) override { return itemControl->CanSelect(); }
    TuxBarManager* BarManager(TCustomuxBarControl* control) override { return control->GetBarManager(); }
    std::vector<TuxBarItemLink*> DesignedLinks(TCustomuxBarControl* control) override { return control->DesignedLinks(); }
    TCustomuxBarControl* CreateSubMenuControl(TuxBarManager* manager) override { return new TuxBarSubMenuControl(manager); }
    void RebuildExpandingControls(const TuxBarItem* item) override { uxBarRebuildExpandingControls(item); }
    TuxBarItem* Item(TuxBarItemControl* itemControl) override { return itemControl->GetItem(); }
    const classes::TComponent* Component(const TuxBarDockControl* dockControl) override { return dockControl; }
    TuxBarDockControl* AsBarDockControl(classes::TComponent* component) override
    {
        return dynamic_cast<TuxBarDockControl*>(component);
    }
};

}  // namespace

IuxBarControlServices& uxBarControlServiceProvider()
{
    static TuxBarControlServiceProvider provider;
    return provider;
}

}  // namespace bars

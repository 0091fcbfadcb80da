// The manager's bar side: bars waiting to be shown again, new toolbars, merges around customizing, the
// floating bars a modal window disables, and the stored heights of the edge docks.

#include "bars/model/uxBarFlagHold.h"
#include "bars/model/manager/uxBarManager.h"

#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/services/uxBarDockServices.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/toolbars/uxBarMergeData.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUndoOnFailure.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/WinControl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace bars {

void TuxBarManager::ResolveLoadedBars()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (TuxBarItemLinks* links = GetItemAt(i)->OwnedItemLinks()) {
            links->ResolveLoadedLinks();
        }
    }
    for (int i = 0; i < bars_->Count(); ++i) {
        bars_->GetBarAt(i)->ItemLinks()->ResolveLoadedLinks();
    }
    {
        const FlagHold loading(loadingBars_);
        for (int i = 0; i < bars_->Count(); ++i) {
            bars_->GetBarAt(i)->ApplyLoadedPlacement();
        }
    }
    // A bar stored in a row past the last one filled had the rows up to it made; those no bar took go, or the
    // bar would be written in a row other than the one it shows in.
    for (TuxDockControl* dock : AllDockControls()) {
        uxBarDocking().RemoveEmptyRows(dock);
    }
}

void TuxBarManager::DefineProperties(classes::TFiler& filer)
{
    TComponent::DefineProperties(filer);
    filer.DefineProperty(
        "Bars", [this](classes::TReader& reader) { ReadStoredBars(reader); }, nullptr, false);
    filer.DefineProperty(
        "DockControlHeights", [this](classes::TReader& reader) { ReadDockControlHeights(reader); },
        [this](classes::TWriter& writer) { WriteDockControlHeights(writer); }, true);
}

// Older stored data keeps the bars as one list: element n goes into bar n, made when missing, its stored
// name kept as the bar's old name.
void TuxBarManager::ReadStoredBars(classes::TReader& reader)
{
    if (reader.ReadValue() != classes::TValueType::Collection) {
        throw rtl::EReadError("Invalid property value");
    }
    for (int n = 0; !reader.EndOfList(); ++n) {
        switch (reader.NextValue()) {
        case classes::TValueType::Int8:
        case classes::TValueType::Int16:
        case classes::TValueType::Int32:
        case classes::TValueType::Int64: reader.ReadInteger(); break;
        default: break;
        }
        reader.ReadListBegin();
        TuxBar* bar = n < bars_->Count() ? bars_->GetBarAt(n) : bars_->AddBar();
        {
            const rtl::ScopeExit unlock([bar] { bar->SetNameLocked(false); });
            bar->SetNameLocked(true);
            while (!reader.EndOfList()) {
                reader.ReadProperty(bar);
            }
        }
        reader.ReadListEnd();
    }
    reader.ReadListEnd();
}

void TuxBarManager::ReadDockControlHeights(classes::TReader& reader)
{
    std::vector<int> heights;
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        heights.push_back(int(reader.ReadInteger()));
    }
    reader.ReadListEnd();
    SetDockControlHeights(heights);
}

void TuxBarManager::WriteDockControlHeights(classes::TWriter& writer)
{
    writer.WriteListBegin();
    for (int height : DockControlHeights()) {
        writer.WriteInteger(height);
    }
    writer.WriteListEnd();
}

// The docks' list drops a dock that goes; bars placed in it lose it, and a bar shown there is hidden.
void TuxBarManager::RemoveDockControl(TuxBarDockControl* dockControl)
{
    const auto at = std::ranges::find(dockControls_, dockControl);
    if (!dockControl || at == dockControls_.end()) {
        return;
    }
    const bool going = uxBarDocking().Component(dockControl)->HasState(classes::csDestroying);
    for (int i = 0; bars_ && i < bars_->Count(); ++i) {
        TuxBar* bar = bars_->GetBarAt(i);
        if (bar->DockControl() == dockControl) {
            if (bar->Visible()) {
                bar->SetVisible(false);
            }
            bar->LeaveDockRow();
            bar->SetDockControl(nullptr);
        }
        if (bar->DockedDockControl() == dockControl) {
            bar->SetDockedDockControl(nullptr);
        }
    }
    dockControls_.erase(at);
    for (TuxBarDockingStyle side : {dsLeft, dsTop, dsRight, dsBottom}) {
        if (bars_ && bars_->DefaultDockControl(side) == uxBarDocking().AsDock(dockControl)) {
            bars_->SetDefaultDockControl(side, nullptr);
        }
    }
    if (!going) {
        uxBarDocking().Window(uxBarDocking().AsDock(dockControl))->SetParentColor(true);
    }
}

std::vector<TuxDockControl*> TuxBarManager::AllDockControls() const
{
    std::vector<TuxDockControl*> docks;
    for (TuxBarDockingStyle side : {dsLeft, dsTop, dsRight, dsBottom}) {
        if (TuxDockControl* dock = bars_ ? bars_->DefaultDockControl(side) : nullptr) {
            docks.push_back(dock);
        }
    }
    for (TuxBarDockControl* dock : dockControls_) {
        docks.push_back(uxBarDocking().AsDock(dock));
    }
    return docks;
}

void TuxBarManager::SetDocksRedraw(bool redraw)
{
    for (TuxDockControl* dock : AllDockControls()) {
        gui::TWinControl* window = uxBarDocking().Window(dock);
        if (window->Visible() && window->HandleAllocated()) {
            win::SendMessage(window->Handle(), win::WM_SETREDRAW, redraw, 0);
        }
    }
}

std::vector<TuxDockControl*> TuxBarManager::DeferringDockLayouts(const std::function<void()>& step)
{
    const bool outerDeferring = deferringDockUpdates_;
    const FlagHold deferring(deferringDockUpdates_);
    // A step that failed leaves no layout waiting for it.
    const UndoOnFailure forget([this] { deferredDocks_.clear(); });
    step();
    return outerDeferring ? std::vector<TuxDockControl*>() : std::exchange(deferredDocks_, {});
}

void TuxBarManager::LayingDocksOutOnce(const std::function<void()>& step)
{
    for (TuxDockControl* dock : DeferringDockLayouts(step)) {
        uxBarDocking().UpdateDock(dock);
    }
}

void TuxBarManager::UpdateBarsAfterLock(bool updateDeferred)
{
    // Only what changed under the lock is laid out and repainted: the bars that tried to rebuild or paint
    // (a toolbar notes that as its deferred update), and the docks that asked for a layout or hold such a
    // bar. Every Open and Save of the program locks the bars to change a few menu items, and laying out
    // every dock after each cost more than the command.
    std::vector<TCustomuxBarControl*> rebuilt;
    std::unordered_set<TCustomuxBarControl*> changed;
    for (int i = 0; i < bars_->Count(); ++i) {
        TuxBar* bar = bars_->GetBarAt(i);
        bar->RepositionBarControl(true);
        TCustomuxBarControl* control = bar->Control();
        if (!control) {
            continue;
        }
        if (bar->DockingStyle() == dsNone || (updateDeferred && bar->DeferredUpdate())) {
            uxBarLinkControls().RecreateItemControls(control);
            rebuilt.push_back(control);
        } else if (bar->DeferredUpdate()) {
            changed.insert(control);
        }
    }
    // Each docked toolbar rebuilt would lay its whole dock out again, and the dock was laid out once more
    // below: a dock is laid out once, after the last of its toolbars.
    std::vector<TuxDockControl*> rebuiltIn = DeferringDockLayouts([&] {
        for (TCustomuxBarControl* control : rebuilt) {
            uxBarLinkControls().RebuildBar(control, false);
        }
    });
    const std::unordered_set<TCustomuxBarControl*> rebuiltSet(rebuilt.begin(), rebuilt.end());
    std::unordered_set<TuxDockControl*> laidOut;
    // The bars repainted below: those not rebuilt already that changed or whose dock is laid out.
    const auto repainted = [&](TCustomuxBarControl* control) {
        return control && !rebuiltSet.contains(control)
               && (changed.contains(control) || laidOut.contains(uxBarDocking().DockControl(control)));
    };
    // A dock whose bars are repainted is laid out after them: their rebuilds ask for its layout again, and
    // laid out before them as well it took two layouts.
    std::vector<TuxDockControl*> laidOutAfterRepaint;
    for (TuxDockControl* dock : AllDockControls()) {
        const int rows = uxBarDocking().RowCount(dock);
        uxBarDocking().RemoveEmptyRows(dock);
        const bool asked = uxBarDocking().TakeLayoutAskedUnderLock(dock) || uxBarDocking().RowCount(dock) != rows;
        const bool holdsRebuilt = std::erase(rebuiltIn, dock) > 0;
        gui::TWinControl* window = uxBarDocking().Window(dock);
        if (!window->Visible() || !window->HandleAllocated()) {
            if (holdsRebuilt) {
                uxBarDocking().UpdateDock(dock);
            }
            continue;
        }
        const bool holdsChanged = std::ranges::any_of(changed, [&](TCustomuxBarControl* control) {
            return uxBarDocking().DockControl(control) == dock;
        });
        if (asked || holdsChanged) {
            laidOut.insert(dock);
            bool repaintsBars = false;
            for (int i = 0; i < bars_->Count() && !repaintsBars; ++i) {
                TCustomuxBarControl* control = bars_->GetBarAt(i)->Control();
                repaintsBars = repainted(control) && uxBarDocking().DockControl(control) == dock;
            }
            if (repaintsBars) {
                laidOutAfterRepaint.push_back(dock);
                continue;
            }
            uxBarDocking().UpdateDock(dock);
        } else if (holdsRebuilt) {
            uxBarDocking().UpdateDock(dock);
        } else {
            // What the dock was asked to paint under the lock was dropped.
            window->Invalidate();
        }
        win::SendMessage(window->Handle(), win::WM_NCPAINT, 1, 0);
    }
    // A rebuilt toolbar's dock that is in none of the manager's lists is laid out as its rebuild asked.
    for (TuxDockControl* dock : rebuiltIn) {
        uxBarDocking().UpdateDock(dock);
    }
    // Each toolbar's repaint would lay its whole dock row out again: with thousands of toolbars in a row that
    // took the square of their number. The docks asked meanwhile are laid out once, after the last.
    const std::vector<TuxDockControl*> deferred = DeferringDockLayouts([&] {
        for (int i = 0; i < bars_->Count(); ++i) {
            if (TCustomuxBarControl* control = bars_->GetBarAt(i)->Control(); repainted(control)) {
                uxBarPainting().RepaintBar(control);
            }
        }
    });
    for (TuxDockControl* dock : AllDockControls()) {
        const bool afterRepaint = std::ranges::find(laidOutAfterRepaint, dock) != laidOutAfterRepaint.end();
        if (afterRepaint || std::ranges::find(deferred, dock) != deferred.end()) {
            uxBarDocking().UpdateDock(dock);
        }
        if (gui::TWinControl* window = uxBarDocking().Window(dock); afterRepaint && window->HandleAllocated()) {
            win::SendMessage(window->Handle(), win::WM_NCPAINT, 1, 0);
        }
    }
}

void TuxBarManager::DeferDockUpdate(TuxDockControl* dock)
{
    if (std::ranges::find(deferredDocks_, dock) == deferredDocks_.end()) {
        deferredDocks_.push_back(dock);
    }
}

void TuxBarManager::ClearDeferredUpdates()
{
    for (int i = 0; bars_ && i < bars_->Count(); ++i) {
        bars_->GetBarAt(i)->SetDeferredUpdate(false);
    }
}

void TuxBarManager::UpdateDockColors()
{
    for (TuxDockControl* dock : AllDockControls()) {
        uxBarDocking().UpdateColor(dock);
    }
}

void TuxBarManager::SetAutoDockColor(bool value)
{
    if (autoDockColor_ != value) {
        autoDockColor_ = value;
        UpdateDockColors();
    }
}

void TuxBarManager::SetSunkenBorder(bool value)
{
    if (sunkenBorder_ != value) {
        sunkenBorder_ = value;
        for (TuxDockControl* dock : AllDockControls()) {
            uxBarDocking().RefreshFrames(dock);
        }
    }
}

void TuxBarManager::SetAutoAlignBars(bool value)
{
    if (autoAlignBars_ != value) {
        autoAlignBars_ = value;
        for (TuxDockControl* dock : AllDockControls()) {
            uxBarDocking().UpdateDock(dock);
        }
    }
}

void TuxBarManager::SetAutoHideEmptyBars(bool value)
{
    autoHideEmptyBars_ = value;
    for (int i = 0; !value && i < bars_->Count(); ++i) {
        bars_->GetBarAt(i)->SetHiddenBecauseEmpty(false);
    }
}

std::vector<bool> TuxBarManager::EmptyBars() const
{
    std::vector<bool> empty;
    for (int i = 0; autoHideEmptyBars_ && i < bars_->Count(); ++i) {
        empty.push_back(bars_->GetBarAt(i)->ItemLinks()->UsableLinkCount() == 0);
    }
    return empty;
}

// A bar whose links all went is hidden and marked; a marked bar whose links came back shows again.
void TuxBarManager::HideOrShowEmptyBars(const std::vector<bool>& emptyBefore, TuxBarItemVisible value)
{
    for (int i = 0; autoHideEmptyBars_ && i < bars_->Count() && i < int(emptyBefore.size()); ++i) {
        TuxBar* bar = bars_->GetBarAt(i);
        const bool empty = bar->ItemLinks()->UsableLinkCount() == 0;
        if (value == ivNever && empty && !emptyBefore[std::size_t(i)] && bar->Visible()) {
            bar->SetVisible(false);
            bar->SetHiddenBecauseEmpty(true);
        } else if (value == ivAlways && !empty && bar->HiddenBecauseEmpty()) {
            bar->SetVisible(true);
            bar->SetHiddenBecauseEmpty(false);
        }
    }
}

void TuxBarManager::BeginBarRestoring()
{
    if (!restoringBars_) {
        restoringBars_ = std::make_unique<std::vector<TuxBar*>>();
    }
}

void TuxBarManager::AddRestoringBar(TuxBar* bar)
{
    if (restoringBars_ && bar && RestoringBarIndex(bar) < 0) {
        restoringBars_->push_back(bar);
    }
}

void TuxBarManager::RemoveRestoringBar(TuxBar* bar)
{
    if (restoringBars_) {
        std::erase(*restoringBars_, bar);
    }
}

int TuxBarManager::RestoringBarIndex(const TuxBar* bar) const
{
    if (!restoringBars_) {
        return -1;
    }
    const auto at = std::ranges::find(*restoringBars_, bar);
    return at == restoringBars_->end() ? -1 : int(at - restoringBars_->begin());
}

void TuxBarManager::ShowRestoringBars(TuxDockControl* dockControl)
{
    if (!restoringBars_) {
        return;
    }
    for (int i = int(restoringBars_->size()) - 1; i >= 0; --i) {
        if (i >= int(restoringBars_->size())) {
            continue;
        }
        TuxBar* bar = (*restoringBars_)[std::size_t(i)];
        TuxDockControl* dock = bar->EffectiveDockControl();
        const bool show = dockControl ? dock == dockControl && bar->DockingStyle() != dsNone
                                      : !dock || uxBarDocking().Window(dock)->HandleAllocated();
        if (show) {
            bar->SetVisible(false);
            bar->SetVisible(true);
        }
    }
}

void TuxBarManager::EndBarRestoring() { restoringBars_.reset(); }

void TuxBarManager::BarDockingStyleChanged(TuxBar* bar)
{
    if (!IsRestoringBars() && !IsLoadingBars() && OnBarDockingStyleChange) {
        OnBarDockingStyleChange(this, bar);
    }
    bar->NotifyChanged(true);
}

bool TuxBarManager::FloatingBarsShowable() const
{
    auto* owner = dynamic_cast<gui::TWinControl*>(Owner());
    if (!owner || !owner->Visible()) {
        return false;
    }
    gui::TCustomForm* top = TopLevelForm();
    if (top && top->HandleAllocated() && win::IsIconic(top->Handle())) {
        return false;
    }
    return !hideFloatingBarsWhenInactive_ || customizing_ || mainFormActive_;
}

void TuxBarManager::ResetToolbar(TuxBar* bar) { bar->ResetWithConfirmation(); }

TuxBar* TuxBarManager::AddToolbar(bool isMainMenu, bool askName)
{
    std::string caption = UniqueBarCaption("Custom ");
    const IuxBarCustomizingWindow* customization = uxBarCustomizingWindow();
    if (askName && customization && !customization->AskToolbarName(this, nullptr, caption)) {
        return nullptr;
    }
    TuxBar* bar = nullptr;
    {
        const UpdateBracket update(
            [this] {
                LockUpdate();
                bars_->BeginUpdate();
            },
            [this] {
                bars_->EndUpdate();
                UnlockUpdate();
            });
        bar = bars_->AddBar();
        bar->SetCaption(caption);
        if (auto* owner = dynamic_cast<gui::TControl*>(Owner())) {
            const win::RECT work = uxBarWorkAreaAt(win::POINT{owner->Left(), owner->Top()});
            const int left = owner->Left() - 50;
            bar->SetFloatLeft(left < work.left ? owner->Left() + owner->Width() + 10 : left);
            bar->SetFloatTop(owner->Top() < work.top ? work.top + 10 : owner->Top());
        }
        bar->SetDockingStyle(dsTop);
        if (isMainMenu) {
            bar->SetRow(0);
            bar->SetIsMainMenu(true);
            bar->SetVisible(true);
        } else {
            TuxDockControl* dock = bar->EffectiveDockControl();
            bar->SetRow(dock ? uxBarDocking().RowCount(dock) : 0);
            bar->SetOneOnRow(true);
            bar->SetVisible(true);
            bar->SetOneOnRow(false);
        }
    }
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        design->SelectSelectableItem(bar, 2);
    }
    return bar;
}

void TuxBarManager::RenameToolbar(TuxBar* bar)
{
    const IuxBarCustomizingWindow* customization = uxBarCustomizingWindow();
    std::string name = bar ? bar->Caption() : std::string();
    if (bar && customization && customization->AskToolbarName(this, bar, name)) {
        bar->SetCaption(name);
    }
}

void TuxBarManager::SuspendMerges()
{
    // Bars an MDI child's menu merge handed to one of ours show again as they were before that merge.
    std::vector<TuxBar*> menuMerged;
    for (int i = 0; i < bars_->Count(); ++i) {
        TuxBar* bar = bars_->GetBarAt(i);
        for (TuxBar* merged : bar->MergeData().MergedBars()) {
            if (merged->MergeData().menuMergedWith == bar) {
                menuMerged.push_back(merged);
            }
        }
    }
    for (int i = bars_->Count() - 1; i >= 0; --i) {
        TuxBar* bar = bars_->GetBarAt(i);
        bar->SaveMerges();
        bar->MergeData().mergedIntoOther = bar->MergedInto() != nullptr;
        bar->UnmergeBarsOfManager(nullptr, true);
    }
    for (TuxBar* bar : menuMerged) {
        bar->MergeData().menuMergedWith = nullptr;
        bar->SetVisible(bar->MergeData().visibleBeforeMenuMerge);
    }
}

void TuxBarManager::ResumeMerges()
{
    for (int i = 0; i < bars_->Count(); ++i) {
        if (!bars_->GetBarAt(i)->MergeData().mergedIntoOther) {
            bars_->GetBarAt(i)->RestoreSavedMerges();
        }
    }
    for (int i = 0; i < bars_->Count(); ++i) {
        TuxBar* bar = bars_->GetBarAt(i);
        if (bar->MergeData().mergedIntoOther) {
            bar->RestoreSavedMerges();
            bar->MergeData().mergedIntoOther = false;
        }
    }
}

void TuxBarManager::DisableFloatingBars()
{
    for (int i = 0; i < bars_->Count(); ++i) {
        TCustomuxBarControl* bar = bars_->GetBarAt(i)->Control();
        gui::TWinControl* control = bar ? uxBarLinkControls().Window(bar) : nullptr;
        if (control && bars_->GetBarAt(i)->DockingStyle() == dsNone && control->HandleAllocated()
            && win::IsWindowEnabled(control->Handle())) {
            disabledFloatingBars_.push_back(control->Handle());
            win::EnableWindow(control->Handle(), false);
        }
    }
}

void TuxBarManager::EnableFloatingBars()
{
    for (win::HWND wnd : disabledFloatingBars_) {
        if (win::IsWindow(wnd)) {
            win::EnableWindow(wnd, true);
        }
    }
    disabledFloatingBars_.clear();
}

std::vector<int> TuxBarManager::DockControlHeights() const
{
    const TuxBarDockingStyle sides[] = {dsLeft, dsRight, dsTop, dsBottom};
    std::vector<int> heights;
    for (std::size_t i = 0; i < 4; ++i) {
        TuxDockControl* dock = bars_->DefaultDockControl(sides[i]);
        const bool across = sides[i] == dsLeft || sides[i] == dsRight;
        gui::TWinControl* window = dock ? uxBarDocking().Window(dock) : nullptr;
        heights.push_back(!window ? dockHeights_[i] : across ? window->Width() : window->Height());
    }
    return heights;
}

void TuxBarManager::SetDockControlHeights(const std::vector<int>& heights)
{
    if (heights.size() != 4) {
        throw rtl::Exception("DockControlHeights holds four sizes");
    }
    const TuxBarDockingStyle sides[] = {dsLeft, dsRight, dsTop, dsBottom};
    for (std::size_t i = 0; i < 4; ++i) {
        dockHeights_[i] = heights[i];
        if (TuxDockControl* dock = bars_->DefaultDockControl(sides[i])) {
            if (sides[i] == dsLeft || sides[i] == dsRight) {
                uxBarDocking().Window(dock)->SetWidth(heights[i]);
            } else {
                uxBarDocking().Window(dock)->SetHeight(heights[i]);
            }
        }
    }
}

}  // namespace bars

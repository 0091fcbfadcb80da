#pragma once
// Test doubles of the docks for bar tests: a dock placed on a form whose rows hold the bars and whose bar
// controls are recording toolbars, made by class as the bars make them.

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/classes/Reflection.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace barstest {

// A toolbar that notes what the bar asks of it.
class RecordingBarControl : public bars::TuxBarControl {
public:
    explicit RecordingBarControl(classes::TComponent* owner) : TuxBarControl(owner) {}
    ~RecordingBarControl() override
    {
        if (log) {
            log->push_back("destroyed");
        }
    }

    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("RecordingBarControl", &TuxBarControl::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<RecordingBarControl>{c}; });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TBitmap* GetBackgroundBitmap() override { return nullptr; }
    int SeparatorSize() override { return 6; }
    bool IsMainMenu() override { return bar_ && bar_->IsMainMenu(); }
    bool IsStatusBar() override { return false; }
    void SetMarkState(std::uint8_t) override {}
    void UpdateFont() override {}
    void InvalidateItemControl(bars::TuxBarItemControl*) override {}
    void FillBackground(win::HDC, const win::RECT&, bool, gui::TColor, win::HBRUSH) override {}
    void HideWindow() override { SetVisible(false); }
    bool IsPopupKind() override { return false; }
    bool ShowsCloseButton() override { return false; }
    bars::TuxBar* Bar() override { return bar_; }
    void SetBar(bars::TuxBar* bar) override { bar_ = bar; }
    bool AllowsHide() override { return true; }
    void BeginDockingLock() override { ++dockingLock; }
    void EndDockingLock() override { --dockingLock; }
    void ChangeDockingStyle(bars::TuxBarDockingStyle style, bars::TuxDockControl* dockControl) override
    {
        SetDockingStyle(style);
        SetDockControl(dockControl);
    }
    win::SIZE CalcSizeForDockingStyle(bars::TuxBarDockingStyle) override
    {
        return {bar_->FloatClientWidth() + 6, bar_->FloatClientHeight() + 20};
    }
    // A docked control keeps its place in its dock as the bar's offsets.
    void StorePosition() override
    {
        if (log) {
            log->push_back("StorePosition");
        }
        if (bar_ && DockingStyle() == bars::dsNone) {
            bar_->SetFloatLeft(Left());
            bar_->SetFloatTop(Top());
        }
    }
    bool IsStoringPosition() const override { return false; }
    bars::TuxDockCol* FindDockCol() override { return nullptr; }
    void RefreshFont() override
    {
        if (log) {
            log->push_back("RefreshFont");
        }
    }
    void UpdateCaption() override {}
    void RefreshLayout() override {}
    void CreateItemControls() override
    {
        if (log) {
            log->push_back("CreateItemControls");
        }
        TuxBarControl::CreateItemControls();
    }

    int dockingLock = 0;
    // Where the control notes the calls that matter in order, when a test gives one.
    std::vector<std::string>* log = nullptr;

private:
    bars::TuxBar* bar_ = nullptr;
};

// A dock on the form whose bar controls record and whose insertions, removals and layouts are noted
// instead of done; its rows are a dock's own.
class TestDock : public bars::TuxBarDockControl {
public:
    TestDock(classes::TComponent* owner, bars::TuxBarManager* manager, bars::TuxBarDockingStyle side)
        : TuxBarDockControl(owner), manager_(manager)
    {
        static constexpr bars::TuxBarDockAlign aligns[] = {bars::dalTop, bars::dalLeft, bars::dalTop, bars::dalRight,
                                                           bars::dalBottom};
        SetAlign(aligns[side]);
        if (manager) {
            WriteBarManager(manager);
        }
    }

    bars::TuxBarPainter* GetPainter() override { return manager_->DefaultPainter(); }
    void PaintBackground(win::HDC, const win::RECT&, gui::TColor, win::HBRUSH, const win::RECT&) override {}
    bool HasBackgroundBitmap() override { return false; }
    bool UseBufferedBackground() override { return false; }
    bool GetAllowDocking(bars::TuxBar*) override { return true; }
    const classes::TClassInfo& GetBarControlClass() const override { return RecordingBarControl::StaticClass(); }
    void InsertBarControl(bars::TuxBarControl* barControl, win::POINT screenPoint, bool) override
    {
        inserted.push_back({barControl, screenPoint});
        if (bars::TuxBar* bar = barControl->Bar(); bar && !bar->DockRow()) {
            const int row = std::min(bar->Row(), GetRowCount());
            bar->MoveToRow(row < GetRowCount() ? GetRow(row) : AppendRow());
        }
    }
    void RemoveBarControl(bars::TuxBarControl* barControl, bars::TuxDockCol*, bool) override { removed.push_back(barControl); }
    void UpdateDock() override { ++updates; }
    void UpdateColor() override {}
    void RefreshFrames() override {}

protected:
    // Nor does it size itself: an empty one keeps the size it was given.
    int EmptySize() override { return IsVertical() ? ClientWidth() : ClientHeight(); }

public:

    struct Insertion {
        bars::TuxBarControl* control;
        win::POINT point;
    };
    std::vector<Insertion> inserted;
    std::vector<bars::TuxBarControl*> removed;
    int updates = 0;

private:
    bars::TuxBarManager* manager_;
};

}  // namespace barstest

/*
 * Stands in for a link's control in tests of bars, with its size, colours, hint and flags as plain
 * values the test chooses, so layout and painting can be predicted. Notifications from the bar go
 * into one ordered list of names, which shows which calls came and in what order. Painting goes on
 * into real code: the hook runs, the draw parameters are filled from the current state, and the
 * parent bar's painter draws from them. The parent bar and the link are bare pointers, and the
 * destructor reaches the manager through the bar, so the bar must still exist then.
 */
#pragma once
// An item control of a fixed size that records every call a bar control makes on it and draws itself
// as a button through its bar's painter.

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"

#include <functional>
#include <string>
#include <vector>

namespace barstest {

// The display-list entry of a test item control: it keeps what the bar sets and answers it back.
class TestViewInfo : public bars::TuxBarItemControlViewInfo {
public:
    using TuxBarItemControlViewInfo::TuxBarItemControlViewInfo;

    int GetAlign() override { return 0; }
    bars::TuxBarItemViewLevels GetAllowedViewLevels() override { return AllowedLevels; }
    win::RECT GetBounds() override { return Bounds; }
    std::intptr_t GetFirstReserved() override { return first_; }
    std::uint8_t GetPositionInRow() override { return 0; }
    bars::TuxBarButtonGroupPosition GetPositionInButtonGroup() override { return bars::bgpNone; }
    bars::TuxBarButtonGroupPosition GetResolvedGroupPosition() override { return group_; }
    int GetSecondReserved() override { return second_; }
    bars::TuxBarItemViewLevel GetViewLevel() override { return level_; }
    bars::TuxBarItemViewLevel GetGroupLevel() override { return level_; }
    // The width comes from the bounds last set, whatever view level is asked about: bounds from 10
    // to 34 give 24.
    int GetCachedWidth(bars::TuxBarItemViewLevel) override { return Bounds.right - Bounds.left; }
    std::uint8_t GetRowBreak() override { return 0; }
    bool OccupiesAllColumns(bool, classes::IInterface*& intf) override
    {
        // The caller's reference is cleared so that it holds no stale pointer next to the false
        // answer.
        intf = nullptr;
        return false;
    }
    void SetBounds(const win::RECT& bounds) override { Bounds = bounds; }
    void SetFirstReserved(std::intptr_t value) override { first_ = value; }
    void SetResolvedGroupPosition(bars::TuxBarButtonGroupPosition value) override { group_ = value; }
    void SetSecondReserved(int value) override { second_ = value; }
    void SetViewLevel(bars::TuxBarItemViewLevel value) override { level_ = value; }

private:
    std::intptr_t first_ = 0;
    int second_ = 0;
    bars::TuxBarButtonGroupPosition group_ = bars::bgpNone;
    bars::TuxBarItemViewLevel level_ = bars::ivlDefault;
};

// Calls that tell the control something are noted in the list, save for SetSelectedByMouse and
// SetPressedByMouse, which just change state. Calls that ask something leave no entry there.
class TestItemControl : public bars::TuxBarButtonControl {
public:
    // Members are initialized in the order they are declared, so the parents, sizes and state
    // flags are already set when the draw parameters and the view info receive the pointer to this
    // control. Keep those two declared last.
    TestItemControl(bars::TCustomuxBarControl* bar, bars::TuxBarItemLink* link, int width, int height)
        : TuxBarButtonControl(link), bar_(bar), link_(link), width_(width), height_(height), drawParams_(this), viewInfo_(this)
    {
    }
    ~TestItemControl() override
    {
        bars::TuxBarManager* manager = GetBarManager();
        // A manager that still had this control selected would be left with a dangling pointer. A
        // selection of another control is not touched.
        if (manager && manager->SelectedItemControl() == this) {
            manager->SetSelectedItemControl(nullptr);
        }
        controls::clInvalidateObjectLinks(this);
    }

    // Every call, in order, by name.
    std::vector<std::string> calls;
    int CountOf(const std::string& name) const
    {
        int count = 0;
        for (const std::string& call : calls) {
            // The comparison adds 1 or 0. Names must match in full, so "DropCachedSizes" does not
            // count the entries "DropCachedSizes(glyphs)".
            count += call == name;
        }
        return count;
    }

    // Settings a test gives the control.
    bool enabled = true;
    bool nonRecent = false;
    bool startsNonRecentRun = false;
    win::HBRUSH styleBrush = nullptr;
    gui::TColor styleTextColor = gui::clDefault;
    gui::TColor styleColor = gui::clDefault;
    int itemTextSize = 0;
    std::string hint;
    bool dragInCustomizing = true;

    bars::TCustomuxBarControl* ParentBarControl() const override { return bar_; }
    bars::TuxBarItemLink* ItemLink() const override { return link_; }
    bars::TuxBarItem* GetItem() const override { return link_ ? link_->Item() : nullptr; }
    bars::TuxBarManager* GetBarManager() const override { return bar_ ? bar_->GetBarManager() : nullptr; }
    bars::TuxBarItemControlDrawParams& DrawParams() const override { return drawParams_; }
    bars::TuxBarItemControlViewInfo& ViewInfo() const override { return viewInfo_; }

    // The test's flag and the item must both be enabled; without a link or an item the flag
    // decides alone.
    bool IsEnabled() override { return enabled && (!GetItem() || GetItem()->Enabled()); }
    // A disabled control can be selected, but not by the mouse: with enabled false, the bar's
    // selected control answers true while selectedByMouse_ is false and false once it is set.
    bool IsSelected() override { return bar_ && bar_->GetSelectedControl() == this && (enabled || !selectedByMouse_); }
    bool IsInteractive() override { return true; }
    bool IsDroppedDown() override { return false; }
    bool HasWindow() override { return false; }
    bool OwnsWindow(win::HWND) override { return false; }
    bool Active() const override { return active_; }
    void SetSelectedByMouse(bool value) override { selectedByMouse_ = value; }
    bool SelectedByMouse() const { return selectedByMouse_; }
    std::string GetHint() override { return hint; }
    bool NonRecentItem() const override { return nonRecent; }
    bool StartsNonRecentRun() const override { return startsNonRecentRun; }
    bool HasStyleBrush() const override { return styleBrush != nullptr; }
    win::HBRUSH StyleBrush() const override { return styleBrush; }
    gui::TColor StyleTextColor() const override { return styleTextColor; }
    gui::TColor StyleColor() const override { return styleColor; }
    int GetItemTextSize() override { return itemTextSize; }
    void PushNonRecent() override
    {
        calls.push_back("PushNonRecent");
        // The base still does its own work, so noting the call does not change what the bar sees.
        TuxBarItemControl::PushNonRecent();
    }
    void PopNonRecent() override
    {
        calls.push_back("PopNonRecent");
        TuxBarItemControl::PopNonRecent();
    }

    int GetWidth() override { return width_; }
    int GetHeight() override
    {
        // Height queries are counted apart from the list of calls, so a test can tell whether a
        // height was asked for again.
        ++heightQueries;
        return height_;
    }
    int heightQueries = 0;
    void Paint(controls::TclCanvas* canvas, const win::RECT& rect, bars::ItemPaintKind paintKind) override
    {
        calls.push_back("Paint");
        // The hook runs before the draw parameters are filled, so a change it makes to the enabled
        // or selected state shows in this same paint. It must leave the control and its bar alive,
        // because both are used below.
        if (onPaint) {
            onPaint();
        }
        drawParams_.TargetCanvas = canvas;
        drawParams_.PaintKind = paintKind;
        drawParams_.ShowEnabled = enabled;
        drawParams_.ShowSelected = IsSelected();
        drawParams_.ShowPressed = pressed_;
        bar_->GetPainter()->DrawButtonControl(drawParams_, rect);
    }
    void BarWindowDestroying() override { calls.push_back("BarWindowDestroying"); }
    void DropCachedSizes(bool glyphs) override { calls.push_back(glyphs ? "DropCachedSizes(glyphs)" : "DropCachedSizes"); }
    void CaptionChanged() override { calls.push_back("CaptionChanged"); }
    void EnabledChanged() override { calls.push_back("EnabledChanged"); }
    void GlyphChanged() override { calls.push_back("GlyphChanged"); }
    void HotGlyphChanged() override { calls.push_back("HotGlyphChanged"); }
    void LargeGlyphChanged() override { calls.push_back("LargeGlyphChanged"); }
    void PaintStyleChanged() override { calls.push_back("PaintStyleChanged"); }
    void WidthChanged() override { calls.push_back("WidthChanged"); }
    void ViewChanged() override { calls.push_back("ViewChanged"); }

    bool CanSelectByMouse() override { return true; }
    void Activate(bool) override
    {
        calls.push_back("Activate");
        active_ = true;
    }
    void Deactivate(bool) override
    {
        calls.push_back("Deactivate");
        active_ = false;
    }
    void Press(bool, win::WORD) override { calls.push_back("Press"); }
    void Click(bool) override
    {
        // Noted before the handler runs, since the list goes away with the control if the handler
        // frees it.
        calls.push_back("Click");
        // The handler may free this control, and with it the handler itself.
        if (const std::function<void()> handler = onClick) {
            handler();
        }
    }
    void ControlClick(bool, win::WORD) override { calls.push_back("ControlClick"); }
    bool WantsKey(win::WORD) override { return false; }
    void KeyDown(win::WORD&, gui::TShiftState) override { calls.push_back("KeyDown"); }
    bool ExpandsOnDblClick() override { return false; }
    bool HandlesDblClickExpand() override { return false; }
    void DblClick() override { calls.push_back("DblClick"); }
    void MouseDown(gui::TMouseButton, gui::TShiftState, int, int) override { calls.push_back("MouseDown"); }
    void MouseEnter(int, int) override { calls.push_back("MouseEnter"); }
    void MouseLeave() override { calls.push_back("MouseLeave"); }
    void MouseMove(int, int) override { calls.push_back("MouseMove"); }
    void MouseUp(gui::TMouseButton, gui::TShiftState, int, int) override { calls.push_back("MouseUp"); }

    bool CanDragInCustomizing() override { return dragInCustomizing; }
    bool IgnoredInCustomizingHitTest() override { return false; }
    bool AllowsBarCloseFor(bars::TuxBarManager*) override { return true; }

    // The new state shows at the next Paint, which copies it into ShowPressed; nothing is
    // repainted from here.
    void SetPressedByMouse(bool value) override { pressed_ = value; }

    // Run when the control is clicked (may free the bar) and when it paints.
    std::function<void()> onClick;
    std::function<void()> onPaint;

private:
    bars::TCustomuxBarControl* bar_;
    bars::TuxBarItemLink* link_;
    int width_;
    int height_;
    bool active_ = false;
    bool selectedByMouse_ = false;
    bool pressed_ = false;
    // Mutable, as is the view info, because the const accessors hand out references through which
    // the caller may write.
    mutable bars::TuxBarButtonLikeControlDrawParams drawParams_;
    mutable TestViewInfo viewInfo_;
};

}  // namespace barstest

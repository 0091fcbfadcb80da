#pragma once
// The sub-item whose links open inside the menu that holds it: its entry there is a header that expands
// its links below it and collapses them again; on toolbars it opens a menu like any container item.

#include "bars/controls/uxBarSubItemControls.h"
#include "bars/model/items/uxBarSubItems.h"

#include "platform/rtl/Method.h"

namespace bars {

class TuxBarInPlaceSubItem;
using TuxBarInPlaceSubItemEvent = rtl::Method<void(TuxBarInPlaceSubItem* sender, TuxBarItemLink* link)>;

class TuxBarInPlaceSubItem : public TuxBarContainerItem {
public:
    using TuxBarContainerItem::TuxBarContainerItem;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Every menu showing the item is rebuilt with the links in or out; the events run for each link.
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool value);
    // While the menus rebuild for a change of Expanded.
    bool ExpandingNow() const { return expandingNow_; }
    // The entry after the expanded links begins a group while they show.
    bool KeepBeginGroupWhileExpanded() const { return keepBeginGroupWhileExpanded_; }
    void SetKeepBeginGroupWhileExpanded(bool value) { keepBeginGroupWhileExpanded_ = value; }

    void UpdateBeginGroup(TuxBarItemLink* link, bool value);
    virtual void DoAfterExpand(TuxBarItemLink* link);
    virtual void DoBeforeCollapse(TuxBarItemLink* link);

    bool IsAvailable() const override { return true; }
    bool IsCompatibleWith(const TuxBarItem* item) const override;
    // The header stays in the menu; its links follow it only while expanded.
    bool HidesOwnLinkWhenExpanded() const override { return false; }
    bool FirstLinkBeginsGroup() const override { return false; }
    void FillLinks(TuxBarItemLinks* links, int index, TuxBarItemLink* link, bool fireGetData) override;
    // Clears only links inserted under the state before a change.
    void ClearLinks(TuxBarItemLinks* links, int index) override;

    TuxBarInPlaceSubItemEvent OnAfterExpand;
    TuxBarInPlaceSubItemEvent OnBeforeCollapse;

private:
    bool expanded_ = false;
    bool expandingNow_ = false;
    bool keepBeginGroupWhileExpanded_ = false;
};

class TuxBarInPlaceSubItemControl : public TuxBarContainerItemControl {
public:
    using TuxBarContainerItemControl::TuxBarContainerItemControl;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarInPlaceSubItem* InPlaceItem() const { return dynamic_cast<TuxBarInPlaceSubItem*>(GetItem()); }

    // In a menu a press, Enter, a double click, Right and Left toggle the item; the header keeps the
    // selection across the menu's rebuild.
    void Press(bool byMouse, win::WORD key) override;
    bool WantsKey(win::WORD key) override;
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void DblClick() override;
    bool ExpandsOnDblClick() override;
    bool ShowsLinksInPlace() override { return InMenu(); }
    bool CanOpenSubMenu() override { return !InMenu(); }
    TclAccessibilityHelperClass GetAccessibilityHelperClass() override;

    void CalcDrawParams(bool full) override;
    void Draw(const win::RECT& rect, ItemPaintKind paintKind) override;
    int CalcHeight() override;
    int CalcWidth() override;

protected:
    std::unique_ptr<TuxBarItemControlDrawParams> CreateDrawParams() override;

private:
    bool InMenu() const;
};

}  // namespace bars

/*
 * Gives bar control tests a bar model whose item sizes, rectangles and flags the test sets itself.
 * A link collection owns its links, each link owns the control it creates, and the toolbar points
 * back at the collection without owning it. Building the toolbar registers it with the collection,
 * and that has to happen before links can create controls, since a control is made for the
 * collection's current bar. A rebuild then lays the controls out, stores their rectangles in the
 * links, and rebuilds the display list from those rectangles.
 */
#pragma once
// Test doubles of the bar model for bar control tests: a link collection of items with fixed control
// sizes, its links (each makes a TestItemControl), a toolbar that lays its links out in one row or column
// and fills its background through its painter, and a manager's bar collection.

#include "tests/bars/support/TestItemControl.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/win/Input.h"
#include "platform/win/Paint.h"

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace barstest {

class TestItemLinks;

// A link with a fixed item, size and position that owns its control. The base class gets a null
// collection, so Collection() is overridden to answer the test collection, and the item is only
// pointed at, never freed here.
class TestItemLink : public bars::TuxBarItemLink {
public:
    TestItemLink(TestItemLinks* links, int index, bars::TuxBarItem* item, int width, int height, bool beginGroup)
        : TuxBarItemLink(nullptr), links_(links), index_(index), item_(item), width_(width), height_(height),
          beginGroup_(beginGroup)
    {
    }
    // Frees the controls in the destructor body, while the link's other members still exist.
    // Called from here, FreeItemControl resolves to this class's version.
    ~TestItemLink() override { FreeItemControl(); }

    bars::TuxBarItem* Item() const override { return item_; }
    bars::TuxBarItemLinks* Collection() const override;
    // At most one of the two controls exists, because CreateItemControl does nothing once
    // Control() answers one. Callers that need the test control's own members use TestControl(),
    // which is null when controlClass is set.
    bars::TuxBarItemControl* Control() const override
    {
        return realControl_ ? realControl_.get() : static_cast<bars::TuxBarItemControl*>(control_.get());
    }
    TestItemControl* TestControl() const { return control_.get(); }
    bars::TuxBarUserDefines UserDefine() const override { return 0; }
    void CreateItemControl() override;
    void FreeItemControl() override
    {
        control_.reset();
        realControl_.reset();
    }
    // Freeing comes first because CreateItemControl returns at once while a control exists. A
    // pointer to the old control is dangling after this call.
    void RecreateItemControl() override
    {
        FreeItemControl();
        CreateItemControl();
    }
    // Keeps no record of use and ignores its argument; a test learns of the call only through
    // onMark, which may be empty.
    void MarkRecentlyUsed(bool) override
    {
        if (onMark) {
            onMark();
        }
    }
    void MarkLeastRecentlyUsed() override {}
    win::RECT ItemRect() const override { return rect_; }
    // As the links of the library do: a control whose rectangle changes splits its parts anew.
    void SetItemRect(const win::RECT& rect) override
    {
        // An unchanged rectangle stops here, so laying out the same bar twice does not recalculate
        // its controls a second time.
        if (win::EqualRect(&rect_, &rect)) {
            return;
        }
        // The new rectangle is stored before Recalculate runs, so a control that asks its link for
        // ItemRect() meanwhile gets the new one.
        rect_ = rect;
        if (bars::TuxBarItemControl* control = Control()) {
            control->Recalculate();
        }
    }
    // The first link never begins a group, whatever it was created with, as no link stands before
    // it to be separated from.
    bool ReadBeginGroup() const override { return beginGroup_ && ShownIndex() > 0; }
    int ShownIndex() const override { return index_; }
    bool IsSelectedInDesigner() const override { return false; }

    // A link whose item has no registered control class gets no control.
    bool withoutControl = false;
    // Set: the link shows a control of this registered item control class instead of a test control.
    const classes::TClassInfo* controlClass = nullptr;
    // Runs when the link is marked recently used.
    std::function<void()> onMark;

private:
    TestItemLinks* links_;
    int index_;
    bars::TuxBarItem* item_;
    int width_;
    int height_;
    bool beginGroup_;
    win::RECT rect_{};
    // Holds the control made with the fixed width and height; realControl_ holds one made from
    // controlClass instead.
    std::unique_ptr<TestItemControl> control_;
    std::unique_ptr<bars::TuxBarItemControl> realControl_;
};

// Owns the links and answers every query about them from one vector. Showable and shown links are
// the same as all links here, so an index means the same link in each of those lists.
class TestItemLinks : public bars::TuxBarItemLinks {
public:
    explicit TestItemLinks(bars::TuxBarManager* manager) : TuxBarItemLinks(manager, nullptr), manager_(manager) {}

    // The new link's index is the count before it is added, so the first gets 0. Links are held by
    // pointer, so the returned one stays valid as the vector grows. The item must outlive its use
    // by the link, which does not own it.
    TestItemLink* Add(bars::TuxBarItem* item, int width, int height, bool beginGroup = false)
    {
        links_.push_back(std::make_unique<TestItemLink>(this, Count(), item, width, height, beginGroup));
        return links_.back().get();
    }
    // An index out of range throws here, whereas At() answers null for it.
    TestItemLink* Link(int index) const { return links_.at(std::size_t(index)).get(); }
    // Null for a link that shows a control of a registered class or has no control yet;
    // Link(index)->Control() covers both kinds.
    TestItemControl* Control(int index) const { return Link(index)->TestControl(); }

    int Count() const override { return int(links_.size()); }
    bars::TuxBarItemLink* At(int index) const override
    {
        return index >= 0 && index < Count() ? links_[std::size_t(index)].get() : nullptr;
    }
    bars::TuxBarManager* OwningBarManager() const override { return manager_; }
    bars::TCustomuxBarControl* BarControl() const override { return barControl_; }
    void RebuildShownLists() override {}
    bool ExecuteShortCut(gui::TShortCut) override { return false; }
    int ShowableLinkCount() const override { return Count(); }
    bars::TuxBarItemLink* GetShowableLink(int index) const override { return At(index); }
    int ShownLinkCount() const override { return Count(); }
    bars::TuxBarItemLink* GetShownLink(int index) const override { return At(index); }
    void SetBarControl(bars::TCustomuxBarControl* control) override { barControl_ = control; }
    // Goes through SetItemRect, so a control whose link had a rectangle recalculates its parts,
    // while links that are already empty are left alone.
    void ClearLinkRects() override
    {
        for (auto& link : links_) {
            link->SetItemRect({});
        }
    }
    bool HasItemControl(const bars::TuxBarItemControl* control) const override
    {
        // The null check matters: without it a null argument would match the first link that has
        // no control.
        for (const auto& link : links_) {
            if (control && link->Control() == control) {
                return true;
            }
        }
        return false;
    }
    bars::TuxBarMenuItemSize EffectiveItemSize() const override { return itemSize; }
    void UpdateItemActions() override { ++actionUpdates; }
    bars::TuxBarItemLink* FirstSelectableLink() const override { return Selectable(0, 1); }
    bars::TuxBarItemLink* LastSelectableLink() const override { return Selectable(Count() - 1, -1); }
    // Starts one past the given link. A null or foreign link has index -1, so the search then
    // starts at the first link. The flag is ignored: the search wraps round in any case.
    bars::TuxBarItemLink* NextSelectableLink(bars::TuxBarItemLink* link, bool) const override
    {
        return Selectable(Index(link) + 1, 1);
    }
    // Starts one before the given link. For the first of three links that is -1, which Selectable
    // wraps to 2, the last link.
    bars::TuxBarItemLink* PrevSelectableLink(bars::TuxBarItemLink* link, bool) const override
    {
        return Selectable(Index(link) - 1, -1);
    }
    // Looks for the link whose caption has the key as its accelerator, beginning after startLink
    // and trying startLink itself last. Only the caption's letter is raised to upper case, so the
    // key has to come in upper case. The shift state is ignored.
    bars::TuxBarItemLink* FindAcceleratedLink(char key, gui::TShiftState, bars::TuxBarItemLink* startLink) const override
    {
        const int start = Index(startLink);
        for (int step = 1; step <= Count(); ++step) {
            // With three links and startLink at 1, the steps visit 2, 0 and 1. With a null
            // startLink the start is -1, and they visit 0, 1 and 2.
            TestItemLink* link = links_[std::size_t((start + step + Count()) % Count())].get();
            std::string caption = link->Item() ? link->Item()->Caption() : std::string();
            const int pos = bars::uxBarAcceleratorPos(caption, true);
            // The accelerator position counts from one, so 0 means none and position 1 is
            // caption[0]. The cast to unsigned char is needed because toupper is undefined for
            // negative values other than EOF.
            if (pos > 0 && std::toupper(static_cast<unsigned char>(caption[std::size_t(pos - 1)])) == key) {
                return link;
            }
        }
        return nullptr;
    }

    // Answers -1 for null or a link of another collection; the searches above count on that value
    // to begin at the first link.
    int Index(const bars::TuxBarItemLink* link) const
    {
        for (int i = 0; i < Count(); ++i) {
            if (links_[std::size_t(i)].get() == link) {
                return i;
            }
        }
        return -1;
    }

    bars::TuxBarMenuItemSize itemSize = bars::misNormal;
    int actionUpdates = 0;

private:
    // From index on in the direction, wrapping round: the first link with a control.
    bars::TuxBarItemLink* Selectable(int index, int direction) const
    {
        // Each link is tried once, so the search ends even when no link has a control. An empty
        // collection skips the loop, and with it the division by a zero count.
        for (int step = 0; step < Count(); ++step) {
            // The remainder of a negative number is negative in C++, hence the added count and
            // second remainder: with four links, -1 % 4 is -1, plus 4 is 3, the last link. An
            // index of 4 becomes 0.
            const int i = ((index + step * direction) % Count() + Count()) % Count();
            if (links_[std::size_t(i)]->Control()) {
                return links_[std::size_t(i)].get();
            }
        }
        return nullptr;
    }

    bars::TuxBarManager* manager_;
    bars::TCustomuxBarControl* barControl_ = nullptr;
    std::vector<std::unique_ptr<TestItemLink>> links_;
};

// Defined down here because turning links_ into its base class pointer needs the complete
// TestItemLinks, which is only declared where the link class stands.
inline bars::TuxBarItemLinks* TestItemLink::Collection() const { return links_; }

// The display list of a test bar: every shown link's control that got a rectangle, in link order.
class TestBarViewInfo : public bars::TCustomuxBarControlViewInfo {
public:
    TestBarViewInfo(bars::TCustomuxBarControl* bar, TestItemLinks* links) : TCustomuxBarControlViewInfo(bar), links_(links)
    {
    }
    // Takes the rectangles from the links as they are now, so it has to run after the layout that
    // sets them.
    void Recompute() override
    {
        ResetItemInfos();
        for (int i = 0; i < links_->Count(); ++i) {
            bars::TuxBarItemControl* control = links_->Link(i)->Control();
            const win::RECT rect = links_->Link(i)->ItemRect();
            // A link without a control, or whose rectangle has no width or height, is left out of
            // the list. Links cleared by ClearLinkRects therefore drop out at the next recompute.
            if (!control || rect.right <= rect.left || rect.bottom <= rect.top) {
                continue;
            }
            control->ViewInfo().SetBounds(rect);
            AppendItemControl(&control->ViewInfo());
        }
    }

private:
    TestItemLinks* links_;
};

// A toolbar of one row (one column when vertical, a stack when it is a menu) whose background is its
// painter's bar background. It is a toolbar by type (item controls ask for that) but keeps the plain bar
// control's window, layout, painting and menu mode, which the bar control's own tests are about.
class TestBarControl : public bars::TuxBarControl {
public:
    // Neither the links nor the painter is owned. Registering the bar with the links lets them
    // create controls for it; before that CreateItemControl does nothing.
    TestBarControl(bars::TuxBarManager* manager, TestItemLinks* links, bars::TuxBarPainter* painter)
        : TuxBarControl(manager), links_(links)
    {
        ReplaceViewInfo(std::make_unique<TestBarViewInfo>(this, links));
        SetItemLinks(links);
        links->SetBarControl(this);
        SetPainter(painter);
    }
    // Lets go of the links only if they still name this bar, so a second bar that has since taken
    // them over stays registered. The destructor reads the links, so the collection must outlive
    // the bar.
    ~TestBarControl() override
    {
        if (links_->BarControl() == this) {
            links_->SetBarControl(nullptr);
        }
    }

    gui::TBitmap* GetBackgroundBitmap() override { return nullptr; }
    int SeparatorSize() override { return GetPainter()->SeparatorSize(); }
    bool IsMainMenu() override { return false; }
    bool IsStatusBar() override { return false; }
    void SetMarkState(std::uint8_t state) override { markState_ = state; }
    void UpdateFont() override { RefreshCanvasFont(); }
    void InvalidateItemControl(bars::TuxBarItemControl* itemControl) override
    {
        win::RECT rect{};
        GetItemRectOf(itemControl, rect);
        // Without a window handle there is nothing to repaint. The last argument leaves the
        // background unerased before the repaint.
        if (HandleAllocated()) {
            win::InvalidateRect(Handle(), &rect, false);
        }
    }
    void FillBackground(win::HDC dc, const win::RECT& rect, bool, gui::TColor backColor, win::HBRUSH brush) override
    {
        GetPainter()->FillBarBackground(this, dc, rect, rect, brush, backColor);
    }
    void HideWindow() override { SetVisible(false); }
    bool IsPopupKind() override { return false; }
    bool ShowsCloseButton() override { return showsCloseButton; }
    bars::TuxBar* Bar() override { return bar; }
    void SetBar(bars::TuxBar* value) override { bar = value; }
    bool AllowsHide() override { return true; }
    void BeginDockingLock() override {}
    void EndDockingLock() override {}
    void ChangeDockingStyle(bars::TuxBarDockingStyle style, bars::TuxDockControl* dockControl) override
    {
        SetDockingStyle(style);
        SetDockControl(dockControl);
    }
    // The size does not depend on the docking style: the current width and height come back for
    // any of them.
    win::SIZE CalcSizeForDockingStyle(bars::TuxBarDockingStyle) override { return {Width(), Height()}; }
    void StorePosition() override {}
    bool IsStoringPosition() const override { return false; }
    bars::TuxDockCol* FindDockCol() override { return nullptr; }
    void RefreshFont() override {}
    void UpdateCaption() override {}
    void RefreshLayout() override {}
    bool IsVerticalLayout() override { return vertical; }
    bars::ItemPaintKind GetItemPaintKind() override { return menu ? bars::ipkMenu : bars::ipkToolbar; }
    bool ShowsPartialItem(const win::RECT&) override { return showsPartialItem; }
    void ShowContextPopup() override { ++contextPopups; }
    // A controlKind of 0 means not set, and the library toolbar's own answer is used.
    bars::TuxBarControlKind ControlKind() override { return controlKind ? controlKind : TuxBarControl::ControlKind(); }
    bool IsMarkVisible() override { return markSize > 0; }
    // This and the other overrides that name TCustomuxBarControl call that class directly and so
    // pass over anything TuxBarControl does in the same method. Removing one would bring the
    // TuxBarControl behaviour back into the tests.
    void MeasureMetrics() override { TCustomuxBarControl::MeasureMetrics(); }
    void RecalculateLayout() override { TCustomuxBarControl::RecalculateLayout(); }
    void GetItemRect(bars::TuxBarItemControl* itemControl, win::RECT& rect) override
    {
        TCustomuxBarControl::GetItemRect(itemControl, rect);
    }
    win::HRGN CreateItemRegion(bars::TuxBarItemControl* itemControl) override
    {
        return TCustomuxBarControl::CreateItemRegion(itemControl);
    }
    void FindLinkAtPoint(win::POINT point, bars::TuxBarItemLink*& link, bool& isVertical, bool& before,
                         bool& onSeparator) override
    {
        TCustomuxBarControl::FindLinkAtPoint(point, link, isVertical, before, onSeparator);
    }
    bool ExtendsLastItem(bars::TuxBarItemControl*) override { return false; }
    bool AllowsCustomizing() override { return TCustomuxBarControl::AllowsCustomizing(); }
    bool IsUpdateLocked() override { return TCustomuxBarControl::IsUpdateLocked(); }
    void RequestDeferredRebuild() override {}
    std::uint8_t GetMarkState() override { return markState_; }
    void GetMarkRect(win::RECT& rect) override { TCustomuxBarControl::GetMarkRect(rect); }
    win::HBRUSH DefaultBarBrush() override { return TCustomuxBarControl::DefaultBarBrush(); }
    win::HDC GetWindowDC(win::WPARAM wParam) override { return TCustomuxBarControl::GetWindowDC(wParam); }
    void ReleaseWindowDC(win::HDC dc) override { TCustomuxBarControl::ReleaseWindowDC(dc); }
    bool HasNonClientArea() override { return TCustomuxBarControl::HasNonClientArea(); }
    bool HasBackgroundBitmap() override { return TCustomuxBarControl::HasBackgroundBitmap(); }
    bool UseBufferedBackground() override { return TCustomuxBarControl::UseBufferedBackground(); }
    void GetClientOffset(win::POINT& point) override { TCustomuxBarControl::GetClientOffset(point); }
    void DrawNonClient(win::HDC dc) override { TCustomuxBarControl::DrawNonClient(dc); }
    gui::TFont* GetEditFont() override { return TCustomuxBarControl::GetEditFont(); }
    classes::TPersistent* GetDesignObject() override { return nullptr; }
    bool RotatesText() override { return TCustomuxBarControl::RotatesText(); }
    void SetDockingStyle(bars::TuxBarDockingStyle style) override { TCustomuxBarControl::SetDockingStyle(style); }
    void ApplyAlphaBlend() override {}
    bool IsInternalPopup() override { return false; }
    bool IsMarkPopup() override { return false; }
    void HandleWindowPosChanged(const win::WINDOWPOS& windowPos) override
    {
        TCustomuxBarControl::HandleWindowPosChanged(windowPos);
    }
    void SelectItemControl(bars::TuxBarItemControl* itemControl) override
    {
        TCustomuxBarControl::SelectItemControl(itemControl);
    }
    void ClearSelection() override { TCustomuxBarControl::ClearSelection(); }
    void SetActive(bool value) override { TCustomuxBarControl::SetActive(value); }
    void ActivateItemControl(bars::TuxBarItemControl* itemControl) override
    {
        TCustomuxBarControl::ActivateItemControl(itemControl);
    }
    void HandleMouseDown(gui::TMouseButton button, gui::TShiftState shift, win::POINT point,
                         bars::TuxBarItemControl* itemControl, bool inClient) override
    {
        TCustomuxBarControl::HandleMouseDown(button, shift, point, itemControl, inClient);
    }
    void HandleItemMouseMove(gui::TShiftState shift, win::POINT point, bars::TuxBarItemControl* itemControl) override
    {
        TCustomuxBarControl::HandleItemMouseMove(shift, point, itemControl);
    }
    void HandleMouseLeave() override { TCustomuxBarControl::HandleMouseLeave(); }
    void CustomizingItemClick(bars::TuxBarItemControl* itemControl, gui::TMouseButton button,
                              gui::TShiftState shift) override
    {
        TCustomuxBarControl::CustomizingItemClick(itemControl, button, shift);
    }
    void SetSelectedControl(bars::TuxBarItemControl* itemControl) override
    {
        TCustomuxBarControl::SetSelectedControl(itemControl);
    }
    void BeginCustomizingDrag(win::POINT point, bool allowSizing) override
    {
        TCustomuxBarControl::BeginCustomizingDrag(point, allowSizing);
    }
    void DoClose() override { TCustomuxBarControl::DoClose(); }
    bool IsInputBlocked(bool checkLastPos) override { return TCustomuxBarControl::IsInputBlocked(checkLastPos); }
    // Tied to IsMarkVisible so the two cannot disagree: a markSize of 0 or less means no mark and
    // a size of 0.
    int MarkSize() override { return IsMarkVisible() ? markSize : 0; }

    // Sets the controls one after another along the bar, each at its own size. If the items start
    // at 2, the widths are 20 and 30, and BeginGroupSpace answers 0 and then 6, the first control
    // spans 2 to 22 and the second 28 to 58.
    void LayoutItems() override
    {
        int position = vertical ? VisibleItemsRect().top : VisibleItemsRect().left;
        for (int i = 0; i < links_->Count(); ++i) {
            TestItemLink* link = links_->Link(i);
            bars::TuxBarItemControl* control = link->Control();
            // A link without a control takes no room and no group space, and its stored rectangle
            // stays as it was.
            if (!control) {
                continue;
            }
            position += BeginGroupSpace(link);
            const int top = VisibleItemsRect().top;
            const int left = VisibleItemsRect().left;
            link->SetItemRect(vertical ? win::RECT{left, position, left + control->GetWidth(), position + control->GetHeight()}
                                       : win::RECT{position, top, position + control->GetWidth(), top + control->GetHeight()});
            position += vertical ? control->GetHeight() : control->GetWidth();
        }
    }
    // The order matters: the items' area is worked out before the controls are laid out in it, and
    // the view info is recomputed after that, because its list is built from the link rectangles.
    // The repaint is asked for last, once all of it is up to date.
    void Rebuild(bool recreate) override
    {
        TCustomuxBarControl::Rebuild(recreate);
        CalcItemsRect();
        LayoutItemControls(GetItemPaintKind(), 0);
        RecomputeViewInfo();
        Invalidate();
    }

    // Read at layout time, so changing it moves no control until the bar is laid out again.
    bool vertical = false;
    bool menu = false;
    bool showsPartialItem = false;
    bool showsCloseButton = false;
    bars::TuxBar* bar = nullptr;
    int contextPopups = 0;
    bars::TuxBarControlKind controlKind = 0;
    int markSize = 0;

protected:
    // Enter clicks the selected control, as a toolbar in menu mode does; like every bar the program shows,
    // it takes all keys, so that no form takes Tab or an arrow for its own.
    void WndProc(win::TMessage& message) override
    {
        if (message.Msg == win::WM_GETDLGCODE) {
            message.Result = win::DLGC_WANTARROWS | win::DLGC_WANTTAB | win::DLGC_WANTALLKEYS;
            return;
        }
        // Without a selected control, Enter goes on to the bar control like any other key. With
        // one, the click uses the key up and the base class does not see it.
        if (message.Msg == win::WM_KEYDOWN && message.WParam == win::VK_RETURN && GetSelectedControl()) {
            GetSelectedControl()->Click(false);
            return;
        }
        TCustomuxBarControl::WndProc(message);
    }
    void CreateParams(gui::TCreateParams& params) override { TCustomuxBarControl::CreateParams(params); }
    void CreateWnd() override { TCustomuxBarControl::CreateWnd(); }
    void Paint() override
    {
        TCustomuxBarControl::Paint();
        FillBackground(GetCanvas()->GetDCHandle(), ClientRect(), false, gui::clNone, DefaultBarBrush());
    }

private:
    TestItemLinks* links_;
};

// Makes the link's control, or does nothing if it already has one, is marked withoutControl, has
// no item, or has no living bar to make it for. The calls can thus be repeated without replacing a
// control.
inline void TestItemLink::CreateItemControl()
{
    bars::TCustomuxBarControl* bar = links_->BarControl();
    if (withoutControl || Control() || !item_ || !bar || bar->IsDestroying()) {
        return;
    }
    // The class is read only when the control is made; to change it on a link that already has a
    // control, RecreateItemControl is needed.
    if (controlClass) {
        realControl_.reset(bars::uxBarCreateItemControl(*controlClass, this));
        return;
    }
    control_ = std::make_unique<TestItemControl>(bar, this, width_, height_);
}

// A bar that answers from the values it was built with and owns neither the manager nor the links.
// Its control is whichever one is registered with the links at the time of asking, so it is null
// once that toolbar has gone.
class TestBar : public bars::TuxBar {
public:
    TestBar(bars::TuxBarManager* manager, const std::string& caption, TestItemLinks* links)
        : TuxBar(nullptr), manager_(manager), caption_(caption), links_(links)
    {
    }
    bars::TuxBarManager* OwningBarManager() const override { return manager_; }
    const std::string& Caption() const override { return caption_; }
    bool Visible() const override { return true; }
    bool IsMainMenu() const override { return false; }
    bars::TuxBarItemLinks* ItemLinks() const override { return links_; }
    bars::TCustomuxBarControl* Control() const override { return links_->BarControl(); }

private:
    bars::TuxBarManager* manager_;
    std::string caption_;
    TestItemLinks* links_;
};

// Places a toolbar so that its client area has the size: the window adds the frame its painter measures
// for the docking style, as the dock and the floating window do with the toolbar's size answers.
inline void SetToolbarClientBounds(bars::TuxBarControl* toolbar, int left, int top, int width, int height)
{
    // The toolbar must have its Bar set beforehand, since the border sizes are asked of it. Set
    // the docking style first too: a later change of style does not adjust these bounds.
    const bars::TuxBarDockingStyle style = toolbar->DockingStyle();
    const bars::TuxBar* bar = toolbar->Bar();
    // For a client width of 100 and a horizontal border size of 6, the window becomes 106 wide.
    // Left and top are the window's corner, not the client area's.
    toolbar->SetBounds(left, top, width + bar->HorzBorderSize(style), height + bar->VertBorderSize(style));
}

// A bar collection that a test fills through the public vector. The bars are not owned, and an
// index out of range answers null.
class TestBars : public bars::TuxBars {
public:
    TestBars() : TuxBars(nullptr) {}
    int Count() const override { return int(bars.size()); }
    bars::TuxBar* GetBarAt(int index) const override
    {
        return index >= 0 && index < Count() ? bars[std::size_t(index)] : nullptr;
    }
    void BeginUpdate() override {}
    void EndUpdate() override {}

    // Shares its name with the namespace. Before :: only namespaces and types are looked up, so
    // bars::TuxBar still means the namespace inside this class.
    std::vector<bars::TuxBar*> bars;
};

}  // namespace barstest

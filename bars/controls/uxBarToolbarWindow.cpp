// The toolbar's window: creation docked or floating, moving between a dock and the open, the floating
// caption with its buttons, sizing and keeping a floating toolbar on screen, the MDI child buttons, the
// mark, menu mode and the messages.

#include "bars/controls/uxBarToolbarControl.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarDragging.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubItemControls.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/toolbars/uxBarCaptionButtons.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarMDI.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUnit.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Activation.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <utility>

namespace bars {

namespace {

IuxBarToolbarServices* toolbarServices = nullptr;

// One MDI button press at a time in the whole program.
struct MDIButtonState {
    bool pressed = false;
    bool hot = false;
    int pressedIndex = -1;
    int hotIndex = -1;
} mdiButtons;

bool PointInToolbarRect(const win::RECT& rect, win::POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool RectsOverlap(const win::RECT& a, const win::RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

win::POINT ToolbarCursorPos()
{
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    return cursor;
}

win::POINT ToolbarPointFromLParam(win::LPARAM lParam)
{
    return {short(win::LOWORD(lParam)), short(win::HIWORD(lParam))};
}

}  // namespace

IuxBarToolbarServices* uxBarToolbarServices() { return toolbarServices; }
void uxBarSetToolbarServices(IuxBarToolbarServices* services) { toolbarServices = services; }

win::HWND uxBarActiveMDIChild(TuxBarManager* manager, win::BOOL& maximized)
{
    maximized = 0;
    auto* form = dynamic_cast<gui::TCustomForm*>(manager ? manager->Owner() : nullptr);
    if (!form || !form->ClientHandle()) {
        return nullptr;
    }
    return win::HWND(win::SendMessage(form->ClientHandle(), win::WM_MDIGETACTIVE, 0, win::LPARAM(&maximized)));
}

int TuxBarControl::PressedMDIButton() { return mdiButtons.pressed ? mdiButtons.pressedIndex : -1; }
int TuxBarControl::HotMDIButton() { return mdiButtons.hot ? mdiButtons.hotIndex : -1; }

TuxBarControl::~TuxBarControl()
{
    markAccessibilityHelper_.Detach();
    StopMarkTimer();
    DestroyUnusedWindow();
    // A manager that frees its components has already let go of its bars.
    TuxBarManager* manager = GetBarManager();
    if (manager && !manager->IsDestroying()) {
        if (bar_ && DockingStyle() != dsNone && !ownBar_) {
            if (TuxBars* bars = bar_->Bars()) {
                bars->UndockBarControl(DockingStyle(), DockControl(), this);
            }
        }
        DeactivateIfFocused();
    }
    // A column still holding the toolbar (its manager going, say) no longer names it.
    if (dockCol_) {
        dockCol_->BarControlGone();
        dockCol_ = nullptr;
    }
    previousFocusedBar_.Reset();
    if (nonClientRegion_) {
        win::DeleteObject(nonClientRegion_);
    }
    // Item controls made for a size question before any window existed go now; the others go with the
    // window.
    if (!HandleAllocated()) {
        DestroyItemControls();
    }
    // An internal bar goes with its popup, unless its form freed it already (and its links let go of
    // this control then).
    if (ownBar_ && bar_ && !internalBar_) {
        bar_ = nullptr;
    }
    if (ownBar_ && bar_) {
        TuxBar* internal = bar_;
        bar_ = nullptr;
        if (internal->ItemLinks() && internal->ItemLinks()->BarControl() == this) {
            internal->ItemLinks()->SetBarControl(nullptr);
        }
        SetItemLinks(nullptr);
        delete internal;
    }
}

// --- Creation ---

gui::TCustomForm* TuxBarControl::GetOwnerForm()
{
    if (DockingStyle() != dsNone && DockControl()) {
        return uxBarParentForm(DockControl(), pfkTopLevel);
    }
    return GetBarManager()->InnermostForm();
}

void TuxBarControl::CreateParams(gui::TCreateParams& params)
{
    TCustomuxBarControl::CreateParams(params);
    params.style &= ~(win::WS_CHILD | win::WS_POPUP);
    params.style |= win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN;
    params.exStyle = 0;
    params.windowClass.style = win::CS_VREDRAW | win::CS_HREDRAW | win::CS_DBLCLKS;
    if (Parent()) {
        params.style |= win::WS_CHILD;
        return;
    }
    // Floating: a popup owned by the manager's form.
    params.style |= win::WS_POPUP;
    auto* owner = dynamic_cast<gui::TWinControl*>(GetBarManager()->Owner());
    if (owner) {
        params.wndParent = owner->Handle();
    }
}

void TuxBarControl::CreateHandle()
{
    const win::HWND kept = moving_ ? KeptWindow() : nullptr;
    if (!kept || !win::IsWindow(kept) || gui::FindControl(kept)) {
        TCustomuxBarControl::CreateHandle();
        return;
    }
    AdoptHandle(kept);
    SettleItemWindows();
    ShowCaptionActive();
    // The frame it has was measured for the style it had.
    NotifyFrameChanged();
}

void TuxBarControl::CreateWnd()
{
    TCustomuxBarControl::CreateWnd();
    if (moving_) {
        KeptWindow() = Handle();
        SettleItemWindows();
    }
    ShowCaptionActive();
}

void TuxBarControl::ShowCaptionActive()
{
    win::SetWindowText(Handle(), GetCaption().c_str());
    win::SendMessage(Handle(), win::WM_NCACTIVATE, 1, 0);
}

void TuxBarControl::ApplyAlphaBlend()
{
    const bool translucent = moving_ || (DockingStyle() == dsNone && !IsInternalPopup());
    const win::BYTE alpha = translucent && bar_ ? bar_->AlphaBlendValue() : 255;
    const win::HWND target = moving_ && floatingWindow_ ? floatingWindow_ : (HandleAllocated() ? Handle() : nullptr);
    if (target) {
        uxBarSetWindowAlpha(target, alpha);
    }
}

void TuxBarControl::UpdateCaption()
{
    if (!HandleAllocated()) {
        return;
    }
    win::SetWindowText(Handle(), GetCaption().c_str());
    win::SendMessage(Handle(), win::WM_NCPAINT, 0, 0);
}

void TuxBarControl::ShowWithoutActivation()
{
    if (HandleAllocated()) {
        win::ShowWindow(Handle(), win::SW_SHOWNOACTIVATE);
    }
    SetVisible(true);
}

void TuxBarControl::HideWindow()
{
    if (HandleAllocated()) {
        win::ShowWindow(Handle(), win::SW_HIDE);
    }
    SetVisible(false);
}

// --- Docking style and moving ---

void TuxBarControl::ChangeDockingStyle(TuxBarDockingStyle style, TuxDockControl* dockControl)
{
    if (IsDestroying()) {
        return;
    }
    const bool rotatedBefore = RotatesText();
    {
        const UpdateBracket docking([this] { BeginDockingLock(); }, [this] { EndDockingLock(); });
        // Moving, the window of the old style waits to be taken up again; the new parent adopts the one
        // of the new style (CreateHandle).
        if (moving_) {
            DetachHandle();
        } else {
            DestroyHandle();
        }
        SetDockControl(style == dsNone ? nullptr : dockControl);
        SetDockingStyle(style);
        if (style != dsNone && dockControl) {
            SetParent(dockControl);
        } else {
            SetParent(nullptr);
            // A docked window waiting while the bar floats belongs to no dock: it outlives a dock that goes.
            if (moving_ && dockedWindow_ && win::IsWindow(dockedWindow_) && !gui::FindControl(dockedWindow_)) {
                win::SetParent(dockedWindow_, nullptr);
            }
            if (auto* owner = dynamic_cast<gui::TWinControl*>(GetBarManager()->Owner())) {
                SetParentWindow(owner->Handle());
            }
        }
        HandleNeeded();
        // The new window stands where the old one stood until it is placed: that is no place to keep.
        if (!moving_) {
            NotifyFrameChanged();
        }
    }
    if (moving_) {
        RebuildKeepingItemControls(rotatedBefore);
    }
}

void TuxBarControl::SetMoving(bool value)
{
    if (moving_ == value) {
        return;
    }
    TuxBars* bars = bar_ ? bar_->Bars() : nullptr;
    moving_ = value;
    {
        const FlagHold changing(movingChanging_);
        if (bars) {
            bars->SetMovingBarControl(value ? this : nullptr);
        }
        if (value) {
            SettleItemWindows();
            dockedWindow_ = nullptr;
            floatingWindow_ = nullptr;
            if (HandleAllocated()) {
                KeptWindow() = Handle();
            }
        } else {
            DestroyUnusedWindow();
            ResubclassItemWindows();
        }
    }
    if (!value) {
        StorePosition();
    }
    SetDragCursor(value);
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::WM_SIZE, 0, 0);
    }
    RebuildKeepingItemControls(RotatesText());
}

void TuxBarControl::SettleItemWindows()
{
    TuxBarItemLinks* links = ItemLinks();
    if (!links || !HandleAllocated()) {
        return;
    }
    for (int i = 0; i < links->ShowableLinkCount(); ++i) {
        auto* control = dynamic_cast<TuxBarWinControl*>(links->GetShowableLink(i)->Control());
        const win::HWND inner = control ? control->GetWindowHandle() : nullptr;
        if (!inner) {
            continue;
        }
        // The inner windows change parents while the bar moves: they take no subclassing along (one made
        // meanwhile subclassed its window as it was made).
        control->RemoveWndProc();
        if (win::GetParent(inner) != Handle()) {
            win::SetParent(inner, Handle());
        }
    }
}

void TuxBarControl::RebuildKeepingItemControls(bool rotatedBefore)
{
    if (RotatesText() != rotatedBefore) {
        InvalidateAll();
    } else {
        // Links shown again (a shown limit lifted) get their controls; the others keep theirs.
        CreateItemControls();
        RebuildBar(false);
    }
    if (moving_) {
        SettleItemWindows();
    }
}

void TuxBarControl::ResubclassItemWindows()
{
    TuxBarItemLinks* links = ItemLinks();
    if (!links) {
        return;
    }
    for (int i = 0; i < links->ShowableLinkCount(); ++i) {
        if (auto* control = dynamic_cast<TuxBarWinControl*>(links->GetShowableLink(i)->Control())) {
            control->InstallWndProc();
        }
    }
}

void TuxBarControl::DestroyUnusedWindow()
{
    const win::HWND inUse = HandleAllocated() ? Handle() : nullptr;
    for (win::HWND* kept : {&dockedWindow_, &floatingWindow_}) {
        const win::HWND window = std::exchange(*kept, nullptr);
        // A kept window answers its class's own procedure: its end reaches no control.
        if (window && window != inUse && win::IsWindow(window) && !gui::FindControl(window)) {
            win::DestroyWindow(window);
        }
    }
}

void TuxBarControl::GetDragOffset(TuxBarDockingStyle style, win::POINT& point)
{
    // Dragged along the dock it started in, the cursor keeps its place across the bar; along the row the
    // loop's own offset says how far the bar lags behind the cursor.
    TuxBars* bars = bar_ ? bar_->Bars() : nullptr;
    if (style != dsNone && bars && bars->MovingBarControl() == this && bars->DragStartStyle() == style) {
        const win::POINT dragOffset = bars->DragOffset();
        const bool vertical = style == dsLeft || style == dsRight;
        point = vertical ? win::POINT{-dragOffset.x, grabY_} : win::POINT{grabX_, -dragOffset.y};
        return;
    }
    const win::SIZE size = CalcSizeForDockingStyle(style);
    point.x = grabWidth_ > 0 ? win::MulDiv(size.cx, grabX_, grabWidth_) : 0;
    point.y = grabHeight_ > 0 ? win::MulDiv(size.cy, grabY_, grabHeight_) : 0;
}

void TuxBarControl::StartDrag()
{
    if (!CanMove() || !HandleAllocated()) {
        return;
    }
    const win::POINT cursor = ToolbarCursorPos();
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    grabX_ = cursor.x - window.left;
    grabWidth_ = window.right - window.left;
    grabY_ = cursor.y - window.top;
    grabHeight_ = window.bottom - window.top;
    if (bar_ && bar_->Bars()) {
        uxBarRunBarDragLoop(this);
    }
}

void TuxBarControl::ToggleDocking()
{
    if (!bar_ || GetBarManager()->IsDesigning() || !CanMove()) {
        return;
    }
    TuxBarManager* manager = GetBarManager();
    TuxBars* bars = bar_->Bars();
    const TuxBarDockingStyle oldStyle = DockingStyle();
    TuxDockControl* oldDock = DockControl();
    TuxBarDockingStyle style = dsNone;
    TuxDockControl* dock = nullptr;
    bool neverDocked = false;
    if (oldStyle == dsNone) {
        // A bar never docked has no place to go back to: it goes to the top, on a new last row.
        neverDocked = !bar_->HasDockedPlace();
        style = neverDocked ? dsTop : bar_->DockedDockingStyle();
        dock = bar_->DockedDockControl();
        if (!dock && bars) {
            dock = bars->DefaultDockControl(style);
        }
        if (!dock) {
            return;
        }
    }
    if (!manager->DoDocking(bar_, style, dock)) {
        return;
    }
    // The control changes its style before the bar hears of it, so the bar keeps this control.
    TuxBar* bar = bar_;
    HideWindow();
    if (oldStyle != dsNone && bars) {
        bars->UndockBarControl(oldStyle, oldDock, this);
        bar->LeaveDockRow();
    }
    ChangeDockingStyle(style, dock);
    if (style == dsNone) {
        bar->DockTo(dsNone, nullptr);
        const win::SIZE size = CalcSizeForDockingStyle(dsNone);
        SetBounds(bar->FloatLeft(), bar->FloatTop(), size.cx, size.cy);
    } else {
        bar->DockTo(style, dock);
        if (neverDocked) {
            bar->SetOneOnRow(true);
            bar->SetRow(dock->GetRowCount());
        }
        const UpdateBracket docking([this] { BeginDockingLock(); }, [this] { EndDockingLock(); });
        const win::POINT point = dock->ClientToScreen(win::POINT{bar->DockedLeft(), bar->DockedTop()});
        bars->DockBarControlAt(style, dock, point, this);
    }
    ShowWithoutActivation();
}

void TuxBarControl::StorePosition()
{
    if (!bar_ || !bar_->Visible() || moving_ || IsDestroying() || GetBarManager()->IsDestroying() || !HandleAllocated()) {
        return;
    }
    const FlagHold storing(storingPosition_);
    {
        if (DockingStyle() != dsNone) {
            // While the bars' windows go or come one by one, a docked toolbar stands where the others
            // leave it for the moment, no place to keep.
            TuxDockControl* dock = DockControl();
            const bool barWindowsComeOrGo =
                (dock && dock->DestroyingBarWindows()) || GetBarManager()->IsCreatingBarHandles();
            if (!barWindowsComeOrGo) {
                bar_->SetDockedDockingStyle(DockingStyle());
                TuxBars* bars = bar_->Bars();
                bar_->SetDockedDockControl(bars && bars->IsDefaultDockControl(dock) ? nullptr
                                                                                     : dynamic_cast<TuxBarDockControl*>(dock));
                if (FindDockCol() && bar_->DockRow()) {
                    bar_->SetOneOnRow(bar_->DockRow()->GetColCount() == 1);
                    bar_->SetDockedLeft(Left());
                    bar_->SetDockedTop(Top());
                }
            }
        } else {
            win::RECT window{};
            win::GetWindowRect(Handle(), &window);
            bar_->SetFloatLeft(window.left);
            bar_->SetFloatTop(window.top);
            bar_->SetFloatClientWidth(ClientWidth());
            bar_->SetFloatClientHeight(ClientHeight());
        }
    }
}

TuxDockCol* TuxBarControl::FindDockCol()
{
    TuxDockRow* row = bar_ ? bar_->DockRow() : nullptr;
    return row && dockCol_ && dockCol_->Row() == row ? dockCol_ : nullptr;
}

void TuxBarControl::ApplyDockedBounds()
{
    const win::RECT current = BoundsRect();
    if (current.left == dockedBounds_.left && current.top == dockedBounds_.top && current.right == dockedBounds_.right
        && current.bottom == dockedBounds_.bottom) {
        return;
    }
    if (!HandleAllocated()) {
        SetBoundsRect(dockedBounds_);
        return;
    }
    win::SetWindowPos(Handle(), nullptr, dockedBounds_.left, dockedBounds_.top, dockedBounds_.right - dockedBounds_.left,
                      dockedBounds_.bottom - dockedBounds_.top, win::SWP_NOACTIVATE | win::SWP_NOZORDER);
}

void TuxBarControl::HandleWindowPosChanged(const win::WINDOWPOS& windowPos)
{
    TCustomuxBarControl::HandleWindowPosChanged(windowPos);
    if (!bar_ || IsDockingLocked()) {
        return;
    }
    StorePosition();
    const bool moved = !(windowPos.flags & win::SWP_NOMOVE);
    const bool sized = !(windowPos.flags & win::SWP_NOSIZE);
    TuxBarControl* quickPopup = QuickPopup();
    if ((moved || sized) && quickPopup) {
        win::RECT mark{};
        GetMarkScreenRect(mark);
        quickPopup->SetOwnerBounds(mark);
        quickPopup->UpdateShadowBounds();
        quickPopup->RepaintWithFrame();
    }
    if (moved && !sized && HandleAllocated() && bar_->IsSizeGripVisible() != sizeGripVisible_) {
        RepaintBar();
    }
    if (IsInternalPopup() && (windowPos.flags & win::SWP_HIDEWINDOW) && !IsDestroying()) {
        ResetParentMark();
    }
}

// --- Popups ---

bool TuxBarControl::OpensBesideOwner()
{
    TCustomuxBarControl* parent = ParentBarControl();
    return parent && parent->IsVerticalLayout();
}

void TuxBarControl::PopupAt(const win::RECT& ownerRect, int direction)
{
    win::SIZE size{};
    GetMinimumSize(size);
    const bool opensRight = OpensBesideOwner();
    win::POINT point{};
    if (opensRight) {
        point = {ownerRect.right, ownerRect.top};
    } else {
        point = {direction == 1 ? ownerRect.left : ownerRect.right - size.cx, ownerRect.bottom};
    }
    const win::RECT work = uxBarWorkAreaAt(point);
    if (opensRight) {
        if (point.x + size.cx > work.right) {
            point.x = ownerRect.left - size.cx;
        }
        point.y = std::clamp(point.y, work.top, std::max(work.top, work.bottom - size.cy));
    } else {
        point.x = std::clamp(point.x, work.left, std::max(work.left, work.right - size.cx));
        if (point.y + size.cy > work.bottom) {
            point.y = ownerRect.top - size.cy;
        }
    }
    HandleNeeded();
    win::SetWindowPos(Handle(), nullptr, point.x, point.y, size.cx, size.cy,
                      win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE);
    SetVisible(true);
}

void TuxBarControl::FillHiddenLinks(TuxBarItemLinks* links)
{
    TuxBarItemLinks* own = ItemLinks();
    if (!own || !links) {
        return;
    }
    for (int i = 0; i < own->ShowableLinkCount(); ++i) {
        TuxBarItemLink* link = own->GetShowableLink(i);
        const win::RECT rect = link->ItemRect();
        const bool hidden = link->ShownIndex() < 0 || rect.right <= rect.left || rect.bottom <= rect.top;
        if (!hidden || !link->Item()) {
            continue;
        }
        TuxBarItemLink* copy = links->AddItemLink(link->Item());
        copy->SetOriginLink(link);
    }
}


void TuxBarControl::ResetParentMark()
{
    if (TCustomuxBarControl* parent = ParentBarControl()) {
        parent->SetMarkState(0);
    }
}

void TuxBarControl::ClickCaptionButton(int index)
{
    TuxBar* bar = ownBar_ ? ownBar_ : bar_;
    if (bar && bar->CaptionButtons() && index >= 0 && index < bar->CaptionButtons()->Count()) {
        bar->CaptionButtons()->GetButtonAt(index)->FireOnClick();
    }
}

// --- The mark ---

bool TuxBarControl::IsMarkVisible() { return MarkShowsWhen(itemsHidden_); }

bool TuxBarControl::MarkShowsWhen(bool itemsHidden)
{
    return bar_ && bar_->ShowMark()
           && (itemsHidden || (GetPainter()->SupportsQuickCustomizing() && bar_->AllowQuickCustomizing()));
}

void TuxBarControl::GetMarkRect(win::RECT& rect) { GetPainter()->CalcBarMarkRect(this, rect); }

void TuxBarControl::GetMarkScreenRect(win::RECT& rect)
{
    GetMarkRect(rect);
    if (!HandleAllocated()) {
        return;
    }
    // Docked, the mark is measured in the client; floating, in the window, whose caption holds it.
    win::POINT origin{};
    if (DockingStyle() == dsNone) {
        win::RECT window{};
        win::GetWindowRect(Handle(), &window);
        origin = {window.left, window.top};
    } else {
        win::ClientToScreen(Handle(), &origin);
    }
    win::OffsetRect(&rect, origin.x, origin.y);
}

void TuxBarControl::StopMarkTimer()
{
    if (HandleAllocated()) {
        uxBarKillTimerId(Handle(), timerId_);
    }
    timerId_ = 0;
}

void TuxBarControl::SetMarkState(std::uint8_t state)
{
    if (IsCustomizing() || state == markState_) {
        return;
    }
    markState_ = state;
    StopMarkTimer();
    TuxBarManager* manager = GetBarManager();
    if (state == 2) {
        if (toolbarServices) {
            win::RECT mark{};
            GetMarkScreenRect(mark);
            quickPopup_.Reset(toolbarServices->ShowQuickCustomization(this, mark));
        }
    } else {
        // Released also where the popup has gone on its own.
        TuxBarControl* popup = QuickPopup();
        quickPopup_.Reset();
        if (popup) {
            const controls::TclObjectLinkHolder alive(this);
            delete popup;
            if (!alive) {
                return;
            }
        }
        if (state == 1 && DockingStyle() == dsNone && HandleAllocated()) {
            timerId_ = win::SetTimer(Handle(), MarkTimerId, MarkTimerInterval, nullptr);
            UpdateHint(true, GetMarkHintText(), this);
        } else if (state == 0 && !GetSelectedControl()) {
            manager->CancelHint();
        }
    }
    InvalidateMark();
}

void TuxBarControl::InvalidateMark() { GetPainter()->RepaintBarMark(this); }

void TuxBarControl::HandleMarkClick(win::POINT point)
{
    if (!GetPainter()->SupportsQuickCustomizing() || !MarkContains(point)) {
        return;
    }
    SetMarkState(markState_ == 2 ? 1 : 2);
}

bool TuxBarControl::IsCursorInMark()
{
    if (!HandleAllocated()) {
        return false;
    }
    win::POINT point = ToolbarCursorPos();
    win::ScreenToClient(Handle(), &point);
    return MarkContains(point);
}

bool TuxBarControl::MarkContains(win::POINT clientPoint)
{
    if (!IsMarkVisible()) {
        return false;
    }
    win::RECT mark{};
    GetMarkRect(mark);
    if (DockingStyle() == dsNone) {
        win::POINT origin{};
        ClientOriginInWindow(origin);
        clientPoint.x += origin.x;
        clientPoint.y += origin.y;
    }
    return PointInToolbarRect(mark, clientPoint);
}

void TuxBarControl::HandleMarkTimer()
{
    win::RECT mark{};
    GetMarkRect(mark);
    win::POINT cursor = ToolbarCursorPos();
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    // The floating mark lies in the caption: window coordinates.
    cursor.x -= window.left;
    cursor.y -= window.top;
    if (IsWindowShown() && PointInToolbarRect(mark, cursor)) {
        return;
    }
    StopMarkTimer();
    if (markState_ == 1) {
        SetMarkState(0);
    }
}

// --- Frame and non-client area ---

void TuxBarControl::GetBorderRect(win::RECT& rect)
{
    if (DockingStyle() == dsNone || !bar_ || bar_->BorderStyle() == bbsNone) {
        rect = {};
        return;
    }
    rect = IsVerticalLayout() ? win::RECT{-100, -100, 100, 0} : win::RECT{-100, -100, 0, 100};
}

void TuxBarControl::GetCloseButtonRect(win::RECT& rect)
{
    rect = {};
    if (!HandleAllocated() || !ShowsCloseButton()) {
        return;
    }
    win::RECT window{};
    GetWindowRectLocal(window);
    win::RECT caption{};
    GetPainter()->CalcFloatingCaptionRect(window, caption);
    win::SIZE button{};
    GetPainter()->FloatingCaptionButtonSize(button);
    rect = {caption.right - button.cx, caption.top, caption.right, caption.top + button.cy};
}

void TuxBarControl::GetSizeGripRect(win::RECT& rect)
{
    rect = {};
    if (!bar_ || !bar_->IsSizeGripVisible()) {
        return;
    }
    win::SIZE grip{};
    GetPainter()->SizeGripSize(this, grip);
    win::RECT window{};
    GetWindowRectLocal(window);
    rect = {window.right - grip.cx, window.bottom - grip.cy, window.right, window.bottom};
}

bool TuxBarControl::HasNonClientArea()
{
    return !IsDestroying() && (ClientWidth() != Width() || ClientHeight() != Height());
}

void TuxBarControl::HandleNCCalcSize(win::TMessage& message)
{
    if (!movingChanging_) {
        sizeGripVisible_ = bar_ && bar_->IsSizeGripVisible();
    }
    win::RECT borders{};
    if (bar_) {
        GetPainter()->CalcBarNonClientBorders(bar_, DockingStyle(), borders, sizeGripVisible_);
    }
    auto* rect = reinterpret_cast<win::RECT*>(message.LParam);
    rect->left += borders.left;
    rect->top += borders.top;
    rect->right = std::max(rect->left, rect->right - borders.right);
    rect->bottom = std::max(rect->top, rect->bottom - borders.bottom);
    message.Result = 0;
}

win::HDC TuxBarControl::GetWindowDC(win::WPARAM wParam)
{
    if (!GetBarManager()->OtherManagerCustomizing()) {
        return TCustomuxBarControl::GetWindowDC(wParam);
    }
    // Another manager customises: paint off screen to shade the frame without flicker.
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    nonClientRegion_ = win::CreateRectRgn(0, 0, width, height);
    if (wParam > 1) {
        win::HRGN given = win::CreateRectRgn(0, 0, 0, 0);
        win::CombineRgn(given, win::HRGN(wParam), nullptr, win::RGN_COPY);
        win::OffsetRgn(given, -window.left, -window.top);
        win::CombineRgn(nonClientRegion_, nonClientRegion_, given, win::RGN_AND);
        win::DeleteObject(given);
    }
    win::RECT client{};
    GetClientRectInWindow(client);
    win::HRGN clientRegion = win::CreateRectRgnIndirect(&client);
    win::CombineRgn(nonClientRegion_, nonClientRegion_, clientRegion, win::RGN_DIFF);
    win::DeleteObject(clientRegion);
    nonClientBuffer_ = std::make_unique<gui::TBitmap>();
    nonClientBuffer_->SetPixelFormat(gui::pf32bit);
    nonClientBuffer_->SetSize(width, height);
    const win::HDC dc = nonClientBuffer_->Canvas()->Handle();
    win::SelectClipRgn(dc, nonClientRegion_);
    return dc;
}

void TuxBarControl::ReleaseWindowDC(win::HDC dc)
{
    if (!nonClientBuffer_) {
        TCustomuxBarControl::ReleaseWindowDC(dc);
        return;
    }
    nonClientBuffer_.reset();
    uxBarFreeGdiObject(nonClientRegion_);
}

void TuxBarControl::DrawNonClient(win::HDC dc)
{
    DrawFrame(dc);
    if (!nonClientBuffer_) {
        return;
    }
    win::RECT window{};
    GetWindowRectLocal(window);
    uxBarDrawDisabledShade(dc, window);
    const win::HDC windowDC = win::GetWindowDC(Handle());
    win::SelectClipRgn(windowDC, nonClientRegion_);
    win::BitBlt(windowDC, 0, 0, window.right, window.bottom, dc, 0, 0, win::SRCCOPY);
    win::ReleaseDC(Handle(), windowDC);
}

void TuxBarControl::DrawFrame(win::HDC dc)
{
    TuxBarPainter* painter = GetPainter();
    // A painter that draws the whole frame itself.
    if (painter->DrawsBarFrameItself()) {
        painter->DrawWholeBarFrame(this, dc);
        return;
    }
    win::RECT window{};
    GetWindowRectLocal(window);
    win::RECT client{};
    GetClientRectInWindow(client);
    const bool floating = DockingStyle() == dsNone;
    // A floating bar's frame, or a docked bar's border: the ring round the client is filled, then the
    // painter draws the frame on it, and a floating bar's caption.
    if (floating || (bar_ && bar_->BorderStyle() != bbsNone)) {
        win::RECT outer = window;
        if (floating) {
            painter->DrawFloatingFrame(this, dc, window);
            if (HasCaption()) {
                outer.left -= painter->FloatingExtraSideMargin();
                outer.right += painter->FloatingExtraSideMargin();
                outer.top -= painter->FloatingExtraTopMargin();
                outer.bottom += painter->FloatingExtraBottomMargin();
            }
        } else {
            TuxBarMargins widths{};
            painter->DockedBarBorderWidths(this, widths);
            client = {window.left + widths.left, window.top + widths.top, window.right - widths.right,
                      window.bottom - widths.bottom};
        }
        win::HRGN ring = win::CreateRectRgnIndirect(&outer);
        win::HRGN inner = win::CreateRectRgnIndirect(&client);
        win::CombineRgn(ring, ring, inner, win::RGN_DIFF);
        win::DeleteObject(inner);
        {
            const rtl::ScopeExit freeRing([ring] { win::DeleteObject(ring); });
            PaintWithClipRegion(dc, ring, false, DefaultBarBrush());
        }
        if (!floating) {
            painter->DrawDockedBarFrame(this, dc, window);
        } else if (HasCaption()) {
            win::RECT caption{};
            painter->CalcFloatingCaptionRect(window, caption);
            painter->DrawFloatingCaption(this, dc, DefaultBarBrush(), window, caption);
        }
        return;
    }
    // A status bar without border: the strip of its size grip.
    if (IsStatusBar()) {
        painter->FillSizeGripStrip(this, dc, DefaultBarBrush(), window);
        if (sizeGripVisible_) {
            painter->DrawBarSizeGripArea(this, dc, DefaultBarBrush(), window);
        }
    }
}

void TuxBarControl::SetCloseButtonState(std::uint8_t state)
{
    if (closeButtonState_ == state) {
        return;
    }
    closeButtonState_ = state;
    if (!HandleAllocated()) {
        return;
    }
    win::RECT rect{};
    GetCloseButtonRect(rect);
    win::HDC dc = nullptr;
    const UpdateBracket windowDC([&] { dc = GetWindowDC(0); }, [&] { ReleaseWindowDC(dc); });
    GetPainter()->DrawFloatingCloseButton(this, dc, rect, TuxBarElementState(state));
}

// --- Hit testing, sizing and keeping on screen ---

void TuxBarControl::HandleNCHitTest(win::TMessage& message)
{
    TCustomuxBarControl::WndProc(message);
    if (ControlKind() & bckDefaultNonClient) {
        return;
    }
    win::POINT screen = ToolbarPointFromLParam(message.LParam);
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    win::POINT client = screen;
    win::ScreenToClient(Handle(), &client);
    const bool customizing = IsCustomizing();
    auto overItemOrButton = [&]() {
        if (TuxBarItemControl* item = GetItemControlAtPos(client); item && (item->IsInteractive() || customizing)) {
            return true;
        }
        if (HasMDIButtons()) {
            for (int index = ShowSystemMenu() ? 0 : 2; index < 3; ++index) {
                win::RECT button{};
                GetMDIButtonRect(index, button);
                if (PointInToolbarRect(button, client)) {
                    return true;
                }
            }
        }
        return false;
    };
    if (!PointInToolbarRect(window, screen)) {
        hitCode_ = int(message.Result);
        return;
    }
    if (DockingStyle() != dsNone) {
        win::RECT mark{};
        GetMarkRect(mark);
        win::RECT grip{};
        GetSizeGripRect(grip);
        const win::POINT local{screen.x - window.left, screen.y - window.top};
        if (overItemOrButton() || (IsMarkVisible() && PointInToolbarRect(mark, client))) {
            hitCode_ = int(message.Result);
        } else if (!win::IsRectEmpty(&grip) && PointInToolbarRect(grip, local)) {
            message.Result = win::HTBOTTOMRIGHT;
            hitCode_ = win::HTBOTTOMRIGHT;
        } else {
            message.Result = win::HTCLIENT;
            hitCode_ = win::HTCAPTION;
        }
        return;
    }
    if (message.Result == win::HTCLIENT) {
        hitCode_ = overItemOrButton() ? win::HTCLIENT : win::HTCAPTION;
        return;
    }
    TuxBarPainter* painter = GetPainter();
    const win::POINT local{screen.x - window.left, screen.y - window.top};
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    if (local.y < painter->FloatingBorderHeight()) {
        message.Result = win::HTTOP;
    } else if (local.x >= width - painter->FloatingBorderWidth()) {
        message.Result = win::HTRIGHT;
    } else if (local.y >= height - painter->FloatingBorderHeight()) {
        message.Result = win::HTBOTTOM;
    } else if (local.x < painter->FloatingBorderWidth()) {
        message.Result = win::HTLEFT;
    } else {
        win::RECT mark{};
        GetMarkRect(mark);
        win::RECT close{};
        GetCloseButtonRect(close);
        if (!customizing && IsMarkVisible() && PointInToolbarRect(mark, local)) {
            message.Result = win::HTCLIENT;
            hitCode_ = win::HTCLIENT;
        } else if (!win::IsRectEmpty(&close) && PointInToolbarRect(close, local)) {
            const bool standard = painter->StandardFloatingHitTest();
            message.Result = standard ? win::HTCLOSE : win::HTCLIENT;
            hitCode_ = standard ? win::HTCLIENT : win::HTCLOSE;
        } else {
            message.Result = win::HTCLIENT;
            hitCode_ = win::HTCAPTION;
        }
        return;
    }
    hitCode_ = int(message.Result);
}

void TuxBarControl::HandleSizing(win::TMessage& message)
{
    auto* rect = reinterpret_cast<win::RECT*>(message.LParam);
    if (DockingStyle() != dsNone || !bar_) {
        return;
    }
    const win::WPARAM edge = message.WParam;
    const win::RECT current = BoundsRect();
    win::SIZE size{};
    switch (edge) {
    case win::WMSZ_LEFT:
    case win::WMSZ_RIGHT: {
        const int borders = bar_->HorzBorderSize(dsNone);
        CalcSizeForWidth(dsNone, rect->right - rect->left - borders, size);
        const int width = size.cx + borders;
        if (edge == win::WMSZ_LEFT) {
            rect->left = rect->right - width;
        } else {
            rect->right = rect->left + width;
        }
        rect->bottom = rect->top + size.cy + bar_->VertBorderSize(dsNone);
        break;
    }
    case win::WMSZ_TOP:
    case win::WMSZ_BOTTOM: {
        const int borders = bar_->VertBorderSize(dsNone);
        CalcSizeForHeight(dsNone, rect->bottom - rect->top - borders, size);
        const int height = size.cy + borders;
        if (edge == win::WMSZ_TOP) {
            rect->top = rect->bottom - height;
        } else {
            rect->bottom = rect->top + height;
        }
        rect->right = rect->left + size.cx + bar_->HorzBorderSize(dsNone);
        break;
    }
    default:
        // Corners are never offered; a corner drag keeps the bounds.
        *rect = current;
        break;
    }
    if (rect->top < -15) {
        win::OffsetRect(rect, 0, -15 - rect->top);
    }
    message.Result = 1;
}

void TuxBarControl::HandleWindowPosChanging(win::TMessage& message)
{
    TCustomuxBarControl::WndProc(message);
    auto* pos = reinterpret_cast<win::WINDOWPOS*>(message.LParam);
    if (DockingStyle() != dsNone || Parent() || (pos->flags & win::SWP_NOMOVE && pos->flags & win::SWP_NOSIZE)) {
        return;
    }
    const win::RECT current = BoundsRect();
    const int width = pos->flags & win::SWP_NOSIZE ? current.right - current.left : pos->cx;
    const int height = pos->flags & win::SWP_NOSIZE ? current.bottom - current.top : pos->cy;
    win::RECT rect{pos->x, pos->y, pos->x + width, pos->y + height};
    if (pos->flags & win::SWP_NOMOVE) {
        rect = {current.left, current.top, current.left + width, current.top + height};
    }
    for (win::HMONITOR monitor : win::AllMonitors()) {
        win::MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (win::GetMonitorInfo(monitor, &info) && RectsOverlap(rect, info.rcWork)) {
            return;
        }
    }
    // Entirely off every work area: back onto the one under the cursor, against its nearest edge.
    const win::RECT work = uxBarWorkAreaAt(ToolbarCursorPos());
    if (rect.right <= work.left) {
        win::OffsetRect(&rect, work.left - rect.left, 0);
    } else if (rect.left >= work.right) {
        win::OffsetRect(&rect, work.right - rect.right, 0);
    }
    if (rect.bottom <= work.top) {
        win::OffsetRect(&rect, 0, work.top - rect.top);
    } else if (rect.top >= work.bottom) {
        win::OffsetRect(&rect, 0, work.bottom - rect.bottom);
    }
    pos->x = rect.left;
    pos->y = rect.top;
    pos->flags &= ~win::SWP_NOMOVE;
}

// --- Mouse ---

void TuxBarControl::HandleMouseDown(gui::TMouseButton button, gui::TShiftState shift, win::POINT point,
                                    TuxBarItemControl* itemControl, bool inClient)
{
    TuxBarManager* manager = GetBarManager();
    if (button == gui::mbRight) {
        win::ReleaseCapture();
    }
    if (button == gui::mbLeft && !manager->HideFloatingBarsWhenInactive() && DockingStyle() == dsNone
        && !IsInternalPopup() && HandleAllocated()) {
        uxBarActivateTopWindowOf(Handle());
    }
    const controls::TclObjectLinkHolder alive(this);
    TCustomuxBarControl::HandleMouseDown(button, shift, point, itemControl, inClient);
    if (!alive || button != gui::mbLeft) {
        return;
    }
    if (HasMDIButtons() && !manager->IsCustomizingOrDesigning()) {
        for (int index = ShowSystemMenu() ? 0 : 2; index < 3; ++index) {
            win::RECT rect{};
            GetMDIButtonRect(index, rect);
            if (PointInToolbarRect(rect, point) && IsMDIButtonEnabled(index, 3)) {
                mdiButtons = {true, true, index, index};
                PaintMDIButtons(1 << index, false);
                Invalidate();
                win::SetCapture(Handle());
                return;
            }
        }
    }
    if (hitCode_ == win::HTCAPTION) {
        StartDrag();
        return;
    }
    if (MarkContains(point)) {
        HandleMarkClick(point);
    } else if (!inClient && !IsCustomizing()) {
        const win::POINT cursor = ToolbarCursorPos();
        win::SendMessage(Handle(), win::WM_NCLBUTTONDOWN, win::WPARAM(hitCode_), win::MAKELPARAM(cursor.x, cursor.y));
    }
}

void TuxBarControl::HandleMDIButtonMove(win::POINT point)
{
    if (mdiButtons.pressed) {
        win::RECT rect{};
        GetMDIButtonRect(mdiButtons.pressedIndex, rect);
        const bool hot = PointInToolbarRect(rect, point);
        if (hot != mdiButtons.hot) {
            mdiButtons.hot = hot;
            mdiButtons.hotIndex = mdiButtons.pressedIndex;
            Invalidate();
        }
        return;
    }
    int hotIndex = -1;
    if (HasMDIButtons()) {
        for (int index = ShowSystemMenu() ? 0 : 2; index < 3 && hotIndex < 0; ++index) {
            win::RECT rect{};
            GetMDIButtonRect(index, rect);
            if (PointInToolbarRect(rect, point) && IsMDIButtonEnabled(index, 3)) {
                hotIndex = index;
            }
        }
    }
    if (hotIndex != HotMDIButton()) {
        mdiButtons.hot = hotIndex >= 0;
        mdiButtons.hotIndex = hotIndex;
        Invalidate();
    }
}

void TuxBarControl::HandleMDIButtonUp()
{
    const int pressed = mdiButtons.pressedIndex;
    win::POINT point = ToolbarCursorPos();
    win::ScreenToClient(Handle(), &point);
    win::RECT rect{};
    GetMDIButtonRect(pressed, rect);
    const bool over = PointInToolbarRect(rect, point);
    mdiButtons = {};
    win::ReleaseCapture();
    Invalidate();
    if (!over) {
        return;
    }
    TuxBarManager* manager = GetBarManager();
    if (ShowSystemMenu()) {
        static constexpr win::WPARAM commands[3] = {win::SC_MINIMIZE, win::SC_RESTORE, win::SC_CLOSE};
        win::BOOL maximized = 0;
        if (const win::HWND child = uxBarActiveMDIChild(manager, maximized)) {
            win::SendMessage(child, win::WM_SYSCOMMAND, commands[pressed], 0);
        }
    } else if (manager->OnCloseButtonClick) {
        manager->OnCloseButtonClick(manager);
    }
}

void TuxBarControl::HandleItemMouseMove(gui::TShiftState shift, win::POINT point, TuxBarItemControl* itemControl)
{
    TCustomuxBarControl::HandleItemMouseMove(shift, point, itemControl);
    if (!uxBarControlExists(this)) {
        return;
    }
    HandleMDIButtonMove(point);
    if (!uxBarActiveBarControl() && GetPainter()->SupportsQuickCustomizing() && IsMarkVisible() && markState_ != 2) {
        SetMarkState(MarkContains(point) ? 1 : 0);
    }
}

void TuxBarControl::HandleMouseLeave()
{
    TCustomuxBarControl::HandleMouseLeave();
    if (uxBarControlExists(this) && !mdiButtons.pressed && mdiButtons.hot) {
        mdiButtons.hot = false;
        mdiButtons.hotIndex = -1;
        Invalidate();
    }
}

void TuxBarControl::HandleNCLButtonDown(win::TMessage& message)
{
    if (IsNotInPopupWindow()) {
        CloseControl();
    }
    if (!uxBarControlExists(this)) {
        return;
    }
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    const win::POINT screen = ToolbarPointFromLParam(message.LParam);
    const win::POINT local{screen.x - window.left, screen.y - window.top};
    win::RECT close{};
    GetCloseButtonRect(close);
    int index = -1;
    if (!win::IsRectEmpty(&close) && PointInToolbarRect(close, local)) {
        index = -2;
    } else if (TuxBar* bar = ownBar_ ? ownBar_ : bar_; bar && bar->CaptionButtons()) {
        index = bar->CaptionButtons()->IndexAtPoint(local);
    }
    if (index == -1) {
        TCustomuxBarControl::WndProc(message);
        return;
    }
    if (!GetBarManager()->HideFloatingBarsWhenInactive()) {
        uxBarActivateTopWindowOf(Handle());
    }
    RunCaptionButtonLoop(index);
}

void TuxBarControl::RunCaptionButtonLoop(int index)
{
    TuxBar* captionBar = ownBar_ ? ownBar_ : bar_;
    TuxBarCaptionButtons* buttons = captionBar ? captionBar->CaptionButtons() : nullptr;
    auto localCursor = [&]() {
        win::RECT window{};
        win::GetWindowRect(Handle(), &window);
        const win::POINT cursor = ToolbarCursorPos();
        return win::POINT{cursor.x - window.left, cursor.y - window.top};
    };
    auto over = [&](win::POINT local) {
        if (index == -2) {
            win::RECT close{};
            GetCloseButtonRect(close);
            return PointInToolbarRect(close, local);
        }
        return buttons && buttons->IndexAtPoint(local) == index;
    };
    auto showState = [&](bool pressed, win::POINT local) {
        if (index == -2) {
            SetCloseButtonState(over(local) ? (pressed ? 2 : 1) : (pressed ? 1 : 0));
        } else if (buttons) {
            buttons->UpdateStatesAt(local, pressed);
        }
    };
    showState(true, localCursor());
    win::SetCapture(Handle());
    bool clicked = false;
    win::MSG msg{};
    while (win::GetCapture() == Handle()) {
        const int got = win::GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) {
                // The quit message belongs to the loop that runs the program.
                win::PostQuitMessage(int(msg.wParam));
            }
            break;
        }
        if (msg.message == win::WM_MOUSEMOVE && msg.hwnd == Handle()) {
            showState(true, localCursor());
        } else if (msg.message == win::WM_LBUTTONUP) {
            clicked = over(localCursor());
            break;
        } else {
            win::TranslateMessage(&msg);
            win::DispatchMessage(&msg);
        }
    }
    if (!uxBarControlExists(this)) {
        return;
    }
    if (win::GetCapture() == Handle()) {
        win::ReleaseCapture();
    }
    showState(false, {-1, -1});
    if (!clicked) {
        return;
    }
    if (index == -2) {
        TuxBarManager* manager = GetBarManager();
        TuxBar* bar = bar_;
        bar->SetVisible(false);
        manager->NotifyDesignerModified();
        if (manager->OnBarClose) {
            manager->OnBarClose(manager, bar);
        }
        return;
    }
    ClickCaptionButton(index);
}

// --- Menu mode ---

void TuxBarControl::SelectItemControl(TuxBarItemControl* itemControl)
{
    TuxBarManager* manager = GetBarManager();
    // Menu mode takes the keyboard here: another bar still lit under the mouse lets go of it.
    if (TCustomuxBarControl* tracked = manager->MouseTrackingBarControl(); tracked && tracked != this) {
        tracked->MouseLeaveHandling();
    }
    uxBarCancelModeOfActiveForm();
    previousFocus_ = win::GetFocus();
    if (IsCustomizing() && !IsMarkPopup() && IsNotInPopupWindow()
        && !(Parent() && Parent()->HandleAllocated() && win::GetFocus() == Parent()->Handle())) {
        if (gui::TCustomForm* form = GetOwnerForm(); form && form->HandleAllocated()) {
            uxBarSetWindowZOrder(form->Handle(), win::HWND_TOP, false, 0);
        }
    }
    if (!itemControl && ItemLinks()) {
        // The maximised document's system menu is no place to start the keyboard at.
        TuxBarItemLinks* links = ItemLinks();
        for (int i = 0; i < links->ShownLinkCount() && !itemControl; ++i) {
            TuxBarItemControl* control = links->GetShownLink(i)->Control();
            if (!dynamic_cast<TSystemMenuSubItemControl*>(control)) {
                itemControl = control;
            }
        }
    }
    const controls::TclObjectLinkHolder alive(this);
    TCustomuxBarControl::SelectItemControl(itemControl);
    if (!alive) {
        return;
    }
    if (manager->FocusedBarControl() != this) {
        previousFocusedBar_.Reset(manager->FocusedBarControl());
        manager->SetFocusedBarControl(this);
    }
}

void TuxBarControl::ClearSelection()
{
    TuxBarManager* manager = GetBarManager();
    if (manager->FocusedBarControl() == this) {
        auto* previous = static_cast<TCustomuxBarControl*>(previousFocusedBar_.Get());
        previousFocusedBar_.Reset();
        manager->SetFocusedBarControl(previous);
    }
    const controls::TclObjectLinkHolder alive(this);
    TCustomuxBarControl::ClearSelection();
    if (!alive) {
        return;
    }
    RefreshHotTracking();
    gui::TCustomForm* owner = GetOwnerForm();
    if (previousFocus_ && win::IsWindowVisible(previousFocus_) && owner && owner->HandleAllocated()
        && win::GetActiveWindow() == owner->Handle()) {
        win::SetFocus(previousFocus_);
    }
    previousFocus_ = nullptr;
}

void TuxBarControl::SetActive(bool value)
{
    if (!value) {
        if (IsCustomizing() && GetSelectedControl()) {
            SelectByMouse(nullptr);
        }
        if (Active()) {
            if (auto* button = dynamic_cast<TuxBarButtonControl*>(GetSelectedControl()); button && button->IsDroppedDown()) {
                button->Deactivate(true);
            }
        }
        if (Downed()) {
            SetDowned(false);
            if (!IsCustomizing()) {
                DeactivateIfFocused();
            }
        }
    }
    TCustomuxBarControl::SetActive(value);
    if (value) {
        DeactivateIfFocused();
    }
}

void TuxBarControl::SetSelectedControl(TuxBarItemControl* itemControl)
{
    TuxBarItemControl* before = GetSelectedControl();
    TCustomuxBarControl::SetSelectedControl(itemControl);
    if (!uxBarControlExists(this)) {
        return;
    }
    TuxBarItemControl* now = GetSelectedControl();
    if (now && now != before && Active() && !IsCustomizing() && !now->Active()) {
        now->Activate(true);
    }
}

void TuxBarControl::ActivateItemControl(TuxBarItemControl* itemControl)
{
    if (itemControl && itemControl->IsEnabled() && itemControl->IsInteractive()) {
        controls::TclObjectLinkHolder alive(this);
        bool handled = false;
        if (Active() && (!(ControlKind() & bckActivatesWhenFocused) || IsFocusedBar())) {
            itemControl->ActiveBarMouseDown(itemControl == GetSelectedControl(), handled);
        } else {
            ActivateWithItemControl(itemControl);
        }
        if (!alive || handled) {
            return;
        }
        if (Active() && !itemControl->HasWindow()) {
            SetDowned(true);
        }
        if (TuxBarItemControl* selected = GetSelectedControl(); selected && selected->CapturesMouseOnPress()) {
            SetClickedControl(selected);
            win::SetCapture(Handle());
            selected->Invalidate();
        }
    } else if (itemControl) {
        SetActiveState(false);
    }
    TCustomuxBarControl::ActivateItemControl(itemControl);
}

void TuxBarControl::CustomizingItemClick(TuxBarItemControl* itemControl, gui::TMouseButton button,
                                         gui::TShiftState shift)
{
    if (!itemControl) {
        SetActiveState(false);
    }
    TCustomuxBarControl::CustomizingItemClick(itemControl, button, shift);
}

void TuxBarControl::BeginCustomizingDrag(win::POINT point, bool allowSizing)
{
    TuxBarItemControl* selected = GetDesignSelectedControl();
    if (allowSizing && selected && selected->IsSizingPoint(point)) {
        selected->BeginSizing(point);
        sizingItem_ = true;
        win::SetCapture(Handle());
        return;
    }
    TCustomuxBarControl::BeginCustomizingDrag(point, allowSizing);
}

void TuxBarControl::EndItemSizing(bool apply)
{
    // Cleared first: releasing the capture below comes back here as a capture loss.
    sizingItem_ = false;
    if (TuxBarItemControl* selected = GetDesignSelectedControl()) {
        selected->EndSizing(apply);
    }
    if (HandleAllocated() && win::GetCapture() == Handle()) {
        win::ReleaseCapture();
    }
}

void TuxBarControl::HandleSetCursor(win::TMessage& message)
{
    win::POINT point = ToolbarCursorPos();
    win::ScreenToClient(Handle(), &point);
    TuxBarItemControl* selected = GetDesignSelectedControl();
    if (sizingItem_ || (selected && selected->IsSizingPoint(point))) {
        win::SetCursor(gui::Screen()->Cursors(cruxBarEditSizing));
        message.Result = 1;
        return;
    }
    if (!moving_ && CanMove()) {
        win::RECT grip{};
        GetBorderRect(grip);
        SetCursor(PointInToolbarRect(grip, point) ? gui::crSizeAll : gui::crDefault);
    }
    TCustomuxBarControl::WndProc(message);
}

void TuxBarControl::ShowContextPopup()
{
    if (IsCustomizing()) {
        TCustomuxBarControl::ShowContextPopup();
        return;
    }
    if (toolbarServices) {
        toolbarServices->ShowToolbarsPopup(GetBarManager(), GetPainter());
    }
}

void TuxBarControl::DoClose()
{
    DeactivateIfFocused();
    if (!uxBarControlExists(this)) {
        return;
    }
    if (IsMarkPopup()) {
        if (TCustomuxBarControl* parent = ParentBarControl()) {
            // A left press on the mark that closes the popup goes on to the toolbar, where it would open
            // the popup again: the toolbar lets that click pass.
            if (auto* toolbar = dynamic_cast<TuxBarControl*>(parent);
                toolbar && uxBarIsLeftMouseButtonDown() && toolbar->IsCursorInMark()) {
                toolbar->SetIgnoreMouseClick(true);
            }
            // Letting go of the mark frees the mark's popup: this one.
            const controls::TclObjectLinkHolder alive(this);
            parent->SetMarkState(0);
            if (!alive) {
                return;
            }
        }
    }
    TCustomuxBarControl::DoClose();
}

bool TuxBarControl::IsInputBlocked(bool checkLastPos)
{
    if (TCustomuxBarControl::IsInputBlocked(checkLastPos)) {
        return true;
    }
    // While a quick popup that blocks is open, the other bars take no input: the popup and the toolbar
    // whose mark opened it do.
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        auto* popup = dynamic_cast<TuxBarControl*>(design->QuickControl());
        if (popup && popup != this && popup->ParentBarControl() != this && popup->BlocksOtherBars()) {
            return true;
        }
    }
    if (DockingStyle() != dsNone) {
        gui::TCustomForm* form = GetOwnerForm();
        if (form && !uxBarIsFormActive(form)) {
            const win::HWND active = win::GetActiveWindow();
            auto* ownerForm = dynamic_cast<gui::TWinControl*>(GetBarManager()->Owner());
            if (!ownerForm || !ownerForm->HandleAllocated() || !active
                || (active != ownerForm->Handle() && win::GetParent(active) != ownerForm->Handle())) {
                return true;
            }
        }
    }
    return false;
}

// --- Messages ---

void TuxBarControl::HandleWindowDestroy(win::TMessage& message)
{
    // The dock knows its toolbar's window goes: the row's count of toolbars and the places in it are none
    // to keep meanwhile.
    TuxDockControl* dock = DockingStyle() != dsNone ? DockControl() : nullptr;
    const controls::TclObjectLinkHolder dockAlive(dock);
    const bool wasDestroying = dock && dock->DestroyingBarWindows();
    const UpdateBracket destroying(
        [&] {
            if (dock) {
                dock->SetDestroyingBarWindows(true);
            }
        },
        [&] {
            if (dockAlive) {
                dock->SetDestroyingBarWindows(wasDestroying);
            }
        });
    StopMarkTimer();
    TCustomuxBarControl::WndProc(message);
    TuxBarManager* manager = GetBarManager();
    if (bar_ && !IsDockingLocked() && !IsInternalPopup() && !IsDestroying() && bar_->Visible()
        && !manager->IsDestroying()) {
        // Destroyed from outside: the manager shows the bar again when its dock's window returns.
        manager->AddRestoringBar(bar_);
        SetVisible(false);
    }
}

void TuxBarControl::HandleFontChanged(win::TMessage& message)
{
    RefreshCanvasFont();
    if (HandleAllocated()) {
        MeasureMetrics();
        if (!IsDockingLocked()) {
            SelectByMouse(nullptr);
            InvalidateAll();
        }
    }
    TCustomuxBarControl::WndProc(message);
}

void TuxBarControl::RefreshLayout()
{
    UpdateDoubleClicks();
    MeasureMetrics();
    if (moving_) {
        // A dragged bar changes rows as it goes: its item controls, inner windows and all, stay.
        UseDoubleBuffering();
        NotifyFrameChanged();
        RebuildKeepingItemControls(RotatesText());
    } else if (DockingStyle() != dsNone) {
        RepaintBar();
    } else if (TuxBar* bar = bar_) {
        // Hidden, the bar frees this control; shown again, it makes a new one.
        bar->SetVisible(false);
        bar->SetVisible(true);
    }
}

void TuxBarControl::RefreshFont()
{
    Font()->Assign(GetBarFont());
    if (HandleAllocated()) {
        win::SendMessage(Handle(), gui::CM_FONTCHANGED, 0, 0);
    }
}

void TuxBarControl::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_NCHITTEST:
        HandleNCHitTest(message);
        return;
    case win::WM_NCCALCSIZE:
        HandleNCCalcSize(message);
        return;
    case win::WM_SIZING:
        HandleSizing(message);
        return;
    case win::WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<win::MINMAXINFO*>(message.LParam);
        info->ptMinTrackSize = {10, 10};
        info->ptMaxTrackSize = {30000, 30000};
        info->ptMaxSize = {30000, 30000};
        info->ptMaxPosition = {30000, 30000};
        return;
    }
    case win::WM_WINDOWPOSCHANGING:
        HandleWindowPosChanging(message);
        return;
    case win::WM_NCLBUTTONDOWN:
        HandleNCLButtonDown(message);
        return;
    case win::WM_LBUTTONDBLCLK:
    case win::WM_NCLBUTTONDBLCLK:
        if (hitCode_ == win::HTCAPTION && !GetBarManager()->IsDesigning()) {
            ToggleDocking();
            return;
        }
        if (message.Msg == win::WM_LBUTTONDBLCLK) {
            const win::POINT point = ToolbarPointFromLParam(message.LParam);
            if (MarkContains(point)) {
                HandleMarkClick(point);
                return;
            }
        }
        break;
    case win::WM_MOUSEMOVE:
        if (mdiButtons.pressed) {
            HandleMDIButtonMove(ToolbarPointFromLParam(message.LParam));
            return;
        }
        if (sizingItem_) {
            if (TuxBarItemControl* selected = GetDesignSelectedControl()) {
                selected->DoSizing(ToolbarPointFromLParam(message.LParam));
            }
            return;
        }
        break;
    case win::WM_LBUTTONUP:
        if (mdiButtons.pressed) {
            HandleMDIButtonUp();
            return;
        }
        if (sizingItem_) {
            EndItemSizing(true);
            return;
        }
        break;
    case win::WM_SETCURSOR:
        HandleSetCursor(message);
        return;
    case win::WM_CANCELMODE:
        if (mdiButtons.pressed) {
            mdiButtons = {};
            win::ReleaseCapture();
            Invalidate();
        }
        break;
    case win::WM_TIMER:
        if (message.WParam == MarkTimerId && timerId_) {
            HandleMarkTimer();
            return;
        }
        break;
    case win::WM_SETFOCUS:
        return;
    case win::WM_MOUSEACTIVATE:
        TCustomuxBarControl::WndProc(message);
        if (DockingStyle() == dsNone && !Active() && HandleAllocated()) {
            uxBarSetWindowZOrder(Handle(), win::HWND_TOP, false, 0);
        }
        return;
    case win::WM_SIZE:
        if (!IsDestroying()) {
            TCustomuxBarControl::WndProc(message);
            RecomputeViewInfo();
            AfterResize(0);
        }
        return;
    case win::WM_CAPTURECHANGED:
        TCustomuxBarControl::WndProc(message);
        if (sizingItem_) {
            EndItemSizing(false);
        }
        return;
    case win::WM_DESTROY:
        HandleWindowDestroy(message);
        return;
    case win::WM_GETDLGCODE:
        message.Result = 7;
        return;
    case win::WM_KEYDOWN:
        if (uxBarActiveBarControl()) {
            // A key the selected control takes goes to it first, turned as the bar's arrows are (Down on a
            // title opens its menu, Right on a vertical bar's); while keyboard navigation runs, the hooks
            // hand such keys over before they come here.
            if (win::WORD key = ArrowForLayout(win::WORD(message.WParam)); ForwardKeyToSelectedControl(key)) {
                return;
            }
            if (message.WParam == win::VK_RETURN && GetSelectedControl()) {
                GetSelectedControl()->ControlClick(false, 0);
                return;
            }
            if (message.WParam == win::VK_ESCAPE) {
                CloseByEscape();
                return;
            }
        }
        break;
    case gui::CM_FONTCHANGED:
        HandleFontChanged(message);
        return;
    default:
        break;
    }
    TCustomuxBarControl::WndProc(message);
}

TuxBarControl* uxBarTopParentToolbar(TCustomuxBarControl* barControl)
{
    return dynamic_cast<TuxBarControl*>(uxBarTopParentBar(barControl));
}

}  // namespace bars

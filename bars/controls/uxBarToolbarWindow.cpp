// The toolbar's window: made docked or floating, moved between a dock and the open with a docked and a
// floating window kept through the drag, docked or floated by a double click, its place stored in its bar,
// and the messages it handles. The mark is uxBarToolbarMark.cpp's, the frame and the floating caption
// uxBarToolbarFrame.cpp's, menu mode and the mouse uxBarToolbarInput.cpp's, a toolbar shown as a popup
// uxBarToolbarPopup.cpp's.

#include "bars/controls/uxBarToolbarControl.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarDragging.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUnit.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/wintypes/Points.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <utility>

namespace bars {

namespace {

IuxBarToolbarServices* toolbarServices = nullptr;

}  // namespace

IuxBarToolbarServices* uxBarToolbarServices() { return toolbarServices; }
void uxBarSetToolbarServices(IuxBarToolbarServices* services) { toolbarServices = services; }

TuxBarControl::~TuxBarControl()
{
    markAccessibilityHelper_.Detach();
    mark_.StopPoll();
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
    const win::POINT cursor = uxBarCursorPos();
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
    if (moved || sized) {
        mark_.FollowToolbar();
    }
    if (moved && !sized && HandleAllocated() && bar_->IsSizeGripVisible() != sizeGripVisible_) {
        RepaintBar();
    }
    if (IsInternalPopup() && (windowPos.flags & win::SWP_HIDEWINDOW) && !IsDestroying()) {
        ResetParentMark();
    }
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
    mark_.StopPoll();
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
            const win::POINT point = win::PointOf(message.LParam);
            if (mark_.Contains(point)) {
                HandleMarkClick(point);
                return;
            }
        }
        break;
    case win::WM_MOUSEMOVE:
        if (PressedMDIButton() >= 0) {
            HandleMDIButtonMove(win::PointOf(message.LParam));
            return;
        }
        if (sizingItem_) {
            if (TuxBarItemControl* selected = GetDesignSelectedControl()) {
                selected->DoSizing(win::PointOf(message.LParam));
            }
            return;
        }
        break;
    case win::WM_LBUTTONUP:
        if (PressedMDIButton() >= 0) {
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
        CancelMDIButtonPress();
        break;
    case win::WM_TIMER:
        if (mark_.IsPollTimer(message.WParam)) {
            if (!mark_.PointerStays() && markState_ == 1) {
                SetMarkState(0);
            }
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

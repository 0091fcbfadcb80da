// Dragging a toolbar by its grip or floating caption: a modal loop that moves, docks, undocks and floats
// the bar control at once on every mouse move, so the user sees where the bar goes while dragging.

#include "bars/controls/uxBarDragging.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/model/uxBarRoutines.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/win/HitTest.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace bars {

namespace {

// One wait for docking at a time in the process: the timer and the manager whose drag it serves.
struct DockingWait {
    win::UINT_PTR timer = 0;
    TuxBarManager* manager = nullptr;
};
DockingWait dockingWait;
// Set while the wait's end moves the bar: that move docks at once.
bool movingFromTimer = false;

void StopDockingWait()
{
    uxBarKillTimerId(nullptr, dockingWait.timer);
    dockingWait.manager = nullptr;
}

bool CtrlHeld() { return win::GetAsyncKeyState(win::VK_CONTROL) < 0; }

win::POINT Plus(win::POINT a, win::POINT b) { return {a.x + b.x, a.y + b.y}; }
win::POINT Minus(win::POINT a, win::POINT b) { return {a.x - b.x, a.y - b.y}; }

void SetDesignDragging(bool value)
{
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        const TuxBarDesignStates states = design->DesignStates();
        design->SetDesignStates(value ? states | bdsDragging : states & TuxBarDesignStates(~bdsDragging));
    }
}

// Places a floating control so that its drag point lies under the screen point.
void PlaceFloating(TuxBarControl* barControl, win::POINT point, bool resize)
{
    win::POINT grab{};
    barControl->GetDragOffset(dsNone, grab);
    if (resize) {
        const win::SIZE size = barControl->CalcSizeForDockingStyle(dsNone);
        barControl->SetBounds(point.x - grab.x, point.y - grab.y, size.cx, size.cy);
    } else {
        barControl->SetBounds(point.x - grab.x, point.y - grab.y, barControl->Width(), barControl->Height());
    }
}

void WaitForDockingTimerProc(win::HWND, win::UINT, win::UINT_PTR, win::DWORD);

// One step of the drag to the screen point: moves the control in its dock or floating, or docks, undocks
// or floats it. A floating bar over a dock waits the manager's WaitForDockingTime at rest.
void MoveDraggedBarControl(TuxBars* bars, TuxBarControl* barControl, win::POINT point)
{
    TuxBar* bar = barControl ? barControl->Bar() : nullptr;
    if (!bar) {
        return;
    }
    TuxDockControl* targetDock = nullptr;
    TuxBarDockingStyle target = uxBarFindDockingTarget(bar, point, targetDock);
    TuxBarManager* manager = bars->BarManager();
    if (!manager->DoDocking(bar, target, targetDock)) {
        return;
    }
    if (!movingFromTimer && barControl->DockingStyle() == dsNone && target != dsNone) {
        StopDockingWait();
        dockingWait.timer = win::SetTimer(nullptr, 0, win::UINT(manager->WaitForDockingTime()), &WaitForDockingTimerProc);
        dockingWait.manager = manager;
        target = dsNone;
        targetDock = nullptr;
    }
    if (target == dsNone) {
        point = Minus(point, bars->DragOffset());
    }
    if (target == barControl->DockingStyle() && targetDock == barControl->DockControl()) {
        if (targetDock) {
            targetDock->MoveBarControl(barControl, point);
        } else {
            PlaceFloating(barControl, point, false);
        }
        return;
    }
    controls::TclObjectLinkHolder alive(barControl);
    if (barControl->HandleAllocated()) {
        win::SetWindowPos(barControl->Handle(), nullptr, 0, 0, 0, 0,
                          win::SWP_HIDEWINDOW | win::SWP_NOACTIVATE | win::SWP_NOMOVE | win::SWP_NOSIZE
                              | win::SWP_NOZORDER);
    }
    if (barControl->DockControl()) {
        bars->UndockBarControl(barControl->DockingStyle(), barControl->DockControl(), barControl);
        bar->LeaveDockRow();
        if (bar->ItemLinks()) {
            bar->ItemLinks()->SetShownLimit(-1);
        }
    }
    {
        const UpdateBracket docking([barControl] { barControl->BeginDockingLock(); },
                                    [barControl, &alive] {
                                        if (alive) {
                                            barControl->EndDockingLock();
                                        }
                                    });
        // The control changes its style before the bar hears of it, so the bar keeps this control.
        barControl->ChangeDockingStyle(target, targetDock);
        bar->DockTo(target, targetDock);
        if (targetDock) {
            bars->DockBarControlAt(target, targetDock, point, barControl);
        } else {
            PlaceFloating(barControl, point, true);
        }
    }
    if (alive && barControl->HandleAllocated()) {
        win::ShowWindow(barControl->Handle(), win::SW_SHOWNA);
    }
}

// The wait for docking is over: the moving bar control of the manager the wait served moves again.
void WaitForDockingTimerProc(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
{
    TuxBarManager* manager = dockingWait.manager;
    StopDockingWait();
    TuxBars* bars = manager ? manager->Bars() : nullptr;
    if (!bars || !bars->MovingBarControl()) {
        return;
    }
    movingFromTimer = true;
    struct Reset {
        ~Reset() { movingFromTimer = false; }
    } reset;
    MoveDraggedBarControl(bars, bars->MovingBarControl(), Plus(uxBarCursorPos(), bars->DragOffset()));
}

// The first of the manager's docks on the side that takes the bar with the point in its zone.
TuxDockControl* FindDockControlForSide(TuxBarManager* manager, TuxBar* bar, TuxBarDockingStyle side, win::POINT point)
{
    for (TuxDockControl* dock : manager->AllDockControls()) {
        if (dock->GetDockingStyle() != side || !(dock->CanFocus() || manager->IsDesigning())) {
            continue;
        }
        if (manager->DoDocking(bar, side, dock) && uxBarIsPointInDockingZone(dock, point)) {
            return dock;
        }
    }
    return nullptr;
}

}  // namespace

void uxBarRunBarDragLoop(TuxBarControl* barControl)
{
    TuxBar* bar = barControl ? barControl->Bar() : nullptr;
    TuxBars* bars = bar ? bar->Bars() : nullptr;
    if (!bars || !bar->CanChangeDocking() || bars->DragLoopRunning()) {
        return;
    }
    TuxDockControl* startDock = barControl->DockControl();
    TuxDockCol* startCol = startDock ? barControl->FindDockCol() : nullptr;
    if (startCol) {
        startCol->StorePosition();
        bar->SetDockedLeft(startCol->Position().x);
        bar->SetDockedTop(startCol->Position().y);
    }
    controls::TclObjectLinkHolder alive(barControl);
    bars->SetDragLoopRunning(true);
    barControl->SetMoving(true);
    const win::POINT start = uxBarCursorPos();
    bars->SetDragStartStyle(barControl->DockingStyle());
    bars->SetDragOffset({});
    if (startCol && startDock->Parent()) {
        const win::POINT colScreen = startDock->ClientToScreen(startCol->Position());
        startDock->RemoveBarControl(barControl, startCol, false);
        win::POINT rowPoint = start;
        startDock->CalcNewRowPoint(bar->Row(), bar->OneOnRow(), rowPoint);
        bars->SetDragOffset(barControl->IsVertical() ? win::POINT{rowPoint.x - start.x, 0}
                                                     : win::POINT{0, rowPoint.y - start.y});
        barControl->BeginDockingLock();
        startDock->InsertBarControl(barControl, colScreen, false);
        barControl->EndDockingLock();
    }
    // The bar and its dock show their new state before the loop takes the mouse.
    for (gui::TWinControl* shown : {static_cast<gui::TWinControl*>(barControl), static_cast<gui::TWinControl*>(startDock)}) {
        if (shown && shown->HandleAllocated()) {
            win::UpdateWindow(shown->Handle());
        }
    }
    SetDesignDragging(true);
    const win::HWND captureWindow = bars->BarManager()->MessageBoxOwnerWindow();
    win::SetCapture(captureWindow);
    win::POINT last{-1, -1};
    // However the loop ends, the drag's modes end with it.
    const UpdateBracket dragModes([bars] {
        bars->SetDragLoopRunning(false);
        SetDesignDragging(false);
    });
    {
        // The mouse is given back and the bar stops moving, also when the loop raises.
        const UpdateBracket mouse([&] {
            StopDockingWait();
            if (win::GetCapture() == captureWindow) {
                win::ReleaseCapture();
            }
            if (alive) {
                barControl->SetMoving(false);
            }
        });
        while (alive && win::GetCapture() == captureWindow) {
            win::MSG msg{};
            const win::BOOL got = win::GetMessage(&msg, nullptr, 0, 0);
            if (got == -1) {
                break;
            }
            if (!got) {
                win::PostQuitMessage(int(msg.wParam));
                break;
            }
            // With Alt held the keys come as system keys: they steer the drag alike, and none reaches a menu.
            const bool key = msg.message == win::WM_KEYDOWN || msg.message == win::WM_KEYUP
                             || msg.message == win::WM_SYSKEYDOWN || msg.message == win::WM_SYSKEYUP;
            if (key && msg.wParam == win::VK_CONTROL) {
                // Ctrl alone re-evaluates the target where the mouse is.
                msg = {};
                msg.message = win::WM_MOUSEMOVE;
                msg.pt = uxBarCursorPos();
                last = {-1, -1};
            } else if (key) {
                if (msg.wParam == win::VK_ESCAPE) {
                    break;
                }
                continue;
            }
            if (msg.message == win::WM_MOUSEMOVE) {
                // Where the cursor was, not the message's client point read against where its window is now:
                // the bar moves under the cursor, and a move a bar control posts for its own hot tracking
                // would otherwise move it again, for ever.
                const win::POINT point = msg.pt;
                if (point.x != last.x || point.y != last.y) {
                    MoveDraggedBarControl(bars, barControl, Plus(point, bars->DragOffset()));
                    last = point;
                }
                continue;
            }
            if (msg.message == win::WM_LBUTTONUP) {
                break;
            }
            win::TranslateMessage(&msg);
            win::DispatchMessage(&msg);
        }
    }
    if (alive) {
        if (TuxDockControl* dock = barControl->DockControl()) {
            dock->StoreColPositions();
        }
    }
}

TuxBarDockingStyle uxBarFindDockingTarget(TuxBar* bar, win::POINT point, TuxDockControl*& dockControl)
{
    dockControl = nullptr;
    TuxBars* bars = bar ? bar->Bars() : nullptr;
    if (!bars || (bars->DragLoopRunning() && CtrlHeld())) {
        return dsNone;
    }
    for (const win::POINT tried : {point, Minus(point, bars->DragLoopRunning() ? bars->DragOffset() : win::POINT{})}) {
        for (TuxBarDockingStyle side : {dsLeft, dsRight, dsTop, dsBottom}) {
            if (TuxDockControl* dock = FindDockControlForSide(bars->BarManager(), bar, side, tried)) {
                dockControl = dock;
                return side;
            }
        }
    }
    return dsNone;
}

bool uxBarIsPointInDockingZone(TuxDockControl* dockControl, win::POINT point)
{
    win::RECT zone{};
    dockControl->GetDockingZoneRect(zone);
    if (!win::PtInRect(&zone, point)) {
        return false;
    }
    gui::TWinControl* parent = dockControl->Parent();
    gui::TWinControl* grandParent = parent ? parent->Parent() : nullptr;
    if (!dockControl->HandleAllocated() || !grandParent || !grandParent->HandleAllocated() || !parent->HandleAllocated()) {
        return true;
    }
    win::POINT inGrandParent = point;
    win::ScreenToClient(grandParent->Handle(), &inGrandParent);
    return win::ChildWindowFromPointEx(grandParent->Handle(), inGrandParent, win::CWP_SKIPINVISIBLE) == parent->Handle();
}

}  // namespace bars

// Detachable menus: a menu opened by a sub-item that allows it carries a caption strip along its top. A drag
// on the strip takes the sub-item's bar off as a floating toolbar under the mouse; letting go leaves it
// there, coming back to the strip or pressing Escape puts it away and opens the menu again.

#include "bars/controls/uxBarSubMenuControl.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubItemControl.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/classes/ResourceStrings.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/GdiTypes.h"

namespace bars {

inline constexpr classes::TResStringRec SuxBarDetachMenuHint{"SuxBarDetachMenuHint", "Drag to make this menu float"};

namespace {

// How far the mouse leaves the caption before the bar comes off.
constexpr int kDetachMargin = 15;

// The floating bar's control window: centred on the cursor, its caption half above it.
void MoveFloatingBar(TuxBar* bar, win::POINT cursor)
{
    TCustomuxBarControl* control = bar->Control();
    if (!control || !control->HandleAllocated()) {
        return;
    }
    const int captionHalf = control->GetPainter()->FloatingCaptionAreaHeight() / 2;
    win::SetWindowPos(control->Handle(), nullptr, cursor.x - control->Width() / 2, cursor.y - captionHalf, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

// Ends the drag whether the menu still stands or not: a bar taken off stays when dropped (and the open
// menus close), else it is put away.
void EndDetachDrag(win::HWND captureWindow, TuxBar* detachedBar, bool dropped)
{
    if (win::GetCapture() == captureWindow) {
        win::ReleaseCapture();
    }
    if (detachedBar) {
        if (dropped) {
            uxBarCloseActiveBarControls();
        } else {
            detachedBar->SetVisible(false);
        }
    }
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    design->SetDesignStates(design->DesignStates() & TuxBarDesignStates(~bdsDragging));
}

}  // namespace

bool TuxBarSubMenuControl::InDetachCaption(win::POINT screen)
{
    if (!HandleAllocated() || !IsDetachable()) {
        return false;
    }
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    win::RECT caption{};
    GetDetachCaptionRect(caption);
    return win::PtInRect(&caption, {screen.x - window.left, screen.y - window.top});
}

void TuxBarSubMenuControl::DrawDetachCaption(win::HDC dc)
{
    if (!IsDetachable()) {
        return;
    }
    win::RECT caption{};
    GetDetachCaptionRect(caption);
    GetPainter()->DrawDetachCaption(this, dc, caption);
}

void TuxBarSubMenuControl::SetDetachCaptionSelected(bool value)
{
    if (IsCustomizing() || win::GetCapture() || value == detachCaptionSelected_) {
        return;
    }
    detachCaptionSelected_ = value;
    if (HandleAllocated()) {
        const win::HDC dc = win::GetWindowDC(Handle());
        DrawDetachCaption(dc);
        win::ReleaseDC(Handle(), dc);
    }
    SetDragCursor(value);
    TuxBarManager* manager = GetBarManager();
    if (value) {
        manager->RequestHint(true, classes::LoadResString(SuxBarDetachMenuHint), this);
    } else if (!GetSelectedControl()) {
        manager->RequestHint(false, {}, nullptr);
    }
}

void TuxBarSubMenuControl::DetachDragLoop()
{
    // Moving the bar off closes this menu: from then on only what the drag holds itself is used.
    TuxBarSubItemControl* opener = subItemControl_;
    auto* subItem = opener ? dynamic_cast<TCustomuxBarSubItem*>(opener->GetItem()) : nullptr;
    TCustomuxBarControl* parent = ParentBarControl();
    if (!subItem || !parent || !parent->HandleAllocated()) {
        return;
    }
    controls::TclObjectLinkHolder menuAlive(this);
    controls::TclObjectLinkHolder openerAlive(opener);
    controls::TclObjectLinkHolder subItemAlive(subItem);
    if (subItem->OnDetaching) {
        subItem->OnDetaching(subItem);
        if (!menuAlive || !openerAlive || !subItemAlive) {
            return;
        }
    }
    TuxBarManager* manager = GetBarManager();
    const int barIndex = subItem->DetachingBar();
    TuxBar* bar = barIndex >= 0 ? manager->Bars()->GetBarAt(barIndex) : nullptr;
    if (!bar || bar->Control() == parent) {
        return;
    }
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    win::RECT area{};
    GetDetachCaptionRect(area);
    win::OffsetRect(&area, window.left, window.top);
    win::InflateRect(&area, kDetachMargin, kDetachMargin);
    const int floatingCaptionHalf = GetPainter()->FloatingCaptionAreaHeight() / 2;
    detachCaptionSelected_ = false;

    // While the drag runs the bars' hooks leave the keys and the mouse to it.
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    design->SetDesignStates(design->DesignStates() | bdsDragging);
    const win::HWND captureWindow = parent->Handle();
    win::SetCapture(captureWindow);
    controls::TclObjectLinkHolder barAlive(bar);
    auto reopen = [&] {
        if (openerAlive) {
            opener->Activate(true);
        }
    };
    bool detached = false;
    bool dropped = false;
    win::POINT last{window.left - 1, window.top - 1};
    // However the drag ends, the capture and the dragging mode end with it; a bar torn off stays only where
    // the button was released.
    const UpdateBracket endDrag([&] { EndDetachDrag(captureWindow, detached && barAlive ? bar : nullptr, dropped); });
    while (win::GetCapture() == captureWindow && barAlive) {
        win::MSG msg{};
        if (win::GetMessage(&msg, nullptr, 0, 0) <= 0) {
            if (msg.message == win::WM_QUIT) {
                win::PostQuitMessage(int(msg.wParam));
            }
            break;
        }
        if (msg.message == win::WM_KEYDOWN || msg.message == win::WM_KEYUP) {
            if (msg.wParam == win::VK_ESCAPE) {
                if (detached) {
                    bar->SetVisible(false);
                    detached = false;
                }
                reopen();
                break;
            }
            continue;
        }
        if (msg.message == win::WM_LBUTTONUP) {
            dropped = true;
            break;
        }
        if (msg.message != win::WM_MOUSEMOVE) {
            win::TranslateMessage(&msg);
            win::DispatchMessage(&msg);
            continue;
        }
        win::POINT cursor{};
        win::GetCursorPos(&cursor);
        if (cursor.x == last.x && cursor.y == last.y) {
            continue;
        }
        last = cursor;
        const bool inside = win::PtInRect(&area, cursor);
        if (!detached) {
            if (inside) {
                continue;
            }
            detached = true;
            if (openerAlive) {
                opener->Deactivate(true);
            }
            if (!barAlive) {
                break;
            }
            if (bar->Visible() && bar->DockingStyle() != dsNone) {
                bar->SetVisible(false);
                bar->SetDockingStyle(dsNone);
            }
            if (!bar->Visible()) {
                bar->SetFloatLeft(cursor.x - 100);
                bar->SetFloatTop(cursor.y - floatingCaptionHalf);
                bar->SetVisible(true);
            }
            continue;
        }
        if (inside) {
            bar->SetVisible(false);
            detached = false;
            reopen();
            break;
        }
        MoveFloatingBar(bar, cursor);
    }
}

}  // namespace bars

/*
 * Runs a list box inside a container, sharing its input with the container and covering the native
 * scroll bars with drawn ones. Dispatch is the hub: after messages that can affect scrolling it
 * calls UpdateDrawnScrollBars, which copies the native state into the bars, while a bar's own
 * scrolling returns to the list window through ScrollFromBar. Typed characters pass from KeyPress
 * to the search, which selects and clicks a match. The container and the bars can be destroyed
 * before the list, so Notification clears their pointers and users test them for null.
 */
#include "editors/container/clInnerListBox.h"

#include "editors/base/clGuards.h"
#include "editors/container/clContainerRoutines.h"

#include "controls/clGeometry.h"
#include "controls/clObjectLinks.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/scrollbars/clDrawnScrollBars.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/ControlMessages.h"
#include "platform/wintypes/Points.h"

#include <algorithm>

namespace editors {

TclCustomInnerListBox::TclCustomInnerListBox(classes::TComponent* owner)
    : TListBox(owner), clCanvas_(std::make_unique<controls::TclCanvas>(Canvas())),
      lookAndFeel_(std::make_unique<controls::TclLookAndFeel>(this))
{
    // Each bar starts hidden and gets no parent here; UpdateBar assigns one once the native bar
    // shows. The free notification lets the list forget a bar that is deleted elsewhere.
    const auto makeBar = [this](gui::TScrollBarKind kind) {
        auto* bar = new controls::TclScrollBar(this);
        bar->FreeNotification(this);
        bar->SetKind(kind);
        bar->SetSmallChange(1);
        bar->SetVisible(false);
        bar->LookAndFeel()->ChangeMaster(lookAndFeel_.get());
        bar->OnScroll = controls::TclScrollEvent::Of<&TclCustomInnerListBox::ScrollFromBar>(this);
        return bar;
    };
    hScrollBar_ = makeBar(gui::sbHorizontal);
    vScrollBar_ = makeBar(gui::sbVertical);
    lookAndFeel_->OnChanged =
        rtl::Method<void(controls::TclLookAndFeel*, controls::TclLookAndFeelValues)>::Of<
            &TclCustomInnerListBox::RepaintOnLookAndFeelChange>(this);
    SetBorderStyle(gui::bsNone);
    SetControlStyle((ControlStyle() & ~gui::csOpaque) | gui::csDoubleClicks);
    SetParentColor(false);
    SetParentFont(true);
}

TclCustomInnerListBox::~TclCustomInnerListBox()
{
    // The guards and holders of a call that freed the list stop at once.
    controls::clInvalidateObjectLinks(this);
    lookAndFeel_->OnChanged = nullptr;
    // A bar placed on another parent belongs to it there; one without a parent is ours to free.
    for (controls::TclScrollBar* bar : {hScrollBar_, vScrollBar_}) {
        if (bar) {
            // A bar can still exist when lookAndFeel_ is destroyed after this body, so its links
            // to that object and to ScrollFromBar are cut first.
            bar->LookAndFeel()->ChangeMaster(nullptr);
            bar->OnScroll = nullptr;
            bar->RemoveFreeNotification(this);
            if (!bar->Parent()) {
                delete bar;
            }
        }
    }
    hScrollBar_ = vScrollBar_ = nullptr;
}

const classes::TClassInfo& TclCustomInnerListBox::StaticClass()
{
    static const classes::TClassInfo info("TclCustomInnerListBox", &gui::TListBox::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclCustomInnerListBox>(c).Implements<IclContainerInnerControl>();
    });
    return info;
}

std::int32_t TclCustomInnerListBox::QueryInterface(const classes::TGUID& iid, void** object)
{
    return classes::GetInterface(this, iid, object);
}

void TclCustomInnerListBox::SetContainer(TclContainer* value)
{
    // The old container is unsubscribed before the new one is subscribed, so removal notices
    // follow the current container. Null simply detaches.
    if (container_) {
        container_->RemoveFreeNotification(this);
    }
    container_ = value;
    if (container_) {
        container_->FreeNotification(this);
    }
}

void TclCustomInnerListBox::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TListBox::Notification(component, operation);
    if (operation != classes::TOperation::Remove) {
        return;
    }
    // Clearing the pointer turns later uses into no-ops and keeps the destructor from deleting a
    // bar twice.
    if (component == hScrollBar_) {
        hScrollBar_ = nullptr;
    } else if (component == vScrollBar_) {
        vScrollBar_ = nullptr;
    } else if (component == container_) {
        container_ = nullptr;
    }
}

void TclCustomInnerListBox::RepaintOnLookAndFeelChange(controls::TclLookAndFeel*, controls::TclLookAndFeelValues)
{
    if (HandleAllocated()) {
        // RDW_FRAME brings in the non-client area too, where the size grip square is painted in
        // the painter's colour.
        win::RedrawWindow(Handle(), nullptr, nullptr, win::RDW_INVALIDATE | win::RDW_FRAME | win::RDW_ERASE);
    }
}

// ------------------------------------------------------------------------------------------------------------
// Input towards the container

void TclCustomInnerListBox::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    // The container sees the key first and can consume it by setting it to 0, in which case the
    // list's own handler is skipped.
    if (container_) {
        container_->KeyDown(key, shift);
    }
    if (key != 0) {
        TListBox::KeyDown(key, shift);
    }
}

void TclCustomInnerListBox::KeyPress(char& key)
{
    if (container_) {
        // Inside a container, Tab reaches neither side and Enter reaches the container only.
        // Without a container both go on to the list's own handling.
        if (key == '\t') {
            key = 0;
        }
        if (key != 0) {
            container_->KeyPress(key);
        }
        if (key == '\r') {
            key = 0;
        }
    }
    if (key != 0) {
        TListBox::KeyPress(key);
    }
    // Tested again because the inherited handler takes the key by reference and may have consumed
    // it.
    if (key != 0) {
        SearchIncrementally(key);
    }
}

void TclCustomInnerListBox::KeyUp(win::WORD& key, gui::TShiftState shift)
{
    if (container_) {
        // For Tab the container's KeyUp still runs, but with key 0, and the list's handler is
        // skipped.
        if (key == win::VK_TAB) {
            key = 0;
        }
        container_->KeyUp(key, shift);
    }
    if (key != 0) {
        TListBox::KeyUp(key, shift);
    }
}

void TclCustomInnerListBox::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    TListBox::MouseDown(button, shift, x, y);
    if (container_) {
        // Adding Left and Top turns list coordinates into those of its parent: a press at 5,4 in a
        // list placed at 2,2 is passed on as 7,6. The other mouse and drag methods do the same.
        container_->MouseDown(button, shift, x + Left(), y + Top());
    }
}

void TclCustomInnerListBox::MouseMove(gui::TShiftState shift, int x, int y)
{
    TListBox::MouseMove(shift, x, y);
    if (container_) {
        container_->MouseMove(shift, x + Left(), y + Top());
    }
}

void TclCustomInnerListBox::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    TListBox::MouseUp(button, shift, x, y);
    if (container_) {
        container_->MouseUp(button, shift, x + Left(), y + Top());
    }
}

void TclCustomInnerListBox::Click()
{
    // A click can scroll the list, so the drawn bar takes over the top index, but only when that
    // lies within the bar's range.
    if (vScrollBar_ && vScrollBar_->Visible() && TopIndex() >= vScrollBar_->Min() && TopIndex() <= vScrollBar_->Max()) {
        vScrollBar_->SetPosition(TopIndex());
    }
    TListBox::Click();
    if (container_) {
        container_->Click();
    }
}

void TclCustomInnerListBox::DblClick()
{
    TListBox::DblClick();
    if (container_) {
        container_->DblClick();
    }
}

bool TclCustomInnerListBox::DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos)
{
    // The container has first claim on the wheel; the list scrolls only when the container reports
    // it as not handled.
    if (container_ && container_->DoMouseWheel(shift, wheelDelta, mousePos)) {
        return true;
    }
    return TListBox::DoMouseWheel(shift, wheelDelta, mousePos);
}

void TclCustomInnerListBox::DragOver(classes::TObject* source, int x, int y, gui::TDragState state, bool& accept)
{
    // Unlike mouse events, which reach both, drag events go to the container instead of the list.
    if (container_) {
        container_->DragOver(source, x + Left(), y + Top(), state, accept);
    } else {
        TListBox::DragOver(source, x, y, state, accept);
    }
}

void TclCustomInnerListBox::DragDrop(classes::TObject* source, int x, int y)
{
    if (container_) {
        container_->DragDrop(source, x + Left(), y + Top());
    } else {
        TListBox::DragDrop(source, x, y);
    }
}

classes::TComponent* TclCustomInnerListBox::GetPopupMenu() const
{
    return container_ ? container_->GetPopupMenu() : TListBox::GetPopupMenu();
}

void TclCustomInnerListBox::WndProc(win::TMessage& message)
{
    // Caught before the inherited procedure, which would otherwise begin the list's own automatic
    // drag. In the designer the press keeps its normal handling.
    if (message.Msg == win::WM_LBUTTONDOWN && container_ && DragMode() == gui::dmAutomatic &&
        !HasState(classes::csDesigning)) {
        LeftPressDraggingContainer(message);
        return;
    }
    TListBox::WndProc(message);
}

void TclCustomInnerListBox::LeftPressDraggingContainer(win::TMessage& message)
{
    // Manual while the press is handled, so that the list's own automatic drag does not start.
    SetDragMode(gui::dmManual);
    // Remembered because handling the press below can run handlers that detach or replace the
    // container; the drag starts only if it is still the same one.
    TclContainer* container = container_;
    const gui::TShiftState shift = gui::MouseKeysToShiftState(message.WParam);
    const bool extending = gui::Has(shift, gui::ssShift) || gui::Has(shift, gui::ssCtrl);
    const int item = ItemAtPos(win::PointOf(message.LParam), true);
    // Pressing a selected item of a multi-select list drags the whole selection rather than narrowing it.
    if (MultiSelect() && item >= 0 && Selected(item) &&
        (!gui::Has(shift, gui::ssShift) || gui::Has(shift, gui::ssCtrl))) {
        container->BeginDrag(true);
    } else {
        TListBox::WndProc(message);
        // In a multi-select list, a press with Shift or Ctrl that reaches this branch only changes
        // the selection and starts no drag.
        if (container_ == container && !(MultiSelect() && extending)) {
            container->BeginDrag(false);
        }
    }
    SetDragMode(gui::dmAutomatic);
}

// ------------------------------------------------------------------------------------------------------------
// Incremental search

void TclCustomInnerListBox::SearchIncrementally(char& key)
{
    // Enter and Esc are no part of a search: they go on to close or confirm, leaving the text, the
    // selection and the click alone.
    if (!AutoComplete() || key == '\r' || key == 0x1B) {
        return;
    }
    const std::uint64_t now = rtl::GetTickCount64();
    // Keys closer together than the delay build one prefix. With a delay of 500, "a" and then "b"
    // 300 ms later search for "ab", while a "b" 600 ms later starts over as "b". Backspace
    // restarts the interval too.
    if (now - lastKeyTick_ >= AutoCompleteDelay()) {
        searchText_.clear();
    }
    lastKeyTick_ = now;
    // The program's code pages hold one byte per character.
    if (key == '\b') {
        if (!searchText_.empty()) {
            searchText_.pop_back();
        }
    } else {
        searchText_ += key;
    }
    // Only Backspace can leave the text empty here, as other keys append to it; the selection then
    // returns to the first item.
    if (searchText_.empty()) {
        SetItemIndex(0);
        Click();
    } else if (HandleAllocated()) {
        // Starting at -1 searches the whole list from the top. LB_FINDSTRING matches the beginning
        // of an item and ignores case.
        const auto found = win::SendMessage(Handle(), win::LB_FINDSTRING, win::WPARAM(-1),
                                            reinterpret_cast<win::LPARAM>(searchText_.c_str()));
        if (found != win::LB_ERR) {
            // A multi-select list keeps earlier selections, so they are cleared before the found
            // item is selected. The range ends at 0xFFFF, the largest index a packed word can
            // carry.
            if (MultiSelect()) {
                win::SendMessage(Handle(), win::LB_SELITEMRANGE, win::FALSE, win::MAKELPARAM(0, 0xFFFF));
                win::SendMessage(Handle(), win::LB_SELITEMRANGE, win::TRUE, win::MAKELPARAM(found, found));
            }
            SetItemIndex(int(found));
            Click();
        }
    }
    // A typed character counts as consumed even when no item matched; Backspace is left for the
    // caller.
    if (!searchText_.empty() && key != '\b') {
        key = 0;
    }
}

// ------------------------------------------------------------------------------------------------------------
// The drawn scroll bars

void TclCustomInnerListBox::UpdateBar(controls::TclScrollBar* bar, int barKind)
{
    if (!bar) {
        return;
    }
    // The native bar is the source of truth: its visibility, enabled state, place and scroll
    // values are copied to the drawn one. Without a parent or a visible native bar, the drawn bar
    // is shrunk to nothing and hidden.
    win::SCROLLBARINFO info;
    const bool known = win::GetScrollBarInfo(Handle(), barKind == win::SB_HORZ ? win::OBJID_HSCROLL : win::OBJID_VSCROLL,
                                             &info) != win::FALSE;
    const bool shown = known && clNativeScrollBarShown(info);
    if (!Parent() || !shown) {
        bar->SetBounds(0, 0, 0, 0);
        bar->SetVisible(false);
        return;
    }
    bar->SetEnabled(!(info.rgstate[0] & win::STATE_SYSTEM_UNAVAILABLE) && Parent()->Enabled());
    const win::RECT r = controls::clNativeScrollBarRect(Parent(), BoundsRect(), info);
    if (win::IsRectEmpty(&r)) {
        bar->SetVisible(false);
        return;
    }
    // Changing the parent can send messages that lead back to UpdateDrawnScrollBars; the raised
    // count makes such a call return at once.
    ++scrollBarsLock_;
    bar->SetParent(Parent());
    --scrollBarsLock_;
    bar->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    bar->SetCtl3D(false);
    bar->SetVisible(true);
    bar->BringToFront();
    clCopyNativeScrollParams(bar, Handle(), barKind);
    // Set after the native parameters are copied, so that a line step stays one unit whatever the
    // copy did.
    bar->SetSmallChange(1);
}

void TclCustomInnerListBox::UpdateDrawnScrollBars()
{
    // Nothing is updated while the list is being destroyed, during reparenting of a bar, while
    // redrawing is switched off or inside a running update. Without a window there are no native
    // bars to read.
    if (HasState(classes::csDestroying) || scrollBarsLock_ > 0 || redrawLocked_ || scrollBarsCalculating_ ||
        !HandleAllocated()) {
        return;
    }
    // Held across both bars, so a nested call returns above and a WM_NCCALCSIZE raised meanwhile
    // asks for no further update.
    TclFieldHold<bool> calculating(this, scrollBarsCalculating_, true);
    UpdateBar(hScrollBar_, win::SB_HORZ);
    UpdateBar(vScrollBar_, win::SB_VERT);
}

void TclCustomInnerListBox::ScrollFromBar(classes::TObject* sender, controls::TclScrollCode code, int& position)
{
    if (!HandleAllocated()) {
        return;
    }
    auto* bar = static_cast<controls::TclScrollBar*>(sender);
    // The position goes into the high word and the code into the low one: position 10 with code 5
    // gives 0x000A0005.
    const win::WPARAM wParam = win::WPARAM((std::uint32_t(position) << 16) | code);
    const win::LPARAM from = bar->HandleAllocated() ? reinterpret_cast<win::LPARAM>(bar->Handle()) : 0;
    // Straight to the list window's own procedure: through the control, a scroll message naming a
    // scroll bar window is handed back to that bar as its own scrolling, which would call this again.
    if (bar == hScrollBar_) {
        win::CallWindowProc(DefWndProc(), Handle(), win::WM_HSCROLL, wParam, from);
        // position is also the reply to the bar: it gets the place the list really reached, which
        // may differ from the one requested.
        position = win::GetScrollPos(Handle(), win::SB_HORZ);
        return;
    }
    // Line steps and thumb moves set the top index directly, so the full integer position is used
    // rather than the 16 bits a scroll message carries. Other codes, such as paging, are left to
    // the list window.
    if (code == controls::scLineUp || code == controls::scLineDown || code == controls::scPosition ||
        code == controls::scTrack) {
        SetTopIndex(position);
    } else {
        win::CallWindowProc(DefWndProc(), Handle(), win::WM_VSCROLL, wParam, from);
    }
    // After a line step the bar keeps the position it passed in; for other codes it is read back
    // from the window.
    if (code != controls::scLineUp && code != controls::scLineDown) {
        position = win::GetScrollPos(Handle(), win::SB_VERT);
    }
}

win::RECT TclCustomInnerListBox::SizeGripRect() const
{
    if (!hScrollBar_ || !vScrollBar_ || !hScrollBar_->Visible() || !vScrollBar_->Visible()) {
        return {};
    }
    // The bars are placed in the parent's coordinates, so the list's offset is taken off: a square
    // at 90,40 with the list at 10,10 becomes 80,30.
    return controls::clRectShift(controls::clSizeGripSquare(*hScrollBar_, *vScrollBar_), -Left(), -Top());
}

void TclCustomInnerListBox::PaintSizeGrip(win::HDC dc)
{
    const win::RECT square = SizeGripRect();
    if (win::IsRectEmpty(&square)) {
        return;
    }
    gui::TColor color = gui::clBtnFace;
    // The active painter of the container supplies the colour, so that the square matches the
    // skin; clBtnFace remains when there is no container or no painter.
    if (container_) {
        if (controls::TclCustomLookAndFeelPainterClass painter = container_->LookAndFeel()->GetActivePainter()) {
            color = painter->WindowBackColor();
        }
    }
    const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(color));
    win::FillRect(dc, &square, brush);
    win::DeleteObject(brush);
}

bool TclCustomInnerListBox::TriggersBarUpdate(win::UINT message) const
{
    // These messages can change the scroll range, the position or the place of the bars, so the
    // drawn ones must be matched to the native ones after them.
    switch (message) {
    case win::WM_WINDOWPOSCHANGED:
    case win::WM_HSCROLL:
    case win::WM_VSCROLL:
    case win::LB_ADDSTRING:
    case win::LB_INSERTSTRING:
    case win::LB_DELETESTRING:
    case win::LB_RESETCONTENT:
    case win::LB_SETCURSEL:
    case win::LB_SETHORIZONTALEXTENT:
    case win::LB_SETTOPINDEX:
    case win::LB_SETCARETINDEX:
    case win::WM_MOUSEWHEEL:
    case gui::CM_WININICHANGE: return true;
    // UpdateBar may itself cause a frame recalculation, and answering that with another update
    // would loop.
    case win::WM_NCCALCSIZE: return !scrollBarsCalculating_;
    default: return false;
    }
}

void TclCustomInnerListBox::DrawListItem(const win::DRAWITEMSTRUCT& item)
{
    gui::TCanvas& canvas = *Canvas();
    // The canvas borrows the device context of the item for this call only and lets go of it at
    // the end.
    canvas.SetHandle(item.hDC);
    canvas.SetFont(Font());
    canvas.SetBrush(Brush());
    // Windows sends an item ID of -1 for an empty list; as an int it is negative, so only the
    // background is filled and DrawItem is not called.
    const int index = int(item.itemID);
    if (index >= 0 && (item.itemState & win::ODS_SELECTED)) {
        canvas.Brush()->SetColor(gui::clHighlight);
        canvas.Font()->SetColor(gui::clHighlightText);
    }
    if (index < 0) {
        canvas.FillRect(item.rcItem);
    } else {
        DrawItem(index, item.rcItem, gui::OwnerDrawState(item.itemState));
    }
    // Drawn last, since DrawFocusRect inverts what is already there and item painting would cover
    // it.
    if ((item.itemState & win::ODS_FOCUS) && DrawsFocusRect()) {
        win::DrawFocusRect(item.hDC, &item.rcItem);
    }
    canvas.SetHandle(nullptr);
}

void TclCustomInnerListBox::DestroyWnd()
{
    // The flag belongs to the window being destroyed. Left set, it would keep a recreated window's
    // bars from being updated.
    redrawLocked_ = false;
    TListBox::DestroyWnd();
}

void TclCustomInnerListBox::Dispatch(win::TMessage& message)
{
    // The container may claim a key before the list sees it; a true result ends the handling here.
    if (container_ && (message.Msg == gui::CN_KEYDOWN || message.Msg == gui::CN_SYSKEYDOWN) &&
        container_->HandleInnerControlKey(message)) {
        return;
    }
    switch (message.Msg) {
    case gui::CN_DRAWITEM:
        DrawListItem(*reinterpret_cast<const win::DRAWITEMSTRUCT*>(message.LParam));
        message.Result = 1;
        return;
    case win::WM_GETDLGCODE:
        TListBox::Dispatch(message);
        if (container_) {
            message.Result |= win::DLGC_WANTCHARS;
            // Tab is requested as ordinary input so that the key handlers receive it, except while
            // Ctrl is held, which leaves Ctrl+Tab to the surrounding dialog navigation.
            if (!gui::Has(clGetCurrentShiftState(), gui::ssCtrl)) {
                message.Result |= win::DLGC_WANTTAB;
            }
        }
        return;
    case win::WM_SETREDRAW:
        TListBox::Dispatch(message);
        // A zero WParam switches redrawing off. Bar updates are skipped until it is switched on
        // again, when a single update covers everything that changed in between.
        redrawLocked_ = message.WParam == 0;
        if (!redrawLocked_) {
            UpdateDrawnScrollBars();
        }
        return;
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS: {
        TListBox::Dispatch(message);
        // On WM_SETFOCUS, WParam is the window losing focus. Focus moving from the container into
        // its own list is no change for the container, so it is not notified; other gains and
        // losses are.
        const bool fromContainer = message.Msg == win::WM_SETFOCUS && container_ && container_->HandleAllocated() &&
                                   win::HWND(message.WParam) == container_->Handle();
        if (container_ && !fromContainer && !container_->HasState(classes::csDestroying)) {
            container_->NotifyFocusChanged();
            container_->Refresh();
        }
        return;
    }
    case win::WM_NCPAINT: {
        TListBox::Dispatch(message);
        // The square lies outside the client area, so a window device context is needed, and it is
        // painted after the inherited handler so that it ends up on top.
        if (HandleAllocated()) {
            const win::HDC dc = win::GetWindowDC(Handle());
            PaintSizeGrip(dc);
            win::ReleaseDC(Handle(), dc);
        }
        return;
    }
    case win::WM_PRINT:
        // The non-client flag is removed so that the native frame and bars are not printed; only
        // the square is drawn, and the remaining parts go through the inherited handler.
        if (message.LParam & win::PRF_NONCLIENT) {
            message.LParam &= ~win::LPARAM(win::PRF_NONCLIENT);
            PaintSizeGrip(reinterpret_cast<win::HDC>(message.WParam));
        }
        break;
    default: break;
    }
    TListBox::Dispatch(message);
    // Runs after the inherited handling, when the native bars already reflect the message.
    if (TriggersBarUpdate(message.Msg)) {
        UpdateDrawnScrollBars();
        const win::RECT square = SizeGripRect();
        // A move or resize can shift the square, so a frame repaint is requested through the
        // WM_NCPAINT branch above; with fewer than two visible bars the square is empty and this
        // is skipped.
        if (message.Msg == win::WM_WINDOWPOSCHANGED && HandleAllocated() && !win::IsRectEmpty(&square)) {
            win::HRGN region = win::CreateRectRgn(square.left, square.top, square.right, square.bottom);
            win::SendMessage(Handle(), win::WM_NCPAINT, reinterpret_cast<win::WPARAM>(region), 0);
            win::DeleteObject(region);
        }
    }
}

}  // namespace editors

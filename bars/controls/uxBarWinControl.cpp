/*
 * Lets a bar item be edited in a real window placed over it, which is subclassed so that its
 * messages come to the control first. SetFocused is the centre: turned on, it puts the bar in menu
 * mode and ShowEditWindow sizes, fills and focuses the window; turned off, it calls EndEdit and
 * may give the focus back. Tab, Enter, Escape, a lost focus, deactivation and a destroyed window
 * all lead there, directly or through the bar. Handlers and bar calls on these paths can destroy
 * the control, so a link holder is checked before members are used again. The flags focused_,
 * cancelling_, endedByBar_ and updatingText_ tell re-entered code which step is under way.
 */
#include "bars/controls/uxBarWinControl.h"

#include "bars/controls/uxBarControl.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarWindowItems.h"

#include "controls/clEntryPoints.h"
#include "controls/clObjectLinkHolder.h"
#include "editors/container/clContainer.h"
#include "editors/container/clGlassPainting.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Font.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/ControlMessages.h"
#include "platform/wintypes/Points.h"

namespace bars {

namespace {

// The range runs over down, up and double-click of the left, right and middle buttons. Moves lie
// just below it and the wheel just above, so neither counts as a button message.
bool IsButtonMessage(win::UINT message)
{
    return message >= win::WM_LBUTTONDOWN && message <= win::WM_MBUTTONDBLCLK;
}

bool IsMouseRangeMessage(win::UINT message)
{
    return message >= win::WM_MOUSEMOVE && message <= win::WM_MOUSEWHEEL;
}

// Buffered painting comes with the visual-styles library, which may be missing.
bool BufferedPaintAvailable()
{
    const controls::TuxThemeLibrary* library = controls::clEntryPoints().ThemeLibrary;
    return library && library->BeginBufferedPaint && library->EndBufferedPaint && library->BufferedPaintSetAlpha;
}

// With no manager, or an owner that is not a windowed control, the question is asked for a null
// window.
bool OwnerFormShowing(TuxBarManager* manager)
{
    return uxBarIsWindowShowing(manager ? dynamic_cast<gui::TWinControl*>(manager->Owner()) : nullptr);
}

}  // namespace

// The windowed control.

const classes::TClassInfo& TuxBarWinControl::StaticClass()
{
    // Being local, the object is built on the first call, so it does not depend on the order in
    // which static objects of other units are set up.
    static const classes::TClassInfo info("TuxBarWinControl", &TuxBarItemControl::StaticClass());
    return info;
}

bool TuxBarWinControl::IsClickable() { return ParentBarControl()->RotatesText(); }

bool TuxBarWinControl::AllowsBarCloseFor(TuxBarManager* manager)
{
    if (!TuxBarItemControl::AllowsBarCloseFor(manager)) {
        return false;
    }
    // The control's own manager may always close once the base class agrees. Another manager may
    // do so only while both owner forms are showing and no text is being loaded into the inner
    // window.
    return manager == GetBarManager()
           || (OwnerFormShowing(manager) && OwnerFormShowing(GetBarManager()) && !updatingText_);
}

bool TuxBarWinControl::CanSelect()
{
    TuxBarItem* item = GetItem();
    return TuxBarItemControl::CanSelect() && item && item->CanSelect(ItemLink());
}

void TuxBarWinControl::Deactivate(bool immediately)
{
    // The base class may destroy the control while deactivating it, and the editing flags may be
    // touched only if it survived.
    controls::TclObjectLinkHolder alive(this);
    TuxBarItemControl::Deactivate(immediately);
    if (alive) {
        // A press on another control of the bar ends the editing here: the bar stays in menu mode, so that
        // the release reaches that control.
        const FlagHold byBar(endedByBar_);
        SetFocused(false);
    }
}

void TuxBarWinControl::Press(bool byMouse, win::WORD)
{
    // Opening the editor activates the bar, which can destroy this control. SetFocused can also
    // return without editing, which ForwardMouseDown checks for itself through focused_.
    controls::TclObjectLinkHolder alive(this);
    SetFocused(true);
    if (alive) {
        ForwardMouseDown(byMouse);
    }
}

void TuxBarWinControl::ActiveBarMouseDown(bool alreadySelected, bool& handled)
{
    if (!focused_) {
        TuxBarItemControl::ActiveBarMouseDown(alreadySelected, handled);
        return;
    }
    // The press counts as handled even when ForwardMouseMessage drops it, as it does for a point
    // inside the edit box.
    handled = true;
    ForwardMouseMessage(ParentBarControl()->CurrentMessage());
}

void TuxBarWinControl::EnabledChanged()
{
    // Editing ends before the base class reacts to the change. When nothing is being edited,
    // SetFocused returns at once and only the base class acts.
    controls::TclObjectLinkHolder alive(this);
    SetFocused(false);
    if (alive) {
        TuxBarItemControl::EnabledChanged();
    }
}

bool TuxBarWinControl::OwnsWindow(win::HWND wnd)
{
    const win::HWND own = GetWindowHandle();
    // Descendants of the inner window count at any depth, so a focus inside a composite control
    // still belongs to this item.
    return TuxBarItemControl::OwnsWindow(wnd) || (own && wnd && (wnd == own || win::IsChild(own, wnd)));
}

void TuxBarWinControl::ForwardMouseMessage(const win::TMessage& message)
{
    const win::HWND wnd = GetWindowHandle();
    if (!focused_ || !wnd || !IsMouseRangeMessage(message.Msg)) {
        return;
    }
    win::POINT point = win::PointOf(message.LParam);
    // Both the rectangle and the point are in the bar's client coordinates here, so the test must
    // come before the mapping below.
    const win::RECT edit = GetEditRect();
    if (win::PtInRect(&edit, point)) {
        return;
    }
    // With the inner window's client area starting at (100, 4) in the bar, a point at (130, 8)
    // becomes (30, 4). A point left of it becomes negative: -5 is packed as the word 0xFFFB, which
    // a signed read turns back into -5.
    win::MapWindowPoints(ParentBarControl()->Handle(), wnd, &point, 1);
    win::SendMessage(wnd, message.Msg, message.WParam, win::MAKELPARAM(win::WORD(point.x), win::WORD(point.y)));
}

// The press that started editing is the inner window's as well, wherever on the control it came: the
// window takes one on its box, and one on the control's buttons acts there.
void TuxBarWinControl::ForwardMouseDown(bool byMouse)
{
    const win::HWND wnd = GetWindowHandle();
    if (!byMouse || !focused_ || !wnd) {
        return;
    }
    win::POINT point{};
    // Press carries no coordinates, so the position is taken from the cursor as it is now and
    // turned into the inner window's client coordinates.
    win::GetCursorPos(&point);
    win::ScreenToClient(wnd, &point);
    const win::LPARAM at = win::MAKELPARAM(win::WORD(point.x), win::WORD(point.y));
    win::SendMessage(wnd, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
}

// Needs the inner window to exist already. A second call does nothing: it would otherwise save the
// control's own procedure as the window's, and CallSavedProc would then call itself without end.
void TuxBarWinControl::InstallWndProc()
{
    const win::HWND wnd = GetWindowHandle();
    if (!wnd || wndProcInstance_) {
        return;
    }
    wndProcInstance_ = win::MakeObjectInstance([this](win::TMessage& message) { WndProc(message); });
    // The old procedure is read before it is replaced, because messages can come through WndProc
    // as soon as the new one is set, and they are passed on to the saved one.
    savedWndProc_ = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(wnd, win::GWLP_WNDPROC));
    win::SetWindowLongPtr(wnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(wndProcInstance_));
}

void TuxBarWinControl::RemoveWndProc()
{
    const win::HWND wnd = GetWindowHandle();
    if (!wndProcInstance_) {
        return;
    }
    // The window gets its own procedure back before the instance is freed, or its next message
    // would jump into released memory. A window that no longer exists is skipped, but the instance
    // is still freed.
    if (wnd && win::IsWindow(wnd)) {
        win::SetWindowLongPtr(wnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(savedWndProc_));
    }
    win::FreeObjectInstance(wndProcInstance_);
    wndProcInstance_ = nullptr;
}

std::string TuxBarWinControl::GetWindowText()
{
    const win::HWND wnd = GetWindowHandle();
    return wnd ? win::GetWindowText(wnd) : std::string();
}

void TuxBarWinControl::SetWindowText(const std::string& text)
{
    if (const win::HWND wnd = GetWindowHandle()) {
        win::SetWindowText(wnd, text.c_str());
    }
}

std::string TuxBarWinControl::ItemText()
{
    // An item of another class has no text to give, so it shows as empty; WriteItemText likewise
    // ignores such an item.
    auto* item = dynamic_cast<TuxBarWindowItem*>(GetItem());
    return item ? item->Text() : std::string();
}

void TuxBarWinControl::WriteItemText(const std::string& text)
{
    if (auto* item = dynamic_cast<TuxBarWindowItem*>(GetItem())) {
        item->WriteText(text);
    }
}

void TuxBarWinControl::LoadItemText()
{
    // While this is held, WndProc does not report EN_CHANGE to the item, so loading the item's own
    // text does not look like typing by the user.
    const FlagHold updating(updatingText_);
    SetWindowText(ItemText());
}

void TuxBarWinControl::StoreText() { WriteItemText(GetWindowText()); }

// Opens or closes the editing. Asking for the state already in force does nothing, which also
// stops the recursion when a focus change during closing comes back here.
void TuxBarWinControl::SetFocused(bool value)
{
    if (focused_ == value) {
        return;
    }
    if (value) {
        // Remembered before the bar is activated and the inner window focused, since both can move
        // the focus. RefocusAfterEditing returns to it.
        prevFocus_ = win::GetFocus();
        // Editing puts the bar in menu mode: the keys the edit passes on navigate it, and closing it
        // ends the editing.
        TCustomuxBarControl* bar = ParentBarControl();
        if (!bar->Active()) {
            controls::TclObjectLinkHolder alive(this);
            bar->SetActiveState(true);
            if (!alive) {
                return;
            }
        }
        if (!Active()) {
            Activate(true);
        }
        // Set before the window is shown, so that messages sent while it is placed and focused
        // already find the control editing.
        focused_ = true;
        ShowEditWindow();
        return;
    }
    const win::HWND wnd = GetWindowHandle();
    // Asked before EndEdit, which may take the focus away. If the user has already moved to
    // another window, the answer is false and the focus stays where it went.
    const bool hadFocus = wnd && win::GetFocus() == wnd;
    focused_ = false;
    controls::TclObjectLinkHolder alive(this);
    // The argument is worked out before EndEdit runs, while cancelling_ still tells whether Escape
    // brought the editing to an end.
    EndEdit(KeepsTextOnLeaving());
    cancelling_ = false;
    if (alive && hadFocus) {
        RefocusAfterEditing();
    }
}

bool TuxBarWinControl::KeepsTextOnLeaving()
{
    TuxBarManager* manager = GetBarManager();
    if (!manager || !manager->AlwaysSaveText() || cancelling_) {
        return false;
    }
    // GetKeyState returns a negative value while a key is down.
    const bool escape = win::GetKeyState(win::VK_ESCAPE) < 0;
    const bool shiftKeys = win::GetKeyState(win::VK_SHIFT) < 0 || win::GetKeyState(win::VK_CONTROL) < 0
                           || win::GetKeyState(win::VK_MENU) < 0;
    // Escape held alone gives false. Shift+Escape gives true, and so does leaving with no Escape
    // at all.
    return !(escape && !shiftKeys);
}

// No lock of the design controller around the refocus while the customising window is active: that lock
// only keeps a form designer from hearing of the change, and forms have no designer at run time.
void TuxBarWinControl::RefocusAfterEditing()
{
    // The earlier window may have been destroyed or hidden during the editing. Then the focus goes
    // to the owner form if it shows, and failing that to the window next below the bar in the Z
    // order.
    if (prevFocus_ && win::IsWindow(prevFocus_) && win::IsWindowVisible(prevFocus_)) {
        win::SetFocus(prevFocus_);
        return;
    }
    TuxBarManager* manager = GetBarManager();
    if (OwnerFormShowing(manager)) {
        win::SetFocus(dynamic_cast<gui::TWinControl*>(manager->Owner())->Handle());
    } else if (ParentBarControl()->HandleAllocated()) {
        win::SetFocus(win::GetWindow(ParentBarControl()->Handle(), win::GW_HWNDNEXT));
    }
}

gui::TFont* TuxBarWinControl::InnerWindowFont() { return ParentBarControl()->GetEditFont(); }

void TuxBarWinControl::ShowEditWindow()
{
    const win::HWND wnd = GetWindowHandle();
    if (!wnd) {
        return;
    }
    // Fixed for this round of editing: WndProc reads the flag at each paint instead of asking the
    // bar again.
    bufferedPaint_ = ParentBarControl()->PaintsEditsBuffered();
    win::SendMessage(wnd, win::WM_SETFONT, win::WPARAM(InnerWindowFont()->Handle()), 0);
    // The layout must be current before the rectangle is read, since GetEditRect by default
    // returns the item's own rectangle.
    Recalculate();
    windowRect_ = GetEditRect();
    // The call takes a size, not a corner: a box from (100, 4) to (180, 24) is placed at (100, 4)
    // with 80 by 20. The null window is ignored because the Z order is kept.
    win::SetWindowPos(wnd, nullptr, windowRect_.left, windowRect_.top, windowRect_.right - windowRect_.left,
                      windowRect_.bottom - windowRect_.top, win::SWP_NOZORDER | win::SWP_SHOWWINDOW);
    WindowResized();
    LoadItemText();
    // Comes last, because WM_SETFOCUS makes WndProc call the item's DoEnter, which should find the
    // window sized and the text loaded.
    win::SetFocus(wnd);
}

// Keys.

void TuxBarWinControl::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    // Alt combinations and F10 belong to the menus: they skip the item's key handler and the
    // editing keys below.
    if (key == win::VK_F10 || key == win::VK_MENU || gui::Has(shift, gui::ssAlt)) {
        HandleSysKeyDown(key, shift);
        return;
    }
    controls::TclObjectLinkHolder alive(this);
    // The item hears of the key before Tab, Enter and Escape are acted on. Its handler may destroy
    // the control, in which case the key is zeroed and nothing more is done with it.
    if (auto* item = dynamic_cast<TuxBarWindowItem*>(GetItem())) {
        item->DoKeyDown(key, shift);
    }
    if (!alive) {
        key = 0;
        return;
    }
    switch (key) {
    case win::VK_TAB:
        // A zero key tells WndProc not to pass the message to the inner window's own procedure;
        // the same holds for Enter and Escape.
        key = 0;
        LeaveEdit();
        break;
    case win::VK_RETURN:
        key = 0;
        AcceptEdit();
        break;
    case win::VK_ESCAPE:
        key = 0;
        CancelEdit();
        break;
    default:
        break;
    }
}

void TuxBarWinControl::KeyUp(win::WORD& key, gui::TShiftState shift)
{
    if (key == win::VK_MENU || gui::Has(shift, gui::ssAlt)) {
        HandleSysKeyUp(key, shift);
        return;
    }
    if (auto* item = dynamic_cast<TuxBarWindowItem*>(GetItem())) {
        item->DoKeyUp(key, shift);
    }
}

void TuxBarWinControl::KeyPress(char& key)
{
    // Enter, Tab and Escape were handled on their way down; a multi-line inner window would take them.
    if (key == '\r' || key == '\t' || key == '\x1b' || key == '\n') {
        key = 0;
        return;
    }
    if (auto* item = dynamic_cast<TuxBarWindowItem*>(GetItem())) {
        item->DoKeyPress(key);
    }
}

void TuxBarWinControl::HandleSysKeyDown(win::WORD& key, gui::TShiftState shift)
{
    // Counts the system keys pressed since the last reset, Alt included. Alt alone leaves 1; Alt
    // followed by F leaves 2, so HandleSysKeyUp does not take the release for a lone Alt.
    ++sysKeyCount_;
    if (key == win::VK_MENU) {
        key = 0;
        return;
    }
    // Other Alt combinations are only counted. Their key stays set, so the inner window's
    // procedure still receives them.
    if (key != win::VK_F10) {
        return;
    }
    sysKeyCount_ = 0;
    controls::TclObjectLinkHolder alive(this);
    ParentBarControl()->CloseControl();
    // Shift+F10 closes the bar's menu mode but does not go to the keyboard hook, and its key is
    // left set.
    if (gui::Has(shift, gui::ssShift)) {
        return;
    }
    // A result of 1 means the hook took the key, so the inner window must not see it as well.
    if (uxBarCallKeyboardHookDirectly(win::VK_F10, 0) == 1 || !alive) {
        key = 0;
    }
}

void TuxBarWinControl::HandleSysKeyUp(win::WORD& key, gui::TShiftState)
{
    // Only Alt pressed and released alone opens the menu bar: Alt with another key is that key's.
    const bool altAlone = key == win::VK_MENU && sysKeyCount_ == 1;
    // Reset on each release of Alt, whether or not it was alone, so that the next press counts
    // from zero. The test above has to read the count first.
    if (key == win::VK_MENU) {
        sysKeyCount_ = 0;
    }
    if (!altAlone) {
        return;
    }
    controls::TclObjectLinkHolder alive(this);
    ParentBarControl()->CloseControl();
    if (uxBarCallKeyboardHookDirectly(win::VK_MENU, win::LPARAM(0xC0000000)) == 1 || !alive) {
        key = 0;
    }
}

void TuxBarWinControl::LeaveEdit()
{
    controls::TclObjectLinkHolder alive(this);
    // Stored here because the close that follows keeps text only under the manager's
    // AlwaysSaveText, through KeepsTextOnLeaving. Writing the text may destroy the control or the
    // bar's window, hence the check before the key is sent.
    StoreText();
    TCustomuxBarControl* bar = ParentBarControl();
    if (!alive || !bar->HandleAllocated()) {
        return;
    }
    // The bar moves on to the next item as its own Tab does (it reads Shift itself).
    win::SendMessage(bar->Handle(), win::WM_KEYDOWN, win::VK_TAB, 0);
}

void TuxBarWinControl::AcceptEdit()
{
    controls::TclObjectLinkHolder alive(this);
    // Marked before the text is stored, since storing it may destroy the control and its link.
    if (TuxBarItemLink* link = ItemLink()) {
        link->OriginLink()->MarkRecentlyUsed(true);
    }
    StoreText();
    if (!alive) {
        return;
    }
    TCustomuxBarControl* bar = ParentBarControl();
    // The bar has a holder of its own: clearing the selection can destroy it, and whether this
    // control survives says nothing about the bar.
    controls::TclObjectLinkHolder barAlive(bar);
    bar->SetSelectedControl(nullptr);
    if (barAlive) {
        bar->CloseControl();
    }
}

void TuxBarWinControl::CancelEdit()
{
    controls::TclObjectLinkHolder alive(this);
    // Makes KeepsTextOnLeaving refuse the text even if the manager always saves it, and without
    // relying on Escape still being down.
    cancelling_ = true;
    SetFocused(false);
    if (alive) {
        ParentBarControl()->CloseByEscape();
    }
}

// Messages of the inner window.

win::LRESULT TuxBarWinControl::CallSavedProc(win::TMessage& message)
{
    const win::HWND wnd = GetWindowHandle();
    // A saved procedure may be a handle rather than a plain address, so it must go through
    // CallWindowProc. With none saved, the system's default handling applies.
    message.Result = savedWndProc_
                         ? win::CallWindowProc(savedWndProc_, wnd, message.Msg, message.WParam, message.LParam)
                         : win::DefWindowProc(wnd, message.Msg, message.WParam, message.LParam);
    return message.Result;
}

void TuxBarWinControl::HandleKillFocus(win::TMessage& message)
{
    controls::TclObjectLinkHolder alive(this);
    // The inner window finishes its own loss of focus first; what follows may close the bar and
    // destroy the control.
    CallSavedProc(message);
    TCustomuxBarControl* bar = ParentBarControl();
    const auto next = win::HWND(message.WParam);
    // WParam names the window gaining the focus and can be null, which counts as leaving. In a
    // menu this is never true, so there the bar is closed only if the control was editing.
    const bool leavesBar = bar->GetItemPaintKind() != ipkMenu && !(next && bar->OwnsWindow(next));
    // While endedByBar_ is held the bar itself is ending the editing, and closing it from here
    // would break off what it is doing.
    if ((focused_ || leavesBar) && !endedByBar_) {
        uxBarFlushCharMessages(GetWindowHandle());
        bar->CloseControl();
    }
    if (!alive) {
        return;
    }
    // A toolbar that was never in menu mode has nothing to close: editing ends here all the same.
    if (focused_ && leavesBar) {
        SetFocused(false);
        if (!alive) {
            return;
        }
    }
    // The item hears of the exit last, after the bar and the editing have been closed, and also
    // when the control was not editing.
    if (auto* item = dynamic_cast<TuxBarWindowItem*>(GetItem())) {
        item->DoExit();
    }
}

void TuxBarWinControl::HandleButtonMessage(win::TMessage& message)
{
    const win::HWND wnd = GetWindowHandle();
    win::POINT point = win::PointOf(message.LParam);
    win::RECT client{};
    win::GetClientRect(wnd, &client);
    // A point outside the client area reaches the window's own procedure only while the window has
    // the capture, as in a drag. The right and bottom edges are outside: in a client area 80 wide,
    // x = 79 passes and x = 80 does not.
    if (win::GetCapture() == wnd || win::PtInRect(&client, point)) {
        CallSavedProc(message);
    }
    if (message.Msg == win::WM_RBUTTONDOWN) {
        // A right press goes on to the control and the bar too, after the inner window has had it.
        // Both expect the bar's client coordinates, so the point is mapped once for the two calls.
        win::MapWindowPoints(wnd, ParentBarControl()->Handle(), &point, 1);
        MouseDown(gui::mbRight, gui::MouseKeysToShiftState(message.WParam), point.x, point.y);
        win::SendMessage(ParentBarControl()->Handle(), message.Msg, message.WParam,
                         win::MAKELPARAM(win::WORD(point.x), win::WORD(point.y)));
    }
}

void TuxBarWinControl::HandleBufferedPaint(win::TMessage& message)
{
    const win::HWND wnd = GetWindowHandle();
    const bool painting = message.Msg == win::WM_PAINT;
    if (!painting) {
        repaintPending_ = false;
    }
    win::PAINTSTRUCT paint{};
    // WM_PAINT needs BeginPaint and EndPaint to validate the update region, or the system would
    // keep sending it. The bar's own repaint message has no such region and draws on a plain
    // window DC, which must be released.
    const win::HDC dc = painting ? win::BeginPaint(wnd, &paint) : win::GetDC(wnd);
    editors::clPaintWindowBuffered(wnd, dc);
    if (painting) {
        win::EndPaint(wnd, &paint);
    } else {
        win::ReleaseDC(wnd, dc);
    }
    message.Result = 0;
}

void TuxBarWinControl::WndProc(win::TMessage& message)
{
    // Each handler below can run item code that destroys the control. The saved procedure is then
    // reached only if the holder is still set.
    controls::TclObjectLinkHolder alive(this);
    switch (message.Msg) {
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN: {
        auto key = win::WORD(message.WParam);
        KeyDown(key, gui::KeyDataToShiftState(message.LParam));
        // KeyDown sets the key to zero when it has dealt with it; anything else goes on, with the
        // key as KeyDown left it.
        if (alive && key != 0) {
            message.WParam = key;
            CallSavedProc(message);
        }
        return;
    }
    case win::WM_KEYUP:
    case win::WM_SYSKEYUP: {
        auto key = win::WORD(message.WParam);
        KeyUp(key, gui::KeyDataToShiftState(message.LParam));
        if (alive && key != 0) {
            message.WParam = key;
            CallSavedProc(message);
        }
        return;
    }
    case win::WM_CHAR: {
        char key = char(message.WParam);
        KeyPress(key);
        if (alive && key != 0) {
            // Going through unsigned char keeps high characters positive: the byte 0xE9 becomes
            // 233, where a signed char would be extended into a huge value.
            message.WParam = win::WPARAM(static_cast<unsigned char>(key));
            CallSavedProc(message);
        }
        return;
    }
    case win::WM_SETFOCUS:
        CallSavedProc(message);
        if (auto* item = alive ? dynamic_cast<TuxBarWindowItem*>(GetItem()) : nullptr) {
            item->DoEnter();
        }
        return;
    case win::WM_KILLFOCUS:
        HandleKillFocus(message);
        return;
    case win::WM_COMMAND:
        // The high word of WParam holds the notification code. While LoadItemText sets the text
        // the change is not reported to the item and takes the ordinary path below.
        if (win::HIWORD(message.WParam) == win::EN_CHANGE && !updatingText_) {
            if (auto* item = dynamic_cast<TuxBarWindowItem*>(GetItem())) {
                item->DoCurChange();
            }
            return;
        }
        CallSavedProc(message);
        return;
    case win::WM_MOUSEMOVE: {
        CallSavedProc(message);
        win::POINT point = win::PointOf(message.LParam);
        // The bar gets no moves while the mouse is over the inner window, so they are passed on in
        // its coordinates to keep its tracking up to date.
        if (alive && ParentBarControl()->HandleAllocated()) {
            win::MapWindowPoints(GetWindowHandle(), ParentBarControl()->Handle(), &point, 1);
            ParentBarControl()->TrackMouseMove(gui::MouseKeysToShiftState(message.WParam), point.x, point.y);
        }
        return;
    }
    case win::WM_PAINT:
    case UXBAR_REPAINTEDIT:
        if (bufferedPaint_ && BufferedPaintAvailable()) {
            HandleBufferedPaint(message);
            return;
        }
        // Without buffered painting the bar's repaint request is dropped, as the window's own
        // procedure does not know it, while WM_PAINT goes on to that procedure.
        if (message.Msg == UXBAR_REPAINTEDIT) {
            repaintPending_ = false;
            return;
        }
        break;
    case win::WM_DESTROY: {
        // The handle and the old procedure are kept in locals, because ending the editing and
        // undoing the subclassing come first and the window's own procedure must still get its
        // WM_DESTROY.
        const win::HWND wnd = GetWindowHandle();
        if (focused_) {
            SetFocused(false);
        }
        const win::WNDPROC saved = savedWndProc_;
        RemoveWndProc();
        message.Result = saved ? win::CallWindowProc(saved, wnd, message.Msg, message.WParam, message.LParam) : 0;
        return;
    }
    default:
        break;
    }
    // Moves have returned from the switch already. The wheel is no button message and goes
    // straight to the window's own procedure.
    if (IsButtonMessage(message.Msg)) {
        HandleButtonMessage(message);
        return;
    }
    CallSavedProc(message);
}

// The helper this element names, of the class registered for its kind.

TclAccessibilityHelperClass TuxBarWinControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::WinControl);
}

}  // namespace bars

/*
 * Lets a user type in a bar item through a native child window, while the painter draws the item
 * and, when it is not being edited, its text. SetFocused is the hub: true puts the bar in menu
 * mode and shows the window, false ends the edit, stores the text if the rules allow and hands the
 * focus back. The child window is subclassed, so its messages reach WndProc first, which offers
 * keys to the item before the window's old procedure gets them. Handlers and bar calls may free
 * the control, so an ObjectAlive taken beforehand is tested before members are used again. The
 * last part resizes an item with an inverted frame while the bar is customised.
 */
#include "bars/uxBarEditControl.h"

#include "bars/uxBarAlive.h"
#include "bars/uxBarControl.h"
#include "bars/uxBarHooks.h"
#include "bars/uxBarItemLinks.h"
#include "bars/uxBarManager.h"
#include "bars/uxBarPainter.h"
#include "bars/uxBarRoutines.h"
#include "bars/uxBarSubMenuControl.h"
#include "bars/uxBarWindowItems.h"

#include "controls/clEntryPoints.h"
#include "controls/uxTheme.h"
#include "editors/clStyles.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Form.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Caret.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

#include <algorithm>

namespace bars {

namespace {

// Pixels inside each end of an item where a drag resizes it; kSizingFrame is the thickness of the
// frame drawn meanwhile.
constexpr int kSizingBorder = 7;
// The buffer of a buffered paint: a top-down device-independent bitmap.
constexpr int kTopDownDib = 2;
constexpr int kSizingFrame = 2;

bool IsButtonMessage(win::UINT message)
{
    // The range covers down, up and double-click of the left, right and middle buttons; moves lie
    // just below it and the wheel just above.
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

bool OwnerFormShowing(TuxBarManager* manager)
{
    // An owner that is no windowed control, or that has no handle yet, counts as not showing.
    auto* owner = manager ? dynamic_cast<gui::TWinControl*>(manager->Owner()) : nullptr;
    return owner && owner->HandleAllocated() && win::IsWindowVisible(owner->Handle());
}

bool EditStyleHasFont(editors::TclStyle* style)
{
    // A style's font counts only when the style assigns one itself; otherwise callers use the
    // bar's edit font.
    return style && (style->AssignedValues() & editors::StyleValueBit(editors::svFont));
}

// The edit box's font on the canvas while it measures; the canvas font comes back afterwards.
class EditFontOnCanvas {
public:
    EditFontOnCanvas(controls::TclCanvas* canvas, editors::TclStyle* style) : font_(canvas->GetCanvasFont())
    {
        // The font is saved as a description, not as a handle, so restoring does not need the old
        // handle to outlive Assign. The destructor builds an equal font from it.
        win::GetObject(font_->Handle(), sizeof(previous_), &previous_);
        font_->Assign(style->Font());
    }
    ~EditFontOnCanvas() { font_->SetHandle(win::CreateFontIndirect(&previous_)); }
    EditFontOnCanvas(const EditFontOnCanvas&) = delete;
    EditFontOnCanvas& operator=(const EditFontOnCanvas&) = delete;

private:
    gui::TFont* font_;
    win::LOGFONT previous_{};
};

}  // namespace

// The windowed control.

const classes::TClassInfo& TuxBarWinControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarWinControl", &TuxBarItemControl::StaticClass());
    return info;
}

bool TuxBarWinControl::IsClickable() { return ParentBarControl()->RotatesText(); }

bool TuxBarWinControl::AllowsBarCloseFor(TuxBarManager* manager)
{
    if (!TuxBarItemControl::AllowsBarCloseFor(manager)) {
        return false;
    }
    // For another manager, the bar may close only while both owner forms are showing and no text
    // is being loaded into the window.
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
    // The base call may free the control, so editing ends only if it is still there.
    detail::ObjectAlive alive(this);
    TuxBarItemControl::Deactivate(immediately);
    if (alive) {
        SetFocused(false);
    }
}

// Focus comes first because ForwardMouseDown does nothing until focused_ is set, and the click
// needs the window in its place.
void TuxBarWinControl::Press(bool byMouse, win::WORD)
{
    detail::ObjectAlive alive(this);
    SetFocused(true);
    if (alive) {
        ForwardMouseDown(byMouse);
    }
}

void TuxBarWinControl::EnabledChanged()
{
    detail::ObjectAlive alive(this);
    // Editing ends before the base class reacts to the change.
    SetFocused(false);
    if (alive) {
        TuxBarItemControl::EnabledChanged();
    }
}

bool TuxBarWinControl::OwnsWindow(win::HWND wnd)
{
    const win::HWND own = GetWindowHandle();
    // Both handles must be non-null, or a control without a window would claim a null handle as
    // its own.
    return TuxBarItemControl::OwnsWindow(wnd) || (own && wnd && (wnd == own || win::IsChild(own, wnd)));
}

// Passes on mouse messages that reach the bar during editing, except those inside the edit
// rectangle.
void TuxBarWinControl::ForwardMouseMessage(const win::TMessage& message)
{
    const win::HWND wnd = GetWindowHandle();
    if (!focused_ || !wnd || !IsMouseRangeMessage(message.Msg)) {
        return;
    }
    win::POINT point = win::PointOf(message.LParam);
    const win::RECT edit = GetEditRect();
    if (win::PtInRect(&edit, point)) {
        return;
    }
    win::MapWindowPoints(ParentBarControl()->Handle(), wnd, &point, 1);
    // Points left of or above the window are negative; the casts keep the low 16 bits, so -5
    // travels as 0xFFFB, the signed form mouse messages use.
    win::SendMessage(wnd, message.Msg, message.WParam, win::MAKELPARAM(win::WORD(point.x), win::WORD(point.y)));
}

// The press that started editing went to the bar, so it is repeated to the inner window at the
// present cursor position. A press outside its client area, on the caption for example, is not
// repeated.
void TuxBarWinControl::ForwardMouseDown(bool byMouse)
{
    const win::HWND wnd = GetWindowHandle();
    if (!byMouse || !focused_ || !wnd) {
        return;
    }
    win::POINT point{};
    win::GetCursorPos(&point);
    win::ScreenToClient(wnd, &point);
    win::RECT client{};
    win::GetClientRect(wnd, &client);
    if (win::PtInRect(&client, point)) {
        const win::LPARAM at = win::MAKELPARAM(win::WORD(point.x), win::WORD(point.y));
        win::SendMessage(wnd, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
    }
}

void TuxBarWinControl::InstallWndProc()
{
    const win::HWND wnd = GetWindowHandle();
    // A second installation would save this control's own procedure as the old one, and
    // CallSavedProc would then call itself without end.
    if (!wnd || wndProcInstance_) {
        return;
    }
    wndProcInstance_ = win::MakeObjectInstance([this](win::TMessage& message) { WndProc(message); });
    savedWndProc_ = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(wnd, win::GWLP_WNDPROC));
    win::SetWindowLongPtr(wnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(wndProcInstance_));
}

void TuxBarWinControl::RemoveWndProc()
{
    const win::HWND wnd = GetWindowHandle();
    if (!wndProcInstance_) {
        return;
    }
    // The old procedure goes back before the instance is freed; the other way round, a live window
    // would point at freed code.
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
    // While updatingText_ is set, WndProc does not report EN_CHANGE to the item, so loading does
    // not look like typing. The former value is put back, also after an exception, so that nested
    // loads work.
    const bool wasUpdating = updatingText_;
    updatingText_ = true;
    try {
        SetWindowText(ItemText());
    } catch (...) {
        updatingText_ = wasUpdating;
        throw;
    }
    updatingText_ = wasUpdating;
}

void TuxBarWinControl::StoreText() { WriteItemText(GetWindowText()); }

void TuxBarWinControl::SetFocused(bool value)
{
    if (focused_ == value) {
        return;
    }
    if (value) {
        // Taken before the bar is activated, as that may move the focus.
        prevFocus_ = win::GetFocus();
        // Editing puts the bar in menu mode: the keys the edit passes on navigate it, and closing it
        // ends the editing.
        TCustomuxBarControl* bar = ParentBarControl();
        if (!bar->Active()) {
            detail::ObjectAlive alive(this);
            bar->SetActiveState(true);
            if (!alive) {
                return;
            }
        }
        if (!Active()) {
            Activate(true);
        }
        focused_ = true;
        ShowEditWindow();
        return;
    }
    const win::HWND wnd = GetWindowHandle();
    // Read before EndEdit, which hides the window and may thereby change the focus. Focus is
    // handed back only if the edit had it, so a window the user has just clicked keeps it.
    const bool hadFocus = wnd && win::GetFocus() == wnd;
    // Cleared before EndEdit, so that a focus message caused by hiding the window finds the
    // editing already over and a nested call returns at once.
    focused_ = false;
    detail::ObjectAlive alive(this);
    EndEdit(KeepsTextOnLeaving());
    cancelling_ = false;
    if (alive && hadFocus) {
        RefocusAfterEditing();
    }
}

// Decides whether text survives when editing ends without Enter or Tab. The manager must ask for
// it with AlwaysSaveText, and the edit must not be cancelled.
bool TuxBarWinControl::KeepsTextOnLeaving()
{
    TuxBarManager* manager = GetBarManager();
    if (!manager || !manager->AlwaysSaveText() || cancelling_) {
        return false;
    }
    const bool escape = win::GetKeyState(win::VK_ESCAPE) < 0;
    const bool shiftKeys = win::GetKeyState(win::VK_SHIFT) < 0 || win::GetKeyState(win::VK_CONTROL) < 0
                           || win::GetKeyState(win::VK_MENU) < 0;
    // Escape alone drops the text. Together with Shift, Ctrl or Alt it is another command, such as
    // Alt+Escape for switching windows, and the text stays.
    return !(escape && !shiftKeys);
}

// Tries the window that had the focus before editing, then the manager's owner form, then the
// window next below the bar in Z order. The first is checked again because it may have been
// destroyed or hidden meanwhile.
void TuxBarWinControl::RefocusAfterEditing()
{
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

void TuxBarWinControl::ShowEditWindow()
{
    const win::HWND wnd = GetWindowHandle();
    if (!wnd) {
        return;
    }
    bufferedPaint_ = ParentBarControl()->QueryFlagN();
    auto* edit = dynamic_cast<TuxBarEdit*>(GetItem());
    gui::TFont* font = edit && EditStyleHasFont(edit->StyleEdit()) ? edit->StyleEdit()->Font()
                                                                   : ParentBarControl()->GetEditFont();
    // The font is set and the item recalculated before the edit rectangle is read, so the window
    // opens at its current place.
    win::SendMessage(wnd, win::WM_SETFONT, win::WPARAM(font->Handle()), 0);
    Recalculate();
    // WindowResized works from this rectangle, and DrawEditText compares against it to notice a
    // moved edit box.
    windowRect_ = GetEditRect();
    win::SetWindowPos(wnd, nullptr, windowRect_.left, windowRect_.top, windowRect_.right - windowRect_.left,
                      windowRect_.bottom - windowRect_.top, win::SWP_NOZORDER | win::SWP_SHOWWINDOW);
    WindowResized();
    LoadItemText();
    // Focus comes last, so the item's DoEnter runs with the window placed and its text loaded.
    win::SetFocus(wnd);
}

// Keys.

void TuxBarWinControl::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    // Alt combinations and F10 belong to the menus and bypass the item's key handler.
    if (key == win::VK_F10 || key == win::VK_MENU || gui::Has(shift, gui::ssAlt)) {
        HandleSysKeyDown(key, shift);
        return;
    }
    detail::ObjectAlive alive(this);
    if (auto* item = dynamic_cast<TuxBarWindowItem*>(GetItem())) {
        // The item sees the key first and may change it or set it to 0; a zero key matches no case
        // below and WndProc does not pass it on.
        item->DoKeyDown(key, shift);
    }
    if (!alive) {
        key = 0;
        return;
    }
    switch (key) {
    case win::VK_TAB:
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
        // A zero key tells WndProc to swallow the character.
        key = 0;
        return;
    }
    if (auto* item = dynamic_cast<TuxBarWindowItem*>(GetItem())) {
        item->DoKeyPress(key);
    }
}

void TuxBarWinControl::HandleSysKeyDown(win::WORD& key, gui::TShiftState shift)
{
    // Counts key presses made with Alt, for HandleSysKeyUp: Alt alone gives 1, Alt followed by X
    // gives 2.
    ++sysKeyCount_;
    if (key == win::VK_MENU) {
        key = 0;
        return;
    }
    if (key != win::VK_F10) {
        return;
    }
    sysKeyCount_ = 0;
    detail::ObjectAlive alive(this);
    ParentBarControl()->CloseControl();
    // Shift+F10 still reaches the inner window, where Windows uses it for the context menu.
    if (gui::Has(shift, gui::ssShift)) {
        return;
    }
    // The key is used up when the hook returns 1, and also when closing the bar has freed this
    // control.
    if (uxBarCallKeyboardHookDirectly(win::VK_F10, 0) == 1 || !alive) {
        key = 0;
    }
}

void TuxBarWinControl::HandleSysKeyUp(win::WORD& key, gui::TShiftState)
{
    // Only Alt pressed and released alone opens the menu bar: Alt with another key is that key's.
    const bool altAlone = key == win::VK_MENU && sysKeyCount_ == 1;
    if (key == win::VK_MENU) {
        // Reset at each release of Alt, so the next press counts from zero.
        sysKeyCount_ = 0;
    }
    if (!altAlone) {
        return;
    }
    detail::ObjectAlive alive(this);
    ParentBarControl()->CloseControl();
    // The two top bits mark the release of a key that was down, as in a real keyboard message.
    if (uxBarCallKeyboardHookDirectly(win::VK_MENU, win::LPARAM(0xC0000000)) == 1 || !alive) {
        key = 0;
    }
}

void TuxBarWinControl::LeaveEdit()
{
    detail::ObjectAlive alive(this);
    // Tab stores the text whatever AlwaysSaveText says, because KeepsTextOnLeaving is not asked
    // here.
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
    detail::ObjectAlive alive(this);
    if (TuxBarItemLink* link = ItemLink()) {
        // Done before the text is stored, since the item's reaction to the new text may free this
        // control and its link.
        link->OriginLink()->MarkRecentlyUsed(true);
    }
    StoreText();
    if (!alive) {
        return;
    }
    TCustomuxBarControl* bar = ParentBarControl();
    // The bar has a guard of its own: dropping the selection may free it too.
    detail::ObjectAlive barAlive(bar);
    bar->SetSelectedControl(nullptr);
    if (barAlive) {
        bar->CloseControl();
    }
}

void TuxBarWinControl::CancelEdit()
{
    detail::ObjectAlive alive(this);
    // Makes KeepsTextOnLeaving refuse, so EndEdit leaves the item's text as it was. The bar is
    // closed only afterwards, if the control still exists.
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
    // The result goes into the message as well, where the window procedure's caller reads it.
    message.Result = savedWndProc_
                         ? win::CallWindowProc(savedWndProc_, wnd, message.Msg, message.WParam, message.LParam)
                         : win::DefWindowProc(wnd, message.Msg, message.WParam, message.LParam);
    return message.Result;
}

void TuxBarWinControl::HandleKillFocus(win::TMessage& message)
{
    detail::ObjectAlive alive(this);
    CallSavedProc(message);
    TCustomuxBarControl* bar = ParentBarControl();
    const auto next = win::HWND(message.WParam);
    // WParam holds the window that gains the focus, or null. Null or a window the bar does not own
    // means leaving; on a menu this test is always false, and only focused_ makes it close.
    const bool leavesBar = bar->GetItemPaintKind() != ipkMenu && !(next && bar->OwnsWindow(next));
    if (focused_ || leavesBar) {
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
    // DoExit comes last, after any closing, and only if the control has survived it.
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
    // The inner window takes presses in its client area. While it holds the capture it also needs
    // those outside, or a text selection dragged beyond the edge would never see the button
    // released.
    if (win::GetCapture() == wnd || win::PtInRect(&client, point)) {
        CallSavedProc(message);
    }
    if (message.Msg == win::WM_RBUTTONDOWN) {
        // The right press is also given to this control and to the bar's window. Both expect the
        // bar's coordinates, so the point is converted in place first.
        win::MapWindowPoints(wnd, ParentBarControl()->Handle(), &point, 1);
        MouseDown(gui::mbRight, gui::MouseKeysToShiftState(message.WParam), point.x, point.y);
        win::SendMessage(ParentBarControl()->Handle(), message.Msg, message.WParam,
                         win::MAKELPARAM(win::WORD(point.x), win::WORD(point.y)));
    }
}

// Paints the inner window through an off-screen buffer. WM_PAINT needs BeginPaint and EndPaint to
// validate the update region, or Windows would keep sending it; the bars' own repaint message
// draws through a plain window DC and clears repaintPending_.
void TuxBarWinControl::HandleBufferedPaint(win::TMessage& message)
{
    const win::HWND wnd = GetWindowHandle();
    const bool painting = message.Msg == win::WM_PAINT;
    if (!painting) {
        repaintPending_ = false;
    }
    win::PAINTSTRUCT paint{};
    const win::HDC dc = painting ? win::BeginPaint(wnd, &paint) : win::GetDC(wnd);
    win::RECT client{};
    win::GetClientRect(wnd, &client);
    win::HDC bufferDC = nullptr;
    const win::HANDLE buffer = controls::uxUxBeginBufferedPaint(dc, client, kTopDownDib, nullptr, bufferDC);
    if (buffer) {
        // The window erases and draws itself into the buffer, so its own look is kept.
        win::SendMessage(wnd, win::WM_ERASEBKGND, win::WPARAM(bufferDC), 0);
        win::SendMessage(wnd, win::WM_PRINTCLIENT, win::WPARAM(bufferDC), win::PRF_CLIENT);
        // GDI drawing does not maintain alpha, so the whole buffer is made opaque before it is
        // copied to the window.
        controls::uxUxBufferedPaintSetAlpha(buffer, nullptr, 255);
        // The caret would be copied into the window with the buffer.
        win::HideCaret(wnd);
        controls::uxUxEndBufferedPaint(buffer, true);
        win::ShowCaret(wnd);
    }
    if (painting) {
        win::EndPaint(wnd, &paint);
    } else {
        win::ReleaseDC(wnd, dc);
    }
    message.Result = 0;
}

void TuxBarWinControl::WndProc(win::TMessage& message)
{
    detail::ObjectAlive alive(this);
    switch (message.Msg) {
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN: {
        auto key = win::WORD(message.WParam);
        KeyDown(key, gui::KeyDataToShiftState(message.LParam));
        // The old procedure gets the key only if the control still exists and the key was not used
        // up; it sees the value as the handlers left it.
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
            // Going through unsigned char stops sign extension: where char is signed, 0xE9 would
            // otherwise arrive as a huge value instead of 233.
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
        // Changes made by LoadItemText are not reported to the item; they go on to the old
        // procedure.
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
        // The bar gets no mouse moves while the pointer is over its child window, so they are
        // repeated to it in its own coordinates.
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
        // The bars' own message means nothing to the old procedure and ends here; an unbuffered
        // WM_PAINT goes on to it.
        if (message.Msg == UXBAR_REPAINTEDIT) {
            repaintPending_ = false;
            return;
        }
        break;
    case win::WM_DESTROY: {
        const win::HWND wnd = GetWindowHandle();
        // Editing ends while the window still exists, so its text can still be read.
        if (focused_) {
            SetFocused(false);
        }
        // Handle and old procedure are kept in locals because the hook is removed before the
        // message is passed on; the old procedure must still see WM_DESTROY to release its own
        // data.
        const win::WNDPROC saved = savedWndProc_;
        RemoveWndProc();
        message.Result = saved ? win::CallWindowProc(saved, wnd, message.Msg, message.WParam, message.LParam) : 0;
        return;
    }
    default:
        break;
    }
    if (IsButtonMessage(message.Msg)) {
        HandleButtonMessage(message);
        return;
    }
    CallSavedProc(message);
}

// The custom edit control.

const classes::TClassInfo& TuxBarCustomEditControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarCustomEditControl", &TuxBarWinControl::StaticClass());
    return info;
}

TuxBarCustomEditControl::~TuxBarCustomEditControl() = default;

std::unique_ptr<TuxBarItemControlDrawParams> TuxBarCustomEditControl::CreateDrawParams()
{
    return std::make_unique<TuxBarEditLikeControlDrawParams>(this);
}

TuxBarEdit* TuxBarCustomEditControl::Edit() const { return dynamic_cast<TuxBarEdit*>(GetItem()); }

// Measures the line height in the edit's own font for CalcHeight. Without such a font
// editTextHeight_ is left alone, and CalcHeight takes the bar's edit text size.
void TuxBarCustomEditControl::CalcStyleResources()
{
    TuxBarItemControl::CalcStyleResources();
    TuxBarEdit* edit = Edit();
    if (!edit || !EditStyleHasFont(edit->StyleEdit())) {
        return;
    }
    const EditFontOnCanvas font(GetCanvas(), edit->StyleEdit());
    editTextHeight_ = ParentBarControl()->TextLineHeight();
}

void TuxBarCustomEditControl::Draw(const win::RECT& rect, ItemPaintKind)
{
    GetPainter()->DrawEditControl(DrawParams(), rect);
}

void TuxBarCustomEditControl::CalcDrawParams(bool full)
{
    TuxBarWinControl::CalcDrawParams(full);
    if (full) {
        EditParams().EditFocused = focused_;
        EditParams().EditDrawFlag = false;
    }
}

void TuxBarCustomEditControl::CalcParts()
{
    TuxBarWinControl::CalcParts();
    // The painter fills a copy, which is written back as far as both lists reach. Elsewhere in
    // this class part 0 is read as the edit box, 1 as the glyph and 2 as the caption.
    std::vector<win::RECT> parts = PartRects();
    win::RECT editBox{};
    GetEditAreaRectEx(editBox);
    GetPainter()->CalcEditDrawParts(DrawParams(), editBox, parts);
    for (int i = 0; i < PartRectCount() && i < int(parts.size()); ++i) {
        SetPartRect(i, parts[std::size_t(i)]);
    }
}

bool TuxBarCustomEditControl::IsHighlighted()
{
    return TuxBarWinControl::IsHighlighted() && !ParentBarControl()->IsCustomizing();
}

bool TuxBarCustomEditControl::ShowsCaption()
{
    TuxBarItem* item = GetItem();
    return item && item->ShowCaption();
}

ItemContentParts TuxBarCustomEditControl::GetDefaultContentParts()
{
    ItemContentParts parts = ShowsCaption() ? icpText : 0;
    // A small glyph is shown only when the painter's caption mode is not 0.
    if (HasGlyphAt(ivsSmall) && GetPainter()->EditCaptionMode(DrawParams()) != 0) {
        parts |= icpGlyph;
    }
    return parts;
}

TuxBarItemViewLevels TuxBarCustomEditControl::GetPossibleViewLevels()
{
    return TuxBarWinControl::GetPossibleViewLevels() | ViewLevelBit(ivlControlOnly);
}

int TuxBarCustomEditControl::CalcTextWidth()
{
    if (!(DrawParams().ContentParts & icpText)) {
        return 0;
    }
    int left = 0;
    int right = 0;
    GetContentMargins(left, right);
    return GetCaptionWidth() + left + right;
}

int TuxBarCustomEditControl::GetEditorWidth()
{
    TuxBarItemLink* link = ItemLink();
    return link ? link->EffectiveWidth() : 0;
}

int TuxBarCustomEditControl::CalcGlyphAreaWidth()
{
    if (!(DrawParams().ContentParts & icpGlyph)) {
        return 0;
    }
    TuxBarMargins offsets{};
    // The parts may not be laid out yet; the whole item then stands in for the glyph's part.
    const win::RECT glyphArea = PartRectCount() > 1 ? PartRects()[1] : GetItemRect();
    GetPainter()->CalcEditCaptionOffsets(DrawParams(), glyphArea, offsets);
    return CalcGlyphSize(ivsSmall).cx + offsets.left + offsets.right;
}

int TuxBarCustomEditControl::CalcHeight()
{
    TuxBarEdit* edit = Edit();
    int height = edit && EditStyleHasFont(edit->StyleEdit()) ? editTextHeight_ : ParentBarControl()->EditTextSize();
    if (DrawParams().ContentParts & icpText) {
        // The item grows to fit the taller of edit text and caption: 16 and 19 give 19.
        height = std::max(height, GetItemTextSize());
    }
    return height;
}

void TuxBarCustomEditControl::GetContentMargins(int& left, int& right)
{
    TuxBarMargins offsets{};
    const win::RECT caption = PartRectCount() > 2 ? PartRects()[2] : GetItemRect();
    GetPainter()->CalcEditCaptionOffsets(DrawParams(), caption, offsets);
    left = offsets.left;
    right = offsets.right;
}

int TuxBarCustomEditControl::GetMinWidth() { return CalcTextWidth() + GetMinEditorWidth(); }

bool TuxBarCustomEditControl::IsInteractive()
{
    if (ParentBarControl()->IsCustomizing() || GetPaintKind() == ipkMenu) {
        return TuxBarWinControl::IsInteractive();
    }
    // On a bar in normal use the glyph and the caption do not react; in a menu or while
    // customising the whole item does.
    return TuxBarWinControl::IsInteractive() && TrackedPart() != 1 && TrackedPart() != 2;
}

void TuxBarCustomEditControl::GetEditAreaRectEx(win::RECT& rect)
{
    rect = GetItemRect();
    if (GetEffectiveAlign() == iaClient && !(ParentBarControl()->ControlKind() & 0x10)) {
        // A client-aligned item keeps its edit box at the right end: an item from 0 to 200 with an
        // editor width of 80 starts the box at 120.
        rect.left = std::max(rect.left, rect.right - GetEditorWidth());
        return;
    }
    // Otherwise the box follows caption and glyph: widths of 50 and 20 start it at 70. It never
    // starts beyond the item's right edge, so a narrow item gives an empty box.
    rect.left = std::min(rect.right, rect.left + CalcTextWidth() + CalcGlyphAreaWidth());
}

win::RECT TuxBarCustomEditControl::GetEditRect()
{
    win::RECT rect{};
    GetEditAreaRectEx(rect);
    return rect;
}

void TuxBarCustomEditControl::GetEditBrush(win::HBRUSH& brush)
{
    // The control owns the brush and reuses it, so the caller must not delete the handle.
    if (!editBrush_) {
        editBrush_ = std::make_unique<gui::TBrush>();
    }
    gui::TColor text = gui::clDefault;
    gui::TColor back = gui::clDefault;
    GetPainter()->GetEditColors(this, text, back);
    editBrush_->SetColor(back);
    brush = editBrush_->Handle();
}

// Sizing while customising.

bool TuxBarCustomEditControl::IsSizingPoint(win::POINT point)
{
    if (!ParentBarControl()->IsCustomizing()) {
        return false;
    }
    const win::RECT item = GetItemRect();
    if (!win::PtInRect(&item, point)) {
        return false;
    }
    // For an item from 100 to 180 these are x 100 to 106 and 173 to 179.
    return point.x < item.left + kSizingBorder || point.x >= item.right - kSizingBorder;
}

void TuxBarCustomEditControl::BeginSizing(bool rightBorder)
{
    sizingRightBorder_ = rightBorder;
    const win::RECT item = GetItemRect();
    sizingWidth_ = item.right - item.left;
    Invalidate();
    // Pending painting is finished before the frame appears. A later repaint would wipe part of
    // it, and the next inversion would then leave marks.
    win::UpdateWindow(ParentBarControl()->Handle());
    DrawSizingFrame();
}

void TuxBarCustomEditControl::DoSizing(int mouseX)
{
    const win::RECT item = GetItemRect();
    // The border not being dragged stays put. For an item from 100 to 180, the right border
    // dragged to 200 asks for 100, the left one dragged to 90 asks for 90.
    const int wanted = sizingRightBorder_ ? mouseX - item.left : item.right - mouseX;
    const int width = std::max(wanted, GetMinWidth());
    if (width == sizingWidth_) {
        return;
    }
    // Inverting the same pixels twice restores them, so the old frame is drawn again to erase it,
    // before sizingWidth_ changes.
    DrawSizingFrame();
    sizingWidth_ = width;
    DrawSizingFrame();
}

void TuxBarCustomEditControl::EndSizing(bool apply)
{
    DrawSizingFrame();
    // The link stores the editor's width, not the item's: a frame of 200 with a caption of 50 and
    // a glyph of 20 gives 130.
    const int editorWidth = sizingWidth_ - CalcTextWidth() - CalcGlyphAreaWidth();
    if (apply && ItemLink() && editorWidth != GetEditorWidth()) {
        ItemLink()->SetUserWidth(editorWidth);
    } else {
        Invalidate();
    }
}

win::RECT TuxBarCustomEditControl::SizingScreenRect()
{
    win::RECT rect = GetItemRect();
    if (sizingRightBorder_) {
        rect.right = rect.left + sizingWidth_;
    } else {
        rect.left = rect.right - sizingWidth_;
    }
    // The rectangle is mapped as two points, since the frame is drawn on the screen and not in the
    // bar's window.
    win::MapWindowPoints(ParentBarControl()->Handle(), nullptr, reinterpret_cast<win::POINT*>(&rect), 2);
    return rect;
}

void TuxBarCustomEditControl::DrawSizingFrame()
{
    if (!ParentBarControl()->HandleAllocated()) {
        return;
    }
    const win::RECT r = SizingScreenRect();
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const win::HDC dc = win::GetDC(nullptr);
    win::PatBlt(dc, r.left, r.top, width, kSizingFrame, win::DSTINVERT);
    win::PatBlt(dc, r.left, r.bottom - kSizingFrame, width, kSizingFrame, win::DSTINVERT);
    // The sides leave out the corners, which the top and bottom strips have already inverted; a
    // second inversion would make them vanish. A height of 22 leaves 18.
    const int side = height - 2 * kSizingFrame;
    win::PatBlt(dc, r.left, r.top + kSizingFrame, kSizingFrame, side, win::DSTINVERT);
    win::PatBlt(dc, r.right - kSizingFrame, r.top + kSizingFrame, kSizingFrame, side, win::DSTINVERT);
    win::ReleaseDC(nullptr, dc);
}

// The edit control.

TuxBarEditControl::TuxBarEditControl(TuxBarItemLink* link) : TuxBarCustomEditControl(link) { CreateEditWindow(); }

TuxBarEditControl::~TuxBarEditControl() { DestroyEditWindow(); }

const classes::TClassInfo& TuxBarEditControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarEditControl", &TuxBarCustomEditControl::StaticClass());
    return info;
}

void TuxBarEditControl::CreateEditWindow()
{
    TCustomuxBarControl* bar = ParentBarControl();
    // Without a bar window there is no parent for the edit, so nothing is made; ShowEditWindow
    // tries again when editing starts.
    if (editWindow_ || !bar || !bar->HandleAllocated()) {
        return;
    }
    const win::DWORD style = win::WS_CHILD | GetPainter()->InPlaceEditStyle();
    // Created without a size; ShowEditWindow places it.
    editWindow_ = win::CreateWindowEx(win::WS_EX_LEFT, "EDIT", "", style, 0, 0, 0, 0, bar->Handle(), nullptr, nullptr,
                                      nullptr);
    if (!editWindow_) {
        return;
    }
    InstallWndProc();
    LoadItemText();
    TuxBarEdit* edit = Edit();
    // For an edit window a limit of 0 means its built-in maximum, not an empty text.
    win::SendMessage(editWindow_, win::EM_LIMITTEXT, win::WPARAM(edit ? edit->MaxLength() : 0), 0);
}

void TuxBarEditControl::DestroyEditWindow()
{
    if (!editWindow_) {
        return;
    }
    const win::HWND wnd = editWindow_;
    // The hook comes off first, so the WM_DESTROY that follows goes straight to the old procedure
    // and does not enter WndProc again.
    RemoveWndProc();
    editWindow_ = nullptr;
    if (win::IsWindow(wnd)) {
        win::DestroyWindow(wnd);
    }
}

void TuxBarEditControl::BarWindowDestroying()
{
    // Editing ends before the window goes, so its text can still be stored.
    SetFocused(false);
    DestroyEditWindow();
}

void TuxBarEditControl::WndProc(win::TMessage& message)
{
    if (message.Msg == win::WM_DESTROY) {
        TuxBarCustomEditControl::WndProc(message);
        // The window is also destroyed from outside, together with its parent. Forgetting the
        // handle keeps DestroyEditWindow from using it and lets CreateEditWindow make a new one.
        editWindow_ = nullptr;
        return;
    }
    TuxBarCustomEditControl::WndProc(message);
}

// Exactly one of the two shows the text: the inner window during editing of an enabled item, the
// painter otherwise.
bool TuxBarEditControl::ShowsTextByPainter() { return !(IsEnabled() && focused_); }

win::RECT TuxBarEditControl::GetEditAreaRect()
{
    if (ShowsTextByPainter()) {
        return {};
    }
    return PartRectCount() > 0 ? PartRects()[0] : win::RECT{};
}

void TuxBarEditControl::DrawEditText()
{
    const win::RECT area = PartRectCount() > 0 ? PartRects()[0] : GetItemRect();
    // The layout may have moved the box during editing; the window then follows. windowRect_ is
    // updated first because WindowResized reads it.
    if (editWindow_ && win::IsWindowVisible(editWindow_) && !win::EqualRect(&area, &windowRect_)) {
        windowRect_ = area;
        win::SetWindowPos(editWindow_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                          win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        WindowResized();
    }
    if (!ShowsTextByPainter()) {
        return;
    }
    controls::TclCanvas* canvas = GetCanvas();
    TuxBarEdit* edit = Edit();
    if (edit && EditStyleHasFont(edit->StyleEdit())) {
        const EditFontOnCanvas font(canvas, edit->StyleEdit());
        GetPainter()->DrawEditTextArea(this, canvas, area);
    } else {
        canvas->GetCanvasFont()->Assign(ParentBarControl()->GetEditFont());
        GetPainter()->DrawEditTextArea(this, canvas, area);
    }
}

void TuxBarEditControl::ShowEditWindow()
{
    CreateEditWindow();
    TuxBarCustomEditControl::ShowEditWindow();
}

void TuxBarEditControl::EndEdit(bool storeText)
{
    if (editWindow_) {
        // Hiding comes before storing; a hidden window still returns its text.
        win::ShowWindow(editWindow_, win::SW_HIDE);
    }
    if (storeText) {
        StoreText();
    }
}

void TuxBarEditControl::SetFocused(bool value)
{
    if (value && !focused_ && editWindow_) {
        TuxBarEdit* edit = Edit();
        const bool readOnly = !edit || edit->ReadOnly() || !ShowsEditor();
        // Set each time editing starts, so a change of the item's ReadOnly takes effect at the
        // next edit.
        win::SendMessage(editWindow_, win::EM_SETREADONLY, win::WPARAM(readOnly), 0);
    }
    detail::ObjectAlive alive(this);
    TuxBarCustomEditControl::SetFocused(value);
    if (alive) {
        // The text changes hands between painter and window, so the item is drawn again.
        Invalidate();
    }
}

void TuxBarEditControl::SetWindowText(const std::string& text)
{
    if (!editWindow_) {
        return;
    }
    // Compared before the text is written, as afterwards the two would be equal; the painter uses
    // the answer when it sets the selection.
    const bool changed = GetWindowText() != text;
    TuxBarCustomEditControl::SetWindowText(text);
    GetPainter()->SelectInPlaceEditText(this, editWindow_, changed);
}

void TuxBarEditControl::WindowResized()
{
    if (editWindow_) {
        GetPainter()->SetInPlaceEditRect(this, editWindow_, windowRect_);
    }
}

void TuxBarEditControl::Press(bool byMouse, win::WORD key)
{
    detail::ObjectAlive alive(this);
    TuxBarCustomEditControl::Press(byMouse, key);
    if (alive && focused_ && editWindow_) {
        // Selects the whole text, replacing the caret position that the forwarded click has set.
        win::SendMessage(editWindow_, win::EM_SETSEL, 0, -1);
    }
}

}  // namespace bars

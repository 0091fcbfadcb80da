/*
 * Keeps the program's record of its forms, data modules, active form and control, cursor table and
 * system fonts, and asks the window system for sizes, monitors and mouse state. The first TScreen
 * built becomes the one Screen() returns. A form has to be entered with AddForm before it can
 * become active; FormFocused then moves it to the front of the shared list, and RemoveForm clears
 * the pointers that lead to it. Change events are raised after the fields are updated, so handlers
 * read the new state.
 */
#include "platform/gui/core/Screen.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/DataModule.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/win/Activation.h"
#include "platform/win/Cursor.h"
#include "platform/win/HitTest.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <array>

namespace gui {

namespace {

// Each row sets one of system and resource and leaves the other null, which decides whether the
// cursor is loaded at start or at first use.
struct CursorSource {
    TCursor id;
    const char* system;    // an IDC_ id of the system's cursors, or null
    const char* resource;  // the library's own cursor in the program's resources
};

// The array size has to match the rows: a row too many does not compile, and a row too few leaves
// a last entry with a zero id and no cursor.
const std::array<CursorSource, 21>& CursorSources()
{
    static const std::array<CursorSource, 21> sources = {{
        {crArrow, win::IDC_ARROW, nullptr},
        {crCross, win::IDC_CROSS, nullptr},
        {crIBeam, win::IDC_IBEAM, nullptr},
        {crSizeNESW, win::IDC_SIZENESW, nullptr},
        {crSizeNS, win::IDC_SIZENS, nullptr},
        {crSizeNWSE, win::IDC_SIZENWSE, nullptr},
        {crSizeWE, win::IDC_SIZEWE, nullptr},
        {crUpArrow, win::IDC_UPARROW, nullptr},
        {crHourGlass, win::IDC_WAIT, nullptr},
        {crDrag, nullptr, "DRAG"},
        {crNoDrop, nullptr, "NODROP"},
        {crHSplit, nullptr, "HSPLIT"},
        {crVSplit, nullptr, "VSPLIT"},
        {crMultiDrag, nullptr, "MULTIDRAG"},
        {crSQLWait, nullptr, "SQLWAIT"},
        {crNo, win::IDC_NO, nullptr},
        {crAppStart, win::IDC_APPSTARTING, nullptr},
        {crHelp, win::IDC_HELP, nullptr},
        {crHandPoint, win::IDC_HAND, nullptr},
        {crSizeAll, win::IDC_SIZEALL, nullptr},
        {crDefault, win::IDC_ARROW, nullptr},
    }};
    return sources;
}

win::NONCLIENTMETRICS NonClientMetrics()
{
    win::NONCLIENTMETRICS metrics;
    win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics;
}

void TakeFont(TFont& font, const win::LOGFONT& logFont)
{
    font.SetHandle(win::CreateFontIndirect(&logFont));
}

TScreen* screen = nullptr;

}  // namespace

TScreen* Screen()
{
    return screen;
}

// Compares the exact class name, so a descendant class does not match. With several windows of one
// class the first in the list wins, which puts a recently focused one ahead.
TCustomForm* MadeWindow(const std::string& windowClass)
{
    for (int i = 0; screen && i < screen->CustomFormCount(); ++i)
        if (screen->CustomForms(i)->ClassName() == windowClass)
            return screen->CustomForms(i);
    return nullptr;
}

TMouse* Mouse()
{
    static TMouse mouse;
    return &mouse;
}

TScreen::TScreen(classes::TComponent* owner)
    : TComponent(owner),
      hintFont_(std::make_unique<TFont>()),
      menuFont_(std::make_unique<TFont>()),
      iconFont_(std::make_unique<TFont>())
{
    pixelsPerInch_ = ScreenPixelsPerInch();
    LoadCursors();
    ResetFonts();
    if (!screen) {
        screen = this;
    }
}

TScreen::~TScreen()
{
    if (screen == this) {
        screen = nullptr;
    }
}

const classes::TClassInfo& TScreen::StaticClass()
{
    static const classes::TClassInfo info("TScreen", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TScreen>(c)
            .Property("Cursor", CursorType(), &TScreen::Cursor, &TScreen::SetCursor)
            .Property("Height", &TScreen::Height)
            .Property("PixelsPerInch", &TScreen::PixelsPerInch)
            .Property("Width", &TScreen::Width);
    });
    return info;
}

void TScreen::LoadCursors()
{
    defaultCursor_ = win::LoadCursor(nullptr, win::IDC_ARROW);
    for (const CursorSource& source : CursorSources()) {
        if (source.system) {
            cursors_[source.id] = win::LoadCursor(nullptr, source.system);
        }
    }
}

void TScreen::ResetFonts()
{
    const win::NONCLIENTMETRICS metrics = NonClientMetrics();
    TakeFont(*hintFont_, metrics.lfStatusFont);
    hintFont_->SetColor(clInfoText);
    TakeFont(*menuFont_, metrics.lfMenuFont);
    win::LOGFONT iconFont;
    // The icon font keeps its earlier settings when the system call fails, instead of taking an
    // unfilled LOGFONT.
    if (win::SystemParametersInfo(win::SPI_GETICONTITLELOGFONT, sizeof iconFont, &iconFont, 0)) {
        TakeFont(*iconFont_, iconFont);
    }
}

void TScreen::SetCursor(TCursor value)
{
    if (value == cursor_) {
        return;
    }
    // Stored before any message goes out, so a handler that asks for Cursor() meanwhile gets the
    // new value.
    cursor_ = value;
    win::POINT pt;
    if (value == crDefault && win::GetCursorPos(&pt)) {
        // Each control's own cursor again: the window under the mouse sets it.
        const win::HWND hwnd = win::WindowFromPoint(pt);
        // The messages are for a window of this thread: SendMessage to another thread's window
        // would wait for that thread. Otherwise the cursor is set directly below, which is the
        // arrow for crDefault.
        if (hwnd && win::GetWindowThreadProcessId(hwnd, nullptr) == win::GetCurrentThreadId()) {
            // WM_SETCURSOR carries the hit-test code in its low word, so the window is asked for
            // it first. The word casts keep the low 16 bits of a negative coordinate, as on a
            // monitor left of the primary one: x = -5 travels as 0xFFFB.
            const win::LRESULT code =
                win::SendMessage(hwnd, win::WM_NCHITTEST, 0, win::MAKELPARAM(win::WORD(pt.x), win::WORD(pt.y)));
            win::SendMessage(hwnd, win::WM_SETCURSOR, reinterpret_cast<win::WPARAM>(hwnd),
                             win::MAKELPARAM(win::WORD(code), win::WORD(win::WM_MOUSEMOVE)));
            return;
        }
    }
    win::SetCursor(Cursors(value));
}

win::HCURSOR TScreen::Cursors(int id) const
{
    if (id == crNone) {
        return nullptr;
    }
    // A null entry counts as missing, so after SetCursors(id, nullptr) a library cursor is loaded
    // from the resources again, while a system cursor's id gives the arrow.
    if (auto found = cursors_.find(id); found != cursors_.end() && found->second) {
        return found->second;
    }
    // The library's own cursors come from the program's resources, once they are registered.
    for (const CursorSource& source : CursorSources()) {
        if (source.id == id && source.resource) {
            if (win::HCURSOR cursor = win::LoadCursor(win::GetModuleHandle(nullptr), source.resource)) {
                // Cached on success, which is why a const method writes the table; a failed load
                // stores nothing, so a later call tries again.
                const_cast<TScreen*>(this)->cursors_[id] = cursor;
                return cursor;
            }
        }
    }
    return defaultCursor_;
}

// crDefault is refused so that its entry stays the arrow. A handle that gets replaced is not
// destroyed here.
void TScreen::SetCursors(int id, win::HCURSOR cursor)
{
    if (id == crDefault) {
        return;
    }
    cursors_[id] = cursor;
}

int TScreen::Width() const
{
    return win::GetSystemMetrics(win::SM_CXSCREEN);
}

int TScreen::Height() const
{
    return win::GetSystemMetrics(win::SM_CYSCREEN);
}

// The virtual screen spans the monitors and may start below zero: with a 1920 wide monitor left of
// an equal primary one, left is -1920, the width 3840 and right 1920.
win::RECT TScreen::DesktopRect() const
{
    const int left = win::GetSystemMetrics(win::SM_XVIRTUALSCREEN);
    const int top = win::GetSystemMetrics(win::SM_YVIRTUALSCREEN);
    return {left, top, left + win::GetSystemMetrics(win::SM_CXVIRTUALSCREEN),
            top + win::GetSystemMetrics(win::SM_CYVIRTUALSCREEN)};
}

win::RECT TScreen::WorkAreaRect() const
{
    win::RECT rect;
    win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}

int TScreen::MonitorCount() const
{
    return win::GetSystemMetrics(win::SM_CMONITORS);
}

win::HMONITOR TScreen::MonitorFromPoint(win::POINT point, win::DWORD flags) const
{
    return win::MonitorFromPoint(point, flags);
}

win::RECT TScreen::MonitorWorkArea(win::HMONITOR monitor) const
{
    win::MONITORINFO info;
    // A monitor handle the system rejects gives the primary monitor's work area instead.
    if (!win::GetMonitorInfo(monitor, &info)) {
        return WorkAreaRect();
    }
    return info.rcWork;
}

int TScreen::FormCount() const
{
    return int(std::count_if(customForms_.begin(), customForms_.end(),
                             [](TCustomForm* form) { return dynamic_cast<TForm*>(form) != nullptr; }));
}

TForm* TScreen::Forms(int index) const
{
    for (TCustomForm* form : customForms_) {
        // index drops by one per TForm and other forms are passed over: in a list of a plain
        // TCustomForm, then TForms A and B, Forms(1) is B. An index out of range ends in null.
        if (auto* plain = dynamic_cast<TForm*>(form); plain && index-- == 0) {
            return plain;
        }
    }
    return nullptr;
}

TForm* TScreen::ActiveForm() const
{
    return dynamic_cast<TForm*>(activeCustomForm_);
}

void TScreen::AddForm(TCustomForm* form)
{
    customForms_.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form)
{
    // Taken out first, so an OnActiveFormChange handler no longer finds the form in the list.
    std::erase(customForms_, form);
    if (focusedForm_ == form) {
        focusedForm_ = nullptr;
    }
    if (activeCustomForm_ == form) {
        activeCustomForm_ = nullptr;
        activeControl_ = nullptr;
        if (OnActiveFormChange) {
            OnActiveFormChange(this);
        }
    } else if (activeControl_ && form->ContainsControl(activeControl_)) {
        activeControl_ = nullptr;
    }
}

void TScreen::AddDataModule(TDataModule* module)
{
    dataModules_.push_back(module);
}

void TScreen::RemoveDataModule(TDataModule* module)
{
    std::erase(dataModules_, module);
}

void TScreen::FormFocused(TCustomForm* form, TWinControl* control)
{
    if (std::find(customForms_.begin(), customForms_.end(), form) == customForms_.end()) {
        return;  // a form that is going away
    }
    const bool formChanged = form != activeCustomForm_;
    activeCustomForm_ = form;
    auto moveFront = [](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) {
            // Brings the item to the front and keeps the others in order: A, B, C with C focused
            // becomes C, A, B.
            std::rotate(list.begin(), it, it + 1);
        }
    };
    moveFront(customForms_, form);
    ActiveControlChanged(control);
    if (formChanged && OnActiveFormChange) {
        OnActiveFormChange(this);
    }
}

void TScreen::ActiveControlChanged(TWinControl* control)
{
    if (control == activeControl_) {
        return;
    }
    activeControl_ = control;
    if (OnActiveControlChange) {
        OnActiveControlChange(this);
    }
}

// Leaves the active form as it is when the active window is not a listed form. List order and
// active control are not touched here; a later FormFocused for the same form updates them without
// a second form event.
void TScreen::UpdateActiveForm()
{
    TWinControl* window = FindControl(win::GetActiveWindow());
    auto* form = dynamic_cast<TCustomForm*>(window);
    if (!form || form == activeCustomForm_ ||
        std::find(customForms_.begin(), customForms_.end(), form) == customForms_.end()) {
        return;
    }
    activeCustomForm_ = form;
    if (OnActiveFormChange) {
        OnActiveFormChange(this);
    }
}

// --- TMouse ---

win::POINT TMouse::CursorPos() const
{
    win::POINT pt;
    if (!win::GetCursorPos(&pt)) {
        return {-1, -1};
    }
    return pt;
}

void TMouse::SetCursorPos(win::POINT value)
{
    win::SetCursorPos(value.x, value.y);
}

win::HWND TMouse::Capture() const
{
    return win::GetCapture();
}

void TMouse::SetCapture(win::HWND value)
{
    if (value) {
        win::SetCapture(value);
    } else {
        win::ReleaseCapture();
    }
}

bool TMouse::MousePresent() const
{
    return win::GetSystemMetrics(win::SM_MOUSEPRESENT) != 0;
}

bool TMouse::WheelPresent() const
{
    return win::GetSystemMetrics(win::SM_MOUSEWHEELPRESENT) != 0;
}

int TMouse::WheelScrollLines() const
{
    // Three lines stand if the system call fails.
    win::UINT lines = 3;
    win::SystemParametersInfo(win::SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return int(lines);
}

}  // namespace gui

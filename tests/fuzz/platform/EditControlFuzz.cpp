// Applies message and key sequences read from the input to a single-line and a multi-line EDIT window:
// typing, caret and selection keys with Shift and Ctrl, the mouse, the clipboard, undo, the EM_ messages
// with any arguments, the window's own scroll bars, fonts, margins and painting. After every step the
// selection lies inside the text, and nothing the user does makes the text longer than the limit (text
// set from code may be).
#include "platform/gdi/GdiObjects.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/WindowFuzz.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using fuzz::Check;
using fuzz::SetModifiers;

using Input = fuzz::ByteReader;

// Ctrl+Z: undoing gives back what was there before, whatever the limit is now.
constexpr std::uint8_t kUndoChar = 0x1A;

// Step takes a byte modulo the size of this table, so keys can be added without touching the step.
// Byte 13, for example, gives 13 % 10 = 3, which is VK_DOWN.
constexpr std::array<win::UINT, 10> kKeys = {win::VK_LEFT, win::VK_RIGHT, win::VK_UP,     win::VK_DOWN,   win::VK_HOME,
                                             win::VK_END,  win::VK_PRIOR, win::VK_NEXT, win::VK_DELETE, win::VK_INSERT};

// x runs from -20 to 235 and y from -10 to 69, so points fall on the 120 by 60 window and outside
// each of its edges. The WORD casts keep the low 16 bits: -20 travels as 0xFFEC and reads as -20
// again when taken as signed.
win::LPARAM Point(Input& in)
{
    return win::MAKELPARAM(win::WORD(int(in.Byte()) - 20), win::WORD(int(in.Byte() % 80) - 10));
}

// One step; answers whether it was the user's doing (which the limit binds).
bool Step(win::HWND edit, Input& in)
{
    // The low four bits choose the case and the bits 0x10 and 0x20 are left over to choose a
    // variant within it: 0x06 empties the undo buffer, 0x16 undoes.
    const std::uint8_t op = in.Byte();
    switch (op % 16) {
    case 0: {
        const std::uint8_t ch = in.Byte();
        win::SendMessage(edit, win::WM_CHAR, ch, 0);
        // With ten characters cut down to two and the limit then set to 5, an undo rightly brings
        // back ten, more than max(2, 5). Such a step must not be held to the limit.
        return ch != kUndoChar;
    }
    case 1:
        // WM_KEYDOWN does not carry Shift or Ctrl, so their state is set around the message and
        // cleared afterwards; otherwise it would leak into later steps.
        SetModifiers(in.Byte());
        win::SendMessage(edit, win::WM_KEYDOWN, kKeys[in.Byte() % kKeys.size()], 0);
        SetModifiers(0);
        return true;
    case 2:
        // The bytes are sign-extended, so 0xFF arrives as -1, and ends beyond the text or in
        // reverse order occur too.
        win::SendMessage(edit, win::EM_SETSEL, win::WPARAM(std::int8_t(in.Byte())), win::LPARAM(std::int8_t(in.Byte())));
        return false;
    case 3: {
        const std::string text = in.Text(11);
        // Counted as the user's doing, so the inserted text is held to the limit, unlike the
        // WM_SETTEXT of the next case.
        win::SendMessage(edit, win::EM_REPLACESEL, in.Byte() & 1, reinterpret_cast<win::LPARAM>(text.c_str()));
        return true;
    }
    case 4: {
        const std::string text = in.Text(11);
        win::SendMessage(edit, win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
        return false;
    }
    case 5:
        // Lowering the limit leaves longer text in place, which is why the caller compares with
        // the earlier length as well.
        win::SendMessage(edit, win::EM_LIMITTEXT, in.Byte() % 24, 0);
        return false;
    case 6:
        win::SendMessage(edit, (op & 0x10) ? win::WM_UNDO : win::EM_EMPTYUNDOBUFFER, 0, 0);
        return false;  // undo restores what was there, whatever the limit is now
    case 7:
        // Relies on WM_CUT, WM_COPY, WM_PASTE and WM_CLEAR having consecutive numbers.
        win::SendMessage(edit, win::WM_CUT + (in.Byte() % 4), 0, 0);
        return true;
    case 8: {
        static constexpr win::UINT mouse[] = {win::WM_LBUTTONDOWN, win::WM_MOUSEMOVE, win::WM_LBUTTONUP,
                                              win::WM_LBUTTONDBLCLK};
        win::SendMessage(edit, mouse[in.Byte() % 4], in.Byte() & win::MK_SHIFT, Point(in));
        return false;
    }
    case 9:
        if (op & 0x10) {
            // The first margin reaches 255 * 257 = 65535, the whole range of a WORD, and the
            // second 765; both can be far wider than the window.
            win::SendMessage(edit, win::EM_SETMARGINS, in.Byte() % 4, win::MAKELPARAM(in.Byte() * 257, in.Byte() * 3));
        } else {
            // The sides are independent, so the rectangle may be empty or inverted. Its four bytes
            // are read even when a null pointer is sent, which asks for the default rectangle.
            const win::RECT rect{int(in.Byte()) - 10, int(in.Byte()) - 10, int(in.Byte()), int(in.Byte() % 60)};
            win::SendMessage(edit, win::EM_SETRECT, 0, (op & 0x20) ? 0 : reinterpret_cast<win::LPARAM>(&rect));
        }
        return false;
    case 10: {
        static constexpr win::UINT queries[] = {win::EM_LINESCROLL,  win::EM_SCROLLCARET, win::EM_POSFROMCHAR,
                                                win::EM_LINEINDEX,   win::EM_LINELENGTH,  win::EM_LINEFROMCHAR,
                                                win::EM_GETFIRSTVISIBLELINE, win::EM_GETLINECOUNT, win::WM_VSCROLL,
                                                win::WM_HSCROLL};
        // For the two scroll messages wParam packs a code from 0 to 9 and a position up to 765;
        // the other messages get a signed number from -128 to 127.
        const win::UINT query = queries[in.Byte() % 10];
        // Scroll-bar codes and thumb positions in the two halves of wParam.
        const win::WPARAM wParam = query == win::WM_VSCROLL || query == win::WM_HSCROLL
                                       ? win::MAKEWPARAM(in.Byte() % 10, in.Byte() * 3)
                                       : win::WPARAM(std::int8_t(in.Byte()));
        win::SendMessage(edit, query, wParam, win::LPARAM(std::int8_t(in.Byte())));
        return false;
    }
    case 11: {
        char buffer[16] = {};
        // EM_GETLINE finds the room it has in the first WORD of the buffer. At most 7, it keeps
        // the line within the first eight bytes, and WM_GETTEXT has the second eight.
        const win::WORD capacity = in.Byte() % 8;
        buffer[0] = char(capacity);
        win::SendMessage(edit, win::EM_GETLINE, in.Byte() % 8, reinterpret_cast<win::LPARAM>(buffer));
        win::SendMessage(edit, win::WM_GETTEXT, in.Byte() % 8, reinterpret_cast<win::LPARAM>(buffer + 8));
        win::SendMessage(edit, win::EM_CHARFROMPOS, 0, Point(in));
        return false;
    }
    case 12: {
        static constexpr int fonts[] = {win::SYSTEM_FONT, win::ANSI_VAR_FONT, win::ANSI_FIXED_FONT, win::DEFAULT_GUI_FONT};
        win::SendMessage(edit, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(win::GetStockObject(fonts[in.Byte() % 4])), 1);
        return false;
    }
    case 13:
        if (op & 0x10) {
            win::SendMessage(edit, win::EM_SETPASSWORDCHAR, (op & 0x20) ? '*' : 0, 0);
        } else {
            win::SendMessage(edit, win::EM_SETREADONLY, op & 0x20, 0);
        }
        return false;
    case 14:
        // UpdateWindow paints only when something is invalid, so the whole window is invalidated
        // first.
        win::InvalidateRect(edit, nullptr, true);
        win::UpdateWindow(edit);
        win::SendMessage(edit, (op & 0x10) ? win::WM_SETFOCUS : win::WM_KILLFOCUS, 0, 0);
        return false;
    default: {
        // Read in separate statements to fix their order: 0x81 then 0x40 is sent as 0x8140. Either
        // byte may be the undo character, and then the limit does not bind.
        const std::uint8_t lead = in.Byte();
        const std::uint8_t trail = in.Byte();
        win::SendMessage(edit, win::WM_IME_CHAR, win::WPARAM(lead) << 8 | trail, 0);
        return lead != kUndoChar && trail != kUndoChar;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const win::HWND frame = fuzz::MakeFrame();
    Input in(data, size);
    const std::uint8_t shape = in.Byte();
    // The first byte sets the shape: 3, for example, makes a multi-line window with both scroll
    // bars and ES_AUTOVSCROLL, which bit 4 would take away.
    const win::DWORD multiLine = (shape & 1) ? win::ES_MULTILINE | win::ES_WANTRETURN : 0;
    const win::DWORD bars = (shape & 2) ? win::WS_VSCROLL | win::WS_HSCROLL : 0;
    const win::DWORD vertical = (shape & 4) ? 0 : win::ES_AUTOVSCROLL;
    // The remainder by 3 is the alignment (left, centre or right), which shares the low two bits
    // and so must not reach 3.
    const win::DWORD styles =
        multiLine | bars | vertical | (in.Byte() % 3) | (in.Byte() & (win::ES_AUTOHSCROLL | win::ES_UPPERCASE));
    const win::HWND edit = win::CreateWindowEx(0, "EDIT", "start", win::WS_CHILD | win::WS_VISIBLE | styles, 5, 5, 120,
                                               60, frame, nullptr, nullptr, nullptr);
    Check(edit != nullptr);
    win::SetFocus(edit);
    while (in.More()) {
        // Taken before the step because the text may already be over the limit.
        const auto before = std::size_t(win::GetWindowTextLength(edit));
        const bool byUser = Step(edit, in);
        const auto length = std::size_t(win::GetWindowTextLength(edit));
        const auto limit = std::size_t(win::SendMessage(edit, win::EM_GETLIMITTEXT, 0, 0));
        win::DWORD start = 0;
        win::DWORD end = 0;
        win::SendMessage(edit, win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start), reinterpret_cast<win::LPARAM>(&end));
        Check(start <= end && end <= length);
        // With 20 characters and a limit of 5, a user step may leave up to 20; with 3 characters
        // it may leave up to 5.
        Check(!byUser || length <= std::max(before, limit));
    }
    // Destroying the frame destroys its child too, so no window is left for the next input.
    win::DestroyWindow(frame);
    return 0;
}

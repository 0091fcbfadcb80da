// Applies message sequences read from the input to a LISTBOX window of any selection and drawing style:
// items added, inserted, deleted and reset, the LB_ messages with any arguments, keys with Shift and Ctrl,
// typed letters, the mouse, the wheel, scroll-bar messages, item heights and painting. After every step
// the selection, the caret, the anchor and the top item lie inside the item count.
//
// Inputs whose first byte has its bit 0x80 set and 0x10 clear go to a tree view instead (TreeViewFuzzSteps.h).
// Or (the first byte's bits 0x80 and 0x10 both set) to a COMBOBOX of any style: the CB_ messages with any arguments, the keys
// that drop, close and move, typing in the field, the mouse on the box and on its dropped list, a lost
// capture, and a new font. After every step the selection lies inside the item count, and the list is
// shown, and holds the capture, exactly while the box says it is dropped.
#include "platform/gdi/GdiObjects.h"
#include "platform/win/ComboBoxInfo.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/ControlMessages.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/TreeViewFuzzSteps.h"
#include "tests/fuzz/WindowFuzz.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using fuzz::Check;
using fuzz::SetModifiers;

// Adds short texts and near-valid indexes to the byte reader. Its Text() hides the base reader's
// Text, which takes a length.
class Input : public fuzz::ByteReader {
public:
    using ByteReader::ByteReader;
    // Gives up to seven letters from a to f, fewer when the input runs out. The small alphabet
    // makes equal texts and shared beginnings common, which sorting and searching need. A length
    // byte of 10 asks for two letters, and a letter byte of 8 gives 'c'.
    std::string Text()
    {
        const std::size_t length = Byte() % 8;
        std::string text;
        for (std::size_t i = 0; i < length && More(); ++i) {
            text += char('a' + Byte() % 6);
        }
        return text;
    }
    // An index near the items: from -2 to a few past the end.
    int Index() { return int(Byte() % 24) - 2; }
};

// Chosen by a byte modulo the table's size; unlike the scrolling keys, VK_SPACE, VK_RETURN and
// VK_DELETE here are not movements.
constexpr std::array<win::UINT, 11> kKeys = {win::VK_LEFT, win::VK_RIGHT, win::VK_UP,    win::VK_DOWN,
                                             win::VK_HOME, win::VK_END,   win::VK_PRIOR, win::VK_NEXT,
                                             win::VK_SPACE, win::VK_RETURN, win::VK_DELETE};

// x runs from -20 to 235 and y from -40 to 215, relative to the window that receives the message.
// That goes past each edge of the 150 by 90 list box.
win::LPARAM Point(Input& in)
{
    return win::MAKELPARAM(win::WORD(int(in.Byte()) - 20), win::WORD(int(in.Byte()) - 40));
}

// Applies one operation, reading its arguments as it goes. It checks nothing itself: the caller
// compares the state with the item count after it returns.
void ListStep(win::HWND list, Input& in)
{
    // The remainder by 12 picks the case, while bit 0x10 of the same byte picks a variant. Both 12
    // and 24 lead to case 0, but only 24 has the bit, so 12 adds a string and 24 inserts one.
    const std::uint8_t op = in.Byte();
    switch (op % 12) {
    case 0:
    case 1: {
        const std::string text = in.Text();
        // The index goes from -2 to 21, so insertion is tried at -1, which means the end, and at
        // places that do not exist.
        win::SendMessage(list, (op & 0x10) ? win::LB_INSERTSTRING : win::LB_ADDSTRING, win::WPARAM(in.Index()),
                         reinterpret_cast<win::LPARAM>(text.c_str()));
        break;
    }
    case 2:
        // The index is read for a reset too, though it has no use there, so both variants take the
        // same number of bytes.
        win::SendMessage(list, (op & 0x10) ? win::LB_RESETCONTENT : win::LB_DELETESTRING, win::WPARAM(in.Index()), 0);
        break;
    case 3: {
        static constexpr win::UINT selections[] = {win::LB_SETCURSEL,    win::LB_SETSEL,        win::LB_SELITEMRANGE,
                                                   win::LB_SELITEMRANGEEX, win::LB_SETTOPINDEX, win::LB_SETCARETINDEX,
                                                   win::LB_SETANCHORINDEX, win::LB_SETITEMDATA};
        const win::UINT message = selections[in.Byte() % 8];
        const int a = in.Index();
        const int b = in.Index();
        // LB_SELITEMRANGE wants its first and last item packed into the two halves of lParam; the
        // others take b as a plain number. In the packed form -2 becomes 65534, an index far past
        // the end.
        win::SendMessage(list, message, win::WPARAM(a), message == win::LB_SELITEMRANGE ? win::MAKELPARAM(win::WORD(a), win::WORD(b)) : b);
        break;
    }
    case 4: {
        static constexpr win::UINT queries[] = {win::LB_GETTEXTLEN, win::LB_GETSEL,  win::LB_GETITEMDATA, win::LB_GETITEMHEIGHT,
                                                win::LB_GETCURSEL,  win::LB_GETSELCOUNT, win::LB_ITEMFROMPOINT, win::LB_GETCARETINDEX};
        const win::UINT message = queries[in.Byte() % 8];
        // Only LB_ITEMFROMPOINT takes a point, so two more bytes are read for it alone.
        win::SendMessage(list, message, win::WPARAM(in.Index()), message == win::LB_ITEMFROMPOINT ? Point(in) : 0);
        // Texts are read as the wrappers do: the length first.
        const int index = in.Index();
        const win::LRESULT length = win::SendMessage(list, win::LB_GETTEXTLEN, win::WPARAM(index), 0);
        // For a bad index the length is LB_ERR, which is negative; it is raised to 0 and one byte
        // remains. A text of five characters gets six bytes, the last for its terminator. Nothing
        // may change the items between the two messages.
        std::vector<char> buffer(std::size_t(std::max<win::LRESULT>(length, 0)) + 1);
        win::SendMessage(list, win::LB_GETTEXT, win::WPARAM(index), reinterpret_cast<win::LPARAM>(buffer.data()));
        win::RECT rect{};
        win::SendMessage(list, win::LB_GETITEMRECT, win::WPARAM(index), reinterpret_cast<win::LPARAM>(&rect));
        int items[4] = {};
        // The count sent is 0 to 4 and so never exceeds the room in the array.
        win::SendMessage(list, win::LB_GETSELITEMS, in.Byte() % 5, reinterpret_cast<win::LPARAM>(items));
        break;
    }
    case 5: {
        const std::string text = in.Text();
        static constexpr win::UINT finds[] = {win::LB_FINDSTRING, win::LB_FINDSTRINGEXACT, win::LB_SELECTSTRING};
        // The index is the item after which the search starts, with -1 meaning from the top.
        // LB_SELECTSTRING also moves the selection, so this case is not merely a query.
        win::SendMessage(list, finds[in.Byte() % 3], win::WPARAM(in.Index()), reinterpret_cast<win::LPARAM>(text.c_str()));
        break;
    }
    case 6:
        // The key state is global to the later steps as well, so it is cleared as soon as the key
        // has been handled.
        SetModifiers(in.Byte());
        win::SendMessage(list, win::WM_KEYDOWN, kKeys[in.Byte() % kKeys.size()], 0);
        SetModifiers(0);
        break;
    case 7:
        // Letters run from a to h while the texts made here use a to f, so typing meets both
        // letters that can match and letters that cannot.
        win::SendMessage(list, win::WM_CHAR, 'a' + in.Byte() % 8, 0);
        break;
    case 8: {
        static constexpr win::UINT mouse[] = {win::WM_LBUTTONDOWN, win::WM_MOUSEMOVE, win::WM_LBUTTONUP, win::WM_LBUTTONDBLCLK};
        const std::uint8_t keys = in.Byte();
        // One byte gives both the message and the held keys: 0x32 has remainder 2, a button
        // release, with Shift and Ctrl both down. Presses and releases need not come in pairs.
        win::SendMessage(list, mouse[keys % 4], ((keys & 0x10) ? win::MK_SHIFT : 0) | ((keys & 0x20) ? win::MK_CONTROL : 0), Point(in));
        break;
    }
    case 9: {
        static constexpr win::UINT scrolls[] = {win::WM_VSCROLL, win::WM_HSCROLL, win::WM_MOUSEWHEEL};
        const win::UINT message = scrolls[in.Byte() % 3];
        // A wheel notch is 120, so a byte of 3 turns one notch and a byte of 1 a third of one;
        // negative bytes turn the other way. Scroll bars instead get a code from 0 to 9 and a
        // position up to 255.
        const win::WPARAM wParam = message == win::WM_MOUSEWHEEL ? win::MAKEWPARAM(0, win::WORD(int(std::int8_t(in.Byte())) * 40))
                                                                : win::MAKEWPARAM(in.Byte() % 10, in.Byte());
        win::SendMessage(list, message, wParam, 0);
        break;
    }
    case 10:
        // The second number runs from -20 to 490, so as an item height it may be negative or zero.
        // For the horizontal extent the index itself serves as the width.
        win::SendMessage(list, (op & 0x10) ? win::LB_SETITEMHEIGHT : win::LB_SETHORIZONTALEXTENT, win::WPARAM(in.Index()),
                         in.Byte() * 2 - 20);
        win::SendMessage(list, win::LB_SETCOLUMNWIDTH, in.Byte(), 0);
        break;
    default:
        // Invalidating first makes UpdateWindow paint. The focus messages are sent directly, so
        // the list reacts to them without the real focus moving.
        win::InvalidateRect(list, nullptr, true);
        win::UpdateWindow(list);
        win::SendMessage(list, (op & 0x10) ? win::WM_SETFOCUS : win::WM_KILLFOCUS, 0, 0);
        break;
    }
}


// ComboStep takes the low part of its choice from this table and the message kind from bit 0x80,
// so the same keys are also sent as Alt combinations.
constexpr std::array<win::UINT, 12> kComboKeys = {win::VK_F4,   win::VK_UP,    win::VK_DOWN,   win::VK_LEFT,
                                                  win::VK_RIGHT, win::VK_HOME, win::VK_END,    win::VK_PRIOR,
                                                  win::VK_NEXT,  win::VK_RETURN, win::VK_ESCAPE, win::VK_TAB};

// The handles in parts are fetched once by RunCombo and used for each step, so the field and the
// list must live as long as the box.
void ComboStep(win::HWND combo, const win::COMBOBOXINFO& parts, Input& in)
{
    const std::uint8_t op = in.Byte();
    switch (op % 12) {
    case 0:
    case 1: {
        const std::string text = in.Text();
        win::SendMessage(combo, (op & 0x10) ? win::CB_INSERTSTRING : win::CB_ADDSTRING, win::WPARAM(in.Index()),
                         reinterpret_cast<win::LPARAM>(text.c_str()));
        break;
    }
    case 2:
        win::SendMessage(combo, (op & 0x10) ? win::CB_RESETCONTENT : win::CB_DELETESTRING, win::WPARAM(in.Index()), 0);
        break;
    case 3: {
        static constexpr win::UINT settings[] = {win::CB_SETCURSEL,      win::CB_SETTOPINDEX,  win::CB_SETITEMDATA,
                                                 win::CB_SETITEMHEIGHT,   win::CB_SETMINVISIBLE, win::CB_SETDROPPEDWIDTH,
                                                 win::CB_SETEXTENDEDUI,   win::CB_SHOWDROPDOWN,  win::CB_LIMITTEXT,
                                                 win::CB_SETEDITSEL};
        const win::UINT message = settings[in.Byte() % 10];
        const int a = in.Index();
        const int b = int(in.Byte()) * 2 - 20;
        // CB_SETEDITSEL takes the start and end of the selection in the halves of lParam. For
        // CB_SETITEMHEIGHT an index of -1 means the selection field, not an item, and b may be a
        // negative height.
        win::SendMessage(combo, message, win::WPARAM(a), message == win::CB_SETEDITSEL ? win::MAKELPARAM(win::WORD(a), win::WORD(b)) : b);
        break;
    }
    case 4: {
        const std::string text = in.Text();
        static constexpr win::UINT finds[] = {win::CB_FINDSTRING, win::CB_FINDSTRINGEXACT, win::CB_SELECTSTRING};
        win::SendMessage(combo, finds[in.Byte() % 3], win::WPARAM(in.Index()), reinterpret_cast<win::LPARAM>(text.c_str()));
        // Texts are read as the wrappers do: the length first.
        const int index = in.Index();
        const win::LRESULT length = win::SendMessage(combo, win::CB_GETLBTEXTLEN, win::WPARAM(index), 0);
        // As with the list box, an error from the length query leaves a buffer of one byte.
        std::vector<char> buffer(std::size_t(std::max<win::LRESULT>(length, 0)) + 1);
        win::SendMessage(combo, win::CB_GETLBTEXT, win::WPARAM(index), reinterpret_cast<win::LPARAM>(buffer.data()));
        char field[8];
        // The size counts the terminator, so at most seven characters of the field are copied,
        // however long its text.
        win::SendMessage(combo, win::WM_GETTEXT, sizeof(field), reinterpret_cast<win::LPARAM>(field));
        win::RECT rect{};
        win::SendMessage(combo, win::CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<win::LPARAM>(&rect));
        break;
    }
    case 5: {
        const std::uint8_t key = in.Byte();
        // Keys go to the edit field when the box has one, since that is where typing arrives;
        // otherwise the box takes them. A key byte of 134 gives 134 % 12 = 2 with bit 0x80 set:
        // VK_DOWN as a system key.
        const win::HWND target = parts.hwndItem ? parts.hwndItem : combo;
        win::SendMessage(target, (key & 0x80) ? win::WM_SYSKEYDOWN : win::WM_KEYDOWN, kComboKeys[key % kComboKeys.size()], 0);
        break;
    }
    case 6:
        win::SendMessage(parts.hwndItem ? parts.hwndItem : combo, win::WM_CHAR, 'a' + in.Byte() % 8, 0);
        break;
    case 7: {
        const std::string text = in.Text();
        win::SendMessage(combo, win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
        break;
    }
    case 8: {
        static constexpr win::UINT mouse[] = {win::WM_LBUTTONDOWN, win::WM_MOUSEMOVE, win::WM_LBUTTONUP, win::WM_LBUTTONDBLCLK};
        const std::uint8_t which = in.Byte();
        // The list gets mouse messages whether or not it is dropped, so it must cope with them
        // while hidden.
        win::SendMessage((which & 0x10) ? parts.hwndList : combo, mouse[which % 4], 0, Point(in));
        break;
    }
    case 9:
        win::SendMessage(parts.hwndList, win::WM_MOUSEWHEEL, win::MAKEWPARAM(0, win::WORD(int(std::int8_t(in.Byte())) * 40)), 0);
        break;
    case 10:
        if (op & 0x10) {
            // Takes the capture away from a dropped list. The check after the step then passes
            // only if the box no longer says it is dropped.
            win::ReleaseCapture();
        } else {
            win::SendMessage(combo, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(win::GetStockObject(
                                                             (op & 0x20) ? win::SYSTEM_FONT : win::DEFAULT_GUI_FONT)),
                             1);
        }
        break;
    default:
        win::InvalidateRect(combo, nullptr, true);
        win::UpdateWindow(combo);
        // Unlike the list box step, this moves the real focus, either to the box or away to the
        // frame.
        win::SetFocus((op & 0x10) ? combo : win::GetParent(combo));
        break;
    }
}

// Bits 0 and 1 choose the kind, bits 2 and 3 the drawing, 0x20 sorting, and 0x40 upper case with
// scrolling. For 0x94 that is a CBS_DROPDOWN box with fixed owner drawing that keeps its strings.
void RunCombo(win::HWND frame, std::uint8_t shape, Input& in)
{
    static constexpr win::DWORD kinds[] = {win::CBS_DROPDOWN, win::CBS_DROPDOWNLIST, win::CBS_SIMPLE, win::CBS_DROPDOWNLIST};
    static constexpr win::DWORD drawing[] = {0, win::CBS_OWNERDRAWFIXED | win::CBS_HASSTRINGS, win::CBS_OWNERDRAWVARIABLE, 0};
    const win::DWORD styles = kinds[shape % 4] | drawing[(shape >> 2) % 4] | ((shape & 0x20) ? win::CBS_SORT : 0) |
                              ((shape & 0x40) ? win::CBS_AUTOHSCROLL | win::CBS_UPPERCASE : 0);
    const win::HWND combo = win::CreateWindowEx(0, "COMBOBOX", "", win::WS_CHILD | win::WS_VISIBLE | styles, 5, 5, 150, 120,
                                                frame, nullptr, nullptr, nullptr);
    Check(combo != nullptr);
    win::COMBOBOXINFO parts;
    Check(win::GetComboBoxInfo(combo, &parts) != win::FALSE);
    // The kinds are numbers in the low two bits, not separate flags: CBS_DROPDOWNLIST is 3 and
    // contains the bit of CBS_SIMPLE, which is 1. Hence the whole field is compared.
    const bool simple = (styles & 0x3) == win::CBS_SIMPLE;
    win::SetFocus(combo);
    while (in.More()) {
        ComboStep(combo, parts, in);
        const int count = int(win::SendMessage(combo, win::CB_GETCOUNT, 0, 0));
        const int current = int(win::SendMessage(combo, win::CB_GETCURSEL, 0, 0));
        // -1 stands for no selection and is the only value accepted when the box is empty.
        Check(current >= -1 && current < count);
        const bool dropped = win::SendMessage(combo, win::CB_GETDROPPEDSTATE, 0, 0) != 0;
        Check(!simple || !dropped);
        // A simple box shows its list without ever being dropped, so visibility and capture are
        // compared with the dropped state only for the other kinds.
        if (!simple) {
            Check(dropped == (win::IsWindowVisible(parts.hwndList) != win::FALSE));
            Check(dropped == (win::GetCapture() == parts.hwndList));
        }
    }
}

}  // namespace

// The first byte chooses the control and its styles: 0x94 runs a combo box, 0x84 a tree view and
// 0x14 a sorted list box. Each path destroys the frame before it returns.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const win::HWND frame = fuzz::MakeFrame();
    Input in(data, size);
    const std::uint8_t shape = in.Byte();
    // Must come before the test of 0x80 alone, which would also catch the combo box inputs.
    if ((shape & 0x90) == 0x90) {
        RunCombo(frame, shape, in);
        win::DestroyWindow(frame);
        return 0;
    }
    if (shape & 0x80) {
        // Gets the whole input and not the reader, so it sees the first byte again.
        treefuzz::Run(frame, data, size);
        win::DestroyWindow(frame);
        return 0;
    }
    static constexpr win::DWORD selections[] = {0, win::LBS_MULTIPLESEL, win::LBS_EXTENDEDSEL, 0};
    static constexpr win::DWORD drawing[] = {0, win::LBS_OWNERDRAWFIXED | win::LBS_HASSTRINGS, win::LBS_OWNERDRAWVARIABLE, 0};
    // Bit 0x20 makes columns with a horizontal bar in place of the vertical one. A shape of 0x31
    // gives a sorted multi-column list with multiple selection and no owner drawing.
    const win::DWORD styles = selections[shape % 4] | drawing[(shape >> 2) % 4] | ((shape & 0x10) ? win::LBS_SORT : 0) |
                              ((shape & 0x20) ? win::LBS_MULTICOLUMN | win::WS_HSCROLL : win::WS_VSCROLL) |
                              ((shape & 0x40) ? win::LBS_DISABLENOSCROLL : 0) | win::LBS_NOTIFY;
    const win::HWND list = win::CreateWindowEx(0, "LISTBOX", "", win::WS_CHILD | win::WS_VISIBLE | styles, 5, 5, 150, 90, frame,
                                               nullptr, nullptr, nullptr);
    Check(list != nullptr);
    win::SetFocus(list);
    while (in.More()) {
        ListStep(list, in);
        const int count = int(win::SendMessage(list, win::LB_GETCOUNT, 0, 0));
        const int current = int(win::SendMessage(list, win::LB_GETCURSEL, 0, 0));
        const int caret = int(win::SendMessage(list, win::LB_GETCARETINDEX, 0, 0));
        const int anchor = int(win::SendMessage(list, win::LB_GETANCHORINDEX, 0, 0));
        const int top = int(win::SendMessage(list, win::LB_GETTOPINDEX, 0, 0));
        Check(current >= -1 && current < count);
        // In an empty list count - 1 is -1, raised to 0, so the caret must be exactly 0. With
        // three items it may be 0 to 2; the anchor and the top item follow the same rule.
        Check(caret >= 0 && caret <= std::max(count - 1, 0));
        Check(anchor >= 0 && anchor <= std::max(count - 1, 0));
        Check(top >= 0 && top <= std::max(count - 1, 0));
        const int selected = int(win::SendMessage(list, win::LB_GETSELCOUNT, 0, 0));
        // Only the upper bound is tested, because a single-selection list answers LB_GETSELCOUNT
        // with LB_ERR, which is -1.
        Check(selected <= count);
    }
    win::DestroyWindow(frame);
    return 0;
}

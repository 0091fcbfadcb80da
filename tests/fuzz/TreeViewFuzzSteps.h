/*
 * Drives one tree view window from a byte string: the first byte picks the window's styles, then
 * each round reads an operation byte and whatever that operation needs. Run owns the window and
 * the reader and lends both to a Session, which sends the messages synchronously and checks the
 * tree after each round. Handles returned by insertions come back as arguments of later messages,
 * so early bytes shape what later ones can reach. The frame belongs to the caller and outlives the
 * run.
 */
#pragma once
// The tree view part of the list control fuzz target: message sequences from the input applied to a tree
// view window of any style, naming items by handles it gave (deleted ones among them) and by made-up
// ones. After every step the caret and the first visible item are items of the tree, and walking the
// tree finds exactly as many items as it counts.

#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"
#include "platform/wintypes/TreeViewMessages.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace treefuzz {

class Reader : public fuzz::ByteReader {
public:
    using ByteReader::ByteReader;
    // Up to five letters from 'a' to 'e', fewer if the input ends first; bytes 8, 0, 6 give "ab".
    // The small alphabet makes equal texts common, which gives sorting ties to handle.
    std::string Text()
    {
        const std::size_t length = Byte() % 6;
        std::string text;
        for (std::size_t i = 0; i < length && More(); ++i) {
            text += char('a' + Byte() % 5);
        }
        return text;
    }
};

using fuzz::Check;

class Session {
public:
    Session(win::HWND tree, Reader& in) : tree_(tree), in_(in) {}

    // The remainder by 12 selects the operation, and the higher bits of the same byte serve as its
    // options. At least one byte is read per step, which lets the loop in Run come to an end.
    void Step()
    {
        const std::uint8_t op = in_.Byte();
        switch (op % 12) {
        case 0:
        case 1:
            Insert(op);
            break;
        case 2:
            Send(win::TVM_DELETEITEM, 0, Item(true));
            break;
        case 3: {
            // COLLAPSERESET also removes the children, so handles kept in handles_ can go stale
            // without a delete message.
            static constexpr win::UINT actions[] = {win::TVE_EXPAND, win::TVE_COLLAPSE, win::TVE_TOGGLE,
                                                    win::TVE_COLLAPSE | win::TVE_COLLAPSERESET, 0};
            Send(win::TVM_EXPAND, actions[in_.Byte() % 5], Item(false));
            break;
        }
        case 4: {
            static constexpr win::UINT codes[] = {win::TVGN_CARET, win::TVGN_FIRSTVISIBLE, win::TVGN_DROPHILITE, 0x77};
            Send(win::TVM_SELECTITEM, codes[in_.Byte() % 4], Item(true));
            break;
        }
        case 5:
            Query();
            break;
        case 6:
            SetItem();
            break;
        case 7: {
            static constexpr win::UINT keys[] = {win::VK_UP,   win::VK_DOWN,     win::VK_LEFT,     win::VK_RIGHT,
                                                 win::VK_HOME, win::VK_END,      win::VK_PRIOR,    win::VK_NEXT,
                                                 win::VK_ADD,  win::VK_SUBTRACT, win::VK_MULTIPLY, win::VK_RETURN};
            Send(win::WM_KEYDOWN, keys[in_.Byte() % 12], 0);
            break;
        }
        case 8: {
            static constexpr win::UINT mouse[] = {win::WM_LBUTTONDOWN, win::WM_LBUTTONDBLCLK, win::WM_RBUTTONDOWN, win::WM_CHAR};
            const win::UINT message = mouse[in_.Byte() % 4];
            Send(message, message == win::WM_CHAR ? win::WPARAM("+-*a"[in_.Byte() % 4]) : 0, Point());
            break;
        }
        case 9: {
            const win::UINT message = (op & 0x10) ? win::WM_MOUSEWHEEL : win::WM_VSCROLL;
            // The byte is taken as signed, so 0xFD gives -3 * 40 = -120, one wheel notch down. The
            // extremes, -5120 and 5080, still fit the signed 16-bit delta.
            Send(message, message == win::WM_MOUSEWHEEL ? win::MAKEWPARAM(0, win::WORD(int(std::int8_t(in_.Byte())) * 40))
                                                        : win::MAKEWPARAM(in_.Byte() % 9, in_.Byte()),
                 0);
            break;
        }
        case 10:
            // Three operations share this case: 0x0A sets the indent, 0x16 the item height, and
            // 0x2E or 0x3A sorts.
            if (op & 0x20) {
                Sort(op);
            } else {
                // The value runs from -20 to 235; a negative one reaches the window as a very
                // large WPARAM.
                Send((op & 0x10) ? win::TVM_SETITEMHEIGHT : win::TVM_SETINDENT, win::WPARAM(int(in_.Byte()) - 20), 0);
            }
            break;
        default:
            win::InvalidateRect(tree_, nullptr, true);
            // Paints at once, within this step, so the tree is drawn in the state the earlier
            // steps left it in and before the focus message changes it.
            win::UpdateWindow(tree_);
            Send((op & 0x10) ? win::WM_SETFOCUS : win::WM_KILLFOCUS, 0, 0);
            break;
        }
    }

    // An empty tree or one without a selection may answer null; any other handle must still be
    // known to the tree.
    void CheckConsistent()
    {
        const auto caret = Get(win::TVGN_CARET, nullptr);
        Check(!caret || Exists(caret));
        const auto first = Get(win::TVGN_FIRSTVISIBLE, nullptr);
        Check(!first || Exists(first));
        Check(Walk(nullptr, 0) == int(Send(win::TVM_GETCOUNT, 0, 0)));
    }

private:
    win::LRESULT Send(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
    {
        return win::SendMessage(tree_, message, wParam, lParam);
    }
    win::HTREEITEM Get(win::UINT code, win::HTREEITEM item)
    {
        return reinterpret_cast<win::HTREEITEM>(Send(win::TVM_GETNEXTITEM, code, reinterpret_cast<win::LPARAM>(item)));
    }
    bool Exists(win::HTREEITEM item)
    {
        win::TVITEM data;
        // Asks for the handle alone, so no text buffer is needed and the result says just whether
        // the tree accepts the item.
        data.mask = win::TVIF_HANDLE;
        data.hItem = item;
        return Send(win::TVM_GETITEM, 0, reinterpret_cast<win::LPARAM>(&data)) != 0;
    }
    // Counts the items below parent, null standing for the root: two top-level items, one with a
    // single child, give (1 + 1) + (1 + 0) = 3.
    int Walk(win::HTREEITEM parent, int depth)
    {
        // Bounds the recursion, so child links that lead back to an ancestor fail here instead of
        // exhausting the stack.
        Check(depth < 10000);
        int count = 0;
        for (auto child = Get(win::TVGN_CHILD, parent ? parent : win::TVI_ROOT); child; child = Get(win::TVGN_NEXT, child)) {
            // Top-level items must report null as their parent, not TVI_ROOT, which is used only
            // to ask for the first child.
            Check(Get(win::TVGN_PARENT, child) == parent);
            count += 1 + Walk(child, depth + 1);
        }
        return count;
    }
    // A handle the tree gave (perhaps deleted since), a made-up one, or (when allowed) none.
    win::LPARAM Item(bool mayBeNull)
    {
        const std::uint8_t pick = in_.Byte();
        // Without handles, or for 0xFF, an odd pick gives null where allowed, and otherwise a
        // value from 0x5A5A to 0x5B59. With three handles, pick 7 names handles_[1]; handles past
        // the 255th are out of a single byte's reach.
        if (pick == 0xFF || handles_.empty()) {
            return mayBeNull && (pick & 1) ? 0 : win::LPARAM(0x5A5A) + pick;
        }
        return reinterpret_cast<win::LPARAM>(handles_[pick % handles_.size()]);
    }
    // Coordinates run from -20 to 235, so they also fall outside the 150 by 90 window. Byte 0
    // becomes the word 0xFFEC, which reads back as -20 when taken as signed.
    win::LPARAM Point() { return win::MAKELPARAM(win::WORD(int(in_.Byte()) - 20), win::WORD(int(in_.Byte()) - 20)); }

    void Insert(std::uint8_t op)
    {
        win::TVINSERTSTRUCT insert;
        const std::string text = in_.Text();
        insert.hParent = (op & 0x10) ? reinterpret_cast<win::HTREEITEM>(Item(true)) : win::TVI_ROOT;
        static const win::HTREEITEM places[] = {win::TVI_FIRST, win::TVI_LAST, win::TVI_SORT, nullptr};
        const std::uint8_t place = in_.Byte();
        // Remainder 4 names an item to insert after, which may be deleted, made up or under a
        // different parent.
        insert.hInsertAfter = place % 5 == 4 ? reinterpret_cast<win::HTREEITEM>(Item(true)) : places[place % 5];
        // The mask decides which of the fields filled in below the tree takes into account.
        insert.item.mask = win::UINT(in_.Byte()) & 0x7F;
        insert.item.pszText = const_cast<char*>(text.c_str());
        insert.item.state = in_.Byte();
        insert.item.stateMask = 0xFF;
        insert.item.iImage = int(in_.Byte() % 4) - 1;
        insert.item.lParam = in_.Byte();
        insert.item.cChildren = int(in_.Byte() % 3) - 1;
        const auto item = reinterpret_cast<win::HTREEITEM>(Send(win::TVM_INSERTITEM, 0, reinterpret_cast<win::LPARAM>(&insert)));
        // A refused insertion returns null and is not recorded.
        if (item) {
            handles_.push_back(item);
        }
    }
    // By text, or by the items' values (a comparison that is not a strict order is allowed too).
    void Sort(std::uint8_t op)
    {
        const win::LPARAM parent = (op & 0x40) ? Item(true) : 0;
        if (op & 0x10) {
            Send(win::TVM_SORTCHILDREN, in_.Byte() & 1, parent);
            return;
        }
        win::TVSORTCB sort;
        sort.hParent = reinterpret_cast<win::HTREEITEM>(parent);
        sort.lpfnCompare = [](win::LPARAM a, win::LPARAM b, win::LPARAM how) {
            // With how set, 3 against 3 gives 0 - 3 = -3 in either order, so each claims to come
            // first. Otherwise larger values sort first: 1 against 2 gives 1.
            return how ? int(a % 3) - int(b % 5) : int(a < b) - int(a > b);
        };
        sort.lParam = in_.Byte() & 1;
        Send(win::TVM_SORTCHILDRENCB, in_.Byte() & 1, reinterpret_cast<win::LPARAM>(&sort));
    }
    void Query()
    {
        const auto item = reinterpret_cast<win::HTREEITEM>(Item(true));
        Get(in_.Byte() % 12, item);
        win::RECT rect{};
        // TVM_GETITEMRECT expects the item's handle in the leading bytes of the rectangle it
        // fills. Copying bytes works even where a handle is wider than one coordinate.
        std::memcpy(static_cast<void*>(&rect), &item, sizeof item);
        Send(win::TVM_GETITEMRECT, in_.Byte() & 1, reinterpret_cast<win::LPARAM>(&rect));
        win::TVHITTESTINFO hit;
        hit.pt = {int(in_.Byte()) - 20, int(in_.Byte()) - 20};
        Send(win::TVM_HITTEST, 0, reinterpret_cast<win::LPARAM>(&hit));
        Check(!hit.hItem || Exists(hit.hItem));
        Send(win::TVM_ENSUREVISIBLE, 0, reinterpret_cast<win::LPARAM>(item));
        char buffer[8] = {};
        win::TVITEM data;
        data.mask = win::TVIF_TEXT | win::TVIF_STATE | win::TVIF_CHILDREN;
        data.hItem = item;
        data.pszText = buffer;
        data.cchTextMax = int(in_.Byte() % 9);
        data.stateMask = ~0u;
        Send(win::TVM_GETITEM, 0, reinterpret_cast<win::LPARAM>(&data));
        // The size passed is 0 to 8 and the input's texts have at most five letters, so the last
        // byte must keep its initial zero.
        Check(buffer[sizeof(buffer) - 1] == '\0');
    }
    void SetItem()
    {
        // Must live until the message returns, since pszText points into it.
        const std::string text = in_.Text();
        win::TVITEM data;
        data.mask = win::UINT(in_.Byte()) & 0x7F;
        data.hItem = reinterpret_cast<win::HTREEITEM>(Item(false));
        data.pszText = const_cast<char*>(text.c_str());
        data.state = in_.Byte();
        data.stateMask = in_.Byte();
        data.iImage = int(in_.Byte() % 4) - 1;
        data.cChildren = int(in_.Byte() % 3) - 1;
        Send(win::TVM_SETITEM, 0, reinterpret_cast<win::LPARAM>(&data));
    }

    win::HWND tree_;
    // Shared with Run by reference, so its loop sees the bytes each step has used; the reader must
    // outlive the session.
    Reader& in_;
    // Only grows: deleted items' handles stay, so later steps can name them again. They are passed
    // to the tree and not dereferenced here.
    std::vector<win::HTREEITEM> handles_;
};

// Runs one input on a tree view inside `frame`.
inline void Run(win::HWND frame, const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    const std::uint8_t shape = in.Byte();
    // Four styles are taken from the bits of the same value; TVS_SINGLEEXPAND lies above the low
    // byte, so bit 0x40 stands in for it.
    const win::DWORD styles =
            (win::DWORD(shape) & (win::TVS_HASBUTTONS | win::TVS_HASLINES | win::TVS_LINESATROOT | win::TVS_SHOWSELALWAYS)) |
            ((shape & 0x40) ? win::TVS_SINGLEEXPAND : 0);
    const win::HWND tree = win::CreateWindowEx(0, win::WC_TREEVIEW, "", win::WS_CHILD | win::WS_VISIBLE | styles, 5, 5, 150, 90,
                                               frame, nullptr, nullptr, nullptr);
    Check(tree != nullptr);
    win::SetFocus(tree);
    Session session(tree, in);
    // An input of one byte or none creates and destroys the window without a step or a consistency
    // check.
    while (in.More()) {
        session.Step();
        session.CheckConsistent();
    }
    win::DestroyWindow(tree);
}

}  // namespace treefuzz

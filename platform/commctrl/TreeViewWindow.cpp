// The tree view window class: a tree of items with a text, two pictures of an image list (normal and
// selected), a state and a value of the caller's, shown as rows of the expanded branches with dotted
// lines, plus and minus buttons and a highlighted caret item. It tells its parent through WM_NOTIFY:
// the user's and the program's selection changes (which the parent may refuse), the user's expanding
// and collapsing (which it may refuse too; TVM_EXPAND sent by the program asks nobody), every deleted
// item, and clicks. Items are named by handles that are never reused, so a message naming a deleted
// item answers 0 instead of reaching freed memory.

#include "platform/gdi/DeviceContext.h"
#include "platform/commctrl/detail/StandardClasses.h"
#include "platform/commctrl/detail/WindowFont.h"
#include "platform/commctrl/detail/WindowState.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gdiplus/ImageList.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/GuardedSort.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/ControlMessages.h"
#include "platform/wintypes/TreeViewMessages.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace win::detail {

// Named apart: the library is compiled in unity sources.
namespace treeview {

constexpr int kDefaultIndent = 19;
// Odd, so that the button has a middle pixel: 9 / 2 = 4, and the marks drawn from 2 to 6 lie
// evenly around it.
constexpr int kButtonSize = 9;

// One node of the tree. TreeState::items owns it, while parent, children and the root list hold
// plain pointers, so whoever adds or removes an item must update the map and the sibling list
// together, as Insert and DeleteSubtree do.
struct Item {
    // The key in TreeState::items and, cast to a pointer type, the handle given to callers. Ids
    // start at 1, so 0 can stand for no item.
    win::UINT_PTR id = 0;
    Item* parent = nullptr;
    std::vector<Item*> children;
    std::string text;
    // This and selectedImage may hold I_IMAGECALLBACK instead of an index; AskPictures then asks
    // the parent while painting.
    int image = 0;
    int selectedImage = 0;
    // TVIS_ bits. TVIS_SELECTED follows the caret and is filtered out of what callers pass in; the
    // state image index sits in the TVIS_STATEIMAGEMASK bits.
    win::UINT state = 0;
    int childrenFlag = -1;  // -1: whether it has child items; else as the caller set it
    win::LPARAM param = 0;
};

// Everything one tree window keeps. The items are held by unique_ptr, so an Item keeps its address
// while the map changes around it, and plain pointers to it stay good until it is deleted.
struct TreeState {
    std::map<win::UINT_PTR, std::unique_ptr<Item>> items;
    std::vector<Item*> roots;
    win::UINT_PTR nextId = 1;
    // Null when nothing is selected. SelectCaret moves it together with the TVIS_SELECTED bit, and
    // DeleteSubtree clears it before the item is freed.
    Item* caret = nullptr;
    Item* dropTarget = nullptr;
    win::HIMAGELIST images = nullptr;
    win::HIMAGELIST stateImages = nullptr;
    win::HFONT font = nullptr;
    int indent = kDefaultIndent;
    int itemHeight = 0;  // 0: from the font and the pictures
    int top = 0;         // the first visible row
    // CLR_NONE, here and in textColor, means the system colour, which is looked up at each paint
    // rather than stored.
    win::COLORREF background = win::CLR_NONE;
    win::COLORREF textColor = win::CLR_NONE;
    bool focused = false;
    // While false, Changed does nothing, so the scroll bar and `top` may lag behind the tree until
    // WM_SETREDRAW turns drawing on again.
    bool redraw = true;
};

TreeState* StateOf(win::HWND hwnd)
{
    return reinterpret_cast<TreeState*>(win::GetWindowLongPtr(hwnd, 0));
}

win::DWORD StyleOf(win::HWND hwnd)
{
    return win::DWORD(win::GetWindowLongPtr(hwnd, win::GWL_STYLE));
}

win::HTREEITEM HandleOf(const Item* item)
{
    // The handle is the id in disguise, not an address, so it must go through Find and never be
    // dereferenced.
    return item ? reinterpret_cast<win::HTREEITEM>(item->id) : nullptr;
}

// Turns a handle back into an item by looking its id up. Null, TVI_ROOT and handles of deleted
// items are not in the map and give null, so callers that accept a root handle test IsRootHandle
// as well.
Item* Find(TreeState& state, win::HTREEITEM handle)
{
    const auto found = state.items.find(reinterpret_cast<win::UINT_PTR>(handle));
    return found == state.items.end() ? nullptr : found->second.get();
}

bool IsRootHandle(win::HTREEITEM handle)
{
    return handle == nullptr || handle == win::TVI_ROOT;
}

// The list that holds the item itself: its parent's children or the roots. It is a reference to
// the real list, and DeleteSubtree erases through it.
std::vector<Item*>& Siblings(TreeState& state, Item* item)
{
    return item->parent ? item->parent->children : state.roots;
}

// The caller's flag wins over the real list, so an item can show a plus button before its children
// are inserted, or hide the button although it has some.
bool HasChildren(const Item& item)
{
    return item.childrenFlag < 0 ? !item.children.empty() : item.childrenFlag != 0;
}

bool Expanded(const Item& item)
{
    return item.state & win::TVIS_EXPANDED;
}

// Counts the ancestors, so a root is at level 0.
int Level(const Item& item)
{
    int level = 0;
    for (const Item* p = item.parent; p; p = p->parent) {
        ++level;
    }
    return level;
}

// Finds the item by a linear search of its sibling list, so stepping through a long list this way
// costs quadratic time.
Item* NextSibling(TreeState& state, Item* item)
{
    auto& siblings = Siblings(state, item);
    const auto at = std::find(siblings.begin(), siblings.end(), item);
    return at + 1 < siblings.end() ? *(at + 1) : nullptr;
}

Item* PreviousSibling(TreeState& state, Item* item)
{
    auto& siblings = Siblings(state, item);
    const auto at = std::find(siblings.begin(), siblings.end(), item);
    return at > siblings.begin() ? *(at - 1) : nullptr;
}

// The rows shown: every item whose ancestors are all expanded, in display order.
std::vector<Item*> Rows(const TreeState& state)
{
    // A depth-first walk with its own stack. Lists are pushed backwards so that the first item is
    // popped first: with roots A and B, and A expanded over C and D, the stack goes from B, A to
    // B, D, C, and the rows come out as A, C, D, B.
    std::vector<Item*> rows;
    std::vector<Item*> pending(state.roots.rbegin(), state.roots.rend());
    while (!pending.empty()) {
        Item* item = pending.back();
        pending.pop_back();
        rows.push_back(item);
        if (Expanded(*item)) {
            pending.insert(pending.end(), item->children.rbegin(), item->children.rend());
        }
    }
    return rows;
}

// The row number counted from the top of the whole tree, not of the window, or -1 for an item
// inside a collapsed branch or a null one.
int RowOf(const std::vector<Item*>& rows, const Item* item)
{
    const auto at = std::find(rows.begin(), rows.end(), item);
    return at == rows.end() ? -1 : int(at - rows.begin());
}

// Looks at the ancestors alone: the item's own expansion and the scroll position play no part.
bool IsShown(const Item& item)
{
    for (const Item* p = item.parent; p; p = p->parent) {
        if (!Expanded(*p)) {
            return false;
        }
    }
    return true;
}

win::RECT Client(win::HWND hwnd)
{
    win::RECT client{};
    win::GetClientRect(hwnd, &client);
    return client;
}

win::SIZE ImageSize(win::HIMAGELIST list)
{
    int cx = 0;
    int cy = 0;
    if (!list || !win::ImageList_GetIconSize(list, &cx, &cy)) {
        // A missing list counts as 0 by 0 pixels, so its column in the layout simply has no width.
        return {0, 0};
    }
    return {cx, cy};
}

int ItemHeight(win::HWND hwnd, const TreeState& state)
{
    if (state.itemHeight > 0) {
        return state.itemHeight;
    }
    // The tallest content sets the height: a 13-pixel font gives 15 and 16-pixel pictures give 17,
    // so the rows are 17 high. A missing image list still contributes 1, which keeps the divisions
    // by this height from dividing by zero.
    return std::max({FontHeight(hwnd, state.font) + 2, int(ImageSize(state.images).cy) + 1, int(ImageSize(state.stateImages).cy) + 1});
}

int PageRows(win::HWND hwnd, const TreeState& state)
{
    // Counts whole rows only: 100 pixels at 17 a row make 5. At least 1 is reported, so paging
    // still moves in a window lower than one row.
    return std::max(1, int(Client(hwnd).bottom) / ItemHeight(hwnd, state));
}

// The column left of the item's picture holds its button and lines; root items have one only with
// TVS_LINESATROOT (and lines or buttons to show in it).
int RootColumns(win::DWORD style)
{
    return (style & win::TVS_LINESATROOT) && (style & (win::TVS_HASLINES | win::TVS_HASBUTTONS)) ? 1 : 0;
}

// Where the parts of one row lie, in client coordinates from left to right. Both HitTest and the
// drawing code take their positions from here, so a change to Layout moves the picture and its
// clickable area together.
struct RowLayout {
    win::RECT row{};
    int indentRight = 0;  // where the item's own pictures start
    win::RECT button{};   // empty when the item has no column of its own
    win::RECT stateIcon{};
    win::RECT icon{};
    win::RECT label{};
};

// Measures with the same font choice as Paint, including the fall-back to the system font;
// otherwise the highlight and the click area would not fit the drawn text.
int TextWidth(win::HWND hwnd, const TreeState& state, const std::string& text)
{
    win::HDC dc = win::GetDC(hwnd);
    const win::HGDIOBJ old = win::SelectObject(dc, state.font ? state.font : win::GetStockObject(win::SYSTEM_FONT));
    win::SIZE size{};
    win::GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    win::SelectObject(dc, old);
    win::ReleaseDC(hwnd, dc);
    return int(size.cx);
}

RowLayout Layout(win::HWND hwnd, const TreeState& state, const Item& item, int row)
{
    const win::DWORD style = StyleOf(hwnd);
    const int height = ItemHeight(hwnd, state);
    RowLayout layout;
    // Rows above the first visible one get negative coordinates, which TVM_GETITEMRECT may report.
    const int top = (row - state.top) * height;
    layout.row = {0, top, Client(hwnd).right, top + height};
    // With an indent of 19 and a root column, an item at level 1 has 2 columns: its pictures start
    // at 38 and its button column runs from 19 to 38. A root without a root column has 0 columns,
    // and its button rectangle stays empty.
    const int columns = Level(item) + RootColumns(style);
    layout.indentRight = columns * state.indent;
    if (columns > 0) {
        layout.button = {layout.indentRight - state.indent, top, layout.indentRight, top + height};
    }
    const win::SIZE stateImage = ImageSize(state.stateImages);
    layout.stateIcon = {layout.indentRight, top, layout.indentRight + stateImage.cx, top + height};
    const win::SIZE image = ImageSize(state.images);
    layout.icon = {layout.stateIcon.right, top, layout.stateIcon.right + image.cx, top + height};
    // One pixel separates the picture from the label, unless there are no pictures.
    const int labelLeft = layout.icon.right + (image.cx > 0 ? 1 : 0);
    // DrawRow starts the text 2 pixels inside the label, so the 4 extra pixels leave 2 on either
    // side.
    layout.label = {labelLeft, top, labelLeft + TextWidth(hwnd, state, item.text) + 4, top + height};
    return layout;
}

// --- notifications ---

win::LRESULT Notify(win::HWND hwnd, win::UINT code, win::NMTREEVIEW& data)
{
    const win::HWND parent = win::GetParent(hwnd);
    if (!parent) {
        return 0;
    }
    data.hdr.hwndFrom = hwnd;
    data.hdr.idFrom = win::UINT_PTR(win::GetWindowLongPtr(hwnd, win::GWL_ID));
    data.hdr.code = code;
    return win::SendMessage(parent, win::WM_NOTIFY, data.hdr.idFrom, reinterpret_cast<win::LPARAM>(&data));
}

win::LRESULT NotifyCode(win::HWND hwnd, win::UINT code)
{
    win::NMTREEVIEW data;
    return Notify(hwnd, code, data);
}

// Copies handle, state and param into a notification. For a null item only the mask and a null
// handle are written, which is how "no item" is reported.
void Describe(const Item* item, win::TVITEM& out)
{
    out.mask = win::TVIF_HANDLE | win::TVIF_STATE | win::TVIF_PARAM;
    out.hItem = HandleOf(item);
    if (item) {
        out.state = item->state;
        out.stateMask = ~0u;
        out.lParam = item->param;
    }
}

// The window and the item may both be gone after a notification: the caller looks them up again.
bool StillThere(win::HWND hwnd, win::UINT_PTR id)
{
    // The window is tested first, since the state can be reached only through it. The item is
    // tested by id because a pointer to a freed item could not be checked.
    TreeState* state = win::IsWindow(hwnd) ? StateOf(hwnd) : nullptr;
    return state && state->items.count(id);
}

// --- scrolling ---

void UpdateScrollBar(win::HWND hwnd, TreeState& state)
{
    const int rows = int(Rows(state).size());
    const int page = PageRows(hwnd, state);
    // Keeps the last page full: with 20 rows and a page of 8, `top` may go from 0 to 12, and if
    // everything fits it is 0. Callers rely on this and set `top` without checking it.
    state.top = std::clamp(state.top, 0, std::max(0, rows - page));
    win::SCROLLINFO info;
    info.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
    info.nMin = 0;
    // The range includes its last position, so 20 rows give 0 to 19.
    info.nMax = std::max(0, rows - 1);
    info.nPage = win::UINT(page);
    info.nPos = state.top;
    win::SetScrollInfo(hwnd, win::SB_VERT, &info, win::TRUE);
}

// Called after changes to the rows or to their looks: it recomputes the scroll range and repaints.
// With drawing off it does neither, and WM_SETREDRAW calls it again to catch up.
void Changed(win::HWND hwnd, TreeState& state)
{
    if (state.redraw) {
        UpdateScrollBar(hwnd, state);
        win::InvalidateRect(hwnd, nullptr, true);
    }
}

// Accepts any row, even a negative one or one past the end; Changed leads to UpdateScrollBar,
// which clamps it.
void SetTop(win::HWND hwnd, TreeState& state, int top)
{
    state.top = top;
    Changed(hwnd, state);
}

// Scrolls so that the item's row is whole in the client area; false when it already was.
bool ScrollIntoView(win::HWND hwnd, TreeState& state, const Item* item)
{
    const int row = RowOf(Rows(state), item);
    // An item inside a collapsed branch has no row to scroll to, so callers expand its ancestors
    // first.
    if (row < 0) {
        return false;
    }
    const int page = PageRows(hwnd, state);
    if (row < state.top) {
        SetTop(hwnd, state, row);
        return true;
    }
    if (row >= state.top + page) {
        // Makes the item the last whole row: row 12 with a page of 5 gives a top of 8, showing
        // rows 8 to 12.
        SetTop(hwnd, state, row - page + 1);
        return true;
    }
    return false;
}

// --- expanding ---

// Expands, collapses or toggles the item; `user` asks the parent first and tells it afterwards. A
// collapse that hides the caret item moves the caret to the collapsed item.
bool Expand(win::HWND hwnd, win::UINT_PTR id, win::UINT action, bool user);

// Declared ahead because Expand and SelectCaret call each other.
bool SelectCaret(win::HWND hwnd, Item* target, win::UINT cause);

bool Expand(win::HWND hwnd, win::UINT_PTR id, win::UINT action, bool user)
{
    TreeState* state = StateOf(hwnd);
    Item* item = state ? Find(*state, reinterpret_cast<win::HTREEITEM>(id)) : nullptr;
    if (!item) {
        return false;
    }
    // TVE_TOGGLE is the expand and collapse bits together, so it also serves as the mask that cuts
    // off flags such as TVE_COLLAPSERESET.
    const win::UINT kind = action & win::TVE_TOGGLE;
    if (kind == 0) {
        return false;
    }
    const bool expand = kind == win::TVE_EXPAND || (kind == win::TVE_TOGGLE && !Expanded(*item));
    // An item already in the wanted state counts as success and nobody is notified.
    // TVE_COLLAPSERESET goes on regardless, because it also has to clear TVIS_EXPANDEDONCE on an
    // item that is already collapsed.
    if (expand == Expanded(*item) && !(action & win::TVE_COLLAPSERESET)) {
        return true;
    }
    if (user) {
        // This refusal is for the user only; the program may set the expanded state on an item
        // before it has children.
        if (expand && !HasChildren(*item)) {
            return false;
        }
        win::NMTREEVIEW data;
        data.action = expand ? win::TVE_EXPAND : win::TVE_COLLAPSE;
        Describe(item, data.itemNew);
        // A nonzero answer refuses the change. The handler may also insert children here or delete
        // the item, hence the check and the fresh lookup below.
        if (Notify(hwnd, win::TVN_ITEMEXPANDING, data) || !StillThere(hwnd, id)) {
            return false;
        }
        state = StateOf(hwnd);
        item = Find(*state, reinterpret_cast<win::HTREEITEM>(id));
    }
    if (expand) {
        item->state |= win::TVIS_EXPANDED | win::TVIS_EXPANDEDONCE;
    } else {
        item->state &= ~win::TVIS_EXPANDED;
        if (action & win::TVE_COLLAPSERESET) {
            item->state &= ~win::TVIS_EXPANDEDONCE;
        }
    }
    Changed(hwnd, *state);
    // The caret's own ancestors now include a collapsed item. If the parent refuses the move in
    // SelectCaret, the caret stays where it is, hidden.
    if (!expand && state->caret && !IsShown(*state->caret)) {
        SelectCaret(hwnd, item, user ? win::TVC_BYMOUSE : win::TVC_UNKNOWN);
        if (!StillThere(hwnd, id)) {
            // The selection notifications may have removed the item or the window. The collapse
            // itself was done, so this is still a success, but there is nothing left to describe
            // to the parent.
            return true;
        }
        state = StateOf(hwnd);
        item = Find(*state, reinterpret_cast<win::HTREEITEM>(id));
    }
    if (user) {
        win::NMTREEVIEW data;
        data.action = expand ? win::TVE_EXPAND : win::TVE_COLLAPSE;
        // Described again, so that the parent sees the state after the change; its answer is not
        // used this time.
        Describe(item, data.itemNew);
        Notify(hwnd, win::TVN_ITEMEXPANDED, data);
    }
    return true;
}

// Expands every collapsed ancestor; true when one was.
bool ExpandAncestors(win::HWND hwnd, TreeState& state, Item* item)
{
    // Sets the bits directly instead of going through Expand, so the parent is not asked, and
    // updates the window once however many levels were opened.
    bool changed = false;
    for (Item* p = item->parent; p; p = p->parent) {
        if (!Expanded(*p)) {
            p->state |= win::TVIS_EXPANDED | win::TVIS_EXPANDEDONCE;
            changed = true;
        }
    }
    if (changed) {
        Changed(hwnd, state);
    }
    return changed;
}

// --- selection ---

// Moves the caret (and the selection) to the target (null: none), asking the parent first. With
// TVS_SINGLEEXPAND a user's choice expands the new item and collapses the old one.
bool SelectCaret(win::HWND hwnd, Item* target, win::UINT cause)
{
    TreeState* state = StateOf(hwnd);
    // Selecting the current item again sends no notification; it just brings the item back into
    // view.
    if (state->caret == target) {
        if (target) {
            ScrollIntoView(hwnd, *state, target);
        }
        return true;
    }
    // Ids are kept instead of pointers, because the handlers called below may delete either item.
    const win::UINT_PTR targetId = target ? target->id : 0;
    const win::UINT_PTR oldId = state->caret ? state->caret->id : 0;
    win::NMTREEVIEW data;
    data.action = cause;
    Describe(state->caret, data.itemOld);
    Describe(target, data.itemNew);
    // A refusal, a destroyed window or a deleted target all leave the caret unmoved by this call.
    if (Notify(hwnd, win::TVN_SELCHANGING, data) || !win::IsWindow(hwnd) || (targetId && !StillThere(hwnd, targetId))) {
        return false;
    }
    state = StateOf(hwnd);
    target = targetId ? Find(*state, reinterpret_cast<win::HTREEITEM>(targetId)) : nullptr;
    // Read again rather than taken from before the notification: if the handler deleted the old
    // caret item, DeleteSubtree has set the caret to null.
    Item* old = state->caret;
    if (old) {
        old->state &= ~win::TVIS_SELECTED;
    }
    state->caret = target;
    if (target) {
        target->state |= win::TVIS_SELECTED;
        // Expanding has to come before scrolling, since ScrollIntoView does nothing for an item
        // that has no row.
        ExpandAncestors(hwnd, *state, target);
        ScrollIntoView(hwnd, *state, target);
    }
    win::InvalidateRect(hwnd, nullptr, true);
    // Both items are described anew, because their TVIS_SELECTED bits have just changed hands.
    Describe(old, data.itemOld);
    Describe(target, data.itemNew);
    Notify(hwnd, win::TVN_SELCHANGED, data);
    // TVC_UNKNOWN marks a selection made by the program, which leaves the branches as they are
    // apart from opening the target's ancestors.
    if (cause != win::TVC_UNKNOWN && (StyleOf(hwnd) & win::TVS_SINGLEEXPAND) && targetId && StillThere(hwnd, targetId)) {
        if (oldId && StillThere(hwnd, oldId)) {
            Item* before = Find(*StateOf(hwnd), reinterpret_cast<win::HTREEITEM>(oldId));
            Item* now = Find(*StateOf(hwnd), reinterpret_cast<win::HTREEITEM>(targetId));
            // Collapsing an ancestor of the new item would hide the item just chosen. Going from A
            // to its child A1 therefore leaves A open, while going from A to its sibling B closes
            // A.
            bool ancestor = false;
            for (Item* p = now->parent; p; p = p->parent) {
                ancestor = ancestor || p == before;
            }
            if (!ancestor) {
                Expand(hwnd, oldId, win::TVE_COLLAPSE, true);
            }
        }
        // Checked again, because collapsing the old item sent notifications of its own.
        if (StillThere(hwnd, targetId)) {
            Expand(hwnd, targetId, win::TVE_EXPAND, true);
        }
    }
    return true;
}

// --- inserting and deleting ---

win::LRESULT Insert(win::HWND hwnd, TreeState& state, const win::TVINSERTSTRUCT* insert)
{
    if (!insert) {
        return 0;
    }
    Item* parent = nullptr;
    if (!IsRootHandle(insert->hParent)) {
        // A handle that names no item fails the whole insertion; the new item does not fall back
        // to the root level.
        parent = Find(state, insert->hParent);
        if (!parent) {
            return 0;
        }
    }
    auto& siblings = parent ? parent->children : state.roots;
    auto item = std::make_unique<Item>();
    const win::TVITEM& data = insert->item;
    // LPSTR_TEXTCALLBACK is a marker, not an address of text, and must not be read as a string.
    // The text stays empty in that case.
    if ((data.mask & win::TVIF_TEXT) && data.pszText && data.pszText != win::LPSTR_TEXTCALLBACK) {
        item->text = data.pszText;
    }
    if (data.mask & win::TVIF_IMAGE) {
        item->image = data.iImage;
    }
    if (data.mask & win::TVIF_SELECTEDIMAGE) {
        item->selectedImage = data.iSelectedImage;
    }
    if (data.mask & win::TVIF_STATE) {
        // Callers cannot insert an item as selected: the bit would disagree with state.caret,
        // which SelectCaret alone moves to an item.
        item->state = data.state & data.stateMask & ~win::TVIS_SELECTED;
    }
    if (data.mask & win::TVIF_CHILDREN) {
        // I_CHILDRENCALLBACK is treated as "has children", so the item gets a button without the
        // parent being asked.
        item->childrenFlag = data.cChildren == win::I_CHILDRENCALLBACK ? 1 : (data.cChildren != 0);
    }
    if (data.mask & win::TVIF_PARAM) {
        item->param = data.lParam;
    }
    std::size_t place = siblings.size();
    if (insert->hInsertAfter == win::TVI_FIRST) {
        place = 0;
    } else if (insert->hInsertAfter == win::TVI_SORT) {
        place = 0;
        // Stops at the first sibling with a greater text, which expects the list to be sorted
        // already. Inserting "b" into "a", "b", "c" gives place 2: after its equal, before "c".
        while (place < siblings.size() && rtl::AnsiCompareText(siblings[place]->text, item->text) <= 0) {
            ++place;
        }
    } else if (insert->hInsertAfter != win::TVI_LAST && insert->hInsertAfter != nullptr) {
        Item* after = Find(state, insert->hInsertAfter);
        // A handle that is unknown or belongs to another branch is not found among the siblings,
        // and the item keeps its place at the end.
        const auto at = std::find(siblings.begin(), siblings.end(), after);
        if (at != siblings.end()) {
            place = std::size_t(at - siblings.begin()) + 1;
        }
    }
    item->id = state.nextId++;
    item->parent = parent;
    // Taken before the unique_ptr moves into the map; the move changes the owner but not the
    // item's address, so the pointer in the sibling list stays good.
    Item* raw = item.get();
    siblings.insert(siblings.begin() + std::ptrdiff_t(place), raw);
    state.items.emplace(raw->id, std::move(item));
    Changed(hwnd, state);
    return reinterpret_cast<win::LRESULT>(HandleOf(raw));
}

// Removes the item and its subtree, the children first, each announced by TVN_DELETEITEM after it left
// the tree (a handler that looks for it finds it gone).
void DeleteSubtree(win::HWND hwnd, win::UINT_PTR id)
{
    // Looks everything up afresh on each round, because the notification for a deleted child may
    // have deleted more, added children or destroyed the window. The loop ends when the item has
    // no children left or is gone itself.
    for (;;) {
        TreeState* state = win::IsWindow(hwnd) ? StateOf(hwnd) : nullptr;
        Item* item = state ? Find(*state, reinterpret_cast<win::HTREEITEM>(id)) : nullptr;
        if (!item) {
            return;
        }
        if (item->children.empty()) {
            break;
        }
        DeleteSubtree(hwnd, item->children.back()->id);
    }
    // From here to the final Notify no handler runs, so these references and pointers hold.
    TreeState& state = *StateOf(hwnd);
    Item* item = Find(state, reinterpret_cast<win::HTREEITEM>(id));
    auto& siblings = Siblings(state, item);
    siblings.erase(std::find(siblings.begin(), siblings.end(), item));
    // The drop target and the caret must let go of the item before the parent is notified, or a
    // query from the handler would reach an item that is no longer in the tree.
    if (state.dropTarget == item) {
        state.dropTarget = nullptr;
    }
    const bool wasCaret = state.caret == item;
    if (wasCaret) {
        state.caret = nullptr;
    }
    win::NMTREEVIEW data;
    // The copy carries the param, so the parent can still release what it attached to the item.
    Describe(item, data.itemOld);
    // Moving the item out of the map keeps it alive until this function returns, while a lookup of
    // its handle already fails during the notification.
    const std::unique_ptr<Item> gone = std::move(state.items[id]);
    state.items.erase(id);
    Notify(hwnd, win::TVN_DELETEITEM, data);
}

win::LRESULT Delete(win::HWND hwnd, TreeState& state, win::HTREEITEM handle)
{
    // A list of ids, since a handler may delete some of these items itself; DeleteSubtree ignores
    // an id that no longer exists.
    std::vector<win::UINT_PTR> doomed;
    Item* caretBefore = state.caret;
    Item* successor = nullptr;
    if (IsRootHandle(handle)) {
        for (Item* root : state.roots) {
            doomed.push_back(root->id);
        }
    } else {
        Item* item = Find(state, handle);
        if (!item) {
            return win::FALSE;
        }
        doomed.push_back(item->id);
        // The caret inside the deleted branch goes to the next item, else the previous one, else the parent.
        for (Item* p = caretBefore; p; p = p->parent) {
            // Met only when the caret is the deleted item or lies below it; otherwise there is no
            // successor and the caret stays.
            if (p == item) {
                successor = NextSibling(state, item);
                successor = successor ? successor : PreviousSibling(state, item);
                successor = successor ? successor : item->parent;
            }
        }
    }
    // Kept as an id for the same reason: the successor may be deleted while the branch is being
    // taken apart.
    const win::UINT_PTR successorId = successor ? successor->id : 0;
    for (win::UINT_PTR id : doomed) {
        DeleteSubtree(hwnd, id);
    }
    if (!win::IsWindow(hwnd) || !StateOf(hwnd)) {
        return win::TRUE;
    }
    TreeState& now = *StateOf(hwnd);
    Changed(hwnd, now);
    // A caret set by a handler in the meantime is respected. When all items are deleted there is
    // no successor, so nothing is selected.
    if (successorId && !now.caret && StillThere(hwnd, successorId)) {
        SelectCaret(hwnd, Find(now, reinterpret_cast<win::HTREEITEM>(successorId)), win::TVC_UNKNOWN);
    }
    return win::TRUE;
}

// --- sorting ---

// Orders the children of the parent (the roots for TVI_ROOT or null), their children too with recurse;
// equal items keep their order. The callback may not change the tree: it sees values, not items.
win::LRESULT SortChildren(win::HWND hwnd, TreeState& state, win::HTREEITEM parent, bool recurse,
                          const win::TVSORTCB* callback)
{
    Item* item = IsRootHandle(parent) ? nullptr : Find(state, parent);
    if (!item && !IsRootHandle(parent)) {
        return win::FALSE;
    }
    std::vector<std::vector<Item*>*> lists{item ? &item->children : &state.roots};
    // `lists` is a work list that grows while it is walked, level after level. The loop goes by
    // index because push_back may move the elements; `list` stays good since it refers to the
    // item's own vector.
    for (std::size_t i = 0; i < lists.size(); ++i) {
        std::vector<Item*>& list = *lists[i];
        if (callback && callback->lpfnCompare) {
            rtl::GuardedStableSort(list, [&](const Item* a, const Item* b) {
                return callback->lpfnCompare(a->param, b->param, callback->lParam) < 0;
            });
        } else {
            rtl::GuardedStableSort(list, [](const Item* a, const Item* b) { return rtl::AnsiCompareText(a->text, b->text) < 0; });
        }
        if (recurse) {
            for (Item* child : list) {
                lists.push_back(&child->children);
            }
        }
    }
    Changed(hwnd, state);
    return win::TRUE;
}

// --- items ---

win::LRESULT GetItem(TreeState& state, win::TVITEM* out)
{
    Item* item = out ? Find(state, out->hItem) : nullptr;
    if (!item) {
        return win::FALSE;
    }
    if ((out->mask & win::TVIF_TEXT) && out->pszText && out->cchTextMax > 0) {
        // cchTextMax includes the terminator: with room for 5, "Folder" is cut to the 4 characters
        // "Fold" and a null.
        const std::size_t count = std::min(item->text.size(), std::size_t(out->cchTextMax - 1));
        std::memcpy(out->pszText, item->text.data(), count);
        out->pszText[count] = '\0';
    }
    if (out->mask & win::TVIF_IMAGE) {
        out->iImage = item->image;
    }
    if (out->mask & win::TVIF_SELECTEDIMAGE) {
        out->iSelectedImage = item->selectedImage;
    }
    if (out->mask & win::TVIF_STATE) {
        // Bits the caller did not ask for come back as 0.
        out->state = item->state & out->stateMask;
    }
    if (out->mask & win::TVIF_CHILDREN) {
        // Reports what the button shows, the caller's flag included, not the number of children.
        out->cChildren = HasChildren(*item) ? 1 : 0;
    }
    if (out->mask & win::TVIF_PARAM) {
        out->lParam = item->param;
    }
    return win::TRUE;
}

win::LRESULT SetItem(win::HWND hwnd, TreeState& state, const win::TVITEM* in)
{
    Item* item = in ? Find(state, in->hItem) : nullptr;
    if (!item) {
        return win::FALSE;
    }
    // A copy to compare with at the end. A change of param alone is left out there, since it is
    // not visible.
    const Item before = *item;
    if (in->mask & win::TVIF_TEXT) {
        // Here, unlike in Insert, a null or callback text replaces what was there with an empty
        // one.
        item->text = in->pszText && in->pszText != win::LPSTR_TEXTCALLBACK ? in->pszText : "";
    }
    if (in->mask & win::TVIF_IMAGE) {
        item->image = in->iImage;
    }
    if (in->mask & win::TVIF_SELECTEDIMAGE) {
        item->selectedImage = in->iSelectedImage;
    }
    if (in->mask & win::TVIF_STATE) {
        // The selection follows the caret only.
        const win::UINT mask = in->stateMask & ~win::TVIS_SELECTED;
        // Bits outside the mask stay as they are: state 0x0020 with mask 0xF000 and new value
        // 0x1000 becomes 0x1020.
        item->state = (item->state & ~mask) | (in->state & mask);
    }
    if (in->mask & win::TVIF_CHILDREN) {
        item->childrenFlag = in->cChildren == win::I_CHILDRENCALLBACK ? 1 : (in->cChildren != 0);
    }
    if (in->mask & win::TVIF_PARAM) {
        item->param = in->lParam;
    }
    // Nothing changed, nothing to draw (the parent sets items while they are drawn).
    if (item->text != before.text || item->image != before.image || item->selectedImage != before.selectedImage ||
        item->state != before.state || item->childrenFlag != before.childrenFlag) {
        Changed(hwnd, state);
    }
    return win::TRUE;
}

Item* NextItem(win::HWND hwnd, TreeState& state, win::UINT code, win::HTREEITEM handle)
{
    Item* item = Find(state, handle);
    const std::vector<Item*> rows = Rows(state);
    // The first switch answers the codes that need no valid item, so they work with a null or root
    // handle. The codes of the second one are relative to an item.
    switch (code) {
    case win::TVGN_ROOT:
        return state.roots.empty() ? nullptr : state.roots.front();
    case win::TVGN_CARET:
        return state.caret;
    case win::TVGN_DROPHILITE:
        return state.dropTarget;
    case win::TVGN_FIRSTVISIBLE:
        // `top` can lie past the rows while drawing is switched off, because it is not clamped
        // then.
        return state.top < int(rows.size()) ? rows[std::size_t(state.top)] : nullptr;
    case win::TVGN_LASTVISIBLE:
        // The last row of the expanded tree, which may be far below the window's lower edge.
        return rows.empty() ? nullptr : rows.back();
    case win::TVGN_CHILD:
        if (IsRootHandle(handle)) {
            return state.roots.empty() ? nullptr : state.roots.front();
        }
        return item && !item->children.empty() ? item->children.front() : nullptr;
    default:
        break;
    }
    if (!item) {
        return nullptr;
    }
    switch (code) {
    case win::TVGN_NEXT:
        return NextSibling(state, item);
    case win::TVGN_PREVIOUS:
        return PreviousSibling(state, item);
    case win::TVGN_PARENT:
        return item->parent;
    case win::TVGN_NEXTVISIBLE:
    case win::TVGN_PREVIOUSVISIBLE: {
        const int row = RowOf(rows, item);
        const int other = row + (code == win::TVGN_NEXTVISIBLE ? 1 : -1);
        // A hidden item has row -1, and without the first test its "next" would wrongly be row 0.
        return row >= 0 && other >= 0 && other < int(rows.size()) ? rows[std::size_t(other)] : nullptr;
    }
    default:
        (void)hwnd;
        return nullptr;
    }
}

win::UINT HitTest(win::HWND hwnd, TreeState& state, win::POINT point, Item** hit)
{
    *hit = nullptr;
    const win::RECT client = Client(hwnd);
    win::UINT flags = 0;
    if (point.y < 0) {
        flags |= win::TVHT_ABOVE;
    } else if (point.y >= client.bottom) {
        flags |= win::TVHT_BELOW;
    }
    if (point.x < 0) {
        flags |= win::TVHT_TOLEFT;
    } else if (point.x >= client.right) {
        flags |= win::TVHT_TORIGHT;
    }
    // A point outside the client area names no item. The directions combine, so a point past a
    // corner reports both.
    if (flags) {
        return flags;
    }
    const std::vector<Item*> rows = Rows(state);
    // With a top of 5 and rows of 17 pixels, y = 40 lies in row 5 + 2 = 7.
    const int row = state.top + int(point.y) / ItemHeight(hwnd, state);
    if (row >= int(rows.size())) {
        return win::TVHT_NOWHERE;
    }
    Item* item = rows[std::size_t(row)];
    *hit = item;
    const RowLayout layout = Layout(hwnd, state, *item, row);
    const win::DWORD style = StyleOf(hwnd);
    // The parts are tested from right to left, so each test needs just a left edge. Without
    // pictures the icon has no width and starts where the label does, so the label test catches
    // the point first.
    if (point.x >= layout.label.right) {
        return win::TVHT_ONITEMRIGHT;
    }
    if (point.x >= layout.label.left) {
        return win::TVHT_ONITEMLABEL;
    }
    if (point.x >= layout.icon.left) {
        return win::TVHT_ONITEMICON;
    }
    if (point.x >= layout.stateIcon.left) {
        return win::TVHT_ONITEMSTATEICON;
    }
    // The whole column of the item counts as its button, not just the small box, which makes it
    // easier to hit. The columns of its ancestors, and a column with no button in it, count as
    // indent.
    if (point.x >= layout.button.left && layout.button.right > layout.button.left && (style & win::TVS_HASBUTTONS) &&
        HasChildren(*item)) {
        return win::TVHT_ONITEMBUTTON;
    }
    return win::TVHT_ONITEMINDENT;
}

// --- drawing ---

void DottedLine(win::HDC dc, int x0, int y0, int x1, int y1, win::COLORREF color)
{
    // Every other pixel on the checkerboard, so lines that meet keep one pattern.
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (((x + y) & 1) == 0) {
                win::SetPixel(dc, x, y, color);
            }
        }
    }
}

void DrawLinesAndButton(win::HWND hwnd, TreeState& state, win::HDC dc, Item& item, const RowLayout& layout)
{
    const win::DWORD style = StyleOf(hwnd);
    const win::COLORREF gray = win::GetSysColor(win::COLOR_BTNSHADOW);
    const int middle = (layout.row.top + layout.row.bottom) / 2;
    const bool ownColumn = layout.button.right > layout.button.left;
    if ((style & win::TVS_HASLINES) && ownColumn) {
        const int x = (layout.button.left + layout.button.right) / 2;
        // Nothing lies above the very first root, so its line starts at the middle of the row
        // instead of the top.
        const bool first = !item.parent && state.roots.front() == &item;
        DottedLine(dc, x, first ? middle : int(layout.row.top), x, middle, gray);
        // The line goes on downwards when a sibling follows; at the last sibling it ends in a
        // corner.
        if (NextSibling(state, &item)) {
            DottedLine(dc, x, middle, x, int(layout.row.bottom) - 1, gray);
        }
        DottedLine(dc, x, middle, int(layout.button.right) - 1, middle, gray);
        // The lines of the ancestors that have siblings still to come pass through this row.
        int column = int(layout.button.left) - state.indent;
        // Each step up the tree is one indent to the left. At level 2 with an indent of 19 and a
        // root column, the button column starts at 38, the parent's line lies in the column at 19
        // and the grandparent's in the one at 0. Without a root column the grandparent falls at
        // -19 and the loop stops.
        for (Item* p = item.parent; p && column >= 0; p = p->parent, column -= state.indent) {
            if (NextSibling(state, p)) {
                const int px = column + state.indent / 2;
                DottedLine(dc, px, int(layout.row.top), px, int(layout.row.bottom) - 1, gray);
            }
        }
    }
    // Drawn after the lines, so that the filled box covers their crossing.
    if ((style & win::TVS_HASBUTTONS) && ownColumn && HasChildren(item)) {
        const int x = (layout.button.left + layout.button.right) / 2 - kButtonSize / 2;
        const int y = middle - kButtonSize / 2;
        win::RECT box{x, y, x + kButtonSize, y + kButtonSize};
        win::FillRect(dc, &box, win::GetSysColorBrush(win::COLOR_WINDOW));
        win::FrameRect(dc, &box, win::GetSysColorBrush(win::COLOR_BTNSHADOW));
        const win::COLORREF mark = win::GetSysColor(win::COLOR_WINDOWTEXT);
        for (int i = 2; i <= kButtonSize - 3; ++i) {
            win::SetPixel(dc, x + i, middle, mark);
            // The horizontal bar alone is a minus; a collapsed item gets the vertical bar too,
            // which makes it a plus.
            if (!Expanded(item)) {
                win::SetPixel(dc, x + kButtonSize / 2, y + i, mark);
            }
        }
    }
}

// The pictures of the rows to draw, those of callback items asked of the parent first: its answer may
// change the tree, so nothing is drawn from before it.
using Pictures = std::map<win::UINT_PTR, std::pair<int, int>>;

// Fills `pictures` with the normal and selected index of the rows in view. False means that the
// window went away during a notification, and the caller must not touch its state any more.
bool AskPictures(win::HWND hwnd, Pictures& pictures)
{
    std::vector<win::UINT_PTR> shown;
    {
        // The references live in this block only: all that outlasts it is the list of ids, which
        // stays usable whatever the handlers do to the tree.
        TreeState& state = *StateOf(hwnd);
        const std::vector<Item*> rows = Rows(state);
        const int height = ItemHeight(hwnd, state);
        const int bottom = Client(hwnd).bottom;
        // Takes in a last row that is cut off by the lower edge, unlike PageRows.
        for (int row = state.top; row < int(rows.size()) && (row - state.top) * height < bottom; ++row) {
            shown.push_back(rows[std::size_t(row)]->id);
        }
    }
    for (win::UINT_PTR id : shown) {
        if (!StillThere(hwnd, id)) {
            continue;
        }
        Item& item = *Find(*StateOf(hwnd), reinterpret_cast<win::HTREEITEM>(id));
        std::pair<int, int> images{item.image, item.selectedImage};
        if (item.image == win::I_IMAGECALLBACK || item.selectedImage == win::I_IMAGECALLBACK) {
            win::NMTVDISPINFO info;
            info.hdr.hwndFrom = hwnd;
            info.hdr.idFrom = win::UINT_PTR(win::GetWindowLongPtr(hwnd, win::GWL_ID));
            info.hdr.code = win::TVN_GETDISPINFO;
            // Asks only for the pictures left to the parent; the index that is already known
            // travels along unasked.
            info.item.mask = (item.image == win::I_IMAGECALLBACK ? win::TVIF_IMAGE : 0) |
                             (item.selectedImage == win::I_IMAGECALLBACK ? win::TVIF_SELECTEDIMAGE : 0);
            info.item.hItem = HandleOf(&item);
            info.item.lParam = item.param;
            info.item.iImage = item.image;
            info.item.iSelectedImage = item.selectedImage;
            if (const win::HWND parent = win::GetParent(hwnd)) {
                win::SendMessage(parent, win::WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<win::LPARAM>(&info));
            }
            if (!win::IsWindow(hwnd) || !StateOf(hwnd)) {
                return false;
            }
            images = {info.item.iImage, info.item.iSelectedImage};
        }
        // The answer goes into this paint's map and not into the item, so the parent is asked
        // again at the next paint.
        pictures[id] = images;
    }
    return true;
}

void DrawImage(win::HIMAGELIST list, int index, win::HDC dc, const win::RECT& where, const win::RECT& row)
{
    // A missing list or an index outside it, such as a negative one, draws nothing.
    if (list && index >= 0 && index < win::ImageList_GetImageCount(list)) {
        // Centres the picture in the row: a 16-pixel picture in a row from 34 to 51 starts at (85
        // - 16) / 2 = 34.
        win::ImageList_Draw(list, index, dc, where.left, (row.top + row.bottom - ImageSize(list).cy) / 2, win::ILD_TRANSPARENT);
    }
}

void DrawRow(win::HWND hwnd, TreeState& state, win::HDC dc, Item& item, int row, const Pictures& pictures)
{
    const RowLayout layout = Layout(hwnd, state, item, row);
    DrawLinesAndButton(hwnd, state, dc, item, layout);
    const bool isCaret = state.caret == &item;
    // The index starts at bit 12 and 0 means none: a state of 0x2000 draws picture 2, and picture
    // 0 of the list is never used.
    if (const int stateIndex = int((item.state & win::TVIS_STATEIMAGEMASK) >> 12); stateIndex > 0) {
        DrawImage(state.stateImages, stateIndex, dc, layout.stateIcon, layout.row);
    }
    // A row that came into view through the parent's answers was not asked about and is drawn
    // without its picture.
    if (const auto found = pictures.find(item.id); found != pictures.end()) {
        DrawImage(state.images, isCaret ? found->second.second : found->second.first, dc, layout.icon, layout.row);
    }
    // With the focus the caret row is highlighted; without it the row turns button-face gray under
    // TVS_SHOWSELALWAYS and is otherwise unmarked. A drop target is highlighted with or without
    // the focus.
    const bool showSelection = isCaret && (state.focused || (StyleOf(hwnd) & win::TVS_SHOWSELALWAYS));
    const bool highlighted = (showSelection && state.focused) || state.dropTarget == &item;
    win::COLORREF text = state.textColor == win::CLR_NONE ? win::GetSysColor(win::COLOR_WINDOWTEXT) : state.textColor;
    if (highlighted) {
        win::FillRect(dc, &layout.label, win::GetSysColorBrush(win::COLOR_HIGHLIGHT));
        text = win::GetSysColor(win::COLOR_HIGHLIGHTTEXT);
    } else if (showSelection) {
        win::FillRect(dc, &layout.label, win::GetSysColorBrush(win::COLOR_BTNFACE));
    }
    win::SetTextColor(dc, text);
    win::SetBkMode(dc, win::TRANSPARENT);
    const int textTop = (layout.row.top + layout.row.bottom - FontHeight(hwnd, state.font)) / 2;
    win::TextOutA(dc, layout.label.left + 2, textTop, item.text.c_str(), int(item.text.size()));
    if (isCaret && state.focused) {
        win::DrawFocusRect(dc, &layout.label);
    }
}

void Paint(win::HWND hwnd)
{
    Pictures pictures;
    // The parent is asked before BeginPaint, so a window destroyed by its handler leaves no paint
    // open.
    if (!AskPictures(hwnd, pictures)) {
        return;
    }
    // Fetched after AskPictures, whose notifications may have changed the tree.
    TreeState& state = *StateOf(hwnd);
    win::PAINTSTRUCT paint;
    win::HDC dc = win::BeginPaint(hwnd, &paint);
    const win::RECT client = Client(hwnd);
    if (state.background == win::CLR_NONE) {
        win::FillRect(dc, &client, win::GetSysColorBrush(win::COLOR_WINDOW));
    } else {
        win::HBRUSH brush = win::CreateSolidBrush(state.background);
        win::FillRect(dc, &client, brush);
        // This brush was created here and must be deleted; the system colour brush of the other
        // branch must not be.
        win::DeleteObject(brush);
    }
    const win::HGDIOBJ oldFont = win::SelectObject(dc, state.font ? state.font : win::GetStockObject(win::SYSTEM_FONT));
    const std::vector<Item*> rows = Rows(state);
    const int height = ItemHeight(hwnd, state);
    // The same bounds as in AskPictures, so the rows drawn are the ones it asked about unless the
    // tree changed meanwhile.
    for (int row = state.top; row < int(rows.size()) && (row - state.top) * height < client.bottom; ++row) {
        DrawRow(hwnd, state, dc, *rows[std::size_t(row)], row, pictures);
    }
    win::SelectObject(dc, oldFont);
    win::EndPaint(hwnd, &paint);
}

// --- input ---

void ExpandAll(win::HWND hwnd, win::UINT_PTR id)
{
    // Expand reports an open item as success, so the walk passes through branches that are already
    // open. It stops at an item without children or one the parent refuses to expand.
    if (!Expand(hwnd, id, win::TVE_EXPAND, true) || !StillThere(hwnd, id)) {
        return;
    }
    // The children are noted by id, since expanding one may lead a handler to delete the others.
    std::vector<win::UINT_PTR> children;
    for (Item* child : Find(*StateOf(hwnd), reinterpret_cast<win::HTREEITEM>(id))->children) {
        children.push_back(child->id);
    }
    for (win::UINT_PTR child : children) {
        if (StillThere(hwnd, child)) {
            ExpandAll(hwnd, child);
        }
    }
}

// Clamps the row, so moving past either end selects the first or last item instead of failing.
// TVC_BYKEYBOARD marks the choice as the user's.
void SelectRow(win::HWND hwnd, TreeState& state, int row)
{
    const std::vector<Item*> rows = Rows(state);
    if (!rows.empty()) {
        SelectCaret(hwnd, rows[std::size_t(std::clamp(row, 0, int(rows.size()) - 1))], win::TVC_BYKEYBOARD);
    }
}

void KeyDown(win::HWND hwnd, TreeState& state, win::WPARAM key)
{
    const std::vector<Item*> rows = Rows(state);
    if (rows.empty()) {
        return;
    }
    Item* caret = state.caret;
    // -1 stands for no caret; Down then selects row -1 + 1 = 0, while the keys that go up test for
    // it.
    const int row = caret ? RowOf(rows, caret) : -1;
    const int page = PageRows(hwnd, state);
    switch (key) {
    case win::VK_UP: SelectRow(hwnd, state, row < 0 ? 0 : row - 1); break;
    case win::VK_DOWN: SelectRow(hwnd, state, row + 1); break;
    case win::VK_HOME: SelectRow(hwnd, state, 0); break;
    case win::VK_END: SelectRow(hwnd, state, int(rows.size()) - 1); break;
    // One row of the old page stays in view: from row 20 with a page of 10 this goes to row 11.
    // The step is at least 1, so the key still moves in a tiny window.
    case win::VK_PRIOR: SelectRow(hwnd, state, row < 0 ? 0 : row - std::max(1, page - 1)); break;
    case win::VK_NEXT: SelectRow(hwnd, state, row + std::max(1, page - 1)); break;
    // Left first closes an open branch; on a closed or childless item it goes to the parent. Right
    // mirrors this: it opens the branch first and then enters its first child.
    case win::VK_LEFT:
        if (!caret) {
            SelectRow(hwnd, state, 0);
        } else if (Expanded(*caret) && HasChildren(*caret)) {
            Expand(hwnd, caret->id, win::TVE_COLLAPSE, true);
        } else if (caret->parent) {
            SelectCaret(hwnd, caret->parent, win::TVC_BYKEYBOARD);
        }
        break;
    case win::VK_RIGHT:
        if (!caret) {
            SelectRow(hwnd, state, 0);
        } else if (!Expanded(*caret) && HasChildren(*caret)) {
            Expand(hwnd, caret->id, win::TVE_EXPAND, true);
        } else if (!caret->children.empty()) {
            SelectCaret(hwnd, caret->children.front(), win::TVC_BYKEYBOARD);
        }
        break;
    case win::VK_ADD:
        if (caret) {
            Expand(hwnd, caret->id, win::TVE_EXPAND, true);
        }
        break;
    case win::VK_SUBTRACT:
        if (caret) {
            Expand(hwnd, caret->id, win::TVE_COLLAPSE, true);
        }
        break;
    case win::VK_MULTIPLY:
        if (caret) {
            ExpandAll(hwnd, caret->id);
        }
        break;
    case win::VK_RETURN:
        NotifyCode(hwnd, win::NM_RETURN);
        break;
    default:
        break;
    }
}

void Character(win::HWND hwnd, TreeState& state, char ch)
{
    // "+", "-" and "*" of the main keyboard do what the keypad's keys do.
    if (state.caret && (ch == '+' || ch == '-')) {
        Expand(hwnd, state.caret->id, ch == '+' ? win::TVE_EXPAND : win::TVE_COLLAPSE, true);
    } else if (state.caret && ch == '*') {
        ExpandAll(hwnd, state.caret->id);
    }
}

void MouseDown(win::HWND hwnd, TreeState& state, win::LPARAM lParam, bool doubleClick)
{
    if (win::GetFocus() != hwnd) {
        win::SetFocus(hwnd);
        // Changing the focus runs other windows' handlers, and one of them may destroy this
        // window.
        if (!win::IsWindow(hwnd)) {
            return;
        }
    }
    Item* item = nullptr;
    const win::UINT flags = HitTest(hwnd, state, {win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)}, &item);
    if (!item) {
        return;
    }
    const win::UINT_PTR id = item->id;
    // A click on the button toggles the branch without selecting the item.
    if (flags & win::TVHT_ONITEMBUTTON) {
        Expand(hwnd, id, win::TVE_TOGGLE, true);
        return;
    }
    // Clicks on the indent or to the right of the label leave the selection alone.
    if (!(flags & win::TVHT_ONITEM)) {
        return;
    }
    // If the parent refuses the selection, it gets no click notification either.
    if (!SelectCaret(hwnd, item, win::TVC_BYMOUSE) || !StillThere(hwnd, id)) {
        return;
    }
    if (!doubleClick) {
        NotifyCode(hwnd, win::NM_CLICK);
    } else if (!NotifyCode(hwnd, win::NM_DBLCLK) && StillThere(hwnd, id)) {
        Expand(hwnd, id, win::TVE_TOGGLE, true);
    }
}

void RightClick(win::HWND hwnd, win::LPARAM lParam)
{
    // A nonzero answer suppresses the context menu message.
    if (NotifyCode(hwnd, win::NM_RCLICK) || !win::IsWindow(hwnd)) {
        return;
    }
    win::POINT screen{win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)};
    // Mouse messages carry client coordinates but WM_CONTEXTMENU expects screen coordinates.
    win::ClientToScreen(hwnd, &screen);
    win::SendMessage(hwnd, win::WM_CONTEXTMENU, reinterpret_cast<win::WPARAM>(hwnd), win::MAKELPARAM(win::WORD(screen.x), win::WORD(screen.y)));
}

void Scroll(win::HWND hwnd, TreeState& state, win::WPARAM wParam)
{
    const int page = PageRows(hwnd, state);
    switch (win::LOWORD(wParam)) {
    case win::SB_LINEUP: SetTop(hwnd, state, state.top - 1); break;
    case win::SB_LINEDOWN: SetTop(hwnd, state, state.top + 1); break;
    case win::SB_PAGEUP: SetTop(hwnd, state, state.top - page); break;
    case win::SB_PAGEDOWN: SetTop(hwnd, state, state.top + page); break;
    case win::SB_THUMBTRACK:
    case win::SB_THUMBPOSITION: SetTop(hwnd, state, win::HIWORD(wParam)); break;
    case win::SB_TOP: SetTop(hwnd, state, 0); break;
    // The item count is never below the number of rows, so it is a cheap "past the end" for the
    // clamp to bring back to the last page.
    case win::SB_BOTTOM: SetTop(hwnd, state, int(state.items.size())); break;
    default: break;
    }
}

void Wheel(win::HWND hwnd, TreeState& state, win::WPARAM wParam)
{
    win::UINT lines = 3;
    win::SystemParametersInfo(win::SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // The high word is signed and 120 is one notch. Two notches towards the user give -240 / 120 =
    // -2, and with 3 lines a notch `top` grows by 6.
    const int notches = short(win::HIWORD(wParam)) / 120;
    if (notches != 0) {
        SetTop(hwnd, state, state.top - notches * int(std::max<win::UINT>(1, lines)));
    }
}

// --- messages ---

win::LRESULT TreeMessage(win::HWND hwnd, TreeState& state, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    switch (message) {
    case win::TVM_INSERTITEM:
        return Insert(hwnd, state, reinterpret_cast<const win::TVINSERTSTRUCT*>(lParam));
    case win::TVM_DELETEITEM:
        return Delete(hwnd, state, reinterpret_cast<win::HTREEITEM>(lParam));
    case win::TVM_EXPAND: {
        Item* item = Find(state, reinterpret_cast<win::HTREEITEM>(lParam));
        // Sent by the program, so the parent is not asked about the expansion, although a collapse
        // that moves the caret still sends the selection notifications.
        return item && Expand(hwnd, item->id, win::UINT(wParam), false);
    }
    case win::TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<win::RECT*>(lParam);
        win::HTREEITEM handle = nullptr;
        if (rect) {
            // The caller passes the item's handle in the first bytes of the rectangle that
            // receives the answer. memcpy reads it without treating the RECT as another type, and
            // it must happen before the rectangle is written.
            std::memcpy(&handle, rect, sizeof handle);
        }
        Item* item = handle ? Find(state, handle) : nullptr;
        const int row = item ? RowOf(Rows(state), item) : -1;
        // Only items in collapsed branches, or unknown ones, fail. A row scrolled out of view
        // still gets a rectangle, one that lies outside the client area.
        if (row < 0) {
            return win::FALSE;
        }
        const RowLayout layout = Layout(hwnd, state, *item, row);
        *rect = wParam ? layout.label : layout.row;
        return win::TRUE;
    }
    case win::TVM_GETCOUNT:
        return win::LRESULT(state.items.size());
    case win::TVM_GETINDENT:
        return state.indent;
    case win::TVM_SETINDENT:
        // Never narrower than 4 pixels or than a picture: asking for 2 with 16-pixel pictures
        // gives 16.
        state.indent = std::max(int(ImageSize(state.images).cx), std::max(4, int(wParam)));
        Changed(hwnd, state);
        return 0;
    case win::TVM_GETIMAGELIST:
        return reinterpret_cast<win::LRESULT>(wParam == win::TVSIL_STATE ? state.stateImages : state.images);
    case win::TVM_SETIMAGELIST: {
        auto list = reinterpret_cast<win::HIMAGELIST>(lParam);
        win::HIMAGELIST& slot = wParam == win::TVSIL_STATE ? state.stateImages : state.images;
        // The list is not owned here: the old one goes back to the sender undeleted.
        const win::HIMAGELIST old = slot;
        slot = list;
        Changed(hwnd, state);
        return reinterpret_cast<win::LRESULT>(old);
    }
    case win::TVM_GETNEXTITEM:
        return reinterpret_cast<win::LRESULT>(HandleOf(NextItem(hwnd, state, win::UINT(wParam), reinterpret_cast<win::HTREEITEM>(lParam))));
    case win::TVM_SELECTITEM: {
        const auto handle = reinterpret_cast<win::HTREEITEM>(lParam);
        Item* item = Find(state, handle);
        // A null handle is valid and clears the selection or the drop target; any other handle
        // must name an item.
        if (!item && handle) {
            return win::FALSE;
        }
        switch (wParam) {
        case win::TVGN_CARET:
            return SelectCaret(hwnd, item, win::TVC_UNKNOWN);
        case win::TVGN_DROPHILITE:
            state.dropTarget = item;
            win::InvalidateRect(hwnd, nullptr, true);
            return win::TRUE;
        case win::TVGN_FIRSTVISIBLE:
            if (item) {
                // Once the ancestors are open the item has a row, so RowOf cannot give -1 here.
                ExpandAncestors(hwnd, state, item);
                SetTop(hwnd, state, RowOf(Rows(state), item));
            }
            return win::TRUE;
        default:
            return win::FALSE;
        }
    }
    case win::TVM_GETITEM:
        return GetItem(state, reinterpret_cast<win::TVITEM*>(lParam));
    case win::TVM_SETITEM:
        return SetItem(hwnd, state, reinterpret_cast<const win::TVITEM*>(lParam));
    case win::TVM_GETVISIBLECOUNT:
        return PageRows(hwnd, state);
    case win::TVM_HITTEST: {
        auto* info = reinterpret_cast<win::TVHITTESTINFO*>(lParam);
        if (!info) {
            return 0;
        }
        Item* item = nullptr;
        info->flags = HitTest(hwnd, state, info->pt, &item);
        info->hItem = HandleOf(item);
        return reinterpret_cast<win::LRESULT>(info->hItem);
    }
    case win::TVM_ENSUREVISIBLE: {
        Item* item = Find(state, reinterpret_cast<win::HTREEITEM>(lParam));
        if (!item) {
            return win::FALSE;
        }
        // Kept in a variable so that both steps run; the message answers true when either of them
        // moved something.
        const bool expanded = ExpandAncestors(hwnd, state, item);
        return ScrollIntoView(hwnd, state, item) || expanded;
    }
    case win::TVM_SORTCHILDREN:
        return SortChildren(hwnd, state, reinterpret_cast<win::HTREEITEM>(lParam), wParam != 0, nullptr);
    case win::TVM_SORTCHILDRENCB: {
        const auto* sort = reinterpret_cast<const win::TVSORTCB*>(lParam);
        return sort ? SortChildren(hwnd, state, sort->hParent, wParam != 0, sort) : win::FALSE;
    }
    case win::TVM_SETITEMHEIGHT: {
        const int old = ItemHeight(hwnd, state);
        // Read as a signed 16-bit value: -1, like any value that is not positive, becomes 0, which
        // returns to the automatic height.
        state.itemHeight = int(static_cast<short>(wParam)) > 0 ? int(static_cast<short>(wParam)) : 0;
        Changed(hwnd, state);
        return old;
    }
    case win::TVM_GETITEMHEIGHT:
        return ItemHeight(hwnd, state);
    case win::TVM_SETBKCOLOR:
    case win::TVM_SETTEXTCOLOR: {
        win::COLORREF& slot = message == win::TVM_SETBKCOLOR ? state.background : state.textColor;
        const win::COLORREF old = slot;
        slot = win::COLORREF(lParam);
        Changed(hwnd, state);
        return old;
    }
    case win::TVM_GETBKCOLOR:
        return state.background;
    case win::TVM_GETTEXTCOLOR:
        return state.textColor;
    default:
        return win::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

win::LRESULT TreeProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    TreeState* state = LiveState<TreeState>(hwnd, message);
    if (!state) {
        // Without a state there is nothing for the tree code to work on, so the message gets the
        // default handling.
        return win::DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Every message handled by TreeMessage must lie in this range; one added above
    // TVM_GETTEXTCOLOR needs the upper bound moved as well.
    if (message >= win::TV_FIRST && message <= win::TVM_GETTEXTCOLOR) {
        return TreeMessage(hwnd, *state, message, wParam, lParam);
    }
    switch (message) {
    case win::WM_CREATE:
        UpdateScrollBar(hwnd, *state);
        return 0;
    case win::WM_DESTROY:
        // Drawing is switched off first, so that deleting the items does not update a dying
        // window. The deletion itself runs through the normal path so that the parent receives
        // TVN_DELETEITEM and can free its params.
        state->redraw = false;
        Delete(hwnd, *state, win::TVI_ROOT);
        break;
    case win::WM_PAINT:
        Paint(hwnd);
        return 0;
    case win::WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing beforehand would only flicker.
        return 1;
    case win::WM_SIZE:
        // A new height changes the page size, so the scroll range and `top` must be computed
        // again.
        Changed(hwnd, *state);
        break;
    case win::WM_SETREDRAW:
        state->redraw = wParam != 0;
        if (state->redraw) {
            Changed(hwnd, *state);
        }
        return 0;
    case win::WM_SETFONT:
        state->font = reinterpret_cast<win::HFONT>(wParam);
        // The font helps to set the row height and so the page size; the scroll bar is updated
        // even if the sender asks for no repaint.
        UpdateScrollBar(hwnd, *state);
        if (lParam) {
            win::InvalidateRect(hwnd, nullptr, true);
        }
        return 0;
    case win::WM_GETFONT:
        return reinterpret_cast<win::LRESULT>(state->font);
    case win::WM_GETDLGCODE:
        // Keeps the arrow keys and characters coming here when the tree sits in a dialog, instead
        // of being used for its navigation.
        return win::DLGC_WANTARROWS | win::DLGC_WANTCHARS;
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
        state->focused = message == win::WM_SETFOCUS;
        // The caret row looks different with and without the focus, so it has to be drawn again.
        win::InvalidateRect(hwnd, nullptr, true);
        return 0;
    case win::WM_KEYDOWN:
        KeyDown(hwnd, *state, wParam);
        return 0;
    case win::WM_CHAR:
        Character(hwnd, *state, char(wParam));
        return 0;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
        MouseDown(hwnd, *state, lParam, message == win::WM_LBUTTONDBLCLK);
        return 0;
    case win::WM_RBUTTONDOWN:
        RightClick(hwnd, lParam);
        return 0;
    case win::WM_MOUSEWHEEL:
        Wheel(hwnd, *state, wParam);
        return 0;
    case win::WM_VSCROLL:
        Scroll(hwnd, *state, wParam);
        return 0;
    default:
        break;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace treeview

void RegisterTreeViewClass()
{
    RegisterStandardClass(win::WC_TREEVIEW, &treeview::TreeProc);
}

}  // namespace win::detail

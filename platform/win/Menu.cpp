/*
 * Keeps menus as records in the shared handle table and implements the calls that build, query,
 * change and destroy them. A public call takes the system lock, finds its menu or item and
 * finishes its work before the lock goes, because record pointers and item references last only
 * that long. New and replaced items are filled in apart and their submenu checked first, so a
 * refused call leaves the menu as it was. Parents name submenus by handle rather than pointer, and
 * each step down looks the handle up again. The modal loop works on copies of the items.
 */
#include "platform/win/Menu.h"

#include "platform/gdi/detail/Handles.h"
#include "platform/win/detail/Menu.h"
#include "platform/win/detail/WindowTable.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>
#include <cstring>

namespace win {

using namespace detail;

namespace {

// The table's object for one HMENU. The handle table owns it through a unique_ptr, so its address
// stays the same while items grows, until Destroy takes it out.
struct MenuRecord : HandleObject {
    explicit MenuRecord(bool isPopup) : popup(isPopup) {}
    bool popup;
    // Lets the editing calls name the menu FindCommand led them to, which may be a submenu of the
    // one the caller passed.
    HMENU handle = nullptr;  // its own
    std::vector<MenuItemRecord> items;
};

// Menus nest only as deep as a user could follow; deeper chains are refused as submenus.
constexpr int MaxMenuDepth = 32;

// Lock held for everything below.
MenuRecord* FindMenu(HMENU menu)
{
    return FindHandleOf<MenuRecord>(menu, HandleKind::Menu);
}

// Wraps FindMenu for calls that must report a bad handle. Other users of FindMenu set their own
// error or take a missing menu as an ordinary answer.
MenuRecord* MenuOrError(HMENU menu)
{
    MenuRecord* record = FindMenu(menu);
    if (!record) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
    }
    return record;
}

// Where a search ended: the menu holding the item and the item's index there. An index serves
// insert and erase as well as reading, but goes stale once that menu's items change. Item() may be
// called only after a successful search, because menu is null until then.
struct ItemPlace {
    MenuRecord* menu = nullptr;
    std::size_t index = 0;
    MenuItemRecord& Item() const { return menu->items[index]; }
};

// The first item of the command, depth first through the submenus.
bool FindCommand(MenuRecord* menu, UINT id, ItemPlace& place, int depth = 0)
{
    // Depth 0 is the starting menu, so 32 levels of submenus below it are searched; anything
    // deeper counts as not found.
    if (depth > MaxMenuDepth) {
        return false;
    }
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItemRecord& item = menu->items[i];
        if (item.subMenu) {
            // A submenu item answers to the value of its submenu's handle instead of its id, the
            // same value GetMenuItemInfo reports as wID. The test comes before the descent, so the
            // item itself wins over anything inside its submenu.
            if (HandleValue(item.subMenu) == static_cast<std::intptr_t>(id)) {
                place = {menu, i};
                return true;
            }
            // A handle that no longer names a menu is skipped and the search goes on with the next
            // item. place is written only on success.
            if (MenuRecord* sub = FindMenu(item.subMenu); sub && FindCommand(sub, id, place, depth + 1)) {
                return true;
            }
        } else if (item.id == id) {
            place = {menu, i};
            return true;
        }
    }
    return false;
}

// The item named by position or command; sets ERROR_MENU_ITEM_NOT_FOUND when there is none.
bool FindItem(HMENU menu, UINT item, bool byPosition, ItemPlace& place)
{
    MenuRecord* record = MenuOrError(menu);
    // MenuOrError has set its own error here, so callers can tell a bad menu from a missing item.
    if (!record) {
        return false;
    }
    if (byPosition) {
        // Positions count within this menu alone: with 3 items, 0 to 2 are found and 3 falls
        // through to the error.
        if (item < record->items.size()) {
            place = {record, item};
            return true;
        }
    } else if (FindCommand(record, item, place)) {
        return true;
    }
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return false;
}

// True when sub is menu or holds it somewhere below: making it menu's submenu would close a circle.
bool Contains(HMENU sub, HMENU menu, int depth = 0)
{
    if (sub == menu) {
        return true;
    }
    const MenuRecord* record = FindMenu(sub);
    if (!record || depth > MaxMenuDepth) {
        // A dead handle holds nothing and answers false, but past the depth limit the answer is
        // true. AcceptableSubMenu then refuses the chain just as it refuses a circle, and the
        // recursion stays bounded.
        return depth > MaxMenuDepth;
    }
    return std::any_of(record->items.begin(), record->items.end(),
                       [&](const MenuItemRecord& item) { return item.subMenu && Contains(item.subMenu, menu, depth + 1); });
}

// sub must be a live menu and must not be menu itself or lie above it. If A holds B, putting A
// into B fails with ERROR_INVALID_PARAMETER, because Contains(A, B) finds B below A.
bool AcceptableSubMenu(HMENU menu, HMENU sub)
{
    if (!FindMenu(sub)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    if (Contains(sub, menu)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// The item AppendMenu, InsertMenu and ModifyMenu describe; false for a bad submenu.
bool ItemFromFlags(HMENU menu, UINT flags, UINT_PTR newItem, const char* text, MenuItemRecord& item)
{
    item = {};
    // Keeps just the state bits, so that MF_BYPOSITION, MF_POPUP and the like do not end up in the
    // record.
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    item.type = flags & (MF_MENUBREAK | MF_MENUBARBREAK);
    // The kinds exclude one another in this order: a separator ignores text altogether, and
    // MF_OWNERDRAW wins over MF_BITMAP. For those two, text is no string but carries the item data
    // or the bitmap handle.
    if (flags & MF_SEPARATOR) {
        item.type |= MFT_SEPARATOR;
    } else if (flags & MF_OWNERDRAW) {
        item.type |= MFT_OWNERDRAW;
        item.data = reinterpret_cast<ULONG_PTR>(text);
    } else if (flags & MF_BITMAP) {
        item.type |= MFT_BITMAP;
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
    } else if (text) {
        item.text = text;
    }
    if (flags & MF_POPUP) {
        // With MF_POPUP newItem is a handle, and no id is stored. When the check fails, item is
        // already partly filled, so callers must drop it.
        item.subMenu = reinterpret_cast<HMENU>(newItem);
        return AcceptableSubMenu(menu, item.subMenu);
    }
    item.id = static_cast<UINT>(newItem);
    return true;
}

// Destroys the menu and, below it, every submenu. Lock held.
void Destroy(HMENU menu, int depth = 0)
{
    // The record leaves the table before its submenus are visited, so its handle finds nothing
    // while they go. The unique_ptr keeps the items alive for the loop and frees them on return.
    std::unique_ptr<HandleObject> object = RemoveHandle(HandleValue(menu), HandleKind::Menu);
    // A submenu that was destroyed on its own earlier gives no object here, and the walk passes
    // over it.
    if (!object || depth > MaxMenuDepth) {
        return;
    }
    for (const MenuItemRecord& item : static_cast<MenuRecord*>(object.get())->items) {
        if (item.subMenu) {
            Destroy(item.subMenu, depth + 1);
        }
    }
}

// Lock held.
HMENU CreateLocked(bool popup)
{
    auto record = std::make_unique<MenuRecord>(popup);
    // The raw pointer is taken before the move, as record is empty afterwards. The object itself
    // stays where it is, so the handle AddHandle answers can still be written into it.
    MenuRecord* made = record.get();
    made->handle = HandleFromValue<HMENU>(AddHandle(HandleKind::Menu, std::move(record)));
    return made->handle;
}

// Takes the lock around CreateLocked; GetSystemMenu, which holds it already, calls CreateLocked
// directly.
HMENU Create(bool popup)
{
    auto lock = LockSystem();
    return CreateLocked(popup);
}

// Type and state can be joined in one value because the MFT_ and MFS_ bits picked here do not
// overlap. MFT_RADIOCHECK is left out, so a checked radio item reports just MFS_CHECKED.
UINT StateFlags(const MenuItemRecord& item)
{
    return (item.type & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_BITMAP | MFT_MENUBREAK | MFT_MENUBARBREAK)) |
           (item.state & (MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT));
}

// count is the buffer's size going in and the characters copied coming out, without the zero. For
// "Open" with count 3, two characters and a zero are written and count becomes 2; with no buffer
// nothing is written and count becomes 4.
void CopyText(const std::string& text, char* buffer, UINT& count)
{
    // Also keeps count - 1 below from wrapping round when count is 0.
    if (!buffer || count == 0) {
        count = static_cast<UINT>(text.size());
        return;
    }
    const std::size_t copied = std::min<std::size_t>(text.size(), count - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    count = static_cast<UINT>(copied);
}

// Applies what info's mask names to item; false (nothing applied) for a bad submenu or size.
bool ApplyInfo(HMENU menu, MenuItemRecord& item, const MENUITEMINFO* info)
{
    if (!info || info->cbSize < sizeof(MENUITEMINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const UINT mask = info->fMask;
    // The submenu is checked before the first write, which is what lets a failure leave item
    // untouched. A null hSubMenu needs no check: it takes the submenu off the item.
    if ((mask & MIIM_SUBMENU) && info->hSubMenu && !AcceptableSubMenu(menu, info->hSubMenu)) {
        return false;
    }
    if (mask & (MIIM_TYPE | MIIM_FTYPE)) {
        item.type = info->fType;
    }
    // MIIM_TYPE sets type and content together. dwTypeData is a bitmap handle or text depending on
    // fType, and is not read here for separators and owner-drawn items. MIIM_FTYPE alone changes
    // the type and leaves the content.
    if (mask & MIIM_TYPE) {
        if (info->fType & MFT_BITMAP) {
            item.bitmap = reinterpret_cast<HBITMAP>(info->dwTypeData);
        } else if (!(info->fType & (MFT_SEPARATOR | MFT_OWNERDRAW))) {
            item.text = info->dwTypeData ? info->dwTypeData : "";
        }
    }
    if (mask & MIIM_STRING) {
        item.text = info->dwTypeData ? info->dwTypeData : "";
    }
    if (mask & MIIM_STATE) {
        item.state = info->fState;
    }
    if (mask & MIIM_ID) {
        item.id = info->wID;
    }
    if (mask & MIIM_SUBMENU) {
        item.subMenu = info->hSubMenu;
    }
    if (mask & MIIM_CHECKMARKS) {
        item.checkedBitmap = info->hbmpChecked;
        item.uncheckedBitmap = info->hbmpUnchecked;
    }
    if (mask & MIIM_DATA) {
        item.data = info->dwItemData;
    }
    if (mask & MIIM_BITMAP) {
        item.bitmap = info->hbmpItem;
    }
    return true;
}

// Sets the state bits of mask as flags has them; answers them as they were, or -1 for no such item.
UINT ChangeState(HMENU menu, UINT position, UINT flags, UINT mask)
{
    auto lock = LockSystem();
    ItemPlace place;
    if (!FindItem(menu, position, (flags & MF_BYPOSITION) != 0, place)) {
        return static_cast<UINT>(-1);
    }
    UINT& state = place.Item().state;
    const UINT before = state & mask;
    // With EnableMenuItem's mask of 3, a state of 0x0008 and flags of 0x0401 give 0x0009, and the
    // answer is 0: the check mark stays and MF_BYPOSITION is masked away.
    state = (state & ~mask) | (flags & mask);
    return before;
}

}  // namespace

// Copies the items out under the lock, so later changes to the menu do not reach a popup already
// laid out. items is left alone when the menu does not exist.
bool detail::CopyMenuItems(HMENU menu, std::vector<MenuItemRecord>& items)
{
    auto lock = LockSystem();
    const MenuRecord* record = FindMenu(menu);
    if (!record) {
        return false;
    }
    items = record->items;
    return true;
}

// For callers already holding the lock. A handle that names no menu is ignored, as when the
// program has already destroyed the system menu it was given.
void detail::DestroyMenuLocked(HMENU menu)
{
    if (FindMenu(menu)) {
        Destroy(menu);
    }
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    auto lock = LockSystem();
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // This comes before the style test, so a window that has lost WS_SYSMENU can still drop its
    // menu. Clearing the field makes the next request build a new one.
    if (revert) {
        if (window->systemMenu) {
            DestroyMenuLocked(window->systemMenu);
            window->systemMenu = nullptr;
        }
        return nullptr;
    }
    if (!(window->style & WS_SYSMENU)) {
        return nullptr;
    }
    // Built once and then kept with the window, so later calls answer the same menu with whatever
    // changes the program has made to it.
    if (!window->systemMenu) {
        window->systemMenu = CreateLocked(true);
        MenuRecord* record = FindMenu(window->systemMenu);
        struct Entry {
            UINT id;
            const char* text;
            HBITMAP bitmap;
        };
        const bool document = window->exStyle & WS_EX_MDICHILD;
        const Entry entries[] = {{UINT(SC_RESTORE), "&Restore", HBMMENU_POPUP_RESTORE},
                                 {UINT(SC_MOVE), "&Move", nullptr},
                                 {UINT(SC_SIZE), "&Size", nullptr},
                                 {UINT(SC_MINIMIZE), "Mi&nimize", HBMMENU_POPUP_MINIMIZE},
                                 {UINT(SC_MAXIMIZE), "Ma&ximize", HBMMENU_POPUP_MAXIMIZE},
                                 {0, nullptr, nullptr},
                                 {UINT(SC_CLOSE), document ? "&Close\tCtrl+F4" : "&Close\tAlt+F4", HBMMENU_POPUP_CLOSE}};
        for (const Entry& entry : entries) {
            MenuItemRecord item;
            // The entry with null text stands for the separator above Close.
            item.type = entry.text ? MFT_STRING : MFT_SEPARATOR;
            item.id = entry.id;
            item.text = entry.text ? entry.text : "";
            item.bitmap = entry.bitmap;
            item.state = entry.id == UINT(SC_CLOSE) ? MFS_DEFAULT : 0;
            record->items.push_back(std::move(item));
        }
    }
    return window->systemMenu;
}

HMENU CreateMenu()
{
    return Create(false);
}

HMENU CreatePopupMenu()
{
    return Create(true);
}

BOOL DestroyMenu(HMENU menu)
{
    auto lock = LockSystem();
    // The lookup is here to report a bad handle; Destroy itself passes over one silently.
    if (!MenuOrError(menu)) {
        return FALSE;
    }
    Destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    auto lock = LockSystem();
    return FindMenu(menu) != nullptr;
}

// MF_BYPOSITION is forced so that -1 is taken as a position, which InsertMenu then cuts down to
// the item count. The lock is left to InsertMenu.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR newItem, const char* text)
{
    return InsertMenu(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, newItem, text);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, const char* text)
{
    auto lock = LockSystem();
    MenuRecord* record = MenuOrError(menu);
    if (!record) {
        return FALSE;
    }
    ItemPlace place{record, record->items.size()};
    // Past the end means at the end: in a menu of 3 items, positions 10 and -1 (4294967295 as
    // unsigned) both become 3. A command search may move place into a submenu, and the item is
    // then inserted there.
    if ((flags & MF_BYPOSITION) || position == static_cast<UINT>(-1)) {
        place.index = std::min<std::size_t>(position, place.index);
    } else if (!FindCommand(record, position, place)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    // A submenu is checked against the menu that will hold it, which may lie below menu.
    MenuItemRecord item;
    if (!ItemFromFlags(place.menu->handle, flags, newItem, text, item)) {
        return FALSE;
    }
    place.menu->items.insert(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index), std::move(item));
    return TRUE;
}

BOOL InsertMenuItem(HMENU menu, UINT position, BOOL byPosition, const MENUITEMINFO* info)
{
    auto lock = LockSystem();
    MenuRecord* record = MenuOrError(menu);
    if (!record) {
        return FALSE;
    }
    ItemPlace place{record, record->items.size()};
    if (byPosition) {
        place.index = std::min<std::size_t>(position, place.index);
    } else if (!FindCommand(record, position, place)) {
        // Unlike in InsertMenu, an unknown command is no error: the item goes to the end of the
        // named menu.
        place = {record, record->items.size()};
    }
    MenuItemRecord item;
    // item starts out blank, so whatever info's mask does not name keeps its default.
    if (!ApplyInfo(place.menu->handle, item, info)) {
        return FALSE;
    }
    place.menu->items.insert(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index), std::move(item));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, const char* text)
{
    auto lock = LockSystem();
    ItemPlace place;
    MenuItemRecord item;
    // The new item is built from nothing rather than from the old one, so anything the flags do
    // not describe, such as check mark bitmaps, is lost.
    if (!FindItem(menu, position, (flags & MF_BYPOSITION) != 0, place) ||
        !ItemFromFlags(place.menu->handle, flags, newItem, text, item)) {
        return FALSE;
    }
    const HMENU oldSub = place.Item().subMenu;
    // The replaced item owned its submenu, so that goes too, unless the new item names the same
    // one. place stays good: AcceptableSubMenu lets no menu lie below itself, so the menu being
    // edited is not destroyed along with it.
    if (oldSub && oldSub != item.subMenu) {
        Destroy(oldSub);
    }
    place.Item() = std::move(item);
    return TRUE;
}

BOOL GetMenuItemInfo(HMENU menu, UINT position, BOOL byPosition, MENUITEMINFO* info)
{
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = LockSystem();
    ItemPlace place;
    if (!FindItem(menu, position, byPosition != FALSE, place)) {
        return FALSE;
    }
    const MenuItemRecord& item = place.Item();
    const UINT mask = info->fMask;
    if (mask & (MIIM_TYPE | MIIM_FTYPE)) {
        info->fType = item.type;
    }
    // MFT_STRING is 0 and cannot be tested as a bit, so an item is text when no other kind is set.
    const bool stringType = !(item.type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW));
    if ((mask & MIIM_TYPE) && (item.type & MFT_BITMAP)) {
        info->dwTypeData = reinterpret_cast<char*>(item.bitmap);
    }
    // Once: cch is the buffer's size coming in and the text's length going out.
    if ((mask & MIIM_STRING) || ((mask & MIIM_TYPE) && stringType)) {
        CopyText(item.text, info->dwTypeData, info->cch);
    }
    if (mask & MIIM_STATE) {
        info->fState = item.state;
    }
    if (mask & MIIM_ID) {
        info->wID = item.subMenu ? static_cast<UINT>(HandleValue(item.subMenu)) : item.id;
    }
    if (mask & MIIM_SUBMENU) {
        info->hSubMenu = item.subMenu;
    }
    if (mask & MIIM_CHECKMARKS) {
        info->hbmpChecked = item.checkedBitmap;
        info->hbmpUnchecked = item.uncheckedBitmap;
    }
    if (mask & MIIM_DATA) {
        info->dwItemData = item.data;
    }
    if (mask & MIIM_BITMAP) {
        info->hbmpItem = item.bitmap;
    }
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU menu, UINT position, BOOL byPosition, const MENUITEMINFO* info)
{
    auto lock = LockSystem();
    ItemPlace place;
    if (!FindItem(menu, position, byPosition != FALSE, place)) {
        return FALSE;
    }
    // Works on a copy: members the mask leaves out must carry over from the old item, and a failed
    // ApplyInfo must not change the menu.
    MenuItemRecord item = place.Item();
    if (!ApplyInfo(place.menu->handle, item, info)) {
        return FALSE;
    }
    const HMENU oldSub = place.Item().subMenu;
    // Also covers MIIM_SUBMENU with a null handle, which takes the old submenu off and destroys
    // it.
    if (oldSub && oldSub != item.subMenu) {
        Destroy(oldSub);
    }
    place.Item() = std::move(item);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    auto lock = LockSystem();
    ItemPlace place;
    if (!FindItem(menu, position, (flags & MF_BYPOSITION) != 0, place)) {
        return FALSE;
    }
    // Read before the erase, which ends this item and moves the following ones down by one.
    const HMENU sub = place.Item().subMenu;
    place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
    if (sub) {
        Destroy(sub);
    }
    return TRUE;
}

// Takes the item out but does not destroy its submenu. That menu then belongs to no item, so the
// caller must attach it elsewhere or destroy it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    auto lock = LockSystem();
    ItemPlace place;
    if (!FindItem(menu, position, (flags & MF_BYPOSITION) != 0, place)) {
        return FALSE;
    }
    place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    auto lock = LockSystem();
    const MenuRecord* record = MenuOrError(menu);
    return record ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    auto lock = LockSystem();
    ItemPlace place;
    // A negative position and a submenu item both answer -1 without setting an error; a position
    // past the end goes through FindItem, which sets one.
    if (position < 0 || !FindItem(menu, static_cast<UINT>(position), true, place) || place.Item().subMenu) {
        return static_cast<UINT>(-1);
    }
    return place.Item().id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    auto lock = LockSystem();
    ItemPlace place;
    if (position < 0 || !FindItem(menu, static_cast<UINT>(position), true, place)) {
        return nullptr;
    }
    // Null here just means that the item has no submenu.
    return place.Item().subMenu;
}

UINT GetMenuState(HMENU menu, UINT position, UINT flags)
{
    auto lock = LockSystem();
    ItemPlace place;
    if (!FindItem(menu, position, (flags & MF_BYPOSITION) != 0, place)) {
        return static_cast<UINT>(-1);
    }
    const MenuItemRecord& item = place.Item();
    if (const MenuRecord* sub = item.subMenu ? FindMenu(item.subMenu) : nullptr) {
        // A submenu of 3 items below a checked item gives 0x0300 | 0x0010 | 0x0008 = 0x0318.
        // StateFlags is cut to its low byte because MF_OWNERDRAW, MF_SEPARATOR and MF_DEFAULT lie
        // where the count goes.
        return (static_cast<UINT>(sub->items.size()) << 8) | MF_POPUP | (StateFlags(item) & 0xFF);
    }
    return StateFlags(item);
}

int GetMenuString(HMENU menu, UINT position, char* buffer, int maxCount, UINT flags)
{
    auto lock = LockSystem();
    ItemPlace place;
    if (!FindItem(menu, position, (flags & MF_BYPOSITION) != 0, place)) {
        return 0;
    }
    // A null buffer or a maxCount of 0 or less becomes 0, which makes CopyText answer the length
    // instead of copying.
    UINT count = buffer && maxCount > 0 ? static_cast<UINT>(maxCount) : 0;
    CopyText(place.Item().text, buffer, count);
    return static_cast<int>(count);
}

// The mask covers both the gray and the disabled bit, so MF_ENABLED, which is 0, clears both.
UINT EnableMenuItem(HMENU menu, UINT position, UINT flags)
{
    return ChangeState(menu, position, flags, MFS_GRAYED);
}

DWORD CheckMenuItem(HMENU menu, UINT position, UINT flags)
{
    return ChangeState(menu, position, flags, MFS_CHECKED);
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    auto lock = LockSystem();
    const bool byPosition = (flags & MF_BYPOSITION) != 0;
    ItemPlace from;
    ItemPlace to;
    ItemPlace chosen;
    // All three items must sit in one menu, since a search by command can end in a submenu.
    // Nothing is changed until every check has passed.
    if (!FindItem(menu, first, byPosition, from) || !FindItem(menu, last, byPosition, to) ||
        !FindItem(menu, check, byPosition, chosen) || from.menu != to.menu || chosen.menu != from.menu) {
        return FALSE;
    }
    // first and last may come in either order: indexes 5 and 2 give low 2 and high 5. std::minmax
    // answers references, so from and to must live as long as low and high are used.
    const auto [low, high] = std::minmax(from.index, to.index);
    if (chosen.index < low || chosen.index > high) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    for (std::size_t i = low; i <= high; ++i) {
        MenuItemRecord& item = from.menu->items[i];
        if (i == chosen.index) {
            item.state |= MFS_CHECKED;
            item.type |= MFT_RADIOCHECK;
        } else {
            item.state &= ~MFS_CHECKED;
        }
    }
    return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT position, UINT byPosition)
{
    auto lock = LockSystem();
    MenuRecord* record = MenuOrError(menu);
    if (!record) {
        return FALSE;
    }
    // An index equal to the item count means no item, so the loop at the end then only clears.
    // That is how -1 removes the default.
    std::size_t index = record->items.size();
    if (position != static_cast<UINT>(-1)) {
        if (byPosition) {
            index = position;
        } else {
            // Looks at this menu's own items, without going down into submenus as FindCommand
            // does, and passes over submenu items.
            const auto it = std::find_if(record->items.begin(), record->items.end(),
                                         [&](const MenuItemRecord& item) { return !item.subMenu && item.id == position; });
            index = static_cast<std::size_t>(it - record->items.begin());
        }
        if (index >= record->items.size()) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return FALSE;
        }
    }
    // Visits every item, so that no earlier default is left beside the new one.
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        record->items[i].state = i == index ? record->items[i].state | MFS_DEFAULT : record->items[i].state & ~MFS_DEFAULT;
    }
    return TRUE;
}

// Answers the first item marked as default, since AppendMenu and SetMenuItemInfo can mark several.
// A menu without a default answers -1 and sets no error. The last parameter is ignored.
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT)
{
    auto lock = LockSystem();
    const MenuRecord* record = MenuOrError(menu);
    if (!record) {
        return static_cast<UINT>(-1);
    }
    const auto it = std::find_if(record->items.begin(), record->items.end(),
                                 [](const MenuItemRecord& item) { return (item.state & MFS_DEFAULT) != 0; });
    if (it == record->items.end()) {
        return static_cast<UINT>(-1);
    }
    return byPosition ? static_cast<UINT>(it - record->items.begin()) : it->id;
}

}  // namespace win

/*
 * Presents docks, toolbars, menus, their items, marks and caption buttons as a tree that keyboard
 * navigation and key tips can walk. Each helper reads bounds and visibility from its live control
 * when asked, and the nested ones start from their parent's state, so a hidden bar hides what it
 * holds. Keys travel the other way: an item passes its key to its bar, which offers it to the
 * selected control before moving the selection. In a selection change the old helper leaves,
 * knowing its successor, before the new one is selected. Clicking, selecting or opening can
 * destroy a control, so link holders are tested before such a control is used again.
 */
#include "bars/navigation/uxBarAccessibilityHelpers.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarWinControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/toolbars/uxBarCaptionButtons.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gui/core/ControlTypes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <cctype>

namespace bars {

namespace {

// The one bit the StateOf methods here set themselves. Zero means shown, so a child can take its
// parent's state and add this bit for its own reasons.
constexpr std::uint32_t kInvisible = 0x8000;
constexpr std::uint8_t kMarkPressed = 2;

TuxBarAccessibilityHelper* HelperOfObject(IuxBarAccessibilityHelper* helper) { return TuxBarAccessibilityHelper::Of(helper); }

// A control that is null or has no window yet gives the zero rectangle, which IsEmpty reports as
// empty; Handle() is asked only once a handle exists.
win::RECT WindowRectOf(gui::TWinControl* control)
{
    win::RECT rect{};
    if (control && control->HandleAllocated()) {
        win::GetWindowRect(control->Handle(), &rect);
    }
    return rect;
}

// This is the corner of the whole window, frame included, not of its client area. Rectangles moved
// by it must therefore be measured from the window's corner.
win::POINT WindowOrigin(gui::TWinControl* control)
{
    const win::RECT rect = WindowRectOf(control);
    return {rect.left, rect.top};
}

win::RECT Moved(win::RECT rect, win::POINT by)
{
    win::OffsetRect(&rect, by.x, by.y);
    return rect;
}

// A rectangle turned inside out counts as empty too, not only one of zero width or height.
bool IsEmpty(const win::RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// Halves are cut off by the integer division: left 10, right 31 gives x = 41 / 2 = 20.
win::POINT CentreOf(const win::RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// The high bit says the key is down; the low bit is only the toggle state and must be masked out.
// GetKeyState answers as of the message being handled, not as of this instant.
bool ShiftHeld() { return (win::GetKeyState(win::VK_SHIFT) & 0x8000) != 0; }

bool CtrlHeld() { return (win::GetKeyState(win::VK_CONTROL) & 0x8000) != 0; }

// The helper of the control of a link; null without a control.
TuxBarAccessibilityHelper* LinkHelper(TuxBarItemLink* link)
{
    return HelperOfObject(uxBarAccessibilityHelperOf(uxBarItemControlOfLink(link)));
}

// Whether the bounds lie across the direction from the origin's: their span across it overlaps.
bool OverlapsAcross(const win::RECT& origin, const win::RECT& bounds, TuxBarNavigationDirection direction)
{
    // The comparisons are strict, so bounds that merely touch do not overlap. Going right from an
    // origin spanning 0 to 20 vertically, bounds from 20 to 40 are rejected and bounds from 19 to
    // 40 are accepted.
    if (direction == bndLeft || direction == bndRight) {
        return bounds.top < origin.bottom && bounds.bottom > origin.top;
    }
    return bounds.left < origin.right && bounds.right > origin.left;
}

}  // namespace

// Dock controls.

TuxDockControl* TuxDockControlAccessibilityHelper::DockControl() const
{
    return static_cast<TuxDockControl*>(OwnerObject());
}

TuxBarManager* TuxDockControlAccessibilityHelper::OwnerManager() { return DockControl()->BarManager(); }

// Numbers the bars row by row as one flat list, taking each passed row's column count off the
// index. With rows of 3 and 2 bars, index 4 skips the first row, becomes 1 and names the second
// bar of the second row; index 5 runs out of rows and gives null.
TuxBarAccessibilityHelper* TuxDockControlAccessibilityHelper::GetChildAt(int index)
{
    TuxDockControl* dock = DockControl();
    for (int row = 0; row < dock->GetRowCount(); ++row) {
        TuxDockRow* dockRow = dock->GetRow(row);
        if (index < dockRow->GetColCount()) {
            return HelperOfObject(dockRow->GetCol(index)->BarControl()->IAccessibilityHelper());
        }
        index -= dockRow->GetColCount();
    }
    return nullptr;
}

// Must count the same rows and columns that GetChildAt walks, so that the indices from 0 to the
// count less one all name a bar.
int TuxDockControlAccessibilityHelper::ChildCount()
{
    TuxDockControl* dock = DockControl();
    int count = 0;
    for (int row = 0; row < dock->GetRowCount(); ++row) {
        count += dock->GetRow(row)->GetColCount();
    }
    return count;
}

win::HWND TuxDockControlAccessibilityHelper::OwnerWindow()
{
    return DockControl()->HandleAllocated() ? DockControl()->Handle() : nullptr;
}

// The child number is ignored, since the helper stands for the dock as a whole. A hidden dock has
// the zero rectangle rather than its last place.
win::RECT TuxDockControlAccessibilityHelper::ScreenBoundsOf(int)
{
    return IsShown() ? WindowRectOf(DockControl()) : win::RECT{};
}

std::uint32_t TuxDockControlAccessibilityHelper::StateOf(int)
{
    return uxBarIsWindowShowing(DockControl()) ? 0 : kInvisible;
}

// Bar controls.

TCustomuxBarControl* TCustomuxBarControlAccessibilityHelper::GetBarControl() const
{
    return static_cast<TCustomuxBarControl*>(OwnerObject());
}

int TCustomuxBarControlAccessibilityHelper::ItemControlCount() const
{
    return GetBarControl()->ViewInfo().ItemControlViewInfoCount();
}

// Places the tip from the centre of the item's screen rectangle. Menus replace this with a point
// in their glyph column.
void TCustomuxBarControlAccessibilityHelper::GetItemKeyTipPosition(TuxBarItemControl* itemControl,
                                                                   win::POINT& basePoint,
                                                                   TuxBarKeyTipAlign& horizontalAlign,
                                                                   TuxBarKeyTipAlign& verticalAlign)
{
    win::RECT rect{};
    GetBarControl()->GetItemScreenRect(itemControl, rect);
    basePoint = CentreOf(rect);
    horizontalAlign = ktaAfter;
    verticalAlign = ktaAfter;
}

// Finds the neighbour by geometry alone: the shown, selectable children whose span overlaps the
// origin's across the direction are gathered, and the nearest of them wins. The out parameter is
// cleared first, so callers may rely on it being null whenever the answer is false.
bool TCustomuxBarControlAccessibilityHelper::GetNeighbourHelper(TuxBarItemControl* itemControl,
                                                                TuxBarNavigationDirection direction,
                                                                IuxBarAccessibilityHelper*& helper)
{
    helper = nullptr;
    TuxBarAccessibilityHelper* origin = HelperOfObject(itemControl->IAccessibilityHelper());
    if (!origin) {
        return false;
    }
    // For an item control this is empty when it is hidden, so the search is meaningful only from
    // an item that is on screen.
    const win::RECT from = origin->ScreenBoundsOf(0);
    std::vector<TuxBarAccessibilityHelper*> candidates;
    std::vector<win::RECT> bounds;
    for (int i = 0; i < ChildCount(); ++i) {
        TuxBarAccessibilityHelper* child = GetChildAt(i);
        if (!child || child == origin || !child->IsShown() || !child->IsSelectableElement()) {
            continue;
        }
        const win::RECT rect = child->ScreenBoundsOf(0);
        if (OverlapsAcross(from, rect, direction)) {
            candidates.push_back(child);
            bounds.push_back(rect);
        }
    }
    // The two lists are filled in step, so the position found in the bounds is also the position
    // of the helper among the candidates. A negative answer means nothing lies that way.
    const int found = uxBarNearestBoundsInDirection(from, bounds, int(direction), false);
    if (found < 0) {
        return false;
    }
    helper = candidates[std::size_t(found)];
    return true;
}

// A focused bar clears its whole selection through ClearSelection; for another bar it is enough to
// let go of the selected control.
void TCustomuxBarControlAccessibilityHelper::UnselectBar()
{
    TCustomuxBarControl* bar = GetBarControl();
    if (bar->IsFocusedBar()) {
        bar->ClearSelection();
    } else {
        bar->SetSelectedControl(nullptr);
    }
}

TuxBarManager* TCustomuxBarControlAccessibilityHelper::OwnerManager() { return GetBarControl()->GetBarManager(); }

// While the selected control is a windowed one in the middle of editing, navigation among the
// children is refused, whatever the key.
bool TCustomuxBarControlAccessibilityHelper::AllowsChildNavigation(win::WORD)
{
    auto* edited = dynamic_cast<TuxBarWinControl*>(GetBarControl()->GetSelectedControl());
    return !(edited && edited->IsEditing());
}

// Children are numbered in the order of the view infos. ExecuteThroughCounterpart looks up an
// item's index in that same order, so the two must stay in step. An index outside the range, -1
// included, gives null.
TuxBarAccessibilityHelper* TCustomuxBarControlAccessibilityHelper::GetChildAt(int index)
{
    if (index < 0 || index >= ItemControlCount()) {
        return nullptr;
    }
    TuxBarItemControl* control = GetBarControl()->ViewInfo().ItemControlViewInfoAt(index)->OwnerItemControl;
    return HelperOfObject(uxBarAccessibilityHelperOf(control));
}

int TCustomuxBarControlAccessibilityHelper::ChildCount() { return ItemControlCount(); }

win::HWND TCustomuxBarControlAccessibilityHelper::OwnerWindow()
{
    return GetBarControl()->HandleAllocated() ? GetBarControl()->Handle() : nullptr;
}

win::RECT TCustomuxBarControlAccessibilityHelper::ScreenBoundsOf(int)
{
    return IsShown() ? WindowRectOf(GetBarControl()) : win::RECT{};
}

std::uint32_t TCustomuxBarControlAccessibilityHelper::StateOf(int)
{
    return uxBarIsWindowShowing(GetBarControl()) ? 0 : kInvisible;
}

// Toolbars.

TuxBarControl* TuxBarControlAccessibilityHelper::Toolbar() const { return static_cast<TuxBarControl*>(GetBarControl()); }

void TuxBarControlAccessibilityHelper::GetCaptionButtonKeyTipPosition(TuxBarCaptionButton* button, int& y,
                                                                      TuxBarKeyTipAlign& verticalAlign)
{
    // Only the height is set here, as the caller has already centred the tip horizontally. The
    // button's rectangle is relative to the window: bottom 18 in a window whose top is at 200
    // gives 218.
    y = button->Rect().bottom + WindowOrigin(Toolbar()).y;
    verticalAlign = ktaCentered;
}

// Along the bar the order of the links decides, not the geometry; across it the search by bounds
// of the base class is used. On a horizontal bar Left and Right are along, on a vertical one Up
// and Down.
bool TuxBarControlAccessibilityHelper::GetNeighbourHelper(TuxBarItemControl* itemControl,
                                                          TuxBarNavigationDirection direction,
                                                          IuxBarAccessibilityHelper*& helper)
{
    const bool vertical = Toolbar()->IsVertical();
    const bool along = vertical ? direction == bndUp || direction == bndDown
                                : direction == bndLeft || direction == bndRight;
    if (!along) {
        return TCustomuxBarControlAccessibilityHelper::GetNeighbourHelper(itemControl, direction, helper);
    }
    helper = nullptr;
    TuxBarItemLinks* links = Toolbar()->ItemLinks();
    if (!links) {
        return false;
    }
    // Right and Down both mean the next link, so the same two calls serve horizontal and vertical
    // bars.
    const bool forward = direction == bndRight || direction == bndDown;
    TuxBarItemLink* link = forward ? links->NextSelectableLink(itemControl->ItemLink(), false)
                                   : links->PrevSelectableLink(itemControl->ItemLink(), false);
    helper = LinkHelper(link);
    return helper != nullptr;
}

// A move that starts at the toolbar starts at its selected control when there is one. Only without
// a selection is the toolbar itself the origin, through the base class.
IuxBarAccessibilityHelper* TuxBarControlAccessibilityHelper::NeighbourInDirection(TuxBarNavigationDirection direction)
{
    TuxBarItemControl* selected = Toolbar()->GetSelectedControl();
    if (!selected) {
        return TCustomuxBarControlAccessibilityHelper::NeighbourInDirection(direction);
    }
    IuxBarAccessibilityHelper* helper = nullptr;
    return GetNeighbourHelper(selected, direction, helper) ? helper : nullptr;
}

// The manager of the bar model comes first; the control's own manager serves only when no bar is
// attached.
TuxBarManager* TuxBarControlAccessibilityHelper::OwnerManager()
{
    TuxBar* bar = Toolbar()->Bar();
    return bar ? bar->OwningBarManager() : GetBarControl()->GetBarManager();
}

// A toolbar without a dock control is the top of its tree and has no parent helper.
TclAccessibilityHelper* TuxBarControlAccessibilityHelper::ParentHelper()
{
    TuxDockControl* dock = Toolbar()->DockControl();
    return dock ? HelperOfObject(dock->IAccessibilityHelper()) : nullptr;
}

// The caption-button area is one extra child behind the items: with 5 item controls, indices 0 to
// 4 are items and 5 is the area. ChildCount adds that one under the same condition, that the
// toolbar has a bar.
TuxBarAccessibilityHelper* TuxBarControlAccessibilityHelper::GetChildAt(int index)
{
    if (index == ItemControlCount()) {
        TuxBar* bar = Toolbar()->Bar();
        return bar ? HelperOfObject(bar->CaptionButtons()->IAccessibilityHelper()) : nullptr;
    }
    return TCustomuxBarControlAccessibilityHelper::GetChildAt(index);
}

int TuxBarControlAccessibilityHelper::ChildCount() { return ItemControlCount() + (Toolbar()->Bar() ? 1 : 0); }

// The selected control sees the arrows of a vertical bar as on a horizontal one (Right opens a drop-down
// there as Down does on a horizontal bar); a key it does not take stays as pressed for navigation.
bool TuxBarControlAccessibilityHelper::ProcessKey(win::WORD& key)
{
    win::WORD turned = key;
    if (Toolbar()->IsVertical()) {
        switch (key) {
        case win::VK_LEFT: turned = win::VK_UP; break;
        case win::VK_UP: turned = win::VK_LEFT; break;
        case win::VK_RIGHT: turned = win::VK_DOWN; break;
        case win::VK_DOWN: turned = win::VK_RIGHT; break;
        default: break;
        }
    }
    if (!Toolbar()->ForwardKeyToSelectedControl(turned)) {
        return false;
    }
    // A key that was taken is handed back turned, so after Right on a vertical bar the caller
    // finds Down in its variable.
    key = turned;
    return true;
}

// Selecting the toolbar itself means that no item is selected in it, hence the null after the base
// class has done its part.
void TuxBarControlAccessibilityHelper::MakeSelected(bool setFocus)
{
    TuxBarAccessibilityHelper::MakeSelected(setFocus);
    Toolbar()->SelectItemControl(nullptr);
}

void TuxBarControlAccessibilityHelper::LeaveSelection(IuxBarAccessibilityHelper* successor)
{
    TuxBarAccessibilityHelper::LeaveSelection(successor);
    Toolbar()->CloseControl();
}

// Sub-menus.

TuxBarSubMenuControl* TuxBarSubMenuControlAccessibilityHelper::SubMenu() const
{
    return static_cast<TuxBarSubMenuControl*>(GetBarControl());
}

// Without a starting link both directions begin at the first selectable link, so Up in a menu with
// nothing selected also lands at the top. That start needs at least one fully visible link;
// otherwise the answer is null.
TuxBarItemLink* TuxBarSubMenuControlAccessibilityHelper::GetNextSelectableLink(TuxBarItemLink* link, bool forward)
{
    TuxBarItemLinks* links = SubMenu()->ItemLinks();
    if (!links) {
        return nullptr;
    }
    if (link) {
        return forward ? links->NextSelectableLink(link, false) : links->PrevSelectableLink(link, false);
    }
    return links->FullyVisibleLinkCount() > 0 ? links->FirstSelectableLink() : nullptr;
}

// The old helper leaves before the new one is selected, and is told its successor: an item that
// hands over to another item of the same bar then skips unselecting the bar. A null helper or the
// one already selected changes nothing, which lets callers pass on a failed search unchecked.
void TuxBarSubMenuControlAccessibilityHelper::Select(TuxBarAccessibilityHelper* helper, bool setFocus)
{
    TuxBarItemControl* selected = SubMenu()->GetSelectedControl();
    TuxBarAccessibilityHelper* old = HelperOfObject(uxBarAccessibilityHelperOf(selected));
    if (!helper || helper == old) {
        return;
    }
    if (old) {
        old->LeaveSelection(helper);
    }
    helper->MakeSelected(setFocus);
}

// Tries the possible meanings of Left and Right from the nearest to the farthest: a neighbour
// inside this menu, one level back for Left in a deeper menu, closing the menu for Left under a
// vertical toolbar, and last a move along the toolbar the menu hangs from.
void TuxBarSubMenuControlAccessibilityHelper::NavigateHorizontally(bool toLeft)
{
    TuxBarSubMenuControl* menu = SubMenu();
    if (TuxBarItemControl* selected = menu->GetSelectedControl()) {
        TuxBarAccessibilityHelper* own = HelperOfObject(selected->IAccessibilityHelper());
        TuxBarAccessibilityHelper* neighbour =
            own ? HelperOfObject(own->NeighbourInDirection(toLeft ? bndLeft : bndRight)) : nullptr;
        if (neighbour && neighbour != own) {
            Select(neighbour, false);
            return;
        }
    }
    TCustomuxBarControl* parent = menu->ParentBarControl();
    // Left in a deeper menu returns one level: its opener in the parent menu lets it go.
    if (toLeft && dynamic_cast<TuxBarSubMenuControl*>(parent)) {
        if (TuxBarItemControl* opener = parent->GetSelectedControl()) {
            opener->Deactivate(true);
        }
        return;
    }
    auto* toolbar = uxBarTopParentToolbar(menu);
    if (toLeft && toolbar && toolbar->IsVertical()) {
        if (menu->HandleAllocated()) {
            // The Escape is posted rather than sent, so the menu handles it from the message queue
            // after this key has been dealt with.
            win::PostMessage(menu->Handle(), win::WM_KEYDOWN, win::VK_ESCAPE, 0);
        }
        return;
    }
    IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation();
    if (!toolbar || !navigation) {
        return;
    }
    TuxBarItemControl* item = toolbar->GetSelectedControl();
    // The key is replayed as though it had been pressed on the toolbar's selected item, so
    // navigation goes on from there and not from this menu.
    navigation->HandleKey(toLeft ? win::VK_LEFT : win::VK_RIGHT, toolbar->IAccessibilityHelper(),
                          uxBarAccessibilityHelperOf(item));
}

// Moves by link order, not by bounds. At an end where no link is found, Select receives null and
// the selection stays as it is.
void TuxBarSubMenuControlAccessibilityHelper::NavigateVertically(bool up, bool setFocus)
{
    TuxBarItemControl* selected = SubMenu()->GetSelectedControl();
    TuxBarItemLink* link = GetNextSelectableLink(uxBarLinkOfItemControl(selected), !up);
    Select(LinkHelper(link), setFocus);
}

void TuxBarSubMenuControlAccessibilityHelper::GetItemKeyTipPosition(TuxBarItemControl* itemControl,
                                                                    win::POINT& basePoint,
                                                                    TuxBarKeyTipAlign& horizontalAlign,
                                                                    TuxBarKeyTipAlign& verticalAlign)
{
    TuxBarSubMenuControl* menu = SubMenu();
    win::RECT item{};
    menu->GetItemScreenRect(itemControl, item);
    win::RECT sideBar{};
    menu->GetSideBarRect(sideBar);
    win::POINT clientOrigin{0, 0};
    if (menu->HandleAllocated()) {
        win::ClientToScreen(menu->Handle(), &clientOrigin);
    }
    // The tip sits in the middle of the glyph column, right of the side bar. With the client
    // origin at x 300, the side bar's right edge at 20 and a column of 24, x is 300 + 20 + 12 =
    // 332. Only x needs the client origin added, as the item's rectangle is already in screen
    // coordinates.
    basePoint = {clientOrigin.x + sideBar.right + menu->GlyphColumnWidth() / 2, (item.top + item.bottom) / 2};
    horizontalAlign = ktaCentered;
    verticalAlign = ktaCentered;
}

void TuxBarSubMenuControlAccessibilityHelper::UnselectBar() { SubMenu()->SetSelectedControl(nullptr); }

TuxBarManager* TuxBarSubMenuControlAccessibilityHelper::OwnerManager()
{
    TuxBarItemLinks* links = SubMenu()->ItemLinks();
    return links ? links->OwningBarManager() : SubMenu()->GetBarManager();
}

// For navigation the menu hangs below the item that opened it, taken to be the selected control of
// the parent bar. Without a parent bar or a selection there, there is none.
TuxBarAccessibilityHelper* TuxBarSubMenuControlAccessibilityHelper::GetNavigationParent()
{
    TCustomuxBarControl* parent = SubMenu()->ParentBarControl();
    TuxBarItemControl* opener = parent ? parent->GetSelectedControl() : nullptr;
    return HelperOfObject(uxBarAccessibilityHelperOf(opener));
}

// Steps back from this menu's key tips to those one level up. The container is the opener itself
// if it is one, otherwise the nearest container above it, otherwise the opener's navigation
// parent. If none is found, navigation ends altogether.
void TuxBarSubMenuControlAccessibilityHelper::LeaveKeyTipContainer()
{
    IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation();
    TuxBarAccessibilityHelper* above = GetNavigationParent();
    TuxBarAccessibilityHelper* container =
        above && above->IsKeyTipContainer() ? above : uxBarKeyTipContainerParent(above);
    if (!container && above) {
        container = above->GetNavigationParent();
    }
    // The level above has been worked out before this point, because it is found through the
    // parent bar's selection, which closing the menu may change.
    if (SubMenu()->HandleAllocated()) {
        win::PostMessage(SubMenu()->Handle(), win::WM_KEYDOWN, win::VK_ESCAPE, 0);
    }
    if (!navigation) {
        return;
    }
    if (container) {
        navigation->ShowKeyTips(container, {});
    } else {
        navigation->StopNavigation();
    }
}

// Answers true on every path, so an open menu swallows each key it is given, including those it
// does nothing with. The order is the mark first, then the selected control, and the menu's own
// navigation last.
bool TuxBarSubMenuControlAccessibilityHelper::ProcessKey(win::WORD& key)
{
    TuxBarSubMenuControl* menu = SubMenu();
    // Stopping the animation, pressing the mark and forwarding the key may each destroy the menu.
    // The holder is tested after them, before the menu is touched again.
    controls::TclObjectLinkHolder alive(menu);
    menu->StopAnimation();
    if (!alive) {
        return true;
    }
    // Remembered now because the key is overwritten further down; it later tells
    // NavigateVertically to move the focus as well, which plain arrows do not do.
    const bool tab = key == win::VK_TAB;
    if (menu->IsMarkVisible()) {
        TuxBarItemControl* selected = menu->GetSelectedControl();
        TuxBarItemLinks* links = menu->ItemLinks();
        // With 6 shown links the last one has index 5. The test for more than zero keeps an empty
        // menu from asking for index -1.
        const bool onLast = selected && links && links->ShownLinkCount() > 0
                            && selected->ItemLink() == links->GetShownLink(links->ShownLinkCount() - 1);
        // Ctrl+Down presses the mark from any item and goes no further, whereas plain Down or Tab
        // does so only from the last item.
        if (key == win::VK_DOWN && CtrlHeld()) {
            menu->SetMarkState(kMarkPressed);
            return true;
        }
        if ((key == win::VK_DOWN || (tab && !ShiftHeld())) && onLast) {
            menu->SetMarkState(kMarkPressed);
            if (!alive) {
                return true;
            }
            // After the mark is pressed the key goes on as Down, so the same keystroke can also
            // move to a link that follows the formerly last one.
            key = win::VK_DOWN;
        }
    }
    // From here on Tab is an arrow: Shift+Tab goes up, Tab goes down. The selected control
    // therefore never sees Tab itself.
    if (tab) {
        key = ShiftHeld() ? win::VK_UP : win::VK_DOWN;
    }
    // The selected control has the first claim, so an item that uses an arrow itself keeps it;
    // only a refused key moves the selection.
    if (menu->ForwardKeyToSelectedControl(key) || !alive) {
        return true;
    }
    switch (key) {
    case win::VK_LEFT:
    case win::VK_RIGHT: NavigateHorizontally(key == win::VK_LEFT); break;
    case win::VK_UP:
    case win::VK_DOWN: NavigateVertically(key == win::VK_UP, tab); break;
    default: break;
    }
    return true;
}

// Toolbar marks.

TuxBarControl* TuxBarControlMarkAccessibilityHelper::Toolbar() const { return static_cast<TuxBarControl*>(OwnerObject()); }

TuxBarManager* TuxBarControlMarkAccessibilityHelper::OwnerManager() { return Toolbar()->GetBarManager(); }

// The mark and the toolbar have the same control as owner object, so the parent is the helper that
// this very control returns for itself.
TclAccessibilityHelper* TuxBarControlMarkAccessibilityHelper::ParentHelper()
{
    return HelperOfObject(Toolbar()->IAccessibilityHelper());
}

win::HWND TuxBarControlMarkAccessibilityHelper::OwnerWindow()
{
    return Toolbar()->HandleAllocated() ? Toolbar()->Handle() : nullptr;
}

win::RECT TuxBarControlMarkAccessibilityHelper::ScreenBoundsOf(int)
{
    if (!IsShown()) {
        return {};
    }
    win::RECT rect{};
    Toolbar()->GetMarkRect(rect);
    return Moved(rect, WindowOrigin(Toolbar()));
}

// Starts from the toolbar's state and only ever adds the invisible bit: a mark is hidden when its
// toolbar is, when it is switched off, or when its rectangle is empty.
std::uint32_t TuxBarControlMarkAccessibilityHelper::StateOf(int)
{
    TclAccessibilityHelper* parent = ParentHelper();
    std::uint32_t state = parent ? parent->StateOf(0) : kInvisible;
    win::RECT rect{};
    Toolbar()->GetMarkRect(rect);
    if (!Toolbar()->IsMarkVisible() || IsEmpty(rect)) {
        state |= kInvisible;
    }
    return state;
}

// Enter and Space give up the selection before the mark is pressed, so the mark acts when
// navigation has already let go of it. Escape is not handled here and returns false, although
// AcceptsKey claims it.
bool TuxBarControlMarkAccessibilityHelper::ProcessKey(win::WORD& key)
{
    if (key != win::VK_RETURN && key != win::VK_SPACE) {
        return false;
    }
    LeaveSelection(nullptr);
    Toolbar()->SetMarkState(kMarkPressed);
    return true;
}

bool TuxBarControlMarkAccessibilityHelper::AcceptsKey(win::WORD key)
{
    return key == win::VK_RETURN || key == win::VK_ESCAPE || key == win::VK_SPACE;
}

// The toolbar is repainted after the base class has changed the selection, since the mark is drawn
// as part of it; LeaveSelection does the same on the way out.
void TuxBarControlMarkAccessibilityHelper::MakeSelected(bool setFocus)
{
    TuxBarAccessibilityHelper::MakeSelected(setFocus);
    Toolbar()->Invalidate();
}

void TuxBarControlMarkAccessibilityHelper::LeaveSelection(IuxBarAccessibilityHelper* successor)
{
    TuxBarAccessibilityHelper::LeaveSelection(successor);
    Toolbar()->Invalidate();
}

// Caption-button areas.

TuxBarCaptionButtons* TuxBarCaptionButtonsAccessibilityHelper::Buttons() const
{
    return static_cast<TuxBarCaptionButtons*>(OwnerObject());
}

// Goes from the buttons to the bar, its control and that control's helper. The bar or control may
// be missing, and the result is then null, which callers must test.
TCustomuxBarControlAccessibilityHelper* TuxBarCaptionButtonsAccessibilityHelper::BarControlHelper() const
{
    TuxBar* bar = Buttons()->GetBar();
    TCustomuxBarControl* control = bar ? bar->Control() : nullptr;
    return dynamic_cast<TCustomuxBarControlAccessibilityHelper*>(HelperOfObject(uxBarAccessibilityHelperOf(control)));
}

TuxBarManager* TuxBarCaptionButtonsAccessibilityHelper::OwnerManager()
{
    TuxBar* bar = Buttons()->GetBar();
    return bar ? bar->OwningBarManager() : nullptr;
}

// The children run opposite to the buttons' own order: with 3 buttons, child 0 is button 2 and
// child 2 is button 0.
TuxBarAccessibilityHelper* TuxBarCaptionButtonsAccessibilityHelper::GetChildAt(int index)
{
    const int count = ChildCount();
    if (index < 0 || index >= count) {
        return nullptr;
    }
    return HelperOfObject(Buttons()->GetButtonAt(count - 1 - index)->IAccessibilityHelper());
}

int TuxBarCaptionButtonsAccessibilityHelper::ChildCount() { return Buttons()->Count(); }

win::HWND TuxBarCaptionButtonsAccessibilityHelper::OwnerWindow()
{
    TCustomuxBarControlAccessibilityHelper* parent = BarControlHelper();
    return parent ? parent->OwnerWindow() : nullptr;
}

win::RECT TuxBarCaptionButtonsAccessibilityHelper::ScreenBoundsOf(int)
{
    TCustomuxBarControlAccessibilityHelper* parent = BarControlHelper();
    if (!parent || !IsShown()) {
        return {};
    }
    return Moved(Buttons()->GetButtonsRect(), WindowOrigin(parent->GetBarControl()));
}

// Hidden when the bar is hidden, when the area is empty, or when the bar hides its children. The
// buttons inherit all of this by starting from this state.
std::uint32_t TuxBarCaptionButtonsAccessibilityHelper::StateOf(int)
{
    TCustomuxBarControlAccessibilityHelper* parent = BarControlHelper();
    if (!parent) {
        return kInvisible;
    }
    std::uint32_t state = parent->StateOf(0);
    if (IsEmpty(Buttons()->GetButtonsRect()) || parent->HidesChildren()) {
        state |= kInvisible;
    }
    return state;
}

// Once the keyboard selection is gone, the look of the buttons is worked out again from where the
// mouse really is, in the bar's client coordinates if it has a window.
void TuxBarCaptionButtonsAccessibilityHelper::LeaveSelection(IuxBarAccessibilityHelper* successor)
{
    TuxBarAccessibilityHelper::LeaveSelection(successor);
    TCustomuxBarControlAccessibilityHelper* parent = BarControlHelper();
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    if (parent && parent->GetBarControl()->HandleAllocated()) {
        win::ScreenToClient(parent->GetBarControl()->Handle(), &cursor);
    }
    Buttons()->UpdateStatesAt(cursor, false);
}

// Caption buttons.

TuxBarCaptionButton* TuxBarCaptionButtonAccessibilityHelper::Button() const
{
    return static_cast<TuxBarCaptionButton*>(OwnerObject());
}

TclAccessibilityHelper* TuxBarCaptionButtonAccessibilityHelper::ParentHelper()
{
    TuxBarCaptionButtons* buttons = Button()->Buttons();
    return buttons ? HelperOfObject(buttons->IAccessibilityHelper()) : nullptr;
}

TuxBarManager* TuxBarCaptionButtonAccessibilityHelper::OwnerManager()
{
    auto* parent = dynamic_cast<TuxBarAccessibilityHelper*>(ParentHelper());
    return parent ? parent->OwnerManager() : nullptr;
}

win::HWND TuxBarCaptionButtonAccessibilityHelper::OwnerWindow()
{
    TclAccessibilityHelper* parent = ParentHelper();
    return parent ? parent->OwnerWindow() : nullptr;
}

// The button's rectangle is measured from the bar's window and not from the button area, so the
// origin comes from the bar, two levels up.
win::RECT TuxBarCaptionButtonAccessibilityHelper::ScreenBoundsOf(int)
{
    auto* parent = dynamic_cast<TuxBarCaptionButtonsAccessibilityHelper*>(ParentHelper());
    TCustomuxBarControlAccessibilityHelper* bar = parent ? parent->BarControlHelper() : nullptr;
    if (!bar || !IsShown()) {
        return {};
    }
    return Moved(Button()->Rect(), WindowOrigin(bar->GetBarControl()));
}

std::uint32_t TuxBarCaptionButtonAccessibilityHelper::StateOf(int)
{
    TclAccessibilityHelper* parent = ParentHelper();
    std::uint32_t state = parent ? parent->StateOf(0) : kInvisible;
    if (IsEmpty(Button()->Rect())) {
        state |= kInvisible;
    }
    return state;
}

// With a toolbar present the click goes through it by button index; the button's own event is
// fired directly only when there is no toolbar to do so.
void TuxBarCaptionButtonAccessibilityHelper::Click()
{
    TuxBarCaptionButtons* buttons = Button()->Buttons();
    TuxBar* bar = buttons ? buttons->GetBar() : nullptr;
    TuxBarControl* toolbar = bar ? bar->GetBarControl() : nullptr;
    if (toolbar) {
        toolbar->ClickCaptionButton(Button()->Index());
    } else {
        Button()->FireOnClick();
    }
}

bool TuxBarCaptionButtonAccessibilityHelper::ProcessKey(win::WORD& key)
{
    switch (key) {
    case win::VK_RETURN:
    case win::VK_SPACE:
        // The selection is released before the click, because Click may run code that changes or
        // closes the bar.
        LeaveSelection(nullptr);
        Click();
        return true;
    // Escape on a caption button leaves the button and asks the bar to close; it counts as handled
    // even if no bar is found.
    case win::VK_ESCAPE: {
        LeaveSelection(nullptr);
        auto* parent = dynamic_cast<TuxBarCaptionButtonsAccessibilityHelper*>(ParentHelper());
        if (TCustomuxBarControlAccessibilityHelper* bar = parent ? parent->BarControlHelper() : nullptr) {
            bar->GetBarControl()->CloseByEscape();
        }
        return true;
    }
    default: return false;
    }
}

bool TuxBarCaptionButtonAccessibilityHelper::AcceptsKey(win::WORD key)
{
    return key == win::VK_RETURN || key == win::VK_ESCAPE || key == win::VK_SPACE;
}

void TuxBarCaptionButtonAccessibilityHelper::UpdateButtonStates()
{
    TuxBarCaptionButtons* buttons = Button()->Buttons();
    auto* parent = dynamic_cast<TuxBarCaptionButtonsAccessibilityHelper*>(ParentHelper());
    TCustomuxBarControlAccessibilityHelper* bar = parent ? parent->BarControlHelper() : nullptr;
    if (!buttons) {
        return;
    }
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    if (bar && bar->GetBarControl()->HandleAllocated()) {
        win::ScreenToClient(bar->GetBarControl()->Handle(), &cursor);
    }
    buttons->UpdateStatesAt(cursor, false);
}

// The buttons are refreshed only after the base class has moved the selection, here and in
// LeaveSelection, so that the refresh works with the new state.
void TuxBarCaptionButtonAccessibilityHelper::MakeSelected(bool setFocus)
{
    TuxBarAccessibilityHelper::MakeSelected(setFocus);
    UpdateButtonStates();
}

void TuxBarCaptionButtonAccessibilityHelper::LeaveSelection(IuxBarAccessibilityHelper* successor)
{
    TuxBarAccessibilityHelper::LeaveSelection(successor);
    UpdateButtonStates();
}

std::string TuxBarCaptionButtonAccessibilityHelper::GetAccessibleText() { return Button()->KeyTip(); }

TuxBarKeyTipInfo TuxBarCaptionButtonAccessibilityHelper::GetKeyTipInfo()
{
    TuxBarKeyTipInfo info = TuxBarAccessibilityHelper::GetKeyTipInfo();
    auto* parent = dynamic_cast<TuxBarCaptionButtonsAccessibilityHelper*>(ParentHelper());
    auto* toolbar = parent ? dynamic_cast<TuxBarControlAccessibilityHelper*>(parent->BarControlHelper()) : nullptr;
    const win::RECT rect = ScreenBoundsOf(0);
    // The tip is centred on the button horizontally. Its height comes from the toolbar helper; for
    // a bar of another kind the height and vertical alignment stay as the base class set them.
    info.BasePoint.x = (rect.left + rect.right) / 2;
    if (toolbar) {
        toolbar->GetCaptionButtonKeyTipPosition(Button(), info.BasePoint.y, info.VerticalAlign);
    }
    info.HorizontalAlign = ktaAfter;
    info.Enabled = Button()->Enabled();
    return info;
}

void TuxBarCaptionButtonAccessibilityHelper::ExecuteKeyTip()
{
    if (IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation()) {
        navigation->StopNavigation();
    }
    Click();
}

// Item controls.

TuxBarItemControl* TuxBarItemControlAccessibilityHelper::ItemControl() const
{
    return static_cast<TuxBarItemControl*>(OwnerObject());
}

TCustomuxBarControlAccessibilityHelper* TuxBarItemControlAccessibilityHelper::ParentBarHelper() const
{
    TCustomuxBarControl* bar = ItemControl()->ParentBarControl();
    return dynamic_cast<TCustomuxBarControlAccessibilityHelper*>(HelperOfObject(uxBarAccessibilityHelperOf(bar)));
}

TuxBarManager* TuxBarItemControlAccessibilityHelper::OwnerManager() { return ItemControl()->GetBarManager(); }

// The parent bar decides what a neighbour is, so the same item moves by link order along a toolbar
// and by bounds elsewhere. Without a parent helper the answer is null.
IuxBarAccessibilityHelper* TuxBarItemControlAccessibilityHelper::NeighbourInDirection(TuxBarNavigationDirection direction)
{
    IuxBarAccessibilityHelper* helper = nullptr;
    if (TCustomuxBarControlAccessibilityHelper* parent = ParentBarHelper()) {
        parent->GetNeighbourHelper(ItemControl(), direction, helper);
    }
    return helper;
}

win::HWND TuxBarItemControlAccessibilityHelper::OwnerWindow()
{
    TCustomuxBarControlAccessibilityHelper* parent = ParentBarHelper();
    return parent ? parent->OwnerWindow() : nullptr;
}

win::RECT TuxBarItemControlAccessibilityHelper::ScreenBoundsOf(int)
{
    TCustomuxBarControl* bar = ItemControl()->ParentBarControl();
    if (!bar || !IsShown()) {
        return {};
    }
    win::RECT rect = ItemControl()->ViewInfo().GetBounds();
    if (bar->HandleAllocated()) {
        // Converts the rectangle in place as two points, its corners, from the bar's client area
        // to the screen, which is what the null target window stands for.
        win::MapWindowPoints(bar->Handle(), nullptr, reinterpret_cast<win::POINT*>(&rect), 2);
    }
    return rect;
}

// Looks only at the bar: its window must be showing and it must not hide its children. Whether the
// item itself can be chosen is added by IsSelectableElement.
std::uint32_t TuxBarItemControlAccessibilityHelper::StateOf(int)
{
    TCustomuxBarControlAccessibilityHelper* parent = ParentBarHelper();
    const bool shown = parent && uxBarIsWindowShowing(parent->GetBarControl()) && !parent->HidesChildren();
    return shown ? 0 : kInvisible;
}

bool TuxBarItemControlAccessibilityHelper::IsSelectableElement() { return IsShown() && ItemControl()->CanSelect(); }

// Items do not interpret keys themselves; the bar does, and offers the key back to whichever
// control is selected.
bool TuxBarItemControlAccessibilityHelper::ProcessKey(win::WORD& key)
{
    TCustomuxBarControlAccessibilityHelper* parent = ParentBarHelper();
    return parent && parent->ProcessKey(key);
}

void TuxBarItemControlAccessibilityHelper::MakeSelected(bool setFocus)
{
    TuxBarAccessibilityHelper::MakeSelected(setFocus);
    TuxBarItemControl* control = ItemControl();
    TCustomuxBarControl* bar = control->ParentBarControl();
    if (!bar) {
        return;
    }
    // Selecting may destroy the control, so the click below is made only if the holder still has
    // it. The click is for controls with a window of their own, and only when the focus is to move
    // too.
    controls::TclObjectLinkHolder alive(control);
    if (bar->Active()) {
        bar->SetSelectedControl(control);
    } else {
        bar->SelectItemControl(control);
    }
    if (alive && setFocus && control->HasWindow()) {
        control->ControlClick(false, 0);
    }
}

void TuxBarItemControlAccessibilityHelper::LeaveSelection(IuxBarAccessibilityHelper* successor)
{
    TuxBarAccessibilityHelper::LeaveSelection(successor);
    auto* next = dynamic_cast<TuxBarItemControlAccessibilityHelper*>(HelperOfObject(successor));
    // Within one bar the successor's MakeSelected replaces the selection, so clearing it here
    // would only make it flicker through empty. With no successor, or one in another bar, the bar
    // is unselected.
    if (next && next->ItemControl()->ParentBarControl() == ItemControl()->ParentBarControl()) {
        return;
    }
    if (TCustomuxBarControlAccessibilityHelper* parent = ParentBarHelper()) {
        parent->UnselectBar();
    }
}

std::string TuxBarItemControlAccessibilityHelper::GetAccessibleText()
{
    TuxBarItem* item = ItemControl()->GetItem();
    return item ? item->KeyTip() : std::string();
}

// Prefers the letter of a plain Ctrl shortcut, then the caption's accelerator, then Y. Ctrl+S
// gives S; Ctrl+Shift+S fails the test because the bits above the low byte are not Ctrl alone, so
// the accelerator is tried, and o there becomes O.
std::string TuxBarItemControlAccessibilityHelper::GetDefaultKeyTip()
{
    TuxBarItem* item = ItemControl()->GetItem();
    if (!item) {
        return "Y";
    }
    const gui::TShortCut shortCut = item->ShortCut();
    const int key = shortCut & 0xFF;
    if ((shortCut & ~0xFF) == gui::scCtrl && key >= 'A' && key <= 'Z') {
        return std::string(1, char(key));
    }
    if (const char accelerator = gui::AcceleratorOf(item->Caption())) {
        // The cast matters for letters beyond ASCII: toupper is undefined for negative values,
        // which a plain char can hold.
        return std::string(1, char(std::toupper(static_cast<unsigned char>(accelerator))));
    }
    return "Y";
}

TuxBarKeyTipInfo TuxBarItemControlAccessibilityHelper::GetKeyTipInfo()
{
    TuxBarKeyTipInfo info = TuxBarAccessibilityHelper::GetKeyTipInfo();
    // A visible item lets its bar place the tip. An invisible one that needs a counterpart keeps
    // its tip but has the action redirected, so the key works through the bar that stands in for
    // its own.
    if (info.Visible) {
        if (TCustomuxBarControlAccessibilityHelper* parent = ParentBarHelper()) {
            parent->GetItemKeyTipPosition(ItemControl(), info.BasePoint, info.HorizontalAlign, info.VerticalAlign);
        }
    } else if (NeedsCounterpart()) {
        info.Execute =
            rtl::Method<void()>::Of<&TuxBarItemControlAccessibilityHelper::ExecuteThroughCounterpart>(this);
    }
    info.Enabled = ItemControl()->IsEnabled();
    return info;
}

void TuxBarItemControlAccessibilityHelper::ExecuteThroughCounterpart()
{
    TCustomuxBarControlAccessibilityHelper* parent = ParentBarHelper();
    TCustomuxBarControlAccessibilityHelper* counterpart = parent ? parent->GetCounterpartHelper() : nullptr;
    // With no counterpart, or when the bar is its own, the item runs its key tip directly.
    if (!counterpart || counterpart == parent) {
        ExecuteKeyTip();
        return;
    }
    TCustomuxBarControl* bar = ItemControl()->ParentBarControl();
    TCustomuxBarControlViewInfo& own = bar->ViewInfo();
    // Items are matched by position: the third control here has index 2 and runs child 2 of the
    // counterpart, so both bars must list their items in the same order. If the item is not found,
    // -1 makes GetChildAt answer null and nothing runs.
    int index = -1;
    for (int i = 0; i < own.ItemControlViewInfoCount(); ++i) {
        if (own.ItemControlViewInfoAt(i)->OwnerItemControl == ItemControl()) {
            index = i;
        }
    }
    if (TuxBarAccessibilityHelper* there = counterpart->GetChildAt(index)) {
        there->ExecuteKeyTip();
    }
}

// Button-like item controls.

void TuxBarButtonLikeControlAccessibilityHelper::ClickControl()
{
    // Navigation ends before the click, so that whatever the click opens or runs does not start
    // with key tips still active.
    if (IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation()) {
        navigation->StopNavigation();
    }
    TuxBarItemControl* control = ItemControl();
    TuxBarItem* item = control->GetItem();
    // The item's UnclickAfterDoing setting is switched off for this one click and then put back.
    // The click may destroy the item, so the old value is restored only if the holder still has
    // it.
    controls::TclObjectLinkHolder itemAlive(item);
    const bool unclick = item && item->UnclickAfterDoing();
    if (item) {
        item->SetUnclickAfterDoing(false);
    }
    control->ControlClick(false, 0);
    if (item && itemAlive) {
        item->SetUnclickAfterDoing(unclick);
    }
}

// Without a drop-down the key tip is a click. With one, the item is selected and opened, and
// navigation goes on with the key tips of what was opened instead of stopping.
void TuxBarButtonLikeControlAccessibilityHelper::ExecuteKeyTip()
{
    if (!HasDropDown()) {
        ClickControl();
        return;
    }
    MakeSelected(true);
    // Selecting with focus may already have destroyed the control, so the owner is tested before
    // opening; a drop-down that did not open shows no further key tips.
    if (!OwnerObjectAlive() || !OpenDropDown()) {
        return;
    }
    IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation();
    // Asked only after the opening, when the opened menu is expected to be the active bar control.
    TCustomuxBarControl* opened = uxBarActiveBarControl();
    if (navigation && opened) {
        navigation->ShowKeyTips(opened->IAccessibilityHelper(), {});
    }
}

// Only button items of the two drop-down styles count; for an item of another type the cast gives
// null and the answer is false.
bool TuxBarButtonControlAccessibilityHelper::HasDropDown()
{
    auto* button = dynamic_cast<TuxBarButton*>(ItemControl()->GetItem());
    return button && (button->ButtonStyle() == bsDropDown || button->ButtonStyle() == bsCheckedDropDown);
}

bool TuxBarButtonControlAccessibilityHelper::OpenDropDown()
{
    auto* control = static_cast<TuxBarButtonLikeControl*>(ItemControl());
    controls::TclObjectLinkHolder alive(control);
    control->OpenDropDown(false);
    // The order of the test matters: opening may destroy the control, and IsDroppedDown is called
    // only while the holder still has it.
    return alive && control->IsDroppedDown();
}

bool TuxBarSubItemControlAccessibilityHelper::OpenDropDown()
{
    auto* control = static_cast<TuxBarButtonLikeControl*>(ItemControl());
    controls::TclObjectLinkHolder alive(control);
    control->ShowDropDown(false);
    return alive && control->IsDroppedDown();
}

bool TuxBarInPlaceSubItemControlAccessibilityHelper::OpenDropDown()
{
    TuxBarItemControl* control = ItemControl();
    // Worked out before opening, as the control may be gone afterwards.
    const bool inMenu = dynamic_cast<TuxBarSubMenuControl*>(control->ParentBarControl()) != nullptr;
    // Inside a menu the opening counts as done even if the control does not report itself dropped
    // down. The call stands on the left so that it runs in both cases.
    return TuxBarSubItemControlAccessibilityHelper::OpenDropDown() || inMenu;
}

// Windowed item controls.

void TuxBarWinControlAccessibilityHelper::ExecuteKeyTip()
{
    if (IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation()) {
        navigation->StopNavigation();
    }
    // Stopping navigation may take the control away, hence the test. Selecting with focus then
    // clicks the control if it has a window, through the item helper's MakeSelected.
    if (OwnerObjectAlive()) {
        MakeSelected(true);
    }
}

}  // namespace bars

// The combos: their published properties and their drop-down (its placement, its keys), the list of a
// combo with its own entries and the search that follows the typed text through them.

#include "bars/model/items/uxBarComboItems.h"

#include "bars/model/services/uxBarEditControlServices.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/services/uxBarSelectionServices.h"
#include "bars/model/services/uxBarToolbarControlServices.h"
#include "controls/graphics/clCanvas.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>

namespace bars {

namespace {

// Counts the equal leading bytes of two strings; "ABCD" and "ABX" give 2. The comparison is exact,
// so the caller brings both to upper case first.
std::size_t CommonPrefixLength(const std::string& a, const std::string& b)
{
    const std::size_t limit = std::min(a.size(), b.size());
    std::size_t length = 0;
    while (length < limit && a[length] == b[length]) {
        ++length;
    }
    return length;
}

}  // namespace

// The combos' published properties.

namespace {

// Each signature gets one static type, named by the first call with that signature. Two event
// types with the same signature would share the first one's name, so give every event type its own
// signature.
template <class Sig>
const classes::TTypeInfo& ComboEventType(const char* name)
{
    static const classes::TTypeInfo type = classes::MethodType<Sig>(name);
    return type;
}

}  // namespace

const classes::TClassInfo& TCustomuxBarCombo::StaticClass()
{
    using T = TCustomuxBarCombo;
    static const classes::TClassInfo info("TCustomuxBarCombo", &TuxBarEdit::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("ShowEditor", &T::ShowEditor, &T::SetShowEditor)
            .Stored(&T::IsShowEditorStored)
            .Property("OnCheckKeyForDropDownWindow",
                      ComboEventType<void(TCustomuxBarCombo*, win::WORD, gui::TShiftState, bool&)>("TuxBarCheckKeyEvent"),
                      &T::OnCheckKeyForDropDownWindow)
            .Property("OnCloseUp", classes::NotifyEventType(), &T::OnCloseUp)
            .Property("OnDropDown", classes::NotifyEventType(), &T::OnDropDown)
            .Property("OnGetDropDownWindow",
                      ComboEventType<void(TCustomuxBarCombo*, win::HWND&)>("TuxBarGetDropDownWindowEvent"),
                      &T::OnGetDropDownWindow);
    });
    return info;
}

void TCustomuxBarCombo::SetShowEditor(bool value)
{
    // The field holds the opposite of the property, so equality here means a real change. At the
    // start noEditor_ is false: SetShowEditor(false) matches and sets it to true, while
    // SetShowEditor(true) does nothing.
    if (noEditor_ == value) {
        noEditor_ = !value;
        ApplyStateChange(bckAll);
    }
}

TuxBarCustomCombo::TuxBarCustomCombo(classes::TComponent* owner)
    : TCustomuxBarCombo(owner), items_(std::make_unique<rtl::TStringList>())
{
    // Every change of the entries, including one made directly through Items(), reaches
    // ItemsChanged by this handler.
    items_->OnChange = [this](rtl::TStringList& sender) { ItemsChanged(sender); };
}

TuxBarCustomCombo::~TuxBarCustomCombo()
{
    // The handler captures this, so it is detached before the members go; a change reported while
    // the list is torn down must not reach a half-destroyed combo.
    items_->OnChange = nullptr;
}

const classes::TClassInfo& TuxBarCustomCombo::StaticClass()
{
    using T = TuxBarCustomCombo;
    static const classes::TClassInfo info("TuxBarCustomCombo", &TCustomuxBarCombo::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("DropDownCount", &T::DropDownCount, &T::SetDropDownCount)
            .Default(8)
            .Property("DropDownWidth", &T::DropDownWidth, &T::SetDropDownWidth)
            .Default(0)
            .Property("OnDrawItem", ComboEventType<void(TuxBarCustomCombo*, int, const win::RECT&, gui::TOwnerDrawState)>(
                          "TuxBarDrawItemEvent"), &T::OnDrawItem)
            .Property("OnMeasureItem", ComboEventType<void(TuxBarCustomCombo*, int, int&)>("TuxBarMeasureItemEvent"),
                      &T::OnMeasureItem);
    });
    return info;
}

void TuxBarCustomCombo::SetText(const std::string& value)
{
    // An index that already fits the text is kept, which matters for duplicates. With entries A,
    // B, A and index 2, setting the text "A" keeps 2, where a search by text could settle on the
    // other A.
    const bool entryMatches = itemIndex_ >= 0 && itemIndex_ < items_->Count() && items_->Strings(itemIndex_) == value;
    if (!entryMatches) {
        itemIndex_ = items_->IndexOf(value);
    }
    TCustomuxBarCombo::SetText(value);
}

void TuxBarCustomCombo::SetItems(rtl::TStrings* value)
{
    if (value) {
        // Copies the entries into the existing list, so the change handler and pointers from
        // Items() stay valid. A null value is ignored.
        items_->Assign(*value);
    }
}

void TuxBarCustomCombo::SetItemIndex(int value)
{
    if (value < 0 || value >= items_->Count()) {
        value = -1;
    }
    // Set before the text is written, so that SetText finds a matching index and does not search
    // for another entry with the same text.
    itemIndex_ = value;
    const std::string text = value >= 0 ? items_->Strings(value) : std::string();
    if (text != Text()) {
        WriteText(text);
    } else {
        // The index may have moved between two entries with equal text, or been chosen again. The
        // text has nothing to write then, but the controls and the change event still follow.
        RefreshLinkControls();
        DoChange();
    }
}

void TuxBarCustomCombo::SetSorted(bool value)
{
    if (items_->Sorted() == value) {
        return;
    }
    items_->SetSorted(value);
    // Sorting moves the entries, so the old number may name a different one. With B, A and index
    // 0, the text "B" is found again at 1; a text that is no entry gives -1.
    itemIndex_ = items_->IndexOf(Text());
    RefreshLinkControls();
}

void TuxBarCustomCombo::ItemsChanged(rtl::TStringList&)
{
    // An index beyond the shortened list names nothing: with index 4 and three entries left it
    // becomes -1. Text is not touched.
    if (itemIndex_ >= items_->Count()) {
        itemIndex_ = -1;
    } else {
        RefreshLinkControls();
    }
}

// Publishes the list properties that the base class implements but does not publish. Items stands
// before ItemIndex because SetItemIndex turns an index outside the present entries into -1.
const classes::TClassInfo& TuxBarCombo::StaticClass()
{
    using T = TuxBarCombo;
    static const classes::TClassInfo info("TuxBarCombo", &TuxBarCustomCombo::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("ItemHeight", &T::ItemHeight, &T::SetItemHeight)
            .Default(0)
            .Property("Items", &T::Items)
            .Property("Sorted", &T::Sorted, &T::SetSorted)
            .Default(0)
            .Property("ItemIndex", &T::ItemIndex, &T::SetItemIndex)
            .Default(-1);
    });
    return info;
}

// The combo's drop-down.

bool TCustomuxBarCombo::CheckKeyForDropDownWindow(win::WORD key, gui::TShiftState shift)
{
    // Tab, Enter and Escape are kept from the drop-down window by default. The handler receives
    // this answer in forDropDown and may reverse it either way.
    bool forDropDown = key != win::VK_TAB && key != win::VK_RETURN && key != win::VK_ESCAPE;
    if (OnCheckKeyForDropDownWindow) {
        OnCheckKeyForDropDownWindow(this, key, shift, forDropDown);
    }
    return forDropDown;
}

win::HWND TCustomuxBarCombo::GetDropDownWindow()
{
    win::HWND window = nullptr;
    if (OnGetDropDownWindow) {
        OnGetDropDownWindow(this, window);
    }
    return window;
}

void TCustomuxBarCombo::DropDown(win::POINT anchor)
{
    // Raised before the window is asked for and measured, so a handler can still fill the entries
    // or create the window.
    if (OnDropDown) {
        OnDropDown(this);
    }
    const win::HWND window = GetDropDownWindow();
    if (!window) {
        return;
    }
    // The window must have its final size before its rectangle is read, because the placement
    // below depends on width and height.
    PrepareDropDownWindow();
    win::RECT bounds{};
    win::GetWindowRect(window, &bounds);
    const int w = bounds.right - bounds.left;
    const int h = bounds.bottom - bounds.top;
    TuxBarItemLink* link = GetActiveLink();
    // Without an active link the item counts as empty, and the window is placed from the anchor
    // alone.
    const win::RECT item = link ? link->ItemRect() : win::RECT{};
    const int iw = item.right - item.left;
    const int ih = item.bottom - item.top;
    const win::RECT area = uxBarWorkAreaAt(anchor);
    TCustomuxBarControl* bar = link ? link->GetBarControl() : nullptr;
    // On a submenu or a vertical bar the window goes to the side of the item, otherwise below it.
    const bool beside = bar && (uxBarMenus().IsSubMenuControl(bar) || uxBarPainting().IsVerticalLayout(bar));
    int x = anchor.x;
    int y = anchor.y;
    if (beside) {
        // Flips to the other side only if the window does not fit and that side has more room.
        // With a work area from 0 to 1000, an item 100 wide, a window 300 wide and x = 800, there
        // are 200 free on the right and 700 on the left. x becomes 800 - 300 - 100 = 400, and the
        // window ends at 700, where the item begins.
        if (x + w > area.right && area.right - x < x - iw - area.left) {
            x = x - w - iw;
        }
        y = std::min(y, area.bottom - h);
    } else {
        x = std::min(x, area.right - w);
        // The same choice between below and above. With the area's bottom at 1000, an item 20
        // high, a window 200 high and y = 900, there are 100 free below and 880 above, so y
        // becomes 680 and the window ends at the item's top.
        if (y + h > area.bottom && area.bottom - y < y - ih - area.top) {
            y = y - ih - h;
        }
    }
    // Applied last, so a window larger than the work area keeps its left and top edges visible and
    // runs over on the far sides.
    x = std::max(x, int(area.left));
    y = std::max(y, int(area.top));
    // Moves the window before the second call shows it, so it does not appear at its old place
    // first. Neither call activates it, which leaves the focus where the user is typing.
    win::SetWindowPos(window, nullptr, x, y, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    const win::UINT show = win::SWP_SHOWWINDOW | win::SWP_FRAMECHANGED | win::SWP_NOACTIVATE;
    win::SetWindowPos(window, nullptr, 0, 0, 0, 0, show | win::SWP_NOMOVE | win::SWP_NOSIZE);
}

void TCustomuxBarCombo::CloseUp()
{
    if (const win::HWND window = GetDropDownWindow()) {
        win::ShowWindow(window, win::SW_HIDE);
    }
    if (OnCloseUp) {
        OnCloseUp(this);
    }
}

// The custom combo's list.

TuxBarDropDownListBox* TuxBarCustomCombo::ListBox()
{
    // The list is created once and kept in listBox_ for later drop-downs.
    if (!listBox_) {
        listBox_.reset(uxBarEditControls().CreateComboList(this));
    }
    return listBox_.get();
}

gui::TCustomListBox* TuxBarCustomCombo::ListWindow() { return uxBarEditControls().ListBox(ListBox()); }

gui::TCustomListBox* TuxBarCustomCombo::ShownList() const
{
    // Reads listBox_ directly, because ListWindow would create a list merely to find that it is
    // not showing.
    gui::TCustomListBox* list = listBox_ ? uxBarEditControls().ListBox(listBox_.get()) : nullptr;
    return uxBarIsWindowShowing(list) ? list : nullptr;
}

bool TuxBarCustomCombo::CheckKeyForDropDownWindow(win::WORD key, gui::TShiftState shift)
{
    // Replaces the inherited rule: only the plain paging and vertical arrow keys go to the list.
    // With a modifier such as Shift or Alt held they do not.
    const bool listKey = key == win::VK_PRIOR || key == win::VK_NEXT || key == win::VK_UP || key == win::VK_DOWN;
    return listKey && shift == 0;
}

win::HWND TuxBarCustomCombo::GetDropDownWindow()
{
    // A window supplied by the handler takes precedence over the combo's own list.
    if (win::HWND window = TCustomuxBarCombo::GetDropDownWindow()) {
        return window;
    }
    TuxBarItemLink* link = GetActiveLink();
    TCustomuxBarControl* barControl = link ? link->GetBarControl() : nullptr;
    gui::TWinControl* bar = barControl ? uxBarLinkControls().Window(barControl) : nullptr;
    // Without a bar window there is no parent to create the list under. A list that already has a
    // handle is still returned, so CloseUp can hide it after the active link is gone.
    if (!bar || !bar->HandleAllocated()) {
        gui::TCustomListBox* list = listBox_ ? uxBarEditControls().ListBox(listBox_.get()) : nullptr;
        return list && list->HandleAllocated() ? list->Handle() : nullptr;
    }
    gui::TCustomListBox* list = ListWindow();
    // The parent has to be set before Handle() is used, as the list's window is created under the
    // bar's window.
    if (!list->HandleAllocated()) {
        list->SetParentWindow(bar->Handle());
    }
    return list->Handle();
}

void TCustomuxBarCombo::PrepareWindowColors(gui::TWinControl* window)
{
    TuxBarItemLink* link = GetActiveLink();
    TuxBarItemControl* control = uxBarItemControlOfLink(link);
    if (!control) {
        return;
    }
    // The font is assigned before its colour is set below, because Assign copies the colour as
    // well and would overwrite it.
    window->Font()->Assign(uxBarPainting().EditFont(uxBarLinkControls().ParentBarControl(control)));
    gui::TColor text = gui::clDefault;
    gui::TColor back = gui::clDefault;
    uxBarPainting().EditColors(control, text, back);
    window->SetColor(back);
    window->Font()->SetColor(text);
}

void TuxBarCustomCombo::PrepareDropDownWindow()
{
    gui::TCustomListBox* list = ListWindow();
    // Font and entries come before the measuring loop: both the default entry height and the
    // widths are taken from text on the list's canvas.
    PrepareWindowColors(list);
    list->Items()->Assign(*Items());
    list->Canvas()->Font()->Assign(list->Font());
    // Every entry gets the height measured here, so that the list's own layout and its size agree.
    const int shown = std::min(Items()->Count(), std::max(DropDownCount(), 0));
    int height = 4;
    for (int i = 0; i < Items()->Count(); ++i) {
        int entry = 0;
        MeasureListItem(i, entry);
        win::SendMessage(list->Handle(), win::LB_SETITEMHEIGHT, win::WPARAM(i), win::LPARAM(entry));
        if (i < shown) {
            height += entry;
        }
    }
    // Sets only the size; DropDown reads it back and chooses the position.
    win::SetWindowPos(list->Handle(), nullptr, 0, 0, EffectiveDropDownWidth(), height,
                      win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

int TuxBarCustomCombo::EffectiveDropDownWidth()
{
    // A positive DropDownWidth is taken as it is, without measuring any entry.
    if (DropDownWidth() > 0) {
        return DropDownWidth();
    }
    const bool scrolls = Items()->Count() > DropDownCount();
    const int scrollBar = scrolls ? win::GetSystemMetrics(win::SM_CXVSCROLL) : 0;
    TuxBarItemLink* link = GetActiveLink();
    TuxBarItemControl* control = uxBarItemControlOfLink(link);
    const win::RECT bounds = control ? uxBarPainting().Bounds(control) : win::RECT{};
    // Works on the width left for text and adds the frame and scroll bar back at the end. A
    // control 100 wide with a scroll bar of 17 leaves 79: entries that fit give 100 again, and one
    // needing 120 gives 120 + 4 + 17 = 141.
    int width = bounds.right - bounds.left - 4 - scrollBar;
    for (int i = 0; i < Items()->Count(); ++i) {
        uxBarEnsureMinWidth(width, ListItemWidth(i));
    }
    return width + 4 + scrollBar;
}

int TuxBarCustomCombo::ListItemWidth(int index) { return ListCanvas()->TextWidth(QueryListItemText(index)) + 2; }

void TuxBarCustomCombo::MeasureListItem(int index, int& height)
{
    // "Qq" has a tall letter and a descender, so the default height does not depend on the entry's
    // own text. The handler receives this default and may change it.
    height = ItemHeight() > 0 ? ItemHeight() : ListCanvas()->TextHeight("Qq");
    if (OnMeasureItem) {
        OnMeasureItem(this, index, height);
    }
}

std::string TuxBarCustomCombo::QueryListItemText(int index) { return Items()->Strings(index); }

void TuxBarCustomCombo::DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink*,
                                     const win::RECT& rect)
{
    uxBarPainting().DrawComboInterior(control, this, canvas, rect, itemIndex_);
}

gui::TCanvas* TuxBarCustomCombo::ListCanvas() { return listCanvas_ ? listCanvas_ : ListWindow()->Canvas(); }

void TuxBarCustomCombo::PaintListItem(TuxBarPainter* painter, int index, gui::TOwnerDrawState state,
                                      const win::RECT& rect)
{
    gui::TCanvas* canvas = ListCanvas();
    // A handler replaces the painter's drawing completely, but the focus frame below is added in
    // either case.
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
    } else if (painter) {
        controls::TclCanvas onList(canvas);
        uxBarPainting().DrawComboItemText(painter, this, &onList, rect, index);
    }
    // The state is a set of bits, with odFocused giving the position of its bit.
    if (state & (1u << gui::odFocused)) {
        canvas->DrawFocusRect(rect);
    }
}

void TuxBarCustomCombo::DropDown(win::POINT anchor)
{
    TCustomuxBarCombo::DropDown(anchor);
    // Null when nothing was shown or a handler supplied another window; the capture and the
    // selection concern only the combo's own list.
    gui::TCustomListBox* list = ShownList();
    if (!list) {
        return;
    }
    // A negative key state means the left button is still held from the press that opened the
    // list. Capturing the mouse lets the list follow the drag and the release even outside its
    // window.
    const bool pressed = win::GetKeyState(win::VK_LBUTTON) < 0;
    uxBarEditControls().SetWaitingForCapture(listBox_.get(), pressed);
    if (pressed) {
        win::SetCapture(list->Handle());
    }
    const std::string text = CurText();
    SynchronizeList(uxBarComboIncrementalSearch(*Items(), text), text);
}

void TuxBarCustomCombo::CloseUp()
{
    gui::TCustomListBox* list = listBox_ ? uxBarEditControls().ListBox(listBox_.get()) : nullptr;
    // Released only if the list itself holds the capture, so another window's capture is not
    // disturbed.
    if (list && list->HandleAllocated() && win::GetCapture() == list->Handle()) {
        win::ReleaseCapture();
    }
    TCustomuxBarCombo::CloseUp();
}

void TuxBarCustomCombo::SynchronizeList(int found, const std::string& text)
{
    gui::TCustomListBox* list = ShownList();
    if (!list) {
        return;
    }
    // Testing found first keeps -1 away from Strings. With entries Red and Green, "green" selects
    // entry 1, while "gr" clears the selection and scrolls Green to the top. With nothing found
    // the selection is cleared and the scroll position stays.
    const bool whole = found >= 0 && rtl::AnsiUpperCase(Items()->Strings(found)) == rtl::AnsiUpperCase(text);
    list->SetItemIndex(whole ? found : -1);
    if (!whole && found >= 0) {
        list->SetTopIndex(found);
    }
}

void TuxBarCustomCombo::DoCurChange()
{
    TCustomuxBarCombo::DoCurChange();
    TuxBarItemLink* link = FocusedLink();
    TuxBarItemControl* control = uxBarItemControlOfLink(link);
    // The focus may be on no control or on one of another kind; there is no combo text to follow
    // then.
    if (!control || !uxBarEditControls().IsComboControl(control)) {
        return;
    }
    const std::string text = uxBarEditControls().WindowText(control);
    const int current = uxBarEditControls().ListItemIndex(control);
    int found = current;
    // The control's current entry stands as long as its text equals the edited text, so a choice
    // among duplicates does not jump to the first of them. Otherwise the search runs and the
    // control is told its result, which may be -1.
    if (current < 0 || current >= Items()->Count() || Items()->Strings(current) != text) {
        found = uxBarComboIncrementalSearch(*Items(), text);
        uxBarEditControls().FollowText(control, found);
    }
    if (uxBarEditControls().IsDroppedDown(control)) {
        SynchronizeList(found, text);
    }
}

int uxBarComboIncrementalSearch(const rtl::TStrings& entries, const std::string& text)
{
    // With Blue, Black, Brown, the text "bla" returns 1 at once, as Black begins with all of it.
    // For "brx", Blue shares one letter and becomes best, Black shares no more, and Brown shares
    // two, so the result is 2.
    const std::string wanted = rtl::AnsiUpperCase(text);
    int best = -1;
    std::size_t bestLength = 0;
    for (int i = 0; i < entries.Count(); ++i) {
        const std::size_t length = CommonPrefixLength(rtl::AnsiUpperCase(entries.Strings(i)), wanted);
        // An empty text matches every entry with length 0; without the first test the search would
        // return entry 0 instead of -1.
        if (!wanted.empty() && length == wanted.size()) {
            return i;
        }
        // Strictly greater, so the earliest of equally good entries wins.
        if (length > bestLength) {
            best = i;
            bestLength = length;
        }
    }
    return best;
}

}  // namespace bars

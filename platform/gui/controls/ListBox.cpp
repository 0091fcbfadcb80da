/*
 * Runs a list box whose contents live in one of two places: in the LISTBOX window while a handle
 * exists, in the saved_ fields while none does. CreateWnd pours the saved texts, objects,
 * selection, caret and scroll position into a new window, and DestroyWnd reads them back before
 * the window goes. Setters for window styles can therefore store the value and call RecreateWnd.
 * Callers reach the texts through TListBoxStrings, which also keeps the saved selection in step as
 * entries come and go. Owner drawing arrives as CN_ messages and ends in DrawItem and MeasureItem.
 */
#include "platform/gui/controls/ListBox.h"

#include "platform/gdi/Edges.h"
#include "platform/gui/controls/detail/ListItems.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/List.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>

namespace gui {

// The list box's items; a text changed in place keeps its object and selection.
class TListBoxStrings final : public detail::TListItems {
public:
    explicit TListBoxStrings(TCustomListBox& list)
        : TListItems(list, detail::ListBoxItemMessages, list.saved_, list.sorted_), list_(list)
    {
    }
    void Clear() override
    {
        TListItems::Clear();
        list_.savedSelection_.clear();
        // With MultiSelect the caret goes back to 0, which ItemIndex reports as -1 while the list
        // has no entries.
        if (list_.multiSelect_) {
            list_.savedItemIndex_ = 0;
        }
    }
    int Add(const std::string& s) override
    {
        // Unsorted, Add inserts through Insert.
        const bool keptSelection = list_.sorted_ && !list_.HandleAllocated();
        const int index = TListItems::Add(s);
        // In a sorted list the base class picks the place and does not pass through Insert, so the
        // selection is shifted here. Doing this for unsorted lists too would shift it twice.
        if (keptSelection) {
            list_.SavedEntryInserted(index);
        }
        return index;
    }
    void Insert(int index, const std::string& s) override
    {
        const bool keptSelection = !list_.HandleAllocated();
        TListItems::Insert(index, s);
        // Runs once the entry is in saved_, because SavedEntryInserted judges by the new count.
        if (keptSelection) {
            list_.SavedEntryInserted(index);
        }
    }
    void Delete(int index) override
    {
        const bool keptSelection = !list_.HandleAllocated();
        TListItems::Delete(index);
        if (keptSelection) {
            list_.SavedEntryDeleted(index);
        }
    }

protected:
    // Replaces a text by deleting the entry and inserting it again, as a LISTBOX has no message
    // that changes a text. Insert does not sort, so the entry stays at index even in a sorted
    // list.
    void Put(int index, const std::string& s) override
    {
        Check(index);
        // Object, selection and item index are read before Delete, which loses them.
        void* object = GetObject(index);
        const bool selected = list_.Selected(index);
        const int itemIndex = list_.ItemIndex();
        Delete(index);
        Insert(index, s);
        PutObject(index, object);
        if (list_.multiSelect_) {
            list_.SetSelected(index, selected);
        } else if (itemIndex == index) {
            // Only a selection on this very entry was lost. One further down has moved and come
            // back: without a window, index 2 of 3 entries goes to 1 in Delete and to 2 again in
            // Insert.
            list_.SetItemIndex(index);
        }
    }

private:
    TCustomListBox& list_;
};

// items_ is declared before saved_, so it is built first and destroyed last. The constructor and
// destructor of the items must therefore leave the saved list alone.
TCustomListBox::TCustomListBox(classes::TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TListBoxStrings>(*this)), saved_(std::make_unique<rtl::TStringList>()),
      canvas_(std::make_unique<TControlCanvas>())
{
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    canvas_->SetControl(this);
}

TCustomListBox::~TCustomListBox() = default;

// Describes the class once, on the first call. The Default values repeat the field initialisers in
// the header and the tab stop set by the constructor, so change them together.
const classes::TClassInfo& TCustomListBox::StaticClass()
{
    static const classes::TClassInfo info("TCustomListBox", &TWinControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TCustomListBox>(c)
            .Property("AutoComplete", &TCustomListBox::AutoComplete, &TCustomListBox::SetAutoComplete).Default(1)
            .Property("AutoCompleteDelay", &TCustomListBox::AutoCompleteDelay, &TCustomListBox::SetAutoCompleteDelay)
            .Default(500)
            .Property("BorderStyle", BorderStyleType(), &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle)
            .Default(bsSingle)
            .Property("Columns", &TCustomListBox::Columns, &TCustomListBox::SetColumns).Default(0)
            .Property("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect).Default(1)
            .Property("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight).Default(0)
            .Property("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight).Default(16)
            .Property("Items", &TCustomListBox::Items, &TCustomListBox::SetItems)
            .Property("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect).Default(0)
            .Property("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(0)
            .Property("Style", ListBoxStyleType(), &TCustomListBox::Style, &TCustomListBox::SetStyle).Default(lbStandard)
            .Property("TabStop", &TCustomListBox::TabStop, &TCustomListBox::SetTabStop).Default(1)
            .Property("OnDrawItem", DrawItemEventType(), &TCustomListBox::OnDrawItem)
            .Property("OnMeasureItem", MeasureItemEventType(), &TCustomListBox::OnMeasureItem)
            .Method<&TCustomListBox::Clear>("Clear");
    });
    return info;
}

const classes::TClassInfo& TListBox::StaticClass()
{
    static const classes::TClassInfo info("TListBox", &TCustomListBox::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TListBox>{c}; });
    return info;
}

// LBS_HASSTRINGS keeps the texts in the window even when it is owner-drawn, which reading them
// back depends on. LBS_NOTIFY makes it report LBN_SELCHANGE and LBN_DBLCLK, which Dispatch turns
// into Click and DblClick.
void TCustomListBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, "LISTBOX");
    // The window shows each bar only while there is something to scroll: the horizontal one once the
    // horizontal extent (LB_SETHORIZONTALEXTENT) is wider than the list.
    params.style |= win::WS_VSCROLL | win::WS_HSCROLL | win::LBS_HASSTRINGS | win::LBS_NOTIFY;
    if (sorted_) {
        params.style |= win::LBS_SORT;
    }
    if (multiSelect_) {
        params.style |= extendedSelect_ ? win::LBS_EXTENDEDSEL : win::LBS_MULTIPLESEL;
    }
    if (style_ == lbOwnerDrawFixed) {
        params.style |= win::LBS_OWNERDRAWFIXED;
    } else if (style_ == lbOwnerDrawVariable) {
        params.style |= win::LBS_OWNERDRAWVARIABLE;
    }
    // The style bit is the reverse of the property: it stops the window from shrinking itself to
    // whole rows.
    if (!integralHeight_) {
        params.style |= win::LBS_NOINTEGRALHEIGHT;
    }
    // Only having columns at all is a style; their number becomes a column width in CreateWnd.
    if (columns_ > 0) {
        params.style |= win::LBS_MULTICOLUMN;
    }
    if (borderStyle_ == bsSingle) {
        if (Ctl3D()) {
            params.exStyle |= win::WS_EX_CLIENTEDGE;
        } else {
            params.style |= win::WS_BORDER;
        }
    }
}

void TCustomListBox::CreateWnd()
{
    TWinControl::CreateWnd();
    const win::HWND hwnd = Handle();
    // A standard list takes its row height from its font, so itemHeight_ is sent to owner-drawn
    // lists only.
    if (style_ != lbStandard) {
        win::SendMessage(hwnd, win::LB_SETITEMHEIGHT, 0, itemHeight_);
    }
    // The columns share the control's width: 121 pixels and 3 columns give 40 each. The lower
    // bound of 1 holds when there are more columns than pixels.
    if (columns_ > 0) {
        win::SendMessage(hwnd, win::LB_SETCOLUMNWIDTH, win::WPARAM(std::max(1, Width() / columns_)), 0);
    }
    for (int i = 0; i < saved_->Count(); ++i) {
        const std::string& text = saved_->Strings(i);
        // LB_ADDSTRING lets the window choose the sorted place, while LB_INSERTSTRING at -1
        // appends. Object and selection must then go to the returned index, which in a sorted list
        // can differ from i.
        const win::LRESULT index = win::SendMessage(hwnd, sorted_ ? win::LB_ADDSTRING : win::LB_INSERTSTRING, win::WPARAM(-1),
                                                    reinterpret_cast<win::LPARAM>(text.c_str()));
        if (index >= 0) {
            win::SendMessage(hwnd, win::LB_SETITEMDATA, win::WPARAM(index), reinterpret_cast<win::LPARAM>(saved_->Objects(i)));
            // savedSelection_ may be shorter than the list; entries past its end count as not
            // selected.
            if (multiSelect_ && std::size_t(i) < savedSelection_.size() && savedSelection_[std::size_t(i)]) {
                win::SendMessage(hwnd, win::LB_SETSEL, 1, index);
            }
        }
    }
    // From here on the window holds the items, and a leftover copy would only go stale.
    saved_->Clear();
    savedSelection_.clear();
    // The caret is set after the loop because LB_SETSEL moves it. In a single-selection list an
    // index of -1 leaves nothing selected.
    if (multiSelect_) {
        win::SendMessage(hwnd, win::LB_SETCARETINDEX, win::WPARAM(savedItemIndex_), 0);
    } else {
        win::SendMessage(hwnd, win::LB_SETCURSEL, win::WPARAM(savedItemIndex_), 0);
    }
    // Comes last, since setting the caret or the selection can scroll the list.
    win::SendMessage(hwnd, win::LB_SETTOPINDEX, win::WPARAM(savedTopIndex_), 0);
}

// Copies everything out while the handle still exists: items_, ItemIndex and TopIndex all read
// from the window as long as there is one.
void TCustomListBox::DestroyWnd()
{
    const win::HWND hwnd = Handle();
    saved_->Clear();
    savedSelection_.clear();
    const int count = int(win::SendMessage(hwnd, win::LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        saved_->AddObject(items_->Strings(i), items_->Objects(i));
        // Recorded for single-selection lists as well, though CreateWnd reads it only with
        // MultiSelect.
        savedSelection_.push_back(win::SendMessage(hwnd, win::LB_GETSEL, win::WPARAM(i), 0) > 0);
    }
    // Must precede LB_RESETCONTENT, after which the window has no selection or scroll position
    // left to report.
    savedItemIndex_ = ItemIndex();
    savedTopIndex_ = TopIndex();
    // The window's items go without WM_DELETEITEM reaching code that would free their objects.
    win::SendMessage(hwnd, win::LB_RESETCONTENT, 0, 0);
    TWinControl::DestroyWnd();
}

// Expects the entry to be in saved_ already, so Count() is the new count.
void TCustomListBox::SavedEntryInserted(int index)
{
    // A new entry starts unselected. Past the end of savedSelection_ nothing needs doing, as
    // missing flags already mean that.
    if (multiSelect_ && std::size_t(index) <= savedSelection_.size()) {
        savedSelection_.insert(savedSelection_.begin() + index, false);
    }
    if (multiSelect_) {
        // The caret stays on the only entry.
        savedItemIndex_ = std::max(savedItemIndex_, 0);
        // The caret stays with its entry: at 1 of 3 entries, an insertion at 0 moves it to 2.
        if (savedItemIndex_ >= index && saved_->Count() > 1) {
            ++savedItemIndex_;
        }
    } else if (savedItemIndex_ >= index && savedItemIndex_ < saved_->Count() - 1) {
        // An index set before its entry was added stays as it was set.
        ++savedItemIndex_;
    }
}

// Expects the entry to be gone from saved_ already, so Count() is the new count.
void TCustomListBox::SavedEntryDeleted(int index)
{
    if (multiSelect_ && std::size_t(index) < savedSelection_.size()) {
        savedSelection_.erase(savedSelection_.begin() + index);
    }
    if (multiSelect_) {
        savedItemIndex_ = std::max(savedItemIndex_, 0);
        if (savedItemIndex_ > index) {
            --savedItemIndex_;
        }
        // A caret on the deleted entry passes to the one that takes its place, or to the new last
        // one: with 4 entries and the caret at 3, deleting 3 leaves it at 2.
        savedItemIndex_ = std::min(savedItemIndex_, std::max(0, saved_->Count() - 1));
    } else if (savedItemIndex_ == index) {
        savedItemIndex_ = -1;
    } else if (savedItemIndex_ > index && savedItemIndex_ <= saved_->Count()) {
        // The new count equals the old last index, so only an index that named an entry moves.
        // With 3 entries and index 2, deleting 0 gives 1, while an index of 5 set ahead of its
        // entry stays.
        --savedItemIndex_;
    }
}

int TCustomListBox::ItemIndex() const
{
    if (!HandleAllocated()) {
        if (multiSelect_) {
            return saved_->Count() > 0 ? std::max(savedItemIndex_, 0) : -1;
        }
        return savedItemIndex_;
    }
    const win::HWND hwnd = const_cast<TCustomListBox*>(this)->Handle();
    if (multiSelect_) {
        // The count is asked first so that an empty list answers -1 whatever its caret index is.
        return win::SendMessage(hwnd, win::LB_GETCOUNT, 0, 0) > 0 ? int(win::SendMessage(hwnd, win::LB_GETCARETINDEX, 0, 0)) : -1;
    }
    return int(win::SendMessage(hwnd, win::LB_GETCURSEL, 0, 0));
}

// Without a window a single-selection list takes any value, so an index can be set before its
// entry is added. LB_SETCURSEL sends no LBN_SELCHANGE, so setting the index from code does not
// fire Click.
void TCustomListBox::SetItemIndex(int value)
{
    if (!HandleAllocated()) {
        // The window keeps its caret where no entry is named.
        if (!multiSelect_ || (value >= 0 && value < saved_->Count())) {
            savedItemIndex_ = value;
        }
        return;
    }
    if (multiSelect_) {
        win::SendMessage(Handle(), win::LB_SETCARETINDEX, win::WPARAM(value), 0);
    } else if (ItemIndex() != value) {
        win::SendMessage(Handle(), win::LB_SETCURSEL, win::WPARAM(value), 0);
    }
}

bool TCustomListBox::Selected(int index) const
{
    rtl::CheckListIndex(index, items_->Count());
    if (!HandleAllocated()) {
        // A flag missing at the end of savedSelection_ reads as not selected.
        return multiSelect_ ? std::size_t(index) < savedSelection_.size() && savedSelection_[std::size_t(index)]
                            : index == savedItemIndex_;
    }
    return win::SendMessage(const_cast<TCustomListBox*>(this)->Handle(), win::LB_GETSEL, win::WPARAM(index), 0) > 0;
}

void TCustomListBox::SetSelected(int index, bool value)
{
    rtl::CheckListIndex(index, items_->Count());
    if (!multiSelect_) {
        if (value) {
            SetItemIndex(index);
        } else if (ItemIndex() == index) {
            // Deselecting an entry that is not the selected one changes nothing.
            SetItemIndex(-1);
        }
        return;
    }
    if (!HandleAllocated()) {
        // Grows the flags just far enough, filling with false: index 2 on an empty vector gives
        // three flags. It never shortens them.
        savedSelection_.resize(std::max(savedSelection_.size(), std::size_t(index) + 1));
        savedSelection_[std::size_t(index)] = value;
        // The window moves its caret to an entry it selects.
        if (value) {
            savedItemIndex_ = index;
        }
        return;
    }
    win::SendMessage(Handle(), win::LB_SETSEL, value, index);
}

int TCustomListBox::SelCount() const
{
    if (!multiSelect_) {
        // The same answer LB_GETSELCOUNT gives for a single-selection list, so it does not depend
        // on a window.
        return -1;
    }
    if (!HandleAllocated()) {
        return int(std::count(savedSelection_.begin(), savedSelection_.end(), true));
    }
    return int(win::SendMessage(const_cast<TCustomListBox*>(this)->Handle(), win::LB_GETSELCOUNT, 0, 0));
}

// The kind of selection is a style read at creation, so a live window has to be replaced.
void TCustomListBox::SetMultiSelect(bool value)
{
    if (value != multiSelect_) {
        multiSelect_ = value;
        RecreateWnd();
    }
}

void TCustomListBox::SetExtendedSelect(bool value)
{
    if (value != extendedSelect_) {
        extendedSelect_ = value;
        RecreateWnd();
    }
}

void TCustomListBox::SetSorted(bool value)
{
    if (value != sorted_) {
        sorted_ = value;
        // Without a window the entries are sorted here, as TListItems::Add expects an ordered list
        // when it looks for a place. With one, CreateWnd refills through LB_ADDSTRING, which
        // sorts.
        if (!HandleAllocated() && sorted_) {
            std::vector<std::pair<std::string, void*>> items;
            for (int i = 0; i < saved_->Count(); ++i) {
                items.emplace_back(saved_->Strings(i), saved_->Objects(i));
            }
            // The comparison must match the one in TListItems::Add. Being stable, the sort keeps
            // equal texts in their order.
            std::stable_sort(items.begin(), items.end(),
                             [](const auto& a, const auto& b) { return rtl::AnsiCompareText(a.first, b.first) < 0; });
            saved_->Clear();
            for (const auto& [text, object] : items) {
                saved_->AddObject(text, object);
            }
        }
        RecreateWnd();
    }
}

void TCustomListBox::SetStyle(TListBoxStyle value)
{
    if (value != style_) {
        style_ = value;
        RecreateWnd();
    }
}

// A standard list answers with the window's real row height, which can differ from the stored
// itemHeight_.
int TCustomListBox::ItemHeight() const
{
    if (HandleAllocated() && style_ == lbStandard) {
        return int(win::SendMessage(const_cast<TCustomListBox*>(this)->Handle(), win::LB_GETITEMHEIGHT, 0, 0));
    }
    return itemHeight_;
}

void TCustomListBox::SetItemHeight(int value)
{
    // Zero and negative heights are ignored.
    if (value > 0 && value != itemHeight_) {
        itemHeight_ = value;
        RecreateWnd();
    }
}

void TCustomListBox::SetIntegralHeight(bool value)
{
    if (value != integralHeight_) {
        integralHeight_ = value;
        RecreateWnd();
    }
}

void TCustomListBox::SetColumns(int value)
{
    value = std::max(0, value);
    if (value != columns_) {
        // Only going to or from 0 columns changes the style. From 0 to 3 needs a new window; from
        // 3 to 2 just resizes the columns.
        const bool styleChanges = (value == 0) != (columns_ == 0);
        columns_ = value;
        if (styleChanges) {
            RecreateWnd();
        } else if (HandleAllocated()) {
            // columns_ cannot be 0 here: the old and new values differ, and neither or both would
            // have to be 0.
            win::SendMessage(Handle(), win::LB_SETCOLUMNWIDTH, win::WPARAM(std::max(1, Width() / columns_)), 0);
        }
    }
}

int TCustomListBox::TopIndex() const
{
    if (!HandleAllocated()) {
        return savedTopIndex_;
    }
    return int(win::SendMessage(const_cast<TCustomListBox*>(this)->Handle(), win::LB_GETTOPINDEX, 0, 0));
}

void TCustomListBox::SetTopIndex(int value)
{
    if (!HandleAllocated()) {
        // Held unchecked until CreateWnd hands it to the window.
        savedTopIndex_ = value;
        return;
    }
    win::SendMessage(Handle(), win::LB_SETTOPINDEX, win::WPARAM(value), 0);
}

void TCustomListBox::SetBorderStyle(TFormBorderStyle value)
{
    if (value != borderStyle_) {
        borderStyle_ = value;
        RecreateWnd();
    }
}

// Tests the item rectangles one by one from the first visible item, as those before it are
// scrolled out of view. Off the items it gives -1, or the item count when existing is false: 5 for
// a list of 5.
int TCustomListBox::ItemAtPos(win::POINT pos, bool existing) const
{
    const win::HWND hwnd = const_cast<TCustomListBox*>(this)->Handle();
    const int count = int(win::SendMessage(hwnd, win::LB_GETCOUNT, 0, 0));
    const int top = TopIndex();
    for (int i = top; i < count; ++i) {
        win::RECT rect{};
        win::SendMessage(hwnd, win::LB_GETITEMRECT, win::WPARAM(i), reinterpret_cast<win::LPARAM>(&rect));
        // Right and bottom edges are excluded, so a point on a shared border belongs to one item
        // only.
        if (pos.x >= rect.left && pos.x < rect.right && pos.y >= rect.top && pos.y < rect.bottom) {
            return i;
        }
    }
    return existing ? -1 : count;
}

win::RECT TCustomListBox::ItemRect(int index) const
{
    win::RECT rect{};
    const win::HWND hwnd = const_cast<TCustomListBox*>(this)->Handle();
    const int count = int(win::SendMessage(hwnd, win::LB_GETCOUNT, 0, 0));
    // Index 0 goes to the window even when the list is empty, which keeps the branch below from
    // asking for item -1. An index beyond the count leaves the rectangle all zero.
    if (index == 0 || index < count) {
        win::SendMessage(hwnd, win::LB_GETITEMRECT, win::WPARAM(index), reinterpret_cast<win::LPARAM>(&rect));
    } else if (index == count) {
        // Just below the last item: where the next one would go.
        win::SendMessage(hwnd, win::LB_GETITEMRECT, win::WPARAM(index - 1), reinterpret_cast<win::LPARAM>(&rect));
        // A last item from 32 to 48 gives 48 to 64.
        const win::LONG height = rect.bottom - rect.top;
        rect.top += height;
        rect.bottom += height;
    }
    return rect;
}

void TCustomListBox::Clear()
{
    items_->Clear();
}

// A handler replaces the default drawing entirely, background included. DrawListItem has already
// attached the canvas to the item's device context.
void TCustomListBox::DrawItem(int index, const win::RECT& rect, TOwnerDrawState state)
{
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    DrawItemText(*canvas_, *items_, index, rect);
}

// height comes in holding itemHeight_ and keeps it when there is no handler.
void TCustomListBox::MeasureItem(int index, int& height)
{
    if (OnMeasureItem) {
        OnMeasureItem(this, index, height);
    }
}

void TCustomListBox::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        // The high word of WParam carries the notification code. Codes not listed end here and do
        // not reach TWinControl::Dispatch.
        switch (win::HIWORD(win::DWORD(message.WParam))) {
        case win::LBN_SELCHANGE:
            Click();
            break;
        case win::LBN_DBLCLK:
            DblClick();
            break;
        default:
            break;
        }
        return;
    case CN_DRAWITEM:
        DrawListItem(*canvas_, *this, *reinterpret_cast<const win::DRAWITEMSTRUCT*>(message.LParam),
                     [this](int index, const win::RECT& rect, TOwnerDrawState state) { DrawItem(index, rect, state); });
        // A result of 1 reports the message as handled.
        message.Result = 1;
        return;
    case CN_MEASUREITEM:
        // MeasureItem is consulted for lbOwnerDrawVariable only; otherwise itemHeight_ is the
        // answer.
        MeasureListItem(*reinterpret_cast<win::MEASUREITEMSTRUCT*>(message.LParam), itemHeight_, style_ == lbOwnerDrawVariable,
                        [this](int index, int& height) { MeasureItem(index, height); });
        message.Result = 1;
        return;
    default:
        TWinControl::Dispatch(message);
    }
}

}  // namespace gui

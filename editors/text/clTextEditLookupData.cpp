/*
 * Keeps a text editor's choice among its lookup items in step with the editor's text and with a
 * list box created on demand. Two indexes carry the state: currentKey_ is the item the editor has
 * taken, itemIndex_ the one marked in the list, and -1 stands for none. Browsing may move just the
 * mark, while SetCurrentKey moves both and can raise OnCurrentKeyChanged. In the other direction,
 * HandleTextChange and ResyncCurrentKey look up the item that fits the editor's text.
 */
#include "editors/text/clInnerTextEdit.h"

#include "editors/base/clGuards.h"
#include "editors/text/clTextEdit.h"
#include "editors/values/clVariants.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/MessageQueue.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>
#include <string>

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// TclCustomTextEditLookupData

TclCustomTextEditLookupData::TclCustomTextEditLookupData(TclCustomTextEdit* owner)
    : TclInterfacedPersistent(owner), owner_(owner)
{
}

TclCustomTextEditLookupData::~TclCustomTextEditLookupData() = default;

const classes::TClassInfo& TclCustomTextEditLookupData::StaticClass()
{
    static const classes::TClassInfo info("TclCustomTextEditLookupData", &controls::TclInterfacedPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclCustomTextEditLookupData>(c).Implements<IclTextEditLookupData>();
    });
    return info;
}

// The index is passed on unchecked, so compare it with ItemCount first.
std::string TclCustomTextEditLookupData::ItemText(int index) { return owner_->ActiveProperties()->LookupItems()->Strings(index); }

int TclCustomTextEditLookupData::ItemCount() { return owner_->ActiveProperties()->LookupItems()->Count(); }

// Puts the mark back on the current key, which drops an item that was browsed to but not
// confirmed.
void TclCustomTextEditLookupData::TakeCurrentKeyIntoList()
{
    if (!owner_->Validating()) {
        itemIndex_ = currentKey_;
        SelectInList();
    }
}

gui::TWinControl* TclCustomTextEditLookupData::ListControl() { return list_.get(); }

bool TclCustomTextEditLookupData::ListShown() const { return list_ && list_->Showing(); }

void TclCustomTextEditLookupData::SelectInList()
{
    if (!list_ || list_->Items()->Count() == 0) {
        return;
    }
    if (itemIndex_ == -1) {
        // Through the first item, so the list scrolls back to the top.
        list_->SetItemIndex(0);
        list_->SetItemIndex(-1);
    } else if (list_->ItemIndex() != itemIndex_) {
        list_->SetItemIndex(itemIndex_);
    }
}

// The rows added here are blank, since the list has to match the items in number, not in text.
// With 5 rows and 8 items three blanks are added; with 8 rows and 5 items the last three go.
void TclCustomTextEditLookupData::RecountList()
{
    if (!list_) {
        return;
    }
    rtl::TStrings* items = list_->Items();
    const int count = ItemCount();
    if (items->Count() == count) {
        return;
    }
    items->BeginUpdate();
    const auto update = rtl::ScopeExit([items] { items->EndUpdate(); });
    while (items->Count() < count) {
        items->Add(std::string());
    }
    while (items->Count() > count) {
        items->Delete(items->Count() - 1);
    }
}

// Creates the list on the first call and refreshes it on later ones. Rows are counted before the
// mark is set, because an index can be selected only if its row exists.
void TclCustomTextEditLookupData::PrepareList(gui::TWinControl* owner)
{
    const TclEditListBoxClass listClass = ListBoxClass();
    if (!listClass) {
        return;
    }
    if (!list_) {
        list_ = listClass(owner_);
        list_->SetParent(owner);
        list_->OnSelectItem = classes::TNotifyEvent::Of<&TclCustomTextEditLookupData::TakeListItemIndex>(this);
    }
    list_->SetColor(owner_->ActiveStyle()->Color());
    list_->Font()->Assign(owner_->ActiveStyle()->DisplayFont());
    list_->Canvas()->SetFont(list_->Font());
    list_->ApplyListStyle();
    RecountList();
    SelectInList();
    list_->UpdateDrawnScrollBars();
    HandleTextChange();
}

void TclCustomTextEditLookupData::PlaceList(const win::RECT& rect)
{
    if (!list_) {
        return;
    }
    list_->SetBoundsRect(rect);
    if (list_->HandleAllocated()) {
        // Told again, so the horizontal bar follows the new width.
        const win::LRESULT extent = win::SendMessage(list_->Handle(), win::LB_GETHORIZONTALEXTENT, 0, 0);
        win::SendMessage(list_->Handle(), win::LB_SETHORIZONTALEXTENT, 0, 0);
        win::SendMessage(list_->Handle(), win::LB_SETHORIZONTALEXTENT, win::WPARAM(extent), 0);
    }
}

bool TclCustomTextEditLookupData::PointOverList(win::POINT screenPoint)
{
    if (!list_) {
        return false;
    }
    const win::POINT p = list_->ScreenToClient(screenPoint);
    // The right and bottom edges lie outside: in a list 100 wide, x runs from 0 to 99.
    return p.x >= 0 && p.y >= 0 && p.x < list_->Width() && p.y < list_->Height();
}

// A key is a plain index here; -1 or one past the end gives an empty string.
std::string TclCustomTextEditLookupData::ItemTextOfKey(const rtl::Variant& key)
{
    const int index = key.ToInteger();
    return index >= 0 && index < ItemCount() ? ItemText(index) : std::string();
}

// Selecting in the list moves just the mark; currentKey_ stays until the item is confirmed.
void TclCustomTextEditLookupData::TakeListItemIndex(classes::TObject*)
{
    if (list_) {
        itemIndex_ = list_->ItemIndex();
    }
}

void TclCustomTextEditLookupData::SetItemIndex(int value) { itemIndex_ = value; }

// Works out the target index first, then either takes it as the current key or just marks it in
// the list, depending on whether the list is shown.
void TclCustomTextEditLookupData::Move(int direction, bool circular)
{
    const int count = ItemCount();
    if (count == 0) {
        return;
    }
    const int page = owner_->ActiveProperties()->LookupPageSize();
    // With nothing marked, movement starts from the current key; both may be -1, and lmNext then
    // lands on item 0.
    const int i = itemIndex_ == -1 ? currentKey_ : itemIndex_;
    int next = i;
    switch (direction) {
    case lmFirst: next = 0; break;
    case lmLast: next = count - 1; break;
    case lmNext: next = i + 1 >= count ? (circular ? 0 : i) : i + 1; break;
    case lmPrevious: next = i - 1 < 0 ? (circular ? count - 1 : i) : i - 1; break;
    case lmPageUp:
        if (i == -1) {
            next = circular ? count - 1 : -1;
        } else {
            // A page step keeps one item of overlap: with a page of 8, item 10 goes up to 3 and
            // item 5 stops at 0. A circular move wraps to the end when it starts from item 0.
            next = i - page + 1;
            if (next < 0) {
                next = circular && i == 0 ? count - 1 : 0;
            }
        }
        break;
    case lmPageDown:
        if (i == -1) {
            next = std::min(page - 1, count - 1);
        } else {
            // With 20 items and a page of 8, item 10 goes to 17 and item 15 stops at 19; from 19 a
            // circular move wraps to 0.
            next = i + page - 1;
            if (next >= count) {
                next = circular && i == count - 1 ? 0 : count - 1;
            }
        }
        break;
    default: return;
    }
    if (!ListShown()) {
        SetCurrentKey(rtl::Variant(next));
        return;
    }
    if (owner_->ActiveProperties()->ImmediateUpdateText()) {
        // The editing request's handler may free the editor, and this data with it.
        controls::TclObjectLinkHolder editor(owner_);
        // If editing is refused and the editor still exists, the move falls through and just marks
        // the item.
        if (owner_->RequestEditing()) {
            SetCurrentKey(rtl::Variant(next));
            return;
        }
        if (!editor) {
            return;
        }
    }
    // Browsing the shown list: the editor takes the item when the list closes.
    itemIndex_ = next;
    SelectInList();
}

// An index outside -1 to count - 1 leaves the key as it is, but the text is still compared below.
// The event is raised last, after the key, the mark and the list agree.
void TclCustomTextEditLookupData::SetCurrentKey(const rtl::Variant& key)
{
    const int count = ItemCount();
    const int old = currentKey_;
    const int wanted = key.ToInteger();
    // The handler may free the editor, and this data with it: the guard holds the editor's field.
    TclFieldHold<bool> changing(owner_, owner_->lookupTextChange_, true);
    if (wanted >= -1 && wanted < count) {
        currentKey_ = wanted;
        itemIndex_ = wanted;
        SelectInList();
    }
    const bool changed = !clVariantsEqualStrict(rtl::Variant(old), rtl::Variant(currentKey_));
    // This comparison is case-sensitive, so an unchanged key is reported again when the editor
    // holds "abc" and the item reads "Abc".
    const bool textDiffers = currentKey_ >= 0 && currentKey_ < count && ItemText(currentKey_) != owner_->Text();
    if ((changed || textDiffers) && OnCurrentKeyChanged) {
        OnCurrentKeyChanged(this);
    }
}

void TclCustomTextEditLookupData::ConfirmListItem()
{
    // Permission to edit is asked only when the marked item differs from the current one.
    if (itemIndex_ == -1 || (itemIndex_ != currentKey_ && !owner_->RequestEditing())) {
        return;
    }
    const int old = currentKey_;
    SetCurrentKey(rtl::Variant(itemIndex_));
    // Confirming the item that is already current still reaches the handler, even if its text
    // matches the editor's.
    if (currentKey_ == old && OnCurrentKeyChanged) {
        OnCurrentKeyChanged(this);
    }
}

// Compares whole texts without regard to case and returns the first match, so later duplicates are
// not reached.
int TclCustomTextEditLookupData::IndexOf(const std::string& text)
{
    const std::string wanted = rtl::AnsiUpperCase(text);
    const int count = ItemCount();
    for (int i = 0; i < count; ++i) {
        if (rtl::AnsiUpperCase(ItemText(i)) == wanted) {
            return i;
        }
    }
    return -1;
}

// Finds an item for the typed text and makes it current. On a prefix match "ab" against "Abacus"
// returns "Ab" in text and "acus" in tail; with no items, nothing is changed.
bool TclCustomTextEditLookupData::Locate(std::string& text, std::string& tail, bool fromCurrent, bool exact)
{
    const int count = ItemCount();
    if (count == 0) {
        return false;
    }
    TclCustomTextEditProperties* active = owner_->ActiveProperties();
    if (exact && active->RecentMode()) {
        const int hit = IndexOf(text);
        if (hit != -1) {
            tail.clear();
            SetCurrentKey(rtl::Variant(hit));
            return true;
        }
        SetCurrentKey(rtl::Variant(-1));
        return false;
    }
    if (!text.empty()) {
        // Upper-cased once, so a search over many items stays linear in their length.
        const std::string wanted = rtl::AnsiUpperCase(text);
        // Starting after the marked item lets a repeated search step through items with the same
        // prefix; it does not wrap round.
        for (int i = fromCurrent ? itemIndex_ + 1 : 0; i < count; ++i) {
            const std::string item = ItemText(i);
            if (item.size() >= text.size() && rtl::AnsiUpperCase(item.substr(0, text.size())) == wanted) {
                // The tail is cut before text is overwritten, and both are filled before
                // SetCurrentKey, whose handler may free this object.
                tail = item.substr(text.size());
                text = item.substr(0, text.size());
                SetCurrentKey(rtl::Variant(i));
                return true;
            }
        }
    }
    const TclTextEditingStyle style = active->EditingStyle();
    // A failed search clears the key, except that an edit list keeps it for a non-empty inexact
    // search and a fixed list for an inexact one.
    if ((style == tesEditList && (exact || text.empty())) || (style == tesFixedList && exact) ||
        (style != tesEditList && style != tesFixedList)) {
        SetCurrentKey(rtl::Variant(-1));
    }
    return false;
}

// Follows the editor's text without raising OnCurrentKeyChanged, unlike HandleTextChange.
void TclCustomTextEditLookupData::ResyncCurrentKey()
{
    if (owner_->Validating()) {
        return;
    }
    const std::string text = owner_->Text();
    const int count = ItemCount();
    // A current item that still fits is kept, so among duplicates the choice does not jump to the
    // first.
    if (currentKey_ >= 0 && currentKey_ < count && rtl::AnsiUpperCase(ItemText(currentKey_)) == rtl::AnsiUpperCase(text)) {
        return;
    }
    currentKey_ = IndexOf(text);
    itemIndex_ = currentKey_;
    SelectInList();
}

void TclCustomTextEditLookupData::HandleTextChange()
{
    if (owner_->Validating()) {
        return;
    }
    const int count = ItemCount();
    const std::string text = owner_->Text();
    if (itemIndex_ >= 0 && itemIndex_ < count && rtl::AnsiUpperCase(ItemText(itemIndex_)) == rtl::AnsiUpperCase(text)) {
        return;
    }
    // Locate rewrites its arguments, so it gets copies and the results are dropped; what counts is
    // the key it sets.
    std::string prefix = text;
    std::string tail;
    Locate(prefix, tail, false, true);
}

}  // namespace editors

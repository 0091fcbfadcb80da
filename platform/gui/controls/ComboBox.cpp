/*
 * Runs a COMBOBOX window together with its inner edit and list windows. Items, selection and typed
 * text live in the window while it exists; DestroyWnd copies items and selection to saved_ and
 * savedItemIndex_, and CreateWnd puts them back, so a property that needs other window styles can
 * simply call RecreateWnd. CreateWnd also replaces the procedures of the two inner windows, whose
 * messages then pass through PartWndProc to ComboWndProc and on to the original procedure.
 * ReleaseParts undoes this before the window goes. Notifications reach Dispatch, which turns them
 * into the virtual event methods.
 */
#include "platform/gui/controls/ComboBox.h"

#include "platform/gdi/Edges.h"
#include "platform/gui/controls/detail/ListItems.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/detail/Dispatching.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/List.h"
#include "platform/win/ComboBoxInfo.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace gui {

const classes::TTypeInfo& ComboBoxStyleType()
{
    static const classes::TTypeInfo type = classes::EnumType(
            "TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"});
    return type;
}

// The combo box's items; a text changed in place keeps its object and selection, and the selection
// kept without a window follows deletions.
class TComboBoxStrings final : public detail::TListItems {
public:
    // Takes saved_ as the unique_ptr itself, not the list inside: items_ is declared before
    // saved_, so the list does not exist yet when this runs, and SetSorted later puts another list
    // in its place. Nothing here may read it during construction.
    explicit TComboBoxStrings(TCustomComboBox& combo)
        : TListItems(combo, detail::ComboBoxItemMessages, combo.saved_, combo.sorted_), combo_(combo)
    {
    }
    void Delete(int index) override
    {
        TListItems::Delete(index);
        // A window adjusts its own selection, so only the saved index needs care. With 3 saved,
        // deleting item 1 makes it 2, deleting item 3 makes it -1, and deleting item 5 leaves it
        // alone.
        if (Window()) {
            return;
        }
        if (combo_.savedItemIndex_ == index) {
            combo_.savedItemIndex_ = -1;
        } else if (combo_.savedItemIndex_ > index) {
            --combo_.savedItemIndex_;
        }
    }
    void Clear() override
    {
        TListItems::Clear();
        if (!Window()) {
            combo_.savedItemIndex_ = -1;
        }
    }

protected:
    void Put(int index, const std::string& s) override
    {
        Check(index);
        // The object and the selection have to be read before Delete, which drops both. If item 2
        // is selected, Delete(2) leaves no selection, and SetItemIndex(2) restores it once the new
        // text is in.
        void* object = GetObject(index);
        const bool selected = combo_.ItemIndex() == index;
        Delete(index);
        Insert(index, s);
        PutObject(index, object);
        if (selected) {
            combo_.SetItemIndex(index);
        }
    }

private:
    TCustomComboBox& combo_;
};

TCustomComboBox::TCustomComboBox(classes::TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TComboBoxStrings>(*this)), saved_(std::make_unique<rtl::TStringList>()),
      canvas_(std::make_unique<TControlCanvas>())
{
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    // The canvas needs its control before the first item is drawn.
    canvas_->SetControl(this);
}

// The window is destroyed here rather than left to the base destructor, because this class's
// overrides and members, such as items_ and saved_, are still there to be used.
TCustomComboBox::~TCustomComboBox()
{
    // The parts' windows call into this object until they are gone.
    DestroyHandle();
    // The instances are freed only after the windows are gone, since a window still pointing at
    // one would call freed code. A part that never existed left its pointer null.
    for (win::WNDPROC instance : {editInstance_, listInstance_}) {
        if (instance) {
            win::FreeObjectInstance(instance);
        }
    }
}

const classes::TClassInfo& TCustomComboBox::StaticClass()
{
    static const classes::TClassInfo info("TCustomComboBox", &TWinControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TCustomComboBox>(c)
            .Property("CharCase", EditCharCaseType(), &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase).Default(ecNormal)
            .Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount).Default(8)
            .Property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight).Default(16)
            .Property("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems)
            .Property("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex).Default(-1)
            .Property("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength).Default(0)
            .Property("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).Default(0)
            .Property("Style", ComboBoxStyleType(), &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(csDropDown)
            .Property("TabStop", &TCustomComboBox::TabStop, &TCustomComboBox::SetTabStop).Default(1)
            .Property("Text", &TCustomComboBox::Text, &TCustomComboBox::SetText)
            .Property("OnChange", classes::NotifyEventType(), &TCustomComboBox::OnChange)
            .Property("OnCloseUp", classes::NotifyEventType(), &TCustomComboBox::OnCloseUp)
            .Property("OnDrawItem", DrawItemEventType(), &TCustomComboBox::OnDrawItem)
            .Property("OnDropDown", classes::NotifyEventType(), &TCustomComboBox::OnDropDown)
            .Property("OnMeasureItem", MeasureItemEventType(), &TCustomComboBox::OnMeasureItem)
            .Property("OnSelect", classes::NotifyEventType(), &TCustomComboBox::OnSelect)
            .Method<&TCustomComboBox::Clear>("Clear")
            .Method<&TCustomComboBox::SelectAll>("SelectAll");
    });
    return info;
}

const classes::TClassInfo& TComboBox::StaticClass()
{
    static const classes::TClassInfo info("TComboBox", &TCustomComboBox::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TComboBox>{c}; });
    return info;
}

// --- the window ---

void TCustomComboBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, "COMBOBOX");
    // CBS_HASSTRINGS makes the window keep the text of owner-drawn items too; without it the
    // window would hold only a value per item, and texts could not be read back from it.
    params.style |= win::CBS_HASSTRINGS | win::CBS_AUTOHSCROLL;
    switch (style_) {
    case csDropDown: params.style |= win::CBS_DROPDOWN; break;
    case csSimple: params.style |= win::CBS_SIMPLE; break;
    case csDropDownList: params.style |= win::CBS_DROPDOWNLIST; break;
    // Both owner-drawn styles are drop-down lists, so they have no field to type in.
    case csOwnerDrawFixed: params.style |= win::CBS_DROPDOWNLIST | win::CBS_OWNERDRAWFIXED; break;
    case csOwnerDrawVariable: params.style |= win::CBS_DROPDOWNLIST | win::CBS_OWNERDRAWVARIABLE; break;
    }
    if (sorted_) {
        params.style |= win::CBS_SORT;
    }
    if (charCase_ == ecUpperCase) {
        params.style |= win::CBS_UPPERCASE;
    } else if (charCase_ == ecLowerCase) {
        params.style |= win::CBS_LOWERCASE;
    }
}

void TCustomComboBox::CreateWnd()
{
    // Read before the inherited call makes the new window, and used at the end only if no item is
    // selected.
    const std::string text = GetText();
    TWinControl::CreateWnd();
    const win::HWND hwnd = Handle();
    win::COMBOBOXINFO info;
    if (win::GetComboBoxInfo(hwnd, &info)) {
        editHandle_ = info.hwndItem;
        listHandle_ = info.hwndList;
    }
    if (editHandle_) {
        // The instance is made once and used again by each later window; only the handle and the
        // original procedure change.
        if (!editInstance_) {
            editInstance_ = win::MakeObjectInstance([this](win::TMessage& message) { PartWndProc(message, true); });
        }
        // SetWindowLongPtr returns the procedure it replaces. ComboWndProc needs it to pass
        // messages on, and ReleaseParts to put it back.
        defEditProc_ = reinterpret_cast<win::WNDPROC>(
                win::SetWindowLongPtr(editHandle_, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(editInstance_)));
    }
    if (listHandle_) {
        if (!listInstance_) {
            listInstance_ = win::MakeObjectInstance([this](win::TMessage& message) { PartWndProc(message, false); });
        }
        defListProc_ = reinterpret_cast<win::WNDPROC>(
                win::SetWindowLongPtr(listHandle_, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(listInstance_)));
    }
    // A new window knows nothing of these settings, so they are sent each time. A text limit of 0
    // stands for the system's largest.
    win::SendMessage(hwnd, win::CB_SETMINVISIBLE, win::WPARAM(dropDownCount_), 0);
    win::SendMessage(hwnd, win::CB_LIMITTEXT, win::WPARAM(maxLength_), 0);
    // Without owner drawing the window decides the height, and its answer replaces the field.
    // Owner-drawn styles keep the height that was set.
    if (!OwnerDrawn()) {
        itemHeight_ = int(win::SendMessage(hwnd, win::CB_GETITEMHEIGHT, 0, 0));
    }
    for (int i = 0; i < saved_->Count(); ++i) {
        const std::string& item = saved_->Strings(i);
        // With sorting the window picks the place itself; otherwise -1 appends and keeps the saved
        // order.
        const win::LRESULT index = win::SendMessage(hwnd, sorted_ ? win::CB_ADDSTRING : win::CB_INSERTSTRING, win::WPARAM(-1),
                                                    reinterpret_cast<win::LPARAM>(item.c_str()));
        // The object goes to the index the window returned, not to i: adding "b" and then "a" to a
        // sorted box returns 0 for "a", although i is 1. A negative result means the item was not
        // added, so there is nothing to attach the object to.
        if (index >= 0) {
            win::SendMessage(hwnd, win::CB_SETITEMDATA, win::WPARAM(index), reinterpret_cast<win::LPARAM>(saved_->Objects(i)));
        }
    }
    // From here on the window holds the items; the saved copy would only go stale.
    saved_->Clear();
    // Selecting an item also fills the field with its text, so the text read at the start is
    // needed only when nothing is selected.
    if (savedItemIndex_ >= 0) {
        win::SendMessage(hwnd, win::CB_SETCURSEL, win::WPARAM(savedItemIndex_), 0);
    } else if (editHandle_ && !text.empty()) {
        win::SendMessage(hwnd, win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
    }
}

void TCustomComboBox::DestroyWnd()
{
    const win::HWND hwnd = Handle();
    saved_->Clear();
    const int count = int(win::SendMessage(hwnd, win::CB_GETCOUNT, 0, 0));
    // The window still exists here, so items_ reads from it while saved_ is being filled. This has
    // to come before the reset below empties the window.
    for (int i = 0; i < count; ++i) {
        saved_->AddObject(items_->Strings(i), items_->Objects(i));
    }
    savedItemIndex_ = ItemIndex();
    // The window's items go without WM_DELETEITEM reaching code that would free their objects.
    win::SendMessage(hwnd, win::CB_RESETCONTENT, 0, 0);
    TWinControl::DestroyWnd();
}

void TCustomComboBox::DestroyWindowHandle()
{
    // Must come first: the inherited call destroys the inner windows along with the box, and their
    // last messages should go straight to their own procedures.
    ReleaseParts();
    TWinControl::DestroyWindowHandle();
}

void TCustomComboBox::ReleaseParts()
{
    // A part may already be gone, so its handle is tested before use. Clearing the fields
    // afterwards makes a second call do nothing.
    if (editHandle_ && win::IsWindow(editHandle_) && defEditProc_) {
        win::SetWindowLongPtr(editHandle_, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(defEditProc_));
    }
    if (listHandle_ && win::IsWindow(listHandle_) && defListProc_) {
        win::SetWindowLongPtr(listHandle_, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(defListProc_));
    }
    editHandle_ = listHandle_ = nullptr;
    defEditProc_ = defListProc_ = nullptr;
}

// --- properties ---

int TCustomComboBox::ItemIndex() const
{
    if (!HandleAllocated()) {
        return savedItemIndex_;
    }
    // With nothing selected the window answers CB_ERR, which is -1, the same value savedItemIndex_
    // uses for none.
    return int(win::SendMessage(const_cast<TCustomComboBox*>(this)->Handle(), win::CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int value)
{
    if (!HandleAllocated()) {
        // Stored without a range check; CreateWnd hands it to the window later.
        savedItemIndex_ = value;
        return;
    }
    // Selecting the same item again would rewrite the field's text, so an unchanged index is left
    // alone. A value of -1 clears the selection.
    if (ItemIndex() != value) {
        win::SendMessage(Handle(), win::CB_SETCURSEL, win::WPARAM(value), 0);
    }
}

void TCustomComboBox::SetStyle(TComboBoxStyle value)
{
    if (value != style_) {
        style_ = value;
        // The kind of combo box is fixed when its window is made, so a new style needs a new
        // window. The same holds for sorting and letter case.
        RecreateWnd();
    }
}

void TCustomComboBox::SetDropDownCount(int value)
{
    // At least one item has to show; 0 or a negative count becomes 1.
    value = std::max(1, value);
    dropDownCount_ = value;
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::CB_SETMINVISIBLE, win::WPARAM(value), 0);
    }
}

bool TCustomComboBox::DroppedDown() const
{
    return HandleAllocated() && win::SendMessage(const_cast<TCustomComboBox*>(this)->Handle(), win::CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool value)
{
    win::SendMessage(Handle(), win::CB_SHOWDROPDOWN, value ? win::TRUE : win::FALSE, 0);
}

int TCustomComboBox::ItemHeight() const
{
    // The window is asked only when it chooses the height itself; in all other cases the field
    // holds the answer.
    if (HandleAllocated() && !OwnerDrawn()) {
        return int(win::SendMessage(const_cast<TCustomComboBox*>(this)->Handle(), win::CB_GETITEMHEIGHT, 0, 0));
    }
    return itemHeight_;
}

void TCustomComboBox::SetItemHeight(int value)
{
    if (value > 0 && value != itemHeight_) {
        itemHeight_ = value;
        // An owner-drawn window asks for item heights as it is built, hence the new window.
        // Without owner drawing the value is just stored, and the next CreateWnd overwrites it
        // with the window's own height.
        if (OwnerDrawn()) {
            RecreateWnd();
        }
    }
}

void TCustomComboBox::SetMaxLength(int value)
{
    maxLength_ = std::max(0, value);
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::CB_LIMITTEXT, win::WPARAM(maxLength_), 0);
    }
}

void TCustomComboBox::SetSorted(bool value)
{
    if (value == sorted_) {
        return;
    }
    sorted_ = value;
    // Only the saved list is sorted here, as it is empty while a window exists. Indexes are sorted
    // instead of items so that the selection can be followed: for "b", "a", "c" with item 0
    // selected, order becomes 1, 0, 2 and the selection moves to 1. Items that compare equal keep
    // their order, and a saved index of -1 matches nothing and stays -1.
    if (!HandleAllocated() && sorted_) {
        // The selected item keeps its selection in its new place.
        std::vector<int> order(std::size_t(saved_->Count()));
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = int(i);
        }
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return rtl::AnsiCompareText(saved_->Strings(a), saved_->Strings(b)) < 0;
        });
        auto sorted = std::make_unique<rtl::TStringList>();
        int selected = -1;
        for (std::size_t i = 0; i < order.size(); ++i) {
            sorted->AddObject(saved_->Strings(order[i]), saved_->Objects(order[i]));
            if (order[i] == savedItemIndex_) {
                selected = int(i);
            }
        }
        saved_ = std::move(sorted);
        savedItemIndex_ = selected;
    }
    // Sorting is a window style, so an existing window has to be made again. Turning it off leaves
    // the items in the order they have now.
    RecreateWnd();
}

void TCustomComboBox::SetCharCase(TEditCharCase value)
{
    if (value != charCase_) {
        charCase_ = value;
        RecreateWnd();
    }
}

int TCustomComboBox::SelStart()
{
    win::DWORD start = 0;
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::CB_GETEDITSEL, reinterpret_cast<win::WPARAM>(&start), 0);
    }
    return int(start);
}

void TCustomComboBox::SetSelStart(int value)
{
    // Equal start and end make an empty selection, which just places the caret. Both travel as
    // 16-bit words in one parameter.
    win::SendMessage(Handle(), win::CB_SETEDITSEL, 0, win::MAKELPARAM(win::WORD(value), win::WORD(value)));
}

int TCustomComboBox::SelLength()
{
    win::DWORD start = 0;
    win::DWORD end = 0;
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::CB_GETEDITSEL, reinterpret_cast<win::WPARAM>(&start), reinterpret_cast<win::LPARAM>(&end));
    }
    // The window reports an end position, not a length: a selection from 3 to 7 has length 4.
    // Without a window both stay 0.
    return int(end) - int(start);
}

void TCustomComboBox::SetSelLength(int value)
{
    const int start = SelStart();
    // The window wants the end, so start 3 and length 4 are sent as 3 and 7. A negative length
    // counts as 0 and empties the selection.
    win::SendMessage(Handle(), win::CB_SETEDITSEL, 0, win::MAKELPARAM(win::WORD(start), win::WORD(start + std::max(0, value))));
}

std::string TCustomComboBox::SelText()
{
    const int start = SelStart();
    const std::string text = Text();
    // A start at or past the end gives an empty string; substr would throw for a start beyond the
    // text. For "combo" selected from 1 to 3 the result is "om".
    if (start >= int(text.size())) {
        return {};
    }
    return text.substr(std::size_t(start), std::size_t(std::max(0, SelLength())));
}

void TCustomComboBox::SetSelText(const std::string& value)
{
    if (HandleAllocated() && editHandle_) {
        // Sent to the edit window itself, as the combo box has no message for replacing a
        // selection. The 0 means the change can't be undone in the field.
        win::SendMessage(editHandle_, win::EM_REPLACESEL, 0, reinterpret_cast<win::LPARAM>(value.c_str()));
    }
}

void TCustomComboBox::SelectAll()
{
    if (HandleAllocated()) {
        // An end of 0xFFFF is -1 as a 16-bit word, which the combo box takes as the end of the
        // text.
        win::SendMessage(Handle(), win::CB_SETEDITSEL, 0, win::MAKELPARAM(0, 0xFFFF));
    }
}

void TCustomComboBox::Clear()
{
    SetText("");
    items_->Clear();
}

// --- events ---

void TCustomComboBox::Change()
{
    if (OnChange) {
        OnChange(this);
    }
}

void TCustomComboBox::Select()
{
    if (OnSelect) {
        OnSelect(this);
    }
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown) {
        OnDropDown(this);
    }
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp) {
        OnCloseUp(this);
    }
}

void TCustomComboBox::DrawItem(int index, const win::RECT& rect, TOwnerDrawState state)
{
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    DrawItemText(*canvas_, *items_, index, rect);
}

void TCustomComboBox::MeasureItem(int index, int& height)
{
    if (OnMeasureItem) {
        // Without a handler the height stays as the caller passed it in.
        OnMeasureItem(this, index, height);
    }
}

// --- messages ---

void TCustomComboBox::CommandMessage(win::WORD code)
{
    // A handler may free the combo box. The scope is asked before each further event, so that none
    // is fired on an object that is gone.
    detail::DispatchScope scope(this);
    switch (code) {
    case win::CBN_SELCHANGE:
        Click();
        if (scope.Alive()) {
            Change();
        }
        if (scope.Alive()) {
            Select();
        }
        break;
    case win::CBN_EDITCHANGE:
        // Typing changes the text without choosing an item, so neither Click nor Select is called.
        Change();
        break;
    case win::CBN_DROPDOWN:
        // A hint shows below the pointer, where the list opens.
        if (Application()) {
            Application()->CancelHint();
        }
        DropDown();
        break;
    case win::CBN_CLOSEUP:
        CloseUp();
        break;
    default:
        break;
    }
}

void TCustomComboBox::WndProc(win::TMessage& message)
{
    // The parts ask the box for their colours: they are the box's.
    if ((message.Msg == win::WM_CTLCOLOREDIT || message.Msg == win::WM_CTLCOLORLISTBOX) && message.LParam != 0 &&
        (reinterpret_cast<win::HWND>(message.LParam) == editHandle_ || reinterpret_cast<win::HWND>(message.LParam) == listHandle_)) {
        // The test for a non-zero LParam above keeps a null window from matching editHandle_ or
        // listHandle_ while they are null. Other windows' requests go to the inherited handler.
        auto* dc = reinterpret_cast<win::HDC>(message.WParam);
        win::SetTextColor(dc, ColorToRGB(Font()->Color()));
        win::SetBkColor(dc, ColorToRGB(Brush()->Color()));
        // The system paints the part's background with the returned brush; the two colours set
        // above cover only the text and the area right behind it.
        message.Result = reinterpret_cast<win::LRESULT>(Brush()->Handle());
        return;
    }
    TWinControl::WndProc(message);
}

void TCustomComboBox::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        CommandMessage(win::HIWORD(win::DWORD(message.WParam)));
        return;
    case CM_HINTSHOW:
        // Nor does one come while the list is open.
        message.Result = DroppedDown() ? 1 : 0;
        return;
    case CN_DRAWITEM:
        DrawListItem(*canvas_, *this, *reinterpret_cast<const win::DRAWITEMSTRUCT*>(message.LParam),
                     [this](int index, const win::RECT& rect, TOwnerDrawState state) { DrawItem(index, rect, state); });
        message.Result = 1;
        return;
    case CN_MEASUREITEM:
        // A height per item applies only to csOwnerDrawVariable, which is why the style is passed
        // along with the default height.
        MeasureListItem(*reinterpret_cast<win::MEASUREITEMSTRUCT*>(message.LParam), itemHeight_, style_ == csOwnerDrawVariable,
                        [this](int index, int& height) { MeasureItem(index, height); });
        message.Result = 1;
        return;
    default:
        TWinControl::Dispatch(message);
    }
}

void TCustomComboBox::PartWndProc(win::TMessage& message, bool edit)
{
    detail::DispatchScope scope(this);
    try {
        if (edit) {
            EditWndProc(message);
        } else {
            ListWndProc(message);
        }
    } catch (...) {
        // An exception must not travel through the system code that called this window procedure,
        // so the application reports it here. Without an application there is nobody to report it,
        // and it goes on to the caller.
        if (Application()) {
            Application()->HandleException(this);
        } else {
            throw;
        }
    }
}

void TCustomComboBox::EditWndProc(win::TMessage& message)
{
    // Handle and procedure are passed by value, so the call keeps them even if a handler gets the
    // window destroyed and ReleaseParts clears the fields.
    ComboWndProc(message, editHandle_, defEditProc_);
}

void TCustomComboBox::ListWndProc(win::TMessage& message)
{
    ComboWndProc(message, listHandle_, defListProc_);
}

void TCustomComboBox::ComboWndProc(win::TMessage& message, win::HWND hwnd, win::WNDPROC defaultProc)
{
    // The edit field's focus is the box's: the form's active control follows it.
    if (message.Msg == win::WM_SETFOCUS && hwnd == editHandle_) {
        // If the form refuses the change of focus, the message stops here and the edit field never
        // starts to act as focused.
        if (TCustomForm* form = GetParentForm(this); form && !form->SetFocusedControl(this)) {
            return;
        }
    }
    // Keys typed into the edit field are the box's: its key events and the form's key preview see them.
    if (hwnd == editHandle_) {
        bool handled = false;
        switch (message.Msg) {
        case win::WM_KEYDOWN:
        case win::WM_SYSKEYDOWN:
            handled = DoKeyDown(message);
            break;
        case win::WM_CHAR:
            handled = DoKeyPress(message);
            break;
        case win::WM_KEYUP:
        case win::WM_SYSKEYUP:
            handled = DoKeyUp(message);
            break;
        default:
            break;
        }
        // A key that was handled doesn't reach the edit window, so a handler can keep a character
        // out of the text. Unhandled keys go on below.
        if (handled) {
            message.Result = 0;
            return;
        }
    }
    // Without a window or an original procedure there is nowhere to pass the message, so it is
    // answered with 0.
    if (!defaultProc || !hwnd) {
        message.Result = 0;
        return;
    }
    message.Result = win::CallWindowProc(defaultProc, hwnd, message.Msg, message.WParam, message.LParam);
}

}  // namespace gui

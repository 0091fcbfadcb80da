/*
 * Runs the combo box editor: settings, painting, drop-down list, popup sizing and class
 * registration. Typed text goes to the lookup data, which may move the current item; a moved item
 * marks the editor modified and makes one click. A left release over a list row selects it and
 * closes the popup with acceptance. For layout, the editor asks its lookup data for a content size
 * built from the list's row heights, and the popup window adds borders and limits. Drawing and
 * measuring events pass through the editor, which calls its own handlers before a repository
 * item's.
 */
#include "editors/dropdown/clComboBox.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clEditorEntries.h"
#include "editors/base/clFilterControlUtils.h"
#include "editors/base/clGuards.h"
#include "editors/base/clPublishedTables.h"

#include "controls/base/clControls.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>
#include <climits>

namespace editors {

namespace {

// The bar sizes are read from Windows at each call rather than cached, so a changed system setting
// counts from the next size calculation.
int ComboVScrollWidth() { return win::GetSystemMetrics(win::SM_CXVSCROLL); }
int ComboHScrollHeight() { return win::GetSystemMetrics(win::SM_CYHSCROLL); }

}  // namespace

const classes::TTypeInfo& EditDropDownListStyleType()
{
    static const classes::TTypeInfo info =
        classes::EnumType("TclEditDropDownListStyle", {"lsEditFixedList", "lsEditList", "lsFixedList"});
    return info;
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomComboBoxProperties

const classes::TClassInfo& TclCustomComboBoxProperties::StaticClass()
{
    static const classes::TClassInfo info("TclCustomComboBoxProperties", &TclCustomDropDownEditProperties::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

const classes::TClassInfo& TclCustomComboBoxProperties::GetContainerClass() const { return TclComboBox::StaticClass(); }

// Translates the published list style into the editing style that the text editor works with. The
// default branch takes lsEditList, so free text is also the fallback for a value outside the
// enumeration.
TclTextEditingStyle TclCustomComboBoxProperties::EditingStyle() const
{
    switch (dropDownListStyle_) {
    case lsEditFixedList: return tesEditList;
    case lsFixedList: return tesFixedList;
    default: return tesEdit;
    }
}

TclTextEditLookupDataClass TclCustomComboBoxProperties::LookupDataClass() const { return &TclComboBoxLookupData::Create; }

TclContainerViewInfoClass TclCustomComboBoxProperties::GetViewInfoClass() const
{
    return &TclCustomComboBoxViewInfo::Create;
}

TclEditViewDataClass TclCustomComboBoxProperties::GetViewDataClass() const { return &TclCustomComboBoxViewData::Create; }

// The popup window is made through a captureless lambda, so the class is handed over as a plain
// factory and the caller owns the window through the unique_ptr.
TclEditPopupWindowClass TclCustomComboBoxProperties::PopupWindowClass() const
{
    return [](TclCustomDropDownEdit* edit) -> std::unique_ptr<TclCustomEditPopupWindow> {
        return std::make_unique<TclComboBoxPopupWindow>(edit);
    };
}

void TclCustomComboBoxProperties::SetDropDownListStyle(TclEditDropDownListStyle value)
{
    if (value != dropDownListStyle_) {
        dropDownListStyle_ = value;
        Changed();
    }
}

// Zero and negative counts are ignored and the old value stays, so PopupAreaSize can take the
// minimum of this and the item count without checking the sign.
void TclCustomComboBoxProperties::SetDropDownRows(int value)
{
    if (value > 0 && value != dropDownRows_) {
        dropDownRows_ = value;
        Changed();
    }
}

// Any value is accepted here: RowHeight treats zero or less as no fixed height and falls back to
// the list's own.
void TclCustomComboBoxProperties::SetItemHeight(int value)
{
    if (value != itemHeight_) {
        itemHeight_ = value;
        Changed();
    }
}

void TclCustomComboBoxProperties::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclCustomComboBoxProperties*>(source);
    // A source of another class can supply only what the base knows how to copy, so the combo box
    // settings keep their values.
    if (!other) {
        TclCustomDropDownEditProperties::Assign(source);
        return;
    }
    // The lock covers the base copy as well as the setters below, since each of them may call
    // Changed while the object is still half copied.
    TclUpdateLock update(this);
    TclCustomDropDownEditProperties::Assign(source);
    SetDropDownListStyle(other->dropDownListStyle_);
    SetDropDownRows(other->dropDownRows_);
    SetItemHeight(other->itemHeight_);
    // These members are written directly and do not call Changed themselves, unlike the three
    // setters above.
    revertable_ = other->revertable_;
    OnDrawItem = other->OnDrawItem;
    OnMeasureItem = other->OnMeasureItem;
}

const classes::TClassInfo& TclComboBoxProperties::StaticClass()
{
    static const classes::TTypeInfo drawItemType =
        classes::MethodType<void(TclCustomComboBox*, controls::TclCanvas*, int, const win::RECT&, gui::TOwnerDrawState)>(
            "TclEditDrawItemEvent");
    static const classes::TTypeInfo measureItemType =
        classes::MethodType<void(TclCustomComboBox*, int, controls::TclCanvas*, int&)>("TMeasureItemEvent");
    static const classes::TClassInfo info("TclComboBoxProperties", &TclCustomComboBoxProperties::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclComboBoxProperties;
        using E = TclEditorEntries;
        // This group holds what the combo box publishes itself; clPublishMerged joins it with the
        // shared text, mask and drop-down groups. A new combo box property belongs here, with a
        // default that matches the initial value of its field.
        const TclPublishedGroup<T> own = [](classes::ClassBuilder<T>& table) {
            table.Property("DropDownAutoWidth", &T::DropDownAutoWidth, &T::SetDropDownAutoWidth)
                .Default(1)
                .Property("DropDownListStyle", EditDropDownListStyleType(), &T::DropDownListStyle,
                          &T::SetDropDownListStyle)
                .Default(lsEditList)
                .Property("DropDownRows", &T::DropDownRows, &T::SetDropDownRows)
                .Default(8)
                .Property("DropDownSizeable", &T::DropDownSizeable, &T::SetDropDownSizeable)
                .Default(0)
                .Property("DropDownWidth", &T::DropDownWidth, &T::SetDropDownWidth)
                .Default(0)
                .Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost)
                .Default(0)
                .Property("ImmediateUpdateText", &T::ImmediateUpdateText, &T::SetImmediateUpdateText)
                .Default(0)
                .Property("ItemHeight", &T::ItemHeight, &T::SetItemHeight)
                .Default(0)
                .Property("Items", &T::LookupItems, &T::SetLookupItems)
                .Property("PostPopupValueOnTab", &T::PostPopupValueOnTab, &T::SetPostPopupValueOnTab)
                .Default(0)
                .Property("Revertable", &T::Revertable, &T::SetRevertable)
                .Default(0)
                .Property("Sorted", &T::LookupItemsSorted, &T::SetLookupItemsSorted)
                .Default(0)
                .Property("OnDrawItem", drawItemType, &T::OnDrawItem)
                .Property("OnMeasureItem", measureItemType, &T::OnMeasureItem)
                .Property("OnNewLookupDisplayText", NewLookupDisplayTextEventType(), &T::OnNewLookupDisplayText);
        };
        clPublishMerged<T>(c, {&E::TextEdit<T>, &E::Mask<T>, &E::DropDown<T>, own});
    });
    return info;
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomComboBoxViewInfo and TclCustomComboBoxViewData

TclCustomComboBoxViewInfo::TclCustomComboBoxViewInfo()
{
    // Binds owner drawing to this very object. The two view data methods below decide through
    // ownerDrawing and itemIndex whether a particular paint is meant for it.
    OnOwnerDraw = TclTextEditOwnerDrawEvent::Of<&TclCustomComboBoxViewInfo::DrawComboItem>(this);
}

void TclCustomComboBoxViewInfo::DrawComboItem(classes::TObject*, controls::TclCanvas& canvas, const win::RECT& rect)
{
    gui::TOwnerDrawState state = 1 << gui::odComboBoxEdit;
    if (focused) {
        state |= (1 << gui::odSelected) | (1 << gui::odFocused);
    }
    // Brush, font and text colour are set before the handler runs, so a handler that merely writes
    // the text already gets the right look, including highlight colours under a selection bar.
    canvas.Canvas()->Brush()->SetColor(drawSelectionBar ? gui::clHighlight : backgroundColor);
    if (font) {
        canvas.SetCanvasFont(font);
    }
    canvas.GetCanvasFont()->SetColor(drawSelectionBar ? gui::clHighlightText : textColor);
    // With a live editor the event goes through FireDrawItem, which also reaches a repository
    // item's handler. A view painted without an editor calls the handler of its properties
    // directly, and that handler receives a null sender.
    if (auto* combo = dynamic_cast<TclCustomComboBox*>(edit)) {
        combo->FireDrawItem(&canvas, itemIndex, rect, state);
    } else if (auto* comboProperties = dynamic_cast<TclCustomComboBoxProperties*>(properties);
               comboProperties && comboProperties->OnDrawItem) {
        comboProperties->OnDrawItem(nullptr, &canvas, itemIndex, rect, state);
    }
}

const classes::TClassInfo& TclCustomComboBoxViewData::StaticClass()
{
    static const classes::TClassInfo info("TclCustomComboBoxViewData", &TclCustomDropDownEditViewData::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

void TclCustomComboBoxViewData::Calculate(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p,
                                          int button, gui::TShiftState shift, TclCustomEditViewInfo& viewInfo,
                                          bool isMouseEvent)
{
    // The base fills the view info first; the item index and the owner drawing flag are then set
    // on top of that result.
    TclCustomDropDownEditViewData::Calculate(canvas, bounds, p, button, shift, viewInfo, isMouseEvent);
    auto* info = dynamic_cast<TclCustomComboBoxViewInfo*>(&viewInfo);
    if (!info) {
        return;
    }
    const auto* comboProperties = static_cast<const TclCustomComboBoxProperties*>(properties);
    auto* combo = dynamic_cast<TclCustomComboBox*>(edit);
    // Owner drawing of the edit area needs the fixed list style, a live combo box and a draw
    // handler. Failing any of them the index is -1, which turns owner drawing off below; so does a
    // combo box with no item selected, whose own index is -1.
    info->itemIndex = comboProperties->DropDownListStyle() == lsFixedList && combo && combo->DrawsItems()
                          ? combo->ItemIndex()
                          : -1;
    info->ownerDrawing = info->itemIndex != -1;
}

// The counterpart of Calculate for painting a bare value. No editor supplies an item index here,
// so it is found by looking the value's text up among the items. Text that is not in the list
// gives -1 and leaves the normal painting in place.
void TclCustomComboBoxViewData::PrepareValueForDrawing(controls::TclCanvas&, const rtl::Variant& value,
                                                       TclCustomEditViewInfo& viewInfo)
{
    auto* info = dynamic_cast<TclCustomComboBoxViewInfo*>(&viewInfo);
    if (!info) {
        return;
    }
    const auto* comboProperties = static_cast<const TclCustomComboBoxProperties*>(properties);
    info->itemIndex = comboProperties->DropDownListStyle() == lsFixedList && comboProperties->OnDrawItem
                          ? comboProperties->LookupItems()->IndexOf(rtl::VarToStr(value))
                          : -1;
    info->ownerDrawing = info->itemIndex != -1;
}

// ------------------------------------------------------------------------------------------------------------
// TclComboBoxListBox

TclComboBoxListBox::TclComboBoxListBox(classes::TComponent* owner, TclCustomComboBox* combo)
    : TclCustomEditListBox(owner), combo_(combo)
{
    SetStyle(gui::lbOwnerDrawVariable);
}

const classes::TClassInfo& TclComboBoxListBox::StaticClass()
{
    static const classes::TClassInfo info("TclComboBoxListBox", &TclCustomEditListBox::StaticClass());
    return info;
}


// An index of -1 asks for the plain row height without raising the measure event, as
// ApplyListStyle does. For a real row the fixed or default height is the starting value, and the
// handler may change it: with ItemHeight 18 and a handler that sets 30 for row 2, row 2 gives 30
// and the others 18.
int TclComboBoxListBox::RowHeight(int index)
{
    const int fixed = combo_->ActiveProperties()->ItemHeight();
    int height = fixed > 0 ? fixed : TclCustomEditListBox::ListItemHeight();
    if (index >= 0 && combo_->MeasuresItems()) {
        controls::TclCanvas canvas(Canvas());
        combo_->FireMeasureItem(index, &canvas, height);
    }
    return height;
}

void TclComboBoxListBox::ListItemText(int index, std::string& text)
{
    text = combo_->LookupData() ? combo_->LookupData()->ItemText(index) : std::string();
}

void TclComboBoxListBox::ApplyListStyle()
{
    // The popup's look takes over first, because the row height taken next may depend on the
    // list's appearance.
    if (TclEditPopupControlLookAndFeel* look = combo_->PopupLookAndFeel()) {
        LookAndFeel()->ChangeMaster(look);
    }
    SetItemHeight(RowHeight(-1));
    // Variable row heights are needed only when a measure handler exists; otherwise the one height
    // set above serves for all rows.
    SetStyle(combo_->MeasuresItems() ? gui::lbOwnerDrawVariable : gui::lbOwnerDrawFixed);
}

// Adds the rows one by one because a measure handler may give them different heights. The count
// must not exceed the number of items, since each index is passed on to the handler; PopupAreaSize
// limits it beforehand.
int TclComboBoxListBox::ItemsHeight(int count)
{
    int total = 0;
    for (int i = 0; i < count; ++i) {
        total += RowHeight(i);
    }
    return total;
}

bool TclComboBoxListBox::DrawItemCustom(int index, const win::RECT& rect, gui::TOwnerDrawState state)
{
    // False tells the caller that no handler has drawn the row.
    if (!combo_->DrawsItems()) {
        return false;
    }
    controls::TclCanvas canvas(Canvas());
    combo_->FireDrawItem(&canvas, index, rect, state);
    return true;
}

void TclComboBoxListBox::SetItemIndex(int value)
{
    // The flag must be set before the index changes. It makes MouseMove drop the next move, so
    // that a mouse message arriving just after a selection from code or keyboard does not reach
    // the base class and disturb that selection.
    combo_->SetIgnoreNextMouseMove(true);
    TclCustomEditListBox::SetItemIndex(value);
}

void TclComboBoxListBox::MouseMove(gui::TShiftState shift, int x, int y)
{
    // Swallows exactly one move and clears the flag, so tracking resumes with the following one.
    // The flag lives in the editor because PopupShowed sets it too.
    if (combo_->IgnoreNextMouseMove()) {
        combo_->SetIgnoreNextMouseMove(false);
        return;
    }
    TclCustomEditListBox::MouseMove(shift, x, y);
}

void TclComboBoxListBox::SetScrollWidth(int value)
{
    // The value is kept even without a window handle; CreateWnd sends it later. Because the extent
    // belongs to the window, it also has to be sent again whenever the window is recreated.
    scrollWidth_ = value;
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::LB_SETHORIZONTALEXTENT, win::WPARAM(value), 0);
    }
}

void TclComboBoxListBox::CreateWnd()
{
    TclCustomEditListBox::CreateWnd();
    win::SendMessage(Handle(), win::LB_SETHORIZONTALEXTENT, win::WPARAM(scrollWidth_), 0);
}

void TclComboBoxListBox::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    // The inherited handling and the selection below can run code that destroys the list, so the
    // holder is tested after each of them before a member is touched.
    controls::TclObjectLinkHolder self(this);
    TclCustomEditListBox::MouseUp(button, shift, x, y);
    if (!self || button != gui::mbLeft) {
        return;
    }
    // A release below the last row or outside the list yields a negative index, and the popup then
    // stays open with its selection unchanged.
    const int index = ItemAtPos(win::POINT{x, y}, true);
    if (index < 0) {
        return;
    }
    // Capture is given up before the popup closes, so that the closing code does not run while the
    // list still receives the mouse input. It is released only if this list holds it.
    if (HandleAllocated() && win::GetCapture() == Handle()) {
        win::ReleaseCapture();
    }
    SetItemIndex(index);
    if (self) {
        combo_->CloseDropDown(pcrAccept);
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclComboBoxLookupData

TclComboBoxLookupData::~TclComboBoxLookupData() = default;

const classes::TClassInfo& TclComboBoxLookupData::StaticClass()
{
    static const classes::TClassInfo info("TclComboBoxLookupData", &TclCustomTextEditLookupData::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// The cast relies on this lookup data being used with combo boxes alone: the list keeps the editor
// as a TclCustomComboBox and asks it for properties and events.
TclEditListBoxClass TclComboBoxLookupData::ListBoxClass()
{
    return [](TclCustomTextEdit* editor) -> std::unique_ptr<TclCustomEditListBox> {
        return std::make_unique<TclComboBoxListBox>(nullptr, static_cast<TclCustomComboBox*>(editor));
    };
}

// Gives the size the list wants, not one cut to the limits; a limit of zero or less means none.
// With 20 rows of 16, DropDownRows 8, a widest text of 100 and bars of 17, the height is 8 * 16 =
// 128 and the width 104 + 17 = 121. If maxWidth is 110, a horizontal bar is expected and the
// height becomes 145.
win::SIZE TclComboBoxLookupData::PopupAreaSize(int maxHeight, int maxWidth)
{
    auto* combo = static_cast<TclCustomComboBox*>(Owner());
    const int count = ItemCount();
    const int rows = std::min(combo->ActiveProperties()->DropDownRows(), count);
    TclComboBoxListBox* list = List();
    win::SIZE size{0, list ? list->ItemsHeight(rows) : 0};
    int widest = 0;
    // The width covers all items, not just the visible rows, so scrolling down does not bring up a
    // wider text than was allowed for.
    for (int i = 0; list && i < count; ++i) {
        widest = std::max(widest, list->ListItemWidth(i));
    }
    size.cx = widest + 4;
    // The scroll extent is set before the bar width is added, because it describes the text area
    // alone.
    if (list) {
        list->SetScrollWidth(size.cx);
    }
    if (combo->ActiveProperties()->DropDownRows() < count || (maxHeight > 0 && maxHeight < size.cy)) {
        size.cx += ComboVScrollWidth();
    }
    if (maxWidth > 0 && maxWidth < size.cx) {
        size.cy += ComboHScrollHeight();
    }
    return size;
}

// Snaps a size being dragged to whole rows, changing it in place. With rows of 20 and no
// horizontal bar, a requested height of 50 becomes 40 when the list is growing and 60 when it is
// shrinking. A height beyond the last row is cut to the sum of the rows.
bool TclComboBoxLookupData::MayResizePopupArea(win::SIZE& size, int maxHeight, int maxWidth)
{
    TclComboBoxListBox* list = List();
    // Without a list, or when the size is the one the list already has, the request passes
    // unchanged and no snapping takes place.
    if (!list || (size.cx == list->Width() && size.cy == list->Height())) {
        return true;
    }
    const int unlimitedHeight = maxHeight > 0 ? maxHeight : INT_MAX;
    const int unlimitedWidth = maxWidth > 0 ? maxWidth : INT_MAX;
    const int count = ItemCount();
    const int scrollWidth = list->ScrollWidth();
    // A vertical bar narrows the text area and can thereby make a horizontal one necessary, so the
    // answer depends on which case is being tried.
    const auto needsHBar = [&](bool vBar) {
        const int width = size.cx - (vBar ? ComboVScrollWidth() : 0);
        return width < scrollWidth || width > unlimitedWidth;
    };
    const bool shrinking = size.cy < list->Height();
    int h = 0;
    int t = 0;
    bool vBar = false;
    bool done = false;
    for (int i = 0; i < count && !done; ++i) {
        const int row = list->RowHeight(i);
        h += row;
        // After any row but the last, more rows remain hidden, so a vertical bar is counted; once
        // the last row fits, it is not.
        vBar = i < count - 1;
        t = h + (needsHBar(vBar) ? ComboHScrollHeight() : 0);
        if (t == size.cy && t <= unlimitedHeight) {
            done = true;
        } else if (t <= size.cy && t <= unlimitedHeight) {
            // Everything up to this row fits, so the next one is tried.
            continue;
        } else if (t > unlimitedHeight || !shrinking) {
            // The row does not fit and the list is growing or the upper limit is passed: the row
            // is taken back. Since it stays hidden, the vertical bar is certain, and the
            // horizontal bar has to be worked out again for that width.
            h -= row;
            vBar = true;
            t = h + (needsHBar(vBar) ? ComboHScrollHeight() : 0);
            done = true;
        } else {
            // While shrinking within the limit, the partly covered row is kept whole, which rounds
            // the height up.
            done = true;
        }
    }
    size.cy = t;
    const bool hBar = t > h;
    size.cx = std::max(int(size.cx), (vBar ? ComboVScrollWidth() : 0) + (hBar ? ComboVScrollWidth() : 0));
    return true;
}

// ------------------------------------------------------------------------------------------------------------
// TclComboBoxPopupWindow

const classes::TClassInfo& TclComboBoxPopupWindow::StaticClass()
{
    static const classes::TClassInfo info("TclComboBoxPopupWindow", &TclCustomEditPopupWindow::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

void TclComboBoxPopupWindow::FitToChildren()
{
    TclCustomEditPopupWindowViewInfo* info = EditViewInfo();
    info->gripCorner = kGripRight | kGripBottom;
    // The owner bounds must be set first, as the width calculation below reads them back.
    SetOwnerBounds(EditOwner()->PopupOwnerRect());
    const win::RECT e = info->GetClientExtent();
    win::SIZE min{};
    MinPopupSize(min);
    const win::SIZE content = EditOwner()->PopupContentSize();
    auto* combo = static_cast<TclCustomComboBox*>(OwnerControl());
    // A size the user dragged counts only while the popup is still sizeable.
    const bool userSized = combo && combo->PopupSizeChanged() && Sizeable();
    const int ownerWidth = OwnerBounds().right - OwnerBounds().left;
    int width = ownerWidth;
    // A user's width comes first, then a fixed one, then the content. A popup without automatic
    // size and with width 0 takes the owner's width; with automatic size, content of 150 and
    // borders of 1 on each side against an owner of 120 give 152.
    if (userSized || (!PopupAutoSize() && PopupWidth() > 0)) {
        width = PopupWidth();
    } else if (PopupAutoSize()) {
        width = std::max(int(content.cx + e.left + e.right), ownerWidth);
    }
    int height = content.cy + e.top + e.bottom;
    // A stored height is ignored when the popup sizes itself and cannot be dragged, so the content
    // height stands.
    if ((userSized || PopupHeight() != 0) && (Sizeable() || !PopupAutoSize())) {
        height = PopupHeight();
    }
    if (Sizeable()) {
        width = std::max(width, MinWidth());
        height = std::max(height, MinHeight());
    }
    // SetBounds would otherwise run the popup's size check on bounds that are already final. The
    // previous state is put back rather than cleared, so a caller that has locked the check keeps
    // its lock.
    const bool locked = LockSizeCheck();
    SetLockSizeCheck(true);
    SetBounds(Left(), Top(), std::max(width, int(min.cx)), std::max(height, int(min.cy)));
    SetLockSizeCheck(locked);
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomComboBoxInnerEdit

const classes::TClassInfo& TclCustomComboBoxInnerEdit::StaticClass()
{
    static const classes::TClassInfo info("TclCustomComboBoxInnerEdit", &TclCustomDropDownInnerEdit::StaticClass());
    return info;
}

gui::TWinControl* TclCustomComboBoxInnerEdit::Create(TclCustomEdit* edit)
{
    return new TclCustomComboBoxInnerEdit(static_cast<TclCustomTextEdit*>(edit));
}

void TclCustomComboBoxInnerEdit::Dispatch(win::TMessage& message)
{
    // The inner edit is a window of its own and receives its own button messages, so the pressed
    // state is cleared here as well as in the combo box. This happens before the inherited
    // dispatch, which would otherwise see a completed click.
    if (message.Msg == win::WM_LBUTTONUP) {
        SetControlState(ControlState() & ~gui::csClicked);
    }
    TclCustomDropDownInnerEdit::Dispatch(message);
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomComboBox

TclCustomComboBox::TclCustomComboBox(classes::TComponent* owner, bool editsInPlace,
                                     const TclCustomEditPropertiesClass& propertiesClass)
    : TclCustomDropDownEdit(owner, editsInPlace, PartsFor(propertiesClass, &TclCustomComboBoxInnerEdit::Create))
{
    // A click is what the list or the lookup items make, not a press and release on the editor.
    SetControlStyle(ControlStyle() & ~gui::csClickEvents);
}

void TclCustomComboBox::Dispatch(win::TMessage& message)
{
    if (message.Msg == win::WM_LBUTTONUP) {
        SetControlState(ControlState() & ~gui::csClicked);
    }
    TclCustomDropDownEdit::Dispatch(message);
}

// Decides whether typed text may move the current item. A lookup that is changing the text itself
// is excluded first, which stops the two from calling each other in turn. An open popup or a
// list-bound style then always follows; free text follows only under the conditions at the end.
bool TclCustomComboBox::FollowsTextChange()
{
    if (LookupTextChanging()) {
        return false;
    }
    if (HasOpenPopup()) {
        return true;
    }
    TclCustomComboBoxProperties* properties = ActiveProperties();
    const TclTextEditingStyle style = properties->EditingStyle();
    const bool searches = style != tesNoEdit && !(style == tesEdit && !properties->IncrementalSearch());
    // Without searching, a popup that is about to open already counts like an open one.
    if (!searches && OpenRequestQueued()) {
        return true;
    }
    if (style != tesEdit) {
        return true;
    }
    const int current = CurrentItemIndex();
    const std::string item = LookupData() ? LookupData()->ItemTextOfKey(rtl::Variant(current)) : std::string();
    // For free text the comparison ignores case: with "Red" current, typing "red" keeps the item,
    // while "Re" lets the lookup run. Without focus, the text leaves the item alone.
    return HasFocusState() && (current == -1 || rtl::AnsiUpperCase(item) != rtl::AnsiUpperCase(Text()));
}

void TclCustomComboBox::HandleInnerEditChange(classes::TObject* sender)
{
    TclCustomTextEditLookupData* lookup = LookupData();
    const int old = CurrentItemIndex();
    // Clicks and change events are held back while the text and the item are brought into line.
    // The inherited call may destroy the editor, so the lookup is reached only if it is still
    // alive, and the result tells the code below whether members may be used.
    const bool alive = WithClicksLocked([&] {
        TclChangeEventsLock events(this);
        TclCustomDropDownEdit::HandleInnerEditChange(sender);
        if (events.Alive() && lookup && FollowsTextChange()) {
            lookup->TextChanged();
        }
    });
    if (!alive) {
        return;
    }
    // Comparing the index before and after gives one click for the whole change, raised after the
    // locks are gone: a move from 2 to 5 clicks once, and a text that leaves the item at 2 does
    // not click.
    if (CurrentItemIndex() != old) {
        MarkModifiedAndClick();
    }
}

void TclCustomComboBox::PopupShowed(classes::TObject* sender)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomDropDownEdit::PopupShowed(sender);
    // When the list opens under a resting cursor, Windows may report a mouse move that nobody
    // made. Ignoring it keeps the current row selected instead of the one that happens to lie
    // under the cursor.
    if (self && LookupData() && LookupData()->ListControl() &&
        LookupData()->PointOverList(controls::clGetCursorScreenPos())) {
        ignoreNextMouseMove_ = true;
    }
}

bool TclCustomComboBox::DoFocusChanged()
{
    TclCustomComboBoxProperties* properties = ActiveProperties();
    // The selection is dropped only once focus has really left; an open popup still counts as part
    // of the editor.
    if (properties->AutoSelect() && properties->HideSelection() && !HasFocusState() && !HasOpenPopup()) {
        SetSelStart(0);
        SetSelLength(0);
    }
    return TclCustomDropDownEdit::DoFocusChanged();
}

const classes::TClassInfo& TclCustomComboBox::StaticClass()
{
    static const classes::TClassInfo info("TclCustomComboBox", &TclCustomDropDownEdit::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

bool TclCustomComboBox::HasPopupContent() { return !LookupData() || !LookupData()->HasNoItems(); }

win::SIZE TclCustomComboBox::PopupContentSize()
{
    TclComboBoxLookupData* lookup = ComboLookupData();
    TclCustomEditPopupWindow* popup = PopupWindow();
    if (!lookup || !popup) {
        return win::SIZE{0, 0};
    }
    const win::SIZE available = popup->AvailableSize(true);
    TclCustomComboBoxProperties* properties = ActiveProperties();
    int maxWidth = available.cx;
    // A popup that is neither sizeable nor fitted to its content has a known width, so the list
    // must plan its horizontal bar for that width less the borders. With DropDownWidth 0, an owner
    // 120 wide and borders of 1 on each side, the limit is 118.
    if (!properties->DropDownSizeable() && !properties->DropDownAutoWidth()) {
        const win::RECT e = popup->EditViewInfo()->GetClientExtent();
        const win::RECT owner = PopupOwnerRect();
        const int width = properties->DropDownWidth() >= 1 ? properties->DropDownWidth() : owner.right - owner.left;
        maxWidth = std::min(width - e.left - e.right, int(available.cx));
    }
    return lookup->PopupAreaSize(available.cy, maxWidth);
}

void TclCustomComboBox::ApplyPopupSettings()
{
    // The inherited call comes first, since the size panel is set on the popup window that it has
    // prepared.
    TclCustomDropDownEdit::ApplyPopupSettings();
    PopupWindow()->SetSysPanel(ActiveProperties()->DropDownSizeable());
}

void TclCustomComboBox::PreparePopupWindow()
{
    TclCustomDropDownEdit::PreparePopupWindow();
    if (gui::TWinControl* list = LookupData() ? LookupData()->ListControl() : nullptr) {
        list->Invalidate();
    }
}

bool TclCustomComboBox::MayResizePopupArea(win::SIZE& size, int maxHeight, int maxWidth)
{
    TclComboBoxLookupData* lookup = ComboLookupData();
    return !lookup || lookup->MayResizePopupArea(size, maxHeight, maxWidth);
}

void TclCustomComboBox::Activate(std::unique_ptr<TclCustomEditData>& editData)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomDropDownEdit::Activate(editData);
    // Once the edit value is in place, the lookup is matched to the text so that the current item
    // agrees with what is shown. The inherited activation may destroy the editor, hence the
    // holder.
    if (self && LookupData()) {
        LookupData()->TextChanged();
    }
}

// With Revertable set, a double click steps to the next item while the popup is closed. The key is
// compared before and after the move, so a list that cannot move on, such as one with a single
// item, posts nothing.
void TclCustomComboBox::DblClick()
{
    controls::TclObjectLinkHolder self(this);
    TclCustomDropDownEdit::DblClick();
    if (!self || HasOpenPopup() || !ActiveProperties()->Revertable() || !LookupData()) {
        return;
    }
    TclChangeEventsLock events(this);
    const rtl::Variant key = LookupData()->CurrentKey();
    LookupData()->Move(lmNext, true);
    // The alive test has to stand first, because the move can run code that destroys the editor
    // and the other tests use its members.
    if (!events.Alive() || LookupData()->CurrentKey().ToInteger() == key.ToInteger() || !CanPostValue()) {
        return;
    }
    if (ActiveProperties()->ImmediatePost() && ValidateValue(true)) {
        PostValue(false);
    }
}

// ActiveProperties is asked only when a repository item is attached; without one, the editor's own
// properties have already given the answer.
bool TclCustomComboBox::DrawsItems()
{
    return Properties()->OnDrawItem || (RepositoryItem() && ActiveProperties()->OnDrawItem);
}

bool TclCustomComboBox::MeasuresItems()
{
    return Properties()->OnMeasureItem || (RepositoryItem() && ActiveProperties()->OnMeasureItem);
}

void TclCustomComboBox::FireDrawItem(controls::TclCanvas* canvas, int index, const win::RECT& rect,
                                     gui::TOwnerDrawState state)
{
    // The first handler may destroy the editor, so the holder is tested before the repository
    // item's handler is looked up.
    controls::TclObjectLinkHolder self(this);
    if (Properties()->OnDrawItem) {
        Properties()->OnDrawItem(this, canvas, index, rect, state);
    }
    if (self && RepositoryItem() && ActiveProperties()->OnDrawItem) {
        ActiveProperties()->OnDrawItem(this, canvas, index, rect, state);
    }
}

// Both handlers share the same height, so the repository item's handler starts from what the
// editor's own left: 16 raised to 20 by the first reaches the second as 20.
void TclCustomComboBox::FireMeasureItem(int index, controls::TclCanvas* canvas, int& height)
{
    controls::TclObjectLinkHolder self(this);
    if (Properties()->OnMeasureItem) {
        Properties()->OnMeasureItem(this, index, canvas, height);
    }
    if (self && RepositoryItem() && ActiveProperties()->OnMeasureItem) {
        ActiveProperties()->OnMeasureItem(this, index, canvas, height);
    }
}

const classes::TClassInfo& TclComboBox::StaticClass()
{
    static const classes::TClassInfo info("TclComboBox", &TclCustomComboBox::StaticClass(), [](classes::TClassInfo& c) {
        using T = TclComboBox;
        const TclPublishedGroup<T> own = [](classes::ClassBuilder<T>& table) {
            // The item index is published but not stored, as it follows from the edit value and
            // the items and would only repeat them in a stream.
            table.Property("ItemIndex", &T::PublishedItemIndex, &T::SetItemIndex).Stored(false);
        };
        clPublishMerged<T>(c, {&TclEditorEntries::TextEditorControl<T>, own});
        c.createComponent = [](classes::TComponent* owner) { return new TclComboBox(owner); };
    });
    return info;
}

const classes::TClassInfo& TclFilterComboBoxHelper::StaticClass()
{
    static const classes::TClassInfo info("TclFilterComboBoxHelper", &TclFilterDropDownEditHelper::StaticClass(),
                                          [](classes::TClassInfo& c) {
        c.createObject = [] { return static_cast<classes::TObject*>(new TclFilterComboBoxHelper); };
    });
    return info;
}

void TclFilterComboBoxHelper::InitializeFilterProperties(TclCustomEditProperties* target,
                                                         TclCustomEditProperties* source, bool keepButtons)
{
    // The inherited part runs first, so the fixed values below win over whatever it has put into
    // the target. The source is not touched by this method's own steps.
    TclFilterDropDownEditHelper::InitializeFilterProperties(target, source, keepButtons);
    auto* to = dynamic_cast<TclCustomComboBoxProperties*>(target);
    if (!to) {
        return;
    }
    // A filter's combo box gets a plain look and free text entry whatever the source used: eight
    // rows, left alignment, no button glyph, and neither opening while typing nor stepping on a
    // double click.
    to->SetButtonGlyph(nullptr);
    to->SetDropDownRows(8);
    to->SetDropDownListStyle(lsEditList);
    to->SetImmediateDropDown(false);
    to->SetPopupAlignment(gui::taLeftJustify);
    to->SetRevertable(false);
}

namespace {

// The unit holds the addresses of the StaticClass functions, not their results, so this static
// object does not build any class information during program start.
TclEditorUnit comboBoxUnit{&TclComboBox::StaticClass, &TclComboBoxProperties::StaticClass,
                           clResComboBoxDescription, &TclFilterComboBoxHelper::StaticClass};

}  // namespace

namespace detail {

// Start and End belong together: the unit entered here is taken out again by FinalizeComboBox.
void InitializeComboBox() { comboBoxUnit.Start(); }

void FinalizeComboBox() { comboBoxUnit.End(); }

}  // namespace detail

}  // namespace editors

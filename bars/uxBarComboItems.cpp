// The window items' editing text and the combos' drop-down: its placement, its keys, the list of a combo
// with its own entries and the search that follows the typed text through them.

#include "bars/uxBarWindowItems.h"

#include "bars/uxBarComboControls.h"
#include "bars/uxBarControl.h"
#include "bars/uxBarDropDownListBox.h"
#include "bars/uxBarItemLinks.h"
#include "bars/uxBarPainter.h"
#include "bars/uxBarRoutines.h"
#include "bars/uxBarSubMenuControl.h"
#include "bars/uxBarToolbarControl.h"
#include "controls/clGraphics.h"

#include "platform/gdi/SystemInfo.h"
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

// Null for a null link, for a link without a control and for a control that has no window of its
// own.
TuxBarWinControl* WindowedControlOf(TuxBarItemLink* link)
{
    return link ? dynamic_cast<TuxBarWinControl*>(link->Control()) : nullptr;
}

// Compares bytes, case included, so callers bring both strings to one case first. "OPEN" and
// "OPAQUE" share 2.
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

// The text being edited.

TuxBarItemLink* TuxBarWindowItem::FocusedLink() const
{
    // The active link counts only when its control is windowed; the actual keyboard focus is not
    // asked for.
    TuxBarItemLink* link = GetActiveLink();
    return WindowedControlOf(link) ? link : nullptr;
}

std::string TuxBarWindowItem::CurText() const
{
    TuxBarWinControl* control = WindowedControlOf(FocusedLink());
    return control ? control->GetWindowText() : Text();
}

// Writes to one place only: the edit window while there is one, otherwise the item's stored text.
// CurText reads by the same rule.
void TuxBarWindowItem::SetCurText(const std::string& value)
{
    if (TuxBarWinControl* control = WindowedControlOf(FocusedLink())) {
        control->SetWindowText(value);
    } else {
        SetText(value);
    }
}

void TuxBarWindowItem::FocusFirstControl(bool onVisibleToolbarOnly)
{
    for (int i = 0; i < LinkCount(); ++i) {
        TuxBarItemLink* link = GetLink(i);
        TuxBarWinControl* control = WindowedControlOf(link);
        if (!control) {
            continue;
        }
        TCustomuxBarControl* bar = control->ParentBarControl();
        // With the flag set, links on hidden bars and on other kinds of bar control are passed
        // over, and the search goes on with the next link.
        if (onVisibleToolbarOnly && !(dynamic_cast<TuxBarControl*>(bar) && bar->Visible())) {
            continue;
        }
        // The control becomes its bar's selected one before the click is simulated, and the loop
        // ends there so that a single control is activated.
        bar->SetSelectedControl(control);
        control->ControlClick(false, 0);
        return;
    }
}

// The combo's drop-down.

bool TCustomuxBarCombo::CheckKeyForDropDownWindow(win::WORD key, gui::TShiftState shift)
{
    // Tab, Return and Escape stay with the edit by default; the handler sees this answer and may
    // overturn it.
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
    // Runs before the window is asked for, so a handler can still fill the entries or create the
    // window.
    if (OnDropDown) {
        OnDropDown(this);
    }
    const win::HWND window = GetDropDownWindow();
    if (!window) {
        return;
    }
    // Has to come before the bounds are read, because preparing may resize the window, as the
    // custom combo does.
    PrepareDropDownWindow();
    win::RECT bounds{};
    win::GetWindowRect(window, &bounds);
    const int w = bounds.right - bounds.left;
    const int h = bounds.bottom - bounds.top;
    TuxBarItemLink* link = GetActiveLink();
    const win::RECT item = link ? link->ItemRect() : win::RECT{};
    const int iw = item.right - item.left;
    const int ih = item.bottom - item.top;
    const win::RECT area = uxBarWorkAreaAt(anchor);
    TCustomuxBarControl* bar = link ? link->GetBarControl() : nullptr;
    const bool beside = bar && (dynamic_cast<TuxBarSubMenuControl*>(bar) || bar->IsVerticalLayout());
    int x = anchor.x;
    int y = anchor.y;
    if (beside) {
        // Flips to the item's other side only if the right overflows and the left has more room.
        // With x 900, w 200, iw 150 and an area from 0 to 1000, 100 is free on the right and 750
        // on the left, so x becomes 550 and the window ends at 750, where the item starts.
        if (x + w > area.right && area.right - x < x - iw - area.left) {
            x = x - w - iw;
        }
        y = std::min(y, area.bottom - h);
    } else {
        x = std::min(x, area.right - w);
        // The same rule vertically: with y 700, h 200, ih 20 and an area from 0 to 768, 68 is free
        // below and 680 above, so y becomes 480. If there is less room above, the window stays
        // below and may run past the bottom.
        if (y + h > area.bottom && area.bottom - y < y - ih - area.top) {
            y = y - ih - h;
        }
    }
    // Applied last so that the left and top edges win: a window larger than the work area is cut
    // off at the right or bottom.
    x = std::max(x, int(area.left));
    y = std::max(y, int(area.top));
    // Moved first and shown by the second call, so a hidden window does not appear at its old
    // place. Neither call activates it, which leaves the focus with the edit.
    win::SetWindowPos(window, nullptr, x, y, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    const win::UINT show = win::SWP_SHOWWINDOW | win::SWP_FRAMECHANGED | win::SWP_NOACTIVATE;
    win::SetWindowPos(window, nullptr, 0, 0, 0, 0, show | win::SWP_NOMOVE | win::SWP_NOSIZE);
}

void TCustomuxBarCombo::CloseUp()
{
    // Hidden, not destroyed, so the next drop-down can reuse it. The handler below runs even when
    // there is no window.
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
    if (!listBox_) {
        listBox_ = std::make_unique<TuxBarDropDownListBox>(nullptr, this);
    }
    return listBox_.get();
}

bool TuxBarCustomCombo::CheckKeyForDropDownWindow(win::WORD key, gui::TShiftState shift)
{
    // Only the plain keys that move through a list go to it; Home, End, characters and
    // combinations with Shift, Ctrl or Alt stay with the edit text.
    const bool listKey = key == win::VK_PRIOR || key == win::VK_NEXT || key == win::VK_UP || key == win::VK_DOWN;
    return listKey && shift == 0;
}

win::HWND TuxBarCustomCombo::GetDropDownWindow()
{
    // A window supplied by the handler takes precedence over the built-in list.
    if (win::HWND window = TCustomuxBarCombo::GetDropDownWindow()) {
        return window;
    }
    TuxBarItemLink* link = GetActiveLink();
    TCustomuxBarControl* bar = link ? link->GetBarControl() : nullptr;
    // Without a bar window to serve as parent no list window is created, but one that exists is
    // still returned, so that CloseUp can hide it.
    if (!bar || !bar->HandleAllocated()) {
        return listBox_ && listBox_->HandleAllocated() ? listBox_->Handle() : nullptr;
    }
    TuxBarDropDownListBox* list = ListBox();
    if (!list->HandleAllocated()) {
        // The parent must be set before Handle is read, since reading it creates the window.
        list->SetParentWindow(bar->Handle());
    }
    return list->Handle();
}

void TuxBarCustomCombo::PrepareDropDownWindow()
{
    TuxBarDropDownListBox* list = ListBox();
    TuxBarItemLink* link = GetActiveLink();
    TuxBarItemControl* control = link ? link->Control() : nullptr;
    if (control) {
        list->Font()->Assign(control->ParentBarControl()->GetEditFont());
        gui::TColor text = gui::clDefault;
        gui::TColor back = gui::clDefault;
        control->GetPainter()->GetEditColors(control, text, back);
        list->SetColor(back);
        list->Font()->SetColor(text);
    }
    list->Items()->Assign(*Items());
    // Measuring goes through the list's canvas unless another is set, so the canvas needs the new
    // font before the loop below.
    list->Canvas()->Font()->Assign(list->Font());
    // Every entry gets the height measured here, so that the list's own layout and its size agree.
    const int shown = std::min(Items()->Count(), std::max(DropDownCount(), 0));
    // All entries are measured but only the first DropDownCount add to the height: 10 entries of
    // 16 with a count of 8 give 4 + 128 = 132.
    int height = 4;
    for (int i = 0; i < Items()->Count(); ++i) {
        int entry = 0;
        MeasureListItem(i, entry);
        win::SendMessage(list->Handle(), win::LB_SETITEMHEIGHT, win::WPARAM(i), win::LPARAM(entry));
        if (i < shown) {
            height += entry;
        }
    }
    win::SetWindowPos(list->Handle(), nullptr, 0, 0, EffectiveDropDownWidth(), height,
                      win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

int TuxBarCustomCombo::EffectiveDropDownWidth()
{
    if (DropDownWidth() > 0) {
        return DropDownWidth();
    }
    const bool scrolls = Items()->Count() > DropDownCount();
    const int scrollBar = scrolls ? win::GetSystemMetrics(win::SM_CXVSCROLL) : 0;
    TuxBarItemLink* link = GetActiveLink();
    TuxBarItemControl* control = link ? link->Control() : nullptr;
    const win::RECT bounds = control ? control->ViewInfo().GetBounds() : win::RECT{};
    // Taken off here and added back at the end, so the list is never narrower than the control.
    // For a control of 120 and a scroll bar of 17 this starts at 99; a widest text of 140 gives
    // 142 and a result of 163, while a text of 50 leaves 120.
    int width = bounds.right - bounds.left - 4 - scrollBar;
    gui::TCanvas* canvas = ListCanvas();
    for (int i = 0; i < Items()->Count(); ++i) {
        width = std::max(width, canvas->TextWidth(QueryListItemText(i)) + 2);
    }
    return width + 4 + scrollBar;
}

void TuxBarCustomCombo::MeasureListItem(int index, int& height)
{
    // A fixed item height wins; otherwise the font decides, measured on a capital and a descender.
    // The handler starts from that value and has the last word.
    height = ItemHeight() > 0 ? ItemHeight() : ListCanvas()->TextHeight("Qq");
    if (OnMeasureItem) {
        OnMeasureItem(this, index, height);
    }
}

std::string TuxBarCustomCombo::QueryListItemText(int index) { return Items()->Strings(index); }

void TuxBarCustomCombo::DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink*,
                                     const win::RECT& rect)
{
    auto* combo = dynamic_cast<TuxBarComboControl*>(control);
    // During editing the control's own list position is drawn, as it may differ from the item's
    // index until the edit is finished.
    const int index = combo && combo->IsEditing() ? combo->ListItemIndex() : itemIndex_;
    control->GetPainter()->DrawComboItemText(this, canvas, false, rect, index);
}

gui::TCanvas* TuxBarCustomCombo::ListCanvas() { return listCanvas_ ? listCanvas_ : ListBox()->Canvas(); }

void TuxBarCustomCombo::PaintListItem(TuxBarPainter* painter, int index, gui::TOwnerDrawState state,
                                      const win::RECT& rect)
{
    gui::TCanvas* canvas = ListCanvas();
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
    } else if (painter) {
        controls::TclCanvas onList(canvas);
        painter->DrawComboItemText(this, &onList, false, rect, index);
    }
    // Drawn last and for both branches, so a handler that paints the entry itself need not draw
    // the focus rectangle.
    if (state & (1u << gui::odFocused)) {
        canvas->DrawFocusRect(rect);
    }
}

void TuxBarCustomCombo::DropDown(win::POINT anchor)
{
    TCustomuxBarCombo::DropDown(anchor);
    // The base call may have shown a handler's window or none at all; then there is no list to
    // capture the mouse for or to synchronise.
    if (!listBox_ || !listBox_->HandleAllocated() || !win::IsWindowVisible(listBox_->Handle())) {
        return;
    }
    // A negative state means the button is still held from the click that opened the list.
    // Capturing the mouse lets that same press carry on into the list.
    const bool pressed = win::GetKeyState(win::VK_LBUTTON) < 0;
    listBox_->SetWaitingForCapture(pressed);
    if (pressed) {
        win::SetCapture(listBox_->Handle());
    }
    const std::string text = CurText();
    SynchronizeList(uxBarComboIncrementalSearch(*Items(), text), text);
}

void TuxBarCustomCombo::CloseUp()
{
    // Released only if the list itself holds the capture, so that another window's capture is left
    // alone.
    if (listBox_ && listBox_->HandleAllocated() && win::GetCapture() == listBox_->Handle()) {
        win::ReleaseCapture();
    }
    TCustomuxBarCombo::CloseUp();
}

void TuxBarCustomCombo::SynchronizeList(int found, const std::string& text)
{
    if (!listBox_ || !listBox_->HandleAllocated() || !win::IsWindowVisible(listBox_->Handle())) {
        return;
    }
    // Only an entry equal to the whole text, ignoring case, is selected. For "Ar" and a found
    // "Arial" the selection is cleared and the list merely scrolls to put "Arial" on top.
    const bool whole = found >= 0 && rtl::AnsiUpperCase(Items()->Strings(found)) == rtl::AnsiUpperCase(text);
    listBox_->SetItemIndex(whole ? found : -1);
    if (!whole && found >= 0) {
        listBox_->SetTopIndex(found);
    }
}

void TuxBarCustomCombo::DoCurChange()
{
    TCustomuxBarCombo::DoCurChange();
    TuxBarItemLink* link = FocusedLink();
    auto* control = link ? dynamic_cast<TuxBarComboControl*>(link->Control()) : nullptr;
    if (!control) {
        return;
    }
    const std::string text = control->GetWindowText();
    const int current = control->ListItemIndex();
    int found = current;
    // The current position is kept while its entry still equals the text exactly. With two equal
    // entries the second stays current, where a search would jump back to the first. The range
    // checks come first because Strings needs a valid index.
    if (current < 0 || current >= Items()->Count() || Items()->Strings(current) != text) {
        found = uxBarComboIncrementalSearch(*Items(), text);
        control->FollowText(found);
    }
    if (control->DroppedDown()) {
        SynchronizeList(found, text);
    }
}

// Returns the first entry that starts with the text, or else the one sharing the longest
// beginning, ignoring case. Among "Arial", "Courier" and "Courier New", "cou" gives 1, "cox" also
// gives 1 through two shared letters, and "zz" gives -1.
int uxBarComboIncrementalSearch(const rtl::TStrings& entries, const std::string& text)
{
    const std::string wanted = rtl::AnsiUpperCase(text);
    int best = -1;
    std::size_t bestLength = 0;
    for (int i = 0; i < entries.Count(); ++i) {
        const std::size_t length = CommonPrefixLength(rtl::AnsiUpperCase(entries.Strings(i)), wanted);
        // Without the empty check, empty text would match the first entry with a length of 0; as
        // it is, empty text gives -1.
        if (!wanted.empty() && length == wanted.size()) {
            return i;
        }
        // Strictly greater, so the earliest of equally good entries wins and an entry that shares
        // nothing is not taken.
        if (length > bestLength) {
            best = i;
            bestLength = length;
        }
    }
    return best;
}

}  // namespace bars

/*
 * Implements a bar combo whose value is a date held as formatted text, picked in a drop-down
 * calendar or a modal dialog, or typed into the edit on a bar. A date set in the combo passes
 * through SetText, which parses, clamps and formats it. While updatingInternally_ is set, the
 * change counts as the combo's own and leaves dateOnStart_ alone; otherwise the date becomes a
 * custom one. The drop-down calendar is kept between uses, while the dialog's controls last as
 * long as ShowDialog runs.
 */
#include "bars/extended/uxBarDateTreeCombos.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarControl.h"
#include "bars/extended/uxBarDateNavigator.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/uxBarRoutines.h"

#include "editors/values/clDateUtils.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

#include <algorithm>

namespace bars {

namespace {

const classes::TTypeInfo& DateOnStartType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarDateOnStart", {"bdsToday", "bdsNullDate", "bdsCustom"});
    return type;
}

// The button tags of the dialog.
constexpr int kTodayTag = 1;
constexpr int kClearTag = 2;

}  // namespace

TuxBarDateCombo::TuxBarDateCombo(classes::TComponent* owner) : TCustomuxBarCombo(owner)
{
    Glyph()->LoadFromResourceName(nullptr, "UXBARDATECOMBO");
    {
        // Without the flag this first date would pass for a user's choice and turn dateOnStart_
        // into bdsCustom.
        updatingInternally_ = true;
        const rtl::ScopeExit done([this] { updatingInternally_ = false; });
        SetDate(rtl::Date());
    }
    // The smart pointer owns the calendar, hence the null owner. Combo and drop-down mode are set
    // before it gets a window, since its CreateParams and CreateWnd read them.
    datePopupForm_ = std::make_unique<TuxBarDateNavigator>(nullptr);
    datePopupForm_->SetCombo(this);
    datePopupForm_->SetInDropDown(true);
}

// The calendar points back to this combo, so it goes first, while the combo is still whole.
TuxBarDateCombo::~TuxBarDateCombo() { datePopupForm_.reset(); }

const classes::TClassInfo& TuxBarDateCombo::StaticClass()
{
    using T = TuxBarDateCombo;
    static const classes::TClassInfo info("TuxBarDateCombo", &TCustomuxBarCombo::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("DateOnStart", DateOnStartType(), &T::DateOnStart, &T::SetDateOnStart)
            .Default(bdsToday)
            .Property("MaxDate", &T::MaxDate, &T::WriteMaxDate)
            .Stored(&T::IsMaxDateStored)
            .Property("MinDate", &T::MinDate, &T::WriteMinDate)
            .Stored(&T::IsMinDateStored)
            .Property("ShowTodayButton", &T::ShowTodayButton, &T::SetShowTodayButton)
            .Default(1)
            .Property("ShowClearButton", &T::ShowClearButton, &T::SetShowClearButton)
            .Default(1)
            .Property("ShowDayText", &T::ShowDayText, &T::WriteShowDayText)
            .Default(1)
            .Property("Text", &T::Text, &T::SetText)
            .Stored(&T::IsTextStored);
    });
    return info;
}

// Text and limits.

bool TuxBarDateCombo::ContainsDayName(const std::string& text) const
{
    // An empty name is passed over: with it the search would be for a lone blank, which texts
    // without a day name can hold too.
    const auto& names = rtl::DefaultFormatSettings().ShortDayNames;
    return std::ranges::any_of(names, [&text](const std::string& name) {
        return !name.empty() && text.find(name + " ") != std::string::npos;
    });
}

// Reads back what DateToText writes: a day name is cut off together with the blank after it, so
// "Mon x" reaches uxBarStrToDate as "x".
double TuxBarDateCombo::TextToDate(const std::string& text) const
{
    std::string date = text;
    if (ContainsDayName(date)) {
        date.erase(0, date.find(' ') + 1);
    }
    return uxBarStrToDate(date);
}

std::string TuxBarDateCombo::DateToText(double date) const
{
    if (date == uxBarNullDate) {
        return {};
    }
    std::string text;
    editors::clDateTimeToDisplayText(false, false, text, date);
    return showDayText_ ? rtl::FormatDateTime("ddd ", date) + text : text;
}

// Both limits at 0 mean no limits; otherwise both bounds apply. With 45000 and 45010, day 45020
// becomes 45010 and day 44990 becomes 45000.
double TuxBarDateCombo::ClampDate(double date) const
{
    if (minDate_ == 0 && maxDate_ == 0) {
        return date;
    }
    return std::min(maxDate_, std::max(minDate_, date));
}

void TuxBarDateCombo::SetDate(double date) { SetText(DateToText(ClampDate(date))); }

// The text is not stored as given but parsed, clamped and formatted anew. SetDate ends here too,
// so a date makes the trip through text and back.
void TuxBarDateCombo::SetText(const std::string& value)
{
    const std::string text = DateToText(ClampDate(TextToDate(value)));
    // A change from outside makes the date custom. If it comes during loading, textLoaded_ notes
    // it, by which Loaded tells a stored text from a missing one.
    if (!updatingInternally_) {
        dateOnStart_ = bdsCustom;
        textLoaded_ = textLoaded_ || HasState(classes::csLoading);
    }
    TCustomuxBarCombo::SetText(text);
}

// The new minimum is cut to the maximum: with a maximum of 45000, 45010 is kept as 45000.
// WriteMaxDate mirrors this, so neither lets the two cross.
void TuxBarDateCombo::WriteMinDate(double value)
{
    value = std::min(maxDate_, value);
    if (value != minDate_) {
        minDate_ = value;
        CheckDateRange();
    }
}

void TuxBarDateCombo::WriteMaxDate(double value)
{
    value = std::max(minDate_, value);
    if (value != maxDate_) {
        maxDate_ = value;
        CheckDateRange();
    }
}

void TuxBarDateCombo::CheckDateRange()
{
    const double date = GetDate();
    if (ClampDate(date) != date) {
        // Limits keep the date within them; they do not make it a date of the user's.
        updatingInternally_ = true;
        const rtl::ScopeExit done([this] { updatingInternally_ = false; });
        SetDate(ClampDate(date));
    }
}

// Writes the date the start rule asks for while keeping the rule: without the flag, SetText would
// replace it by bdsCustom. A custom date is rewritten to bring it under the limits.
void TuxBarDateCombo::ApplyDateOnStart()
{
    updatingInternally_ = true;
    const rtl::ScopeExit done([this] { updatingInternally_ = false; });
    switch (dateOnStart_) {
    case bdsToday:
        SetDate(rtl::Date());
        break;
    case bdsNullDate:
        SetDate(uxBarNullDate);
        break;
    case bdsCustom:
        SetDate(GetDate());
        break;
    }
}

void TuxBarDateCombo::SetDateOnStart(TuxBarDateOnStart value)
{
    if (value != dateOnStart_) {
        dateOnStart_ = value;
        ApplyDateOnStart();
    }
}

void TuxBarDateCombo::RefreshText()
{
    updatingInternally_ = true;
    const rtl::ScopeExit done([this] { updatingInternally_ = false; });
    SetDate(GetDate());
}

void TuxBarDateCombo::WriteShowDayText(bool value)
{
    if (value == showDayText_) {
        return;
    }
    // The text is read with the names it was written with, then written again.
    const double date = GetDate();
    showDayText_ = value;
    updatingInternally_ = true;
    const rtl::ScopeExit done([this] { updatingInternally_ = false; });
    SetDate(date);
}

void TuxBarDateCombo::Loaded()
{
    // A custom date stored without a text was no date (an empty text is not written): read as today's, a
    // cleared date came back filled in.
    if (dateOnStart_ == bdsCustom && !textLoaded_) {
        updatingInternally_ = true;
        const rtl::ScopeExit done([this] { updatingInternally_ = false; });
        SetDate(uxBarNullDate);
    } else {
        ApplyDateOnStart();
    }
    textLoaded_ = false;
    TCustomuxBarCombo::Loaded();
}

// The drop-down.

bool TuxBarDateCombo::CheckKeyForDropDownWindow(win::WORD key, gui::TShiftState shift)
{
    // Enter is claimed for the calendar, whose KeyDown answers it by reporting the selected date.
    return key == win::VK_RETURN || TCustomuxBarCombo::CheckKeyForDropDownWindow(key, shift);
}

win::HWND TuxBarDateCombo::GetDropDownWindow()
{
    if (win::HWND window = TCustomuxBarCombo::GetDropDownWindow()) {
        return window;
    }
    // The calendar's window exists only while it hangs from a bar.
    return datePopupForm_->HandleAllocated() || datePopupForm_->Parent() ? datePopupForm_->Handle() : nullptr;
}

void TuxBarDateCombo::DropDown(win::POINT anchor)
{
    // An empty date opens the calendar on today; the combo's own text stays empty until a date is
    // picked.
    double date = GetDate();
    if (date == uxBarNullDate) {
        date = rtl::Date();
    }
    TuxBarDateNavigator* navigator = datePopupForm_.get();
    navigator->SetFirstDate(date);
    navigator->SetSelStart(date);
    navigator->OnDateSelected = classes::TNotifyEvent::Of<&TuxBarDateCombo::PopupDateSelected>(this);
    navigator->SetShowToday(showTodayButton_);
    navigator->SetShowClear(showClearButton_);
    // The parent is set before the base class drops down, because GetDropDownWindow offers no
    // calendar while that has neither a handle nor a parent.
    TuxBarItemControl* control = uxBarItemControlOfLink(GetActiveLink());
    if (TCustomuxBarControl* bar = control ? control->ParentBarControl() : nullptr) {
        navigator->SetParent(bar);
    }
    TCustomuxBarCombo::DropDown(anchor);
}

// Capture, arrow timer and month list are ended while the calendar still shows; then the base
// class closes the drop-down, and the parent is taken away last.
void TuxBarDateCombo::CloseUp()
{
    TuxBarDateNavigator* navigator = datePopupForm_.get();
    if (uxBarIsWindowShowing(navigator)) {
        if (win::GetCapture() == navigator->Handle()) {
            win::ReleaseCapture();
        }
        navigator->EndTransientStates();
    }
    TCustomuxBarCombo::CloseUp();
    navigator->SetParent(nullptr);
}

// The date is read first, so it does not depend on the calendar once the bars have closed. Closing
// them may destroy this combo too; the holder notices, and no member is touched after that.
void TuxBarDateCombo::PopupDateSelected(classes::TObject*)
{
    const double date = datePopupForm_->GetSelStart();
    if (TuxBarItemLink* link = GetActiveLink()) {
        link->OriginLink()->MarkRecentlyUsed(true);
        const controls::TclObjectLinkHolder alive(this);
        uxBarCloseActiveBarControls();
        if (!alive) {
            return;
        }
    }
    SetDate(date);
}

// The dialog.

void TuxBarDateCombo::DoClick()
{
    TCustomuxBarCombo::DoClick();
    if (OnClick || ReadOnly()) {
        return;
    }
    ShowDialog();
}

void TuxBarDateCombo::ShowDialog()
{
    std::unique_ptr<gui::TForm> form = detail::NewItemDialog(*this, "Select the date");
    dialogForm_ = form.get();
    // Declared after the form, so it runs before the form is destroyed with the controls it owns:
    // a change handler called during that teardown finds null pointers and returns.
    const rtl::ScopeExit forget([this] {
        dialogForm_ = nullptr;
        dateEditBox_ = nullptr;
        dateNavigator_ = nullptr;
    });
    form->SetBorderStyle(gui::bsDialog);

    dateEditBox_ = new gui::TEdit(form.get());
    dateEditBox_->SetParent(form.get());
    dateEditBox_->OnChange = classes::TNotifyEvent::Of<&TuxBarDateCombo::DialogEditChange>(this);
    dateEditBox_->HandleNeeded();

    dateNavigator_ = new TuxBarDateNavigator(form.get());
    dateNavigator_->SetBorderKind(0);
    dateNavigator_->SetCombo(this);
    dateNavigator_->SetParent(form.get());
    dateNavigator_->SetVisible(true);
    dateNavigator_->OnDateSelected = classes::TNotifyEvent::Of<&TuxBarDateCombo::DialogDateSelected>(this);
    // The layout below needs the window: creating it makes the calendar measure its font, from
    // which TodayWidth, ButtonHeight and its own size come.
    dateNavigator_->HandleNeeded();

    auto addButton = [&form](const std::string& caption) {
        auto* button = new gui::TButton(form.get());
        button->SetParent(form.get());
        button->SetCaption(caption);
        return button;
    };
    auto [ok, cancel] = detail::AddOkCancelButtons(*form);
    gui::TButton* today = nullptr;
    gui::TButton* clear = nullptr;
    if (showTodayButton_) {
        today = addButton(uxBarTodayText());
        today->SetTag(kTodayTag);
        today->OnClick = classes::TNotifyEvent::Of<&TuxBarDateCombo::DialogButtonClick>(this);
    }
    if (showClearButton_) {
        clear = addButton(uxBarClearText());
        clear->SetTag(kClearTag);
        clear->OnClick = classes::TNotifyEvent::Of<&TuxBarDateCombo::DialogButtonClick>(this);
    }

    TuxBarDateNavigator* navigator = dateNavigator_;
    // Sizes follow the calendar's font. A ButtonHeight of 20 gives dialog buttons 23 high (20 * 7
    // / 6, rounded) and a gap g of 5. The client width holds three gaps: before the calendar,
    // between it and the buttons, and after them.
    const int w = win::MulDiv(navigator->TodayWidth(), 3, 2);
    const int h = win::MulDiv(navigator->ButtonHeight(), 7, 6);
    const int g = navigator->ButtonHeight() / 4;
    form->SetClientWidth(navigator->Width() + w + 3 * g);
    form->SetClientHeight(3 * g + dateEditBox_->Height() + navigator->Height());
    const int clientHeight = form->ClientHeight();
    dateEditBox_->SetBounds(g, g, navigator->Width(), dateEditBox_->Height());
    navigator->SetBounds(g, dateEditBox_->Top() + dateEditBox_->Height() + g, navigator->Width(), navigator->Height());
    const int buttonsLeft = dateEditBox_->Left() + dateEditBox_->Width() + g;
    ok->SetBounds(buttonsLeft, g, w, h);
    cancel->SetBounds(buttonsLeft, ok->Top() + h + g, w, h);
    // Today and Clear are placed from the bottom edge: with a client height of 200, g 5 and h 23
    // they stand at 144 and 172, one gap apart.
    if (today) {
        today->SetBounds(buttonsLeft, clientHeight - 2 * g - 2 * h, w, h);
    }
    if (clear) {
        clear->SetBounds(buttonsLeft, clientHeight - g - h, w, h);
    }

    // The calendar follows the edit's text: it opens on the month of the combo's date.
    dateEditBox_->SetText(DateToText(GetDate()));
    if (form->ShowModal() == gui::mrOk) {
        SetDate(TextToDate(dateEditBox_->Text()));
    }
}

// A non-empty text that reads as the null date leaves the calendar alone, while an empty one
// clears the selection. The upper test adds 1 so that a time of day does not turn the page: in a
// month ending on 45000, 45000.75 stays and 45001 moves on.
void TuxBarDateCombo::DialogEditChange(classes::TObject*)
{
    if (!dateEditBox_ || !dateNavigator_) {
        return;
    }
    const std::string text = dateEditBox_->Text();
    const double date = TextToDate(text);
    if (date == uxBarNullDate && !text.empty()) {
        return;
    }
    dateNavigator_->SetSelStart(date);
    // A date typed for another month shows that month.
    if (date != uxBarNullDate
        && (date < dateNavigator_->FirstShownDate() || date >= dateNavigator_->GetLastMonthDate() + 1)) {
        dateNavigator_->SetFirstDate(date);
        dateNavigator_->Invalidate();
    }
}

// Writing the edit may run DialogEditChange, which selects the same date again. It ends there, as
// SetSelStart does not raise OnDateSelected.
void TuxBarDateCombo::DialogDateSelected(classes::TObject*)
{
    if (dateEditBox_ && dateNavigator_) {
        dateEditBox_->SetText(DateToText(dateNavigator_->GetSelStart()));
    }
}

void TuxBarDateCombo::DialogButtonClick(classes::TObject* sender)
{
    const auto* button = dynamic_cast<gui::TButton*>(sender);
    if (!button || !dateNavigator_) {
        return;
    }
    // Selecting from code raises no event, hence the direct call below. The null date gives the
    // edit an empty text.
    dateNavigator_->SetSelStart(button->Tag() == kTodayTag ? rtl::Date() : uxBarNullDate);
    DialogDateSelected(sender);
}

// The control.

const classes::TClassInfo& TuxBarDateComboControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarDateComboControl", &TCustomuxBarComboControl::StaticClass());
    return info;
}

TuxBarDateCombo* TuxBarDateComboControl::DateCombo() const { return dynamic_cast<TuxBarDateCombo*>(GetItem()); }

// While an edit window exists, its text counts, even if the combo still holds another date.
double TuxBarDateComboControl::GetControlDate() const
{
    TuxBarDateCombo* combo = DateCombo();
    if (!combo) {
        return uxBarNullDate;
    }
    return InnerEditWindow() ? combo->TextToDate(win::GetWindowText(InnerEditWindow())) : combo->GetDate();
}

// With an edit window its text alone changes and the combo keeps its date; without one the combo
// is set directly.
void TuxBarDateComboControl::SetControlDate(double date)
{
    TuxBarDateCombo* combo = DateCombo();
    if (!combo) {
        return;
    }
    const std::string text = combo->DateToText(combo->ClampDate(date));
    if (InnerEditWindow()) {
        win::SetWindowText(InnerEditWindow(), text.c_str());
    } else {
        combo->SetDate(date);
    }
}

// Plus and minus step the date by a day, from 45000 to 45001 or 44999. The character becomes 0
// before the base class sees it, so neither sign enters the text, even when there is no date to
// step.
void TuxBarDateComboControl::WndProc(win::TMessage& message)
{
    if (message.Msg == win::WM_CHAR && (message.WParam == '+' || message.WParam == '-')) {
        const double date = GetControlDate();
        if (date != uxBarNullDate) {
            SetControlDate(date + (message.WParam == '+' ? 1 : -1));
        }
        message.WParam = 0;
    }
    TCustomuxBarComboControl::WndProc(message);
}

}  // namespace bars

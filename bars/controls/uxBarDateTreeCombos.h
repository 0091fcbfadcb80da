#pragma once
// The combos whose drop-down is a window of their own: the date combo, which drops down a month calendar,
// and (with it) the modal dialog that a click on the item opens.

#include "bars/controls/uxBarComboControls.h"
#include "bars/model/uxBarWindowItems.h"

#include <memory>
#include <string>

namespace gui {
class TEdit;
class TForm;
}

namespace bars {

class TuxBarDateNavigator;

enum TuxBarDateOnStart { bdsToday, bdsNullDate, bdsCustom };

// A combo that edits a date: its text is the date in the locale's short form, led by the short day name
// with ShowDayText. MinDate and MaxDate both 0 mean no limits; otherwise every date is kept between them.
class TuxBarDateCombo : public TCustomuxBarCombo {
public:
    explicit TuxBarDateCombo(classes::TComponent* owner);
    ~TuxBarDateCombo() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarDateOnStart DateOnStart() const { return dateOnStart_; }
    void SetDateOnStart(TuxBarDateOnStart value);
    double MinDate() const { return minDate_; }
    // Never above MaxDate: with MaxDate 0 a positive MinDate becomes 0, so a range is set maximum first.
    void WriteMinDate(double value);
    double MaxDate() const { return maxDate_; }
    void WriteMaxDate(double value);
    bool ShowDayText() const { return showDayText_; }
    void WriteShowDayText(bool value);
    bool ShowTodayButton() const { return showTodayButton_; }
    void SetShowTodayButton(bool value) { showTodayButton_ = value; }
    bool ShowClearButton() const { return showClearButton_; }
    void SetShowClearButton(bool value) { showClearButton_ = value; }
    bool IsMinDateStored() const { return minDate_ != 0; }
    bool IsMaxDateStored() const { return maxDate_ != 0; }
    bool IsTextStored() const { return dateOnStart_ == bdsCustom; }

    // The date the text shows; the null date for none.
    double GetDate() const { return TextToDate(Text()); }
    void SetDate(double date);
    double TextToDate(const std::string& text) const;
    std::string DateToText(double date) const;
    // Whether a short day name followed by a blank stands in the text.
    bool ContainsDayName(const std::string& text) const;
    double ClampDate(double date) const;
    void CheckDateRange();
    void ApplyDateOnStart();
    void RefreshText();

    // Any text set becomes the date it reads as, kept within the limits; it makes DateOnStart custom.
    void SetText(const std::string& value) override;
    bool CheckKeyForDropDownWindow(win::WORD key, gui::TShiftState shift) override;
    win::HWND GetDropDownWindow() override;
    void DropDown(win::POINT anchor) override;
    void CloseUp() override;
    void DoClick() override;
    void Loaded() override;

    // The calendar that drops down.
    TuxBarDateNavigator* DatePopupForm() const { return datePopupForm_.get(); }
    // The dialog's form, edit and calendar while it is open.
    gui::TForm* DialogForm() const { return dialogForm_; }
    gui::TEdit* DateEditBox() const { return dateEditBox_; }
    TuxBarDateNavigator* DateNavigator() const { return dateNavigator_; }

private:
    void PopupDateSelected(classes::TObject* sender);
    void DialogButtonClick(classes::TObject* sender);
    void DialogDateSelected(classes::TObject* sender);
    void DialogEditChange(classes::TObject* sender);
    void ShowDialog();

    TuxBarDateOnStart dateOnStart_ = bdsToday;
    std::unique_ptr<TuxBarDateNavigator> datePopupForm_;
    TuxBarDateNavigator* dateNavigator_ = nullptr;
    gui::TEdit* dateEditBox_ = nullptr;
    gui::TForm* dialogForm_ = nullptr;
    bool updatingInternally_ = false;
    double minDate_ = 0;
    double maxDate_ = 0;
    bool showDayText_ = true;
    bool showTodayButton_ = true;
    bool showClearButton_ = true;
};

// The date combo's control: "+" and "-" typed into its edit move the date by a day.
class TuxBarDateComboControl : public TCustomuxBarComboControl {
public:
    using TCustomuxBarComboControl::TCustomuxBarComboControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarDateCombo* DateCombo() const;
    // The date of the text being edited.
    double GetControlDate() const;
    void SetControlDate(double date);

    void WndProc(win::TMessage& message) override;
};

}  // namespace bars

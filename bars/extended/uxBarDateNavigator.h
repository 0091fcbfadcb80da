#pragma once
// The month calendar that the date combo drops down and its dialog shows: a month grid with its title,
// arrows, day names and, in a drop-down, the "Today" and "Clear" buttons; and the list of seven months
// that drops from the title while the mouse is held on it.

#include "platform/gui/core/CustomControl.h"

#include <memory>

namespace bars {

class TCustomuxBarCombo;
class TuxBarPainter;

// A calendar of dates shown from FirstShownDate on, with a range selected by dragging the mouse.
class TuxBarCustomCalendar : public gui::TCustomControl {
public:
    explicit TuxBarCustomCalendar(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // 0 none, 1 a sunken edge, 2 a flat frame.
    int BorderKind() const { return borderKind_; }
    void SetBorderKind(int value) { borderKind_ = value; }
    double FirstShownDate() const { return firstShownDate_; }

    virtual int GetBorderKind() const { return borderKind_; }
    virtual double GetFirstDate() const { return firstShownDate_; }
    virtual double GetLastDate() const { return firstShownDate_; }
    virtual double GetLastMonthDate() const = 0;
    // The earlier and the later end of the selection.
    virtual double GetSelStart() const;
    virtual double GetSelFinish() const;
    virtual void SetFirstDate(double date) { firstShownDate_ = date; }
    virtual void SetSelStart(double date);
    virtual void SetSelFinish(double date);
    virtual void InvalidateSelection() = 0;
    // The date of the day under a client point; the null date off the days.
    virtual double DateAtPos(win::POINT point) = 0;
    void RevertSelection(double date);

    classes::TNotifyEvent OnDateSelected;

protected:
    // Ends a drag as a release off the control would.
    virtual void CancelMode();
    virtual void DateSelected();
    // Whether the press being released was a double click; forgets it.
    bool EndsDoubleClick();

    void CreateParams(gui::TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(win::TMessage& message) override;
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;

    double draggedDate_;
    double firstShownDate_;
    double selectionStart_;
    double selectionEnd_;
    int borderKind_ = 1;
    bool doubleClickPress_ = false;
};

class TAMonthListBox;

// One month of six weeks from the locale's first day of the week on. In a drop-down it takes the keys
// and shows the "Today" and "Clear" buttons; it selects single dates only.
class TuxBarDateNavigator : public TuxBarCustomCalendar {
public:
    explicit TuxBarDateNavigator(classes::TComponent* owner);
    ~TuxBarDateNavigator() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The combo whose painter and colours the navigator takes; none for a navigator of its own.
    TCustomuxBarCombo* Combo() const { return combo_; }
    void SetCombo(TCustomuxBarCombo* value) { combo_ = value; }
    bool InDropDown() const { return inDropDown_; }
    void SetInDropDown(bool value) { inDropDown_ = value; }
    bool ShowToday() const { return showToday_; }
    void SetShowToday(bool value) { showToday_ = value; }
    bool ShowClear() const { return showClear_; }
    void SetShowClear(bool value) { showClear_ = value; }

    // The metrics measured from the digit zero of the control's font.
    int DayWidth() const { return dayWidth_; }
    int SideMargin() const { return sideMargin_; }
    int DayHeight() const { return dayHeight_; }
    int TitleHeight() const { return titleHeight_; }
    int WeekDayHeight() const { return weekDayHeight_; }
    int TodayWidth() const { return todayWidth_; }
    int ClearWidth() const { return clearWidth_; }
    int ButtonGap() const { return buttonGap_; }
    int ButtonHeight() const { return buttonHeight_; }
    int ButtonAreaHeight() const { return buttonAreaHeight_; }
    // The month list while it is shown, else null.
    TAMonthListBox* MonthList() const { return monthList_.get(); }
    // The arrow held down: 1 left, 2 right, 0 none.
    win::UINT_PTR ArrowTimer() const { return arrowTimer_; }

    int GetBorderKind() const override;
    double GetFirstDate() const override;
    double GetLastDate() const override;
    double GetLastMonthDate() const override;
    void SetFirstDate(double date) override;
    void SetSelFinish(double date) override;
    void InvalidateSelection() override;
    double DateAtPos(win::POINT point) override;
    // The column of the date's day of the week, counted from the locale's first day.
    int DayColumnOf(double date) const;
    // The size the control's content needs.
    win::SIZE ContentClientSize() const;
    // Where the buttons stand; empty when they are not shown.
    win::RECT TodayButtonRect() const;
    win::RECT ClearButtonRect() const;
    TuxBarPainter* GetPainter() const;
    void CancelMode() override;
    // Ends the arrow timer, the month list and the buttons' presses.
    void EndTransientStates();

protected:
    void CreateParams(gui::TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(win::TMessage& message) override;
    void DblClick() override;
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void Paint() override;

private:
    bool Bordered() const { return borderKind_ != 0; }
    bool HasButtons() const { return inDropDown_ && (showToday_ || showClear_); }
    win::RECT TitleRect() const;
    win::RECT DaysRect() const;
    win::RECT LeftArrowRect() const;
    win::RECT RightArrowRect() const;
    void ButtonRects(win::RECT& today, win::RECT& clear) const;
    void FontChanged();
    void ApplyColors();
    void MoveMonths(int delta);
    void ArrowTick();
    void StopArrowTimer();
    void OpenMonthList(double pressedMonth);
    void CloseMonthList(bool choose);
    void SelectFromKey(double date);
    void NonClientPaint();
    // Painting, in the order of the steps.
    void PaintTitle(win::HDC dc, win::HRGN remaining, win::RECT title);
    void PaintDayNames(win::HDC dc, const win::RECT& days);
    void PaintDays(win::HDC dc, const win::RECT& days);
    void PaintButtons(win::HDC dc, win::HRGN remaining);

    TCustomuxBarCombo* combo_ = nullptr;
    int dayWidth_ = 0;
    int sideMargin_ = 0;
    int dayHeight_ = 0;
    int titleHeight_ = 0;
    int weekDayHeight_ = 0;
    int todayWidth_ = 0;
    int clearWidth_ = 0;
    int buttonGap_ = 0;
    int buttonHeight_ = 0;
    int buttonAreaHeight_ = 0;
    std::unique_ptr<TAMonthListBox> monthList_;
    int monthListOffset_ = 0;
    win::UINT_PTR arrowTimer_ = 0;
    bool todayActive_ = false;
    bool todayPressed_ = false;
    bool clearActive_ = false;
    bool clearPressed_ = false;
    bool inDropDown_ = false;
    bool showToday_ = true;
    bool showClear_ = false;
};

// The locale's first day of the week (Sunday 0), read by the extended items' start.
int uxBarStartOfWeek();

}  // namespace bars

namespace bars::detail {

void SetStartOfWeek(int day);

}  // namespace bars::detail

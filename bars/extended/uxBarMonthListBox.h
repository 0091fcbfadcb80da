#pragma once
// The list of months that drops from the date navigator's title while the mouse is pressed on it.

#include "platform/gui/core/CustomControl.h"
#include "platform/wintypes/Messages.h"

namespace bars {

class TuxBarDateNavigator;

// Seven months from TopShownDate on; the row under the mouse is hot, and the list scrolls while the
// mouse is above or below it, the faster the farther.
class TAMonthListBox : public gui::TCustomControl {
public:
    TAMonthListBox(classes::TComponent* owner, TuxBarDateNavigator* navigator);
    ~TAMonthListBox() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    double TopShownDate() const { return topShownDate_; }
    void SetTopDate(double date);
    int RowHeight() const { return rowHeight_; }
    int HotRow() const { return hotRow_; }
    void SetHotRow(int row);
    // The scroll timer's id: the step + 5; 0 while the list does not scroll.
    win::UINT_PTR ScrollTimerId() const { return scrollTimerId_; }
    void StopScroll();
    // The first of the hot row's month; the null date without a hot row.
    double SelectedMonth() const;
    // The mouse at a client point of the list, as the navigator passes it on.
    void MouseMove(gui::TShiftState shift, int x, int y) override;

protected:
    void CreateParams(gui::TCreateParams& params) override;
    void WndProc(win::TMessage& message) override;
    void Paint() override;

private:
    void FontChanged();
    void StartScroll(int step);

    TuxBarDateNavigator* navigator_;
    double topShownDate_;
    int rowHeight_ = 0;
    int hotRow_ = -1;
    win::UINT_PTR scrollTimerId_ = 0;
};

}  // namespace bars

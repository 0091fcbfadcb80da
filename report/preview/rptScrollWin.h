#pragma once
// The base of the preview's workspaces: a control with an explicit scrolling model.

#include "platform/gui/core/CustomControl.h"
#include "platform/gui/core/Form.h"

namespace report {

// A control with both window scroll bars. Each direction has a range (the extent), a page and a position
// kept within 0 .. extent - page; a bar that cannot scroll shows disabled instead of hiding. Descendants
// react to a new position in HorzPositionChanged and VertPositionChanged.
class TrptScrollWin : public gui::TCustomControl {
public:
    explicit TrptScrollWin(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(gui::TFormBorderStyle value);
    int HPageSize() const { return hPageSize_; }
    void SetHPageSize(int value);
    int HPos() const { return hPos_; }
    void SetHPos(int value);
    int HExtent() const { return hExtent_; }
    void SetHExtent(int value);
    int VPageSize() const { return vPageSize_; }
    void SetVPageSize(int value);
    int VPos() const { return vPos_; }
    void SetVPos(int value);
    int VExtent() const { return vExtent_; }
    void SetVExtent(int value);
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int value) { largeChange_ = value; }
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int value) { smallChange_ = value; }

    void WndProc(win::TMessage& message) override;

protected:
    virtual void HorzPositionChanged() {}
    virtual void VertPositionChanged() {}

    void CreateParams(gui::TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;

private:
    void UpdateBar(int bar);
    // The position clamped, stored and shown; false when it did not change.
    bool MovePosition(int bar, int value);
    void Scrolled(int bar, win::WORD code, int messagePosition);

    gui::TFormBorderStyle borderStyle_ = gui::bsNone;
    int hPageSize_ = 0;
    int hPos_ = 0;
    int hExtent_ = 0;
    int vPageSize_ = 0;
    int vPos_ = 0;
    int vExtent_ = 0;
    int largeChange_ = 10;
    int smallChange_ = 1;
};

}  // namespace report

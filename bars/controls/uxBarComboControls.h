#pragma once
// The combo controls: an edit control with a drop-down button. The custom combo control opens and closes
// its item's drop-down window by the button, F4 and the arrow keys (Alt with an arrow even while the window
// is open, which takes the keys it owns); the combo control steps through the item's entries with the arrow
// keys and the wheel while its list is closed.

#include "bars/controls/uxBarEditControl.h"

namespace bars {

class TCustomuxBarCombo;
class TuxBarCustomCombo;

class TCustomuxBarComboControl : public TuxBarEditControl {
public:
    using TuxBarEditControl::TuxBarEditControl;
    ~TCustomuxBarComboControl() override;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TCustomuxBarCombo* Combo() const;
    bool DroppedDown() const { return droppedDown_; }

    bool IsDroppedDown() override { return droppedDown_; }
    void CalcDrawParams(bool full) override;
    void CalcParts() override;
    void AdjustFrameRect(win::RECT& rect) override;
    void DrawEditText() override;
    int GetPartCount() override { return 4; }
    void Deactivate(bool immediately) override;
    void EnabledChanged() override;
    bool OwnsWindow(win::HWND wnd) override;
    bool ShowsTextByPainter() override;
    bool ShowsEditor() override;
    // Leaving the edit closes the list.
    void SetFocused(bool value) override;
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void KeyUp(win::WORD& key, gui::TShiftState shift) override;
    void WndProc(win::TMessage& message) override;

    virtual void SetDroppedDown(bool value);
    // The screen point the drop-down window hangs from.
    win::POINT DropDownAnchor();

    // A release on the drop-down button closes the list it opened before the press.
    void ForwardMouseMessage(const win::TMessage& message) override;

protected:
    // The point (bar control client coordinates) lies on the part that toggles the drop-down.
    bool OnDropDownButton(win::POINT point);

private:
    void ToggleAtRelease(const win::TMessage& message);

    bool droppedDown_ = false;
    bool droppedAtPress_ = false;
};

class TuxBarComboControl : public TCustomuxBarComboControl {
public:
    using TCustomuxBarComboControl::TCustomuxBarComboControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarCustomCombo* CustomCombo() const;
    // The entry shown in the inner window while editing; the item's ItemIndex follows only on Enter or Tab.
    int ListItemIndex() const { return listItemIndex_; }
    void SetLocalItemIndex(int value);
    // Keeps the index without touching the inner window: the text the user typed stays.
    void FollowText(int value) { listItemIndex_ = value; }

    void SetFocused(bool value) override;
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    std::string ItemText() override;
    void WndProc(win::TMessage& message) override;

private:
    void Step(int delta);
    void CommitListItem();

    int listItemIndex_ = -1;
};

}  // namespace bars

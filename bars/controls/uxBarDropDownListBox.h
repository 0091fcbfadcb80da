#pragma once
// The list a combo item drops down: a borderless top-level list that tracks the entry under the mouse,
// takes over the press that opened it and, on release, chooses the entry and closes the menus. The combo
// fills, places and shows it.

#include "platform/gui/controls/ListBox.h"

namespace bars {

class TuxBarCustomCombo;
class TuxBarPainter;

class TuxBarDropDownListBox : public gui::TCustomListBox {
public:
    TuxBarDropDownListBox(classes::TComponent* owner, TuxBarCustomCombo* combo);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarCustomCombo* Combo() const { return combo_; }
    // Set when the list dropped down under a held left button: the release of that press is ignored.
    bool WaitingForCapture() const { return waitingForCapture_; }
    void SetWaitingForCapture(bool value) { waitingForCapture_ = value; }
    // The painter of the bar control the combo's active link lies on; null while it has none.
    TuxBarPainter* GetPainter() const;

protected:
    void CreateParams(gui::TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(win::TMessage& message) override;
    void KeyPress(char& key) override;
    void Click() override;
    void DrawItem(int index, const win::RECT& rect, gui::TOwnerDrawState state) override;
    void MeasureItem(int index, int& height) override;

private:
    void HandleNCCalcSize(win::TMessage& message);
    void HandleNCPaint(win::TMessage& message);
    void HandleLeftButtonUp(win::TMessage& message);
    void HandleMouseMove(win::TMessage& message);

    TuxBarCustomCombo* combo_;
    bool waitingForCapture_ = false;
};

}  // namespace bars

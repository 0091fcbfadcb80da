#pragma once
// The borderless box that shows what a report is doing (preparing, printing, exporting), with an optional
// bar and a Cancel button. The window that was active when it was made stays disabled while the box
// exists and is shown; the box can be dragged by any point of its client area.

#include "platform/gui/core/Form.h"
#include "report/model/windows/rptProgressWindow.h"

#include <string>

namespace gui {
class TButton;
class TLabel;
class TPanel;
class TProgressBar;
}  // namespace gui

namespace report {

class TrptProgress : public gui::TForm, public TrptProgressWindow {
public:
    explicit TrptProgress(classes::TComponent* owner);
    ~TrptProgress() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TPanel* Panel1 = nullptr;
    gui::TLabel* LMessage = nullptr;
    gui::TProgressBar* Bar = nullptr;
    gui::TButton* CancelB = nullptr;

    void StartProgress(int maxValue, const std::string& message, bool showCancel, bool showBar) override;
    const std::string& MessageText() const { return messageText_; }
    void SetMessageText(const std::string& text) override;
    int BarPosition() const { return barPosition_; }
    void SetBarPosition(int value);
    bool ShowBar() const { return showBar_; }
    void SetShowBar(bool value);
    void Reset() { SetBarPosition(0); }
    void StepIt() override;
    bool Cancelled() const override { return cancelled_; }
    // True also hides the box: the report reads the flag on its next progress call.
    void SetCancelled(bool value);
    // The window disabled while the box is there; null when none was active.
    gui::TForm* DisabledForm() const { return disabledForm_; }

    // Handlers the stored window names.
    void FormCreate(classes::TObject* sender);
    void FormHide(classes::TObject* sender);
    void CancelBClick(classes::TObject* sender);

protected:
    void BindComponents() override;
    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    void WndProc(win::TMessage& message) override;

private:
    void EnableDisabledForm();
    // The panel that fills the box lets hit-testing through to the box.
    void PanelWndProc(win::TMessage& message);

    bool cancelled_ = false;
    std::string messageText_;
    int barPosition_ = 0;
    bool showBar_ = true;
    gui::TForm* disabledForm_ = nullptr;
    gui::TWndMethod panelWndProc_;
};

}  // namespace report

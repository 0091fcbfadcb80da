#pragma once
// The window that asks for a report's password when a report that has one is opened.

#include "platform/gui/core/Form.h"
#include "report/model/windows/rptPasswordWindow.h"

#include <string>

namespace gui {
class TButton;
class TEdit;
class TImage;
class TLabel;
}  // namespace gui

namespace report {

class TrptPasswordForm : public gui::TForm, public TrptPasswordWindow {
public:
    explicit TrptPasswordForm(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TLabel* PasswordL = nullptr;
    gui::TEdit* PasswordE = nullptr;
    gui::TButton* OkB = nullptr;
    gui::TButton* CancelB = nullptr;
    gui::TImage* Image1 = nullptr;

    bool Execute(std::string& password) override;

    // Handlers the stored window names.
    void FormCreate(classes::TObject* sender);

protected:
    void BindComponents() override;
};

}  // namespace report

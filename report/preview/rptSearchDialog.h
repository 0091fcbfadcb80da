#pragma once
// The window in which the preview asks for the text to find. It opens with the text searched last, all
// of it selected; OK makes the entered text the one searched last. The caller reads TextE, CaseCB and
// TopCB after OK.

#include "platform/gui/core/Form.h"

#include <string>

namespace gui {
class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
}  // namespace gui

namespace report {

class TrptSearchDialog : public gui::TForm {
public:
    explicit TrptSearchDialog(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TLabel* TextL = nullptr;
    gui::TEdit* TextE = nullptr;
    gui::TPanel* ReplacePanel = nullptr;
    gui::TLabel* ReplaceL = nullptr;
    gui::TEdit* ReplaceE = nullptr;
    gui::TGroupBox* SearchL = nullptr;
    gui::TCheckBox* TopCB = nullptr;
    gui::TCheckBox* CaseCB = nullptr;
    gui::TButton* OkB = nullptr;
    gui::TButton* CancelB = nullptr;

    // Handlers the stored window names.
    void FormCreate(classes::TObject* sender);
    void FormShow(classes::TObject* sender);
    void FormClose(classes::TObject* sender, gui::TCloseAction& action);
    void FormKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);

protected:
    void BindComponents() override;
};

// The text searched last in this run of the program; the library's finalize() empties it.
std::string& LastSearchText();

}  // namespace report

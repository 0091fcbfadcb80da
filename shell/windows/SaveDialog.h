#pragma once
// TSaveDialogMsg: the three-way prompt the main window asks before a modified project is left:
// Yes (save), No (go on without saving) or Cancel (stay). The answers are those of a message box.

#include "platform/gui/core/Form.h"

#include <cstdint>
#include <string>

namespace gui {
class TBitBtn;
class TImage;
class TLabel;
}  // namespace gui

namespace shell {

// 6 Yes, 7 No, 2 Cancel; 2 also when the prompt is closed any other way.
extern std::int32_t SaveDialogResult;

class TSaveDialogMsg : public gui::TForm {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TSaveDialogMsg(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void FormShow(classes::TObject* sender);
    void BitBtn1Click(classes::TObject* sender);
    void BitBtn2Click(classes::TObject* sender);
    void BitBtn3Click(classes::TObject* sender);

    gui::TImage* Image1 = nullptr;
    gui::TLabel* Message1 = nullptr;
    gui::TBitBtn* BitBtn1 = nullptr;
    gui::TBitBtn* BitBtn2 = nullptr;
    gui::TBitBtn* BitBtn3 = nullptr;

protected:
    void BindComponents() override;

private:
    void Answer(std::int32_t answer);
};

// The program's prompt, made at start-up; null before.
extern TSaveDialogMsg* SaveDialogMsg;

// Asks text with the program's prompt (SaveDialogMsg) modally and answers SaveDialogResult. Without a
// prompt made it raises EInvalidOperation rather than answering for the user.
std::int32_t ShowSaveDialog(const std::string& text);

}  // namespace shell

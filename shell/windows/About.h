#pragma once
// TAboutBox: the about box, and the program's last word on errors. Its creation installs
// AppExceptionHandler as the application's handler of every exception no code handled (the first on the
// stack of gui/core/ExceptionHandlers.h): the error is shown once and the program ends with exit status 1,
// so whoever started it sees a failed run.

#include "platform/gui/core/Form.h"

#include <exception>
#include <string>

namespace gui {
class TBitBtn;
class TImage;
class TLabel;
class TPanel;
}  // namespace gui

namespace components {
class TKitURL;
}

namespace shell {

// The status of a run that ended on an error; the definition errors of the parameter table end with it too.
inline constexpr int AbortedExitStatus = 1;

// Shows the fatal error's message and ends the program with AbortedExitStatus. A changed open project is
// first kept in a recovery copy beside its file, never over it, and the message names the copy
// (TForm1::KeepChangedProject). The message box runs a loop of its own: a window failing again inside it
// (a paint handler, say) would come back for ever, so a second call while reporting is set ends the
// program at once.
[[noreturn]] void ReportFatalError(bool& reporting, const std::string& message);

// The maker's web address, shown and opened by the about box's link and the main window.
inline constexpr const char* MakerWebAddress = "https://www.pellawinsbry.example/";

class TAboutBox : public gui::TForm {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TAboutBox(classes::TComponent* owner);
    // Gives the application back the handler that was there before its own.
    ~TAboutBox() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void FormCreate(classes::TObject* sender);
    void FormShow(classes::TObject* sender);
    void fcShapeBtn3Click(classes::TObject* sender);
    // Shows "EXCEPTION ERROR : <message> Program Aborted !" in an error box (ReportFatalError: with the
    // recovery copy of a changed project named), then ends the program with
    // status 1. An error raised while that box is up ends the program at once, without a second box.
    void AppExceptionHandler(classes::TObject* sender, const std::exception& error);

    gui::TImage* Image1 = nullptr;
    gui::TPanel* Panel1 = nullptr;
    gui::TLabel* Version = nullptr;
    components::TKitURL* URL = nullptr;
    gui::TBitBtn* fcShapeBtn3 = nullptr;

protected:
    void BindComponents() override;

private:
    bool reporting_ = false;
};

}  // namespace shell

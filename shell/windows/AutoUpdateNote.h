#pragma once
// TAutoUpdateSelection: asked once, at the first start, whether the program should look for updates by
// itself. Its choice is AutoUpdateCheck, kept as PROGRAM\L8. While it exists an error no code handled
// ends the program with its own words, after marking the analysis window as gone.

#include "platform/gui/core/Form.h"

#include <exception>

namespace gui {
class TBitBtn;
class TLabel;
class TRadioButton;
}  // namespace gui

namespace components {
class TKitRegistryStore;
class TKitURL;
}  // namespace components

namespace shell {

class TAutoUpdateSelection : public gui::TForm {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TAutoUpdateSelection(classes::TComponent* owner);
    // Gives the application back the handler that was there before its own (the about box's).
    ~TAutoUpdateSelection() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void FormCreate(classes::TObject* sender);
    void FormShow(classes::TObject* sender);
    void CloseBClick(classes::TObject* sender);
    // Escape closes the window as its close box does: the choice is not stored.
    void FormKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void URLClick(classes::TObject* sender);
    // Clears FanFormReady, shows "EXCEPTION ERROR : <message> Program Aborted!" in an error box, then ends
    // the program as the about box's handler does.
    void AppExceptionHandler(classes::TObject* sender, const std::exception& error);

    gui::TLabel* SoftwareTitle = nullptr;
    gui::TRadioButton* R1 = nullptr;
    gui::TRadioButton* R2 = nullptr;
    components::TKitURL* URL = nullptr;
    gui::TBitBtn* CloseB = nullptr;
    components::TKitRegistryStore* REGIST = nullptr;

protected:
    void BindComponents() override;

private:
    bool reporting_ = false;
};

}  // namespace shell

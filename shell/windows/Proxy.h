#pragma once
// TProxyForm: the proxy server settings of the automatic update. They are kept under PROXY in the
// program's settings and handed to the update component the program registered (SetProgramUpdater),
// so every update check goes through the proxy the user chose.

#include "platform/gui/core/Form.h"

#include <cstdint>
#include <string>

namespace gui {
class TBitBtn;
class TCheckBox;
class TEdit;
class TLabel;
}  // namespace gui

namespace components {
class TKitRegistryStore;
}

namespace update {
class TupUpdater;
}

namespace shell {

// The update component the proxy settings go to (the main window's); null while there is none.
update::TupUpdater* ProgramUpdater();
void SetProgramUpdater(update::TupUpdater* updater);

// The port a text gives: empty, 0 or no number 8080, above 65535 65535.
std::int32_t ProxyPortOf(const std::string& text);

class TProxyForm : public gui::TForm {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TProxyForm(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The window shows what is stored: what was typed and left with Cancel or Escape is gone.
    void FormShow(classes::TObject* sender);
    // The port takes digits as text; the editing keys (BackSpace, the clipboard's) still edit it.
    void ProxyPortNumberKeyPress(classes::TObject* sender, char& key);
    void ProxyPortNumberExit(classes::TObject* sender);
    void CtrlOKClick(classes::TObject* sender);
    void CancelClick(classes::TObject* sender);
    // PROXY\USE, ADDR, PORT, UN and PW into the controls.
    void LoadStored();

    gui::TCheckBox* UseProxy = nullptr;
    gui::TEdit* ProxyAddress = nullptr;
    gui::TEdit* ProxyPortNumber = nullptr;
    gui::TEdit* ProxyUsername = nullptr;
    gui::TEdit* ProxyPassword = nullptr;
    gui::TBitBtn* Cancel = nullptr;
    gui::TBitBtn* CtrlOK = nullptr;
    components::TKitRegistryStore* REGIST = nullptr;

protected:
    void BindComponents() override;
};

// The program's proxy window, made at start-up; null before.
extern TProxyForm* ProxyForm;

// Reads PROXY\USE, ADDR, PORT, UN and PW into the proxy window, then Transfer_Settings.
void Load_Proxy_settings();
// Writes the proxy window's values to PROXY\..., then Transfer_Settings.
void Save_Proxy_settings();
// Hands the proxy window's values to the registered update component.
void Transfer_Settings();

}  // namespace shell

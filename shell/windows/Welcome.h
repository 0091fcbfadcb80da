#pragma once
// TWelc: the welcome window, shown modally at start-up. Its first showing ever introduces the program
// (Panel4); every later one, in this run or another, offers the three ways in (Panel5): New Project,
// Open Project and Program Setup. It only reports the choice in WelcomeChoice; the main window acts on
// it. Whether it comes at all next time is the user's "Show welcome screen", stored however it closes.

#include "platform/gui/core/Form.h"

#include <cstdint>

namespace gui {
class TBitBtn;
class TCheckBox;
class TPanel;
}  // namespace gui

namespace components {
class TKitRegistryStore;
}

namespace shell {

// 0 closed without a choice, 1 New Project, 2 Open Project, 3 Program Setup.
extern std::int32_t WelcomeChoice;

// The currency the program starts with before the options are read: the dollar.
void SetDefaultCurrencyText();

// The unit's start: LanguageIndex 0, no choice made.
void InitializeWelcome();

class TWelc : public gui::TForm {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TWelc(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void FormShow(classes::TObject* sender);
    void FormClose(classes::TObject* sender, gui::TCloseAction& action);
    // Escape closes the window without a choice, on the introduction too.
    void FormKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void BitBtn5Click(classes::TObject* sender);
    void NewQuote_NavigationClick(classes::TObject* sender);
    void Open_Quote_NavigationClick(classes::TObject* sender);
    void Program_Setup_NavigationClick(classes::TObject* sender);
    void BitBtn1Click(classes::TObject* sender);

    gui::TPanel* Panel4 = nullptr;
    gui::TPanel* Panel5 = nullptr;
    gui::TBitBtn* BitBtn5 = nullptr;
    gui::TBitBtn* NewQuote_Navigation = nullptr;
    gui::TBitBtn* Open_Quote_Navigation = nullptr;
    gui::TBitBtn* Program_Setup_Navigation = nullptr;
    gui::TBitBtn* BitBtn1 = nullptr;
    gui::TCheckBox* WelcBox = nullptr;
    components::TKitRegistryStore* REGIST = nullptr;

protected:
    void BindComponents() override;

private:
    void Choose(std::int32_t choice);
    // Which page comes: the introduction only while PRG\RS still says this is the first showing.
    void ShowFirstPage();
};

}  // namespace shell

/*
 * Runs the welcome window: picks its page, records what the user chose and saves whether the
 * window should come again. FormShow clears the choice and selects the page from a stored flag;
 * the navigation buttons and Escape go through Choose, which sets WelcomeChoice and closes the
 * window. FormClose then stores the check box. The result is a global, so it can still be read
 * when the window is gone.
 */
#include "shell/windows/Welcome.h"

#include "analysis/Globals.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/StoredComponent.h"
#include "shell/windows/StoreAccess.h"

namespace shell {

std::int32_t WelcomeChoice = 0;

void SetDefaultCurrencyText()
{
    analysis::CurrencySymbol = "$";
    analysis::CurrencyName = "US $";
}

void InitializeWelcome()
{
    analysis::LanguageIndex = 0;
    WelcomeChoice = 0;
}

TWelc::TWelc(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
    // The introduction has no Close button to answer Escape: the window hears the key itself, on both
    // pages, as its close box.
    SetKeyPreview(true);
    // Attached in code, which is why FormKeyDown is missing from the method names listed in
    // StaticClass.
    OnKeyDown = gui::TKeyEvent::Of<&TWelc::FormKeyDown>(this);
}

void TWelc::FormKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
{
    if (key != win::VK_ESCAPE)
        return;
    key = 0;
    Choose(0);
}

const classes::TClassInfo& TWelc::StaticClass()
{
    // The lambda pairs method names with the handlers, so that the window's stored data can refer
    // to them by name. Renaming a method here without changing the stored data breaks that link.
    static const classes::TClassInfo info("TWelc", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TWelc>(c)
            .Method<&TWelc::FormShow>("FormShow")
            .Method<&TWelc::FormClose>("FormClose")
            .Method<&TWelc::BitBtn5Click>("BitBtn5Click")
            .Method<&TWelc::NewQuote_NavigationClick>("NewQuote_NavigationClick")
            .Method<&TWelc::Open_Quote_NavigationClick>("Open_Quote_NavigationClick")
            .Method<&TWelc::Program_Setup_NavigationClick>("Program_Setup_NavigationClick")
            .Method<&TWelc::BitBtn1Click>("BitBtn1Click");
    });
    return info;
}

void TWelc::BindComponents()
{
    using gui::Stored;
    Panel4 = Stored<gui::TPanel>(*this, "Panel4");
    Panel5 = Stored<gui::TPanel>(*this, "Panel5");
    BitBtn5 = Stored<gui::TBitBtn>(*this, "BitBtn5");
    NewQuote_Navigation = Stored<gui::TBitBtn>(*this, "NewQuote_Navigation");
    Open_Quote_Navigation = Stored<gui::TBitBtn>(*this, "Open_Quote_Navigation");
    Program_Setup_Navigation = Stored<gui::TBitBtn>(*this, "Program_Setup_Navigation");
    BitBtn1 = Stored<gui::TBitBtn>(*this, "BitBtn1");
    WelcBox = Stored<gui::TCheckBox>(*this, "WelcBox");
    REGIST = Stored<components::TKitRegistryStore>(*this, "REGIST");
}

void TWelc::FormShow(classes::TObject*)
{
    // A choice left from an earlier showing must not count for this one; the close box does not
    // call Choose, so it relies on this 0.
    WelcomeChoice = 0;
    ShowFirstPage();
    // The box starts checked at each showing, whatever L6 held before; FormClose writes its final
    // state.
    WelcBox->SetChecked(true);
}

void TWelc::ShowFirstPage()
{
    // The flag is read and cleared while the store is open once. FirstRun keeps the value read
    // before the clearing, so the first showing still sees true and the next one reads false.
    WithStoreOpen(*REGIST, [this] {
        analysis::FirstRun = ReadStoredFlag(*REGIST, "PRG", "RS", true);
        if (analysis::FirstRun)
            REGIST->WriteBoolean("PRG", "RS", false);
    });
    // Both panels follow the same flag in opposite senses, so one page shows at a time.
    Panel4->SetVisible(analysis::FirstRun);
    Panel5->SetVisible(!analysis::FirstRun);
}

void TWelc::BitBtn5Click(classes::TObject*)
{
    // Leads from the introduction to the page with the choices without closing the window.
    Panel4->SetVisible(false);
    Panel5->SetVisible(true);
}

void TWelc::Choose(std::int32_t choice)
{
    // Set before Close, so that the choice is already in place when the closing handlers run.
    WelcomeChoice = choice;
    Close();
}

void TWelc::NewQuote_NavigationClick(classes::TObject*) { Choose(1); }
void TWelc::Open_Quote_NavigationClick(classes::TObject*) { Choose(2); }
void TWelc::Program_Setup_NavigationClick(classes::TObject*) { Choose(3); }
void TWelc::BitBtn1Click(classes::TObject*) { Choose(0); }

// Every way of closing passes here (the buttons, the close box, Escape, Alt+F4), so the choice about
// the next start is never lost.
void TWelc::FormClose(classes::TObject*, gui::TCloseAction&)
{
    WithStoreOpen(*REGIST, [this] { REGIST->WriteBoolean("PROGRAM", "L6", WelcBox->Checked()); });
}

}  // namespace shell

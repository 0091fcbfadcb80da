/*
 * Lets the user pick the fan or pump application and starts the matching command. A button only
 * records its choice in chosen_ and closes the window; ShowModal, which has been waiting in the
 * base class's loop, then reads the choice and calls the command through Commands().
 */
#include "shell/windows/AppSelect.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/SpeedButton.h"
#include "platform/gui/core/StoredComponent.h"
#include "shell/windows/ApplicationCommands.h"

namespace shell {

TAPPSEL2::TAPPSEL2(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TAPPSEL2::StaticClass()
{
    static const classes::TClassInfo info("TAPPSEL2", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TAPPSEL2>(c)
            .Method<&TAPPSEL2::SpeedButton1Click>("SpeedButton1Click")
            .Method<&TAPPSEL2::SpeedButton2Click>("SpeedButton2Click")
            .Method<&TAPPSEL2::BitBtn1Click>("BitBtn1Click");
    });
    return info;
}

void TAPPSEL2::BindComponents()
{
    using gui::Stored;
    Label1 = Stored<gui::TLabel>(*this, "Label1");
    SpeedButton1 = Stored<gui::TSpeedButton>(*this, "SpeedButton1");
    SpeedButton2 = Stored<gui::TSpeedButton>(*this, "SpeedButton2");
    BitBtn1 = Stored<gui::TBitBtn>(*this, "BitBtn1");
}

gui::TModalResult TAPPSEL2::ShowModal()
{
    // Cleared so that a choice left from an earlier showing cannot start a command when this one
    // is cancelled.
    chosen_ = Chosen::None;
    const gui::TModalResult result = gui::TForm::ShowModal();
    // Copied and cleared before the command runs, so the member holds no old choice if the command
    // raises or shows this window again. For example, SpeedButton1 sets Fan, the loop ends, chosen
    // is Fan while chosen_ is None again, and RunFanApplication is called.
    const Chosen chosen = chosen_;
    chosen_ = Chosen::None;
    if (chosen == Chosen::Fan)
        Commands().RunFanApplication();
    else if (chosen == Chosen::Pump)
        Commands().RunPumpApplication();
    // The caller gets the loop's result only after the chosen command has returned.
    return result;
}

void TAPPSEL2::Choose(Chosen application)
{
    chosen_ = application;
    Close();
}

void TAPPSEL2::SpeedButton1Click(classes::TObject*) { Choose(Chosen::Fan); }
void TAPPSEL2::SpeedButton2Click(classes::TObject*) { Choose(Chosen::Pump); }

void TAPPSEL2::BitBtn1Click(classes::TObject*)
{
    Close();
}

}  // namespace shell

#pragma once
// TAPPSEL2: the application chooser of the New Project command, shown modally. Its two application
// buttons close it and then start the main window's fan or pump command; Cancel (or Escape) only closes
// it. The command runs once the chooser's modal loop is over, so the guide and the analysis window it
// opens never stand on a chooser still waiting behind them.

#include "platform/gui/core/Form.h"

namespace gui {
class TBitBtn;
class TLabel;
class TSpeedButton;
}  // namespace gui

namespace shell {

class TAPPSEL2 : public gui::TForm {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TAPPSEL2(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void SpeedButton1Click(classes::TObject* sender);
    void SpeedButton2Click(classes::TObject* sender);
    void BitBtn1Click(classes::TObject* sender);

    // The chooser's loop, then the command chosen in it, if any.
    gui::TModalResult ShowModal() override;

    gui::TLabel* Label1 = nullptr;
    gui::TSpeedButton* SpeedButton1 = nullptr;
    gui::TSpeedButton* SpeedButton2 = nullptr;
    gui::TBitBtn* BitBtn1 = nullptr;

protected:
    void BindComponents() override;

private:
    enum class Chosen { None, Fan, Pump };
    void Choose(Chosen application);

    Chosen chosen_ = Chosen::None;
};

}  // namespace shell

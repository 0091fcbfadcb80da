#pragma once
// TLOADING: the splash window. It is the first window the program makes, shown while the others are
// created; its creation takes the command line as the name of the project to open at start-up
// (CmdLineFileName, CmdLineFileExists). It is read from its stored data, the resource "TLOADING".

#include "platform/gui/core/Form.h"

namespace gui {
class TImage;
}

namespace shell {

class TLOADING : public gui::TForm {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TLOADING(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The arguments joined with single blanks, so a path the shell split at its blanks is whole again;
    // CmdLineFileExists tells whether it names a regular file. Nothing is opened or read here.
    void FormCreate(classes::TObject* sender);

    gui::TImage* Image1 = nullptr;

protected:
    void BindComponents() override;
};

}  // namespace shell

// session-program: a program of the tests' own that starts as the developer tools start, to be ended
// from outside: a main form "Session" whose close asks first, as a window with unsaved work asks to save
// ("Close the session?", caption "Unsaved work": Yes closes it, No keeps it), and a setting written at the
// start that reaches the registry file (RIVUVE_REGISTRY) only when the program ends normally.
//
// Exit status: 0 the session ended, 2 the libraries could not start, 3 no screen, or its connection was
// lost.

#include "platform/display/Display.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/DialogService.h"
#include "tools/common/ProgramLibraries.h"

#include <cstdio>

namespace {

struct CloseQuestion {
    void Ask(classes::TObject*, bool& canClose)
    {
        canClose = win::MessageBox("Close the session?", "Unsaved work", win::MB_YESNO | win::MB_ICONQUESTION) ==
                   win::IDYES;
    }
};

int Run()
{
    const tools::ProgramLibraries libraries(tools::ProgramLibraries::Reach::Windows);
    if (!win::display::OnScreen()) {
        std::fputs("session-program: there is no screen\n", stderr);
        return 3;
    }
    // Open until the end: the registry file is written when it closes.
    win::TRegistry setting;
    setting.OpenKey("\\Software\\Rivuve tests\\Session", true);
    setting.WriteString("Started", "yes");
    gui::TForm* main = nullptr;
    gui::Application()->CreateForm(main);
    main->SetCaption("Session");
    main->SetBounds(100, 100, 300, 200);
    CloseQuestion question;
    main->OnCloseQuery = gui::TCloseQueryEvent::Of<&CloseQuestion::Ask>(&question);
    gui::Application()->Run();
    return win::display::ConnectionLost() ? 3 : 0;
}

}  // namespace

int main()
{
    try {
        return Run();
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "session-program: %s\n", error.what());
        return 2;
    }
}

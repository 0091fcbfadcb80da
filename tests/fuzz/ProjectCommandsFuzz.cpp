// Drives the headless program's main window on one project read from the input's choice of the fixtures
// and hostile files, opened as the Open command opens it but without showing the analysis window: then
// edits, Save, Save As into the scratch folder or into folders that cannot take the file, Close and Exit,
// every save prompt answered from the input. After each command the caption and the status bar agree
// with ProjectOpen and ProjectFileName; a file the program said it saved passes the reader's check pass;
// a save that wrote nothing never clears ProjectModified. The commands that show the chooser, the guide
// and the analysis window, each several times what these cost, are the maincommands target's.
#include "shell/windows/MULT.h"
#include "tests/fuzz/MainCommands.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace maincommands;

// The project the input chooses, read by the Open command's two passes; left closed when they refuse it.
void OpenProject(Program& program, Input& in)
{
    const std::string& fileName = program.projects[in.Byte() % program.projects.size()];
    shell::JoinedWindows windows(*shell::Forms().FANFORM, *shell::Forms().MULTIP);
    const analysis::LinguaTexts<translation::TtrCustomLang> texts(*shell::Forms().TranslationForm->trLingua1());
    if (shell::OpenProjectFile(fileName, windows, texts)) {
        analysis::ProjectFileName = fileName;
        analysis::ProjectOpen = true;
        Main().SetCaption(std::string(kTitle) + ": " + rtl::ExtractFileName(fileName));
        shell::Forms().MULTIP->Load_OPT();
    }
    analysis::ProjectModified = false;
    Main().UpdateStatusBar();
    program.driver->Pump();
    CheckAgreement();
}

// One command; false when it ended the program.
bool Command(Program& program, Input& in)
{
    shell::TForm1& main = Main();
    const bool modifiedBefore = analysis::ProjectModified;
    ScheduleAnswers(program);
    program.dialogs = {};
    const std::uint8_t command = in.Byte() % 5;
    switch (command) {
    case 0:
        EditParameter(in);
        break;
    case 1:
        AnswerFileDialogs(program, in, true);
        main.SavefilebuttonClick(&main);
        break;
    case 2:
        AnswerFileDialogs(program, in, true);
        main.SaveAsLargeButton1Click(&main);
        break;
    case 3:
        AnswerFileDialogs(program, in, true);
        main.CloseProjectClick(&main);
        break;
    default:
        AnswerFileDialogs(program, in, true);
        if (!Exit())
            return false;
        break;
    }
    program.driver->Pump();
    if (command != 0)
        CheckSave(program, modifiedBefore);
    CheckAgreement();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = fuzz::StartedOnce<Program>();
    Input in(data, size);
    const InputScope scope(program, in);
    OpenProject(program, in);
    for (int steps = 0; in.More() && steps < 40; ++steps) {
        if (!Command(program, in))
            break;
    }
    return 0;
}

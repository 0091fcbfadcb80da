// Drives the headless program's main window with commands read from the input: New (fan or pump, or the
// chooser or the guide left), Open and recent opens of the fixtures and of hostile files (or the dialog
// cancelled), edits, Save, Save As into the scratch folder or into folders that cannot take the file,
// Close and Exit; every save prompt, chooser, guide and analysis window answered from the input. After
// each command the caption and the status bar agree with ProjectOpen and ProjectFileName; a file the
// program said it saved passes the reader's check pass; a save that wrote nothing never clears
// ProjectModified.
#include "tests/fuzz/MainCommands.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace maincommands;

// One command; false when it ended the program.
bool Command(Program& program, Input& in)
{
    shell::TForm1& main = Main();
    const bool modifiedBefore = analysis::ProjectModified;
    AnswerFileDialogs(program, in, false);
    ScheduleAnswers(program);
    bool saving = false;
    switch (in.Byte() % 9) {
    case 0:
        main.NewProjectClick(&main);
        break;
    case 1:
        main.OpenfilebuttonClick(&main);
        break;
    case 2:
        analysis::RecentFiles[1 + in.Byte() % 4] = program.projects[in.Byte() % program.projects.size()];
        main.RefreshRecentFiles();
        main.HIS1Click(&main);
        break;
    case 3:
        EditParameter(in);
        break;
    case 4:
        program.dialogs = {};
        AnswerFileDialogs(program, in, true);
        saving = true;
        main.SavefilebuttonClick(&main);
        break;
    case 5:
        program.dialogs = {};
        AnswerFileDialogs(program, in, true);
        saving = true;
        main.SaveAsLargeButton1Click(&main);
        break;
    case 6:
        main.CloseProjectClick(&main);
        break;
    case 7:
        program.dialogs = {};
        AnswerFileDialogs(program, in, true);
        if (!Exit())
            return false;
        break;
    default:
        main.ActiveLargeButton1Click(&main);
        break;
    }
    program.driver->Pump();
    if (saving)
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
    for (int steps = 0; in.More() && steps < 40; ++steps) {
        if (!Command(program, in))
            break;
    }
    return 0;
}

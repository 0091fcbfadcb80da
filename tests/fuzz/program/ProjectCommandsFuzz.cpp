// Drives the headless program's main window on one project read from the input's choice of the fixtures
// and hostile files, opened as the Open command opens it but without showing the analysis window: then
// edits, Save, Save As into the scratch folder or into folders that cannot take the file, Close and Exit,
// every save prompt answered from the input. After each command the caption and the status bar agree
// with ProjectOpen and ProjectFileName; a file the program said it saved passes the reader's check pass;
// a save that wrote nothing never clears ProjectModified. The commands that show the chooser, the guide
// and the analysis window, each several times what these cost, are the maincommands target's.
#include "tests/fuzz/MainCommands.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace maincommands;

// What a save command leaves, as maincommands::CheckSave checks it, but a saved file holding the bytes
// the check pass last read in this input is not read again: a save of a project nothing changed writes
// the same bytes (Save, then Save As, then Close's save), and the same bytes read the same. Read from the
// file, so that a save that wrote something else, or nothing, is still read.
void CheckSave(const Program& program, bool modifiedBefore, std::string& lastChecked)
{
    const bool saved = SavedMessages(program) > 0;
    if (saved && analysis::ProjectOpen && !analysis::ProjectFileName.empty()) {
        std::string bytes = testsupport::ReadBytes(analysis::ProjectFileName);
        if (bytes.empty() || bytes != lastChecked) {
            CheckSavedFileReads();
            lastChecked = std::move(bytes);
        }
    }
    if (!saved && modifiedBefore && analysis::ProjectOpen)
        Check(analysis::ProjectModified);
}

// One command; false when it ended the program.
bool Command(Program& program, Input& in, std::string& lastChecked)
{
    shell::TForm1& main = Main();
    const bool modifiedBefore = analysis::ProjectModified;
    ScheduleAnswers(program);
    program.dialogs.Clear();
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
        CheckSave(program, modifiedBefore, lastChecked);
    CheckAgreement();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = fuzz::StartedOnce<Program>();
    Input in(data, size);
    const InputScope scope(program, in);
    OpenProjectDirectly(program, in);
    std::string lastChecked;
    for (int steps = 0; in.More() && steps < 40; ++steps) {
        if (!Command(program, in, lastChecked))
            break;
    }
    return 0;
}

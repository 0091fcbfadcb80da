// Drives the headless program's main window with the commands that read a project, from the input, over a
// project file opened ahead or none: Open or a recent files' entry, of the fixtures and of hostile files
// (or the dialog cancelled), showing the analysis window of what it read; edits, Save, Save As into the
// scratch folder or into folders that cannot take the file, the analysis window shown again, Close and
// Exit; one command that reads a project and one showing the window again at most; every save prompt and
// analysis window answered from the input. After each command the caption and the status bar agree
// with ProjectOpen and ProjectFileName; a file the program said it saved passes the reader's check pass;
// a save that wrote nothing never clears ProjectModified. New and its chooser and guide are the
// maincommands target's.
#include "tests/fuzz/MainCommands.h"

#include <cstddef>
#include <cstdint>

namespace {

using maincommands::MainCommand;

constexpr MainCommand kCommands[] = {MainCommand::Open,   MainCommand::Recent, MainCommand::Edit,  MainCommand::Save,
                                 MainCommand::SaveAs, MainCommand::Close,  MainCommand::Exit, MainCommand::Active};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    maincommands::RunCommands(data, size, kCommands);
    return 0;
}

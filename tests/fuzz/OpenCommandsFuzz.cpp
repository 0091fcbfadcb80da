// Drives the headless program's main window with the commands that read a project, from the input: Open
// and the recent files' entries, of the fixtures and of hostile files (or the dialog cancelled), each
// showing the analysis window of what it read; then edits, Save, Save As into the scratch folder or into
// folders that cannot take the file, the analysis window shown again, Close and Exit; every save prompt
// and analysis window answered from the input. After each command the caption and the status bar agree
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

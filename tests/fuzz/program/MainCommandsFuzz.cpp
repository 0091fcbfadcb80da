// Drives the headless program's main window with commands read from the input, over a project file opened
// ahead or none: New (fan or pump, or the chooser or the guide left) and the analysis window shown again,
// each at most once, edits, Save, Save As into the scratch folder or into folders that cannot take the
// file, Close and Exit; every save prompt, chooser, guide and analysis window answered from the input.
// After each command the caption and the status bar agree with ProjectOpen and ProjectFileName; a file
// the program said it saved passes the reader's check pass; a save that wrote nothing never clears
// ProjectModified. The commands that read a project (Open and the recent files) are the opencommands
// target's: each shows the analysis window of what it read, and an input that chose among both kinds ran
// at half the speed of one without the reading.
#include "tests/fuzz/MainCommands.h"

#include <cstddef>
#include <cstdint>

namespace {

using maincommands::MainCommand;

constexpr MainCommand kCommands[] = {MainCommand::New,   MainCommand::Edit, MainCommand::Save,  MainCommand::SaveAs,
                                 MainCommand::Close, MainCommand::Exit, MainCommand::Active};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    maincommands::RunCommands(data, size, kCommands);
    return 0;
}

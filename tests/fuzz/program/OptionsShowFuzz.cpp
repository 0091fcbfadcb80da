// Options of any content as loading leaves them (SetupFuzz.h's LoadedOptionsFromInput), then the setup
// window shown, saved with Ok's saver and hidden again, and the edits taken back into the parameters:
// nothing fails, parameters 20..72 lie within their ranges and the curves equal them. Loading options
// from stored values of any content is the options target's.
#include "tests/fuzz/SettingsInMemory.h"
#include "tests/fuzz/SetupFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace setupfuzz;
    Program& program = TheProgram();
    const fuzz::SettingsInMemory settingsInMemory(kSettingsKey);
    Input in(data, size);
    const Windows& windows = KeptWindows();
    shell::TMULTIP& setup = *windows.setup;
    LoadedOptionsFromInput(in, setup);

    // What the showing posts runs once the window is hidden again, where nothing is painted: the painting
    // is the setup window's tests' business.
    setup.Show();
    Check(setup.Save_Opt());
    setup.Hide();
    program.driver->Pump();
    setup.Set_Fields(1);
    CheckParamsInRange();
    CheckSaved();
    program.driver->ClearStalls();
    return 0;
}

// Gives every item of the table of stored values the input's bytes (or leaves it absent), and parameters
// 71 and 72 a switch each, then loads the options, fills the setup window's controls as its showing
// does and takes the edits into the parameters as leaving it does: nothing fails, the curves and
// switches equal parameters 20..72 once loaded, the currency mode stays in 0..3, and the parameters
// stay within their ranges after the edits are taken. Saving what the controls hold and loading it
// again is the optionssave target's; showing and leaving the window the optionsshow target's.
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
    StoreOptionsFromInput(in);
    const Windows& windows = KeptWindows();
    shell::TMULTIP& setup = *windows.setup;
    Check(setup.Load_OPT());
    CheckLoaded();

    // Every control gets what the loaded options give it, as the window's showing sets them; none keeps
    // what the input before left.
    setup.FormShow(&setup);
    setup.Set_Fields(1);
    CheckParamsInRange();
    program.driver->ClearStalls();
    return 0;
}

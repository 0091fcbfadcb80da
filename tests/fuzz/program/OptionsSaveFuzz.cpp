// Fills the setup window's controls with anything a user may leave in them (as SetupFuzz.h's
// FillControlsFromInput gives), saves with Ok's saver, takes the edits into the parameters and loads
// again: nothing fails, parameters 20..72 lie within their ranges, the curves equal them, the saved
// curve texts are checked numbers, and what was saved loads back with the curves and switches equal to
// the parameters and a currency mode in 0..3. Loading options of any content and filling the window
// from them is the options target's.
#include "platform/registry/Registry.h"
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
    UseSeparators(in.Byte() & 1);
    Program::ResetParams();
    const Windows& windows = KeptWindows();
    shell::TMULTIP& setup = *windows.setup;
    FillControlsFromInput(in, setup);

    Check(setup.Save_Opt());
    setup.Set_Fields(1);
    CheckParamsInRange();
    CheckSaved();
    {
        win::TRegIniFile settings(kSettingsKey);
        for (int curve = 0; curve < shell::CurveCount; ++curve)
            for (int point = 1; point <= analysis::FlowPointCount; ++point) {
                int errorPos = 0;
                const double value =
                    analysis::TextToDouble(settings.ReadString("EFF", shell::CurvePointName(curve, point), ""), errorPos);
                Check(errorPos == 0 && value >= 0 && value <= 1);
            }
    }
    Check(setup.Load_OPT());
    CheckLoaded();
    program.driver->ClearStalls();
    return 0;
}

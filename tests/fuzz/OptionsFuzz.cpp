// Gives every item of the table of stored values the input's bytes (or leaves it absent), and parameters
// 71 and 72 a switch each, then loads the options, fills the setup window's controls as its showing
// does, saves with Ok's saver and loads again: nothing fails, the curves and switches always equal
// parameters 20..72, the currency mode stays in 0..3, and the saved curve texts are checked numbers.
// The window itself is never shown: showing and leaving it with such options is the optionsshow
// target's, whose inputs each cost about half as much again as this round trip.
#include "platform/registry/Registry.h"
#include "tests/fuzz/SettingsInMemory.h"
#include "tests/fuzz/SetupFuzz.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kSettingsKey = "SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace setupfuzz;
    Program& program = TheProgram();
    const fuzz::SettingsInMemory settingsInMemory(kSettingsKey);
    Input in(data, size);
    StoreOptionsFromInput(in, kSettingsKey);
    const Windows& windows = KeptWindows();
    shell::TMULTIP& setup = *windows.setup;
    Check(setup.Load_OPT());
    CheckLoaded();

    // Every control Ok's saver reads gets what the loaded options give it, as the window's showing sets
    // them; none keeps what the input before left.
    setup.FormShow(&setup);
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

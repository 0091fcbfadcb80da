// Gives every item of the table of stored values the input's bytes (or leaves it absent), and parameters
// 71 and 72 a switch each, then loads the options, shows the setup window, saves with Ok's saver and
// loads again: nothing fails, the curves and switches always equal parameters 20..72, the currency mode
// stays in 0..3, and the saved curve texts are checked numbers.
#include "components/KitStore.h"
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
    UseSeparators(in.Byte() & 1);
    Program::ResetParams();
    analysis::ParamTable[71]->Value = float(in.Byte() & 1);
    analysis::ParamTable[72]->Value = float(in.Byte() & 1);
    {
        win::TRegIniFile settings(kSettingsKey);
        for (const shell::StoredValue& value : shell::StoredValues()) {
            // A first byte of 0 leaves the item absent, as on a first start.
            if (in.Byte() == 0)
                settings.DeleteKey(value.section, value.item);
            else
                settings.WriteString(value.section, value.item, in.Text(40));
        }
    }
    const Windows& windows = KeptWindows();
    shell::TMULTIP& setup = *windows.setup;
    Check(setup.Load_OPT());
    CheckLoaded();

    // What the showing posts runs once the window is hidden again, where nothing is painted: the painting
    // is the setup window's tests' business, the options are this target's.
    setup.Show();
    Check(setup.Save_Opt());
    setup.Hide();
    program.driver->Pump();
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

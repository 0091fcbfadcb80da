#include "app/Libraries.h"

#include "analysis/Analysis.h"
#include "analysis/windows/AnalysisWindows.h"
#include "bars/Bars.h"
#include "bars/navigation/BarNavigation.h"
#include "bars/painters/BarPainters.h"
#include "components/Components.h"
#include "controls/Controls.h"
#include "controls/pagecontrol/PageControl.h"
#include "editors/Editors.h"
#include "platform/DrawingLibraries.h"
#include "platform/GuiLibraries.h"
#include "platform/chart/ChartLibrary.h"
#include "platform/classes/Classes.h"
#include "platform/display/Display.h"
#include "platform/registry/RegistryStore.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Rtl.h"
#include "platform/win/Win.h"
#include "report/Report.h"
#include "report/export/Exporting.h"
#include "report/script/Script.h"
#include "shell/windows/ShellWindows.h"
#include "tools/rescomp/ProgramResources.h"
#include "translation/Translation.h"
#include "update/Update.h"

#include <malloc.h>

#include <cerrno>
#include <cstdio>
#include <span>

// The restart helper the update component carries, compiled into its own resource table by the build.
namespace helper_resources {
void initialize();
void finalize();
}  // namespace helper_resources

namespace app {
namespace {

struct Step {
    void (*start)();
    void (*end)();
};

void StartControls()
{
    controls::initialize();
}

// Closing the registry writes the settings out; the program's end must still go on when that fails.
void EndRegistry()
{
    try {
        win::registry::finalize();
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "%s: the settings could not be saved: %s\n", program_invocation_short_name, error.what());
    }
}

constexpr Step kWindowSteps[] = {
    {rtl::initialize, rtl::finalize},
    {classes::initialize, classes::finalize},
    {win::registry::initialize, EndRegistry},
    {win::StartDrawingLibraries, win::EndDrawingLibraries},
    {win::initialize, win::finalize},
    {win::display::initialize, win::display::finalize},
    {gui::StartGuiLibraries<>, gui::EndGuiLibraries<>},
    {chart::initialize, chart::finalize},
    {resources::initialize, resources::finalize},
    {helper_resources::initialize, helper_resources::finalize},
    {StartControls, controls::finalize},
    {pagecontrol::initialize, pagecontrol::finalize},
    {editors::initialize, editors::finalize},
    {bars::initialize, bars::finalize},
    {bars::painters::initialize, bars::painters::finalize},
    {bars::navigation::initialize, bars::navigation::finalize},
    {components::initialize, components::finalize},
    {translation::initialize, translation::finalize},
    {script::initialize, script::finalize},
    {report::initialize, report::finalize},
    {exporting::initialize, exporting::finalize},
    {update::initialize, update::finalize},
    {analysis::InitializeWindows, analysis::FinalizeWindows},
    {analysis::initialize, analysis::finalize},
    {shell::InitializeWindows, shell::FinalizeWindows},
};

constexpr Step kEstimateSteps[] = {
    {rtl::initialize, rtl::finalize},
    {classes::initialize, classes::finalize},
    {win::registry::initialize, EndRegistry},
    {resources::initialize, resources::finalize},
    {translation::initialize, translation::finalize},
    {analysis::initialize, analysis::finalize},
};

// The C library maps a block of its threshold or more on pages of its own, given back when it is freed,
// and raises that threshold to the size of each such block freed, up to 32 MiB. A report's PDF export
// holds its content in one growing block, 8 MB for the energy report: once the first export had freed
// it, the large blocks of every later export came from the heap, whose freed pages the process kept
// (16 MB more after ten reports, of which under 1 MB in use). Fixed, the threshold no longer moves: the
// blocks above it are mapped, and given back when freed.
void KeepLargeBlocksMapped()
{
    (void)::mallopt(M_MMAP_THRESHOLD, 2 * 1024 * 1024);
}

std::span<const Step> StepsOf(Libraries::Reach reach)
{
    if (reach == Libraries::Reach::Windows)
        return kWindowSteps;
    return kEstimateSteps;
}

}  // namespace

Libraries::Libraries(Reach reach) : reach_(reach)
{
    KeepLargeBlocksMapped();
    try {
        for (const Step& step : StepsOf(reach_)) {
            step.start();
            ++started_;
        }
    } catch (...) {
        End();
        throw;
    }
}

Libraries::~Libraries()
{
    End();
}

void Libraries::End()
{
    const std::span<const Step> steps = StepsOf(reach_);
    while (started_ > 0) {
        --started_;
        steps[started_].end();
    }
}

}  // namespace app

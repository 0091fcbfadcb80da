// Feeds arbitrary bytes to the prepared pages' loader, whole and partially. What loads has every page
// rebuilt, drawn small and clicked at three points (the desktop opener only recording), then is saved
// and loaded again with the same number of pages. Nothing may crash; a refused file leaves no page.
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/printing/testing/MemoryPrintBackend.h"
#include "platform/rtl/Streams.h"
#include "platform/services/Launcher.h"
#include "report/Report.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/pages/rptPreviewPages.h"
#include "report/script/Script.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/SystemModuleOnly.h"
#include "tests/support/GuiLibraries.h"
#include "tools/rescomp/ProgramResources.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

win::RecordingLauncher launcher;

bool Start()
{
    testsupport::StartGuiLibraries();
    win::SetPrintBackend(std::make_unique<win::MemoryPrintBackend>());
    resources::initialize();
    script::initialize();
    report::initialize();
    fuzz::KeepScriptsToTheSystemModule();
    win::SetLauncher(&launcher);
    return true;
}

// Loads the input; false when it was refused, which must leave the store empty.
bool Load(report::TrptPreviewPages& pages, const std::string& input, bool partially)
{
    rtl::TStringStream stream(input);
    try {
        pages.LoadFromStream(stream, partially);
        return true;
    } catch (const rtl::Exception&) {
        fuzz::Check(pages.GetPageCount() == 0);
        return false;
    }
}

void Use(report::TrptPreviewPages& pages)
{
    gui::TBitmap bitmap;
    bitmap.SetSize(120, 170);
    for (int i = 0; i < pages.GetPageCount(); ++i) {
        pages.GetPage(i);
        pages.GetPageSize(i);
        pages.DrawPage(i, bitmap.Canvas(), 0.15, 0.15, 0, 0);
        for (const auto& [x, y] : {std::pair{5, 5}, std::pair{60, 85}, std::pair{115, 160}}) {
            gui::TCursor cursor = gui::crDefault;
            pages.HandlePageMouse(i, x, y, 0.15, 0, 0, true, false, gui::mbLeft, 0, cursor);
        }
    }
    launcher.Clear();
}

void Round(const std::string& input, bool partially)
{
    report::TrptReport report(nullptr);
    report.EngineOptions()->NewSilentMode = report::simSilent;
    auto& pages = dynamic_cast<report::TrptPreviewPages&>(*report.PreviewPages());
    if (!Load(pages, input, partially))
        return;
    Use(pages);
    const int count = pages.GetPageCount();
    rtl::TStringStream saved;
    pages.SaveToStream(saved);
    report::TrptReport again(nullptr);
    auto& loaded = dynamic_cast<report::TrptPreviewPages&>(*again.PreviewPages());
    fuzz::Check(Load(loaded, saved.DataString(), partially));
    fuzz::Check(loaded.GetPageCount() == count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    const std::string input(reinterpret_cast<const char*>(data), size);
    Round(input, false);
    Round(input, true);
    return 0;
}

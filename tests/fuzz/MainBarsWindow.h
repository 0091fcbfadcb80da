#pragma once
// The main window of the bars' fuzz targets: the stored main-bars form read and shown, and its manager.

#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TempFiles.h"
#include "tests/bars/support/MainBarsForm.h"

#include <memory>
#include <string>

namespace fuzz {

struct MainBarsWindow {
    barstest::MainBarsReader reader;
    std::unique_ptr<barstest::TMainBarsForm> form;
    bars::TuxBarManager* manager = nullptr;

    // Reads and shows the form as stored, the one shown before freed first.
    template <typename Program>
    void Open(Program& program)
    {
        form.reset();
        form = reader.Read();
        form->Show();
        program.driver->Pump();
        manager = bars::uxBarManagerOwnedBy(form.get());
    }

    // The bars as the form was read: their layout kept on the first call, read back on every later one (the
    // bars an input added deleted first). Reading and showing the whole form again took most of an input's
    // time.
    template <typename Program>
    void Reset(Program& program)
    {
        if (layout.empty()) {
            layout = rtl::CreateTempFileName("mainbars", rtl::PrivateTempFolder());
            manager->StoreLayoutToIniFile(layout);
            barCount = manager->Bars()->Count();
            return;
        }
        while (manager->Bars()->Count() > barCount) {
            delete manager->Bars()->GetBarAt(manager->Bars()->Count() - 1);
        }
        manager->RestoreLayoutFromIniFile(layout);
        program.driver->Pump();
    }

    ~MainBarsWindow()
    {
        if (!layout.empty()) {
            rtl::DeleteFile(layout);
        }
    }

    std::string layout;
    int barCount = 0;
};

}  // namespace fuzz

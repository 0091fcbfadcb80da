#pragma once
// The main window of the bars' fuzz targets: the stored main-bars form read and shown, and its manager.

#include "bars/model/uxBarManager.h"
#include "tests/bars/support/MainBarsForm.h"

#include <memory>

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
};

}  // namespace fuzz

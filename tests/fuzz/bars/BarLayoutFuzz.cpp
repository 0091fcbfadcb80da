// Feeds arbitrary text as the INI file of the main window's bar layout. Whatever reads (a layout that
// fails puts the designed one back) is stored, read again and stored again: the same bars, captions,
// visibility, docks, links, counts and recent order, and the same stored text. Counts the text claims
// cost no more than the sections it has. The window is made once; after each input its designed layout
// is read back, which must give the window as it was made.
#include "tests/bars/support/MainWindowBars.h"
#include "tests/bars/support/StoredLayout.h"
#include "tests/fuzz/BarsFuzz.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/TempFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct Window {
    Window()
        : file(rtl::CreateTempFileName("layout", rtl::PrivateTempFolder())), form(new gui::TForm(nullptr)),
          bars(form), manager(bars.manager)
    {
        // The window's end stores nothing: no registry file is written.
        manager->SetStoreInRegistry(false);
        manager->TakeDesignSnapshot();
        designedBarCount = manager->Bars()->Count();
        designed = bars.Describe();
    }
    ~Window()
    {
        delete form;
        rtl::DeleteFile(file);
    }

    // Bars the input added go; the designed layout is read back. Both under one lock, as a bar going
    // alone lays its dock out again: with the hundreds of bars some inputs add, that took the square of
    // their number.
    void Reset()
    {
        manager->LockUpdate();
        while (manager->Bars()->Count() > designedBarCount) {
            delete manager->Bars()->GetBarAt(manager->Bars()->Count() - 1);
        }
        manager->ReadLayout(manager->DesignSnapshot(), manager->LayoutSectionBase(), bars::skIniFile);
        manager->UnlockUpdate(true);
        if (bars.Describe() != designed) {
            std::abort();
        }
    }

    const std::string file;
    gui::TForm* form;
    barstest::MainWindowBars bars;
    bars::TuxBarManager* manager;
    int designedBarCount = 0;
    std::string designed;
};

void WriteFile(const std::string& file, std::string_view text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
}

Window& MainWindow()
{
    fuzz::StartBarLibraries();
    // Thread-local, made after the thread's window state: the window goes before that state at exit.
    static thread_local Window window;
    return window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536) {
        return 0;
    }
    Window& window = MainWindow();
    WriteFile(window.file, std::string_view(reinterpret_cast<const char*>(data), size));
    bars::TuxBarManager* manager = window.manager;
    try {
        manager->RestoreLayoutFromIniFile(window.file);
    } catch (const rtl::Exception&) {
        // Refused with the library's error; the designed layout is back.
    }
    const std::string model = window.bars.Describe();
    const std::string stored = barstest::StoredLayoutText(manager, manager->LayoutSectionBase());
    // Read back from the file it is stored in, as the window's next opening reads it.
    WriteFile(window.file, stored);
    rtl::TMemIniFile again(window.file);
    manager->ReadLayout(&again, manager->LayoutSectionBase(), bars::skIniFile);
    if (window.bars.Describe() != model || barstest::StoredLayoutText(manager, manager->LayoutSectionBase()) != stored) {
        std::abort();
    }
    window.Reset();
    return 0;
}

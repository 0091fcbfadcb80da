// Feeds arbitrary bytes as the registry file that holds the main window's bar layout, where the program
// keeps it. Whatever reads (a layout that fails puts the designed one back) is stored into the registry,
// read again from it and compared: the same bars, captions, visibility, docks, links, counts and recent
// order, and the same stored text.
#include "tests/bars/support/MainWindowBars.h"
#include "tests/bars/support/StoredLayout.h"
#include "tests/fuzz/BarsFuzz.h"

#include "platform/registry/RegistryStore.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TempFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536) {
        return 0;
    }
    fuzz::StartBarLibraries();
    const std::string file = rtl::CreateTempFileName("registry", rtl::PrivateTempFolder());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    win::UseRegistryFile(file);
    auto* form = new gui::TForm(nullptr);
    {
        barstest::MainWindowBars window(form);
        bars::TuxBarManager* manager = window.manager;
        // The window's end stores nothing: the comparison below writes what it needs.
        manager->SetStoreInRegistry(false);
        manager->TakeDesignSnapshot();
        const std::string key = manager->RegistryPath();
        try {
            manager->RestoreLayoutFromRegistry(key);
        } catch (const rtl::Exception&) {
            // Refused with the library's error; the designed layout is back.
        }
        const std::string model = window.Describe();
        const std::string stored = barstest::StoredLayoutText(manager, manager->LayoutSectionBase());
        bool again = true;
        try {
            manager->StoreLayoutToRegistry(key);
            manager->RestoreLayoutFromRegistry(key);
        } catch (const rtl::Exception&) {
            // A registry file that could not be read is not written over: nothing to compare.
            again = false;
        }
        if (again && (window.Describe() != model
                      || barstest::StoredLayoutText(manager, manager->LayoutSectionBase()) != stored)) {
            std::abort();
        }
    }
    delete form;
    win::UseRegistryFile({});
    rtl::DeleteFile(file);
    return 0;
}

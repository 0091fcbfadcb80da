// Feeds arbitrary text as the INI file of the main window's bar layout. Whatever reads (a layout that
// fails puts the designed one back) is stored, read again and stored again: the same bars, captions,
// visibility, docks, links, counts and recent order, and the same stored text. Counts the text claims
// cost no more than the sections it has.
#include "tests/bars/support/MainWindowBars.h"
#include "tests/bars/support/StoredLayout.h"
#include "tests/fuzz/BarsFuzz.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TempFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536) {
        return 0;
    }
    fuzz::StartBarLibraries();
    const std::string file = rtl::CreateTempFileName("layout", rtl::PrivateTempFolder());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    auto* form = new gui::TForm(nullptr);
    {
        barstest::MainWindowBars window(form);
        bars::TuxBarManager* manager = window.manager;
        // The window's end stores nothing: no registry file is written for each input.
        manager->SetStoreInRegistry(false);
        manager->TakeDesignSnapshot();
        try {
            manager->RestoreLayoutFromIniFile(file);
        } catch (const rtl::Exception&) {
            // Refused with the library's error; the designed layout is back.
        }
        const std::string model = window.Describe();
        const std::string stored = barstest::StoredLayoutText(manager, manager->LayoutSectionBase());
        rtl::TMemIniFile again("");
        rtl::TStringList lines;
        lines.SetText(stored);
        again.SetStrings(lines);
        manager->ReadLayout(&again, manager->LayoutSectionBase(), bars::skIniFile);
        if (window.Describe() != model || barstest::StoredLayoutText(manager, manager->LayoutSectionBase()) != stored) {
            std::abort();
        }
    }
    delete form;
    rtl::DeleteFile(file);
    return 0;
}

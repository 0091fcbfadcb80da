#pragma once
// A help module for the settings windows' tests: registered before the report library starts, it is
// the one the library finds, and it records every help file it is asked to show.

#include "platform/services/Modules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace export_test {

// What the module was asked to show since the last RecordingHelp was made.
inline std::vector<std::string>& HelpPaths()
{
    static std::vector<std::string> paths;
    return paths;
}

inline win::HWND RecordingHtmlHelp(win::HWND, const char* path, win::UINT, std::uintptr_t)
{
    HelpPaths().push_back(path);
    return nullptr;
}

struct RecordingHelp {
    RecordingHelp() { HelpPaths().clear(); }
    ~RecordingHelp() { win::UnregisterModule("HHCTRL.OCX"); }
    RecordingHelp(const RecordingHelp&) = delete;
    RecordingHelp& operator=(const RecordingHelp&) = delete;
    static void Register()
    {
        win::RegisterModule("HHCTRL.OCX", {{"HtmlHelpA", reinterpret_cast<win::FARPROC>(&RecordingHtmlHelp)}});
    }
};

}  // namespace export_test

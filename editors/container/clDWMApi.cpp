/*
 * Loads the desktop composition library at run time and reports whether the desktop is composed.
 * One file-wide record holds the module and its entry addresses: BindDwmApi fills it, Unbind
 * empties it and the two queries read it. Before binding and after FinalizeDwmApi both queries
 * return false.
 */
#include "editors/container/clDWMApi.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/services/Modules.h"

#include <array>
#include <cstdint>

namespace editors {

namespace {

constexpr std::array<const char*, 9> kEntryNames = {
    "DwmDefWindowProc",      "DwmEnableBlurBehindWindow",     "DwmEnableComposition",
    "DwmEnableMMCSS",        "DwmExtendFrameIntoClientArea",  "DwmGetColorizationColor",
    "DwmGetWindowAttribute", "DwmIsCompositionEnabled",       "DwmSetWindowAttribute",
};
// An index into kEntryNames counted from 0, so it must change with any reordering of the names.
constexpr std::size_t kIsCompositionEnabled = 7;

using IsCompositionEnabledProc = std::int32_t (*)(win::BOOL* enabled);

struct DwmBinding {
    win::HMODULE library = nullptr;
    std::array<win::FARPROC, kEntryNames.size()> entries{};
};

DwmBinding binding;

void Unbind()
{
    if (binding.library) {
        win::FreeLibrary(binding.library);
    }
    // The entries are cleared along with the handle, since their addresses point into the released
    // module.
    binding = DwmBinding{};
}

}  // namespace

bool clDwmLibraryLoaded() { return binding.library != nullptr; }

bool clDesktopCompositionOn()
{
    if (!binding.library || !binding.entries[kIsCompositionEnabled]) {
        return false;
    }
    // The call's result code is not read; the preset FALSE stands if it fails without writing.
    win::BOOL enabled = win::FALSE;
    reinterpret_cast<IsCompositionEnabledProc>(binding.entries[kIsCompositionEnabled])(&enabled);
    return enabled != win::FALSE;
}

namespace detail {

void BindDwmApi(win::DWORD majorVersion)
{
    // Dropping the earlier binding first keeps repeated calls from piling up library references.
    Unbind();
    if (majorVersion <= 5) {
        return;
    }
    binding.library = win::LoadLibrary("dwmapi.dll");
    if (!binding.library) {
        return;
    }
    for (std::size_t i = 0; i < kEntryNames.size(); ++i) {
        binding.entries[i] = win::GetProcAddress(binding.library, kEntryNames[i]);
    }
}

void InitializeDwmApi()
{
    win::OSVERSIONINFO version;
    // A failed version query passes 0, which takes the path that loads nothing.
    BindDwmApi(win::GetVersionEx(&version) ? version.dwMajorVersion : 0);
}

void FinalizeDwmApi() { Unbind(); }

}  // namespace detail

}  // namespace editors

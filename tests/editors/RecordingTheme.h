#pragma once
// A visual style that answers the edit, button and combo-box classes apart and notes what it draws, for
// tests of the native branches (the platform reports no visual styles).

#include "controls/clEntryPoints.h"

#include <cstdint>
#include <string>
#include <vector>

namespace editorstest {

struct ThemeDrawing {
    std::uintptr_t theme;
    int part;
    int state;
    bool operator==(const ThemeDrawing&) const = default;
};
inline std::vector<ThemeDrawing>& Drawn()
{
    static std::vector<ThemeDrawing> drawn;
    return drawn;
}
constexpr std::uintptr_t kEditTheme = 1;
constexpr std::uintptr_t kButtonTheme = 2;
constexpr std::uintptr_t kComboTheme = 3;

inline controls::HTHEME OpenClassTheme(win::HWND, const char16_t* classList)
{
    const std::u16string name(classList);
    const std::uintptr_t id = name == u"Button" ? kButtonTheme : name == u"ComboBox" ? kComboTheme : kEditTheme;
    return reinterpret_cast<controls::HTHEME>(id);
}
inline controls::HRESULT CloseClassTheme(controls::HTHEME) { return controls::S_OK; }
inline win::BOOL ThemeIsActive() { return win::TRUE; }
inline controls::HRESULT DrawBackground(controls::HTHEME theme, win::HDC, int part, int state, const win::RECT*, const win::RECT*)
{
    Drawn().push_back({reinterpret_cast<std::uintptr_t>(theme), part, state});
    return controls::S_OK;
}
inline controls::HRESULT ContentRect(controls::HTHEME, win::HDC, int, int, const win::RECT* bounds, win::RECT* content)
{
    *content = {bounds->left + 2, bounds->top + 2, bounds->right - 2, bounds->bottom - 2};
    return controls::S_OK;
}

// The library with those entry points.
inline controls::TuxThemeLibrary RecordingThemeLibrary()
{
    controls::TuxThemeLibrary library;
    library.OpenThemeData = &OpenClassTheme;
    library.CloseThemeData = &CloseClassTheme;
    library.IsThemeActive = &ThemeIsActive;
    library.DrawThemeBackground = &DrawBackground;
    library.GetThemeBackgroundContentRect = &ContentRect;
    return library;
}

}  // namespace editorstest

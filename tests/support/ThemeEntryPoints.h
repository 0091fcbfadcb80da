#pragma once
// The platform's entry points with a visual-style library of the test's own in place of the platform's.

#include "controls/clEntryPoints.h"

#include <algorithm>
#include <string>

namespace testsupport {

// The current theme's names as the blue colour scheme of the Luna style answers them.
inline controls::HRESULT LunaBlueThemeName(char16_t* file, int, char16_t* color, int, char16_t* size, int)
{
    const std::u16string fileName = u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    const std::u16string colorName = u"NormalColor";
    std::copy(fileName.begin(), fileName.end(), file);
    file[fileName.size()] = 0;
    std::copy(colorName.begin(), colorName.end(), color);
    color[colorName.size()] = 0;
    size[0] = 0;
    return controls::S_OK;
}

inline controls::TclEntryPoints EntryPointsWithTheme(const controls::TuxThemeLibrary* theme)
{
    controls::TclEntryPoints entries = controls::PlatformEntryPoints();
    entries.ThemeLibrary = theme;
    return entries;
}

}  // namespace testsupport

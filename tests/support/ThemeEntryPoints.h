#pragma once
// The platform's entry points with a visual-style library of the test's own in place of the platform's.

#include "controls/clEntryPoints.h"

namespace testsupport {

inline controls::TclEntryPoints EntryPointsWithTheme(const controls::TuxThemeLibrary* theme)
{
    controls::TclEntryPoints entries = controls::PlatformEntryPoints();
    entries.ThemeLibrary = theme;
    return entries;
}

}  // namespace testsupport

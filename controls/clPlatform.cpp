/*
 * Reads the system version once and keeps the answers as flags for other code to ask. Until
 * clDetectPlatform has run, the getters return false, so it must come before the first question.
 */
#include "controls/clPlatform.h"

#include "platform/gdi/SystemInfo.h"

namespace controls {

namespace {
struct PlatformFlags {
    bool win9x = false;
    bool nt4Up = false;
    bool win2000Up = false;
    bool winXPUp = false;
    bool vistaUp = false;
};
PlatformFlags platformFlags;
}  // namespace

bool clPlatformWin9x() { return platformFlags.win9x; }
bool clPlatformNT4Up() { return platformFlags.nt4Up; }
bool clPlatformWin2000Up() { return platformFlags.win2000Up; }
bool clPlatformWinXPUp() { return platformFlags.winXPUp; }
bool clPlatformVistaUp() { return platformFlags.vistaUp; }

void clDetectPlatform()
{
    win::OSVERSIONINFO info;
    win::GetVersionEx(&info);
    const bool nt = info.dwPlatformId == win::VER_PLATFORM_WIN32_NT;
    // Platform ids 0 and 1 are the systems not built on NT, so win9x and the flags that require nt
    // are never set together.
    platformFlags.win9x = info.dwPlatformId == 0 || info.dwPlatformId == 1;
    platformFlags.nt4Up = nt && info.dwMajorVersion > 3;
    platformFlags.win2000Up = nt && info.dwMajorVersion > 4;
    // Literally "minor above 0": version 6.0 does not count.
    platformFlags.winXPUp = nt && info.dwMajorVersion > 4 && info.dwMinorVersion > 0;
    platformFlags.vistaUp = info.dwMajorVersion > 5;
}

}  // namespace controls

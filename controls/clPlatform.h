#pragma once
// The system version flags, set once when the library starts.

namespace controls {

// The platform flags, set once by clDetectPlatform.
bool clPlatformWin9x();
bool clPlatformNT4Up();
bool clPlatformWin2000Up();
bool clPlatformWinXPUp();
bool clPlatformVistaUp();
void clDetectPlatform();

}  // namespace controls

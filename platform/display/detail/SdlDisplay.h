#pragma once
// The display thread over SDL's X11 video driver: the only code that includes SDL and X11 headers.

#include "platform/win/detail/DisplayDriver.h"

#include <cstdint>
#include <memory>
#include <string>

namespace win::detail {

// Opens the X display and starts the display thread; raises EDisplayError naming DISPLAY and SDL's
// error when it cannot. Once a display lost its connection no other can start in the process: the
// program is to end.
std::shared_ptr<DisplayDriver> StartSdlDisplay();

// The number of presents made so far (tests and the benchmark wait for it to move).
std::uint64_t PresentCount();
// The number of X errors the display's connection reported so far, each one ignored.
std::uint64_t XErrorCount();
// Whether the last display started lost its connection to the X server.
bool ConnectionLost();

}  // namespace win::detail

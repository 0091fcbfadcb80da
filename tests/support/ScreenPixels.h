#pragma once
// What the X screen shows: the root window's pixels in an area, read through the test process's own
// connection to its server (XScreen.h).

#include "platform/wintypes/Types.h"
#include "tests/support/XScreen.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The root window's pixels in area (screen coordinates), row by row, as 0x00RRGGBB; empty when the screen
// cannot be read or the area does not lie whole on it.
inline std::vector<std::uint32_t> ScreenPixels(const win::RECT& area)
{
    std::vector<std::uint32_t> pixels;
    XScreen* screen = XScreen::Current();
    if (!screen)
        return pixels;
    ScreenArea read{area.left, area.top, area.right - area.left, area.bottom - area.top};
    const ScreenArea asked = read;
    const std::string rgb = screen->Rgb(read);
    if (read != asked || rgb.empty())
        return pixels;
    const auto* bytes = reinterpret_cast<const unsigned char*>(rgb.data());
    pixels.reserve(rgb.size() / 3);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        pixels.push_back((std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2]);
    return pixels;
}

}  // namespace testsupport

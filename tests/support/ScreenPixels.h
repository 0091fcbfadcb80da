#pragma once
// What the X screen shows: the root window's pixels in an area, read by import.

#include "platform/wintypes/Types.h"
#include "tests/support/RunTool.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The root window's pixels in area (screen coordinates), row by row, as 0x00RRGGBB; empty when import fails
// or answers with another size.
inline std::vector<std::uint32_t> ScreenPixels(const win::RECT& area)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const auto shot = RunTool({"import", "-window", "root", "-crop",
                               std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(area.left) +
                                   "+" + std::to_string(area.top),
                               "-depth", "8", "rgb:-"});
    std::vector<std::uint32_t> pixels;
    if (shot.output.size() != std::size_t(width) * std::size_t(height) * 3)
        return pixels;
    const auto* rgb = reinterpret_cast<const unsigned char*>(shot.output.data());
    for (std::size_t i = 0; i + 2 < shot.output.size(); i += 3)
        pixels.push_back((std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2]);
    return pixels;
}

}  // namespace testsupport

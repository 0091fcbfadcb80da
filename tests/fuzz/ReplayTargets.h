#pragma once
// The fuzz targets a replay program holds: each one's entry points, renamed after it by the build.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

struct ReplayTarget {
    std::string_view name;
    int (*testOneInput)(const std::uint8_t* data, std::size_t size);
    // Null when the target has no initialisation step.
    int (*initialize)(int* argc, char*** argv);
};

// Generated for each replay program (tests/fuzz/CMakeLists.txt).
const std::vector<ReplayTarget>& ReplayTargets();

}  // namespace fuzz

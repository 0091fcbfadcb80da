#pragma once
// The X windows directly under the screen's root, as xwininfo lists them: a top-level window of the
// program shows there once the X server made it.

#include "platform/wintypes/Types.h"
#include "tests/support/RunTool.h"

#include <string>

namespace testsupport {

// Whether a child of the root has exactly rect's place and size (screen coordinates).
inline bool RootHasChildAt(const win::RECT& rect)
{
    const std::string geometry = std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top) +
                                 "+" + std::to_string(rect.left) + "+" + std::to_string(rect.top);
    return RunTool({"xwininfo", "-root", "-children"}).output.find(geometry) != std::string::npos;
}

}  // namespace testsupport

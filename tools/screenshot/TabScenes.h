#pragma once
// The screenshot tool's tab scene, for review of the tab styles:
//   tab-styles   one 300 x 90 page control per tab style 1, 2, 3, 5, 6, 7, 8, 9 and 10, in two columns
//                down a 640 x 480 window, each with three tabs, the second current and the third disabled

#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"

#include <memory>
#include <string>

namespace screenshot {

// Where the page control of the style at position index (0 .. 8) of the scene lies.
win::RECT TabSceneControlBounds(int index);

class TabScene {
public:
    virtual ~TabScene() = default;
    virtual win::HWND Main() const = 0;
};

// Makes and shows the scene; null for another name.
std::unique_ptr<TabScene> MakeTabScene(const std::string& name);

}  // namespace screenshot

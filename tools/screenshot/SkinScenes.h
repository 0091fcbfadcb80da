#pragma once
// The screenshot tool's skin scenes: skin-<Name> for each of the program's skins (Black, Blue, ...,
// UserSkin) shows a 480 x 360 window painted through that skin: a mock main menu bar, a toolbar with
// buttons in every state, an open menu, a floating caption with its buttons, a screen tip, tab headers
// over a page, a page control of three tabs in the skin tab style (the second current, the third
// disabled), and, through the skin's painter, buttons, check boxes, radio buttons, editor buttons, a
// progress bar, scroll-bar parts, header cells, a group box, a track bar and a size grip.
//
// Where things lie, for tests that look at the picture: the toolbar's "Bar" element covers kSkinSceneBar,
// and nothing is drawn over its middle column; the page control covers kSkinScenePages.

#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"

#include <memory>
#include <string>

namespace screenshot {

inline constexpr win::RECT kSkinSceneBar{4, 26, 244, 52};
inline constexpr win::RECT kSkinScenePages{8, 60, 244, 204};

// The scene's window and the controls on it, freed with the scene.
class SkinScene {
public:
    virtual ~SkinScene() = default;
    virtual win::HWND Main() const = 0;
};

// Makes and shows the scene; null for a name that is not "skin-" and a registered skin.
std::unique_ptr<SkinScene> MakeSkinScene(const std::string& name);

}  // namespace screenshot

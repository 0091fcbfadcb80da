#pragma once
// The screenshot tool's skin scenes: skin-<Name> for each of the program's skins (Black, Blue, ...,
// UserSkin) shows a 480 x 360 window painted through that skin: a mock main menu bar, a toolbar with
// buttons in every state, an open menu, a floating caption with its buttons, a screen tip, tab headers
// over a page, a page control of three tabs in the skin tab style (the second current, the third
// disabled), and, through the skin's painter, buttons, check boxes, radio buttons, editor buttons, a
// progress bar, scroll-bar parts, header cells, a group box, a track bar and a size grip. A toolbar button,
// a menu item, a tab header and a button are disabled.
//
// Where things lie, for tests that look at the picture: the toolbar's "Bar" element covers kSkinSceneBar,
// and nothing is drawn over its middle column; the page control covers kSkinScenePages; each disabled
// text (or command glyph) the skin colours itself lies inside its box of kSkinSceneDisabledTexts, on its
// own background and clear of frames (the disabled button's caption is embossed in the system's greys, as
// on every painter's buttons, and is not among them); the track bar's track covers kSkinSceneTrack, its selection the part left of
// kSkinSceneSelectionEnd, and its thumb lies right of that end.

#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"

#include <memory>
#include <string>

namespace screenshot {

inline constexpr win::RECT kSkinSceneBar{4, 26, 244, 52};
inline constexpr win::RECT kSkinScenePages{8, 60, 244, 204};

struct SkinSceneText {
    const char* what;
    win::RECT box;
};
inline constexpr SkinSceneText kSkinSceneDisabledTexts[] = {
    {"toolbar button", {188, 31, 208, 47}},
    {"menu item", {280, 48, 356, 64}},
    {"tab header", {450, 164, 472, 174}},
};
inline constexpr win::RECT kSkinSceneTrack{252, 300, 456, 306};
inline constexpr int kSkinSceneSelectionEnd = 334;

// The scene's window and the controls on it, freed with the scene.
class SkinScene {
public:
    virtual ~SkinScene() = default;
    virtual win::HWND Main() const = 0;
};

// Makes and shows the scene; null for a name that is not "skin-" and a registered skin.
std::unique_ptr<SkinScene> MakeSkinScene(const std::string& name);

}  // namespace screenshot

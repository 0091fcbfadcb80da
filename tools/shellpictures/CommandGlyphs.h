#pragma once
// The main window's command pictures: 16 x 16 pictograms, one per command of its menus and toolbar, in
// the order of its image list, and the picture of the menu bar's help button.

#include "platform/gui/graphics/Bitmap.h"

#include <memory>
#include <string>
#include <vector>

namespace shellpictures {

inline constexpr int kGlyphSide = 16;

struct CommandGlyph {
    // The items that show the picture (the recent files share one).
    std::vector<std::string> items;
    void (*draw)(gui::TCanvas& canvas);
};

// Each picture's position in the list is its ImageIndex.
const std::vector<CommandGlyph>& CommandGlyphs();

// A 16 x 16 picture drawn by draw on the colour the list leaves out (clFuchsia).
std::unique_ptr<gui::TBitmap> DrawGlyph(void (*draw)(gui::TCanvas& canvas));

void DrawHelpButton(gui::TCanvas& canvas);

}  // namespace shellpictures

#pragma once
// The main window's command pictures: pictograms, one per command of its menus and toolbar, in the order
// of its image list, the picture of the menu bar's help button, and in the same style the drives of a test
// window's image combo. Each is drawn on a 16 x 16 grid: at
// 16 x 16 for the menus, at 32 x 32 for the large buttons of the toolbar.

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {
class TCanvas;
}

namespace shellpictures {

inline constexpr int kGlyphSide = 16;
inline constexpr int kLargeGlyphSide = 32;

// Draws on the 16 x 16 grid; each unit of the grid, and of a pen's width, covers scale pixels, so a large
// picture is the same drawing at its own size rather than enlarged pixels.
class Sketch {
public:
    Sketch(gui::TCanvas& canvas, int scale);

    // Shapes are filled with fill and outlined width units wide in outline.
    void Colours(gui::TColor fill, gui::TColor outline, int width = 1);
    // Shapes are outlined only.
    void NoFill();
    void Outline(gui::TColor colour, int width);

    void Line(const std::vector<win::POINT>& points, gui::TColor colour, int width = 1);
    void Polygon(const std::vector<win::POINT>& points);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);

private:
    std::vector<win::POINT> Scaled(std::vector<win::POINT> points) const;

    gui::TCanvas& canvas_;
    int scale_;
};

using Drawing = void (*)(Sketch& sketch);

struct CommandGlyph {
    // The items that show the picture (the recent files share one).
    std::vector<std::string> items;
    Drawing draw;
};

// Each picture's position in the list is its ImageIndex.
const std::vector<CommandGlyph>& CommandGlyphs();

// The drives the image combo of the extended bar items' stored window lists (its image list ilDrives in
// tests/fixtures/bars/extended-items.form), in the order of its entries: pump, fan, compressor.
const std::vector<Drawing>& DriveGlyphs();

// A side x side picture (a multiple of the grid) drawn by draw on the colour the image list and the bars
// leave out (clFuchsia, which is also its bottom-left pixel).
std::unique_ptr<gui::TBitmap> DrawGlyph(Drawing draw, int side = kGlyphSide);

void DrawHelpButton(Sketch& sketch);

}  // namespace shellpictures

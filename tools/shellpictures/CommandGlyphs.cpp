/*
 * Draws small pictograms from filled shapes and lines on a 16-unit grid, and lists them against
 * the items that show them. DrawGlyph fills a new bitmap with clFuchsia, wraps its canvas in a
 * Sketch and runs one drawing function on it; the Sketch turns grid units into pixels. The
 * canvas's brush and pen are the shared state: a colour stays in force for the following shapes
 * until it is changed, so a drawing sets its colours before the shapes that need them. Shapes are
 * painted back to front, so the order of calls decides what covers what.
 */
#include "tools/shellpictures/CommandGlyphs.h"

#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Pen.h"

namespace shellpictures {

// Keeps a reference to the canvas, which must outlive the sketch.
Sketch::Sketch(gui::TCanvas& canvas, int scale) : canvas_(canvas), scale_(scale) {}

void Sketch::Colours(gui::TColor fill, gui::TColor outline, int width)
{
    // NoFill leaves the brush clear on the same canvas, so the solid style is set again here;
    // CheckUpdate goes from open arcs to filled arrow heads this way.
    canvas_.Brush()->SetStyle(gui::bsSolid);
    canvas_.Brush()->SetColor(fill);
    Outline(outline, width);
}

// Touches the brush alone. The pen keeps its last colour and width, which WebPage relies on for
// its inner ellipse.
void Sketch::NoFill() { canvas_.Brush()->SetStyle(gui::bsClear); }

void Sketch::Outline(gui::TColor colour, int width)
{
    canvas_.Pen()->SetColor(colour);
    // The width is in grid units too: 2 gives a pen of 2 pixels at scale 1 and 4 at scale 2, so
    // strokes keep their proportion to the shapes.
    canvas_.Pen()->SetWidth(width * scale_);
}

// Leaves the pen changed: a shape drawn next is outlined in this colour and width unless Colours
// or Outline comes first. The brush is not touched.
void Sketch::Line(const std::vector<win::POINT>& points, gui::TColor colour, int width)
{
    Outline(colour, width);
    canvas_.Polyline(Scaled(points));
}

// The canvas joins the last point to the first, so callers list each corner once.
void Sketch::Polygon(const std::vector<win::POINT>& points) { canvas_.Polygon(Scaled(points)); }

// As in GDI, right and bottom lie just past the shape: (0, 0, 16, 16) fills the whole grid, pixels
// 0 to 31 at scale 2.
void Sketch::Rectangle(int left, int top, int right, int bottom)
{
    canvas_.Rectangle(left * scale_, top * scale_, right * scale_, bottom * scale_);
}

void Sketch::Ellipse(int left, int top, int right, int bottom)
{
    canvas_.Ellipse(left * scale_, top * scale_, right * scale_, bottom * scale_);
}

// The start and end points need not lie on the curve: they give the directions from the ellipse's
// centre between which the arc runs, counterclockwise by GDI's default.
void Sketch::Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY)
{
    canvas_.Arc(left * scale_, top * scale_, right * scale_, bottom * scale_, startX * scale_, startY * scale_,
                endX * scale_, endY * scale_);
}

// Works on its own copy, so the caller's points stay in grid units. At scale 2 the point (13, 4)
// becomes (26, 8).
std::vector<win::POINT> Sketch::Scaled(std::vector<win::POINT> points) const
{
    for (win::POINT& point : points)
        point = {point.x * scale_, point.y * scale_};
    return points;
}

namespace {

// TColor holds blue in the high byte and red in the low one: 0x40C8F0 is red 0xF0, green 0xC8,
// blue 0x40, a warm yellow.
constexpr gui::TColor kOutline = 0x404040;
constexpr gui::TColor kPaper = gui::clWhite;
constexpr gui::TColor kFolder = 0x40C8F0;
constexpr gui::TColor kDisk = 0xA05020;
constexpr gui::TColor kSteel = 0xB0B0B0;
constexpr gui::TColor kHelpBlue = 0xD07020;

// A sheet with its top right corner folded, at the left of the picture.
void Page(Sketch& sketch)
{
    // Leaves the paper brush and outline pen set; drawings that add filled shapes on top set their
    // own colours first.
    sketch.Colours(kPaper, kOutline);
    sketch.Polygon({{2, 0}, {9, 0}, {13, 4}, {13, 15}, {2, 15}});
    sketch.Line({{9, 0}, {9, 4}, {13, 4}}, kOutline);
}

// A sheet with lines of text: a stored report.
void Report(Sketch& sketch)
{
    Page(sketch);
    for (int y : {6, 8, 10, 12})
        sketch.Line({{4, y}, {11, y}}, gui::clGray);
}

void NewProject(Sketch& sketch)
{
    Page(sketch);
    // A yellow spark at the corner: something new.
    sketch.Colours(gui::clYellow, 0x0090C0);
    // Four long points around (12, 4), 4 units out, with the corners between them 1 unit out
    // diagonally.
    sketch.Polygon({{12, 0}, {13, 3}, {16, 4}, {13, 5}, {12, 8}, {11, 5}, {8, 4}, {11, 3}});
}

void OpenProject(Sketch& sketch)
{
    sketch.Colours(0x2098C8, kOutline);
    // The back is painted first; the flap shares its bottom edge from x = 0 to 13 and hides its
    // lower part.
    sketch.Polygon({{0, 3}, {5, 3}, {6, 5}, {13, 5}, {13, 14}, {0, 14}});
    // The front flap, opened towards the viewer.
    sketch.Colours(kFolder, kOutline);
    sketch.Polygon({{3, 8}, {16, 8}, {13, 14}, {0, 14}});
}

// The inner parts follow the size: with right and bottom 15 the label spans x 3 to 12 and the
// shutter x 4 to 11, y 10 to 15. Since the shutter runs from 4 to right - 4, right has to be more
// than 8.
void Disk(Sketch& sketch, int right, int bottom)
{
    sketch.Colours(kDisk, 0x602000);
    sketch.Polygon({{0, 0}, {right - 2, 0}, {right, 2}, {right, bottom}, {0, bottom}});
    sketch.Colours(kPaper, kPaper);
    sketch.Rectangle(3, 1, right - 3, 6);
    sketch.Colours(kSteel, 0x606060);
    sketch.Rectangle(4, bottom - 5, right - 4, bottom);
}

void SaveProject(Sketch& sketch) { Disk(sketch, 15, 15); }

void SaveAs(Sketch& sketch)
{
    // A smaller disk leaves room at the right and below for the pencil, which is painted over its
    // corner.
    Disk(sketch, 12, 12);
    // A pencil writing the new name.
    sketch.Colours(0x00A0F0, kOutline);
    sketch.Polygon({{15, 7}, {16, 8}, {9, 15}, {7, 15}, {7, 14}, {14, 7}});
}

void CloseProject(Sketch& sketch)
{
    Page(sketch);
    sketch.Line({{5, 7}, {12, 14}}, gui::clRed, 2);
    sketch.Line({{12, 7}, {5, 14}}, gui::clRed, 2);
}

void ProgramSetup(Sketch& sketch)
{
    // A cog: eight teeth round a wheel with a hole.
    sketch.Colours(0x707070, 0x303030);
    // Each of the four bars, upright, level and two diagonal, runs through the middle and makes
    // two opposite teeth. The wheel comes after them to hide the crossing.
    sketch.Rectangle(6, 0, 10, 16);
    sketch.Rectangle(0, 6, 16, 10);
    sketch.Polygon({{2, 4}, {4, 2}, {14, 12}, {12, 14}});
    sketch.Polygon({{12, 2}, {14, 4}, {4, 14}, {2, 12}});
    sketch.Ellipse(2, 2, 14, 14);
    // The hole is painted in DrawGlyph's background colour, so it is left out along with the
    // background when the picture is added to a masked image list.
    sketch.Colours(gui::clFuchsia, 0x303030);
    sketch.Ellipse(5, 5, 11, 11);
}

void Exit(Sketch& sketch)
{
    // An open door and an arrow leaving through it.
    sketch.Colours(0x2050A0, 0x103060);
    sketch.Rectangle(1, 0, 9, 16);
    // The doorway lighter than the dark toolbars it stands on.
    sketch.Colours(0x80C0E0, 0x80C0E0);
    // Reaches the door's right and bottom edges, so the dark frame shows only at the left and top,
    // 2 units wide.
    sketch.Rectangle(3, 2, 9, 16);
    sketch.Colours(0x20A020, 0x106010);
    sketch.Polygon({{6, 7}, {11, 7}, {11, 4}, {16, 8}, {11, 12}, {11, 9}, {6, 9}});
}

void Fan(Sketch& sketch)
{
    // Four blades round a hub, in a ring.
    sketch.Colours(0xE8E8E8, 0x505050);
    sketch.Ellipse(0, 0, 16, 16);
    sketch.Colours(0xC07830, 0x804010);
    // Each further blade is the one before turned a quarter about (8, 8), which takes (x, y) to
    // (16 - y, x): (5, 2) becomes (14, 5), and (9, 1) becomes (15, 9). The hub is painted last,
    // over the tips where they meet.
    sketch.Polygon({{8, 8}, {5, 2}, {9, 1}});
    sketch.Polygon({{8, 8}, {14, 5}, {15, 9}});
    sketch.Polygon({{8, 8}, {11, 14}, {7, 15}});
    sketch.Polygon({{8, 8}, {2, 11}, {1, 7}});
    sketch.Colours(0x303030, 0x303030);
    sketch.Ellipse(6, 6, 10, 10);
}

void Pump(Sketch& sketch)
{
    // A volute with its outlet pipe, on a base, and the water it moves.
    sketch.Colours(0x909090, 0x404040);
    sketch.Rectangle(9, 1, 16, 6);
    sketch.Ellipse(1, 3, 13, 15);
    sketch.Rectangle(0, 14, 14, 16);
    sketch.Colours(0xF0A040, 0xA05010);
    sketch.Ellipse(4, 6, 10, 12);
    sketch.Colours(0xF0A040, 0xF0A040);
    // Covers the pipe's right outline between y = 2 and 5, so the water runs out to the picture's
    // edge.
    sketch.Rectangle(13, 2, 16, 5);
}

void Compressor(Sketch& sketch)
{
    // A receiver tank on its feet, the compressor block on top with its belt wheel.
    sketch.Colours(0x303030, 0x303030);
    sketch.Rectangle(2, 13, 4, 16);
    sketch.Rectangle(12, 13, 14, 16);
    sketch.Colours(0x3040C0, 0x102060);
    // The two ellipses are the tank's rounded ends. The rectangle after them runs from one centre,
    // x = 3, to the other, x = 13, and covers their inner halves.
    sketch.Ellipse(0, 7, 6, 14);
    sketch.Ellipse(10, 7, 16, 14);
    sketch.Rectangle(3, 7, 13, 14);
    sketch.Colours(kSteel, 0x505050);
    sketch.Rectangle(2, 1, 9, 7);
    sketch.Colours(0x505050, 0x202020);
    sketch.Ellipse(9, 0, 16, 7);
}

void ActiveProject(Sketch& sketch)
{
    Page(sketch);
    // The open project, marked as the one in work.
    sketch.Line({{4, 9}, {7, 12}, {12, 6}}, 0x00A000, 2);
}

void Calculator(Sketch& sketch)
{
    sketch.Colours(0x505050, 0x202020);
    sketch.Rectangle(2, 0, 14, 16);
    sketch.Colours(0x90E0A0, 0x305030);
    sketch.Rectangle(4, 2, 12, 6);
    // Fill and outline match because at scale 1 a one-unit outline would take up the whole of a 2
    // x 2 key.
    sketch.Colours(0xE0E0E0, 0xE0E0E0);
    for (int y : {8, 11})
        for (int x : {4, 7, 10})
            sketch.Rectangle(x, y, x + 2, y + 2);
    sketch.Colours(0x2080F0, 0x2080F0);
    sketch.Rectangle(4, 14, 12, 15);
}

// A card showing a sum sign over a ruler; the ruler's marks tell the units.
void Formula(Sketch& sketch, gui::TColor ruler, int marks)
{
    sketch.Colours(kPaper, kOutline);
    sketch.Rectangle(0, 0, 16, 16);
    sketch.Line({{11, 2}, {4, 2}, {8, 6}, {4, 10}, {11, 10}}, 0x800000);
    sketch.Colours(ruler, 0x404040);
    sketch.Rectangle(1, 12, 15, 15);
    for (int i = 1; i < marks; ++i) {
        // Counts parts, not lines: 4 parts give inner marks at x = 4, 8 and 11, and the ruler's
        // ends serve as the outer ones. Multiplying before dividing keeps the rounding small, and
        // with 1 part or fewer the loop never reaches the division. Even marks are drawn 2 units
        // long, odd ones 1.
        const int x = 1 + 14 * i / marks;
        sketch.Line({{x, 12}, {x, i % 2 == 0 ? 14 : 13}}, 0x404040);
    }
}

void EnglishFormulas(Sketch& sketch) { Formula(sketch, 0x60D0F0, 4); }
void MetricFormulas(Sketch& sketch) { Formula(sketch, 0x80E080, 7); }

void HelpContents(Sketch& sketch)
{
    // A book, its pages showing at the bottom.
    sketch.Colours(kPaper, kOutline);
    // The cover is set up and to the left of this block, so a strip of paper stays visible at the
    // right and bottom.
    sketch.Rectangle(3, 2, 15, 16);
    sketch.Colours(kHelpBlue, 0x803010);
    sketch.Polygon({{1, 0}, {13, 0}, {13, 13}, {1, 13}});
    sketch.Line({{3, 1}, {3, 12}}, 0xF0C090);
    sketch.Line({{6, 4}, {7, 3}, {9, 3}, {10, 4}, {10, 5}, {8, 7}, {8, 8}}, kPaper);
    sketch.Line({{8, 10}, {8, 11}}, kPaper);
}

void WebPage(Sketch& sketch)
{
    // A globe with its meridians and parallels.
    sketch.Colours(0xF0B050, 0x905010);
    sketch.Ellipse(0, 0, 16, 16);
    sketch.NoFill();
    sketch.Ellipse(4, 0, 12, 16);
    sketch.Line({{8, 0}, {8, 15}}, 0x905010);
    sketch.Line({{0, 8}, {15, 8}}, 0x905010);
    sketch.Line({{2, 4}, {14, 4}}, 0x905010);
    sketch.Line({{2, 12}, {14, 12}}, 0x905010);
}

void CheckUpdate(Sketch& sketch)
{
    // Two arrows chasing each other round: fetch the newer version.
    sketch.NoFill();
    sketch.Outline(0x10A010, 2);
    // This arc runs from the upper right over the top to the upper left, the next from the lower
    // left under the bottom to the lower right. The gaps at the sides take the arrow heads, each
    // at the end of its arc.
    sketch.Arc(1, 1, 15, 15, 15, 5, 1, 5);
    sketch.Arc(1, 1, 15, 15, 1, 11, 15, 11);
    sketch.Colours(0x10A010, 0x10A010);
    sketch.Polygon({{1, 3}, {6, 3}, {1, 8}});
    sketch.Polygon({{15, 13}, {10, 13}, {15, 8}});
}

void About(Sketch& sketch)
{
    sketch.Colours(kHelpBlue, 0x803010);
    sketch.Ellipse(0, 0, 16, 16);
    sketch.Colours(kPaper, kPaper);
    sketch.Rectangle(7, 3, 9, 5);
    sketch.Rectangle(7, 6, 9, 13);
}

}  // namespace

const std::vector<CommandGlyph>& CommandGlyphs()
{
    // Built once, on the first call. WithCommandPictures numbers the entries as it walks them, so
    // Report is image 6 for all four of its items, and inserting an entry moves the index of each
    // one after it.
    static const std::vector<CommandGlyph> glyphs = {
        {{"NewProject"}, NewProject},
        {{"OpenProject"}, OpenProject},
        {{"SaveLargeButton"}, SaveProject},
        {{"SaveAsLargeButton1"}, SaveAs},
        {{"uxBarButton1"}, CloseProject},
        {{"PropertiesLargeButton1"}, ProgramSetup},
        {{"HIS1", "HIS2", "HIS3", "HIS4"}, Report},
        {{"uxBarButton7"}, Exit},
        {{"FanApplication"}, Fan},
        {{"PumpApplication"}, Pump},
        {{"ActiveLargeButton1"}, ActiveProject},
        {{"BtnCalc"}, Calculator},
        {{"Formulas"}, EnglishFormulas},
        {{"formulas2"}, MetricFormulas},
        {{"HelpLargeButton1"}, HelpContents},
        {{"btnHomePage"}, WebPage},
        {{"uxBarButton2"}, CheckUpdate},
        {{"btnAboutUs"}, About},
    };
    return glyphs;
}

const std::vector<Drawing>& DriveGlyphs()
{
    // WithDrivePictures adds these in turn, making the pump image 0, the fan 1 and the compressor
    // 2.
    static const std::vector<Drawing> glyphs = {Pump, Fan, Compressor};
    return glyphs;
}

std::unique_ptr<gui::TBitmap> DrawGlyph(Drawing draw, int side)
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->SetPixelFormat(gui::pf24bit);
    bitmap->SetSize(side, side);
    gui::TCanvas& canvas = *bitmap->Canvas();
    // Whatever the drawing leaves unpainted keeps this colour, the same one the callers pass to
    // AddMasked as the mask.
    canvas.Brush()->SetColor(gui::clFuchsia);
    canvas.FillRect(win::RECT{0, 0, side, side});
    // Whole-number division: 16 gives scale 1 and 32 gives 2, while 24 would still give 1 and fill
    // just the top left 16 x 16. A side under 16 gives 0, which collapses the drawing to a point.
    Sketch sketch(canvas, side / kGlyphSide);
    draw(sketch);
    return bitmap;
}

// Kept out of CommandGlyphs because it takes no image index: the caller passes it to DrawGlyph and
// stores the bitmap as a property of its own.
void DrawHelpButton(Sketch& sketch)
{
    sketch.Colours(kHelpBlue, 0x803010);
    sketch.Ellipse(0, 0, 16, 16);
    sketch.Line({{5, 5}, {6, 3}, {10, 3}, {11, 5}, {8, 8}, {8, 10}}, kPaper, 2);
    sketch.Colours(kPaper, kPaper);
    sketch.Rectangle(7, 11, 9, 13);
}

}  // namespace shellpictures

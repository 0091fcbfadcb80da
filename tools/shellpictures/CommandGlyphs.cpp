#include "tools/shellpictures/CommandGlyphs.h"

#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Pen.h"

namespace shellpictures {
namespace {

constexpr gui::TColor kOutline = 0x404040;
constexpr gui::TColor kPaper = gui::clWhite;
constexpr gui::TColor kFolder = 0x40C8F0;
constexpr gui::TColor kDisk = 0xA05020;
constexpr gui::TColor kSteel = 0xB0B0B0;
constexpr gui::TColor kHelpBlue = 0xD07020;

void Colours(gui::TCanvas& canvas, gui::TColor fill, gui::TColor outline, int width = 1)
{
    canvas.Brush()->SetStyle(gui::bsSolid);
    canvas.Brush()->SetColor(fill);
    canvas.Pen()->SetColor(outline);
    canvas.Pen()->SetWidth(width);
}

void Line(gui::TCanvas& canvas, const std::vector<win::POINT>& points, gui::TColor colour, int width = 1)
{
    canvas.Pen()->SetColor(colour);
    canvas.Pen()->SetWidth(width);
    canvas.Polyline(points);
}

// A sheet with its top right corner folded, at the left of the picture.
void Page(gui::TCanvas& canvas)
{
    Colours(canvas, kPaper, kOutline);
    canvas.Polygon({{2, 0}, {9, 0}, {13, 4}, {13, 15}, {2, 15}});
    Line(canvas, {{9, 0}, {9, 4}, {13, 4}}, kOutline);
}

// A sheet with lines of text: a stored report.
void Report(gui::TCanvas& canvas)
{
    Page(canvas);
    for (int y : {6, 8, 10, 12})
        Line(canvas, {{4, y}, {11, y}}, gui::clGray);
}

void NewProject(gui::TCanvas& canvas)
{
    Page(canvas);
    // A yellow spark at the corner: something new.
    Colours(canvas, gui::clYellow, 0x0090C0);
    canvas.Polygon({{12, 0}, {13, 3}, {16, 4}, {13, 5}, {12, 8}, {11, 5}, {8, 4}, {11, 3}});
}

void OpenProject(gui::TCanvas& canvas)
{
    Colours(canvas, 0x2098C8, kOutline);
    canvas.Polygon({{0, 3}, {5, 3}, {6, 5}, {13, 5}, {13, 14}, {0, 14}});
    // The front flap, opened towards the viewer.
    Colours(canvas, kFolder, kOutline);
    canvas.Polygon({{3, 8}, {16, 8}, {13, 14}, {0, 14}});
}

void Disk(gui::TCanvas& canvas, int right, int bottom)
{
    Colours(canvas, kDisk, 0x602000);
    canvas.Polygon({{0, 0}, {right - 2, 0}, {right, 2}, {right, bottom}, {0, bottom}});
    Colours(canvas, kPaper, kPaper);
    canvas.Rectangle(3, 1, right - 3, 6);
    Colours(canvas, kSteel, 0x606060);
    canvas.Rectangle(4, bottom - 5, right - 4, bottom);
}

void SaveProject(gui::TCanvas& canvas) { Disk(canvas, 15, 15); }

void SaveAs(gui::TCanvas& canvas)
{
    Disk(canvas, 12, 12);
    // A pencil writing the new name.
    Colours(canvas, 0x00A0F0, kOutline);
    canvas.Polygon({{15, 7}, {16, 8}, {9, 15}, {7, 15}, {7, 14}, {14, 7}});
}

void CloseProject(gui::TCanvas& canvas)
{
    Page(canvas);
    Line(canvas, {{5, 7}, {12, 14}}, gui::clRed, 2);
    Line(canvas, {{12, 7}, {5, 14}}, gui::clRed, 2);
}

void ProgramSetup(gui::TCanvas& canvas)
{
    // A cog: eight teeth round a wheel with a hole.
    Colours(canvas, 0x707070, 0x303030);
    for (const win::RECT& tooth : {win::RECT{6, 0, 10, 16}, win::RECT{0, 6, 16, 10}})
        canvas.Rectangle(tooth);
    canvas.Polygon({{2, 4}, {4, 2}, {14, 12}, {12, 14}});
    canvas.Polygon({{12, 2}, {14, 4}, {4, 14}, {2, 12}});
    canvas.Ellipse(2, 2, 14, 14);
    Colours(canvas, gui::clFuchsia, 0x303030);
    canvas.Ellipse(5, 5, 11, 11);
}

void Exit(gui::TCanvas& canvas)
{
    // An open door and an arrow leaving through it.
    Colours(canvas, 0x2050A0, 0x103060);
    canvas.Rectangle(1, 0, 9, 16);
    // The doorway lighter than the dark toolbars it stands on.
    Colours(canvas, 0x80C0E0, 0x80C0E0);
    canvas.Rectangle(3, 2, 9, 16);
    Colours(canvas, 0x20A020, 0x106010);
    canvas.Polygon({{6, 7}, {11, 7}, {11, 4}, {16, 8}, {11, 12}, {11, 9}, {6, 9}});
}

void Fan(gui::TCanvas& canvas)
{
    // Four blades round a hub, in a ring.
    Colours(canvas, 0xE8E8E8, 0x505050);
    canvas.Ellipse(0, 0, 16, 16);
    Colours(canvas, 0xC07830, 0x804010);
    canvas.Polygon({{8, 8}, {5, 2}, {9, 1}});
    canvas.Polygon({{8, 8}, {14, 5}, {15, 9}});
    canvas.Polygon({{8, 8}, {11, 14}, {7, 15}});
    canvas.Polygon({{8, 8}, {2, 11}, {1, 7}});
    Colours(canvas, 0x303030, 0x303030);
    canvas.Ellipse(6, 6, 10, 10);
}

void Pump(gui::TCanvas& canvas)
{
    // A volute with its outlet pipe, on a base, and the water it moves.
    Colours(canvas, 0x909090, 0x404040);
    canvas.Rectangle(9, 1, 16, 6);
    canvas.Ellipse(1, 3, 13, 15);
    canvas.Rectangle(0, 14, 14, 16);
    Colours(canvas, 0xF0A040, 0xA05010);
    canvas.Ellipse(4, 6, 10, 12);
    Colours(canvas, 0xF0A040, 0xF0A040);
    canvas.Rectangle(13, 2, 16, 5);
}

void ActiveProject(gui::TCanvas& canvas)
{
    Page(canvas);
    // The open project, marked as the one in work.
    Line(canvas, {{4, 9}, {7, 12}, {12, 6}}, 0x00A000, 2);
}

void Calculator(gui::TCanvas& canvas)
{
    Colours(canvas, 0x505050, 0x202020);
    canvas.Rectangle(2, 0, 14, 16);
    Colours(canvas, 0x90E0A0, 0x305030);
    canvas.Rectangle(4, 2, 12, 6);
    Colours(canvas, 0xE0E0E0, 0xE0E0E0);
    for (int y : {8, 11})
        for (int x : {4, 7, 10})
            canvas.Rectangle(x, y, x + 2, y + 2);
    Colours(canvas, 0x2080F0, 0x2080F0);
    canvas.Rectangle(4, 14, 12, 15);
}

// A card showing a sum sign over a ruler; the ruler's marks tell the units.
void Formula(gui::TCanvas& canvas, gui::TColor ruler, int marks)
{
    Colours(canvas, kPaper, kOutline);
    canvas.Rectangle(0, 0, 16, 16);
    Line(canvas, {{11, 2}, {4, 2}, {8, 6}, {4, 10}, {11, 10}}, 0x800000);
    Colours(canvas, ruler, 0x404040);
    canvas.Rectangle(1, 12, 15, 15);
    for (int i = 1; i < marks; ++i) {
        const int x = 1 + 14 * i / marks;
        Line(canvas, {{x, 12}, {x, i % 2 == 0 ? 14 : 13}}, 0x404040);
    }
}

void EnglishFormulas(gui::TCanvas& canvas) { Formula(canvas, 0x60D0F0, 4); }
void MetricFormulas(gui::TCanvas& canvas) { Formula(canvas, 0x80E080, 7); }

void HelpContents(gui::TCanvas& canvas)
{
    // A book, its pages showing at the bottom.
    Colours(canvas, kPaper, kOutline);
    canvas.Rectangle(3, 2, 15, 16);
    Colours(canvas, kHelpBlue, 0x803010);
    canvas.Polygon({{1, 0}, {13, 0}, {13, 13}, {1, 13}});
    Line(canvas, {{3, 1}, {3, 12}}, 0xF0C090);
    Line(canvas, {{6, 4}, {7, 3}, {9, 3}, {10, 4}, {10, 5}, {8, 7}, {8, 8}}, kPaper);
    Line(canvas, {{8, 10}, {8, 11}}, kPaper);
}

void WebPage(gui::TCanvas& canvas)
{
    // A globe with its meridians and parallels.
    Colours(canvas, 0xF0B050, 0x905010);
    canvas.Ellipse(0, 0, 16, 16);
    canvas.Brush()->SetStyle(gui::bsClear);
    canvas.Ellipse(4, 0, 12, 16);
    Line(canvas, {{8, 0}, {8, 15}}, 0x905010);
    Line(canvas, {{0, 8}, {15, 8}}, 0x905010);
    Line(canvas, {{2, 4}, {14, 4}}, 0x905010);
    Line(canvas, {{2, 12}, {14, 12}}, 0x905010);
}

void CheckUpdate(gui::TCanvas& canvas)
{
    // Two arrows chasing each other round: fetch the newer version.
    canvas.Brush()->SetStyle(gui::bsClear);
    canvas.Pen()->SetColor(0x10A010);
    canvas.Pen()->SetWidth(2);
    canvas.Arc(1, 1, 15, 15, 15, 5, 1, 5);
    canvas.Arc(1, 1, 15, 15, 1, 11, 15, 11);
    Colours(canvas, 0x10A010, 0x10A010);
    canvas.Polygon({{1, 3}, {6, 3}, {1, 8}});
    canvas.Polygon({{15, 13}, {10, 13}, {15, 8}});
}

void About(gui::TCanvas& canvas)
{
    Colours(canvas, kHelpBlue, 0x803010);
    canvas.Ellipse(0, 0, 16, 16);
    Colours(canvas, kPaper, kPaper);
    canvas.Rectangle(7, 3, 9, 5);
    canvas.Rectangle(7, 6, 9, 13);
}

}  // namespace

const std::vector<CommandGlyph>& CommandGlyphs()
{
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

std::unique_ptr<gui::TBitmap> DrawGlyph(void (*draw)(gui::TCanvas& canvas))
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->SetPixelFormat(gui::pf24bit);
    bitmap->SetSize(kGlyphSide, kGlyphSide);
    gui::TCanvas& canvas = *bitmap->Canvas();
    canvas.Brush()->SetColor(gui::clFuchsia);
    canvas.FillRect(win::RECT{0, 0, kGlyphSide, kGlyphSide});
    draw(canvas);
    return bitmap;
}

void DrawHelpButton(gui::TCanvas& canvas)
{
    Colours(canvas, kHelpBlue, 0x803010);
    canvas.Ellipse(0, 0, 16, 16);
    Line(canvas, {{5, 5}, {6, 3}, {10, 3}, {11, 5}, {8, 8}, {8, 10}}, kPaper, 2);
    Colours(canvas, kPaper, kPaper);
    canvas.Rectangle(7, 11, 9, 13);
}

}  // namespace shellpictures

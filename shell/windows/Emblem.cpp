#include "shell/windows/Emblem.h"

#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Pen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace shell {
namespace {

// The emblem is designed on a grid of 64 units; Unit maps a grid point into the square.
// Halves round away from zero here: the pictures stored in the windows' forms were drawn that way.
struct Square {
    int left;
    int top;
    int side;
    int X(double unit) const { return left + int(std::lround(unit * side / 64.0)); }
    int Y(double unit) const { return top + int(std::lround(unit * side / 64.0)); }
    int Pen(double units) const { return std::max(1, int(std::lround(units * side / 64.0))); }
};

constexpr gui::TColor kSteel = 0x00604830;   // dark steel blue (BGR)
constexpr gui::TColor kBlade = 0x00C08040;   // blade blue
constexpr gui::TColor kHousing = 0x00F0E8E0; // pale housing
constexpr gui::TColor kMotor = 0x00805838;   // motor body
constexpr gui::TColor kFin = 0x00A07850;     // cooling fins

// The motor: a body with cooling fins, a terminal box and feet, and its shaft reaching to the right.
void DrawMotor(gui::TCanvas& canvas, const Square& s)
{
    canvas.Pen()->SetColor(kSteel);
    canvas.Pen()->SetWidth(s.Pen(1));
    canvas.Brush()->SetColor(kMotor);
    canvas.Rectangle(s.X(2), s.Y(40), s.X(28), s.Y(58));     // body
    canvas.Rectangle(s.X(10), s.Y(35), s.X(20), s.Y(40));    // terminal box
    canvas.Rectangle(s.X(4), s.Y(58), s.X(26), s.Y(61));     // feet
    canvas.Pen()->SetColor(kFin);
    for (int fin = 0; fin < 4; ++fin) {
        const int y = s.Y(44 + fin * 4);
        canvas.MoveTo(s.X(5), y);
        canvas.LineTo(s.X(25), y);
    }
    canvas.Pen()->SetColor(kSteel);
    canvas.Brush()->SetColor(kSteel);
    canvas.Rectangle(s.X(28), s.Y(47), s.X(34), s.Y(51));    // shaft
}

// The fan: a round housing with five curved-back blades around the hub, the wheel the motor turns.
void DrawFan(gui::TCanvas& canvas, const Square& s)
{
    const double cx = 44, cy = 26, radius = 19;
    canvas.Pen()->SetColor(kSteel);
    canvas.Pen()->SetWidth(s.Pen(1.5));
    canvas.Brush()->SetColor(kHousing);
    canvas.Ellipse(s.X(cx - radius), s.Y(cy - radius), s.X(cx + radius), s.Y(cy + radius));
    canvas.Pen()->SetWidth(s.Pen(1));
    canvas.Brush()->SetColor(kBlade);
    const double pi = std::acos(-1.0);
    for (int blade = 0; blade < 5; ++blade) {
        const double a = blade * 2 * pi / 5;
        auto at = [&](double angle, double r) {
            return win::POINT{s.X(cx + r * std::cos(angle)), s.Y(cy + r * std::sin(angle))};
        };
        canvas.Polygon({at(a - 0.25, 5), at(a + 0.15, 16), at(a + 0.55, 15), at(a + 0.35, 5)});
    }
    canvas.Brush()->SetColor(kSteel);
    canvas.Ellipse(s.X(cx - 5), s.Y(cy - 5), s.X(cx + 5), s.Y(cy + 5));   // hub
    // The shaft joins the wheel's stand below the housing.
    canvas.Rectangle(s.X(34), s.Y(47), s.X(cx + 2), s.Y(51));
    canvas.Rectangle(s.X(cx - 2), s.Y(cy + radius - 1), s.X(cx + 2), s.Y(51));
}

}  // namespace

void DrawEmblem(gui::TCanvas& canvas, const win::RECT& area)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const int side = std::min(width, height);
    if (side <= 0)
        return;
    const Square square{area.left + (width - side) / 2, area.top + (height - side) / 2, side};
    const gui::TColor penColor = canvas.Pen()->Color();
    const int penWidth = canvas.Pen()->Width();
    const gui::TColor brushColor = canvas.Brush()->Color();
    const gui::TBrushStyle brushStyle = canvas.Brush()->Style();
    canvas.Brush()->SetStyle(gui::bsSolid);
    DrawMotor(canvas, square);
    DrawFan(canvas, square);
    canvas.Pen()->SetColor(penColor);
    canvas.Pen()->SetWidth(penWidth);
    canvas.Brush()->SetColor(brushColor);
    canvas.Brush()->SetStyle(brushStyle);
}

}  // namespace shell

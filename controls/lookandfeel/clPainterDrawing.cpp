/*
 * Turns a rectangle and a few options into the pixels of arrows, expand boxes, crosses, chevrons,
 * sort marks, header arrows, cell text and clock faces. Most glyphs are centred with integer
 * arithmetic and built from one-pixel-thick fills or single pixels; the sort mark and the clock
 * hands go through the canvas pen instead. Arrow triangles take two steps: ComputeArrowPolygon
 * places the corners, and PaintArrowTriangle relies on their order to fill them. Nothing is kept
 * between calls except what stays on the canvas, such as pen colour, font and clip region, so the
 * order in which a caller paints matters.
 */
#include "controls/lookandfeel/clPainterDrawing.h"

#include "controls/clGeometry.h"
#include "platform/wintypes/Types.h"

#include <cmath>
#include <numbers>

// The drawing routines every painter shares.

namespace controls {

namespace {

// Integer division drops the half towards zero: 3 and 8 give 5, while -3 and 0 give -1.
int Centre(int a, int b)
{
    return (a + b) / 2;
}

// The dial of a clock drawn in a rectangle: its centre, and its radii two pixels in from the edge.
struct ClockDial {
    // The centre is a whole pixel held as a double, while the radii keep their halves: a width of
    // 101 from 0 gives cx 50 and rx 48.5.
    explicit ClockDial(const win::RECT& rect)
        : cx(Centre(rect.left, rect.right)), cy(Centre(rect.top, rect.bottom)), rx(clRectGetWidth(rect) / 2.0 - 2),
          ry(clRectGetHeight(rect) / 2.0 - 2)
    {
    }
    double cx;
    double cy;
    double rx;
    double ry;
};

}  // namespace

// The right bound is exclusive, so a run from 4 to 9 paints five pixels.
void FillRun(TclCanvas& canvas, int left, int right, int y, gui::TColor color)
{
    if (left < right)
        canvas.FillRectColor(win::RECT{left, y, right, y + 1}, color);
}

void FillColumn(TclCanvas& canvas, int x, int top, int bottom, gui::TColor color)
{
    if (top < bottom)
        canvas.FillRectColor(win::RECT{x, top, x + 1, bottom}, color);
}

int clCellTextFlags(TclHorzAlignment horz, TclVertAlignment vert, bool multiLine, bool endEllipsis)
{
    // Both tables are indexed by the enumerators' values, so their entries must stay in the order
    // of the alignment enums.
    static constexpr int horzFlags[] = {clTextLeft, clTextRight, clTextHCenter};
    static constexpr int vertFlags[] = {clTextTop, clTextBottom, clTextVCenter};
    int flags = horzFlags[horz] | vertFlags[vert];
    flags |= multiLine ? clTextWordBreak : clTextSingleLine;
    if (endEllipsis)
        flags |= clTextEndEllipsis;
    return flags;
}

// The corners are inclusive pixel positions. For an up arrow in a 17 x 17 rect at the origin with
// size 0, size becomes 16 / 4 + 1 = 5 and base 9, which gives the apex (8, 6) and the base corners
// (4, 10) and (12, 10).
std::array<win::POINT, 3> ComputeArrowPolygon(const win::RECT& source, int size, bool proportional,
                                              TclArrowDirection direction)
{
    win::RECT rect = source;
    if (proportional) {
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (width > height) {
            rect.left += (width - height) / 2;
            // The far edge is derived from the moved near edge, so the result is exactly square
            // even when the difference is odd: 21 x 10 becomes columns 5 to 15.
            rect.right = rect.left + height;
        } else {
            rect.top += (height - width) / 2;
            rect.bottom = rect.top + width;
        }
    }
    const bool vertical = direction == cladUp || direction == cladDown;
    if (size == 0)
        size = ((vertical ? rect.right - rect.left : rect.bottom - rect.top) - 1) / 4 + 1;
    // An odd base leaves a single apex pixel, and each further row adds one pixel on either side.
    const int base = 2 * size - 1;
    if (vertical) {
        const int x = (rect.left + rect.right - base) / 2;
        const int y = (rect.top + rect.bottom - size) / 2;
        const int apexY = direction == cladUp ? y : y + size - 1;
        const int baseY = direction == cladUp ? y + size - 1 : y;
        return {win::POINT{x + size - 1, apexY}, win::POINT{x, baseY}, win::POINT{x + base - 1, baseY}};
    }
    const int x = (rect.left + rect.right - size) / 2;
    const int y = (rect.top + rect.bottom - base) / 2;
    const int apexX = direction == cladLeft ? x : x + size - 1;
    const int baseX = direction == cladLeft ? x + size - 1 : x;
    return {win::POINT{apexX, y + size - 1}, win::POINT{baseX, y}, win::POINT{baseX, y + base - 1}};
}

// Needs the apex first: the depth comes from the distance between the first two points, and line k
// is 2k + 1 pixels long. With the apex at (8, 6) and a base corner at (4, 10) there are five rows,
// the last covering columns 4 to 12.
void PaintArrowTriangle(TclCanvas& canvas, const std::array<win::POINT, 3>& points, TclArrowDirection direction,
                        gui::TColor color)
{
    const win::POINT apex = points[0];
    const bool vertical = direction == cladUp || direction == cladDown;
    const int depth = vertical ? std::abs(points[1].y - apex.y) + 1 : std::abs(points[1].x - apex.x) + 1;
    for (int k = 0; k < depth; ++k) {
        if (vertical) {
            const int y = direction == cladUp ? apex.y + k : apex.y - k;
            FillRun(canvas, apex.x - k, apex.x + k + 1, y, color);
        } else {
            const int x = direction == cladLeft ? apex.x + k : apex.x - k;
            FillColumn(canvas, x, apex.y - k, apex.y + k + 1, color);
        }
    }
}

void PaintExpandCross(TclCanvas& canvas, const win::RECT& rect, gui::TColor color, bool expanded)
{
    const int cx = Centre(rect.left, rect.right);
    const int cy = Centre(rect.top, rect.bottom);
    // The width sets the length of both bars, so the box is taken to be square. A width of 9 gives
    // a = 2 and bars of five pixels.
    const int a = (rect.right - rect.left - 4) / 2;
    canvas.FillRectColor(win::RECT{cx - a, cy, cx + a + 1, cy + 1}, color);
    if (!expanded)
        canvas.FillRectColor(win::RECT{cx, cy - a, cx + 1, cy + a + 1}, color);
}

void PaintDismissCross(TclCanvas& canvas, const win::RECT& rect, TclButtonState glyphState, gui::TColor color,
                       int side)
{
    // With an odd side both diagonals meet in the same middle row; a side of 8 becomes 7 and they
    // cross at i = 3. The two-pixel runs make the cross side + 1 columns wide.
    if (side % 2 == 0)
        --side;
    int x = (rect.left + rect.right - side) / 2;
    int y = (rect.top + rect.bottom - side) / 2;
    if (glyphState == cxbsPressed) {
        ++x;
        ++y;
    }
    for (int i = 0; i < side; ++i) {
        FillRun(canvas, x + i, x + i + 2, y + i, color);
        FillRun(canvas, x + i, x + i + 2, y + side - 1 - i, color);
    }
}

void PaintGroupExpandChevrons(TclCanvas& canvas, const win::RECT& rect, gui::TColor color, bool expanded)
{
    const int x = (rect.left + rect.right - 7) / 2;
    const int top = (rect.top + rect.bottom - 9) / 2;
    for (int chevron = 0; chevron < 2; ++chevron)
        for (int thickness = 0; thickness < 2; ++thickness)
            for (int i = 0; i < 4; ++i) {
                // i counts outwards from the middle column, so i = 0 is the tip, at the top when
                // expanded and at the bottom otherwise. The last row is top + 4 + 1 + 3, which
                // makes up the nine rows used for centring.
                const int y = top + 4 * chevron + thickness + (expanded ? i : 3 - i);
                canvas.SetPixelColor(x + 3 - i, y, color);
                canvas.SetPixelColor(x + 3 + i, y, color);
            }
}

void PaintSortTriangle(TclCanvas& canvas, const win::RECT& rect, bool ascending, gui::TColor color1,
                       gui::TColor color2, win::POINT extent)
{
    const int w = extent.x;
    const int h = extent.y;
    // An even width has two middle columns, and d is the left one. With w = 8 in a rect from 0 to
    // 20, d is 9, f 4 and g 3: the left edge ends at column 9, the right edge at d + f - g = 10.
    // An odd width shares one apex column.
    const int d = (rect.left + rect.right) / 2 - (w % 2 == 0 ? 1 : 0);
    const int f = w / 2;
    const int g = w % 2 == 0 ? f - 1 : f;
    const int dir = ascending ? 1 : -1;
    // e is the apex row and dir leads from it to the base. For h = 7 in rows 0 to 20 it is 6
    // ascending and 12 descending, so both forms occupy rows 6 to 12.
    const int e = ascending ? (rect.top + rect.bottom - h) / 2 : (rect.top + rect.bottom + h) / 2 - 1;
    gui::TPen* pen = canvas.GetCanvasPen();
    pen->SetColor(color1);
    canvas.MovePenTo(d + f, e + (h - 2) * dir);
    canvas.DrawLineTo(d + f - g, e);
    canvas.DrawLineTo(d + f, e + (h - 1) * dir);
    // The base is drawn between the two possible colour changes, so changing the pen before or
    // after it decides which colour the base gets.
    if (!ascending)
        pen->SetColor(color2);
    canvas.DrawLineTo(d - g, e + (h - 1) * dir);
    if (ascending)
        pen->SetColor(color2);
    canvas.DrawLineTo(d, e);
    canvas.DrawLineTo(d - g, e + (h - w % 2) * dir);
}

void PaintHeaderArrows(TclCanvas& canvas, const win::RECT& rect, gui::TColor color, int inset, int arrows)
{
    const int height = rect.bottom - rect.top;
    int d = height / 2;
    // An odd d makes d + 1 even, so the columns shrink by two down to the apex pair. A height of
    // 16 gives d = 9 and columns of 10, 8, 6, 4 and 2 rows.
    if (d % 2 == 0)
        ++d;
    // The flat side, inset - 1 pixels inside the end, spans d + 1 rows about the middle; each column outwards
    // loses a row at either end, so the apex column of two rows lies d div 2 + 1 columns beyond it.
    const int leftFlat = rect.left + inset - 1;
    const int rightFlat = rect.right - (inset - 1);
    for (int k = 0; k <= d / 2; ++k) {
        const int top = rect.top + (height - (d + 1)) / 2 + k;
        const int bottom = top + d + 1 - 2 * k;
        // The extra -1 on the left mirrors the right side, because a column fills the pixel to the
        // right of its x.
        if (arrows & 1)
            FillColumn(canvas, leftFlat - 1 - k, top, bottom, color);
        if (arrows & 2)
            FillColumn(canvas, rightFlat + k, top, bottom, color);
    }
}

void PaintCellText(TclCanvas& canvas, const win::RECT& textRect, TclHorzAlignment horz, TclVertAlignment vert,
                   bool multiLine, bool endEllipsis, std::string_view text, gui::TFont* font, gui::TColor textColor)
{
    if (text.empty())
        return;
    // A clear brush keeps the text from painting over its background. Afterwards the brush is set
    // to solid whatever it was before, and the font and its colour stay changed.
    canvas.GetCanvasBrush()->SetStyle(gui::bsClear);
    if (font)
        canvas.GetCanvasFont()->Assign(font);
    // Set after Assign, so that textColor wins over the colour of the given font.
    canvas.GetCanvasFont()->SetColor(textColor);
    canvas.PaintText(text, textRect, clCellTextFlags(horz, vert, multiLine, endEllipsis));
    canvas.GetCanvasBrush()->SetStyle(gui::bsSolid);
}

void PaintArrowHeaderEnds(TclCanvas& canvas, const win::RECT& rect, int borderWidth, int inset, int arrows)
{
    // Only the vertical bounds shrink, so inset still counts from the ends of the full rect.
    win::RECT area = rect;
    area.top += borderWidth + 1;
    --area.bottom;
    PaintHeaderArrows(canvas, area, gui::clWindowText, inset, arrows);
}

TclArrowDirection ScrollArrowDirection(bool horizontal, TclScrollBarPart part)
{
    if (horizontal)
        return part == clsbpFirstButton ? cladLeft : cladRight;
    return part == clsbpFirstButton ? cladUp : cladDown;
}

void PaintClockHands(TclCanvas& canvas, const win::RECT& rect, double time, gui::TColor handColor, gui::TColor secondColor)
{
    constexpr double pi = std::numbers::pi;
    const ClockDial dial(rect);
    const gui::TColor teal = gui::TColor(win::RGB(0, 128, 128));
    const double fraction = time - std::floor(time);
    // Taking the floor first makes negative times work: -0.25 gives 0.75, or 18:00. The modulo
    // catches a fraction that rounds up to 86400 and turns it into midnight.
    const long seconds = std::lround(fraction * 86400) % 86400;
    const long hour = seconds / 3600;
    const long minute = seconds / 60 % 60;
    const long second = seconds % 60;
    // reach is a fraction of the radii, but sideways is in pixels at right angles to the hand, so
    // thickness does not grow with the dial.
    const auto at = [&](double angle, double reach, double sideways) {
        return win::POINT{int(std::lround(dial.cx + dial.rx * reach * std::cos(angle) - sideways * std::sin(angle))),
                          int(std::lround(dial.cy + dial.ry * reach * std::sin(angle) + sideways * std::cos(angle)))};
    };
    const auto hand = [&](double angle, double reach, double back, double halfWidth) {
        const win::POINT tip = at(angle, reach, 0);
        canvas.ApplyBrushColor(handColor);
        canvas.GetCanvasPen()->SetColor(handColor);
        canvas.DrawPolygon({tip, at(angle, 0, halfWidth), at(angle, -back, 0), at(angle, 0, -halfWidth)});
        // Must follow the polygon, which would otherwise cover the tip pixel.
        canvas.SetPixelColor(tip.x, tip.y, teal);
    };
    // Angle 0 points to three o'clock and grows clockwise, since y runs downwards; hence three
    // hours, 10800 seconds, are subtracted. At 6:30 this is 12600 / 43200 of a turn, 105 degrees,
    // halfway between six and seven.
    hand(double((hour % 12) * 3600 + minute * 60 + second - 10800) * 2 * pi / 43200, 0.75, 0.15, 4.5);
    hand(double(minute * 60 + second - 900) * 2 * pi / 3600, 0.85, 0.2, 3.5);
    const win::POINT tip = at(double(second - 15) * 2 * pi / 60, 0.9, 0);
    canvas.GetCanvasPen()->SetColor(secondColor);
    canvas.MovePenTo(int(dial.cx), int(dial.cy));
    canvas.DrawLineTo(tip.x, tip.y);
}

void PaintClockMarks(TclCanvas& canvas, const win::RECT& rect)
{
    constexpr double pi = std::numbers::pi;
    const ClockDial dial(rect);
    for (int i = 0; i < 60; i += 5) {
        const double angle = i * 2 * pi / 60;
        const int x = int(std::lround(dial.cx + dial.rx * std::cos(angle)));
        const int y = int(std::lround(dial.cy + dial.ry * std::sin(angle)));
        canvas.SetPixelColor(x, y, gui::TColor(win::RGB(0, 128, 128)));
        canvas.SetPixelColor(x - 1, y, gui::TColor(win::RGB(0, 255, 255)));
        canvas.SetPixelColor(x + 1, y, gui::clBtnText);
        canvas.SetPixelColor(x, y + 1, gui::clBtnText);
        // Later painting cannot overwrite the mark until the caller restores the clip, so the
        // marks can be drawn before the face behind them.
        canvas.ExcludeFromClip(win::RECT{x - 1, y - 1, x + 2, y + 2});
    }
}

}  // namespace controls

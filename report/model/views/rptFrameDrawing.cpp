/*
 * Draws the frame of a view: first the drop shadow, then each side that is switched on.
 * rptSetFramePen must prepare the canvas pen before rptDrawFrameSide is called, because the solid,
 * double and dashed styles stroke with whatever pen is set. Thick dashed sides are built from
 * parallel strokes; fsAltDot and fsSquare use a geometric pen of their own or, if it cannot be
 * made, are drawn dot by dot. The widths of all sides follow the horizontal scale, those of
 * horizontal sides included.
 */
#include "report/model/views/rptFrameDrawing.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/Pen.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Pen.h"
#include "report/model/views/rptView.h"

#include <algorithm>
#include <cstdlib>

namespace report {

namespace {

void StrokeLine(gui::TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The two strokes of a double side, with the view's colour between them.
void DrawDoubleSide(gui::TCanvas& canvas, const TrptFrameSide& side, int d, gui::TColor background)
{
    // Where a neighbouring side is on, the outer stroke is lengthened by d and the inner one
    // shortened by d, so that both meet the neighbour's strokes. Left and top (kinds 0 and 2) have
    // their outer stroke first, hence the turned signs. A left side at x 10 from y 20 to 100 with
    // d 3 and both neighbours gets its outer stroke at x 7 from 17 to 103 and its inner one at x
    // 13 from 23 to 97.
    int g1 = side.before ? d : 0;
    int g2 = side.after ? d : 0;
    if (side.kind == 0 || side.kind == 2) {
        g1 = -g1;
        g2 = -g2;
    }
    const bool vertical = side.x1 == side.x2;
    if (vertical)
        StrokeLine(canvas, side.x1 - d, side.y1 + g1, side.x2 - d, side.y2 - g2);
    else
        StrokeLine(canvas, side.x1 + g1, side.y1 - d, side.x2 - g2, side.y2 - d);
    if (background != gui::clNone) {
        // The pen is already d wide, so this stroke fills the gap between the two; the line's
        // colour must be back before the second one.
        const gui::TColor color = canvas.Pen()->Color();
        canvas.Pen()->SetColor(background);
        StrokeLine(canvas, side.x1, side.y1, side.x2, side.y2);
        canvas.Pen()->SetColor(color);
    }
    if (vertical)
        StrokeLine(canvas, side.x1 + d, side.y1 - g1, side.x2 + d, side.y2 + g2);
    else
        StrokeLine(canvas, side.x1 - g1, side.y1 + d, side.x2 + g2, side.y2 + d);
}

// The dots of a side one by one, where no geometric pen of width d can be made (the system draws none
// that wide): every 2d pixels across an area as large as the side (an extent of 0 taking d) from d div 2
// before its start, single pixels while d < 2, else circles or squares of d, in the line's colour.
void DrawDotPattern(gui::TCanvas& canvas, const TrptFrameSide& side, const TrptFrameLine& line, int d)
{
    const long long size = std::max(d, 1);
    const long long step = 2 * size;
    const long long left = side.x1 - size / 2, top = side.y1 - size / 2;
    const long long width = side.x2 != side.x1 ? std::llabs(0LL + side.x2 - side.x1) : size;
    const long long height = side.y2 != side.y1 ? std::llabs(0LL + side.y2 - side.y1) : size;
    // Only the dots that reach the clip box are drawn.
    const win::RECT clip = canvas.ClipRect();
    // Skips whole steps only, so the dots keep their places whatever part is repainted. From 0
    // with size 3 and a clip start of 100, 97 / 6 gives 16 steps and the first dot is at 96; the
    // next, at 102, lies inside.
    const auto first = [step, size](long long from, long long clipFrom) {
        return clipFrom - size > from ? from + (clipFrom - size - from) / step * step : from;
    };
    gui::TBrush& brush = *canvas.Brush();
    gui::TPen& pen = *canvas.Pen();
    const gui::TColor brushColor = brush.Color();
    const gui::TBrushStyle brushStyle = brush.Style();
    const gui::TPenStyle penStyle = pen.Style();
    brush.SetColor(line.Color);
    brush.SetStyle(gui::bsSolid);
    pen.SetStyle(gui::psClear);
    for (long long y = first(top, clip.top); y < top + height && y < clip.bottom; y += step)
        for (long long x = first(left, clip.left); x < left + width && x < clip.right; x += step) {
            const win::RECT dot{int(x), int(y), int(x + size), int(y + size)};
            if (size < 2)
                canvas.SetPixels(dot.left, dot.top, line.Color);
            else if (line.Style == fsSquare)
                canvas.FillRect(dot);
            else
                canvas.Ellipse(dot);
        }
    pen.SetStyle(penStyle);
    brush.SetStyle(brushStyle);
    brush.SetColor(brushColor);
}

// Round dots every 2d, or squares of d with gaps of d, drawn by a geometric pen of width d.
void DrawDotSide(gui::TCanvas& canvas, const TrptFrameSide& side, const TrptFrameLine& line, int d,
                 gui::TColor background)
{
    if (background != gui::clNone) {
        const gui::TColor color = canvas.Pen()->Color();
        canvas.Pen()->SetColor(background);
        rptDrawThickLine(canvas, side.x1, side.y1, side.x2, side.y2, d);
        canvas.Pen()->SetColor(color);
    }
    const int width = std::max(d, 1);
    win::DWORD styles[2] = {1, 1};
    win::DWORD cap = win::PS_ENDCAP_FLAT;
    if (width > 1 && line.Style == fsSquare) {
        styles[0] = styles[1] = win::DWORD(width);
    } else if (width > 1) {
        // A dash of length 0 with round caps comes out as a circle as wide as the pen: with width
        // 4 the dots start every 8 pixels and leave gaps of 4. Squares keep the flat cap, as a
        // longer one would run into their gaps.
        styles[0] = 0;
        styles[1] = win::DWORD(2 * width);
        cap = win::PS_ENDCAP_ROUND;
    }
    const win::LOGBRUSH brush{win::BS_SOLID, gui::ColorToRGB(line.Color), 0};
    const win::HPEN pen =
        win::ExtCreatePen(win::PS_GEOMETRIC | win::PS_USERSTYLE | cap, win::DWORD(width), &brush, 2, styles);
    if (!pen)
        return DrawDotPattern(canvas, side, line, d);
    const win::HDC dc = canvas.Handle();
    const win::HGDIOBJ previous = win::SelectObject(dc, pen);
    win::MoveToEx(dc, side.x1, side.y1, nullptr);
    win::LineTo(dc, side.x2, side.y2);
    // A pen must not be deleted while a device context has it selected, so the previous one goes
    // back first.
    win::SelectObject(dc, previous);
    win::DeleteObject(pen);
}

}  // namespace

void rptDrawThickLine(gui::TCanvas& canvas, int x1, int y1, int x2, int y2, int width)
{
    const long long w = width <= 0 ? 1 : width;
    // An even width has one offset more on the negative side: width 4 gives -2 to 1, width 5 gives
    // -2 to 2.
    long long first = -(w / 2);
    long long last = w % 2 == 0 ? w / 2 - 1 : w / 2;
    const bool acrossY = std::llabs(0LL + x2 - x1) > std::llabs(0LL + y2 - y1);
    // A line beside the clip box draws nothing: only the offsets that reach it count.
    const win::RECT clip = canvas.ClipRect();
    const long long low = acrossY ? std::min(y1, y2) : std::min(x1, x2);
    const long long high = acrossY ? std::max(y1, y2) : std::max(x1, x2);
    // For a horizontal line at y 10 of width 1000 and a clip box from 0 to 200, the offsets shrink
    // from -500 to 499 down to -11 to 190, so 202 strokes do instead of 1000. For a line wholly
    // outside, first ends above last and nothing is drawn.
    first = std::max(first, (acrossY ? clip.top : clip.left) - high - 1);
    last = std::min(last, (acrossY ? clip.bottom : clip.right) - low);
    for (long long d = first; d <= last; ++d) {
        if (acrossY)
            StrokeLine(canvas, x1, int(y1 + d), x2, int(y2 + d));
        else
            StrokeLine(canvas, int(x1 + d), y1, int(x2 + d), y2);
    }
}

int rptSetFramePen(gui::TCanvas& canvas, const TrptFrameLine& line, double scaleX)
{
    gui::TPen& pen = *canvas.Pen();
    pen.SetColor(line.Color);
    pen.SetMode(gui::pmCopy);
    switch (line.Style) {
    case fsSolid:
    case fsDouble:
        pen.SetStyle(gui::psSolid);
        pen.SetWidth(rptDeviceCoord(line.Width * scaleX));
        break;
    case fsDash:
        pen.SetStyle(gui::psDash);
        // The system's dashed pens show their dashes only at a width of one pixel;
        // rptDrawFrameSide repeats the stroke to reach the line's width.
        pen.SetWidth(1);
        break;
    case fsDot:
        pen.SetStyle(gui::psDot);
        pen.SetWidth(1);
        break;
    case fsDashDot:
        pen.SetStyle(gui::psDashDot);
        pen.SetWidth(1);
        break;
    case fsDashDotDot:
        pen.SetStyle(gui::psDashDotDot);
        pen.SetWidth(1);
        break;
    case fsAltDot:
    case fsSquare:
        pen.SetStyle(gui::psSolid);
        pen.SetWidth(1);
        break;
    }
    return pen.Width();
}

void rptDrawFrameSide(gui::TCanvas& canvas, const TrptFrameSide& side, const TrptFrameLine& line, double scaleX,
                      gui::TColor background)
{
    const int d = rptDeviceCoord(line.Width * scaleX);
    switch (line.Style) {
    case fsSolid:
        StrokeLine(canvas, side.x1, side.y1, side.x2, side.y2);
        break;
    case fsDouble:
        DrawDoubleSide(canvas, side, d, background);
        break;
    case fsAltDot:
    case fsSquare:
        DrawDotSide(canvas, side, line, d, background);
        break;
    case fsDash:
    case fsDot:
    case fsDashDot:
    case fsDashDotDot:
        rptDrawThickLine(canvas, side.x1, side.y1, side.x2, side.y2, d);
        break;
    }
}

// --- the view's frame ---

void TrptView::DrawThickLine(int x1, int y1, int x2, int y2, int width)
{
    rptDrawThickLine(*DrawCanvas(), x1, y1, x2, y2, width);
}

void TrptView::DrawFrame()
{
    gui::TCanvas& canvas = *DrawCanvas();
    const TrptFrame& frame = *Frame();
    // The shadow does not depend on any side being on. With s 4 the offsets -2 to 1 around
    // DevRight + 2 cover DevRight to DevRight + 3, a band along the view's right edge.
    if (frame.DropShadow) {
        canvas.Pen()->SetStyle(gui::psSolid);
        canvas.Pen()->SetWidth(1);
        canvas.Pen()->SetMode(gui::pmCopy);
        canvas.Pen()->SetColor(frame.ShadowColor);
        const int s = rptDeviceCoord(frame.ShadowWidth * DrawScaleX());
        DrawThickLine(DevRight() + s / 2, DevTop() + s, DevRight() + s / 2, DevBottom(), s);
        const int t = rptDeviceCoord(frame.ShadowWidth * DrawScaleY());
        DrawThickLine(DevLeft() + t, DevBottom() + t / 2, DevRight() + t, DevBottom() + t / 2, t);
    }
    // A frame colour of clNone or a frame width of 0 hides all four sides, whatever the lines hold
    // for themselves.
    if (frame.Typ == 0 || frame.Color() == gui::clNone || frame.Width() == 0)
        return;
    canvas.Brush()->SetStyle(gui::bsSolid);
    if (frame.Style() != fsSolid) {
        if (Color() == gui::clNone)
            canvas.Brush()->SetStyle(gui::bsClear);
        else
            canvas.Brush()->SetColor(Color());
    }
    auto has = [&frame](TrptFrameType type) { return (frame.Typ & 1 << type) != 0; };
    const double scaleX = DrawScaleX();
    if (has(ftLeft)) {
        // With a pen two pixels wide the side starts one pixel higher, to close the corner with
        // the top side.
        const int pen = rptSetFramePen(canvas, *frame.LeftLine(), scaleX);
        rptDrawFrameSide(canvas, {DevLeft(), DevTop() - (pen == 2 ? 1 : 0), DevLeft(), DevBottom(), 0, has(ftTop),
                                  has(ftBottom)},
                         *frame.LeftLine(), scaleX, Color());
    }
    if (has(ftRight)) {
        rptSetFramePen(canvas, *frame.RightLine(), scaleX);
        rptDrawFrameSide(canvas, {DevRight(), DevTop(), DevRight(), DevBottom(), 1, has(ftTop), has(ftBottom)},
                         *frame.RightLine(), scaleX, Color());
    }
    if (has(ftTop)) {
        rptSetFramePen(canvas, *frame.TopLine(), scaleX);
        rptDrawFrameSide(canvas, {DevLeft(), DevTop(), DevRight(), DevTop(), 2, has(ftLeft), has(ftRight)},
                         *frame.TopLine(), scaleX, Color());
    }
    if (has(ftBottom)) {
        // LineTo leaves out its end point, so a one-pixel pen would stop short of DevRight and
        // leave the corner open; the side is drawn one pixel further. The dashed and dotted styles
        // count here too, as their pen is one pixel wide.
        const int pen = rptSetFramePen(canvas, *frame.BottomLine(), scaleX);
        rptDrawFrameSide(canvas, {DevLeft(), DevBottom(), DevRight() + (pen == 1 ? 1 : 0), DevBottom(), 3, has(ftLeft),
                                  has(ftRight)},
                         *frame.BottomLine(), scaleX, Color());
    }
}

}  // namespace report

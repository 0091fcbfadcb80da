/*
 * Draws a report line as a single frame side or as a diagonal, with optional arrowheads at either
 * end. Draw first flattens a line that is not diagonal, then has PrepareDraw set up the canvas and
 * device coordinates that DrawDiagonal, DrawFrame and DrawArrow read, so none of these can run
 * before it. Arrowheads come last, over the line, and a solid one is cut to the neighbourhood of
 * the clip box before it is filled.
 */
#include "report/model/views/rptLineView.h"

#include "platform/gui/graphics/Canvas.h"
#include "report/model/rptRes.h"
#include "report/model/views/rptFrameDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace report {

namespace {

// A polygon reaching beyond the box is cut to it (the box lies outside the clip by more than the pen's
// width, so the cut edges never show): filling it then costs no more than the clip's size.
std::vector<win::POINT> CutToBox(const std::vector<win::POINT>& polygon, const win::RECT& box)
{
    const bool inside = std::all_of(polygon.begin(), polygon.end(), [&box](const win::POINT& p) {
        return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
    });
    if (inside)
        return polygon;
    // Kept in floating point through all four cuts, so rounding happens once, at the end.
    struct P {
        double x, y;
    };
    std::vector<P> points;
    for (const win::POINT& p : polygon)
        points.push_back({double(p.x), double(p.y)});
    // One edge of the box at a time: keep what lies on its inner side.
    auto cut = [&points](auto inside, auto cross) {
        std::vector<P> kept;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const P a = points[i];
            const P b = points[(i + 1) % points.size()];
            if (inside(a))
                kept.push_back(a);
            // A crossing is computed only when the two ends lie on different sides of the edge, so
            // the divisor in atX and atY is never zero. From (-10, 0) to (30, 40) with the left
            // edge at 0, y is 0 + 40 * 10 / 40, giving (0, 10).
            if (inside(a) != inside(b))
                kept.push_back(cross(a, b));
        }
        points = std::move(kept);
    };
    auto atX = [](double x) {
        return [x](P a, P b) { return P{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](double y) {
        return [y](P a, P b) { return P{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    // Each cut works on what the one before left; a polygon wholly beyond one edge ends up empty,
    // which the caller has to expect.
    cut([&box](P p) { return p.x >= box.left; }, atX(box.left));
    cut([&box](P p) { return p.x <= box.right; }, atX(box.right));
    cut([&box](P p) { return p.y >= box.top; }, atY(box.top));
    cut([&box](P p) { return p.y <= box.bottom; }, atY(box.bottom));
    std::vector<win::POINT> result;
    for (const P& p : points)
        result.push_back({rptDeviceCoord(p.x), rptDeviceCoord(p.y)});
    return result;
}

}  // namespace

TrptCustomLineView::TrptCustomLineView(classes::TComponent* owner) : TrptStretcheable(owner)
{
    SetPreparedFlags(PreparedFlags() & ~(1 << pfWhole));
}

TrptCustomLineView::TrptCustomLineView(classes::TComponent* owner, int kind) : TrptCustomLineView(owner)
{
    SetDesignMode(true);
    // Any kind but 0 is diagonal: 1 has no arrowheads, 2 one at the end, 3 one at the start, 4
    // both.
    diagonal_ = kind != 0;
    arrowEnd_ = kind == 2 || kind == 4;
    arrowStart_ = kind == 3 || kind == 4;
}

const classes::TClassInfo& TrptCustomLineView::StaticClass()
{
    static const classes::TClassInfo info("TrptCustomLineView", &TrptStretcheable::StaticClass());
    return info;
}

const classes::TClassInfo& TrptLineView::StaticClass()
{
    using L = TrptLineView;
    static const classes::TClassInfo info("TrptLineView", &TrptCustomLineView::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<L> builder(c);
        builder.Property("Diagonal", &L::Diagonal, &L::SetDiagonal).Default(0)
            .Property("ArrowStart", &L::ArrowStart, &L::SetArrowStart).Default(0)
            .Property("ArrowEnd", &L::ArrowEnd, &L::SetArrowEnd).Default(0)
            .Property("ArrowWidth", &L::ArrowWidth, &L::SetArrowWidth).Default(5)
            .Property("ArrowLength", &L::ArrowLength, &L::SetArrowLength).Default(20)
            .Property("ArrowSolid", &L::ArrowSolid, &L::SetArrowSolid).Default(0)
            .Property("Frame", &L::Frame, &L::SetFrame)
            .Property("TagStr", &L::TagStr, &L::SetTagStr)
            .Property("URL", &L::URL, &L::SetURL);
        PublishViewProperties(builder);
    });
    return info;
}

std::string TrptCustomLineView::GetTypeName() const
{
    return rptGetResources().Get("obLine");
}

void TrptCustomLineView::Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    // A straight line is reduced to one side of its frame: a view 3 wide and 40 high gets width 0
    // and keeps the left side, and equal sizes count as vertical. This changes the view itself,
    // and comes before PrepareDraw so that the flattened size is the one prepared.
    if (!diagonal_) {
        if (Height() >= Width()) {
            SetWidth(0);
            Frame()->Typ = 1 << ftLeft;
        } else {
            SetHeight(0);
            Frame()->Typ = 1 << ftTop;
        }
    }
    PrepareDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    if (diagonal_)
        DrawDiagonal();
    else
        DrawFrame();
    // The tip is passed first and the opposite end second; the head is built from the tip back
    // towards that end.
    if (arrowStart_)
        DrawArrow(DevLeft(), DevTop(), DevRight(), DevBottom());
    if (arrowEnd_)
        DrawArrow(DevRight(), DevBottom(), DevLeft(), DevTop());
}

void TrptCustomLineView::DrawDiagonal()
{
    const TrptFrame& frame = *Frame();
    // A zero width stops only the line: DrawArrow checks the colour alone, so arrowheads still
    // appear.
    if (frame.Color() == gui::clNone || frame.Width() == 0)
        return;
    gui::TCanvas& canvas = *DrawCanvas();
    canvas.Brush()->SetStyle(Color() == gui::clNone ? gui::bsClear : gui::bsSolid);
    if (Color() != gui::clNone)
        canvas.Brush()->SetColor(Color());
    // Works on a copy so the view's frame keeps its own style and width. A double line is drawn
    // solid here, since a diagonal has no inner and outer stroke.
    TrptFrameLine pen(frame);
    pen.Color = frame.Color();
    pen.Style = frame.Style() == fsDouble ? fsSolid : frame.Style();
    pen.Width = 0;
    rptSetFramePen(canvas, pen, DrawScaleX());
    // DrawThickLine builds the thickness from one-pixel lines side by side, so a wider pen would
    // thicken the line twice.
    canvas.Pen()->SetWidth(1);
    DrawThickLine(DevLeft(), DevTop(), DevRight(), DevBottom(), DevFrameWidth());
}

void TrptCustomLineView::DrawArrow(int tipX, int tipY, int otherX, int otherY)
{
    if (Frame()->Color() == gui::clNone)
        return;
    // Both measures use the horizontal scale, so the head keeps its proportions when the two
    // scales differ.
    const double w = arrowWidth_ * DrawScaleX();
    const double l = arrowLength_ * DrawScaleX();
    double baseX, baseY, barbDX, barbDY;
    // The 0LL makes the subtraction 64-bit, so far-apart coordinates cannot overflow. Ends within
    // 8 pixels horizontally are treated as vertical and get an upright head.
    if (std::abs(0LL + tipX - otherX) > 8) {
        // Of the two points at distance l from the tip on the line, the one towards the other end.
        const double dx = double(otherX) - tipX;
        const double dy = double(otherY) - tipY;
        const double length = std::hypot(dx, dy);
        // The barbs lie at right angles to the line, w to each side of the base. With the tip at
        // (0, 0), the other end at (30, 40), l = 10 and w = 5, length is 50, the base (6, 8) and
        // the barb offset (-4, 3), so the barbs are (2, 11) and (10, 5).
        baseX = tipX + l * dx / length;
        baseY = tipY + l * dy / length;
        barbDX = -w * dy / length;
        barbDY = w * dx / length;
    } else {
        const double below = tipY + l;
        // The head points up when the spot l below the tip is still on the line, otherwise down:
        // with the tip at 100, the other end at 20 and l = 20, 120 is off the line, so the base is
        // at 80.
        const bool belowBetween = below >= std::min(tipY, otherY) && below <= std::max(tipY, otherY);
        baseX = tipX;
        baseY = belowBetween ? below : tipY - l;
        barbDX = -w;
        barbDY = 0;
    }
    const win::POINT tip{tipX, tipY};
    const win::POINT barb1{rptDeviceCoord(baseX + barbDX), rptDeviceCoord(baseY + barbDY)};
    const win::POINT barb2{rptDeviceCoord(baseX - barbDX), rptDeviceCoord(baseY - barbDY)};
    gui::TCanvas& canvas = *DrawCanvas();
    canvas.Pen()->SetStyle(gui::psSolid);
    canvas.Pen()->SetColor(Frame()->Color());
    if (arrowSolid_) {
        canvas.Brush()->SetStyle(gui::bsSolid);
        canvas.Brush()->SetColor(Frame()->Color());
        const win::RECT clip = canvas.ClipRect();
        const int margin = canvas.Pen()->Width() + 2;
        const std::vector<win::POINT> head = CutToBox(
            {tip, barb1, barb2, tip}, {clip.left - margin, clip.top - margin, clip.right + margin, clip.bottom + margin});
        // A head lying outside the widened clip box can be cut down to nothing, and fewer than
        // three points enclose no area.
        if (head.size() >= 3)
            canvas.Polygon(head);
    } else {
        // An open head is two strokes meeting at the tip, as thick as the scaled frame width; the
        // width is set here because DrawDiagonal leaves the pen at 1.
        canvas.Pen()->SetWidth(rptDeviceCoord(Frame()->Width() * DrawScaleX()));
        canvas.Polyline({barb1, tip, barb2});
    }
}

}  // namespace report

/*
 * Fills the control with a blend of two colours, built from lines, rectangles or ellipses drawn
 * one after another. PaintGradient takes the number of shapes from StepsFor, mixes a colour for
 * each and has DrawStep place it. A new direction, colour or size sets dirty_, and with cached
 * drawing the blend is drawn again only then; other paints just copy the cache bitmap. Drawing
 * clears dirty_.
 */
#include "components/iGradient.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <array>

namespace components {

namespace {

struct Steps {
    int count;      // N: shapes 0 .. N
    bool reversed;  // shape 0 in the stop colour
    int penWidth;
};

Steps StepsFor(TinFillDirection direction, int width, int height)
{
    // For 96 by 96, top to bottom takes steps 0 to 95, one per row, and a diagonal 0 to 190.
    // Rectangles take 95 / 3 = 31 steps of about 1.5 pixels and circles 95 / 8 = 11 of about 6, so
    // their pens of 2 and 16 overlap and leave no gaps.
    const int side = std::max(width, height);
    switch (direction) {
    case ifdTopBottom: return {height - 1, false, 1};
    case ifdBottomTop: return {height - 1, true, 1};
    case ifdLeftRight: return {width - 1, false, 1};
    case ifdRightLeft: return {width - 1, true, 1};
    case ifdTopLeftBottomRight: return {2 * (side - 1), false, 1};
    case ifdBottomRightTopLeft: return {2 * (side - 1), true, 1};
    case ifdBottomLeftTopRight: return {2 * (side - 1), false, 1};
    case ifdTopRightBottomLeft: return {2 * (side - 1), true, 1};
    case ifdRectangleOut: return {(side - 1) / 3, false, 2};
    case ifdRectangleIn: return {(side - 1) / 3, true, 2};
    case ifdCircleOut: return {(side - 1) / 8, false, 16};
    case ifdCircleIn: return {(side - 1) / 8, true, 16};
    }
    return {-1, false, 1};
}

std::array<int, 3> Channels(gui::TColor color)
{
    const auto raw = std::uint32_t(color);
    // Red is in the lowest byte: 0xFF8000 gives 0, 128, 255.
    return {int(raw & 0xFF), int((raw >> 8) & 0xFF), int((raw >> 16) & 0xFF)};
}

int Round(double value)
{
    return int(rtl::Round(value));
}

// The box of a ring at fraction t around the middle of the area.
win::RECT Ring(double t, int width, int height)
{
    // For a width of 96 the middle is 47.5: t = 0 shrinks the box to a point and t = 1 spans 0 to
    // 95. The top value comes out larger than the bottom one, as GDI takes the corners in either
    // order.
    const double cx = (width - 1) / 2.0;
    const double cy = (height - 1) / 2.0;
    return {Round(cx - t * cx), Round(cy + t * cy), Round(cx + t * cx), Round(cy - t * cy)};
}

void DrawStep(gui::TCanvas* canvas, TinFillDirection direction, int i, double t, int width, int height)
{
    switch (direction) {
    case ifdTopBottom:
    case ifdBottomTop:
        canvas->MoveTo(0, i);
        // LineTo leaves out its end point, so the line must aim at width to paint the pixel at
        // width - 1.
        canvas->LineTo(width, i);
        break;
    case ifdLeftRight:
    case ifdRightLeft:
        canvas->MoveTo(i, 0);
        canvas->LineTo(i, height);
        break;
    case ifdTopLeftBottomRight:
    case ifdBottomRightTopLeft:
        // The factor 2 carries the line past the middle diagonal to the far corner. In 96 by 96, t
        // = 0.5 runs from 94, 0 to -1, 95; later lines start and end outside the area and are
        // clipped.
        canvas->MoveTo(Round(2 * t * (width - 1)) - 1, 0);
        canvas->LineTo(-1, Round(2 * t * (height - 1)));
        break;
    case ifdBottomLeftTopRight:
    case ifdTopRightBottomLeft:
        canvas->MoveTo(0, (height - 1) - Round(2 * t * (height - 1)));
        canvas->LineTo(Round(2 * t * (width - 1)), height - 1);
        break;
    case ifdRectangleOut:
    case ifdRectangleIn:
        canvas->Rectangle(Ring(t, width, height));
        break;
    case ifdCircleOut:
    case ifdCircleIn:
        // 1.414 is about the square root of 2, which lets the last ellipse reach the corners. At a
        // width of 96 its box runs from -20 to 115.
        canvas->Ellipse(Ring(1.414 * t, width, height));
        break;
    }
}

}  // namespace

const classes::TTypeInfo& FillDirectionType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TinFillDirection", {"ifdTopBottom", "ifdBottomTop", "ifdLeftRight", "ifdRightLeft", "ifdTopLeftBottomRight",
                             "ifdBottomRightTopLeft", "ifdBottomLeftTopRight", "ifdTopRightBottomLeft",
                             "ifdRectangleOut", "ifdRectangleIn", "ifdCircleOut", "ifdCircleIn"});
    return type;
}

TinGradient::TinGradient(classes::TComponent* owner) : TinCustomComponent(owner)
{
    // Added to the flags the base has set, so that other controls can be placed on the gradient.
    SetControlStyle(ControlStyle() | gui::csAcceptsControls);
    SetBounds(Left(), Top(), 96, 96);
}

const classes::TClassInfo& TinGradient::StaticClass()
{
    static const classes::TClassInfo info("TinGradient", &TinCustomComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TinGradient>(c)
            .Property("CachedDrawing", &TinGradient::CachedDrawing, &TinGradient::SetCachedDrawing)
            .Default(1)
            .Property("Direction", FillDirectionType(), &TinGradient::Direction, &TinGradient::SetDirection)
            .Default(ifdTopBottom)
            .Property("ColorStart", gui::ColorType(), &TinGradient::ColorStart, &TinGradient::SetColorStart)
            .Default(gui::clBlue)
            .Property("ColorStop", gui::ColorType(), &TinGradient::ColorStop, &TinGradient::SetColorStop)
            .Default(gui::clBlack);
    });
    return info;
}

void TinGradient::Changed()
{
    // The mark goes first, so it is in place however soon or late the requested repaint comes.
    dirty_ = true;
    RequestRepaint();
}

void TinGradient::SetDirection(TinFillDirection value)
{
    if (direction_ == value)
        return;
    direction_ = value;
    Changed();
}

void TinGradient::SetColorStart(gui::TColor value)
{
    if (colorStart_ == value)
        return;
    colorStart_ = value;
    Changed();
}

void TinGradient::SetColorStop(gui::TColor value)
{
    if (colorStop_ == value)
        return;
    colorStop_ = value;
    Changed();
}

void TinGradient::SetBounds(int left, int top, int width, int height)
{
    TinCustomComponent::SetBounds(left, top, width, height);
    // A mere move sets it too, which costs one extra drawing but never leaves a picture of the old
    // size.
    dirty_ = true;
}

void TinGradient::PaintContent(gui::TCanvas* canvas)
{
    if (!CachedDrawing()) {
        PaintGradient(canvas, Width(), Height());
        return;
    }
    gui::TBitmap* cache = CacheBitmap();
    if (dirty_)
        PaintGradient(cache->Canvas(), Width(), Height());
    canvas->Draw(0, 0, cache);
}

void TinGradient::PaintGradient(gui::TCanvas* canvas, int width, int height)
{
    const std::array<int, 3> start = Channels(colorStart_);
    const std::array<int, 3> stop = Channels(colorStop_);
    // Without a fill each shape is an outline only; a filled one would cover the smaller shapes
    // already drawn inside it.
    canvas->Brush()->SetStyle(gui::bsClear);
    const Steps steps = StepsFor(direction_, width, height);
    // Only the colours change places. The shapes keep their order, so shape 0 stays the top, left
    // or innermost one.
    const std::array<int, 3>& first = steps.reversed ? stop : start;
    const std::array<int, 3>& last = steps.reversed ? start : stop;
    canvas->Pen()->SetWidth(steps.penWidth);
    canvas->Pen()->SetStyle(gui::psSolid);
    // With a single step there is nothing to interpolate: the one shape takes shape 0's colour.
    const int n = steps.count;
    // Both ends are included, so the first and last shapes show the pure colours. A height of 0
    // gives n = -1 for the row directions, and nothing is drawn.
    for (int i = 0; i <= n; ++i) {
        const double t = n == 0 ? 0.0 : double(i) / n;
        std::array<int, 3> channel{};
        // From blue to black over 96 rows, n is 95: row 0 has blue 255, row 19 has 0.8 * 255 = 204
        // and row 95 has 0.
        for (int c = 0; c < 3; ++c)
            channel[c] = n == 0 ? first[c] : Round(double(i) / n * last[c] + double(n - i) / n * first[c]);
        // Packs the channels in the byte order that Channels unpacks.
        canvas->Pen()->SetColor(gui::TColor(channel[0] + 256 * channel[1] + 65536 * channel[2]));
        DrawStep(canvas, direction_, i, t, width, height);
    }
    // The innermost box has no size, so the middle pixel is set by hand in shape 0's colour, at
    // 47, 47 for 96 by 96.
    if (direction_ == ifdRectangleOut)
        canvas->SetPixels(width / 2 - 1, height / 2 - 1, colorStart_);
    else if (direction_ == ifdRectangleIn)
        canvas->SetPixels(width / 2 - 1, height / 2 - 1, colorStop_);
    dirty_ = false;
}

}  // namespace components

/*
 * Draws a geometric shape whose outline is the view's frame, and writes its kind among the view's
 * differences. Draw sets up the device coordinates and calls PaintShape, which prepares pen and
 * brush and has DrawShape trace the figure once or twice. For a double frame Draw temporarily
 * alters the view's own frame and bounds, paints a second, smaller figure and puts everything
 * back. PaintShape and DrawShape rely on a preceding PrepareDraw for the canvas and coordinates.
 */
#include "report/model/views/rptShapeView.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"
#include "report/model/rptRes.h"
#include "report/model/views/rptFrameDrawing.h"

#include <algorithm>

namespace report {

namespace {

// Styles without a case of their own become solid. A double frame doesn't reach this as such,
// because Draw switches it to fsSolid first.
gui::TPenStyle ShapePenStyle(TrptFrameStyle style)
{
    switch (style) {
    case fsDash:
        return gui::psDash;
    case fsDot:
        return gui::psDot;
    case fsDashDot:
        return gui::psDashDot;
    case fsDashDotDot:
        return gui::psDashDotDot;
    case fsAltDot:
        return gui::psInsideFrame;
    default:
        return gui::psSolid;
    }
}

// How far the second outline of a double frame moves in: left, top, width and height in frame widths.
struct Inset {
    double left, top, width, height;
};

// Width and height shrink by the insets of both sides together. With a frame width of 3, a
// rectangle moves in by 6 at left and top and loses 12 in each dimension, leaving 6 on every side.
// Diagonals keep their size and only shift to the right, giving two parallel lines.
Inset DoubleInset(TrptShapeKind shape)
{
    switch (shape) {
    case skTriangle:
        return {4, 4, -8, -6};
    case skDiamond:
        return {3, 3, -6, -6};
    case skDiagonal1:
    case skDiagonal2:
        return {2, 0, 0, 0};
    default:
        return {2, 2, -4, -4};
    }
}

}  // namespace

const classes::TTypeInfo& ShapeKindType()
{
    // The names stand in the order of the enum's constants, so a new kind has to be added at the
    // same place in both.
    static const classes::TTypeInfo type = classes::EnumType(
        "TrptShapeKind",
        {"skRectangle", "skRoundRectangle", "skEllipse", "skTriangle", "skDiamond", "skDiagonal1", "skDiagonal2"});
    return type;
}

TrptShapeView::TrptShapeView(classes::TComponent* owner) : TrptView(owner)
{
    SetPreparedFlags(PreparedFlags() & ~(1 << pfWhole));
}

TrptShapeView::TrptShapeView(classes::TComponent* owner, TrptShapeKind kind) : TrptShapeView(owner)
{
    SetDesignMode(true);
    shape_ = kind;
}

const classes::TClassInfo& TrptShapeView::StaticClass()
{
    using S = TrptShapeView;
    static const classes::TClassInfo info("TrptShapeView", &TrptView::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<S> builder(c);
        builder.Property("BrushStyle", gui::BrushStyleType(), &S::BrushStyle, &S::SetBrushStyle).Default(gui::bsSolid)
            .Property("Color", gui::ColorType(), &S::Color, &S::SetColor).Default(gui::clNone)
            .Property("Cursor", &S::Cursor, &S::SetCursor).Default(0)
            .Property("Curve", &S::Curve, &S::SetCurve).Default(0)
            .Property("Frame", &S::Frame, &S::SetFrame)
            .Property("Shape", ShapeKindType(), &S::Shape, &S::SetShape).Default(skRectangle)
            .Property("TagStr", &S::TagStr, &S::SetTagStr)
            .Property("URL", &S::URL, &S::SetURL);
        PublishViewProperties(builder);
    });
    return info;
}

std::string TrptShapeView::GetTypeName() const
{
    return rptGetResources().Get("obShape");
}

// A single frame takes one pass. A double one is painted as two solid outlines, the outer at the
// view's bounds and the inner after DoubleInset has been applied.
void TrptShapeView::Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    if (Frame()->Style() != fsDouble) {
        PrepareDraw(canvas, scaleX, scaleY, offsetX, offsetY);
        PaintShape();
        return;
    }
    TrptFrame saved;
    saved.Assign(Frame());
    // Kept because the second pass moves the view itself; the exact values are put back at the end
    // instead of being computed back.
    const double left = Left(), top = Top(), width = Width(), height = Height();
    Frame()->SetStyle(fsSolid);
    PrepareDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    PaintShape();
    const double fw = saved.Width();
    const Inset inset = DoubleInset(shape_);
    SetLeft(left + inset.left * fw);
    SetTop(top + inset.top * fw);
    SetWidth(width + inset.width * fw);
    SetHeight(height + inset.height * fw);
    // Needed again: the device coordinates still describe the outer figure until they are worked
    // out from the new bounds.
    PrepareDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    PaintShape();
    Frame()->Assign(&saved);
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

void TrptShapeView::PaintShape()
{
    gui::TCanvas& canvas = *DrawCanvas();
    const TrptFrame& frame = *Frame();
    gui::TPen& pen = *canvas.Pen();
    pen.SetColor(frame.Color());
    pen.SetWidth(DevFrameWidth());
    pen.SetMode(gui::pmCopy);
    // A frame without a colour gets an invisible pen, so only the filling shows.
    pen.SetStyle(frame.Color() == gui::clNone ? gui::psClear : ShapePenStyle(frame.Style()));
    gui::TBrush& brush = *canvas.Brush();
    // Clears away a hatch or clear style that earlier drawing may have left on the shared canvas.
    brush.SetStyle(gui::bsSolid);
    win::SetBkMode(canvas.Handle(), win::OPAQUE);
    if (BrushStyle() == gui::bsSolid) {
        if (Color() == gui::clNone)
            brush.SetStyle(gui::bsClear);
        else
            brush.SetColor(Color());
        DrawShape();
        return;
    }
    // A hatched shape is drawn twice, first filled with the view's colour and then hatched in the
    // frame's colour. With clNone the first pass is skipped and the hatch lies directly on what is
    // beneath.
    if (Color() != gui::clNone) {
        brush.SetColor(Color());
        DrawShape();
    }
    brush.SetStyle(BrushStyle());
    brush.SetColor(frame.Color());
    DrawShape();
}

void TrptShapeView::DrawShape()
{
    gui::TCanvas& canvas = *DrawCanvas();
    const int x = DevLeft(), y = DevTop(), x1 = DevRight(), y1 = DevBottom();
    const int dx = DevWidth(), dy = DevHeight();
    switch (shape_) {
    case skRectangle:
        // GDI leaves out the right and bottom edges of such a box, so one is added to make the
        // outline reach x1 and y1, as the polygons' corners do.
        canvas.Rectangle(x, y, x1 + 1, y1 + 1);
        break;
    case skRoundRectangle: {
        // Without a curve, an 80 x 40 box gets corners of 40 / 4 = 10. A curve of 2 at a scale of
        // 1.5 gives 30. The horizontal scale serves both directions, so the corners stay round.
        const int corner = curve_ == 0 ? std::min(dx, dy) / 4 : rptDeviceCoord(curve_ * DrawScaleX() * 10);
        canvas.RoundRect(x, y, x1 + 1, y1 + 1, corner, corner);
        break;
    }
    case skEllipse:
        canvas.Ellipse(x, y, x1 + 1, y1 + 1);
        break;
    case skTriangle:
        canvas.Polygon({{x1, y1}, {x, y1}, {x + dx / 2, y}, {x1, y1}});
        break;
    case skDiamond:
        canvas.Polygon({{x + dx / 2, y}, {x1, y + dy / 2}, {x + dx / 2, y1}, {x, y + dy / 2}});
        break;
    case skDiagonal1:
        // Rises from bottom left to top right; skDiagonal2 falls from top left to bottom right.
        DrawThickLine(x, y1, x1, y, DevFrameWidth());
        break;
    case skDiagonal2:
        DrawThickLine(x, y, x1, y1, DevFrameWidth());
        break;
    }
}

std::string TrptShapeView::DiffToXML(const TrptComponent& original) const
{
    std::string text = TrptView::DiffToXML(original);
    // The kind is written as its number in the enum, so reordering the constants would change what
    // the written text means. An original of another class adds nothing here.
    if (const auto* shape = dynamic_cast<const TrptShapeView*>(&original); shape && shape_ != shape->shape_)
        rptAddDiffItem(text, "Shape", rtl::IntToStr(shape_));
    return text;
}

}  // namespace report

#pragma once
// TrptShapeView: a rectangle, rounded rectangle, ellipse, triangle, diamond or diagonal line in the
// frame's colour, width and style, filled with the view's colour and hatch. A double frame draws the
// outline twice, the second time moved inwards.

#include "report/model/views/rptView.h"

namespace report {

enum TrptShapeKind { skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2 };
const classes::TTypeInfo& ShapeKindType();

class TrptShapeView : public TrptView {
public:
    // Prepared pages store a shape by its differences.
    explicit TrptShapeView(classes::TComponent* owner);
    // For the designer: a shape of that kind.
    TrptShapeView(classes::TComponent* owner, TrptShapeKind kind);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The corner size of a rounded rectangle in tens of report pixels; 0 takes a quarter of the shorter
    // side.
    std::int32_t Curve() const { return curve_; }
    void SetCurve(std::int32_t curve) { curve_ = curve; }
    TrptShapeKind Shape() const { return shape_; }
    void SetShape(TrptShapeKind shape) { shape_ = shape; }

    std::string GetTypeName() const override;
    void Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    // The view's differences, and the kind of shape.
    std::string DiffToXML(const TrptComponent& original) const override;

private:
    // Pen and brush, then the shape: filled with the colour, then with the hatch over it.
    void PaintShape();
    void DrawShape();

    std::int32_t curve_ = 0;
    TrptShapeKind shape_ = skRectangle;
};

}  // namespace report

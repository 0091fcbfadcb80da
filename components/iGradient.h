#pragma once
// TinGradient: a control filled with a two-colour gradient in one of twelve patterns, which can hold
// other controls (the main window's background). The gradient is drawn as lines, rectangle or ellipse
// outlines, one per step, and kept in the cache bitmap; it is drawn again only after a colour, the
// direction or the size changed. Colours are taken as their raw bytes (red lowest), so a system colour
// constant is not resolved.

#include "components/iWinComponent.h"

namespace components {

enum TinFillDirection {
    ifdTopBottom, ifdBottomTop, ifdLeftRight, ifdRightLeft, ifdTopLeftBottomRight, ifdBottomRightTopLeft,
    ifdBottomLeftTopRight, ifdTopRightBottomLeft, ifdRectangleOut, ifdRectangleIn, ifdCircleOut, ifdCircleIn
};

const classes::TTypeInfo& FillDirectionType();

class TinGradient : public TinCustomComponent {
public:
    // 96 x 96, clBlue to clBlack from top to bottom.
    explicit TinGradient(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TinFillDirection Direction() const { return direction_; }
    void SetDirection(TinFillDirection value);
    gui::TColor ColorStart() const { return colorStart_; }
    void SetColorStart(gui::TColor value);
    gui::TColor ColorStop() const { return colorStop_; }
    void SetColorStop(gui::TColor value);
    bool GradientDirty() const { return dirty_; }

    void SetBounds(int left, int top, int width, int height) override;

    // Draws the gradient onto canvas over (0, 0, width, height) and marks it drawn.
    void PaintGradient(gui::TCanvas* canvas, int width, int height);

protected:
    void PaintContent(gui::TCanvas* canvas) override;
    // The cache is drawn whole at the control's size.
    bool ContentCoversControl() const override { return CachedDrawing(); }

private:
    void Changed();

    TinFillDirection direction_ = ifdTopBottom;
    gui::TColor colorStart_ = gui::clBlue;
    gui::TColor colorStop_ = gui::clBlack;
    bool dirty_ = true;
};

}  // namespace components

#pragma once
// Lines: horizontal, vertical or diagonal through the object's rectangle, in the frame's colour, width
// and style, with optional arrow heads at either end.

#include "report/model/views/rptStretcheable.h"

#include <cstdint>

namespace report {

class TrptCustomLineView : public TrptStretcheable {
public:
    // Prepared pages store a line by its differences.
    explicit TrptCustomLineView(classes::TComponent* owner);
    // For the designer: kind 0 a straight line, 1 a diagonal, 2 with an arrow at the end, 3 at the
    // start, 4 at both.
    TrptCustomLineView(classes::TComponent* owner, int kind);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool Diagonal() const { return diagonal_; }
    void SetDiagonal(bool value) { diagonal_ = value; }
    bool ArrowStart() const { return arrowStart_; }
    void SetArrowStart(bool value) { arrowStart_ = value; }
    bool ArrowEnd() const { return arrowEnd_; }
    void SetArrowEnd(bool value) { arrowEnd_ = value; }
    // Half the width and the length of an arrow head, in report pixels.
    std::int32_t ArrowWidth() const { return arrowWidth_; }
    void SetArrowWidth(std::int32_t value) { arrowWidth_ = value; }
    std::int32_t ArrowLength() const { return arrowLength_; }
    void SetArrowLength(std::int32_t value) { arrowLength_ = value; }
    bool ArrowSolid() const { return arrowSolid_; }
    void SetArrowSolid(bool value) { arrowSolid_ = value; }

    std::string GetTypeName() const override;
    // A straight line first becomes vertical (as high as or higher than wide) or horizontal for good;
    // then the line, then its arrow heads.
    void Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

private:
    void DrawDiagonal();
    // A head with its tip at one end of the line, pointing away from the other end; both of its sizes
    // scale with x.
    void DrawArrow(int tipX, int tipY, int otherX, int otherY);

    bool diagonal_ = false;
    bool arrowStart_ = false;
    bool arrowEnd_ = false;
    std::int32_t arrowWidth_ = 5;
    std::int32_t arrowLength_ = 20;
    bool arrowSolid_ = false;
};

class TrptLineView : public TrptCustomLineView {
public:
    using TrptCustomLineView::TrptCustomLineView;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace report

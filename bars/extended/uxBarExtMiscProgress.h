#pragma once
// The progress item: a bar of a position inside a range at the far end of a static item, its caption and
// glyph in front of it.

#include "bars/controls/uxBarStaticControls.h"

#include "platform/gui/graphics/Colors.h"

namespace bars {

class TuxBarProgressItem : public TuxBarStatic {
public:
    explicit TuxBarProgressItem(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // clDefault: the painter's progress colour.
    gui::TColor Color() const { return color_; }
    void SetColor(gui::TColor value);
    // Outside loading Min <= Position <= Max: a new end moves the other end and the position with it.
    int Max() const { return max_; }
    void SetMax(int value);
    int Min() const { return min_; }
    void SetMin(int value);
    int Position() const { return position_; }
    void SetPosition(int value);
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool value);
    // Kept for the user; the item itself never steps.
    int Step() const { return step_; }
    void SetStep(int value) { step_ = value; }

    void SetRange(int min, int max);
    void RepaintBars();
    // Stored values of any range are brought inside the rules once all are read.
    void Loaded() override;

private:
    // Min no higher than Max and the position inside them.
    void KeepRange();

    gui::TColor color_ = gui::clDefault;
    int max_ = 100;
    int min_ = 0;
    int position_ = 0;
    bool smooth_ = false;
    int step_ = 10;
};

class TuxBarProgressControl : public TuxBarStaticControl {
public:
    using TuxBarStaticControl::TuxBarStaticControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarProgressItem* Progress() const { return dynamic_cast<TuxBarProgressItem*>(GetItem()); }

    TuxBarItemViewLevels GetPossibleViewLevels() override;
    void CalcDrawParams(bool full) override;
    int CalcHorizontalHeight() override;
    int CalcHorizontalWidth() override;
    void DrawContent(const win::RECT& rect) override;
    gui::TAlignment GetAlignment() override { return gui::taLeftJustify; }
    // The item's colour as RGB, or the painter's progress colour for clDefault.
    virtual gui::TColor GetBarColor();

    // The bar's thickness across and length along the bar, and where it sits in the item.
    int CalcBarThickness();
    int CalcBarLength();
    win::RECT CalcBarRect();
    void InvalidateBar();

protected:
    std::unique_ptr<TuxBarItemControlDrawParams> CreateDrawParams() override;
};

}  // namespace bars

#pragma once
// TrptStretcheable: a view that can grow with its content and be split across pages. The engine asks it
// for the height its content needs, and, when a page ends inside it, keeps the part that fits and
// carries the rest over.

#include "report/model/views/rptView.h"

namespace report {

enum TrptStretchMode { smDontStretch, smActualHeight, smMaxHeight };
const classes::TTypeInfo& StretchModeType();

class TrptStretcheable : public TrptView {
public:
    using TrptView::TrptView;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TrptStretchMode StretchMode() const { return stretchMode_; }
    void SetStretchMode(TrptStretchMode mode) { stretchMode_ = mode; }
    // The height the engine keeps while it splits the object.
    double SavedHeight() const { return savedHeight_; }
    void SetSavedHeight(double height) { savedHeight_ = height; }

    // The height the content needs; here the object's own.
    virtual double CalcHeight() { return Height(); }
    // Keeps the part that fits the current height and answers the unused height at its bottom (the whole
    // height when nothing fits); here nothing is split.
    virtual double SplitPart() { return 0; }
    // Starts a split.
    virtual void BeginSplit() {}

private:
    TrptStretchMode stretchMode_ = smDontStretch;
    double savedHeight_ = 0;
};

}  // namespace report

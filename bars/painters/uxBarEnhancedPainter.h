#pragma once
// The classic look with one grip bar, wider group lines on sub-menus and the quick-customise drop-down. Its bodies stand beside the
// standard look they vary, in uxBarStandardPainter.cpp.

#include "bars/painters/uxBarStandardPainter.h"

namespace bars {

class TuxBarEnhancedPainter : public TuxBarStandardPainter {
public:
    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const override;

    void DrawMarkChevrons(TCustomuxBarControl* barControl, win::HDC dc, int x, int y) const override;
    void DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                            TuxBarElementState state) const override;
    int GripIndent() const override { return 1; }
    int GripAreaSize(TCustomuxBarControl* barControl) const override;
    int SubMenuSeparatorIndent() const override { return 12; }
    bool SupportsQuickCustomizing() const override { return true; }
    void DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
};

}  // namespace bars

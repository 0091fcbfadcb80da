/*
 * Draws the tabs, navigator buttons and page frame with single-pixel light and shadow lines, and
 * supplies the class object through which the style is recognised and its painter created. The
 * class info asks the look and feel for its tab painter and compares that painter's style number,
 * and Create passes the class info itself to the new painter. The painter replaces the border,
 * glyph offset, clip and outline steps and leaves the rest of the painting to its base classes.
 */
#include "controls/pagecontrol/clPCFlatPainter.h"

#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"

namespace pagecontrol {

bool TclPCFlatPainterClassInfo::IsStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const
{
    return lookAndFeel->PainterForThemedType(controls::totTab)->PainterStyle() == 0;
}

std::unique_ptr<TclPCCustomPainter> TclPCFlatPainterClassInfo::Create(TclCustomTabControl* control) const
{
    return std::make_unique<TclPCFlatPainter>(control, this);
}

// Both statics are built on the first call, info before cls because cls is constructed from it.
// They last until the program ends, so the returned pointer stays valid and is the same on each
// call.
TclPCCustomPainterClass clPCFlatPainterClass()
{
    static const classes::TClassInfo info("TclPCFlatPainter", &TclPCCustomPainter::StaticClass());
    static const TclPCFlatPainterClassInfo cls(info);
    return &cls;
}

std::unique_ptr<controls::TclRegion> TclPCFlatPainter::GetTabClipRegion(int visibleIndex)
{
    // Without the raised opening, the current tab keeps to its own rectangle like the others.
    return TclPCStandardPainter::GetTabClipRegion(visibleIndex);
}

win::POINT TclPCFlatPainter::GetNavigatorButtonGlyphOffset(TclPCNavigatorButton button,
                                                            TclPCNavigatorButtonState state)
{
    const win::POINT offset = TclPCTabsPainter::GetNavigatorButtonGlyphOffset(button, state);
    // The button is two pixels smaller each way than in the base style, which moves its centre one
    // pixel towards the top-left corner; the glyph has to move with it.
    return {offset.x - 1, offset.y - 1};
}

void TclPCFlatPainter::DrawNavigatorButtonBorder(win::RECT& rect, TclPCNavigatorButtonState state)
{
    // Swapping the two colours while the button is pressed makes it look sunken instead of raised.
    const bool pressed = state == nbsPressed;
    Canvas().DrawTwoToneFrame(rect, pressed ? gui::clBtnShadow : gui::clBtnHighlight,
                              pressed ? gui::clBtnHighlight : gui::clBtnShadow);
    // The caller's rectangle is moved in past the edge just drawn, so that what is painted next
    // does not cover it: {10, 10, 26, 26} becomes {11, 11, 25, 25}.
    rect = controls::clRectExpand(rect, -1, -1);
}

void TclPCFlatPainter::DrawFrameBorder(const win::RECT& rect)
{
    Canvas().DrawTwoToneFrame(rect, gui::clBtnHighlight, gui::clBtnShadow);
}

void TclPCFlatPainter::PaintClassicTab(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const win::RECT f = tab->FullRect();
    const int l = f.left;
    const int t = f.top;
    const int r = f.right;
    const int b = f.bottom;
    const gui::TColor h = gui::clBtnHighlight;
    const gui::TColor s = gui::clBtnShadow;
    const gui::TColor face = gui::clBtnFace;
    const gui::TColor inner = clPCBrightenColor(GetTabBodyColor(visibleIndex), 85);
    struct Line {
        gui::TColor color;
        std::vector<win::POINT> points;
    };
    std::vector<Line> lines;
    // Each case leaves the side opposite the row side without a line, so the tab stays open there,
    // and cuts the outer corners. For tpTop and a rectangle {0, 0, 60, 20}, the light line climbs
    // from (0, 19) to (0, 2), cuts across to (2, 0), runs to (57, 0) and ends at (58, 1); the dark
    // line then goes from (59, 2) down to (59, 19).
    switch (tab->RowSide()) {
    case tpTop:
        lines = {{h, {{l, b - 1}, {l, t + 2}, {l + 2, t}, {r - 3, t}, {r - 2, t + 1}}},
                 {s, {{r - 1, t + 2}, {r - 1, b - 1}}},
                 {inner, {{l + 1, b - 1}, {l + 1, t + 2}, {l + 2, t + 1}, {r - 3, t + 1}, {r - 2, t + 2}, {r - 2, b - 1}}}};
        break;
    case tpBottom:
        lines = {{h, {{l, t}, {l, b - 3}, {l + 1, b - 2}}},
                 {s, {{l + 2, b - 1}, {r - 3, b - 1}, {r - 1, b - 3}, {r - 1, t}}},
                 {inner, {{l + 1, t}, {l + 1, b - 3}}},
                 {face, {{l + 2, b - 2}, {r - 3, b - 2}, {r - 2, b - 3}, {r - 2, t}}}};
        break;
    case tpLeft:
        lines = {{s, {{r - 1, b - 1}, {l + 2, b - 1}}},
                 {h, {{l + 1, b - 2}, {l, b - 3}, {l, t + 2}, {l + 2, t}, {r - 1, t}}},
                 {inner, {{r - 1, b - 2}, {l + 2, b - 2}, {l + 1, b - 3}, {l + 1, t + 2}, {l + 2, t + 1}, {r - 1, t + 1}}}};
        break;
    case tpRight:
        lines = {{h, {{l, t}, {r - 3, t}, {r - 2, t + 1}}},
                 {s, {{r - 1, t + 2}, {r - 1, b - 3}, {r - 3, b - 1}, {l, b - 1}}},
                 {inner, {{l, t + 1}, {r - 3, t + 1}}},
                 {face, {{r - 2, t + 2}, {r - 2, b - 3}, {r - 3, b - 2}, {l, b - 2}}}};
        break;
    }
    for (const Line& line : lines) {
        DrawPolyline(line.points, line.color);
    }
    PaintTabBorderLines(visibleIndex);
}

}  // namespace pagecontrol

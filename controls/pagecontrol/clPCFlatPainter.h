#pragma once
// The Flat style: the classic tab geometry drawn with one-pixel edges. A light outer line, an inner line
// in the brightened body colour and a single dark line replace the three-dimensional outline; the page
// frame and navigator buttons get one-pixel two-tone edges, and the theme is never used.

#include "controls/pagecontrol/clPCTabsPainter.h"

namespace pagecontrol {

class TclPCFlatPainterClassInfo : public TclPCTabsPainterClassInfo {
public:
    using TclPCTabsPainterClassInfo::TclPCTabsPainterClassInfo;

    TclPCStyleID GetStyleID() const override { return 7; }
    std::string GetStyleName() const override { return "Flat"; }
    // The style of the flat look-and-feel painter.
    bool IsStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const override;
    std::unique_ptr<TclPCCustomPainter> Create(TclCustomTabControl* control) const override;
};

class TclPCFlatPainter : public TclPCTabsPainter {
public:
    using TclPCTabsPainter::TclPCTabsPainter;

    bool IsNativePainting() override { return false; }
    int GetFrameBorderWidth() override { return 1; }
    std::unique_ptr<controls::TclRegion> GetTabClipRegion(int visibleIndex) override;
    controls::TclRegionOperation GetTabClipRegionOperation(int) override { return controls::roIntersect; }
    int GetNavigatorButtonHeight() override { return TclPCTabsPainter::GetNavigatorButtonHeight() - 2; }
    int GetNavigatorButtonWidth(TclPCNavigatorButton button) override
    {
        return TclPCTabsPainter::GetNavigatorButtonWidth(button) - 2;
    }
    win::POINT GetNavigatorButtonGlyphOffset(TclPCNavigatorButton button, TclPCNavigatorButtonState state) override;
    void DrawNavigatorButtonBorder(win::RECT& rect, TclPCNavigatorButtonState state) override;
    void DrawFrameBorder(const win::RECT& rect) override;
    void PaintClassicTab(int visibleIndex) override;
};

TclPCCustomPainterClass clPCFlatPainterClass();

}  // namespace pagecontrol

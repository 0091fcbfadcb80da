#pragma once
// The flat family of tab styles: ExtraFlat, UltraFlat (the ultra-flat look and feel's) and Office11 (the
// Office 2003 look and feel's). Each tab row is a band across the whole control: the tabs other than the
// current one are flat bodies with thin separators, the band ends towards the page in row lines, and the
// current tab stands out with edges on its outer sides and joins the page through a strip two pixels
// deep in its own colour. UltraFlat changes colours and navigator buttons; Office11 fills tabs, buttons,
// bands and the page with the Office 2003 gradients.

#include "controls/pagecontrol/clPCStandardPainter.h"

#include <vector>

namespace pagecontrol {

class TclPCExtraFlatPainterClassInfo : public TclPCStandardPainterClassInfo {
public:
    using TclPCStandardPainterClassInfo::TclPCStandardPainterClassInfo;

    int GetStandardStyleKind() const override { return 0; }
    TclPCStyleID GetStyleID() const override { return 5; }
    std::string GetStyleName() const override { return "ExtraFlat"; }
    int GetMinTabHeight() const override { return 17; }
    int GetStyleKindIndent() const override { return 2; }
    std::unique_ptr<TclPCCustomPainter> Create(TclCustomTabControl* control) const override;
};

class TclPCUltraFlatPainterClassInfo : public TclPCExtraFlatPainterClassInfo {
public:
    using TclPCExtraFlatPainterClassInfo::TclPCExtraFlatPainterClassInfo;

    TclPCStyleID GetStyleID() const override { return 6; }
    std::string GetStyleName() const override { return "UltraFlat"; }
    // The style of the ultra-flat look-and-feel painter.
    bool IsStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const override;
    std::unique_ptr<TclPCCustomPainter> Create(TclCustomTabControl* control) const override;
};

class TclPCOffice11PainterClassInfo : public TclPCUltraFlatPainterClassInfo {
public:
    using TclPCUltraFlatPainterClassInfo::TclPCUltraFlatPainterClassInfo;

    TclPCStyleID GetStyleID() const override { return 8; }
    std::string GetStyleName() const override { return "Office11"; }
    // The style of the Office 2003 look-and-feel painter, unless a skin is in use.
    bool IsStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const override;
    std::unique_ptr<TclPCCustomPainter> Create(TclCustomTabControl* control) const override;
};

class TclPCExtraFlatPainter : public TclPCStandardPainter {
public:
    using TclPCStandardPainter::TclPCStandardPainter;

    // --- new operations ---
    // One-pixel lines between a row's band and the page.
    virtual int GetTabRowGap() { return 3; }
    virtual void GetCurrentTabFocusRect(win::RECT& rect);
    // How far a separator stays off the tab's outer side and its page side.
    virtual void GetTabSeparatorInsets(TclPCDistance& insets) { insets = {2, 2}; }
    // A tab's background, or with index -1 the band's.
    virtual void FillTabBackground(controls::TclCanvas& canvas, win::RECT rect, int visibleIndex);
    virtual void CorrectPageClientMargins(win::RECT& margins);
    virtual gui::TColor GetPageStripColor();
    virtual void GetPageStripRect(win::RECT& rect);
    virtual void GetTabBodyRect(int visibleIndex, bool asInactive, win::RECT& rect);
    virtual int GetTabsDistance() { return 1; }
    virtual gui::TColor GetLightTabColor() { return clPCLightBrushColor(); }
    virtual bool IsTabsAreaFramed() { return false; }
    virtual void DrawCurrentTabEdges(win::RECT& rect);
    virtual void FillTabSeparator(const win::RECT& rect);
    virtual void DrawRowLine(win::RECT& rect, int row);

    // --- overrides ---
    int CalculateTabNormalWidth(TclTab* tab) override;
    void GetTabRectCorrection(int visibleIndex, win::RECT& correction) override;
    gui::TColor GetPageAreaColor() override;
    void GetPageClientMargins(win::RECT& margins) override;
    void GetPageFrameMargins(win::RECT& margins) override;
    void GetTabImageAreaMargins(int visibleIndex, win::RECT& margins) override;
    void GetTabTextAreaMargins(int visibleIndex, win::RECT& margins) override;
    int GetFrameBorderWidth() override { return 1; }
    int GetTabMinWidth(int visibleIndex) override { return GetTabDecorationWidth(visibleIndex); }
    gui::TColor GetTabBodyColor(int visibleIndex) override;
    void GetTabContentMargins(int visibleIndex, TclPCDistance& margins) override;
    void GetTabsSpacing(TclPCDistance& spacing) override;
    void CalculateTabsAreaBounds(TclPCNavigatorButtons buttons, TclPCTabsArea& area) override;
    void GetTruncatedTabContentMargins(int visibleIndex, TclPCDistance& margins) override;
    void PaintElements() override;
    void PaintFrame() override;
    void PaintFrameBorder() override;
    void PaintTabs() override;
    void RepaintTab(int visibleIndex, TclPCTabRepaintReason reason) override;
    int CalculateTabNormalHeight() override;
    int GetNavigatorButtonsDistance(TclPCNavigatorButton button, TclPCNavigatorButton next) override;
    int GetNavigatorButtonsSideIndent() override { return 6; }
    int GetNavigatorButtonsEndIndent() override;
    void GetNavigatorButtonGlyphInfo(TclPCNavigatorButton button, TclPCNavigatorButtonGlyphInfo& info) override;
    gui::TColor GetNavigatorButtonFaceColor(TclPCNavigatorButtonState state) override;
    gui::TColor GetNavigatorButtonGlyphColor(TclPCNavigatorButtonState state) override;
    win::POINT GetNavigatorButtonGlyphOffset(TclPCNavigatorButton button, TclPCNavigatorButtonState state) override;
    int GetNavigatorButtonHeight() override { return 13; }
    int GetNavigatorButtonWidth(TclPCNavigatorButton) override { return 13; }
    gui::TColor GetBackgroundColor() override { return gui::clBtnFace; }
    int GetTabDecorationWidth(int visibleIndex) override;
    int CalculateTabContentHeight() override;
    void DrawNavigatorButtonBorder(win::RECT& rect, TclPCNavigatorButtonState state) override;
    void PaintTabShape(int visibleIndex) override;

    // --- shared operations ---
    // The band of a row across the whole control.
    win::RECT GetRowRect(int row);
    bool RowContainsCurrentTab(int row);
    // Three one-pixel lines by the current tab's row side, each moving its side in: c1 on edges facing up
    // or left, c2 on those facing down or right.
    void DrawTabEdges(win::RECT& rect, gui::TColor color1, gui::TColor color2);
    // One-pixel lines along the rectangle's page side, the first next to the page.
    void DrawRowLines(win::RECT& rect, const std::vector<gui::TColor>& colors);
    void DrawPageFrameSides(gui::TColor color1, gui::TColor color2);
    void FillPageStrip();

protected:
    TclTabPosition RowSideOf(int visibleIndex) const { return ParentInfo().VisibleTab(visibleIndex)->RowSide(); }
};

class TclPCUltraFlatPainter : public TclPCExtraFlatPainter {
public:
    using TclPCExtraFlatPainter::TclPCExtraFlatPainter;

    void GetCurrentTabFocusRect(win::RECT& rect) override;
    void DrawCurrentTabEdges(win::RECT& rect) override;
    void DrawRowLine(win::RECT& rect, int row) override;
    void PaintFrameBorder() override;
    int GetNavigatorButtonsDistance(TclPCNavigatorButton button, TclPCNavigatorButton next) override;
    int GetNavigatorButtonsSideIndent() override { return 3; }
    int GetNavigatorButtonsEndIndent() override { return 1; }
    void GetNavigatorButtonGlyphInfo(TclPCNavigatorButton button, TclPCNavigatorButtonGlyphInfo& info) override;
    gui::TColor GetNavigatorButtonFaceColor(TclPCNavigatorButtonState state) override;
    win::POINT GetNavigatorButtonGlyphOffset(TclPCNavigatorButton button, TclPCNavigatorButtonState state) override;
    int GetNavigatorButtonHeight() override { return 15; }
    int GetNavigatorButtonWidth(TclPCNavigatorButton button) override;
    void DrawNavigatorButtonBorder(win::RECT& rect, TclPCNavigatorButtonState state) override;
};

class TclPCOffice11Painter : public TclPCUltraFlatPainter {
public:
    using TclPCUltraFlatPainter::TclPCUltraFlatPainter;

    // --- new operation ---
    virtual gui::TColor GetBorderColor();

    // --- overrides ---
    int GetTabRowGap() override { return 1; }
    void GetTabSeparatorInsets(TclPCDistance& insets) override;
    void FillTabBackground(controls::TclCanvas& canvas, win::RECT rect, int visibleIndex) override;
    void CorrectPageClientMargins(win::RECT& margins) override;
    gui::TColor GetPageStripColor() override;
    void GetPageStripRect(win::RECT& rect) override;
    int GetTabsDistance() override { return 2; }
    bool IsTabsAreaFramed() override { return IsFrameVisible(); }
    void DrawCurrentTabEdges(win::RECT& rect) override;
    void FillTabSeparator(const win::RECT& rect) override;
    void DrawRowLine(win::RECT& rect, int row) override;
    void FillPageArea() override;
    gui::TColor GetTabBodyColor(int visibleIndex) override;
    bool IsTabBackgroundTransparent(int visibleIndex) override;
    bool NeedsRedrawOnResize() override;
    void PaintFrame() override;
    void PaintFrameBorder() override;
    void FillTabTextBitmap(gui::TBitmap* bitmap, const win::RECT& rect, int visibleIndex) override;
    int GetNavigatorButtonsEndIndent() override { return IsFrameVisible() ? 2 : 1; }
    gui::TColor GetNavigatorButtonGlyphColor(TclPCNavigatorButtonState state) override;
    gui::TColor GetBackgroundColor() override { return GetBorderColor(); }
    void FillNavigatorButtonFace(TclPCNavigatorButtonState state, const win::RECT& rect) override;
    void DrawNavigatorButtonBorder(win::RECT& rect, TclPCNavigatorButtonState state) override;

    // --- shared operations ---
    void FillTabGradient(controls::TclCanvas& canvas, win::RECT rect, bool reverse, bool horizontal,
                         int visibleIndex);
    // The frame is hidden and rows lie on the side of the page opposite the tabs.
    bool HasOppositeRowsWithoutFrame();
    void DrawOppositeRowsLine();
};

TclPCCustomPainterClass clPCExtraFlatPainterClass();
TclPCCustomPainterClass clPCUltraFlatPainterClass();
TclPCCustomPainterClass clPCOffice11PainterClass();

}  // namespace pagecontrol

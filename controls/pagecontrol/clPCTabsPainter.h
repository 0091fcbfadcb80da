#pragma once
// The Tabs style: classic three-dimensional notebook tabs. The current tab stands two pixels proud of
// its row and opens into the page, covering the frame line under it; the frame is always drawn. The
// Flat and skin styles build on this painter.
// Beside it the Buttons and FlatButtons styles: tabs shown as push buttons standing apart from the page.
// Buttons are raised until pressed, selected or current; flat buttons show a border only when hot,
// pressed or chosen, with etched separators between neighbours of a row.

#include "controls/pagecontrol/clPCStandardPainter.h"

namespace pagecontrol {

class TclPCTabsPainterClassInfo : public TclPCStandardPainterClassInfo {
public:
    using TclPCStandardPainterClassInfo::TclPCStandardPainterClassInfo;

    int GetStandardStyleKind() const override { return 0; }
    TclPCStyleID GetStyleID() const override { return 1; }
    std::string GetStyleName() const override { return "Tabs"; }
    // The style of the standard and the themed look-and-feel painters.
    bool IsStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const override;
    bool IsDefaultStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const override;
    std::unique_ptr<TclPCCustomPainter> Create(TclCustomTabControl* control) const override;
};

class TclPCTabsPainter : public TclPCStandardPainter {
public:
    using TclPCStandardPainter::TclPCStandardPainter;

    // --- new operations ---
    // The themed tab part of the tab into a context, as a top tab.
    virtual void DrawNativeTabBackground(win::HDC dc, int visibleIndex, const win::RECT& rect);
    // What lies behind a tab, into its paint bitmap.
    virtual void FillNativeTabBitmapBackground(gui::TBitmap* bitmap, const win::RECT& rect, TclTab* tab);
    // The colours shown at the cut corners of a tab: at its row-start corner and at its row-end corner.
    virtual void GetTabEdgeColors(int visibleIndex, gui::TColor& startColor, gui::TColor& endColor);
    virtual void PaintTabBorderLines(int visibleIndex);
    virtual void PaintClassicTab(int visibleIndex);
    // The themed pane behind the pages.
    virtual void DrawNativeFrame(controls::TclCanvas& canvas);

    // --- overrides ---
    void GetTabRectCorrection(int visibleIndex, win::RECT& correction) override;
    void DrawNativePageBackground(win::HDC dc, gui::TControl* sheet) override;
    void GetPageClientMargins(win::RECT& margins) override;
    void GetPageFrameMargins(win::RECT& margins) override;
    void GetTabImageAreaMargins(int visibleIndex, win::RECT& margins) override;
    void GetTabImageOnlyOffset(int visibleIndex, TclPCDistance& offset) override;
    void GetTabTextAreaMargins(int visibleIndex, win::RECT& margins) override;
    gui::TColor GetTabBodyColor(int visibleIndex) override;
    std::unique_ptr<controls::TclRegion> GetTabClipRegion(int visibleIndex) override;
    controls::TclRegionOperation GetTabClipRegionOperation(int visibleIndex) override;
    void GetTabContentMargins(int visibleIndex, TclPCDistance& margins) override;
    void GetTruncatedTabContentMargins(int visibleIndex, TclPCDistance& margins) override;
    void GetTabThemePartAndState(int visibleIndex, int& part, int& state) override;
    void CalculateTabsAreaBounds(TclPCNavigatorButtons buttons, TclPCTabsArea& area) override;
    void StoreTabImageAndTextRects(int visibleIndex, const win::RECT& imageRect, const win::RECT& textRect) override;
    void InvalidateTab(int visibleIndex) override;
    // Not while the control is destroyed, with the native style, visual styles in use and the tab class
    // opening.
    bool IsNativePainting() override;
    bool IsFrameVisible() override { return true; }
    void PaintFrame() override;
    void PaintTabs() override;
    void RepaintTab(int visibleIndex, TclPCTabRepaintReason reason) override;
    int CalculateTabContentHeight() override;
    win::POINT GetNavigatorButtonGlyphOffset(TclPCNavigatorButton button, TclPCNavigatorButtonState state) override;
    int GetNavigatorButtonHeight() override;
    int GetNavigatorButtonWidth(TclPCNavigatorButton button) override;
    void PaintNavigatorButton(TclPCNavigatorButton button, win::RECT rect) override;
    void PaintTabShape(int visibleIndex) override;
    void PaintNativeTab(int visibleIndex) override;

protected:
    // The current tab's visible rectangle one pixel deeper into the page, where it paints its opening.
    win::RECT CurrentTabPaintRect(int visibleIndex) const;
    // The tab's full rectangle, the current tab's one pixel deeper into the page: where its paint bitmap goes.
    win::RECT NativeTabRect(int visibleIndex) const;
    // The pane behind the pages, grown to hold its frame's content margins whole; false (rect left
    // unusable) when the pane has no area.
    bool NativeFrameRect(win::RECT& rect);

private:
    void PaintNativeTabShape(int visibleIndex);
};

TclPCCustomPainterClass clPCTabsPainterClass();

class TclPCButtonsPainterClassInfo : public TclPCStandardPainterClassInfo {
public:
    using TclPCStandardPainterClassInfo::TclPCStandardPainterClassInfo;

    int GetStandardStyleKind() const override { return 1; }
    TclPCStyleID GetStyleID() const override { return 2; }
    std::string GetStyleName() const override { return "Buttons"; }
    std::unique_ptr<TclPCCustomPainter> Create(TclCustomTabControl* control) const override;
};

class TclPCFlatButtonsPainterClassInfo : public TclPCStandardPainterClassInfo {
public:
    using TclPCStandardPainterClassInfo::TclPCStandardPainterClassInfo;

    int GetStandardStyleKind() const override { return 2; }
    TclPCStyleID GetStyleID() const override { return 3; }
    std::string GetStyleName() const override { return "FlatButtons"; }
    std::unique_ptr<TclPCCustomPainter> Create(TclCustomTabControl* control) const override;
};

class TclPCButtonedPainter : public TclPCStandardPainter {
public:
    using TclPCStandardPainter::TclPCStandardPainter;

    win::POINT GetNavigatorButtonGlyphOffset(TclPCNavigatorButton button, TclPCNavigatorButtonState state) override;
    void GetPageFrameMargins(win::RECT& margins) override;
    gui::TColor GetTabBodyColor(int visibleIndex) override;
    void GetTabContentMargins(int visibleIndex, TclPCDistance& margins) override;
    void GetTruncatedTabContentMargins(int visibleIndex, TclPCDistance& margins) override;
    bool UseActiveTabMetrics(int visibleIndex) override;
};

class TclPCButtonsPainter : public TclPCButtonedPainter {
public:
    using TclPCButtonedPainter::TclPCButtonedPainter;

    bool UseActiveTabMetrics(int visibleIndex) override;
    void PaintTabShape(int visibleIndex) override;
};

class TclPCFlatButtonsPainter : public TclPCButtonedPainter {
public:
    using TclPCButtonedPainter::TclPCButtonedPainter;

    void PaintTab(int visibleIndex) override;
    void PaintTabShape(int visibleIndex) override;

private:
    // The gap after the tab where its separator goes, when one follows it.
    bool SeparatorGap(int visibleIndex, win::RECT& gap, bool& linesRunDown);
};

TclPCCustomPainterClass clPCButtonsPainterClass();
TclPCCustomPainterClass clPCFlatButtonsPainterClass();

// Where a glyph sits in a classic navigator button of the Tabs and the button styles.
win::POINT clPCClassicGlyphOffset(TclPCNavigatorButton button, TclPCNavigatorButtonState state, bool verticalRows);

}  // namespace pagecontrol

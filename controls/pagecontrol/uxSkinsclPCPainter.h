#pragma once
// The skin tab style: tabs, navigator buttons and the page drawn with the "PageControl" elements of the
// skin the control's look and feel names. The skin is looked up on every call, so a change of the look
// and feel or of the skin shows at once; without a skin, or where the skin lacks an element, the classic
// Tabs style draws and measures instead. While the painter lives the control is double-buffered.

#include "controls/pagecontrol/clPCTabsPainter.h"

#include "controls/skins/uxSkinsCanvas.h"
#include "controls/skins/uxSkinsCore.h"

namespace controls {
class TuxSkinInfo;
}

namespace pagecontrol {

class TclPCSkinPainterClassInfo : public TclPCTabsPainterClassInfo {
public:
    using TclPCTabsPainterClassInfo::TclPCTabsPainterClassInfo;

    TclPCStyleID GetStyleID() const override { return 11; }
    std::string GetStyleName() const override { return "Skin"; }
    // The style of a look and feel that uses a skin.
    bool IsStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const override;
    std::unique_ptr<TclPCCustomPainter> Create(TclCustomTabControl* control) const override;
};

class TclPCSkinPainter : public TclPCTabsPainter {
public:
    // Remembers the control's DoubleBuffered and sets it.
    TclPCSkinPainter(TclCustomTabControl* control, TclPCCustomPainterClass cls);
    // Gives DoubleBuffered back.
    ~TclPCSkinPainter() override;

    // --- overrides ---
    int CalculateTabNormalWidth(TclTab* tab) override;
    void GetTabRectCorrection(int visibleIndex, win::RECT& correction) override;
    void DrawNativePageBackground(win::HDC dc, gui::TControl* sheet) override;
    void GetNativeFrameContentMargins(win::RECT& margins) override;
    std::unique_ptr<controls::TclRegion> GetTabClipRegion(int visibleIndex) override;
    void GetTabsSpacing(TclPCDistance& spacing) override;
    void CalculateTabsAreaBounds(TclPCNavigatorButtons buttons, TclPCTabsArea& area) override;
    gui::TColor GetTabTextColor(int visibleIndex) override;
    void DrawTabText(controls::TclCanvas& canvas, const std::string& text, int visibleIndex,
                     const win::RECT& rect) override;
    void InvalidateTab(int visibleIndex) override;
    bool IsHotTrackAlwaysEnabled() override { return true; }
    bool IsNativePainting() override;
    bool HasEmbossedDisabledText() override { return false; }
    void PaintTabs() override;
    void RepaintTab(int visibleIndex, TclPCTabRepaintReason reason) override;
    int CalculateTabNormalHeight() override;
    int GetNavigatorButtonWidth(TclPCNavigatorButton button) override;
    gui::TColor GetBackgroundColor() override;
    void DrawTabFocusRect(int, const win::RECT&) override {}
    void PaintNavigatorButton(TclPCNavigatorButton button, win::RECT rect) override;
    void DrawNativeTabBackground(win::HDC dc, int visibleIndex, const win::RECT& rect) override;
    void FillNativeTabBitmapBackground(gui::TBitmap* bitmap, const win::RECT& rect, TclTab* tab) override;
    void DrawNativeFrame(controls::TclCanvas& canvas) override;

    // The skin's binding while the look and feel uses a skin whose binding is registered; else null.
    controls::TuxSkinInfo* SkinInfo() const;
    // The look and feel uses a skin.
    bool IsSkinned() const;
    controls::TuxSkinElementState GetTabSkinState(int visibleIndex) const;

private:
    // The element the page is drawn with: the pane with tabs, else the group panel with a frame, else the
    // form's content; null when the skin has none.
    controls::TuxSkinElement* PageElement() const;
    controls::TuxSkinElement* TabHeader() const;
    // The skin's integers, none below 0.
    struct Grows {
        int rowIndentFar = 0;
        int rowIndentNear = 0;
        int selectedDown = 0;
        int selectedH = 0;
        int selectedUp = 0;
        int headerDown = 0;
    };
    Grows SkinGrows() const;
    // How far the current tab reaches beyond its normal rectangle, as margins for top tabs.
    win::RECT CurrentTabReach() const;

    controls::TuxSkinElementCache pageCache_;
    bool doubleBuffered_;
};

TclPCCustomPainterClass clPCSkinPainterClass();

}  // namespace pagecontrol

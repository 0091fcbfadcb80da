/*
 * Supplies the drawing, sizes and colours that bars ask for when they are drawn with visual
 * styles. Drawing hooks get a device context, a canvas or a draw-parameter record plus a
 * rectangle; metric hooks return a size or change one passed by reference; yes/no hooks steer
 * choices the caller makes. The class declares no data members and its hooks are const. The style
 * metrics are therefore kept outside the painter object, which is why the function that forgets
 * them is a free one and takes no painter.
 */
#pragma once
// The visual-styles look: theme parts for buttons, separators, grips, docks and caption buttons, the
// shared flat painter for what has no part. Managers choose it only while visual styles are available; its
// metrics are read from the style when a painter is made, and a metric the style does not answer keeps
// the base value (uxBarXPPainter.cpp).

#include "bars/controls/uxBarPainter.h"

namespace bars {

// Nothing ties a painter to one bar: hooks that depend on a bar, item or manager receive it as an
// argument. A field added here would be shared by everything the painter draws, and const hooks
// could not update it.
class TuxBarXPPainter : public TuxBarPainter {
public:
    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    // Answers through StaticClass, so a query made through a base reference reports this class. A
    // derived painter has to override both, or its instances will report themselves as this one.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // The caller owns the painter returned. Because the call is virtual, it can be made through a
    // base reference without knowing the concrete class.
    std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const override;

    void DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown, bool pressed,
                        bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind, bool needBorder,
                        win::HBRUSH brush, const win::RECT& rect) const override;
    void DrawCheckMark(TuxBarItemControl* itemControl, win::HDC dc, int sizeFactor, int x, int y) const override;
    bool FadeDisabledGlyphs(TCustomuxBarControl*) const override { return true; }
    bool HighlightsMenuBarItem(TuxBarItemControl* itemControl) const override;
    void DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                            TuxBarElementState state) const override;
    void AdjustFloatingCaptionText(TCustomuxBarControl* barControl, int& textLeft, win::RECT& textRect) const override;
    // Proportional to the dot, so the lift grows with it: a dot of 2 is lifted by 4, a dot of 3 by
    // 6.
    int EllipsisDotsLift(int dotSize) const override { return 2 * dotSize; }
    void DrawEllipsisDot(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    win::HBRUSH GlyphFrameBrush(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed) const override;
    int PressedGlyphShift(TuxBarItemControl*) const override { return 1; }
    // Answers 0 while the button is also pressed, because PressedGlyphShift already answers 1 for
    // that state. A caller that adds both gets 1 for a button that is down, pressed or both, never
    // 2.
    int DownGlyphShift(TuxBarItemControl*, bool pressed) const override { return pressed ? 0 : 1; }
    bool AllowsGlyphEffects() const override { return true; }
    int GripIndent() const override { return 0; }
    int GripAreaSize(TCustomuxBarControl* barControl) const override;
    int GripBarSize() const override;
    int ArrowPartWidth(TuxBarManager* manager) const override;
    int LargeArrowPartWidth(TuxBarManager* manager) const override;
    // The status bar on the style's status background, and the style's size grip.
    void FillBarBitmapBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                 const win::RECT& originRect, const win::RECT& boundsRect, win::HBRUSH brush,
                                 gui::TColor color) const override;
    void PaintSizeGrip(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                       const win::RECT& rect) const override;
    void FillDockBackground(TuxDockControl* dockControl, win::HDC dc, const win::RECT& rect,
                            const win::RECT& originRect, const win::RECT& boundsRect, win::HBRUSH brush,
                            gui::TColor color) const override;
    bool PaintsOwnBackground() const override { return true; }
    win::HBRUSH DefaultBarBrush(TuxBarManager* manager) const override;
    win::HBRUSH BarControlBrush(TCustomuxBarControl* barControl) const override;
    win::HBRUSH SelectedButtonBrush(TuxBarManager* manager) const override;
    int ComboButtonWidth(controls::TclCanvas* canvas, int digitWidth) const override;
    int SeparatorLineOffset() const override;
    int SeparatorSize() const override;
    int DockedBarBorderLine() const override { return 0; }
    void FillFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                             const win::RECT& rect) const override;
    bool FillsFloatingCaptionFirst() const override { return true; }
    // The size is handed back through the reference, so the caller needs a variable of its own to
    // receive it.
    void FloatingCaptionButtonSize(win::SIZE& size) const override;
    void DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, TuxBarSeparatorLine line, win::HBRUSH brush,
                          const win::RECT& rect) const override;
    void DrawFloatingCloseButton(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                 TuxBarElementState state) const override;
    void DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawMDIChildButton(TCustomuxBarControl* barControl, int button, const win::RECT& rect,
                            TuxBarElementState state) const override;
    void SizeGripSize(TCustomuxBarControl* barControl, win::SIZE& size) const override;
    bool QuickPopupOpensRight() const override { return true; }
    bool ButtonArrowsFlat() const override { return true; }
    int ButtonVerticalPadding() const override;
    // Delegates to the vertical padding so that both directions stay equal. The call is virtual: a
    // derived painter that overrides only ButtonVerticalPadding changes the horizontal padding as
    // well.
    int ButtonHorizontalPadding() const override { return ButtonVerticalPadding(); }
    // The height is both input and result; the caller passes the height it has computed and goes
    // on with whatever is left in the variable.
    void AdjustHeightForStyle(int& height) const override;
    void DrawButtonDropArrow(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                             win::HBRUSH brush) const override;
    int ComboButtonGap() const override { return 0; }
    void DrawComboButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    int SubMenuArrowMargin() const override { return 1; }
    int SubMenuSeparatorHeight() const override;
    int DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const override;
    // The result goes into rect while itemRect is only read. Pass two different variables: with
    // the same one for both, writing the result would also change the input.
    void CalcSubMenuSeparatorRect(TuxBarSubMenuControl* subMenu, TuxBarItemLink* itemLink, win::RECT& rect,
                                  const win::RECT& itemRect) const override;
    void DetachCaptionInsets(TuxBarSubMenuControl* subMenu, win::RECT& rect) const override;
    void DrawSubMenuFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const override;
    void DrawSubMenuInnerFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, win::HBRUSH brush,
                               const win::RECT& rect) const override;
    void DrawEtchedSeparatorLine(controls::TclCanvas* canvas, const win::RECT& rect) const override;
    win::HBRUSH SubMenuBackBrush() const override;
    // The margins come back through the reference. The signature does not promise that each side
    // is written for each paint kind, so give them starting values before the call.
    void EditFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const override;
    bool EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const override;
    win::HBRUSH EditCaptionBrush(TuxBarItemControl* itemControl) const override;
    void DrawSubMenuGroupSeparator(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                                   const win::RECT& rect, controls::TclCanvas* canvas) const override;
    // The same 6 whatever the draw parameters say. With the 5 of EditCaptionRightIndent, a caller
    // that counts both adds 11 to the width of a caption without a glyph.
    int EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams&) const override { return 6; }
    int EditCaptionRightIndent() const override { return 5; }
    void MenuEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams, TuxBarMargins& offsets) const override;
    void CustomColorButtonIndents(ItemPaintKind paintKind, TuxBarMargins& indents) const override;
    void DrawCustomColorButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawColorBoxFrame(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    gui::TColor EnabledEditBackColor() const override;
    // Of the four edit colours only this one takes a bar control, so only the disabled background
    // can be told which bar it is for. Keep each background readable against its matching text
    // colour.
    gui::TColor DisabledEditBackColor(TCustomuxBarControl* barControl) const override;
    gui::TColor EnabledEditTextColor() const override;
    gui::TColor DisabledEditTextColor() const override;
    // Unlike the other drawing hooks that take draw parameters, this one gets the rectangle as a
    // non-const reference. A caller must not assume it is unchanged afterwards, and should keep a
    // copy if it needs the outer bounds.
    void DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const override;
    void DrawComboItemText(TuxBarCustomCombo* combo, controls::TclCanvas* canvas, bool lowered, const win::RECT& rect,
                           int index) const override;
    // Takes a window instead of a device context, since it paints outside the client area. The
    // grip and close rectangles are non-const references, so the call can hand back where those
    // parts lie for the caller's later hit tests.
    void DrawTreeViewNonClient(win::HWND window, bool resizable, int corner, win::RECT& gripRect,
                               win::RECT& closeRect, bool hot, bool pressed) const override;
    int DropDownGripPanelHeight() const override;
    bool FlatDateNavigator() const override { return true; }
    void DrawDateNavigatorButton(TuxBarItem* item, win::HDC dc, bool pressed, std::string_view text,
                                 const win::RECT& rect) const override;
    void SpinButtonIndents(TuxBarMargins& indents) const override;
    void DrawSpinButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                        TuxBarSpinButton button) const override;
    gui::TColor ProgressFillColor() const override;
    int ProgressBarThickness() const override;
    // The colour arrives as an argument, so the caller decides between ProgressFillColor and a
    // colour of its own.
    void DrawProgressBar(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                         gui::TColor color) const override;
    int SeparatorLineThickness() const override;
};

namespace detail {
// Forgets the visual style's metrics the last XP painter read.
void ResetXPPainterMetrics();
}  // namespace detail

}  // namespace bars

/*
 * Supplies a complete bar look as a set of overrides on the flat painter: sizes and indents for
 * layout, colours and brushes for the parts, and the drawing of docks, toolbars, menus and edit
 * parts. It adds no data members and its instance methods are const, so what varies from one bar
 * or item to the next comes in through the arguments. The bodies given inline are mostly fixed
 * answers, while two forward to static rules that measure through whichever painter they are
 * handed. Sizes and drawing have to agree: a changed indent or border width needs the matching
 * paint method checked as well.
 */
#pragma once
// The Office 2003 look: gradient docks and toolbars, rounded toolbars with dotted grips, a gradient band
// behind menu glyphs, in the control foundation's Office 2003 colours (uxBarOffice11Painter.cpp).

#include "bars/painters/uxBarFlatPainter.h"

namespace bars {

// Whatever is not overridden here behaves as in the flat painter. The override keyword on the
// inherited methods matters: if a base signature changes, the compiler rejects the stale method
// instead of quietly leaving it as an unrelated overload that is never called through the base.
class TuxBarOffice11Painter : public TuxBarFlatPainter {
public:
    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    // Reports the class of the object through a virtual call. A derived painter has to override it
    // with its own StaticClass(), or its instances will identify themselves as this class.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // The new painter belongs to the caller through the unique_ptr. Being virtual and const, it
    // lets an existing painter act as the factory for another one.
    std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const override;

    // A row of grip dots along a horizontal toolbar, a column along a vertical one.
    virtual void DrawGripDots(TCustomuxBarControl* barControl, win::HDC dc, bool horizontal,
                              const win::RECT& rect) const;
    // Extra room for the dots, which GripIndent() adds to the flat painter's grip. As it is
    // virtual, a derived look can change this one number and the whole indent follows.
    virtual int GripDotsIndent() const { return 2; }

    // The look lines up the captions of glyphless edits and of progress items with the menu captions,
    // measured by the painter that draws them (the skins take the rule too).
    static int CaptionIndentNoGlyph(const TuxBarPainter& painter, const TuxBarItemControlDrawParams& drawParams);
    // Static with an explicit painter, so a painter outside this class's hierarchy can apply the
    // same rule with its own measurements.
    static int ProgressIndent(const TuxBarPainter& painter, const TuxBarItemControlDrawParams& drawParams);

    void DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown, bool pressed,
                        bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind, bool needBorder,
                        win::HBRUSH brush, const win::RECT& rect) const override;
    // Mind the flags: here highlighted comes before enabled, while in DrawArrowWithSize enabled
    // comes before highlighted. They are all bool, so swapped arguments compile without a warning
    // and draw the wrong state.
    void DrawArrowInRect(win::HDC dc, const win::RECT& rect, gui::TColor color, bool flat, bool highlighted,
                         bool enabled, TuxBarArrowDirection direction) const override;
    // Takes the arrow size from the caller, as an int placed between the flags and the direction.
    void DrawArrowWithSize(win::HDC dc, const win::RECT& rect, gui::TColor color, bool flat, bool enabled,
                           bool highlighted, int size, TuxBarArrowDirection direction) const override;
    void FrameHighlightRect(win::HDC dc, const win::RECT& rect) const override;
    gui::TColor ItemTextColorForState(TuxBarItemControl* itemControl, bool selected, bool flat) const override;
    // Returns two colours through its reference parameters, so the caller needs a variable for
    // each.
    void DisabledItemTextColors(TuxBarItemControl* itemControl, bool selected, gui::TColor& textColor,
                                gui::TColor& shadowColor, bool flat) const override;
    // The control is unnamed because the answer does not depend on it: every toolbar gets true.
    bool FadeDisabledGlyphs(TCustomuxBarControl*) const override { return true; }
    bool IgnoresNonRecentItemBrush() const override { return true; }
    gui::TColor FloatingCaptionBackColor(TCustomuxBarControl* barControl, bool mainFormActive) const override;
    gui::TColor FloatingCaptionTextColor(TCustomuxBarControl* barControl) const override;
    gui::TColor MarkGlyphColor(TCustomuxBarControl* barControl, TuxBarElementState state) const override;
    bool AllowsGlyphEffects() const override { return false; }
    bool ShadowsHotGlyphs() const override { return false; }
    bool HighlightsDownButtons() const override;
    // Calls the flat painter's version by its qualified name, which avoids calling itself, then
    // adds the virtual dot indent. If the flat grip took 7 pixels, the result here would be 7 + 2
    // = 9.
    int GripIndent() const override { return TuxBarFlatPainter::GripIndent() + GripDotsIndent(); }
    int FloatingBorderWidth() const override { return 3; }
    int FloatingBorderHeight() const override { return 3; }
    int NoGripIndent() const override { return 2; }
    bool PaintsOwnBackground() const override { return true; }
    win::HBRUSH BarBrushFromManager(TuxBarManager* manager) const override;
    win::HBRUSH DefaultBarBrush(TuxBarManager* manager) const override;
    win::HBRUSH DownButtonBrush(TuxBarManager* manager) const override;
    win::HBRUSH DownSelectedButtonBrush(TuxBarManager* manager) const override;
    win::HBRUSH SelectedButtonBrush(TuxBarManager* manager) const override;
    // Ignores both the canvas and the int, so the width stays 13 whatever font or size the caller
    // passes.
    int ComboButtonWidth(controls::TclCanvas*, int) const override { return 13; }
    void DockedBarBorderWidths(TCustomuxBarControl* barControl, TuxBarMargins& widths) const override;
    // The docking style is an argument of its own, so offsets can be asked for a given style
    // without reading it from the bar.
    void DockedBarBorderOffsets(TuxBar* bar, TuxBarDockingStyle dockingStyle, TuxBarMargins& offsets) const override;
    // Three rectangles of the same type follow one another here, so their order is not checked by
    // the compiler: rect, originRect, then boundsRect.
    void FillDockBackground(TuxDockControl* dockControl, win::HDC dc, const win::RECT& rect,
                            const win::RECT& originRect, const win::RECT& boundsRect, win::HBRUSH brush,
                            gui::TColor color) const override;
    // Has the same parameter list as FillBarBackground, so calling one in place of the other
    // compiles. Choose by whether the bar is docked.
    void FillDockedBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                 const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const override;
    void FillBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                           const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const override;
    // Gets no rectangle, so the area to fill has to be worked out from the control itself.
    void FillNonClientArea(TCustomuxBarControl* barControl, win::HDC dc) const override;
    void DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, TuxBarSeparatorLine line, win::HBRUSH brush,
                          const win::RECT& rect) const override;
    // A bordered toolbar's rounded outline on the dock, its shadow and its dotted grip; the main menu bar's
    // ends in the dock's background.
    void DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                            TuxBarElementState state) const override;
    void DrawMarkGlyphs(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawFloatingCaptionButtonBack(TCustomuxBarControl* barControl, win::HDC dc, TuxBarElementState state,
                                       const win::RECT& rect) const override;
    void DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                             const win::RECT& windowRect, const win::RECT& captionRect) const override;
    // The result comes back in rect, which is passed by non-const reference.
    void CalcBarMarkRect(TCustomuxBarControl* barControl, win::RECT& rect) const override;
    // Takes no device context, unlike the drawing methods, so it cannot paint into one that the
    // caller already has open.
    void RepaintBarMark(TCustomuxBarControl* barControl) const override;
    win::HBRUSH QuickCustomizeBrush(TCustomuxBarControl* barControl) const override;
    win::HBRUSH ButtonBackBrush(const TuxBarItemControlDrawParams& drawParams) const override;
    gui::TColor ComboDropArrowColor(const TuxBarItemControlDrawParams& drawParams) const override;
    void DrawDropListFrame(win::HDC dc, gui::TColor color, const win::RECT& rect) const override;
    win::HBRUSH ComboButtonBrush(const TuxBarItemControlDrawParams& drawParams) const override;
    bool SubMenuHasGlyphBand() const override { return true; }
    void DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    // Two results come back by reference, markSize and arrowWidth; textSize is input only.
    void CalcSubMenuMarkSizes(controls::TclCanvas* canvas, int textSize, int& markSize, int& arrowWidth) const override;
    void DrawExpandChevrons(TuxBarSubMenuControl* subMenu, win::HDC dc, bool hot, const win::RECT& rect) const override;
    int DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const override;
    void DetachCaptionInsets(TuxBarSubMenuControl* subMenu, win::RECT& rect) const override;
    void FillSubMenuBackground(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas, const win::RECT& rect,
                               win::HBRUSH brush, gui::TColor color) const override;
    void DrawSubMenuFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const override;
    void DrawDetachCaption(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const override;
    void DrawSubMenuInnerFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, win::HBRUSH brush,
                               const win::RECT& rect) const override;
    win::HBRUSH SubMenuBackBrush() const override;
    gui::TColor DisabledEditBackColor(TCustomuxBarControl* barControl) const override;
    gui::TColor DisabledEditTextColor() const override;
    bool EditCaptionSelected(const TuxBarItemControlDrawParams& drawParams) const override;
    bool EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const override;
    int EditCaptionMode(const TuxBarItemControlDrawParams& drawParams) const override;
    int EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams& drawParams) const override
    {
        // Passing *this keeps the dynamic type, so virtual calls made by the rule reach a derived
        // painter's overrides. The rule must not call EditCaptionIndentNoGlyph on that painter, as
        // this would recurse without end.
        return CaptionIndentNoGlyph(*this, drawParams);
    }
    void MenuEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams, TuxBarMargins& offsets) const override;
    gui::TColor DateNavigatorTitleColor() const override;
    int ProgressCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const override
    {
        // Same arrangement as EditCaptionIndentNoGlyph, and the same limit: ProgressIndent must
        // not call back into this method.
        return ProgressIndent(*this, drawParams);
    }
    win::HBRUSH InPlaceSubItemLineBrush() const override;
    void DrawSeparatorCaption(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void FrameItemRect(TuxBarItemControl* itemControl, win::HDC dc, bool down, bool selected, ItemPaintKind paintKind,
                       win::HBRUSH brush, const win::RECT& rect) const override;
    win::HBRUSH GetMenuItemBrush(TuxBarItemControl* itemControl) const override;
    win::HBRUSH GetStaticBorderBrush(TuxBarItemControl* itemControl, TuxBarStaticBorderStyle borderStyle) const override;
    void DrawJointFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void FillJoint(TCustomuxBarControl* barControl, win::HDC dc, TuxBarItemControl* itemControl,
                   const win::RECT& jointRect, const win::RECT& rect) const override;
    gui::TColor GetMenuSeparatorColor() const override;
    // Edit, combo and date-navigator parts.
    void DrawEditButtonFrame(TuxBarItemControl* itemControl, win::HDC dc, bool pressed, bool selected, bool enabled,
                             const win::RECT& rect) const override;
    // The rectangle is not const, so the call may change it; pass a copy if the original is needed
    // afterwards.
    void DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const override;
    void DrawComboButtonFace(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect,
                             win::HBRUSH brush) const override;
    // A string_view need not end in a null character, so the text has to go to Win32 drawing calls
    // together with its length.
    void DrawDateNavigatorButton(TuxBarItem* item, win::HDC dc, bool pressed, std::string_view text,
                                 const win::RECT& rect) const override;

private:
    // The part of the docked mark (in window coordinates) that lies in the toolbar's frame.
    void DrawMarkInFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& mark) const;
};

}  // namespace bars

/*
 * Puts the flat look behind the TuxBarPainter interface, so that bars, items and menus ask it for
 * brushes, sizes and drawing without knowing the style. Some answers are constants given inline;
 * others depend on the control, manager or draw parameters passed in. Drawing methods build on the
 * queries and on each other: a spin button gets its back from DrawEditButtonFrame and its arrow
 * from DrawSpinButtonArrow, and a menu's group line takes its indent from SubMenuSeparatorIndent.
 * Several of them take the rectangle by reference and shrink it to the area left inside what they
 * drew, so the caller goes on with the reduced rectangle.
 */
#pragma once
// The flat look: one-pixel frames, the highlight frame round hot items, the manager's five flat brushes,
// and a dropped menu joined to its item by a shared frame (uxBarFlatPainter.cpp).

#include "bars/controls/uxBarPainter.h"

namespace bars {

// Declares no data members, and its non-static methods are all const, so one instance can serve
// many bars: whatever varies arrives through the control, the draw parameters, the device context
// and the rectangle. The methods reach each other by virtual calls, so a descendant that overrides
// one brush or frame method also changes the drawing built on it here.
class TuxBarFlatPainter : public TuxBarPainter {
public:
    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    // Gives the class information when the painter is held through a base pointer. A descendant
    // has to override it too, or its objects report themselves as this class.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // The caller owns the painter it gets back; this is separate from the shared instance, which
    // comes as a plain pointer.
    std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const override;

    // Operations of the flat look and its descendant.
    // Frames an item part: a hot or down part in the highlight frame, others in the bar's brush.
    virtual void FrameItemRect(TuxBarItemControl* itemControl, win::HDC dc, bool down, bool selected,
                               ItemPaintKind paintKind, win::HBRUSH brush, const win::RECT& rect) const;
    virtual win::HBRUSH GetMenuItemBrush(TuxBarItemControl* itemControl) const;
    // DrawStaticBorder fills the whole border band with this single brush. The style is passed
    // along so that an override can colour the styles differently without touching the drawing.
    virtual win::HBRUSH GetStaticBorderBrush(TuxBarItemControl* itemControl, TuxBarStaticBorderStyle borderStyle) const;
    // The border of a menu, open where it touches the control it dropped from.
    virtual void DrawSubMenuBorder(TCustomuxBarControl* barControl, win::HDC dc, TCustomuxBarControl* ownerControl,
                                   const win::RECT& rect) const;
    // Frames rect on barControl's DC but leaves out the line where linkedControl (a dropped menu) touches it.
    virtual void DrawFrameWithJoint(TCustomuxBarControl* barControl, win::HDC dc, TCustomuxBarControl* linkedControl,
                                    TuxBarItemControl* itemControl, const win::RECT& rect) const;
    // Takes only the bar and a rectangle, with no linked control or item, so anything that depends
    // on the joint has to be settled by the caller.
    virtual void DrawJointFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const;
    // rect: the dropped control's rectangle in the DC's coordinates.
    virtual void FillJoint(TCustomuxBarControl* barControl, win::HDC dc, TuxBarItemControl* itemControl,
                           const win::RECT& jointRect, const win::RECT& rect) const;
    virtual gui::TColor GetMenuSeparatorColor() const;

    void DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown, bool pressed,
                        bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind, bool needBorder,
                        win::HBRUSH brush, const win::RECT& rect) const override;
    void DrawCheckMark(TuxBarItemControl* itemControl, win::HDC dc, int sizeFactor, int x, int y) const override;
    // Frames hot child buttons, selected edits and the expand button. The frame has to stay one
    // pixel wide and inside rect: DrawExpandButtonBackground fills the area inset by one pixel
    // after framing, so a wider frame would be partly painted over.
    void FrameHighlightRect(win::HDC dc, const win::RECT& rect) const override;
    // Besides the caption itself, the one-pixel column between the mark and the close button takes
    // this colour. DrawFloatingCaptionMark passes the manager's current main form state, so the
    // column follows activation.
    gui::TColor FloatingCaptionBackColor(TCustomuxBarControl* barControl, bool mainFormActive) const override;
    gui::TColor MarkGlyphColor(TCustomuxBarControl* barControl, TuxBarElementState state) const override;
    void DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                            TuxBarElementState state) const override;
    void AdjustFloatingCaptionText(TCustomuxBarControl* barControl, int& textLeft, win::RECT& textRect) const override;
    int MarkElementSysColor(TCustomuxBarControl* barControl) const override;
    // Draws nothing, and being an override it also keeps any drawing of the base class from
    // running.
    void DrawScrollButtonSeparator(TuxBarSubMenuControl*, controls::TclCanvas*, bool) const override {}
    int ChildSubMenuTopShift() const override { return 1; }
    void FrameLoweredButton(win::HDC dc, win::RECT& rect) const override;
    void DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    // Forms the back of spin buttons too. DrawSpinButton calls it before drawing the arrow, so it
    // may paint the whole of rect.
    void DrawEditButtonFrame(TuxBarItemControl* itemControl, win::HDC dc, bool pressed, bool selected, bool enabled,
                             const win::RECT& rect) const override;
    win::HBRUSH GlyphFrameBrush(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed) const override;
    bool AllowsGlyphEffects() const override { return true; }
    bool DrawsFlat() const override { return true; }
    bool GlyphFrameNeeded(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed,
                          bool checkMarkOnly) const override;
    bool ShadowsHotGlyphs() const override { return true; }
    int LoweredFrameWidth() const override { return 1; }
    int SubMenuItemExtraWidth(TuxBarItemControl* itemControl) const override;
    int GripIndent() const override { return 1; }
    int GripAreaSize(TCustomuxBarControl* barControl) const override;
    int ArrowPartWidth(TuxBarManager* manager) const override;
    int LargeArrowPartWidth(TuxBarManager* manager) const override;
    // Measured from the right edge of the glyph strip, not from the menu's edge. With a strip that
    // ends at x = 26, the group line starts at 26 plus this indent.
    int SubMenuSeparatorIndent() const override { return FlatSubMenuSeparatorIndent; }
    bool ReportsFlatItems() const override { return true; }
    // Group lines in menus fill their glyph strip with this brush, while the part to the right of
    // it uses the menu's own background or SubMenuBackBrush.
    win::HBRUSH DefaultBarBrush(TuxBarManager* manager) const override;
    win::HBRUSH BarControlBrush(TCustomuxBarControl* barControl) const override;
    // This brush and the next two take only the manager, so they cannot vary from bar to bar.
    // DrawMDIChildButton asks the bar control for its brushes instead of calling these directly.
    win::HBRUSH DownButtonBrush(TuxBarManager* manager) const override;
    win::HBRUSH DownSelectedButtonBrush(TuxBarManager* manager) const override;
    win::HBRUSH SelectedButtonBrush(TuxBarManager* manager) const override;
    int SeparatorLineOffset() const override;
    int SeparatorSize() const override { return 5; }
    void DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, TuxBarSeparatorLine line, win::HBRUSH brush,
                          const win::RECT& rect) const override;
    void DrawFloatingCloseButton(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                 TuxBarElementState state) const override;
    void DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    win::HBRUSH QuickCustomizeBrush(TCustomuxBarControl* barControl) const override;
    void CalcQuickCustCheckRect(TuxBarItemControl* itemControl, win::HDC dc, bool checked, int& width,
                                win::RECT& rect) const override;
    void DrawQuickCustCheck(TCustomuxBarControl* barControl, win::HDC dc, bool checked, const win::RECT& checkRect,
                            const win::RECT& itemRect) const override;
    bool QuickPopupOpensRight() const override { return true; }
    win::HBRUSH ButtonBackBrush(const TuxBarItemControlDrawParams& drawParams) const override;
    void AdjustHeightForStyle(int& height) const override;
    void AdjustWidthForStyle(int& width) const override;
    void DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                             win::HBRUSH brush) const override;
    gui::TColor ComboDropArrowColor(const TuxBarItemControlDrawParams& drawParams) const override;
    win::HBRUSH ComboButtonBrush(const TuxBarItemControlDrawParams& drawParams) const override;
    void DrawComboButtonFace(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect,
                             win::HBRUSH brush) const override;
    int SubMenuArrowMargin() const override { return 1; }
    void CalcSubMenuSeparatorRect(TuxBarSubMenuControl* subMenu, TuxBarItemLink* itemLink, win::RECT& rect,
                                  const win::RECT& itemRect) const override;
    // An odd height centres the line: in a rectangle 5 pixels high it falls on row top + 5 / 2 =
    // top + 2, with two rows above it and two below.
    int SubMenuSeparatorHeight() const override { return 5; }
    void CalcSubMenuMarkSizes(controls::TclCanvas* canvas, int textSize, int& markSize, int& arrowWidth) const override;
    int DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const override;
    void SubMenuGlyphRect(const win::RECT& itemRect, int glyphAreaSize, win::RECT& rect) const override;
    void SubMenuCaptionRect(const TuxBarItemControlDrawParams& drawParams, const win::RECT& itemRect,
                            win::RECT& rect) const override;
    int InnerGlyphSizeFromHeight(int height) const override;
    int ScalingBaseTextSize() const override { return 20; }
    int SubMenuCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const override
    {
        return FlatSubMenuCaptionIndent(drawParams);
    }
    void DetachCaptionInsets(TuxBarSubMenuControl* subMenu, win::RECT& rect) const override;
    void DrawSubMenuFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const override;
    void DrawDetachCaption(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const override;
    void DrawSubMenuInnerFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, win::HBRUSH brush,
                               const win::RECT& rect) const override;
    // The group separator passes a rectangle one pixel high whose right edge lies one pixel beyond
    // the item's, so an override should not count on more than one row of height.
    void DrawEtchedSeparatorLine(controls::TclCanvas* canvas, const win::RECT& rect) const override;
    int SubMenuTextLineHeight(controls::TclCanvas* canvas) const override;
    // Needs no menu, which lets it stand in when a menu has no background brush of its own. The
    // group line that opens a non-recent run uses it as well, unless the painter ignores the
    // non-recent brush.
    win::HBRUSH SubMenuBackBrush() const override;
    void EditFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const override;
    bool EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const override;
    int EditCaptionIndentInMenu(const TuxBarItemControlDrawParams& drawParams) const override;
    int EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams&) const override { return 6; }
    int EditCaptionRightIndent() const override { return 5; }
    void MenuEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams, TuxBarMargins& offsets) const override;
    win::HBRUSH EditCaptionBrush(TuxBarItemControl* itemControl) const override;
    int SubItemArrowSpacing(TuxBarItemControl* itemControl) const override;
    void FrameSelectedEdit(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    int EditContentExtraIndent(TuxBarItemControl* itemControl) const override;
    void DrawTreeViewNonClient(win::HWND window, bool resizable, int corner, win::RECT& gripRect,
                               win::RECT& closeRect, bool hot, bool pressed) const override;
    bool FlatDateNavigator() const override { return true; }
    // The text is a view and need not end in a null character, so its length has to go with it
    // into any drawing call.
    void DrawDateNavigatorButton(TuxBarItem* item, win::HDC dc, bool pressed, std::string_view text,
                                 const win::RECT& rect) const override;
    int ContainerExtraWidth() const override { return 9; }
    bool InPlaceSubItemCaptionSelected(const TuxBarItemControlDrawParams& drawParams) const override;
    bool InPlaceArrowNormalColor(const TuxBarItemControlDrawParams& drawParams) const override;
    // Parts of items, menus and captions (uxBarFlatPainterParts.cpp).
    void DrawMDIChildButton(TCustomuxBarControl* barControl, int button, const win::RECT& rect,
                            TuxBarElementState state) const override;
    void DrawFloatingCaptionMark(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawSubMenuGroupSeparator(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                                   const win::RECT& rect, controls::TclCanvas* canvas) const override;
    // On return rect is one pixel smaller on each side, ready for the edit's content. It is left
    // alone when there is no bar, no canvas or no area.
    void DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const override;
    // The entry's text is looked up through the combo by index, so nothing is drawn without a
    // combo.
    void DrawComboItemText(TuxBarCustomCombo* combo, controls::TclCanvas* canvas, bool lowered, const win::RECT& rect,
                           int index) const override;
    // On return rect is the area inside the border. A style whose border has no width leaves it as
    // it was, and so do draw parameters that are not of the static kind.
    void DrawStaticBorder(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const override;
    // The point is the left end of the triangle's base, not its tip. The tip lies above the base
    // for sbUp and below it for the other button.
    void DrawSpinButtonArrow(const TuxBarItemControlDrawParams& drawParams, win::POINT point,
                             TuxBarSpinButton button) const override;
    // The arrow of a pressed button stays where it is: the flat button does not sink.
    void DrawSpinButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                        TuxBarSpinButton button) const override;
    // The down button reaches one pixel lower.
    void CalcSpinEditDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                               std::vector<win::RECT>& parts) const override;
    // The result is the same whether hot is true or false: this look shows the expand button
    // highlighted at all times.
    void DrawExpandButtonBackground(TuxBarSubMenuControl* subMenu, win::HDC dc, bool hot,
                                    const win::RECT& rect) const override;

protected:
    // One-pixel frames in the toolbar's brush, each inside the last from the frame on, until the floating
    // toolbar's client area is reached.
    void FrameDownToClient(TCustomuxBarControl* barControl, win::HDC dc, win::RECT frame) const;
    // A menu item's outline and the columns beside its glyph in the glyph column's brush, the text area in
    // the item's own; filled directly when direct, else through the menu's background.
    void DrawSubMenuItemBackgroundIn(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                     win::HBRUSH glyphColumn, bool direct) const;
};

// The shared flat painter, made on first request; null once the style painters have ended.
TuxBarFlatPainter* uxBarFlatPainterInstance();

namespace detail {
void StartSharedFlatPainter();
// Code that can still run after this has to test the pointer from uxBarFlatPainterInstance before
// using it.
void EndSharedFlatPainter();
}  // namespace detail

}  // namespace bars

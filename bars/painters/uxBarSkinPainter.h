/*
 * Turns the base bar painter's virtual calls into drawing and measuring by skin elements. A
 * drawing call finds its element through GetSkinInfo and the element finders, gets a skin state
 * from the static state functions, and hands both to DrawElement or to its enlarged or frame form;
 * a false result sends the caller back to the base way. Flags and a group of sizes are constants
 * answered inline, without asking the skin. Every non-static method is const, so painting leaves
 * no state behind in the painter. InitializeSkinBarPainter and FinalizeSkinBarPainter switch the
 * skin style over to this painter and back.
 */
#pragma once
// The bar painter of skins: toolbars, menus and their items drawn from the elements of the skin whose
// look-and-feel painter the manager's look-and-feel names. It keeps nothing but that painter class and
// looks the skin up on every call, so a skin registered, changed or removed takes effect at the next
// paint; whatever the skin lacks is drawn and measured the base painter's way.

#include "bars/controls/uxBarPainter.h"

#include "controls/skins/uxSkinsCore.h"

namespace controls {
// Returned by pointer here, so the name alone is enough; a source file that reaches into the
// skin's data must include its definition.
class TuxSkinInfo;
}

namespace bars {

// The overrides repeat the base signatures exactly, and the override keyword makes a mismatch a
// compile error. A signature changed in the base painter therefore has to be changed here too, and
// cannot silently leave the base drawing in its place.
class TuxBarSkinPainter : public TuxBarPainter {
public:
    // The default argument makes this the default constructor as well, with the field then null
    // and not left undefined. Being explicit, it keeps a bare painter class from turning into a
    // bar painter by accident in an argument list.
    explicit TuxBarSkinPainter(controls::TclCustomLookAndFeelPainterClass skinPainterClass = nullptr)
        : skinPainterClass_(skinPainterClass)
    {
    }

    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    // Virtual, so a call through a TuxBarPainter pointer still reports this class. A class derived
    // from this one must override it again, or it reports itself as TuxBarSkinPainter.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // The new painter belongs to the caller through the unique_ptr. The constructor's default
    // argument does not apply here: the painter class has to be passed, even when it is null.
    std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const override;

    // Hands back the class as it was given, without any lookup. A non-null result does not mean
    // there is a skin: GetSkinInfo can still return null for it.
    controls::TclCustomLookAndFeelPainterClass SkinPainterClass() const { return skinPainterClass_; }

    // What the skin gives; null when the painter class is not registered.
    controls::TuxSkinInfo* GetSkinInfo() const;

    // The elements a bar control is drawn with; null where the skin has none.
    controls::TuxSkinElement* BackgroundElementFor(TCustomuxBarControl* barControl, bool vertical) const;
    // Gets no bar control, unlike BackgroundElementFor, so the caller must have worked out
    // beforehand whether the bar is the main menu and which way it runs. Both arguments are bool,
    // and swapping them compiles without a warning.
    controls::TuxSkinElement* GripElementFor(bool isMainMenu, bool vertical) const;
    controls::TuxSkinElement* CustomizeElementFor(bool isMainMenu, bool vertical) const;
    controls::TuxSkinElement* TextElement(TCustomuxBarControl* barControl) const;
    // False without element: the caller draws the base way. The image index is held to the element's
    // images and a state the image lacks is drawn as the normal one.
    bool DrawElement(controls::TuxSkinElement* element, win::HDC dc, controls::TuxSkinElementState state,
                     int imageIndex, const win::RECT& rect) const;
    // Grown by the element's content offset and clipped to the rectangle: the element's border falls
    // outside.
    bool DrawElementEnlarged(controls::TuxSkinElement* element, win::HDC dc, controls::TuxSkinElementState state,
                             const win::RECT& rect) const;
    // Only the part outside the element's content offset.
    bool DrawElementFrame(controls::TuxSkinElement* element, win::HDC dc, controls::TuxSkinElementState state,
                          const win::RECT& rect) const;
    // MinSize, else one image frame; (0, 0) without element.
    static win::SIZE GetElementSize(controls::TuxSkinElement* element);
    // Static like the two functions after it: the state comes from the arguments alone and needs
    // no painter and no skin.
    static controls::TuxSkinElementState ButtonStateFor(const TuxBarButtonLikeControlDrawParams& drawParams);
    // The four flags run in the opposite order to those of DrawGlyphFrame, which has droppedDown,
    // pressed, down, selected. They are all bool, so passing them on in the order received
    // compiles and gives the wrong state.
    static controls::TuxSkinElementState GlyphFrameState(bool selected, bool down, bool pressed, bool droppedDown);
    // Takes a plain int where DrawMDIChildButton has a TuxBarElementState, so the compiler does
    // not check that the number is a valid state.
    static controls::TuxSkinElementState MDIButtonState(int painterState);

    // Flags.
    bool AllowsGlyphEffects() const override { return true; }
    // These answers do not depend on the skin: they stay the same when GetSkinInfo returns null or
    // an element is missing and the drawing goes the base way.
    bool DrawsFlat() const override { return true; }
    bool ArrowsUseCaptionColor() const override { return true; }
    bool PaintsOwnBackground() const override { return true; }
    bool FillsFloatingCaptionFirst() const override { return true; }
    bool SubMenuHasGlyphBand() const override { return true; }
    bool QuickPopupOpensRight() const override { return true; }
    bool ColorBoxReplacesFrame() const override { return true; }
    bool FlatDateNavigator() const override { return true; }
    // The parameter is unnamed because nothing in it matters: the answer is false for a pressed,
    // selected or plain button alike. The same goes for the other flags below that take draw
    // parameters.
    bool ButtonFrameNeeded(const TuxBarButtonLikeControlDrawParams&) const override { return false; }
    bool ButtonArrowHighlighted(const TuxBarButtonLikeControlDrawParams&) const override { return false; }
    bool RepaintsAfterDropDown() const override { return false; }
    bool InPlaceArrowNormalColor(const TuxBarItemControlDrawParams&) const override { return false; }
    bool EditCaptionSelected(const TuxBarItemControlDrawParams&) const override { return false; }
    bool EditCaptionHighlighted(const TuxBarItemControlDrawParams&) const override { return false; }

    // Metrics.
    int FloatingBorderWidth() const override { return 2; }
    int FloatingBorderHeight() const override { return 2; }
    int DockRowSpacing() const override { return 1; }
    // Adds to the height the caller already has, so 20 becomes 25. A second call on the same
    // variable would give 30; apply it once per measurement.
    void AdjustHeightForStyle(int& height) const override { height += 5; }
    // Works in place like the height: 40 becomes 49.
    void AdjustWidthForStyle(int& width) const override { width += 9; }
    // The canvas goes unused, as the caller has already measured the digit. A digit 6 wide gives 6
    // + 11 = 17, the same as the fixed width of the spin buttons; a larger font widens the combo
    // button but not those.
    int ComboButtonWidth(controls::TclCanvas*, int digitWidth) const override { return digitWidth + 11; }
    int ComboButtonGap() const override { return 0; }
    int SizeGripStripHeight() const override { return 0; }
    // The rectangle is not consulted, so the answer is 17 even for an edit narrower than that.
    int SpinButtonWidth(ItemPaintKind, const win::RECT&) const override { return 17; }
    int CustomColorButtonExtent(ItemPaintKind, const win::RECT&) const override { return 17; }
    int ProgressBarThickness() const override { return 24; }
    int SubMenuArrowMargin() const override { return 1; }
    int SubMenuSeparatorIndent() const override { return FlatSubMenuSeparatorIndent; }
    int SubMenuCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const override
    {
        // The separator indent and this caption indent both come from names declared outside this
        // class. Replacing one of them with a number here would let lines and captions drift apart
        // when the shared value changes.
        return FlatSubMenuCaptionIndent(drawParams);
    }
    int EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams& drawParams) const override;
    int ProgressCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const override;
    int DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const override;
    // Changes the rectangle it is given, so pass a copy if the full caption area is still needed
    // afterwards.
    void DetachCaptionInsets(TuxBarSubMenuControl* subMenu, win::RECT& rect) const override;
    int GripBarSize() const override;
    int GripAreaSize(TCustomuxBarControl* barControl) const override;
    // Asked without a bar, like the two measures after it, so one answer has to serve horizontal
    // and vertical bars alike.
    int SeparatorSize() const override;
    int SubMenuSeparatorHeight() const override;
    int SeparatorLineThickness() const override;
    int MarkButtonSize(TCustomuxBarControl* barControl) const override;
    // Gives two results through references. Both are int, and so is the text size before them, so
    // check the order of the arguments at each call.
    void CalcSubMenuMarkSizes(controls::TclCanvas* canvas, int textSize, int& markSize, int& arrowWidth) const override;
    void SizeGripSize(TCustomuxBarControl* barControl, win::SIZE& size) const override;
    void SizeGripMargins(TuxBarMargins& margins) const override;
    // The docking style is passed apart from the bar, so a caller can ask about a side before the
    // bar is docked there.
    void DockedBarBorderOffsets(TuxBar* bar, TuxBarDockingStyle dockingStyle, TuxBarMargins& offsets) const override;
    void DockedBarBorderWidths(TCustomuxBarControl* barControl, TuxBarMargins& widths) const override;
    // The room reserved here has to agree with what DrawEditFrame draws, or text and frame
    // overlap. StaticBorderWidths and DrawStaticBorder are tied in the same way.
    void EditFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const override;
    void CustomColorButtonIndents(ItemPaintKind paintKind, TuxBarMargins& indents) const override;
    void SpinButtonIndents(TuxBarMargins& indents) const override;
    void StaticBorderWidths(TCustomuxBarControl* barControl, TuxBarStaticBorderStyle borderStyle,
                            TuxBarMargins& widths) const override;
    gui::TColor ScreenTipDescriptionColor() const override;
    gui::TColor ScreenTipTitleColor() const override;
    int ScreenTipFooterLineHeight() const override;
    gui::TColor DateNavigatorTitleColor() const override;

    // Text colours.
    gui::TColor ItemTextColorForState(TuxBarItemControl* itemControl, bool selected, bool flat) const override;
    bool ItemDrawnSelectedByPainter(TuxBarItemControl* itemControl) const override;
    // Both colours come back through references of the same type, so swapped arguments compile and
    // exchange text and shadow.
    void DisabledItemTextColors(TuxBarItemControl* itemControl, bool selected, gui::TColor& textColor,
                                gui::TColor& shadowColor, bool flat) const override;
    gui::TColor FloatingCaptionTextColor(TCustomuxBarControl* barControl) const override;

    // Docks and toolbars.
    void FillDockBackground(TuxDockControl* dockControl, win::HDC dc, const win::RECT& rect,
                            const win::RECT& originRect, const win::RECT& boundsRect, win::HBRUSH brush,
                            gui::TColor color) const override;
    void FillDockedBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                 const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const override;
    void DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    // The brush and colour are what a plain fill needs; they matter when the skin has no
    // background element and the base way is taken.
    void FillBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                           const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const override;
    void FillBarBitmapBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                 const win::RECT& originRect, const win::RECT& boundsRect, win::HBRUSH brush,
                                 gui::TColor color) const override;
    void FillSizeGripStrip(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                           const win::RECT& rect) const override;
    void DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, TuxBarSeparatorLine line, win::HBRUSH brush,
                          const win::RECT& rect) const override;
    // Must be painted before DrawMarkGlyphs, which it would otherwise cover. The state comes in
    // here and not there, so a hot or pressed mark is told apart by its background.
    void DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                            TuxBarElementState state) const override;
    void DrawMarkGlyphs(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    // Has to come before the caption's text and buttons, since a fill after them would wipe them
    // out; FillsFloatingCaptionFirst answers true accordingly.
    void FillFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                             const win::RECT& rect) const override;
    // Moves the text start and the text rectangle in place, so it has to run before the text is
    // drawn.
    void AdjustFloatingCaptionText(TCustomuxBarControl* barControl, int& textLeft, win::RECT& textRect) const override;
    void DrawFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                             const win::RECT& windowRect, const win::RECT& captionRect) const override;
    void CalcMarkRectInClient(TCustomuxBarControl* barControl, win::RECT& rect) const override;
    void CalcBarMarkRect(TCustomuxBarControl* barControl, win::RECT& rect) const override;
    // Takes no DC, unlike the drawing methods, so it can be called outside a paint, for instance
    // when the mark's state changes.
    void RepaintBarMark(TCustomuxBarControl* barControl) const override;
    void DrawFloatingCloseButton(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                 TuxBarElementState state) const override;
    void DrawFloatingCaptionMark(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    // No DC is passed either, so the one to draw on has to be obtained from the bar control. The
    // button is a plain int, unchecked by the compiler.
    void DrawMDIChildButton(TCustomuxBarControl* barControl, int button, const win::RECT& rect,
                            TuxBarElementState state) const override;
    void DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;

    // Buttons and menu items.
    void DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown, bool pressed,
                        bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind, bool needBorder,
                        win::HBRUSH brush, const win::RECT& rect) const override;
    void DrawCenteredCheckMark(TuxBarItemControl* itemControl, win::HDC dc, bool down, ItemPaintKind paintKind,
                               const win::RECT& rect) const override;
    void DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                             win::HBRUSH brush) const override;
    void DrawExpandChevrons(TuxBarSubMenuControl* subMenu, win::HDC dc, bool hot, const win::RECT& rect) const override;
    // Goes beneath DrawExpandChevrons and must be drawn first; pass both the same hot flag, or the
    // arrows and their background show different states.
    void DrawExpandButtonBackground(TuxBarSubMenuControl* subMenu, win::HDC dc, bool hot,
                                    const win::RECT& rect) const override;

    // Sub-menus.
    void FillSubMenuBackground(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas, const win::RECT& rect,
                               win::HBRUSH brush, gui::TColor color) const override;
    void DrawSubMenuFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const override;
    // Draws nothing, which leaves DrawSubMenuFrame as the frame of a sub-menu. Removing this
    // override would hand the call back to the base class.
    void DrawSubMenuInnerFrame(TuxBarSubMenuControl*, win::HDC, win::HBRUSH, const win::RECT&) const override {}
    void DrawDetachCaption(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const override;
    void DrawEtchedSeparatorLine(controls::TclCanvas* canvas, const win::RECT& rect) const override;
    void DrawSubMenuGroupSeparator(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                                   const win::RECT& rect, controls::TclCanvas* canvas) const override;
    // The result goes into rect, while the const itemRect is input. The two are easily swapped,
    // but a const rectangle in the first place does not compile.
    void CalcSubMenuSeparatorRect(TuxBarSubMenuControl* subMenu, TuxBarItemLink* itemLink, win::RECT& rect,
                                  const win::RECT& itemRect) const override;

    // Statics, separators with a caption and in-place sub-items.
    void FillStaticBackground(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    // The rectangle is not const and may come back changed, so whatever is drawn inside the border
    // must use it as returned. DrawEditFrame follows the same rule.
    void DrawStaticBorder(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const override;
    void DrawSeparatorCaption(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawInPlaceSubItemBackground(const TuxBarItemControlDrawParams& drawParams,
                                      const win::RECT& rect) const override;

    // Edit-like items, progress bars, size grips and the date navigator, by the skin's look-and-feel
    // painter.
    void DrawEditCaptionPart(const TuxBarItemControlDrawParams& drawParams) const override;
    void DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const override;
    void DrawComboItemText(TuxBarCustomCombo* combo, controls::TclCanvas* canvas, bool lowered, const win::RECT& rect,
                           int index) const override;
    void FrameSelectedEdit(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawComboButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawCustomColorButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawColorBoxFrame(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawSpinButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                        TuxBarSpinButton button) const override;
    void FillSpinButtonsBack(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    // Leaves the rectangle as it is: a text area ending at 100 still ends at 100, with no room
    // taken off for the buttons.
    void AdjustSpinEditTextRight(const TuxBarItemControlDrawParams&, win::RECT&) const override {}
    // The skin's buttons sit inside the edit box: the text reaches them.
    void CalcSpinEditDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                               std::vector<win::RECT>& parts) const override;
    // Comes before FillProgressBlock, which would otherwise be painted over. The rectangle may be
    // changed here, so place the blocks within the one that comes back.
    void FillProgressBackground(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const override;
    void FillProgressBlock(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                           gui::TColor color) const override;
    void PaintSizeGrip(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                       const win::RECT& rect) const override;
    // The text is a string_view and need not end in a zero character: pass its length along, or
    // copy it before handing it to a call that expects a terminated string.
    void DrawDateNavigatorButton(TuxBarItem* item, win::HDC dc, bool pressed, std::string_view text,
                                 const win::RECT& rect) const override;

    // Screen tips: plain hints are shown in the screen-tip look too.
    std::unique_ptr<TuxBarCustomHintViewInfo> CreateHintViewInfo(TuxBarManager* manager, const std::string& hintText,
                                                                 const std::string& shortCutText,
                                                                 TuxBarScreenTip* screenTip) const override;
    void DrawScreenTipBackground(controls::TclCanvas* canvas, const win::RECT& rect) const override;
    // Has to fit the height that ScreenTipFooterLineHeight reports, as the tip's layout is
    // measured separately from its drawing.
    void DrawScreenTipFooterLine(controls::TclCanvas* canvas, const win::RECT& rect) const override;

private:
    // The colour of the element's "TextColorHot", clDefault when it has none.
    static gui::TColor GetHotTextColor(controls::TuxSkinElement* element);
    // A button of a floating caption or of the main menu's MDI buttons: its face and its glyph.
    bool DrawCaptionButton(win::HDC dc, const win::RECT& rect, int glyphIndex,
                           controls::TuxSkinElementState state) const;
    // The toolbar's whole look composed off-screen and the part asked for copied to the DC. The rectangle is
    // in the DC's coordinates, which the offset moves into the control's window coordinates.
    void ComposeBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                              const win::POINT& windowOffset, win::HBRUSH brush, gui::TColor color) const;

    // Set by the constructor, and no method declared here changes it. A bar painter for another
    // skin is a new object, which Create supplies.
    controls::TclCustomLookAndFeelPainterClass skinPainterClass_;
};

namespace detail {
// The skin style paints with TuxBarSkinPainter from the start on, and with TuxBarStandardPainter again
// after the end.
void InitializeSkinBarPainter();
// The counterpart of InitializeSkinBarPainter, to be called after it and once painting in the skin
// style is over, because from then on that style is drawn by the standard painter.
void FinalizeSkinBarPainter();
}  // namespace detail

}  // namespace bars

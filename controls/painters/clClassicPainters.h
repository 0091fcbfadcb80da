/*
 * Declares three sibling painters that derive straight from the common base and do not build on
 * one another. Their small inline overrides report widths and extents, while the paint methods
 * draw the matching parts, so a metric and its drawing have to change together. The methods are
 * const and the classes declare no data, so a drawing is steered by its arguments: the rectangle,
 * the button state and the masks of sides. The third painter also hands out its colours through
 * virtual methods, several of which the Office 2003 painter overrides.
 */
#pragma once
// The Standard, Flat and UltraFlat painters: the classic raised and sunken look, its flat variant, and the
// one-pixel outlines of UltraFlat that the Office 2003 painter builds on.

#include "controls/lookandfeel/clLookAndFeelPainters.h"

namespace controls {

// A metric that is not overridden here, such as PainterStyle, keeps the base's answer. The
// constructor is protected, so outside code reaches the painter through Class() instead of
// creating one itself.
class TclStandardLookAndFeelPainter : public TclCustomLookAndFeelPainter {
public:
    // Static, so it is not dispatched: the class named in the call decides which painter comes
    // back. Each painter here declares its own, hiding the one it would otherwise inherit.
    static TclCustomLookAndFeelPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    // Reports the run-time class of the object even through a base pointer. A derived painter has
    // to override it again, or its objects report this class.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TColor TintedContentColor() const override { return gui::clWindow; }
    int BorderWidth() const override { return 2; }
    // The default button has a frame one pixel wider than in the other states. A button 100 pixels
    // wide keeps 94 between its left and right frames when default and 96 otherwise, so contents
    // placed by this width move when the state changes.
    int ButtonFrameWidth(TclButtonState state) const override { return state == cxbsDefault ? 3 : 2; }
    int ButtonTextIndent() const override { return 1; }
    int ButtonPressedShift() const override { return 1; }
    int ExpandButtonExtent() const override { return 12; }
    int HeaderFrameWidth() const override { return 1; }
    // A pressed section has the thinner frame. With a section 80 pixels wide, the space between
    // the side frames is 78 pixels when pressed and 76 in the other states.
    int HeaderSectionFrameWidth(TclButtonState state) const override { return state == cxbsPressed ? 1 : 2; }
    // Overwrites the whole point, so the caller need not fill it first. The mark is 8 wide and 7
    // high, the reverse of UltraFlat's 7 by 8.
    void SortMarkExtent(win::POINT& extent) const override { extent = win::POINT{8, 7}; }
    int FooterFrameWidth() const override { return 1; }
    int FooterCellFrameWidth() const override { return 1; }
    int FooterCellSpacing() const override { return 1; }
    // The flag is unnamed because the answer is one pixel for both of its values.
    int TabFrameWidth(bool) const override { return 1; }

    // Drawing: three-dimensional edges two pixels wide.
    void PaintBorder(TclCanvas& canvas, const win::RECT& rect) const override;
    void PaintButtonFrame(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const override;
    // The base drawing with the Flat painter's frames.
    void PaintGroupExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                TclButtonState state) const override;
    void PaintExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded, gui::TColor color) const override;
    void PaintCheckBoxFrame(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const override;
    // The two masks answer different questions: neighbours tells which sides adjoin another cell,
    // borders which sides are wanted. A side may be set in both, so one mask cannot stand in for
    // the other.
    void PaintHeaderFrame(TclCanvas& canvas, const win::RECT& rect, TclBorders neighbours,
                          TclBorders borders) const override;
    void PaintHeaderSectionFrame(TclCanvas& canvas, const win::RECT& rect, TclBorders borders,
                                 TclButtonState state) const override;
    void PaintSortMark(TclCanvas& canvas, const win::RECT& rect, bool ascending) const override;
    void PaintFooterFrame(TclCanvas& canvas, const win::RECT& rect) const override;
    void PaintFooterCellFrame(TclCanvas& canvas, const win::RECT& rect) const override;
    // The active flag is separate from the state, so a button can be normal and active at once; an
    // implementation has to take both into account.
    void PaintFilterDropButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                               bool active) const override;
    // Two parameters differ by a single letter: border is a plain number, borders a set of sides.
    void PaintTabFrame(TclCanvas& canvas, const win::RECT& rect, int border, TclBorders borders,
                       bool vertical) const override;
    void PaintTabStrip(TclCanvas& canvas, const win::RECT& rect, TclBorders borders, bool vertical) const override;
    // Arrow buttons are the system's scroll arrows; the hot state looks normal.
    void PaintScrollBarPart(TclCanvas& canvas, bool horizontal, const win::RECT& rect, TclScrollBarPart part,
                            TclButtonState state) const override;
    // A black frame on the sides without a neighbour around a normal header cell.
    void PaintArrowHeader(TclCanvas& canvas, const win::RECT& rect, std::string_view text, TclBorders neighbours,
                          const TclViewParams& params, int arrows, int arrowInset,
                          const TclCustomDrawBackground& onDrawBackground) const override;
    void PaintSplitterFrame(TclCanvas& canvas, const win::RECT& rect, const TclBackground& background,
                            bool horizontal) const override;

protected:
    TclStandardLookAndFeelPainter() = default;
};

// Derives from the common base and not from the Standard painter, so a change to Standard does not
// reach it. What it leaves out, such as TintedContentColor, PaintGroupExpandButton and
// PaintArrowHeader, comes from the base.
class TclFlatLookAndFeelPainter : public TclCustomLookAndFeelPainter {
public:
    static TclCustomLookAndFeelPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    int PainterStyle() const override { return 0; }
    int BorderWidth() const override { return 1; }
    // One pixel narrower than the Standard frame in both cases, but with the same rule that the
    // default button gets one pixel more than the others.
    int ButtonFrameWidth(TclButtonState state) const override { return state == cxbsDefault ? 2 : 1; }
    int ButtonTextIndent() const override { return 1; }
    int ButtonPressedShift() const override { return 1; }
    // An odd extent has a middle pixel: 11 is 5, 1 and 5, so a one-pixel stroke can sit exactly in
    // the centre.
    int ExpandButtonExtent() const override { return 11; }
    int HeaderFrameWidth() const override { return 1; }
    void SortMarkExtent(win::POINT& extent) const override { extent = win::POINT{8, 7}; }
    int FooterFrameWidth() const override { return 1; }
    int FooterCellFrameWidth() const override { return 1; }
    int FooterCellSpacing() const override { return 1; }
    int TabFrameWidth(bool) const override { return 1; }

    // Drawing: three-dimensional edges one pixel wide.
    void PaintBorder(TclCanvas& canvas, const win::RECT& rect) const override;
    void PaintButtonFrame(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const override;
    void PaintExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded, gui::TColor color) const override;
    void PaintCheckBoxFrame(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const override;
    void PaintHeaderFrame(TclCanvas& canvas, const win::RECT& rect, TclBorders neighbours,
                          TclBorders borders) const override;
    // HeaderSectionFrameWidth is not overridden in this class, so the width that belongs to this
    // frame is the base's and has to be checked there before the drawing changes.
    void PaintHeaderSectionFrame(TclCanvas& canvas, const win::RECT& rect, TclBorders borders,
                                 TclButtonState state) const override;
    void PaintSortMark(TclCanvas& canvas, const win::RECT& rect, bool ascending) const override;
    void PaintFooterFrame(TclCanvas& canvas, const win::RECT& rect) const override;
    void PaintFooterCellFrame(TclCanvas& canvas, const win::RECT& rect) const override;
    void PaintFilterDropButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                               bool active) const override;
    void PaintTabFrame(TclCanvas& canvas, const win::RECT& rect, int border, TclBorders borders,
                       bool vertical) const override;
    void PaintTabStrip(TclCanvas& canvas, const win::RECT& rect, TclBorders borders, bool vertical) const override;
    // Arrow buttons and thumb are the painter's own buttons; the hot state looks normal.
    void PaintScrollBarPart(TclCanvas& canvas, bool horizontal, const win::RECT& rect, TclScrollBarPart part,
                            TclButtonState state) const override;
    void PaintSplitterFrame(TclCanvas& canvas, const win::RECT& rect, const TclBackground& background,
                            bool horizontal) const override;

protected:
    TclFlatLookAndFeelPainter() = default;
};

// Derives from the common base like its two siblings, but is itself a base for the Office 2003
// painter. That painter replaces many of the colour methods and calls some drawing here by
// qualified name, for instance the frame of a default button, so a change here can show in both
// looks. Unlike Standard and Flat it does not override ButtonPressedShift, so the base's value
// applies.
class TclUltraFlatLookAndFeelPainter : public TclCustomLookAndFeelPainter {
public:
    static TclCustomLookAndFeelPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    int PainterStyle() const override { return 2; }
    int BorderWidth() const override { return 1; }
    int ButtonFrameWidth(TclButtonState state) const override { return state == cxbsDefault ? 2 : 1; }
    // The answer goes into result; rect is const and stays as the caller passed it.
    void ButtonFocusFrameRect(TclCanvas& canvas, const win::RECT& rect, win::RECT& result) const override;
    int ButtonTextIndent() const override { return 2; }
    // The Office 2003 painter's expand glyph has its corner pixels at 0 and 10, which is a box of
    // this same extent.
    int ExpandButtonExtent() const override { return 11; }
    // Hot is a look of its own here: ButtonFaceColor has a tinted fill for it and
    // ButtonStateFrameColor a highlighted frame. In the two sibling painters the hot arrow buttons
    // look normal.
    bool HasHotButtons() const override { return true; }
    // A cell draws no left line beside a left neighbour and no top line below a top neighbour.
    TclBorders HeaderEdges(TclBorders neighbours) const override;
    int HeaderFrameWidth() const override { return 1; }
    // 7 wide and 8 high, so code that places the mark has to ask for the extent and must not
    // assume the 8 by 7 of the other two painters.
    void SortMarkExtent(win::POINT& extent) const override { extent = win::POINT{7, 8}; }
    // A mask of sides combined with |. Left and top are absent, so test a side with & and do not
    // compare the whole value with a single side.
    TclBorders FooterEdges() const override { return clSideRight | clSideBottom; }
    int FooterFrameWidth() const override { return 1; }
    int FooterCellFrameWidth() const override { return 1; }
    int FooterCellSpacing() const override { return 2; }
    void FilterDismissButtonExtent(win::POINT& extent) const override { extent = win::POINT{16, 15}; }
    int TabFrameWidth(bool) const override { return 1; }

    // Virtual so that a derived look can replace it: the Office 2003 painter returns its scheme's
    // frame colour here and draws its auxiliary frame with it.
    gui::TColor ThinFrameColor() const override { return gui::clBtnShadow; }
    // Hot and pressed: the tinted fills of clHotTintColor and clPressedTintColor; else clBtnFace.
    gui::TColor ButtonFaceColor(TclButtonState state) const override;
    // One pixel between buttons, two at the group's outer ends and above and below.
    void ButtonGroupMargins(int count, int index, win::RECT& margins) const override;
    // Pressed: clHighlightText; else the base rule.
    gui::TColor ButtonGlyphColor(TclButtonState state, gui::TColor defaultColor) const override;
    // The glyph is asked for in its normal state whatever the button's state is, disabled
    // included. A difference between states therefore has to come from ButtonGlyphColor, and a
    // painter with separate glyphs per state must override this.
    TclButtonState ButtonGlyphState(TclButtonState) const override { return cxbsNormal; }

    // Drawing: single-colour frames one pixel wide.
    void PaintBorder(TclCanvas& canvas, const win::RECT& rect) const override;
    void PaintGroupButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state, int count, int index,
                          gui::TColor frameColor) const override;
    void PaintButtonFrame(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const override;
    // Selected and hot are independent flags here and not one button state, so four combinations
    // can arrive, including both at once.
    void PaintButtonGroupFrame(TclCanvas& canvas, const win::RECT& rect, bool selected, bool hot) const override;
    // The Office 2003 painter overrides this with a bitmap and ignores color, so callers cannot
    // count on the colour being used in derived looks.
    void PaintExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded, gui::TColor color) const override;
    void PaintCheckBoxFrame(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const override;
    // The content over the whole cell, then the frame one pixel inside it.
    void PaintHeaderCell(TclCanvas& canvas, const win::RECT& bounds, const win::RECT& textRect,
                         TclBorders neighbours, TclBorders borders, TclButtonState state, TclHorzAlignment horz,
                         TclVertAlignment vert, bool multiLine, bool endEllipsis, std::string_view text,
                         gui::TFont* font, gui::TColor textColor, gui::TColor backColor,
                         const TclCustomDrawBackground& onDrawBackground) const override;
    // Left and top lines only on those borders; right and bottom lines always.
    void PaintHeaderFrame(TclCanvas& canvas, const win::RECT& rect, TclBorders neighbours,
                          TclBorders borders) const override;
    void PaintHeaderSectionFrame(TclCanvas& canvas, const win::RECT& rect, TclBorders borders,
                                 TclButtonState state) const override;
    // Hot, pressed and disabled faces take ButtonFaceColor of the state.
    void PaintHeaderSectionFace(TclCanvas& canvas, const win::RECT& rect, const win::RECT& textRect,
                                TclButtonState state, TclHorzAlignment horz, TclVertAlignment vert, bool multiLine,
                                bool endEllipsis, std::string_view text, gui::TFont* font, gui::TColor textColor,
                                gui::TColor backColor) const override;
    void PaintSortMark(TclCanvas& canvas, const win::RECT& rect, bool ascending) const override;
    void PaintFooterFrame(TclCanvas& canvas, const win::RECT& rect) const override;
    void PaintFooterCellFrame(TclCanvas& canvas, const win::RECT& rect) const override;
    void PaintFilterDropButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                               bool active) const override;
    void PaintTabFrame(TclCanvas& canvas, const win::RECT& rect, int border, TclBorders borders,
                       bool vertical) const override;
    void PaintTabStrip(TclCanvas& canvas, const win::RECT& rect, TclBorders borders, bool vertical) const override;
    // Buttons in the state, hot included.
    void PaintScrollBarPart(TclCanvas& canvas, bool horizontal, const win::RECT& rect, TclScrollBarPart part,
                            TclButtonState state) const override;
    // rect is the whole button and arrowRect the place of the arrow inside it; isNext tells the
    // two directions apart.
    void PaintSchedulerNavButton(TclCanvas& canvas, const win::RECT& rect, const win::RECT& arrowRect, bool isNext,
                                 TclButtonState state) const override;
    // Framed only while hot or pressed.
    void PaintNavigatorToolButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const override;
    void PaintSplitterFrame(TclCanvas& canvas, const win::RECT& rect, const TclBackground& background,
                            bool horizontal) const override;

    // The frame of a framed flat element in a state: clBtnShadow when normal, else clHighlight.
    virtual gui::TColor ButtonStateFrameColor(TclButtonState state) const;
    // The lines of tab frames and navigation buttons, and the frame of a hot element.
    virtual gui::TColor LightLineColor() const { return gui::clBtnShadow; }
    // Separate from LightLineColor so that the two tones of a line pair can be replaced one at a
    // time.
    virtual gui::TColor DarkLineColor() const { return gui::clBtnText; }
    // ButtonStateFrameColor names the same highlight colour for its states other than normal. The
    // Office 2003 painter overrides both methods with one selected-border colour; a derived
    // painter that replaces just one may end up with two different highlights.
    virtual gui::TColor HighlightBorderColor() const { return gui::clHighlight; }

protected:
    // Protected and not private, so that derived painters can still be constructed.
    TclUltraFlatLookAndFeelPainter() = default;
};

}  // namespace controls

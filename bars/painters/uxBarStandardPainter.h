/*
 * Gives bars a fixed three-dimensional style by answering layout and feature questions inline with
 * constants and leaving the drawing to overrides defined in the source file. Callers reach it
 * through the base painter's virtual methods, so the constants and the drawing have to describe
 * the same geometry: an indent or margin changed here moves the space that the drawing code fills.
 * The class declares no data members and its overrides are const, so one instance carries nothing
 * over from one paint to the next. Results wider than a single number come back through reference
 * parameters.
 */
#pragma once
// The classic three-dimensional look: raised and sunken edges, system caption buttons, embossed disabled
// captions and the dithered brush behind down buttons (uxBarStandardPainter.cpp).

#include "bars/controls/uxBarPainter.h"

namespace bars {

class TuxBarStandardPainter : public TuxBarPainter {
public:
    // Static, so the class can be named or compared before a painter exists. ClassType forwards to
    // StaticClass, so a call through a base pointer still reports this class.
    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Ownership of the new painter passes to the caller through the unique_ptr.
    std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const override;

    void DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown, bool pressed,
                        bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind, bool needBorder,
                        win::HBRUSH brush, const win::RECT& rect) const override;
    void DrawCheckMark(TuxBarItemControl* itemControl, win::HDC dc, int sizeFactor, int x, int y) const override;
    bool IsStandardLike() const override { return true; }
    // Both arguments are ignored: no bar, whatever its rectangle, counts as compact in this style.
    bool IsCompactBar(TCustomuxBarControl*, const win::RECT&) const override { return false; }
    void DrawMarkChevrons(TCustomuxBarControl* barControl, win::HDC dc, int x, int y) const override;
    void DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                            TuxBarElementState state) const override;
    int ChildSubMenuTopShift() const override { return 2; }
    void DrawDisabledDot(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawEditButtonFrame(TuxBarItemControl* itemControl, win::HDC dc, bool pressed, bool selected, bool enabled,
                             const win::RECT& rect) const override;
    void EditTextOffsets(TuxBarMargins& offsets) const override;
    win::HBRUSH GlyphFrameBrush(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed) const override;
    // Pressed and down glyphs shift by the same 1, so a button that goes from pressed to down
    // keeps its glyph in place.
    int PressedGlyphShift(TuxBarItemControl*) const override { return 1; }
    int DownGlyphShift(TuxBarItemControl*, bool) const override { return 1; }
    int LoweredFrameWidth() const override { return 1; }
    int GripIndent() const override { return 2; }
    int GripAreaSize(TCustomuxBarControl* barControl) const override;
    int SubMenuSeparatorIndent() const override { return 2; }
    void EditVerticalTextOffsets(int& top, int& bottom) const override;
    bool HasHotCaptionButtons() const override { return false; }
    bool SupportsQuickCustomizing() const override { return false; }
    void DrawFloatingCloseButton(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                 TuxBarElementState state) const override;
    void DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawMDIChildButton(TCustomuxBarControl* barControl, int button, const win::RECT& rect,
                            TuxBarElementState state) const override;
    // The three extras differ, 4 at the side, 2 at the top and 1 at the bottom, so code that uses
    // them can't assume a symmetric frame.
    int FloatingExtraSideMargin() const override { return 4; }
    int FloatingExtraTopMargin() const override { return 2; }
    int FloatingExtraBottomMargin() const override { return 1; }
    bool StandardFloatingHitTest() const override { return true; }
    void CalcMarkRectInClient(TCustomuxBarControl* barControl, win::RECT& rect) const override;
    bool FloatingFrameIs3D() const override { return true; }
    void DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                             win::HBRUSH brush) const override;
    // The rectangle is taken by non-const reference, unlike in DrawButtonArrowPart, so a caller
    // that still needs the original must keep a copy.
    void DrawComboButtonFace(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect,
                             win::HBRUSH brush) const override;
    void DrawDropListFrame(win::HDC dc, gui::TColor color, const win::RECT& rect) const override;
    bool ShiftsNonRecentItemsUp() const override { return true; }
    int SubMenuInnerIndent() const override { return 2; }
    void SubMenuClientIndents(TuxBarSubMenuControl* subMenu, TuxBarMargins& indents) const override;
    void FrameSubMenuItem(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                          const win::RECT& rect) const override;

protected:
    // The raised border of a docked bar; false, and nothing drawn, for an empty rectangle. grip is the
    // strip the grip bars go in.
    bool DrawRaisedDockedFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                               win::RECT& grip) const;
};

}  // namespace bars

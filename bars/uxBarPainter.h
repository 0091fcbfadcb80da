/*
 * Declares the calls through which bars, menus and item controls are measured and drawn, with one
 * class per visual style. TuxBarStandardPainter, TuxBarFlatPainter and TuxBarXPPainter build
 * directly on TuxBarPainter, TuxBarEnhancedPainter on the standard one and TuxBarOffice11Painter
 * on the flat one, so a changed answer also reaches the descendants that do not override it.
 * Sizes, offsets and part rectangles are asked for apart from the drawing, so a style that changes
 * a metric must draw to match it. The functions at the end give the skin style's class and the
 * shared flat painter.
 */
#pragma once
// The bar painter: every size a bar, menu or item control asks for and every pixel it shows goes through
// one. A painter keeps no state, so every instance of a class answers alike; bars and items hand it what
// it works on (the control, a DC or canvas, rectangles, the draw parameters). The base class holds the
// answers the style painters start from. Each operation that draws frees every GDI object it makes and
// puts back the DC's clip region before it returns, also when drawing fails. A painter owns no brush it is
// given.
//
// Argument order, shared by every caller and painter: the control worked on first (bar, sub-menu, item or
// draw parameters), then the DC or canvas, then the rest in the order they are listed below.
//
// A painter class is a class reference (a const prototype instance, as the control foundation's look
// painters are) whose virtual constructor Create makes a new painter of that class.

#include "bars/uxBarItemControl.h"
#include "bars/uxBars.h"

#include "controls/clGraphics.h"
#include "controls/clLookAndFeelPainters.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/GdiTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace controls {
class TclLookAndFeel;
}

namespace bars {

// These types are only named in the signatures below, so declaring them is enough. A source file
// that calls into one must include its header itself, as the Office 2003 painter does for toolbars
// and sub-menus.
class TuxBar;
class TuxBarCustomCombo;
// Returned in a unique_ptr by CreateHintViewInfo, so code that lets such a result go out of scope
// needs the full type to delete it.
class TuxBarCustomHintViewInfo;
class TuxBarDateNavigator;
class TuxBarEditControl;
class TuxBarExtraPaneControl;
class TuxBarSubMenuControl;
class TuxDockControl;
class TuxBarScreenTip;

// The four 32-bit values a rectangle is deflated by (left, top, right, bottom).
using TuxBarMargins = win::RECT;

// Arrow directions.
enum TuxBarArrowDirection : std::uint8_t { adUp = 0, adDown = 1, adLeft = 2, adRight = 3 };
// Caption buttons and the mark.
enum TuxBarElementState : std::uint8_t { esNormal = 0, esHot = 1, esPressed = 2 };
// Spin buttons.
enum TuxBarSpinButtonState : std::uint8_t { spsNormal = 1, spsHot = 2, spsPressed = 3, spsDisabled = 4 };
// Has no explicit numbers, so sbUp is 0 and sbDown is 1. The button is the last argument of each
// spin call that takes one.
enum TuxBarSpinButton : std::uint8_t { sbUp, sbDown };
// The frame of a static item.
enum TuxBarStaticBorderStyle : std::uint8_t { sbsNone, sbsLowered, sbsRaised, sbsEtched, sbsBump };

// The part rectangles of a split button: the main part and the arrow part.
struct TuxBarButtonParts {
    // Starts as an empty rectangle, as Arrow does, so a part that CalcButtonDrawParts leaves alone
    // has no area.
    win::RECT Main{};
    win::RECT Arrow{};
};

// Declared ahead of its definition because the alias below needs the name, and the class itself
// returns that alias from Class().
class TuxBarPainter;
using TuxBarPainterClass = const TuxBarPainter*;

// No operation is pure, so a style overrides just where it differs. An override must repeat the
// signature exactly, const included, or it would be a new function that nobody calls; the override
// keyword in the style classes makes the compiler catch that.
class TuxBarPainter {
public:
    TuxBarPainter() = default;
    // Virtual because Create hands new painters out as unique_ptr to this base, and they are
    // deleted through it.
    virtual ~TuxBarPainter() = default;
    // Copying through a base reference would cut a style painter down to its base part; new
    // instances come from Create instead.
    TuxBarPainter(const TuxBarPainter&) = delete;
    TuxBarPainter& operator=(const TuxBarPainter&) = delete;

    // Static, so the style classes hide it and do not override it. TuxBarFlatPainter::Class() must
    // be asked for by name; calling Class() through a TuxBarPainter pointer gives the base's
    // reference whatever the object is.
    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    // The virtual side of StaticClass(): a style that left it out would report its parent's class,
    // and InheritsFrom, which asks here, would answer for the parent too.
    virtual const classes::TClassInfo& ClassType() const { return StaticClass(); }
    // Asks for the object's real class through ClassType(), so the result is right when the
    // painter is held as a plain TuxBarPainter pointer.
    bool InheritsFrom(const classes::TClassInfo& cls) const { return ClassType().InheritsFrom(cls); }

    // Toolbar frame, captions of items, glyphs and colours.
    // The toolbar's whole client rectangle, through the toolbar's own background routine.
    virtual void FillBarClientBackground(TCustomuxBarControl* barControl) const;
    // Called by a toolbar instead of its own frame drawing when DrawsBarFrameItself.
    virtual void DrawWholeBarFrame(TCustomuxBarControl* barControl, win::HDC dc) const;
    // windowRect is read and rect receives the result. Both have the same type, so exchanging them
    // can compile and leave the caller's result unset.
    virtual void CalcFloatingCaptionRect(const win::RECT& windowRect, win::RECT& rect) const;
    // Decides whether DrawWholeBarFrame is used at all. None of the styles declared below turns it
    // on; one that does takes over the frame, as the toolbar then leaves its own frame drawing
    // out.
    virtual bool DrawsBarFrameItself() const { return false; }
    virtual bool AllowsLargeIcons() const { return true; }
    // captionRect and alignment can be adjusted in place while glyphRect is only read, so the
    // glyph has to be placed before this call.
    virtual void CalcCaptionRectBesideGlyph(const TuxBarItemControlDrawParams& drawParams, win::RECT& captionRect,
                                            const win::RECT& glyphRect, int& alignment) const;
    // Six flags stand side by side, so the compiler accepts them in a wrong order. Mind that the
    // order is pressed, down, selected here, while GlyphFrameBrush and GlyphFrameNeeded take
    // selected, down, pressed.
    virtual void DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown,
                                bool pressed, bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind,
                                bool needBorder, win::HBRUSH brush, const win::RECT& rect) const;
    // A down item's check mark at a point; sizeFactor 1 or 2.
    virtual void DrawCheckMark(TuxBarItemControl* itemControl, win::HDC dc, int sizeFactor, int x, int y) const;
    virtual void DrawCenteredCheckMark(TuxBarItemControl* itemControl, win::HDC dc, bool down,
                                       ItemPaintKind paintKind, const win::RECT& rect) const;
    // Takes highlighted before enabled, where DrawArrowWithSize below takes enabled before
    // highlighted. Both are bool, so a call copied from one to the other compiles and draws the
    // arrow in the wrong state.
    virtual void DrawArrowInRect(win::HDC dc, const win::RECT& rect, gui::TColor color, bool flat, bool highlighted,
                                 bool enabled, TuxBarArrowDirection direction) const;
    // The caller fixes the arrow's size here, whereas DrawArrowInRect is given the rectangle
    // alone.
    virtual void DrawArrowWithSize(win::HDC dc, const win::RECT& rect, gui::TColor color, bool flat, bool enabled,
                                   bool highlighted, int size, TuxBarArrowDirection direction) const;
    virtual void FrameHighlightRect(win::HDC dc, const win::RECT& rect) const;
    virtual gui::TColor ItemTextColorForState(TuxBarItemControl* itemControl, bool selected, bool flat) const;
    // textColor and shadowColor of a disabled caption; the shadow embosses the text when they differ.
    virtual void DisabledItemTextColors(TuxBarItemControl* itemControl, bool selected, gui::TColor& textColor,
                                        gui::TColor& shadowColor, bool flat) const;
    virtual gui::TColor EnabledItemTextColor(TuxBarItemControl* itemControl, bool selected, bool flat) const;
    virtual gui::TColor DropDownArrowColor(const TuxBarItemControlDrawParams& drawParams) const;
    // Takes the bar control so that a style can answer per bar; the Office 2003 and visual-styles
    // painters leave it unread and say true.
    virtual bool FadeDisabledGlyphs(TCustomuxBarControl* barControl) const;
    // True for TuxBarStandardPainter and, by inheritance, for TuxBarEnhancedPainter, so a caller
    // can ask for the classic family without naming a class.
    virtual bool IsStandardLike() const { return false; }
    virtual bool IgnoresNonRecentItemBrush() const { return false; }
    virtual bool HighlightsMenuBarItem(TuxBarItemControl* itemControl) const;
    virtual bool ArrowsUseCaptionColor() const { return false; }
    // cursorPos and hintSize come by value and pos is the result, so the caller's cursor position
    // stays as it was.
    virtual void CalcHintPosition(win::POINT cursorPos, win::SIZE hintSize, win::POINT& pos) const;
    // A plain hint of the texts at the cursor: the base look has no screen tips, so it ignores the tip.
    virtual std::unique_ptr<TuxBarCustomHintViewInfo> CreateHintViewInfo(TuxBarManager* manager,
                                                                         const std::string& hintText,
                                                                         const std::string& shortCutText,
                                                                         TuxBarScreenTip* screenTip) const;
    virtual bool IsCompactBar(TCustomuxBarControl* barControl, const win::RECT& rect) const;
    // The Office 2003 painter leaves mainFormActive unread and answers one colour for active and
    // inactive alike.
    virtual gui::TColor FloatingCaptionBackColor(TCustomuxBarControl* barControl, bool mainFormActive) const;
    virtual gui::TColor FloatingCaptionTextColor(TCustomuxBarControl* barControl) const;
    // One colour per state; in the Office 2003 painter the normal state shares the floating
    // caption's text colour.
    virtual gui::TColor MarkGlyphColor(TCustomuxBarControl* barControl, TuxBarElementState state) const;
    virtual void PaintSizeGrip(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                               const win::RECT& rect) const;
    virtual void DrawMarkDropArrow(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const;
    // Placed by a point and not a rectangle, so the chevrons' size is the style's choice and the
    // caller cannot change it.
    virtual void DrawMarkChevrons(TCustomuxBarControl* barControl, win::HDC dc, int x, int y) const;
    virtual void DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                    TuxBarElementState state) const;
    virtual void DrawMarkGlyphs(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const;
    virtual void AdjustFloatingCaptionText(TCustomuxBarControl* barControl, int& textLeft, win::RECT& textRect) const;
    virtual int MarkElementSysColor(TCustomuxBarControl* barControl) const;
    virtual void DrawButtonGlyphFrame(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                      int alignment, unsigned format) const;
    // Margins come back in the order left, top, right, bottom. They are amounts to take off a
    // rectangle, so larger values make a smaller caption area.
    virtual void CaptionIndents(TuxBarMargins& indents) const;
    virtual void MeasureCaptionText(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const;
    virtual void AdjustCaptionLeft(const TuxBarItemControlDrawParams& drawParams, int& width) const;
    // The base lifts the dots by their own size, the visual-styles painter by twice that: for
    // 2-pixel dots 2 against 4.
    virtual int EllipsisDotsLift(int dotSize) const { return dotSize; }
    virtual void CalcCustomColorButtonRect(const TuxBarItemControlDrawParams& drawParams,
                                           const win::RECT& bounds, win::RECT& rect) const;
    virtual int CustomColorButtonExtent(ItemPaintKind paintKind, const win::RECT& rect) const;
    // Draws one dot, while DrawEllipsisDots is the call for the row; the visual-styles painter
    // replaces the single dot and leaves the row as it is.
    virtual void DrawEllipsisDot(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawEllipsisDots(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    // Colour and size are the caller's choice; ComboDropArrowColor is the operation that answers a
    // style's arrow colour for the same parameters.
    virtual void DrawComboArrow(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                gui::TColor color, int size) const;
    virtual void FillArrowShape(controls::TclCanvas* canvas, const win::RECT& rect, gui::TColor color) const;
    virtual void DrawScrollArrow(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                 TuxBarArrowDirection direction, gui::TColor color, const win::RECT& rect) const;
    // bottom picks between a menu's two scroll buttons. The same flag runs through the background,
    // separator and rectangle calls, so one button needs the same value in all of them.
    virtual void DrawSubMenuScrollButton(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                         bool bottom) const;
    virtual void FillScrollButtonBackground(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                            bool bottom) const;
    virtual void DrawScrollButtonSeparator(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                           bool bottom) const;
    virtual void CalcScrollButtonRect(TuxBarSubMenuControl* subMenu, bool bottom, win::RECT& rect) const;
    virtual int ScrollButtonHeight(TuxBarSubMenuControl* subMenu) const;
    virtual void ScrollArrowMetrics(int height, int& arrowSize, int& remainder) const;
    virtual void DrawExpandChevrons(TuxBarSubMenuControl* subMenu, win::HDC dc, bool hot, const win::RECT& rect) const;
    virtual void DrawSubMenuExpandButton(TuxBarSubMenuControl* subMenu, const win::RECT& rect, bool hot) const;
    virtual void DrawExpandButtonBackground(TuxBarSubMenuControl* subMenu, win::HDC dc, bool hot,
                                            const win::RECT& rect) const;
    virtual bool ScrollButtonsReserveSpace() const { return false; }
    // Shrinks the caller's own rectangle, so calling it twice for one item deflates twice.
    virtual void DeflateByTextOffsets(TuxBarItemControl* control, win::RECT& rect) const;
    virtual void DrawSpinButtonArrow(const TuxBarItemControlDrawParams& drawParams, win::POINT point,
                                     TuxBarSpinButton button) const;
    // A string_view need not end in a zero character, so an implementation must pass the text's
    // length on to GDI. DrawCaptionText and DrawDateNavigatorButton are under the same rule.
    virtual void DrawCenteredButtonCaption(win::HDC dc, const win::RECT& rect, bool opaque, std::string_view text,
                                           int pressedShift) const;
    // The virtual constructor: a new painter of this one's class. Only the skin painter keeps the skin
    // painter class.
    virtual std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const;

    // Part rectangles and text colours of item controls.
    virtual void CalcButtonDrawParts(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& bounds,
                                     TuxBarButtonParts& parts) const;
    // Unlike CalcComboDrawParts it has no rectangles to fill: bounds is read-only and nothing is
    // returned, so the arguments tell the caller nothing new after the call. CalcSpinEditDrawParts
    // has the same form.
    virtual void CalcColorComboDrawParts(const TuxBarItemControlDrawParams& drawParams,
                                         const win::RECT& bounds) const;
    // Edit-like items: parts[0] the text area inside the edit box, [1] the glyph area, [2] the caption,
    // [3] a combo's drop-down button; bounds is the edit box.
    virtual void CalcComboDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                    std::vector<win::RECT>& parts) const;
    // Uses the index scheme described for CalcComboDrawParts: 0 text, 1 glyph, 2 caption. Index 3
    // belongs to a combo's button, so code for plain edits must not count on it.
    virtual void CalcEditDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                   std::vector<win::RECT>& parts) const;
    virtual void CalcSpinEditDrawParts(const TuxBarItemControlDrawParams& drawParams,
                                       const win::RECT& bounds) const;
    // enabled stands where DisabledItemTextColors takes selected, and selected moves behind the
    // two results. Both are bool, so a call rewritten from one to the other needs its flags
    // checked.
    virtual void ItemTextColors(TuxBarItemControl* itemControl, bool enabled, gui::TColor& textColor,
                                gui::TColor& shadowColor, bool selected, bool flat) const;
    // withSizeGrip is part of the question, so whoever lays the bar out and whoever paints it must
    // pass the same value, or frame and client area will not line up.
    virtual void CalcBarNonClientBorders(TuxBar* bar, TuxBarDockingStyle dockingStyle, win::RECT& borders,
                                         bool withSizeGrip) const;
    virtual int BarControlExtraMetric() const { return 0; }
    // The shift differs by style: 2 in the two classic looks, 1 in the flat and Office 2003 ones,
    // 0 in the base and visual-styles painters.
    virtual int ChildSubMenuTopShift() const { return 0; }
    virtual int CalcGlyphAreaSize(TCustomuxBarControl* barControl) const;
    virtual int SubItemArrowSpacing(TuxBarItemControl* itemControl) const;
    virtual int CalcTextLineHeight(controls::TclCanvas* canvas) const;
    virtual int PopupFrameWidth() const { return 2; }
    virtual void CalcLargeGlyphRect(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                    win::SIZE glyphSize, win::RECT& glyphRect) const;

    // Item backgrounds and glyphs.
    virtual void FillItemBackground(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& rect,
                                    win::HBRUSH brush, bool direct) const;
    virtual void FrameItemBackground(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& rect,
                                     win::HBRUSH brush, bool direct) const;
    virtual void DrawDisabledDot(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& rect) const;
    virtual void FillContainerBackground(TuxBarItemControl* itemControl, controls::TclCanvas* canvas,
                                         const win::RECT& rect, win::HBRUSH brush) const;
    // Finds the glyph's place within rect, where DrawGlyphWithFrame below is told both rectangles
    // by its caller.
    virtual void PlaceAndDrawGlyph(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& rect) const;
    virtual void DrawGlyphWithFrame(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& glyphRect,
                                    const win::RECT& frameRect) const;
    virtual void DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    // alignment is an int and format an unsigned, with five flags between them: enabled, selected,
    // vertical, clip, flat. These can be exchanged without a compile error, so check calls against
    // this order.
    virtual void DrawCaptionText(TuxBarItemControl* itemControl, win::HDC dc, std::string_view text,
                                 const win::RECT& rect, int alignment, bool enabled, bool selected, bool vertical,
                                 bool clip, bool flat, unsigned format) const;
    // rect is not const, so it may come back changed for what is drawn inside the frame; pass a
    // copy where the outer rectangle is still needed.
    virtual void FrameLoweredButton(win::HDC dc, win::RECT& rect) const;
    virtual void DrawEditButtonFrame(TuxBarItemControl* itemControl, win::HDC dc, bool pressed, bool selected,
                                     bool enabled, const win::RECT& rect) const;
    virtual void EditTextOffsets(TuxBarMargins& offsets) const;
    virtual win::HBRUSH GlyphFrameBrush(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed) const;
    virtual int PressedGlyphShift(TuxBarItemControl* itemControl) const;
    // In the visual-styles painter a down item that is also pressed answers 0 here and 1 from
    // PressedGlyphShift, together 1; the classic painter answers 1 from both.
    virtual int DownGlyphShift(TuxBarItemControl* itemControl, bool pressed) const;
    // The flat and visual-styles painters turn this on, and the Office 2003 painter turns it off
    // again although it derives from the flat one.
    virtual bool AllowsGlyphEffects() const { return false; }
    // Asks about the look, not the class: the Office 2003 painter inherits true from the flat one,
    // while the visual-styles painter stays at false.
    virtual bool DrawsFlat() const { return false; }
    virtual bool UsesFlatTextColors() const;
    virtual bool ItemDrawnSelectedByPainter(TuxBarItemControl* itemControl) const;
    // checkMarkOnly is the last of four flags and has no counterpart in GlyphFrameBrush, whose
    // three flags otherwise come in the same order.
    virtual bool GlyphFrameNeeded(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed,
                                  bool checkMarkOnly) const;
    virtual bool ShadowsHotGlyphs() const { return false; }
    virtual bool GlyphDrawnTransparent(TuxBarItemControl* itemControl) const;
    // Can change while the program runs: the Office 2003 painter's answer depends on the active
    // colour scheme, so callers should ask each time and not keep it.
    virtual bool HighlightsDownButtons() const { return true; }
    // Zero means there is no lowered frame to allow for; the classic and flat painters answer 1.
    virtual int LoweredFrameWidth() const { return 0; }
    virtual int SubMenuItemExtraWidth(TuxBarItemControl* itemControl) const;

    // Toolbar geometry, brushes and backgrounds.
    virtual int GripIndent() const { return 0; }
    // Border width and height are separate calls, so a style that changes one has to consider the
    // other; the Office 2003 painter answers 3 for both.
    virtual int FloatingBorderWidth() const;
    virtual int FloatingBorderHeight() const;
    virtual int NoGripIndent() const { return 0; }
    // The space set aside for the grip on a given bar, whereas GripBarSize is the thickness of the
    // strip itself and GripIndent its distance from the start.
    virtual int GripAreaSize(TCustomuxBarControl* barControl) const;
    // Works with GripIndent in the docked grip strip: with the classic painter's indent of 2 and
    // this 3, the strip covers pixels 2 to 4 from the bar's start.
    virtual int GripBarSize() const { return 3; }
    virtual int ArrowPartWidth(TuxBarManager* manager) const;
    virtual int LargeArrowPartWidth(TuxBarManager* manager) const;
    // Ranges from 0 in the base and visual-styles painters, over 2 in the classic one and 8 in the
    // flat ones, to 12 in the enhanced one.
    virtual int SubMenuSeparatorIndent() const { return 0; }
    // rect, originRect and boundsRect have one type and stand in a row, so only the order tells
    // them apart. Brush and colour both come along, and the style decides what it uses.
    virtual void FillDockBackground(TuxDockControl* dockControl, win::HDC dc, const win::RECT& rect,
                                    const win::RECT& originRect, const win::RECT& boundsRect, win::HBRUSH brush,
                                    gui::TColor color) const;
    // Set by the Office 2003 and visual-styles painters, the two that also override
    // FillDockBackground; a style that changes one should look at the other.
    virtual bool PaintsOwnBackground() const { return false; }
    // A separate question from DrawsFlat, though the flat painter answers true to both and the
    // visual-styles painter false to both.
    virtual bool ReportsFlatItems() const { return false; }
    // One of three similar questions: this and ControlUsesFlatButtonArrows ask about one bar
    // control, ButtonArrowsFlat about the style as a whole. The visual-styles painter overrides
    // just the last.
    virtual bool BarUsesFlatButtonArrows(TCustomuxBarControl* barControl) const;
    virtual bool ControlUsesFlatButtonArrows(TCustomuxBarControl* barControl) const;
    // Not interchangeable with DefaultBarBrush: in the Office 2003 painter this gives the bar
    // entry of the colour set and DefaultBarBrush the menu entry.
    virtual win::HBRUSH BarBrushFromManager(TuxBarManager* manager) const;
    virtual int DockRowSpacing() const { return 0; }
    // Shares its argument list with FillBarBackground and FillBarControlBackground, so overriding
    // or calling the wrong one of the three still compiles.
    virtual void FillDockedBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                         const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const;
    virtual void FillBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                   const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const;
    virtual void FillNonClientArea(TCustomuxBarControl* barControl, win::HDC dc) const;
    // The brushes of a style may be the manager's own (the flat and themed toolbar brushes).
    virtual win::HBRUSH DefaultBarBrush(TuxBarManager* manager) const;
    // Asked with the bar control, where the brush calls around it take the manager, so a style can
    // answer by the bar at hand.
    virtual win::HBRUSH BarControlBrush(TCustomuxBarControl* barControl) const;
    // The Office 2003 painter does not read the manager, but a style's brushes may be the
    // manager's own, so pass a real manager unless the style is known to ignore it.
    virtual win::HBRUSH DownButtonBrush(TuxBarManager* manager) const;
    // Covers a button both down and selected; DownButtonBrush and SelectedButtonBrush cover one
    // state each, so a style should supply the three together to stay consistent.
    virtual win::HBRUSH DownSelectedButtonBrush(TuxBarManager* manager) const;
    virtual win::HBRUSH SelectedButtonBrush(TuxBarManager* manager) const;
    // digitWidth: the width of "0".
    virtual int ComboButtonWidth(controls::TclCanvas* canvas, int digitWidth) const;
    virtual int CalcEditHeight(TCustomuxBarControl* barControl, int textHeight) const;
    virtual void EditVerticalTextOffsets(int& top, int& bottom) const;
    virtual void BarControlResized(TCustomuxBarControl* barControl) const;
    // False in the classic painter and so in the enhanced one, which inherits it.
    virtual bool HasHotCaptionButtons() const { return true; }
    // The classic painter says false and the enhanced one, derived from it, says true again, so
    // testing for the classic class is no substitute for asking.
    virtual bool SupportsQuickCustomizing() const { return true; }
    // Where the line lies within SeparatorSize. The flat and visual-styles painters override both,
    // since an offset past the new size would fall outside the separator.
    virtual int SeparatorLineOffset() const;
    virtual int SeparatorSize() const { return 6; }
    // Starts from the bar control, where DockedBarBorderOffsets starts from the bar and its
    // docking style. The Office 2003 painter goes from the first to the second once it has found
    // the bar, so its main-menu rule is written in the offsets alone.
    virtual void DockedBarBorderWidths(TCustomuxBarControl* barControl, TuxBarMargins& widths) const;
    virtual int DockedBarBorderLine() const { return 1; }
    // bar may be null: the Office 2003 override passes that case on through the flat painter,
    // which inherits this version, so the null check there does not end the matter.
    virtual void DockedBarBorderOffsets(TuxBar* bar, TuxBarDockingStyle dockingStyle, TuxBarMargins& offsets) const;
    virtual int FloatingCaptionAreaHeight() const;
    virtual void FillFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                     const win::RECT& rect) const;
    virtual int FloatingCaptionHeight() const;
    // Of the styles below only the visual-styles painter says true, and it overrides
    // FillFloatingCaption to go with it.
    virtual bool FillsFloatingCaptionFirst() const { return false; }
    virtual void FloatingCaptionButtonSize(win::SIZE& size) const;
    virtual void FillBarControlBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                          const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const;
    virtual void DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, bool horizontal, win::HBRUSH brush,
                                  const win::RECT& rect) const;
    virtual void DrawFloatingCaptionButtonBack(TCustomuxBarControl* barControl, win::HDC dc,
                                               TuxBarElementState state, const win::RECT& rect) const;
    // The state stands after the rectangle here but before it in DrawFloatingCaptionButtonBack;
    // the types differ, so a mix-up fails to compile.
    virtual void DrawFloatingCloseButton(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                         TuxBarElementState state) const;
    virtual void DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const;
    virtual void DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const;
    // windowRect is the floating window as a whole and captionRect its caption, given in that
    // order and with one type.
    virtual void DrawFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                     const win::RECT& windowRect, const win::RECT& captionRect) const;
    virtual void DrawFloatingCaptionMark(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const;
    virtual void DrawBarMark(TCustomuxBarControl* barControl, controls::TclCanvas* canvas, const win::RECT& rect,
                             TuxBarElementState state) const;
    virtual void DrawMDIChildButton(TCustomuxBarControl* barControl, int button, const win::RECT& rect,
                                    TuxBarElementState state) const;
    virtual void DrawBarSizeGripArea(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                     const win::RECT& rect) const;
    virtual void FillSizeGripStrip(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                   const win::RECT& rect) const;
    // The three floating margins are independent. The classic painter answers 4 at the sides, 2 on
    // top and 1 below, and styles outside the classic family keep 0, so layout code must not
    // assume equal margins.
    virtual int FloatingExtraSideMargin() const { return 0; }
    virtual void CalcBarMarkRect(TCustomuxBarControl* barControl, win::RECT& rect) const;
    // Both this and CalcBarMarkRect answer a rectangle for the mark, this one for the client area,
    // so the result of one must not stand in for the other.
    virtual void CalcMarkRectInClient(TCustomuxBarControl* barControl, win::RECT& rect) const;
    virtual void RepaintBarMark(TCustomuxBarControl* barControl) const;
    virtual int FloatingExtraTopMargin() const { return 0; }
    virtual int FloatingExtraBottomMargin() const { return 0; }
    // Goes with FloatingFrameIs3D: the classic painter turns both on, the enhanced one inherits
    // them, and the other styles leave both off.
    virtual bool StandardFloatingHitTest() const { return false; }
    virtual bool FloatingFrameIs3D() const { return false; }
    virtual int MarkButtonSize() const { return 11; }
    // Has boundsRect in addition to the rect and originRect of the other bar fills, in the same
    // order as in FillDockBackground.
    virtual void FillBarBitmapBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                         const win::RECT& originRect, const win::RECT& boundsRect, win::HBRUSH brush,
                                         gui::TColor color) const;
    virtual void SizeGripMargins(TuxBarMargins& margins) const;
    virtual int SizeGripStripHeight() const { return 2; }
    virtual void SizeGripSize(TCustomuxBarControl* barControl, win::SIZE& size) const;
    virtual win::HBRUSH QuickCustomizeBrush(TCustomuxBarControl* barControl) const;
    // The check square at the left of a quick-customise entry (rect comes in as the entry's rectangle);
    // width is where the entry's own drawing starts.
    virtual void CalcQuickCustCheckRect(TuxBarItemControl* itemControl, win::HDC dc, bool checked, int& width,
                                        win::RECT& rect) const;
    // checkRect is what CalcQuickCustCheckRect works out for the entry and itemRect is the entry
    // as a whole, so the entry is measured before it is drawn.
    virtual void DrawQuickCustCheck(TCustomuxBarControl* barControl, win::HDC dc, bool checked,
                                    const win::RECT& checkRect, const win::RECT& itemRect) const;
    virtual bool QuickPopupOpensRight() const { return false; }
    virtual int ItemGlyphAreaWidth(const TuxBarItemControlDrawParams& drawParams) const;
    virtual void ItemContentIndents(TuxBarMargins& indents) const;

    // Buttons, arrows and combos.
    virtual win::HBRUSH ButtonBackBrush(const TuxBarItemControlDrawParams& drawParams) const;
    // Takes the button-like parameters, as the arrow test below does, because ButtonDown,
    // ButtonPressed and ArrowSize exist only in that descendant of the common record.
    virtual bool ButtonFrameNeeded(const TuxBarButtonLikeControlDrawParams& drawParams) const;
    virtual bool ButtonArrowHighlighted(const TuxBarButtonLikeControlDrawParams& drawParams) const;
    virtual bool ButtonArrowsFlat() const;
    virtual bool RepaintsAfterDropDown() const;
    // Equal to the horizontal padding in the visual-styles painter; in the base they differ, 6
    // against 7, so height and width code must each ask for its own.
    virtual int ButtonVerticalPadding() const { return 6; }
    virtual int ButtonHorizontalPadding() const { return 7; }
    // Height and width can also be asked for in one call, ButtonSizeFromContent. A style that
    // overrides one of the three needs the others to agree with it.
    virtual int ButtonHeightFromContent(int height) const;
    virtual int ButtonWidthFromContent(int width) const;
    virtual void ButtonSizeFromContent(int width, int height, win::SIZE& size) const;
    virtual void SmallArrowSize(win::SIZE& size) const;
    // Changes the height it is given, so the result builds on the incoming value and is to be
    // applied once per measurement.
    virtual void AdjustHeightForStyle(int& height) const;
    virtual void AdjustWidthForStyle(int& width) const;
    // Differs from OffsetPressedContent in looking at down as well as pressed. Both work on the
    // caller's rectangle, so pass a copy when the unmoved one is needed again.
    virtual void OffsetPressedButtonContent(bool pressed, bool down, win::RECT& rect) const;
    virtual void OffsetPressedContent(bool pressed, win::RECT& rect) const;
    virtual void DrawButtonControl(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawLargeButtonGlyphFrame(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                           const win::RECT& glyphRect) const;
    virtual void DrawButtonDropArrow(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect) const;
    // Gets its brush from the caller, while DrawButtonDropArrow and DrawButtonArrowArea do not, so
    // those two have to settle the background themselves.
    virtual void DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                     win::HBRUSH brush) const;
    virtual void DrawButtonArrowArea(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawSubItemArrow(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect) const;
    // Has to stay readable on ComboButtonBrush: a style that changes the button's brush for a
    // state should check the arrow colour for the same state.
    virtual gui::TColor ComboDropArrowColor(const TuxBarItemControlDrawParams& drawParams) const;
    virtual win::HBRUSH ComboButtonBrush(const TuxBarItemControlDrawParams& drawParams) const;
    virtual int ComboButtonGap() const { return 1; }
    // Gets just the paint kind, so the offsets can differ between toolbar, menu and vertical
    // toolbar but not between two items of one kind.
    virtual void ComboFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const;
    virtual void DrawComboButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawComboButtonFace(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                     win::HBRUSH brush) const;
    virtual int DropListFrameWidth() const { return 2; }
    virtual void DrawDropListFrame(win::HDC dc, gui::TColor color, const win::RECT& rect) const;

    // Sub-menus.
    virtual bool SubMenuHasGlyphBand() const { return false; }
    virtual bool ShiftsNonRecentItemsUp() const { return false; }
    virtual int SubMenuArrowMargin() const { return 2; }
    virtual int SubMenuArrowExtent(int textSize) const;
    // 10 in the base and 5 in the flat painters. CalcSubMenuSeparatorRect has to place its line
    // within the same height, so a style should change the two together.
    virtual int SubMenuSeparatorHeight() const { return 10; }
    virtual int SubMenuFrameDepth() const;
    virtual int SubMenuBorderWidth() const { return 1; }
    // The classic painter raises this to 2 and overrides SubMenuClientIndents as well, so look at
    // both when changing either.
    virtual int SubMenuInnerIndent() const { return 1; }
    // Has two results. The Office 2003 painter runs the flat version and then replaces arrowWidth
    // alone, so an implementation must set both each time.
    virtual void CalcSubMenuMarkSizes(controls::TclCanvas* canvas, int textSize, int& markSize, int& arrowWidth) const;
    virtual void SubMenuClientIndents(TuxBarSubMenuControl* subMenu, TuxBarMargins& indents) const;
    // Belongs with DetachCaptionInsets. The Office 2003 painter adds 5 to the caption size here
    // and takes 4 off at top and bottom there: a size of 10 gives a height of 15, of which 7
    // remain inside.
    virtual int DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const;
    virtual int SubMenuGlyphColumnWidth(TuxBarSubMenuControl* subMenu) const;
    virtual int SubMenuBandWidth(TuxBarSubMenuControl* subMenu) const;
    virtual int SubMenuCaptionVerticalInset() const { return 0; }
    virtual int SubMenuExtraMetric() const { return 0; }
    virtual int InnerGlyphSizeFromHeight(int height) const;
    virtual int ScalingBaseTextSize() const { return 19; }
    virtual void SubMenuGlyphRect(const win::RECT& itemRect, int glyphAreaSize, win::RECT& rect) const;
    virtual void SubMenuCaptionRect(const TuxBarItemControlDrawParams& drawParams, const win::RECT& itemRect,
                                    win::RECT& rect) const;
    virtual int SubMenuCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const;
    // The result comes before itemRect here, while SubMenuGlyphRect and SubMenuCaptionRect put it
    // last. With two non-const rectangles at hand an exchanged call compiles and can overwrite the
    // item's rectangle.
    virtual void CalcSubMenuSeparatorRect(TuxBarSubMenuControl* subMenu, TuxBarItemLink* itemLink, win::RECT& rect,
                                          const win::RECT& itemRect) const;
    virtual void DetachCaptionInsets(TuxBarSubMenuControl* subMenu, win::RECT& rect) const;
    virtual void DrawScrollButtonExtra(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas, bool bottom) const;
    virtual void FillSubMenuBackground(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                       const win::RECT& rect, win::HBRUSH brush, gui::TColor color) const;
    virtual void DrawSubMenuFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const;
    virtual void DrawSubMenuInnerFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, win::HBRUSH brush,
                                       const win::RECT& rect) const;
    virtual void DrawDetachCaption(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const;
    virtual void DrawSubMenuGroupSeparator(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                                           const win::RECT& rect, controls::TclCanvas* canvas) const;
    virtual void FrameSubMenuItem(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                                  const win::RECT& rect) const;
    virtual void DrawEtchedSeparatorLine(controls::TclCanvas* canvas, const win::RECT& rect) const;
    // Has two results, the return value and brush, so a caller has to look at the return value
    // before it relies on brush.
    virtual bool SubMenuBrushOverride(TuxBarSubMenuControl* subMenu, win::HBRUSH& brush) const;
    virtual int SubMenuTextLineHeight(controls::TclCanvas* canvas) const;
    // Takes no argument, so the answer cannot differ between two menus of one style.
    virtual win::HBRUSH SubMenuBackBrush() const;

    // Application menus and edit-like items.
    virtual void DrawAppMenuFrame(TuxBarSubMenuControl* menu, win::HDC dc, const win::RECT& rect) const;
    virtual void DrawAppMenuButton(TuxBarSubMenuControl* menu, win::HDC dc, const win::RECT& rect,
                                   TuxBarElementState state) const;
    // excludedRect is kept out of the fill, so whatever shows there has to be painted by someone
    // else.
    virtual void FillAppMenuBackground(TuxBarSubMenuControl* menu, controls::TclCanvas* canvas, const win::RECT& rect,
                                       const win::RECT& excludedRect) const;
    virtual void AppMenuContentMargins(TuxBarMargins& margins) const;
    virtual void FillExtraPaneBackground(TuxBarExtraPaneControl* pane, controls::TclCanvas* canvas,
                                         const win::RECT& rect, win::HBRUSH brush, gui::TColor color) const;
    virtual void DrawExtraPaneSeparator(TuxBarExtraPaneControl* pane, controls::TclCanvas* canvas, bool horizontal,
                                        win::HBRUSH brush, const win::RECT& rect) const;
    virtual void PaintEditItemText(TuxBarItemLink* itemLink, TuxBarEditControl* editControl,
                                   controls::TclCanvas* canvas, const win::RECT& rect) const;
    virtual void ApplyManagerLookAndFeel(TuxBarManager* manager, controls::TclLookAndFeel* lookAndFeel) const;
    // The styles override the enabled and disabled colours but not EditBackColor, EditTextColor or
    // GetEditColors. A style's colour therefore belongs in the first group, and the choice between
    // states in the second.
    virtual gui::TColor EnabledEditBackColor() const;
    virtual gui::TColor DisabledEditBackColor(TCustomuxBarControl* barControl) const;
    virtual gui::TColor EditBackColor(const TuxBarItemControlDrawParams& drawParams) const;
    virtual gui::TColor EnabledEditTextColor() const;
    virtual gui::TColor DisabledEditTextColor() const;
    virtual gui::TColor EditTextColor(TuxBarItemControl* editControl) const;
    // Fetches both colours in one call, text first and background second; they have one type, so
    // an exchanged pair compiles and shows up only on screen.
    virtual void GetEditColors(TuxBarItemControl* editControl, gui::TColor& textColor, gui::TColor& backColor) const;
    virtual bool EditOptionOn() const { return true; }
    virtual bool EditOptionOff() const { return false; }
    virtual bool EditSelectedFromParams(const TuxBarItemControlDrawParams& drawParams) const;
    virtual int EditMetricZero() const { return 0; }
    // False for all docking styles in the base; the Office 2003 painter says true for dsNone and
    // dsRight.
    virtual bool DockingStyleOption(TuxBarDockingStyle) const { return false; }
    virtual void EditNotifyHook(TuxBarItemControl* editControl) const;
    virtual void FillEditCaptionBack(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void EditDrawHook(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    // An entry of a combo's list, or for index -1 the text being edited. Styles that follow the flat rule
    // draw the text 2 pixels lower when lowered is set.
    virtual void DrawComboItemText(TuxBarCustomCombo* combo, controls::TclCanvas* canvas, bool lowered,
                                   const win::RECT& rect, int index) const;
    virtual void DrawEditControl(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void EditFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const;
    virtual void DrawEditCaptionPart(const TuxBarItemControlDrawParams& drawParams) const;
    // rect can be changed for the caller, so what is drawn after the frame has to use the
    // rectangle as it comes back, not one saved before.
    virtual void DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const;
    virtual void DrawEditCaptionText(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void FrameSelectedEdit(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawEditContent(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    // Separate from EditCaptionHighlighted: in the Office 2003 painter both are true exactly for a
    // selected item in a menu, but the flat and visual-styles painters override the second alone.
    virtual bool EditCaptionSelected(const TuxBarItemControlDrawParams& drawParams) const;
    virtual bool EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const;
    virtual void DrawEditTextArea(TuxBarEditControl* editControl, controls::TclCanvas* canvas,
                                  const win::RECT& rect) const;
    virtual unsigned InPlaceEditStyle() const { return 132; }
    // An int where its neighbours are bool: the Office 2003 painter gives 1 for a glyph without a
    // caption and 0 for the rest.
    virtual int EditCaptionMode(const TuxBarItemControlDrawParams& drawParams) const;
    // The indents of an edit's glyph area (part rectangle 1) or caption (part rectangle 2) within it.
    virtual void CalcEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams, int part,
                                        TuxBarMargins& offsets) const;
    virtual int EditCaptionLeftIndent(const TuxBarItemControlDrawParams& drawParams) const;
    virtual int EditCaptionIndentInMenu(const TuxBarItemControlDrawParams&) const { return 2; }
    // 2 in the base and 6 in the flat and visual-styles painters; the Office 2003 painter works it
    // out from the draw parameters instead of using a constant.
    virtual int EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams&) const { return 2; }
    virtual int EditCaptionRightIndent() const { return 4; }
    // The left offset may come out negative: the Office 2003 painter answers the glyph band less
    // the glyph's width, so a 24-pixel band and a 32-pixel glyph give -8. Code that applies the
    // offsets must accept that.
    virtual void MenuEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams, TuxBarMargins& offsets) const;
    virtual win::HBRUSH EditCaptionBrush(TuxBarItemControl* itemControl) const;
    virtual int EditContentExtraIndent(TuxBarItemControl* itemControl) const;
    virtual void SetInPlaceEditRect(TuxBarItemControl* control, win::HWND editWindow, const win::RECT& textRect) const;
    virtual void SelectInPlaceEditText(TuxBarItemControl* control, win::HWND editWindow, bool notify) const;
    virtual bool ColorComboOptionalFlag() const { return false; }
    virtual bool ColorBoxReplacesFrame() const { return false; }
    // The first question about the button: room for it, by its extent and indents, is to be
    // reserved only when this is true.
    virtual bool HasCustomColorButton(const TuxBarItemControlDrawParams& drawParams) const;
    virtual void AdjustColorComboDropRect(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const;
    virtual void CustomColorButtonIndents(ItemPaintKind paintKind, TuxBarMargins& indents) const;
    virtual void DrawCustomColorButton(const TuxBarItemControlDrawParams& drawParams,
                                       const win::RECT& rect) const;
    virtual void DrawColorBoxFrame(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;

    // Drop-downs, date navigator, spin edits, progress bars.
    // corner: where the drop-down lies against the item control (0 and 1 above it, 2 and 3 below).
    virtual void CalcTreeViewNonClient(win::HWND window, win::RECT& rect, bool resizable, TuxBarItem* item,
                                       int& corner) const;
    // Draws the drop-down window's frame and grip panel; gripRect and closeRect (window coordinates) are
    // where the grip and the close button answer hit tests.
    virtual void DrawTreeViewNonClient(win::HWND window, bool resizable, int corner, win::RECT& gripRect,
                                       win::RECT& closeRect, bool hot, bool pressed) const;
    // The height of the panel DrawTreeViewNonClient draws; CalcTreeViewNonClient must leave the
    // same height free, or the panel lies over the drop-down's content.
    virtual int DropDownGripPanelHeight() const;
    virtual bool FlatDateNavigator() const { return false; }
    virtual void DrawDateNavigatorButton(TuxBarDateNavigator* item, win::HDC dc, bool pressed, std::string_view text,
                                         const win::RECT& rect) const;
    virtual gui::TColor DateNavigatorTitleColor() const { return gui::clBtnFace; }
    // Forms a pair with DrawSpinButtonArrow, which takes the same kind of point and the same
    // button: one finds the place, the other draws there.
    virtual void SpinArrowPosition(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                   win::POINT& point, TuxBarSpinButton button) const;
    virtual void AdjustSpinEditTextRight(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const;
    // height is given, width and arrowHeight come back. All are int, so exchanging the two results
    // compiles and turns the arrow's proportions round.
    virtual void SpinArrowSize(int height, int& width, int& arrowHeight) const;
    // bounds is read and rect receives one button's place, so both buttons take two calls with the
    // same bounds, one with sbUp and one with sbDown.
    virtual void CalcSpinButtonRect(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                    win::RECT& rect, TuxBarSpinButton button) const;
    virtual void SpinButtonIndents(TuxBarMargins& indents) const;
    virtual int SpinButtonWidth(ItemPaintKind paintKind, const win::RECT& rect) const;
    // Spin states start at 1 and TuxBarElementState at 0, so one must not be cast to the other:
    // esHot is 1 and would read as spsNormal. spsDisabled has no counterpart there at all.
    virtual TuxBarSpinButtonState SpinButtonState(const TuxBarItemControlDrawParams& drawParams,
                                                  TuxBarSpinButton button) const;
    virtual void DrawSpinButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                TuxBarSpinButton button) const;
    virtual void FillSpinButtonsBack(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    // The style's own colour. DrawProgressBar takes its colour as an argument, so an item can be
    // drawn in another one.
    virtual gui::TColor ProgressFillColor() const;
    virtual int ProgressBarThickness() const { return 12; }
    virtual void DrawProgressBar(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                 gui::TColor color) const;
    virtual void FillProgressBackground(const TuxBarItemControlDrawParams& drawParams,
                                        const win::RECT& rect) const;
    virtual void FillProgressBlock(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                   gui::TColor color) const;
    virtual void FillProgressSolid(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                   gui::TColor color) const;
    virtual int ProgressCaptionIndent(const TuxBarItemControlDrawParams&) const { return 0; }
    virtual int ContainerExtraWidth() const { return 0; }

    // In-place sub-items, static items, separators, screen tips.
    virtual win::HBRUSH InPlaceSubItemLineBrush() const;
    virtual int InPlaceSubItemTextSize(const TuxBarItemControlDrawParams& drawParams) const;
    virtual int InPlaceSubItemIndent() const { return 5; }
    virtual bool InPlaceSubItemCaptionSelected(const TuxBarItemControlDrawParams& drawParams) const;
    virtual bool InPlaceArrowNormalColor(const TuxBarItemControlDrawParams& drawParams) const;
    virtual void DrawInPlaceSubItemArrow(const TuxBarItemControlDrawParams& drawParams,
                                         TuxBarArrowDirection direction, const win::RECT& rect) const;
    virtual void DrawInPlaceSubItemBackground(const TuxBarItemControlDrawParams& drawParams,
                                              const win::RECT& rect) const;
    virtual void DrawInPlaceSubItem(const TuxBarItemControlDrawParams& drawParams,
                                    const win::RECT& rect) const;
    virtual void FillStaticBackground(const TuxBarItemControlDrawParams& drawParams,
                                      const win::RECT& rect) const;
    virtual void DrawStaticBorder(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const;
    virtual void DrawStaticControl(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void PaintStaticItem(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual bool StaticUsesStyleBrush(const TuxBarItemControlDrawParams& drawParams) const;
    // Gives the border as numbers, while DrawStaticBorder draws it and may change the rectangle it
    // is handed. The two must agree for each border style, or the text measured with one will not
    // fit the frame drawn by the other.
    virtual void StaticBorderWidths(TCustomuxBarControl* barControl, TuxBarStaticBorderStyle borderStyle,
                                    TuxBarMargins& widths) const;
    virtual void SeparatorItemIndents(TuxBarMargins& indents) const;
    virtual int SeparatorLineThickness() const { return 2; }
    virtual void DrawSeparatorCaption(const TuxBarItemControlDrawParams& drawParams,
                                      const win::RECT& rect) const;
    virtual void DrawSeparatorItem(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    // clDefault stands for no colour of the style's own and is not a colour to draw with; a caller
    // has to put its own in its place, as it does for the title.
    virtual gui::TColor ScreenTipDescriptionColor() const { return gui::clDefault; }
    virtual gui::TColor ScreenTipTitleColor() const { return gui::clDefault; }
    virtual int ScreenTipFooterLineHeight() const { return 3; }
    virtual void DrawScreenTipBackground(controls::TclCanvas* canvas, const win::RECT& rect) const;
    virtual void DrawScreenTipFooterLine(controls::TclCanvas* canvas, const win::RECT& rect) const;

protected:
    // A docked toolbar with a border is dragged by a grip at its start; the grip strip of the docked
    // frame's inside (the window rectangle less the border), GripIndent from the start, GripBarSize thick.
    // Empty for other bar controls.
    win::RECT DockedGripStrip(TCustomuxBarControl* barControl, const win::RECT& inside) const;
    // Where a glyph of the item control goes in the rectangle; the control's view info keeps it as its image
    // bounds.
    win::RECT PlaceGlyph(TuxBarItemControl* itemControl, const win::RECT& rect) const;
    // A button caption in a menu, with its description lines and its shortcut.
    void DrawSubMenuCaption(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                            const win::RECT& itemRect) const;

    // Rules one style brought in that other styles keep, so every painter that follows them answers alike.
    // Menus of the flat look indent their begin-group lines and captions further than the base.
    static constexpr int FlatSubMenuSeparatorIndent = 8;
    // Not virtual and kept in the base, within reach of painters outside the flat family;
    // TuxBarFlatPainter::SubMenuCaptionIndent returns it directly.
    int FlatSubMenuCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const;
    // A combo's entry: the rectangle filled with the canvas brush and the text 2 pixels in; lowered puts
    // it 2 pixels down, level with the text of the edit box.
    void DrawComboText(controls::TclCanvas* canvas, const win::RECT& rect, std::string_view text,
                       bool lowered) const;
    // The text of a combo's entry; for index -1 the text being edited, for an index past the list none.
    static std::string ComboEntryText(TuxBarCustomCombo* combo, int index);
    // The Office 2003 look lines up captions of glyphless edits and progress items with the menu captions.
    int Office11EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams& drawParams) const;
    // TuxBarOffice11Painter::ProgressCaptionIndent returns this unchanged, and a style from
    // another branch can do the same without deriving from that class.
    int Office11ProgressCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const;
};

// The style painters the manager chooses from (their own answers come with their styles).
// The classic three-dimensional look: raised and sunken edges, system caption buttons, embossed disabled
// captions and the dithered brush behind down buttons (uxBarStandardPainter.cpp).
class TuxBarStandardPainter : public TuxBarPainter {
public:
    // Hides the base's Class(). A descendant that did not declare its own Class, StaticClass,
    // ClassType and Create would be reported, and made anew, as this class.
    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Has to make a TuxBarStandardPainter and not the base: callers who hold only a class
    // reference get the style through this call.
    std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const override;

    void DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown, bool pressed,
                        bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind, bool needBorder,
                        win::HBRUSH brush, const win::RECT& rect) const override;
    void DrawCheckMark(TuxBarItemControl* itemControl, win::HDC dc, int sizeFactor, int x, int y) const override;
    bool IsStandardLike() const override { return true; }
    // Answers without looking at the bar or the rectangle, so the classic looks do not treat a bar
    // as compact at any size.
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
    int PressedGlyphShift(TuxBarItemControl*) const override { return 1; }
    int DownGlyphShift(TuxBarItemControl*, bool) const override { return 1; }
    int LoweredFrameWidth() const override { return 1; }
    int GripIndent() const override { return 2; }
    // GripIndent, GripAreaSize and DrawDockedBarFrame are overridden together in this class and
    // again in the enhanced one, as the space reserved and the grip drawn have to match.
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
    int FloatingExtraSideMargin() const override { return 4; }
    int FloatingExtraTopMargin() const override { return 2; }
    int FloatingExtraBottomMargin() const override { return 1; }
    // Stays true in the enhanced painter, which also keeps the floating margins above and the 3D
    // frame below; a change to floating bars in this class therefore shows in both looks.
    bool StandardFloatingHitTest() const override { return true; }
    void CalcMarkRectInClient(TCustomuxBarControl* barControl, win::RECT& rect) const override;
    bool FloatingFrameIs3D() const override { return true; }
    void DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                             win::HBRUSH brush) const override;
    void DrawComboButtonFace(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                             win::HBRUSH brush) const override;
    void DrawDropListFrame(win::HDC dc, gui::TColor color, const win::RECT& rect) const override;
    bool ShiftsNonRecentItemsUp() const override { return true; }
    int SubMenuInnerIndent() const override { return 2; }
    void SubMenuClientIndents(TuxBarSubMenuControl* subMenu, TuxBarMargins& indents) const override;
    void FrameSubMenuItem(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                          const win::RECT& rect) const override;
};

// The classic look with one grip bar, wider group lines on sub-menus and the quick-customise drop-down.
class TuxBarEnhancedPainter : public TuxBarStandardPainter {
public:
    // What is not redeclared comes from TuxBarStandardPainter and not from TuxBarPainter:
    // IsStandardLike stays true and HasHotCaptionButtons false.
    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const override;

    void DrawMarkChevrons(TCustomuxBarControl* barControl, win::HDC dc, int x, int y) const override;
    void DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                            TuxBarElementState state) const override;
    // 1 instead of the classic 2 puts the grip one pixel nearer the bar's start.
    int GripIndent() const override { return 1; }
    int GripAreaSize(TCustomuxBarControl* barControl) const override;
    int SubMenuSeparatorIndent() const override { return 12; }
    bool SupportsQuickCustomizing() const override { return true; }
    void DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
};

// The flat look: one-pixel frames, the highlight frame round hot items, the manager's five flat brushes,
// and a dropped menu joined to its item by a shared frame (uxBarFlatPainter.cpp).
class TuxBarFlatPainter : public TuxBarPainter {
public:
    // TuxBarOffice11Painter builds on this class, so an answer below is also that painter's unless
    // it redeclares it; check both looks after a change.
    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const override;

    // Operations of the flat look and its descendant.
    // Frames an item part: a hot or down part in the highlight frame, others in the bar's brush.
    virtual void FrameItemRect(TuxBarItemControl* itemControl, win::HDC dc, bool down, bool selected,
                               ItemPaintKind paintKind, win::HBRUSH brush, const win::RECT& rect) const;
    // First declared at this level and not in TuxBarPainter, so a caller needs a TuxBarFlatPainter
    // to ask, for instance the shared one. The Office 2003 override accepts a null item control.
    virtual win::HBRUSH GetMenuItemBrush(TuxBarItemControl* itemControl) const;
    virtual win::HBRUSH GetStaticBorderBrush(TuxBarItemControl* itemControl, TuxBarStaticBorderStyle borderStyle) const;
    // The border of a menu, open where it touches the control it dropped from.
    virtual void DrawSubMenuBorder(TCustomuxBarControl* barControl, win::HDC dc, TCustomuxBarControl* ownerControl,
                                   const win::RECT& rect) const;
    // Frames rect on barControl's DC but leaves out the line where linkedControl (a dropped menu) touches it.
    virtual void DrawFrameWithJoint(TCustomuxBarControl* barControl, win::HDC dc, TCustomuxBarControl* linkedControl,
                                    TuxBarItemControl* itemControl, const win::RECT& rect) const;
    // With FillJoint it is a step that a style can replace on its own. The Office 2003 painter
    // overrides these two and keeps DrawFrameWithJoint, so both looks share the rule for where the
    // frame stays open.
    virtual void DrawJointFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const;
    // rect: the dropped control's rectangle in the DC's coordinates.
    virtual void FillJoint(TCustomuxBarControl* barControl, win::HDC dc, TuxBarItemControl* itemControl,
                           const win::RECT& jointRect, const win::RECT& rect) const;
    virtual gui::TColor GetMenuSeparatorColor() const;

    void DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown, bool pressed,
                        bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind, bool needBorder,
                        win::HBRUSH brush, const win::RECT& rect) const override;
    void DrawCheckMark(TuxBarItemControl* itemControl, win::HDC dc, int sizeFactor, int x, int y) const override;
    void FrameHighlightRect(win::HDC dc, const win::RECT& rect) const override;
    gui::TColor FloatingCaptionBackColor(TCustomuxBarControl* barControl, bool mainFormActive) const override;
    gui::TColor MarkGlyphColor(TCustomuxBarControl* barControl, TuxBarElementState state) const override;
    void DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                            TuxBarElementState state) const override;
    void AdjustFloatingCaptionText(TCustomuxBarControl* barControl, int& textLeft, win::RECT& textRect) const override;
    int MarkElementSysColor(TCustomuxBarControl* barControl) const override;
    // The empty body replaces the base's drawing with nothing, so this look and its descendant
    // show no separator at a scroll button.
    void DrawScrollButtonSeparator(TuxBarSubMenuControl*, controls::TclCanvas*, bool) const override {}
    int ChildSubMenuTopShift() const override { return 1; }
    void FrameLoweredButton(win::HDC dc, win::RECT& rect) const override;
    void DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawEditButtonFrame(TuxBarItemControl* itemControl, win::HDC dc, bool pressed, bool selected, bool enabled,
                             const win::RECT& rect) const override;
    win::HBRUSH GlyphFrameBrush(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed) const override;
    bool AllowsGlyphEffects() const override { return true; }
    bool DrawsFlat() const override { return true; }
    bool GlyphFrameNeeded(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed,
                          bool checkMarkOnly) const override;
    // Withdrawn again by the Office 2003 painter, together with AllowsGlyphEffects. DrawsFlat is
    // not, so the three cannot be treated as one setting.
    bool ShadowsHotGlyphs() const override { return true; }
    // Has to stay in step with FrameLoweredButton, which this class also overrides; a thicker
    // frame needs both changed.
    int LoweredFrameWidth() const override { return 1; }
    int SubMenuItemExtraWidth(TuxBarItemControl* itemControl) const override;
    int GripIndent() const override { return 1; }
    int GripAreaSize(TCustomuxBarControl* barControl) const override;
    int ArrowPartWidth(TuxBarManager* manager) const override;
    int LargeArrowPartWidth(TuxBarManager* manager) const override;
    // Taken from the shared constant, 8, so other painters that name the constant follow when its
    // value changes.
    int SubMenuSeparatorIndent() const override { return FlatSubMenuSeparatorIndent; }
    bool ReportsFlatItems() const override { return true; }
    win::HBRUSH DefaultBarBrush(TuxBarManager* manager) const override;
    win::HBRUSH BarControlBrush(TCustomuxBarControl* barControl) const override;
    win::HBRUSH DownButtonBrush(TuxBarManager* manager) const override;
    win::HBRUSH DownSelectedButtonBrush(TuxBarManager* manager) const override;
    win::HBRUSH SelectedButtonBrush(TuxBarManager* manager) const override;
    // With a SeparatorSize of 5 the line has to start at an offset from 0 to 4.
    int SeparatorLineOffset() const override;
    int SeparatorSize() const override { return 5; }
    void DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, bool horizontal, win::HBRUSH brush,
                          const win::RECT& rect) const override;
    void DrawFloatingCloseButton(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                 TuxBarElementState state) const override;
    void DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    win::HBRUSH QuickCustomizeBrush(TCustomuxBarControl* barControl) const override;
    // Works out what DrawQuickCustCheck then draws. Both are replaced in this style, and width,
    // the start of the entry's own drawing, has to clear the check square set in rect.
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
    void DrawComboButtonFace(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                             win::HBRUSH brush) const override;
    int SubMenuArrowMargin() const override { return 1; }
    void CalcSubMenuSeparatorRect(TuxBarSubMenuControl* subMenu, TuxBarItemLink* itemLink, win::RECT& rect,
                                  const win::RECT& itemRect) const override;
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
    void DrawEtchedSeparatorLine(controls::TclCanvas* canvas, const win::RECT& rect) const override;
    int SubMenuTextLineHeight(controls::TclCanvas* canvas) const override;
    win::HBRUSH SubMenuBackBrush() const override;
    void EditFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const override;
    bool EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const override;
    int EditCaptionIndentInMenu(const TuxBarItemControlDrawParams& drawParams) const override;
    int EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams&) const override { return 6; }
    int EditCaptionRightIndent() const override { return 5; }
    void MenuEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams, TuxBarMargins& offsets) const override;
    win::HBRUSH EditCaptionBrush(TuxBarItemControl* itemControl) const override;
    int EditContentExtraIndent(TuxBarItemControl* itemControl) const override;
    void DrawTreeViewNonClient(win::HWND window, bool resizable, int corner, win::RECT& gripRect,
                               win::RECT& closeRect, bool hot, bool pressed) const override;
    bool FlatDateNavigator() const override { return true; }
    void DrawDateNavigatorButton(TuxBarDateNavigator* item, win::HDC dc, bool pressed, std::string_view text,
                                 const win::RECT& rect) const override;
    // Nine pixels where the base adds none, so a width measured with one painter does not fit
    // drawing done with another.
    int ContainerExtraWidth() const override { return 9; }
    bool InPlaceSubItemCaptionSelected(const TuxBarItemControlDrawParams& drawParams) const override;
    bool InPlaceArrowNormalColor(const TuxBarItemControlDrawParams& drawParams) const override;
    // Parts of items, menus and captions (uxBarFlatPainterParts.cpp).
    void DrawMDIChildButton(TCustomuxBarControl* barControl, int button, const win::RECT& rect,
                            TuxBarElementState state) const override;
    void DrawFloatingCaptionMark(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const override;
    void DrawSubMenuGroupSeparator(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                                   const win::RECT& rect, controls::TclCanvas* canvas) const override;
    void DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const override;
    void DrawComboItemText(TuxBarCustomCombo* combo, controls::TclCanvas* canvas, bool lowered, const win::RECT& rect,
                           int index) const override;
    void DrawStaticBorder(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const override;
    void DrawSpinButtonArrow(const TuxBarItemControlDrawParams& drawParams, win::POINT point,
                             TuxBarSpinButton button) const override;
    void DrawExpandButtonBackground(TuxBarSubMenuControl* subMenu, win::HDC dc, bool hot,
                                    const win::RECT& rect) const override;
};

// The Office 2003 look: gradient docks and toolbars, rounded toolbars with dotted grips, a gradient band
// behind menu glyphs, in the control foundation's Office 2003 colours (uxBarOffice11Painter.cpp).
class TuxBarOffice11Painter : public TuxBarFlatPainter {
public:
    // Declares only what differs from TuxBarFlatPainter. Some overrides undo a flat answer and
    // return to the base's, such as AllowsGlyphEffects and ShadowsHotGlyphs.
    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const override;

    // A row of grip dots along a horizontal toolbar, a column along a vertical one.
    virtual void DrawGripDots(TCustomuxBarControl* barControl, win::HDC dc, bool horizontal,
                              const win::RECT& rect) const;
    // GripIndent adds this in through the virtual call, so a descendant with other dots moves the
    // whole grip by changing this alone.
    virtual int GripDotsIndent() const { return 2; }

    void DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown, bool pressed,
                        bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind, bool needBorder,
                        win::HBRUSH brush, const win::RECT& rect) const override;
    void DrawArrowInRect(win::HDC dc, const win::RECT& rect, gui::TColor color, bool flat, bool highlighted,
                         bool enabled, TuxBarArrowDirection direction) const override;
    void DrawArrowWithSize(win::HDC dc, const win::RECT& rect, gui::TColor color, bool flat, bool enabled,
                           bool highlighted, int size, TuxBarArrowDirection direction) const override;
    void FrameHighlightRect(win::HDC dc, const win::RECT& rect) const override;
    gui::TColor ItemTextColorForState(TuxBarItemControl* itemControl, bool selected, bool flat) const override;
    void DisabledItemTextColors(TuxBarItemControl* itemControl, bool selected, gui::TColor& textColor,
                                gui::TColor& shadowColor, bool flat) const override;
    bool FadeDisabledGlyphs(TCustomuxBarControl*) const override { return true; }
    bool IgnoresNonRecentItemBrush() const override { return true; }
    gui::TColor FloatingCaptionBackColor(TCustomuxBarControl* barControl, bool mainFormActive) const override;
    gui::TColor FloatingCaptionTextColor(TCustomuxBarControl* barControl) const override;
    gui::TColor MarkGlyphColor(TCustomuxBarControl* barControl, TuxBarElementState state) const override;
    bool AllowsGlyphEffects() const override { return false; }
    bool ShadowsHotGlyphs() const override { return false; }
    bool HighlightsDownButtons() const override;
    // The qualified call is what keeps this from calling itself. The sum is 1 + 2 = 3, so with the
    // inherited bar size of 3 the strip covers pixels 3 to 5 from the bar's start.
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
    // Fixed at 13: both arguments go unread, so the button keeps its width whatever the font.
    int ComboButtonWidth(controls::TclCanvas*, int) const override { return 13; }
    void DockedBarBorderWidths(TCustomuxBarControl* barControl, TuxBarMargins& widths) const override;
    void DockedBarBorderOffsets(TuxBar* bar, TuxBarDockingStyle dockingStyle, TuxBarMargins& offsets) const override;
    void FillDockBackground(TuxDockControl* dockControl, win::HDC dc, const win::RECT& rect,
                            const win::RECT& originRect, const win::RECT& boundsRect, win::HBRUSH brush,
                            gui::TColor color) const override;
    void FillDockedBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                 const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const override;
    void FillNonClientArea(TCustomuxBarControl* barControl, win::HDC dc) const override;
    void DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, bool horizontal, win::HBRUSH brush,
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
    win::HBRUSH QuickCustomizeBrush(TCustomuxBarControl* barControl) const override;
    win::HBRUSH ButtonBackBrush(const TuxBarItemControlDrawParams& drawParams) const override;
    gui::TColor ComboDropArrowColor(const TuxBarItemControlDrawParams& drawParams) const override;
    win::HBRUSH ComboButtonBrush(const TuxBarItemControlDrawParams& drawParams) const override;
    // The one style that answers true. MenuEditCaptionOffsets in this class starts edit captions
    // at the end of that band, so the two belong together.
    bool SubMenuHasGlyphBand() const override { return true; }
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
    bool DockingStyleOption(TuxBarDockingStyle dockingStyle) const override;
    bool EditCaptionSelected(const TuxBarItemControlDrawParams& drawParams) const override;
    bool EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const override;
    int EditCaptionMode(const TuxBarItemControlDrawParams& drawParams) const override;
    int EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams& drawParams) const override
    {
        return Office11EditCaptionIndentNoGlyph(drawParams);
    }
    void MenuEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams, TuxBarMargins& offsets) const override;
    gui::TColor DateNavigatorTitleColor() const override;
    int ProgressCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const override
    {
        return Office11ProgressCaptionIndent(drawParams);
    }
    win::HBRUSH InPlaceSubItemLineBrush() const override;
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
    void DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const override;
    void DrawComboButtonFace(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                             win::HBRUSH brush) const override;
    void DrawDateNavigatorButton(TuxBarDateNavigator* item, win::HDC dc, bool pressed, std::string_view text,
                                 const win::RECT& rect) const override;
};

// The visual-styles look: theme parts for buttons, separators, grips, docks and caption buttons, the
// shared flat painter for what has no part. Managers choose it only while visual styles are available; its
// metrics are read from the style when a painter is made, and a metric the style does not answer keeps
// the base value (uxBarXPPainter.cpp).
class TuxBarXPPainter : public TuxBarPainter {
public:
    // Derives from TuxBarPainter and not from the flat painter, so the flat answers it shares,
    // such as QuickPopupOpensRight and the edit caption indents, are repeated in this class and do
    // not follow changes made there.
    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Making a painter is also the moment its metrics are read, so after a change of visual style
    // a new one has to be made to get fitting sizes.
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
    int EllipsisDotsLift(int dotSize) const override { return 2 * dotSize; }
    void DrawEllipsisDot(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    win::HBRUSH GlyphFrameBrush(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed) const override;
    int PressedGlyphShift(TuxBarItemControl*) const override { return 1; }
    int DownGlyphShift(TuxBarItemControl*, bool pressed) const override { return pressed ? 0 : 1; }
    bool AllowsGlyphEffects() const override { return true; }
    int GripIndent() const override { return 0; }
    int GripAreaSize(TCustomuxBarControl* barControl) const override;
    // Not a fixed 3 as in the other styles. Like SeparatorSize and ButtonVerticalPadding below it
    // can differ between painters made under different visual styles, so layout code should ask
    // and not assume the base's number.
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
    // 0 where the base has 1, so layout code must ask for the line and not count a pixel for it.
    int DockedBarBorderLine() const override { return 0; }
    void FillFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                             const win::RECT& rect) const override;
    bool FillsFloatingCaptionFirst() const override { return true; }
    void FloatingCaptionButtonSize(win::SIZE& size) const override;
    void DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, bool horizontal, win::HBRUSH brush,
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
    // Goes through the virtual call, so the horizontal padding follows the vertical one; a
    // descendant that wants them different has to override this too.
    int ButtonHorizontalPadding() const override { return ButtonVerticalPadding(); }
    void AdjustHeightForStyle(int& height) const override;
    void DrawButtonDropArrow(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                             win::HBRUSH brush) const override;
    int ComboButtonGap() const override { return 0; }
    void DrawComboButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    int SubMenuArrowMargin() const override { return 1; }
    int SubMenuSeparatorHeight() const override;
    int DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const override;
    void CalcSubMenuSeparatorRect(TuxBarSubMenuControl* subMenu, TuxBarItemLink* itemLink, win::RECT& rect,
                                  const win::RECT& itemRect) const override;
    void DetachCaptionInsets(TuxBarSubMenuControl* subMenu, win::RECT& rect) const override;
    void DrawSubMenuFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, const win::RECT& rect) const override;
    void DrawSubMenuInnerFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, win::HBRUSH brush,
                               const win::RECT& rect) const override;
    void DrawEtchedSeparatorLine(controls::TclCanvas* canvas, const win::RECT& rect) const override;
    win::HBRUSH SubMenuBackBrush() const override;
    void EditFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const override;
    bool EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const override;
    int EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams&) const override { return 6; }
    int EditCaptionRightIndent() const override { return 5; }
    void MenuEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams, TuxBarMargins& offsets) const override;
    void CustomColorButtonIndents(ItemPaintKind paintKind, TuxBarMargins& indents) const override;
    void DrawCustomColorButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    void DrawColorBoxFrame(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const override;
    // The four edit colours are overridden as a set, covering text and background for both states;
    // replacing one alone risks a pair that cannot be read.
    gui::TColor EnabledEditBackColor() const override;
    gui::TColor DisabledEditBackColor(TCustomuxBarControl* barControl) const override;
    gui::TColor EnabledEditTextColor() const override;
    gui::TColor DisabledEditTextColor() const override;
    void DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const override;
    void DrawComboItemText(TuxBarCustomCombo* combo, controls::TclCanvas* canvas, bool lowered, const win::RECT& rect,
                           int index) const override;
    void DrawTreeViewNonClient(win::HWND window, bool resizable, int corner, win::RECT& gripRect,
                               win::RECT& closeRect, bool hot, bool pressed) const override;
    int DropDownGripPanelHeight() const override;
    bool FlatDateNavigator() const override { return true; }
    void DrawDateNavigatorButton(TuxBarDateNavigator* item, win::HDC dc, bool pressed, std::string_view text,
                                 const win::RECT& rect) const override;
    void SpinButtonIndents(TuxBarMargins& indents) const override;
    void DrawSpinButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                        TuxBarSpinButton button) const override;
    gui::TColor ProgressFillColor() const override;
    int ProgressBarThickness() const override;
    void DrawProgressBar(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                         gui::TColor color) const override;
    int SeparatorLineThickness() const override;
};

// The class the skin style paints with: TuxBarStandardPainter until the skin painter's unit starts.
TuxBarPainterClass uxBarSkinPainterClass();
// Takes a plain pointer to a prototype, so painterClass has to stay valid while the skin style is
// in use. Painters made earlier keep their class; only later requests for the skin class see the
// change.
void uxBarSetSkinPainterClass(TuxBarPainterClass painterClass);
// The shared flat painter, made on first request; null once the bar unit is finalised.
TuxBarFlatPainter* uxBarFlatPainterInstance();
// The caption glyph of an MDI child button (0 minimise, 1 restore, 2 close) for DrawFrameControl.
win::UINT uxBarMDIButtonGlyph(int button);

namespace detail {
// Belongs before the first use of the shared painter, with FinalizeBarPainters after the last.
// From then on uxBarFlatPainterInstance gives null, so code that may still draw during shutdown
// must test for it.
void InitializeBarPainters();
void FinalizeBarPainters();
// Forgets the visual style's metrics the last XP painter read.
void ResetXPPainterMetrics();
}  // namespace detail

}  // namespace bars

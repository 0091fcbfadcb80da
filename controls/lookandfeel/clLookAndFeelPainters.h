#pragma once
// The look-and-feel painters' interface: stateless classes, each with one const instance that a class
// reference (TclCustomLookAndFeelPainterClass) points at, answering what a control asks of its look:
// metrics, flags, colours and drawing. The base class holds the defaults, its drawing is in
// clBasePainterDrawing.cpp; the painters of each look change what they say (clClassicPainters.h,
// clOffice11Painter.h, clThemedPainter.h, uxSkinsLookAndFeelPainter.h).

#include "controls/graphics/clCanvas.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/rtl/Method.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace controls {

enum TclLookAndFeelKind { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };

// Button states.
using TclButtonState = std::uint8_t;
enum : TclButtonState { cxbsDefault, cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled };
// Border and neighbour sides: clSideLeft .. clSideBottom (clCanvas.h).
using TclBorders = std::uint8_t;
using TclArrowDirection = std::uint8_t;
enum : TclArrowDirection { cladUp, cladDown, cladLeft, cladRight };
// Scroll bar parts: the first arrow button (up or left), the second, the thumb, the page areas on the
// first and the second arrow's side.
using TclScrollBarPart = std::uint8_t;
enum : TclScrollBarPart { clsbpNone, clsbpFirstButton, clsbpSecondButton, clsbpThumb, clsbpFirstPage, clsbpSecondPage };
using TclCheckBoxState = std::uint8_t;
enum : TclCheckBoxState { clcbsUnchecked, clcbsChecked, clcbsGrayed };
using TclEditorButtonKind = std::uint8_t;
enum : TclEditorButtonKind {
    clebkClose, clebkDown, clebkGlyph, clebkEllipsis, clebkSpinUp, clebkSpinDown, clebkSpinLeft, clebkSpinRight
};
using TclCaptionPosition = std::uint8_t;
enum : TclCaptionPosition { clcpTop, clcpBottom, clcpLeft, clcpRight };
// Row indicators; the top bit is ignored.
using TclIndicatorKind = std::uint8_t;
enum : TclIndicatorKind {
    clikNone, clikArrow, clikEdit, clikInsert, clikMultiDot, clikMultiArrow, clikFilter
};
using TclTrackBarThumbShape = std::uint8_t;
enum : TclTrackBarThumbShape { cltsPointed, cltsPlain, cltsBothPointed };
enum TclHorzAlignment : std::uint8_t { clhaLeft, clhaRight, clhaCenter };
enum TclVertAlignment : std::uint8_t { clvaTop, clvaBottom, clvaCenter };
// Paints a cell's background itself and answers True, or answers False to have the painter fill it.
using TclCustomDrawBackground = rtl::Method<bool(TclCanvas* canvas, const win::RECT& rect)>;
// What an arrow header is drawn with.
struct TclViewParams {
    gui::TBitmap* Bitmap = nullptr;
    gui::TColor Color = gui::clDefault;
    gui::TFont* Font = nullptr;
    gui::TColor TextColor = gui::clDefault;
};

// The canvas text flags of a cell's layout.
int clCellTextFlags(TclHorzAlignment horz, TclVertAlignment vert, bool multiLine, bool endEllipsis);

// Painter style codes: 0 flat, 1 standard, 2 ultra-flat, 3 themed, 4 Office 2003.
TclLookAndFeelKind clStyleToLookAndFeelKind(int style);

class TclCustomLookAndFeelPainter;
using TclCustomLookAndFeelPainterClass = const TclCustomLookAndFeelPainter*;

class TclCustomLookAndFeelPainter {
public:
    virtual ~TclCustomLookAndFeelPainter() = default;
    TclCustomLookAndFeelPainter(const TclCustomLookAndFeelPainter&) = delete;
    TclCustomLookAndFeelPainter& operator=(const TclCustomLookAndFeelPainter&) = delete;

    static TclCustomLookAndFeelPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    virtual const classes::TClassInfo& ClassType() const { return StaticClass(); }
    bool InheritsFrom(const classes::TClassInfo& cls) const { return ClassType().InheritsFrom(cls); }

    // General.
    // Not transparent: the colour fills the rect; transparent: the bitmap is tiled over it, or nothing.
    virtual void FillBackground(TclCanvas& canvas, const win::RECT& rect, bool transparent, gui::TColor color,
                                gui::TBitmap* bitmap) const;
    // A small filled downward triangle centred in the rect.
    virtual void PaintDropDownGlyph(TclCanvas& canvas, const win::RECT& rect, gui::TColor color) const;
    // The background (the callback's, or the colour) and the text of a cell; the state and the plain
    // flag are for painters that use them.
    virtual void PaintCellContent(TclCanvas& canvas, const win::RECT& bounds, const win::RECT& textRect,
                                  TclButtonState state, TclHorzAlignment horz, TclVertAlignment vert, bool multiLine,
                                  bool endEllipsis, std::string_view text, gui::TFont* font, gui::TColor textColor,
                                  gui::TColor backColor, const TclCustomDrawBackground& onDrawBackground,
                                  bool plain) const;
    // The face of a previous or next navigation button with its arrow.
    virtual void PaintSchedulerNavButton(TclCanvas& canvas, const win::RECT& rect, const win::RECT& arrowRect,
                                         bool isNext, TclButtonState state) const;
    virtual void FooterCellContentRect(const win::RECT& bounds, win::RECT& rect) const;
    virtual void FooterCellTextRect(const win::RECT& bounds, win::RECT& rect) const;
    virtual int PainterStyle() const { return 1; }

    // Colours.
    virtual gui::TColor ContentBackColor() const { return gui::clWindow; }
    virtual gui::TColor EvenRowBackColor() const { return ContentBackColor(); }
    virtual gui::TColor OddRowBackColor() const { return ContentBackColor(); }
    virtual gui::TColor ContentFontColor() const { return gui::clWindowText; }
    virtual gui::TColor EditorBackColor(bool disabled) const;
    virtual gui::TColor EditorFontColor(bool disabled) const;
    virtual gui::TColor FilterPanelBackColor() const { return gui::clBtnShadow; }
    virtual gui::TColor FilterPanelFontColor() const { return gui::clBtnHighlight; }
    virtual gui::TColor FixedEdgeColor() const { return gui::clBtnText; }
    virtual gui::TColor FaceColorA() const { return gui::clBtnFace; }
    virtual gui::TColor FaceTextColorA() const { return gui::clBtnText; }
    virtual gui::TColor GridLineColor() const { return gui::clBtnShadow; }
    virtual gui::TColor ShadowColorA() const { return gui::clBtnShadow; }
    virtual gui::TColor GroupPanelFontColor() const { return gui::clBtnFace; }
    virtual gui::TColor GroupRowBackColor() const { return gui::clBtnFace; }
    virtual gui::TColor GroupRowFontColor() const { return gui::clBtnText; }
    virtual gui::TColor HeaderAreaColor() const { return gui::clBtnShadow; }
    virtual gui::TColor HeaderAreaFontColor() const { return gui::clBtnFace; }
    virtual gui::TColor HeaderBackColor() const { return gui::clBtnFace; }
    virtual gui::TColor HeaderFontColor() const { return gui::clBtnText; }
    virtual gui::TColor BlueColorA() const { return gui::clBlue; }
    virtual gui::TColor FaceColorB() const { return gui::clBtnFace; }
    virtual gui::TColor FaceTextColorB() const { return gui::clBtnText; }
    virtual gui::TColor BlueColorB() const { return gui::clBlue; }
    virtual gui::TColor FixedLineColor() const { return GridLineColor(); }
    virtual gui::TColor WindowBackColor() const { return gui::clBtnFace; }
    virtual gui::TColor CategoryRowBackColor() const { return HeaderBackColor(); }
    virtual gui::TColor CategoryRowFontColor() const { return gui::clDefault; }
    virtual gui::TColor VerticalGridLineColor() const { return gui::clBlack; }
    virtual gui::TColor BandBorderColor() const { return VerticalGridLineColor(); }
    virtual gui::TColor AltFaceColor() const { return gui::clBtnFace; }
    virtual gui::TColor AltSelectionColor() const { return gui::clHighlight; }
    virtual gui::TColor AltSelectionFontColor() const { return gui::clHighlightText; }
    virtual gui::TColor SchedulerContentColor() const { return gui::clWindow; }
    virtual gui::TColor SchedulerFontColor() const { return gui::clWindowText; }
    virtual gui::TColor ThinFrameColor() const { return gui::TColor(win::RGB(161, 157, 157)); }
    virtual gui::TColor SchedulerAltContentColor() const { return gui::clBtnFace; }
    virtual gui::TColor SchedulerNavigatorColor() const { return gui::clBtnFace; }
    virtual gui::TColor TintedContentColor() const { return gui::TColor(win::RGB(255, 255, 213)); }
    virtual gui::TColor SelectedEventFontColor() const { return SelectionFontColor(); }
    virtual gui::TColor EventFontColor() const { return gui::clWindowText; }
    virtual gui::TColor SelectionBackColor() const { return gui::clHighlight; }
    virtual gui::TColor SelectionFontColor() const { return gui::clHighlightText; }
    virtual gui::TColor CardSeparatorColor() const { return gui::clBtnFace; }
    virtual gui::TColor FaceColorC() const { return gui::clBtnFace; }
    virtual gui::TColor FaceTextColorC() const { return gui::clBtnText; }
    virtual gui::TColor FaceColorD() const { return gui::clBtnFace; }
    virtual gui::TColor WhiteColorA() const { return gui::clWhite; }
    virtual gui::TColor BlackColorA() const { return gui::clBlack; }
    virtual gui::TColor FaceColorE() const { return gui::clBtnFace; }
    virtual gui::TColor FaceTextColorD() const { return gui::clBtnText; }
    virtual gui::TColor WhiteColorB() const { return gui::clWhite; }
    virtual gui::TColor BlackColorB() const { return gui::clBlack; }
    virtual gui::TColor BlackColorC() const { return gui::clBlack; }
    virtual gui::TColor BlackColorD() const { return gui::clBlack; }
    virtual gui::TColor SilverColor() const { return gui::TColor(win::RGB(207, 207, 207)); }
    virtual gui::TColor WhiteColorC() const { return gui::clWhite; }
    virtual gui::TColor ShadowColorB() const { return gui::clBtnShadow; }
    virtual gui::TColor SkyBlueColor() const { return gui::TColor(win::RGB(166, 202, 240)); }
    virtual gui::TColor NavyColor() const { return gui::clNavy; }
    virtual gui::TColor ShadowColorC() const { return gui::clBtnShadow; }
    virtual gui::TColor ShadowColorD() const { return gui::clBtnShadow; }

    // Arrows.
    // A filled triangle pointing in the direction, fitted into the rect made square.
    virtual void PaintArrowGlyph(TclCanvas& canvas, const win::RECT& rect, TclArrowDirection direction,
                                 gui::TColor color) const;
    virtual void PaintScrollArrowButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                        TclArrowDirection direction, bool framed) const;
    virtual void PaintArrowButtonFace(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const;
    // Pressed shifts the arrow, disabled embosses it.
    virtual void PaintButtonArrow(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                  TclArrowDirection direction) const;

    // Borders.
    virtual int BorderWidth() const { return 0; }
    virtual void PaintBorder(TclCanvas&, const win::RECT&) const {}

    // Buttons.
    virtual void GroupedButtonRect(const win::RECT& rect, int count, int index, win::RECT& result) const;
    virtual int ButtonFrameWidth(TclButtonState state) const;
    virtual gui::TColor ButtonFaceColor(TclButtonState state) const;
    virtual void ButtonFocusFrameRect(TclCanvas& canvas, const win::RECT& rect, win::RECT& result) const;
    virtual void ButtonGroupMargins(int count, int index, win::RECT& margins) const;
    virtual int ButtonTextIndent() const { return 0; }
    virtual int ButtonPressedShift() const { return 0; }
    // Disabled: clBtnShadow; otherwise the default colour, clBtnText for clDefault.
    virtual gui::TColor ButtonGlyphColor(TclButtonState state, gui::TColor defaultColor) const;
    virtual TclButtonState ButtonGlyphState(TclButtonState state) const { return state; }
    // A push button with a centred caption; clDefault colours are the painter's.
    virtual void PaintButton(TclCanvas& canvas, const win::RECT& rect, std::string_view caption, TclButtonState state,
                             bool framed = true, gui::TColor fillColor = gui::clDefault,
                             gui::TColor textColor = gui::clDefault, bool multiLine = false) const;
    virtual void PaintGroupButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state, int count, int index,
                                  gui::TColor frameColor) const;
    virtual void PaintButtonFrame(TclCanvas&, const win::RECT&, TclButtonState) const {}
    virtual void PaintButtonGroupFrame(TclCanvas&, const win::RECT&, bool, bool) const {}

    // Expand buttons.
    virtual void PaintExpandButton(TclCanvas&, const win::RECT&, bool, gui::TColor) const {}
    virtual bool ExpandButtonCoversBackground() const { return true; }
    // A framed button with a double chevron, up when expanded.
    virtual void PaintGroupExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                        TclButtonState state) const;
    // A plus/minus box in a one-pixel frame; clDefault leaves the inside as it is.
    virtual void PaintSmallExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded,
                                        gui::TColor frameColor, gui::TColor backColor = gui::clDefault) const;
    virtual int ExpandButtonExtent() const { return 0; }
    virtual int GroupExpandButtonExtent() const { return 15; }
    virtual bool HasHotButtons() const { return false; }
    virtual bool HitTestGroupExpandButton(const win::RECT& rect, win::POINT point) const;
    virtual int SmallExpandButtonExtent() const { return 9; }

    // Check boxes.
    virtual int CheckFrameWidth() const { return 2; }
    // clWindow for default, normal and hot; clBtnFace for pressed and disabled.
    virtual gui::TColor CheckBoxFillColor(TclButtonState state) const;
    virtual void CheckBoxExtent(win::SIZE& size) const;
    // The inside (while the brush is solid) and, when checked, a tick three pixels thick.
    virtual void PaintCheckMark(TclCanvas& canvas, const win::RECT& rect, TclButtonState state, bool checked,
                                gui::TColor color) const;
    virtual void PaintCheckBoxFrame(TclCanvas&, const win::RECT&, TclButtonState) const {}
    virtual void PaintCheckBoxOnOff(TclCanvas& canvas, const win::RECT& rect, TclButtonState state, bool checked) const;
    // Frame, then the mark (a tick when checked or grayed): clGrayText when disabled or grayed, else clBtnText.
    virtual void PaintCheckBox(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                               TclCheckBoxState value) const;
    // The radio-button image of the painter's kind at (x, y); a background colour other than clDefault is
    // filled behind it.
    virtual void PaintRadioButton(TclCanvas& canvas, int x, int y, TclButtonState state, bool checked,
                                  bool emphasised, gui::TColor backColor = gui::clDefault,
                                  bool emphasisedUnlessDisabled = false) const;
    virtual void RadioButtonExtent(win::SIZE& size) const;

    // Header cells and sections.
    // The frame on the borders, then the content inside HeaderContentRect; the last two flags are for
    // painters that use them.
    virtual void PaintHeaderCellEx(TclCanvas& canvas, const win::RECT& bounds, const win::RECT& textRect,
                                   TclBorders neighbours, TclBorders borders, TclButtonState state,
                                   TclHorzAlignment horz, TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                   std::string_view text, gui::TFont* font, gui::TColor textColor,
                                   gui::TColor backColor, const TclCustomDrawBackground& onDrawBackground,
                                   bool lastItem, bool special) const;
    virtual void PaintHeaderCell(TclCanvas& canvas, const win::RECT& bounds, const win::RECT& textRect,
                                 TclBorders neighbours, TclBorders borders, TclButtonState state,
                                 TclHorzAlignment horz, TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                 std::string_view text, gui::TFont* font, gui::TColor textColor, gui::TColor backColor,
                                 const TclCustomDrawBackground& onDrawBackground) const;
    virtual void PaintHeaderFrame(TclCanvas&, const win::RECT&, TclBorders, TclBorders) const {}
    // The pressed feedback of header sections.
    virtual void InvertHeaderArea(TclCanvas& canvas, const win::RECT& rect) const { canvas.InvertArea(rect); }
    virtual void PaintHeaderSection(TclCanvas& canvas, const win::RECT& rect, const win::RECT& textRect,
                                    TclBorders neighbours, TclBorders borders, TclButtonState state,
                                    TclHorzAlignment horz, TclVertAlignment vert, bool multiLine, bool endEllipsis,
                                    std::string_view text, gui::TFont* font, gui::TColor textColor,
                                    gui::TColor backColor) const;
    virtual void PaintHeaderSectionFrame(TclCanvas&, const win::RECT&, TclBorders, TclButtonState) const {}
    virtual void PaintHeaderSectionFace(TclCanvas& canvas, const win::RECT& rect, const win::RECT& textRect,
                                        TclButtonState state, TclHorzAlignment horz, TclVertAlignment vert,
                                        bool multiLine, bool endEllipsis, std::string_view text, gui::TFont* font,
                                        gui::TColor textColor, gui::TColor backColor) const;
    // Disabled writes the caption embossed.
    virtual void PaintHeaderSectionCaption(TclCanvas& canvas, const win::RECT& textRect, TclButtonState state,
                                           TclHorzAlignment horz, TclVertAlignment vert, bool multiLine,
                                           bool endEllipsis, std::string_view text, gui::TFont* font,
                                           gui::TColor textColor) const;
    // The two ends, indent wide, in the background; the middle in the colour.
    virtual void PaintHeaderSplitLine(TclCanvas& canvas, const win::RECT& rect, int indent, gui::TColor color,
                                      const TclBackground& background) const;
    virtual void PaintSortMark(TclCanvas&, const win::RECT&, bool) const {}
    virtual TclBorders HeaderEdges(TclBorders neighbours) const;
    virtual int HeaderFrameWidth() const { return 0; }
    virtual void HeaderOuterRect(const win::RECT& rect, TclBorders neighbours, TclBorders borders,
                                 win::RECT& result) const;
    virtual void HeaderContentRect(const win::RECT& rect, TclBorders borders, win::RECT& result) const;
    virtual bool HeaderClassicFlag() const { return true; }
    virtual int HeaderHeightForFont(int fontHeight) const;
    virtual int HeaderSectionFrameWidth(TclButtonState state) const;
    virtual void HeaderSectionTextRect(const win::RECT& rect, TclButtonState state, win::RECT& result) const;
    virtual void HeaderSectionContentRect(const win::RECT& rect, TclButtonState state, win::RECT& result) const;
    virtual int HeaderWidthForText(TclCanvas& canvas, TclBorders borders, std::string_view text,
                                   gui::TFont* font) const;
    virtual bool HeaderExtendedFlag() const { return false; }
    virtual void SortMarkAreaExtent(win::POINT& extent) const;
    virtual void SortMarkExtent(win::POINT& extent) const;

    // Group panel.
    virtual void PaintGroupPanelBackground(TclCanvas& canvas, const win::RECT& rect, bool transparent,
                                           gui::TColor color, gui::TBitmap* bitmap) const
    {
        FillBackground(canvas, rect, transparent, color, bitmap);
    }

    // Footer and filter.
    virtual TclBorders FooterEdges() const { return clAllSides; }
    virtual int FooterFrameWidth() const { return 0; }
    virtual int FooterCellFrameWidth() const { return 0; }
    virtual int FooterCellSpacing() const { return 0; }
    virtual bool FooterCellsCoverBackground() const { return true; }
    virtual gui::TColor FooterLineColor() const { return gui::clBtnShadow; }
    virtual int FooterSeparatorWidth() const { return 1; }
    // The cell frame, then the content on FooterCellContentRect with the text in FooterCellTextRect.
    virtual void PaintFooterCell(TclCanvas& canvas, const win::RECT& rect, TclHorzAlignment horz,
                                 TclVertAlignment vert, bool multiLine, std::string_view text, gui::TFont* font,
                                 gui::TColor textColor, gui::TColor backColor,
                                 const TclCustomDrawBackground& onDrawBackground) const;
    virtual void PaintFooterFrame(TclCanvas&, const win::RECT&) const {}
    virtual void PaintFooterCellFrame(TclCanvas&, const win::RECT&) const {}
    virtual void PaintFooterPanelBackground(TclCanvas& canvas, const win::RECT& rect,
                                            const TclBackground& background) const;
    virtual void PaintFooterSeparator(TclCanvas& canvas, const win::RECT& rect) const
    {
        canvas.FillRectColor(rect, FooterLineColor());
    }
    virtual void PaintFilterActivateCheck(TclCanvas& canvas, const win::RECT& rect, TclButtonState state,
                                          bool checked) const
    {
        PaintCheckBoxOnOff(canvas, rect, state, checked);
    }
    // A framed button with a cross of two diagonals.
    virtual void PaintFilterDismissButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const;
    virtual void PaintFilterDropButton(TclCanvas&, const win::RECT&, TclButtonState, bool) const {}
    virtual void PaintFilterPanelBackground(TclCanvas& canvas, const win::RECT& rect, bool transparent,
                                            gui::TColor color, gui::TBitmap* bitmap) const
    {
        FillBackground(canvas, rect, transparent, color, bitmap);
    }
    virtual void FilterCheckExtent(win::POINT& extent) const { extent = win::POINT{13, 13}; }
    virtual void FilterDismissButtonExtent(win::POINT& extent) const { extent = win::POINT{16, 14}; }
    virtual void FilterDropButtonExtent(win::POINT& extent) const { extent = win::POINT{15, 0}; }

    // Windows, tabs and indicator.
    virtual void FillWindowClient(TclCanvas& canvas, const win::RECT& rect) const
    {
        canvas.FillRectColor(rect, gui::clBtnFace);
    }
    virtual bool PopupFrameKind() const { return true; }
    // Callers ask CanPaintTab first.
    virtual void PaintTabItem(TclCanvas&, const win::RECT&, TclBorders, std::string_view, TclButtonState, bool,
                              gui::TFont*, gui::TColor, gui::TColor, bool) const
    {
    }
    // border: the side drawn, 0 left, 1 top, 2 right, 3 bottom.
    virtual void PaintTabFrame(TclCanvas&, const win::RECT&, int, TclBorders, bool) const {}
    virtual void PaintTabStrip(TclCanvas&, const win::RECT&, TclBorders, bool) const {}
    virtual bool CanPaintTab(bool vertical) const;
    virtual bool HasHotTabs(bool vertical) const;
    virtual int TabFrameWidth(bool vertical) const;
    // Five short lines, every other one led by a dot.
    virtual void PaintIndicatorCustomizeMark(TclCanvas& canvas, const win::RECT& rect, gui::TColor color) const;
    // The indicator image of the kind, centred; kind 0 draws nothing.
    virtual void PaintIndicatorGlyph(TclCanvas& canvas, const win::RECT& rect, TclIndicatorKind kind) const;
    virtual void PaintIndicatorRowCell(TclCanvas& canvas, const win::RECT& rect, TclIndicatorKind kind,
                                       gui::TColor backColor, const TclCustomDrawBackground& onDrawBackground) const;
    virtual void PaintIndicatorHeaderCell(TclCanvas& canvas, const win::RECT& rect, TclIndicatorKind kind,
                                          gui::TColor backColor, const TclCustomDrawBackground& onDrawBackground) const;
    virtual bool AuxFlag() const { return true; }

    // Scroll bars and size grip.
    virtual int ScrollThumbMinExtent(bool vertical) const;
    virtual void PaintScrollBarPart(TclCanvas&, bool, const win::RECT&, TclScrollBarPart, TclButtonState) const {}
    virtual void SizeGripExtent(win::SIZE& size) const;
    // The colour, then the system's size grip.
    virtual void PaintSizeGripBox(TclCanvas& canvas, const win::RECT& rect, gui::TColor backColor) const;

    // Scheduler, navigator and progress elements.
    // Lays a navigation button out: without text the button is centred vertically with room for three
    // arrow heights and its margins; with text the arrow takes the top band and the text the rest, the
    // button growing when the larger text extent needs more room.
    virtual void CalcSchedulerNavButtonRects(bool isNext, bool noText, int textExtent1, int textExtent2,
                                             win::RECT& buttonRect, win::RECT& textRect, win::RECT& arrowRect) const;
    // A header cell with scroll arrows at its ends (arrows: 1 the first end, 2 the second, 3 both).
    virtual void PaintArrowHeader(TclCanvas& canvas, const win::RECT& rect, std::string_view text,
                                  TclBorders neighbours, const TclViewParams& params, int arrows, int arrowInset,
                                  const TclCustomDrawBackground& onDrawBackground) const;
    virtual void PaintAuxFrame(TclCanvas& canvas, const win::RECT& rect) const { PaintBorder(canvas, rect); }
    // A grey frame, the background inside unless transparent, and the progress in clNavy.
    virtual void PaintProgressGauge(TclCanvas& canvas, const win::RECT& rect, const win::RECT& progressRect,
                                    const TclBackground& background, bool transparent) const;
    // The button with its text written vertically into the text rect (none: the plain button).
    virtual void PaintSchedulerNavButtonWithText(TclCanvas& canvas, const win::RECT& rect, bool isNext,
                                                 TclButtonState state, std::string_view text,
                                                 const win::RECT& textRect, const win::RECT& arrowRect) const;
    // A chevron with a bar at its far end, pointing right for the next button.
    virtual void PaintSchedulerNavArrow(TclCanvas& canvas, const win::RECT& rect, bool isNext,
                                        gui::TColor color) const;
    // A framed button without caption.
    virtual void PaintNavigatorToolButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const
    {
        PaintButton(canvas, rect, "", state);
    }
    virtual void PaintSplitterFrame(TclCanvas&, const win::RECT&, const TclBackground&, bool) const {}
    virtual void EventProgressMargins(win::RECT& margins) const { margins = win::RECT{2, 2, 2, 2}; }
    virtual void SchedulerNavButtonMetrics(bool isNext, win::RECT& margins, win::SIZE& arrowSize) const;
    virtual int AuxFrameWidth() const { return 1; }
    // An analogue clock showing the time (a date-time value; its fraction is the time of day).
    virtual void PaintClockFace(TclCanvas& canvas, const win::RECT& rect, double time, gui::TColor backColor) const;

    // Editor buttons, containers and navigator glyphs.
    // Editors draw their buttons themselves unless a skin painter is in force.
    virtual void PaintEditorButton(TclCanvas&, const win::RECT&, TclEditorButtonKind, TclButtonState) const {}
    virtual int EditorButtonTextIndent() const { return 0; }
    virtual void EditorButtonExtent(win::SIZE& size) const { size = win::SIZE{0, 0}; }
    virtual gui::TColor EditorButtonFontColor() const { return gui::clDefault; }
    virtual gui::TColor ContainerFrameColor(bool highlighted) const;
    // The image at the rect's top-left corner, enabled or greyed; nothing without an image list.
    virtual void PaintNavigatorGlyph(TclCanvas& canvas, gui::TCustomImageList* images, int imageIndex, int buttonIndex,
                                     const win::RECT& glyphRect, bool enabled, bool customImages) const;
    virtual void NavigatorGlyphExtent(win::SIZE& size) const { size = win::SIZE{0, 0}; }

    // Progress bars, group boxes and panels.
    virtual void PaintProgressFrame(TclCanvas&, const win::RECT&, bool) const {}
    virtual void PaintProgressChunk(TclCanvas&, const win::RECT&, bool) const {}
    virtual void ProgressFrameMargins(bool vertical, win::RECT& margins) const;
    virtual gui::TColor AuxColorA() const { return gui::clDefault; }
    virtual void PaintGroupBoxClient(TclCanvas&, const win::RECT&, const win::RECT&) const {}
    virtual void PaintGroupBoxCaption(TclCanvas&, const win::RECT&, TclCaptionPosition) const {}
    virtual void PaintGroupBoxFrame(TclCanvas&, const win::RECT&, TclCaptionPosition) const {}
    virtual void GroupBoxMargins(bool forCaption, int captionPosition, win::RECT& margins) const;
    virtual gui::TColor GroupBoxCaptionFontColor(int captionPosition) const;
    virtual bool GroupBoxSeeThrough(bool forCaption, int captionPosition) const;
    virtual void PaintPanelBackground(TclCanvas& canvas, gui::TWinControl* control, const win::RECT& rect,
                                      gui::TColor color, gui::TColor color2 = gui::clDefault) const;
    virtual void PaintPanelFrame(TclCanvas&, const win::RECT&) const {}
    virtual void PaintPanelCaption(TclCanvas& canvas, const win::RECT& rect, TclCaptionPosition position) const
    {
        PaintGroupBoxCaption(canvas, rect, position);
    }
    virtual void PaintPanelContent(TclCanvas&, const win::RECT&, bool) const {}
    virtual void AuxMargins(win::RECT& margins) const { margins = win::RECT{0, 0, 0, 0}; }
    virtual gui::TColor AuxColorB() const { return gui::clDefault; }

    // Track bars and splitters.
    virtual void PaintTrackBarTrack(TclCanvas&, const win::RECT&, const win::RECT&, bool, bool, bool) const {}
    virtual void PaintTrackBarThumb(TclCanvas&, const win::RECT&, TclButtonState, bool, TclTrackBarThumbShape) const {}
    virtual void TrackBarThumbExtent(bool horizontal, win::SIZE& size) const;
    virtual gui::TColor AuxColorC() const { return gui::clDefault; }
    virtual int TrackBarTrackThickness() const { return 0; }
    // variant: the skin element's image index.
    virtual void PaintSplitterGrip(TclCanvas&, const win::RECT&, int, bool, bool) const {}
    virtual void SplitterGripExtent(bool horizontal, win::SIZE& size) const;

protected:
    TclCustomLookAndFeelPainter() = default;
};

// The one instance of a painter class, which its Class() answers: the constructors are protected, so the
// instance is of a final class of its own.
template <class Painter>
TclCustomLookAndFeelPainterClass clPainterInstance()
{
    struct Instance final : Painter {};
    static const Instance instance;
    return &instance;
}

}  // namespace controls

/*
 * Declares a painter that supplies a control's colours, sizes and drawing from one skin binding.
 * The binding is found through SkinInfo, which depends on the registry handed over by
 * EnlistSkinPaintersUnit, so that call has to precede painting. Controls typically ask for extents
 * and margins first, lay out their rectangles from them, then pass those rectangles to the
 * matching paint methods with the same state and orientation. The helper uxSkinElementState
 * translates a control's button state into the state in which a skin element is drawn. Metrics and
 * drawing must therefore change together, or parts no longer fit the space reserved for them.
 */
#pragma once
// The painter of every skin: it answers the painter interface from the elements, colours and properties
// its skin's binding holds (uxSkinInfo.h), and where the skin lacks one, does what the Office 2003
// painter, the UltraFlat painter or the base painter does, called for this class so that what they ask
// in turn is answered by the skin again. Its painter style stays Office 2003 (4). Each skin has its own
// subclass, which says where its binding is (uxSkinsBuiltIn.h).

#include "controls/graphics/clCanvas.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/painters/clOffice11Painter.h"
#include "controls/skins/uxSkinInfo.h"

#include <string>

namespace controls {

// The binding registered with a skin painter.
class TuxSkinLookAndFeelPainterInfo : public TuxSkinInfo {
public:
    using TuxSkinInfo::TuxSkinInfo;
    // StaticClass names this class at compile time, while the virtual ClassType reports the class
    // of the actual object. A further subclass that does not override ClassType is reported as
    // this one.
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// Button state to element state: default and normal esNormal, hot esHot, pressed esPressed, disabled
// esDisabled.
TuxSkinElementState uxSkinElementState(TclButtonState state);

// The class declares no data members and its non-static methods are const, so what distinguishes
// one skin from another comes through virtual calls and the binding rather than from fields set on
// the painter.
class TuxSkinLookAndFeelPainter : public TclOffice11LookAndFeelPainter {
public:
    // Returns a class reference rather than an instance, so a painter class can be named and
    // passed around without creating an object.
    static TclCustomLookAndFeelPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    // The binding is registered per exact class, so each concrete skin needs its own descriptor
    // here. A subclass that inherits this override reports the descriptor of this class, not one
    // of its own.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The binding the style painter registry holds for exactly this class; null when not registered.
    virtual TuxSkinInfo* SkinInfo() const;
    // EditorsCloseButton (close) or EditorsEditorButton in the state; whether that element exists.
    virtual bool PaintEditorButtonBack(TclCanvas& canvas, const win::RECT& rect, bool isClose,
                                       TuxSkinElementState state) const;
    // Virtual so that a subclass can answer with its own unit name; one that does not override it
    // reports this unit's. The string is returned by value, so the caller holds its own copy.
    virtual std::string SkinUnitName() const { return "uxSkinsLookAndFeelPainter"; }

    // Colours.
    gui::TColor ContentBackColor() const override;
    gui::TColor SchedulerContentColor() const override;
    gui::TColor SchedulerAltContentColor() const override;
    gui::TColor EvenRowBackColor() const override;
    gui::TColor OddRowBackColor() const override;
    gui::TColor ContentFontColor() const override;
    // Ask this and EditorFontColor with the same flag; mixing them puts the text colour of one
    // state on the background of the other.
    gui::TColor EditorBackColor(bool disabled) const override;
    gui::TColor EditorFontColor(bool disabled) const override;
    gui::TColor FilterPanelFontColor() const override;
    gui::TColor FixedEdgeColor() const override;
    gui::TColor FixedLineColor() const override;
    gui::TColor GridLineColor() const override;
    gui::TColor GroupPanelFontColor() const override;
    gui::TColor GroupRowBackColor() const override;
    gui::TColor GroupRowFontColor() const override;
    gui::TColor HeaderAreaColor() const override;
    gui::TColor HeaderAreaFontColor() const override;
    gui::TColor HeaderBackColor() const override;
    gui::TColor HeaderFontColor() const override;
    gui::TColor SelectionBackColor() const override;
    gui::TColor SelectionFontColor() const override;
    gui::TColor CardSeparatorColor() const override;
    gui::TColor SchedulerNavigatorColor() const override;
    gui::TColor EventFontColor() const override;
    // Selection does not change the event's font colour. The call is virtual, so a subclass that
    // overrides EventFontColor changes both answers at once.
    gui::TColor SelectedEventFontColor() const override { return EventFontColor(); }
    gui::TColor WindowBackColor() const override;
    gui::TColor CategoryRowBackColor() const override;
    gui::TColor CategoryRowFontColor() const override;
    gui::TColor VerticalGridLineColor() const override;
    gui::TColor BandBorderColor() const override;
    gui::TColor ContainerFrameColor(bool highlighted) const override;
    gui::TColor EditorButtonFontColor() const override;
    gui::TColor GroupBoxCaptionFontColor(int captionPosition) const override;
    gui::TColor ButtonGlyphColor(TclButtonState state, gui::TColor defaultColor) const override;

    // Metrics.
    int ButtonFrameWidth(TclButtonState state) const override;
    // Results come back through the reference parameter. The count and index must be the ones
    // later given to PaintGroupButton, since both methods depend on the button's place in its
    // group.
    void ButtonGroupMargins(int count, int index, win::RECT& margins) const override;
    int ExpandButtonExtent() const override;
    void CheckBoxExtent(win::SIZE& size) const override;
    void RadioButtonExtent(win::SIZE& size) const override;
    int FooterCellFrameWidth() const override;
    // A fixed answer that does not consult the binding, so a skin can change it only by overriding
    // this method in its subclass.
    bool FooterCellsCoverBackground() const override { return false; }
    // Reported in a POINT, unlike the other extents here, which use SIZE: read x and y, not cx and
    // cy.
    void FilterDismissButtonExtent(win::POINT& extent) const override;
    // The flag is vertical here but horizontal in PaintScrollBarPart, so the same bar needs
    // opposite values. For a horizontal bar, pass false here and true there.
    int ScrollThumbMinExtent(bool vertical) const override;
    void SizeGripExtent(win::SIZE& size) const override;
    // Constant for all skins that do not override it; the binding is not asked.
    int EditorButtonTextIndent() const override { return 1; }
    void EditorButtonExtent(win::SIZE& size) const override;
    void NavigatorGlyphExtent(win::SIZE& size) const override;
    // The vertical flag has the same sense in PaintProgressFrame and PaintProgressChunk; pass one
    // value to all three so that the chunk is placed within the margins of the frame actually
    // drawn.
    void ProgressFrameMargins(bool vertical, win::RECT& margins) const override;
    void EventProgressMargins(win::RECT& margins) const override;
    // The caption position is an int here, in GroupBoxSeeThrough and in GroupBoxCaptionFontColor,
    // but a TclCaptionPosition in the caption and frame paint methods. Both forms must denote the
    // same position, or the reserved space and the drawing disagree.
    void GroupBoxMargins(bool forCaption, int captionPosition, win::RECT& margins) const override;
    bool GroupBoxSeeThrough(bool forCaption, int captionPosition) const override;
    void TrackBarThumbExtent(bool horizontal, win::SIZE& size) const override;
    // Takes no orientation, unlike TrackBarThumbExtent, so one thickness serves horizontal and
    // vertical tracks alike.
    int TrackBarTrackThickness() const override;
    void SplitterGripExtent(bool horizontal, win::SIZE& size) const override;
    void SchedulerNavButtonMetrics(bool isNext, win::RECT& margins, win::SIZE& arrowSize) const override;
    // Takes one set of sides and returns another of the same type, so the compiler cannot catch a
    // mix-up. The header cell methods take both sets, neighbours before borders.
    TclBorders HeaderEdges(TclBorders neighbours) const override;
    bool HeaderClassicFlag() const override { return false; }
    bool AuxFlag() const override { return true; }

    // Drawing.
    void PaintBorder(TclCanvas& canvas, const win::RECT& rect) const override;
    // C++ takes default arguments from the static type of the call, not from the override that
    // runs. Keep these defaults equal to the base declaration's; otherwise the same call would
    // pass different values through a base reference than through this class.
    void PaintButton(TclCanvas& canvas, const win::RECT& rect, std::string_view caption, TclButtonState state,
                     bool framed = true, gui::TColor fillColor = gui::clDefault, gui::TColor textColor = gui::clDefault,
                     bool multiLine = false) const override;
    // Deliberately empty: it replaces the inherited frame drawing with nothing, so a button group
    // shows just what PaintGroupButton draws for its buttons. The parameters are unnamed because
    // they are unused.
    void PaintButtonGroupFrame(TclCanvas&, const win::RECT&, bool, bool) const override {}
    void PaintGroupButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state, int count, int index,
                          gui::TColor frameColor) const override;
    void PaintNavigatorToolButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const override;
    void PaintExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded, gui::TColor color) const override;
    void PaintSmallExpandButton(TclCanvas& canvas, const win::RECT& rect, bool expanded, gui::TColor frameColor,
                                gui::TColor backColor = gui::clDefault) const override;
    void PaintCheckBox(TclCanvas& canvas, const win::RECT& rect, TclButtonState state, TclCheckBoxState value) const override;
    // Takes a point instead of a rectangle, so the caller passes no size; RadioButtonExtent is the
    // method that reports one for layout.
    void PaintRadioButton(TclCanvas& canvas, int x, int y, TclButtonState state, bool checked, bool emphasised,
                          gui::TColor backColor = gui::clDefault, bool emphasisedUnlessDisabled = false) const override;
    // Has the parameters of PaintHeaderCell plus two trailing flags, lastItem and special. The
    // text is a string_view, which need not end in a null character, so its length must be carried
    // along when it goes to an API expecting a terminated string.
    void PaintHeaderCellEx(TclCanvas& canvas, const win::RECT& bounds, const win::RECT& textRect, TclBorders neighbours,
                           TclBorders borders, TclButtonState state, TclHorzAlignment horz, TclVertAlignment vert,
                           bool multiLine, bool endEllipsis, std::string_view text, gui::TFont* font,
                           gui::TColor textColor, gui::TColor backColor, const TclCustomDrawBackground& onDrawBackground,
                           bool lastItem, bool special) const override;
    void PaintHeaderCell(TclCanvas& canvas, const win::RECT& bounds, const win::RECT& textRect, TclBorders neighbours,
                         TclBorders borders, TclButtonState state, TclHorzAlignment horz, TclVertAlignment vert,
                         bool multiLine, bool endEllipsis, std::string_view text, gui::TFont* font, gui::TColor textColor,
                         gui::TColor backColor, const TclCustomDrawBackground& onDrawBackground) const override;
    void PaintHeaderSplitLine(TclCanvas& canvas, const win::RECT& rect, int indent, gui::TColor color,
                              const TclBackground& background) const override;
    void PaintCellContent(TclCanvas& canvas, const win::RECT& bounds, const win::RECT& textRect, TclButtonState state,
                          TclHorzAlignment horz, TclVertAlignment vert, bool multiLine, bool endEllipsis,
                          std::string_view text, gui::TFont* font, gui::TColor textColor, gui::TColor backColor,
                          const TclCustomDrawBackground& onDrawBackground, bool plain) const override;
    void PaintGroupPanelBackground(TclCanvas& canvas, const win::RECT& rect, bool transparent, gui::TColor color,
                                   gui::TBitmap* bitmap) const override;
    void PaintFooterFrame(TclCanvas& canvas, const win::RECT& rect) const override;
    void PaintFooterCell(TclCanvas& canvas, const win::RECT& rect, TclHorzAlignment horz, TclVertAlignment vert,
                         bool multiLine, std::string_view text, gui::TFont* font, gui::TColor textColor,
                         gui::TColor backColor, const TclCustomDrawBackground& onDrawBackground) const override;
    void PaintFooterPanelBackground(TclCanvas& canvas, const win::RECT& rect, const TclBackground& background) const override;
    void PaintFilterDropButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state, bool active) const override;
    void PaintFilterDismissButton(TclCanvas& canvas, const win::RECT& rect, TclButtonState state) const override;
    void PaintFilterPanelBackground(TclCanvas& canvas, const win::RECT& rect, bool transparent, gui::TColor color,
                                    gui::TBitmap* bitmap) const override;
    void PaintIndicatorCustomizeMark(TclCanvas& canvas, const win::RECT& rect, gui::TColor color) const override;
    void PaintIndicatorGlyph(TclCanvas& canvas, const win::RECT& rect, TclIndicatorKind kind) const override;
    void PaintIndicatorRowCell(TclCanvas& canvas, const win::RECT& rect, TclIndicatorKind kind, gui::TColor backColor,
                               const TclCustomDrawBackground& onDrawBackground) const override;
    void PaintIndicatorHeaderCell(TclCanvas& canvas, const win::RECT& rect, TclIndicatorKind kind, gui::TColor backColor,
                                  const TclCustomDrawBackground& onDrawBackground) const override;
    void PaintArrowHeader(TclCanvas& canvas, const win::RECT& rect, std::string_view text, TclBorders neighbours,
                          const TclViewParams& params, int arrows, int arrowInset,
                          const TclCustomDrawBackground& onDrawBackground) const override;
    void PaintScrollBarPart(TclCanvas& canvas, bool horizontal, const win::RECT& rect, TclScrollBarPart part,
                            TclButtonState state) const override;
    void PaintSizeGripBox(TclCanvas& canvas, const win::RECT& rect, gui::TColor backColor) const override;
    // The state here is a TclButtonState, whereas PaintEditorButtonBack expects a
    // TuxSkinElementState; uxSkinElementState bridges the two, turning pressed into esPressed, for
    // example. When PaintEditorButtonBack returns false, the skin has no such element and the
    // background still has to come from elsewhere.
    void PaintEditorButton(TclCanvas& canvas, const win::RECT& rect, TclEditorButtonKind kind,
                           TclButtonState state) const override;
    void PaintNavigatorGlyph(TclCanvas& canvas, gui::TCustomImageList* images, int imageIndex, int buttonIndex,
                             const win::RECT& glyphRect, bool enabled, bool customImages) const override;
    void PaintProgressFrame(TclCanvas& canvas, const win::RECT& rect, bool vertical) const override;
    void PaintProgressChunk(TclCanvas& canvas, const win::RECT& rect, bool vertical) const override;
    void PaintProgressGauge(TclCanvas& canvas, const win::RECT& rect, const win::RECT& progressRect,
                            const TclBackground& background, bool transparent) const override;
    void PaintClockFace(TclCanvas& canvas, const win::RECT& rect, double time, gui::TColor backColor) const override;
    void PaintGroupBoxCaption(TclCanvas& canvas, const win::RECT& rect, TclCaptionPosition position) const override;
    void PaintGroupBoxFrame(TclCanvas& canvas, const win::RECT& rect, TclCaptionPosition position) const override;
    void PaintGroupBoxClient(TclCanvas& canvas, const win::RECT& rect, const win::RECT& contentRect) const override;
    void PaintPanelFrame(TclCanvas& canvas, const win::RECT& rect) const override;
    void PaintPanelContent(TclCanvas& canvas, const win::RECT& rect, bool withFrame) const override;
    // The selection rectangle is passed whether or not it is to be shown; showSelection is the
    // separate switch for it.
    void PaintTrackBarTrack(TclCanvas& canvas, const win::RECT& rect, const win::RECT& selection, bool showSelection,
                            bool active, bool horizontal) const override;
    void PaintTrackBarThumb(TclCanvas& canvas, const win::RECT& rect, TclButtonState state, bool horizontal,
                            TclTrackBarThumbShape shape) const override;
    void PaintSplitterGrip(TclCanvas& canvas, const win::RECT& rect, int variant, bool flag, bool horizontal) const override;
    // Receives the arrow rectangle but neither text nor a text rectangle, so the button's text
    // cannot be drawn from these arguments.
    void PaintSchedulerNavButton(TclCanvas& canvas, const win::RECT& rect, const win::RECT& arrowRect, bool isNext,
                                 TclButtonState state) const override;
    // Fills three rectangles through references, so call it before PaintSchedulerNavButton, which
    // needs the button and arrow rectangles. Use the same isNext in both calls and in
    // SchedulerNavButtonMetrics, which gives the margins and arrow size for that direction.
    void CalcSchedulerNavButtonRects(bool isNext, bool noText, int textExtent1, int textExtent2, win::RECT& buttonRect,
                                     win::RECT& textRect, win::RECT& arrowRect) const override;
    void FillWindowClient(TclCanvas& canvas, const win::RECT& rect) const override;

protected:
    // Protected, so outside code cannot create this class directly; instances come from
    // subclasses, which supply the binding.
    TuxSkinLookAndFeelPainter() = default;
};

namespace detail {
// The skin painters' unit: keeps the style painter registry it was started with.
void EnlistSkinPaintersUnit(TclExtendedStylePainters* registry);
// Hands back the registry kept by EnlistSkinPaintersUnit, so it is of use only after that call.
// The result is a plain pointer, and the registry must outlive its use by the painters.
TclExtendedStylePainters* SkinPainterRegistry();
}  // namespace detail

}  // namespace controls

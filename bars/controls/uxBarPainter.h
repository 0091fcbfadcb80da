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

#include "bars/controls/uxBarItemControl.h"
#include "bars/model/drawing/uxBarPainterStyles.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/graphics/clCanvas.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/GdiTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace controls {
class TclLookAndFeel;
}

namespace bars {

class TuxBar;
class TuxBarCustomCombo;
class TuxBarCustomHintViewInfo;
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
enum TuxBarSpinButton : std::uint8_t { sbUp, sbDown };
// Which way a separator's line runs: upright across a horizontal toolbar's row, level across a vertical
// toolbar and between the rows of a wrapping one.
enum TuxBarSeparatorLine : std::uint8_t { slVertical, slHorizontal };

// The part rectangles of a split button: the main part and the arrow part.
struct TuxBarButtonParts {
    win::RECT Main{};
    win::RECT Arrow{};
};

// The state an item control's glyph is drawn in.
struct TuxBarItemGlyphState {
    bool Down = false;
    bool Pressed = false;
    bool Selected = false;
    // The check mark stands for the item even where it has a picture: a check column beside its picture.
    bool CheckMarkOnly = false;
};

class TuxBarPainter {
public:
    TuxBarPainter() = default;
    virtual ~TuxBarPainter() = default;
    TuxBarPainter(const TuxBarPainter&) = delete;
    TuxBarPainter& operator=(const TuxBarPainter&) = delete;

    static TuxBarPainterClass Class();
    static const classes::TClassInfo& StaticClass();
    virtual const classes::TClassInfo& ClassType() const { return StaticClass(); }
    bool InheritsFrom(const classes::TClassInfo& cls) const { return ClassType().InheritsFrom(cls); }

    // Toolbar frame, captions of items, glyphs and colours.
    // The toolbar's whole client rectangle, through the toolbar's own background routine.
    virtual void FillBarClientBackground(TCustomuxBarControl* barControl) const;
    // Called by a toolbar instead of its own frame drawing when DrawsBarFrameItself.
    virtual void DrawWholeBarFrame(TCustomuxBarControl* barControl, win::HDC dc) const;
    virtual void CalcFloatingCaptionRect(const win::RECT& windowRect, win::RECT& rect) const;
    virtual bool DrawsBarFrameItself() const { return false; }
    virtual bool AllowsLargeIcons() const { return true; }
    virtual void CalcCaptionRectBesideGlyph(const TuxBarItemControlDrawParams& drawParams, win::RECT& captionRect,
                                            const win::RECT& glyphRect, int& alignment) const;
    virtual void DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown,
                                bool pressed, bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind,
                                bool needBorder, win::HBRUSH brush, const win::RECT& rect) const;
    // A down item's check mark at a point; sizeFactor 1 or 2.
    virtual void DrawCheckMark(TuxBarItemControl* itemControl, win::HDC dc, int sizeFactor, int x, int y) const;
    virtual void DrawCenteredCheckMark(TuxBarItemControl* itemControl, win::HDC dc, bool down,
                                       ItemPaintKind paintKind, const win::RECT& rect) const;
    virtual void DrawArrowInRect(win::HDC dc, const win::RECT& rect, gui::TColor color, bool flat, bool highlighted,
                                 bool enabled, TuxBarArrowDirection direction) const;
    virtual void DrawArrowWithSize(win::HDC dc, const win::RECT& rect, gui::TColor color, bool flat, bool enabled,
                                   bool highlighted, int size, TuxBarArrowDirection direction) const;
    virtual void FrameHighlightRect(win::HDC dc, const win::RECT& rect) const;
    virtual gui::TColor ItemTextColorForState(TuxBarItemControl* itemControl, bool selected, bool flat) const;
    // textColor and shadowColor of a disabled caption; the shadow embosses the text when they differ.
    virtual void DisabledItemTextColors(TuxBarItemControl* itemControl, bool selected, gui::TColor& textColor,
                                        gui::TColor& shadowColor, bool flat) const;
    virtual gui::TColor EnabledItemTextColor(TuxBarItemControl* itemControl, bool selected, bool flat) const;
    virtual gui::TColor DropDownArrowColor(const TuxBarItemControlDrawParams& drawParams) const;
    virtual bool FadeDisabledGlyphs(TCustomuxBarControl* barControl) const;
    virtual bool IsStandardLike() const { return false; }
    virtual bool IgnoresNonRecentItemBrush() const { return false; }
    virtual bool HighlightsMenuBarItem(TuxBarItemControl* itemControl) const;
    // Whether the bar's drop-downs hang on their opener by themselves, so that a sub-item leaves its menu's
    // owner bounds alone; no look of this system does.
    virtual bool AttachesDropDownToOwner(TCustomuxBarControl*) const { return false; }
    virtual bool ArrowsUseCaptionColor() const { return false; }
    virtual void CalcHintPosition(win::POINT cursorPos, win::SIZE hintSize, win::POINT& pos) const;
    // A plain hint of the texts at the cursor: the base look has no screen tips, so it ignores the tip.
    virtual std::unique_ptr<TuxBarCustomHintViewInfo> CreateHintViewInfo(TuxBarManager* manager,
                                                                         const std::string& hintText,
                                                                         const std::string& shortCutText,
                                                                         TuxBarScreenTip* screenTip) const;
    virtual bool IsCompactBar(TCustomuxBarControl* barControl, const win::RECT& rect) const;
    virtual gui::TColor FloatingCaptionBackColor(TCustomuxBarControl* barControl, bool mainFormActive) const;
    virtual gui::TColor FloatingCaptionTextColor(TCustomuxBarControl* barControl) const;
    virtual gui::TColor MarkGlyphColor(TCustomuxBarControl* barControl, TuxBarElementState state) const;
    virtual void PaintSizeGrip(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                               const win::RECT& rect) const;
    virtual void DrawMarkDropArrow(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const;
    virtual void DrawMarkChevrons(TCustomuxBarControl* barControl, win::HDC dc, int x, int y) const;
    virtual void DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                    TuxBarElementState state) const;
    virtual void DrawMarkGlyphs(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const;
    virtual void AdjustFloatingCaptionText(TCustomuxBarControl* barControl, int& textLeft, win::RECT& textRect) const;
    virtual int MarkElementSysColor(TCustomuxBarControl* barControl) const;
    virtual void DrawButtonGlyphFrame(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                      int alignment, unsigned format) const;
    virtual void CaptionIndents(TuxBarMargins& indents) const;
    virtual void MeasureCaptionText(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const;
    virtual void AdjustCaptionLeft(const TuxBarItemControlDrawParams& drawParams, int& width) const;
    virtual int EllipsisDotsLift(int dotSize) const { return dotSize; }
    virtual void CalcCustomColorButtonRect(const TuxBarItemControlDrawParams& drawParams,
                                           const win::RECT& bounds, win::RECT& rect) const;
    virtual int CustomColorButtonExtent(ItemPaintKind paintKind, const win::RECT& rect) const;
    virtual void DrawEllipsisDot(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawEllipsisDots(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawComboArrow(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                gui::TColor color, int size) const;
    virtual void FillArrowShape(controls::TclCanvas* canvas, const win::RECT& rect, gui::TColor color) const;
    virtual void DrawScrollArrow(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                 TuxBarArrowDirection direction, gui::TColor color, const win::RECT& rect) const;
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
    virtual void DeflateByTextOffsets(TuxBarItemControl* control, win::RECT& rect) const;
    virtual void DrawSpinButtonArrow(const TuxBarItemControlDrawParams& drawParams, win::POINT point,
                                     TuxBarSpinButton button) const;
    virtual void DrawCenteredButtonCaption(win::HDC dc, const win::RECT& rect, bool opaque, std::string_view text,
                                           int pressedShift) const;
    // The virtual constructor: a new painter of this one's class. Only the skin painter keeps the skin
    // painter class.
    virtual std::unique_ptr<TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass skinPainterClass) const;

    // Part rectangles and text colours of item controls.
    virtual void CalcButtonDrawParts(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& bounds,
                                     TuxBarButtonParts& parts) const;
    // Edit-like items: parts[0] the text area inside the edit box, [1] the glyph area, [2] the caption,
    // [3] a combo's drop-down button; bounds is the edit box. Colour combos add [4], the custom-colour
    // button.
    virtual void CalcColorComboDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                         std::vector<win::RECT>& parts) const;
    virtual void CalcComboDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                    std::vector<win::RECT>& parts) const;
    virtual void CalcEditDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                   std::vector<win::RECT>& parts) const;
    // Spin edits: [3] the up and [4] the down button; bounds is the item rectangle.
    virtual void CalcSpinEditDrawParts(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                       std::vector<win::RECT>& parts) const;
    virtual void ItemTextColors(TuxBarItemControl* itemControl, bool enabled, gui::TColor& textColor,
                                gui::TColor& shadowColor, bool selected, bool flat) const;
    virtual void CalcBarNonClientBorders(TuxBar* bar, TuxBarDockingStyle dockingStyle, win::RECT& borders,
                                         bool withSizeGrip) const;
    virtual int BarControlExtraMetric() const { return 0; }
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
    virtual void PlaceAndDrawGlyph(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& rect) const;
    virtual void DrawGlyphWithFrame(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& glyphRect,
                                    const win::RECT& frameRect) const;
    // The glyph of an item control in its rectangle: its picture, else its check mark while down; a picture
    // not drawn transparent stands on the background brush.
    virtual void DrawItemControlGlyph(TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& glyphRect,
                                      const TuxBarItemGlyphState& state, win::HBRUSH background) const;
    virtual void DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawCaptionText(TuxBarItemControl* itemControl, win::HDC dc, std::string_view text,
                                 const win::RECT& rect, int alignment, bool enabled, bool selected, bool vertical,
                                 bool clip, bool flat, unsigned format) const;
    virtual void FrameLoweredButton(win::HDC dc, win::RECT& rect) const;
    virtual void DrawEditButtonFrame(TuxBarItemControl* itemControl, win::HDC dc, bool pressed, bool selected,
                                     bool enabled, const win::RECT& rect) const;
    virtual void EditTextOffsets(TuxBarMargins& offsets) const;
    virtual win::HBRUSH GlyphFrameBrush(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed) const;
    virtual int PressedGlyphShift(TuxBarItemControl* itemControl) const;
    virtual int DownGlyphShift(TuxBarItemControl* itemControl, bool pressed) const;
    virtual bool AllowsGlyphEffects() const { return false; }
    virtual bool DrawsFlat() const { return false; }
    virtual bool UsesFlatTextColors() const;
    virtual bool ItemDrawnSelectedByPainter(TuxBarItemControl* itemControl) const;
    virtual bool GlyphFrameNeeded(TuxBarItemControl* itemControl, bool selected, bool down, bool pressed,
                                  bool checkMarkOnly) const;
    virtual bool ShadowsHotGlyphs() const { return false; }
    virtual bool GlyphDrawnTransparent(TuxBarItemControl* itemControl) const;
    virtual bool HighlightsDownButtons() const { return true; }
    virtual int LoweredFrameWidth() const { return 0; }
    virtual int SubMenuItemExtraWidth(TuxBarItemControl* itemControl) const;

    // Toolbar geometry, brushes and backgrounds.
    virtual int GripIndent() const { return 0; }
    virtual int FloatingBorderWidth() const;
    virtual int FloatingBorderHeight() const;
    virtual int NoGripIndent() const { return 0; }
    virtual int GripAreaSize(TCustomuxBarControl* barControl) const;
    virtual int GripBarSize() const { return 3; }
    virtual int ArrowPartWidth(TuxBarManager* manager) const;
    virtual int LargeArrowPartWidth(TuxBarManager* manager) const;
    virtual int SubMenuSeparatorIndent() const { return 0; }
    virtual void FillDockBackground(TuxDockControl* dockControl, win::HDC dc, const win::RECT& rect,
                                    const win::RECT& originRect, const win::RECT& boundsRect, win::HBRUSH brush,
                                    gui::TColor color) const;
    virtual bool PaintsOwnBackground() const { return false; }
    virtual bool ReportsFlatItems() const { return false; }
    virtual bool BarUsesFlatButtonArrows(TCustomuxBarControl* barControl) const;
    virtual bool ControlUsesFlatButtonArrows(TCustomuxBarControl* barControl) const;
    virtual win::HBRUSH BarBrushFromManager(TuxBarManager* manager) const;
    virtual int DockRowSpacing() const { return 0; }
    virtual void FillDockedBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                         const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const;
    virtual void FillBarBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                   const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const;
    virtual void FillNonClientArea(TCustomuxBarControl* barControl, win::HDC dc) const;
    // The brushes of a style may be the manager's own (the flat and themed toolbar brushes).
    virtual win::HBRUSH DefaultBarBrush(TuxBarManager* manager) const;
    virtual win::HBRUSH BarControlBrush(TCustomuxBarControl* barControl) const;
    virtual win::HBRUSH DownButtonBrush(TuxBarManager* manager) const;
    virtual win::HBRUSH DownSelectedButtonBrush(TuxBarManager* manager) const;
    virtual win::HBRUSH SelectedButtonBrush(TuxBarManager* manager) const;
    // digitWidth: the width of "0".
    virtual int ComboButtonWidth(controls::TclCanvas* canvas, int digitWidth) const;
    virtual int CalcEditHeight(TCustomuxBarControl* barControl, int textHeight) const;
    virtual void EditVerticalTextOffsets(int& top, int& bottom) const;
    virtual void BarControlResized(TCustomuxBarControl* barControl) const;
    virtual bool HasHotCaptionButtons() const { return true; }
    virtual bool SupportsQuickCustomizing() const { return true; }
    virtual int SeparatorLineOffset() const;
    virtual int SeparatorSize() const { return 6; }
    virtual void DockedBarBorderWidths(TCustomuxBarControl* barControl, TuxBarMargins& widths) const;
    virtual int DockedBarBorderLine() const { return 1; }
    virtual void DockedBarBorderOffsets(TuxBar* bar, TuxBarDockingStyle dockingStyle, TuxBarMargins& offsets) const;
    virtual int FloatingCaptionAreaHeight() const;
    virtual void FillFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                     const win::RECT& rect) const;
    virtual int FloatingCaptionHeight() const;
    virtual bool FillsFloatingCaptionFirst() const { return false; }
    virtual void FloatingCaptionButtonSize(win::SIZE& size) const;
    virtual void FillBarControlBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                          const win::RECT& originRect, win::HBRUSH brush, gui::TColor color) const;
    virtual void DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, TuxBarSeparatorLine line,
                                  win::HBRUSH brush, const win::RECT& rect) const;
    virtual void DrawFloatingCaptionButtonBack(TCustomuxBarControl* barControl, win::HDC dc,
                                               TuxBarElementState state, const win::RECT& rect) const;
    virtual void DrawFloatingCloseButton(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                         TuxBarElementState state) const;
    virtual void DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const;
    virtual void DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const;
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
    virtual int FloatingExtraSideMargin() const { return 0; }
    virtual void CalcBarMarkRect(TCustomuxBarControl* barControl, win::RECT& rect) const;
    virtual void CalcMarkRectInClient(TCustomuxBarControl* barControl, win::RECT& rect) const;
    virtual void RepaintBarMark(TCustomuxBarControl* barControl) const;
    virtual int FloatingExtraTopMargin() const { return 0; }
    virtual int FloatingExtraBottomMargin() const { return 0; }
    virtual bool StandardFloatingHitTest() const { return false; }
    virtual bool FloatingFrameIs3D() const { return false; }
    virtual int MarkButtonSize(TCustomuxBarControl*) const { return 11; }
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
    virtual void DrawQuickCustCheck(TCustomuxBarControl* barControl, win::HDC dc, bool checked,
                                    const win::RECT& checkRect, const win::RECT& itemRect) const;
    virtual bool QuickPopupOpensRight() const { return false; }
    virtual int ItemGlyphAreaWidth(const TuxBarItemControlDrawParams& drawParams) const;
    virtual void ItemContentIndents(TuxBarMargins& indents) const;

    // Buttons, arrows and combos.
    virtual win::HBRUSH ButtonBackBrush(const TuxBarItemControlDrawParams& drawParams) const;
    virtual bool ButtonFrameNeeded(const TuxBarButtonLikeControlDrawParams& drawParams) const;
    virtual bool ButtonArrowHighlighted(const TuxBarButtonLikeControlDrawParams& drawParams) const;
    virtual bool ButtonArrowsFlat() const;
    virtual bool RepaintsAfterDropDown() const;
    virtual int ButtonVerticalPadding() const { return 6; }
    virtual int ButtonHorizontalPadding() const { return 7; }
    virtual int ButtonHeightFromContent(int height) const;
    virtual int ButtonWidthFromContent(int width) const;
    virtual void ButtonSizeFromContent(int width, int height, win::SIZE& size) const;
    virtual void SmallArrowSize(win::SIZE& size) const;
    virtual void AdjustHeightForStyle(int& height) const;
    virtual void AdjustWidthForStyle(int& width) const;
    virtual void OffsetPressedButtonContent(bool pressed, bool down, win::RECT& rect) const;
    virtual void OffsetPressedContent(bool pressed, win::RECT& rect) const;
    virtual void DrawButtonControl(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawLargeButtonGlyphFrame(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                           const win::RECT& glyphRect) const;
    virtual void DrawButtonDropArrow(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                     win::HBRUSH brush) const;
    virtual void DrawButtonArrowArea(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawSubItemArrow(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual gui::TColor ComboDropArrowColor(const TuxBarItemControlDrawParams& drawParams) const;
    virtual win::HBRUSH ComboButtonBrush(const TuxBarItemControlDrawParams& drawParams) const;
    virtual int ComboButtonGap() const { return 1; }
    virtual void ComboFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const;
    virtual void DrawComboButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    // The face of a combo's button; rect becomes where its arrow goes.
    virtual void DrawComboButtonFace(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect,
                                     win::HBRUSH brush) const;
    virtual int DropListFrameWidth() const { return 2; }
    virtual void DrawDropListFrame(win::HDC dc, gui::TColor color, const win::RECT& rect) const;

    // Sub-menus.
    virtual bool SubMenuHasGlyphBand() const { return false; }
    virtual bool ShiftsNonRecentItemsUp() const { return false; }
    virtual int SubMenuArrowMargin() const { return 2; }
    virtual int SubMenuArrowExtent(int textSize) const;
    virtual int SubMenuSeparatorHeight() const { return 10; }
    virtual int SubMenuFrameDepth() const;
    virtual int SubMenuBorderWidth() const { return 1; }
    virtual int SubMenuInnerIndent() const { return 1; }
    virtual void CalcSubMenuMarkSizes(controls::TclCanvas* canvas, int textSize, int& markSize, int& arrowWidth) const;
    virtual void SubMenuClientIndents(TuxBarSubMenuControl* subMenu, TuxBarMargins& indents) const;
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
    virtual bool SubMenuBrushOverride(TuxBarSubMenuControl* subMenu, win::HBRUSH& brush) const;
    virtual int SubMenuTextLineHeight(controls::TclCanvas* canvas) const;
    virtual win::HBRUSH SubMenuBackBrush() const;

    // Application menus and edit-like items.
    virtual void DrawAppMenuFrame(TuxBarSubMenuControl* menu, win::HDC dc, const win::RECT& rect) const;
    virtual void DrawAppMenuButton(TuxBarSubMenuControl* menu, win::HDC dc, const win::RECT& rect,
                                   TuxBarElementState state) const;
    virtual void FillAppMenuBackground(TuxBarSubMenuControl* menu, controls::TclCanvas* canvas, const win::RECT& rect,
                                       const win::RECT& excludedRect) const;
    virtual void AppMenuContentMargins(TuxBarMargins& margins) const;
    virtual void FillExtraPaneBackground(TuxBarExtraPaneControl* pane, controls::TclCanvas* canvas,
                                         const win::RECT& rect, win::HBRUSH brush, gui::TColor color) const;
    virtual void DrawExtraPaneSeparator(TuxBarExtraPaneControl* pane, controls::TclCanvas* canvas,
                                        TuxBarSeparatorLine line, win::HBRUSH brush, const win::RECT& rect) const;
    virtual void PaintEditItemText(TuxBarItemLink* itemLink, TuxBarEditControl* editControl,
                                   controls::TclCanvas* canvas, const win::RECT& rect) const;
    virtual void ApplyManagerLookAndFeel(TuxBarManager* manager, controls::TclLookAndFeel* lookAndFeel) const;
    virtual gui::TColor EnabledEditBackColor() const;
    virtual gui::TColor DisabledEditBackColor(TCustomuxBarControl* barControl) const;
    virtual gui::TColor EditBackColor(const TuxBarItemControlDrawParams& drawParams) const;
    virtual gui::TColor EnabledEditTextColor() const;
    virtual gui::TColor DisabledEditTextColor() const;
    virtual gui::TColor EditTextColor(TuxBarItemControl* editControl) const;
    virtual void GetEditColors(TuxBarItemControl* editControl, gui::TColor& textColor, gui::TColor& backColor) const;
    // An entry of a combo's list, or for index -1 the text being edited. Styles that follow the flat rule
    // draw the text 2 pixels lower when lowered is set.
    virtual void DrawComboItemText(TuxBarCustomCombo* combo, controls::TclCanvas* canvas, bool lowered,
                                   const win::RECT& rect, int index) const;
    virtual void DrawEditControl(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void EditFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const;
    virtual void DrawEditCaptionPart(const TuxBarItemControlDrawParams& drawParams) const;
    virtual void DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const;
    virtual void DrawEditCaptionText(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void FrameSelectedEdit(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual void DrawEditContent(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual bool EditCaptionSelected(const TuxBarItemControlDrawParams& drawParams) const;
    virtual bool EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const;
    virtual void DrawEditTextArea(TuxBarEditControl* editControl, controls::TclCanvas* canvas,
                                  const win::RECT& rect) const;
    virtual unsigned InPlaceEditStyle() const { return 132; }
    virtual int EditCaptionMode(const TuxBarItemControlDrawParams& drawParams) const;
    // The indents of an edit's glyph area (part rectangle 1) or caption (part rectangle 2) within it.
    virtual void CalcEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams, int part,
                                        TuxBarMargins& offsets) const;
    virtual int EditCaptionLeftIndent(const TuxBarItemControlDrawParams& drawParams) const;
    virtual int EditCaptionIndentInMenu(const TuxBarItemControlDrawParams&) const { return 2; }
    virtual int EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams&) const { return 2; }
    virtual int EditCaptionRightIndent() const { return 4; }
    virtual void MenuEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams, TuxBarMargins& offsets) const;
    virtual win::HBRUSH EditCaptionBrush(TuxBarItemControl* itemControl) const;
    virtual int EditContentExtraIndent(TuxBarItemControl* itemControl) const;
    virtual void SetInPlaceEditRect(TuxBarItemControl* control, win::HWND editWindow, const win::RECT& textRect) const;
    virtual void SelectInPlaceEditText(TuxBarItemControl* control, win::HWND editWindow, bool notify) const;
    virtual bool ColorComboOptionalFlag() const { return false; }
    virtual bool ColorBoxReplacesFrame() const { return false; }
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
    virtual int DropDownGripPanelHeight() const;
    virtual bool FlatDateNavigator() const { return false; }
    // A "Today" or "Clear" button of the date navigator of a combo item (null for a navigator of its own).
    virtual void DrawDateNavigatorButton(TuxBarItem* item, win::HDC dc, bool pressed, std::string_view text,
                                         const win::RECT& rect) const;
    virtual gui::TColor DateNavigatorTitleColor() const { return gui::clBtnFace; }
    virtual void SpinArrowPosition(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                   win::POINT& point, TuxBarSpinButton button) const;
    virtual void AdjustSpinEditTextRight(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const;
    virtual void SpinArrowSize(int height, int& width, int& arrowHeight) const;
    virtual void CalcSpinButtonRect(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds,
                                    win::RECT& rect, TuxBarSpinButton button) const;
    virtual void SpinButtonIndents(TuxBarMargins& indents) const;
    virtual int SpinButtonWidth(ItemPaintKind paintKind, const win::RECT& rect) const;
    virtual TuxBarSpinButtonState SpinButtonState(const TuxBarItemControlDrawParams& drawParams,
                                                  TuxBarSpinButton button) const;
    virtual void DrawSpinButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                TuxBarSpinButton button) const;
    virtual void FillSpinButtonsBack(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
    virtual gui::TColor ProgressFillColor() const;
    virtual int ProgressBarThickness() const { return 12; }
    virtual void DrawProgressBar(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                 gui::TColor color) const;
    // The progress item's background; rect becomes where its blocks go.
    virtual void FillProgressBackground(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const;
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
    // The indents along the bar take the bar's background, the border comes inside them and the control
    // draws its content inside the border.
    virtual void PaintStaticItem(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect, int startIndent,
                                 int endIndent, const std::function<void(const win::RECT&)>& drawContent) const;
    virtual bool StaticUsesStyleBrush(const TuxBarItemControlDrawParams& drawParams) const;
    virtual void StaticBorderWidths(TCustomuxBarControl* barControl, TuxBarStaticBorderStyle borderStyle,
                                    TuxBarMargins& widths) const;
    virtual void SeparatorItemIndents(TuxBarMargins& indents) const;
    virtual int SeparatorLineThickness() const { return 2; }
    virtual void DrawSeparatorCaption(const TuxBarItemControlDrawParams& drawParams,
                                      const win::RECT& rect) const;
    virtual void DrawSeparatorItem(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const;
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
    // The background under a bar separator: the bar control's own, or the brush without a bar control.
    void FillSeparatorBackground(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                 const win::RECT& rect) const;
    // Where a glyph of the item control goes in the rectangle; the control's view info keeps it as its image
    // bounds.
    win::RECT PlaceGlyph(TuxBarItemControl* itemControl, const win::RECT& rect) const;
    // A button caption in a menu, with its description lines and its shortcut.
    void DrawSubMenuCaption(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                            const win::RECT& itemRect) const;

    // Rules one style brought in that other styles keep, so every painter that follows them answers alike.
    // Menus of the flat look indent their begin-group lines and captions further than the base.
    static constexpr int FlatSubMenuSeparatorIndent = 8;
    int FlatSubMenuCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const;
    // A combo's entry: the rectangle filled with the canvas brush and the text 2 pixels in; lowered puts
    // it 2 pixels down, level with the text of the edit box.
    void DrawComboText(controls::TclCanvas* canvas, const win::RECT& rect, std::string_view text,
                       bool lowered) const;
    // A combo's drop-down button from its rectangle inside the frame: it keeps the bar's arrow width at its
    // right, and the text area ends a gap before it.
    void PlaceComboButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& bounds, win::RECT button,
                          std::vector<win::RECT>& parts) const;
    // The text of a combo's entry; for index -1 the text being edited, for an index past the list none.
    static std::string ComboEntryText(TuxBarCustomCombo* combo, int index);
    // The brush of an edit's caption in the looks that highlight it: the selection's while the edit is
    // selected on a menu, else the bar's.
    win::HBRUSH SelectedOnMenuCaptionBrush(TuxBarItemControl* itemControl) const;
    // Looks whose docked mark reaches into the toolbar's frame repaint the frame with the mark.
    void RepaintBarMarkAndFrame(TCustomuxBarControl* barControl) const;
};

// The caption glyph of an MDI child button (0 minimise, 1 restore, 2 close) for DrawFrameControl.
win::UINT uxBarMDIButtonGlyph(int button);

}  // namespace bars

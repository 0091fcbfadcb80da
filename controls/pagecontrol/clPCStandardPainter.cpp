/*
 * Sizes, lays out and paints the tabs, navigator buttons and page frame of a tab control, taking
 * its distances from one table indexed by style kind. CalculateTabsAreaBounds reserves room for
 * the buttons and stores their rectangles in navigatorLayout_, which hit testing, invalidation and
 * painting then read, so it has to run before them. Painting goes from front to back: finished
 * tabs and buttons are cut out of the clip region, and Paint fills the background last into what
 * remains. The free functions at the end convert colours, draw borders and build polygon regions.
 * The shared colours they return are set by InitializeStandardPainter.
 */
#include "controls/pagecontrol/clPCStandardPainter.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clParentPainting.h"
#include "controls/graphics/clRegion.h"
#include "controls/graphics/clScreenCanvas.h"
#include "controls/pagecontrol/clPCImageList.h"

#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/graphics/Colors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pagecontrol {

namespace {

// Metrics of the three standard kinds: tabs, buttons, flat buttons.
struct KindMetrics {
    // A lower limit for the tab height, applied in CalculateTabNormalHeight before the control's
    // own TabHeight is considered.
    int minTabHeight;
    int kindIndent;
    // The distances between neighbouring tabs and rows; CalculateTabsAreaBounds takes the dh part
    // as the row spacing.
    TclPCDistance spacing;
    // The RECT margins here hold four separate distances, not a rectangle. They can be negative,
    // as in the -1 at the bottom of the text margins for inactive tabs, so code using them must
    // not assume a minimum of zero.
    win::RECT imageMargins;
    win::RECT activeImageMargins;
    win::RECT textMargins;
    win::RECT activeTextMargins;
    TclPCDistance contentMargins;
    TclPCDistance activeContentMargins;
    // Used in place of contentMargins for a truncated tab. The active values differ from the
    // normal ones just for flat buttons, where dw is 3 instead of 4.
    TclPCDistance truncatedMargins;
    TclPCDistance activeTruncatedMargins;
};

// The values fill KindMetrics by position, so inserting or moving a field there means reordering
// these rows too. The row order is the style kind number that MetricsOf uses as an index.
constexpr std::array<KindMetrics, 3> kindMetrics = {{
    {18, 2, {0, 0}, {6, 1, 0, 0}, {8, 1, 0, 3}, {5, 1, 5, -1}, {5, 1, 5, 2}, {2, 2}, {4, 4}, {2, 2}, {4, 4}},
    {20, 4, {3, 3}, {6, -1, 0, 1}, {7, -1, 0, 1}, {6, 0, 4, 1}, {6, 0, 4, 1}, {3, 3}, {3, 3}, {3, 3}, {3, 3}},
    {20, 4, {10, 3}, {6, -1, 0, 1}, {7, -1, 0, 1}, {6, 0, 4, 1}, {6, 0, 4, 1}, {2, 2}, {4, 2}, {2, 2}, {3, 2}},
}};

// Out-of-range kinds fall to the nearest row instead of reading past the table: -1 gives tabs and
// 7 gives flat buttons.
const KindMetrics& MetricsOf(int kind) { return kindMetrics[std::size_t(std::clamp(kind, 0, 2))]; }

// Sizes of the triangles, counted from base to tip. The base is 2 * size - 1 pixels long, so 5
// gives a 9 pixel base and 4 gives one of 7. GetNavigatorButtonGlyphOffset and DrawGlyphShape
// share these values, which keeps the centring in step with the drawing.
constexpr int arrowGlyphSize = 5;
constexpr int goGlyphSize = 4;

// Holds the plain button face colour until ComputeLightBrushColor has run.
gui::TColor lightBrushColor = gui::clBtnFace;
std::array<gui::TColor, 6> oneNoteColors{};
controls::TclSystemPaletteChangedNotifier* paletteNotifier = nullptr;

// Copies the row for the current scheme into oneNoteColors. It runs at start-up and again from
// PaletteHandler when the system palette changes, so callers of clPCOneNoteColors should fetch the
// colour when they need it rather than keep it.
void ComputeOneNoteColors()
{
    // One row per scheme number, with six colours in the order of the indexes 1 to 6 that
    // clPCOneNoteColors accepts. Row 0 is mostly system colours, which makes it usable as the
    // fallback.
    static constexpr std::array<std::array<gui::TColor, 6>, 4> table = {{
        {gui::clBtnShadow, gui::clBtnShadow, gui::TColor(win::RGB(255, 255, 255)), gui::TColor(win::RGB(10, 36, 106)),
         gui::clBtnFace, gui::clBtnFace},
        {gui::TColor(win::RGB(59, 97, 156)), gui::TColor(win::RGB(0, 53, 154)), gui::TColor(win::RGB(255, 255, 255)),
         gui::TColor(win::RGB(0, 0, 128)), gui::TColor(win::RGB(255, 255, 255)), gui::TColor(win::RGB(117, 166, 241))},
        {gui::TColor(win::RGB(96, 128, 88)), gui::TColor(win::RGB(96, 119, 107)), gui::TColor(win::RGB(255, 255, 255)),
         gui::TColor(win::RGB(63, 93, 56)), gui::TColor(win::RGB(255, 255, 255)), gui::TColor(win::RGB(176, 194, 140))},
        {gui::TColor(win::RGB(124, 124, 148)), gui::TColor(win::RGB(118, 116, 146)),
         gui::TColor(win::RGB(255, 255, 255)), gui::TColor(win::RGB(75, 75, 111)), gui::TColor(win::RGB(255, 255, 255)),
         gui::TColor(win::RGB(186, 185, 206))},
    }};
    // A scheme number outside 0 to 3 selects row 0, so the table is not read beyond its end.
    const int scheme = controls::uxOffice11CurrentScheme();
    oneNoteColors = table[std::size_t(scheme >= 0 && scheme <= 3 ? scheme : 0)];
}

void ComputeLightBrushColor()
{
    // clBtnFace is a symbolic system colour, so it has to be resolved to real RGB before its
    // channels can be read.
    const win::COLORREF face = gui::ColorToRGB(gui::clBtnFace);
    // Adds 20 and stops at 255, since a larger sum would not fit in a channel byte: 212 becomes
    // 232, 235 becomes 255, and 236 or more also gives 255.
    auto lighter = [](int value) { return value >= 236 ? 255 : value + 20; };
    lightBrushColor = gui::TColor(win::RGB(lighter(win::GetRValue(face)), lighter(win::GetGValue(face)),
                                           lighter(win::GetBValue(face))));
}

// Exists because the notifier's event binds a method to an object. It carries no state of its own.
struct PaletteHandler {
    void Changed() { ComputeOneNoteColors(); }
};
// Has static storage, so the address bound in InitializeStandardPainter stays valid until
// FinalizeStandardPainter deletes the notifier.
PaletteHandler paletteHandler;

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// Class reference

int TclPCStandardPainterClassInfo::GetMinTabHeight() const { return MetricsOf(GetStandardStyleKind()).minTabHeight; }

int TclPCStandardPainterClassInfo::GetStyleKindIndent() const { return MetricsOf(GetStandardStyleKind()).kindIndent; }

std::unique_ptr<TclPCCustomPainter> TclPCStandardPainterClassInfo::Create(TclCustomTabControl* control) const
{
    return std::make_unique<TclPCStandardPainter>(control, this);
}

// ------------------------------------------------------------------------------------------------------------
// Tab sizes and margins

int TclPCStandardPainter::GetTabDecorationWidth(int visibleIndex)
{
    // An index of -1 asks for the width without a particular tab in mind and counts the image
    // whenever the control has images. A tab lacking its own image gives up that room unless the
    // control rotates. With a 16 pixel image and no image border the result is 16 + 0 + 18 = 34,
    // against 12 without an image.
    if (!HasImages() || (visibleIndex != -1 && !HasTabImage(visibleIndex) && !Control()->Rotate())) {
        return 12;
    }
    return GetTabImageSize().cx + 2 * Control()->ImageBorder() + 18;
}

int TclPCStandardPainter::GetTabMinWidth(int visibleIndex)
{
    return std::max(GetTabDecorationWidth(visibleIndex), GetDefaultMinTabWidth());
}

int TclPCStandardPainter::CalculateTabNormalWidth(TclTab* tab)
{
    // A positive TabWidth wins outright: neither the caption nor the minimum width is considered,
    // so the text may not fit.
    if (Control()->TabWidth() > 0) {
        return Control()->TabWidth();
    }
    const int visibleIndex = tab->VisibleIndex();
    // With a decoration width of 12 and a default minimum of 42, a 40 pixel caption gives 52,
    // while a 10 pixel caption gives 22 and is raised to 42.
    return std::max(GetTabDecorationWidth(visibleIndex) + clPCGetTabTextSize(tab).cx, GetTabMinWidth(visibleIndex));
}

int TclPCStandardPainter::CalculateTabContentHeight()
{
    // The taller of image and caption decides. A 16 pixel image without border needs 22, and a 13
    // pixel caption needs 21, so the content height is 22. Without images the caption alone
    // counts.
    int height = 0;
    if (HasImages()) {
        height = GetTabImageSize().cy + 2 * Control()->ImageBorder() + 6;
    }
    return std::max(height, TallestCaptionHeight() + 8);
}

// Measures every visible tab because PrepareTabCanvasFont is given the tab and can choose a font
// for it. Returns 0 when there is no screen canvas or no visible tab, which leaves
// CalculateTabContentHeight with just its padding or the image height.
int TclPCStandardPainter::TallestCaptionHeight()
{
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    int tallest = 0;
    TclVisibleTabList& visible = Control()->VisibleTabs();
    for (int i = 0; screen && i < visible.Count(); ++i) {
        // The screen canvas is shared, so the font chosen for one tab must be undone before the
        // next tab or another user of the canvas measures with it.
        screen->PushState();
        Control()->PrepareTabCanvasFont(visible.Tab(i), *screen);
        // The sample text has a capital and a descender, so the height depends on the font and not
        // on which letters a caption happens to contain.
        tallest = std::max(tallest, screen->MeasureTextHeight("Zg"));
        screen->PopState();
    }
    return tallest;
}

int TclPCStandardPainter::CalculateTabNormalHeight()
{
    int height = std::max(CalculateTabContentHeight(), StandardClass().GetMinTabHeight());
    // On a rotating control the space left over beside the image is made even, so that it splits
    // equally: a height of 21 with a 16 pixel image leaves 5, and the extra pixel makes that 3 on
    // either side.
    if (Control()->Rotate() && HasImages() && (height - GetTabImageSize().cy) % 2 != 0) {
        ++height;
    }
    // TabHeight can raise the height but not lower it, unlike TabWidth, which replaces the
    // computed width. It is applied after the parity step, so a larger TabHeight is taken exactly
    // as given.
    return std::max(height, Control()->TabHeight());
}

void TclPCStandardPainter::GetTabImageAreaMargins(int visibleIndex, win::RECT& margins)
{
    const KindMetrics& m = MetricsOf(StyleKind());
    margins = UseActiveTabMetrics(visibleIndex) ? m.activeImageMargins : m.imageMargins;
}

void TclPCStandardPainter::GetTabTextAreaMargins(int visibleIndex, win::RECT& margins)
{
    const KindMetrics& m = MetricsOf(StyleKind());
    margins = UseActiveTabMetrics(visibleIndex) ? m.activeTextMargins : m.textMargins;
}

void TclPCStandardPainter::GetTabContentMargins(int visibleIndex, TclPCDistance& margins)
{
    const KindMetrics& m = MetricsOf(StyleKind());
    margins = UseActiveTabMetrics(visibleIndex) ? m.activeContentMargins : m.contentMargins;
}

void TclPCStandardPainter::GetTruncatedTabContentMargins(int visibleIndex, TclPCDistance& margins)
{
    const KindMetrics& m = MetricsOf(StyleKind());
    margins = UseActiveTabMetrics(visibleIndex) ? m.activeTruncatedMargins : m.truncatedMargins;
}

void TclPCStandardPainter::GetTabsSpacing(TclPCDistance& spacing) { spacing = MetricsOf(StyleKind()).spacing; }

// Decides between the normal and the active column in the four margin getters above. The index
// must belong to a visible tab, as the tab is used without a check; the -1 that
// GetTabDecorationWidth accepts is not handled here.
bool TclPCStandardPainter::UseActiveTabMetrics(int visibleIndex)
{
    return ParentInfo().VisibleTab(visibleIndex)->IsCurrent();
}

// The index is dropped, so the stored rectangles belong to whichever tab was laid out last.
// PaintTab reads them back through LayoutImageRect and LayoutTextRect when it excludes the content
// of a transparent tab.
void TclPCStandardPainter::StoreTabImageAndTextRects(int, const win::RECT& imageRect, const win::RECT& textRect)
{
    SetLayoutRects(imageRect, textRect);
}

// ------------------------------------------------------------------------------------------------------------
// Tabs area and navigator buttons

namespace {

// The start of a row is its top when tabs are at the left or right, and its left end otherwise.
// That is why npRightTop counts as the start for vertical rows but as the end for horizontal ones.
bool ButtonsAtRowStart(TclTabPosition tabPosition, TclPCNavigatorPosition position)
{
    if (tabPosition == tpLeft || tabPosition == tpRight) {
        return position == npLeftTop || position == npRightTop;
    }
    return position == npLeftTop || position == npLeftBottom;
}

}  // namespace

std::vector<TclPCNavigatorButton> TclPCStandardPainter::GetNavigatorButtonsOrder(TclPCNavigatorButtons buttons)
{
    // The two orders keep the close button at the outer end and the go-dialog button next to the
    // tabs. The arrows are not mirrored, so nbTopLeft comes before nbBottomRight in both.
    static constexpr std::array<TclPCNavigatorButton, 4> atStart{nbClose, nbTopLeft, nbBottomRight, nbGoDialog};
    static constexpr std::array<TclPCNavigatorButton, 4> atEnd{nbGoDialog, nbTopLeft, nbBottomRight, nbClose};
    const auto& order = ButtonsAtRowStart(Control()->TabPosition(), Control()->NavigatorPosition()) ? atStart : atEnd;
    std::vector<TclPCNavigatorButton> result;
    for (TclPCNavigatorButton button : order) {
        // Buttons missing from the mask are skipped without leaving a gap, and an empty mask gives
        // an empty list.
        if (buttons & clPCButtonBit(button)) {
            result.push_back(button);
        }
    }
    return result;
}

// The width is measured along the row, so on vertical rows it becomes the button's height on
// screen. CalculateNavigatorButtonsBounds does that exchange.
int TclPCStandardPainter::GetNavigatorButtonWidth(TclPCNavigatorButton button)
{
    if (button == nbGoDialog) {
        return Control()->IsRowVertical() ? 13 : 12;
    }
    return 20;
}

namespace {

// The buttons' total extent along the row: their widths and the distances between neighbours.
int ButtonsExtent(TclPCStandardPainter& painter, const std::vector<TclPCNavigatorButton>& order)
{
    int extent = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        extent += painter.GetNavigatorButtonWidth(order[i]);
        // Distances lie between neighbours, so there is none after the last button, and each one
        // may depend on the pair it separates.
        if (i + 1 < order.size()) {
            extent += painter.GetNavigatorButtonsDistance(order[i], order[i + 1]);
        }
    }
    return extent;
}

}  // namespace

int TclPCStandardPainter::GetNavigatorButtonsRegionWidth(TclPCNavigatorButtons buttons)
{
    // Without buttons the end indent and the gap to the tabs must vanish too, or the tabs would
    // lose room for nothing.
    if (!buttons) {
        return 0;
    }
    return ButtonsExtent(*this, GetNavigatorButtonsOrder(buttons)) + GetNavigatorButtonsEndIndent()
           + GetNavigatorButtonsTabsGap();
}

// Returns the rectangle of the buttons alone, without the end indent and tabs gap that
// GetNavigatorButtonsRegionWidth adds. Here h is the thickness across the row and e the extent
// along it. In a control 300 wide, with an extent of 60 and an end indent of 2, buttons at the
// row's end span 238 to 298.
win::RECT TclPCStandardPainter::CalculateNavigatorButtonsRegion(TclPCNavigatorButtons buttons)
{
    TclCustomTabControl* control = Control();
    const int h = GetNavigatorButtonHeight();
    const int e = ButtonsExtent(*this, GetNavigatorButtonsOrder(buttons));
    const bool atStart = ButtonsAtRowStart(control->TabPosition(), control->NavigatorPosition());
    const int endIndent = GetNavigatorButtonsEndIndent();
    const int sideIndent = GetNavigatorButtonsSideIndent();
    if (control->IsRowVertical()) {
        const int left = control->TabPosition() == tpLeft ? sideIndent : control->Width() - h - sideIndent;
        const int top = atStart ? endIndent : control->Height() - e - endIndent;
        return {left, top, left + h, top + e};
    }
    const int left = atStart ? endIndent : control->Width() - e - endIndent;
    const int top = control->TabPosition() == tpTop ? sideIndent : control->Height() - h - sideIndent;
    return {left, top, left + e, top + h};
}

void TclPCStandardPainter::CalculateNavigatorButtonsBounds(TclPCNavigatorButtons buttons)
{
    // The old layout is dropped before the early return, so once the buttons are gone, hit tests
    // find none and PaintNavigatorButtons paints none.
    navigatorLayout_.clear();
    navigatorRegion_ = {};
    if (!buttons) {
        return;
    }
    navigatorRegion_ = CalculateNavigatorButtonsRegion(buttons);
    const bool vertical = Control()->IsRowVertical();
    const int h = GetNavigatorButtonHeight();
    const std::vector<TclPCNavigatorButton> order = GetNavigatorButtonsOrder(buttons);
    // Runs along the row from the region's start, adding widths and distances as ButtonsExtent
    // does. The two must agree, or the last button would end outside the region or short of its
    // edge.
    int position = vertical ? navigatorRegion_.top : navigatorRegion_.left;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int width = GetNavigatorButtonWidth(order[i]);
        const win::RECT& region = navigatorRegion_;
        const win::RECT bounds = vertical ? win::RECT{region.left, position, region.left + h, position + width}
                                          : win::RECT{position, region.top, position + width, region.top + h};
        navigatorLayout_.push_back({order[i], bounds});
        position += width;
        if (i + 1 < order.size()) {
            position += GetNavigatorButtonsDistance(order[i], order[i + 1]);
        }
    }
}

void TclPCStandardPainter::CalculateTabsAreaBounds(TclPCNavigatorButtons buttons, TclPCTabsArea& area)
{
    TclCustomTabControl* control = Control();
    const int width = GetNavigatorButtonsRegionWidth(buttons);
    win::RECT extension{};
    GetTabsRegionExtension(extension);
    win::RECT bounds = controls::clRectInnerArea(clPCControlBounds(control), extension);
    const bool vertical = control->IsRowVertical();
    const TclPCNavigatorPosition position = control->NavigatorPosition();
    // The strip is taken from the end where the buttons sit. These tests have to match
    // ButtonsAtRowStart, which places the buttons; otherwise tabs and buttons would overlap at one
    // end and leave a hole at the other. With bounds from 0 to 300 and a strip of 70 at the right,
    // tabs get 0 to 230.
    if (buttons) {
        if (!vertical) {
            if (position == npRightTop || position == npRightBottom) {
                bounds.right -= width;
            } else {
                bounds.left += width;
            }
        } else if (position == npLeftBottom || position == npRightBottom) {
            bounds.bottom -= width;
        } else {
            bounds.top += width;
        }
    }
    TclPCDistance spacing;
    GetTabsSpacing(spacing);
    area.Bounds = bounds;
    area.RowLength = vertical ? bounds.bottom - bounds.top : bounds.right - bounds.left;
    area.RowBounds = bounds;
    area.StartRowsEdgeAdjustment = 0;
    area.EndRowsEdgeAdjustment = 0;
    area.RowSpacing = spacing.dh;
    // Lays out the same set of buttons the tabs just made room for, so the stored rectangles and
    // the tab area stay consistent.
    CalculateNavigatorButtonsBounds(buttons);
}

// A button that is not laid out gives an empty rectangle, which InvalidateNavigatorButton relies
// on to skip it.
win::RECT TclPCStandardPainter::NavigatorButtonBounds(TclPCNavigatorButton button) const
{
    for (const TclPCNavigatorButtonPosition& entry : navigatorLayout_) {
        if (entry.Button == button) {
            return entry.Bounds;
        }
    }
    return {};
}

// Points in the distance between two buttons hit nothing. On false, the output argument keeps its
// earlier value, so callers must test the result first.
bool TclPCStandardPainter::GetNavigatorButtonAt(int x, int y, TclPCNavigatorButton& button)
{
    for (const TclPCNavigatorButtonPosition& entry : navigatorLayout_) {
        if (controls::clRectContainsXY(entry.Bounds, x, y)) {
            button = entry.Button;
            return true;
        }
    }
    return false;
}

win::RECT TclPCStandardPainter::GetGoDialogButtonBounds() { return NavigatorButtonBounds(nbGoDialog); }

void TclPCStandardPainter::InvalidateNavigatorButton(TclPCNavigatorButton button, TclPCNavigatorButtonState)
{
    const win::RECT bounds = NavigatorButtonBounds(button);
    if (!controls::clRectHasNoArea(bounds)) {
        Control()->InvalidateArea(bounds);
    }
}

void TclPCStandardPainter::InvalidateNavigatorButtonsRegion()
{
    // An empty layout means there is no region to redraw, since navigatorRegion_ was reset along
    // with it.
    if (!navigatorLayout_.empty()) {
        Control()->InvalidateArea(navigatorRegion_);
    }
}

// ------------------------------------------------------------------------------------------------------------
// Navigator button painting

gui::TColor TclPCStandardPainter::GetNavigatorButtonGlyphColor(TclPCNavigatorButtonState state)
{
    return state == nbsHotTrack ? clPCHotTrackColor() : gui::clBtnText;
}

void TclPCStandardPainter::GetNavigatorButtonGlyphInfo(TclPCNavigatorButton button, TclPCNavigatorButtonGlyphInfo& info)
{
    const TclPCNavigatorButtonState state = ParentInfo().NavigatorButtonState(button);
    const gui::TColor color = GetNavigatorButtonGlyphColor(state);
    info.BrushColor = color;
    info.PenColor = color;
    // When false, DrawNavigatorButtonGlyph ignores the colours above and draws the embossed
    // disabled look. Disabling the whole control has this effect even on a button whose own state
    // is not disabled.
    info.DrawInColors = Control()->Enabled() && state != nbsDisabled;
    info.SmallCloseGlyph = false;
}

// Returns the glyph's top left corner relative to the full button rectangle, border included, so
// it must be added to the outer rectangle and not to the face inside the border.
win::POINT TclPCStandardPainter::GetNavigatorButtonGlyphOffset(TclPCNavigatorButton button,
                                                                TclPCNavigatorButtonState state)
{
    const bool vertical = Control()->IsRowVertical();
    int glyphWidth = 8;
    int glyphHeight = 7;
    if (button != nbClose) {
        const int s = button == nbGoDialog ? goGlyphSize : arrowGlyphSize;
        glyphWidth = s;
        glyphHeight = 2 * s - 1;
        // Exchanges the sides according to where the glyph points. An arrow is 5 wide and 9 high
        // on a horizontal row and 9 wide and 5 high on a vertical one.
        if (vertical != (button == nbGoDialog)) {
            std::swap(glyphWidth, glyphHeight);
        }
    }
    int buttonWidth = GetNavigatorButtonWidth(button);
    int buttonHeight = GetNavigatorButtonHeight();
    // The button width runs along the row, so for vertical rows it has to be turned into screen
    // terms before centring.
    if (vertical) {
        std::swap(buttonWidth, buttonHeight);
    }
    // Integer division leaves an odd spare pixel on the far side: a 5 pixel arrow in a 20 pixel
    // button starts at 7 and has 8 pixels after it.
    win::POINT offset{(buttonWidth - glyphWidth) / 2, (buttonHeight - glyphHeight) / 2};
    if (button == nbGoDialog) {
        ++offset.y;
    }
    // A pressed button's glyph moves down one pixel and, except for the go-dialog button, right
    // one pixel, following the sunken border.
    if (state == nbsPressed) {
        if (button != nbGoDialog) {
            ++offset.x;
        }
        ++offset.y;
    }
    return offset;
}

namespace {

// A triangle of size s (from base to tip) pointing up, down, left or right, drawn a line of pixels at
// a time from the base: line k is 2 (s - k) - 1 pixels long. The outline (the base and the ends of
// every line) takes the pen colour, the inside the brush colour.
void FillTriangle(controls::TclCanvas& canvas, int direction, int s, win::POINT o, gui::TColor brushColor,
                  gui::TColor penColor)
{
    // With s = 5 the lines are 9, 7, 5, 3 and 1 pixels long. They shrink by a pixel at both ends
    // per step, while the direction decides which way the steps go.
    for (int k = 0; k < s; ++k) {
        win::RECT line{};
        switch (direction) {
        case 0:  // up: the base is the bottom row
            line = {o.x + k, o.y + s - 1 - k, o.x + 2 * s - 1 - k, o.y + s - k};
            break;
        case 1:  // down
            line = {o.x + k, o.y + k, o.x + 2 * s - 1 - k, o.y + k + 1};
            break;
        case 2:  // left: the base is the right column
            line = {o.x + s - 1 - k, o.y + k, o.x + s - k, o.y + 2 * s - 1 - k};
            break;
        default:  // right
            line = {o.x + k, o.y + k, o.x + k + 1, o.y + 2 * s - 1 - k};
            break;
        }
        if (k == 0) {
            canvas.FillRectColor(line, penColor);
            continue;
        }
        canvas.FillRectColor(line, brushColor);
        // The one pixel tip counts as across in every direction. That does no harm, because both
        // pen pixels then land on the same spot.
        const bool across = line.bottom - line.top == 1;
        canvas.SetPixelColor(line.left, line.top, penColor);
        canvas.SetPixelColor(across ? line.right - 1 : line.left, across ? line.top : line.bottom - 1, penColor);
    }
}

void DrawGlyphShape(controls::TclCanvas& canvas, TclPCNavigatorButton button, bool vertical, bool smallClose,
                    win::POINT o, gui::TColor brushColor, gui::TColor penColor)
{
    if (button == nbClose && smallClose) {
        canvas.GetCanvasPen()->SetColor(penColor);
        // Two adjacent diagonals each way within 8 x 7 pixels (7 x 8 on vertical rows), ends included.
        static constexpr int across[4][4] = {{1, 0, 7, 6}, {0, 0, 6, 6}, {0, 6, 6, 0}, {1, 6, 7, 0}};
        static constexpr int along[4][4] = {{0, 0, 6, 6}, {0, 1, 6, 7}, {0, 6, 6, 0}, {0, 7, 6, 1}};
        for (const auto& line : vertical ? along : across) {
            canvas.MovePenTo(o.x + line[0], o.y + line[1]);
            // The line stops before its end point, so the target lies one step further along the
            // diagonal: the entry 0, 6, 6, 0 is drawn towards (7, -1) and its last pixel is (6,
            // 0).
            canvas.DrawLineTo(o.x + line[2] + 1, o.y + line[3] + (line[3] > line[1] ? 1 : -1));
        }
        return;
    }
    if (button == nbClose) {
        canvas.GetCanvasPen()->SetColor(penColor);
        // Diagonals each way within 9 x 9 pixels: the middle one and its neighbours.
        static constexpr int shifts[3][2] = {{0, 0}, {1, 0}, {0, 1}};
        // The shifts start one neighbour a pixel to the right and the other a pixel lower, and
        // shorten the far end to match, so the strokes stay inside the square. The second pair of
        // calls mirrors this: for the shift 1, 0 it runs from (7, 0) to its last pixel (0, 7).
        for (int k = 0; k < 3; ++k) {
            const int sx = shifts[k][0];
            const int sy = shifts[k][1];
            canvas.MovePenTo(o.x + sx, o.y + sy);
            canvas.DrawLineTo(o.x + 9 - sy, o.y + 9 - sx);
            canvas.MovePenTo(o.x + 8 - sx, o.y + sy);
            canvas.DrawLineTo(o.x - 1 + sy, o.y + 9 - sx);
        }
        return;
    }
    // The go-dialog triangle points down whatever the row direction. The arrows follow the row: up
    // and down on vertical rows, left and right on horizontal ones.
    int direction = 1;
    int size = goGlyphSize;
    if (button != nbGoDialog) {
        size = arrowGlyphSize;
        direction = vertical ? (button == nbTopLeft ? 0 : 1) : (button == nbTopLeft ? 2 : 3);
    }
    FillTriangle(canvas, direction, size, o, brushColor, penColor);
}

}  // namespace

void TclPCStandardPainter::DrawNavigatorButtonGlyph(TclPCNavigatorButton button, TclPCNavigatorButtonState state,
                                                    const win::RECT& rect)
{
    TclPCNavigatorButtonGlyphInfo info;
    GetNavigatorButtonGlyphInfo(button, info);
    const win::POINT offset = GetNavigatorButtonGlyphOffset(button, state);
    const win::POINT origin{rect.left + offset.x, rect.top + offset.y};
    const bool vertical = Control()->IsRowVertical();
    controls::TclCanvas& canvas = Canvas();
    if (info.DrawInColors) {
        DrawGlyphShape(canvas, button, vertical, info.SmallCloseGlyph, origin, info.BrushColor, info.PenColor);
        return;
    }
    // The highlight copy goes one pixel down and right and must come first, so that the shadow
    // copy covers the overlap and just a light edge shows, giving the etched look.
    DrawGlyphShape(canvas, button, vertical, info.SmallCloseGlyph, {origin.x + 1, origin.y + 1}, gui::clBtnHighlight,
                   gui::clBtnHighlight);
    DrawGlyphShape(canvas, button, vertical, info.SmallCloseGlyph, origin, gui::clBtnShadow, gui::clBtnShadow);
}

// Draws two nested one pixel rings and shrinks r by 2 on each side, leaving the caller the face to
// fill. Pressing exchanges the light and dark sides, which makes the button look sunken.
void TclPCStandardPainter::DrawNavigatorButtonBorder(win::RECT& r, TclPCNavigatorButtonState state)
{
    const bool pressed = state == nbsPressed;
    const gui::TColor outerTopLeft = pressed ? gui::clBtnShadow : gui::cl3DLight;
    const gui::TColor innerTopLeft = pressed ? gui::cl3DDkShadow : gui::clBtnHighlight;
    const gui::TColor outerBottomRight = pressed ? gui::clBtnHighlight : gui::cl3DDkShadow;
    const gui::TColor innerBottomRight = pressed ? gui::cl3DLight : gui::clBtnShadow;
    // The top left lines stop a pixel short at the bottom left and top right corners. Those corner
    // pixels belong to the bottom right lines below.
    DrawPolyline({{r.left, r.bottom - 2}, {r.left, r.top}, {r.right - 2, r.top}}, outerTopLeft);
    DrawPolyline({{r.left + 1, r.bottom - 3}, {r.left + 1, r.top + 1}, {r.right - 3, r.top + 1}}, innerTopLeft);
    DrawPolyline({{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top}}, outerBottomRight);
    DrawPolyline({{r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top + 1}}, innerBottomRight);
    r = controls::clRectExpand(r, -2, -2);
}

void TclPCStandardPainter::FillNavigatorButtonFace(TclPCNavigatorButtonState state, const win::RECT& rect)
{
    Canvas().FillRectColor(rect, GetNavigatorButtonFaceColor(state));
}

void TclPCStandardPainter::PaintNavigatorButton(TclPCNavigatorButton button, win::RECT rect)
{
    const TclPCNavigatorButtonState state = ParentInfo().NavigatorButtonState(button);
    // Kept because DrawNavigatorButtonBorder shrinks rect, while the glyph offset is computed for
    // the full button. Passing the shrunken rectangle would shift the glyph by 2 pixels each way.
    const win::RECT outer = rect;
    DrawNavigatorButtonBorder(rect, state);
    FillNavigatorButtonFace(state, rect);
    DrawNavigatorButtonGlyph(button, state, outer);
}

void TclPCStandardPainter::PaintNavigatorButtons()
{
    for (const TclPCNavigatorButtonPosition& entry : navigatorLayout_) {
        if (ClipToRect(entry.Bounds)) {
            PaintNavigatorButton(entry.Button, entry.Bounds);
            // The clip region must be restored before the button is excluded; in the opposite
            // order the restore would undo the exclusion and the background fill would cover the
            // button.
            RestoreClipRegion();
            Canvas().ExcludeFromClip(entry.Bounds);
        }
    }
}

// ------------------------------------------------------------------------------------------------------------
// Tabs, frame, whole control

void TclPCStandardPainter::PaintTabs()
{
    int first = 0;
    int last = 0;
    clPCGetVisibleTabRange(Control(), first, last);
    // A negative first index is raised to 0, and a last index below the start paints nothing. Tabs
    // inside the range that are not displayed are skipped.
    for (int i = std::max(first, 0); i <= last; ++i) {
        if (ParentInfo().VisibleTab(i)->IsDisplayed()) {
            PaintTab(i);
        }
    }
}

// Paints one tab inside its own clip region, then removes what it covered from the clip region so
// that later painting leaves it alone. What is removed depends on whether the tab is opaque.
void TclPCStandardPainter::PaintTab(int visibleIndex)
{
    controls::TclCanvas& canvas = Canvas();
    std::unique_ptr<controls::TclRegion> region = GetTabClipRegion(visibleIndex);
    SaveClipRegion();
    canvas.ApplyClipRegion(*region, GetTabClipRegionOperation(visibleIndex));
    // DoDrawTab is asked only when owner drawing is on. A true result replaces the native
    // background, the content and the shape; false falls through to the standard painting.
    const bool ownerDrawn = IsOwnerDrawing() && DoDrawTab(visibleIndex);
    if (!ownerDrawn) {
        if (IsNativePainting()) {
            PaintNativeTab(visibleIndex);
        }
        PaintTabImageAndText(visibleIndex);
        PaintTabShape(visibleIndex);
    }
    RestoreClipRegion();
    // An opaque or owner drawn tab gives up its whole region. This follows RestoreClipRegion,
    // which would otherwise bring the region back.
    if (ownerDrawn || !IsTabBackgroundTransparent(visibleIndex)) {
        AfterPaintTab(visibleIndex);
        canvas.ApplyClipRegion(*region, controls::roSubtract);
        return;
    }
    // A transparent tab protects just its image and text, so the background can still fill the
    // space around them. The parts are cut to the visible rectangle, since excluding a clipped-off
    // piece would leave an unpainted hole outside the tab.
    const win::RECT visible = ParentInfo().VisibleTab(visibleIndex)->VisibleRect();
    for (const win::RECT& rect : {LayoutImageRect(), LayoutTextRect()}) {
        win::RECT part{};
        if (win::IntersectRect(&part, &rect, &visible)) {
            canvas.ExcludeFromClip(part);
        }
    }
}

void TclPCStandardPainter::DrawTabFocusRect(int visibleIndex, const win::RECT& rect)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    // A focus rectangle needs a selectable current tab and a focused control. DrawFocusRect
    // inverts pixels, so drawing it twice at the same place would erase it.
    if (!tab->IsSelectable() || !tab->IsCurrent() || !Control()->Focused()) {
        return;
    }
    if (ClipToRect(tab->VisibleRect(), false)) {
        const win::RECT inner = controls::clRectExpand(rect, -1, -1);
        win::DrawFocusRect(Canvas().GetDCHandle(), &inner);
        RestoreClipRegion();
    }
}

void TclPCStandardPainter::PaintFrameBorder()
{
    win::RECT rect = GetPageFrameRect();
    const int minimum = GetMinFrameSize();
    // Keeps the frame from collapsing or turning inside out when the control is too small: a right
    // edge at or left of the left edge moves to left + minimum.
    rect.right = std::max(rect.right, rect.left + minimum);
    rect.bottom = std::max(rect.bottom, rect.top + minimum);
    DrawFrameBorder(rect);
}

void TclPCStandardPainter::DrawFrameBorder(const win::RECT& rect)
{
    controls::TclCanvas& canvas = Canvas();
    canvas.DrawTwoToneFrame(rect, gui::clBtnHighlight, gui::cl3DDkShadow);
    canvas.DrawTwoToneFrame(controls::clRectExpand(rect, -1, -1), gui::cl3DLight, gui::clBtnShadow);
}

void TclPCStandardPainter::Paint()
{
    // The elements come first and the background last. This works because they leave the clip
    // region as they are painted, as PaintTab and PaintNavigatorButtons show; an element that
    // stays in the clip region would be painted over.
    PaintElements();
    const win::RECT bounds = clPCControlBounds(Control());
    if (IsNativePainting() && Control()->ParentBackground()) {
        controls::clPaintParentBackground(Control(), Canvas(), bounds);
    } else {
        Canvas().FillRectColor(bounds, GetBackgroundColor());
    }
}

void TclPCStandardPainter::RepaintTab(int visibleIndex, TclPCTabRepaintReason)
{
    RepaintTabArea(visibleIndex, false);
}

// ------------------------------------------------------------------------------------------------------------
// Colour routines

void clPCColorToHSB(gui::TColor color, double& hue, double& saturation, double& brightness)
{
    // Gives hue from 0 up to 360, and saturation and brightness from 0 to 100. For RGB 200, 100,
    // 50 the highest channel is 200 and the lowest 50, so brightness is about 78.4, saturation 100
    // - 25 = 75 and hue 50 * 60 / 150 = 20.
    const win::COLORREF rgb = gui::ColorToRGB(color);
    const double r = win::GetRValue(rgb);
    const double g = win::GetGValue(rgb);
    const double b = win::GetBValue(rgb);
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    brightness = high * 100 / 255;
    saturation = high == 0 ? 0 : 100 - low * 100 / high;
    // Greys, black included, have no hue. Leaving here also avoids dividing by high - low, which
    // is zero for them.
    if (saturation == 0) {
        hue = 0;
        return;
    }
    if (high == r) {
        hue = (g - b) * 60 / (high - low);
    } else if (high == g) {
        hue = (b - r) * 60 / (high - low) + 120;
    } else {
        hue = (r - g) * 60 / (high - low) + 240;
    }
    // Arises when red is highest and blue exceeds green: RGB 200, 50, 100 gives -20, which becomes
    // 340.
    if (hue < 0) {
        hue += 360;
    }
}

gui::TColor clPCHSBToColor(double hue, double saturation, double brightness)
{
    if (brightness == 0) {
        return gui::clBlack;
    }
    const double high = brightness * 255 / 100;
    const double low = high * (100 - saturation) / 100;
    const double d = high - low;
    double r = 0;
    double g = 0;
    double b = 0;
    if (hue <= 60) {
        r = high, g = low + d * hue / 60, b = low;
    } else if (hue <= 120) {
        r = low + d * (120 - hue) / 60, g = high, b = low;
    } else if (hue <= 180) {
        r = low, g = high, b = low + d * (hue - 120) / 60;
    } else if (hue <= 240) {
        // Tested ahead of the last branch so that the final else is left with hues from 240 to
        // 300.
        r = low, g = low + d * (240 - hue) / 60, b = high;
    } else if (hue > 300) {
        r = high, g = low, b = low + d * (360 - hue) / 60;
    } else {
        r = low + d * (hue - 240) / 60, g = low, b = high;
    }
    // Fractions are cut off, not rounded, so a colour converted there and back can come out one
    // level darker in a channel. The clamp keeps the values within a byte.
    auto channel = [](double value) { return std::clamp(int(std::trunc(value)), 0, 255); };
    return gui::TColor(win::RGB(channel(r), channel(g), channel(b)));
}

gui::TColor clPCBrightenColor(gui::TColor color, int percent)
{
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
    clPCColorToHSB(color, hue, saturation, brightness);
    // The percentage is relative to the present brightness: 50 raised by 20 percent is 60, while
    // 90 would be 108 and stops at 100. A negative percentage darkens. Hue and saturation are
    // kept, so a fully bright colour does not become paler.
    brightness = std::min(brightness * (percent + 100) / 100, 100.0);
    return clPCHSBToColor(hue, saturation, brightness);
}

gui::TColor clPCLightBrushColor() { return lightBrushColor; }

// The index counts from 1. Values outside 1 to 6 give the first or last colour.
gui::TColor clPCOneNoteColors(int index) { return oneNoteColors[std::size_t(std::clamp(index, 1, 6) - 1)]; }

// ------------------------------------------------------------------------------------------------------------
// Shape routines

void clPCDrawBorder(controls::TclCanvas& canvas, win::RECT& rect, const std::vector<TclPCBorderEntry>& entries,
                    bool exclude)
{
    // Entries are applied in order, and each takes one pixel off rect, so a corner belongs to the
    // side listed first. In a 10 by 10 rectangle at the origin, left then top draws column 0 in
    // full and then the top row from x = 1. On return rect is the space inside the border.
    for (const TclPCBorderEntry& entry : entries) {
        // Taken before rect shrinks, so that narrowing one edge yields exactly the pixels of the
        // line just drawn.
        win::RECT band = rect;
        canvas.GetCanvasPen()->SetColor(entry.Color);
        switch (entry.Side) {
        case bsLeft:
            canvas.MovePenTo(rect.left, rect.top);
            canvas.DrawLineTo(rect.left, rect.bottom);
            band.right = rect.left + 1;
            ++rect.left;
            break;
        case bsTop:
            canvas.MovePenTo(rect.left, rect.top);
            canvas.DrawLineTo(rect.right, rect.top);
            band.bottom = rect.top + 1;
            ++rect.top;
            break;
        case bsRight:
            canvas.MovePenTo(rect.right - 1, rect.top);
            canvas.DrawLineTo(rect.right - 1, rect.bottom);
            band.left = rect.right - 1;
            --rect.right;
            break;
        case bsBottom:
            canvas.MovePenTo(rect.left, rect.bottom - 1);
            canvas.DrawLineTo(rect.right, rect.bottom - 1);
            band.top = rect.bottom - 1;
            --rect.bottom;
            break;
        }
        // Protects the drawn line from whatever is painted afterwards. Without exclude, the caller
        // must not paint over the border.
        if (exclude) {
            canvas.ExcludeFromClip(band);
        }
    }
}

namespace {

// How far each kind of segment moves so that the polygon region takes its pixels (outer) or leaves
// them out (inner). Regions sample pixel centres, a centre on a left edge belonging to the region and
// one on a right edge not; the moves follow from that for straight and diagonal segments.
win::POINT FigureShift(TLinePosition position, bool inner)
{
    switch (position) {
    case lpL:
    case lpLB:
        return inner ? win::POINT{1, 0} : win::POINT{0, 0};
    case lpLT:
        return inner ? win::POINT{2, 0} : win::POINT{1, 0};
    case lpT:
        return inner ? win::POINT{0, 1} : win::POINT{0, 0};
    case lpRT:
    case lpR:
        return inner ? win::POINT{0, 0} : win::POINT{1, 0};
    case lpRB:
        return inner ? win::POINT{1, 0} : win::POINT{2, 0};
    case lpB:
        return inner ? win::POINT{0, 0} : win::POINT{0, 1};
    }
    return {0, 0};
}

// Where two moved segments meet: the crossing of their lines, or the moved point where they run
// parallel.
win::POINT MovedCorner(win::POINT from, win::POINT corner, win::POINT to, win::POINT inShift, win::POINT outShift)
{
    const double ax = double(corner.x) - from.x;
    const double ay = double(corner.y) - from.y;
    const double bx = double(to.x) - corner.x;
    const double by = double(to.y) - corner.y;
    // The cross product of the two directions. Zero means they are parallel and have no single
    // crossing, and the division below would fail.
    const double denominator = ax * by - ay * bx;
    if (denominator == 0) {
        return {corner.x + outShift.x, corner.y + outShift.y};
    }
    // The incoming line through corner + inShift, the outgoing one through corner + outShift.
    const double dx = double(outShift.x) - inShift.x;
    const double dy = double(outShift.y) - inShift.y;
    // t says how far to go along the incoming segment to meet the outgoing line. At the outer
    // bottom right corner (9, 9), reached from (9, 0) and left towards (0, 9), the shifts are (1,
    // 0) and (0, 1). That makes t = 9 / 81, and the corner moves to (10, 10), so pixel 9 is
    // included both ways.
    const double t = (dx * by - dy * bx) / denominator;
    return {int(std::lround(corner.x + inShift.x + t * ax)), int(std::lround(corner.y + inShift.y + t * ay))};
}

}  // namespace

// Builds a region from a closed outline in which positions[i] names the segment from point i to
// the next. With firstHalf true the region lies inside the outline and leaves its pixels out; with
// false it includes them. Too short a position list is filled up with lpB.
std::unique_ptr<controls::TclRegion> clPCFigureRegion(const TPoints& points, const TLinePositions& positions,
                                                      bool firstHalf)
{
    // Repeated points draw nothing: each run keeps its last segment.
    TPoints figure;
    TLinePositions kinds;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TLinePosition kind = i < positions.size() ? positions[i] : lpB;
        if (!figure.empty() && figure.back().x == points[i].x && figure.back().y == points[i].y) {
            // The segment between equal points has no length, so the point takes the kind of the
            // segment that really leaves it.
            kinds.back() = kind;
            continue;
        }
        figure.push_back(points[i]);
        kinds.push_back(kind);
    }
    // The outline closes by itself, so an end point equal to the first is dropped along with its
    // kind. Keeping it would give MovedCorner a segment without direction.
    while (figure.size() > 1 && figure.back().x == figure.front().x && figure.back().y == figure.front().y) {
        figure.pop_back();
        kinds.pop_back();
    }
    const std::size_t count = figure.size();
    // Fewer than three distinct corners enclose nothing, so the result is a default region.
    if (count < 3) {
        return std::make_unique<controls::TclRegion>();
    }
    TPoints moved(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t before = (i + count - 1) % count;
        // The modulo steps join the last segment to the first corner. Results go to a separate
        // list because the next corner still needs its neighbours' unmoved positions.
        moved[i] = MovedCorner(figure[before], figure[i], figure[(i + 1) % count],
                               FigureShift(kinds[before], firstHalf), FigureShift(kinds[i], firstHalf));
    }
    return std::make_unique<controls::TclRegion>(win::CreatePolygonRgn(moved.data(), int(count), win::WINDING));
}

// Appends to both lists together, because clPCFigureRegion pairs them by index. New lists of
// unequal length would give later segments the wrong kind.
void clPCAddFigurePoints(TPoints& points, const TPoints& newPoints, const TLinePositions& newPositions,
                         TLinePositions& positions)
{
    points.insert(points.end(), newPoints.begin(), newPoints.end());
    positions.insert(positions.end(), newPositions.begin(), newPositions.end());
}

// Returns the size in the row's terms: a rectangle 20 wide and 90 high gives width 90 and height
// 20 when horizontal is false.
void clPCGetRectSize(const win::RECT& rect, bool horizontal, int& width, int& height)
{
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    if (!horizontal) {
        std::swap(width, height);
    }
}

void clPCSwapInts(int& a, int& b) { std::swap(a, b); }

win::RECT clPCControlBounds(gui::TControl* control) { return {0, 0, control->Width(), control->Height()}; }

void clPCRotateTabsDistance(TclPCDistance& distance) { std::swap(distance.dw, distance.dh); }

TclPCDistance clPCMakeDistance(int a, int b) { return {a, b}; }

namespace detail {
// Has to run before the shared colours are asked for. A second call needs FinalizeStandardPainter
// in between, as the notifier pointer is overwritten.
void InitializeStandardPainter()
{
    ComputeLightBrushColor();
    ComputeOneNoteColors();
    paletteNotifier = new controls::TclSystemPaletteChangedNotifier();
    paletteNotifier->OnPaletteNotify = rtl::Method<void()>::Of<&PaletteHandler::Changed>(&paletteHandler);
}

void FinalizeStandardPainter()
{
    delete paletteNotifier;
    // Cleared so that a repeated call deletes a null pointer, which does nothing.
    paletteNotifier = nullptr;
}
}  // namespace detail

}  // namespace pagecontrol

/*
 * Measures and paints page control tabs whose sides slant or have cut corners. Sizes come from
 * margins, images, captions and slantCut_, which is 0 until UpdateStyleMetrics stores the slant
 * for the current tab height, so that call must come before any measuring. Each shape is built
 * once as a top-tab outline, then mapped to the tab's row side for drawing, clipping and hit
 * testing. PaintTabs paints the current tab, then the others row by row, and closes each row with
 * its base line. Fills and lines rely on the clip region to keep later painting off finished
 * pixels.
 */
#include "controls/pagecontrol/clPCSlantedPainter.h"

#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <array>
#include <bit>

namespace pagecontrol {

namespace {

constexpr TclTabSlantPositions LeftSlant = 1u << spLeft;
constexpr TclTabSlantPositions RightSlant = 1u << spRight;
constexpr int cutCorner = 6;
// The highlight band's depth below the outer edge: the frame border width + 3.
constexpr int highlightBand = 4;

// Other bits in the set are masked off, so the result is 0, 1 or 2.
int SideCount(TclTabSlantPositions positions) { return std::popcount(unsigned(positions & (LeftSlant | RightSlant))); }

bool IsVerticalSide(TclTabPosition side) { return side == tpLeft || side == tpRight; }

// The kind a segment of a top-tab figure takes once the figure is turned to a row side.
TLinePosition TurnedKind(TLinePosition kind, TclTabPosition side)
{
    // Indexed by the values of side and kind, so the rows and columns must follow the order of
    // both enums. The top row maps each kind to itself. In the left row a top edge becomes a left
    // edge and a left edge becomes a bottom edge.
    static constexpr std::array<std::array<TLinePosition, 8>, 4> table = {{
        {lpL, lpLT, lpT, lpRT, lpR, lpRB, lpB, lpLB},  // top
        {lpL, lpLB, lpB, lpRB, lpR, lpRT, lpT, lpLT},  // bottom: mirrored top to bottom
        {lpB, lpLB, lpL, lpLT, lpT, lpRT, lpR, lpRB},  // left: a quarter turn
        {lpB, lpRB, lpR, lpRT, lpT, lpLT, lpL, lpLB},  // right: turned and mirrored
    }};
    return table[side][kind];
}

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// Class reference

std::unique_ptr<TclPCCustomPainter> TclPCSlantedPainterClassInfo::Create(TclCustomTabControl* control) const
{
    return std::make_unique<TclPCSlantedPainter>(control, this);
}

// The two statics are built on the first call, info before cls because cls is constructed from it.
// Each call returns the same pointer, which the caller must not delete.
TclPCCustomPainterClass clPCSlantedPainterClass()
{
    static const classes::TClassInfo info("TclPCSlantedPainter", &TclPCCustomPainter::StaticClass());
    static const TclPCSlantedPainterClassInfo cls(info);
    return &cls;
}

// ------------------------------------------------------------------------------------------------------------
// Slants and sizes

TclTabSlantPositions TclPCSlantedPainter::GetSlantPositions()
{
    const TclTabSlants* slants = Control()->TabSlants();
    if (slants->Kind() == skSlant && !Control()->Rotate()) {
        return slants->Positions();
    }
    return 0;
}

// A slant runs at 45 degrees, so its width follows the height: a normal height of 20 gives 19, the
// same H - 1 that BuildTabOutline uses. A cut corner takes 6 at any height.
int TclPCSlantedPainter::CalculateSlantCut()
{
    return Control()->TabSlants()->Kind() == skSlant ? CalculateTabNormalHeight() - 1 : cutCorner;
}

void TclPCSlantedPainter::GetTabsSpacing(TclPCDistance& spacing)
{
    const TclTabSlantPositions slanted = GetSlantPositions();
    // A negative distance makes neighbours overlap by half a slant for each slanted side. With a
    // cut of 19, the integer half is 9, so one slanted side gives -9 and two give -18. Tabs
    // without slants stand 1 apart.
    spacing.dw = slanted ? -(slantCut_ / 2) * SideCount(slanted) : 1;
    spacing.dh = -3;
    if (Control()->Rotate()) {
        clPCRotateTabsDistance(spacing);
    }
}

void TclPCSlantedPainter::GetTabsRegionExtension(win::RECT& extension)
{
    const TclTabSlantPositions slanted = GetSlantPositions();
    // A slanted end gets one extra pixel, an end without a slant none.
    const int start = (slanted & LeftSlant) ? 1 : 0;
    const int end = (slanted & RightSlant) ? 1 : 0;
    // The left slant lies at the bottom of a vertical row, the right one at its top.
    extension = Control()->IsRowVertical() ? win::RECT{0, end, 0, start} : win::RECT{start, 0, end, 0};
}

// Until swapped, dw is the margin at the caption's start and dh the one at its end. The index is
// not used, so the margins are the same for each tab.
void TclPCSlantedPainter::GetTabContentMargins(int, TclPCDistance& margins)
{
    TclCustomTabControl* control = Control();
    const TclTabSlants* slants = control->TabSlants();
    const TclPCCaptionDirection direction = control->CaptionDirection();
    const TclTabPosition position = control->TabPosition();
    bool swapped = false;
    if (!control->Rotate()) {
        // Positions() is read for both kinds here, so a cut corner also widens its side: 6 instead
        // of 3. A slanted side takes the whole slant, for example 19.
        const int slantedSide = slants->Kind() == skSlant ? slantCut_ : cutCorner;
        margins.dw = (slants->Positions() & LeftSlant) ? slantedSide : 3;
        margins.dh = (slants->Positions() & RightSlant) ? slantedSide : 3;
        // A caption running down a vertical row starts at the top, where the right slant lies, so
        // the two margins change places.
        swapped = control->IsRowVertical() && direction == cdTopToBottom;
    } else {
        margins.dw = 2;
        // With a border of 1 this gives 6, or 7 when some corner is cut.
        margins.dh = GetFrameBorderWidth() + 5 + (slants->Kind() == skCutCorner && slants->Positions() ? 1 : 0);
        swapped = position == tpLeft || (position == tpTop && direction == cdTopToBottom)
                  || (position == tpBottom && direction == cdBottomToTop);
    }
    if (swapped) {
        clPCSwapInts(margins.dw, margins.dh);
    }
}

void TclPCSlantedPainter::GetTruncatedTabContentMargins(int visibleIndex, TclPCDistance& margins)
{
    GetTabContentMargins(visibleIndex, margins);
}

// The top margin of f + 3 equals the depth of the highlight band, which keeps an unrotated image
// clear of it. With a border of 1 the margins are 4 above and 1 below. Rotated tabs use equal
// margins on both sides, 2 or, with cut corners, 3.
void TclPCSlantedPainter::GetTabImageAreaMargins(int, win::RECT& margins)
{
    const int f = GetFrameBorderWidth();
    if (!Control()->Rotate()) {
        margins = {0, f + 3, 0, 1};
        return;
    }
    const TclTabSlants* slants = Control()->TabSlants();
    const int across = f + (slants->Kind() == skCutCorner && slants->Positions() ? 2 : 1);
    margins = {0, across, 0, across};
}

// Text starts one pixel further in than an unrotated image: 5 above and 1 below with a border of
// 1. Rotated tabs get 4 and 2.
void TclPCSlantedPainter::GetTabTextAreaMargins(int, win::RECT& margins)
{
    const int f = GetFrameBorderWidth();
    margins = Control()->Rotate() ? win::RECT{0, f + 3, 0, f + 1} : win::RECT{0, f + 4, 0, 1};
}

// The least width a tab needs for its sides alone. With a slant cut of 19, one slant gives 19 - 2
// + 8 = 25 and two give 38 - 4 + 8 = 42. With cut corners of 6 and a border of 1, one gives 6 + 1
// + 4 = 11 and two give 12 + 0 + 4 = 16.
int TclPCSlantedPainter::GetMinTabDecorationWidth()
{
    if (Control()->Rotate()) {
        return 0;
    }
    const TclTabSlants* slants = Control()->TabSlants();
    const int c = SideCount(slants->Positions());
    if (c == 0) {
        return 8;
    }
    if (slants->Kind() == skSlant) {
        return slantCut_ * c - 2 * c + 8;
    }
    return slantCut_ * c + GetFrameBorderWidth() * (2 - c) + 4;
}

win::SIZE TclPCSlantedPainter::GetTabImageSizeWithBorder()
{
    win::SIZE size = GetTabImageSize();
    const int border = 2 * Control()->ImageBorder();
    // An extent of 0 stays 0, so the border adds no space where there is no image.
    if (size.cx != 0) {
        size.cx += border;
    }
    if (size.cy != 0) {
        size.cy += border;
    }
    return size;
}

int TclPCSlantedPainter::GetTabDecorationWidth(int visibleIndex)
{
    TclPCDistance margins;
    GetTabContentMargins(visibleIndex, margins);
    // The larger of the two wins. Two slants of 19 make margins of 38, but the minimum of 42 is
    // used.
    int width = std::max(GetMinTabDecorationWidth(), margins.dw + margins.dh);
    // Index -1 asks for no particular tab and counts an image whenever there are images. Rotated
    // tabs reserve the image space even when the tab itself has none, which
    // CalculateTabNormalWidth matches when it adds the gap.
    if (HasImages() && (visibleIndex == -1 || HasTabImage(visibleIndex) || Control()->Rotate())) {
        width += GetTabImageSizeWithBorder().cx;
    }
    return width;
}

int TclPCSlantedPainter::CalculateTabNormalWidth(TclTab* tab)
{
    if (!tab->Visible()) {
        return 0;
    }
    const int visibleIndex = tab->VisibleIndex();
    int width = Control()->TabWidth();
    // A TabWidth below 1 means the width follows the content: sides, image, gap and caption. A
    // fixed width leaves the caption out of the sum but still cannot fall below GetTabMinWidth,
    // which is the decoration width.
    if (width < 1) {
        width = GetTabDecorationWidth(visibleIndex) + clPCGetTabTextSize(tab).cx;
        if (HasTabImage(visibleIndex) || (HasImages() && Control()->Rotate())) {
            width += GetImageTextDistance(visibleIndex);
        }
    }
    return std::max(width, GetTabMinWidth(visibleIndex));
}

// Measures with index -1, so the result holds for all tabs. For an unrotated tab with a border of
// 1, a caption 13 high needs 13 + 5 + 1 = 19 and an image 16 high without image border needs 16 +
// 4 + 1 = 21, so 21 is returned.
int TclPCSlantedPainter::CalculateTabContentHeight()
{
    win::RECT textMargins{};
    GetTabTextAreaMargins(-1, textMargins);
    win::RECT imageMargins{};
    GetTabImageAreaMargins(-1, imageMargins);
    return std::max(TallestCaptionHeight() + textMargins.top + textMargins.bottom,
                    GetTabImageSizeWithBorder().cy + imageMargins.top + imageMargins.bottom);
}

void TclPCSlantedPainter::GetPageClientMargins(win::RECT& margins)
{
    TclPCStandardPainter::GetPageClientMargins(margins);
    const TclPCPainterParentInfo& info = ParentInfo();
    // The base class margins stand unchanged when the frame is visible, the tabs are hidden or
    // there are no rows.
    if (IsFrameVisible() || info.HideTabs() || info.RowCount() == 0) {
        return;
    }
    // Room for the base line under the rows.
    margins.top += 1;
    if (info.HasOppositeRows()) {
        margins.bottom += 1;
    }
}

// ------------------------------------------------------------------------------------------------------------
// Navigator buttons

int TclPCSlantedPainter::GetNavigatorButtonWidth(TclPCNavigatorButton button)
{
    switch (button) {
    case nbGoDialog:
        return 13;
    case nbClose:
        return 16;
    default:
        return 17;
    }
}

int TclPCSlantedPainter::GetNavigatorButtonsDistance(TclPCNavigatorButton button, TclPCNavigatorButton next)
{
    // The gap is the same in either order: 3 beside the close button, 1 between other buttons.
    return button == nbClose || next == nbClose ? 3 : 1;
}

gui::TColor TclPCSlantedPainter::GetNavigatorButtonFaceColor(TclPCNavigatorButtonState state)
{
    switch (state) {
    case nbsHotTrack:
        return controls::uxOffice11MixColors(gui::clBtnFace, gui::clWhite, 35);
    case nbsPressed:
        return controls::uxOffice11MixColors(gui::clBtnFace, gui::clBlack, 90);
    default:
        return gui::clBtnFace;
    }
}

gui::TColor TclPCSlantedPainter::GetNavigatorButtonGlyphColor(TclPCNavigatorButtonState state)
{
    switch (state) {
    case nbsDisabled:
        return gui::clBtnShadow;
    case nbsPressed:
        return controls::uxOffice11MixColors(Control()->Color(), gui::clWhite, 10);
    default:
        return gui::clBtnText;
    }
}

void TclPCSlantedPainter::GetNavigatorButtonGlyphInfo(TclPCNavigatorButton button,
                                                      TclPCNavigatorButtonGlyphInfo& info)
{
    // A disabled control shows each glyph as disabled, whatever state the button itself is in.
    const TclPCNavigatorButtonState state =
        Control()->Enabled() ? ParentInfo().NavigatorButtonState(button) : nbsDisabled;
    info.BrushColor = GetNavigatorButtonGlyphColor(state);
    info.PenColor = info.BrushColor;
    info.DrawInColors = true;
    info.SmallCloseGlyph = button == nbClose;
}

void TclPCSlantedPainter::DrawNavigatorButtonBorder(win::RECT& rect, TclPCNavigatorButtonState state)
{
    const bool dark = state == nbsHotTrack || state == nbsPressed;
    Canvas().DrawFrameSides(rect, dark ? gui::clBlack : gui::clBtnShadow);
    // The caller gets rect back one pixel smaller on each side, so what it paints next stays
    // inside the border.
    rect = controls::clRectExpand(rect, -1, -1);
}

// ------------------------------------------------------------------------------------------------------------
// Shape

TclPCSlantedPainter::TabFrame TclPCSlantedPainter::FrameOf(int visibleIndex) const
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const win::RECT r = tab->FullRect();
    int w = 0;
    int h = 0;
    clPCGetRectSize(r, !IsVerticalSide(tab->RowSide()), w, h);
    return {r.left, r.bottom, w, h};
}

win::POINT TclPCSlantedPainter::MapPoint(int visibleIndex, win::POINT point) const
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    return RotatePoint(point, tab->FullRect(), tab->RowSide());
}

// The points are taken by value, so mapping them leaves the caller's outline in top-tab terms.
void TclPCSlantedPainter::DrawMappedPolyline(int visibleIndex, std::vector<win::POINT> points, gui::TColor color)
{
    for (win::POINT& point : points) {
        point = MapPoint(visibleIndex, point);
    }
    DrawPolyline(points, color);
}

// Runs from the bottom left up, along the outer edge and down to the bottom right; each kind
// belongs to the segment that starts at its point. For L = 0, B = 20, W = 80, H = 20, two slants
// give (0,19), (19,0), (60,0), (79,19). Two cut corners give (0,19), (0,6), (6,0), (73,0), (79,6),
// (79,19).
TclPCTabFigure TclPCSlantedPainter::BuildTabOutline(int visibleIndex)
{
    const TabFrame f = FrameOf(visibleIndex);
    const TclTabSlants* slants = Control()->TabSlants();
    const bool cut = slants->Kind() == skCutCorner;
    // Rotated tabs never slant, but they keep their cut corners.
    const bool slanting = !(Control()->Rotate() && !cut);
    const bool leftSlanted = slanting && (slants->Positions() & LeftSlant);
    const bool rightSlanted = slanting && (slants->Positions() & RightSlant);
    // When only one corner is cut, the other becomes a plain square corner. With no positions set,
    // both corners take the small two-pixel bevel, as does the straight side of a tab slanted on
    // one side only.
    const bool plainCut = cut && slants->Positions() != 0;
    const int L = f.L;
    const int B = f.B;
    const int W = f.W;
    const int H = f.H;

    TclPCTabFigure figure;
    auto add = [&figure](win::POINT point, TLinePosition kind) {
        figure.Points.push_back(point);
        figure.Kinds.push_back(kind);
    };
    if (leftSlanted && !cut) {
        add({L, B - 1}, lpLT);
        add({L + H - 1, B - H}, lpT);
    } else if (leftSlanted) {
        add({L, B - 1}, lpL);
        add({L, B + cutCorner - H}, lpLT);
        add({L + cutCorner, B - H}, lpT);
    } else if (plainCut) {
        add({L, B - 1}, lpL);
        add({L, B - H}, lpT);
    } else {
        add({L, B - 1}, lpL);
        add({L, B + 2 - H}, lpLT);
        add({L + 2, B - H}, lpT);
    }
    if (rightSlanted && !cut) {
        add({L + W - H, B - H}, lpRT);
    } else if (rightSlanted) {
        add({L + W - 1 - cutCorner, B - H}, lpRT);
        add({L + W - 1, B + cutCorner - H}, lpR);
    } else if (plainCut) {
        add({L + W - 1, B - H}, lpR);
    } else {
        add({L + W - 3, B - H}, lpRT);
        add({L + W - 1, B + 2 - H}, lpR);
    }
    // The segment from here back to the first point is the bottom. It closes the region, but
    // DrawTabOutline passes on only the points, so no line separates the tab from the page.
    add({L + W - 1, B - 1}, lpB);
    return figure;
}

std::unique_ptr<controls::TclRegion> TclPCSlantedPainter::FigureRegion(int visibleIndex, const TclPCTabFigure& figure,
                                                                       bool inner) const
{
    const TclTabPosition side = ParentInfo().VisibleTab(visibleIndex)->RowSide();
    TPoints points;
    TLinePositions kinds;
    // Points and kinds must be turned together, or a segment would be treated as the wrong side
    // when the region is made.
    for (std::size_t i = 0; i < figure.Points.size(); ++i) {
        points.push_back(MapPoint(visibleIndex, figure.Points[i]));
        kinds.push_back(TurnedKind(figure.Kinds[i], side));
    }
    if (side == tpBottom || side == tpRight) {
        // Reversed, segment i runs from the old point n - i to n - i - 1: the old segment n - i - 1.
        std::reverse(points.begin(), points.end());
        // The closing segment still joins the same two end points, so its kind stays last and only
        // the others are reversed. Kinds LT, T, RT, B are mapped first and then become the turned
        // forms of RT, T, LT, B. The figure must have at least one kind.
        std::reverse(kinds.begin(), kinds.end() - 1);
    }
    return clPCFigureRegion(points, kinds, inner);
}

std::unique_ptr<controls::TclRegion> TclPCSlantedPainter::GetTabShapeRegion(int visibleIndex, bool inner)
{
    const TclPCTabFigure outline = BuildTabOutline(visibleIndex);
    // Only the inner region is extended, since the outer one must end with the outline's own
    // pixels.
    return FigureRegion(visibleIndex, inner ? ExtendedToFrame(outline) : outline, inner);
}

TclPCTabFigure TclPCSlantedPainter::ExtendedToFrame(TclPCTabFigure figure)
{
    TPoints& points = figure.Points;
    if (points.size() < 2) {
        return figure;
    }
    auto step = [](win::POINT from, win::POINT to) {
        // Gives the direction as -1, 0 or 1 on each axis, so a slanted end moves on diagonally and
        // a straight one vertically.
        return win::POINT{(to.x > from.x) - (to.x < from.x), (to.y > from.y) - (to.y < from.y)};
    };
    const win::POINT first = step(points[0], points[1]);
    const win::POINT last = step(points[points.size() - 2], points.back());
    // Both steps are taken before either end moves. The outline (0,19), (19,0), (60,0), (79,19)
    // has end steps (1,-1) and (1,1), so its ends become (-1,20) and (80,20). A straight side from
    // (0,19) to (0,2) starts at (0,20) instead.
    points.front() = {points.front().x - first.x, points.front().y - first.y};
    points.back() = {points.back().x + last.x, points.back().y + last.y};
    return figure;
}

void TclPCSlantedPainter::DrawTabOutline(int visibleIndex)
{
    DrawMappedPolyline(visibleIndex, BuildTabOutline(visibleIndex).Points, GetTabBorderColor());
}

win::RECT TclPCSlantedPainter::FrameSideStrip(int visibleIndex) const
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const win::RECT v = tab->VisibleRect();
    // The strip uses the visible rectangle, not the full one, so a partly scrolled tab covers only
    // its visible length.
    switch (tab->RowSide()) {
    case tpBottom:
        return {v.left, v.top - 1, v.right, v.top};
    case tpLeft:
        return {v.right, v.top, v.right + 1, v.bottom};
    case tpRight:
        return {v.left - 1, v.top, v.left, v.bottom};
    default:
        return {v.left, v.bottom, v.right, v.bottom + 1};
    }
}

std::unique_ptr<controls::TclRegion> TclPCSlantedPainter::GetTabClipRegion(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    std::unique_ptr<controls::TclRegion> region = GetTabShapeRegion(visibleIndex, false);
    controls::TclRegion visible(tab->VisibleRect());
    region->CombineWith(visible, controls::roIntersect);
    // Added after the intersection, because the strip lies just outside the visible rectangle and
    // would be cut away by it.
    if (tab->IsCurrent()) {
        controls::TclRegion strip(FrameSideStrip(visibleIndex));
        region->CombineWith(strip, controls::roAdd);
    }
    return region;
}

// Tabs overlap, so a point may lie in two clip regions. This tab gives up the shared pixels only
// if the next one is displayed and current; the tab before it is not consulted.
bool TclPCSlantedPainter::IsTabHitAt(int visibleIndex, int x, int y)
{
    if (!GetTabClipRegion(visibleIndex)->ContainsXY(x, y)) {
        return false;
    }
    const int next = visibleIndex + 1;
    if (next >= Control()->VisibleTabs().Count()) {
        return true;
    }
    TclTab* nextTab = ParentInfo().VisibleTab(next);
    return !(nextTab->IsDisplayed() && nextTab->IsCurrent() && GetTabClipRegion(next)->ContainsXY(x, y));
}

void TclPCSlantedPainter::InvalidateTab(int visibleIndex)
{
    // The strip on the page side is the current tab's too.
    TclPCStandardPainter::InvalidateTab(visibleIndex);
    Control()->InvalidateArea(FrameSideStrip(visibleIndex));
}

// ------------------------------------------------------------------------------------------------------------
// Colours

gui::TColor TclPCSlantedPainter::GetTabBodyColor(int visibleIndex)
{
    if (ParentInfo().VisibleTab(visibleIndex)->Highlighted()) {
        return gui::clHighlight;
    }
    const gui::TColor color = GetTabColor(visibleIndex);
    return color == gui::clDefault ? Control()->Color() : color;
}

void TclPCSlantedPainter::GetTabGradientColors(int visibleIndex, gui::TColor bodyColor, gui::TColor& color1,
                                               gui::TColor& color2)
{
    if (ParentInfo().VisibleTab(visibleIndex)->IsHot()) {
        color1 = clPCBrightenColor(bodyColor, 20);
        color2 = bodyColor;
        return;
    }
    color1 = clPCBrightenColor(bodyColor, 13);
    color2 = controls::uxOffice11ScaleColor(bodyColor, 90);
}

// Returns false for a solid body and then leaves the three outputs untouched, so callers must not
// use them. In this class UseHotGradientForActiveTab is false, which makes the current tab solid
// even when hot; a derived style can change that.
bool TclPCSlantedPainter::BodyGradient(int visibleIndex, gui::TColor& color1, gui::TColor& color2, bool& horizontal)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const bool hotCurrent = tab->IsCurrent() && tab->IsHot() && UseHotGradientForActiveTab();
    if (tab->IsCurrent() && !hotCurrent) {
        return false;
    }
    const gui::TColor body = GetTabBodyColor(visibleIndex);
    // Without pcoGradient both colours stay equal, so the result is still true but the fill looks
    // flat.
    color1 = body;
    color2 = body;
    if (Control()->HasOption(pcoGradient)) {
        GetTabGradientColors(visibleIndex, body, color1, color2);
    }
    const TclTabPosition side = tab->RowSide();
    // Color1 belongs at the top or left. On bottom and right rows the outer edge is the opposite
    // one, so a hot current tab swaps the colours to start from its outer edge. Other tabs keep
    // the same direction on each side.
    if (hotCurrent && (side == tpBottom || side == tpRight)) {
        std::swap(color1, color2);
    }
    horizontal = IsVerticalSide(side);
    return true;
}

void TclPCSlantedPainter::FillTabBody(int visibleIndex, const win::RECT& rect)
{
    gui::TColor color1 = gui::clNone;
    gui::TColor color2 = gui::clNone;
    bool horizontal = false;
    if (BodyGradient(visibleIndex, color1, color2, horizontal)) {
        controls::uxFillRectGradient(Canvas().GetDCHandle(), rect, color1, color2, horizontal);
    } else {
        Canvas().FillRectColor(rect, GetTabBodyColor(visibleIndex));
    }
}

// Repeats the body's gradient behind the caption so that the two join without a seam. The bitmap
// is left as it is for a negative index or a solid body. The layout must be that of the same tab,
// since its text rectangle gives the offset.
void TclPCSlantedPainter::FillTabTextBitmap(gui::TBitmap* bitmap, const win::RECT&, int visibleIndex)
{
    gui::TColor color1 = gui::clNone;
    gui::TColor color2 = gui::clNone;
    bool horizontal = false;
    if (visibleIndex < 0 || !BodyGradient(visibleIndex, color1, color2, horizontal)) {
        return;
    }
    // The tab's fill in the bitmap's own terms: the bitmap is drawn at the caption rectangle, turned a
    // quarter for vertical captions.
    const win::RECT tab = ParentInfo().VisibleTab(visibleIndex)->FullRect();
    // The fill is the whole tab seen from the caption, so it normally reaches beyond the bitmap. A
    // tab {100, 0, 180, 20} with text {110, 5, 170, 18} gives {-10, -5, 70, 15}, which keeps each
    // gradient step where the body has it.
    const win::RECT text = LayoutTextRect();
    win::RECT fill{};
    switch (Control()->CaptionDirection()) {
    case cdHorizontal:
        fill = controls::clRectShift(tab, -text.left, -text.top);
        break;
    case cdBottomToTop:
        // Bitmap x runs up the screen, bitmap y to the right.
        fill = {text.bottom - tab.bottom, tab.left - text.left, text.bottom - tab.top, tab.right - text.left};
        // A gradient from top to bottom meets bitmap x at its far end, so the colours change
        // places. One from left to right follows bitmap y and keeps its order.
        if (!horizontal) {
            std::swap(color1, color2);
        }
        horizontal = !horizontal;
        break;
    case cdTopToBottom:
        // Bitmap x runs down the screen, bitmap y to the left.
        fill = {tab.top - text.top, text.right - tab.right, tab.bottom - text.top, text.right - tab.left};
        // Here the left-to-right gradient is the reversed one, because bitmap y runs to the left;
        // top to bottom follows bitmap x.
        if (horizontal) {
            std::swap(color1, color2);
        }
        horizontal = !horizontal;
        break;
    }
    controls::uxFillRectGradient(bitmap->Canvas()->Handle(), fill, color1, color2, horizontal);
}

// ------------------------------------------------------------------------------------------------------------
// Painting

void TclPCSlantedPainter::PaintTabHighlightBand(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    if (!tab->IsCurrent() && !tab->IsHot()) {
        return;
    }
    const TabFrame f = FrameOf(visibleIndex);
    const win::POINT a = MapPoint(visibleIndex, {f.L, f.T()});
    const win::POINT b = MapPoint(visibleIndex, {f.L + f.W - 1, f.T() + highlightBand - 1});
    // Turning can exchange which corner comes first, so the smaller and larger values are sorted
    // out again. The added 1 is there because right and bottom are exclusive: corners (0,0) and
    // (79,3) give {0, 0, 80, 4}.
    const win::RECT band{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
    Canvas().FillRectColor(band, gui::clHighlight);
    // Takes the band out of the clip, or FillTabBody, which fills the full rectangle, would cover
    // it.
    Canvas().ExcludeFromClip(band);
}

// Fills the one-pixel line just beyond the tab on the page side with the body colour, so the tab
// opens into the page. A side that does not slant, including a cut-corner one, carries its border
// down through the end pixel.
void TclPCSlantedPainter::PaintActiveTabBase(int visibleIndex)
{
    const TabFrame f = FrameOf(visibleIndex);
    const win::POINT start = MapPoint(visibleIndex, {f.L, f.B});
    const win::POINT end = MapPoint(visibleIndex, {f.L + f.W - 1, f.B});
    const win::RECT strip{std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x) + 1,
                          std::max(start.y, end.y) + 1};
    controls::TclCanvas& canvas = Canvas();
    canvas.FillRectColor(strip, GetTabBodyColor(visibleIndex));
    const TclTabSlantPositions slanted = GetSlantPositions();
    if (!(slanted & LeftSlant)) {
        canvas.SetPixelColor(start.x, start.y, GetTabBorderColor());
    }
    if (!(slanted & RightSlant)) {
        canvas.SetPixelColor(end.x, end.y, GetTabBorderColor());
    }
}

void TclPCSlantedPainter::PaintTabShape(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    // The outline is drawn under the saved clip because the inner region leaves its pixels out.
    // Band and body follow inside that region and so cannot touch the outline.
    SaveClipRegion();
    DrawTabOutline(visibleIndex);
    std::unique_ptr<controls::TclRegion> inner = GetTabShapeRegion(visibleIndex, true);
    Canvas().ApplyClipRegion(*inner, controls::roIntersect);
    PaintTabHighlightBand(visibleIndex);
    FillTabBody(visibleIndex, tab->FullRect());
    RestoreClipRegion();
    // Waits for the restored clip, since the strip's end pixels continue the outline and lie
    // outside the inner region.
    if (tab->IsCurrent()) {
        PaintActiveTabBase(visibleIndex);
    }
    const win::RECT text = LayoutTextRect();
    // The text rectangle belongs to the tab last laid out, so the focus rectangle is drawn only
    // for that tab and only around a caption with some area. It grows by 3 along the caption and 2
    // across it.
    if (LayoutVisibleIndex() == visibleIndex && !controls::clRectHasNoArea(text)) {
        const bool vertical = Control()->CaptionDirection() != cdHorizontal;
        DrawTabFocusRect(visibleIndex, controls::clRectExpand(text, vertical ? 2 : 3, vertical ? 3 : 2));
    }
}

void TclPCSlantedPainter::PaintTabs()
{
    TclCustomTabControl* control = Control();
    int first = 0;
    int last = 0;
    clPCGetVisibleTabRange(control, first, last);
    const int current = control->CurrentVisibleIndex();
    // If both the range and the current index were -1, the range test below would pass, so
    // negative indexes are refused before VisibleTab is called.
    auto displayed = [&](int i) { return i >= 0 && ParentInfo().VisibleTab(i)->IsDisplayed(); };
    if (current >= first && current <= last && displayed(current)) {
        PaintTab(current);
    }
    // The rows next to the page first, then outwards; the tab side before the opposite one.
    const int rows = control->RowCount();
    const int startRows = control->StartRowCount();
    std::vector<int> order;
    std::vector<int> endRows;
    // With 5 rows of which 3 are start rows, the order is 2, 1, 0, 3, 4 for top and left tabs and
    // 3, 4, 2, 1, 0 for bottom and right ones.
    for (int row = startRows - 1; row >= 0; --row) {
        order.push_back(row);
    }
    for (int row = startRows; row < rows; ++row) {
        endRows.push_back(row);
    }
    const TclTabPosition position = control->TabPosition();
    if (position == tpTop || position == tpLeft) {
        order.insert(order.end(), endRows.begin(), endRows.end());
    } else {
        order.insert(order.begin(), endRows.begin(), endRows.end());
    }
    for (int row : order) {
        for (int i = std::max(first, 0); i <= last; ++i) {
            // The current tab has been painted already and must not be painted a second time.
            if (i != current && displayed(i) && ParentInfo().VisibleTab(i)->VisibleRow() == row) {
                PaintTab(i);
            }
        }
        // Comes after the row's tabs. The line then leaves the clip, so rows painted later cannot
        // cover it.
        DrawRowBaseLine(row);
    }
}

// Joins the visible rectangles of the row's displayed tabs, stretches the ends where needed and
// draws the edge facing the page. A row with no displayed tab gets no line.
void TclPCSlantedPainter::DrawRowBaseLine(int row)
{
    TclCustomTabControl* control = Control();
    int first = 0;
    int last = 0;
    clPCGetVisibleTabRange(control, first, last);
    // The row's cross extent, and along it from its first to its last displayed tab.
    bool found = false;
    TclTabPosition side = tpTop;
    win::RECT span{};
    for (int i = std::max(first, 0); i <= last; ++i) {
        TclTab* tab = ParentInfo().VisibleTab(i);
        if (tab->VisibleRow() != row || !tab->IsDisplayed()) {
            continue;
        }
        const win::RECT visible = tab->VisibleRect();
        if (!found) {
            side = tab->RowSide();
            span = visible;
            found = true;
        }
        span.left = std::min(span.left, visible.left);
        span.top = std::min(span.top, visible.top);
        span.right = std::max(span.right, visible.right);
        span.bottom = std::max(span.bottom, visible.bottom);
    }
    if (!found) {
        return;
    }
    const int rows = control->RowCount();
    const int startRows = control->StartRowCount();
    const bool startRow = row < startRows;
    // With 5 rows and 3 start rows, rows 2 and 3 lie next to the page and rows 0 and 4 are
    // outermost.
    const bool nextToPage = startRow ? row == startRows - 1 : row == startRows;
    const bool outermost = startRow ? row == 0 : row == rows - 1;
    const bool vertical = IsVerticalSide(side);
    // The left slant of a tab lies at the low end of a horizontal row and at the high end of a vertical one.
    const TclTabSlantPositions slanted = GetSlantPositions();
    const bool lowSlanted = (slanted & (vertical ? RightSlant : LeftSlant)) != 0;
    const bool highSlanted = (slanted & (vertical ? LeftSlant : RightSlant)) != 0;
    const int length = vertical ? control->Height() : control->Width();
    // These are references into span, so stretching low or high also changes the rectangles built
    // from it below.
    int& low = vertical ? span.top : span.left;
    int& high = vertical ? span.bottom : span.right;
    // Beside the page the line runs the full length of the control. In other rows only a slanted
    // end is carried to the control's edge; a straight end stops at its last tab.
    if (nextToPage || lowSlanted) {
        low = 0;
    }
    if (nextToPage || highSlanted) {
        high = length;
    }
    // Narrowed by 3 on the outer side, widened by 1 on the page side; the line is the page-side edge.
    win::RECT line{};
    switch (side) {
    case tpTop:
        // For a top row spanning {10, 20, 200, 41} the span becomes 23 to 42 and the line {10, 41,
        // 200, 42}. That is the same pixel row FrameSideStrip gives for a tab ending at 41.
        span.top += 3, span.bottom += 1;
        line = {span.left, span.bottom - 1, span.right, span.bottom};
        break;
    case tpBottom:
        span.bottom -= 3, span.top -= 1;
        line = {span.left, span.top, span.right, span.top + 1};
        break;
    case tpLeft:
        span.left += 3, span.right += 1;
        line = {span.right - 1, span.top, span.right, span.bottom};
        break;
    case tpRight:
        span.right -= 3, span.left -= 1;
        line = {span.left, span.top, span.left + 1, span.bottom};
        break;
    }
    // Each line leaves the clip, or the background filled at the end would cover it.
    controls::TclCanvas& canvas = Canvas();
    auto draw = [&canvas, color = GetTabBorderColor()](const win::RECT& rect) {
        canvas.FillRectColor(rect, color);
        canvas.ExcludeFromClip(rect);
    };
    draw(line);
    // Only rows between these two get end lines: one pixel at each slanted end, from the narrowed
    // outer side to the base line.
    if (outermost || nextToPage) {
        return;
    }
    if (lowSlanted) {
        draw(vertical ? win::RECT{span.left, span.top, span.right, span.top + 1}
                      : win::RECT{span.left, span.top, span.left + 1, span.bottom});
    }
    if (highSlanted) {
        draw(vertical ? win::RECT{span.left, span.bottom - 1, span.right, span.bottom}
                      : win::RECT{span.right - 1, span.top, span.right, span.bottom});
    }
}

void TclPCSlantedPainter::PaintFrameBorder()
{
    // The frame lies one pixel outside the page's client rectangle, so it takes nothing from the
    // page area.
    const win::RECT frame = controls::clRectExpand(GetPageClientRect(), 1, 1);
    Canvas().DrawFrameSides(frame, GetTabBorderColor());
}

}  // namespace pagecontrol

/*
 * Gives tabs their classic raised look: it supplies the margins, offsets and row area for the
 * layout, then clips, orders and draws the tabs, handing over to the theme routines when native
 * painting is on. Many measures start from the standard painter's result and shift it by a few
 * pixels. The current tab is the special case throughout: it is enlarged, reaches one pixel over
 * the page frame and is painted before the others. Outlines are laid out as for a top row, turned
 * to the tab's side point by point, and coloured by the way each edge then faces. A class object
 * decides which look and feel the style belongs to and creates the painters.
 */
#include "controls/pagecontrol/clPCTabsPainter.h"

#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/pagecontrol/detail/TabGeometry.h"

#include <array>

namespace pagecontrol {

namespace {

// For these codes the start and end of the content change places, so distances given as a pair
// have to be exchanged.
bool SwapsContentEnds(int code) { return code == 3 || code == 6 || code == 11; }

bool RowRunsDown(TclTabPosition side) { return side == tpLeft || side == tpRight; }

// Which way an edge of a tab drawn as a top-row tab faces once turned to its row side: light colours go
// on edges facing up or left, dark ones on edges facing down or right.
enum class OutlineEdge : std::uint8_t { left, top, right };

bool IsLightEdge(OutlineEdge edge, TclTabPosition side)
{
    switch (side) {
    case tpTop:
        return edge != OutlineEdge::right;
    case tpBottom:
        // Bottom rows are mirrored rather than turned half round: the left edge stays on the left
        // and is light, while the top edge now faces down.
        return edge == OutlineEdge::left;
    case tpLeft:
        // On both kinds of side row the drawing's left edge ends up facing down and its right edge
        // up. The top edge faces left here and so is light, but on right-hand rows it faces right
        // and is dark.
        return edge != OutlineEdge::left;
    case tpRight:
        return edge == OutlineEdge::right;
    }
    return true;
}

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// Class reference

bool TclPCTabsPainterClassInfo::IsStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const
{
    // The painter that the look and feel uses for tabs decides, not the look and feel itself.
    const int style = lookAndFeel->PainterForThemedType(controls::totTab)->PainterStyle();
    return style == 1 || style == 3;
}

bool TclPCTabsPainterClassInfo::IsDefaultStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const
{
    // With the native style on, this painter is the one that can draw tabs with the theme; see
    // IsNativePainting.
    return lookAndFeel->NativeStyle();
}

std::unique_ptr<TclPCCustomPainter> TclPCTabsPainterClassInfo::Create(TclCustomTabControl* control) const
{
    // The painter is given a pointer to this class object, which therefore has to outlive it; the
    // static in clPCTabsPainterClass does.
    return std::make_unique<TclPCTabsPainter>(control, this);
}

TclPCCustomPainterClass clPCTabsPainterClass()
{
    // Both objects are built on the first call, info first because cls is made from it. Every call
    // returns the same address.
    static const classes::TClassInfo info("TclPCTabsPainter", &TclPCCustomPainter::StaticClass());
    static const TclPCTabsPainterClassInfo cls(info);
    return &cls;
}

// ------------------------------------------------------------------------------------------------------------
// Geometry and metrics

void TclPCTabsPainter::GetTabRectCorrection(int visibleIndex, win::RECT& correction)
{
    // The correction holds signed offsets for the left, top, right and bottom edges. A current tab
    // grows by 2 on three sides and by 1 towards the page, so {10, 5, 60, 25} in a top row becomes
    // {8, 3, 62, 26}. Other tabs keep their size.
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    if (!tab->IsCurrent()) {
        correction = {};
        return;
    }
    switch (tab->RowSide()) {
    case tpTop:
        correction = {-2, -2, 2, 1};
        break;
    case tpBottom:
        correction = {-2, -1, 2, 2};
        break;
    case tpLeft:
        correction = {-2, -2, 1, 2};
        break;
    case tpRight:
        correction = {-1, -2, 2, 2};
        break;
    }
}

// The top margin stands for the tab side at every tab position, as the caller turns the margins
// into place.
void TclPCTabsPainter::GetPageFrameMargins(win::RECT& margins)
{
    TclPCStandardPainter::GetPageFrameMargins(margins);
    // The rows next to the page reach one pixel into the frame, so the current tab can cover its line.
    if (margins.top > 0) {
        // A margin of zero is left alone, so the result cannot become negative.
        --margins.top;
    }
}

// Leaves a border of 2 pixels at both row ends and on the side away from the page, which is the
// amount the current tab grows there. With tabs on top, row bounds {0, 0, 200, 40} become {2, 2,
// 198, 40} and a row length of 200 becomes 196.
void TclPCTabsPainter::CalculateTabsAreaBounds(TclPCNavigatorButtons buttons, TclPCTabsArea& area)
{
    TclPCStandardPainter::CalculateTabsAreaBounds(buttons, area);
    constexpr int indent = 2;
    win::RECT& rows = area.RowBounds;
    TclCustomTabControl* control = Control();
    if (control->IsRowVertical()) {
        rows.top += indent;
        rows.bottom -= indent;
    } else {
        rows.left += indent;
        rows.right -= indent;
    }
    switch (control->TabPosition()) {
    case tpTop:
        rows.top += indent;
        // One of the two adjustments is set per position, and its sign points at the page: plus
        // for rows above or left of it, minus for rows below or right. It goes with the pixel that
        // GetPageFrameMargins gives up.
        area.StartRowsEdgeAdjustment = 1;
        break;
    case tpBottom:
        rows.bottom -= indent;
        area.EndRowsEdgeAdjustment = -1;
        break;
    case tpLeft:
        rows.left += indent;
        area.StartRowsEdgeAdjustment = 1;
        break;
    case tpRight:
        rows.right -= indent;
        area.EndRowsEdgeAdjustment = -1;
        break;
    }
    // Both row ends were moved in above, hence twice the indent; the length has to agree with the
    // row bounds.
    area.RowLength -= 2 * indent;
}

int TclPCTabsPainter::CalculateTabContentHeight()
{
    // A standard height of 20 becomes 17, or 18 when tabs are rotated.
    return TclPCStandardPainter::CalculateTabContentHeight() - (Control()->Rotate() ? 2 : 3);
}

void TclPCTabsPainter::GetTabContentMargins(int visibleIndex, TclPCDistance& margins)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    if (!UseActiveTabMetrics(visibleIndex)) {
        margins = {3, 3};
    } else {
        margins = Control()->Rotate() ? TclPCDistance{4, 5} : TclPCDistance{5, 5};
    }
    // The exchange matters only for the uneven pair: a rotated active tab with code 3 goes from
    // {4, 5} to {5, 4}, while {3, 3} and {5, 5} stay the same.
    if (SwapsContentEnds(tab->ContentOrientationCode())) {
        std::swap(margins.dw, margins.dh);
    }
}

void TclPCTabsPainter::GetTruncatedTabContentMargins(int visibleIndex, TclPCDistance& margins)
{
    GetTabContentMargins(visibleIndex, margins);
}

namespace {

// Shared by the image and text areas, so that both give up the same pixel and stay aligned with
// each other.
void WidenBottomForCode(int code, win::RECT& margins)
{
    if (code == 5 || code == 7 || code == 10) {
        ++margins.bottom;
    }
}

}  // namespace

void TclPCTabsPainter::GetTabImageAreaMargins(int visibleIndex, win::RECT& margins)
{
    TclPCStandardPainter::GetTabImageAreaMargins(visibleIndex, margins);
    WidenBottomForCode(ParentInfo().VisibleTab(visibleIndex)->ContentOrientationCode(), margins);
}

void TclPCTabsPainter::GetTabTextAreaMargins(int visibleIndex, win::RECT& margins)
{
    TclPCStandardPainter::GetTabTextAreaMargins(visibleIndex, margins);
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    WidenBottomForCode(tab->ContentOrientationCode(), margins);
    // The extra space is for a current tab in a control without images, where the text comes first
    // in the tab.
    if (tab->IsCurrent() && !HasImages()) {
        margins.left += 2;
    }
}

// The offset is zero unless the control is rotated and the tab is current. It is then uneven, and
// its two parts change places for the codes of SwapsContentEnds.
void TclPCTabsPainter::GetTabImageOnlyOffset(int visibleIndex, TclPCDistance& offset)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    if (!Control()->Rotate() || !tab->IsCurrent()) {
        offset = {};
        return;
    }
    offset = SwapsContentEnds(tab->ContentOrientationCode()) ? TclPCDistance{2, 1} : TclPCDistance{1, 2};
}

// Highlighting wins over the tab's own colour, and clDefault falls back to the button face. The
// tab's body and its opening towards the page both take their colour from here, which lets them
// run together without a seam.
gui::TColor TclPCTabsPainter::GetTabBodyColor(int visibleIndex)
{
    if (ParentInfo().VisibleTab(visibleIndex)->Highlighted()) {
        return gui::clHighlight;
    }
    const gui::TColor color = GetTabColor(visibleIndex);
    return color == gui::clDefault ? gui::clBtnFace : color;
}

win::POINT TclPCTabsPainter::GetNavigatorButtonGlyphOffset(TclPCNavigatorButton button,
                                                            TclPCNavigatorButtonState state)
{
    return clPCClassicGlyphOffset(button, state, Control()->IsRowVertical());
}

// Needs nothing from a painter object, so the row direction is passed in by the caller.
win::POINT clPCClassicGlyphOffset(TclPCNavigatorButton button, TclPCNavigatorButtonState state, bool verticalRows)
{
    win::POINT offset{};
    switch (button) {
    case nbClose:
        offset = {5, 5};
        break;
    case nbGoDialog:
        offset = verticalRows ? win::POINT{6, 4} : win::POINT{2, 8};
        break;
    case nbTopLeft:
        offset = verticalRows ? win::POINT{5, 7} : win::POINT{6, 5};
        break;
    case nbBottomRight:
        offset = verticalRows ? win::POINT{5, 7} : win::POINT{8, 5};
        break;
    }
    // A pressed glyph moves one pixel right and down: the first button in horizontal rows goes
    // from {6, 5} to {7, 6}. The other states share one position.
    if (state == nbsPressed) {
        ++offset.x;
        ++offset.y;
    }
    return offset;
}

// ------------------------------------------------------------------------------------------------------------
// Clipping and repainting

win::RECT TclPCTabsPainter::CurrentTabPaintRect(int visibleIndex) const
{
    // Clipping, invalidating and the opening drawn by PaintClassicTab all use this rectangle. If
    // they differed, the pixel over the frame would be cut off or left stale.
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    // A row as deep as the control leaves no page to reach into.
    const win::RECT grown = detail::GrowTowardsPage(tab->VisibleRect(), tab->RowSide());
    const win::RECT bounds = clPCControlBounds(Control());
    win::RECT rect{};
    // Without any overlap IntersectRect leaves an empty rectangle, so a tab outside the control
    // yields nothing to paint.
    win::IntersectRect(&rect, &grown, &bounds);
    return rect;
}

// The caller owns the region. For the current tab it is a plain rectangle that includes the pixel
// over the page frame.
std::unique_ptr<controls::TclRegion> TclPCTabsPainter::GetTabClipRegion(int visibleIndex)
{
    if (!ParentInfo().VisibleTab(visibleIndex)->IsCurrent()) {
        return TclPCStandardPainter::GetTabClipRegion(visibleIndex);
    }
    return std::make_unique<controls::TclRegion>(CurrentTabPaintRect(visibleIndex));
}

controls::TclRegionOperation TclPCTabsPainter::GetTabClipRegionOperation(int visibleIndex)
{
    // The current tab is painted first and reaches over the frame, outside every row's clip.
    return ParentInfo().VisibleTab(visibleIndex)->IsCurrent() ? controls::roSet : controls::roIntersect;
}

void TclPCTabsPainter::InvalidateTab(int visibleIndex)
{
    if (!ParentInfo().VisibleTab(visibleIndex)->IsCurrent()) {
        TclPCStandardPainter::InvalidateTab(visibleIndex);
        return;
    }
    // The tab's visible rectangle would not be enough here, as the line over the frame has to be
    // refreshed as well.
    Control()->InvalidateArea(CurrentTabPaintRect(visibleIndex));
}

void TclPCTabsPainter::PaintTabs()
{
    const int current = Control()->CurrentVisibleIndex();
    // An index of -1 means that there is no current tab; the test comes first because the lookup
    // needs a valid index.
    const bool currentShown = current != -1 && ParentInfo().VisibleTab(current)->IsDisplayed();
    if (currentShown) {
        PaintTab(current);
    }
    int first = 0;
    int last = 0;
    clPCGetVisibleTabRange(Control(), first, last);
    // With no tab displayed the range is -1 and -2, so the loop starts at 0, already past its end,
    // and does not run.
    for (int i = std::max(first, 0); i <= last; ++i) {
        // The current tab is already done; a tab inside the range is still checked for being
        // displayed.
        if (i != current && ParentInfo().VisibleTab(i)->IsDisplayed()) {
            PaintTab(i);
        }
    }
}

// The second argument is true only for the tab that has just lost its current state. The tab that
// gains it arrives with the same reason but is current by then, so it passes false.
void TclPCTabsPainter::RepaintTab(int visibleIndex, TclPCTabRepaintReason reason)
{
    // The old current tab overlapped its neighbours; they are drawn again with it.
    RepaintTabArea(visibleIndex, reason == clpcrCurrent && !ParentInfo().VisibleTab(visibleIndex)->IsCurrent());
}

// ------------------------------------------------------------------------------------------------------------
// Shape

void TclPCTabsPainter::PaintTabShape(int visibleIndex)
{
    // Native tabs are finished entirely in their own routine, focus rectangle included; nothing
    // below applies to them.
    if (IsNativePainting()) {
        PaintNativeTabShape(visibleIndex);
        return;
    }
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const win::RECT full = tab->FullRect();
    // Two pixels are kept free for the double outline, except on the page side, where the body
    // runs to the edge. For a top tab {10, 5, 60, 25} the body is {12, 7, 58, 25} and the focus
    // rectangle {12, 7, 58, 24}.
    win::RECT body = controls::clRectExpand(full, -2, -2);
    win::RECT focus = body;
    switch (tab->RowSide()) {
    case tpTop:
        body.bottom = full.bottom;
        focus.bottom = full.bottom - 1;
        break;
    case tpBottom:
        body.top = full.top;
        focus.top = full.top + 1;
        break;
    case tpLeft:
        body.right = full.right;
        focus.right = full.right - 1;
        break;
    case tpRight:
        body.left = full.left;
        focus.left = full.left + 1;
        break;
    }
    // The fill comes first, since the focus rectangle lies on top of it.
    Canvas().FillRectColor(body, GetTabBodyColor(visibleIndex));
    if (tab->IsCurrent()) {
        DrawTabFocusRect(visibleIndex, focus);
    }
    PaintClassicTab(visibleIndex);
}

void TclPCTabsPainter::PaintClassicTab(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const TclTabPosition side = tab->RowSide();
    const win::RECT full = tab->FullRect();
    // The outline is laid out as a top-row tab of the turned size and turned into place.
    int w = 0;
    int h = 0;
    // Here w is the length along the row and h the depth, whichever way the row runs.
    clPCGetRectSize(full, !RowRunsDown(side), w, h);
    // The drawing is anchored at the tab's lower left corner. A left-hand tab {0, 10, 20, 70} is
    // laid out with l = 0, r = 60, t = 50 and b = 70, and RotatePoint then takes every point back
    // into the real rectangle.
    const int l = full.left;
    const int r = l + w;
    const int b = full.bottom;
    const int t = b - h;
    struct Line {
        std::vector<win::POINT> points;
        OutlineEdge edge;
        bool outer;
    };
    // Each edge has an outer and an inner line. The outer left line cuts the corner from (l, t +
    // 2) to (l + 2, t), which leaves three pixels outside it for PaintTabBorderLines.
    const std::array<Line, 6> lines = {{
        {{{l, b - 1}, {l, t + 2}, {l + 2, t}}, OutlineEdge::left, true},
        {{{l + 2, t}, {r - 3, t}}, OutlineEdge::top, true},
        {{{l + 1, b - 1}, {l + 1, t + 2}, {l + 2, t + 1}}, OutlineEdge::left, false},
        {{{l + 2, t + 1}, {r - 3, t + 1}}, OutlineEdge::top, false},
        {{{r - 1, b - 1}, {r - 1, t + 2}, {r - 2, t + 1}}, OutlineEdge::right, true},
        {{{r - 2, b - 1}, {r - 2, t + 2}}, OutlineEdge::right, false},
    }};
    for (const Line& line : lines) {
        const bool light = IsLightEdge(line.edge, side);
        // Four shades result. On a bottom tab, for example, the drawing's top edge faces down, so
        // its outer line is cl3DDkShadow and its inner one clBtnShadow.
        const gui::TColor color = line.outer ? (light ? gui::clBtnHighlight : gui::cl3DDkShadow)
                                             : (light ? gui::cl3DLight : gui::clBtnShadow);
        // The table is constant, so the points are turned in a copy.
        std::vector<win::POINT> points = line.points;
        for (win::POINT& point : points) {
            point = RotatePoint(point, full, side);
        }
        DrawPolyline(points, color);
    }
    if (tab->IsCurrent()) {
        // The opening: the line just past the tab's page side continues the frame's ends and shows the
        // body colour between them.
        const win::RECT open = CurrentTabPaintRect(visibleIndex);
        const bool vertical = RowRunsDown(side);
        const int from = vertical ? full.top : full.left;
        const int to = vertical ? full.bottom : full.right;
        // This is the pixel line of the paint rectangle nearest the page, already limited to the
        // control, so a row that fills the control draws its opening on its own last line.
        const int across = side == tpTop ? open.bottom - 1 : side == tpBottom ? open.top
                         : side == tpLeft ? open.right - 1 : open.left;
        const int farEdge = vertical ? Control()->Height() : Control()->Width();
        const gui::TColor body = GetTabBodyColor(visibleIndex);
        controls::TclCanvas& canvas = Canvas();
        for (int p = from; p < to; ++p) {
            gui::TColor color = body;
            if (p == from) {
                // A tab that begins at the control's edge meets the frame's outer corner there and
                // starts with the highlight colour. Elsewhere its first two pixels are both
                // cl3DLight.
                color = from <= 0 ? gui::clBtnHighlight : gui::cl3DLight;
            } else if (p == from + 1) {
                color = gui::cl3DLight;
            }
            // Only a tab that reaches the far edge closes the frame. In a control 200 wide a tab
            // ending at 200 gets the shadow at 198 and the dark shadow at 199. These tests come
            // after the others, so they win on a very narrow tab.
            if (to >= farEdge && p == to - 2) {
                color = gui::clBtnShadow;
            } else if (to >= farEdge && p == to - 1) {
                color = gui::cl3DDkShadow;
            }
            canvas.SetPixelColor(vertical ? across : p, vertical ? p : across, color);
        }
    }
    PaintTabBorderLines(visibleIndex);
}

// Colours the pixels outside the cut corners so that the tab looks rounded against whatever lies
// behind it: the control's background, or another row.
void TclPCTabsPainter::PaintTabBorderLines(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const TclTabPosition side = tab->RowSide();
    const win::RECT full = tab->FullRect();
    gui::TColor startColor = gui::clBtnFace;
    gui::TColor endColor = gui::clBtnFace;
    GetTabEdgeColors(visibleIndex, startColor, endColor);
    // Turned into place, the outline's left corner lies at the row's end on side rows.
    if (RowRunsDown(side) && Control()->CaptionDirection() != cdTopToBottom) {
        std::swap(startColor, endColor);
    }
    int w = 0;
    int h = 0;
    clPCGetRectSize(full, !RowRunsDown(side), w, h);
    // The same layout frame as in PaintClassicTab; the two must agree, or the corner pixels would
    // land on the outline.
    const int l = full.left;
    const int r = l + w;
    const int t = full.bottom - h;
    const std::array<win::POINT, 3> leftCorner{{{l, t}, {l + 1, t}, {l, t + 1}}};
    const std::array<win::POINT, 3> rightCorner{{{r - 1, t}, {r - 2, t}, {r - 1, t + 1}}};
    controls::TclCanvas& canvas = Canvas();
    for (win::POINT point : leftCorner) {
        const win::POINT at = RotatePoint(point, full, side);
        canvas.SetPixelColor(at.x, at.y, startColor);
    }
    for (win::POINT point : rightCorner) {
        const win::POINT at = RotatePoint(point, full, side);
        canvas.SetPixelColor(at.x, at.y, endColor);
    }
}

void TclPCTabsPainter::GetTabEdgeColors(int visibleIndex, gui::TColor& startColor, gui::TColor& endColor)
{
    TclCustomTabControl* control = Control();
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const int row = tab->VisibleRow();
    const int startRows = control->StartRowCount();
    const int rows = control->RowCount();
    const gui::TColor background = control->Color();
    // Finds the outermost row on either side of the page. With 3 rows, 2 of them start rows, rows
    // 0 and 2 border on the background and row 1 does not.
    if ((row == 0 && startRows > 0) || (row == rows - 1 && rows - startRows > 0)) {
        startColor = background;
        endColor = background;
        return;
    }
    // An inner row has other tabs behind its corners, so they take the button face colour.
    startColor = gui::clBtnFace;
    endColor = gui::clBtnFace;
    if (!tab->IsCurrent() || control->Rotate()) {
        return;
    }
    TclVisibleTabList& visible = control->VisibleTabs();
    // The enlarged current tab sticks out past the row at its first or last place, where the
    // background shows again. Testing for index 0 first avoids asking for a tab before the first
    // one.
    if (visibleIndex == 0 || visible.Tab(visibleIndex - 1)->VisibleRow() != row) {
        startColor = background;
    }
    if (visibleIndex + 1 >= visible.Count() || visible.Tab(visibleIndex + 1)->VisibleRow() != row) {
        endColor = background;
    }
}

}  // namespace pagecontrol

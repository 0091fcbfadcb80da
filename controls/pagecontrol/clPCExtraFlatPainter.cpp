/*
 * Paints a tab control in three related flat styles, the second and third built on the first.
 * Painting starts with the page frame and its strip, goes on to the navigator buttons and ends
 * with the tabs, one row at a time. Within a row, finished parts are cut out of the clip region
 * and the row's band is then filled behind them, so the order of these steps matters. Most margins
 * are written as if the tabs stood on top and are turned to the real side by one helper. The
 * derived styles mainly replace colours, edge lines and button metrics; the Office11 one also
 * fills with gradients, and its ordinary tabs let the band show through.
 */
#include "controls/pagecontrol/clPCExtraFlatPainter.h"

#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/painters/uxOffice11Colors.h"

#include <algorithm>

namespace pagecontrol {

namespace {

// A rectangle shrunk by margins given for top tabs, turned to a side.
win::RECT Shrunk(const win::RECT& rect, const win::RECT& margins, TclTabPosition side)
{
    // Negative margins enlarge the rectangle. For top tabs {-1, -1, -1, 0} turns a span of 6 to
    // 254 into 5 to 255, raises the top by one and keeps the page side.
    return controls::clRectInnerArea(rect, clPCOrientRect(margins, side));
}

// On these two sides the page lies towards the higher coordinates, below or to the right of the
// tabs, so the page end of a gradient is its second colour.
bool FacesUpOrLeft(TclTabPosition side) { return side == tpTop || side == tpLeft; }

bool SideRunsDown(TclTabPosition side) { return side == tpLeft || side == tpRight; }

// The side of a rectangle that faces the page from a row on the given side.
TclPCBorderSide PageSideOf(TclTabPosition side)
{
    switch (side) {
    case tpTop:
        return bsBottom;
    case tpBottom:
        return bsTop;
    case tpLeft:
        return bsRight;
    default:
        return bsLeft;
    }
}

bool NavigatorAtRowStart(TclTabPosition tabPosition, TclPCNavigatorPosition position)
{
    // Which corner counts as the start depends on how the rows run: npRightTop is at the start of
    // a vertical row but at the end of a horizontal one.
    if (SideRunsDown(tabPosition)) {
        return position == npLeftTop || position == npRightTop;
    }
    return position == npLeftTop || position == npLeftBottom;
}

bool IsArrowButton(TclPCNavigatorButton button) { return button == nbTopLeft || button == nbBottomRight; }

// Colours of the Office 2003 set by the role they play in this style; the comment names each entry's
// value without a colour scheme.
struct Office11Roles {
    static constexpr int barGradient1 = 2;       // mix(clBtnFace, clWindow, 22)
    static constexpr int barGradient2 = 3;       // mix(clBtnFace, clWindow, 96)
    static constexpr int separatorDark = 12;     // mix(clBtnShadow, clWindow, 70)
    static constexpr int separatorLight = 13;    // white
    static constexpr int border = 32;            // clHighlight: the selected item's frame
    static constexpr int selectedFill1 = 33;     // the selected item's fill
    static constexpr int selectedFill2 = 34;
    static constexpr int pressedFill1 = 35;      // the pressed item's fill
    static constexpr int pressedFill2 = 36;
    static constexpr int arrow = 41;             // clBtnText
    static constexpr int disabledArrow = 42;     // clGrayText
};

gui::TColor Role(int entry) { return controls::uxOffice11Color(entry); }

// An even mix, used as the flat colour wherever the gradient option is off.
gui::TColor HalfMix(int entry1, int entry2) { return controls::uxOffice11MixColors(Role(entry1), Role(entry2), 50); }

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// Class references

std::unique_ptr<TclPCCustomPainter> TclPCExtraFlatPainterClassInfo::Create(TclCustomTabControl* control) const
{
    return std::make_unique<TclPCExtraFlatPainter>(control, this);
}

bool TclPCUltraFlatPainterClassInfo::IsStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const
{
    return lookAndFeel->PainterForThemedType(controls::totTab)->PainterStyle() == 2;
}

std::unique_ptr<TclPCCustomPainter> TclPCUltraFlatPainterClassInfo::Create(TclCustomTabControl* control) const
{
    return std::make_unique<TclPCUltraFlatPainter>(control, this);
}

bool TclPCOffice11PainterClassInfo::IsStyleOfLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const
{
    // A look and feel with a skin painter is turned down before its painter style is considered.
    return !lookAndFeel->SkinPainter()
           && lookAndFeel->PainterForThemedType(controls::totTab)->PainterStyle() == 4;
}

std::unique_ptr<TclPCCustomPainter> TclPCOffice11PainterClassInfo::Create(TclCustomTabControl* control) const
{
    return std::make_unique<TclPCOffice11Painter>(control, this);
}

// The class object is created once and shared by later calls, so its address identifies the style.
// The two functions below work the same way.
TclPCCustomPainterClass clPCExtraFlatPainterClass()
{
    static const classes::TClassInfo info("TclPCExtraFlatPainter", &TclPCCustomPainter::StaticClass());
    static const TclPCExtraFlatPainterClassInfo cls(info);
    return &cls;
}

TclPCCustomPainterClass clPCUltraFlatPainterClass()
{
    static const classes::TClassInfo info("TclPCUltraFlatPainter", &TclPCCustomPainter::StaticClass());
    static const TclPCUltraFlatPainterClassInfo cls(info);
    return &cls;
}

TclPCCustomPainterClass clPCOffice11PainterClass()
{
    static const classes::TClassInfo info("TclPCOffice11Painter", &TclPCCustomPainter::StaticClass());
    static const TclPCOffice11PainterClassInfo cls(info);
    return &cls;
}

// ------------------------------------------------------------------------------------------------------------
// Metrics

void TclPCExtraFlatPainter::GetTabRectCorrection(int visibleIndex, win::RECT& correction)
{
    // Just the current tab outgrows its normal rectangle, by one pixel on each edge.
    correction = ParentInfo().VisibleTab(visibleIndex)->IsCurrent() ? win::RECT{-1, -1, 1, 1} : win::RECT{};
}

void TclPCExtraFlatPainter::GetTabImageAreaMargins(int visibleIndex, win::RECT& margins)
{
    // The content layout uses the top and bottom values for centring. Both are 0, so the image is
    // centred over the tab's full thickness.
    margins = {ParentInfo().VisibleTab(visibleIndex)->IsCurrent() ? 3 : 2, 0, 0, 0};
}

void TclPCExtraFlatPainter::GetTabTextAreaMargins(int visibleIndex, win::RECT& margins)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const bool current = tab->IsCurrent();
    // The 2 at the top against 0 at the bottom puts the caption one pixel below the middle.
    margins = {current ? 6 : 5, 2, 3, 0};
    const int code = tab->ContentOrientationCode();
    // For these orientation codes the caption is centred exactly, without that one-pixel shift.
    if (code == 5 || code == 7 || code == 10) {
        margins.top = 0;
        margins.bottom = 0;
    }
    if (HasImages()) {
        // With images both kinds of tab end up with 7: 6 + 1 for the current one and 5 + 2 for the
        // others.
        margins.left += current ? 1 : 2;
    }
}

void TclPCExtraFlatPainter::GetTabContentMargins(int visibleIndex, TclPCDistance& margins)
{
    // The extra pixel at each end makes up for the current tab's growth: 82 - 6 and 80 - 4 both
    // leave 76, so a caption does not gain or lose room when its tab becomes current.
    margins = ParentInfo().VisibleTab(visibleIndex)->IsCurrent() ? TclPCDistance{3, 3} : TclPCDistance{2, 2};
}

void TclPCExtraFlatPainter::GetTruncatedTabContentMargins(int visibleIndex, TclPCDistance& margins)
{
    GetTabContentMargins(visibleIndex, margins);
}

int TclPCExtraFlatPainter::GetTabDecorationWidth(int visibleIndex)
{
    // A visibleIndex of -1 asks for the width without a particular tab. A tab without an image
    // gets no decoration unless the tabs are rotated, where the image's room is kept free in any
    // case.
    if (!HasImages() || (visibleIndex != -1 && !HasTabImage(visibleIndex) && !Control()->Rotate())) {
        return 0;
    }
    // An image 16 wide with a border of 1 takes 16 + 2 + 4 = 22 pixels.
    return GetTabImageSize().cx + 2 * Control()->ImageBorder() + 4;
}

int TclPCExtraFlatPainter::CalculateTabNormalWidth(TclTab* tab)
{
    const int visibleIndex = tab->VisibleIndex();
    int width = Control()->TabWidth();
    // A TabWidth below 1 means automatic width. With a decoration of 22, a tab without caption
    // gets 34 and one with a text of 50 gets 81. The minimum width applies to fixed and automatic
    // widths alike.
    if (width < 1) {
        const int decoration = GetTabDecorationWidth(visibleIndex);
        width = tab->Caption().empty() ? decoration + 12 : decoration + clPCGetTabTextSize(tab).cx + 9;
    }
    return std::max(width, GetTabMinWidth(visibleIndex));
}

int TclPCExtraFlatPainter::CalculateTabContentHeight() { return TclPCStandardPainter::CalculateTabContentHeight() - 3; }

int TclPCExtraFlatPainter::CalculateTabNormalHeight()
{
    const int minimum = StandardClass().GetMinTabHeight();
    int height = std::max(CalculateTabContentHeight(), minimum);
    const int imageHeight = GetTabImageSize().cy;
    // Makes the space around the image even so that it can be centred exactly: height 19 with an
    // image of 16 leaves 3, so the height becomes 20 with 2 pixels on either side.
    if (Control()->Rotate() && HasImages() && imageHeight > 0 && (height - imageHeight) % 2 != 0) {
        ++height;
    }
    // A fixed TabHeight includes 4 pixels that are not part of this height: 26 asks for 22. It can
    // only raise the result, and is ignored when it falls below the minimum.
    if (Control()->TabHeight() - 4 >= minimum) {
        height = std::max(height, Control()->TabHeight() - 4);
    }
    return height;
}

void TclPCExtraFlatPainter::GetTabsSpacing(TclPCDistance& spacing)
{
    // Distance along the row first, then between the rows; for rotated tabs the pair is converted
    // below.
    spacing = {GetTabsDistance(), GetTabRowGap() + 3};
    if (Control()->Rotate()) {
        clPCRotateTabsDistance(spacing);
    }
}

gui::TColor TclPCExtraFlatPainter::GetPageAreaColor()
{
    const int current = Control()->CurrentVisibleIndex();
    // Without a current tab there is no page whose colour could be used, so the button face stands
    // in.
    return current == -1 ? gui::clBtnFace : ParentInfo().PageColor(current);
}

void TclPCExtraFlatPainter::GetPageFrameMargins(win::RECT& margins)
{
    TclPCStandardPainter::GetPageFrameMargins(margins);
    // Rows on the side opposite the tabs need three more pixels there; bottom means the side away
    // from the tabs, since the margins are given for top tabs.
    if (!ParentInfo().HideTabs() && ParentInfo().HasOppositeRows()) {
        margins.bottom += 3;
    }
}

void TclPCExtraFlatPainter::GetPageClientMargins(win::RECT& margins)
{
    TclPCStandardPainter::GetPageClientMargins(margins);
    if (!ParentInfo().HideTabs() && ParentInfo().RowCount() > 0) {
        // Makes room for the two-pixel strip between tabs and page, which GetPageStripRect places
        // directly outside the client rectangle. The correction that follows is replaced by the
        // Office11 style.
        margins.top += 2;
    }
    CorrectPageClientMargins(margins);
}

void TclPCExtraFlatPainter::CorrectPageClientMargins(win::RECT& margins)
{
    // The frame line on the tab side is left open, so the strip takes its place.
    if (IsFrameVisible() && !ParentInfo().HideTabs() && ParentInfo().RowCount() > 0) {
        --margins.top;
    }
}

// Highlighting beats the tab's own colour, which beats the defaults. The current tab takes the
// button face so that it matches the default page strip; the others take the light tab colour.
gui::TColor TclPCExtraFlatPainter::GetTabBodyColor(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    if (tab->Highlighted()) {
        return gui::clHighlight;
    }
    const gui::TColor color = GetTabColor(visibleIndex);
    if (color != gui::clDefault) {
        return color;
    }
    return tab->IsCurrent() ? gui::clBtnFace : GetLightTabColor();
}

// ------------------------------------------------------------------------------------------------------------
// Tabs area and rectangles

void TclPCExtraFlatPainter::CalculateTabsAreaBounds(TclPCNavigatorButtons buttons, TclPCTabsArea& area)
{
    TclCustomTabControl* control = Control();
    const TclTabPosition position = control->TabPosition();
    const int frame = GetFrameBorderWidth();
    // Six pixels stay free at either end of the rows and three on the outer side. A framed tabs
    // area adds the frame's thickness to the outer and page sides but not to the ends.
    const win::RECT margins = IsTabsAreaFramed() ? win::RECT{6, 3 + frame, 6, frame} : win::RECT{6, 3, 6, 0};
    win::RECT rows = Shrunk(clPCControlBounds(control), margins, position);
    const int width = GetNavigatorButtonsRegionWidth(buttons);
    const bool vertical = SideRunsDown(position);
    if (buttons) {
        // The buttons' region is taken from the end of the rows where the buttons stand: added to
        // the lower coordinate at the start, subtracted from the higher one at the end.
        const bool atStart = NavigatorAtRowStart(position, control->NavigatorPosition());
        if (vertical) {
            (atStart ? rows.top : rows.bottom) += atStart ? width : -width;
        } else {
            (atStart ? rows.left : rows.right) += atStart ? width : -width;
        }
    }
    TclPCDistance spacing;
    GetTabsSpacing(spacing);
    area.RowBounds = rows;
    // The 12 is the pair of six-pixel end margins. A control 300 wide with 40 pixels of buttons at
    // the end has rows from 6 to 254, and 300 - 40 - 12 gives the same 248.
    area.RowLength = (vertical ? control->Height() : control->Width()) - width - 12;
    // One pixel more than the rows on the outer side and at both ends, which leaves room for the
    // enlarged current tab. The page side is not moved.
    area.Bounds = Shrunk(rows, win::RECT{-1, -1, -1, 0}, position);
    area.StartRowsEdgeAdjustment = FacesUpOrLeft(position) ? 1 : 0;
    area.EndRowsEdgeAdjustment = FacesUpOrLeft(position) ? 0 : -1;
    area.RowSpacing = spacing.dh - 1;
    CalculateNavigatorButtonsBounds(buttons);
}

void TclPCExtraFlatPainter::GetTabBodyRect(int visibleIndex, bool asInactive, win::RECT& rect)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    // asInactive asks for the ordinary body even of the current tab, so that GetRowRect gets the
    // same thickness from whichever tab it finds.
    if (!tab->IsCurrent() || asInactive) {
        // The ordinary body reaches beyond the normal rectangle: three pixels outwards and the row
        // gap towards the page. For a top tab from 10 to 30 with a gap of 2 it runs from 7 to 32.
        rect = Shrunk(tab->NormalRect(), win::RECT{0, -3, 0, -GetTabRowGap()}, tab->RowSide());
        return;
    }
    // Leaves out the edge lines on three sides; on the page side there is no line, so the body
    // runs through to the page.
    rect = Shrunk(tab->FullRect(), win::RECT{1, 1, 1, 0}, tab->RowSide());
}

// Takes the row's thickness from its first displayed tab and stretches it over the whole length of
// the control, so the band also runs behind the space before and after the tabs. A row without
// displayed tabs gives an empty rectangle.
win::RECT TclPCExtraFlatPainter::GetRowRect(int row)
{
    int first = 0;
    int last = 0;
    clPCGetVisibleTabRange(Control(), first, last);
    int tabOfRow = -1;
    // The range can start at a negative index when no tab is visible, so the search begins at 0 at
    // the earliest.
    for (int i = std::max(first, 0); i <= last && tabOfRow == -1; ++i) {
        TclTab* tab = ParentInfo().VisibleTab(i);
        if (tab->VisibleRow() == row && tab->IsDisplayed()) {
            tabOfRow = i;
        }
    }
    if (tabOfRow == -1) {
        return {};
    }
    win::RECT rect{};
    GetTabBodyRect(tabOfRow, true, rect);
    const TclTabPosition side = Control()->TabPosition();
    if (SideRunsDown(side)) {
        rect.top = 0;
        rect.bottom = Control()->Height();
    } else {
        rect.left = 0;
        rect.right = Control()->Width();
    }
    if (IsTabsAreaFramed()) {
        // Leaves one pixel at both ends of the row for the frame around the tabs area.
        rect = Shrunk(rect, win::RECT{1, 0, 1, 0}, side);
    }
    return rect;
}

bool TclPCExtraFlatPainter::RowContainsCurrentTab(int row)
{
    const int current = Control()->CurrentVisibleIndex();
    if (current != -1) {
        return ParentInfo().VisibleTab(current)->VisibleRow() == row;
    }
    // Without a current tab one row still has to answer yes: the last for tabs at the top or left,
    // the first for the other two sides.
    return FacesUpOrLeft(Control()->TabPosition()) ? row == ParentInfo().RowCount() - 1 : row == 0;
}

// Starts from the full rectangle and adjusts its sides separately for each tab position.
// PaintTabShape asks for it only while painting the current tab, so the empty rectangle used
// without one is not drawn there.
void TclPCExtraFlatPainter::GetCurrentTabFocusRect(win::RECT& rect)
{
    const int current = Control()->CurrentVisibleIndex();
    rect = current == -1 ? win::RECT{} : ParentInfo().VisibleTab(current)->FullRect();
    switch (Control()->TabPosition()) {
    case tpTop:
        rect = controls::clRectExpandSides(rect, 0, 0, -1, 1);
        break;
    case tpBottom:
        rect = controls::clRectExpandSides(rect, -1, 1, -1, -1);
        break;
    case tpLeft:
        rect = controls::clRectExpandSides(rect, 0, 0, 1, -1);
        break;
    case tpRight:
        rect = controls::clRectExpandSides(rect, 1, -1, -1, -1);
        break;
    }
}

// The strip is two pixels thick and touches the client rectangle from outside: with top tabs and a
// client top of 30 it covers 28 to 30. It is empty when tabs are hidden or there are no rows, and
// RepaintTab relies on that.
void TclPCExtraFlatPainter::GetPageStripRect(win::RECT& rect)
{
    rect = {};
    if (ParentInfo().HideTabs() || ParentInfo().RowCount() == 0) {
        return;
    }
    const win::RECT client = GetPageClientRect();
    rect = client;
    switch (Control()->TabPosition()) {
    case tpTop:
        rect.bottom = client.top;
        rect.top = client.top - 2;
        break;
    case tpBottom:
        rect.top = client.bottom;
        rect.bottom = client.bottom + 2;
        break;
    case tpLeft:
        rect.right = client.left;
        rect.left = client.left - 2;
        break;
    case tpRight:
        rect.left = client.right;
        rect.right = client.right + 2;
        break;
    }
}

gui::TColor TclPCExtraFlatPainter::GetPageStripColor()
{
    const int current = Control()->CurrentVisibleIndex();
    const gui::TColor color = current == -1 ? gui::clDefault : GetTabColor(current);
    // The strip continues the current tab's own colour along the page edge; without one it has the
    // button face, as an uncoloured current tab does.
    return color == gui::clDefault ? gui::clBtnFace : color;
}

// ------------------------------------------------------------------------------------------------------------
// Frame

void TclPCExtraFlatPainter::PaintElements()
{
    // The frame and page strip go first and are needed even when the tabs are hidden; buttons and
    // tabs are painted only when they show.
    PaintFrame();
    if (!ParentInfo().HideTabs()) {
        PaintNavigatorButtons();
        PaintTabs();
    }
}

void TclPCExtraFlatPainter::FillPageStrip()
{
    if (ParentInfo().HideTabs() || ParentInfo().RowCount() == 0) {
        return;
    }
    win::RECT strip{};
    GetPageStripRect(strip);
    Canvas().FillRectColor(strip, GetPageStripColor());
}

void TclPCExtraFlatPainter::PaintFrame()
{
    // The strip is filled before the standard frame painting, so whatever that draws in the same
    // place lies on top.
    FillPageStrip();
    TclPCStandardPainter::PaintFrame();
}

void TclPCExtraFlatPainter::PaintFrameBorder() { DrawPageFrameSides(gui::clBtnHighlight, gui::clBtnShadow); }

void TclPCExtraFlatPainter::DrawPageFrameSides(gui::TColor color1, gui::TColor color2)
{
    win::RECT rect = GetPageFrameRect();
    controls::TclCanvas& canvas = Canvas();
    // With no tabs showing there is nothing to leave open, so the frame is closed on four sides.
    if (ParentInfo().HideTabs() || ParentInfo().RowCount() == 0) {
        canvas.DrawTwoToneFrame(rect, color1, color2);
        return;
    }
    std::vector<TclPCBorderEntry> sides;
    // Three sides are drawn, and the one facing the tabs is left out. Left and top take color1,
    // right and bottom color2, whatever the position.
    switch (Control()->TabPosition()) {
    case tpTop:
        sides = {{color2, bsRight}, {color2, bsBottom}, {color1, bsLeft}};
        break;
    case tpBottom:
        sides = {{color2, bsRight}, {color1, bsTop}, {color1, bsLeft}};
        break;
    case tpLeft:
        sides = {{color2, bsBottom}, {color2, bsRight}, {color1, bsTop}};
        break;
    case tpRight:
        sides = {{color2, bsBottom}, {color1, bsLeft}, {color1, bsTop}};
        break;
    }
    clPCDrawBorder(canvas, rect, sides, false);
}

// ------------------------------------------------------------------------------------------------------------
// Rows and tabs

void TclPCExtraFlatPainter::DrawRowLines(win::RECT& rect, const std::vector<gui::TColor>& colors)
{
    // The lines are stacked on the page side of the row, the first colour outermost, and rect
    // gives up a pixel for each. With three colours and top tabs a row from 7 to 32 gets lines at
    // 31, 30 and 29, and 7 to 29 remains for the band.
    const TclPCBorderSide side = PageSideOf(Control()->TabPosition());
    std::vector<TclPCBorderEntry> lines;
    for (gui::TColor color : colors) {
        lines.push_back({color, side});
    }
    clPCDrawBorder(Canvas(), rect, lines, false);
}

void TclPCExtraFlatPainter::DrawRowLine(win::RECT& rect, int)
{
    DrawRowLines(rect, {gui::clBtnFace, gui::clBtnFace,
                        FacesUpOrLeft(Control()->TabPosition()) ? gui::clWhite : gui::clBlack});
}

void TclPCExtraFlatPainter::FillTabSeparator(const win::RECT& rect)
{
    Canvas().FillRectColor(rect, gui::clBtnShadow);
    // The row's band is filled after the separators, so without this it would paint over them.
    Canvas().ExcludeFromClip(rect);
}

void TclPCExtraFlatPainter::PaintTabs()
{
    TclCustomTabControl* control = Control();
    controls::TclCanvas& canvas = Canvas();
    int first = 0;
    int last = 0;
    clPCGetVisibleTabRange(control, first, last);
    // An empty range leaves nothing to paint.
    if (last < first || first < 0) {
        return;
    }
    const int current = control->CurrentVisibleIndex();
    const bool reversed = control->IsDisplayOrderReversed();
    const bool vertical = control->IsRowVertical();
    TclPCDistance insets;
    GetTabSeparatorInsets(insets);
    const int distance = GetTabsDistance();
    // The painter holds the layout of a single tab at a time and the next PaintTab replaces it.
    // The rectangles are kept here so that they can be put back for AfterPaintTab.
    struct Kept {
        int index;
        win::RECT image;
        win::RECT text;
    };
    for (int row = 0; row < ParentInfo().RowCount(); ++row) {
        std::vector<int> tabs;
        for (int i = first; i <= last; ++i) {
            TclTab* tab = ParentInfo().VisibleTab(i);
            if (tab->VisibleRow() == row && tab->IsDisplayed()) {
                tabs.push_back(i);
            }
        }
        if (tabs.empty()) {
            continue;
        }
        // Clipping is saved for each row, because the tabs and separators cut themselves out of it
        // while the row is painted.
        SaveClipRegion();
        std::vector<Kept> kept;
        for (int i : tabs) {
            PaintTab(i);
            kept.push_back({i, LayoutImageRect(), LayoutTextRect()});
            // No separator follows the last tab of a row or stands on either side of the current
            // tab, which has its own edges. With four tabs in a row and index 2 current, only the
            // one after index 0 is drawn.
            const bool nextInRow = i < last && ParentInfo().VisibleTab(i + 1)->VisibleRow() == row;
            if (i == current || !nextInRow || i + 1 == current) {
                continue;
            }
            const win::RECT r = ParentInfo().VisibleTab(i)->FullRect();
            win::RECT separator{};
            // The separator fills the distance to the next tab, which lies before this one when
            // the order is reversed. The insets shorten it across the row; a negative one
            // lengthens it.
            if (vertical) {
                const int top = reversed ? r.top - distance : r.bottom;
                separator = {r.left + insets.dw, top, r.right - insets.dh, top + distance};
            } else {
                const int left = reversed ? r.left - distance : r.right;
                separator = {left, r.top + insets.dw, left + distance, r.bottom - insets.dh};
            }
            FillTabSeparator(separator);
        }
        const win::RECT rowRect = GetRowRect(row);
        // DrawRowLine shrinks the rectangle it is given, so it works on a copy; the whole row is
        // needed again for the clip exclusion at the end.
        win::RECT band = rowRect;
        DrawRowLine(band, row);
        // Index -1 asks for the row's own background. It fills what the tabs and separators have
        // left in the clip region, including the places of transparent tabs.
        FillTabBackground(canvas, band, -1);
        // Has to come before AfterPaintTab, since the tabs' images and captions are still excluded
        // from the clip region up to here.
        RestoreClipRegion();
        for (const Kept& k : kept) {
            // A transparent tab gets its background from the band, so its final painting has to
            // wait until the band is there.
            if (IsTabBackgroundTransparent(k.index)) {
                SetLayoutRects(k.image, k.text);
                AfterPaintTab(k.index);
            }
        }
        // The finished row is protected as a whole from whatever is painted later with this clip
        // region.
        canvas.ExcludeFromClip(rowRect);
    }
}

void TclPCExtraFlatPainter::DrawTabEdges(win::RECT& rect, gui::TColor color1, gui::TColor color2)
{
    // The border calls below shrink rect, so the original corner is remembered for the single
    // pixel set afterwards.
    const win::RECT before = rect;
    const int current = Control()->CurrentVisibleIndex();
    // The current tab's row can stand on the side opposite TabPosition, so its own row side
    // decides which edge stays open.
    const TclTabPosition side = current == -1 ? Control()->TabPosition() : RowSideOf(current);
    controls::TclCanvas& canvas = Canvas();
    switch (side) {
    case tpTop:
        clPCDrawBorder(canvas, rect, {{color1, bsLeft}, {color1, bsTop}, {color2, bsRight}}, false);
        break;
    case tpBottom:
        clPCDrawBorder(canvas, rect, {{color1, bsLeft}, {color2, bsBottom}, {color2, bsRight}}, false);
        // At the top left corner, where the tab meets the page, the color1 line would run right up
        // to the page edge; its last pixel is changed to color2. Right tabs need the same at that
        // corner. When both colours are equal this changes nothing.
        canvas.SetPixelColor(before.left, before.top, color2);
        break;
    case tpLeft:
        clPCDrawBorder(canvas, rect, {{color1, bsTop}, {color1, bsLeft}, {color2, bsBottom}}, false);
        break;
    case tpRight:
        clPCDrawBorder(canvas, rect, {{color1, bsTop}, {color2, bsRight}, {color2, bsBottom}}, false);
        canvas.SetPixelColor(before.left, before.top, color2);
        break;
    }
}

void TclPCExtraFlatPainter::DrawCurrentTabEdges(win::RECT& rect) { DrawTabEdges(rect, gui::clWhite, gui::clBlack); }

void TclPCExtraFlatPainter::FillTabBackground(controls::TclCanvas& canvas, win::RECT rect, int visibleIndex)
{
    // No tab is involved here: -1 is the call for the row's band.
    if (visibleIndex == -1) {
        canvas.FillRectColor(rect, GetLightTabColor());
        return;
    }
    if (!ParentInfo().VisibleTab(visibleIndex)->IsCurrent()) {
        // An inactive tab keeps a one-pixel margin in the light colour, so a tab with its own
        // colour shows as a block set apart from its neighbours.
        canvas.DrawFrameSides(rect, GetLightTabColor());
        rect = controls::clRectExpand(rect, -1, -1);
    }
    canvas.FillRectColor(rect, GetTabBodyColor(visibleIndex));
}

void TclPCExtraFlatPainter::PaintTabShape(int visibleIndex)
{
    const bool current = ParentInfo().VisibleTab(visibleIndex)->IsCurrent();
    win::RECT rect = ParentInfo().VisibleTab(visibleIndex)->FullRect();
    if (current) {
        // Draws the edge lines and takes them off rect, so the fill below does not cover them.
        DrawCurrentTabEdges(rect);
    }
    // A transparent tab is not filled; the band painted later by PaintTabs becomes its background.
    if (!IsTabBackgroundTransparent(visibleIndex)) {
        FillTabBackground(Canvas(), rect, visibleIndex);
    }
    if (current) {
        win::RECT focus{};
        GetCurrentTabFocusRect(focus);
        DrawTabFocusRect(visibleIndex, focus);
    }
}

void TclPCExtraFlatPainter::RepaintTab(int visibleIndex, TclPCTabRepaintReason reason)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    // The second argument is true just for a tab repainted because the current tab changed that is
    // not current itself, such as the one that has lost that state.
    RepaintTabArea(visibleIndex, reason == clpcrCurrent && !tab->IsCurrent());
    // The page strip takes its colour from the current tab, so it has to be repainted along with
    // it.
    if (tab->IsCurrent()) {
        win::RECT strip{};
        GetPageStripRect(strip);
        if (!controls::clRectHasNoArea(strip)) {
            Control()->InvalidateArea(strip);
        }
    }
}

// ------------------------------------------------------------------------------------------------------------
// Navigator buttons

int TclPCExtraFlatPainter::GetNavigatorButtonsDistance(TclPCNavigatorButton button, TclPCNavigatorButton next)
{
    // The go button and an arrow join without a gap, in whichever order they stand; other pairs
    // are 3 pixels apart.
    const bool goAndArrow =
        (button == nbGoDialog && IsArrowButton(next)) || (next == nbGoDialog && IsArrowButton(button));
    return goAndArrow ? 0 : 3;
}

int TclPCExtraFlatPainter::GetNavigatorButtonsEndIndent()
{
    // One pixel from the end, plus the frame's thickness where a frame runs around the tabs.
    return IsTabsAreaFramed() ? GetFrameBorderWidth() + 1 : 1;
}

gui::TColor TclPCExtraFlatPainter::GetNavigatorButtonFaceColor(TclPCNavigatorButtonState state)
{
    return state == nbsHotTrack || state == nbsPressed ? gui::clBtnFace : GetLightTabColor();
}

gui::TColor TclPCExtraFlatPainter::GetNavigatorButtonGlyphColor(TclPCNavigatorButtonState state)
{
    // Disabling the whole control greys the glyphs whatever state the single button reports.
    if (!Control()->Enabled() || state == nbsDisabled) {
        return gui::clBtnShadow;
    }
    return state == nbsPressed ? gui::clBtnHighlight : gui::clBtnText;
}

void TclPCExtraFlatPainter::GetNavigatorButtonGlyphInfo(TclPCNavigatorButton button,
                                                        TclPCNavigatorButtonGlyphInfo& info)
{
    const TclPCNavigatorButtonState state = ParentInfo().NavigatorButtonState(button);
    const gui::TColor color = GetNavigatorButtonGlyphColor(state);
    info.BrushColor = color;
    info.PenColor = color;
    info.DrawInColors = true;
    info.SmallCloseGlyph = false;
    // A disabled arrow is an outline filled with the light colour.
    if (button == nbClose || !Control()->Enabled() || state == nbsDisabled) {
        info.SmallCloseGlyph = true;
        info.BrushColor = GetLightTabColor();
    }
}

win::POINT TclPCExtraFlatPainter::GetNavigatorButtonGlyphOffset(TclPCNavigatorButton button,
                                                                 TclPCNavigatorButtonState state)
{
    const bool vertical = Control()->IsRowVertical();
    switch (button) {
    case nbGoDialog:
        // The go glyph moves down one pixel while pressed; the other buttons keep their offsets in
        // every state.
        return {3, state == nbsPressed ? 5 : 4};
    case nbClose:
        return vertical ? win::POINT{3, 2} : win::POINT{2, 3};
    case nbTopLeft:
        return vertical ? win::POINT{2, 5} : win::POINT{5, 2};
    default:
        return vertical ? win::POINT{2, 3} : win::POINT{3, 2};
    }
}

void TclPCExtraFlatPainter::DrawNavigatorButtonBorder(win::RECT& r, TclPCNavigatorButtonState state)
{
    // Buttons at rest or disabled have no border and r stays as it is, so their face can use the
    // whole rectangle.
    if (state != nbsHotTrack && state != nbsPressed) {
        return;
    }
    const bool pressed = state == nbsPressed;
    // The first line covers the left and top edges and stops short of the last column, which
    // belongs to the second line along the bottom and right. Pressing exchanges the two colours,
    // which makes the button look sunken.
    DrawPolyline({{r.left, r.bottom - 2}, {r.left, r.top}, {r.right - 2, r.top}},
                 pressed ? gui::cl3DDkShadow : gui::cl3DLight);
    DrawPolyline({{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top}},
                 pressed ? gui::cl3DLight : gui::cl3DDkShadow);
    // The caller gets back the area inside the border.
    r = controls::clRectExpand(r, -1, -1);
}

// ------------------------------------------------------------------------------------------------------------
// UltraFlat

void TclPCUltraFlatPainter::GetCurrentTabFocusRect(win::RECT& rect)
{
    const int current = Control()->CurrentVisibleIndex();
    // The focus rectangle lies inside the edge lines on three sides and reaches the end of the tab
    // on the page side.
    rect = current == -1 ? win::RECT{}
                         : Shrunk(ParentInfo().VisibleTab(current)->FullRect(), win::RECT{1, 1, 1, 0},
                                  Control()->TabPosition());
}

void TclPCUltraFlatPainter::DrawCurrentTabEdges(win::RECT& rect) { DrawTabEdges(rect, gui::clBlack, gui::clBlack); }

void TclPCUltraFlatPainter::DrawRowLine(win::RECT& rect, int row)
{
    // The dark line is set apart from the page side by two face-coloured pixels in the current
    // tab's row and by one in the other rows. Both cases use three lines, so the band that remains
    // has the same thickness.
    if (RowContainsCurrentTab(row)) {
        DrawRowLines(rect, {gui::clBtnFace, gui::clBtnFace, gui::clBlack});
    } else {
        DrawRowLines(rect, {gui::clBtnFace, gui::clBlack, gui::clBtnFace});
    }
}

void TclPCUltraFlatPainter::PaintFrameBorder() { DrawPageFrameSides(gui::clBtnShadow, gui::clBtnShadow); }

int TclPCUltraFlatPainter::GetNavigatorButtonsDistance(TclPCNavigatorButton button, TclPCNavigatorButton next)
{
    // Buttons stand one pixel apart, with three pixels beside the close button to set it off.
    return button == nbClose || next == nbClose ? 3 : 1;
}

void TclPCUltraFlatPainter::GetNavigatorButtonGlyphInfo(TclPCNavigatorButton button,
                                                        TclPCNavigatorButtonGlyphInfo& info)
{
    const gui::TColor color = GetNavigatorButtonGlyphColor(ParentInfo().NavigatorButtonState(button));
    info.BrushColor = color;
    info.PenColor = color;
    info.DrawInColors = Control()->Enabled();
    // Only the close button asks for the small glyph, and a disabled glyph stays filled instead of
    // becoming an outline as in ExtraFlat.
    info.SmallCloseGlyph = button == nbClose;
}

gui::TColor TclPCUltraFlatPainter::GetNavigatorButtonFaceColor(TclPCNavigatorButtonState state)
{
    switch (state) {
    case nbsHotTrack:
        return gui::clBtnFace;
    case nbsPressed:
        return gui::clBtnShadow;
    default:
        return GetLightTabColor();
    }
}

win::POINT TclPCUltraFlatPainter::GetNavigatorButtonGlyphOffset(TclPCNavigatorButton button,
                                                                 TclPCNavigatorButtonState state)
{
    // Goes past the ExtraFlat offsets to the standard ones, so changes to the ExtraFlat table do
    // not reach this style.
    return TclPCStandardPainter::GetNavigatorButtonGlyphOffset(button, state);
}

int TclPCUltraFlatPainter::GetNavigatorButtonWidth(TclPCNavigatorButton button)
{
    switch (button) {
    case nbGoDialog:
        return 11;
    case nbClose:
        return 14;
    default:
        return 15;
    }
}

void TclPCUltraFlatPainter::DrawNavigatorButtonBorder(win::RECT& rect, TclPCNavigatorButtonState state)
{
    // A border is drawn in every state and changes only its colour, so rect shrinks by one pixel
    // each time, unlike in ExtraFlat.
    const bool dark = state == nbsHotTrack || state == nbsPressed;
    Canvas().DrawFrameSides(rect, dark ? gui::clBlack : gui::clBtnShadow);
    rect = controls::clRectExpand(rect, -1, -1);
}

// ------------------------------------------------------------------------------------------------------------
// Office11

gui::TColor TclPCOffice11Painter::GetBorderColor() { return Role(Office11Roles::border); }

void TclPCOffice11Painter::GetTabSeparatorInsets(TclPCDistance& insets)
{
    // PaintTabs adds the first value at the start and subtracts the second at the end. For a tab
    // from 10 to 30 the separator runs from 10 to 28 with top tabs and from 13 to 31 with bottom
    // tabs, where the -1 lengthens it.
    insets = FacesUpOrLeft(Control()->TabPosition()) ? TclPCDistance{0, 2} : TclPCDistance{3, -1};
}

bool TclPCOffice11Painter::HasOppositeRowsWithoutFrame()
{
    return !IsFrameVisible() && ParentInfo().HasOppositeRows();
}

void TclPCOffice11Painter::CorrectPageClientMargins(win::RECT& margins)
{
    if (HasOppositeRowsWithoutFrame()) {
        // Reserves the pixel in which DrawOppositeRowsLine draws. The inherited correction is not
        // called, so the top margin keeps its full size here.
        ++margins.bottom;
    }
}

// The result can be clDefault, which is a signal and not a colour to fill with; FillTabGradient
// tests for it before filling.
gui::TColor TclPCOffice11Painter::GetTabBodyColor(int visibleIndex)
{
    // clDefault stands for the gradient.
    return ParentInfo().VisibleTab(visibleIndex)->Highlighted() ? gui::clHighlight : GetTabColor(visibleIndex);
}

bool TclPCOffice11Painter::IsTabBackgroundTransparent(int visibleIndex)
{
    // Only an inactive tab without its own colour or highlight lets the row's band show through.
    // The current tab has a different gradient and has to be filled itself.
    return !ParentInfo().VisibleTab(visibleIndex)->IsCurrent() && GetTabBodyColor(visibleIndex) == gui::clDefault;
}

bool TclPCOffice11Painter::NeedsRedrawOnResize()
{
    // Needs the same two options that make FillPageArea stretch a gradient over the client area;
    // such a gradient changes everywhere when the size does, so repainting just the newly exposed
    // part would not match.
    return Control()->HasOption(pcoGradient) && Control()->HasOption(pcoGradientClientArea);
}

gui::TColor TclPCOffice11Painter::GetPageStripColor()
{
    const int current = Control()->CurrentVisibleIndex();
    if (current != -1 && GetTabColor(current) != gui::clDefault) {
        return GetTabColor(current);
    }
    if (!Control()->HasOption(pcoGradient)) {
        // The same mix FillTabGradient uses for the current tab without gradients, so tab and
        // strip meet in one colour.
        return HalfMix(Office11Roles::selectedFill1, Office11Roles::selectedFill2);
    }
    // The colour at the page end of the current tab's gradient.
    return Role(FacesUpOrLeft(Control()->TabPosition()) ? Office11Roles::selectedFill2 : Office11Roles::selectedFill1);
}

void TclPCOffice11Painter::GetPageStripRect(win::RECT& rect)
{
    rect = {};
    if (ParentInfo().HideTabs() || ParentInfo().RowCount() == 0) {
        return;
    }
    const win::RECT frame = GetPageFrameRect();
    rect = frame;
    switch (Control()->TabPosition()) {
    case tpTop:
        // Unlike in ExtraFlat, the strip lies inside the page frame along its tab side. The limit
        // keeps it within a frame less than two pixels high: one from 100 to 101 gives a strip
        // from 100 to 101.
        rect.bottom = std::min(frame.top + 2, frame.bottom);
        break;
    case tpBottom:
        rect.top = std::max(frame.bottom - 2, frame.top);
        break;
    case tpLeft:
        rect.right = std::min(frame.left + 2, frame.right);
        break;
    case tpRight:
        rect.left = std::max(frame.right - 2, frame.left);
        break;
    }
}

void TclPCOffice11Painter::DrawCurrentTabEdges(win::RECT& rect)
{
    DrawTabEdges(rect, GetBorderColor(), GetBorderColor());
}

void TclPCOffice11Painter::DrawRowLine(win::RECT& rect, int) { DrawRowLines(rect, {GetBorderColor()}); }

void TclPCOffice11Painter::FillTabSeparator(const win::RECT& rect)
{
    controls::TclCanvas& canvas = Canvas();
    // Two lines offset diagonally by one pixel. A separator of 80,0,82,20 has its dark part at
    // 80,0,81,19 and its light part at 81,1,82,20.
    const win::RECT dark{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    const win::RECT light = controls::clRectShift(dark, 1, 1);
    canvas.FillRectColor(dark, Role(Office11Roles::separatorDark));
    // Excluded before the light part is filled, so the dark one stays on top wherever a wider
    // separator makes them overlap.
    canvas.ExcludeFromClip(dark);
    canvas.FillRectColor(light, Role(Office11Roles::separatorLight));
    canvas.ExcludeFromClip(light);
}

void TclPCOffice11Painter::FillTabGradient(controls::TclCanvas& canvas, win::RECT rect, bool reverse, bool horizontal,
                                           int visibleIndex)
{
    // Index -1 stands for the row's band, which uses the bar colours, as inactive tabs do; the
    // current tab has the selected pair.
    TclTab* tab = visibleIndex == -1 ? nullptr : ParentInfo().VisibleTab(visibleIndex);
    const bool current = tab && tab->IsCurrent();
    const int first = current ? Office11Roles::selectedFill1 : Office11Roles::barGradient1;
    const int second = current ? Office11Roles::selectedFill2 : Office11Roles::barGradient2;
    gui::TColor color1 = Role(first);
    gui::TColor color2 = Role(second);
    // Without the gradient option both ends get the same mixed colour, so the code below needs no
    // separate flat case.
    if (!Control()->HasOption(pcoGradient)) {
        color1 = HalfMix(first, second);
        color2 = color1;
    } else if (reverse) {
        std::swap(color1, color2);
    }
    const gui::TColor body = tab ? GetTabBodyColor(visibleIndex) : gui::clDefault;
    // Neither highlighted nor coloured, or no tab at all: the gradient is the whole background.
    if (body == gui::clDefault) {
        controls::uxFillRectGradient(canvas.GetDCHandle(), rect, color1, color2, horizontal);
        return;
    }
    if (!current) {
        // A line of the gradient's page-end colour joins the coloured tab to its band.
        win::RECT line = rect;
        // tab cannot be null here, since without one body is clDefault and the function has
        // returned. For a top tab body from 7 to 31 the line takes pixel row 30 and the tab's
        // colour fills 7 to 30. rect is a copy, so shrinking it does not affect the caller.
        switch (tab->RowSide()) {
        case tpTop:
            line.top = rect.bottom - 1;
            --rect.bottom;
            canvas.FillRectColor(line, color2);
            break;
        case tpBottom:
            line.bottom = rect.top + 1;
            ++rect.top;
            canvas.FillRectColor(line, color1);
            break;
        case tpLeft:
            line.left = rect.right - 1;
            --rect.right;
            canvas.FillRectColor(line, color2);
            break;
        case tpRight:
            line.right = rect.left + 1;
            ++rect.left;
            canvas.FillRectColor(line, color1);
            break;
        }
    }
    canvas.FillRectColor(rect, body);
}

void TclPCOffice11Painter::FillTabBackground(controls::TclCanvas& canvas, win::RECT rect, int visibleIndex)
{
    // The gradient runs across the thickness of the row: from left to right when rows are
    // vertical, from top to bottom otherwise.
    FillTabGradient(canvas, rect, false, Control()->IsRowVertical(), visibleIndex);
}

void TclPCOffice11Painter::FillPageArea()
{
    controls::TclCanvas& canvas = Canvas();
    const win::RECT client = GetPageClientRect();
    auto* page = dynamic_cast<gui::TControl*>(ParentInfo().ActivePageControl());
    // A page with a colour of its own takes precedence over the gradient and the flat mix. If the
    // active page is missing or is not a control, the cast gives null and the painter's colours
    // are used.
    if (page && !page->ParentColor()) {
        canvas.FillRectColor(client, page->Color());
        return;
    }
    if (Control()->HasOption(pcoGradient) && Control()->HasOption(pcoGradientClientArea)) {
        controls::uxFillRectGradient(canvas.GetDCHandle(), client, Role(Office11Roles::barGradient1),
                                     Role(Office11Roles::barGradient2), Control()->IsRowVertical());
        return;
    }
    // The flat counterpart of the bar gradient, the same mix the row's band has without gradients.
    canvas.FillRectColor(client, HalfMix(Office11Roles::barGradient1, Office11Roles::barGradient2));
}

void TclPCOffice11Painter::DrawOppositeRowsLine()
{
    if (!HasOppositeRowsWithoutFrame()) {
        return;
    }
    const win::RECT client = GetPageClientRect();
    win::RECT line = client;
    // The line lies one pixel outside the client rectangle on the side away from the tabs. With
    // top tabs and a client bottom of 200 it covers 200 to 201.
    switch (Control()->TabPosition()) {
    case tpTop:
        line = {client.left, client.bottom, client.right, client.bottom + 1};
        break;
    case tpBottom:
        line = {client.left, client.top - 1, client.right, client.top};
        break;
    case tpLeft:
        line = {client.right, client.top, client.right + 1, client.bottom};
        break;
    case tpRight:
        line = {client.left - 1, client.top, client.left, client.bottom};
        break;
    }
    Canvas().FillRectColor(line, GetBorderColor());
}

void TclPCOffice11Painter::PaintFrame()
{
    DrawOppositeRowsLine();
    TclPCExtraFlatPainter::PaintFrame();
}

void TclPCOffice11Painter::PaintFrameBorder()
{
    // Runs one pixel outside the client area and is closed on four sides, while ExtraFlat leaves
    // the tab side open.
    Canvas().DrawFrameSides(controls::clRectExpand(GetPageClientRect(), 1, 1), GetBorderColor());
}

// Paints the part of the tab's background that lies behind the caption. The tab's body is
// converted into the bitmap's coordinates, usually reaching beyond its edges, and filled with the
// normal gradient, so the caption's background continues the colours around it.
void TclPCOffice11Painter::FillTabTextBitmap(gui::TBitmap* bitmap, const win::RECT&, int visibleIndex)
{
    if (visibleIndex < 0) {
        return;
    }
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    win::RECT body{};
    GetTabBodyRect(visibleIndex, false, body);
    body = Shrunk(body, win::RECT{0, 0, 0, GetTabRowGap()}, tab->RowSide());
    const win::RECT text = LayoutTextRect();
    int x = text.left;
    int y = text.top;
    const TclPCCaptionDirection direction = Control()->CaptionDirection();
    // A vertical caption is rendered horizontally and turned afterwards, so screen x and y change
    // places before the position is worked out.
    if (direction != cdHorizontal) {
        std::swap(x, y);
        body = {body.top, body.left, body.bottom, body.right};
    }
    const bool rotate = Control()->Rotate();
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    bool reverse = false;
    // The bitmap's x axis runs up the screen here, so the body is mirrored along it and the
    // colours are exchanged. For a text from 30 to 70, x is 30 and width 40, and a body from 20 to
    // 80 becomes -10 to 50.
    if (rotate && direction == cdBottomToTop) {
        body = {width + x - body.right, body.top - y, width + x - body.left, body.bottom - y};
        reverse = true;
    } else if (!rotate && direction == cdTopToBottom) {
        body = {body.left - x, y + height - body.bottom, body.right - x, y + height - body.top};
        reverse = true;
    } else {
        // An unrotated bottom-to-top caption comes here too. Its long axis is reversed, but the
        // gradient does not change along that axis, so a plain shift is enough.
        body = controls::clRectShift(body, -x, -y);
    }
    controls::TclCanvas canvas(bitmap->Canvas());
    // In the bitmap the gradient runs along the text exactly when the tabs are rotated, which is
    // why rotate is passed instead of the row's direction.
    FillTabGradient(canvas, body, reverse, rotate, visibleIndex);
}

gui::TColor TclPCOffice11Painter::GetNavigatorButtonGlyphColor(TclPCNavigatorButtonState state)
{
    return Role(state == nbsDisabled ? Office11Roles::disabledArrow : Office11Roles::arrow);
}

void TclPCOffice11Painter::FillNavigatorButtonFace(TclPCNavigatorButtonState state, const win::RECT& rect)
{
    // If nothing of the button can be painted, the function leaves before any clipping that would
    // have to be restored.
    if (!ClipToRect(rect)) {
        return;
    }
    controls::TclCanvas& canvas = Canvas();
    // The gradient is laid over the whole first row and clipped to the button, so the button shows
    // the slice belonging to its place and blends with the band beside it.
    const win::RECT gradient = GetRowRect(0);
    const bool vertical = Control()->IsRowVertical();
    if (state == nbsPressed || state == nbsHotTrack) {
        const int first = state == nbsPressed ? Office11Roles::pressedFill1 : Office11Roles::selectedFill1;
        const int second = state == nbsPressed ? Office11Roles::pressedFill2 : Office11Roles::selectedFill2;
        if (Control()->HasOption(pcoGradient)) {
            controls::uxFillRectGradient(canvas.GetDCHandle(), gradient, Role(first), Role(second), vertical);
        } else {
            canvas.FillRectColor(gradient, HalfMix(first, second));
        }
    } else {
        FillTabBackground(canvas, gradient, -1);
    }
    // Pairs with the successful ClipToRect above; leaving it out would confine later drawing to
    // this button.
    RestoreClipRegion();
}

void TclPCOffice11Painter::DrawNavigatorButtonBorder(win::RECT& rect, TclPCNavigatorButtonState state)
{
    const bool disabled = !Control()->Enabled() || state == nbsDisabled;
    Canvas().DrawFrameSides(rect, disabled ? Role(Office11Roles::disabledArrow) : GetBorderColor());
    // The border is drawn in every state, so the face always starts one pixel further in.
    rect = controls::clRectExpand(rect, -1, -1);
}

}  // namespace pagecontrol

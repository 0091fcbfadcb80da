/*
 * Paints tabs as buttons in two styles, one with a two-pixel bevel and one flat with separator
 * lines between neighbours. A shared base settles the margins, the body colour and the test for a
 * pushed-in tab, and the two styles add their own shapes. That test, UseActiveTabMetrics, drives
 * both the border drawn here and the content shift made by the common layout code, so border and
 * caption move together. The flat style also extends PaintTab: once the tab is done it works out
 * the gap to the next tab, draws the separator there and takes the gap out of the clip region.
 */
#include "controls/pagecontrol/clPCTabsPainter.h"

#include "platform/gdi/DeviceContext.h"

namespace pagecontrol {

namespace {

// Pressed, selected or current: the states a button tab shows pushed in.
bool IsPushedIn(const TclTab* tab) { return tab->IsPressed() || tab->Selected() || tab->IsCurrent(); }

// The flat-buttons spacing along a row; the separator's lines lie 4 and 5 pixels into it.
constexpr int separatorGap = 10;

}  // namespace

std::unique_ptr<TclPCCustomPainter> TclPCButtonsPainterClassInfo::Create(TclCustomTabControl* control) const
{
    return std::make_unique<TclPCButtonsPainter>(control, this);
}

std::unique_ptr<TclPCCustomPainter> TclPCFlatButtonsPainterClassInfo::Create(TclCustomTabControl* control) const
{
    return std::make_unique<TclPCFlatButtonsPainter>(control, this);
}

// Both objects are built on the first call and last until the program ends, so repeated calls
// return the same address. info has to stand before cls, which is constructed from it.
TclPCCustomPainterClass clPCButtonsPainterClass()
{
    static const classes::TClassInfo info("TclPCButtonsPainter", &TclPCCustomPainter::StaticClass());
    static const TclPCButtonsPainterClassInfo cls(info);
    return &cls;
}

TclPCCustomPainterClass clPCFlatButtonsPainterClass()
{
    static const classes::TClassInfo info("TclPCFlatButtonsPainter", &TclPCCustomPainter::StaticClass());
    static const TclPCFlatButtonsPainterClassInfo cls(info);
    return &cls;
}

// ------------------------------------------------------------------------------------------------------------
// Both button styles

win::POINT TclPCButtonedPainter::GetNavigatorButtonGlyphOffset(TclPCNavigatorButton button,
                                                                TclPCNavigatorButtonState state)
{
    return clPCClassicGlyphOffset(button, state, Control()->IsRowVertical());
}

void TclPCButtonedPainter::GetPageFrameMargins(win::RECT& margins)
{
    TclPCStandardPainter::GetPageFrameMargins(margins);
    // The two extra pixels are added only where the standard painter already reserves room at the
    // top: 3 becomes 5, while 0 stays 0.
    if (margins.top > 0) {
        margins.top += 2;
    }
}

// The first match wins: highlighting, then the tab's own colour, then the colour for a current or
// ordinary tab. clDefault from GetTabColor means that the tab has no colour of its own.
gui::TColor TclPCButtonedPainter::GetTabBodyColor(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    if (tab->Highlighted()) {
        return gui::clHighlight;
    }
    const gui::TColor color = GetTabColor(visibleIndex);
    if (color != gui::clDefault) {
        return color;
    }
    return tab->IsCurrent() ? gui::clBtnHighlight : gui::clBtnFace;
}

void TclPCButtonedPainter::GetTabContentMargins(int, TclPCDistance& margins)
{
    margins = HasImages() ? TclPCDistance{3, 4} : TclPCDistance{4, 4};
}

// Truncated captions keep the ordinary margins, so the second margin pass of the layout arrives at
// the same available length.
void TclPCButtonedPainter::GetTruncatedTabContentMargins(int visibleIndex, TclPCDistance& margins)
{
    GetTabContentMargins(visibleIndex, margins);
}

bool TclPCButtonedPainter::UseActiveTabMetrics(int visibleIndex)
{
    // A focused flat button shows its raised hot border, so its content stays in place.
    const TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    // Focus overrides the pushed-in states: a tab that is both current and focused gives false
    // here.
    return !tab->IsFocused() && IsPushedIn(tab);
}

// ------------------------------------------------------------------------------------------------------------
// Buttons

bool TclPCButtonsPainter::UseActiveTabMetrics(int visibleIndex)
{
    const TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    // Here focus counts as pushed in, unlike in the shared version, so a focused button is drawn
    // sunken and its content shifts with it.
    return tab->IsFocused() || IsPushedIn(tab);
}

// Draws two nested frames and fills what is left. A tab of 0,0,80,24 gets its outer frame there,
// the inner one at 1,1,79,23 and the body colour in 2,2,78,22.
void TclPCButtonsPainter::PaintTabShape(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const win::RECT full = tab->FullRect();
    const bool sunken = UseActiveTabMetrics(visibleIndex);
    controls::TclCanvas& canvas = Canvas();
    const win::RECT inner = controls::clRectExpand(full, -1, -1);
    // Sunken and raised differ only in the order of the two colours within each frame; the
    // rectangles are the same.
    if (sunken) {
        canvas.DrawTwoToneFrame(full, gui::cl3DDkShadow, gui::clBtnHighlight);
        canvas.DrawTwoToneFrame(inner, gui::clBtnShadow, gui::cl3DLight);
    } else {
        canvas.DrawTwoToneFrame(full, gui::clBtnHighlight, gui::cl3DDkShadow);
        canvas.DrawTwoToneFrame(inner, gui::cl3DLight, gui::clBtnShadow);
    }
    canvas.FillRectColor(controls::clRectExpand(full, -2, -2), GetTabBodyColor(visibleIndex));
    DrawTabFocusRect(visibleIndex, inner);
}

// ------------------------------------------------------------------------------------------------------------
// FlatButtons

void TclPCFlatButtonsPainter::PaintTabShape(int visibleIndex)
{
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    win::RECT rect = tab->FullRect();
    if (UseActiveTabMetrics(visibleIndex)) {
        // The border function takes rect by reference, so the fill below covers whatever area it
        // leaves.
        DrawNavigatorButtonBorder(rect, nbsPressed);
    } else if (tab->IsHot() || tab->IsFocused()) {
        Canvas().DrawTwoToneFrame(rect, gui::clBtnHighlight, gui::clBtnShadow);
        rect = controls::clRectExpand(rect, -1, -1);
    }
    Canvas().FillRectColor(rect, GetTabBodyColor(visibleIndex));
    // Growing by one pixel undoes the shrinking of the hot or focused case: 0,0,80,24 was cut to
    // 1,1,79,23, and the focus rectangle is again based on 0,0,80,24.
    DrawTabFocusRect(visibleIndex, controls::clRectExpand(rect, 1, 1));
}

// Finds the strip between a tab and its neighbour from their normal rectangles. gap and
// linesRunDown are meant for use only when the result is true.
bool TclPCFlatButtonsPainter::SeparatorGap(int visibleIndex, win::RECT& gap, bool& linesRunDown)
{
    TclCustomTabControl* control = Control();
    TclVisibleTabList& visible = control->VisibleTabs();
    TclTab* tab = visible.Tab(visibleIndex);
    const win::RECT rect = tab->NormalRect();
    if (!control->Rotate()) {
        if (visibleIndex + 1 >= visible.Count()) {
            return false;
        }
        TclTab* next = visible.Tab(visibleIndex + 1);
        // The last displayed tab of a row has no separator, even when the next index exists in
        // another row.
        if (!next->IsDisplayed() || next->VisibleRow() != tab->VisibleRow()) {
            return false;
        }
        const bool reversed = control->IsDisplayOrderReversed();
        linesRunDown = !control->IsRowVertical();
        if (linesRunDown) {
            // With reversed order the next tab lies at the lower coordinates. A tab spanning 100
            // to 160 has its gap at 90 to 100 then, and at 160 to 170 otherwise.
            gap = reversed ? win::RECT{rect.left - separatorGap, rect.top, rect.left, rect.bottom}
                           : win::RECT{rect.right, rect.top, rect.right + separatorGap, rect.bottom};
        } else {
            gap = reversed ? win::RECT{rect.left, rect.top - separatorGap, rect.right, rect.top}
                           : win::RECT{rect.left, rect.bottom, rect.right, rect.bottom + separatorGap};
        }
        return true;
    }
    // Rotated tabs stand in columns across the rows; the separator lies between a tab and the one of the
    // next row that starts where it starts.
    if (control->RowCount() < 2 || tab->VisibleRow() >= control->RowCount() - 1) {
        return false;
    }
    const bool vertical = control->IsRowVertical();
    for (int i = 0; i < visible.Count(); ++i) {
        TclTab* other = visible.Tab(i);
        const win::RECT o = other->NormalRect();
        // The tab wanted is in the following row and starts at the same place along the row: same
        // top for vertical rows, same left for horizontal ones. If there is none, the loop ends
        // and no separator is drawn.
        if (other->VisibleRow() != tab->VisibleRow() + 1 || (vertical ? o.top != rect.top : o.left != rect.left)) {
            continue;
        }
        linesRunDown = vertical;
        if (vertical) {
            // The next row can lie on either side, so the gap is measured between the two facing
            // edges instead of using separatorGap.
            gap = o.left >= rect.right ? win::RECT{rect.right, rect.top, o.left, rect.bottom}
                                       : win::RECT{o.right, rect.top, rect.left, rect.bottom};
        } else {
            gap = o.top >= rect.bottom ? win::RECT{rect.left, rect.bottom, rect.right, o.top}
                                       : win::RECT{rect.left, o.bottom, rect.right, rect.top};
        }
        // Rows that touch leave a gap without area, which counts as no separator.
        return !controls::clRectHasNoArea(gap);
    }
    return false;
}

void TclPCFlatButtonsPainter::PaintTab(int visibleIndex)
{
    TclPCButtonedPainter::PaintTab(visibleIndex);
    win::RECT gap{};
    bool linesRunDown = true;
    if (!SeparatorGap(visibleIndex, gap, linesRunDown)) {
        return;
    }
    controls::TclCanvas& canvas = Canvas();
    // Skips the drawing when no part of the gap lies in the current clip region.
    if (!win::RectVisible(canvas.GetDCHandle(), &gap)) {
        return;
    }
    canvas.FillRectColor(gap, Control()->Color());
    const win::RECT tab = ParentInfo().VisibleTab(visibleIndex)->NormalRect();
    // The lines keep clear of the tab's ends: for a tab from 0 to 24 they cover pixels 1 to 21.
    // With a gap starting at 160 the dark line is at 164 and the light one at 165.
    if (linesRunDown) {
        const int x = gap.left + 4;
        canvas.FillRectColor({x, tab.top + 1, x + 1, tab.bottom - 2}, gui::clBtnShadow);
        canvas.FillRectColor({x + 1, tab.top + 1, x + 2, tab.bottom - 2}, gui::clBtnHighlight);
    } else {
        const int y = gap.top + 4;
        canvas.FillRectColor({tab.left + 1, y, tab.right - 2, y + 1}, gui::clBtnShadow);
        canvas.FillRectColor({tab.left + 1, y + 1, tab.right - 2, y + 2}, gui::clBtnHighlight);
    }
    // Must follow the drawing: from here on, fills through this clip region cannot paint over the
    // separator.
    canvas.ExcludeFromClip(gap);
}

}  // namespace pagecontrol

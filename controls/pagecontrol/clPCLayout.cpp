// The layout pass of the tab control: normal sizes, one scrolled row or broken and balanced rows, the
// row arrangement around the page, the cross positions of the rows, and scrolling a tab into view.

#include "controls/pagecontrol/clPC.h"

#include "controls/pagecontrol/clPCImageList.h"
#include "controls/pagecontrol/clPCPainters.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pagecontrol {

namespace {

// Holds a bool true for the lifetime of a scope and clears it on each way out, early returns
// included. It keeps a reference, so the bool must outlive the object. Relayout uses it for
// inLayout_, so a nested call to Relayout finds the flag set and returns at once.
struct LayoutFlag {
    bool& flag;
    explicit LayoutFlag(bool& f) : flag(f) { flag = true; }
    ~LayoutFlag() { flag = false; }
};

// A run of consecutive visible tabs forming one row.
struct RowRange {
    int first;
    int last;
};

}  // namespace

// Captions run vertically when exactly one of two things holds: the row is vertical, or the tabs
// are rotated. A vertical row of rotated tabs therefore has horizontal captions, and
// pcoTopToBottomText matters only in the vertical cases.
TclPCCaptionDirection TclCustomTabControl::CaptionDirection() const
{
    const bool vertical = IsRowVertical() != rotate_;
    if (!vertical) {
        return cdHorizontal;
    }
    return HasOption(pcoTopToBottomText) ? cdTopToBottom : cdBottomToTop;
}

// Tells PlaceTabs to lay tabs from the far end of the row, so that their order follows the reading
// direction of the captions. An unrotated vertical row with bottom-to-top text puts its first tab
// at the bottom. A vertical row of rotated tabs is not reversed, since its captions are
// horizontal.
bool TclCustomTabControl::IsDisplayOrderReversed() const
{
    const TclPCCaptionDirection direction = CaptionDirection();
    if (IsRowVertical()) {
        return direction == cdBottomToTop;
    }
    return rotate_ && direction == cdTopToBottom;
}

// Space a tab takes along the row. A rotated tab lies across the row, so the shared tab height
// counts here and its width goes into the row thickness instead (see CalculateRowThickness).
int TclCustomTabControl::TabExtent(const TclTab* tab) const
{
    return rotate_ ? tabs_->TabNormalHeight() : tab->NormalWidth();
}

int TclCustomTabControl::VisibleIndexOfTabIndex(int tabIndex) const
{
    if (tabIndex == -1) {
        return -1;
    }
    int index = 0;
    if (visibleTabs_.Find(tabIndex, index)) {
        return index;
    }
    // The tab is not among the visible ones, so the index left by Find is used, capped at the last
    // visible tab. With no visible tabs the cap is -1, which callers read as no current tab.
    return std::min(index, visibleTabs_.Count() - 1);
}

// Recomputes the cached visible index from tabIndex_. The new value is stored before either
// repaint, so painting the old tab already sees it as no longer current.
void TclCustomTabControl::UpdateCurrentVisibleIndex(bool repaint)
{
    const int value = VisibleIndexOfTabIndex(tabIndex_);
    if (value == currentVisibleIndex_) {
        return;
    }
    const int old = currentVisibleIndex_;
    currentVisibleIndex_ = value;
    if (!repaint) {
        return;
    }
    // The old index may date from before tabs were removed or hidden, so it is checked against the
    // present count before it is used for a repaint.
    if (old >= 0 && old < visibleTabs_.Count()) {
        RepaintTab(old, clpcrCurrent);
    }
    if (value >= 0) {
        RepaintTab(value, clpcrCurrent);
    }
}

// ------------------------------------------------------------------------------------------------------------
// The pass

void TclCustomTabControl::Relayout()
{
    if (IsLoading() || inLayout_ || !painter_ || destroying_ || !tabs_) {
        return;
    }
    LayoutFlag guard(inLayout_);
    // The children's handlers run while the pass realigns them; one that frees this control must
    // leave it whole until the pass and the program code that started it are over.
    gui::TFreeHold hold(this);
    // ResetLayoutState may change currentVisibleIndex_, so the value from before the pass is kept.
    // It is put back near the end so that UpdateCurrentVisibleIndex can compare old with new and
    // repaint both tabs. An index beyond the present count becomes -1.
    int remembered = currentVisibleIndex_;
    if (remembered >= visibleTabs_.Count()) {
        remembered = -1;
    }
    painter_->UpdateStyleMetrics();
    // Zero or less means no limit and stays as it is. A real limit is raised to the painter's
    // minimum, which is asked for only after the style metrics are updated.
    if (maxRotatedTabWidth_ > 0) {
        maxRotatedTabWidth_ = std::max(maxRotatedTabWidth_, painter_->GetTabMinWidth(-1));
    }
    DropRotatedCaptions();
    ResetLayoutState();
    const TclPCNavigatorButtons oldButtons = navigatorButtons_;
    if (visibleTabs_.Count() == 0) {
        navigatorButtons_ = 0;
        CalculateTabsArea(0);
    } else {
        CalculateNormalSizes();
        if (multiLine_) {
            PlaceMultipleRows();
        } else {
            PlaceSingleRow();
        }
    }
    // Buttons shown before the pass but not after it. If both arrows and the close button give way
    // to the close button alone, the two arrow bits are dropped, and clearing them below keeps a
    // vanished button from staying hot or pressed.
    const TclPCNavigatorButtons dropped = oldButtons & TclPCNavigatorButtons(~navigatorButtons_);
    hotButtons_ &= TclPCNavigatorButtons(~dropped);
    pressedButton_ &= TclPCNavigatorButtons(~dropped);

    for (int i = 0; i < visibleTabs_.Count(); ++i) {
        if (painter_->HasTabImage(i) && visibleTabs_.Tab(i)->IsDisplayed()) {
            painter_->RepaintTab(i, clpcrCaption);
        }
    }
    if (Images() && Images()->Count() > 0) {
        const TclPCCaptionDirection direction = CaptionDirection();
        // Native painting and horizontal captions take unrotated images. Otherwise the numeric
        // value of the caption direction is passed as the rotation, so the enum values matter
        // here.
        imageList_->SetImageRotation(painter_->IsNativePainting() || direction == cdHorizontal ? 0 : int(direction));
    }
    Realign();
    Invalidate();
    // Restores the index from before the pass, so the next call sees a difference and repaints if
    // the current tab has moved to another visible index.
    currentVisibleIndex_ = remembered;
    UpdateCurrentVisibleIndex(true);
    UpdateNavigatorButtonStates();
    UpdateHotState();
}

// Brings the stored indices back into range before anything is placed. With three visible tabs a
// first displayed tab of 5 becomes 2, while a hot, pressed or focused index of 5 becomes -1. With
// no visible tabs the first displayed tab ends as -1.
void TclCustomTabControl::ResetLayoutState()
{
    startRowRect_ = {};
    endRowRect_ = {};
    const int count = visibleTabs_.Count();
    if (firstDisplayedTab_ == -1 && count > 0) {
        firstDisplayedTab_ = 0;
    }
    if (firstDisplayedTab_ >= count) {
        firstDisplayedTab_ = count - 1;
    }
    lastDisplayedTab_ = firstDisplayedTab_;
    for (int* index : {&hotTab_, &currentVisibleIndex_, &pressedTab_, &focusedTab_}) {
        if (*index >= count) {
            *index = -1;
        }
    }
    // Zero rows means that nothing has been placed yet. RearrangeRowsForCurrent tests for it and
    // leaves the rows alone.
    rowCount_ = 0;
    if (tabIndex_ >= tabs_->Count()) {
        tabIndex_ = tabs_->Count() - 1;
    }
    startRowCount_ = 0;
}

// Asks the painter for fresh sizes on each pass. This matters because BreakRows and StretchRow
// overwrite normalWidth_; without a new start, widths stretched in one pass would feed the next.
// Hidden tabs get width 0.
void TclCustomTabControl::CalculateNormalSizes()
{
    tabs_->SetTabNormalHeight(painter_->CalculateTabNormalHeight());
    for (int i = 0; i < tabs_->Count(); ++i) {
        TclTab* tab = tabs_->Tab(i);
        tab->normalWidth_ = tab->Visible() ? painter_->CalculateTabNormalWidth(tab) : 0;
    }
}

// The painter works out the area for a given set of buttons, so a caller that changes the set must
// call this again before it uses RowLength or RowBounds.
void TclCustomTabControl::CalculateTabsArea(TclPCNavigatorButtons buttons)
{
    tabsArea_ = {};
    painter_->CalculateTabsAreaBounds(buttons, tabsArea_);
}

// Buttons for a row that needs no scrolling: no arrows, and the go dialog button only if it is
// asked for permanently. The close button is left out in multi-line mode, even when all tabs end
// up in one row.
TclPCNavigatorButtons TclCustomTabControl::ButtonsWhenAllFit() const
{
    TclPCNavigatorButtons buttons = 0;
    if (HasOption(pcoCloseButton) && !multiLine_) {
        buttons |= clPCButtonBit(nbClose);
    }
    if (HasOption(pcoGoDialog) && HasOption(pcoAlwaysShowGoDialogButton)) {
        buttons |= clPCButtonBit(nbGoDialog);
    }
    return buttons;
}

// Buttons for a row too long for its area. Here pcoGoDialog alone is enough to show the go dialog
// button, and pcoNoArrows removes both arrows together.
TclPCNavigatorButtons TclCustomTabControl::ButtonsWhenScrolling() const
{
    TclPCNavigatorButtons buttons = 0;
    if (!HasOption(pcoNoArrows)) {
        buttons |= clPCButtonBit(nbTopLeft) | clPCButtonBit(nbBottomRight);
    }
    if (HasOption(pcoGoDialog)) {
        buttons |= clPCButtonBit(nbGoDialog);
    }
    if (HasOption(pcoCloseButton) && !multiLine_) {
        buttons |= clPCButtonBit(nbClose);
    }
    return buttons;
}

// ------------------------------------------------------------------------------------------------------------
// One row

void TclCustomTabControl::PlaceSingleRow()
{
    const int count = visibleTabs_.Count();
    rowCount_ = 1;
    // Counts the rows on the top or left side of the page. A single row at the bottom or right
    // belongs to the other group, hence 0.
    startRowCount_ = tabPosition_ == tpTop || tabPosition_ == tpLeft ? 1 : 0;
    const int previous = std::clamp(firstDisplayedTab_, 0, count - 1);

    firstDisplayedTab_ = 0;
    navigatorButtons_ = ButtonsWhenAllFit();
    CalculateTabsArea(navigatorButtons_);
    // PlaceTabs is skipped when the row has no length, so the flag must be cleared here or a
    // result from an earlier pass would count as a fit.
    lastTabFits_ = false;
    if (tabsArea_.RowLength >= 1) {
        PlaceTabs(0, count - 1, true);
    }
    if (!lastTabFits_) {
        firstDisplayedTab_ = previous;
        navigatorButtons_ = ButtonsWhenScrolling();
        CalculateTabsArea(navigatorButtons_);
        if (tabsArea_.RowLength >= 1) {
            // Starts from the earlier scroll position. With length 100, no gap and four tabs of
            // 40, starting at tab 3 leaves room, so the loop below tries 2 (80, fits) and then 1
            // (120, too long) and settles on 2.
            PlaceTabs(firstDisplayedTab_, count - 1, false);
            if (lastTabFits_) {
                // Fill the room left at the end with earlier tabs, never before the first one.
                while (firstDisplayedTab_ > 0) {
                    --firstDisplayedTab_;
                    PlaceTabs(firstDisplayedTab_, count - 1, false);
                    if (!lastTabFits_) {
                        ++firstDisplayedTab_;
                        // The failed try has overwritten positions, lastDisplayedTab_ and
                        // lastTabFits_, so the accepted start is placed again.
                        PlaceTabs(firstDisplayedTab_, count - 1, false);
                        break;
                    }
                }
            }
        }
    }
    if (tabsArea_.RowLength < 1) {
        return;
    }
    for (int i = firstDisplayedTab_; i <= lastDisplayedTab_; ++i) {
        TclTab* tab = visibleTabs_.Tab(i);
        tab->row_ = 0;
        tab->visibleRow_ = 0;
    }
    // The thickness must follow the placement, because for rotated tabs it can depend on which
    // tabs are displayed, and PositionRows then needs the thickness.
    CalculateRowThickness();
    PositionRows();
}

// Sets the coordinate along the row for tabs first to last and records how far it got. Unless
// forced, it stops once the next tab would start outside the row, so the last displayed tab may be
// cut off. With start 0, length 100, gap 2 and tabs of 40, they start at 0, 42 and 84; the third
// ends at 123, so lastTabFits_ is false.
void TclCustomTabControl::PlaceTabs(int first, int last, bool forced)
{
    const bool vertical = IsRowVertical();
    const win::RECT& bounds = tabsArea_.RowBounds;
    const int start = vertical ? bounds.top : bounds.left;
    // Inclusive coordinate of the last pixel, which is why the edges below add or subtract 1. In
    // reversed order with the same numbers the first tab covers 60 to 99 and the next one ends at
    // 57.
    const int end = start + tabsArea_.RowLength - 1;
    TclPCDistance spacing;
    painter_->GetTabsSpacing(spacing);
    const int gap = rotate_ ? spacing.dh : spacing.dw;
    const bool reversed = IsDisplayOrderReversed();

    int position = reversed ? end : start;
    int farEdge = position;
    lastDisplayedTab_ = first;
    for (int i = first; i <= last; ++i) {
        TclTab* tab = visibleTabs_.Tab(i);
        const int extent = TabExtent(tab);
        lastDisplayedTab_ = i;
        int along = 0;
        int next = 0;
        if (reversed) {
            farEdge = position - extent + 1;
            along = farEdge;
            next = farEdge - 1 - gap;
        } else {
            farEdge = position + extent - 1;
            along = position;
            next = farEdge + 1 + gap;
        }
        (vertical ? tab->normalTopLeft_.y : tab->normalTopLeft_.x) = along;
        if (!forced && i < last && (reversed ? next < start : next > end)) {
            break;
        }
        position = next;
    }
    // Both parts are needed: the loop may have stopped before the last tab, or reached it and
    // placed it partly outside.
    lastTabFits_ = lastDisplayedTab_ == last && (reversed ? farEdge >= start : farEdge <= end);
}

void TclCustomTabControl::CalculateRowThickness()
{
    const int count = visibleTabs_.Count();
    if (count == 0) {
        tabRowThickness_ = 0;
        return;
    }
    if (!rotate_) {
        tabRowThickness_ = tabs_->TabNormalHeight();
        return;
    }
    int first = 0;
    int last = count - 1;
    // A single row normally takes its thickness from the displayed tabs only, so scrolling can
    // change it. With pcoFixedTabWidthWhenRotated, or in multi-line mode, all visible tabs count
    // and it stays the same while scrolling.
    if (!multiLine_ && !HasOption(pcoFixedTabWidthWhenRotated)) {
        first = firstDisplayedTab_;
        last = lastDisplayedTab_;
    }
    TclTab* widest = visibleTabs_.Tab(first);
    for (int i = first + 1; i <= last; ++i) {
        if (visibleTabs_.Tab(i)->NormalWidth() > widest->NormalWidth()) {
            widest = visibleTabs_.Tab(i);
        }
    }
    tabRowThickness_ = widest->NormalWidth();
    widestRotatedCaption_ = clPCGetTabTextSize(widest).cx;
    // The limit only ever narrows the row: a widest tab of 120 with a limit of 80 gives 80, but a
    // widest tab of 60 stays at 60.
    if (maxRotatedTabWidth_ > 0 && maxRotatedTabWidth_ >= painter_->GetTabMinWidth(-1)
        && maxRotatedTabWidth_ < tabRowThickness_) {
        tabRowThickness_ = maxRotatedTabWidth_;
    }
}

// Sets the coordinate across the row and the rectangles of the two row groups. Visible rows below
// startRowCount_ are stacked from the near edge, the others against the far edge. It relies on
// visibleRow_, startRowCount_, tabRowThickness_ and tabsArea_ being current.
void TclCustomTabControl::PositionRows()
{
    const bool vertical = IsRowVertical();
    const int rows = rowCount_;
    const int n = startRowCount_;
    const int h = tabRowThickness_;
    TclPCDistance spacing;
    painter_->GetTabsSpacing(spacing);
    const int s = rotate_ ? spacing.dw : spacing.dh;
    const win::RECT& rb = tabsArea_.RowBounds;
    const win::RECT& b = tabsArea_.Bounds;
    const int crossStart = vertical ? rb.left : rb.top;
    const int crossEnd = vertical ? rb.right : rb.bottom;
    const int boundsStart = vertical ? b.left : b.top;
    const int boundsEnd = vertical ? b.right : b.bottom;

    int first = 0;
    int last = 0;
    clPCGetVisibleTabRange(this, first, last);
    for (int i = first; i <= last; ++i) {
        TclTab* tab = visibleTabs_.Tab(i);
        const int r = tab->visibleRow_;
        // With 3 rows, 2 of them at the start, thickness 20, spacing 2 and a cross range of 0 to
        // 200, the rows lie at 0, 22 and 180.
        const int cross = r < n ? crossStart + r * (h + s) : crossEnd - (rows - r) * h - (rows - r - 1) * s;
        (vertical ? tab->normalTopLeft_.x : tab->normalTopLeft_.y) = cross;
        painter_->GetTabRectCorrection(i, tab->correction_);
    }

    auto makeRect = [&](int near, int far) {
        return vertical ? win::RECT{near, b.top, far, b.bottom} : win::RECT{b.left, near, b.right, far};
    };
    // The sum counts one spacing per row, so the one after the last row is taken off again: two
    // rows of 20 with spacing 2 end at 42, before the painter's adjustment. Both edges are kept
    // inside the bounds.
    int startFar = std::min(crossStart + n * (h + s) - s + tabsArea_.StartRowsEdgeAdjustment, boundsEnd);
    int endNear = std::max(crossEnd - (rows - n) * (h + s) + s + tabsArea_.EndRowsEdgeAdjustment, boundsStart);
    // When both groups exist and the area is too small, their rectangles could overlap. The group
    // on the side of tabPosition_ keeps its extent and the opposite one gives way.
    if (n > 0 && n < rows) {
        if (tabPosition_ == tpTop || tabPosition_ == tpLeft) {
            if (endNear < startFar + s) {
                endNear = std::min(startFar + s, boundsEnd);
            }
        } else if (startFar > endNear - s) {
            startFar = std::max(endNear - s, boundsStart);
        }
    }
    startRowRect_ = n > 0 ? makeRect(boundsStart, startFar) : win::RECT{};
    endRowRect_ = n < rows ? makeRect(endNear, boundsEnd) : win::RECT{};
}

// ------------------------------------------------------------------------------------------------------------
// Several rows

void TclCustomTabControl::PlaceMultipleRows()
{
    navigatorButtons_ = 0;
    CalculateTabsArea(0);
    if (tabsArea_.RowLength < 1) {
        return;
    }
    BreakRows();
    // One row is handed over whole, since it may need buttons and is not stretched.
    if (rowCount_ == 1) {
        PlaceSingleRow();
        return;
    }
    const int count = visibleTabs_.Count();
    int rowStart = 0;
    // The loop runs one step past the last tab so that the final row is finished by the same code
    // as the others.
    for (int i = 1; i <= count; ++i) {
        if (i == count || visibleTabs_.Tab(i)->row_ != visibleTabs_.Tab(rowStart)->row_) {
            if (!rotate_ && !raggedRight_) {
                StretchRow(rowStart, i - 1);
            }
            PlaceTabs(rowStart, i - 1, false);
            rowStart = i;
        }
    }
    CalculateRowThickness();
    ArrangeRows();
    PositionRows();
}

// Fills rows greedily and gives each tab as long as the row, or longer, a row of its own. Such a
// tab also ends a run of ordinary tabs, and each run is balanced separately, so tabs do not move
// across it.
void TclCustomTabControl::BreakRows()
{
    const int count = visibleTabs_.Count();
    const int length = tabsArea_.RowLength;
    TclPCDistance spacing;
    painter_->GetTabsSpacing(spacing);
    const int gap = rotate_ ? spacing.dh : spacing.dw;
    auto spansRows = [this](int first, int last) {
        return first < last && visibleTabs_.Tab(first)->row_ != visibleTabs_.Tab(last)->row_;
    };

    int rows = 1;
    std::int64_t used = 0;
    bool rowEmpty = true;
    int runStart = 0;
    for (int i = 0; i < count; ++i) {
        TclTab* tab = visibleTabs_.Tab(i);
        const int extent = TabExtent(tab);
        if (extent < length) {
            // The used length already includes the gap after the previous tab. With length 100 and
            // gap 2, tabs of 40, 40 and 30 give 84 + 30 = 114, so the third opens a new row. A tab
            // that ends exactly at the length still fits.
            if (!rowEmpty && used + extent > length) {
                ++rows;
                used = std::int64_t(extent) + gap;
            } else {
                used += std::int64_t(extent) + gap;
            }
            rowEmpty = false;
            tab->row_ = rows - 1;
            continue;
        }
        if (!rowEmpty) {
            ++rows;
        }
        if (spansRows(runStart, i - 1)) {
            BalanceRun(runStart, i - 1);
        }
        // Cuts the tab down to the row length, but only if its minimum width is smaller than that;
        // otherwise it keeps its width and runs past the row.
        if (!rotate_ && painter_->GetTabMinWidth(i) < length) {
            tab->normalWidth_ = length;
        }
        tab->row_ = rows - 1;
        // Opens the next row in advance. Since rowEmpty is set below, the following tab uses that
        // row rather than opening another, and no empty row is counted after the last tab.
        if (i != count - 1) {
            ++rows;
        }
        used = 0;
        rowEmpty = true;
        runStart = i + 1;
    }
    if (spansRows(runStart, count - 1)) {
        BalanceRun(runStart, count - 1);
    }
    rowCount_ = rows;
}

// Evens out the rows of one run by moving tabs between neighbouring rows while the sum of squared
// unused lengths falls. Order and row count are kept, because a row with a single tab gives none
// away; BreakRows relies on this for rowCount_. Sums and squares are 64-bit, as squared lengths
// can outgrow an int.
void TclCustomTabControl::BalanceRun(int firstTab, int lastTab)
{
    if (rotate_ && raggedRight_) {
        return;
    }
    const std::int64_t length = tabsArea_.RowLength;
    TclPCDistance spacing;
    painter_->GetTabsSpacing(spacing);
    const std::int64_t gap = rotate_ ? spacing.dh : spacing.dw;

    std::vector<std::int64_t> extents;
    for (int i = firstTab; i <= lastTab; ++i) {
        extents.push_back(TabExtent(visibleTabs_.Tab(i)));
    }
    // Running sums of the extents, so the width of any range is one subtraction plus its inner
    // gaps.
    std::vector<std::int64_t> prefix(extents.size() + 1, 0);
    for (std::size_t i = 0; i < extents.size(); ++i) {
        prefix[i + 1] = prefix[i] + extents[i];
    }
    auto width = [&](const RowRange& r) {
        return prefix[std::size_t(r.last - firstTab + 1)] - prefix[std::size_t(r.first - firstTab)]
               + gap * (r.last - r.first);
    };
    auto deviation = [&](const RowRange& r) {
        const std::int64_t d = length - width(r);
        return d * d;
    };
    auto total = [&](const std::vector<RowRange>& rows) {
        std::int64_t sum = 0;
        for (const RowRange& r : rows) {
            sum += deviation(r);
        }
        return sum;
    };
    // A move that the receiving row accepts: it lowers its own deviation and still fits.
    auto accepted = [&](const RowRange& before, const RowRange& after) {
        return deviation(after) < deviation(before) && width(after) <= length;
    };

    std::vector<RowRange> rows;
    const int baseRow = visibleTabs_.Tab(firstTab)->row_;
    for (int i = firstTab; i <= lastTab; ++i) {
        const int row = visibleTabs_.Tab(i)->row_;
        if (rows.empty() || visibleTabs_.Tab(rows.back().last)->row_ != row) {
            rows.push_back({i, i});
        } else {
            rows.back().last = i;
        }
    }

    // Each round accepts one improvement that strictly lowers the total and then starts over. The
    // total is a whole number that cannot go below zero, so the loop ends. The two later searches
    // run only if the earlier ones found nothing.
    for (;;) {
        bool improved = false;
        const std::int64_t startTotal = total(rows);
        std::vector<RowRange> copy = rows;
        // Works from the last row upwards, pulling tabs down from the row above. With length 100,
        // no gap and four tabs of 30, rows of 90 and 30 total 100 + 4900 = 5000; moving one tab
        // gives 60 and 60, total 3200. A second move would return to 5000 and is refused.
        for (std::size_t r = copy.size() - 1; r >= 1 && !improved; --r) {
            while (copy[r - 1].last > copy[r - 1].first) {
                const RowRange current{copy[r].first - 1, copy[r].last};
                const RowRange previous{copy[r - 1].first, copy[r - 1].last - 1};
                const std::int64_t before = total(copy);
                const std::int64_t after =
                    before - deviation(copy[r]) - deviation(copy[r - 1]) + deviation(current) + deviation(previous);
                if (!accepted(copy[r], current) || after > before) {
                    break;
                }
                // The moves stay in the copy even when this pair alone brings no gain, so rows
                // further up can build on them. Only a lower total than at the start of the round
                // makes them final.
                copy[r] = current;
                copy[r - 1] = previous;
            }
            if (total(copy) < startTotal) {
                rows = copy;
                improved = true;
            }
        }
        // Tries a single move up: a row takes the first tab of the row after it.
        for (std::size_t r = 0; !improved && r + 1 < rows.size(); ++r) {
            if (rows[r + 1].last == rows[r + 1].first) {
                continue;
            }
            std::vector<RowRange> trial = rows;
            trial[r].last += 1;
            trial[r + 1].first += 1;
            if (accepted(rows[r], trial[r]) && total(trial) < startTotal) {
                rows = trial;
                improved = true;
            }
        }
        // Tries a single move down: a row takes the last tab of the row before it.
        for (std::size_t r = 1; !improved && r < rows.size(); ++r) {
            if (rows[r - 1].last == rows[r - 1].first) {
                continue;
            }
            std::vector<RowRange> trial = rows;
            trial[r].first -= 1;
            trial[r - 1].last -= 1;
            if (accepted(rows[r], trial[r]) && total(trial) < startTotal) {
                rows = trial;
                improved = true;
            }
        }
        if (!improved) {
            break;
        }
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        for (int i = rows[k].first; i <= rows[k].last; ++i) {
            visibleTabs_.Tab(i)->row_ = baseRow + int(k);
        }
    }
}

// Shares the spare length among the tabs in proportion to their widths. A row that is already
// full, or has no width to divide by, is left as it is.
void TclCustomTabControl::StretchRow(int firstTab, int lastTab)
{
    const std::int64_t length = tabsArea_.RowLength;
    TclPCDistance spacing;
    painter_->GetTabsSpacing(spacing);
    const std::int64_t gap = spacing.dw;
    std::int64_t sum = 0;
    for (int i = firstTab; i <= lastTab; ++i) {
        sum += visibleTabs_.Tab(i)->NormalWidth();
    }
    const std::int64_t extra = length - (sum + gap * (lastTab - firstTab));
    if (sum <= 0 || extra <= 0) {
        return;
    }
    std::int64_t placed = 0;
    for (int i = firstTab; i < lastTab; ++i) {
        TclTab* tab = visibleTabs_.Tab(i);
        tab->normalWidth_ = int(tab->NormalWidth() + tab->NormalWidth() * extra / sum);
        placed += tab->normalWidth_;
    }
    // The last tab takes what integer division left over, so the row ends exactly at its length.
    // Widths 30, 30 and 31 with length 100 and gap 2 leave 5 spare and become 31, 31 and 34.
    visibleTabs_.Tab(lastTab)->normalWidth_ = int(length - gap * (lastTab - firstTab) - placed);
}

// Derives visibleRow_ and startRowCount_ from row_ and the current tab. Since row_ is only read,
// the method can run again whenever the current tab changes. Up to the final mirroring the rows
// are numbered as for a top or left control, with the highest number nearest the page.
void TclCustomTabControl::ArrangeRows()
{
    const int rows = rowCount_;
    const int count = visibleTabs_.Count();
    if (rows == 0 || count == 0) {
        return;
    }
    bool reversed = false;
    if (IsRowVertical()) {
        const bool topToBottom = CaptionDirection() == cdTopToBottom && !rotate_;
        reversed = topToBottom != (tabPosition_ == tpRight);
    } else {
        reversed = rotate_ && !HasOption(pcoTopToBottomText);
        if (tabPosition_ == tpBottom) {
            reversed = !reversed;
        }
    }
    for (int i = 0; i < count; ++i) {
        TclTab* tab = visibleTabs_.Tab(i);
        tab->visibleRow_ = reversed ? rows - tab->row_ - 1 : tab->row_;
    }
    int startRows = rows;
    // The tab at TabIndex: a pass after an insert, a delete, a move or a tab hidden before it runs before
    // the remembered current visible index is recomputed.
    const int current = VisibleIndexOfTabIndex(tabIndex_);
    if (current != -1) {
        const int currentRow = visibleTabs_.Tab(current)->visibleRow_;
        if (scrollOpposite_) {
            // Rows up to the current one stay on the control's own side, with the current one
            // nearest the page; those after it go to the opposite side.
            startRows = currentRow + 1;
        } else if (painter_->ClassRef()->MovesActiveRowToFrame()) {
            for (int i = 0; i < count; ++i) {
                TclTab* tab = visibleTabs_.Tab(i);
                // Rotates the rows so that the current one gets the highest number. With 3 rows
                // and row 0 current, rows 0, 1 and 2 become 2, 0 and 1.
                tab->visibleRow_ = (tab->visibleRow_ + rows - currentRow - 1) % rows;
            }
        }
    }
    // At the bottom or right the page lies before the rows, so the numbering is mirrored, and the
    // count is turned into the number of rows on the opposite, starting side.
    if (tabPosition_ == tpBottom || tabPosition_ == tpRight) {
        for (int i = 0; i < count; ++i) {
            TclTab* tab = visibleTabs_.Tab(i);
            tab->visibleRow_ = rows - tab->visibleRow_ - 1;
        }
        startRows = rows - startRows;
    }
    startRowCount_ = startRows;
}

// Moves the existing rows for a new current tab without measuring or breaking them again. It
// reuses the area and thickness of the last pass.
void TclCustomTabControl::RearrangeRowsForCurrent()
{
    if (!painter_ || rowCount_ == 0 || IsLoading()) {
        return;
    }
    ArrangeRows();
    PositionRows();
}

// ------------------------------------------------------------------------------------------------------------
// Scrolling

void TclCustomTabControl::ScrollToTab(int visibleIndex)
{
    if (visibleIndex < 0 || visibleIndex >= visibleTabs_.Count() || !painter_) {
        return;
    }
    if (visibleIndex < firstDisplayedTab_ || firstDisplayedTab_ < 0) {
        firstDisplayedTab_ = visibleIndex;
        return;
    }
    if (visibleIndex < lastDisplayedTab_) {
        return;
    }
    // The last displayed tab may be cut off, so its rectangle decides. The end here is exclusive,
    // to match the right and bottom of a RECT, unlike the inclusive end in PlaceTabs.
    if (visibleIndex == lastDisplayedTab_) {
        const bool vertical = IsRowVertical();
        const win::RECT rect = visibleTabs_.Tab(visibleIndex)->NormalRect();
        const int start = vertical ? tabsArea_.RowBounds.top : tabsArea_.RowBounds.left;
        const int end = start + tabsArea_.RowLength;
        const bool fits = vertical ? rect.top >= start && rect.bottom <= end : rect.left >= start && rect.right <= end;
        if (fits) {
            return;
        }
    }
    CalculateTabsArea(navigatorButtons_);
    if (tabsArea_.RowLength < 1) {
        firstDisplayedTab_ = visibleIndex;
        return;
    }
    TclPCDistance spacing;
    painter_->GetTabsSpacing(spacing);
    const std::int64_t gap = rotate_ ? spacing.dh : spacing.dw;
    firstDisplayedTab_ = visibleIndex;
    std::int64_t used = TabExtent(visibleTabs_.Tab(visibleIndex));
    // Counts back over earlier tabs while they still fit in front of the target. With length 100,
    // gap 2 and tabs of 40, target 5 gives 82 with tab 4 and 124 with tab 3, so tab 4 becomes the
    // first. A target longer than the row becomes the first itself.
    while (firstDisplayedTab_ > 0) {
        const std::int64_t candidate = used + gap + TabExtent(visibleTabs_.Tab(firstDisplayedTab_ - 1));
        if (candidate > tabsArea_.RowLength) {
            break;
        }
        used = candidate;
        --firstDisplayedTab_;
    }
}

int TclCustomTabControl::VisibleIndexAt(int x, int y)
{
    if (!painter_ || hideTabs_) {
        return -1;
    }
    int first = 0;
    int last = 0;
    clPCGetVisibleTabRange(this, first, last);
    for (int i = std::max(first, 0); i <= last; ++i) {
        const win::RECT rect = visibleTabs_.Tab(i)->VisibleRect();
        // The rectangle is a first filter; the painter then decides whether the point really hits
        // the tab. If several tabs accept it, the lowest index wins.
        if (controls::clRectContainsXY(rect, x, y) && painter_->IsTabHitAt(i, x, y)) {
            return i;
        }
    }
    return -1;
}

}  // namespace pagecontrol

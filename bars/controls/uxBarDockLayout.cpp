// Where a toolbar lands in a dock and how each row lays its toolbars out.

#include "bars/controls/uxBarDockControl.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "platform/rtl/ScopeExit.h"

#include <algorithm>
#include <vector>

namespace bars {

namespace {

// One toolbar of a row while the row is laid out, as if the dock were horizontal: along the row is x.
struct RowItem {
    TuxBarControl* control;
    TuxDockCol* col;
    int borderAlong = 0;
    int borderAcross = 0;
    int min = 0;
    int full = 0;
    // The column's stored place along the row.
    int stored = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    bool itemsHidden = false;
};

// The sums of a length over the toolbars before each place, the last one over all of them: a row of
// thousands of toolbars is laid out without adding up the ones before each again.
std::vector<int> SumsBefore(const std::vector<RowItem>& items, int RowItem::*field)
{
    std::vector<int> sums(items.size() + 1, 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        sums[i + 1] = sums[i] + items[i].*field;
    }
    return sums;
}

// Between the least and the most the toolbars before it take (the least wins when they cross).
int ClampBetween(int value, int least, int most) { return std::max(least, std::min(value, most)); }

// Every toolbar at its full length, from the last back: each keeps its stored place as far as the
// ones after it leave room and the ones before it need.
template <class FullThickness>
void LayoutWithRoom(std::vector<RowItem>& items, int length, FullThickness fullThickness)
{
    const std::vector<int> fullBefore = SumsBefore(items, &RowItem::full);
    int end = length;
    for (std::size_t i = items.size(); i-- > 0;) {
        RowItem& item = items[i];
        item.width = item.full;
        item.height = fullThickness(item);
        item.left = std::max(std::min(item.stored, end - item.full), fullBefore[i]);
        end = item.left;
    }
}

// Too little room: from the last toolbar back each takes what is left after its place, down to its
// least length with its items hidden behind the mark; the first takes whatever remains.
template <class FullThickness, class ThicknessAt>
void LayoutShrinking(std::vector<RowItem>& items, int length, bool vertical, TuxBarControl* moving,
                     FullThickness fullThickness, ThicknessAt thicknessAt)
{
    const std::vector<int> minSums = SumsBefore(items, &RowItem::min);
    const std::vector<int> fullSums = SumsBefore(items, &RowItem::full);
    int remaining = length;
    for (std::size_t i = items.size(); i-- > 0;) {
        RowItem& item = items[i];
        const int minBefore = minSums[i];
        const int fullBefore = fullSums[i];
        int place = ClampBetween(item.stored, minBefore, fullBefore);
        if (moving && i > 0 && items[i - 1].control == moving) {
            // The toolbar dragged just before this one pushes it no further than where it ends.
            const RowItem& dragged = items[i - 1];
            const int draggedEnd = std::max(dragged.stored, minSums[i - 1]) + dragged.full;
            if (draggedEnd < place) {
                place = draggedEnd;
                win::POINT position = item.col->Position();
                (vertical ? position.y : position.x) = place;
                item.col->SetPosition(position);
            }
        }
        if (remaining - place < item.full) {
            item.itemsHidden = !(item.control->IsFloatingOrMultiLine() || item.min == item.full);
            item.width = std::max(remaining - place, item.min);
            item.height = thicknessAt(item, item.width) + item.borderAcross;
        } else {
            item.width = item.full;
            item.height = fullThickness(item);
        }
        if (i == 0 && item.width < remaining) {
            item.width = remaining;
        }
        item.left = ClampBetween(remaining - item.width, minBefore, fullBefore);
        remaining -= item.width;
    }
}

// Toolbars that ask for the rest of the row (all of them when the manager aligns the bars) close up to
// the one before; one that asks stretches to the next.
void GiveRestSpace(std::vector<RowItem>& items, int length, bool alignAll)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        RowItem& item = items[i];
        TuxBar* bar = item.control->Bar();
        const bool rest = bar && bar->UseRestSpace();
        if (!rest && !alignAll) {
            continue;
        }
        item.left = i == 0 ? 0 : items[i - 1].left + items[i - 1].width;
        if (rest) {
            const int end = i + 1 < items.size() ? items[i + 1].left : length;
            item.width = std::max(end - item.left, item.min);
        }
    }
}

}  // namespace

int TuxDockControl::FindColIndex(int rowIndex, win::POINT screenPoint)
{
    TuxDockRow* row = GetRow(rowIndex);
    if (!row || row->GetColCount() == 0) {
        return 0;
    }
    win::POINT point = ScreenToClient(screenPoint);
    TuxBars* bars = GetBars();
    if (TuxBarControl* moving = bars ? bars->MovingBarControl() : nullptr; moving && !moving->IsDockingLocked()) {
        win::POINT offset{};
        moving->GetDragOffset(GetDockingStyle(), offset);
        point.x -= offset.x;
        point.y -= offset.y;
    }
    const int along = IsVertical() ? point.y : point.x;
    for (int i = 0; i < row->GetColCount(); ++i) {
        TuxBar* bar = row->GetCol(i)->BarControl()->Bar();
        if (bar && (IsVertical() ? bar->DockedTop() : bar->DockedLeft()) >= along) {
            return i;
        }
    }
    return row->GetColCount();
}

void TuxDockControl::InsertBarControl(TuxBarControl* barControl, win::POINT screenPoint, bool update)
{
    if (!barManager_) {
        return;
    }
    TuxBar* bar = barControl->Bar();
    const bool locked = barControl->IsDockingLocked();
    int rowIndex = 0;
    bool newRow = false;
    if (locked && UsesStoredRow() && bar) {
        rowIndex = bar->Row();
        // A stored row that shows no bar (it holds only hidden bars' places) leaves the bar alone on it
        // already: a row made in front of it would move those hidden bars a row down, so that the layout
        // read back from what was stored would differ from the one stored.
        const bool showsNoBar = rowIndex >= 0 && rowIndex < GetRowCount() && GetRow(rowIndex)->GetColCount() == 0;
        newRow = bar->OneOnRow() && !showsNoBar;
    } else {
        rowIndex = FindRowAt(screenPoint, newRow);
    }
    if (bar && bar->WholeRow()) {
        newRow = true;
    }
    const bool loading = locked && (barManager_->IsLoadingBars() || barManager_->IsCreatingBarHandles());
    if (loading) {
        // No more rows than bars can ever hold one: a stored row past them is taken as the last.
        rowIndex = std::clamp(rowIndex, 0, GetBars()->Count());
        while (GetRowCount() <= rowIndex) {
            AppendRow();
        }
    } else {
        rowIndex = std::clamp(rowIndex, 0, std::max(newRow ? GetRowCount() : GetRowCount() - 1, 0));
    }
    if (rowIndex >= GetRowCount() || GetRow(rowIndex)->HoldsWholeRowBarBesides(bar)) {
        newRow = true;
    }

    TuxDockRow* row = nullptr;
    TuxDockCol* col = nullptr;
    if (newRow) {
        row = loading ? GetRow(rowIndex) : InsertRow(rowIndex);
        col = row->AddCol(barControl);
    } else {
        row = GetRow(rowIndex);
        col = row->InsertCol(FindColIndex(rowIndex, screenPoint), barControl);
    }
    if (bar) {
        bar->MoveToRow(row);
    }

    win::POINT point = screenPoint;
    if (!locked) {
        // The toolbar's top-left, from the point of it that is dragged.
        win::POINT offset{};
        barControl->GetDragOffset(GetDockingStyle(), offset);
        point.x -= offset.x;
        point.y -= offset.y;
    }
    point = ScreenToClient(point);
    if (IsHorizontal()) {
        point.x = std::max(point.x, 0);
    } else {
        point.y = std::max(point.y, 0);
    }
    col->SetPosition(point);

    if (update) {
        if (!barControl->IsMoving()) {
            barControl->SetBounds(point.x, point.y, barControl->Width(), barControl->Height());
        }
        UpdateDock();
        if (!barManager_->IsLoading()) {
            col->StorePosition();
        }
    }
}

void TuxDockControl::LayoutRow(int rowIndex, int length)
{
    TuxDockRow* row = GetRow(rowIndex);
    if (!row || !barManager_ || row->GetColCount() == 0) {
        return;
    }
    const TuxBarDockingStyle style = GetDockingStyle();
    const bool vertical = IsVertical();
    std::vector<RowItem> items;
    // Each toolbar's size is asked at several lengths below, and its view info recomputed once, after its
    // bounds are applied, rather than at every answer.
    rtl::ScopeExit sized([&items] {
        for (RowItem& item : items) {
            item.control->SetSizedByDock(false);
        }
    });
    for (int i = 0; i < row->GetColCount(); ++i) {
        TuxDockCol* col = row->GetCol(i);
        TuxBarControl* control = col->BarControl();
        TuxBar* bar = control->Bar();
        RowItem& item = items.emplace_back(RowItem{control, col});
        control->SetSizedByDock(true);
        item.stored = vertical ? col->Position().y : col->Position().x;
        control->SetItemsHidden(false);
        if (control->ItemLinks()) {
            control->ItemLinks()->SetShownLimit(-1);
        }
        if (bar) {
            item.borderAlong = vertical ? bar->VertBorderSize(style) : bar->HorzBorderSize(style);
            item.borderAcross = vertical ? bar->HorzBorderSize(style) : bar->VertBorderSize(style);
        }
        item.min = (vertical ? control->MinHeightFor(style) : control->MinWidthFor(style)) + item.borderAlong;
        item.full = (vertical ? control->FullHeightFor(style) : control->FullWidthFor(style)) + item.borderAlong;
        if (!control->IsMarkVisible() && item.min != item.full) {
            item.min += control->GetPainter()->MarkButtonSize(control);
        }
        control->SetMinimumLength(item.min);
        control->SetFullLength(item.full);
    }

    // The thickness a toolbar takes at a length along the row.
    const auto thicknessAt = [&](const RowItem& item, int lengthAlong) -> int {
        int inner = lengthAlong - item.borderAlong;
        if (!item.control->GetPainter()->SupportsQuickCustomizing()) {
            inner -= item.control->GetPainter()->MarkButtonSize(item.control);
        }
        win::SIZE size{};
        if (vertical) {
            item.control->CalcSizeForHeight(style, inner, size);
            return int(size.cx);
        }
        item.control->CalcSizeForWidth(style, inner, size);
        return int(size.cy);
    };
    const auto fullThickness = [&](const RowItem& item) -> int {
        if (item.control->IsFloatingOrMultiLine()) {
            return thicknessAt(item, item.full) + item.borderAcross;
        }
        return (vertical ? item.control->FullWidthFor(style) : item.control->FullHeightFor(style)) + item.borderAcross;
    };
    TuxBar* firstBar = items.front().control->Bar();
    if (firstBar && firstBar->WholeRow()) {
        RowItem& item = items.front();
        item.left = 0;
        item.width = std::max(length, item.min);
        item.height = thicknessAt(item, item.width) + item.borderAcross;
        item.itemsHidden = !item.control->IsFloatingOrMultiLine() && item.width < item.full;
    } else if (length >= SumsBefore(items, &RowItem::full).back()) {
        LayoutWithRoom(items, length, fullThickness);
    } else {
        TuxBars* bars = GetBars();
        LayoutShrinking(items, length, vertical, bars ? bars->MovingBarControl() : nullptr, fullThickness, thicknessAt);
    }
    GiveRestSpace(items, length, barManager_->AutoAlignBars());

    // Apply: one thickness for the row, each toolbar laid out at its width once more.
    win::RECT rowRect{};
    GetRowRect(rowIndex, rowRect);
    const int rowTop = vertical ? rowRect.left : rowRect.top;
    RowItem& last = items.back();
    if (last.itemsHidden) {
        last.width = std::max(length - last.left, last.min);
    }
    int thickness = 0;
    for (const RowItem& item : items) {
        thickness = std::max(thickness, item.height);
    }
    for (RowItem& item : items) {
        thicknessAt(item, item.width);
        item.control->SetSizedByDock(false);
        item.control->SetDockedBounds(vertical ? win::RECT{rowTop, item.left, rowTop + thickness, item.left + item.width}
                                               : win::RECT{item.left, rowTop, item.left + item.width, rowTop + thickness});
        const unsigned recomputes = item.control->ViewInfoRecomputes();
        item.control->ApplyDockedBounds();
        // A new size recomputed it already.
        if (item.control->ViewInfoRecomputes() == recomputes) {
            item.control->RecomputeViewInfo();
        }
        // Last: the toolbar's own layout of its items above knows nothing of what the row left out.
        item.control->SetItemsHidden(item.itemsHidden);
    }
}

}  // namespace bars

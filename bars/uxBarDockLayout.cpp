// Where a toolbar lands in a dock and how each row lays its toolbars out.

#include "bars/uxBarDockControl.h"

#include "bars/uxBarManager.h"
#include "bars/uxBarToolbarControl.h"

#include <algorithm>
#include <vector>

namespace bars {

namespace {

// The docking lock of a toolbar that the dock cannot ask: every insertion but the dragged toolbar's
// takes its bar's stored row.
bool DockingLocked(TuxDockControl* dock, TuxBarControl* barControl)
{
    // A dock without a bars collection counts as locked. Only the control that the collection
    // reports as moving is unlocked.
    TuxBars* bars = dock->GetBars();
    return !(bars && bars->MovingBarControl() == barControl);
}

}  // namespace

// Gives the first column whose bar starts at or past the point, measured along the row. With bars
// docked at 0, 100 and 200, a point at 120 gives index 2; a point past them all gives the column
// count, which appends.
int TuxDockControl::FindColIndex(int rowIndex, win::POINT screenPoint)
{
    TuxDockRow* row = GetRow(rowIndex);
    if (!row || row->GetColCount() == 0) {
        return 0;
    }
    const win::POINT point = ScreenToClient(screenPoint);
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
    const bool locked = DockingLocked(this, barControl);
    int rowIndex = 0;
    bool newRow = false;
    // A bar that is not being dragged returns to its stored row; otherwise the point decides both
    // the row and whether a new one opens.
    if (locked && UsesStoredRow() && bar) {
        rowIndex = bar->Row();
        newRow = bar->OneOnRow();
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
        // Stored rows may arrive in any order, so missing ones are made empty. Row 3 in a dock
        // with one row and five bars appends rows until there are four.
        while (GetRowCount() <= rowIndex) {
            AppendRow();
        }
    } else {
        // A new row may go one past the end, an existing one may not: with two rows the limits are
        // 2 and 1. An empty dock gives 0, which the next test turns into a new row.
        rowIndex = std::clamp(rowIndex, 0, std::max(newRow ? GetRowCount() : GetRowCount() - 1, 0));
    }
    if (rowIndex >= GetRowCount()) {
        newRow = true;
    } else {
        TuxDockRow* existing = GetRow(rowIndex);
        // A row that holds another whole-row bar cannot be shared.
        for (int i = 0; i < existing->GetColCount(); ++i) {
            TuxBar* other = existing->GetCol(i)->BarControl()->Bar();
            if (other && other != bar && other->WholeRow()) {
                newRow = true;
            }
        }
    }

    TuxDockRow* row = nullptr;
    TuxDockCol* col = nullptr;
    if (newRow) {
        // While loading, the row already stands at its stored index; inserting one would shift the
        // rows behind it and break their numbers.
        row = loading ? GetRow(rowIndex) : InsertRow(rowIndex);
        col = row->AddCol(barControl);
    } else {
        row = GetRow(rowIndex);
        col = row->InsertCol(FindColIndex(rowIndex, screenPoint), barControl);
    }
    row->UpdateOneOnRow();
    if (bar) {
        bar->MoveToRow(row);
    }

    win::POINT point = ScreenToClient(screenPoint);
    if (IsHorizontal()) {
        // Only the coordinate along the row is kept from going negative.
        point.x = std::max(point.x, 0);
    } else {
        point.y = std::max(point.y, 0);
    }
    col->SetPosition(point);

    if (update) {
        // The dragged control keeps its bounds at this step.
        if (GetBars()->MovingBarControl() != barControl) {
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
    if (!row || !barManager_) {
        return;
    }
    win::RECT rowRect{};
    GetRowRect(rowIndex, rowRect);
    const int rowStart = IsVertical() ? rowRect.left : rowRect.top;
    const TuxBarDockingStyle style = GetDockingStyle();
    const int count = row->GetColCount();
    std::vector<win::SIZE> sizes(std::size_t(count), win::SIZE{});
    std::vector<int> lefts(std::size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        win::SIZE size = row->GetCol(i)->BarControl()->CalcSizeForDockingStyle(style);
        // From here cx runs along the row and cy across it, whatever the dock's side.
        if (IsVertical()) {
            std::swap(size.cx, size.cy);
        }
        sizes[std::size_t(i)] = size;
    }
    // From the last toolbar back: each keeps its stored place as far as the ones after it leave room.
    int end = length;
    // The summed lengths of the toolbars before the current one, which is the least offset it may
    // take.
    int before = 0;
    for (int i = 0; i < count; ++i) {
        before += sizes[std::size_t(i)].cx;
    }
    for (int i = count - 1; i >= 0; --i) {
        before -= sizes[std::size_t(i)].cx;
        const win::POINT stored = row->GetCol(i)->Position();
        int left = IsVertical() ? stored.y : stored.x;
        // Two toolbars of 100 stored at 250 and 260 in a length of 300 land at 100 and 200. In a
        // length of 150 the lower bound wins: they land at 0 and 100, and the last one runs past
        // the end instead of overlapping.
        left = std::max(std::min(left, end - sizes[std::size_t(i)].cx), before);
        lefts[std::size_t(i)] = left;
        end = left;
    }
    // The thickest toolbar sets the thickness for the whole row.
    int thickness = 0;
    for (const win::SIZE& size : sizes) {
        thickness = std::max(thickness, int(size.cy));
    }
    for (int i = 0; i < count; ++i) {
        TuxBarControl* control = row->GetCol(i)->BarControl();
        const int left = lefts[std::size_t(i)];
        const int width = sizes[std::size_t(i)].cx;
        const win::RECT bounds = IsVertical() ? win::RECT{rowStart, left, rowStart + thickness, left + width}
                                              : win::RECT{left, rowStart, left + width, rowStart + thickness};
        if (control->BoundsRect() != bounds) {
            control->SetBoundsRect(bounds);
        }
    }
}

}  // namespace bars

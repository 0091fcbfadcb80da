#pragma once
// The dock control: the strip at a form's edge (or a dock placed on a form) that docked toolbars sit in,
// in rows of columns, one column per docked bar control. Declared here as far as the bars, the manager
// and the painters ask it; the docks fill it.

#include "bars/uxBars.h"

#include "platform/gui/core/CustomControl.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/GdiTypes.h"

namespace bars {

class TuxBarControl;
class TuxBarManager;
class TuxBarPainter;
class TuxDockControl;

// One docked bar control in a row, at its position along the row.
class TuxDockCol {
public:
    virtual ~TuxDockCol() = default;
    virtual TuxBarControl* BarControl() const = 0;
    virtual win::POINT Position() const = 0;
};

// One row of a dock: the bars in it, each with its column.
class TuxDockRow {
public:
    virtual ~TuxDockRow() = default;
    virtual TuxDockControl* DockControl() const = 0;
    virtual void AddBar(TuxBar* bar) = 0;
    // A row left empty is removed from its dock and freed when asked.
    virtual void RemoveBar(TuxBar* bar, bool freeWhenEmpty) = 0;
    virtual void RemoveBarControl(TuxBarControl* barControl) = 0;
    virtual int GetColCount() const = 0;
    virtual TuxDockCol* GetCol(int index) const = 0;
};

class TuxDockControl : public gui::TCustomControl {
public:
    using TCustomControl::TCustomControl;

    virtual TuxBarPainter* GetPainter() = 0;
    // Fills a rectangle of the dock's client area as the dock's own background shows there.
    virtual void FillBackground(win::HDC dc, const win::RECT& rect, win::HBRUSH brush, gui::TColor color) = 0;
    virtual bool HasBackgroundBitmap() = 0;
    virtual bool UseBufferedBackground() = 0;

    virtual TuxBarManager* BarManager() const = 0;
    // The side the dock's alignment gives.
    virtual TuxBarDockingStyle SideFromAlign() const = 0;
    // One of the manager's four edge docks.
    virtual bool IsManagerDock() const = 0;
    virtual bool GetAllowDocking(TuxBar* bar) = 0;
    virtual int GetRowCount() const = 0;
    // Null outside 0 .. GetRowCount() - 1.
    virtual TuxDockRow* RowAt(int index) const = 0;
    // Appends an empty row.
    virtual TuxDockRow* AppendRow() = 0;
    // The class of the bar controls made for bars docked here.
    virtual const classes::TClassInfo& GetBarControlClass() const = 0;
    // Chooses the row from the point (from the bar's stored row while the control's docking lock is held)
    // and inserts a column; with update the dock lays out again.
    virtual void InsertBarControl(TuxBarControl* barControl, win::POINT screenPoint, bool update) = 0;
    virtual void RemoveBarControl(TuxBarControl* barControl, TuxDockCol* col, bool update) = 0;
    // Lays out the docked bar controls again; not while the manager is locked or destroying.
    virtual void UpdateDock() = 0;
    // Rows left without bars go.
    virtual void RemoveEmptyRows() = 0;
    virtual void UpdateColor() = 0;
    virtual void UpdateBorder() = 0;
    // Set while the dock's bar windows are being destroyed.
    virtual bool DestroyingBarWindows() const = 0;
};

// A dock placed on a form; a bar names it as its DockControl.
class TuxBarDockControl : public TuxDockControl {
public:
    using TuxDockControl::TuxDockControl;
};

}  // namespace bars

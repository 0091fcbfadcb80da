#pragma once
// Dock controls: the strip along a form edge (or placed anywhere on a form) in which docked toolbars sit
// side by side in rows. A dock keeps its toolbars in rows of columns (one column per toolbar, with the
// place it was last stored at), finds where a dropped or dragged toolbar lands, lays every row out
// (stored positions kept, toolbars that do not fit shrunk, the rest of a row given to bars that ask for
// it), sizes itself to its rows and paints its background. Every manager owns four edge docks
// (CreateForDockingStyle); a form may place TuxBarDockControl components with published properties.

#include "bars/model/keyboard/uxBarAccessibility.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/core/CustomControl.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/GdiTypes.h"

#include <memory>
#include <utility>
#include <vector>

namespace gui {
class TBitmap;
class TGraphic;
}  // namespace gui

namespace bars {

class TuxBarControl;
class TuxBarManager;
class TuxBarPainter;
class TuxDockControl;
class TuxDockRow;

// The alignments a placed dock may take.
enum TuxBarDockAlign { dalNone, dalTop, dalBottom, dalLeft, dalRight };
const classes::TTypeInfo& DockAlignType();

// The side a dock aligned so serves: left, right and bottom are their own sides, everything else the top.
TuxBarDockingStyle DockingStyleOfAlign(gui::TAlign align);

// One docked toolbar in a row, with the place (its Left and Top in the dock) it was last stored at.
class TuxDockCol {
public:
    TuxDockCol(TuxDockRow* row, TuxBarControl* barControl);
    ~TuxDockCol();
    TuxDockCol(const TuxDockCol&) = delete;
    TuxDockCol& operator=(const TuxDockCol&) = delete;

    TuxDockRow* Row() const { return row_; }
    TuxBarControl* BarControl() const { return barControl_; }
    // The bar took a whole row when its column was made (a bar that changes that is docked anew).
    bool WholeRow() const { return wholeRow_; }
    win::POINT Position() const { return position_; }
    void SetPosition(win::POINT position) { position_ = position; }
    // The toolbar's current Left and Top become the stored place.
    void StorePosition();
    // The toolbar was freed: the column no longer names it.
    void BarControlGone() { barControl_ = nullptr; }

private:
    TuxDockRow* row_;
    TuxBarControl* barControl_;
    // The toolbar names this column (a newer column for the same toolbar takes that over).
    bool named_ = true;
    bool wholeRow_;
    win::POINT position_{};
};

// One row of a dock: its columns in order along the row, and the bars whose stored row it is.
class TuxDockRow {
public:
    explicit TuxDockRow(TuxDockControl* dockControl);
    // Frees the columns and takes every bar out of the row.
    ~TuxDockRow();
    TuxDockRow(const TuxDockRow&) = delete;
    TuxDockRow& operator=(const TuxDockRow&) = delete;

    TuxDockControl* DockControl() const { return dockControl_; }

    TuxDockCol* AddCol(TuxBarControl* barControl);
    TuxDockCol* InsertCol(int index, TuxBarControl* barControl);
    // Deletes the control's column, if it has one here.
    void RemoveBarControl(TuxBarControl* barControl);
    void DeleteCol(int index);
    // A bar whose control is docked here without a column yet gets one at the bar's docked offsets.
    void AddBar(TuxBar* bar);
    // With freeWhenEmpty a row left without bars leaves its dock and is freed: touch it no more then.
    void RemoveBar(TuxBar* bar, bool freeWhenEmpty);

    int GetColCount() const { return int(cols_.size()); }
    // Null outside 0 .. GetColCount() - 1.
    TuxDockCol* GetCol(int index) const;
    int IndexOfBarControl(const TuxBarControl* barControl) const;
    int BarCount() const { return int(bars_.size()); }
    TuxBar* GetBar(int index) const { return bars_.at(std::size_t(index)); }
    bool HasDockedBar() const;
    // A bar of the row other than this one takes the whole row.
    bool HoldsWholeRowBarBesides(const TuxBar* bar) const;
    // Every bar of the row learns whether it is alone in it.
    void UpdateOneOnRow();

private:
    // A column came or went (the row had `before` columns): when that changes whether a bar is alone in
    // the row, or a bar that joined the row does not know yet, every bar is told; otherwise only the bar
    // of the column, if it still belongs to the row. A row of thousands of toolbars is filled one
    // column at a time: telling every bar each time made that take the square of their number.
    void ColumnsChanged(int before, TuxBarControl* barControl);

    TuxDockControl* dockControl_;
    std::vector<std::unique_ptr<TuxDockCol>> cols_;
    std::vector<TuxBar*> bars_;
    // Every bar of the row knows whether it is alone in it.
    bool allTold_ = false;
    // The columns of bars that take a whole row: mostly none, so that a row of thousands of toolbars is
    // not looked through at every toolbar docked in it.
    int wholeRowCols_ = 0;
};

class TuxDockControl : public gui::TCustomControl {
public:
    explicit TuxDockControl(classes::TComponent* owner);
    ~TuxDockControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // One of a manager's four edge docks, placed on the manager's form.
    static TuxDockControl* CreateForDockingStyle(classes::TComponent* owner, TuxBarDockingStyle style,
                                                 TuxBarManager* manager);

    // Virtual operations in slot order.
    virtual void ManagerChanged();
    virtual void LayoutRows();
    virtual void LayoutRow(int rowIndex, int length);
    virtual bool GetAllowDocking(TuxBar* bar);
    virtual void UpdateColor();
    virtual int CalcRowsSize();
    virtual bool ReadSunkenBorder();
    // True: a toolbar inserted under its docking lock goes to its bar's stored row.
    virtual bool UsesStoredRow() { return true; }
    virtual void AdjustSize();
    virtual void ShowToolbarsPopup();
    virtual const classes::TClassInfo& GetBarControlClass() const;
    virtual TuxBarPainter* GetPainter();
    // Fills a rectangle of the client area as the dock's background shows there.
    virtual void PaintBackground(win::HDC dc, const win::RECT& rect, gui::TColor color, win::HBRUSH brush,
                                 const win::RECT& clipRect);
    virtual bool HasBackgroundBitmap();
    virtual bool IsDesigning() const;
    virtual bool UseBufferedBackground();
    virtual void RepaintBars();
    virtual void FreeBackgroundBuffer();
    virtual void UpdateDoubleBuffering();
    virtual bool IsBarDockControl() const { return false; }
    // The helper that describes it to keyboard navigation, made on first request from its helper class.
    IuxBarAccessibilityHelper* IAccessibilityHelper();
    virtual TclAccessibilityHelperClass GetAccessibilityHelperClass();

    TuxBarManager* BarManager() const { return barManager_; }
    // Leaves the old manager's dock list and joins the new one's.
    void WriteBarManager(TuxBarManager* manager);
    // The side an edge dock serves; a placed dock's follows its alignment.
    TuxBarDockingStyle GetDockingStyle() const;
    bool IsManagerDock() const { return dockingStyle_ != dsNone; }
    bool IsVertical() const;
    bool IsHorizontal() const { return !IsVertical(); }
    // Rows grow away from the form edge from 0 (left and top docks); far docks keep their far edge.
    bool IsNearEdge() const;
    TuxBars* GetBars() const;
    bool AllowDocking() const { return allowDocking_; }
    void SetAllowDocking(bool value) { allowDocking_ = value; }
    gui::TBitmap* BackgroundBitmap() const { return backgroundBitmap_.get(); }
    // The background a skin draws once for the whole dock; emptied with the background buffer.
    gui::TBitmap* SkinBackground() const { return skinBackground_.get(); }
    // Copies the picture (none empties the bitmap).
    void SetBackgroundBitmap(gui::TBitmap* bitmap);
    // Set while a docked toolbar destroys its window.
    bool DestroyingBarWindows() const { return barWindowsDestroying_; }
    void SetDestroyingBarWindows(bool value) { barWindowsDestroying_ = value; }

    // Rows and columns.
    int GetRowCount() const { return int(rows_.size()); }
    // Null outside 0 .. GetRowCount() - 1.
    TuxDockRow* GetRow(int index) const;
    int IndexOfRow(const TuxDockRow* row) const;
    TuxDockRow* InsertRow(int index);
    TuxDockRow* AppendRow() { return InsertRow(GetRowCount()); }
    // Takes the row out of the list and frees it.
    void DeleteRow(TuxDockRow* row);
    // Rows left without bars go.
    void RemoveEmptyRows();

    // Where toolbars land.
    virtual void InsertBarControl(TuxBarControl* barControl, win::POINT screenPoint, bool update);
    virtual void RemoveBarControl(TuxBarControl* barControl, TuxDockCol* col, bool update);
    void MoveBarControl(TuxBarControl* barControl, win::POINT screenPoint);
    // The row a point falls in; newRow when it opens a row there.
    int FindRowAt(win::POINT screenPoint, bool& newRow);
    int FindColIndex(int rowIndex, win::POINT screenPoint);
    // The drop span of a row (-1 before the first, GetRowCount() after the last) across the dock, in
    // client coordinates: part 0 before its 5-pixel band, part 1 the band, part 2 after it.
    void GetRowBand(int rowIndex, int part, int& start, int& end);
    // Moves the point across the dock to where it gives back the row rowIndex (or a new row there).
    void CalcNewRowPoint(int rowIndex, bool oneOnRow, win::POINT& screenPoint);
    // Client coordinates; empty for a row that does not exist.
    void GetRowRect(int rowIndex, win::RECT& rect);
    // The dock's extent across for one row: its thickest docked toolbar and, but for the last row,
    // the painter's row spacing.
    int RowExtent(int rowIndex);
    // Screen coordinates.
    void GetDockingZoneRect(win::RECT& rect);
    void StoreColPositions();
    // Lays the rows out again and sizes the dock; not while the manager is locked (the request waits for
    // the lock's last release), loading or going.
    virtual void UpdateDock();
    bool TakeLayoutAskedUnderLock() { return std::exchange(layoutAskedUnderLock_, false); }
    // The frames of the dock and of every docked toolbar are calculated again.
    virtual void RefreshFrames();
    int CalcDockSize();
    void BackgroundChanged(classes::TObject* sender);

    // The forms the dock sits in.
    gui::TCustomForm* MainForm();
    gui::TCustomForm* MainOrMDIChildForm();
    gui::TCustomForm* InnermostForm();

    // The form's idle action pass: the items of every shown bar update from their actions.
    void InitiateAction() override;

protected:
    void CreateParams(gui::TCreateParams& params) override;
    void WndProc(win::TMessage& message) override;
    void Paint() override;
    void AlignControls(gui::TControl* control, win::RECT& rect) override;
    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    // The size a dock without rows takes.
    virtual int EmptySize() { return 0; }
    // The manager or the dock itself reads stored data.
    bool IsLoading() const;
    void UpdateColorFromManager();

private:
    void LayoutRowsAligned();
    void CloseMenusOfResizedDock();
    void RepaintStatusBars();

    bool allowDocking_ = true;
    std::unique_ptr<gui::TBitmap> backgroundBitmap_;
    std::unique_ptr<gui::TBitmap> backgroundBuffer_;
    std::unique_ptr<gui::TBitmap> skinBackground_;
    TuxBarManager* barManager_ = nullptr;
    TuxBarDockingStyle dockingStyle_ = dsNone;
    bool barWindowsDestroying_ = false;
    bool layoutAskedUnderLock_ = false;
    // Set while the dock takes the thickness of the rows it has just laid out.
    bool fittingRows_ = false;
    std::vector<std::unique_ptr<TuxDockRow>> rows_;
    TuxBarAccessibilityHelperHolder accessibilityHelper_;
};

// A dock placed on a form; a bar names it as its DockControl.
class TuxBarDockControl : public TuxDockControl {
public:
    explicit TuxBarDockControl(classes::TComponent* owner);
    ~TuxBarDockControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void ManagerChanged() override;
    bool GetAllowDocking(TuxBar* bar) override;
    void UpdateColor() override;
    int CalcRowsSize() override;
    bool ReadSunkenBorder() override;
    bool IsBarDockControl() const override { return true; }

    // Published.
    TuxBarDockAlign Align() const;
    // The toolbars take the side of the new alignment under the manager's update lock.
    void SetAlign(TuxBarDockAlign value);
    bool AllowZeroSizeInDesignTime() const { return allowZeroSizeInDesignTime_; }
    void SetAllowZeroSizeInDesignTime(bool value);
    // Setting either makes the dock keep its own colour.
    void SetColor(gui::TColor value);
    void SetParentColor(bool value);
    bool SunkenBorder() const { return sunkenBorder_; }
    void SetSunkenBorder(bool value);
    bool UseOwnColor() const { return useOwnColor_; }
    void SetUseOwnColor(bool value);
    bool UseOwnSunkenBorder() const { return useOwnSunkenBorder_; }
    void SetUseOwnSunkenBorder(bool value);
    bool IsColorStored() const;
    bool IsParentColorStored() const;

protected:
    void CreateParams(gui::TCreateParams& params) override;
    void WndProc(win::TMessage& message) override;
    void Paint() override;
    int EmptySize() override;

private:
    bool sunkenBorder_ = false;
    bool useOwnColor_ = false;
    bool useOwnSunkenBorder_ = false;
    bool allowZeroSizeInDesignTime_ = false;
};

}  // namespace bars

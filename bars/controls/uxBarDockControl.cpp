/*
 * Keeps toolbars in rows along an edge of a form, and sizes, paints and hit-tests that strip. A
 * dock owns its rows, a row owns its columns, and a column ties one toolbar control to its place;
 * a row also lists bars, which may have no column for the moment. Frame changes, alignment and
 * removals lead to UpdateDock, which lays out the rows and then has AdjustSize fit the dock's
 * thickness to them. FindRowAt turns a screen point into a row and CalcNewRowPoint a row into a
 * point, both through GetRowBand. TuxBarDockControl adds published properties, registration with
 * the manager and its own colour and border.
 */
#include "bars/controls/uxBarDockControl.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace bars {

namespace {

// The band of a row that opens a new row when a toolbar is dropped into it.
constexpr int RowBandSize = 5;

// The depth of the strip before the first row and after the last that still counts as the dock. It
// also places the band inside a row: with 23, BandOffset gives (23 - 5) / 2 = 9.
int ZoneSize(const TuxDockControl* dock)
{
    return dock->GetBars() ? TuxBars::DockZoneMargin : 23;
}

// Where the band begins inside its span, counted from the span's near end.
int BandOffset(int zone) { return (zone - RowBandSize) / 2; }

}  // namespace

// The names stand in the same order as the alignment table in TuxBarDockControl::SetAlign; a new
// value has to be added to both.
const classes::TTypeInfo& DockAlignType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarDockAlign", {"dalNone", "dalTop", "dalBottom", "dalLeft", "dalRight"});
    return type;
}

// An alignment that names no edge, alNone included, counts as top, so the result is never dsNone.
TuxBarDockingStyle DockingStyleOfAlign(gui::TAlign align)
{
    switch (align) {
    case gui::alLeft:
        return dsLeft;
    case gui::alRight:
        return dsRight;
    case gui::alBottom:
        return dsBottom;
    default:
        return dsTop;
    }
}

// --- Columns ---

// The control knows its column, so that finding it costs nothing in a row of thousands.
TuxDockCol::TuxDockCol(TuxDockRow* row, TuxBarControl* barControl)
    : row_(row), barControl_(barControl), wholeRow_(barControl->Bar() && barControl->Bar()->WholeRow())
{
    // A control may get its new column before the old one is gone. The old column gives up its
    // claim here, so that its destructor does not wipe the link to the new one.
    if (TuxDockCol* previous = barControl_->DockCol()) {
        previous->named_ = false;
    }
    barControl_->SetDockCol(this);
}

// The control's link is cleared only by the column that it still names.
TuxDockCol::~TuxDockCol()
{
    if (named_ && barControl_) {
        barControl_->SetDockCol(nullptr);
    }
}

// Takes the place the control has now, which the layout may since have moved away from the
// position the column was given.
void TuxDockCol::StorePosition() { position_ = {barControl_->Left(), barControl_->Top()}; }

// --- Rows ---

TuxDockRow::TuxDockRow(TuxDockControl* dockControl) : dockControl_(dockControl) {}

// Columns go first, so that their controls stop naming them. The list of bars is taken out of the
// member before the bars are told, so a call back into this row finds it empty. A bar that already
// names another row keeps that link.
TuxDockRow::~TuxDockRow()
{
    cols_.clear();
    for (TuxBar* bar : std::exchange(bars_, {})) {
        if (bar->DockRow() == this) {
            bar->SetDockRow(nullptr);
        }
    }
}

TuxDockCol* TuxDockRow::AddCol(TuxBarControl* barControl) { return InsertCol(GetColCount(), barControl); }

// An index outside the row is clamped: -1 inserts at the front, a too large one at the end. The
// count is taken before the insertion because ColumnsChanged compares the two.
TuxDockCol* TuxDockRow::InsertCol(int index, TuxBarControl* barControl)
{
    index = std::clamp(index, 0, GetColCount());
    const int before = GetColCount();
    auto at = cols_.insert(cols_.begin() + index, std::make_unique<TuxDockCol>(this, barControl));
    TuxDockCol* col = at->get();
    wholeRowCols_ += col->WholeRow() ? 1 : 0;
    ColumnsChanged(before, barControl);
    return col;
}

// A control without a column in this row is ignored.
void TuxDockRow::RemoveBarControl(TuxBarControl* barControl)
{
    if (const int index = IndexOfBarControl(barControl); index >= 0) {
        DeleteCol(index);
    }
}

void TuxDockRow::DeleteCol(int index)
{
    if (index < 0 || index >= GetColCount()) {
        return;
    }
    const int before = GetColCount();
    // Read before the erase, which destroys the column and clears the control's link to it.
    TuxBarControl* barControl = cols_[std::size_t(index)]->BarControl();
    wholeRowCols_ -= cols_[std::size_t(index)]->WholeRow() ? 1 : 0;
    cols_.erase(cols_.begin() + index);
    ColumnsChanged(before, barControl);
}

// Lists the bar once and gives it a column if its control is already in this dock. Adding a bar a
// second time changes nothing in the list but may still supply the missing column.
void TuxDockRow::AddBar(TuxBar* bar)
{
    if (std::ranges::find(bars_, bar) == bars_.end()) {
        bars_.push_back(bar);
        // allTold_ stays true only while the bars' OneOnRow agrees with the number of columns. If
        // a bar that believes itself alone joins a row of two columns, the flag drops and the next
        // ColumnsChanged tells all of them again.
        allTold_ = allTold_ && bar->OneOnRow() == (GetColCount() == 1);
    }
    TuxBarControl* control = bar->GetBarControl();
    // A row with as many columns as bars needs no more. A control that is in another dock, or that
    // already has its column here, gets none either.
    if (GetColCount() < BarCount() && control && control->DockControl() == dockControl_
        && IndexOfBarControl(control) < 0) {
        AddCol(control)->SetPosition({bar->DockedLeft(), bar->DockedTop()});
    }
}

// The bar leaves the list before its column goes, so ColumnsChanged no longer finds it and does
// not tell it about a row it has left.
void TuxDockRow::RemoveBar(TuxBar* bar, bool freeWhenEmpty)
{
    std::erase(bars_, bar);
    if (TuxBarControl* control = bar->GetBarControl()) {
        RemoveBarControl(control);
    }
    if (freeWhenEmpty && bars_.empty()) {
        // This destroys the row itself. Nothing may touch its members after this call, and a
        // caller that passes freeWhenEmpty must not use the row again.
        dockControl_->DeleteRow(this);
    }
}

TuxDockCol* TuxDockRow::GetCol(int index) const
{
    return index >= 0 && index < GetColCount() ? cols_[std::size_t(index)].get() : nullptr;
}

int TuxDockRow::IndexOfBarControl(const TuxBarControl* barControl) const
{
    // The control knows its column: only the columns' addresses are compared, none of them is read.
    const TuxDockCol* col = barControl ? barControl->DockCol() : nullptr;
    // A control whose column stands in another row is answered without a search.
    if (!col || col->Row() != this) {
        return -1;
    }
    const auto at = std::ranges::find_if(cols_, [&](const auto& each) { return each.get() == col; });
    return at == cols_.end() ? -1 : int(at - cols_.begin());
}

// Looks at the listed bars rather than the columns. A row whose bars have no control, or only
// undocked ones, is passed over by LayoutRows.
bool TuxDockRow::HasDockedBar() const
{
    return std::ranges::any_of(bars_, [](TuxBar* bar) {
        TCustomuxBarControl* control = bar->Control();
        return control && control->DockingStyle() != dsNone;
    });
}

bool TuxDockRow::HoldsWholeRowBarBesides(const TuxBar* bar) const
{
    // The count of whole-row columns settles the usual case without walking the row. The bars
    // themselves are then asked, since the one passed in may be the one that was counted.
    return wholeRowCols_ > 0 && std::ranges::any_of(cols_, [&](const auto& col) {
               const TuxBar* other = col->BarControl()->Bar();
               return other && other != bar && other->WholeRow();
           });
}

// Tells bars whether they are alone in the row, and as few of them as it can. Going from 5 to 6
// columns concerns the new bar alone; going from 1 to 2 or from 2 to 1 changes the answer for all,
// so everyone is told.
void TuxDockRow::ColumnsChanged(int before, TuxBarControl* barControl)
{
    const bool alone = GetColCount() == 1;
    if (!allTold_ || alone != (before == 1)) {
        UpdateOneOnRow();
        return;
    }
    // A bar whose column went is told only while it keeps its place in the row.
    TuxBar* bar = barControl ? barControl->Bar() : nullptr;
    if (bar && (GetColCount() > before || std::ranges::find(bars_, bar) != bars_.end())) {
        bar->SetOneOnRow(alone);
    }
}

void TuxDockRow::UpdateOneOnRow()
{
    allTold_ = true;
    const bool alone = GetColCount() == 1;
    // A bar both in the list and in a column is told twice, which changes nothing the second time; looking
    // each up instead made filling a row of thousands of toolbars take the cube of their number. A hidden
    // bar keeps its place as it was when it went: told it was alone, it came back in a row of its own.
    std::vector<TuxBar*> bars;
    std::ranges::copy_if(bars_, std::back_inserter(bars), [](TuxBar* bar) { return bar->Visible(); });
    for (const auto& col : cols_) {
        if (TuxBar* bar = col->BarControl()->Bar()) {
            bars.push_back(bar);
        }
    }
    // The loop runs over a copy, so a call that changes bars_ or cols_ cannot upset it.
    for (TuxBar* bar : bars) {
        bar->SetOneOnRow(alone);
    }
}

// --- Dock control: life ---

TuxDockControl::TuxDockControl(classes::TComponent* owner) : TCustomControl(owner)
{
    // Any change to this bitmap comes back through BackgroundChanged, so code that draws into it
    // directly is noticed as well as SetBackgroundBitmap.
    backgroundBitmap_ =
        uxBarCreateNotifyingBitmap(classes::TNotifyEvent::Of<&TuxDockControl::BackgroundChanged>(this));
    backgroundBuffer_ = std::make_unique<gui::TBitmap>();
    skinBackground_ = std::make_unique<gui::TBitmap>();
    TControl::SetParentColor(true);
}

// The rows are cleared here rather than with the other members, so the bars they notify still meet
// a dock whose bitmaps and manager pointer exist.
TuxDockControl::~TuxDockControl()
{
    accessibilityHelper_.Detach();
    Destroying();
    rows_.clear();
}

const classes::TClassInfo& TuxDockControl::StaticClass()
{
    static const classes::TClassInfo info("TuxDockControl", &gui::TCustomControl::StaticClass());
    return info;
}

TuxDockControl* TuxDockControl::CreateForDockingStyle(classes::TComponent* owner, TuxBarDockingStyle style,
                                                      TuxBarManager* manager)
{
    auto* dock = new TuxDockControl(owner);
    // Indexed by the docking style, so the order has to follow TuxBarDockingStyle: none, left,
    // top, right, bottom.
    static constexpr gui::TAlign aligns[] = {gui::alNone, gui::alLeft, gui::alTop, gui::alRight, gui::alBottom};
    dock->TControl::SetAlign(aligns[style]);
    gui::TControlStyle controlStyle = dock->ControlStyle() | gui::csDoubleClicks | gui::csNoDesignVisible;
    if (style == dsTop) {
        controlStyle |= gui::csActionClient;
    }
    dock->SetControlStyle(controlStyle);
    // Set before IsVertical is asked below, which reads the style through GetDockingStyle.
    dock->dockingStyle_ = style;
    // Empty until its rows or the stored dock sizes give it an extent.
    if (dock->IsVertical()) {
        dock->SetWidth(0);
    } else {
        dock->SetHeight(0);
    }
    dock->WriteBarManager(manager);
    return dock;
}

// Moves the dock from one manager to another: out of the old one while barManager_ still names it,
// then into the new one. ManagerChanged comes last, when both sides agree. Null takes the dock out
// of any manager.
void TuxDockControl::WriteBarManager(TuxBarManager* manager)
{
    if (barManager_ == manager) {
        return;
    }
    // Managers list only docks of the class TuxBarDockControl; one made by CreateForDockingStyle
    // asks for the free notification but is not added to the list.
    auto* placed = dynamic_cast<TuxBarDockControl*>(this);
    if (barManager_) {
        barManager_->RemoveFreeNotification(this);
        if (placed) {
            barManager_->RemoveDockControl(placed);
        }
    }
    barManager_ = manager;
    if (manager) {
        manager->FreeNotification(this);
        if (placed) {
            manager->AddDockControl(placed);
        }
    }
    ManagerChanged();
}

void TuxDockControl::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation == classes::TOperation::Remove && component == barManager_) {
        // The rows go while barManager_ is still set, and only then is the pointer dropped, so it
        // is not left naming a manager that is gone.
        rows_.clear();
        WriteBarManager(nullptr);
    }
}

// --- Dock control: virtual operations ---

void TuxDockControl::ManagerChanged() { FreeBackgroundBuffer(); }

// Length is measured along the rows, so it is the height of a dock at the left or right. It is
// taken once and shared by all rows.
void TuxDockControl::LayoutRows()
{
    const int length = IsVertical() ? ClientHeight() : ClientWidth();
    for (int i = 0; i < GetRowCount(); ++i) {
        if (GetRow(i)->HasDockedBar()) {
            LayoutRow(i, length);
        }
    }
}

// The bar makes no difference here; TuxBarDockControl adds a test that depends on it.
bool TuxDockControl::GetAllowDocking(TuxBar*) { return allowDocking_; }

void TuxDockControl::UpdateColor() { UpdateColorFromManager(); }

void TuxDockControl::UpdateColorFromManager()
{
    if (!barManager_ || barManager_->AutoDockColor()) {
        // The setters of TControl are named outright, because those of TuxBarDockControl would
        // mark the colour as the dock's own.
        TControl::SetParentColor(true);
    } else {
        TControl::SetColor(barManager_->DockColor());
    }
}

// The rows' thickness without any border. TuxBarDockControl overrides it for a dock that is
// loading or empty, and the band and size calculations go through that override.
int TuxDockControl::CalcRowsSize()
{
    int size = 0;
    for (int i = 0; i < GetRowCount(); ++i) {
        size += RowExtent(i);
    }
    return size;
}

bool TuxDockControl::ReadSunkenBorder() { return barManager_ && barManager_->SunkenBorder(); }

// Fits the dock's thickness to its rows. It returns early when nothing changes, and it reads the
// controls' current sizes, so the rows should have been laid out before.
void TuxDockControl::AdjustSize()
{
    const int size = CalcDockSize();
    const int current = IsVertical() ? Width() : Height();
    if (size == current) {
        return;
    }
    gui::TWinControl* parent = Parent();
    {
        // The parent's alignment is held while the bounds change and released afterwards, so that
        // it is not run in the middle of the change.
        const UpdateBracket align(
            [parent] {
                if (parent) {
                    parent->DisableAlign();
                }
            },
            [parent] {
                if (parent) {
                    parent->EnableAlign();
                }
            });
        // Only the thickness across the rows changes, which their layout does not depend on: the new size
        // must not lay them out again (it did, a second layout for every row a dock gained or lost).
        fittingRows_ = true;
        // Declared after the bracket and therefore undone before it: by the time the parent aligns
        // again the flag is down, and a new length given to the dock does lay out its rows.
        const rtl::ScopeExit fitted([this] { fittingRows_ = false; });
        if (IsVertical()) {
            // A dock at the right or bottom keeps its outer edge and grows inwards. With Left 500
            // and Width 30, a new size of 52 gives Left 478, and the right edge stays at 530.
            SetBounds(IsNearEdge() ? Left() : Left() + Width() - size, Top(), size, Height());
        } else {
            SetBounds(Left(), IsNearEdge() ? Top() : Top() + Height() - size, Width(), size);
        }
    }
    if (Visible()) {
        CloseMenusOfResizedDock();
    }
}

// An open menu would stay where it was while its toolbar moves with the dock, so the active
// control is closed. It is left alone while it holds the mouse capture, and when its top toolbar
// is a quick popup.
void TuxDockControl::CloseMenusOfResizedDock()
{
    TCustomuxBarControl* active = uxBarActiveBarControl();
    if (!active || (active->HandleAllocated() && win::GetCapture() == active->Handle())) {
        return;
    }
    auto* top = uxBarTopParentToolbar(active);
    if (!top || top->IsQuickPopup()) {
        return;
    }
    // A placed dock leaves open the menus of toolbars that are not themselves in a placed dock.
    if (IsBarDockControl() && !(top->DockControl() && top->DockControl()->IsBarDockControl())) {
        return;
    }
    // A menu of another manager's bars stays open, except when this dock is in no form at all.
    if (top->GetBarManager() == barManager_ || !uxBarParentForm(this, pfkNearest)) {
        active->CloseControl();
    }
}

// Does nothing when no toolbar services are installed or the dock has no manager.
void TuxDockControl::ShowToolbarsPopup()
{
    if (IuxBarToolbarServices* services = uxBarToolbarServices(); services && barManager_) {
        services->ShowToolbarsPopup(barManager_, GetPainter());
    }
}

const classes::TClassInfo& TuxDockControl::GetBarControlClass() const { return TuxBarControl::StaticClass(); }

// Null without a manager, so callers test the result before use.
TuxBarPainter* TuxDockControl::GetPainter() { return barManager_ ? barManager_->DefaultPainter() : nullptr; }

// The first source that has something wins: the dock's own bitmap, then the manager's bar
// background, then the painter. If none of them applies nothing is drawn. UseBufferedBackground
// asks about the same sources and has to be kept in step.
void TuxDockControl::PaintBackground(win::HDC dc, const win::RECT& rect, gui::TColor color, win::HBRUSH brush,
                                     const win::RECT& clipRect)
{
    const win::RECT client = ClientRect();
    if (HasBackgroundBitmap()) {
        uxBarFillBackground(dc, rect, client, backgroundBitmap_->Handle(), color, brush);
        return;
    }
    gui::TBitmap* managerBitmap = barManager_ ? barManager_->Backgrounds()->Bar() : nullptr;
    if (managerBitmap && !managerBitmap->Empty()) {
        uxBarFillBackground(dc, rect, client, managerBitmap->Handle(), color, brush);
        return;
    }
    TuxBarPainter* painter = GetPainter();
    if (painter && !win::IsRectEmpty(&client)) {
        painter->FillDockBackground(this, dc, rect, clipRect, client, brush, color);
    }
}

bool TuxDockControl::HasBackgroundBitmap() { return !backgroundBitmap_->Empty(); }

bool TuxDockControl::IsDesigning() const { return HasState(classes::csDesigning); }

// The own bitmap is asked first because it counts even without a manager, as it does in
// PaintBackground.
bool TuxDockControl::UseBufferedBackground()
{
    if (HasBackgroundBitmap()) {
        return true;
    }
    if (!barManager_) {
        return false;
    }
    TuxBarPainter* painter = GetPainter();
    gui::TBitmap* managerBitmap = barManager_->Backgrounds()->Bar();
    return (painter && painter->PaintsOwnBackground()) || (managerBitmap && !managerBitmap->Empty());
}

void TuxDockControl::RepaintBars()
{
    for (const auto& row : rows_) {
        for (int i = 0; i < row->GetColCount(); ++i) {
            row->GetCol(i)->BarControl()->RepaintWithFrame();
        }
    }
}

// Shrinks the bitmaps to nothing but keeps the objects, so the pointers stay valid. Paint sees
// that the size differs from the client area and allocates the buffer anew.
void TuxDockControl::FreeBackgroundBuffer()
{
    backgroundBuffer_->SetSize(0, 0);
    skinBackground_->SetSize(0, 0);
}

void TuxDockControl::UpdateDoubleBuffering() { SetDoubleBuffered(UseBufferedBackground()); }

// --- Dock control: questions ---

TuxBarDockingStyle TuxDockControl::GetDockingStyle() const
{
    // The style given at creation wins. With dsNone the alignment decides, so a dock whose Align
    // changes takes its new style from there, and the answer is never dsNone.
    return dockingStyle_ != dsNone ? dockingStyle_ : DockingStyleOfAlign(TControl::Align());
}

bool TuxDockControl::IsVertical() const
{
    const TuxBarDockingStyle style = GetDockingStyle();
    return style == dsLeft || style == dsRight;
}

// Left and top docks count their rows from the form's edge inwards. For right and bottom docks the
// edge lies at the far end of the client area, which turns round the growth in AdjustSize and the
// bands in GetRowBand.
bool TuxDockControl::IsNearEdge() const
{
    const TuxBarDockingStyle style = GetDockingStyle();
    return style == dsLeft || style == dsTop;
}

TuxBars* TuxDockControl::GetBars() const { return barManager_ ? barManager_->Bars() : nullptr; }

// The manager may still be loading when the dock itself has finished, and either counts.
bool TuxDockControl::IsLoading() const
{
    return HasState(classes::csLoading) || (barManager_ && barManager_->IsLoading());
}

// Null removes the picture; on a dock without one it does nothing.
void TuxDockControl::SetBackgroundBitmap(gui::TBitmap* bitmap)
{
    const bool hadOne = HasBackgroundBitmap();
    if (bitmap) {
        backgroundBitmap_->Assign(bitmap);
    } else if (hadOne) {
        backgroundBitmap_->SetSize(0, 0);
    }
    // The bitmap's change handler has already run for a copied picture.
    if (!bitmap && hadOne) {
        BackgroundChanged(nullptr);
    }
}

// The sender is not used and may be null, as SetBackgroundBitmap passes it. Buffering is switched
// before the bars are repainted, because it depends on whether there is a picture.
void TuxDockControl::BackgroundChanged(classes::TObject*)
{
    Invalidate();
    UpdateDoubleBuffering();
    RepaintBars();
}

// --- Rows ---

TuxDockRow* TuxDockControl::GetRow(int index) const
{
    return index >= 0 && index < GetRowCount() ? rows_[std::size_t(index)].get() : nullptr;
}

int TuxDockControl::IndexOfRow(const TuxDockRow* row) const
{
    for (int i = 0; i < GetRowCount(); ++i) {
        if (rows_[std::size_t(i)].get() == row) {
            return i;
        }
    }
    return -1;
}

TuxDockRow* TuxDockControl::InsertRow(int index)
{
    // Clamped like a column's index, so a row asked for past the end is appended.
    index = std::clamp(index, 0, GetRowCount());
    return rows_.insert(rows_.begin() + index, std::make_unique<TuxDockRow>(this))->get();
}

void TuxDockControl::DeleteRow(TuxDockRow* row)
{
    const int index = IndexOfRow(row);
    if (index < 0) {
        return;
    }
    // Out of the list first: the row's bars ask the dock for their rows while it goes.
    std::unique_ptr<TuxDockRow> going = std::move(rows_[std::size_t(index)]);
    // This erases just the emptied slot. The row is destroyed when going leaves scope, and by then
    // IndexOfRow no longer finds it.
    rows_.erase(rows_.begin() + index);
}

// Walks from the last row down, so a deletion does not shift the rows still to be looked at. A row
// that lists a bar without a column is kept, and with it the bar's place.
void TuxDockControl::RemoveEmptyRows()
{
    for (int i = GetRowCount() - 1; i >= 0; --i) {
        if (GetRow(i)->BarCount() == 0 && GetRow(i)->GetColCount() == 0) {
            DeleteRow(GetRow(i));
        }
    }
}

// --- Row geometry ---

int TuxDockControl::RowExtent(int rowIndex)
{
    // A row is as thick as its thickest docked toolbar, plus the painter's spacing unless it is
    // the last row. With heights 26 and 30 and a spacing of 2 the extent is 32, or 30 in the last
    // row.
    TuxDockRow* row = GetRow(rowIndex);
    if (!row) {
        return 0;
    }
    int extent = 0;
    bool docked = false;
    for (int i = 0; i < row->GetColCount(); ++i) {
        TuxBarControl* control = row->GetCol(i)->BarControl();
        if (control->DockingStyle() == dsNone) {
            continue;
        }
        docked = true;
        extent = std::max(extent, IsVertical() ? control->Width() : control->Height());
    }
    // A row without a docked toolbar takes no room, not even the spacing.
    if (!docked) {
        return 0;
    }
    TuxBarPainter* painter = GetPainter();
    if (painter && rowIndex < GetRowCount() - 1) {
        extent += painter->DockRowSpacing();
    }
    return extent;
}

// The rectangle is in client coordinates and spans the dock's full length. An unknown row gives an
// empty one.
void TuxDockControl::GetRowRect(int rowIndex, win::RECT& rect)
{
    rect = {};
    if (!GetRow(rowIndex)) {
        return;
    }
    const int extent = RowExtent(rowIndex);
    int start = 0;
    TuxBars* bars = GetBars();
    if (bars && bars->IsDraggingBar() && !IsNearEdge()) {
        // While a drag grows a far dock its rows stay against the form's edge.
        start = IsVertical() ? ClientWidth() : ClientHeight();
        // Counts back from the far edge, this row included. With a client width of 100 and rows of
        // 30 and 20, row 0 starts at 50 and row 1 at 80.
        for (int i = rowIndex; i < GetRowCount(); ++i) {
            start -= RowExtent(i);
        }
    } else {
        for (int i = 0; i < rowIndex; ++i) {
            start += RowExtent(i);
        }
    }
    rect = IsVertical() ? win::RECT{start, 0, start + extent, ClientHeight()}
                        : win::RECT{0, start, ClientWidth(), start + extent};
}

// Splits a row's span across the dock into three parts: 0 before the band, 1 the band itself,
// anything else the rest. Start is included and end is not. Indexes before the first row and past
// the last stand for the zones outside the rows.
void TuxDockControl::GetRowBand(int rowIndex, int part, int& start, int& end)
{
    const int zone = ZoneSize(this);
    const int farEnd = IsVertical() ? ClientWidth() : ClientHeight();
    if (rowIndex < 0) {
        // The zone ahead of row 0. At a near edge with a zone of 23 it runs from -23 to 0; at a
        // far edge with a client depth of 60 and rows of 50 it runs from -13 to 10.
        const int rowsSize = IsNearEdge() ? 0 : CalcRowsSize();
        start = IsNearEdge() ? -zone : farEnd - rowsSize - zone;
        end = start + zone;
    } else if (rowIndex >= GetRowCount()) {
        start = IsNearEdge() ? CalcRowsSize() : farEnd;
        end = start + zone;
    } else {
        win::RECT rect{};
        GetRowRect(rowIndex, rect);
        start = IsVertical() ? rect.left : rect.top;
        end = IsVertical() ? rect.right : rect.bottom;
    }
    // The band is counted from the side nearest the form's edge. For a zone of 23 and a row from 0
    // to 26 it is 9 to 14 in a top dock and 12 to 17 in a bottom dock.
    const int bandStart = IsNearEdge() ? start + BandOffset(zone) : end - RowBandSize - BandOffset(zone);
    switch (part) {
    case 0:
        end = bandStart;
        break;
    case 1:
        start = bandStart;
        end = bandStart + RowBandSize;
        break;
    default:
        start = bandStart + RowBandSize;
        break;
    }
}

// Gives the index of the row a drop belongs to, and in newRow whether a row is to be inserted
// there. A dock without rows answers 0 with newRow set.
int TuxDockControl::FindRowAt(win::POINT screenPoint, bool& newRow)
{
    newRow = true;
    if (GetRowCount() == 0) {
        return 0;
    }
    const win::POINT point = ScreenToClient(screenPoint);
    const int across = IsVertical() ? point.x : point.y;
    // Marks that nothing was found; -1 would not do, because the part ahead of the band in the
    // outer zone yields it as a result.
    int found = -2;
    for (int row = -1; row < GetRowCount() && found == -2; ++row) {
        for (int part = 0; part < 3; ++part) {
            int start = 0;
            int end = 0;
            GetRowBand(row, part, start, end);
            if (across >= start && across < end) {
                // The first part belongs to the row itself, the band and what follows it to the
                // next index. In a top dock with a zone of 23 and a single row from 0 to 26, 5
                // gives row 0, 11 a new row 1, and 20 also index 1, which becomes a new row below
                // because no such row exists yet.
                found = part == 0 ? row : row + 1;
                newRow = part == 1;
                break;
            }
        }
    }
    if (found == -2) {
        newRow = true;
        // Beyond all spans the point goes to whichever end it lies at. The zone after the last row
        // is not searched above and ends up here as well.
        found = across < CalcRowsSize() ? 0 : GetRowCount();
    }
    if (found >= GetRowCount()) {
        newRow = true;
    }
    return found;
}

// The reverse of FindRowAt: moves the point across the dock to where a toolbar would be dropped to
// reach rowIndex, and leaves its place along the row as it was.
void TuxDockControl::CalcNewRowPoint(int rowIndex, bool oneOnRow, win::POINT& screenPoint)
{
    if (rowIndex >= GetRowCount()) {
        // Past the last row a new row arises anyway, so there is no band to aim for.
        oneOnRow = false;
    }
    int across = 0;
    int start = 0;
    int end = 0;
    if (oneOnRow) {
        // The band that opens row n lies in the span of row n - 1. For row 1 after a row from 0 to
        // 26 in a top dock it is 9 to 14, so the point is 11, which FindRowAt reads as a new row
        // 1.
        GetRowBand(rowIndex - 1, 1, start, end);
        across = (start + end) / 2;
    } else {
        int rowStart = 0;
        int rowBand = 0;
        GetRowBand(rowIndex, 0, rowStart, rowBand);
        GetRowBand(rowIndex - 1, 2, start, end);
        // Aims between the tail of the previous row and the head of this one, taking no more of
        // the tail than the band offset. With a zone of 23 and a previous row from 0 to 26, the
        // start is max(14, 26 - 9) = 17, the head ends at 35, and the point is 26.
        start = std::max(start, rowStart - BandOffset(ZoneSize(this)));
        across = (start + rowBand) / 2;
    }
    win::POINT point = ScreenToClient(screenPoint);
    (IsVertical() ? point.x : point.y) = across;
    screenPoint = ClientToScreen(point);
}

// The dock's bounds widened by the zone and moved to screen coordinates. A vertical dock is
// widened across only, a horizontal one on all sides: 600 by 26 at the origin with a zone of 23
// becomes -23, -23, 623, 49 before the move. Without a parent the result stays unmoved.
void TuxDockControl::GetDockingZoneRect(win::RECT& rect)
{
    const int zone = ZoneSize(this);
    rect = BoundsRect();
    win::InflateRect(&rect, zone, IsHorizontal() ? zone : 0);
    if (Parent()) {
        const win::POINT topLeft = Parent()->ClientToScreen({rect.left, rect.top});
        win::OffsetRect(&rect, topLeft.x - rect.left, topLeft.y - rect.top);
    }
}

int TuxDockControl::CalcDockSize()
{
    const int size = CalcRowsSize();
    // The 2 makes up for the pixel that WM_NCCALCSIZE takes from each side for the sunken border.
    // A dock of no size gets no border added and stays at 0.
    return size != 0 && ReadSunkenBorder() ? size + 2 : size;
}

// --- Toolbars in the rows ---

void TuxDockControl::RemoveBarControl(TuxBarControl* barControl, TuxDockCol* col, bool update)
{
    if (!barManager_) {
        return;
    }
    for (const auto& row : rows_) {
        // With a column given it is looked up by its address, otherwise through the control. The
        // two can differ when the control already names a newer column, so a caller that means the
        // old one passes it.
        const int index = col ? [&] {
            for (int i = 0; i < row->GetColCount(); ++i) {
                if (row->GetCol(i) == col) {
                    return i;
                }
            }
            return -1;
        }()
                              : row->IndexOfBarControl(barControl);
        if (index >= 0) {
            row->DeleteCol(index);
            break;
        }
    }
    if (update) {
        UpdateDock();
    }
}

void TuxDockControl::MoveBarControl(TuxBarControl* barControl, win::POINT screenPoint)
{
    if (!barManager_) {
        return;
    }
    // Taken out without an update, so the dock is not laid out in the state between the two
    // places.
    RemoveBarControl(barControl, nullptr, false);
    InsertBarControl(barControl, screenPoint, true);
    if (UseBufferedBackground()) {
        // A toolbar that moved shows another piece of the dock's background, so the buffer is
        // dropped and the bars are drawn again.
        FreeBackgroundBuffer();
        RepaintBars();
    }
}

void TuxDockControl::StoreColPositions()
{
    for (const auto& row : rows_) {
        for (int i = 0; i < row->GetColCount(); ++i) {
            row->GetCol(i)->StorePosition();
        }
    }
}

// The entry point for a new layout. It does nothing without a manager or while that one is being
// destroyed, and under a lock or deferral it leaves a note instead of working.
void TuxDockControl::UpdateDock()
{
    if (!barManager_ || barManager_->IsDestroying()) {
        return;
    }
    if (barManager_->IsUpdateLocked()) {
        // Remembers that a layout was asked for, since the request itself is dropped here.
        layoutAskedUnderLock_ = true;
        return;
    }
    if (barManager_->DefersDockUpdates()) {
        barManager_->DeferDockUpdate(this);
        return;
    }
    // While the bars are still loading the rows are left as they are, but the size is adjusted all
    // the same.
    if (GetRowCount() > 0 && !barManager_->IsLoadingBars()) {
        if (!IsDesigning() && HandleAllocated()) {
            uxBarSetWindowZOrder(Handle(), win::HWND_TOP, false, 0);
        }
        LayoutRowsAligned();
        Invalidate();
    }
    // After the layout, because RowExtent reads the sizes the controls have now.
    AdjustSize();
}

void TuxDockControl::LayoutRowsAligned()
{
    // Placing the toolbars would otherwise make the dock align its children, which arrives in
    // AlignControls and asks for the very layout that is running.
    const UpdateBracket align([this] { DisableAlign(); }, [this] { EnableAlign(); });
    LayoutRows();
}

// Replaces the usual alignment of children: the rows decide where toolbars go, so the inherited
// method is not called and the rectangle is left untouched.
void TuxDockControl::AlignControls(gui::TControl*, win::RECT&)
{
    if (HasState(classes::csDestroying) || (barManager_ && barManager_->IsLoading()) || fittingRows_) {
        return;
    }
    UpdateDock();
}

// SWP_FRAMECHANGED makes Windows ask for the client area again through WM_NCCALCSIZE, which is
// where the sunken border takes effect. The layout comes last, since that area may have changed.
void TuxDockControl::RefreshFrames()
{
    if (HandleAllocated()) {
        win::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE
                              | win::SWP_FRAMECHANGED);
    }
    for (const auto& row : rows_) {
        for (int i = 0; i < row->GetColCount(); ++i) {
            row->GetCol(i)->BarControl()->NotifyFrameChanged();
        }
    }
    UpdateDock();
}

// --- Forms ---

gui::TCustomForm* TuxDockControl::MainForm()
{
    // The form the dock sits in comes first and the manager's is the fallback for a dock without
    // one. The two methods below follow the same rule, and any of them can return null when there
    // is no manager either.
    gui::TCustomForm* form = uxBarParentForm(this, pfkTopLevel);
    return form || !barManager_ ? form : barManager_->TopLevelForm();
}

gui::TCustomForm* TuxDockControl::MainOrMDIChildForm()
{
    gui::TCustomForm* form = uxBarParentForm(this, pfkMDIChildOrTopLevel);
    return form || !barManager_ ? form : barManager_->MDIChildOrTopForm();
}

gui::TCustomForm* TuxDockControl::InnermostForm()
{
    gui::TCustomForm* form = uxBarParentForm(this, pfkNearest);
    return form || !barManager_ ? form : barManager_->InnermostForm();
}

// --- Window ---

void TuxDockControl::CreateParams(gui::TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // Assigned, not added, after the inherited call, so whatever styles that set are dropped.
    // WS_CLIPCHILDREN keeps the dock's background from being painted over its toolbars.
    params.style = win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN;
    params.exStyle = 0;
    params.windowClass.style = win::CS_DBLCLKS;
}

// Goes through all visible bars of the manager, including those in other docks or in none.
void TuxDockControl::InitiateAction()
{
    TCustomControl::InitiateAction();
    TuxBars* bars = GetBars();
    for (int i = 0; bars && i < bars->Count(); ++i) {
        if (TuxBar* bar = bars->GetBarAt(i); bar->Visible() && bar->ItemLinks()) {
            bar->ItemLinks()->UpdateItemActions();
        }
    }
}

void TuxDockControl::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_NCCALCSIZE:
        TCustomControl::WndProc(message);
        if (ReadSunkenBorder()) {
            // Takes a pixel from each side for the border. LParam points to the window's rectangle
            // in both forms of the message, since the longer structure begins with it.
            win::InflateRect(reinterpret_cast<win::RECT*>(message.LParam), -1, -1);
        }
        return;
    case win::WM_NCPAINT:
        TCustomControl::WndProc(message);
        if (ReadSunkenBorder() && HandleAllocated()) {
            // The border lies outside the client area, so it needs the device context of the whole
            // window. The context has to be released again.
            win::HDC dc = win::GetWindowDC(Handle());
            win::RECT rect{0, 0, Width(), Height()};
            win::DrawEdge(dc, &rect, win::BDR_SUNKENOUTER, win::BF_RECT);
            win::ReleaseDC(Handle(), dc);
        }
        return;
    case win::WM_ERASEBKGND: {
        const win::RECT client = ClientRect();
        // Fills with the plain colour; bitmaps and skins are left to Paint. The result 1 tells
        // Windows that the erasing is done.
        uxBarFillBackground(reinterpret_cast<win::HDC>(message.WParam), client, client, nullptr, Color(), nullptr);
        message.Result = 1;
        return;
    }
    case win::WM_DESTROY:
        if (barManager_) {
            // Told before the inherited handling, while the window still exists. The counterpart
            // is ShowRestoringBars, which a placed dock calls when its window is created again.
            barManager_->BeginBarRestoring();
        }
        break;
    case win::WM_LBUTTONDBLCLK:
        // Customising is left only through its window: without one, entering it here would leave the bars
        // without shortcuts and commands for good.
        if (barManager_ && barManager_->CanCustomize() && uxBarHasCustomizingWindow()) {
            barManager_->SetCustomizing(true);
        }
        message.Result = 0;
        return;
    case win::WM_RBUTTONDOWN:
        TCustomControl::WndProc(message);
        if (barManager_ && !barManager_->IsCustomizingOrDesigning()) {
            ShowToolbarsPopup();
        }
        return;
    case win::WM_MOUSEACTIVATE:
        TCustomControl::WndProc(message);
        if (barManager_ && !IsDesigning() && !uxBarHostPopupWindow(this, false)) {
            // A click on the dock does not activate its window; the form is brought to the front
            // of the z-order instead. This is left out while designing and inside a hosting popup.
            message.Result = win::MA_NOACTIVATE;
            if (gui::TCustomForm* form = MainForm(); form && form->HandleAllocated()) {
                uxBarSetWindowZOrder(form->Handle(), win::HWND_TOP, false, 0);
            }
        }
        return;
    case win::WM_SIZE:
        FreeBackgroundBuffer();
        break;
    case win::WM_WINDOWPOSCHANGED: {
        TCustomControl::WndProc(message);
        const auto* pos = reinterpret_cast<const win::WINDOWPOS*>(message.LParam);
        // The change counts unless both flags are set. SWP_NOSIZE alone still means a move, and
        // that also shifts the background the toolbars show.
        const bool movedOrSized = (pos->flags & (win::SWP_NOSIZE | win::SWP_NOMOVE))
                                  != (win::SWP_NOSIZE | win::SWP_NOMOVE);
        if (movedOrSized && barManager_) {
            if (GetDockingStyle() == dsBottom) {
                RepaintStatusBars();
            }
            if (UseBufferedBackground()) {
                RepaintBars();
            }
        }
        return;
    }
    default:
        break;
    }
    TCustomControl::WndProc(message);
}

void TuxDockControl::RepaintStatusBars()
{
    // A status bar's size grip follows the form's state; the manager's lock keeps the repaint from
    // laying the docks out again.
    const UpdateBracket lock([this] { barManager_->RaiseUpdateLock(); }, [this] { barManager_->LowerUpdateLock(); });
    {
        for (const auto& row : rows_) {
            for (int i = 0; i < row->GetColCount(); ++i) {
                if (TuxBarControl* control = row->GetCol(i)->BarControl(); control->IsStatusBar()) {
                    control->RepaintBar();
                }
            }
        }
    }
}

void TuxDockControl::Paint()
{
    // The buffer is redrawn at every call; what is kept between calls is its allocation. Copying
    // the finished picture in one step avoids flicker.
    const win::RECT client = ClientRect();
    if (!UseBufferedBackground()) {
        PaintBackground(Canvas()->Handle(), client, Color(), nullptr, client);
        return;
    }
    if (backgroundBuffer_->Width() != client.right || backgroundBuffer_->Height() != client.bottom) {
        backgroundBuffer_->SetSize(client.right, client.bottom);
    }
    win::HDC bufferDC = backgroundBuffer_->Canvas()->Handle();
    PaintBackground(bufferDC, client, Color(), nullptr, client);
    win::BitBlt(Canvas()->Handle(), 0, 0, client.right, client.bottom, bufferDC, 0, 0, win::SRCCOPY);
}

// --- Placed dock ---

TuxBarDockControl::TuxBarDockControl(classes::TComponent* owner) : TuxDockControl(owner) { SetAlign(dalTop); }

TuxBarDockControl::~TuxBarDockControl()
{
    Destroying();
    // Also while the manager goes with the same owner: it still names this dock until told, and lets go of
    // its docks before its own parts go.
    if (BarManager()) {
        // Must happen here and not in the base destructor, where the cast in WriteBarManager would
        // no longer recognise a TuxBarDockControl.
        BarManager()->RemoveDockControl(this);
    }
}

const classes::TClassInfo& TuxBarDockControl::StaticClass()
{
    static const classes::TClassInfo info(
        "TuxBarDockControl", &TuxDockControl::StaticClass(), [](classes::TClassInfo& c) {
            using T = TuxBarDockControl;
            // The default of Align has to agree with the value the constructor sets. Colour and
            // border are stored only when they are the dock's own, so a dock that follows its
            // manager keeps following it after loading.
            classes::ClassBuilder<T>(c)
                .Property("Align", DockAlignType(), &T::Align, &T::SetAlign)
                .Default(dalTop)
                .Property("AllowDocking", &T::AllowDocking, &T::SetAllowDocking)
                .Default(1)
                .Property("AllowZeroSizeInDesignTime", &T::AllowZeroSizeInDesignTime,
                          &T::SetAllowZeroSizeInDesignTime)
                .Default(0)
                .Property("BarManager", classes::ClassRefType<TuxBarManager>(), &T::BarManager, &T::WriteBarManager)
                .Property("Color", gui::ColorType(), &T::Color, &T::SetColor)
                .Stored(&T::IsColorStored)
                .Property("ParentColor", &T::ParentColor, &T::SetParentColor)
                .Default(1)
                .Stored(&T::IsParentColorStored)
                .Property("SunkenBorder", &T::SunkenBorder, &T::SetSunkenBorder)
                .Stored(&T::UseOwnSunkenBorder)
                .Property("UseOwnColor", &T::UseOwnColor, &T::SetUseOwnColor)
                .Default(0)
                .Property("UseOwnSunkenBorder", &T::UseOwnSunkenBorder, &T::SetUseOwnSunkenBorder)
                .Default(0)
                .Property("BackgroundBitmap", &T::BackgroundBitmap, &T::SetBackgroundBitmap);
        });
    return info;
}

// Takes over the new manager's colour and border. A dock being destroyed skips this, as it would
// only lay out what is about to go.
void TuxBarDockControl::ManagerChanged()
{
    TuxDockControl::ManagerChanged();
    if (!HasState(classes::csDestroying)) {
        UpdateColor();
        RefreshFrames();
    }
}

bool TuxBarDockControl::GetAllowDocking(TuxBar* bar)
{
    if (!TuxDockControl::GetAllowDocking(bar)) {
        return false;
    }
    // A toolbar cannot dock into a dock that sits inside its own window.
    TuxBarControl* control = bar ? bar->GetBarControl() : nullptr;
    // The test needs both windows; as long as one has no handle, docking is allowed.
    return !(control && control->HandleAllocated() && HandleAllocated()
             && win::IsChild(control->Handle(), Handle()));
}

void TuxBarDockControl::UpdateColor()
{
    // A colour of its own is not overwritten by the manager's.
    if (useOwnColor_) {
        return;
    }
    UpdateColorFromManager();
    useOwnColor_ = false;
}

int TuxBarDockControl::CalcRowsSize()
{
    if (IsLoading()) {
        // While loading the present thickness is reported, so the stored size survives until the
        // toolbars are there. With a sunken border a height of 30 has a client height of 28,
        // CalcDockSize adds 2 again, and AdjustSize finds nothing to change.
        return IsVertical() ? ClientWidth() : ClientHeight();
    }
    const int size = TuxDockControl::CalcRowsSize();
    return size == 0 ? EmptySize() : size;
}

bool TuxBarDockControl::ReadSunkenBorder()
{
    return useOwnSunkenBorder_ ? sunkenBorder_ : TuxDockControl::ReadSunkenBorder();
}

// An empty dock keeps a thickness of 3 in the designer unless zero size is allowed there; at run
// time it vanishes.
int TuxBarDockControl::EmptySize() { return IsDesigning() && !allowZeroSizeInDesignTime_ ? 3 : 0; }

TuxBarDockAlign TuxBarDockControl::Align() const
{
    switch (TControl::Align()) {
    case gui::alNone:
        return dalNone;
    case gui::alBottom:
        return dalBottom;
    case gui::alLeft:
        return dalLeft;
    case gui::alRight:
        return dalRight;
    // Alignments without a value of their own read as top, in agreement with DockingStyleOfAlign.
    default:
        return dalTop;
    }
}

// Turns the toolbars to the new edge together with the dock. Without a manager, as in the
// constructor, or without a change, just the alignment is set.
void TuxBarDockControl::SetAlign(TuxBarDockAlign value)
{
    static constexpr gui::TAlign aligns[] = {gui::alNone, gui::alTop, gui::alBottom, gui::alLeft, gui::alRight};
    // The value indexes the table above, so one outside the range must not get any further.
    if (value < dalNone || value > dalRight) {
        throw rtl::Exception("Align must be one of dalNone, dalTop, dalBottom, dalLeft and dalRight");
    }
    const gui::TAlign align = aligns[value];
    TuxBarManager* manager = BarManager();
    if (!manager || TControl::Align() == align) {
        TControl::SetAlign(align);
        return;
    }
    const TuxBarDockingStyle style = DockingStyleOfAlign(align);
    // Collected before anything changes, since ChangeDockingStyle may alter the rows that are
    // being walked.
    std::vector<TuxBarControl*> controls;
    for (int i = 0; i < GetRowCount(); ++i) {
        for (int j = 0; j < GetRow(i)->GetColCount(); ++j) {
            controls.push_back(GetRow(i)->GetCol(j)->BarControl());
        }
    }
    const auto finish = [&] {
        manager->UnlockUpdate();
        for (TuxBarControl* control : controls) {
            // A toolbar control may have been destroyed when the lock was lifted, so each is
            // checked before it is touched.
            if (uxBarControlExists(control)) {
                control->InvalidateAll();
            }
        }
        if (Parent()) {
            Parent()->Realign();
        }
    };
    // The closing step runs after the SetAlign at the end of the method, so the unlocking and the
    // parent's alignment already see the new edge.
    const UpdateBracket update([manager] { manager->LockUpdate(); }, finish);
    for (TuxBarControl* control : controls) {
        control->ChangeDockingStyle(style, this);
    }
    TControl::SetAlign(align);
}

void TuxBarDockControl::SetAllowZeroSizeInDesignTime(bool value)
{
    if (allowZeroSizeInDesignTime_ != value) {
        allowZeroSizeInDesignTime_ = value;
        AdjustSize();
    }
}

void TuxBarDockControl::SetColor(gui::TColor value)
{
    TControl::SetColor(value);
    // Setting a colour makes it the dock's own, except while loading: there the stored UseOwnColor
    // decides, not the order in which the properties arrive.
    if (!IsLoading()) {
        useOwnColor_ = true;
    }
}

void TuxBarDockControl::SetParentColor(bool value)
{
    TControl::SetParentColor(value);
    if (!IsLoading()) {
        useOwnColor_ = true;
    }
}

// A dock that has its own setting but follows its parent stores ParentColor instead of a colour.
bool TuxBarDockControl::IsColorStored() const { return useOwnColor_ && !ParentColor(); }

bool TuxBarDockControl::IsParentColorStored() const { return useOwnColor_; }

void TuxBarDockControl::SetSunkenBorder(bool value)
{
    // What counts is the border in effect. Setting true where the manager's border already shows
    // makes the value the dock's own but needs no new frame.
    const bool before = ReadSunkenBorder();
    useOwnSunkenBorder_ = true;
    sunkenBorder_ = value;
    if (value != before) {
        RefreshFrames();
    }
}

// Switching it on keeps the present colour; switching it off brings back the manager's at once.
void TuxBarDockControl::SetUseOwnColor(bool value)
{
    if (useOwnColor_ != value) {
        useOwnColor_ = value;
        if (!value) {
            UpdateColor();
        }
    }
}

void TuxBarDockControl::SetUseOwnSunkenBorder(bool value)
{
    if (useOwnSunkenBorder_ == value) {
        return;
    }
    const bool before = ReadSunkenBorder();
    if (value) {
        // Starts from the border now showing, so switching to an own border changes nothing on
        // screen until SunkenBorder is set.
        sunkenBorder_ = before;
    }
    useOwnSunkenBorder_ = value;
    if (ReadSunkenBorder() != before) {
        RefreshFrames();
    }
}

void TuxBarDockControl::CreateParams(gui::TCreateParams& params)
{
    TuxDockControl::CreateParams(params);
    if (IsDesigning()) {
        // Redraws the whole window when its size changes, because the dotted frame that Paint
        // draws in the designer would otherwise leave its old lines behind.
        params.windowClass.style |= win::CS_VREDRAW | win::CS_HREDRAW;
    }
}

void TuxBarDockControl::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_CREATE:
        TuxDockControl::WndProc(message);
        if (BarManager()) {
            // After the inherited handling, so that the dock's window is set up before toolbars
            // are shown in it.
            BarManager()->ShowRestoringBars(this);
        }
        return;
    case win::WM_SIZE:
        TuxDockControl::WndProc(message);
        // Whatever size it is given, a dock without rows goes back to EmptySize. While loading it
        // is left alone, since its rows may still come.
        if (GetRowCount() == 0 && !IsLoading()) {
            if (IsVertical()) {
                SetClientWidth(EmptySize());
            } else {
                SetClientHeight(EmptySize());
            }
        }
        return;
    default:
        TuxDockControl::WndProc(message);
    }
}

void TuxBarDockControl::Paint()
{
    TuxDockControl::Paint();
    if (IsDesigning()) {
        gui::TCanvas* canvas = Canvas();
        // The clear brush matters as much as the pen: a filled rectangle would cover the
        // background just painted.
        canvas->Pen()->SetStyle(gui::psDot);
        canvas->Brush()->SetStyle(gui::bsClear);
        canvas->Rectangle(ClientRect());
    }
}

// The helper this element names, of the class registered for its kind.

IuxBarAccessibilityHelper* TuxDockControl::IAccessibilityHelper()
{
    return accessibilityHelper_.Get(this, GetAccessibilityHelperClass());
}

TclAccessibilityHelperClass TuxDockControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::DockControl);
}

}  // namespace bars

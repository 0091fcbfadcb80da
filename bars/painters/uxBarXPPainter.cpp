// The XP painter: its answers, the metrics it reads from the visual style when it is made, and its
// drawing through theme parts.

#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/painters/uxBarXPPainter.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarDropDownFrame.h"
#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainterClass.h"
#include "bars/controls/uxBarPainterHelpers.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarThemeParts.h"

#include "controls/painters/uxTheme.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/wintypes/GdiTypes.h"

#include <algorithm>
#include <optional>

namespace bars {

// The handle is looked up on each call, after the cheaper empty test. A missing class is not
// reported, so a method that needs a fallback has to test the handle itself first, as
// FillBarBitmapBackground and PaintSizeGrip do.
void uxBarDrawThemePart(controls::TuxThemedObjectType type, win::HDC dc, int part, int state, const win::RECT& rect)
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    if (const controls::HTHEME theme = controls::AcquireThemeHandle(type)) {
        controls::uxUxDrawThemeBackground(theme, dc, part, state, rect);
    }
}

namespace {

// What the visual style said when the last XP painter was made; a metric it did not answer stays empty
// and the base value applies.
struct XPThemeMetrics {
    // Width of the separator that stands between buttons in a horizontal bar, which is the cx of
    // its true size.
    std::optional<int> separatorSize;
    std::optional<win::SIZE> captionButtonSize;
    // Top and bottom content margins of a split button added together, not the margin of one side.
    std::optional<int> buttonPadding;
    std::optional<int> comboButtonWidth;
    std::optional<TuxBarMargins> editFrameOffsets;
    std::optional<int> gripBarSize;
    // Needs two answers from the style, the chunk's size and the bar's content margins; it stays
    // empty if either is missing.
    std::optional<int> progressBarThickness;
    // Height of the line between menu groups, the cy of the same part that DrawEtchedSeparatorLine
    // draws.
    std::optional<int> subMenuSeparatorHeight;
    std::optional<win::SIZE> sizeGripSize;
};

// One set shared by all XP painters, not one per instance. It starts empty, so until Create has
// run the getters below give the base painter's values.
XPThemeMetrics xpMetrics;

// A style may answer nonsense; no metric is negative.
int NotNegative(long value) { return int(std::clamp(value, 0L, 0x7FFFL)); }

// Empty when the class is missing or the query fails, so callers can tell "no answer" from a real
// size of zero. Negative sides are clamped one by one: an answer of -1 by 13 becomes 0 by 13.
std::optional<win::SIZE> TrueSize(controls::TuxThemedObjectType type, int part, int state)
{
    const controls::HTHEME theme = controls::AcquireThemeHandle(type);
    win::SIZE size{};
    if (!theme || controls::uxUxGetThemePartSizeNoRect(theme, nullptr, part, state, TS_TRUE, size) != controls::S_OK) {
        return std::nullopt;
    }
    return win::SIZE{NotNegative(size.cx), NotNegative(size.cy)};
}

// The margins by which the part's content lies inside a 100 x 100 rectangle.
std::optional<TuxBarMargins> ContentMargins(controls::TuxThemedObjectType type, int part, int state)
{
    const controls::HTHEME theme = controls::AcquireThemeHandle(type);
    // The content query needs some rectangle to measure in. The far margins are taken from 100
    // below, so this size and those two constants must change together.
    const win::RECT bounds{0, 0, 100, 100};
    win::RECT content{};
    if (!theme
        || controls::uxUxGetThemeBackgroundContentRect(theme, nullptr, part, state, bounds, content) != controls::S_OK) {
        return std::nullopt;
    }
    // Content of 3, 3, 97, 96 gives the margins 3, 3, 3, 4. Content that reaches outside the
    // rectangle would give a negative margin, which becomes 0.
    return TuxBarMargins{NotNegative(content.left), NotNegative(content.top), NotNegative(100L - content.right),
                         NotNegative(100L - content.bottom)};
}

// Takes one number out of an optional size or set of margins. An empty input passes through as
// empty without calling the function, so a failed query needs no test at the place of use.
template <class T, class F>
std::optional<int> Field(const std::optional<T>& value, F field)
{
    return value ? std::optional<int>(field(*value)) : std::nullopt;
}

// The queries don't depend on one another, apart from the two behind the progress bar thickness.
// One failure therefore leaves one metric at its base value while the rest still follow the style.
XPThemeMetrics ReadThemeMetrics()
{
    using controls::totComboBox, controls::totEdit, controls::totProgress, controls::totRebar, controls::totStatus,
        controls::totToolBar, controls::totWindow;
    XPThemeMetrics metrics;
    metrics.separatorSize = Field(TrueSize(totToolBar, TP_SEPARATOR, TS_NORMAL), [](win::SIZE s) { return int(s.cx); });
    metrics.captionButtonSize = TrueSize(totWindow, WP_SMALLCLOSEBUTTON, 1);
    // Margins of 3 at the top and 4 at the bottom give a padding of 7.
    metrics.buttonPadding = Field(ContentMargins(totToolBar, TP_SPLITBUTTON, TS_NORMAL),
                                  [](const TuxBarMargins& m) { return int(m.top + m.bottom); });
    metrics.comboButtonWidth = Field(TrueSize(totComboBox, CP_DROPDOWNBUTTON, 1), [](win::SIZE s) { return int(s.cx); });
    metrics.editFrameOffsets = ContentMargins(totEdit, EP_EDITTEXT, 1);
    metrics.gripBarSize = Field(TrueSize(totRebar, RP_GRIPPER, 1), [](win::SIZE s) { return int(s.cx); });
    const std::optional<win::SIZE> chunk = TrueSize(totProgress, PP_CHUNK, 0);
    const std::optional<TuxBarMargins> bar = ContentMargins(totProgress, PP_BAR, 0);
    // A sum made with one half missing would be too thin, so without both answers the metric is
    // left empty and the base thickness applies. Each term is already clamped to 0x7FFF, so the
    // sum can't overflow.
    if (chunk && bar) {
        metrics.progressBarThickness = NotNegative(long(chunk->cy) + bar->left + bar->right);
    }
    // The part named for vertical toolbars holds a horizontal line, hence its cy and not its cx.
    metrics.subMenuSeparatorHeight =
        Field(TrueSize(totToolBar, TP_SEPARATORVERT, TS_NORMAL), [](win::SIZE s) { return int(s.cy); });
    metrics.sizeGripSize = TrueSize(totStatus, SP_GRIPPER, 0);
    return metrics;
}


// The tests run from strongest to weakest and the first match wins, because a part can show one
// state at a time. An enabled button that is both checked and hot gives TS_CHECKED, so its hover
// doesn't show; a disabled one gives TS_DISABLED whatever else is set.
int ToolbarState(bool enabled, bool pressed, bool checked, bool hot)
{
    if (!enabled) {
        return TS_DISABLED;
    }
    if (pressed) {
        return TS_PRESSED;
    }
    if (checked) {
        return TS_CHECKED;
    }
    return hot ? TS_HOT : TS_NORMAL;
}

// The system owns the brushes that GetSysColorBrush returns, so there is nothing to delete after
// the fill.
void FillSys(win::HDC dc, const win::RECT& rect, int color)
{
    if (!win::IsRectEmpty(&rect)) {
        win::FillRect(dc, &rect, win::GetSysColorBrush(color));
    }
}

// A background brush set on the bar wins over the default one. Most drawing below goes through
// here, so that item backgrounds match the bar they stand on.
win::HBRUSH BarBrush(TCustomuxBarControl* barControl)
{
    const win::HBRUSH brush = barControl->BackgroundBrush();
    return brush ? brush : barControl->DefaultBarBrush();
}

// Null covers both an item without a control and a control without a bar, so one test in the
// caller handles both cases.
TCustomuxBarControl* BarOfDrawParams(const TuxBarItemControlDrawParams& drawParams)
{
    return drawParams.OwnerControl ? drawParams.OwnerControl->ParentBarControl() : nullptr;
}

}  // namespace

namespace {

// The row's toolbar that decides its lines: the first, unless it is borderless and a later one has a border.
TuxBarControl* KeyToolbarOfRow(const TuxDockRow* row)
{
    // Null for a row without columns, and also when the first column has no control, so the caller
    // must test the result.
    TuxBarControl* first = row->GetColCount() > 0 ? row->GetCol(0)->BarControl() : nullptr;
    // The scan starts again at column 0, so a bordered first toolbar is returned at once. For a
    // row of one borderless and one bordered toolbar the second is returned; if none has a border,
    // the first stands.
    for (int i = 0; i < row->GetColCount(); ++i) {
        TuxBarControl* control = row->GetCol(i)->BarControl();
        if (control && control->Bar() && control->Bar()->BorderStyle() != bbsNone) {
            return control;
        }
    }
    return first;
}

// The row's extent across the dock: from the nearest to the farthest edge of its toolbars.
bool RowExtent(const TuxDockRow* row, bool acrossIsVertical, int& leading, int& trailing)
{
    // The two results are written once a control has been found. On false they keep the caller's
    // values and must not be used as an extent.
    bool found = false;
    for (int i = 0; i < row->GetColCount(); ++i) {
        TuxBarControl* control = row->GetCol(i)->BarControl();
        if (!control) {
            continue;
        }
        const win::RECT bounds = control->BoundsRect();
        const int nearEdge = acrossIsVertical ? bounds.top : bounds.left;
        const int farEdge = acrossIsVertical ? bounds.bottom : bounds.right;
        // The first control sets both edges and later ones can only widen them. Toolbars at 0 to
        // 26 and 2 to 30 give a row from 0 to 30.
        leading = found ? std::min(leading, nearEdge) : nearEdge;
        trailing = found ? std::max(trailing, farEdge) : farEdge;
        found = true;
    }
    return found;
}

// A light line along each row's leading edge and a dark one along its trailing edge, except where the
// dock meets the window's edge or a row has no bordered toolbar to frame.
void DrawDockRowLines(TuxDockControl* dockControl, win::HDC dc, const win::RECT& bounds, win::POINT shift)
{
    const TuxBarDockingStyle side = dockControl->GetDockingStyle();
    // Rows in a top or bottom dock are stacked vertically, so their edges are measured in y; in a
    // left or right dock they are measured in x.
    const bool horizontalDock = side == dsTop || side == dsBottom;
    const int rows = dockControl->GetRowCount();
    for (int index = 0; index < rows; ++index) {
        const TuxDockRow* row = dockControl->GetRow(index);
        TuxBarControl* key = row ? KeyToolbarOfRow(row) : nullptr;
        // The key toolbar is still borderless when no toolbar of the row has a border, so the
        // style is tested again here. A row whose key toolbar is a status bar gets no lines
        // either.
        if (!key || !key->Bar() || key->Bar()->BorderStyle() == bbsNone || key->IsStatusBar()) {
            continue;
        }
        int leading = 0;
        int trailing = 0;
        if (!RowExtent(row, horizontalDock, leading, trailing)) {
            continue;
        }
        const bool firstRow = index == 0;
        const bool lastRow = index == rows - 1;
        // In a top dock with two rows, the first row gets its trailing line and the second its
        // leading line. In a left dock with two rows the first again loses its leading line, but
        // the second gets both.
        const bool leadingShown = !(firstRow && (horizontalDock ? side == dsTop : side == dsLeft));
        const bool trailingShown = !(lastRow && (horizontalDock ? true : side == dsRight));
        // Row edges come from the toolbars' own bounds and still need the shift. The bounds passed
        // in were shifted by FillDockBackground already, so the lines use their ends as they are.
        const int offset = horizontalDock ? shift.y : shift.x;
        auto line = [&](int at) {
            return horizontalDock ? win::RECT{bounds.left, at + offset, bounds.right, at + offset + 1}
                                  : win::RECT{at + offset, bounds.top, at + offset + 1, bounds.bottom};
        };
        if (leadingShown) {
            FillSys(dc, line(leading), win::COLOR_BTNHIGHLIGHT);
        }
        if (trailingShown) {
            // The trailing edge is exclusive, so the line goes one pixel before it. A row from 0
            // to 26 gets its dark line at 25, inside the row and not on the first pixel of the
            // next.
            FillSys(dc, line(trailing - 1), win::COLOR_BTNSHADOW);
        }
    }
}

}  // namespace

namespace detail {
// Since the metrics are shared, painters that already exist also fall back to the base values
// after this call, until the next Create reads the style again.
void ResetXPPainterMetrics() { xpMetrics = XPThemeMetrics{}; }
}  // namespace detail

// The XP painter reads the visual style's metrics as it is made.
UXBAR_PAINTER_CLASS_INFO(TuxBarXPPainter, &TuxBarPainter::StaticClass())

std::unique_ptr<TuxBarPainter> TuxBarXPPainter::Create(controls::TclCustomLookAndFeelPainterClass) const
{
    // The whole set is replaced, so a metric that the new style doesn't answer is cleared and not
    // left over from the old one. Painters already in use change their answers too. A painter
    // built without Create would use whatever was read last.
    xpMetrics = ReadThemeMetrics();
    return std::make_unique<TuxBarXPPainter>();
}

// The mark is the flat painter's, and nothing is drawn while there is no flat painter instance.
void TuxBarXPPainter::DrawCheckMark(TuxBarItemControl* itemControl, win::HDC dc, int sizeFactor, int x, int y) const
{
    if (TuxBarFlatPainter* flat = uxBarFlatPainterInstance()) {
        flat->DrawCheckMark(itemControl, dc, sizeFactor, x, y);
    }
}

// Moves the start of the text 2 pixels in and ends its rectangle where the mark begins, so a long
// caption doesn't run under the mark. The left side of the rectangle itself stays as it was.
void TuxBarXPPainter::AdjustFloatingCaptionText(TCustomuxBarControl* barControl, int& textLeft,
                                                win::RECT& textRect) const
{
    textLeft += 2;
    win::RECT mark{};
    CalcBarMarkRect(barControl, mark);
    textRect.right = mark.left;
}

// The area must hold the bar, its indent and 2 pixels more, so it grows with the style's gripper:
// a grip bar of 5 with an indent of 2 takes 5 + 2 + 2 = 9.
int TuxBarXPPainter::GripAreaSize(TCustomuxBarControl*) const { return GripBarSize() + GripIndent() + 2; }

// The argument of value_or is evaluated even when the metric is present, so the base method runs
// either way. The other metric getters behave the same.
int TuxBarXPPainter::GripBarSize() const { return xpMetrics.gripBarSize.value_or(TuxBarPainter::GripBarSize()); }

int TuxBarXPPainter::ArrowPartWidth(TuxBarManager* manager) const { return TuxBarPainter::ArrowPartWidth(manager) + 3; }

int TuxBarXPPainter::LargeArrowPartWidth(TuxBarManager* manager) const
{
    return TuxBarPainter::LargeArrowPartWidth(manager) + 3;
}

// The manager's themed brush comes first. The manager may be null: the base method is then asked
// with that null.
win::HBRUSH TuxBarXPPainter::DefaultBarBrush(TuxBarManager* manager) const
{
    const win::HBRUSH themed = manager ? manager->ThemedToolbarBrush() : nullptr;
    return themed ? themed : TuxBarPainter::DefaultBarBrush(manager);
}

// Unlike BarBrush, this doesn't look at a background brush set on the bar itself.
win::HBRUSH TuxBarXPPainter::BarControlBrush(TCustomuxBarControl* barControl) const
{
    return DefaultBarBrush(barControl->GetBarManager());
}

win::HBRUSH TuxBarXPPainter::SelectedButtonBrush(TuxBarManager*) const
{
    return win::GetSysColorBrush(win::COLOR_HIGHLIGHT);
}

int TuxBarXPPainter::ComboButtonWidth(controls::TclCanvas* canvas, int digitWidth) const
{
    return xpMetrics.comboButtonWidth.value_or(TuxBarPainter::ComboButtonWidth(canvas, digitWidth));
}

// Centres a one-pixel line in the separator, rounding towards the start: sizes 7 and 8 both give
// 3. A size of 0 gives 0, because the division truncates -1 / 2 to zero.
int TuxBarXPPainter::SeparatorLineOffset() const { return (SeparatorSize() - 1) / 2; }

int TuxBarXPPainter::SeparatorSize() const { return xpMetrics.separatorSize.value_or(TuxBarPainter::SeparatorSize()); }

// The base method fills the size first, so the value kept when the style gave no answer is a real
// one. The style's width and height replace it as a pair.
void TuxBarXPPainter::FloatingCaptionButtonSize(win::SIZE& size) const
{
    TuxBarPainter::FloatingCaptionButtonSize(size);
    size = xpMetrics.captionButtonSize.value_or(size);
}

void TuxBarXPPainter::SizeGripSize(TCustomuxBarControl* barControl, win::SIZE& size) const
{
    TuxBarPainter::SizeGripSize(barControl, size);
    size = xpMetrics.sizeGripSize.value_or(size);
}

int TuxBarXPPainter::ButtonVerticalPadding() const
{
    return xpMetrics.buttonPadding.value_or(TuxBarPainter::ButtonVerticalPadding());
}

void TuxBarXPPainter::AdjustHeightForStyle(int& height) const { height += 1; }

int TuxBarXPPainter::SubMenuSeparatorHeight() const
{
    return xpMetrics.subMenuSeparatorHeight.value_or(TuxBarPainter::SubMenuSeparatorHeight());
}

int TuxBarXPPainter::DetachCaptionHeight(TuxBarSubMenuControl* subMenu) const
{
    return subMenu->DetachCaptionSize() + 1;
}

// Places the separator directly above the item, across its full width. The bottom is set first
// because the top is counted back from it: an item at top 40 with a separator height of 6 gives 34
// to 40.
void TuxBarXPPainter::CalcSubMenuSeparatorRect(TuxBarSubMenuControl*, TuxBarItemLink*, win::RECT& rect,
                                               const win::RECT& itemRect) const
{
    rect = itemRect;
    rect.bottom = itemRect.top;
    rect.top = rect.bottom - SubMenuSeparatorHeight();
}

void TuxBarXPPainter::DetachCaptionInsets(TuxBarSubMenuControl*, win::RECT& rect) const { win::InflateRect(&rect, -2, -2); }

win::HBRUSH TuxBarXPPainter::SubMenuBackBrush() const { return win::GetSysColorBrush(win::COLOR_MENU); }

// When the style has answered, its margins replace the base ones whatever the paint kind; without
// an answer the base may still tell the kinds apart.
void TuxBarXPPainter::EditFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const
{
    TuxBarPainter::EditFrameOffsets(paintKind, offsets);
    offsets = xpMetrics.editFrameOffsets.value_or(offsets);
}

// Outside menus the caption is not highlighted at all. In a menu a non-recent item counts even
// when it isn't selected, and an item without a control is taken as recent.
bool TuxBarXPPainter::EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const
{
    const bool nonRecent = drawParams.OwnerControl && drawParams.OwnerControl->NonRecentItem();
    return drawParams.PaintKind == ipkMenu && (drawParams.ShowSelected || nonRecent);
}

void TuxBarXPPainter::MenuEditCaptionOffsets(const TuxBarItemControlDrawParams&, TuxBarMargins& offsets) const
{
    offsets = {5, 0, 0, 0};
}

// The style's rebar over the dock's whole area with the row lines, of which the rectangle shows its part.
void TuxBarXPPainter::FillDockBackground(TuxDockControl* dockControl, win::HDC dc, const win::RECT& rect,
                                         const win::RECT& originRect, const win::RECT& boundsRect, win::HBRUSH,
                                         gui::TColor) const
{
    if (!dockControl || win::IsRectEmpty(&rect) || win::IsRectEmpty(&boundsRect)) {
        return;
    }
    // Distance from the dock's own coordinates to those of the device context. If the piece to
    // paint starts at 50 in the dock but is drawn at 0, the shift is -50, and a dock from 0 to 400
    // is drawn from -50 to 350.
    const win::POINT shift{rect.left - originRect.left, rect.top - originRect.top};
    win::RECT bounds = boundsRect;
    win::OffsetRect(&bounds, shift.x, shift.y);
    const detail::SavedClip clip(dc);
    // The part is drawn at the size of the whole dock so that its pattern runs on between
    // separately painted pieces. The clip keeps that large drawing inside the piece asked for.
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    uxBarDrawThemePart(controls::totRebar, dc, 0, 0, bounds);
    // The lines go on after the background, which would otherwise cover them.
    DrawDockRowLines(dockControl, dc, bounds, shift);
}

void TuxBarXPPainter::CustomColorButtonIndents(ItemPaintKind, TuxBarMargins& indents) const { indents = {1, 1, 1, 1}; }

// The custom-colour button is a plain toolbar button of the style with the dots on it.
void TuxBarXPPainter::DrawCustomColorButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOfDrawParams(drawParams);
    if (!bar || !drawParams.TargetCanvas || win::IsRectEmpty(&rect)) {
        return;
    }
    // The paint kind is fixed to toolbar even when the item is in a menu. With an empty glyph and
    // the menu kind, DrawGlyphFrame would take the button for a check-mark item and could replace
    // it with a plain fill.
    DrawGlyphFrame(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), false, false,
                   drawParams.ShowPressed, false, drawParams.ShowSelected, true, ipkToolbar, true, BarBrush(bar), rect);
    DrawEllipsisDots(drawParams, rect);
}

void TuxBarXPPainter::DrawColorBoxFrame(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOfDrawParams(drawParams);
    if (!bar || !drawParams.TargetCanvas || win::IsRectEmpty(&rect)) {
        return;
    }
    FrameItemBackground(drawParams.OwnerControl, drawParams.TargetCanvas->GetDCHandle(), rect, BarBrush(bar), false);
}

// The four edit colours get their state from the same function as DrawEditFrame, so the text, the
// background and the frame agree on what enabled and disabled look like.
gui::TColor TuxBarXPPainter::EnabledEditBackColor() const
{
    return gui::TColor(uxBarThemedEditColor(uxBarThemedEditStateOf(true)));
}

gui::TColor TuxBarXPPainter::DisabledEditBackColor(TCustomuxBarControl*) const
{
    return gui::TColor(uxBarThemedEditColor(uxBarThemedEditStateOf(false)));
}

gui::TColor TuxBarXPPainter::EnabledEditTextColor() const
{
    return gui::TColor(uxBarThemedEditTextColor(uxBarThemedEditStateOf(true)));
}

gui::TColor TuxBarXPPainter::DisabledEditTextColor() const
{
    return gui::TColor(uxBarThemedEditTextColor(uxBarThemedEditStateOf(false)));
}

// The frame ring is the style's edit frame, or the bar's background where a resting edit stands on a toolbar;
// the content left inside is the edit's.
void TuxBarXPPainter::DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    TCustomuxBarControl* bar = BarOfDrawParams(drawParams);
    if (!bar || !drawParams.TargetCanvas || win::IsRectEmpty(&rect)) {
        return;
    }
    const int state = uxBarThemedEditStateOf(drawParams.ShowEnabled);
    const controls::HTHEME theme = controls::AcquireThemeHandle(controls::totEdit);
    // Starts as the whole rectangle, which is what remains when there is no theme: the exclusion
    // below then covers everything, nothing is painted and the caller's rectangle comes back
    // unchanged.
    win::RECT content = rect;
    if (theme) {
        controls::uxUxGetThemeBackgroundContentRect(theme, nullptr, EP_EDITTEXT, state, rect, content);
        // Keeps the content inside the frame even if the style answers a larger area, so the edit
        // can't be laid out beyond its item.
        win::IntersectRect(&content, &content, &rect);
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    {
        const detail::SavedClip clip(dc);
        // With the content cut out of the clip, the full-size drawing below reaches just the ring
        // around it and leaves the edit's own pixels alone.
        win::ExcludeClipRect(dc, content.left, content.top, content.right, content.bottom);
        // A resting edit is one that is enabled, not selected and not in a menu. A disabled edit
        // takes the other branch and so shows the style's frame even on a toolbar. The owner
        // control is known to exist here, since the bar was found through it.
        if (drawParams.ShowEnabled && !drawParams.ShowSelected && drawParams.PaintKind != ipkMenu) {
            FillItemBackground(drawParams.OwnerControl, dc, rect, BarBrush(bar),
                               drawParams.OwnerControl->NonRecentItem());
        } else {
            uxBarDrawThemePart(controls::totEdit, dc, EP_EDITTEXT, state, rect);
        }
    }
    // Hands the inner area back to the caller. A rectangle of 0, 0, 100, 22 with a 2-pixel frame
    // returns as 2, 2, 98, 20, so calling this twice on the same variable would shrink it twice.
    rect = content;
}

// The corner is cast without a range test, so it must be a value of DropDownCorner. The grip and
// close rectangles are passed on by reference, and what the shared routine puts in them reaches
// the caller.
void TuxBarXPPainter::DrawTreeViewNonClient(win::HWND window, bool resizable, int corner, win::RECT& gripRect,
                                            win::RECT& closeRect, bool hot, bool pressed) const
{
    DrawDropDownNonClient(window, resizable, ddfThemed, DropDownCorner(corner), gripRect, closeRect, hot, pressed);
}

int TuxBarXPPainter::DropDownGripPanelHeight() const { return ThemedDropDownPanelHeight(); }

void TuxBarXPPainter::SpinButtonIndents(TuxBarMargins& indents) const { indents = {0, 0, 0, 0}; }

// Uses the style's fill colour for chunks. A style without the class or without that property
// gives the base colour, so the result is usable either way.
gui::TColor TuxBarXPPainter::ProgressFillColor() const
{
    win::COLORREF color = 0;
    const controls::HTHEME theme = controls::AcquireThemeHandle(controls::totProgress);
    if (theme && controls::uxUxGetThemeColor(theme, PP_CHUNK, 0, TMT_FILLCOLOR, color) == controls::S_OK) {
        return gui::TColor(color);
    }
    return TuxBarPainter::ProgressFillColor();
}

int TuxBarXPPainter::ProgressBarThickness() const
{
    return xpMetrics.progressBarThickness.value_or(TuxBarPainter::ProgressBarThickness());
}

// Tied to the menu separator's height because both lines are drawn with the same part; a different
// thickness would stretch it.
int TuxBarXPPainter::SeparatorLineThickness() const { return SubMenuSeparatorHeight(); }

// A style brush, or a check-mark item picked in a menu, is a plain fill; every other glyph stands on the
// style's toolbar button, or on the highlight like a menu title when it is on the main menu bar.
void TuxBarXPPainter::DrawGlyphFrame(TuxBarItemControl* itemControl, win::HDC dc, bool split, bool droppedDown,
                                     bool pressed, bool down, bool selected, bool glyphEmpty, ItemPaintKind paintKind,
                                     bool, win::HBRUSH brush, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    // An item without a glyph in a menu is one that shows a check mark in the glyph's place.
    const bool checkMarkInMenu = glyphEmpty && paintKind == ipkMenu;
    // The item control must not be null from here on. A check-mark item that is down skips the
    // plain fill even when it is selected, and goes on to the style's button so that its checked
    // state shows.
    if (itemControl->HasStyleBrush() || (checkMarkInMenu && (selected || itemControl->NonRecentItem()) && !down)) {
        win::FillRect(dc, &rect, brush);
        return;
    }
    // Laid down before the button, because a style's part may be transparent and would otherwise
    // show what was painted there earlier.
    FillItemBackground(itemControl, dc, rect, brush, false);
    // On the main menu bar the four active states look the same, a highlight fill. An inactive
    // item there falls through to the style's button in its normal or disabled state.
    if (HighlightsMenuBarItem(itemControl) && paintKind != ipkMenu && (pressed || selected || down || droppedDown)) {
        FillSys(dc, rect, win::COLOR_HIGHLIGHT);
        return;
    }
    // A dropped-down button counts as checked when it isn't split. A split one leaves that to its
    // arrow part, which DrawButtonArrowPart shows as pressed: enabled, selected and dropped down
    // gives TS_HOT for a split button and TS_CHECKED for a whole one.
    const int state = ToolbarState(itemControl->IsEnabled(), pressed, down || (droppedDown && !split), selected);
    uxBarDrawThemePart(controls::totToolBar, dc, split ? TP_SPLITBUTTON : TP_BUTTON, state, rect);
}

// Accepts a null item and an item without a bar; both answer false.
bool TuxBarXPPainter::HighlightsMenuBarItem(TuxBarItemControl* itemControl) const
{
    TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr;
    return bar && bar->IsMainMenu();
}

void TuxBarXPPainter::DrawMarkBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                         TuxBarElementState state) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    barControl->FillBackground(dc, rect, false, gui::clNone, BarBrush(barControl));
    win::RECT button = rect;
    auto* toolbar = dynamic_cast<TuxBarControl*>(barControl);
    // On a borderless toolbar the button is drawn 2 pixels smaller at both ends across the bar: a
    // mark from 0 to 26 in a horizontal bar is drawn from 2 to 24. The background above was filled
    // at full size, so the gap shows the bar.
    if (toolbar && toolbar->Bar() && toolbar->Bar()->BorderStyle() == bbsNone) {
        if (barControl->IsVerticalLayout()) {
            win::InflateRect(&button, -2, 0);
        } else {
            win::InflateRect(&button, 0, -2);
        }
    }
    const int states[] = {TS_NORMAL, TS_HOT, TS_PRESSED};
    uxBarDrawThemePart(controls::totToolBar, dc, TP_BUTTON, states[std::min(int(state), 2)], button);
}

// The enabled dot is a plain fill in the button text colour; the disabled look comes from the base
// painter.
void TuxBarXPPainter::DrawEllipsisDot(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    if (!drawParams.ShowEnabled) {
        TuxBarPainter::DrawEllipsisDot(drawParams, rect);
        return;
    }
    FillSys(drawParams.TargetCanvas->GetDCHandle(), rect, win::COLOR_BTNTEXT);
}

void TuxBarXPPainter::DrawSubMenuItemBackground(const TuxBarItemControlDrawParams& drawParams,
                                                const win::RECT& rect) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    if (!control || win::IsRectEmpty(&rect)) {
        return;
    }
    TCustomuxBarControl* bar = control->ParentBarControl();
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    // Just the area to the right of the glyph is painted here. The glyph's own column is computed
    // to find where that area starts and is otherwise left alone.
    win::RECT glyph{};
    SubMenuGlyphRect(rect, bar->IconAreaSize(), glyph);
    const bool selected = drawParams.ShowSelected;
    const bool direct = selected || control->NonRecentItem();
    const win::HBRUSH brush = selected ? bar->SelectedButtonBrush() : BarBrush(bar);
    // A one-pixel column beside the glyph, then the rest of the row: with the glyph ending at 22
    // these are 22 to 23 and 23 to the right edge. Both use the same brush and flag, so they join
    // without a seam.
    FillItemBackground(control, dc, {glyph.right, rect.top, glyph.right + 1, rect.bottom}, brush, direct);
    FillItemBackground(control, dc, {glyph.right + 1, rect.top, rect.right, rect.bottom}, brush, direct);
}

// Picks the brush that DrawGlyphFrame fills with, so the two conditions for a selected check-mark
// item must stay in step. For such an item the selection brush wins even over a style brush of its
// own.
win::HBRUSH TuxBarXPPainter::GlyphFrameBrush(TuxBarItemControl* itemControl, bool selected, bool down, bool) const
{
    TCustomuxBarControl* bar = itemControl->ParentBarControl();
    const bool checkMark = !itemControl->HasGlyphAt(itemControl->DrawParams().SizeClass);
    if (selected && checkMark && !down && bar->GetItemPaintKind() == ipkMenu) {
        return bar->SelectedButtonBrush();
    }
    return itemControl->HasStyleBrush() ? itemControl->StyleBrush() : BarBrush(bar);
}

// The brush passed in is ignored. The colour follows the main form and not the floating bar, so a
// floating bar's caption looks active as long as the main form is.
void TuxBarXPPainter::FillFloatingCaption(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH,
                                          const win::RECT& rect) const
{
    const bool active = barControl->GetBarManager()->MainFormActive();
    FillSys(dc, rect, active ? win::COLOR_ACTIVECAPTION : win::COLOR_INACTIVECAPTION);
}

void TuxBarXPPainter::DrawBarSeparator(TCustomuxBarControl* barControl, win::HDC dc, TuxBarSeparatorLine line,
                                       win::HBRUSH brush, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    FillSeparatorBackground(barControl, dc, brush, rect);
    // A horizontal line takes the part named for vertical toolbars and a vertical line the other
    // one. ReadThemeMetrics measures the same two parts, so the space reserved fits what is drawn.
    uxBarDrawThemePart(controls::totToolBar, dc, line == slHorizontal ? TP_SEPARATORVERT : TP_SEPARATOR, TS_NORMAL, rect);
}

void TuxBarXPPainter::DrawFloatingCloseButton(TCustomuxBarControl*, win::HDC dc, const win::RECT& rect,
                                              TuxBarElementState state) const
{
    uxBarDrawThemePart(controls::totWindow, dc, WP_SMALLCLOSEBUTTON, std::min(int(state), 2) + 1, rect);
}

// Borrowed from the flat painter, as the check mark is, and skipped when it has no instance.
void TuxBarXPPainter::DrawFloatingFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    if (TuxBarFlatPainter* flat = uxBarFlatPainterInstance()) {
        flat->DrawFloatingFrame(barControl, dc, rect);
    }
}

void TuxBarXPPainter::DrawMDIChildButton(TCustomuxBarControl* barControl, int button, const win::RECT& rect,
                                         TuxBarElementState state) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HDC dc = barControl->GetCanvas()->GetDCHandle();
    // The default brush is used even if the bar has a background brush of its own.
    barControl->FillBackground(dc, rect, false, gui::clNone, barControl->DefaultBarBrush());
    static constexpr int parts[] = {WP_MDIMINBUTTON, WP_MDIRESTOREBUTTON, WP_MDICLOSEBUTTON};
    int themeState = 1;
    switch (int(state)) {
    case 1:
        themeState = 4;
        break;
    case 2:
        themeState = 2;
        break;
    case 4:
        themeState = 3;
        break;
    default:
        break;
    }
    // The button number picks minimize, restore or close in the order of the table. A number out
    // of range is moved to the nearest end, so 5 draws the close button and the table isn't read
    // past its end.
    uxBarDrawThemePart(controls::totWindow, dc, parts[std::clamp(button, 0, 2)], themeState, rect);
}

// On toolbars the split button's drop-down part carries its own arrow.
void TuxBarXPPainter::DrawButtonDropArrow(const TuxBarButtonLikeControlDrawParams& drawParams,
                                          const win::RECT& rect) const
{
    // In a menu DrawButtonArrowPart uses the plain button part, which has no arrow, so the base
    // painter has to add one. Doing that on a toolbar as well would draw a second arrow over the
    // style's.
    if (drawParams.PaintKind == ipkMenu) {
        TuxBarPainter::DrawButtonDropArrow(drawParams, rect);
    }
}

void TuxBarXPPainter::DrawButtonArrowPart(const TuxBarButtonLikeControlDrawParams& drawParams, const win::RECT& rect,
                                          win::HBRUSH brush) const
{
    TuxBarPainter::DrawButtonArrowPart(drawParams, rect, brush);
    const bool menu = drawParams.PaintKind == ipkMenu;
    // An open drop-down shows as pressed. In a menu the button's own pressed and down flags are
    // left out, so an enabled item that is down and selected gives TS_HOT there but TS_CHECKED on
    // a toolbar.
    const int state = ToolbarState(drawParams.ShowEnabled, drawParams.ShowDroppedDown || (!menu && drawParams.ButtonPressed),
                                   !menu && drawParams.ButtonDown, drawParams.ShowSelected);
    uxBarDrawThemePart(controls::totToolBar, drawParams.TargetCanvas->GetDCHandle(), menu ? TP_BUTTON : TP_SPLITBUTTONDROPDOWN,
             state, rect);
}

void TuxBarXPPainter::DrawComboButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    // Later tests are weaker: disabled beats dropped down, which beats selected. A disabled combo
    // that is still marked as dropped down is therefore drawn disabled.
    int state = 1;
    if (!drawParams.ShowEnabled) {
        state = 4;
    } else if (drawParams.ShowDroppedDown) {
        state = 3;
    } else if (drawParams.ShowSelected) {
        state = 2;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    const controls::HTHEME theme = controls::AcquireThemeHandle(controls::totComboBox);
    // A see-through button gets the edit's background colour first, so that it blends with the
    // edit box beside it. An opaque one covers the area itself, and the fill is skipped.
    if (theme && controls::uxUxIsThemeBackgroundPartiallyTransparent(theme, CP_DROPDOWNBUTTON, state)) {
        uxBarFillBackground(dc, rect, rect, nullptr, EditBackColor(drawParams), nullptr);
    }
    uxBarDrawThemePart(controls::totComboBox, dc, CP_DROPDOWNBUTTON, state, rect);
}

void TuxBarXPPainter::DrawSubMenuFrame(TuxBarSubMenuControl*, win::HDC dc, const win::RECT& rect) const
{
    if (!win::IsRectEmpty(&rect)) {
        win::FrameRect(dc, &rect, win::GetSysColorBrush(win::COLOR_BTNSHADOW));
    }
}

void TuxBarXPPainter::DrawSubMenuInnerFrame(TuxBarSubMenuControl* subMenu, win::HDC dc, win::HBRUSH,
                                            const win::RECT& rect) const
{
    if (!win::IsRectEmpty(&rect)) {
        // The menu's background brush makes this inner ring look like part of the menu's surface;
        // the brush passed in isn't used.
        win::FrameRect(dc, &rect, BarBrush(subMenu));
    }
}

win::HBRUSH TuxBarXPPainter::EditCaptionBrush(TuxBarItemControl* itemControl) const
{
    return SelectedOnMenuCaptionBrush(itemControl);
}

// The style's separator part over the whole group line, on the menu's own brush.
void TuxBarXPPainter::DrawSubMenuGroupSeparator(TuxBarSubMenuControl* subMenu, TuxBarItemControl* itemControl,
                                                const win::RECT& rect, controls::TclCanvas* canvas) const
{
    if (!subMenu || !itemControl || !canvas || win::IsRectEmpty(&rect)) {
        return;
    }
    // False for the item that begins a non-recent run, since the line above it still borders on
    // the recent items. Later items of the run give true.
    const bool direct = itemControl->NonRecentItem() && !itemControl->StartsNonRecentRun();
    FillItemBackground(itemControl, canvas->GetDCHandle(), rect, subMenu->BackgroundBrush(), direct);
    DrawEtchedSeparatorLine(canvas, rect);
}

// Doesn't test the canvas, so the caller must have one; DrawSubMenuGroupSeparator checks before it
// calls.
void TuxBarXPPainter::DrawEtchedSeparatorLine(controls::TclCanvas* canvas, const win::RECT& rect) const
{
    uxBarDrawThemePart(controls::totToolBar, canvas->GetDCHandle(), TP_SEPARATORVERT, TS_NORMAL, rect);
}

void TuxBarXPPainter::DrawDateNavigatorButton(TuxBarItem*, win::HDC dc, bool pressed, std::string_view text,
                                              const win::RECT& rect) const
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    FillSys(dc, rect, win::COLOR_WINDOW);
    // A button at rest uses the hot state and not the normal one. When pressed, the caption is
    // passed an offset of 1, so it moves with the button.
    uxBarDrawThemePart(controls::totToolBar, dc, TP_BUTTON, pressed ? TS_PRESSED : TS_HOT, rect);
    DrawCenteredButtonCaption(dc, rect, false, text, pressed ? 1 : 0);
}

void TuxBarXPPainter::DrawSpinButton(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                     TuxBarSpinButton button) const
{
    TCustomuxBarControl* bar = BarOfDrawParams(drawParams);
    if (!bar || win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    FillItemBackground(drawParams.OwnerControl, dc, rect, BarBrush(bar), false);
    // The value of SpinButtonState goes to the style unchanged, so its numbers have to be the
    // part's state numbers.
    uxBarDrawThemePart(controls::totSpin, dc, button == sbUp ? SPNP_UP : SPNP_DOWN, int(SpinButtonState(drawParams, button)),
             rect);
}

// The style's bar over the whole rectangle; its content cut at the position is filled solid for a smooth
// item, with the style's chunks otherwise.
void TuxBarXPPainter::DrawProgressBar(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect,
                                      gui::TColor color) const
{
    // Position, limits and smoothness exist in the progress parameters alone, so parameters of
    // another kind draw nothing.
    const auto* progress = dynamic_cast<const TuxBarProgressControlDrawParams*>(&drawParams);
    TCustomuxBarControl* bar = BarOfDrawParams(drawParams);
    if (!progress || !bar || win::IsRectEmpty(&rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    const bool vertical = drawParams.PaintKind == ipkVerticalToolbar;
    const int barPart = vertical ? PP_BARVERT : PP_BAR;
    const controls::HTHEME theme = controls::AcquireThemeHandle(controls::totProgress);
    // Without the style's progress class nothing is painted, not even the background.
    if (!theme) {
        return;
    }
    if (controls::uxUxIsThemeBackgroundPartiallyTransparent(theme, barPart, 0)) {
        FillItemBackground(drawParams.OwnerControl, dc, rect, BarBrush(bar), false);
    }
    // Preset to the whole rectangle because the result of the query isn't tested: if it fails
    // without writing, the fill may use the full area.
    win::RECT content = rect;
    controls::uxUxGetThemeBackgroundContentRect(theme, dc, barPart, 0, rect, content);
    // A style that answers margins below zero would put the content, and the fill, outside the item.
    win::RECT filled{};
    win::IntersectRect(&filled, &content, &rect);
    const auto filledLength = [progress](int length) {
        return detail::ProgressFilledLength(length, progress->Position, progress->Min, progress->Max);
    };
    if (vertical) {
        // Only the far edge moves, so a vertical bar fills from the top down and a horizontal one
        // from left to right. With content from 2 to 102 and a filled length of 30, the fill ends
        // at 32.
        filled.bottom = filled.top + filledLength(filled.bottom - filled.top);
    } else {
        filled.right = filled.left + filledLength(filled.right - filled.left);
    }
    // The bar is drawn before the fill, which would otherwise be covered. With a filled length of
    // 0 the empty bar is all that shows.
    controls::uxUxDrawThemeBackground(theme, dc, barPart, 0, rect);
    if (win::IsRectEmpty(&filled)) {
        return;
    }
    if (progress->Smooth) {
        // The item's colour may be a system colour index, so it is turned into RGB before the
        // brush is made. This brush belongs to the method and must be deleted, or each repaint
        // would leak one.
        const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(color));
        win::FillRect(dc, &filled, brush);
        win::DeleteObject(brush);
        return;
    }
    controls::uxUxDrawThemeBackground(theme, dc, vertical ? PP_CHUNKVERT : PP_CHUNK, 0, filled);
}

// No border of its own: the style's gripper stands at the start.
void TuxBarXPPainter::DrawDockedBarFrame(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect) const
{
    win::RECT inside = rect;
    win::InflateRect(&inside, -2, -2);
    // The strip is taken from the area 2 pixels inside the bar's edge. If it comes back empty,
    // uxBarDrawThemePart draws nothing, so no test is needed here.
    const win::RECT grip = DockedGripStrip(barControl, inside);
    // Top and bottom docks use the gripper for horizontal bars; any other docking style gets the
    // vertical one.
    const bool horizontal = barControl->DockingStyle() == dsTop || barControl->DockingStyle() == dsBottom;
    uxBarDrawThemePart(controls::totRebar, dc, horizontal ? RP_GRIPPER : RP_GRIPPERVERT, 1, grip);
}

// The flat rule: the entry's text 2 pixels lower when asked, level with the edit box's text.
void TuxBarXPPainter::DrawComboItemText(TuxBarCustomCombo* combo, controls::TclCanvas* canvas, bool lowered,
                                        const win::RECT& rect, int index) const
{
    // A null combo has no entry to show, so nothing is drawn.
    if (combo) {
        DrawComboText(canvas, rect, ComboEntryText(combo, index), lowered);
    }
}

// The status background is drawn over the whole control, so that each part of it shows what lies there.
void TuxBarXPPainter::FillBarBitmapBackground(TCustomuxBarControl* barControl, win::HDC dc, const win::RECT& rect,
                                              const win::RECT& originRect, const win::RECT& boundsRect,
                                              win::HBRUSH brush, gui::TColor color) const
{
    // The base painter takes over when there is no bar, no area or no status class in the style.
    // The bounds, brush and colour arguments matter on this path alone.
    if (!barControl || win::IsRectEmpty(&rect) || !controls::AcquireThemeHandle(controls::totStatus)) {
        TuxBarPainter::FillBarBitmapBackground(barControl, dc, rect, originRect, boundsRect, brush, color);
        return;
    }
    // Starts from the control's full size at 0, 0 and is then moved by the same shift as in
    // FillDockBackground. For a piece that starts at 120 in the bar and is painted at 0, the left
    // edge lands at -120, so the part lines up with its neighbours.
    win::RECT bounds{0, 0, barControl->Width(), barControl->Height()};
    win::OffsetRect(&bounds, rect.left - originRect.left, rect.top - originRect.top);
    const detail::SavedClip clip(dc);
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    uxBarDrawThemePart(controls::totStatus, dc, 0, 0, bounds);
}

void TuxBarXPPainter::PaintSizeGrip(TCustomuxBarControl* barControl, win::HDC dc, win::HBRUSH brush,
                                    const win::RECT& rect) const
{
    // Tested here because uxBarDrawThemePart would silently draw nothing without the class, and
    // the bar would be left with no grip.
    if (!controls::AcquireThemeHandle(controls::totStatus)) {
        TuxBarPainter::PaintSizeGrip(barControl, dc, brush, rect);
        return;
    }
    uxBarDrawThemePart(controls::totStatus, dc, SP_GRIPPER, 0, rect);
}

}  // namespace bars

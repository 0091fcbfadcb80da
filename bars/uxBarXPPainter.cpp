// The XP painter: its answers, the metrics it reads from the visual style when it is made, and its
// drawing through theme parts.

#include "bars/uxBarPainter.h"

#include "bars/uxBarControl.h"
#include "bars/uxBarDropDownFrame.h"
#include "bars/uxBarManager.h"
#include "bars/uxBarSubMenuControl.h"
#include "bars/uxBarThemeParts.h"

#include "controls/uxTheme.h"
#include "platform/gdi/SystemInfo.h"

#include <algorithm>
#include <optional>

namespace bars {
namespace {

// What the visual style said when the last XP painter was made; a metric it did not answer stays empty
// and the base value applies.
struct XPThemeMetrics {
    // Holds the width of the toolbar's separator part, not its height; SeparatorLineOffset also
    // depends on it through SeparatorSize.
    std::optional<int> separatorSize;
    std::optional<win::SIZE> captionButtonSize;
    // The top and bottom content margins of a split button added together, so one number covers
    // both edges.
    std::optional<int> buttonPadding;
    std::optional<int> comboButtonWidth;
    std::optional<TuxBarMargins> editFrameOffsets;
    std::optional<int> gripBarSize;
    // Filled only when the style answers for both the chunk and the bar, since it is computed from
    // the two.
    std::optional<int> progressBarThickness;
    std::optional<int> subMenuSeparatorHeight;
    std::optional<win::SIZE> sizeGripSize;
};

// One set for the whole program, not one per painter: a new Create also changes what painters
// already in use answer. Before the first Create every metric is empty.
XPThemeMetrics xpMetrics;

// A style may answer nonsense; no metric is negative.
int NotNegative(long value) { return int(std::clamp(value, 0L, 0x7FFFL)); }

// Empty when there is no theme handle or the call fails, which is what lets the callers' value_or
// fall back. A size of zero is an answer and is kept.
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
    // No real control is measured here: the style is asked about a sample rectangle, and the
    // distance between its edges and the content's gives the margins. Content of 3, 3, 97, 96
    // yields left 3, top 3, right 3, bottom 4. Content reaching beyond the sample would give a
    // negative margin, which becomes 0.
    const controls::HTHEME theme = controls::AcquireThemeHandle(type);
    const win::RECT bounds{0, 0, 100, 100};
    win::RECT content{};
    if (!theme
        || controls::uxUxGetThemeBackgroundContentRect(theme, nullptr, part, state, bounds, content) != controls::S_OK) {
        return std::nullopt;
    }
    return TuxBarMargins{NotNegative(content.left), NotNegative(content.top), NotNegative(100L - content.right),
                         NotNegative(100L - content.bottom)};
}

// Takes one number out of an optional size or set of margins and passes emptiness on; field is not
// called for an empty value.
template <class T, class F>
std::optional<int> Field(const std::optional<T>& value, F field)
{
    return value ? std::optional<int>(field(*value)) : std::nullopt;
}

// Each metric is asked for separately, so a part the style does not know leaves only its own
// metric empty and the others still apply.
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
    // Half an answer is not used: without either part the base thickness applies. A chunk 10 high
    // with side margins of 2 and 2 gives 14; the sum is clamped again because each term may
    // already be at the upper limit.
    if (chunk && bar) {
        metrics.progressBarThickness = NotNegative(long(chunk->cy) + bar->left + bar->right);
    }
    metrics.subMenuSeparatorHeight =
        Field(TrueSize(totToolBar, TP_SEPARATORVERT, TS_NORMAL), [](win::SIZE s) { return int(s.cy); });
    metrics.sizeGripSize = TrueSize(totStatus, SP_GRIPPER, 0);
    return metrics;
}

}  // namespace

namespace detail {
// Empties every metric, so that XP painters answer with the base values until the next Create
// reads the style again.
void ResetXPPainterMetrics() { xpMetrics = XPThemeMetrics{}; }
}  // namespace detail

// The metrics are read anew on each call, though the method is const: what changes is the shared
// set, not this painter. The class argument is not used.
std::unique_ptr<TuxBarPainter> TuxBarXPPainter::Create(controls::TclCustomLookAndFeelPainterClass) const
{
    xpMetrics = ReadThemeMetrics();
    return std::make_unique<TuxBarXPPainter>();
}

void TuxBarXPPainter::DrawCheckMark(TuxBarItemControl* itemControl, win::HDC dc, int sizeFactor, int x, int y) const
{
    // The mark is left to the flat painter; if there is no instance of it, nothing is drawn.
    if (TuxBarFlatPainter* flat = uxBarFlatPainterInstance()) {
        flat->DrawCheckMark(itemControl, dc, sizeFactor, x, y);
    }
}

void TuxBarXPPainter::AdjustFloatingCaptionText(TCustomuxBarControl* barControl, int& textLeft,
                                                win::RECT& textRect) const
{
    // The text starts 2 further right and ends where the bar mark begins, so a long caption cannot
    // run under the mark.
    textLeft += 2;
    win::RECT mark{};
    CalcBarMarkRect(barControl, mark);
    textRect.right = mark.left;
}

// Follows the style's gripper width: a gripper of 5 with an indent of 3 would make an area of 10.
int TuxBarXPPainter::GripAreaSize(TCustomuxBarControl*) const { return GripBarSize() + GripIndent() + 2; }

int TuxBarXPPainter::GripBarSize() const { return xpMetrics.gripBarSize.value_or(TuxBarPainter::GripBarSize()); }

int TuxBarXPPainter::ArrowPartWidth(TuxBarManager* manager) const { return TuxBarPainter::ArrowPartWidth(manager) + 3; }

int TuxBarXPPainter::LargeArrowPartWidth(TuxBarManager* manager) const
{
    return TuxBarPainter::LargeArrowPartWidth(manager) + 3;
}

win::HBRUSH TuxBarXPPainter::DefaultBarBrush(TuxBarManager* manager) const
{
    // A null manager is allowed here and leads to the base brush, as does a manager without a
    // themed brush.
    const win::HBRUSH themed = manager ? manager->ThemedToolbarBrush() : nullptr;
    return themed ? themed : TuxBarPainter::DefaultBarBrush(manager);
}

win::HBRUSH TuxBarXPPainter::BarControlBrush(TCustomuxBarControl* barControl) const
{
    // The control itself must not be null, but its manager may be, since DefaultBarBrush checks
    // for that.
    return DefaultBarBrush(barControl->GetBarManager());
}

win::HBRUSH TuxBarXPPainter::SelectedButtonBrush(TuxBarManager*) const
{
    // A system colour brush belongs to the system, so callers need not delete it.
    return win::GetSysColorBrush(win::COLOR_HIGHLIGHT);
}

int TuxBarXPPainter::ComboButtonWidth(controls::TclCanvas* canvas, int digitWidth) const
{
    return xpMetrics.comboButtonWidth.value_or(TuxBarPainter::ComboButtonWidth(canvas, digitWidth));
}

// Centres a line one pixel thick in the separator: size 6 gives offset 2 and size 7 gives 3. For
// size 0 the division rounds toward zero, so the offset is 0 and not negative.
int TuxBarXPPainter::SeparatorLineOffset() const { return (SeparatorSize() - 1) / 2; }

int TuxBarXPPainter::SeparatorSize() const { return xpMetrics.separatorSize.value_or(TuxBarPainter::SeparatorSize()); }

void TuxBarXPPainter::FloatingCaptionButtonSize(win::SIZE& size) const
{
    // The base call must come first: it fills size with the value that is kept when the style gave
    // none.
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
    // One more than the menu's own measure; subMenu must not be null.
    return subMenu->DetachCaptionSize() + 1;
}

void TuxBarXPPainter::CalcSubMenuSeparatorRect(TuxBarSubMenuControl*, TuxBarItemLink*, win::RECT& rect,
                                               const win::RECT& itemRect) const
{
    // The separator lies directly above the item and is as wide as it. For an item whose top is 50
    // and a separator height of 6, it runs from 44 to 50; the item's own rectangle stays as it
    // was.
    rect = itemRect;
    rect.bottom = itemRect.top;
    rect.top = rect.bottom - SubMenuSeparatorHeight();
}

// Negative amounts shrink the rectangle, here by 2 on each of its sides.
void TuxBarXPPainter::DetachCaptionInsets(TuxBarSubMenuControl*, win::RECT& rect) const { win::InflateRect(&rect, -2, -2); }

win::HBRUSH TuxBarXPPainter::SubMenuBackBrush() const { return win::GetSysColorBrush(win::COLOR_MENU); }

void TuxBarXPPainter::EditFrameOffsets(ItemPaintKind paintKind, TuxBarMargins& offsets) const
{
    // Sets the base offsets first as the fallback; a style's answer replaces all four together,
    // whatever the paint kind.
    TuxBarPainter::EditFrameOffsets(paintKind, offsets);
    offsets = xpMetrics.editFrameOffsets.value_or(offsets);
}

bool TuxBarXPPainter::EditCaptionHighlighted(const TuxBarItemControlDrawParams& drawParams) const
{
    // A missing owner control counts as not non-recent. Outside menus the result is false even for
    // a selected item.
    const bool nonRecent = drawParams.OwnerControl && drawParams.OwnerControl->NonRecentItem();
    return drawParams.PaintKind == ipkMenu && (drawParams.ShowSelected || nonRecent);
}

void TuxBarXPPainter::MenuEditCaptionOffsets(const TuxBarItemControlDrawParams&, TuxBarMargins& offsets) const
{
    offsets = {5, 0, 0, 0};
}

void TuxBarXPPainter::CustomColorButtonIndents(ItemPaintKind, TuxBarMargins& indents) const { indents = {1, 1, 1, 1}; }

void TuxBarXPPainter::DrawTreeViewNonClient(win::HWND window, bool resizable, int corner, win::RECT& gripRect,
                                            win::RECT& closeRect, bool hot, bool pressed) const
{
    // The corner arrives as a plain int and is cast unchecked, so callers must pass a value of
    // DropDownCorner.
    DrawDropDownNonClient(window, resizable, ddfThemed, DropDownCorner(corner), gripRect, closeRect, hot, pressed);
}

// Has to agree with the ddfThemed frame that DrawTreeViewNonClient draws, as both concern the same
// drop-down.
int TuxBarXPPainter::DropDownGripPanelHeight() const { return ThemedDropDownPanelHeight(); }

void TuxBarXPPainter::SpinButtonIndents(TuxBarMargins& indents) const { indents = {0, 0, 0, 0}; }

gui::TColor TuxBarXPPainter::ProgressFillColor() const
{
    // Unlike the metrics, the colour is asked of the theme on each call and not remembered, so it
    // does not wait for a new Create to change.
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

// Equal to the full height of the separator that CalcSubMenuSeparatorRect lays out, so both change
// together with the style's metric.
int TuxBarXPPainter::SeparatorLineThickness() const { return SubMenuSeparatorHeight(); }

}  // namespace bars

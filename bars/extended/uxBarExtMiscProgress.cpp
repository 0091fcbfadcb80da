/*
 * Shows a value within a range as a bar at the far end of a static item. The item's setters keep
 * the position inside the range and have the progress control of each link invalidate its bar. On
 * a full calculation the control copies the range and position into its draw params, from which
 * the painter draws. CalcBarRect, built on CalcBarLength and CalcBarThickness, serves both
 * invalidating and drawing, so the area repainted is the area drawn.
 */
#include "bars/extended/uxBarExtMiscProgress.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/links/uxBarItemLinks.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clRegion.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Paint.h"

#include <algorithm>

namespace bars {

// The bar's length when the item has no width of its own, and the gap before it.
constexpr int kDefaultBarLength = 150;

TuxBarProgressItem::TuxBarProgressItem(classes::TComponent* owner) : TuxBarStatic(owner)
{
    // The same value is declared as the property's default in StaticClass; change the two
    // together.
    SetBorderStyle(sbsLowered);
}

const classes::TClassInfo& TuxBarProgressItem::StaticClass()
{
    using T = TuxBarProgressItem;
    static const classes::TClassInfo info("TuxBarProgressItem", &TuxBarStatic::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("BorderStyle", StaticBorderStyleType(), &T::BorderStyle, &T::SetBorderStyle)
            .Default(sbsLowered)
            .Property("Color", gui::ColorType(), &T::Color, &T::SetColor)
            .Default(gui::clDefault)
            .Property("Max", &T::Max, &T::SetMax)
            .Default(100)
            .Property("Min", &T::Min, &T::SetMin)
            .Default(0)
            .Property("Position", &T::Position, &T::SetPosition)
            .Default(0)
            .Property("Smooth", &T::Smooth, &T::SetSmooth)
            .Default(0)
            .Property("Step", &T::Step, &T::SetStep)
            .Default(10);
    });
    return info;
}

void TuxBarProgressItem::SetColor(gui::TColor value)
{
    if (value != color_) {
        color_ = value;
        RepaintBars();
    }
}

// A maximum below the minimum pulls the minimum down with it: with a range of 0 to 100, setting -5
// gives -5 to -5. SetMin pushes the maximum up in the same way.
void TuxBarProgressItem::SetMax(int value)
{
    if (value != max_) {
        SetRange(std::min(value, min_), value);
    }
}

void TuxBarProgressItem::SetMin(int value)
{
    if (value != min_) {
        SetRange(value, std::max(max_, value));
    }
}

void TuxBarProgressItem::SetPosition(int value)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    value = std::clamp(value, min_, std::max(min_, max_));
    if (value != position_) {
        position_ = value;
        RepaintBars();
    }
}

void TuxBarProgressItem::SetSmooth(bool value)
{
    if (value != smooth_) {
        smooth_ = value;
        RepaintBars();
    }
}

void TuxBarProgressItem::SetRange(int min, int max)
{
    if (min == min_ && max == max_) {
        return;
    }
    min_ = min;
    max_ = max;
    if (!HasState(classes::csLoading)) {
        KeepRange();
    }
}

void TuxBarProgressItem::KeepRange()
{
    min_ = std::min(min_, max_);
    // SetPosition clamps a position outside the range and repaints, as the value changes. A
    // position still inside needs the direct repaint, because the same value fills a different
    // share of the new range.
    if (position_ < min_ || position_ > max_) {
        SetPosition(position_);
    } else {
        RepaintBars();
    }
}

// SetRange skips KeepRange while loading, so the position is fitted to the final range here.
void TuxBarProgressItem::Loaded()
{
    TuxBarStatic::Loaded();
    KeepRange();
}

void TuxBarProgressItem::RepaintBars()
{
    if (HasState(classes::csLoading)) {
        return;
    }
    // A link without a control, or with one of another class, fails the cast and is passed over.
    for (int i = 0; i < LinkCount(); ++i) {
        if (auto* control = dynamic_cast<TuxBarProgressControl*>(GetLink(i)->Control())) {
            control->InvalidateBar();
        }
    }
}

// The control.

const classes::TClassInfo& TuxBarProgressControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarProgressControl", &TuxBarStaticControl::StaticClass());
    return info;
}

std::unique_ptr<TuxBarItemControlDrawParams> TuxBarProgressControl::CreateDrawParams()
{
    return std::make_unique<TuxBarProgressControlDrawParams>(this);
}

TuxBarItemViewLevels TuxBarProgressControl::GetPossibleViewLevels()
{
    return TuxBarStaticControl::GetPossibleViewLevels() | ViewLevelBit(ivlControlOnly);
}

void TuxBarProgressControl::CalcDrawParams(bool full)
{
    TuxBarStaticControl::CalcDrawParams(full);
    TuxBarProgressItem* item = Progress();
    // The params keep their last range and position until the next full calculation.
    if (!full || !item) {
        return;
    }
    auto& params = static_cast<TuxBarProgressControlDrawParams&>(DrawParams());
    params.IsStaticItem = false;
    params.Max = item->Max();
    params.Min = item->Min();
    params.Position = item->Position();
    params.Smooth = item->Smooth();
}

int TuxBarProgressControl::CalcHorizontalHeight()
{
    const TuxBarMargins borders = BorderWidths();
    return std::max(TuxBarStaticControl::CalcHorizontalHeight(),
                    GetPainter()->ProgressBarThickness() + borders.top + borders.bottom + 2);
}

int TuxBarProgressControl::CalcHorizontalWidth()
{
    int width = TuxBarStaticControl::CalcHorizontalWidth();
    TuxBarProgressItem* item = Progress();
    if (item && item->GetItemWidth() == 0) {
        // Room for the bar is added only when the item has no width of its own: 150 + 2 with a
        // text, 150 + 4 without.
        width += kDefaultBarLength + ((DrawParams().ContentParts & icpText) ? 2 : 4);
    }
    return width + GetPainter()->ProgressCaptionIndent(DrawParams());
}

// clDefault leaves the colour to the painter; other values are resolved to plain RGB, so system
// colours work too.
gui::TColor TuxBarProgressControl::GetBarColor()
{
    TuxBarProgressItem* item = Progress();
    if (!item || item->Color() == gui::clDefault) {
        return GetPainter()->ProgressFillColor();
    }
    return gui::TColor(gui::ColorToRGB(item->Color()));
}

int TuxBarProgressControl::CalcBarThickness()
{
    const win::RECT item = GetItemRect();
    const int extent = ParentBarControl()->RotatesText() ? item.right - item.left : item.bottom - item.top;
    const TuxBarMargins borders = BorderWidths();
    // MulDiv rounds to the nearest integer. An extent of 22 with borders of 1 and 1 gives 20 * 2 /
    // 3 = 13, which the parity step raises to 14, leaving 4 pixels on either side.
    const int thickness = win::MulDiv(extent - borders.top - borders.bottom, 2, 3);
    // Of the same parity as the item, so that the bar sits exactly in the middle.
    return thickness + ((thickness - extent) % 2 != 0 ? 1 : 0);
}

// Without a width of its own the item gets the default length, unless it is client-aligned. A
// client-aligned item or one in a submenu measures its rectangle, and others use the item's width.
// The caption's share is then taken off: a width of 200, an auto width of 60 and a text leave 200
// - 60 - 2 = 138. A result below zero becomes 0, which gives an empty rectangle.
int TuxBarProgressControl::CalcBarLength()
{
    TuxBarProgressItem* item = Progress();
    const bool client = GetEffectiveAlign() == iaClient;
    if (item && item->GetItemWidth() == 0 && !client) {
        return kDefaultBarLength;
    }
    const win::RECT rect = GetItemRect();
    int along = PickAcrossBar(rect.right - rect.left, rect.bottom - rect.top);
    if (item && !dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl()) && !client) {
        along = item->GetItemWidth();
    }
    const int content = (DrawParams().ContentParts & icpText) ? 2 : 4;
    return std::max(along - CalcAutoWidth() - content, 0);
}

win::RECT TuxBarProgressControl::CalcBarRect()
{
    const win::RECT r = GetItemRect();
    const int length = CalcBarLength();
    const int thickness = CalcBarThickness();
    TuxBarProgressItem* item = Progress();
    // Distance from the item's far edge to the bar's start. With a right border of 1, a length of
    // 150 and no indent it is 153, so in an item ending at 300 the bar runs from 147 to 297. With
    // rotated text the same distance is measured up from the bottom.
    const int farEnd = BorderWidths().right + length + (item ? item->RightIndent() : 0) + 2;
    if (ParentBarControl()->RotatesText()) {
        const int left = (r.left + r.right - thickness) / 2;
        return {left, r.bottom - farEnd, left + thickness, r.bottom - farEnd + length};
    }
    const int top = (r.top + r.bottom - thickness) / 2;
    return {r.right - farEnd, top, r.right - farEnd + length, top + thickness};
}

void TuxBarProgressControl::InvalidateBar()
{
    TCustomuxBarControl* bar = ParentBarControl();
    // CalcBarRect dereferences the parent bar, so the null test must come first; without a window
    // handle there is nothing to invalidate.
    if (bar && bar->HandleAllocated()) {
        const win::RECT rect = CalcBarRect();
        win::InvalidateRect(bar->Handle(), &rect, false);
    }
}

void TuxBarProgressControl::DrawContent(const win::RECT& rect)
{
    const win::RECT bar = CalcBarRect();
    controls::TclCanvas* canvas = GetCanvas();
    TuxBarPainter* painter = GetPainter();
    canvas->PushDC();
    {
        // The pop has to come before DrawProgressBar, since the bar's area is cut out of the clip
        // region inside this scope. The scope exit also keeps push and pop paired if drawing
        // throws.
        const rtl::ScopeExit pop([canvas] { canvas->PopDC(); });
        controls::TclRegion barRegion(bar);
        canvas->ApplyClipRegion(barRegion, controls::roSubtract);
        win::RECT content = rect;
        const int indent = painter->ProgressCaptionIndent(DrawParams());
        // The strip before the caption is filled here because the base class is given only the
        // rectangle to the right of it.
        if (indent != 0) {
            const win::RECT strip{content.left, content.top, content.left + indent, content.bottom};
            painter->FillItemBackground(this, canvas->GetDCHandle(), strip, ParentBarControl()->BackgroundBrush(),
                                        false);
            content.left += indent;
        }
        TuxBarStaticControl::DrawContent(content);
    }
    if (!win::IsRectEmpty(&bar)) {
        painter->DrawProgressBar(DrawParams(), bar, GetBarColor());
    }
}

}  // namespace bars

/*
 * Draws and runs a scroll bar. TclScrollBarViewInfo turns the range, page and position into
 * rectangles for the arrows, the thumb and the page zones, and TclScrollBar uses the same
 * rectangles for painting and hit tests. Presses, timer repeats and scroll messages pass through
 * DoScroll and Notify, where OnScroll may alter the position before it is stored. A drag runs the
 * other way: the thumb moves first and PositionFromThumb derives the position from it. Handlers
 * may free the bar in the middle of a call, which link holders on the stack detect.
 */
#include "controls/scrollbars/clScrollBar.h"

#include "controls/base/clControls.h"
#include "controls/clGeometry.h"
#include "controls/clObjectLinks.h"
#include "controls/clObjectLinkHolder.h"
#include "controls/lookandfeel/clPainterResources.h"

#include "platform/classes/ResourceStrings.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <cstdint>

namespace controls {

namespace {

inline constexpr classes::TResStringRec SScrollBarRange{"SScrollBarRange", "Scrollbar property out of range"};

// In milliseconds: a held arrow or page zone waits this long before its first repeat and then
// follows at the shorter interval, so a plain click makes one step.
constexpr std::uint32_t kFirstRepeatDelay = 400;
constexpr std::uint32_t kRepeatInterval = 60;
// The zone around a bar in which a dragged thumb follows the pointer: along the bar and across it.
constexpr int kTrackZoneAlong = 34;
constexpr int kTrackZoneAcross = 136;

// a * b / c rounded half away from zero, in 64 bits; the caller keeps c from being 0.
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // The 128-bit product of two 64-bit values cannot overflow. Adding half the divisor does the
    // rounding: 7 * 1 / 2 becomes (7 + 1) / 2 = 4, and -7 gives -4, because the sign is put back
    // last.
    const __int128 product = __int128{a} * b;
    const __int128 divisor = c < 0 ? -__int128{c} : __int128{c};
    const bool negative = (product < 0) != (c < 0);
    const __int128 magnitude = ((product < 0 ? -product : product) + divisor / 2) / divisor;
    return std::int64_t(negative ? -magnitude : magnitude);
}

int Length(const win::RECT& r, bool horizontal) { return horizontal ? r.right - r.left : r.bottom - r.top; }

}  // namespace

// --- TclScrollBarViewInfo ---

void TclScrollBarViewInfo::Calculate()
{
    const bool horizontal = scrollBar_->Kind() == gui::sbHorizontal;
    const int width = scrollBar_->Width();
    const int height = scrollBar_->Height();
    if (horizontal) {
        // An arrow takes at most half the bar, so the two never overlap: with a system size of 17,
        // a bar 20 long gets two arrows of 10 and no track between them.
        const int a = std::min(win::GetSystemMetrics(win::SM_CYHSCROLL), width / 2);
        topLeftArrow_ = {0, 0, a, height};
        bottomRightArrow_ = {width - a, 0, width, height};
    } else {
        const int a = std::min(win::GetSystemMetrics(win::SM_CXVSCROLL), height / 2);
        topLeftArrow_ = {0, 0, width, a};
        bottomRightArrow_ = {0, height - a, width, height};
    }
    CalcThumb();
}

// Places the thumb on the track between the arrows, whose rectangles must be up to date. The thumb
// stays empty when the bar is disabled or the track is too short.
void TclScrollBarViewInfo::CalcThumb()
{
    thumb_ = {};
    const TclScrollBar& bar = *scrollBar_;
    const bool horizontal = bar.Kind() == gui::sbHorizontal;
    if (bar.Enabled()) {
        const int trackStart = horizontal ? topLeftArrow_.right : topLeftArrow_.bottom;
        const int trackEnd = horizontal ? bottomRightArrow_.left : bottomRightArrow_.top;
        const std::int64_t track = trackEnd - trackStart;
        const std::int64_t min = bar.Min();
        const std::int64_t max = bar.Max();
        const std::int64_t position = bar.Position();
        std::int64_t size = 0;
        std::int64_t offset = 0;
        bool hasThumb = false;
        if (bar.PageSize() != 0) {
            const std::int64_t range = max - min + 1;
            // The thumb takes the same share of the track as the page takes of the range: for 0 to
            // 99 with a page of 25, a track of 200 gives 25 * 200 / 100 = 50.
            size = std::min(track, MulDiv64(bar.PageSize(), track, range));
            // A track shorter than the smallest thumb, or a range of a single value, shows no
            // thumb at all.
            if (track >= minThumbLength_ && max != min) {
                hasThumb = true;
                size = std::max<std::int64_t>(size, minThumbLength_);
                // D is 0 when the page covers the whole range: the thumb then fills the track from its start.
                const std::int64_t d = max - min - bar.PageSize() + 1;
                if (d > 0) {
                    // In the example above d is 99 - 0 - 25 + 1 = 75, so position 30 puts the
                    // thumb 150 * 30 / 75 = 60 along the track. A position beyond d counts as d,
                    // which is where the last page begins and the thumb touches the end.
                    offset = MulDiv64(track - size, std::min(position - min, d), d);
                }
            }
        } else {
            // Without a page there is no share to show, so the thumb has the system's fixed size
            // and its travel stands for the whole way from min to max.
            size = win::GetSystemMetrics(horizontal ? win::SM_CXHTHUMB : win::SM_CYVTHUMB);
            if (track >= size) {
                hasThumb = true;
                if (track - size > 0 && max != min) {
                    offset = MulDiv64(track - size, position - min, max - min);
                }
            }
        }
        if (hasThumb && size > 0) {
            // A position outside the range (while loading) must not carry the thumb off the track.
            offset = std::clamp<std::int64_t>(offset, 0, std::max<std::int64_t>(track - size, 0));
            const int start = int(trackStart + offset);
            const int end = int(trackStart + offset + size);
            thumb_ = horizontal ? win::RECT{start, 0, end, bar.Height()} : win::RECT{0, start, bar.Width(), end};
        }
    }
    // Needed without a thumb as well, to clear the page zones left from an earlier one.
    CalcPageRects();
}

void TclScrollBarViewInfo::CalcPageRects()
{
    pageUp_ = {};
    pageDown_ = {};
    if (!HasThumb()) {
        return;
    }
    if (scrollBar_->Kind() == gui::sbHorizontal) {
        // The page zones fill the gaps between the thumb and the arrows; a thumb at one end of the
        // track leaves the zone there without area.
        pageUp_ = {topLeftArrow_.right, 0, thumb_.left, scrollBar_->Height()};
        pageDown_ = {thumb_.right, 0, bottomRightArrow_.left, scrollBar_->Height()};
    } else {
        pageUp_ = {0, topLeftArrow_.bottom, scrollBar_->Width(), thumb_.top};
        pageDown_ = {0, thumb_.bottom, scrollBar_->Width(), bottomRightArrow_.top};
    }
}

// --- TclScrollBar ---

TclScrollBar::TclScrollBar(classes::TComponent* owner) : TCustomControl(owner)
{
    bitmap_ = std::make_unique<gui::TBitmap>();
    bitmapCanvas_ = std::make_unique<TclCanvas>(bitmap_->Canvas());
    lookAndFeel_ = std::make_unique<TclLookAndFeel>(this);
    lookAndFeel_->OnChanged =
        rtl::Method<void(TclLookAndFeel*, TclLookAndFeelValues)>::Of<&TclScrollBar::HandleLookAndFeelChange>(this);
    viewInfo_ = std::make_unique<TclScrollBarViewInfo>(this);
    SetControlStyle(gui::csCaptureMouse | gui::csFramed | gui::csOpaque);
    timer_ = std::make_unique<TclTimer>(nullptr);
    timer_->SetEnabled(false);
    timer_->SetInterval(kFirstRepeatDelay);
    timer_->SetOnTimer(classes::TNotifyEvent::Of<&TclScrollBar::RepeatTick>(this));
    // The look and the view info must exist by now: a changed size runs RecalcLayout, which uses
    // both.
    SetBounds(Left(), Top(), 121, win::GetSystemMetrics(win::SM_CYHSCROLL));
    themeNotificator_ = std::make_unique<TuxThemeChangedNotificator>();
    themeNotificator_->OnThemeChanged = rtl::Method<void()>::Of<&TclScrollBar::HandleThemeChange>(this);
}

// Tells link holders further up the call stack that the bar is gone, so they stop before touching
// it.
TclScrollBar::~TclScrollBar() { clInvalidateObjectLinks(this); }

const classes::TClassInfo& TclScrollBar::StaticClass()
{
    static const classes::TTypeInfo kindType = classes::EnumType("TScrollBarKind", {"sbHorizontal", "sbVertical"});
    static const classes::TClassInfo info("TclScrollBar", &TCustomControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclScrollBar>(c)
            .Property("Ctl3D", &TclScrollBar::Ctl3D, &TclScrollBar::SetCtl3D).Stored(&TclScrollBar::StoresCtl3D)
            .Property("Kind", kindType, &TclScrollBar::Kind, &TclScrollBar::SetKind).Default(gui::sbHorizontal)
            .Property("LargeChange", &TclScrollBar::LargeChange, &TclScrollBar::SetLargeChange).Default(1)
            .Property("Max", &TclScrollBar::Max, &TclScrollBar::SetMax).Default(100)
            .Property("Min", &TclScrollBar::Min, &TclScrollBar::SetMin).Default(0)
            .Property("PageSize", &TclScrollBar::PageSize, &TclScrollBar::SetPageSize).Default(0)
            .Property("Position", &TclScrollBar::Position, &TclScrollBar::SetPosition).Default(0)
            .Property("SmallChange", &TclScrollBar::SmallChange, &TclScrollBar::SetSmallChange).Default(1)
            .Property("UnlimitedTracking", &TclScrollBar::UnlimitedTracking, &TclScrollBar::SetUnlimitedTracking)
            .Default(0)
            .Property("OnChange", classes::NotifyEventType(), &TclScrollBar::OnChange);
    });
    return info;
}

// Sets the range, page and position in one step, so no check sees a half-changed mixture. A bad
// range or page throws before anything is stored, while a position outside the range is moved to
// the nearest end. If nothing differs, neither a repaint nor an event follows.
void TclScrollBar::ApplyScrollParams(int min, int max, int position, int pageSize, bool redraw)
{
    if (max < min || max < pageSize || pageSize < 0) {
        throw rtl::EInvalidOperation(classes::LoadResString(SScrollBarRange));
    }
    redraw = redraw && HandleAllocated();
    position = std::clamp(position, min, max);
    if (min == min_ && max == max_ && pageSize == pageSize_ && position == position_) {
        return;
    }
    min_ = min;
    max_ = max;
    pageSize_ = pageSize;
    // A new range or page alone reshapes the thumb but is no change of position, so RaiseChange is
    // not called.
    if (position == position_) {
        viewInfo_->CalcThumb();
        if (redraw) {
            Invalidate();
        }
        return;
    }
    // A new position enables a disabled bar; a caller that wants it disabled has to say so after
    // this call.
    SetEnabled(true);
    position_ = position;
    viewInfo_->CalcThumb();
    if (redraw) {
        Invalidate();
    }
    // Comes last because a handler may free the bar.
    RaiseChange();
}

void TclScrollBar::SetKind(gui::TScrollBarKind value)
{
    if (value == kind_) {
        return;
    }
    kind_ = value;
    if (HasState(classes::csLoading)) {
        RecalcLayout();
    } else {
        // Swapping the sides keeps the bar's thickness when it turns: 121 by 17 becomes 17 by 121.
        // While loading, the sides are left as they are and only the layout is redone.
        SetBounds(Left(), Top(), Height(), Width());
    }
    Invalidate();
}

// Finds the part under a point in client coordinates. The arrows are tested before the thumb is
// asked for, so they respond even on a bar too short for one; the bare track of such a bar yields
// clsbpNone, and a press there does nothing.
TclScrollBarPart TclScrollBar::HitTest(win::POINT point) const
{
    if (!clRectContainsPoint(ClientRect(), point)) {
        return clsbpNone;
    }
    if (clRectContainsPoint(viewInfo_->TopLeftArrowRect(), point)) {
        return clsbpFirstButton;
    }
    if (clRectContainsPoint(viewInfo_->BottomRightArrowRect(), point)) {
        return clsbpSecondButton;
    }
    if (!viewInfo_->HasThumb()) {
        return clsbpNone;
    }
    if (clRectContainsPoint(viewInfo_->ThumbRect(), point)) {
        return clsbpThumb;
    }
    if (clRectContainsPoint(viewInfo_->PageUpRect(), point)) {
        return clsbpFirstPage;
    }
    if (clRectContainsPoint(viewInfo_->PageDownRect(), point)) {
        return clsbpSecondPage;
    }
    return clsbpNone;
}

// The reverse of the offset calculation in CalcThumb, used while the thumb leads and the position
// follows.
int TclScrollBar::PositionFromThumb() const
{
    const bool horizontal = Horizontal();
    const win::RECT& thumb = viewInfo_->ThumbRect();
    const int trackStart = horizontal ? viewInfo_->TopLeftArrowRect().right : viewInfo_->TopLeftArrowRect().bottom;
    const int trackEnd = horizontal ? viewInfo_->BottomRightArrowRect().left : viewInfo_->BottomRightArrowRect().top;
    const std::int64_t free = std::int64_t{trackEnd - trackStart} - Length(thumb, horizontal);
    // A thumb that fills the track leaves nowhere to move: the position is Min.
    if (free <= 0) {
        return min_;
    }
    const std::int64_t range = pageSize_ > 0 ? std::int64_t{max_} - min_ + 1 - pageSize_ : std::int64_t{max_} - min_;
    const std::int64_t thumbStart = horizontal ? thumb.left : thumb.top;
    // With 0 to 99, a page of 25, a track of 200 and a thumb of 50, 150 pixels are free; a thumb
    // 60 along the track gives 75 * 60 / 150 = 30.
    const std::int64_t position = min_ + MulDiv64(range, thumbStart - trackStart, free);
    return int(std::clamp<std::int64_t>(position, min_, max_));
}

int TclScrollBar::PartState(TclScrollBarPart part) const
{
    if (!Enabled()) {
        return cxbsDisabled;
    }
    const bool hotTracking = HotTrackEnabled();
    // With a painter that has no hot buttons the thumb looks the same while it is dragged.
    if (part == clsbpThumb && !hotTracking) {
        return cxbsNormal;
    }
    // During a press no other part lights up, and the pressed part itself looks pressed only while
    // it is also the hot one, that is, until the pointer leaves it.
    if (pressedPart_ != clsbpNone) {
        return part == pressedPart_ && part == hotPart_ ? cxbsPressed : cxbsNormal;
    }
    return part == hotPart_ && !HasState(classes::csDesigning) ? cxbsHot : cxbsNormal;
}

void TclScrollBar::SetBounds(int left, int top, int width, int height)
{
    // Compared before the base call, after which the old bounds can no longer be read.
    const bool changed = left != Left() || top != Top() || width != Width() || height != Height();
    TCustomControl::SetBounds(left, top, width, height);
    if (changed && Width() > 0 && Height() > 0) {
        RecalcLayout();
    }
}

void TclScrollBar::RaiseChange()
{
    const TclObjectLinkHolder alive(this);
    // The message goes out before OnChange, and its handling may already free the bar; hence the
    // link test before the event is read.
    Perform(gui::CM_CHANGED, 0, reinterpret_cast<win::LPARAM>(this));
    if (alive && OnChange) {
        OnChange(this);
    }
}

void TclScrollBar::PaintAllParts(TclCanvas& canvas)
{
    if (!viewInfo_->HasThumb()) {
        // The track without thumb; a disabled bar shows it disabled like its other parts.
        PaintOnePart(canvas, ClientRect(), clsbpFirstPage, Enabled() ? cxbsNormal : cxbsDisabled);
    } else {
        PaintOnePart(canvas, viewInfo_->ThumbRect(), clsbpThumb, PartState(clsbpThumb));
    }
    // The arrows come after the track, because without a thumb the track is painted over the whole
    // client area, their places included.
    PaintOnePart(canvas, viewInfo_->TopLeftArrowRect(), clsbpFirstButton, PartState(clsbpFirstButton));
    PaintOnePart(canvas, viewInfo_->BottomRightArrowRect(), clsbpSecondButton, PartState(clsbpSecondButton));
    if (!clRectHasNoArea(viewInfo_->PageUpRect())) {
        PaintOnePart(canvas, viewInfo_->PageUpRect(), clsbpFirstPage, PartState(clsbpFirstPage));
    }
    if (!clRectHasNoArea(viewInfo_->PageDownRect())) {
        PaintOnePart(canvas, viewInfo_->PageDownRect(), clsbpSecondPage, PartState(clsbpSecondPage));
    }
}

void TclScrollBar::PaintOnePart(TclCanvas& canvas, const win::RECT& rect, TclScrollBarPart part, int state)
{
    Painter()->PaintScrollBarPart(canvas, Horizontal(), rect, part, TclButtonState(state));
}

bool TclScrollBar::HotTrackEnabled() const { return Painter()->HasHotButtons(); }

void TclScrollBar::RaiseScroll(TclScrollCode code, int& position)
{
    if (OnScroll) {
        OnScroll(this, code, position);
    }
}

int TclScrollBar::MinThumbLength() const { return Painter()->ScrollThumbMinExtent(!Horizontal()); }

TclCustomLookAndFeelPainterClass TclScrollBar::Painter() const
{
    return lookAndFeel_->PainterForThemedType(totScrollBar);
}

void TclScrollBar::SetCtl3D(bool value)
{
    // The asked value is kept apart from the effective one, so the frame can come back when a skin
    // is taken away.
    askedCtl3D_ = value;
    HandleLookAndFeelChange(lookAndFeel_.get(), 0);
}

void TclScrollBar::HandleLookAndFeelChange(TclLookAndFeel*, TclLookAndFeelValues)
{
    // A skin draws its own edges: the framework's 3-D frame goes while the asked value is kept.
    applyingCtl3D_ = true;
    // The flag around this call marks a CM_CTL3DCHANGED that it causes as the bar's own. Otherwise
    // Dispatch would store the reduced value as the asked one and call this method again.
    TCustomControl::SetCtl3D(askedCtl3D_ && !lookAndFeel_->SkinPainter());
    applyingCtl3D_ = false;
    RecalcLayout();
    Invalidate();
}

void TclScrollBar::HandleThemeChange()
{
    RecalcLayout();
    Invalidate();
    clUpdateScrollPageBrushBitmaps();
    if (Parent()) {
        Parent()->Realign();
    }
}

void TclScrollBar::RecalcLayout()
{
    // The painter's minimum length depends on the look and the direction, so it is fetched anew
    // before the thumb is measured with it.
    viewInfo_->SetMinThumbLength(MinThumbLength());
    viewInfo_->Recalculate();
}

// Works out where a scroll code leads and hands the result to Notify. Codes without a step of
// their own, such as scTrack, scPosition and scEndScroll, report the current position.
void TclScrollBar::DoScroll(TclScrollCode code)
{
    int position = position_;
    switch (code) {
    case scLineUp: position -= smallChange_; break;
    case scLineDown: position += smallChange_; break;
    case scPageUp: position -= largeChange_; break;
    case scPageDown: position += largeChange_; break;
    case scTop: position = min_; break;
    case scBottom: position = max_; break;
    default: break;
    }
    Notify(code, std::clamp(position, min_, max_));
}

// Lets OnScroll see and alter the position before it takes effect; a handler that sets it back to
// the current one cancels the step.
void TclScrollBar::Notify(TclScrollCode code, int position)
{
    const TclObjectLinkHolder guard(this);  // a handler may free the bar
    RaiseScroll(code, position);
    if (!guard) {
        return;
    }
    // Clamped once more, because the handler may have returned any value or changed the range.
    position = std::clamp(position, min_, max_);
    if (position == position_) {
        return;
    }
    // Stored directly, without the CalcThumb that ApplyScrollParams would run. With 150 free
    // pixels and 10 steps, a recomputed thumb would jump 15 pixels at a time instead of following
    // the pointer. RaiseChange is not called on this path either.
    if (code == scTrack) {
        // The thumb stays where the pointer put it.
        position_ = position;
        Invalidate();
    } else {
        SetPosition(position);
    }
}

// Ends a press whatever the cause: a release, disabling, hiding, a cancelled mode or a lost
// capture. Without a pressed part it does nothing, so callers need not check. A dragged thumb
// reports scPosition first, and scEndScroll follows for every part.
void TclScrollBar::EndPress()
{
    if (pressedPart_ == clsbpNone) {
        return;
    }
    const TclObjectLinkHolder guard(this);
    if (pressedPart_ == clsbpThumb) {
        SetPosition(PositionFromThumb());
        DoScroll(scPosition);
        if (!guard) {
            return;
        }
    }
    // The timer and the press are cleared before scEndScroll goes out, so a handler that leads
    // back here finds nothing left to end.
    timer_->SetEnabled(false);
    pressedPart_ = clsbpNone;
    hotPart_ = clsbpNone;
    DoScroll(scEndScroll);
    if (!guard) {
        return;
    }
    // Moves a dragged thumb from where the pointer left it to the exact place of the final
    // position.
    viewInfo_->CalcThumb();
    Invalidate();
}

void TclScrollBar::ScrollByPart(TclScrollBarPart part)
{
    switch (part) {
    case clsbpFirstButton: DoScroll(scLineUp); break;
    case clsbpSecondButton: DoScroll(scLineDown); break;
    case clsbpFirstPage: DoScroll(scPageUp); break;
    case clsbpSecondPage: DoScroll(scPageDown); break;
    case clsbpThumb: DoScroll(scTrack); break;
    default: break;
    }
}

void TclScrollBar::RepeatTick(classes::TObject*)
{
    const bool repeating = pressedPart_ != clsbpNone && pressedPart_ != clsbpThumb;
    // Catches a press whose capture was lost without a MouseUp, which would otherwise repeat
    // endlessly.
    if (!MouseCapture() || !repeating) {
        EndPress();
        return;
    }
    timer_->SetInterval(kRepeatInterval);
    const TclObjectLinkHolder guard(this);
    ScrollByPart(pressedPart_);
    // The handler may have freed the bar or ended the press. If the pointer is no longer over the
    // pressed part the timer stops, so paging ends when the thumb arrives under the pointer;
    // MouseMove starts it again on return.
    if (guard && pressedPart_ != clsbpNone) {
        timer_->SetEnabled(HitTest(ScreenToClient(clGetCursorScreenPos())) == pressedPart_);
    }
}

// Moves the thumb alone; the caller derives the position afterwards. The offset counts from the
// thumb's place at the press, not from its last place, so the thumb keeps its distance to the
// pointer after being held at an end.
void TclScrollBar::DragThumbBy(int offset)
{
    const bool horizontal = Horizontal();
    const int trackStart = horizontal ? viewInfo_->TopLeftArrowRect().right : viewInfo_->TopLeftArrowRect().bottom;
    const int trackEnd = horizontal ? viewInfo_->BottomRightArrowRect().left : viewInfo_->BottomRightArrowRect().top;
    win::RECT thumb = viewInfo_->ThumbRect();
    const int length = Length(thumb, horizontal);
    const int saved = horizontal ? savedThumbCorner_.x : savedThumbCorner_.y;
    // On a track from 17 to 217, a thumb of 50 that started at 77 and is dragged by 120 would
    // stand at 197; it is held at 217 - 50 = 167.
    const int start = std::max(trackStart, std::min(saved + offset, trackEnd - length));
    thumb = horizontal ? clRectPlaceLeft(thumb, start, length) : clRectPlaceTop(thumb, start, length);
    viewInfo_->SetThumbRect(thumb);
    viewInfo_->CalcPageRects();
}

void TclScrollBar::SetHotPart(TclScrollBarPart part)
{
    if (part == hotPart_) {
        return;
    }
    hotPart_ = part;
    // A painter without hot buttons draws nothing different here, so the repaint is saved.
    if (HotTrackEnabled()) {
        Invalidate();
    }
}

void TclScrollBar::Paint()
{
    // The off-screen bitmap covers what is to be painted, never more than the window shows: a bar of any
    // size costs no more memory than the screen.
    win::RECT area = Canvas()->ClipRect();
    const win::RECT client = ClientRect();
    area = {std::max(area.left, client.left), std::max(area.top, client.top), std::min(area.right, client.right),
            std::min(area.bottom, client.bottom)};
    if (clRectHasNoArea(area)) {
        return;
    }
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (bitmap_->Width() != width || bitmap_->Height() != height) {
        bitmap_->SetSize(width, height);
    }
    // With the origin moved, the parts draw in client coordinates: for an area that starts at x =
    // 40, client pixel 40 lands in column 0 of the bitmap.
    bitmapCanvas_->SetWindowOrigin({area.left, area.top});
    PaintAllParts(*bitmapCanvas_);
    // Put back before the copy, which reads the bitmap from 0, 0.
    bitmapCanvas_->SetWindowOrigin({0, 0});
    win::BitBlt(Canvas()->Handle(), area.left, area.top, width, height, bitmap_->Canvas()->Handle(), 0, 0,
                win::SRCCOPY);
}

void TclScrollBar::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != gui::mbLeft) {
        return;
    }
    const TclScrollBarPart part = HitTest({x, y});
    if (part == clsbpNone) {
        return;
    }
    // Set before any handler runs, so that code called from one already finds the press in place.
    pressedPart_ = part;
    hotPart_ = part;
    const TclObjectLinkHolder guard(this);
    if (part == clsbpThumb) {
        pressPoint_ = {x, y};
        savedPosition_ = position_;
        // The press point and this corner give each drag step its base, and the saved position is
        // what the bar returns to when the pointer strays too far.
        savedThumbCorner_ = {viewInfo_->ThumbRect().left, viewInfo_->ThumbRect().top};
        DoScroll(scTrack);
    } else {
        ScrollByPart(part);
        if (guard) {
            // An earlier press may have left the short repeat interval in the timer, so the long
            // first delay is set again.
            timer_->SetInterval(kFirstRepeatDelay);
            timer_->SetEnabled(true);
        }
    }
    if (guard) {
        Repaint();
    }
}

void TclScrollBar::MouseMove(gui::TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (pressedPart_ != clsbpThumb) {
        if (pressedPart_ != clsbpNone) {
            // Sliding off the pressed part pauses the repeat, and sliding back resumes it without
            // a new press.
            timer_->SetEnabled(HitTest({x, y}) == pressedPart_);
        }
        SetHotPart(HitTest({x, y}));
        return;
    }
    const bool horizontal = Horizontal();
    // The two margins change places with the direction, so the larger one lies across the bar.
    const win::RECT zone = horizontal ? clRectExpand(ClientRect(), kTrackZoneAlong, kTrackZoneAcross)
                                      : clRectExpand(ClientRect(), kTrackZoneAcross, kTrackZoneAlong);
    if (unlimitedTracking_ || clRectContainsXY(zone, x, y)) {
        const win::RECT before = viewInfo_->ThumbRect();
        DragThumbBy(horizontal ? x - pressPoint_.x : y - pressPoint_.y);
        // The pointer moved only across the bar, or the thumb is already held at an end: there is
        // nothing to report.
        if (clRectEquals(before, viewInfo_->ThumbRect())) {
            return;
        }
        const int position = PositionFromThumb();
        const TclObjectLinkHolder guard(this);
        // On a long track several thumb places share one position; the thumb is then repainted
        // below without a scTrack.
        if (position != position_) {
            Notify(scTrack, position);
        }
        if (guard) {
            Invalidate();
        }
    } else {
        // Far off the bar the thumb snaps back to where it was pressed.
        const bool changed = position_ != savedPosition_;
        const TclObjectLinkHolder guard(this);
        SetPosition(savedPosition_);
        if (!guard) {
            return;
        }
        // Needed even if the position did not change, since the thumb may have been dragged some
        // pixels within it.
        viewInfo_->CalcThumb();
        Invalidate();
        // The handler last heard a different position, so it is told about the return.
        if (changed) {
            DoScroll(scTrack);
        }
    }
}

void TclScrollBar::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    const TclObjectLinkHolder guard(this);
    EndPress();
    if (!guard) {
        return;
    }
    // EndPress has cleared the hot part, so it is found again from where the pointer is now.
    SetHotPart(HitTest({x, y}));
    TCustomControl::MouseUp(button, shift, x, y);
}

void TclScrollBar::Loaded()
{
    TCustomControl::Loaded();
    // Only now are all the loaded properties in place for a final layout.
    RecalcLayout();
}

void TclScrollBar::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case gui::CM_ENABLEDCHANGED:
        TCustomControl::Dispatch(message);
        // A disabled bar has no thumb, so the rectangles depend on the enabled state.
        RecalcLayout();
        if (!Enabled()) {
            EndPress();
        }
        Invalidate();
        break;
    case gui::CM_MOUSEENTER:
        TCustomControl::Dispatch(message);
        if (HotTrackEnabled() || (pressedPart_ != clsbpNone && pressedPart_ != clsbpThumb)) {
            Invalidate();
        }
        break;
    case gui::CM_MOUSELEAVE:
        TCustomControl::Dispatch(message);
        // During a drag the thumb stays the hot part even off the bar; PartState needs that to go
        // on showing it pressed.
        if (pressedPart_ != clsbpThumb) {
            hotPart_ = clsbpNone;
            if (HotTrackEnabled() || pressedPart_ != clsbpNone) {
                Invalidate();
            }
        }
        break;
    case gui::CM_VISIBLECHANGED:
        // A zero WParam means that the bar is being hidden, and a hidden bar gets no release to
        // end its press.
        if (message.WParam == 0) {
            EndPress();
        }
        TCustomControl::Dispatch(message);
        break;
    case gui::CM_CTL3DCHANGED:
        TCustomControl::Dispatch(message);
        // Only a change that comes from elsewhere is a new wish to remember.
        if (!applyingCtl3D_) {
            askedCtl3D_ = TCustomControl::Ctl3D();
            HandleLookAndFeelChange(lookAndFeel_.get(), 0);
        }
        break;
    case gui::CM_SYSCOLORCHANGE:
        clUpdateScrollPageBrushBitmaps();
        TCustomControl::Dispatch(message);
        break;
    case gui::CN_CTLCOLORSCROLLBAR:
        clUpdateScrollPageBrushBitmaps();
        message.Result = win::DefWindowProc(Handle(), message.Msg, message.WParam, message.LParam);
        break;
    case gui::CN_HSCROLL:
    case gui::CN_VSCROLL:
        // A code the bar does not know is ignored.
        if ((message.WParam & 0xFFFF) <= scEndScroll) {
            // The code is the low word of WParam. A thumb position in the high word is not used:
            // DoScroll starts from the bar's own position.
            DoScroll(TclScrollCode(message.WParam & 0xFFFF));
        }
        break;
    // Reports the background as erased, because Paint covers the whole area from its bitmap and
    // erasing first would only flicker.
    case win::WM_ERASEBKGND: message.Result = 1; break;
    case win::WM_CANCELMODE:
        EndPress();
        TCustomControl::Dispatch(message);
        break;
    default: TCustomControl::Dispatch(message);
    }
}

}  // namespace controls

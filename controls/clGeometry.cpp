/*
 * Does integer arithmetic on rectangles, points and sizes, and builds two persistent value objects
 * on top of it. The free functions keep no state and do not normalise, so a rectangle with crossed
 * edges passes through them as it is. In both classes the property setters lead to one setter for
 * the whole value, which compares with the stored value before it raises the change event. The
 * pair at the end registers both classes and takes them out again in reverse order.
 */
#include "controls/clGeometry.h"

#include "controls/clClasses.h"
#include "platform/classes/ClassRegistry.h"

#include <algorithm>

namespace controls {

int clRectGetWidth(const win::RECT& r) { return r.right - r.left; }
int clRectGetHeight(const win::RECT& r) { return r.bottom - r.top; }
win::SIZE clRectGetSize(const win::RECT& r) { return win::SIZE{clRectGetWidth(r), clRectGetHeight(r)}; }

win::RECT clRectExpand(win::RECT r, int dx, int dy)
{
    // Positive amounts move the edges outwards and negative ones inwards: (10, 10, 20, 20) with 2
    // and 3 gives (8, 7, 22, 23).
    return clRectExpandSides(r, dx, dy, dx, dy);
}

win::RECT clRectExpandSides(win::RECT r, int left, int top, int right, int bottom)
{
    return win::RECT{r.left - left, r.top - top, r.right + right, r.bottom + bottom};
}

win::RECT clRectInnerArea(win::RECT r, const win::RECT& m)
{
    // m holds four edge widths rather than a position: (0, 0, 100, 50) with (1, 2, 3, 4) gives (1,
    // 2, 97, 46). Nothing is clamped, so margins wider than the rectangle cross its edges.
    return win::RECT{r.left + m.left, r.top + m.top, r.right - m.right, r.bottom - m.bottom};
}

// The edges keep their places, so (1, 2, 3, 4) becomes (-1, -2, -3, -4), which clRectHasNoArea
// reports as empty.
win::RECT clRectNegate(win::RECT r) { return win::RECT{-r.left, -r.top, -r.right, -r.bottom}; }
win::RECT clRectShift(win::RECT r, int dx, int dy) { return win::RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
win::RECT clRectShiftByPoint(win::RECT r, win::POINT p) { return clRectShift(r, p.x, p.y); }
win::RECT clRectShiftHorz(win::RECT r, int dx) { return clRectShift(r, dx, 0); }

win::RECT clRectPlaceTop(win::RECT r, int y, int height)
{
    r.top = y;
    r.bottom = y + height;
    return r;
}

win::RECT clRectPlaceBottom(win::RECT r, int y, int height)
{
    // Here y is the lower edge and the height is measured upwards: y 50 and height 20 give top 30
    // and bottom 50.
    r.bottom = y;
    r.top = y - height;
    return r;
}

win::RECT clRectPlaceLeft(win::RECT r, int x, int width)
{
    r.left = x;
    r.right = x + width;
    return r;
}

win::RECT clRectPlaceHorz(win::RECT r, int x, int width) { return clRectPlaceLeft(r, x, width); }

win::RECT clRectPlaceCentered(const win::RECT& r, win::SIZE size) { return clRectPlaceCenteredWH(r, size.cx, size.cy); }

win::RECT clRectPlaceCenteredWH(const win::RECT& r, int width, int height)
{
    // A size larger than r sticks out on both sides, and the division rounds toward zero: width 13
    // in 0 to 10 starts at -3 / 2 = -1 and ends at 12.
    return clMakeBounds((r.left + r.right - width) / 2, (r.top + r.bottom - height) / 2, width, height);
}

win::POINT clRectMidPoint(const win::RECT& r) { return win::POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

win::RECT clRectJoin(const win::RECT& a, const win::RECT& b)
{
    // Only b is tested. An empty a still counts with its edges: (0, 0, 0, 0) joined with (5, 5,
    // 10, 10) gives (0, 0, 10, 10).
    if (clRectHasNoArea(b))
        return a;
    return win::RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom)};
}

// Crossed edges count as no area just as equal ones do. clRectIsZero is the narrower test: (5, 5,
// 5, 9) has no area but is not zero.
bool clRectHasNoArea(const win::RECT& r) { return !(r.left < r.right && r.top < r.bottom); }
bool clRectIsZero(const win::RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

bool clRectEquals(const win::RECT& a, const win::RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool clRectContainsPoint(const win::RECT& r, win::POINT p) { return clRectContainsXY(r, p.x, p.y); }
bool clRectContainsXY(const win::RECT& r, int x, int y) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; }
win::RECT clMakeRect(int left, int top, int right, int bottom) { return win::RECT{left, top, right, bottom}; }
win::RECT clMakeBounds(int left, int top, int width, int height) { return win::RECT{left, top, left + width, top + height}; }
win::POINT clMakePoint(int x, int y) { return win::POINT{x, y}; }
win::SIZE clMakeSize(int cx, int cy) { return win::SIZE{cx, cy}; }
win::SIZE clPairToSize(int cx, int cy) { return win::SIZE{cx, cy}; }
win::POINT clPointNegate(win::POINT p) { return win::POINT{-p.x, -p.y}; }
bool clPointEquals(win::POINT a, win::POINT b) { return a.x == b.x && a.y == b.y; }
win::POINT clPointAdd(win::POINT a, win::POINT b) { return win::POINT{a.x + b.x, a.y + b.y}; }
win::POINT clPointShift(win::POINT p, int dx, int dy) { return win::POINT{p.x + dx, p.y + dy}; }
bool clSizeEquals(win::SIZE a, win::SIZE b) { return a.cx == b.cx && a.cy == b.cy; }

int clRangeCenter(int a, int b)
{
    const int sum = a + b;
    // Plain division would round a negative odd sum up, hence the 1 taken off first: -3 gives -4 /
    // 2 = -2, and -4 gives -5 / 2 = -2 as well.
    return sum > 0 ? sum / 2 : (sum - 1) / 2;
}

// TclRect

TclRect::TclRect(classes::TPersistent* owner) : owner_(owner), rect_{0, 0, 0, 0} {}

const classes::TClassInfo& TclRect::StaticClass()
{
    // Built on the first call, and the parent's information is built before it, so the classes may
    // be asked for in any order.
    static const classes::TClassInfo info("TclRect", &TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclRect>(c)
            .Property("Left", &TclRect::Left, &TclRect::SetLeft).Default(0)
            .Property("Top", &TclRect::Top, &TclRect::SetTop).Default(0)
            .Property("Right", &TclRect::Right, &TclRect::SetRight).Default(0)
            .Property("Bottom", &TclRect::Bottom, &TclRect::SetBottom).Default(0)
            .Property("OnChange", classes::NotifyEventType(), &TclRect::OnChange);
    });
    return info;
}

void TclRect::Assign(const classes::TPersistent* source)
{
    if (auto* other = dynamic_cast<const TclRect*>(source))
        SetRect(other->rect_);
}

int TclRect::GetEdgeByIndex(int index) const
{
    switch (index) {
    case 0: return rect_.left;
    case 1: return rect_.top;
    case 2: return rect_.right;
    // Takes every index other than 0, 1 and 2, as the setter below does.
    default: return rect_.bottom;
    }
}

void TclRect::SetEdgeByIndex(int index, int value)
{
    win::RECT r = rect_;
    switch (index) {
    case 0: r.left = value; break;
    case 1: r.top = value; break;
    case 2: r.right = value; break;
    default: r.bottom = value; break;
    }
    SetRect(r);
}

void TclRect::SetRect(const win::RECT& value)
{
    if (clRectEquals(value, rect_))
        return;
    // Stored before the event, so a handler reads the new rectangle, and one that sets the same
    // value again stops at the comparison above.
    rect_ = value;
    clFireNotify(this, OnChange);
}

// TclSize

TclSize::TclSize(classes::TPersistent* owner) : owner_(owner), size_{0, 0} {}

const classes::TClassInfo& TclSize::StaticClass()
{
    static const classes::TClassInfo info("TclSize", &TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclSize>(c)
            .Property("Width", &TclSize::Width, &TclSize::SetWidth).Stored(&TclSize::IsWidthStored)
            .Property("Height", &TclSize::Height, &TclSize::SetHeight).Stored(&TclSize::IsHeightStored);
    });
    return info;
}

void TclSize::Assign(const classes::TPersistent* source)
{
    // A source of another class, or null, goes on to the inherited Assign, whereas TclRect drops
    // it silently.
    if (auto* other = dynamic_cast<const TclSize*>(source))
        SetSize(other->size_);
    else
        TPersistent::Assign(source);
}

void TclSize::SizeChanged()
{
    clFireNotify(this, OnChange);
}

int TclSize::GetSizeByIndex(int index) const
{
    return index == 1 ? size_.cx : size_.cy;
}

void TclSize::SetSize(win::SIZE value)
{
    // Clamping comes before the comparison: setting -5 where 0 is stored compares as 0 and raises
    // nothing.
    value.cx = std::max(value.cx, 0);
    value.cy = std::max(value.cy, 0);
    if (clSizeEquals(value, size_))
        return;
    size_ = value;
    // A virtual call, so a descendant can act on the new size before the event or instead of it.
    SizeChanged();
}

namespace detail {
void InitializeGeometry()
{
    classes::RegisterClasses({&TclRect::StaticClass(), &TclSize::StaticClass()});
}

void FinalizeGeometry()
{
    classes::UnRegisterClass(TclSize::StaticClass());
    classes::UnRegisterClass(TclRect::StaticClass());
}
}  // namespace detail

}  // namespace controls

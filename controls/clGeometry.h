#pragma once
// Rectangle, point and size routines, and rectangle and size values with a change event. Rectangles are
// Left, Top, Right, Bottom with Right and Bottom exclusive.

#include "platform/classes/Persistent.h"
#include "platform/classes/Reflection.h"
#include "platform/wintypes/Types.h"

namespace controls {

// Rectangle and point routines; each works on copies and returns the result. div rounds toward zero.
int clRectGetWidth(const win::RECT& r);
int clRectGetHeight(const win::RECT& r);
win::SIZE clRectGetSize(const win::RECT& r);
win::RECT clRectExpand(win::RECT r, int dx, int dy);
win::RECT clRectExpandSides(win::RECT r, int left, int top, int right, int bottom);
win::RECT clRectInnerArea(win::RECT r, const win::RECT& margins);
win::RECT clRectNegate(win::RECT r);
win::RECT clRectShift(win::RECT r, int dx, int dy);
win::RECT clRectShiftByPoint(win::RECT r, win::POINT p);
win::RECT clRectShiftHorz(win::RECT r, int dx);
win::RECT clRectPlaceTop(win::RECT r, int y, int height);
win::RECT clRectPlaceBottom(win::RECT r, int y, int height);
win::RECT clRectPlaceLeft(win::RECT r, int x, int width);
win::RECT clRectPlaceHorz(win::RECT r, int x, int width);
win::RECT clRectPlaceCentered(const win::RECT& r, win::SIZE size);
win::RECT clRectPlaceCenteredWH(const win::RECT& r, int width, int height);
win::POINT clRectMidPoint(const win::RECT& r);
// a unchanged when b has no positive width or height; else the smallest rectangle holding both.
win::RECT clRectJoin(const win::RECT& a, const win::RECT& b);
bool clRectHasNoArea(const win::RECT& r);
bool clRectIsZero(const win::RECT& r);
bool clRectEquals(const win::RECT& a, const win::RECT& b);
bool clRectContainsPoint(const win::RECT& r, win::POINT p);
bool clRectContainsXY(const win::RECT& r, int x, int y);
win::RECT clMakeRect(int left, int top, int right, int bottom);
win::RECT clMakeBounds(int left, int top, int width, int height);
win::POINT clMakePoint(int x, int y);
win::SIZE clMakeSize(int cx, int cy);
win::SIZE clPairToSize(int cx, int cy);
win::POINT clPointNegate(win::POINT p);
bool clPointEquals(win::POINT a, win::POINT b);
win::POINT clPointAdd(win::POINT a, win::POINT b);
win::POINT clPointShift(win::POINT p, int dx, int dy);
bool clSizeEquals(win::SIZE a, win::SIZE b);
// The middle of a range, rounded down: (a + b) div 2 when a + b > 0, else (a + b - 1) div 2.
int clRangeCenter(int a, int b);

// A rectangle with a change event; Left .. Bottom are published and share one getter and setter.
class TclRect : public classes::TPersistent {
public:
    explicit TclRect(classes::TPersistent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // From another TclRect its rectangle; anything else is ignored.
    void Assign(const classes::TPersistent* source) override;
    classes::TPersistent* GetOwner() const override { return owner_; }

    // 0 Left, 1 Top, 2 Right, 3 Bottom.
    int GetEdgeByIndex(int index) const;
    void SetEdgeByIndex(int index, int value);
    int Left() const { return rect_.left; }
    void SetLeft(int value) { SetEdgeByIndex(0, value); }
    int Top() const { return rect_.top; }
    void SetTop(int value) { SetEdgeByIndex(1, value); }
    int Right() const { return rect_.right; }
    void SetRight(int value) { SetEdgeByIndex(2, value); }
    int Bottom() const { return rect_.bottom; }
    void SetBottom(int value) { SetEdgeByIndex(3, value); }
    const win::RECT& Rect() const { return rect_; }
    // Stores the rectangle and fires OnChange only when it differs.
    void SetRect(const win::RECT& value);

    classes::TNotifyEvent OnChange;

private:
    classes::TPersistent* owner_;
    win::RECT rect_;
};

// A size that never goes below 0, with a change event.
class TclSize : public classes::TPersistent {
public:
    explicit TclSize(classes::TPersistent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    classes::TPersistent* GetOwner() const override { return owner_; }

    virtual void SizeChanged();
    // 1 width, 0 height.
    virtual int GetSizeByIndex(int index) const;
    virtual bool IsSizeValueStored(int index) const { return GetSizeByIndex(index) != 0; }
    // Each coordinate clamped to at least 0; stored and SizeChanged called only when different.
    virtual void SetSize(win::SIZE value);

    int Width() const { return GetSizeByIndex(1); }
    void SetWidth(int value) { SetSize(win::SIZE{value, size_.cy}); }
    int Height() const { return GetSizeByIndex(0); }
    void SetHeight(int value) { SetSize(win::SIZE{size_.cx, value}); }
    win::SIZE Size() const { return size_; }
    bool IsZero() const { return size_.cx == 0 && size_.cy == 0; }

    classes::TNotifyEvent OnChange;

private:
    bool IsWidthStored() const { return IsSizeValueStored(1); }
    bool IsHeightStored() const { return IsSizeValueStored(0); }

    classes::TPersistent* owner_;
    win::SIZE size_;
};

namespace detail {
// The unit's start and end: registers and unregisters TclRect and TclSize with the streaming.
void InitializeGeometry();
void FinalizeGeometry();
}  // namespace detail

}  // namespace controls

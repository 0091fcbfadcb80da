/*
 * Provides windows that float above others (popups, drag images, size frames, hints) and the
 * hidden windows and timers that serve them. A popup sizes itself, finds its place next to its
 * owner and closes on deactivation. Timers share one hidden window: its WM_TIMER messages carry
 * the timer's address, which is checked against a running list before use. The mouse-leave watch
 * is built on such a timer and polls the pointer until it has left. Shared state lives in one unit
 * object, which FinalizeWindows empties in a fixed order and marks as ended.
 */
#include "controls/clWindows.h"

#include "controls/clControls.h"
#include "controls/clEntryPoints.h"
#include "controls/clObjectLinkHolder.h"

#include "platform/gdi/Region.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Paint.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace controls {

namespace {

struct WindowsUnit {
    // Once set, neither hidden window is created again and no new mouse watch starts.
    bool ended = false;
    std::unique_ptr<TclMessageWindow> messageWindow;
    std::unique_ptr<TclMessageWindow> timerWindow;
    std::vector<win::UINT_PTR> runningTimers;
    // Owns its entries: clWatchMouseLeave adds them, and clUnwatchMouseLeave or FinalizeWindows
    // deletes them.
    std::vector<class TMouseTrackingTimer*> trackings;
};

// The state is built on the first call, so it does not depend on the order in which static objects
// of different files are set up.
WindowsUnit& Unit()
{
    static WindowsUnit unit;
    return unit;
}

// Compares the id as a number and never follows it as a pointer, so the address of a timer freed
// long ago can be passed in.
bool IsRunningTimer(win::UINT_PTR id)
{
    const auto& list = Unit().runningTimers;
    return std::find(list.begin(), list.end(), id) != list.end();
}

class TclTimerWindow : public TclMessageWindow {
protected:
    void ProcessMessage(win::TMessage& message) override
    {
        if (message.Msg != win::WM_TIMER) {
            TclMessageWindow::ProcessMessage(message);
            return;
        }
        // The id is the timer's address; only a timer still in the running list is touched.
        if (IsRunningTimer(message.WParam)) {
            reinterpret_cast<TclTimer*>(message.WParam)->FireTimer();
        }
    }
};

}  // namespace

// --- TclPopupWindow ---

TclPopupWindow::TclPopupWindow() : TForm(nullptr)
{
    clCanvas_ = std::make_unique<TclCanvas>(Canvas());
    SetBorderStyle(gui::bsNone);
    SetDefaultMonitor(gui::dmDesktop);
    SetFormStyle(gui::fsStayOnTop);
}

TclPopupWindow::~TclPopupWindow() = default;

const classes::TClassInfo& TclPopupWindow::StaticClass()
{
    static const classes::TClassInfo info("TclPopupWindow", &TForm::StaticClass(), [](classes::TClassInfo&) {});
    return info;
}

// Alignments are 0 for left or top, 1 for centred, 2 for right or bottom. Direction 1 opens the
// popup above or below the owner, other values beside it. The wished place is worked out first,
// then turned to the opposite side if it does not fit and there is more room, and at last pushed
// into the work area.
void TclPopupWindow::ComputePopupOrigin(win::POINT& origin)
{
    int horz = alignHorz_;
    int vert = alignVert_;
    const win::RECT o = OwnerScreenBounds();
    const int w = Width();
    const int h = Height();
    // The point that selects the work area. On an aligned axis it is the owner's edge, not the
    // popup's corner, which may already lie on another monitor.
    win::POINT anchor{};
    if (horz == 1) {
        // For an owner from 100 to 200 and a popup 60 wide this gives (100 + 200 - 60) / 2 = 120,
        // leaving 20 on both sides.
        origin.x = (o.left + o.right - w) / 2;
        anchor.x = origin.x;
    }
    if (vert == 1) {
        origin.y = (o.top + o.bottom - h) / 2;
        anchor.y = origin.y;
    }
    // Captures horz and vert by reference, so a second call after a flip uses the changed values.
    // A centred axis matches no branch and keeps what was set above.
    auto place = [&] {
        if (direction_ == 1) {
            if (horz == 0) {
                origin.x = o.left;
                anchor.x = o.left;
            } else if (horz == 2) {
                origin.x = o.right - w;
                anchor.x = o.right;
            }
            if (vert == 0) {
                origin.y = o.top - h;
                anchor.y = o.top;
            } else if (vert == 2) {
                origin.y = o.bottom;
                anchor.y = o.bottom;
            }
        } else {
            if (horz == 0) {
                origin.x = o.left - w;
                anchor.x = o.left;
            } else if (horz == 2) {
                origin.x = o.right;
                anchor.x = o.right;
            }
            if (vert == 0) {
                origin.y = o.top;
                anchor.y = o.top;
            } else if (vert == 2) {
                origin.y = o.bottom - h;
                anchor.y = o.bottom;
            }
        }
    };
    place();
    const win::RECT r = clGetWorkAreaAtPoint(anchor);
    bool flipped = false;
    if (direction_ == 1) {
        // With a work area from 0 to 1000, an owner from 900 to 920 and a height of 200, there is
        // 80 below and 900 above. The popup would end at 1120, so it flips and starts at 900 - 200
        // = 700.
        const bool moreRoomAbove = r.bottom - o.bottom < o.top - r.top;
        if (vert == 2 && origin.y + h > r.bottom && moreRoomAbove) {
            vert = 0;
            flipped = true;
        } else if (vert == 0 && origin.y < r.top && !moreRoomAbove) {
            vert = 2;
            flipped = true;
        }
    } else {
        const bool moreRoomLeft = r.right - o.right < o.left - r.left;
        if (horz == 2 && origin.x + w > r.right && moreRoomLeft) {
            horz = 0;
            flipped = true;
        } else if (horz == 0 && origin.x < r.left && !moreRoomLeft) {
            horz = 2;
            flipped = true;
        }
    }
    if (flipped) {
        place();
    }
    // The axis along which the popup opens is left unclamped unless it is centred, because pushing
    // it back there would cover the owner.
    if (direction_ == 1 || horz == 1) {
        if (origin.x + w > r.right) {
            origin.x = r.right - w;
        }
        // Tested after the right edge so that a popup wider than the work area keeps its left edge
        // in view.
        if (origin.x < r.left) {
            origin.x = r.left;
        }
    }
    if (direction_ == 0 || vert == 1) {
        if (origin.y + h > r.bottom) {
            origin.y = r.bottom - h;
        }
        if (origin.y < r.top) {
            origin.y = r.top;
        }
    }
}

// Moves the children inwards by the frame and sizes the popup around them. With sides of 2, a
// child at 0 that is 100 wide moves to 2 and the popup becomes 2 + 100 + 2 = 104 wide.
void TclPopupWindow::FitToChildren()
{
    if (!adjustable_) {
        return;
    }
    int right = 0;
    int bottom = 0;
    const int count = ControlCount();
    for (int i = 0; i < count; ++i) {
        gui::TControl* child = Controls(i);
        // The extent is taken before the child is moved; otherwise the left and top sides would be
        // counted twice in the final size.
        right = std::max(right, child->Left() + child->Width());
        bottom = std::max(bottom, child->Top() + child->Height());
        child->SetBounds(child->Left() + SideFrameWidth(0), child->Top() + SideFrameWidth(1), child->Width(),
                         child->Height());
    }
    if (right != 0 || bottom != 0 || count > 0) {
        SetBounds(Left(), Top(), SideFrameWidth(0) + right + SideFrameWidth(2),
                  SideFrameWidth(1) + bottom + SideFrameWidth(3));
    }
}

// Callers number the sides 0 left, 1 top, 2 right, 3 bottom. Here they share one width, so the
// argument has no name.
int TclPopupWindow::SideFrameWidth(int) { return FrameStyleWidth() + borderSpace_; }

win::RECT TclPopupWindow::ContentRect()
{
    win::RECT r = ClientRect();
    // Negative amounts shrink the rectangle, leaving the area inside frame and border space.
    return clRectExpandSides(r, -SideFrameWidth(0), -SideFrameWidth(1), -SideFrameWidth(2), -SideFrameWidth(3));
}

// These widths must agree with what PaintFrame draws: one line for styles 1 and 2, two nested
// edges for style 3. Otherwise children would cover the frame or leave a gap.
int TclPopupWindow::FrameStyleWidth()
{
    switch (frameStyle_) {
    case 1:
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

// With an owner parent the stored bounds are in its client coordinates and are converted at each
// call, so they follow a parent that has moved. Without one they are taken as screen coordinates.
win::RECT TclPopupWindow::OwnerScreenBounds()
{
    if (!ownerParent_) {
        return ownerBounds_;
    }
    const win::POINT topLeft = ownerParent_->ClientToScreen({ownerBounds_.left, ownerBounds_.top});
    const win::POINT bottomRight = ownerParent_->ClientToScreen({ownerBounds_.right, ownerBounds_.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void TclPopupWindow::TakeOwnerFont()
{
    if (ownerParent_) {
        Font()->Assign(ownerParent_->Font());
    }
}

void TclPopupWindow::PaintFrame()
{
    const win::RECT r{0, 0, Width(), Height()};
    switch (frameStyle_) {
    case 1: clCanvas_->DrawFrameSides(r, frameColor_); break;
    case 2: clCanvas_->Paint3DEdge(r, false, false); break;
    case 3:
        clCanvas_->Paint3DEdge(r, false, true);
        clCanvas_->Paint3DEdge(clRectExpand(r, -1, -1), false, false);
        break;
    default: break;
    }
}

// The order matters: the size must be final before ComputePopupOrigin runs, as it reads Width and
// Height to align, flip and clamp. The window is shown last, so it does not appear at its old
// place first.
void TclPopupWindow::OpenPopup()
{
    TakeOwnerFont();
    FitToChildren();
    win::POINT origin{Left(), Top()};
    ComputePopupOrigin(origin);
    SetBounds(origin.x, origin.y, Width(), Height());
    Show();
}

void TclPopupWindow::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_ACTIVATE: HandleActivate(message); break;
    case win::WM_ACTIVATEAPP: HandleActivateApp(message); break;
    case gui::CM_VISIBLECHANGED:
        // The form handles the change first, so AfterVisibleChange runs once that is done.
        TForm::Dispatch(message);
        AfterVisibleChange();
        break;
    default: TForm::Dispatch(message);
    }
}

void TclPopupWindow::HandleActivate(win::TMessage& message)
{
    TForm::Dispatch(message);
    // The low word holds the activation state. The high word reports whether the window is
    // minimised and must be masked off before the comparison.
    if ((message.WParam & 0xFFFF) != win::WA_INACTIVE) {
        // Keeps the owner's caption drawn active while the popup has the activation.
        previousActive_ = reinterpret_cast<win::HWND>(message.LParam);
        if (previousActive_) {
            win::SendMessage(previousActive_, win::WM_NCACTIVATE, win::TRUE, 0);
        }
    }
}

void TclPopupWindow::HandleActivateApp(win::TMessage& message)
{
    TForm::Dispatch(message);
    if (message.WParam == 0) {
        // The caption was forced to look active, so it has to be set back when the whole
        // application loses activation. The window may have been destroyed in the meantime, hence
        // the check of the handle.
        if (previousActive_ && win::IsWindow(previousActive_)) {
            win::SendMessage(previousActive_, win::WM_NCACTIVATE, win::FALSE, 0);
        }
        ClosePopup();
    }
}

void TclPopupWindow::Deactivate()
{
    TForm::Deactivate();
    ClosePopup();
}

void TclPopupWindow::Paint()
{
    TForm::Paint();
    // Drawn after the form's own painting, which would otherwise cover the frame.
    PaintFrame();
}

// --- TclCustomDragImage ---

TclCustomDragImage::TclCustomDragImage()
{
    SetBounds(0, 0, 0, 0);
    SetAlphaBlend(true);
    // 180 of 255 is about 70 percent opaque, so what lies beneath the dragged image stays visible.
    SetAlphaBlendValue(180);
    SetPopupMode(gui::pmExplicit);
}

TclCustomDragImage::~TclCustomDragImage() { SetPopupMode(gui::pmNone); }

const classes::TClassInfo& TclCustomDragImage::StaticClass()
{
    static const classes::TClassInfo info("TclCustomDragImage", &TclPopupWindow::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

void TclCustomDragImage::CreateParams(gui::TCreateParams& params)
{
    TclPopupWindow::CreateParams(params);
    // Lets the system keep the screen content under the image and put it back, which spares the
    // windows beneath repaints while the image moves.
    params.windowClass.style |= win::CS_SAVEBITS;
    // An explicit popup parent wins over the active form. The image must not become its own owner,
    // which could happen if it were the active form itself.
    gui::TCustomForm* parent = PopupParent();
    if (!parent && gui::Screen()) {
        parent = gui::Screen()->ActiveCustomForm();
    }
    if (parent && parent != this) {
        params.wndParent = parent->Handle();
    }
}

void TclCustomDragImage::ShowNoActivate()
{
    // Shows the window without activating it, so the focus stays where it was. Update then paints
    // at once instead of waiting for the message queue to run dry.
    win::ShowWindow(Handle(), win::SW_SHOWNA);
    Update();
}

void TclCustomDragImage::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    // Reports the background as erased although nothing was drawn, which avoids flicker.
    case win::WM_ERASEBKGND: message.Result = 1; break;
    // Lets mouse messages fall through to this thread's windows beneath, so the image under the
    // pointer does not hide the drop target.
    case win::WM_NCHITTEST: message.Result = win::HTTRANSPARENT; break;
    default: TclPopupWindow::Dispatch(message);
    }
}

// --- TclSizeFrame ---

TclSizeFrame::TclSizeFrame(int frameWidth) : frameWidth_(frameWidth)
{
    SetAlphaBlend(false);
    // A halftone: black and white pixels alternating.
    pattern_ = std::make_unique<gui::TBitmap>();
    pattern_->SetWidth(8);
    pattern_->SetHeight(8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The sum of the coordinates decides the colour: (0,0) is black, (1,0) white, (1,1)
            // black. The side of 8 is even, so the pattern continues unbroken from tile to tile.
            pattern_->Canvas()->SetPixels(x, y, (x + y) % 2 ? gui::clWhite : gui::clBlack);
        }
    }
    Canvas()->Brush()->SetBitmap(pattern_.get());
}

// The brush must let go of the bitmap here, because pattern_ is destroyed right after this body
// while the canvas still exists.
TclSizeFrame::~TclSizeFrame() { Canvas()->Brush()->SetBitmap(nullptr); }

const classes::TClassInfo& TclSizeFrame::StaticClass()
{
    static const classes::TClassInfo info("TclSizeFrame", &TclCustomDragImage::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// The region is filled with the whole rectangle, in window coordinates starting at 0, before
// SetBounds runs, since SetBounds cuts the ring out of it and hands it to the window.
void TclSizeFrame::SetFrameRect(const win::RECT& screenRect)
{
    TclRegion frame(0, 0, clRectGetWidth(screenRect), clRectGetHeight(screenRect));
    region_.CombineWith(frame, roSet);
    SetBounds(screenRect.left, screenRect.top, clRectGetWidth(screenRect), clRectGetHeight(screenRect));
}

void TclSizeFrame::SetBounds(int left, int top, int width, int height)
{
    TclCustomDragImage::SetBounds(left, top, width, height);
    // The frame must leave a hole: at a frame width of 3, both sides have to exceed 6. A frame
    // that is too small, or has no handle yet, gets its bounds but no new region.
    if (HandleAllocated() && frameWidth_ * 2 < Width() && frameWidth_ * 2 < Height()) {
        if (!fillSelection_) {
            // A region that is already a ring of this size passes through unchanged, as no part of
            // it lies deeper than the frame width. A plain move is therefore harmless.
            BuildRing();
        }
        ApplyRegion();
    }
}

void TclSizeFrame::BuildRing()
{
    // What lies deeper than the frame width inside the region is cut away.
    TclRegion inner;
    inner.CombineWith(region_, roSet);
    // Each shift and intersection trims one side. For 100 by 50 and a width of 4, x goes from
    // 0..100 to 4..100 and then 4..96, y from 0..50 to 4..50 and then 4..46. Subtracting that core
    // leaves a ring 4 wide.
    for (const win::POINT shift : {win::POINT{frameWidth_, 0}, win::POINT{0, frameWidth_},
                                   win::POINT{-frameWidth_, 0}, win::POINT{0, -frameWidth_}}) {
        TclRegion shifted;
        shifted.CombineWith(inner, roSet);
        shifted.Shift(shift.x, shift.y);
        inner.CombineWith(shifted, roIntersect);
    }
    region_.CombineWith(inner, roSubtract);
}

void TclSizeFrame::ApplyRegion()
{
    TclRegion current;
    // ERROR also means that the window has no region yet, in which case the new one must be set
    // without comparing.
    const bool hasRegion = win::GetWindowRgn(Handle(), current.Handle()) != win::ERROR;
    if (hasRegion && region_.SameAs(&current)) {
        return;
    }
    // The window system takes the handle over.
    win::HRGN copy = win::CreateRectRgn(0, 0, 0, 0);
    // CombineRgn writes into an existing region, which is why an empty one is created first.
    // region_ keeps its own handle and can be changed later.
    win::CombineRgn(copy, region_.Handle(), nullptr, win::RGN_COPY);
    win::SetWindowRgn(Handle(), copy, win::TRUE);
}

// Fills the full client area with the halftone brush; the window region limits what appears to the
// ring.
void TclSizeFrame::Paint() { Canvas()->FillRect(ClientRect()); }

// --- TclBaseHintWindow ---

win::DWORD clHintAnimationFlags(TclHintAnimationStyle style)
{
    switch (style) {
    case cxhaSlideFromLeft: return win::AW_HOR_POSITIVE;
    case cxhaSlideFromRight: return win::AW_HOR_NEGATIVE;
    case cxhaSlideDownward: return win::AW_VER_POSITIVE;
    case cxhaSlideUpward: return win::AW_VER_NEGATIVE;
    case cxhaSlideFromCenter: return win::AW_CENTER;
    case cxhaHide: return win::AW_HIDE;
    case cxhaActivate: return win::AW_ACTIVATE;
    case cxhaFadeIn: return win::AW_BLEND;
    // Reached for cxhaNone and cxhaAuto. ActivateHint passes neither, since ResolveAnimation
    // replaces cxhaAuto and cxhaNone skips the animation.
    default: return 0;
    }
}

TclBaseHintWindow::TclBaseHintWindow(classes::TComponent* owner) : THintWindow(owner) {}

const classes::TClassInfo& TclBaseHintWindow::StaticClass()
{
    static const classes::TClassInfo info("TclBaseHintWindow", &THintWindow::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// A null region gives the window its full rectangle back.
void TclBaseHintWindow::ClearWindowRegion() { win::SetWindowRgn(Handle(), nullptr, win::TRUE); }

void TclBaseHintWindow::ShowNoActivate() { win::ShowWindow(Handle(), win::SW_SHOWNOACTIVATE); }

// The user's system setting comes first: with tooltip animation off, even an explicitly chosen
// style yields cxhaNone. cxhaAuto is then turned into fade or slide, so it is never returned.
TclHintAnimationStyle TclBaseHintWindow::ResolveAnimation() const
{
    if (animationStyle_ == cxhaNone) {
        return cxhaNone;
    }
    win::BOOL animation = win::FALSE;
    if (!win::SystemParametersInfo(win::SPI_GETTOOLTIPANIMATION, 0, &animation, 0) || !animation) {
        return cxhaNone;
    }
    if (animationStyle_ != cxhaAuto) {
        return animationStyle_;
    }
    // Stays FALSE if the query fails, which makes the downward slide the fallback.
    win::BOOL fade = win::FALSE;
    win::SystemParametersInfo(win::SPI_GETTOOLTIPFADE, 0, &fade, 0);
    return fade ? cxhaFadeIn : cxhaSlideDownward;
}

// A hint in standard mode goes straight to the base class. Otherwise the window is placed,
// optionally animated into view and then shown without activation, which also covers hints that
// were not animated.
void TclBaseHintWindow::ActivateHint(win::RECT rect, const std::string& hint)
{
    if (standardHint_) {
        THintWindow::ActivateHint(rect, hint);
        return;
    }
    SetCaption(hint);
    SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // Where the XP flag is set, the region is in place before the animation. Elsewhere it is
    // removed for the animation and applied afterwards, so a region left from an earlier hint does
    // not clip it.
    if (clPlatformWinXPUp()) {
        ApplyWindowRegion();
    }
    const auto animate = clEntryPoints().AnimateWindow;
    // Texts of 100 bytes or more appear at once. The entry point may be null, and then the hint is
    // shown without animation.
    if (hint.size() < 100 && animate) {
        const TclHintAnimationStyle style = ResolveAnimation();
        if (style != cxhaNone) {
            if (!clPlatformWinXPUp()) {
                ClearWindowRegion();
            }
            // Without AW_SLIDE the directional styles would use the system's roll effect instead.
            animate(Handle(), win::DWORD(animationDelay_), clHintAnimationFlags(style) | win::AW_SLIDE);
        }
    }
    if (!clPlatformWinXPUp()) {
        ApplyWindowRegion();
    }
    ShowNoActivate();
    Invalidate();
}

// Keeps the hint inside the work area at the requested point. With an area from 0 to 1920, a hint
// 100 wide asked for at 1900 lands at 1820. The outer max wins for an oversized hint, so its top
// left corner stays visible.
void TclBaseHintWindow::SetBounds(int left, int top, int width, int height)
{
    const win::RECT r = clGetWorkAreaAtPoint({left, top});
    left = std::max(std::min(left, int(r.right) - width), int(r.left));
    top = std::max(std::min(top, int(r.bottom) - height), int(r.top));
    THintWindow::SetBounds(left, top, width, height);
}

void TclBaseHintWindow::CreateParams(gui::TCreateParams& params)
{
    THintWindow::CreateParams(params);
    if (standardHint_) {
        return;
    }
    if (!border_) {
        params.style &= ~win::WS_BORDER;
    }
    params.exStyle |= win::WS_EX_TOPMOST;
}

void TclBaseHintWindow::Dispatch(win::TMessage& message)
{
    // With erasing turned off, the message is answered as done, so the old content stays until the
    // next paint. Standard hints keep the base behaviour.
    if (message.Msg == win::WM_ERASEBKGND && !eraseBackground_ && !standardHint_) {
        message.Result = 1;
        return;
    }
    THintWindow::Dispatch(message);
}

// --- TclMessageWindow ---

TclMessageWindow::TclMessageWindow()
    : handle_(win::AllocateHWnd([this](win::TMessage& message) { ProcessMessage(message); }))
{
}

// The window procedure holds a pointer to this object, so the window must not outlive it.
TclMessageWindow::~TclMessageWindow() { win::DeallocateHWnd(handle_); }

// The fallback for messages that a derived class does not handle; TclTimerWindow passes on
// whatever is not WM_TIMER.
void TclMessageWindow::ProcessMessage(win::TMessage& message)
{
    message.Result = win::DefWindowProc(handle_, message.Msg, message.WParam, message.LParam);
}

// Creates the window on first use and returns null after shut-down, so callers have to test the
// result. The unit owns the window.
TclMessageWindow* clGetMessageWindow()
{
    WindowsUnit& unit = Unit();
    if (unit.ended) {
        return nullptr;
    }
    if (!unit.messageWindow) {
        unit.messageWindow = std::make_unique<TclMessageWindow>();
    }
    return unit.messageWindow.get();
}

TclMessageWindow* clGetTimerWindow()
{
    WindowsUnit& unit = Unit();
    if (unit.ended) {
        return nullptr;
    }
    if (!unit.timerWindow) {
        unit.timerWindow = std::make_unique<TclTimerWindow>();
    }
    return unit.timerWindow.get();
}

// --- TclTimer ---

TclTimer::TclTimer(classes::TComponent* owner) : TComponent(owner) {}

// Takes the id off the running list, so a WM_TIMER still waiting in the queue is ignored instead
// of reaching a freed object.
TclTimer::~TclTimer() { Stop(); }

const classes::TClassInfo& TclTimer::StaticClass()
{
    static const classes::TClassInfo info("TclTimer", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclTimer>(c)
            .Property("Enabled", &TclTimer::Enabled, &TclTimer::SetEnabled).Default(1)
            .Property("Interval", &TclTimer::Interval, &TclTimer::SetInterval).Default(1000)
            .Property("OnTimer", classes::NotifyEventType(), &TclTimer::onTimer_, &TclTimer::SetOnTimer);
    });
    return info;
}

void TclTimer::Stop()
{
    if (!running_) {
        return;
    }
    running_ = false;
    auto& list = Unit().runningTimers;
    list.erase(std::remove(list.begin(), list.end(), TimerId()), list.end());
    // Reads the window directly instead of through clGetTimerWindow, so stopping never creates
    // one. After FinalizeWindows the pointer is null and a timer that lives longer can still be
    // stopped.
    if (TclMessageWindow* window = Unit().timerWindow.get()) {
        win::KillTimer(window->Handle(), TimerId());
    }
}

// Does nothing unless the timer is enabled, idle and has a handler, so the setters can call it
// freely. If SetTimer fails, running_ stays false and a later change of a property tries again.
void TclTimer::Start()
{
    if (!enabled_ || running_ || !onTimer_) {
        return;
    }
    TclMessageWindow* window = clGetTimerWindow();
    if (window && win::SetTimer(window->Handle(), TimerId(), interval_, nullptr)) {
        running_ = true;
        Unit().runningTimers.push_back(TimerId());
    }
}

void TclTimer::SetEnabled(bool value)
{
    if (value != enabled_) {
        enabled_ = value;
        Stop();
        Start();
    }
}

void TclTimer::SetInterval(std::uint32_t value)
{
    // Zero is ignored and the previous interval stays in force. A real change restarts the
    // countdown from the beginning.
    if (value != interval_ && value != 0) {
        interval_ = value;
        Stop();
        Start();
    }
}

void TclTimer::SetOnTimer(const classes::TNotifyEvent& value)
{
    onTimer_ = value;
    // Stopping first means that an empty handler leaves the timer off, because Start refuses to
    // run without one.
    Stop();
    Start();
}

void TclTimer::FireTimer()
{
    if (onTimer_) {
        // The handler may free this timer, as CheckPointer does, so no member may be touched after
        // the call.
        onTimer_(this);
    }
}

// --- mouse-leave tracking ---

namespace {

// Polls the pointer every 10 milliseconds for one caller. It ends itself through
// clUnwatchMouseLeave, so it must be created with new and be on the trackings list.
class TMouseTrackingTimer : public TclTimer {
public:
    TMouseTrackingTimer(gui::TWinControl* control, const win::RECT& rect, IclMouseTrackingCaller* caller)
        : TclTimer(nullptr), control_(control), rect_(rect), caller_(caller)
    {
        if (control_) {
            control_->FreeNotification(&watcher_);
            watcher_.OnFreed = [this] { control_ = nullptr; };
        }
        // The interval comes first: without a handler it starts nothing, and SetOnTimer then
        // starts the polling at the right rate.
        SetInterval(10);
        SetOnTimer(classes::TNotifyEvent::Of<&TMouseTrackingTimer::CheckPointer>(this));
    }
    ~TMouseTrackingTimer() override
    {
        // Makes link holders to this object read as empty, which is how CheckPointer notices that
        // it was freed during Perform.
        clInvalidateObjectLinks(this);
        if (control_) {
            // The control would otherwise keep a pointer to the watcher, which is destroyed
            // together with this timer.
            control_->RemoveFreeNotification(&watcher_);
        }
    }

    IclMouseTrackingCaller* Caller() const { return caller_; }

private:
    // Clears the control when it is freed first.
    class Watcher : public classes::TComponent {
    public:
        Watcher() : TComponent(nullptr) {}
        std::function<void()> OnFreed;

    protected:
        void Notification(classes::TComponent* component, classes::TOperation operation) override
        {
            TComponent::Notification(component, operation);
            // The component is not compared, as the watcher is registered with one control alone.
            if (operation == classes::TOperation::Remove && OnFreed) {
                OnFreed();
            }
        }
    };

    // A caller with the extended interface judges the point itself, in client coordinates; if the
    // control or its handle is gone, the pointer counts as outside. Other callers get the
    // rectangle fixed at the start of the watch, which does not follow a control that moves.
    bool PointerStillInside(win::POINT screenPoint)
    {
        if (auto* ex = dynamic_cast<IclMouseTrackingCallerEx*>(caller_)) {
            return control_ && control_->HandleAllocated() && ex->ContainsPoint(control_->ScreenToClient(screenPoint));
        }
        return clRectContainsPoint(rect_, screenPoint);
    }

    void CheckPointer(classes::TObject*)
    {
        const win::POINT pointer = clGetCursorScreenPos();
        if (PointerStillInside(pointer)) {
            return;
        }
        // The control is told only when the pointer is outside its whole client area. Leaving a
        // watched part, such as one button within the control, informs the caller alone.
        if (control_ && control_->HandleAllocated() &&
            !clRectContainsPoint(control_->ClientRect(), control_->ScreenToClient(pointer))) {
            // A control that stops tracking on leaving (the editors do) ends this watch in its handler,
            // and the timer goes with it: the caller has heard of the leave then.
            TclObjectLinkHolder self(this);
            control_->Perform(gui::CM_MOUSELEAVE, 0, reinterpret_cast<win::LPARAM>(control_));
            if (!self) {
                return;
            }
        }
        // The watch ends before the caller hears of it, and frees this timer.
        IclMouseTrackingCaller* caller = caller_;
        clUnwatchMouseLeave(caller);
        // Members are off limits here because the object is gone. As the old watch is already off
        // the list, the caller may start a new one from within this call.
        caller->PointerLeft();
    }

    gui::TWinControl* control_;
    win::RECT rect_;
    // Not owned. A caller must end its watch before it is destroyed, or the next poll would use a
    // dangling pointer.
    IclMouseTrackingCaller* caller_;
    Watcher watcher_;
};

TMouseTrackingTimer* FindTracking(IclMouseTrackingCaller* caller)
{
    for (TMouseTrackingTimer* tracking : Unit().trackings) {
        if (tracking->Caller() == caller) {
            return tracking;
        }
    }
    return nullptr;
}

}  // namespace

// A caller can have one watch at a time: a second request is dropped, even with another rectangle,
// until the first has ended. Without a control the rectangle is taken as screen coordinates.
void clWatchMouseLeave(gui::TWinControl* control, const win::RECT& rect, IclMouseTrackingCaller* caller)
{
    if (Unit().ended || !caller || FindTracking(caller)) {
        return;
    }
    win::RECT screenRect = rect;
    if (control) {
        const win::POINT topLeft = control->ClientToScreen({rect.left, rect.top});
        // Moves the rectangle by the distance between client and screen origin: if left 10 maps to
        // 310, both left and right grow by 300 and the width stays.
        screenRect = clRectShift(rect, topLeft.x - rect.left, topLeft.y - rect.top);
    }
    Unit().trackings.push_back(new TMouseTrackingTimer(control, screenRect, caller));
}

// Harmless for a caller that is not being watched, so it can be called without asking
// clIsMouseTracked first.
void clUnwatchMouseLeave(IclMouseTrackingCaller* caller)
{
    TMouseTrackingTimer* tracking = FindTracking(caller);
    if (!tracking) {
        return;
    }
    auto& list = Unit().trackings;
    // Removed from the list before the delete, so a lookup made during destruction cannot find the
    // dying object.
    list.erase(std::find(list.begin(), list.end(), tracking));
    delete tracking;
}

bool clIsMouseTracked(IclMouseTrackingCaller* caller) { return FindTracking(caller) != nullptr; }

// --- TclDesignController ---

void TclDesignController::NotifyFormDesignerModified(gui::TCustomForm* form)
{
    if (lockCount_ > 0 || notifying_ || !form) {
        return;
    }
    notifying_ = true;
    // A form of this system has no designer at run time: there is nobody to tell.
    notifying_ = false;
}

void TclDesignController::ResumeModifiedNotify()
{
    // A resume without a matching lock leaves the count at zero; a negative count would swallow
    // the effect of the next lock.
    if (lockCount_ > 0) {
        --lockCount_;
    }
}

namespace detail {

// Clears the mark left by FinalizeWindows, so the windows can be created again on demand.
void InitializeWindows() { Unit().ended = false; }

void FinalizeWindows()
{
    WindowsUnit& unit = Unit();
    // Set first, so that code run by the following steps cannot create a window or start a watch.
    unit.ended = true;
    // Trackings still running at shut-down are a fault of their callers, but the program ends cleanly.
    if (!unit.trackings.empty()) {
#ifndef NDEBUG
        std::fprintf(stderr, "controls: %zu mouse trackings still running at shut-down\n", unit.trackings.size());
#endif
    }
    // Runs while the timer window still exists, so that each deleted timer can cancel its system
    // timer through it. The entry leaves the list before it is deleted.
    while (!unit.trackings.empty()) {
        TMouseTrackingTimer* tracking = unit.trackings.back();
        unit.trackings.pop_back();
        delete tracking;
    }
    // Timers owned elsewhere may still believe they are running. Their later Stop finds no window
    // and an empty list, and just resets its own flag.
    unit.timerWindow.reset();
    unit.runningTimers.clear();
    unit.messageWindow.reset();
}

bool WindowsUnitEnded() { return Unit().ended; }

}  // namespace detail

}  // namespace controls

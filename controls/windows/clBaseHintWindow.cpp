/*
 * Shows a hint as a topmost window without activating it, kept inside the work area around the
 * requested corner. ActivateHint sets the text and bounds, checks the animation style against the
 * system settings, turns it into AnimateWindow flags and finally shows the window. With
 * standardHint_ set, activation, window creation and background erasing are left to THintWindow,
 * while SetBounds still applies its own limits.
 */
#include "controls/clPlatform.h"
#include "controls/windows/clWindows.h"

#include "controls/base/clControls.h"
#include "controls/clEntryPoints.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>

namespace controls {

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

void TclBaseHintWindow::ClearWindowRegion() { win::SetWindowRgn(Handle(), nullptr, win::TRUE); }

void TclBaseHintWindow::ShowNoActivate() { win::ShowWindow(Handle(), win::SW_SHOWNOACTIVATE); }

TclHintAnimationStyle TclBaseHintWindow::ResolveAnimation() const
{
    if (animationStyle_ == cxhaNone) {
        return cxhaNone;
    }
    win::BOOL animation = win::FALSE;
    // A failed query counts as animation switched off, and the system setting overrides even a
    // style that was set explicitly.
    if (!win::SystemParametersInfo(win::SPI_GETTOOLTIPANIMATION, 0, &animation, 0) || !animation) {
        return cxhaNone;
    }
    if (animationStyle_ != cxhaAuto) {
        return animationStyle_;
    }
    win::BOOL fade = win::FALSE;
    win::SystemParametersInfo(win::SPI_GETTOOLTIPFADE, 0, &fade, 0);
    return fade ? cxhaFadeIn : cxhaSlideDownward;
}

void TclBaseHintWindow::ActivateHint(win::RECT rect, const std::string& hint)
{
    if (standardHint_) {
        THintWindow::ActivateHint(rect, hint);
        return;
    }
    SetCaption(hint);
    SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (clPlatformWinXPUp()) {
        ApplyWindowRegion();
    }
    const auto animate = clEntryPoints().AnimateWindow;
    // A text of 99 bytes may be animated, one of 100 is shown at once. The entry point is tested
    // as it may be null.
    if (hint.size() < 100 && animate) {
        const TclHintAnimationStyle style = ResolveAnimation();
        if (style != cxhaNone) {
            if (!clPlatformWinXPUp()) {
                // Before XP the animation runs without a region, which is applied once it has
                // ended; from XP on the region is in place beforehand.
                ClearWindowRegion();
            }
            animate(Handle(), win::DWORD(animationDelay_), clHintAnimationFlags(style) | win::AW_SLIDE);
        }
    }
    if (!clPlatformWinXPUp()) {
        ApplyWindowRegion();
    }
    ShowNoActivate();
    Invalidate();
}

void TclBaseHintWindow::SetBounds(int left, int top, int width, int height)
{
    const win::RECT r = clGetWorkAreaAtPoint({left, top});
    // The near edge is applied last, so a window too wide for the area starts at its left. In an
    // area from 0 to 1920, left 1800 becomes 1620 for width 300; for width 2000 it becomes -80 and
    // then 0.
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
    if (message.Msg == win::WM_ERASEBKGND && !eraseBackground_ && !standardHint_) {
        // A result of 1 tells Windows that the background is done, so nothing is erased before
        // painting.
        message.Result = 1;
        return;
    }
    THintWindow::Dispatch(message);
}

}  // namespace controls

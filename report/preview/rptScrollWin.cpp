/*
 * A custom control that keeps an extent, a page size and a position for each axis and mirrors them
 * in the window's own scroll bars. Scroll messages enter through WndProc, become a target position
 * in Scrolled, and end in the same position setters a caller uses. MovePosition limits the target
 * and reports whether anything changed, and only then is the position hook run. The fields hold
 * the true state, so they can be set before the window exists; CreateWnd copies them to the bars.
 */
#include "report/preview/rptScrollWin.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Pen.h"
#include "platform/rtl/Numbers.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/ControlMessages.h"
#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>
#include <cstdint>

namespace report {

TrptScrollWin::TrptScrollWin(classes::TComponent* owner) : gui::TCustomControl(owner) {}

const classes::TClassInfo& TrptScrollWin::StaticClass()
{
    using S = TrptScrollWin;
    static const classes::TClassInfo info("TrptScrollWin", &gui::TCustomControl::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<S>(c)
                                                  .Property("BorderStyle", gui::BorderStyleType(), &S::BorderStyle,
                                                            &S::SetBorderStyle)
                                                  .Default(gui::bsNone);
                                          });
    return info;
}

void TrptScrollWin::SetBorderStyle(gui::TFormBorderStyle value)
{
    if (borderStyle_ == value)
        return;
    borderStyle_ = value;
    // The border is a style fixed in CreateParams, so the window has to be made again to show it.
    RecreateWnd();
}

void TrptScrollWin::CreateParams(gui::TCreateParams& params)
{
    gui::TCustomControl::CreateParams(params);
    // Clipping children keeps Paint, which fills the whole client area, from drawing over child
    // controls.
    params.style |= win::WS_HSCROLL | win::WS_VSCROLL | win::WS_CLIPCHILDREN;
    if (borderStyle_ == gui::bsSingle) {
        if (Ctl3D())
            params.exStyle |= win::WS_EX_CLIENTEDGE;
        else
            params.style |= win::WS_BORDER;
    }
}

// A new window starts with unset bars, also after RecreateWnd, so the kept values are sent again.
void TrptScrollWin::CreateWnd()
{
    gui::TCustomControl::CreateWnd();
    UpdateBar(win::SB_HORZ);
    UpdateBar(win::SB_VERT);
}

void TrptScrollWin::UpdateBar(int bar)
{
    if (!HandleAllocated())
        return;
    const bool horz = bar == win::SB_HORZ;
    const int range = horz ? hExtent_ : vExtent_;
    const int page = horz ? hPageSize_ : vPageSize_;
    win::SCROLLINFO info;
    // SIF_DISABLENOSCROLL greys a bar with nothing to scroll instead of hiding it, so the client
    // area keeps its size.
    info.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS | win::SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = range >= page ? range : 0;
    // A negative page would become a huge number in the unsigned field, so it counts as 0.
    info.nPage = win::UINT(std::max(page, 0));
    info.nPos = horz ? hPos_ : vPos_;
    win::SetScrollInfo(Handle(), bar, &info, true);
}

void TrptScrollWin::SetHPageSize(int value)
{
    hPageSize_ = value;
    UpdateBar(win::SB_HORZ);
}

void TrptScrollWin::SetHExtent(int value)
{
    hExtent_ = value;
    UpdateBar(win::SB_HORZ);
}

void TrptScrollWin::SetVPageSize(int value)
{
    vPageSize_ = value;
    UpdateBar(win::SB_VERT);
}

void TrptScrollWin::SetVExtent(int value)
{
    vExtent_ = value;
    UpdateBar(win::SB_VERT);
}

// With an extent of 1000 and a page of 300 the limit is 700, so 900 becomes 700; if the position
// was 700 already, the result is false and no hook runs. The limit is at least 0, because clamp
// needs an upper bound not below the lower one.
bool TrptScrollWin::MovePosition(int bar, int value)
{
    const bool horz = bar == win::SB_HORZ;
    const long long upper = std::max(0LL, (long long)(horz ? hExtent_ : vExtent_) - (horz ? hPageSize_ : vPageSize_));
    const int clamped = int(std::clamp<long long>(value, 0, upper));
    int& position = horz ? hPos_ : vPos_;
    if (clamped == position)
        return false;
    position = clamped;
    if (HandleAllocated()) {
        win::SCROLLINFO info;
        info.fMask = win::SIF_POS;
        info.nPos = clamped;
        win::SetScrollInfo(Handle(), bar, &info, true);
    }
    return true;
}

// The hook runs after the field and the bar hold the new position.
void TrptScrollWin::SetHPos(int value)
{
    if (MovePosition(win::SB_HORZ, value))
        HorzPositionChanged();
}

void TrptScrollWin::SetVPos(int value)
{
    if (MovePosition(win::SB_VERT, value))
        VertPositionChanged();
}

void TrptScrollWin::Scrolled(int bar, win::WORD code, int messagePosition)
{
    const bool horz = bar == win::SB_HORZ;
    const int position = horz ? hPos_ : vPos_;
    // Targets are computed in 64 bits so that adding a step cannot overflow; they may lie outside
    // the range, as the setters limit them.
    long long target = 0;
    switch (code) {
    case win::SB_LINEUP: target = (long long)position - smallChange_; break;
    case win::SB_LINEDOWN: target = (long long)position + smallChange_; break;
    case win::SB_PAGEUP: target = (long long)position - largeChange_; break;
    case win::SB_PAGEDOWN: target = (long long)position + largeChange_; break;
    case win::SB_THUMBTRACK:
    case win::SB_THUMBPOSITION: {
        // The message carries only 16 bits of the position; the bar keeps all 32.
        win::SCROLLINFO info;
        info.fMask = win::SIF_TRACKPOS;
        target = win::GetScrollInfo(Handle(), bar, &info) ? info.nTrackPos : messagePosition;
        break;
    }
    case win::SB_TOP: target = 0; break;
    // The full extent lies past the last position; MovePosition cuts it back by one page.
    case win::SB_BOTTOM: target = horz ? hExtent_ : vExtent_; break;
    // Other codes, such as the end of scrolling, move nothing.
    default: return;
    }
    const int value = int(std::clamp<long long>(target, INT32_MIN, INT32_MAX));
    if (horz)
        SetHPos(value);
    else
        SetVPos(value);
}

void TrptScrollWin::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_HSCROLL:
    case win::WM_VSCROLL:
        Scrolled(message.Msg == win::WM_HSCROLL ? win::SB_HORZ : win::SB_VERT, win::LOWORD(message.WParam),
                 static_cast<std::int16_t>(win::HIWORD(message.WParam)));
        message.Result = 0;
        return;
    case win::WM_ERASEBKGND:
        // Reports the background as erased, which avoids flicker; Paint has to fill it instead.
        message.Result = 1;
        return;
    case win::WM_GETDLGCODE:
        // Asks for arrows, Tab and the other keys, which a dialog would otherwise use for
        // navigation.
        message.Result = win::DLGC_WANTARROWS | win::DLGC_WANTTAB | win::DLGC_WANTALLKEYS;
        return;
    default: gui::TCustomControl::WndProc(message);
    }
}

// Draws only the background; a descendant that overrides this must cover the client area itself.
void TrptScrollWin::Paint()
{
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

}  // namespace report

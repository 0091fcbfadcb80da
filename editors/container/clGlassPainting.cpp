/*
 * Has a window draw its client area into an off-screen buffer and then copies that buffer to the
 * target device context. The WM_PAINT variant wraps the same work in BeginPaint and EndPaint.
 */
#include "editors/container/clGlassPainting.h"

#include "controls/painters/uxTheme.h"

#include "platform/win/Caret.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace editors {

namespace {

constexpr int kTopDownDib = 2;

}  // namespace

void clPaintWindowBuffered(win::HWND wnd, win::HDC dc)
{
    win::RECT client{};
    win::GetClientRect(wnd, &client);
    win::HDC bufferDC = nullptr;
    const win::HANDLE buffer = controls::uxUxBeginBufferedPaint(dc, client, kTopDownDib, nullptr, bufferDC);
    if (!buffer) {
        return;
    }
    // The background goes in first, because the client print draws over it.
    win::SendMessage(wnd, win::WM_ERASEBKGND, win::WPARAM(bufferDC), 0);
    win::SendMessage(wnd, win::WM_PRINTCLIENT, win::WPARAM(bufferDC), win::PRF_CLIENT);
    // Plain GDI drawing does not maintain the alpha channel, and glass would show through where it
    // is 0. The null rectangle applies 255 to the whole buffer.
    controls::uxUxBufferedPaintSetAlpha(buffer, nullptr, 255);
    // The caret would be copied into the window with the buffer.
    win::HideCaret(wnd);
    controls::uxUxEndBufferedPaint(buffer, true);
    win::ShowCaret(wnd);
}

void clPaintWindowBufferedOnPaint(win::HWND wnd)
{
    win::PAINTSTRUCT paint{};
    const win::HDC dc = win::BeginPaint(wnd, &paint);
    clPaintWindowBuffered(wnd, dc);
    win::EndPaint(wnd, &paint);
}

}  // namespace editors

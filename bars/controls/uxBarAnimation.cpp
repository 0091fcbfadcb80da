// The menu opening animation: the worker thread's frames, and starting and stopping it from the menu.

#include "bars/controls/uxBarAnimation.h"

#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Paint.h"
#include "platform/win/Waits.h"
#include "platform/win/WindowPos.h"

namespace bars {
namespace {

// Where the part of the picture a frame of the given client size shows starts: the window grows out of
// its opener, so opening downwards the menu's last rows show first.
win::POINT PictureOrigin(const TuxBarAnimationRecord& record, int width, int height)
{
    if (record.Upward) {
        return {0, 0};
    }
    if (record.Leftward) {
        return {record.ClientWidth - width, record.ClientHeight - height};
    }
    return {0, record.ClientHeight - height};
}

void CopyFromPicture(win::HDC dc, win::HDC picture, win::POINT origin, const win::RECT& part)
{
    if (part.right <= part.left || part.bottom <= part.top) {
        return;
    }
    win::BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, picture,
                origin.x + part.left, origin.y + part.top, win::SRCCOPY);
}

}  // namespace

TuxBarAnimationThread::TuxBarAnimationThread(const TuxBarAnimationRecord& record) : record_(record)
{
    finished_ = win::CreateEvent(nullptr, win::TRUE, win::FALSE, nullptr);
    TuxBarSubMenuControl* menu = record_.Menu;
    window_ = menu->Handle();
    palette_ = menu->LightPalette();
    const win::HDC canvasDC = menu->Canvas()->Handle();
    pictureDC_ = win::CreateCompatibleDC(canvasDC);
    previousObject_ =
        win::SelectObject(pictureDC_, win::CreateCompatibleBitmap(canvasDC, record_.ClientWidth, record_.ClientHeight));
    menu->PaintWindow(pictureDC_);
}

TuxBarAnimationThread::~TuxBarAnimationThread()
{
    TerminateAndWait();
    uxBarSelectBackAndDelete(pictureDC_, previousObject_);
    win::DeleteDC(pictureDC_);
    win::CloseHandle(finished_);
}

void TuxBarAnimationThread::Execute()
{
    rtl::Clock& clock = rtl::CurrentClock();
    const int frames = FrameCount();
    for (int frame = 1; frame <= frames && !Terminated(); ++frame) {
        const std::uint64_t tick = clock.TickCount64();
        DrawFrame(frame);
        clock.Sleep(1);
        WaitForNextTick(tick);
    }
}

void TuxBarAnimationThread::WaitForNextTick(std::uint64_t tick)
{
    rtl::Clock& clock = rtl::CurrentClock();
    std::unique_lock lock(tickMutex_);
    while (!Terminated() && clock.TickCount64() == tick) {
        clock.WaitUntil(tickCondition_, lock, tick + 1);
    }
}

void TuxBarAnimationThread::DrawFrame(int frame)
{
    const TuxBarAnimationRecord& r = record_;
    const int grown = frame * r.Step;
    int width = grown;
    int height = grown + r.FirstValue;
    if (r.FirstValue < 0) {
        width = grown - r.FirstValue;
        height = grown;
    } else if (r.Kind == maSlide) {
        width = r.ClientWidth;
    }
    const int x = r.Leftward ? r.Left + r.ClientWidth - width : r.Left;
    const int y = r.Upward ? r.Top + r.ClientHeight - height : r.Top;
    win::SetWindowPos(window_, nullptr, x, y, r.BorderWidth + width, r.BorderHeight + height,
                      win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE | win::SWP_NOZORDER);

    const win::HDC dc = win::GetDC(window_);
    const win::HPALETTE previousPalette = palette_ ? win::SelectPalette(dc, palette_, win::FALSE) : nullptr;
    // What the last frame drew moves to where the same rows and columns of the picture show now; only
    // the strips this frame adds come from the picture.
    const int shownWidth = record_.PreviousClientRect.right - record_.PreviousClientRect.left;
    const int shownHeight = record_.PreviousClientRect.bottom - record_.PreviousClientRect.top;
    const win::POINT origin = PictureOrigin(r, width, height);
    const win::POINT shownOrigin = PictureOrigin(r, shownWidth, shownHeight);
    const int dx = shownOrigin.x - origin.x;
    const int dy = shownOrigin.y - origin.y;
    const bool moved = shownWidth > 0 && shownHeight > 0;
    if (moved) {
        win::BitBlt(dc, dx, dy, shownWidth, shownHeight, dc, 0, 0, win::SRCCOPY);
    }
    const int keptTop = moved ? dy : height;
    const int keptBottom = moved ? dy + shownHeight : height;
    CopyFromPicture(dc, pictureDC_, origin, {0, 0, width, keptTop});
    CopyFromPicture(dc, pictureDC_, origin, {0, keptBottom, width, height});
    if (moved) {
        CopyFromPicture(dc, pictureDC_, origin, {0, dy, dx, keptBottom});
        CopyFromPicture(dc, pictureDC_, origin, {dx + shownWidth, dy, width, keptBottom});
    }
    record_.PreviousClientRect = {0, 0, width, height};
    if (previousPalette) {
        win::SelectPalette(dc, previousPalette, win::FALSE);
    }
    // On a palette display the frame's pixels follow the palette now realized.
    win::UpdateColors(dc);
    win::ReleaseDC(window_, dc);
}

void TuxBarAnimationThread::DoTerminate()
{
    // The menu waits for the event however the call below ends: an error raised in it comes back here
    // as an exception, and the thread asks nothing more of the GUI thread either way.
    struct SetOnExit {
        win::HANDLE event;
        ~SetOnExit() { win::SetEvent(event); }
    } finished{finished_};
    const TuxBarAnimationRecord& r = record_;
    // One call on the GUI thread forgets the thread and places the window: between two calls the menu
    // could be freed while the thread still meant to place it.
    Synchronize([&r] {
        TuxBarSubMenuControl* menu = r.Menu;
        menu->AnimationEnded();
        // A menu on its way out is not shown again.
        if (menu->IsDestroying() || (menu->State() & bcsDestroyingWindow) || !menu->HandleAllocated()) {
            return;
        }
        menu->SetShowAnimation(false);
        win::SetWindowPos(menu->Handle(), nullptr, r.Left, r.Top, r.BorderWidth + r.ClientWidth,
                          r.BorderHeight + r.ClientHeight,
                          win::SWP_SHOWWINDOW | win::SWP_FRAMECHANGED | win::SWP_NOACTIVATE | win::SWP_NOZORDER);
        menu->Repaint();
    });
}

// The menu's side.

void TuxBarSubMenuControl::StartAnimation(bool flippedX, bool flippedY)
{
    // A menu shown again still holds the thread of its last showing.
    StopAnimation();
    TuxBarAnimationRecord record;
    record.Menu = this;
    record.Kind = menuAnimation_;
    record.Leftward = (horizontalDirection_ == 0) != flippedX;
    record.Upward = (verticalDirection_ == 0) != flippedY;
    record.Left = Left();
    record.Top = Top();
    record.ClientWidth = ClientWidth();
    record.ClientHeight = ClientHeight();
    record.BorderWidth = Width() - ClientWidth();
    record.BorderHeight = Height() - ClientHeight();
    // Only unfolding and sliding play here: Show fades through the window system and plays nothing else.
    if (menuAnimation_ == maUnfold) {
        const int difference = record.ClientHeight - record.ClientWidth;
        record.FirstValue = difference;
        if (difference > 0) {
            record.PreviousClientRect = {0, 0, 0, difference};
            record.Distance = record.ClientWidth;
        } else {
            record.PreviousClientRect = {0, 0, -difference, 0};
            record.Distance = record.ClientHeight;
        }
        record.Step = 8;
    } else {
        record.PreviousClientRect = {0, 0, record.ClientWidth, 0};
        record.Distance = record.ClientHeight;
        record.Step = 17;
    }
    auto* thread = new TuxBarAnimationThread(record);
    animationThread_ = thread;
    thread->Resume();
}

// The menu keeps an ended thread until it frees it: a thread freeing itself would close its handles
// on its own time, after the menu and the handles' owners may be gone.
void TuxBarSubMenuControl::AnimationEnded()
{
    endedAnimationThread_ = animationThread_;
    animationThread_ = nullptr;
}

void TuxBarSubMenuControl::StopAnimation()
{
    // The end handler moves the thread to the ended one; it is kept here until it is gone.
    TuxBarAnimationThread* thread = animationThread_ ? animationThread_ : endedAnimationThread_;
    if (!thread) {
        return;
    }
    thread->Terminate();
    // The worker may be inside a call that waits for this thread (moving the window, the final
    // placement): those are answered while waiting for its last one.
    const win::HANDLE finished = thread->FinishedEvent();
    while (win::WaitForSingleObject(finished, 0) != win::WAIT_OBJECT_0) {
        rtl::CheckSynchronize(0);
        win::MsgWaitForMultipleObjects(1, &finished, win::FALSE, 1, 0);
    }
    thread->WaitFor();
    animationThread_ = nullptr;
    endedAnimationThread_ = nullptr;
    delete thread;
}

}  // namespace bars

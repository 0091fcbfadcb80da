#pragma once
// The opening animation of a menu window: a worker thread grows the window from its opener's side in
// steps of one clock tick while it copies more and more of the menu's picture, painted once beforehand,
// and puts the window at its final bounds at the end. The window and device-context calls it makes are
// handed to the GUI thread by the platform; the GUI thread stops it before it handles input on the menu
// or destroys it.

#include "bars/model/manager/uxBarManager.h"

#include "platform/rtl/Threads.h"
#include "platform/wintypes/Types.h"

#include <condition_variable>
#include <mutex>

namespace bars {

class TuxBarSubMenuControl;

struct TuxBarAnimationRecord {
    TuxBarSubMenuControl* Menu = nullptr;
    TuxBarMenuAnimations Kind = maUnfold;
    // The right edge (leftward) or the bottom edge (upward) stays where it is.
    bool Leftward = false;
    bool Upward = false;
    // The final window position and client size, and the frame around the client area.
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    int BorderWidth = 0;
    int BorderHeight = 0;
    // The extra of the shorter side at the start, the total growth and the growth per frame.
    int FirstValue = 0;
    int Distance = 0;
    int Step = 1;
    // The client area the previous frame drew.
    win::RECT PreviousClientRect{};
};

class TuxBarAnimationThread : public rtl::TThread {
public:
    // Suspended; the menu frees it, after its end. The menu is painted into the picture at once.
    explicit TuxBarAnimationThread(const TuxBarAnimationRecord& record);
    ~TuxBarAnimationThread() override;

    const TuxBarAnimationRecord& Record() const { return record_; }
    // The menu's final picture, as the frames copy it.
    win::HDC PictureDC() const { return pictureDC_; }
    // Set once the thread has made its last call to the GUI thread.
    win::HANDLE FinishedEvent() const { return finished_; }
    int FrameCount() const { return record_.Step > 0 ? record_.Distance / record_.Step : 0; }

protected:
    void Execute() override;
    void DoTerminate() override;

private:
    void DrawFrame(int frame);
    // Waits on the clock until its tick passes tick or the thread is told to stop.
    void WaitForNextTick(std::uint64_t tick);

    TuxBarAnimationRecord record_;
    win::HWND window_ = nullptr;
    win::HPALETTE palette_ = nullptr;
    win::HDC pictureDC_ = nullptr;
    win::HGDIOBJ previousObject_ = nullptr;
    win::HANDLE finished_ = nullptr;
    std::mutex tickMutex_;
    std::condition_variable tickCondition_;
};

}  // namespace bars

/*
 * Takes device contexts from controls for their canvases and limits how many are held at once.
 * CreateHandle gets a context, enters the canvas in a shared list guarded by a mutex and passes
 * the context to the base canvas; FreeHandle reverses this and leaves the canvas able to start
 * again. Locked canvases are passed over when contexts are reclaimed, so the list can grow beyond
 * its limit.
 */
#include "platform/gui/graphics/ControlCanvas.h"

#include "platform/win/Paint.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace gui {

namespace {

constexpr std::size_t kCanvasCacheSize = 4;

struct CanvasList {
    std::mutex mutex;
    std::vector<TControlCanvas*> canvases;  // holding a device context, oldest first
};

CanvasList& Canvases()
{
    static CanvasList list;
    return list;
}

}  // namespace

TControlCanvas::~TControlCanvas()
{
    // Also takes this canvas off the shared list, which would otherwise keep a dangling pointer.
    FreeHandle();
}

const classes::TClassInfo& TControlCanvas::StaticClass()
{
    static const classes::TClassInfo info("TControlCanvas", &TCanvas::StaticClass());
    return info;
}

void TControlCanvas::SetControl(TCanvasControl* control)
{
    if (control != control_) {
        // The context belongs to the old control's window, so it goes back before the control
        // changes.
        FreeHandle();
        control_ = control;
    }
}

void TControlCanvas::CreateHandle()
{
    if (!control_) {
        return;
    }
    if (!deviceContext_) {
        CanvasList& list = Canvases();
        std::vector<TControlCanvas*> surplus;
        {
            std::lock_guard lock(list.mutex);
            for (TControlCanvas* canvas : list.canvases) {
                // With four held and none chosen, 4 < 4 fails and the oldest unlocked canvas is
                // chosen; then 3 < 4 ends the search.
                if (list.canvases.size() - surplus.size() < kCanvasCacheSize) {
                    break;
                }
                if (canvas->LockCount() == 0) {
                    surplus.push_back(canvas);
                }
            }
        }
        // Done after the lock is released, because FreeHandle locks the same non-recursive mutex
        // and erases from the list.
        for (TControlCanvas* canvas : surplus) {
            canvas->FreeHandle();
        }
        deviceContext_ = control_->GetDeviceContext(window_);
        if (!deviceContext_) {
            return;  // the window system has none to give: the canvas does not allow drawing
        }
        std::lock_guard lock(list.mutex);
        list.canvases.push_back(this);
    }
    SetHandle(deviceContext_);
}

void TControlCanvas::FreeHandle()
{
    if (!deviceContext_) {
        return;
    }
    SetHandle(nullptr);
    win::ReleaseDC(window_, deviceContext_);
    deviceContext_ = nullptr;
    window_ = nullptr;
    CanvasList& list = Canvases();
    std::lock_guard lock(list.mutex);
    std::erase(list.canvases, this);
}

void FreeDeviceContexts()
{
    CanvasList& list = Canvases();
    std::vector<TControlCanvas*> canvases;
    {
        std::lock_guard lock(list.mutex);
        // A copy, since FreeHandle changes the list during the loop below.
        canvases = list.canvases;
    }
    for (TControlCanvas* canvas : canvases) {
        if (canvas->LockCount() == 0) {
            canvas->FreeHandle();
        }
    }
}

}  // namespace gui

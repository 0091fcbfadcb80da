/*
 * Provides a canvas that fetches the desktop's device context on demand and releases it on
 * destruction. One shared instance is made lazily, and a state variable limits requests to the
 * time between initialization and finalization.
 */
#include "controls/graphics/clScreenCanvas.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

namespace controls {

namespace {
// A canvas on the desktop window's context, which it gives back when it goes.
class TScreenCanvas : public gui::TCanvas {
public:
    ~TScreenCanvas() override
    {
        if (HandleAllocated()) {
            win::HDC dc = RawHandle();
            // The canvas lets go of the handle before the context is released, so it never holds a
            // dead one.
            SetHandle(nullptr);
            win::ReleaseDC(win::GetDesktopWindow(), dc);
        }
    }

protected:
    void CreateHandle() override
    {
        // DCX_LOCKWINDOWUPDATE permits drawing even while LockWindowUpdate is in force.
        SetHandle(win::GetDCEx(win::GetDesktopWindow(), nullptr, win::DCX_CACHE | win::DCX_LOCKWINDOWUPDATE));
    }
};

enum class UnitState { Stopped, Running, Ended };
UnitState screenCanvasState = UnitState::Stopped;
std::unique_ptr<TclScreenCanvas> screenCanvas;
}  // namespace

TclScreenCanvas::TclScreenCanvas() : TclCanvas(new TScreenCanvas)
{
    screen_.reset(Canvas());
}

TclScreenCanvas::~TclScreenCanvas() = default;

TclScreenCanvas* clGetScreenCanvas()
{
    if (screenCanvasState != UnitState::Running)
        return nullptr;
    if (!screenCanvas)
        screenCanvas = std::make_unique<TclScreenCanvas>();
    return screenCanvas.get();
}

namespace detail {
void InitializeScreenCanvas()
{
    screenCanvasState = UnitState::Running;
}

void FinalizeScreenCanvas()
{
    screenCanvas.reset();
    // From here on a request gets null, so a late caller cannot create the canvas anew.
    screenCanvasState = UnitState::Ended;
}
}  // namespace detail

}  // namespace controls

#include "bars/model/drawing/uxBarCanvas.h"

#include "platform/gdi/DeviceContext.h"

namespace bars {

TuxBarCanvas::TuxBarCanvas() : TuxBarCanvas(std::make_unique<gui::TCanvas>()) {}

TuxBarCanvas::TuxBarCanvas(std::unique_ptr<gui::TCanvas> own) : TclCanvas(own.get()), own_(std::move(own)) {}

TuxBarCanvas::~TuxBarCanvas()
{
    while (!states_.empty()) {
        PopTarget();
    }
}

void TuxBarCanvas::PushDC(win::HDC dc)
{
    State state;
    // What is drawn on the pushed context (its font, brush and pen set through the canvas) stays there:
    // the target before it gets its own back with the pop.
    if (own_->HandleAllocated()) {
        state.previousHandle = own_->Handle();
        PushState();
    }
    state.pushed = dc;
    state.savedState = win::SaveDC(dc);
    states_.push_back(state);
    own_->SetHandle(dc);
}

void TuxBarCanvas::PopTarget()
{
    if (states_.empty()) {
        return;
    }
    const State state = states_.back();
    states_.pop_back();
    own_->SetHandle(state.previousHandle);
    win::RestoreDC(state.pushed, state.savedState);
    if (state.previousHandle) {
        PopState();
    }
}

}  // namespace bars

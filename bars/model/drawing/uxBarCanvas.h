#pragma once
// The shared bar canvas: the drawing surface all bar painting shares.

#include "controls/graphics/clCanvas.h"

#include <memory>
#include <vector>

namespace bars {

// The drawing surface all bar painting shares: pointed at a device context, and back. Every push is paired
// with a pop; a pop of an empty stack does nothing.
class TuxBarCanvas : public controls::TclCanvas {
public:
    TuxBarCanvas();
    ~TuxBarCanvas() override;

    void PushDC(win::HDC dc);
    void PopTarget();
    int Depth() const { return int(states_.size()); }

private:
    explicit TuxBarCanvas(std::unique_ptr<gui::TCanvas> own);

    struct State {
        win::HDC previousHandle = nullptr;
        win::HDC pushed = nullptr;
        int savedState = 0;
    };
    std::unique_ptr<gui::TCanvas> own_;
    std::vector<State> states_;
};

// The shared bar canvas, made on first request; null once the bar unit has ended.
TuxBarCanvas* uxBarCanvasInstance();

// A canvas's clip region kept for one drawing and put back when it ends, also when the drawing raises.
class SavedCanvasClip {
public:
    explicit SavedCanvasClip(controls::TclCanvas& canvas) : canvas_(canvas) { canvas_.PushClipRegion(); }
    ~SavedCanvasClip() { canvas_.PopClipRegion(); }
    SavedCanvasClip(const SavedCanvasClip&) = delete;
    SavedCanvasClip& operator=(const SavedCanvasClip&) = delete;

private:
    controls::TclCanvas& canvas_;
};

}  // namespace bars

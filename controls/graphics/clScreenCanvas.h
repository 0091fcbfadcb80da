#pragma once
// A canvas on the whole screen, and the one the library shares, made on first request.

#include "controls/graphics/clCanvas.h"

#include <memory>

namespace controls {

// A canvas on the whole screen (the desktop window's context); it owns what it wraps.
class TclScreenCanvas : public TclCanvas {
public:
    TclScreenCanvas();
    ~TclScreenCanvas() override;

private:
    std::unique_ptr<gui::TCanvas> screen_;
};

// The shared screen canvas, made on first request; null once the unit has ended.
TclScreenCanvas* clGetScreenCanvas();

namespace detail {
// The shared canvas may be made from the start on, and is freed at the end.
void InitializeScreenCanvas();
void FinalizeScreenCanvas();
}  // namespace detail

}  // namespace controls

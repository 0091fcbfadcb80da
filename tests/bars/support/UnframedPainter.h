#pragma once
// The base painter without the frames it gives docked and floating bars, so a toolbar's client area is
// its window and sizes are the links' own.

#include "bars/uxBarPainter.h"

namespace barstest {

class UnframedPainter : public bars::TuxBarPainter {
public:
    void CalcBarNonClientBorders(bars::TuxBar*, bars::TuxBarDockingStyle, win::RECT& borders, bool) const override
    {
        borders = {};
    }
};

}  // namespace barstest

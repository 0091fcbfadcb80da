#pragma once
// The extended bar items' unit: the items beyond the bar unit's own kinds, registered by the library's
// start after the bar unit's and forgotten by its end before them.

#include "bars/controls/uxBarStaticControls.h"

namespace bars {

// What a progress item's control hands the painter: copies of its item's look, range and position.
class TuxBarProgressControlDrawParams : public TuxBarStaticLikeControlDrawParams {
public:
    using TuxBarStaticLikeControlDrawParams::TuxBarStaticLikeControlDrawParams;

    bool Smooth = false;
    int Position = 0;
    int Min = 0;
    int Max = 100;
};

// What an in-place sub-item's control hands the painter: whether its links show inside the menu now.
class TuxBarInPlaceSubItemControlDrawParams : public TuxBarButtonLikeControlDrawParams {
public:
    using TuxBarButtonLikeControlDrawParams::TuxBarButtonLikeControlDrawParams;

    bool Expanded = false;
};

}  // namespace bars

namespace bars::detail {

void InitializeExtItems();
void FinalizeExtItems();

}  // namespace bars::detail

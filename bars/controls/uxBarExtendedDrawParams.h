#pragma once
// What the controls of the extended items (bars/extended) hand the painter. Every painter draws those
// kinds too, so their parameters stand with the painter interface, below the items themselves.

#include "bars/controls/uxBarEditControl.h"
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

// What a colour combo's control hands the painter: whether its item shows the custom-colour button.
class TuxBarColorComboControlDrawParams : public TuxBarEditLikeControlDrawParams {
public:
    using TuxBarEditLikeControlDrawParams::TuxBarEditLikeControlDrawParams;

    bool ShowCustomColorButton = false;
};

// What a spin edit's control hands the painter: the size of its arrows and the button held down (part 3
// up, part 4 down, -1 none), which shows pressed whether or not the mouse is over it.
class TuxBarSpinEditDrawParams : public TuxBarEditLikeControlDrawParams {
public:
    using TuxBarEditLikeControlDrawParams::TuxBarEditLikeControlDrawParams;

    win::SIZE ArrowSize{};
    int ActiveButton = -1;
};

}  // namespace bars

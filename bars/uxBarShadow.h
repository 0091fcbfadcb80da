#pragma once
// The drop shadow of a bar control: two layered windows beside its right and bottom edges, cut where the
// element that opened the control lies. Bar controls drive it through these operations.

#include "platform/wintypes/GdiTypes.h"

namespace bars {

class TuxBarShadow {
public:
    virtual ~TuxBarShadow() = default;

    // ownerBounds: the screen rectangle of the opener the control touches, empty when none.
    virtual void SetOwnerBounds(const win::RECT& ownerBounds, const win::RECT& controlBounds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void Refresh() = 0;
};

}  // namespace bars

#pragma once
// The toolbar window: a docked or floating bar, the main menu bar among them. Declared here as far as the
// painters ask it; the toolbars fill it.

#include "bars/uxBarControl.h"

namespace bars {

class TuxBarControl : public TCustomuxBarControl {
public:
    using TCustomuxBarControl::TCustomuxBarControl;

    // A floating toolbar whose bar may be closed shows a close button in its caption.
    virtual bool ShowsCloseButton() = 0;
    virtual TuxBar* Bar() = 0;
};

}  // namespace bars

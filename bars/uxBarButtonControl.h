#pragma once
// The clickable item controls that may own a drop-down: buttons and sub-items. Declared here as far as
// their bar control drives them; the button and sub-item controls fill them.

#include "bars/uxBarItemControl.h"

namespace bars {

class TuxBarButtonLikeControl : public TuxBarItemControl {
public:
    using TuxBarItemControl::TuxBarItemControl;
    // Held while a mouse press on the control runs.
    virtual void SetPressedByMouse(bool value) = 0;
};

class TuxBarButtonControl : public TuxBarButtonLikeControl {
public:
    using TuxBarButtonLikeControl::TuxBarButtonLikeControl;
};

class TuxBarSubItemControl : public TuxBarButtonLikeControl {
public:
    using TuxBarButtonLikeControl::TuxBarButtonLikeControl;
    // The sub-item is to open its menu once selected.
    virtual void SetDropDownRequested(bool value) = 0;
    // While an item is dragged in customising mode: the sub-item's menu takes it.
    virtual bool AcceptsDraggedItem() = 0;
};

}  // namespace bars

#pragma once
// The menu window: the pop-up that shows a vertical list of item links (a main-menu title's menu, a
// sub-item's menu, a button's drop-down, a popup menu). Declared here as far as the painters measure it;
// the menus fill it.

#include "bars/uxBarControl.h"

namespace bars {

class TuxBarCustomPopupMenu;

class TuxBarSubMenuControl : public TCustomuxBarControl {
public:
    using TCustomuxBarControl::TCustomuxBarControl;

    // The height of the caption by which a detachable menu is dragged off.
    virtual int DetachCaptionSize() = 0;
    // The width of the column the glyphs stand in, left of the captions.
    virtual int GlyphColumnWidth() = 0;
    // Where the glyph band starts, right of the side bar.
    virtual int BandOffset() = 0;
    // The popup menu whose links the menu shows; null for other menus.
    virtual TuxBarCustomPopupMenu* OwnerPopupMenu() const = 0;
};

}  // namespace bars

#pragma once
// What the component owning a menu's links tells the menu about its side bar: a sub-item or a popup menu
// draws a band of its own width down the menu's left edge.

#include "platform/wintypes/Types.h"

namespace gui {
class TCanvas;
}

namespace bars {

class IuxBarSubMenuOwner {
public:
    virtual int SubMenuBarWidth() const = 0;
    virtual void PaintSubMenuBar(gui::TCanvas* canvas, const win::RECT& rect) = 0;

protected:
    ~IuxBarSubMenuOwner() = default;
};

}  // namespace bars

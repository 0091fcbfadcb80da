#pragma once
// The controls that show item links: the bar control a set of links shows in and its window, the item
// control of each link, made, told what changed of their item, rebuilt and freed.

#include "bars/model/services/uxBarControlServices.h"
#include "bars/model/items/uxBarItem.h"

#include <vector>

namespace classes {
class TClassInfo;
}
namespace gui {
class TWinControl;
}

namespace bars {

class TCustomuxBarControl;
class TuxBarItem;
class TuxBarItemControl;
class TuxBarItemLink;
class TuxBarItemLinks;
class TuxBarManager;

// What changed of an item that its links' controls show.
enum class TuxBarItemControlChange {
    View,
    Caption,
    Enabled,
    Glyph,
    HotGlyph,
    LargeGlyph,
    Width,
    PaintStyle,
    Style,
    Visible
};

class IuxBarLinkControlServices {
public:
    // The kind an item change that rebuilds some kinds of bar control counts the control as (one bit).
    virtual TuxBarControlKinds RebuildKindOf(TCustomuxBarControl* control) = 0;
    // The control's window: its handle, bounds and visibility.
    virtual gui::TWinControl* Window(TCustomuxBarControl* control) = 0;
    virtual bool IsDestroying(TCustomuxBarControl* control) = 0;
    virtual TuxBarItemLinks* ItemLinks(TCustomuxBarControl* control) = 0;
    // The links the control shows (null: none); the control is made for the links' owner.
    virtual void ShowLinks(TCustomuxBarControl* control, TuxBarItemLinks* links) = 0;
    // The links let go of their control: a control its owner is already destroying goes later, with
    // links it must no longer touch; any other goes now with its item controls.
    virtual void ReleaseBarControl(TCustomuxBarControl* control) = 0;
    // A link that goes is forgotten wherever the control remembers it.
    virtual void ForgetLink(TCustomuxBarControl* control, const TuxBarItemLink* link) = 0;
    virtual TuxBarManager* BarManager(TCustomuxBarControl* control) = 0;
    // The links as designed while the control shows its expanded container items in their place.
    virtual std::vector<TuxBarItemLink*> DesignedLinks(TCustomuxBarControl* control) = 0;
    // Lays the control out again; with recreate its item controls are made anew first.
    virtual void RebuildBar(TCustomuxBarControl* control, bool recreate) = 0;
    virtual void RecreateItemControls(TCustomuxBarControl* control) = 0;
    // The controls showing the container item's links make its content again.
    virtual void RebuildExpandingControls(const TuxBarItem* item) = 0;
    // The bar control a window belongs to; null for a window of any other control.
    virtual TCustomuxBarControl* AsBarControl(gui::TWinControl* control) = 0;
    virtual TCustomuxBarControl* ParentBarControl(TuxBarItemControl* itemControl) = 0;
    // The control drops what it measured and drawn of the item's old state and shows the new one.
    virtual void ItemChanged(TuxBarItemControl* itemControl, TuxBarItemControlChange change) = 0;
    // A control of the class for the link in the bar control; null for a class no item control unit makes.
    virtual TuxBarItemControl* CreateItemControl(const classes::TClassInfo& controlClass,
                                                 TCustomuxBarControl* barControl, TuxBarItemLink* link) = 0;
    // The plain button's control class: what shows items that cannot keep their own look on a rotated bar.
    virtual const classes::TClassInfo& ButtonControlClass() = 0;
    virtual void Free(TuxBarItemControl* itemControl) = 0;
    // The control splits its parts over its link's new rectangle.
    virtual void Recalculate(TuxBarItemControl* itemControl) = 0;
    virtual TuxBarItem* Item(TuxBarItemControl* itemControl) = 0;

protected:
    ~IuxBarLinkControlServices() = default;
};

inline IuxBarLinkControlServices& uxBarLinkControls() { return uxBarControls<IuxBarLinkControlServices>(); }

}  // namespace bars

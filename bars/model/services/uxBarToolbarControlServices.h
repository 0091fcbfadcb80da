#pragma once
// Toolbar controls: the window of one bar, made for it, placed docked or floating, and told what changed
// of the bar.

#include "bars/model/services/uxBarControlServices.h"

namespace classes {
class TClassInfo;
}

namespace bars {

class TCustomuxBarControl;
class TuxBar;
class TuxBarControl;
class TuxDockControl;

class IuxBarToolbarControlServices {
public:
    // Hides a floating toolbar's window without freeing it.
    virtual void HideWindow(TCustomuxBarControl* control) = 0;
    // The class of the toolbar control a bar shows in the dock; a floating bar's for none.
    virtual const classes::TClassInfo& BarControlClass(TuxDockControl* dockControl) = 0;
    // A toolbar control of the class for the bar, in the bar's font; null for a class that makes none.
    virtual TCustomuxBarControl* CreateToolbarControl(const classes::TClassInfo& controlClass, TuxBar* bar) = 0;
    // The bar control as a toolbar control; null for a menu.
    virtual TuxBarControl* AsToolbarControl(TCustomuxBarControl* control) = 0;
    virtual TCustomuxBarControl* AsBarControl(TuxBarControl* control) = 0;
    // Moves the control to the bar's place (docked in its row, or floating) and shows it when it may show.
    virtual void ShowInPlace(TuxBarControl* control, TuxBar* bar) = 0;
    // The control is floating at the point, sized for floating.
    virtual void PlaceFloating(TuxBarControl* control, int left, int top) = 0;
    // Set while the control writes its place back to its bar.
    virtual bool IsStoringPosition(TuxBarControl* control) = 0;
    virtual void StorePosition(TuxBarControl* control) = 0;
    // The close button may hide it.
    virtual bool AllowsHide(TuxBarControl* control) = 0;
    virtual void UpdateCaption(TuxBarControl* control) = 0;
    virtual void RefreshFont(TuxBarControl* control) = 0;
    virtual void RefreshLayout(TuxBarControl* control) = 0;

protected:
    ~IuxBarToolbarControlServices() = default;
};

inline IuxBarToolbarControlServices& uxBarToolbarControls() { return uxBarControls<IuxBarToolbarControlServices>(); }

}  // namespace bars

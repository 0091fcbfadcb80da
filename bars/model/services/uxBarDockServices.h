#pragma once
// Docking: the strips toolbars dock in, in rows, the edge docks the manager makes and the dock controls
// placed on forms, and the dock and docking style of each bar control.

#include "bars/model/services/uxBarControlServices.h"
#include "bars/model/toolbars/uxBars.h"
#include "platform/wintypes/GdiTypes.h"

namespace classes {
class TClassInfo;
class TComponent;
}
namespace gui {
class TWinControl;
}

namespace bars {

class TCustomuxBarControl;
class TuxBar;
class TuxBarControl;
class TuxBarDockControl;
class TuxBarManager;
class TuxDockControl;
class TuxDockRow;

class IuxBarDockServices {
public:
    virtual TuxBarDockingStyle DockingStyle(TCustomuxBarControl* control) = 0;
    virtual void SetDockingStyle(TCustomuxBarControl* control, TuxBarDockingStyle style) = 0;
    virtual TuxDockControl* DockControl(TCustomuxBarControl* control) = 0;
    virtual void SetDockControl(TCustomuxBarControl* control, TuxDockControl* dockControl) = 0;
    // An edge dock of the docking style for the manager's bars; no component of any form.
    virtual TuxDockControl* CreateDock(TuxBarDockingStyle style, TuxBarManager* manager) = 0;
    virtual void Free(TuxDockControl* dockControl) = 0;
    virtual gui::TWinControl* Window(TuxDockControl* dockControl) = 0;
    virtual TuxBarManager* BarManager(TuxDockControl* dockControl) = 0;
    virtual TuxBarDockingStyle DockingStyleOf(TuxDockControl* dockControl) = 0;
    // Set while the dock frees the windows of its bars.
    virtual bool DestroyingBarWindows(TuxDockControl* dockControl) = 0;
    virtual int RowCount(TuxDockControl* dockControl) = 0;
    // The row at the index, made when the dock has fewer rows; with fill every row up to it is made.
    virtual TuxDockRow* RowForBar(TuxDockControl* dockControl, int index, bool fill) = 0;
    // The row's index in its dock; -1 when it is in none.
    virtual int RowIndex(TuxDockRow* row) = 0;
    virtual void AddToRow(TuxDockRow* row, TuxBar* bar) = 0;
    // A row left empty goes.
    virtual void RemoveFromRow(TuxDockRow* row, TuxBar* bar) = 0;
    virtual void RemoveEmptyRows(TuxDockControl* dockControl) = 0;
    // Docks the toolbar control where the screen point lies and lays the dock out again.
    virtual void InsertBarControl(TuxDockControl* dockControl, TuxBarControl* control, win::POINT screenPoint) = 0;
    // Takes the toolbar control out of its column; with update the dock is laid out again.
    virtual void RemoveBarControl(TuxDockControl* dockControl, TuxBarControl* control, bool update) = 0;
    // The dock follows the manager's colour; its frames are drawn again.
    virtual void UpdateColor(TuxDockControl* dockControl) = 0;
    virtual void RefreshFrames(TuxDockControl* dockControl) = 0;
    // Whether the dock takes the bar.
    virtual bool AllowsDocking(TuxDockControl* dockControl, TuxBar* bar) = 0;
    // The dock lays its rows out again after the bars were loaded.
    virtual void UpdateDock(TuxDockControl* dockControl) = 0;
    // Whether the dock was asked to lay its rows out while the manager's update lock held it back; the
    // request is taken.
    virtual bool TakeLayoutAskedUnderLock(TuxDockControl* dockControl) = 0;
    // The placed dock names the manager from now on (and leaves the one it named).
    virtual void SetBarManager(TuxBarDockControl* dockControl, TuxBarManager* manager) = 0;
    // A placed dock control as the component it is (its name and owner).
    virtual classes::TComponent* Component(TuxBarDockControl* dockControl) = 0;
    virtual const classes::TComponent* Component(const TuxBarDockControl* dockControl) = 0;
    virtual TuxDockControl* AsDock(TuxBarDockControl* dockControl) = 0;
    // The component or dock as a placed dock control; null when it is none.
    virtual TuxBarDockControl* AsBarDockControl(classes::TComponent* component) = 0;
    virtual TuxBarDockControl* AsBarDockControl(TuxDockControl* dockControl) = 0;
    // The class of placed dock controls.
    virtual const classes::TClassInfo& BarDockControlClass() = 0;

protected:
    ~IuxBarDockServices() = default;
};

inline IuxBarDockServices& uxBarDocking() { return uxBarControls<IuxBarDockServices>(); }

}  // namespace bars

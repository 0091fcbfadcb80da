#pragma once
// Dragging a toolbar by its grip or floating caption; the drag's state is its bars collection's.

#include "bars/model/toolbars/uxBars.h"

#include "platform/wintypes/Types.h"

namespace bars {

class TuxBarControl;
class TuxDockControl;

// The modal drag of the control by the mouse until the left button goes up, Escape is pressed or another
// window takes the capture; the bar stays where it was last moved. Nothing for a bar that may not change
// docking.
void uxBarRunBarDragLoop(TuxBarControl* barControl);
// Where the bar would go with the cursor at the point: a dock's side (and the dock), else dsNone. Ctrl
// held during the drag keeps it floating.
TuxBarDockingStyle uxBarFindDockingTarget(TuxBar* bar, win::POINT point, TuxDockControl*& dockControl);
// The dock's bounds grown by TuxBars::DockZoneMargin (sideways, and across for top and bottom docks),
// where no other child window of the form covers the dock's parent.
bool uxBarIsPointInDockingZone(TuxDockControl* dockControl, win::POINT point);

}  // namespace bars

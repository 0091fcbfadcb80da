#pragma once
// The item control the user is on in a bar control, and what the user does to it.

#include "bars/model/services/uxBarControlServices.h"
#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"


namespace bars {

class TCustomuxBarControl;
class TuxBarItemControl;

class IuxBarSelectionServices {
public:
    virtual TuxBarItemControl* SelectedControl(TCustomuxBarControl* control) = 0;
    // Repaints the old and the new selection; null selects nothing.
    virtual void SetSelectedControl(TCustomuxBarControl* control, TuxBarItemControl* itemControl) = 0;
    virtual void ClearSelection(TCustomuxBarControl* control) = 0;
    virtual TuxBarItemControl* ItemControlAt(TCustomuxBarControl* control, win::POINT clientPoint) = 0;
    // Dropped down or editing.
    virtual bool IsActive(TuxBarItemControl* itemControl) = 0;
    virtual bool IsSelected(TuxBarItemControl* itemControl) = 0;
    // Keyboard navigation may stop on it (a label may not).
    virtual bool CanSelect(TuxBarItemControl* itemControl) = 0;
    // Clicked as the keys or the mouse click it.
    virtual void Click(TuxBarItemControl* itemControl, bool byMouse, win::WORD key) = 0;

protected:
    ~IuxBarSelectionServices() = default;
};

inline IuxBarSelectionServices& uxBarSelection() { return uxBarControls<IuxBarSelectionServices>(); }

}  // namespace bars

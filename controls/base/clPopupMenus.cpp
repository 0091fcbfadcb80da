/*
 * Shows a popup menu or tests a shortcut for a component that offers either of two menu
 * interfaces. Both functions try IclPopupMenuIntf first, so it wins when a component has both, and
 * return false when it has neither.
 */
#include "controls/base/clControls.h"

#include "platform/gui/core/PopupMenu.h"

namespace controls {

bool clShowPopupMenu(gui::TControl* control, classes::TComponent* component, int x, int y)
{
    if (auto* popup = classes::Supports<IclPopupMenuIntf>(component)) {
        return popup->Popup(x, y);
    }
    // With AutoPopup off nothing is shown and the result is false.
    if (auto* menu = classes::Supports<gui::IPopupMenu>(component); menu && menu->AutoPopup()) {
        menu->SetPopupComponent(control);
        menu->Popup(x, y);
        return true;
    }
    return false;
}

bool clPopupMenuShortCut(classes::TComponent* component, win::WORD key, gui::TShiftState shift)
{
    if (auto* popup = classes::Supports<IclPopupMenuIntf>(component)) {
        return popup->IsShortCutKey(key, shift);
    }
    if (auto* menu = classes::Supports<gui::IPopupMenu>(component)) {
        return menu->IsShortCut(key, shift);
    }
    return false;
}

}  // namespace controls

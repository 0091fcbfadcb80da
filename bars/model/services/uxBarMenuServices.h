#pragma once
// Menus and popups: the bar control in menu mode and the chain of menus it opened, as the keys, the mouse
// and the thread hooks see them; the menus popup menus and buttons drop down.

#include "bars/model/services/uxBarControlServices.h"
#include "platform/classes/Reflection.h"
#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"

namespace classes {
class TClassInfo;
}
namespace gui {
class TWinControl;
}

namespace bars {

class TCustomuxBarControl;
class TuxBarItemControl;
class TuxBarItemLink;
class TuxBarManager;
class TuxBarPopupMenu;

// Where a popup menu's window shows: at the point, beside or below its owner.
struct TuxBarMenuPlacement {
    win::POINT At{};
    // The item control the menu drops down from, whose bar control the menu closes with.
    TuxBarItemControl* OwnerItemControl = nullptr;
    const win::RECT* OwnerBounds = nullptr;
    gui::TWinControl* OwnerControl = nullptr;
    int OwnerWidth = 0;
    int OwnerHeight = 0;
    win::HWND ParentWindow = nullptr;
    bool ShowAnimation = true;
    classes::TNotifyEvent OnPopup;
    classes::TNotifyEvent OnCloseUp;
};

class IuxBarMenuServices {
public:
    // The bar control in menu mode, whose menus the keys and the mouse work in; null when none is.
    virtual TCustomuxBarControl* ActiveBarControl() = 0;
    // In menu mode: the user moves through it with the keys or the mouse.
    virtual bool IsActive(TCustomuxBarControl* control) = 0;
    // Shows the bars as customising shows them: items are dragged, not run.
    virtual bool IsCustomizing(TCustomuxBarControl* control) = 0;
    // The topmost bar control of the chain of parent bars; the climb stops at a bar control being destroyed.
    virtual TCustomuxBarControl* TopParentBar(TCustomuxBarControl* control) = 0;
    // The pointer left the control: it drops its highlight.
    virtual void MouseLeft(TCustomuxBarControl* control) = 0;
    // Leaves menu mode; a menu closes with the menus it opened.
    virtual void Close(TCustomuxBarControl* control) = 0;
    // The bar control a sub-menu opened from; null for a toolbar.
    virtual TCustomuxBarControl* ParentBarControl(TCustomuxBarControl* control) = 0;
    // Whether the window's activation closes the control, which belongs to the manager's bars.
    virtual bool CanCloseFor(TCustomuxBarControl* control, TuxBarManager* manager, win::HWND wnd) = 0;
    // Made for a sub-item's menu.
    virtual TCustomuxBarControl* CreateSubMenuControl(TuxBarManager* manager) = 0;
    // The class of the menu windows popup menus show in.
    virtual const classes::TClassInfo& SubMenuControlClass() = 0;
    virtual bool IsSubMenuControl(TCustomuxBarControl* control) = 0;
    // Places the new menu of a popup menu as it asks and shows it; a menu that fails to show is closed.
    virtual void ShowPopupMenu(TCustomuxBarControl* menu, const TuxBarMenuPlacement& placement) = 0;
    // Drops the button's menu down below the control (beside it in menus) and ties it to the control.
    virtual void DropDownButtonMenu(TuxBarPopupMenu* menu, TuxBarItemControl* control, int x, int y,
                                    bool byMouse) = 0;
    // The bar control in menu mode that takes the keys the hooks see; null when none does.
    virtual TCustomuxBarControl* KeyboardTarget() = 0;
    // A turn of the wheel is dropped while the menus are open, unless their selected control takes it.
    virtual bool DropsMouseWheel(TCustomuxBarControl* active) = 0;
    // A button released over the open chain's selected control or one of its windows is the chain's.
    virtual bool MouseInActiveChain(const win::MOUSEHOOKSTRUCT& mouse) = 0;
    // Closes the open menus from the top down until the window lies inside the rest; whether the press on
    // it is spent.
    virtual bool CloseMenusOutside(win::HWND wnd) = 0;
    // Selects the link's control in its bar; a unique accelerator clicks it or opens its menu.
    virtual void RunAcceleratedLink(TuxBarItemLink* link, bool unique) = 0;

protected:
    ~IuxBarMenuServices() = default;
};

inline IuxBarMenuServices& uxBarMenus() { return uxBarControls<IuxBarMenuServices>(); }

}  // namespace bars

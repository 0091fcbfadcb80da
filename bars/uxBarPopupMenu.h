#pragma once
// Bar popup menus: menus of item links that pop up at a point, listed by their manager. Declared here as
// far as the manager and its popup menu links call them; the menus themselves fill this unit.

#include "bars/uxBarComponents.h"

#include "platform/gui/core/ControlTypes.h"

namespace gui {
class TBitmap;
class TFont;
}  // namespace gui

namespace bars {

class TuxBarItemLinks;

class TuxBarCustomPopupMenu : public TuxBarComponent {
public:
    explicit TuxBarCustomPopupMenu(classes::TComponent* owner) : TuxBarComponent(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Opens the menu at a screen point.
    virtual void Popup(int x, int y) = 0;
    // Opens the menu at a screen point beside an owner of the given size, running its own message loop
    // until it closes when asked.
    virtual void PopupEx(int x, int y, int ownerWidth, int ownerHeight, bool ownMessageLoop) = 0;
    virtual TuxBarItemLinks* ItemLinks() const = 0;
    // Shortcuts the manager offers the popup menus; a popup menu does not take them.
    virtual bool HandleManagerShortCut(gui::TShortCut) { return false; }
    // While the menu runs its own message loop the application's does not, so the menu's bar reports
    // the selected item's hint to the application itself.
    virtual bool UsesOwnMessageLoop() const = 0;

    // What the menu window draws with: the popup's own background picture and font.
    virtual gui::TBitmap* BackgroundBitmap() const { return nullptr; }
    virtual gui::TFont* Font() const { return nullptr; }
    virtual bool UseOwnFont() const { return false; }

    // The menu closed.
    classes::TNotifyEvent OnCloseUp;
};

class TuxBarPopupMenu : public TuxBarCustomPopupMenu {
public:
    explicit TuxBarPopupMenu(classes::TComponent* owner) : TuxBarCustomPopupMenu(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace bars

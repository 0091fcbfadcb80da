// Docking: a control moves into a dock site (ManualDock, or a dock drag dropped on the site), out of it
// into a floating host form or the open (ManualFloat), and the sites hear of their clients coming,
// going and changing (CM_DOCKCLIENT, CM_UNDOCKCLIENT, CM_DOCKNOTIFICATION).

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/core/DockForm.h"
#include "platform/gui/core/Drag.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/WinControl.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/WindowPos.h"

#include <algorithm>

namespace gui {

// A docked control floats only if its host is a TCustomDockForm. An undocked one floats if it has
// no parent and no floating site class.
bool TControl::Floating() const
{
    if (hostDockSite_) {
        return dynamic_cast<TCustomDockForm*>(hostDockSite_) != nullptr;
    }
    return floatingDockSiteClass_ == nullptr && !parent_;
}

// Without a target the control floats where it now stands, at its undocked size. At (10, 20) in a
// parent whose client area starts at screen (100, 200), with an undocked size of 80 by 30, it gets
// {110, 220, 190, 250}.
bool TControl::ManualDock(TWinControl* target, TControl* dropControl, TAlign side)
{
    if (!target) {
        win::POINT origin{left_, top_};
        if (parent_) {
            origin = parent_->ClientToScreen(origin);
        }
        return ManualFloat({origin.x, origin.y, origin.x + UndockWidth(), origin.y + UndockHeight()});
    }
    if (hostDockSite_ && !hostDockSite_->DoUnDock(target, this)) {
        return false;
    }
    // The drag object stands in for a real dock drag and lives for this call only, so handlers of
    // the drop must not keep it.
    TDragDockObject dock(this);
    dock.SetTarget(target);
    dock.SetDropAlign(side);
    dock.SetDropOnControl(dropControl);
    dock.SetFloating(false);
    const win::RECT rect = dock.DockRect();
    const win::POINT at = target->ScreenToClient({rect.left, rect.top});
    target->DockDrop(&dock, at.x, at.y);
    return true;
}

bool TControl::ManualFloat(const win::RECT& screenRect)
{
    if (hostDockSite_ && !hostDockSite_->DoUnDock(nullptr, this)) {
        return false;
    }
    TWinControl* host = nullptr;
    // A control of the floating class itself gets no further host, or a dock form would be wrapped
    // in another one. Without a host the control is placed in the open at screenRect.
    if (floatingDockSiteClass_ && floatingDockSiteClass_ != &ClassType() && floatingDockSiteClass_->createComponent) {
        host = dynamic_cast<TWinControl*>(floatingDockSiteClass_->createComponent(Application()));
    }
    if (host) {
        host->SetBounds(screenRect.left, screenRect.top, host->Width(), host->Height());
        // The client area, not the outer window, takes the size of the rectangle, so the control
        // keeps its size inside the host's borders.
        host->SetClientWidth(screenRect.right - screenRect.left);
        host->SetClientHeight(screenRect.bottom - screenRect.top);
        Dock(host, {0, 0, host->ClientWidth(), host->ClientHeight()});
        host->Show();
    } else {
        Dock(nullptr, screenRect);
    }
    SetVisible(true);
    return true;
}

void TControl::Dock(TWinControl* site, const win::RECT& rect)
{
    // The client lists change first, while hostDockSite_ still names the old site; docking again
    // in the same site leaves the list alone, so no duplicate arises.
    if (hostDockSite_ != site) {
        if (hostDockSite_) {
            std::erase(hostDockSite_->dockClients_, this);
        }
        if (site && site->DockSite()) {
            site->dockClients_.push_back(this);
        }
    }
    controlState_ |= csDocking;
    // The flag is cleared on leaving the function, also when a step below throws.
    const rtl::ScopeExit clear([this] { controlState_ &= ~csDocking; });
    TWinControl* oldSite = hostDockSite_;
    // DoDock works on a copy that it may change, and the site then receives the changed bounds.
    win::RECT bounds = rect;
    DoDock(site, bounds);
    if (site) {
        site->DoAddDockClient(this, bounds);
    } else if (parent_) {
        SetParent(nullptr);
    }
    // A site that does not accept docking can still become the parent, but it is not recorded as
    // host. The old site is told afterwards, when the control already names its new host.
    hostDockSite_ = site && site->DockSite() ? site : nullptr;
    if (oldSite && oldSite != site) {
        oldSite->DoRemoveDockClient(this);
    }
}

void TWinControl::DoAddDockClient(TControl* client, const win::RECT&)
{
    if (client->Parent() != this) {
        client->SetParent(this);
    }
}

void TControl::DoDock(TWinControl*, win::RECT& rect)
{
    SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void TWinControl::DockDrop(TDragDockObject* source, int x, int y)
{
    TCMDockClient dock{source, {x, y}};
    // The message goes first, so OnDockDrop runs after the site has dealt with the client.
    Perform(CM_DOCKCLIENT, 0, reinterpret_cast<win::LPARAM>(&dock));
    if (OnDockDrop) {
        OnDockDrop(this, source, x, y);
    }
}

void TWinControl::DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept)
{
    if (OnDockOver) {
        OnDockOver(this, source, x, y, state, accept);
    }
}

bool TWinControl::DoUnDock(TWinControl* newTarget, TControl* client)
{
    // Without a handler the client may go. A refusal stops the process before CM_UNDOCKCLIENT is
    // sent, and ManualDock and ManualFloat then return false.
    bool allow = true;
    if (OnUnDock) {
        OnUnDock(this, client, newTarget, allow);
    }
    if (allow) {
        Perform(CM_UNDOCKCLIENT, reinterpret_cast<win::WPARAM>(newTarget), reinterpret_cast<win::LPARAM>(client));
    }
    return allow;
}

void TWinControl::GetSiteInfo(TControl*, win::RECT& influenceRect, win::POINT, bool& canDock)
{
    // By default a site takes any client over its whole area. The rectangle is in screen
    // coordinates in both branches, since a dock drag compares it with the mouse position.
    canDock = true;
    if (handle_) {
        win::GetWindowRect(handle_, &influenceRect);
    } else {
        const win::POINT origin = ClientOrigin();
        influenceRect = {origin.x, origin.y, origin.x + width_, origin.y + height_};
    }
}

void TWinControl::SetParent(TWinControl* parent)
{
    if (parent == Parent()) {
        return;
    }
    // A top-level window becoming a child (or the other way) is made again with the other styles.
    if (handle_ && !Parent() && parent) {
        DestroyHandle();
    }
    TControl::SetParent(parent);
    if (!parent) {
        UpdateControlState();
    }
}

}  // namespace gui

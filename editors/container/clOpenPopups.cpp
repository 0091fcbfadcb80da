/*
 * Keeps one list of open popups, with a busy flag and a focus-transition counter, in an object
 * that exists between StartOpenPopups and EndOpenPopups. Popups enter and leave the list through
 * ListPopup and UnlistPopup, while scope objects raise and lower the flag and the counter. Outside
 * that span the queries answer empty, zero or false and the changes do nothing, so a popup freed
 * late can still call in. clIsWindowOfControl reads the same list to follow a control into the
 * popups opened from it.
 */
#include "editors/container/clOpenPopups.h"

#include "editors/container/clPopupWindow.h"

#include "controls/base/clControls.h"

#include <algorithm>

namespace editors {

namespace {

// What the list keeps between the library's start and its end.
struct OpenPopups {
    std::vector<TclCustomPopupWindow*> visible;
    int focusTransitions = 0;
    bool busy = false;
};

OpenPopups* openPopups = nullptr;

}  // namespace

const std::vector<TclCustomPopupWindow*>& clVisiblePopups()
{
    // A reference is returned, so the answer without a list needs an object that outlives the
    // call.
    static const std::vector<TclCustomPopupWindow*> none;
    return openPopups ? openPopups->visible : none;
}

int clFocusTransitionCount() { return openPopups ? openPopups->focusTransitions : 0; }

bool clIsWindowOfControl(gui::TWinControl* control, win::HWND wnd, bool includeInner)
{
    if (!control || !control->HandleAllocated() || !wnd) {
        return false;
    }
    if (control->Handle() == wnd) {
        return true;
    }
    if (!includeInner) {
        return false;
    }
    if (controls::clIsSameOrChildWindow(control->Handle(), wnd)) {
        return true;
    }
    for (TclCustomPopupWindow* popup : clVisiblePopups()) {
        gui::TWinControl* owner = popup->OwnerControl();
        if (!clPopupContainsWindow(popup, wnd) || !owner) {
            continue;
        }
        // The popup's owner sits on the control, or in a popup opened from it.
        for (gui::TWinControl* c = owner; c; c = c->Parent()) {
            if (c == control) {
                return true;
            }
            // The climb has reached another popup, so the question is asked again for the window
            // of that one's owner. With popup B opened from an edit in popup A, and A from the
            // control, a window in B leads to A, whose owner then matches the control.
            if (auto* parentPopup = dynamic_cast<TclCustomPopupWindow*>(c)) {
                if (parentPopup->OwnerControl() && parentPopup->OwnerControl()->HandleAllocated() &&
                    clIsWindowOfControl(control, parentPopup->OwnerControl()->Handle(), true)) {
                    return true;
                }
            }
        }
    }
    return false;
}

namespace detail {

bool OpenPopupsKept() { return openPopups != nullptr; }

bool IsPopupListed(TclCustomPopupWindow* popup)
{
    return openPopups &&
           std::find(openPopups->visible.begin(), openPopups->visible.end(), popup) != openPopups->visible.end();
}

bool ListPopup(TclCustomPopupWindow* popup)
{
    if (!openPopups || IsPopupListed(popup)) {
        return false;
    }
    openPopups->visible.push_back(popup);
    return true;
}

void UnlistPopup(TclCustomPopupWindow* popup)
{
    if (openPopups) {
        std::erase(openPopups->visible, popup);
    }
}

std::vector<TclCustomPopupWindow*> PopupsSnapshot()
{
    // A copy, so that closing popups during a scan does not upset the iteration. Its pointers may
    // outlive their popups, which is why scans ask IsPopupListed, a mere comparison of addresses,
    // before using one.
    return openPopups ? openPopups->visible : std::vector<TclCustomPopupWindow*>{};
}

bool PopupsBusy() { return openPopups && openPopups->busy; }

TclFocusTransition::TclFocusTransition()
{
    if (openPopups) {
        ++openPopups->focusTransitions;
    }
}

TclFocusTransition::~TclFocusTransition()
{
    if (openPopups) {
        --openPopups->focusTransitions;
    }
}

TclPopupsBusy::TclPopupsBusy()
{
    if (openPopups) {
        openPopups->busy = true;
    }
}

TclPopupsBusy::~TclPopupsBusy()
{
    if (openPopups) {
        openPopups->busy = false;
    }
}

void StartOpenPopups()
{
    delete openPopups;
    openPopups = new OpenPopups;
}

void EndOpenPopups()
{
    delete openPopups;
    openPopups = nullptr;
}

}  // namespace detail

}  // namespace editors

/*
 * Answers questions about windows and forms: which form a control or component sits in, and
 * whether a window is focused, showing or active. Components are followed through their owners
 * until one is a windowed control, and from there the search goes up the window parents. GetParent
 * returns the owner of a top-level popup, so walks that must stay inside one top-level window
 * check the child style before climbing. Nothing is stored here, and HandleAllocated is asked
 * before Handle.
 */
#include "bars/model/uxBarRoutines.h"
#include "bars/model/manager/uxBarManager.h"

#include "controls/base/clControls.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/WinControl.h"
#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "platform/wintypes/Messages.h"

namespace bars {
namespace {

// A null control or one that is no form gives false, and so does a form open in the designer,
// whatever its style.
bool HasFormStyle(const gui::TControl* control, gui::TFormStyle style)
{
    const auto* form = dynamic_cast<const gui::TCustomForm*>(control);
    return form && !(form->ComponentState() & classes::csDesigning) && form->FormStyle() == style;
}

gui::TWinControl* AsWindowed(gui::TControl* control)
{
    return dynamic_cast<gui::TWinControl*>(control);
}

}  // namespace

bool uxBarIsMDIChildForm(const gui::TControl* control) { return HasFormStyle(control, gui::fsMDIChild); }
bool uxBarIsMDIFrameForm(const gui::TControl* control) { return HasFormStyle(control, gui::fsMDIForm); }

bool uxBarIsLoadingAncestor(const classes::TComponent* component)
{
    const auto state = component->ComponentState();
    return (state & classes::csLoading) && (state & classes::csAncestor) && !(state & classes::csReading);
}

gui::TWinControl* uxBarFindGuiControl(win::HWND wnd)
{
    // Starts at the window itself and has no child-style check, so from a popup the search can go
    // on into its owner window.
    for (; wnd; wnd = win::GetParent(wnd)) {
        if (gui::TWinControl* control = gui::FindControl(wnd)) {
            return control;
        }
    }
    return nullptr;
}

gui::TWinControl* uxBarChildWindowGuiParent(win::HWND wnd)
{
    while (wnd && (win::GetWindowLongPtr(wnd, win::GWL_STYLE) & win::WS_CHILD)) {
        // Climbs before looking, so a control that belongs to wnd itself is not the answer; the
        // first non-child window ends the search.
        wnd = win::GetParent(wnd);
        if (gui::TWinControl* control = gui::FindControl(wnd)) {
            return control;
        }
    }
    return nullptr;
}

bool uxBarWindowHasFocus(win::HWND wnd)
{
    const win::HWND focused = win::GetFocus();
    for (win::HWND at = focused; at; at = win::GetParent(at)) {
        if (at == wnd) {
            return true;
        }
        // Tested after the comparison so that a top-level wnd can still match. Without this stop,
        // focus inside a popup would count as focus in its owner.
        if (!(win::GetWindowLongPtr(at, win::GWL_STYLE) & win::WS_CHILD)) {
            break;
        }
    }
    return false;
}

bool uxBarIsWindowShowing(gui::TWinControl* control)
{
    return control && control->HandleAllocated() && win::IsWindowVisible(control->Handle());
}

gui::TWinControl* uxBarWinControlOwner(classes::TComponent* component)
{
    for (; component; component = component->Owner()) {
        if (auto* control = dynamic_cast<gui::TWinControl*>(component)) {
            return control;
        }
    }
    return nullptr;
}

// With a form embedded in an MDI child of a frame, pfkNearest gives the embedded form,
// pfkMDIChildOrTopLevel the MDI child, and any other kind the frame. Without an MDI child on the
// way, pfkMDIChildOrTopLevel gives the outermost form too.
gui::TCustomForm* uxBarParentForm(gui::TControl* control, TuxBarParentFormKind kind)
{
    gui::TWinControl* windowed = AsWindowed(control);
    if (!windowed || !windowed->HandleAllocated()) {
        return nullptr;
    }
    gui::TCustomForm* lastForm = nullptr;
    for (win::HWND wnd = windowed->Handle();; wnd = win::GetParent(wnd)) {
        if (auto* form = dynamic_cast<gui::TCustomForm*>(gui::FindControl(wnd))) {
            lastForm = form;
            if (kind == pfkNearest || (kind == pfkMDIChildOrTopLevel && uxBarIsMDIChildForm(form))) {
                return form;
            }
        }
        if (!controls::clHasChildStyle(wnd)) {
            break;
        }
    }
    return kind == pfkNearest ? nullptr : lastForm;
}

gui::TCustomForm* uxBarFormOfComponent(classes::TComponent* component)
{
    return uxBarParentForm(uxBarWinControlOwner(component), pfkNearest);
}

gui::TCustomForm* uxBarManagerForm(const TuxBarManager* manager, TuxBarParentFormKind kind)
{
    return manager ? uxBarParentForm(uxBarWinControlOwner(manager->Owner()), kind) : nullptr;
}

bool uxBarIsFormActive(gui::TCustomForm* form)
{
    if (!form || !form->HandleAllocated()) {
        return false;
    }
    const win::HWND active = win::GetActiveWindow();
    if (!active) {
        return false;
    }
    win::HWND wnd = form->Handle();
    if (wnd == active) {
        return true;
    }
    // An MDI child is a child window and is never the active window itself; it counts as active
    // when the main form is and names it as its active child.
    if (uxBarIsMDIChildForm(form)) {
        gui::TCustomForm* main = gui::Application() ? gui::Application()->MainForm() : nullptr;
        return main && main->HandleAllocated() && main->Handle() == active && main->ActiveMDIChild() == form;
    }
    // A form embedded in another window is active when the top-level window around it is.
    while (controls::clHasChildStyle(wnd)) {
        wnd = win::GetParent(wnd);
    }
    return wnd == active;
}

gui::TCustomForm* uxBarActiveForm()
{
    const win::HWND active = win::GetActiveWindow();
    // A disabled active window, such as one blocked by a modal dialog, yields no form.
    if (!active || !win::IsWindowEnabled(active)) {
        return nullptr;
    }
    auto* form = dynamic_cast<gui::TCustomForm*>(gui::FindControl(active));
    // A frame answers with its active child and not with itself.
    return uxBarIsMDIFrameForm(form) ? form->ActiveMDIChild() : form;
}

void uxBarCancelModeOfActiveForm()
{
    const win::HWND active = win::GetActiveWindow();
    if (auto* form = dynamic_cast<gui::TCustomForm*>(gui::FindControl(active))) {
        form->Perform(win::WM_CANCELMODE);
    }
}

std::vector<std::string> uxBarEnumNames(const classes::TTypeInfo& type)
{
    // A set is described by its element type; a type that is no enumeration in the end gives an
    // empty list.
    const classes::TTypeInfo* values = type.kind == classes::TTypeKind::Set ? type.elementType : &type;
    if (!values || values->kind != classes::TTypeKind::Enumeration) {
        return {};
    }
    return values->names;
}

bool uxBarControlContains(gui::TControl* outer, gui::TControl* inner)
{
    if (!outer || !inner) {
        return false;
    }
    gui::TWinControl* outerWindowed = AsWindowed(outer);
    gui::TWinControl* innerWindowed = AsWindowed(inner);
    // The window tree decides only when both windows exist; otherwise the Parent chain is
    // followed.
    if (outerWindowed && innerWindowed && outerWindowed->HandleAllocated() && innerWindowed->HandleAllocated()) {
        const win::HWND outerWnd = outerWindowed->Handle();
        const win::HWND innerWnd = innerWindowed->Handle();
        // IsChild covers descendants at any depth but not the window itself, hence the separate
        // comparison.
        return outerWnd == innerWnd || win::IsChild(outerWnd, innerWnd);
    }
    // A control without a window of its own starts from its parent.
    for (gui::TControl* up = innerWindowed ? inner : inner->Parent(); up; up = up->Parent()) {
        if (up == outer) {
            return true;
        }
    }
    return false;
}

}  // namespace bars

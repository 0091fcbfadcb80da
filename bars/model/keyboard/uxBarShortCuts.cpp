// Shortcuts and Alt+letter accelerators reach the bars of a form from any of its windows: the manager
// of the window the key came from, the managers of the windows around it, then the other managers of the
// same form.

#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/base/clControls.h"
#include "platform/gui/core/WinControl.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

namespace bars {

namespace {

bool IsBarShown(TuxBar* bar)
{
    gui::TWinControl* control = bar->Control() ? uxBarLinkControls().Window(bar->Control()) : nullptr;
    return bar->Visible() && uxBarIsWindowShowing(control);
}

// The managers of the owner's window and of each window it lies in, then the other managers of the
// form, until one answers.
template <class Answer, class Ask>
Answer AskManagersAround(TuxBarManager* manager, Ask ask)
{
    auto* owner = dynamic_cast<gui::TWinControl*>(manager->Owner());
    for (win::HWND wnd = owner && owner->HandleAllocated() ? owner->Handle() : nullptr; wnd && win::IsWindow(wnd);
         wnd = win::GetParent(wnd)) {
        if (TuxBarManager* around = uxBarManagerOfWindow(wnd)) {
            if (Answer answer = ask(around)) {
                return answer;
            }
        }
        if (!controls::clHasChildStyle(wnd)) {
            break;
        }
    }
    TuxBarManagerList* list = uxBarManagerList();
    if (!list) {
        return Answer{};
    }
    for (TuxBarManager* other = list->NextManagerOfForm(manager, true); other != manager;
         other = list->NextManagerOfForm(other, true)) {
        if (Answer answer = ask(other)) {
            return answer;
        }
    }
    return Answer{};
}

}  // namespace

bool TuxBarManager::ExecuteShortCut(gui::TShortCut shortCut)
{
    TuxBar* mainMenu = FindMainMenuBar();
    if (mainMenu && mainMenu->ExecuteShortCut(shortCut)) {
        return true;
    }
    for (int i = 0; Bars() && i < Bars()->Count(); ++i) {
        TuxBar* bar = Bars()->GetBarAt(i);
        if (bar != mainMenu && IsBarShown(bar) && bar->ExecuteShortCut(shortCut)) {
            return true;
        }
    }
    for (int i = 0; PopupMenuList() && i < PopupMenuList()->Count(); ++i) {
        auto* popup = dynamic_cast<TuxBarCustomPopupMenu*>(PopupMenuList()->Items(i));
        if (popup && popup->HandleManagerShortCut(shortCut)) {
            return true;
        }
    }
    return false;
}

TuxBarItemLink* TuxBarManager::FindAcceleratedLink(char key, gui::TShiftState shift, TuxBarItemLink* startLink)
{
    TuxBar* mainMenu = FindMainMenuBar();
    if (mainMenu && mainMenu->GetBarControl() && mainMenu->ItemLinks()) {
        if (TuxBarItemLink* link = mainMenu->ItemLinks()->FindAcceleratedLink(key, shift, startLink)) {
            return link;
        }
    }
    for (int i = 0; Bars() && i < Bars()->Count(); ++i) {
        TuxBar* bar = Bars()->GetBarAt(i);
        if (bar == mainMenu || !bar->Visible() || !bar->ItemLinks()) {
            continue;
        }
        if (TuxBarItemLink* link = bar->ItemLinks()->FindAcceleratedLink(key, shift, startLink)) {
            return link;
        }
    }
    return nullptr;
}

bool uxBarDispatchShortCut(TuxBarManager* manager, gui::TShortCut shortCut)
{
    if (!manager || shortCut == 0) {
        return false;
    }
    // The links of a control to its popup menu stand in the manager the key was found for (the one of the
    // window around the focused control), not in the control, which owns no manager.
    if (gui::TWinControl* focused = gui::FindControl(win::GetFocus());
        focused && manager->PopupMenuLinks() && manager->PopupMenuLinks()->ExecuteShortCut(focused, shortCut)) {
        return true;
    }
    return AskManagersAround<bool>(manager, [shortCut](TuxBarManager* around) { return around->ExecuteShortCut(shortCut); });
}

TuxBarItemLink* uxBarFindAcceleratedLink(TuxBarManager* manager, char key, gui::TShiftState shift,
                                         TuxBarItemLink* startLink)
{
    if (!manager) {
        return nullptr;
    }
    return AskManagersAround<TuxBarItemLink*>(
        manager, [&](TuxBarManager* around) { return around->FindAcceleratedLink(key, shift, startLink); });
}

}  // namespace bars

/*
 * Adds customising to the main window's fixture: the mode is switched on at the manager, the form
 * is worked with clicks and keys at computed points, and dialogs are steered from the test. Input
 * goes through the driver and takes effect when the queue is pumped, so most helpers pump before
 * they return. A modal dialog holds up the call that opens it, so its steps have to be queued with
 * Then() before that call. TearDown leaves customising while the window still exists.
 */
#pragma once
// The main window's bars with the customising window to open, questions answered from a script, and
// steps that run one after the other while a modal dialog shows.

#include "tests/bars/support/MainBarsFixture.h"

#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarNameEd.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/PageControl.h"
#include "platform/gui/core/Screen.h"
#include "platform/services/DialogService.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace barstest {

class CustomizingFixture : public MainBarsFixture {
protected:
    void TearDown() override
    {
        // A test may have released the window itself; the manager found through it must not be
        // touched then.
        if (window) {
            manager->SetCustomizing(false);
        }
        // Messages still queued are handled while the window lives, as the base TearDown destroys
        // it next.
        driver.Pump();
        MainBarsFixture::TearDown();
    }

    bars::TuxBarCustomizingForm* Open()
    {
        manager->SetCustomizing(true);
        driver.Pump();
        return bars::uxBarActiveCustomizingForm();
    }
    static std::vector<std::string> Texts(gui::TListBox* list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list->Items()->Count(); ++i) {
            texts.push_back(list->Items()->Strings(i));
        }
        return texts;
    }
    // The captions the Commands page lists for the first visible category.
    std::vector<std::string> FirstCategoryCaptions() const
    {
        std::vector<bars::TuxBarItem*> items;
        manager->GetShownItemsOfCategory(manager->VisibleCategoryIndex(0), items);
        std::vector<std::string> captions;
        for (bars::TuxBarItem* item : items) {
            captions.push_back(item->Caption());
        }
        return captions;
    }
    static std::vector<std::string> Tabs(gui::TPageControl* pages)
    {
        std::vector<std::string> tabs;
        for (int i = 0; i < pages->PageCount(); ++i) {
            // Hidden pages are skipped, so a position in the result is not a page index: with page
            // 1 of three hidden, entry 1 is page 2.
            if (pages->Pages(i)->TabVisible()) {
                tabs.push_back(pages->Pages(i)->Caption());
            }
        }
        return tabs;
    }
    void Press(gui::TWinControl* control, int x, int y, bool doubleClick = false)
    {
        driver.Click(control->Handle(), win::TestDriver::Button::Left, x, y);
        if (doubleClick) {
            driver.Click(control->Handle(), win::TestDriver::Button::Left, x, y);
        }
        driver.Pump();
    }
    void ClickOn(gui::TControl* control)
    {
        // The bounds are in the parent's coordinates, so the click goes to the parent's window and
        // also works for a control without a handle of its own. Bounds of 10 to 90 by 20 to 44 are
        // clicked at (50, 32).
        const win::RECT bounds = control->BoundsRect();
        Press(control->Parent(), (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    }
    // The Commands page with a category pressed, as a user chooses one.
    void ChooseCategory(bars::TuxBarCustomizingForm* form, const std::string& name)
    {
        form->PageControl->SetActivePage(form->tsItems);
        driver.Pump();
        const int category = form->lbCategories->Items()->IndexOf(name);
        // IndexOf gives -1 for an unknown name. The assertion leaves only this helper, so the
        // calling test goes on after the failure.
        ASSERT_GE(category, 0) << name;
        const win::RECT rect = form->lbCategories->ItemRect(category);
        Press(form->lbCategories, rect.left + 5, rect.top + 3);
    }
    // Every way the customising window is ended: its buttons and keys, the system menu, and the manager.
    struct WayOut {
        const char* what;
        std::function<void(bars::TuxBarCustomizingForm*)> close;
    };
    // Each entry ends customising once, so a loop over them calls Open() again before the next.
    // Most of the closures hold this fixture and must not outlive it.
    std::vector<WayOut> WaysOut()
    {
        return {
            {"the Close button", [this](bars::TuxBarCustomizingForm* form) { ClickOn(form->BClose); }},
            {"Escape", [this](bars::TuxBarCustomizingForm* form) {
                 // Keys go to the focused window, so the focus is first put inside the form;
                 // otherwise Escape could land elsewhere.
                 win::SetFocus(form->lbBarsList->Handle());
                 driver.PressKey(win::VK_ESCAPE);
             }},
            {"the system menu", [](bars::TuxBarCustomizingForm* form) {
                 win::SendMessage(form->Handle(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
             }},
            {"the manager", [this](bars::TuxBarCustomizingForm*) { manager->SetCustomizing(false); }},
        };
    }
    // Steps that run one after the other while a modal window shows.
    void Then(std::function<void()> step)
    {
        // Steps are spaced 100 ticks apart and never set in the past. At tick 1000 the first three
        // calls give 1100, 1200 and 1300; if the clock has reached 5000 by the fourth, it gives
        // 5100.
        nextStep_ = std::max(nextStep_, clock.TickCount64()) + 100;
        driver.At(nextStep_, std::move(step));
    }
    // Null when the active form is another one or there is none.
    static bars::TuxBarNameEd* NameDialog() { return dynamic_cast<bars::TuxBarNameEd*>(gui::Screen()->ActiveForm()); }
    void Type(const std::string& text)
    {
        bars::TuxBarNameEd* dialog = NameDialog();
        ASSERT_NE(dialog, nullptr) << "no name dialog";
        dialog->EName->SetText(text);
        driver.Pump();
    }

    // Declared before the scoped service that refers to it: members go in reverse order, so the
    // service ends before its script does.
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService installed{dialogs};
    std::uint64_t nextStep_ = 0;
};

}  // namespace barstest

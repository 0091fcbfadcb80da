#pragma once
// A command dragged from the customising window's command list onto the main window's bars as a user drags
// it: the press on its entry, the pointer moved past the drag rectangle and on through steps the drag's own
// loop runs, and the layout stored and read back by the window as designed.

#include "tests/bars/support/CustomizingFixture.h"
#include "tests/bars/support/LinkNames.h"

#include "bars/model/links/uxBarItemLinks.h"

#include "platform/rtl/IniFiles.h"
#include "platform/win/testing/TestDriver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace barstest {

class CommandDragFixture : public CustomizingFixture {
protected:
    void SetUp() override
    {
        CustomizingFixture::SetUp();
        window->SetBounds(50, 50, 600, 400);
        driver.Pump();
    }

    static std::string Describe(bars::TuxBarItemLinks* links) { return LinkNames(links); }

    // Where the pointer goes next, found when it goes there (a menu opened meanwhile), and how long after the
    // step before.
    struct Step {
        int after;
        std::function<void()> action;
    };
    // Presses on the entry of the command list, moves past the drag rectangle and runs the steps while the
    // drag follows them.
    void DragFromList(bars::TuxBarCustomizingForm* form, int entry, const std::vector<Step>& steps)
    {
        const win::RECT rect = form->lbItems->ItemRect(entry);
        const win::HWND list = form->lbItems->Handle();
        std::uint64_t at = clock.TickCount64();
        driver.At(at += 50, [=, this] { driver.MouseMove(list, rect.left + 10, rect.bottom + 8); });
        for (const Step& step : steps) {
            driver.At(at += std::uint64_t(step.after), step.action);
        }
        driver.MouseDown(list, win::TestDriver::Button::Left, rect.left + 10, (rect.top + rect.bottom) / 2);
        driver.Pump();
    }
    // The entry of "Close Project" in the chosen category "File".
    int CloseProjectEntry(bars::TuxBarCustomizingForm* form)
    {
        ChooseCategory(form, "File");
        const classes::TComponent* closeProject = window->FindComponent("uxBarButton1");
        for (int i = 0; i < form->lbItems->Items()->Count(); ++i) {
            if (form->lbItems->Items()->Objects(i) == closeProject) {
                return i;
            }
        }
        return -1;
    }
    // The layout stored now, customising ended, read by the window made anew as designed.
    void StoreAndReadBack()
    {
        rtl::TMemIniFile stored("");
        manager->WriteLayout(&stored, "Layout.", bars::skIniFile);
        manager->SetCustomizing(false);
        driver.Pump();
        window = reader.Read();
        window->Show();
        driver.Pump();
        manager = bars::uxBarManagerOwnedBy(window.get());
        manager->ReadLayout(&stored, "Layout.", bars::skIniFile);
        driver.Pump();
    }
};

}  // namespace barstest

#pragma once
// A form with a manager and a placed dock, and bars of real buttons made in it (or at the manager's edge
// docks) under one update lock, as stored bars are made.

#include "tests/bars/BarsFixture.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include <string>
#include <vector>

namespace barstest {

class DockedBarsTest : public BarsTest {
protected:
    explicit DockedBarsTest(int formWidth = 400, int formHeight = 300) : formWidth_(formWidth), formHeight_(formHeight) {}

    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(formWidth_, formHeight_);
        manager = new bars::TuxBarManager(form);
        dock = new bars::TuxBarDockControl(form);
        dock->SetParent(form);
        dock->WriteBarManager(manager);
    }

    struct BarShape {
        int row;
        int dockedLeft;
        int buttons;
        bool wholeRow = false;
        bool useRestSpace = false;
        // dsTop: the placed dock, or the dock in when one is given; another side: the manager's edge dock of
        // that side.
        bars::TuxBarDockingStyle style = bars::dsTop;
        bars::TuxBarDockControl* in = nullptr;
    };

    // Bars captioned "Bar n", made under one update lock.
    std::vector<bars::TuxBar*> AddBars(const std::vector<BarShape>& shapes)
    {
        std::vector<bars::TuxBar*> made;
        manager->LockUpdate();
        for (const BarShape& shape : shapes) {
            made.push_back(AddBar(shape, "Bar " + std::to_string(made.size())));
        }
        manager->UnlockUpdate();
        driver.Pump();
        return made;
    }

    // A shown bar of buttons captioned "Button n", without quick customising.
    bars::TuxBar* AddBar(const BarShape& shape, const std::string& caption)
    {
        bars::TuxBar* bar = manager->Bars()->AddBar();
        bar->SetCaption(caption);
        if (shape.style == bars::dsTop) {
            bar->SetDockControl(shape.in ? shape.in : dock);
        } else {
            bar->SetDockingStyle(shape.style);
        }
        bar->SetWholeRow(shape.wholeRow);
        bar->SetUseRestSpace(shape.useRestSpace);
        bar->SetAllowQuickCustomizing(false);
        bar->SetRow(shape.row);
        bar->SetDockedLeft(shape.dockedLeft);
        for (int i = 0; i < shape.buttons; ++i) {
            auto* button = new bars::TuxBarButton(form);
            button->SetCaption("Button " + std::to_string(i));
            bar->ItemLinks()->AddItemLink(button);
        }
        bar->SetVisible(true);
        return bar;
    }

    static bars::TuxBarControl* Control(bars::TuxBar* bar) { return bar->GetBarControl(); }

    bars::TuxBarManager* manager = nullptr;
    bars::TuxBarDockControl* dock = nullptr;

private:
    int formWidth_;
    int formHeight_;
};

}  // namespace barstest

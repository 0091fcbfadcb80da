#pragma once
// A form with a manager and a real toolbar showing test links of fixed sizes through a test bar, drawn by
// the plain painter with its frames.

#include "tests/bars/support/BarControlFixture.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"

#include <memory>
#include <vector>

namespace barstest {

class ToolbarTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(600, 400);
    }
    void TearDown() override
    {
        // The toolbar goes before the links and the bar it shows.
        if (toolbar && bars::uxBarControlExists(toolbar)) {
            delete toolbar;
        }
        toolbar = nullptr;
        bar.reset();
        BarControlTest::TearDown();
    }

    // A toolbar of the links in a docking style with the given client size; docked toolbars sit on the
    // form, floating ones in their own window.
    bars::TuxBarControl* MakeToolbar(const std::vector<ItemShape>& shapes, bars::TuxBarDockingStyle style, int width,
                                     int height)
    {
        links = MakeLinks(manager, shapes);
        bar = std::make_unique<TestBar>(manager, "tools", links);
        bar->SetAllowQuickCustomizing(false);
        toolbar = new bars::TuxBarControl(manager);
        toolbar->SetBar(bar.get());
        toolbar->SetPainter(&painter);
        toolbar->SetItemLinks(links);
        links->SetBarControl(toolbar);
        if (style != bars::dsNone) {
            toolbar->SetParent(form);
            toolbar->SetDockingStyle(style);
        } else {
            toolbar->ChangeDockingStyle(bars::dsNone, nullptr);
        }
        SetToolbarClientBounds(toolbar, 0, 0, width, height);
        toolbar->SetVisible(true);
        driver.Pump();
        toolbar->RecomputeViewInfo();
        return toolbar;
    }

    // Left, top, width, height of a link's rectangle.
    std::vector<int> Placed(int index) const
    {
        const win::RECT r = links->Link(index)->ItemRect();
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }

    bars::TuxBarPainter painter;
    TestItemLinks* links = nullptr;
    std::unique_ptr<TestBar> bar;
    bars::TuxBarControl* toolbar = nullptr;
};

}  // namespace barstest

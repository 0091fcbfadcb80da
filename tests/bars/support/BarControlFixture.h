#pragma once
// A form with a real bar manager and test toolbars on it, on the virtual clock with the test driver.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/RecordingPainters.h"
#include "tests/bars/support/TestBars.h"

#include "bars/model/items/uxBarItem.h"
#include "bars/model/manager/uxBarManager.h"

#include <memory>
#include <string>
#include <vector>

namespace barstest {

class BarControlTest : public BarsTest {
protected:
    void TearDown() override
    {
        // The bars go before their links, the links before the items the form owns.
        for (TestBarControl* bar : bars_) {
            if (bars::uxBarControlExists(bar)) {
                delete bar;
            }
        }
        bars_.clear();
        links_.clear();
        BarsTest::TearDown();
    }

    // A form of the given size with a manager.
    bars::TuxBarManager* MakeManagedForm(int width, int height)
    {
        MakeForm(width, height);
        manager = new bars::TuxBarManager(form);
        return manager;
    }

    struct ItemShape {
        std::string caption;
        int width;
        int height;
        bool beginGroup = false;
        bool enabled = true;
    };

    // A links collection of new items of the form, each shown by a control of the given size.
    TestItemLinks* MakeLinks(bars::TuxBarManager* owner, const std::vector<ItemShape>& items)
    {
        links_.push_back(std::make_unique<TestItemLinks>(owner));
        TestItemLinks* links = links_.back().get();
        for (const ItemShape& shape : items) {
            auto* item = new bars::TuxBarItem(owner->Owner());
            item->SetCaption(shape.caption);
            item->SetEnabled(shape.enabled);
            links->Add(item, shape.width, shape.height, shape.beginGroup);
        }
        return links;
    }

    // A shown bar control of the links at a place of the form, laid out.
    TestBarControl* MakeBar(TestItemLinks* links, const win::RECT& bounds, bars::TuxBarPainter* painter)
    {
        auto* bar = new TestBarControl(links->OwningBarManager(), links, painter);
        bars_.push_back(bar);
        bar->SetParent(form);
        bar->SetBoundsRect(bounds);
        bar->SetVisible(true);
        driver.Pump();
        bar->InvalidateAll();
        driver.Pump();
        return bar;
    }

    // On a managed form: a shown bar of two items (the first disabled when asked) painted by the painter.
    TestBarControl* MakeBarPaintedBy(bars::TuxBarPainter* painter, bool enabled = true)
    {
        TestItemLinks* links = MakeLinks(manager, {{"Fan", 30, 20, false, enabled}, {"Pump", 30, 20}});
        return MakeBar(links, {0, 0, 200, 26}, painter);
    }

    bars::TuxBarManager* manager = nullptr;
    RecordingPainter recording;
    ColorPainter colors;

private:
    std::vector<TestBarControl*> bars_;
    std::vector<std::unique_ptr<TestItemLinks>> links_;
};

}  // namespace barstest

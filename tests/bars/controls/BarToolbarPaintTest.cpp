// What one paint of a toolbar draws: each item once, docked or floating.

#include "tests/bars/support/ToolbarFixture.h"

#include "bars/controls/uxBarToolbarControl.h"

#include "platform/win/Paint.h"

#include <gtest/gtest.h>

namespace barstest {
namespace {

using ToolbarPaintTest = ToolbarTest;

TEST_F(ToolbarPaintTest, OnePaintPaintsEachItemOnce)
{
    const struct {
        const char* name;
        bars::TuxBarDockingStyle style;
    } cases[] = {{"docked", bars::dsTop}, {"floating", bars::dsNone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The three links take 90 of the 120 pixels across, which leaves room for each of them to
        // be drawn.
        MakeToolbar({{"a", 30, 22}, {"b", 30, 22, true}, {"c", 30, 22}}, c.style, 120, 22);
        // Calls logged while the toolbar was being made would add to the count, so each log starts
        // empty.
        for (int i = 0; i < 3; ++i) {
            links->Control(i)->calls.clear();
        }
        // Invalidates the whole client area; UpdateWindow then sends WM_PAINT at once, so the
        // counts can be read without pumping messages.
        win::InvalidateRect(toolbar->Handle(), nullptr, false);
        win::UpdateWindow(toolbar->Handle());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(links->Control(i)->CountOf("Paint"), 1) << "item " << i;
        }
        // The toolbar goes before its bar, and the cleared pointer leaves nothing dangling before
        // the next case.
        delete toolbar;
        toolbar = nullptr;
        bar.reset();
    }
}

}  // namespace
}  // namespace barstest

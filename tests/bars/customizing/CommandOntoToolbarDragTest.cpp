// A command dragged from the customising window's command list onto a toolbar's free space, right of its last
// button, as a user drags it: over that space the drop mark stands at the last button's end (where it stood at
// the button's start while the drag was over the button's first half, and nowhere at the toolbar's first
// button), the cursor shows a copy, and the release appends the command there, as the layout stored and read
// back keeps it.

#include "tests/bars/support/CommandDragFixture.h"

#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/model/uxBarUnit.h"

#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

class CommandOntoToolbarDragTest : public CommandDragFixture {
protected:
    // The pixels of the toolbar's client in the columns from left to right (excluded), row by row.
    static std::vector<win::DWORD> Columns(bars::TuxBarControl* toolbar, int left, int right)
    {
        std::vector<win::DWORD> pixels;
        for (int y = 0; y < toolbar->ClientHeight(); ++y) {
            for (int x = left; x < right; ++x) {
                pixels.push_back(win::TestDriver::PixelAt(toolbar->Handle(), x, y));
            }
        }
        return pixels;
    }
};

// The toolbar "Menubar", and a toolbar the user made, of two buttons, stretched over a row of its own.
TEST_F(CommandOntoToolbarDragTest, ACommandDroppedRightOfTheLastButtonIsAppendedThere)
{
    const struct {
        const char* what;
        bool likeButtons;
    } cases[] = {{"Menubar", false}, {"a toolbar of like buttons", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bars::TuxBar* bar = manager->Bars()->GetBarAt(1);
        if (c.likeButtons) {
            bar = AddFloatingToolbar("Custom 1", {"btnHomePage", "BtnCalc"});
            bar->SetUseRestSpace(true);
            bar->SetOneOnRow(true);
            bar->SetRow(2);
            bar->SetDockingStyle(bars::dsTop);
            driver.Pump();
        }
        const int index = c.likeButtons ? manager->Bars()->Count() - 1 : 1;
        bars::TuxBarCustomizingForm* form = Open();
        ASSERT_NE(form, nullptr);
        const int entry = CloseProjectEntry(form);
        ASSERT_GE(entry, 0) << "\"Close Project\" is listed";
        bars::TuxBarControl* toolbar = bar->GetBarControl();
        ASSERT_NE(toolbar, nullptr);
        bars::TuxBarItemLinks* links = bar->ItemLinks();
        const std::string designed = Describe(links);
        const win::RECT first = links->At(0)->ItemRect();
        const win::RECT last = links->At(links->Count() - 1)->ItemRect();
        const int middle = (last.top + last.bottom) / 2;
        const win::POINT free{last.right + 20, middle};
        ASSERT_LT(free.x, toolbar->ClientWidth()) << "the toolbar has room right of its last button";
        // The strips where a drop mark would stand: the last button's start and end, the first button's start.
        struct Strips {
            std::vector<win::DWORD> lastStart, lastEnd, firstStart;
        };
        const auto strips = [&] {
            return Strips{Columns(toolbar, last.left, last.left + 6), Columns(toolbar, last.right - 6, last.right),
                          Columns(toolbar, first.left, first.left + 6)};
        };
        Strips overFirstHalf;
        Strips overFreeSpace;
        bool copyCursor = false;
        DragFromList(form, entry,
                     {{50, [&] { driver.MouseMove(toolbar->Handle(), last.left + 3, middle); }},
                      {50, [&] {
                           overFirstHalf = strips();
                           driver.MouseMove(toolbar->Handle(), free.x, free.y);
                       }},
                      {50, [&] {
                           overFreeSpace = strips();
                           copyCursor = win::GetCursor() == gui::Screen()->Cursors(bars::cruxBarDragCopy);
                           driver.MouseUp(toolbar->Handle(), win::TestDriver::Button::Left, free.x, free.y);
                       }}});
        EXPECT_TRUE(copyCursor) << "the cursor shows no copy over the free space";
        EXPECT_NE(overFreeSpace.lastStart, overFirstHalf.lastStart) << "the mark stayed at the last button's start";
        EXPECT_NE(overFreeSpace.lastEnd, overFirstHalf.lastEnd) << "no mark at the last button's end";
        EXPECT_EQ(overFreeSpace.firstStart, overFirstHalf.firstStart) << "a mark at the first button";
        EXPECT_FALSE(manager->IsDragging());
        EXPECT_EQ(Describe(links), designed + " uxBarButton1") << "appended";
        StoreAndReadBack();
        ASSERT_GT(manager->Bars()->Count(), index);
        EXPECT_EQ(Describe(manager->Bars()->GetBarAt(index)->ItemLinks()), designed + " uxBarButton1");
        window->SetBounds(50, 50, 600, 400);
        driver.Pump();
    }
}

}  // namespace
}  // namespace barstest

// The main window's "Menubar" toolbar offers no quick customising: its mark shows only while links do
// not fit, and then offers them. Whatever the window's width, no link is hidden without the mark, and a
// shown mark has links to offer and room of its own.

#include "tests/bars/support/MainBarsFixture.h"

#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/toolbars/uxBars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

class MainBarsToolbarMarkTest : public MainBarsFixture {
protected:
    void Check(bars::TuxBarControl* toolbar, bars::TuxBarItemLinks* links, const char* when)
    {
        SCOPED_TRACE(when);
        std::vector<std::string> hidden;
        int shownEnd = 0;
        for (int i = 0; i < links->Count(); ++i) {
            const win::RECT rect = links->At(i)->ItemRect();
            if (rect.right <= rect.left || rect.bottom <= rect.top) {
                hidden.push_back(links->At(i)->Item()->Name());
            } else {
                shownEnd = std::max(shownEnd, int(rect.right));
            }
        }
        const bool mark = toolbar->IsMarkVisible();
        ASSERT_EQ(mark, !hidden.empty()) << (hidden.empty() ? "a mark with nothing to offer"
                                                             : "hidden without a mark: " + hidden.front());
        if (mark) {
            win::RECT markRect{};
            toolbar->GetMarkRect(markRect);
            ASSERT_GT(markRect.right, markRect.left);
            ASSERT_LE(shownEnd, markRect.left) << "the links leave the mark its room";
        } else {
            ASSERT_LE(shownEnd, toolbar->ClientWidth());
        }
    }

    // The window made wider and then narrower again, a pixel at a time, around the width where the
    // toolbar's links just fit.
    void SweepWidths()
    {
        bars::TuxBar* bar = manager->Bars()->GetBarAt(1);
        ASSERT_EQ(bar->Caption(), "Menubar");
        ASSERT_FALSE(bar->AllowQuickCustomizing());
        auto* toolbar = dynamic_cast<bars::TuxBarControl*>(bar->GetBarControl());
        ASSERT_NE(toolbar, nullptr);
        bars::TuxBarItemLinks* links = bar->ItemLinks();
        const int full = toolbar->FullWidthFor(bars::dsTop) + bar->HorzBorderSize(bars::dsTop);
        std::vector<int> widths;
        for (int width = full - 40; width <= full + 40; ++width) {
            widths.push_back(width);
        }
        widths.insert(widths.end(), widths.rbegin() + 1, widths.rend());
        for (const int width : widths) {
            SCOPED_TRACE("window client width " + std::to_string(width) + ", links' full width " + std::to_string(full));
            window->SetClientWidth(width);
            driver.Pump();
            Check(toolbar, links, "the row laid out");
            // The toolbar lays its links out again on its own, as a change of one of them makes it.
            toolbar->RecomputeViewInfo();
            Check(toolbar, links, "the toolbar laid out again");
        }
    }
};

TEST_F(MainBarsToolbarMarkTest, ALinkIsHiddenOnlyWithTheMarkToOfferIt) { SweepWidths(); }

// The same in the program's skin, whose mark has a size of its own.
class MainBarsToolbarMarkSkinTest : public MainBarsToolbarMarkTest {
protected:
    void BeforeStart() override {}
};

TEST_F(MainBarsToolbarMarkSkinTest, ALinkIsHiddenOnlyWithTheMarkToOfferIt) { SweepWidths(); }

}  // namespace
}  // namespace barstest

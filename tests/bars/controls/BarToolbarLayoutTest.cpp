// The toolbar's sizes and rows: how its links wrap, align and hide, where the group separators lie and
// how narrow a floating toolbar may become.

#include "tests/bars/support/ToolbarFixture.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace barstest {
namespace {

using ToolbarLayoutTest = ToolbarTest;

TEST_F(ToolbarLayoutTest, AGroupThatDoesNotFitMovesWholeToTheNextRowBehindAHorizontalSeparator)
{
    MakeToolbar({{"a", 30, 22}, {"b", 30, 22}, {"c", 30, 22, true}, {"d", 30, 22}}, bars::dsNone, 100, 50);

    win::SIZE size{toolbar->MinWidthFor(bars::dsNone), toolbar->MinHeightFor(bars::dsNone)};
    toolbar->CalcWrappedRows(bars::dsNone, 100, size);
    EXPECT_EQ(size.cx, 60);
    EXPECT_EQ(size.cy, 50);

    toolbar->RecomputeViewInfo();
    EXPECT_EQ(Placed(0), (std::vector<int>{0, 0, 30, 22}));
    EXPECT_EQ(Placed(1), (std::vector<int>{30, 0, 30, 22}));
    EXPECT_EQ(Placed(2), (std::vector<int>{0, 28, 30, 22}));
    EXPECT_EQ(Placed(3), (std::vector<int>{30, 28, 30, 22}));
    const bars::TCustomuxBarControlViewInfo& view = toolbar->ViewInfo();
    ASSERT_EQ(view.SeparatorCount(), 1);
    EXPECT_EQ(view.SeparatorAt(0).Kind, bars::slHorizontal);
    EXPECT_EQ(view.SeparatorAt(0).Bounds, (win::RECT{0, 22, 100, 28}));
    EXPECT_EQ(view.ItemControlViewInfoCount(), 4);
}

TEST_F(ToolbarLayoutTest, ARowBreakWithoutAGroupBeforeItMakesTheNextGroupStartARow)
{
    MakeToolbar({{"a", 40, 22}, {"b", 40, 22}, {"c", 40, 22}, {"d", 10, 22, true}}, bars::dsNone, 100, 72);

    win::SIZE size{toolbar->MinWidthFor(bars::dsNone), toolbar->MinHeightFor(bars::dsNone)};
    toolbar->CalcWrappedRows(bars::dsNone, 100, size);
    // d would still fit after c, but c's row began without a group before the break.
    EXPECT_EQ(size.cy, 22 + 22 + 6 + 22);
    toolbar->RecomputeViewInfo();
    EXPECT_EQ(Placed(2), (std::vector<int>{0, 22, 40, 22}));
    EXPECT_EQ(Placed(3), (std::vector<int>{0, 50, 10, 22}));
}

TEST_F(ToolbarLayoutTest, ADockedToolbarNarrowerThanItsFirstItemStillPlacesItAndHidesTheRestBehindTheMark)
{
    MakeToolbar({{"a", 30, 22}, {"b", 30, 22}}, bars::dsTop, 20, 22);
    EXPECT_EQ(Placed(0), (std::vector<int>{0, 0, 30, 22}));
    EXPECT_EQ(Placed(1), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(toolbar->ItemsHidden());
    EXPECT_TRUE(toolbar->IsMarkVisible());

    bar->SetShowMark(false);
    EXPECT_FALSE(toolbar->IsMarkVisible());
}

// The first pass places a and b as if the mark took no room; c hides, the mark shows and b no longer fits
// in front of it: b must leave its first place, or it is drawn and hit under the mark.
TEST_F(ToolbarLayoutTest, ALinkTheShownMarkPushesOutKeepsNoPlaceFromTheFirstPass)
{
    const int mark = painter.MarkButtonSize(nullptr);
    ASSERT_GE(mark, 2);
    MakeToolbar({{"a", 30, 22}, {"b", 30, 22}, {"c", 30, 22}}, bars::dsTop, 60 + mark / 2, 22);
    EXPECT_TRUE(toolbar->IsMarkVisible());
    EXPECT_EQ(Placed(0), (std::vector<int>{0, 0, 30, 22}));
    EXPECT_EQ(Placed(1), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Placed(2), (std::vector<int>{0, 0, 0, 0}));
}

// A docked single row asked its size after a layout that hid links (so its mark showed), then laid out at
// exactly the size it answered: every link the layout places there must lie inside the answered thickness.
// Links short enough to fit in the mark's room, but thicker than the first, show whether the answer counted
// the links the layout places: asked for less than the bar's least length, it is laid out at that length;
// asked for more, the mark of the earlier layout must not take room the answer then leaves to the links.
TEST_F(ToolbarLayoutTest, ADockedRowLaidOutAtItsAnsweredSizeHoldsEveryLinkItPlaces)
{
    struct Case {
        const char* name;
        bars::TuxBarDockingStyle style;
        std::vector<ItemShape> shapes;
        int hidingWidth;
        int hidingHeight;
        int asked;
    };
    const int mark = painter.MarkButtonSize(nullptr);
    ASSERT_GE(mark, 6);
    const std::vector<Case> cases = {
        {"top, asked less than the first link", bars::dsTop, {{"a", 21, 1}, {"b", 1, 12}, {"c", 5, 21}}, 20, 21, 0},
        {"top, asked less than nothing", bars::dsTop, {{"a", 21, 1}, {"b", 1, 12}, {"c", 5, 21}}, 20, 21, -34},
        {"top, asked room for all but the mark", bars::dsTop, {{"a", 5, 1}, {"b", 5, 1}, {"c", 1, 12}}, 8, 12,
         10 + mark - 1},
        {"left, asked less than the first link", bars::dsLeft, {{"a", 1, 21}, {"b", 12, 1}, {"c", 21, 5}}, 21, 20, 0},
        {"left, asked room for all but the mark", bars::dsLeft, {{"a", 1, 5}, {"b", 1, 5}, {"c", 12, 1}}, 12, 8,
         10 + mark - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeToolbar(c.shapes, c.style, c.hidingWidth, c.hidingHeight);
        ASSERT_TRUE(toolbar->ItemsHidden());
        const bool vertical = c.style == bars::dsLeft;
        win::SIZE answer{};
        if (vertical) {
            toolbar->CalcSizeForHeight(c.style, c.asked, answer);
        } else {
            toolbar->CalcSizeForWidth(c.style, c.asked, answer);
        }
        SetToolbarClientBounds(toolbar, 0, 0, answer.cx, answer.cy);
        toolbar->RecomputeViewInfo();
        const int across = vertical ? answer.cx : answer.cy;
        int placed = 0;
        for (int i = 0; i < links->Count(); ++i) {
            const win::RECT r = links->Link(i)->ItemRect();
            if (r.right <= r.left || r.bottom <= r.top) {
                continue;
            }
            ++placed;
            SCOPED_TRACE(i);
            EXPECT_GE(vertical ? r.left : r.top, 0);
            EXPECT_LE(vertical ? r.right : r.bottom, across);
        }
        EXPECT_GE(placed, 1);
        delete toolbar;
        toolbar = nullptr;
    }
}

// Alignment on a docked single row 200 wide whose mark (shown: items hide behind it) ends the row.
TEST_F(ToolbarLayoutTest, AlignedItemsFillTheRowUpToTheMarkAndWhatFollowsHides)
{
    struct Case {
        const char* name;
        bars::TuxBarItemAlign align;
        std::vector<int> placed;
    };
    const int mark = painter.MarkButtonSize(nullptr);
    const std::vector<Case> cases = {
        {"client", bars::iaClient, {30, 0, 200 - mark - 30, 22}},
        {"right", bars::iaRight, {200 - mark - 40, 0, 40, 22}},
        {"centre", bars::iaCenter, {30 + (200 - mark - 70) / 2, 0, 40, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeToolbar({{"a", 30, 22}, {"b", 40, 22}, {"c", 20, 22}}, bars::dsTop, 200, 22);
        links->Link(1)->Item()->SetAlign(c.align);
        toolbar->RecomputeViewInfo();
        EXPECT_EQ(Placed(1), c.placed);
        EXPECT_EQ(Placed(2), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_TRUE(toolbar->ItemsHidden());
        delete toolbar;
        toolbar = nullptr;
    }
}

TEST_F(ToolbarLayoutTest, LinksAfterAnAlignedItemWrapOnAFloatingToolbar)
{
    MakeToolbar({{"a", 30, 22}, {"b", 40, 22}, {"c", 20, 22}}, bars::dsNone, 150, 44);
    links->Link(1)->Item()->SetAlign(bars::iaRight);
    toolbar->RecomputeViewInfo();
    EXPECT_EQ(Placed(1), (std::vector<int>{110, 0, 40, 22}));
    EXPECT_EQ(Placed(2), (std::vector<int>{0, 22, 20, 22}));
}

// The toolbar takes the rest of its row; a button at its end keeps its own width, so that the empty bar
// beside it is not part of the button.
TEST_F(ToolbarLayoutTest, RestSpaceLeavesTheLastButtonItsOwnWidth)
{
    MakeToolbar({{"a", 30, 22}, {"b", 40, 22}}, bars::dsTop, 200, 22);
    bar->SetShowMark(false);
    bar->SetUseRestSpace(true);
    toolbar->RecomputeViewInfo();
    EXPECT_EQ(Placed(0), (std::vector<int>{0, 0, 30, 22}));
    EXPECT_EQ(Placed(1), (std::vector<int>{30, 0, 40, 22}));
    EXPECT_EQ(toolbar->GetItemControlAtPos({150, 11}), nullptr);
}

TEST_F(ToolbarLayoutTest, AFloatingToolbarIsNeverNarrowerThanFiftyOne)
{
    // One small item and a close button; a stored client width of nothing or less than nothing.
    for (const int stored : {0, -50, 20}) {
        SCOPED_TRACE(stored);
        MakeToolbar({{"a", 16, 16}}, bars::dsNone, 60, 30);
        ASSERT_TRUE(toolbar->ShowsCloseButton());
        bar->SetFloatClientWidth(stored);
        // The least width is the client's; the window adds its frame.
        EXPECT_EQ(toolbar->CalcSizeForDockingStyle(bars::dsNone).cx,
                  bars::TuxBarControl::MinFloatingWidth + bar->HorzBorderSize(bars::dsNone));
        delete toolbar;
        toolbar = nullptr;
    }
}

TEST_F(ToolbarLayoutTest, AVerticalToolbarRotatesItsItemsAndStacksItsRowsFromTheRightEdge)
{
    MakeToolbar({{"a", 22, 30}, {"b", 22, 30}, {"c", 22, 30}}, bars::dsLeft, 60, 70);
    bar->SetShowMark(false);
    bar->SetMultiLine(true);
    toolbar->RecomputeViewInfo();
    EXPECT_TRUE(toolbar->RotatesText());
    EXPECT_EQ(toolbar->GetItemPaintKind(), bars::ipkVerticalToolbar);
    EXPECT_EQ(Placed(0), (std::vector<int>{38, 0, 22, 30}));
    EXPECT_EQ(Placed(1), (std::vector<int>{38, 30, 22, 30}));
    EXPECT_EQ(Placed(2), (std::vector<int>{16, 0, 22, 30}));

    bar->SetRotateWhenVertical(false);
    EXPECT_EQ(toolbar->GetItemPaintKind(), bars::ipkToolbar);
}

}  // namespace
}  // namespace barstest

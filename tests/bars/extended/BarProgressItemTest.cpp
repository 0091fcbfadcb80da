// The progress item: its range rules as the user sets the ends and after stored values of any range, the
// room its bar takes on a toolbar, and the colour the bar is painted in.

#include "tests/bars/support/EditItemFixture.h"
#include "tests/editors/StoredText.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/extended/uxBarExtMiscProgress.h"

#include "platform/gui/core/Form.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// The tests check the item's numbers first and then what its control makes of them on a toolbar.
// The rule behind the numbers is Min <= Position <= Max, which must hold after each setter call
// and after loading, whatever values were stored. Size and colour are read from the control, so
// those tests show the item on a toolbar first and set a known painter, on which both results
// depend.
class ProgressItemTest : public EditItemTest {
protected:
    bars::TuxBarProgressControl* ProgressAt(int index) const
    {
        return dynamic_cast<bars::TuxBarProgressControl*>(links->Link(index)->Control());
    }
};

// The values come in the order Min, Position, Max, so a range that keeps the rule never falls from
// left to right.
std::vector<int> Range(const bars::TuxBarProgressItem& item) { return {item.Min(), item.Position(), item.Max()}; }

TEST_F(ProgressItemTest, NewEndsMoveTheOtherEndAndThePosition)
{
    auto* item = new bars::TuxBarProgressItem(form);
    // The position is set above 50 so that the first step has something to lower.
    item->SetPosition(80);
    // Each step works on the range the step before left. From {0, 50, 50}, Min 70 lifts Max and
    // the position to 70; later Max -10 falls below Min 70 and takes all three down to -10. The
    // end just set wins, and the other two values give way.
    const struct {
        const char* step;
        void (bars::TuxBarProgressItem::*set)(int);
        int value;
        std::vector<int> range;
    } steps[] = {
        {"Max 50 lowers the position", &bars::TuxBarProgressItem::SetMax, 50, {0, 50, 50}},
        {"Min 70 raises the end and the position", &bars::TuxBarProgressItem::SetMin, 70, {70, 70, 70}},
        {"Max 200 leaves the rest", &bars::TuxBarProgressItem::SetMax, 200, {70, 70, 200}},
        {"a position past the end stops there", &bars::TuxBarProgressItem::SetPosition, 500, {70, 200, 200}},
        {"Max below Min takes Min down", &bars::TuxBarProgressItem::SetMax, -10, {-10, -10, -10}},
    };
    for (const auto& s : steps) {
        (item->*s.set)(s.value);
        EXPECT_EQ(Range(*item), s.range) << s.step;
    }
}

TEST_F(ProgressItemTest, StoredValuesOfAnyRangeKeepTheRulesOnceLoaded)
{
    const struct {
        int max;
        int min;
        int position;
    } cases[] = {{-5, INT_MAX, INT_MIN}, {INT_MIN, 0, INT_MAX}, {10, 20, 15}, {100, -100, 1000}};
    // Each row breaks the rule in the text itself, for instance Max -5 with Min INT_MAX, or Max 10
    // with Min 20. Only the order of the loaded values is checked, not which stored value wins.
    for (const auto& c : cases) {
        gui::TForm root(nullptr);
        editorstest::ReadStoredText(root, "object Stored: TForm\n"
                                          "  object Progress: TuxBarProgressItem\n"
                                          "    Max = " + std::to_string(c.max) + "\n"
                                          "    Min = " + std::to_string(c.min) + "\n"
                                          "    Position = " + std::to_string(c.position) + "\n"
                                          "  end\n"
                                          "end\n");
        auto* item = dynamic_cast<bars::TuxBarProgressItem*>(root.FindComponent("Progress"));
        ASSERT_NE(item, nullptr);
        EXPECT_LE(item->Min(), item->Position()) << c.max << " " << c.min << " " << c.position;
        EXPECT_LE(item->Position(), item->Max()) << c.max << " " << c.min << " " << c.position;
    }
}

TEST_F(ProgressItemTest, WithoutAWidthTheBarAddsItsLengthAndGapToTheToolbarItem)
{
    UseToolbarPainter<bars::TuxBarPainter>();
    for (const bool caption : {true, false}) {
        auto* progress = new bars::TuxBarProgressItem(form);
        auto* label = new bars::TuxBarStatic(form);
        // The plain static gets the same caption and border as the progress item, so that
        // subtracting its width leaves just what the bar adds.
        for (bars::TuxBarStatic* item : {static_cast<bars::TuxBarStatic*>(progress), label}) {
            item->SetCaption("Saving");
            item->SetShowCaption(caption);
            item->SetBorderStyle(bars::sbsLowered);
        }
        ShowOnToolbar({progress, label});
        ASSERT_NE(ProgressAt(0), nullptr);
        const int added = ProgressAt(0)->CalcHorizontalWidth() - links->Link(1)->Control()->CalcHorizontalWidth();
        // The bar is 150 long in both cases, so 2 pixels are left over with a caption and 4
        // without one.
        EXPECT_EQ(added, caption ? 152 : 154) << caption;
        EXPECT_EQ(ProgressAt(0)->CalcBarLength(), 150);
        const win::RECT bar = ProgressAt(0)->CalcBarRect();
        EXPECT_EQ(bar.right - bar.left, 150);
        // The bar must end inside its own item and not run into the label beside it.
        EXPECT_LE(bar.right, links->Link(0)->ItemRect().right);
    }
}

TEST_F(ProgressItemTest, TheDefaultColourIsThePaintersAndAnyOtherItsOwn)
{
    const bars::TuxBarPainter& painter = UseToolbarPainter<bars::TuxBarPainter>();
    auto* progress = new bars::TuxBarProgressItem(form);
    ShowOnToolbar({progress});
    EXPECT_EQ(progress->Color(), gui::clDefault);
    // clDefault is not a colour to paint with; it hands the choice to the painter.
    EXPECT_EQ(ProgressAt(0)->GetBarColor(), painter.ProgressFillColor());
    progress->SetColor(gui::clBtnShadow);
    // The control gives a resolved RGB value, so the system colour is converted before the two are
    // compared.
    EXPECT_EQ(ProgressAt(0)->GetBarColor(), gui::TColor(gui::ColorToRGB(gui::clBtnShadow)));
}

}  // namespace
}  // namespace barstest

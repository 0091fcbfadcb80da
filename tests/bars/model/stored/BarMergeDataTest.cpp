// A bar's merge bookkeeping: the saved list of bars merged into it forgets a bar that goes.

#include "tests/bars/BarsFixture.h"

#include "bars/model/toolbars/uxBarMergeData.h"
#include "bars/model/toolbars/uxBars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// A bar as the merge bookkeeping sees it: a component that may go.
class MergedBar : public bars::TuxBar {
public:
    MergedBar() : TuxBar(nullptr) {}
    bars::TuxBarManager* OwningBarManager() const override { return nullptr; }
    const std::string& Caption() const override { return caption_; }
    bool Visible() const override { return true; }
    bool IsMainMenu() const override { return false; }
    bars::TuxBarItemLinks* ItemLinks() const override { return nullptr; }
    bars::TCustomuxBarControl* Control() const override { return nullptr; }

private:
    std::string caption_;
};

using BarMergeDataTest = BarsTest;

TEST_F(BarMergeDataTest, SavedMergesForgetABarThatGoes)
{
    auto* first = new MergedBar;
    auto* second = new MergedBar;
    bars::TuxBarMergeData data;
    data.MergedBars() = {first, second};
    std::vector<bars::TuxBar*> copy;
    data.SaveMergedBars(&copy);
    EXPECT_EQ(copy, (std::vector<bars::TuxBar*>{first, second}));
    EXPECT_EQ(data.SavedMergedBarCount(), 0);
    data.SaveMergedBars(nullptr);
    ASSERT_EQ(data.SavedMergedBarCount(), 2);
    delete first;
    ASSERT_EQ(data.SavedMergedBarCount(), 1);
    EXPECT_EQ(data.SavedMergedBar(0), second);
    data.ClearSavedMergedBars();
    EXPECT_EQ(data.SavedMergedBarCount(), 0);
    delete second;
}

}  // namespace
}  // namespace barstest

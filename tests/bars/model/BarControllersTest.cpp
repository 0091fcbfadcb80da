// The bars' process-wide controllers live as long as the library (the design controller made on first
// request and never after the end), and the accessibility helper of an element is found through its
// interface and told once when its element goes.

#include "tests/bars/BarsFixture.h"

#include "bars/model/uxBarAccessibility.h"
#include "bars/model/uxBarControllers.h"

#include "platform/classes/Reflection.h"

#include <gtest/gtest.h>

namespace barstest {
namespace {

using BarControllersTest = BarsTest;

// Counts, outside itself, how often it was told its element went and whether it was freed.
class TestHelper : public bars::TuxBarAccessibilityHelper {
public:
    TestHelper(int& detached, bool& freed) : TuxBarAccessibilityHelper(nullptr), detached_(detached), freed_(freed) {}
    void DetachOwner() override
    {
        TuxBarAccessibilityHelper::DetachOwner();
        ++detached_;
    }

protected:
    ~TestHelper() override { freed_ = true; }

private:
    int& detached_;
    bool& freed_;
};

TEST_F(BarControllersTest, TheControllersLiveAsLongAsTheLibrary)
{
    bars::TuxBarNavigationController* navigation = bars::uxBarNavigationControllerInstance();
    ASSERT_NE(navigation, nullptr) << "made by the start";
    EXPECT_FALSE(navigation->NavigationMode());
    EXPECT_EQ(navigation->SelectedObject(), nullptr);
    bars::TuxBarDesignController* design = bars::uxBarDesignControllerInstance();
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(bars::uxBarDesignControllerInstance(), design) << "made once";
    EXPECT_EQ(design->DesignStates(), 0);

    bars::finalize();
    EXPECT_EQ(bars::uxBarNavigationControllerInstance(), nullptr);
    EXPECT_EQ(bars::uxBarDesignControllerInstance(), nullptr) << "never made again after the end";
    bars::initialize();
    EXPECT_NE(bars::uxBarNavigationControllerInstance(), nullptr);
    EXPECT_NE(bars::uxBarDesignControllerInstance(), nullptr);
}

TEST_F(BarControllersTest, AnElementsHelperIsFoundByItsInterfaceAndToldOnceWhenItGoes)
{
    classes::TObject plain;
    EXPECT_EQ(bars::uxBarAccessibilityHelperOf(&plain), nullptr);
    EXPECT_EQ(bars::uxBarAccessibilityHelperOf(nullptr), nullptr);
    int detached = 0;
    bool freed = false;
    auto* helper = new TestHelper(detached, freed);
    helper->AddRef();
    bars::IuxBarAccessibilityHelper* found = bars::uxBarAccessibilityHelperOf(helper);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(helper->RefCount(), 1) << "finding counts no reference";
    bars::uxBarDetachAccessibilityHelper(found);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(detached, 1);
    EXPECT_TRUE(freed) << "the element's reference was the last";
    bars::uxBarDetachAccessibilityHelper(found);
    EXPECT_EQ(detached, 1) << "a cleared reference tells nobody";
}

}  // namespace
}  // namespace barstest

// The bars' process-wide controllers live as long as the library (the design controller made on first
// request and never after the end), the accessibility helper of an element is found through its
// interface and told once when its element goes, and the started controls answer every kind of question
// the model asks of them.

#include "tests/bars/BarsFixture.h"

#include "bars/model/keyboard/uxBarAccessibility.h"
#include "bars/model/services/uxBarAccessibilityServices.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/services/uxBarDockServices.h"
#include "bars/model/services/uxBarEditControlServices.h"
#include "bars/model/services/uxBarHintServices.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/services/uxBarSelectionServices.h"
#include "bars/model/services/uxBarToolbarControlServices.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/Exceptions.h"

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

// The kind's answers are there once the controls started; taken away, asking that kind raises the
// not-started error instead of calling through nothing, and they come back when installed again.
template <class TServices>
void ExpectAnsweredAndRaisingWithoutItsAnswers(TServices& (*ask)())
{
    TServices* installed = nullptr;
    ASSERT_NO_THROW(installed = &ask());
    bars::uxBarSetControlServices<TServices>(nullptr);
    try {
        ask();
        ADD_FAILURE() << "asked a kind with no answers installed";
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), "The bar controls have not been started");
    }
    bars::uxBarSetControlServices(installed);
    EXPECT_EQ(&ask(), installed);
}

TEST_F(BarControllersTest, TheStartedControlsAnswerEveryKindOfQuestion)
{
    ExpectAnsweredAndRaisingWithoutItsAnswers(&bars::uxBarHints);
    ExpectAnsweredAndRaisingWithoutItsAnswers(&bars::uxBarMenus);
    ExpectAnsweredAndRaisingWithoutItsAnswers(&bars::uxBarSelection);
    ExpectAnsweredAndRaisingWithoutItsAnswers(&bars::uxBarLinkControls);
    ExpectAnsweredAndRaisingWithoutItsAnswers(&bars::uxBarPainting);
    ExpectAnsweredAndRaisingWithoutItsAnswers(&bars::uxBarToolbarControls);
    ExpectAnsweredAndRaisingWithoutItsAnswers(&bars::uxBarDocking);
    ExpectAnsweredAndRaisingWithoutItsAnswers(&bars::uxBarEditControls);
    ExpectAnsweredAndRaisingWithoutItsAnswers(&bars::uxBarAccessibleControls);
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

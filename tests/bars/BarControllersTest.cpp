// The bars' process-wide controllers live as long as the library (the design controller made on first
// request and never after the end), and the accessibility helper of an element is found through its
// interface and told once when its element goes.

#include "tests/bars/BarsFixture.h"

#include "bars/uxBarAccessibility.h"
#include "bars/uxBarControllers.h"

#include "platform/classes/Reflection.h"

#include <gtest/gtest.h>

namespace barstest {
namespace {

using BarControllersTest = BarsTest;

// Counts the DetachOwner calls it receives, so the test can tell one notice from two. The test
// owns the helper on its stack and reads the count after its interface pointer has been cleared.
class TestHelper : public classes::TNonRefCountedObject, public bars::IuxBarAccessibilityHelper {
public:
    static const classes::TClassInfo& StaticClass()
    {
        // Built on the first call and kept from then on, so each later call returns the same
        // object.
        static const classes::TClassInfo info("TestAccessibilityHelper", &TNonRefCountedObject::StaticClass(),
                                              [](classes::TClassInfo& c) {
            // Enters the interface in the class's own type information, in addition to the C++
            // inheritance above.
            classes::ClassBuilder<TestHelper>(c).Implements<bars::IuxBarAccessibilityHelper>();
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void DetachOwner() override { ++detached; }

    int detached = 0;
};

TEST_F(BarControllersTest, TheControllersLiveAsLongAsTheLibrary)
{
    bars::TuxBarNavigationController* navigation = bars::uxBarNavigationControllerInstance();
    ASSERT_NE(navigation, nullptr) << "made by the start";
    EXPECT_FALSE(navigation->NavigationMode());
    EXPECT_EQ(navigation->SelectedObject(), nullptr);
    bars::TuxBarDesignController* design = bars::uxBarDesignControllerInstance();
    ASSERT_NE(design, nullptr);
    // Comparing the pointers shows that the second request hands out the first one's object.
    EXPECT_EQ(bars::uxBarDesignControllerInstance(), design) << "made once";
    EXPECT_EQ(design->DesignStates(), 0);

    // From here on the two pointers taken above are no longer used; the accessors are asked
    // afresh.
    bars::finalize();
    EXPECT_EQ(bars::uxBarNavigationControllerInstance(), nullptr);
    EXPECT_EQ(bars::uxBarDesignControllerInstance(), nullptr) << "never made again after the end";
    // After a new start only non-null is checked, as a new controller may get an old one's
    // address.
    bars::initialize();
    EXPECT_NE(bars::uxBarNavigationControllerInstance(), nullptr);
    EXPECT_NE(bars::uxBarDesignControllerInstance(), nullptr);
}

TEST_F(BarControllersTest, AnElementsHelperIsFoundByItsInterfaceAndToldOnceWhenItGoes)
{
    classes::TObject plain;
    EXPECT_EQ(bars::uxBarAccessibilityHelperOf(&plain), nullptr);
    EXPECT_EQ(bars::uxBarAccessibilityHelperOf(nullptr), nullptr);
    TestHelper helper;
    bars::IuxBarAccessibilityHelper* found = bars::uxBarAccessibilityHelperOf(&helper);
    ASSERT_NE(found, nullptr);
    // The pointer is passed by reference and comes back null, so the second call below passes null
    // and the count stays at 1.
    bars::uxBarDetachAccessibilityHelper(found);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(helper.detached, 1);
    bars::uxBarDetachAccessibilityHelper(found);
    EXPECT_EQ(helper.detached, 1) << "a cleared reference tells nobody";
}

}  // namespace
}  // namespace barstest

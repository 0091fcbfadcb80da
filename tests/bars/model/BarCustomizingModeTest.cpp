// Customising opens the customising window: once at a time, and a window that fails to open leaves the
// bars showing as they did.

#include "bars/model/uxBarButtonItems.h"
#include "bars/model/uxBarManager.h"
#include "bars/model/uxBarSubItems.h"
#include "bars/model/uxBarWindowItems.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/CustomizingWindowStub.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace barstest {
namespace {

// Switches customising on and off through the manager while a stub takes the place of the
// customising window. Set-up installs the stub and builds a menu whose last link is a separator,
// so the count of shown links tells whether the bars are laid out for customising. The test then
// sets the stub to fail, to be already open and to succeed, in that order, on the one manager.
class BarCustomizingModeTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        installed = std::make_unique<ScopedCustomizingWindow>(&window);
        auto* menu = new bars::TuxBarSubItem(form);
        menu->SetName("menu");
        links = menu->ItemLinks();
        auto* button = new bars::TuxBarButton(form);
        button->SetName("button");
        links->AddItemLink(button);
        auto* separator = new bars::TuxBarSeparator(form);
        separator->SetName("separator");
        links->AddItemLink(separator);
    }
    void TearDown() override
    {
        // Customising ends while the stub is still installed; the stub's scope goes next and the
        // fixture's own teardown last.
        manager->SetCustomizing(false);
        installed.reset();
        ItemTest::TearDown();
    }

    CustomizingWindowStub window;
    std::unique_ptr<ScopedCustomizingWindow> installed;
    bars::TuxBarItemLinks* links = nullptr;
};

TEST_F(BarCustomizingModeTest, CustomisingOpensTheWindowOnceAndAFailedWindowLeavesTheBarsAsTheyWere)
{
    ASSERT_EQ(links->ShownLinkCount(), 1) << "a trailing separator shows only while customising";

    window.fails = true;
    EXPECT_THROW(manager->SetCustomizing(true), rtl::Exception);
    EXPECT_FALSE(manager->IsCustomizing());
    EXPECT_EQ(links->ShownLinkCount(), 1);

    window.fails = false;
    window.open = true;
    manager->SetCustomizing(true);
    EXPECT_FALSE(manager->IsCustomizing()) << "another window is open";

    window.open = false;
    manager->SetCustomizing(true);
    EXPECT_TRUE(manager->IsCustomizing());
    EXPECT_EQ(links->ShownLinkCount(), 2);
    // Three requests but two recorded showings: one of them must end before the window is shown.
    EXPECT_EQ(window.shown, (std::vector<bars::TuxBarManager*>{manager, manager}));
}

}  // namespace
}  // namespace barstest

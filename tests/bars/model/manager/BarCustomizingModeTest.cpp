// Customising opens the customising window: once at a time, and a window that fails to open leaves the
// bars showing as they did.

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/CustomizingWindowStub.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Puts the manager into and out of customising with a stub in place of the customising window, so
// a test decides whether the window fails, is already open, or which name its dialog answers. The
// fixture gives a sub-item's links a button and a trailing separator; the separator counts as
// shown only in customising, so ShownLinkCount tells from outside whether the mode took hold. The
// stub records the managers it was shown for and the names it was asked about, and the tests check
// those records beside the manager's own state.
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
        // Customising has to end while the stub is still installed, because the manager opened its
        // window through it; the base teardown follows last, in reverse order of SetUp.
        manager->SetCustomizing(false);
        installed.reset();
        ItemTest::TearDown();
    }

    CustomizingWindowStub window;
    std::unique_ptr<ScopedCustomizingWindow> installed;
    // Borrowed from the menu sub-item made in SetUp; the fixture does not free it.
    bars::TuxBarItemLinks* links = nullptr;
};

TEST_F(BarCustomizingModeTest, CustomisingOpensTheWindowOnceAndAFailedWindowLeavesTheBarsAsTheyWere)
{
    ASSERT_EQ(links->ShownLinkCount(), 1) << "a trailing separator shows only while customising";

    window.fails = true;
    EXPECT_THROW(manager->SetCustomizing(true), rtl::Exception);
    EXPECT_FALSE(manager->IsCustomizing());
    // The count is 1 again and not 2, so the exception left no half-entered mode behind.
    EXPECT_EQ(links->ShownLinkCount(), 1);

    window.fails = false;
    window.open = true;
    manager->SetCustomizing(true);
    EXPECT_FALSE(manager->IsCustomizing()) << "another window is open";

    window.open = false;
    manager->SetCustomizing(true);
    EXPECT_TRUE(manager->IsCustomizing());
    EXPECT_EQ(links->ShownLinkCount(), 2);
    // Three attempts leave two entries: the failing one was recorded before it threw, the last one
    // succeeded, and the one made while another window was open never got as far as showing.
    EXPECT_EQ(window.shown, (std::vector<bars::TuxBarManager*>{manager, manager}));
}

// A new toolbar asks for its name when told to and a cancel makes none; a rename asks with the bar's
// caption and only a confirmed name changes it. Without customisation there is no dialog to ask.
TEST_F(BarCustomizingModeTest, NewAndRenamedToolbarsTakeTheNameTheDialogConfirms)
{
    const struct {
        const char* what;
        bool installed;
        bool askName;
        std::optional<std::string> answer;
        std::vector<std::string> asked;  // the names the dialog was opened on
        const char* caption;             // of the new bar; null: none is made
    } cases[] = {
        {"not asked", true, false, "Mine", {}, "Custom 1"},
        {"confirmed", true, true, "Mine", {"Custom 1"}, "Mine"},
        {"cancelled", true, true, std::nullopt, {"Custom 1"}, nullptr},
        {"no customisation", false, true, "Mine", {}, "Custom 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window.asked.clear();
        window.answer = c.answer;
        // Replaces the fixture's window for this pass only; the renames after the loop rely on the
        // fixture's window serving again.
        ScopedCustomizingWindow customisation(c.installed ? &window : nullptr);
        const int count = manager->Bars()->Count();
        bars::TuxBar* bar = manager->AddToolbar(false, c.askName);
        std::vector<std::string> asked;
        for (const auto& question : window.asked) {
            EXPECT_EQ(question.bar, nullptr);
            asked.push_back(question.name);
        }
        EXPECT_EQ(asked, c.asked);
        if (!c.caption) {
            EXPECT_EQ(bar, nullptr);
            EXPECT_EQ(manager->Bars()->Count(), count);
            continue;
        }
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Caption(), c.caption);
        EXPECT_EQ(manager->Bars()->Count(), count + 1);
        // Each pass expects Custom 1 as the proposed name, so the bar made here must be gone
        // before the next pass starts.
        delete bar;
    }

    bars::TuxBar* bar = manager->AddToolbar(false);
    for (const std::optional<std::string>& answer : {std::optional<std::string>(), std::optional<std::string>("Tools")}) {
        // Drops the questions of earlier steps, so that the single one counted below belongs to
        // this rename.
        window.asked.clear();
        window.answer = answer;
        const std::string before = bar->Caption();
        manager->RenameToolbar(bar);
        ASSERT_EQ(window.asked.size(), 1u);
        EXPECT_EQ(window.asked[0].bar, bar);
        EXPECT_EQ(window.asked[0].name, before);
        EXPECT_EQ(bar->Caption(), answer.value_or(before));
    }
}

}  // namespace
}  // namespace barstest

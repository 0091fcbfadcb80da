// A bar put back as the main window designed it: the question asked first, the manager told before and
// after, the bar's own place read only on a full reset, the menus below the bar put back too, the user's
// choice to show or hide the bar kept even when reading fails, and the usage reset's own question.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/MainWindowBars.h"

#include "bars/model/items/uxBarButtonItems.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/DialogService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// An item whose own stored layout cannot be read.
class DamagedLayoutButton : public bars::TuxBarButton {
public:
    using TuxBarButton::TuxBarButton;
    void LoadNestedLayout(rtl::TCustomIniFile*, const std::string&) override
    {
        throw rtl::Exception("damaged layout");
    }
};

struct ResetEvents {
    void Before(bars::TuxBarManager* manager, bars::TuxBar* bar) { Record("before", manager, bar); }
    void After(bars::TuxBarManager* manager, bars::TuxBar* bar) { Record("after", manager, bar); }
    void Record(const std::string& what, bars::TuxBarManager* manager, bars::TuxBar* bar)
    {
        log.push_back(what + " " + bar->Caption() + " lock " + std::to_string(manager->UpdateLockCount()) +
                      " resetting " + std::to_string(bars::TuxBar::IsResetting()));
    }
    std::vector<std::string> log;
};

class BarResetTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(600, 400);
        window = std::make_unique<MainWindowBars>(form);
        manager = window->manager;
        manager->TakeDesignSnapshot();
        designed = window->Describe();
        manager->OnBarBeforeReset = bars::TuxBarEvent::Of<&ResetEvents::Before>(&events);
        manager->OnBarAfterReset = bars::TuxBarEvent::Of<&ResetEvents::After>(&events);
    }
    void TearDown() override
    {
        window.reset();
        BarsTest::TearDown();
    }

    // The main menu's own links, a menu below it and its floating place, changed as a user would.
    void Rearrange()
    {
        window->mainMenu->ItemLinks()->MoveLink(3, 0);
        bars::TuxBarItemLinks* help = window->SubItem("trHelp")->ItemLinks();
        help->MoveLink(3, 0);
        help->At(1)->SetBeginGroup(false);
        window->mainMenu->SetFloatLeft(5);
        ASSERT_NE(window->Describe(), designed);
    }

    win::ScriptedDialogs dialogs;
    win::ScopedDialogService installedDialogs{dialogs};
    ResetEvents events;
    std::unique_ptr<MainWindowBars> window;
    bars::TuxBarManager* manager = nullptr;
    std::string designed;
};

TEST_F(BarResetTest, TheToolbarIsResetOnlyWhenTheUserAgrees)
{
    const struct {
        int answer;
        bool reset;
    } cases[] = {{win::IDOK, true}, {win::IDCANCEL, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Rearrange();
        const std::string rearranged = window->Describe();
        events.log.clear();
        dialogs.Answer(c.answer);
        manager->ResetToolbar(window->mainMenu);

        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_EQ(dialogs.Asked().back().text,
                  "Are you sure you want to reset the changes made to the 'Rududo Dedaridod' toolbar?");
        EXPECT_EQ(dialogs.Asked().back().type, unsigned(win::MB_OKCANCEL | win::MB_ICONEXCLAMATION));
        EXPECT_EQ(window->Describe(), c.reset ? designed : rearranged);
        EXPECT_EQ(events.log.size(), c.reset ? 2u : 0u);
    }
}

// The manager hears of the reset outside its update lock, and the reset alone reads the bar's section.
TEST_F(BarResetTest, TheManagerIsToldBeforeAndAfterOnlyWhenTheDesignKnowsTheBar)
{
    const struct {
        const char* caption;
        std::vector<std::string> log;
    } cases[] = {
        {"Rududo Dedaridod",
         {"before Rududo Dedaridod lock 0 resetting 0", "after Rududo Dedaridod lock 0 resetting 0"}},
        {"Renamed Menu", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        window->mainMenu->SetCaption(c.caption);
        Rearrange();
        const std::string rearranged = window->Describe();
        events.log.clear();
        window->mainMenu->ResetToSaved();

        EXPECT_EQ(events.log, c.log);
        EXPECT_EQ(manager->UpdateLockCount(), 0);
        if (c.log.empty()) {
            EXPECT_EQ(window->Describe(), rearranged);
        } else {
            EXPECT_EQ(window->Describe(), designed);
        }
        window->mainMenu->SetCaption("Rududo Dedaridod");
    }
}

// Only a full reset takes the designed place; either way the links and menus come back, and the bar
// stays shown or hidden as the user left it, also when an item's layout cannot be read.
TEST_F(BarResetTest, AFullResetTakesTheDesignedPlaceAndKeepsTheUsersVisibility)
{
    auto* damaged = new DamagedLayoutButton(form);
    damaged->SetName("Damaged");
    manager->TakeDesignSnapshot();

    const struct {
        bool fullReset;
        bool visible;
        bool failing;
        int floatLeft;
    } cases[] = {
        {true, true, false, 724},   {true, false, false, 724}, {false, true, false, 5},
        {false, false, false, 5},   {true, false, true, 724},  {true, true, true, 724},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fullReset) + " visible " + std::to_string(c.visible) + " failing " +
                     std::to_string(c.failing));
        manager->SetUseFullReset(c.fullReset);
        bars::TuxBarItemLinks* links = window->mainMenu->ItemLinks();
        if (c.failing) {
            links->AddItemLink(damaged);
            manager->TakeDesignSnapshot();
        }
        Rearrange();
        window->mainMenu->SetVisible(c.visible);

        if (c.failing) {
            EXPECT_THROW(window->mainMenu->ResetToSaved(), rtl::Exception);
        } else {
            window->mainMenu->ResetToSaved();
        }
        EXPECT_EQ(window->mainMenu->Visible(), c.visible);
        EXPECT_EQ(window->mainMenu->FloatLeft(), c.floatLeft);
        EXPECT_EQ(window->SubItem("trHelp")->ItemLinks()->At(0)->Item()->Name(), "HelpLargeButton1");
        EXPECT_EQ(manager->UpdateLockCount(), 0);
        EXPECT_FALSE(bars::TuxBar::IsResetting());

        window->mainMenu->SetVisible(true);
        window->mainMenu->SetFloatLeft(724);
        if (c.failing) {
            delete links->At(links->Count() - 1);
            manager->TakeDesignSnapshot();
        }
        EXPECT_EQ(window->Describe(), designed);
    }
}

TEST_F(BarResetTest, TheUsageDataIsResetOnlyOnYesWhichIsNotTheDefault)
{
    bars::TuxBarItemLinks* menu = window->SubItem("uxBarSubItem1")->ItemLinks();
    const struct {
        int answer;
        bool reset;
    } cases[] = {{win::IDYES, true}, {win::IDNO, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        menu->At(0)->SetMostRecentlyUsed(false);
        dialogs.Answer(c.answer);
        manager->ResetUsageDataWithConfirmation();

        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_EQ(dialogs.Asked().back().text,
                  "This will delete the record of the commands you've used in this application and restore the "
                  "default set of visible commands to the menus and toolbars. It will not undo any explicit "
                  "customizations.   Are you sure you want to proceed?");
        EXPECT_EQ(dialogs.Asked().back().type, unsigned(win::MB_YESNO | win::MB_ICONWARNING | win::MB_DEFBUTTON2));
        EXPECT_EQ(menu->At(0)->MostRecentlyUsed(), c.reset);
    }
}

// Commands the user put on the bar and into one of its menus go with the reset.
TEST_F(BarResetTest, CommandsTheUserAddedToTheBarAndItsMenusGo)
{
    bars::TuxBarItem* item = window->mainMenu->ItemLinks()->At(0)->Item();
    window->mainMenu->ItemLinks()->AddItemLink(item);
    window->SubItem("trHelp")->ItemLinks()->AddItemLink(item);
    ASSERT_NE(window->Describe(), designed);

    window->mainMenu->ResetToSaved();

    EXPECT_EQ(window->Describe(), designed);
}

}  // namespace
}  // namespace barstest

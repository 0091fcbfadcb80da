// The bar manager's core: who may own one, what its settings read back as, the fonts it takes from the
// system, the three hooks the first manager installs and the last one removes, and the process list.

#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/manager/uxBarManager.h"
#include "tests/bars/BarsFixture.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Hooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>
#include <string>

namespace barstest {
namespace {

// The tests make their own form and manager, because several of them look at what construction
// itself does or prepare the form beforehand.
class BarManagerTest : public BarsTest {};

TEST_F(BarManagerTest, RefusedOwnersLeaveNothingRegistered)
{
    MakeForm(200, 100);
    // A component that is not a window control, so the manager's constructor has to refuse it.
    classes::TComponent plain(nullptr);
    EXPECT_THROW(
        {
            try {
                // The constructor throws, so no destructor runs for this object. Anything it had
                // registered before throwing would stay in the list and show up in the count
                // below.
                bars::TuxBarManager manager(&plain);
            } catch (const rtl::Exception& error) {
                EXPECT_STREQ(error.what(), "TuxBarManager should have TWinControl as its Owner");
                // The message is checked here and the exception passed on, so that EXPECT_THROW
                // can still check its type.
                throw;
            }
        },
        rtl::Exception);
    auto* first = new bars::TuxBarManager(form);
    EXPECT_THROW(
        {
            try {
                bars::TuxBarManager second(form);
            } catch (const rtl::Exception& error) {
                EXPECT_STREQ(error.what(), "A control should contain only a single TuxBarManager");
                throw;
            }
        },
        rtl::Exception);
    ASSERT_NE(bars::uxBarManagerList(), nullptr);
    // One entry, the first manager: neither of the two refused ones was left behind.
    EXPECT_EQ(bars::uxBarManagerList()->Count(), 1);
    EXPECT_EQ(bars::uxBarManagerList()->GetManager(0), first);
    EXPECT_EQ(bars::uxBarManagerOwnedBy(form), first);
    delete first;
    // The list can still be asked after its last manager has gone, and answers with a count of
    // zero.
    EXPECT_EQ(bars::uxBarManagerList()->Count(), 0);
    EXPECT_EQ(bars::uxBarManagerOwnedBy(form), nullptr);
}

TEST_F(BarManagerTest, RegistryPathIsStoredWithItsBackslashes)
{
    MakeForm(200, 100);
    auto* manager = new bars::TuxBarManager(form);
    // A missing backslash is added at either end and one already there is not doubled: "A\B"
    // becomes "\A\B\", while "Y\" only gains the leading one. The empty path stays empty and does
    // not turn into a lone backslash.
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {
        {"A\\B", "\\A\\B\\"},
        {"", ""},
        {"\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU\\", "\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU\\"},
        {"\\X", "\\X\\"},
        {"Y\\", "\\Y\\"},
    };
    for (const auto& c : cases) {
        manager->SetRegistryPath(c.given);
        EXPECT_EQ(manager->RegistryPath(), c.stored) << c.given;
    }
}

TEST_F(BarManagerTest, RecentUsePercentsGiveTheThreshold)
{
    MakeForm(200, 100);
    auto* manager = new bars::TuxBarManager(form);
    EXPECT_EQ(manager->MostRecentItemsPercents(), 95);
    EXPECT_EQ(manager->RecentUseThreshold(), 20);
    // The thresholds match 100 / (100 - percents): 95 gives 100 / 5 = 20, 99 gives 100 / 1 = 100
    // and 0 gives 100 / 100 = 1. At 100 the divisor would be zero, and the answer is 0.
    const struct {
        int percents;
        int stored;
        int threshold;
    } cases[] = {{95, 95, 20}, {50, 50, 2}, {100, 100, 0}, {150, 100, 0}, {0, 0, 1}, {99, 99, 100}};
    for (const auto& c : cases) {
        // 150 fits in the byte, so it is the setter that cuts it to 100 and not the cast.
        manager->SetMostRecentItemsPercents(std::uint8_t(c.percents));
        EXPECT_EQ(manager->MostRecentItemsPercents(), c.stored) << c.percents;
        EXPECT_EQ(manager->RecentUseThreshold(), c.threshold) << c.percents;
    }
}

TEST_F(BarManagerTest, DockColorFollowsTheOwnerUntilWritten)
{
    MakeForm(200, 100);
    // The colour is given to the form before the manager exists, so the first reading of DockColor
    // already has to come from the owner.
    form->SetColor(gui::TColor(0x123456));
    auto* manager = new bars::TuxBarManager(form);
    EXPECT_TRUE(manager->AutoDockColor());
    EXPECT_EQ(manager->DockColor(), gui::TColor(0x123456));
    // Writing a colour ends the following: from here on the written value is read back, not the
    // form's.
    manager->SetDockColor(gui::clRed);
    EXPECT_FALSE(manager->AutoDockColor());
    EXPECT_EQ(manager->DockColor(), gui::clRed);
}

TEST_F(BarManagerTest, SettingsOutsideTheirRangeAreIgnored)
{
    MakeForm(200, 100);
    auto* manager = new bars::TuxBarManager(form);
    // Values below the limit are dropped, not raised to it: a width of 1 leaves the default 11 and
    // does not become 2. The percentages above are cut to their limit instead.
    manager->SetButtonArrowWidth(1);
    manager->SetLargeButtonArrowWidth(1);
    manager->SetWaitForDockingTime(-5);
    EXPECT_EQ(manager->ButtonArrowWidth(), 11);
    EXPECT_EQ(manager->LargeButtonArrowWidth(), 13);
    EXPECT_EQ(manager->WaitForDockingTime(), 21);
    // The limits themselves are accepted: 2 for both arrow widths and 0 for the waiting time.
    manager->SetButtonArrowWidth(2);
    manager->SetLargeButtonArrowWidth(2);
    manager->SetWaitForDockingTime(0);
    EXPECT_EQ(manager->ButtonArrowWidth(), 2);
    EXPECT_EQ(manager->LargeButtonArrowWidth(), 2);
    EXPECT_EQ(manager->WaitForDockingTime(), 0);
}

TEST_F(BarManagerTest, SystemMenuFontUntilTheFontIsChangedFromOutside)
{
    MakeForm(200, 100);
    win::NONCLIENTMETRICS metrics;
    // The system call reads the structure's size from this field, so it has to be filled in before
    // the call.
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    auto* manager = new bars::TuxBarManager(form);
    EXPECT_TRUE(manager->UseSystemFont());
    EXPECT_EQ(manager->Font()->Name(), std::string(metrics.lfMenuFont.lfFaceName));
    EXPECT_EQ(manager->Font()->Height(), metrics.lfMenuFont.lfHeight);
    // Changing the font object from outside is noticed by the manager, which stops using the
    // system font without being told to.
    manager->Font()->SetName("Arial");
    EXPECT_FALSE(manager->UseSystemFont());
    EXPECT_EQ(manager->Font()->Name(), "Arial");
    // Scaled keeps the system's height while the face stays the program's own.
    manager->Font()->SetHeight(-30);
    EXPECT_EQ(manager->Font()->Height(), metrics.lfMenuFont.lfHeight);
    // With Scaled off the same write of -30 is kept, where a moment ago the system's height
    // replaced it.
    manager->SetScaled(false);
    manager->Font()->SetHeight(-30);
    EXPECT_EQ(manager->Font()->Height(), -30);
}

TEST_F(BarManagerTest, FirstManagerHooksTheThreadAndTheLastUnhooksIt)
{
    MakeForm(200, 100);
    // Has no owner, so the test frees it itself, and the second manager goes with it.
    auto* other = new gui::TForm(nullptr);
    auto* first = new bars::TuxBarManager(form);
    const win::HHOOK keyboard = bars::uxBarKeyboardHookHandle();
    const win::HHOOK mouse = bars::uxBarMouseHookHandle();
    const win::HHOOK callWndProc = bars::uxBarCallWndProcHookHandle();
    EXPECT_NE(keyboard, nullptr);
    EXPECT_NE(mouse, nullptr);
    EXPECT_NE(callWndProc, nullptr);
    auto* second = new bars::TuxBarManager(other);
    // The second manager shares the hook of the first: the handle is unchanged, not installed
    // anew.
    EXPECT_EQ(bars::uxBarKeyboardHookHandle(), keyboard);
    delete first;
    // The manager that installed the hooks is gone, but another still needs them, so they must
    // stay.
    EXPECT_EQ(bars::uxBarKeyboardHookHandle(), keyboard);
    delete other;
    (void)second;
    EXPECT_EQ(bars::uxBarKeyboardHookHandle(), nullptr);
    EXPECT_EQ(bars::uxBarMouseHookHandle(), nullptr);
    EXPECT_EQ(bars::uxBarCallWndProcHookHandle(), nullptr);
    // Gone for the window system too: unhooking the old handles fails.
    for (win::HHOOK hook : {keyboard, mouse, callWndProc}) {
        // Unhooking succeeds only for a hook still installed, so a failure here proves that the
        // handles were really released and not merely forgotten.
        EXPECT_FALSE(win::UnhookWindowsHookEx(hook));
    }
}

TEST_F(BarManagerTest, NextManagerOfFormWrapsAndStaysWithinTheForm)
{
    MakeForm(300, 200);
    auto* panel = new gui::TPanel(form);
    panel->SetParent(form);
    auto* otherForm = new gui::TForm(nullptr);
    otherForm->Show();
    // The managers are made in the order a, b, c, with b on the other form. A manager on a panel
    // counts for the form the panel is on, so a and c belong together.
    auto* a = new bars::TuxBarManager(form);
    auto* b = new bars::TuxBarManager(otherForm);
    auto* c = new bars::TuxBarManager(panel);
    bars::TuxBarManagerList* list = bars::uxBarManagerList();
    // Forwards from a skips b, from c it wraps round to a, and backwards from a it wraps to c. A
    // manager alone on its form is its own neighbour.
    EXPECT_EQ(list->NextManagerOfForm(a, true), c);
    EXPECT_EQ(list->NextManagerOfForm(c, true), a);
    EXPECT_EQ(list->NextManagerOfForm(a, false), c);
    EXPECT_EQ(list->NextManagerOfForm(b, true), b);
    delete otherForm;
}

class DockingVote {
public:
    // Notes the style and the answer reached so far before changing it, so the test can tell the
    // manager's own verdict from the handler's.
    void Decide(bars::TuxBar*, bars::TuxBarDockingStyle style, bars::TuxDockControl*, bool& canDocking)
    {
        asked.push_back({style, canDocking});
        if (style == overrule) {
            canDocking = !canDocking;
        }
    }
    std::vector<std::pair<bars::TuxBarDockingStyle, bool>> asked;
    bars::TuxBarDockingStyle overrule = bars::dsNone;
};

TEST_F(BarManagerTest, DockingFollowsNotDockingAndTheHandlersWord)
{
    MakeForm(200, 100);
    auto* manager = new bars::TuxBarManager(form);
    manager->SetNotDocking(bars::DockingStyleBit(bars::dsLeft) | bars::DockingStyleBit(bars::dsRight));
    EXPECT_FALSE(manager->DoDocking(nullptr, bars::dsLeft, nullptr));
    EXPECT_TRUE(manager->DoDocking(nullptr, bars::dsTop, nullptr));
    DockingVote vote;
    vote.overrule = bars::dsRight;
    // The handler comes in only now, so the left and top questions above are missing from its
    // list.
    manager->OnDocking = bars::TuxBarCanDockingEvent::Of<&DockingVote::Decide>(&vote);
    // The manager's settings say no to the right and the handler turns that into yes. The bottom
    // arrives as yes and is left alone.
    EXPECT_TRUE(manager->DoDocking(nullptr, bars::dsRight, nullptr));
    EXPECT_TRUE(manager->DoDocking(nullptr, bars::dsBottom, nullptr));
    EXPECT_EQ(vote.asked, (std::vector<std::pair<bars::TuxBarDockingStyle, bool>>{{bars::dsRight, false},
                                                                                   {bars::dsBottom, true}}));
}

TEST_F(BarManagerTest, DesignerNotificationsWaitForTheLastLock)
{
    MakeForm(200, 100);
    auto* manager = new bars::TuxBarManager(form);
    // Making the manager may already have counted, so everything is measured from here.
    const int before = manager->DesignerModifiedCount();
    manager->LockDesignerModified(true);
    manager->LockDesignerModified(true);
    manager->SetShowHint(false);
    manager->SetMenuAnimations(bars::maFade);
    EXPECT_EQ(manager->DesignerModifiedCount(), before);
    // Two locks need two releases. The first sends nothing although it asks to tell, and the
    // second sends one notification for both changes.
    manager->LockDesignerModified(false, true);
    EXPECT_EQ(manager->DesignerModifiedCount(), before);
    manager->LockDesignerModified(false, true);
    EXPECT_EQ(manager->DesignerModifiedCount(), before + 1);

    // Without asking to be told at the end, the request made under the lock is dropped.
    manager->LockDesignerModified(true);
    manager->SetMenuAnimations(bars::maSlide);
    manager->LockDesignerModified(false, false);
    EXPECT_EQ(manager->DesignerModifiedCount(), before + 1);
    manager->SetMenuAnimations(bars::maNone);
    EXPECT_EQ(manager->DesignerModifiedCount(), before + 2);
    // An unchanged value tells nothing.
    manager->SetMenuAnimations(bars::maNone);
    EXPECT_EQ(manager->DesignerModifiedCount(), before + 2);
}

TEST_F(BarManagerTest, AManagerInsideAnotherWindowFindsTheManagerAroundIt)
{
    MakeForm(300, 200);
    auto* panel = new gui::TPanel(form);
    panel->SetParent(form);
    auto* outer = new bars::TuxBarManager(form);
    auto* inner = new bars::TuxBarManager(panel);
    // The search goes outwards only: the panel's manager finds the form's, while the form's finds
    // none.
    EXPECT_EQ(inner->ParentWindowManager(), outer);
    EXPECT_EQ(outer->ParentWindowManager(), nullptr);
    EXPECT_EQ(inner->TopLevelForm(), form);
    // The panel is no form, so the innermost form around it is also the topmost one.
    EXPECT_EQ(inner->InnermostForm(), form);
    EXPECT_EQ(inner->OwnerComponent(), panel);
    // The application's window is hidden here: message boxes belong to the owner's window.
    EXPECT_EQ(outer->MessageBoxOwnerWindow(), form->Handle());
}

TEST_F(BarManagerTest, AtDesignTimeItemsNamedAfterTheManagerFollowItsNewName)
{
    auto* designed = new gui::TForm(nullptr);
    designed->SetDesigning(true);
    auto* manager = new bars::TuxBarManager(designed);
    manager->SetName("BarManager1");
    // The manager's old name is matched as a prefix regardless of case, so "barmanager1Open"
    // becomes "MainBarsOpen". "OtherButton" lacks the prefix and is not touched.
    const char* names[] = {"BarManager1Button1", "barmanager1Open", "OtherButton", "BarManager1Taken"};
    for (const char* name : names) {
        auto* item = new bars::TuxBarItem(designed);
        item->SetName(name);
    }
    // Renaming the last would collide with this one: it keeps its name.
    auto* blocker = new bars::TuxBarItem(designed);
    blocker->SetName("MainBarsTaken");
    manager->SetName("MainBars");
    const char* expected[] = {"MainBarsButton1", "MainBarsOpen", "OtherButton", "BarManager1Taken", "MainBarsTaken"};
    // Five items in the order they were made: the four from the list, then the one that blocks.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(manager->GetItemAt(i)->Name(), expected[i]);
    }
    delete designed;
}

}  // namespace
}  // namespace barstest
